#pragma once

#include <cairo.h>

#include <vector>

#include "platform/damage.h"
#include "platform/desktop/letterbox.h"
#include "platform/render/renderer.h"
#include "platform/stage.h"

namespace rt::desktop {

// Paints the stage into window pixels: the letterbox bars and the stage,
// whole, or only where it changed since the last paint.
class WindowPainter {
public:
    explicit WindowPainter(Renderer& renderer) : renderer_(renderer) {}

    // Paints into cr (width x height device pixels) what the damage needs:
    // everything when `fresh` (the pixels are not those of the last paint),
    // the first time, or when the letterbox moved. Returns the boxes painted.
    std::vector<PixelBox> paint(cairo_t* cr, int width, int height, const Stage& stage, const Damage& damage,
                                bool fresh);

private:
    void drawWhole(cairo_t* cr, const Stage& stage, const Letterbox& box);

    Renderer& renderer_;
    Letterbox last_;
    bool painted_ = false;
};

}  // namespace rt::desktop
