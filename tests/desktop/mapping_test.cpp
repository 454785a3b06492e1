/*
 * Checks the pure functions between the window and the game: which SDL keys become game keys or
 * switch full screen, and how a window of any size maps to the 1024 x 600 stage and back. They
 * need no open window, so plain tables of input and expected result suffice. The letterbox tests
 * go from the fitted box to its two mappings, then to windows with no area.
 */
#include <gtest/gtest.h>

#include <SDL_keyboard.h>

#include "platform/desktop/keys.h"
#include "platform/desktop/letterbox.h"

namespace rt::desktop {
namespace {

TEST(KeyMapping, DesktopKeysStandForBackMenuAndSearch) {
    struct Case {
        SDL_Keycode code;
        std::optional<Key> key;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, Key::Back},      {SDLK_AC_BACK, Key::Back},       {SDLK_MENU, Key::Menu},
        {SDLK_APPLICATION, Key::Menu}, {SDLK_AC_SEARCH, Key::Search},   {SDLK_F3, Key::Search},
        {SDLK_a, std::nullopt},        {SDLK_RETURN, std::nullopt},     {SDLK_F4, std::nullopt},
        {SDLK_BACKSPACE, std::nullopt}, {SDLK_AC_HOME, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(keyFor(c.code), c.key) << SDL_GetKeyName(c.code);
}

// F11 works with or without modifiers, while Enter needs an Alt key. Modifiers are a bit mask, so
// Num Lock held along with Alt must not get in the way.
TEST(KeyMapping, F11AndAltEnterSwitchFullScreenAndStandForNoGameKey) {
    struct Case {
        SDL_Keycode code;
        Uint16 modifiers;
        bool toggles;
    };
    const Case cases[] = {
        {SDLK_F11, KMOD_NONE, true},        {SDLK_F11, KMOD_LSHIFT, true},      {SDLK_RETURN, KMOD_LALT, true},
        {SDLK_RETURN, KMOD_RALT, true},     {SDLK_KP_ENTER, KMOD_LALT, true},   {SDLK_RETURN, KMOD_LALT | KMOD_NUM, true},
        {SDLK_RETURN, KMOD_NONE, false},    {SDLK_RETURN, KMOD_LCTRL, false},   {SDLK_KP_ENTER, KMOD_NONE, false},
        {SDLK_F10, KMOD_NONE, false},       {SDLK_F12, KMOD_NONE, false},       {SDLK_ESCAPE, KMOD_LALT, false},
        {SDLK_a, KMOD_LALT, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(togglesFullscreen(c.code, c.modifiers), c.toggles) << SDL_GetKeyName(c.code) << " mod " << c.modifiers;
        if (c.toggles) {
            // A key that toggles must not also reach the game as Back, Menu or Search.
            EXPECT_EQ(keyFor(c.code), std::nullopt) << SDL_GetKeyName(c.code);
        }
    }
}

TEST(Letterbox, StageFitsTheWindowWithItsAspectKeptAndCentred) {
    struct Case {
        int w, h;
        double scale;
        int x, y, width, height;
    };
    // The smaller ratio sets the scale. For 800 x 800 that is 800 / 1024 = 0.78125; the height
    // 468.75 rounds to 469, and half of the remaining 331 is cut to 165. For 1920 x 1080 it is
    // 1.8: the width 1843.2 becomes 1843, and 77 / 2 gives 38.
    const Case cases[] = {
        {1024, 600, 1.0, 0, 0, 1024, 600},   {2048, 1200, 2.0, 0, 0, 2048, 1200},
        {1024, 800, 1.0, 0, 100, 1024, 600}, {1324, 600, 1.0, 150, 0, 1024, 600},
        {512, 300, 0.5, 0, 0, 512, 300},     {800, 800, 0.78125, 0, 165, 800, 469},
        {1920, 1080, 1.8, 38, 0, 1843, 1080}, {301, 1000, 301.0 / 1024, 0, 412, 301, 176},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Letterbox box = Letterbox::fit(c.w, c.h, 1024, 600);
        EXPECT_DOUBLE_EQ(box.scale, c.scale);
        EXPECT_EQ(box.x, c.x);
        EXPECT_EQ(box.y, c.y);
        EXPECT_EQ(box.width, c.width);
        EXPECT_EQ(box.height, c.height);
        EXPECT_FALSE(box.empty());
    }
}

// Mapping to the device and back must return the same point, including the stage's corners and
// fractional positions.
TEST(Letterbox, PointerMapsBackToStageUnits) {
    Letterbox box = Letterbox::fit(800, 800, 1024, 600);
    const Point stagePoints[] = {{0, 0}, {1024, 600}, {512, 300}, {100.5, 37.25}};
    for (Point p : stagePoints) {
        Point back = box.toStage(box.toDevice().apply(p));
        EXPECT_NEAR(back.x, p.x, 1e-9);
        EXPECT_NEAR(back.y, p.y, 1e-9);
    }
    // The top bar lies above the stage, the centre of the window on the stage's centre.
    EXPECT_LT(box.toStage({400, 10}).y, 0);
    // Across, 400 / 0.78125 is exactly 512. Only x is compared, since the box's height was
    // rounded.
    EXPECT_NEAR(box.toStage({400, 165 + 469 / 2.0}).x, 512, 1e-9);
}

TEST(Letterbox, NoWindowAreaGivesAnEmptyBox) {
    EXPECT_TRUE(Letterbox::fit(0, 0, 1024, 600).empty());
    // One negative side is enough to make the box empty, even with a usable height.
    EXPECT_TRUE(Letterbox::fit(-5, 600, 1024, 600).empty());
}

}  // namespace
}  // namespace rt::desktop
