// JPEG files of a few hundred bytes (one of 131 KB) that claim 8192 x 8192 pictures whose scans cannot fill
// them: libjpeg would keep every coefficient of the image (a progressive file, or a first scan that codes
// one component of three) beside the picture and decode millions of blocks that no data fills. Each must
// be refused by the GDI+ stand-in and by the class library's picture within 64 MB, while real files of
// every kind still load. The fixtures (tests/gdi/data/jpeg) are 16 x 16 files from libjpeg, their frame
// header changed to claim 8192 x 8192 and their first scan cut after the bytes named.
#include "platform/gdi/GdiPlus.h"
#include "platform/gdi/JpegScanLimits.h"
#include "platform/rtl/FileUtils.h"
#include "tests/gdi/GdiPlusTestFiles.h"
#include "tests/support/MemoryCeiling.h"

#include <gtest/gtest.h>

#include <string>

namespace gdiplus_jpeg_limits_test {

std::string Fixture(const std::string& name) {
    return ReadFileBytes(std::string(OLVA_TEST_DATA_DIR) + "/jpeg/" + name).value_or("");
}

using gdiplus_test_files::Jpeg;
using gdiplus_test_files::TJpegShape;

GpStatus Load(const std::string& bytes, UINT* width = nullptr) {
    GpImage* image = nullptr;
    const GpStatus status = gdiplus_test_files::LoadFromBytes(bytes, image);
    if (image && width) GdipGetImageWidth(image, width);
    if (image) GdipDisposeImage(image);
    return status;
}

// A flat progressive picture of Width x Height (4:2:0) coded by hand as cjpeg codes it for a scan script
// of its DC scan alone: one interleaved scan whose every block is a one-bit code for "no change".
std::string DcScanOnly(int Width, int Height) {
    std::string out("\xFF\xD8", 2);
    auto segment = [&](std::uint8_t marker, const std::string& body) {
        const std::size_t length = body.size() + 2;
        out += '\xFF';
        out += char(marker);
        out += char(length >> 8);
        out += char(length & 0xFF);
        out += body;
    };
    segment(0xDB, std::string(1, '\0') + std::string(64, '\x01'));
    std::string frame("\x08", 1);
    frame += char(Height >> 8), frame += char(Height & 0xFF), frame += char(Width >> 8),
        frame += char(Width & 0xFF);
    frame += std::string("\x03\x01\x22\x00\x02\x11\x00\x03\x11\x00", 10);
    segment(0xC2, frame);
    segment(0xC4, std::string("\x00\x01", 2) + std::string(15, '\0') + std::string(1, '\0'));
    segment(0xDA, std::string("\x03\x01\x00\x02\x00\x03\x00\x00\x00\x00", 10));
    const std::int64_t units = std::int64_t((Width + 15) / 16) * ((Height + 15) / 16);
    out += std::string(std::size_t((units * 6 + 7) / 8), '\0');
    out += "\xFF\xD9";
    return out;
}

} // namespace gdiplus_jpeg_limits_test

using namespace gdiplus_jpeg_limits_test;

TEST(GdiPlusJpegLimits, FilesWhoseScansCannotFillTheirPictureAreRefusedWithinTheirMemory) {
    if (!memory_ceiling::Available) GTEST_SKIP() << "no address-space ceiling under a sanitizer";
    // Refused as damaged where a scan cannot hold a bit for each of its blocks, as too large where the
    // data hold their bits but not enough of them for the memory claimed (arithmetic coding).
    struct Case {
        const char* Name;
        GpStatus Status;
    };
    const Case files[] = {
        {"progressive-dc-one-byte.jpg", GenericError}, // three components, one byte of DC-first data
        {"arithmetic-progressive.jpg", OutOfMemory},   // the same, arithmetic-coded
        {"arithmetic-sequential.jpg", OutOfMemory},    // one interleaved scan, one byte
        {"progressive-420.jpg", GenericError},         // 4:2:0
        {"progressive-grey.jpg", GenericError},        // one component
        {"baseline-grey-4x4.jpg", GenericError},       // 8 KB of data, one component sampled 4 x 4
        {"baseline-first-scan-one-component.jpg", GenericError}, // 131 KB for the first of three scans
    };
    for (const Case& c : files) {
        SCOPED_TRACE(c.Name);
        const std::string file = Fixture(c.Name);
        ASSERT_FALSE(file.empty());
        const jpeg_limits::TJpegLayout layout =
            jpeg_limits::ReadLayout(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
        EXPECT_EQ(layout.Width, 8192);
        EXPECT_EQ(layout.Height, 8192);
        const jpeg_limits::TJpegBudget budget = jpeg_limits::Budget(layout);
        EXPECT_FALSE(budget.CanFill && budget.WithinAllowance);
        // Refused, asking for no more than 64 MB on the way.
        EXPECT_TRUE(
            memory_ceiling::WithinMemory(std::size_t(64) << 20, [&] { return Load(file) == c.Status; }));
    }
}

TEST(GdiPlusJpegLimits, WholeImageArraysAreCountedPerComponent) {
    struct Case {
        const char* Name;
        TJpegShape Shape;
        bool WholeImage;
        std::int64_t Coefficients;
    };
    // 64 x 48: 8 x 6 blocks a full-resolution component, 4 x 3 a 4:2:0 chroma component padded to its
    // sampling unit; 128 bytes a block.
    const Case cases[] = {
        {"baseline 4:4:4", {64, 48}, false, 0},
        {"progressive 4:4:4", {64, 48, false, true}, true, 3 * 48 * 128},
        {"progressive 4:2:0", {64, 48, false, true, false, true}, true, (48 + 2 * 12) * 128},
        {"progressive grey", {64, 48, true, true}, true, 48 * 128},
        {"one scan a component", {64, 48, false, false, false, false, true}, true, 3 * 48 * 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string file = Jpeg(c.Shape);
        const auto layout =
            jpeg_limits::ReadLayout(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
        EXPECT_EQ(jpeg_limits::KeepsWholeImage(layout), c.WholeImage);
        EXPECT_EQ(jpeg_limits::CoefficientBytes(layout), c.Coefficients);
        EXPECT_TRUE(jpeg_limits::Budget(layout).CanFill);
        EXPECT_TRUE(jpeg_limits::Budget(layout).WithinAllowance);
    }
}

TEST(GdiPlusJpegLimits, RealFilesOfEveryKindStillLoad) {
    // Flat pictures are the ones closest to the bound: their blocks take the fewest bits.
    const TJpegShape shapes[] = {
        {1024, 768},
        {1024, 768, false, false, false, true},
        {1024, 768, true},
        {1024, 768, false, true},
        {1024, 768, false, true, false, true},
        {1024, 768, true, true},
        {1024, 768, false, false, true},
        {1024, 768, false, true, true},
        {1024, 768, false, false, false, false, true},
        {640, 480, false, true, false, true, false, true},
        {640, 480, false, false, false, false, true, true},
    };
    for (const TJpegShape& s : shapes) {
        SCOPED_TRACE(testing::Message()
                     << s.Width << " grey " << s.Grey << " progressive " << s.Progressive << " arithmetic "
                     << s.Arithmetic << " 4:2:0 " << s.Subsampled << " scan a component "
                     << s.ScanPerComponent << " noise " << s.Noise);
        UINT width = 0;
        EXPECT_EQ(Load(Jpeg(s), &width), Ok);
        EXPECT_EQ(width, UINT(s.Width));
    }
}

TEST(GdiPlusJpegLimits, AFileUnder64KbStaysUnder64MbWhateverItClaims) {
    if (!memory_ceiling::Available) GTEST_SKIP() << "no address-space ceiling under a sanitizer";
    // A flat grey picture from libjpeg, as few bits a block as its tables give, just under 64 KB; its frame
    // header then claims ever larger sides. Loaded or refused, no claim takes more than 64 MB.
    const std::string file = Jpeg({2048, 2560, true});
    ASSERT_LT(file.size(), 65536u);
    ASSERT_GT(file.size(), 50000u);
    EXPECT_EQ(Load(file), Ok);
    for (int side = 2048; side <= 8192; side += 512) {
        SCOPED_TRACE(side);
        std::string claim = file;
        const std::size_t frame = claim.find("\xFF\xC0");
        ASSERT_NE(frame, std::string::npos);
        claim[frame + 5] = char(side >> 8), claim[frame + 6] = char(side);
        claim[frame + 7] = char(side >> 8), claim[frame + 8] = char(side);
        EXPECT_TRUE(memory_ceiling::WithinMemory(std::size_t(64) << 20, [&] {
            Load(claim);
            return true;
        }));
    }
}

TEST(GdiPlusJpegLimits, BlankPagesAndFlatPicturesLoadInThePictureAndItsArrays) {
    if (!memory_ceiling::Available) GTEST_SKIP() << "no address-space ceiling under a sanitizer";
    // A blank A4 page scanned at 600 dpi (136 KB), a flat picture of the largest size, both baseline
    // (decoded a row of blocks at a time), and a flat progressive picture, with Huffman tables made for
    // them: the fewest bytes their sizes can take. Each loads within its picture, its whole-image arrays
    // and a little more.
    const TJpegShape shapes[] = {
        {.Width = 4960, .Height = 7016, .Grey = true, .Optimized = true},
        {.Width = 8192, .Height = 8192, .Grey = true, .Optimized = true},
        {.Width = 4096, .Height = 4096, .Progressive = true, .Optimized = true},
    };
    for (const TJpegShape& s : shapes) {
        SCOPED_TRACE(testing::Message() << s.Width << " x " << s.Height << " progressive " << s.Progressive);
        const std::string file = Jpeg(s);
        const auto layout =
            jpeg_limits::ReadLayout(reinterpret_cast<const std::uint8_t*>(file.data()), file.size());
        const std::size_t picture = std::size_t(s.Width) * std::size_t(s.Height) * 4;
        const std::size_t arrays = std::size_t(jpeg_limits::CoefficientBytes(layout));
        EXPECT_LT(file.size(), picture / 128);
        EXPECT_TRUE(memory_ceiling::WithinMemory(picture + arrays + (std::size_t(32) << 20), [&] {
            UINT width = 0;
            return Load(file, &width) == Ok && width == UINT(s.Width);
        }));
    }
}

TEST(GdiPlusJpegLimits, AProgressiveFileOfItsDcScanAloneTakesNoMoreThanItsDataAllow) {
    if (!memory_ceiling::Available) GTEST_SKIP() << "no address-space ceiling under a sanitizer";
    // 8192 x 8192 in 197 KB, a bit a block: the picture and libjpeg's whole-image arrays would take 470 MB.
    // Refused as too large, before either is made; at 2048 x 2048 the same coding is a picture.
    const std::string large = DcScanOnly(8192, 8192);
    EXPECT_GT(large.size(), 190000u);
    EXPECT_TRUE(
        memory_ceiling::WithinMemory(std::size_t(64) << 20, [&] { return Load(large) == OutOfMemory; }));
    UINT width = 0;
    EXPECT_EQ(Load(large), OutOfMemory);
    ASSERT_NE(GdipLastLoadFailure(), nullptr);
    EXPECT_EQ(
        std::string(GdipLastLoadFailure()).rfind("The picture is too large to open: 8192 x 8192 pixels", 0),
        0u);
    EXPECT_EQ(Load(DcScanOnly(2048, 2048), &width), Ok);
    EXPECT_EQ(width, 2048u);
}
