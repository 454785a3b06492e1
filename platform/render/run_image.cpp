/*
 * Packs a Cairo image into runs of equal pixels and writes a chosen rectangle of it back out. of()
 * builds two tables: the runs, and for each row the index of its first run, which a row equal to
 * the one above shares. decode() enters a row through that index and follows the runs to the box's
 * right edge, so rows need no end marker.
 */
#include "platform/render/run_image.h"

#include <algorithm>
#include <cstring>

namespace rt {

std::optional<RunImage> RunImage::of(cairo_surface_t* surface) {
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return std::nullopt;
    cairo_surface_flush(surface);
    RunImage image;
    image.width_ = cairo_image_surface_get_width(surface);
    image.height_ = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    if (!data || image.width_ <= 0 || image.height_ <= 0) return std::nullopt;
    const std::size_t most = std::size_t(stride) * std::size_t(image.height_) / 4;
    image.rowStart_.reserve(std::size_t(image.height_));
    for (int y = 0; y < image.height_; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
        // Comparing width * 4 bytes leaves the stride's padding out of the test.
        if (y > 0 && std::memcmp(row, row - stride / 4, std::size_t(image.width_) * 4) == 0) {
            image.rowStart_.push_back(image.rowStart_.back());
            continue;
        }
        image.rowStart_.push_back(std::uint32_t(image.runs_.size()));
        for (int x = 0; x < image.width_;) {
            int end = x + 1;
            while (end < image.width_ && row[end] == row[x]) ++end;
            image.runs_.push_back(Run{std::uint32_t(end - x), row[x]});
            x = end;
        }
        // Checked after each row that added runs, so noisy art is given up early. At 400 x 100
        // pixels with a stride of 1600 the limit is 40000 bytes.
        if (image.bytes() > most) return std::nullopt;
    }
    image.runs_.shrink_to_fit();
    return image;
}

std::size_t RunImage::bytes() const {
    return runs_.size() * sizeof(Run) + rowStart_.size() * sizeof(std::uint32_t) + sizeof(RunImage);
}

void RunImage::decode(const PixelBox& part, unsigned char* out, int stride) const {
    const PixelBox box = part.intersected(PixelBox{0, 0, width_, height_});
    for (int y = box.y; y < box.bottom(); ++y) {
        auto* target = reinterpret_cast<std::uint32_t*>(out + std::ptrdiff_t(y - part.y) * stride) + (box.x - part.x);
        const Run* run = runs_.data() + rowStart_[std::size_t(y)];
        // With run lengths 5, 3, 8 and box.x = 6, the search skips the first run and stops at the
        // second with x = 5.
        int x = 0;  // where the run starts
        while (x + int(run->length) <= box.x) x += int(run++->length);
        for (int at = box.x; at < box.right(); ++run) {
            const int end = std::min(x + int(run->length), box.right());
            target = std::fill_n(target, end - at, run->pixel);
            at = end;
            x += int(run->length);
        }
    }
}

}  // namespace rt
