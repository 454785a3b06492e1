#include "tests/game/game_fixture.h"

#include <stdexcept>

#include "screens/register_menu_screens.h"

// The level screens are written separately; the game runs without them.
#if __has_include("screens/register_level_screens.h")
#include "screens/register_level_screens.h"
#define GAME_FIXTURE_HAS_LEVELS 1
#endif

namespace game {

std::shared_ptr<Main> start(harness::TestPlatform& platform) {
    registerMenuClasses();
    auto main = rt::create<Main>();
    registerMenuScreens(*main);
#ifdef GAME_FIXTURE_HAS_LEVELS
    registerLevelScreens(*main);
#endif
    platform.stage().addChild(main);
    return main;
}

std::shared_ptr<Main> startAndSkipIntro(harness::TestPlatform& platform) {
    auto main = start(platform);
    platform.tick(kIntroTicks);
    if (main->currentFrame() != 2)
        throw std::runtime_error("game fixture: the main clip is on frame " + std::to_string(main->currentFrame()) +
                                 " after the logo intro, not on frame 2");
    return main;
}

}  // namespace game
