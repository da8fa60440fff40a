// Base drawing of the parts around content: scroll-bar parts, size grips for any corner, close buttons,
// popup frames, the sizing panel of resizable popups, and screen tips.
#include "platform/gdi/Gdi.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Pen.h"
#include "platform/win/Painting.h"
#include "platform/win/WinMetrics.h"
#include "platform/win/WinUser.h"
#include "ui/core/base/Finally.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Bitmaps.h"
#include "ui/core/graphics/ImageDrawing.h"
#include "ui/core/graphics/PaintCanvas.h"
#include "ui/painters/lookandfeel/LookAndFeelPainter.h"

#include <algorithm>

// ---- Popup frames

TColor TuiCustomLookAndFeelPainter::PopupTextColor() {
    return clBtnText;
}

void TuiCustomLookAndFeelPainter::DrawPopupBackground(TuiCanvas* ACanvas, const TRect& R) {
    ACanvas->FillRect(R, clBtnFace);
}

// R is both input and result: it shrinks by the frame just drawn, so the caller gets back the
// space inside. With pbsFrame3D, {0, 0, 100, 50} comes back as {4, 4, 96, 46}; pbsFlat3D takes 2
// pixels from each side and pbsSingle takes 1. A style without a frame leaves R as it was.
void TuiCustomLookAndFeelPainter::DrawPopupFrame(TuiCanvas* ACanvas, TRect& R, TuiPopupBorderStyle AStyle,
                                                 bool ASizeable) {
    switch (AStyle) {
    case pbsSingle:
        ACanvas->FrameRect(R, clBtnText);
        break;
    case pbsFrame3D:
    case pbsFlat3D:
        ACanvas->DrawComplexFrame(R, cl3DLight, cl3DDkShadow);
        R = uiGrowRect(R, -1, -1);
        ACanvas->DrawComplexFrame(R, clBtnHighlight, clBtnShadow);
        if (AStyle == pbsFrame3D) {
            R = uiGrowRect(R, -1, -1);
            // Both variants fill the same two rings, so the frame is 4 pixels wide whether or not
            // the popup can be sized.
            ACanvas->FrameRect(R, ASizeable ? clInactiveBorder : clBtnFace);
            R = uiGrowRect(R, -1, -1);
            if (ASizeable)
                ACanvas->FrameRect(R, clBtnFace);
            else
                ACanvas->DrawComplexFrame(R, clBtnShadow, clBtnHighlight);
        }
        break;
    default:
        return;
    }
    R = uiGrowRect(R, -1, -1);
}

int TuiCustomLookAndFeelPainter::PopupFrameWidth(TuiPopupBorderStyle AStyle) {
    // Indexed by the border style. The widths must equal what DrawPopupFrame takes off each side
    // of its rectangle.
    static constexpr int Widths[] = {0, 1, 4, 2};
    return AStyle <= pbsFlat3D ? Widths[AStyle] : 0;
}

int TuiCustomLookAndFeelPainter::PopupFrameInnerWidth(TuiPopupBorderStyle AStyle) {
    static constexpr int Widths[] = {0, 2, 2, 1};
    return AStyle <= pbsFlat3D ? Widths[AStyle] : 0;
}

bool TuiCustomLookAndFeelPainter::PopupFlag1() {
    return true;
}

// ---- Screen tips

TColor TuiCustomLookAndFeelPainter::ScreenTipGetBorderColor() {
    return clDefault;
}

void TuiCustomLookAndFeelPainter::ScreenTipDrawBackgroundFill(TuiCanvas* ACanvas, const TRect& R,
                                                              TColor AColor) {
    // clDefault stands for the system's tip background here; any other colour is used as given.
    ACanvas->FillRect(R, AColor == clDefault ? clInfoBk : AColor);
}

TColor TuiCustomLookAndFeelPainter::ScreenTipGetTitleTextColor() {
    return clDefault;
}
TColor TuiCustomLookAndFeelPainter::ScreenTipGetDescriptionTextColor() {
    return clDefault;
}
int TuiCustomLookAndFeelPainter::ScreenTipGetFooterLineSize() {
    return 3;
}

void TuiCustomLookAndFeelPainter::ScreenTipDrawBackground(TuiCanvas* ACanvas, const TRect& R) {
    // The fill stays one pixel inside R, which keeps it clear of the outline drawn next.
    ScreenTipDrawBackgroundFill(ACanvas, uiGrowRect(R, -1, -1), clDefault);
    // RoundRect fills its inside with the current brush, so a solid brush would cover the
    // background just laid.
    ACanvas->Brush()->SetStyle(bsClear);
    ACanvas->Pen()->SetColor(clWindowFrame);
    ACanvas->Canvas()->RoundRect(R.left, R.top, R.right, R.bottom, 2, 2);
    ACanvas->Brush()->SetStyle(bsSolid);
}

void TuiCustomLookAndFeelPainter::ScreenTipDrawFooterLine(TuiCanvas* ACanvas, const TRect& R) {
    // A dark row with a white row below it gives an engraved line. Two rows are painted, one fewer
    // than ScreenTipGetFooterLineSize reports.
    ACanvas->FillRect(TRect{R.left, R.top, R.right, R.top + 1}, clWindowFrame);
    ACanvas->FillRect(TRect{R.left, R.top + 1, R.right, R.top + 2}, static_cast<TColor>(0xFFFFFF));
}

// ---- Scroll bars

int TuiCustomLookAndFeelPainter::ScrollBarMinimalThumbSize(bool) {
    return 8;
}

void TuiCustomLookAndFeelPainter::DrawScrollBarBackground(TuiCanvas* ACanvas, const TRect& R,
                                                          bool AHorizontal) {
    // The track is drawn as a page part in its normal state, so it looks the same as the page
    // areas beside the thumb.
    DrawScrollBarElement(ACanvas, AHorizontal, R, sbpPageUp, ovbsNormal);
}

// Draws nothing here. DrawScrollBarBackground and DrawScrollArrowButton both end in this call, so
// they show nothing unless a derived painter supplies the drawing.
void TuiCustomLookAndFeelPainter::DrawScrollBarElement(TuiCanvas*, bool, const TRect&, TuiScrollBarPart,
                                                       TuiPainterButtonState) {}

TuiPainterArrowDirection TuiCustomLookAndFeelPainter::ScrollButtonArrowDirection(bool AHorizontal,
                                                                                 TuiScrollBarPart APart) {
    // Any part other than sbpLineUp gets the right or down arrow, so callers should ask about the
    // two line buttons.
    if (AHorizontal) return APart == sbpLineUp ? adLeft : adRight;
    return APart == sbpLineUp ? adUp : adDown;
}

// Reverses ScrollButtonArrowDirection: the direction alone yields both the orientation and the
// part. For example, adLeft becomes a horizontal bar's sbpLineUp, and adDown a vertical bar's
// sbpLineDown.
void TuiCustomLookAndFeelPainter::DrawScrollArrowButton(TuiCanvas* ACanvas, const TRect& R,
                                                        TuiPainterArrowDirection ADirection,
                                                        TuiPainterButtonState AState) {
    const bool horizontal = ADirection == adLeft || ADirection == adRight;
    DrawScrollBarElement(ACanvas, horizontal, R,
                         ADirection == adUp || ADirection == adLeft ? sbpLineUp : sbpLineDown, AState);
}

// ---- Size grips

TSize TuiCustomLookAndFeelPainter::SizeGripExtent() {
    // The grip fills the corner where two scroll bars meet, hence the width of the vertical bar
    // and the height of the horizontal one.
    return TSize{GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL)};
}

TSize TuiCustomLookAndFeelPainter::ScrollBarSizeGripSize() {
    return SizeGripExtent();
}

void TuiCustomLookAndFeelPainter::DrawSizeGripCore(TuiCanvas* ACanvas, const TRect& R) {
    // DrawFrameControl takes a pointer to a rectangle it may write to, so it gets a copy of the
    // constant R.
    RECT r = R;
    // Transparent: the grip's ridges only, over whatever background the caller laid.
    DrawFrameControl(ACanvas->Handle(), &r, DFC_SCROLL, DFCS_SCROLLSIZEGRIP | DFCS_TRANSPARENT);
}

// Composes the background and the grip in an off-screen bitmap of R's size and copies the result
// to the target in one step. An empty R returns before a bitmap is made.
void TuiCustomLookAndFeelPainter::DrawSizeGripRegion(TuiCanvas* ACanvas, const TRect& R, TColor ABkColor,
                                                     TuiCorner ACorner) {
    if (uiIsRectEmpty(R)) return;
    TuiBitmap bitmap(R.right - R.left, R.bottom - R.top, pf32bit);
    TuiCanvas* canvas = bitmap.GetuiCanvas();
    canvas->SetBrush(ACanvas->Brush());
    const TRect local = bitmap.GetClientRect();
    // clNone keeps what is already on the target: those pixels are copied in as the background, so
    // the caller must have painted them first.
    if (ABkColor == clNone)
        BitBlt(canvas->Handle(), 0, 0, local.right, local.bottom, ACanvas->Handle(), R.left, R.top, SRCCOPY);
    else
        canvas->FillRect(local, ABkColor);
    // Each transformation is its own inverse: turned before and after, the grip points into the corner
    // while the background comes back as it was.
    auto transform = [&bitmap, ACorner] {
        // The system draws its grip for the bottom-right corner, which therefore needs no change.
        // A half turn alone moves it to the top-left corner.
        switch (ACorner) {
        case coBottomLeft:
            bitmap.Rotate(ra180, true);
            break;
        case coTopRight:
            bitmap.Rotate(raNone, true);
            break;
        case coTopLeft:
            bitmap.Rotate(ra180, false);
            break;
        default:
            break;
        }
    };
    transform();
    DrawSizeGripCore(canvas, local);
    transform();
    uiPaintBitmap(ACanvas->Handle(), &bitmap, R);
}

// ---- Close buttons

TSize TuiCustomLookAndFeelPainter::SmallCloseButtonExtent() {
    return TSize{14, 15};
}

void TuiCustomLookAndFeelPainter::DrawCloseButtonBackground(TuiCanvas* ACanvas, const TRect& R,
                                                            TuiPainterButtonState AState) {
    DrawButtonFrame(ACanvas, R, AState);
    // The thickness is that of the normal state whatever AState is, so the face keeps its size
    // while the button changes state.
    const int border = ButtonBorderThickness(ovbsNormal);
    ACanvas->FillRect(uiGrowRect(R, -border, -border), ButtonFaceColor(AState));
}

void TuiCustomLookAndFeelPainter::DrawSmallCloseButton(TuiCanvas* ACanvas, const TRect& R,
                                                       TuiPainterButtonState AState) {
    DrawFilterClearButton(ACanvas, R, AState);
}

// ---- Sizing panel of resizable popups

int TuiCustomLookAndFeelPainter::DefaultPopupPanelHeight() {
    // The tallest of three needs wins. With scroll bars 17 pixels thick the values are 20, 21 and
    // 21, so the panel is 21 high. The 4 added to the grip leaves room for the 2-pixel margin
    // ComputePopupPanelClientBounds keeps beside it.
    return std::max({GetSystemMetrics(SM_CYHSCROLL) + 3, static_cast<int>(SizeGripExtent().cy) + 4,
                     static_cast<int>(SmallCloseButtonExtent().cy) + 6});
}

// AClientRect enters as the whole popup and leaves as the area for its content; the other three
// rectangles are pure results. The panel takes a strip at the top for a top corner and at the
// bottom otherwise. With {0, 0, 200, 100}, borders of 1, a height of 21 and coBottomRight, the
// panel is {1, 78, 199, 99} and the client area {1, 1, 199, 78}.
void TuiCustomLookAndFeelPainter::ComputePopupPanelClientBounds(TRect& AClientRect, TRect& APanelRect,
                                                                TRect& AGripRect, TRect& ACloseButtonRect,
                                                                TuiCorner ACorner, const TRect& ABorders,
                                                                TuiBorders APanelBorders, int APanelHeight,
                                                                bool AShowCloseButton, bool AShowGrip) {
    if (APanelHeight == 0) APanelHeight = DefaultPopupPanelHeight();
    AClientRect = uiShrinkRectByMargins(AClientRect, ABorders);
    APanelRect = AClientRect;
    const bool top = ACorner == coTopLeft || ACorner == coTopRight;
    const bool right = ACorner == coTopRight || ACorner == coBottomRight;
    if (top) {
        APanelRect.bottom = APanelRect.top + APanelHeight;
        AClientRect.top = APanelRect.bottom;
    } else {
        APanelRect.top = APanelRect.bottom - APanelHeight;
        AClientRect.bottom = APanelRect.top;
    }
    // An empty rectangle tells DrawPopupPanel that there is no grip to draw; the close button's
    // rectangle works the same way.
    AGripRect = TRect{};
    if (AShowGrip) {
        const TSize grip = SizeGripExtent();
        // The grip sits 2 pixels from the two panel edges that meet in its corner. In the example
        // above, a 17 x 17 grip lands at {180, 80, 197, 97}.
        const int x = right ? APanelRect.right - 2 - grip.cx : APanelRect.left + 2;
        const int y = top ? APanelRect.top + 2 : APanelRect.bottom - 2 - grip.cy;
        AGripRect = TRect{x, y, x + grip.cx, y + grip.cy};
    }
    ACloseButtonRect = TRect{};
    if (AShowCloseButton) {
        TRect content = APanelRect;
        if (APanelBorders.Contains(bLeft)) ++content.left;
        if (APanelBorders.Contains(bTop)) ++content.top;
        if (APanelBorders.Contains(bRight)) --content.right;
        if (APanelBorders.Contains(bBottom)) --content.bottom;
        // The button is centred in a square as wide as the panel's inside is high, at the end
        // opposite the grip. With a top border on that panel, the inside is 20 high and the square
        // for coBottomRight is {1, 79, 21, 99}.
        const int side = content.bottom - content.top;
        const TRect square = right ? TRect{content.left, content.top, content.left + side, content.bottom}
                                   : TRect{content.right - side, content.top, content.right, content.bottom};
        ACloseButtonRect = uiCentreSizeIn(square, SmallCloseButtonExtent());
    }
}

// Paints from the edges inward and takes each finished part out of the clip region, so the later
// background fill can't cover it. On return the whole panel is still excluded, which lets the
// caller paint around it without touching it; a caller who needs the old clip region must save it
// beforehand.
void TuiCustomLookAndFeelPainter::DrawPopupPanel(TuiCanvas* ACanvas, const TRect& APanelRect,
                                                 const TRect& AGripRect, const TRect& ACloseButtonRect,
                                                 TuiCorner ACorner, TuiPainterButtonState ACloseButtonState,
                                                 TuiBorders APanelBorders, TColor ABorderColor,
                                                 bool ADrawGrip, bool ADrawCloseButton) {
    TRect content = APanelRect;
    if (APanelBorders.Contains(bLeft)) ++content.left;
    if (APanelBorders.Contains(bTop)) ++content.top;
    if (APanelBorders.Contains(bRight)) --content.right;
    if (APanelBorders.Contains(bBottom)) --content.bottom;
    // With the inside excluded, filling the whole panel colours just its border lines. The clip is
    // then restored, because the inside still has to be painted.
    ACanvas->SaveClipRegion();
    ACanvas->ExcludeClipRect(content);
    ACanvas->FillRect(APanelRect, ABorderColor);
    ACanvas->RestoreClipRegion();
    if (ADrawGrip && !uiIsRectEmpty(AGripRect)) {
        TuiBitmap grip(AGripRect.right - AGripRect.left, AGripRect.bottom - AGripRect.top, pf32bit);
        // The popup background goes into the bitmap first, since DrawSizeGripRegion is called with
        // clNone and takes its background from there.
        DrawPopupBackground(grip.GetuiCanvas(), grip.GetClientRect());
        DrawSizeGripRegion(grip.GetuiCanvas(), grip.GetClientRect(), clNone, ACorner);
        uiPaintBitmap(ACanvas->Handle(), &grip, AGripRect);
        ACanvas->ExcludeClipRect(AGripRect);
    }
    if (ADrawCloseButton && !uiIsRectEmpty(ACloseButtonRect)) {
        DrawPopupBackground(ACanvas, ACloseButtonRect);
        DrawSmallCloseButton(ACanvas, ACloseButtonRect, ACloseButtonState);
        ACanvas->ExcludeClipRect(ACloseButtonRect);
    }
    DrawPopupBackground(ACanvas, content);
    ACanvas->ExcludeClipRect(APanelRect);
}

// Draws the border and panel that lie outside the client area, using a device context for the
// whole window. Its origin is the window's top-left corner, so screen positions have to be shifted
// by the window's position before they are used.
void TuiCustomLookAndFeelPainter::DrawPopupNCPanel(HWND AWindow, bool ACloseButtonHot,
                                                   bool ACloseButtonPressed, TuiCorner ACorner,
                                                   const TRect& ACloseButtonRect, const TRect& AGripRect,
                                                   TColor ABorderColor) {
    HDC dc = GetWindowDC(AWindow);
    uiPaintCanvas()->BeginPaint(dc);
    TuiCanvas* canvas = uiPaintCanvas();
    // Runs when the function is left: painting on the shared canvas has to end before the device
    // context under it is released.
    TovFinally done([&] {
        uiPaintCanvas()->EndPaint();
        ReleaseDC(AWindow, dc);
    });
    RECT window{}, client{};
    GetWindowRect(AWindow, &window);
    GetClientRect(AWindow, &client);
    POINT origin{0, 0};
    ClientToScreen(AWindow, &origin);
    const TRect bounds{0, 0, window.right - window.left, window.bottom - window.top};
    const TRect clientInWindow =
        uiShiftRect(TRect{0, 0, client.right, client.bottom}, origin.x - window.left, origin.y - window.top);
    // The client area's left inset serves as the border thickness on all four sides. A client
    // origin 2 pixels right of the window's edge gives a border of 2.
    const int border = clientInWindow.left;
    TRect panel = uiGrowRect(bounds, -border, -border);
    const bool top = ACorner == coTopLeft || ACorner == coTopRight;
    // The panel is what remains between the border and the client area. In a window of 200 x 150
    // with a border of 2 and a client area ending at row 127, a bottom panel is {2, 127, 198,
    // 148}.
    if (top)
        panel.bottom = clientInWindow.top;
    else
        panel.top = clientInWindow.bottom;
    canvas->FrameRect(bounds, ABorderColor, border);
    // The one border line lies on the side facing the client area; the window's own frame closes
    // the others.
    const TuiBorders panelBorders = top ? TuiBorders{bBottom} : TuiBorders{bTop};
    TuiPainterButtonState state = ovbsNormal;
    // The button looks pressed while it is both held and under the pointer. Either condition alone
    // shows it as hot, for instance when the pointer slides off during a press.
    if (ACloseButtonHot && ACloseButtonPressed)
        state = ovbsPressed;
    else if (ACloseButtonHot || ACloseButtonPressed)
        state = ovbsHot;
    // The two part rectangles arrive in screen coordinates, unlike the panel, which is already
    // relative to the window.
    DrawPopupPanel(canvas, panel, uiShiftRect(AGripRect, -window.left, -window.top),
                   uiShiftRect(ACloseButtonRect, -window.left, -window.top), ACorner, state, panelBorders,
                   ABorderColor, true, true);
}
