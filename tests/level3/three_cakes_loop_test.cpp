// The loop through the three cakes: from level selection through levels 1, 2
// and 3 back to level selection, and level 3 entered again.
#include <gmock/gmock.h>

#include "screens/GamePlay.h"
#include "screens/Level_3.h"
#include "tests/play/level_play.h"

namespace {

using play::CakeModel;
using play::CakeSteps;

class ThreeCakes : public play::LevelPlay {
protected:
    // The cast result is used unchecked, so the shown screen must be a clip.
    std::string shownSymbol() { return std::dynamic_pointer_cast<rt::Clip>(main->shownScreen())->symbolName(); }
};

TEST_F(ThreeCakes, LoopFromLevelSelectionThroughAllThreeLevelsBackToLevelSelection) {
    ASSERT_EQ(interstitials(), 1) << "the start-up request";
    toLevelSelection();
    platform.click("Panle_mc1");

    // Weak, so that the test doesn't itself keep the first level 3 alive.
    std::weak_ptr<rt::DisplayObject> firstLevelThree;
    int levelsDone = 0;
    for (const CakeSteps* steps : {&play::oneTier(), &play::twoTier(), &play::threeTier()}) {
        SCOPED_TRACE(steps->host);
        ASSERT_EQ(shownSymbol(), steps->host);
        // Comparing addresses relies on threeTier() handing out the same object on each call.
        if (steps == &play::threeTier()) firstLevelThree = main->shownScreen();
        CakeModel model = enteredLevel(*steps);
        playTo(model, steps->finishingFrame());
        ASSERT_FALSE(HasFatalFailure());
        // The 1 is the start-up request: at level 2's finishing step one level is done, so 2 are
        // expected, and the third comes with the end frame.
        EXPECT_EQ(interstitials(), 1 + levelsDone);
        leaveFinishingStep(*steps);
        ASSERT_EQ(frame(), steps->endFrame());
        expectCake(model);
        EXPECT_FALSE(hostButtonShown("save_btnCapcter"));
        EXPECT_FALSE(hostButtonShown("Home_btn"));
        ++levelsDone;
        EXPECT_EQ(interstitials(), 1 + levelsDone) << "one request per end frame";
        next();
    }

    ASSERT_TRUE(std::dynamic_pointer_cast<GamePlay>(main->shownScreen())) << "level 3 leads back to level selection";
    EXPECT_EQ(interstitials(), 4);
    std::vector<std::string> requests;
    for (const auto& call : platform.adCalls)
        if (call.rfind("loadInterstitial", 0) == 0) requests.push_back(call);
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_THAT(requests[0], testing::EndsWith(" true"));
    EXPECT_THAT(requests, testing::Each(requests[0])) << "one unit and the flag true, wherever the request is made";

    platform.traces.clear();
    platform.click("Panle_mc3");
    ASSERT_EQ(shownSymbol(), "Level_3");
    // If the first host is gone, lock() gives null, which also differs from the shown screen, so
    // this holds whether or not the old one still lives.
    EXPECT_NE(main->shownScreen(), firstLevelThree.lock()) << "a new host";
    CakeModel again = enteredLevel(play::threeTier());
    EXPECT_EQ(platform.traces, std::vector<std::string>{"Level 1 tracing..."});
    EXPECT_EQ(interstitials(), 4);
}

TEST_F(ThreeCakes, LevelThreeTracesTheSameLineOnEveryFrameToTheEnd) {
    toLevelSelection();
    platform.traces.clear();
    platform.click("Panle_mc3");
    CakeModel model = enteredLevel(play::threeTier());
    playToEnd(model);
    // The list is compared whole: 28 steps give 28 lines, so leaving the finishing step may not
    // add a line of its own, as it does on level 1.
    EXPECT_EQ(platform.traces, std::vector<std::string>(28, "Level 1 tracing..."));
}

}  // namespace
