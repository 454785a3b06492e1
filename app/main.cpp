// The executable: the desktop backend running the game.
#include <cstdlib>
#include <filesystem>

#include "app/Main.h"
#include "platform/desktop/desktop.h"
#include "platform/library.h"
#include "screens/register_level_screens.h"
#include "screens/register_menu_screens.h"

int main() {
    rt::desktop::Options options;
    // CAKE_ASSETS lets an installed or relocated game find its assets.
    const char* assets = std::getenv("CAKE_ASSETS");
    options.assets = assets && *assets ? std::filesystem::path(assets) : std::filesystem::path(CAKE_ASSETS_DIR);

    return rt::desktop::run(options, [](rt::Runtime& runtime) {
        registerMenuClasses();
        auto game = rt::create<Main>();
        registerMenuScreens(*game);
        registerLevelScreens(*game);
        runtime.stage().addChild(game);
    });
}
