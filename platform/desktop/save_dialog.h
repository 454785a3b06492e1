#pragma once

#include <deque>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/child_process.h"
#include "platform/services.h"

namespace rt::desktop {

// What the save dialog reads from the user's environment.
struct SaveDialogSettings {
    std::string searchPath;            // where file choosers are looked for (PATH)
    std::filesystem::path home;
    std::filesystem::path configHome;  // holds user-dirs.dirs
    std::string desktop;               // XDG_CURRENT_DESKTOP

    static SaveDialogSettings fromEnvironment();
};

// XDG_PICTURES_DIR from user-dirs.dirs when that folder exists, else home.
std::filesystem::path picturesFolder(const std::filesystem::path& home, const std::filesystem::path& configHome);

// The executable of this name in a PATH-like list of folders; empty when none.
std::filesystem::path findProgram(const std::string& name, const std::string& searchPath);

// Saves through the system's file chooser (zenity, or kdialog first on KDE),
// run as a separate program and polled each frame so the window keeps drawing.
// The bytes go to a temporary file beside the target, renamed into place once
// fully on disk; only then does the request's completion fire. Without a
// chooser, the picture goes to the Pictures folder under the proposed name,
// never over an existing file, and the path is printed.
class DesktopSaveDialog : public SaveDialog {
public:
    explicit DesktopSaveDialog(SaveDialogSettings settings = SaveDialogSettings::fromEnvironment(),
                               std::ostream& console = std::cout, std::ostream& errors = std::cerr);
    ~DesktopSaveDialog() override;

    void save(std::shared_ptr<SaveRequest> request, std::vector<std::uint8_t> bytes,
              const std::string& proposedName) override;

    // Moves saves on: starts the chooser, reads its answer, writes, completes.
    void poll();
    // Whether a save is waiting or a chooser is open (the loop wakes to poll).
    bool busy() const { return chooser_ != nullptr || !waiting_.empty(); }

private:
    struct Job {
        std::shared_ptr<SaveRequest> request;
        std::vector<std::uint8_t> bytes;
        std::string proposedName;
    };

    void start(Job job);
    void answer(Job& job, const ChildProcess& chooser);
    void saveWithoutChooser(Job& job);

    SaveDialogSettings settings_;
    std::ostream& console_;
    std::ostream& errors_;
    std::deque<Job> waiting_;
    Job current_;
    std::string chooserName_;
    std::unique_ptr<ChildProcess> chooser_;
};

}  // namespace rt::desktop
