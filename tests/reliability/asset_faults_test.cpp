// A missing, cut or malformed asset stops the headless start-up with an
// AssetError that names the file; nothing crashes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/art.h"
#include "platform/library.h"
#include "platform/render/bitmap.h"
#include "tests/game/game_fixture.h"
#include "tests/harness/test_platform.h"
#include "tests/reliability/broken_assets.h"
#include "tests/harness/temp_files.h"

namespace reliability {
// Test names and failures show the fault by its name.
void PrintTo(const AssetFault& fault, std::ostream* out) { *out << fault.name; }
}  // namespace reliability

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

using testfiles::TempFolder;

std::string loadError(const fs::path& assets) {
    try {
        rt::Library::load(assets);
    } catch (const rt::AssetError& e) {
        return e.what();
    }
    return "";
}

class LoaderFault : public ::testing::TestWithParam<reliability::AssetFault> {};

TEST_P(LoaderFault, StopsTheLoadWithAMessageNamingTheFile) {
    const auto& fault = GetParam();
    TempFolder temp;
    const fs::path copy = temp.path() / "assets";
    const fs::path broken = reliability::makeBrokenAssets(harness::TestPlatform::gameAssets(), copy, fault.name);

    const std::string message = loadError(copy);
    ASSERT_NE(message, "") << fault.description << ": the library loaded";
    EXPECT_THAT(message, HasSubstr(broken.string())) << fault.description;
    // The same fault stops the game before anything is shown.
    EXPECT_THROW(harness::TestPlatform platform(copy), rt::AssetError);
}

std::vector<reliability::AssetFault> faults(bool seenByLoader) {
    std::vector<reliability::AssetFault> out;
    for (const auto& f : reliability::assetFaults())
        if (f.seenByLoader == seenByLoader) out.push_back(f);
    return out;
}

std::string testName(const ::testing::TestParamInfo<reliability::AssetFault>& info) {
    std::string name = info.param.name;
    std::erase(name, '-');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Faults, LoaderFault, ::testing::ValuesIn(faults(true)), testName);

TEST(LateAssetFault, ArtCutAfterItsRootElementFailsWhenDrawnNamingTheFile) {
    TempFolder temp;
    const fs::path copy = temp.path() / "assets";
    const fs::path broken =
        reliability::makeBrokenAssets(harness::TestPlatform::gameAssets(), copy, "svg-truncated-body");
    auto library = rt::Library::load(copy);
    const rt::Symbol* art = nullptr;
    for (const auto& [name, symbol] : library->symbols())
        if (symbol.kind == rt::SymbolKind::Art && symbol.file == broken) art = &symbol;
    ASSERT_NE(art, nullptr);

    rt::Art object(*art);
    rt::Bitmap picture(64, 64);
    try {
        picture.draw(object);
        FAIL() << "half an SVG was drawn";
    } catch (const rt::AssetError& e) {
        EXPECT_THAT(e.what(), HasSubstr(broken.string()));
    }
}

TEST(LateAssetFault, AGameClassMissingFromTheLibraryStopsStartUpNamingTheLibrary) {
    TempFolder temp;
    const fs::path copy = temp.path() / "assets";
    const fs::path broken =
        reliability::makeBrokenAssets(harness::TestPlatform::gameAssets(), copy, "library-missing-class");
    harness::TestPlatform platform(copy);
    try {
        game::startAndSkipIntro(platform);
        FAIL() << "the game started without its exit dialog";
    } catch (const rt::AssetError& e) {
        EXPECT_THAT(e.what(), HasSubstr(broken.string()));
        EXPECT_THAT(e.what(), HasSubstr("Exit_page"));
    }
}

}  // namespace
