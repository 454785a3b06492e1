// The hardware keys and the exit dialog.
#include <gtest/gtest.h>

#include "app/Config.h"
#include "app/links.h"
#include "tests/app/shell_helpers.h"
#include "tests/game/game_fixture.h"

namespace {

class KeysTest : public game::GameTest {
protected:
    bool dialogShown() { return main->exitDialog()->visible(); }
};

TEST_F(KeysTest, BackBackBackShowsHidesAndShowsTheDialog) {
    // The states after each press are collected and compared as one list, so a failure shows the
    // whole pattern.
    std::vector<bool> shown;
    for (int i = 0; i < 3; ++i) {
        // key() returns whether the key's default action may go ahead; false means the game has
        // claimed the press.
        EXPECT_FALSE(platform.key(rt::Key::Back)) << "press " << i + 1;
        shown.push_back(dialogShown());
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true}));
    // The first trace, "f2", was there before any key was pressed; each press then adds exactly
    // one line, whether it shows or hides the dialog.
    EXPECT_EQ(platform.traces, (std::vector<std::string>{"f2", "Back key is pressed.", "Back key is pressed.",
                                                         "Back key is pressed."}));
}

// One row of the key table: a key, the dialog state before it, and everything expected after a
// single press.
struct KeyCase {
    const char* name;
    rt::Key key;
    bool shownBefore;
    // The value key() should return: true when the platform may still act on the key.
    bool defaultAction;
    bool shownAfter;
    const char* trace;  // null: none
    // Whether a KeyDown listener added after the game's own start still gets the event.
    bool laterListenerRuns;
};

class KeyTableTest : public KeysTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTableTest, KeyActsOnTheDialogTheConsoleAndTheDefaultAction) {
    const KeyCase& c = GetParam();
    // The dialog starts hidden, so one Back press brings it up. That press also traces, which is
    // why the traces are copied further down.
    if (c.shownBefore) platform.key(rt::Key::Back);
    int laterCalls = 0;
    // Added after the preparing press, so it counts the key under test alone: 1 for Search and
    // Other, 0 for Back and Menu.
    platform.runtime().app().addEventListener(rt::EventType::KeyDown, [&](rt::Event&) { ++laterCalls; });
    auto screen = main->shownScreen();
    const auto tracesBefore = platform.traces;

    EXPECT_EQ(platform.key(c.key), c.defaultAction);
    EXPECT_EQ(dialogShown(), c.shownAfter);
    std::vector<std::string> expected = tracesBefore;
    // A null trace leaves the expected list equal to the earlier one, so an unexpected line fails
    // the test as well.
    if (c.trace) expected.push_back(c.trace);
    EXPECT_EQ(platform.traces, expected);
    EXPECT_EQ(laterCalls, c.laterListenerRuns ? 1 : 0);
    EXPECT_EQ(main->shownScreen(), screen);
    // No key may touch the music: one channel goes on playing and the button stays on frame 1, its
    // music-on picture.
    EXPECT_EQ(platform.playingChannels(), 1);
    EXPECT_EQ(main->songsButton()->currentFrame(), 1);
}

// Back flips the dialog, Menu leaves it as it was, and Search hides it when shown but does not
// bring it up. Other keys change nothing and leave no trace.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTableTest,
    ::testing::Values(KeyCase{"BackHidden", rt::Key::Back, false, false, true, "Back key is pressed.", false},
                      KeyCase{"BackShown", rt::Key::Back, true, false, false, "Back key is pressed.", false},
                      KeyCase{"MenuHidden", rt::Key::Menu, false, false, false, "Menu key is pressed.", false},
                      KeyCase{"MenuShown", rt::Key::Menu, true, false, true, "Menu key is pressed.", false},
                      KeyCase{"SearchShown", rt::Key::Search, true, true, false, "Search key is pressed.", true},
                      KeyCase{"SearchHidden", rt::Key::Search, false, true, false, "Search key is pressed.", true},
                      KeyCase{"OtherHidden", rt::Key::Other, false, true, false, nullptr, true},
                      KeyCase{"OtherShown", rt::Key::Other, true, true, true, nullptr, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeysTest, BackNeverTakesItsDefaultActionOnAnyMenuScreen) {
    // Clicks from the title: none stays there, one leads to help, two lead to the level selection.
    const std::vector<std::vector<std::string>> routes = {{}, {"playBtn"}, {"playBtn", "help_btn"}};
    for (const auto& route : routes) {
        main->loadScreen(Config::SPLASH_SCREEN);
        for (const auto& c : route) platform.click(c);
        platform.tick(12);
        EXPECT_FALSE(platform.key(rt::Key::Back));
        // The second Back hides the dialog again, and Menu then leaves it hidden. The next route
        // depends on this, since a shown dialog would catch its clicks.
        EXPECT_FALSE(platform.key(rt::Key::Back));
        EXPECT_FALSE(platform.key(rt::Key::Menu));
    }
    EXPECT_FALSE(dialogShown());
}

// Guards against buttons being wired again at each showing: after eleven showings a repeated
// handler would open the link more than once.
TEST_F(KeysTest, DialogShownAndHiddenTenTimesThenMoreGame2OpensStoreLink2Once) {
    for (int i = 0; i < 10; ++i) {
        platform.key(rt::Key::Back);
        platform.key(rt::Key::Back);
    }
    // Press 21; the twenty before it came in pairs and left the dialog hidden.
    platform.key(rt::Key::Back);
    ASSERT_TRUE(dialogShown());
    platform.click("moreGame2");
    EXPECT_EQ(platform.links, std::vector<std::string>{links::storeAddress(2)});
    // Checks all six dialog buttons, as the click above proves it for one.
    for (const char* button : {"Yes_btn", "No_btn", "moreGame1", "moreGame2", "moreGame3", "moreGame4"})
        EXPECT_EQ(platform.find(button)->listenerCount(rt::EventType::Click), 1u) << button;
}

TEST_F(KeysTest, StoreButtonsOpenTheirLinksAndLeaveTheDialogShown) {
    platform.key(rt::Key::Back);
    for (int k = 1; k <= 4; ++k) {
        platform.click("moreGame" + std::to_string(k));
        // Links pile up in the platform's list, so after button k there must be k of them. ASSERT
        // stops the test here before back() could be called on an empty list.
        ASSERT_EQ(platform.links.size(), static_cast<std::size_t>(k));
        EXPECT_EQ(platform.links.back(), links::storeAddress(k));
        EXPECT_TRUE(dialogShown());
    }
    // The title is still the loaded screen underneath.
    EXPECT_EQ(shell::shownSymbol(*main), "SplashScreen");
}

TEST_F(KeysTest, NoHidesTheDialogAndTheButtonsKeepTheirActions) {
    platform.key(rt::Key::Back);
    platform.click("No_btn");
    EXPECT_FALSE(dialogShown());
    EXPECT_FALSE(platform.runtime().app().hasQuit());
    // A second showing proves that closing with No did not unwire the buttons.
    platform.key(rt::Key::Back);
    platform.click("moreGame4");
    EXPECT_EQ(platform.links, std::vector<std::string>{links::storeAddress(4)});
}

// The parameter is the list of clicks that leads from the title to the screen under test.
class YesTest : public KeysTest, public ::testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(YesTest, YesQuitsFromAnyScreenWithoutSaving) {
    for (const auto& c : GetParam()) platform.click(c);
    platform.key(rt::Key::Back);
    // Showing the dialog must not quit by itself; that takes the click on Yes.
    EXPECT_FALSE(platform.runtime().app().hasQuit());
    platform.click("Yes_btn");
    EXPECT_TRUE(platform.runtime().app().hasQuit());
    EXPECT_TRUE(platform.saves.empty());
    EXPECT_TRUE(platform.links.empty());
}

INSTANTIATE_TEST_SUITE_P(Screens, YesTest,
                         ::testing::Values(std::vector<std::string>{}, std::vector<std::string>{"playBtn"},
                                           std::vector<std::string>{"playBtn", "help_btn"}));

TEST_F(KeysTest, TheShownDialogCatchesTouchesMeantForTheScreen) {
    // Taken while the button is uncovered. Clicking by position rather than by name lets whatever
    // lies on top receive the touch.
    const rt::Point play = platform.centreOf("playBtn");
    platform.key(rt::Key::Back);
    platform.clickAt(play);
    EXPECT_EQ(shell::shownSymbol(*main), "SplashScreen");
    // The same point works once the dialog is hidden, so the first click failed because of the
    // dialog and not because of a wrong position.
    platform.key(rt::Key::Back);
    platform.clickAt(play);
    EXPECT_EQ(shell::shownSymbol(*main), "HelpScreen");
}

}  // namespace
