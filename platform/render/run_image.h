#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/damage.h"

namespace rt {

// A raster kept as runs of equal pixels, a row like the one above it kept
// once. Art rasters are mostly flat colour, clear, or smooth gradients that
// change every few pixels: at 4K a backdrop of 30 MiB keeps in under one.
// Pixels come back exactly as they went in.
class RunImage {
public:
    // The runs of an ARGB32 (or RGB24) image surface, or nothing when they
    // would not take at most a quarter of its pixels' bytes.
    static std::optional<RunImage> of(cairo_surface_t* surface);

    int width() const { return width_; }
    int height() const { return height_; }
    std::size_t bytes() const;

    // Writes the pixels of `part` (in the image's own pixels, within it)
    // into `out`, whose rows are `stride` bytes apart; out's (0, 0) gets the
    // part's top-left pixel.
    void decode(const PixelBox& part, unsigned char* out, int stride) const;

private:
    struct Run {
        std::uint32_t length;
        std::uint32_t pixel;
    };
    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> rowStart_;  // each row's first run; equal rows share theirs
    std::vector<Run> runs_;
};

}  // namespace rt
