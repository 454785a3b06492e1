#pragma once

class Main;

// Binds the game classes placed inside menu assets (the logo intro) to their
// library symbols; call before the first Main is made.
void registerMenuClasses();

// Enters the title, help and level-selection screens in Main's screen registry.
void registerMenuScreens(Main& main);
