#include "game/new_game.h"

#include "platform/library.h"
#include "platform/library_needs.h"
#include "platform/runtime.h"
#include "screens/register_level_screens.h"
#include "screens/register_menu_screens.h"

std::shared_ptr<Main> newGame() {
    // Before anything is shown: a layout that lacks what the code uses stops here, not in play.
    rt::LibraryNeeds::game().check(rt::Runtime::current().library());
    registerMenuClasses();
    auto game = rt::create<Main>();
    registerMenuScreens(*game);
    registerLevelScreens(*game);
    return game;
}
