// Measures the cakes' art as the child sees it: each cake is composed at each
// of its choosing steps with earlier layers at spread variants and painted.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/art/art_stage.h"

namespace artcheck {

// Test names and messages name a cake by its sequence.
void PrintTo(const CakeUnderTest& cake, std::ostream* out) { *out << cake.sequence; }

}  // namespace artcheck

namespace {

using artcheck::CakeUnderTest;
using artcheck::Stage;

// A variant smaller than this on the stage is too small for a child to notice.
constexpr int kVariantShows = 2500;
// A chosen variant still shows on the finished cake.
constexpr int kStillVisible = 1000;
// Two tiles of one step tell apart at their real size.
constexpr int kTilesDiffer = 600;
// Seeds of the spread of earlier layers' variants.
constexpr int kSeeds[] = {0, 4, 7};

std::vector<int> choosingFrames(const steps::Table& table) {
    std::vector<int> out;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].kind == steps::Kind::Choosing || table[i].kind == steps::Kind::PairedChoosing)
            out.push_back(static_cast<int>(i) + 1);
    return out;
}

// Both layers of a pair, or the layer alone, to one frame.
void setLayer(rt::Clip& sequence, const steps::Table& table, const std::string& layer, int frame) {
    Stage::layer(sequence, layer)->gotoAndStop(frame);
    std::string show = Stage::showLayerOf(table, layer);
    if (!show.empty()) Stage::layer(sequence, show)->gotoAndStop(frame);
}

// What a layer shows at a frame: its own box on the stage, or the show layer's when the working one is hidden.
rt::Rect shownBox(rt::Clip& sequence, const steps::Table& table, const std::string& layer) {
    rt::Rect box = artcheck::pixelBox(*Stage::layer(sequence, layer));
    std::string show = Stage::showLayerOf(table, layer);
    if (!show.empty()) box = box.united(artcheck::pixelBox(*Stage::layer(sequence, show)));
    return box;
}

class EachCake : public testing::TestWithParam<CakeUnderTest> {};

std::string cakeName(const testing::TestParamInfo<CakeUnderTest>& info) { return info.param.sequence; }

TEST_P(EachCake, EveryVariantShowsAtItsOwnStep) {
    const CakeUnderTest& cake = GetParam();
    std::ostringstream faint;
    for (int frame : choosingFrames(*cake.table)) {
        const std::string& layer = cake.table->at(frame - 1).layer;
        for (int seed : kSeeds) {
            auto sequence = stage().compose(cake, frame, artcheck::spreadBefore(*cake.table, frame, seed));
            for (int v = 2; v <= 11; ++v) {
                setLayer(*sequence, *cake.table, layer, v);
                rt::Rect box = shownBox(*sequence, *cake.table, layer);
                auto chosen = stage().paint(*sequence, box);
                setLayer(*sequence, *cake.table, layer, 1);
                int changed = artcheck::differing(chosen, stage().paint(*sequence, box));
                if (changed < kVariantShows)
                    faint << "\n  step " << frame << " " << layer << " frame " << v << " (seed " << seed
                          << "): " << changed << " px";
            }
        }
    }
    EXPECT_TRUE(faint.str().empty()) << "variants that change fewer than " << kVariantShows
                                     << " pixels of the stage at their step:" << faint.str();
}

TEST_P(EachCake, EveryChoiceStillShowsOnTheFinishedCake) {
    const CakeUnderTest& cake = GetParam();
    auto layers = artcheck::chosenLayers(*cake.table);
    int finish = artcheck::finishingFrame(*cake.table);
    std::ostringstream hidden;
    // Ten seeds put every variant of every layer under and over every other layer at least once.
    for (int seed = 0; seed < 10; ++seed) {
        auto choices = artcheck::spread(layers, seed);
        auto sequence = stage().compose(cake, finish, choices);
        for (const std::string& layer : layers) {
            rt::Rect box = shownBox(*sequence, *cake.table, layer);
            auto chosen = stage().paint(*sequence, box);
            setLayer(*sequence, *cake.table, layer, 1);
            int changed = artcheck::differing(chosen, stage().paint(*sequence, box));
            setLayer(*sequence, *cake.table, layer, choices[layer]);
            if (changed < kStillVisible)
                hidden << "\n  " << layer << " frame " << choices[layer] << " (seed " << seed << "): " << changed
                       << " px";
        }
    }
    EXPECT_TRUE(hidden.str().empty()) << "choices that show fewer than " << kStillVisible
                                      << " pixels on the finished cake:" << hidden.str();
}

TEST_P(EachCake, TilesOfAStepTellApartAtTheirRealSize) {
    const CakeUnderTest& cake = GetParam();
    std::ostringstream alike;
    for (int frame : choosingFrames(*cake.table)) {
        const steps::Step& step = cake.table->at(frame - 1);
        auto sequence = stage().compose(cake, frame, {});
        std::vector<artcheck::Image> tiles;
        for (int k = 1; k <= steps::kPiecesPerChoice; ++k) {
            auto piece = sequence->get(step.piece(k));
            rt::Rect own = piece->contentBounds();
            tiles.push_back(stage().paint(*piece, rt::Rect::of(0, 0, std::ceil(own.right()), std::ceil(own.bottom()))));
        }
        for (std::size_t a = 0; a < tiles.size(); ++a)
            for (std::size_t b = a + 1; b < tiles.size(); ++b) {
                int apart = artcheck::differing(tiles[a], tiles[b]);
                if (apart < kTilesDiffer)
                    alike << "\n  step " << frame << " " << step.layer << ": " << step.piece(static_cast<int>(a) + 1)
                          << " and " << step.piece(static_cast<int>(b) + 1) << " differ by " << apart << " px";
            }
    }
    EXPECT_TRUE(alike.str().empty()) << "tiles that look alike:" << alike.str();
}

// How many of the other layers' drawn pixels the layer changes: those where the
// cake without it differs from the stage with no cake, and the layer changes.
int coveredByLayer(Stage& s, rt::Clip& sequence, const std::string& layer, int frame, const rt::Rect& box) {
    auto drawn = Stage::layer(sequence, layer);
    drawn->gotoAndStop(frame);
    auto with = s.paint(sequence, box);
    drawn->gotoAndStop(1);
    auto without = s.paint(sequence, box);
    auto cakeClip = Stage::cakeOf(sequence);
    cakeClip->setVisible(false);
    auto bare = s.paint(sequence, box);
    cakeClip->setVisible(true);
    drawn->gotoAndStop(frame);
    return artcheck::bothSet(artcheck::differenceMask(without, bare), artcheck::differenceMask(with, without));
}

TEST_P(EachCake, WorkingLayersCoverNoMoreThanTheirShowLayers) {
    const CakeUnderTest& cake = GetParam();
    const steps::Table& table = *cake.table;
    int finish = artcheck::finishingFrame(table);
    // Antialiased edges of the same picture at another depth.
    constexpr int kEdgeSlack = 40;
    std::ostringstream over;
    for (int frame : choosingFrames(table)) {
        const steps::Step& step = table.at(frame - 1);
        if (step.kind != steps::Kind::PairedChoosing) continue;
        for (int seed : kSeeds) {
            // Later layers stay bare in both, so both cakes hold the same choices.
            artcheck::Choices choices = artcheck::spreadBefore(table, frame, seed);
            auto choosing = stage().compose(cake, frame, choices);
            auto finished = stage().compose(cake, finish, choices);
            for (int v = 2; v <= 11; ++v) {
                Stage::layer(*choosing, step.layer)->gotoAndStop(v);
                rt::Rect box = artcheck::pixelBox(*Stage::layer(*choosing, step.layer));
                int working = coveredByLayer(stage(), *choosing, step.layer, v, box);
                int show = coveredByLayer(stage(), *finished, step.showLayer, v, box);
                if (working > show + kEdgeSlack)
                    over << "\n  step " << frame << " " << step.layer << " frame " << v << " (seed " << seed
                         << "): covers " << working << " px of the cake, " << step.showLayer << " " << show;
            }
        }
    }
    EXPECT_TRUE(over.str().empty()) << "working layers that hide more of the cake than their show layers:"
                                    << over.str();
}

INSTANTIATE_TEST_SUITE_P(Cakes, EachCake, testing::ValuesIn(artcheck::cakes()), cakeName);

}  // namespace
