/*
 * Ties each frame of a clip to the table row of the same number. The constructor refuses a symbol
 * whose frame count differs from the row count, then adds one script per frame, and each script
 * runs its step through enterFrame.
 */
#include "sequences/cake_sequence.h"

#include "app/ads.h"
#include "platform/library.h"
#include "platform/runtime.h"
#include "sequences/decoration_steps.h"

CakeSequence::CakeSequence(const std::string& symbol, steps::Table table) : rt::Clip(symbol), table_(std::move(table)) {
    if (endFrame() != totalFrames())
        throw rt::AssetError(rt::Runtime::current().library().symbol(symbol).definedIn.string() + ": symbol '" +
                             symbol + "' has " + std::to_string(totalFrames()) +
                             " frames, but its cake sequence has " + std::to_string(endFrame()) +
                             " steps; give the symbol one frame per step");
    for (int frame = 1; frame <= endFrame(); ++frame) addFrameScript(frame, [this, frame] { enterFrame(frame); });
}

void CakeSequence::enterFrame(int frame) {
    // Frames count from 1 and rows from 0, so frame 3 reads table_[2].
    const steps::Step& step = table_[static_cast<std::size_t>(frame - 1)];
    if (step.kind == steps::Kind::End) ads::requestInterstitial();
    frameExtras(frame);
    stop();
    rt::trace(step.trace);
    runStepSetUp(frame);
}

void CakeSequence::setUpStep(int frame) { steps::setUp(*this, table_, frame); }
