#include "platform/render/renderer.h"

#include <librsvg/rsvg.h>

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/art.h"
#include "platform/container.h"
#include "platform/library.h"
#include "platform/render/cairo_image.h"
#include "platform/render/run_image.h"
#include "platform/render/svg_limits.h"

namespace rt {

namespace {

// Parsed SVG documents kept for re-rasterising at other scales or in other
// tiles; a document costs some hundreds of kilobytes and a miss only a parse.
constexpr std::size_t kMaxHandles = 8;
// A raster may exceed the target surface this many times over (art partly
// off-screen) before it is drawn straight into the target, clipped, instead.
constexpr double kMaxRasterToTarget = 4.0;
constexpr double kAlwaysCacheablePixels = 1024.0 * 1024.0;

// Art too large to keep whole is kept in square tiles of this many device
// pixels, made as they are first drawn.
constexpr int kTile = 512;

// Rasters from this size on are kept as runs of equal pixels where that
// takes a quarter of the bytes or less; smaller ones cost more to look at.
constexpr std::size_t kRunsFrom = 64u << 10;

struct RasterKey {
    std::string file;
    double sx, sy;
    int tile = -1;  // row-major tile index, or -1 for the whole raster
    bool operator==(const RasterKey& o) const {
        return sx == o.sx && sy == o.sy && tile == o.tile && file == o.file;
    }
};

struct RasterKeyHash {
    std::size_t operator()(const RasterKey& k) const {
        std::size_t h = std::hash<std::string>()(k.file);
        h ^= std::hash<double>()(k.sx) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h ^= std::hash<double>()(k.sy) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h ^= std::hash<int>()(k.tile) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        return h;
    }
};

struct Raster {
    RasterKey key;
    cairo_surface_t* surface;  // null when kept as runs
    std::size_t bytes;
    std::uint64_t lastDraw = 0;        // the draw call that last used it
    bool opaqueKnown = false;
    PixelBox opaque;                   // a box of it, in its own pixels, with no see-through pixel
    std::optional<RunImage> runs;
};

// One art to composite: where, and its raster when it has one.
struct Item {
    const Art* art;
    Transform t;
};

// A box of the raster, in its own pixels, where every pixel is opaque: the
// whole raster less at most two rows or columns on each side (anti-aliased
// edges where the art's box ends inside a pixel), or an empty box.
PixelBox opaqueInterior(cairo_surface_t* surface) {
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    auto opaque = [&](int x, int y) {
        return (reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride)[x] >> 24) == 0xff;
    };
    auto rowOpaque = [&](int y, int l, int r) {
        for (int x = l; x < r; ++x)
            if (!opaque(x, y)) return false;
        return true;
    };
    auto columnOpaque = [&](int x, int t, int b) {
        for (int y = t; y < b; ++y)
            if (!opaque(x, y)) return false;
        return true;
    };
    constexpr int kMostInset = 2;
    int l = 0, t = 0, r = w, b = h;
    for (int round = 0; round < 2 * kMostInset && l < r && t < b; ++round) {
        bool moved = false;
        if (t < kMostInset && !rowOpaque(t, l, r)) ++t, moved = true;
        if (h - b < kMostInset && t < b && !rowOpaque(b - 1, l, r)) --b, moved = true;
        if (l < kMostInset && t < b && !columnOpaque(l, t, b)) ++l, moved = true;
        if (w - r < kMostInset && l < r && t < b && !columnOpaque(r - 1, t, b)) --r, moved = true;
        if (!moved) break;
    }
    if (l >= r || t >= b) return {};
    for (int y = t; y < b; ++y)
        if (!rowOpaque(y, l, r)) return {};
    return {l, t, r - l, b - t};
}

struct Document {
    std::string file;
    RsvgHandle* handle;
};

// Restores cr however the drawing ends.
struct SavedState {
    cairo_t* cr;
    explicit SavedState(cairo_t* c) : cr(c) { cairo_save(cr); }
    ~SavedState() { cairo_restore(cr); }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;
};

}  // namespace

struct Renderer::Impl {
    std::size_t budget;
    std::size_t bytes = 0;
    std::size_t made = 0;
    std::list<Raster> rasters;  // most recently used first
    std::unordered_map<RasterKey, std::list<Raster>::iterator, RasterKeyHash> rasterIndex;
    std::list<Document> documents;  // most recently used first
    std::unordered_map<std::string, std::list<Document>::iterator> documentIndex;

    // Device-space limits of this draw.
    Rect clip;
    double targetPixels = 0;
    // A draw call, or all those of one whole screen: what it uses stays cached.
    std::uint64_t drawCall = 0;
    bool inScreen = false;
    std::size_t drawnBytes = 0;  // of the distinct rasters the current draw used
    std::size_t screenBytes = 0;
    std::vector<unsigned char> scratch;  // pixels of rasters kept as runs, while drawn

    explicit Impl(std::size_t b) : budget(std::min(b, kHardCap)) {}

    ~Impl() {
        for (auto& r : rasters)
            if (r.surface) cairo_surface_destroy(r.surface);
        for (auto& d : documents) g_object_unref(d.handle);
    }

    RsvgHandle* document(const std::filesystem::path& path) {
        std::string file = path.string();
        auto found = documentIndex.find(file);
        if (found != documentIndex.end()) {
            documents.splice(documents.begin(), documents, found->second);
            return found->second->handle;
        }
        RsvgHandle* handle = openArt(path);
        documents.push_front(Document{file, handle});
        documentIndex[file] = documents.begin();
        if (documents.size() > kMaxHandles) {
            documentIndex.erase(documents.back().file);
            g_object_unref(documents.back().handle);
            documents.pop_back();
        }
        return handle;
    }

    // Renders the art's box (0, 0, w, h) at the current matrix of cr.
    void render(cairo_t* cr, const Art& art) {
        const Symbol& s = art.symbol();
        RsvgHandle* handle = nullptr;
        try {
            handle = document(s.file);
        } catch (const AssetError& e) {
            throw AssetError(e.what() + usedBy(s));
        }
        RsvgRectangle viewport{0, 0, s.width, s.height};
        GError* error = nullptr;
        if (!rsvg_handle_render_document(handle, cr, &viewport, &error))
            throw AssetError(s.file.string() + " could not be drawn: " + rsvgErrorText(error) + usedBy(s));
        ++made;
    }

    void used(Raster& r) {
        if (r.lastDraw == drawCall) return;
        r.lastDraw = drawCall;
        drawnBytes += r.bytes;
    }

    // w x h pixels of the art at this scale whose top-left is (x0, y0) in its
    // whole raster; null when no surface can be made.
    cairo_surface_t* rasterise(const Art& art, double sx, double sy, int x0, int y0, int w, int h) {
        CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
        if (cairo_surface_status(surface.surface) != CAIRO_STATUS_SUCCESS) return nullptr;
        {
            CairoContext cr(cairo_create(surface.surface));
            cairo_translate(cr.cr, -x0, -y0);
            cairo_scale(cr.cr, sx, sy);
            render(cr.cr, art);
        }
        cairo_surface_flush(surface.surface);
        return surface.release();
    }

    // The raster of the art at this scale, or of one tile of it: w x h pixels
    // whose top-left is (x0, y0) in the whole raster.
    Raster* raster(const Art& art, double sx, double sy, int tile, int x0, int y0, int w, int h) {
        const std::size_t size = static_cast<std::size_t>(cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w)) *
                                 static_cast<std::size_t>(h);
        RasterKey key{art.symbol().file.string(), sx, sy, tile};
        auto found = rasterIndex.find(key);
        if (found != rasterIndex.end()) {
            rasters.splice(rasters.begin(), rasters, found->second);
            used(*found->second);
            return &*found->second;
        }
        cairo_surface_t* surface = rasterise(art, sx, sy, x0, y0, w, h);
        if (!surface) return nullptr;
        Raster made{std::move(key), surface, size, 0, false, PixelBox{}, std::nullopt};
        if (size >= kRunsFrom) {
            if (auto runs = RunImage::of(surface)) {
                made.opaque = opaqueInterior(surface);
                made.opaqueKnown = true;
                made.bytes = runs->bytes();
                made.runs = std::move(runs);
                cairo_surface_destroy(surface);
                made.surface = nullptr;
            }
        }
        makeRoom(made.bytes);
        rasters.push_front(std::move(made));
        rasterIndex[rasters.front().key] = rasters.begin();
        bytes += rasters.front().bytes;
        used(rasters.front());
        return &rasters.front();
    }

    void dropOldest() {
        bytes -= rasters.back().bytes;
        rasterIndex.erase(rasters.back().key);
        if (rasters.back().surface) cairo_surface_destroy(rasters.back().surface);
        rasters.pop_back();
    }

    // Drops the least recently used rasters until `size` more bytes fit the
    // budget. What the current draw uses stays unless the hard cap is reached:
    // dropping it would only make the next frame draw it again.
    void makeRoom(std::size_t size) {
        while (!rasters.empty() && bytes + size > budget && rasters.back().lastDraw != drawCall) dropOldest();
        while (!rasters.empty() && bytes + size > kHardCap) dropOldest();
    }

    // Where the art lands and how it is drawn: from one cached raster, from
    // cached tiles, or straight into the target.
    struct Placement {
        double ox = 0, oy = 0;  // its origin, at whole device pixels
        int w = 0, h = 0;       // its raster's size
        bool cached = false;  // drawn from rasters: one, or tiles
        bool tiled = false;
        bool kept = false;    // the rasters stay in the cache
        int columns() const { return (w + kTile - 1) / kTile; }
        int rows() const { return (h + kTile - 1) / kTile; }
    };

    Placement place(const Art& art, const Transform& t) const {
        const Symbol& s = art.symbol();
        Placement p;
        // Whole device pixels: a fractional offset makes Cairo filter every pixel.
        Point origin = t.apply(Point{s.x, s.y});
        p.ox = std::round(origin.x);
        p.oy = std::round(origin.y);
        double w = std::max(1.0, std::ceil(s.width * std::abs(t.sx) - 1e-6));
        double h = std::max(1.0, std::ceil(s.height * std::abs(t.sy) - 1e-6));
        if (w > 32767 || h > 32767) return p;
        p.w = int(w);
        p.h = int(h);
        const double size = double(cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, p.w)) * h;
        const double pixels = w * h;
        // Far larger than the target (mostly off it): tiles made for the frame
        // and dropped, so drawing a box still gives the pixels of the whole.
        const bool huge = pixels > kAlwaysCacheablePixels && pixels > kMaxRasterToTarget * targetPixels;
        if (size <= double(kLargestRaster) && !huge) p.cached = p.kept = true;
        else p.tiled = p.cached = t.sx > 0 && t.sy > 0;
        if (p.tiled) p.kept = !huge;
        return p;
    }

    // One cached raster of an item: the whole, or a tile, with its device box.
    struct Part {
        Raster* raster;
        PixelBox box;
    };

    // The cached parts of the item that meet the box (all of them, whole or
    // tiled), bottom-left first; empty when the item is drawn straight.
    // Looked up each time: making another raster may have dropped an earlier one.
    template <class Use>
    bool forEachPart(const Item& item, const PixelBox& box, Use use) {
        const Placement p = place(*item.art, item.t);
        if (!p.cached) return false;
        const double sx = std::abs(item.t.sx), sy = std::abs(item.t.sy);
        if (!p.tiled) {
            // Flipped art extends left or up of its origin.
            PixelBox at{int(item.t.sx < 0 ? p.ox - p.w : p.ox), int(item.t.sy < 0 ? p.oy - p.h : p.oy), p.w, p.h};
            Raster* r = raster(*item.art, sx, sy, -1, 0, 0, p.w, p.h);
            if (!r) return false;
            use(Part{r, at});
            return true;
        }
        const int ox = int(p.ox), oy = int(p.oy);
        const int c0 = std::max(0, (box.x - ox) / kTile), c1 = std::min(p.columns(), (box.right() - ox) / kTile + 1);
        const int r0 = std::max(0, (box.y - oy) / kTile), r1 = std::min(p.rows(), (box.bottom() - oy) / kTile + 1);
        for (int row = r0; row < r1; ++row)
            for (int column = c0; column < c1; ++column) {
                const int x0 = column * kTile, y0 = row * kTile;
                PixelBox at{ox + x0, oy + y0, std::min(kTile, p.w - x0), std::min(kTile, p.h - y0)};
                if (at.intersected(box).empty()) continue;
                // A tile that cannot be made is left out, never drawn over by the whole.
                if (!p.kept) {
                    cairo_surface_t* surface = rasterise(*item.art, sx, sy, x0, y0, at.width, at.height);
                    if (!surface) continue;
                    Raster once{RasterKey{}, surface, 0, 0, false, PixelBox{}, std::nullopt};
                    use(Part{&once, at});
                    cairo_surface_destroy(surface);
                } else if (Raster* r = raster(*item.art, sx, sy, row * p.columns() + column, x0, y0, at.width,
                                              at.height)) {
                    use(Part{r, at});
                }
            }
        return true;
    }

    // Whether the item covers the device box with opaque pixels only.
    bool covers(const Item& item, const PixelBox& box) {
        // Only art whose box holds the whole box is looked at closely: the
        // rest need not be rasterised to know.
        const Symbol& s = item.art->symbol();
        const Rect exact = item.t.apply(Rect::of(s.x, s.y, s.width, s.height));
        if (exact.x > box.x + 1 || exact.y > box.y + 1 || exact.right() < box.right() - 1 ||
            exact.bottom() < box.bottom() - 1)
            return false;
        PixelBox covered;  // the parts' boxes that are opaque over what they hold of the box
        bool all = true;
        bool cached = forEachPart(item, box, [&](const Part& part) {
            Raster& r = *part.raster;
            if (!r.opaqueKnown) {
                r.opaque = opaqueInterior(r.surface);
                r.opaqueKnown = true;
            }
            const PixelBox need = part.box.intersected(box);
            // The opaque part in device pixels, mirrored for flipped art.
            const PixelBox& o = r.opaque;
            const bool flipX = item.t.sx < 0, flipY = item.t.sy < 0;
            PixelBox at{flipX ? part.box.right() - o.right() : part.box.x + o.x,
                        flipY ? part.box.bottom() - o.bottom() : part.box.y + o.y, o.width, o.height};
            if (o.empty() || at.intersected(need) != need) all = false;
            covered = covered.united(need);
        });
        return cached && all && covered == box;
    }

    void drawItem(cairo_t* cr, const Item& item) {
        const Transform& t = item.t;
        const PixelBox clipBox{int(std::floor(clip.x)), int(std::floor(clip.y)), int(std::ceil(clip.width)) + 1,
                               int(std::ceil(clip.height)) + 1};
        const bool flipX = t.sx < 0, flipY = t.sy < 0;
        bool cached = forEachPart(item, clipBox, [&](const Part& part) {
            const Raster& r = *part.raster;
            // A raster kept as runs gives back only the pixels the clip shows.
            const PixelBox at = r.surface ? part.box : part.box.intersected(clipBox);
            if (at.empty()) return;
            cairo_surface_t* pixels = r.surface;
            if (!pixels) {
                const PixelBox inRaster{flipX ? part.box.right() - at.right() : at.x - part.box.x,
                                        flipY ? part.box.bottom() - at.bottom() : at.y - part.box.y, at.width,
                                        at.height};
                if (!(pixels = decoded(*r.runs, inRaster))) return;
            }
            {
                SavedState saved(cr);
                cairo_identity_matrix(cr);
                cairo_translate(cr, flipX ? at.right() : at.x, flipY ? at.bottom() : at.y);
                cairo_scale(cr, flipX ? -1 : 1, flipY ? -1 : 1);
                cairo_set_source_surface(cr, pixels, 0, 0);
                cairo_paint(cr);
            }
            if (!r.surface) cairo_surface_destroy(pixels);
        });
        if (cached) return;
        // Too big to keep: draw only what the target shows, straight into it.
        const Symbol& s = item.art->symbol();
        const Placement p = place(*item.art, t);
        SavedState saved(cr);
        cairo_identity_matrix(cr);
        cairo_translate(cr, p.ox, p.oy);
        cairo_scale(cr, t.sx, t.sy);
        cairo_rectangle(cr, 0, 0, s.width, s.height);
        cairo_clip(cr);
        render(cr, *item.art);
    }

    // The pixels of `part` of a raster kept as runs, in a surface over the
    // scratch memory (good until the next call); null when none can be made.
    cairo_surface_t* decoded(const RunImage& runs, const PixelBox& part) {
        const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, part.width);
        const std::size_t size = std::size_t(stride) * std::size_t(part.height);
        if (scratch.size() < size) scratch.resize(size);
        runs.decode(part, scratch.data(), stride);
        cairo_surface_t* surface =
            cairo_image_surface_create_for_data(scratch.data(), CAIRO_FORMAT_ARGB32, part.width, part.height, stride);
        if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return surface;
        cairo_surface_destroy(surface);
        return nullptr;
    }

    // The shown art of the tree that can reach the clip, bottom first.
    void collect(const DisplayObject& object, const Transform& t, std::vector<Item>& out) const {
        if (const auto* art = dynamic_cast<const Art*>(&object)) {
            const Symbol& s = art->symbol();
            if (s.width <= 0 || s.height <= 0 || t.sx == 0 || t.sy == 0) return;
            // Rasters sit at whole pixels and may reach past the exact box.
            Rect exact = t.apply(Rect::of(s.x, s.y, s.width, s.height));
            Rect reach = Rect::of(exact.x - 2, exact.y - 2, exact.width + 4, exact.height + 4);
            if (reach.intersects(clip)) out.push_back(Item{art, t});
            return;
        }
        // A button's children are its current look, so it is drawn as any container.
        if (const auto* container = dynamic_cast<const Container*>(&object)) {
            for (const auto& child : container->children())
                if (child->visible()) collect(*child, child->transform().then(t), out);
        }
    }

    void begin(cairo_t* cr) {
        if (!inScreen) {
            ++drawCall;
            drawnBytes = 0;
        }
        double x1, y1, x2, y2;
        cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
        clip = x2 > x1 && y2 > y1 ? Rect::of(x1, y1, x2 - x1, y2 - y1) : Rect{};
        cairo_surface_t* target = cairo_get_target(cr);
        if (cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE)
            targetPixels = double(cairo_image_surface_get_width(target)) * cairo_image_surface_get_height(target);
        else
            targetPixels = clip.width * clip.height;
    }
};

Renderer::Renderer(std::size_t cacheBudgetBytes) : impl_(std::make_unique<Impl>(cacheBudgetBytes)) {}

Renderer::~Renderer() = default;

void Renderer::draw(cairo_t* cr, const DisplayObject& object, const Transform& toDevice) {
    SavedState saved(cr);
    cairo_identity_matrix(cr);
    impl_->begin(cr);
    if (impl_->clip.empty) return;
    std::vector<Item> items;
    impl_->collect(object, toDevice, items);
    for (Item& item : items) impl_->drawItem(cr, item);
}

void Renderer::drawBox(cairo_t* cr, const DisplayObject& object, const Transform& toDevice, const PixelBox& box,
                       const double background[3]) {
    if (box.empty()) return;
    SavedState saved(cr);
    cairo_identity_matrix(cr);
    cairo_reset_clip(cr);
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_clip(cr);
    impl_->begin(cr);
    if (impl_->clip.empty) return;
    std::vector<Item> items;
    impl_->collect(object, toDevice, items);
    // The topmost art that hides the whole box: nothing under it can show.
    std::size_t first = items.size();
    while (first > 0 && !impl_->covers(items[first - 1], box)) --first;
    if (first == 0) {
        cairo_set_source_rgb(cr, background[0], background[1], background[2]);
        cairo_paint(cr);
    } else {
        --first;
    }
    for (std::size_t i = first; i < items.size(); ++i) impl_->drawItem(cr, items[i]);
}

void Renderer::beginScreen() {
    ++impl_->drawCall;
    impl_->drawnBytes = 0;
    impl_->inScreen = true;
}

void Renderer::fitCacheToScreen() {
    impl_->inScreen = false;
    impl_->screenBytes = impl_->drawnBytes;
    const std::size_t before = impl_->bytes;
    impl_->budget = std::clamp(impl_->screenBytes + kReserve, kFloor, kHardCap);
    impl_->makeRoom(0);
    // Large rasters come back from the heap only through a trim.
    if (before - impl_->bytes >= (4u << 20)) malloc_trim(0);
}

std::size_t Renderer::cacheBudget() const { return impl_->budget; }

std::size_t Renderer::screenBytes() const { return impl_->screenBytes; }

void Renderer::setCacheBudget(std::size_t bytes) {
    impl_->budget = std::min(bytes, kHardCap);
    impl_->makeRoom(0);
}

std::size_t Renderer::cachedBytes() const { return impl_->bytes; }

std::size_t Renderer::rasterisations() const { return impl_->made; }

}  // namespace rt
