#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <vector>

#include "platform/library.h"

namespace rt {

// Parses every SVG of the library once, a slice at a time in idle moments
// of the one thread that uses librsvg, so broken art stops the game soon
// after start-up instead of when a player first reaches it.
class ArtCheck {
public:
    // The game's slice: a frame or an input waits at most about this plus one file's parse.
    static constexpr std::chrono::microseconds kSlice{1000};

    explicit ArtCheck(const Library& library);

    // Parses files until `slice` has passed, at least one; returns whether
    // any remain. Throws AssetError naming the SVG, its symbol and the
    // library file that uses it.
    bool step(std::chrono::microseconds slice);
    std::size_t remaining() const { return items_.size() - next_; }

private:
    struct Item {
        std::filesystem::path file;
        const Symbol* symbol;  // the first symbol, in name order, drawing it
    };
    std::vector<Item> items_;
    std::size_t next_ = 0;
};

}  // namespace rt
