// The executable: the desktop backend running the game.
#include <cstdlib>
#include <filesystem>

#include "platform/desktop/desktop.h"
#include "screens/new_game.h"

int main() {
    rt::desktop::Options options;
    // CAKE_ASSETS lets an installed or relocated game find its assets.
    const char* assets = std::getenv("CAKE_ASSETS");
    options.assets = assets && *assets ? std::filesystem::path(assets) : std::filesystem::path(CAKE_ASSETS_DIR);

    return rt::desktop::run(options, [](rt::Runtime& runtime) { runtime.stage().addChild(newGame()); });
}
