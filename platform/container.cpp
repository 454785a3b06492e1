/*
 * Keeps an ordered list of children, bottom first, and their parent pointers in step with it.
 * Insertion goes through addChildAt and removal through removeChildAt, so a child leaves its old
 * parent before it joins a new one; setChildIndex only reorders and leaves the parent alone. The
 * list owns the children, while parent_ is a plain pointer that must be cleared on removal.
 */
#include "container.h"

#include <algorithm>

#include "clip.h"

namespace rt {

Container::~Container() {
    // A child may outlive its container through another owner and must not keep a dangling parent.
    for (auto& child : children_) child->parent_ = nullptr;
}

void Container::addChild(std::shared_ptr<DisplayObject> child) {
    std::size_t top = children_.size();
    // A child already here is taken out first: adding A to A, B, C aims at index 2, the top of the
    // remaining B, C.
    if (child->parent_ == this) --top;
    addChildAt(std::move(child), top);
}

void Container::addChildAt(std::shared_ptr<DisplayObject> child, std::size_t index) {
    // The index therefore applies to the list without the child, if it was already here.
    if (child->parent_) child->parent_->removeChild(*child);
    index = std::min(index, children_.size());
    child->parent_ = this;
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
    child->damage();
}

void Container::removeChild(const DisplayObject& child) {
    int i = indexOf(child);
    if (i >= 0) removeChildAt(static_cast<std::size_t>(i));
}

void Container::removeChildAt(std::size_t index) {
    if (index >= children_.size()) return;
    // Keep the child alive until it is fully detached.
    std::shared_ptr<DisplayObject> child = children_[index];
    // Called while the child still has its parent and place.
    child->damage();
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    child->parent_ = nullptr;
}

int Container::indexOf(const DisplayObject& child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == &child) return static_cast<int>(i);
    return -1;
}

void Container::setChildIndex(const DisplayObject& child, std::size_t index) {
    int from = indexOf(child);
    if (from < 0) return;
    auto keep = children_[static_cast<std::size_t>(from)];
    children_.erase(children_.begin() + from);
    // Positions count with the child taken out: moving A to 1 in A, B, C gives B, A, C.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->damage();
}

void Container::raiseToTop(const DisplayObject& child) {
    // The check keeps size() - 1 from wrapping round on an empty list.
    if (!children_.empty()) setChildIndex(child, children_.size() - 1);
}

std::shared_ptr<DisplayObject> Container::childByName(const std::string& name) const {
    // Searches direct children only; among equal names the lowest one wins.
    for (const auto& child : children_)
        if (child->name() == name) return child;
    return nullptr;
}

Rect Container::contentBounds() const {
    Rect box;
    for (const auto& child : children_) box = box.united(child->bounds());
    return box;
}

DisplayObject* Container::objectAt(Point local) {
    if (!visible()) return nullptr;
    // Goes from the top down, so the object drawn in front is hit first. The point is converted to
    // each child's own coordinates, and the container itself is never the answer.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        DisplayObject& child = **it;
        if (!child.visible()) continue;
        if (DisplayObject* hit = child.objectAt(child.transform().invert(local))) return hit;
    }
    return nullptr;
}

std::string Container::describe() const {
    std::string path;
    // Walks up to the root, putting each part in front. An unnamed Main clip holding "container",
    // which holds clip "mc" at frame 3, gives Main/container/mc frame 3.
    for (const DisplayObject* node = this; node; node = node->parent()) {
        std::string part = node->name().empty() ? std::string("(unnamed)") : node->name();
        if (auto* clip = dynamic_cast<const Clip*>(node)) {
            if (node->name().empty() && !clip->symbolName().empty()) part = clip->symbolName();
            if (node == this) part += " frame " + std::to_string(clip->currentFrame());
        }
        path = path.empty() ? part : part + "/" + path;
    }
    if (auto* clip = dynamic_cast<const Clip*>(this); clip && !clip->symbol().definedIn.empty())
        path = clip->symbol().definedIn.string() + ": " + path;
    return path;
}

}  // namespace rt
