#pragma once

#include <memory>
#include <string>
#include <vector>

#include "container.h"
#include "symbol.h"

namespace rt {

// The editor's button: up, over and down looks, taken by the pointer as a
// whole, with a hand cursor of its own.
class Button : public Container {
public:
    enum class Look { Up, Over, Down };

    explicit Button(const Symbol& symbol);

    Look look() const { return look_; }
    void setLook(Look look);

    const std::string& symbolName() const { return symbol_->name; }

    // The hit area: the box of the up look.
    Rect contentBounds() const override;
    DisplayObject* objectAt(Point local) override;

private:
    const Symbol* symbol_;
    Look look_ = Look::Up;
    std::vector<std::shared_ptr<DisplayObject>> looks_[3];
};

}  // namespace rt
