#pragma once

#include <cairo.h>

#include <cstddef>
#include <memory>

#include "platform/damage.h"
#include "platform/display_object.h"

namespace rt {

// Draws display trees with Cairo. Each SVG is rasterised by librsvg once per
// (file, device scale), art too large for one raster in tiles, and kept in a
// cache sized to what the screen drawn whole uses, within a hard cap, least
// recently used first out. Rasters of 64 KiB and more are kept as runs of
// equal pixels where that saves three quarters of their bytes (nearly all
// art does, a 4K backdrop a hundredfold). librsvg is not thread-safe: use one
// thread.
class Renderer {
public:
    // The raster cache never holds more than this, whatever the window.
    static constexpr std::size_t kHardCap = 96u << 20;
    // Room kept beyond what the screen drew, for the next step's pieces.
    static constexpr std::size_t kReserve = 4u << 20;
    // Below this the cache is not shrunk: small windows keep the menus' art too.
    static constexpr std::size_t kFloor = 8u << 20;
    // Art whose raster would take more is kept in tiles, only those drawn: a
    // whole-window backdrop on a 4K screen would hold a third of the cache,
    // while a drag draws a few of its tiles. Fixed, so art never changes how
    // it is drawn from one frame to the next.
    static constexpr std::size_t kLargestRaster = 2u << 20;

    explicit Renderer(std::size_t cacheBudgetBytes = kFloor);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the object and its shown children into cr. toDevice maps the
    // object's own coordinates to device pixels (scale + translate; the
    // object's own transform is NOT applied, nor its own visibility — pass the
    // transform in toDevice if wanted). cr's clip limits the work; its matrix
    // is not used. Throws AssetError naming an SVG that cannot be read or drawn.
    void draw(cairo_t* cr, const DisplayObject& object, const Transform& toDevice);

    // Draws the device pixels of `box` afresh: the background colour (RGB,
    // 0 to 1), then the object as draw() does. What lies wholly under opaque
    // art covering the box is skipped, colour included, as it cannot show; the
    // pixels are those of a fill and a draw of the whole. cr's clip is replaced
    // by the box for the call.
    void drawBox(cairo_t* cr, const DisplayObject& object, const Transform& toDevice, const PixelBox& box,
                 const double background[3]);

    // Around the draws of a whole screen: the cache is then sized to what they
    // used plus the reserve, within the floor and the hard cap, and memory
    // freed by a shrink goes back to the system.
    void beginScreen();
    void fitCacheToScreen();
    std::size_t cacheBudget() const;
    // The bytes of the distinct cached rasters the last whole screen used.
    std::size_t screenBytes() const;
    // A new bound for the raster cache; rasters past it go at once, oldest first.
    void setCacheBudget(std::size_t bytes);
    std::size_t cachedBytes() const;     // raster cache size now
    std::size_t rasterisations() const;  // how many SVG rasters were made so far

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rt
