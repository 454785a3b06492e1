#include "platform/desktop/save_dialog.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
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
    std::string name = fs::path(proposed).filename().string();
    return name.empty() || name == "." || name == ".." ? "picture.png" : name;
}

std::string describeErrno(int error) { return std::generic_category().message(error); }

// Closes a descriptor however writing ends.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
};

// Writes the bytes into a new temporary file in the folder; its path, or nullopt and the error.
std::optional<fs::path> writeTemporary(const fs::path& folder, const std::string& name,
                                       const std::vector<std::uint8_t>& bytes, std::string& error) {
    static unsigned counter = 0;
    Descriptor file;
    fs::path temporary;
    for (int attempt = 0; file.fd < 0; ++attempt) {
        temporary = folder / ("." + name + ".part-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        file.fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file.fd < 0 && (errno != EEXIST || attempt > 100)) {
            error = describeErrno(errno);
            return std::nullopt;
        }
    }
    auto fail = [&](int e) {
        error = describeErrno(e);
        unlink(temporary.c_str());
        return std::nullopt;
    };
    for (std::size_t done = 0; done < bytes.size();) {
        ssize_t n = write(file.fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(errno);
        done += std::size_t(n);
    }
    if (fsync(file.fd) != 0) return fail(errno);
    int fd = file.fd;
    file.fd = -1;
    if (close(fd) != 0) return fail(errno);
    return temporary;
}

void syncFolder(const fs::path& folder) {
    Descriptor dir;
    dir.fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir.fd >= 0) fsync(dir.fd);
}

// Renames without replacing an existing file; false with EEXIST when the name is taken.
bool renameNoReplace(const fs::path& from, const fs::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without that flag: a hard link fails on an existing name just the same.
    if (link(from.c_str(), to.c_str()) == 0) {
        unlink(from.c_str());
        return true;
    }
    if (errno != EPERM && errno != ENOTSUP) return false;
    // Nor hard links (FAT): look first, then rename.
    if (access(to.c_str(), F_OK) == 0) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

fs::path numbered(const fs::path& folder, const std::string& name, int n) {
    if (n == 0) return folder / name;
    fs::path p(name);
    return folder / (p.stem().string() + " (" + std::to_string(n) + ")" + p.extension().string());
}

}  // namespace

SaveDialogSettings SaveDialogSettings::fromEnvironment() {
    SaveDialogSettings s;
    s.searchPath = std::getenv("PATH") ? env("PATH") : "/usr/local/bin:/usr/bin:/bin";
    s.home = env("HOME");
    if (s.home.empty()) {
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) s.home = pw->pw_dir;
    }
    fs::path config = env("XDG_CONFIG_HOME");
    s.configHome = config.is_absolute() ? config : s.home / ".config";
    s.desktop = env("XDG_CURRENT_DESKTOP");
    return s;
}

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
            if (quoted[i] == '\\' && i + 1 < quoted.size()) ++i;
            value += quoted[i];
        }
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
        if (folder.empty()) continue;
        fs::path candidate = fs::path(folder) / name;
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

DesktopSaveDialog::DesktopSaveDialog(SaveDialogSettings settings, std::ostream& console, std::ostream& errors)
    : settings_(std::move(settings)), console_(console), errors_(errors) {}

DesktopSaveDialog::~DesktopSaveDialog() {
    if (chooser_) chooser_->terminate();
}

void DesktopSaveDialog::save(std::shared_ptr<SaveRequest> request, std::vector<std::uint8_t> bytes,
                             const std::string& proposedName) {
    // Answered from poll, never from inside the caller's own handler.
    waiting_.push_back({std::move(request), std::move(bytes), proposedName});
}

void DesktopSaveDialog::poll() {
    if (chooser_) {
        if (!chooser_->poll()) return;
        auto chooser = std::move(chooser_);
        Job job = std::move(current_);
        answer(job, *chooser);
    }
    while (!chooser_ && !waiting_.empty()) {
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
    bool useKdialog = !kdialog.empty() && (zenity.empty() || isKde(settings_.desktop));

    std::vector<std::string> args;
    if (useKdialog) {
        args = {kdialog.string(), "--getsavefilename", proposed.string(), "*.png"};
    } else if (!zenity.empty()) {
        args = {zenity.string(),         "--file-selection", "--save", "--confirm-overwrite",
                "--filename=" + proposed.string(), "--file-filter=PNG | *.png"};
    } else {
        saveWithoutChooser(job);
        return;
    }
    try {
        chooser_ = std::make_unique<ChildProcess>(args, ChildProcess::Output::Capture);
        chooserName_ = fs::path(args[0]).filename().string();
        current_ = std::move(job);
    } catch (const std::system_error& e) {
        errors_ << "Cannot show the file chooser (" << e.what() << "); saving without it." << std::endl;
        saveWithoutChooser(job);
    }
}

void DesktopSaveDialog::answer(Job& job, const ChildProcess& chooser) {
    if (chooser.exitCode() == 1) return;  // cancelled
    std::string chosen = chooser.output();
    if (!chosen.empty() && chosen.back() == '\n') chosen.pop_back();
    if (chooser.exitCode() != 0 || chosen.empty()) {
        errors_ << "The file chooser " << chooserName_ << " failed (exit code " << chooser.exitCode()
                << "); the picture was not saved." << std::endl;
        return;
    }
    fs::path target(chosen);
    fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::string error;
    auto temporary = writeTemporary(folder, target.filename().string(), job.bytes, error);
    // The chooser already asked before overwriting, so a plain rename may replace.
    if (temporary && std::rename(temporary->c_str(), target.c_str()) != 0) {
        error = describeErrno(errno);
        unlink(temporary->c_str());
        temporary.reset();
    }
    if (!temporary) {
        errors_ << "Cannot save the picture as " << target.string() << ": " << error
                << ". Choose another folder." << std::endl;
        return;
    }
    syncFolder(folder);
    if (job.request) job.request->complete();
}

void DesktopSaveDialog::saveWithoutChooser(Job& job) {
    const std::string name = fileNameOf(job.proposedName);
    const fs::path folder = picturesFolder(settings_.home, settings_.configHome);
    std::string error;
    auto temporary = writeTemporary(folder, name, job.bytes, error);
    std::optional<fs::path> saved;
    for (int n = 0; temporary && !saved; ++n) {
        fs::path target = numbered(folder, name, n);
        if (renameNoReplace(*temporary, target)) saved = target;
        else if (errno != EEXIST || n > 9999) {
            error = describeErrno(errno);
            unlink(temporary->c_str());
            temporary.reset();
        }
    }
    if (!saved) {
        errors_ << "Cannot save the picture in " << folder.string() << ": " << error << "." << std::endl;
        return;
    }
    syncFolder(folder);
    console_ << "Saved the picture as " << saved->string() << std::endl;
    if (job.request) job.request->complete();
}

}  // namespace rt::desktop
