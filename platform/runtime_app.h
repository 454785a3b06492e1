#pragma once

#include "event_dispatcher.h"

namespace rt {

// The running application: key-down and activate events, and quitting.
class RuntimeApp : public EventDispatcher {
public:
    // Dispatches a key-down event; true when the key's default action should
    // still take place (no listener cancelled it).
    bool keyDown(Key key);
    void activate();

    void quit() { quit_ = true; }
    bool hasQuit() const { return quit_; }

private:
    bool quit_ = false;
};

}  // namespace rt
