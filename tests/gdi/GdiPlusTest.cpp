/*
 * Exercises the GDI+ flat API by building tiny pictures, running them through codecs, drawing
 * calls and brushes, and comparing single pixels with values worked out by hand. The helpers at
 * the top return bitmaps the calling test must dispose of, and pixels are read back premultiplied,
 * so expected colours are premultiplied too. Drawing tests follow one order: make a target and its
 * graphics, make the brush or source picture, draw, read pixels, then release everything. Each
 * test builds its own objects, so none depends on another having run.
 */
#include "GdiTestUtil.h"

#include "platform/gdi/GdiPlus.h"
#include "platform/rtl/MemoryStream.h"
#include "platform/rtl/StreamAdapter.h"

#include <string>
#include <vector>

using namespace gdi_test;

namespace {
// A 2x2 straight-alpha picture: opaque red, half-transparent blue, transparent, opaque white.
GpBitmap* SamplePicture() {
    const std::uint32_t pixels[4] = {0xFFFF0000u, 0x800000FFu, 0x00000000u, 0xFFFFFFFFu};
    GpBitmap* bitmap = nullptr;
    // The stride of 8 bytes is one row of two 4-byte pixels. The cast only drops const to suit the
    // parameter type.
    EXPECT_EQ(GdipCreateBitmapFromScan0(2, 2, 8, PixelFormat32bppARGB,
                                        reinterpret_cast<BYTE*>(const_cast<std::uint32_t*>(pixels)), &bitmap),
              Ok);
    return bitmap;
}

// The call's status is ignored and c starts at 0, so a read that wrote nothing would look like a
// clear pixel. Where a test expects 0, the result alone does not prove that the read worked.
ARGB PixelOf(GpBitmap* bitmap, int x, int y) {
    ARGB c = 0;
    GdipBitmapGetPremultipliedPixel(bitmap, x, y, &c);
    return c;
}

// A one-row straight-alpha picture of the given pixels.
GpBitmap* RowPicture(const std::vector<std::uint32_t>& pixels) {
    GpBitmap* bitmap = nullptr;
    // One row, so the stride is the pixel count times four. The vector must not be empty, because
    // a picture of zero width is refused with InvalidParameter.
    EXPECT_EQ(GdipCreateBitmapFromScan0(int(pixels.size()), 1, int(pixels.size()) * 4, PixelFormat32bppARGB,
                                        reinterpret_cast<BYTE*>(const_cast<std::uint32_t*>(pixels.data())),
                                        &bitmap),
              Ok);
    return bitmap;
}

// An empty premultiplied picture to draw into, and its graphics.
GpBitmap* DrawingTarget(int width, int height, GpGraphics*& graphics) {
    GpBitmap* target = nullptr;
    // With no scan lines given, the stride is 0 and the bitmap supplies its own storage. The
    // statuses are not checked here, so a failure shows up later in the caller's pixel checks. The
    // caller releases both the graphics and the bitmap.
    GdipCreateBitmapFromScan0(width, height, 0, PixelFormat32bppPARGB, nullptr, &target);
    GdipGetImageGraphicsContext(target, &graphics);
    return target;
}

// The same four colours as 8x8 quadrants of a 16x16 picture (lossy codecs keep flat areas).
GpBitmap* QuadrantPicture() {
    const std::uint32_t colors[4] = {0xFFFF0000u, 0x800000FFu, 0x00000000u, 0xFFFFFFFFu};
    std::vector<std::uint32_t> pixels(256);
    // The index picks the quadrant, rows first: pixel (12, 2) gives 0 * 2 + 1, the
    // half-transparent blue, and (2, 12) gives 1 * 2 + 0, the clear one. The round-trip test
    // samples at exactly these places. An 8 x 8 quadrant also lines up with JPEG's block size.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pixels[std::size_t(y) * 16 + x] = colors[(y / 8) * 2 + x / 8];
    GpBitmap* bitmap = nullptr;
    EXPECT_EQ(GdipCreateBitmapFromScan0(16, 16, 64, PixelFormat32bppARGB,
                                        reinterpret_cast<BYTE*>(pixels.data()), &bitmap),
              Ok);
    return bitmap;
}

// Narrows each wide character by a plain cast, which is right only for ASCII text; MIME type names
// are ASCII.
std::string MimeOf(const ImageCodecInfo& info) {
    std::string s;
    for (const WCHAR* p = info.MimeType; *p; ++p)
        s += char(*p);
    return s;
}
} // namespace

TEST(GdiPlus, StartupAlwaysSucceedsWithNotificationHooks) {
    ULONG_PTR token = 0;
    GdiplusStartupInput input;
    // By the GDI+ contract, a caller that suppresses the background thread must use the hook
    // functions from the output structure, so both have to be filled in and callable.
    input.SuppressBackgroundThread = TRUE;
    GdiplusStartupOutput output;
    ASSERT_EQ(GdiplusStartup(&token, &input, &output), Ok);
    ASSERT_NE(output.NotificationHook, nullptr);
    ULONG_PTR hook = 0;
    EXPECT_EQ(output.NotificationHook(&hook), Ok);
    output.NotificationUnhook(hook);
    // Only the version differs from the call that succeeded, so the other status can come from
    // nothing else.
    input.GdiplusVersion = 2;
    EXPECT_EQ(GdiplusStartup(&token, &input, &output), UnsupportedGdiplusVersion);
    void* memory = GdipAlloc(16);
    EXPECT_NE(memory, nullptr);
    GdipFree(memory);
    GdiplusShutdown(token);
}

TEST(GdiPlus, BitmapsFromScanLinesArePremultipliedAndSized) {
    GpBitmap* bitmap = SamplePicture();
    UINT w = 0, h = 0;
    GdipGetImageWidth(bitmap, &w);
    GdipGetImageHeight(bitmap, &h);
    EXPECT_EQ(w, 2u);
    EXPECT_EQ(h, 2u);
    REAL fw = 0, fh = 0;
    GdipGetImageDimension(bitmap, &fw, &fh);
    EXPECT_EQ(fw, 2.0f);
    // Straight 0x800000FF turns into 0x80000080: blue 255 * 128 / 255 = 128, which is 0x80, while
    // alpha stays as it was.
    EXPECT_EQ(PixelOf(bitmap, 1, 0), 0x80000080u);
    GpBitmap* bad = nullptr;
    EXPECT_EQ(GdipCreateBitmapFromScan0(0, 2, 0, PixelFormat32bppARGB, nullptr, &bad), InvalidParameter);
    GdipDisposeImage(bitmap);
}

TEST(GdiPlus, EncodersListAllFiveMimeTypes) {
    UINT count = 0, size = 0;
    ASSERT_EQ(GdipGetImageEncodersSize(&count, &size), Ok);
    ASSERT_EQ(count, 5u);
    // The size is in bytes, not entries, so the buffer is an array of char viewed as codec
    // records. It must stay alive for as long as the records are read.
    std::vector<char> buffer(size);
    auto* codecs = reinterpret_cast<ImageCodecInfo*>(buffer.data());
    ASSERT_EQ(GdipGetImageEncoders(count, size, codecs), Ok);
    std::vector<std::string> mimes;
    for (UINT i = 0; i < count; ++i)
        mimes.push_back(MimeOf(codecs[i]));
    for (const char* mime : {"image/bmp", "image/png", "image/jpeg", "image/tiff", "image/gif"})
        EXPECT_NE(std::find(mimes.begin(), mimes.end(), mime), mimes.end()) << mime;
    // One byte less than the reported size must be refused outright. The two calls go together:
    // ask for the count and size first, then pass the same values on.
    EXPECT_EQ(GdipGetImageEncoders(count, size - 1, codecs), GenericError);
}

// Saves one picture with each encoder into memory, loads it back from the same stream and checks
// the reported format and a few pixels. The codec is found by MIME type, so the order of the
// encoder list does not matter.
TEST(GdiPlus, SaveAndLoadRoundTripThroughStreams) {
    UINT count = 0, size = 0;
    GdipGetImageEncodersSize(&count, &size);
    std::vector<char> buffer(size);
    auto* codecs = reinterpret_cast<ImageCodecInfo*>(buffer.data());
    GdipGetImageEncoders(count, size, codecs);
    GpBitmap* picture = QuadrantPicture();
    struct Case {
        const char* Mime;
        GUID Raw;
        bool KeepsAlpha;
    };
    // JPEG stores no alpha, and GIF has only fully clear or fully opaque pixels, so an alpha of
    // 0x80 cannot come back from either. For these two, only the opaque red quadrant is checked.
    const Case cases[] = {{"image/png", ImageFormatPNG, true},
                          {"image/bmp", ImageFormatBMP, true},
                          {"image/jpeg", ImageFormatJPEG, false},
                          {"image/tiff", ImageFormatTIFF, true},
                          {"image/gif", ImageFormatGIF, false}};
    for (const Case& c : cases) {
        const ImageCodecInfo* codec = nullptr;
        for (UINT i = 0; i < count; ++i)
            if (MimeOf(codecs[i]) == c.Mime) codec = &codecs[i];
        ASSERT_NE(codec, nullptr);
        TMemoryStream memory;
        IStream* stream = new TStreamAdapter(&memory);
        ASSERT_EQ(GdipSaveImageToStream(picture, stream, &codec->Clsid, nullptr), Ok) << c.Mime;
        // Saving leaves the position at the end of the written data. Without going back to 0, the
        // load would find nothing to read.
        memory.SetPosition(0);
        GpImage* loaded = nullptr;
        ASSERT_EQ(GdipLoadImageFromStream(stream, &loaded), Ok) << c.Mime;
        // Gives up the test's own reference before any pixel is read, so the checks below cannot
        // lean on it to keep the stream alive.
        stream->Release();
        GUID raw{};
        GdipGetImageRawFormat(loaded, &raw);
        EXPECT_TRUE(raw == c.Raw) << c.Mime;
        auto* bitmap = static_cast<GpBitmap*>(loaded);
        // Sampled inside the red quadrant, away from its edges, where lossy coding could mix in a
        // neighbour. The tolerance of 8 allows for rounding in the codecs and their colour
        // conversion.
        const ARGB red = PixelOf(bitmap, 2, 2);
        EXPECT_NEAR(int((red >> 16) & 0xFF), 255, 8) << c.Mime;
        EXPECT_NEAR(int(red & 0xFF), 0, 8) << c.Mime;
        if (c.KeepsAlpha) {
            EXPECT_EQ(PixelOf(bitmap, 12, 2) >> 24, 0x80u) << c.Mime;
            EXPECT_EQ(PixelOf(bitmap, 2, 12), 0u) << c.Mime;
        }
        GdipDisposeImage(loaded);
    }
    GdipDisposeImage(picture);
}

TEST(GdiPlus, LoadingGarbageReportsUnknownFormat) {
    TMemoryStream memory;
    const char junk[] = "this is not a picture";
    memory.Write(junk, sizeof(junk));
    memory.SetPosition(0);
    IStream* stream = new TStreamAdapter(&memory);
    // Starts as a dummy non-null value. The test looks only at the status and neither uses nor
    // disposes of the pointer afterwards.
    GpImage* image = reinterpret_cast<GpImage*>(1);
    EXPECT_EQ(GdipLoadImageFromStream(stream, &image), UnknownImageFormat);
    stream->Release();
}

TEST(GdiPlus, DrawImageOnDcHonoursOriginClipAlphaMatrixAndCompositing) {
    TMemoryCanvas canvas(6, 2, Green);
    SetWindowOrgEx(canvas.Dc, -1, 0, nullptr); // world (0, 0) is pixel (1, 0)
    IntersectClipRect(canvas.Dc, -1, 0, 3, 2); // device x < 4
    GpGraphics* g = nullptr;
    // The graphics is made after the origin and clip are set on the DC, and the checks below
    // expect it to respect both.
    ASSERT_EQ(GdipCreateFromHDC(canvas.Dc, &g), Ok);
    GpBitmap* picture = SamplePicture();
    GdipSetInterpolationMode(g, InterpolationModeNearestNeighbor);
    // World x 0 to 4 is device x 1 to 5, so the first source pixel covers device columns 1 and 2
    // and the second covers 3 and 4. Column 4 lies outside the clip and keeps its green.
    ASSERT_EQ(GdipDrawImageRectI(g, picture, 0, 0, 4, 2), Ok); // stretched x2 horizontally
    EXPECT_EQ(canvas.At(0, 0), Green);
    EXPECT_EQ(canvas.At(1, 0), Red);
    EXPECT_EQ(canvas.At(4, 0), Green); // clipped
    // Half-transparent blue over green.
    EXPECT_NEAR(GetBValue(canvas.At(3, 0)), 128, 2);
    // Source over: green keeps 255 * (255 - 128) / 255 = 127, and blue adds its premultiplied 128.
    // The tolerance of 2 leaves room for rounding.
    EXPECT_NEAR(GetGValue(canvas.At(3, 0)), 127, 2);
    BOOL visible = TRUE;
    // World x 4 to 6 is device x 5 to 7, wholly past the clip's edge at 4. The next rectangle is
    // device x 3 to 5, and its column 3 is enough to make it visible.
    GdipIsVisibleRectI(g, 4, 0, 2, 2, &visible);
    EXPECT_FALSE(visible);
    GdipIsVisibleRectI(g, 2, 0, 2, 2, &visible);
    EXPECT_TRUE(visible);
    // A colour matrix scaling alpha by a half: opaque red becomes half red over green.
    GpImageAttributes* attributes = nullptr;
    GdipCreateImageAttributes(&attributes);
    ColorMatrix m{};
    for (int i = 0; i < 5; ++i)
        m.m[i][i] = 1;
    // On top of the identity matrix, row and column 3 scale alpha, so opaque red is drawn with an
    // alpha of about 128.
    m.m[3][3] = 0.5f;
    GdipSetImageAttributesColorMatrix(attributes, ColorAdjustTypeBitmap, TRUE, &m, nullptr,
                                      ColorMatrixFlagsDefault);
    PatBlt(canvas.Dc, -1, 0, 6, 2, PATCOPY);
    HBRUSH green = CreateSolidBrush(Green);
    // World x -1 to 5 is the whole canvas, device x 0 to 6. The fill puts green back under the
    // next draw, which would otherwise blend with the red drawn before.
    RECT all{-1, 0, 5, 2};
    FillRect(canvas.Dc, &all, green);
    DeleteObject(green);
    GdipDrawImageRectRectI(g, picture, 0, 0, 1, 1, 0, 0, 1, 1, UnitPixel, attributes, nullptr, nullptr);
    EXPECT_NEAR(GetRValue(canvas.At(1, 0)), 128, 2);
    EXPECT_NEAR(GetGValue(canvas.At(1, 0)), 127, 2);
    // Source copy replaces the pixels, transparency included.
    GdipSetCompositingMode(g, CompositingModeSourceCopy);
    GdipDrawImageRectRectI(g, picture, 0, 1, 1, 1, 0, 1, 1, 1, UnitPixel, nullptr, nullptr, nullptr);
    // Source pixel (0, 1) is fully clear. Blending would leave the green in place, so a raw 0 on
    // the surface proves the pixel was replaced, alpha included.
    EXPECT_EQ(canvas.Surface().Pixel(1, 1), 0u);
    GdipDisposeImageAttributes(attributes);
    GdipDisposeImage(picture);
    GdipDeleteGraphics(g);
}

TEST(GdiPlus, InterpolationModesWhenEnlarging) {
    GpBitmap* two = RowPicture({0xFF000000u, 0xFFFFFFFFu});
    GpGraphics* g = nullptr;
    GpBitmap* target = DrawingTarget(8, 1, g);
    GdipSetInterpolationMode(g, InterpolationModeNearestNeighbor);
    GdipDrawImageRectI(g, two, 0, 0, 8, 1);
    // Nearest neighbour takes source pixel x * 2 / 8, so x 3 still gives pixel 0 (black) and x 4
    // is the first to give pixel 1 (white).
    EXPECT_EQ(PixelOf(target, 3, 0), 0xFF000000u);
    EXPECT_EQ(PixelOf(target, 4, 0), 0xFFFFFFFFu);
    GdipSetInterpolationMode(g, InterpolationModeHighQualityBicubic);
    GdipDrawImageRectI(g, two, 0, 0, 8, 1);
    // The same x was pure black a moment ago, so a grey here shows that the new mode took effect.
    // The wide bounds avoid tying the test to exact filter weights.
    const ARGB middle = PixelOf(target, 3, 0);
    EXPECT_GT(middle & 0xFF, 0x20u); // a blend between black and white
    EXPECT_LT(middle & 0xFF, 0xE0u);
    GdipDeleteGraphics(g);
    GdipDisposeImage(two);
    GdipDisposeImage(target);
}

TEST(GdiPlus, EnlargedPartsSampleOnTheDefaultPixelGrid) {
    // A row A A B B: the part at x 2 (B B) enlarged starts exactly on B; the part at x 0 (A A) starts exactly
    // on A and reaches one pixel past itself at its far end, as callers that shrink the part expect.
    const std::uint32_t a = 0xFF000000u, b = 0xFFFFFFFFu;
    GpBitmap* row = RowPicture({a, a, b, b});
    GpGraphics* g = nullptr;
    GpBitmap* target = DrawingTarget(8, 2, g);
    // No interpolation mode is set, so both draws use the default one. Target x samples the source
    // at the part's start plus x * 2 / 8, with no half-pixel shift.
    GdipDrawImageRectRectI(g, row, 0, 0, 8, 1, 2, 0, 2, 1, UnitPixel, nullptr, nullptr, nullptr);
    GdipDrawImageRectRectI(g, row, 0, 1, 8, 1, 0, 0, 2, 1, UnitPixel, nullptr, nullptr, nullptr);
    // The last target pixel samples at 2 + 7 * 2 / 8 = 3.75, beyond the centre of the row's final
    // pixel. It must still be plain B, so nothing from outside the picture may blend in.
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(PixelOf(target, x, 0), b) << x;
    for (int x = 0; x <= 4; ++x) // x * 2 / 8 up to the part's last pixel
        EXPECT_EQ(PixelOf(target, x, 1), a) << x;
    // Target x 7 samples at 1.75, between the last A at 1 and the first B at 2, though the part
    // ends at 2. Sampling is therefore not cut off at the part's edge.
    EXPECT_GT(PixelOf(target, 7, 1) & 0xFF, 0x40u); // the far end blends towards the next pixel
    GdipDeleteGraphics(g);
    GdipDisposeImage(row);
    GdipDisposeImage(target);
}

TEST(GdiPlus, BrushesFillSolidGradientAndTexture) {
    GpBitmap* target = nullptr;
    GdipCreateBitmapFromScan0(4, 4, 0, PixelFormat32bppPARGB, nullptr, &target);
    GpGraphics* g = nullptr;
    GdipGetImageGraphicsContext(target, &g);
    GpSolidFill* solid = nullptr;
    GdipCreateSolidFill(0x80FF0000u, &solid);
    GdipFillRectangleI(g, solid, 0, 0, 1, 1);
    // The brush colour is straight alpha, and the target holds it premultiplied: red 0xFF at alpha
    // 0x80 becomes 0x80.
    EXPECT_EQ(PixelOf(target, 0, 0), 0x80800000u);
    GdipDeleteBrush(solid);
    // Horizontal gradient from black to white over x 0..4: darker on the left.
    GpRect r{0, 0, 4, 4};
    GpLineGradient* gradient = nullptr;
    ASSERT_EQ(GdipCreateLineBrushFromRectI(&r, 0xFF000000u, 0xFFFFFFFFu, LinearGradientModeHorizontal,
                                           WrapModeTile, &gradient),
              Ok);
    GdipFillRectangleI(g, gradient, 0, 1, 4, 1);
    EXPECT_LT(PixelOf(target, 0, 1) & 0xFF, PixelOf(target, 3, 1) & 0xFF);
    // Holds only if the alpha byte is already 0xFF, so it checks that the gradient is opaque
    // whatever its colour at this pixel.
    EXPECT_EQ(PixelOf(target, 0, 1), PixelOf(target, 0, 1) | 0xFF000000u);
    GdipDeleteBrush(gradient);
    // A texture of the sample picture's top row, tiled from world (0, 0).
    GpBitmap* picture = SamplePicture();
    GpTexture* texture = nullptr;
    ASSERT_EQ(GdipCreateTexture2I(picture, WrapModeTile, 0, 0, 2, 1, &texture), Ok);
    GdipSetCompositingMode(g, CompositingModeSourceCopy);
    GdipFillRectangleI(g, texture, 0, 2, 4, 1);
    // The tile is two pixels wide, so x 0 and 2 show its red pixel and x 3 shows the
    // half-transparent blue, premultiplied.
    EXPECT_EQ(PixelOf(target, 0, 2), 0xFFFF0000u);
    EXPECT_EQ(PixelOf(target, 2, 2), 0xFFFF0000u);
    EXPECT_EQ(PixelOf(target, 3, 2), 0x80000080u);
    GdipDeleteBrush(texture);
    GpTexture* outside = nullptr;
    // A 2 x 2 part starting at (1, 1) reaches past the 2 x 2 picture and must be refused rather
    // than trimmed. No texture comes back, so there is none to delete.
    EXPECT_NE(GdipCreateTexture2I(picture, WrapModeTile, 1, 1, 2, 2, &outside), Ok);
    GdipDeleteGraphics(g);
    GdipDisposeImage(picture);
    GdipDisposeImage(target);
}

TEST(GdiPlus, TextureFillsRepeatTheTileFromTheWorldOriginWhereverTheyStart) {
    GpBitmap* target = nullptr;
    GdipCreateBitmapFromScan0(20, 4, 0, PixelFormat32bppPARGB, nullptr, &target);
    GpGraphics* g = nullptr;
    GdipGetImageGraphicsContext(target, &g);
    // A 3 x 2 tile: opaque in its first row, half transparent in its second.
    std::uint32_t tilePixels[6];
    // The values are premultiplied, so no colour may exceed its alpha: the second row's blues are
    // 60, 80 and 100, below 0x80. All six differ, so a tile shifted by one pixel would be noticed.
    for (int i = 0; i < 6; ++i)
        tilePixels[i] =
            i < 3 ? 0xFF000000u | std::uint32_t(40 * (i + 1)) : 0x80000000u | std::uint32_t(20 * i);
    GpBitmap* tile = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(3, 2, 12, PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(tilePixels),
                                        &tile),
              Ok);
    GpTexture* texture = nullptr;
    ASSERT_EQ(GdipCreateTexture2I(tile, WrapModeTile, 0, 0, 3, 2, &texture), Ok);
    // The fill starts at x 4, which is not a multiple of 3, so its first column must show tile
    // column 4 % 3 = 1. A tile restarted at the fill's own edge would show column 0 there.
    GdipFillRectangleI(g, texture, 4, 0, 15, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 20; ++x) {
            const std::uint32_t expected = x < 4 || x >= 19 ? 0u : tilePixels[(y % 2) * 3 + x % 3];
            ASSERT_EQ(PixelOf(target, x, y), expected) << x << "," << y;
        }
    // The same part drawn at its own size is copied as it is.
    GdipDrawImageRectRectI(g, tile, 0, 0, 2, 2, 1, 0, 2, 2, UnitPixel, nullptr, nullptr, nullptr);
    // The part starts at source x 1, so the first target pixel is the tile's second. These two
    // target pixels lie left of the fill and were clear until now.
    EXPECT_EQ(PixelOf(target, 0, 0), tilePixels[1]);
    EXPECT_EQ(PixelOf(target, 1, 0), tilePixels[2]);
    GdipDeleteBrush(texture);
    GdipDeleteGraphics(g);
    GdipDisposeImage(tile);
    GdipDisposeImage(target);
}

TEST(GdiPlus, HbitmapConversions) {
    GpBitmap* picture = SamplePicture();
    HBITMAP hbm = nullptr;
    ASSERT_EQ(GdipCreateHBITMAPFromBitmap(picture, &hbm, 0), Ok);
    auto surface = GdiGetBitmapSurface(hbm);
    EXPECT_EQ(surface->Pixel(1, 0), 0x80000080u); // premultiplied, alpha kept over a transparent background
    GpBitmap* back = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromHBITMAP(hbm, nullptr, &back), Ok);
    // The blue stays at the premultiplied 0x80 and is not divided back by the old alpha; only the
    // alpha byte becomes 0xFF.
    EXPECT_EQ(PixelOf(back, 1, 0), 0xFF000080u); // device bitmaps come in opaque
    PixelFormat format = 0;
    GdipGetImagePixelFormat(back, &format);
    EXPECT_EQ(format, PixelFormat32bppRGB);
    GdipDisposeImage(back);
    GdipDisposeImage(picture);
    // The device bitmap is a GDI object apart from both pictures, so it needs its own
    // DeleteObject.
    DeleteObject(hbm);
}

TEST(GdiPlus, GradientModesRunTheirWayAndTile) {
    struct Case {
        LinearGradientMode Mode;
        POINT Dark, Light; // a pixel near the start colour and one near the end colour
    };
    // Each pair sits at opposite ends of the 10 x 10 brush rectangle along the gradient's
    // direction. The backward diagonal runs from top right to bottom left, so its dark pixel is
    // (9, 0).
    const Case cases[] = {
        {LinearGradientModeHorizontal, {0, 5}, {9, 5}},
        {LinearGradientModeVertical, {5, 0}, {5, 9}},
        {LinearGradientModeForwardDiagonal, {0, 0}, {9, 9}},
        {LinearGradientModeBackwardDiagonal, {9, 0}, {0, 9}},
    };
    for (const Case& c : cases) {
        GpBitmap* target = nullptr;
        GdipCreateBitmapFromScan0(20, 10, 0, PixelFormat32bppPARGB, nullptr, &target);
        GpGraphics* g = nullptr;
        GdipGetImageGraphicsContext(target, &g);
        GpRect r{0, 0, 10, 10};
        GpLineGradient* brush = nullptr;
        ASSERT_EQ(GdipCreateLineBrushFromRectI(&r, 0xFF000000u, 0xFFFFFFFFu, c.Mode, WrapModeTile, &brush),
                  Ok);
        GdipFillRectangleI(g, brush, 0, 0, 20, 10);
        const ARGB dark = PixelOf(target, c.Dark.x, c.Dark.y), light = PixelOf(target, c.Light.x, c.Light.y);
        // The bounds ask only for the first and last quarter of the range, which leaves exact
        // rounding and pixel-centre rules open.
        EXPECT_LT(dark & 0xFF, 0x40u) << c.Mode;
        EXPECT_GT(light & 0xFF, 0xC0u) << c.Mode;
        GdipDeleteBrush(brush);
        GdipDeleteGraphics(g);
        GdipDisposeImage(target);
    }
    // Tiled: the horizontal gradient starts again at x = 10.
    GpBitmap* target = nullptr;
    GdipCreateBitmapFromScan0(20, 1, 0, PixelFormat32bppPARGB, nullptr, &target);
    GpGraphics* g = nullptr;
    GdipGetImageGraphicsContext(target, &g);
    GpRect r{0, 0, 10, 1};
    GpLineGradient* brush = nullptr;
    GdipCreateLineBrushFromRectI(&r, 0xFF000000u, 0xFFFFFFFFu, LinearGradientModeHorizontal, WrapModeTile,
                                 &brush);
    GdipFillRectangleI(g, brush, 0, 0, 20, 1);
    // The period is the rectangle's width of 10, so x 12 repeats x 2. A mirrored wrap would make
    // it match a pixel near x 7 instead.
    EXPECT_EQ(PixelOf(target, 12, 0), PixelOf(target, 2, 0));
    GdipDeleteBrush(brush);
    GdipDeleteGraphics(g);
    GdipDisposeImage(target);
}

TEST(GdiPlus, CoverageOfAPicturesRectangle) {
    // Opaque left half, clear right half, one translucent pixel in the opaque half's corner.
    std::vector<std::uint32_t> pixels(8 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            pixels[std::size_t(y) * 8 + x] = x < 4 ? 0xFF336699u : 0u;
    // Makes the rectangle's corner translucent, so any area that includes (0, 0) cannot count as
    // opaque.
    pixels[0] = 0x80102030u;
    GpBitmap* picture = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(8, 4, 32, PixelFormat32bppPARGB,
                                        reinterpret_cast<BYTE*>(pixels.data()), &picture),
              Ok);
    // The result starts as mixed, so a call that wrote nothing would fail the opaque and clear
    // checks below.
    auto coverage = [&](INT x, INT y, INT w, INT h) {
        PixelCoverage result = PixelCoverageMixed;
        EXPECT_EQ(GdipBitmapGetCoverage(picture, x, y, w, h, &result), Ok);
        return result;
    };
    // The first two areas go around the translucent corner, one by skipping column 0 and the other
    // by skipping row 0. The third takes it in and turns mixed through that single pixel.
    EXPECT_EQ(coverage(1, 0, 3, 4), PixelCoverageOpaque);
    EXPECT_EQ(coverage(0, 1, 4, 3), PixelCoverageOpaque);
    EXPECT_EQ(coverage(0, 0, 4, 4), PixelCoverageMixed);
    EXPECT_EQ(coverage(4, 0, 4, 4), PixelCoverageClear);
    // Columns 3 and 4 are opaque and clear in turn. Each is uniform by itself, but together they
    // are mixed.
    EXPECT_EQ(coverage(3, 0, 2, 4), PixelCoverageMixed);
    PixelCoverage result = PixelCoverageMixed;
    // Areas that do not fit are refused, not trimmed: 5 + 4 = 9 is past the width of 8. An empty
    // width and a negative start get the same status.
    EXPECT_EQ(GdipBitmapGetCoverage(picture, 5, 0, 4, 4, &result), InvalidParameter);
    EXPECT_EQ(GdipBitmapGetCoverage(picture, 0, 0, 0, 4, &result), InvalidParameter);
    EXPECT_EQ(GdipBitmapGetCoverage(picture, -1, 0, 2, 2, &result), InvalidParameter);
    GdipDisposeImage(picture);
}

TEST(GdiPlus, CompositingModeReadsBackAsSet) {
    GpBitmap* target = nullptr;
    GdipCreateBitmapFromScan0(2, 2, 0, PixelFormat32bppPARGB, nullptr, &target);
    GpGraphics* graphics = nullptr;
    GdipGetImageGraphicsContext(target, &graphics);
    // Starts as the opposite of the expected default, so a getter that reports Ok without writing
    // would be caught. The second read is guarded in the same way, since the variable then holds
    // source over.
    CompositingMode mode = CompositingModeSourceCopy;
    EXPECT_EQ(GdipGetCompositingMode(graphics, &mode), Ok);
    EXPECT_EQ(mode, CompositingModeSourceOver);
    GdipSetCompositingMode(graphics, CompositingModeSourceCopy);
    EXPECT_EQ(GdipGetCompositingMode(graphics, &mode), Ok);
    EXPECT_EQ(mode, CompositingModeSourceCopy);
    EXPECT_EQ(GdipGetCompositingMode(graphics, nullptr), InvalidParameter);
    GdipDeleteGraphics(graphics);
    GdipDisposeImage(target);
}
