#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/child_process.h"
#include "platform/desktop/save_writer.h"
#include "platform/services.h"

namespace rt::desktop {

// What the save dialog reads from the user's environment.
struct SaveDialogSettings {
    std::string searchPath;            // where file choosers are looked for (PATH)
    std::filesystem::path home;
    std::filesystem::path configHome;  // holds user-dirs.dirs
    std::string desktop;               // XDG_CURRENT_DESKTOP
    std::string title = "Save your cake picture";
    std::string attachTo;              // the X window id the chooser belongs to; empty: none

    static SaveDialogSettings fromEnvironment();
};

// XDG_PICTURES_DIR from user-dirs.dirs when that folder exists, else home.
std::filesystem::path picturesFolder(const std::filesystem::path& home, const std::filesystem::path& configHome);

// The executable of this name in a PATH-like list of folders; empty when none.
std::filesystem::path findProgram(const std::string& name, const std::string& searchPath);

// Saves through the system's file chooser (zenity, or kdialog first on KDE),
// run as a separate program, modal to the game's window where the chooser can
// be, so the window keeps drawing. The bytes are written on a thread of their
// own (see writePicture); only once they are fully on disk does the request's
// completion fire, on the game's thread, from poll. Without a chooser, the
// picture goes to the Pictures folder under the proposed name, never over an
// existing file, and the path is printed.
class DesktopSaveDialog : public SaveDialog {
public:
    // wake is called from other threads when poll has something to do: a
    // chooser has ended, a write is over.
    explicit DesktopSaveDialog(SaveDialogSettings settings = SaveDialogSettings::fromEnvironment(),
                               std::ostream& console = std::cout, std::ostream& errors = std::cerr,
                               std::function<void()> wake = {});
    ~DesktopSaveDialog() override;

    void save(std::shared_ptr<SaveRequest> request, std::vector<std::uint8_t> bytes,
              const std::string& proposedName) override;

    // Moves saves on: starts the chooser, takes its answer, starts the write, completes.
    void poll();
    // Whether a save is waiting, a chooser is open or a write runs.
    bool busy() const { return chooser_ != nullptr || writer_.busy() || !waiting_.empty(); }

private:
    struct Job {
        std::shared_ptr<SaveRequest> request;
        std::vector<std::uint8_t> bytes;
        std::string proposedName;
        std::filesystem::path target;  // once known: where the chooser said, or the Pictures folder
    };

    void start(Job job);
    void answer(const ChildProcess& chooser);
    void saveWithoutChooser(Job job);
    void report(const SaveOutcome& outcome);

    SaveDialogSettings settings_;
    std::ostream& console_;
    std::ostream& errors_;
    std::function<void()> wake_;
    std::deque<Job> waiting_;
    Job current_;
    bool chosen_ = false;  // current_ goes where the chooser said, not to the Pictures folder
    std::string chooserName_;
    std::unique_ptr<ChildProcess> chooser_;
    SaveWriter writer_;
};

}  // namespace rt::desktop
