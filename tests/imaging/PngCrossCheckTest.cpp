// Cross-checks with an independent encoder and decoder on the machine (ImageMagick's convert): files it
// writes decode to the same pixels here, and files written here decode to the same pixels there.
#include "PngFixture.h"

#include "imaging/png/PngHeaderChunk.h"
#include "imaging/png/PngPicture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {
using namespace pngfix;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, which the size checks in the tests then catch.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const std::string& path, const std::string& data) {
    // The stream is closed when the function returns, so the whole file is on disk before convert
    // is started on it.
    std::ofstream out(path, std::ios::binary);
    out << data;
}

// 16-bit RGBA samples of a test picture, big-endian, with transparent and half-transparent areas.
std::string Rgba16(int w, int h) {
    std::string out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Red and blue run past 16 bits and are wrapped below: at x = 17, y = 0 red is 68000,
            // stored as 2464. Alpha is zero in columns 0 to 2 and also in the whole of row 0,
            // because it grows with y.
            const int v[4] = {x * 4000 + y * 13, y * 3000 + 7 * x, (x * y * 977) & 0xFFFF,
                              x < 3 ? 0 : (y * 9000) & 0xFFFF};
            for (int c : v)
                out += Be16(std::uint16_t(c & 0xFFFF));
        }
    return out;
}

class ConvertCrossCheck : public ::testing::Test {
protected:
    // A skip raised in SetUp keeps the test body from running, so the tests need no check of their
    // own.
    void SetUp() override {
        if (!HaveConvert()) GTEST_SKIP() << "ImageMagick's convert is not installed: cross-checks skipped";
    }
};

// What convert decodes a PNG to, as 16-bit RGBA.
std::string ConvertDecode(const std::string& png) {
    // The names are fixed, so each call overwrites the files of the one before.
    const std::string in = ScratchPath("cross-decode.png"), out = ScratchPath("cross-decode.rgba");
    WriteFile(in, png);
    // The output has 8 bytes a pixel with the high byte of each sample first, which is why the
    // callers read offsets 0, 2, 4 and 6. On failure the result is empty, and an output file left
    // by an earlier call is not read.
    if (!pngfix::Run("convert '" + in + "' -depth 16 -endian MSB rgba:'" + out + "'")) return {};
    return ReadFile(out);
}

TEST_F(ConvertCrossCheck, FilesWrittenByConvertDecodeToTheSamePixels) {
    const int w = 23, h = 17;
    const std::string raw = ScratchPath("cross-source.rgba");
    WriteFile(raw, Rgba16(w, h));
    struct Case {
        const char* Options;
        int ColorType, Depth;
    };
    // Depth 0 marks the palette case, whose options leave the bit depth to convert, so it is not
    // checked.
    const Case cases[] = {
        {"-define png:color-type=6 -define png:bit-depth=8", 6, 8},
        {"-define png:color-type=6 -define png:bit-depth=16", 6, 16},
        {"-define png:color-type=6 -define png:bit-depth=8 -interlace PNG", 6, 8},
        {"-define png:color-type=6 -define png:bit-depth=16 -interlace PNG", 6, 16},
        {"-alpha off -define png:color-type=2 -define png:bit-depth=8", 2, 8},
        {"-alpha off -define png:color-type=2 -define png:bit-depth=16 -interlace PNG", 2, 16},
        {"-alpha off -colorspace Gray -define png:color-type=0 -define png:bit-depth=8", 0, 8},
        {"-alpha off -colorspace Gray -define png:color-type=0 -define png:bit-depth=16", 0, 16},
        {"-colorspace Gray -define png:color-type=4 -define png:bit-depth=8 -interlace PNG", 4, 8},
        {"-alpha off -colors 12 -define png:color-type=3", 3, 0},
        {"-alpha off -colorspace Gray -depth 2 -define png:color-type=0 -define png:bit-depth=2", 0, 2},
        {"-alpha off -colorspace Gray -depth 1 -define png:color-type=0 -define png:bit-depth=1 -interlace "
         "PNG",
         0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Options);
        const std::string png = ScratchPath("cross-made.png");
        // Raw samples carry no header, so size, depth and byte order must come before the input
        // name. The case's options follow it and act on the picture already read.
        ASSERT_TRUE(pngfix::Run("convert -size " + std::to_string(w) + "x" + std::to_string(h) +
                                " -depth 16 -endian MSB rgba:'" + raw + "' " + c.Options + " '" + png + "'"));
        const std::string bytes = ReadFile(png);
        const auto pic = Load(bytes);
        // Without the type and depth checks, a case could pass while convert had written some
        // other format than the one meant.
        EXPECT_EQ(pic->HeaderChunk()->ColorType, c.ColorType);
        if (c.Depth) {
            EXPECT_EQ(pic->HeaderChunk()->BitDepth, c.Depth);
        }
        // The reference is decoded from the PNG itself, not taken from the source samples, so what
        // convert changed while writing (grey conversion, 12 colours, fewer bits) does not count
        // as a difference.
        const std::string ref = ConvertDecode(bytes);
        // 23 x 17 pixels of 8 bytes make 3128. The check must stop the test, since the loop below
        // indexes the string without further tests.
        ASSERT_EQ(ref.size(), std::size_t(w * h * 8));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const auto* p = reinterpret_cast<const unsigned char*>(ref.data()) + (y * w + x) * 8;
                // The codec keeps the high byte of 16-bit samples; 8-bit samples read back as v × 257.
                const COLORREF expected = RGB(p[0], p[2], p[4]);
                ASSERT_EQ(pic->GetPixel(x, y), expected) << x << "," << y;
                // Pictures without an alpha channel have no alpha row, and only their colours are
                // compared.
                if (pic->AlphaRow(y)) {
                    ASSERT_EQ(pic->AlphaRow(y)[x], p[6]) << x << "," << y;
                }
            }
    }
}

TEST_F(ConvertCrossCheck, FilesWrittenHereDecodeThereToTheSamePixels) {
    // Small images, and larger ones whose data fills several chunks, with the filters left to the encoder.
    const int formats[][3] = {{6, 8, 0}, {6, 16, 1}, {2, 8, 1}, {0, 2, 0},
                              {0, 4, 1}, {4, 8, 0},  {3, 8, 0}, {3, 2, 1}};
    const int sizes[][2] = {{19, 13}, {300, 180}};
    for (const auto& size : sizes)
        for (const auto& f : formats) {
            const int w = size[0], h = size[1];
            SCOPED_TRACE(testing::Message() << f[0] << "/" << f[1] << "/" << f[2] << " " << w << "x" << h);
            // A palette image gets an entry for every index its depth can express: 4 at 2 bits,
            // 256 at 8.
            const std::string plte = f[0] == 3 ? Plte(1 << f[1]) : std::string();
            // The mask keeps samples within the depth: at 2 bits, x = 3, y = 1, c = 0 gives 113 &
            // 3 = 1. Only the 300-wide pictures get grain, which makes their data harder to
            // compress.
            auto sample = [&](int x, int y, int c) {
                const int grain = w > 100 ? NoiseSample(x, y, c) % 7 : 0;
                return (x * 31 + y * 17 + c * 5 + x * y + grain) & ((1 << f[1]) - 1);
            };
            const auto pic = Load(Png(w, h, f[1], f[0], f[2], sample, plte));
            pic->SetFilterSet(PngAllFilters);
            const std::string ref = ConvertDecode(Save(*pic));
            ASSERT_EQ(ref.size(), std::size_t(w * h * 8));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const auto* p = reinterpret_cast<const unsigned char*>(ref.data()) + (y * w + x) * 8;
                    ASSERT_EQ(pic->GetPixel(x, y), RGB(p[0], p[2], p[4])) << x << "," << y;
                    // A picture held without alpha must come back opaque, that is with 255 in the
                    // high byte of convert's alpha sample.
                    const int alpha = pic->AlphaRow(y) ? pic->AlphaRow(y)[x] : 255;
                    ASSERT_EQ(alpha, p[6]);
                }
        }
}

} // namespace
