#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "container.h"
#include "symbol.h"

namespace rt {

// A container with numbered frames, built from a library symbol. Each frame
// places instances over a span of frames; an instance lives across its span
// and keeps what code did to it, and entering a span creates a fresh one.
class Clip : public Container {
public:
    // An empty clip of one frame.
    Clip();
    // A clip built from the library symbol of this name, showing frame 1.
    explicit Clip(const std::string& symbolName);
    explicit Clip(const Symbol& symbol);

    const std::string& symbolName() const;
    const Symbol& symbol() const { return *symbol_; }

    int currentFrame() const { return frame_; }
    int totalFrames() const;
    bool isPlaying() const { return playing_; }

    void play();
    void stop();
    // Showing the frame already shown changes nothing; showing another one
    // runs that frame's set-up before returning.
    void gotoAndStop(int frame);
    void gotoAndPlay(int frame);

    // The set-up run each time the frame is entered.
    void addFrameScript(int frame, std::function<void()> setup);

    // One timeline tick: a playing clip moves on by one frame, wrapping at the end.
    void advance();

    // Runs the set-up of frame 1 the first time; creation does this once the
    // whole new object tree exists.
    void enterFirstFrame();

private:
    void build();
    void showFrame(int frame);
    void runScript(int frame);

    const Symbol* symbol_ = nullptr;
    int frame_ = 1;
    bool playing_ = false;
    bool entered_ = false;
    std::map<int, std::function<void()>> scripts_;
    std::vector<std::weak_ptr<DisplayObject>> placed_;  // the live instance of each placement
};

// Runs the first-frame set-ups of a newly created tree, children before parents.
void enterFirstFrames(DisplayObject& root);

}  // namespace rt
