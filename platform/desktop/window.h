#pragma once

#include <SDL.h>
#include <cairo.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/damage.h"
#include "platform/desktop/letterbox.h"

namespace rt::desktop {

class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Why no window can be shown, from the display variables (null: not set), e.g.
// "no display (DISPLAY is not set)", and what to do about it.
std::string noDisplayMessage(const char* display, const char* waylandDisplay);

// The resizable game window. Drawing goes straight into SDL's window surface,
// whose 32-bit XRGB pixels Cairo draws into as CAIRO_FORMAT_RGB24.
class Window {
public:
    // Throws WindowError when no window can be opened. Unless SDL_VIDEODRIVER
    // names one, drivers that show nothing (offscreen, dummy) are never used.
    Window(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Paints the window's pixels through Cairo and shows the boxes paint
    // returns. paint gets the size of the pixels in device units, and `fresh`
    // when they are not those of the last present (a new surface after a
    // resize): then it must paint them all.
    using Paint = std::function<std::vector<PixelBox>(cairo_t*, int width, int height, bool fresh)>;
    void present(const Paint& paint);

    // From window coordinates (points) to device pixels, for HiDPI.
    Point toPixels(double x, double y) const;
    void pixelSize(int& width, int& height) const;

    // Shows the hand or the normal cursor; drivers without cursors keep theirs.
    void setHandCursor(bool hand);

    // The X11 window id in decimal, for dialogs to attach to; empty on other drivers.
    std::string x11Id() const;

    // The icon the desktop shows for the window, from a PNG; false when it cannot be read.
    bool setIcon(const std::filesystem::path& png);

    // Between a window and the whole screen (the desktop's own resolution, no mode change).
    void toggleFullscreen();

private:
    SDL_Window* window_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool handTried_ = false;
    bool handShown_ = false;
    SDL_Surface* lastSurface_ = nullptr;
    int lastWidth_ = 0, lastHeight_ = 0;
};

}  // namespace rt::desktop
