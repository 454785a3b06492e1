// The menu screens drawn as the player sees them, also written to PNG files for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/bitmap.h"
#include "tests/app/shell_helpers.h"
#include "tests/game/game_fixture.h"

namespace {

// The whole stage, written to renders/<name>.png.
rt::Bitmap snapshot(harness::TestPlatform& platform, const std::string& name) {
    // Bitmap sizes are whole numbers, so the stage measures are cast.
    rt::Bitmap bitmap(static_cast<int>(rt::Runtime::kStageWidth), static_cast<int>(rt::Runtime::kStageHeight));
    bitmap.draw(platform.stage());
    std::vector<std::uint8_t> png = bitmap.encodePng();
    // Creates missing parent directories too, and is no error when the directory exists.
    std::filesystem::create_directories(APP_TEST_OUTPUT_DIR);
    std::ofstream(std::filesystem::path(APP_TEST_OUTPUT_DIR) / (name + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Decoding the bytes again checks that the PNG can be read and kept its size; the pixels
    // themselves are not compared.
    rt::Bitmap back = rt::Bitmap::decodePng(png);
    EXPECT_EQ(back.width(), bitmap.width());
    EXPECT_EQ(back.height(), bitmap.height());
    return bitmap;
}

int brightness(std::uint32_t argb) {
    // Sums red, green and blue and ignores alpha, giving 0 to 765: 0xff102030 is 16 + 32 + 48 =
    // 96.
    return static_cast<int>(((argb >> 16) & 0xff) + ((argb >> 8) & 0xff) + (argb & 0xff));
}

// Share of sampled pixels that differ between two pictures.
double difference(const rt::Bitmap& a, const rt::Bitmap& b) {
    int differ = 0, all = 0;
    // Samples every eighth pixel in both directions. The size comes from a, so b must be at least
    // as large. A 16 by 8 picture gives two samples; if one differs, the result is 0.5.
    for (int y = 0; y < a.height(); y += 8)
        for (int x = 0; x < a.width(); x += 8, ++all)
            if (a.pixel(x, y) != b.pixel(x, y)) ++differ;
    // The cast comes before the division, which would otherwise drop the fraction.
    return static_cast<double>(differ) / all;
}

std::uint32_t pixelAt(const rt::Bitmap& bitmap, rt::Point p) {
    // Casting cuts the fraction off, so a point at 10.7 reads pixel 10.
    return bitmap.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
}

using RenderTest = game::GameTest;

TEST_F(RenderTest, MenuScreensAreDrawnEachInItsOwnLook) {
    rt::Bitmap title = snapshot(platform, "title");
    platform.click("playBtn");
    rt::Bitmap help = snapshot(platform, "help");
    platform.click("help_btn");
    rt::Bitmap selection = snapshot(platform, "level-selection");

    // All three pairs are compared, as two screens may each differ from the third and still look
    // alike.
    EXPECT_GT(difference(title, help), 0.3);
    EXPECT_GT(difference(help, selection), 0.3);
    EXPECT_GT(difference(title, selection), 0.3);
    // 0xffffffff is opaque white, so this point must have been painted in another colour.
    for (const auto* picture : {&title, &help, &selection})
        EXPECT_NE(picture->pixel(512, 300), 0xffffffffu) << "a backdrop covers the stage";
}

TEST_F(RenderTest, MusicButtonShowsItsStateAndTheExitDialogVeilsTheScreen) {
    rt::Bitmap title = snapshot(platform, "title");
    // The centre is found once and read in both pictures, so the two pixels can be compared.
    const rt::Point button = platform.centreOf("songs_btn");
    platform.click("songs_btn");
    rt::Bitmap musicOff = snapshot(platform, "title-music-off");
    EXPECT_NE(pixelAt(title, button), pixelAt(musicOff, button));

    platform.key(rt::Key::Back);
    // The music is off in both pictures compared below, leaving the dialog as the difference.
    rt::Bitmap dialog = snapshot(platform, "exit-dialog");
    // The veil darkens the corners, which the card does not reach.
    for (auto [x, y] : {std::pair{4, 4}, std::pair{1019, 4}, std::pair{4, 595}, std::pair{1019, 595}})
        EXPECT_LT(brightness(dialog.pixel(x, y)), brightness(musicOff.pixel(x, y))) << x << "," << y;
}

TEST(RenderIntro, LogoIntroMovesThenEndsOnAStillLogo) {
    harness::TestPlatform platform;
    // Starts the game itself, because the fixture's tests begin at the title, after the intro.
    game::start(platform);
    std::vector<rt::Bitmap> frames;
    int shown = 1;
    for (int frame : {1, 10, 25, 45, 60, 85, 99}) {
        // Ticks are relative: the first is 0, as the intro starts on frame 1, then 9, 15, 20, 15,
        // 25 and 14.
        platform.tick(frame - shown);
        shown = frame;
        frames.push_back(snapshot(platform, "intro-" + std::to_string(frame)));
    }
    // Stops before the last pair, so frames 1 to 85 must each differ from the picture before,
    // while 85 and 99 must match.
    for (std::size_t i = 1; i + 1 < frames.size(); ++i)
        EXPECT_GT(difference(frames[i - 1], frames[i]), 0.0) << "intro pictures " << i - 1 << " and " << i;
    EXPECT_EQ(difference(frames[frames.size() - 2], frames.back()), 0.0) << "the last frames hold still";
}

}  // namespace
