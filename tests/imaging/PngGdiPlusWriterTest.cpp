// The GDI+ stand-in saves PNG files through the program's own codec: the bytes it writes are the codec's,
// an opaque picture goes without alpha, and the file reads back to the pixels that were saved.
#include "PngFixture.h"

#include "imaging/png/PngPicture.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/gdi/GdiRender.h"
#include "platform/rtl/MemoryStream.h"
#include "platform/rtl/StreamAdapter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace png_gdiplus_writer_test {

CLSID PngEncoder() {
    UINT count = 0, size = 0;
    GdipGetImageEncodersSize(&count, &size);
    std::vector<char> buffer(size);
    auto* codecs = reinterpret_cast<ImageCodecInfo*>(buffer.data());
    GdipGetImageEncoders(count, size, codecs);
    for (UINT i = 0; i < count; ++i)
        if (codecs[i].FormatID == ImageFormatPNG) return codecs[i].Clsid;
    ADD_FAILURE() << "no PNG encoder";
    return CLSID{};
}

std::string SaveThroughInterface(GpImage* image) {
    TMemoryStream memory;
    IStream* stream = new TStreamAdapter(&memory);
    const CLSID encoder = PngEncoder();
    EXPECT_EQ(GdipSaveImageToStream(image, stream, &encoder, nullptr), Ok);
    stream->Release();
    return std::string(static_cast<const char*>(memory.Memory()), std::size_t(memory.Size()));
}

std::string SaveThroughCodec(const std::vector<std::uint32_t>& straight, int w, int h, bool alpha) {
    TPngPicture picture;
    picture.FromStraightPixels(straight.data(), w, h, alpha);
    return pngfix::Save(picture);
}

} // namespace png_gdiplus_writer_test

using namespace png_gdiplus_writer_test;

TEST(PngGdiPlusWriter, TheInterfaceSavesWhatTheCodecWrites) {
    constexpr int w = 300, h = 200;
    for (bool transparent : {true, false}) {
        SCOPED_TRACE(transparent ? "with alpha" : "opaque");
        // Straight pixels: bands of colour, and (with alpha) a fading right half.
        std::vector<std::uint32_t> straight(std::size_t(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::uint32_t a = transparent && x >= w / 2 ? std::uint32_t(255 - (x - w / 2)) : 255;
                straight[std::size_t(y) * w + x] =
                    (a << 24) | (std::uint32_t(y / 20 * 25) << 16) | (std::uint32_t(x / 30 * 25) << 8) | 0x40;
            }
        GpBitmap* bitmap = nullptr;
        ASSERT_EQ(GdipCreateBitmapFromScan0(w, h, w * 4, PixelFormat32bppARGB,
                                            reinterpret_cast<BYTE*>(straight.data()), &bitmap),
                  Ok);
        const std::string saved = SaveThroughInterface(bitmap);
        GdipDisposeImage(bitmap);
        // The interface holds premultiplied pixels: what it hands the codec is their straight form again.
        for (std::uint32_t& p : straight)
            p = gdi_render::Unpremultiply(gdi_render::Premultiply(p));
        EXPECT_EQ(saved, SaveThroughCodec(straight, w, h, transparent));
        // Colour type in the header: RGBA (6) with alpha, RGB (2) without.
        ASSERT_GT(saved.size(), 26u);
        EXPECT_EQ(int(saved[25]), transparent ? 6 : 2);
        // It reads back to the same pixels.
        const auto loaded = pngfix::Load(saved);
        for (int y = 0; y < h; y += 7)
            for (int x = 0; x < w; x += 11) {
                const std::uint32_t p = straight[std::size_t(y) * w + x];
                ASSERT_EQ(loaded->GetPixel(x, y), RGB(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF))
                    << x << "," << y;
                if (transparent) {
                    ASSERT_EQ(loaded->AlphaRow(y)[x], p >> 24) << x << "," << y;
                }
            }
    }
}
