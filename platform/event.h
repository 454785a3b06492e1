#pragma once

#include <string>

namespace rt {

class EventDispatcher;
class DisplayObject;

enum class EventType {
    Click,
    MouseDown,
    MouseUp,
    KeyDown,
    Activate,
    Complete,
};

enum class Key { Back, Menu, Search, Other };

const char* eventTypeName(EventType type);

class Event {
public:
    explicit Event(EventType type) : type(type) {}

    EventType type;
    EventDispatcher* target = nullptr;         // where the event happened
    EventDispatcher* currentTarget = nullptr;  // the object whose listener runs now
    double stageX = 0;
    double stageY = 0;
    Key key = Key::Other;

    // The display object the running listener is registered on (null off the display tree).
    DisplayObject* currentObject() const;

    void preventDefault() { defaultPrevented_ = true; }
    bool isDefaultPrevented() const { return defaultPrevented_; }
    // Later ancestors do not get the event.
    void stopPropagation() { propagationStopped_ = true; }
    // No further listener gets the event, not even on the same object.
    void stopImmediatePropagation() { propagationStopped_ = immediateStopped_ = true; }
    bool isPropagationStopped() const { return propagationStopped_; }
    bool isImmediateStopped() const { return immediateStopped_; }

private:
    bool defaultPrevented_ = false;
    bool propagationStopped_ = false;
    bool immediateStopped_ = false;
};

}  // namespace rt
