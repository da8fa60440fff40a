// How an edit box draws an input method's composition over the text it shows: every stretch the method
// marks underlined, the clause it converts now selected. Shared by the single-line and multi-line boxes.
#pragma once

#include "platform/vcl/Graphics.h"
#include "platform/win/InputComposition.h"

#include <string>
#include <vector>

// The composition's stretches as they are drawn: kept within its text, in order; a composition the
// method marks no stretch of is one underlined stretch.
std::vector<olva::win::TCompositionSpan> CompositionStretches(const olva::win::TComposition& Composition);

// Draws one stretch of a line: Cell spans the stretch's characters across the line's height, Text is
// what they show (drawn again on the selection colour for the selected clause), TextColor the line's
// colour. The underline stops short of the cell's right end, so that clauses side by side read apart.
void PaintCompositionStretch(HDC DC, const RECT& Cell, olva::win::TCompositionLook Look,
                             const std::string& Text, COLORREF TextColor);
