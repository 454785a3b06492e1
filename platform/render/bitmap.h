#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace rt {

class DisplayObject;

// An image with an alpha channel that display objects are drawn into, and
// its PNG bytes.
class Bitmap {
public:
    // Every pixel opaque white (A, R, G, B = 255). Throws std::runtime_error
    // when the size is negative or too large to make.
    Bitmap(int width, int height);
    Bitmap(const Bitmap& other);
    Bitmap& operator=(const Bitmap& other);
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(Bitmap&& other) noexcept;
    ~Bitmap();

    int width() const;
    int height() const;

    // Draws the object in its own coordinates: its origin at the top-left pixel,
    // one unit to one pixel; its own position, scale and visibility are not
    // applied; its children with their own transforms; hidden children skipped;
    // blended over what is there. Content left of/above the origin or beyond
    // the size is cut off. Throws AssetError for art that cannot be drawn.
    void draw(const DisplayObject& object);

    // 0xAARRGGBB, not premultiplied. Throws std::out_of_range outside the bitmap.
    std::uint32_t pixel(int x, int y) const;

    // Throws std::runtime_error on failure (an empty bitmap has no PNG form).
    std::vector<std::uint8_t> encodePng() const;
    // Reads any PNG into this pixel format; throws std::runtime_error on bad data.
    static Bitmap decodePng(const std::vector<std::uint8_t>& png);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rt
