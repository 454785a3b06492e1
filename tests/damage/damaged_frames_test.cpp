// A whole play of the three cakes, drawn as the window draws it (only the
// boxes that changed, over the last frame) and compared after every event
// with the stage drawn whole from nothing.
#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/desktop/letterbox.h"
#include "platform/desktop/window_painter.h"
#include "tests/damage/rgb_image.h"
#include "tests/play/level_play.h"

namespace {

// The stage at 1.37 (1402.88 x 822 device pixels, rounded to 1403) with
// bars left and right: fractional scale and offsets exercise the rounding.
constexpr int kWidth = 1500, kHeight = 822;

using damage_test::Difference;

struct Image : damage_test::RgbImage {
    Image() : RgbImage(kWidth, kHeight) {}
};

class DamagedFrames : public play::LevelPlay {
protected:
    // From the first frame of the logo intro, so its frames are checked too.
    void SetUp() override {
        main = game::start(platform);
        platform.afterEvent = [this] { checkFrame(); };
        checkFrame();
        platform.tick(game::kIntroTicks);
        ASSERT_EQ(main->currentFrame(), 2) << "past the logo intro";
    }
    void TearDown() override { platform.afterEvent = nullptr; }

    // The reference: the whole window from nothing, as before any box was
    // recorded: black, the stage's white, the stage.
    void drawWhole() {
        const rt::Stage& stage = platform.stage();
        auto box = rt::desktop::Letterbox::fit(kWidth, kHeight, stage.stageWidth(), stage.stageHeight());
        cairo_t* cr = whole_.cr;
        cairo_save(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_rectangle(cr, box.x, box.y, box.width, box.height);
        cairo_clip(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        wholeRenderer_.draw(cr, stage, box.toDevice());
        cairo_restore(cr);
    }

    void checkFrame() {
        if (failed_) return;
        ++events_;
        rt::Stage& stage = platform.stage();
        const auto boxes = painter_.paint(framed_.cr, kWidth, kHeight, stage, stage.takeDamage(), false);
        long long painted = 0;
        for (const auto& b : boxes) painted += b.area();
        if (painted < kWidth * kHeight / 2) ++partialFrames_;
        drawWhole();
        const Difference d = framed_.differenceFrom(whole_);
        if (d.pixels == 0) return;
        failed_ = true;
        std::filesystem::create_directories(DAMAGE_TEST_OUTPUT_DIR);
        const std::string dir = DAMAGE_TEST_OUTPUT_DIR;
        cairo_surface_write_to_png(framed_.surface, (dir + "/damaged.png").c_str());
        cairo_surface_write_to_png(whole_.surface, (dir + "/whole.png").c_str());
        ADD_FAILURE() << "after event " << events_ << ", " << d.pixels << " pixels differ from a whole redraw, within "
                      << d.box.width << " x " << d.box.height << " at (" << d.box.x << ", " << d.box.y
                      << "); both frames are in " << dir;
    }

    Image framed_, whole_;
    rt::Renderer renderer_, wholeRenderer_;
    rt::desktop::WindowPainter painter_{renderer_};
    long events_ = 0, partialFrames_ = 0;
    bool failed_ = false;
};

TEST_F(DamagedFrames, EveryFrameOfTheThreeCakesEqualsAWholeRedraw) {
    // The exit dialog and the music button on the title screen.
    EXPECT_FALSE(platform.key(rt::Key::Back));
    platform.click("No_btn");
    platform.click("songs_btn");
    platform.click("songs_btn");
    toLevelSelection();
    platform.click("Panle_mc1");
    for (const play::CakeSteps* steps : {&play::oneTier(), &play::twoTier(), &play::threeTier()}) {
        SCOPED_TRACE(steps->host);
        play::CakeModel model = enteredLevel(*steps);
        checkStepControls(model);  // two hits, a reset, Next
        missWith(play::piece(steps->row(frame()).pieces, 3));
        playTo(model, steps->finishingFrame());
        ASSERT_FALSE(HasFatalFailure());
        leaveFinishingStep(*steps);
        ASSERT_EQ(frame(), steps->endFrame());
        next();
    }
    EXPECT_FALSE(failed_);
    EXPECT_GT(events_, 900) << "every event of the play was checked";
    EXPECT_GT(partialFrames_, events_ / 2) << "most frames redraw only a part of the window";
}

}  // namespace
