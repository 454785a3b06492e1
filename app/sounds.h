#pragma once

#include <memory>
#include <string>

#include "platform/services.h"

namespace sounds {

// A new sound of the named sound asset; null when there is no sound system,
// the name is unknown, or the file cannot be loaded (the game then runs silent).
std::shared_ptr<rt::Sound> create(const std::string& name);

}  // namespace sounds
