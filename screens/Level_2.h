#pragma once

#include "screens/level_host.h"

// The host of level 2 (saveData_196, two tiers).
class Level_2 : public LevelHost {
public:
    Level_2();
};
