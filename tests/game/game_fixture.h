#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/Main.h"
#include "tests/harness/test_platform.h"

namespace game {

// Ticks from the first frame of the logo intro to its last, where the game starts.
inline constexpr int kIntroTicks = 99;

// Registers the game's classes and screens, then puts a new Main on the
// stage: the main clip stands on frame 1 with the logo intro playing.
std::shared_ptr<Main> start(harness::TestPlatform& platform);

// start, then the whole logo intro: the title is shown, the music plays,
// the exit dialog is hidden and the keys are handled.
std::shared_ptr<Main> startAndSkipIntro(harness::TestPlatform& platform);

// A test with the game started on a fresh platform and past the intro.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override { main = startAndSkipIntro(platform); }

    harness::TestPlatform platform;
    std::shared_ptr<Main> main;
};

}  // namespace game
