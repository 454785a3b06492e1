/*
 * Builds a copy of an asset tree with one chosen defect and says which path the resulting error
 * should mention. The files to damage are located by loading the undamaged original; their paths
 * are then re-based onto the copy, since a damaged library could no longer be queried. After the
 * copy is made, a chain of name comparisons picks the edit, and each branch returns as soon as its
 * damage is done. The table of faults and that chain are tied together only by the name strings,
 * so a new fault needs an entry in both. Helpers throw when an edit would find nothing to change,
 * so that a fault does not quietly yield an intact copy.
 */
#include "tests/reliability/broken_assets.h"

#include <sys/stat.h>
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/library.h"

namespace reliability {

namespace fs = std::filesystem;

namespace {

constexpr const char* kIntro = "QFW_Quillfernlogo_mc_1";

// Binary mode keeps offsets and sizes equal to the bytes on disk, which the cuts and the PNG and
// Ogg data depend on.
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

// The size must be strictly below the current length. Equal or larger throws, because the file
// would stay whole and the test would be checking an undamaged asset.
void cutTo(const fs::path& file, std::size_t size) {
    std::string bytes = read(file);
    if (bytes.size() <= size) throw std::runtime_error("broken assets: " + file.string() + " is too short to cut");
    write(file, bytes.substr(0, size));
}

// The first art placed on frame 1 of a symbol, depth first, bottom first.
const rt::Symbol* firstArt(const rt::Library& library, const rt::Symbol& symbol) {
    // Art ends the recursion and is its own answer, so a symbol that is itself art is returned
    // without looking at placements.
    if (symbol.kind == rt::SymbolKind::Art) return &symbol;
    // Children are searched before the button's up look. A button's down look is left out, as it
    // is not what an untouched button shows.
    for (const auto* list : {&symbol.children, &symbol.up})
        for (const auto& placement : *list)
            if (placement.placedOn(1))
                if (const auto* art = firstArt(library, library.symbol(placement.symbol))) return art;
    // Null means that nothing under this symbol is drawn on frame 1. The result otherwise points
    // into the library, which must stay alive while it is used.
    return nullptr;
}

using json = nlohmann::json;

json readJson(const fs::path& file) { return json::parse(read(file)); }

void writeJson(const fs::path& file, const json& doc) { write(file, doc.dump(1)); }

// A library file whose symbols are these entries, with `twice` written a second time.
std::string withNameTwice(const json& doc, const std::string& twice) {
    // The text is put together by hand because a json object holds each key once, so dumping one
    // could never give a repeated name. `twice` must be a key of the symbols, and anything in the
    // document beside "symbols" is dropped.
    std::string text = "{\"symbols\": {";
    // Dumping the name as json adds its quotes and escapes. Each entry can end in a comma because
    // the repeated one still follows.
    for (const auto& [name, entry] : doc["symbols"].items()) text += json(name).dump() + ": " + entry.dump() + ",\n";
    return text + json(twice).dump() + ": " + doc["symbols"][twice].dump() + "}}\n";
}

// Lays out one PNG chunk: length, type, data, checksum, with both numbers big-endian. An empty
// IEND still takes 12 bytes: 4 for a length of 0, 4 for the type and 4 for the checksum.
void appendChunk(std::string& png, const char* type, const std::string& data) {
    auto u32 = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>(v >> shift & 0xFF));
    };
    u32(static_cast<std::uint32_t>(data.size()));
    // The checksum covers type and data together, while the length above counts the data alone.
    const std::string body = type + data;
    png += body;
    u32(static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

// A valid, fully transparent RGBA PNG of this size, made in a moment however
// large: rows are compressed in blocks that each end in a full flush, so one
// block's compressed bytes serve for all.
std::string blankPng(std::uint32_t width, std::uint32_t height) {
    constexpr std::uint32_t kRowsPerBlock = 100;
    // The image is built from whole blocks only. A height of 20,000 gives 200 blocks; 20,050 would
    // leave half a block and is refused.
    if (height % kRowsPerBlock) throw std::runtime_error("broken assets: the PNG height must be a multiple of 100");
    // A row is one filter byte followed by four bytes a pixel. At a width of 20,000 that is 80,001
    // bytes, so a block takes 8,000,100. Zero everywhere means filter type none and transparent
    // pixels.
    const std::string block(std::size_t(kRowsPerBlock) * (1 + 4 * std::size_t(width)), '\0');
    z_stream z{};
    // Negative window bits ask for raw deflate data without the zlib header and trailer. Those are
    // added once by hand around the repeated blocks; a header inside each block would spoil the
    // stream.
    if (deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_RLE) != Z_OK) throw std::runtime_error("broken assets: no zlib");
    // deflateBound covers the compressed data, and the 64 spare bytes leave room for the flush
    // marker, so one call can take the whole block.
    std::string once(deflateBound(&z, uLong(block.size())) + 64, '\0'), end(64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(block.data()));
    z.avail_in = uInt(block.size());
    z.next_out = reinterpret_cast<Bytef*>(once.data());
    z.avail_out = uInt(once.size());
    // A full flush ends on a byte boundary and forgets the earlier data, so these bytes decode
    // alike wherever they stand in the stream. A weaker flush could leave references back into the
    // preceding block.
    deflate(&z, Z_FULL_FLUSH);
    once.resize(once.size() - z.avail_out);
    z.next_out = reinterpret_cast<Bytef*>(end.data());
    z.avail_out = uInt(end.size());
    // No input is left, so this yields just the closing piece of the deflate stream, which must
    // come once, after the last copy of the block.
    deflate(&z, Z_FINISH);
    end.resize(end.size() - z.avail_out);
    deflateEnd(&z);

    uLong blockSum = adler32(1, reinterpret_cast<const Bytef*>(block.data()), uInt(block.size()));
    // 1 is the Adler-32 value of no data, the right start for combining.
    uLong sum = 1;
    // The two-byte zlib header that raw deflate left out.
    std::string stream = "\x78\xda";
    for (std::uint32_t i = 0; i < height / kRowsPerBlock; ++i) {
        stream += once;
        // Derives the checksum of the joined data from two checksums and the second length,
        // without reading the data again. For 20,000 x 20,000 that spares a pass over
        // 1,600,020,000 bytes.
        sum = adler32_combine(sum, blockSum, z_off_t(block.size()));
    }
    stream += end;
    // The zlib trailer is the checksum of the uncompressed data, high byte first.
    for (int shift = 24; shift >= 0; shift -= 8) stream.push_back(static_cast<char>(sum >> shift & 0xFF));

    std::string header;
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<char>(v >> shift & 0xFF));
    // The length is given because the literal contains zero bytes, at which a plain conversion
    // would stop.
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", stream);
    appendChunk(png, "IEND", "");
    return png;
}

// Packs three bytes into 24 bits and writes them as four 6-bit digits, so "Man" becomes "TWFu".
std::string base64(const std::string& bytes) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // Comparing i + 2 with the size, rather than i with size - 2, keeps the unsigned arithmetic
    // from wrapping for inputs under two bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = unsigned(static_cast<unsigned char>(bytes[i])) << 16 |
                           unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8 | static_cast<unsigned char>(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6) out.push_back(digits[v >> shift & 63]);
    }
    // One or two bytes are left over here, with the absent ones taken as zero bits and marked by
    // '='. "M" gives "TQ==" and "Ma" gives "TWE=".
    if (i < bytes.size()) {
        unsigned v = unsigned(static_cast<unsigned char>(bytes[i])) << 16;
        if (i + 1 < bytes.size()) v |= unsigned(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out.push_back(digits[v >> 18 & 63]);
        out.push_back(digits[v >> 12 & 63]);
        out.push_back(i + 1 < bytes.size() ? digits[v >> 6 & 63] : '=');
        out.push_back('=');
    }
    return out;
}

// The SVG with this markup added as its last element.
void addToSvg(const fs::path& svg, const std::string& markup) {
    std::string text = read(svg);
    // The last closing tag belongs to the root element, even when the drawing has nested svg
    // elements.
    const auto close = text.rfind("</svg>");
    if (close == std::string::npos) throw std::runtime_error("broken assets: no </svg> in " + svg.string());
    write(svg, text.insert(close, markup));
}

void makeFifo(const fs::path& path) {
    // mkfifo fails if the path exists, so any file there goes first. Removing a path that does not
    // exist is no error.
    fs::remove(path);
    if (mkfifo(path.c_str(), 0644) != 0) throw std::runtime_error("broken assets: cannot make a FIFO at " + path.string());
}

// A placement that depends on the data, in the intro clip's first frame.
void placeInIntro(const fs::path& file, const std::string& symbol) {
    json doc = readJson(file);
    // The frames pair is the first and last frame, so [1, 1] keeps the placement to frame 1 alone.
    doc["symbols"][kIntro]["children"].push_back({{"symbol", symbol}, {"frames", {1, 1}}});
    writeJson(file, doc);
}

// The path lies under `assets`; callers make it relative and attach it to the copy. It is returned
// by value, as the library loaded here is gone when the function ends.
fs::path libraryFileOf(const fs::path& assets, const std::string& symbol) {
    return rt::Library::load(assets)->symbol(symbol).definedIn;
}

}  // namespace

// The list is built on the first call and then shared. `Seen` records the stage at which each
// fault is expected to surface, so it has to change if a check moves to another stage.
const std::vector<AssetFault>& assetFaults() {
    static const std::vector<AssetFault> faults = {
        {"library-missing", "the library folder is missing", Seen::Loader},
        {"library-empty", "a library file is empty", Seen::Loader},
        {"library-truncated", "a library file is cut in half", Seen::Loader},
        {"library-unknown-symbol", "a library file places a symbol that does not exist", Seen::Loader},
        {"library-instance-explosion", "20 clips each place the next ten times, placed in the intro", Seen::Loader},
        {"library-deep-nesting", "a chain of 50,000 clips each holding the next, placed in the intro", Seen::Loader},
        {"library-huge-scale", "the intro places its art at a scale of 100,000", Seen::Loader},
        {"library-path-outside", "the intro's art is a file beside the assets folder, reached through ..", Seen::Loader},
        {"library-absolute-path", "the music is the system's password file, by absolute path", Seen::Loader},
        {"library-fifo", "a FIFO named like a library file sits in the library folder", Seen::Loader},
        {"library-duplicate-name", "a library file defines Main twice", Seen::Loader},
        {"library-duplicate-music", "the music's library file defines BgMusic twice", Seen::Loader},
        {"library-no-music", "the library has no BgMusic", Seen::Start},
        {"library-missing-class", "the library lacks the exit dialog that start-up creates", Seen::Start},
        {"exit-without-yes", "the exit dialog has no Yes_btn", Seen::Start},
        {"level-without-sequence", "Level_1 has no mcCheese", Seen::Start},
        {"svg-missing", "the intro's art file is missing", Seen::Loader},
        {"svg-fifo", "the intro's art file is a FIFO", Seen::Loader},
        {"svg-truncated-head", "the intro's art file is cut inside its root element", Seen::Loader},
        {"svg-not-svg", "the intro's art file holds no SVG", Seen::Loader},
        {"svg-huge-size", "the intro's art file says it is 100,000 units wide", Seen::Loader},
        {"svg-many-elements", "the intro's art file holds 2,000,000 elements", Seen::Loader},
        {"svg-huge-image-data", "the intro's art embeds a 20,000 x 20,000 PNG as a data: address", Seen::Drawn},
        {"svg-huge-image-file", "the intro's art embeds a 20,000 x 20,000 PNG file beside it", Seen::Drawn},
        {"svg-truncated-body", "the intro's art file is cut after its root element", Seen::Drawn},
        {"svg-truncated-level-2", "a piece of level 2 is cut after its root element", Seen::Idle},
        {"music-missing", "the music file is missing", Seen::Loader},
        {"music-not-music", "the music file holds text", Seen::Played},
        {"music-truncated", "the music file is cut after its first page", Seen::Played},
    };
    return faults;
}

fs::path introArt(const fs::path& assets) {
    auto library = rt::Library::load(assets);
    // The pointer leads into the library, which the local variable above keeps loaded until the
    // path has been copied out.
    const auto* art = firstArt(*library, library->symbol(kIntro));
    if (!art) throw std::runtime_error("broken assets: the logo intro draws no art");
    return art->file;
}

// The original must load without error, because it is loaded several times to find the files. When
// the defect is something absent that no remaining file can be blamed for, the library folder is
// returned instead of a file.
fs::path makeBrokenAssets(const fs::path& assets, const fs::path& copy, const std::string& fault) {
    if (fs::exists(copy)) throw std::runtime_error("broken assets: " + copy.string() + " already exists");
    // The file names in the copy, found in the intact original.
    const fs::path art = copy / fs::relative(introArt(assets), assets);
    // The path relative to the original is put under the copy: assets/library/a.json becomes
    // copy/library/a.json.
    const fs::path shell = copy / fs::relative(libraryFileOf(assets, "Main"), assets);
    const fs::path music = copy / fs::relative(rt::Library::load(assets)->symbol("BgMusic").file, assets);
    // Copying comes after the lookups, so an original that does not load throws before anything is
    // written.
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
        // erase returns how many entries it removed. Zero means that the layout has changed and
        // the fault would no longer exist, so it throws.
        if (!doc["symbols"].erase("Exit_page")) throw std::runtime_error("broken assets: no Exit_page in " + shell.string());
        write(shell, doc.dump(1));
        return copy / "library";
    }
    if (fault == "svg-missing") {
        fs::remove(art);
        return art;
    }
    if (fault == "svg-truncated-head") {
        // Keeps "<svg" and the next four bytes. With the tag at byte 0 the file shrinks to eight
        // bytes, and the rest of the root element's attributes are lost.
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
        // Keeps the whole root tag and half of what follows, so the size in the root can still be
        // read and the damage shows only when the body is parsed. With 1,000 bytes and the '>' at
        // 99, 100 + 901 / 2 = 550 bytes remain.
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
    const fs::path introFile = copy / fs::relative(libraryFileOf(assets, kIntro), assets);
    const fs::path extra = copy / "library" / "zz-extra.json";
    if (fault == "library-instance-explosion" || fault == "library-deep-nesting") {
        const bool wide = fault == "library-instance-explosion";
        // The wide tree needs only 190 placements in the file, yet its last level stands for 10^19
        // instances. The deep one has a single placement a level and strains recursion instead.
        const int count = wide ? 20 : 50000;
        json symbols = json::object();
        for (int i = 0; i < count; ++i) {
            json children = json::array();
            // The last clip gets an empty list, so the tree ends and no placement names an
            // undefined symbol.
            if (i + 1 < count)
                for (int k = 0; k < (wide ? 10 : 1); ++k) children.push_back({{"symbol", "hostile." + std::to_string(i + 1)}});
            symbols["hostile." + std::to_string(i)] = {{"kind", "clip"}, {"children", children}};
        }
        writeJson(extra, {{"symbols", symbols}});
        // Hangs the whole tree under a clip that is really shown, by way of its top clip.
        placeInIntro(introFile, "hostile.0");
        return extra;
    }
    if (fault == "library-huge-scale") {
        json doc = readJson(introFile);
        for (auto& child : doc["symbols"][kIntro]["children"]) child["scale"] = 1e5;
        writeJson(introFile, doc);
        return introFile;
    }
    if (fault == "library-path-outside" || fault == "svg-fifo" || fault == "svg-huge-size") {
        const auto library = rt::Library::load(assets);
        // Not null here: introArt made the same search on the same assets above and would have
        // thrown.
        const rt::Symbol* intro = firstArt(*library, library->symbol(kIntro));
        // The library file that defines the art symbol, which need not be the one that defines the
        // intro clip.
        const fs::path artFile = copy / fs::relative(intro->definedIn, assets);
        if (fault == "svg-fifo") {
            makeFifo(art);
            return art;
        }
        if (fault == "svg-huge-size") {
            std::string text = read(art);
            const auto rootEnd = text.find('>', text.find("<svg"));
            // The leading space stops the search from matching the end of a longer name such as
            // stroke-width.
            for (const std::string attribute : {" width=\"", " height=\""}) {
                const auto at = text.find(attribute);
                if (at == std::string::npos || at > rootEnd) throw std::runtime_error("broken assets: no" + attribute);
                // The value starts right after the opening quote, and the replacement runs up to
                // the closing one: in width="640" three characters give way to six.
                const auto value = at + attribute.size();
                text.replace(value, text.find('"', value) - value, "100000");
            }
            write(art, text);
            return art;
        }
        // A real drawing is put outside the copy, so that the path itself is at fault and not a
        // missing file. Overwriting lets several copies be made in the same parent folder.
        fs::copy_file(art, copy.parent_path() / "outside.svg", fs::copy_options::overwrite_existing);
        json doc = readJson(artFile);
        // From the copy's root this enters art, climbs back to the root and then once more to the
        // parent, where outside.svg lies.
        doc["symbols"][intro->name]["file"] = "art/../../outside.svg";
        writeJson(artFile, doc);
        return artFile;
    }
    const fs::path soundFile = copy / fs::relative(libraryFileOf(assets, "BgMusic"), assets);
    if (fault == "library-absolute-path") {
        json doc = readJson(soundFile);
        // Joining an absolute path onto a folder with fs::path discards the folder, so joining
        // alone would not keep this inside the assets.
        doc["symbols"]["BgMusic"]["file"] = "/etc/passwd";
        writeJson(soundFile, doc);
        return soundFile;
    }
    if (fault == "library-fifo") {
        makeFifo(extra);
        return extra;
    }
    if (fault == "library-duplicate-name") {
        write(shell, withNameTwice(readJson(shell), "Main"));
        return shell;
    }
    if (fault == "library-duplicate-music") {
        write(soundFile, withNameTwice(readJson(soundFile), "BgMusic"));
        return soundFile;
    }
    if (fault == "library-no-music") {
        json doc = readJson(soundFile);
        doc["symbols"].erase("BgMusic");
        writeJson(soundFile, doc);
        return copy / "library";
    }
    if (fault == "exit-without-yes" || fault == "level-without-sequence") {
        const bool exit = fault == "exit-without-yes";
        // The symbol that owns the placement, and the instance name to take out of it.
        const std::string symbol = exit ? "Exit_page" : "Level_1", instance = exit ? "Yes_btn" : "mcCheese";
        const fs::path file = copy / fs::relative(libraryFileOf(assets, symbol), assets);
        json doc = readJson(file);
        auto& children = doc["symbols"][symbol]["children"];
        const auto before = children.size();
        // Removes every placement with that name, since one left over would still satisfy the
        // game. erase already returns the next element, so the iterator advances only when nothing
        // was erased; unnamed placements count as "".
        for (auto it = children.begin(); it != children.end();)
            it = it->value("name", "") == instance ? children.erase(it) : it + 1;
        if (children.size() == before) throw std::runtime_error("broken assets: " + symbol + " has no " + instance);
        writeJson(file, doc);
        return file;
    }
    if (fault == "svg-many-elements") {
        std::string elements;
        // Four bytes for each "<g/>", 8,000,000 in all, reserved at once.
        elements.reserve(2'000'000 * 4);
        for (int i = 0; i < 2'000'000; ++i) elements += "<g/>";
        addToSvg(art, elements);
        return art;
    }
    if (fault == "svg-huge-image-data") {
        // The image is drawn only 10 units wide, so nothing in the SVG's own sizes hints at the
        // 1.6 GB that its pixels take once decoded.
        addToSvg(art, "<image width=\"10\" height=\"10\" href=\"data:image/png;base64," +
                          base64(blankPng(20000, 20000)) + "\"/>");
        return art;
    }
    if (fault == "svg-huge-image-file") {
        // The file lies beside the drawing because the relative href is resolved from the
        // drawing's own folder.
        write(art.parent_path() / "huge.png", blankPng(20000, 20000));
        addToSvg(art, R"(<image width="10" height="10" href="huge.png"/>)");
        return art;
    }
    if (fault == "svg-truncated-level-2") {
        // Art that only level 2 draws: far from anything the first screens show.
        const auto library = rt::Library::load(assets);
        const fs::path level2 = library->symbol("saveData_196").definedIn;
        std::map<fs::path, int> users;  // library files using each art file, level 2's counted apart
        // Used as bits: 1 for a use by level 2's library file, 2 for a use by another. Art shared
        // by both ends up as 3 and is passed over, as cutting it could show outside level 2.
        for (const auto& [name, symbol] : library->symbols())
            if (symbol.kind == rt::SymbolKind::Art) users[symbol.file] |= symbol.definedIn == level2 ? 1 : 2;
        const rt::Symbol* piece = nullptr;
        // There is no break, so the last match in the library's order is taken.
        for (const auto& [name, symbol] : library->symbols())
            if (symbol.kind == rt::SymbolKind::Art && users[symbol.file] == 1) piece = &symbol;
        if (!piece) throw std::runtime_error("broken assets: level 2 has no art of its own");
        const fs::path file = copy / fs::relative(piece->file, assets);
        const std::string bytes = read(file);
        const auto rootEnd = bytes.find('>', bytes.find("<svg"));
        cutTo(file, rootEnd + 1 + (bytes.size() - rootEnd) / 2);
        return file;
    }
    // Every branch above returns, so only an unknown name gets here, and by then the copy has been
    // made.
    throw std::runtime_error("broken assets: no fault named '" + fault + "'");
}

}  // namespace reliability
