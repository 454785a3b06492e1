// The steps of the two-tier cake where they differ from level 1: every row's
// own controls, the second tier, the two layer pairs, and the saved picture.
#include <gmock/gmock.h>

#include "screens/Level_2.h"
#include "tests/play/level_play.h"
#include "tests/play/picture_check.h"

namespace {

using play::CakeModel;

// Level 2 entered from level selection.
class LevelTwo : public play::LevelPlay {
protected:
    void SetUp() override {
        // The base set-up comes first because the lines below already need the running game. If
        // the assertion at the end fails, the test body is not run.
        LevelPlay::SetUp();
        toLevelSelection();
        platform.click("Panle_mc2");
        ASSERT_TRUE(std::dynamic_pointer_cast<Level_2>(main->shownScreen()));
    }
};

class LevelTwoRow : public LevelTwo, public ::testing::WithParamInterface<int> {};

TEST_P(LevelTwoRow, OffersItsOwnResetAloneAndDrivesOnlyItsOwnLayers) {
    CakeModel model = enteredLevel(play::twoTier());
    playTo(model, GetParam());
    ASSERT_FALSE(HasFatalFailure());
    checkStepControls(model);
}

// Range leaves out its end, so these are steps 1 to 18.
INSTANTIATE_TEST_SUITE_P(Steps, LevelTwoRow, ::testing::Range(1, 19),
                         [](const auto& info) { return "Step" + std::to_string(info.param); });

// A drop whose box only just overlaps a corner of the whole cake's box places
// the second tier; one that only just misses it does nothing.
class SecondTier : public LevelTwo, public ::testing::WithParamInterface<play::Corner> {};

TEST_P(SecondTier, IsPlacedByADropAnywhereOnTheWholeCakesBox) {
    CakeModel model = enteredLevel(play::twoTier());
    // Every corner starts from a new game at step 8, so a tier placed for one corner cannot hide a
    // miss at another.
    playTo(model, 8);
    ASSERT_FALSE(HasFatalFailure());
    checkTierPlacedAtCorner(model, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Corners, SecondTier, ::testing::ValuesIn(play::kCorners),
                         [](const auto& info) { return std::string(info.param.name); });

// A hit then a reset at a paired step: Next stays, and the pair goes on bare.
class PairedStep : public LevelTwo, public ::testing::WithParamInterface<int> {};

// Steps 17 and 18 each drive two layers: a working layer that is seen during the step, and a show
// layer that follows its frame while hidden and takes its place at step 19.
TEST_P(PairedStep, AHitThenAResetLeavesNextShownAndThePairBareToTheFinishingStep) {
    const int step = GetParam();
    CakeModel model = enteredLevel(play::twoTier());
    playTo(model, step);
    ASSERT_FALSE(HasFatalFailure());
    const play::StepRow& row = model.steps.row(step);
    // The hit moves the layers off their bare frame 1, so the checks after the reset prove a real
    // return and not a layer that never changed.
    drop(play::piece(row.pieces, 6));
    platform.click(row.reset);
    EXPECT_EQ(layer(row.layer)->currentFrame(), 1);
    EXPECT_EQ(layer(row.show)->currentFrame(), 1);
    EXPECT_FALSE(layer(row.show)->visible());
    EXPECT_TRUE(placed("Next_btn")->isShown());
    // The drop and the click went straight to the game, so the model must be told. The reset alone
    // is enough, since a hit followed by a reset leaves the pair bare.
    model.reset(step);

    next();
    // The model has to enter the same step as the game before the two are compared.
    model.enter(step + 1);
    expectCake(model);
    if (step == 17) {
        // Step 18 shows two8 again, still bare, with showTwo8 hidden at the same frame.
        EXPECT_TRUE(layer("two8")->visible());
        EXPECT_FALSE(layer("showTwo8")->visible());
        EXPECT_EQ(layer("two8")->currentFrame(), 1);
        EXPECT_EQ(layer("showTwo8")->currentFrame(), 1);
    }
    // From step 17 this plays on through step 18; from step 18 the game already stands at 19.
    playTo(model, 19);
    EXPECT_TRUE(layer(row.show)->visible());
    EXPECT_FALSE(layer(row.layer)->visible());
    EXPECT_EQ(layer(row.show)->currentFrame(), 1) << "the bare show layer in place of " << row.layer;
}

INSTANTIATE_TEST_SUITE_P(Pairs, PairedStep, ::testing::Values(17, 18),
                         [](const auto& info) { return "Step" + std::to_string(info.param); });

TEST_F(LevelTwo, StepEighteenSetsTheFirstPairAgainWhateverItShowedWithItsFramesKept) {
    CakeModel model = enteredLevel(play::twoTier());
    playTo(model, 17);
    ASSERT_FALSE(HasFatalFailure());
    // Frame 1 is the bare layer and piece k shows frame k + 1, so the fourth piece gives the frame
    // 5 expected below.
    drop("Fc04");
    // Both layers are deliberately set the wrong way round. If step 18 merely left them as they
    // were, the checks after next() would fail; passing means the step sets them itself.
    layer("two8")->setVisible(false);
    layer("showTwo8")->setVisible(true);
    next();
    ASSERT_EQ(frame(), 18);
    EXPECT_TRUE(layer("two8")->visible());
    EXPECT_FALSE(layer("showTwo8")->visible());
    EXPECT_EQ(layer("two8")->currentFrame(), 5);
    EXPECT_EQ(layer("showTwo8")->currentFrame(), 5);
    EXPECT_TRUE(layer("two9")->visible());
    EXPECT_FALSE(layer("showtwo9")->visible());
}

TEST_F(LevelTwo, StepEighteenOffersTheFfcPiecesAloneAndTheFcPiecesStayHiddenToTheEnd) {
    CakeModel model = enteredLevel(play::twoTier());
    playTo(model, 18);
    ASSERT_FALSE(HasFatalFailure());
    for (int k = 1; k <= 10; ++k) {
        EXPECT_TRUE(pieceShown(play::piece("FFC", k))) << k;
        EXPECT_FALSE(pieceShown(play::piece("Fc", k))) << k;
    }
    // The tenth piece gives frame 11 on both layers, while showtwo9 follows unseen. Its name has a
    // small t, unlike showTwo8, and names are matched exactly.
    drop("FFC010");
    EXPECT_EQ(layer("two9")->currentFrame(), 11);
    EXPECT_EQ(layer("showtwo9")->currentFrame(), 11);
    EXPECT_FALSE(layer("showtwo9")->visible());
    next();
    for (int f : {19, 20}) {
        ASSERT_EQ(frame(), f);
        for (int k = 1; k <= 10; ++k) {
            EXPECT_FALSE(pieceShown(play::piece("Fc", k))) << "step " << f << " piece " << k;
            EXPECT_FALSE(pieceShown(play::piece("FFC", k))) << "step " << f << " piece " << k;
        }
        // Home leads from step 19 to step 20 without a save. It is clicked after the checks of
        // step 19, so the second pass finds frame 20.
        if (f == 19) platform.click("Home_btn");
    }
}

TEST_F(LevelTwo, TheSavedPictureShowsBothShowLayersAndNeitherWorkingLayer) {
    CakeModel model = enteredLevel(play::twoTier());
    playTo(model, 19);
    ASSERT_FALSE(HasFatalFailure());
    platform.click("save_btnCapcter");
    ASSERT_EQ(platform.saves.size(), 1u);
    // The bytes come with the request, so the picture can be checked while the save is still
    // unanswered. Each pair names the working layer first, then the show layer that stands in for
    // it.
    play::expectPictureOfFinishedCake(platform.saves[0].bytes, *sequence(), *cake(),
                                      {{"two8", "showTwo8"}, {"two9", "showtwo9"}});
    play::keepPicture(LEVEL_TEST_OUTPUT_DIR, "finished-two-tier-cake.png", platform.saves[0].bytes);
}

}  // namespace
