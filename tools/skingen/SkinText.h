// Writing a skin text: sections of "key=value" lines in the order they are given, with the value forms
// the skin reader expects (decimal integers and colours, 1/0 flags, "l,t,r,b" rectangles, "x,y"
// points). The generator writes only the keys a window needs; every other key keeps its default.
#pragma once

#include "tools/skingen/SkinArt.h"

#include <string>
#include <utility>
#include <vector>

namespace skingen {

class TSkinText {
public:
    // A skin drawn at Dpi: its rectangles, points and font heights are given in the design's 96-dpi
    // pixels and written in the pixels of that density, as the picture is drawn (edges rounded alike).
    explicit TSkinText(int Dpi = 96) : FDpi(Dpi) {}

    // Opens a section; later values go into it.
    TSkinText& Section(const std::string& Name);
    TSkinText& Text(const std::string& Key, const std::string& Value);
    TSkinText& Integer(const std::string& Key, int Value);
    TSkinText& Boolean(const std::string& Key, bool Value);
    TSkinText& Colour(const std::string& Key, TRgb Value);
    // A rectangle of the picture by its left, top, right and bottom edges; at the skin's density placed and
    // sized as TArt::AlignOn places a piece (so that faces of one size keep one size, apart).
    TSkinText& Rect(const std::string& Key, const TBox& Value);
    // The section's values below are places inside Piece (its skin rectangle): points and inner
    // rectangles, measured from its corner, which at the skin's density are measured from the nearer side
    // of the piece, as TArt::AlignOn draws it (a frame as wide on the right as on the left), and rounded
    // toward the piece's middle.
    TSkinText& Within(const TBox& Piece);
    // A point inside the section's piece.
    TSkinText& Point(const std::string& Key, int X, int Y);
    // A rectangle inside the section's piece.
    TSkinText& InnerRect(const std::string& Key, const TBox& Value);
    // The four keys of a font group.
    TSkinText& Font(const std::string& Name, int Height, TRgb Colour);

    // Each section as "[NAME]" and its lines, an empty line between sections.
    std::vector<std::string> Lines() const;
    // The lines, each ended by CR LF (the form a packed skin keeps them in).
    std::string FileText() const;

private:
    struct TSection {
        std::string Name;
        std::vector<std::pair<std::string, std::string>> Values;
    };
    // A place inside the piece along one axis, in pixels at the skin's density.
    int Inside(int Place, int PieceSize) const;

    std::vector<TSection> FSections;
    int FDpi;
    TBox FPiece;
};

} // namespace skingen
