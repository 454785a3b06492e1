#include "platform/desktop/links.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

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

    ChildProcess sleeper({"sleep", "30"}, ChildProcess::Output::Inherit);
    EXPECT_FALSE(sleeper.poll());
    sleeper.terminate();
    EXPECT_TRUE(sleeper.finished());
    EXPECT_EQ(sleeper.exitCode(), -1);

    EXPECT_THROW(ChildProcess({"/no/such/program"}, ChildProcess::Output::Inherit), std::system_error);
}

}  // namespace
}  // namespace rt::desktop
