#include "platform/desktop/window.h"

#include <algorithm>
#include <memory>

namespace rt::desktop {

namespace {

struct CairoSurface {
    cairo_surface_t* surface;
    ~CairoSurface() { cairo_surface_destroy(surface); }
};

struct CairoContext {
    cairo_t* cr;
    ~CairoContext() { cairo_destroy(cr); }
};

// Cairo's RGB24 is SDL's XRGB8888 (or ARGB8888 with the alpha byte unused).
bool cairoCanDrawInto(const SDL_Surface& s) {
    Uint32 f = s.format->format;
    return (f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888) && s.pitch % 4 == 0 &&
           s.pitch >= cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, s.w);
}

}  // namespace

Window::Window(const std::string& title, int width, int height) {
    // Otherwise SDL presents software drawing through OpenGL: far more memory,
    // threads and time per frame on a machine without a GPU.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw WindowError(std::string("Cannot open the game window: ") + SDL_GetError() +
                          ". A graphical display is needed: run it on a desktop session (check DISPLAY or "
                          "WAYLAND_DISPLAY).");
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        double fit = std::min({1.0, double(usable.w) / width, double(usable.h) / height});
        width = std::max(1, int(width * fit));
        height = std::max(1, int(height * fit));
    }
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError("Cannot open the game window: " + error + ".");
    }
    SDL_SetWindowMinimumSize(window_, 256, 150);
}

Window::~Window() {
    if (hand_) SDL_FreeCursor(hand_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::pixelSize(int& width, int& height) const { SDL_GetWindowSizeInPixels(window_, &width, &height); }

Point Window::toPixels(double x, double y) const {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    return {w > 0 ? x * pw / w : x, h > 0 ? y * ph / h : y};
}

void Window::present(const Paint& paint) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->w <= 0 || surface->h <= 0) return;
    const bool direct = cairoCanDrawInto(*surface);
    // Blitting needs the surface unlocked, so only direct drawing locks it.
    const bool lock = direct && SDL_MUSTLOCK(surface);
    if (lock && SDL_LockSurface(surface) != 0) return;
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
    lastSurface_ = surface;
    lastWidth_ = surface->w;
    lastHeight_ = surface->h;
    std::vector<PixelBox> painted;
    {
        CairoContext cr{cairo_create(target.surface)};
        painted = paint(cr.cr, surface->w, surface->h, fresh);
    }
    cairo_surface_flush(target.surface);
    if (!direct) {
        // An unusual window format: convert while copying.
        SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormatFrom(
            cairo_image_surface_get_data(target.surface), surface->w, surface->h, 32,
            cairo_image_surface_get_stride(target.surface), SDL_PIXELFORMAT_RGB888);
        if (drawn) {
            SDL_BlitSurface(drawn, nullptr, surface, nullptr);
            SDL_FreeSurface(drawn);
        }
    }
    const PixelBox all{0, 0, surface->w, surface->h};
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
        handTried_ = true;
        hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);  // null where the driver has no cursors
    }
    handShown_ = hand;
    SDL_Cursor* cursor = hand ? hand_ : SDL_GetDefaultCursor();
    if (cursor) SDL_SetCursor(cursor);
}

}  // namespace rt::desktop
