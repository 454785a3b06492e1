#pragma once

class Main;

// Binds the cake sequences to their library symbols and enters Level_1 to
// Level_3 in Main's screen registry.
void registerLevelScreens(Main& main);
