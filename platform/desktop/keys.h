#pragma once

#include <SDL_keycode.h>
#include <SDL_stdinc.h>

#include <optional>

#include "platform/event.h"

namespace rt::desktop {

// The runtime key a desktop key stands for, if any.
std::optional<Key> keyFor(SDL_Keycode keycode);

// F11 and Alt+Enter switch full screen; the game never sees them.
bool togglesFullscreen(SDL_Keycode keycode, Uint16 modifiers);

}  // namespace rt::desktop
