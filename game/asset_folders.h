#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Where the game looks for its assets, in order.
namespace assets {

struct Places {
    std::optional<std::filesystem::path> chosen;  // CAKE_ASSETS, when set
    std::filesystem::path executable;             // the running program's own path
    std::filesystem::path buildDir;               // the build folder the program was made in
    std::filesystem::path sourceAssets;           // that build's source assets folder
};

struct Candidate {
    std::filesystem::path folder;
    std::string source;  // why it is looked at, for the message
    bool operator==(const Candidate&) const = default;
};

// A folder the user chose is the only one looked at, so a wrong choice is
// reported rather than quietly replaced. Otherwise: the tree installed beside
// the program (bin/../share/cake-decorating, so an installed tree moves as a
// whole), then the source assets, but only for a program still inside its
// build folder: an installed copy never reads a source tree.
std::vector<Candidate> candidates(const Places& places);

// The first candidate holding an asset library (a library/ folder).
std::optional<std::filesystem::path> firstWithLibrary(const std::vector<Candidate>& tried);

// Names every folder tried and how to point the game at its assets.
std::string noLibraryMessage(const std::vector<Candidate>& tried);

}  // namespace assets
