// Objects every painter uses, released when the unit ends: the indicator images (made on first use as
// drawn for the screen's density, and again after it changes), two 8 x 8 brush patterns for scroll-bar
// pages and the system check-box size, both made when the unit starts.
#pragma once

#include "platform/rtl/WinTypes.h"

class TBitmap;
class TuiImageList;

// Indicator kinds 1..6 show images 0..5: arrow, edit, insert, multi-dot, multi-arrow, filter. Good until
// the screen's density changes.
TuiImageList* uiPainterIndicatorImages();
// The normal page pattern (clBtnHighlight and clBtnFace) and the pressed one (cl3DDkShadow and black).
TBitmap* uiScrollBarPatternBitmap(bool APressed);
// Repaints both patterns in the current system colours, creating them when missing.
void RebuildScrollBarBitmaps();
// A quarter of the width and a third of the height of the system check-box bitmap.
TSize uiSystemCheckBoxSize();
// Reads the check-box size from the system bitmap.
TSize CalculateCheckBoxSize();

void uiPainterResourcesCreate();
void uiPainterResourcesDestroy();
