#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Copies of the game's assets with one fault each, for the start-up fault
// tests of the headless loader and of the real program.
namespace reliability {

// Where the game finds the fault.
enum class Seen {
    Loader,  // Library::load refuses it
    Start,   // a new game refuses it: the layout lacks what the code uses
    Idle,    // the idle check of every SVG finds it, soon after the first frame
    Drawn,   // drawing it on the first frame fails
    Played,  // the music cannot be decoded
};

struct AssetFault {
    const char* name;         // as given on the command line: "svg-truncated"
    const char* description;  // what is wrong, for test names and messages
    Seen seen;
};

const std::vector<AssetFault>& assetFaults();

// Copies `assets` to `copy` (which must not exist) and breaks one file there.
// Returns the broken file or folder: the message of the failure must name it.
std::filesystem::path makeBrokenAssets(const std::filesystem::path& assets, const std::filesystem::path& copy,
                                       const std::string& fault);

// The SVG file that the logo intro draws first: broken, start-up cannot go on.
std::filesystem::path introArt(const std::filesystem::path& assets);

}  // namespace reliability
