#pragma once

#include <cairo.h>

#include <cstddef>
#include <memory>

#include "platform/display_object.h"

namespace rt {

// Draws display trees with Cairo. Each SVG is rasterised by librsvg once per
// (file, device scale) and kept in a cache bounded by a byte budget, least
// recently used first out. librsvg is not thread-safe: use one thread.
class Renderer {
public:
    explicit Renderer(std::size_t cacheBudgetBytes = 16u << 20);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the object and its shown children into cr. toDevice maps the
    // object's own coordinates to device pixels (scale + translate; the
    // object's own transform is NOT applied, nor its own visibility — pass the
    // transform in toDevice if wanted). cr's clip limits the work; its matrix
    // is not used. Throws AssetError naming an SVG that cannot be read or drawn.
    void draw(cairo_t* cr, const DisplayObject& object, const Transform& toDevice);

    // A budget that holds what a screen of this many device pixels draws.
    static std::size_t budgetFor(double width, double height);
    // A new bound for the raster cache; rasters past it go at once, oldest first.
    void setCacheBudget(std::size_t bytes);
    std::size_t cachedBytes() const;     // raster cache size now
    std::size_t rasterisations() const;  // how many SVG rasters were made so far

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rt
