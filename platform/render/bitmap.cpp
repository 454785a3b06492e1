/*
 * Wraps a cairo image surface as a bitmap that can be filled by drawing display objects, read
 * pixel by pixel and turned to or from PNG. Pixels are 32-bit ARGB with colour premultiplied by
 * alpha, the form cairo keeps. Cairo has to be told of direct memory access: a flush comes before
 * reading what it drew, and a dirty mark follows writing behind its back.
 */
#include "platform/render/bitmap.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

#include "platform/render/cairo_image.h"
#include "platform/render/png_codec.h"
#include "platform/render/renderer.h"
#include "platform/runtime.h"

namespace rt {

struct Bitmap::Impl {
    cairo_surface_t* surface = nullptr;
    // The running game's renderer when it has one (its rasters are warm), else
    // one made on first draw, so repeated draws into one bitmap share rasters.
    std::shared_ptr<Renderer> renderer;

    Impl(int width, int height) {
        if (width < 0 || height < 0)
            throw std::runtime_error("bitmap: cannot make an image of " + std::to_string(width) + " x " +
                                     std::to_string(height) + " pixels");
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        // Cairo reports failure through an error surface, not a null pointer, so the status has to
        // be asked. The surface is released by hand because the destructor does not run when a
        // constructor throws.
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
            std::string why = cairo_status_to_string(cairo_surface_status(surface));
            cairo_surface_destroy(surface);
            throw std::runtime_error("bitmap: cannot make an image of " + std::to_string(width) + " x " +
                                     std::to_string(height) + " pixels: " + why);
        }
    }
    ~Impl() { cairo_surface_destroy(surface); }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    int width() const { return cairo_image_surface_get_width(surface); }
    int height() const { return cairo_image_surface_get_height(surface); }
    int stride() const { return cairo_image_surface_get_stride(surface); }
    unsigned char* data() const { return cairo_image_surface_get_data(surface); }
    // Rows are found by the stride in bytes, which cairo chooses and which may exceed width times
    // 4.
    std::uint32_t* row(int y) const {
        return reinterpret_cast<std::uint32_t*>(data() + static_cast<std::ptrdiff_t>(y) * stride());
    }
};

Bitmap::Bitmap(int width, int height) : impl_(std::make_unique<Impl>(width, height)) {
    // A new bitmap starts as opaque white, not transparent.
    for (int y = 0; y < height; ++y) std::fill_n(impl_->row(y), width, 0xffffffffu);
    cairo_surface_mark_dirty(impl_->surface);
}

// Copies the pixels but not the renderer; the copy picks its own on its first draw.
Bitmap::Bitmap(const Bitmap& other) : impl_(std::make_unique<Impl>(other.width(), other.height())) {
    cairo_surface_flush(other.impl_->surface);
    for (int y = 0; y < height(); ++y) std::memcpy(impl_->row(y), other.impl_->row(y), std::size_t(width()) * 4);
    cairo_surface_mark_dirty(impl_->surface);
}

Bitmap& Bitmap::operator=(const Bitmap& other) {
    // The copy is completed before it is moved in, so if it throws this bitmap keeps its old
    // image.
    if (this != &other) *this = Bitmap(other);
    return *this;
}

// A moved-from bitmap has no impl_, so it may only be destroyed or assigned to; even width() would
// dereference null.
Bitmap::Bitmap(Bitmap&& other) noexcept = default;
Bitmap& Bitmap::operator=(Bitmap&& other) noexcept = default;
Bitmap::~Bitmap() = default;

int Bitmap::width() const { return impl_->width(); }
int Bitmap::height() const { return impl_->height(); }

void Bitmap::draw(const DisplayObject& object) {
    // The choice is made once and kept: a bitmap first drawn into before a runtime exists stays
    // with its own renderer.
    if (!impl_->renderer) {
        Runtime* runtime = Runtime::find();
        impl_->renderer = runtime && runtime->services().renderer ? runtime->services().renderer
                                                                  : std::make_shared<Renderer>();
    }
    {
        CairoContext cr(cairo_create(impl_->surface));
        impl_->renderer->draw(cr.cr, object, Transform{});
    }
    cairo_surface_flush(impl_->surface);
}

std::uint32_t Bitmap::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height())
        throw std::out_of_range("bitmap: pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") is outside the " + std::to_string(width()) + " x " + std::to_string(height()) +
                                " image");
    std::uint32_t p = impl_->row(y)[x];
    std::uint32_t a = p >> 24;
    if (a == 0xff) return p;
    if (a == 0) return 0;
    // Undoes the premultiplication, rounding to nearest. For 0x80400000 alpha is 128 and stored
    // red 64, so red becomes (64 * 255 + 64) / 128 = 128 and the result is 0x80800000. Alpha 0 has
    // returned already, which avoids a division by zero.
    auto channel = [&](int shift) { return (((p >> shift) & 0xff) * 255 + a / 2) / a; };
    return a << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
}

std::vector<std::uint8_t> Bitmap::encodePng() const {
    cairo_surface_flush(impl_->surface);
    return png::encode(impl_->data(), width(), height(), impl_->stride());
}

Bitmap Bitmap::decodePng(const std::vector<std::uint8_t>& bytes) {
    png::Image image = png::decode(bytes);
    Bitmap bitmap(image.width, image.height);
    // Decoded rows are packed with no gap while the surface's rows follow its stride, so they are
    // copied one by one.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(bitmap.impl_->row(y), image.pixels.data() + std::size_t(y) * std::size_t(image.width),
                    std::size_t(image.width) * 4);
    cairo_surface_mark_dirty(bitmap.impl_->surface);
    return bitmap;
}

}  // namespace rt
