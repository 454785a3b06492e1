#include "tests/reliability/broken_assets.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/library.h"

namespace reliability {

namespace fs = std::filesystem;

namespace {

std::string read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("broken assets: cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("broken assets: cannot write " + file.string());
}

void cutTo(const fs::path& file, std::size_t size) {
    std::string bytes = read(file);
    if (bytes.size() <= size) throw std::runtime_error("broken assets: " + file.string() + " is too short to cut");
    write(file, bytes.substr(0, size));
}

// The first art placed on frame 1 of a symbol, depth first, bottom first.
const rt::Symbol* firstArt(const rt::Library& library, const rt::Symbol& symbol) {
    if (symbol.kind == rt::SymbolKind::Art) return &symbol;
    for (const auto* list : {&symbol.children, &symbol.up})
        for (const auto& placement : *list)
            if (placement.placedOn(1))
                if (const auto* art = firstArt(library, library.symbol(placement.symbol))) return art;
    return nullptr;
}

fs::path libraryFileOf(const fs::path& assets, const std::string& symbol) {
    return rt::Library::load(assets)->symbol(symbol).definedIn;
}

}  // namespace

const std::vector<AssetFault>& assetFaults() {
    static const std::vector<AssetFault> faults = {
        {"library-missing", "the library folder is missing", true},
        {"library-empty", "a library file is empty", true},
        {"library-truncated", "a library file is cut in half", true},
        {"library-unknown-symbol", "a library file places a symbol that does not exist", true},
        {"svg-missing", "the intro's art file is missing", true},
        {"svg-truncated-head", "the intro's art file is cut inside its root element", true},
        {"svg-not-svg", "the intro's art file holds no SVG", true},
        {"svg-truncated-body", "the intro's art file is cut after its root element", false},
        {"library-missing-class", "the library lacks the exit dialog that start-up creates", false},
        {"music-missing", "the music file is missing", true},
        {"music-not-music", "the music file holds text", false},
        {"music-truncated", "the music file is cut after its first page", false},
    };
    return faults;
}

fs::path introArt(const fs::path& assets) {
    auto library = rt::Library::load(assets);
    const auto* art = firstArt(*library, library->symbol("QFW_Quillfernlogo_mc_1"));
    if (!art) throw std::runtime_error("broken assets: the logo intro draws no art");
    return art->file;
}

fs::path makeBrokenAssets(const fs::path& assets, const fs::path& copy, const std::string& fault) {
    if (fs::exists(copy)) throw std::runtime_error("broken assets: " + copy.string() + " already exists");
    // The file names in the copy, found in the intact original.
    const fs::path art = copy / fs::relative(introArt(assets), assets);
    const fs::path shell = copy / fs::relative(libraryFileOf(assets, "Main"), assets);
    const fs::path music = copy / fs::relative(rt::Library::load(assets)->symbol("BgMusic").file, assets);
    fs::copy(assets, copy, fs::copy_options::recursive);

    if (fault == "library-missing") {
        fs::remove_all(copy / "library");
        return copy / "library";
    }
    if (fault == "library-empty") {
        write(shell, "");
        return shell;
    }
    if (fault == "library-truncated") {
        cutTo(shell, read(shell).size() / 2);
        return shell;
    }
    if (fault == "library-unknown-symbol") {
        auto doc = nlohmann::json::parse(read(shell));
        doc["symbols"]["Main"]["children"][0]["symbol"] = "no.such.symbol";
        write(shell, doc.dump(1));
        return shell;
    }
    if (fault == "library-missing-class") {
        auto doc = nlohmann::json::parse(read(shell));
        if (!doc["symbols"].erase("Exit_page")) throw std::runtime_error("broken assets: no Exit_page in " + shell.string());
        write(shell, doc.dump(1));
        return copy / "library";
    }
    if (fault == "svg-missing") {
        fs::remove(art);
        return art;
    }
    if (fault == "svg-truncated-head") {
        cutTo(art, read(art).find("<svg") + 8);
        return art;
    }
    if (fault == "svg-not-svg") {
        write(art, std::string("\x89PNG\r\n\x1a\n", 8) + std::string(200, '\x07'));
        return art;
    }
    if (fault == "svg-truncated-body") {
        const std::string bytes = read(art);
        const auto rootEnd = bytes.find('>', bytes.find("<svg"));
        cutTo(art, rootEnd + 1 + (bytes.size() - rootEnd) / 2);
        return art;
    }
    if (fault == "music-missing") {
        fs::remove(music);
        return music;
    }
    if (fault == "music-not-music") {
        write(music, "This is not music, only a note about music.\n");
        return music;
    }
    if (fault == "music-truncated") {
        // An Ogg file's first page is its stream header: the decoder starts, then finds nothing to play.
        cutTo(music, 60);
        return music;
    }
    throw std::runtime_error("broken assets: no fault named '" + fault + "'");
}

}  // namespace reliability
