// The ribbon's groups area as the windows standing on it draw it: each group, the groups row and the
// collapsed-group popup paint the slice of the area behind them, so the groups seem to stand on one panel.
#pragma once

#include "platform/rtl/WinTypes.h"

class TovCustomRibbon;

// Draws the groups area over R of ADC (R: the whole area in the DC's coordinates, usually larger than
// what the DC shows). AAllowContextColor: a contextual tab's tint shows through; AInPopup: the area of a
// popup (the minimized ribbon's or a collapsed group's).
void ovRibbonDrawGroupsArea(TovCustomRibbon* ARibbon, HDC ADC, const TRect& R, bool AAllowContextColor,
                            bool AInPopup);
