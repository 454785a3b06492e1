// The rating prompt over a run: each visit to level 2 creates it once and
// adds one launch notice to every later activation, whatever screen is shown.
#include <gmock/gmock.h>

#include "app/Config.h"
#include "screens/Level_2.h"
#include "tests/play/level_play.h"

namespace {

const std::string kCreation =
    "create |Plume Frolic Games|If you like this app, please rate it!|OK|Maybe later|Don't ask again|3|0|0|3";

class RatingOverARun : public play::LevelPlay, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        LevelPlay::SetUp();
        platform.ratingSupported = GetParam();
    }

    // The calls one activation makes.
    std::vector<std::string> activation() {
        platform.ratingCalls.clear();
        platform.activate();
        return platform.ratingCalls;
    }

    // Per standing registration: the query, then the notice where supported.
    std::vector<std::string> expectedActivation(int visits) {
        std::vector<std::string> calls;
        for (int i = 0; i < visits; ++i) {
            calls.push_back("isSupported");
            if (GetParam()) calls.push_back("launch");
        }
        return calls;
    }

    // A visit's own calls: the query, then the creation where supported.
    void expectVisit(const std::vector<std::string>& calls) {
        ASSERT_TRUE(std::dynamic_pointer_cast<Level_2>(main->shownScreen()));
        EXPECT_EQ(frame(), 1);
        EXPECT_EQ(cake()->currentFrame(), 1);
        EXPECT_TRUE(pieceShown("Fc01")) << "level 2 starts at step 1 as usual";
        std::vector<std::string> expected{"isSupported"};
        if (GetParam()) expected.push_back(kCreation);
        EXPECT_EQ(calls, expected);
    }
};

TEST_P(RatingOverARun, EachVisitAddsOneCreationAndOneNoticePerActivationOnEveryScreen) {
    EXPECT_THAT(activation(), testing::IsEmpty()) << "no notice on the title before the first visit";
    toLevelSelection();
    platform.click("Panle_mc1");
    EXPECT_THAT(activation(), testing::IsEmpty()) << "no notice on level 1 before the first visit";

    // First visit: from the end step of level 1.
    play::CakeModel one = enteredLevel(play::oneTier());
    playToEnd(one);
    ASSERT_FALSE(HasFatalFailure());
    platform.ratingCalls.clear();
    next();
    expectVisit(platform.ratingCalls);
    EXPECT_EQ(activation(), expectedActivation(1));

    // Playing the visit through registers and creates nothing more.
    play::CakeModel two = enteredLevel(play::twoTier());
    platform.ratingCalls.clear();
    playTo(two, 19);
    ASSERT_FALSE(HasFatalFailure());
    platform.click("Home_btn");
    EXPECT_THAT(platform.ratingCalls, testing::IsEmpty());

    // Second and third visits: from level selection, on level 3's way back.
    for (int visit = 2; visit <= 3; ++visit) {
        main->loadScreen(Config::GAME_PLAY);
        platform.ratingCalls.clear();
        platform.click("Panle_mc2");
        expectVisit(platform.ratingCalls);
        EXPECT_EQ(activation(), expectedActivation(visit)) << "visit " << visit;
    }

    // The registrations outlive level 2, whatever screen replaces it.
    for (const std::string& screen : {Config::LEVEL_1, Config::LEVEL_3, Config::GAME_PLAY, Config::SPLASH_SCREEN}) {
        main->loadScreen(screen);
        EXPECT_EQ(activation(), expectedActivation(3)) << "while " << screen << " is shown";
    }
    EXPECT_EQ(platform.count(platform.ratingCalls, "create"), 0) << "activations create nothing";
}

INSTANTIATE_TEST_SUITE_P(Extension, RatingOverARun, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Supported" : "Unsupported"; });

}  // namespace
