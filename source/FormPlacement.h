// Window placement kept in the settings file, and the placement arithmetic that keeps windows on
// the screen. Windows hand their bounds in and take the result back; nothing here touches a window.
#pragma once

#include "platform/rtl/WinTypes.h"

#include <string>

struct TGlobalVars;

struct TFormPlacement {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Maximized = false;
    friend bool operator==(const TFormPlacement&, const TFormPlacement&) = default;
};

// The stored height is the window's height plus this (the caption the first versions did not count).
inline constexpr int StoredHeightExtra = 23;

// Places and sizes are stored in the pixels of a 96-dpi screen: a length of the screen's pixels (LOGPIXELSY)
// so stored, and back. The region, bookmark and analysis windows' places in the settings record are kept so
// too.
int StoredPixels(int OnScreen);
int ScreenPixels(int Stored);
TFormPlacement StoredPlacement(const TFormPlacement& OnScreen);
TFormPlacement ScreenPlacement(const TFormPlacement& Stored);

// Places and sizes are stored in the pixels of a 96-dpi screen and taken to and from the screen's density
// (LOGPIXELSY), so that a window kept at one density opens at the same size for the eye at another.
//
// Reads "x", "y", "width", "height" and "maximized" of `section` from the file at `path` (the settings
// file when `path` is blank), with the window's current values as defaults, and fits the result on
// `screen`: no larger than the screen, moved in from the right and bottom edges, never left of or above
// it. Stored sizes that are not positive keep the window's size.
void RestoreFormPlacement(const std::string& section, TFormPlacement& window, const TRect& screen,
                          const std::string& path = "");

// Writes "x", "y", "height" (height + StoredHeightExtra), "width" and "maximized", in this order.
// Raises EIniFileException "Unable to write to <path>" when the file cannot be written.
void SaveFormPlacement(const std::string& section, const TFormPlacement& window,
                       const std::string& path = "");

// The size and position rules of RestoreFormPlacement, applied to given bounds.
TFormPlacement FitOnScreen(TFormPlacement window, const TRect& screen);

// Where a tool window goes on the main window when its place is not wholly on it (the main window moved
// since the place was kept): the nearest place on it, never onto its top, which holds its caption and
// ribbon (the marker lists, which keep to the main window's lower part), or its middle (the frequency
// analysis window, which stays on top of it).
enum class TToolWindowNook { NearestBelowCaption, Middle };

// Where a tool window of the main window opens: its remembered place, where that lies wholly on the main
// window (`owner`), else brought onto it as `nook` says; then onto `workArea`, so that it opens on the
// main window and on the screen however far the main window moved since. When another tool window shows
// at `beside` and the place would cover part of it, the window goes right above it, below it, left or
// right of it instead: the first of these that stays clear of it on the main window, else on the screen,
// else the one that covers least of it.
TFormPlacement PlaceToolWindow(const TFormPlacement& window, const TRect& owner, const TRect& workArea,
                               const TRect* beside = nullptr,
                               TToolWindowNook nook = TToolWindowNook::NearestBelowCaption);

// Where a tool window that shows goes when the main window changed from `ownerBefore` to `ownerNow`: a move
// takes it along as far; a change of size (maximized, restored, sized from an edge), which moves no part
// of the main window the tool window stands on, keeps it where it is when it is still wholly on the main
// window, else brings it onto it (PlaceToolWindow). Either way it stays on `workArea`.
TFormPlacement FollowMainWindow(const TFormPlacement& window, const TRect& ownerBefore, const TRect& ownerNow,
                                const TRect& workArea,
                                TToolWindowNook nook = TToolWindowNook::NearestBelowCaption);

// Keeps the region, bookmark and frequency analysis windows of the record (in stored pixels) on `screen`.
void KeepToolWindowsOnScreen(TGlobalVars& vars, const TRect& screen);

// Window places for a first start, before any were saved: a main window of 900 x 560 96-dpi pixels in the
// middle of `screen` (the work area, clear of the desktop's panels), the two marker lists tucked into its
// lower right corner (their places in the record in stored pixels). Returns the main window's place on the
// screen.
TFormPlacement ApplyFirstStartPlacement(TGlobalVars& vars, const TRect& screen);
