#pragma once

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

namespace rt {

enum class SymbolKind { Clip, Button, Art, Sound };

// One instance placed on a clip's frames or a button's look.
struct Placement {
    std::string name;
    std::string symbol;
    double x = 0, y = 0, scaleX = 1, scaleY = 1;
    bool visible = true;
    int from = 1;
    int to = INT_MAX;

    bool placedOn(int frame) const { return frame >= from && frame <= to; }
};

// A library entry: what a game class or a plain clip, button, art or sound is built from.
struct Symbol {
    std::string name;
    SymbolKind kind = SymbolKind::Clip;
    std::filesystem::path definedIn;  // the library file, for messages

    // clip
    int frames = 1;
    bool play = false;
    std::vector<Placement> children;

    // button looks
    std::vector<Placement> up, over, down;

    // art and sound
    std::filesystem::path file;  // absolute
    double x = 0, y = 0, width = 0, height = 0;  // art box in its own coordinates
};

}  // namespace rt
