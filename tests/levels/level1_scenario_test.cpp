// Level 1 played through, as a player does it, from level selection to level 2.
#include <gmock/gmock.h>

#include <algorithm>

#include "app/Config.h"
#include "app/links.h"
#include "screens/Level_2.h"
#include "tests/levels/level_play.h"

namespace {

using levels::LevelOneTest;
using levels::piece;

// One choosing step: the frame it stands at, the layer it drives and the number of the piece
// dropped, which leaves that layer at frame piece + 1.
struct Choice {
    int frame;
    const char* layer;
    int piece;
};

// A different piece in every step, the tenth included.
const Choice kChoices[] = {
    {2, "first1", 3}, {3, "first2", 7}, {4, "first3", 10}, {5, "first4", 1},  {6, "first5", 5},
    {7, "first6", 2}, {8, "Doll", 9},   {9, "first7", 4},  {10, "first8", 6},
};

class LevelOneScenario : public LevelOneTest {};

TEST_F(LevelOneScenario, PlaysFromLevelSelectionToLevelTwoBuildingTheCakeStepByStep) {
    int levelTwoLoads = 0;
    // A counting stub takes the place of level 2, so the test sees when Next asks for it without
    // building the real screen.
    main->registerScreen(Config::LEVEL_2, [&] {
        ++levelTwoLoads;
        return std::make_shared<rt::Clip>();
    });
    const int interstitialsBefore = interstitials();

    // Entered: nothing placed, host buttons hidden.
    std::map<std::string, int> expected = cakeFrames();
    for (const auto& [name, f] : expected) EXPECT_EQ(f, 1) << name;
    EXPECT_FALSE(hostButtonShown("save_btnCapcter"));
    EXPECT_FALSE(hostButtonShown("Home_btn"));
    EXPECT_FALSE(placed("Next_btn")->visible());

    drop("Fc01");
    expected["Cake_mc"] = 2;
    EXPECT_EQ(cakeFrames(), expected);
    EXPECT_FALSE(placed("Fc01")->visible());
    next();

    for (const Choice& c : kChoices) {
        SCOPED_TRACE(std::string("step ") + std::to_string(c.frame) + " on " + c.layer);
        ASSERT_EQ(frame(), c.frame);
        EXPECT_FALSE(placed("Next_btn")->visible());
        EXPECT_FALSE(hostButtonShown("save_btnCapcter"));
        drop(c.piece);
        // The map is carried from step to step and compared whole, so a drop that disturbs an
        // earlier or later layer fails too. Piece 3 at step 2 puts first1 at frame 4, and it must
        // stay there to the end.
        expected[c.layer] = c.piece + 1;
        // The tenth step drives its show layer along with first8: piece 6 puts both at 7, which is
        // why the swap at the finishing step keeps the chosen frame.
        if (std::string(c.layer) == "first8") expected[levels::kShowLayer] = c.piece + 1;
        EXPECT_EQ(cakeFrames(), expected);
        EXPECT_FALSE(placed(piece(c.piece))->visible());
        next();
    }

    // The finishing step: the show layer in place of its working layer, host buttons offered.
    ASSERT_EQ(frame(), 11);
    EXPECT_EQ(cakeFrames(), expected);
    EXPECT_TRUE(layer(levels::kShowLayer)->visible());
    EXPECT_FALSE(layer("first8")->visible());
    EXPECT_TRUE(hostButtonShown("save_btnCapcter"));
    EXPECT_TRUE(hostButtonShown("Home_btn"));
    EXPECT_EQ(interstitials(), interstitialsBefore);

    platform.click("save_btnCapcter");
    ASSERT_EQ(platform.saves.size(), 1u);
    EXPECT_EQ(platform.saves[0].proposedName, "IT'S_YOUR_CAKE.png");
    // Opening the dialog moves nothing; the completed answer below does.
    EXPECT_EQ(frame(), 11);
    platform.completeSave(0);

    // The end step.
    ASSERT_EQ(frame(), 12);
    EXPECT_EQ(cakeFrames(), expected);
    EXPECT_TRUE(layer(levels::kShowLayer)->visible());
    EXPECT_FALSE(layer("first8")->visible());
    EXPECT_FALSE(hostButtonShown("save_btnCapcter"));
    EXPECT_FALSE(hostButtonShown("Home_btn"));
    EXPECT_EQ(interstitials(), interstitialsBefore + 1);
    // The same request as at start-up: same unit, flag true.
    auto firstRequest = std::find_if(platform.adCalls.begin(), platform.adCalls.end(),
                                     [](const std::string& c) { return c.rfind("loadInterstitial", 0) == 0; });
    // The iterator is dereferenced next, so the test has to stop here if no request was found.
    ASSERT_NE(firstRequest, platform.adCalls.end());
    EXPECT_THAT(*firstRequest, testing::EndsWith(" true"));
    EXPECT_EQ(platform.adCalls.back(), *firstRequest);

    // Traces were cleared just before level 1 was entered: steps 1 to 11 give a line each, the
    // completed save adds its own, and step 12 has a different text.
    std::vector<std::string> traces(11, "Level 1 tracing...");
    traces.push_back("gotoLevelUp222");
    traces.push_back("Level 12 tracing...");
    EXPECT_EQ(platform.traces, traces);

    for (int k = 1; k <= 4; ++k) platform.click("mcCheese/moreGame" + std::to_string(k));
    EXPECT_EQ(platform.links, (std::vector<std::string>{links::storeAddress(1), links::storeAddress(2),
                                                        links::storeAddress(3), links::storeAddress(4)}));
    EXPECT_EQ(frame(), 12);

    // Checked before Next, so that the one load counted after it can't have come from the save or
    // the links.
    EXPECT_EQ(levelTwoLoads, 0);
    next();
    EXPECT_EQ(levelTwoLoads, 1);
    EXPECT_FALSE(std::dynamic_pointer_cast<Level_1>(main->shownScreen()));
}

TEST_F(LevelOneScenario, HomeLeadsToTheEndStepWhoseNextLoadsANewLevelTwoAtItsFirstStep) {
    playTo(11, 2);
    platform.traces.clear();
    platform.click("Home_btn");
    EXPECT_EQ(frame(), 12);
    // Home traces gotoLevelUp where a completed save traces gotoLevelUp222, though both lead to
    // step 12.
    EXPECT_EQ(platform.traces, (std::vector<std::string>{"gotoLevelUp", "Level 12 tracing..."}));
    EXPECT_TRUE(platform.saves.empty());

    next();
    auto two = std::dynamic_pointer_cast<Level_2>(main->shownScreen());
    ASSERT_TRUE(two);
    auto sequence = two->get<rt::Clip>("mcCheese");
    EXPECT_EQ(sequence->currentFrame(), 1);
    EXPECT_EQ(sequence->get<rt::Clip>("Cake_mc")->currentFrame(), 1);
    EXPECT_FALSE(two->get("save_btnCapcter")->visible());
    EXPECT_FALSE(two->get("Home_btn")->visible());
}

TEST_F(LevelOneScenario, ALevelEnteredAgainIsANewHostAtStepOneWithNothingCarriedOver) {
    // Piece 4 in steps 2 to 5 puts first1 to first4 at frame 5, so there is something that could
    // be carried over.
    playTo(6, 4);
    // Keeping the old host alive also keeps its address in use, so the new one can't land there
    // and look like the same host.
    auto before = level();
    main->loadScreen(Config::LEVEL_1);
    ASSERT_NE(level(), before);
    EXPECT_EQ(frame(), 1);
    for (const auto& [name, f] : cakeFrames()) EXPECT_EQ(f, 1) << name;
    EXPECT_FALSE(hostButtonShown("save_btnCapcter"));
    EXPECT_FALSE(hostButtonShown("Home_btn"));
    EXPECT_FALSE(placed("Next_btn")->visible());
}

TEST_F(LevelOneScenario, WithoutAdsTheEndStepIsTheSameAndRequestsNothing) {
    playTo(11, 3);
    platform.adsSupported = false;
    // A copy, since the live list may still grow; only the interstitial requests in it are
    // compared, not other ad calls.
    const auto adCallsBefore = platform.adCalls;
    platform.click("Home_btn");
    EXPECT_EQ(frame(), 12);
    EXPECT_EQ(platform.count(platform.adCalls, "loadInterstitial"), platform.count(adCallsBefore, "loadInterstitial"));
    EXPECT_FALSE(hostButtonShown("save_btnCapcter"));
    EXPECT_TRUE(placed("Next_btn")->isShown());
    platform.click("mcCheese/moreGame2");
    EXPECT_EQ(platform.links, std::vector<std::string>{links::storeAddress(2)});
}

TEST_F(LevelOneScenario, TheLogosOfTheHostAndOfTheSequence) {
    auto hostLogo = level()->get("yourLogoSmll");
    auto sequenceLogo = placed("yourLogoSmll");
    // The host's logo opens the site; the sequence's own does nothing.
    rt::Rect box = hostLogo->boundsInRoot();
    platform.clickAt({box.x + box.width / 2, box.y + box.height / 2});
    EXPECT_EQ(platform.links, std::vector<std::string>{links::webSiteAddress()});
    EXPECT_TRUE(hostLogo->handCursor());
    EXPECT_FALSE(sequenceLogo->hasEventListener(rt::EventType::Click));
}

}  // namespace
