// The picture library's PNG reader: the splash road, every format, the chunk rules and the errors.
#include "PngFixture.h"

#include "imaging/picture/FileFormatList.h"
#include "imaging/picture/PngGraphic.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MemoryStream.h"
#include "platform/vcl/Picture.h"
#include "tests/support/MemoryCeiling.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {
using namespace pngfix;

// An error raised while reading passes through to the caller; the graphic is then freed by its
// unique_ptr, so nothing half loaded is handed back.
std::unique_ptr<TPNGGraphic> LoadGraphic(const std::string& bytes) {
    TStringStream s(bytes);
    auto g = std::make_unique<TPNGGraphic>();
    g->LoadFromStream(&s);
    return g;
}

// Turns a failed load into its message so that tables of cases can compare text. A load that
// succeeds gives "(no error)", which none of the expected messages equals, so a missing error
// fails with a readable difference. Only Exception and its descendants are caught.
std::string ErrorOf(const std::string& bytes) {
    try {
        LoadGraphic(bytes);
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(no error)";
}

// The bytes come in stored order: 24-bit and 32-bit rows start each pixel with blue, and packed
// rows hold several pixels to a byte.
const std::uint8_t* Line(TBitmap& bitmap, int y) {
    return static_cast<const std::uint8_t*>(bitmap.ScanLine(y));
}

// Makes a sample that depends on column, row and channel, so swapped channels or shifted rows show
// up. At 16 bits, v * 257 repeats the byte in both halves, and odd columns add 100 to make the low
// byte differ. For x=1, y=0, c=0: v is 50, and the 16-bit sample is 50 * 257 + 100 = 12950.
int Rgba(int x, int y, int c, int depth) {
    const int v = (x * 50 + y * 30 + c * 70 + x * y * 3) & 0xFF;
    return depth == 16 ? v * 257 + (x & 1) * 100 : v;
}

TEST(PngGraphic, SplashRoadRgbaBecomes32BitBgra) {
    for (int depth : {8, 16})
        for (int interlace : {0, 1}) {
            SCOPED_TRACE(testing::Message() << depth << " bit, interlace " << interlace);
            // 13 by 7 is no multiple of the 8 by 8 block that PNG interlacing works in, so the
            // interlaced runs also cover passes with cut-off blocks.
            const auto g = LoadGraphic(
                Png(13, 7, depth, 6, interlace, [&](int x, int y, int c) { return Rgba(x, y, c, depth); }));
            EXPECT_NO_THROW(RequirePixelFormat32(*g));
            ASSERT_EQ(g->Width(), 13);
            for (int y = 0; y < 7; ++y) {
                const std::uint8_t* line = Line(*g, y);
                for (int x = 0; x < 13; ++x) {
                    // Scaling by 255/65535 is division by 257: 12950 gives 50, the 8-bit value
                    // again. The added 100 is less than half of 257, so truncating and rounding
                    // agree here.
                    auto expect = [&](int c) {
                        const int v = Rgba(x, y, c, depth);
                        return depth == 16 ? v * 255 / 65535 : v;
                    };
                    // The file stores samples as R, G, B, A and the bitmap as B, G, R, A, so byte
                    // 0 is compared with sample 2 and byte 2 with sample 0.
                    ASSERT_EQ(line[4 * x], expect(2));
                    ASSERT_EQ(line[4 * x + 1], expect(1));
                    ASSERT_EQ(line[4 * x + 2], expect(0));
                    ASSERT_EQ(line[4 * x + 3], expect(3));
                }
            }
            EXPECT_EQ(g->ImageProperties().ColorScheme, csRGBA);
            EXPECT_TRUE(g->ImageProperties().HasAlpha);
            EXPECT_EQ(g->ImageProperties().Interlaced, interlace == 1);
        }
}

// There is no 2-bit pixel format among the results, so 2-bit files widen to pf4bit, while 16-bit
// samples are reduced to 8. Each of these pictures must load without error and be refused only by
// the 32-bit check.
TEST(PngGraphic, OtherFormatsAreNotSplashPictures) {
    struct Case {
        int ColorType, Depth;
        TPixelFormat Format;
    };
    const Case cases[] = {{0, 1, pf1bit},  {0, 2, pf4bit},  {0, 4, pf4bit},   {0, 8, pf8bit},
                          {0, 16, pf8bit}, {2, 8, pf24bit}, {2, 16, pf24bit}, {3, 1, pf1bit},
                          {3, 2, pf4bit},  {3, 4, pf4bit},  {3, 8, pf8bit}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ColorType << "/" << c.Depth);
        // A palette image needs a PLTE chunk before its data; it gets as many entries as the depth
        // can index, such as 4 at depth 2.
        const std::string plte = c.ColorType == 3 ? Plte(1 << c.Depth) : std::string();
        const auto g = LoadGraphic(Png(
            5, 3, c.Depth, c.ColorType, 0, [](int x, int y, int) { return x + y; }, plte));
        EXPECT_EQ(g->PixelFormat(), c.Format);
        try {
            RequirePixelFormat32(*g);
            // Reached only if the check lets the format through, so a check that stops throwing
            // fails the test.
            ADD_FAILURE();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Wrong bitmap format - must be 32 bits/pixel");
        }
    }
}

TEST(PngGraphic, AOneBitPictureKeepsOneSurface) {
    // The ceiling works by limiting address space, so the test is skipped where the build cannot
    // offer that.
    if (!memory_ceiling::Available) GTEST_SKIP() << "no address-space ceiling under a sanitizer";
    // 4096 x 4096 black and white, 1 bit a pixel: a file of a few KB, a monochrome bitmap whose surface
    // takes 64 MB. Handing the rows over must not make a second 32-bit copy of it on the way.
    auto sample = [](int x, int y, int) { return (x / 512 + y / 512) % 2; };
    const std::string file = Png(4096, 4096, 1, 0, 0, sample);
    // The file is built before the ceiling applies and is kept small, so that the limit measures
    // the loading and not the input.
    ASSERT_LT(file.size(), 20000u);
    // 100 MB leaves room for one 64 MB surface and the decoder's buffers, but not for two
    // surfaces, which take 128 MB.
    EXPECT_TRUE(memory_ceiling::WithinMemory(std::size_t(100) << 20, [&] {
        auto g = LoadGraphic(file);
        return g->Width() == 4096 && g->Monochrome();
    }));
    // Loaded again because the first graphic lives only inside the lambda; the pixels are then
    // checked without the limit.
    auto g = LoadGraphic(file);
    EXPECT_EQ(g->PixelFormat(), pf1bit);
    // The squares are 512 wide and the step is 300, so the samples fall in all eight squares along
    // both axes: 0 and 300 in the first, 600 and 900 in the second.
    for (int y = 0; y < 4096; y += 300)
        for (int x = 0; x < 4096; x += 300)
            ASSERT_EQ(g->Canvas()->Pixels(x, y), sample(x, y, 0) ? clWhite : clBlack) << x << "," << y;
}

TEST(PngGraphic, GreyAndPaletteValues) {
    // 2-bit grey mapped onto a 16-entry grey palette, every fifth entry.
    auto g = LoadGraphic(Png(4, 1, 2, 0, 0, [](int x, int, int) { return x; }));
    // Samples 0, 1, 2, 3 become indices 0, 5, 10, 15. Two fit in a byte with the left pixel in the
    // high half, giving 0x05 and 0xAF.
    EXPECT_EQ(Line(*g, 0)[0], 0x05);
    EXPECT_EQ(Line(*g, 0)[1], 0xAF);
    ASSERT_EQ(g->Palette().size(), 16u);
    // Sixteen grey levels lie 17 apart, so entry 5 is 85, the same as level 1 of a 2-bit scale
    // (255 / 3).
    EXPECT_EQ(g->Palette()[5].rgbRed, 85);
    // 2-bit palette: indices spread the same way, and the palette is spread to match.
    g = LoadGraphic(Png(
        4, 1, 2, 3, 1, [](int x, int, int) { return x; }, Plte(4)));
    EXPECT_EQ(Line(*g, 0)[0], 0x05);
    EXPECT_EQ(Line(*g, 0)[1], 0xAF);
    for (int i = 0; i < 4; ++i) {
        // Source index i is stored as i * 5, so its colour has to sit at that entry; index 3, for
        // example, is looked up at entry 15.
        const RGBQUAD e = g->Palette()[std::size_t(i * 5)];
        EXPECT_EQ(RGB(e.rgbRed, e.rgbGreen, e.rgbBlue), PlteColor(i));
    }
}

// Grey with alpha and palette images with transparency keep their alpha: 32-bit pictures, each pixel
// with its grey or palette colour and its own alpha, at both depths and interlaced.
TEST(PngGraphic, AlphaOfGreyAndOfPaletteTransparency) {
    for (int interlace : {0, 1}) {
        SCOPED_TRACE(interlace);
        for (int depth : {8, 16}) {
            // 257 turns an 8-bit value into the 16-bit one that reduces back to it exactly, so one
            // set of expected bytes serves both depths.
            const int scale = depth == 16 ? 257 : 1;
            // Channel 0 is grey and channel 1 is alpha. Alpha runs 7, 107, 207 across the row,
            // which stays within 8 bits and differs from the grey.
            auto g = LoadGraphic(Png(3, 2, depth, 4, interlace, [&](int x, int y, int c) {
                return (c == 0 ? 40 + x + y : 7 + 100 * x) * scale;
            }));
            ASSERT_EQ(g->PixelFormat(), pf32bit);
            EXPECT_NO_THROW(RequirePixelFormat32(*g));
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 3; ++x) {
                    const std::uint8_t* p = Line(*g, y) + 4 * x;
                    EXPECT_EQ(p[0], 40 + x + y);
                    EXPECT_EQ(p[2], 40 + x + y);
                    EXPECT_EQ(p[3], 7 + 100 * x);
                }
        }
        // The length is given because the first byte is zero; without it the string would end
        // there and be empty.
        const std::string trns("\x00\x80", 2); // entry 0 clear, 1 half, 2 and 3 opaque
        auto g = LoadGraphic(Png(
            4, 1, 2, 3, interlace, [](int x, int, int) { return x; }, Plte(4) + Chunk("tRNS", trns)));
        // Without tRNS this 2-bit palette image would load as pf4bit; alpha per pixel forces 32
        // bits.
        ASSERT_EQ(g->PixelFormat(), pf32bit);
        const std::uint8_t alpha[4] = {0, 0x80, 255, 255};
        for (int x = 0; x < 4; ++x) {
            const std::uint8_t* p = Line(*g, 0) + 4 * x;
            EXPECT_EQ(RGB(p[2], p[1], p[0]), PlteColor(x)) << x;
            EXPECT_EQ(p[3], alpha[x]) << x;
        }
        EXPECT_FALSE(g->Transparent()); // the alpha says it all; no key colour
    }
}

TEST(PngGraphic, BackgroundAndTransparencyMapThroughPalettes) {
    // A grey bKGD is a grey level: it becomes the index of that level, not a colour value.
    std::string png =
        Signature() + Ihdr(2, 3, 2, 0) + Chunk("bKGD", Be16(1)) + Chunk("tRNS", Be16(2)) +
        Chunk("IDAT", Zlib(RawImage(2, 3, 2, 0, 0, [](int, int, int) { return 3; }).substr(0, 2))) +
        Chunk("IEND", "");
    // Two pixels of 2 bits fill one byte, and a filter byte precedes it, so the two bytes kept are
    // exactly the first of three rows. Ending on a row border is what lets the load succeed and
    // leaves the other rows at the background.
    auto g = LoadGraphic(png);
    EXPECT_EQ(Line(*g, 0)[0] >> 4, 15); // decoded row
    EXPECT_EQ(Line(*g, 1)[0] >> 4, 5);  // background rows: grey 1 of 3 is index 5
    EXPECT_TRUE(g->Transparent());
    // The tRNS level 2 of 3 is 2 * 85 = 170 in each channel, so the key is reported as a colour
    // and not as an index.
    EXPECT_EQ(COLORREF(g->TransparentColor()), RGB(170, 170, 170));
    // Palette images are not filled with a bKGD index read as a colour.
    png = Signature() + Ihdr(2, 2, 8, 3) + Plte(3) + Chunk("bKGD", "\x02") +
          Chunk("IDAT", Zlib(RawImage(2, 2, 8, 3, 0, [](int, int, int) { return 1; }).substr(0, 3))) +
          Chunk("IEND", "");
    // A row here is a filter byte and two index bytes, so the three bytes kept hold the first row
    // only.
    g = LoadGraphic(png);
    EXPECT_EQ(Line(*g, 0)[0], 1);
    // The untouched row stays at index 0, although bKGD names index 2.
    EXPECT_EQ(Line(*g, 1)[0], 0);
    // RGB: the background is a colour; 16-bit values are reduced.
    png = Signature() + Ihdr(1, 2, 16, 2) + Chunk("bKGD", Be16(0xFFFF) + Be16(0x8080) + Be16(0)) +
          Chunk("tRNS", Be16(0) + Be16(0xFFFF) + Be16(0)) +
          Chunk("IDAT", Zlib(RawImage(1, 2, 16, 2, 0, [](int, int, int) { return 0; }).substr(0, 7))) +
          Chunk("IEND", "");
    // One 16-bit RGB pixel takes 6 bytes plus the filter byte, so the 7 bytes kept are the first
    // of two rows.
    g = LoadGraphic(png);
    // The bKGD samples 0xFFFF, 0x8080 and 0 reduce to red 0xFF, green 0x80 and blue 0, read here
    // in stored order from blue.
    EXPECT_EQ(Line(*g, 1)[0], 0);
    EXPECT_EQ(Line(*g, 1)[1], 0x80);
    EXPECT_EQ(Line(*g, 1)[2], 0xFF);
    EXPECT_EQ(COLORREF(g->TransparentColor()), RGB(0, 255, 0));
}

TEST(PngGraphic, DataEndingEarlyKeepsBackgroundRowsWithoutError) {
    // Each row is a filter byte and three pixels of 3 bytes, 10 bytes in all; the cut below counts
    // in these units.
    const std::string raw = RawImage(3, 6, 8, 2, 0, [](int, int, int) { return 9; });
    const std::string packed = Zlib(raw.substr(0, 2 * 10), 9); // a complete stream of two rows
    std::string png = Signature() + Ihdr(3, 6, 8, 2) + Chunk("bKGD", Be16(1) + Be16(2) + Be16(3));
    // The data stop after two rows' worth of a stream that claims more: cut the stream short.
    const std::string full = Zlib(raw, 0);
    // Level 0 stores the bytes uncompressed, so the place of the cut is known: 2 bytes of zlib
    // header, 5 of stored-block header and two rows of 10. The stream then breaks off with no end
    // marker.
    png += Chunk("IDAT", full.substr(0, 2 + 5 + 2 * 10)) + Chunk("IEND", "");
    const auto g = LoadGraphic(png);
    EXPECT_EQ(Line(*g, 1)[0], 9);
    for (int y = 2; y < 6; ++y)
        EXPECT_EQ(Line(*g, y)[0], 3) << y; // background blue, no stale rows
    // A file cut inside its data chunk: the same.
    const std::string whole = Png(3, 6, 8, 2, 0, [](int, int, int) { return 9; });
    // The IEND chunk takes 12 bytes and the CRC of the data chunk 4, so dropping 20 reaches into
    // the data itself.
    EXPECT_NO_THROW(LoadGraphic(whole.substr(0, whole.size() - 20)));
    (void)packed;
}

TEST(PngGraphic, ChunkRules) {
    // A valid 2 by 2 grey image, used by both halves of the test so that only the added or renamed
    // chunks make a difference.
    const std::string data = Zlib(RawImage(2, 2, 8, 0, 0, [](int, int, int) { return 1; }));
    // Lower-case "idat" is image data; an unknown ancillary chunk is skipped.
    auto g = LoadGraphic(Signature() + Ihdr(2, 2, 8, 0) + Chunk("ruBy", "x") + Chunk("idat", data) +
                         Chunk("IEND", ""));
    // The last pixel is checked, which shows that the rows were decoded to the end. The case of a
    // chunk type's first letter marks it ancillary or critical, hence "ruBy" above and "RUBY"
    // below.
    EXPECT_EQ(Line(*g, 1)[1], 1);
    // An unknown critical chunk after the data is an error.
    EXPECT_EQ(
        ErrorOf(Signature() + Ihdr(2, 2, 8, 0) + Chunk("IDAT", data) + Chunk("RUBY", "") + Chunk("IEND", "")),
        "Cannot load PNG image. Unexpected but critical chunk detected.");
}

TEST(PngGraphic, ErrorsAndMessages) {
    const std::string data = Zlib(RawImage(2, 2, 8, 0, 0, [](int, int, int) { return 1; }));
    // A valid ending for a 2 by 2 grey image. Cases that use it go wrong before the image data is
    // reached.
    const std::string tail = Chunk("IDAT", data) + Chunk("IEND", "");
    // Name only labels a failure; Message is compared in full, so any change of wording in the
    // reader shows up here.
    struct Case {
        const char* Name;
        std::string Bytes;
        const char* Message;
    };
    // Some cases rest on sizes. A palette of 10 bytes is no multiple of 3. The image needs 2 * (1
    // + 2) = 6 raw bytes, so a stream of 4 ends one byte into the second row; unlike a stream that
    // ends on a row border, that is an error. 60000 by 60000 pixels at 4 bytes come to 14.4
    // billion bytes, more than 32 bits can count. The huge chunk length has no data behind it.
    const Case cases[] = {
        {"signature only", Signature(), "Cannot load image. Invalid or unexpected PNG image format."},
        {"zero width", Signature() + Ihdr(0, 2, 8, 0) + tail,
         "Cannot load image. Invalid or unexpected PNG image format."},
        {"IHDR not first", Signature() + Chunk("gAMA", Be32(1)) + Ihdr(2, 2, 8, 0) + tail,
         "Cannot load image. Invalid or unexpected PNG image format."},
        {"compression", Signature() + Ihdr(2, 2, 8, 0, 0, 1) + tail,
         "Cannot load image. The compression scheme is not supported for PNG files."},
        {"bad crc", Signature() + Ihdr(2, 2, 8, 0) + Chunk("IDAT", data, true) + Chunk("IEND", ""),
         "Cannot load image. CRC error found in PNG file."},
        {"palette 10 bytes", Signature() + Ihdr(2, 2, 8, 3) + Chunk("PLTE", std::string(10, '\1')) + tail,
         "Cannot load image. Palette in PNG file is invalid."},
        {"palette image without palette", Signature() + Ihdr(2, 2, 8, 3) + tail,
         "Cannot load image. Palette in PNG file is invalid."},
        {"colour type 5", Signature() + Ihdr(2, 2, 8, 5) + tail, "Invalid color format in PNG file."},
        {"RGB depth 4", Signature() + Ihdr(2, 2, 4, 2) + tail, "Invalid color format in PNG file."},
        {"extra data", Signature() + Ihdr(2, 2, 8, 0) + Chunk("IDAT", data + "junk") + Chunk("IEND", ""),
         "Cannot load image. Extra compressed data found in PNG file."},
        {"stream ends inside a row",
         Signature() + Ihdr(2, 2, 8, 0) + Chunk("IDAT", Zlib(std::string(4, '\0'))) + Chunk("IEND", ""),
         "Cannot load image. Extra compressed data found in PNG file."},
        {"corrupt data",
         Signature() + Ihdr(2, 2, 8, 0) + Chunk("IDAT", "\x78\x9c\xff\xff\xff") + Chunk("IEND", ""),
         "Cannot load image. Compression error found in PNG file."},
        {"no image data", Signature() + Ihdr(2, 2, 8, 0) + Chunk("IEND", ""),
         "Cannot load image. Invalid or unexpected PNG image format."},
        {"too large", Signature() + Ihdr(60000, 60000, 8, 6) + tail,
         "Cannot load image. Invalid or unexpected PNG image format."},
        {"huge chunk length", Signature() + Ihdr(2, 2, 8, 0) + Be32(0x7FFFFFF0) + "gAMA",
         "Cannot load image. Invalid or unexpected PNG image format."},
    };
    // EXPECT rather than ASSERT, so one wrong message does not hide the results of later cases.
    for (const auto& c : cases)
        EXPECT_EQ(ErrorOf(c.Bytes), c.Message) << c.Name;
}

TEST(PngGraphic, CanLoadStreamAndProperties) {
    TPNGGraphic g;
    TStringStream exactly(Signature());
    EXPECT_FALSE(g.CanLoadStream(&exactly)); // more than 8 bytes are required
    const std::string png = Png(
        7, 5, 8, 2, 1, [](int, int, int) { return 0; }, Chunk("gAMA", Be32(45455)));
    // Two stray bytes come first, so the image starts at position 2; code that read from the start
    // of the stream instead of its current position would fail.
    TStringStream s("xx" + png);
    s.SetPosition(2);
    EXPECT_TRUE(g.CanLoadStream(&s));
    // Probing puts the position back, which lets the properties be read straight afterwards
    // without seeking.
    EXPECT_EQ(s.Position(), 2);
    EXPECT_TRUE(g.ReadImageProperties(&s, 0));
    // A reference into g, filled by ReadImageProperties alone: no pixels have been loaded yet.
    const TImageProperties& p = g.ImageProperties();
    EXPECT_EQ(p.Width, 7u);
    EXPECT_EQ(p.Height, 5u);
    EXPECT_EQ(p.ColorScheme, csRGB);
    EXPECT_EQ(p.SamplesPerPixel, 3);
    // Bits of the whole pixel: 3 samples of 8 bits.
    EXPECT_EQ(p.BitsPerPixel, 24);
    EXPECT_EQ(p.Compression, ctLZ77);
    EXPECT_TRUE(p.Interlaced);
    // The gAMA chunk stores gamma times 100000, so 45455 reads as 0.45455.
    EXPECT_NEAR(p.FileGamma, 0.45455f, 1e-6);
    EXPECT_EQ(p.Options & ioBigEndian, ioBigEndian);
    // Loading applies the gamma and says so.
    s.SetPosition(2);
    g.LoadFromStream(&s);
    EXPECT_EQ(g.ImageProperties().Options & ioUseGamma, ioUseGamma);
    TPNGGraphic copy;
    // Assigning from another PNG graphic carries its image properties along with the picture.
    copy.Assign(&g);
    EXPECT_EQ(copy.ImageProperties().Width, 7u);
    TBitmap plain(2, 2);
    copy.Assign(&plain); // a plain bitmap leaves the properties as they were
    EXPECT_EQ(copy.ImageProperties().Width, 7u);
}

TEST(PngGraphic, GammaOfOneFileDoesNotColourTheNext) {
    TPNGGraphic g;
    // Loads into the same graphic on each call, because the test is about state left from one file
    // to the next. Returns the blue byte of the single pixel, 100 in the file.
    auto load = [&](const std::string& extra) {
        TStringStream s(Png(
            1, 1, 8, 2, 0, [](int, int, int) { return 100; }, extra));
        g.LoadFromStream(&s);
        return int(Line(g, 0)[0]);
    };
    // The file with gamma must come first: 100000 means gamma 1.0, which changes 100 and leaves a
    // correction that the second load has to drop. The exact corrected value is left open.
    const int corrected = load(Chunk("gAMA", Be32(100000)));
    EXPECT_NE(corrected, 100);
    EXPECT_EQ(load(""), 100);
    EXPECT_EQ(g.ImageProperties().Options & ioUseGamma, 0);
}

TEST(PngGraphic, ProgressAlwaysEnds) {
    std::vector<TProgressStage> stages;
    TPNGGraphic g;
    g.OnProgress = [&](TProgressStage stage, int, bool, const TRect&, const std::string&) {
        stages.push_back(stage);
    };
    // The first two bytes are a valid zlib header; the 0xFF after it names a reserved block type,
    // so decoding fails after progress has begun.
    TStringStream bad(Signature() + Ihdr(2, 2, 8, 0) + Chunk("IDAT", "\x78\x9c\xff\xff") + Chunk("IEND", ""));
    EXPECT_THROW(g.LoadFromStream(&bad), EInvalidGraphic);
    // ASSERT, since front and back must not be called on an empty vector.
    ASSERT_FALSE(stages.empty());
    EXPECT_EQ(stages.front(), psStarting);
    // The ending stage is reported even though the load threw, so a caller that shows progress can
    // rely on it to tidy up.
    EXPECT_EQ(stages.back(), psEnding);
}

TEST(PngGraphic, LoadFromFileAndCanLoadFile) {
    const std::string path = OutPath("splash-test.png");
    {
        // Binary mode matters: the PNG signature contains line-end bytes that text mode may
        // translate. The file is closed before the graphic opens it.
        std::FILE* f = std::fopen(path.c_str(), "wb");
        const std::string png = Png(3, 3, 8, 6, 0, [](int, int, int) { return 200; });
        std::fwrite(png.data(), 1, png.size(), f);
        std::fclose(f);
    }
    TPNGGraphic g;
    EXPECT_TRUE(g.CanLoadFile(path));
    g.LoadFromFile(path);
    EXPECT_NO_THROW(RequirePixelFormat32(g));
    // A missing file raises an error instead of answering false, so callers have to tell the two
    // outcomes apart.
    EXPECT_THROW(g.CanLoadFile(OutPath("no-such-file.png")), EFOpenError);
}

TEST(FileFormatList, StartUpRegistrationsAndShutDown) {
    // Start-up fills this registry and shut-down empties it, so it has to outlive the
    // PicLibFinalize call.
    TPictureFormats registry;
    PicLibInitialize(registry);
    TFileFormatList* list = FileFormatList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->FindExtension("PNG"), list->FindExtension("png"));
    EXPECT_GE(list->FindExtension("png"), 0);
    EXPECT_EQ(list->FindExtension(""), -1);
    const int bitmap = list->FindGraphicClass(GraphicClassBitmap());
    // ASSERT, because the result is used as an index and -1 means not found.
    ASSERT_GE(bitmap, 0);
    // Count is the number of extensions a class holds: 3 here, and 4 once "ico" moves over below.
    EXPECT_EQ(list->ClassEntries()[std::size_t(bitmap)]->Count, 3);
    EXPECT_EQ(registry.Find("emf")->Description, "Windows enhanced meta files");
    EXPECT_EQ(registry.Find("wmf")->Description, "Windows metafiles");
    EXPECT_EQ(registry.Find("jpg")->Description, "JPG images");
    EXPECT_EQ(registry.Find("png")->Description, "Portable network graphic images");
    EXPECT_EQ(registry.Find("png")->Class, GraphicClassPNGGraphic());
    try {
        // The false argument forbids replacing. "PNG" clashes with the registered "png" because
        // extensions are compared without regard to case.
        list->AddFormat("PNG", "", "", fkRaster, false, GraphicClassBitmap());
        ADD_FAILURE();
    } catch (const EInvalidGraphic& e) {
        EXPECT_EQ(e.Message(), "Attempt to register PNG twice.");
    }
    // Replacing moves the extension to the new class; the old class entry goes when unused.
    list->AddFormat("ico", "", "", fkRaster, true, GraphicClassBitmap());
    EXPECT_EQ(list->FindGraphicClass(GraphicClassIcon()), -1);
    EXPECT_EQ(list->ClassEntries()[std::size_t(list->FindGraphicClass(GraphicClassBitmap()))]->Count, 4);
    list->RemoveFormat("rle", GraphicClassBitmap());
    list->RemoveFormat("dib", GraphicClassBitmap());
    // Removing two of the bitmap class's extensions must leave its others registered.
    EXPECT_NE(registry.Find("bmp"), nullptr);
    PicLibFinalize();
    // The list is gone after shut-down, so the pointer taken above is not used past this point.
    EXPECT_EQ(FileFormatList(), nullptr);
    EXPECT_TRUE(registry.Entries().empty());
}

} // namespace

namespace {
// The splash window's road: the picture library registered with the class library's pictures, a PNG
// file loaded by its extension, the caller's 32-bit check, then the BGRA scan lines.
class SplashRoad : public testing::Test {
protected:
    // The library takes over "bmp" and "ico" in the registry behind TPicture's static functions,
    // which other tests share. Their present entries are saved first, since they could not be read
    // back after start-up.
    void SetUp() override {
        for (const char* ext : {"bmp", "ico"})
            Saved.push_back({ext, TPicture::FileFormatDescription(ext), TPicture::FindGraphicClass(ext)});
        PicLibInitialize();
    }
    // Shut-down has to come before restoring; the other way round it would unregister the entries
    // just put back.
    void TearDown() override {
        PicLibFinalize(); // unregisters the library's classes, bitmaps and icons among them
        // Class is null for an extension that had no registration before the test, and such an
        // entry is not restored.
        for (const auto& s : Saved)
            if (s.Class) TPicture::RegisterFileFormat(s.Extension, s.Description, s.Class);
    }
    // Returns the path so that a picture can load the file by name; the extension in the name
    // decides which graphic class reads it.
    static std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = pngfix::OutPath(name);
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
        return path;
    }
    struct Registration {
        std::string Extension, Description;
        TGraphicClass Class;
    };
    // Filled before the library starts and read after it has shut down.
    std::vector<Registration> Saved;
};

TEST_F(SplashRoad, RgbaFilesLoadAs32BitBgraThroughPictures) {
    EXPECT_EQ(TPicture::FindGraphicClass("png"), GraphicClassPNGGraphic());
    for (int depth : {8, 16}) {
        SCOPED_TRACE(depth);
        // The depth is part of the name, so the two rounds do not share a file.
        const std::string path =
            Write("splash-road-" + std::to_string(depth) + ".png",
                  Png(9, 4, depth, 6, 0, [&](int x, int y, int c) { return Rgba(x, y, c, depth); }));
        TPicture picture;
        picture.LoadFromFile(path);
        // The picture hands out its general graphic type; the cast succeeds because the PNG
        // graphic is itself a bitmap, and the caller needs its scan lines.
        auto* bitmap = dynamic_cast<TBitmap*>(picture.Graphic());
        ASSERT_NE(bitmap, nullptr);
        RequirePixelFormat32(*bitmap);
        ASSERT_EQ(bitmap->Width(), 9);
        ASSERT_EQ(bitmap->Height(), 4);
        for (int y = 0; y < 4; ++y) {
            const std::uint8_t* line = Line(*bitmap, y);
            for (int x = 0; x < 9; ++x)
                for (int c = 0; c < 4; ++c) {
                    const int v = Rgba(x, y, c, depth);
                    const int expected = depth == 16 ? v * 255 / 65535 : v;
                    // Samples 0, 1, 2 go to bytes 2, 1, 0 and alpha stays at 3. For x=1, y=1,
                    // sample 0, v is 83 at 8 bits and 21431 at 16, and byte 6 of the row must hold
                    // 83 in both cases.
                    const int byte = c == 3 ? 3 : 2 - c; // B, G, R, A
                    ASSERT_EQ(line[4 * x + byte], expected) << x << "," << y << " sample " << c;
                }
        }
    }
}

TEST_F(SplashRoad, OtherFormatsStopAtTheCallersCheck) {
    const std::string path =
        Write("splash-road-rgb.png", Png(3, 3, 8, 2, 0, [](int x, int, int) { return x; }));
    TPicture picture;
    // An RGB file without alpha loads normally as a picture; it is the 32-bit check afterwards
    // that refuses it.
    picture.LoadFromFile(path);
    auto* bitmap = dynamic_cast<TBitmap*>(picture.Graphic());
    ASSERT_NE(bitmap, nullptr);
    try {
        RequirePixelFormat32(*bitmap);
        ADD_FAILURE();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Wrong bitmap format - must be 32 bits/pixel");
    }
    // A damaged file raises the reader's error and leaves the picture as it was.
    const std::string bad = Write("splash-road-bad.png", "\x89PNG\r\n\x1a\nnonsense");
    // The signature is intact, so the error comes from reading "nonsense" where the header chunk
    // should start.
    EXPECT_THROW(picture.LoadFromFile(bad), EInvalidGraphic);
    // Comparing pointers shows that the earlier graphic object itself was kept, not replaced by an
    // empty or equal one.
    EXPECT_EQ(picture.Graphic(), bitmap);
}
} // namespace
