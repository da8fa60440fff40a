// What the ribbon command driver does by hand, for tests that work a bar's links themselves (inside a
// menu's own loop, from a WhenInputWaits step).
#pragma once

#include "platform/rtl/WinTypes.h"

class TovBarItemLink;

namespace app_test {

// A left click through the mouse input, the pointer coming to rest over the point first as a hand moves.
void Click(POINT P);
// Where a link's control stands on the screen; false while it has none or stands nowhere.
bool LinkScreenRect(TovBarItemLink* Link, TRect& R);
POINT Centre(const TRect& R);

} // namespace app_test
