/*
 * Turns key presses and activation into events dispatched on the application itself; keyDown()
 * then reads back whether one was cancelled.
 */
#include "runtime_app.h"

namespace rt {

bool RuntimeApp::keyDown(Key key) {
    Event event(EventType::KeyDown);
    event.key = key;
    event.target = this;
    dispatchHere(event);
    return !event.isDefaultPrevented();
}

void RuntimeApp::activate() {
    Event event(EventType::Activate);
    event.target = this;
    dispatchHere(event);
}

}  // namespace rt
