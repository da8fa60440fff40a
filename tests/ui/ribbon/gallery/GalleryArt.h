// The gallery tests' own pictures, drawn in code: fade-curve thumbnails (fade in, fade out, cross-fade in
// eight curve shapes) and colour swatches. Shared by the layout pictures and the gallery demo.
#pragma once

#include "platform/vcl/Graphics.h"

#include <string>

class TBitmap;

namespace gallery_art {

enum TFadeKind { fkFadeIn, fkFadeOut, fkCrossFade };
constexpr int FadeShapeCount = 8;

// The name of a curve shape ("Linear", "Logarithmic", …).
std::string FadeShapeName(int AShape);
// Draws a ASize x ASize thumbnail of the curve into ABitmap (resized to it).
void DrawFadeThumbnail(TBitmap* ABitmap, TFadeKind AKind, int AShape, int ASize);
// A swatch of the colour with a darker rim, AWidth x AHeight.
void DrawSwatch(TBitmap* ABitmap, TColor AColor, int AWidth, int AHeight);
// Sixteen swatch colours of a palette, by index (0..15).
TColor SwatchColor(int AIndex);

} // namespace gallery_art
