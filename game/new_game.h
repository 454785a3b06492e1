#pragma once

#include <memory>

#include "app/Main.h"

// A new game: the game classes bound to their library symbols, a new Main
// with every screen in its registry, standing on its first frame. The
// executable and the test fixture both start the game through this.
std::shared_ptr<Main> newGame();
