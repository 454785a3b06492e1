/*
 * Gives the base class one trace text for Home and another for a completed save.
 */
#include "screens/Level_1.h"

Level_1::Level_1() : LevelHost("Level_1", "gotoLevelUp", "gotoLevelUp222") {}
