/*
 * Runs the "steps" symbol through the runtime on a test platform, with no game code involved. One
 * test changes frames and checks which child instances are kept or replaced, the other plays a
 * whole drag and checks that the release reaches the dragged piece. Each test builds its own
 * platform and clip, so no state passes between them.
 */
#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "tests/harness/test_platform.h"

namespace {

std::filesystem::path testAssets() { return std::filesystem::path(RUNTIME_TEST_ASSETS); }

TEST(RuntimeSmoke, FramesPlaceFreshInstancesAndKeepSpanningOnes) {
    harness::TestPlatform platform(testAssets());
    auto clip = std::dynamic_pointer_cast<rt::Clip>(platform.runtime().library().instantiate("steps"));
    platform.stage().addChild(clip);
    auto cake = clip->get<rt::Clip>("Cake_mc");
    auto first = clip->get<rt::Clip>("Fc01");
    // The odd position is a marker: finding 42 after the frame change shows that the kept instance
    // was not moved back to its timeline place.
    cake->setX(42);
    clip->gotoAndStop(2);
    EXPECT_EQ(clip->get<rt::Clip>("Cake_mc"), cake);
    EXPECT_EQ(cake->x(), 42);
    auto second = clip->get<rt::Clip>("Fc01");
    EXPECT_NE(second, first);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(second->y(), 50);
}

TEST(RuntimeSmoke, DragAndDropReleasesOnThePiece) {
    harness::TestPlatform platform(testAssets());
    auto clip = std::dynamic_pointer_cast<rt::Clip>(platform.runtime().library().instantiate("steps"));
    platform.stage().addChild(clip);
    auto piece = clip->get<rt::Clip>("Fc01");
    int releases = 0;
    piece->addEventListener(rt::EventType::MouseDown, [&](rt::Event& e) {
        e.currentObject()->startDrag();
        // The piece has to lie above Cake_mc when the button goes up there, or the release could
        // go to the cake.
        clip->raiseToTop(*piece);
    });
    piece->addEventListener(rt::EventType::MouseUp, [&](rt::Event& e) {
        e.currentObject()->stopDrag();
        ++releases;
    });
    platform.drag("Fc01", "Cake_mc");
    EXPECT_EQ(releases, 1);
    EXPECT_TRUE(piece->hitTestObject(*clip->get("Cake_mc")));
}

}  // namespace
