// The rating prompt that level 2 sets up.
#include <gmock/gmock.h>

#include "app/Config.h"
#include "tests/game/game_fixture.h"

namespace {

class RatingPrompt : public game::GameTest {
protected:
    int calls(const std::string& prefix) { return platform.count(platform.ratingCalls, prefix); }
};

TEST_F(RatingPrompt, EachVisitToLevelTwoCreatesItOnceAndAddsALaunchNoticePerActivation) {
    platform.activate();
    EXPECT_TRUE(platform.ratingCalls.empty()) << "nothing before the first visit";

    main->loadScreen(Config::LEVEL_2);
    // The question comes first, and the creation follows only on a yes; both are made while the
    // screen loads, with no activation needed.
    EXPECT_EQ(platform.ratingCalls,
              (std::vector<std::string>{"isSupported", "create |Plume Frolic Games|If you like this app, please rate "
                                                       "it!|OK|Maybe later|Don't ask again|3|0|0|3"}));
    platform.activate();
    EXPECT_EQ(calls("launch"), 1);

    // Leaving and coming back makes the second visit; the move to level selection then shows that
    // level 2 needn't be on view for its notices.
    main->loadScreen(Config::LEVEL_1);
    main->loadScreen(Config::LEVEL_2);
    main->loadScreen(Config::GAME_PLAY);
    platform.ratingCalls.clear();
    platform.activate();
    EXPECT_EQ(platform.ratingCalls, (std::vector<std::string>{"isSupported", "launch", "isSupported", "launch"}))
        << "two visits so far, on whatever screen";
}

TEST_F(RatingPrompt, WithoutTheExtensionLevelTwoStartsAsUsualAndActivationsOnlyAsk) {
    // Must be set before level 2 is loaded, because it asks during loading.
    platform.ratingSupported = false;
    main->loadScreen(Config::LEVEL_2);
    auto sequence = std::dynamic_pointer_cast<rt::Container>(main->shownScreen())->get<rt::Clip>("mcCheese");
    EXPECT_EQ(sequence->currentFrame(), 1);
    EXPECT_FALSE(sequence->get("Next_btn")->visible());
    platform.activate();
    // The list isn't cleared in between: the first question comes from the load, the second from
    // the activation.
    EXPECT_EQ(platform.ratingCalls, (std::vector<std::string>{"isSupported", "isSupported"}));
}

}  // namespace
