#include "runtime_fixture.h"

namespace {

class Drag : public RuntimeTest {
protected:
    // Wires a piece as the game does: press starts the drag and raises it, release stops it.
    std::shared_ptr<rt::Clip> draggable(std::shared_ptr<rt::Clip> holder, const std::string& name) {
        auto piece = holder->get<rt::Clip>(name);
        piece->addEventListener(rt::EventType::MouseDown, [h = holder.get()](rt::Event& e) {
            e.currentObject()->startDrag();
            h->raiseToTop(*e.currentObject());
        });
        piece->addEventListener(rt::EventType::MouseUp, [this](rt::Event& e) {
            e.currentObject()->stopDrag();
            ++releases;
        });
        return piece;
    }
    int releases = 0;
};

TEST_F(Drag, KeepsThePressOffsetHasNoBoundsAndLeavesThePieceWhereItEnds) {
    auto clip = show("steps", 10, 20);  // the piece's parent is moved: offsets are in its space
    auto piece = draggable(clip, "Fc01");  // at (200, 20) in the clip, so (210, 40) on stage
    platform.stage().pointerDown({215, 43});
    platform.stage().pointerMove({-300, 5000});
    EXPECT_DOUBLE_EQ(piece->x(), -300 - 10 - 5);
    EXPECT_DOUBLE_EQ(piece->y(), 5000 - 20 - 3);
    platform.stage().pointerMove({515, 343});
    platform.stage().pointerUp({515, 343});
    EXPECT_EQ(releases, 1);
    EXPECT_DOUBLE_EQ(piece->x(), 500);
    EXPECT_DOUBLE_EQ(piece->y(), 320);
    platform.stage().pointerMove({0, 0});  // the drag has ended
    EXPECT_DOUBLE_EQ(piece->x(), 500);
}

TEST_F(Drag, AReleaseOverAnotherObjectStillReachesTheDraggedPiece) {
    auto clip = show("steps");
    auto piece = draggable(clip, "Fc01");
    auto cover = show("target", 600, 0);  // lies above the whole sequence
    int coverReleases = 0;
    cover->addEventListener(rt::EventType::MouseUp, [&](rt::Event&) { ++coverReleases; });
    platform.dragTo("Fc01", {650, 50});
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(coverReleases, 0);
}

TEST_F(Drag, ARaisedPieceStaysOnTopAfterTheDrop) {
    auto clip = show("steps");
    auto piece = draggable(clip, "Fc01");
    platform.drag("Fc01", "Cake_mc");
    EXPECT_EQ(clip->children().back(), piece);
    // Drawn, and so hit, above the cake it was dropped on.
    EXPECT_EQ(platform.stage().objectUnder(piece->localToGlobal({10, 10}))->parent(), piece.get());
}

TEST_F(Drag, ATapWithoutAMoveIsADropWhereThePieceStands) {
    auto clip = show("steps");
    auto piece = draggable(clip, "Fc01");
    platform.tap("Fc01");
    EXPECT_EQ(releases, 1);
    EXPECT_DOUBLE_EQ(piece->x(), 200);
    EXPECT_DOUBLE_EQ(piece->y(), 20);
}

}  // namespace
