/*
 * The game is started in two stages: a new main clip goes on the platform's stage, then the clock
 * is ticked through the logo intro.
 */
#include "tests/game/game_fixture.h"

#include <stdexcept>

#include "game/new_game.h"

namespace game {

std::shared_ptr<Main> start(harness::TestPlatform& platform) {
    auto main = newGame();
    platform.stage().addChild(main);
    return main;
}

std::shared_ptr<Main> startAndSkipIntro(harness::TestPlatform& platform) {
    auto main = start(platform);
    platform.tick(kIntroTicks);
    // An intro of another length stops the test here with the frame reached, instead of surfacing
    // later as a puzzling failure in the test itself.
    if (main->currentFrame() != 2)
        throw std::runtime_error("game fixture: the main clip is on frame " + std::to_string(main->currentFrame()) +
                                 " after the logo intro, not on frame 2");
    return main;
}

}  // namespace game
