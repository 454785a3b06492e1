#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "display_object.h"

namespace rt {

// Raised when code asks for a placed instance that is not there: a layout or
// code fault, named precisely so it can be fixed.
class MissingInstance : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A display object with ordered children, bottom first.
class Container : public DisplayObject {
public:
    ~Container() override;

    std::size_t numChildren() const { return children_.size(); }
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
    std::shared_ptr<DisplayObject> childAt(std::size_t index) const { return children_.at(index); }

    // Adds on top (moving it there if it is already a child; taking it from another parent).
    void addChild(std::shared_ptr<DisplayObject> child);
    void addChildAt(std::shared_ptr<DisplayObject> child, std::size_t index);
    void removeChild(const DisplayObject& child);
    void removeChildAt(std::size_t index);
    bool contains(const DisplayObject& child) const { return indexOf(child) >= 0; }
    int indexOf(const DisplayObject& child) const;
    void setChildIndex(const DisplayObject& child, std::size_t index);
    // Moves a child to the top of the stacking order.
    void raiseToTop(const DisplayObject& child);

    // The bottom-most child with this instance name, or null.
    std::shared_ptr<DisplayObject> childByName(const std::string& name) const;

    // The named child as T; throws MissingInstance naming this container when absent.
    template <class T = DisplayObject>
    std::shared_ptr<T> get(const std::string& name) const {
        auto child = std::dynamic_pointer_cast<T>(childByName(name));
        if (!child) throw MissingInstance(describe() + ": no instance named '" + name + "' of the expected kind");
        return child;
    }

    Rect contentBounds() const override;
    DisplayObject* objectAt(Point local) override;

    // For messages: the library file of a clip's symbol, then the path of
    // instance names from the root, and for clips the frame.
    virtual std::string describe() const;

private:
    std::vector<std::shared_ptr<DisplayObject>> children_;
};

}  // namespace rt
