// The native painter's scroll bars, grips, close buttons, navigators, zoom and back buttons, group and
// check boxes, radio buttons, track bars, splitters, breadcrumb edits, drop-down lists, edges and its
// two own operations, the breadcrumb button part and themed text.
#include "ui/painters/lookandfeel/NativePainter.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/Theme.h"
#include "platform/rtl/CodePages.h"
#include "platform/vcl/Font.h"
#include "ui/core/base/CoreServices.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/AlphaBlend.h"
#include "ui/core/graphics/Bitmaps.h"
#include "ui/core/graphics/ScreenMetrics.h"
#include "ui/core/graphics/WindowPainting.h"
#include "ui/painters/lookandfeel/NativeThemeCalls.h"

#include <algorithm>

using namespace native_theme;

namespace native_parts_detail {

// Theme part for a track bar thumb, which depends on which side(s) the ticks are on.
int TrackBarThumbPart(bool AHorizontal, int AKind) {
    // Indexed by the tick kind: horizontal kinds 0, 1, 2 give parts 5, 4, 3 and vertical ones 7,
    // 8, 6. Measuring and drawing both come through here, so they agree on the part.
    static constexpr int Horizontal[3] = {5, 4, 3}, Vertical[3] = {7, 8, 6};
    // A kind outside 0..2 is pulled to the nearest end, which keeps the index inside both tables;
    // 7 becomes 2 and gives part 3 or 6.
    const int kind = std::clamp(AKind, 0, 2);
    return AHorizontal ? Horizontal[kind] : Vertical[kind];
}

} // namespace native_parts_detail

using namespace native_parts_detail;

// ---- Scroll bars, grips and close buttons

int TuiWinXPLookAndFeelPainter::ScrollBarMinimalThumbSize(bool AVertical) {
    // A null theme needs no test of its own here, because PartSize answers False for it and the
    // Standard size is returned. Parts 3 and 2 are the thumbs that DrawScrollBarElement draws.
    HTHEME theme = OpenTheme(totScrollBar);
    const int part = AVertical ? 3 : 2;
    TSize size;
    if (!PartSize(theme, part, 1, size, SizeMin))
        return TuiStandardLookAndFeelPainter::ScrollBarMinimalThumbSize(AVertical);
    int result = AVertical ? size.cy : size.cx;
    TRect margins;
    // The margins are read only when the query succeeded. A vertical thumb of minimal height 8
    // with content margins of 2 above and 3 below gives 13.
    if (IsWinVistaOrLater() && Margins(theme, part, 1, PropContentMargins, margins))
        result += AVertical ? margins.top + margins.bottom : margins.left + margins.right;
    return result;
}

// Draws one element of the bar. With no theme the whole element goes to the Standard look;
// otherwise arrows go through DrawArrowButton and the thumb and page areas are theme parts whose
// number depends on the direction.
void TuiWinXPLookAndFeelPainter::DrawScrollBarElement(TuiCanvas* ACanvas, bool AHorizontal, const TRect& R,
                                                      TuiScrollBarPart APart, TuiPainterButtonState AState) {
    if (uiIsRectEmpty(R)) return;
    HTHEME theme = OpenTheme(totScrollBar);
    if (theme == nullptr) {
        TuiStandardLookAndFeelPainter::DrawScrollBarElement(ACanvas, AHorizontal, R, APart, AState);
        return;
    }
    // The theme states run from 1, so normal and default give 1, hot 2, pressed 3 and disabled 4.
    const int state = 1 + StateOffset(AState);
    switch (APart) {
    case sbpLineUp:
    case sbpLineDown:
        // The arrow button takes the painter's own state, not the theme state worked out above.
        DrawArrowButton(ACanvas, R, AState, ScrollButtonArrowDirection(AHorizontal, APart));
        break;
    case sbpThumbnail: {
        DrawPart(theme, ACanvas, AHorizontal ? 2 : 3, state, R);
        // The gripper only where the thumb is long enough to hold it.
        const int gripper = AHorizontal ? 8 : 9;
        // The gripper goes on after the thumb, which would otherwise cover it. The comparison is
        // strict: a gripper 8 long is left out of a thumb 8 long and drawn on one 9 long.
        TSize size;
        if (PartSize(theme, gripper, state, size) &&
            (AHorizontal ? size.cx < uiWidthOfRect(R) : size.cy < uiHeightOfRect(R)))
            DrawPart(theme, ACanvas, gripper, state, R);
        break;
    }
    case sbpPageUp:
        // The area before the thumb is part 4 (horizontal) or 6 (vertical), and the area after it
        // is 5 or 7.
        DrawPart(theme, ACanvas, AHorizontal ? 4 : 6, state, R);
        break;
    case sbpPageDown:
        DrawPart(theme, ACanvas, AHorizontal ? 5 : 7, state, R);
        break;
    // An element without a case here leaves the canvas untouched.
    default:
        break;
    }
}

// Asks for the same part and state that DrawSizeGripCore draws, so the space reserved fits the
// grip.
TSize TuiWinXPLookAndFeelPainter::SizeGripExtent() {
    TSize size;
    if (PartSize(OpenTheme(totScrollBar), 10, 1, size)) return size;
    return TuiStandardLookAndFeelPainter::SizeGripExtent();
}

void TuiWinXPLookAndFeelPainter::DrawSizeGripCore(TuiCanvas* ACanvas, const TRect& R) {
    if (!DrawPart(OpenTheme(totScrollBar), ACanvas, 10, 1, R))
        TuiStandardLookAndFeelPainter::DrawSizeGripCore(ACanvas, R);
}

// One short side is enough for the Windows 8 replacement: a reported 9 by 20 becomes 13 by 13,
// while 10 by 10 is kept.
TSize TuiWinXPLookAndFeelPainter::SmallCloseButtonExtent() {
    TSize size;
    if (!PartSize(OpenTheme(totWindow), 19, 1, size))
        return TuiStandardLookAndFeelPainter::SmallCloseButtonExtent();
    // Windows 8 themes report a glyph-sized button; it is drawn at the size of earlier systems.
    if (ovOSVersion().IsWin8OrLater && (size.cx < 10 || size.cy < 10)) return TSize{13, 13};
    return size;
}

void TuiWinXPLookAndFeelPainter::DrawCloseButtonBackground(TuiCanvas* ACanvas, const TRect& R,
                                                           TuiPainterButtonState AState) {
    DrawButton(ACanvas, R, {}, AState, true, clDefault, clDefault, false, false);
}

// ---- Navigation

void TuiWinXPLookAndFeelPainter::DrawNavigatorHeader(TuiCanvas* ACanvas, const TRect& R,
                                                     const std::string& AText, TuiNeighbors ANeighbors,
                                                     const TuiViewParams& AParams, int AArrowFlags,
                                                     int ASideWidth,
                                                     const TuiPainterBackgroundEvent& AOnDrawBackground) {
    DrawHeader(ACanvas, R, R, ANeighbors, uiBordersAll, ovbsNormal, taCenter, taVerticalCenter, false, false,
               AText, AParams.Font, AParams.TextColor, AParams.Color, AOnDrawBackground,
               !ANeighbors.Contains(nRight), false);
    // The arrows come after the header because its background would paint over them.
    DrawHeaderSideArrows(ACanvas, R, AArrowFlags, ASideWidth, clWindowText);
}

void TuiWinXPLookAndFeelPainter::DrawSchedulerEventProgressBar(TuiCanvas* ACanvas, const TRect& R,
                                                               const TRect& ABarRect,
                                                               const TuiViewParams& AParams, bool ASelected) {
    HTHEME theme = OpenTheme(totProgress);
    if (theme == nullptr) {
        TuiStandardLookAndFeelPainter::DrawSchedulerEventProgressBar(ACanvas, R, ABarRect, AParams,
                                                                     ASelected);
        return;
    }
    // The frame, part 1, fills R first and the bar, part 3, goes on top of it; the other order
    // would hide the bar. The view parameters and the selection matter only to the Standard look.
    DrawPart(theme, ACanvas, 1, 1, R);
    DrawPart(theme, ACanvas, 3, 1, ABarRect);
}

void TuiWinXPLookAndFeelPainter::DrawNavigatorButton(TuiCanvas* ACanvas, const TRect& R,
                                                     TuiPainterButtonState AState) {
    // A tool button at rest is drawn in its hot-checked state; hot in its hot state.
    static constexpr int States[] = {2, 5, 3, 4};
    // StateOffset gives 0 to 3, which picks the entry: at rest state 2, hot 5, pressed 3, disabled
    // 4. These are not consecutive, so adding 1 to the offset as elsewhere would not do.
    if (!DrawPart(OpenTheme(totToolBar), ACanvas, 1, States[StateOffset(AState)], R))
        TuiStandardLookAndFeelPainter::DrawNavigatorButton(ACanvas, R, AState);
}

void TuiWinXPLookAndFeelPainter::DrawSplitterBorder(TuiCanvas* ACanvas, const TRect& R,
                                                    const TuiViewParams& AParams, bool AHorizontal) {
    TColor line;
    // The list view theme is only tested for presence; the line colour comes from the combo box.
    // Color sets the variable only on success, and a failure leaves by the Standard path before it
    // is used.
    if (OpenTheme(totListView) == nullptr || !Color(OpenTheme(totComboBox), 1, 1, PropBorderColor, line)) {
        TuiStandardLookAndFeelPainter::DrawSplitterBorder(ACanvas, R, AParams, AHorizontal);
        return;
    }
    TRect inner = R;
    // The one pixel lines run along the two long sides and the filling takes what is left. For R
    // (0, 0, 100, 6) the lines are rows 0 and 5 and the inner rectangle is (0, 1, 100, 5).
    if (AHorizontal) {
        ACanvas->FillRect(TRect{R.left, R.top, R.right, R.top + 1}, line);
        ACanvas->FillRect(TRect{R.left, R.bottom - 1, R.right, R.bottom}, line);
        inner = uiGrowRectSides(R, 0, -1, 0, -1);
    } else {
        ACanvas->FillRect(TRect{R.left, R.top, R.left + 1, R.bottom}, line);
        ACanvas->FillRect(TRect{R.right - 1, R.top, R.right, R.bottom}, line);
        inner = uiGrowRectSides(R, -1, 0, -1, 0);
    }
    ACanvas->FillRectWithParams(inner, AParams);
}

TRect TuiWinXPLookAndFeelPainter::EventProgressMargins() {
    return TRect{3, 3, 3, 3};
}

// ---- Zoom and back buttons

TSize TuiWinXPLookAndFeelPainter::ZoomButtonSize(TuiBitmap32* AGlyph, bool AZoomIn) {
    // Shared by both zoom buttons; AZoomIn only selects which Standard size to return when the
    // theme or the glyph is missing.
    TRect margins;
    HTHEME theme = OpenTheme(totButton);
    if (theme == nullptr || AGlyph == nullptr)
        return AZoomIn ? TuiStandardLookAndFeelPainter::ZoomInButtonSize()
                       : TuiStandardLookAndFeelPainter::ZoomOutButtonSize();
    // The answer can be ignored because Margins zeroes the rectangle first, so a failed query
    // yields the bare glyph size. A 16 pixel glyph with margins of 3 on each side gives 22.
    Margins(theme, 1, 1, PropContentMargins, margins);
    return TSize{AGlyph->Width() + margins.left + margins.right,
                 AGlyph->Height() + margins.top + margins.bottom};
}

// Uses the same glyph and flag as DrawZoomInButton. The two have to stay paired, or the button
// would be measured for one picture and drawn with another.
TSize TuiWinXPLookAndFeelPainter::ZoomInButtonSize() {
    return ZoomButtonSize(ZoomGlyph(true), true);
}
TSize TuiWinXPLookAndFeelPainter::ZoomOutButtonSize() {
    return ZoomButtonSize(ZoomGlyph(false), false);
}

// Tests the theme and the glyph exactly as ZoomButtonSize does, so a button measured by the
// Standard look is also drawn by it.
void TuiWinXPLookAndFeelPainter::DrawZoomButton(TuiCanvas* ACanvas, const TRect& R,
                                                TuiPainterButtonState AState, TuiBitmap32* AGlyph,
                                                bool AZoomIn) {
    HTHEME theme = OpenTheme(totButton);
    if (theme == nullptr || AGlyph == nullptr) {
        if (AZoomIn)
            TuiStandardLookAndFeelPainter::DrawZoomInButton(ACanvas, R, AState);
        else
            TuiStandardLookAndFeelPainter::DrawZoomOutButton(ACanvas, R, AState);
        return;
    }
    // The button face has to come before the glyph, which is blended over it. In a 22 pixel wide
    // button a 16 pixel glyph is left 3 pixels on each side.
    DrawPart(theme, ACanvas, 1, PushButtonState(AState), R);
    const TRect glyph = uiCentreRectIn(R, AGlyph->Width(), AGlyph->Height());
    uiAlphaBlendBitmap(ACanvas->Handle(), AGlyph, glyph, 255, false, AGlyph->GetClientRect());
}

void TuiWinXPLookAndFeelPainter::DrawZoomInButton(TuiCanvas* ACanvas, const TRect& R,
                                                  TuiPainterButtonState AState) {
    DrawZoomButton(ACanvas, R, AState, ZoomGlyph(true), true);
}
void TuiWinXPLookAndFeelPainter::DrawZoomOutButton(TuiCanvas* ACanvas, const TRect& R,
                                                   TuiPainterButtonState AState) {
    DrawZoomButton(ACanvas, R, AState, ZoomGlyph(false), false);
}

TSize TuiWinXPLookAndFeelPainter::BackButtonSize() {
    TSize size;
    // The size is asked for with state 0, without naming a button state, so one size serves all
    // states that DrawBackButton draws.
    if (PartSize(OpenTheme(totNavigation), 1, 0, size)) return size;
    return TuiStandardLookAndFeelPainter::BackButtonSize();
}

void TuiWinXPLookAndFeelPainter::DrawBackButton(TuiCanvas* ACanvas, const TRect& R,
                                                TuiPainterButtonState AState) {
    if (!DrawPart(OpenTheme(totNavigation), ACanvas, 1, 1 + StateOffset(AState), R))
        TuiStandardLookAndFeelPainter::DrawBackButton(ACanvas, R, AState);
}

// R can be changed only by the Standard look, which receives it by reference; when the theme draws
// the part, the caller gets R back as it was.
void TuiWinXPLookAndFeelPainter::DrawHeaderPanelBackground(TuiCanvas* ACanvas, TRect& R) {
    if (!DrawPart(OpenTheme(totHeader), ACanvas, 2, 1, R))
        TuiStandardLookAndFeelPainter::DrawHeaderPanelBackground(ACanvas, R);
}

TSize TuiWinXPLookAndFeelPainter::GlyphButtonSpacing() {
    return TSize{0, 0};
}
TSize TuiWinXPLookAndFeelPainter::GlyphButtonSize() {
    return TSize{18, 19};
}

// ---- Group boxes, check boxes and radio buttons

void TuiWinXPLookAndFeelPainter::DrawGroupBoxBorder(TuiCanvas* ACanvas, const TRect& R, bool AEnabled,
                                                    int AIgnored, TuiBorders ABorders) {
    // The themed frame is drawn whole: ABorders reaches only the Standard look, so a partial
    // border set has no effect here.
    if (!DrawPart(OpenTheme(totButton), ACanvas, 4, AEnabled ? 1 : 2, R))
        TuiStandardLookAndFeelPainter::DrawGroupBoxBorder(ACanvas, R, AEnabled, AIgnored, ABorders);
}

TColor TuiWinXPLookAndFeelPainter::GroupBoxTextColorByState(bool AEnabled, int AIgnored) {
    TColor colour;
    // Uses the part and the enabled or disabled state of DrawGroupBoxBorder, so the caption
    // matches the frame.
    if (Color(OpenTheme(totButton), 4, AEnabled ? 1 : 2, PropTextColor, colour)) return colour;
    return TuiStandardLookAndFeelPainter::GroupBoxTextColorByState(AEnabled, AIgnored);
}

int TuiWinXPLookAndFeelPainter::CheckBoxBorderWidth() {
    // The themed check box part brings its own frame, so no border is added around it. This goes
    // together with DrawCheckBoxFrame, which draws nothing when the theme is open.
    return OpenTheme(totButton) != nullptr ? 0 : TuiStandardLookAndFeelPainter::CheckBoxBorderWidth();
}

TSize TuiWinXPLookAndFeelPainter::CheckBoxSize() {
    TSize size;
    // State 5 is the checked box at rest; its size stands for all twelve states.
    if (PartSize(OpenTheme(totButton), 3, 5, size)) return size;
    return TuiStandardLookAndFeelPainter::CheckBoxSize();
}

// The check state selects a block of four theme states and the button state the place within it. A
// pressed box with check state 1 gives 1 + 4 + 2 = 7. The mark colour is used only by the Standard
// look.
void TuiWinXPLookAndFeelPainter::DrawCheck(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                                           TuiPainterCheckState ACheckState, TColor AMarkColor) {
    // Unchecked 1..4, checked 5..8, grayed 9..12.
    if (!DrawPart(OpenTheme(totButton), ACanvas, 3, 1 + 4 * ACheckState + StateOffset(AState), R))
        TuiStandardLookAndFeelPainter::DrawCheck(ACanvas, R, AState, ACheckState, AMarkColor);
}

void TuiWinXPLookAndFeelPainter::DrawCheckBoxFrame(TuiCanvas* ACanvas, const TRect& R,
                                                   TuiPainterButtonState AState) {
    // With the theme open DrawCheck has the frame in its part, so a frame drawn here would double
    // it.
    if (OpenTheme(totButton) == nullptr) TuiStandardLookAndFeelPainter::DrawCheckBoxFrame(ACanvas, R, AState);
}

void TuiWinXPLookAndFeelPainter::DrawRadioButton(TuiCanvas* ACanvas, int X, int Y,
                                                 TuiPainterButtonState AState, bool AChecked, bool AEmphasisB,
                                                 TColor ABkColor, bool AEmphasisA) {
    // Without the button theme the radio images of the Standard look are drawn, not nothing.
    HTHEME theme = OpenTheme(totButton);
    if (theme == nullptr) {
        TuiStandardLookAndFeelPainter::DrawRadioButton(ACanvas, X, Y, AState, AChecked, AEmphasisB, ABkColor,
                                                       AEmphasisA);
        return;
    }
    // X and Y are the top left corner, and the size comes from RadioButtonExtent, so layout and
    // drawing use the same rectangle. The emphasis flags and the background colour do not affect
    // the themed image.
    const TSize size = RadioButtonExtent();
    // Unchecked buttons use states 1..4 and checked ones 5..8; a checked hot button gives 1 + 4 +
    // 1 = 6.
    DrawPart(theme, ACanvas, 2, 1 + 4 * (AChecked ? 1 : 0) + StateOffset(AState),
             uiRectOfBounds(X, Y, size.cx, size.cy));
}

TSize TuiWinXPLookAndFeelPainter::RadioButtonExtent() {
    TSize size;
    if (PartSize(OpenTheme(totButton), 2, 1, size)) return size;
    return TuiStandardLookAndFeelPainter::RadioButtonExtent();
}

void TuiWinXPLookAndFeelPainter::DrawAreaFrame1(TuiCanvas* ACanvas, const TRect& R, TControl* AControl,
                                                TColor AColor1, TColor) {
    // The default colour means no fill of its own: the background for the control is painted
    // instead. The second colour is not used.
    if (AColor1 == clDefault)
        uiDrawTransparentControlBackground(AControl, ACanvas, R, true);
    else
        ACanvas->FillRect(R, AColor1);
}

// ---- Track bars and splitters

void TuiWinXPLookAndFeelPainter::TrackBarTrackContentBounds(TRect& R, bool AHorizontal, int AKind) {
    // R is both input and result: it comes in as the space available and leaves as the thumb's
    // rectangle centred in it. The draw size is asked for with R, since that kind of size depends
    // on the rectangle the part is to fill.
    HTHEME theme = OpenTheme(totTrackBar);
    TSize size;
    if (!PartSize(theme, TrackBarThumbPart(AHorizontal, AKind), 1, size, SizeDraw, nullptr, &R)) {
        TuiStandardLookAndFeelPainter::TrackBarTrackContentBounds(R, AHorizontal, AKind);
        return;
    }
    // Halves rounded toward zero, whichever way the sizes differ.
    const int dx = (uiWidthOfRect(R) - size.cx) / 2, dy = (uiHeightOfRect(R) - size.cy) / 2;
    // A thumb larger than R sticks out of it. With R 21 wide and a thumb of 24, dx is -3 / 2 = -1,
    // so it overhangs by 1 on the left and 2 on the right.
    R = uiRectOfBounds(R.left + dx, R.top + dy, size.cx, size.cy);
}

void TuiWinXPLookAndFeelPainter::DrawTrackBarTrack(TuiCanvas* ACanvas, const TRect& R, int AIgnored1,
                                                   int AIgnored2, int AIgnored3, bool AHorizontal,
                                                   TColor AColor) {
    // The three ignored numbers and the colour are only handed on to the Standard look.
    if (!DrawPart(OpenTheme(totTrackBar), ACanvas, AHorizontal ? 1 : 2, 1, R))
        TuiStandardLookAndFeelPainter::DrawTrackBarTrack(ACanvas, R, AIgnored1, AIgnored2, AIgnored3,
                                                         AHorizontal, AColor);
}

void TuiWinXPLookAndFeelPainter::DrawTrackBarThumb(TuiCanvas* ACanvas, const TRect& R,
                                                   TuiPainterButtonState AState, bool AHorizontal, int AKind,
                                                   TColor AColor) {
    // Indexed by the button state itself, not by StateOffset, so the entries must keep the order
    // of the enumeration. The last entry is 5, which 1 + StateOffset could not reach.
    static constexpr int States[] = {2, 1, 2, 3, 5};
    // The test guards the table: a state beyond ovbsDisabled gets theme state 1 instead of reading
    // past the end.
    const int state = AState <= ovbsDisabled ? States[AState] : 1;
    if (!DrawPart(OpenTheme(totTrackBar), ACanvas, TrackBarThumbPart(AHorizontal, AKind), state, R))
        TuiStandardLookAndFeelPainter::DrawTrackBarThumb(ACanvas, R, AState, AHorizontal, AKind, AColor);
}

// Left empty on purpose of the override: no bar is drawn, with or without a theme, and the
// Standard look is not called.
void TuiWinXPLookAndFeelPainter::DrawSplitterBar(TuiCanvas*, const TRect&, bool, int, bool) {}

// ---- Breadcrumb edit

TRect TuiWinXPLookAndFeelPainter::BreadcrumbEditBorderWidths() {
    return TRect{1, 1, 1, 1};
}

TRect TuiWinXPLookAndFeelPainter::BreadcrumbEditButtonContentMargins(bool AFirst, bool ALast) {
    TRect margins;
    // These are the content margins of the push button that the breadcrumb buttons are drawn with.
    // The drawing methods grow the button by them and replace single sides with 1; the first and
    // last flags count only in the Standard look.
    if (Margins(OpenTheme(totButton), 1, 1, PropContentMargins, margins)) return margins;
    return TuiStandardLookAndFeelPainter::BreadcrumbEditButtonContentMargins(AFirst, ALast);
}

bool TuiWinXPLookAndFeelPainter::BreadcrumbEditFlag1() {
    return true;
}

TSize TuiWinXPLookAndFeelPainter::BreadcrumbEditProgressChunkSize() {
    TSize size;
    // Part 8 is asked for only from Vista on, the same condition under which
    // DrawBreadcrumbEditProgressFrame draws it.
    if (IsWinVistaOrLater() && PartSize(OpenTheme(totProgress), 8, 0, size)) return size;
    return TuiStandardLookAndFeelPainter::BreadcrumbEditProgressChunkSize();
}

TRect TuiWinXPLookAndFeelPainter::BreadcrumbEditProgressChunkOffsets() {
    return TRect{0, 0, 0, 0};
}

void TuiWinXPLookAndFeelPainter::DrawBreadcrumbEditBorder(TuiCanvas* ACanvas, const TRect& R,
                                                          TuiBorders ABorders, int AState) {
    HTHEME theme = OpenTheme(totEdit);
    if (theme == nullptr) {
        TuiStandardLookAndFeelPainter::DrawBreadcrumbEditBorder(ACanvas, R, ABorders, AState);
        return;
    }
    // AState is masked to its two low bits, so the index stays within the four entries: 1 gives
    // state 5, and so does 5.
    static constexpr int States[] = {1, 5, 2, 4};
    const int part = IsWinVistaOrLater() ? 6 : 1;
    const int state = States[AState & 3];
    // With a full border nothing has to be hidden, so the part is drawn straight into R without
    // touching the clip region.
    if (ABorders == uiBordersAll) {
        DrawPart(theme, ACanvas, part, state, R);
        return;
    }
    // The sides outside the border set are pushed out of the clip by the part's sizing margins.
    ACanvas->SaveClipRegion();
    // The clip has to be set to R before drawing, since the rectangle is enlarged beyond R below.
    // The region saved above is restored at the end so that later drawing is not cut.
    ACanvas->IntersectClipRect(R);
    TRect margins, drawn = R;
    // If the theme has no such margins they are zero, nothing is pushed out, and the sides outside
    // the set show as well.
    Margins(theme, part, state, PropSizingMargins, margins);
    // With R.left at 10, a left margin of 2 and no left border, drawing starts at 8; the clip at
    // 10 then cuts the edge off.
    if (!ABorders.Contains(bLeft)) drawn.left -= margins.left;
    if (!ABorders.Contains(bTop)) drawn.top -= margins.top;
    if (!ABorders.Contains(bRight)) drawn.right += margins.right;
    if (!ABorders.Contains(bBottom)) drawn.bottom += margins.bottom;
    DrawPart(theme, ACanvas, part, state, drawn);
    ACanvas->RestoreClipRegion();
}

void TuiWinXPLookAndFeelPainter::DrawBreadcrumbEditButtonAreaSeparator(TuiCanvas*, const TRect&, int) {}

void TuiWinXPLookAndFeelPainter::DrawBreadcrumbEditButton(TuiCanvas* ACanvas, const TRect& R,
                                                          TuiPainterButtonState AState, bool AFirst,
                                                          bool ALast) {
    HTHEME theme = OpenTheme(totButton);
    if (theme == nullptr) {
        TuiStandardLookAndFeelPainter::DrawBreadcrumbEditButton(ACanvas, R, AState, AFirst, ALast);
        return;
    }
    // Default and disabled buttons show no face at all. The test follows the theme check, so the
    // Standard look still receives these states and empty rectangles.
    if (AState == ovbsDefault || AState == ovbsDisabled || uiIsRectEmpty(R)) return;
    TRect grow = BreadcrumbEditButtonContentMargins(AFirst, ALast);
    // The top and bottom keep the full margins, which moves those edges outside the clip, while
    // the sides grow by just 1 pixel. With margins of 3 and R 20 high, the button is drawn 26 high
    // and cut back to 20.
    grow.left = grow.right = 1;
    ACanvas->SaveClipRegion();
    ACanvas->IntersectClipRect(R);
    DrawPart(theme, ACanvas, 1, PushButtonState(AState), uiGrowRectByMargins(R, grow));
    ACanvas->RestoreClipRegion();
}

void TuiWinXPLookAndFeelPainter::DrawBreadcrumbEditDropDownButton(TuiCanvas* ACanvas, const TRect& R,
                                                                  TuiPainterButtonState AState, bool) {
    // The drop-down button counts as both first and last, and its own flag is not used.
    DrawBreadcrumbEditButton(ACanvas, R, AState, true, true);
}

void TuiWinXPLookAndFeelPainter::DrawBreadcrumbEditNode(TuiCanvas* ACanvas, const TRect& R,
                                                        TuiPainterButtonState AState, bool AFlag) {
    if (OpenTheme(totButton) == nullptr)
        TuiStandardLookAndFeelPainter::DrawBreadcrumbEditNode(ACanvas, R, AState, AFlag);
    else
        DrawBreadcrumbButtonPart(ACanvas, R, AState, AFlag ? 1 : 5);
}

void TuiWinXPLookAndFeelPainter::DrawBreadcrumbEditScrollButton(TuiCanvas* ACanvas, const TRect& R,
                                                                TuiPainterButtonState AState) {
    if (OpenTheme(totButton) == nullptr)
        TuiStandardLookAndFeelPainter::DrawBreadcrumbEditScrollButton(ACanvas, R, AState);
    else
        DrawBreadcrumbButtonPart(ACanvas, R, AState, 5);
}

void TuiWinXPLookAndFeelPainter::DrawBreadcrumbEditNodeDelimiterGlyph(TuiCanvas* ACanvas, const TRect& R,
                                                                      TuiPainterButtonState AState) {
    // The arrow turns down while the node is pressed and points right otherwise. It is drawn as a
    // shape one pixel inside R, so it needs no theme and has no Standard fallback.
    DrawArrowShape(ACanvas, uiGrowRect(R, -1, -1), AState == ovbsPressed ? adDown : adRight,
                   BreadcrumbEditArrowColor(AState));
}

void TuiWinXPLookAndFeelPainter::DrawBreadcrumbEditScrollArrow(TuiCanvas* ACanvas, const TRect& R,
                                                               TuiPainterButtonState AState) {
    DrawDoubleChevron(ACanvas, R, BreadcrumbEditArrowColor(AState), uiScaleToCurrentDPI(2));
}

void TuiWinXPLookAndFeelPainter::DrawBreadcrumbEditProgressChunk(TuiCanvas* ACanvas, const TRect& R) {
    if (!DrawPart(OpenTheme(totProgress), ACanvas, 3, 1, R))
        TuiStandardLookAndFeelPainter::DrawBreadcrumbEditProgressChunk(ACanvas, R);
}

void TuiWinXPLookAndFeelPainter::DrawBreadcrumbEditProgressFrame(TuiCanvas* ACanvas, const TRect& R) {
    // The version test comes first, so on older systems part 8 is not tried and the Standard frame
    // is drawn; a refusal from the theme ends the same way.
    if (!IsWinVistaOrLater() || !DrawPart(OpenTheme(totProgress), ACanvas, 8, 0, R))
        TuiStandardLookAndFeelPainter::DrawBreadcrumbEditProgressFrame(ACanvas, R);
}

// ---- Drop-down lists

void TuiWinXPLookAndFeelPainter::DrawDropDownListBackground(TuiCanvas* ACanvas, const TRect& R,
                                                            bool ABordered) {
    // This asks for visual styles in general, not for the menu theme, so the theme opened below
    // can still be null; the steps after it cope with that.
    if (!AreVisualStylesAvailable()) {
        TuiStandardLookAndFeelPainter::DrawDropDownListBackground(ACanvas, R, ABordered);
        return;
    }
    HTHEME theme = OpenTheme(totMenu);
    TRect r = R;
    if (ABordered) {
        // The system colours are set beforehand because Color leaves its argument alone on
        // failure, so each line has a colour even when the theme gives none.
        TColor outer = clBtnShadow, inner = clBtnHighlight;
        Color(theme, 9, 0, PropEdgeLightColor, outer);
        Color(theme, 9, 0, PropEdgeHighlightColor, inner);
        // Each frame takes one pixel from every side: R (0, 0, 100, 50) leaves (2, 2, 98, 48) for
        // the background.
        ACanvas->FrameRect(r, outer);
        r = uiGrowRect(r, -1, -1);
        ACanvas->FrameRect(r, inner);
        r = uiGrowRect(r, -1, -1);
    }
    // This also covers a null menu theme, for which DrawPart answers False: the frames stay and
    // the inside gets the window colour.
    if (!DrawPart(theme, ACanvas, 9, 0, r)) ACanvas->FillRect(r, clWindow);
}

void TuiWinXPLookAndFeelPainter::DrawDropDownListGutter(TuiCanvas* ACanvas, const TRect& R) {
    if (!DrawPart(OpenTheme(totMenu), ACanvas, 13, 0, R))
        TuiStandardLookAndFeelPainter::DrawDropDownListGutter(ACanvas, R);
}

void TuiWinXPLookAndFeelPainter::DrawDropDownListSelection(TuiCanvas* ACanvas, const TRect& R, int AIgnored) {
    if (!DrawPart(OpenTheme(totMenu), ACanvas, 14, 2, R))
        TuiStandardLookAndFeelPainter::DrawDropDownListSelection(ACanvas, R, AIgnored);
}

void TuiWinXPLookAndFeelPainter::DrawDropDownListSeparator(TuiCanvas* ACanvas, const TRect& R,
                                                           const TRect& AGutterRect) {
    HTHEME theme = OpenTheme(totMenu);
    if (theme == nullptr) {
        TuiStandardLookAndFeelPainter::DrawDropDownListSeparator(ACanvas, R, AGutterRect);
        return;
    }
    const int height = DropDownListSeparatorHeight();
    // Centres the line in the row: for R from 10 to 20 and a height of 3, top is 10 + 7 / 2 = 13
    // and the line ends at 16.
    const int top = R.top + (uiHeightOfRect(R) - height) / 2;
    // The line starts 2 pixels past the gutter, so the gutter stays unbroken, and runs to the
    // right end of R.
    DrawPart(theme, ACanvas, 15, 0, TRect{AGutterRect.right + 2, top, R.right, top + height});
}

TColor TuiWinXPLookAndFeelPainter::DropDownListItemTextColor(bool ASelected) {
    TColor colour;
    // The theme is asked for the same state whether or not the item is selected; ASelected matters
    // only to the Standard look.
    if (Color(OpenTheme(totMenu), 14, 1, PropTextColor, colour)) return colour;
    return TuiStandardLookAndFeelPainter::DropDownListItemTextColor(ASelected);
}

int TuiWinXPLookAndFeelPainter::DropDownListSeparatorHeight() {
    TSize size;
    // DrawDropDownListSeparator takes its height from here too, so the row and the line agree even
    // when the Standard height is returned.
    if (PartSize(OpenTheme(totMenu), 15, 0, size)) return size.cy;
    return TuiStandardLookAndFeelPainter::DropDownListSeparatorHeight();
}

// ---- Small buttons and edges

int TuiWinXPLookAndFeelPainter::SmallButtonCornerRadius() {
    return 5;
}
TSize TuiWinXPLookAndFeelPainter::EdgeSize(int) {
    return TSize{6, 6};
}

void TuiWinXPLookAndFeelPainter::DrawEdgeBox(TuiCanvas* ACanvas, const TRect& R, TColor AOuter, TColor AInner,
                                             bool A3D) {
    // Borrows the enabled group box frame, so the outer and inner colours and the 3D flag apply
    // only without a theme.
    if (!DrawPart(OpenTheme(totButton), ACanvas, 4, 1, R))
        TuiStandardLookAndFeelPainter::DrawEdgeBox(ACanvas, R, AOuter, AInner, A3D);
}

void TuiWinXPLookAndFeelPainter::DrawEdgeLine(TuiCanvas* ACanvas, const TRect& R, TColor AOuter,
                                              TColor AInner, bool AVertical) {
    // Tool bar separators serve as lines: part 5 for a vertical one and part 6 for a horizontal
    // one.
    if (!DrawPart(OpenTheme(totToolBar), ACanvas, AVertical ? 5 : 6, 1, R))
        TuiStandardLookAndFeelPainter::DrawEdgeLine(ACanvas, R, AOuter, AInner, AVertical);
}

// ---- Own operations

void TuiWinXPLookAndFeelPainter::DrawBreadcrumbButtonPart(TuiCanvas* ACanvas, const TRect& R,
                                                          TuiPainterButtonState AState, int AKeptSides) {
    if (uiIsRectEmpty(R) || AState == ovbsDefault || AState == ovbsDisabled) return;
    HTHEME theme = OpenTheme(totButton);
    // There is no Standard fallback at this level. The node and scroll button methods test the
    // theme first and go to the Standard look themselves.
    if (theme == nullptr) return;
    TRect margins = BreadcrumbEditButtonContentMargins(false, false);
    // Each bit sets its side's growth to 1 pixel, which leaves that edge nearly in place. With
    // content margins of 3, AKeptSides 5 gives left 1, top 3, right 1, bottom 3.
    if ((AKeptSides & 1) != 0) margins.left = 1;
    if ((AKeptSides & 2) != 0) margins.top = 1;
    if ((AKeptSides & 4) != 0) margins.right = 1;
    if ((AKeptSides & 8) != 0) margins.bottom = 1;
    ACanvas->SaveClipRegion();
    ACanvas->IntersectClipRect(R);
    // The button is drawn larger than R and the clip cuts away what lies outside, so edges with
    // the full margin disappear and neighbouring nodes look joined.
    DrawPart(theme, ACanvas, 1, PushButtonState(AState), uiGrowRectByMargins(R, margins));
    ACanvas->RestoreClipRegion();
}

void TuiWinXPLookAndFeelPainter::DrawThemedText(TuiCanvas* ACanvas, HTHEME ATheme, int APart, int AState,
                                                const TRect& R, TAlignment AHorz, TVerticalAlignment AVert,
                                                bool AMultiLine, bool AEndEllipsis, bool AShowPrefix,
                                                const std::string& AText, TFont* AFont, TColor ATextColor) {
    if (AText.empty()) return;
    // The font goes in before the colour, because the colour is set on the canvas font and
    // selecting a font afterwards would replace it. Neither is put back here, so the canvas keeps
    // them.
    if (AFont != nullptr) ACanvas->SetFont(AFont);
    if (ATextColor != clDefault) ACanvas->Font()->SetColor(ATextColor);
    TRect r = R;
    // DT_VCENTER and DT_BOTTOM work only for single line text, so a multi-line block is placed by
    // adjusting r beforehand. Top alignment needs no shift.
    if (AMultiLine && AVert != taAlignTop)
        ACanvas->CentreTextBlockVertically(r, AText, AEndEllipsis, false, true, AShowPrefix, true,
                                           AVert == taAlignBottom ? tbpBottom : tbpCentre);
    // Left and top alignment are the zero values of these flags, so they need no test.
    DWORD flags = DT_EDITCONTROL;
    if (AHorz == taRightJustify) flags |= DT_RIGHT;
    if (AHorz == taCenter) flags |= DT_CENTER;
    if (AVert == taAlignBottom) flags |= DT_BOTTOM;
    if (AVert == taVerticalCenter) flags |= DT_VCENTER;
    if (AEndEllipsis) flags |= DT_END_ELLIPSIS;
    // Without this flag an ampersand would be taken as a prefix and underline the next character.
    if (!AShowPrefix) flags |= DT_NOPREFIX;
    flags |= AMultiLine ? DT_WORDBREAK : DT_SINGLELINE;
    // The theme call takes UTF-16 and a length in its units, not in bytes: an e with an acute
    // accent is two bytes in AText but one unit here.
    const std::u16string wide = Utf8ToUtf16(AText);
    const RECT rect = r;
    // ATheme is passed on untested, so the caller has to open it first; there is no plain text
    // fallback.
    ovDrawThemeText(ATheme, ACanvas->Handle(), APart, AState, wide.c_str(), static_cast<int>(wide.size()),
                    flags, 0, &rect);
}
