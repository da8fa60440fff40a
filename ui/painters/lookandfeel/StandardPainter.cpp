/*
 * Paints the parts of the classic 3D look from system colours, mostly as nested one-pixel frames:
 * light colour first for a raised part, dark colour first for a sunken one. The measure methods
 * return how many pixels those frames take, so a frame and its measure have to change together.
 * Headers, tabs, filter buttons and scroll bar pages go through static helpers of the flat
 * painter, while the group expander asks the painters manager for the flat painter object. Scroll
 * arrows come from the system and then get this look's own border on top. States are told apart by
 * the shape of the bevel, and the hot state has no appearance of its own.
 */
#include "ui/painters/lookandfeel/StandardPainter.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiControls.h"
#include "platform/vcl/Pen.h"
#include "ui/core/base/Geometry.h"
#include "ui/painters/lookandfeel/FlatPainter.h"
#include "ui/painters/lookandfeel/PaintersManager.h"

TColor TuiStandardLookAndFeelPainter::DefaultPaleYellowColor() {
    return clWindow;
}
std::string TuiStandardLookAndFeelPainter::PainterStyleName() {
    return "Standard";
}
TuiLookAndFeelStyle TuiStandardLookAndFeelPainter::LookAndFeelStyle() {
    return lfsStandard;
}
// Two pixels, one for each ring that DrawBorderFrame paints.
int TuiStandardLookAndFeelPainter::BorderThickness() {
    return 2;
}

void TuiStandardLookAndFeelPainter::DrawBorderFrame(TuiCanvas* ACanvas, const TRect& R) {
    // Dark colours come first in both rings, which makes the border look sunken. For a 10 by 10
    // rectangle at the origin the second ring runs along 1,1,9,9.
    ACanvas->DrawComplexFrame(R, clBtnShadow, clBtnHighlight);
    ACanvas->DrawComplexFrame(uiGrowRect(R, -1, -1), cl3DDkShadow, cl3DLight);
}

int TuiStandardLookAndFeelPainter::ButtonBorderThickness(TuiPainterButtonState AState) {
    // The third pixel of a default button is the black ring DrawButtonFrame puts around the usual
    // two-ring bevel. A pressed button also takes two: one black ring and one shadow ring.
    return AState == ovbsDefault ? 3 : 2;
}
int TuiStandardLookAndFeelPainter::ButtonTextIndent() {
    return 1;
}
int TuiStandardLookAndFeelPainter::PressedButtonTextShift() {
    return 1;
}

void TuiStandardLookAndFeelPainter::DrawButtonFrame(TuiCanvas* ACanvas, const TRect& R,
                                                    TuiPainterButtonState AState) {
    TRect r = R;
    // A pressed button loses its bevel: the inner ring has the same shadow colour on all sides.
    // The early return keeps the raised rings below from being painted over it.
    if (AState == ovbsPressed) {
        ACanvas->FrameRect(r, clBlack);
        ACanvas->DrawComplexFrame(uiGrowRect(r, -1, -1), clBtnShadow, clBtnShadow);
        return;
    }
    if (AState == ovbsDefault) {
        ACanvas->FrameRect(r, clBlack);
        // Moving in by one pixel keeps the black ring visible, since the bevel below would
        // otherwise be drawn on the same pixels. Normal, hot and disabled buttons skip this and
        // start the bevel at the edge of R.
        r = uiGrowRect(r, -1, -1);
    }
    ACanvas->DrawComplexFrame(r, clBtnHighlight, cl3DDkShadow);
    ACanvas->DrawComplexFrame(uiGrowRect(r, -1, -1), cl3DLight, clBtnShadow);
}

// The box is not symmetric: the right and bottom sides are two pixels thick, the left and top
// sides one. With R 0,0,12,12 the outer ring leaves 1,1,11,11, the second pass draws only its
// right and bottom lines, and the face fills 1,1,10,10. That gives a 9 by 9 face, which has a true
// middle pixel for the sign.
void TuiStandardLookAndFeelPainter::DrawExpandBox(TuiCanvas* ACanvas, const TRect& R, bool AExpanded,
                                                  TColor AColor) {
    TRect r = R;
    ACanvas->DrawComplexFrame(r, clBtnHighlight, cl3DDkShadow);
    r = uiGrowRect(r, -1, -1);
    ACanvas->DrawComplexFrame(r, clBtnHighlight, clBtnShadow, TuiBorders{bRight, bBottom});
    // Only the right and bottom edges move, because the previous frame drew no line on the left
    // and top.
    --r.right;
    --r.bottom;
    ACanvas->FillRect(r, AColor == clDefault ? clBtnFace : AColor);
    DrawExpandSign(ACanvas, r, AExpanded, clBtnText);
    // Takes the finished box out of the clip region, so a later background fill cannot paint over
    // it. The exclusion outlasts this call, so everything on the box has to be drawn before this
    // point.
    ACanvas->ExcludeClipRect(R);
}

void TuiStandardLookAndFeelPainter::DrawGroupExpander(TuiCanvas* ACanvas, const TRect& R, bool AExpanded,
                                                      TuiPainterButtonState AState) {
    // Both the manager and its flat painter may be null here. In either case the base class draws
    // the expander, so the call still paints something.
    TuiLookAndFeelPaintersManager* manager = uiLookAndFeelPaintersManager();
    TuiCustomLookAndFeelPainter* flat = manager != nullptr ? manager->GetPainterByStyle(lfsFlat) : nullptr;
    if (flat != nullptr)
        flat->DrawGroupExpander(ACanvas, R, AExpanded, AState);
    else
        TuiCustomLookAndFeelPainter::DrawGroupExpander(ACanvas, R, AExpanded, AState);
}

int TuiStandardLookAndFeelPainter::ExpandBoxSize() {
    // Three pixels of edge across plus the 9 pixel face that DrawExpandBox leaves. Another size
    // changes the face by the same amount, and an odd size would make the face even.
    return 12;
}
bool TuiStandardLookAndFeelPainter::ButtonHotTracks() {
    // Agrees with DrawButtonFrame, which gives a hot button the same frame as a normal one.
    return false;
}

// Sunken like DrawBorderFrame but with the two rings swapped, so the darkest line lies outermost.
// The state is ignored and the frame looks the same in every state.
void TuiStandardLookAndFeelPainter::DrawCheckBoxFrame(TuiCanvas* ACanvas, const TRect& R,
                                                      TuiPainterButtonState) {
    ACanvas->DrawComplexFrame(R, cl3DDkShadow, cl3DLight);
    ACanvas->DrawComplexFrame(uiGrowRect(R, -1, -1), clBtnShadow, clBtnHighlight);
}

void TuiStandardLookAndFeelPainter::DrawHeaderFrame(TuiCanvas* ACanvas, const TRect& R, TuiNeighbors,
                                                    TuiBorders ABorders) {
    TuiFlatLookAndFeelPainter::DrawSoftenedHeaderFrame(ACanvas, R, ABorders);
}

void TuiStandardLookAndFeelPainter::DrawHeaderControlSectionFrame(TuiCanvas* ACanvas, const TRect& R,
                                                                  TuiBorders ABorders,
                                                                  TuiPainterButtonState AState) {
    // Pressed sections get a single flat ring, the others a two-ring bevel;
    // HeaderControlSectionBorderWidth returns 1 and 2 to match.
    if (AState == ovbsPressed) {
        ACanvas->DrawComplexFrame(R, clBtnShadow, clBtnShadow, ABorders);
        return;
    }
    ACanvas->DrawComplexFrame(R, clBtnHighlight, cl3DDkShadow, ABorders);
    // The inner ring is inset on all four sides, even on a side that ABorders leaves out.
    ACanvas->DrawComplexFrame(uiGrowRect(R, -1, -1), cl3DLight, clBtnShadow, ABorders);
}

void TuiStandardLookAndFeelPainter::DrawSortingMark(TuiCanvas* ACanvas, const TRect& R, bool AAscending) {
    DrawSortingTriangle(ACanvas, R, clBtnShadow, clBtnHighlight, AAscending);
}
void TuiStandardLookAndFeelPainter::DrawBarredSortingMark(TuiCanvas* ACanvas, const TRect& R,
                                                          bool AAscending) {
    DrawBarredSortingTriangle(ACanvas, R, clBtnShadow, clBtnHighlight, AAscending);
}
int TuiStandardLookAndFeelPainter::HeaderBorderWidth() {
    return 1;
}
int TuiStandardLookAndFeelPainter::HeaderControlSectionBorderWidth(TuiPainterButtonState AState) {
    return AState == ovbsPressed ? 1 : 2;
}
TSize TuiStandardLookAndFeelPainter::SortingMarkExtent() {
    return TSize{8, 7};
}
TSize TuiStandardLookAndFeelPainter::BarredSortingMarkSize() {
    return TSize{8, 8};
}
int TuiStandardLookAndFeelPainter::FooterBorderWidth() {
    return 1;
}
int TuiStandardLookAndFeelPainter::FooterCellBorderWidth() {
    return 1;
}
int TuiStandardLookAndFeelPainter::FooterCellSpacing() {
    return 1;
}
void TuiStandardLookAndFeelPainter::DrawFooterFrame(TuiCanvas* ACanvas, const TRect& R) {
    // The footer is raised and its cells are sunken, by the same two colours in swapped order.
    // Each takes one ring, as the footer width methods report.
    ACanvas->DrawComplexFrame(R, clBtnHighlight, clBtnShadow);
}
void TuiStandardLookAndFeelPainter::DrawFooterCellFrame(TuiCanvas* ACanvas, const TRect& R) {
    ACanvas->DrawComplexFrame(R, clBtnShadow, clBtnHighlight);
}

void TuiStandardLookAndFeelPainter::DrawFilterComboButton(TuiCanvas* ACanvas, const TRect& R,
                                                          TuiPainterButtonState AState, bool AActive) {
    // Hands over this painter as well, which gives the shared flat routine access to the overrides
    // of this look.
    TuiFlatLookAndFeelPainter::DrawFlatFilterComboButton(AState, AActive, ACanvas, R, this);
}

void TuiStandardLookAndFeelPainter::DrawTabFrame(TuiCanvas* ACanvas, const TRect& R, int ASide,
                                                 TuiBorders ABorders, bool AVertical) {
    TuiFlatLookAndFeelPainter::DrawFlatTabFrame(ACanvas, R, ASide, ABorders, AVertical);
}
void TuiStandardLookAndFeelPainter::DrawTabStripFrame(TuiCanvas* ACanvas, const TRect& R, TuiBorders ABorders,
                                                      bool) {
    ACanvas->DrawComplexFrame(R, clBtnHighlight, clBtnShadow, ABorders);
}
int TuiStandardLookAndFeelPainter::TabBorderWidth(bool) {
    return 1;
}

// Both branches paint exactly two rings, so the area inside has the same size whether pressed or
// not. The thumb code in DrawScrollBarElement relies on that depth.
void TuiStandardLookAndFeelPainter::DrawScrollButtonBorder(TuiCanvas* ACanvas, const TRect& R,
                                                           bool APressedButton) {
    if (APressedButton) {
        ACanvas->DrawComplexFrame(R, clBtnShadow, clBtnShadow);
        ACanvas->DrawComplexFrame(uiGrowRect(R, -1, -1), clBtnFace, clBtnFace);
    } else {
        ACanvas->DrawComplexFrame(R, clBtnFace, cl3DDkShadow);
        ACanvas->DrawComplexFrame(uiGrowRect(R, -1, -1), clBtnHighlight, clBtnShadow);
    }
}

void TuiStandardLookAndFeelPainter::DrawScrollBarElement(TuiCanvas* ACanvas, bool AHorizontal, const TRect& R,
                                                         TuiScrollBarPart APart,
                                                         TuiPainterButtonState AState) {
    // An empty part and a disabled thumb paint nothing at all, so the page area drawn by other
    // calls stays as it is.
    if (uiIsRectEmpty(R) || (APart == sbpThumbnail && AState == ovbsDisabled)) return;
    // This look has no hot appearance, so the page fill and the buttons below are never handed the
    // hot state.
    if (AState == ovbsHot) AState = ovbsNormal;
    switch (APart) {
    case sbpPageUp:
    case sbpPageDown:
        TuiFlatLookAndFeelPainter::FillScrollBarPage(ACanvas, R, AState);
        break;
    case sbpThumbnail: {
        DrawScrollButtonBorder(ACanvas, R, false);
        // The fill has to start right inside the two rings drawn above. With a border of 2, a
        // thumb at 0,0,17,40 gets its face at 2,2,15,38.
        const int border = ButtonBorderThickness(ovbsNormal);
        ACanvas->FillRect(uiGrowRect(R, -border, -border), clBtnFace);
        break;
    }
    case sbpLineUp:
    case sbpLineDown: {
        // The order has to follow the values of ScrollButtonArrowDirection: 0 up, 1 down, 2 left,
        // 3 right. The result is used as an index without a range check.
        static constexpr UINT Kinds[4] = {DFCS_SCROLLUP, DFCS_SCROLLDOWN, DFCS_SCROLLLEFT, DFCS_SCROLLRIGHT};
        UINT state = Kinds[ScrollButtonArrowDirection(AHorizontal, APart)];
        if (AState == ovbsDisabled) state |= DFCS_INACTIVE;
        if (AState == ovbsPressed) state |= DFCS_FLAT;
        // Moving the system's drawing by one pixel makes the arrow sink when pressed. The first
        // row and column of R that this uncovers are painted by the border drawn afterwards.
        RECT r = AState == ovbsPressed ? uiShiftRect(R, 1, 1) : R;
        DrawFrameControl(ACanvas->Handle(), &r, DFC_SCROLL, state);
        // Comes after the system call because that call paints its own edges over the same pixels.
        DrawScrollButtonBorder(ACanvas, R, AState == ovbsPressed);
        break;
    }
    default:
        break;
    }
}

void TuiStandardLookAndFeelPainter::DrawNavigatorHeader(TuiCanvas* ACanvas, const TRect& R,
                                                        const std::string& AText, TuiNeighbors ANeighbors,
                                                        const TuiViewParams& AParams, int AArrowFlags,
                                                        int ASideWidth,
                                                        const TuiPainterBackgroundEvent& AOnDrawBackground) {
    // A side with a neighbour gets no black line, and the inner rectangle shrinks only where a
    // line was drawn. For R 0,0,100,20 with a neighbour on the left, the header goes into
    // 0,1,99,19.
    TuiBorders sides{bTop, bBottom};
    if (!ANeighbors.Contains(nLeft)) sides.Include(bLeft);
    if (!ANeighbors.Contains(nRight)) sides.Include(bRight);
    ACanvas->FrameRect(R, clBlack, 1, sides);
    TRect inner = R;
    if (sides.Contains(bLeft)) ++inner.left;
    if (sides.Contains(bRight)) --inner.right;
    ++inner.top;
    --inner.bottom;
    DrawHeader(ACanvas, inner, inner, ANeighbors, uiBordersAll, ovbsNormal, taCenter, taVerticalCenter, false,
               false, AText, AParams.Font, AParams.TextColor, AParams.Color, AOnDrawBackground);
    // Drawn last, since the header paints its background over the same area, and measured from the
    // full R, not the inner rectangle.
    DrawHeaderSideArrows(ACanvas, R, AArrowFlags, ASideWidth, clWindowText);
}

void TuiStandardLookAndFeelPainter::DrawSplitterBorder(TuiCanvas* ACanvas, const TRect& R,
                                                       const TuiViewParams& AParams, bool AHorizontal) {
    TRect r = R;
    // Draws the two outer lines of r and then moves r in by one across the bar, while lengthening
    // it by one at both ends. With a horizontal R 0,0,100,6 the first pair lies on rows 0 and 5
    // and the second on rows 1 and 4, after which -2,2,102,4 is left for the fill.
    auto pair = [&](TColor AFirst, TColor ASecond) {
        if (AHorizontal) {
            ACanvas->FillRect(TRect{r.left, r.top, r.right, r.top + 1}, AFirst);
            ACanvas->FillRect(TRect{r.left, r.bottom - 1, r.right, r.bottom}, ASecond);
            r = uiGrowRect(r, 1, -1);
        } else {
            ACanvas->FillRect(TRect{r.left, r.top, r.left + 1, r.bottom}, AFirst);
            ACanvas->FillRect(TRect{r.right - 1, r.top, r.right, r.bottom}, ASecond);
            r = uiGrowRect(r, -1, 1);
        }
    };
    pair(clBtnFace, cl3DDkShadow);
    pair(clBtnHighlight, clBtnShadow);
    ACanvas->FillRectWithParams(r, AParams);
}

void TuiStandardLookAndFeelPainter::DrawGroupBoxBorder(TuiCanvas* ACanvas, const TRect& R, bool, int,
                                                       TuiBorders ABorders) {
    // One pixel smaller than R so that the copy shifted by one still ends at R's edge. For R
    // 0,0,100,50 the shadow frame is 0,0,99,49 and the highlight frame 1,1,100,50, which together
    // look like an engraved line.
    const TRect r{R.left, R.top, R.right - 1, R.bottom - 1};
    ACanvas->FrameRect(r, clBtnShadow, 1, ABorders, true);
    ACanvas->FrameRect(uiShiftRect(r, 1, 1), clBtnHighlight, 1, ABorders, true);
}

void TuiStandardLookAndFeelPainter::DrawTrackBarTrackFrame(TuiCanvas* ACanvas, const TRect& R) {
    ACanvas->DrawComplexFrame(R, clBtnShadow, clBtnHighlight);
    ACanvas->DrawComplexFrame(uiGrowRect(R, -1, -1), cl3DDkShadow, cl3DLight);
}

void TuiStandardLookAndFeelPainter::DrawTrackBarThumbEdges(TuiCanvas* ACanvas, const TuiPolyline& ALight,
                                                           const TuiPolyline& ADark,
                                                           const TuiPolyline& AShadow) {
    // The pen takes a new colour before each line and keeps the last one, cl3DDkShadow, after the
    // call. Where lines share an end point, the later one wins.
    ACanvas->Pen()->SetColor(clBtnHighlight);
    ACanvas->Polyline(ALight);
    ACanvas->Pen()->SetColor(clBtnShadow);
    ACanvas->Polyline(ADark);
    ACanvas->Pen()->SetColor(cl3DDkShadow);
    ACanvas->Polyline(AShadow);
}

void TuiStandardLookAndFeelPainter::DrawTrackBarThumbFrame(TuiCanvas* ACanvas, const TRect& R) {
    ACanvas->DrawComplexFrame(R, clBtnHighlight, cl3DDkShadow);
    ACanvas->DrawComplexFrame(uiGrowRect(R, -1, -1), cl3DLight, clBtnShadow);
}

void TuiStandardLookAndFeelPainter::DrawBreadcrumbEditButton(TuiCanvas* ACanvas, const TRect& R,
                                                             TuiPainterButtonState AState, bool, bool) {
    if (uiIsRectEmpty(R)) return;
    // Sunken when pressed, raised when normal or hot; the default and disabled states match
    // neither test and leave the button without a frame.
    if (AState == ovbsPressed)
        ACanvas->DrawComplexFrame(R, clBtnShadow, clBtnHighlight);
    else if (AState == ovbsNormal || AState == ovbsHot)
        ACanvas->DrawComplexFrame(R, clBtnHighlight, clBtnShadow);
}
