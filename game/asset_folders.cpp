/*
 * Turns the known places into an ordered list of folders, then picks the first that has a library
 * folder. The same list must go to noLibraryMessage, so that its text names the folders really
 * tried.
 */
#include "game/asset_folders.h"

namespace fs = std::filesystem;

namespace assets {

namespace {

bool inside(const fs::path& file, const fs::path& folder) {
    if (folder.empty()) return false;
    // The comparison is on path text, without touching the disk: /b/bin/cake against /b gives
    // bin/cake, inside, while /c/cake gives ../c/cake, outside. An empty result means the two
    // cannot be related, and counts as outside.
    fs::path relative = file.lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::vector<Candidate> candidates(const Places& places) {
    if (places.chosen) return {{*places.chosen, "CAKE_ASSETS"}};
    std::vector<Candidate> found;
    if (!places.executable.empty())
        found.push_back({(places.executable.parent_path() / ".." / "share" / "cake-decorating").lexically_normal(),
                         "installed beside " + places.executable.string()});
    if (inside(places.executable, places.buildDir) && !places.sourceAssets.empty())
        found.push_back({places.sourceAssets, "the source tree of " + places.buildDir.string()});
    return found;
}

std::optional<fs::path> firstWithLibrary(const std::vector<Candidate>& tried) {
    for (const auto& c : tried) {
        // With an error code, a folder that cannot be examined is passed over instead of throwing.
        std::error_code ec;
        if (fs::is_directory(c.folder / "library", ec)) return c.folder;
    }
    return std::nullopt;
}

std::string noLibraryMessage(const std::vector<Candidate>& tried) {
    std::string message = "cake-decorating: cannot find the game's assets: no asset library in";
    for (std::size_t i = 0; i < tried.size(); ++i)
        message += (i ? ", " : " ") + (tried[i].folder / "library").string() + " (" + tried[i].source + ")";
    if (tried.empty()) message += " any folder";
    message += ". Set CAKE_ASSETS to the folder holding library/, art/ and music/, e.g. "
               "CAKE_ASSETS=/usr/share/cake-decorating cake-decorating";
    return message;
}

}  // namespace assets
