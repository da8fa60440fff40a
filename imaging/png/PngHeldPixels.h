// 8-bit pixels between the file's sample order (red, green, blue, then alpha) and the held rows (blue,
// green, red; alpha in its own plane): the loops most pictures are read and written through.
#pragma once

#include <cstdint>

namespace png_held_pixels {
// Count RGB pixels into held BGR, or held BGR into RGB (the same exchange of red and blue).
void SwapRedBlue(const std::uint8_t* From, std::uint8_t* To, int Count);
// Count RGBA pixels into held BGR and the alpha plane.
void RgbaToHeld(const std::uint8_t* Rgba, std::uint8_t* Held, std::uint8_t* Alpha, int Count);
// The same two into rows that hold zeros (a new picture's planes): runs of pixels whose file bytes are all
// zero are left as they are, so a transparent or black area never touches its memory.
void SwapRedBlueOntoZeros(const std::uint8_t* From, std::uint8_t* To, int Count);
void RgbaToHeldOntoZeros(const std::uint8_t* Rgba, std::uint8_t* Held, std::uint8_t* Alpha, int Count);
// Count held BGR pixels and their alpha into RGBA.
void HeldToRgba(const std::uint8_t* Held, const std::uint8_t* Alpha, std::uint8_t* Rgba, int Count);
} // namespace png_held_pixels
