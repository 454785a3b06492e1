// cake-contact-sheets: one PNG per decoration layer of every cake, its ten
// variants as the child sees them at their step, each beside its tile.

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "platform/render/png_codec.h"
#include "tools/art-check/stage_probe.h"

namespace {

const char* const kUsage =
    "usage: cake-contact-sheets [--assets DIR] -o DIR\n"
    "\n"
    "Writes DIR/<sequence>-<step>-<layer>.png for every choosing step of the\n"
    "three cakes: the layer's ten variants on the cake (earlier layers at mixed\n"
    "variants), zoomed on the part that changes, each with its tile at real size.\n";

// All in pixels. Five cells to a row put the ten variants in exactly two rows, which the sheet's
// height counts on.
constexpr int kGap = 16;
constexpr int kTile = 84;
constexpr int kPerRow = 5;

// Closing flushes the buffered bytes before the stream is tested, so one check catches a failed
// open, write or flush.
void writeFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error(file.string() + ": cannot be written");
}

// The box that all ten variants of the layer cover on the stage, with a margin.
rt::Rect variantsBox(rt::Clip& layer) {
    // Visits frames 2 to 11, as frame 1 is the bare layer. The layer is left on frame 11, so a
    // caller must choose a frame again before it draws.
    rt::Rect box;
    for (int f = 2; f <= 11; ++f) {
        layer.gotoAndStop(f);
        box = box.united(artcheck::pixelBox(layer));
    }
    // With no variant visible on the stage there is nothing to zoom on, so the whole stage is
    // shown.
    if (box.empty) return rt::Rect::of(0, 0, artcheck::kStageWidth, artcheck::kStageHeight);
    // The margin stops at the stage edges: a box from x 10 to 200 becomes 0 to 224, not -14 to
    // 224.
    double x0 = std::max(0.0, box.x - 24), y0 = std::max(0.0, box.y - 24);
    double x1 = std::min<double>(artcheck::kStageWidth, box.right() + 24);
    double y1 = std::min<double>(artcheck::kStageHeight, box.bottom() + 24);
    return rt::Rect::of(x0, y0, x1 - x0, y1 - y0);
}

void sheet(artcheck::Stage& stage, const artcheck::CakeUnderTest& cake, int frame,
           const std::filesystem::path& out) {
    const steps::Step& step = cake.table->at(static_cast<std::size_t>(frame) - 1);
    // This step's layer and the later ones are not in the spread, so they start bare, and the loop
    // below changes this one alone.
    auto sequence = stage.compose(cake, frame, artcheck::spreadBefore(*cake.table, frame, 0));
    auto layer = artcheck::Stage::layer(*sequence, step.layer);
    std::string show = artcheck::Stage::showLayerOf(*cake.table, step.layer);
    rt::Rect box = variantsBox(*layer);
    // Small layers are shown twice as large, so a border or a drip can be judged.
    double zoom = box.width * box.height < 200 * 200 ? 2 : 1;
    // A cell is the zoomed picture, a gap, the tile and a gap. A 300 by 100 box has an area of
    // 30000, below 40000, so its zoom is 2: the cell is 600 + 16 + 84 + 16 = 716 wide and 200 + 16
    // = 216 high, and the sheet 3596 by 448.
    int cellW = static_cast<int>(std::ceil(box.width * zoom)) + kGap + kTile + kGap;
    int cellH = std::max(static_cast<int>(std::ceil(box.height * zoom)), kTile) + kGap;
    int w = kPerRow * cellW + kGap, h = 2 * cellH + kGap;

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.93, 0.93, 0.93);
    cairo_paint(cr);
    rt::Renderer renderer(256u << 20);
    for (int v = 0; v < 10; ++v) {
        double cx = kGap + (v % kPerRow) * cellW, cy = kGap + (v / kPerRow) * cellH;
        // Variants count from 0 here and sit on frames 2 to 11, hence the + 2. A paired step moves
        // its show layer along, so both halves of the pair stay on the same variant.
        layer->gotoAndStop(v + 2);
        if (!show.empty()) artcheck::Stage::layer(*sequence, show)->gotoAndStop(v + 2);
        cairo_save(cr);
        cairo_rectangle(cr, cx, cy, box.width * zoom, box.height * zoom);
        cairo_clip(cr);
        // The offset brings the box's corner to the cell's corner. With box.x 100, zoom 2 and cx
        // 16 it is -184, and x 100 lands on 200 - 184 = 16. The clip cuts off the rest of the
        // stage.
        renderer.draw(cr, *sequence, rt::Transform{zoom, zoom, cx - box.x * zoom, cy - box.y * zoom});
        cairo_restore(cr);
        // Pieces are numbered from 1, so frame v + 2 goes with piece v + 1. The tile is drawn at
        // scale 1 even when the picture beside it is doubled.
        auto piece = sequence->get(step.piece(v + 1));
        double tx = cx + box.width * zoom + kGap;
        cairo_save(cr);
        cairo_rectangle(cr, tx, cy, kTile, kTile);
        cairo_clip(cr);
        renderer.draw(cr, *piece, rt::Transform{1, 1, tx, cy});
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    // Cairo asks for a flush before its pixels are read directly. The data belongs to the surface,
    // so encoding has to come before the destroy.
    cairo_surface_flush(surface);
    auto bytes = rt::png::encode(cairo_image_surface_get_data(surface), w, h, cairo_image_surface_get_stride(surface));
    cairo_surface_destroy(surface);
    auto file = out / (cake.sequence + "-" + std::to_string(frame) + "-" + step.layer + ".png");
    writeFile(file, bytes);
    std::cout << file.string() << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path assets = artcheck::assetsFolder(CAKE_ASSETS_DIR), out;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option standing last has no value to take and ends up in the unknown argument branch,
        // with exit code 2.
        if ((arg == "--assets" || arg == "-o") && i + 1 < argc) {
            (arg == "-o" ? out : assets) = argv[++i];
        } else if (arg == "-h" || arg == "--help") {
            std::cout << kUsage;
            return 0;
        } else {
            std::cerr << "cake-contact-sheets: unknown argument '" << arg << "'\n\n" << kUsage;
            return 2;
        }
    }
    if (out.empty()) {
        std::cerr << "cake-contact-sheets: -o DIR is required\n\n" << kUsage;
        return 2;
    }
    try {
        std::filesystem::create_directories(out);
        // One stage serves every sheet. Each sheet composes a fresh sequence on it, so the frames
        // set for one do not carry over to the next.
        artcheck::Stage stage(assets);
        for (const artcheck::CakeUnderTest& cake : artcheck::cakes())
            for (std::size_t i = 0; i < cake.table->size(); ++i) {
                auto kind = cake.table->at(i).kind;
                if (kind == steps::Kind::Choosing || kind == steps::Kind::PairedChoosing)
                    sheet(stage, cake, static_cast<int>(i) + 1, out);
            }
    } catch (const std::exception& e) {
        std::cerr << "cake-contact-sheets: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
