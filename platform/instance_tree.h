#pragma once

#include <map>
#include <string>

#include "symbol.h"

namespace rt {

// How big the tree of placed instances below a symbol can grow: what one
// instance of it builds, counted over every frame and look.
struct InstanceTree {
    int depth = 1;            // levels of placement, the symbol itself included
    double instances = 1;     // objects built, the symbol itself included
    double artExtent = 0;     // widest or tallest art drawn, in the symbol's own units
};

// The limits a library must keep: some ten times what the game's own assets
// use, so a hostile or broken file is refused at load instead of exhausting
// memory or the stack while the game builds or draws it.
struct InstanceLimits {
    int depth = 50;
    double instances = 20000;
    double artExtent = 10240;
};

// Measures every symbol's tree without recursion, so any depth is safe.
// Throws AssetError naming the library file and symbol of a symbol that
// places an unknown one or itself, or of the first tree over a limit.
std::map<std::string, InstanceTree> checkInstanceTrees(const std::map<std::string, Symbol>& symbols,
                                                       const InstanceLimits& limits = {});

}  // namespace rt
