#pragma once

#include "display_object.h"
#include "symbol.h"

namespace rt {

// One SVG drawing; its box is its bounds and its hit area.
class Art : public DisplayObject {
public:
    explicit Art(const Symbol& symbol) : symbol_(&symbol) {}

    const Symbol& symbol() const { return *symbol_; }
    Rect contentBounds() const override {
        return Rect::of(symbol_->x, symbol_->y, symbol_->width, symbol_->height);
    }

private:
    const Symbol* symbol_;
};

}  // namespace rt
