/*
 * Passes empty trace texts, so Home and a completed save write no line.
 */
#include "screens/Level_2.h"

Level_2::Level_2() : LevelHost("Level_2", "", "") {}
