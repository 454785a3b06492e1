#pragma once

#include <SDL_keycode.h>

#include <optional>

#include "platform/event.h"

namespace rt::desktop {

// The runtime key a desktop key stands for, if any.
std::optional<Key> keyFor(SDL_Keycode keycode);

}  // namespace rt::desktop
