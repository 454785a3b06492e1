#pragma once

// The three cakes' step tables as the tests expect them, written out
// independently of the game's own tables, and what each step does to the cake
// told from those rows alone. Free of the test framework, so the random
// walker shares them.

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace play {

inline const std::string kCake = "Cake_mc";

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

// The expected steps of the level host of that symbol, or null for another screen.
inline const CakeSteps* stepsOf(const std::string& host) {
    for (const CakeSteps* steps : {&oneTier(), &twoTier(), &threeTier()})
        if (steps->host == host) return steps;
    return nullptr;
}

}  // namespace play
