// Text helpers the standard controls share: measuring with a font away from painting, and drawing a
// caption the way an enabled or a disabled control shows it.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/rtl/WinTypes.h"

#include <string>
#include <string_view>
#include <vector>

class TFont;

// The size of Text in Font (no prefix handling); the height of an empty text is the font's line height.
SIZE StdCtrlsTextExtent(TFont* Font, const std::string& Text);
int StdCtrlsLineHeight(TFont* Font);
// The rectangle DrawText lays Text out in (DT_CALCRECT added to Flags), starting from Rect.
RECT StdCtrlsMeasureText(TFont* Font, const std::string& Text, RECT Rect, UINT Flags);
// What fits of Text in at most MaxLines lines of Width pixels when wrapped with Flags (DrawText's, with
// DT_WORDBREAK): Text itself when it fits, else its start ended with "..." on the last line. Only as much
// of a long text is measured as the lines could show, so a text of megabytes costs no more than a page.
std::string StdCtrlsFitText(TFont* Font, const std::string& Text, int Width, int MaxLines, UINT Flags);
// The pen position after each character of Text, measured once (Text's characters, not its bytes).
std::vector<int> StdCtrlsCharacterEdges(TFont* Font, std::u32string_view Text);
// Draws Text with DrawText's Flags in Rect: in TextColor, or when disabled in DisabledColor (the
// system's grey text when CLR_INVALID).
void StdCtrlsDrawCaption(HDC DC, TFont* Font, const std::string& Text, RECT Rect, UINT Flags, bool Enabled,
                         COLORREF TextColor, COLORREF DisabledColor = CLR_INVALID);
