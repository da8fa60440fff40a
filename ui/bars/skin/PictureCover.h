// Where a picture that is drawn again and again over other drawing is opaque or clear, found once when it
// is made. Drawn at its own size, an opaque stretch is then copied and a clear one passed over instead of
// having each of its pixels blended with what lies under it: the same pixels at a fraction of the cost.
// A skin part's composition is such a picture, and a large one (the ribbon's backgrounds, all the more at
// a high density) is opaque or clear throughout but for its edges.
#pragma once

#include "platform/gdi/GdiPlus.h"
#include "platform/rtl/WinTypes.h"
#include "platform/vcl/Graphics.h"

class TovPictureCover {
public:
    // How large the middle must be for drawing it apart from the edges to pay for the calls it adds.
    static constexpr long LeastMiddlePixels = 16384;

    // A picture drawn as a whole, blending every pixel.
    TovPictureCover() = default;
    // APicture of ASize; AMiddle the rectangle of it most likely one or the other (a part's middle slice).
    TovPictureCover(GpBitmap* APicture, const TSize& ASize, const TRect& AMiddle);

    // The whole picture at R of the graphics (R of the picture's size), fully opaque.
    void Draw(GpGraphics* AGraphics, const TRect& R, GpBitmap* APicture) const;

    PixelCoverage Whole() const { return FWhole; }
    // Empty unless the middle is drawn apart; then its coverage is Opaque or Clear.
    const TRect& Middle() const { return FMiddle; }
    PixelCoverage MiddleCoverage() const { return FMiddleCoverage; }

private:
    TSize FSize{};
    PixelCoverage FWhole = PixelCoverageMixed;
    TRect FMiddle{};
    PixelCoverage FMiddleCoverage = PixelCoverageMixed;
};
