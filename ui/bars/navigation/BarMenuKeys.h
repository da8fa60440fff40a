// Handling of Alt, F10 and Alt+letter when no bar is active, as passed on by the keyboard hook. Alt on
// its own (or F10, if the manager assigns it to the menu) starts the key-tip delay; letting go without
// another key switches to navigation and eats the key. Alt+letter activates the main-menu entry with
// that accelerator if it is unique, and only selects it when others share the letter.
#pragma once

#include "platform/rtl/WinTypes.h"
#include "platform/vcl/ControlTypes.h"

class TovBarManager;
class TovBarAccessibilityHelper;

// The container whose key tips Alt shows and where navigation starts: the root the focused window's form
// offers (a ribbon's, through the hook points), else the main-menu bar's helper (null when the manager
// has no main-menu bar on screen).
TovBarAccessibilityHelper* ovBarKeyboardContainer(TovBarManager* AManager);
// A key went down; ARepeat for the keyboard's auto-repeat. True when the key is consumed.
bool ovBarNavigationMenuKeyDown(TovBarManager* AManager, WORD AKey, TShiftState AShift, bool ARepeat);
bool ovBarNavigationMenuKeyUp(TovBarManager* AManager, WORD AKey, TShiftState AShift);
// Alt+letter on the main menu. True when an item took the key.
bool ovBarNavigationMenuAccel(TovBarManager* AManager, WORD AKey, TShiftState AShift);
