// The picture on the CD dialog's database lookup button, drawn in code: a silver disc with a blue
// globe in front of it, 24 x 24 with soft edges at 96 dpi; drawn from its shapes at any size.
#pragma once

#include <memory>

class TPngPicture;

std::unique_ptr<TPngPicture> MakeLookupGlyph(int Size = 24);
