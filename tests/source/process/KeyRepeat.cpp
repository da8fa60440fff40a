#include "tests/source/process/OwnDisplay.h"

#include <X11/Xlib.h>

// The server's own repeat of a held key is switched off for every client (a setting of the server, which
// stays while it runs): xdotool presses and releases each key it is told to, and a tool that is kept
// waiting between the two on a loaded machine held it long enough for the server to repeat it.
bool KeysNeverRepeat(const std::string& Display) {
    ::Display* display = XOpenDisplay(Display.c_str());
    if (display == nullptr) return false;
    XAutoRepeatOff(display);
    XSync(display, False);
    XCloseDisplay(display);
    return true;
}
