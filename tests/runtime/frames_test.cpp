/*
 * Checks how a clip moves between frames and what happens to its children on the way. Showing a
 * different frame places that frame's instances, then runs its set-up script, and only then
 * returns to the caller. Showing the current frame does nothing. The Spans cases follow single
 * instances across frames: one whose span covers both frames stays the same object, and one tied
 * to a frame is replaced or dropped.
 */
#include <gmock/gmock.h>

#include "runtime_fixture.h"

namespace {

class Frames : public RuntimeTest {};

TEST_F(Frames, ShowingTheShownFrameChangesNothingAndDoesNotRunItsSetUpAgain) {
    auto clip = show("steps");
    int setUps = 0;
    // The clip stands on frame 1 here, so the script is only stored and first runs at
    // gotoAndStop(2).
    clip->addFrameScript(2, [&] { ++setUps; });
    clip->gotoAndStop(2);
    auto piece = clip->get("Fc01");
    clip->gotoAndStop(2);
    EXPECT_EQ(setUps, 1);
    EXPECT_EQ(clip->get("Fc01"), piece);  // not placed afresh either
}

TEST_F(Frames, ShowingAnotherFrameRunsItsSetUpBeforeTheCallReturns) {
    auto clip = show("steps");
    std::vector<std::string> order;
    // The script logs from inside the call and the test logs after it, so the order of the two
    // entries shows that the set-up is not put off to a later tick.
    clip->addFrameScript(3, [&] {
        order.push_back("set-up of 3 sees frame " + std::to_string(clip->currentFrame()));
        EXPECT_TRUE(clip->childByName("late"));  // the frame's instances are placed first
    });
    clip->gotoAndStop(3);
    order.push_back("returned");
    EXPECT_THAT(order, testing::ElementsAre("set-up of 3 sees frame 3", "returned"));
}

TEST_F(Frames, ANewClipRunsItsFirstFrameSetUpOnceWhenCreated) {
    struct Counting : rt::Clip {
        int firstFrames = 0;
        // The script has to be added in the constructor, before create shows the first frame. The
        // later gotoAndStop(1) asks for the frame already shown and so leaves the count at 1.
        Counting() : rt::Clip("steps") { addFrameScript(1, [this] { ++firstFrames; }); }
    };
    auto clip = rt::create<Counting>();
    clip->gotoAndStop(1);
    EXPECT_EQ(clip->firstFrames, 1);
}

TEST_F(Frames, APlayingClipAdvancesOneFramePerTickAndWraps) {
    auto clip = show("player");
    ASSERT_TRUE(clip->isPlaying());
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        platform.tick();
        seen.push_back(clip->currentFrame());
    }
    // The clip has four frames and starts on 1, so the fourth tick wraps from 4 back to 1 and the
    // fifth gives 2.
    EXPECT_THAT(seen, testing::ElementsAre(2, 3, 4, 1, 2));
}

TEST_F(Frames, AStoppedClipStaysWhateverTheClockDoes) {
    auto clip = show("steps");
    clip->gotoAndStop(2);
    platform.tick(100);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_FALSE(platform.stage().hasPlayingClips());
}

TEST_F(Frames, ASetUpThatStopsItsPlayingClipHoldsItThere) {
    auto clip = show("player");
    clip->addFrameScript(3, [&] { clip->stop(); });
    platform.tick(10);
    EXPECT_EQ(clip->currentFrame(), 3);
}

TEST_F(Frames, ShownFramesAreClampedToTheClip) {
    auto clip = show("steps");
    // The sequence has three frames, so 99 becomes 3 and -4 becomes 1 instead of raising an error.
    clip->gotoAndStop(99);
    EXPECT_EQ(clip->currentFrame(), 3);
    clip->gotoAndStop(-4);
    EXPECT_EQ(clip->currentFrame(), 1);
}

class Spans : public RuntimeTest {};

TEST_F(Spans, AnInstanceSpanningFramesIsOneObjectThatKeepsWhatCodeDidToIt) {
    auto clip = show("steps");
    auto cake = clip->get<rt::Clip>("Cake_mc");
    // Neither value comes from the layout, so finding them again on frame 3 shows that the frame
    // changes did not reapply it.
    cake->setPosition(77, 88);
    cake->setVisible(false);
    clip->gotoAndStop(2);
    clip->gotoAndStop(3);
    EXPECT_EQ(clip->get<rt::Clip>("Cake_mc"), cake);
    EXPECT_EQ(cake->x(), 77);
    EXPECT_FALSE(cake->visible());
}

TEST_F(Spans, AnInstanceOfOneFrameIsFreshOnEntryAndGoneWhenTheFrameIsLeft) {
    auto clip = show("steps");
    // This shared pointer keeps the old piece alive after its frame is left. The later comparison
    // is therefore between two live objects, and the old one's parent can still be asked for.
    auto firstStepPiece = clip->get("Fc01");
    firstStepPiece->setVisible(false);
    clip->gotoAndStop(2);
    auto secondStepPiece = clip->get("Fc01");
    EXPECT_NE(secondStepPiece, firstStepPiece);
    EXPECT_TRUE(secondStepPiece->visible());           // the layout's state, not the old one's
    EXPECT_EQ(secondStepPiece->y(), 50);
    EXPECT_EQ(firstStepPiece->parent(), nullptr);      // left with its frame
    clip->gotoAndStop(3);
    EXPECT_EQ(clip->childByName("Fc01"), nullptr);
    EXPECT_TRUE(clip->childByName("Close_btn"));       // [2,3] lives on
}

TEST_F(Spans, AFreshInstanceTakesItsPlaceInTheStackingOrder) {
    auto clip = show("steps");
    clip->gotoAndStop(2);
    // Cake_mc, Next_btn, Fc01, Close_btn: bottom to top as listed.
    std::vector<std::string> names;
    // Fc01 is created anew on entering frame 2, yet lands between Next_btn and Close_btn, because
    // a new instance takes its layout position and is not simply put on top.
    for (const auto& child : clip->children()) names.push_back(child->name());
    EXPECT_THAT(names, testing::ElementsAre("Cake_mc", "Next_btn", "Fc01", "Close_btn"));
}

TEST_F(Spans, APieceOfALeftStepNoLongerReceivesInput) {
    auto clip = show("steps");
    auto old = clip->get("Fc01");
    int presses = 0;
    old->addEventListener(rt::EventType::MouseDown, [&](rt::Event&) { ++presses; });
    // Taken while the piece is still in the tree, since its stage position depends on its parents.
    rt::Point where = old->localToGlobal({10, 10});
    clip->gotoAndStop(3);
    platform.stage().pointerDown(where);
    platform.stage().pointerUp(where);
    EXPECT_EQ(presses, 0);
}

}  // namespace
