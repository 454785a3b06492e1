/*
 * Makes blank Cairo images and draws a display object over white on one, handing the finished
 * surface to the caller as a move-only owner.
 */
#include "platform/render/cairo_image.h"

#include <stdexcept>
#include <string>

namespace rt {

CairoSurface newImage(int width, int height) {
    CairoSurface image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // Cairo reports failure through an error surface, not null, so the status must be tested
    // before any drawing.
    if (cairo_surface_status(image.surface) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot make a " + std::to_string(width) + " x " + std::to_string(height) +
                                 " image");
    return image;
}

CairoSurface drawnOnWhite(Renderer& renderer, const DisplayObject& object, const Transform& toDevice, int width,
                          int height) {
    CairoSurface image = newImage(width, height);
    CairoContext cr(cairo_create(image.surface));
    cairo_set_source_rgb(cr.cr, 1, 1, 1);
    cairo_paint(cr.cr);
    renderer.draw(cr.cr, object, toDevice);
    cairo_surface_flush(image.surface);
    return image;
}

}  // namespace rt
