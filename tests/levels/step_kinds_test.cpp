// The step kinds on the one-tier cake: placing, choosing (single and paired),
// finishing and end.
#include <gmock/gmock.h>

#include "app/links.h"
#include "tests/levels/level_play.h"

namespace {

using levels::LevelOneTest;
using levels::piece;

// Placing is tested on step 1 of the cake, where Fc01 is the one piece to drag. The tests move it
// by pointer and read back its position, the cake's frame and whether Next is shown.
class PlacingStep : public LevelOneTest {};

TEST_F(PlacingStep, MissesKeepEverythingUntilTheHitPlacesTheCake) {
    auto fc01 = placed("Fc01");
    // Copied before the first drag, since a miss has to bring the piece back to exactly this
    // place.
    const rt::Point home{fc01->x(), fc01->y()};
    // Repeated so that a drift of the home position from one miss to the next would show.
    for (int i = 0; i < 3; ++i) {
        platform.dragTo("Fc01", levels::kOffStage);
        EXPECT_EQ(fc01->x(), home.x);
        EXPECT_EQ(fc01->y(), home.y);
        EXPECT_FALSE(placed("Next_btn")->visible());
        EXPECT_EQ(cake()->currentFrame(), 1);
    }
    drop("Fc01");
    EXPECT_EQ(cake()->currentFrame(), 2);
    EXPECT_TRUE(placed("Next_btn")->visible());
    EXPECT_FALSE(fc01->visible());
    EXPECT_EQ(fc01->x(), cake()->x());
    EXPECT_EQ(fc01->y(), cake()->y());
    next();
    EXPECT_EQ(frame(), 2);
    EXPECT_EQ(cake()->currentFrame(), 2);
}

TEST_F(PlacingStep, ATapWithoutAMoveOnAPieceAlreadyOverTheCakePlacesIt) {
    auto fc01 = placed("Fc01");
    rt::Rect box = cake()->bounds();
    fc01->setPosition(box.x + box.width / 2, box.y + box.height / 2);
    // Press and release with no move between: the hit depends on where the piece lies at the
    // release, not on its having been dragged.
    platform.tap("Fc01");
    EXPECT_EQ(cake()->currentFrame(), 2);
    EXPECT_TRUE(placed("Next_btn")->visible());
}

TEST_F(PlacingStep, APressedPieceFollowsThePointerWithItsOffsetAndGoesHomeOnAMiss) {
    auto fc01 = placed("Fc01");
    const rt::Point home{fc01->x(), fc01->y()};
    rt::Point from = platform.centreOf("Fc01");
    platform.stage().pointerMove(from);
    platform.stage().pointerDown(from);
    platform.stage().pointerMove({from.x + 2000, from.y + 1500});
    // The piece moves by the pointer's travel and keeps the offset at which it was gripped.
    // Snapping to the pointer would put its x at from.x + 2000 instead.
    EXPECT_EQ(fc01->x(), home.x + 2000);
    EXPECT_EQ(fc01->y(), home.y + 1500);
    platform.stage().pointerUp({from.x + 2000, from.y + 1500});
    EXPECT_EQ(fc01->x(), home.x);
    EXPECT_EQ(fc01->y(), home.y);
    EXPECT_EQ(platform.stage().dragged(), nullptr);
}

// --- choosing steps: the same scripts on a plain step, on step 7 (Close_btn7) and the paired step 10 ---

// Each action: "hit k", "miss k", "tap k" (a tap on piece k moved over the cake) or "reset".
struct ChoosingCase {
    const char* name;
    std::vector<std::string> actions;
    int layerFrame;  // the layer's frame after the actions
    int hiddenPiece;  // 0: every piece shown
    // A reset does not take Next back once a hit has shown it.
    bool nextShown;
};

// Piece k leaves the layer at frame k + 1 and is the one piece hidden. In "hit 3", "hit 7" the
// layer goes to 4, then 8, and piece 3 returns. A reset gives frame 1 and shows the ten pieces,
// but Next stays as it was: hidden with no hit before, shown after one.
const ChoosingCase kChoosingCases[] = {
    {"ResetBeforeAnyHit", {"reset"}, 1, 0, false},
    {"PieceThreeThenPieceSeven", {"hit 3", "hit 7"}, 8, 7, true},
    {"TheTenthPiece", {"hit 10"}, 11, 10, true},
    {"MissAfterAHit", {"hit 4", "miss 5"}, 5, 4, true},
    {"HitThenReset", {"hit 2", "reset"}, 1, 0, true},
    {"ResetThenAnotherHit", {"hit 2", "reset", "hit 9"}, 10, 9, true},
    {"OnlyMisses", {"miss 1", "miss 10", "miss 1"}, 1, 0, false},
    {"TapOnAPieceAlreadyOverTheCake", {"tap 6"}, 7, 6, true},
    {"SeveralHits", {"hit 1", "hit 2", "hit 3", "hit 1"}, 2, 1, true},
};

struct ChoosingStepCase {
    int frame;
    const char* layer;
    const char* reset;
};

const ChoosingStepCase kChoosingSteps[] = {{2, "first1", "Close_btn"}, {7, "first6", "Close_btn7"},
                                           {10, "first8", "Close_btn10"}};

class ChoosingStep : public LevelOneTest,
                     public ::testing::WithParamInterface<std::tuple<ChoosingStepCase, ChoosingCase>> {
protected:
    bool paired() { return std::get<0>(GetParam()).frame == 10; }

    void act(const std::string& action) {
        // The number after the space, so "hit 10" gives 10. "reset" has none and is singled out
        // first, because stoi would throw on it.
        const int k = action == "reset" ? 0 : std::stoi(action.substr(action.find(' ') + 1));
        if (action == "reset") {
            platform.click(std::get<0>(GetParam()).reset);
        } else if (action.rfind("hit", 0) == 0) {
            drop(k);
        } else if (action.rfind("miss", 0) == 0) {
            miss(k);
        } else {
            // What is left is a tap: the piece is set over the middle of the cake's box and
            // pressed without a move.
            rt::Rect box = cake()->bounds();
            placed(piece(k))->setPosition(box.x + box.width / 2, box.y + box.height / 2);
            platform.tap(piece(k));
        }
    }
};

TEST_P(ChoosingStep, ActionsLeaveTheLayerPiecesAndNextAsTheStepRules) {
    const auto& [step, c] = GetParam();
    playTo(step.frame, 5);
    // Taken after the earlier steps were played, so their choices are part of what must not
    // change.
    const auto before = cakeFrames();
    // Kept by pointer: the pieces are checked again after Next, when a lookup by name might no
    // longer find these objects.
    std::vector<std::shared_ptr<rt::DisplayObject>> pieces;
    std::vector<rt::Point> homes;
    for (int k = 1; k <= 10; ++k) {
        pieces.push_back(placed(piece(k)));
        homes.push_back({pieces.back()->x(), pieces.back()->y()});
        EXPECT_TRUE(pieces.back()->visible()) << "piece " << k << " is shown on entry";
    }
    auto nextButton = placed("Next_btn");
    if (paired()) {
        EXPECT_TRUE(layer("first8")->visible());
        EXPECT_FALSE(layer(levels::kShowLayer)->visible());
    }

    for (const auto& action : c.actions) {
        SCOPED_TRACE(action);
        act(action);
        // Repeated hits and resets must not add listeners, or one click on Next would act more
        // than once.
        EXPECT_EQ(nextButton->listenerCount(rt::EventType::Click), 1u);
        if (paired()) {
            EXPECT_FALSE(layer(levels::kShowLayer)->visible()) << "the show layer stays hidden while choosing";
            EXPECT_TRUE(layer("first8")->visible());
        }
    }

    // The old map with this step's layer replaced, and the show layer too on the paired step, so a
    // change to another layer fails the comparison.
    auto expected = before;
    expected[step.layer] = c.layerFrame;
    if (paired()) expected[levels::kShowLayer] = c.layerFrame;
    EXPECT_EQ(cakeFrames(), expected) << "no other layer is touched";
    for (int k = 1; k <= 10; ++k) {
        // A hiddenPiece of 0 matches no k, so the ten are then expected shown.
        EXPECT_EQ(pieces[k - 1]->visible(), k != c.hiddenPiece) << "piece " << k;
        EXPECT_EQ(pieces[k - 1]->x(), homes[k - 1].x) << "piece " << k << " at home";
        EXPECT_EQ(pieces[k - 1]->y(), homes[k - 1].y) << "piece " << k << " at home";
    }
    EXPECT_EQ(nextButton->visible(), c.nextShown);

    // The click is aimed at the middle of the button's content box in stage coordinates, since
    // clicking a hidden button by name is refused.
    if (!c.nextShown) {
        // Hidden, it takes no click: the step cannot be left.
        platform.clickAt(nextButton->localToGlobal({nextButton->contentBounds().x + nextButton->contentBounds().width / 2,
                                                    nextButton->contentBounds().y + nextButton->contentBounds().height / 2}));
        EXPECT_EQ(frame(), step.frame);
        return;
    }
    next();
    EXPECT_EQ(frame(), step.frame + 1);
    EXPECT_EQ(cakeFrames(), expected) << "Next leaves the layer at its frame";
    for (int k = 1; k <= 10; ++k) EXPECT_FALSE(pieces[k - 1]->visible()) << "Next hides piece " << k;
    if (paired()) {
        // The finishing step shows the show layer at the frame the step left, bare after a reset.
        EXPECT_TRUE(layer(levels::kShowLayer)->visible());
        EXPECT_FALSE(layer("first8")->visible());
        EXPECT_EQ(layer(levels::kShowLayer)->currentFrame(), c.layerFrame);
    }
}

// Three steps by nine cases give 27 tests, with names such as Step7_HitThenReset.
INSTANTIATE_TEST_SUITE_P(
    Steps, ChoosingStep, ::testing::Combine(::testing::ValuesIn(kChoosingSteps), ::testing::ValuesIn(kChoosingCases)),
    [](const testing::TestParamInfo<ChoosingStep::ParamType>& info) {
        return "Step" + std::to_string(std::get<0>(info.param).frame) + "_" + std::get<1>(info.param).name;
    });

class ChoosingRules : public LevelOneTest {};

TEST_F(ChoosingRules, TwoQuickNextClicksMoveOneStep) {
    playTo(3);
    drop(2);
    // Taken once: the second click falls on the same spot, where step 4's Next is still hidden for
    // want of a hit.
    rt::Point at = platform.centreOf("Next_btn");
    platform.clickAt(at);
    platform.clickAt(at);
    EXPECT_EQ(frame(), 4);
    EXPECT_FALSE(placed("Next_btn")->visible());
    EXPECT_EQ(layer("first3")->currentFrame(), 1);
}

TEST_F(ChoosingRules, PiecesAndResetButtonOfALeftStepChangeNothing) {
    playTo(2);
    drop(3);
    // Held across Next, so step 2's objects can still be sent events after their frame is gone.
    auto oldPiece = placed(piece(5));
    auto oldReset = placed("Close_btn");
    next();
    drop(8);  // step 3 chose first2 frame 9
    const auto before = cakeFrames();

    // Whatever reaches them, they act no more: not their old layer, not the new step's.
    rt::Rect box = cake()->bounds();
    // Over the cake the old piece would count as a hit: a live handler would take first1 from
    // frame 4 to 6.
    oldPiece->setPosition(box.x + box.width / 2, box.y + box.height / 2);
    for (rt::EventType type : {rt::EventType::MouseDown, rt::EventType::MouseUp}) {
        rt::Event event(type);
        // Sent straight to the object, since it has no parent any more and no pointer could reach
        // it.
        oldPiece->dispatchHere(event);
    }
    rt::Event click(rt::EventType::Click);
    oldReset->dispatchHere(click);
    EXPECT_EQ(cakeFrames(), before);
    EXPECT_EQ(oldPiece->parent(), nullptr) << "the layout gives each step pieces of its own";
    EXPECT_EQ(platform.stage().dragged(), nullptr);
    EXPECT_FALSE(sequence()->childByName("Close_btn")) << "step 2's reset button went with its frame";
}

TEST_F(ChoosingRules, APressedPieceRisesAboveTheOthersAndStaysOnTopAfterTheDrop) {
    playTo(2);
    // The lowest of the ten in the stacking order, dragged over the highest.
    std::shared_ptr<rt::DisplayObject> lowest, highest;
    // The layout decides the stacking, so the two are found by child index and not by piece
    // number.
    for (int k = 1; k <= 10; ++k) {
        auto p = placed(piece(k));
        if (!lowest || sequence()->indexOf(*p) < sequence()->indexOf(*lowest)) lowest = p;
        if (!highest || sequence()->indexOf(*p) > sequence()->indexOf(*highest)) highest = p;
    }
    // If the lowest were already the last child, its rise would prove nothing.
    ASSERT_NE(sequence()->children().back(), lowest) << "the layout stacks something above the piece pressed";
    // The object hit may be a child inside the piece, so the walk goes up through the parents.
    auto onLowest = [&](rt::Point p) {
        for (const rt::DisplayObject* o = platform.stage().objectUnder(p); o; o = o->parent())
            if (o == lowest.get()) return true;
        return false;
    };
    const rt::Point from = platform.centreOf(lowest->name()), over = platform.centreOf(highest->name());
    platform.stage().pointerMove(from);
    platform.stage().pointerDown(from);
    platform.stage().pointerMove(over);
    // The last child is drawn on top, so rising means moving to the end of the list.
    EXPECT_EQ(sequence()->children().back(), lowest);
    EXPECT_TRUE(onLowest(over)) << lowest->name() << " is drawn over " << highest->name();
    platform.stage().pointerUp(over);
    EXPECT_EQ(sequence()->children().back(), lowest) << "it stays on top after the drop";
}

TEST_F(ChoosingRules, StepSevenResetsWithCloseBtn7AndTheLayoutHasNoCloseBtn6) {
    playTo(7);
    EXPECT_FALSE(sequence()->childByName("Close_btn6"));
    // Piece 4 sets frame 5, so a return to 1 can come from the reset alone.
    drop(4);
    platform.click("Close_btn7");
    EXPECT_EQ(layer("first6")->currentFrame(), 1);
}

TEST_F(ChoosingRules, ThePairedStepSetsItsPairOnEntryWhateverTheyShowedBefore) {
    playTo(9);
    // Both are turned the wrong way during step 9, so the right values afterwards have to come
    // from entering step 10.
    layer("first8")->setVisible(false);
    layer(levels::kShowLayer)->setVisible(true);
    drop(1);
    next();
    EXPECT_TRUE(layer("first8")->visible());
    EXPECT_FALSE(layer(levels::kShowLayer)->visible());
}

class FinishingStep : public LevelOneTest {};

TEST_F(FinishingStep, ItsNextButtonDoesNothingAndTheHostButtonsAreTheOnlyWayOn) {
    playTo(10, 7);
    drop(3);
    auto nextButton = placed("Next_btn");
    // Taken while Next is still shown, to click the same spot later when the button is gone from
    // view.
    const rt::Point spot = platform.centreOf("Next_btn");
    next();
    ASSERT_EQ(frame(), 11);
    EXPECT_EQ(nextButton->listenerCount(rt::EventType::Click), 0u) << "the last Next removed itself";
    EXPECT_FALSE(pieceShown("Next_btn")) << "the finishing step shows no Next";
    platform.clickAt(spot);
    // Time passing must not move the sequence on either.
    platform.tick(48);
    EXPECT_EQ(frame(), 11);
    EXPECT_TRUE(hostButtonShown("save_btnCapcter"));
    EXPECT_TRUE(hostButtonShown("Home_btn"));
    EXPECT_TRUE(level()->get("save_btnCapcter")->handCursor());
    EXPECT_TRUE(level()->get("Home_btn")->handCursor());
}

TEST_F(FinishingStep, HomeShowsTheEndStepOnceAndHidesBothHostButtons) {
    playTo(11);
    // Counted from here, because playing to step 11 may have shown some already.
    const int before = interstitials();
    platform.traces.clear();
    platform.click("Home_btn");
    EXPECT_EQ(frame(), 12);
    EXPECT_EQ(interstitials(), before + 1);
    EXPECT_FALSE(hostButtonShown("save_btnCapcter"));
    EXPECT_FALSE(hostButtonShown("Home_btn"));
    EXPECT_THROW(platform.click("Home_btn"), std::runtime_error) << "a hidden host button cannot be pressed";
    // The order is part of the check: gotoLevelUp is traced before the end frame's own text.
    EXPECT_EQ(platform.traces, (std::vector<std::string>{"gotoLevelUp", "Level 12 tracing..."}));
    // Asked again after the refused press, which must not show another.
    EXPECT_EQ(interstitials(), before + 1);
}

class EndStep : public LevelOneTest {};

TEST_F(EndStep, StoreLinksWorkOnEveryTapAndKeepTheEndStep) {
    playTo(11);
    platform.click("Home_btn");
    platform.click("mcCheese/moreGame3");
    platform.click("mcCheese/moreGame3");
    platform.click("mcCheese/moreGame1");
    // One address for each tap, in the order of the taps, the repeated one included.
    EXPECT_EQ(platform.links,
              (std::vector<std::string>{links::storeAddress(3), links::storeAddress(3), links::storeAddress(1)}));
    EXPECT_EQ(frame(), 12);
    EXPECT_TRUE(placed("Next_btn")->isShown());
    // The swap made by the finishing step still holds on the end frame.
    EXPECT_EQ(layer(levels::kShowLayer)->visible(), true);
}

}  // namespace
