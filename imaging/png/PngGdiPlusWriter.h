// The codec as the GDI+ stand-in's PNG encoder.
#pragma once

// Makes the GDI+ stand-in save PNG files through this codec. Done once when the codec is linked into a
// program (it only sets the stand-in's writer, so the order of start-up does not matter).
void PngCodecInstallGdiPlusWriter();
