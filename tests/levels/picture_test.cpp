// The saved picture: decoded from the bytes handed to the save dialog.
#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/render/bitmap.h"
#include "screens/level_host.h"
#include "tests/levels/level_play.h"

namespace {

rt::Bitmap render(const rt::DisplayObject& clip) {
    rt::Bitmap picture(static_cast<int>(std::floor(clip.width())), static_cast<int>(std::floor(clip.height())));
    picture.draw(clip);
    return picture;
}

int differingPixels(const rt::Bitmap& a, const rt::Bitmap& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++n;
    return n;
}

int transparentPixels(const rt::Bitmap& a) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) >> 24) != 0xff) ++n;
    return n;
}

class FinishedCakePicture : public levels::LevelOneTest {};

TEST_F(FinishedCakePicture, HoldsTheWholeClipWithTheShowLayerAndWithoutTheHiddenWorkingLayer) {
    drop("Fc01");
    next();
    const int choices[] = {2, 5, 8, 3, 9, 6, 4, 10, 7};
    for (int k : choices) {
        drop(k);
        next();
    }
    ASSERT_EQ(frame(), 11);
    auto clip = sequence();
    platform.click("save_btnCapcter");
    ASSERT_EQ(platform.saves.size(), 1u);
    const rt::Bitmap saved = rt::Bitmap::decodePng(platform.saves[0].bytes);

    EXPECT_EQ(saved.width(), static_cast<int>(std::floor(clip->width())));
    EXPECT_EQ(saved.height(), static_cast<int>(std::floor(clip->height())));
    EXPECT_EQ(transparentPixels(saved), 0);
    EXPECT_EQ(differingPixels(saved, render(*clip)), 0) << "the picture is the clip as shown at the press";

    // Toggling the pair shows what the picture holds: the show layer, not the working layer.
    auto show = layer(levels::kShowLayer), working = layer("first8");
    show->setVisible(false);
    EXPECT_GT(differingPixels(saved, render(*clip)), 0) << "the show layer is drawn";
    show->setVisible(true);
    working->setVisible(true);
    EXPECT_GT(differingPixels(saved, render(*clip)), 0) << "the hidden working layer is not drawn";
    working->setVisible(false);

    // Keep it for a look.
    std::filesystem::create_directories(LEVEL_TEST_OUTPUT_DIR);
    std::ofstream(std::string(LEVEL_TEST_OUTPUT_DIR) + "/finished-one-tier-cake.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(platform.saves[0].bytes.data()),
               static_cast<std::streamsize>(platform.saves[0].bytes.size()));
}

// A probe clip whose box runs from -50 to 590.7 across and -30 to 450.2 down,
// 640.7 by 480.2 units, with a block reaching over its origin, a ring with
// transparent corners, and a hidden block.
struct PictureHost : LevelHost {
    PictureHost() : LevelHost("probe.picture.host", "", "") {}
};

struct EmptyHost : LevelHost {
    EmptyHost() : LevelHost("probe.empty.host", "", "") {}
};

class PictureRules : public ::testing::Test {
protected:
    template <class Host>
    std::shared_ptr<Host> showHost() {
        auto host = rt::create<Host>();
        platform.stage().addChild(host);
        host->get("save_btnCapcter")->setVisible(true);
        return host;
    }

    harness::TestPlatform platform{LEVEL_TEST_ASSETS};
};

TEST_F(PictureRules, SizeIsTheBoxCutToWholePixelsDrawnFromTheClipsOriginOverWhite) {
    auto host = showHost<PictureHost>();
    auto clip = host->get("mcCheese");
    ASSERT_NEAR(clip->width(), 640.7, 1e-9);
    ASSERT_NEAR(clip->height(), 480.2, 1e-9);
    platform.click("save_btnCapcter");
    ASSERT_EQ(platform.saves.size(), 1u);
    const rt::Bitmap p = rt::Bitmap::decodePng(platform.saves[0].bytes);
    ASSERT_EQ(p.width(), 640);
    ASSERT_EQ(p.height(), 480);
    EXPECT_EQ(transparentPixels(p), 0);

    constexpr std::uint32_t white = 0xffffffff, block = 0xffe0457b, ring = 0xff9ee6c2;
    EXPECT_EQ(p.pixel(0, 0), block) << "the part of the block right of and below the origin";
    EXPECT_EQ(p.pixel(49, 69), block);
    EXPECT_EQ(p.pixel(51, 10), white) << "the block ends at x 50: what lay left of the origin is not shifted in";
    EXPECT_EQ(p.pixel(10, 71), white);
    EXPECT_EQ(p.pixel(250, 250), white) << "the hidden block is not drawn";
    EXPECT_EQ(p.pixel(560, 420), ring);
    EXPECT_EQ(p.pixel(533, 393), white) << "the ring's transparent corner";
    EXPECT_EQ(p.pixel(620, 240), white) << "the box reaches beyond the drawn content";
    EXPECT_EQ(p.pixel(639, 479), white);
}

TEST_F(PictureRules, AClipWithNothingToDrawMakesNoPictureAndChangesNothing) {
    auto host = showHost<EmptyHost>();
    platform.click("save_btnCapcter");
    EXPECT_TRUE(platform.saves.empty());
    EXPECT_EQ(host->get<rt::Clip>("mcCheese")->currentFrame(), 1);
    EXPECT_TRUE(host->get("save_btnCapcter")->visible());
}

}  // namespace
