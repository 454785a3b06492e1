/*
 * Reads the JSON library files into one map of symbols and makes display objects from it. Loading
 * sorts the files, parses each one while noting repeated names, and turns the entries into
 * symbols. Placements are checked only after all files are merged, because a symbol may place one
 * defined in a later file; the tree limits come last. Afterwards construct() is the common base of
 * place() and instantiate(), and it prefers a factory from the process-wide class registry to the
 * symbol's own kind.
 */
#include "library.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <cctype>
#include <set>
#include <sstream>
#include <tuple>
#include <unordered_set>

#include "art.h"
#include "asset_files.h"
#include "button.h"
#include "clip.h"
#include "instance_tree.h"

namespace rt {

namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;

std::string named(const std::string& s) { return "'" + s + "'"; }

[[noreturn]] void fail(const fs::path& file, const std::string& what) {
    throw AssetError(file.string() + ": " + what);
}

// The fallback stands in only for an absent key. A key that is present with another type, null
// included, is an error.
double number(const json& j, const char* key, double fallback, const fs::path& file, const std::string& where) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) fail(file, where + ": '" + key + "' must be a number");
    return j[key].get<double>();
}

// The size of an SVG drawing from its root element: width and height, else the viewBox.
void readSvgSize(const fs::path& svgFile, double& width, double& height, const fs::path& libraryFile,
                 const std::string& where) {
    const std::string art = where + ": art file " + svgFile.string();
    if (std::string why = unreadableBecause(svgFile); !why.empty()) fail(libraryFile, art + " " + why);
    std::error_code ec;
    const auto bytes = fs::file_size(svgFile, ec);
    // If the size cannot be determined, ec is set and the limit is passed over; opening the file
    // below then decides whether it is usable.
    if (!ec && bytes > kMaxArtFileBytes)
        fail(libraryFile, art + " is " + std::to_string(bytes) + " bytes, more than the " +
                              std::to_string(kMaxArtFileBytes) + " an art file may have");
    std::ifstream in(svgFile, std::ios::binary);
    if (!in) fail(libraryFile, art + " cannot be read");
    // Only the first 4096 bytes are searched, so the root element's opening tag has to end within
    // them. A shorter file is cut to the bytes actually read, which keeps the padding zeros out of
    // the search.
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    auto start = head.find("<svg");
    auto end = start == std::string::npos ? start : head.find('>', start);
    if (end == std::string::npos)
        fail(libraryFile, where + ": art file " + svgFile.string() + " has no <svg> root element");
    std::string tag = head.substr(start, end - start);
    // Finds an attribute's quoted value in the tag, or returns empty text. The name must follow
    // white space and be followed by '=', so a search for "width" passes over "stroke-width" and
    // goes on to the next match.
    auto attribute = [&](const std::string& name) -> std::string {
        for (std::size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
            bool wordStart = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
            std::size_t eq = tag.find_first_not_of(" \t\r\n", at + name.size());
            if (!wordStart || eq == std::string::npos || tag[eq] != '=') continue;
            std::size_t open = tag.find_first_not_of(" \t\r\n", eq + 1);
            if (open == std::string::npos || (tag[open] != '"' && tag[open] != '\'')) continue;
            std::size_t close = tag.find(tag[open], open + 1);
            if (close == std::string::npos) return {};
            return tag.substr(open + 1, close - open - 1);
        }
        return {};
    };
    // Accepts a positive number alone or with "px", such as "120" or "120px". "100%" and "10em"
    // are refused because text remains after the number. The output is written even on refusal, so
    // it counts only when the result is true.
    auto length = [](const std::string& text, double& out) {
        char* rest = nullptr;
        out = std::strtod(text.c_str(), &rest);
        return rest != text.c_str() && (*rest == '\0' || std::string(rest) == "px") && out > 0;
    };
    std::istringstream box(attribute("viewBox"));
    double minX, minY;
    // Both attributes must be usable, else both sizes come from the viewBox: width="100%" with
    // viewBox "0 0 300 200" gives 300 x 200. The stream extraction overwrites whatever length()
    // left behind.
    if (!(length(attribute("width"), width) && length(attribute("height"), height)) &&
        !(box >> minX >> minY >> width >> height && width > 0 && height > 0))
        fail(libraryFile, art + " gives no usable width and height");
    // This also stops "inf", which strtod accepts and which passes the test for a positive length.
    if (!(width <= kMaxArtSize && height <= kMaxArtSize))
        fail(libraryFile, art + " is " + (std::ostringstream() << width << " x " << height).str() +
                              " units, more than the " + std::to_string(int(kMaxArtSize)) + " a side may have");
}

std::vector<Placement> readPlacements(const json& list, const fs::path& file, const std::string& where) {
    std::vector<Placement> out;
    if (!list.is_array()) fail(file, where + " must be a list of placements");
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& p = list[i];
        std::string at = where + " #" + std::to_string(i + 1);
        if (!p.is_object()) fail(file, at + " must be an object");
        if (!p.contains("symbol") || !p["symbol"].is_string()) fail(file, at + " has no 'symbol' name");
        Placement placement;
        placement.symbol = p["symbol"].get<std::string>();
        if (p.contains("name")) {
            if (!p["name"].is_string()) fail(file, at + ": 'name' must be text");
            placement.name = p["name"].get<std::string>();
        }
        // From here on messages carry the instance name as well as the position, or the symbol
        // name when the placement is unnamed.
        at += " (" + (placement.name.empty() ? placement.symbol : placement.name) + ")";
        placement.x = number(p, "x", 0, file, at);
        placement.y = number(p, "y", 0, file, at);
        // "scale" is the default for both axes and either axis can override it: scale 2 with
        // scaleY 3 gives 2 by 3.
        double scale = number(p, "scale", 1, file, at);
        placement.scaleX = number(p, "scaleX", scale, file, at);
        placement.scaleY = number(p, "scaleY", scale, file, at);
        if (p.contains("visible")) {
            if (!p["visible"].is_boolean()) fail(file, at + ": 'visible' must be true or false");
            placement.visible = p["visible"].get<bool>();
        }
        // Without "frames" the placement keeps its default span, and readSymbol() turns an end of
        // INT_MAX into the clip's last frame.
        if (p.contains("frames")) {
            const json& span = p["frames"];
            if (!span.is_array() || span.size() != 2 || !span[0].is_number_integer() || !span[1].is_number_integer())
                fail(file, at + ": 'frames' must be [from, to]");
            placement.from = span[0].get<int>();
            placement.to = span[1].get<int>();
            // Frames count from 1 and both ends are included, so [3, 3] is one frame, while [0, 4]
            // and [5, 2] are refused.
            if (placement.from < 1 || placement.to < placement.from)
                fail(file, at + ": 'frames' [" + std::to_string(placement.from) + ", " +
                               std::to_string(placement.to) + "] is not a span of frames");
        }
        out.push_back(std::move(placement));
    }
    return out;
}

// Reads a document as the parser does, noting the first name given twice in
// one object: the parser would keep only the last, hiding a symbol or a setting.
class DuplicateNameReader : public nlohmann::detail::json_sax_dom_parser<json> {
public:
    // The true lets the base class throw on a syntax error, which load() catches and reports with
    // the file name.
    explicit DuplicateNameReader(json& doc) : json_sax_dom_parser(doc, true) {}

    const std::string& duplicate() const { return duplicate_; }

    // sax_parse is a template on the reader's type, so this method and the two below take effect
    // by hiding the base's, not by virtual dispatch. Each must pass its event on, or the document
    // would not be built.
    bool start_object(std::size_t size) {
        if (++depth_ > names_.size()) names_.emplace_back();
        // Sibling objects at one depth share a set, so it has to be emptied here; otherwise the
        // second placement in a list would seem to repeat the "x" of the first.
        names_[depth_ - 1].clear();
        return json_sax_dom_parser::start_object(size);
    }
    bool end_object() {
        --depth_;
        return json_sax_dom_parser::end_object();
    }
    bool key(std::string& name) {
        // Depth 1 is the document, depth 2 the 'symbols' object, whose names are symbols.
        if (depth_ == 2) symbol_ = name;
        // Only the first repeat is kept, and parsing goes on. A placement lies at depth 4, so two
        // "x" keys in one inside symbol 'a' are reported as "symbol 'a' gives 'x' twice".
        if (!names_[depth_ - 1].insert(name).second && duplicate_.empty()) {
            if (depth_ == 1) duplicate_ = named(name) + " is given twice";
            else if (depth_ == 2) duplicate_ = "symbol " + named(name) + " is defined twice";
            else duplicate_ = "symbol " + named(symbol_) + " gives " + named(name) + " twice";
        }
        return json_sax_dom_parser::key(name);
    }

private:
    std::size_t depth_ = 0;
    std::vector<std::unordered_set<std::string>> names_;  // per open object, reused
    std::string symbol_;
    std::string duplicate_;
};

// Sizes of the art files read so far: many symbols share one drawing.
using SvgSizes = std::map<fs::path, std::pair<double, double>>;

// Turns one entry into a Symbol, filling only the fields of its kind. Whether the placed symbols
// exist is left to load(), since they may not have been read yet.
Symbol readSymbol(const std::string& name, const json& j, const fs::path& file, const fs::path& assets,
                  SvgSizes& sizes) {
    std::string where = "symbol " + named(name);
    if (!j.is_object()) fail(file, where + " must be an object");
    if (!j.contains("kind") || !j["kind"].is_string()) fail(file, where + " has no 'kind'");
    Symbol s;
    s.name = name;
    s.definedIn = file;
    std::string kind = j["kind"].get<std::string>();
    if (kind == "clip") {
        s.kind = SymbolKind::Clip;
        if (j.contains("frames")) {
            if (!j["frames"].is_number_integer() || j["frames"].get<int>() < 1)
                fail(file, where + ": 'frames' must be a whole number of at least 1");
            s.frames = j["frames"].get<int>();
        }
        if (j.contains("play")) {
            if (!j["play"].is_boolean()) fail(file, where + ": 'play' must be true or false");
            s.play = j["play"].get<bool>();
        }
        if (j.contains("children")) s.children = readPlacements(j["children"], file, where + " child");
        for (auto& p : s.children) {
            // The open end is settled here because the frame count belongs to the clip, not the
            // placement. In a clip of 10 frames a placement without a span gets 10 as its end, and
            // one up to 12 is refused.
            if (p.to == INT_MAX) p.to = s.frames;
            if (p.to > s.frames)
                fail(file, where + ": child " + named(p.name.empty() ? p.symbol : p.name) + " is placed up to frame " +
                               std::to_string(p.to) + " of only " + std::to_string(s.frames));
        }
    } else if (kind == "button") {
        s.kind = SymbolKind::Button;
        // Only the up look is required; a missing over or down look leaves that list empty.
        if (!j.contains("up")) fail(file, where + ": a button needs an 'up' look");
        s.up = readPlacements(j["up"], file, where + " up look");
        if (j.contains("over")) s.over = readPlacements(j["over"], file, where + " over look");
        if (j.contains("down")) s.down = readPlacements(j["down"], file, where + " down look");
    } else if (kind == "art" || kind == "sound") {
        s.kind = kind == "art" ? SymbolKind::Art : SymbolKind::Sound;
        if (!j.contains("file") || !j["file"].is_string()) fail(file, where + " has no 'file'");
        s.file = assetPath(assets, j["file"].get<std::string>(), file, where);
        if (s.kind == SymbolKind::Art) {
            s.x = number(j, "x", 0, file, where);
            s.y = number(j, "y", 0, file, where);
            // Keyed by the resolved path, so a drawing shared by several symbols, even from
            // different library files, is opened and measured once.
            auto known = sizes.find(s.file);
            if (known != sizes.end()) {
                std::tie(s.width, s.height) = known->second;
            } else {
                readSvgSize(s.file, s.width, s.height, file, where);
                sizes[s.file] = {s.width, s.height};
            }
        } else if (std::string why = unreadableBecause(s.file); !why.empty()) {
            // A sound is only tested for being readable here; its content is not decoded.
            fail(file, where + ": sound file " + s.file.string() + " " + why);
        }
    } else {
        fail(file, where + ": unknown kind " + named(kind) + " (clip, button, art or sound)");
    }
    return s;
}

}  // namespace

// The library is handed out only after every check has passed; an exception on the way discards
// what was read so far.
std::shared_ptr<Library> Library::load(const fs::path& assetsDir) {
    auto library = std::make_shared<Library>();
    library->root_ = assetsDir;
    fs::path folder = assetsDir / "library";
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) throw AssetError(folder.string() + ": the asset library folder is missing");
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        if (std::string why = unreadableBecause(entry.path()); !why.empty()) fail(entry.path(), why);
        files.push_back(entry.path());
    }
    // Directory order is unspecified. Sorting makes it predictable which file is read first, and
    // so which of two files is blamed for a symbol they both define.
    std::sort(files.begin(), files.end());
    if (files.empty()) throw AssetError(folder.string() + ": holds no library file (*.json)");

    SvgSizes sizes;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) fail(file, "cannot be read");
        // Parsing from memory is several times faster than from the stream.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        json doc;
        DuplicateNameReader reader(doc);
        try {
            json::sax_parse(text, &reader);
        } catch (const json::parse_error& e) {
            fail(file, std::string("is not valid JSON: ") + e.what());
        }
        // The reader records a repeat instead of throwing, so it must be asked once the parse is
        // over.
        if (!reader.duplicate().empty()) fail(file, reader.duplicate());
        if (!doc.is_object() || !doc.contains("symbols") || !doc["symbols"].is_object())
            fail(file, "must be an object with a 'symbols' object");
        for (const auto& [name, entry] : doc["symbols"].items()) {
            // The reader sees one file at a time, so a name defined in two files is caught here,
            // before the assignment below could replace the first symbol.
            if (library->symbols_.count(name))
                fail(file, "symbol " + named(name) + " is already defined in " +
                               library->symbols_[name].definedIn.string());
            library->symbols_[name] = readSymbol(name, entry, file, assetsDir, sizes);
        }
    }

    // Every placement names a symbol that exists and can be placed, with no symbol inside itself.
    for (const auto& [name, s] : library->symbols_) {
        auto check = [&](const std::vector<Placement>& list) {
            for (const auto& p : list) {
                auto it = library->symbols_.find(p.symbol);
                if (it == library->symbols_.end())
                    fail(s.definedIn, "symbol " + named(name) + " places unknown symbol " + named(p.symbol));
                // construct() has no display object to make for a sound, so such a placement is
                // refused at load instead of when it is built.
                if (it->second.kind == SymbolKind::Sound)
                    fail(s.definedIn, "symbol " + named(name) + " places the sound " + named(p.symbol));
            }
        };
        check(s.children);
        check(s.up);
        check(s.over);
        check(s.down);
    }
    // The measurements are dropped; the call matters for what it throws on loops and exceeded
    // limits.
    checkInstanceTrees(library->symbols_);
    return library;
}

std::string usedBy(const Symbol& s) {
    const char* kind = s.kind == SymbolKind::Art ? "art" : s.kind == SymbolKind::Sound ? "sound" : "symbol";
    return std::string(" (") + kind + " " + named(s.name) + (s.definedIn.empty() ? "" : " of " + s.definedIn.string()) +
           ")";
}

// The reference points into the library's map, so it is good only while the library lives. An
// unknown name throws; has() asks without throwing.
const Symbol& Library::symbol(const std::string& name) const {
    auto it = symbols_.find(name);
    if (it == symbols_.end()) throw AssetError(root_.string() + "/library: no symbol named " + named(name));
    return it->second;
}

std::shared_ptr<DisplayObject> Library::construct(const std::string& name) const {
    // A registered class is used without looking up the symbol, so this step succeeds even for a
    // name the library does not define.
    if (const auto* factory = ClassRegistry::find(name)) return (*factory)();
    const Symbol& s = symbol(name);
    switch (s.kind) {
        case SymbolKind::Clip: return std::make_shared<Clip>(s);
        case SymbolKind::Button: return std::make_shared<Button>(s);
        case SymbolKind::Art: return std::make_shared<Art>(s);
        case SymbolKind::Sound: break;
    }
    throw AssetError(s.definedIn.string() + ": symbol " + named(name) + " is a sound and cannot be shown");
}

// Does not enter first frames, so a caller that places an object has to do that afterwards.
std::shared_ptr<DisplayObject> Library::place(const Placement& p) const {
    auto object = construct(p.symbol);
    object->setName(p.name);
    object->setPosition(p.x, p.y);
    object->setScale(p.scaleX, p.scaleY);
    object->setVisible(p.visible);
    return object;
}

// For an object made on its own rather than by a timeline: the first frames are entered before it
// is returned.
std::shared_ptr<DisplayObject> Library::instantiate(const std::string& name) const {
    auto object = construct(name);
    enterFirstFrames(*object);
    return object;
}

namespace {
std::map<std::string, ClassRegistry::Factory>& classes() {
    // Created on first use, so static objects in other source files can register classes before
    // main() whatever order they are initialised in.
    static std::map<std::string, ClassRegistry::Factory> registry;
    return registry;
}
}  // namespace

// Registering a name again replaces its earlier factory.
void ClassRegistry::add(const std::string& name, Factory factory) { classes()[name] = std::move(factory); }

void ClassRegistry::remove(const std::string& name) { classes().erase(name); }

// The pointer leads into the registry's map: adding other names leaves it valid, removing this
// name does not. Null means no class is registered.
const ClassRegistry::Factory* ClassRegistry::find(const std::string& name) {
    auto it = classes().find(name);
    return it == classes().end() ? nullptr : &it->second;
}

}  // namespace rt
