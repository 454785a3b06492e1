// Preloaded into the real game (LD_PRELOAD) to time its presents without
// touching it: exec to first present with the start-up's milestones, during
// drags the time from a mouse motion reaching the game to the present that
// shows it, and when a saved picture gets its name. Lines go to $CAKE_PROBE_OUT as they happen, so a killed game
// loses nothing.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <set>
#include <string>

#include <fcntl.h>
#include <stdio.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

double nowMs() {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

struct Probe {
    FILE* out = nullptr;
    double execMs = 0;  // when the launcher started the game
    bool firstDone = false;
    double paintStart = -1;
    double motionAt = -1;  // a drag motion not yet shown

    Probe() {
        const char* path = std::getenv("CAKE_PROBE_OUT");
        if (path && *path) out = std::fopen(path, "w");
        const char* t0 = std::getenv("CAKE_PROBE_T0_NS");
        if (t0 && *t0) execMs = std::strtod(t0, nullptr) / 1e6;
    }

    void line(const char* format, double a, double b = 0) {
        if (!out) return;
        std::fprintf(out, format, a, b);
        std::fflush(out);
    }

    // The first time a start-up milestone passes: its time since exec.
    void milestone(const char* name) {
        if (execMs <= 0 || !seen.insert(name).second) return;
        if (out) {
            std::fprintf(out, "startup_%s_ms %.3f\n", name, nowMs() - execMs);
            std::fflush(out);
        }
    }
    std::set<std::string> seen;

    void sawEvent(const SDL_Event* e) {
        if (e && e->type == SDL_MOUSEMOTION && (e->motion.state & SDL_BUTTON_LMASK) && motionAt < 0)
            motionAt = nowMs();
    }
};

Probe& probe() {
    static Probe p;
    return p;
}

// A picture under its final name: the wall-clock time, to set beside the chooser's exit.
void named(int result, const char* to) {
    std::size_t n = to ? std::strlen(to) : 0;
    if (result == 0 && n > 4 && !std::strcmp(to + n - 4, ".png")) probe().line("picture_named_at_ms %.3f\n", nowMs());
}

template <class F>
F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int SDL_InitSubSystem(Uint32 flags) {
    static auto next = real<int (*)(Uint32)>("SDL_InitSubSystem");
    if (flags & SDL_INIT_VIDEO) probe().milestone("video_init");
    return next(flags);
}

SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, Uint32 flags) {
    static auto next = real<SDL_Window* (*)(const char*, int, int, int, int, Uint32)>("SDL_CreateWindow");
    SDL_Window* window = next(title, x, y, w, h, flags);
    probe().milestone("window_made");
    return window;
}

int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
    static auto next = real<int (*)(int, Uint16, int, int)>("Mix_OpenAudio");
    int result = next(frequency, format, channels, chunksize);
    probe().milestone("audio_open");
    return result;
}

SDL_Surface* SDL_GetWindowSurface(SDL_Window* window) {
    static auto next = real<SDL_Surface* (*)(SDL_Window*)>("SDL_GetWindowSurface");
    probe().milestone("paint_begins");
    probe().paintStart = nowMs();
    return next(window);
}

}  // extern "C"

namespace {

// A present, whole or of some rectangles: its paint time and the motion it answers.
void presented() {
    Probe& p = probe();
    double now = nowMs();
    if (!p.firstDone) {
        p.firstDone = true;
        if (p.execMs > 0) p.line("first_present_ms %.3f\n", now - p.execMs);
    }
    if (p.paintStart >= 0) p.line("paint_ms %.3f\n", now - p.paintStart);
    if (p.motionAt >= 0) p.line("drag_motion_to_present_ms %.3f\n", now - p.motionAt);
    p.paintStart = -1;
    p.motionAt = -1;
}

}  // namespace

extern "C" {

int SDL_UpdateWindowSurface(SDL_Window* window) {
    static auto next = real<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
    int result = next(window);
    presented();
    return result;
}

int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static auto next = real<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
    int result = next(window, rects, count);
    presented();
    return result;
}

int SDL_WaitEventTimeout(SDL_Event* event, int timeout) {
    static auto next = real<int (*)(SDL_Event*, int)>("SDL_WaitEventTimeout");
    // Back to waiting: a motion that drew nothing is not waiting for a present.
    probe().motionAt = -1;
    int got = next(event, timeout);
    if (got) probe().sawEvent(event);
    return got;
}

int SDL_PollEvent(SDL_Event* event) {
    static auto next = real<int (*)(SDL_Event*)>("SDL_PollEvent");
    int got = next(event);
    if (got) probe().sawEvent(event);
    return got;
}

int rename(const char* from, const char* to) {
    static auto next = real<int (*)(const char*, const char*)>("rename");
    int result = next(from, to);
    named(result, to);
    return result;
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    static auto next = real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
    int result = next(fromDir, from, toDir, to, flags);
    named(result, to);
    return result;
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
    static auto next = real<int (*)(int, const char*, int, const char*, int)>("linkat");
    int result = next(fromDir, from, toDir, to, flags);
    named(result, to);
    return result;
}

}  // extern "C"
