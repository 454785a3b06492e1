/*
 * Turns pointer input into events on the display tree and advances the playing clips at each tick.
 * A press or release goes to the object found by hit-testing, or to the stage when there is none,
 * and bubbles up through the parents. pointerDown() remembers its target so that pointerUp() can
 * work out the click. While an object is dragged, moves place it instead of updating button looks.
 */
#include "stage.h"

#include <vector>

#include "button.h"
#include "clip.h"

namespace rt {

namespace {

std::vector<std::shared_ptr<DisplayObject>> pathToRoot(DisplayObject& target) {
    std::vector<std::shared_ptr<DisplayObject>> path;
    for (DisplayObject* node = &target; node; node = node->parent()) path.push_back(node->sharedAs<DisplayObject>());
    return path;
}

// An object counts as its own ancestor, so the same object twice gives itself; objects in separate
// trees give null.
DisplayObject* commonAncestor(DisplayObject& a, DisplayObject& b) {
    for (DisplayObject* x = &a; x; x = x->parent())
        for (DisplayObject* y = &b; y; y = y->parent())
            if (x == y) return x;
    return nullptr;
}

// The search starts at the object itself and climbs, so a hit on art inside a button finds the
// button. Null gives null.
Button* buttonAt(DisplayObject* object) {
    for (DisplayObject* node = object; node; node = node->parent())
        if (auto* button = dynamic_cast<Button*>(node)) return button;
    return nullptr;
}

// Children are visited even when the node itself is stopped or has one frame.
void collectPlaying(DisplayObject& node, std::vector<std::shared_ptr<Clip>>& out) {
    if (auto* clip = dynamic_cast<Clip*>(&node); clip && clip->isPlaying() && clip->totalFrames() > 1)
        out.push_back(clip->sharedAs<Clip>());
    if (auto* container = dynamic_cast<Container*>(&node))
        for (const auto& child : container->children()) collectPlaying(*child, out);
}

}  // namespace

DisplayObject* Stage::objectUnder(Point p) {
    // The last child is asked first, with the point converted into its own coordinates.
    for (auto it = children().rbegin(); it != children().rend(); ++it) {
        DisplayObject& child = **it;
        if (!child.visible()) continue;
        if (DisplayObject* hit = child.objectAt(child.transform().invert(p))) return hit;
    }
    return nullptr;
}

bool Stage::handCursorAt(Point p) {
    for (DisplayObject* node = objectUnder(p); node; node = node->parent())
        if (node->handCursor()) return true;
    return false;
}

void Stage::dispatchPointer(EventType type, DisplayObject& target, Point p) {
    auto path = pathToRoot(target);  // keeps every object on the way alive
    Event event(type);
    event.target = &target;
    event.stageX = p.x;
    event.stageY = p.y;
    for (auto& node : path) {
        node->dispatchHere(event);
        if (event.isPropagationStopped()) break;
    }
}

void Stage::pointerDown(Point p) {
    pointer_ = p;
    pressed_ = true;
    DisplayObject* target = objectUnder(p);
    if (!target) target = this;
    // Held weakly, so a press does not keep its object alive until the release.
    pressTarget_ = target->weak_from_this();
    updateButtonLooks(target, true);
    dispatchPointer(EventType::MouseDown, *target, p);
}

void Stage::pointerMove(Point p) {
    pointer_ = p;
    if (dragged_) {
        if (Container* parent = dragged_->parent()) {
            Point local = parent->globalToLocal(p);
            dragged_->setPosition(local.x + dragOffset_.x, local.y + dragOffset_.y);
        }
    } else {
        updateButtonLooks(objectUnder(p), pressed_);
    }
}

void Stage::pointerUp(Point p) {
    pointer_ = p;
    pressed_ = false;
    std::shared_ptr<DisplayObject> target;
    // The dragged object takes the release even if the pointer has slipped off it, provided it is
    // still on this stage.
    if (dragged_ && &dragged_->root() == this) target = dragged_;
    else if (DisplayObject* under = objectUnder(p)) target = under->sharedAs<DisplayObject>();
    else target = sharedAs<DisplayObject>();
    dispatchPointer(EventType::MouseUp, *target, p);

    auto pressed = std::dynamic_pointer_cast<DisplayObject>(pressTarget_.lock());
    pressTarget_.reset();
    // Checked after MouseUp, because its listeners may have taken either object off the stage.
    if (pressed && &pressed->root() == this && &target->root() == this) {
        // Pressing one child of a group and releasing on another clicks the group; with only the
        // stage in common there is no click.
        DisplayObject* clicked = commonAncestor(*pressed, *target);
        if (clicked && clicked != this) dispatchPointer(EventType::Click, *clicked, p);
    }
    // Hit-tested again, as the listeners may have changed what lies under the pointer.
    updateButtonLooks(objectUnder(p), false);
}

void Stage::updateButtonLooks(DisplayObject* under, bool pressed) {
    Button* now = buttonAt(under);
    auto before = std::dynamic_pointer_cast<Button>(lookButton_.lock());
    if (before && before.get() != now) before->setLook(Button::Look::Up);
    if (now) now->setLook(pressed ? Button::Look::Down : Button::Look::Over);
    lookButton_ = now ? now->weak_from_this() : std::weak_ptr<EventDispatcher>();
}

void Stage::beginDrag(DisplayObject& object) {
    dragged_ = object.sharedAs<DisplayObject>();
    Point local = object.parent() ? object.parent()->globalToLocal(pointer_) : pointer_;
    // Keeps the point where the object was grabbed: with x at 100 and the pointer at 110 the
    // offset is -10, so a move to 150 puts it at 140.
    dragOffset_ = {object.x() - local.x, object.y() - local.y};
}

void Stage::endDrag(DisplayObject& object) {
    // Ending the drag of an object that is not being dragged changes nothing.
    if (dragged_.get() == &object) dragged_.reset();
}

void Stage::tick() {
    // The list is complete before a clip advances, so a change to the tree cannot upset the walk.
    // Each clip is tested again because an earlier one may have stopped or removed it.
    std::vector<std::shared_ptr<Clip>> playing;
    collectPlaying(*this, playing);
    for (auto& clip : playing)
        if (clip->isPlaying() && &clip->root() == this) clip->advance();
}

bool Stage::hasPlayingClips() const {
    std::vector<std::shared_ptr<Clip>> playing;
    collectPlaying(const_cast<Stage&>(*this), playing);
    return !playing.empty();
}

}  // namespace rt
