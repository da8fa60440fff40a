/*
 * Lays out the arrows, thumb and page areas, hit-tests them and converts between position and
 * thumb place. Calculate fixes the arrows and the cached length, then ComputeThumbRect places the
 * thumb and AdjustPageAreas fills the gaps beside it; the later steps depend on the earlier ones.
 * During a drag the flow reverses: the controller moves the thumb and PositionFromThumb reads the
 * position back. HotPart and PressedPart are plain fields, so whoever changes them must call
 * UpdatePartFadingStates for fades to start.
 */
#include "ui/core/controls/ScrollBarViewInfo.h"

#include "platform/rtl/Numerics.h"
#include "platform/win/WinUser.h"
#include "ui/core/controls/ScrollBarHelper.h"
#include "ui/core/controls/ScrollBarPainter.h"
#include "ui/core/graphics/Bitmaps.h"

#include <algorithm>

// ---- Fading of a part

bool TuiScrollBarPartFadingHelper::IsFadable() {
    return FPart->ViewInfo()->ScrollBar()->Painter()->FadingAvailable();
}

void TuiScrollBarPartFadingHelper::DrawFadeStep() {
    // Invalidates just this part; the paint that follows picks up the current frame through
    // DrawImage.
    FPart->ViewInfo()->ScrollBar()->InvalidateRect(FPart->Bounds, false);
}

// Renders the part in its normal and hot looks, whatever state change started the fade. Both
// bitmaps are handed to the caller; nothing here keeps or frees them.
void TuiScrollBarPartFadingHelper::ProvideFadeImages(TuiBitmap32*& AFadeOutImage,
                                                     TuiBitmap32*& AFadeInImage) {
    const TRect& r = FPart->Bounds;
    // Each bitmap has its own origin, so the part is drawn at (0, 0) and not at its place in the
    // owner.
    const TRect local{0, 0, r.right - r.left, r.bottom - r.top};
    TuiScrollBarPainter* painter = FPart->ViewInfo()->ScrollBar()->Painter();
    AFadeOutImage = new TuiBitmap32(local.right, local.bottom, true);
    painter->DoDrawScrollBarPart(AFadeOutImage->GetuiCanvas(), local, FPart->Part(), ovbsNormal);
    AFadeInImage = new TuiBitmap32(local.right, local.bottom, true);
    painter->DoDrawScrollBarPart(AFadeInImage->GetuiCanvas(), local, FPart->Part(), ovbsHot);
}

void TuiScrollBarPartFadingHelper::UpdateState() {
    const TuiPainterButtonState state = FPart->State();
    // Without this test, each call would start a fade again even though the state had not changed.
    if (state == FLastState) return;
    StartFadingOnStateChange(FLastState, state);
    FLastState = state;
}

// ---- Parts

TuiScrollBarPartViewInfo::TuiScrollBarPartViewInfo(TuiScrollBarViewInfo* AViewInfo, TuiScrollBarPart APart)
    : FViewInfo(AViewInfo), FPart(APart) {
    if (APart == sbpLineUp || APart == sbpLineDown || APart == sbpThumbnail)
        FFadingHelper = std::make_unique<TuiScrollBarPartFadingHelper>(this);
}

TuiPainterButtonState TuiScrollBarPartViewInfo::State() const {
    return FViewInfo->PartState(FPart);
}

// ---- View info

TuiScrollBarViewInfo::TuiScrollBarViewInfo(TuiScrollBarHelper* AScrollBar) : FScrollBar(AScrollBar) {
    // Parts are numbered 1 to 5, so slot 0 of the array stays null and GetPartInfo must not be
    // used for sbpNone.
    for (int part = sbpLineUp; part <= sbpPageDown; ++part)
        FParts[part] = std::make_unique<TuiScrollBarPartViewInfo>(this, static_cast<TuiScrollBarPart>(part));
}

TuiScrollBarViewInfo::~TuiScrollBarViewInfo() = default;

int TuiScrollBarViewInfo::GetArrowButtonLength() {
    const TSize size = uiGetDefaultScrollBarSize();
    // Uses the default thickness as the length, which makes the arrows square on a bar of that
    // thickness.
    return IsHorizontal() ? size.cy : size.cx;
}

const TRect& TuiScrollBarViewInfo::GetBounds() const {
    return FScrollBar->Bounds();
}

void TuiScrollBarViewInfo::Calculate() {
    // Has to come first, because IsHorizontal reads this cached kind and the lines below depend on
    // it.
    FKind = FScrollBar->Kind();
    FMinThumbnailSize = FScrollBar->Painter()->GetMinThumbnailSize();
    const TRect& bounds = GetBounds();
    FLength = IsHorizontal() ? bounds.right - bounds.left : bounds.bottom - bounds.top;
    // On a short bar the arrows share the length: 20 pixels with 17-pixel arrows gives 10 each and
    // no track.
    FArrowButtonLength = std::min(FLength / 2, GetArrowButtonLength());
    TRect lineUp = bounds, lineDown = bounds;
    if (IsHorizontal()) {
        lineUp.right = lineUp.left + FArrowButtonLength;
        lineDown.left = lineUp.left + FLength - FArrowButtonLength;
        lineDown.right = lineDown.left + FArrowButtonLength;
    } else {
        lineUp.bottom = lineUp.top + FArrowButtonLength;
        lineDown.top = lineUp.top + FLength - FArrowButtonLength;
        lineDown.bottom = lineDown.top + FArrowButtonLength;
    }
    FParts[sbpLineUp]->Bounds = lineUp;
    FParts[sbpLineDown]->Bounds = lineDown;
    ComputeThumbRect();
}

void TuiScrollBarViewInfo::ComputeThumbRect() {
    // Emptied first, so that each early return below leaves the bar without a thumb or page areas.
    FParts[sbpThumbnail]->Bounds = TRect{};
    AdjustPageAreas();
    if (!FScrollBar->IsEnabled()) return;
    const int track = FLength - 2 * FArrowButtonLength;
    const int min = FScrollBar->Min(), max = FScrollBar->Max(), page = FScrollBar->PageSize();
    const int position = FScrollBar->Position();
    int thumbLength, offset;
    if (page > 0) {
        if (track < FMinThumbnailSize || max == min) return;
        // Both range ends count, hence the + 1. For 0..100, page 10, track 86 and minimum 8, the
        // thumb is 860 / 101, rounded to 9.
        thumbLength = std::max(std::min(track, MulDiv(page, track, max - min + 1)), FMinThumbnailSize);
        // The number of steps from the first to the last full page, 91 in that example. Position
        // 45 gives an offset of 77 * 45 / 91, or 38; positions past 91 are held at the track's
        // end.
        const int rest = max - min + 1 - page;
        offset = rest > 0 ? MulDiv(track - thumbLength, std::min(position - min, rest), rest) : 0;
    } else {
        // Without a page size the thumb has the system's fixed length, and the offset spans the
        // whole range. The max == min case avoids dividing by zero.
        thumbLength = GetSystemMetrics(IsHorizontal() ? SM_CXHTHUMB : SM_CYVTHUMB);
        if (track < thumbLength) return;
        offset =
            track == thumbLength || max == min ? 0 : MulDiv(track - thumbLength, position - min, max - min);
    }
    TRect thumb = GetBounds();
    const int start = FarEdge(FParts[sbpLineUp]->Bounds) + offset;
    if (IsHorizontal()) {
        thumb.left = start;
        thumb.right = start + thumbLength;
    } else {
        thumb.top = start;
        thumb.bottom = start + thumbLength;
    }
    FParts[sbpThumbnail]->Bounds = thumb;
    AdjustPageAreas();
}

void TuiScrollBarViewInfo::AdjustPageAreas() {
    TRect& pageUp = FParts[sbpPageUp]->Bounds;
    TRect& pageDown = FParts[sbpPageDown]->Bounds;
    const TRect& thumb = FParts[sbpThumbnail]->Bounds;
    // No thumb means no page areas, so just the arrows can be hit.
    if (thumb.right <= thumb.left || thumb.bottom <= thumb.top) {
        pageUp = pageDown = TRect{};
        return;
    }
    const TRect& bounds = GetBounds();
    const TRect& lineUp = FParts[sbpLineUp]->Bounds;
    const TRect& lineDown = FParts[sbpLineDown]->Bounds;
    // With arrows ending at 17 and starting at 103 and a thumb at 55..64, the areas are 17..55 and
    // 64..103.
    if (IsHorizontal()) {
        pageUp = TRect{lineUp.right, bounds.top, thumb.left, bounds.bottom};
        pageDown = TRect{thumb.right, bounds.top, lineDown.left, bounds.bottom};
    } else {
        pageUp = TRect{bounds.left, lineUp.bottom, bounds.right, thumb.top};
        pageDown = TRect{bounds.left, thumb.bottom, bounds.right, lineDown.top};
    }
}

TuiScrollBarPart TuiScrollBarViewInfo::GetPart(const TPoint& P) const {
    // PtInRect leaves out the right and bottom edges, so a point on a shared edge belongs to the
    // later part along the bar, and empty parts are never hit.
    for (int part = sbpLineUp; part <= sbpPageDown; ++part)
        if (PtInRect(&FParts[part]->Bounds, P)) return static_cast<TuiScrollBarPart>(part);
    return sbpNone;
}

void TuiScrollBarViewInfo::SetThumbnailPos(int APos) {
    TRect& thumb = FParts[sbpThumbnail]->Bounds;
    if (IsHorizontal())
        OffsetRect(&thumb, APos - thumb.left, 0);
    else
        OffsetRect(&thumb, 0, APos - thumb.top);
}

void TuiScrollBarViewInfo::UpdatePartFadingStates() {
    for (int part = sbpLineUp; part <= sbpPageDown; ++part)
        if (TuiScrollBarPartFadingHelper* helper = FParts[part]->FadingHelper()) helper->UpdateState();
}

TuiPainterButtonState TuiScrollBarViewInfo::PartState(TuiScrollBarPart APart) const {
    if (!FScrollBar->IsEnabled()) return ovbsDisabled;
    if (APart == sbpThumbnail && !FScrollBar->Painter()->IsButtonHotTrack()) return ovbsNormal;
    // A pressed part looks normal while the pointer is off it, and the part then under the pointer
    // does not turn hot while another is pressed.
    if (APart != HotPart) return ovbsNormal;
    if (PressedPart == sbpNone) return ovbsHot;
    return PressedPart == APart ? ovbsPressed : ovbsNormal;
}

// Reverses ComputeThumbRect. For 0..100, page 10 and a thumb at 55..64 in the track 17..103, n is
// 91 and room is 77, so the offset of 38 gives 91 * 38 / 77, or 45.
int TuiScrollBarViewInfo::PositionFromThumb() const {
    const int min = FScrollBar->Min(), max = FScrollBar->Max(), page = FScrollBar->PageSize();
    int n = max - min;
    if (page > 0) n += 1 - page;
    const TRect& thumb = FParts[sbpThumbnail]->Bounds;
    const int trackStart = FarEdge(FParts[sbpLineUp]->Bounds);
    const int room = (NearEdge(FParts[sbpLineDown]->Bounds) - trackStart) - Extent(thumb);
    // A thumb that fills its track stands for no position of its own: keep the current one.
    const int position =
        room > 0 ? min + MulDiv(n, NearEdge(thumb) - trackStart, room) : FScrollBar->Position();
    const int last = page > 0 ? max - page + 1 : max;
    // The inner max keeps the upper limit from falling below min, which std::clamp requires.
    return std::clamp(position, min, std::max(min, last));
}
