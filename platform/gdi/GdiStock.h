// Stock objects shared by every DC (internal).
#pragma once

#include "platform/rtl/WinTypes.h"

namespace gdi_stock {
// The 1x1 monochrome bitmap every memory DC starts with.
HBITMAP DefaultBitmap();
// A solid brush DeleteObject leaves alone and whose colour can change in place later: the system-colour
// brushes, whose handles callers keep across a change of the system colours.
HBRUSH MakeRecolorableBrush(COLORREF color);
// Gives such a brush a new colour: every DC it is selected into, and every later fill, uses it. Other
// brushes keep theirs.
void RecolorBrush(HBRUSH brush, COLORREF color);
} // namespace gdi_stock
