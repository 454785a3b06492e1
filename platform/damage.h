#pragma once

#include <vector>

#include "geometry.h"

namespace rt {

// A box of whole device pixels: [x, x + width) by [y, y + height).
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;

    int right() const { return x + width; }
    int bottom() const { return y + height; }
    long long area() const { return static_cast<long long>(width) * height; }
    bool empty() const { return width <= 0 || height <= 0; }
    PixelBox united(const PixelBox& o) const;
    PixelBox intersected(const PixelBox& o) const;
    bool operator==(const PixelBox&) const = default;
};

// What changed on the stage since the last frame: boxes in stage
// coordinates, or everything at once.
class Damage {
public:
    void add(const Rect& stageBox);
    void addEverything() { everything_ = true; }

    bool any() const { return everything_ || !boxes_.empty(); }
    bool everything() const { return everything_; }
    const std::vector<Rect>& boxes() const { return boxes_; }

    // The device pixels to draw again: each box taken to the device, rounded
    // out and widened by `margin` pixels (rasters sit at whole pixels, so art
    // may reach up to a pixel and a half past its exact box), cut to `within`,
    // and boxes merged where drawing them apart would save little.
    std::vector<PixelBox> pixelBoxes(const Transform& toDevice, const PixelBox& within, int margin = 2) const;

private:
    bool everything_ = false;
    std::vector<Rect> boxes_;
};

// Joins boxes whose union is barely larger than the two apart, and any two
// that overlap, until no pair gains from it; at most `most` boxes are left.
std::vector<PixelBox> mergeBoxes(std::vector<PixelBox> boxes, std::size_t most = 8);

}  // namespace rt
