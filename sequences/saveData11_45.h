/*
 * Declares a cake sequence whose GameLevel methods each pass their own number to setUpStep, while
 * runStepSetUp picks the method for a given frame.
 */
#pragma once

#include "sequences/cake_sequence.h"

// The one-tier cake of level 1: twelve steps, held by Level_1 as mcCheese.
class saveData11_45 : public CakeSequence {
public:
    saveData11_45();

    static const steps::Table& stepTable();

    void GameLevel_1() { setUpStep(1); }
    void GameLevel_2() { setUpStep(2); }
    void GameLevel_3() { setUpStep(3); }
    void GameLevel_4() { setUpStep(4); }
    void GameLevel_5() { setUpStep(5); }
    void GameLevel_6() { setUpStep(6); }
    void GameLevel_7() { setUpStep(7); }
    void GameLevel_8() { setUpStep(8); }
    void GameLevel_9() { setUpStep(9); }
    void GameLevel_10() { setUpStep(10); }
    void GameLevel_11() { setUpStep(11); }
    void GameLevel_12() { setUpStep(12); }

protected:
    // Frames count from 1, and each one needs a GameLevel method of its number.
    void runStepSetUp(int frame) override;
};
