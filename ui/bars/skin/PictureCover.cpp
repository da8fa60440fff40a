#include "ui/bars/skin/PictureCover.h"

#include "ui/core/base/Finally.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/platform/GdiPlusApi.h"
#include "ui/core/platform/GdiPlusDrawing.h"

namespace picture_cover_detail {

PixelCoverage CoverageOf(GpBitmap* APicture, const TRect& R) {
    PixelCoverage coverage = PixelCoverageMixed;
    if (uiIsRectEmpty(R) ||
        GdipBitmapGetCoverage(APicture, R.left, R.top, uiWidthOfRect(R), uiHeightOfRect(R), &coverage) != Ok)
        return PixelCoverageMixed;
    return coverage;
}

// ASource of the picture at the same size at ADest of a graphics that blends, replacing what is there.
void DrawCopied(GpGraphics* AGraphics, const TRect& ADest, const TRect& ASource, GpBitmap* APicture) {
    GdipCheck(ovGdipApi.GdipSetCompositingMode(AGraphics, CompositingModeSourceCopy));
    const TovFinally restore(
        [AGraphics] { ovGdipApi.GdipSetCompositingMode(AGraphics, CompositingModeSourceOver); });
    ovGpDrawImage(AGraphics, ADest, ASource, 255, APicture);
}

} // namespace picture_cover_detail

TovPictureCover::TovPictureCover(GpBitmap* APicture, const TSize& ASize, const TRect& AMiddle)
    : FSize(ASize) {
    using namespace picture_cover_detail;
    FWhole = CoverageOf(APicture, uiRectOfSize(ASize));
    if (FWhole != PixelCoverageMixed) return;
    if (long(uiWidthOfRect(AMiddle)) * uiHeightOfRect(AMiddle) < LeastMiddlePixels) return;
    FMiddleCoverage = CoverageOf(APicture, AMiddle);
    if (FMiddleCoverage != PixelCoverageMixed) FMiddle = AMiddle;
}

void TovPictureCover::Draw(GpGraphics* AGraphics, const TRect& R, GpBitmap* APicture) const {
    using namespace picture_cover_detail;
    const TRect whole = uiRectOfSize(FSize);
    // A graphics that copies its sources copies clear pixels as well: there the picture goes as a whole.
    CompositingMode mode = CompositingModeSourceOver;
    GdipCheck(ovGdipApi.GdipGetCompositingMode(AGraphics, &mode));
    if (mode != CompositingModeSourceOver) {
        ovGpDrawImage(AGraphics, R, whole, 255, APicture);
        return;
    }
    if (FWhole == PixelCoverageClear) return;
    if (FWhole == PixelCoverageOpaque) {
        DrawCopied(AGraphics, R, whole, APicture);
        return;
    }
    if (uiIsRectEmpty(FMiddle)) {
        ovGpDrawImage(AGraphics, R, whole, 255, APicture);
        return;
    }
    // The edges around the middle blend: the rows above and below it, then its rows left and right of it.
    const TRect edges[] = {TRect{0, 0, FSize.cx, FMiddle.top}, TRect{0, FMiddle.bottom, FSize.cx, FSize.cy},
                           TRect{0, FMiddle.top, FMiddle.left, FMiddle.bottom},
                           TRect{FMiddle.right, FMiddle.top, FSize.cx, FMiddle.bottom}};
    for (const TRect& edge : edges)
        if (!uiIsRectEmpty(edge))
            ovGpDrawImage(AGraphics, uiShiftRect(edge, R.left, R.top), edge, 255, APicture);
    if (FMiddleCoverage == PixelCoverageOpaque)
        DrawCopied(AGraphics, uiShiftRect(FMiddle, R.left, R.top), FMiddle, APicture);
}
