// EnumFontFamiliesEx over the installed fonts (fontconfig): with an empty face name one call per family,
// with a face name the styles of that family. Scalable outline fonts report TRUETYPE_FONTTYPE, bitmap
// fonts RASTER_FONTTYPE. The LOGFONT handed to the callback is the first member of an ENUMLOGFONTEXA.
#pragma once

#include "platform/gdi/GdiTypes.h"

constexpr DWORD RASTER_FONTTYPE = 0x0001;
constexpr DWORD DEVICE_FONTTYPE = 0x0002;
constexpr DWORD TRUETYPE_FONTTYPE = 0x0004;
constexpr BYTE OUT_RASTER_PRECIS = 6;

struct ENUMLOGFONTEXA {
    LOGFONT elfLogFont;
    char elfFullName[64];
    char elfStyle[32];
    char elfScript[32];
};

// Return 0 to stop the enumeration.
using FONTENUMPROCA = int (*)(const LOGFONT* ALogFont, const TEXTMETRIC* AMetrics, DWORD AFontType,
                              LPARAM AParam);

// The callback's last answer (1 when nothing was enumerated). Only the face name and the character set
// of ALogFont are read; the character set selects nothing here (the fonts answer for every script).
int EnumFontFamiliesExA(HDC ADC, const LOGFONT* ALogFont, FONTENUMPROCA AProc, LPARAM AParam, DWORD AFlags);
