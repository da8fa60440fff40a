// The toolbar side of the bar painter: backgrounds of bar controls and docks, separators between items,
// floating captions with their close button, the toolbar mark (customize arrow and hidden-item
// chevrons), status-bar-like bars with their size grip, and the check square of quick-customization
// entries.
#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiControls.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiShapes.h"
#include "platform/gdi/GdiText.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Font.h"
#include "platform/win/Painting.h"
#include "platform/win/WinMetrics.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarComponents.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarRoutines.h"
#include "ui/bars/controls/DockControl.h"
#include "ui/bars/controls/ToolbarControl.h"
#include "ui/bars/painting/BarBackgrounds.h"
#include "ui/bars/painting/BarFonts.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/bars/painting/BarXPPainter.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/base/ServiceObjects.h"
#include "ui/core/base/SystemInfo.h"
#include "ui/core/graphics/TextMeasure.h"
#include "ui/core/platform/ThemeManager.h"
#include "ui/painters/office11/Office11Drawing.h"

// Backgrounds are chosen from several sources in a fixed order of precedence, and separators,
// captions, marks and grips are then painted over them. BarFillBackground makes that choice and
// hands over to the dock, status bar or plain toolbar variant. The mark's place comes from
// BarGetMarkRect alone, which caption text, caption painting and redrawing share, so they agree on
// where it is. A docked mark lies in the client area and a floating one in the caption, and this
// decides both its shape and the way it is repainted. Themed drawing needs a painter with a native
// background and visual styles being available; size and drawing of the grip test both conditions
// alike.
TRect TovBarPainter::BarControlBorderRect(TCustomovBarControl*) {
    const int width = BarBorderWidth();
    return TRect{width, width, width, width};
}

void TovBarPainter::BarPaintCaptionBackground(TovBarControl* ABarControl, HDC ADC, HBRUSH ABrush,
                                              const TRect& R) {
    FillRect(ADC, &R, ABrush);
}

int TovBarPainter::BarCaptionHeight() {
    return ovSystemInfo()->NonClientMetrics().iSmCaptionHeight;
}

TSize TovBarPainter::BarCaptionButtonSize() {
    // The button is a square as high as the caption. BarDrawFloatingBarCaption builds the close
    // button from BarCaptionHeight directly while BarGetMarkRect uses this size, so a change here
    // must be made there too or the mark and the button drift apart.
    const int size = BarCaptionHeight();
    return TSize{size, size};
}

TSize TovBarPainter::BarSizeGripSize() {
    // BarDrawSizeGrip tests the same two conditions; if they differed, a classic grip would be
    // drawn into an area of themed size or the reverse.
    if (UsesNativeBackground() && AreVisualStylesAvailable()) {
        TSize size{};
        TovBarXPPainter::GetThemedSizeGripSize(nullptr, size);
        return size;
    }
    return TSize{GetSystemMetrics(SM_CXHSCROLL), GetSystemMetrics(SM_CYHSCROLL)};
}

// ---- Backgrounds

void TovBarPainter::BarFillBackground(TCustomovBarControl* ABarControl, HDC ADC, HBRUSH ABrush,
                                      const TRect& R, const TRect& AClipRect) {
    TBitmap* bitmap = ABarControl->GetBackgroundBitmap();
    // The control's own bitmap wins over every other source. An empty bitmap counts as none.
    if (bitmap != nullptr && !bitmap->Empty()) {
        FillRectBrushColorOrBitmap(ADC, R, AClipRect, bitmap, clNone, ABrush);
        return;
    }
    auto* toolbar = dynamic_cast<TovBarControl*>(ABarControl);
    // Only toolbar controls have a bar. For other controls bar stays null, the branches for status
    // bars, bar colours and docks are passed over, and the last fill applies.
    TovBar* bar = toolbar != nullptr ? toolbar->Bar() : nullptr;
    TovBarManager* manager = ABarControl->GetBarManager();
    TBitmap* managerBitmap = manager != nullptr ? manager->Backgrounds()->Bar() : nullptr;
    const bool managerBitmapEmpty = managerBitmap == nullptr || managerBitmap->Empty();
    // The status bar picture is used only while the manager has no bar bitmap. With one set, a
    // status bar goes through the same choices below as any other bar.
    if (bar != nullptr && bar->IsStatusBarLike() && managerBitmapEmpty) {
        // The status bar's background is one picture over the whole client; only R of it is painted, so
        // that an item filling its own background leaves its neighbours alone.
        HRGN saved = nullptr;
        bool exists = false;
        // IntersectClipRect can only narrow the clipping, so the former state is kept and put back
        // afterwards; otherwise later drawing on this device context would stay confined to R.
        SaveCurrentClipRegion(ADC, saved, exists);
        IntersectClipRect(ADC, R.left, R.top, R.right, R.bottom);
        BarDrawStatusBarBackground(ABarControl, ADC, ABrush, ABarControl->GetClientRect());
        RestoreSavedClipRegion(ADC, saved, exists);
        return;
    }
    // A colour set on the bar beats the dock's background and the manager's bitmap, but not the
    // control's own bitmap or the status bar picture above.
    if (bar != nullptr && bar->Color() != clDefault) {
        FillRectWithColor(ADC, R, bar->Color());
        return;
    }
    // A docked toolbar shows the dock's background as if it were transparent; only a toolbar
    // without a dock uses the drawing of its own that follows.
    if (toolbar != nullptr && toolbar->GetDockControl() != nullptr) {
        BarDrawDockBackground(toolbar, ADC, R, AClipRect);
        return;
    }
    if (toolbar != nullptr) {
        BarDrawBackground(toolbar, ADC, R, AClipRect, ABrush);
        return;
    }
    FillRectBrushColorOrBitmap(ADC, R, AClipRect, managerBitmapEmpty ? nullptr : managerBitmap, clNone,
                               ABrush);
}

void TovBarPainter::BarDrawDockBackground(TovBarControl* ABarControl, HDC ADC, const TRect& ADestRect,
                                          const TRect& AClipRect) {
    TovDockControl* dock = ABarControl->GetDockControl();
    if (dock == nullptr) return;
    // The part of the dock the toolbar covers: the toolbar's rectangle moved by its place in the dock.
    const TRect place = ABarControl->BoundsInDock();
    // The same area is given twice, in toolbar and in dock coordinates, so that the dock's pattern
    // runs on without a seam. For a toolbar at 40, 2 in the dock, the columns 10-30 are filled
    // from the dock's columns 50-70.
    dock->FillBackground(ADC, ADestRect, uiShiftRect(ADestRect, place.left, place.top));
}

void TovBarPainter::BarDrawBackground(TovBarControl* ABarControl, HDC ADC, const TRect& ADestRect,
                                      const TRect& AClipRect, HBRUSH ABrush) {
    TovBarManager* manager = ABarControl->GetBarManager();
    TBitmap* bitmap = manager != nullptr ? manager->Backgrounds()->Bar() : nullptr;
    FillRectBrushColorOrBitmap(ADC, ADestRect, AClipRect, bitmap, clNone, ABrush);
}

void TovBarPainter::BarDrawStatusBarBackground(TCustomovBarControl* ABarControl, HDC ADC, HBRUSH ABrush,
                                               const TRect& R) {
    // The themed picture is laid out over R, which must therefore be the whole client area and not
    // the part to refresh; BarFillBackground limits the painting through the clip region instead.
    // ABrush is used only in the classic case.
    if (UsesNativeBackground() && AreVisualStylesAvailable()) {
        TovBarXPPainter::DrawThemedStatusBarBackground(ABarControl, ADC, R, TPoint{0, 0}, R);
        return;
    }
    FillRectBrushColorOrBitmap(ADC, R, R, nullptr, clNone, ABrush);
}

// ---- Separators between items

void TovBarPainter::BarDrawSeparator(TCustomovBarControl* ABarControl, HDC ADC, bool AHorizontal,
                                     HBRUSH ABrush, TRect R) {
    const int offset = BarSeparatorOffset();
    // AHorizontal describes the line, not the bar: true draws it from left to right. Background is
    // filled only on both sides of it. With an offset of 2 and a height of 6 the strips are 0-2
    // and 4-6, and the etched edge, two pixels thick, takes 2-4. In a larger rectangle the rest of
    // the middle would stay unpainted.
    if (AHorizontal) {
        ABarControl->FillBackground(ADC, TRect{R.left, R.top, R.right, R.top + offset}, clNone, ABrush);
        ABarControl->FillBackground(ADC, TRect{R.left, R.bottom - offset, R.right, R.bottom}, clNone, ABrush);
        R = uiGrowRect(R, 0, -offset);
        DrawEdge(ADC, &R, EDGE_ETCHED, BF_TOP);
    } else {
        ABarControl->FillBackground(ADC, TRect{R.left, R.top, R.left + offset, R.bottom}, clNone, ABrush);
        ABarControl->FillBackground(ADC, TRect{R.right - offset, R.top, R.right, R.bottom}, clNone, ABrush);
        R = uiGrowRect(R, -offset, 0);
        DrawEdge(ADC, &R, EDGE_ETCHED, BF_LEFT);
    }
}

// ---- Floating captions

void TovBarPainter::BarDrawCaptionButtonBackground(TovBarControl* ABarControl, HDC ADC, int AState, TRect R) {
    // State 0 is the resting state and shows just the caption colour without a frame. State 1
    // takes the selection brush and any other value the pressed one.
    if (AState == 0) {
        FillRectWithColor(ADC, R, ABarControl->GetCaptionColor());
        return;
    }
    FrameSelRect(ADC, R);
    // The fill moves in by a pixel on each side so that it leaves the frame just drawn visible.
    R = uiGrowRect(R, -1, -1);
    FillRect(ADC, &R, AState == 1 ? ABarControl->GetSelBrush() : ABarControl->GetDownedSelBrush());
}

void TovBarPainter::BarShiftFloatingCaption(TovBarControl* ABarControl, int& X, TRect& R) {
    // The mark sits at the caption's right end: the text keeps its place at the left and ends before the
    // mark, so that it stays visible.
    TRect mark{};
    BarGetMarkRect(ABarControl, mark);
    X = R.left + 2;
    // Three pixels stay free before the mark: for a mark starting at 104 the text ends at 101. The
    // lower limit keeps the width from going negative when the mark begins near the left edge, and
    // the caption then finds no room.
    if (mark.left - 3 < R.right) R.right = std::max(R.left, mark.left - 3);
}

void TovBarPainter::BarDrawFloatingBarCaption(TovBarControl* ABarControl, HDC ADC, HBRUSH ABrush,
                                              const TRect& AWindowRect, TRect ACaptionRect) {
    // This one-pixel line lies directly below the caption rectangle, outside it, and separates the
    // caption from the bar's content.
    const TRect line{ACaptionRect.left, ACaptionRect.bottom, ACaptionRect.right, ACaptionRect.bottom + 1};
    FillRect(ADC, &line, ABrush);
    const bool filled = BarIsCaptionBackgroundFilled();
    // A painter with its own caption background covers the whole caption here, before the close
    // button is drawn on it. Otherwise the caption colour is filled further down, and only in the
    // part the button leaves free.
    if (filled) BarPaintCaptionBackground(ABarControl, ADC, ABrush, ACaptionRect);
    if (ABarControl->HasCloseButton()) {
        const int size = BarCaptionHeight();
        const TRect close{ACaptionRect.right - size, ACaptionRect.top, ACaptionRect.right,
                          ACaptionRect.bottom};
        // The button's width is removed from the caption so that neither the later fill nor the
        // text reaches the button.
        ACaptionRect.right -= size;
        BarDrawCaptionButtonBackground(ABarControl, ADC, ABarControl->CloseButtonState(), close);
        BarDrawCloseButton(ABarControl, ADC, close);
    }
    int x = ACaptionRect.left + 2;
    TRect textRect = ACaptionRect;
    // Only x and textRect are adapted to the mark. ACaptionRect keeps its width, so the background
    // is also filled under the mark.
    if (ABarControl->HasMark()) BarShiftFloatingCaption(ABarControl, x, textRect);
    if (uiWidthOfRect(ACaptionRect) > 0) {
        if (!filled) FillRectWithColor(ADC, ACaptionRect, ABarControl->GetCaptionColor());
        TovBarManager* manager = ABarControl->GetBarManager();
        const bool systemFont = manager != nullptr && manager->UseSystemFont();
        // The font belongs to this block. It is selected out before being deleted, and text
        // colour, background colour and mode are put back too, because the device context comes
        // from the caller.
        HFONT font = CreateSmallCaptionFont(ABarControl->GetFont(), systemFont);
        HGDIOBJ previousFont = SelectObject(ADC, font);
        const COLORREF previousText = SetTextColor(ADC, ColorToRGB(BarCaptionTextColor(ABarControl)));
        const COLORREF previousBack = SetBkColor(ADC, ColorToRGB(ABarControl->GetCaptionColor()));
        const int previousMode = SetBkMode(ADC, TRANSPARENT);
        TEXTMETRIC metrics{};
        GetTextMetrics(ADC, &metrics);
        // The text is centred by the height of the font: in a caption from 0 to 17 with a font 13
        // high it starts at 2.
        const int y = (ACaptionRect.top + ACaptionRect.bottom - metrics.tmHeight) / 2;
        // A caption wider than its room ends with an ellipsis rather than a letter cut in half; where not
        // even the ellipsis fits it shows nothing.
        const std::string caption =
            uiGetStringAdjustedToWidth(ADC, nullptr, ABarControl->GetCaption(), teEnd, textRect.right - x);
        SIZE extent{};
        GetTextExtentPoint32(ADC, caption.c_str(), static_cast<int>(caption.size()), &extent);
        if (!caption.empty() && x + extent.cx <= textRect.right)
            ExtTextOut(ADC, x, y, ETO_CLIPPED, &textRect, caption.c_str(), static_cast<UINT>(caption.size()),
                       nullptr);
        SetBkMode(ADC, previousMode);
        SetBkColor(ADC, previousBack);
        SetTextColor(ADC, previousText);
        SelectObject(ADC, previousFont);
        DeleteObject(font);
    }
    // The mark comes last because the caption fill above covers its place as well.
    if (ABarControl->HasMark()) {
        TRect mark{};
        BarGetMarkRect(ABarControl, mark);
        BarDrawCaptionMark(ABarControl, ADC, mark);
    }
}

void TovBarPainter::BarDrawCaptionMark(TovBarControl* ABarControl, HDC ADC, const TRect& R) {
    BarDrawMarkArrow(ABarControl, ADC, R);
}

void TovBarPainter::BarDrawMarkArrow(TovBarControl* ABarControl, HDC ADC, const TRect& R) {
    // The arrow is a triangle seven pixels wide and four high, pointing down. In a rectangle of 17
    // by 17 x is 5, so the top edge runs from 5 to 11 with the tip at 8.
    const int x = (R.left + R.right - 7) / 2;
    const int sum = R.top + R.bottom - 4;
    // An odd remainder is rounded up, which puts the arrow on the lower of the two middle
    // positions: for 0 to 17 the sum is 13 and y becomes 7, not 6.
    const int y = sum / 2 + (sum % 2 != 0 ? 1 : 0);
    const TColor color =
        static_cast<TColor>(ColorToRGB(BarMarkArrowColor(ABarControl, ABarControl->GetMarkState())));
    FillPolygonWithColor(ADC, {{x, y}, {x + 6, y}, {x + 3, y + 3}}, color, color);
}

TColor TovBarPainter::BarCaptionColor(TovBarControl* ABarControl, bool AActive) {
    return static_cast<TColor>(GetSysColor(AActive ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
}

TColor TovBarPainter::BarCaptionTextColor(TovBarControl* ABarControl) {
    return static_cast<TColor>(GetSysColor(COLOR_CAPTIONTEXT));
}

TColor TovBarPainter::BarMarkArrowColor(TovBarControl* ABarControl, int AMarkState) {
    // The colour is the same in every mark state, so a hot or pressed mark differs by its
    // background only.
    return static_cast<TColor>(GetSysColor(COLOR_CAPTIONTEXT));
}

int TovBarPainter::MarkElementColor(TovBarControl* ABarControl) {
    // This is the index of a system colour and not a colour value, unlike the methods above;
    // BarDrawMarkElements passes it through GetSysColor.
    return COLOR_BTNTEXT;
}

bool TovBarPainter::IsBarMarkSmall(TovBarControl* ABarControl, const TRect& R) {
    // The limit is exclusive: 16 pixels are small, 17 are not.
    return uiHeightOfRect(R) < 17;
}

// ---- The toolbar mark

void TovBarPainter::BarGetMarkRect(TovBarControl* ABarControl, TRect& R) {
    const TRect client = ABarControl->GetClientRect();
    const int width = uiWidthOfRect(client), height = uiHeightOfRect(client);
    const int size = ABarControl->GetMarkSize();
    // Docked, the mark is a strip at the far end of the client area: at the bottom for a bar
    // docked left or right, at the right for one docked at the top or bottom. With a client width
    // of 200 and a mark size of 11 the latter covers 189-200.
    switch (ABarControl->DockingStyleOf()) {
    case dsLeft:
    case dsRight:
        R = TRect{0, height - size, width, height};
        return;
    case dsTop:
    case dsBottom:
        R = TRect{width - size, 0, width, height};
        return;
    case dsNone:
        break;
    }
    // Floating, the mark is a square as high as the caption, one pixel to the left of the close
    // button. For a caption from 3 to 103, 15 high, with a button of 15, right is 87 and left is
    // 72.
    const TRect caption = ABarControl->GetCaptionClientRect();
    const int side = uiHeightOfRect(caption);
    int right = caption.right;
    if (ABarControl->HasCloseButton()) right -= BarCaptionButtonSize().cx + 1;
    // In a caption too narrow for both, these two limits keep the mark from leaving the caption on
    // the left and give an empty rectangle instead of an inverted one.
    const int left = std::max(caption.left, right - side);
    R = TRect{left, caption.top, std::max(left, right), caption.bottom};
}

void TovBarPainter::BarRedrawMark(TovBarControl* ABarControl) {
    HWND window = ABarControl->Handle();
    if (window == nullptr) return;
    TRect mark{};
    BarGetMarkRect(ABarControl, mark);
    // Invalidation reaches only the client area. That suffices for a docked mark, which the next
    // paint redraws, but the floating mark is in the caption and must be drawn at once through the
    // window's device context.
    if (ABarControl->DockingStyleOf() != dsNone) {
        ::InvalidateRect(window, &mark, FALSE);
        return;
    }
    HDC dc = GetWindowDC(window);
    // The background is repainted for the current state before the arrow; without it the look of
    // the former state would remain around the arrow.
    BarDrawCaptionButtonBackground(ABarControl, dc, ABarControl->GetMarkState(), mark);
    BarDrawCaptionMark(ABarControl, dc, mark);
    ReleaseDC(window, dc);
}

void TovBarPainter::BarDrawMark(TovBarControl* ABarControl, HDC ADC, HBRUSH ABrush, const TRect& R) {
    BarDrawMarkBackground(ABarControl, ADC, ABrush, R);
    BarDrawMarkElements(ABarControl, ADC, R);
}

void TovBarPainter::BarDrawMarkElements(TovBarControl* ABarControl, HDC ADC, const TRect& R) {
    constexpr int Band = 11;
    const bool horizontal = ABarControl->IsHorizontalDocked();
    // The mark's elements keep to a band of 11 pixels centred across the strip, so they do not
    // spread when the mark is larger.
    const TRect band = horizontal ? uiCentreRectHorz(R, Band) : uiCentreRectVert(R, Band);
    // Arrow and chevrons are independent: the arrow says that the bar can be customized, the
    // chevrons that items are hidden, and both, one or neither may appear.
    if (BarCanQuickCustomize()) {
        const auto color = static_cast<TColor>(GetSysColor(MarkElementColor(ABarControl)));
        if (horizontal) {
            const int x = band.left + 3;
            // The arrow hangs from the lower end of the band: with a bottom of 26 it starts at 19.
            // On a low bar it moves down a pixel, while the chevrons there move up one, which
            // leaves more room between them.
            const int y = band.bottom - 7 + (IsBarMarkSmall(ABarControl, band) ? 1 : 0);
            FillPolygonWithColor(ADC, {{x, y}, {x + 4, y}, {x + 2, y + 2}}, color, color);
        } else {
            const int x = band.left + 5, y = band.top + 3;
            FillPolygonWithColor(ADC, {{x, y}, {x, y + 4}, {x - 2, y + 2}}, color, color);
        }
    }
    if (ABarControl->IsTruncated()) {
        const bool small = IsBarMarkSmall(ABarControl, band);
        // The offset runs along x for a horizontal bar and along y for a vertical one. The two
        // chevrons are four pixels apart.
        const int start = horizontal ? band.left : band.top;
        BarDrawMarkChevrons(ABarControl, ADC, start + 2, small);
        BarDrawMarkChevrons(ABarControl, ADC, start + 6, small);
    }
}

void TovBarPainter::BarDrawMarkChevrons(TovBarControl* ABarControl, HDC ADC, int AOffset, bool ASmall) {
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
    HGDIOBJ previous = SelectObject(ADC, pen);
    if (ABarControl->IsHorizontalDocked()) {
        const int x = AOffset, y = ASmall ? 3 : 4;
        // Each chevron is drawn as two lines one pixel apart to make it two pixels thick. Polyline
        // leaves out the last point, so with x 10 and y 4 the first line paints 10,4 then 11,5
        // then 12,6 then 11,7 and 10,8, an even shape five pixels high.
        const POINT first[] = {{x, y}, {x + 2, y + 2}, {x - 1, y + 5}};
        const POINT second[] = {{x + 1, y}, {x + 3, y + 2}, {x, y + 5}};
        Polyline(ADC, first, 3);
        Polyline(ADC, second, 3);
    } else {
        // On a vertical bar the chevrons point down and are placed from the right edge of the
        // client area. ASmall has no effect here.
        const int w = uiWidthOfRect(ABarControl->GetClientRect()), y = AOffset;
        const POINT first[] = {{w - 8, y}, {w - 6, y + 2}, {w - 3, y - 1}};
        const POINT second[] = {{w - 8, y + 1}, {w - 6, y + 3}, {w - 3, y}};
        Polyline(ADC, first, 3);
        Polyline(ADC, second, 3);
    }
    SelectObject(ADC, previous);
    DeleteObject(pen);
}

// ---- Status-bar-like bars

void TovBarPainter::BarDrawSizeGrip(TCustomovBarControl* ABarControl, HDC ADC, HBRUSH ABrush,
                                    const TRect& R) {
    // The themed grip is the themed look's; every other look draws the classic one over the background.
    if (UsesNativeBackground() && AreVisualStylesAvailable()) {
        TovBarXPPainter::DrawThemedSizeGrip(ABarControl, ADC, R);
        return;
    }
    DrawSizeGrip(ADC, R);
}

void TovBarPainter::BarDrawStatusBarSizeGrip(TovBarControl* ABarControl, HDC ADC, HBRUSH ABrush, TRect R) {
    TRect offsets{};
    BarStatusBarBorderOffsets(offsets);
    // The border is taken off first, so the grip sits in the lower right corner inside it. If 300
    // and 22 remain as right and bottom, a grip of 17 by 17 covers 283-300 and 5-22.
    R = uiShrinkRectByMargins(R, offsets);
    const TSize grip = BarSizeGripSize();
    const TRect area{R.right - grip.cx, R.bottom - grip.cy, R.right, R.bottom};
    // The area is cleared first because the classic grip is drawn over whatever is there.
    ABarControl->FillBackground(ADC, area, clNone, ABrush);
    BarDrawSizeGrip(ABarControl, ADC, ABrush, area);
}

void TovBarPainter::BarDrawStatusBarBorder(TovBarControl* ABarControl, HDC ADC, HBRUSH ABrush,
                                           const TRect& R) {
    // Only the strip along the top edge is filled; the rest of R is left as it is.
    ABarControl->FillBackground(ADC, TRect{R.left, R.top, R.right, R.top + BarStatusBarTopBorderHeight()},
                                clNone, ABrush);
}

// ---- Quick-customization entries

void TovBarPainter::QuickCustItemCalcCheckRect(TovBarItemControl* AControl, HDC ADC, bool AChecked,
                                               int& ARight, TRect& R) {
    // The check square is as wide as the row is high and sits at its left end. For a row of 150 by
    // 20, ARight becomes 20 and the square shrinks to 1-19 on both axes. ARight must be taken
    // before the shrink, since it marks the end of the full square and not of the reduced one.
    R.right = R.left + uiHeightOfRect(R);
    ARight = R.right;
    R = uiGrowRect(R, -1, -1);
}
