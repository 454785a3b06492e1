/*
 * Plain value types for points, boxes and scale-and-translate transforms. Boxes carry an explicit
 * empty flag, which every operation that combines or maps them checks first, so a box of zero
 * width is not the same as no box.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace rt {

struct Point {
    double x = 0;
    double y = 0;
};

// An axis-aligned box. An empty box (nothing drawn) takes no part in unions.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool empty = true;

    static Rect of(double x, double y, double w, double h) { return Rect{x, y, w, h, false}; }

    double right() const { return x + width; }
    double bottom() const { return y + height; }

    bool contains(Point p) const {
        // Left and top edges belong to the box, right and bottom do not, so a point on a shared
        // edge hits only one neighbour.
        return !empty && p.x >= x && p.x < right() && p.y >= y && p.y < bottom();
    }

    bool intersects(const Rect& o) const {
        return !empty && !o.empty && x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }

    Rect united(const Rect& o) const {
        if (empty) return o;
        if (o.empty) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return of(l, t, r - l, b - t);
    }
};

// Scale then translate: the only transform display objects carry.
struct Transform {
    double sx = 1, sy = 1, tx = 0, ty = 0;

    Point apply(Point p) const { return {p.x * sx + tx, p.y * sy + ty}; }
    // Needs both scales to be non-zero.
    Point invert(Point p) const { return {(p.x - tx) / sx, (p.y - ty) / sy}; }

    Rect apply(const Rect& r) const {
        if (r.empty) return r;
        Point a = apply(Point{r.x, r.y}), b = apply(Point{r.right(), r.bottom()});
        // A negative scale swaps the corners, hence min and abs: x from 0 to 10 with sx = -1 and
        // tx = 5 maps to 5 and -5, giving x = -5 and width 10.
        return Rect::of(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    }

    // this after inner: first inner, then this.
    Transform then(const Transform& outer) const {
        // The outer scale also multiplies the inner offset: scale 2, offset 3, then scale 10,
        // offset 1 gives scale 20, offset 31.
        return {sx * outer.sx, sy * outer.sy, tx * outer.sx + outer.tx, ty * outer.sy + outer.ty};
    }
};

}  // namespace rt
