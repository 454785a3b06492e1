#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/clip.h"
#include "platform/geometry.h"
#include "platform/render/renderer.h"
#include "platform/runtime.h"
#include "sequences/step_table.h"

// Puts a cake sequence into the state the game gives one of its steps, with
// chosen variants on its layers, and paints it, so the art can be measured.
namespace artcheck {

inline constexpr int kStageWidth = 1024;
inline constexpr int kStageHeight = 600;

struct CakeUnderTest {
    std::string sequence;  // library symbol of the cake sequence
    const steps::Table* table;
};

// CAKE_ASSETS when set, as for the game, else the given folder.
std::filesystem::path assetsFolder(const std::filesystem::path& built);

// The three cakes, smallest first.
const std::vector<CakeUnderTest>& cakes();

// Opaque pixels of a painted area, 0xAARRGGBB.
struct Image {
    rt::Rect area;
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// Pixels whose red, green or blue differ by more than a small threshold. Both
// images must cover the same area.
int differing(const Image& a, const Image& b);
// Where the two images differ, by the same measure.
std::vector<bool> differenceMask(const Image& a, const Image& b);
// Pixels set in both masks.
int bothSet(const std::vector<bool>& a, const std::vector<bool>& b);

// Layer name -> frame (1 bare, 2 to 11 the variants).
using Choices = std::map<std::string, int>;

// The layers a table's choosing steps drive, in step order (a pair's working layer).
std::vector<std::string> chosenLayers(const steps::Table& table);
// Frame (1-based) of the table's finishing step.
int finishingFrame(const steps::Table& table);
// A spread of variants: layer i of the list gets variant (3 i + seed) mod 10, as a frame.
Choices spread(const std::vector<std::string>& layers, int seed);
// The spread over the layers of the steps before `frame` only, as the game reaches that step.
Choices spreadBefore(const steps::Table& table, int frame, int seed);

class Stage {
public:
    explicit Stage(const std::filesystem::path& assets);

    // A fresh sequence at `frame`, its cake as the game leaves it on entering
    // that step after the earlier steps were played with `choices` (layers not
    // in `choices` stay bare; a layer of a later step may be given too).
    std::shared_ptr<rt::Clip> compose(const CakeUnderTest& cake, int frame, const Choices& choices);

    // The cake clip and one of its layers in a composed sequence.
    static std::shared_ptr<rt::Clip> cakeOf(const rt::Clip& sequence);
    static std::shared_ptr<rt::Clip> layer(const rt::Clip& sequence, const std::string& name);
    // A layer pair's show layer, or empty when the layer is no working layer.
    static std::string showLayerOf(const steps::Table& table, const std::string& layer);

    // Paints the object (its own transform left out) on white over `area` of its coordinates.
    Image paint(const rt::DisplayObject& object, const rt::Rect& area);
    Image paintStage(const rt::DisplayObject& sequence) {
        return paint(sequence, rt::Rect::of(0, 0, kStageWidth, kStageHeight));
    }

    rt::Library& library() { return runtime_.library(); }

private:
    rt::Runtime runtime_;
    rt::Renderer renderer_;
};

// The box of the object's drawing in its parent's coordinates, grown to whole pixels.
rt::Rect pixelBox(const rt::DisplayObject& object);

}  // namespace artcheck
