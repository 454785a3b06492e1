#pragma once

#include "platform/clip.h"

// The logo intro on the main clip's first frame; at its last frame it starts the game.
class QFW_Quillfernlogo_mc_1 : public rt::Clip {
public:
    static constexpr int kLastFrame = 100;

    QFW_Quillfernlogo_mc_1();

private:
    void enterLastFrame();
};
