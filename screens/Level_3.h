#pragma once

#include "screens/level_host.h"

// The host of level 3 (saveData33_205, three tiers).
class Level_3 : public LevelHost {
public:
    Level_3();
};
