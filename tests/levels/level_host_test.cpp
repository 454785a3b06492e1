// The level host at the finishing step: saves, their answers, Home, and a
// host replaced while its dialog is open.
#include <gmock/gmock.h>

#include "app/Config.h"
#include "screens/Level_2.h"
#include "tests/levels/level_play.h"

namespace {

class LevelHostSave : public levels::LevelOneTest {
protected:
    void SetUp() override {
        LevelOneTest::SetUp();
        // Piece 2 is chosen in steps 2 to 9 and piece 4 in step 10, so first8 stands at frame 5
        // and the other choosing layers at 3; the last step is played by hand.
        playTo(10, 2);
        drop(4);
        next();
        ASSERT_EQ(frame(), 11);
        // Cleared here so that the traces each test expects begin with how the finishing step is
        // left.
        platform.traces.clear();
        interstitialsAtFinish = interstitials();
    }

    int interstitialsAtFinish = 0;
};

TEST_F(LevelHostSave, TwoSavesBeforeAnyCompletionMoveOnOnceAndTraceTwice) {
    platform.click("save_btnCapcter");
    platform.click("save_btnCapcter");
    ASSERT_EQ(platform.saves.size(), 2u);
    EXPECT_NE(platform.saves[0].request, platform.saves[1].request);
    EXPECT_FALSE(platform.saves[0].bytes.empty());
    EXPECT_EQ(platform.saves[0].bytes, platform.saves[1].bytes) << "the same cake, the same picture";
    EXPECT_EQ(frame(), 11);

    platform.completeSave(0);
    EXPECT_EQ(frame(), 12);
    // The second answer finds the level already at its end step: it still traces, but neither
    // moves on nor asks for another interstitial.
    platform.completeSave(1);
    EXPECT_EQ(frame(), 12);
    EXPECT_EQ(interstitials(), interstitialsAtFinish + 1);
    EXPECT_EQ(platform.traces, (std::vector<std::string>{"gotoLevelUp222", "Level 12 tracing...", "gotoLevelUp222"}));
    EXPECT_FALSE(hostButtonShown("save_btnCapcter"));
}

struct Answer {
    const char* name;
    // The argument is the index in platform.saves of the request being answered.
    void (harness::TestPlatform::*answer)(std::size_t);
};

// GoogleTest finds this by argument-dependent lookup and prints the name in its messages instead
// of the bytes of the struct.
void PrintTo(const Answer& answer, std::ostream* out) { *out << answer.name; }

class LevelHostUnsavedAnswer : public LevelHostSave, public ::testing::WithParamInterface<Answer> {};

TEST_P(LevelHostUnsavedAnswer, LeavesTheFinishingStepWithBothButtonsAndASecondPressSavesAgain) {
    platform.click("save_btnCapcter");
    (platform.*GetParam().answer)(0);
    EXPECT_EQ(frame(), 11);
    EXPECT_TRUE(hostButtonShown("save_btnCapcter"));
    EXPECT_TRUE(hostButtonShown("Home_btn"));
    EXPECT_TRUE(platform.traces.empty());

    platform.click("save_btnCapcter");
    ASSERT_EQ(platform.saves.size(), 2u);
    // Answered requests stay in the list, so the second press is index 1.
    platform.completeSave(1);
    EXPECT_EQ(frame(), 12);
    EXPECT_EQ(platform.traces, (std::vector<std::string>{"gotoLevelUp222", "Level 12 tracing..."}));
}

INSTANTIATE_TEST_SUITE_P(Answers, LevelHostUnsavedAnswer,
                         ::testing::Values(Answer{"Cancelled", &harness::TestPlatform::cancelSave},
                                           Answer{"Failed", &harness::TestPlatform::failSave}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelHostSave, HomeWhileTheDialogIsOpenMovesOnAndTheLaterCompletionChangesNothing) {
    platform.click("save_btnCapcter");
    platform.click("Home_btn");
    EXPECT_EQ(frame(), 12);
    platform.completeSave(0);
    EXPECT_EQ(frame(), 12);
    EXPECT_EQ(interstitials(), interstitialsAtFinish + 1);
    // The order shows that Home moved on first; the late completion only leaves its trace.
    EXPECT_EQ(platform.traces, (std::vector<std::string>{"gotoLevelUp", "Level 12 tracing...", "gotoLevelUp222"}));
}

TEST_F(LevelHostSave, ACompletionAfterTheHostWasReplacedChangesNothingOnTheNewScreen) {
    platform.click("save_btnCapcter");
    platform.click("Home_btn");
    next();
    auto two = std::dynamic_pointer_cast<Level_2>(main->shownScreen());
    ASSERT_TRUE(two);
    auto twoSequence = two->get<rt::Clip>("mcCheese");
    // Taken after level 2 is up, so what that screen caused itself isn't laid to the late answer.
    const auto adCalls = platform.adCalls;
    const auto traces = platform.traces;

    platform.completeSave(0);
    EXPECT_EQ(main->shownScreen(), two);
    EXPECT_EQ(twoSequence->currentFrame(), 1);
    EXPECT_FALSE(two->get("save_btnCapcter")->visible());
    EXPECT_EQ(platform.adCalls, adCalls);
    auto expected = traces;
    expected.push_back("gotoLevelUp222");
    EXPECT_EQ(platform.traces, expected);
}

TEST_F(LevelHostSave, AHostReplacedAtItsFinishingStepIsNotSentOnByALateCompletion) {
    platform.click("save_btnCapcter");
    // Held so that the frame of the old sequence can still be read once its host is replaced.
    auto oldSequence = sequence();
    // Weak, because a strong reference here would keep the host alive and the last check could
    // never hold.
    std::weak_ptr<rt::Container> oldHost = level();
    main->loadScreen(Config::LEVEL_1);
    EXPECT_FALSE(oldHost.expired()) << "the open request keeps its host";
    auto fresh = level();
    const auto adCalls = platform.adCalls;

    platform.completeSave(0);
    EXPECT_EQ(oldSequence->currentFrame(), 11) << "no end step, no interstitial for a level that is gone";
    EXPECT_EQ(platform.adCalls, adCalls);
    EXPECT_EQ(level(), fresh);
    EXPECT_EQ(frame(), 1);
    EXPECT_FALSE(hostButtonShown("Home_btn"));
    // The answered request still sits in the list and owns the host; clearing the list lets go of
    // it.
    platform.saves.clear();
    EXPECT_TRUE(oldHost.expired()) << "answered and dropped, the old host goes";
}

}  // namespace
