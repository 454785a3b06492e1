#pragma once

#include <cairo.h>

#include <utility>

#include "platform/display_object.h"
#include "platform/render/renderer.h"

namespace rt {

// Owners that free a Cairo surface or context however a drawing ends.
struct CairoSurface {
    cairo_surface_t* surface;
    explicit CairoSurface(cairo_surface_t* s) : surface(s) {}
    CairoSurface(CairoSurface&& other) noexcept : surface(other.release()) {}
    ~CairoSurface() { cairo_surface_destroy(surface); }
    // Hands the surface over to the caller, who then destroys it.
    cairo_surface_t* release() { return std::exchange(surface, nullptr); }
    CairoSurface(const CairoSurface&) = delete;
    CairoSurface& operator=(const CairoSurface&) = delete;
};

struct CairoContext {
    cairo_t* cr;
    explicit CairoContext(cairo_t* c) : cr(c) {}
    ~CairoContext() { cairo_destroy(cr); }
    CairoContext(const CairoContext&) = delete;
    CairoContext& operator=(const CairoContext&) = delete;
};

// A width x height ARGB32 image; throws std::runtime_error naming the size
// when Cairo cannot make it.
CairoSurface newImage(int width, int height);

// The object drawn on opaque white into a new width x height image, as the
// tools that look at art show it.
CairoSurface drawnOnWhite(Renderer& renderer, const DisplayObject& object, const Transform& toDevice, int width,
                          int height);

}  // namespace rt
