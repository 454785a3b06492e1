/*
 * Scales the stage by the tighter axis ratio and centres it; a non-positive size gives an empty
 * box.
 */
#include "platform/desktop/letterbox.h"

#include <algorithm>
#include <cmath>

namespace rt::desktop {

Letterbox Letterbox::fit(int deviceWidth, int deviceHeight, double stageWidth, double stageHeight) {
    Letterbox box;
    if (deviceWidth <= 0 || deviceHeight <= 0 || stageWidth <= 0 || stageHeight <= 0) return box;
    // A 1920x1080 window and an 800x600 stage give scale 1.8, size 1440x1080, x 240, y 0.
    box.scale = std::min(deviceWidth / stageWidth, deviceHeight / stageHeight);
    box.width = std::min(deviceWidth, int(std::lround(stageWidth * box.scale)));
    box.height = std::min(deviceHeight, int(std::lround(stageHeight * box.scale)));
    box.x = (deviceWidth - box.width) / 2;
    box.y = (deviceHeight - box.height) / 2;
    return box;
}

}  // namespace rt::desktop
