// The drawing layer's density set for a test's span (a screen of 144 or 192 dpi), the desktop's 96 again at
// its end, whatever way the test ends.
#pragma once

#include "platform/gdi/GdiDC.h"

class TScreenDensityScope {
public:
    explicit TScreenDensityScope(int Dpi) { GdiSetPixelsPerInch(Dpi); }
    ~TScreenDensityScope() { GdiSetPixelsPerInch(0); }
    TScreenDensityScope(const TScreenDensityScope&) = delete;
    TScreenDensityScope& operator=(const TScreenDensityScope&) = delete;
};
