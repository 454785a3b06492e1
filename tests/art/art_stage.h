#pragma once

#include "tools/art-check/stage_probe.h"

// One stage for every test of the process: a runtime is one per process.
inline artcheck::Stage& stage() {
    static artcheck::Stage shared(artcheck::assetsFolder(CAKE_ASSETS_DIR));
    return shared;
}
