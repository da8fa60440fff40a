// Default painter code for everything not covered by the other Painter*.cpp files: navigator buttons,
// the clock, zoom/back buttons, picture buttons, captions, group boxes, paired lines, sliders,
// splitters, previews, the path edit, drop-downs, small buttons and item frames.
#include "platform/gdi/Gdi.h"
#include "platform/gdi/PictureScaling.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Pen.h"
#include "platform/win/WinMetrics.h"
#include "platform/win/WinUser.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Bitmaps.h"
#include "ui/core/graphics/Colors.h"
#include "ui/core/graphics/ImageDrawing.h"
#include "ui/core/graphics/Region.h"
#include "ui/core/graphics/ScreenMetrics.h"
#include "ui/core/graphics/TextDrawing.h"
#include "ui/core/graphics/TextFlags.h"
#include "ui/core/platform/GdiPlusDrawing.h"
#include "ui/core/platform/GdiPlusImage.h"
#include "ui/painters/lookandfeel/LookAndFeelPainter.h"

#include <algorithm>
#include <cmath>

// ---- Navigation buttons and markers

void TuiCustomLookAndFeelPainter::NavigationButtonMetrics(bool AIsNext, TRect& ABorders, bool& AHasTextArea,
                                                          TSize& AArrowSize) {
    // The margins are two pixels on the framed side and zero on the open one: a next button has no
    // right margin, matching the right edge that DrawSchedulerNavButtonContent leaves without a
    // frame.
    ABorders = AIsNext ? TRect{2, 6, 0, 6} : TRect{0, 6, 2, 6};
    AHasTextArea = true;
    AArrowSize = TSize{7, 7};
}

// ABounds is both input and output: the caller passes the wanted button rectangle and gets back
// the one to paint. The text runs rotated, so a text's cx is measured against the height of
// ATextRect, not its width.
void TuiCustomLookAndFeelPainter::CalculateSchedulerNavigationButtonRects(bool AIsNext, bool AArrowOnly,
                                                                          const TSize& ATextSize1,
                                                                          const TSize& ATextSize2,
                                                                          TRect& ABounds, TRect& ATextRect,
                                                                          TRect& AArrowRect) {
    TRect borders;
    bool hasText = false;
    TSize arrow;
    NavigationButtonMetrics(AIsNext, borders, hasText, arrow);
    // The arrow gets a band three times its own height, so a 7 pixel arrow gives b = 21.
    const int b = 3 * arrow.cy;
    // Without text the button is cut or grown to the arrow band plus the top and bottom margins,
    // 21 + 6 + 6 = 33 pixels, around the vertical centre of the old bounds. The empty ATextRect is
    // what later makes DrawSchedulerNavigationButton skip the text.
    if (AArrowOnly || !hasText) {
        ATextRect = TRect{};
        ABounds = uiCentreRectVert(ABounds, b + borders.top + borders.bottom);
        AArrowRect = uiCentreSizeIn(ABounds, arrow);
        return;
    }
    const TRect content = uiShrinkRectByMargins(ABounds, borders);
    AArrowRect = uiCentreSizeIn(TRect{content.left, content.top, content.right, content.top + b}, arrow);
    // The text starts five pixels below the arrow band and stops two arrow heights above the
    // content's bottom. Bounds 120 high give a content of 108, so the text rectangle runs from 26
    // to 94 and is 68 high.
    ATextRect = TRect{content.left, content.top + b + 5, content.right, content.bottom - 2 * arrow.cy};
    // Measuring the longer of the two texts gives the same height whichever of them is shown. With
    // texts of 80 and 95 and 68 pixels available, d is 27: the bounds grow from 120 to 174 and the
    // text rectangle from 68 to 122. The arrow moves up by the same 27, so it keeps its distance
    // from the top edge.
    const int d = std::max(ATextSize1.cx, ATextSize2.cx) - (ATextRect.bottom - ATextRect.top);
    if (d >= 1) {
        AArrowRect = uiShiftRect(AArrowRect, 0, -d);
        ATextRect.top -= d;
        ATextRect.bottom += d;
        ABounds.top -= d;
        ABounds.bottom += d;
    }
}

// Paints two nested bevels that both leave out the side facing the edge, so the button seems to
// run on past it. The face has to be filled first because the frames and the arrow lie on top of
// it.
void TuiCustomLookAndFeelPainter::DrawSchedulerNavButtonContent(TuiCanvas* ACanvas, const TRect& R,
                                                                const TRect& AArrowRect, bool AIsNext,
                                                                TuiPainterButtonState AState) {
    ACanvas->FillRect(R, clBtnFace);
    const TuiBorders sides = AIsNext ? TuiBorders{bLeft, bTop, bBottom} : TuiBorders{bTop, bRight, bBottom};
    ACanvas->DrawComplexFrame(R, clBtnShadow, clBtnShadow, sides);
    // The inner bevel moves in by one pixel at the top, the bottom and the one framed side. The
    // open side stays put, so both bevels reach it.
    TRect r = uiGrowRectSides(R, 0, -1, 0, -1);
    if (AIsNext)
        ++r.left;
    else
        --r.right;
    // Pressed puts the dark colour at the top and left and the light one at the bottom and right,
    // which reads as sunken. Every other state, disabled included, gets the raised order.
    if (AState == ovbsPressed)
        ACanvas->DrawComplexFrame(r, clBtnShadow, clBtnHighlight, sides);
    else
        ACanvas->DrawComplexFrame(r, clBtnHighlight, clBtnFace, sides);
    DrawSchedulerNavButtonArrow(ACanvas, AArrowRect, AIsNext, ButtonSignColor(AState, clDefault));
}

// Draws a chevron pointing at a vertical bar. Two strokes, each two pixels wide, start at the top
// and bottom rows and move one pixel sideways per row until they meet in the middle.
void TuiCustomLookAndFeelPainter::DrawSchedulerNavButtonArrow(TuiCanvas* ACanvas, const TRect& R,
                                                              bool AIsNext, TColor AColor) {
    const int height = R.bottom - R.top;
    // Rounding up lets an odd height reach its middle row: for 7 rows n is 4 and both strokes end
    // on row 3. For 8 rows n is also 4 and they end on the neighbouring rows 3 and 4.
    const int n = (height + 1) / 2;
    // x is the left pixel of a two-pixel stroke, hence the - 2 when starting from the right edge.
    // In a 7 pixel arrow, x goes from 0 to 3 for next and from 5 to 2 for previous, counted from
    // R.left.
    int x = AIsNext ? R.left : R.right - 2;
    const int step = AIsNext ? 1 : -1;
    int top = R.top, bottom = R.bottom - 1;
    for (int i = 0; i < n; ++i) {
        ACanvas->FillRect(TRect{x, top, x + 2, top + 1}, AColor);
        ACanvas->FillRect(TRect{x, bottom, x + 2, bottom + 1}, AColor);
        x += step;
        ++top;
        --bottom;
    }
    // The bar stands on the side the chevron points to: the last column for next, the first for
    // previous.
    const int column = AIsNext ? R.right - 1 : R.left;
    ACanvas->FillRect(TRect{column, R.top, column + 1, R.bottom}, AColor);
}

void TuiCustomLookAndFeelPainter::DrawSchedulerNavigationButton(TuiCanvas* ACanvas, const TRect& R,
                                                                bool AIsNext, TuiPainterButtonState AState,
                                                                const std::string& AText,
                                                                const TRect& ATextRect,
                                                                const TRect& AArrowRect) {
    DrawSchedulerNavButtonContent(ACanvas, R, AArrowRect, AIsNext, AState);
    // The colour is asked for twice. The first call, with clDefault, only finds out whether the
    // state hides the text by answering clNone; the second passes the canvas font's colour as the
    // fallback for drawing.
    if (uiIsRectEmpty(ATextRect) || NavigationButtonTextColor(AIsNext, AState, clDefault) == clNone) return;
    const TColor colour = NavigationButtonTextColor(AIsNext, AState, ACanvas->Font()->Color());
    uiDrawRotatedText(ACanvas, AText, ATextRect, raPlus90, colour, 37);
}

void TuiCustomLookAndFeelPainter::DrawNavigatorButton(TuiCanvas* ACanvas, const TRect& R,
                                                      TuiPainterButtonState AState) {
    DrawButton(ACanvas, R, {}, AState);
}

void TuiCustomLookAndFeelPainter::DrawNavigatorHeader(TuiCanvas* ACanvas, const TRect& R,
                                                      const std::string& AText, TuiNeighbors ANeighbors,
                                                      const TuiViewParams& AParams, int AArrowFlags,
                                                      int ASideWidth,
                                                      const TuiPainterBackgroundEvent& AOnDrawBackground) {
    // R serves as both the bounds and the text area, so the centred text ignores the space taken
    // by the side arrows. The arrows come afterwards, since the header background would cover
    // them.
    DrawHeader(ACanvas, R, R, ANeighbors, HeaderBorderSides(ANeighbors), ovbsNormal, taCenter,
               taVerticalCenter, false, false, AText, AParams.Font, AParams.TextColor, AParams.Color,
               AOnDrawBackground);
    DrawHeaderSideArrows(ACanvas, R, AArrowFlags, ASideWidth, clWindowText);
}

void TuiCustomLookAndFeelPainter::DrawHeaderSideArrows(TuiCanvas* ACanvas, const TRect& R, int AArrowFlags,
                                                       int, TColor AColor) {
    // Each arrow gets a square as wide as the header is high, and the width parameter is not used
    // here. In a header from 0 to 200 that is 20 high, the left arrow takes 0 to 20 and the right
    // one 180 to 200. Bits 4 and 8 are independent, so both arrows can appear.
    const int side = R.bottom - R.top;
    if ((AArrowFlags & 4) != 0)
        DrawArrowShape(ACanvas, TRect{R.left, R.top, R.left + side, R.bottom}, adLeft, AColor);
    if ((AArrowFlags & 8) != 0)
        DrawArrowShape(ACanvas, TRect{R.right - side, R.top, R.right, R.bottom}, adRight, AColor);
}

void TuiCustomLookAndFeelPainter::DrawContentBorder(TuiCanvas* ACanvas, const TRect& R) {
    DrawBorderFrame(ACanvas, R);
}

void TuiCustomLookAndFeelPainter::DrawSchedulerEventProgressBar(TuiCanvas* ACanvas, const TRect& R,
                                                                const TRect& ABarRect,
                                                                const TuiViewParams& AParams,
                                                                bool ASelected) {
    // A selected event keeps the background already on the canvas. Otherwise the fill stays one
    // pixel inside R, where the frame drawn next will not cover it.
    if (!ASelected) ACanvas->FillRectWithParams(uiGrowRect(R, -1, -1), AParams);
    ACanvas->FrameRect(R, static_cast<TColor>(0x808080));
    ACanvas->FillRect(ABarRect, clNavy);
}

TRect TuiCustomLookAndFeelPainter::EventProgressMargins() {
    return TRect{2, 2, 2, 2};
}

// The shape is a bar with a notch cut into its bottom edge, whose sides slope at 45 degrees
// because a is taken off both x and y. For R = {0, 0, 21, 12}, r is {0, 2, 20, 10} and a is 4, so
// the notch's flat top runs from (4, 6) to (16, 6).
void TuiCustomLookAndFeelPainter::DrawNotchedMarker(TuiCanvas* ACanvas, const TRect& R, TColor AColor) {
    const TRect r{R.left, R.top + 2, R.right - 1, R.bottom - 2};
    const int a = (r.bottom - r.top) / 2;
    ACanvas->SetBrushColor(AColor);
    ACanvas->Pen()->SetColor(clBlack);
    ACanvas->Polygon({TPoint{r.left, r.top}, TPoint{r.right, r.top}, TPoint{r.right, r.bottom},
                      TPoint{r.right - a, r.bottom - a}, TPoint{r.left + a, r.bottom - a},
                      TPoint{r.left, r.bottom}});
}

void TuiCustomLookAndFeelPainter::DrawCaptionCell(TuiCanvas* ACanvas, const TRect& R, TColor ABkColor,
                                                  const TuiPainterBackgroundEvent& AOnDrawBackground) {
    // Only the header's background and borders are wanted here: the text is empty, so the null
    // font and the clNone text colour have nothing to draw.
    DrawHeader(ACanvas, R, R, TuiNeighbors{nLeft, nRight}, uiBordersAll, ovbsNormal, taLeftJustify,
               taVerticalCenter, false, false, {}, nullptr, clNone, ABkColor, AOnDrawBackground);
}

void TuiCustomLookAndFeelPainter::DrawDiamondMarker(TuiCanvas* ACanvas, const TRect& R) {
    int s = std::min(R.right - R.left, R.bottom - R.top);
    // The side is rounded down to an even number so that s / 2 is exact and the four points are
    // symmetrical. A 9 by 12 rectangle gives s = 8 and corners 4 pixels from the centre.
    s -= s % 2;
    const TRect r = uiCentreRectIn(R, s, s);
    ACanvas->SetBrushColor(static_cast<TColor>(0x808080));
    ACanvas->Pen()->SetColor(clBlack);
    ACanvas->Polygon({TPoint{r.left, r.top + s / 2}, TPoint{r.left + s / 2, r.top},
                      TPoint{r.left + s, r.top + s / 2}, TPoint{r.left + s / 2, r.top + s}});
}

void TuiCustomLookAndFeelPainter::DrawSplitterBorder(TuiCanvas*, const TRect&, const TuiViewParams&, bool) {}

TColor TuiCustomLookAndFeelPainter::NavigationButtonTextColor(bool, TuiPainterButtonState AState,
                                                              TColor ADefaultColor) {
    return ButtonSignColor(AState, ADefaultColor);
}

// ---- Edit buttons

void TuiCustomLookAndFeelPainter::DrawEditButton(TuiCanvas*, const TRect&, TuiPainterButtonState) {}
void TuiCustomLookAndFeelPainter::DrawEditButtonGlyph(TuiCanvas*, const TRect&, TuiPainterButtonState) {}
int TuiCustomLookAndFeelPainter::EditButtonTextIndent() {
    return 0;
}
// The edit button group is blank in this painter: the two draw methods paint nothing and the
// extent and text indent are zero, so the button takes no room.
TSize TuiCustomLookAndFeelPainter::EditButtonExtent() {
    return TSize{0, 0};
}
TColor TuiCustomLookAndFeelPainter::EditButtonCaptionColor(TuiPainterButtonState) {
    return clDefault;
}

// ---- Clock, zoom and back buttons

TSize TuiCustomLookAndFeelPainter::ClockFaceSize() {
    return TSize{130, 130};
}

// Draws the hour marks, then the background around them, then the hands from hour to second so
// that the later ones lie on top. The two radii are kept apart, so a rectangle that is not square
// gives an elliptical dial.
void TuiCustomLookAndFeelPainter::DrawClockFace(TuiCanvas* ACanvas, const TRect& R, double ATime,
                                                TColor ABkColor) {
    constexpr double Pi = 3.14159265358979323846;
    // The radii stop two pixels short of the edge because each mark reaches one pixel around its
    // centre. On a 130 pixel face the centre is 65 and the radius 63, so the rightmost mark covers
    // 127 to 129 and stays inside.
    const double f = (R.right - R.left) / 2.0 - 2, e = (R.bottom - R.top) / 2.0 - 2;
    const double cx = (R.left + R.right) / 2.0, cy = (R.top + R.bottom) / 2.0;
    // The marks are painted before the background, and each is taken out of the clip region so
    // that the fill flows around it. The saved region must come back before the hands are drawn,
    // or they would be cut wherever they cross a mark.
    ACanvas->SaveClipRegion();
    // Stepping through the 60 minutes by 5 gives twelve marks, 30 degrees apart.
    for (int i = 0; i < 60; i += 5) {
        const double angle = i * 2 * Pi / 60;
        const int x = static_cast<int>(std::lround(cx + f * std::cos(angle)));
        const int y = static_cast<int>(std::lround(cy + e * std::sin(angle)));
        ACanvas->SetPixels(x, y, static_cast<TColor>(0x808000));
        ACanvas->FillRect(TRect{x - 1, y - 1, x + 1, y}, static_cast<TColor>(0xFFFF00));
        ACanvas->FillRect(TRect{x - 1, y, x, y + 1}, static_cast<TColor>(0xFFFF00));
        ACanvas->FillRect(TRect{x, y + 1, x + 2, y + 2}, clBtnText);
        ACanvas->FillRect(TRect{x + 1, y, x + 2, y + 1}, clBtnText);
        ACanvas->ExcludeClipRect(TRect{x - 1, y - 1, x + 2, y + 2});
    }
    ACanvas->FillRect(R, ABkColor);
    ACanvas->RestoreClipRegion();
    const double fraction = ATime - std::floor(ATime);
    // Only the fraction of the day matters. Rounding a time just before midnight can give 86400,
    // which the remainder turns into 0 so that the hour never becomes 24. For example, 0.4375
    // gives 37800 seconds, which is 10:30:00.
    const int totalSeconds = static_cast<int>(std::lround(fraction * 86400)) % 86400;
    const int hour = totalSeconds / 3600, minute = totalSeconds / 60 % 60, second = totalSeconds % 60;
    // A hand is a four-cornered kite: a long tip, a short tail half a turn away, and two side
    // points a quarter turn to each side of the centre. Tip and tail scale with the dial's radii,
    // while the width is in plain pixels and does not stretch with it.
    auto hand = [&](double AAngle, double AWidth, double ATip, double ATail) {
        auto at = [&](double AAngleOf, double AScaleX, double AScaleY) {
            return TPoint{static_cast<LONG>(std::lround(cx + AScaleX * std::cos(AAngleOf))),
                          static_cast<LONG>(std::lround(cy + AScaleY * std::sin(AAngleOf)))};
        };
        const TPoint tip = at(AAngle, f * ATip, e * ATip);
        const TPoint tail = at(AAngle + Pi, f * ATail, e * ATail);
        const TPoint side1 = at(AAngle + Pi / 2, AWidth / 2, AWidth / 2);
        const TPoint side2 = at(AAngle - Pi / 2, AWidth / 2, AWidth / 2);
        ACanvas->SetBrushColor(static_cast<TColor>(0x808000));
        ACanvas->Pen()->SetColor(static_cast<TColor>(0x808000));
        ACanvas->Polygon({tip, side1, tail, side2});
    };
    // Angle 0 points to three o'clock and y grows downwards, so larger angles run clockwise.
    // Taking off a quarter turn, 10800 of the 43200 seconds in twelve hours, puts zero at the top.
    // At 3:00:00 the hour hand's angle is 0, to the right, and the minute hand's is -900 of 3600,
    // a quarter turn back, straight up. Minutes and seconds are included, so the hand creeps
    // between the marks.
    hand(((hour % 12) * 3600 + minute * 60 + second - 10800) * 2 * Pi / 43200, 9, 0.75, 0.15);
    hand((minute * 60 + second - 900) * 2 * Pi / 3600, 7, 0.85, 0.2);
    // The second hand is a single line from the centre to nine tenths of the radius, using the
    // same quarter-turn shift as the other hands: 15 of 60 seconds.
    const double secondAngle = (second - 15) * 2 * Pi / 60;
    ACanvas->Pen()->SetColor(clRed);
    ACanvas->MoveTo(static_cast<int>(std::lround(cx)), static_cast<int>(std::lround(cy)));
    ACanvas->LineTo(static_cast<int>(std::lround(cx + 0.9 * f * std::cos(secondAngle))),
                    static_cast<int>(std::lround(cy + 0.9 * e * std::sin(secondAngle))));
}

TSize TuiCustomLookAndFeelPainter::ZoomInButtonSize() {
    return TSize{15, 15};
}
TSize TuiCustomLookAndFeelPainter::ZoomOutButtonSize() {
    return TSize{15, 15};
}

void TuiCustomLookAndFeelPainter::DrawZoomOutButton(TuiCanvas* ACanvas, const TRect& R,
                                                    TuiPainterButtonState AState) {
    DrawButtonFrame(ACanvas, R, AState);
    ACanvas->FillRect(uiGrowRect(R, -1, -1), ButtonFaceColor(AState));
    // The pen colour set here is also used by DrawZoomInButton for its upright stroke, so it has
    // to remain selected when this method returns.
    ACanvas->Pen()->SetColor(AState == ovbsDisabled ? clBtnShadow : ButtonSignColor(AState, clDefault));
    const int y = (R.top + R.bottom) / 2;
    ACanvas->MoveTo(R.left + 3, y);
    // GDI leaves out the end point of a line, so on a 15 pixel button the stroke covers columns 3
    // to 11 and keeps three pixels clear at each end.
    ACanvas->LineTo(R.right - 3, y);
}

void TuiCustomLookAndFeelPainter::DrawZoomInButton(TuiCanvas* ACanvas, const TRect& R,
                                                   TuiPainterButtonState AState) {
    // The minus button supplies the frame, the face, the horizontal stroke and the pen colour.
    // Adding the vertical stroke makes the plus, so this call has to come first.
    DrawZoomOutButton(ACanvas, R, AState);
    const int x = (R.left + R.right) / 2;
    ACanvas->MoveTo(x, R.top + 3);
    ACanvas->LineTo(x, R.bottom - 3);
}

TovSmartImage* TuiCustomLookAndFeelPainter::BackButtonImage() {
    // BackButtonSize and DrawBackButton both reach the picture through this method, so the
    // measured size and the drawn rows come from the same image.
    return FBackButtonImage.Get([] {
        auto image = std::make_unique<TovSmartImage>();
        // As drawn for the screen's density: its size is the button's.
        image->LoadFromResource(
            nullptr,
            picture_scaling::DrawnResourceName("PNG", "UI_BACKBUTTON", picture_scaling::ScreenDensity()).Name,
            "PNG");
        return image;
    });
}

TSize TuiCustomLookAndFeelPainter::BackButtonSize() {
    // The picture holds four states stacked vertically, so one button is a quarter of its height.
    // A 36 by 144 image gives a 36 by 36 button.
    return TSize{BackButtonImage()->Width(), BackButtonImage()->Height() / 4};
}

void TuiCustomLookAndFeelPainter::DrawBackButton(TuiCanvas* ACanvas, const TRect& R,
                                                 TuiPainterButtonState AState) {
    // Rows run normal, hot, pressed, disabled from the top. A state not tested below, such as
    // ovbsDefault, keeps row 0. The order must match the resource, as the row number alone selects
    // the source rectangle.
    int row = 0;
    if (AState == ovbsHot) row = 1;
    if (AState == ovbsPressed) row = 2;
    if (AState == ovbsDisabled) row = 3;
    const TSize size = BackButtonSize();
    BackButtonImage()->StretchDrawPart(ACanvas->Handle(), R, 255,
                                       TRect{0, row * size.cy, size.cx, (row + 1) * size.cy});
}

// ---- Header panels and glyph buttons

void TuiCustomLookAndFeelPainter::DrawHeaderPanelBackground(TuiCanvas* ACanvas, TRect& R) {
    // R is changed for the caller: after the fill and the one-pixel bevel it comes back as the
    // area inside the bevel, ready for the panel's content.
    ACanvas->FillRect(R, DefaultFaceColor10());
    ACanvas->DrawComplexFrame(R, clBtnHighlight, clBtnShadow);
    R = uiGrowRect(R, -1, -1);
}

void TuiCustomLookAndFeelPainter::DrawGlyphButtonFrame(TuiCanvas*, const TRect&, bool) {}

void TuiCustomLookAndFeelPainter::DrawGlyphButton(TuiCanvas* ACanvas, const TRect& R,
                                                  TuiPainterButtonState AState, TColor) {
    // The whole button, frame included, comes from DrawButton. DrawGlyphButtonFrame therefore adds
    // nothing, and the colour argument is ignored.
    DrawButton(ACanvas, R, {}, AState);
}

void TuiCustomLookAndFeelPainter::DrawGlyphButtonGlyph(TuiCanvas* ACanvas, TCustomImageList* AImages,
                                                       int AImageIndex, const TRect& R, bool AEnabled, int) {
    uiDrawImage(ACanvas->Handle(), R, R, nullptr, AImages, AImageIndex, AEnabled ? gdmNormal : gdmDisabled);
}

bool TuiCustomLookAndFeelPainter::IsGlyphButtonHotTrack() {
    return false;
}
int TuiCustomLookAndFeelPainter::GlyphButtonBorderSize() {
    return 0;
}
TRect TuiCustomLookAndFeelPainter::GlyphButtonGlyphMargins() {
    return TRect{3, 4, 3, 4};
}
TSize TuiCustomLookAndFeelPainter::GlyphButtonGlyphSize() {
    return TSize{11, 11};
}
TSize TuiCustomLookAndFeelPainter::GlyphButtonSpacing() {
    return TSize{1, 1};
}
TSize TuiCustomLookAndFeelPainter::GlyphButtonSize() {
    // This agrees with the glyph size plus its margins: 3 + 11 + 3 = 17 across and 4 + 11 + 4 = 19
    // down, with a border size of zero. Change these values together.
    return TSize{17, 19};
}
void TuiCustomLookAndFeelPainter::DrawGlyphButtonArea1(TuiCanvas*, const TRect&) {}
void TuiCustomLookAndFeelPainter::DrawGlyphButtonArea2(TuiCanvas*, const TRect&) {}

// ---- Captions and group boxes

void TuiCustomLookAndFeelPainter::DrawCaptionText(TuiCanvas* ACanvas, bool AVertical, bool APlain,
                                                  const std::string& AText, const TRect& ATextRect, int,
                                                  const TRect& ABounds, TColor AColor) {
    // The font angle, font colour and brush style are all changed below. The save here and the
    // restore at the end keep those changes from reaching the caller, so a new branch must not
    // return before the restore.
    ACanvas->SaveState();
    if (AVertical) ACanvas->SetFontAngle(270);
    // A caller's colour counts only for plain text. For the other styles it is replaced, and the
    // branches below choose their own colours.
    if (AColor == clDefault || !APlain) AColor = CaptionTextColor();
    ACanvas->Brush()->SetStyle(bsClear);
    const int flags = uiTextLeft | uiTextTop | uiTextSingleLine | uiTextNoClip;
    if (APlain) {
        ACanvas->Font()->SetColor(AColor);
        // CaptionGlowColor(true) doubles as a switch: clDefault, which this class returns, selects
        // the inverted text, and any real colour selects the glow.
        ACanvas->DrawText(AText, ATextRect, flags);
    } else if (CaptionGlowColor(true) == clDefault) {
        // White text on black, inverted into the background: readable on any fill.
        TuiBitmap mask(ATextRect.right - ATextRect.left, ATextRect.bottom - ATextRect.top, pf32bit);
        // The mask has its own canvas, so the font, the colour and the clear brush have to be set
        // up again. The black fill matters because black pixels are the ones that leave the target
        // unchanged.
        TuiCanvas* canvas = mask.GetuiCanvas();
        canvas->FillRect(mask.GetClientRect(), clBlack);
        canvas->SetFont(ACanvas->Font());
        canvas->Font()->SetColor(clWhite);
        canvas->Brush()->SetStyle(bsClear);
        canvas->DrawText(AText, mask.GetClientRect(), flags);
        // SRCINVERT combines by exclusive or: black mask pixels keep the background, white ones
        // flip it. White text over a white background comes out black, and over 0xC0C0C0 it comes
        // out 0x3F3F3F.
        uiPaintBitmap(ACanvas->Handle(), &mask, ATextRect, SRCINVERT);
    } else {
        // A glowing caption: the text is laid in the glow's outer colour on a copy of the background where
        // it meets the bounds, the copy goes back, and the text is written over it in the inner colour.
        TRect area;
        // The off-screen copy is only as large as the part of the text inside the bounds. If they
        // do not meet, the glow is skipped, but the text in the inner colour is still written
        // below.
        if (uiIntersectRects(area, ATextRect, ABounds)) {
            TuiBitmap glow(area.right - area.left, area.bottom - area.top, pf24bit);
            TuiCanvas* canvas = glow.GetuiCanvas();
            // Copying the existing pixels first lets the glow text blend with the real background,
            // and lets the whole bitmap be put back without leaving a box around the text.
            BitBlt(canvas->Handle(), 0, 0, glow.Width(), glow.Height(), ACanvas->Handle(), area.left,
                   area.top, SRCCOPY);
            canvas->SetFont(ACanvas->Font());
            canvas->Font()->SetColor(CaptionGlowColor(false));
            canvas->Brush()->SetStyle(bsClear);
            // The bitmap's origin is area's top-left corner, so the text rectangle is moved by the
            // same amount. With ATextRect.left at 10 and area.left at 15, the text starts at -5 in
            // the bitmap and lines up with the final text.
            canvas->DrawText(AText, uiShiftRect(ATextRect, -area.left, -area.top), flags);
            uiPaintBitmap(ACanvas->Handle(), &glow, area);
            ACanvas->SetClipRegion(new TuiRegion(area), roAdd);
        }
        ACanvas->Font()->SetColor(CaptionGlowColor(true));
        ACanvas->DrawText(AText, ATextRect, flags);
    }
    ACanvas->RestoreState();
}

TRect TuiCustomLookAndFeelPainter::CaptionTextPadding() {
    return {};
}
TColor TuiCustomLookAndFeelPainter::CaptionTextColor() {
    return CaptionGlowColor(false);
}
// True gives the inner colour of the caption and false the outer one, which is also the plain
// caption colour through CaptionTextColor. Returning a real colour for true makes DrawCaptionText
// leave the inverted style and draw a glow.
TColor TuiCustomLookAndFeelPainter::CaptionGlowColor(bool AGlow) {
    return AGlow ? clDefault : clWindowText;
}
void TuiCustomLookAndFeelPainter::DrawCaptionArea1(TuiCanvas*, const TRect&) {}
void TuiCustomLookAndFeelPainter::DrawCaptionArea2(TuiCanvas*, const TRect&) {}
void TuiCustomLookAndFeelPainter::DrawCaptionArea3(TuiCanvas*, const TRect&) {}

void TuiCustomLookAndFeelPainter::DrawCaptionExpandButton(TuiCanvas* ACanvas, const TRect& R,
                                                          TuiPainterButtonState AState, bool AExpanded,
                                                          TuiRotationAngle ARotation) {
    // Captions share the group's expand button, so a change to DrawRotatedGroupExpandButton shows
    // in both places.
    DrawRotatedGroupExpandButton(ACanvas, R, AState, AExpanded, ARotation);
}

void TuiCustomLookAndFeelPainter::DrawGroupBoxBorder(TuiCanvas*, const TRect&, bool, int, TuiBorders) {}
TRect TuiCustomLookAndFeelPainter::GroupBoxBorderWidths(int, int) {
    return {};
}
int TuiCustomLookAndFeelPainter::GroupBoxCaptionGap() {
    return 0;
}
TColor TuiCustomLookAndFeelPainter::GroupBoxTextColorByState(bool AEnabled, int) {
    return AEnabled ? clWindowText : clBtnShadow;
}
bool TuiCustomLookAndFeelPainter::IsGroupBoxCaptionOverBorder() {
    return true;
}
bool TuiCustomLookAndFeelPainter::GroupBoxIsTransparent() {
    return false;
}

// ---- Frames, areas and track bars

void TuiCustomLookAndFeelPainter::DrawSunkenFrame(TuiCanvas* ACanvas, const TRect& R, TColor ADarkColor,
                                                  TColor ALightColor, bool AVertical) {
    // clDefault stands for the system bevel colours here, and each of the two is replaced on its
    // own, so a caller can override just one.
    if (ADarkColor == clDefault) ADarkColor = clBtnShadow;
    if (ALightColor == clDefault) ALightColor = clBtnHighlight;
    // Vertical draws a dark left and a light right edge, horizontal a dark top and a light bottom
    // edge. With one pixel for each, this is the 2 that SunkenFrameWidth reports.
    ACanvas->DrawComplexFrame(R, ADarkColor, ALightColor,
                              AVertical ? TuiBorders{bLeft, bRight} : TuiBorders{bTop, bBottom});
}

int TuiCustomLookAndFeelPainter::SunkenFrameWidth() {
    return 2;
}
void TuiCustomLookAndFeelPainter::DrawAreaFrame1(TuiCanvas* ACanvas, const TRect& R, TControl*, TColor,
                                                 TColor) {
    // The control and both colours are ignored. DrawCaptionArea1 paints nothing in this class, so
    // neither does this method.
    DrawCaptionArea1(ACanvas, R);
}
void TuiCustomLookAndFeelPainter::DrawPanelFrame(TuiCanvas*, const TRect&) {}
void TuiCustomLookAndFeelPainter::DrawAreaFrame2(TuiCanvas* ACanvas, const TRect&) {
    DrawCaptionArea2(ACanvas, TRect{});
}
void TuiCustomLookAndFeelPainter::DrawFaceArea(TuiCanvas* ACanvas, const TRect& R, int) {
    ACanvas->FillRect(R, clBtnFace);
}
TRect TuiCustomLookAndFeelPainter::AreaMargins() {
    return {};
}
TColor TuiCustomLookAndFeelPainter::AreaTextColor() {
    // Area text uses the enabled group box colour, so it follows whatever GroupBoxTextColorByState
    // returns for true.
    return GroupBoxTextColorByState(true);
}

void TuiCustomLookAndFeelPainter::TrackBarTrackContentBounds(TRect& R, bool, int) {
    ++R.right;
    ++R.bottom;
}

void TuiCustomLookAndFeelPainter::DrawTrackBarTrack(TuiCanvas* ACanvas, const TRect& R, int, int, int, bool,
                                                    TColor AColor) {
    // The fill covers all of R, so the frame has to come second to stay visible.
    ACanvas->FillRect(R, AColor);
    DrawTrackBarTrackFrame(ACanvas, R);
}

void TuiCustomLookAndFeelPainter::DrawTrackBarTrackFrame(TuiCanvas*, const TRect&) {}

// Builds the outline of the thumb once as a filled polygon and again as three open lines for its
// light, dark and shadow edges. The state is not used here.
void TuiCustomLookAndFeelPainter::DrawTrackBarThumb(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState,
                                                    bool AHorizontal, int AKind, TColor AColor) {
    // Pen and brush share one colour, so the polygon's outline merges with its inside. Any relief
    // is left to DrawTrackBarThumbEdges, which draws nothing in this class.
    ACanvas->SetBrushColor(AColor);
    ACanvas->Pen()->SetColor(AColor);
    // Kind 2 is a plain rectangle without a point. It fills all of R, hands over to
    // DrawTrackBarThumbFrame and returns, so the edge lines are not built for it.
    if (AKind == 2) {
        ACanvas->FillRect(R);
        DrawTrackBarThumbFrame(ACanvas, R);
        return;
    }
    // A pentagon: the thumb with one end cut to a point half its width deep (kind 1 down or right,
    // kind 0 up or left). Points run clockwise from the top-left.
    const int L = R.left, T = R.top, Rr = R.right - 1, B = R.bottom - 1;
    // The right and bottom values used for the points are one less than those of R because polygon
    // corners are themselves drawn, while a rectangle's right and bottom lie just outside it.
    std::vector<TPoint> shape;
    TuiPolyline light, dark, shadow;
    if (AHorizontal) {
        // Half the width as depth gives the point slopes of about 45 degrees. For R = {0, 0, 11,
        // 20}, depth and mid are both 5, and kind 1 gives (0, 0), (10, 0), (10, 14), (5, 19), (0,
        // 14).
        const int depth = (Rr - L + 1) / 2, mid = (L + Rr) / 2;
        if (AKind == 1) {
            shape = {{L, T}, {Rr, T}, {Rr, B - depth}, {mid, B}, {L, B - depth}};
            light = {{L, B - depth}, {L, T}, {Rr, T}};
            // The dark line begins one pixel below the top so that the top-right corner belongs to
            // the light line.
            dark = {{Rr, T + 1}, {Rr, B - depth}, {mid, B}};
            shadow = {{mid, B}, {L, B - depth}};
        } else {
            // Any kind other than 1 and 2 lands here and points upwards. If shape changes, light,
            // dark and shadow have to change with it, since they repeat its corners.
            shape = {{mid, T}, {Rr, T + depth}, {Rr, B}, {L, B}, {L, T + depth}};
            light = {{L, B}, {L, T + depth}, {mid, T}};
            dark = {{mid, T}, {Rr, T + depth}, {Rr, B}};
            shadow = {{Rr, B}, {L, B}};
        }
    } else {
        // The same construction turned on its side: the depth now comes from the height and the
        // point lies at the right or left end. R = {0, 0, 20, 11} with kind 1 puts the tip at (19,
        // 5) and starts the slopes at x = 14.
        const int depth = (B - T + 1) / 2, mid = (T + B) / 2;
        if (AKind == 1) {
            shape = {{L, T}, {Rr - depth, T}, {Rr, mid}, {Rr - depth, B}, {L, B}};
            light = {{L, B}, {L, T}, {Rr - depth, T}};
            dark = {{Rr - depth, T}, {Rr, mid}};
            shadow = {{Rr, mid}, {Rr - depth, B}, {L, B}};
        } else {
            shape = {{L + depth, T}, {Rr, T}, {Rr, B}, {L + depth, B}, {L, mid}};
            light = {{L, mid}, {L + depth, T}, {Rr, T}};
            dark = {{Rr, T}, {Rr, B}};
            shadow = {{Rr, B}, {L + depth, B}, {L, mid}};
        }
    }
    ACanvas->Polygon(shape);
    // The edges go on after the polygon, which would otherwise paint over them.
    DrawTrackBarThumbEdges(ACanvas, light, dark, shadow);
}

void TuiCustomLookAndFeelPainter::DrawTrackBarThumbEdges(TuiCanvas*, const TuiPolyline&, const TuiPolyline&,
                                                         const TuiPolyline&) {}
void TuiCustomLookAndFeelPainter::DrawTrackBarThumbFrame(TuiCanvas*, const TRect&) {}
TSize TuiCustomLookAndFeelPainter::TrackBarThumbSize() {
    return TSize{0, 0};
}
TColor TuiCustomLookAndFeelPainter::TrackBarThumbColor() {
    return clDefault;
}
int TuiCustomLookAndFeelPainter::TrackBarFlag1() {
    return 0;
}
TColor TuiCustomLookAndFeelPainter::SplitterInnerColor() {
    return clWhite;
}

// ---- Splitters and previews

TColor TuiCustomLookAndFeelPainter::SplitterOuterColor(bool) {
    return clBtnShadow;
}

// Paints the splitter as a broken line in the outer colour and, if the grip is thick enough, a
// second one in the inner colour beside it, which gives an embossed look. Highlighting affects
// only the outer colour lookup.
void TuiCustomLookAndFeelPainter::DrawSplitterBar(TuiCanvas* ACanvas, const TRect& R, bool AHighlighted, int,
                                                  bool AHorizontal) {
    const TSize grip = SplitterGripSize(AHorizontal);
    const int thickness = AHorizontal ? grip.cy : grip.cx;
    // The centre line along the splitter in five segments with four one-pixel gaps around its middle.
    auto line = [&](int AOffset, TColor AColor) {
        const int start = AHorizontal ? R.left : R.top;
        const int end = AHorizontal ? R.right : R.bottom;
        const int across = (AHorizontal ? (R.top + R.bottom) / 2 : (R.left + R.right) / 2) + AOffset;
        const int centre = (start + end) / 2;
        auto segment = [&](int A, int B) {
            // On a short splitter the outer segments can be empty or reversed; they are dropped
            // here, while the short pieces in the middle are still drawn.
            if (B <= A) return;
            ACanvas->FillRect(AHorizontal ? TRect{A + AOffset, across, B + AOffset, across + 1}
                                          : TRect{across, A + AOffset, across + 1, B + AOffset},
                              AColor);
        };
        // Position is the pixel left blank before the next piece, and it advances by three: two
        // pixels drawn and one gap. For a splitter from 0 to 100 the centre is 50, the gaps fall
        // on 45, 48, 51 and 54, and the pieces are 0-45, 46-48, 49-51, 52-54 and 55-100, right
        // ends excluded.
        int position = centre - 5;
        segment(start, position);
        for (int i = 0; i < 3; ++i) {
            segment(position + 1, position + 3);
            position += 3;
        }
        segment(position + 1, end);
    };
    line(0, SplitterOuterColor(AHighlighted));
    // The second line is shifted by one pixel both across and along the splitter, so its gaps sit
    // diagonally beside those of the first. SplitterGripSize gives a thickness of 2 here, so it is
    // drawn.
    if (thickness > 1) line(1, SplitterInnerColor());
}

TSize TuiCustomLookAndFeelPainter::SplitterGripSize(bool AHorizontal) {
    return AHorizontal ? TSize{17, 2} : TSize{2, 17};
}
void TuiCustomLookAndFeelPainter::FillWithFaceColor(TuiCanvas* ACanvas, const TRect& R) {
    ACanvas->FillRect(R, DefaultFaceColor19());
}
void TuiCustomLookAndFeelPainter::FillWithColor(TuiCanvas* ACanvas, const TRect& R, TColor AColor) {
    ACanvas->FillRect(R, AColor);
}
TRect TuiCustomLookAndFeelPainter::ContentMargins() {
    return TRect{2, 2, 4, 4};
}
void TuiCustomLookAndFeelPainter::DrawPreviewBackground(TuiCanvas* ACanvas, const TRect& R) {
    ACanvas->FillRect(R, clBtnShadow);
}

void TuiCustomLookAndFeelPainter::DrawPreviewPage(TuiCanvas* ACanvas, const TRect& R, const TRect& APageRect,
                                                  int AFrameKind, bool AWithBackground) {
    // The clip region is narrowed twice below, so that each fill shows only outside what is
    // already painted. The order page, frame, shadow is therefore part of the result, and the
    // restore at the end must be reached.
    ACanvas->SaveClipRegion();
    if (AWithBackground) ACanvas->FillRect(APageRect, clWindow);
    // Two pixels at the right and bottom are kept free for the shadow. For R = {0, 0, 100, 140}
    // the frame is {0, 0, 98, 138} and its shadow ends exactly at 100 and 140. Kind 0 gets a frame
    // one pixel smaller on each side.
    TRect frame{R.left, R.top, R.right - 2, R.bottom - 2};
    if (AFrameKind == 0) frame = uiGrowRect(frame, -1, -1);
    // With the page taken out of the clip region, filling the frame rectangle colours only the
    // ring around it. This also protects the page when AWithBackground is false and its content is
    // already on the canvas.
    ACanvas->ExcludeClipRect(APageRect);
    static const TColor Colours[] = {clWindowText, clHighlight, static_cast<TColor>(0x80)};
    // The clamp keeps the table lookup in range: negative kinds use the first colour and kinds
    // above 2 the last.
    ACanvas->FillRect(frame, Colours[std::clamp(AFrameKind, 0, 2)]);
    const TRect shadow = uiShiftRect(frame, 2, 2);
    // Once the frame is excluded too, the shifted rectangle shows only as a strip along the right
    // and bottom edges.
    ACanvas->ExcludeClipRect(frame);
    ACanvas->FillRect(shadow, clWindowText);
    ACanvas->RestoreClipRegion();
}

TColor TuiCustomLookAndFeelPainter::MarkerColorByIndex(int AIndex) {
    return static_cast<TColor>(AIndex <= 2 ? 0x80 : 0xFF);
}

void TuiCustomLookAndFeelPainter::DrawCaptionBox(TuiCanvas* ACanvas, const TRect& R, const std::string& AText,
                                                 TFont* AFont, TColor AColor) {
    ACanvas->FrameRect(R, DefaultShadowColor2(), 1, uiBordersAll, true);
    // clNone means that the caller has no colour of its own, so the painter's default face colour
    // is used.
    ACanvas->FillRect(R, AColor == clNone ? DefaultFaceColor4() : AColor);
    // A null font keeps the one already on the canvas. A font passed in stays selected afterwards,
    // whereas the brush is set back to solid at the end.
    if (AFont != nullptr) ACanvas->SetFont(AFont);
    ACanvas->Brush()->SetStyle(bsClear);
    ACanvas->DrawText(AText, R, uiTextCentre | uiTextVCentre | uiTextSingleLine);
    ACanvas->Brush()->SetStyle(bsSolid);
}

// ---- Breadcrumb edit

TRect TuiCustomLookAndFeelPainter::BreadcrumbEditBorderWidths() {
    return TRect{1, 1, 1, 1};
}
int TuiCustomLookAndFeelPainter::BreadcrumbEditSeparatorWidth() {
    return 2;
}
TRect TuiCustomLookAndFeelPainter::BreadcrumbEditButtonContentMargins(bool, bool) {
    return uiGetRectCurrentDPI(TRect{3, 3, 3, 3});
}
int TuiCustomLookAndFeelPainter::BreadcrumbEditDropDownButtonBaseWidth() {
    return GetSystemMetrics(SM_CXVSCROLL);
}
int TuiCustomLookAndFeelPainter::BreadcrumbEditDropDownButtonWidth() {
    int width = BreadcrumbEditDropDownButtonBaseWidth();
    // The width is adjusted in place for touch use before it is returned. Callers that need the
    // unadjusted scroll bar width use BreadcrumbEditDropDownButtonBaseWidth instead.
    ovAdjustToTouchableSize(width);
    return width;
}
bool TuiCustomLookAndFeelPainter::BreadcrumbEditFlag1() {
    return false;
}
int TuiCustomLookAndFeelPainter::BreadcrumbEditNodeDelimiterSize() {
    return uiScaleToCurrentDPI(16);
}
TColor TuiCustomLookAndFeelPainter::BreadcrumbEditArrowColor(TuiPainterButtonState AState) {
    return AState == ovbsDisabled ? clBtnShadow : clBtnText;
}
TRect TuiCustomLookAndFeelPainter::BreadcrumbEditNodeTextOffsets() {
    return uiGetRectCurrentDPI(TRect{4, 4, 4, 4});
}
TSize TuiCustomLookAndFeelPainter::BreadcrumbEditProgressChunkSize() {
    return TSize{0, 0};
}
TRect TuiCustomLookAndFeelPainter::BreadcrumbEditProgressChunkOffsets() {
    return TRect{1, 1, 1, 1};
}

void TuiCustomLookAndFeelPainter::DrawBreadcrumbEditBorder(TuiCanvas* ACanvas, const TRect& R,
                                                           TuiBorders ABorders, int) {
    ACanvas->DrawComplexFrame(R, clBtnShadow, clBtnHighlight, ABorders);
}
void TuiCustomLookAndFeelPainter::DrawBreadcrumbEditButtonAreaSeparator(TuiCanvas*, const TRect&, int) {}

void TuiCustomLookAndFeelPainter::DrawBreadcrumbEditButton(TuiCanvas* ACanvas, const TRect& R,
                                                           TuiPainterButtonState AState, bool, bool) {
    // Default and disabled parts stay flat, with no button drawn behind them. Nodes, scroll
    // buttons and the unpressed drop-down button all come through here, so this test decides the
    // look of each of them.
    if (AState == ovbsDefault || AState == ovbsDisabled) return;
    DrawButton(ACanvas, R, {}, AState);
}

void TuiCustomLookAndFeelPainter::DrawBreadcrumbEditDropDownButton(TuiCanvas* ACanvas, const TRect& R,
                                                                   TuiPainterButtonState AState,
                                                                   bool APressed) {
    // A pressed drop-down button goes straight to DrawButton, so it shows a face even in the
    // default or disabled state that DrawBreadcrumbEditButton would leave blank.
    if (APressed)
        DrawButton(ACanvas, R, {}, AState);
    else
        DrawBreadcrumbEditButton(ACanvas, R, AState, true, true);
}

void TuiCustomLookAndFeelPainter::DrawBreadcrumbEditDropDownArrow(TuiCanvas* ACanvas, const TRect& R,
                                                                  TuiPainterButtonState AState, int) {
    // The arrow is drawn in a rectangle two pixels smaller on each side, which keeps it off the
    // button's border.
    DrawButtonDropArrow(ACanvas, uiGrowRect(R, -2, -2), ButtonSignColor(AState));
}

void TuiCustomLookAndFeelPainter::DrawBreadcrumbEditNode(TuiCanvas* ACanvas, const TRect& R,
                                                         TuiPainterButtonState AState, bool AFlag) {
    DrawBreadcrumbEditButton(ACanvas, R, AState, AFlag, false);
}

void TuiCustomLookAndFeelPainter::DrawBreadcrumbEditScrollButton(TuiCanvas* ACanvas, const TRect& R,
                                                                 TuiPainterButtonState AState) {
    // Scroll buttons are drawn as nodes, so a change to the node's look carries over to them.
    DrawBreadcrumbEditNode(ACanvas, R, AState, false);
}

void TuiCustomLookAndFeelPainter::DrawBreadcrumbEditNodeDelimiterGlyph(TuiCanvas* ACanvas, const TRect& R,
                                                                       TuiPainterButtonState AState) {
    DrawArrowShape(ACanvas, R, adDown, BreadcrumbEditArrowColor(AState));
}

void TuiCustomLookAndFeelPainter::DrawBreadcrumbEditScrollArrow(TuiCanvas* ACanvas, const TRect& R,
                                                                TuiPainterButtonState AState) {
    DrawArrowShape(ACanvas, R, adDown, BreadcrumbEditArrowColor(AState));
}

void TuiCustomLookAndFeelPainter::DrawBreadcrumbEditProgressChunk(TuiCanvas* ACanvas, const TRect& R) {
    ACanvas->FillRect(R, static_cast<TColor>(0xAAA8A4));
}
void TuiCustomLookAndFeelPainter::DrawBreadcrumbEditProgressFrame(TuiCanvas*, const TRect&) {}

// ---- Drop-down lists

void TuiCustomLookAndFeelPainter::DrawDropDownListBackground(TuiCanvas* ACanvas, const TRect& R,
                                                             bool ABordered) {
    TRect r = R;
    if (ABordered) {
        // Two one-pixel bevels are nested, the second drawn in the rectangle left by the first.
        // Shrinking r after each keeps the menu fill from covering them.
        ACanvas->DrawComplexFrame(r, cl3DLight, cl3DDkShadow);
        r = uiGrowRect(r, -1, -1);
        ACanvas->DrawComplexFrame(r, clBtnHighlight, clBtnShadow);
        r = uiGrowRect(r, -1, -1);
    }
    ACanvas->FillRect(r, clMenu);
}

void TuiCustomLookAndFeelPainter::DrawDropDownListGutter(TuiCanvas*, const TRect&) {}

void TuiCustomLookAndFeelPainter::DrawDropDownListSelection(TuiCanvas* ACanvas, const TRect& R, int) {
    ACanvas->FillRect(R, clMenuHighlight);
}

void TuiCustomLookAndFeelPainter::DrawDropDownListSeparator(TuiCanvas* ACanvas, const TRect& R,
                                                            const TRect&) {
    // The line is a dark row above a light one in the middle of R. In a separator 8 pixels high
    // these are rows 3 and 4.
    const TRect band = uiCentreRectVert(R, 2);
    ACanvas->DrawComplexFrame(band, clBtnShadow, clBtnHighlight, TuiBorders{bTop, bBottom});
}

int TuiCustomLookAndFeelPainter::DropDownListBorderWidth() {
    // One pixel more than the two bevel lines of DrawDropDownListBackground, which leaves a pixel
    // of menu colour between bevel and content.
    return 3;
}
TRect TuiCustomLookAndFeelPainter::DropDownListItemImageMargins() {
    return uiGetRectCurrentDPI(TRect{5, 3, 5, 3});
}
TColor TuiCustomLookAndFeelPainter::DropDownListItemTextColor(bool ASelected) {
    return ASelected ? clHighlightText : clMenuText;
}
TRect TuiCustomLookAndFeelPainter::DropDownListItemTextMargins() {
    return uiGetRectCurrentDPI(TRect{5, 2, 5, 2});
}
int TuiCustomLookAndFeelPainter::DropDownListSeparatorHeight() {
    return uiScaleToCurrentDPI(8);
}

// ---- Small buttons

TRect TuiCustomLookAndFeelPainter::SmallButtonGlyphMargins() {
    return TRect{3, 3, 3, 3};
}
void TuiCustomLookAndFeelPainter::SmallButtonGlyphSize(int AKind, TSize& ASize) {
    // Kind 5 leaves ASize as the caller passed it, so the caller must fill it in beforehand.
    if (AKind != 5) ASize = TSize{10, 10};
}
TRect TuiCustomLookAndFeelPainter::SmallButtonMargins() {
    return TRect{4, 4, 4, 4};
}
int TuiCustomLookAndFeelPainter::SmallButtonCornerRadius() {
    return 0;
}
TColor TuiCustomLookAndFeelPainter::SmallButtonGlyphColor() {
    return SmallButtonTextColor();
}
TColor TuiCustomLookAndFeelPainter::SmallButtonTextColor() {
    return clBtnText;
}

void TuiCustomLookAndFeelPainter::DrawSmallButtonBackground(TuiCanvas* ACanvas, const TRect& R) {
    ACanvas->FillRect(R, clBtnFace);
    const int radius = SmallButtonCornerRadius();
    // With a clear brush RoundRect draws only the outline, in whatever pen the canvas holds, and
    // the face just filled stays visible. The radius is zero here, so the corners are square. The
    // brush is then made solid again for later fills.
    ACanvas->Brush()->SetStyle(bsClear);
    ACanvas->Canvas()->RoundRect(R.left, R.top, R.right, R.bottom, radius, radius);
    ACanvas->Brush()->SetStyle(bsSolid);
}

void TuiCustomLookAndFeelPainter::DrawSmallButton(TuiCanvas* ACanvas, const TRect& R,
                                                  TuiPainterButtonState AState, int AKind, bool APressed) {
    // Pressed overrides the state that was passed, disabled included. It must happen before the
    // button and the glyph colour are worked out, as both depend on AState.
    if (APressed) AState = ovbsPressed;
    DrawButton(ACanvas, R, {}, AState);
    const TRect glyph = uiShrinkRectByMargins(R, SmallButtonGlyphMargins());
    const TColor colour = ButtonSignColor(AState, clDefault);
    // Kinds 0 to 4 are the cross, the pin and the down, left and right arrows. Any other kind gets
    // the button face without a glyph. A pressed pin button shows its pin upright, an unpressed
    // one lying down.
    switch (AKind) {
    case 0:
        DrawCloseCross(ACanvas, glyph, colour, AState);
        break;
    case 1:
        DrawPinGlyph(ACanvas, glyph, colour, APressed);
        break;
    case 2:
        DrawArrowShape(ACanvas, glyph, adDown, colour);
        break;
    case 3:
        DrawArrowShape(ACanvas, glyph, adLeft, colour);
        break;
    case 4:
        DrawArrowShape(ACanvas, glyph, adRight, colour);
        break;
    default:
        break;
    }
}

void TuiCustomLookAndFeelPainter::DrawPinGlyph(TuiCanvas* ACanvas, const TRect& R, TColor AColor,
                                               bool AUpright) {
    // Work upright in a rectangle whose width runs across the pin and whose height along it.
    const int width = AUpright ? R.right - R.left : R.bottom - R.top;
    // A lying pin swaps the two measures, so the proportions below are worked out once for both
    // positions.
    const int length = AUpright ? R.bottom - R.top : R.right - R.left;
    // Odd widths give every part a true middle pixel, so head, bar and needle line up on one axis.
    // For example, 5.0 gives 5, 9.0 gives 9 and 1.0 gives 1; the result is never below 1 for the
    // sizes used.
    auto odd = [](double AValue) { return 2 * static_cast<int>(AValue / 2) + 1; };
    // In a 10 by 10 area the head is 5 wide and 5 long, the bar 9 wide and 1 long, and the needle
    // 1 wide and 4 long.
    const int headWidth = odd(width * 0.5), headLength = static_cast<int>(std::lround(length * 0.5));
    const int barWidth = odd(width * 0.9),
              barLength = std::max(1, static_cast<int>(std::lround(length * 0.1)));
    // The needle takes what the head and the bar leave over, so rounding in those two cannot make
    // the pin longer or shorter than its area.
    const int needleWidth = odd(width * 0.1), needleLength = length - headLength - barLength;
    // Part rectangles along the pin from its head: (offset along, length, width across).
    auto place = [&](int AAlong, int ALength, int AWidth) {
        // Halving the spare width centres each part. At a width of 10 the head starts at 2, the
        // bar at 0 and the needle at 4, and all three have their middle on pixel 4.
        const int across = (width - AWidth) / 2;
        if (AUpright)
            return TRect{R.left + across, R.top + AAlong, R.left + across + AWidth, R.top + AAlong + ALength};
        // A lying pin is measured from the right edge, so its head is at the right and its needle
        // points left.
        return TRect{R.right - AAlong - ALength, R.top + across, R.right - AAlong, R.top + across + AWidth};
    };
    const TRect head = place(0, headLength, headWidth);
    ACanvas->FrameRect(head, AColor);
    // The head is an outline whose half next to the bar is filled. A head 5 long is filled from 2
    // for 3 pixels, so the odd pixel goes to the filled half.
    const TRect nearHalf = place(headLength / 2, headLength - headLength / 2, headWidth);
    ACanvas->FillRect(nearHalf, AColor);
    ACanvas->FillRect(place(headLength, barLength, barWidth), AColor);
    ACanvas->FillRect(place(headLength + barLength, needleLength, needleWidth), AColor);
}

void TuiCustomLookAndFeelPainter::DrawSmallButtonFrame(TuiCanvas* ACanvas, const TRect& R) {
    ACanvas->FrameRect(R, clBtnShadow);
}

// ---- Items

TRect TuiCustomLookAndFeelPainter::ItemMargins() {
    return TRect{7, 2, 7, 2};
}
TColor TuiCustomLookAndFeelPainter::ItemBackgroundColor() {
    return clDefault;
}
TColor TuiCustomLookAndFeelPainter::ItemTextColor() {
    return clWindowText;
}
TColor TuiCustomLookAndFeelPainter::ItemDisabledTextColor() {
    return clGrayText;
}
TColor TuiCustomLookAndFeelPainter::ItemFrameColor() {
    return clBtnShadow;
}
void TuiCustomLookAndFeelPainter::DrawItemBackground(TuiCanvas* ACanvas, const TRect& R) {
    ACanvas->FillRect(R, static_cast<TColor>(0xFFFFFF));
}
void TuiCustomLookAndFeelPainter::DrawItemCaption(TuiCanvas* ACanvas, const TRect& R) {
    DrawHeader(ACanvas, R, R, TuiNeighbors{}, uiBordersAll, ovbsNormal, taLeftJustify, taVerticalCenter,
               false, false, {}, nullptr, clNone, DefaultFaceColor6());
}
int TuiCustomLookAndFeelPainter::ItemFlag1() {
    return 0;
}

void TuiCustomLookAndFeelPainter::DrawItemHighlightFrame(TuiCanvas* ACanvas, const TRect& R, bool AF1,
                                                         bool AF2, bool AF3, bool AF4) {
    // AF3 outranks AF2, and AF1 raises every level: 16, 96 and 128 with it, against 0, 32 and 64
    // without. AF4 has no influence on this tint, only on the frame.
    const int alpha = AF1 ? (AF3 ? 128 : AF2 ? 96 : 16) : (AF3 ? 64 : AF2 ? 32 : 0);
    if (alpha != 0)
        ovGpFillRect(ACanvas->Handle(), R, static_cast<TColor>(0x582801), static_cast<std::uint8_t>(alpha));
    const TColor base = static_cast<TColor>(0xCEA27D);
    // The frame colour has its own order of precedence: AF4 first, then AF1 with a brightness step
    // chosen by AF3 or AF2, then AF3, then AF2. AF1 with AF2, for example, gives a tint of 96 and
    // a frame 10 brighter than the base. With no flag set it remains clNone.
    TColor frame = clNone;
    if (AF4)
        frame = base;
    else if (AF1)
        frame = uiAdjustColorBrightness(base, AF3 ? -20 : AF2 ? 10 : 80);
    else if (AF3)
        frame = uiAdjustColorBrightness(base, 20);
    else if (AF2)
        frame = static_cast<TColor>(0xFBD6B8);
    ACanvas->FrameRect(R, frame, 2);
}

void TuiCustomLookAndFeelPainter::DrawItemFrame(TuiCanvas* ACanvas, const TRect& R) {
    ACanvas->FrameRect(R, ItemFrameColor());
}
TColor TuiCustomLookAndFeelPainter::ItemLightColor() {
    return static_cast<TColor>(0xE2E4E6);
}

void TuiCustomLookAndFeelPainter::DrawItemStateFrame(TuiCanvas* ACanvas, const TRect& R, bool, bool AG2,
                                                     bool AG3, bool AG4, bool AG5) {
    // The first flag is ignored, and without any of the other four the item is left untouched.
    if (!AG2 && !AG3 && !AG4 && !AG5) return;
    // This colour remains for AG3 or AG5 alone. AG2 replaces it, and AG4 does so only when AG2 is
    // not set.
    TColor outer = static_cast<TColor>(0x3694F2);
    if (AG2)
        outer = static_cast<TColor>(0x1048EF);
    else if (AG4)
        outer = static_cast<TColor>(0x22EF);
    ACanvas->FrameRect(R, outer);
    // The second ring lies directly inside the first and has one fixed colour, so the state shows
    // only in the outer ring.
    ACanvas->FrameRect(uiGrowRect(R, -1, -1), static_cast<TColor>(0x94E2FF));
}

// ---- Edges

TSize TuiCustomLookAndFeelPainter::EdgeSize(int) {
    return TSize{2, 2};
}
void TuiCustomLookAndFeelPainter::EdgeColors(TColor& AOuter, TColor& AInner) {
    AOuter = clBtnShadow;
    AInner = clBtnHighlight;
}

void TuiCustomLookAndFeelPainter::DrawEdgeBox(TuiCanvas* ACanvas, const TRect& R, TColor AOuter,
                                              TColor AInner, bool A3D) {
    // clNone as the inner colour asks for a single plain line. Only the inner colour is tested,
    // which is why DrawEdgeByKind makes sure that a lone colour arrives as the outer one.
    if (AInner == clNone)
        ACanvas->FrameRect(R, AOuter);
    else if (A3D)
        ACanvas->DrawComplexFrame(R, AOuter, AInner);
    else {
        // Two whole frames, one pixel apart diagonally, give an etched line. The inner colour must
        // go first so that the outer one wins where they cross. In a 10 by 10 rectangle they cover
        // 1 to 9 and 0 to 8.
        ACanvas->FrameRect(TRect{R.left + 1, R.top + 1, R.right, R.bottom}, AInner);
        ACanvas->FrameRect(TRect{R.left, R.top, R.right - 1, R.bottom - 1}, AOuter);
    }
}

void TuiCustomLookAndFeelPainter::DrawEdgeLine(TuiCanvas* ACanvas, const TRect& R, TColor AOuter,
                                               TColor AInner, bool AVertical) {
    // R is expected to be as thin as the line itself: a single colour fills it completely, and two
    // colours go on its opposite long sides.
    if (AInner == clNone)
        ACanvas->FillRect(R, AOuter);
    else
        ACanvas->DrawComplexFrame(R, AOuter, AInner,
                                  AVertical ? TuiBorders{bLeft, bRight} : TuiBorders{bTop, bBottom});
}

void TuiCustomLookAndFeelPainter::DrawEdgeByKind(TuiCanvas* ACanvas, const TRect& R, int AKind,
                                                 int AVariant) {
    const TSize size = EdgeSize(AKind);
    TColor outer, inner;
    EdgeColors(outer, inner);
    // Variant 1 exchanges the two colours, turning a sunken edge into a raised one.
    if (AVariant == 1) std::swap(outer, inner);
    // This has to follow the variant swap, which can move clNone to the outer place. A shadow
    // colour paired with clNone becomes clNone and shadow under variant 1, and is turned back here
    // so that the line is still drawn.
    if (outer == clNone) std::swap(outer, inner);
    // Kinds 1 and 2 are boxes, beveled and etched. Kinds 3 to 6 are lines along the top, bottom,
    // left and right edges, 7 is a vertical and 8 a horizontal line through the middle. Other
    // values draw nothing. The last argument of DrawEdgeLine must agree with the direction in
    // which the rectangle was cut.
    switch (AKind) {
    case 1:
    case 2:
        DrawEdgeBox(ACanvas, R, outer, inner, AKind == 1);
        break;
    case 3:
        DrawEdgeLine(ACanvas, uiResizeRectHeight(R, size.cy), outer, inner, false);
        break;
    case 4:
        DrawEdgeLine(ACanvas, uiPlaceRectBottomHeight(R, R.bottom, size.cy), outer, inner, false);
        break;
    case 5:
        DrawEdgeLine(ACanvas, uiResizeRectWidth(R, size.cx), outer, inner, true);
        break;
    case 6:
        DrawEdgeLine(ACanvas, uiPlaceRectRightWidth(R, R.right, size.cx), outer, inner, true);
        break;
    case 7:
        DrawEdgeLine(ACanvas, uiCentreRectHorz(R, size.cx), outer, inner, true);
        break;
    case 8:
        DrawEdgeLine(ACanvas, uiCentreRectVert(R, size.cy), outer, inner, false);
        break;
    default:
        break;
    }
}
