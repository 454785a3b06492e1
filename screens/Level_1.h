#pragma once

#include "screens/level_host.h"

// The host of level 1 (saveData11_45, one tier).
class Level_1 : public LevelHost {
public:
    Level_1();
};
