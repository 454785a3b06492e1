/*
 * Checks the renderer on a cairo surface: where pixels land, how often art is rasterised, and how
 * much of it stays cached. Each test draws objects from the fixture's library with a transform to
 * device pixels, then reads the surface back and compares the renderer's own counters. The
 * counters add up over a renderer's life, so tests of the cache keep one renderer across their
 * cases, while tests of placement and clipping make a new one for each case.
 */
#include "platform/render/renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/art.h"
#include "platform/render/bitmap.h"
#include "render_fixture.h"

namespace {

// A transparent ARGB surface to draw into, with pixels read back unpremultiplied only where opaque.
class Surface {
public:
    Surface(int width, int height)
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), cr_(cairo_create(surface_)) {}
    ~Surface() {
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
    }
    cairo_t* cr() { return cr_; }
    int width() const { return cairo_image_surface_get_width(surface_); }
    int height() const { return cairo_image_surface_get_height(surface_); }
    std::uint32_t pixel(int x, int y) const {
        // Cairo may still hold pending drawing, so it has to be flushed before the memory is read
        // directly.
        cairo_surface_flush(surface_);
        // The stride is in bytes, so the row is found on the byte pointer before the cast to
        // 32-bit pixels. Coordinates are not checked; callers must stay inside the surface.
        auto* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }
    int count(std::uint32_t value) const {
        int n = 0;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x) n += pixel(x, y) == value;
        return n;
    }

private:
    // Declared before cr_ because members are initialised in this order and the context is created
    // from the surface.
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

constexpr std::uint32_t kClear = 0;

// The bytes of one raster at cairo's own row stride: 20 x 20 takes 80 * 20 = 1600.
std::size_t rasterBytes(int width, int height) {
    return std::size_t(cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width)) * std::size_t(height);
}

using RendererTest = RenderTest;

TEST_F(RendererTest, RasterisesEachArtOncePerScale) {
    // Two reds and a blue: two drawings.
    auto clip = make("twice");
    Surface target(200, 100);
    rt::Renderer renderer;
    struct Case {
        double scale;
        std::size_t rasterisations;
        std::size_t cachedBytes;
    };
    // Two rasters of 1600 bytes make 3200 at scale 1, and two of 6400 make 12800 at scale 2. The
    // second red reuses the first one's raster, so three objects cost two rasterisations. The last
    // case returns to scale 1 and must add nothing, because the older rasters are still cached.
    const std::size_t atOne = 2 * rasterBytes(20, 20), atTwo = 2 * rasterBytes(40, 40);
    const Case cases[] = {{1, 2, atOne}, {1, 2, atOne}, {2, 4, atOne + atTwo}, {2, 4, atOne + atTwo},
                          {1, 4, atOne + atTwo}};
    for (const Case& c : cases) {
        renderer.draw(target.cr(), *clip, rt::Transform{c.scale, c.scale, 0, 0});
        EXPECT_EQ(renderer.rasterisations(), c.rasterisations) << "scale " << c.scale;
        EXPECT_EQ(renderer.cachedBytes(), c.cachedBytes) << "scale " << c.scale;
    }
    // What was drawn last, at scale 1: red, red, blue.
    EXPECT_EQ(hex(target.pixel(5, 5)), hex(colour::red));
    EXPECT_EQ(hex(target.pixel(35, 5)), hex(colour::red));
    EXPECT_EQ(hex(target.pixel(65, 5)), hex(colour::blue));
    // And the scale-2 drawing under it shows where scale 1 does not reach.
    EXPECT_EQ(hex(target.pixel(130, 30)), hex(colour::blue));
}

TEST_F(RendererTest, CacheStaysWithinItsBudget) {
    // Red and blue side by side; the budget holds both rasters at scale 1.5 (30 x 30) but not more.
    auto clip = make("stacked");
    // 2 * 3600 = 7200 bytes, while the pair at scale 1 takes 3200. The two pairs together need
    // 10400 and cannot both stay.
    const std::size_t budget = 2 * rasterBytes(30, 30);
    rt::Renderer renderer(budget);
    Surface target(100, 100);
    struct Case {
        double scale;
        std::size_t rasterisations;
    };
    // Repeating a scale adds nothing, but going back to 1 after 1.5 raises the count from 4 to 6:
    // the scale-1 rasters had to give way and are made again.
    for (Case c : {Case{1, 2}, Case{1, 2}, Case{1.5, 4}, Case{1.5, 4}, Case{1, 6}, Case{1, 6}}) {
        renderer.draw(target.cr(), *clip, rt::Transform{c.scale, c.scale, 0, 0});
        EXPECT_EQ(renderer.rasterisations(), c.rasterisations) << "scale " << c.scale;
        EXPECT_LE(renderer.cachedBytes(), budget);
        EXPECT_GT(renderer.cachedBytes(), 0u);
    }
}

TEST_F(RendererTest, CompositesAtWholeDevicePixels) {
    auto art = make("red");
    struct Case {
        double tx, scale;
        int firstColumn, width;
    };
    // The offset is rounded to the nearest whole pixel: 10.4 gives column 10, 10.6 gives 11, -0.4
    // gives 0 and 7.5 gives 8. The width is the 20-pixel square times the scale.
    for (Case c : {Case{10.4, 1, 10, 20}, Case{10.6, 1, 11, 20}, Case{-0.4, 1, 0, 20}, Case{3.3, 1.5, 3, 30},
                   Case{7.5, 0.5, 8, 10}}) {
        Surface target(80, 40);
        rt::Renderer renderer;
        renderer.draw(target.cr(), *art, rt::Transform{c.scale, c.scale, c.tx, 2.5});
        std::string at = "tx " + std::to_string(c.tx) + " scale " + std::to_string(c.scale);
        int top = 3;  // 2.5 rounds up
        // At column 0 there is no neighbour to the left, and pixel would read outside the row.
        if (c.firstColumn > 0) {
            EXPECT_EQ(hex(target.pixel(c.firstColumn - 1, top + 1)), hex(kClear)) << at;
        }
        EXPECT_EQ(hex(target.pixel(c.firstColumn, top)), hex(colour::red)) << at;
        EXPECT_EQ(hex(target.pixel(c.firstColumn + c.width - 1, top + c.width - 1)), hex(colour::red)) << at;
        EXPECT_EQ(hex(target.pixel(c.firstColumn + c.width, top + 1)), hex(kClear)) << at;
        EXPECT_EQ(hex(target.pixel(c.firstColumn + 1, top - 1)), hex(kClear)) << at;
        // Crisp: every pixel is either the art's or untouched.
        EXPECT_EQ(target.count(colour::red), c.width * c.width) << at;
    }
}

TEST_F(RendererTest, ClipsWorkToTheTargetSurface) {
    auto art = make("red");
    struct Case {
        const char* name;
        rt::Transform toDevice;
        int redPixels;
        std::size_t rasterisations;
        bool cached;
    };
    // The small square shifted by -15 keeps 5 of its 20 columns, yet is rasterised and cached
    // whole. In the huge cases the target shows art pixels 500..599 or 19950..19999 each way; both
    // ranges cross a multiple of 512 (512 and 19968), hence two tiles across and two down.
    const Case cases[] = {
        {"off to the right", {1, 1, 500, 0}, 0, 0, false},
        {"off above", {1, 1, 10, -25}, 0, 0, false},
        {"partly off at the left", {1, 1, -15, 0}, 5 * 20, 1, true},
        // 20000 x 20000 pixels would be 1.6 GB: only the 512-pixel tiles the
        // target shows are made, for this frame alone (here four of them).
        {"huge, covering", {1000, 1000, -500, -500}, 100 * 100, 4, false},
        {"huge, corner showing", {1000, 1000, -19950, -19950}, 50 * 50, 4, false},
    };
    for (const Case& c : cases) {
        Surface target(100, 100);
        rt::Renderer renderer;
        renderer.draw(target.cr(), *art, c.toDevice);
        EXPECT_EQ(target.count(colour::red), c.redPixels) << c.name;
        EXPECT_EQ(renderer.rasterisations(), c.rasterisations) << c.name;
        EXPECT_EQ(renderer.cachedBytes() > 0, c.cached) << c.name;
        EXPECT_LE(renderer.cachedBytes(), rasterBytes(20, 20)) << c.name;
    }
}

TEST_F(RendererTest, MirroredScalesDrawFlippedInPlace) {
    // The stacked pair flipped left to right about x = 50: blue (on top) now lies left of red.
    auto clip = make("stacked");
    Surface target(60, 30);
    rt::Renderer renderer;
    // Column x goes to 50 - x, so red's 0..20 becomes 30..50 and blue's 10..30 becomes 20..40.
    renderer.draw(target.cr(), *clip, rt::Transform{-1, 1, 50, 0});
    EXPECT_EQ(hex(target.pixel(49, 5)), hex(colour::red));   // red spans 30..50
    EXPECT_EQ(hex(target.pixel(35, 5)), hex(colour::blue));  // blue spans 20..40, over red
    EXPECT_EQ(hex(target.pixel(20, 5)), hex(colour::blue));
    EXPECT_EQ(hex(target.pixel(19, 5)), hex(kClear));
    EXPECT_EQ(hex(target.pixel(50, 5)), hex(kClear));
}

TEST_F(RendererTest, BrokenOrUnreadableSvgGivesAnAssetErrorNamingTheFile) {
    struct Case {
        const char* file;
        const char* fault;
    };
    for (Case c : {Case{"art/broken.svg", "is not a valid SVG: "}, Case{"art/notsvg.svg", "is not a valid SVG: "},
                   Case{"art/missing.svg", "cannot be read"}}) {
        rt::Symbol symbol;
        symbol.name = "faulty";
        symbol.kind = rt::SymbolKind::Art;
        symbol.file = assets() / c.file;
        symbol.width = symbol.height = 10;
        // Made outside the try block: the bad file must be reported when the art is drawn, not
        // when it is created.
        auto art = std::make_shared<rt::Art>(symbol);
        rt::Bitmap bitmap(10, 10);
        try {
            bitmap.draw(*art);
            // Reached only if draw did not throw.
            ADD_FAILURE() << c.file << ": no error";
        } catch (const rt::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(symbol.file.string() + " " + c.fault), std::string::npos)
                << e.what();
        }
    }

    // Through the library, inside a clip; the renderer still draws afterwards.
    auto clip = make("brokenClip");
    rt::Renderer renderer;
    Surface target(40, 20);
    try {
        renderer.draw(target.cr(), *clip, rt::Transform{});
        ADD_FAILURE() << "no error";
    } catch (const rt::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find((assets() / "art/broken.svg").string()), std::string::npos) << e.what();
    }
    // Uses the renderer and the context that the exception just passed through. A transform or
    // clip left behind on either would keep this square from landing at column 20.
    renderer.draw(target.cr(), *make("red"), rt::Transform{1, 1, 20, 0});
    EXPECT_EQ(hex(target.pixel(25, 5)), hex(colour::red));
}

}  // namespace
