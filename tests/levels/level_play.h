#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Main.h"
#include "platform/clip.h"
#include "screens/Level_1.h"
#include "tests/game/game_fixture.h"

namespace levels {

// The layers of the one-tier cake, in the order of the steps that drive them (2 to 10).
inline const std::vector<std::string> kOneTierLayers = {"first1", "first2", "first3", "first4", "first5",
                                                        "first6", "Doll",   "first7", "first8"};
inline const std::string kShowLayer = "showVisible";

inline std::string piece(int k) { return "Fc0" + std::to_string(k); }

// Far from everything on the stage: a drop there misses the cake.
inline constexpr rt::Point kOffStage{2000, 2000};

// The game started and taken to level 1 through level selection, as the player goes.
class LevelOneTest : public game::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        platform.click("playBtn");
        platform.click("help_btn");
        platform.traces.clear();
        platform.click("Panle_mc1");
        ASSERT_TRUE(std::dynamic_pointer_cast<Level_1>(main->shownScreen())) << "level selection did not load Level_1";
    }

    std::shared_ptr<rt::Container> level() { return std::dynamic_pointer_cast<rt::Container>(main->shownScreen()); }
    std::shared_ptr<rt::Clip> sequence() { return level()->get<rt::Clip>("mcCheese"); }
    std::shared_ptr<rt::Clip> cake() { return sequence()->get<rt::Clip>("Cake_mc"); }
    std::shared_ptr<rt::Clip> layer(const std::string& name) { return cake()->get<rt::Clip>(name); }
    std::shared_ptr<rt::DisplayObject> placed(const std::string& name) { return sequence()->get(name); }
    int frame() { return sequence()->currentFrame(); }

    bool hostButtonShown(const std::string& name) { return level()->get(name)->isShown(); }

    void drop(const std::string& name) { platform.drag(name, "Cake_mc"); }
    void drop(int k) { drop(piece(k)); }
    void miss(int k) { platform.dragTo(piece(k), kOffStage); }
    void next() { platform.click("Next_btn"); }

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

    int interstitials() { return platform.count(platform.adCalls, "loadInterstitial"); }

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
