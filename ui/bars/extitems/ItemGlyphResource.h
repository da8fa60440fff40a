// The pictures the ready-made items embed (their glyphs, the font marks, the status bar's lamps): loaded by
// resource name as drawn for the screen's density (or the next denser one drawn), marked transparent by
// their bottom-left pixel as the bars draw them.
#pragma once

class TBitmap;

// False (and ABitmap left as it was) when no picture of that name is embedded.
bool ovBarLoadResourceBitmap(TBitmap* ABitmap, const char* AName);
