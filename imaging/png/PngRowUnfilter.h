// The reader's side of the row filters: a filtered row turned back into its samples in place, against the
// row above (zeros for a pass's first row).
#pragma once

#include <cstdint>

// Undoes filter Type on Size bytes of Row; Offset is the byte distance of the left neighbour (one pixel,
// at least one byte). False when Type is none of the five filters, which means the data are damaged.
bool PngUnfilterRow(int Type, std::uint8_t* Row, const std::uint8_t* Prior, int Size, int Offset);
