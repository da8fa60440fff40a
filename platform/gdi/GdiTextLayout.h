// Layout of text that cannot be drawn a character at a time (internal): right-to-left runs put in their
// visual order by the bidirectional algorithm, and each run of one direction and one face shaped, so that
// joined scripts take their joined forms and marks sit on their letters. Text without such characters
// keeps the plain road of one glyph a character.
#pragma once

#include "platform/gdi/GdiFont.h"

#include <cstddef>
#include <vector>

namespace gdi_text {

// Whether a run needs this layout: it holds a right-to-left, joined or combining character, or a mark
// that sets the direction. The test is a compare a character for Latin text.
bool NeedsComplexLayout(const char32_t* chars, std::size_t count);
// Whether the character is shown as an emoji where nothing asks otherwise (Unicode's Emoji_Presentation:
// the faces 😀..🙀, ⚡, ⌚): drawn by a colour face first, as the desktop's text libraries choose, even
// when the text face has an outline of it.
bool PresentsAsEmoji(char32_t c);

struct TComplexLayout {
    // Per character, in the text's order: the pixels it moves the pen (the whole advance of a cluster
    // on its first character, 0 on the others).
    std::vector<int> Advances;
    // The characters from left to right as they show: VisualToLogical[k] is the index of the k-th.
    std::vector<int> VisualToLogical;
    // Per character: the first character of the cluster it belongs to.
    std::vector<int> ClusterOf;
    // The glyphs from left to right (clusters name the first character they draw).
    std::vector<TShapedGlyph> Glyphs;
};

// Lays out a line in a left-to-right paragraph (the reading order of the program's texts): levels by the
// bidirectional algorithm, runs reordered, each run of one level and one face shaped by that face.
TComplexLayout LayOutComplex(TFontFace& face, const char32_t* chars, std::size_t count);

// Where each glyph of a laid-out line goes, for characters that move the pen by `advances` (the layout's
// own or other spacing, given widths or tabs): Left[i] is the left edge of character i as it shows, and
// GlyphX[g] the pen of glyph g, both in pixels from the line's left end.
struct TGlyphPlaces {
    std::vector<int> Left;
    std::vector<int> GlyphX;
    std::vector<int> GlyphRise; // pixels above the baseline
};
TGlyphPlaces PlaceGlyphs(const TComplexLayout& layout, const std::vector<int>& advances);

} // namespace gdi_text
