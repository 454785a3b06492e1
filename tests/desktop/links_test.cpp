/*
 * Runs real child processes to check how DesktopLinks hands an address to an opener program and
 * how ChildProcess reads, reports and ends its child. Neither is waited on by a blocking call: the
 * tests call poll() through pollUntil until the work is done, then look at output, exit code or
 * error text. Small programs stand in for the opener and write what they were given to a record
 * file, which the test reads back. The last tests cover what a child inherits and what becomes of
 * it when its parent exits.
 */
#include "platform/desktop/links.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <sstream>

#include "platform/desktop/child_process.h"
#include "test_files.h"

namespace rt::desktop {
namespace {

using desktop_test::pollUntil;
using desktop_test::readText;
using desktop_test::ScopedEnv;
using desktop_test::splitNul;
using desktop_test::TempFolder;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

const fs::path kStandins = STANDINS_DIR;

// The second address holds spaces, quotes, a variable, a pipe and backticks. A shell would split
// or expand them, so the comparison holds only if the address is passed on as one untouched
// argument.
TEST(DesktopLinks, TheOpenerGetsTheWholeAddressAsItsOneArgument) {
    TempFolder temp;
    ScopedEnv path("PATH", (kStandins / "opener").string() + ":/usr/bin:/bin");
    const std::string addresses[] = {
        "https://example.com/cakes?name=cake&level=2",
        "https://example.com/a b?q=it's \"cake\"&x=$HOME;rm -rf /tmp/x|cat`id`#top",
        "market://details?id=com.example.cake&referrer=a%26b",
    };
    for (const std::string& address : addresses) {
        SCOPED_TRACE(address);
        const fs::path record = temp.path() / "record";
        // Without this, the record of the previous address would still be there if the opener
        // never ran.
        fs::remove(record);
        ScopedEnv recordEnv("STANDIN_OPENED", record.string());
        std::ostringstream errors;
        DesktopLinks links("xdg-open", errors);
        links.open(address);
        ASSERT_TRUE(pollUntil([&] { links.poll(); }, [&] { return !links.busy(); }));
        EXPECT_EQ(splitNul(readText(record)), std::vector<std::string>{address});
        EXPECT_EQ(errors.str(), "");
    }
}

// Covers both ways to fail: a program that cannot be found, and one that starts but exits with
// code 1. Either way the text goes to the error stream and busy() turns false again.
TEST(DesktopLinks, AMissingOrFailingOpenerIsReportedAndTheGameCarriesOn) {
    TempFolder temp;
    struct Case {
        std::string program;
        const char* message;
    };
    const Case cases[] = {
        {"xdg-open-that-is-not-installed", "Cannot open https://example.com/?a=1&b=2"},
        {"false", "exit code 1"},
    };
    ScopedEnv path("PATH", "/usr/bin:/bin");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        std::ostringstream errors;
        DesktopLinks links(c.program, errors);
        links.open("https://example.com/?a=1&b=2");
        ASSERT_TRUE(pollUntil([&] { links.poll(); }, [&] { return !links.busy(); }));
        EXPECT_THAT(errors.str(), HasSubstr(c.message));
    }
}

TEST(ChildProcess, ReadsLongOutputWithoutBlockingAndReportsHowItEnded) {
    // More than a pipe holds: the child only ends if its output is read meanwhile.
    ChildProcess chatty({"head", "-c", "300000", "/dev/zero"}, ChildProcess::Output::Capture);
    ASSERT_TRUE(pollUntil([&] { chatty.poll(); }, [&] { return chatty.finished(); }));
    EXPECT_EQ(chatty.output().size(), 300000u);
    EXPECT_EQ(chatty.exitCode(), 0);

    ChildProcess exits({"sh", "-c", "printf 'a b\\n'; exit 7"}, ChildProcess::Output::Capture);
    ASSERT_TRUE(pollUntil([&] { exits.poll(); }, [&] { return exits.finished(); }));
    EXPECT_EQ(exits.output(), "a b\n");
    EXPECT_EQ(exits.exitCode(), 7);

    // poll() is false while the child runs. After terminate() the child counts as finished with no
    // further poll, and its exit code is -1 because it did not exit by itself.
    ChildProcess sleeper({"sleep", "30"}, ChildProcess::Output::Inherit);
    EXPECT_FALSE(sleeper.poll());
    sleeper.terminate();
    EXPECT_TRUE(sleeper.finished());
    EXPECT_EQ(sleeper.exitCode(), -1);

    // A program that cannot be started is reported by the constructor throwing, not by an exit
    // code.
    EXPECT_THROW(ChildProcess({"/no/such/program"}, ChildProcess::Output::Inherit), std::system_error);
}

TEST(ChildProcess, AChildsEndIsToldAtOnceWithoutPolling) {
    // Declared before the child, so it outlives the callback that refers to it. A second
    // set_value() would throw, so the end may be told only once.
    std::promise<void> told;
    auto ended = told.get_future();
    ChildProcess child({"sh", "-c", "sleep 0.2; exit 3"}, ChildProcess::Output::Capture, [&] { told.set_value(); });
    EXPECT_FALSE(child.poll());
    // The loop sleeps until told: nothing here polls meanwhile.
    ASSERT_EQ(ended.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the end was never told";
    EXPECT_TRUE(child.poll()) << "told before it could be reaped";
    EXPECT_EQ(child.exitCode(), 3);

    // The shell kills itself. Death by signal shows as exit code -1 with the signal number kept
    // apart, so it cannot be mistaken for an ordinary exit.
    ChildProcess killed({"sh", "-c", "kill -KILL $$"}, ChildProcess::Output::Capture);
    ASSERT_TRUE(pollUntil([&] { killed.poll(); }, [&] { return killed.finished(); }));
    EXPECT_EQ(killed.exitCode(), -1);
    EXPECT_EQ(killed.signal(), SIGKILL);
}

// Descriptors opened without close-on-exec, as libraries do (the music file).
class StrayDescriptors : public ::testing::Test {
protected:
    StrayDescriptors() {
        strays_[0] = open("/dev/null", O_RDONLY);
        // dup2 leaves close-on-exec off on the copy. If the open above failed, this gives -1 too,
        // so the test's check of strays_[1] covers both.
        strays_[1] = dup2(strays_[0], 40);
        if (pipe(pipe_) != 0) pipe_[0] = pipe_[1] = -1;
    }
    ~StrayDescriptors() override {
        for (int fd : {strays_[0], strays_[1], pipe_[0], pipe_[1]})
            if (fd >= 0) close(fd);
    }

    TempFolder temp_;
    int strays_[2] = {-1, -1};
    int pipe_[2] = {-1, -1};
};

// The child lists its own descriptors. All three output modes must leave 0, 1 and 2 open, even
// when output is discarded, and pass on none of the strays.
TEST_F(StrayDescriptors, EveryChildGetsOnlyItsStandardStreams) {
    ASSERT_GE(strays_[1], 0);
    ASSERT_GE(pipe_[1], 0);
    const fs::path record = temp_.path() / "fds";
    for (auto output : {ChildProcess::Output::Inherit, ChildProcess::Output::Capture, ChildProcess::Output::Discard}) {
        SCOPED_TRACE(int(output));
        fs::remove(record);
        ChildProcess child({FD_LISTER, record.string()}, output);
        ASSERT_TRUE(pollUntil([&] { child.poll(); }, [&] { return child.finished(); }));
        ASSERT_EQ(child.exitCode(), 0);
        EXPECT_EQ(readText(record), "0 1 2");
    }
    // The link opener is such a child too.
    fs::remove(record);
    std::ostringstream errors;
    DesktopLinks links(FD_LISTER, errors);
    // The lister writes to the file named by its last argument, so the record's path is given as
    // the address.
    links.open(record.string());
    ASSERT_TRUE(pollUntil([&] { links.poll(); }, [&] { return !links.busy(); }));
    EXPECT_EQ(readText(record), "0 1 2");
    EXPECT_EQ(errors.str(), "");
}

// The game can end without unwinding (Xlib calls exit() when the X server
// goes away): a child still running then is ended all the same.
TEST(ChildProcess, IsEndedWhenTheGameExitsWithoutUnwinding) {
    TempFolder temp;
    const fs::path pidFile = temp.path() / "child.pid";
    pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        // A chooser deaf to SIGTERM, as a hung one is.
        auto* child = new ChildProcess({"sh", "-c", "trap '' TERM; echo $$ >\"$0\"; exec sleep 30", pidFile.string()},
                                       ChildProcess::Output::Inherit);
        (void)child;
        // Waits up to 1000 * 10 ms for the pid. The shell writes it after setting the trap, so by
        // then SIGTERM is ignored, and stays ignored across exec.
        for (int i = 0; i < 1000 && readText(pidFile).empty(); ++i) usleep(10'000);
        // exit() runs exit handlers but no destructors of locals, so neither the child object nor
        // temp is cleaned up here and the parent can still read the pid file.
        std::exit(0);
    }
    int status = 0;
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(waitpid(game, &status, 0), game);
    // Well under the child's 30 s sleep, so the exit cannot simply have waited for it.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(15));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const pid_t chooser = std::atoi(readText(pidFile).c_str());
    // An empty file reads as 0, and kill(0, 0) would ask about the test's own process group.
    ASSERT_GT(chooser, 0) << "the child never started";
    // Signal 0 sends nothing and just asks whether the process exists. An unreaped one still
    // would, so the child must be reaped as well as dead.
    EXPECT_EQ(kill(chooser, 0), -1) << "the child outlived the game";
}

}  // namespace
}  // namespace rt::desktop
