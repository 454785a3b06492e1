#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace rt::desktop {

// How a write ended: the name the picture got, or what went wrong.
struct SaveOutcome {
    std::filesystem::path saved;  // empty when nothing was saved
    std::string error;
};

// Puts the bytes on disk in the target's folder whole or not at all: they go
// to an unnamed file (O_TMPFILE) where the file system has them, else to a
// hidden temporary name of bounded length, and get the target's name only
// once synced, so a crash or SIGKILL midway leaves nothing that looks like a
// picture. With mayReplace an existing target is replaced (the chooser asked
// first); without, "name (1).png" and so on are tried, never over a file.
SaveOutcome writePicture(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes,
                         bool mayReplace);

// Runs writePicture on a thread of its own, one write at a time, so a slow
// disk never holds up the window. The game's thread starts a write and takes
// its outcome; finished is called on the writing thread when it is over.
class SaveWriter {
public:
    explicit SaveWriter(std::function<void()> finished = {});
    // Lets a write under way finish: the picture is still wanted.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    void start(std::filesystem::path target, std::vector<std::uint8_t> bytes, bool mayReplace);
    // A write has started and its outcome is not taken yet.
    bool busy() const { return thread_.joinable(); }
    // The outcome once the write is over; nullopt while it runs.
    std::optional<SaveOutcome> take();

private:
    std::function<void()> finished_;
    std::thread thread_;
    std::mutex mutex_;
    std::optional<SaveOutcome> outcome_;
};

}  // namespace rt::desktop
