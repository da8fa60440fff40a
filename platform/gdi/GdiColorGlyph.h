// The picture of a colour glyph (an emoji) at the size of the line it stands in (internal). Colour fonts
// often hold their glyphs as pictures of one fixed size, far larger than a line of user-interface text:
// each picture is scaled with an area filter, so that it keeps its colours and shapes rather than
// dropping most of its pixels.
#pragma once

#include "platform/gdi/GdiFont.h"

#include <cstdint>

// Fills `glyph` (all but its advance) from a premultiplied B, G, R, A picture of `width` x `height`
// pixels, `pitch` bytes a row, whose left edge stands `left` pixels right of the pen and whose top row
// `top` rows above the baseline, scaled by `scale`.
void MakeColorGlyph(const std::uint8_t* pixels, int width, int height, int pitch, int left, int top,
                    double scale, TGlyph& glyph);
