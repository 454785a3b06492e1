#include "platform/render/renderer.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>

#include "platform/art.h"
#include "platform/container.h"
#include "platform/library.h"
#include "platform/render/svg_limits.h"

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
};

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

    explicit Impl(std::size_t b) : budget(b) {}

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
        checkArtBeforeParsing(path);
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
        RsvgHandle* handle = nullptr;
        try {
            handle = document(s.file);
        } catch (const AssetError& e) {
            throw AssetError(e.what() + usedBy(s));
        }
        RsvgRectangle viewport{0, 0, s.width, s.height};
        GError* error = nullptr;
        if (!rsvg_handle_render_document(handle, cr, &viewport, &error))
            throw AssetError(s.file.string() + " could not be drawn: " + errorText(error) + usedBy(s));
        ++made;
    }

    cairo_surface_t* raster(const Art& art, double sx, double sy, int w, int h, std::size_t size) {
        RasterKey key{art.symbol().file.string(), sx, sy};
        auto found = rasterIndex.find(key);
        if (found != rasterIndex.end()) {
            rasters.splice(rasters.begin(), rasters, found->second);
            return found->second->surface;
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
        rasters.push_front(Raster{std::move(key), surface, size});
        rasterIndex[rasters.front().key] = rasters.begin();
        bytes += size;
        return surface;
    }

    // Drops the least recently used rasters until `size` more bytes fit the budget.
    void makeRoom(std::size_t size) {
        while (!rasters.empty() && bytes + size > budget) {
            bytes -= rasters.back().bytes;
            rasterIndex.erase(rasters.back().key);
            cairo_surface_destroy(rasters.back().surface);
            rasters.pop_back();
        }
    }

    void drawArt(cairo_t* cr, const Art& art, const Transform& t) {
        const Symbol& s = art.symbol();
        if (s.width <= 0 || s.height <= 0 || t.sx == 0 || t.sy == 0) return;
        if (!t.apply(Rect::of(s.x, s.y, s.width, s.height)).intersects(clip)) return;

        // Whole device pixels: a fractional offset makes Cairo filter every pixel.
        Point origin = t.apply(Point{s.x, s.y});
        double ox = std::round(origin.x), oy = std::round(origin.y);
        double sx = std::abs(t.sx), sy = std::abs(t.sy);
        double w = std::max(1.0, std::ceil(s.width * sx - 1e-6));
        double h = std::max(1.0, std::ceil(s.height * sy - 1e-6));
        double pixels = w * h;
        std::size_t size = 0;
        if (w <= 32767 && h <= 32767)
            size = static_cast<std::size_t>(cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, static_cast<int>(w))) *
                   static_cast<std::size_t>(h);
        bool cacheable = size > 0 && size <= budget / 2 &&
                         (pixels <= kAlwaysCacheablePixels || pixels <= kMaxRasterToTarget * targetPixels);

        SavedState saved(cr);
        cairo_identity_matrix(cr);
        cairo_translate(cr, ox, oy);
        if (cacheable) {
            if (cairo_surface_t* surface = raster(art, sx, sy, static_cast<int>(w), static_cast<int>(h), size)) {
                cairo_scale(cr, t.sx < 0 ? -1 : 1, t.sy < 0 ? -1 : 1);
                cairo_set_source_surface(cr, surface, 0, 0);
                cairo_paint(cr);
                return;
            }
        }
        // Too big to keep: draw only what the target shows, straight into it.
        cairo_scale(cr, t.sx, t.sy);
        cairo_rectangle(cr, 0, 0, s.width, s.height);
        cairo_clip(cr);
        render(cr, art);
    }

    void drawTree(cairo_t* cr, const DisplayObject& object, const Transform& t) {
        if (const auto* art = dynamic_cast<const Art*>(&object)) {
            drawArt(cr, *art, t);
            return;
        }
        // A button's children are its current look, so it is drawn as any container.
        if (const auto* container = dynamic_cast<const Container*>(&object)) {
            for (const auto& child : container->children())
                if (child->visible()) drawTree(cr, *child, child->transform().then(t));
        }
    }
};

Renderer::Renderer(std::size_t cacheBudgetBytes) : impl_(std::make_unique<Impl>(cacheBudgetBytes)) {}

Renderer::~Renderer() = default;

void Renderer::draw(cairo_t* cr, const DisplayObject& object, const Transform& toDevice) {
    SavedState saved(cr);
    cairo_identity_matrix(cr);
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    if (x2 <= x1 || y2 <= y1) return;
    impl_->clip = Rect::of(x1, y1, x2 - x1, y2 - y1);
    cairo_surface_t* target = cairo_get_target(cr);
    if (cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE)
        impl_->targetPixels = double(cairo_image_surface_get_width(target)) * cairo_image_surface_get_height(target);
    else
        impl_->targetPixels = impl_->clip.width * impl_->clip.height;
    impl_->drawTree(cr, object, toDevice);
}

std::size_t Renderer::budgetFor(double width, double height) {
    // The busiest screen's rasters take about three and a half screens' worth
    // of pixels; five leaves room for the next step's pieces. A smaller cache
    // would evict, every frame, what that frame draws.
    return std::max<std::size_t>(8u << 20, static_cast<std::size_t>(5 * 4 * width * height));
}

void Renderer::setCacheBudget(std::size_t bytes) {
    impl_->budget = bytes;
    impl_->makeRoom(0);
}

std::size_t Renderer::cachedBytes() const { return impl_->bytes; }

std::size_t Renderer::rasterisations() const { return impl_->made; }

}  // namespace rt
