// The form's title "<document> - <program>" fitted to the caption's width: the document gives way first.
#pragma once

#include "platform/rtl/WinTypes.h"

#include <string>

// The document part of the title ADocumentName + ACaption shortened so that the whole fits AWidth pixels
// measured on ADC (with its font selected): the document's folders give way first (its file name stays),
// then its end; the program's caption stays whole while it fits by itself. The document name unchanged
// when everything fits, or when the caption alone does not (the title is then shortened at its end).
std::string ovFitCaptionDocumentName(HDC ADC, const std::string& ADocumentName, const std::string& ACaption,
                                     int AWidth);
