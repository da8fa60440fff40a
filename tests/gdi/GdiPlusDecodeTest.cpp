// The GDI+ stand-in's decoders on files made by hand: every BMP form the class library reads, 16-bit and
// interlaced PNGs read as the program's own codec shows them, and hostile files of a few dozen bytes
// that must be refused without the memory they claim.
#include "platform/gdi/GdiPlus.h"
#include "tests/gdi/GdiPlusTestFiles.h"
#include "tests/support/BmpBytes.h"
#include "tests/support/MemoryCeiling.h"
#include "tests/support/PngBytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace gdiplus_decode_test {

using namespace bmp_bytes_test;
using namespace png_bytes_test;

using gdiplus_test_files::LoadFromBytes;

// The premultiplied pixels of a picture that must load, row by row.
std::vector<ARGB> Pixels(const std::string& bytes, UINT expectWidth, UINT expectHeight) {
    GpImage* image = nullptr;
    EXPECT_EQ(LoadFromBytes(bytes, image), Ok);
    if (!image) return {};
    UINT w = 0, h = 0;
    GdipGetImageWidth(image, &w);
    GdipGetImageHeight(image, &h);
    EXPECT_EQ(w, expectWidth);
    EXPECT_EQ(h, expectHeight);
    std::vector<ARGB> pixels = gdiplus_test_files::PremultipliedPixels(image, w, h);
    GdipDisposeImage(image);
    return pixels;
}

// A JPEG of w x h mid-grey pixels (chroma at 4:2:0), progressive or arithmetic-coded on request, from
// libjpeg itself.
std::string Jpeg(int w, int h, bool progressive, bool arithmetic = false) {
    return gdiplus_test_files::Jpeg({w, h, false, progressive, arithmetic, true});
}

// The same file claiming another size in its frame header.
std::string ClaimSize(std::string jpeg, int w, int h) {
    for (std::size_t i = 0; i + 9 < jpeg.size(); ++i)
        if (std::uint8_t(jpeg[i]) == 0xFF && (std::uint8_t(jpeg[i + 1]) & 0xF0) == 0xC0 &&
            std::uint8_t(jpeg[i + 1]) != 0xC4 && std::uint8_t(jpeg[i + 1]) != 0xC8 &&
            std::uint8_t(jpeg[i + 1]) != 0xCC) {
            jpeg[i + 5] = char(h >> 8), jpeg[i + 6] = char(h);
            jpeg[i + 7] = char(w >> 8), jpeg[i + 8] = char(w);
            return jpeg;
        }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

// The file cut just after its first scan header, with Tail after it.
std::string CutAfterScanHeader(const std::string& jpeg, const std::string& tail) {
    const std::size_t sos = jpeg.find("\xFF\xDA");
    if (sos == std::string::npos) {
        ADD_FAILURE() << "no scan header";
        return jpeg;
    }
    const std::size_t length = (std::size_t(std::uint8_t(jpeg[sos + 2])) << 8) | std::uint8_t(jpeg[sos + 3]);
    return jpeg.substr(0, sos + 2 + length) + tail;
}

} // namespace gdiplus_decode_test

using namespace gdiplus_decode_test;

TEST(GdiPlusDecode, ReadsEveryBmpFormOfTheClassLibrary) {
    const std::string redBlue = Bytes({0, 0, 255, 0, 255, 0, 0, 0}); // palette: red, blue
    struct Case {
        const char* Name;
        std::string File;
        std::vector<ARGB> Expected; // 2 x 1 pixels
    };
    const Case cases[] = {
        {"16-bit 5-5-5",
         BmpOf(InfoHeader(2, 1, 16, BI_RGB), "", Le16(0x7C00) + Le16(0x001F)),
         {0xFFFF0000u, 0xFF0000FFu}},
        {"16-bit 5-6-5 masks",
         BmpOf(InfoHeader(2, 1, 16, BI_BITFIELDS), Le32(0xF800) + Le32(0x07E0) + Le32(0x001F),
               Le16(0x07E0) + Le16(0xF800)),
         {0xFF00FF00u, 0xFFFF0000u}},
        {"32-bit masks in an unusual order",
         BmpOf(InfoHeader(2, 1, 32, BI_BITFIELDS), Le32(0x000000FF) + Le32(0x0000FF00) + Le32(0x00FF0000),
               Le32(0x000000FF) + Le32(0x00FF0000)),
         {0xFFFF0000u, 0xFF0000FFu}},
        {"8-bit run-length",
         BmpOf(InfoHeader(2, 1, 8, 1, 6, 2), redBlue, Bytes({1, 1, 1, 0, 0, 1})),
         {0xFF0000FFu, 0xFFFF0000u}},
        {"4-bit run-length",
         BmpOf(InfoHeader(2, 1, 4, 2, 4, 2), redBlue, Bytes({2, 0x10, 0, 1})),
         {0xFF0000FFu, 0xFFFF0000u}},
        {"core header, 24-bit",
         BmpOf(CoreHeader(2, 1, 24), "", Bytes({0, 255, 0, 255, 255, 255, 0, 0})),
         {0xFF00FF00u, 0xFFFFFFFFu}},
        {"core header, 1-bit",
         BmpOf(CoreHeader(2, 1, 1), Bytes({0, 0, 255, 255, 0, 0}), Bytes({0x40, 0, 0, 0})),
         {0xFFFF0000u, 0xFF0000FFu}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Pixels(c.File, 2, 1), c.Expected);
    }
}

TEST(GdiPlusDecode, SixteenBitPngsShowTheirHighBytes) {
    // Grey 0x8000 is mid-grey (not brightened as linear light); a 16-bit RGB picture reads the same
    // interlaced as not; a 16-bit grey key becomes transparency.
    EXPECT_EQ(Pixels(PngOfRows(1, 1, 16, 0, std::string(1, '\0') + Be16(0x8000)), 1, 1),
              std::vector<ARGB>{0xFF808080u});
    auto sample = [](int x, int y, int c) {
        return std::uint16_t(((x * 3 + y * 5 + c * 7) % 16) * 0x1111 + x);
    };
    std::string rows, adam7;
    for (int y = 0; y < 3; ++y) {
        rows += '\0';
        for (int x = 0; x < 3; ++x)
            for (int c = 0; c < 3; ++c)
                rows += Be16(sample(x, y, c));
    }
    // Adam7 of a 3 x 3 picture: pass 1 (0,0); pass 4 (2,0); pass 5 (0,2), (2,2); pass 6 (1,0), (1,2);
    // pass 7 rows 1: (0..2,1).
    auto pixel = [&](int x, int y) {
        return Be16(sample(x, y, 0)) + Be16(sample(x, y, 1)) + Be16(sample(x, y, 2));
    };
    adam7 = '\0' + pixel(0, 0) + '\0' + pixel(2, 0) + '\0' + pixel(0, 2) + pixel(2, 2) + '\0' + pixel(1, 0) +
            '\0' + pixel(1, 2) + '\0' + pixel(0, 1) + pixel(1, 1) + pixel(2, 1);
    const std::string interlaced =
        Signature() + Ihdr(3, 3, 16, 2, 1) + Chunk("IDAT", Zlib(adam7)) + Chunk("IEND", "");
    const auto plain = Pixels(PngOfRows(3, 3, 16, 2, rows), 3, 3);
    ASSERT_EQ(plain.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        const int x = i % 3, y = i / 3;
        const ARGB expected = 0xFF000000u | (ARGB(sample(x, y, 0) >> 8) << 16) |
                              (ARGB(sample(x, y, 1) >> 8) << 8) | ARGB(sample(x, y, 2) >> 8);
        EXPECT_EQ(plain[std::size_t(i)], expected) << i;
    }
    EXPECT_EQ(Pixels(interlaced, 3, 3), plain);
    const std::string keyed = PngOfRows(2, 1, 16, 0, std::string(1, '\0') + Be16(0x1234) + Be16(0x1235),
                                        Chunk("tRNS", Be16(0x1234)));
    EXPECT_EQ(Pixels(keyed, 2, 1), (std::vector<ARGB>{0u, 0xFF121212u}));
}

TEST(GdiPlusDecode, GammaWorksOnTheFullSixteenBitSamples) {
    // With a file gamma of 1.0 the darkest 16-bit levels are far from black on a 2.2 display:
    // 0x00FF shows as about 20 of 255, which cutting to 8 bits first would turn into 0.
    const std::string file =
        PngOfRows(1, 1, 16, 0, std::string(1, '\0') + Be16(0x00FF), Chunk("gAMA", Be32(100000)));
    const auto pixels = Pixels(file, 1, 1);
    ASSERT_EQ(pixels.size(), 1u);
    const int expected = int(std::lround(std::pow(255.0 / 65535.0, 1 / 2.2) * 255));
    EXPECT_NEAR(int(pixels[0] & 0xFF), expected, 1);
}

TEST(GdiPlusDecode, HostileFilesAreRefusedWithoutTheMemoryTheyClaim) {
    if (!memory_ceiling::Available) GTEST_SKIP() << "no address-space ceiling under a sanitizer";
    struct Case {
        const char* Name;
        std::string File;
    };
    const Case cases[] = {
        {"PNG text chunk claiming 2 GB", Signature() + Ihdr(1, 1, 8, 0) + Be32(0x7FFFFFF0) + "tEXtabcdefgh"},
        {"PNG claiming 30000 x 30000", Signature() + Ihdr(30000, 30000, 8, 6) + Chunk("IEND", "")},
        // Within the pixel cap, with image data far too short to fill it.
        {"PNG of 8192 x 8192 with 20 bytes of image data", Signature() + Ihdr(8192, 8192, 8, 6) +
                                                               Chunk("IDAT", Zlib(std::string(64, '\0'))) +
                                                               Chunk("IEND", "")},
        {"run-length BMP of 3328 x 18432 (within the cap) with 260 bytes",
         BmpOf(InfoHeader(3328, 18432, 4, 2, 0, 16), std::string(64, '\0'),
               [] {
                   std::string runs;
                   for (int i = 0; i < 64; ++i)
                       runs += Bytes({255, 0x12, 0, 0});
                   return runs + Bytes({0, 1});
               }())},
        {"progressive JPEG claiming 65500 x 65500", ClaimSize(Jpeg(16, 16, true), 65500, 65500)},
        // Within the pixel cap, but no scan data to fill it: nothing after the scan header, the end of the
        // image right after it, or (sequential) far less than a bit for each block.
        {"JPEG of 8192 x 8192 ending with its scan header",
         CutAfterScanHeader(ClaimSize(Jpeg(16, 16, false), 8192, 8192), "")},
        {"progressive JPEG of 8192 x 8192 ending after its scan header",
         CutAfterScanHeader(ClaimSize(Jpeg(16, 16, true), 8192, 8192), "\xFF\xD9")},
        {"JPEG of 8192 x 8192 with 1 KB of scan data",
         CutAfterScanHeader(ClaimSize(Jpeg(16, 16, false), 8192, 8192),
                            std::string(1000, '\x55') + "\xFF\xD9")},
        {"progressive JPEG claiming 30000 x 30000", ClaimSize(Jpeg(16, 16, true), 30000, 30000)},
        {"BMP claiming 32768 x 32768",
         BmpOf(InfoHeader(32768, 32768, 32, BI_RGB), "", std::string(1000, 'x'))},
        {"run-length BMP claiming 32768 x 32768",
         BmpOf(InfoHeader(32768, 32768, 8, 1, 0, 1), Bytes({0, 0, 0, 0}), Bytes({0, 1}))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_LT(c.File.size(), 2000u);
        EXPECT_TRUE(memory_ceiling::WithinMemory(std::size_t(64) << 20, [&] {
            GpImage* image = nullptr;
            const GpStatus status = LoadFromBytes(c.File, image);
            if (image) GdipDisposeImage(image);
            return status != Ok;
        }));
    }
}

TEST(GdiPlusDecode, DamagedJpegsFailCleanly) {
    const std::string good = Jpeg(16, 16, false);
    EXPECT_EQ(Pixels(good, 16, 16).size(), 256u);
    // A second frame header after the picture's data: the decoder fails once every row was read.
    const std::string secondFrame =
        good.substr(0, good.size() - 2) + "\xFF\xC0" + good.substr(good.find("\xFF\xC0") + 2);
    // Cut inside the headers: no picture at all.
    const std::string cut = good.substr(0, 40);
    for (const std::string* file : {&secondFrame, &cut}) {
        GpImage* image = nullptr;
        EXPECT_EQ(LoadFromBytes(*file, image), GenericError);
        EXPECT_EQ(image, nullptr);
    }
}

TEST(GdiPlusDecode, FlatArithmeticCodedJpegsLoadFromTheirFewBytes) {
    // Arithmetic coding gives a flat block a fraction of a bit: far less scan data than a Huffman-coded
    // file of the size needs is still a whole picture.
    for (bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "sequential");
        const std::string file = Jpeg(2048, 2048, progressive, true);
        EXPECT_LT(file.size(), 2048u); // under a bit for each 16 x 16 unit
        const std::vector<ARGB> pixels = Pixels(file, 2048, 2048);
        ASSERT_EQ(pixels.size(), std::size_t(2048) * 2048);
        EXPECT_EQ(pixels.front(), pixels.back());
        EXPECT_EQ(pixels.front() >> 24, 0xFFu);
    }
}
