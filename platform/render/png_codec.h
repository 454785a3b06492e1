#pragma once

#include <cstdint>
#include <vector>

// PNG bytes to and from pixels laid out as Cairo's ARGB32 images hold them:
// native-endian 32-bit words, premultiplied alpha.
namespace rt::png {

// 8-bit RGB when every pixel is opaque, else 8-bit RGBA; fast compression.
// Throws std::runtime_error.
std::vector<std::uint8_t> encode(const unsigned char* data, int width, int height, int stride);

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // row by row, no padding
};

// Any PNG libpng reads. Throws std::runtime_error on bad data.
Image decode(const std::vector<std::uint8_t>& bytes);

}  // namespace rt::png
