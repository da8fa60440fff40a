// Base drawing of header cells and sections, sorting marks, area and item parts, footers, filter-row
// buttons, tabs and row indicators.
#include "platform/vcl/Brush.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Pen.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/ImageList.h"
#include "ui/painters/lookandfeel/LookAndFeelPainter.h"
#include "ui/painters/lookandfeel/PainterResources.h"
#include "ui/painters/office11/Office11Colors.h"

// ---- Headers

void TuiCustomLookAndFeelPainter::DrawHeader(TuiCanvas* ACanvas, const TRect& ABounds, const TRect& ATextArea,
                                             TuiNeighbors ANeighbors, TuiBorders ABorders,
                                             TuiPainterButtonState AState, TAlignment AHorz,
                                             TVerticalAlignment AVert, bool AMultiLine, bool AEndEllipsis,
                                             const std::string& AText, TFont* AFont, TColor ATextColor,
                                             TColor ABkColor,
                                             const TuiPainterBackgroundEvent& AOnDrawBackground, bool, bool) {
    // The frame goes down first and the content is then laid inside it, so both calls must work
    // from the same ABorders. With the base values, an empty frame and a border width of 0, the
    // content covers the whole of ABounds. ATextArea is passed through untouched, so the caller
    // has to allow for borders in it.
    DrawHeaderFrame(ACanvas, ABounds, ANeighbors, ABorders);
    DrawContentArea(ACanvas, HeaderContentBounds(ABounds, ABorders), ATextArea, AState, AHorz, AVert,
                    AMultiLine, AEndEllipsis, AText, AFont, ATextColor, ABkColor, AOnDrawBackground, false);
}

// Gives the same picture as DrawHeader with its two trailing flags set to false, so a change to
// DrawHeader shows up here as well.
void TuiCustomLookAndFeelPainter::DrawHeaderEx(TuiCanvas* ACanvas, const TRect& ABounds,
                                               const TRect& ATextArea, TuiNeighbors ANeighbors,
                                               TuiBorders ABorders, TuiPainterButtonState AState,
                                               TAlignment AHorz, TVerticalAlignment AVert, bool AMultiLine,
                                               bool AEndEllipsis, const std::string& AText, TFont* AFont,
                                               TColor ATextColor, TColor ABkColor,
                                               const TuiPainterBackgroundEvent& AOnDrawBackground) {
    DrawHeader(ACanvas, ABounds, ATextArea, ANeighbors, ABorders, AState, AHorz, AVert, AMultiLine,
               AEndEllipsis, AText, AFont, ATextColor, ABkColor, AOnDrawBackground, false, false);
}

// Draws nothing, which matches HeaderBorderWidth returning 0. A painter that draws a frame here
// needs a width to match, or HeaderContentBounds will let the content run over the frame.
void TuiCustomLookAndFeelPainter::DrawHeaderFrame(TuiCanvas*, const TRect&, TuiNeighbors, TuiBorders) {}

void TuiCustomLookAndFeelPainter::InvertHeaderArea(TuiCanvas* ACanvas, const TRect& R) {
    ACanvas->InvertRect(R);
}

void TuiCustomLookAndFeelPainter::DrawHeaderControlSection(
    TuiCanvas* ACanvas, const TRect& ABounds, const TRect& ATextAreaBounds, int, TuiBorders ABorders,
    TuiPainterButtonState AState, TAlignment AHorz, TVerticalAlignment AVert, bool AMultiLine,
    bool AEndEllipsis, const std::string& AText, TFont* AFont, TColor ATextColor, TColor ABkColor) {
    // Sections differ from header cells in how they reserve the frame: the content is inset on all
    // four sides whatever ABorders holds, and only the frame call receives ABorders. A section of
    // 0,0,100,20 gets content bounds of 1,1,99,19. As the base frame is empty, that one-pixel rim
    // keeps what was already on the canvas.
    DrawHeaderControlSectionFrame(ACanvas, ABounds, ABorders, AState);
    DrawHeaderControlSectionContent(ACanvas, HeaderControlSectionContentBounds(ABounds, AState),
                                    ATextAreaBounds, AState, AHorz, AVert, AMultiLine, AEndEllipsis, AText,
                                    AFont, ATextColor, ABkColor);
}

void TuiCustomLookAndFeelPainter::DrawHeaderControlSectionFrame(TuiCanvas*, const TRect&, TuiBorders,
                                                                TuiPainterButtonState) {}

void TuiCustomLookAndFeelPainter::DrawHeaderControlSectionContent(
    TuiCanvas* ACanvas, const TRect& R, const TRect& ATextAreaBounds, TuiPainterButtonState AState,
    TAlignment AHorz, TVerticalAlignment AVert, bool AMultiLine, bool AEndEllipsis, const std::string& AText,
    TFont* AFont, TColor ATextColor, TColor ABkColor) {
    // The fill has to come before the text or it would cover it. The fill uses R while the text is
    // placed from ATextAreaBounds, so a pressed section moves its caption but not its background.
    ACanvas->SetBrushColor(ABkColor);
    ACanvas->FillRect(R);
    DrawHeaderControlSectionText(ACanvas, HeaderControlSectionTextBounds(ATextAreaBounds, AState), AState,
                                 AHorz, AVert, AMultiLine, AEndEllipsis, AText, AFont, ATextColor);
}

void TuiCustomLookAndFeelPainter::DrawHeaderControlSectionText(TuiCanvas* ACanvas, const TRect& R,
                                                               TuiPainterButtonState AState, TAlignment AHorz,
                                                               TVerticalAlignment AVert, bool AMultiLine,
                                                               bool AEndEllipsis, const std::string& AText,
                                                               TFont* AFont, TColor ATextColor) {
    // A clear brush keeps the text output from painting a box behind the letters over the
    // background just filled. The end of the method sets the brush to solid without having saved
    // the earlier style, so a caller that used another style must set it again. This happens for
    // empty text too.
    ACanvas->Brush()->SetStyle(bsClear);
    if (!AText.empty()) {
        // With no font given, the text is drawn in whatever font the canvas holds. The colour is
        // set after the font, so it replaces the colour the font brings along. Both stay on the
        // canvas after the call.
        if (AFont != nullptr) ACanvas->SetFont(AFont);
        const int flags = uiPainterTextFlags(AHorz, AVert, AMultiLine, AEndEllipsis);
        // Disabled text looks engraved: a highlight copy goes one pixel right and down, then the
        // shadow copy is drawn over it at the true position. Swapping the two would leave the
        // light copy on top. ATextColor is not used in this state.
        if (AState == ovbsDisabled) {
            ACanvas->Font()->SetColor(clBtnHighlight);
            ACanvas->DrawText(AText, uiShiftRect(R, 1, 1), flags, true);
            ACanvas->Font()->SetColor(clBtnShadow);
        } else
            ACanvas->Font()->SetColor(ATextColor);
        ACanvas->DrawText(AText, R, flags, true);
    }
    ACanvas->Brush()->SetStyle(bsSolid);
}

void TuiCustomLookAndFeelPainter::DrawInsetBar(TuiCanvas* ACanvas, const TRect& R, int AMarginWidth,
                                               TColor AColor, const TuiViewParams& AParams) {
    // Splits the bar into three strips that meet without overlap. For R from 0 to 100 and a margin
    // of 10, the params paint 0 to 10 and 90 to 100, and AColor paints 10 to 90. R should be at
    // least twice AMarginWidth wide, otherwise the side strips overlap and the middle rectangle
    // has its left edge past its right.
    ACanvas->FillRectWithParams(TRect{R.left, R.top, R.left + AMarginWidth, R.bottom}, AParams);
    ACanvas->FillRectWithParams(TRect{R.right - AMarginWidth, R.top, R.right, R.bottom}, AParams);
    ACanvas->FillRect(uiGrowRect(R, -AMarginWidth, 0), AColor);
}

void TuiCustomLookAndFeelPainter::DrawSortingMark(TuiCanvas*, const TRect&, bool) {}
void TuiCustomLookAndFeelPainter::DrawBarredSortingMark(TuiCanvas*, const TRect&, bool) {}

// The base cell owns all four borders whatever its neighbours are, so HeaderCellBoundsByNeighbors
// has no side to extend.
TuiBorders TuiCustomLookAndFeelPainter::HeaderBorderSides(TuiNeighbors) {
    return uiBordersAll;
}
// This one value feeds the cell bounds, the content bounds, the height and the width of a header,
// so changing it moves all of them together.
int TuiCustomLookAndFeelPainter::HeaderBorderWidth() {
    return 0;
}

TRect TuiCustomLookAndFeelPainter::HeaderCellBoundsByNeighbors(const TRect& R, TuiNeighbors ANeighbors,
                                                               TuiBorders ABorders) {
    // A side that is asked for but not owned by this cell is pushed outwards by one border width.
    // HeaderContentBounds later takes the same width off that side, so the content ends up at the
    // original edge. With a width of 1 and an unowned left border, a left of 10 becomes 9 here and
    // 10 again there. Sides that are owned, or not asked for, stay as they are.
    const TuiBorders own = HeaderBorderSides(ANeighbors);
    const int w = HeaderBorderWidth();
    TRect result = R;
    if (ABorders.Contains(bLeft) && !own.Contains(bLeft)) result.left -= w;
    if (ABorders.Contains(bTop) && !own.Contains(bTop)) result.top -= w;
    if (ABorders.Contains(bRight) && !own.Contains(bRight)) result.right += w;
    if (ABorders.Contains(bBottom) && !own.Contains(bBottom)) result.bottom += w;
    return result;
}

TRect TuiCustomLookAndFeelPainter::HeaderContentBounds(const TRect& R, TuiBorders ABorders) {
    // Only the sides present in ABorders lose space; on the others the content reaches the edge of
    // R. R is not checked for size, so a cell narrower than its two side borders gives a rectangle
    // with left beyond right.
    const int w = HeaderBorderWidth();
    TRect result = R;
    if (ABorders.Contains(bLeft)) result.left += w;
    if (ABorders.Contains(bTop)) result.top += w;
    if (ABorders.Contains(bRight)) result.right -= w;
    if (ABorders.Contains(bBottom)) result.bottom -= w;
    return result;
}

bool TuiCustomLookAndFeelPainter::HeaderFlag1() {
    return true;
}

int TuiCustomLookAndFeelPainter::HeaderHeight(int AFontHeight) {
    // Room for a top and a bottom border plus 4 pixels is added to the font height, whichever
    // borders a given cell really has. With the base width of 0, a font height of 13 gives 17
    // before the touch adjustment, which works on the variable in place and so must come before
    // the return.
    int height = AFontHeight + 2 * HeaderBorderWidth() + 4;
    ovAdjustToTouchableSize(height);
    return height;
}

int TuiCustomLookAndFeelPainter::HeaderControlSectionBorderWidth(TuiPainterButtonState) {
    return 1;
}

TRect TuiCustomLookAndFeelPainter::HeaderControlSectionTextBounds(const TRect& R,
                                                                  TuiPainterButtonState AState) {
    // A pressed section moves its text one pixel right and down without changing the size of the
    // text area, so alignment and wrapping stay the same.
    return AState == ovbsPressed ? uiShiftRect(R, 1, 1) : R;
}

TRect TuiCustomLookAndFeelPainter::HeaderControlSectionContentBounds(const TRect& R,
                                                                     TuiPainterButtonState AState) {
    // The border width is asked for by state, so a painter may vary the inset between states; the
    // base answers 1 for each of them.
    const int w = HeaderControlSectionBorderWidth(AState);
    return uiGrowRect(R, -w, -w);
}

// The rule is "+ the left border's width, − the right border's width"; a cell with both borders keeps
// text width + 4.
int TuiCustomLookAndFeelPainter::HeaderWidth(TuiCanvas* ACanvas, TuiBorders ABorders,
                                             const std::string& AText, TFont* AFont) {
    // The width is measured with the font the canvas holds, so AFont must be selected first. It
    // stays selected afterwards, and a null AFont measures with the current one.
    if (AFont != nullptr) ACanvas->SetFont(AFont);
    int width = ACanvas->TextWidth(AText) + 4;
    if (ABorders.Contains(bLeft)) width += HeaderBorderWidth();
    if (ABorders.Contains(bRight)) width -= HeaderBorderWidth();
    return width;
}

bool TuiCustomLookAndFeelPainter::HeaderFlag2() {
    return false;
}

TSize TuiCustomLookAndFeelPainter::SortingMarkAreaSize() {
    // The width is a fixed column, wider in touch mode, and does not follow the mark's own width.
    // The height comes from SortingMarkExtent and is therefore 0 in the base.
    return TSize{ovTouchModeOn() ? 20 : 16, SortingMarkExtent().cy};
}
TSize TuiCustomLookAndFeelPainter::SortingMarkExtent() {
    // A zero extent makes DrawSortingTriangle return at once, so a painter that uses the triangle
    // has to supply a real size here.
    return TSize{0, 0};
}
TSize TuiCustomLookAndFeelPainter::BarredSortingMarkSize() {
    return TSize{0, 0};
}

void TuiCustomLookAndFeelPainter::DrawAreaBackground(TuiCanvas* ACanvas, const TRect& R, bool ATransparent,
                                                     TColor AColor, TBitmap* ABitmap) {
    DrawBackgroundArea(ACanvas, R, ATransparent, AColor, ABitmap);
}
int TuiCustomLookAndFeelPainter::AreaFlag1() {
    return 0;
}
TColor TuiCustomLookAndFeelPainter::SchemeBackgroundColor(bool AWindow) {
    return AWindow ? clWindow : Office11SchemeBackgroundColor;
}
TColor TuiCustomLookAndFeelPainter::SchemeColor1() {
    return Office11SchemeColor1;
}
TColor TuiCustomLookAndFeelPainter::SchemeColor2() {
    return Office11SchemeColor2;
}
bool TuiCustomLookAndFeelPainter::HeaderFlag1Alias() {
    // Goes through HeaderFlag1 instead of repeating its value, so the two cannot drift apart.
    return HeaderFlag1();
}

void TuiCustomLookAndFeelPainter::DrawMenuItemBackground(TuiCanvas* ACanvas, const TRect& R,
                                                         TuiPainterButtonState AState, bool) {
    // Only the hot state gets a frame as well as a fill. States without a case of their own take
    // the plain face colour, and the trailing bool has no effect on the result.
    switch (AState) {
    case ovbsHot:
        ACanvas->FrameRect(R, clBtnShadow, 1, uiBordersAll, true);
        ACanvas->FillRect(R, clGradientInactiveCaption);
        break;
    case ovbsPressed:
        ACanvas->FillRect(R, DefaultHighlightColor2());
        break;
    case ovbsDisabled:
        ACanvas->FillRect(R, clInactiveCaption);
        break;
    default:
        ACanvas->FillRect(R, DefaultFaceColor4());
        break;
    }
}

void TuiCustomLookAndFeelPainter::DrawTabItemFrame(TuiCanvas* ACanvas, const TRect& R,
                                                   TuiPainterButtonState AState, TuiBorders ABorders) {
    // Hot is the only state that changes the frame colour; pressed and disabled items keep the
    // shadow colour of a normal one.
    ACanvas->FrameRect(R, AState == ovbsHot ? DefaultHighlightColor2() : clBtnShadow, 1, ABorders, true);
}

void TuiCustomLookAndFeelPainter::DrawTabItemBackground(TuiCanvas* ACanvas, const TRect& R, int, bool,
                                                        TuiPainterButtonState AState) {
    DrawTabItemFrame(ACanvas, R, AState, uiBordersAll);
    // A hot item is filled with the same highlight colour as its frame, so the two read as one
    // block. Disabled items change only the fill, and a pressed item looks like a normal one.
    TColor colour = DefaultFaceColor4();
    if (AState == ovbsHot) colour = DefaultHighlightColor2();
    if (AState == ovbsDisabled) colour = clInactiveCaption;
    ACanvas->FillRect(R, colour);
}

void TuiCustomLookAndFeelPainter::DrawFramedFaceItem(TuiCanvas* ACanvas, const TRect& R, int,
                                                     TuiPainterButtonState AState, TuiBorders ABorders) {
    // The state shows only in the frame here. The fill stays the face colour even when hot or
    // disabled, unlike DrawTabItemBackground.
    DrawTabItemFrame(ACanvas, R, AState, ABorders);
    ACanvas->FillRect(R, DefaultFaceColor4());
}

void TuiCustomLookAndFeelPainter::DrawExpandChevronButton(TuiCanvas* ACanvas, const TRect& R,
                                                          TuiPainterButtonState AState, bool AExpanded) {
    // Mind the argument order: DrawGroupExpander takes the expanded flag before the state, the
    // reverse of this method.
    DrawGroupExpander(ACanvas, R, AExpanded, AState);
}

TRect TuiCustomLookAndFeelPainter::ItemContentMargins1() {
    return {};
}
TRect TuiCustomLookAndFeelPainter::ItemContentMargins2() {
    return {};
}
int TuiCustomLookAndFeelPainter::AreaMetric1() {
    return 0;
}
int TuiCustomLookAndFeelPainter::AreaMetric2() {
    return 1;
}
TuiBorders TuiCustomLookAndFeelPainter::ItemBorderSides() {
    return uiBordersAll;
}

// ---- Sorting triangles

void TuiCustomLookAndFeelPainter::DrawSortingTriangle(TuiCanvas* ACanvas, const TRect& R, TColor ADarkColor,
                                                      TColor ALightColor, bool AAscending) {
    // The size of the mark comes from SortingMarkExtent; R only supplies the centre, so a small R
    // does not shrink the mark. An extent without area draws nothing.
    const TSize extent = SortingMarkExtent();
    const int w = extent.cx, h = extent.cy;
    if (w <= 0 || h <= 0) return;
    // All rows are counted from the apex row e in steps of s, so the same line code draws a mark
    // pointing up (s = 1) or down (s = -1).
    const int s = AAscending ? 1 : -1;
    int cx = (R.left + R.right) / 2;
    // An even width has no middle pixel, so cx becomes the left one of the middle pair. For R from
    // 0 to 20 and a width of 8, cx is 9 and the mark spans columns 6 to 13, with 6 free columns on
    // each side.
    if (w % 2 == 0) --cx;
    // Both directions fill the same rows. With R from 0 to 20 and a height of 7, the ascending
    // apex is row 6 with its base in row 12, and the descending apex is row 12 with its base in
    // row 6.
    const int e = AAscending ? (R.top + R.bottom - h) / 2 : (R.top + R.bottom + h) / 2 - 1;
    const int half = w / 2;
    // The reach to the right (half) and to the left (half2) plus the centre column must add up to
    // w: 4 + 3 + 1 for a width of 8, 3 + 3 + 1 for 7. The difference between them also puts the
    // right edge's apex at cx + 1 for even widths and at cx for odd ones.
    const int half2 = w % 2 == 0 ? half - 1 : half;
    TPen* pen = ACanvas->Pen();
    pen->SetColor(ALightColor);
    // The right edge is drawn twice from neighbouring rows to the same apex, which makes the
    // slanted light line heavier than a single stroke.
    ACanvas->MoveTo(cx + half, e + (h - 2) * s);
    ACanvas->LineTo(cx + half - half2, e);
    ACanvas->MoveTo(cx + half, e + (h - 1) * s);
    ACanvas->LineTo(cx + half - half2, e);
    // The base line, light under an ascending mark and dark under a descending one.
    pen->SetColor(AAscending ? ALightColor : ADarkColor);
    ACanvas->MoveTo(cx + half, e + (h - 1) * s);
    ACanvas->LineTo(cx - half2, e + (h - 1) * s);
    pen->SetColor(ADarkColor);
    // Continues from where the base line ended, so no MoveTo may come between them. LineTo leaves
    // out its last pixel, and the second stroke, starting at the apex and running back down, fills
    // that pixel in dark. Drawing the left edge last also lets dark win wherever the edges meet.
    ACanvas->LineTo(cx, e);
    ACanvas->MoveTo(cx, e);
    ACanvas->LineTo(cx - half2, e + (h - (w % 2)) * s);
}

void TuiCustomLookAndFeelPainter::DrawBarredSortingTriangle(TuiCanvas* ACanvas, const TRect& R,
                                                            TColor ADarkColor, TColor ALightColor,
                                                            bool AAscending) {
    // The bar takes its width from SortingMarkExtent, the same source as the triangle, so both
    // stay equally wide. The centring must match DrawSortingTriangle as well, or the bar would sit
    // a pixel to one side.
    const TSize extent = SortingMarkExtent();
    const int w = extent.cx;
    int cx = (R.left + R.right) / 2;
    if (w % 2 == 0) --cx;
    const int half = w / 2;
    const int half2 = w % 2 == 0 ? half - 1 : half;
    ACanvas->Pen()->SetColor(ADarkColor);
    ACanvas->MoveTo(cx - half2, R.top);
    // The extra 1 makes up for the end pixel LineTo leaves out: with a width of 8 the bar covers
    // cx - 3 to cx + 4. With a zero extent, half2 becomes -1, start and end meet at cx + 1, and no
    // bar appears.
    ACanvas->LineTo(cx + half + 1, R.top);
    // The light row under the bar gives it relief. With equal colours it would only make the bar
    // two pixels thick, so it is skipped.
    if (ADarkColor != ALightColor) {
        ACanvas->Pen()->SetColor(ALightColor);
        ACanvas->MoveTo(cx - half2, R.top + 1);
        ACanvas->LineTo(cx + half + 1, R.top + 1);
    }
    TRect below = R;
    // Lowering the top edge moves the centre the triangle is placed on, and so pushes it down by
    // about half this amount. It does not reserve rows for the bar: a mark nearly as tall as R can
    // still touch it.
    below.top += AAscending ? 2 : 1;
    DrawSortingTriangle(ACanvas, below, ADarkColor, ALightColor, AAscending);
}

// ---- Footers

int TuiCustomLookAndFeelPainter::FooterBorderWidth() {
    return 0;
}
int TuiCustomLookAndFeelPainter::FooterCellBorderWidth() {
    return 0;
}
int TuiCustomLookAndFeelPainter::FooterCellSpacing() {
    return 0;
}
bool TuiCustomLookAndFeelPainter::IsFooterCellDrawnFirst() {
    return true;
}
TColor TuiCustomLookAndFeelPainter::FooterSeparatorColor() {
    return clBtnShadow;
}
int TuiCustomLookAndFeelPainter::FooterSeparatorSize() {
    return 1;
}

void TuiCustomLookAndFeelPainter::DrawFooterCell(TuiCanvas* ACanvas, const TRect& R, TAlignment AHorz,
                                                 TVerticalAlignment AVert, bool AMultiLine,
                                                 const std::string& AText, TFont* AFont, TColor ATextColor,
                                                 TColor ABkColor,
                                                 const TuiPainterBackgroundEvent& AOnDrawBackground) {
    // Same order as in DrawHeader: frame first, content over it. Both receive the full R, and the
    // content call works out its own inset.
    DrawFooterCellFrame(ACanvas, R);
    DrawFooterCellContent(ACanvas, R, AHorz, AVert, AMultiLine, AText, AFont, ATextColor, ABkColor,
                          AOnDrawBackground);
}

void TuiCustomLookAndFeelPainter::DrawFooterCellContent(TuiCanvas* ACanvas, const TRect& R, TAlignment AHorz,
                                                        TVerticalAlignment AVert, bool AMultiLine,
                                                        const std::string& AText, TFont* AFont,
                                                        TColor ATextColor, TColor ABkColor,
                                                        const TuiPainterBackgroundEvent& AOnDrawBackground) {
    // Footer cells have no button states and never ask for an end ellipsis, so those arguments are
    // fixed here. The fill and text areas are derived separately from the same R.
    DrawContentArea(ACanvas, FooterCellContentBounds(R), FooterCellTextBounds(R), ovbsDefault, AHorz, AVert,
                    AMultiLine, false, AText, AFont, ATextColor, ABkColor, AOnDrawBackground, true);
}

void TuiCustomLookAndFeelPainter::DrawFooterFrame(TuiCanvas*, const TRect&) {}

void TuiCustomLookAndFeelPainter::DrawFooterBorderWithSeparator(TuiCanvas* ACanvas, const TRect& R,
                                                                TuiBorders) {
    // The separator takes the top rows and the frame gets what is left, so the two do not overlap.
    // With a top of 100 and a size of 1, the separator fills row 100 and the frame starts at 101.
    // The size is read once so that both parts use the same value.
    const int size = FooterSeparatorSize();
    DrawFooterSeparator(ACanvas, TRect{R.left, R.top, R.right, R.top + size});
    TRect rest = R;
    rest.top += size;
    DrawFooterFrame(ACanvas, rest);
}

void TuiCustomLookAndFeelPainter::DrawFooterCellFrame(TuiCanvas*, const TRect&) {}

void TuiCustomLookAndFeelPainter::DrawFooterBackground(TuiCanvas* ACanvas, const TRect& R,
                                                       const TuiViewParams& AParams) {
    if (!uiIsRectEmpty(R)) ACanvas->FillRectWithParams(R, AParams);
}

void TuiCustomLookAndFeelPainter::DrawFooterSeparator(TuiCanvas* ACanvas, const TRect& R) {
    ACanvas->FillRect(R, FooterSeparatorColor());
}

// ---- Filter-row buttons

void TuiCustomLookAndFeelPainter::DrawFilterGlyph(TuiCanvas* ACanvas, const TRect& R,
                                                  TuiPainterButtonState AState, bool AActive) {
    // The glyph keeps its 6 by 6 size and is only centred in R, so a larger button does not
    // enlarge it.
    const TRect square = uiCentreRectIn(R, 6, 6);
    const int x = square.left, y = square.top;
    ACanvas->Pen()->SetColor(FilterGlyphColor(AState, AActive));
    // Offsets from the square's corner trace a funnel: a bar from 0 to 5, a step in to 1 and 4,
    // and a stem from 2 to 3 ending in row 5. The first point is repeated at the end because a
    // polyline does not close itself. Only the outline is drawn; the inside is left unpainted.
    static constexpr int Points[13][2] = {{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 3}, {3, 3}, {3, 5},
                                          {2, 5}, {2, 3}, {1, 3}, {1, 2}, {0, 2}, {0, 0}};
    std::vector<TPoint> line;
    for (const auto& p : Points)
        line.push_back(TPoint{x + p[0], y + p[1]});
    ACanvas->Polyline(line);
}

void TuiCustomLookAndFeelPainter::DrawFilterGlyphButton(TuiCanvas* ACanvas, const TRect& R,
                                                        TuiPainterButtonState AState, bool AActive) {
    // The clear brush makes Rectangle draw its outline without filling, so the background inside
    // the button is kept. The solid style is set again only after the glyph, and a style the
    // caller had chosen before is not brought back.
    ACanvas->Brush()->SetStyle(bsClear);
    ACanvas->Pen()->SetColor(FilterGlyphColor(AState, AActive));
    ACanvas->Rectangle(R);
    DrawFilterGlyph(ACanvas, R, AState, AActive);
    ACanvas->Brush()->SetStyle(bsSolid);
}

void TuiCustomLookAndFeelPainter::DrawFilterCheckButton(TuiCanvas* ACanvas, const TRect& R,
                                                        TuiPainterButtonState AState, bool AChecked) {
    DrawCheckButton(ACanvas, R, AState, AChecked);
}

void TuiCustomLookAndFeelPainter::DrawFilterClearButton(TuiCanvas* ACanvas, const TRect& R,
                                                        TuiPainterButtonState AState) {
    // The background must come first, since the cross is drawn straight onto it. The cross
    // receives the result of ButtonGlyphState rather than AState, so that function decides whether
    // it takes the pressed offset.
    DrawCloseButtonBackground(ACanvas, R, AState);
    DrawCloseCross(ACanvas, R, ButtonSignColor(AState, clDefault), ButtonGlyphState(AState));
}

void TuiCustomLookAndFeelPainter::DrawCloseCross(TuiCanvas* ACanvas, const TRect& R, TColor AColor,
                                                 TuiPainterButtonState AState) {
    // The arm length comes from the width in FilterClearButtonSize and not from R. It is made odd
    // so that the two diagonals cross on a single pixel: 16 / 2 = 8 becomes 7. For R of 0,0,16,14
    // the cross starts at x = 4, y = 3.
    int side = FilterClearButtonSize().cx / 2;
    if (side % 2 == 0) --side;
    ACanvas->Pen()->SetColor(AColor);
    int x = (R.left + R.right - side) / 2, y = (R.top + R.bottom - side) / 2;
    if (AState == ovbsPressed) {
        ++x;
        ++y;
    }
    // Each diagonal is drawn twice, one column apart, which makes the strokes two pixels wide and
    // the cross side + 1 wide.
    for (int pass = 0; pass < 2; ++pass) {
        const int px = x + pass;
        ACanvas->MoveTo(px, y);
        ACanvas->LineTo(px + side, y + side);
        // The rising stroke starts in the last row and aims one row above the top, because LineTo
        // omits its end pixel. Both diagonals thus cover the rows y to y + side - 1.
        ACanvas->MoveTo(px, y + side - 1);
        ACanvas->LineTo(px + side, y - 1);
    }
}

void TuiCustomLookAndFeelPainter::DrawFilterComboButton(TuiCanvas*, const TRect&, TuiPainterButtonState,
                                                        bool) {}

void TuiCustomLookAndFeelPainter::DrawFilterPanelBackground(TuiCanvas* ACanvas, const TRect& R,
                                                            bool ATransparent, TColor AColor,
                                                            TBitmap* ABitmap) {
    DrawBackgroundArea(ACanvas, R, ATransparent, AColor, ABitmap);
}

TSize TuiCustomLookAndFeelPainter::FilterCheckButtonSize() {
    return TSize{13, 13};
}
// DrawCloseCross derives the size of its cross from this width, so changing the button size
// changes the cross too.
TSize TuiCustomLookAndFeelPainter::FilterClearButtonSize() {
    return TSize{16, 14};
}
TSize TuiCustomLookAndFeelPainter::FilterGlyphButtonSize() {
    // Only the width is given and adjusted for touch; the height of 0 means the painter sets none
    // of its own.
    int width = 15;
    ovAdjustToTouchableSize(width);
    return TSize{width, 0};
}
TSize TuiCustomLookAndFeelPainter::FilterSmallGlyphSize() {
    return TSize{10, 10};
}

// ---- Tabs

void TuiCustomLookAndFeelPainter::DrawTab(TuiCanvas*, const TRect&, const TRect&, TuiPainterButtonState, int,
                                          bool, bool, const std::string&) {}
void TuiCustomLookAndFeelPainter::DrawTabFrame(TuiCanvas*, const TRect&, int, TuiBorders, bool) {}
void TuiCustomLookAndFeelPainter::DrawTabStripFrame(TuiCanvas*, const TRect&, TuiBorders, bool) {}
// False goes together with the empty tab and tab frame methods above and the zero tab border
// width: the base painter puts nothing on the canvas for tabs.
bool TuiCustomLookAndFeelPainter::HasOwnTabDrawing() {
    return false;
}
bool TuiCustomLookAndFeelPainter::AreTabsHotTracked() {
    return false;
}
int TuiCustomLookAndFeelPainter::TabBorderWidth(bool) {
    return 0;
}

// ---- Indicators

void TuiCustomLookAndFeelPainter::DrawIndicatorCustomizeMark(TuiCanvas* ACanvas, const TRect& R,
                                                             TColor AColor) {
    ACanvas->Pen()->SetColor(AColor);
    // Taking 6 off the width leaves 3 pixels free on either side. In an R from 0 to 12, w is 6 and
    // each line covers columns 5 to 8. R must be wider than 8 pixels for a line to appear to the
    // right of its start.
    const int w = (R.right - R.left) - 6;
    // Five lines two rows apart take up 9 rows, hence the 9 in the centring. In a height of 20
    // they fall on rows 5, 7, 9, 11 and 13.
    const int y0 = (R.top + R.bottom - 9) / 2;
    for (int i = 0; i < 5; ++i) {
        const int y = y0 + 2 * i;
        ACanvas->MoveTo(R.left + 5, y);
        ACanvas->LineTo(R.left + 3 + w, y);
        // The first, third and fifth lines get a dot in front, separated from the line by one
        // empty column.
        if (i % 2 == 0) ACanvas->SetPixels(R.left + 3, y, AColor);
    }
}

void TuiCustomLookAndFeelPainter::DrawIndicatorGlyph(TuiCanvas* ACanvas, const TRect& R, int AKind) {
    TuiImageList* images = uiPainterIndicatorImages();
    // Kinds count from 1 while images count from 0, so kind 1 draws image 0 and a kind of 0 or
    // below means no glyph. The null test has to come before the list is asked for its size.
    if (AKind <= 0 || images == nullptr) return;
    const int x = (R.left + R.right - images->Width()) / 2, y = (R.top + R.bottom - images->Height()) / 2;
    // An index the list does not hold draws nothing.
    if (AKind - 1 < images->Count()) images->Draw(ACanvas->Canvas(), x, y, AKind - 1, true);
}

void TuiCustomLookAndFeelPainter::DrawIndicatorItem(TuiCanvas* ACanvas, const TRect& R, int AKind,
                                                    TColor ABkColor,
                                                    const TuiPainterBackgroundEvent& AOnDrawBackground) {
    // The item is an empty-text header with R as both cell and text area. Its borders are those
    // HeaderBorderSides gives for a cell with neighbours above and below, so stacked indicators
    // can share edges in painters that look at neighbours; the base returns all four. The glyph
    // has to follow, or the header background would cover it.
    DrawHeader(ACanvas, R, R, TuiNeighbors{}, HeaderBorderSides(TuiNeighbors{nTop, nBottom}), ovbsNormal,
               taLeftJustify, taVerticalCenter, false, false, {}, nullptr, clNone, ABkColor,
               AOnDrawBackground);
    DrawIndicatorGlyph(ACanvas, R, AKind);
}

void TuiCustomLookAndFeelPainter::DrawIndicatorItemEx(TuiCanvas* ACanvas, const TRect& R, int AKind,
                                                      TColor ABkColor,
                                                      const TuiPainterBackgroundEvent& AOnDrawBackground) {
    // Differs from DrawIndicatorItem in asking for all four borders directly instead of through
    // HeaderBorderSides, and in going through DrawHeaderEx. The glyph is again drawn last, on top
    // of the background.
    DrawHeaderEx(ACanvas, R, R, TuiNeighbors{}, uiBordersAll, ovbsNormal, taLeftJustify, taVerticalCenter,
                 false, false, {}, nullptr, clNone, ABkColor, AOnDrawBackground);
    DrawIndicatorGlyph(ACanvas, R, AKind);
}

bool TuiCustomLookAndFeelPainter::IndicatorFlag1() {
    return true;
}
