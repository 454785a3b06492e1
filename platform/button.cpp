/*
 * Makes the instances for all three looks up front and shows one look at a time by swapping the
 * children. Bounds and hits use the up look whatever is shown, so the hit area does not follow the
 * look.
 */
#include "button.h"

#include "runtime.h"

namespace rt {

Button::Button(const Symbol& symbol) : symbol_(&symbol) {
    setHandCursor(true);
    const Library& library = Runtime::current().library();
    const std::vector<Placement>* lists[3] = {&symbol.up, &symbol.over, &symbol.down};
    for (int look = 0; look < 3; ++look) {
        // An empty over or down look gets its own instances of the up placements.
        const auto& placements = lists[look]->empty() ? symbol.up : *lists[look];
        for (const Placement& p : placements) {
            looks_[look].push_back(library.place(p));
        }
    }
    for (auto& object : looks_[0]) addChild(object);
}

void Button::setLook(Look look) {
    if (look == look_) return;
    while (numChildren() > 0) removeChildAt(numChildren() - 1);
    look_ = look;
    // looks_ owns the objects of hidden looks too, so they return with their state kept.
    for (auto& object : looks_[static_cast<int>(look)]) addChild(object);
}

Rect Button::contentBounds() const {
    Rect box;
    for (const auto& object : looks_[0]) box = box.united(object->bounds());
    return box;
}

DisplayObject* Button::objectAt(Point local) {
    if (!visible()) return nullptr;
    return contentBounds().contains(local) ? this : nullptr;
}

}  // namespace rt
