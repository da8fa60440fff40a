/*
 * Measures, places and paints one gallery cell: a picture with an optional caption and
 * description. CalculateSize tells how much room the cell wants, Calculate divides the rectangle
 * it is finally given into picture and text rectangles, and Paint draws from those, so it needs
 * Calculate first. GetImageSize answers for measuring while FBounds is empty and for the real cell
 * afterwards. Visibility, caption width and description size are worked out once and kept. Hot and
 * pressed come from the control's view info and selection from the item, asked afresh at each
 * paint.
 */
#include "ui/ribbon/gallery/GalleryItemViewInfo.h"

#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiText.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/ImageList.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/core/graphics/ImageDrawing.h"
#include "ui/core/graphics/ScreenCanvas.h"
#include "ui/core/graphics/TextMeasure.h"
#include "ui/ribbon/gallery/GalleryGroupOptions.h"
#include "ui/ribbon/gallery/GalleryGroupViewInfo.h"
#include "ui/ribbon/gallery/GalleryGroups.h"
#include "ui/ribbon/gallery/GalleryItemSize.h"
#include "ui/ribbon/gallery/GalleryLayoutHost.h"
#include "ui/ribbon/gallery/GalleryOptions.h"
#include "ui/ribbon/gallery/RibbonGalleryItem.h"

#include <algorithm>

namespace {

// Gallery item background states of the bar painter, and the frame colours around a picture.
constexpr int GalleryStateHot = 3;
constexpr int GalleryStatePressed = 4;
constexpr int GalleryStateSelected = 6;
constexpr int GalleryStateHotSelected = 7;
constexpr int GalleryFrameOuterPart = 67;
constexpr int GalleryFrameInnerPart = 68;
// Text keeps this distance from the cell's sides and from the picture.
constexpr int TextIndent = 3;

// Runs AMeasure on the shared screen canvas's DC with AFont (bold when asked) selected, then lets the
// DC go.
template <class F> auto MeasureWithFont(TFont* AFont, bool ABold, F AMeasure) {
    TuiScreenCanvas* canvas = uiScreenCanvas();
    // A copy, so making it bold leaves the caller's font as it was. Without a font the default
    // TFont is measured.
    TFont font;
    if (AFont != nullptr) font.Assign(AFont);
    if (ABold) font.SetStyle(font.Style() + fsBold);
    canvas->SetFont(&font);
    auto result = AMeasure(TovBarPainter::TextDC(canvas));
    canvas->ReleaseHandle();
    return result;
}

TRect MeasureRows(TFont* AFont, const std::string& AText, int ARows) {
    return MeasureWithFont(AFont, false, [&](HDC ADC) {
        TRect r{0, 0, 0, 0};
        uiMeasureTextRect(ADC, AText, ARows, r);
        return r;
    });
}

} // namespace

// ---- Element

IovRibbonGalleryControlViewInfo* TovRibbonGalleryGroupElementViewInfo::ControlViewInfo() const {
    return FGroupViewInfo->ControlViewInfo();
}

TFont* TovRibbonGalleryGroupElementViewInfo::GetFont() const {
    return ControlViewInfo()->GetFont();
}

// ---- Cell

TovRibbonGalleryGroupItemViewInfo::TovRibbonGalleryGroupItemViewInfo(
    TovRibbonGalleryGroupViewInfo* AGroupViewInfo, TovRibbonGalleryGroupItem* AItem)
    : TovRibbonGalleryGroupElementViewInfo(AGroupViewInfo), FItem(AItem) {}

void TovRibbonGalleryGroupItemViewInfo::GetText(std::string& AText) const {
    AText = FItem->Caption();
}

void TovRibbonGalleryGroupItemViewInfo::ResetVisibility() {
    // Forgets only the two visibility answers, which are then worked out at the next question. The
    // measured caption width and description size are kept.
    FCaptionVisibility = vUnknown;
    FDescriptionVisibility = vUnknown;
}

bool TovRibbonGalleryGroupItemViewInfo::IsMinimalSpacing() const {
    return FGroupViewInfo->IsMinimalSpacing(true) || FGroupViewInfo->IsMinimalSpacing(false);
}

// In the ribbon a caption beside a picture shows only if the options ask for it, while an item
// without a picture shows its caption anyway. In a menu the group's ItemTextKind decides. An empty
// caption, or minimal spacing with a picture, hides it in both.
bool TovRibbonGalleryGroupItemViewInfo::IsCaptionVisible() {
    if (FCaptionVisibility == vUnknown) {
        bool visible;
        if (ControlViewInfo()->IsInRibbon())
            visible = ControlViewInfo()->GalleryItem()->GalleryInRibbonOptions()->AlwaysShowItemCaption() ||
                      !HasImage();
        else
            visible = FGroupViewInfo->Group()->Options()->ItemTextKind() != itkNone;
        visible = visible && !FItem->Caption().empty() && !(IsMinimalSpacing() && HasImage());
        FCaptionVisibility = visible ? vVisible : vHidden;
    }
    return FCaptionVisibility == vVisible;
}

// A description is never shown in the ribbon, nor for an item without a caption.
bool TovRibbonGalleryGroupItemViewInfo::IsDescriptionVisible() {
    if (FDescriptionVisibility == vUnknown) {
        const bool visible = !ControlViewInfo()->IsInRibbon() &&
                             FGroupViewInfo->Group()->Options()->ItemTextKind() == itkCaptionAndDescription &&
                             !FItem->Description().empty() && !FItem->Caption().empty() &&
                             !(IsMinimalSpacing() && HasImage());
        FDescriptionVisibility = visible ? vVisible : vHidden;
    }
    return FDescriptionVisibility == vVisible;
}

// The caption is bold only where it heads a description. GetCaptionWidth and DrawText both ask
// here, so the width measured is the width drawn.
bool TovRibbonGalleryGroupItemViewInfo::IsCaptionBold() const {
    return !ControlViewInfo()->IsInRibbon() &&
           FGroupViewInfo->Group()->Options()->ItemTextKind() == itkCaptionAndDescription;
}

TBitmap* TovRibbonGalleryGroupItemViewInfo::ShownGlyph() const {
    if (!ControlViewInfo()->IsInRibbon() && uiIsGlyphAssigned(FItem->MenuGlyph())) return FItem->MenuGlyph();
    return FItem->Glyph();
}

TCustomImageList* TovRibbonGalleryGroupItemViewInfo::GroupImages() const {
    return FGroupViewInfo->Group()->GetImages();
}

bool TovRibbonGalleryGroupItemViewInfo::HasImage() const {
    return uiIsGlyphAssigned(ShownGlyph()) || uiIsImageAssigned(GroupImages(), FItem->ImageIndex());
}

int TovRibbonGalleryGroupItemViewInfo::HorizontalMargin() const {
    return FGroupViewInfo->IsMinimalSpacing(true) ? 0 : 3;
}

int TovRibbonGalleryGroupItemViewInfo::VerticalMargin() {
    if (FGroupViewInfo->IsMinimalSpacing(false)) return 0;
    if (!ControlViewInfo()->IsInRibbon()) return 3;
    const TovRibbonGalleryImagePosition position = FGroupViewInfo->Group()->Options()->ItemImagePosition();
    // In the ribbon the margin is 3 only when caption and picture are stacked; otherwise it is 1,
    // which leaves more of the height to the picture.
    return IsCaptionVisible() && (position == gipTop || position == gipBottom) && HasImage() ? 3 : 1;
}

int TovRibbonGalleryGroupItemViewInfo::GetCaptionHeight() {
    return IsCaptionVisible() ? uiMeasureTextHeight(GetFont()) : 0;
}

int TovRibbonGalleryGroupItemViewInfo::GetCaptionWidth() {
    if (!IsCaptionVisible()) return 0;
    if (FCaptionWidth < 0)
        FCaptionWidth = MeasureWithFont(GetFont(), IsCaptionBold(), [&](HDC ADC) {
            return uiWidthOfRect(TRect{0, 0, uiMeasureTextSize(ADC, FItem->Caption()).cx, 0});
        });
    return FCaptionWidth;
}

TRect TovRibbonGalleryGroupItemViewInfo::CalculateDescriptionRect(int AWidthLimit) {
    IovRibbonGalleryControlViewInfo* owner = ControlViewInfo();
    const int groupIndex = FGroupViewInfo->GroupIndex();
    const int itemIndex = FItem->Index();
    // Zero or less means no limit. CalculateSize subtracts margins before passing its limit on, so
    // a limit of 0 arrives negative and still counts as none.
    const bool limited = AWidthLimit > 0;
    TRect r{0, 0, 0, 0};
    // Only an unlimited measurement outside the ribbon may use the rectangle kept by the control's
    // view info; with a limit the rows have to be worked out again.
    if (!owner->IsInRibbon() && !limited && owner->GetCachedDescriptionRect(groupIndex, itemIndex, r) &&
        !uiIsRectEmpty(r))
        return r;
    const std::string& text = FItem->Description();
    // Two rows to begin with only when the description is wider than the caption on one line.
    const int oneLine = uiWidthOfRect(MeasureRows(GetFont(), text, 1));
    // A caption 60 wide over a description 200 wide on one line gives two rows; a description of
    // 60 or less stays on one.
    FDescriptionRowCount = GetCaptionWidth() < oneLine ? 2 : 1;
    r = MeasureRows(GetFont(), text, FDescriptionRowCount);
    if (limited) {
        // Another row is added while it still narrows the text: a word wider than the limit never
        // fits, and the rows stop where they stop helping.
        while (uiWidthOfRect(r) > AWidthLimit) {
            // With a limit of 80, two rows 110 wide lead to a try with three. If that gives 75 it
            // is taken and the loop ends; if it gives 110 again, a long word sets the width and
            // two rows remain.
            const TRect next = MeasureRows(GetFont(), text, FDescriptionRowCount + 1);
            if (uiWidthOfRect(next) >= uiWidthOfRect(r)) break;
            ++FDescriptionRowCount;
            r = next;
        }
    }
    if (!owner->IsInRibbon()) owner->SetCachedDescriptionRect(groupIndex, itemIndex, r);
    return r;
}

int TovRibbonGalleryGroupItemViewInfo::GetDescriptionHeight() {
    if (FDescriptionHeight < 0)
        FDescriptionHeight = IsDescriptionVisible() ? uiHeightOfRect(CalculateDescriptionRect(0)) : 0;
    return FDescriptionHeight;
}

int TovRibbonGalleryGroupItemViewInfo::GetDescriptionWidth(int AWidthLimit) {
    // The first call settles the width and, from the same rows, the height. Later calls return the
    // kept width whatever limit they pass.
    if (FDescriptionWidth < 0) {
        if (IsDescriptionVisible()) {
            const TRect r = CalculateDescriptionRect(AWidthLimit);
            FDescriptionWidth = uiWidthOfRect(r);
            FDescriptionHeight = uiHeightOfRect(r);
        } else {
            FDescriptionWidth = 0;
        }
    }
    return FDescriptionWidth;
}

int TovRibbonGalleryGroupItemViewInfo::GetSpaceBetweenCaptionAndDescription() {
    if (!IsCaptionVisible() || !IsDescriptionVisible()) return 0;
    return FGroupViewInfo->Group()->Options()->SpaceBetweenItemCaptionAndDescription() + 3;
}

int TovRibbonGalleryGroupItemViewInfo::GetSpaceBetweenImageAndText() {
    const TSize stored = GetStoredImageSize();
    // Tests the stored size and not HasImage, so an item without a picture still keeps the gap
    // when the options fix an image size.
    if (!IsCaptionVisible() || stored.cx < 1 || stored.cy < 1) return 0;
    return FGroupViewInfo->Group()->Options()->SpaceBetweenItemImageAndText() + 3;
}

TSize TovRibbonGalleryGroupItemViewInfo::GetStoredImageSize() const {
    // A configured size wins even for an item with no picture, so its text lines up with its
    // neighbours'. If either side is below 1, the picture's own size is used instead.
    TSize size = FGroupViewInfo->Group()->Options()->ItemImageSize()->Value();
    if ((size.cx < 1 || size.cy < 1) && HasImage())
        size = uiGetImageSize(ShownGlyph(), GroupImages(), FItem->ImageIndex());
    return size;
}

TSize TovRibbonGalleryGroupItemViewInfo::GetImageSize() const {
    TSize size = GetStoredImageSize();
    const int hm = HorizontalMargin();
    // VerticalMargin is not const because it may fill in the cached caption visibility; the cast
    // lets this const method ask it.
    const int vm = const_cast<TovRibbonGalleryGroupItemViewInfo*>(this)->VerticalMargin();
    if (uiIsRectEmpty(FBounds)) {
        // Measuring for a cell height the ribbon imposes: the picture shrinks into it; a height that leaves
        // no room leaves no picture.
        if (PredefinedHeight > 0 && PredefinedHeight - 2 * vm < size.cy) {
            // A 48 x 32 picture for a height of 22 with margin 1 gets 20 rows, and its width
            // becomes 48 * 20 / 32 = 30.
            const int height = std::max(PredefinedHeight - 2 * vm, 0);
            size.cx = size.cy > 0 ? std::max(MulDiv(size.cx, height, size.cy), 0) : 0;
            size.cy = height;
        }
        return size;
    }
    const int cw = std::max(uiWidthOfRect(FBounds) - 2 * hm, 0);
    const int ch = std::max(uiHeightOfRect(FBounds) - 2 * vm, 0);
    if (size.cx == 0 || size.cy == 0) return TSize{0, 0};
    if (cw >= size.cx && ch >= size.cy) return size;
    // The smaller ratio keeps the proportions and fits both sides. A 48 x 32 picture in a 60 x 30
    // cell with margins 3 and 1 has 54 x 28 to use: the ratios are 1.125 and 0.875, so it becomes
    // 42 x 28. Pictures are only shrunk here, never enlarged, and a zero side was turned away
    // above, before the divisions.
    const double factor = std::min(static_cast<double>(cw) / size.cx, static_cast<double>(ch) / size.cy);
    return TSize{static_cast<LONG>(Round(size.cx * factor)), static_cast<LONG>(Round(size.cy * factor))};
}

TSize TovRibbonGalleryGroupItemViewInfo::CalculateSize(int AWidthLimit) {
    const TSize image = GetImageSize();
    const int hm = HorizontalMargin();
    const int vm = VerticalMargin();
    const int captionHeight = GetCaptionHeight();
    const int space = GetSpaceBetweenCaptionAndDescription();
    const int imageSpace = GetSpaceBetweenImageAndText();
    switch (FGroupViewInfo->Group()->Options()->ItemImagePosition()) {
    case gipLeft:
    case gipRight: {
        // The width must be asked before the height: it measures the description within the limit
        // and stores the height of those rows. Asked first, GetDescriptionHeight would measure
        // without a limit.
        const int text =
            std::max(GetCaptionWidth(), GetDescriptionWidth(AWidthLimit - image.cx - imageSpace - 2 * hm));
        const int height = std::max<int>(image.cy, GetDescriptionHeight() + captionHeight + space) + 2 * vm;
        // With margins of 3, a 32 wide picture, a configured gap of 0 (3 with the indent) and text
        // 80 wide, this gives 32 + 3 + 6 + 80 = 121. GetTextLeft then starts the text at 38 and
        // the right edge is at 118, which is again 80.
        return TSize{image.cx + imageSpace + 2 * hm + text, height};
    }
    case gipTop:
    case gipBottom: {
        const int width =
            std::max<int>({GetCaptionWidth(), GetDescriptionWidth(AWidthLimit - 2 * hm), image.cx}) + 2 * hm;
        return TSize{width, GetDescriptionHeight() + captionHeight + space + imageSpace + 2 * vm + image.cy};
    }
    }
    return TSize{0, 0};
}

int TovRibbonGalleryGroupItemViewInfo::GetTextLeft() {
    const TSize stored = GetStoredImageSize();
    if (FGroupViewInfo->Group()->Options()->ItemImagePosition() == gipLeft && stored.cx >= 1 &&
        stored.cy >= 1)
        return FBounds.left + GetImageSize().cx +
               FGroupViewInfo->Group()->Options()->SpaceBetweenItemImageAndText() + TextIndent + TextIndent;
    return FBounds.left + TextIndent;
}

int TovRibbonGalleryGroupItemViewInfo::GetTextRight() {
    const TSize stored = GetStoredImageSize();
    if (FGroupViewInfo->Group()->Options()->ItemImagePosition() == gipRight && stored.cx >= 1 &&
        stored.cy >= 1)
        return FBounds.right - GetImageSize().cx -
               FGroupViewInfo->Group()->Options()->SpaceBetweenItemImageAndText() - TextIndent - TextIndent;
    return FBounds.right - TextIndent;
}

int TovRibbonGalleryGroupItemViewInfo::GetTextTop() {
    if (FGroupViewInfo->Group()->Options()->ItemImagePosition() == gipTop)
        return FBounds.top + GetImageSize().cy +
               FGroupViewInfo->Group()->Options()->SpaceBetweenItemImageAndText() + TextIndent + TextIndent;
    return FBounds.top + TextIndent;
}

void TovRibbonGalleryGroupItemViewInfo::Calculate(const TRect& ABounds) {
    // Has to be set before anything else, because the text edges and GetImageSize below all read
    // FBounds.
    FBounds = ABounds;
    const int left = GetTextLeft();
    const int right = GetTextRight();
    const int top = GetTextTop();
    const int captionHeight = GetCaptionHeight();
    FCaptionRect = TRect{left, top, right, top + captionHeight};
    // A lone caption is centred in the cell, ignoring the text column worked out above. The fit
    // test further down therefore sees the final rectangle.
    if (!HasImage() && !IsDescriptionVisible())
        FCaptionRect = uiCentreRectIn(FBounds, uiWidthOfRect(FCaptionRect), captionHeight);
    const int descriptionTop = top + captionHeight + GetSpaceBetweenCaptionAndDescription();
    FDescriptionRect = TRect{left, descriptionTop, right, descriptionTop + GetDescriptionHeight()};
    // Text that does not fit in the cell is not drawn at all rather than drawn across its neighbours.
    if (!IsCaptionVisible() || !uiDoesRectEnclose(FBounds, FCaptionRect)) FCaptionRect = TRect{0, 0, 0, 0};
    if (!IsDescriptionVisible() || !uiDoesRectEnclose(FBounds, FDescriptionRect))
        FDescriptionRect = TRect{0, 0, 0, 0};

    const TSize image = GetImageSize();
    const int hm = HorizontalMargin();
    const int vm = VerticalMargin();
    // With no caption there is no text to make room for, so the image position is ignored and the
    // picture sits in the middle of the whole cell.
    if (!IsCaptionVisible()) {
        FImageRect = uiCentreSizeIn(FBounds, image);
        return;
    }
    TRect band;
    switch (FGroupViewInfo->Group()->Options()->ItemImagePosition()) {
    case gipLeft:
        band = TRect{FBounds.left + hm, FBounds.top + vm, FBounds.left + hm + image.cx, FBounds.bottom - vm};
        break;
    case gipRight:
        band =
            TRect{FBounds.right - hm - image.cx, FBounds.top + vm, FBounds.right - hm, FBounds.bottom - vm};
        break;
    case gipTop:
        band = TRect{FBounds.left + hm, FBounds.top + vm, FBounds.right - hm, FBounds.top + vm + image.cy};
        break;
    case gipBottom:
        band =
            TRect{FBounds.left + hm, FBounds.bottom - vm - image.cy, FBounds.right - hm, FBounds.bottom - vm};
        break;
    }
    // The band is the strip the picture's side reserves; along its longer direction the picture is
    // centred in it.
    FImageRect = uiCentreSizeIn(band, image);
}

// ---- State

bool TovRibbonGalleryGroupItemViewInfo::IsEnabled() const {
    return FItem->IsEnabled();
}

bool TovRibbonGalleryGroupItemViewInfo::IsSelected() const {
    return FItem->Selected();
}

bool TovRibbonGalleryGroupItemViewInfo::IsPressed() const {
    return ControlViewInfo()->PressedGroupItem() == FItem;
}

bool TovRibbonGalleryGroupItemViewInfo::IsPullHighlighted() const {
    TovRibbonGalleryGroupItem* hot = ControlViewInfo()->HotGroupItem();
    if (hot == nullptr) return false;
    if (hot == FItem) return true;
    const TovRibbonGalleryItemPullHighlightingMode mode =
        FGroupViewInfo->Group()->Options()->ItemPullHighlightingMode();
    const TovRibbonGalleryItemPullHighlightingMode menuMode =
        ControlViewInfo()->GalleryItem()->GalleryInMenuOptions()->ItemPullHighlightingMode();
    // If the gallery has a pull mode, only groups with that same mode take part. If it has none, a
    // group needs a mode of its own.
    if (menuMode != iphmNone ? mode != menuMode : mode == iphmNone) return false;
    // The pull range: the whole gallery when the group follows the gallery's mode, else its own group.
    if (mode != menuMode && hot->GetGroup() != FItem->GetGroup()) return false;
    const int itemGroup = FItem->GetGroup()->Index();
    const int hotGroup = hot->GetGroup()->Index();
    const bool itemBeforeHot =
        itemGroup < hotGroup || (itemGroup == hotGroup && FItem->Index() < hot->Index());
    // With the hot item at index 2 of group 1, iphmStartToFinish lights all items of group 0 and
    // items 0 and 1 of group 1; the other direction lights item 3 onwards and later groups. The
    // group limit above may cut this to group 1. The hot item itself was answered at the top, so
    // "not before" means after.
    return mode == iphmStartToFinish ? itemBeforeHot : !itemBeforeHot;
}

bool TovRibbonGalleryGroupItemViewInfo::IsHot() const {
    // In the ribbon, without a pull mode, or for a disabled item, only the item that is itself the
    // hot one counts as hot.
    if (IsEnabled() && !ControlViewInfo()->IsInRibbon() &&
        FGroupViewInfo->Group()->Options()->ItemPullHighlightingMode() != iphmNone)
        return IsPullHighlighted();
    return ControlViewInfo()->HotGroupItem() == FItem;
}

bool TovRibbonGalleryGroupItemViewInfo::IsImageFrameShown() {
    return IsMinimalSpacing() && HasImage();
}

// ---- Painting

void TovRibbonGalleryGroupItemViewInfo::Paint(TuiCanvas* ACanvas) {
    IovRibbonGalleryControlViewInfo* owner = ControlViewInfo();
    ACanvas->SaveState();
    TRect clip = FBounds;
    clip.bottom = std::min<int>(clip.bottom, owner->PaintBottom());
    ACanvas->IntersectClipRect(clip);
    const bool hot = IsHot();
    const bool selected = IsSelected();
    const bool pressed = IsPressed();
    // A cell that shows its state as a frame around the picture keeps the plain background. In the
    // others pressed outranks the combination of hot and selected.
    if (!IsImageFrameShown() && (pressed || hot || selected)) {
        int state = GalleryStateHot;
        if (pressed)
            state = GalleryStatePressed;
        else if (selected && hot)
            state = GalleryStateHotSelected;
        else if (selected)
            state = GalleryStateSelected;
        owner->GetPainter()->GalleryDrawItemBackground(ACanvas->Handle(), FBounds, state);
    } else {
        owner->DrawBackground(ACanvas, FBounds);
    }
    DrawImage(ACanvas);
    DrawText(ACanvas);
    // Drawn after the picture, because the frame lies on the picture's own edge pixels and would
    // otherwise be covered.
    if (IsImageFrameShown() && (hot || selected)) DrawImageFrame(ACanvas);
    ACanvas->RestoreState();
}

void TovRibbonGalleryGroupItemViewInfo::DrawImage(TuiCanvas* ACanvas) {
    if (!HasImage() || uiIsRectEmpty(FImageRect)) return;
    TBitmap* glyph = ShownGlyph();
    TovBarManager* manager = ControlViewInfo()->GalleryItem()->BarManager();
    const bool smooth = manager != nullptr && manager->ImageOptions()->SmoothGlyphs;
    // A glyph goes before the image list: null is passed for an unassigned one, which leaves the
    // group's images and the item's index to draw from.
    uiDrawImage(ACanvas->Handle(), FImageRect, FImageRect, uiIsGlyphAssigned(glyph) ? glyph : nullptr,
                GroupImages(), FItem->ImageIndex(), IsEnabled() ? gdmNormal : gdmDisabled, smooth, nullptr,
                clNone, false);
}

void TovRibbonGalleryGroupItemViewInfo::DrawText(TuiCanvas* ACanvas) {
    IovRibbonGalleryControlViewInfo* owner = ControlViewInfo();
    // Disabled is what remains when no other test holds. Selection is asked first, so a selected
    // item keeps the selected colour even when it is disabled.
    TovRibbonGalleryTextColorKind kind = gtcDisabled;
    if (IsSelected())
        kind = gtcSelected;
    else if (IsHot())
        kind = gtcHot;
    else if (IsEnabled())
        kind = gtcNormal;
    const TovRibbonGalleryImagePosition position = FGroupViewInfo->Group()->Options()->ItemImagePosition();
    const UINT centre = position == gipTop || position == gipBottom ? DT_CENTER : DT_LEFT;
    TFont font;
    font.Assign(GetFont());
    font.SetColor(owner->TextColor(kind));
    ACanvas->Brush()->SetStyle(bsClear);
    if (!uiIsRectEmpty(FCaptionRect)) {
        // The bold style goes on a second copy, so the description below is drawn with the plain
        // font in the same colour.
        TFont bold;
        bold.Assign(&font);
        if (IsCaptionBold()) bold.SetStyle(bold.Style() + fsBold);
        ACanvas->SetFont(&bold);
        HDC dc = TovBarPainter::TextDC(ACanvas);
        SetBkMode(dc, TRANSPARENT);
        // DrawTextA takes a writable rectangle, so a copy goes in and the calculated one stays
        // good for the next paint.
        TRect r = FCaptionRect;
        DrawTextA(dc, FItem->Caption().c_str(), static_cast<int>(FItem->Caption().size()), &r,
                  centre | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    if (!uiIsRectEmpty(FDescriptionRect)) {
        ACanvas->SetFont(&font);
        HDC dc = TovBarPainter::TextDC(ACanvas);
        SetBkMode(dc, TRANSPARENT);
        TRect r = FDescriptionRect;
        // DT_VCENTER works only together with DT_SINGLELINE, so several rows are word-wrapped from
        // the top of the rectangle.
        const UINT rows = FDescriptionRowCount == 1 ? DT_SINGLELINE | DT_VCENTER : DT_WORDBREAK;
        DrawTextA(dc, FItem->Description().c_str(), static_cast<int>(FItem->Description().size()), &r,
                  centre | rows | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
}

void TovRibbonGalleryGroupItemViewInfo::DrawImageFrame(TuiCanvas* ACanvas) {
    const bool hot = IsHot();
    const bool selected = IsSelected();
    // These numbers go to GetPartColor, where hot is 2, while the cell background uses 3 for it; 6
    // and 7 are the same in both. Paint calls this only for a hot or selected item, so 0 is not
    // used from there.
    int state = 0;
    if (hot && selected)
        state = 7;
    else if (hot)
        state = 2;
    else if (selected)
        state = 6;
    TovBarPainter* painter = ControlViewInfo()->GetPainter();
    ACanvas->FrameRect(FImageRect, painter->GetPartColor(GalleryFrameOuterPart, state));
    // The second frame lies one pixel inside the first, so both stay within the picture's
    // rectangle.
    ACanvas->FrameRect(uiGrowRect(FImageRect, -1, -1), painter->GetPartColor(GalleryFrameInnerPart, state));
}
