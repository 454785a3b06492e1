#pragma once
// A window-like RGB24 image to draw into, and how two of them differ.
#include <cairo.h>

#include <cstddef>
#include <cstdint>

#include "platform/damage.h"

namespace damage_test {

struct Difference {
    long pixels = 0;
    rt::PixelBox box;  // encloses every differing pixel
};

struct RgbImage {
    RgbImage(int w, int h)
        : width(w), height(h), surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h)), cr(cairo_create(surface)) {}
    ~RgbImage() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    RgbImage(const RgbImage&) = delete;
    RgbImage& operator=(const RgbImage&) = delete;

    // RGB only: the top byte of an RGB24 pixel is left undefined.
    Difference differenceFrom(const RgbImage& other) const {
        cairo_surface_flush(surface);
        cairo_surface_flush(other.surface);
        const int stride = cairo_image_surface_get_stride(surface);
        const unsigned char* pa = cairo_image_surface_get_data(surface);
        const unsigned char* pb = cairo_image_surface_get_data(other.surface);
        Difference d;
        for (int y = 0; y < height; ++y) {
            const auto* ra = reinterpret_cast<const std::uint32_t*>(pa + std::ptrdiff_t(y) * stride);
            const auto* rb = reinterpret_cast<const std::uint32_t*>(pb + std::ptrdiff_t(y) * stride);
            for (int x = 0; x < width; ++x)
                if ((ra[x] ^ rb[x]) & 0x00ffffffu) {
                    ++d.pixels;
                    d.box = d.box.united({x, y, 1, 1});
                }
        }
        return d;
    }

    const int width, height;
    cairo_surface_t* surface;
    cairo_t* cr;
};

}  // namespace damage_test
