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

namespace rt {

namespace {

// Parsed SVG documents kept for re-rasterising at other scales.
constexpr std::size_t kMaxHandles = 32;
// A raster may exceed the target surface this many times over (art partly
// off-screen) before it is drawn straight into the target, clipped, instead.
constexpr double kMaxRasterToTarget = 4.0;
constexpr double kAlwaysCacheablePixels = 1024.0 * 1024.0;

struct RasterKey {
    std::string file;
    double sx, sy;
    bool operator==(const RasterKey& o) const { return sx == o.sx && sy == o.sy && file == o.file; }
};

struct RasterKeyHash {
    std::size_t operator()(const RasterKey& k) const {
        std::size_t h = std::hash<std::string>()(k.file);
        h ^= std::hash<double>()(k.sx) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h ^= std::hash<double>()(k.sy) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        return h;
    }
};

struct Raster {
    RasterKey key;
    cairo_surface_t* surface;
    std::size_t bytes;
    std::uint64_t lastDraw = 0;        // the draw call that last used it
    bool opaqueKnown = false;
    PixelBox opaque;                   // a box of it, in its own pixels, with no see-through pixel
};

// One art to composite: where, and its raster when it has one.
struct Item {
    const Art* art;
    Transform t;
    Raster* raster = nullptr;
    bool rasterTried = false;
};

// The largest box inset by at most two pixels from the raster's edges whose
// every pixel is opaque (edges are often anti-aliased), or an empty box.
PixelBox opaqueInterior(cairo_surface_t* surface) {
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    for (int inset = 0; inset <= 2; ++inset) {
        if (w - 2 * inset <= 0 || h - 2 * inset <= 0) break;
        bool opaque = true;
        for (int y = inset; opaque && y < h - inset; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
            for (int x = inset; x < w - inset; ++x)
                if ((row[x] >> 24) != 0xff) {
                    opaque = false;
                    break;
                }
        }
        if (opaque) return {inset, inset, w - 2 * inset, h - 2 * inset};
    }
    return {};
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

std::string errorText(GError* error) {
    std::string text = error && error->message ? error->message : "unknown error";
    if (error) g_error_free(error);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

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
    std::uint64_t drawCall = 0;
    std::size_t drawnBytes = 0;  // of the distinct rasters the current draw used

    explicit Impl(std::size_t b) : budget(std::min(b, kHardCap)) {}

    ~Impl() {
        for (auto& r : rasters) cairo_surface_destroy(r.surface);
        for (auto& d : documents) g_object_unref(d.handle);
    }

    RsvgHandle* document(const std::filesystem::path& path) {
        std::string file = path.string();
        auto found = documentIndex.find(file);
        if (found != documentIndex.end()) {
            documents.splice(documents.begin(), documents, found->second);
            return found->second->handle;
        }
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec))
            throw AssetError(file + " cannot be read: the file is missing");
        GError* error = nullptr;
        RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
        if (!handle) {
            bool io = error && (error->domain == G_IO_ERROR || error->domain == G_FILE_ERROR);
            throw AssetError(file + (io ? " cannot be read: " : " is not a valid SVG: ") + errorText(error));
        }
        rsvg_handle_set_dpi(handle, 96);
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
        RsvgHandle* handle = document(s.file);
        RsvgRectangle viewport{0, 0, s.width, s.height};
        GError* error = nullptr;
        if (!rsvg_handle_render_document(handle, cr, &viewport, &error))
            throw AssetError(s.file.string() + " could not be drawn: " + errorText(error));
        ++made;
    }

    void used(Raster& r) {
        if (r.lastDraw == drawCall) return;
        r.lastDraw = drawCall;
        drawnBytes += r.bytes;
    }

    Raster* raster(const Art& art, double sx, double sy, int w, int h, std::size_t size) {
        RasterKey key{art.symbol().file.string(), sx, sy};
        auto found = rasterIndex.find(key);
        if (found != rasterIndex.end()) {
            rasters.splice(rasters.begin(), rasters, found->second);
            used(*found->second);
            return &*found->second;
        }
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(surface);
            return nullptr;
        }
        cairo_t* cr = cairo_create(surface);
        cairo_scale(cr, sx, sy);
        try {
            render(cr, art);
        } catch (...) {
            cairo_destroy(cr);
            cairo_surface_destroy(surface);
            throw;
        }
        cairo_destroy(cr);
        cairo_surface_flush(surface);
        makeRoom(size);
        rasters.push_front(Raster{std::move(key), surface, size, 0, false, PixelBox{}});
        rasterIndex[rasters.front().key] = rasters.begin();
        bytes += size;
        used(rasters.front());
        return &rasters.front();
    }

    void dropOldest() {
        bytes -= rasters.back().bytes;
        rasterIndex.erase(rasters.back().key);
        cairo_surface_destroy(rasters.back().surface);
        rasters.pop_back();
    }

    // Drops the least recently used rasters until `size` more bytes fit the
    // budget. What the current draw uses stays unless the hard cap is reached:
    // dropping it would only make the next frame draw it again.
    void makeRoom(std::size_t size) {
        while (!rasters.empty() && bytes + size > budget && rasters.back().lastDraw != drawCall) dropOldest();
        while (!rasters.empty() && bytes + size > kHardCap) dropOldest();
    }

    // Where the art lands and whether it is drawn from a cached raster.
    struct Placement {
        double ox, oy;   // its origin, at whole device pixels
        int w, h;        // its raster's size
        std::size_t size = 0;
        bool cacheable = false;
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
        if (w <= 32767 && h <= 32767) {
            p.w = int(w);
            p.h = int(h);
            p.size = static_cast<std::size_t>(cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, p.w)) *
                     static_cast<std::size_t>(p.h);
        }
        double pixels = w * h;
        p.cacheable = p.size > 0 && p.size <= kHardCap / 2 &&
                      (pixels <= kAlwaysCacheablePixels || pixels <= kMaxRasterToTarget * targetPixels);
        return p;
    }

    // The device box of a placed raster (flipped art extends left or up of its origin).
    static Rect rasterBox(const Placement& p, const Transform& t) {
        return Rect::of(t.sx < 0 ? p.ox - p.w : p.ox, t.sy < 0 ? p.oy - p.h : p.oy, p.w, p.h);
    }

    Raster* rasterFor(Item& item) {
        if (item.rasterTried) return item.raster;
        item.rasterTried = true;
        Placement p = place(*item.art, item.t);
        if (p.cacheable) item.raster = raster(*item.art, std::abs(item.t.sx), std::abs(item.t.sy), p.w, p.h, p.size);
        return item.raster;
    }

    // Whether the item's raster covers the device box with opaque pixels only.
    bool covers(Item& item, const PixelBox& box) {
        Raster* r = rasterFor(item);
        if (!r) return false;
        if (!r->opaqueKnown) {
            r->opaque = opaqueInterior(r->surface);
            r->opaqueKnown = true;
        }
        if (r->opaque.empty()) return false;
        Placement p = place(*item.art, item.t);
        Rect at = rasterBox(p, item.t);
        // The opaque part in device pixels, mirrored for flipped art.
        const PixelBox& o = r->opaque;
        double l = item.t.sx < 0 ? at.right() - o.right() : at.x + o.x;
        double t = item.t.sy < 0 ? at.bottom() - o.bottom() : at.y + o.y;
        return l <= box.x && t <= box.y && l + o.width >= box.right() && t + o.height >= box.bottom();
    }

    void drawItem(cairo_t* cr, Item& item) {
        const Symbol& s = item.art->symbol();
        const Transform& t = item.t;
        Placement p = place(*item.art, t);
        SavedState saved(cr);
        cairo_identity_matrix(cr);
        cairo_translate(cr, p.ox, p.oy);
        if (Raster* r = rasterFor(item)) {
            cairo_scale(cr, t.sx < 0 ? -1 : 1, t.sy < 0 ? -1 : 1);
            cairo_set_source_surface(cr, r->surface, 0, 0);
            cairo_paint(cr);
            return;
        }
        // Too big to keep: draw only what the target shows, straight into it.
        cairo_scale(cr, t.sx, t.sy);
        cairo_rectangle(cr, 0, 0, s.width, s.height);
        cairo_clip(cr);
        render(cr, *item.art);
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
        ++drawCall;
        drawnBytes = 0;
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

void Renderer::fitCacheToLastDraw() {
    const std::size_t before = impl_->bytes;
    impl_->budget = std::clamp(impl_->drawnBytes + kReserve, kFloor, kHardCap);
    impl_->makeRoom(0);
    // Large rasters come back from the heap only through a trim.
    if (before - impl_->bytes >= (4u << 20)) malloc_trim(0);
}

std::size_t Renderer::cacheBudget() const { return impl_->budget; }

void Renderer::setCacheBudget(std::size_t bytes) {
    impl_->budget = std::min(bytes, kHardCap);
    impl_->makeRoom(0);
}

std::size_t Renderer::cachedBytes() const { return impl_->bytes; }

std::size_t Renderer::rasterisations() const { return impl_->made; }

}  // namespace rt
