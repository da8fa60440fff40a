// Font faces behind font handles (internal): the built-in test font with fixed metrics, and scalable
// faces through FreeType and fontconfig. A face gives the text metrics and 8-bit glyph coverage maps (and
// the pictures of colour glyphs, emoji); a scalable face draws the characters it lacks with a fallback face
// fontconfig names for them, and shapes runs of joined or right-to-left scripts through HarfBuzz.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TGlyph {
    int Advance = 0;       // pixels to the next glyph
    int Left = 0, Top = 0; // bitmap position relative to the pen on the baseline (Top: rows above it)
    int Width = 0, Height = 0;
    std::vector<std::uint8_t> Coverage; // Width x Height, 0..255
    // A colour glyph's own pixels, Width x Height premultiplied B, G, R, A (blue in the low byte), drawn
    // as they are whatever the text colour; Coverage then holds their alpha. Empty for the glyphs drawn
    // in the text colour.
    std::vector<std::uint32_t> Color;
    bool InColor() const { return !Color.empty(); }
};

class TFontFace;

// One glyph of a shaped run. Positions are in 1/64 pixel.
struct TShapedGlyph {
    TFontFace* Face = nullptr; // the face that draws it
    std::uint32_t Id = 0;      // a glyph index of Face (or, for faces without indices, a code point)
    int Cluster = 0;           // the text index of the first character the glyph belongs to
    int Advance = 0, XOffset = 0, YOffset = 0;
};

class TFontFace {
public:
    virtual ~TFontFace() = default;
    const TEXTMETRIC& Metrics() const { return FMetrics; }
    const std::string& FamilyName() const { return FFamily; }
    // The glyph of a Unicode code point (a missing one gives the face's fallback glyph).
    virtual const TGlyph& Glyph(char32_t codePoint) = 0;
    // The face that draws a character: this one, or the fallback face for a character it lacks (itself
    // when no face has it).
    virtual TFontFace& FaceFor(char32_t) { return *this; }
    // The face that draws a character as a colour picture, as the emoji presentation selector after it
    // asks: a colour face that has it, else the one FaceFor names.
    virtual TFontFace& ColorFaceFor(char32_t c) { return FaceFor(c); }
    // Whether the face has a glyph of its own for a character.
    virtual bool Has(char32_t) const { return true; }
    // The glyph of a TShapedGlyph::Id of this face.
    virtual const TGlyph& GlyphById(std::uint32_t id) { return Glyph(char32_t(id)); }
    // Shapes text[start, start + length), of one script (an ISO 15924 tag, as HarfBuzz names scripts)
    // in one direction (the rest of the text is the context joined scripts look at) and appends its
    // glyphs in visual order, left to right. Every character must be one this face draws (FaceFor).
    // Faces that cannot shape give a glyph a character, by code point.
    virtual void Shape(const char32_t* text, int textLength, int start, int length, bool rightToLeft,
                       std::uint32_t script, std::vector<TShapedGlyph>& glyphs);
    // Underline and strike-out lines: top row relative to the cell top, and thickness.
    int UnderlineTop = 0, UnderlineThickness = 1;
    int StrikeOutTop = 0, StrikeOutThickness = 1;
    bool Underline = false, StrikeOut = false;
    bool Antialiased = true;
    int Escapement = 0; // tenths of a degree, counter-clockwise

protected:
    TEXTMETRIC FMetrics;
    std::string FFamily;
};

// The face for a logical font (cached; faces are shared by fonts asking for the same thing).
std::shared_ptr<TFontFace> GdiResolveFontFace(const LOGFONT& font);
