/*
 * Gives a cake sequence its twelve-row step table and the matching frame set-up calls. The table
 * is built once and used in two places: declareNeeds gets it while the globals are initialised,
 * and the CakeSequence constructor gets it for each object. runStepSetUp turns a frame number into
 * the GameLevel method of that number, which calls setUpStep with it.
 */
#include "sequences/saveData11_45.h"

#include "app/Config.h"
#include "sequences/decoration_steps.h"

using namespace steps;

// Row order is frame order, so a row inserted here shifts the frames after it and calls for one
// more GameLevel method and setUps entry.
const Table& saveData11_45::stepTable() {
    // There is no Close_btn6: the layout names step 7's reset button Close_btn7.
    static const Table table = {
        /*  1 */ placing(kCake),
        /*  2 */ choosing("Fc", "first1", "Close_btn"),
        /*  3 */ choosing("Fc", "first2", "Close_btn2"),
        /*  4 */ choosing("Fc", "first3", "Close_btn3"),
        /*  5 */ choosing("Fc", "first4", "Close_btn4"),
        /*  6 */ choosing("Fc", "first5", "Close_btn5"),
        /*  7 */ choosing("Fc", "first6", "Close_btn7"),
        /*  8 */ choosing("Fc", "Doll", "Close_btn8"),
        /*  9 */ choosing("Fc", "first7", "Close_btn9"),
        /* 10 */ pairedChoosing("Fc", {"first8", "showVisible"}, "Close_btn10"),
        /* 11 */ finishing(),
        /* 12 */ end(Config::LEVEL_2, "Level 12 tracing..."),
    };
    return table;
}

namespace {
// The comma operator gives the constant its value of true after declareNeeds has run.
[[maybe_unused]] const bool needsDeclared = (steps::declareNeeds("saveData11_45", saveData11_45::stepTable()), true);
}  // namespace

saveData11_45::saveData11_45() : CakeSequence("saveData11_45", stepTable()) {}

void saveData11_45::runStepSetUp(int frame) {
    using SetUp = void (saveData11_45::*)();
    // Entry i serves frame i + 1: frame 7 reads setUps[6], which is GameLevel_7. The frame must
    // lie in 1 to 12, as the index is not checked.
    static constexpr SetUp setUps[] = {
        &saveData11_45::GameLevel_1,
        &saveData11_45::GameLevel_2,
        &saveData11_45::GameLevel_3,
        &saveData11_45::GameLevel_4,
        &saveData11_45::GameLevel_5,
        &saveData11_45::GameLevel_6,
        &saveData11_45::GameLevel_7,
        &saveData11_45::GameLevel_8,
        &saveData11_45::GameLevel_9,
        &saveData11_45::GameLevel_10,
        &saveData11_45::GameLevel_11,
        &saveData11_45::GameLevel_12,
    };
    // Read into a variable first: GCC 12's bounds sanitizer misreads an indexed member-pointer call.
    const SetUp setUp = setUps[frame - 1];
    (this->*setUp)();
}
