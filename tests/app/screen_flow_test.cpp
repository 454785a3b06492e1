// The title, help and level-selection screens and the loader between them.
#include <gtest/gtest.h>

#include "app/Config.h"
#include "app/build_settings.h"
#include "app/links.h"
#include "screens/GamePlay.h"
#include "screens/HelpScreen.h"
#include "screens/SplashScreen.h"
#include "tests/app/shell_helpers.h"
#include "tests/game/game_fixture.h"

namespace {

// Stands in for the level hosts, recording which names the loader was asked for.
class ScreenFlowTest : public game::GameTest {
protected:
    void SetUp() override {
        // Runs first because it prepares main, which the registrations below use.
        game::GameTest::SetUp();
        for (const std::string& level : {Config::LEVEL_1, Config::LEVEL_2, Config::LEVEL_3})
            main->registerScreen(level, [this, level] {
                // Recorded when the loader calls the factory, not at registration, so the list
                // shows the order of the loads.
                requested.push_back(level);
                auto stand = std::make_shared<rt::Clip>();
                stand->setName("stand-in " + level);
                return stand;
            });
    }

    // Level names in the order they were loaded, repeats included.
    std::vector<std::string> requested;
};

struct FlowCase {
    const char* name;
    std::vector<std::string> clicks;  // from the title
    std::string screen;               // the symbol or stand-in shown afterwards
};

class ScreenFlowTableTest : public ScreenFlowTest, public ::testing::WithParamInterface<FlowCase> {};

TEST_P(ScreenFlowTableTest, EachControlLeadsWhereTheFlowTableSays) {
    const FlowCase& c = GetParam();
    // Holding the old screen keeps its memory in use, so a new one cannot get the same address and
    // pass for it.
    auto before = main->shownScreen();
    for (const auto& control : c.clicks) platform.click(control);
    auto shown = main->shownScreen();
    ASSERT_TRUE(shown);
    auto clip = std::dynamic_pointer_cast<rt::Clip>(shown);
    std::string what = clip && !clip->symbolName().empty() ? clip->symbolName() : shown->name();
    EXPECT_EQ(what, c.screen);
    // The old screen must be gone from the container, not just covered.
    EXPECT_EQ(main->screenContainer()->numChildren(), 1u);
    // This matters most for BackToTitle, which ends on the same kind of screen as it began.
    EXPECT_NE(shown, before) << "every load makes a new instance";
    EXPECT_TRUE(platform.links.empty());
}

// Both title buttons lead to help, and RoundTwice shows that the screens still work on a second
// visit.
INSTANTIATE_TEST_SUITE_P(
    Flow, ScreenFlowTableTest,
    ::testing::Values(FlowCase{"TitlePlay", {"playBtn"}, "HelpScreen"},
                      FlowCase{"TitleHelp", {"help_btn"}, "HelpScreen"},
                      FlowCase{"HelpOn", {"playBtn", "help_btn"}, "GamePlay"},
                      FlowCase{"Panel1", {"playBtn", "help_btn", "Panle_mc1"}, "stand-in Level_1"},
                      FlowCase{"Panel2", {"help_btn", "help_btn", "Panle_mc2"}, "stand-in Level_2"},
                      FlowCase{"Panel3", {"playBtn", "help_btn", "Panle_mc3"}, "stand-in Level_3"},
                      FlowCase{"BackToTitle", {"playBtn", "help_btn", "Back_btn"}, "SplashScreen"},
                      FlowCase{"RoundTwice", {"playBtn", "help_btn", "Back_btn", "help_btn", "help_btn"}, "GamePlay"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenFlowTest, ScreensAreOfTheirOwnClasses) {
    // A failed dynamic_cast on a pointer gives null, so the symbol alone is not enough: the object
    // must be of the class too.
    EXPECT_NE(dynamic_cast<SplashScreen*>(main->shownScreen().get()), nullptr);
    platform.click("playBtn");
    EXPECT_NE(dynamic_cast<HelpScreen*>(main->shownScreen().get()), nullptr);
    platform.click("help_btn");
    EXPECT_NE(dynamic_cast<GamePlay*>(main->shownScreen().get()), nullptr);
}

TEST_F(ScreenFlowTest, LevelPanelsAskTheLoaderForTheLevelsByName) {
    // Panel 2 comes twice to show that a level can be asked for again.
    for (const char* panel : {"Panle_mc1", "Panle_mc2", "Panle_mc3", "Panle_mc2"}) {
        shell::toLevelSelection(platform);
        // Kept alive here so that its parent can be checked after the loader has let it go.
        auto selection = main->shownScreen();
        platform.click(panel);
        EXPECT_EQ(selection->parent(), nullptr) << panel;
        // Stand-ins have no way out; start again from the title.
        main->loadScreen(Config::SPLASH_SCREEN);
    }
    // Written as literals, so a changed value of the Config names is noticed as well.
    EXPECT_EQ(requested, (std::vector<std::string>{"Level_1", "Level_2", "Level_3", "Level_2"}));
}

TEST_F(ScreenFlowTest, LoadingTheShownScreenAgainGivesAFreshInstance) {
    auto first = main->shownScreen();
    main->loadScreen(Config::SPLASH_SCREEN);
    auto second = main->shownScreen();
    EXPECT_NE(first, second);
    EXPECT_EQ(shell::shownSymbol(*main), "SplashScreen");
    EXPECT_EQ(main->screenContainer()->numChildren(), 1u);
    // The replaced instance must have been taken off the display tree.
    EXPECT_EQ(first->parent(), nullptr);
    // The fresh title is wired.
    platform.click("playBtn");
    EXPECT_EQ(shell::shownSymbol(*main), "HelpScreen");
}

TEST_F(ScreenFlowTest, ANameWithNoScreenLeavesTheShownScreen) {
    auto shown = main->shownScreen();
    main->loadScreen("NoSuchScreen");
    // Comparing the pointers shows that the screen was neither removed nor loaded anew.
    EXPECT_EQ(main->shownScreen(), shown);
}

TEST_F(ScreenFlowTest, LevelSelectionTracesOncePerVisit) {
    // Nothing has traced this line yet, so the final count belongs to the two visits alone.
    EXPECT_EQ(platform.count(platform.traces, "Level 1 tracing..."), 0);
    shell::toLevelSelection(platform);
    EXPECT_EQ(platform.traces.back(), "Level 1 tracing...");
    // Gives the screen time to play on; a trace repeated by later frames would push the final
    // count above 2.
    platform.tick(48);
    platform.click("Back_btn");
    shell::toLevelSelection(platform);
    platform.tick(48);
    EXPECT_EQ(platform.count(platform.traces, "Level 1 tracing..."), 2);
    // The panel is a direct child of the screen shown now, not of the one from the first visit.
    EXPECT_EQ(platform.findAs<rt::Clip>("Panle_mc1")->parent(), main->shownScreen().get());
    // After 48 ticks the clip has come to rest on the GAMESTATE frame.
    EXPECT_EQ(std::dynamic_pointer_cast<rt::Clip>(main->shownScreen())->currentFrame(), GamePlay::GAMESTATE);
}

// With the real level hosts: a level entered again is a new host at step 1.
class LevelAgainTest : public game::GameTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelAgainTest, EnteringALevelAgainStartsItsCakeAtStepOne) {
    const std::string panel = "Panle_mc" + std::to_string(GetParam());
    shell::toLevelSelection(platform);
    platform.click(panel);
    // Stops here if the panel led elsewhere, since the paths below exist just inside a level.
    ASSERT_EQ(shell::shownSymbol(*main), "Level_" + std::to_string(GetParam()));
    auto first = main->shownScreen();
    // Completes the first step, so that the cake has progress to lose: the piece lands and Next
    // moves the sequence to frame 2.
    platform.drag("mcCheese/Fc01", "mcCheese/Cake_mc");
    platform.click("mcCheese/Next_btn");
    ASSERT_EQ(platform.findAs<rt::Clip>("mcCheese")->currentFrame(), 2);

    // Leaves the level in the middle of its cake, without going through its last step.
    main->loadScreen(Config::GAME_PLAY);
    platform.click(panel);
    EXPECT_NE(main->shownScreen(), first);
    EXPECT_EQ(platform.findAs<rt::Clip>("mcCheese")->currentFrame(), 1);
    // The cake clip must be back on frame 1 too, not just the sequence around it.
    EXPECT_EQ(platform.findAs<rt::Clip>("mcCheese/Cake_mc")->currentFrame(), 1);
    EXPECT_EQ(main->screenContainer()->numChildren(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelAgainTest, ::testing::Values(1, 2, 3));

// --- controls: cursors and single wiring ---------------------------------------

struct ControlCase {
    const char* screen;
    std::vector<std::string> toScreen;  // clicks from the title
    std::vector<std::string> controls;
};

class ControlsTest : public ScreenFlowTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ControlsTest, EachControlShowsTheHandAndHoldsOneClickHandler) {
    for (const auto& c : GetParam().toScreen) platform.click(c);
    // Lets the screen's frames run before counting; a frame that wired its controls again would
    // give a count of 2.
    platform.tick(30);
    // Looking for controls on the wrong screen would fail confusingly, so this ends the test
    // first.
    ASSERT_EQ(shell::shownSymbol(*main), GetParam().screen);
    for (const auto& control : GetParam().controls) {
        // Asked by stage position, so a control covered by something else would fail here.
        EXPECT_TRUE(platform.stage().handCursorAt(platform.centreOf(control))) << control;
        EXPECT_EQ(platform.find(control)->listenerCount(rt::EventType::Click), 1u) << control;
    }
}

// The toScreen clicks also reach each screen the way a player does, with no direct load.
INSTANTIATE_TEST_SUITE_P(
    Screens, ControlsTest,
    ::testing::Values(ControlCase{"SplashScreen", {}, {"playBtn", "help_btn", "more_btn", "yourLogoSmll"}},
                      ControlCase{"HelpScreen", {"playBtn"}, {"help_btn", "yourLogoSmll"}},
                      ControlCase{"GamePlay",
                                  {"playBtn", "help_btn"},
                                  {"Panle_mc1", "Panle_mc2", "Panle_mc3", "Back_btn", "yourLogoSmll"}}),
    [](const auto& info) { return std::string(info.param.screen); });

// --- the web-site link -----------------------------------------------------------

struct WebCase {
    const char* name;
    std::vector<std::string> toScreen;
    std::string control;
    std::string screen;
};

class WebSiteTest : public ScreenFlowTest, public ::testing::WithParamInterface<WebCase> {};

// The logo and the more button open the same address and must not disturb the screen or the music.
TEST_P(WebSiteTest, OpensTheSiteAndTheScreenStaysShownAndWired) {
    const WebCase& c = GetParam();
    for (const auto& step : c.toScreen) platform.click(step);
    auto screen = main->shownScreen();
    platform.click(c.control);
    // The second click shows that the control still has its handler after opening a link.
    platform.click(c.control);
    EXPECT_EQ(platform.links, (std::vector<std::string>{links::webSiteAddress(), links::webSiteAddress()}));
    // The same instance must remain, while the symbol checked next confirms which screen it is.
    EXPECT_EQ(main->shownScreen(), screen);
    EXPECT_EQ(shell::shownSymbol(*main), c.screen);
    EXPECT_EQ(platform.playingChannels(), 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, WebSiteTest,
                         ::testing::Values(WebCase{"TitleLogo", {}, "yourLogoSmll", "SplashScreen"},
                                           WebCase{"TitleMore", {}, "more_btn", "SplashScreen"},
                                           WebCase{"HelpLogo", {"playBtn"}, "yourLogoSmll", "HelpScreen"},
                                           WebCase{"SelectionLogo", {"playBtn", "help_btn"}, "yourLogoSmll", "GamePlay"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WebSiteAddress, IsTheSiteRootWithTheThreeCampaignKeysInOrder) {
    harness::TestPlatform platform;
    const std::string address = links::webSiteAddress();
    const std::string root = settings::kWebSiteAddress;
    // Must be an ASSERT: calling back() on an empty string is undefined.
    ASSERT_FALSE(root.empty());
    EXPECT_EQ(root.back(), '/');
    // Takes one character more than the root, so the query mark must follow the final slash at
    // once.
    EXPECT_EQ(address.substr(0, root.size() + 1), root + "?");
    using KV = std::pair<std::string, std::string>;
    // A list of pairs instead of a map keeps order and repeats visible, so a swapped or doubled
    // key fails.
    EXPECT_EQ(shell::queryOf(address), (std::vector<KV>{{"utm_source", "plumeFrolic"},
                                                         {"utm_medium", "plumeFrolic"},
                                                         {"utm_campaign", "plumeFrolic"}}));
}

}  // namespace
