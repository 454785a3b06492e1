// The steps of the three-tier cake: every row's own controls, the third
// tier, the three layer pairs, the finishing and end steps, and the picture.
#include <gmock/gmock.h>

#include "app/Config.h"
#include "screens/GamePlay.h"
#include "screens/Level_3.h"
#include "tests/play/level_play.h"
#include "tests/play/picture_check.h"

namespace {

using play::CakeModel;

const std::vector<std::string> kShowLayers = {"showTwo8", "showtwo9", "showtree9"};

// Level 3 entered from level selection.
class LevelThree : public play::LevelPlay {
protected:
    // The level is entered by a click, as a player enters it. A fatal failure in SetUp keeps
    // GoogleTest from running the test body, so the tests can take level 3 as shown.
    void SetUp() override {
        LevelPlay::SetUp();
        toLevelSelection();
        platform.click("Panle_mc3");
        ASSERT_TRUE(std::dynamic_pointer_cast<Level_3>(main->shownScreen()));
    }

    void expectNoShowLayerVisible(const std::string& when) {
        for (const auto& show : kShowLayers) EXPECT_FALSE(layer(show)->isShown()) << show << " " << when;
    }
};

class LevelThreeRow : public LevelThree, public ::testing::WithParamInterface<int> {};

// Among them: Close_btn6 at step 7, Close_btn222 at 22, and no reset at 1, 8 and 15.
TEST_P(LevelThreeRow, OffersItsOwnResetAloneAndDrivesOnlyItsOwnLayers) {
    CakeModel model = enteredLevel(play::threeTier());
    playTo(model, GetParam());
    // An ASSERT that fails inside a helper leaves only that helper, so the test has to ask before
    // it goes on; otherwise the checks would run at the wrong step and bury the first failure.
    ASSERT_FALSE(HasFatalFailure());
    checkStepControls(model);
}

// Range leaves out its upper end, so the cases are steps 1 to 26; the finishing step 27 is not
// among them.
INSTANTIATE_TEST_SUITE_P(Steps, LevelThreeRow, ::testing::Range(1, 27),
                         [](const auto& info) { return "Step" + std::to_string(info.param); });

class ThirdTier : public LevelThree, public ::testing::WithParamInterface<play::Corner> {};

TEST_P(ThirdTier, IsPlacedAtStepFifteenByADropAnywhereOnTheWholeCakesBox) {
    CakeModel model = enteredLevel(play::threeTier());
    playTo(model, 15);
    ASSERT_FALSE(HasFatalFailure());
    // Frame 2 is a placed tier, frame 1 an absent one: the second already stands, while the third
    // has still to change when the drop is made.
    EXPECT_EQ(layer("cake2")->currentFrame(), 2);
    EXPECT_EQ(layer("cake3")->currentFrame(), 1);
    checkTierPlacedAtCorner(model, GetParam());
    next();
    EXPECT_EQ(frame(), 16);
    EXPECT_EQ(layer("cake3")->currentFrame(), 2);
}

INSTANTIATE_TEST_SUITE_P(Corners, ThirdTier, ::testing::ValuesIn(play::kCorners),
                         [](const auto& info) { return std::string(info.param.name); });

class PairedStep : public LevelThree, public ::testing::WithParamInterface<int> {};

TEST_P(PairedStep, AHitThenAResetLeavesNextShownAndThePairBareAtTheFinishingStep) {
    const int step = GetParam();
    CakeModel model = enteredLevel(play::threeTier());
    playTo(model, step);
    ASSERT_FALSE(HasFatalFailure());
    const play::StepRow& row = model.steps.row(step);
    // Piece k puts its layer at frame k + 1, since frame 1 is bare: piece 10 gives frame 11. The
    // frame 1 expected at the end is then a real change back.
    drop(play::piece(row.pieces, 10));
    EXPECT_EQ(layer(row.show)->currentFrame(), 11);
    platform.click(row.reset);
    // The model doesn't watch the screen, so each action is done twice, once through the platform
    // and once on the model, before expectCake compares the two.
    model.reset(step);
    expectCake(model);
    EXPECT_TRUE(placed("Next_btn")->isShown()) << "a reset leaves Next shown";
    next();
    ASSERT_EQ(frame(), step + 1);
    // next() moves only the level; the model must be told of the new step before playTo carries on
    // from it. For step 26 this is already 27, and playTo has no step left to play.
    model.enter(step + 1);
    playTo(model, 27);
    EXPECT_TRUE(layer(row.show)->visible());
    EXPECT_FALSE(layer(row.layer)->visible());
    EXPECT_EQ(layer(row.show)->currentFrame(), 1) << "the bare show layer in place of " << row.layer;
}

INSTANTIATE_TEST_SUITE_P(Pairs, PairedStep, ::testing::Values(24, 25, 26),
                         [](const auto& info) { return "Step" + std::to_string(info.param); });

// Drops, misses and resets over the three paired steps: the working layer of
// each pair is the one shown, and no show layer is ever visible.
TEST_F(LevelThree, ThePairedStepsShowTheirWorkingLayersAndKeepEveryShowLayerHidden) {
    CakeModel model = enteredLevel(play::threeTier());
    playTo(model, 24);
    ASSERT_FALSE(HasFatalFailure());
    struct Chosen {
        int step;
        int k;
    };
    for (const Chosen c : {Chosen{24, 3}, Chosen{25, 8}, Chosen{26, 1}}) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        ASSERT_EQ(frame(), c.step);
        const play::StepRow& row = model.steps.row(c.step);
        expectNoShowLayerVisible("on entry");
        EXPECT_TRUE(layer(row.layer)->isShown());
        // A number follows the action: substr(5) of "miss 2" and substr(4) of "hit 5" read it, and
        // a bare "hit" takes the step's own k, which is the choice that must last to step 27.
        for (const auto& action : {"hit 5", "miss 2", "reset", "hit 9", "miss 4", "hit"}) {
            const std::string a = action;
            if (a == "reset") {
                platform.click(row.reset);
                model.reset(c.step);
            } else if (a.rfind("miss", 0) == 0) {
                // A miss isn't reported to the model, so expectCake then requires the cake to be
                // just as it was.
                missWith(play::piece(row.pieces, std::stoi(a.substr(5))));
            } else {
                const int k = a == "hit" ? c.k : std::stoi(a.substr(4));
                drop(play::piece(row.pieces, k));
                model.hit(c.step, k);
            }
            expectCake(model);
            expectNoShowLayerVisible("after " + a);
            // Ten pieces are offered and the placed one is hidden. After "hit 9" and then "hit"
            // with k 3 there are still 9, so the earlier piece must have come back; a reset brings
            // back all 10.
            EXPECT_EQ(shownPieces().size(), a == "reset" ? 10u : 9u) << "after " << a;
        }
        next();
        model.enter(c.step + 1);
        expectCake(model);
    }
    ASSERT_EQ(frame(), 27);
    // Each pair comes in at the frame its step left.
    EXPECT_EQ(layer("showTwo8")->currentFrame(), 4);
    // The frames are k + 1 for the last hit of each step: 3 gives 4, 8 gives 9 and 1 gives 2. The
    // pieces hit earlier, 5 and 9, leave no mark.
    EXPECT_EQ(layer("showtwo9")->currentFrame(), 9);
    EXPECT_EQ(layer("showtree9")->currentFrame(), 2);
    for (const auto& show : kShowLayers) EXPECT_TRUE(layer(show)->isShown()) << show;
}

// Whatever the pairs show when a later paired step is entered, its set-up sets
// every pair up to its own again, frames kept, and leaves the later pairs alone.
TEST_F(LevelThree, EnteringALaterPairedStepSetsEveryEarlierPairAgainWithItsFramesKept) {
    CakeModel model = enteredLevel(play::threeTier());
    playTo(model, 24);
    ASSERT_FALSE(HasFatalFailure());
    drop("FFCCC07");
    ASSERT_EQ(layer("two8")->currentFrame(), 8);
    // Step 26's pair is recorded rather than assumed, as step 25 is only required to leave it as
    // it found it.
    const bool tree9Shown = layer("tree9")->visible(), showtree9Shown = layer("showtree9")->visible();
    // The pair is turned the wrong way round by hand, so that the right visibility after next()
    // can only come from step 25's set-up and not from what step 24 left.
    layer("two8")->setVisible(false);
    layer("showTwo8")->setVisible(true);
    next();
    ASSERT_EQ(frame(), 25);
    EXPECT_TRUE(layer("two8")->visible());
    EXPECT_FALSE(layer("showTwo8")->visible());
    EXPECT_EQ(layer("two8")->currentFrame(), 8);
    EXPECT_EQ(layer("showTwo8")->currentFrame(), 8);
    EXPECT_TRUE(layer("two9")->visible());
    EXPECT_FALSE(layer("showtwo9")->visible());
    EXPECT_EQ(layer("tree9")->visible(), tree9Shown) << "a later pair is not touched";
    EXPECT_EQ(layer("showtree9")->visible(), showtree9Shown) << "a later pair is not touched";

    drop("FFC02");
    for (const char* working : {"two8", "two9"}) layer(working)->setVisible(false);
    for (const char* show : {"showTwo8", "showtwo9"}) layer(show)->setVisible(true);
    next();
    ASSERT_EQ(frame(), 26);
    for (const char* working : {"two8", "two9", "tree9"}) EXPECT_TRUE(layer(working)->visible()) << working;
    for (const auto& show : kShowLayers) EXPECT_FALSE(layer(show)->visible()) << show;
    EXPECT_EQ(layer("two8")->currentFrame(), 8);
    EXPECT_EQ(layer("showTwo8")->currentFrame(), 8);
    EXPECT_EQ(layer("two9")->currentFrame(), 3);
    EXPECT_EQ(layer("showtwo9")->currentFrame(), 3);
}

class FinishedThreeTierCake : public LevelThree {
protected:
    void SetUp() override {
        LevelThree::SetUp();
        CakeModel model = enteredLevel(play::threeTier());
        playTo(model, 27);
        ASSERT_FALSE(HasFatalFailure());
    }
};

TEST_F(FinishedThreeTierCake, HomeBeforeAnySaveHidesTheSaveButtonForGood) {
    // The point is read while the button is still shown, so the click after Home lands where it
    // used to be instead of asking for a button by name.
    const rt::Point save = platform.centreOf("save_btnCapcter");
    platform.click("Home_btn");
    ASSERT_EQ(frame(), 28);
    EXPECT_FALSE(hostButtonShown("save_btnCapcter"));
    EXPECT_FALSE(hostButtonShown("Home_btn"));
    platform.clickAt(save);
    EXPECT_TRUE(platform.saves.empty()) << "the picture of this cake can no longer be saved";
    EXPECT_EQ(frame(), 28);
}

TEST_F(FinishedThreeTierCake, NextClickedTwiceAtTheEndStepGivesOneLevelSelectionScreen) {
    int loads = 0;
    // The fixture has already passed through level selection, so replacing the factory here counts
    // only the loads made by the clicks below.
    main->registerScreen(Config::GAME_PLAY, [&] {
        ++loads;
        return rt::create<GamePlay>();
    });
    platform.click("Home_btn");
    ASSERT_EQ(frame(), 28);
    // Holding the old host keeps it alive after it is replaced, so its stage can still be asked
    // for at the end.
    auto host = level();
    const rt::Point at = platform.centreOf("Next_btn");
    platform.clickAt(at);
    auto shown = main->shownScreen();
    platform.clickAt(at);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<GamePlay>(main->shownScreen()));
    EXPECT_EQ(main->shownScreen(), shown) << "the second click reaches nothing of the gone level";
    EXPECT_FALSE(host->stage());
}

TEST_F(FinishedThreeTierCake, TheSavedPictureShowsTheThreeShowLayersAndNoWorkingLayer) {
    platform.click("save_btnCapcter");
    ASSERT_EQ(platform.saves.size(), 1u);
    play::expectPictureOfFinishedCake(platform.saves[0].bytes, *sequence(), *cake(),
                                      {{"two8", "showTwo8"}, {"two9", "showtwo9"}, {"tree9", "showtree9"}});
    play::keepPicture(LEVEL_TEST_OUTPUT_DIR, "finished-three-tier-cake.png", platform.saves[0].bytes);
    const int interstitialsBefore = interstitials();
    platform.completeSave(0);
    EXPECT_EQ(frame(), 28) << "a completed save leads to the end step as Home does";
    EXPECT_EQ(interstitials(), interstitialsBefore + 1);
    EXPECT_FALSE(hostButtonShown("save_btnCapcter"));
}

}  // namespace
