#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "screens/Level_1.h"
#include "tests/play/level_play.h"

namespace levels {

// The layers of the one-tier cake, in the order of the steps that drive them (2 to 10).
inline const std::vector<std::string> kOneTierLayers = {"first1", "first2", "first3", "first4", "first5",
                                                        "first6", "Doll",   "first7", "first8"};
inline const std::string kShowLayer = "showVisible";

inline std::string piece(int k) { return play::piece("Fc", k); }

using play::kOffStage;

// The game started and taken to level 1 through level selection, as the player goes.
class LevelOneTest : public play::LevelPlay {
protected:
    void SetUp() override {
        LevelPlay::SetUp();
        toLevelSelection();
        platform.traces.clear();
        platform.click("Panle_mc1");
        ASSERT_TRUE(std::dynamic_pointer_cast<Level_1>(main->shownScreen())) << "level selection did not load Level_1";
    }

    using LevelPlay::drop;
    void drop(int k) { drop(piece(k)); }
    void miss(int k) { missWith(piece(k)); }

    // From step 1 to `to`, placing the cake and choosing piece k in every choosing step.
    void playTo(int to, int k = 1) {
        if (frame() < to && frame() == 1) {
            drop("Fc01");
            next();
        }
        while (frame() < to && frame() <= 10) {
            drop(k);
            next();
        }
        ASSERT_EQ(frame(), to);
    }

    // The frame of every driven layer, with the pair's visibility.
    std::map<std::string, int> cakeFrames() {
        std::map<std::string, int> frames;
        frames["Cake_mc"] = cake()->currentFrame();
        for (const auto& name : kOneTierLayers) frames[name] = layer(name)->currentFrame();
        frames[kShowLayer] = layer(kShowLayer)->currentFrame();
        return frames;
    }
};

}  // namespace levels
