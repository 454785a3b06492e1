/*
 * Turns premultiplied 32-bit pixels into PNG bytes and back, using libpng with in-memory read and
 * write callbacks. Encoding first scans the alpha to choose three or four bytes per pixel, then
 * converts and writes one row at a time through a shared row buffer. Decoding checks the
 * signature, reads the header to learn the size, allocates the rows, reads them as RGBA and
 * premultiplies at the end. The functions that can be jumped back into return false with the text
 * in Failure, and encode and decode turn that into an exception.
 */
#include "platform/render/png_codec.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <stdexcept>
#include <string>

namespace rt::png {

namespace {

// libpng reports errors by longjmp, so everything that crosses it is plain
// data and every C++ object lives in a caller's frame.
struct Failure {
    // Starts zeroed, and copies stop at 255 characters, so a long message is cut but still
    // terminated.
    char message[256] = "";
};

// libpng requires its error handler not to return, so this stores the text and jumps to the latest
// setjmp.
void onError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<Failure*>(png_get_error_ptr(png));
    std::strncpy(failure->message, message ? message : "unknown error", sizeof failure->message - 1);
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// Adding half of alpha rounds to nearest: channel 64 at alpha 128 gives (16320 + 64) / 128 = 128.
// The channel must not exceed alpha, or the result passes 255 and the cast wraps. Alpha 0 would
// divide by zero, so it yields 0.
std::uint8_t unpremultiply(std::uint32_t channel, std::uint32_t alpha) {
    return static_cast<std::uint8_t>(alpha == 0 ? 0 : (channel * 255 + alpha / 2) / alpha);
}

std::uint32_t premultiply(std::uint32_t channel, std::uint32_t alpha) { return (channel * alpha + 127) / 255; }

// ---- encoding -----------------------------------------------------------

void writeBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    bool ok = true;
    try {
        out->insert(out->end(), data, data + size);
    } catch (...) {
        ok = false;
    }
    // Raised only after the handler has ended: an exception must not unwind through libpng's C
    // frames, and a jump out of the catch block would skip the exception's own cleanup.
    if (!ok) png_error(png, "out of memory");
}

void flushBytes(png_structp) {}

// Expects room in out for three bytes per pixel when opaque, else four. Opaque pixels skip the
// division because premultiplying by 255 changes nothing.
void convertRow(const std::uint32_t* in, int width, bool opaque, std::uint8_t* out) {
    for (int x = 0; x < width; ++x) {
        std::uint32_t p = in[x];
        std::uint32_t a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        if (opaque) {
            *out++ = static_cast<std::uint8_t>(r);
            *out++ = static_cast<std::uint8_t>(g);
            *out++ = static_cast<std::uint8_t>(b);
        } else {
            *out++ = unpremultiply(r, a);
            *out++ = unpremultiply(g, a);
            *out++ = unpremultiply(b, a);
            *out++ = static_cast<std::uint8_t>(a);
        }
    }
}

bool writeImage(const unsigned char* data, int width, int height, int stride, bool opaque,
                std::vector<std::uint8_t>& out, std::vector<std::uint8_t>& row, Failure& failure) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, onError, onWarning);
    if (!png) {
        std::strncpy(failure.message, "libpng could not start", sizeof failure.message - 1);
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::strncpy(failure.message, "libpng could not start", sizeof failure.message - 1);
        return false;
    }
    // An error in any later libpng call comes back here with the message already stored. The two
    // pointers are not changed after this point, so they still hold valid values for the cleanup.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, writeBytes, flushBytes);
    // Speed over size: a picture is saved while the player waits.
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // The row number is widened before multiplying so that the byte offset of a tall image
        // does not overflow int.
        convertRow(reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride), width,
                   opaque, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// ---- decoding -----------------------------------------------------------

struct Source {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at;
};

void readBytes(png_structp png, png_bytep out, png_size_t size) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    // The position never passes the size, so the subtraction cannot wrap. With 100 bytes and 90
    // consumed, a request for 12 exceeds the 10 left and fails before anything is copied.
    if (size > source->size - source->at) png_error(png, "the data ends early");
    std::memcpy(out, source->data + source->at, size);
    source->at += size;
}

struct Reading {
    png_structp png = nullptr;
    png_infop info = nullptr;
    Failure failure;
    Source source{};
    // Frees the libpng structs on success and when failDecode throws; info may still be null if
    // its creation failed.
    ~Reading() {
        if (png) png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

// Reads the header and asks libpng for 8-bit RGBA rows whatever the file holds.
bool readHeader(Reading& r, png_uint_32& width, png_uint_32& height) {
    if (setjmp(png_jmpbuf(r.png))) return false;
    png_set_read_fn(r.png, &r.source, readBytes);
    // Larger dimensions fail while the header is read, before decode sizes its buffers from them.
    png_set_user_limits(r.png, 32767, 32767);
    png_read_info(r.png, r.info);
    int depth = 0, type = 0;
    png_get_IHDR(r.png, r.info, &width, &height, &depth, &type, nullptr, nullptr, nullptr);
    png_set_expand(r.png);
    if (depth == 16) png_set_scale_16(r.png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(r.png);
    // An opaque alpha byte is added only when neither the colour type nor a tRNS chunk supplies
    // one. Plain 8-bit gray thus grows from one byte to three, then four.
    if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(r.png, r.info, PNG_INFO_tRNS))
        png_set_filler(r.png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(r.png);
    png_read_update_info(r.png, r.info);
    // The row pointers made later each have width * 4 bytes, so any other row size would write
    // outside them.
    if (png_get_rowbytes(r.png, r.info) != static_cast<png_size_t>(width) * 4)
        png_error(r.png, "unexpected row layout");
    return true;
}

bool readRows(Reading& r, png_bytepp rows) {
    // Set again because the jump target from readHeader died when that function returned.
    if (setjmp(png_jmpbuf(r.png))) return false;
    png_read_image(r.png, rows);
    // Reads the chunks after the pixels too, so data cut off there is also an error.
    png_read_end(r.png, nullptr);
    return true;
}

[[noreturn]] void failDecode(const std::string& why) { throw std::runtime_error("PNG decoding: " + why); }

}  // namespace

std::vector<std::uint8_t> encode(const unsigned char* data, int width, int height, int stride) {
    if (width <= 0 || height <= 0)
        throw std::runtime_error("PNG encoding: a picture of " + std::to_string(width) + " x " +
                                 std::to_string(height) + " pixels has no PNG form");
    bool opaque = true;
    for (int y = 0; y < height && opaque; ++y) {
        auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x)
            if ((row[x] >> 24) != 0xff) {
                opaque = false;
                break;
            }
    }
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * (opaque ? 3 : 4));
    Failure failure;
    if (!writeImage(data, width, height, stride, opaque, out, row, failure))
        throw std::runtime_error(std::string("PNG encoding failed: ") + failure.message);
    return out;
}

Image decode(const std::vector<std::uint8_t>& bytes) {
    // The length test comes first so the signature check has its eight bytes.
    if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) failDecode("the data is not a PNG file");
    Reading r;
    r.source = Source{bytes.data(), bytes.size(), 0};
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r.failure, onError, onWarning);
    if (!r.png) failDecode("libpng could not start");
    r.info = png_create_info_struct(r.png);
    if (!r.info) failDecode("libpng could not start");

    png_uint_32 width = 0, height = 0;
    if (!readHeader(r, width, height)) failDecode(r.failure.message);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    std::vector<png_bytep> rows(height);
    // These point into rgba, which must not be resized until the rows are read.
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = rgba.data() + static_cast<std::size_t>(y) * width * 4;
    if (!readRows(r, rows.data())) failDecode(r.failure.message);

    Image image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.resize(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        const std::uint8_t* p = &rgba[i * 4];
        std::uint32_t a = p[3];
        // For example, RGBA 200, 100, 50, 128 becomes 0x80643219.
        image.pixels[i] = a << 24 | premultiply(p[0], a) << 16 | premultiply(p[1], a) << 8 | premultiply(p[2], a);
    }
    return image;
}

}  // namespace rt::png
