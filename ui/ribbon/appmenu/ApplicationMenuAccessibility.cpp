#include "ui/ribbon/appmenu/ApplicationMenuAccessibility.h"

#include "platform/win/WinKeys.h"
#include "ui/bars/navigation/BarHelperRegistry.h"
#include "ui/ribbon/appmenu/ApplicationMenuControl.h"

namespace {

int HelperFactoryId = -1;

} // namespace

TovBarApplicationMenuControlAccessibilityHelper::TovBarApplicationMenuControlAccessibilityHelper(
    TovBarApplicationMenuControl* AMenu)
    : TovBarSubMenuControlAccessibilityHelper(AMenu) {}

TovBarApplicationMenuControl* TovBarApplicationMenuControlAccessibilityHelper::ApplicationMenu() const {
    return static_cast<TovBarApplicationMenuControl*>(Menu());
}

bool TovBarApplicationMenuControlAccessibilityHelper::TryNavigationKey(WORD& AKey, TShiftState AShift) {
    if (!IsOwnerAlive()) return true;
    switch (AKey) {
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_TAB:
        // The menu consumes them, whether or not something moved.
        ApplicationMenu()->NavigateKey(AKey, AShift);
        return true;
    default:
        return TovBarSubMenuControlAccessibilityHelper::TryNavigationKey(AKey, AShift);
    }
}

void ovRegisterApplicationMenuHelpers() {
    if (HelperFactoryId >= 0) return;
    HelperFactoryId =
        ovRegisterBarControlHelperFactory([](TCustomovBarControl* AControl) -> TovBarAccessibilityHelper* {
            if (auto* menu = dynamic_cast<TovBarApplicationMenuControl*>(AControl))
                return new TovBarApplicationMenuControlAccessibilityHelper(menu);
            return nullptr;
        });
}

void ovUnregisterApplicationMenuHelpers() {
    if (HelperFactoryId < 0) return;
    ovUnregisterBarControlHelperFactory(HelperFactoryId);
    HelperFactoryId = -1;
}
