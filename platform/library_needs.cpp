#include "library_needs.h"

#include <map>
#include <sstream>

#include "library.h"

namespace rt {

namespace {

struct Needs {
    std::map<std::string, SymbolKind> symbols;
    struct Instance {
        std::string path;
        int frame;
        bool operator==(const Instance&) const = default;
    };
    std::map<std::string, std::vector<Instance>> instances;  // by symbol, in the order declared
    std::map<std::string, int> frames;
};

Needs& needs() {
    static Needs all;
    return all;
}

const char* kindName(SymbolKind kind) {
    switch (kind) {
        case SymbolKind::Clip: return "clip";
        case SymbolKind::Button: return "button";
        case SymbolKind::Art: return "art";
        case SymbolKind::Sound: return "sound";
    }
    return "symbol";
}

const Symbol& needed(const Library& library, const std::string& name, const std::string& why) {
    if (!library.has(name))
        throw AssetError((library.root() / "library").string() + ": no symbol named '" + name + "', " + why);
    return library.symbol(name);
}

const Placement* placementNamed(const Symbol& s, const std::string& name, int frame) {
    for (const auto* list : {&s.children, &s.up, &s.over, &s.down})
        for (const auto& p : *list)
            if (p.name == name && (frame == 0 || list != &s.children || p.placedOn(frame))) return &p;
    return nullptr;
}

}  // namespace

void LibraryNeeds::symbol(const std::string& name, SymbolKind kind) { needs().symbols[name] = kind; }

void LibraryNeeds::instance(const std::string& symbol, const std::string& path, int frame) {
    auto& list = needs().instances[symbol];
    const Needs::Instance need{path, frame};
    for (const auto& known : list)
        if (known == need) return;
    list.push_back(need);
}

void LibraryNeeds::frames(const std::string& symbol, int count) { needs().frames[symbol] = count; }

void LibraryNeeds::check(const Library& library) {
    for (const auto& [name, kind] : needs().symbols) {
        const Symbol& s = needed(library, name, std::string("which the game uses as its ") + kindName(kind));
        if (s.kind != kind)
            throw AssetError(s.definedIn.string() + ": symbol '" + name + "' is a " + kindName(s.kind) +
                             "; the game uses it as a " + kindName(kind));
    }
    for (const auto& [name, count] : needs().frames) {
        const Symbol& s = needed(library, name, "whose frames the game plays");
        if (s.kind != SymbolKind::Clip || s.frames != count)
            throw AssetError(s.definedIn.string() + ": symbol '" + name + "' has " + std::to_string(s.frames) +
                             " frames; the game plays it as a clip of " + std::to_string(count));
    }
    for (const auto& [name, list] : needs().instances) {
        const Symbol& top = needed(library, name, "which the game's class of that name is built from");
        for (const auto& [path, frame] : list) {
            const Symbol* s = &top;
            std::istringstream parts(path);
            std::string part, reached;
            while (std::getline(parts, part, '/')) {
                const int on = reached.empty() ? frame : 0;
                const Placement* p = placementNamed(*s, part, on);
                if (!p)
                    throw AssetError(s->definedIn.string() + ": symbol '" + s->name + "'" +
                                     (reached.empty() ? "" : " (placed as '" + reached + "' in '" + name + "')") +
                                     " has no instance named '" + part + "'" +
                                     (on ? " on frame " + std::to_string(on) : "") + ", which the game's " + name +
                                     " uses");
                reached += (reached.empty() ? "" : "/") + part;
                s = &library.symbol(p->symbol);
            }
        }
    }
}

InstanceName::InstanceName(std::initializer_list<const char*> symbols, const char* name) : name_(name) {
    for (const char* symbol : symbols) LibraryNeeds::instance(symbol, name_);
}

}  // namespace rt
