// The raster cache holds what the screen drawn whole needs plus a reserve,
// never more than its hard cap, and lets go when a smaller screen follows.
// Large rasters are held as runs of equal pixels, drawn as they were made.
#include <cairo.h>
#include <gtest/gtest.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/art.h"
#include "platform/container.h"
#include "platform/render/renderer.h"
#include "tests/damage/rgb_image.h"
#include "tests/damage/stage_art.h"
#include "tests/harness/test_platform.h"

namespace {

constexpr double kWhite[3] = {1, 1, 1};

class RasterCache : public testing::Test {
protected:
    // A disc: see-through corners, so no drawing hides the ones under it.
    RasterCache()
        : symbol(damage_test::stageArt(harness::TestPlatform::gameAssets().parent_path() /
                                       "tests/render/assets/art/disc.svg")) {}

    // The drawing `count` times at scales 0.30, 0.30 + step, ...: each its own raster.
    std::shared_ptr<rt::Container> screen(int count, double step = 0.01) {
        auto root = std::make_shared<rt::Container>();
        for (int i = 0; i < count; ++i) {
            auto art = std::make_shared<rt::Art>(symbol);
            art->setScale(0.30 + step * i, 0.30 + step * i);
            root->addChild(art);
        }
        return root;
    }
    static std::size_t rasterBytes(int count, double step = 0.01) {
        std::size_t total = 0;
        for (int i = 0; i < count; ++i) {
            const double s = 0.30 + step * i;
            const int w = int(std::ceil(1024 * s - 1e-6)), h = int(std::ceil(600 * s - 1e-6));
            total += std::size_t(cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w)) * std::size_t(h);
        }
        return total;
    }
    void drawWhole(const rt::DisplayObject& root) {
        renderer.beginScreen();
        renderer.drawBox(cr, root, {1, 1, 0, 0}, {0, 0, 1024, 600}, kWhite);
        renderer.fitCacheToScreen();
    }
    ~RasterCache() override {
        cairo_destroy(cr);
        cairo_surface_destroy(target);
    }

    rt::Symbol symbol;
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 600);
    cairo_t* cr = cairo_create(target);
    rt::Renderer renderer;
};

TEST_F(RasterCache, HoldsTheScreenDrawnWholeAndTheReserve) {
    // Forty rasters of 0.3 to 0.7 of the window: far above the floor, below the cap.
    auto big = screen(40);
    drawWhole(*big);
    ASSERT_GT(rasterBytes(40) + rt::Renderer::kReserve, rt::Renderer::kFloor);
    ASSERT_LT(rasterBytes(40) + rt::Renderer::kReserve, rt::Renderer::kHardCap);
    EXPECT_EQ(renderer.screenBytes(), rasterBytes(40));
    EXPECT_EQ(renderer.cacheBudget(), rasterBytes(40) + rt::Renderer::kReserve);
    EXPECT_EQ(renderer.cachedBytes(), rasterBytes(40));
    const std::size_t made = renderer.rasterisations();
    drawWhole(*big);
    EXPECT_EQ(renderer.rasterisations(), made) << "the screen drawn again makes nothing";

    // A small screen next: the cache shrinks to the floor, dropping the old rasters.
    auto small = screen(2);
    drawWhole(*small);
    EXPECT_EQ(renderer.cacheBudget(), rt::Renderer::kFloor);
    EXPECT_LE(renderer.cachedBytes(), rt::Renderer::kFloor);
    EXPECT_GE(renderer.cachedBytes(), rasterBytes(2)) << "what the small screen drew stays";
}

TEST_F(RasterCache, NeverHoldsMoreThanTheHardCap) {
    // Scales up to 1.5 of the window: over 400 MiB of rasters in one screen.
    auto huge = screen(200, 0.006);
    ASSERT_GT(rasterBytes(200, 0.006), 4 * rt::Renderer::kHardCap);
    drawWhole(*huge);
    EXPECT_LE(renderer.cachedBytes(), rt::Renderer::kHardCap);
    EXPECT_EQ(renderer.cacheBudget(), rt::Renderer::kHardCap);
}

TEST(RasterRuns, AWindowFillingBackdropIsHeldInAFractionAndDrawnAsMade) {
    // The level backdrop at 3x: 3072 x 1800 pixels, 21 MiB as a raster.
    const rt::Symbol symbol = damage_test::stageArt(harness::TestPlatform::gameAssets() / "art/cakes/screen/backdrop.svg");
    auto root = std::make_shared<rt::Container>();
    root->addChild(std::make_shared<rt::Art>(symbol));
    constexpr int kW = 3072, kH = 1800, kTile = 512;
    damage_test::RgbImage drawn(kW, kH), made(kW, kH);
    rt::Renderer renderer;
    renderer.drawBox(drawn.cr, *root, {3, 3, 0, 0}, {0, 0, kW, kH}, kWhite);

    // What the tiles are, rendered here straight from the SVG onto white.
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(symbol.file.c_str(), &error);
    ASSERT_NE(handle, nullptr);
    cairo_set_source_rgb(made.cr, 1, 1, 1);
    cairo_paint(made.cr);
    for (int y = 0; y < kH; y += kTile)
        for (int x = 0; x < kW; x += kTile) {
            cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::min(kTile, kW - x),
                                                               std::min(kTile, kH - y));
            cairo_t* cr = cairo_create(tile);
            cairo_translate(cr, -x, -y);
            cairo_scale(cr, 3, 3);
            RsvgRectangle viewport{0, 0, 1024, 600};
            ASSERT_TRUE(rsvg_handle_render_document(handle, cr, &viewport, nullptr));
            cairo_destroy(cr);
            cairo_set_source_surface(made.cr, tile, x, y);
            cairo_paint(made.cr);
            cairo_surface_destroy(tile);
        }
    g_object_unref(handle);

    EXPECT_EQ(drawn.differenceFrom(made).pixels, 0);
    const std::size_t raw = std::size_t(kW) * kH * 4;
    EXPECT_LT(renderer.cachedBytes(), raw / 20) << "of " << raw << " bytes as rasters";
    const std::size_t rasters = renderer.rasterisations();
    renderer.drawBox(drawn.cr, *root, {3, 3, 0, 0}, {1000, 700, 600, 333}, kWhite);
    EXPECT_EQ(renderer.rasterisations(), rasters) << "drawn again from what is held";
    EXPECT_EQ(drawn.differenceFrom(made).pixels, 0) << "a box drawn again from the runs";
}

}  // namespace
