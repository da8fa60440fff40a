/*
 * Paints controls with thin single-colour lines and shows state through the colour of face and
 * frame, not through bevels. Small colour methods such as ButtonFaceColor, ButtonSignColor and
 * FilterButtonFrameColor turn a state into a colour, and the draw methods ask them, so a change
 * there reaches several controls at once. Drawing usually frames the rectangle and fills the part
 * one pixel further in; where the fill covers the whole rectangle, the frame has to follow it.
 * Scroll bar pages come from a static helper of the flat painter, and some work is passed on to
 * the base class. The class returns fixed measures that match the line widths used here.
 */
#include "ui/painters/lookandfeel/UltraFlatPainter.h"

#include "platform/vcl/Pen.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Colors.h"
#include "ui/core/graphics/ScreenMetrics.h"
#include "ui/painters/lookandfeel/FlatPainter.h"

void TuiUltraFlatLookAndFeelPainter::DrawSchedulerNavButtonContent(TuiCanvas* ACanvas, const TRect& R,
                                                                   const TRect& AArrowRect, bool AIsNext,
                                                                   TuiPainterButtonState AState) {
    // The fill covers all of R, so it has to come before the frame and the arrow.
    ACanvas->FillRect(R, clBtnFace);
    // The frame stays open on one side: the right for the next button, the left for the previous
    // one.
    const TuiBorders sides = AIsNext ? TuiBorders{bLeft, bTop, bBottom} : TuiBorders{bTop, bRight, bBottom};
    // A hot button gets the lighter tab line, clBtnShadow, and every other state gets clBtnText.
    ACanvas->FrameRect(R, AState == ovbsHot ? TabFrameColor() : TabSelectedFrameColor(), 1, sides);
    DrawSchedulerNavButtonArrow(ACanvas, AArrowRect, AIsNext, ButtonSignColor(AState, clDefault));
}

std::string TuiUltraFlatLookAndFeelPainter::PainterStyleName() {
    return "UltraFlat";
}
TuiLookAndFeelStyle TuiUltraFlatLookAndFeelPainter::LookAndFeelStyle() {
    return lfsUltraFlat;
}
TColor TuiUltraFlatLookAndFeelPainter::DefaultSplitterBorderColor() {
    return clBtnShadow;
}
int TuiUltraFlatLookAndFeelPainter::BorderThickness() {
    return 1;
}
void TuiUltraFlatLookAndFeelPainter::DrawBorderFrame(TuiCanvas* ACanvas, const TRect& R) {
    ACanvas->FrameRect(R, clBtnShadow);
}
void TuiUltraFlatLookAndFeelPainter::DrawSeparatorCore(TuiCanvas* ACanvas, const TRect& R, bool) {
    ACanvas->FillRect(R, clBtnShadow);
}
int TuiUltraFlatLookAndFeelPainter::ButtonBorderThickness(TuiPainterButtonState AState) {
    // Two pixels for the double clWindowFrame ring of a default button, one for the single ring of
    // the other states.
    return AState == ovbsDefault ? 2 : 1;
}

// The helper names run across the states: hot takes the "Selected" colour and pressed takes the
// "Hot" one. Matching them by name would swap the two looks. Normal, default and disabled share
// the plain button face.
TColor TuiUltraFlatLookAndFeelPainter::ButtonFaceColor(TuiPainterButtonState AState) {
    if (AState == ovbsHot) return uiGetUltraFlatSelectedColor();
    if (AState == ovbsPressed) return uiGetUltraFlatHotColor();
    return clBtnFace;
}

TRect TuiUltraFlatLookAndFeelPainter::ButtonFocusBounds(TuiCanvas*, const TRect& R) {
    const TRect result = uiGrowRect(R, -3, -3);
    // A button too small for the inset keeps its whole rectangle. A width of 6, for example,
    // shrinks to 3,3 and is empty, so R itself is returned.
    return uiIsRectEmpty(result) ? R : result;
}

TColor TuiUltraFlatLookAndFeelPainter::ButtonSignColor(TuiPainterButtonState AState, TColor ADefaultColor) {
    // Only the pressed state differs from the base class, and there the caller's default colour is
    // not considered.
    if (AState == ovbsPressed) return clHighlightText;
    return TuiCustomLookAndFeelPainter::ButtonSignColor(AState, ADefaultColor);
}

int TuiUltraFlatLookAndFeelPainter::ButtonTextIndent() {
    return 2;
}
int TuiUltraFlatLookAndFeelPainter::PressedButtonTextShift() {
    // The text stays in place when pressed, because this look shows the press by colour alone.
    return 0;
}
TuiPainterButtonState TuiUltraFlatLookAndFeelPainter::ButtonGlyphState(TuiPainterButtonState) {
    // Whatever the button's state, its glyph is asked for in the normal one, so glyphs do not
    // change when hot, pressed or disabled.
    return ovbsNormal;
}

void TuiUltraFlatLookAndFeelPainter::DrawButtonFrame(TuiCanvas* ACanvas, const TRect& R,
                                                     TuiPainterButtonState AState) {
    switch (AState) {
    case ovbsDefault:
        ACanvas->FrameRect(R, clWindowFrame);
        ACanvas->FrameRect(uiGrowRect(R, -1, -1), clWindowFrame);
        break;
    case ovbsNormal:
        ACanvas->FrameRect(R, clBtnText);
        break;
    case ovbsDisabled:
        ACanvas->FrameRect(R, clBtnShadow);
        break;
    // Hot and pressed buttons arrive here and share one frame; the face colour tells them apart.
    default:
        ACanvas->FrameRect(R, clHighlight);
        break;
    }
}

// With the 11 pixel size from ExpandBoxSize, one line on each side leaves a 9 by 9 face with a
// middle pixel. The sign gets the full R, which has the same centre as the face.
void TuiUltraFlatLookAndFeelPainter::DrawExpandBox(TuiCanvas* ACanvas, const TRect& R, bool AExpanded,
                                                   TColor AColor) {
    ACanvas->FrameRect(R, clBtnShadow);
    ACanvas->FillRect(uiGrowRect(R, -1, -1), AColor == clDefault ? clBtnFace : AColor);
    DrawExpandSign(ACanvas, R, AExpanded, clBtnText);
    // Protects the finished box from later background painting. The clip stays changed after the
    // call, so this has to remain the last step.
    ACanvas->ExcludeClipRect(R);
}

int TuiUltraFlatLookAndFeelPainter::ExpandBoxSize() {
    return 11;
}
bool TuiUltraFlatLookAndFeelPainter::ButtonHotTracks() {
    return true;
}

void TuiUltraFlatLookAndFeelPainter::DrawHeaderEx(TuiCanvas* ACanvas, const TRect& ABounds,
                                                  const TRect& ATextArea, TuiNeighbors ANeighbors,
                                                  TuiBorders ABorders, TuiPainterButtonState AState,
                                                  TAlignment AHorz, TVerticalAlignment AVert, bool AMultiLine,
                                                  bool AEndEllipsis, const std::string& AText, TFont* AFont,
                                                  TColor ATextColor, TColor ABkColor,
                                                  const TuiPainterBackgroundEvent& AOnDrawBackground) {
    // The content covers the full bounds and comes first, otherwise it would wipe out the frame
    // lines. Text area and frame are both moved in by one pixel: bounds of 0,0,80,20 put the frame
    // on 1,1,79,19.
    DrawContentArea(ACanvas, ABounds, uiGrowRect(ATextArea, -1, -1), AState, AHorz, AVert, AMultiLine,
                    AEndEllipsis, AText, AFont, ATextColor, ABkColor, AOnDrawBackground, false);
    DrawHeaderFrame(ACanvas, uiGrowRect(ABounds, -1, -1), ANeighbors, ABorders);
}

void TuiUltraFlatLookAndFeelPainter::DrawHeaderFrame(TuiCanvas* ACanvas, const TRect& R, TuiNeighbors,
                                                     TuiBorders ABorders) {
    // Right and bottom are drawn even when ABorders lacks them; only left and top depend on the
    // caller. ABorders holding just bTop gives top, right and bottom.
    TuiBorders lines{bRight, bBottom};
    if (ABorders.Contains(bLeft)) lines.Include(bLeft);
    if (ABorders.Contains(bTop)) lines.Include(bTop);
    ACanvas->FrameRect(R, clBtnText, 1, lines);
}

void TuiUltraFlatLookAndFeelPainter::DrawHeaderControlSectionFrame(TuiCanvas* ACanvas, const TRect& R,
                                                                   TuiBorders ABorders,
                                                                   TuiPainterButtonState AState) {
    ACanvas->FrameRect(R, AState == ovbsDisabled ? clBtnShadow : clBlack, 1, ABorders);
}

void TuiUltraFlatLookAndFeelPainter::DrawHeaderControlSectionContent(
    TuiCanvas* ACanvas, const TRect& R, const TRect& ATextAreaBounds, TuiPainterButtonState AState,
    TAlignment AHorz, TVerticalAlignment AVert, bool AMultiLine, bool AEndEllipsis, const std::string& AText,
    TFont* AFont, TColor ATextColor, TColor ABkColor) {
    // These three states replace the caller's background with the button colour. Normal and
    // default sections keep the colour passed in, and the base class then does the actual
    // painting.
    if (AState == ovbsHot || AState == ovbsPressed || AState == ovbsDisabled)
        ABkColor = ButtonFaceColor(AState);
    TuiCustomLookAndFeelPainter::DrawHeaderControlSectionContent(ACanvas, R, ATextAreaBounds, AState, AHorz,
                                                                 AVert, AMultiLine, AEndEllipsis, AText,
                                                                 AFont, ATextColor, ABkColor);
}

void TuiUltraFlatLookAndFeelPainter::DrawSortingMark(TuiCanvas* ACanvas, const TRect& R, bool AAscending) {
    // The same colour for both edges makes a flat triangle without light and shade.
    DrawSortingTriangle(ACanvas, R, clBtnShadow, clBtnShadow, AAscending);
}
void TuiUltraFlatLookAndFeelPainter::DrawBarredSortingMark(TuiCanvas* ACanvas, const TRect& R,
                                                           bool AAscending) {
    DrawBarredSortingTriangle(ACanvas, R, clBtnShadow, clBtnShadow, AAscending);
}

// Drops the left or top side where another header adjoins. That neighbour keeps its own right or
// bottom side, so one line separates the two instead of a double one.
TuiBorders TuiUltraFlatLookAndFeelPainter::HeaderBorderSides(TuiNeighbors ANeighbors) {
    TuiBorders sides = uiBordersAll;
    if (ANeighbors.Contains(nLeft)) sides.Exclude(bLeft);
    if (ANeighbors.Contains(nTop)) sides.Exclude(bTop);
    return sides;
}

int TuiUltraFlatLookAndFeelPainter::HeaderBorderWidth() {
    return 1;
}
TSize TuiUltraFlatLookAndFeelPainter::SortingMarkExtent() {
    return TSize{7, 8};
}
TSize TuiUltraFlatLookAndFeelPainter::BarredSortingMarkSize() {
    // One row taller than the plain mark, with the same width.
    return TSize{7, 9};
}
void TuiUltraFlatLookAndFeelPainter::DrawFooterFrame(TuiCanvas* ACanvas, const TRect& R) {
    DrawFooterBorderWithSeparator(ACanvas, R, TuiBorders{bRight, bBottom});
}
void TuiUltraFlatLookAndFeelPainter::DrawFooterBorderWithSeparator(TuiCanvas* ACanvas, const TRect& R,
                                                                   TuiBorders ABorders) {
    // Colour and thickness both come from the footer separator methods, so the footer's edge and
    // the separators stay alike.
    ACanvas->FrameRect(R, FooterSeparatorColor(), FooterSeparatorSize(), ABorders);
}
void TuiUltraFlatLookAndFeelPainter::DrawFooterCellFrame(TuiCanvas* ACanvas, const TRect& R) {
    ACanvas->FrameRect(R, FooterSeparatorColor());
}
int TuiUltraFlatLookAndFeelPainter::AreaFlag1() {
    return 1;
}
TuiBorders TuiUltraFlatLookAndFeelPainter::ItemBorderSides() {
    // With only right and bottom lines, items next to each other have a single line between them.
    return TuiBorders{bRight, bBottom};
}
int TuiUltraFlatLookAndFeelPainter::FooterBorderWidth() {
    return 1;
}
int TuiUltraFlatLookAndFeelPainter::FooterCellBorderWidth() {
    return 1;
}
int TuiUltraFlatLookAndFeelPainter::FooterCellSpacing() {
    return 2;
}

void TuiUltraFlatLookAndFeelPainter::DrawFilterComboButton(TuiCanvas* ACanvas, const TRect& R,
                                                           TuiPainterButtonState AState, bool AActive) {
    ACanvas->FrameRect(R, FilterButtonFrameColor(AState));
    ACanvas->FillRect(uiGrowRect(R, -1, -1), ButtonFaceColor(AState));
    // An active filter turns the arrow blue in every state, including pressed, where the sign
    // would otherwise take the highlight text colour.
    DrawButtonDropArrow(ACanvas, R, AActive ? clBlue : ButtonSignColor(AState, clDefault));
}

TSize TuiUltraFlatLookAndFeelPainter::FilterClearButtonSize() {
    return TSize{16, 15};
}

// R is filled completely, so it is the line itself and not a box to be framed. ABorders has no
// effect.
void TuiUltraFlatLookAndFeelPainter::DrawTabFrame(TuiCanvas* ACanvas, const TRect& R, int ASide, TuiBorders,
                                                  bool AVertical) {
    TRect r = R;
    // Side 3 of a vertical tab and side 2 of a horizontal one get the selected colour, clBtnText;
    // the remaining sides get clBtnShadow.
    const bool far = AVertical ? ASide == 3 : ASide == 2;
    if (far) {
        // A horizontal tab's line stops one border width above the bottom, so a height of 20 is
        // filled for 19 rows. Vertical tabs use the full height.
        if (!AVertical) r.bottom -= TabBorderWidth(AVertical);
        ACanvas->FillRect(r, TabSelectedFrameColor());
    } else
        ACanvas->FillRect(r, TabFrameColor());
}

void TuiUltraFlatLookAndFeelPainter::DrawTabStripFrame(TuiCanvas* ACanvas, const TRect& R,
                                                       TuiBorders ABorders, bool AVertical) {
    ACanvas->FrameRect(R, TabFrameColor(), TabBorderWidth(AVertical), ABorders);
}
int TuiUltraFlatLookAndFeelPainter::TabBorderWidth(bool) {
    return 1;
}

void TuiUltraFlatLookAndFeelPainter::DrawScrollBarElement(TuiCanvas* ACanvas, bool AHorizontal,
                                                          const TRect& R, TuiScrollBarPart APart,
                                                          TuiPainterButtonState AState) {
    // Nothing is painted for an empty part or for a thumb that is disabled.
    if (uiIsRectEmpty(R) || (APart == sbpThumbnail && AState == ovbsDisabled)) return;
    switch (APart) {
    case sbpLineUp:
    case sbpLineDown:
    case sbpThumbnail:
        // Arrow buttons and the thumb are ordinary buttons of this look and so take their hot and
        // pressed colours from the same place. The arrow goes on afterwards, and the thumb has
        // none.
        DrawButton(ACanvas, R, {}, AState);
        if (APart != sbpThumbnail)
            DrawArrowGlyph(ACanvas, R, AState, ScrollButtonArrowDirection(AHorizontal, APart));
        break;
    case sbpPageUp:
    case sbpPageDown:
        TuiFlatLookAndFeelPainter::FillScrollBarPage(ACanvas, R, AState);
        break;
    default:
        break;
    }
}

void TuiUltraFlatLookAndFeelPainter::DrawNavigatorButton(TuiCanvas* ACanvas, const TRect& R,
                                                         TuiPainterButtonState AState) {
    DrawButton(ACanvas, R, {}, AState, AState == ovbsHot || AState == ovbsPressed);
}

void TuiUltraFlatLookAndFeelPainter::DrawSplitterBorder(TuiCanvas* ACanvas, const TRect& R,
                                                        const TuiViewParams& AParams, bool AHorizontal) {
    // One line at each edge across the bar, then the fill between them. For a horizontal R
    // 0,0,100,5 the lines lie on rows 0 and 4 and the fill gets -1,1,101,4, one pixel longer than
    // R at both ends.
    TRect r = R;
    const TColor colour = DefaultSplitterBorderColor();
    if (AHorizontal) {
        ACanvas->FillRect(TRect{r.left, r.top, r.right, r.top + 1}, colour);
        ACanvas->FillRect(TRect{r.left, r.bottom - 1, r.right, r.bottom}, colour);
        r = uiGrowRect(r, 1, -1);
    } else {
        ACanvas->FillRect(TRect{r.left, r.top, r.left + 1, r.bottom}, colour);
        ACanvas->FillRect(TRect{r.right - 1, r.top, r.right, r.bottom}, colour);
        r = uiGrowRect(r, -1, 1);
    }
    ACanvas->FillRectWithParams(r, AParams);
}

void TuiUltraFlatLookAndFeelPainter::DrawGroupBoxBorder(TuiCanvas* ACanvas, const TRect& R, bool AEnabled,
                                                        int, TuiBorders ABorders) {
    // Enabled boxes have the highlight colour and disabled ones the button shadow.
    ACanvas->FrameRect(R, AEnabled ? clHighlight : clBtnShadow, 1, ABorders, true);
}

void TuiUltraFlatLookAndFeelPainter::DrawCheckBoxFrame(TuiCanvas* ACanvas, const TRect& R,
                                                       TuiPainterButtonState AState) {
    ACanvas->FrameRect(R, clBtnText);
    // The check state does not reach this method, so the face colour is asked for as if the box
    // were checked. This second ring lies directly inside the text-coloured outline.
    ACanvas->FrameRect(uiGrowRect(R, -1, -1), CheckBoxFaceColor(AState, cbsChecked));
}

// Hot and pressed use the same colours as ButtonFaceColor, but a normal radio button is filled
// like a window and not like a button. Default and disabled fall through to the button face.
TColor TuiUltraFlatLookAndFeelPainter::RadioButtonFillColor(TuiPainterButtonState AState) {
    switch (AState) {
    case ovbsNormal:
        return clWindow;
    case ovbsHot:
        return uiGetUltraFlatSelectedColor();
    case ovbsPressed:
        return uiGetUltraFlatHotColor();
    default:
        return clBtnFace;
    }
}

void TuiUltraFlatLookAndFeelPainter::DrawTrackBarTrackFrame(TuiCanvas* ACanvas, const TRect& R) {
    ACanvas->FrameRect(R, clWindowText);
}

void TuiUltraFlatLookAndFeelPainter::DrawTrackBarThumbEdges(TuiCanvas* ACanvas, const TuiPolyline& ALight,
                                                            const TuiPolyline&, const TuiPolyline& AShadow) {
    // One colour serves both lines and the dark line is skipped, so the thumb's outline is flat.
    // The pen keeps this colour after the call.
    ACanvas->Pen()->SetColor(clWindowText);
    ACanvas->Polyline(ALight);
    ACanvas->Polyline(AShadow);
}

void TuiUltraFlatLookAndFeelPainter::DrawTrackBarThumbFrame(TuiCanvas* ACanvas, const TRect& R) {
    ACanvas->FrameRect(R, clWindowText);
}

void TuiUltraFlatLookAndFeelPainter::DrawPreviewBackground(TuiCanvas* ACanvas, const TRect& R) {
    // clBtnShadow names a system colour and holds no RGB value, so it has to be resolved before
    // its bytes can be split.
    const COLORREF shadow = ColorToRGB(clBtnShadow);
    // Moves a channel a third of the way towards 255, rounding down: 160 becomes 160 + 95 / 3 =
    // 191. At 255 nothing is added, so the result stays within a byte and the channels cannot
    // spill into each other below.
    auto lighter = [](int c) { return c + (255 - c) / 3; };
    const int red = lighter(shadow & 0xFF), green = lighter((shadow >> 8) & 0xFF),
              blue = lighter((shadow >> 16) & 0xFF);
    // Packs the channels in COLORREF order, with red in the lowest byte, the same order they were
    // taken out in.
    ACanvas->FillRect(R, static_cast<TColor>(red | (green << 8) | (blue << 16)));
}

TColor TuiUltraFlatLookAndFeelPainter::SplitterOuterColor(bool AHighlighted) {
    return AHighlighted ? clHighlight : clBtnShadow;
}

TSize TuiUltraFlatLookAndFeelPainter::SplitterGripSize(bool AHorizontal) {
    // A grip one pixel thick and 17 long, lying along the direction of the splitter.
    return AHorizontal ? TSize{17, 1} : TSize{1, 17};
}

void TuiUltraFlatLookAndFeelPainter::DrawGlyphButton(TuiCanvas* ACanvas, const TRect& R,
                                                     TuiPainterButtonState AState, TColor AFrameColor) {
    // A default button counts as highlighted for its frame only; ButtonFaceColor still gives it
    // the plain face. Normal and disabled buttons use the frame colour of the caller.
    const bool highlighted = AState == ovbsHot || AState == ovbsPressed || AState == ovbsDefault;
    ACanvas->FrameRect(R, highlighted ? HighlightBorderColor() : AFrameColor);
    ACanvas->FillRect(uiGrowRect(R, -1, -1), ButtonFaceColor(AState));
}

void TuiUltraFlatLookAndFeelPainter::DrawGlyphButtonFrame(TuiCanvas* ACanvas, const TRect& R,
                                                          bool ASelected) {
    ACanvas->FrameRect(R, ASelected ? HighlightBorderColor() : clBtnShadow, 1, uiBordersAll, true);
}

bool TuiUltraFlatLookAndFeelPainter::IsGlyphButtonHotTrack() {
    return true;
}
int TuiUltraFlatLookAndFeelPainter::GlyphButtonBorderSize() {
    // Follows BorderThickness, while the glyph button methods draw a one-pixel frame themselves.
    // Raising the border thickness would therefore also move the glyph inside an unchanged frame.
    return BorderThickness();
}

void TuiUltraFlatLookAndFeelPainter::DrawDropDownListBackground(TuiCanvas* ACanvas, const TRect& R,
                                                                bool ABordered) {
    TRect r = R;
    // The border takes two rings, shadow outside and highlight inside, and r moves in after each
    // so that the fill leaves them visible. R 0,0,100,50 is filled at 2,2,98,48, or completely
    // when no border is wanted.
    if (ABordered) {
        ACanvas->FrameRect(r, clBtnShadow);
        r = uiGrowRect(r, -1, -1);
        ACanvas->FrameRect(r, clBtnHighlight);
        r = uiGrowRect(r, -1, -1);
    }
    ACanvas->FillRect(r, clWindow);
}

void TuiUltraFlatLookAndFeelPainter::DrawDropDownListGutter(TuiCanvas* ACanvas, const TRect& R) {
    ACanvas->FillRect(R, clBtnFace);
}

void TuiUltraFlatLookAndFeelPainter::DrawDropDownListSelection(TuiCanvas* ACanvas, const TRect& R, int) {
    ACanvas->FillRect(R, uiGetBlendedSystemColor(-2, 30, 72));
    // Has to follow the fill, which covers the same outer pixels.
    ACanvas->FrameRect(R, clHighlight);
}

void TuiUltraFlatLookAndFeelPainter::DrawDropDownListSeparator(TuiCanvas* ACanvas, const TRect& R,
                                                               const TRect& AGutterRect) {
    // The middle row, rounded down for positive coordinates: top 10 and bottom 15 give row 12. The
    // line begins 4 pixels to the right of the gutter and so leaves the gutter unbroken.
    const int y = (R.top + R.bottom) / 2;
    ACanvas->FillRect(TRect{AGutterRect.right + 4, y, R.right, y + 1}, clBtnShadow);
}

TColor TuiUltraFlatLookAndFeelPainter::DropDownListItemTextColor(bool) {
    return clMenuText;
}
int TuiUltraFlatLookAndFeelPainter::BreadcrumbEditSeparatorWidth() {
    return 1;
}
TRect TuiUltraFlatLookAndFeelPainter::BreadcrumbEditButtonContentMargins(bool AFirst, bool ALast) {
    // The first button gives up one pixel on the left and the last one on the right, the sides
    // where DrawBreadcrumbEditButton leaves out its line. A single button gets 2,3,2,3 before the
    // values are scaled to the current DPI.
    return uiGetRectCurrentDPI(TRect{3 - (AFirst ? 1 : 0), 3, 3 - (ALast ? 1 : 0), 3});
}

void TuiUltraFlatLookAndFeelPainter::DrawBreadcrumbEditBorder(TuiCanvas* ACanvas, const TRect& R,
                                                              TuiBorders ABorders, int AState) {
    static const TColor Colours[] = {clBtnShadow, clHighlight, clHighlight, clBtnShadow};
    // The mask keeps the index inside the four-entry table for any value, so 5 is treated as 1.
    // Entries 1 and 2 highlight the border, 0 and 3 use the shadow colour.
    ACanvas->FrameRect(R, Colours[AState & 3], 1, ABorders);
}

void TuiUltraFlatLookAndFeelPainter::DrawBreadcrumbEditButtonAreaSeparator(TuiCanvas* ACanvas, const TRect& R,
                                                                           int AState) {
    // Drawing just the left side of the border keeps the separator in the border's colour for each
    // state.
    DrawBreadcrumbEditBorder(ACanvas, R, TuiBorders{bLeft}, AState);
}

void TuiUltraFlatLookAndFeelPainter::DrawBreadcrumbEditButton(TuiCanvas* ACanvas, const TRect& R,
                                                              TuiPainterButtonState AState, bool AFirst,
                                                              bool ALast) {
    // Default and disabled buttons leave the background untouched.
    if (AState == ovbsDefault || AState == ovbsDisabled) return;
    TuiBorders sides{bLeft, bRight};
    if (AFirst) sides.Exclude(bLeft);
    if (ALast) sides.Exclude(bRight);
    DrawBreadcrumbEditButtonFrame(ACanvas, R, AState, sides);
}

void TuiUltraFlatLookAndFeelPainter::DrawBreadcrumbEditDropDownButton(TuiCanvas* ACanvas, const TRect& R,
                                                                      TuiPainterButtonState AState,
                                                                      bool APressed) {
    // APressed only forces the drawing in states that would otherwise be skipped; the colours
    // still follow AState.
    if (APressed || (AState != ovbsDefault && AState != ovbsDisabled))
        DrawBreadcrumbEditButtonFrame(ACanvas, R, AState, TuiBorders{bLeft});
}

TSize TuiUltraFlatLookAndFeelPainter::EdgeSize(int) {
    return TSize{1, 1};
}
void TuiUltraFlatLookAndFeelPainter::EdgeColors(TColor& AOuter, TColor& AInner) {
    AOuter = clBtnShadow;
    // The edge is one pixel wide, as EdgeSize reports, so there is no inner line to colour.
    AInner = clNone;
}

TColor TuiUltraFlatLookAndFeelPainter::FilterButtonFrameColor(TuiPainterButtonState AState) {
    // Every state but normal is highlighted, which includes disabled and default.
    return AState == ovbsNormal ? clBtnShadow : clHighlight;
}

void TuiUltraFlatLookAndFeelPainter::DrawBreadcrumbEditButtonFrame(TuiCanvas* ACanvas, const TRect& R,
                                                                   TuiPainterButtonState AState,
                                                                   TuiBorders ABorders) {
    // Fills all of R, so the frame has to come afterwards.
    ACanvas->FillRect(R, ButtonFaceColor(AState == ovbsDefault ? ovbsNormal : AState));
    // Stays clNone for the default and disabled states, which neither test below changes.
    TColor colour = clNone;
    if (AState == ovbsNormal) colour = clBtnShadow;
    if (AState == ovbsHot || AState == ovbsPressed) colour = clHighlight;
    ACanvas->FrameRect(R, colour, 1, ABorders);
}

TColor TuiUltraFlatLookAndFeelPainter::TabFrameColor() {
    return clBtnShadow;
}
// The darker of the two tab colours; the scheduler navigation buttons also use it for their frame
// when they are not hot.
TColor TuiUltraFlatLookAndFeelPainter::TabSelectedFrameColor() {
    return clBtnText;
}
// Shared by both glyph button methods, so highlighted and selected buttons have the same frame
// colour.
TColor TuiUltraFlatLookAndFeelPainter::HighlightBorderColor() {
    return clHighlight;
}
