/*
 * Keeps a picture as encoded bytes or raw premultiplied pixels and turns it into an interface
 * image only when something needs the handle. Loading stores data in FImageData; GetHandle, which
 * size, pixels, saving and drawing go through, calls CreateHandle by way of Live on first use. The
 * image may go on reading that data, so FreeHandle disposes of the image before clearing the data.
 * Changes to an existing image finish with Changed, which drops the cached alpha answer and
 * notifies. Copies take over the stored data where there is some and otherwise go through a bitmap
 * or a fresh encoding.
 */
#include "ui/core/platform/GdiPlusImage.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiDC.h"
#include "platform/rtl/FileStream.h"
#include "platform/rtl/MemoryStream.h"
#include "platform/rtl/Numerics.h"
#include "platform/rtl/Resources.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "ui/core/base/Finally.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Colors.h"
#include "ui/core/platform/GdiPlusCanvas.h"
#include "ui/core/platform/GdiPlusImageData.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace gdiplus_image_detail {

// Encodes AImage with the encoder of AFormat into a new stream of the interface's memory.
std::unique_ptr<TovGPMemoryStream> Encode(GpImage* AImage, TovImageDataFormat AFormat) {
    const CLSID encoder = ovGpGetImageEncoder(AFormat);
    auto encoded = std::make_unique<TovGPMemoryStream>();
    // The adapter only refers to the stream, which stays owned here and is returned after the
    // adapter is released.
    auto* adapter = new TovGPStreamAdapter(encoded.get(), soReference);
    const GpStatus status = ovGdipApi.GdipSaveImageToStream(AImage, adapter, &encoder, nullptr);
    adapter->Release();
    // Checked after Release, so that a failed save does not leak the adapter.
    GdipCheck(status);
    return encoded;
}

// The interface's image of encoded data (read from the start), or its failure.
GpStatus Decode(TStream* AData, GpImage*& AImage) {
    AImage = nullptr;
    AData->SetPosition(0);
    auto* adapter = new TovGPStreamAdapter(AData, soReference);
    const GpStatus status = ovGdipApi.GdipLoadImageFromStream(adapter, &AImage);
    adapter->Release();
    return status;
}

// A 24-bit bitmap with the graphic drawn at its origin.
std::unique_ptr<TBitmap> DrawnBitmap(TGraphic* AGraphic) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(pf24bit);
    bitmap->SetSize(AGraphic->Width(), AGraphic->Height());
    if (!bitmap->Empty()) bitmap->Canvas()->Draw(0, 0, AGraphic);
    return bitmap;
}

} // namespace gdiplus_image_detail

// ---- Construction

TovGPImage::TovGPImage() : FImageData(std::make_unique<TovGPImageData>()) {}

// AColor is stored as it is, so it must be premultiplied: red at half alpha is 0x80800000, not
// 0x80FF0000. Negative sides count as 0 and leave the image empty.
TovGPImage::TovGPImage(const TSize& ASize, std::uint32_t AColor) : TovGPImage() {
    const int width = std::max<int>(ASize.cx, 0), height = std::max<int>(ASize.cy, 0);
    LoadFromBits(width, height, true, TRGBColors(std::size_t(width) * height, AColor));
}

TovGPImage::TovGPImage(const TRect& R, std::uint32_t AColor) : TovGPImage(uiSizeOfRect(R), AColor) {}

TovGPImage::TovGPImage(TGraphic* AGraphic) : TovGPImage() {
    CreateHandleFromBitmap(AGraphic);
}

// The interface copies the pixels; ABitmap stays the caller's to delete.
TovGPImage::TovGPImage(HBITMAP ABitmap) : TovGPImage() {
    GpBitmap* bitmap = nullptr;
    GdipCheck(ovGdipApi.GdipCreateBitmapFromHBITMAP(ABitmap, nullptr, &bitmap));
    FHandle = bitmap;
    UpdateImageDataFormat();
}

TovGPImage::TovGPImage(int AWidth, int AHeight, const TRGBColors& ABits, bool AHasAlphaChannel)
    : TovGPImage() {
    LoadFromBits(AWidth, AHeight, AHasAlphaChannel, ABits);
}

TovGPImage::TovGPImage(TStream* AStream) : TovGPImage() {
    LoadFromStream(AStream);
}

TovGPImage::~TovGPImage() {
    // The image goes before the bytes it may still read.
    if (FHandle != nullptr) ovGdipApi.GdipDisposeImage(FHandle);
}

// ---- The interface's image

bool TovGPImage::IsImageDataReady() const {
    // Ready means that there is nothing left to decode: either the image exists or there is no
    // data to make one from.
    return FHandle != nullptr || FImageData->Empty();
}

// Lets const readers such as GetSize make the image on demand. What a caller sees does not change
// by this, but the first read pays for decoding and can raise for bad data.
TovGPImage* TovGPImage::Live() const {
    auto* self = const_cast<TovGPImage*>(this);
    if (!IsImageDataReady()) self->CreateHandle();
    return self;
}

GpImage* TovGPImage::GetHandle() const {
    return Live()->FHandle;
}

// Encoded data comes first; the raw pixels serve only when it gave no image. A size asked for by
// Resize before the image existed is applied last.
void TovGPImage::CreateHandle() {
    TovGPImageData& data = *FImageData;
    if (data.Data) {
        data.Data->SetPosition(0);
        const bool bitmapFile = TovGPImageDataHelper::IsBitmapStream(data.Data.get());
        GpImage* image = nullptr;
        GdipCheckLoad(gdiplus_image_detail::Decode(data.Data.get(), image));
        FHandle = image;
        // BMP data is read whole by the interface's reader, the class library's own: it keeps a 32-bit
        // file's alpha (straight in the file) and makes a file without any alpha opaque. The pixels are
        // decoded straight into the image, which needs nothing else: the encoded bytes go.
        if (bitmapFile) data.Data.reset();
    }
    if (FHandle == nullptr && !data.Bits.empty()) {
        GpBitmap* bitmap = nullptr;
        // The bitmap works directly on the memory of Bits, with rows of 4 * width bytes. Bits must
        // therefore be neither resized nor freed while this handle lives.
        GdipCheck(ovGdipApi.GdipCreateBitmapFromScan0(data.BitsSize.cx, data.BitsSize.cy,
                                                      4 * data.BitsSize.cx, PixelFormat32bppPARGB,
                                                      reinterpret_cast<BYTE*>(data.Bits.data()), &bitmap));
        FHandle = bitmap;
    }
    // Resize replaces the handle through SetHandle, which clears FImageData and calls Changed, so
    // a mere read of the image can send a change notification here.
    if (FHandle != nullptr && data.NewSize.cx > 0 && data.NewSize.cy > 0)
        Resize(data.NewSize.cx, data.NewSize.cy);
    UpdateImageDataFormat();
}

// Does not call Changed; AssignBitmap adds that, while the constructor has no need of it.
void TovGPImage::CreateHandleFromBitmap(TGraphic* AGraphic) {
    std::unique_ptr<TBitmap> drawn;
    auto* bitmap = dynamic_cast<TBitmap*>(AGraphic);
    if (bitmap == nullptr) {
        drawn = gdiplus_image_detail::DrawnBitmap(AGraphic);
        bitmap = drawn.get();
    }
    if (bitmap->Empty()) {
        FreeHandle();
        return;
    }
    // Bitmaps below 32 bits have no alpha to lose and become an image at once.
    // GdipCreateBitmapFromHBITMAP ignores alpha, so 32-bit ones are stored as pixels instead and
    // get their handle on first use.
    if (ovGetBitsPerPixel(bitmap) < 32) {
        FreeHandle();
        GpBitmap* image = nullptr;
        GdipCheck(ovGdipApi.GdipCreateBitmapFromHBITMAP(bitmap->Handle(),
                                                        static_cast<TGraphic*>(bitmap)->Palette(), &image));
        FHandle = image;
        UpdateImageDataFormat();
        return;
    }
    TRGBColors bits;
    ovGetBitmapBits(bitmap, bits, true);
    LoadFromBits(bitmap->Width(), bitmap->Height(), true, bits);
}

// Leaves the image fully empty, stored data included, and notifies nobody: callers that change a
// visible image must call Changed themselves.
void TovGPImage::FreeHandle() {
    if (FHandle != nullptr) ovGdipApi.GdipDisposeImage(std::exchange(FHandle, nullptr));
    FImageDataFormat = dfUnknown;
    FImageData->Clear();
}

// Takes over AHandle and disposes of the old one. Passing the current handle must do nothing, or
// the image would be disposed of and then kept.
void TovGPImage::SetHandle(GpImage* AHandle) {
    if (AHandle == FHandle) return;
    FreeHandle();
    FHandle = AHandle;
    UpdateImageDataFormat();
    Changed(this);
}

void TovGPImage::UpdateImageDataFormat() {
    FImageDataFormat = dfUnknown;
    if (FHandle == nullptr) return;
    GUID format;
    GdipCheck(ovGdipApi.GdipGetImageRawFormat(FHandle, &format));
    FImageDataFormat = ovGpGetImageDataFormat(format);
}

// Only stores the pixels, row by row from the top and premultiplied; the handle is made later.
// Changed is left to the caller.
void TovGPImage::LoadFromBits(int AWidth, int AHeight, bool AHasAlphaChannel, const TRGBColors& ABits) {
    FreeHandle();
    if (AWidth <= 0 || AHeight <= 0) return;
    TovGPImageData& data = *FImageData;
    data.Bits = ABits;
    // Pixels the caller did not give are transparent.
    data.Bits.resize(std::size_t(AWidth) * AHeight, 0);
    data.BitsSize = TSize{AWidth, AHeight};
    // Sets the alpha byte to 255 whatever it held: 0x00112233 becomes 0xFF112233.
    if (!AHasAlphaChannel)
        for (std::uint32_t& pixel : data.Bits)
            pixel |= 0xFF000000u;
}

// ---- Size, pixels and format

bool TovGPImage::Empty() const {
    return uiIsRectEmpty(GetClientRect());
}

int TovGPImage::Width() const {
    return GetSize().cx;
}

int TovGPImage::Height() const {
    return GetSize().cy;
}

TSize TovGPImage::GetSize() const {
    GpImage* handle = GetHandle();
    if (handle == nullptr) return TSize{0, 0};
    REAL width = 0, height = 0;
    GdipCheck(ovGdipApi.GdipGetImageDimension(handle, &width, &height));
    // The interface reports sizes as REAL; a fraction is dropped, so 20.7 counts as 20.
    return TSize{static_cast<LONG>(std::trunc(width)), static_cast<LONG>(std::trunc(height))};
}

TRect TovGPImage::GetClientRect() const {
    return uiRectOfSize(GetSize());
}

// False for an empty image, in which case APixels is not filled.
bool TovGPImage::GetPixels(TRGBColors& APixels) const {
    const std::unique_ptr<TBitmap> bitmap = GetAsBitmap();
    return !bitmap->Empty() && ovGetBitmapBits(bitmap.get(), APixels, true);
}

// Looks for the first pixel whose alpha is not 255 and remembers the answer until Changed. An
// empty image answers false.
bool TovGPImage::IsAlphaUsed() const {
    if (!FAlphaUsedKnown) {
        TRGBColors pixels;
        FAlphaUsed = false;
        if (GetPixels(pixels))
            for (std::uint32_t pixel : pixels)
                if ((pixel >> 24) != 255) {
                    FAlphaUsed = true;
                    break;
                }
        FAlphaUsedKnown = true;
    }
    return FAlphaUsed;
}

TovImageDataFormat TovGPImage::GetImageDataFormat() const {
    return Live()->FImageDataFormat;
}

// Converts by encoding the image in AFormat and loading the result, so a lossy format costs
// detail. An empty image writes nothing, and loading that empty stream leaves it empty.
void TovGPImage::SetImageDataFormat(TovImageDataFormat AFormat) {
    if (AFormat == GetImageDataFormat()) return;
    TMemoryStream encoded;
    SaveToStreamByFormat(&encoded, AFormat);
    encoded.SetPosition(0);
    LoadFromStream(&encoded);
}

// The result is never null; an empty image gives a bitmap without pixels. The background argument
// 0 is fully transparent, so alpha is kept.
std::unique_ptr<TBitmap> TovGPImage::GetAsBitmap() const {
    auto bitmap = std::make_unique<TBitmap>();
    GpImage* handle = GetHandle();
    if (handle == nullptr) return bitmap;
    HBITMAP pixels = nullptr;
    GdipCheck(ovGdipApi.GdipCreateHBITMAPFromBitmap(static_cast<GpBitmap*>(handle), &pixels, 0));
    bitmap->SetHandle(pixels);
    bitmap->SetPixelFormat(pf32bit);
    return bitmap;
}

// Without a handle only the size is noted, for CreateHandle to apply. With one, a scaled copy
// replaces the image, and its encoded data goes with it.
void TovGPImage::Resize(int AWidth, int AHeight) {
    FImageData->NewSize = TSize{AWidth, AHeight};
    if (FHandle == nullptr) return;
    GpBitmap* resized = ovGpCreateBitmap(AWidth, AHeight);
    GpGraphics* graphics = nullptr;
    try {
        GdipCheck(ovGdipApi.GdipGetImageGraphicsContext(resized, &graphics));
        const GpStatus status = ovGdipApi.GdipDrawImageRectI(graphics, FHandle, 0, 0, AWidth, AHeight);
        ovGdipApi.GdipDeleteGraphics(graphics);
        GdipCheck(status);
    } catch (...) {
        // Until SetHandle takes it over, the new bitmap belongs to this method.
        ovGdipApi.GdipDisposeImage(resized);
        throw;
    }
    SetHandle(resized);
}

// ---- Loading and saving

void TovGPImage::LoadFromStream(TStream* AStream) {
    const std::int64_t count = AStream->Size() - AStream->Position();
    std::unique_ptr<TovGPMemoryStream> copy;
    if (count > 0) {
        copy = std::make_unique<TovGPMemoryStream>();
        copy->SetSize(count); // the room for all of it at once: the copy is made in one piece
        copy->SetPosition(0);
        copy->CopyFrom(AStream, count);
        copy->SetPosition(0);
    }
    // The old image goes only after the copy succeeded, so a read error leaves it untouched.
    FreeHandle();
    FImageData->Data = std::move(copy);
    Changed(this);
}

void TovGPImage::LoadFromFile(const std::string& FileName) {
    TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
    if (file.Size() == 0) {
        // A file of no bytes is no picture: it fails now with the interface's own answer for no data, as
        // the formats' decoders refuse it (a stream of no bytes, as forms store an empty picture, still
        // leaves the image empty).
        TovGPMemoryStream none;
        GpImage* image = nullptr;
        const GpStatus status = gdiplus_image_detail::Decode(&none, image);
        if (image != nullptr) ovGdipApi.GdipDisposeImage(image);
        // Even if the decoder accepts the empty stream, Ok is turned into UnknownImageFormat, so
        // the load does not continue.
        GdipCheckLoad(status == Ok ? UnknownImageFormat : status);
    }
    LoadFromStream(&file);
}

void TovGPImage::LoadFromResource(HINSTANCE AInstance, const std::string& AName, const std::string& AType) {
    TResourceStream resource(AInstance, AName, AType);
    LoadFromStream(&resource);
}

void TovGPImage::SaveToStream(TStream* AStream) {
    SaveToStreamByFormat(AStream, GetImageDataFormat());
}

void TovGPImage::SaveToStreamByFormat(TStream* AStream, TovImageDataFormat AFormat) {
    GpImage* handle = GetHandle();
    if (handle == nullptr) return;
    // A copy is encoded: the image keeps its pixels, so saving again never re-encodes a decoded copy.
    const std::unique_ptr<TovGPMemoryStream> encoded = gdiplus_image_detail::Encode(handle, AFormat);
    // A count of 0 copies the whole stream from its start, although encoding left its position at
    // the end.
    AStream->CopyFrom(encoded.get(), 0);
}

void TovGPImage::SaveToClipboardFormat(UINT& AFormat, std::vector<BYTE>& AData) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf32bit);
    bitmap.SetSize(Width(), Height());
    HDC dc = bitmap.Canvas()->Handle();
    const RECT whole{0, 0, bitmap.Width(), bitmap.Height()};
    ::FillRect(dc, &whole, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Drawn over white, so transparent parts reach the clipboard as white and the alpha is lost.
    StretchDraw(dc, whole);
    bitmap.SaveToClipboardFormat(AFormat, AData);
}

void TovGPImage::LoadFromClipboardFormat(UINT AFormat, const std::vector<BYTE>& AData) {
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf32bit);
    bitmap.LoadFromClipboardFormat(AFormat, AData);
    AssignBitmap(&bitmap);
}

// ---- Drawing

void TovGPImage::Draw(TCanvas* ACanvas, const RECT& Rect) {
    StretchDraw(ACanvas->Handle(), Rect, 255);
}

void TovGPImage::StretchDraw(HDC DC, const TRect& R, std::uint8_t AAlpha) {
    StretchDrawPart(DC, R, AAlpha, GetClientRect());
}

void TovGPImage::StretchDrawPart(HDC DC, const TRect& R, std::uint8_t AAlpha, const TRect& ASourceRect) {
    // Makes the handle before painting begins: a decoding failure is raised with no BeginPaint
    // open, and an empty image draws nothing.
    if (GetHandle() == nullptr) return;
    TovGPPaintCanvas* canvas = ovSharedGpPaintCanvas();
    canvas->BeginPaint(DC, R);
    const TovFinally end([canvas] { canvas->EndPaint(); });
    canvas->DrawPart(this, R, AAlpha, ASourceRect);
}

// ---- Copies and comparison

void TovGPImage::Changed(TObject* Sender) {
    // Reset before the notification, so that a listener asking IsAlphaUsed gets the answer for the
    // new pixels.
    FAlphaUsedKnown = false;
    TGraphic::Changed(Sender);
}

void TovGPImage::Assign(TPersistent* ASource) {
    if (ASource == nullptr) {
        Clear();
    } else if (auto* image = dynamic_cast<TovGPImage*>(ASource)) {
        AssignFromGpImage(image);
    } else if (auto* graphic = dynamic_cast<TGraphic*>(ASource)) {
        AssignFromGraphic(graphic);
    } else {
        TGraphic::Assign(ASource);
    }
}

void TovGPImage::AssignTo(TPersistent* ADest) {
    if (auto* image = dynamic_cast<TovGPImage*>(ADest)) {
        image->Assign(this);
    } else if (auto* bitmap = dynamic_cast<TBitmap*>(ADest)) {
        const std::unique_ptr<TBitmap> pixels = GetAsBitmap();
        bitmap->Assign(pixels.get());
    } else {
        TGraphic::AssignTo(ADest);
    }
}

void TovGPImage::AssignFromGpImage(TovGPImage* AImage) {
    if (AImage == this) return;
    // Empty makes the source decode, and BMP data is dropped by that, so a source loaded from BMP
    // passes the next test and is copied by its pixels.
    if (AImage->Empty()) {
        Clear();
    } else if (!AImage->FImageData->Empty()) {
        FreeHandle();
        FImageData->Assign(*AImage->FImageData);
        Changed(this);
    } else if (AImage->GetImageDataFormat() == dfBMP) {
        AssignBitmap(AImage->GetAsBitmap().get());
    } else {
        TMemoryStream encoded;
        AImage->SaveToStream(&encoded);
        encoded.SetPosition(0);
        LoadFromStream(&encoded);
    }
}

void TovGPImage::AssignFromGraphic(TGraphic* AGraphic) {
    if (dynamic_cast<TBitmap*>(AGraphic) != nullptr) {
        AssignBitmap(AGraphic);
        return;
    }
    const std::unique_ptr<TBitmap> drawn = gdiplus_image_detail::DrawnBitmap(AGraphic);
    AssignBitmap(drawn.get());
}

void TovGPImage::AssignBitmap(TGraphic* AGraphic) {
    CreateHandleFromBitmap(AGraphic);
    Changed(this);
}

std::unique_ptr<TovGPImage> TovGPImage::Clone() const {
    // Created through the graphic's class, so that a clone of a TovPNGImage is one as well.
    std::unique_ptr<TovGPImage> copy(static_cast<TovGPImage*>(GraphicClass()->Create()));
    copy->AssignFromGpImage(const_cast<TovGPImage*>(this));
    return copy;
}

// Gives every pixel the same colour and keeps its alpha, as for tinting a glyph. The result is raw
// pixels; the encoded data is gone.
void TovGPImage::ChangeColor(TColor AColor) {
    if (!uiIsDrawableColor(AColor) || Empty()) return;
    TRGBColors pixels;
    if (!GetPixels(pixels)) return;
    const int width = Width(), height = Height();
    const COLORREF rgb = ColorToRGB(AColor);
    // A COLORREF holds red in its low byte while the pixels hold blue there, so the channels swap
    // places. Each is premultiplied: pure red on a pixel of alpha 128 gives MulDiv(255, 128, 255)
    // = 128, stored as 0x80800000.
    const int red = rgb & 0xFF, green = (rgb >> 8) & 0xFF, blue = (rgb >> 16) & 0xFF;
    for (std::uint32_t& pixel : pixels) {
        const int alpha = int(pixel >> 24);
        pixel = std::uint32_t(MulDiv(blue, alpha, 255)) | (std::uint32_t(MulDiv(green, alpha, 255)) << 8) |
                (std::uint32_t(MulDiv(red, alpha, 255)) << 16) | (std::uint32_t(alpha) << 24);
    }
    LoadFromBits(width, height, true, pixels);
    Changed(this);
}

bool TovGPImage::Compare(TovGPImage* AImage) {
    if (AImage == nullptr || Width() != AImage->Width() || Height() != AImage->Height()) return false;
    // Two empty images of the same size are equal; without this, GetPixels would return false for
    // them and make them differ.
    if (Empty() || AImage->Empty()) return true;
    TRGBColors mine, theirs;
    // Compares premultiplied pixels exactly, so the same picture in two lossless formats is equal.
    return GetPixels(mine) && AImage->GetPixels(theirs) && mine == theirs;
}

void TovGPImage::Clear() {
    // An image that is already empty sends no change notification.
    if (FHandle == nullptr && FImageData->Empty()) return;
    FreeHandle();
    Changed(this);
}

// ---- TovPNGImage

void TovPNGImage::SaveToStream(TStream* AStream) {
    // Writes PNG whatever format the image was loaded in, unlike the base class, which keeps the
    // current one.
    SaveToStreamByFormat(AStream, dfPNG);
}
