/*
 * Closes shown popups when something happens around them, by looking at the thread's messages
 * before the windows get them. PopupCallWndProcHook hands sent messages to CallWndProc, which
 * picks a handler for each; PopupMouseHook hands button presses to ClosePopupsOnMouseDown;
 * PopupGetMessageHook drops Alt-keys. They share the list behind Shown(), and closing a popup can
 * shrink that list in mid-loop, so the closing loops start over or take popups from the end.
 * uiPopupsInitialize puts the hooks in place, and uiPopupsFinalize frees the list after they are
 * gone.
 */
#include "ui/painters/popups/PopupHooks.h"

#include "platform/rtl/ClassRegistry.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Keyboard.h"
#include "platform/win/Screen.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinStructs.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/core/base/ExceptionReport.h"
#include "ui/core/base/MessagesController.h"
#include "ui/core/base/ObjectLinks.h"
#include "ui/core/base/ServiceObjects.h"
#include "ui/core/platform/SystemHooks.h"
#include "ui/painters/popups/CustomPopupWindow.h"
#include "ui/painters/popups/PopupVisibleController.h"
#include "ui/painters/popups/PopupWindowHelpers.h"
#include "ui/painters/popups/StyleController.h"

namespace popup_hooks_detail {

TuiPopupVisibleController* Shown() {
    return uiPopupVisibleController();
}

// Blocks the window's next message, unless a block is pending already: the messages controller holds one
// block at a time and raises for a second.
void BlockOnce(HWND AWindow) {
    TovMessagesController* controller = ovMessagesController();
    if (controller != nullptr && !controller->IsBlockPending()) controller->BlockWindowProc(AWindow);
}

// Null for a popup without an owner control, so callers test the result before using it.
TCustomForm* OwnerFormOf(TuiCustomPopupWindow* APopup) {
    TWinControl* owner = APopup->OwnerControl();
    return owner != nullptr ? GetParentForm(owner) : nullptr;
}

bool IsPopupWindowOrRelated(TuiCustomPopupWindow* APopup, HWND AWindow) {
    if (!APopup->HandleAllocated()) return false;
    return APopup->Handle() == AWindow || IsRelatedWindowHandle(APopup->Handle(), AWindow);
}

bool OwnerIsDestroying(TuiCustomPopupWindow* APopup) {
    TWinControl* owner = APopup->OwnerControl();
    return owner != nullptr && owner->ComponentState().Contains(csDestroying);
}

// Popups already being destroyed are skipped, so WM_DESTROY or WM_CLOSE arriving during a popup's
// own destruction does not close it a second time.
TuiCustomPopupWindow* ListedPopupOfWindow(HWND AWindow) {
    for (int i = 0; i < Shown()->Count(); ++i) {
        TuiCustomPopupWindow* popup = Shown()->Items(i);
        if (!popup->IsDestroying() && popup->HandleAllocated() && popup->Handle() == AWindow) return popup;
    }
    return nullptr;
}

void TellFormDeactivated(HWND AWindow) {
    auto* form = dynamic_cast<TCustomForm*>(FindControl(AWindow));
    if (form == nullptr) return;
    TWinControl* control = form->ActiveControl();
    if (control == nullptr) return;
    // The handler of the message may free the control. The link's Ref is then null, and the
    // toolbar step, which uses the control again, is skipped.
    TuiObjectLink* link = uiAddObjectLink(control);
    control->Perform(uiFormDeactivatedMessage, 0, 0);
    if (link->Ref != nullptr)
        if (auto* holder = dynamic_cast<IuiToolbarHolder*>(control))
            if (TControl* toolbar = holder->GetToolbar()) toolbar->Perform(uiFormDeactivatedMessage, 0, 0);
    uiRemoveObjectLink(link);
}

// Closing changes the list, so each close ends the pass and a new one begins at the first popup.
// Passes stop once one finds nothing to close; the active popup and popups with a disabled window
// are left alone.
void CloseOnApplicationDeactivated() {
    bool restart = true;
    while (restart) {
        restart = false;
        for (int i = 0; i < Shown()->Count(); ++i) {
            TuiCustomPopupWindow* popup = Shown()->Items(i);
            // The owner's caption may have been kept active by BlockCaptionDeactivation, so it is
            // told to go inactive here. The message is posted because the call-window-procedure
            // hook sees only sent messages; a sent one would come back to this hook and be
            // blocked.
            if (TCustomForm* form = OwnerFormOf(popup); form != nullptr && form->HandleAllocated())
                PostMessage(form->Handle(), WM_NCACTIVATE, 0, 0);
            if (FormIsActive(popup)) continue;
            if (popup->HandleAllocated() && IsWindowEnabled(popup->Handle())) {
                popup->ClosePopup();
                restart = true;
                break;
            }
        }
    }
}

// A popup laid out at one density does not stay up through a change of the screen's to another: every
// shown popup closes, the last opened first, and opens again at the new density's sizes.
void CloseOnDensityChange() {
    // A popup that stays listed after it was asked to close ends the loop rather than hang the change.
    TuiCustomPopupWindow* asked = nullptr;
    for (TuiCustomPopupWindow* popup = Shown()->Last(); popup != nullptr && popup != asked;
         popup = Shown()->Last()) {
        // Kept for comparison only and not dereferenced, so it does no harm if closing frees the
        // popup.
        asked = popup;
        popup->ClosePopup();
    }
}

// Number of the density registration, held from uiPopupsInitialize until uiPopupsFinalize hands it
// back.
int DensityFollower = 0;

void CloseOnWindowClose(HWND AWindow) {
    TuiCustomPopupWindow* popup = ListedPopupOfWindow(AWindow);
    if (popup == nullptr) return;
    // Found before the popup closes, while the owner is known to be there. It stays null if the
    // owner is absent, being destroyed or without a window; the popup then still closes, but no
    // close is passed on.
    HWND ancestor = nullptr;
    TWinControl* owner = popup->OwnerControl();
    if (owner != nullptr && !OwnerIsDestroying(popup) && owner->HandleAllocated())
        ancestor = FirstTopLevelAncestor(owner->Handle());
    if (!popup->CloseQuery()) return;
    popup->ClosePopup();
    // Closing the popup's window also closes the top-level window its owner sits in, but only if
    // the popup really went away. Posting lets the current WM_CLOSE finish first.
    if (!popup->IsShown() && ancestor != nullptr) PostMessage(ancestor, WM_CLOSE, 0, 0);
}

// Looks for the first popup related to the window being hidden and closes it with all later ones.
// With four popups shown and a match at i = 1, items 3, 2 and 1 are closed in that order and item
// 0 stays.
void CloseOnWindowHidden(HWND AWindow) {
    for (int i = 0; i < Shown()->Count(); ++i) {
        TuiCustomPopupWindow* popup = Shown()->Items(i);
        TWinControl* owner = popup->OwnerControl();
        if (popup->IsDestroying() || OwnerIsDestroying(popup) || owner == nullptr ||
            !owner->HandleAllocated() || !popup->HandleAllocated() ||
            !IsRelatedWindowHandle(AWindow, popup->Handle()))
            continue;
        // This popup and every one opened after it, the last first.
        for (int j = Shown()->Count() - 1; j >= i && j < Shown()->Count(); --j)
            Shown()->Items(j)->ClosePopup();
        return;
    }
}

// Moving or resizing a window that remains visible closes nothing: the popup goes only when its
// owner's window is found invisible after the change.
void CloseOnOwnerMoved(HWND AWindow) {
    for (int i = 0; i < Shown()->Count(); ++i) {
        TuiCustomPopupWindow* popup = Shown()->Items(i);
        TWinControl* owner = popup->OwnerControl();
        if (IsControlWindow(owner, AWindow) && !IsWindowVisible(AWindow)) {
            popup->ClosePopup();
            i = -1;
        }
    }
}

// Keeps the owner form's caption drawn as active while the focus is in its popup. During a
// transition the block applies to whichever window gets the message, otherwise only to the owner
// form of a shown popup.
void BlockCaptionDeactivation(HWND AWindow) {
    if (uiPopupInTransition()) return BlockOnce(AWindow);
    for (int i = 0; i < Shown()->Count(); ++i) {
        TCustomForm* form = OwnerFormOf(Shown()->Items(i));
        if (form != nullptr && form->HandleAllocated() && form->Handle() == AWindow)
            return BlockOnce(AWindow);
    }
}

void CallWndProc(const CWPSTRUCT& AMessage) {
    UINT message = AMessage.message;
    if (TovMessagesController* controller = ovMessagesController();
        controller != nullptr && controller->IsMessageLocked(message) && !controller->IsBlockPending())
        controller->CheckLockedMessage(AMessage.hwnd, message);
    // Done before the test for visible popups, since forms are told of their deactivation even
    // when no popup is up. LOWORD matters: the high word holds the minimized state, so 0x00010000
    // is still WA_INACTIVE.
    if (message == WM_ACTIVATE && LOWORD(AMessage.wParam) == WA_INACTIVE) TellFormDeactivated(AMessage.hwnd);
    if (!Shown()->HasVisiblePopups()) return;
    switch (message) {
    case WM_ACTIVATEAPP:
        if (AMessage.wParam == 0) CloseOnApplicationDeactivated();
        break;
    case WM_DESTROY:
        if (TuiCustomPopupWindow* popup = ListedPopupOfWindow(AMessage.hwnd)) popup->Close();
        break;
    case WM_CLOSE:
        CloseOnWindowClose(AMessage.hwnd);
        break;
    case WM_SHOWWINDOW:
        if (AMessage.wParam == 0) CloseOnWindowHidden(AMessage.hwnd);
        break;
    case WM_WINDOWPOSCHANGED:
        CloseOnOwnerMoved(AMessage.hwnd);
        break;
    case WM_NCACTIVATE:
        if (AMessage.wParam == 0) BlockCaptionDeactivation(AMessage.hwnd);
        break;
    case WM_GESTURE:
        ClosePopupsOnGesture(AMessage.hwnd);
        break;
    default:
        break;
    }
}

} // namespace popup_hooks_detail

using namespace popup_hooks_detail;

void PopupCallWndProcHook(int ACode, WPARAM, LPARAM ALParam, LRESULT&) {
    if (ACode != HC_ACTION || ALParam == 0) return;
    // An exception must not travel out of a hook through the system code that called it, so it is
    // reported here.
    try {
        CallWndProc(*reinterpret_cast<const CWPSTRUCT*>(ALParam));
    } catch (...) {
        uiHandleException(nullptr);
    }
}

void PopupGetMessageHook(int ACode, WPARAM AWParam, LPARAM ALParam, LRESULT&) {
    // A message may be peeked at before it is taken from the queue; acting only on PM_REMOVE
    // handles it once.
    if (ACode != HC_ACTION || AWParam != PM_REMOVE || ALParam == 0) return;
    auto* msg = reinterpret_cast<MSG*>(ALParam);
    if (msg->message != WM_SYSKEYDOWN || !Shown()->HasVisiblePopups()) return;
    TuiCustomPopupWindow* last = Shown()->Last();
    // Only the last opened popup decides, and only if it runs no modal loop. Message 0 is WM_NULL,
    // which windows ignore, so a refused Alt-key does not reach the menu of the form behind.
    if (!last->RunsModalLoop && !last->AcceptsSysKey(static_cast<WORD>(msg->wParam))) msg->message = 0;
}

void PopupMouseHook(int ACode, WPARAM AWParam, LPARAM ALParam, LRESULT& AHookResult) {
    if (ACode != HC_ACTION || ALParam == 0 || !IsMouseButtonDownMessage(static_cast<unsigned>(AWParam)) ||
        !Shown()->HasVisiblePopups())
        return;
    try {
        const auto* data = reinterpret_cast<const MOUSEHOOKSTRUCT*>(ALParam);
        bool handled = false;
        ClosePopupsOnMouseDown(data->hwnd, TPoint{data->pt.x, data->pt.y}, static_cast<UINT>(AWParam),
                               handled);
        // A nonzero result from a mouse hook keeps the system from passing the click to its
        // window.
        if (handled) AHookResult = 1;
    } catch (...) {
        uiHandleException(nullptr);
    }
}

void ClosePopupsOnMouseDown(HWND AWindow, const TPoint& AMousePos, UINT AMessage, bool& AHandled) {
    AHandled = false;
    // Read once, so that every popup closed by this click is asked with the same key state.
    const TShiftState shift = KeyboardStateToShiftState();
    for (int i = 0; i < Shown()->Count(); ++i) {
        TuiCustomPopupWindow* popup = Shown()->Items(i);
        if (popup->IsDestroying() || !FormIsActive(popup) || IsPopupWindowOrRelated(popup, AWindow)) continue;
        TWinControl* owner = popup->OwnerControl();
        // The click must fall in the owner's form to close the popup, except when that form is
        // itself a popup that is no longer shown: its child then closes wherever the click lands.
        auto* ownerPopup = dynamic_cast<TuiCustomPopupWindow*>(OwnerFormOf(popup));
        if (!IsWindowInControlForm(owner, AWindow) && !(ownerPopup != nullptr && !ownerPopup->IsShown()))
            continue; // other popups stay open (the platform has no MDI children to look at)
        bool offer = true;
        bool onOwner = false;
        // A left press inside the owner's bounds is not offered for swallowing, so the owner
        // receives it. If IgnoresClosingClick returns true, the just-closed flag is set instead,
        // and the owner can tell not to reopen. A right press at the same point skips this block:
        // offer stays true and the same method decides whether the click is swallowed.
        if (IsOwnOrRelatedWindow(owner, AWindow, true) &&
            (AMessage == WM_LBUTTONDOWN || AMessage == WM_LBUTTONDBLCLK)) {
            TRect ownerBounds;
            popup->GetOwnerScreenBounds(ownerBounds);
            if (PtInRect(&ownerBounds, POINT{AMousePos.x, AMousePos.y})) {
                onOwner = true;
                if (popup->IgnoresClosingClick(AWindow, AMessage, AMousePos, shift))
                    popup->SetJustClosed(true);
                offer = false;
            }
        }
        // ClosePopup may free the popup; the link tells whether it still exists before its lock is
        // released.
        TuiObjectLink* link = uiAddObjectLink(popup);
        {
            // While this object lives, uiPopupInTransition() is true and BlockCaptionDeactivation
            // keeps captions from flickering as the focus moves. The deactivate lock covers the
            // same span.
            TuiPopupTransition transition;
            popup->LockDeactivate();
            try {
                // Once one popup has swallowed the click, later ones are closed without being
                // asked, so they cannot undo the answer.
                if (offer && !AHandled)
                    AHandled = popup->IgnoresClosingClick(AWindow, AMessage, AMousePos, shift);
                popup->ClosePopup();
                if (onOwner && owner != nullptr &&
                    (owner->ComponentState().Contains(csDestroying) || !owner->Visible()))
                    AHandled = true;
            } catch (...) {
                if (link->Ref != nullptr) popup->UnlockDeactivate();
                uiRemoveObjectLink(link);
                throw;
            }
            if (link->Ref != nullptr) popup->UnlockDeactivate();
        }
        uiRemoveObjectLink(link);
        i = -1; // closing changed the list: start again from the first popup
    }
}

// Unlike a mouse-down, a gesture closes the popup wherever it lands outside it, without looking at
// the owner's form.
void ClosePopupsOnGesture(HWND AWindow) {
    for (int i = 0; i < Shown()->Count(); ++i) {
        TuiCustomPopupWindow* popup = Shown()->Items(i);
        if (popup->IsDestroying() || !FormIsActive(popup) || IsPopupWindowOrRelated(popup, AWindow)) continue;
        popup->ClosePopup();
        i = -1;
    }
}

void uiPopupsInitialize() {
    ovSetHook(hkCallWndProc, &PopupCallWndProcHook);
    ovSetHook(hkGetMessage, &PopupGetMessageHook);
    ovSetHook(hkMouse, &PopupMouseHook);
    uiSetPopupOwnerLookup(&PopupOwnerWindowOf);
    RegisterClass<TuiStyleController>();
    DensityFollower = olva::win::AddScreenDensityFollower(&CloseOnDensityChange);
}

void uiPopupsFinalize() {
    olva::win::RemoveScreenDensityFollower(DensityFollower);
    DensityFollower = 0;
    uiSetPopupOwnerLookup(nullptr);
    ovReleaseHook(&PopupMouseHook);
    ovReleaseHook(&PopupGetMessageHook);
    ovReleaseHook(&PopupCallWndProcHook);
    // Must come last: a hook still in place would call Shown(), which would make a new list after
    // this one was freed.
    uiFreePopupVisibleController();
}
