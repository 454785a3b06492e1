#pragma once

// Looking at pictures of a cake: the saved picture against the screen as the
// player sees it, and renders made as the level host makes the picture,
// compared pixel by pixel.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <cairo.h>
#include <gtest/gtest.h>

#include "platform/clip.h"
#include "platform/render/bitmap.h"
#include "platform/render/renderer.h"
#include "platform/stage.h"

namespace play {

// The clip drawn as the saved picture is: its box cut to whole pixels, over white.
inline rt::Bitmap render(const rt::DisplayObject& clip) {
    rt::Bitmap picture(static_cast<int>(std::floor(clip.width())), static_cast<int>(std::floor(clip.height())));
    picture.draw(clip);
    return picture;
}

inline int differingPixels(const rt::Bitmap& a, const rt::Bitmap& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++n;
    return n;
}

// The box of `part` in the pixels of a picture of `clip`, widened to whole pixels.
inline rt::Rect boxInPicture(const rt::DisplayObject& clip, const rt::DisplayObject& part) {
    const rt::Rect r = part.boundsInRoot();
    const rt::Point a = clip.globalToLocal({r.x, r.y}), b = clip.globalToLocal({r.right(), r.bottom()});
    const double left = std::floor(std::min(a.x, b.x)), top = std::floor(std::min(a.y, b.y));
    return rt::Rect::of(left, top, std::ceil(std::max(a.x, b.x)) - left, std::ceil(std::max(a.y, b.y)) - top);
}

// Pixels that differ inside `region`, or outside it.
inline int differingPixels(const rt::Bitmap& a, const rt::Bitmap& b, const rt::Rect& region, bool inside) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (region.contains({x + 0.5, y + 0.5}) == inside && a.pixel(x, y) != b.pixel(x, y)) ++n;
    return n;
}

inline int transparentPixels(const rt::Bitmap& a) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) >> 24) != 0xff) ++n;
    return n;
}

// The screen as the window draws it, the whole stage over white, with only
// `clip` left on it (whatever surrounds it, such as the host's buttons and
// logo or the music button, hidden for the while), in the clip's own units
// from its origin; `width` by `height` pixels, 0xAARRGGBB.
inline std::vector<std::uint32_t> screenOf(rt::DisplayObject& clip, int width, int height) {
    rt::Stage* stage = clip.stage();
    EXPECT_NE(stage, nullptr) << "the clip is on the stage";
    if (!stage) return {};
    std::vector<std::shared_ptr<rt::DisplayObject>> hidden;
    for (rt::DisplayObject* node = &clip; node->parent(); node = node->parent())
        for (const auto& sibling : node->parent()->children())
            if (sibling.get() != node && sibling->visible()) {
                sibling->setVisible(false);
                hidden.push_back(sibling);
            }
    const rt::Transform toClip = clip.transformToRoot();
    const rt::Transform rootToClip{1 / toClip.sx, 1 / toClip.sy, -toClip.tx / toClip.sx, -toClip.ty / toClip.sy};
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    rt::Renderer renderer;
    renderer.draw(cr, *stage, rootToClip);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    std::vector<std::uint32_t> pixels;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        pixels.insert(pixels.end(), row, row + width);
    }
    cairo_surface_destroy(surface);
    for (const auto& object : hidden) object->setVisible(true);
    return pixels;
}

// Pixels of a picture that differ from those of the screen, which is opaque.
inline int differingPixels(const rt::Bitmap& picture, const std::vector<std::uint32_t>& screen) {
    if (screen.size() != static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(picture.height()))
        return picture.width() * picture.height();
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != screen[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width()) +
                                              static_cast<std::size_t>(x)])
                ++n;
    return n;
}

struct Pair {
    std::string working;
    std::string show;
};

// The saved picture of a finished cake: the whole sequence clip as the player
// sees it at the press, less what surrounds it, its box cut to whole pixels,
// opaque, with each show layer drawn and each hidden working layer left out.
// Toggling one layer of a pair in a fresh render tells whether the picture
// holds it.
inline void expectPictureOfFinishedCake(const std::vector<std::uint8_t>& png, rt::Clip& sequence, rt::Clip& cake,
                                        const std::vector<Pair>& pairs) {
    const rt::Bitmap saved = rt::Bitmap::decodePng(png);
    EXPECT_EQ(saved.width(), static_cast<int>(std::floor(sequence.width())));
    EXPECT_EQ(saved.height(), static_cast<int>(std::floor(sequence.height())));
    EXPECT_EQ(transparentPixels(saved), 0);
    ASSERT_EQ(differingPixels(saved, screenOf(sequence, saved.width(), saved.height())), 0)
        << "the picture is the clip as the player sees it at the press";
    for (const Pair& pair : pairs) {
        auto show = cake.get<rt::Clip>(pair.show), working = cake.get<rt::Clip>(pair.working);
        ASSERT_TRUE(show->visible()) << pair.show;
        ASSERT_FALSE(working->visible()) << pair.working;
        // Each toggle changes the picture within the layer's own box, and only there.
        show->setVisible(false);
        const rt::Bitmap withoutShow = render(sequence);
        show->setVisible(true);
        const rt::Rect showBox = boxInPicture(sequence, *show);
        EXPECT_GT(differingPixels(saved, withoutShow, showBox, true), 0) << pair.show << " is drawn";
        EXPECT_EQ(differingPixels(saved, withoutShow, showBox, false), 0) << pair.show;

        working->setVisible(true);
        const rt::Bitmap withWorking = render(sequence);
        working->setVisible(false);
        const rt::Rect workingBox = boxInPicture(sequence, *working);
        EXPECT_GT(differingPixels(saved, withWorking, workingBox, true), 0)
            << "the hidden " << pair.working << " is not drawn";
        EXPECT_EQ(differingPixels(saved, withWorking, workingBox, false), 0) << pair.working;
    }
}

// Kept beside the build for a look.
inline void keepPicture(const std::filesystem::path& dir, const std::string& name,
                        const std::vector<std::uint8_t>& png) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

}  // namespace play
