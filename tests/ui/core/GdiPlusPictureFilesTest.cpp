// Picture files reaching the library's images through the class library's picture: the bytes are kept in
// one piece (the memory stream grows geometrically, a known amount is reserved at once), a bitmap file is
// decoded into the one image it becomes without further copies of its pixels, hostile files are refused
// before the memory they claim is asked for, and an empty file fails as the decoders fail on it.
#include "GdiPlusTestSupport.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StreamAdapter.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Picture.h"
#include "tests/support/BmpBytes.h"
#include "tests/support/MemoryCeiling.h"
#include "tests/support/PngBytes.h"
#include "ui/core/platform/GdiPlusImageData.h"

#include <filesystem>

using namespace ui_core_test;
using namespace graphics_test;
using namespace gdiplus_test;

namespace {

class GdiPlusPictureFilesTest : public UiCoreTest {};

int Allocations = 0;
void* CountingAlloc(std::size_t ASize) {
    ++Allocations;
    return ::GdipAlloc(ASize);
}

std::string TempFile(const std::string& AName, const std::string& ABytes) {
    const auto path = std::filesystem::path(OLVA_TEST_OUT_DIR) / "ui-core" / "picture-files" / AName;
    std::filesystem::create_directories(path.parent_path());
    WriteFileAtomically(path.string(), ABytes);
    return path.string();
}

// A run-length 8-bit BMP of ASide x ASide: two colours in runs of 128 pixels, alternating by row.
std::string RunLengthBmp(int ASide) {
    using namespace bmp_bytes_test;
    const std::string palette = Bytes({0, 0, 255, 0}) + Bytes({255, 0, 0, 0}); // red, blue
    std::string rows;
    for (int y = 0; y < ASide; ++y) {
        for (int x = 0; x < ASide; x += 128)
            rows += Bytes({128, (x / 128 + y) % 2});
        rows += Bytes({0, 0}); // end of line
    }
    rows += Bytes({0, 1}); // end of bitmap
    return BmpOf(InfoHeader(ASide, ASide, 8, 1 /* run-length, 8 bits */, std::uint32_t(rows.size()), 2),
                 palette, rows);
}

TEST_F(GdiPlusPictureFilesTest, TheBytesOfAFileAreCopiedInOnePieceAndStreamsGrowGeometrically) {
    const std::string bytes(std::size_t(4) << 20, 'x');
    const TEntryPointOverride count(ovGdipApi.GdipAlloc, &CountingAlloc);
    Allocations = 0;
    TStringStream source(bytes);
    TovGPImage image;
    image.LoadFromStream(&source);
    EXPECT_EQ(Allocations, 1);
    // Written 64 KB at a time, 8 MB take a few dozen growths at most, not one for every write.
    Allocations = 0;
    TovGPMemoryStream stream;
    const std::string piece(64 * 1024, 'y');
    for (int i = 0; i < 128; ++i)
        stream.WriteBuffer(piece.data(), std::int64_t(piece.size()));
    EXPECT_EQ(stream.Size(), std::int64_t(8) << 20);
    EXPECT_LE(Allocations, 16);
    EXPECT_EQ(static_cast<const char*>(stream.Memory())[(std::size_t(8) << 20) - 1], 'y');
    // A copy of a stream takes its size at once.
    Allocations = 0;
    const std::unique_ptr<TovGPMemoryStream> copy = ovGpCopyToMemoryStream(&stream);
    EXPECT_EQ(Allocations, 1);
    EXPECT_EQ(copy->Size(), stream.Size());
}

TEST_F(GdiPlusPictureFilesTest, ABitmapFileBecomesOneImageWithoutFurtherCopiesOfItsPixels) {
    const int side = 4096; // 64 MB of pixels from a file of 150 KB
    const std::string path = TempFile("runs.bmp", RunLengthBmp(side));
    if (memory_ceiling::Available) {
        // The decoded pixels once, and a little besides.
        EXPECT_TRUE(memory_ceiling::WithinMemory(std::size_t(100) << 20, [&] {
            TPicture picture;
            picture.LoadFromFile(path);
            return picture.Width() == side && picture.Height() == side;
        }));
    }
    // The pixels are the file's, and the image keeps no bytes besides them.
    const int small = 256;
    TPicture picture;
    picture.LoadFromFile(TempFile("runs-small.bmp", RunLengthBmp(small)));
    auto* image = dynamic_cast<TovGPImage*>(picture.Graphic());
    ASSERT_NE(image, nullptr);
    // The file's first row is the bottom one: red, then blue; the rows above alternate.
    EXPECT_EQ(ImagePixel(*image, 0, small - 1), Bgra(0, 0, 255, 255));
    EXPECT_EQ(ImagePixel(*image, 128, small - 1), Bgra(255, 0, 0, 255));
    EXPECT_EQ(ImagePixel(*image, 0, small - 2), Bgra(255, 0, 0, 255));
    EXPECT_EQ(image->GetImageDataFormat(), dfBMP);
    EXPECT_TRUE(image->IsImageDataReady());
    EXPECT_FALSE(image->IsAlphaUsed());
}

TEST_F(GdiPlusPictureFilesTest, HostileFilesAreRefusedWithoutTheMemoryTheyClaim) {
    if (!memory_ceiling::Available) GTEST_SKIP() << "no address-space ceiling under a sanitizer";
    using namespace png_bytes_test;
    // 8192 x 8192 RGBA whose only image-data chunk claims 300,000 bytes of which 40 are there.
    const std::string png = Signature() + Ihdr(8192, 8192, 8, 6) + Be32(300000) + "IDAT" +
                            Zlib(std::string(4 * 8192 + 1, '\x37')).substr(0, 40);
    const std::string path = TempFile("claims.png", png);
    EXPECT_TRUE(memory_ceiling::WithinMemory(std::size_t(64) << 20, [&] {
        TPicture picture;
        picture.LoadFromFile(path);
        try {
            picture.Width(); // decoded at first use
        } catch (const EovGdipException&) {
            return true;
        }
        return false;
    }));
}

TEST_F(GdiPlusPictureFilesTest, AnEmptyFileFailsAsTheDecodersFailOnIt) {
    auto sample = MakeImage<TovSmartImage>(2, 2, [](int, int) { return Bgra(10, 20, 30, 255); });
    for (const char* extension : {"png", "bmp", "jpg"}) {
        SCOPED_TRACE(extension);
        const std::string empty = TempFile(std::string("empty.") + extension, "");
        // The decoders themselves refuse no data.
        TStringStream none("");
        IStream* stream = new TStreamAdapter(&none);
        GpImage* decoded = nullptr;
        const GpStatus status = ::GdipLoadImageFromStream(stream, &decoded);
        stream->Release();
        EXPECT_NE(status, Ok);
        // The picture does too, with the decoder's answer, and keeps what it showed.
        TPicture picture;
        picture.Assign(sample.get());
        try {
            picture.LoadFromFile(empty);
            ADD_FAILURE() << "no exception";
        } catch (const EovGdipException& e) {
            EXPECT_EQ(e.Status(), status);
        }
        EXPECT_EQ(picture.Width(), 2);
    }
}

} // namespace
