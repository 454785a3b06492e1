#pragma once

// Playing the levels as a player does, checked against the expected steps.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Main.h"
#include "platform/clip.h"
#include "tests/game/game_fixture.h"
#include "tests/play/cake_steps.h"

namespace play {

// Far from everything on the stage: a drop there misses the cake.
inline constexpr rt::Point kOffStage{2000, 2000};

// A corner of a box, for drops that only just reach it.
struct Corner {
    const char* name;
    bool right;
    bool bottom;
};
inline const Corner kCorners[] = {
    {"TopLeft", false, false}, {"TopRight", true, false}, {"BottomLeft", false, true}, {"BottomRight", true, true}};

// The game past its intro, and what a test reaches of the shown level.
class LevelPlay : public game::GameTest {
protected:
    // From the title through help to level selection.
    void toLevelSelection() {
        platform.click("playBtn");
        platform.click("help_btn");
    }

    std::shared_ptr<rt::Container> level() { return std::dynamic_pointer_cast<rt::Container>(main->shownScreen()); }
    std::shared_ptr<rt::Clip> sequence() { return level()->get<rt::Clip>("mcCheese"); }
    std::shared_ptr<rt::Clip> cake() { return sequence()->get<rt::Clip>(kCake); }
    std::shared_ptr<rt::Clip> layer(const std::string& name) {
        return name == kCake ? cake() : cake()->get<rt::Clip>(name);
    }
    std::shared_ptr<rt::DisplayObject> placed(const std::string& name) { return sequence()->get(name); }
    int frame() { return sequence()->currentFrame(); }
    bool hostButtonShown(const std::string& name) { return level()->get(name)->isShown(); }
    // Shown to the player: placed on the sequence's present frame and visible.
    bool pieceShown(const std::string& name) {
        auto p = sequence()->childByName(name);
        return p && p->isShown();
    }

    // Every option piece the player sees on the sequence, whatever its set.
    std::set<std::string> shownPieces() {
        std::set<std::string> names;
        for (const auto& child : sequence()->children())
            if (isPieceName(child->name()) && child->isShown()) names.insert(child->name());
        return names;
    }
    // The reset buttons the player sees on the sequence.
    std::set<std::string> shownResetButtons() {
        std::set<std::string> names;
        for (const auto& child : sequence()->children())
            if (child->name().rfind("Close_btn", 0) == 0 && child->isShown()) names.insert(child->name());
        return names;
    }

    void drop(const std::string& name) { platform.drag(name, kCake); }
    // Drags a piece so that its box stands `inside` units into a corner of the
    // cake's box (outside it when negative); gives the box where it was dropped.
    rt::Rect dropAtCorner(const std::string& name, bool right, bool bottom, double inside) {
        const rt::Rect cakeBox = cake()->boundsInRoot(), pieceBox = placed(name)->boundsInRoot();
        const double x = right ? cakeBox.right() - inside : cakeBox.x + inside - pieceBox.width;
        const double y = bottom ? cakeBox.bottom() - inside : cakeBox.y + inside - pieceBox.height;
        const rt::Point grip = platform.centreOf(name);
        platform.dragTo(name, {x + (grip.x - pieceBox.x), y + (grip.y - pieceBox.y)});
        return rt::Rect::of(x, y, pieceBox.width, pieceBox.height);
    }
    void missWith(const std::string& name) { platform.dragTo(name, kOffStage); }
    void next() { platform.click("Next_btn"); }

    int interstitials() { return platform.count(platform.adCalls, "loadInterstitial"); }

    CakeState cakeState(const CakeSteps& steps) {
        CakeState s;
        for (const auto& name : steps.layers()) {
            auto l = layer(name);
            s.frames[name] = l->currentFrame();
            if (name != kCake) s.shown[name] = l->visible();
        }
        return s;
    }

    void expectCake(const CakeModel& model) {
        const CakeState now = cakeState(model.steps);
        EXPECT_EQ(now.frames, model.state.frames);
        EXPECT_EQ(now.shown, model.state.shown);
    }

    // A level just entered: step 1, nothing placed, every layer bare, host buttons hidden.
    CakeModel enteredLevel(const CakeSteps& steps) {
        EXPECT_EQ(frame(), 1);
        CakeModel model{steps, cakeState(steps)};
        for (const auto& [name, f] : model.state.frames) EXPECT_EQ(f, 1) << name << " on entry";
        EXPECT_FALSE(hostButtonShown("save_btnCapcter"));
        EXPECT_FALSE(hostButtonShown("Home_btn"));
        EXPECT_FALSE(placed("Next_btn")->visible());
        EXPECT_TRUE(pieceShown("Fc01"));
        for (const char* art : {"yourLogoSmll", "Text_mc1", "Text_mc2"})
            EXPECT_FALSE(placed(art)->hasEventListener(rt::EventType::Click)) << "the sequence's own " << art;
        return model;
    }

    // Plays the step shown, with piece k in a choosing step, and moves on by
    // Next; checks the cake after the drop and after entering the next step.
    void playStep(CakeModel& model, int k) {
        const int f = frame();
        const StepRow& r = model.steps.row(f);
        SCOPED_TRACE(model.steps.host + " step " + std::to_string(f));
        ASSERT_TRUE(r.kind == StepKind::Placing || r.kind == StepKind::Choosing || r.kind == StepKind::Paired);
        EXPECT_FALSE(placed("Next_btn")->visible());
        EXPECT_EQ(shownPieces(), model.steps.offeredPieces(f));
        for (const auto& offered : model.steps.offeredPieces(f))
            EXPECT_TRUE(placed(offered)->handCursor()) << offered;
        EXPECT_FALSE(placed("Next_btn")->handCursor());
        const std::string name = piece(r.pieces, r.kind == StepKind::Placing ? 1 : k);
        drop(name);
        model.hit(f, k);
        expectCake(model);
        auto offered = model.steps.offeredPieces(f);
        offered.erase(name);
        EXPECT_EQ(shownPieces(), offered) << name << " waits hidden, the others are shown";
        EXPECT_TRUE(placed("Next_btn")->isShown());
        std::vector<std::shared_ptr<rt::DisplayObject>> left;
        for (const auto& p : model.steps.offeredPieces(f)) left.push_back(placed(p));
        next();
        ASSERT_EQ(frame(), f + 1);
        model.enter(f + 1);
        expectCake(model);
        EXPECT_EQ(shownPieces(), model.steps.offeredPieces(f + 1)) << "entering step " << f + 1;
        EXPECT_FALSE(pieceShown("Next_btn")) << "entering step " << f + 1;
        // The left step's pieces, wherever the layout keeps them, are hidden
        // unless the new step offers them again.
        const auto offeredNow = model.steps.offeredPieces(f + 1);
        for (const auto& p : left) {
            const bool offeredAgain = offeredNow.count(p->name()) && sequence()->childByName(p->name()) == p;
            if (!offeredAgain) {
                EXPECT_FALSE(p->visible()) << "Next hides " << p->name() << " of step " << f;
            }
        }
        EXPECT_EQ(hostButtonShown("save_btnCapcter"), f + 1 == model.steps.finishingFrame());
        EXPECT_EQ(hostButtonShown("Home_btn"), f + 1 == model.steps.finishingFrame());
    }

    // At a placing step for a tier: a drop whose box stands one unit beside a
    // corner of the whole cake's box misses; one that reaches one unit into it
    // places the tier, though the tier itself is drawn elsewhere.
    void checkTierPlacedAtCorner(CakeModel& model, const Corner& corner) {
        const int f = frame();
        const StepRow& r = model.steps.row(f);
        ASSERT_EQ(r.kind, StepKind::Placing);
        auto fc01 = placed("Fc01");
        const rt::Point home{fc01->x(), fc01->y()};

        dropAtCorner("Fc01", corner.right, corner.bottom, -1);
        expectCake(model);
        EXPECT_EQ(fc01->x(), home.x);
        EXPECT_EQ(fc01->y(), home.y);
        EXPECT_FALSE(placed("Next_btn")->visible()) << "a drop beside the box is a miss";

        const rt::Rect dropped = dropAtCorner("Fc01", corner.right, corner.bottom, 1);
        model.hit(f, 1);
        expectCake(model);
        EXPECT_EQ(layer(r.layer)->currentFrame(), 2);
        EXPECT_TRUE(placed("Next_btn")->isShown());
        EXPECT_FALSE(fc01->visible());
        EXPECT_FALSE(dropped.intersects(layer(r.layer)->boundsInRoot()))
            << "the drop lay where " << r.layer << " does not reach";
    }

    // The shown step's own controls: its reset button alone is offered (none
    // in a placing step); hits drive its row's layers and nothing else; the
    // reset takes them back to frame 1, shows the ten pieces and leaves Next
    // shown; Next then moves on by one step with the layers bare.
    void checkStepControls(CakeModel& model) {
        const int f = frame();
        const StepRow& r = model.steps.row(f);
        SCOPED_TRACE(model.steps.host + " step " + std::to_string(f));
        ASSERT_TRUE(model.steps.drags(f));
        if (r.kind == StepKind::Placing) {
            EXPECT_EQ(shownResetButtons(), std::set<std::string>{}) << "a placing step has no reset";
            drop("Fc01");
            model.hit(f, 1);
            expectCake(model);
        } else {
            EXPECT_EQ(shownResetButtons(), std::set<std::string>{r.reset});
            // Two hits in turn: the later one wins and brings back the piece of the first.
            const int first = pieceFor(f), second = pieceFor(f + 1);
            for (int k : {first, second}) {
                drop(piece(r.pieces, k));
                model.hit(f, k);
                expectCake(model);
                auto offered = model.steps.offeredPieces(f);
                offered.erase(piece(r.pieces, k));
                EXPECT_EQ(shownPieces(), offered) << "after the hit of piece " << k;
            }
            platform.click(r.reset);
            model.reset(f);
            expectCake(model);
            EXPECT_EQ(shownPieces(), model.steps.offeredPieces(f)) << "the reset shows all ten";
        }
        ASSERT_TRUE(placed("Next_btn")->isShown());
        EXPECT_EQ(placed("Next_btn")->listenerCount(rt::EventType::Click), 1u);
        next();
        ASSERT_EQ(frame(), f + 1);
        model.enter(f + 1);
        expectCake(model);
    }

    // From the step shown to step `to`, the finishing step at most.
    void playTo(CakeModel& model, int to) {
        while (frame() < to && !HasFatalFailure()) playStep(model, pieceFor(frame()));
        ASSERT_EQ(frame(), to);
    }

    // From the step shown through Home to the end step.
    void playToEnd(CakeModel& model) {
        playTo(model, model.steps.finishingFrame());
        ASSERT_TRUE(hostButtonShown("Home_btn"));
        platform.click("Home_btn");
        ASSERT_EQ(frame(), model.steps.endFrame());
        expectCake(model);
    }

    // Leaves the finishing step for the end step: the two-tier cake through a
    // completed save, so both ways out are taken over the three cakes.
    void leaveFinishingStep(const CakeSteps& steps) {
        if (&steps == &twoTier()) {
            platform.click("save_btnCapcter");
            platform.completeSave(platform.saves.size() - 1);
        } else {
            platform.click("Home_btn");
        }
    }
};

}  // namespace play
