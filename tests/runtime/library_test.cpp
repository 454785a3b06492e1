/*
 * Checks what the asset library reports when its files or the code using it are wrong. The
 * BrokenLibrary cases write a small folder to disk, load it and compare the error text with the
 * parts a reader needs to find the fault. The Library cases use the good test library and cover
 * lookups by code and classes registered for a symbol.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "runtime_fixture.h"

namespace {

namespace fs = std::filesystem;

// Writes a small asset folder of its own for each case.
class BrokenLibrary : public ::testing::Test {
protected:
    // The process id keeps test programs running at the same time out of each other's folders.
    fs::path dir = fs::temp_directory_path() / ("cake-library-test-" + std::to_string(::getpid()));

    // Both folders must exist before write is called, because an output stream does not create
    // missing directories.
    void SetUp() override { fs::create_directories(dir / "library"); fs::create_directories(dir / "art"); }
    void TearDown() override { fs::remove_all(dir); }

    void write(const std::string& relative, const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the load. Opening it also empties an older file, which lets every case reuse the
        // name broken.json.
        std::ofstream(dir / relative) << text;
    }

    // An empty result means the load succeeded, and it then fails the substring checks. An
    // exception of another type is not caught here and fails the test.
    std::string loadError() {
        try {
            rt::Library::load(dir);
        } catch (const rt::AssetError& e) {
            return e.what();
        }
        return "";
    }
};

// Carries a width and height because art without them is refused, which would hide the fault a
// case is about.
const char* kGoodArt = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)";

TEST_F(BrokenLibrary, EachFaultGivesAMessageNamingTheFileAndTheProblem) {
    struct Case {
        const char* what;
        const char* library;
        // All of these parts must occur in the message, in any order, so the wording around them
        // may change freely.
        std::vector<std::string> mentions;
    };
    const Case cases[] = {
        {"malformed JSON", R"({ "symbols": { "a": { "kind": "clip", } )", {"broken.json", "not valid JSON"}},
        {"missing art file", R"({ "symbols": { "pic": { "kind": "art", "file": "art/none.svg" } } })",
         {"broken.json", "'pic'", "none.svg", "missing"}},
        {"unknown symbol", R"({ "symbols": { "a": { "kind": "clip", "children": [ { "symbol": "ghost" } ] } } })",
         {"broken.json", "'a'", "unknown symbol 'ghost'"}},
        {"unknown kind", R"({ "symbols": { "a": { "kind": "movie" } } })", {"broken.json", "unknown kind 'movie'"}},
        {"span beyond the frames", R"({ "symbols": { "ok": { "kind": "art", "file": "art/ok.svg" },
            "a": { "kind": "clip", "frames": 2, "children": [ { "name": "p", "symbol": "ok", "frames": [2, 3] } ] } } })",
         {"broken.json", "'p'", "frame 3 of only 2"}},
        {"a symbol inside itself", R"({ "symbols": { "a": { "kind": "clip", "children": [ { "symbol": "a" } ] } } })",
         {"broken.json", "contains itself"}},
        {"art without a size", R"({ "symbols": { "flat": { "kind": "art", "file": "art/flat.svg" } } })",
         {"broken.json", "flat.svg", "width and height"}},
        {"no symbols object", R"([1, 2, 3])", {"broken.json", "'symbols'"}},
        {"missing sound", R"({ "symbols": { "BgMusic": { "kind": "sound", "file": "music/gone.ogg" } } })",
         {"broken.json", "gone.ogg", "missing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("art/ok.svg", kGoodArt);
        write("art/flat.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"/>)");
        write("library/broken.json", c.library);
        std::string message = loadError();
        for (const auto& part : c.mentions) EXPECT_THAT(message, testing::HasSubstr(part));
    }
}

TEST_F(BrokenLibrary, ASymbolDefinedInTwoFilesIsRefused) {
    write("art/ok.svg", kGoodArt);
    write("library/a.json", R"({ "symbols": { "pic": { "kind": "art", "file": "art/ok.svg" } } })");
    write("library/b.json", R"({ "symbols": { "pic": { "kind": "art", "file": "art/ok.svg" } } })");
    // The message must name both files: the one being refused and the one that defined the symbol
    // first.
    EXPECT_THAT(loadError(), testing::AllOf(testing::HasSubstr("b.json"), testing::HasSubstr("already defined in"),
                                            testing::HasSubstr("a.json")));
}

TEST_F(BrokenLibrary, AnEmptyOrAbsentLibraryFolderIsNamed) {
    EXPECT_THAT(loadError(), testing::HasSubstr("holds no library file"));
    // The first load found the folder present but empty. Removing it gives the second fault, which
    // has its own message.
    fs::remove_all(dir / "library");
    EXPECT_THAT(loadError(), testing::HasSubstr("library folder is missing"));
}

class Library : public RuntimeTest {};

TEST_F(Library, AnUnknownSymbolAskedForByCodeIsNamed) {
    try {
        platform.runtime().library().instantiate("Level_9");
        // Reached only if instantiate did not throw. FAIL records the failure and leaves the test,
        // so the catch below is not involved.
        FAIL() << "no error";
    } catch (const rt::AssetError& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("no symbol named 'Level_9'"));
    }
}

TEST_F(Library, AMissingInstanceIsNamedWithItsClipAndFrame) {
    auto clip = show("steps");
    clip->setName("mcCheese");
    // Fc01 exists on frames 1 and 2 but not on 3, so the message has to give the current frame to
    // be of use.
    clip->gotoAndStop(3);
    try {
        clip->get("Fc01");
        FAIL() << "no error";
    } catch (const rt::MissingInstance& e) {
        EXPECT_THAT(e.what(), testing::HasSubstr("mcCheese frame 3: no instance named 'Fc01'"));
    }
}

TEST_F(Library, ARegisteredClassIsBuiltForItsSymbolWhereverItIsPlaced) {
    struct Target : rt::Clip {
        Target() : rt::Clip("target") {}
    };
    // Must come before show, since the children are built together with the clip that holds them.
    rt::registerClass<Target>("target");
    auto clip = show("steps");
    EXPECT_TRUE(std::dynamic_pointer_cast<Target>(clip->childByName("Cake_mc")));
    // The registry is shared by the whole program, so an entry left behind would change what later
    // tests get for this symbol. The check above is an EXPECT, so a failure there still reaches
    // this line.
    rt::ClassRegistry::remove("target");
}

}  // namespace
