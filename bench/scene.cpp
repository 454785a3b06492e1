/*
 * Builds level scenes out of plain library clips and draws them to memory surfaces. A runtime
 * comes first, because instantiateClip takes symbols from its library; showLevelStep then puts a
 * whole level on the stage for drawStage to paint, while finishedCake returns a lone sequence that
 * joins no stage. Both send the sequence to its frame before dressCake picks variants for the
 * named layers of its cake.
 */
#include "bench/scene.h"

#include "platform/render/renderer.h"

#include <cstdlib>
#include <stdexcept>

#include "platform/desktop/letterbox.h"
#include "platform/desktop/window_painter.h"
#include "platform/library.h"

namespace bench {

namespace {

constexpr double kMusicButtonX = 968.85;
constexpr double kMusicButtonY = 13.25;

// The pair layers: the working copy and the one shown on the finished cake.
const char* const kShowLayers[] = {"showTwo8", "showtwo9", "showtree9"};
const char* const kWorkingLayers[] = {"two8", "two9", "tree9"};

// Throws when the symbol yields something other than a clip, so callers can use the result
// unchecked.
std::shared_ptr<rt::Clip> instantiateClip(rt::Runtime& runtime, const std::string& name) {
    auto clip = std::dynamic_pointer_cast<rt::Clip>(runtime.library().instantiate(name));
    if (!clip) throw std::runtime_error("bench: library symbol " + name + " is not a clip");
    return clip;
}

std::shared_ptr<rt::Clip> levelThreeSequence(rt::Runtime& runtime) {
    return instantiateClip(runtime, "saveData33_205");
}

}  // namespace

std::string assetsDir() {
    const char* dir = std::getenv("CAKE_ASSETS");
    // A variable set to an empty string counts as unset.
    return dir && *dir ? dir : CAKE_BENCH_ASSETS_DIR;
}

std::unique_ptr<rt::Runtime> makeRuntime() {
    // As in the game, pictures share the screen's renderer.
    rt::Services services;
    services.renderer = std::make_shared<rt::Renderer>();
    return std::make_unique<rt::Runtime>(rt::Library::load(assetsDir()), std::move(services));
}

int dressCake(rt::Clip& cake, int seed) {
    cake.gotoAndStop(2);
    int dressed = 0;
    for (const auto& child : cake.children()) {
        auto layer = std::dynamic_pointer_cast<rt::Clip>(child);
        // Only named clips count, so a skipped child does not use up a variant.
        if (!layer || layer->name().empty()) continue;
        // Neighbouring layers get different variants, as a player's choices would.
        int variant = 2 + (dressed + seed) % 10;
        // Variants run from 2 to 11 and repeat: with seed 0 the first layer gets 2, the tenth 11,
        // the eleventh 2 again. A layer of 5 frames asked for 8 shows 5.
        layer->gotoAndStop(variant <= layer->totalFrames() ? variant : layer->totalFrames());
        layer->setVisible(true);
        ++dressed;
    }
    return dressed;
}

std::shared_ptr<rt::Clip> showLevelStep(rt::Runtime& runtime, const std::string& hostName, int frame, int seed) {
    auto main = instantiateClip(runtime, "Main");
    main->gotoAndStop(2);
    auto host = instantiateClip(runtime, hostName);
    host->get("save_btnCapcter")->setVisible(false);
    host->get("Home_btn")->setVisible(false);
    auto sequence = host->get<rt::Clip>("mcCheese");
    // The frame is set before Cake_mc is fetched, since changing frames can replace a placed clip
    // with a fresh, undressed one.
    sequence->gotoAndStop(frame);
    dressCake(*sequence->get<rt::Clip>("Cake_mc"), seed);
    main->get<rt::Container>("container")->addChild(host);

    auto music = instantiateClip(runtime, "mc_sond");
    music->setPosition(kMusicButtonX, kMusicButtonY);
    main->addChild(music);
    auto exitDialog = instantiateClip(runtime, "Exit_page");
    exitDialog->setVisible(false);
    // Added last, it lies above the level and the music button.
    main->addChild(exitDialog);

    runtime.stage().addChild(main);
    return sequence;
}

std::shared_ptr<rt::Clip> finishedCake(rt::Runtime& runtime) {
    auto sequence = levelThreeSequence(runtime);
    sequence->gotoAndStop(sequence->totalFrames() - 1);
    auto cake = sequence->get<rt::Clip>("Cake_mc");
    // This makes every named layer visible, so the hiding below has to come after it.
    dressCake(*cake);
    // A finished cake shows each pair's show layer in place of its working one.
    for (const char* name : kWorkingLayers) cake->get(name)->setVisible(false);
    for (const char* name : kShowLayers) cake->get(name)->setVisible(true);
    return sequence;
}

Target::Target(int w, int h)
    : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h)), width(w), height(h) {
    // Cairo reports failure through the surface's status, not a null pointer.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("bench: cannot make a " + std::to_string(w) + " x " + std::to_string(h) +
                                 " target");
}

Target::~Target() { cairo_surface_destroy(surface); }

rt::Transform stageToDevice(int width, int height) {
    return rt::desktop::Letterbox::fit(width, height, rt::Runtime::kStageWidth, rt::Runtime::kStageHeight)
        .toDevice();
}

void drawStage(rt::Renderer& renderer, rt::Stage& stage, Target& target) {
    rt::desktop::WindowPainter painter(renderer);
    cairo_t* cr = cairo_create(target.surface);
    painter.paint(cr, target.width, target.height, stage, rt::Damage{}, true);
    cairo_destroy(cr);
    // Pending drawing has to reach the pixels before they are read directly.
    cairo_surface_flush(target.surface);
}

}  // namespace bench
