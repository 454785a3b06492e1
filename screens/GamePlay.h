#pragma once

#include "platform/clip.h"

// The level-selection screen.
class GamePlay : public rt::Clip {
public:
    // The frame the screen stands on; nothing changes it.
    static constexpr int GAMESTATE = 1;

    GamePlay();

private:
    void GameLevel_1();
};
