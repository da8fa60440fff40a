// TovGPImage and its form-stored kinds: decoding on first use, stored pixels and bytes, sizes waiting to
// be applied, saving that leaves the image as it was, copies to and from bitmaps and other images, the
// formats the imaging interface encodes, and the library's own pictures.
#include "GdiPlusTestSupport.h"

#include "platform/rtl/ClassRegistry.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/vcl/Picture.h"
#include "tests/support/BmpBytes.h"
#include "ui/core/base/GeometryObjects.h"
#include "ui/core/platform/GdiPlusImageData.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

using namespace ui_core_test;
using namespace graphics_test;
using namespace gdiplus_test;

namespace {

class GdiPlusImageTest : public UiCoreTest {};

// A round glyph whose edge is half transparent: opaque red inside, alpha 128 on the ring, clear outside.
std::unique_ptr<TovPNGImage> Glyph() {
    return MakeImage(8, 8, [](int x, int y) {
        // Twice the distance from the centre, which lies between pixels 3 and 4, so that it stays
        // a whole number: 1, 3, 5 or 7. Pixels 2 to 5 give at most 3 and are opaque, 1 and 6 give
        // 5 and form the ring, 0 and 7 give 7 and are clear. Taking the larger of both axes makes
        // the rings square. Pixel (1, 3) gives max(5, 1) = 5, which is why the tests read it as a
        // ring pixel.
        const int d = std::max(std::abs(2 * x - 7), std::abs(2 * y - 7));
        if (d <= 3) return Bgra(40, 80, 200, 255);
        if (d <= 5) return Premultiplied(40, 80, 200, 128);
        return 0u;
    });
}

// The stream ends with this function while decoding waits for the first use, so the image has to
// hold the bytes itself. Undecodable bytes pass through here without an error; tests rely on that
// to catch it later.
std::unique_ptr<TovPNGImage> Loaded(const std::string& ABytes) {
    TStringStream stream(ABytes);
    auto image = std::make_unique<TovPNGImage>();
    image->LoadFromStream(&stream);
    return image;
}

int Decodes = 0;
// Counts decodes and forwards to the real function directly, since the table entry points here
// while it is overridden.
GpStatus CountingDecode(IStream* AStream, GpImage** AImage) {
    ++Decodes;
    return ::GdipLoadImageFromStream(AStream, AImage);
}

TEST_F(GdiPlusImageTest, PngSavedAndLoadedKeepsItsPixelsAndAlpha) {
    auto glyph = Glyph();
    const std::string png = Encoded(*glyph, dfPNG);
    ASSERT_GT(png.size(), 8u);
    // A PNG begins with the byte 0x89 followed by these three letters. The size check above must
    // come first, as substr needs the position to exist.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    auto loaded = Loaded(png);
    EXPECT_EQ(loaded->GetImageDataFormat(), dfPNG);
    EXPECT_TRUE(loaded->Compare(glyph.get()));
    EXPECT_TRUE(loaded->IsAlphaUsed());
    EXPECT_EQ(ImagePixel(*loaded, 1, 3), ImagePixel(*glyph, 1, 3));
    // A second round trip, this time from an image that was itself loaded, shows that nothing is
    // lost from one generation to the next.
    auto again = Loaded(Encoded(*loaded, dfPNG));
    EXPECT_TRUE(again->Compare(glyph.get()));
}

TEST_F(GdiPlusImageTest, AnImageOfOneColourHasItsSizeAndUsesAlphaAsThatColourDoes) {
    const struct {
        // The last case is a fully clear colour: it counts as using alpha just as a translucent
        // one does, although no pixel of it is visible.
        std::uint32_t Pixel;
        bool AlphaUsed;
    } cases[] = {{Bgra(10, 20, 30, 255), false}, {Premultiplied(10, 20, 30, 128), true}, {0u, true}};
    for (const auto& c : cases) {
        TovGPImage image(TSize{2, 3}, c.Pixel);
        EXPECT_EQ(image.Width(), 2);
        EXPECT_EQ(image.Height(), 3);
        EXPECT_EQ(image.IsAlphaUsed(), c.AlphaUsed);
        EXPECT_EQ(image.Transparent(), c.AlphaUsed);
        EXPECT_EQ(ImagePixel(image, 1, 2), c.Pixel);
    }
    // Only the extent of the rectangle counts, 9 - 5 by 6 - 5; its position is dropped.
    TovGPImage fromRect(TRect{5, 5, 9, 6}, Bgra(1, 2, 3, 255));
    EXPECT_EQ(fromRect.GetSize(), (TSize{4, 1}));
    // Bits said to have no alpha channel are opaque whatever their alpha bytes.
    TovGPImage opaque(2, 2, TRGBColors(4, Bgra(10, 20, 30, 7)), false);
    EXPECT_FALSE(opaque.IsAlphaUsed());
    // The size is changed only by Resize.
    opaque.SetWidth(10);
    opaque.SetHeight(10);
    EXPECT_EQ(opaque.GetSize(), (TSize{2, 2}));
}

TEST_F(GdiPlusImageTest, NothingIsDecodedBeforeFirstUseAndUndecodableBytesRaiseThen) {
    const std::string png = Encoded(*Glyph(), dfPNG);
    // Reset after the sample was encoded, so that the count covers the loaded image alone.
    Decodes = 0;
    const TEntryPointOverride count(ovGdipApi.GdipLoadImageFromStream, &CountingDecode);
    auto image = Loaded(png);
    EXPECT_EQ(Decodes, 0);
    EXPECT_FALSE(image->IsImageDataReady());
    EXPECT_EQ(image->Width(), 8);
    EXPECT_EQ(image->Height(), 8);
    // The width triggers the decode and the height is answered from the image already made, so two
    // questions cost one decode.
    EXPECT_EQ(Decodes, 1);
    EXPECT_TRUE(image->IsImageDataReady());

    auto broken = Loaded("this is no picture at all");
    EXPECT_FALSE(broken->IsImageDataReady());
    try {
        // The exception belongs here and not in the load above: the first question about the
        // picture is what starts the decoder.
        broken->Width();
        FAIL() << "no exception";
    } catch (const EovGdipException& e) {
        EXPECT_EQ(e.Status(), UnknownImageFormat);
    }
    // Still stored: each use raises again.
    EXPECT_THROW(broken->Empty(), EovGdipException);
}

TEST_F(GdiPlusImageTest, AFileThatCannotBeReadSaysWhatIsWrongWithIt) {
    const std::string png = Encoded(*Glyph(), dfPNG);
    // The picture as TIFF, its compression (LZW, entry 259 of one short) changed to one no library reads.
    std::string unreadTiff = Encoded(*Glyph(), dfTIFF);
    // One directory entry in little-endian order: tag 0x0103 = 259, type 3 for a short, count 1,
    // value 5 for LZW. The length is given because the literal contains zero bytes that would
    // otherwise end it.
    const std::string lzwEntry("\x03\x01\x03\x00\x01\x00\x00\x00\x05\x00", 10);
    const std::size_t entry = unreadTiff.find(lzwEntry);
    ASSERT_NE(entry, std::string::npos);
    // The value starts 8 bytes into the entry, low byte first: 0x3039 = 12345.
    unreadTiff[entry + 8] = '\x39', unreadTiff[entry + 9] = '\x30'; // 12345
    // The PNG's header claiming 65535 x 65535.
    std::string huge = png;
    // Width and height sit at 16 and 20, behind the 8-byte signature, the 4-byte chunk length and
    // the 4-byte chunk type. They are big-endian, so 00 00 FF FF reads as 65535.
    for (std::size_t at : {16, 20})
        huge.replace(at, 4, std::string("\0\0\xFF\xFF", 4));
    // The chunk's checksum covers its type and 13 data bytes, 17 bytes from offset 12, and is
    // stored right behind them at 29 with the high byte first. It has to match the changed size,
    // or the header would be judged damaged before its size is looked at.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(huge.data() + 12), 17);
    for (int i = 0; i < 4; ++i)
        huge[std::size_t(29 + i)] = char((crc >> (24 - 8 * i)) & 0xFF);
    // Says is a fragment of the message, not its whole text, so the wording around it may change.
    // Two rows share GenericError, which means the status alone cannot tell a damaged file from an
    // unreadable compression; the message has to.
    const struct {
        const char* Name;
        std::string Bytes;
        GpStatus Status;
        const char* Says;
    } cases[] = {
        {"no picture", "this is no picture at all", UnknownImageFormat,
         "not a picture of a kind this program reads"},
        {"PNG cut short", png.substr(0, png.size() / 2), GenericError, "damaged"},
        {"TIFF of an unknown compression", unreadTiff, GenericError, "compression (number 12345)"},
        {"PNG of 65535 x 65535", huge, OutOfMemory, "too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto image = Loaded(c.Bytes);
        try {
            image->Width();
            ADD_FAILURE() << "no exception";
        } catch (const EovGdipException& e) {
            EXPECT_EQ(e.Status(), c.Status);
            EXPECT_NE(e.Message().find(c.Says), std::string::npos) << e.Message();
        }
    }
    // A load that works leaves nothing to say.
    EXPECT_EQ(Loaded(png)->Width(), 8);
    EXPECT_EQ(GdipLastLoadFailure(), nullptr);
}

TEST_F(GdiPlusImageTest, DataShorterThanABitmapHeaderIsNoBitmap) {
    // Begins with the letters of a bitmap but is too short for one, so the signature alone must
    // not decide. The position has to be back at 0 in both outcomes, since whoever asks goes on to
    // read the same stream.
    TStringStream shortData("BM1234");
    shortData.SetPosition(0);
    EXPECT_FALSE(TovGPImageDataHelper::IsBitmapStream(&shortData));
    EXPECT_EQ(shortData.Position(), 0);
    // 22 bytes, all zero after the signature. The test accepts them, so it looks at the signature
    // and the length and does not judge the header's contents.
    TStringStream header(std::string("BM") + std::string(20, '\0'));
    header.SetPosition(0);
    EXPECT_TRUE(TovGPImageDataHelper::IsBitmapStream(&header));
    EXPECT_EQ(header.Position(), 0);
    // The decoder is asked, and its error is the one reported.
    auto image = Loaded("BM1234");
    try {
        image->GetHandle();
        FAIL() << "no exception";
    } catch (const EovGdipException& e) {
        EXPECT_EQ(e.Status(), UnknownImageFormat);
    }
}

TEST_F(GdiPlusImageTest, ABitmapStreamKeepsItsAlpha) {
    // A BMP file holds straight alpha.
    auto bitmap = MakeBitmap(3, 2, clBlack);
    SetPixelAt(*bitmap, 0, 0, Bgra(0, 0, 200, 128));
    SetPixelAt(*bitmap, 2, 1, Bgra(255, 255, 255, 255));
    TMemoryStream bytes;
    bitmap->SaveToStream(&bytes);
    bytes.SetPosition(0);
    TovGPImage image(&bytes);
    EXPECT_EQ(image.GetSize(), (TSize{3, 2}));
    EXPECT_EQ(image.GetImageDataFormat(), dfBMP);
    EXPECT_TRUE(image.IsAlphaUsed());
    // The file's red of 200 at alpha 128 is multiplied on loading and becomes about 200 * 128 /
    // 255 = 100.
    EXPECT_EQ(ImagePixel(image, 0, 0), Premultiplied(0, 0, 200, 128));
    EXPECT_EQ(ImagePixel(image, 2, 1), Bgra(255, 255, 255, 255));
    EXPECT_EQ(ImagePixel(image, 1, 0), 0u);
    // A 32-bit file without any alpha is opaque.
    auto plain = MakeBitmap(2, 2, clBlack);
    // The alpha byte is 0 here as in the rest of the bitmap. Taken literally the picture would be
    // invisible, so a file whose alpha is zero throughout is read as opaque, whereas one pixel
    // with alpha, as in the bitmap above, makes all alpha bytes count.
    SetPixelAt(*plain, 1, 1, Bgra(10, 20, 30, 0));
    TMemoryStream plainBytes;
    plain->SaveToStream(&plainBytes);
    plainBytes.SetPosition(0);
    TovGPImage opaque(&plainBytes);
    EXPECT_FALSE(opaque.IsAlphaUsed());
    EXPECT_EQ(ImagePixel(opaque, 1, 1), Bgra(10, 20, 30, 255));
    // Translucent pixels written as BMP by the image itself come back as they were.
    auto glyph = MakeImage<TovGPImage>(
        5, 5, [](int x, int y) { return Premultiplied(40 * x, 200, 30 * y, 20 + 40 * x); });
    TStringStream bmp(Encoded(*glyph, dfBMP));
    TovGPImage back(&bmp);
    EXPECT_TRUE(back.Compare(glyph.get()));
}

TEST_F(GdiPlusImageTest, ASizeGivenBeforeTheImageIsMadeIsAppliedWhenItIsMade) {
    auto image = Loaded(Encoded(*Glyph(), dfPNG));
    // Nothing is decoded yet, so the new size is merely noted. The next line checks that Resize
    // did not force a decode.
    image->Resize(16, 12);
    EXPECT_FALSE(image->IsImageDataReady());
    EXPECT_EQ(image->GetSize(), (TSize{16, 12}));
    // Stretched: the centre stays red.
    EXPECT_EQ(ChannelOf(ImagePixel(*image, 8, 6), 16), 200);
    // A live image is stretched at once and becomes a memory bitmap.
    image->Resize(4, 4);
    EXPECT_EQ(image->GetSize(), (TSize{4, 4}));
    EXPECT_EQ(image->GetImageDataFormat(), dfBMP);
}

TEST_F(GdiPlusImageTest, AnEmptyImageDrawsNothingWritesNothingAndEqualsAnotherEmptyOne) {
    TovPNGImage empty, other;
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(empty.GetHandle(), nullptr);
    EXPECT_EQ(empty.GetImageDataFormat(), dfUnknown);
    TMemoryStream bytes;
    empty.SaveToStream(&bytes);
    EXPECT_EQ(bytes.Size(), 0);
    EXPECT_TRUE(empty.Compare(&other));
    auto glyph = Glyph();
    EXPECT_FALSE(empty.Compare(glyph.get()));
    auto target = MakeBitmap(8, 8, clWhite);
    // Must return without drawing or raising, although there is no handle to draw from; the target
    // stays white all over.
    empty.StretchDraw(target->Canvas()->Handle(), TRect{0, 0, 8, 8});
    EXPECT_EQ(BoundsOfColor(*target, clWhite), (RECT{0, 0, 8, 8}));
    EXPECT_TRUE(empty.GetAsBitmap()->Empty());
    // Loading no bytes leaves it empty.
    TStringStream none("");
    empty.LoadFromStream(&none);
    EXPECT_TRUE(empty.Empty());
}

TEST_F(GdiPlusImageTest, ChangeColorKeepsTheShapeAndPremultipliesTheNewColour) {
    auto glyph = Glyph();
    glyph->ChangeColor(clRed);
    EXPECT_EQ(ImagePixel(*glyph, 3, 3), Bgra(0, 0, 255, 255));
    // The ring keeps its alpha of 128 and takes red as 255 * 128 / 255 = 128. Nothing of the old
    // colour remains, not even its darker share.
    EXPECT_EQ(ImagePixel(*glyph, 1, 3), Bgra(0, 0, 128, 128));
    EXPECT_EQ(ImagePixel(*glyph, 0, 0), 0u);
    const std::uint32_t before = ImagePixel(*glyph, 3, 3);
    // Neither value names a colour to paint with, so both calls leave the pixels as they are.
    glyph->ChangeColor(clNone);
    glyph->ChangeColor(clDefault);
    EXPECT_EQ(ImagePixel(*glyph, 3, 3), before);
}

TEST_F(GdiPlusImageTest, SavingEncodesACopyAndLeavesTheImageAsItWas) {
    auto glyph = Glyph();
    auto image = Loaded(Encoded(*glyph, dfPNG));
    // Encoding to another format must not turn the image itself into a JPEG. If it did, the
    // comparison below would fail on the lost alpha, and the second encoding would start from
    // already degraded pixels.
    const std::string jpeg1 = Encoded(*image, dfJPEG);
    EXPECT_EQ(image->GetImageDataFormat(), dfPNG);
    EXPECT_TRUE(image->Compare(glyph.get()));
    const std::string jpeg2 = Encoded(*image, dfJPEG);
    EXPECT_EQ(jpeg1, jpeg2);

    // A JPEG saved again and again does not lose more with every save.
    auto photo = Loaded(jpeg1);
    EXPECT_EQ(photo->GetImageDataFormat(), dfJPEG);
    // Taken before the saves, so it holds the pixels to compare with afterwards.
    auto decoded = photo->Clone();
    TMemoryStream first, second;
    photo->SaveToStream(&first);
    photo->SaveToStream(&second);
    EXPECT_EQ(first.Size(), second.Size());
    EXPECT_EQ(std::string(static_cast<const char*>(first.Memory()), first.Size()),
              std::string(static_cast<const char*>(second.Memory()), second.Size()));
    EXPECT_TRUE(photo->Compare(decoded.get()));
}

TEST_F(GdiPlusImageTest, EveryFormatTheInterfaceEncodesSavesAndLoads) {
    auto opaque = MakeImage<TovGPImage>(6, 5, [](int x, int y) { return Bgra(30 * x, 40 * y, 120, 255); });
    const struct {
        TovImageDataFormat Format;
        // The largest difference allowed per channel. JPEG is lossy and gets 40; GIF can be exact
        // because the 6 x 5 picture has just 30 colours, which fit its palette of 256.
        int Tolerance;
    } cases[] = {{dfBMP, 0}, {dfPNG, 0}, {dfJPEG, 40}, {dfTIFF, 0}, {dfGIF, 0}};
    for (const auto& c : cases) {
        TStringStream stream(Encoded(*opaque, c.Format));
        TovGPImage loaded(&stream);
        EXPECT_EQ(loaded.GetImageDataFormat(), c.Format);
        EXPECT_EQ(loaded.GetSize(), (TSize{6, 5}));
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(ChannelOf(ImagePixel(loaded, 4, 3), shift),
                        ChannelOf(ImagePixel(*opaque, 4, 3), shift), c.Tolerance)
                << c.Format;
    }
    // Re-encoding into each format makes it the one the image saves in, with its pixels.
    for (TovImageDataFormat format : {dfBMP, dfJPEG, dfPNG, dfTIFF, dfGIF}) {
        TovGPImage image;
        image.Assign(opaque.get());
        image.SetImageDataFormat(format);
        EXPECT_EQ(image.GetImageDataFormat(), format);
        TMemoryStream again;
        image.SaveToStream(&again);
        again.SetPosition(0);
        TovGPImage loaded(&again);
        EXPECT_EQ(loaded.GetImageDataFormat(), format);
        if (format != dfJPEG) {
            EXPECT_TRUE(loaded.Compare(opaque.get())) << format;
        }
    }
    // Re-encoding changes the format the image saves in; the PNG kind always writes PNG.
    TovGPImage changed;
    changed.Assign(opaque.get());
    changed.SetImageDataFormat(dfJPEG);
    EXPECT_EQ(changed.GetImageDataFormat(), dfJPEG);
    TMemoryStream written;
    changed.SaveToStream(&written);
    // A JPEG file starts with the byte 0xFF.
    EXPECT_EQ(static_cast<const unsigned char*>(written.Memory())[0], 0xFF);
    TovPNGImage png;
    // The source is stored as JPEG at this point. The PNG kind takes over its picture, yet must
    // write its own format, recognised by the P in the second byte.
    png.Assign(&changed);
    TMemoryStream pngBytes;
    png.SaveToStream(&pngBytes);
    EXPECT_EQ(static_cast<const unsigned char*>(pngBytes.Memory())[1], 'P');
    // An image whose format is unknown cannot be saved in it.
    TovGPImage none;
    EXPECT_THROW(Encoded(*opaque, dfUnknown), EovException);
}

// A graphic that is neither a bitmap nor an image: a green square.
class TGreenSquare : public TGraphic {
public:
    bool Empty() const override { return false; }
    int Width() const override { return 5; }
    int Height() const override { return 5; }
    void SetWidth(int) override {}
    void SetHeight(int) override {}
    void LoadFromStream(TStream*) override {}
    void SaveToStream(TStream*) override {}
    TGraphicClass GraphicClass() const override { return GraphicClassOf<TGreenSquare>(); }

protected:
    void Draw(TCanvas* ACanvas, const RECT& Rect) override {
        ACanvas->Brush()->SetColor(clLime);
        ACanvas->FillRect(Rect);
    }
};

TEST_F(GdiPlusImageTest, CopiesToAndFromBitmapsAndOtherImages) {
    auto glyph = Glyph();
    // To a bitmap and back.
    TBitmap bitmap;
    glyph->AssignTo(&bitmap);
    EXPECT_EQ(bitmap.Width(), 8);
    // The ring pixel is the telling one: it arrives with the same premultiplied value, so the
    // bitmap received alpha as well as colour.
    EXPECT_EQ(PixelAt(bitmap, 1, 3), ImagePixel(*glyph, 1, 3));
    TovGPImage fromBitmap;
    fromBitmap.Assign(&bitmap);
    EXPECT_TRUE(fromBitmap.Compare(glyph.get()));
    // A bitmap below 32 bits is opaque.
    auto rgb = MakeBitmap(4, 4, clBlue, pf24bit);
    fromBitmap.Assign(rgb.get());
    EXPECT_FALSE(fromBitmap.IsAlphaUsed());
    EXPECT_EQ(ImagePixel(fromBitmap, 2, 2) & 0xFFFFFF, 0x0000FFu); // blue lowest
    // Any other graphic is drawn first.
    TGreenSquare square;
    fromBitmap.Assign(&square);
    // The size comes from the graphic's own Width and Height, as there is no bitmap to ask.
    EXPECT_EQ(fromBitmap.GetSize(), (TSize{5, 5}));
    EXPECT_EQ(ImagePixel(fromBitmap, 2, 2) & 0xFFFFFF, 0x00FF00u);

    // Another image: a copy of its stored data, independent of it.
    TovPNGImage copy;
    copy.Assign(glyph.get());
    EXPECT_TRUE(copy.Compare(glyph.get()));
    // Changing the source after the copy shows whether the two share pixels; the copy has to keep
    // the old colour.
    glyph->ChangeColor(clBlue);
    EXPECT_FALSE(copy.Compare(glyph.get()));
    // An image that only has the interface's image (a stretched one) copies through its pixels.
    auto resized = Glyph();
    // After this the image has no stored PNG that matches its pixels, so Assign cannot simply copy
    // bytes.
    resized->Resize(4, 4);
    TovGPImage fromLive;
    fromLive.Assign(resized.get());
    EXPECT_TRUE(fromLive.Compare(resized.get()));
    // A clone is of the same kind.
    const std::unique_ptr<TovGPImage> clone = copy.Clone();
    // The clone is returned as the base type. The cast checks that its real class is still the PNG
    // kind, which matters because that kind decides the format it saves in.
    EXPECT_NE(dynamic_cast<TovPNGImage*>(clone.get()), nullptr);
    EXPECT_TRUE(clone->Compare(&copy));
    // Null empties; an unrelated object cannot be assigned.
    copy.Assign(nullptr);
    EXPECT_TRUE(copy.Empty());
    TuiRect rect;
    try {
        // The message has to name the classes of both objects, so that a failed assignment can be
        // traced from its text.
        copy.Assign(&rect);
        FAIL() << "no exception";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Cannot assign a TuiRect to a TovPNGImage");
    }
}

TEST_F(GdiPlusImageTest, TheClipboardFormIsTheImageOverWhite) {
    auto glyph = Glyph();
    UINT format = 0;
    std::vector<BYTE> data;
    glyph->SaveToClipboardFormat(format, data);
    EXPECT_EQ(format, GraphicClipboardFormatDib);
    TovGPImage pasted;
    pasted.LoadFromClipboardFormat(format, data);
    EXPECT_EQ(pasted.GetSize(), (TSize{8, 8}));
    // The corner was fully clear and becomes white. The opaque centre keeps its colour: red 200,
    // green 80 and blue 40 are 0xC8, 0x50 and 0x28.
    EXPECT_EQ(ImagePixel(pasted, 0, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(ImagePixel(pasted, 3, 3) & 0xFFFFFF, 0xC85028u);
}

TEST_F(GdiPlusImageTest, DrawsWithAConstantAlpha) {
    auto square = MakeImage(4, 4, [](int, int) { return Bgra(0, 0, 255, 255); });
    auto target = MakeBitmap(8, 8, clWhite);
    square->StretchDraw(target->Canvas()->Handle(), TRect{0, 0, 8, 8}, 128);
    const std::uint32_t pink = PixelAt(*target, 4, 4);
    EXPECT_EQ(ChannelOf(pink, 16), 255);
    // Blue is 0 in the square and 255 below it, so at alpha 128 about 127 is left.
    EXPECT_NEAR(ChannelOf(pink, 0), 127, 2);
    // Draws over the pink area with a part of one pixel at full alpha. Pure red at (1, 1) shows
    // that the single pixel fills the whole 2 x 2 destination.
    square->StretchDrawPart(target->Canvas()->Handle(), TRect{0, 0, 2, 2}, 255, TRect{0, 0, 1, 1});
    EXPECT_EQ(ColorAt(*target, 1, 1), clRed);
}

TEST_F(GdiPlusImageTest, TheKindsFormsStoreAreRegistered) {
    EXPECT_EQ(TPicture::FindGraphicClass("png"), GraphicClassOf<TovPNGImage>());
    // The mixed case is deliberate: a file's extension may come in either, and the lookup has to
    // find the class all the same.
    for (const char* extension : {"tif", "GIF", "bmp", "jpg", "JPEG"}) {
        EXPECT_EQ(TPicture::FindGraphicClass(extension), GraphicClassOf<TovSmartImage>()) << extension;
        EXPECT_EQ(TPicture::FileFormatDescription(extension), "All graphics") << extension;
    }
    EXPECT_NE(GetClass("TovPNGImage"), nullptr);
    EXPECT_NE(GetClass("TovSmartImage"), nullptr);
    // A form's picture data is the image's own stream form.
    auto glyph = Glyph();
    TovSmartImage stored;
    stored.Assign(glyph.get());
    TMemoryStream data;
    stored.WriteData(&data);
    // Writing leaves the position at the end, so it must go back before the data is read.
    data.SetPosition(0);
    TovSmartImage read;
    read.ReadData(&data);
    EXPECT_TRUE(read.Compare(glyph.get()));
}

// Stands in for the interface's allocator and fails each request, which makes the memory stream
// unable to grow.
void* NoMemory(std::size_t) {
    return nullptr;
}

TEST_F(GdiPlusImageTest, MemoryStreamOfTheInterfaceAndAFailedLoadThatKeepsTheImage) {
    TovGPMemoryStream stream;
    stream.WriteBuffer("abcdef", 6);
    stream.SetPosition(2);
    char two[2];
    stream.ReadBuffer(two, 2);
    EXPECT_EQ(std::string(two, 2), "cd");
    // The read left the position at 4, beyond the new end, so shrinking also has to pull it back
    // to 3.
    stream.SetSize(3);
    EXPECT_EQ(stream.Size(), 3);
    EXPECT_EQ(stream.Position(), 3);
    // Moving past the end is allowed and does not change the size by itself. The write at 5 then
    // extends the stream from 3 to 6 bytes, and the gap at 3 and 4 reads as zeros.
    stream.Seek(5, soBeginning);
    stream.WriteBuffer("x", 1);
    EXPECT_EQ(std::string(static_cast<const char*>(stream.Memory()), 6), std::string("abc\0\0x", 6));

    // The caller owns the returned stream. It starts at 0, ready for reading, while the source
    // keeps its own position at 6.
    auto kept = std::unique_ptr<TStream>(ovGpCopyToMemoryStream(&stream));
    EXPECT_EQ(kept->Size(), 6);
    EXPECT_EQ(kept->Position(), 0);
    EXPECT_EQ(stream.Position(), 6);
    EXPECT_EQ(ovGpCopyToMemoryStream(nullptr), nullptr);

    auto glyph = Glyph();
    // Encoded before the allocator is replaced, so that the failure hits the load and not the
    // making of its input.
    TStringStream png(Encoded(*glyph, dfPNG));
    const TEntryPointOverride noMemory(ovGdipApi.GdipAlloc, &NoMemory);
    TovGPImage image(TSize{2, 2}, Bgra(1, 2, 3, 255));
    try {
        image.LoadFromStream(&png);
        FAIL() << "no exception";
    } catch (const EStreamError& e) {
        EXPECT_EQ(e.Message(), "Out of memory while expanding memory stream");
    }
    // The new bytes are copied before the old picture is given up, so a copy that fails leaves the
    // former pixels in place.
    EXPECT_EQ(ImagePixel(image, 1, 1), Bgra(1, 2, 3, 255));
}

TEST_F(GdiPlusImageTest, TheLibrarysOwnPicturesAreEmbedded) {
    TovPNGImage mask;
    mask.LoadFromResource(nullptr, "OVSHADOWMASK", "PNG");
    ASSERT_EQ(mask.GetSize(), (TSize{12, 12}));
    // Rises from 1 at the border to 6 in the middle and falls again: positions 0 and 11 give 1,
    // positions 5 and 6 give 6.
    auto fade = [](int i) { return std::min(i + 1, 12 - i); };
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x) {
            // 2.5 a(x) a(y), halves rounded up; black.
            const int alpha = (5 * fade(x) * fade(y) + 1) / 2;
            ASSERT_EQ(ImagePixel(mask, x, y), std::uint32_t(alpha) << 24) << x << "," << y;
        }
    for (const auto& [name, size] :
         {std::pair{"DEFAULTSKINICONSMALL", 16}, std::pair{"DEFAULTSKINICONLARGE", 48}}) {
        TovPNGImage icon;
        icon.LoadFromResource(nullptr, name, "OVSKINS");
        EXPECT_EQ(icon.GetSize(), (TSize{size, size})) << name;
        EXPECT_TRUE(icon.IsAlphaUsed()) << name; // rounded corners
    }
}

} // namespace

// Every extension a picture knows loads through it once the library started: a file of each, made by the
// encoders (an icon by hand), comes back as the class registered for it, with its size.
TEST_F(GdiPlusImageTest, EveryRegisteredExtensionLoadsThroughAPicture) {
    using namespace bmp_bytes_test;
    auto sample = MakeImage<TovSmartImage>(3, 2, [](int x, int y) { return Bgra(40 * x, 90 * y, 200, 255); });
    const std::string pixels = Le32(0xFF0000FF) + Le32(0xFF00FF00) + Le32(0xFFFF0000) + Le32(0xFFFFFFFF);
    // An icon file with one 2 x 2 picture of 32 bits. The image data is 40 bytes of header, 16 of
    // pixels and 8 of mask, and starts at 22, behind the 6-byte directory and its 16-byte entry.
    // The header gives the height as 4 because an icon counts its mask rows too; each of the two
    // mask rows is padded to 4 bytes.
    const std::string icon = Le16(0) + Le16(1) + Le16(1) + bmp_bytes_test::Bytes({2, 2, 0, 0}) + Le16(1) +
                             Le16(32) + Le32(40 + 16 + 8) + Le32(22) + InfoHeader(2, 4, 32, BI_RGB) + pixels +
                             std::string(8, '\0');
    // Maps an extension to the file's bytes and the width the loaded picture must have. The icon
    // is 2 wide and the others 3.
    const std::map<std::string, std::pair<std::string, int>> samples = {
        {"bmp", {Encoded(*sample, dfBMP), 3}},
        {"png", {Encoded(*sample, dfPNG), 3}},
        {"jpg", {Encoded(*sample, dfJPEG), 3}},
        {"jpeg", {Encoded(*sample, dfJPEG), 3}},
        {"tif", {Encoded(*sample, dfTIFF), 3}},
        {"gif", {Encoded(*sample, dfGIF), 3}},
        {"ico", {icon, 2}},
    };
    const auto dir = std::filesystem::path(OLVA_TEST_OUT_DIR) / "ui-core" / "picture-formats";
    std::filesystem::create_directories(dir);
    const std::vector<std::string> extensions = TPicture::RegisteredExtensions();
    // Checks one direction, that the known extensions are registered. The loop below checks the
    // other, so a newly registered extension fails the test until it gets a sample here.
    for (const char* expected : {"bmp", "ico", "png", "jpg", "jpeg", "tif", "gif"})
        EXPECT_NE(std::find(extensions.begin(), extensions.end(), expected), extensions.end()) << expected;
    for (const std::string& extension : extensions) {
        SCOPED_TRACE(extension);
        const auto found = samples.find(extension);
        if (found == samples.end()) {
            ADD_FAILURE() << "no sample file for a registered extension";
            // Goes on with the remaining extensions, so one missing sample does not hide other
            // failures.
            continue;
        }
        // The name's extension is what selects the class on loading, so each file must carry the
        // one under test.
        const std::string path = (dir / ("sample." + extension)).string();
        WriteFileAtomically(path, found->second.first);
        TPicture picture;
        ASSERT_NO_THROW(picture.LoadFromFile(path));
        ASSERT_NE(picture.Graphic(), nullptr);
        EXPECT_EQ(picture.Graphic()->GraphicClass(), TPicture::FindGraphicClass(extension));
        EXPECT_EQ(picture.Width(), found->second.second);
    }
    // An extension nobody registered says so.
    EXPECT_THROW(TPicture().LoadFromFile((dir / "sample.tga").string()), EInvalidGraphic);
}
