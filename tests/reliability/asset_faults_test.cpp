// A missing, cut, malformed or hostile asset stops the headless game with an
// AssetError that names the file, before or soon after the first frame;
// nothing crashes, nothing is built without bound.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>

#include "platform/art.h"
#include "platform/library.h"
#include "platform/render/art_check.h"
#include "platform/render/bitmap.h"
#include "tests/game/game_fixture.h"
#include "tests/harness/temp_files.h"
#include "tests/harness/test_platform.h"
#include "tests/reliability/broken_assets.h"

namespace reliability {
// Test names and failures show the fault by its name.
void PrintTo(const AssetFault& fault, std::ostream* out) { *out << fault.name; }
}  // namespace reliability

namespace {

namespace fs = std::filesystem;
using reliability::Seen;
using ::testing::HasSubstr;

using testfiles::TempFolder;

class BrokenCopy {
public:
    explicit BrokenCopy(const reliability::AssetFault& fault)
        : broken(reliability::makeBrokenAssets(harness::TestPlatform::gameAssets(), copy, fault.name)) {}

    TempFolder temp;
    const fs::path copy = temp.path() / "assets";
    const fs::path broken;
};

std::string loadError(const fs::path& assets) {
    try {
        rt::Library::load(assets);
    } catch (const rt::AssetError& e) {
        return e.what();
    }
    return "";
}

std::vector<reliability::AssetFault> faults(Seen seen) {
    std::vector<reliability::AssetFault> out;
    for (const auto& f : reliability::assetFaults())
        if (f.seen == seen) out.push_back(f);
    return out;
}

std::string testName(const ::testing::TestParamInfo<reliability::AssetFault>& info) {
    std::string name = info.param.name;
    std::erase(name, '-');
    return name;
}

class LoaderFault : public ::testing::TestWithParam<reliability::AssetFault> {};

TEST_P(LoaderFault, StopsTheLoadWithAMessageNamingTheFile) {
    const auto& fault = GetParam();
    BrokenCopy assets(fault);

    const std::string message = loadError(assets.copy);
    ASSERT_NE(message, "") << fault.description << ": the library loaded";
    EXPECT_THAT(message, HasSubstr(assets.broken.string())) << fault.description;
    // The same fault stops the game before anything is shown.
    EXPECT_THROW(harness::TestPlatform platform(assets.copy), rt::AssetError);
}

INSTANTIATE_TEST_SUITE_P(Faults, LoaderFault, ::testing::ValuesIn(faults(Seen::Loader)), testName);

// The library loads, but lacks what the game's code uses: the new game refuses it.
class StartFault : public ::testing::TestWithParam<reliability::AssetFault> {};

TEST_P(StartFault, StopsTheNewGameNamingTheLibraryAndWhatIsMissing) {
    const auto& fault = GetParam();
    BrokenCopy assets(fault);
    harness::TestPlatform platform(assets.copy);
    try {
        game::start(platform);
        FAIL() << fault.description << ": the game started";
    } catch (const rt::AssetError& e) {
        EXPECT_THAT(e.what(), HasSubstr(assets.broken.string())) << fault.description;
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, StartFault, ::testing::ValuesIn(faults(Seen::Start)), testName);

TEST(StartFault, NamesTheSymbolAndTheInstanceTheCodeUses) {
    struct Case {
        const char* fault;
        std::vector<std::string> mentions;
    };
    const Case cases[] = {
        {"exit-without-yes", {"shell.json", "'Exit_page'", "'Yes_btn'"}},
        {"level-without-sequence", {"level1.json", "'Level_1'", "'mcCheese'"}},
        {"library-no-music", {"library", "'BgMusic'", "sound"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        TempFolder temp;
        reliability::makeBrokenAssets(harness::TestPlatform::gameAssets(), temp.path() / "assets", c.fault);
        harness::TestPlatform platform(temp.path() / "assets");
        try {
            game::start(platform);
            ADD_FAILURE() << "the game started";
        } catch (const rt::AssetError& e) {
            for (const auto& part : c.mentions) EXPECT_THAT(e.what(), HasSubstr(part));
        }
    }
}

// Found by parsing every SVG after the first frame, long before a player reaches it.
class IdleFault : public ::testing::TestWithParam<reliability::AssetFault> {};

TEST_P(IdleFault, TheArtCheckFindsItNamingTheFileAndItsSymbol) {
    const auto& fault = GetParam();
    BrokenCopy assets(fault);
    harness::TestPlatform platform(assets.copy);
    game::start(platform);  // the layout itself is sound
    const rt::Library& library = platform.runtime().library();
    rt::ArtCheck check(library);
    const std::size_t files = check.remaining();
    std::size_t slices = 0;
    try {
        // Zero-length slices: each parses one file, so a slice stays short however many there are.
        while (check.step(std::chrono::microseconds(0))) ++slices;
        FAIL() << fault.description << ": every SVG parsed";
    } catch (const rt::AssetError& e) {
        EXPECT_THAT(e.what(), HasSubstr(assets.broken.string()));
        // Named by the first symbol, in name order, of those that draw the file.
        const rt::Symbol* art = nullptr;
        for (const auto& [name, symbol] : library.symbols())
            if (!art && symbol.kind == rt::SymbolKind::Art && symbol.file == assets.broken) art = &symbol;
        ASSERT_NE(art, nullptr);
        EXPECT_THAT(e.what(), HasSubstr(rt::usedBy(*art)));
    }
    EXPECT_EQ(check.remaining(), files - slices - 1) << "one file per slice";
}

INSTANTIATE_TEST_SUITE_P(Faults, IdleFault, ::testing::ValuesIn(faults(Seen::Idle)), testName);

TEST(ArtCheck, ParsesEveryArtFileOfTheGameOnce) {
    harness::TestPlatform platform;
    const rt::Library& library = platform.runtime().library();
    std::set<fs::path> files;
    for (const auto& [name, symbol] : library.symbols())
        if (symbol.kind == rt::SymbolKind::Art) files.insert(symbol.file);
    rt::ArtCheck check(library);
    EXPECT_EQ(check.remaining(), files.size());
    while (check.step(std::chrono::milliseconds(5))) {
    }
    EXPECT_EQ(check.remaining(), 0u);
}

// Found when the first frame draws the intro's art, before librsvg decodes anything large.
class DrawnFault : public ::testing::TestWithParam<reliability::AssetFault> {};

TEST_P(DrawnFault, DrawingTheArtFailsNamingTheFileAndItsSymbol) {
    const auto& fault = GetParam();
    BrokenCopy assets(fault);
    auto library = rt::Library::load(assets.copy);
    const rt::Symbol* art = nullptr;
    for (const auto& [name, symbol] : library->symbols())
        if (symbol.kind == rt::SymbolKind::Art && symbol.file == assets.broken) art = &symbol;
    ASSERT_NE(art, nullptr);

    rt::Art object(*art);
    rt::Bitmap picture(64, 64);
    try {
        picture.draw(object);
        FAIL() << fault.description << ": the art was drawn";
    } catch (const rt::AssetError& e) {
        EXPECT_THAT(e.what(), HasSubstr(assets.broken.string()));
        EXPECT_THAT(e.what(), HasSubstr(rt::usedBy(*art)));
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, DrawnFault, ::testing::ValuesIn(faults(Seen::Drawn)), testName);

}  // namespace
