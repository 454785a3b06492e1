/*
 * Binds three sequence classes to library symbols of the same names and gives Main one factory for
 * each level. The factories capture nothing and hold no screen; each call creates its level
 * through rt::create.
 */
#include "screens/register_level_screens.h"

#include "app/Config.h"
#include "app/Main.h"
#include "platform/library.h"
#include "screens/Level_1.h"
#include "screens/Level_2.h"
#include "screens/Level_3.h"
#include "sequences/saveData11_45.h"
#include "sequences/saveData33_205.h"
#include "sequences/saveData_196.h"

void registerLevelScreens(Main& main) {
    rt::registerClass<saveData11_45>("saveData11_45");
    rt::registerClass<saveData_196>("saveData_196");
    rt::registerClass<saveData33_205>("saveData33_205");
    main.registerScreen(Config::LEVEL_1, [] { return rt::create<Level_1>(); });
    main.registerScreen(Config::LEVEL_2, [] { return rt::create<Level_2>(); });
    main.registerScreen(Config::LEVEL_3, [] { return rt::create<Level_3>(); });
}
