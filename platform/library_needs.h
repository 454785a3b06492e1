#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "symbol.h"

namespace rt {

class Library;

// What game code needs of the library, declared beside the code that uses
// it and checked when the game starts: a library without it stops start-up
// naming the file, the symbol and the instance, instead of failing the first
// time a player reaches that screen.
class LibraryNeeds {
public:
    // The needs of the game's code, declared while static objects are made.
    static LibraryNeeds& game();

    // The symbol must exist and be of this kind.
    void symbol(const std::string& name, SymbolKind kind);
    // The symbol must place an instance at this path of instance names
    // ("Cake_mc/first1": first1 inside the symbol placed as Cake_mc), the
    // first of them on the given frame (0: on any frame).
    void instance(const std::string& symbol, const std::string& path, int frame = 0);
    // The clip symbol must have exactly this many frames.
    void frames(const std::string& symbol, int count);

    // Throws AssetError on the first need the library does not meet.
    void check(const Library& library) const;

private:
    struct Instance {
        std::string path;
        int frame;
        bool operator==(const Instance&) const = default;
    };
    std::map<std::string, SymbolKind> symbols_;
    std::map<std::string, std::vector<Instance>> instances_;  // by symbol, in the order declared
    std::map<std::string, int> frames_;
};

// An instance name game code finds on the timeline of the given symbols;
// declaring it registers the game's need.
class InstanceName {
public:
    InstanceName(std::initializer_list<const char*> symbols, const char* name);
    operator const std::string&() const { return name_; }
    const std::string& str() const { return name_; }

private:
    std::string name_;
};

}  // namespace rt
