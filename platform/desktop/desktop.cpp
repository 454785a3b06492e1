#include "platform/desktop/desktop.h"

#include <SDL.h>
#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "platform/desktop/extensions.h"
#include "platform/desktop/keys.h"
#include "platform/desktop/letterbox.h"
#include "platform/desktop/links.h"
#include "platform/desktop/save_dialog.h"
#include "platform/desktop/sound.h"
#include "platform/desktop/window.h"
#include "platform/desktop/window_painter.h"
#include "platform/render/art_check.h"
#include "platform/render/renderer.h"

namespace rt::desktop {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kTickPeriod = std::chrono::nanoseconds(1'000'000'000 / Runtime::kFramesPerSecond);
// An idle wait draws nothing; the bound only guards against a missed wake-up.
constexpr int kIdleWaitMs = 1000;

struct SdlSession {
    ~SdlSession() { SDL_Quit(); }
};

// The event loop: input to the stage, timeline ticks while clips play, and a
// redraw only when something changed.
class Loop {
public:
    Loop(Runtime& runtime, Window& window, Renderer& renderer, DesktopSaveDialog& dialog, DesktopLinks& links)
        : runtime_(runtime), window_(window), painter_(renderer), dialog_(dialog), links_(links) {}

    void run() {
        while (!finished()) {
            wait();
            SDL_Event event;
            while (!finished() && SDL_PollEvent(&event)) handle(event);
            if (finished()) break;
            dialog_.poll();
            links_.poll();
            tick();
            if (finished()) break;
            if (pointerInside_) window_.setHandCursor(runtime_.stage().handCursorAt(runtime_.stage().pointer()));
            Damage damage = runtime_.stage().takeDamage();
            if (damage.any() || mustDraw_) draw(damage);
            // One short slice of idle work at a time, once the first frame is shown and no event waits.
            if (idleWork_ && redraws_ > 0 && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) && !idleWork_())
                idleWork_ = nullptr;
        }
        if (pressed_) SDL_CaptureMouse(SDL_FALSE);
    }

    unsigned long redraws() const { return redraws_; }
    // Work done in slices between frames; it returns whether more remains.
    void setIdleWork(std::function<bool()> work) { idleWork_ = std::move(work); }

private:
    bool finished() const { return quit_ || runtime_.app().hasQuit(); }

    void wait() {
        int timeout = kIdleWaitMs;
        if (ticking_) {
            auto due = std::chrono::ceil<std::chrono::milliseconds>(nextTick_ - Clock::now()).count();
            timeout = due < 0 ? 0 : int(std::min<long long>(due, kIdleWaitMs));
        }
        if (mustDraw_ || (idleWork_ && redraws_ > 0)) timeout = 0;  // the first frame, or idle work
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, timeout)) handle(event);
    }

    void tick() {
        Stage& stage = runtime_.stage();
        auto now = Clock::now();
        if (!stage.hasPlayingClips()) {
            ticking_ = false;
            return;
        }
        if (!ticking_) {
            ticking_ = true;
            nextTick_ = now + kTickPeriod;
            return;
        }
        if (now < nextTick_) return;
        stage.tick();
        nextTick_ += kTickPeriod;
        if (now >= nextTick_) nextTick_ = now + kTickPeriod;  // fell behind: slow down rather than rush
    }

    Point stagePoint(int x, int y) const {
        int w = 0, h = 0;
        window_.pixelSize(w, h);
        Letterbox box = Letterbox::fit(w, h, runtime_.stage().stageWidth(), runtime_.stage().stageHeight());
        return box.toStage(window_.toPixels(x + 0.5, y + 0.5));
    }

    void activate() {
        if (active_) return;
        active_ = true;
        runtime_.app().activate();
    }

    void handle(const SDL_Event& event) {
        Stage& stage = runtime_.stage();
        switch (event.type) {
            case SDL_QUIT: quit_ = true; break;
            case SDL_WINDOWEVENT: handleWindow(event.window); break;
            case SDL_MOUSEMOTION:
                pointerInside_ = true;
                stage.pointerMove(stagePoint(event.motion.x, event.motion.y));
                break;
            // Touch arrives as these too (the first finger, marked SDL_TOUCH_MOUSEID):
            // finger events are left alone so a touch counts once.
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button != SDL_BUTTON_LEFT || pressed_) break;
                pressed_ = true;
                SDL_CaptureMouse(SDL_TRUE);  // a release outside the window still ends the drag
                stage.pointerDown(stagePoint(event.button.x, event.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button != SDL_BUTTON_LEFT || !pressed_) break;
                pressed_ = false;
                SDL_CaptureMouse(SDL_FALSE);
                stage.pointerUp(stagePoint(event.button.x, event.button.y));
                break;
            case SDL_KEYDOWN:
                if (event.key.repeat) break;
                if (togglesFullscreen(event.key.keysym.sym, event.key.keysym.mod)) {
                    window_.toggleFullscreen();
                    mustDraw_ = true;
                    break;
                }
                if (auto key = keyFor(event.key.keysym.sym)) {
                    bool defaultAction = runtime_.app().keyDown(*key);
                    if (*key == Key::Back && defaultAction) quit_ = true;
                }
                break;
            default: break;
        }
    }

    void handleWindow(const SDL_WindowEvent& event) {
        switch (event.event) {
            case SDL_WINDOWEVENT_SHOWN:
                mustDraw_ = true;
                if (!shown_) {
                    shown_ = true;
                    activate();
                }
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: activate(); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: active_ = false; break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_RESIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESTORED: mustDraw_ = true; break;
            case SDL_WINDOWEVENT_ENTER: pointerInside_ = true; break;
            case SDL_WINDOWEVENT_LEAVE:
                pointerInside_ = false;
                if (!pressed_) {
                    // Off the stage: buttons show their up look again.
                    runtime_.stage().pointerMove({-1e9, -1e9});
                    window_.setHandCursor(false);
                }
                break;
            case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
            default: break;
        }
    }

    // Only what changed, unless the window asked for all of it (shown, exposed, resized).
    void draw(const Damage& damage) {
        const bool whole = mustDraw_;
        mustDraw_ = false;
        window_.present([&](cairo_t* cr, int width, int height, bool fresh) {
            return painter_.paint(cr, width, height, runtime_.stage(), damage, fresh || whole);
        });
        ++redraws_;
    }

    Runtime& runtime_;
    Window& window_;
    WindowPainter painter_;
    DesktopSaveDialog& dialog_;
    DesktopLinks& links_;
    bool quit_ = false;
    bool mustDraw_ = true;
    bool shown_ = false;
    bool active_ = false;
    bool pressed_ = false;
    bool pointerInside_ = false;
    bool ticking_ = false;
    Clock::time_point nextTick_;
    unsigned long redraws_ = 0;
    std::function<bool()> idleWork_;
};

// Pushed from other threads when a file chooser or link opener has ended or a
// picture's write is over, so the loop answers at once.
std::function<void()> wakeUpEvent() {
    const Uint32 type = SDL_RegisterEvents(1);
    if (type == Uint32(-1)) throw WindowError(std::string("Cannot make the game's wake-up event: ") + SDL_GetError());
    return [type] {
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
    };
}

}  // namespace

int run(const Options& options, const std::function<void(Runtime&)>& start) {
    SdlSession sdl;
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    std::unique_ptr<Window> window;
    std::function<void()> wake;
    try {
        window = std::make_unique<Window>(options.title, int(Runtime::kStageWidth), int(Runtime::kStageHeight));
        wake = wakeUpEvent();
        if (!options.icon.empty() && !window->setIcon(options.icon))
            std::cerr << options.icon.string() << ": the window icon cannot be read as a PNG; the window shows none"
                      << std::endl;
    } catch (const WindowError& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    // SDL's video and audio may fork (libdbus starting a session bus, an audio
    // server being spawned): both are open before the library is read, and it
    // is read on this thread, so no fork ever happens beside another thread
    // that may hold a lock the child would need.
    auto sound = std::make_shared<MixerSound>();
    std::shared_ptr<Library> library;
    try {
        library = Library::load(options.assets);
    } catch (const AssetError& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    // The parsed library files are gone; hand their pages back rather than
    // carry them for the whole game.
    malloc_trim(0);
    // Rasters of 128 KiB and more get pages of their own, returned when the
    // cache drops them, rather than heap that stays at its high-water mark.
    mallopt(M_MMAP_THRESHOLD, 128 << 10);

    SaveDialogSettings dialogSettings = SaveDialogSettings::fromEnvironment();
    dialogSettings.title = "Save your cake picture - " + options.title;
    dialogSettings.attachTo = window->x11Id();
    auto dialog = std::make_shared<DesktopSaveDialog>(dialogSettings, std::cout, std::cerr, wake);
    auto links = std::make_shared<DesktopLinks>("xdg-open", std::cerr, wake);
    // Music that cannot be decoded stops start-up like any broken asset, not only once the intro is over.
    try {
        for (const auto& [name, symbol] : library->symbols()) {
            if (symbol.kind != SymbolKind::Sound) continue;
            try {
                sound->load(symbol.file);
            } catch (const AssetError& e) {
                throw AssetError(e.what() + usedBy(symbol));
            }
        }
    } catch (const AssetError& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    auto renderer = std::make_shared<Renderer>();
    Services services{sound,
                      dialog,
                      links,
                      std::make_shared<UnsupportedAds>(),
                      std::make_shared<UnsupportedRating>(),
                      std::make_shared<StreamTrace>(),
                      renderer};
    int status = 0;
    unsigned long redraws = 0;
    try {
        Runtime runtime(library, services);
        start(runtime);
        Loop loop(runtime, *window, *renderer, *dialog, *links);
        ArtCheck artCheck(*library);
        loop.setIdleWork([&artCheck] { return artCheck.step(ArtCheck::kSlice); });
        try {
            loop.run();
        } catch (...) {
            redraws = loop.redraws();
            throw;
        }
        redraws = loop.redraws();
    } catch (const AssetError& e) {
        std::cerr << e.what() << std::endl;
        status = 1;
    } catch (const std::exception& e) {
        std::cerr << "The game stopped on an error: " << e.what() << std::endl;
        status = 1;
    }
    if (std::getenv("CAKE_REPORT_REDRAWS")) std::cout << "redraws: " << redraws << std::endl;
    return status;
}

}  // namespace rt::desktop
