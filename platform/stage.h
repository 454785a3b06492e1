#pragma once

#include <memory>
#include <utility>

#include "container.h"
#include "damage.h"

namespace rt {

// The top of the display tree: takes pointer input, runs drags and the
// timeline, and knows when something must be drawn again.
class Stage : public Container {
public:
    Stage(double width, double height) : width_(width), height_(height) {}

    double stageWidth() const { return width_; }
    double stageHeight() const { return height_; }

    // Pointer input in stage coordinates. Press and release go to the topmost
    // shown object under the pointer and bubble to its ancestors; a release
    // during a drag goes to the dragged object; a press and release on the
    // same object (their deepest common ancestor) is a click on it.
    void pointerDown(Point p);
    void pointerMove(Point p);
    void pointerUp(Point p);
    Point pointer() const { return pointer_; }

    // The deepest shown object under the point that takes the pointer, or null.
    DisplayObject* objectUnder(Point p);
    bool handCursorAt(Point p);

    void beginDrag(DisplayObject& object);
    void endDrag(DisplayObject& object);
    std::shared_ptr<DisplayObject> dragged() const { return dragged_; }

    // One timeline tick for every playing clip on the stage.
    void tick();
    bool hasPlayingClips() const;

    void setFocus(DisplayObject* object) { focus_ = object ? object->weak_from_this() : std::weak_ptr<EventDispatcher>(); }
    std::shared_ptr<EventDispatcher> focus() const { return focus_.lock(); }

    // Boxes, in stage coordinates, that must be drawn again.
    void addDamage(const Rect& stageBox) { damage_.add(stageBox); }
    void damageEverything() { damage_.addEverything(); }
    // What changed since the last call (everything, the first time).
    Damage takeDamage() { return std::exchange(damage_, Damage{}); }

private:
    void dispatchPointer(EventType type, DisplayObject& target, Point p);
    void updateButtonLooks(DisplayObject* under, bool pressed);

    double width_, height_;
    Point pointer_;
    bool pressed_ = false;
    std::shared_ptr<DisplayObject> dragged_;
    Point dragOffset_;
    std::weak_ptr<EventDispatcher> pressTarget_;
    std::weak_ptr<EventDispatcher> lookButton_;
    std::weak_ptr<EventDispatcher> focus_;
    Damage damage_ = [] {
        Damage all;
        all.addEverything();
        return all;
    }();
};

}  // namespace rt
