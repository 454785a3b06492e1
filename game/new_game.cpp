/*
 * Binds the menu classes before creating Main, then registers the menu and level screens on it.
 */
#include "game/new_game.h"

#include "platform/library.h"
#include "screens/register_level_screens.h"
#include "screens/register_menu_screens.h"

std::shared_ptr<Main> newGame() {
    registerMenuClasses();
    auto game = rt::create<Main>();
    registerMenuScreens(*game);
    registerLevelScreens(*game);
    return game;
}
