// Texts too long for their room shortened where the loss hurts least: a name loses its middle, keeping its
// start and, above all, its end (the file name and its extension), and a message keeps its sentence whole
// while the long name quoted in it gives way.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/rtl/WinTypes.h"

#include <cstddef>
#include <string>

class TFont;

// Text as one line of at most Width pixels in the font selected into DC: the text itself where it fits;
// else its first HeadChars characters (fewer when they take over a third of the width), "..." and as much
// of its end as fits after them.
std::string ShortenInMiddle(HDC DC, const std::string& Text, int Width, std::size_t HeadChars);
// The same in Font.
std::string ShortenInMiddle(TFont* Font, const std::string& Text, int Width, std::size_t HeadChars);
// The characters of a path's first part: its root and first folder ("/home" of "/home/ann/a.wav"), so
// that a shortened path still says where it lies.
std::size_t PathHeadChars(const std::string& Path);

// Text wrapped with Flags (DrawText's, with DT_WORDBREAK) at Width pixels in Font takes more than MaxLines
// lines: the longest name in it (in double quotes, "<name>" standing as a word, or alone on the first of
// its lines, "<name>\nFile not found.") is shortened in its middle
// (ShortenInMiddle's way: start, "...", end) to a few lines, and as far as the whole text then fits, so that
// what the text says about the name (why it cannot be opened) still shows. The text itself when it fits or
// names nothing; when even the name's bare ends leave it too long, the text with them (what is left is then
// cut as any text is).
std::string ShortenNameToFit(TFont* Font, const std::string& Text, int Width, int MaxLines, UINT Flags);
