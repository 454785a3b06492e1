// Rasters kept as runs give back exactly their pixels, whole or in parts,
// and are only kept so when that saves three quarters of the bytes.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/render/run_image.h"

namespace {

using Painter = std::function<std::uint32_t(int x, int y)>;

struct Picture {
    const char* what;
    int width, height;
    Painter pixel;
    bool kept;  // as runs
};

cairo_surface_t* paint(const Picture& p) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.width, p.height);
    auto* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(y) * stride)[x] = p.pixel(x, y);
    cairo_surface_mark_dirty(s);
    return s;
}

std::uint32_t noise(int x, int y) { return std::uint32_t(std::minstd_rand(std::uint32_t(x * 7919 + y * 104729 + 1))()); }

const Picture kPictures[] = {
    {"Clear", 700, 300, [](int, int) { return 0u; }, true},
    {"FlatColour", 513, 511, [](int, int) { return 0xff336699u; }, true},
    // Every row differs from the last, each a run of its own.
    {"VerticalGradient", 600, 400, [](int, int y) { return 0xff000000u | std::uint32_t(y * 255 / 399); }, true},
    // Runs of every length from 1 up, rows shared in pairs.
    {"StripesAndSharedRows", 640, 256,
     [](int x, int y) {
         int band = 0, start = 0;
         while (start + band + 1 <= x) start += ++band;
         return (band % 2 ? 0x80402010u : 0xffffffffu) + std::uint32_t(y / 2);
     },
     true},
    {"NarrowColumn", 16, 900, [](int, int y) { return y < 450 ? 0xff0000ffu : 0u; }, true},
    {"OneRow", 2000, 1, [](int x, int) { return x % 500 < 250 ? 0xff00ff00u : 0x40000000u; }, true},
    {"Noise", 300, 300, noise, false},
    // Half noise, half flat: more than a quarter of the bytes, so not kept.
    {"HalfNoise", 300, 300, [](int x, int y) { return x < 150 ? noise(x, y) : 0xffffffffu; }, false},
};

class RunImageTest : public testing::TestWithParam<Picture> {};

TEST_P(RunImageTest, GivesBackEveryPartExactly) {
    const Picture& p = GetParam();
    cairo_surface_t* surface = paint(p);
    const std::size_t raw = std::size_t(cairo_image_surface_get_stride(surface)) * std::size_t(p.height);
    auto runs = rt::RunImage::of(surface);
    ASSERT_EQ(runs.has_value(), p.kept);
    if (!runs) {
        cairo_surface_destroy(surface);
        return;
    }
    EXPECT_LE(runs->bytes(), raw / 4);
    EXPECT_EQ(runs->width(), p.width);
    EXPECT_EQ(runs->height(), p.height);

    // The whole, corners, single pixels and parts cutting runs at odd places.
    std::vector<rt::PixelBox> parts{{0, 0, p.width, p.height},
                                    {p.width - 1, p.height - 1, 1, 1},
                                    {0, 0, 1, 1},
                                    {p.width / 3, p.height / 5, p.width / 2 + 1, p.height / 2 + 1}};
    std::mt19937 random(7);
    for (int i = 0; i < 20; ++i) {
        const int x = int(random() % unsigned(p.width)), y = int(random() % unsigned(p.height));
        parts.push_back({x, y, 1 + int(random() % unsigned(p.width - x)), 1 + int(random() % unsigned(p.height - y))});
    }
    const auto* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (const rt::PixelBox& part : parts) {
        // Rows wider than the part, with a guard that must stay untouched.
        const int outStride = (part.width + 3) * 4;
        std::vector<std::uint32_t> out(std::size_t(outStride / 4) * std::size_t(part.height), 0xdeadbeefu);
        runs->decode(part, reinterpret_cast<unsigned char*>(out.data()), outStride);
        long wrong = 0, guard = 0;
        for (int y = 0; y < part.height; ++y) {
            const auto* want = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(part.y + y) * stride);
            for (int x = 0; x < part.width; ++x)
                if (out[std::size_t(y * outStride / 4 + x)] != want[part.x + x]) ++wrong;
            for (int x = part.width; x < outStride / 4; ++x)
                if (out[std::size_t(y * outStride / 4 + x)] != 0xdeadbeefu) ++guard;
        }
        EXPECT_EQ(wrong, 0) << part.width << " x " << part.height << " at (" << part.x << ", " << part.y << ")";
        EXPECT_EQ(guard, 0) << "written past the part's row";
    }
    cairo_surface_destroy(surface);
}

INSTANTIATE_TEST_SUITE_P(Pictures, RunImageTest, testing::ValuesIn(kPictures),
                         [](const testing::TestParamInfo<Picture>& info) { return std::string(info.param.what); });

}  // namespace
