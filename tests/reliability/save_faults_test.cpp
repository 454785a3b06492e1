// Save faults beyond the desktop dialog's own tests: a file chooser that
// crashes or hangs, a disk that fills up mid-write, a file-size limit, a
// read-only folder, the longest file name. None loses the game: no
// completion, nothing half-written, a message, and the next save works.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "platform/desktop/save_dialog.h"
#include "tests/harness/temp_files.h"

namespace {

namespace fs = std::filesystem;
using testfiles::listing;
using testfiles::ScopedEnv;
using testfiles::TempFolder;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const fs::path kStandins = RELIABILITY_STANDINS_DIR;

std::vector<std::uint8_t> pictureBytes(std::size_t size) {
    std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (std::size_t i = bytes.size(); i < size; ++i) bytes.push_back(std::uint8_t(i * 31 + 7));
    return bytes;
}

class SaveFaults : public ::testing::Test {
protected:
    SaveFaults() : folder_(temp_.path() / "pictures"), target_(folder_ / "cake.png") {
        fs::create_directories(temp_.path() / "home");
        fs::create_directories(folder_);
    }

    std::unique_ptr<rt::desktop::DesktopSaveDialog> dialog(const char* standin) {
        return std::make_unique<rt::desktop::DesktopSaveDialog>(
            rt::desktop::SaveDialogSettings{(kStandins / standin).string(), temp_.path() / "home",
                                            temp_.path() / "home" / ".config", "", "Save your cake picture", ""},
            console_, errors_);
    }

    void save(rt::desktop::DesktopSaveDialog& d, std::size_t size) {
        auto request = std::make_shared<rt::SaveRequest>();
        request->addEventListener(rt::EventType::Complete, [this](rt::Event&) { ++completions_; });
        d.save(request, pictureBytes(size), "IT'S_YOUR_CAKE.png");
    }

    // Runs body in a child process (whose limits and signals are its own) and
    // returns how the child ended; what it wrote to errors_ comes back too.
    template <class Body>
    int inChild(Body body) {
        const fs::path said = temp_.path() / "child-errors";
        pid_t child = fork();
        if (child == 0) {
            body();
            std::ofstream(said) << errors_.str();
            std::_Exit(completions_);
        }
        int status = -1;
        waitpid(child, &status, 0);
        errors_ << testfiles::readText(said);
        return status;
    }

    void settle(rt::desktop::DesktopSaveDialog& d) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (d.busy() && std::chrono::steady_clock::now() < deadline) {
            d.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_FALSE(d.busy()) << "the save never finished";
    }

    // The save that follows a fault goes through as usual.
    void expectTheNextSaveWorks(rt::desktop::DesktopSaveDialog& d) {
        const int before = completions_;
        save(d, 5000);
        settle(d);
        EXPECT_EQ(completions_, before + 1);
        EXPECT_EQ(testfiles::readText(target_).size(), 5000u);
    }

    TempFolder temp_;
    fs::path folder_;
    fs::path target_;
    ScopedEnv choice_{"FAULT_CHOICE", target_.string()};
    std::ostringstream console_, errors_;
    int completions_ = 0;
};

TEST_F(SaveFaults, AChooserKilledByASignalSavesNothingAndTheNextSaveWorks) {
    const fs::path once = temp_.path() / "crash-once";
    std::ofstream(once) << "crash";
    ScopedEnv crash("FAULT_CRASH_ONCE", once.string());
    auto d = dialog("crash");
    save(*d, 5000);
    settle(*d);
    EXPECT_EQ(completions_, 0);
    EXPECT_THAT(listing(folder_), IsEmpty());
    EXPECT_THAT(errors_.str(), HasSubstr("The file chooser zenity was killed by signal 11"));
    expectTheNextSaveWorks(*d);
}

TEST_F(SaveFaults, QuittingWhileTheChooserHangsEndsItPromptly) {
    const fs::path pidFile = temp_.path() / "chooser.pid";
    ScopedEnv pid("FAULT_PID", pidFile.string());
    auto d = dialog("hang");
    save(*d, 5000);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (testfiles::readText(pidFile).empty() && std::chrono::steady_clock::now() < deadline) {
        d->poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const pid_t chooser = std::atoi(testfiles::readText(pidFile).c_str());
    ASSERT_GT(chooser, 0) << "the hanging chooser never started";
    for (int i = 0; i < 20; ++i) d->poll();
    EXPECT_TRUE(d->busy());

    // The game quits with the chooser still open and deaf to SIGTERM.
    const auto started = std::chrono::steady_clock::now();
    d.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << "quitting waited for the chooser";
    EXPECT_EQ(kill(chooser, 0), -1) << "the chooser outlived the game";
    EXPECT_EQ(completions_, 0);
    EXPECT_THAT(listing(folder_), IsEmpty());
}

TEST_F(SaveFaults, ADiskThatFillsUpMidWriteLeavesNoHalfFileAndNoCompletion) {
    // As on a disk with only 64 KiB left: the picture hits the file-size
    // limit (ulimit -f) halfway, in a process with the signal's default
    // disposition, which ends a process unless the game sees to it.
    const int status = inChild([this] {
        signal(SIGXFSZ, SIG_DFL);
        rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        auto d = dialog("crash");
        save(*d, 512 * 1024);
        settle(*d);
    });
    ASSERT_FALSE(WIFSIGNALED(status)) << "the save ended the game with signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "completions";
    EXPECT_THAT(listing(folder_), IsEmpty()) << "a part of the picture was left on disk";
    EXPECT_THAT(errors_.str(), HasSubstr(target_.string()));
    EXPECT_THAT(errors_.str(), HasSubstr(std::strerror(EFBIG)));
    auto d = dialog("crash");
    expectTheNextSaveWorks(*d);
}

TEST_F(SaveFaults, TheLongestFileNamesSave) {
    for (std::size_t length : {254u, 255u}) {
        SCOPED_TRACE(length);
        const fs::path target = folder_ / (std::string(length - 4, 'c') + ".png");
        ScopedEnv choice("FAULT_CHOICE", target.string());
        auto d = dialog("crash");
        const int before = completions_;
        save(*d, 5000);
        settle(*d);
        EXPECT_EQ(completions_, before + 1) << errors_.str();
        EXPECT_EQ(testfiles::readText(target).size(), 5000u);
        EXPECT_THAT(listing(folder_), ::testing::ElementsAre(target.filename().string()));
        fs::remove(target);
    }
}

// A folder nobody may write into. Write bits do not stop root, as CI runs:
// root gets a read-only bind mount of the folder instead, in a mount
// namespace of this process's own, which the writing threads and the
// chooser started from here share.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(fs::path folder) : folder_(std::move(folder)) {
        fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
        if (geteuid() == 0) mountReadOnly();
    }
    ~ReadOnlyFolder() {
        if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
        fs::permissions(folder_, fs::perms::owner_all);
    }
    // Whether creating a file there really fails.
    bool holds() const {
        const fs::path probe = folder_ / ".probe";
        int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) return true;
        close(fd);
        unlink(probe.c_str());
        return false;
    }

private:
    void mountReadOnly() {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return;
        mounted_ = mount(folder_.c_str(), folder_.c_str(), nullptr, MS_BIND, nullptr) == 0;
        if (mounted_) mount(nullptr, folder_.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr);
    }

    fs::path folder_;
    bool mounted_ = false;
};

TEST_F(SaveFaults, AReadOnlyFolderSavesNothingAndTheNextSaveWorks) {
    auto d = dialog("crash");
    {
        ReadOnlyFolder readOnly(folder_);
        if (!readOnly.holds()) GTEST_SKIP() << "no folder can be made read-only here (root without CAP_SYS_ADMIN)";
        save(*d, 5000);
        settle(*d);
        EXPECT_THAT(listing(folder_), IsEmpty());
    }
    EXPECT_EQ(completions_, 0);
    EXPECT_THAT(errors_.str(), HasSubstr(target_.string()));
    expectTheNextSaveWorks(*d);
}

}  // namespace
