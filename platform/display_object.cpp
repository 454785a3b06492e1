/*
 * Implements changes to a node of the display tree and the walks up its parents. Setters that
 * alter the picture report the node's box to the stage before and after the change, so both the
 * old and the new place are redrawn. Without a stage above the node, damage reports and drags do
 * nothing.
 */
#include "display_object.h"

#include "container.h"
#include "stage.h"

namespace rt {

DisplayObject::~DisplayObject() = default;

void DisplayObject::setX(double x) {
    if (x_ == x) return;
    damage();
    x_ = x;
    damage();
}

void DisplayObject::setY(double y) {
    if (y_ == y) return;
    damage();
    y_ = y;
    damage();
}

void DisplayObject::setPosition(double x, double y) {
    if (x_ == x && y_ == y) return;
    damage();
    x_ = x;
    y_ = y;
    damage();
}

void DisplayObject::setScale(double sx, double sy) {
    if (scaleX_ == sx && scaleY_ == sy) return;
    damage();
    scaleX_ = sx;
    scaleY_ = sy;
    damage();
}

void DisplayObject::setVisible(bool visible) {
    if (visible_ == visible) return;
    // A hidden object reports nothing, so only one of the two calls counts: this one when hiding,
    // the later one when showing.
    damage();
    visible_ = visible;
    damage();
}

const DisplayObject& DisplayObject::root() const {
    const DisplayObject* node = this;
    while (node->parent_) node = node->parent_;
    return *node;
}

Stage* DisplayObject::stage() const {
    // The cast gives null when the topmost ancestor is not a Stage, as in a detached subtree.
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(&root()));
}

bool DisplayObject::isShown() const {
    for (const DisplayObject* node = this; node; node = node->parent_)
        if (!node->visible_) return false;
    return true;
}

Transform DisplayObject::transformToRoot() const {
    Transform t = transform();
    // Goes from the inside out, so each parent's scale also acts on the offsets collected so far.
    for (const DisplayObject* node = parent_; node; node = node->parent_) t = t.then(node->transform());
    return t;
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
    return boundsInRoot().intersects(other.boundsInRoot());
}

DisplayObject* DisplayObject::objectAt(Point local) {
    if (!visible_) return nullptr;
    return contentBounds().contains(local) ? this : nullptr;
}

void DisplayObject::startDrag() {
    if (Stage* s = stage()) s->beginDrag(*this);
}

void DisplayObject::stopDrag() {
    if (Stage* s = stage()) s->endDrag(*this);
}

void DisplayObject::damage() const {
    Stage* s = stage();
    if (!s || !isShown()) return;
    if (this == s) {
        s->damageEverything();
        return;
    }
    // Stage coordinates: the stage's own transform is not drawn.
    Transform t = transform();
    // Stops below the stage, unlike transformToRoot, which includes the root's own transform.
    for (const DisplayObject* node = parent_; node && node != s; node = node->parent_) t = t.then(node->transform());
    s->addDamage(t.apply(contentBounds()));
}

}  // namespace rt
