#pragma once

#include "platform/geometry.h"

namespace rt::desktop {

// Where the stage sits in the window: scaled to fit with its aspect kept,
// centred, at whole device pixels so cached rasters are not filtered.
struct Letterbox {
    double scale = 1;
    int x = 0, y = 0;           // the stage's top-left corner, in device pixels
    int width = 0, height = 0;  // the stage's size in device pixels

    static Letterbox fit(int deviceWidth, int deviceHeight, double stageWidth, double stageHeight);

    Transform toDevice() const { return {scale, scale, double(x), double(y)}; }
    Point toStage(Point device) const { return toDevice().invert(device); }
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const Letterbox&) const = default;
};

}  // namespace rt::desktop
