#pragma once

#include <memory>
#include <string>

#include "event_dispatcher.h"
#include "geometry.h"

namespace rt {

class Container;
class Stage;

// A node of the display tree: name, position, scale, visibility and a box.
// Objects are shared: whoever holds a pointer keeps the object alive.
class DisplayObject : public EventDispatcher {
public:
    DisplayObject() = default;
    ~DisplayObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double x);
    void setY(double y);
    void setPosition(double x, double y);

    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScale(double sx, double sy);

    bool visible() const { return visible_; }
    void setVisible(bool visible);

    // The hand cursor over this object (clips acting as buttons switch it on).
    bool handCursor() const { return handCursor_; }
    void setHandCursor(bool on) { handCursor_ = on; }

    Container* parent() const { return parent_; }
    // The topmost ancestor (this object itself when it has no parent).
    const DisplayObject& root() const;
    // The stage this object is shown on, or null when it is not on one.
    Stage* stage() const;
    // Shown: visible, with every ancestor visible.
    bool isShown() const;

    // This object's own transform in its parent.
    Transform transform() const { return {scaleX_, scaleY_, x_, y_}; }
    // From this object's coordinates to its root's.
    Transform transformToRoot() const;
    Point localToGlobal(Point p) const { return transformToRoot().apply(p); }
    Point globalToLocal(Point p) const { return transformToRoot().invert(p); }

    // The box of everything drawn by this object and its children, shown or
    // hidden, in its own coordinates.
    virtual Rect contentBounds() const { return {}; }
    // That box in the parent's coordinates.
    Rect bounds() const { return transform().apply(contentBounds()); }
    Rect boundsInRoot() const { return transformToRoot().apply(contentBounds()); }
    double width() const { return bounds().width; }
    double height() const { return bounds().height; }

    // Whether the two objects' boxes intersect, both taken in the root's coordinates.
    bool hitTestObject(const DisplayObject& other) const;

    // The deepest shown object that takes the pointer at a point of this
    // object's coordinates, or null.
    virtual DisplayObject* objectAt(Point local);

    // Follow the pointer, keeping the offset it has now; unbounded.
    void startDrag();
    void stopDrag();

    template <class T>
    std::shared_ptr<T> sharedAs() {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }

    // Records this object's box, when it is shown on a stage, as to be drawn
    // again. Anything that changes what it draws calls this before and after.
    void damage() const;

protected:
    bool holdsOwnersStrongly() const override { return false; }

private:
    friend class Container;
    std::string name_;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1;
    bool visible_ = true;
    bool handCursor_ = false;
    Container* parent_ = nullptr;  // the parent owns us; it clears this on removal
};

}  // namespace rt
