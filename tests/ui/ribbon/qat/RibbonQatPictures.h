// Pictures of what the quick access toolbar opens: its popups are top-level windows of their own, so they
// are cut from the composed screen rather than from the form.
#pragma once

#include "platform/rtl/WinTypes.h"

#include <string>

// The screen around both rectangles (8 pixels more on every side) as build/test-output/ribbon/qat/AName.
void SaveScreenPictureAround(const TRect& AFirst, const TRect& ASecond, const std::string& AName);
