// Base painter code for smaller pieces: progress bars, labels, separators, the header strip of in-menu
// sub-items, the resize strip of drop-downs and the date navigator's buttons.
#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiControls.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiShapes.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/rtl/Numerics.h"
#include "platform/win/WinMetrics.h"
#include "platform/win/WinUser.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/itemcontrols/ItemDrawParams.h"
#include "ui/bars/itemcontrols/StaticControls.h"
#include "ui/bars/painting/BarArrows.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/painters/lookandfeel/LookAndFeelPainter.h"

#include <algorithm>

namespace {

// Each piece here is painted in layers: background first, then frame, then glyph, text or arrow,
// so reversing two calls would wipe out what was drawn before. The draw parameters carry the
// state, while the rectangle shrinks on its way through the steps: indents and borders are cut off
// it before the content sees it. Pieces with no background of their own take the brush of the bar
// they sit on, or the system button-face brush when there is no bar. Those brushes are borrowed;
// only brushes and pens created in a method are deleted there. The drop-down strip is handed over
// to the look-and-feel painter, which may be absent.
HBRUSH ParentBrush(TovBarItemControl* AControl) {
    TCustomovBarControl* parent = AControl != nullptr ? AControl->ParentBar() : nullptr;
    return parent != nullptr ? parent->GetBackgroundBrush() : GetSysColorBrush(COLOR_BTNFACE);
}

} // namespace

// ---- Progress bars

TColor TovBarPainter::ProgressGetBarColor() {
    return static_cast<TColor>(GetSysColor(COLOR_HIGHLIGHT));
}

// The background covers all of R first because ProgressDrawPosition paints only the filled part.
// After the position has dropped, this fill is what removes the old end of the bar.
void TovBarPainter::ProgressDraw(TovBarProgressControlDrawParams* ADrawParams, const TRect& R,
                                 TColor AColor) {
    ProgressDrawBackground(ADrawParams, R);
    ProgressDrawPosition(ADrawParams, R, AColor);
}

void TovBarPainter::ProgressDrawPosition(TovBarProgressControlDrawParams* ADrawParams, const TRect& AContent,
                                         TColor AColor) {
    // An empty range has nothing to show, and a position outside the range never fills beyond the bar.
    const int range = ADrawParams->Max - ADrawParams->Min;
    if (range <= 0) return;
    // The position is counted from Min, not from zero. With Min 10, Max 60 and Position 35 it
    // becomes 25 out of a range of 50; a Position of 80 is first cut to 60 and gives 50, the full
    // bar.
    const int position =
        std::clamp(ADrawParams->Position, ADrawParams->Min, ADrawParams->Max) - ADrawParams->Min;
    TRect filled = AContent;
    // A vertical bar grows from the top down, any other from left to right. MulDiv keeps the
    // product in 64 bits and rounds to the nearest pixel: a width of 101 at 25 of 50 gives 51,
    // where plain integer division would give 50.
    if (ADrawParams->PaintType == iptVertical)
        filled.bottom = AContent.top + MulDiv(uiHeightOfRect(AContent), position, range);
    else
        filled.right = AContent.left + MulDiv(uiWidthOfRect(AContent), position, range);
    // At Min, or when the share rounds to zero pixels, the rectangle is empty. Leaving before the
    // brush is created means there is nothing to free on this path.
    if (uiIsRectEmpty(filled)) return;
    // The brush belongs to this method. Both drawing methods only borrow it, so neither may delete
    // or keep it.
    HBRUSH brush = CreateSolidBrush(ColorToRGB(AColor));
    if (ADrawParams->Smooth)
        ProgressDrawSolidBar(ADrawParams, filled, brush);
    else
        ProgressDrawBlocks(ADrawParams, filled, brush);
    DeleteObject(brush);
}

void TovBarPainter::ProgressDrawBackground(TovBarProgressControlDrawParams* ADrawParams, const TRect& R) {
    FillItemBackground(ADrawParams->BarItemControl, ADrawParams->Canvas->Handle(), false,
                       ParentBrush(ADrawParams->BarItemControl), R);
}

void TovBarPainter::ProgressDrawBlocks(TovBarProgressControlDrawParams* ADrawParams, const TRect& R,
                                       HBRUSH ABrush) {
    const bool vertical = ADrawParams->PaintType == iptVertical;
    const int thickness = vertical ? uiWidthOfRect(R) : uiHeightOfRect(R);
    // A block is two thirds as long as the bar is thick, and at least one pixel so that it is not
    // empty. For a thickness of 12 the length is 8, and a filled part from 0 to 25 gives blocks
    // 0-8, 10-18 and 20-25.
    const int length = std::max(1, MulDiv(thickness, 2, 3));
    const int end = vertical ? R.bottom : R.right;
    int start = vertical ? R.top : R.left;
    while (start < end) {
        // The last block is cut at the end of the filled part, so the tip shows the exact position
        // instead of jumping by whole blocks.
        const int blockEnd = std::min(start + length, end);
        const TRect block =
            vertical ? TRect{R.left, start, R.right, blockEnd} : TRect{start, R.top, blockEnd, R.bottom};
        ProgressDrawBlock(ADrawParams, block, ABrush);
        // The two pixels between blocks are left unpainted and show the background drawn earlier.
        // The limit at end stops the loop once the gap would run past the filled part.
        start = std::min(blockEnd + 2, end);
    }
}

void TovBarPainter::ProgressDrawSolidBar(TovBarProgressControlDrawParams* ADrawParams, const TRect& R,
                                         HBRUSH ABrush) {
    FillRect(ADrawParams->Canvas->Handle(), &R, ABrush);
}

// ---- Static items

void TovBarPainter::StaticDraw(TovBarStaticLikeControlDrawParams* ADrawParams, TRect R,
                               const TRect& AIndents) {
    TovBarItemControl* control = ADrawParams->BarItemControl;
    HDC dc = ADrawParams->Canvas->Handle();
    const bool vertical = ADrawParams->PaintType == iptVertical;
    // The indents follow the direction of the item: in a vertical item the left indent is taken
    // from the top and the right one from the bottom. The strips get the bar's brush rather than
    // the item's, so they look like part of the bar. With R from 0 to 100 and indents 4 and 6,
    // border and content are left with 4 to 94.
    if (AIndents.left != 0) {
        const TRect strip = vertical ? TRect{R.left, R.top, R.right, R.top + AIndents.left}
                                     : TRect{R.left, R.top, R.left + AIndents.left, R.bottom};
        FillItemBackground(control, dc, false, ParentBrush(control), strip);
        (vertical ? R.top : R.left) += AIndents.left;
    }
    if (AIndents.right != 0) {
        const TRect strip = vertical ? TRect{R.left, R.bottom - AIndents.right, R.right, R.bottom}
                                     : TRect{R.right - AIndents.right, R.top, R.right, R.bottom};
        FillItemBackground(control, dc, false, ParentBrush(control), strip);
        (vertical ? R.bottom : R.right) -= AIndents.right;
    }
    // R is passed by reference and comes back reduced to the inside of the border, so the content
    // drawn next does not cover the edge.
    StaticDrawBorder(ADrawParams, R);
    // Controls of this class paint their own content, background included if they want one;
    // StaticDrawContent, which would fill the background, is not called for them.
    if (auto* staticControl = dynamic_cast<TovBarCustomStaticControl*>(control))
        staticControl->PaintContent(R);
    else
        StaticDrawContent(ADrawParams, R);
}

void TovBarPainter::StaticDrawBorder(TovBarStaticLikeControlDrawParams* ADrawParams, TRect& R) {
    HDC dc = ADrawParams->Canvas->Handle();
    switch (ADrawParams->BorderStyle) {
    // Without a border R stays as it is, whatever BorderSizes holds.
    case sbsNone:
        return;
    // The bump is two one-pixel edges, one inside the other, and R moves in after each. It returns
    // instead of breaking because R has already lost its two pixels per side and the margins below
    // would be taken off as well.
    case sbsBump:
        DrawEdge(dc, &R, BDR_RAISEDINNER, BF_RECT);
        R = uiGrowRect(R, -1, -1);
        DrawEdge(dc, &R, BDR_SUNKENOUTER, BF_RECT);
        R = uiGrowRect(R, -1, -1);
        return;
    case sbsLowered:
        DrawEdge(dc, &R, BDR_SUNKENOUTER, BF_RECT);
        break;
    case sbsRaised:
        DrawEdge(dc, &R, BDR_RAISEDINNER, BF_RECT);
        break;
    case sbsEtched:
        DrawEdge(dc, &R, EDGE_ETCHED, BF_RECT);
        break;
    }
    // The shrink comes from BorderSizes, not from the edge just drawn, so the two must agree: one
    // pixel for the lowered and raised edges, two for the etched one. A smaller value would let
    // the content's background paint over the edge.
    R = uiShrinkRectByMargins(R, ADrawParams->BorderSizes);
}

void TovBarPainter::StaticGetBorderSizes(TovBarStaticBorderStyle AStyle, TRect& R) {
    // The table is indexed by the style's numeric value, so its order and length must be kept in
    // step with the enumeration.
    static const int Sizes[] = {0, 1, 1, 2, 2};
    const int size = Sizes[AStyle];
    R = TRect{size, size, size, size};
}

bool TovBarPainter::StaticIsBackgroundFilled(TovBarItemControlDrawParams* ADrawParams) {
    // Only a brush set on the item itself counts; StaticDrawBackground passes the answer on as the
    // fill flag.
    return ADrawParams->BarItemControl->BackgroundBrush() != nullptr;
}

void TovBarPainter::StaticDrawBackground(TovBarItemControlDrawParams* ADrawParams, const TRect& R) {
    TovBarItemControl* control = ADrawParams->BarItemControl;
    FillItemBackground(control, ADrawParams->Canvas->Handle(), StaticIsBackgroundFilled(ADrawParams),
                       GetItemBackgroundBrush(control), R);
}

void TovBarPainter::StaticDrawContent(TovBarItemControlDrawParams* ADrawParams, const TRect& R) {
    TovBarItemControl* control = ADrawParams->BarItemControl;
    // Parameters of another kind are accepted too: they are drawn left-aligned with no glyph area
    // reserved.
    auto* staticParams = dynamic_cast<TovBarStaticLikeControlDrawParams*>(ADrawParams);
    const TAlignment alignment = staticParams != nullptr ? staticParams->Alignment : taLeftJustify;
    const bool reserveGlyph = staticParams != nullptr && staticParams->ReserveGlyphArea;
    const bool hasGlyph = ADrawParams->ViewStructure.Contains(ivpGlyph);
    const bool hasCaption = ADrawParams->ViewStructure.Contains(ivpCaption);
    TovBarSubMenuControl* menu = control->ParentSubMenu();
    StaticDrawBackground(ADrawParams, R);
    if (hasGlyph) {
        TovItemGlyphArgs glyph;
        // The glyph starts with the whole of R and keeps it when there is no caption to share
        // with, except in a menu. There it moves to the icon column unless the glyph area is
        // reserved and no caption is shown.
        glyph.Area = R;
        glyph.PaintType = ADrawParams->PaintType;
        if (ADrawParams->PaintType == iptHorizontal && hasCaption)
            glyph.Area.right = R.left + ADrawParams->GlyphSize.cx;
        else if (ADrawParams->PaintType == iptVertical && hasCaption)
            glyph.Area.bottom = R.top + ADrawParams->GlyphSize.cy;
        else if (ADrawParams->PaintType == iptMenu && !(reserveGlyph && !hasCaption) && menu != nullptr)
            glyph.Area = SubMenuControlItemGlyphRect(R, menu->GetIconAreaSize());
        DrawItemGlyph(control, ADrawParams->Canvas->Handle(), glyph);
    }
    if (!hasCaption) return;
    // Centring counts here only together with a reserved glyph area; such text is moved past the
    // glyph and centred in what remains.
    const bool centred = reserveGlyph && alignment == taCenter;
    int offset;
    // This is the distance from the start of R to the text. With a glyph 16 wide and R.left at 10,
    // a horizontal item has its glyph in 10-26 and its text from 28, two pixels further on.
    // Without a glyph a quarter of the text size serves as the margin.
    if (!hasGlyph)
        offset = centred ? 0 : control->TextSize() / 4;
    else if (ADrawParams->PaintType == iptHorizontal)
        offset = ADrawParams->GlyphSize.cx + 2;
    else if (ADrawParams->PaintType == iptVertical)
        offset = ADrawParams->GlyphSize.cy + 2;
    else
        offset = alignment == taLeftJustify && menu != nullptr ? SubMenuControlItemCaptionIndent(menu) : 0;
    TRect text = R;
    const bool vertical = ADrawParams->PaintType == iptVertical;
    // Only text that begins at the near end, or is centred beside a reserved glyph, uses the
    // offset. The other alignments give up two pixels at the far end, so right-aligned text does
    // not touch the edge.
    if (alignment == taLeftJustify || centred)
        (vertical ? text.top : text.left) += offset;
    else
        (vertical ? text.bottom : text.right) -= 2;
    const int placement = alignment == taRightJustify ? ovCaptionRight
                          : alignment == taCenter     ? ovCaptionCentre
                                                      : ovCaptionLeft;
    DrawItemText(control, ADrawParams->Canvas, ADrawParams->Caption, text, placement, ADrawParams->Enabled,
                 false, vertical, true, false, DT_SINGLELINE);
}

// ---- Separator items

void TovBarPainter::SeparatorDraw(TovBarItemControlDrawParams* ADrawParams, const TRect& R) {
    TovBarItemControl* control = ADrawParams->BarItemControl;
    HDC dc = ADrawParams->Canvas->Handle();
    if (ADrawParams->ViewStructure.Contains(ivpCaption)) {
        // The caption goes first and the lines are drawn over its top and bottom edges.
        SeparatorDrawCaption(ADrawParams, R);
        const int line = SeparatorGetLineSize();
        auto* separator = dynamic_cast<TovBarSeparatorControlDrawParams*>(ADrawParams);
        // The first separator has nothing above it to be divided from, so it gets only the lower
        // line. Parameters of another kind count as not first and get both lines.
        if (separator == nullptr || !separator->IsFirst)
            SeparatorDrawLine(dc, TRect{R.left, R.top, R.right, R.top + line});
        SeparatorDrawLine(dc, TRect{R.left, R.bottom - line, R.right, R.bottom});
        return;
    }
    // Without a caption the place decides: in a menu it is drawn as the start of a group, on a bar
    // as the bar's own separator, and with neither parent nothing is drawn.
    if (TovBarSubMenuControl* menu = control->ParentSubMenu()) {
        SubMenuControlDrawBeginGroup(menu, control, R, dc);
        return;
    }
    if (TCustomovBarControl* parent = control->ParentBar())
        BarDrawSeparator(parent, dc, false, parent->GetBackgroundBrush(), R);
}

// ---- In-place sub-item header

HBRUSH TovBarPainter::InPlaceSubItemGetBrush() {
    // This brush is owned by the system, so callers must not delete it.
    return GetSysColorBrush(COLOR_BTNSHADOW);
}

int TovBarPainter::InPlaceSubItemGetTextSize(TovBarItemControlDrawParams* ADrawParams) {
    TCustomovBarControl* parent = ADrawParams->BarItemControl->ParentBar();
    return parent != nullptr ? parent->GetTextSize() : 0;
}

bool TovBarPainter::InPlaceSubItemIsTextSelected(TovBarItemControlDrawParams* ADrawParams) {
    // The same flag selects the background in InPlaceSubItemDrawBackground, so text and background
    // change together.
    return ADrawParams->DrawSelected;
}

void TovBarPainter::InPlaceSubItemDrawBackground(TovBarItemControlDrawParams* ADrawParams, const TRect& R) {
    TovBarItemControl* control = ADrawParams->BarItemControl;
    HDC dc = ADrawParams->Canvas->Handle();
    const TRect bottom{R.left, R.bottom - 1, R.right, R.bottom};
    FillRect(dc, &bottom, ParentBrush(control));
    const TRect band{R.left, R.top, R.right, R.bottom - 1};
    TCustomovBarControl* parent = control->ParentBar();
    HBRUSH brush =
        ADrawParams->DrawSelected && parent != nullptr ? parent->GetSelBrush() : InPlaceSubItemGetBrush();
    FillItemBackground(control, dc, true, brush, band);
    // The frame comes after the fill because it lies on the band's own edge and would otherwise be
    // covered.
    if (ADrawParams->DrawSelected) FrameSelRect(dc, band);
}

void TovBarPainter::InPlaceSubItemDrawArrow(TovBarItemControlDrawParams* ADrawParams, int ADirection,
                                            const TRect& R) {
    auto* button = dynamic_cast<TovBarButtonLikeControlDrawParams*>(ADrawParams);
    // Only button-like parameters carry an arrow size; for others it is zero in both directions.
    const TSize arrowSize = button != nullptr ? button->ArrowSize : TSize{0, 0};
    const bool collapsed = ADirection != ovBarArrowDown;
    // The arrow's area is measured from the right edge. An arrow pointing down gets the full cx,
    // any other direction gets cy less: with cx 12, cy 4 and R.right 100 the area starts at 88 for
    // down and at 92 for right.
    const TRect arrow{R.right - arrowSize.cx + (collapsed ? arrowSize.cy : 0), R.top, R.right, R.bottom};
    DrawArrow(ADrawParams->Canvas->Handle(), arrow, GetItemTextColor(ADrawParams), IsFlatStyle(), true,
              InPlaceSubItemIsArrowSelected(ADrawParams), arrowSize.cy, ADirection);
}

void TovBarPainter::InPlaceSubItemDraw(TovBarItemControlDrawParams* ADrawParams, TRect R) {
    InPlaceSubItemDrawBackground(ADrawParams, R);
    // R is a copy, so the indent stays local. The arrow drawn later measures from the right edge
    // and is not moved by it.
    R.left += InPlaceSubItemGetTextIndent();
    DrawItemText(ADrawParams->BarItemControl, ADrawParams->Canvas, ADrawParams->Caption, R, ovCaptionLeft,
                 true, true, false, false, InPlaceSubItemIsTextSelected(ADrawParams), DT_SINGLELINE);
    // A disabled header shows its caption but no arrow. Parameters that are not of the in-place
    // kind count as collapsed below.
    if (!ADrawParams->Enabled) return;
    auto* inPlace = dynamic_cast<TovBarInPlaceSubItemControlDrawParams*>(ADrawParams);
    const bool expanded = inPlace != nullptr && inPlace->Expanded;
    InPlaceSubItemDrawArrow(ADrawParams, expanded ? ovBarArrowDown : ovBarArrowRight, R);
}

// ---- Drop-down sizing panel and date navigator

void TovBarPainter::PopupPanelCalcNCSize(const TRect& AWindowRect, TRect& AClientRect, bool ASizeable,
                                         int ACorner, TRect& APanelRect, TRect& AGripRect,
                                         TRect& ACloseRect) {
    // The output rectangles are left untouched when the panel is not sizeable or no painter is
    // set, so the caller must give them usable values beforehand.
    if (!ASizeable) return;
    TuiCustomLookAndFeelPainter* painter = GetLookAndFeelPainter();
    if (painter == nullptr) return;
    const auto corner = static_cast<TuiCorner>(ACorner);
    // The panel's border is requested on the side facing the content: the bottom one for a panel
    // at the top, the top one for a panel at the bottom.
    const bool panelAtTop = corner == coTopLeft || corner == coTopRight;
    AClientRect = AWindowRect;
    painter->ComputePopupPanelClientBounds(
        AClientRect, APanelRect, AGripRect, ACloseRect, corner, TRect{1, 1, 1, 1},
        panelAtTop ? TuiBorders{bBottom} : TuiBorders{bTop}, GetPopupPanelHeight(), true, true);
}

void TovBarPainter::PopupPanelDrawNC(HWND AWindow, bool ASizeable, bool ACloseHot, bool AClosePressed,
                                     int ACorner, const TRect& AGripRect, const TRect& ACloseRect) {
    // This is the same condition as in PopupPanelCalcNCSize, so grip and close rectangles that
    // were not computed there are not used here.
    if (!ASizeable) return;
    if (TuiCustomLookAndFeelPainter* painter = GetLookAndFeelPainter())
        painter->DrawPopupNCPanel(AWindow, ACloseHot, AClosePressed, static_cast<TuiCorner>(ACorner),
                                  ACloseRect, AGripRect, PopupPanelBorderColor());
}

int TovBarPainter::GetPopupPanelHeight() {
    const int size = GetSystemMetrics(SM_CYSIZE) + 1;
    const int scroll = GetSystemMetrics(SM_CYHSCROLL);
    // The result is the larger of size and scroll + 3. With a scroll bar height of 17, a caption
    // button height of 22 gives 23, while 18 gives 19, which is not above 19, and so the result is
    // 20.
    return size > scroll + 2 ? size : scroll + 3;
}

void TovBarPainter::DateNavigatorDrawButton(HDC ADC, bool APressed, const std::string& ACaption, TRect R) {
    if (APressed) {
        DrawFrameControl(ADC, &R, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
    } else {
        // The old pen is selected back before the new one is deleted, since a GDI object must not
        // be deleted while a device context uses it. Polyline does not paint its last point, which
        // is why the end points below lie one pixel beyond the line wanted.
        auto line = [&](int AColorIndex, std::initializer_list<POINT> APoints) {
            HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(AColorIndex));
            HGDIOBJ previous = SelectObject(ADC, pen);
            const std::vector<POINT> points(APoints);
            Polyline(ADC, points.data(), static_cast<int>(points.size()));
            SelectObject(ADC, previous);
            DeleteObject(pen);
        };
        const int l = R.left, t = R.top, r = R.right, b = R.bottom;
        line(COLOR_BTNTEXT, {{l, b - 1}, {r - 1, b - 1}, {r - 1, t - 1}});
        // The order of these lines matters at the corners. This one starts at the top right pixel,
        // already painted by the dark outer line, and replaces it; it stops short of the bottom
        // left one, which stays dark.
        line(COLOR_BTNFACE, {{r - 1, t}, {l, t}, {l, b - 1}});
        line(COLOR_BTNSHADOW, {{l + 1, b - 2}, {r - 2, b - 2}, {r - 2, t}});
        line(COLOR_BTNHIGHLIGHT, {{l + 1, b - 3}, {l + 1, t + 1}, {r - 1, t + 1}});
        // The highlight line has just run over the top pixel of the shadow line. This pixel, where
        // the two meet, is set to the face colour last.
        SetPixelV(ADC, r - 2, t + 1, GetSysColor(COLOR_BTNFACE));
    }
    R = uiGrowRect(R, -2, -2);
    DrawButtonText(ADC, R, true, ACaption, APressed ? 1 : 0);
}
