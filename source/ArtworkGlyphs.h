// The program's small pictures drawn in code: the progress window's picture. (The main window's button
// pictures are drawn at build time with its skin, tools/skingen.)
#pragma once

class TImage;

// A picture of a sound wave on a blue tile, Size pixels square (48 at 96 dpi), into the image's picture.
void DrawProgressPicture(TImage& Image, int Size = 48);
