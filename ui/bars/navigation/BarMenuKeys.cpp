/*
 * Turns Alt, F10 and Alt with a letter into navigation of the bars. Pressing a menu key starts the
 * wait for key tips, and releasing it enters navigation mode and shows them; any other key ends
 * the wait and is tried as an accelerator of the main menu. The two halves share the controller's
 * AltAlone flag, set on the way down and cleared on the way up.
 */
#include "ui/bars/navigation/BarMenuKeys.h"

#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/hooks/BarHooks.h"
#include "ui/bars/itemcontrols/SubItemControl.h"
#include "ui/bars/navigation/BarHelperRegistry.h"
#include "ui/bars/navigation/BarNavigationController.h"

namespace {

TCustomovBarControl* MainMenuControl(TovBarManager* AManager) {
    TovBar* bar = AManager != nullptr ? AManager->GetMainMenuBar() : nullptr;
    return bar != nullptr ? dynamic_cast<TCustomovBarControl*>(bar->GetControl()) : nullptr;
}

// Alt counts even with Shift held, but not with Ctrl; F10 counts only without modifiers and if the
// manager allows it.
bool IsMenuKey(TovBarManager* AManager, WORD AKey, TShiftState AShift) {
    if (AKey == VK_MENU) return !AShift.Contains(ssCtrl);
    return AKey == VK_F10 && AShift.empty() && AManager->UseF10ForMenu;
}

} // namespace

TovBarAccessibilityHelper* ovBarKeyboardContainer(TovBarManager* AManager) {
    // A provider's root wins over the main menu, which serves only as a fallback and only while
    // visible.
    if (const auto& provider = ovBarHookPoints().NavigationRoot) {
        HWND window = GetFocus();
        if (window == nullptr) window = GetActiveWindow();
        if (TovBarAccessibilityHelper* root = provider(window)) return root;
    }
    TCustomovBarControl* control = MainMenuControl(AManager);
    return control != nullptr && control->IsVisible() ? ovBarControlHelper(control) : nullptr;
}

bool ovBarNavigationMenuKeyDown(TovBarManager* AManager, WORD AKey, TShiftState AShift, bool ARepeat) {
    if (AManager == nullptr) return false;
    TovBarNavigationController* controller = BarNavigationController();
    if (!IsMenuKey(AManager, AKey, AShift)) {
        controller->EndKeyTipWait(false);
        return ovBarNavigationMenuAccel(AManager, AKey, AShift);
    }
    // A held key repeats its key down; only the first one may set the flag and start the wait.
    if (ARepeat) return false;
    controller->SetAltAlone(true);
    if (TovBarAccessibilityHelper* container = ovBarKeyboardContainer(AManager)) {
        IovBarKeyTipWindowsManager* windows = nullptr;
        if (container->SupportsKeyTips(windows)) controller->BeginKeyTipWait(container);
    }
    return false;
}

bool ovBarNavigationMenuKeyUp(TovBarManager* AManager, WORD AKey, TShiftState AShift) {
    if (AManager == nullptr) return false;
    TovBarNavigationController* controller = BarNavigationController();
    const bool altAlone = AKey == VK_MENU && controller->AltAlone();
    const bool f10 = AKey == VK_F10 && AShift.empty() && AManager->UseF10ForMenu;
    if (!altAlone && !f10) {
        controller->EndKeyTipWait(false);
        return false;
    }
    controller->SetAltAlone(false);
    TovBarAccessibilityHelper* container = ovBarKeyboardContainer(AManager);
    if (container == nullptr) return false;
    // Entering navigation mode can run code that releases the container, which is still needed
    // below.
    TovBarHelperRef keep(container);
    controller->EnterNavigationMode(container);
    IovBarKeyTipWindowsManager* windows = nullptr;
    if (container->SupportsKeyTips(windows)) {
        // Released before the wait ran out: the key tips show at once.
        if (!controller->IsWaitingForKeyTips() && !controller->AreKeyTipsShown())
            controller->BeginKeyTipWait(container);
        controller->EndKeyTipWait(true);
    }
    return true;
}

bool ovBarNavigationMenuAccel(TovBarManager* AManager, WORD AKey, TShiftState AShift) {
    if (!AShift.Contains(ssAlt)) return false;
    TCustomovBarControl* bar = MainMenuControl(AManager);
    TovBarItemLinks* links = bar != nullptr ? bar->ItemLinks() : nullptr;
    if (links == nullptr) return false;
    TShiftState shift = AShift;
    // Alt is taken out before the search, so Alt+Shift+F is looked up as F with Shift.
    shift.Exclude(ssAlt);
    TovBarItemLink* link = links->FindItemWithAccel(AKey, shift, nullptr);
    if (link == nullptr || link->Item() == nullptr || !link->Item()->GetEnabled()) return false;
    // Searching on from the first match and arriving at it again means that no other item has this
    // accelerator.
    TovBarItemLink* next = links->FindItemWithAccel(AKey, shift, link);
    TovBarItemControl* control = link->Control();
    if (control == nullptr) return false;
    const bool unique = next == link;
    // Taking the focus can destroy the bar, so the click below depends on this weak link.
    TWeakLink<TCustomovBarControl> alive(bar);
    // With several matches the first only gets the focus and is not clicked, leaving the choice to
    // the user. A single match that closes menus on click is clicked without the bar taking the
    // focus.
    if (!(control->CloseMenusOnClick() && unique)) bar->BarGetFocus(control);
    if (unique && alive) {
        if (dynamic_cast<TovBarSubItemControl*>(control) != nullptr) bar->SetMouseDownState(true);
        control->Click(false);
    }
    return true;
}
