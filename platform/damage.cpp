#include "damage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace rt {

PixelBox PixelBox::united(const PixelBox& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    int l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
}

PixelBox PixelBox::intersected(const PixelBox& o) const {
    int l = std::max(x, o.x), t = std::max(y, o.y);
    int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    if (r <= l || b <= t) return {};
    return {l, t, r - l, b - t};
}

void Damage::add(const Rect& stageBox) {
    if (stageBox.empty || everything_) return;
    if (!std::isfinite(stageBox.x) || !std::isfinite(stageBox.y) || !std::isfinite(stageBox.width) ||
        !std::isfinite(stageBox.height)) {
        everything_ = true;
        return;
    }
    boxes_.push_back(stageBox);
}

std::vector<PixelBox> Damage::pixelBoxes(const Transform& toDevice, const PixelBox& within, int margin) const {
    if (everything_) return within.empty() ? std::vector<PixelBox>{} : std::vector<PixelBox>{within};
    std::vector<PixelBox> out;
    for (const Rect& box : boxes_) {
        Rect device = toDevice.apply(box);
        // Far off the window: clamp before converting so the ints cannot overflow.
        auto clamp = [&](double v, int lo, int hi) { return std::clamp(v, double(lo), double(hi)); };
        double l = clamp(std::floor(device.x) - margin, within.x, within.right());
        double t = clamp(std::floor(device.y) - margin, within.y, within.bottom());
        double r = clamp(std::ceil(device.right()) + margin, within.x, within.right());
        double b = clamp(std::ceil(device.bottom()) + margin, within.y, within.bottom());
        PixelBox pixels{int(l), int(t), int(r - l), int(b - t)};
        if (!pixels.empty()) out.push_back(pixels);
    }
    return mergeBoxes(std::move(out));
}

std::vector<PixelBox> mergeBoxes(std::vector<PixelBox> boxes, std::size_t most) {
    // The pixels a merge would draw that neither box needs, against what drawing
    // both apart draws twice: a merge is taken when it costs less than that
    // overlap plus a quarter of the smaller box.
    auto waste = [](const PixelBox& a, const PixelBox& b) {
        long long overlap = a.intersected(b).area();
        return a.united(b).area() - (a.area() + b.area() - overlap) - overlap - std::min(a.area(), b.area()) / 4;
    };
    // A frame that changed in many places (a new screen, a new step) is drawn as one box.
    if (boxes.size() > 4 * most) {
        PixelBox all;
        for (const PixelBox& b : boxes) all = all.united(b);
        return {all};
    }
    while (boxes.size() > 1) {
        std::size_t bi = 0, bj = 0;
        long long best = std::numeric_limits<long long>::max();
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                if (long long w = waste(boxes[i], boxes[j]); w < best) best = w, bi = i, bj = j;
        if (best > 0 && boxes.size() <= most) break;
        boxes[bi] = boxes[bi].united(boxes[bj]);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bj));
    }
    return boxes;
}

}  // namespace rt
