/*
 * Brings a cake sequence into the state of one step and turns drawings into pixel arrays that can
 * be compared. The step table tells compose which layers to move, and a map of choices gives their
 * frames; paint then renders an object into an Image, and the difference functions count or mark
 * where two such images disagree. Table indexes start at 0 and frames at 1, so step i belongs to
 * frame i + 1 throughout. A Stage keeps one runtime and one renderer for everything it composes
 * and paints.
 */
#include "tools/art-check/stage_probe.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "platform/library.h"
#include "platform/render/cairo_image.h"
#include "sequences/saveData11_45.h"
#include "sequences/saveData33_205.h"
#include "sequences/saveData_196.h"

namespace artcheck {

namespace {

// Antialiasing and gradients rasterised at another offset stay below this.
constexpr int kChannelThreshold = 8;

// Compares blue, green and red one by one and leaves alpha out. A gap of 8 in a channel still
// counts as equal, a gap of 9 does not.
bool differs(std::uint32_t a, std::uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > kChannelThreshold)
            return true;
    return false;
}

// The position counts as well as the size: equal indexes in two images stand for the same point
// only when both areas start at the same place.
void requireSameArea(const Image& a, const Image& b) {
    if (a.width != b.width || a.height != b.height || a.area.x != b.area.x || a.area.y != b.area.y)
        throw std::logic_error("two images of different areas cannot be compared");
}

}  // namespace

std::filesystem::path assetsFolder(const std::filesystem::path& built) {
    const char* chosen = std::getenv("CAKE_ASSETS");
    // A variable that is set but empty counts as not set.
    return chosen && *chosen ? std::filesystem::path(chosen) : built;
}

const std::vector<CakeUnderTest>& cakes() {
    // Built on the first call and kept until the program ends. The entries point at the step
    // tables and do not copy them.
    static const std::vector<CakeUnderTest> all = {
        {"saveData11_45", &saveData11_45::stepTable()},
        {"saveData_196", &saveData_196::stepTable()},
        {"saveData33_205", &saveData33_205::stepTable()},
    };
    return all;
}

int differing(const Image& a, const Image& b) {
    requireSameArea(a, b);
    int n = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) n += differs(a.pixels[i], b.pixels[i]);
    return n;
}

std::vector<bool> differenceMask(const Image& a, const Image& b) {
    requireSameArea(a, b);
    std::vector<bool> mask(a.pixels.size());
    for (std::size_t i = 0; i < a.pixels.size(); ++i) mask[i] = differs(a.pixels[i], b.pixels[i]);
    return mask;
}

int bothSet(const std::vector<bool>& a, const std::vector<bool>& b) {
    if (a.size() != b.size()) throw std::logic_error("two masks of different sizes cannot be compared");
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] && b[i];
    return n;
}

std::vector<std::string> chosenLayers(const steps::Table& table) {
    std::vector<std::string> out;
    for (const steps::Step& s : table)
        if (s.kind == steps::Kind::Choosing || s.kind == steps::Kind::PairedChoosing) out.push_back(s.layer);
    return out;
}

int finishingFrame(const steps::Table& table) {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].kind == steps::Kind::Finishing) return static_cast<int>(i) + 1;
    // Throws because no frame number could stand for a missing step, and 0 would fail later in a
    // less obvious place.
    throw std::logic_error("a step table without a finishing step");
}

Choices spread(const std::vector<std::string>& layers, int seed) {
    Choices out;
    // With seed 0 the first five layers get frames 2, 5, 8, 11 and 4. As 3 and 10 have no common
    // factor, ten layers in a row get ten different variants. The + 2 skips the bare frame.
    for (std::size_t i = 0; i < layers.size(); ++i) out[layers[i]] = 2 + static_cast<int>((3 * i + seed) % 10);
    return out;
}

Choices spreadBefore(const steps::Table& table, int frame, int seed) {
    // The spread is made over all chosen layers first and cut afterwards, so a layer keeps its
    // variant whichever later frame is asked for. A frame below 1 is taken as 1, which removes
    // every layer; erasing a name that is not in the map does nothing.
    Choices out = spread(chosenLayers(table), seed);
    for (std::size_t i = static_cast<std::size_t>(std::max(frame, 1)) - 1; i < table.size(); ++i) out.erase(table[i].layer);
    return out;
}

std::string Stage::showLayerOf(const steps::Table& table, const std::string& layer) {
    for (const steps::Step& s : table)
        if (s.kind == steps::Kind::PairedChoosing && s.layer == layer) return s.showLayer;
    return {};
}

Stage::Stage(const std::filesystem::path& assets) : runtime_(rt::Library::load(assets), rt::Services{}) {
    renderer_.setCacheBudget(256u << 20);
}

std::shared_ptr<rt::Clip> Stage::cakeOf(const rt::Clip& sequence) { return sequence.get<rt::Clip>(steps::kCake); }

std::shared_ptr<rt::Clip> Stage::layer(const rt::Clip& sequence, const std::string& name) {
    return cakeOf(sequence)->get<rt::Clip>(name);
}

std::shared_ptr<rt::Clip> Stage::compose(const CakeUnderTest& cake, int frame, const Choices& choices) {
    auto sequence = std::dynamic_pointer_cast<rt::Clip>(library().instantiate(cake.sequence));
    if (!sequence) throw std::runtime_error(cake.sequence + " is not a clip");
    // The frame comes before any child lookup, because a frame change can put fresh instances in
    // place of the old ones, and settings made on those would be lost.
    sequence->gotoAndStop(frame);
    auto cakeClip = cakeOf(*sequence);
    const steps::Table& table = *cake.table;
    // A frame outside the table makes at() throw, frame 0 included, since its index wraps round to
    // a huge number.
    const steps::Step& here = table.at(static_cast<std::size_t>(frame) - 1);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const steps::Step& s = table[i];
        // At frame 4 the steps with index 0 to 2 are over. Placed parts go to frame 2 only when
        // their step is over, so the current step's part is still unplaced.
        bool earlier = static_cast<int>(i) + 1 < frame;
        if (s.kind == steps::Kind::Placing && earlier) {
            if (s.layer == steps::kCake)
                cakeClip->gotoAndStop(2);
            else
                cakeClip->get<rt::Clip>(s.layer)->gotoAndStop(2);
        }
        if (s.kind != steps::Kind::Choosing && s.kind != steps::Kind::PairedChoosing) continue;
        auto chosen = choices.find(s.layer);
        // Choosing layers are set whether their step is past or not, so a layer without a choice
        // is put on the bare frame explicitly.
        int f = chosen == choices.end() ? 1 : chosen->second;
        cakeClip->get<rt::Clip>(s.layer)->gotoAndStop(f);
        if (s.kind == steps::Kind::PairedChoosing) cakeClip->get<rt::Clip>(s.showLayer)->gotoAndStop(f);
    }
    bool finished = here.kind == steps::Kind::Finishing || here.kind == steps::Kind::End;
    // Exactly one half of each pair is visible: the working layer during a paired step, the show
    // layer once the cake is finished. At other kinds of step the visibility is left as the
    // timeline has it.
    if (finished || here.kind == steps::Kind::PairedChoosing) {
        for (const steps::LayerPair& pair : steps::pairsUpTo(table, frame)) {
            cakeClip->get<rt::Clip>(pair.working)->setVisible(!finished);
            cakeClip->get<rt::Clip>(pair.show)->setVisible(finished);
        }
    }
    return sequence;
}

Image Stage::paint(const rt::DisplayObject& object, const rt::Rect& area) {
    Image image;
    image.area = area;
    // Part pixels are rounded up, so a width of 10.2 gives 11 columns. An area without width or
    // height still gives one pixel, which keeps the surface usable.
    image.width = std::max(1, static_cast<int>(std::ceil(area.width)));
    image.height = std::max(1, static_cast<int>(std::ceil(area.height)));
    const rt::CairoSurface drawn =
        rt::drawnOnWhite(renderer_, object, rt::Transform{1, 1, -area.x, -area.y}, image.width, image.height);
    const unsigned char* data = cairo_image_surface_get_data(drawn.surface);
    int stride = cairo_image_surface_get_stride(drawn.surface);
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        // The stride is in bytes and may be longer than a row of pixels, so rows are copied singly
        // and the padding is dropped. The copy also lets the image outlive the surface.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        std::copy(row, row + image.width, image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width);
    }
    return image;
}

rt::Rect pixelBox(const rt::DisplayObject& object) {
    rt::Rect b = object.bounds();
    if (b.empty) return b;
    // One more pixel on each side, beyond the rounding, leaves room for soft edges: a span from
    // 10.3 to 20.2 becomes 9 to 22.
    double x0 = std::floor(b.x) - 1, y0 = std::floor(b.y) - 1;
    double x1 = std::ceil(b.right()) + 1, y1 = std::ceil(b.bottom()) + 1;
    x0 = std::max(x0, 0.0);
    y0 = std::max(y0, 0.0);
    x1 = std::min(x1, static_cast<double>(kStageWidth));
    y1 = std::min(y1, static_cast<double>(kStageHeight));
    // Something wholly off the stage ends up with its edges crossed after the clamping, and gets a
    // default box instead of a negative size.
    if (x1 <= x0 || y1 <= y0) return {};
    return rt::Rect::of(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace artcheck
