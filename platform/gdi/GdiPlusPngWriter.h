// The PNG encoder the imaging interface saves with. PNG coding is the program's own: its codec lives in
// a layer above the drawing layer and installs its writer here when it is linked in; a program without it
// (the drawing layer's own tests) saves through libpng.
#pragma once

#include <cstdint>
#include <vector>

namespace gdiplus_codecs {

// Writes straight (not premultiplied) pixels of blue, green, red and alpha, rows top-down, as a PNG file:
// red, green, blue and alpha when HasAlpha, else without alpha. False when nothing could be written.
using TPngWriter = bool (*)(const std::uint32_t* Pixels, int Width, int Height, bool HasAlpha,
                            std::vector<std::uint8_t>& Out);

// The codec's writer, or null to go back to libpng.
void SetPngWriter(TPngWriter Writer);

} // namespace gdiplus_codecs
