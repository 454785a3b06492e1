/*
 * Collects what game code expects of the library and compares it with the loaded symbols.
 * Declarations gather in one shared object, largely through InstanceName constructors, and nothing
 * is looked up until check() runs. That goes through symbol kinds, then frame counts, then
 * instance paths, and throws at the first mismatch, so all declarations must be made before it.
 */
#include "library_needs.h"

#include <map>
#include <sstream>

#include "library.h"

namespace rt {

namespace {

const char* kindName(SymbolKind kind) {
    switch (kind) {
        case SymbolKind::Clip: return "a clip";
        case SymbolKind::Button: return "a button";
        case SymbolKind::Art: return "art";
        case SymbolKind::Sound: return "sound";
    }
    return "symbol";
}

// The reason completes the message after the missing name, so callers pass a clause such as "whose
// frames the game plays".
const Symbol& needed(const Library& library, const std::string& name, const std::string& why) {
    if (!library.has(name))
        throw AssetError((library.root() / "library").string() + ": no symbol named '" + name + "', " + why);
    return library.symbol(name);
}

// Frame 0 matches a placement on any frame. The frame test applies only to a clip's children,
// since a button's looks are not laid out on frames. The first match wins, with children searched
// first.
const Placement* placementNamed(const Symbol& s, const std::string& name, int frame) {
    for (const auto* list : {&s.children, &s.up, &s.over, &s.down})
        for (const auto& p : *list)
            if (p.name == name && (frame == 0 || list != &s.children || p.placedOn(frame))) return &p;
    return nullptr;
}

}  // namespace

LibraryNeeds& LibraryNeeds::game() {
    // Made on first use, so declarations from static objects in any source file find it ready.
    static LibraryNeeds needs;
    return needs;
}

// One kind is kept per name, so a later declaration replaces an earlier one; frames() does the
// same with counts.
void LibraryNeeds::symbol(const std::string& name, SymbolKind kind) { symbols_[name] = kind; }

void LibraryNeeds::instance(const std::string& symbol, const std::string& path, int frame) {
    auto& list = instances_[symbol];
    const Instance need{path, frame};
    // The same path on the same frame is kept once, while the same path on another frame is a
    // separate need.
    for (const auto& known : list)
        if (known == need) return;
    list.push_back(need);
}

void LibraryNeeds::frames(const std::string& symbol, int count) { frames_[symbol] = count; }

void LibraryNeeds::check(const Library& library) const {
    for (const auto& [name, kind] : symbols_) {
        const Symbol& s = needed(library, name, std::string("which the game uses as ") + kindName(kind));
        if (s.kind != kind)
            throw AssetError(s.definedIn.string() + ": symbol '" + name + "' is " + kindName(s.kind) +
                             "; the game uses it as " + kindName(kind));
    }
    for (const auto& [name, count] : frames_) {
        const Symbol& s = needed(library, name, "whose frames the game plays");
        if (s.kind != SymbolKind::Clip || s.frames != count)
            throw AssetError(s.definedIn.string() + ": symbol '" + name + "' has " + std::to_string(s.frames) +
                             " frames; the game plays it as a clip of " + std::to_string(count));
    }
    for (const auto& [name, list] : instances_) {
        const Symbol& top = needed(library, name, "which the game's class of that name is built from");
        for (const auto& [path, frame] : list) {
            const Symbol* s = &top;
            std::istringstream parts(path);
            std::string part, reached;
            while (std::getline(parts, part, '/')) {
                // The frame binds only the first name: "a/b" on frame 3 needs a on frame 3, then b
                // on any frame of the symbol placed as a.
                const int on = reached.empty() ? frame : 0;
                const Placement* p = placementNamed(*s, part, on);
                if (!p)
                    throw AssetError(s->definedIn.string() + ": symbol '" + s->name + "'" +
                                     (reached.empty() ? "" : " (placed as '" + reached + "' in '" + name + "')") +
                                     " has no instance named '" + part + "'" +
                                     (on ? " on frame " + std::to_string(on) : "") + ", which the game's " + name +
                                     " uses");
                reached += (reached.empty() ? "" : "/") + part;
                // Steps down into the placed symbol, where the next part of the path is searched.
                s = &library.symbol(p->symbol);
            }
        }
    }
}

InstanceName::InstanceName(std::initializer_list<const char*> symbols, const char* name) : name_(name) {
    // Registers the name for each symbol with the default frame 0, so being placed on any frame is
    // enough.
    for (const char* symbol : symbols) LibraryNeeds::game().instance(symbol, name_);
}

}  // namespace rt
