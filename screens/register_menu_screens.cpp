/*
 * Keeps the class binding of the logo intro apart from the screen factories, since only the
 * factories need a Main. Each factory call creates its screen through rt::create.
 */
#include "screens/register_menu_screens.h"

#include "app/Config.h"
#include "app/Main.h"
#include "platform/library.h"
#include "screens/GamePlay.h"
#include "screens/HelpScreen.h"
#include "screens/QFW_Quillfernlogo_mc_1.h"
#include "screens/SplashScreen.h"

void registerMenuClasses() { rt::registerClass<QFW_Quillfernlogo_mc_1>("QFW_Quillfernlogo_mc_1"); }

void registerMenuScreens(Main& main) {
    main.registerScreen(Config::SPLASH_SCREEN, [] { return rt::create<SplashScreen>(); });
    main.registerScreen(Config::HELP_SCREEN, [] { return rt::create<HelpScreen>(); });
    main.registerScreen(Config::GAME_PLAY, [] { return rt::create<GamePlay>(); });
}
