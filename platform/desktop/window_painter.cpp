#include "platform/desktop/window_painter.h"

namespace rt::desktop {

namespace {

constexpr double kStageColour[3] = {1, 1, 1};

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

std::vector<PixelBox> WindowPainter::paint(cairo_t* cr, int width, int height, const Stage& stage,
                                           const Damage& damage, bool fresh) {
    const Letterbox box = Letterbox::fit(width, height, stage.stageWidth(), stage.stageHeight());
    const PixelBox stageBox{box.x, box.y, box.width, box.height};
    const bool whole = fresh || !painted_ || box != last_;
    painted_ = true;
    last_ = box;
    if (whole) {
        paintBars(cr, width, height, box);
        renderer_.drawBox(cr, stage, box.toDevice(), stageBox, kStageColour);
        renderer_.fitCacheToLastDraw();
        return {PixelBox{0, 0, width, height}};
    }
    std::vector<PixelBox> boxes = damage.pixelBoxes(box.toDevice(), stageBox);
    for (const PixelBox& b : boxes) renderer_.drawBox(cr, stage, box.toDevice(), b, kStageColour);
    if (boxes.size() == 1 && boxes[0] == stageBox) renderer_.fitCacheToLastDraw();
    return boxes;
}

}  // namespace rt::desktop
