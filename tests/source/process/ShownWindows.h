// What an X server shows, asked of it directly: the process tests' window search walks every window, and a
// window another program takes away meanwhile is passed over instead of ending the walk, as a tool's
// search does (xdotool gives up on the server's error).
#pragma once

#include <string>
#include <vector>

struct TShownWindow {
    unsigned long Id = 0;
    std::string Name; // _NET_WM_NAME in UTF-8, else WM_NAME
};

// The viewable windows of `Display` (":<number>") that carry a name, parents before their children; none
// when the server cannot be reached.
std::vector<TShownWindow> ShownWindows(const std::string& Display);

// The window holding the keyboard focus (0 for none, 1 for the pointer's root) and the one the window
// manager names active (_NET_ACTIVE_WINDOW, 0 for none), as the server has them now.
struct TKeyboardHolders {
    unsigned long Focus = 0;
    unsigned long Active = 0;
};
TKeyboardHolders KeyboardHolders(const std::string& Display);
