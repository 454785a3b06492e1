// Level 2 played through in the running game, entered both ways a player can
// reach it, to the end step whose Next leads on to level 3.
#include <gmock/gmock.h>

#include "app/links.h"
#include "screens/Level_2.h"
#include "screens/Level_3.h"
#include "tests/play/level_play.h"

namespace {

using play::CakeModel;

enum class Entry { FromLevelOnesEndStep, FromPanelTwo };

// The whole playthrough runs once for each entry, so both routes must end in the same state.
class LevelTwoScenario : public play::LevelPlay, public ::testing::WithParamInterface<Entry> {};

TEST_P(LevelTwoScenario, PlaysStepByStepToTheEndStepWhoseNextShowsANewLevelThree) {
    toLevelSelection();
    if (GetParam() == Entry::FromLevelOnesEndStep) {
        platform.click("Panle_mc1");
        CakeModel one = enteredLevel(play::oneTier());
        playToEnd(one);
        // A fatal assertion inside a helper returns only from that helper. This check stops the
        // test itself, which would otherwise go on from the wrong step.
        ASSERT_FALSE(HasFatalFailure());
        // Cleared just before the step into level 2, in both branches, so the traces compared at
        // the end belong to this visit alone.
        platform.traces.clear();
        next();
    } else {
        platform.traces.clear();
        platform.click("Panle_mc2");
    }
    auto host = std::dynamic_pointer_cast<Level_2>(main->shownScreen());
    ASSERT_TRUE(host) << "Level_2 is shown";
    // Playing through level 1 may already have asked for interstitials, so later checks compare
    // with this number and not with zero.
    const int interstitialsBefore = interstitials();
    EXPECT_EQ(platform.count(platform.ratingCalls, "create"), 1);

    CakeModel model = enteredLevel(play::twoTier());
    playTo(model, 18);
    ASSERT_FALSE(HasFatalFailure());
    // Taken at step 18, while Next is still on show. Step 19 has no Next to measure, yet the test
    // must tap the same spot there.
    const rt::Point nextSpot = platform.centreOf("Next_btn");
    playTo(model, 19);
    ASSERT_FALSE(HasFatalFailure());

    // The finishing step: both show layers in place at the frames steps 17 and 18 chose.
    for (const char* show : {"showTwo8", "showtwo9"}) {
        EXPECT_TRUE(layer(show)->visible()) << show;
        EXPECT_GT(layer(show)->currentFrame(), 1) << show;
    }
    // The working layers keep their frames when they give way, so they serve as the expected
    // values for the show layers.
    EXPECT_EQ(layer("showTwo8")->currentFrame(), layer("two8")->currentFrame());
    EXPECT_EQ(layer("showtwo9")->currentFrame(), layer("two9")->currentFrame());
    EXPECT_FALSE(pieceShown("Next_btn")) << "the finishing step has no Next of its own";
    platform.clickAt(nextSpot);
    EXPECT_EQ(frame(), 19) << "a tap where Next stood leads nowhere";
    EXPECT_EQ(interstitials(), interstitialsBefore);

    platform.click("save_btnCapcter");
    ASSERT_EQ(platform.saves.size(), 1u);
    // Asking for the save does not move the level on; only its completion does, which the next
    // call delivers.
    EXPECT_EQ(frame(), 19);
    platform.completeSave(0);

    // The end step.
    ASSERT_EQ(frame(), 20);
    expectCake(model);
    EXPECT_FALSE(hostButtonShown("save_btnCapcter"));
    EXPECT_FALSE(hostButtonShown("Home_btn"));
    // Exactly one interstitial for the visit, and it comes with the end step: at step 19 the
    // number still equalled the starting one.
    EXPECT_EQ(interstitials(), interstitialsBefore + 1);
    EXPECT_EQ(platform.traces, std::vector<std::string>(20, "Level 1 tracing..."));
    EXPECT_EQ(platform.count(platform.ratingCalls, "create"), 1) << "one creation for the whole visit";

    for (int k = 1; k <= 4; ++k) platform.click("mcCheese/moreGame" + std::to_string(k));
    // The full list is compared, so this also proves that no link was opened earlier in the run.
    EXPECT_EQ(platform.links, (std::vector<std::string>{links::storeAddress(1), links::storeAddress(2),
                                                        links::storeAddress(3), links::storeAddress(4)}));
    EXPECT_EQ(frame(), 20);

    next();
    auto three = std::dynamic_pointer_cast<Level_3>(main->shownScreen());
    ASSERT_TRUE(three) << "Next at frame 20 asks for Level_3";
    auto threeSequence = three->get<rt::Clip>("mcCheese");
    // Level 3 and the clips nested in it must all stand on frame 1, which shows a newly made
    // screen.
    EXPECT_EQ(threeSequence->currentFrame(), 1);
    EXPECT_EQ(threeSequence->get<rt::Clip>("Cake_mc")->currentFrame(), 1);
    EXPECT_EQ(three->get<rt::Clip>("mcCheese")->get<rt::Clip>("Cake_mc")->get<rt::Clip>("cake2")->currentFrame(), 1)
        << "no choice of the two-tier cake carries over";
    // host still owns the old screen, so it can be asked for its stage after the game has replaced
    // it; a null stage means it was taken off.
    EXPECT_FALSE(host->stage()) << "level 2 is gone";
}

INSTANTIATE_TEST_SUITE_P(Entries, LevelTwoScenario,
                         ::testing::Values(Entry::FromLevelOnesEndStep, Entry::FromPanelTwo),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so each
                             // entry is spelled out.
                             return info.param == Entry::FromLevelOnesEndStep ? "FromLevelOnesEndStep" : "FromPanelTwo";
                         });

}  // namespace
