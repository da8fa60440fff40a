// TovSkinnedRect: a single element of a bitmap skin — a rectangle taken from a picture sheet and
// drawn nine-slice style at any size (fixed corners; sides and middle stretched or tiled). For speed
// the slices are assembled into a cached bitmap per size, so repeated draws at that size are a single
// blit, and a few recent sizes are kept because some parts alternate between sizes (a menu background
// behind the whole menu and behind each entry). The element copies its pixels, so the sheet can be
// freed once loaded. When a stretched slice (including the extra pixel the stretch samples beyond its
// far edges) is a single colour, fully opaque or fully clear, it is filled instead of stretched: same
// result, far cheaper, and most of a menu background is like that.
#pragma once

#include "platform/gdi/GdiPlus.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/WinTypes.h"
#include "platform/vcl/Graphics.h"
#include "ui/bars/skin/PictureCover.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TovSkinnedRect : public TObject {
public:
    // Slice index: three rows of three, read like text from the top-left (4 is the middle).
    static constexpr int SliceCount = 9;

    TovSkinnedRect();
    ~TovSkinnedRect() override;
    TovSkinnedRect(const TovSkinnedRect&) = delete;
    TovSkinnedRect& operator=(const TovSkinnedRect&) = delete;

    // Takes a private copy of ASourceRect from the sheet. AFixedMargins give the border slice sizes
    // (as a left/top/right/bottom TRect) and double as the content margins. Throws EovException, changing
    // nothing, for a missing sheet, an empty or out-of-sheet rectangle, or a negative margin; a later
    // load replaces the picture.
    void LoadFromImage(GpImage* ASheet, const TRect& ASourceRect, const TRect& AFixedMargins);
    // The imaging interface's interpolation mode (0..7) the cache is composed with; on Windows 7 every
    // part takes 0 whatever is asked. A mode outside 0..7 raises EovException.
    TovSkinnedRect* SetInterpolationMode(int AMode);
    // Tiled slices instead of stretched ones; a change composes the cache again at the next draw.
    void SetStretch(bool ATiled);

    // Into R of DC, when R is visible there; an unloaded part draws its fallback.
    void Draw(HDC DC, const TRect& R, std::uint8_t AAlpha = 255);
    // The part with every pixel taking AColor's red, green and blue times its own alpha / 255 (system
    // colours by their RGB); clDefault draws the part as it is, clNone draws nothing.
    void DrawWithColor(HDC DC, const TRect& R, std::uint8_t AAlpha, TColor AColor);
    void DrawToGraphics(GpGraphics* AGraphics, const TRect& R, std::uint8_t AAlpha);

    // Destination slices of (0, 0, AWidth, AHeight).
    virtual void CalculateParts(int AWidth, int AHeight);
    // Forgets the composed size: the next draw calculates and composes again.
    virtual void ResetCache();
    // R filled with clBtnFace.
    virtual void DrawFallback(HDC DC, const TRect& R);
    // The cache bitmap into R.
    virtual void DrawCached(GpGraphics* AGraphics, const TRect& R, std::uint8_t AAlpha);
    // R less the content margins.
    virtual TRect GetContentRect(const TRect& R);

    // -1 when the part has none.
    int ID() const { return FID; }
    void SetID(int AValue) { FID = AValue; }
    const std::string& Name() const { return FName; }
    void SetName(const std::string& AValue) { FName = AValue; }

    bool IsLoaded() const { return FImage != nullptr; }
    GpBitmap* Image() const { return FImage; }
    const TSize& ImageSize() const { return FImageSize; }
    const TRect& FixedMargins() const { return FFixedMargins; }
    const TRect& ContentMargins() const { return FContentMargins; }
    // Left + right, top + bottom fixed margins.
    const TSize& MinSize() const { return FMinSize; }
    int InterpolationMode() const { return FInterpolationMode; }
    bool Tiled() const { return FTiled; }

    // How many compositions of other sizes are kept besides the one drawn last (a ribbon's groups draw
    // their background at as many sizes as there are groups in the row), and up to how many pixels all
    // of them together.
    static constexpr int KeptSizes = 15;
    static constexpr long KeptPixels = 1L << 20;
    // The size the destination slices were last calculated for (0 x 0 after a reset), the size of the
    // cache bitmap drawn last, and how many times a cache was composed (for diagnostics and tests).
    const TSize& CalculatedSize() const { return FCalculatedSize; }
    const TSize& CacheSize() const { return FCacheSize; }
    int RenderCount() const { return FRenderCount; }
    const TRect& DestSlice(int AIndex) const { return FDestSlices[AIndex]; }
    const TRect& SourceSlice(int AIndex) const { return FSourceSlices[AIndex]; }
    // The one colour (as stored, premultiplied) a stretch of the slice gives, when it is composed as a fill.
    const std::optional<ARGB>& SliceColor(int AIndex) const { return FSliceColors[AIndex]; }

private:
    struct TKeptCache {
        TSize Size;
        GpBitmap* Bitmap;
        TovPictureCover Cover;
    };
    void RenderCache();
    void DisposeCache();
    // The colours of the slices that are one opaque or transparent colour (see above).
    void FindSliceColors();
    // The cache drawn last goes to the kept ones (the oldest kept ones out, beyond the number or the
    // pixels kept); the one of ASize, if kept, comes back as the cache drawn last. True when it came back.
    bool SwapCache(const TSize& ASize);

    TSize FCalculatedSize{};
    TRect FFixedMargins{};
    GpBitmap* FCache = nullptr;
    // Where the cache drawn last is opaque or clear.
    TovPictureCover FCover;
    std::vector<TKeptCache> FKept; // newest first
    GpBitmap* FImage = nullptr;
    int FID = -1;
    int FInterpolationMode = 0;
    TSize FCacheSize{};
    TSize FMinSize{};
    std::string FName;
    TRect FDestSlices[SliceCount]{};
    TSize FImageSize{};
    TRect FSourceSlices[SliceCount]{};
    std::optional<ARGB> FSliceColors[SliceCount];
    bool FTiled = false;
    TRect FContentMargins{8, 8, 8, 8};
    int FRenderCount = 0;
};
