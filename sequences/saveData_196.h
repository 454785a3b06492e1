#pragma once

#include "sequences/cake_sequence.h"

// The two-tier cake of level 2: twenty steps, held by Level_2 as mcCheese.
// Its first frame also sets up the rating prompt.
class saveData_196 : public CakeSequence {
public:
    saveData_196();

    static const steps::Table& stepTable();

    // Each activation of the running application tells the rating prompt of a launch.
    void onActivate(rt::Event& event);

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
    void GameLevel_13() { setUpStep(13); }
    void GameLevel_14() { setUpStep(14); }
    void GameLevel_15() { setUpStep(15); }
    void GameLevel_16() { setUpStep(16); }
    void GameLevel_17() { setUpStep(17); }
    void GameLevel_18() { setUpStep(18); }
    void GameLevel_19() { setUpStep(19); }
    void GameLevel_20() { setUpStep(20); }

protected:
    void runStepSetUp(int frame) override;
    void frameExtras(int frame) override;
};
