#pragma once

#include <string>

#include "platform/clip.h"
#include "sequences/step_table.h"

// A cake sequence: a clip whose frame N is decoration step N, run by its step
// table. Entering a frame makes the frame's extras (the interstitial request on
// the end frame), stops, writes the row's trace line and sets the step up.
class CakeSequence : public rt::Clip {
public:
    const steps::Table& table() const { return table_; }
    int endFrame() const { return static_cast<int>(table_.size()); }

protected:
    // Throws rt::AssetError when the symbol's frames and the table's rows differ.
    CakeSequence(const std::string& symbol, steps::Table table);

    // The set-up of step `frame`, by its row; the GameLevel_ methods call it.
    void setUpStep(int frame);
    // Runs the set-up of step `frame`; a game sequence runs its own GameLevel_ method.
    virtual void runStepSetUp(int frame) { setUpStep(frame); }
    // What a sequence of its own does on entering a frame, before it stops there.
    virtual void frameExtras(int /*frame*/) {}

private:
    void enterFrame(int frame);

    steps::Table table_;
};
