// How a bar control reacts to the mouse and the keyboard: the chain of active bars and its closing,
// keyboard and mouse selection, pressing and clicking item controls, hot tracking, and the keys that move
// the selection. Every step that calls out (a click, a close-up) holds a weak link to the bar and stops
// once the bar is gone: a click may free its own menu.
#include "ui/bars/controls/CustomBarControl.h"

#include "platform/rtl/WeakLink.h"
#include "platform/vcl/Keyboard.h"
#include "platform/vcl/WinControl.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinMetrics.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarItemRegistry.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarRoutines.h"
#include "ui/bars/controls/CustomBarControlViewInfo.h"
#include "ui/bars/customize/BarDesignController.h"
#include "ui/bars/customize/BarDragInfo.h"
#include "ui/bars/hooks/BarHooks.h"
#include "ui/bars/navigation/BarItemAccessibilityHelpers.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/bars/popupcontrols/BarQuickControl.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/controls/MouseTracking.h"

#include <string>

// The cast gives null both when no bar is current and when the current one is some other
// implementation of the interface, so one null test covers both cases for the caller.
TCustomovBarControl* ovBarActiveBarControl() {
    return dynamic_cast<TCustomovBarControl*>(CurrentBarControl());
}

// ---- The active chain

void TCustomovBarControl::SetActive(bool AValue) {
    // The hint goes before the early return below, so a call that changes nothing still takes it
    // down.
    if (ovBarHookPoints().HideHint) ovBarHookPoints().HideHint(FManager);
    if (AValue == FActive || !CanSetActive()) {
        // While customizing, CanSetActive answers true, so this is reached with the bar already
        // inactive. Deactivation still runs again, to drop a selection and a current-bar mark that
        // can exist without the active flag.
        if (!AValue && IsCustomizing()) DoSetActive(false);
        return;
    }
    DoSetActive(AValue);
}

// Two conditions, because several bars of a chain can carry the active flag while one of them is
// current. A bar whose flag is still set but which has handed the current place to a submenu
// answers false.
bool TCustomovBarControl::HoldsMenuFocus() const {
    return FActive && CurrentBarControl() == static_cast<const IovBarControl*>(this);
}

// SetActive asks this in both directions: a bar whose window is disabled is not deactivated
// through it either, unless the bars are being customized.
bool TCustomovBarControl::CanSetActive() const {
    // A bar without a window is driven by its owner (measuring, stand-ins) and may always join.
    return FHandle == nullptr || IsCustomizing() || IsWindowEnabled();
}

bool TCustomovBarControl::IsWindowEnabled() const {
    if (FHandle == nullptr) return false;
    // A window can be enabled itself and still get no input because a window above it is disabled,
    // so the whole way up is tested. For a popup window GetParent gives the owner, so a menu is
    // also held back by its disabled owner.
    for (HWND wnd = FHandle; wnd != nullptr; wnd = ::GetParent(wnd))
        if (!::IsWindowEnabled(wnd)) return false;
    return true;
}

// Activation marks the bar current; deactivation undoes this in reverse, letting the selection go
// before the current place is released. Callers normally come through SetActive, which filters out
// calls that change nothing.
void TCustomovBarControl::DoSetActive(bool AValue) {
    if (AValue) {
        FActive = true;
        SetCurrentBarControl(this);
        // Refresh enabled states and captions before showing.
        if (!IsCustomizing() && FItemLinks != nullptr) FItemLinks->UpdateItemActions();
        return;
    }
    // The flag falls before the selection is cleared, so that code called from there already sees
    // the bar as inactive. While customizing the selected control is just forgotten, without being
    // inactivated; otherwise SetSelectedControl closes what it had open.
    FActive = false;
    if (IsCustomizing())
        FSelectedControl = nullptr;
    else
        SetSelectedControl(nullptr);
    ReleaseCurrentBarControl(this);
}

// The chain ends where an internal bar was opened from one that is not internal. ParentBarControl
// still crosses that border, so IsInActiveBarChain and IsAncestorOf can answer differently for the
// same two bars.
TCustomovBarControl* TCustomovBarControl::GetParentInChain() const {
    TCustomovBarControl* parent = ParentBarControl();
    if (parent != nullptr && IsInternal() && !parent->IsInternal()) return nullptr;
    return parent;
}

// Walks from the current bar up through its parents. With a main menu, its open menu and a submenu
// of that as the current bar, all three answer true and an unrelated toolbar answers false. With
// no current bar, no chain shuts anyone out, so the answer is true.
bool TCustomovBarControl::IsInActiveBarChain() const {
    IovBarControl* current = CurrentBarControl();
    if (current == nullptr) return true;
    for (auto* bar = dynamic_cast<TCustomovBarControl*>(current); bar != nullptr;
         bar = bar->GetParentInChain())
        if (bar == this) return true;
    return false;
}

// The walk starts at the parent, so a bar is not its own ancestor, and a null argument gives
// false.
bool TCustomovBarControl::IsAncestorOf(const TCustomovBarControl* ABar) const {
    for (const TCustomovBarControl* bar = ABar != nullptr ? ABar->ParentBarControl() : nullptr;
         bar != nullptr; bar = bar->ParentBarControl())
        if (bar == this) return true;
    return false;
}

// The const is cast away because a bar without a parent is its own root and is returned as a
// modifiable pointer.
TCustomovBarControl* TCustomovBarControl::GetRootBarControl() const {
    auto* bar = const_cast<TCustomovBarControl*>(this);
    while (bar->ParentBarControl() != nullptr)
        bar = bar->ParentBarControl();
    return bar;
}

// ---- Closing

void TCustomovBarControl::CloseUp(TovBarCloseUpReason AReason) {
    // Child and parent close each other, and this guard ends the mutual calls. If bar A closes its
    // child B, B in turn calls A's CloseUp, which returns here at once; A then finishes its own
    // closing and goes on to its own parent.
    if (FClosingUp) return;
    // A closed bar holds no press: left set, the next press on a title would open its menu as it is
    // selected and then take that same press for one on an open title.
    FMouseDown = false;
    FCloseUpReason = AReason;
    FClosingUp = true;
    FState |= bcsClosingUp;
    TWeakLink<TCustomovBarControl> self(this);
    // An exception must not leave the closing marks set, or the guard above would ignore every
    // later CloseUp. They are reset only if the bar still exists, and the exception goes on to the
    // caller.
    try {
        DoCloseUp();
    } catch (...) {
        if (self) {
            FClosingUp = false;
            FState &= ~bcsClosingUp;
        }
        throw;
    }
    if (!self) return;
    FClosingUp = false;
    FState &= ~bcsClosingUp;
}

void TCustomovBarControl::DoCloseUp() {
    TWeakLink<TCustomovBarControl> self(this);
    // Kept in a local so that the child and the parent get the same reason even if a call below
    // stores another one in the field, as HideByEscape does.
    const TovBarCloseUpReason reason = FCloseUpReason;
    // Closing a bar closes the menus opened from it first, then itself, then the bars it was opened from.
    if (FChildBar) FChildBar->CloseUp(reason);
    if (!self) return;
    // The title whose menu just closed must forget that it is open: left believing so, its next press is
    // taken for one on an open title and closes nothing instead of opening the menu.
    if (FSelectedControl != nullptr && FSelectedControl->IsDroppedDown())
        FSelectedControl->ControlInactivate(true);
    if (!self) return;
    SetActive(false);
    // The weak link is tested before the member is read, since the deactivation may have freed
    // this bar. Going up from here is what makes a click deep in a submenu close the whole chain.
    if (self && FParentBar) FParentBar->CloseUp(reason);
}

// Records the reason and hides. Unlike DoCloseUp, DoHide makes no call of its own to the parent
// bar.
void TCustomovBarControl::HideByEscape() {
    FCloseUpReason = bcrEscape;
    DoHide();
}

void TCustomovBarControl::DoHide() {
    TWeakLink<TCustomovBarControl> self(this);
    if (FChildBar) FChildBar->CloseUp(bcrEscape);
    if (!self) return;
    SetActive(false);
    // Only a popup disappears; a toolbar merely stops being active and stays on screen.
    if (self && IsPopup()) Hide();
}

// Sends the keyboard focus away from the bar, first to the manager's owner window. HandleAllocated
// is asked before Handle because in the VCL reading Handle creates a missing window. If the owner
// has no visible window, the next window in Z order gets the focus, and if there is none the focus
// stays where it is.
void TCustomovBarControl::PassFocus() {
    TWinControl* owner = FManager != nullptr ? FManager->OwnerWinControl() : nullptr;
    if (owner != nullptr && owner->HandleAllocated() && ::IsWindowVisible(owner->Handle())) {
        ::SetFocus(owner->Handle());
        return;
    }
    if (FHandle != nullptr)
        if (HWND next = ::GetWindow(FHandle, GW_HWNDNEXT)) ::SetFocus(next);
}

// ---- Selection

void TCustomovBarControl::SetSelectedControl(TovBarItemControl* AControl) {
    // This is the selection path for the keyboard and for presses; HotTrackItemControl is the one
    // for the moving mouse. The old control is inactivated first, then the new one is stored by
    // DoSetSelectedControl, and last AfterSelectItemControl runs.
    if (BeingDestroyed() || FSelectedControl == AControl) return;
    TWeakLink<TCustomovBarControl> self(this);
    if (FSelectedControl != nullptr && FSelectedControl->IsActive() && ContainsControl(FSelectedControl))
        FSelectedControl->ControlInactivate(true);
    if (!self) return;
    if (AControl != nullptr) AControl->SetSelectedByMouse(false);
    DoSetSelectedControl(AControl);
    // The notifications sent while selecting may have freed the bar or selected something else, so
    // the follow-up step runs only if the selection still stands.
    if (self && AControl != nullptr && FSelectedControl == AControl) AfterSelectItemControl(AControl);
}

void TCustomovBarControl::HotTrackItemControl(TovBarItemControl* AControl) {
    if (BeingDestroyed() || FSelectedControl == AControl) return;
    // A focused window item, such as an editor being typed in, keeps the selection while the mouse
    // passes over other items.
    if (FSelectedControl != nullptr && FSelectedControl->IsWinControl() && FSelectedControl->Focused())
        return;
    TWeakLink<TCustomovBarControl> self(this);
    // False is passed here where SetSelectedControl passes true: the old item is left because the
    // mouse moved on, not by a deliberate choice.
    if (FSelectedControl != nullptr && FSelectedControl->IsActive() && ContainsControl(FSelectedControl))
        FSelectedControl->ControlInactivate(false);
    if (!self) return;
    if (AControl != nullptr) AControl->SetSelectedByMouse(true);
    DoSetSelectedControl(AControl);
    // A sub-item opens its menu at once or by its timer; during a drag only when its menu would take the
    // dragged item (a menu never opens under a drag of its own sub-item).
    if (self && FSelectedControl != nullptr && FSelectedControl == AControl && AcceptsDraggedItem(AControl))
        AControl->ControlActivate(false, true);
}

// Outside a drag, and for items that open nothing, the answer is yes. Otherwise the item that owns
// the menu's links decides; an item that owns none does not object. The error text is needed for
// the call and is dropped.
bool TCustomovBarControl::AcceptsDraggedItem(TovBarItemControl* AControl) const {
    TovBarItem* dragged = ovBarDraggedItem();
    if (dragged == nullptr || !AControl->IsDropDown()) return true;
    auto* owner = dynamic_cast<IovBarLinksOwner*>(AControl->Item());
    std::string error;
    return owner == nullptr || owner->CanContainItem(dragged, error);
}

// Stores the selection and tells the manager, the painting and the hint, but neither activates nor
// inactivates a control. That is left to SetSelectedControl and HotTrackItemControl, which wrap
// it.
void TCustomovBarControl::DoSetSelectedControl(TovBarItemControl* AControl) {
    if (FSelectedControl == AControl) return;
    // Another bar's item selected while a quick customization popup is open: the popup closes soon unless
    // the selection comes back into it.
    if (TovBarPopupControl* popup = ovBarOpenQuickControl(); popup != nullptr && AControl != nullptr &&
                                                             popup != this && !popup->IsActive() &&
                                                             !popup->KeepsHotTrackWhilePopup())
        popup->StartHiding();
    TovBarItemControl* previous = FSelectedControl;
    FSelectedControl = AControl;
    FHintControl = AControl;
    TWeakLink<TCustomovBarControl> self(this);
    // The manager's selected item is shared by its bars. A new selection is passed on as it is,
    // but clearing is passed on only while the manager still points at this bar's old control;
    // otherwise a bar losing its selection late would wipe out the one another bar has just made.
    if (FManager != nullptr &&
        (AControl != nullptr || (previous != nullptr && FManager->SelectedItem() == previous)))
        FManager->SetSelectedItem(AControl);
    if (!self) return;
    // The manager's notification may have changed the bar's controls, so the old one is repainted
    // only if the bar still holds it.
    if (previous != nullptr && ContainsControl(previous)) RepaintItemControl(previous);
    if (AControl != nullptr) RepaintItemControl(AControl);
    if ((AControl != nullptr || GetPaintType() == iptMenu || FMarkState == 0) &&
        ovBarHookPoints().ActivateHint)
        ovBarHookPoints().ActivateHint(this, AControl);
}

// Selects first and activates second, so the bar already has its item when it becomes current. A
// null control activates the bar without a selection.
void TCustomovBarControl::BarGetFocus(TovBarItemControl* ASelected) {
    TWeakLink<TCustomovBarControl> self(this);
    SetSelectedControl(ASelected);
    if (self) SetActive(true);
}

// The press is forgotten before the selection is cleared, since clearing can call out and free the
// bar.
void TCustomovBarControl::BarLostFocus() {
    FMouseDown = false;
    TWeakLink<TCustomovBarControl> self(this);
    SetSelectedControl(nullptr);
    if (self) SetActive(false);
}

// MouseEnter sets 1 and MouseLeave sets 0. The state is frozen while customizing, and the handler
// gets the old value because the field already holds the new one.
void TCustomovBarControl::SetViewState(int AState) {
    if (FViewState == AState || IsCustomizing()) return;
    const int old = FViewState;
    FViewState = AState;
    ViewStateChanged(old);
}

// ---- Pressing and clicking

void TCustomovBarControl::DoClickItemControl(TovBarItemControl* AControl) {
    // A press on nothing, on a disabled item or on one that cannot be selected ends here and
    // leaves the selection and the press mark as they were.
    if (AControl == nullptr || !AControl->GetEnabled() || !AControl->IsSelectable()) return;
    TWeakLink<TCustomovBarControl> self(this);
    TWeakLink<TovBarItemControl> control(AControl);
    SetSelectedControl(AControl);
    if (!self || !control) return;
    if (ovBarHookPoints().HideHint) ovBarHookPoints().HideHint(FManager);
    if (!self || !control) return;
    // With the capture, the release reaches this bar even when the mouse has left it. DoLButtonUp
    // clears the control and gives the capture back; until then FClickedControl also keeps the
    // moving mouse from changing the selection.
    if (AControl->NeedsMouseCapture() && FHandle != nullptr) {
        FClickedControl = AControl;
        ::SetCapture(FHandle);
    }
    // The press holds until the release: a drop-down in a toolbar (a main-menu title) opens on it.
    FMouseDown = true;
    // Comes last because it may open a menu or free the bar, and the press mark must already be
    // set by then.
    AControl->ControlMouseDown(true);
}

void TCustomovBarControl::MouseDown(TMouseButton AButton, TShiftState AShift, int X, int Y) {
    const TPoint p{X, Y};
    TovBarItemControl* control = ItemControlAtPos(p);
    TWeakLink<TCustomovBarControl> self(this);
    // The position -1, -1 means that the mouse is not known to be over the bar. A press can arrive
    // with no move before it, for instance on a menu that opened under the cursor, and then the
    // entering is made up for here.
    if (FLastMousePosition.x == -1 && FLastMousePosition.y == -1 && !IsCustomizing())
        MouseEnter(AShift, p, control);
    if (!self) return;
    // The first press of the pair has already selected the item. A second press on the same item
    // is handed over as a double click and does not count as a further press.
    if (AShift.Contains(ssDouble) && control != nullptr && control == FSelectedControl &&
        control->WantsDblClick()) {
        control->DblClick();
        return;
    }
    DoMouseDown(AButton, AShift, p, control, uiIsPointInRect(FClientRect, p));
}

void TCustomovBarControl::DoMouseDown(TMouseButton AButton, TShiftState AShift, const TPoint& P,
                                      TovBarItemControl* AControl, bool AInClient) {
    if (IsCustomizing() && AControl != nullptr && !AControl->IsLinkManagerItem()) return;
    TWeakLink<TCustomovBarControl> self(this);
    TWeakLink<TovBarItemControl> control(AControl);
    // IsMouseOutside answers true while customizing, so items do not react to presses then; only
    // the selecting and dragging below takes place.
    if (AControl != nullptr && !IsMouseOutside(false)) AControl->MouseDown(AButton, AShift, P.x, P.y);
    if (!self) return;
    // The item may have freed itself in its own handler. The bar then goes on as if the press had
    // hit empty space.
    if (!control) AControl = nullptr;
    if (AButton == mbLeft)
        DoLeftMouseDown(AShift, P, AControl, AInClient);
    else if (AButton == mbRight)
        DoRightMouseDown(AShift, P, AControl, AInClient);
}

void TCustomovBarControl::DoLeftMouseDown(TShiftState AShift, const TPoint& P, TovBarItemControl* AControl,
                                          bool AInClient) {
    // While customizing a press selects the link, which is dragged once the mouse moves far enough.
    if (IsCustomizing()) {
        // The drag is prepared only if the link survived being selected, as selecting calls out to
        // the design controller.
        if (CustomizingSelect(AControl)) BeginItemDrag(P, AControl);
        return;
    }
    DoClickItemControl(AControl);
}

// Answers whether a drag of the control's link may begin: the link must exist, the bar must allow
// customizing, and both must still be there after everything called here.
bool TCustomovBarControl::CustomizingSelect(TovBarItemControl* AControl) {
    if (AControl == nullptr || AControl->ItemLink() == nullptr || FManager == nullptr || !CanCustomize())
        return false;
    // A press on the selected sub-item opens its menu, or closes it when open: so the links inside are
    // reached while customizing.
    const bool wasSelected = FManager->SelectedItem() == AControl;
    TWeakLink<TCustomovBarControl> self(this);
    TWeakLink<TovBarItemControl> control(AControl);
    // The earlier selection was read before this call, because afterwards the link would count as
    // selected on every press. So the first press on a sub-item selects it, the second opens its
    // menu and the third closes it.
    BarDesignController()->SelectLink(AControl->ItemLink(), dsoExclusive);
    if (!self || !control) return false;
    if (wasSelected && AControl->IsDropDown()) {
        if (AControl->IsActive())
            AControl->ControlInactivate(true);
        else
            AControl->ControlActivate(true, true);
    }
    return self && control && AControl->ItemLink() != nullptr;
}

void TCustomovBarControl::DoRightMouseDown(TShiftState AShift, const TPoint& P, TovBarItemControl* AControl,
                                           bool AInClient) {
    if (IsCustomizing()) {
        CustomizingClick(AControl);
        return;
    }
    TWeakLink<TCustomovBarControl> self(this);
    // In a toolbar a right press beside the selected item gives up the selection and the active
    // state. In a menu both stay, so the menu remains open.
    if (AControl != FSelectedControl && Kind() == bckToolbar) BarLostFocus();
    // The bars the user sees (not the controller's own menus) may offer a popup outside customizing.
    if (self && !IsInternal()) CustomizingClick(AControl);
}

void TCustomovBarControl::CustomizingClick(TovBarItemControl* AControl) {
    // While customizing a right press on a link opens the link's customizing popup.
    if (IsCustomizing() && AControl != nullptr && AControl->ItemLink() != nullptr)
        BarDesignController()->ShowLinkCustomizingPopup(this, AControl->ItemLink());
}

// This part tells the item about the release and ends the press. The click itself is run by
// DoLButtonUp.
void TCustomovBarControl::MouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y) {
    const TPoint p{X, Y};
    DoMouseUp(AButton, AShift, p, ItemControlAtPos(p), uiIsPointInRect(FClientRect, p));
}

void TCustomovBarControl::DoMouseUp(TMouseButton AButton, TShiftState AShift, const TPoint& P,
                                    TovBarItemControl* AControl, bool AInClient) {
    TWeakLink<TCustomovBarControl> self(this);
    if (AControl != nullptr && !IsMouseOutside(false)) AControl->MouseUp(AButton, AShift, P.x, P.y);
    // The press holds past its release only while the menu it opened stays open.
    if (self && AButton == mbLeft && (FSelectedControl == nullptr || !FSelectedControl->IsDroppedDown()))
        FMouseDown = false;
}

void TCustomovBarControl::BeginItemDrag(const TPoint& P, TovBarItemControl* AControl) {
    if (FHandle == nullptr || AControl == nullptr || AControl->ItemLink() == nullptr ||
        !AControl->IsLinkManagerItem())
        return;
    // Nothing is dragged yet: the press point and link are only remembered, and StartPendingDrag
    // checks them on each mouse move. The capture keeps those moves coming when the mouse leaves
    // the bar.
    FDragPoint = P;
    FDragLink = AControl->ItemLink();
    FDragPending = true;
    ::SetCapture(FHandle);
}

// Only forgets the prepared drag. The capture taken by BeginItemDrag is released by the callers.
void TCustomovBarControl::CancelItemDrag() {
    FDragPending = false;
    FDragLink = nullptr;
}

// The system drag rectangle around the press: halves rounded toward zero, the right and bottom edges
// outside.
static bool IsInDragRect(const TPoint& ADragPoint, const TPoint& P) {
    // With a drag width of 4, a press at x = 100 gives the range 98 to 102. Moves to 98 through
    // 101 still belong to the press, while 97 or 102 starts the drag. A width of 5 gives the same
    // range, since 5 / 2 is 2.
    const int cx = ::GetSystemMetrics(SM_CXDRAG) / 2, cy = ::GetSystemMetrics(SM_CYDRAG) / 2;
    const TRect r{ADragPoint.x - cx, ADragPoint.y - cy, ADragPoint.x + cx, ADragPoint.y + cy};
    return uiIsPointInRect(r, P);
}

// True means that the move was used up, and MouseMove does nothing more with it. That holds even
// if the link vanished and no drag came of it.
bool TCustomovBarControl::StartPendingDrag(const TPoint& P) {
    if (!FDragPending || IsInDragRect(FDragPoint, P)) return false;
    // Copied first, because CancelItemDrag clears the field.
    TovBarItemLink* link = FDragLink;
    CancelItemDrag();
    TWeakLink<TCustomovBarControl> self(this);
    // Releasing the capture sends a message to the window at once, before the call returns, so the
    // bar and the link have to be checked again afterwards.
    if (FHandle != nullptr && ::GetCapture() == FHandle) ::ReleaseCapture();
    // The link may have gone meanwhile (a list changed under the press).
    if (!self || FManager == nullptr || FItemLinks == nullptr || FItemLinks->IndexOf(link) < 0) return true;
    if (TovBarItemControl* control = link->Control(); control != nullptr && control->IsActive())
        control->ControlInactivate(true);
    // The link is looked up again because closing its menu can change the collection. IndexOf
    // searches by pointer, so the link is not touched before it is found.
    if (self && FItemLinks->IndexOf(link) >= 0) FManager->StartDrag(link->Item(), link);
    return true;
}

// Finishes a left press in one of two ways: a prepared drag is dropped, or the item under the
// mouse is clicked and the bars are closed.
void TCustomovBarControl::DoLButtonUp(const TMessage& AMessage) {
    if (FDragPending) {
        // The press never became a drag: the link stays selected and nothing else happens.
        CancelItemDrag();
        if (FHandle != nullptr && ::GetCapture() == FHandle) ::ReleaseCapture();
        return;
    }
    // The coordinates are signed, because under capture the release can lie left of or above the
    // bar. A low word of 0xFFFB has to be read as -5, not as 65531.
    const TPoint p{static_cast<short>(LOWORD(AMessage.LParam)), static_cast<short>(HIWORD(AMessage.LParam))};
    TWeakLink<TCustomovBarControl> self(this);
    // Remembered and cleared before the capture is released, so that code run by the release no
    // longer finds a pressed control.
    const bool hadClicked = FClickedControl != nullptr;
    FClickedControl = nullptr;
    if (hadClicked && FHandle != nullptr && ::GetCapture() == FHandle) ::ReleaseCapture();
    if (!self) return;
    if (uiIsPointInRect(FClientRect, p) && FActive && !IsCustomizing()) {
        TovBarItemControl* control = ItemControlAtPos(p);
        if (control != nullptr && control->IsSelectable()) {
            // The click runs only if the release hits the item that is selected, so letting go
            // over another item does not run it.
            if (control->GetEnabled() && control == FSelectedControl) {
                // The click proper: the item runs once and the menus close with reason item click.
                control->ControlClick(true);
            } else if (!control->GetEnabled() && control != FSelectedControl && Kind() == bckToolbar) {
                // Letting go over a disabled toolbar item that is not the selected one closes the
                // open menus.
                CloseUp(bcrOther);
            }
        }
    }
    // A press that took the capture ends with the bars closed wherever it was released. If the
    // click freed the bar, this is skipped.
    if (self && hadClicked) CloseUp(bcrOther);
}

// In the designer a double click leads to the item's event handler instead of running the item; a
// control without an item does nothing there.
void TCustomovBarControl::DoItemDblClick(TovBarItemControl* AControl) {
    if (FManager != nullptr && FManager->IsDesigning()) {
        if (TovBarItem* item = AControl->Item()) FManager->DesignerShowDefaultEventHandler(item);
        return;
    }
    AControl->DblClick();
}

// ---- Hot tracking

void TCustomovBarControl::MouseMove(TShiftState AShift, int X, int Y) {
    if (BeingDestroyed()) return;
    const TPoint p{X, Y};
    // A waiting drag is checked before anything else, so the move that starts it does not also
    // change the hot item.
    if (StartPendingDrag(p)) return;
    TovBarItemControl* control = ItemControlAtPos(p);
    TWeakLink<TCustomovBarControl> self(this);
    // IsMouseOutside(true) compares with the last stored position. If TrackMousePosition had
    // already stored the point of this move, the move would look like no movement and be ignored.
    if (FLastMousePosition.x == -1 && FLastMousePosition.y == -1 && !IsMouseOutside(true))
        MouseEnter(AShift, p, control);
    if (self) DoMouseMove(AShift, p, control);
}

void TCustomovBarControl::DoMouseMove(TShiftState AShift, const TPoint& P, TovBarItemControl* AControl) {
    // Windows also sends move messages when the mouse stands still, for instance when a window
    // appears under it. Ignoring them keeps such a message from taking the selection away from the
    // keyboard. While customizing nothing is tracked either.
    if (IsMouseOutside(true)) return;
    TWeakLink<TCustomovBarControl> self(this);
    TrackLinkMouse(AControl != nullptr ? AControl->ItemLink() : nullptr, P, AShift);
    if (!self) return;
    // The selected item is taken from the manager, so a focused editor in another bar of the same
    // manager also stops hot tracking here.
    if (FManager != nullptr)
        if (TovBarItemControl* selected = FManager->SelectedItem();
            selected != nullptr && selected->IsWinControl() && selected->Focused())
            return;
    // While a submenu is open, moving onto empty space keeps its parent item selected.
    if (CanHotTrack(P, AControl) && FClickedControl == nullptr && (AControl != nullptr || !FChildBar))
        HotTrackItemControl(AControl);
}

TPoint TCustomovBarControl::CurrentMousePosition() const {
    // The point of the mouse message being handled: the cursor may already be elsewhere when a message
    // queued earlier is handled.
    const UINT msg = FCurrentMessage.Msg;
    // The messages in this range carry client coordinates. The wheel message comes after it and
    // carries screen coordinates, so it is left to GetCursorPos.
    if (FHandle != nullptr && msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONDBLCLK) {
        POINT p{static_cast<short>(LOWORD(FCurrentMessage.LParam)),
                static_cast<short>(HIWORD(FCurrentMessage.LParam))};
        ::ClientToScreen(FHandle, &p);
        return p;
    }
    POINT cursor{};
    ::GetCursorPos(&cursor);
    return cursor;
}

// Stores the mouse position in screen coordinates. If it is the same as last time, it checks
// instead whether the bar's window is still under the mouse, as the window may have moved or
// closed while the mouse stood still.
void TCustomovBarControl::TrackMousePosition(TShiftState AShift, int X, int Y) {
    const TPoint cursor = CurrentMousePosition();
    if (cursor.x == FLastMousePosition.x && cursor.y == FLastMousePosition.y) {
        RECT window{};
        if (FHandle != nullptr) ::GetWindowRect(FHandle, &window);
        if (!uiIsPointInRect(window, cursor)) TrackingMouseLeave();
        return;
    }
    FLastMousePosition = cursor;
}

// Screen coordinates; without a window the rectangle is empty and contains no point.
TRect TCustomovBarControl::MouseTrackingBounds() const {
    RECT window{};
    if (FHandle != nullptr) ::GetWindowRect(FHandle, &window);
    return window;
}

bool TCustomovBarControl::IsMouseOverBar(const TPoint& AScreenPoint) const {
    if (FHandle == nullptr) return false;
    // This finds the bar's own surface. Over an editor's child window WindowFromPoint names the
    // child, so the point is then also tried against the item controls.
    if (::WindowFromPoint(AScreenPoint) == FHandle) return true;
    POINT client = AScreenPoint;
    ::ScreenToClient(FHandle, &client);
    return ItemControlAtPos(client) != nullptr;
}

// With the keep-selection option the item stays selected but is not activated again, because
// DoSetSelectedControl only stores the selection. Otherwise the bar closes as it does on Escape.
void TCustomovBarControl::EditControlFinished(TovBarItemControl* AControl) {
    if (GetBehaviorOptions().Contains(bboKeepSelection))
        DoSetSelectedControl(AControl);
    else
        CloseUpByEscape();
}

// While customizing, every window but the bar's own closes it. Otherwise the selected control may
// refuse, and a bar without a selection does not resist.
bool TCustomovBarControl::ShouldCloseUpForWindow(HWND AWnd) const {
    if (IsCustomizing()) return AWnd != FHandle;
    return FSelectedControl == nullptr || FSelectedControl->CanDeactivate(FManager);
}

void TCustomovBarControl::MouseEnter(TShiftState AShift, const TPoint& P, TovBarItemControl* AControl) {
    // Tracking starts before the item is told, so that the leaving will be noticed whatever the
    // item does.
    if (FHandle != nullptr) uiBeginMouseTracking(nullptr, MouseTrackingBounds(), FMouseTracker.get());
    TWeakLink<TCustomovBarControl> self(this);
    TrackLinkMouse(AControl != nullptr ? AControl->ItemLink() : nullptr, P, AShift);
    if (self) SetViewState(1);
}

void TCustomovBarControl::MouseLeave() {
    SetViewState(0);
    TWeakLink<TCustomovBarControl> self(this);
    TrackLinkMouse(nullptr, TPoint{-1, -1}, TShiftState{});
    if (!self) return;
    if (FMarkState == 1) FMarkState = 0;
    // The hot item is let go unless a captured press is going on, its menu is open, or the bars
    // are being customized. An open menu thus keeps its title highlighted while the mouse is in
    // the menu.
    if (FClickedControl == nullptr && FSelectedControl != nullptr && !FSelectedControl->IsDroppedDown() &&
        !IsCustomizing())
        HotTrackItemControl(nullptr);
}

// The position goes back to -1, -1 so that the next move or press counts as entering. While
// tracking is locked the items are not told and the hot item stays.
void TCustomovBarControl::TrackingMouseLeave() {
    FLastMousePosition = TPoint{-1, -1};
    if (IsMouseTracking(FMouseTracker.get())) uiEndMouseTracking(FMouseTracker.get());
    if (!IsMouseTrackingLocked()) MouseLeave();
}

void TCustomovBarControl::TrackLinkMouse(TovBarItemLink* ALink, const TPoint& P, TShiftState AShift) {
    // A link from another collection counts as empty space, so that the stored link belongs to
    // this bar.
    if (FItemLinks == nullptr || (ALink != nullptr && ALink->Links() != FItemLinks)) ALink = nullptr;
    TovBarItemLink* previous = FPreviousTrackedLink;
    // The remembered link may have been deleted since the last move. It is searched for by pointer
    // before it is used, and if it is gone nobody is told that the mouse left.
    if (previous != nullptr && (FItemLinks == nullptr || FItemLinks->IndexOf(previous) < 0))
        previous = nullptr;
    TWeakLink<TCustomovBarControl> self(this);
    if (ALink != previous) {
        if (previous != nullptr && previous->Control() != nullptr) previous->Control()->MouseLeave();
        if (!self) return;
        // Stored between the leaving and the entering, so that a nested call made by the entered
        // item already finds the new link.
        FPreviousTrackedLink = ALink;
        if (ALink != nullptr && ALink->Control() != nullptr) ALink->Control()->MouseEnter(AShift, P.x, P.y);
        if (!self) return;
    }
    // Needed even when the block above was skipped: if the old link was deleted and the mouse is
    // over empty space, both compare as null, and this line clears the stale pointer.
    FPreviousTrackedLink = ALink;
    if (ALink != nullptr && ALink->Control() != nullptr) ALink->Control()->MouseMove(AShift, P.x, P.y);
}

bool TCustomovBarControl::IsMouseOutside(bool ACheckMoved) const {
    if (IsCustomizing() || FHandle == nullptr || !::IsWindowVisible(FHandle)) return true;
    const TPoint cursor = CurrentMousePosition();
    // With ACheckMoved the question is whether the mouse stayed at the stored point; without it,
    // whether it lies beyond the window's rectangle. Both forms answer true for a hidden bar and
    // while customizing.
    if (ACheckMoved) return cursor.x == FLastMousePosition.x && cursor.y == FLastMousePosition.y;
    RECT window{};
    ::GetWindowRect(FHandle, &window);
    return !uiIsPointInRect(window, cursor);
}

bool TCustomovBarControl::OwnsWindow(HWND AWnd) const {
    if (AWnd == nullptr) return false;
    if (FHandle != nullptr && (AWnd == FHandle || ::IsChild(FHandle, AWnd))) return true;
    // The question goes down through the open submenus, so a window of a deeper menu belongs to
    // every bar above it.
    if (FChildBar && FChildBar->OwnsWindow(AWnd)) return true;
    return FSelectedControl != nullptr && FSelectedControl->ContainsWindow(AWnd);
}

// ---- Keys

void TCustomovBarControl::ProcessNavigationKey(WORD& AKey, TShiftState AShift) {
    WORD key = AKey;
    // On a vertical bar the items run downwards, so the axes are exchanged: Down becomes Right and
    // therefore means the next item. The caller's key stays unchanged.
    if (IsDockedVertically()) {
        if (key == VK_LEFT)
            key = VK_UP;
        else if (key == VK_UP)
            key = VK_LEFT;
        else if (key == VK_RIGHT)
            key = VK_DOWN;
        else if (key == VK_DOWN)
            key = VK_RIGHT;
    }
    const bool menu = GetPaintType() == iptMenu;
    bool previous = false, next = false, tab = false;
    if (menu) {
        previous = key == VK_UP;
        next = key == VK_DOWN;
    } else {
        previous = key == VK_LEFT;
        next = key == VK_RIGHT;
    }
    // Tested before the plain Tab, which has the same key code and would otherwise move within
    // this bar.
    if (key == VK_TAB && AShift.Contains(ssCtrl)) {
        FocusNextToolbar(!AShift.Contains(ssShift));
        return;
    }
    if (key == VK_TAB) {
        tab = true;
        previous = AShift.Contains(ssShift);
        next = !previous;
    }
    if (FItemLinks == nullptr) return;
    TWeakLink<TCustomovBarControl> self(this);
    // The control is read from the link again after the selection, because selecting can remove or
    // replace it.
    auto selectLink = [&](TovBarItemLink* ALink) {
        if (ALink == nullptr || ALink->Control() == nullptr) return;
        SetSelectedControl(ALink->Control());
        // After Tab a window item that became selected opens its editor at once.
        if (self && tab && ALink->Control() != nullptr && ALink->Control()->IsWinControl())
            ALink->Control()->Click(false);
    };
    // Null when nothing is selected; both directions then begin at the first selectable link.
    TovBarItemLink* current = FSelectedControl != nullptr ? FSelectedControl->ItemLink() : nullptr;
    if (key == VK_END) {
        selectLink(FItemLinks->GetLastSelectableLink());
    } else if (key == VK_HOME) {
        selectLink(FItemLinks->GetFirstSelectableLink());
    } else if (previous) {
        selectLink(current != nullptr ? FItemLinks->GetPrevSelectableLink(current, false)
                                      : FItemLinks->GetFirstSelectableLink());
    } else if (next) {
        selectLink(current != nullptr ? FItemLinks->GetNextSelectableLink(current, false)
                                      : FItemLinks->GetFirstSelectableLink());
    } else if (key == VK_MENU || (key == VK_F10 && AShift.empty())) {
        // Alt (and F10 where it stands for Alt) leaves the bars.
        if (key == VK_MENU || (FManager != nullptr && FManager->UseF10ForMenu)) {
            // Set to zero to show the caller that the key is used up, as VCL key handlers do.
            AKey = 0;
            CloseUp(bcrOther);
        }
    } else if (IsCharacterKey(key)) {
        bool notUnique = false;
        // The search starts from the selected link, so pressing a letter shared by several items
        // again moves on to the next of them.
        if (TovBarItemLink* link = FindEnabledLinkByAccel(key, AShift, notUnique, current))
            if (link->Control() != nullptr) SelectByAccel(link->Control(), notUnique);
    }
}

void TCustomovBarControl::ProcessKey(TMessage& AMessage) {
    const WORD key = static_cast<WORD>(AMessage.WParam);
    // Return without a selected control falls through and does nothing.
    if (key == VK_RETURN && FSelectedControl != nullptr) {
        FSelectedControl->Click(false);
        return;
    }
    // Escape closes one level: this bar hides and the bar it was opened from stays active.
    if (key != VK_ESCAPE) return;
    TWeakLink<TCustomovBarControl> self(this);
    HideByEscape();
    // A bar the keyboard drove let its item go with the focus: the keyboard handling ends with it rather
    // than keeping a selection that nothing shows, which would take every further Escape.
    if (!self || IsActive()) return;
    TovBarNavigationController* navigation = BarNavigationController();
    // The cast gives null if the keyboard is on something other than an item. Whether the helper's
    // owner is alive is asked before its control is used, since the hiding may have freed it.
    auto* selected = dynamic_cast<TovBarItemControlAccessibilityHelper*>(navigation->GetSelectedObject());
    if (selected != nullptr && selected->IsOwnerAlive() && selected->Control()->ParentBar() == this)
        navigation->EndKeyboardHandling();
}

TovBarItemLink* TCustomovBarControl::FindLinkByAccel(WORD AKey, TShiftState AShift,
                                                     TovBarItemLink* AStartLink) const {
    return FItemLinks != nullptr ? FItemLinks->FindItemWithAccel(AKey, AShift, AStartLink) : nullptr;
}

// Finds an enabled link for the key and reports whether another one shares it. A first match that
// is disabled gives null, without looking further.
TovBarItemLink* TCustomovBarControl::FindEnabledLinkByAccel(WORD AKey, TShiftState AShift, bool& ANotUnique,
                                                            TovBarItemLink* AStartLink) const {
    ANotUnique = false;
    TovBarItemLink* link = FindLinkByAccel(AKey, AShift, AStartLink);
    if (link == nullptr || link->Item() == nullptr || !link->Item()->GetEnabled()) return nullptr;
    // A second search starts from the link found. If Save and Send both use S, the first search
    // gives Save and the second gives Send, so the key is not unique. If Save is the sole match,
    // the second search returns Save or null.
    TovBarItemLink* again = FindLinkByAccel(AKey, AShift, link);
    ANotUnique = again != nullptr && again != link;
    return link;
}

// A letter shared by several items only selects, so that the user can choose; a unique one also
// runs the item.
void TCustomovBarControl::SelectByAccel(TovBarItemControl* AControl, bool ANotUnique) {
    TWeakLink<TCustomovBarControl> self(this);
    SetSelectedControl(AControl);
    if (!self || ANotUnique) return;
    // Return is sent through the window, so it is handled like a key the user pressed. A bar
    // without a window clicks the control directly.
    if (FHandle != nullptr)
        ::SendMessage(FHandle, WM_KEYDOWN, VK_RETURN, 0);
    else if (FSelectedControl != nullptr)
        FSelectedControl->Click(false);
}

bool TCustomovBarControl::IsKeyForSelectedControl(WORD AKey) {
    if (FSelectedControl == nullptr || !FSelectedControl->GetEnabled() ||
        !FSelectedControl->IsDropDownKey(AKey))
        return false;
    // The handler may free the bar, so no member is used after it.
    FSelectedControl->KeyDown(AKey, KeyboardStateToShiftState());
    return true;
}

// ---- Moving between toolbars

TCustomovBarControl* TCustomovBarControl::GetNextBarControl(bool AForward) const {
    // A submenu asks on behalf of the toolbar it was opened from. If the root is not a toolbar, or
    // is not among its manager's bars, there is nowhere to move to.
    TCustomovBarControl* root = GetRootBarControl();
    TovBarManager* manager = root->GetBarManager();
    if (root->Kind() != bckToolbar || manager == nullptr) return nullptr;
    auto indexOf = [](TovBarManager* AManager, const TCustomovBarControl* AControl) {
        for (int i = 0; i < AManager->Bars()->Count(); ++i)
            if (AManager->Bars()->GetItem(i)->GetControl() == AControl) return i;
        return -1;
    };
    int index = indexOf(manager, root);
    if (index < 0) return nullptr;
    TovBarManager* const startManager = manager;
    // The starting manager and index mark the end of the round: coming back to both means that no
    // other bar qualified.
    const int start = index;
    TovBarManagerList* list = BarManagerList();
    for (;;) {
        index += AForward ? 1 : -1;
        if (index < 0 || index >= manager->Bars()->Count()) {
            // On to the next manager of the same form that has toolbars.
            TovBarManager* next = manager;
            // Managers without bars are skipped. The loop ends at the starting manager at the
            // latest, which has at least the root bar. With a single manager this simply wraps: of
            // three bars, index 2 going forward becomes 3 and then 0.
            do {
                next = list != nullptr ? list->GetNextManager(next, AForward) : startManager;
            } while (next != startManager && next->Bars()->Count() == 0);
            manager = next;
            index = AForward ? 0 : manager->Bars()->Count() - 1;
        }
        // Tested before the bar is examined, so the starting toolbar is not returned as its own
        // neighbour.
        if (manager == startManager && index == start) return nullptr;
        auto* control = dynamic_cast<TCustomovBarControl*>(manager->Bars()->GetItem(index)->GetControl());
        // A bar qualifies only if it can be seen, accepts input and has something to select;
        // otherwise the focus would land on a bar with no item for the keys.
        if (control != nullptr && control->HandleAllocated() && ::IsWindowVisible(control->Handle()) &&
            control->IsWindowEnabled() && control->ItemLinks() != nullptr &&
            control->ItemLinks()->GetFirstSelectableLink() != nullptr)
            return control;
    }
}

void TCustomovBarControl::FocusNextToolbar(bool AForward) {
    TCustomovBarControl* next = GetNextBarControl(AForward);
    if (next == nullptr) return;
    // Giving up the focus runs code of the old bar, which may free the target.
    TWeakLink<TCustomovBarControl> target(next);
    GetRootBarControl()->BarLostFocus();
    if (!target) return;
    // Looked up only now, because the links may have changed since the bar was chosen. If none is
    // selectable any more, the bar becomes active without a selection.
    TovBarItemLink* first = next->ItemLinks()->GetFirstSelectableLink();
    next->BarGetFocus(first != nullptr ? first->Control() : nullptr);
}
