// The toolbar's mark: its normal, selected and pressed states, the quick customization popup a press
// opens, hover, the more-buttons hint timer, and what the toolbar puts into the popup.
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarStrings.h"
#include "ui/bars/controls/ToolbarControl.h"
#include "ui/bars/customize/BarDesignController.h"
#include "ui/bars/hints/BarHintController.h"
#include "ui/bars/navigation/BarControlAccessibilityHelpers.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/bars/popupcontrols/BarQuickControl.h"
#include "ui/bars/popupcontrols/QuickCustItems.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/base/ResourceStrings.h"

namespace {

constexpr UINT_PTR kMarkHintTimerId = 1;
constexpr UINT kMarkHintTime = 50;

// The item of a link made for a popup is taken out of the manager's commands and freed with AOwner.
template <class T> T* MakeInternalItem(TovBarManager* AManager, TComponent* AOwner) {
    auto* item = new T(AManager);
    BarDesignController()->RegisterInternalItem(item, AOwner);
    return item;
}

} // namespace

// ---- Where the mark is

bool TovBarControl::IsPointOnMark(const TPoint& AClientPoint) const {
    // Tested first because without a mark the painter's rectangle has no meaning for hit testing.
    if (!HasMark()) return false;
    const TRect mark = GetMarkRectInWindow();
    if (DockingStyleOf() != dsNone) return uiIsPointInRect(mark, AClientPoint);
    // A floating toolbar's mark lies in its caption: window coordinates.
    const TRect borders = BorderSizes();
    // The borders turn the client point into a window point. With borders of 4 on the left and 23
    // on top, client point (10, -15) becomes (14, 8), which is inside the caption.
    return uiIsPointInRect(mark, TPoint{AClientPoint.x + borders.left, AClientPoint.y + borders.top});
}

// The painter's rectangle is relative to the client area when docked and to the window when
// floating, so each case adds a different origin. IsPointOnMark makes the same distinction, and
// the two must stay in step.
TRect TovBarControl::GetMarkScreenRect() const {
    const TRect mark = GetMarkRectInWindow();
    if (DockingStyleOf() != dsNone) {
        const TPoint topLeft = ClientToScreenPoint(TPoint{mark.left, mark.top});
        return TRect{topLeft.x, topLeft.y, topLeft.x + uiWidthOfRect(mark), topLeft.y + uiHeightOfRect(mark)};
    }
    const RECT window = ScreenBounds();
    return TRect{window.left + mark.left, window.top + mark.top, window.left + mark.right,
                 window.top + mark.bottom};
}

// ---- States

void TovBarControl::SetMarkState(int AState) {
    // Returning on an unchanged state keeps repeated mouse moves from restarting the timer, the
    // hint and the fade.
    if (IsCustomizing() || AState == FMarkState) return;
    // A control without a window (measuring, painting in place) only takes the state to draw.
    if (FHandle == nullptr) {
        FMarkState = AState;
        return;
    }
    // Kept because the choice of fade at the end depends on the state that was left, and
    // FMarkState is overwritten before that.
    const int previous = FMarkState;
    // The timer belongs to the selected state that is being left. If the new state needs one, it
    // is started again below.
    if (FMarkHintTimer) {
        FMarkHintTimer = false;
        if (FHandle != nullptr) ::KillTimer(FHandle, kMarkHintTimerId);
    }
    // Stored before the hint and popup calls, so that code they run reads the new state, and a
    // nested call with the same state returns at once.
    FMarkState = AState;
    // Opening or releasing the popup can run code that destroys this toolbar. After either call no
    // member may be touched until this link has been tested.
    TWeakLink<TCustomovBarControl> self(this);
    ShowMarkHint(AState == 1);
    if (AState == 2) {
        FQuickPopup = BarDesignController()->ShowQuickCustomizationPopup(this, GetMarkScreenRect());
        if (!self) return;
    } else {
        // Normal and selected both close the popup, so an open popup goes with the pressed state
        // alone.
        FreeQuickPopup();
        if (!self) return;
        // A floating toolbar's mark lies in the caption, outside the client area, so leaving it is
        // found by polling the cursor. A docked toolbar gets no timer and relies on DoMouseMove
        // and MouseLeave.
        if (AState == 1 && DockingStyleOf() == dsNone && FHandle != nullptr) {
            ::SetTimer(FHandle, kMarkHintTimerId, kMarkHintTime, nullptr);
            FMarkHintTimer = true;
        }
    }
    // Leaving the selected state fades out, whether to normal or to pressed. Going from normal to
    // selected fades in. Leaving the pressed state, 2 to 1 or 2 to 0, starts no fade.
    if (IsFadingAvailable()) {
        if (previous == 1)
            ovFadeOutHelper(FMarkFadingHelper.get());
        else if (previous == 0 && AState == 1)
            ovFadeInHelper(FMarkFadingHelper.get());
    }
    if (TovBarPainter* painter = GetPainter()) painter->BarRedrawMark(this);
}

// Keyboard selection is laid over the stored state for reading and does not change FMarkState, so
// the mark shows its own state again once the navigation moves on.
int TovBarControl::GetMarkState() const {
    if (IsMarkKeyboardSelected()) return 1;
    return TovBarDockedControl::GetMarkState();
}

bool TovBarControl::IsMarkKeyboardSelected() const {
    TovBarNavigationController* navigation = BarNavigationController();
    if (navigation == nullptr) return false;
    auto* mark = dynamic_cast<TovBarControlMarkAccessibilityHelper*>(navigation->GetSelectedObject());
    // The navigation may still hold a helper whose toolbar is gone, so its owner is checked before
    // the toolbar is asked for.
    return mark != nullptr && mark->IsOwnerAlive() && mark->Toolbar() == this;
}

// Hiding goes through the shared hint controller, which may be showing an item's hint. With an
// item selected, the hint is taken down only if it belongs to this toolbar.
void TovBarControl::ShowMarkHint(bool AShow) {
    TovBarHintController& hints = TovBarHintController::Instance();
    if (AShow)
        hints.ActivateHint(FManager, true, std::string(), this);
    else if (SelectedControl() == nullptr || hints.HintObject() == this)
        hints.HideHint(FManager);
}

void TovBarControl::GetMarkHint(std::string& AText) const {
    AText = uiGetResourceString(ovSBAR_MOREBUTTONS);
}

// The link is cleared before Release, so a nested call made while the popup closes finds null and
// does not release it twice. Harmless when no popup is open.
void TovBarControl::FreeQuickPopup() {
    TovBarPopupControl* popup = FQuickPopup.Get();
    FQuickPopup.Reset();
    if (popup != nullptr) popup->Release();
}

void TovBarControl::MoveQuickPopup() {
    if (TovBarPopupControl* popup = FQuickPopup.Get()) popup->Reposition(GetMarkScreenRect());
}

// Runs on each tick. While the window is visible and the cursor is on the mark, it returns and
// leaves the timer running; a hidden window counts as left.
void TovBarControl::MarkHintTimer() {
    if (FHandle != nullptr && ::IsWindowVisible(FHandle)) {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        if (uiIsPointInRect(GetMarkScreenRect(), TPoint{cursor.x, cursor.y})) return;
    }
    if (FMarkHintTimer) {
        FMarkHintTimer = false;
        if (FHandle != nullptr) ::KillTimer(FHandle, kMarkHintTimerId);
    }
    // A pressed mark keeps its state, since its popup is open and the mouse is expected to move
    // into it.
    if (FMarkState == 1) SetMarkState(0);
}

// ---- Mouse

void TovBarControl::DoMouseDown(TMouseButton AButton, TShiftState AShift, const TPoint& P,
                                TovBarItemControl* AControl, bool AInClient) {
    // A press on the mark toggles the popup: from normal or selected it opens (state 2), from
    // pressed it closes and the mark stays selected (state 1), as the mouse is still over it.
    // Handled presses do not reach the base class.
    if (AButton == mbLeft && !IsCustomizing() && AControl == nullptr && IsPointOnMark(P)) {
        SetMarkState(FMarkState == 2 ? 1 : 2);
        return;
    }
    TovBarDockedControl::DoMouseDown(AButton, AShift, P, AControl, AInClient);
}

// Returns true without doing anything when the toolbar does not need the focus or already holds
// it. Otherwise taking the focus can close menus and run other code, so the result tells whether
// both toolbar and control survived; on false the caller must return without touching either.
bool TovBarControl::TakeFocusForClick(TovBarItemControl* AControl) {
    if (!GetBehaviorOptions().Contains(bboClickNeedsFocus) || HoldsMenuFocus()) return true;
    TWeakLink<TCustomovBarControl> self(this);
    TWeakLink<TovBarItemControl> control(AControl);
    BarGetFocus(AControl);
    return self && control;
}

void TovBarControl::DoClickItemControl(TovBarItemControl* AControl) {
    TWeakLink<TCustomovBarControl> self(this);
    if (AControl == nullptr || !AControl->GetEnabled() || !AControl->IsSelectable()) {
        SetActive(false);
        return;
    }
    TWeakLink<TovBarItemControl> control(AControl);
    if (!TakeFocusForClick(AControl)) return;
    // A drop-down opens its menu on the press itself; a button (a split button's own part too) runs on
    // the release, which only an active toolbar takes.
    if (!IsActive() && !AControl->OpensOnPress()) BarGetFocus(AControl);
    // BarGetFocus may have destroyed the toolbar or the control, so both links are tested before
    // the base class gets the press.
    if (!self || !control) return;
    TovBarDockedControl::DoClickItemControl(AControl);
}

void TovBarControl::DoMouseMove(TShiftState AShift, const TPoint& P, TovBarItemControl* AControl) {
    TWeakLink<TCustomovBarControl> self(this);
    // A mark that went away under the pointer (the bar laid out anew) is no longer hot.
    if (FMarkState == 1 && !HasMark()) {
        SetMarkState(0);
        if (!self) return;
    }
    // Hover is left alone while some bar is active or this mark is pressed; otherwise moving the
    // mouse towards an open popup would reset the state and close it.
    if (!IsMouseOutside(true) && ovBarActiveBarControl() == nullptr && FMarkState != 2 && HasMark()) {
        TovBarPainter* painter = GetPainter();
        // The mark turns hot only if the painter supports quick customization, even when truncated
        // links alone made it appear.
        if (painter != nullptr && painter->BarCanQuickCustomize()) SetMarkState(IsPointOnMark(P) ? 1 : 0);
        if (!self) return;
    }
    TovBarDockedControl::DoMouseMove(AShift, P, AControl);
}

void TovBarControl::MouseLeave() {
    TWeakLink<TCustomovBarControl> self(this);
    if (FMarkState == 1) SetMarkState(0);
    // Resetting the mark can destroy the toolbar, so the base class is called only if it still
    // exists.
    if (self) TovBarDockedControl::MouseLeave();
}

// ---- What the popup shows

TovBarControl::TovBarQuickControlClass TovBarControl::GetQuickControlClass() const {
    return &ovMakeBarQuickControl;
}

// Walks all links, not just the visible ones, because recent-link counting can drop a link from
// the visible list while it still counts as shown. A link is on the toolbar when it has a control
// and a non-empty ItemRect; CalcBarLayout empties the rectangles first and leaves them empty for
// links beyond the cut.
void TovBarControl::AddHiddenLinksToQuickControl(TovBarPopupControl* AControl) {
    TovBarItemLinks* links = ItemLinks();
    TovBarItemLinks* target = AControl != nullptr ? AControl->ItemLinks() : nullptr;
    if (links == nullptr || target == nullptr) return;
    for (int i = 0; i < links->Count(); ++i) {
        TovBarItemLink* link = links->Items(i);
        if (link->Item() == nullptr || !link->IsShown()) continue;
        // A link that found its place shows on the toolbar itself.
        if (link->Control() != nullptr && !uiIsRectEmpty(TRect(link->ItemRect))) continue;
        TovBarItemLink* copy = target->Add();
        copy->Assign(link);
        // The copy remembers the toolbar's link it stands for, which Assign alone is not relied on
        // to record.
        copy->SourceLink = link;
    }
    if (AllowQuickCustomizing()) AddQuickCustomizationCommands(AControl);
}

// The item is owned by the popup's internal items and so goes with the popup. It begins a group,
// which sets it off from the copied links above it.
void TovBarControl::AddQuickCustomizationCommands(TovBarPopupControl* AControl) {
    if (AControl == nullptr || AControl->ItemLinks() == nullptr || FManager == nullptr) return;
    auto* item = MakeInternalItem<TovBarQuickAccessItem>(FManager, AControl->InternalItems());
    item->SetCaption(uiGetResourceString(ovSBAR_ADDREMOVEBUTTONS));
    item->SetToolbar(this);
    AControl->ItemLinks()->AddItem(item)->SetBeginGroup(true);
}

void TovBarControl::FillQuickCustomizationList(TovBarItemLinks* ALinks) {
    TovBarItemLinks* links = ItemLinks();
    if (ALinks == nullptr || links == nullptr || FManager == nullptr || FBar == nullptr) return;
    // The entries' items belong to the list: it frees them each time it is filled again.
    auto* owner = dynamic_cast<TComponent*>(ALinks->OwnerObject());
    // One item serves every command entry. The links differ by their Data, which holds the toolbar
    // link the entry stands for, so code handling an entry must look at the link and not at the
    // item.
    auto* entries = MakeInternalItem<TovBarQuickCustItem>(FManager, owner);
    for (int i = 0; i < links->Count(); ++i) {
        TovBarItemLink* link = links->Items(i);
        // Commands the user can see at run time, shown or hidden on the toolbar.
        if (link->Item() == nullptr || !link->Item()->IsShownAtRunTime()) continue;
        ALinks->AddItem(entries)->Data = link;
    }
    // Both the manager and this bar must allow a reset; either one alone can refuse it.
    const bool canReset = FManager->CanReset() && FBar->CanReset();
    if (canReset) {
        auto* reset = MakeInternalItem<TovBarQuickCustExtButton>(FManager, owner);
        reset->SetCaption(uiGetResourceString(ovSBAR_RESETTOOLBAR));
        TovBarManager* manager = FManager;
        // The list can outlive the bar, so the click handler holds it weakly and does nothing once
        // the bar is gone.
        TWeakLink<TovBar> bar(FBar);
        reset->SetOnClick(TNotifyEvent(
            [manager, bar](TObject*) {
                if (bar) manager->ResetToolbar(bar.Get());
            },
            reset));
        ALinks->AddItem(reset)->SetBeginGroup(true);
    }
    // The last argument is true only if no Reset entry was added above. A null result means there
    // is no customize entry and nothing to register.
    if (TovBarItemLink* customize = BarDesignController()->AddCustomizeItem(
            ALinks, TuiClassRef::Of<TovBarQuickCustExtButton>(), !canReset))
        BarDesignController()->RegisterInternalItem(customize->Item(), owner);
}
