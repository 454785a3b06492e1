// The boxes the stage records as changed, and how they become device pixels.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "platform/art.h"
#include "platform/damage.h"
#include "platform/stage.h"

namespace rt {
// EXPECT_EQ on the box lists prints a mismatch through this overload. GoogleTest finds it by
// argument-dependent lookup, so it has to stay in the namespace of PixelBox.
void PrintTo(const PixelBox& b, std::ostream* out) {
    *out << "(" << b.x << ", " << b.y << ") " << b.width << " x " << b.height;
}
}  // namespace rt

namespace {

using rt::PixelBox;
using rt::Rect;

// A 20 x 10 drawing at (5, 5) in a holder at (100, 50), scaled by 2.
struct Scene {
    // Must stay declared above art, whose initialiser reads it: members are initialised in order
    // of declaration.
    rt::Symbol symbol = [] {
        rt::Symbol s;
        s.kind = rt::SymbolKind::Art;
        s.x = 0;
        s.y = 0;
        s.width = 20;
        s.height = 10;
        return s;
    }();
    std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(1024, 600);
    std::shared_ptr<rt::Container> holder = std::make_shared<rt::Container>();
    std::shared_ptr<rt::Art> art = std::make_shared<rt::Art>(symbol);

    Scene() {
        holder->setPosition(100, 50);
        holder->setScale(2, 2);
        art->setPosition(5, 5);
        holder->addChild(art);
        stage->addChild(holder);
        // Drains what the new stage and the set-up calls recorded, so a test's next takeDamage()
        // shows its own change alone.
        stage->takeDamage();
    }
};

struct Change {
    const char* what;
    std::function<void(Scene&)> apply;
    std::vector<Rect> boxes;  // what the stage records, in order
};

// The art's place on the stage: x = 100 + 5 * 2 = 110, y = 50 + 5 * 2 = 60, size 20 * 2 by 10 * 2.
const Rect kArtBox = Rect::of(110, 60, 40, 20);

class Recorded : public testing::TestWithParam<Change> {};

// Applies one change to a fresh scene and compares the recorded boxes by position, so a case fails
// if the old and new boxes come in the wrong order.
TEST_P(Recorded, TheOldAndNewBoxesOfWhatChanged) {
    Scene scene;
    GetParam().apply(scene);
    rt::Damage damage = scene.stage->takeDamage();
    EXPECT_FALSE(damage.everything());
    const auto& got = damage.boxes();
    // Has to be an ASSERT: the loop indexes the expected list by the size of the recorded one.
    ASSERT_EQ(got.size(), GetParam().boxes.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        const Rect& want = GetParam().boxes[i];
        EXPECT_EQ(got[i].x, want.x) << i;
        EXPECT_EQ(got[i].y, want.y) << i;
        EXPECT_EQ(got[i].width, want.width) << i;
        EXPECT_EQ(got[i].height, want.height) << i;
    }
    EXPECT_FALSE(scene.stage->takeDamage().any()) << "taken once";
}

// New boxes go through the holder's scale of 2: moving the art to x = 15 gives 100 + 15 * 2 = 130,
// and moving the holder to 0 gives 0 + 5 * 2 = 10. Restack expects a box even though the art is
// the holder's sole child.
INSTANTIATE_TEST_SUITE_P(
    Changes, Recorded,
    testing::Values(
        Change{"Move", [](Scene& s) { s.art->setPosition(15, 5); }, {kArtBox, Rect::of(130, 60, 40, 20)}},
        Change{"MoveTheHolder", [](Scene& s) { s.holder->setX(0); }, {kArtBox, Rect::of(10, 60, 40, 20)}},
        Change{"Scale", [](Scene& s) { s.art->setScale(0.5, 0.5); }, {kArtBox, Rect::of(110, 60, 20, 10)}},
        Change{"Hide", [](Scene& s) { s.art->setVisible(false); }, {kArtBox}},
        Change{"ShowAgain",
               [](Scene& s) {
                   s.art->setVisible(false);
                   // Takes the box recorded by hiding, so the one expected box can come only from
                   // showing the art again.
                   s.stage->takeDamage();
                   s.art->setVisible(true);
               },
               {kArtBox}},
        Change{"Remove", [](Scene& s) { s.holder->removeChild(*s.art); }, {kArtBox}},
        Change{"AddElsewhere",
               [](Scene& s) {
                   s.holder->removeChild(*s.art);
                   s.stage->takeDamage();
                   // The art keeps its position (5, 5) but loses the holder's offset and scale, so
                   // its box is now 20 x 10 at (5, 5).
                   s.stage->addChild(s.art);
               },
               {Rect::of(5, 5, 20, 10)}},
        Change{"Restack", [](Scene& s) { s.holder->raiseToTop(*s.art); }, {kArtBox}},
        Change{"NothingWhenUnchanged", [](Scene& s) { s.art->setPosition(5, 5); }, {}},
        Change{"NothingUnderAHiddenHolder",
               [](Scene& s) {
                   s.holder->setVisible(false);
                   // Hiding the holder records damage of its own; once that is taken, changes to
                   // the unseen art must add nothing.
                   s.stage->takeDamage();
                   s.art->setPosition(50, 50);
                   s.art->setVisible(false);
               },
               {}},
        Change{"NothingOffTheStage",
               [](Scene& s) {
                   s.stage->removeChild(*s.holder);
                   s.stage->takeDamage();
                   s.art->setPosition(50, 50);
                   // Adding to a detached holder must record nothing either, just like moving a
                   // child in it.
                   s.holder->addChild(std::make_shared<rt::Art>(s.symbol));
               },
               {}}),
    [](const testing::TestParamInfo<Change>& info) { return std::string(info.param.what); });

TEST(Damage, AFirstFrameAndAStageChangeAreEverything) {
    Scene scene;
    EXPECT_TRUE(std::make_shared<rt::Stage>(10, 10)->takeDamage().everything()) << "a new stage";
    // The scene's first frame was already taken in its constructor, so the result below comes from
    // this change to the stage itself.
    scene.stage->setVisible(false);
    EXPECT_TRUE(scene.stage->takeDamage().everything());
}

struct ToPixels {
    const char* what;
    std::vector<Rect> boxes;
    // Scale x, scale y, then the device offset x, y.
    rt::Transform toDevice;
    std::vector<PixelBox> pixels;
};

class DevicePixels : public testing::TestWithParam<ToPixels> {};

// The window: a stage 1000 x 500 device pixels at (10, 20).
const PixelBox kStageBox{10, 20, 1000, 500};

TEST_P(DevicePixels, RoundedOutWidenedCutAndMerged) {
    rt::Damage damage;
    for (const Rect& r : GetParam().boxes) damage.add(r);
    EXPECT_EQ(damage.pixelBoxes(GetParam().toDevice, kStageBox), GetParam().pixels);
}

// RoundedOutByTwoPixels, across: 10.2 + 10 = 20.2 goes down to 20 and two further to 18; the right
// edge 15.7 + 10 = 25.7 goes up to 26 and on to 28, so the width is 10. CutToTheStage ends at 10 +
// 10 + 2 = 22 and is cut at 10, leaving 12. OverlappingMerge joins 98..152 and 100..154 into
// 98..154, 56 wide.
INSTANTIATE_TEST_SUITE_P(
    Boxes, DevicePixels,
    testing::Values(
        ToPixels{"RoundedOutByTwoPixels", {Rect::of(10.2, 10.7, 5.5, 3.1)}, {1, 1, 10, 20}, {{18, 28, 10, 8}}},
        ToPixels{"Scaled", {Rect::of(10, 10, 10, 10)}, {1.5, 1.5, 10, 20}, {{23, 33, 19, 19}}},
        ToPixels{"CutToTheStage", {Rect::of(-50, -50, 60, 60)}, {1, 1, 10, 20}, {{10, 20, 12, 12}}},
        ToPixels{"NothingOutsideTheStage", {Rect::of(2000, 0, 10, 10)}, {1, 1, 10, 20}, {}},
        ToPixels{"OverlappingMerge",
                 {Rect::of(100, 100, 50, 50), Rect::of(102, 101, 50, 50)},
                 {1, 1, 0, 0},
                 {{98, 98, 56, 55}}},
        ToPixels{"FarApartStayApart",
                 {Rect::of(100, 100, 50, 50), Rect::of(600, 300, 50, 50)},
                 {1, 1, 0, 0},
                 {{98, 98, 54, 54}, {598, 298, 54, 54}}},
        ToPixels{"InsideMerges", {Rect::of(100, 100, 200, 200), Rect::of(150, 150, 10, 10)}, {1, 1, 0, 0},
                 {{98, 98, 204, 204}}}),
    [](const testing::TestParamInfo<ToPixels>& info) { return std::string(info.param.what); });

TEST(Damage, EverythingIsTheWholeStageAndABrokenBoxIsEverything) {
    rt::Damage damage;
    damage.addEverything();
    EXPECT_EQ(damage.pixelBoxes({1, 1, 0, 0}, kStageBox), std::vector<PixelBox>{kStageBox});
    rt::Damage broken;
    // The division gives an infinite width, which has no pixel box; redrawing everything is the
    // fallback that misses nothing.
    broken.add(Rect::of(0, 0, 1.0 / 0.0, 5));
    EXPECT_TRUE(broken.everything());
}

TEST(Damage, ManyScatteredBoxesBecomeAFewThatCoverThemAll) {
    std::vector<PixelBox> boxes;
    // Five columns 200 apart and four rows 120 apart: no two boxes touch, so getting down to 8
    // forces merges across gaps.
    for (int i = 0; i < 20; ++i) boxes.push_back({(i % 5) * 200, (i / 5) * 120, 10, 10});
    auto merged = rt::mergeBoxes(boxes, 8);
    EXPECT_LE(merged.size(), 8u);
    for (const PixelBox& b : boxes) {
        bool covered = false;
        // One merged box has to contain b whole; being covered piecewise by several does not
        // count.
        for (const PixelBox& m : merged) covered = covered || m.intersected(b) == b;
        EXPECT_TRUE(covered) << b.x << "," << b.y;
    }
}

}  // namespace
