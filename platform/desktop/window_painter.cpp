#include "platform/desktop/window_painter.h"

#include <algorithm>

namespace rt::desktop {

namespace {

constexpr double kStageColour[3] = {1, 1, 1};
constexpr int kBlock = 512;

void paintBars(cairo_t* cr, int width, int height, const Letterbox& box) {
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    if (box.empty()) {
        cairo_paint(cr);
    } else {
        cairo_rectangle(cr, 0, 0, width, box.y);
        cairo_rectangle(cr, 0, box.y + box.height, width, height - box.y - box.height);
        cairo_rectangle(cr, 0, box.y, box.x, box.height);
        cairo_rectangle(cr, box.x + box.width, box.y, width - box.x - box.width, box.height);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

}  // namespace

void WindowPainter::drawWhole(cairo_t* cr, const Stage& stage, const Letterbox& box) {
    // In bands, so art hidden under a screen's backdrop in some of them is
    // neither drawn nor kept there. Where a whole-stage raster would be kept
    // in tiles, in blocks too: only the tiles a block shows are made. Every
    // piece of art costs a composite in each part, so no finer than needed.
    const bool tiled = 4.0 * box.width * box.height > double(Renderer::kLargestRaster);
    const int blockWidth = tiled ? kBlock : box.width;
    renderer_.beginScreen();
    for (int y = box.y; y < box.y + box.height; y += kBlock)
        for (int x = box.x; x < box.x + box.width; x += blockWidth) {
            PixelBox block{x, y, std::min(blockWidth, box.x + box.width - x), std::min(kBlock, box.y + box.height - y)};
            renderer_.drawBox(cr, stage, box.toDevice(), block, kStageColour);
        }
    renderer_.fitCacheToScreen();
}

std::vector<PixelBox> WindowPainter::paint(cairo_t* cr, int width, int height, const Stage& stage,
                                           const Damage& damage, bool fresh) {
    const Letterbox box = Letterbox::fit(width, height, stage.stageWidth(), stage.stageHeight());
    const PixelBox stageBox{box.x, box.y, box.width, box.height};
    const bool whole = fresh || !painted_ || box != last_;
    painted_ = true;
    last_ = box;
    if (whole) {
        paintBars(cr, width, height, box);
        drawWhole(cr, stage, box);
        return {PixelBox{0, 0, width, height}};
    }
    std::vector<PixelBox> boxes = damage.pixelBoxes(box.toDevice(), stageBox);
    if (boxes.size() == 1 && boxes[0] == stageBox) {
        drawWhole(cr, stage, box);
        return boxes;
    }
    for (const PixelBox& b : boxes) renderer_.drawBox(cr, stage, box.toDevice(), b, kStageColour);
    return boxes;
}

}  // namespace rt::desktop
