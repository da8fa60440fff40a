// The font machinery's first use (reading the font configuration and its caches, opening the default
// faces) done on a thread of its own while the program starts: otherwise the first text the window
// measures waits for it, from a few to a few tens of milliseconds.
#pragma once

#include <thread>

class TFontWarmup {
public:
    // Made before the program measures any text; the faces of the default font, plain and bold, are
    // ready in the font cache once the thread is done.
    TFontWarmup();
    ~TFontWarmup(); // waits for the thread
    TFontWarmup(const TFontWarmup&) = delete;
    TFontWarmup& operator=(const TFontWarmup&) = delete;

private:
    std::thread FThread;
};
