// Drawing a box of the window gives the pixels a draw of the whole window
// gives there, however the art is kept: one raster, kept tiles, or tiles
// made for one frame (art far larger than the window).
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/art.h"
#include "platform/container.h"
#include "platform/render/renderer.h"
#include "tests/damage/rgb_image.h"
#include "tests/damage/stage_art.h"
#include "tests/harness/test_platform.h"

namespace {

constexpr int kWidth = 1600, kHeight = 1000;
constexpr double kWhite[3] = {1, 1, 1};

struct Image : damage_test::RgbImage {
    Image() : RgbImage(kWidth, kHeight) {}
    long differingPixels(const Image& other) const { return differenceFrom(other).pixels; }
};

struct Keeping {
    const char* what;
    double scale;  // of a 1024 x 600 drawing, placed at a fractional offset
};

class RegionalDraw : public testing::TestWithParam<Keeping> {};

TEST_P(RegionalDraw, BoxesEqualTheWhole) {
    // Gradients, strokes and group opacity: the art most likely to depend on a clip.
    const rt::Symbol symbol = damage_test::stageArt(harness::TestPlatform::gameAssets() / "art/shell/intro-backdrop.svg");
    auto root = std::make_shared<rt::Container>();
    auto art = std::make_shared<rt::Art>(symbol);
    art->setPosition(-37.3, -21.6);
    root->addChild(art);
    const double s = GetParam().scale;
    const rt::Transform toDevice{s, s, 11.4, 7.7};

    Image whole, boxes, warm;
    rt::Renderer first, second;
    first.drawBox(whole.cr, *root, toDevice, {0, 0, kWidth, kHeight}, kWhite);
    // Odd sizes that cut through tiles, with an overlap drawn twice.
    std::vector<rt::PixelBox> grid;
    for (int y = 0; y < kHeight; y += 277)
        for (int x = 0; x < kWidth; x += 333) grid.push_back({x, y, 333, 277});
    grid.push_back({500, 400, 300, 300});
    for (const auto& b : grid) second.drawBox(boxes.cr, *root, toDevice, b, kWhite);
    for (const auto& b : grid) first.drawBox(warm.cr, *root, toDevice, b, kWhite);

    EXPECT_EQ(boxes.differingPixels(whole), 0) << "a fresh renderer, box by box";
    EXPECT_EQ(warm.differingPixels(whole), 0) << "the same renderer, box by box";
    EXPECT_GT(first.rasterisations(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Art, RegionalDraw,
                         testing::Values(Keeping{"OneRaster", 1.37}, Keeping{"Tiles", 3.0},
                                         Keeping{"TilesForOneFrame", 6.0}),
                         [](const testing::TestParamInfo<Keeping>& info) { return std::string(info.param.what); });

}  // namespace
