/*
 * Checks the boxes that display objects report and the overlap test built on them. Clips from the
 * test library go on the stage at known places, and the expected edges follow from the layout by
 * hand. Hidden children count towards a box, while clips without content do not.
 */
#include "runtime_fixture.h"

namespace {

class Bounds : public RuntimeTest {};

// twoBoxes: a 20-unit box at (-10, 5), a hidden one at (200, 100) and one
// scaled by 2 at (50, 0).
TEST_F(Bounds, EncloseEveryChildShownOrHiddenInTheParentsCoordinates) {
    auto clip = show("twoBoxes", 30, 40);
    // The children span x -10..10, 200..220 and 50..90, and y 5..25, 100..120 and 0..40, so the
    // union runs from (-10, 0) to (220, 120).
    rt::Rect own = clip->contentBounds();
    EXPECT_DOUBLE_EQ(own.x, -10);
    EXPECT_DOUBLE_EQ(own.y, 0);
    EXPECT_DOUBLE_EQ(own.right(), 220);  // the hidden box counts
    EXPECT_DOUBLE_EQ(own.bottom(), 120);
    // The clip's own box moved by its position: -10 + 30 = 20 and 0 + 40 = 40.
    rt::Rect inParent = clip->bounds();
    EXPECT_DOUBLE_EQ(inParent.x, 20);
    EXPECT_DOUBLE_EQ(inParent.y, 40);
    EXPECT_DOUBLE_EQ(clip->width(), 230);
    EXPECT_DOUBLE_EQ(clip->height(), 120);
    clip->setScale(0.5, 0.5);
    EXPECT_DOUBLE_EQ(clip->width(), 115);
}

TEST_F(Bounds, AnEmptyClipHasNoBoxAndTakesNoPartInItsParentsBox) {
    auto holder = show("target");
    auto empty = std::make_shared<rt::Clip>();
    empty->setPosition(900, 900);
    holder->addChild(empty);
    EXPECT_TRUE(empty->bounds().empty);
    // Had the empty clip counted as a point at (900, 900), the holder would be far wider than its
    // own 100 units.
    EXPECT_DOUBLE_EQ(holder->width(), 100);
}

TEST_F(Bounds, OverlapIsTestedOnBoxesInOneCommonSpace) {
    struct Case {
        const char* what;
        double pieceX, pieceY;
        bool overlaps;
    };
    // The target's 100-unit box sits at (10, 10) inside a parent moved to (100, 100).
    const Case cases[] = {
        {"inside", 150, 150, true},
        {"a corner just inside", 105, 105, true},
        {"touching edges only", 90, 150, false},
        {"to the left in the parent's space but overlapping on stage", 95, 115, true},
        {"far away", 400, 400, false},
    };
    auto parent = show("steps", 100, 100);
    auto target = parent->get("Cake_mc");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // On stage the target covers 110..210 on both axes. A piece at 90 is 20 wide and ends at
        // 110, which is touching and not overlap.
        auto piece = show("piece", c.pieceX, c.pieceY);  // directly on the stage
        EXPECT_EQ(piece->hitTestObject(*target), c.overlaps);
        EXPECT_EQ(target->hitTestObject(*piece), c.overlaps);
        platform.stage().removeChild(*piece);
    }
}

TEST_F(Bounds, AHiddenObjectStillHasItsBoxForOverlapTests) {
    auto parent = show("steps");
    auto target = parent->get("Cake_mc");
    auto piece = show("piece", 50, 50);
    piece->setVisible(false);
    EXPECT_TRUE(piece->hitTestObject(*target));
}

}  // namespace
