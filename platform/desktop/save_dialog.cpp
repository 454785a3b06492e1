/*
 * Takes queued save requests one at a time through a file chooser process and then a writer
 * thread. save only queues; poll does the rest, collecting an ended chooser, then a finished
 * write, then starting the next job. Between those steps current_ holds the job and chosen_ tells
 * which route it took, so a chooser and a write must never overlap. A cancelled or failed save is
 * dropped without completing its request.
 */
#include "platform/desktop/save_dialog.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

namespace rt::desktop {

namespace fs = std::filesystem;

namespace {

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Takes a colon-separated list and compares whole entries regardless of case: "x:kde" matches,
// "KDE5" does not.
bool isKde(const std::string& desktop) {
    std::stringstream names(desktop);
    for (std::string name; std::getline(names, name, ':');) {
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
        if (name == "KDE") return true;
    }
    return false;
}

// A bare file name: the proposal never picks a folder of its own.
std::string fileNameOf(const std::string& proposed) {
    // Keeps only the last path component: "../a/cake.png" becomes "cake.png", while "a/" has none
    // and gets the fallback name.
    std::string name = fs::path(proposed).filename().string();
    return name.empty() || name == "." || name == ".." ? "picture.png" : name;
}

}  // namespace

SaveDialogSettings SaveDialogSettings::fromEnvironment() {
    SaveDialogSettings s;
    // Only an unset PATH gets the default; one set to nothing stays empty, and findProgram then
    // finds no chooser.
    s.searchPath = std::getenv("PATH") ? env("PATH") : "/usr/local/bin:/usr/bin:/bin";
    s.home = env("HOME");
    if (s.home.empty()) {
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) s.home = pw->pw_dir;
    }
    fs::path config = env("XDG_CONFIG_HOME");
    // A relative or empty XDG_CONFIG_HOME is ignored in favour of .config under home.
    s.configHome = config.is_absolute() ? config : s.home / ".config";
    s.desktop = env("XDG_CURRENT_DESKTOP");
    return s;
}

// Reads the file line by line without a shell. A later usable assignment overrides an earlier one,
// and a missing file simply yields no lines, so home is returned.
fs::path picturesFolder(const fs::path& home, const fs::path& configHome) {
    std::ifstream dirs(configHome / "user-dirs.dirs");
    const std::string key = "XDG_PICTURES_DIR=";
    std::optional<fs::path> found;
    for (std::string line; std::getline(dirs, line);) {
        auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
        std::string quoted = line.substr(start + key.size());
        if (quoted.size() < 2 || quoted.front() != '"') continue;
        std::string value;
        for (std::size_t i = 1; i < quoted.size() && quoted[i] != '"'; ++i) {
            // A backslash is dropped and the character after it kept, so an escaped quote does not
            // end the value.
            if (quoted[i] == '\\' && i + 1 < quoted.size()) ++i;
            value += quoted[i];
        }
        // With home /home/u, "$HOME/Art" becomes /home/u/Art. Other relative values or variables
        // leave found as it was.
        if (value == "$HOME") found = home;
        else if (value.rfind("$HOME/", 0) == 0) found = home / value.substr(6);
        else if (!value.empty() && value.front() == '/') found = fs::path(value);
    }
    std::error_code ec;
    if (found && fs::is_directory(*found, ec)) return *found;
    return home;
}

fs::path findProgram(const std::string& name, const std::string& searchPath) {
    std::stringstream folders(searchPath);
    for (std::string folder; std::getline(folders, folder, ':');) {
        // By PATH convention an empty entry means the current directory; it is not searched here.
        if (folder.empty()) continue;
        fs::path candidate = fs::path(folder) / name;
        std::error_code ec;
        // Folders can pass the X_OK test too, hence the regular-file check first.
        if (fs::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

DesktopSaveDialog::DesktopSaveDialog(SaveDialogSettings settings, std::ostream& console, std::ostream& errors,
                                     std::function<void()> wake)
    : settings_(std::move(settings)), console_(console), errors_(errors), wake_(wake), writer_(std::move(wake)) {}

// writer_ is destroyed after this body and joins its thread, so a running write still finishes;
// queued jobs are dropped unsaved.
DesktopSaveDialog::~DesktopSaveDialog() {
    if (chooser_) chooser_->terminate();
}

void DesktopSaveDialog::save(std::shared_ptr<SaveRequest> request, std::vector<std::uint8_t> bytes,
                             const std::string& proposedName) {
    // Answered from poll, never from inside the caller's own handler.
    waiting_.push_back({std::move(request), std::move(bytes), proposedName, {}});
}

void DesktopSaveDialog::poll() {
    if (chooser_) {
        if (!chooser_->poll()) return;
        // Emptying chooser_ first lets the loop below start the next job when answer ends this one
        // without a write.
        auto chooser = std::move(chooser_);
        answer(*chooser);
    }
    if (writer_.busy()) {
        auto outcome = writer_.take();
        if (!outcome) return;
        report(*outcome);
    }
    // start leaves a chooser open or a write running, so one pass normally ends the loop.
    while (!chooser_ && !writer_.busy() && !waiting_.empty()) {
        Job job = std::move(waiting_.front());
        waiting_.pop_front();
        start(std::move(job));
    }
}

void DesktopSaveDialog::start(Job job) {
    const std::string name = fileNameOf(job.proposedName);
    const fs::path proposed = picturesFolder(settings_.home, settings_.configHome) / name;
    fs::path zenity = findProgram("zenity", settings_.searchPath);
    fs::path kdialog = findProgram("kdialog", settings_.searchPath);
    // With both installed, kdialog wins only on KDE; with one installed, that one is used on any
    // desktop.
    bool useKdialog = !kdialog.empty() && (zenity.empty() || isKde(settings_.desktop));

    std::vector<std::string> args;
    if (useKdialog) {
        args = {kdialog.string(), "--title", settings_.title};
        if (!settings_.attachTo.empty()) args.insert(args.end(), {"--attach", settings_.attachTo});
        args.insert(args.end(), {"--getsavefilename", proposed.string(), "*.png"});
    } else if (!zenity.empty()) {
        args = {zenity.string(),
                "--file-selection",
                "--save",
                "--confirm-overwrite",
                "--filename=" + proposed.string(),
                "--file-filter=PNG | *.png",
                "--title=" + settings_.title,
                "--modal"};
        if (!settings_.attachTo.empty()) args.push_back("--attach=" + settings_.attachTo);
    } else {
        saveWithoutChooser(std::move(job));
        return;
    }
    try {
        chooser_ = std::make_unique<ChildProcess>(args, ChildProcess::Output::Capture, wake_);
        chooserName_ = fs::path(args[0]).filename().string();
        // The job is moved only once the process exists, so the handler below still has it whole
        // for the fallback.
        current_ = std::move(job);
    } catch (const std::system_error& e) {
        errors_ << "Cannot show the file chooser (" << e.what() << "); saving without it." << std::endl;
        saveWithoutChooser(std::move(job));
    }
}

void DesktopSaveDialog::answer(const ChildProcess& chooser) {
    // Exit code 1 without a signal counts as the user's choice, so nothing is printed.
    if (chooser.signal() == 0 && chooser.exitCode() == 1) {  // cancelled
        current_ = {};
        return;
    }
    std::string chosen = chooser.output();
    // Removes just the one newline that ends the output; any other character belongs to the file
    // name.
    if (!chosen.empty() && chosen.back() == '\n') chosen.pop_back();
    std::string what;
    if (chooser.signal() != 0)
        what = "was killed by signal " + std::to_string(chooser.signal()) + " (" + strsignal(chooser.signal()) + ")";
    else if (chooser.exitCode() != 0)
        what = "failed with exit code " + std::to_string(chooser.exitCode());
    else if (chosen.empty())
        what = "returned no file name";
    if (!what.empty()) {
        errors_ << "The file chooser " << chooserName_ << " " << what << "; the picture was not saved." << std::endl;
        current_ = {};
        return;
    }
    // The chooser already asked before overwriting, so the write may replace.
    chosen_ = true;
    current_.target = chosen;
    // The bytes go to the writer, while current_ keeps the request and target that report needs.
    writer_.start(current_.target, std::move(current_.bytes), true);
}

void DesktopSaveDialog::saveWithoutChooser(Job job) {
    const fs::path folder = picturesFolder(settings_.home, settings_.configHome);
    current_ = std::move(job);
    chosen_ = false;
    // This is the first name to try; the writer may settle on a numbered one, so report prints
    // outcome.saved instead.
    current_.target = folder / fileNameOf(current_.proposedName);
    writer_.start(current_.target, std::move(current_.bytes), false);
}

void DesktopSaveDialog::report(const SaveOutcome& outcome) {
    Job job = std::move(current_);
    current_ = {};
    // An empty saved path is the mark of failure, and the request is then not completed.
    if (outcome.saved.empty()) {
        if (chosen_) {
            errors_ << "Cannot save the picture as " << job.target.string() << ": " << outcome.error
                    << ". Choose another folder." << std::endl;
        } else {
            errors_ << "Cannot save the picture in " << job.target.parent_path().string() << ": " << outcome.error
                    << "." << std::endl;
        }
        return;
    }
    if (!chosen_) console_ << "Saved the picture as " << outcome.saved.string() << std::endl;
    // Runs last, with current_ already cleared: a save made from inside complete is only queued,
    // and the loop in poll picks it up.
    if (job.request) job.request->complete();
}

}  // namespace rt::desktop
