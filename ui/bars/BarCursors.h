// The bar system's cursors in the screen's cursor table: dragging a command or toolbar (move, copy,
// refused) and sizing an edit item's width. Made at the bar unit's start from the embedded pictures drawn
// for the screen's density.
#pragma once

#include "platform/vcl/ControlTypes.h"

inline constexpr TCursor crovBarDragCursor = 1041;
inline constexpr TCursor crovBarDragCopyCursor = 1042;
inline constexpr TCursor crovBarDragNoDropCursor = 1043;
inline constexpr TCursor crovBarEditSizingCursor = 1044;

// Loads the cursors of the screen's density into their slots (those loaded before are freed: loading
// again after a change of density takes the new one's); a missing or broken picture leaves its slot empty.
void ovBarLoadCursors();
void ovBarFreeCursors();
