// The music button stands at a fixed place top right; the piece panel and its
// controls keep clear of it, so no panel control sits beside the note.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/art/art_stage.h"

namespace {

using artcheck::Stage;

// The same place that startup_test.cpp checks on the running game's button. If the button moves,
// both have to change.
constexpr double kMusicX = 968.85;
constexpr double kMusicY = 13.25;

// Joins the bounds of the on and off looks, each shifted to the button's place, so the result
// holds whichever look is showing.
rt::Rect musicBox() {
    rt::Rect box;
    for (const char* look : {"shell.sound.on", "shell.sound.off"})
        box = box.united(rt::Transform{1, 1, kMusicX, kMusicY}.apply(stage().library().instantiate(look)->contentBounds()));
    return box;
}

// Reads the level's placements straight from its JSON file. A missing file throws with its path,
// and a missing "symbols" key throws as well.
nlohmann::json symbolsOf(int level) {
    std::string file = artcheck::assetsFolder(CAKE_ASSETS_DIR).string() + "/library/level" + std::to_string(level) + ".json";
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file + ": cannot be read");
    return nlohmann::json::parse(in).at("symbols");
}

std::string describe(const rt::Rect& r) {
    std::ostringstream s;
    s << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
    return s.str();
}

TEST(MusicButton, StandsClearOfThePiecePanelAtEveryFrame) {
    rt::Rect music = musicBox();
    // An empty box would make the overlap checks below meaningless.
    ASSERT_FALSE(music.empty);
    rt::Rect panel = stage().library().instantiate("art.levels.panel")->contentBounds();
    int level = 0;
    for (const artcheck::CakeUnderTest& cake : artcheck::cakes()) {
        // Counts from 1 in the order of the cakes, so the first cake is looked up in level1.json.
        // That order has to match the numbering of the files.
        ++level;
        const nlohmann::json symbols = symbolsOf(level);
        const auto& children = symbols.at(cake.sequence).at("children");
        int placed = 0;
        for (const auto& child : children) {
            if (child.at("symbol") != "art.levels.panel") continue;
            ++placed;
            // A placement without x or y counts as 0, and the panel is taken at its natural size.
            rt::Rect box = rt::Transform{1, 1, child.value("x", 0.0), child.value("y", 0.0)}.apply(panel);
            EXPECT_FALSE(box.intersects(music)) << cake.sequence << ": the piece panel " << describe(box)
                                                << " overlaps the music button " << describe(music);
        }
        // Without this, a cake whose panel is missing or renamed would pass with nothing checked.
        EXPECT_GT(placed, 0) << cake.sequence << " places no piece panel";
        // Its controls and pieces too, frame by frame.
        for (int frame = 1; frame <= static_cast<int>(cake.table->size()); ++frame) {
            // Frames count from 1 and table entries from 0, so frame 1 reads entry 0.
            const steps::Step& step = cake.table->at(frame - 1);
            auto sequence = stage().compose(cake, frame, {});
            std::vector<std::string> controls;
            // An empty name means that the step has no reset control to look up.
            if (!step.reset.empty()) controls.push_back(step.reset);
            for (int k = 1; k <= step.pieceCount(); ++k) controls.push_back(step.piece(k));
            for (const std::string& name : controls) {
                rt::Rect box = sequence->get(name)->bounds();
                EXPECT_FALSE(box.intersects(music)) << cake.sequence << " frame " << frame << ": " << name << " "
                                                    << describe(box) << " overlaps the music button";
            }
        }
    }
}

}  // namespace
