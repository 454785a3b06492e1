#include "platform/desktop/save_dialog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <sstream>

#include "test_files.h"

namespace rt::desktop {
namespace {

using desktop_test::listing;
using desktop_test::pollUntil;
using desktop_test::readBytes;
using desktop_test::readText;
using desktop_test::ScopedEnv;
using desktop_test::splitNul;
using desktop_test::TempFolder;
using desktop_test::writeText;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

const fs::path kStandins = STANDINS_DIR;

// PNG-like bytes with every byte value, NUL and newline included.
std::vector<std::uint8_t> pictureBytes(std::uint8_t salt = 0) {
    std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Gives 8 + 40 * 256 = 10248 bytes. The first byte after the signature is 0 ^ salt ^ 0, the
    // salt itself, so pictures with different salts differ and a test can tell which one was
    // written.
    for (int round = 0; round < 40; ++round)
        for (int b = 0; b < 256; ++b) bytes.push_back(std::uint8_t(b ^ salt ^ round));
    return bytes;
}

// Gives each test its own temporary folder with a home, a recording file for the chooser's
// arguments, and two consoles to inspect. The counters are filled by the listener that request()
// attaches.
class SaveDialogTest : public ::testing::Test {
protected:
    SaveDialogTest()
        : home_(temp_.path() / "home"),
          record_("STANDIN_RECORD", (temp_.path() / "arguments").string()),
          delay_("STANDIN_DELAY", "") {
        fs::create_directories(home_ / ".config");
        fs::create_directories(temp_.path() / "chosen");
        // Stays empty on purpose. It serves as a search path without programs, and as a target
        // folder in which no file may turn up.
        fs::create_directories(temp_.path() / "nothing");
    }

    std::unique_ptr<DesktopSaveDialog> dialog(const std::string& searchPath, const std::string& desktop = "",
                                              const std::string& attachTo = "") {
        // Dialogs made within one test share the same two streams, so a test that checks errors
        // case by case has to clear errors_ in between.
        return std::make_unique<DesktopSaveDialog>(
            SaveDialogSettings{searchPath, home_, home_ / ".config", desktop, "Save it - Cakes", attachTo}, console_,
            errors_);
    }

    // A request that counts its completions and keeps what was on disk at each one.
    std::shared_ptr<SaveRequest> request(const fs::path& expectedFile) {
        auto r = std::make_shared<SaveRequest>();
        // The listener captures the fixture, so the request must not complete after the test has
        // ended. A file that does not exist is kept as an empty vector, so a completion that comes
        // too early shows up as a mismatch.
        r->addEventListener(EventType::Complete, [this, expectedFile](Event&) {
            ++completions_;
            onDiskAtCompletion_.push_back(fs::exists(expectedFile) ? readBytes(expectedFile) : std::vector<std::uint8_t>{});
        });
        return r;
    }

    void settle(DesktopSaveDialog& d) {
        // Completion is driven by poll(), so nothing finishes unless this loop runs. A failed
        // ASSERT leaves settle() alone; the calling test goes on to its own checks.
        ASSERT_TRUE(pollUntil([&] { d.poll(); }, [&] { return !d.busy(); })) << "the save never finished";
    }

    std::vector<std::string> recordedArguments() { return splitNul(readText(temp_.path() / "arguments")); }

    // Must stay the first member: home_ and record_ are initialised from its path.
    TempFolder temp_;
    fs::path home_;
    ScopedEnv record_;
    ScopedEnv delay_;
    std::ostringstream console_, errors_;
    // The number of completions and, at the same index, the bytes found on disk when each one
    // fired. Tests that loop over cases reset the count themselves.
    int completions_ = 0;
    std::vector<std::vector<std::uint8_t>> onDiskAtCompletion_;
};

TEST_F(SaveDialogTest, AChosenPathGetsExactlyTheBytesBeforeCompletion) {
    struct Case {
        const char* name;
        bool existing;  // the chooser already asked before replacing it
    };
    for (const Case& c : {Case{"new.png", false}, Case{"existing.png", true}}) {
        SCOPED_TRACE(c.name);
        const fs::path target = temp_.path() / "chosen" / c.name;
        if (c.existing) writeText(target, "an older picture, longer than nothing at all");
        ScopedEnv choice("STANDIN_CHOICE", target.string());
        completions_ = 0;
        onDiskAtCompletion_.clear();
        auto d = dialog((kStandins / "choose").string());

        d->save(request(target), pictureBytes(), "IT'S_YOUR_CAKE.png");
        // The answer may come from a later poll(), not from inside save(), so a caller can finish
        // its own work first.
        EXPECT_EQ(completions_, 0) << "answered inside save()";
        settle(*d);

        EXPECT_EQ(readBytes(target), pictureBytes());
        EXPECT_EQ(completions_, 1);
        // An ASSERT, because the next line reads element 0.
        ASSERT_EQ(onDiskAtCompletion_.size(), 1u);
        EXPECT_EQ(onDiskAtCompletion_[0], pictureBytes()) << "completion fired before the file was complete";
        EXPECT_EQ(errors_.str(), "");
    }
    // No temporary file left behind.
    EXPECT_THAT(listing(temp_.path() / "chosen"), ElementsAre("existing.png", "new.png"));
}

TEST_F(SaveDialogTest, TheWindowGoesOnWhileTheChooserIsOpenAndSavesWaitTheirTurn) {
    // Overrides the empty delay set by the fixture, for this test alone, so that the chooser is
    // still open during the twenty polls below.
    ScopedEnv delay("STANDIN_DELAY", "0.4");
    const fs::path target = temp_.path() / "chosen" / "cake.png";
    ScopedEnv choice("STANDIN_CHOICE", target.string());
    auto d = dialog((kStandins / "choose").string());
    // Both saves go to the same file with different salts. If the second one ran early, the bytes
    // seen at the first completion would be those of salt 2 instead of salt 1.
    d->save(request(target), pictureBytes(1), "first.png");
    d->save(request(target), pictureBytes(2), "second.png");

    auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) d->poll();
    // Twenty polls that waited for the chooser even once would exceed this limit.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(200)) << "poll blocked";
    // Busy has to hold while a chooser is open, since settle() relies on it to know when to stop.
    EXPECT_TRUE(d->busy());
    EXPECT_EQ(completions_, 0);
    EXPECT_FALSE(fs::exists(target));

    settle(*d);
    // A single settle() is enough for both saves: the dialog stays busy until the waiting one is
    // done too.
    EXPECT_EQ(completions_, 2);
    ASSERT_EQ(onDiskAtCompletion_.size(), 2u);
    EXPECT_EQ(onDiskAtCompletion_[0], pictureBytes(1));
    EXPECT_EQ(onDiskAtCompletion_[1], pictureBytes(2));
    // The second proposed name in the recording shows that the queued save opened a chooser of its
    // own.
    EXPECT_THAT(recordedArguments(), ::testing::Contains(HasSubstr("second.png")));
}

TEST_F(SaveDialogTest, CancelAndFailureWriteNothingAndReportNoCompletion) {
    struct Case {
        const char* standin;
        // Cancelling is the player's own decision and must stay silent, so its message is empty. A
        // chooser that fails is reported with its exit code.
        const char* message;  // what the player is told on the error console
    };
    for (const Case& c : {Case{"cancel", ""}, Case{"fail", "exit code 5"}}) {
        SCOPED_TRACE(c.standin);
        errors_.str("");
        const fs::path target = temp_.path() / "nothing" / "cake.png";
        // Names a folder that could be written to, so an empty folder afterwards is not due to an
        // unusable path.
        ScopedEnv choice("STANDIN_CHOICE", target.string());
        auto d = dialog((kStandins / c.standin).string());
        d->save(request(target), pictureBytes(), "IT'S_YOUR_CAKE.png");
        settle(*d);
        EXPECT_EQ(completions_, 0);
        EXPECT_TRUE(listing(temp_.path() / "nothing").empty());
        EXPECT_FALSE(fs::exists("/should/not/be/used.png"));
        if (*c.message) EXPECT_THAT(errors_.str(), HasSubstr(c.message));
        else EXPECT_EQ(errors_.str(), "");
    }
}

// Covers two ways a path can be impossible to write: its parent folder does not exist, or its
// parent is a regular file. Both must be reported with the full path, and the same dialog object
// must still be able to save afterwards.
TEST_F(SaveDialogTest, AnUnwritableFolderReportsFailureWritesNothingAndTheDialogCarriesOn) {
    writeText(temp_.path() / "a-file", "not a folder");
    const fs::path good = temp_.path() / "chosen" / "after.png";
    for (const fs::path& target : {temp_.path() / "missing-folder" / "cake.png", temp_.path() / "a-file" / "cake.png"}) {
        SCOPED_TRACE(target.string());
        errors_.str("");
        auto d = dialog((kStandins / "choose").string());
        {
            // Lives in the inner block so that the bad choice is gone before the good one is set
            // below.
            ScopedEnv choice("STANDIN_CHOICE", target.string());
            d->save(request(target), pictureBytes(), "IT'S_YOUR_CAKE.png");
            settle(*d);
        }
        EXPECT_EQ(completions_, 0);
        EXPECT_FALSE(fs::exists(target));
        EXPECT_THAT(errors_.str(), HasSubstr(target.string()));
        // The file standing in the folder's place must not be replaced or removed to make room.
        EXPECT_EQ(readText(temp_.path() / "a-file"), "not a folder");

        // The game goes on: the next save works.
        ScopedEnv choice("STANDIN_CHOICE", good.string());
        d->save(request(good), pictureBytes(3), "IT'S_YOUR_CAKE.png");
        settle(*d);
        EXPECT_EQ(completions_, 1);
        EXPECT_EQ(readBytes(good), pictureBytes(3));
        // The next target starts by expecting zero completions again.
        completions_ = 0;
    }
}

// Compares the chooser's whole argument list, order included. The proposed path contains an
// apostrophe and the title contains spaces, so quoting or splitting by a shell would show as a
// difference.
TEST_F(SaveDialogTest, TheProposedNameReachesTheChooserIntactInThePicturesFolder) {
    fs::create_directories(home_ / "Bilder");
    // Points the pictures folder at a name other than Pictures, which proves that the proposed
    // path is taken from this file. The other key and the comment line have to be skipped.
    writeText(home_ / ".config" / "user-dirs.dirs",
              "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    const std::string proposed = (home_ / "Bilder" / "IT'S_YOUR_CAKE.png").string();
    struct Case {
        const char* desktop;
        const char* attachTo;  // the game window's X id; empty off X11
        std::vector<std::string> arguments;
    };
    // The options expected from zenity in every case that uses it. The file name is joined to its
    // option with an equals sign, while kdialog below takes it as a separate argument.
    const std::vector<std::string> zenity = {"--file-selection",        "--save",
                                             "--confirm-overwrite",     "--filename=" + proposed,
                                             "--file-filter=PNG | *.png", "--title=Save it - Cakes",
                                             "--modal"};
    // Takes the list by value, so the shared zenity list is left unchanged.
    auto with = [](std::vector<std::string> a, std::vector<std::string> more) {
        a.insert(a.end(), more.begin(), more.end());
        return a;
    };
    // The desktop is a colon-separated list compared without regard to case: "KDE" and
    // "ubuntu:kde" both select kdialog. An empty window id leaves the attach option out
    // altogether.
    const Case cases[] = {
        {"GNOME", "", zenity},
        {"GNOME", "41943045", with(zenity, {"--attach=41943045"})},
        {"KDE", "", {"--title", "Save it - Cakes", "--getsavefilename", proposed, "*.png"}},
        {"ubuntu:kde", "73", {"--title", "Save it - Cakes", "--attach", "73", "--getsavefilename", proposed, "*.png"}},
    };
    // Both choosers are on the path; KDE desktops prefer kdialog.
    const std::string both = (kStandins / "choose").string() + ":" + (kStandins / "kde").string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desktop);
        // Removes the previous case's recording, so that a chooser that did not run cannot pass
        // with old arguments.
        fs::remove(temp_.path() / "arguments");
        ScopedEnv choice("STANDIN_CHOICE", (temp_.path() / "chosen" / "x.png").string());
        auto d = dialog(both, c.desktop, c.attachTo);
        d->save(request(temp_.path() / "chosen" / "x.png"), pictureBytes(), "IT'S_YOUR_CAKE.png");
        settle(*d);
        EXPECT_EQ(recordedArguments(), c.arguments);
    }
}

// With no chooser on the path, the picture is saved straight into the pictures folder. When a name
// is taken, a number is added before the extension and raised until a free name is found.
TEST_F(SaveDialogTest, WithoutAChooserThePictureGoesToPicturesNeverOverAnExistingFile) {
    fs::create_directories(home_ / "Pictures");
    writeText(home_ / ".config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n");
    // Blocks number 1 in advance. The three saves must therefore take the plain name (salt 4),
    // then (2) for salt 5 and (3) for salt 6, leaving the blocked file as it was.
    writeText(home_ / "Pictures" / "IT'S_YOUR_CAKE (1).png", "kept");
    auto d = dialog((temp_.path() / "nothing").string());
    for (std::uint8_t salt : {4, 5, 6}) {
        // The expected file is one that does not come into being; this test looks at the count and
        // at the folder, not at the bytes seen on completion.
        d->save(request(home_ / "Pictures" / "unused"), pictureBytes(salt), "IT'S_YOUR_CAKE.png");
        // Before polling, the count must still be that of the earlier rounds: 0, 1 and 2 for salts
        // 4, 5 and 6. The fallback thus answers as late as a real chooser would.
        EXPECT_EQ(completions_, salt - 4) << "answered inside save()";
        settle(*d);
    }
    const fs::path pictures = home_ / "Pictures";
    EXPECT_EQ(completions_, 3);
    EXPECT_EQ(readBytes(pictures / "IT'S_YOUR_CAKE.png"), pictureBytes(4));
    EXPECT_EQ(readText(pictures / "IT'S_YOUR_CAKE (1).png"), "kept");
    EXPECT_EQ(readBytes(pictures / "IT'S_YOUR_CAKE (2).png"), pictureBytes(5));
    EXPECT_EQ(readBytes(pictures / "IT'S_YOUR_CAKE (3).png"), pictureBytes(6));
    // Numbered names come first because a space sorts before a dot. The exact list also rules out
    // leftover temporary files.
    EXPECT_THAT(listing(pictures), ElementsAre("IT'S_YOUR_CAKE (1).png", "IT'S_YOUR_CAKE (2).png",
                                               "IT'S_YOUR_CAKE (3).png", "IT'S_YOUR_CAKE.png"));
    // Without a chooser the player did not pick the place, so the console has to name it, number
    // included.
    EXPECT_THAT(console_.str(), HasSubstr((pictures / "IT'S_YOUR_CAKE.png").string()));
    EXPECT_THAT(console_.str(), HasSubstr((pictures / "IT'S_YOUR_CAKE (3).png").string()));
}

TEST_F(SaveDialogTest, WithoutAChooserOrAWritableFolderNothingCompletes) {
    // Removes the home that the fixture made, together with the configuration in it, so there is
    // no folder left to fall back on.
    fs::remove_all(home_);
    auto d = dialog((temp_.path() / "nothing").string());
    d->save(request(home_ / "IT'S_YOUR_CAKE.png"), pictureBytes(), "IT'S_YOUR_CAKE.png");
    settle(*d);
    EXPECT_EQ(completions_, 0);
    EXPECT_THAT(errors_.str(), HasSubstr(home_.string()));
    // The ordinary console announces saved pictures, so it must stay empty when none was saved.
    EXPECT_EQ(console_.str(), "");
}

// The configured folder is used if it exists; otherwise the result is the home folder. The rows
// vary the text of user-dirs.dirs and the folder that is created.
TEST(PicturesFolder, ComesFromUserDirsWhenThatFolderExistsElseHome) {
    struct Case {
        const char* name;
        std::string userDirs;  // empty: no file
        const char* made;      // folder made below the temp folder, or ""
        std::string expected;  // below the temp folder
    };
    TempFolder temp;
    const std::string root = temp.path().string();
    // In the "commented out" and "other keys only" rows the named folder does exist, so the
    // fallback to home can come from the parsing alone. In the "escaped" row the file holds My
    // \"Pics\" and the backslashes must be gone from the result.
    const Case cases[] = {
        {"no file", "", "", "home"},
        {"below home", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "home/Pictures", "home/Pictures"},
        {"folder missing", "XDG_PICTURES_DIR=\"$HOME/Gone\"\n", "", "home"},
        {"absolute", "XDG_PICTURES_DIR=\"" + root + "/elsewhere/pics\"\n", "elsewhere/pics", "elsewhere/pics"},
        {"home itself", "XDG_PICTURES_DIR=\"$HOME\"\n", "", "home"},
        {"commented out", "# XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "home/Pictures", "home"},
        {"escaped", "XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\n", "home/My \"Pics\"", "home/My \"Pics\""},
        {"other keys only", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", "home/Music", "home"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous row made; a leftover home/Pictures could change the result of a
        // later row.
        fs::remove_all(temp.path() / "home");
        fs::remove_all(temp.path() / "elsewhere");
        fs::create_directories(temp.path() / "home" / ".config");
        if (*c.made) fs::create_directories(temp.path() / c.made);
        // An empty text means that no file is written, which is a different case from a file
        // without the key.
        if (!c.userDirs.empty()) writeText(temp.path() / "home" / ".config" / "user-dirs.dirs", c.userDirs);
        EXPECT_EQ(picturesFolder(temp.path() / "home", temp.path() / "home" / ".config"), temp.path() / c.expected);
    }
}

// The search has to pass over a file without execute permission and a folder of the right name
// before it reaches the real program in the last entry.
TEST(FindProgram, TakesTheFirstExecutableOnThePath) {
    TempFolder temp;
    for (const char* folder : {"a", "b", "c"}) fs::create_directories(temp.path() / folder);
    writeText(temp.path() / "a" / "zenity", "not executable");
    fs::create_directories(temp.path() / "b" / "zenity");  // a folder, not a program
    writeText(temp.path() / "c" / "zenity", "#!/bin/sh\n");
    fs::permissions(temp.path() / "c" / "zenity", fs::perms::owner_all);
    // The path reads ":a::b:c", so it starts with an empty entry and has another in the middle.
    // Neither may match or end the search.
    const std::string path = ":" + (temp.path() / "a").string() + "::" + (temp.path() / "b").string() + ":" +
                             (temp.path() / "c").string();
    EXPECT_EQ(findProgram("zenity", path), temp.path() / "c" / "zenity");
    // A program that is not found is reported as an empty path, and so is any name when the search
    // path is empty.
    EXPECT_EQ(findProgram("kdialog", path), fs::path());
    EXPECT_EQ(findProgram("zenity", ""), fs::path());
}

}  // namespace
}  // namespace rt::desktop
