/*
 * Checks that drawing display objects into a bitmap gives the expected pixels, and that PNG
 * encoding and decoding keep them. The drawing tests build clips by symbol name through the
 * fixture's runtime, draw them, often by way of picture, and compare chosen pixels with tables of
 * probes. Pixels are 32-bit values with alpha in the top byte, then red, green and blue. The codec
 * is tested from two sides: bitmaps are encoded and decoded again, and small PNGs are written
 * directly with libpng so that the decoder also meets palettes, grey levels, 16-bit samples and
 * interlacing.
 */
#include "platform/render/bitmap.h"

#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <set>
#include <stdexcept>
#include <vector>

#include "platform/button.h"
#include "platform/clip.h"
#include "render_fixture.h"

namespace {

using rt::Bitmap;

// The picture a level saves: the object's size, dropping fractions, drawn in its own coordinates.
Bitmap picture(const rt::DisplayObject& object) {
    // The casts cut towards zero, so a box of 640.7 by 480.2 gives a bitmap of 640 by 480.
    Bitmap bitmap(static_cast<int>(object.width()), static_cast<int>(object.height()));
    bitmap.draw(object);
    return bitmap;
}

// Both sides go through hex so that a failure prints colours as eight hex digits instead of
// decimal numbers.
void expectPixels(const Bitmap& bitmap, const std::vector<Probe>& probes) {
    for (const Probe& p : probes)
        EXPECT_EQ(hex(bitmap.pixel(p.x, p.y)), hex(p.expected)) << "at (" << p.x << ", " << p.y << ")";
}

// Shifting by 24 leaves the alpha byte alone; 0xff is fully opaque. The misses are counted so that
// a bad bitmap gives one failure, not one for each pixel.
void expectOpaque(const Bitmap& bitmap) {
    int transparent = 0;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x)
            if ((bitmap.pixel(x, y) >> 24) != 0xff) ++transparent;
    EXPECT_EQ(transparent, 0);
}

TEST(Bitmap, StartsOpaqueWhiteAtItsSize) {
    struct Case {
        int width, height;
    };
    for (Case c : {Case{1, 1}, Case{3, 2}, Case{64, 33}, Case{1024, 600}}) {
        Bitmap bitmap(c.width, c.height);
        EXPECT_EQ(bitmap.width(), c.width);
        EXPECT_EQ(bitmap.height(), c.height);
        // One count for the whole bitmap: a wrong 1024 x 600 case would otherwise report up to
        // 614400 failures.
        int notWhite = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                if (bitmap.pixel(x, y) != colour::white) ++notWhite;
        EXPECT_EQ(notWhite, 0) << c.width << " x " << c.height;
    }
}

TEST(Bitmap, RejectsPixelsOutsideAndImpossibleSizes) {
    Bitmap bitmap(4, 3);
    struct Case {
        int x, y;
    };
    // Valid positions here are 0..3 by 0..2, so the cases are one step outside on each side, plus
    // the corner just past both ends.
    for (Case c : {Case{-1, 0}, Case{0, -1}, Case{4, 0}, Case{0, 3}, Case{4, 3}})
        EXPECT_THROW(bitmap.pixel(c.x, c.y), std::out_of_range) << c.x << ", " << c.y;
    EXPECT_THROW(Bitmap(-1, 5), std::runtime_error);
    // Only 80000 pixels, so it is the length of the side that has to be refused, not the total
    // size.
    EXPECT_THROW(Bitmap(40000, 2), std::runtime_error);
    // Creating the empty bitmap and encoding it are one expression, so the expectation holds
    // whichever of the two throws.
    EXPECT_THROW(Bitmap(0, 0).encodePng(), std::runtime_error);
}

using BitmapDraw = RenderTest;

TEST_F(BitmapDraw, FractionalBoxGivesWholePixelsFilledToTheEdge) {
    auto clip = make("wideClip");
    EXPECT_DOUBLE_EQ(clip->width(), 640.7);
    EXPECT_DOUBLE_EQ(clip->height(), 480.2);
    Bitmap bitmap = picture(*clip);
    EXPECT_EQ(bitmap.width(), 640);
    EXPECT_EQ(bitmap.height(), 480);
    // The four corners are probed because the fraction is cut off: column 639 and row 479 lie
    // wholly inside the 640.7 by 480.2 box and must have the full colour, not a blend with white.
    expectPixels(bitmap, {{0, 0, colour::slate}, {639, 0, colour::slate}, {0, 479, colour::slate},
                          {639, 479, colour::slate}, {320, 240, colour::slate}});
}

TEST_F(BitmapDraw, TransparentAreasComeOutWhiteAndNoPixelIsTransparent) {
    // holes: green, then a clear gap, then 50% black, placed at (10, 10).
    auto clip = make("holesClip");
    Bitmap bitmap = picture(*clip);
    ASSERT_EQ(bitmap.width(), 60);
    ASSERT_EQ(bitmap.height(), 20);
    expectPixels(bitmap, {{5, 5, colour::white}, {15, 15, colour::green}, {40, 15, colour::white}});
    // Half-transparent black over white gives 255 * 0.5 = 127.5 in each colour channel. The
    // tolerance of 1.5 leaves room for rounding in the blend, while alpha must be exactly 0xff.
    std::uint32_t half = bitmap.pixel(55, 15);
    EXPECT_EQ(half >> 24, 0xffu);
    EXPECT_NEAR(double((half >> 16) & 0xff), 127.5, 1.5) << hex(half);
    expectOpaque(bitmap);

    // Drawing again blends over what is there.
    bitmap.draw(*clip);
    // The second pass halves the channel again, 127.5 * 0.5 = 63.75, whereas a draw that cleared
    // the bitmap first would give 127.5 once more. The clear gap has to stay pure white through
    // both passes.
    EXPECT_NEAR(double((bitmap.pixel(55, 15) >> 16) & 0xff), 63.75, 1.5) << hex(bitmap.pixel(55, 15));
    EXPECT_EQ(bitmap.pixel(40, 15), colour::white);
    expectOpaque(Bitmap::decodePng(bitmap.encodePng()));
}

TEST_F(BitmapDraw, ContentLeftOfOrAboveTheOriginIsCut) {
    // red at (-10, -10), blue at (30, 0), a hidden blue at (60, 20): the box runs from -10 to 80 and -10 to 40.
    auto clip = make("reachesOut");
    // The size comes from the whole box, 80 + 10 by 40 + 10, but pixel (0, 0) is the object's
    // origin and not the corner of the box. The ten columns and rows cut off at the left and top
    // therefore turn up as blank space at the right and bottom.
    Bitmap bitmap = picture(*clip);
    ASSERT_EQ(bitmap.width(), 90);
    ASSERT_EQ(bitmap.height(), 50);
    expectPixels(bitmap, {
                             {0, 0, colour::red},       // the part of the red square right of and below the origin
                             {9, 9, colour::red},
                             {10, 10, colour::white},   // its end: nothing of it moved in from the left
                             {15, 5, colour::white},
                             {29, 5, colour::white},
                             {30, 0, colour::blue},
                             {49, 19, colour::blue},
                             {50, 5, colour::white},
                             {65, 25, colour::white},   // hidden
                             {89, 49, colour::white},   // the box reaches beyond what is drawn
                         });
}

TEST_F(BitmapDraw, HiddenChildrenCountTowardTheSizeButAreNotDrawn) {
    // shown red at 0; hidden blue at (100, 50); a hidden clip of two shown blues at (30, 0).
    auto clip = make("hiding");
    EXPECT_DOUBLE_EQ(clip->width(), 120);
    EXPECT_DOUBLE_EQ(clip->height(), 70);
    // The hidden blue reaches from 100 to 120 and from 50 to 70, which is what makes the picture
    // 120 by 70 although that corner stays white.
    Bitmap bitmap = picture(*clip);
    ASSERT_EQ(bitmap.width(), 120);
    ASSERT_EQ(bitmap.height(), 70);
    expectPixels(bitmap, {{10, 10, colour::red}, {110, 60, colour::white}, {35, 10, colour::white},
                          {65, 10, colour::white}});

    // Swapping the flags on the same clip shows that visibility is read at each draw. The hidden
    // clip's children were shown all along, so making their parent visible is enough to bring both
    // blues out. The probe at (110, 60) also needs the size to be unchanged, since pixel throws
    // outside the bitmap.
    auto& container = dynamic_cast<rt::Container&>(*clip);
    container.get("shown")->setVisible(false);
    container.get("hiddenClip")->setVisible(true);
    Bitmap after = picture(*clip);
    expectPixels(after, {{10, 10, colour::white}, {35, 10, colour::blue}, {65, 10, colour::blue},
                         {110, 60, colour::white}});
}

TEST_F(BitmapDraw, ChildTransformsApplyButNotTheDrawnObjectsOwn) {
    // A red 20 square placed at (10, 5) with scale 2: it covers 10..50 by 5..45.
    auto clip = make("transformed");
    // Each of these would spoil the picture if draw applied it: the position and scale would move
    // the red square's left edge to 70 + 3 * 10 = 100, beyond the 60 columns, and the hidden flag
    // would leave everything white.
    clip->setPosition(70, 30);
    clip->setScale(3, 0.5);
    clip->setVisible(false);
    Bitmap bitmap(60, 50);
    bitmap.draw(*clip);
    // Edges are probed in pairs, the last pixel inside and the first outside: columns 49 and 50,
    // rows 44 and 45, with column 9 and row 4 just before the square.
    expectPixels(bitmap, {{10, 5, colour::red}, {49, 44, colour::red}, {30, 25, colour::red},
                          {9, 20, colour::white}, {50, 20, colour::white}, {20, 4, colour::white},
                          {20, 45, colour::white}});
}

TEST_F(BitmapDraw, StackingOrderAndButtonLooks) {
    Bitmap stacked = picture(*make("stacked"));  // red at 0, blue on top at 10
    // Both squares cover column 15, so blue there proves that the later child is drawn on top.
    expectPixels(stacked, {{5, 5, colour::red}, {15, 5, colour::blue}, {25, 5, colour::blue}});

    auto host = make("withButton");
    auto button = dynamic_cast<rt::Container&>(*host).get<rt::Button>("btn");
    struct Case {
        rt::Button::Look look;
        std::uint32_t expected;
    };
    for (Case c : {Case{rt::Button::Look::Up, colour::red}, Case{rt::Button::Look::Down, colour::blue},
                   Case{rt::Button::Look::Over, colour::red}}) {
        // The look is changed on the button inside host, and host is then drawn into a new bitmap.
        // Draws blend over what is there, so a reused bitmap could still show the previous look.
        button->setLook(c.look);
        Bitmap bitmap(30, 30);
        bitmap.draw(*host);
        expectPixels(bitmap, {{10, 10, c.expected}, {2, 2, colour::white}});
    }
}

TEST_F(BitmapDraw, EncodedPngDecodesToExactlyTheDrawnPixels) {
    // Gradients, partial alpha and anti-aliased edges at fractional positions.
    auto clip = make("discClip");
    Bitmap bitmap = picture(*clip);
    std::vector<std::uint8_t> png = bitmap.encodePng();
    // 33 bytes are the 8-byte signature and the whole IHDR chunk: 4 for the length, 4 for the
    // type, 13 of data and 4 of checksum. The reads at 16 to 23 below rely on this having been
    // asserted.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png_sig_cmp(png.data(), 0, 8), 0);
    // PNG stores integers with the highest byte first. The casts come before the shifts because a
    // byte would otherwise be promoted to int, and 24 places can push a large one into the sign
    // bit.
    auto be32 = [&](std::size_t at) {
        return std::uint32_t(png[at]) << 24 | std::uint32_t(png[at + 1]) << 16 | std::uint32_t(png[at + 2]) << 8 |
               png[at + 3];
    };
    EXPECT_EQ(be32(16), std::uint32_t(bitmap.width()));  // IHDR
    EXPECT_EQ(be32(20), std::uint32_t(bitmap.height()));

    Bitmap decoded = Bitmap::decodePng(png);
    ASSERT_EQ(decoded.width(), bitmap.width());
    ASSERT_EQ(decoded.height(), bitmap.height());
    // Collects the distinct colours, since a nearly flat picture could survive a faulty codec
    // unnoticed.
    std::set<std::uint32_t> colours;
    int differing = 0;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            colours.insert(bitmap.pixel(x, y));
            if (decoded.pixel(x, y) != bitmap.pixel(x, y)) ++differing;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(colours.size(), 100u) << "the picture should be varied enough to test the codec";
}

// ---- decoding PNGs of every kind ------------------------------------------

struct PngKind {
    const char* name;
    int colourType;
    int bitDepth;
    bool interlaced;
    std::vector<std::uint8_t> row;  // one row of two pixels, as stored
    // Left empty, no PLTE chunk is written; in the same way an empty transparency list means no
    // tRNS chunk.
    std::vector<png_color> palette;
    // Alpha by palette index: {255, 0} makes entry 0 opaque and entry 1 clear.
    std::vector<png_byte> transparency;
    // What decodePng must give at (0, 0) and (1, 0), as unpremultiplied ARGB.
    std::uint32_t first, second;
};

// The write callback for libpng. It is called many times for one image, so it appends to the
// vector that writeOneRow registered as the io pointer.
void appendBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

bool writeOneRow(const PngKind& kind, std::vector<std::uint8_t>& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, where setjmp then returns non-zero. Neither
    // pointer is changed between setjmp and such a jump, so both still hold valid values for the
    // clean-up.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, 2, 1, kind.bitDepth, kind.colourType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!kind.palette.empty())
        png_set_PLTE(png, info, kind.palette.data(), static_cast<int>(kind.palette.size()));
    if (!kind.transparency.empty())
        png_set_tRNS(png, info, kind.transparency.data(), static_cast<int>(kind.transparency.size()), nullptr);
    png_write_info(png, info);
    // Gives 7 passes for Adam7 and 1 without interlacing. The full row is handed over in every
    // pass, and libpng picks out the pixels that belong to it.
    int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) png_write_row(png, kind.row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

TEST(BitmapPng, DecodesEveryKindIntoTheSamePixelFormat) {
    // The stored bytes are chosen so the results can be worked out by hand. Grey 77 is 0x4d in all
    // three channels; 0x40 at one bit per pixel starts with the bits 0 and 1, black then white;
    // 0x01 at four bits is palette index 0, then 1. A fully clear pixel comes out as 0 whatever
    // colour was stored with it, as {1, 2, 3, 0} shows, while half-transparent red keeps its full
    // 0xff.
    const std::vector<PngKind> kinds = {
        {"rgb8", PNG_COLOR_TYPE_RGB, 8, false, {10, 20, 30, 200, 100, 0}, {}, {}, 0xff0a141e, 0xffc86400},
        {"rgb8 interlaced", PNG_COLOR_TYPE_RGB, 8, true, {10, 20, 30, 200, 100, 0}, {}, {}, 0xff0a141e, 0xffc86400},
        {"rgba8", PNG_COLOR_TYPE_RGBA, 8, false, {10, 20, 30, 255, 255, 0, 0, 128}, {}, {}, 0xff0a141e, 0x80ff0000},
        {"rgba8 clear", PNG_COLOR_TYPE_RGBA, 8, false, {1, 2, 3, 0, 0, 0, 255, 255}, {}, {}, 0x00000000, 0xff0000ff},
        {"gray8", PNG_COLOR_TYPE_GRAY, 8, false, {0, 77}, {}, {}, 0xff000000, 0xff4d4d4d},
        {"gray+alpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {77, 255, 200, 0}, {}, {}, 0xff4d4d4d, 0x00000000},
        {"gray1", PNG_COLOR_TYPE_GRAY, 1, false, {0x40}, {}, {}, 0xff000000, 0xffffffff},
        {"rgb16", PNG_COLOR_TYPE_RGB, 16, false, {0x12, 0x12, 0x34, 0x34, 0x56, 0x56, 0xff, 0xff, 0, 0, 0x80, 0x80},
         {}, {}, 0xff123456, 0xffff0080},
        {"palette4 with transparency", PNG_COLOR_TYPE_PALETTE, 4, false, {0x01},
         {{255, 0, 0}, {0, 255, 0}}, {255, 0}, 0xffff0000, 0x00000000},
        {"palette8", PNG_COLOR_TYPE_PALETTE, 8, false, {1, 0}, {{255, 0, 0}, {0, 0, 255}}, {}, 0xff0000ff,
         0xffff0000},
    };
    for (const PngKind& kind : kinds) {
        std::vector<std::uint8_t> bytes;
        // Asserted first, so that a failure to write the sample is not mistaken for a fault in the
        // decoder.
        ASSERT_TRUE(writeOneRow(kind, bytes)) << kind.name;
        Bitmap bitmap = Bitmap::decodePng(bytes);
        ASSERT_EQ(bitmap.width(), 2) << kind.name;
        ASSERT_EQ(bitmap.height(), 1) << kind.name;
        EXPECT_EQ(hex(bitmap.pixel(0, 0)), hex(kind.first)) << kind.name;
        EXPECT_EQ(hex(bitmap.pixel(1, 0)), hex(kind.second)) << kind.name;
    }
}

TEST(BitmapPng, BadDataThrows) {
    Bitmap good(7, 5);
    std::vector<std::uint8_t> png = good.encodePng();
    // The undamaged bytes must decode, otherwise the throws expected below would prove nothing
    // about the damage.
    ASSERT_NO_THROW(Bitmap::decodePng(png));

    std::vector<std::uint8_t> truncated(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    std::vector<std::uint8_t> badCrc = png;
    // The checksum follows 8 bytes of signature, 8 of length and type and 13 of data, so it starts
    // at 29. XOR with 0xff is certain to change the byte.
    badCrc[29] ^= 0xff;  // the IHDR checksum
    std::vector<std::uint8_t> signatureOnly(png.begin(), png.begin() + 8);
    std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
    struct Case {
        const char* name;
        // Only a reference, so the vectors in the table are named locals that outlive the loop.
        const std::vector<std::uint8_t>& bytes;
    };
    const std::vector<std::uint8_t> empty;
    for (const Case& c : {Case{"empty", empty}, Case{"gif", gif}, Case{"signature only", signatureOnly},
                          Case{"truncated", truncated}, Case{"bad checksum", badCrc}})
        EXPECT_THROW(Bitmap::decodePng(c.bytes), std::runtime_error) << c.name;
}

TEST_F(BitmapDraw, CopiesAreIndependent) {
    Bitmap original(30, 30);
    Bitmap copy = original;
    // Starts at 1 x 1 so that the assignment has to replace the size as well as the pixels.
    Bitmap assigned(1, 1);
    original.draw(*make("stacked"));
    EXPECT_EQ(original.pixel(5, 5), colour::red);
    EXPECT_EQ(copy.pixel(5, 5), colour::white);
    assigned = original;
    // Drawing into original after the assignment would show up in assigned if the two shared
    // pixels: (15, 15) turns red in one and must stay blue in the other.
    original.draw(*make("transformed"));  // red over where blue was
    EXPECT_EQ(assigned.width(), 30);
    EXPECT_EQ(assigned.pixel(5, 5), colour::red);
    EXPECT_EQ(assigned.pixel(15, 15), colour::blue);
    EXPECT_EQ(original.pixel(15, 15), colour::red);
}

}  // namespace
