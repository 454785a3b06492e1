/*
 * Runs a cake sequence of twenty frames and ties a rating prompt to its first one. The step table
 * feeds both declareNeeds at start-up and the CakeSequence constructor, and runStepSetUp maps a
 * frame to its GameLevel method. On frame 1, frameExtras listens for the application's Activate
 * event and creates the prompt; each later activation then reaches onActivate, which reports a
 * launch. Both look the extension up afresh and do nothing when it is absent or unsupported.
 */
#include "sequences/saveData_196.h"

#include "app/Config.h"
#include "sequences/decoration_steps.h"
#include "platform/runtime.h"

using namespace steps;

namespace {

// The extension when it is there and supported here, else null.
rt::RatingExtension* supportedRating() {
    // Bound by reference, so the services keep ownership and the caller gets a plain pointer it
    // must not delete. The null test comes first because isSupported is called through the same
    // pointer.
    auto& extension = rt::Runtime::current().services().rating;
    return extension && extension->isSupported() ? extension.get() : nullptr;
}

}  // namespace

// Placing rows 1 and 8 start the two tiers; the paired rows 17 and 18 name a working layer and the
// show layer that replaces it.
const Table& saveData_196::stepTable() {
    // Reset buttons are layout names, not step numbers: no Close_btn7 or Close_btn8, and Close_btn145.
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
        /* 15 */ choosing("Fc", "Doll", "Close_btn145"),
        /* 16 */ choosing("Fc", "two7", "Close_btn15"),
        /* 17 */ pairedChoosing("Fc", {"two8", "showTwo8"}, "Close_btn16"),
        /* 18 */ pairedChoosing("FFC", {"two9", "showtwo9"}, "Close_btn17"),
        /* 19 */ finishing(),
        /* 20 */ end(Config::LEVEL_3),
    };
    return table;
}

namespace {
// Exists for its initialiser, which hands the table over before any sequence object is needed.
[[maybe_unused]] const bool needsDeclared = (steps::declareNeeds("saveData_196", saveData_196::stepTable()), true);
}  // namespace

saveData_196::saveData_196() : CakeSequence("saveData_196", stepTable()) {}

void saveData_196::frameExtras(int frame) {
    // Other frames have no extras; without this test every frame would register the listener and
    // create the prompt again.
    if (frame != 1) return;
    // Never removed: the registration keeps this sequence for the rest of the run.
    rt::Runtime::current().app().addEventListener(rt::EventType::Activate, this, &saveData_196::onActivate);
    // The listener above is added even without a rating extension, so onActivate has to repeat
    // this check.
    if (rt::RatingExtension* rating = supportedRating())
        rating->create({"", "Plume Frolic Games", "If you like this app, please rate it!", "OK", "Maybe later",
                        "Don't ask again"},
                       3, 0, 0, 3);
}

void saveData_196::onActivate(rt::Event&) {
    if (rt::RatingExtension* rating = supportedRating()) rating->launch();
}

void saveData_196::runStepSetUp(int frame) {
    using SetUp = void (saveData_196::*)();
    // Listed in frame order because the lookup uses frame - 1: frame 15 reads setUps[14],
    // GameLevel_15. Frames run from 1 to 20.
    static constexpr SetUp setUps[] = {
        &saveData_196::GameLevel_1,
        &saveData_196::GameLevel_2,
        &saveData_196::GameLevel_3,
        &saveData_196::GameLevel_4,
        &saveData_196::GameLevel_5,
        &saveData_196::GameLevel_6,
        &saveData_196::GameLevel_7,
        &saveData_196::GameLevel_8,
        &saveData_196::GameLevel_9,
        &saveData_196::GameLevel_10,
        &saveData_196::GameLevel_11,
        &saveData_196::GameLevel_12,
        &saveData_196::GameLevel_13,
        &saveData_196::GameLevel_14,
        &saveData_196::GameLevel_15,
        &saveData_196::GameLevel_16,
        &saveData_196::GameLevel_17,
        &saveData_196::GameLevel_18,
        &saveData_196::GameLevel_19,
        &saveData_196::GameLevel_20,
    };
    // Read into a variable first: GCC 12's bounds sanitizer misreads an indexed member-pointer call.
    const SetUp setUp = setUps[frame - 1];
    (this->*setUp)();
}
