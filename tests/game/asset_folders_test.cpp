/*
 * The tests follow the choice of an asset folder through its three stages: listing candidates from
 * a set of places, taking the first candidate that holds a library folder, and wording the message
 * for when none does. The first and last tests feed in made-up paths and compare the values
 * returned. The middle one builds real folders in a temporary folder, because its answer depends
 * on what is on disk.
 */
#include "game/asset_folders.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/harness/temp_files.h"

namespace fs = std::filesystem;

namespace {

TEST(AssetFolders, AreLookedForInOrder) {
    using C = assets::Candidate;
    // One row of the table: what is printed only when the row fails, and expected is compared as a
    // whole list, so a missing, extra or reordered candidate fails too.
    struct Case {
        const char* what;
        assets::Places places;
        std::vector<C> expected;
    };
    // Each row gives its places in the order chosen folder, program path, build folder, source
    // assets. The installed folder is expected at share beside the program's own folder:
    // /build/game/cake-decorating gives /build/share/cake-decorating. The /build-sanitize row is
    // there because "/build" is also the start of that text, so comparing the paths as plain
    // strings would wrongly add the source assets.
    const Case cases[] = {
        {"a chosen folder is the only one",
         {fs::path("/my/assets"), "/build/game/cake-decorating", "/build", "/src/assets"},
         {{"/my/assets", "CAKE_ASSETS"}}},
        {"a program in its build folder: installed tree, then the source assets",
         {std::nullopt, "/build/game/cake-decorating", "/build", "/src/assets"},
         {{"/build/share/cake-decorating", "installed beside /build/game/cake-decorating"},
          {"/src/assets", "the source tree of /build"}}},
        {"an installed program never reads the source tree",
         {std::nullopt, "/usr/bin/cake-decorating", "/build", "/src/assets"},
         {{"/usr/share/cake-decorating", "installed beside /usr/bin/cake-decorating"}}},
        {"a moved installed tree finds its own share folder",
         {std::nullopt, "/tmp/moved/usr/bin/cake-decorating", "/build", "/src/assets"},
         {{"/tmp/moved/usr/share/cake-decorating", "installed beside /tmp/moved/usr/bin/cake-decorating"}}},
        {"a folder beside the build folder, sharing its name's start, is not inside it",
         {std::nullopt, "/build-sanitize/game/cake-decorating", "/build", "/src/assets"},
         {{"/build-sanitize/share/cake-decorating", "installed beside /build-sanitize/game/cake-decorating"}}},
        {"an unknown program path leaves nothing to try",
         {std::nullopt, "", "/build", "/src/assets"},
         {}},
    };
    // EXPECT_EQ does not stop the loop, so one run reports every failing row.
    for (const auto& c : cases) EXPECT_EQ(assets::candidates(c.places), c.expected) << c.what;
}

TEST(AssetFolders, TheFirstFolderHoldingALibraryWins) {
    testfiles::TempFolder dir;
    for (const char* folder : {"empty", "second/library", "third/library"}) fs::create_directories(dir.path() / folder);
    fs::create_directories(dir.path() / "plain");
    // A check for mere existence would accept this file, so "plain" proves that library has to be
    // a folder. The unnamed stream closes at the end of the statement, before any lookup.
    std::ofstream(dir.path() / "plain" / "library") << "a file, not a folder";

    auto at = [&](const char* name) { return assets::Candidate{dir.path() / name, name}; };
    EXPECT_EQ(assets::firstWithLibrary({at("missing"), at("empty"), at("plain"), at("second"), at("third")}),
              dir.path() / "second");
    // With the two good folders swapped the answer changes, which shows that list order decides
    // and not the names or the order of creation.
    EXPECT_EQ(assets::firstWithLibrary({at("third"), at("second")}), dir.path() / "third");
    EXPECT_EQ(assets::firstWithLibrary({at("missing"), at("plain")}), std::nullopt);
    EXPECT_EQ(assets::firstWithLibrary({}), std::nullopt);
}

TEST(AssetFolders, TheMessageNamesEveryFolderTriedAndWhatToDo) {
    const std::string message = assets::noLibraryMessage(
        {{"/usr/share/cake-decorating", "installed beside /usr/bin/cake-decorating"}, {"/src/assets", "source"}});
    // The parts are searched for separately, which leaves the wording around them free; each
    // folder tried must appear with /library added.
    for (const char* part : {"/usr/share/cake-decorating/library", "/src/assets/library", "CAKE_ASSETS="})
        EXPECT_NE(message.find(part), std::string::npos) << part << " missing from: " << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << "one line";
}

}  // namespace
