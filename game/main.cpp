// The executable: the desktop backend running the game.
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "game/asset_folders.h"
#include "game/new_game.h"
#include "platform/desktop/desktop.h"

namespace fs = std::filesystem;

namespace {

fs::path resolved(const fs::path& path) {
    std::error_code ec;
    // weakly_canonical also accepts a path whose last parts do not exist; on an error the path is
    // kept as given.
    fs::path real = fs::weakly_canonical(path, ec);
    return ec ? path : real;
}

assets::Places places() {
    assets::Places places;
    const char* chosen = std::getenv("CAKE_ASSETS");
    if (chosen && *chosen) places.chosen = fs::path(chosen);
    std::error_code ec;
    // The link gives the program's real path. If it cannot be read, the path stays empty and
    // candidates() adds no folder for it.
    places.executable = fs::read_symlink("/proc/self/exe", ec);
    // Symbolic links are resolved here too, because candidates() compares this with the
    // executable's real path as text.
    places.buildDir = resolved(CAKE_BUILD_DIR);
    places.sourceAssets = CAKE_ASSETS_DIR;
    return places;
}

}  // namespace

int main() {
    const auto tried = assets::candidates(places());
    const auto folder = assets::firstWithLibrary(tried);
    if (!folder) {
        std::cerr << assets::noLibraryMessage(tried) << std::endl;
        return 1;
    }
    rt::desktop::Options options;
    options.assets = *folder;
    options.icon = options.assets / "icon" / "cake-decorating-64.png";
    return rt::desktop::run(options, [](rt::Runtime& runtime) { runtime.stage().addChild(newGame()); });
}
