/*
 * Opens the SDL window, lends its pixels to Cairo for each frame and answers questions about size,
 * cursor and icon. The constructor picks a video driver, starts SDL's video subsystem and creates
 * a window that fits the desktop; the destructor undoes this in reverse. For each frame, present
 * fetches the window surface, lets the caller paint it directly or through a converted copy, and
 * shows the boxes the caller reports. It remembers the last surface and its size, which tells the
 * caller whether the old pixels are still there.
 */
#include "platform/desktop/window.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/render/cairo_image.h"

namespace rt::desktop {

namespace {

// Cairo's RGB24 is SDL's XRGB8888 (or ARGB8888 with the alpha byte unused).
bool cairoCanDrawInto(const SDL_Surface& s) {
    // Cairo needs rows that start on 4-byte boundaries and are at least as long as its own stride:
    // 400 bytes for a width of 100. Other surfaces take the converting path in present.
    Uint32 f = s.format->format;
    return (f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888) && s.pitch % 4 == 0 &&
           s.pitch >= cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, s.w);
}

// Drivers that open no visible window.
bool showsNothing(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// An empty environment variable counts as missing.
bool set(const char* value) { return value && *value; }

// SDL's drivers that can show a window, in SDL's own order. Wayland only where
// a compositor could be reached: without XDG_RUNTIME_DIR libwayland cannot
// find one and prints a complaint of its own.
std::string visibleDrivers(const char* waylandDisplay) {
    // An absolute WAYLAND_DISPLAY path needs no runtime directory, and WAYLAND_SOCKET hands over a
    // connection that is already open, so either one is enough without XDG_RUNTIME_DIR.
    const bool waylandReachable = set(std::getenv("XDG_RUNTIME_DIR")) || set(std::getenv("WAYLAND_SOCKET")) ||
                                  (set(waylandDisplay) && waylandDisplay[0] == '/');
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* driver = SDL_GetVideoDriver(i);
        if (showsNothing(driver) || (!waylandReachable && std::strcmp(driver, "wayland") == 0)) continue;
        // SDL takes a comma-separated list and tries the names from left to right, so the order
        // here is the order of preference.
        drivers += (drivers.empty() ? "" : ",") + std::string(driver);
    }
    return drivers;
}

}  // namespace

std::string noDisplayMessage(const char* display, const char* waylandDisplay) {
    std::string cause = set(display) ? std::string("DISPLAY=") + display + " names no X server that answers"
                                     : std::string("DISPLAY is not set");
    if (set(waylandDisplay)) cause += std::string(", WAYLAND_DISPLAY=") + waylandDisplay + " names no Wayland compositor";
    return "cannot open a window: no display (" + cause +
           "). Start the game in a desktop session, or set DISPLAY to a running X server.";
}

Window::Window(const std::string& title, int width, int height) {
    // Otherwise SDL presents software drawing through OpenGL: far more memory,
    // threads and time per frame on a machine without a GPU.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (!set(chosen)) {
        // Left to itself SDL would fall back on a driver that shows nothing and the game would run unseen.
        std::string drivers = visibleDrivers(wayland);
        // An empty list must stop here, because SDL would read an empty hint as a free choice of
        // driver.
        if (drivers.empty()) throw WindowError(noDisplayMessage(display, wayland));
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::string message = noDisplayMessage(display, wayland);
        if (set(chosen)) message += std::string(" (SDL_VIDEODRIVER=") + chosen + ": " + SDL_GetError() + ")";
        throw WindowError(message);
    }
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // The 1.0 keeps the window from growing, and one factor for both sides keeps its shape.
        // Asking for 1200 x 1000 with 1600 x 500 usable gives min(1, 1.33, 0.5) = 0.5, so 600 x
        // 500.
        double fit = std::min({1.0, double(usable.w) / width, double(usable.h) / height});
        width = std::max(1, int(width * fit));
        height = std::max(1, int(height * fit));
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        // The text is copied before the shutdown, which may change SDL's error. The subsystem must
        // be closed by hand, since a constructor that throws gets no destructor call.
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("cannot open a window: " + error);
    }
    SDL_SetWindowMinimumSize(window_, 256, 150);
}

Window::~Window() {
    // Cursor and window belong to the video subsystem, so they go before it is closed.
    if (hand_) SDL_FreeCursor(hand_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::pixelSize(int& width, int& height) const { SDL_GetWindowSizeInPixels(window_, &width, &height); }

Point Window::toPixels(double x, double y) const {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    // With a window 800 points wide and 1600 pixels across, x = 100 becomes 200. A zero size
    // leaves the coordinate unchanged instead of dividing by it.
    return {w > 0 ? x * pw / w : x, h > 0 ? y * ph / h : y};
}

void Window::present(const Paint& paint) {
    // Fetched anew for each frame, because a resize invalidates the surface SDL gave out before.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->w <= 0 || surface->h <= 0) return;
    const bool direct = cairoCanDrawInto(*surface);
    // Blitting needs the surface unlocked, so only direct drawing locks it.
    const bool lock = direct && SDL_MUSTLOCK(surface);
    if (lock && SDL_LockSurface(surface) != 0) return;
    // Unlocks on every way out, also when paint throws. Being declared before the Cairo target, it
    // is destroyed after it, so the pixels stay locked as long as Cairo can reach them.
    struct Unlock {
        SDL_Surface* s;
        bool locked;
        ~Unlock() {
            if (locked) SDL_UnlockSurface(s);
        }
    } unlock{surface, lock};

    CairoSurface target{direct ? cairo_image_surface_create_for_data(static_cast<unsigned char*>(surface->pixels),
                                                                     CAIRO_FORMAT_RGB24, surface->w, surface->h,
                                                                     surface->pitch)
                               : cairo_image_surface_create(CAIRO_FORMAT_RGB24, surface->w, surface->h)};
    // A converted draw starts from a blank surface each time.
    const bool fresh = !direct || surface != lastSurface_ || surface->w != lastWidth_ || surface->h != lastHeight_;
    // The old pointer is only compared, never followed. The size is kept as well, since a new
    // surface may be given the same address.
    lastSurface_ = surface;
    lastWidth_ = surface->w;
    lastHeight_ = surface->h;
    std::vector<PixelBox> painted;
    {
        CairoContext cr{cairo_create(target.surface)};
        painted = paint(cr.cr, surface->w, surface->h, fresh);
    }
    // Cairo may hold back drawing, so it must be written out before SDL reads the same memory.
    cairo_surface_flush(target.surface);
    if (!direct) {
        // An unusual window format: convert while copying.
        SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormatFrom(
            cairo_image_surface_get_data(target.surface), surface->w, surface->h, 32,
            cairo_image_surface_get_stride(target.surface), SDL_PIXELFORMAT_RGB888);
        // This surface borrows Cairo's pixels rather than copying them, so it must be freed while
        // the target still exists.
        if (drawn) {
            SDL_BlitSurface(drawn, nullptr, surface, nullptr);
            SDL_FreeSurface(drawn);
        }
    }
    const PixelBox all{0, 0, surface->w, surface->h};
    // Nothing painted means nothing to show, and the window keeps its last picture.
    if (painted.empty()) return;
    if (painted.size() == 1 && painted[0] == all) {
        SDL_UpdateWindowSurface(window_);
        return;
    }
    std::vector<SDL_Rect> rects;
    for (const PixelBox& b : painted) rects.push_back(SDL_Rect{b.x, b.y, b.width, b.height});
    SDL_UpdateWindowSurfaceRects(window_, rects.data(), int(rects.size()));
}

void Window::setHandCursor(bool hand) {
    if (hand == handShown_) return;
    if (hand && !handTried_) {
        // Set before the attempt, so a driver without cursors is asked only once.
        handTried_ = true;
        hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);  // null where the driver has no cursors
    }
    handShown_ = hand;
    SDL_Cursor* cursor = hand ? hand_ : SDL_GetDefaultCursor();
    if (cursor) SDL_SetCursor(cursor);
}

std::string Window::x11Id() const {
    SDL_SysWMinfo info;
    // SDL checks this version to learn the layout of the struct, so it must be filled in before
    // the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window_, &info) || info.subsystem != SDL_SYSWM_X11) return "";
    return std::to_string(static_cast<unsigned long>(info.info.x11.window));
}

bool Window::setIcon(const std::filesystem::path& png) {
    CairoSurface image{cairo_image_surface_create_from_png(png.c_str())};
    if (cairo_surface_status(image.surface) != CAIRO_STATUS_SUCCESS ||
        cairo_image_surface_get_format(image.surface) != CAIRO_FORMAT_ARGB32)
        return false;
    const int w = cairo_image_surface_get_width(image.surface), h = cairo_image_surface_get_height(image.surface);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return false;
    // Cairo keeps colours premultiplied by alpha, SDL wants them straight.
    const unsigned char* from = cairo_image_surface_get_data(image.surface);
    const int stride = cairo_image_surface_get_stride(image.surface);
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const Uint32*>(from + y * stride);
        // The two images may pad their rows differently, so each steps by its own row length.
        auto* out = reinterpret_cast<Uint32*>(static_cast<unsigned char*>(icon->pixels) + y * icon->pitch);
        for (int x = 0; x < w; ++x) {
            Uint32 p = in[x], a = p >> 24;
            // Divides by alpha with rounding: c = 64 at a = 128 gives (16320 + 64) / 128 = 128.
            // The cap holds a colour larger than its alpha to 255, and full transparency gives 0.
            auto straight = [a](Uint32 c) { return a ? std::min<Uint32>(255, (c * 255 + a / 2) / a) : 0; };
            out[x] = a << 24 | straight(p >> 16 & 0xff) << 16 | straight(p >> 8 & 0xff) << 8 | straight(p & 0xff);
        }
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
    return true;
}

void Window::toggleFullscreen() {
    // The state is read from SDL at each call, so there is no flag here that could disagree with
    // the window.
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace rt::desktop
