/*
 * Builds, places and paints one level of a menu. The constructor takes over the menu font and
 * measures the items once, leaving the shown items, their tops and their heights in three vectors
 * that share one index; hit testing, highlighting and painting all work from those. ShowAt then
 * fits the measured size into the work area and shows the window, and a change of the highlight
 * repaints the two rows concerned. Windows of nested levels are linked through a parent and a
 * sub-window pointer, and deleting one takes the levels below it along. Items changed after
 * construction are not measured again.
 */
#include "platform/vcl/PopupMenuWindow.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiControlsFlat.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/Keyboard.h"
#include "platform/vcl/Menu.h"
#include "platform/vcl/Pen.h"
#include "platform/vcl/Screen.h"
#include "platform/win/Painting.h"
#include "platform/win/WinUser.h"

#include <algorithm>

namespace popupwindow_detail {
// The layout at 96 dpi, scaled to the density of the menu's font.
constexpr int kFrame = 3; // 3-D frame and the gap inside it
constexpr int kSeparatorHeight = 9;
constexpr int kMinItemHeight = 19;
constexpr int kShortCutGap = 24; // between the caption and the shortcut text
constexpr int kArrowColumn = 16; // room for a sub-menu arrow
constexpr int kTextGap = 4;      // between the check column and the caption
constexpr int kCheckColumn = 16; // room for a check mark, or the items' widest image
constexpr int kCheckMargin = 4;
constexpr int kSeparatorInset = 4;

// Measure and DrawItem both call this, so the reserved column and the painted one agree. Hidden
// items count too, and image widths are taken in pixels as they are, without scaling. Without
// images the result at 144 dpi is 24 + 6 = 30.
int CheckColumnWidth(const TMenuItem* Items, int Dpi) {
    int width = MulDiv(kCheckColumn, Dpi, 96);
    for (int i = 0; i < Items->Count(); ++i) {
        TMenuItem* item = Items->Items(i);
        if (TCustomImageList* images = item->GetImageList(); images != nullptr && item->ImageIndex() >= 0)
            width = std::max(width, images->Width());
    }
    return width + MulDiv(kCheckMargin, Dpi, 96);
}
} // namespace popupwindow_detail

TPopupMenuWindow::TPopupMenuWindow(TMenuItem* AItems, TPopupMenuWindow* AParentWindow)
    : TCustomControl(nullptr), FItems(AItems), FParentWindow(AParentWindow) {
    // The window starts hidden; ShowAt brings it up through SetWindowPos.
    FVisible = false;
    FColor = clMenu;
    SetParentColor(false);
    SetParentFont(false);
    if (Screen() != nullptr) Font()->Assign(Screen()->MenuFont());
    Font()->SetColor(clMenuText);
    // Scaled reads FDpi, so it has to be set from the final font before Measure runs.
    FDpi = Font()->PixelsPerInch();
    Measure();
}

// Deleting the sub-window first unwinds the chain from the deepest level up, and the destructor of
// a sub-window clears this window's FSubWindow on the way. The parent's pointer is cleared only if
// it still names this window, so a newer sub-window stays linked.
TPopupMenuWindow::~TPopupMenuWindow() {
    delete FSubWindow;
    if (FParentWindow != nullptr && FParentWindow->FSubWindow == this) FParentWindow->FSubWindow = nullptr;
}

// The styles set by the base are replaced, not extended. Without a parent the window is top-level
// and placed in screen coordinates; the extended styles keep it off the taskbar, above ordinary
// windows and out of activation.
void TPopupMenuWindow::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    Params.Style = WS_POPUP;
    Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    Params.WndParent = nullptr;
}

// MulDiv rounds to the nearest pixel: 3 at 120 dpi is 3.75 and becomes 4.
int TPopupMenuWindow::Scaled(int Design) const {
    return MulDiv(Design, FDpi, 96);
}

// Hidden items get no entry; separators get one but add nothing to the text widths. With 19-pixel
// rows at 96 dpi, an item, a separator and an item have the tops 3, 22 and 31, and the window is
// 50 + 3 = 53 high.
void TPopupMenuWindow::Measure() {
    using namespace popupwindow_detail;
    FVisibleItems.clear();
    FTops.clear();
    FHeights.clear();
    // A memory DC is enough for measuring and needs no window of our own, which matters because
    // the constructor calls this.
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, Font()->Handle());
    SIZE probe{0, 0};
    ::GetTextExtentPoint32(dc, "Wg", 2, &probe);
    // The probe has a tall letter and one with a descender, so all rows share one height whatever
    // their captions hold. At 96 dpi a text height of 15 gives a row of 21, while one of 12 is
    // lifted to the minimum of 19.
    const int itemHeight = std::max(Scaled(kMinItemHeight), static_cast<int>(probe.cy) + Scaled(6));
    FTextWidth = 0;
    FShortCutWidth = 0;
    int top = Scaled(kFrame);
    for (int i = 0; i < FItems->Count(); ++i) {
        TMenuItem* item = FItems->Items(i);
        if (!item->Visible()) continue;
        FVisibleItems.push_back(item);
        FTops.push_back(top);
        const int height = item->IsLine() ? Scaled(kSeparatorHeight) : itemHeight;
        FHeights.push_back(height);
        top += height;
        if (item->IsLine()) continue;
        // DrawText turns the accelerator marker into an underline, so the marker must not add to
        // the width.
        const std::string caption = StripHotkey(item->Caption());
        SIZE size{0, 0};
        ::GetTextExtentPoint32(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
        FTextWidth = std::max(FTextWidth, static_cast<int>(size.cx));
        const std::string shortcut = ShortCutToText(item->ShortCut());
        if (!shortcut.empty()) {
            ::GetTextExtentPoint32(dc, shortcut.c_str(), static_cast<int>(shortcut.size()), &size);
            FShortCutWidth = std::max(FShortCutWidth, static_cast<int>(size.cx));
        }
    }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    // The columns from left to right. The shortcut part exists only if some item has a shortcut,
    // while the arrow column is always kept. At 96 dpi, with no images, a caption width of 100 and
    // a shortcut width of 40, this is 6 + 20 + 4 + 100 + 64 + 16 = 210.
    const int width = 2 * Scaled(kFrame) + CheckColumnWidth(FItems, FDpi) + Scaled(kTextGap) + FTextWidth +
                      (FShortCutWidth > 0 ? Scaled(kShortCutGap) + FShortCutWidth : 0) + Scaled(kArrowColumn);
    FWidth = width;
    FHeight = top + Scaled(kFrame);
}

TMenuItem* TPopupMenuWindow::SelectedItem() const {
    return FSelected >= 0 && FSelected < static_cast<int>(FVisibleItems.size())
               ? FVisibleItems[static_cast<std::size_t>(FSelected)]
               : nullptr;
}

// An index out of range, -1 included, gives an empty rectangle. Select relies on this when nothing
// was or will be highlighted.
RECT TPopupMenuWindow::ItemRect(int Index) const {
    if (Index < 0 || Index >= static_cast<int>(FVisibleItems.size())) return RECT{0, 0, 0, 0};
    const int top = FTops[static_cast<std::size_t>(Index)];
    const int frame = Scaled(popupwindow_detail::kFrame);
    return RECT{frame, top, FWidth - frame, top + FHeights[static_cast<std::size_t>(Index)]};
}

// Points on the frame or on a separator give -1, but disabled items are still found. PtInRect
// leaves out the bottom edge, so a point on the border of two rows belongs to the lower one.
int TPopupMenuWindow::ItemAtPos(POINT ClientPos) const {
    for (int i = 0; i < static_cast<int>(FVisibleItems.size()); ++i) {
        RECT r = ItemRect(i);
        if (::PtInRect(&r, ClientPos) && !FVisibleItems[static_cast<std::size_t>(i)]->IsLine()) return i;
    }
    return -1;
}

// An index out of range clears the highlight. Selecting the current row again does nothing, which
// spares a repaint on repeated calls.
void TPopupMenuWindow::Select(int Index) {
    if (Index < -1 || Index >= static_cast<int>(FVisibleItems.size())) Index = -1;
    if (Index == FSelected) return;
    const int old = FSelected;
    FSelected = Index;
    // Before the window exists there is nothing to invalidate; the stored index shows at the first
    // paint.
    if (!HandleAllocated()) return;
    RECT r = ItemRect(old);
    ::InvalidateRect(FHandle, &r, FALSE);
    r = ItemRect(Index);
    ::InvalidateRect(FHandle, &r, FALSE);
}

// Wraps at both ends. With nothing highlighted, forward lands on the first row and backward on the
// last. Disabled items are not passed over. The loop makes at most one round, so a menu of nothing
// but separators leaves the highlight as it was.
void TPopupMenuWindow::SelectStep(bool Forward) {
    const int count = static_cast<int>(FVisibleItems.size());
    if (count == 0) return;
    int index = FSelected;
    for (int step = 0; step < count; ++step) {
        if (Forward)
            index = index + 1 >= count ? 0 : index + 1;
        else
            index = index <= 0 ? count - 1 : index - 1;
        if (!FVisibleItems[static_cast<std::size_t>(index)]->IsLine()) {
            Select(index);
            return;
        }
    }
}

// A negative FlipX means there is no edge to flip to, and the window is pushed left to the end of
// the work area instead. With a width of 200, a right limit of 1600 and FlipX 1500, an X of 1450
// would reach 1650, so the window opens at 1300.
void TPopupMenuWindow::ShowAt(int X, int Y, int FlipX) {
    MONITORINFO info;
    info.cbSize = sizeof(info);
    // This stands in as the work area if the monitor cannot be queried.
    RECT work{0, 0, 1920, 1080};
    if (::GetMonitorInfo(::MonitorFromPoint(POINT{X, Y}, MONITOR_DEFAULTTONEAREST), &info))
        work = info.rcWork;
    if (X + FWidth > work.right) X = FlipX >= 0 ? FlipX - FWidth : work.right - FWidth;
    // Only a top-level menu opens upwards, and only if it fits above the point; a sub-menu slides
    // up just far enough.
    if (Y + FHeight > work.bottom)
        Y = FParentWindow == nullptr && Y - FHeight >= work.top ? Y - FHeight : work.bottom - FHeight;
    // Clamping to the left and top comes last, so a window larger than the work area still shows
    // its first items.
    X = std::max<int>(X, work.left);
    Y = std::max<int>(Y, work.top);
    SetBounds(X, Y, FWidth, FHeight);
    // SWP_NOACTIVATE lets the window appear while the active window stays active.
    HWND handle = Handle();
    ::SetWindowPos(handle, HWND_TOPMOST, X, Y, FWidth, FHeight, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    FShowing = true;
    ::InvalidateRect(handle, nullptr, TRUE);
}

// MA_NOACTIVATE refuses the activation but still lets the click through as a mouse message. The
// answer must be given before the base class sees the message.
void TPopupMenuWindow::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_MOUSEACTIVATE) {
        Message.Result = MA_NOACTIVATE;
        return;
    }
    TCustomControl::Dispatch(Message);
}

// The whole client area is filled here first, because WM_ERASEBKGND is merely answered and clears
// nothing.
void TPopupMenuWindow::Paint() {
    // The flat look of the standard controls: the field colours of the window's scheme inside a
    // one-pixel border, the highlighted item in the selection colours.
    const flat_look::TFlatColors colors = flat_look::SystemFlatColors();
    const RECT client{0, 0, FWidth, FHeight};
    HDC dc = Canvas()->Handle();
    flat_look::FlatFill(dc, client, colors.Field);
    flat_look::FlatFrame(dc, client, colors.Border);
    for (int i = 0; i < static_cast<int>(FVisibleItems.size()); ++i)
        DrawItem(i, ItemRect(i));
}

void TPopupMenuWindow::DrawItem(int Index, const RECT& Rect) {
    using namespace popupwindow_detail;
    const flat_look::TFlatColors colors = flat_look::SystemFlatColors();
    TMenuItem* item = FVisibleItems[static_cast<std::size_t>(Index)];
    TCanvas* canvas = Canvas();
    if (item->IsLine()) {
        // A separator of height 9 at top 22 gets its one-pixel line at 22 + 4 - 1 = 25.
        const int mid = Rect.top + (Rect.bottom - Rect.top) / 2 - 1;
        const int inset = Scaled(kSeparatorInset);
        flat_look::FlatFill(canvas->Handle(), RECT{Rect.left + inset, mid, Rect.right - inset, mid + 1},
                            colors.Line);
        return;
    }
    const bool selected = Index == FSelected;
    const COLORREF ground = selected ? colors.Selection : colors.Field;
    flat_look::FlatFill(canvas->Handle(), Rect, ground);
    // The font is assigned afresh for each item, so the bold of a default item does not carry over
    // to the next row.
    canvas->Font()->Assign(Font());
    if (item->Default()) canvas->Font()->SetStyle(TFontStyles{fsBold});
    const int checkWidth = CheckColumnWidth(FItems, FDpi);
    RECT checkRect{Rect.left, Rect.top, Rect.left + checkWidth, Rect.bottom};
    TCustomImageList* images = item->GetImageList();
    // A disabled item's text recedes, yet still reads on its ground.
    const COLORREF textColor =
        !item->Enabled() ? flat_look::ReachContrast(flat_look::MixColors(ground, colors.FieldText, 0.55),
                                                    colors.FieldText, {ground}, 4.5)
        : selected       ? colors.SelectionText
                         : colors.FieldText;
    // An image index beyond the list falls through to the plain check mark instead of being drawn.
    if (images != nullptr && item->ImageIndex() >= 0 && item->ImageIndex() < images->Count()) {
        const int x = checkRect.left + (checkWidth - images->Width()) / 2;
        const int y = checkRect.top + (Rect.bottom - Rect.top - images->Height()) / 2;
        // The image takes the place of the check mark, so the checked state shows as a ring two
        // pixels outside it.
        if (item->Checked())
            flat_look::FlatRoundRing(canvas->Handle(),
                                     RECT{x - 2, y - 2, x + images->Width() + 2, y + images->Height() + 2}, 2,
                                     selected ? colors.SelectionText : colors.Accent);
        images->Draw(canvas, x, y, item->ImageIndex(), item->Enabled());
    } else if (item->Checked()) {
        const int cx = checkRect.left + checkWidth / 2;
        const int cy = checkRect.top + (Rect.bottom - Rect.top) / 2;
        const int u = std::max(1, Scaled(1)); // the mark's unit
        if (item->RadioItem())
            flat_look::FlatDisc(canvas->Handle(), RECT{cx - 3 * u, cy - 3 * u, cx + 3 * u, cy + 3 * u},
                                textColor);
        else {
            // A check mark three pixels thick at 96 dpi.
            canvas->Pen()->SetColor(TColor(textColor));
            // The same two-stroke line is drawn 3 * u times, one pixel lower each time. With u = 1
            // it runs from (cx - 3, cy - 1) down to (cx - 1, cy + 1) and up to (cx + 4, cy - 4).
            for (int t = 0; t < 3 * u; ++t) {
                canvas->MoveTo(cx - 3 * u, cy - u + t);
                canvas->LineTo(cx - u, cy + u + t);
                canvas->LineTo(cx + 4 * u, cy - 4 * u + t);
            }
        }
    }
    HDC dc = canvas->Handle();
    // The text below goes straight to GDI, so the canvas must first have its font selected into
    // the DC.
    canvas->RequiredState({csHandleValid, csFontValid});
    ::SetBkMode(dc, TRANSPARENT);
    RECT textRect{checkRect.right + Scaled(kTextGap), Rect.top, Rect.right - Scaled(kArrowColumn),
                  Rect.bottom};
    const std::string shortcut = ShortCutToText(item->ShortCut());
    ::SetTextColor(dc, textColor);
    ::DrawText(dc, item->Caption().c_str(), static_cast<int>(item->Caption().size()), &textRect,
               DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    // Caption and shortcut share one rectangle, one from the left and one from the right; Measure
    // keeps them apart with its gap. DT_NOPREFIX leaves an ampersand in the shortcut as a
    // character.
    if (!shortcut.empty())
        ::DrawText(dc, shortcut.c_str(), static_cast<int>(shortcut.size()), &textRect,
                   DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (item->Count() > 0)
        flat_look::FlatChevron(
            dc, RECT{Rect.right - Scaled(kArrowColumn + 2), Rect.top, Rect.right - Scaled(2), Rect.bottom},
            flat_look::TFlatArrow::Right, textColor);
}
