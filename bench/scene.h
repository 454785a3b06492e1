#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "platform/clip.h"
#include "platform/render/renderer.h"
#include "platform/runtime.h"

// Scenes of the real game's assets built without game code: library symbols
// instantiated as plain clips and sent to the frames the game would show.
namespace bench {

// The asset folder: CAKE_ASSETS if set, else the source tree's.
std::string assetsDir();

// A runtime on the real library with no services.
std::unique_ptr<rt::Runtime> makeRuntime();

// Every decoration layer of a cake at a variant (show layers included), the
// cake placed. Neighbouring layers differ; `seed` shifts the choices. Returns
// the layers touched.
int dressCake(rt::Clip& cake, int seed = 0);

// What a player sees on a level: the main clip's backdrop, the level host
// (`Level_1`..`Level_3`) with its sequence at step `frame`, every layer at a
// variant, and the music button, on the runtime's stage. Returns the sequence.
std::shared_ptr<rt::Clip> showLevelStep(rt::Runtime& runtime, const std::string& host, int frame, int seed = 0);

// Late in level 3: ten pieces, texts, Next and every layer dressed.
inline std::shared_ptr<rt::Clip> showLevelThreeStep(rt::Runtime& runtime, int frame) {
    return showLevelStep(runtime, "Level_3", frame);
}

// The level-3 sequence alone at its finishing frame, cake finished.
std::shared_ptr<rt::Clip> finishedCake(rt::Runtime& runtime);

inline constexpr int kBusiestStep = 26;  // the last choosing step: every layer dressed

// A window-sized RGB24 target like the desktop backend's window surface.
struct Target {
    Target(int width, int height);
    ~Target();
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
    cairo_surface_t* surface;
    int width, height;
};

// One full redraw exactly as the desktop backend does it: bars, letterboxed
// stage colour, then the stage.
void drawStage(rt::Renderer& renderer, rt::Stage& stage, Target& target);

// The letterbox transform the desktop uses for a window of this size.
rt::Transform stageToDevice(int width, int height);

}  // namespace bench
