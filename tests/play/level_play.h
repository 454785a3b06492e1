#pragma once

// Playing the levels as a player does, and the three cakes' step tables as the
// tests expect them, written out independently of the game's own tables.

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Main.h"
#include "platform/clip.h"
#include "tests/game/game_fixture.h"

namespace play {

// Far from everything on the stage: a drop there misses the cake.
inline constexpr rt::Point kOffStage{2000, 2000};

inline const std::string kCake = "Cake_mc";

// A corner of a box, for drops that only just reach it.
struct Corner {
    const char* name;
    bool right;
    bool bottom;
};
inline const Corner kCorners[] = {
    {"TopLeft", false, false}, {"TopRight", true, false}, {"BottomLeft", false, true}, {"BottomRight", true, true}};

// Piece k (1 to 10) of a set: "Fc01".."Fc09", then "Fc010".
inline std::string piece(const std::string& set, int k) { return set + "0" + std::to_string(k); }

// Whether an instance name is that of an option piece of any set.
inline bool isPieceName(const std::string& name) {
    for (const std::string set : {"Fc", "FFC", "FFCCC", "FFFC"}) {
        if (name.size() <= set.size() + 1 || name.compare(0, set.size() + 1, set + "0") != 0) continue;
        bool digits = true;
        for (std::size_t i = set.size() + 1; i < name.size(); ++i)
            digits = digits && std::isdigit(static_cast<unsigned char>(name[i]));
        if (digits) return true;
    }
    return false;
}

enum class StepKind { Placing, Choosing, Paired, Finishing, End };

struct StepRow {
    StepKind kind = StepKind::Finishing;
    std::string pieces;  // the piece set's prefix
    std::string layer;   // placing target, chosen layer, or a pair's working layer
    std::string show;    // a pair's show layer
    std::string reset;   // the step's reset button
};

inline StepRow placingRow(std::string target) { return {StepKind::Placing, "Fc", std::move(target), "", ""}; }
inline StepRow choosingRow(std::string layer, std::string reset) {
    return {StepKind::Choosing, "Fc", std::move(layer), "", std::move(reset)};
}
inline StepRow pairedRow(std::string pieces, std::string working, std::string show, std::string reset) {
    return {StepKind::Paired, std::move(pieces), std::move(working), std::move(show), std::move(reset)};
}
inline StepRow finishingRow() { return {}; }
inline StepRow endRow() { return {StepKind::End, "", "", "", ""}; }

struct CakeSteps {
    std::string host;
    std::vector<StepRow> steps;  // step N is steps[N - 1]
    std::string nextScreen;

    int endFrame() const { return static_cast<int>(steps.size()); }
    int finishingFrame() const { return endFrame() - 1; }
    const StepRow& row(int frame) const { return steps.at(static_cast<std::size_t>(frame - 1)); }
    // Every layer of the cake that a step drives, with the cake itself first.
    std::vector<std::string> layers() const {
        std::vector<std::string> names{kCake};
        for (const StepRow& r : steps) {
            if (!r.layer.empty() && r.layer != kCake) names.push_back(r.layer);
            if (!r.show.empty()) names.push_back(r.show);
        }
        return names;
    }
    bool drags(int frame) const {
        StepKind k = row(frame).kind;
        return k == StepKind::Placing || k == StepKind::Choosing || k == StepKind::Paired;
    }
    // The pieces a step offers on entry: Fc01 alone to place, ten of its set to choose, none after.
    std::set<std::string> offeredPieces(int frame) const {
        const StepRow& r = row(frame);
        if (r.kind == StepKind::Placing) return {piece(r.pieces, 1)};
        std::set<std::string> names;
        if (drags(frame))
            for (int k = 1; k <= 10; ++k) names.insert(piece(r.pieces, k));
        return names;
    }
    // The paired rows up to frame `upTo`, in step order.
    std::vector<StepRow> pairsUpTo(int upTo) const {
        std::vector<StepRow> pairs;
        for (int f = 1; f <= upTo && f <= endFrame(); ++f)
            if (row(f).kind == StepKind::Paired) pairs.push_back(row(f));
        return pairs;
    }
};

inline const CakeSteps& oneTier() {
    static const CakeSteps steps{"Level_1",
                               {
                                   placingRow(kCake),
                                   choosingRow("first1", "Close_btn"),
                                   choosingRow("first2", "Close_btn2"),
                                   choosingRow("first3", "Close_btn3"),
                                   choosingRow("first4", "Close_btn4"),
                                   choosingRow("first5", "Close_btn5"),
                                   choosingRow("first6", "Close_btn7"),
                                   choosingRow("Doll", "Close_btn8"),
                                   choosingRow("first7", "Close_btn9"),
                                   pairedRow("Fc", "first8", "showVisible", "Close_btn10"),
                                   finishingRow(),
                                   endRow(),
                               },
                               "Level_2"};
    return steps;
}

inline const CakeSteps& twoTier() {
    static const CakeSteps steps{"Level_2",
                               {
                                   placingRow(kCake),
                                   choosingRow("first1", "Close_btn"),
                                   choosingRow("first2", "Close_btn2"),
                                   choosingRow("first3", "Close_btn3"),
                                   choosingRow("first4", "Close_btn4"),
                                   choosingRow("first5", "Close_btn5"),
                                   choosingRow("first6", "Close_btn6"),
                                   placingRow("cake2"),
                                   choosingRow("two1", "Close_btn9"),
                                   choosingRow("two2", "Close_btn10"),
                                   choosingRow("two3", "Close_btn11"),
                                   choosingRow("two4", "Close_btn12"),
                                   choosingRow("two5", "Close_btn13"),
                                   choosingRow("two6", "Close_btn14"),
                                   choosingRow("Doll", "Close_btn145"),
                                   choosingRow("two7", "Close_btn15"),
                                   pairedRow("Fc", "two8", "showTwo8", "Close_btn16"),
                                   pairedRow("FFC", "two9", "showtwo9", "Close_btn17"),
                                   finishingRow(),
                                   endRow(),
                               },
                               "Level_3"};
    return steps;
}

inline const CakeSteps& threeTier() {
    static const CakeSteps steps{"Level_3",
                               {
                                   placingRow(kCake),
                                   choosingRow("first1", "Close_btn"),
                                   choosingRow("first2", "Close_btn2"),
                                   choosingRow("first3", "Close_btn3"),
                                   choosingRow("first4", "Close_btn4"),
                                   choosingRow("first5", "Close_btn5"),
                                   choosingRow("first6", "Close_btn6"),
                                   placingRow("cake2"),
                                   choosingRow("two1", "Close_btn9"),
                                   choosingRow("two2", "Close_btn10"),
                                   choosingRow("two3", "Close_btn11"),
                                   choosingRow("two4", "Close_btn12"),
                                   choosingRow("two5", "Close_btn13"),
                                   choosingRow("two6", "Close_btn14"),
                                   placingRow("cake3"),
                                   choosingRow("tree1", "Close_btn16"),
                                   choosingRow("tree2", "Close_btn17"),
                                   choosingRow("tree3", "Close_btn18"),
                                   choosingRow("tree4", "Close_btn19"),
                                   choosingRow("tree5", "Close_btn20"),
                                   choosingRow("tree6", "Close_btn21"),
                                   choosingRow("Doll", "Close_btn222"),
                                   choosingRow("two7", "Close_btn23"),
                                   pairedRow("FFCCC", "two8", "showTwo8", "Close_btn24"),
                                   pairedRow("FFC", "two9", "showtwo9", "Close_btn25"),
                                   pairedRow("FFFC", "tree9", "showtree9", "Close_btn26"),
                                   finishingRow(),
                                   endRow(),
                               },
                               "GamePlay"};
    return steps;
}

// A different piece from one step to the next, the tenth among them.
inline int pieceFor(int frame) { return (frame * 7) % 10 + 1; }

// What the player sees of a cake: the frame and the visibility of every driven layer.
struct CakeState {
    std::map<std::string, int> frames;
    std::map<std::string, bool> shown;
};

// What each step does to the cake, told from the rows alone.
struct CakeModel {
    const CakeSteps& steps;
    CakeState state;

    void hit(int frame, int k) {
        const StepRow& r = steps.row(frame);
        if (r.kind == StepKind::Placing) {
            state.frames[r.layer] = 2;
            return;
        }
        state.frames[r.layer] = k + 1;
        if (r.kind == StepKind::Paired) state.frames[r.show] = k + 1;
    }
    void reset(int frame) { hit(frame, 0); }
    void enter(int frame) {
        const StepRow& r = steps.row(frame);
        if (r.kind == StepKind::Paired) {
            for (const StepRow& p : steps.pairsUpTo(frame)) {
                state.shown[p.layer] = true;
                state.shown[p.show] = false;
            }
        } else if (r.kind == StepKind::Finishing) {
            for (const StepRow& p : steps.pairsUpTo(frame)) {
                state.shown[p.show] = true;
                state.shown[p.layer] = false;
            }
        }
    }
};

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
};

}  // namespace play
