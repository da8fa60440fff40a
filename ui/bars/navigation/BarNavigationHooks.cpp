/*
 * Forwards keys and mouse-downs from the bar system's hook points to the navigation controller,
 * which the hooks fetch through BarNavigationController() at each call instead of keeping a
 * pointer. Menu keys go another way: the manager is looked up from the focus, the key data is
 * split, and the key-down or key-up function gets the result. The end function empties the hook
 * points before it frees the controller, so none of them still leads there.
 */
#include "ui/bars/navigation/BarNavigationHooks.h"

#include "platform/vcl/Keyboard.h"
#include "platform/vcl/WinControl.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarRoutines.h"
#include "ui/bars/hooks/BarHooks.h"
#include "ui/bars/navigation/BarMenuKeys.h"
#include "ui/bars/navigation/BarNavigationController.h"

namespace {

bool ManagerTakesKeys(TovBarManager* AManager) {
    if (AManager == nullptr || AManager->IsCustomizingOrDesigning()) return false;
    TWinControl* owner = AManager->OwnerWinControl();
    // An owner that is absent or has no window yet does not hold keys back; an existing but
    // disabled window does, as behind a modal dialog.
    return owner == nullptr || !owner->HandleAllocated() || IsWindowEnabled(owner->Handle());
}

TovBarManager* ManagerFromWindow(HWND AWindow) {
    // GetParent answers with the owner for a popup window, so the climb also leads from a popup to
    // the window it belongs to.
    for (HWND window = AWindow; window != nullptr; window = GetParent(window))
        if (TovBarManager* manager = FindBarManagerOfWindow(window)) return manager;
    return nullptr;
}

} // namespace

TovBarManager* ovFindKeyboardBarManager() {
    for (HWND start : {GetFocus(), GetActiveWindow()}) {
        TovBarManager* manager = ManagerFromWindow(start);
        // The first manager found settles it: if it cannot take keys, the active window is not
        // tried as a second choice.
        if (manager != nullptr) return ManagerTakesKeys(manager) ? manager : nullptr;
    }
    return nullptr;
}

bool ovBarNavigationProcessMenuKey(WORD AKey, LPARAM AKeyData) {
    TovBarManager* manager = ovFindKeyboardBarManager();
    if (manager == nullptr) return false;
    const TShiftState shift = KeyboardStateToShiftState();
    const bool keyUp = (AKeyData & (LPARAM(1) << 31)) != 0;
    const bool repeat = (AKeyData & (LPARAM(1) << 30)) != 0;
    // Key data 0x40000001 is a held key: down, with repeat true. 0xC0000001 is a release, for
    // which the repeat bit is not passed on.
    return keyUp ? ovBarNavigationMenuKeyUp(manager, AKey, shift)
                 : ovBarNavigationMenuKeyDown(manager, AKey, shift, repeat);
}

void ovBarNavigationStart() {
    TovBarHookPoints& points = ovBarHookPoints();
    points.IsKeyForNavigation = [](WORD AKey, TShiftState AShift) {
        return BarNavigationController()->IsKeyForNavigation(AKey, AShift);
    };
    points.NavigationProcessKey = [](WORD AKey, TShiftState AShift) {
        BarNavigationController()->ProcessKey(AKey, AShift);
    };
    points.NavigationHasSelectedObject = [] {
        TovBarNavigationController* controller = BarNavigationController();
        // Ending a waiting window's key handling comes first; if that answers true, the hook
        // reports no selection without looking for one.
        return !controller->EndKeyboardHandlingOfWaitingWindow() &&
               controller->GetSelectedObject() != nullptr;
    };
    // A modal window disables the windows behind it: key tips shown there, or awaited, go at once.
    points.WindowDisabled = [] { BarNavigationController()->EndKeyboardHandlingOfWaitingWindow(); };
    // A character key that is no key tip ends waiting for key tips and their display, nothing more:
    // the selection of an open menu stays for the menu's own handling of the key.
    points.EndKeyboardHandling = [] {
        TovBarNavigationController* controller = BarNavigationController();
        if (controller->IsWaitingForKeyTips() || controller->AreKeyTipsShown())
            controller->EndKeyboardHandling();
    };
    points.ProcessMenuKey = ovBarNavigationProcessMenuKey;
    points.MouseDownLeavesNavigation = [](HWND AInOpenBar) {
        BarNavigationController()->MouseDown(AInOpenBar);
    };
}

void ovBarNavigationEnd() {
    TovBarHookPoints& points = ovBarHookPoints();
    points.IsKeyForNavigation = nullptr;
    points.NavigationProcessKey = nullptr;
    points.NavigationHasSelectedObject = nullptr;
    points.EndKeyboardHandling = nullptr;
    points.ProcessMenuKey = nullptr;
    points.MouseDownLeavesNavigation = nullptr;
    points.WindowDisabled = nullptr;
    ovFreeBarNavigationController();
}
