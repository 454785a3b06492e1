/*
 * Two stateless lookups over SDL key codes: one gives a runtime key or nullopt, the other tests
 * for the full-screen shortcut.
 */
#include "platform/desktop/keys.h"

namespace rt::desktop {

std::optional<Key> keyFor(SDL_Keycode keycode) {
    switch (keycode) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Back;
        // The PC keyboard's Menu key arrives as SDLK_APPLICATION.
        case SDLK_MENU:
        case SDLK_APPLICATION: return Key::Menu;
        case SDLK_AC_SEARCH:
        case SDLK_F3: return Key::Search;
        default: return std::nullopt;
    }
}

bool togglesFullscreen(SDL_Keycode keycode, Uint16 modifiers) {
    if (keycode == SDLK_F11) return true;
    // KMOD_ALT covers both Alt keys, so either works.
    return (keycode == SDLK_RETURN || keycode == SDLK_KP_ENTER) && (modifiers & KMOD_ALT);
}

}  // namespace rt::desktop
