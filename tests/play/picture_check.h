#pragma once

// Looking at pictures of a cake: renders made as the level host makes the
// saved picture, compared pixel by pixel.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/clip.h"
#include "platform/render/bitmap.h"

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

struct Pair {
    std::string working;
    std::string show;
};

// The saved picture of a finished cake: the whole sequence clip as shown, its
// box cut to whole pixels, opaque, with each show layer drawn and each hidden
// working layer left out. Toggling one layer of a pair in a fresh render tells
// whether the picture holds it.
inline void expectPictureOfFinishedCake(const std::vector<std::uint8_t>& png, const rt::Clip& sequence, rt::Clip& cake,
                                        const std::vector<Pair>& pairs) {
    const rt::Bitmap saved = rt::Bitmap::decodePng(png);
    EXPECT_EQ(saved.width(), static_cast<int>(std::floor(sequence.width())));
    EXPECT_EQ(saved.height(), static_cast<int>(std::floor(sequence.height())));
    EXPECT_EQ(transparentPixels(saved), 0);
    ASSERT_EQ(differingPixels(saved, render(sequence)), 0) << "the picture is the clip as shown at the press";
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
