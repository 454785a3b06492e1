/*
 * Passes empty trace texts, so neither Home nor a completed save writes a line.
 */
#include "screens/Level_3.h"

Level_3::Level_3() : LevelHost("Level_3", "", "") {}
