// The keyboard navigation helper of the application menu's window: the arrows and Tab move across the
// item column, the pane and the buttons as the menu's own keys do.
#pragma once

#include "ui/bars/navigation/BarControlAccessibilityHelpers.h"

class TovBarApplicationMenuControl;

class TovBarApplicationMenuControlAccessibilityHelper : public TovBarSubMenuControlAccessibilityHelper {
public:
    explicit TovBarApplicationMenuControlAccessibilityHelper(TovBarApplicationMenuControl* AMenu);
    TovBarApplicationMenuControl* ApplicationMenu() const;
    bool TryNavigationKey(WORD& AKey, TShiftState AShift) override;
};

// The helpers of the menu's windows are made through the bar layer's helper registry.
void ovRegisterApplicationMenuHelpers();
void ovUnregisterApplicationMenuHelpers();
