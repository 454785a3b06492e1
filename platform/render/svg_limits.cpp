/*
 * Keeps librsvg from being handed art that would cost too much memory. openArt() first runs
 * checkArtBeforeParsing(), which checks the file's size, searches its text for image tags, reads
 * the first bytes of each picture from its data: address or file, and finds the width and height
 * in the header. The first broken limit throws AssetError, so parsing starts only once the whole
 * text has been gone through.
 */
#include "platform/render/svg_limits.h"

#include <librsvg/rsvg.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/asset_files.h"
#include "platform/library.h"

namespace rt {

namespace {

namespace fs = std::filesystem;

// Enough of an image to find its size: JPEG puts it after any metadata.
constexpr std::size_t kImageHeadBytes = 64u << 10;

// Doubles, so the product of two 32-bit sizes cannot overflow in the pixel limit check.
struct PixelSize {
    double width, height;
};

// The caller must make sure that at + bytes lies within b. The cast keeps bytes of 0x80 and above
// from being sign-extended; 0x04 0x38 gives 1080.
std::uint32_t bigEndian(std::string_view b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | static_cast<unsigned char>(b[at + i]);
    return v;
}

// The size an image header gives, for the formats librsvg draws from PNG, JPEG and GIF.
std::optional<PixelSize> imageSize(std::string_view b) {
    // IHDR is a PNG's first chunk, which puts the width at byte 16 and the height at byte 20,
    // hence the 24 bytes needed.
    if (b.size() >= 24 && b.substr(0, 8) == "\x89PNG\r\n\x1a\n" && b.substr(12, 4) == "IHDR")
        return PixelSize{double(bigEndian(b, 16, 4)), double(bigEndian(b, 20, 4))};
    // GIF stores its sizes low byte first: 0x80 0x02 is 640.
    if (b.size() >= 10 && (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a"))
        return PixelSize{double(static_cast<unsigned char>(b[6]) | static_cast<unsigned char>(b[7]) << 8),
                         double(static_cast<unsigned char>(b[8]) | static_cast<unsigned char>(b[9]) << 8)};
    if (b.size() >= 4 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8) {
        // Walks the JPEG segments from just after the two-byte start marker. Nine bytes must
        // remain because the width in a frame header ends at at + 8.
        for (std::size_t at = 2; at + 9 <= b.size();) {
            if (static_cast<unsigned char>(b[at]) != 0xFF) return std::nullopt;
            const unsigned marker = static_cast<unsigned char>(b[at + 1]);
            // 0xFF may be repeated as fill before a marker, so move one byte and look again.
            if (marker == 0xFF) {
                ++at;
                continue;
            }
            // C0 to CF are frame headers, except C4 (Huffman tables), C8 (reserved) and CC
            // (arithmetic coding conditions).
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) return PixelSize{double(bigEndian(b, at + 7, 2)), double(bigEndian(b, at + 5, 2))};
            // The length counts its own two bytes but not the marker, so a length of 16 moves on
            // by 18. Even a length of 0 moves on by 2, so the loop ends.
            at += 2 + bigEndian(b, at + 2, 2);
        }
    }
    // Also reached when the bytes run out before a JPEG frame header.
    return std::nullopt;
}

// Takes - and _ of the URL alphabet as well as + and /; -1 marks a character outside both.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62;
    if (c == '/' || c == '_') return 63;
    return -1;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The first bytes of a data: address's content.
std::string dataHead(std::string_view address) {
    const auto comma = address.find(',');
    if (comma == std::string_view::npos) return {};
    const std::string_view meta = address.substr(0, comma), payload = address.substr(comma + 1);
    std::string out;
    if (meta.size() >= 7 && meta.substr(meta.size() - 7) == ";base64") {
        // Each character adds six bits, and a byte leaves as soon as eight are waiting: "iVBO"
        // gives 0x89 0x50 0x4E. Bits already written stay in buffer until they shift out at the
        // top, and the mask hides them.
        unsigned bits = 0, buffer = 0;
        for (char c : payload) {
            const int v = base64Value(c);
            if (v < 0) continue;  // white space and padding
            buffer = buffer << 6 | unsigned(v);
            bits += 6;
            if (bits >= 8) {
                bits -= 8;
                out.push_back(static_cast<char>(buffer >> bits & 0xFF));
                if (out.size() >= kImageHeadBytes) break;
            }
        }
        return out;
    }
    // Without base64 the payload is percent-encoded: %89 becomes one byte, while a % not followed
    // by two hex digits is kept as it stands.
    for (std::size_t i = 0; i < payload.size() && out.size() < kImageHeadBytes; ++i) {
        const int high = i + 2 < payload.size() ? hexValue(payload[i + 1]) : -1;
        const int low = high < 0 ? -1 : hexValue(payload[i + 2]);
        if (payload[i] == '%' && low >= 0) {
            out.push_back(static_cast<char>(high << 4 | low));
            i += 2;
        } else {
            out.push_back(payload[i]);
        }
    }
    return out;
}

// The head is cut to what was really read, so a short file gets no trailing zeros and one that
// does not open gives an empty head, in which imageSize() finds no size.
std::string fileHead(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string head(kImageHeadBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return head;
}

// The value of an attribute of the tag that starts at `tag`, or "" if absent.
std::string_view attribute(std::string_view text, std::size_t tag, std::string_view name) {
    const std::size_t end = text.find('>', tag);
    const std::string_view element = text.substr(tag, end == std::string_view::npos ? text.size() - tag : end - tag);
    // A match counts only with white space before it and = after it, so a search for href passes
    // over xlink:href and hreflang.
    for (std::size_t at = element.find(name); at != std::string_view::npos; at = element.find(name, at + 1)) {
        const char before = at > 0 ? element[at - 1] : ' ';
        const std::size_t eq = element.find_first_not_of(" \t\r\n", at + name.size());
        if ((before != ' ' && before != '\t' && before != '\r' && before != '\n') || eq == std::string_view::npos ||
            element[eq] != '=')
            continue;
        const std::size_t open = element.find_first_not_of(" \t\r\n", eq + 1);
        if (open == std::string_view::npos || (element[open] != '"' && element[open] != '\'')) continue;
        // The value ends at the kind of quote that opened it, so the other kind may stand inside.
        const std::size_t close = element.find(element[open], open + 1);
        if (close == std::string_view::npos) return {};
        return element.substr(open + 1, close - open - 1);
    }
    return {};
}

[[noreturn]] void refuse(const fs::path& svg, const std::string& what) {
    throw AssetError(svg.string() + ": " + what);
}

}  // namespace

void checkArtBeforeParsing(const fs::path& svgFile) {
    if (std::string why = unreadableBecause(svgFile); !why.empty())
        throw AssetError(svgFile.string() + " cannot be read: the file " + why);
    // The size is checked before the text is read, so an oversized file is not loaded just to be
    // refused.
    std::error_code ec;
    const auto bytes = fs::file_size(svgFile, ec);
    if (!ec && bytes > kMaxArtFileBytes)
        refuse(svgFile, "is " + std::to_string(bytes) + " bytes, more than the " + std::to_string(kMaxArtFileBytes) +
                            " an art file may have");
    std::ifstream in(svgFile, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t tag = text.find("<image"); tag != std::string::npos; tag = text.find("<image", tag + 1)) {
        // The name must end here, or a longer tag name starting with image would match. Text that
        // stops right after the name counts as a closed tag.
        const char after = tag + 6 < text.size() ? text[tag + 6] : '>';
        if (after != ' ' && after != '\t' && after != '\r' && after != '\n' && after != '/' && after != '>') continue;
        // The address is a view into text, which must stay unchanged while it is used.
        std::string_view address = attribute(text, tag, "href");
        if (address.empty()) address = attribute(text, tag, "xlink:href");
        if (address.empty()) continue;
        const bool data = address.substr(0, 5) == "data:";
        std::string head;
        std::string source = data ? std::string("a data: address") : "'" + std::string(address) + "'";
        if (data) {
            head = dataHead(address.substr(5));
        } else {
            // librsvg itself reads only files in the SVG's folder or below it.
            const fs::path given = fs::path(std::string(address)).lexically_normal();
            // Works on the normalised path: a/../b.png becomes b.png and passes, a/../../b.png
            // becomes ../b.png and is refused. The colon test turns down addresses with a scheme.
            if (!given.is_relative() || given.empty() || *given.begin() == ".." ||
                address.find(':') != std::string_view::npos)
                refuse(svgFile, "embeds the image " + source + ", which lies outside its folder");
            const fs::path image = svgFile.parent_path() / given;
            if (std::string why = unreadableBecause(image); !why.empty())
                refuse(svgFile, "embeds the image " + source + ", which " + why);
            head = fileHead(image);
        }
        const auto size = imageSize(head);
        if (!size) refuse(svgFile, "embeds an image from " + source + " whose size cannot be read (PNG, JPEG or GIF)");
        if (size->width * size->height > kMaxEmbeddedImagePixels)
            refuse(svgFile, "embeds an image of " + std::to_string(std::uint64_t(size->width)) + " x " +
                                std::to_string(std::uint64_t(size->height)) + " pixels from " + source +
                                ", more than the " + std::to_string(std::uint64_t(kMaxEmbeddedImagePixels)) +
                                " pixels allowed");
    }
}

// The message is copied before the error is freed; null gives "unknown error".
std::string rsvgErrorText(GError* error) {
    std::string text = error && error->message ? error->message : "unknown error";
    if (error) g_error_free(error);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

RsvgHandle* openArt(const fs::path& svgFile) {
    checkArtBeforeParsing(svgFile);
    GError* error = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(svgFile.c_str(), &error);
    if (!handle) {
        // The domain has to be read before rsvgErrorText() frees the error. Anything but an I/O or
        // file error, a null one included, is reported as an invalid SVG.
        const bool io = error && (error->domain == G_IO_ERROR || error->domain == G_FILE_ERROR);
        throw AssetError(svgFile.string() + (io ? " cannot be read: " : " is not a valid SVG: ") + rsvgErrorText(error));
    }
    // Fixes how physical lengths become pixels: 1in is 96 pixels.
    rsvg_handle_set_dpi(handle, 96);
    return handle;
}

}  // namespace rt
