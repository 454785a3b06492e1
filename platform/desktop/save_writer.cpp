#include "platform/desktop/save_writer.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <system_error>

namespace rt::desktop {

namespace fs = std::filesystem;

namespace {

std::string describeErrno(int error) { return std::generic_category().message(error); }

// Closes a descriptor however writing ends.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
};

// Hidden, not a picture's name, and short whatever the chosen name's length.
fs::path temporaryName(const fs::path& folder) {
    static std::atomic<unsigned> counter{0};
    return folder / (".cake-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".part");
}

// The file being written: unnamed (named is empty) or under a temporary name.
struct Draft {
    Descriptor file;
    fs::path named;

    ~Draft() {
        if (!named.empty()) unlink(named.c_str());
    }
    // The name is the target's now: nothing to clean up.
    void placed() { named.clear(); }
};

bool openDraft(const fs::path& folder, Draft& draft) {
    draft.file.fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (draft.file.fd >= 0) return true;
    if (errno != EOPNOTSUPP && errno != EISDIR) return false;  // EISDIR: a kernel without O_TMPFILE
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path name = temporaryName(folder);
        draft.file.fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (draft.file.fd >= 0) {
            draft.named = name;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

bool writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        done += std::size_t(n);
    }
    return true;
}

// Gives the unnamed file a name; fails with EEXIST when the name is taken.
bool linkUnnamed(int fd, const fs::path& to) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, to.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != ENOENT || access("/proc/self/fd", F_OK) == 0) return false;
    // No /proc mounted: this way needs CAP_DAC_READ_SEARCH, but it is all there is.
    return linkat(fd, "", AT_FDCWD, to.c_str(), AT_EMPTY_PATH) == 0;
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

// Puts the draft under the target's name, replacing what is there.
bool replaceWith(Draft& draft, const fs::path& target) {
    if (draft.named.empty()) {
        // linkat never replaces: link to a temporary name, then rename over the target.
        fs::path name;
        for (int attempt = 0; attempt < 100 && draft.named.empty(); ++attempt) {
            name = temporaryName(target.parent_path());
            if (linkUnnamed(draft.file.fd, name)) draft.named = name;
            else if (errno != EEXIST) return false;
        }
        if (draft.named.empty()) return false;
    }
    if (std::rename(draft.named.c_str(), target.c_str()) != 0) return false;
    draft.placed();
    return true;
}

bool placeAsNew(Draft& draft, const fs::path& target) {
    bool ok = draft.named.empty() ? linkUnnamed(draft.file.fd, target) : renameNoReplace(draft.named, target);
    if (ok) draft.placed();
    return ok;
}

fs::path numbered(const fs::path& target, int n) {
    if (n == 0) return target;
    return target.parent_path() /
           (target.stem().string() + " (" + std::to_string(n) + ")" + target.extension().string());
}

void syncFolder(const fs::path& folder) {
    Descriptor dir;
    dir.fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir.fd >= 0) fsync(dir.fd);
}

SaveOutcome failed() { return {{}, describeErrno(errno)}; }

}  // namespace

SaveOutcome writePicture(const fs::path& target, const std::vector<std::uint8_t>& bytes, bool mayReplace) {
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const fs::path where = folder / target.filename();
    Draft draft;
    if (!openDraft(folder, draft) || !writeAll(draft.file.fd, bytes) || fsync(draft.file.fd) != 0) return failed();
    fs::path saved;
    if (mayReplace) {
        if (!replaceWith(draft, where)) return failed();
        saved = where;
    } else {
        for (int n = 0; saved.empty(); ++n) {
            if (placeAsNew(draft, numbered(where, n))) saved = numbered(where, n);
            else if (errno != EEXIST || n >= 9999) return failed();
        }
    }
    syncFolder(folder);
    return {saved, ""};
}

SaveWriter::SaveWriter(std::function<void()> finished) : finished_(std::move(finished)) {
    // A write past the file-size limit (ulimit -f) then fails with EFBIG like
    // one on a full disk, instead of the signal ending the game.
    signal(SIGXFSZ, SIG_IGN);
}

SaveWriter::~SaveWriter() {
    if (thread_.joinable()) thread_.join();
}

void SaveWriter::start(fs::path target, std::vector<std::uint8_t> bytes, bool mayReplace) {
    outcome_.reset();
    thread_ = std::thread([this, target = std::move(target), bytes = std::move(bytes), mayReplace] {
        SaveOutcome outcome = writePicture(target, bytes, mayReplace);
        {
            std::lock_guard lock(mutex_);
            outcome_ = std::move(outcome);
        }
        if (finished_) finished_();
    });
}

std::optional<SaveOutcome> SaveWriter::take() {
    {
        std::lock_guard lock(mutex_);
        if (!outcome_) return std::nullopt;
    }
    thread_.join();
    auto outcome = std::move(outcome_);
    outcome_.reset();
    return outcome;
}

}  // namespace rt::desktop
