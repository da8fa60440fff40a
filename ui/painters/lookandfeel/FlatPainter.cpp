/*
 * Paints the frames, buttons, headers, tabs, scroll bars and track bars of one look, mainly with
 * bevels one pixel wide. Two helpers pass highlight and shadow to DrawComplexFrame in opposite
 * orders, and drawing methods choose between them by part or by pressed state. The size methods
 * report the widths that the drawing methods paint, so a frame and its size must change together.
 * The class adds no fields: the arguments bring the state, and what outlasts a call is the
 * canvas's pixels, clip region, pen and brush. Shared drawing sits in static methods, which the
 * matching virtual methods forward to.
 */
#include "ui/painters/lookandfeel/FlatPainter.h"

#include "platform/vcl/Brush.h"
#include "platform/vcl/Pen.h"
#include "ui/core/base/Geometry.h"
#include "ui/painters/lookandfeel/PainterResources.h"

namespace flat_painter_detail {

// Inner edge that looks raised (light top-left, shadow bottom-right).
void RaisedInner(TuiCanvas* ACanvas, const TRect& R, TuiBorders ABorders = uiBordersAll) {
    // The third argument colours the top and left edges and the fourth the bottom and right;
    // swapping them turns this into SunkenOuter.
    ACanvas->DrawComplexFrame(R, clBtnHighlight, clBtnShadow, ABorders);
}
// Outer edge that looks sunken (shadow top-left, light bottom-right).
void SunkenOuter(TuiCanvas* ACanvas, const TRect& R, TuiBorders ABorders = uiBordersAll) {
    ACanvas->DrawComplexFrame(R, clBtnShadow, clBtnHighlight, ABorders);
}

} // namespace flat_painter_detail

using namespace flat_painter_detail;

std::string TuiFlatLookAndFeelPainter::PainterStyleName() {
    return "Flat";
}
TuiLookAndFeelStyle TuiFlatLookAndFeelPainter::LookAndFeelStyle() {
    return lfsFlat;
}
// Must equal the width that DrawBorderFrame paints, which is a single sunken bevel.
int TuiFlatLookAndFeelPainter::BorderThickness() {
    return 1;
}
int TuiFlatLookAndFeelPainter::SeparatorThickness() {
    return 2;
}
void TuiFlatLookAndFeelPainter::DrawBorderFrame(TuiCanvas* ACanvas, const TRect& R) {
    SunkenOuter(ACanvas, R);
}
// A default button has a black ring outside its bevel, so 1 + 1 = 2; other states have the bevel
// alone.
int TuiFlatLookAndFeelPainter::ButtonBorderThickness(TuiPainterButtonState AState) {
    return AState == ovbsDefault ? 2 : 1;
}
int TuiFlatLookAndFeelPainter::ButtonTextIndent() {
    return 1;
}
int TuiFlatLookAndFeelPainter::PressedButtonTextShift() {
    return 1;
}

// For R = (0,0,20,20), a default button gets black on the outer ring and the raised bevel in
// (1,1,19,19). States other than pressed and default put the raised bevel directly on R.
void TuiFlatLookAndFeelPainter::DrawButtonFrame(TuiCanvas* ACanvas, const TRect& R,
                                                TuiPainterButtonState AState) {
    if (AState == ovbsPressed) {
        SunkenOuter(ACanvas, R);
        return;
    }
    TRect r = R;
    if (AState == ovbsDefault) {
        ACanvas->FrameRect(r, clBlack);
        // Without this shrink the bevel would paint over the black ring.
        r = uiGrowRect(r, -1, -1);
    }
    RaisedInner(ACanvas, r);
}

// The caption is empty, so the button supplies only the face and frame. AColor affects the face;
// the sign stays clBtnText.
void TuiFlatLookAndFeelPainter::DrawExpandBox(TuiCanvas* ACanvas, const TRect& R, bool AExpanded,
                                              TColor AColor) {
    DrawButton(ACanvas, R, {}, ovbsNormal, true, AColor);
    DrawExpandSign(ACanvas, uiGrowRect(R, -1, -1), AExpanded, clBtnText);
    // Must come last: once R is out of the clip region, later painting on this canvas, such as the
    // row background, cannot cover the box, but neither could the box itself be drawn.
    ACanvas->ExcludeClipRect(R);
}

int TuiFlatLookAndFeelPainter::ExpandBoxSize() {
    return 11;
}
// Agrees with DrawScrollBarElement, which draws a hot part as a normal one.
bool TuiFlatLookAndFeelPainter::ButtonHotTracks() {
    return false;
}

// The dots overwrite pixels of the bevel, so the bevel goes first. For R = (0,0,100,20) the left
// edge is softened at rows 1 and 18, and column 99 gets a highlight pixel at row 0 and face pixels
// at rows 1 and 18. R needs at least two rows to keep the dots inside it.
void TuiFlatLookAndFeelPainter::DrawSoftenedHeaderFrame(TuiCanvas* ACanvas, const TRect& R,
                                                        TuiBorders ABorders) {
    RaisedInner(ACanvas, R, ABorders);
    if (ABorders.Contains(bLeft)) {
        ACanvas->SetPixels(R.left, R.top + 1, clBtnFace);
        ACanvas->SetPixels(R.left, R.bottom - 2, clBtnFace);
    }
    if (ABorders.Contains(bRight)) {
        ACanvas->SetPixels(R.right - 1, R.top, clBtnHighlight);
        ACanvas->SetPixels(R.right - 1, R.top + 1, clBtnFace);
        ACanvas->SetPixels(R.right - 1, R.bottom - 2, clBtnFace);
    }
}

void TuiFlatLookAndFeelPainter::DrawHeaderFrame(TuiCanvas* ACanvas, const TRect& R, TuiNeighbors,
                                                TuiBorders ABorders) {
    DrawSoftenedHeaderFrame(ACanvas, R, ABorders);
}

// Unlike DrawHeaderFrame, this keeps the plain bevel with no softened pixels, and it does show the
// pressed state.
void TuiFlatLookAndFeelPainter::DrawHeaderControlSectionFrame(TuiCanvas* ACanvas, const TRect& R,
                                                              TuiBorders ABorders,
                                                              TuiPainterButtonState AState) {
    if (AState == ovbsPressed)
        SunkenOuter(ACanvas, R, ABorders);
    else
        RaisedInner(ACanvas, R, ABorders);
}

void TuiFlatLookAndFeelPainter::DrawSortingMark(TuiCanvas* ACanvas, const TRect& R, bool AAscending) {
    DrawSortingTriangle(ACanvas, R, clBtnShadow, clBtnHighlight, AAscending);
}
void TuiFlatLookAndFeelPainter::DrawBarredSortingMark(TuiCanvas* ACanvas, const TRect& R, bool AAscending) {
    DrawBarredSortingTriangle(ACanvas, R, clBtnShadow, clBtnHighlight, AAscending);
}
int TuiFlatLookAndFeelPainter::HeaderBorderWidth() {
    return 1;
}
TSize TuiFlatLookAndFeelPainter::SortingMarkExtent() {
    return TSize{8, 7};
}
// One row taller than SortingMarkExtent, at the same width.
TSize TuiFlatLookAndFeelPainter::BarredSortingMarkSize() {
    return TSize{8, 8};
}
int TuiFlatLookAndFeelPainter::FooterBorderWidth() {
    return 1;
}
int TuiFlatLookAndFeelPainter::FooterCellBorderWidth() {
    return 1;
}
int TuiFlatLookAndFeelPainter::FooterCellSpacing() {
    return 1;
}
void TuiFlatLookAndFeelPainter::DrawFooterFrame(TuiCanvas* ACanvas, const TRect& R) {
    RaisedInner(ACanvas, R);
}
void TuiFlatLookAndFeelPainter::DrawFooterCellFrame(TuiCanvas* ACanvas, const TRect& R) {
    SunkenOuter(ACanvas, R);
}

// Being static, it takes the painter as an argument, so the virtual DrawButtonDropArrow call
// reaches the arrow of whichever look is drawing.
void TuiFlatLookAndFeelPainter::DrawFlatFilterComboButton(TuiPainterButtonState AState, bool AActive,
                                                          TuiCanvas* ACanvas, const TRect& R,
                                                          TuiCustomLookAndFeelPainter* APainter) {
    if (AState == ovbsPressed)
        SunkenOuter(ACanvas, R);
    else
        RaisedInner(ACanvas, R);
    // Filling R itself would erase the bevel just drawn; the arrow follows because this fill would
    // cover it.
    ACanvas->FillRect(uiGrowRect(R, -1, -1), clBtnFace);
    APainter->DrawButtonDropArrow(ACanvas, R, AActive ? clBlue : clBtnText);
}

void TuiFlatLookAndFeelPainter::DrawFilterComboButton(TuiCanvas* ACanvas, const TRect& R,
                                                      TuiPainterButtonState AState, bool AActive) {
    DrawFlatFilterComboButton(AState, AActive, ACanvas, R, this);
}

// Fills R, the strip for one side of the tab, after trimming its ends. Where an end is cut back, a
// dot may be set one pixel over to round the corner. Combinations without a branch, such as side 2
// of a vertical tab, fill R untrimmed in the highlight colour.
void TuiFlatLookAndFeelPainter::DrawFlatTabFrame(TuiCanvas* ACanvas, const TRect& R, int ASide,
                                                 TuiBorders ABorders, bool AVertical) {
    TRect r = R;
    TColor colour = clBtnHighlight;
    if (AVertical) {
        if (ASide == 0) {
            // An end that has its own border gives up two pixels instead of one.
            const int topCut = ABorders.Contains(bTop) ? 2 : 1;
            const int bottomCut = ABorders.Contains(bBottom) ? 2 : 1;
            r.top += topCut;
            r.bottom -= bottomCut;
            // Both dots depend on the trimmed r. With R from row 10 to 40 and both borders
            // present, r becomes 12 to 38, the dots land on rows 11 and 38, and the fill covers
            // rows 12 to 37.
            ACanvas->SetPixels(r.left + 1, r.top - 1, clBtnHighlight);
            ACanvas->SetPixels(r.left + 1, r.bottom, clBtnHighlight);
        } else if ((ASide == 1 || ASide == 3) && ABorders.Contains(bLeft))
            ++r.left;
        // The far side is in shadow: side 3 when vertical, side 2 when horizontal.
        if (ASide == 3) colour = clBtnShadow;
    } else {
        if (ASide == 0 || ASide == 2) {
            if (ABorders.Contains(bTop)) r.top += 2;
            if (ABorders.Contains(bBottom)) r.bottom -= 1;
        } else if (ASide == 1) {
            ++r.left;
            --r.right;
            // Here r.left - 1 and r.right are the two columns just trimmed away. For columns 0 to
            // 50 the fill covers 1 to 48 and the dots sit in columns 0 and 49, one row lower.
            ACanvas->SetPixels(r.left - 1, r.top + 1, clBtnHighlight);
            ACanvas->SetPixels(r.right, r.top + 1, clBtnHighlight);
        }
        if (ASide == 2) colour = clBtnShadow;
    }
    ACanvas->FillRect(r, colour);
}

void TuiFlatLookAndFeelPainter::DrawTabFrame(TuiCanvas* ACanvas, const TRect& R, int ASide,
                                             TuiBorders ABorders, bool AVertical) {
    DrawFlatTabFrame(ACanvas, R, ASide, ABorders, AVertical);
}

void TuiFlatLookAndFeelPainter::DrawTabStripFrame(TuiCanvas* ACanvas, const TRect& R, TuiBorders ABorders,
                                                  bool) {
    RaisedInner(ACanvas, R, ABorders);
}
int TuiFlatLookAndFeelPainter::TabBorderWidth(bool) {
    return 1;
}

void TuiFlatLookAndFeelPainter::FillScrollBarPage(TuiCanvas* ACanvas, const TRect& R,
                                                  TuiPainterButtonState AState) {
    TBitmap* pattern = uiScrollBarPatternBitmap(AState == ovbsPressed);
    ACanvas->Brush()->SetBitmap(pattern);
    ACanvas->FillRect(R, pattern);
    // The canvas belongs to the caller, so the pattern is detached before returning; otherwise
    // later fills would use it. The brush ends up solid whatever style it had before.
    ACanvas->Brush()->SetBitmap(nullptr);
    ACanvas->Brush()->SetStyle(bsSolid);
}

void TuiFlatLookAndFeelPainter::DrawScrollBarElement(TuiCanvas* ACanvas, bool AHorizontal, const TRect& R,
                                                     TuiScrollBarPart APart, TuiPainterButtonState AState) {
    // A disabled thumb is left out entirely, so the page area behind it shows; disabled line
    // buttons are still drawn.
    if (uiIsRectEmpty(R) || (APart == sbpThumbnail && AState == ovbsDisabled)) return;
    if (AState == ovbsHot) AState = ovbsNormal;
    switch (APart) {
    case sbpLineUp:
    case sbpLineDown:
    case sbpThumbnail: {
        DrawButton(ACanvas, R, {}, AState);
        // The thumb is a bare button; only the line buttons continue to the arrow.
        if (APart == sbpThumbnail) break;
        // Asked for ovbsNormal so the arrow keeps one inset in every state. With a width of 1, a
        // button of (0,0,17,17) gives the arrow (1,1,16,16).
        const int border = ButtonBorderThickness(ovbsNormal);
        DrawArrowGlyph(ACanvas, uiGrowRect(R, -border, -border), AState,
                       ScrollButtonArrowDirection(AHorizontal, APart));
        break;
    }
    case sbpPageUp:
    case sbpPageDown:
        FillScrollBarPage(ACanvas, R, AState);
        break;
    default:
        break;
    }
}

void TuiFlatLookAndFeelPainter::DrawSplitterBorder(TuiCanvas* ACanvas, const TRect& R,
                                                   const TuiViewParams& AParams, bool AHorizontal) {
    TRect r = R;
    if (AHorizontal) {
        ACanvas->FillRect(TRect{r.left, r.top, r.right, r.top + 1}, clBtnHighlight);
        ACanvas->FillRect(TRect{r.left, r.bottom - 1, r.right, r.bottom}, clBtnShadow);
        // Skips the two lines just drawn but reaches one pixel past both ends: (0,0,100,6) is
        // filled as (-1,1,101,5).
        r = uiGrowRect(r, 1, -1);
    } else {
        ACanvas->FillRect(TRect{r.left, r.top, r.left + 1, r.bottom}, clBtnHighlight);
        ACanvas->FillRect(TRect{r.right - 1, r.top, r.right, r.bottom}, clBtnShadow);
        r = uiGrowRect(r, -1, 1);
    }
    ACanvas->FillRectWithParams(r, AParams);
}

// Two nested frames, shadow outside and highlight one pixel in, give an etched line two pixels
// wide. The enabled flag is not used.
void TuiFlatLookAndFeelPainter::DrawGroupBoxBorder(TuiCanvas* ACanvas, const TRect& R, bool, int,
                                                   TuiBorders ABorders) {
    ACanvas->FrameRect(R, clBtnShadow, 1, ABorders, true);
    ACanvas->FrameRect(uiGrowRect(R, -1, -1), clBtnHighlight, 1, ABorders, true);
}

void TuiFlatLookAndFeelPainter::DrawCheckBoxFrame(TuiCanvas* ACanvas, const TRect& R,
                                                  TuiPainterButtonState AState) {
    SunkenOuter(ACanvas, R);
    // The frame has no check state to go by, so the inner ring uses the face colour for cbsChecked
    // in every case.
    ACanvas->FrameRect(uiGrowRect(R, -1, -1), CheckBoxFaceColor(AState, cbsChecked));
}

void TuiFlatLookAndFeelPainter::DrawTrackBarTrackFrame(TuiCanvas* ACanvas, const TRect& R) {
    SunkenOuter(ACanvas, R);
    // Passing the same colour twice gives a flat ring, separating the sunken edge from the track
    // content.
    ACanvas->DrawComplexFrame(uiGrowRect(R, -1, -1), clBtnFace, clBtnFace);
}

// The middle polyline is not drawn in this look. The pen is left at clBtnShadow, so a caller must
// set its own colour afterwards.
void TuiFlatLookAndFeelPainter::DrawTrackBarThumbEdges(TuiCanvas* ACanvas, const TuiPolyline& ALight,
                                                       const TuiPolyline&, const TuiPolyline& AShadow) {
    ACanvas->Pen()->SetColor(clBtnHighlight);
    ACanvas->Polyline(ALight);
    ACanvas->Pen()->SetColor(clBtnShadow);
    ACanvas->Polyline(AShadow);
}

void TuiFlatLookAndFeelPainter::DrawTrackBarThumbFrame(TuiCanvas* ACanvas, const TRect& R) {
    RaisedInner(ACanvas, R);
}

void TuiFlatLookAndFeelPainter::DrawHeaderPanelBackground(TuiCanvas* ACanvas, TRect& R) {
    ACanvas->FillRect(R, DefaultFaceColor10());
    ACanvas->FillRect(TRect{R.left, R.bottom - 1, R.right, R.bottom}, clBtnFace);
    // Reports the remaining area to the caller: (0,0,200,20) gets its line on row 19 and comes
    // back with bottom 19. Must follow both fills, which use the full height.
    --R.bottom;
}

TColor TuiFlatLookAndFeelPainter::SplitterOuterColor(bool AHighlighted) {
    return AHighlighted ? cl3DDkShadow : clBtnShadow;
}
