/*
 * Lends the ribbon's own groups site to a popup window while that window is open, so the ribbon
 * and the popup share one site instead of each having its own. The bounds come from where the
 * ribbon and its tab row stand on the screen. DoShowing then moves the site in and lays out the
 * active tab's row, DoShowed adds the shadow, and DoClosed takes both back. FSwitchingTab carries
 * over from one showing to the next: a press on another tab sets it, WndProc leaves out the slide
 * while it is set, and DoShowed clears it.
 */
#include "ui/ribbon/groups/RibbonTabGroupsPopupWindow.h"

#include "platform/gdi/GdiRegions.h"
#include "platform/vcl/WinControl.h"
#include "platform/win/DeferredPositions.h"
#include "platform/win/Painting.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/controls/CustomBarControlViewInfo.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/bars/shadows/BarShadow.h"
#include "ui/core/base/Geometry.h"
#include "ui/painters/effects/ShadowWindow.h"
#include "ui/ribbon/form/RibbonFormHost.h"
#include "ui/ribbon/groups/RibbonGroupBarControl.h"
#include "ui/ribbon/groups/RibbonGroupsDockControl.h"
#include "ui/ribbon/groups/RibbonGroupsDockControlViewInfo.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/ribbon/RibbonUnitServices.h"
#include "ui/ribbon/skins/RibbonSkin.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/view/RibbonHitInfo.h"
#include "ui/ribbon/view/RibbonTabsViewInfo.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

#include <algorithm>

namespace {

// The overlap of the tab row and the groups area: the popup starts that far up.
constexpr int kTabsGroupsOverlapPart = 1013;
constexpr DWORD kSlideOpenTime = 230;
constexpr DWORD kSlideCloseTime = 100;
constexpr UINT CS_SAVEBITS_STYLE = 0x0800;

// Converts just the top left corner and carries the size over unchanged.
TRect ToScreen(TWinControl* AControl, const TRect& R) {
    const TPoint topLeft = AControl->ClientToScreen(TPoint{R.left, R.top});
    return TRect{topLeft.x, topLeft.y, topLeft.x + uiWidthOfRect(R), topLeft.y + uiHeightOfRect(R)};
}

bool IsNavigationKey(WORD AKey) {
    switch (AKey) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_TAB:
    case VK_HOME:
    case VK_END:
        return true;
    default:
        return false;
    }
}

} // namespace

// The shadow object exists as long as the popup does, because DoClosed hides it without asking
// whether this style ever showed one.
TovRibbonTabGroupsPopupWindow::TovRibbonTabGroupsPopupWindow(TovCustomRibbon* ARibbon)
    : TuiCustomPopupWindow(ARibbon), FRibbon(ARibbon), FShadow(std::make_unique<TovBarShadow>(this)) {
    RunsModalLoop = false;
}

// The shadow was built with a pointer to this window, so it goes first, while the window is still
// whole.
TovRibbonTabGroupsPopupWindow::~TovRibbonTabGroupsPopupWindow() {
    FShadow.reset();
}

// The site belongs to the ribbon and can be null, which PlaceGroupsSite and DoClosed both test
// for.
TWinControl* TovRibbonTabGroupsPopupWindow::GetGroupsSite() const {
    return FRibbon->GroupsDockControlSite();
}

bool TovRibbonTabGroupsPopupWindow::NeedShadowFor(TovRibbonStyle AStyle, bool ADropShadowsEnabled) {
    return (AStyle == rs2007 || AStyle == rs2010) && ADropShadowsEnabled;
}

bool TovRibbonTabGroupsPopupWindow::NeedShadow() const {
    return NeedShadowFor(FRibbon->Style(), IsDropShadowEnabled());
}

// ---- Placement

TRect TovRibbonTabGroupsPopupWindow::CalculateBounds() {
    auto* viewInfo = dynamic_cast<TovRibbonViewInfo*>(FRibbon->ViewInfo());
    // ClientToScreen needs the ribbon's window, so without one the popup gets an empty rectangle
    // at the origin.
    if (viewInfo == nullptr || !FRibbon->HandleAllocated()) return TRect{0, 0, 0, 0};
    const TRect ribbon = ToScreen(FRibbon, TRect{0, 0, FRibbon->Width(), FRibbon->Height()});
    const TRect tabs = ToScreen(FRibbon, viewInfo->TabsViewInfo()->Bounds);
    // The strip the popup hangs from: the ribbon's left and right edges with the tab row's top and
    // bottom.
    TRect r{ribbon.left, tabs.top - 1, ribbon.right, tabs.bottom};
    if (FRibbon->Skin() != nullptr) r.bottom -= FRibbon->GetPartSize(kTabsGroupsOverlapPart);
    const int height = viewInfo->GetGroupsAreaHeight(true);
    const TRect workArea = GetMonitorWorkArea(nullptr);
    // Clipping comes before the choice of side, so a ribbon reaching past the work area gets a
    // popup no wider than its visible part.
    uiIntersectRects(r, r, workArea);
    // With a strip from 699 to 723 and a height of 92, the popup would end at 815. In a work area
    // ending at 768 it therefore goes above, from 607 to 699, while the 2013 style still takes 723
    // to 815.
    if (r.bottom + height <= workArea.bottom || FRibbon->Style() == rs2013)
        return TRect{r.left, r.bottom, r.right, r.bottom + height};
    return TRect{r.left, r.top - height, r.right, r.top};
}

void TovRibbonTabGroupsPopupWindow::CalculatePosition(TPoint& P) {
    const TRect bounds = CalculateBounds();
    P = TPoint{bounds.left, bounds.top};
}

// Changes the size alone and keeps Left and Top, which come from CalculatePosition. Both call
// CalculateBounds afresh, so they agree as long as the ribbon does not move in between.
void TovRibbonTabGroupsPopupWindow::CalculateSize() {
    const TRect bounds = CalculateBounds();
    SetBounds(Left(), Top(), uiWidthOfRect(bounds), uiHeightOfRect(bounds));
}

void TovRibbonTabGroupsPopupWindow::GetOwnerScreenBounds(TRect& R) {
    R = FOwnerBounds;
}

void TovRibbonTabGroupsPopupWindow::CreateParams(TCreateParams& Params) {
    TuiCustomPopupWindow::CreateParams(Params);
    Params.WindowClassStyle |= CS_SAVEBITS_STYLE;
}

// ---- Showing and closing

void TovRibbonTabGroupsPopupWindow::Popup(const TRect& AOwnerBounds, TWinControl*) {
    // GetOwnerScreenBounds hands this rectangle back, so it has to be stored before the base class
    // starts the showing.
    FOwnerBounds = AOwnerBounds;
    TuiCustomPopupWindow::Popup(nullptr);
}

void TovRibbonTabGroupsPopupWindow::ClosePopup() {
    TuiCustomPopupWindow::ClosePopup();
}

// Moves the site in first and the dock after it, since the dock is parented to the site. Without
// an active tab nothing moves; with a tab but no groups dock the site still fills the popup, but
// no row is laid out.
void TovRibbonTabGroupsPopupWindow::PlaceGroupsSite() {
    TovRibbonTab* tab = FRibbon->ActiveTab();
    TWinControl* site = GetGroupsSite();
    if (tab == nullptr || site == nullptr) return;
    site->SetParent(this);
    site->SetBounds(0, 0, Width(), Height());
    TRect content{0, 0, Width(), Height()};
    if (IovRibbonViewInfo* viewInfo = FRibbon->ViewInfo()) {
        const TRect offsets = viewInfo->GetGroupsDockControlSiteContentOffsets();
        // The offsets are margins, not a rectangle: in a popup of 800 by 92, offsets of 2, 1, 2
        // and 3 give a content from (2, 1) to (798, 89).
        content = TRect{offsets.left, offsets.top, Width() - offsets.right, Height() - offsets.bottom};
    }
    auto* dock = dynamic_cast<TovRibbonGroupsDockControl*>(tab->DockControl());
    if (dock == nullptr) return;
    // The reset comes before Calculate, which works out scrolling anew, so that a row scrolled in
    // an earlier showing does not start out shifted.
    dock->ViewInfo()->ResetScrollInfo();
    dock->SetParentSite(site);
    dock->ViewInfo()->Calculate(content);
    dock->SetBounds(content);
    dock->SetVisible(true);
}

void TovRibbonTabGroupsPopupWindow::DoShowing() {
    // While the popup is open, action updates are aimed at the control that was active in the
    // owner form. DoClosed sets the target back to null.
    if (IovRibbonFormHost* form = FRibbon->GetRibbonForm()) {
        TCustomForm* owner = FRibbon->OwnerForm();
        form->SetActionUpdateTarget(owner != nullptr ? owner->ActiveControl() : nullptr);
    }
    TuiCustomPopupWindow::DoShowing();
    PlaceGroupsSite();
}

void TovRibbonTabGroupsPopupWindow::DoShowed() {
    TuiCustomPopupWindow::DoShowed();
    // By now the flag has kept back the slides of the closing and of the reopening. Left set, it
    // would suppress the next ordinary slide too.
    FSwitchingTab = false;
    if (NeedShadow()) {
        FShadow->SetBounds(TRect{0, 0, 0, 0}, BoundsRect());
        FShadow->SetVisible(true);
    }
}

void TovRibbonTabGroupsPopupWindow::DoClosed() {
    if (IovRibbonFormHost* form = FRibbon->GetRibbonForm()) form->SetActionUpdateTarget(nullptr);
    TuiCustomPopupWindow::DoClosed();
    FShadow->SetVisible(false);
    if (TWinControl* site = GetGroupsSite()) {
        // The site is emptied before it returns to the ribbon, so it does not appear there at the
        // popup's size.
        site->SetBounds(0, 0, 0, 0);
        site->SetParent(FRibbon);
    }
    if (FRibbon->HandleAllocated()) FRibbon->Invalidate();
}

void TovRibbonTabGroupsPopupWindow::Deactivate() {
    // A menu dropped from a group is closing up: the popup it came from stays.
    if (TCustomovBarControl* active = ovBarActiveBarControl();
        active != nullptr && (active->State() & bcsClosingUp) != 0)
        return;
    TuiCustomPopupWindow::Deactivate();
}

// ---- Presses outside

bool TovRibbonTabGroupsPopupWindow::IgnoresClosingClick(HWND AWindow, UINT AMessage, const TPoint& P,
                                                        TShiftState AShift) {
    if (FRibbon->HandleAllocated() && AWindow == FRibbon->Handle()) {
        // Other messages and the second press of a double click are not treated as a choice of
        // tab.
        if (AMessage != WM_LBUTTONDOWN || AShift.Contains(ssDouble)) return false;
        auto* viewInfo = dynamic_cast<TovRibbonViewInfo*>(FRibbon->ViewInfo());
        if (viewInfo == nullptr) return false;
        TovRibbonHitInfo hit(viewInfo);
        const POINT client = FRibbon->ScreenToClient(POINT{P.x, P.y});
        // P is in screen coordinates, while the hit test works in the ribbon's client area.
        hit.Calculate(TPoint{client.x, client.y});
        if (hit.HitTest != ribbonHitTab) return false;
        // The comparison has to happen here, while ActiveTab is still the tab the popup was opened
        // for. A press on that same tab clears the flag, so its closing may slide.
        FSwitchingTab = hit.GetHitTab() != FRibbon->ActiveTab();
        return true;
    }
    TCustomForm* form = FRibbon->OwnerForm();
    if (form != nullptr && form->HandleAllocated() && AWindow == form->Handle()) return false;
    // IsChild is false for the ribbon's own window, which is why that window has its own branch
    // above.
    if (FRibbon->HandleAllocated() && AWindow != nullptr && ::IsChild(FRibbon->Handle(), AWindow))
        return false;
    // The ribbon's handler is asked last, for windows outside the ribbon and other than the owner
    // form; its answer is returned inverted.
    return !FRibbon->DoHideMinimizedByClick(AWindow, AShift, P);
}

// ---- Keyboard

void TovRibbonTabGroupsPopupWindow::KeyDown(WORD& Key, TShiftState Shift) {
    // The base class gets the key by reference and may change it; the navigation test looks at
    // what is left.
    TuiCustomPopupWindow::KeyDown(Key, Shift);
    ProcessNavigationKey(Key);
}

void TovRibbonTabGroupsPopupWindow::KeyPress(TKeyChar& Key) {
    TuiCustomPopupWindow::KeyPress(Key);
    // 27 is the Escape character. It closes the popup and is not looked at as a navigation key.
    if (Key == 27) {
        ClosePopup();
        return;
    }
    ProcessNavigationKey(static_cast<WORD>(static_cast<unsigned char>(Key)));
}

void TovRibbonTabGroupsPopupWindow::ProcessNavigationKey(WORD AKey) {
    if (!IsNavigationKey(AKey)) return;
    TovRibbonTab* tab = FRibbon->ActiveTab();
    auto* dock = tab != nullptr ? dynamic_cast<TovRibbonGroupsDockControl*>(tab->DockControl()) : nullptr;
    if (dock == nullptr) return;
    // Comes before the search, so the key tips go even when no group has a selectable item.
    BarNavigationController()->ShowKeyTips(nullptr, "");
    // The first item that takes the keyboard, group by group.
    TovRibbonGroupsDockControlViewInfo* viewInfo = dock->ViewInfo();
    for (int i = 0; i < viewInfo->GetGroupCount(); ++i) {
        TovRibbonGroupBarControl* group = viewInfo->GetGroupBarControl(i);
        TCustomovBarControlViewInfo* items = group->ViewInfo();
        // A group without view info, or with no selectable item, is passed over and the search
        // goes on in the next group.
        for (int j = 0; items != nullptr && j < items->ItemControlCount(); ++j)
            if (TovBarItemControl* item = items->ItemControlAt(j); item->IsSelectable()) {
                group->SetSelectedControl(item);
                return;
            }
    }
}

// ---- Window

void TovRibbonTabGroupsPopupWindow::AnimateWindowCall(DWORD ATime, DWORD AFlags) {
    ::AnimateWindow(Handle(), ATime, AFlags);
}

void TovRibbonTabGroupsPopupWindow::DrawFrame(HDC ADC) {
    if (FRibbon->Skin() == nullptr) return;
    RECT client{};
    ::GetClientRect(Handle(), &client);
    FRibbon->Skin()->DrawTabGroupsArea(ADC, TRect{0, 0, client.right, client.bottom}, false, false);
}

void TovRibbonTabGroupsPopupWindow::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_SHOWWINDOW:
        // The slide runs once; the window system's own show inside it passes straight on.
        if (FAnimationMark && !FSwitchingTab && !FAnimating && HandleAllocated()) {
            // AnimateWindow shows or hides the window itself and so sends WM_SHOWWINDOW again;
            // without this flag that inner message would start another slide.
            FAnimating = true;
            try {
                // WParam is nonzero when the window is being shown: it slides down in 230 ms and,
                // when hidden, back up in 100 ms.
                if (Message.WParam != 0)
                    AnimateWindowCall(std::max<DWORD>(kSlideOpenTime, 1), AW_SLIDE | AW_VER_POSITIVE);
                else
                    AnimateWindowCall(std::max<DWORD>(kSlideCloseTime, 1),
                                      AW_HIDE | AW_SLIDE | AW_VER_NEGATIVE);
            } catch (...) {
                // Without the reset on an exception, the flag would stay set and no later slide
                // would run.
                FAnimating = false;
                throw;
            }
            FAnimating = false;
        }
        break;
    case WM_NCPAINT: {
        if (!HandleAllocated()) break;
        DWORD flags = DCX_WINDOW | DCX_CACHE | DCX_CLIPSIBLINGS | DCX_VALIDATE;
        HRGN clip = nullptr;
        // A WParam of 1 means the whole frame needs painting; other values are the handle of the
        // region to update.
        if (Message.WParam != 1) {
            // A copy is handed to GetDCEx, because with DCX_INTERSECTRGN the system takes over the
            // region it is given, and the one in the message is not ours to give away.
            clip = ::CreateRectRgn(0, 0, 0, 0);
            ::CombineRgn(clip, reinterpret_cast<HRGN>(Message.WParam), nullptr, RGN_COPY);
            flags |= DCX_INTERSECTRGN;
        }
        HDC dc = ::GetDCEx(Handle(), clip, flags);
        if (dc != nullptr) {
            try {
                DrawFrame(dc);
            } catch (...) {
                ::ReleaseDC(Handle(), dc);
                throw;
            }
            ::ReleaseDC(Handle(), dc);
        }
        // The message ends here, so the default frame painting does not draw over the skin.
        Message.Result = 0;
        return;
    }
    case WM_SIZE:
        // The base class handles the new size first, so that Width and Height are current when the
        // region is made.
        TuiCustomPopupWindow::WndProc(Message);
        // The region's right and bottom edges are exclusive, hence the added 1. The window owns
        // the region once it is set, so it is not deleted here.
        if (HandleAllocated() && FRibbon->Skin() != nullptr && FRibbon->UseRoundedWindowCorners())
            ::SetWindowRgn(Handle(), ::CreateRoundRectRgn(0, 0, Width() + 1, Height() + 1, 4, 4), TRUE);
        return;
    default:
        break;
    }
    TuiCustomPopupWindow::WndProc(Message);
}
