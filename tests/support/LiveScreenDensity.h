// The screen's density changed as the desktop changes it while the program runs: the libraries' density
// followers run and every top-level window hears of it. The scope's end changes it back to 96 the same way,
// whatever way the test ends.
#pragma once

#include "platform/win/Screen.h"

class TLiveScreenDensity {
public:
    explicit TLiveScreenDensity(int Dpi) { olva::win::SetScreenDensity(Dpi); }
    ~TLiveScreenDensity() { olva::win::SetScreenDensity(96); }
    TLiveScreenDensity(const TLiveScreenDensity&) = delete;
    TLiveScreenDensity& operator=(const TLiveScreenDensity&) = delete;
};
