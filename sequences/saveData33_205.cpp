/*
 * Describes a cake sequence of 28 frames as data and routes each frame to its set-up method. The
 * rows place the cake, then cake2 at frame 8 and cake3 at frame 15, with choices of layers after
 * each; three paired choices, a finishing row and the end row close the table. The same table
 * object goes to declareNeeds at start-up and to the CakeSequence constructor. A frame number then
 * leads through runStepSetUp to a GameLevel method.
 */
#include "sequences/saveData33_205.h"

#include "app/Config.h"
#include "sequences/decoration_steps.h"

using namespace steps;

// The paired rows 24 to 26 each have their own piece prefix, so row 25 uses FFC01 to FFC010 where
// most other choices use the Fc set. Layer and button names are passed on exactly as written,
// capitals included: showTwo8 but showtwo9.
const Table& saveData33_205::stepTable() {
    // Reset buttons are layout names: no Close_btn7, 8, 15 or 22, and Close_btn222 for the doll.
    static const Table table = {
        /*  1 */ placing(kCake),
        /*  2 */ choosing("Fc", "first1", "Close_btn"),
        /*  3 */ choosing("Fc", "first2", "Close_btn2"),
        /*  4 */ choosing("Fc", "first3", "Close_btn3"),
        /*  5 */ choosing("Fc", "first4", "Close_btn4"),
        /*  6 */ choosing("Fc", "first5", "Close_btn5"),
        /*  7 */ choosing("Fc", "first6", "Close_btn6"),
        /*  8 */ placing("cake2"),
        /*  9 */ choosing("Fc", "two1", "Close_btn9"),
        /* 10 */ choosing("Fc", "two2", "Close_btn10"),
        /* 11 */ choosing("Fc", "two3", "Close_btn11"),
        /* 12 */ choosing("Fc", "two4", "Close_btn12"),
        /* 13 */ choosing("Fc", "two5", "Close_btn13"),
        /* 14 */ choosing("Fc", "two6", "Close_btn14"),
        /* 15 */ placing("cake3"),
        /* 16 */ choosing("Fc", "tree1", "Close_btn16"),
        /* 17 */ choosing("Fc", "tree2", "Close_btn17"),
        /* 18 */ choosing("Fc", "tree3", "Close_btn18"),
        /* 19 */ choosing("Fc", "tree4", "Close_btn19"),
        /* 20 */ choosing("Fc", "tree5", "Close_btn20"),
        /* 21 */ choosing("Fc", "tree6", "Close_btn21"),
        /* 22 */ choosing("Fc", "Doll", "Close_btn222"),
        /* 23 */ choosing("Fc", "two7", "Close_btn23"),
        /* 24 */ pairedChoosing("FFCCC", {"two8", "showTwo8"}, "Close_btn24"),
        /* 25 */ pairedChoosing("FFC", {"two9", "showtwo9"}, "Close_btn25"),
        /* 26 */ pairedChoosing("FFFC", {"tree9", "showtree9"}, "Close_btn26"),
        /* 27 */ finishing(),
        /* 28 */ end(Config::GAME_PLAY),
    };
    // The reference stays valid for the rest of the run because the table is a local static; all
    // callers share the one copy.
    return table;
}

namespace {
// Calling stepTable() here builds the table during static initialisation, which works because a
// local static is made on its first call.
[[maybe_unused]] const bool needsDeclared = (steps::declareNeeds("saveData33_205", saveData33_205::stepTable()), true);
}  // namespace

saveData33_205::saveData33_205() : CakeSequence("saveData33_205", stepTable()) {}

void saveData33_205::runStepSetUp(int frame) {
    using SetUp = void (saveData33_205::*)();
    // Must stay in step with the table: frame 28 reads setUps[27], the method for the end row. A
    // frame of 0 or above 28 would index outside the array.
    static constexpr SetUp setUps[] = {
        &saveData33_205::GameLevel_1,
        &saveData33_205::GameLevel_2,
        &saveData33_205::GameLevel_3,
        &saveData33_205::GameLevel_4,
        &saveData33_205::GameLevel_5,
        &saveData33_205::GameLevel_6,
        &saveData33_205::GameLevel_7,
        &saveData33_205::GameLevel_8,
        &saveData33_205::GameLevel_9,
        &saveData33_205::GameLevel_10,
        &saveData33_205::GameLevel_11,
        &saveData33_205::GameLevel_12,
        &saveData33_205::GameLevel_13,
        &saveData33_205::GameLevel_14,
        &saveData33_205::GameLevel_15,
        &saveData33_205::GameLevel_16,
        &saveData33_205::GameLevel_17,
        &saveData33_205::GameLevel_18,
        &saveData33_205::GameLevel_19,
        &saveData33_205::GameLevel_20,
        &saveData33_205::GameLevel_21,
        &saveData33_205::GameLevel_22,
        &saveData33_205::GameLevel_23,
        &saveData33_205::GameLevel_24,
        &saveData33_205::GameLevel_25,
        &saveData33_205::GameLevel_26,
        &saveData33_205::GameLevel_27,
        &saveData33_205::GameLevel_28,
    };
    // Read into a variable first: GCC 12's bounds sanitizer misreads an indexed member-pointer call.
    const SetUp setUp = setUps[frame - 1];
    (this->*setUp)();
}
