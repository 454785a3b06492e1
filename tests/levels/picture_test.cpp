// The saved picture: decoded from the bytes handed to the save dialog.
#include <gmock/gmock.h>

#include "screens/level_host.h"
#include "tests/levels/level_play.h"
#include "tests/play/picture_check.h"

namespace {

using play::transparentPixels;

// The save button's picture is tested on a real cake played to its finishing step, and further
// down on probe clips whose geometry is known to the pixel. Each test clicks the button and reads
// what the platform recorded as saved.
class FinishedCakePicture : public levels::LevelOneTest {};

TEST_F(FinishedCakePicture, HoldsTheWholeClipWithTheShowLayerAndWithoutTheHiddenWorkingLayer) {
    drop("Fc01");
    next();
    // One piece for each of steps 2 to 10. The last, piece 7, leaves first8 and its show layer at
    // frame 8.
    const int choices[] = {2, 5, 8, 3, 9, 6, 4, 10, 7};
    for (int k : choices) {
        drop(k);
        next();
    }
    ASSERT_EQ(frame(), 11);
    platform.click("save_btnCapcter");
    ASSERT_EQ(platform.saves.size(), 1u);
    play::expectPictureOfFinishedCake(platform.saves[0].bytes, *sequence(), *cake(), {{"first8", levels::kShowLayer}});
    play::keepPicture(LEVEL_TEST_OUTPUT_DIR, "finished-one-tier-cake.png", platform.saves[0].bytes);
}

// A probe clip with a block reaching over its origin, a ring with transparent
// corners, and a hidden block beyond both that stretches its box to run from
// -50 to 720.7 across and -30 to 510.2 down, 770.7 by 540.2 units.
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
        // These tests play no steps, so the button is shown by hand; a hidden one takes no click.
        host->get("save_btnCapcter")->setVisible(true);
        return host;
    }

    harness::TestPlatform platform{LEVEL_TEST_ASSETS};
};

TEST_F(PictureRules, SizeIsTheBoxCutToWholePixelsDrawnFromTheClipsOriginOverWhite) {
    auto host = showHost<PictureHost>();
    auto clip = host->get("mcCheese");
    ASSERT_NEAR(clip->width(), 770.7, 1e-9);
    ASSERT_NEAR(clip->height(), 540.2, 1e-9);
    platform.click("save_btnCapcter");
    ASSERT_EQ(platform.saves.size(), 1u);
    const rt::Bitmap p = rt::Bitmap::decodePng(platform.saves[0].bytes);
    // 770.7 is cut to 770; rounding would give 771.
    ASSERT_EQ(p.width(), 770) << "the hidden block counts in the box";
    ASSERT_EQ(p.height(), 540);
    EXPECT_EQ(transparentPixels(p), 0);

    // Colours are ARGB, with full alpha in the top byte.
    constexpr std::uint32_t white = 0xffffffff, block = 0xffe0457b, ring = 0xff9ee6c2;
    EXPECT_EQ(p.pixel(0, 0), block) << "the part of the block right of and below the origin";
    EXPECT_EQ(p.pixel(49, 69), block);
    // The block starts at -50, so a picture taken from the box's left edge would carry it to x 100
    // and colour this pixel.
    EXPECT_EQ(p.pixel(51, 10), white) << "the block ends at x 50: what lay left of the origin is not shifted in";
    EXPECT_EQ(p.pixel(10, 71), white);
    EXPECT_EQ(p.pixel(560, 420), ring);
    EXPECT_EQ(p.pixel(533, 393), white) << "the ring's transparent corner";
    EXPECT_EQ(p.pixel(620, 240), white) << "the box reaches beyond the drawn content";
    EXPECT_EQ(p.pixel(670, 460), white) << "the hidden block is not drawn";
    // The hidden block ends at 720.7, so this last pixel lies beyond anything in the clip and is
    // still filled white.
    EXPECT_EQ(p.pixel(769, 539), white);
}

TEST_F(PictureRules, AClipWithNothingToDrawMakesNoPictureAndChangesNothing) {
    auto host = showHost<EmptyHost>();
    platform.click("save_btnCapcter");
    // Nothing reaches the save dialog, not even a blank picture.
    EXPECT_TRUE(platform.saves.empty());
    EXPECT_EQ(host->get<rt::Clip>("mcCheese")->currentFrame(), 1);
    EXPECT_TRUE(host->get("save_btnCapcter")->visible());
}

}  // namespace
