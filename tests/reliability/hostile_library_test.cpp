// Library files written to hurt: trees of instances without bound, chains
// deep enough to overflow a recursive walk, paths out of the assets folder,
// files that block a reader, names given twice, art too large to rasterise,
// and layouts that lack what the game's code uses. Each is refused at load or
// start with a message naming the library file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/instance_tree.h"
#include "platform/library.h"
#include "platform/library_needs.h"
#include "platform/render/svg_limits.h"
#include "tests/harness/temp_files.h"
#include "tests/harness/test_platform.h"

namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;

// Its width of 100 units is the base for the art extents that the scale cases below expect.
const char* kArt = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50"><rect width="10" height="10"/></svg>)";

// Gives each test a fresh assets folder with one valid drawing. Tests add library files to it and
// compare the text of the load error.
class HostileLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir() / "library");
        fs::create_directories(dir() / "art");
        write("art/ok.svg", kArt);
    }
    // One level below the temporary folder, so a path that climbs out with .. still lands in space
    // the test owns.
    fs::path dir() const { return temp.path() / "assets"; }
    // Replaces whatever the file held, which lets a loop reuse one name for all its cases. The
    // folder must already exist, as opening a stream does not create it.
    void write(const std::string& relative, const std::string& text) const {
        std::ofstream(dir() / relative, std::ios::binary) << text;
    }
    // An empty string means that the load succeeded. Only AssetError is turned into text; another
    // exception type escapes and fails the test.
    std::string loadError() const {
        try {
            rt::Library::load(dir());
        } catch (const rt::AssetError& e) {
            return e.what();
        }
        return "";
    }

    testfiles::TempFolder temp;
};

// `count` clips named c0.., each placing the next `fanOut` times; the last places the art.
std::string chain(int count, int fanOut, const std::string& extra = "") {
    // The art is defined up front, so even the smallest chain has a symbol for its last clip to
    // place. Text passed as `extra` must bring its own leading comma.
    std::string symbols = R"("pic": { "kind": "art", "file": "art/ok.svg" })";
    for (int i = 0; i < count; ++i) {
        // chain(2, 2) gives c0 placing c1 twice and c1 placing pic twice. The art adds a level, so
        // a chain of `count` clips is count + 1 levels deep.
        const std::string next = i + 1 < count ? "c" + std::to_string(i + 1) : "pic";
        std::string children;
        for (int k = 0; k < fanOut; ++k) children += (k ? ", " : "") + std::string(R"({ "symbol": ")") + next + "\" }";
        symbols += ",\n\"c" + std::to_string(i) + R"(": { "kind": "clip", "children": [ )" + children + " ] }";
    }
    return "{ \"symbols\": {\n" + symbols + extra + "\n} }";
}

TEST_F(HostileLibrary, TreesOverTheirLimitsAreRefusedNamingTheFileAndSymbol) {
    struct Case {
        const char* what;
        std::string library;
        std::vector<std::string> mentions;
    };
    // chain(50, 1) is 51 levels with its art, just one too many. In the last case the scales
    // multiply along the path: 100 units x 40 x 3 = 12,000, with the sign of -3 ignored. Clip 'a'
    // alone reaches 4,000, so the message has to name 'b' and its placement.
    const Case cases[] = {
        {"20 clips each placing the next ten times", chain(20, 10), {"hostile.json", "instances, more than the 20000"}},
        {"a chain of 50,000 clips", chain(50000, 1), {"hostile.json", "50 levels"}},
        {"a chain one level too deep", chain(50, 1), {"hostile.json", "50 levels"}},
        {"art placed at a scale of 1e5",
         R"({ "symbols": { "pic": { "kind": "art", "file": "art/ok.svg" },
              "big": { "kind": "clip", "children": [ { "name": "p", "symbol": "pic", "scale": 1e5 } ] } } })",
         {"hostile.json", "'big'", "'p'", "scale 100000"}},
        {"scales that multiply past the limit",
         R"({ "symbols": { "pic": { "kind": "art", "file": "art/ok.svg" },
              "a": { "kind": "clip", "children": [ { "symbol": "pic", "scaleX": 40 } ] },
              "b": { "kind": "clip", "children": [ { "name": "inner", "symbol": "a", "scaleY": -3 } ] } } })",
         {"hostile.json", "'b'", "'inner'", "12000 units"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Writing over the same file leaves nothing of the previous case to cause the error.
        write("library/hostile.json", c.library);
        const std::string message = loadError();
        for (const auto& part : c.mentions) EXPECT_THAT(message, HasSubstr(part));
    }
}

TEST_F(HostileLibrary, TreesJustWithinTheLimitsLoad) {
    // The accepted side of both limits: 49 clips and their art make exactly 50 levels, and four
    // clips with ten placements each make 1 + 10 + 100 + 1,000 + 10,000 = 11,111 instances, under
    // the 20,000.
    for (const std::string& library : {chain(49, 1), chain(4, 10)}) {
        write("library/hostile.json", library);
        EXPECT_EQ(loadError(), "");
    }
}

// Keeps a wide margin between the real assets and the limits, so that the limits do not get in the
// way of ordinary growth in the artwork. Each maximum is taken over all symbols, and the three may
// come from different ones.
TEST(InstanceTree, TheGamesOwnAssetsUseAtMostATenthOfEachLimit) {
    auto library = rt::Library::load(harness::TestPlatform::gameAssets());
    const rt::InstanceLimits limits;
    int depth = 0;
    double instances = 0, extent = 0;
    for (const auto& [name, tree] : rt::checkInstanceTrees(library->symbols())) {
        depth = std::max(depth, tree.depth);
        instances = std::max(instances, tree.instances);
        extent = std::max(extent, tree.artExtent);
    }
    // Guards against a hollow pass: an empty or flat library would meet the three upper bounds
    // without proving anything.
    EXPECT_GT(depth, 2);
    // Multiplying the measured value avoids rounding in an integer division. Against a limit of
    // 50, a depth of 5 passes and 6 fails.
    EXPECT_LE(depth * 10, limits.depth);
    EXPECT_LE(instances * 10, limits.instances);
    EXPECT_LE(extent * 10, limits.artExtent);
}

TEST(InstanceTree, CountsEveryFrameAndLookAndTheWidestScaledArt) {
    std::map<std::string, rt::Symbol> symbols;
    // Adds an art symbol directly to the map, so the sizes are chosen here and no drawing has to
    // be read.
    auto art = [&](const std::string& name, double w, double h) {
        rt::Symbol& s = symbols[name];
        s.name = name;
        s.kind = rt::SymbolKind::Art;
        s.width = w;
        s.height = h;
    };
    art("wide", 30, 10);
    art("tall", 5, 40);
    rt::Symbol& button = symbols["button"];
    button.name = "button";
    button.kind = rt::SymbolKind::Button;
    button.up = {{"", "wide"}};
    button.down = {{"", "tall"}};
    rt::Symbol& clip = symbols["clip"];
    clip.name = "clip";
    // The first placement scales by 2 and 0.5, the second leaves the button as it is, and the
    // third mirrors the wide art with -1, which must not give a negative extent.
    clip.children = {{"", "button", 0, 0, 2, 0.5}, {"", "button"}, {"", "wide", 0, 0, -1, 1, true, 2, 2}};
    // The button counts itself and the art of both looks, 1 + 1 + 1 = 3, and its extent is the
    // tall art's 40. The clip adds both whole buttons and the single art to itself. Its extent is
    // the largest of 40 x 2, 40 and 30.
    const auto trees = rt::checkInstanceTrees(symbols);
    EXPECT_EQ(trees.at("button").depth, 2);
    EXPECT_EQ(trees.at("button").instances, 3);
    EXPECT_EQ(trees.at("button").artExtent, 40);
    EXPECT_EQ(trees.at("clip").depth, 3);
    EXPECT_EQ(trees.at("clip").instances, 1 + 3 + 3 + 1);
    EXPECT_EQ(trees.at("clip").artExtent, 80);  // the larger of a placement's two scales counts
}

TEST_F(HostileLibrary, PathsOutOfTheAssetsFolderAreRefused) {
    // A valid drawing really exists out there, so a refusal can come only from the path and not
    // from a missing file.
    write("../outside.svg", kArt);
    // The first three lead out of the folder. The last three name the assets folder itself or
    // nothing at all, which is no file inside it either.
    for (const char* path : {"../outside.svg", "art/../../outside.svg", "/etc/passwd", "", ".", "art/.."}) {
        SCOPED_TRACE(path);
        write("library/paths.json", std::string(R"({ "symbols": { "pic": { "kind": "art", "file": ")") + path +
                                        R"(" } } })");
        EXPECT_THAT(loadError(), AllOf(HasSubstr("paths.json"), HasSubstr("'pic'"), HasSubstr("stay inside")));
    }
    // All three lead to art/ok.svg after normalising. The rule concerns where a path ends up, so
    // one that contains .. is not refused for that alone.
    for (const char* path : {"./art/ok.svg", "art//ok.svg", "art/../art/ok.svg"}) {
        SCOPED_TRACE(path);
        write("library/paths.json", std::string(R"({ "symbols": { "pic": { "kind": "art", "file": ")") + path +
                                        R"(" } } })");
        EXPECT_EQ(loadError(), "");
    }
}

TEST_F(HostileLibrary, OnlyRegularFilesAreRead) {
    // Opening a FIFO for reading waits until something opens it for writing, and nothing here
    // does. If the loader stopped checking the file type, this test would hang rather than fail.
    ASSERT_EQ(mkfifo((dir() / "art/pipe.svg").c_str(), 0644), 0);
    // A folder with a music file's name: it exists, so checking for existence alone would let it
    // through.
    fs::create_directories(dir() / "music/folder.ogg");
    struct Case {
        const char* what;
        const char* library;
        const char* mention;
    };
    const Case cases[] = {
        {"art that is a FIFO", R"({ "symbols": { "pic": { "kind": "art", "file": "art/pipe.svg" } } })", "pipe.svg"},
        {"music that is a folder", R"({ "symbols": { "BgMusic": { "kind": "sound", "file": "music/folder.ogg" } } })",
         "folder.ogg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("library/files.json", c.library);
        EXPECT_THAT(loadError(), AllOf(HasSubstr("files.json"), HasSubstr(c.mention), HasSubstr("not a")));
    }
    // The faulty file has to go first, or its error could be reported in place of the one expected
    // for b.json.
    fs::remove(dir() / "library/files.json");
    write("library/a.json", R"({ "symbols": {} })");
    // Here the FIFO is itself a library file, found by listing the folder and not through a
    // symbol's path. With a.json valid, it is the only defect left.
    ASSERT_EQ(mkfifo((dir() / "library/b.json").c_str(), 0644), 0);
    EXPECT_THAT(loadError(), AllOf(HasSubstr("b.json"), HasSubstr("not a regular file")));
}

TEST_F(HostileLibrary, ANameGivenTwiceInOneObjectIsRefusedWithTheSymbol) {
    struct Case {
        const char* library;
        const char* mention;
    };
    // An ordinary parse into a json object would keep one of the values without a word, so
    // repetition must be noticed while reading. The third case repeats 'y' with an equal value,
    // which is refused all the same and reported under the enclosing symbol. The fourth has no
    // symbol to name.
    const Case cases[] = {
        {R"({ "symbols": { "pic": { "kind": "art", "file": "art/ok.svg" }, "pic": { "kind": "clip" } } })",
         "symbol 'pic' is defined twice"},
        {R"({ "symbols": { "pic": { "kind": "art", "file": "art/ok.svg", "x": 1, "x": 2 } } })",
         "symbol 'pic' gives 'x' twice"},
        {R"({ "symbols": { "c": { "kind": "clip", "children": [ { "symbol": "pic", "y": 1, "y": 1 } ] },
              "pic": { "kind": "art", "file": "art/ok.svg" } } })",
         "symbol 'c' gives 'y' twice"},
        {R"({ "symbols": {}, "symbols": {} })", "'symbols' is given twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.library);
        write("library/twice.json", c.library);
        EXPECT_THAT(loadError(), AllOf(HasSubstr("twice.json"), HasSubstr(c.mention)));
    }
    // The same key in sibling objects is no repetition.
    write("library/twice.json", R"({ "symbols": { "c": { "kind": "clip", "children": [ { "symbol": "pic", "x": 1 },
        { "symbol": "pic", "x": 2 } ] }, "pic": { "kind": "art", "file": "art/ok.svg", "x": 3 } } })");
    EXPECT_EQ(loadError(), "");
}

TEST_F(HostileLibrary, ArtTooLargeIsRefusedAtLoadNamingTheFiles) {
    struct Case {
        const char* what;
        std::string svg;
        std::string mention;
    };
    // The declared size is a modest 10 x 10 and the padding is only spaces, so the file's length
    // is the sole reason to refuse it.
    const std::string large = std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)") +
                              std::string(3'000'000, ' ') + "</svg>";
    // The view box case has no width or height, so its size has to come from the view box. Its 1e6
    // is printed as 1e+06.
    const Case cases[] = {
        {"a huge intrinsic size", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20000" height="10"/>)",
         "20000 x 10 units"},
        {"a huge view box", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 1e6"/>)", "10 x 1e+06 units"},
        {"a file of 3 MB", large, std::to_string(large.size()) + " bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("art/big.svg", c.svg);
        write("library/big.json", R"({ "symbols": { "pic": { "kind": "art", "file": "art/big.svg" } } })");
        EXPECT_THAT(loadError(), AllOf(HasSubstr("big.json"), HasSubstr("big.svg"), HasSubstr(c.mention)));
    }
}

// Images in SVGs, sized from their headers before librsvg decodes them.
class EmbeddedImage : public HostileLibrary {
protected:
    // Calls the check directly, without a library file, and returns its message or "" when the
    // drawing is accepted. The drawing is 10 x 10 and lies in art, so its own size is never the
    // cause, and relative hrefs are looked up in that folder.
    std::string refusal(const std::string& image) {
        write("art/pic.svg", std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)") + image +
                                 "</svg>");
        try {
            rt::checkArtBeforeParsing(dir() / "art/pic.svg");
        } catch (const rt::AssetError& e) {
            return e.what();
        }
        return "";
    }
};

// PNG stores its numbers high byte first: 20,000 is 0x4E20 and becomes 00 00 4E 20.
std::string be32(std::uint32_t v) {
    return {char(v >> 24), char(v >> 16 & 0xFF), char(v >> 8 & 0xFF), char(v & 0xFF)};
}
// Signature, chunk length 13, type and the 13 header bytes, with no checksum or pixels after them.
// That is enough for a check that reads only the size, and it keeps a 20,000 x 20,000 image to 29
// bytes. The explicit lengths are needed because the literals contain zero bytes.
std::string pngHead(std::uint32_t w, std::uint32_t h) {
    return std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16) + be32(w) + be32(h) + std::string("\x08\x06\0\0\0", 5);
}
// GIF stores its sizes low byte first in 16 bits, so 5,000, or 0x1388, becomes 88 13.
std::string gifHead(unsigned w, unsigned h) {
    return std::string("GIF89a") + char(w & 0xFF) + char(w >> 8) + char(h & 0xFF) + char(h >> 8) + std::string(4, '\0');
}
// A JPEG start, an APP0 segment to skip, then a baseline frame header.
std::string jpegHead(unsigned w, unsigned h) {
    // The segment length of 5 counts its own two bytes and "JFI", so a reader that skips it
    // correctly lands on the FF C0 marker. A JPEG frame header gives the height before the width,
    // the reverse of this function's parameters.
    return std::string("\xFF\xD8\xFF\xE0\x00\x05JFI\xFF\xC0\x00\x11\x08", 14) + char(h >> 8) + char(h & 0xFF) +
           char(w >> 8) + char(w & 0xFF) + std::string(12, '\0');
}
// One loop handles full groups and the tail: absent bytes count as zero bits, and their digits are
// replaced by '='.
std::string base64(const std::string& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        unsigned v = unsigned(static_cast<unsigned char>(bytes[i])) << 16;
        if (i + 1 < bytes.size()) v |= unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8;
        if (i + 2 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 2]);
        out += digits[v >> 18 & 63];
        out += digits[v >> 12 & 63];
        out += i + 1 < bytes.size() ? digits[v >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? digits[v & 63] : '=';
    }
    return out;
}

TEST_F(EmbeddedImage, TooManyPixelsOrAnUnknownSizeIsRefusedBeforeParsing) {
    // These lie beside pic.svg, where the cases refer to them by bare name.
    write("art/huge.png", pngHead(20000, 20000));
    write("art/fine.png", pngHead(4096, 4096));
    write("art/text.png", "not an image at all");
    struct Case {
        std::string image;
        const char* mention;  // nullptr: accepted
    };
    // 4096 x 4096, or 16,777,216 pixels, is accepted, while 65000 x 300, or 19,500,000, is
    // refused. A small image ahead of a huge one shows that the check does not stop at the first.
    // The sub folder does not exist, so that path is judged after normalising. <imagery> shows
    // that the whole element name must match.
    const Case cases[] = {
        {R"(<image href="data:image/png;base64,)" + base64(pngHead(20000, 20000)) + R"("/>)", "20000 x 20000 pixels"},
        {R"(<image xlink:href="data:image/gif;base64,)" + base64(gifHead(5000, 5000)) + R"("/>)", "5000 x 5000"},
        {R"(<image href="data:image/jpeg;base64,)" + base64(jpegHead(65000, 300)) + R"("/>)", "65000 x 300"},
        {R"(<image href="huge.png"/>)", "20000 x 20000 pixels from 'huge.png'"},
        {R"(<image href="text.png"/>)", "cannot be read"},
        {R"(<image href="gone.png"/>)", "'gone.png', which is missing"},
        {R"(<image href="../art/huge.png"/>)", "outside its folder"},
        {R"(<image href="/etc/passwd"/>)", "outside its folder"},
        {R"(<image href="file:///etc/passwd"/>)", "outside its folder"},
        {R"(<image href="data:image/png;base64,)" + base64(pngHead(100, 100)) + R"("/><image href="huge.png"/>)",
         "from 'huge.png'"},
        {R"(<image href="data:image/png;base64,)" + base64(pngHead(100, 100)) + R"("/>)", nullptr},
        {R"(<image href="fine.png"/>)", nullptr},
        {R"(<image href="./sub/../fine.png"/>)", nullptr},
        {R"(<imagery href="huge.png"/>)", nullptr},
    };
    for (const Case& c : cases) {
        // Shortened because the embedded data would swamp the trace.
        SCOPED_TRACE(c.image.substr(0, 80));
        const std::string message = refusal(c.image);
        // Accepted cases must leave the loop here, since a null mention cannot be turned into the
        // text that HasSubstr needs.
        if (!c.mention) {
            EXPECT_EQ(message, "");
            continue;
        }
        EXPECT_THAT(message, AllOf(HasSubstr("pic.svg"), HasSubstr(c.mention)));
    }
}

// What the game's code uses of the layout, checked against a small library.
class Needs : public HostileLibrary {
protected:
    void SetUp() override {
        // The base set-up comes first, as it creates the folder written to next and the drawing
        // that these symbols use.
        HostileLibrary::SetUp();
        // Fc01 is placed on frame 2 of 3 only, so the frame cases have one hit and one miss.
        // BgMusic exists but is art, which separates a wrong kind from a missing symbol.
        write("library/shell.json", R"({ "symbols": {
            "pic": { "kind": "art", "file": "art/ok.svg" },
            "BgMusic": { "kind": "art", "file": "art/ok.svg" },
            "cake": { "kind": "clip", "children": [ { "name": "tier", "symbol": "pic" } ] },
            "seq": { "kind": "clip", "frames": 3, "children": [
                { "name": "Cake_mc", "symbol": "cake" },
                { "name": "Fc01", "symbol": "pic", "frames": [2, 2] } ] } } })");
    }
    // The load is inside the try as well, so a mistake in the small library itself would show up
    // as a message too, and fail the cases that expect none.
    std::string error(const rt::LibraryNeeds& needs) {
        try {
            needs.check(*rt::Library::load(dir()));
        } catch (const rt::AssetError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(Needs, ALayoutWithoutWhatTheCodeUsesIsNamedWithFileSymbolAndInstance) {
    using Declare = std::function<void(rt::LibraryNeeds&)>;
    struct Case {
        const char* what;
        Declare declare;
        std::vector<std::string> mentions;  // empty: the need is met
    };
    // A slash steps through a placement into the symbol it places: Cake_mc/tier goes from seq to
    // cake and looks for tier there. A miss further down must name both that inner symbol and the
    // way to it. A symbol that is missing altogether belongs to no file, so only the library can
    // be named.
    const Case cases[] = {
        {"an instance present", [](rt::LibraryNeeds& n) { n.instance("seq", "Cake_mc"); }, {}},
        {"a nested instance present", [](rt::LibraryNeeds& n) { n.instance("seq", "Cake_mc/tier"); }, {}},
        {"an instance on its frame", [](rt::LibraryNeeds& n) { n.instance("seq", "Fc01", 2); }, {}},
        {"the right frame count", [](rt::LibraryNeeds& n) { n.frames("seq", 3); }, {}},
        {"an instance missing", [](rt::LibraryNeeds& n) { n.instance("seq", "Next_btn"); },
         {"shell.json", "symbol 'seq'", "'Next_btn'"}},
        {"an instance on another frame", [](rt::LibraryNeeds& n) { n.instance("seq", "Fc01", 3); },
         {"shell.json", "'Fc01' on frame 3"}},
        {"a nested instance missing", [](rt::LibraryNeeds& n) { n.instance("seq", "Cake_mc/top"); },
         {"shell.json", "symbol 'cake'", "placed as 'Cake_mc' in 'seq'", "'top'"}},
        {"a symbol missing", [](rt::LibraryNeeds& n) { n.instance("Exit_page", "Yes_btn"); },
         {"library", "no symbol named 'Exit_page'"}},
        {"music missing", [](rt::LibraryNeeds& n) { n.symbol("Music", rt::SymbolKind::Sound); },
         {"library", "'Music'", "sound"}},
        {"music of the wrong kind", [](rt::LibraryNeeds& n) { n.symbol("BgMusic", rt::SymbolKind::Sound); },
         {"shell.json", "'BgMusic' is art", "as sound"}},
        {"a frame count that differs", [](rt::LibraryNeeds& n) { n.frames("seq", 12); },
         {"shell.json", "'seq' has 3 frames", "12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each case, so that needs declared earlier are not checked again.
        rt::LibraryNeeds needs;
        c.declare(needs);
        const std::string message = error(needs);
        if (c.mentions.empty()) {
            EXPECT_EQ(message, "");
        }
        for (const auto& part : c.mentions) EXPECT_THAT(message, HasSubstr(part));
    }
}

// The counterpart to the small library above: the needs declared for the game itself are checked
// against its real assets. Renaming an instance or symbol on one side only makes this fail.
TEST(GameNeeds, TheGamesOwnLayoutMeetsEveryNeedOfItsCode) {
    harness::TestPlatform platform;
    EXPECT_NO_THROW(rt::LibraryNeeds::game().check(platform.runtime().library()));
}

}  // namespace
