/*
 * Copies one rectangle of a picture sheet into a bitmap of its own, splits it into nine slices and
 * paints it at any size through composed bitmaps. LoadFromImage comes first; until it has
 * succeeded, drawing gives the fallback or nothing. Draw and DrawWithColor lead to DrawToGraphics,
 * which recalculates the destination slices for a new size, fetches a kept composition through
 * SwapCache or makes one in RenderCache, and paints it with DrawCached. FCacheSize belongs to
 * FCache and is zero while there is none. Loading, a new interpolation mode and a switch of tiling
 * go through ResetCache, which drops the compositions.
 */
#include "ui/bars/skin/SkinnedRect.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiDC.h"
#include "platform/rtl/Format.h"
#include "platform/win/WinMetrics.h"
#include "platform/win/WinUser.h"
#include "ui/core/base/CoreServices.h"
#include "ui/core/base/Finally.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Colors.h"
#include "ui/core/platform/GdiPlusApi.h"
#include "ui/core/platform/GdiPlusCanvas.h"
#include "ui/core/platform/GdiPlusDrawing.h"
#include "ui/core/platform/GdiPlusImage.h"
#include "ui/core/skins/SkinImage.h"

#include <algorithm>
#include <utility>

namespace skinned_rect_detail {

// A bitmap being made, disposed unless it is kept.
class TPendingBitmap {
public:
    explicit TPendingBitmap(GpBitmap* ABitmap) : FBitmap(ABitmap) {}
    ~TPendingBitmap() {
        if (FBitmap != nullptr) ovGdipApi.GdipDisposeImage(FBitmap);
    }
    TPendingBitmap(const TPendingBitmap&) = delete;
    TPendingBitmap& operator=(const TPendingBitmap&) = delete;
    GpBitmap* Get() const { return FBitmap; }
    // Hands the bitmap over to the caller, who must dispose it; the destructor then finds null and
    // does nothing.
    GpBitmap* Keep() { return std::exchange(FBitmap, nullptr); }

private:
    GpBitmap* FBitmap;
};

// Runs ADraw on a graphics of ABitmap, set to the interpolation mode and to copying the source, so that
// the slices replace what is under them instead of blending with it.
template <class F> void DrawOnBitmap(GpBitmap* ABitmap, int AInterpolationMode, F ADraw) {
    GpGraphics* graphics = nullptr;
    GdipCheck(ovGdipApi.GdipGetImageGraphicsContext(ABitmap, &graphics));
    TovGPCanvas canvas(graphics);
    GdipCheck(
        ovGdipApi.GdipSetInterpolationMode(graphics, static_cast<InterpolationMode>(AInterpolationMode)));
    GdipCheck(ovGdipApi.GdipSetCompositingMode(graphics, CompositingModeSourceCopy));
    ADraw(graphics);
    canvas.FreeHandle();
}

// R of the graphics (set to copy its source) filled with AColor, which premultiplying leaves as it is.
void FillSlice(GpGraphics* AGraphics, const TRect& R, ARGB AColor) {
    GpSolidFill* brush = nullptr;
    GdipCheck(ovGdipApi.GdipCreateSolidFill(AColor, &brush));
    // The status is checked only after the brush is deleted, so that a failed fill does not leak
    // it.
    const GpStatus status =
        ovGdipApi.GdipFillRectangleI(AGraphics, brush, R.left, R.top, uiWidthOfRect(R), uiHeightOfRect(R));
    ovGdipApi.GdipDeleteBrush(brush);
    GdipCheck(status);
}

// Runs before LoadFromImage touches a field, so a throw here leaves the part as it was. The null
// test has to come first, because the sheet's size is read next.
void CheckSource(GpImage* ASheet, const TRect& ASourceRect, const TRect& AFixedMargins) {
    if (ASheet == nullptr) throw EovException("A skin part cannot be loaded without a picture sheet");
    UINT width = 0, height = 0;
    GdipCheck(ovGdipApi.GdipGetImageWidth(ASheet, &width));
    GdipCheck(ovGdipApi.GdipGetImageHeight(ASheet, &height));
    if (uiIsRectEmpty(ASourceRect) ||
        !uiDoesRectEnclose(TRect{0, 0, static_cast<int>(width), static_cast<int>(height)}, ASourceRect))
        throw EovException(Format("The skin part (%d, %d, %d, %d) is not inside its %u x %u picture sheet",
                                  ASourceRect.left, ASourceRect.top, ASourceRect.right, ASourceRect.bottom,
                                  width, height));
    if (AFixedMargins.left < 0 || AFixedMargins.top < 0 || AFixedMargins.right < 0 ||
        AFixedMargins.bottom < 0)
        throw EovException(Format("The skin part's margins (%d, %d, %d, %d) cannot be negative",
                                  AFixedMargins.left, AFixedMargins.top, AFixedMargins.right,
                                  AFixedMargins.bottom));
}

} // namespace skinned_rect_detail

TovSkinnedRect::TovSkinnedRect() = default;

TovSkinnedRect::~TovSkinnedRect() {
    DisposeCache();
    if (FImage != nullptr) ovGdipApi.GdipDisposeImage(FImage);
}

void TovSkinnedRect::LoadFromImage(GpImage* ASheet, const TRect& ASourceRect, const TRect& AFixedMargins) {
    using namespace skinned_rect_detail;
    CheckSource(ASheet, ASourceRect, AFixedMargins);
    const TSize size = uiSizeOfRect(ASourceRect);
    // The copy is finished before a field changes: if drawing it throws, the pending bitmap is
    // disposed and the old picture stays. Source and target are equally large, so pixels are
    // copied one to one.
    TPendingBitmap image(ovGpCreateBitmapFromSize(size));
    DrawOnBitmap(image.Get(), InterpolationModeNearestNeighbor, [&](GpGraphics* AGraphics) {
        GdipCheck(ovGdipApi.GdipDrawImageRectRectI(AGraphics, ASheet, 0, 0, size.cx, size.cy,
                                                   ASourceRect.left, ASourceRect.top, size.cx, size.cy,
                                                   UnitPixel, nullptr, nullptr, nullptr));
    });
    // Loaded again, the part frees its old picture and forgets its composition: the next draw shows the new
    // one.
    ResetCache();
    if (FImage != nullptr) ovGdipApi.GdipDisposeImage(FImage);
    FImage = image.Keep();
    FFixedMargins = AFixedMargins;
    FImageSize = size;
    ovSkinsSplitRectByMargins(uiRectOfSize(size), FFixedMargins, FSourceSlices);
    // Reads FImage, FImageSize and FSourceSlices, so it must follow their assignment.
    FindSliceColors();
    FContentMargins = FFixedMargins;
    FMinSize = TSize{uiHorzMarginsSum(FFixedMargins), uiVertMarginsSum(FFixedMargins)};
}

TovSkinnedRect* TovSkinnedRect::SetInterpolationMode(int AMode) {
    // Tested before the Windows 7 substitution, so a bad mode raises there too.
    if (AMode < InterpolationModeDefault || AMode > InterpolationModeHighQualityBicubic)
        throw EovException(Format("Interpolation mode %d is none of 0..7", AMode));
    // On Windows 7 every part is composed with the default mode, whatever its skin asks for.
    const int mode = ovOSVersion().IsWin7 ? InterpolationModeDefault : AMode;
    // Compares the mode in effect, not the one asked for: on Windows 7 a request for another mode
    // leaves the compositions alone.
    if (mode != FInterpolationMode) {
        FInterpolationMode = mode;
        ResetCache();
    }
    return this;
}

void TovSkinnedRect::SetStretch(bool ATiled) {
    if (ATiled == FTiled) return;
    FTiled = ATiled;
    ResetCache();
}

void TovSkinnedRect::Draw(HDC DC, const TRect& R, std::uint8_t AAlpha) {
    RECT visible = R;
    if (uiIsRectEmpty(R) || !RectVisible(DC, &visible)) return;
    TovGPPaintCanvas* canvas = IsLoaded() && CheckGdiPlus() ? ovSharedGpPaintCanvas() : nullptr;
    if (canvas == nullptr) {
        DrawFallback(DC, R);
        return;
    }
    canvas->BeginPaint(DC, R);
    // Composing can throw inside DrawToGraphics; EndPaint must still follow BeginPaint, since the
    // canvas is shared.
    const TovFinally end([canvas] { canvas->EndPaint(); });
    DrawToGraphics(canvas->Handle(), R, AAlpha);
}

void TovSkinnedRect::DrawWithColor(HDC DC, const TRect& R, std::uint8_t AAlpha, TColor AColor) {
    if (AColor == clDefault) {
        Draw(DC, R, AAlpha);
        return;
    }
    RECT visible = R;
    if (!uiIsDrawableColor(AColor) || uiIsRectEmpty(R) || !RectVisible(DC, &visible)) return;
    if (!IsLoaded() || !CheckGdiPlus()) {
        DrawFallback(DC, R);
        return;
    }
    // The part is drawn at the origin of a clear temporary image, recoloured there and then put at
    // R, so the cached composition keeps its own colours.
    TovSmartImage image(uiSizeOfRect(R), 0u);
    {
        GpGraphics* graphics = nullptr;
        GdipCheck(ovGdipApi.GdipGetImageGraphicsContext(image.GetHandle(), &graphics));
        TovGPCanvas canvas(graphics);
        DrawToGraphics(graphics, image.GetClientRect(), AAlpha);
        canvas.FreeHandle();
    }
    image.ChangeColor(AColor);
    // AAlpha was already applied while drawing into the image; passing it again here would fade
    // the part twice.
    image.StretchDraw(DC, R, 255);
}

void TovSkinnedRect::DrawToGraphics(GpGraphics* AGraphics, const TRect& R, std::uint8_t AAlpha) {
    if (uiIsRectEmpty(R) || !IsLoaded()) return;
    const TSize size = uiSizeOfRect(R);
    // The slices follow the size even when a kept composition is reused, so FDestSlices and
    // FCalculatedSize stay in step.
    if (size != FCalculatedSize) {
        CalculateParts(size.cx, size.cy);
        FCalculatedSize = size;
    }
    // After a reset FCacheSize is zero while the calculated size is not, so this composes again
    // even at an unchanged size.
    if (FCacheSize != FCalculatedSize && !SwapCache(FCalculatedSize)) RenderCache();
    DrawCached(AGraphics, R, AAlpha);
}

bool TovSkinnedRect::SwapCache(const TSize& ASize) {
    GpBitmap* found = nullptr;
    TovPictureCover foundCover;
    for (auto it = FKept.begin(); it != FKept.end(); ++it)
        if (it->Size == ASize) {
            found = it->Bitmap;
            foundCover = it->Cover;
            // Taken out before the trimming below, which could otherwise dispose the very bitmap
            // about to be drawn.
            FKept.erase(it);
            break;
        }
    if (FCache != nullptr) {
        FKept.insert(FKept.begin(), TKeptCache{FCacheSize, std::exchange(FCache, nullptr), FCover});
        long pixels = 0;
        for (std::size_t i = 0; i < FKept.size(); ++i) {
            pixels += long(FKept[i].Size.cx) * FKept[i].Size.cy;
            // Both limits must hold, counted from the newest. With two kept sizes of 1000 x 600
            // the sum reaches 1,200,000 at the second, above 1,048,576, so that one and all older
            // ones are disposed. A single composition above the limit is not kept at all.
            if (int(i) < KeptSizes && pixels <= KeptPixels) continue;
            for (std::size_t j = i; j < FKept.size(); ++j)
                ovGdipApi.GdipDisposeImage(FKept[j].Bitmap);
            FKept.resize(i);
            break;
        }
    }
    // When nothing was found the cache is left empty and the caller has to run RenderCache.
    FCacheSize = found != nullptr ? ASize : TSize{};
    FCache = found;
    FCover = foundCover;
    return found != nullptr;
}

void TovSkinnedRect::FindSliceColors() {
    for (int i = 0; i < SliceCount; ++i) {
        FSliceColors[i].reset();
        const TRect& slice = FSourceSlices[i];
        if (uiIsRectEmpty(slice)) continue;
        // Every interpolation samples inside the slice and the pixel past its right and bottom edges
        // (bilinear stretching reaches that far), kept inside the picture.
        const int right = std::min<int>(slice.right, FImageSize.cx - 1);
        // The slice's right and bottom are exclusive, so they already name the extra pixel. In a
        // picture 24 wide with margins of 8, the middle slice checks columns 8 to 16, and the
        // right one stops at 23, the last column.
        const int bottom = std::min<int>(slice.bottom, FImageSize.cy - 1);
        ARGB first = 0;
        if (GdipBitmapGetPremultipliedPixel(FImage, slice.left, slice.top, &first) != Ok) continue;
        // A fill gives back exactly the colour stored only where premultiplying changes nothing.
        if (first != 0 && (first >> 24) != 0xFF) continue;
        bool uniform = true;
        for (int y = slice.top; uniform && y <= bottom; ++y)
            for (int x = slice.left; uniform && x <= right; ++x) {
                ARGB pixel = 0;
                // A pixel that cannot be read counts as a different colour, so the slice falls
                // back to stretching.
                uniform = GdipBitmapGetPremultipliedPixel(FImage, x, y, &pixel) == Ok && pixel == first;
            }
        if (uniform) FSliceColors[i] = first;
    }
}

void TovSkinnedRect::RenderCache() {
    using namespace skinned_rect_detail;
    // The kept compositions of other sizes stay.
    FCacheSize = TSize{};
    // The old state is cleared first: if composing throws, FCacheSize stays zero and the next draw
    // tries again.
    FCover = TovPictureCover();
    if (FCache != nullptr) ovGdipApi.GdipDisposeImage(std::exchange(FCache, nullptr));
    TPendingBitmap cache(ovGpCreateBitmapFromSize(FCalculatedSize));
    DrawOnBitmap(cache.Get(), FInterpolationMode, [this](GpGraphics* AGraphics) {
        for (int i = 0; i < SliceCount; ++i) {
            if (FTiled)
                ovGpTileImagePart(AGraphics, FDestSlices[i], FSourceSlices[i], 255, FImage);
            else if (FSliceColors[i] && !uiIsRectEmpty(FDestSlices[i]) &&
                     uiSizeOfRect(FDestSlices[i]) != uiSizeOfRect(FSourceSlices[i]))
                FillSlice(AGraphics, FDestSlices[i], *FSliceColors[i]);
            else
                ovGpDrawImage(AGraphics, FDestSlices[i], FSourceSlices[i], 255, FImage);
        }
    });
    FCache = cache.Keep();
    FCacheSize = FCalculatedSize;
    // Built from the finished bitmap, with the middle slice as its third argument, so it must be
    // renewed with each composition.
    FCover = TovPictureCover(FCache, FCacheSize, FDestSlices[4]);
    ++FRenderCount;
}

// Leaves FCalculatedSize and the destination slices alone; ResetCache clears the size as well.
void TovSkinnedRect::DisposeCache() {
    FCacheSize = TSize{};
    FCover = TovPictureCover();
    if (FCache != nullptr) ovGdipApi.GdipDisposeImage(std::exchange(FCache, nullptr));
    for (const TKeptCache& kept : FKept)
        ovGdipApi.GdipDisposeImage(kept.Bitmap);
    FKept.clear();
}

// For 100 x 40 with margins of 8, the middle slice becomes (8, 8, 92, 32) and the top right corner
// (92, 0, 100, 8).
void TovSkinnedRect::CalculateParts(int AWidth, int AHeight) {
    ovSkinsSplitRectByMargins(TRect{0, 0, AWidth, AHeight}, FFixedMargins, FDestSlices);
}

void TovSkinnedRect::ResetCache() {
    FCalculatedSize = TSize{};
    // Without the cache going too, a reset at an unchanged size would show the old composition again.
    DisposeCache();
}

void TovSkinnedRect::DrawFallback(HDC DC, const TRect& R) {
    RECT area = R;
    // A system colour brush belongs to Windows and must not be deleted.
    FillRect(DC, &area, GetSysColorBrush(COLOR_BTNFACE));
}

void TovSkinnedRect::DrawCached(GpGraphics* AGraphics, const TRect& R, std::uint8_t AAlpha) {
    // The cover is used only for a draw at full alpha; a faded one blends the whole bitmap.
    if (AAlpha == 255)
        FCover.Draw(AGraphics, R, FCache);
    else
        ovGpDrawImage(AGraphics, R, uiRectOfSize(FCalculatedSize), AAlpha, FCache);
}

TRect TovSkinnedRect::GetContentRect(const TRect& R) {
    // Before a load the margins are 8 on each side, so (0, 0, 100, 40) gives (8, 8, 92, 32); a
    // load replaces them with the fixed margins.
    return uiShrinkRectByMargins(R, FContentMargins);
}
