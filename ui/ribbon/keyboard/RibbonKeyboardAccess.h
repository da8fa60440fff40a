// Where the ribbon plugs into the bars' keyboard navigation: the navigation root a window's form offers
// (its ribbon's), and the helpers the ribbon's docks get. Started with the ribbon unit, ended with it.
#pragma once

#include "platform/rtl/WinTypes.h"

class TovBarAccessibilityHelper;

// The root of keyboard navigation for the window's form: none without a ribbon, for a ribbon that is not
// visible, hidden for any reason but its form's auto-hide mode (the key tips reveal it), or that shows
// neither its tabs nor its groups; the open application menu while it is shown; else the ribbon's helper.
TovBarAccessibilityHelper* GetRibbonNavigationRoot(HWND AWnd);

void ovRibbonKeyboardAccessStart();
void ovRibbonKeyboardAccessEnd();
