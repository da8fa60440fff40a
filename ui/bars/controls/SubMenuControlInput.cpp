// The menu's keys and mouse: moving the selection, opening and leaving sub-menus, accelerators, choosing
// items, hot tracking, the scroll bands and the expand mark of personalised menus.
#include "ui/bars/controls/SubMenuControl.h"

#include "platform/win/Cursors.h"
#include "platform/win/Painting.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarStrings.h"
#include "ui/bars/controls/SubMenuControlAnimation.h"
#include "ui/bars/controls/SubMenuControlTimers.h"
#include "ui/bars/hints/BarHintController.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/base/ResourceStrings.h"
#include "ui/core/controls/WindowUtils.h"

namespace {

// The right and bottom edges lie outside, so a rectangle from 0 to 10 holds x 9 but not 10. An
// empty rectangle holds no point, which is how a mark or scroll band that CalcLayout left zeroed
// is never hit.
bool MenuPointIn(const TRect& R, const TPoint& P) {
    return R.right > R.left && R.bottom > R.top && P.x >= R.left && P.x < R.right && P.y >= R.top &&
           P.y < R.bottom;
}

} // namespace

// Walks down the chain of child bars while each is a sub-menu with a window, and returns this menu
// itself when none is open.
TovBarSubMenuControl* TovBarSubMenuControl::DeepestOpenMenu() {
    TovBarSubMenuControl* menu = this;
    while (auto* child = dynamic_cast<TovBarSubMenuControl*>(menu->ChildBar())) {
        if (child->Handle() == nullptr) break;
        menu = child;
    }
    return menu;
}

bool TovBarSubMenuControl::RightButtonClicksItems() const {
    return FOwnerWidth == 0 && FOwnerHeight == 0;
}

// A null link, or one without a control, clears the selection. Only the keyboard scrolls the item
// into view.
void TovBarSubMenuControl::SelectLink(TovBarItemLink* ALink, bool AByKey) {
    TovBarItemControl* control = ALink != nullptr ? ALink->Control() : nullptr;
    if (control == FSelectedControl) return;
    SetSelectedControl(control);
    if (AByKey && control != nullptr) MakeItemVisible(control);
    // Hovering items for a while selects the expand mark; opening without hovering expands the menu.
    if (FMarkState == 0 && FManager != nullptr && FManager->ShowFullMenusAfterDelay && HasMark() &&
        !MenusExpanded()) {
        // Each change of selection starts the wait afresh, so the mark is selected only after the
        // selection has rested for ExpandAfterIdle.
        KillExpandTimer();
        StartExpandTimer(sub_menu_timers::SelectMark, sub_menu_timers::ExpandAfterIdle);
    }
}

// Opens a drop-down item and clicks any other. After opening by key, the child's first selectable
// link is selected so the arrow keys have a place to start.
void TovBarSubMenuControl::ClickControl(TovBarItemControl* AControl, bool AByMouse) {
    if (AControl == nullptr) return;
    if (AControl->IsDropDown()) {
        TWeakLink<TovBarItemControl> control(AControl);
        AControl->ControlActivate(true, AByMouse);
        // Opening may destroy the control, so it is not touched again before this check.
        if (!control || AByMouse) return;
        if (auto* child = dynamic_cast<TovBarSubMenuControl*>(AControl->GetChildMenuControl()))
            if (child->Handle() != nullptr) child->SelectFirstSelectableLink();
        return;
    }
    AControl->Click(AByMouse);
}

// Returns true when the key was used. The order matters: expanding a personalised menu comes
// first, then the selected control's own sideways keys, then navigation, and accelerators only for
// keys the switch leaves over.
bool TovBarSubMenuControl::MenuKey(WORD AKey, TShiftState AShift) {
    StopAnimation(true);
    TWeakLink<TCustomovBarControl> self(this);
    TovBarItemLink* selected = FSelectedControl != nullptr ? FSelectedControl->ItemLink() : nullptr;
    if (HasMark()) {
        if (AKey == VK_DOWN && AShift.Contains(ssCtrl)) {
            ExpandMenu();
            return true;
        }
        const bool plain = !AShift.Contains(ssCtrl) && !AShift.Contains(ssAlt) && !AShift.Contains(ssShift);
        // With 5 shown items this holds when the one at index 4 is selected.
        if ((AKey == VK_DOWN || AKey == VK_TAB) && plain && selected != nullptr && FItemLinks != nullptr &&
            selected->VisibleIndexOf() == FItemLinks->VisibleItemCount() - 1) {
            // Past the last shown item the hidden ones come next.
            ExpandMenu();
            if (!self) return true;
            // The key is handled again from the start because the selection and the visible items
            // must be read afresh after expanding. Down then moves on to an item that was hidden
            // before.
            return MenuKey(AKey, AShift);
        }
    }
    if (FItemLinks == nullptr) return false;
    auto* parentMenu = dynamic_cast<TovBarSubMenuControl*>(FParentBar.Get());
    // The selected control's own sideways keys first (an in-place header opens and closes with them).
    if ((AKey == VK_LEFT || AKey == VK_RIGHT) && IsKeyForSelectedControl(AKey)) return true;
    switch (AKey) {
    case VK_DOWN:
    case VK_TAB:
        SelectLink(selected == nullptr ? FItemLinks->GetFirstSelectableLink()
                                       : FItemLinks->GetNextSelectableLink(selected, false),
                   true);
        return true;
    case VK_UP:
        SelectLink(selected == nullptr ? FItemLinks->GetLastSelectableLink()
                                       : FItemLinks->GetPrevSelectableLink(selected, false),
                   true);
        return true;
    case VK_HOME:
        SelectLink(FItemLinks->GetFirstSelectableLink(), true);
        return true;
    case VK_END:
        SelectLink(FItemLinks->GetLastSelectableLink(), true);
        return true;
    case VK_RETURN:
        ClickControl(FSelectedControl, false);
        return true;
    case VK_RIGHT:
        if (FSelectedControl != nullptr && FSelectedControl->IsDropDown())
            ClickControl(FSelectedControl, false);
        return true;
    case VK_LEFT:
    case VK_ESCAPE:
        if (parentMenu != nullptr && parentMenu->SelectedControl() != nullptr) {
            // The item that opened this menu lets go of it: this menu closes, the parent stays.
            if (AKey == VK_ESCAPE) FCloseUpReason = bcrEscape;
            // Letting go of the item may run code that destroys the parent as well, so it is
            // checked before its state is changed.
            TWeakLink<TCustomovBarControl> parent(parentMenu);
            parentMenu->SelectedControl()->ControlInactivate(true);
            if (parent) parentMenu->SetMouseDownState(false);
            return true;
        }
        // There is no parent menu with a selection to return to: Escape closes this menu, while
        // Left is reported as unused so that the caller can act on it.
        if (AKey == VK_ESCAPE) {
            CloseUp(bcrEscape);
            return true;
        }
        return false;
    default:
        break;
    }
    TovBarItemLink* found = FItemLinks->FindItemWithAccel(AKey, AShift, selected);
    if (found == nullptr) return false;
    // The search goes on from the link just found and comes back to it only if no other link has
    // the key. With two links sharing a letter, the second search gives the other one.
    const bool unique = FItemLinks->FindItemWithAccel(AKey, AShift, found) == found;
    // A negative visible index means the link is hidden by the recent-items limit. Expanding
    // creates the controls of the items it shows, and the selection below needs one.
    if (found->VisibleIndexOf() < 0 && HasMark()) {
        ExpandMenu();
        if (!self) return true;
    }
    if (found->Control() == nullptr) return true;
    SelectLink(found, true);
    // A letter that only one item has chooses it; a shared one moves between the items that have it.
    if (unique) ClickControl(found->Control(), false);
    return true;
}

void TovBarSubMenuControl::MenuMouseMove(const TPoint& AClientPoint) {
    if (FAnimation && FAnimation->Running()) StopAnimation(true);
    // A press on a link while customizing waits for the mouse to leave the drag rectangle.
    if (DragPending()) {
        StartPendingDrag(AClientPoint);
        return;
    }
    // A last position of -1, -1 means that no move has been handled since it was last reset;
    // StopScrollTimer resets it too.
    const TPoint cursor = uiGetMouseCursorPos();
    // The item under the cursor when the menu opened is not hot-tracked until the mouse moves.
    if (FLastMousePos.x == -1 && FLastMousePos.y == -1 && cursor.x == FMousePosAtPopup.x &&
        cursor.y == FMousePosAtPopup.y)
        return;
    // Windows also sends mouse-move messages when the mouse has not moved. Handling them would
    // take back a selection just made with the keys.
    if (AClientPoint.x == FLastMousePos.x && AClientPoint.y == FLastMousePos.y) return;
    FLastMousePos = AClientPoint;
    // The detach caption's selection follows the mouse (not while customizing or while a window holds
    // the capture).
    if (HasDetachCaption() && !IsCustomizing() && ::GetCapture() == nullptr) {
        // The caption rectangle is in window coordinates, so the client point is shifted first:
        // with an offset of 3, 20 the client point 5, -10 becomes 8, 10.
        const TPoint offset = GetClientOffset();
        const TPoint windowPoint{AClientPoint.x + offset.x, AClientPoint.y + offset.y};
        SetDetachCaptionSelected(MenuPointIn(GetDetachCaptionRect(), windowPoint));
        if (FDetachCaptionHot) return;
    }
    // On its way here the mouse may have selected another item of the parent, so the item that
    // owns this menu is selected again.
    if (auto* parentMenu = dynamic_cast<TovBarSubMenuControl*>(FParentBar.Get()))
        if (TovBarItemControl* owner = GetOwnerItemControl()) parentMenu->SetSelectedControl(owner);
    // Off the mark the state is 0. On it the state is 1, except that a 2 stays 2.
    if (HasMark()) SetMarkState(MenuPointIn(FMarkRect, AClientPoint) ? (FMarkState == 2 ? 2 : 1) : 0);
    const bool overUp = CanScrollUp() && MenuPointIn(FScrollUpRect, AClientPoint);
    const bool overDown = CanScrollDown() && MenuPointIn(FScrollDownRect, AClientPoint);
    if (overUp || overDown) {
        // The timer is started once, on entering a band, and ScrollTimerStep does the scrolling.
        // Moves within the band return below without tracking items.
        if (!FScrollTimer && FHandle != nullptr) {
            SetSelectedControl(nullptr);
            FScrollTimer = true;
            ::SetTimer(FHandle, sub_menu_timers::Scroll, GetScrollTimerInterval(), nullptr);
        }
        return;
    }
    // The timer is ended here and not through StopScrollTimer, which would also forget the mouse
    // position stored above.
    if (FScrollTimer) {
        FScrollTimer = false;
        ::KillTimer(FHandle, sub_menu_timers::Scroll);
    }
    TovBarItemControl* control = ItemControlAt(AClientPoint);
    if (control != nullptr) control->UpdateHotPartIndex(AClientPoint);
    if (control == nullptr || control == FSelectedControl) return;
    TovBarItemControl* previous = FSelectedControl;
    TWeakLink<TCustomovBarControl> self(this);
    // Letting go of the previous drop-down may destroy this menu, hence the check that follows.
    if (previous != nullptr && previous->IsDropDown()) previous->ControlInactivate(false);
    if (!self) return;
    SelectLink(control->ItemLink(), false);
    if (control->IsDropDown()) control->ControlActivate(false, true);
}

// A right press goes straight to CustomizingClick. A left press only prepares a drag:
// MenuMouseMove starts it, and MenuMouseUp cancels it if it is still pending.
void TovBarSubMenuControl::CustomizingMenuMouseDown(const TPoint& AClientPoint, bool ARight) {
    TovBarItemControl* control = ItemControlAt(AClientPoint);
    if (ARight) {
        CustomizingClick(control);
        return;
    }
    // The press selects the link, which is dragged once the mouse moves far enough.
    if (CustomizingSelect(control)) BeginItemDrag(AClientPoint, control);
}

void TovBarSubMenuControl::MenuMouseDown(const TPoint& AClientPoint, bool ARight) {
    if (IsCustomizing()) {
        StopAnimation(true);
        CustomizingMenuMouseDown(AClientPoint, ARight);
        return;
    }
    if (ARight && !RightButtonClicksItems()) return;
    StopAnimation(true);
    // Set below when a press on the mark expands the menu. The next press is swallowed, so it
    // cannot hit an item that has just appeared under the cursor.
    if (FIgnoreNextClick) {
        FIgnoreNextClick = false;
        return;
    }
    if (!ARight && FDetachCaptionHot && HasDetachCaption()) {
        // The menu may be gone when this returns.
        DetachCaptionClick();
        return;
    }
    if (HasMark() && MenuPointIn(FMarkRect, AClientPoint)) {
        // A mark that is already selected expands the menu; an unselected one is only selected by
        // this press.
        if (FMarkState != 0) {
            FIgnoreNextClick = true;
            ExpandMenu();
        } else {
            SetSelectedControl(nullptr);
            SetMarkState(1);
        }
        return;
    }
    // While the scroll timer runs the press belongs to a scroll band, not to an item.
    if (FScrollTimer) return;
    TovBarItemControl* control = ItemControlAt(AClientPoint);
    FPressedControl = control;
    if (control == nullptr) return;
    control->UpdateHotPartIndex(AClientPoint);
    SetSelectedControl(control);
    // Drop-down items open on the press; the others wait for MenuMouseUp to click them.
    if (control->IsDropDown()) ClickControl(control, true);
}

void TovBarSubMenuControl::MenuMouseUp(const TPoint& AClientPoint, bool ARight) {
    if (DragPending()) {
        // The press never became a drag: the link stays selected.
        CancelItemDrag();
        if (FHandle != nullptr && ::GetCapture() == FHandle) ::ReleaseCapture();
        return;
    }
    // While customizing nothing is clicked.
    if (IsCustomizing()) return;
    if (ARight && !RightButtonClicksItems()) return;
    TovBarItemControl* control = ItemControlAt(AClientPoint);
    FPressedControl = nullptr;
    // The item under the release is the one clicked, whatever item was pressed: pressing one and
    // letting go over another chooses the second. Drop-downs were already handled on the press.
    if (control == nullptr || control->IsDropDown() || FScrollTimer) return;
    control->UpdateHotPartIndex(AClientPoint);
    SetSelectedControl(control);
    ClickControl(control, true);
}

// In a menu with its own window the selected item stays selected when the mouse leaves; only the
// caption's highlight and the scrolling end.
void TovBarSubMenuControl::MouseLeave() {
    if (!FOwnWindow) {
        TCustomovBarControl::MouseLeave();
        return;
    }
    SetDetachCaptionSelected(false);
    if (FScrollTimer) StopScrollTimer();
}

void TovBarSubMenuControl::SetDetachCaptionSelected(bool AValue) {
    if (FDetachCaptionHot == AValue) return;
    FDetachCaptionHot = AValue;
    // The caption is drawn in the window's frame, so the frame has to be redrawn along with the
    // client area.
    if (FHandle != nullptr) ::RedrawWindow(FHandle, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
    SetMoveCursor(AValue);
    ::SetCursor(::LoadCursor(nullptr, AValue ? IDC_SIZEALL : IDC_ARROW));
    if (AValue) {
        SetSelectedControl(nullptr);
        TovBarHintController::Instance().ActivateHint(FManager, true,
                                                      uiGetResourceString(ovSBAR_DRAGTOMAKEMENUFLOAT), this);
    } else if (FSelectedControl == nullptr) {
        TovBarHintController::Instance().HideHint(FManager);
    }
}

// ---- Personalised menus

void TovBarSubMenuControl::SetMarkState(int AState) {
    // State 0 is plain, 1 is selected and 2 expands the menu at once, after which ExpandMenu puts
    // the state back to 0. Nothing changes while customizing or when recent items are not shown
    // first.
    if (IsCustomizing() || FManager == nullptr || !FManager->IsShowRecentItemsFirst()) return;
    if (AState == FMarkState) return;
    FMarkState = AState;
    if (AState == 2) {
        ExpandMenu();
        return;
    }
    if (FHandle != nullptr) ::InvalidateRect(FHandle, &FMarkRect, FALSE);
    if (FManager->ShowFullMenusAfterDelay) {
        KillExpandTimer();
        POINT cursor{};
        ::GetCursorPos(&cursor);
        if (FHandle != nullptr) ::ScreenToClient(FHandle, &cursor);
        // The SelectMark timer can select the mark with the mouse elsewhere, so the pause that
        // leads to expanding starts only if the cursor is really on it.
        if (AState == 1 && MenuPointIn(FMarkRect, cursor))
            StartExpandTimer(sub_menu_timers::PressMark, sub_menu_timers::ExpandMarkPause);
    } else if (AState == 1) {
        // Without the expanding pause the mark says what it does.
        TovBarHintController::Instance().ActivateHint(FManager, true, uiGetResourceString(ovSBAR_EXPAND),
                                                      this);
    } else {
        TovBarHintController::Instance().HideHint(FManager);
    }
}

void TovBarSubMenuControl::ExpandMenu() {
    if (!HasMark()) return;
    // The flag must be set first, because ApplyRecentItemCount reads it to decide whether all
    // items are shown.
    SetMenusExpanded(true);
    KillExpandTimer();
    FMarkState = 0;
    FExpanding = true;
    ApplyRecentItemCount();
    // The larger menu is placed from the position it was first shown at, so that earlier
    // adjustments do not add up. The flip results are not needed here.
    FPosition = FPositionAtShow;
    bool flippedX = false, flippedY = false;
    CalcPosition(TSize{0, 0}, flippedX, flippedY);
    FExpanding = false;
    Repaint();
}

void TovBarSubMenuControl::StartExpandTimer(UINT_PTR AId, UINT AInterval) {
    if (FHandle == nullptr) return;
    // Only one id is remembered, so callers kill the running timer before starting another;
    // otherwise KillExpandTimer could not reach the first.
    FExpandTimer = AId;
    ::SetTimer(FHandle, AId, AInterval, nullptr);
}

void TovBarSubMenuControl::KillExpandTimer() {
    if (FExpandTimer == 0) return;
    if (FHandle != nullptr) ::KillTimer(FHandle, FExpandTimer);
    FExpandTimer = 0;
}

void TovBarSubMenuControl::ExpandTimerFired(UINT_PTR AId) {
    if (AId != sub_menu_timers::SelectMark && AId != sub_menu_timers::PressMark) return;
    // Window timers repeat until killed, so this makes each of them fire once.
    KillExpandTimer();
    if (AId == sub_menu_timers::SelectMark) {
        auto* child = dynamic_cast<TovBarSubMenuControl*>(ChildBar());
        // The mark is not selected while a sub-menu of this menu is open.
        if (child == nullptr || child->Handle() == nullptr) SetMarkState(1);
    } else {
        SetMarkState(2);
    }
}
