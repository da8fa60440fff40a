/*
 * Runs the popup window that shows an unfolded gallery above the menu's links. The gallery lives
 * in a private one-link list beside the menu's own links, so layout, hit testing, mouse and keys
 * handle it separately and leave the rest to the base class. A resizable window reserves a grip
 * band in its borders; WM_NCHITTEST records the grip under the cursor, and the cursor, press and
 * drag handling go by that record. After close-up a window marked for freeing is queued and
 * deleted by a posted message, because its own methods may still be running.
 */
#include "ui/ribbon/gallery/DropDownGalleryControl.h"

#include "platform/win/Cursors.h"
#include "platform/win/Painting.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/SubMenuControlViewInfo.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/base/MessageWindow.h"
#include "ui/ribbon/gallery/GalleryControl.h"
#include "ui/ribbon/gallery/GalleryControlViewInfo.h"
#include "ui/ribbon/gallery/GalleryController.h"
#include "ui/ribbon/gallery/GalleryOptions.h"
#include "ui/ribbon/gallery/GalleryScrollBar.h"
#include "ui/ribbon/gallery/OnMenuGalleryViewInfo.h"
#include "ui/ribbon/gallery/RibbonGalleryItem.h"

#include <algorithm>

namespace {

// Results of GripHitCode, which uses 0 for a point off the grip. They stay inside this window: the
// system is told HTCLIENT whatever the grip code is.
constexpr int HitTop = 12;
constexpr int HitTopRight = 14;
constexpr int HitBottom = 15;
constexpr int HitBottomRight = 17;

// The menu's view with the gallery control as one more item control.
class TovRibbonDropDownGalleryControlViewInfo : public TovBarSubMenuControlViewInfo {
public:
    explicit TovRibbonDropDownGalleryControlViewInfo(TovRibbonDropDownGalleryControl* AMenu)
        : TovBarSubMenuControlViewInfo(AMenu), FMenu(AMenu) {}
    // Adds the gallery after the base layout, because the base works from the menu's links and the
    // gallery isn't among them. Empty bounds mean CalcLayout hasn't placed it yet, and the
    // containment test prevents a second entry.
    void ComputeLayout() override {
        TovBarSubMenuControlViewInfo::ComputeLayout();
        if (!FMenu->OwnsMenuWindow()) return;
        TovRibbonGalleryControl* gallery = FMenu->GetGalleryControl();
        if (gallery != nullptr && !uiIsRectEmpty(gallery->GetBoundsRect()) && !ContainsItemControl(gallery))
            AppendItemControl(gallery);
    }

private:
    TovRibbonDropDownGalleryControl* FMenu;
};

TPoint PointFromLParam(LPARAM ALParam) {
    // The casts to short keep the sign: on a monitor left of the primary one a low word of 0xFFF6
    // is x = -10, not 65526.
    return TPoint{static_cast<short>(ALParam & 0xFFFF), static_cast<short>((ALParam >> 16) & 0xFFFF)};
}

// The windows whose close-up is over, freed once the message that closed them has been handled: a
// window of the library's own that never shows is told by a posted message.
constexpr UINT WM_FREERELEASEDWINDOWS = 0x8000 + 240;

class TReleasedWindows : public TuiMessageWindow {
public:
    void Add(TovRibbonDropDownGalleryControl* AWindow) {
        FWindows.emplace_back(AWindow);
        // One message serves the whole batch: further windows added before it arrives just join
        // the list. If posting fails, FPosted stays false and the next Add tries again.
        if (!FPosted && Handle() != nullptr) FPosted = ::PostMessage(Handle(), WM_FREERELEASEDWINDOWS, 0, 0);
    }
    void FreeAll() {
        FPosted = false;
        std::vector<TWeakLink<TovRibbonDropDownGalleryControl>> windows;
        // The list is emptied before the deletes, so a window added while another is being
        // destroyed goes into a fresh list and can't disturb this loop. A window already destroyed
        // elsewhere leaves a null link, and deleting null does nothing.
        windows.swap(FWindows);
        for (auto& window : windows)
            delete window.Get();
    }

protected:
    void WndProc(TMessage& AMessage) override {
        if (AMessage.Msg == WM_FREERELEASEDWINDOWS) {
            FreeAll();
            return;
        }
        TuiMessageWindow::WndProc(AMessage);
    }

private:
    std::vector<TWeakLink<TovRibbonDropDownGalleryControl>> FWindows;
    bool FPosted = false;
};

std::unique_ptr<TReleasedWindows>& ReleasedWindows() {
    static std::unique_ptr<TReleasedWindows> windows;
    return windows;
}

TShiftState CurrentShift() {
    TShiftState shift;
    // GetKeyState returns a negative value while a key is down, as its top bit is set; the toggle
    // state in the lowest bit doesn't matter here.
    if (GetKeyState(VK_SHIFT) < 0) shift.Include(ssShift);
    if (GetKeyState(VK_CONTROL) < 0) shift.Include(ssCtrl);
    if (GetKeyState(VK_MENU) < 0) shift.Include(ssAlt);
    if (GetKeyState(VK_LBUTTON) < 0) shift.Include(ssLeft);
    return shift;
}

} // namespace

void ovFreeReleasedDropDownGalleries() {
    // The windows must be deleted before the holder goes, since it keeps weak links and its own
    // destruction would free none of them. A later close-up creates a new holder.
    if (ReleasedWindows()) ReleasedWindows()->FreeAll();
    ReleasedWindows().reset();
}

TovRibbonDropDownGalleryControl::TovRibbonDropDownGalleryControl(TovBarManager* AManager)
    : TovRibbonPopupMenuControl(AManager), FGestureHelper(std::make_unique<TovGestureHelper>(this)) {}

TovRibbonDropDownGalleryControl::~TovRibbonDropDownGalleryControl() {
    // The links the window showed let their controls go first (they may be gone already, with their
    // gallery item, or show in the window of a later opening); then the gallery control goes before the
    // window it stands on, finding no drop-down of its own to close.
    if (FReleased) {
        FItemLinks = FShownLinks.Get();
        // Links that another window has taken over meanwhile keep that window as their bar
        // control.
        if (FItemLinks != nullptr && FItemLinks->BarControl() == this) FItemLinks->SetBarControl(nullptr);
    }
    if (FGalleryLinks) FGalleryLinks->SetBarControl(nullptr);
    FGalleryLinks.reset();
}

// Closes the menu and hands the window over for deferred deletion. The base call may destroy this
// object, hence the weak link tested before a field is read; a window shown again by then is kept,
// and FReleased stops a second close-up from queueing it twice.
void TovRibbonDropDownGalleryControl::DoCloseUp() {
    TWeakLink<TCustomovBarControl> self(this);
    TovRibbonPopupMenuControl::DoCloseUp();
    if (!self || !FFreeOnClose || FReleased || IsVisible()) return;
    FReleased = true;
    // The gallery item may go before the window: the window then forgets its links.
    FShownLinks = FItemLinks;
    if (!ReleasedWindows()) ReleasedWindows() = std::make_unique<TReleasedWindows>();
    ReleasedWindows()->Add(this);
}

std::unique_ptr<TCustomovBarControlViewInfo> TovRibbonDropDownGalleryControl::CreateViewInfo() {
    return std::make_unique<TovRibbonDropDownGalleryControlViewInfo>(this);
}

// Returns the gallery's link, building the private list and its control on first use; later calls
// reuse them. Without a gallery item the result is null, and callers must expect that.
TovBarItemLink* TovRibbonDropDownGalleryControl::GetGalleryLink() {
    if (FGalleryItem == nullptr) return nullptr;
    if (!FGalleryLinks) {
        FGalleryLinks = std::make_unique<TovBarInternalItemLinks>(GetBarManager(), this, nullptr);
        TovBarItemLink* link = FGalleryLinks->AddItem(FGalleryItem);
        link->CreateControl();
        // A gallery in this window is shown unfolded; MenuKey would treat a collapsed one as a
        // plain menu item.
        if (auto* control = dynamic_cast<TovRibbonGalleryControl*>(link->Control()))
            control->SetCollapsed(false);
    }
    return FGalleryLinks->Count() > 0 ? FGalleryLinks->Items(0) : nullptr;
}

TovRibbonGalleryControl* TovRibbonDropDownGalleryControl::GetGalleryControl() {
    TovBarItemLink* link = GetGalleryLink();
    return link != nullptr ? dynamic_cast<TovRibbonGalleryControl*>(link->Control()) : nullptr;
}

// Looks at the private list directly instead of calling GetGalleryControl, which would create the
// list as a side effect of a mere question.
bool TovRibbonDropDownGalleryControl::ContainsControl(const TovBarItemControl* AControl) const {
    if (AControl != nullptr && FGalleryLinks && FGalleryLinks->Count() > 0 &&
        FGalleryLinks->Items(0)->Control() == AControl)
        return true;
    return TovRibbonPopupMenuControl::ContainsControl(AControl);
}

int TovRibbonDropDownGalleryControl::GetResizing() const {
    return FGalleryItem != nullptr ? FGalleryItem->GalleryOptions()->SubmenuResizing() : gsrNone;
}

// Borders, hit test and painting ask this alike, so they agree on the band's side. With an anchor
// at 300, a window whose top is at 298 or below still has its grip at the bottom; one whose top is
// at 150 has it at the top.
bool TovRibbonDropDownGalleryControl::IsSizeGripAtBottom() const {
    // Opened upward the window ends where it was asked to open.
    return Position().y >= FAnchorTop - 2;
}

int TovRibbonDropDownGalleryControl::GetDropDownBorderSize() const {
    TovBarPainter* painter = GetPainter();
    return painter != nullptr
               ? painter->DropDownGalleryGetBorderSize() + painter->DropDownGalleryGetContentOffset()
               : 2;
}

// Derives the band from the height of a small-image gallery item, so it grows with the font. For
// an item height of 22 it is (132 + 100) / 29 = 8 when just the height can change, and (198 + 121)
// / 29 = 11 for both directions. Without resizing or a painter it is 0, which switches off the
// border, the hit test and the drawing of the grip.
int TovRibbonDropDownGalleryControl::GetSizeGripBandHeight() const {
    const int resizing = GetResizing();
    TovBarPainter* painter = GetPainter();
    if (resizing == gsrNone || painter == nullptr) return 0;
    const int a = painter->GalleryGetItemHeight(TovBarPainter::GetSmallImageSize(), GetFont());
    return resizing == gsrHeight ? (6 * a + 100) / 29 : (9 * a + 121) / 29;
}

// Counts the band as part of the window's border, which keeps the gallery and links out of it.
// GetMinSize gets the band through this method too and must not add it again.
void TovRibbonDropDownGalleryControl::GetBorders(bool AWithDetachCaption, TRect& R) const {
    TovRibbonPopupMenuControl::GetBorders(AWithDetachCaption, R);
    const int band = GetSizeGripBandHeight();
    if (band == 0) return;
    if (IsSizeGripAtBottom())
        R.bottom += band;
    else
        R.top += band;
}

// Takes a point relative to the window's top left corner, not the client area, because the band
// lies in the border.
bool TovRibbonDropDownGalleryControl::IsSizeGripArea(const TPoint& P) const {
    const int band = GetSizeGripBandHeight();
    if (band == 0 || Handle() == nullptr) return false;
    RECT window{};
    ::GetWindowRect(Handle(), &window);
    const int w = window.right - window.left;
    const int h = window.bottom - window.top;
    const int d = GetDropDownBorderSize();
    const bool both = GetResizing() == gsrWidthAndHeight;
    if (IsSizeGripAtBottom()) {
        if (!both) return uiIsPointInRect(TRect{0, h - band - d, w, h}, P);
        // The corner grip is a triangle. With a band of 11 in a 200 by 300 window, the point 199,
        // 299 gives k = 10 against 0 and hits; 189, 299 gives 0 against 0 and just hits; 189, 298
        // gives 0 against 1 and misses.
        const int k = band + P.x - w;
        return k >= 0 && P.y < h && k >= h - P.y - 1;
    }
    if (!both) return uiIsPointInRect(TRect{0, 0, w, band + d}, P);
    // The same triangle mirrored to the top right corner: for a width of 200 and a band of 11, x =
    // 199 gives k = 11 and hits from y = 0 down to 11.
    const int k = band + P.x - w + 1;
    return k >= 0 && P.y >= 0 && k >= P.y;
}

int TovRibbonDropDownGalleryControl::GripHitCode(const TPoint& AWindowPoint) const {
    if (!IsSizeGripArea(AWindowPoint)) return 0;
    const bool both = GetResizing() == gsrWidthAndHeight;
    if (IsSizeGripAtBottom()) return both ? HitBottomRight : HitBottom;
    return both ? HitTopRight : HitTop;
}

// Adds the gallery to the size the base found for the links. Links 300 wide over a gallery of 240
// keep 300, and the gallery's height is asked for that width, as more items may fit in a row;
// links of 180 are widened to 240, and the gallery's own height counts.
void TovRibbonDropDownGalleryControl::CalcContentSize(TSize& ASize) {
    TovRibbonPopupMenuControl::CalcContentSize(ASize);
    TovRibbonGalleryControl* gallery = GetGalleryControl();
    if (gallery == nullptr) return;
    int height = 0;
    const int width = gallery->GetRealWidth();
    if (width < ASize.cx) {
        height = gallery->GalleryViewInfo()->GetHeight(ASize.cx);
    } else {
        ASize.cx = width;
        height = gallery->GetRealHeight();
    }
    ASize.cy += height;
}

// Divides the item area between gallery and links after the base has stacked the links from the
// top. In an area from 0 to 400 with links ending at 60, the gallery gets 0 to 340 and the links
// move down by 340. Enlarging the window therefore enlarges the gallery alone.
void TovRibbonDropDownGalleryControl::CalcLayout() {
    TovRibbonPopupMenuControl::CalcLayout();
    if (!OwnsMenuWindow()) return;
    TovRibbonGalleryControl* gallery = GetGalleryControl();
    if (gallery == nullptr) return;
    const TRect items = GetVisibleItemsRect();
    // The links keep their heights at the bottom; the gallery takes the rest above them.
    int linksBottom = items.top;
    TovBarItemLinks* links = ItemLinks();
    for (int i = 0; links != nullptr && i < links->Count(); ++i)
        if (!uiIsRectEmpty(links->Items(i)->ItemRect))
            linksBottom = std::max(linksBottom, links->Items(i)->ItemRect.bottom);
    // Without visible links linksBottom is still items.top, so the gallery fills the area; if the
    // links need more than there is, its height stops at 0.
    const int height = std::max(0, items.bottom - linksBottom);
    for (int i = 0; links != nullptr && i < links->Count(); ++i) {
        TovBarItemLink* link = links->Items(i);
        if (!uiIsRectEmpty(link->ItemRect)) link->SetItemRect(uiShiftRect(link->ItemRect, 0, height));
    }
    GetGalleryLink()->SetItemRect(TRect{items.left, items.top, items.right, items.top + height});
    gallery->CalcDrawParamsAndParts();
    // Clears the mark DoSizing sets, once the parts have been calculated with it.
    gallery->SetResized(false);
    // Comes last because ComputeLayout takes the gallery in only when its bounds aren't empty.
    RecalcViewInfo();
}

// Asks for a wider window when a scroll bar takes room from the gallery's columns. With a window
// of 200, a menu width of 190 and a bar of 17, 200 is less than 207, so the answer is 217 at the
// same height, provided that is below the screen width. A false result leaves ASize at 0, 0; a
// window the user can resize isn't adjusted.
bool TovRibbonDropDownGalleryControl::AdjustSizeByChildItemControl(TSize& ASize) {
    ASize = TSize{0, 0};
    TovRibbonGalleryControl* gallery = GetGalleryControl();
    if (GetResizing() != gsrNone || gallery == nullptr || Handle() == nullptr) return false;
    // The layout has to be current before the scroll bar is asked whether it shows.
    CalcLayout();
    RECT window{};
    ::GetWindowRect(Handle(), &window);
    const int width = window.right - window.left;
    const int scrollBar = gallery->IsScrollBarShown() ? gallery->GalleryViewInfo()->GetScrollBarWidth() : 0;
    if (width < gallery->GetMenuWidth() + scrollBar && scrollBar > 0 &&
        width + scrollBar < GetSystemMetrics(SM_CXSCREEN)) {
        ASize = TSize{width + scrollBar, window.bottom - window.top};
        return true;
    }
    return false;
}

// The smallest size a drag may reach: the gallery view's size plus borders, content offsets and
// the side bar, plus the heights of the visible links' controls. Links without a control add
// nothing.
TSize TovRibbonDropDownGalleryControl::GetMinSize() {
    TSize size{0, 0};
    TovRibbonGalleryControl* gallery = GetGalleryControl();
    if (gallery != nullptr) size = gallery->GalleryViewInfo()->GetSize();
    TRect borders{};
    GetBorders(true, borders);
    TRect offsets{0, 0, 0, 0};
    if (TovBarPainter* painter = GetPainter()) painter->SubMenuControlGetContentOffsets(offsets);
    size.cx += uiHorzMarginsSum(borders) + uiHorzMarginsSum(offsets) + GetBarSize();
    size.cy += uiVertMarginsSum(borders) + uiVertMarginsSum(offsets);
    TovBarItemLinks* links = ItemLinks();
    for (int i = 0; links != nullptr && i < links->VisibleItemCount(); ++i)
        if (TovBarItemControl* control = links->VisibleItems(i)->Control())
            size.cy += control->GetRealHeight();
    return size;
}

// ---- Sizing

void TovRibbonDropDownGalleryControl::BeginSizing(int AHitCode, const TPoint& ACursor) {
    RECT r{};
    ::GetWindowRect(Handle(), &r);
    const bool top = AHitCode == HitTop || AHitCode == HitTopRight;
    // Remembers how far the cursor is from the dragged edges, so the window doesn't jump at the
    // first move: a right edge at 500 grabbed at 495 gives 5, and a cursor at 520 then puts the
    // edge at 525.
    FSizingOffset = TPoint{r.right - ACursor.x, (top ? r.top : r.bottom) - ACursor.y};
    // 1 is top, 2 top right, 3 bottom, 4 bottom right; 0 means no drag. The capture keeps mouse
    // moves coming when the cursor leaves the window.
    FSizingMode = AHitCode == HitTop ? 1 : AHitCode == HitTopRight ? 2 : AHitCode == HitBottom ? 3 : 4;
    ::SetCapture(Handle());
}

void TovRibbonDropDownGalleryControl::DoSizing(const TPoint& ACursor) {
    if (FSizingMode == 0) return;
    RECT current{};
    ::GetWindowRect(Handle(), &current);
    // Starts from the present rectangle and moves just the dragged edges, so the left edge and the
    // one opposite the grip stay put.
    TRect r{current.left, current.top, current.right, current.bottom};
    const bool top = FSizingMode == 1 || FSizingMode == 2;
    if (FSizingMode == 2 || FSizingMode == 4) r.right = ACursor.x + FSizingOffset.x;
    if (top)
        r.top = ACursor.y + FSizingOffset.y;
    else
        r.bottom = ACursor.y + FSizingOffset.y;
    const TSize minimum = GetMinSize();
    // The limit is applied to the dragged edge. With the bottom at 600 and a minimum height of
    // 150, a top grip can't take the top below 450.
    r.right = std::max(r.right, r.left + minimum.cx);
    if (top)
        r.top = std::min(r.top, r.bottom - minimum.cy);
    else
        r.bottom = std::max(r.bottom, r.top + minimum.cy);
    if (r == TRect{current.left, current.top, current.right, current.bottom}) return;
    // Must precede PlaceWindow, so that a layout caused by the new size already finds the mark.
    if (TovRibbonGalleryControl* gallery = GetGalleryControl()) gallery->SetResized(true);
    PlaceWindow(r);
    ::InvalidateRect(Handle(), nullptr, FALSE);
    ::RedrawWindow(Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
}

void TovRibbonDropDownGalleryControl::EndSizing() {
    // The mode is reset first because ReleaseCapture sends WM_CAPTURECHANGED before it returns.
    // Capture that has passed to another window is left alone.
    FSizingMode = 0;
    if (::GetCapture() == Handle()) ::ReleaseCapture();
}

// ---- Messages

void TovRibbonDropDownGalleryControl::ForwardMouse(UINT AMessage, const TPoint& P) {
    TovRibbonGalleryControl* gallery = GetGalleryControl();
    if (gallery == nullptr) return;
    const bool inside = uiIsPointInRect(gallery->GetBoundsRect(), P);
    const TShiftState shift = CurrentShift();
    // The gallery hears of leaving once, at the first message outside its bounds; further ones
    // outside are dropped. P is in client coordinates, like the bounds.
    if (!inside) {
        if (FMouseInGallery) {
            FMouseInGallery = false;
            gallery->MouseLeave();
        }
        return;
    }
    FMouseInGallery = true;
    switch (AMessage) {
    case WM_MOUSEMOVE:
        gallery->MouseMove(shift, P.x, P.y);
        break;
    case WM_LBUTTONDOWN:
        gallery->MouseDown(mbLeft, shift, P.x, P.y);
        break;
    case WM_LBUTTONUP:
        gallery->MouseUp(mbLeft, shift, P.x, P.y);
        break;
    default:
        break;
    }
}

void TovRibbonDropDownGalleryControl::DrawGrip(HDC ADC) {
    TovBarPainter* painter = GetPainter();
    const int band = GetSizeGripBandHeight();
    if (painter == nullptr || band == 0) return;
    const TRect window = GetWindowRectLocal();
    // Takes the content offset back out of the border size, so the band is inset by the painter's
    // border alone and spans the offset area beside the content.
    const int d = GetDropDownBorderSize() - painter->DropDownGalleryGetContentOffset();
    const TRect inner = uiGrowRect(window, -d, -d);
    const bool both = GetResizing() == gsrWidthAndHeight;
    if (IsSizeGripAtBottom()) {
        const TRect r{inner.left, inner.bottom - band, inner.right, inner.bottom};
        painter->DropDownGalleryDrawBottomSizingBand(ADC, r);
        if (both)
            painter->DropDownGalleryDrawBottomSizeGrip(ADC, r);
        else
            painter->DropDownGalleryDrawBottomVerticalSizeGrip(ADC, r);
    } else {
        const TRect r{inner.left, inner.top, inner.right, inner.top + band};
        painter->DropDownGalleryDrawTopSizingBand(ADC, r);
        if (both)
            painter->DropDownGalleryDrawTopSizeGrip(ADC, r);
        else
            painter->DropDownGalleryDrawTopVerticalSizeGrip(ADC, r);
    }
}

void TovRibbonDropDownGalleryControl::MenuWndProc(TMessage& AMessage) {
    // Gestures go to the gesture helper first.
    if (FGestureHelper && FGestureHelper->HandleMessage(AMessage)) return;
    switch (AMessage.Msg) {
    case WM_NCHITTEST: {
        RECT window{};
        ::GetWindowRect(Handle(), &window);
        const TPoint p = PointFromLParam(AMessage.LParam);
        // Screen coordinates become window coordinates for the grip test. The system sends this
        // message ahead of the cursor and button messages, so they can rely on the stored code.
        FGripHitCode = GripHitCode(TPoint{p.x - window.left, p.y - window.top});
        // Reporting the border as client area makes a press on the band arrive as WM_LBUTTONDOWN,
        // where sizing starts, and keeps the system from sizing the window itself.
        AMessage.Result = HTCLIENT;
        return;
    }
    case WM_SETCURSOR:
        if (FGripHitCode != 0 || FSizingMode != 0) {
            const bool vertical = GetResizing() == gsrHeight;
            const bool topRight = FGripHitCode == HitTopRight;
            ::SetCursor(::LoadCursor(nullptr, vertical   ? IDC_SIZENS
                                              : topRight ? IDC_SIZENESW
                                                         : IDC_SIZENWSE));
            // A result of 1 without the base call stops default handling from setting another
            // cursor over this one.
            AMessage.Result = 1;
            return;
        }
        break;
    case WM_NCPAINT:
        // The base paints the frame first; the grip goes over it and would be covered in the
        // reverse order. It needs a window DC, as a client DC doesn't reach the border.
        TovRibbonPopupMenuControl::MenuWndProc(AMessage);
        if (GetSizeGripBandHeight() > 0) {
            HDC dc = ::GetWindowDC(Handle());
            DrawGrip(dc);
            ::ReleaseDC(Handle(), dc);
        }
        return;
    case WM_LBUTTONDOWN:
        if (FGripHitCode != 0) {
            POINT cursor{};
            ::GetCursorPos(&cursor);
            // Screen coordinates are used for the whole drag, because client coordinates would
            // shift with a window whose top edge moves. The base doesn't see this press, so it
            // can't act on it as a menu click.
            BeginSizing(FGripHitCode, TPoint{cursor.x, cursor.y});
            return;
        }
        ForwardMouse(AMessage.Msg, PointFromLParam(AMessage.LParam));
        break;
    case WM_MOUSEMOVE:
        // During a drag moves go to sizing alone; otherwise the gallery gets them first and the
        // base afterwards.
        if (FSizingMode != 0) {
            POINT cursor{};
            ::GetCursorPos(&cursor);
            DoSizing(TPoint{cursor.x, cursor.y});
            return;
        }
        ForwardMouse(AMessage.Msg, PointFromLParam(AMessage.LParam));
        break;
    case WM_LBUTTONUP:
        if (FSizingMode != 0) {
            EndSizing();
            return;
        }
        ForwardMouse(AMessage.Msg, PointFromLParam(AMessage.LParam));
        break;
    case WM_MOUSEWHEEL:
        if (TovRibbonGalleryControl* gallery = GetGalleryControl()) {
            // The high word is signed: positive when the wheel turns away from the user, which
            // scrolls up. One message moves one step whatever the size of delta: from 40 with a
            // step of 24 to 16, and from 10 to 0 rather than -14.
            const int delta = static_cast<short>(HIWORD(AMessage.WParam));
            const int step = GetGalleryMouseWheelStep(gallery);
            const int position = gallery->ScrollBar()->Position();
            gallery->SetScrollPosition(std::clamp(position + (delta > 0 ? -step : step), 0,
                                                  std::max(0, gallery->GetMaxScrollPosition())));
            AMessage.Result = 0;
            return;
        }
        break;
    default:
        break;
    }
    TovRibbonPopupMenuControl::MenuWndProc(AMessage);
}

// ---- Keys

void TovRibbonDropDownGalleryControl::SelectGallery(int AKind) {
    TovRibbonGalleryControl* gallery = GetGalleryControl();
    if (gallery == nullptr) return;
    // The menu's selection moves to the gallery before an item in it is chosen. MenuKey passes 0
    // when nothing was selected, 1 when coming up from the first link and 2 when going down from
    // the last.
    SetSelectedControl(gallery);
    gallery->Controller()->SelectItemOnFocus(AKind);
}

// Routes a key by what is selected: the gallery, nothing, or a link. True means the key is used
// up; keys without a special meaning here go to the base, as do all keys when the gallery is
// missing or collapsed.
bool TovRibbonDropDownGalleryControl::MenuKey(WORD AKey, TShiftState AShift) {
    TovRibbonGalleryControl* gallery = GetGalleryControl();
    if (gallery == nullptr || gallery->IsCollapsed()) return TovRibbonPopupMenuControl::MenuKey(AKey, AShift);
    TovRibbonGalleryController* controller = gallery->Controller();
    TovBarItemLinks* links = ItemLinks();
    TovBarItemLink* firstLink = links != nullptr ? links->GetFirstSelectableLink() : nullptr;
    TovBarItemLink* lastLink = links != nullptr ? links->GetLastSelectableLink() : nullptr;
    const bool shift = AShift.Contains(ssShift);
    TovBarItemControl* selected = SelectedControl();
    if (selected == gallery) {
        switch (AKey) {
        case VK_TAB:
            controller->TabNavigate(shift);
            return true;
        case VK_PRIOR:
            controller->PageUp();
            return true;
        case VK_NEXT:
            controller->PageDown();
            return true;
        case VK_HOME:
            controller->Home();
            return true;
        case VK_END:
            controller->End();
            return true;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
            // Directions are numbered 0 left, 1 up, 2 right, 3 down.
            controller->Navigate(AKey == VK_LEFT ? 0 : AKey == VK_UP ? 1 : AKey == VK_RIGHT ? 2 : 3);
            return true;
        default:
            return TovRibbonPopupMenuControl::MenuKey(AKey, AShift);
        }
    }
    if (selected == nullptr) {
        switch (AKey) {
        case VK_TAB:
            if (shift) {
                // Going backwards with nothing selected starts at the bottom of the window, where
                // the links stand; without a selectable link Shift+Tab is still used up.
                if (lastLink != nullptr) SetSelectedControl(lastLink->Control());
            } else {
                SelectGallery(0);
            }
            return true;
        case VK_PRIOR:
        case VK_RIGHT:
        case VK_DOWN:
            SelectGallery(0);
            return true;
        case VK_NEXT:
            // The gallery is selected without choosing an item through SelectGallery; PageDown
            // then does the moving.
            SetSelectedControl(gallery);
            controller->PageDown();
            return true;
        case VK_LEFT:
        case VK_UP:
            if (lastLink != nullptr)
                SetSelectedControl(lastLink->Control());
            else
                SelectGallery(0);
            return true;
        default:
            return TovRibbonPopupMenuControl::MenuKey(AKey, AShift);
        }
    }
    // From the links: up past the first one enters the gallery at its end, down past the last at its start.
    if ((AKey == VK_UP || (AKey == VK_TAB && shift)) && firstLink != nullptr &&
        selected == firstLink->Control()) {
        SelectGallery(1);
        return true;
    }
    if ((AKey == VK_DOWN || (AKey == VK_TAB && !shift)) && lastLink != nullptr &&
        selected == lastLink->Control()) {
        SelectGallery(2);
        return true;
    }
    return TovRibbonPopupMenuControl::MenuKey(AKey, AShift);
}

// ---- Touch

TPoint TovRibbonDropDownGalleryControl::ScreenToClient(const TPoint& APoint) {
    POINT p{APoint.x, APoint.y};
    // Without a window handle the point is returned unconverted.
    if (Handle() != nullptr) ::ScreenToClient(Handle(), &p);
    return TPoint{p.x, p.y};
}

bool TovRibbonDropDownGalleryControl::AllowGesture(DWORD AGestureID) {
    return AGestureID == GID_PAN || AGestureID == GID_PRESSANDTAP;
}

// Panning is allowed along the direction of a visible scroll bar, so a gallery that shows none
// isn't dragged.
bool TovRibbonDropDownGalleryControl::AllowPan(TScrollBarKind AScrollKind) {
    TovRibbonGalleryControl* gallery = GetGalleryControl();
    if (gallery == nullptr || gallery->ScrollBar() == nullptr) return false;
    TovRibbonGalleryScrollBar* bar = gallery->ScrollBar();
    return bar->Kind() == AScrollKind && bar->Visible();
}

int TovRibbonDropDownGalleryControl::GetPanOptions() {
    return GC_PAN | GC_PAN_WITH_SINGLE_FINGER_VERTICALLY | GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY |
           GC_PAN_WITH_GUTTER | GC_PAN_WITH_INERTIA;
}

// A drag on the links below the gallery is no pan; the content rectangle alone counts.
bool TovRibbonDropDownGalleryControl::IsPanArea(const TPoint& APoint) {
    TovRibbonGalleryControl* gallery = GetGalleryControl();
    if (gallery == nullptr || gallery->GalleryViewInfo() == nullptr) return false;
    return uiIsPointInRect(gallery->GalleryViewInfo()->GetContentRect(), APoint);
}

void TovRibbonDropDownGalleryControl::GestureScroll(int ADeltaX, int ADeltaY) {
    TovRibbonGalleryControl* gallery = GetGalleryControl();
    if (gallery == nullptr) return;
    // The finger drags the content: down shows what lies above.
    const int position = gallery->ScrollBar()->Position();
    const int maximum = std::max(0, gallery->GetMaxScrollPosition());
    // At position 50 with a maximum of 60, a finger moving up by 30 gives ADeltaY = -30 and wants
    // 80. CheckOverpan gets that unclamped value, so the excess of 20 is still visible to it,
    // while the gallery stops at 60.
    const int wanted = position - ADeltaY;
    FGestureHelper->CheckOverpan(sbVertical, wanted, 0, maximum, ADeltaX, ADeltaY);
    const int next = std::clamp(wanted, 0, maximum);
    if (next != position) gallery->SetScrollPosition(next);
}
