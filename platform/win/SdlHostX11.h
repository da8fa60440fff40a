// What the SDL presenter needs to know of the X server that SDL does not tell: the descriptor of the
// display connection (so that the message loop can sleep until host events come) and what the window
// manager does, if one runs. On Wayland the answers are "unknown" and "a manager that does everything"
// (the compositor manages every window); drivers without a screen have no manager.
#pragma once

#include "platform/rtl/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TSurface;
struct SDL_Window;
struct SDL_SysWMmsg;
union SDL_Event;

namespace olva::win {

struct THostKeyEvent;

// The display connection's descriptor, readable when host events arrive; -1 when unknown.
int HostDisplayDescriptor(SDL_Window* window);

// Where the pointer is on the screen and whether its first button is down, asked of the server now (SDL
// answers from what it last saw); false when the host cannot tell.
struct THostPointer {
    int X = 0, Y = 0;
    bool FirstButtonDown = false;
};
bool HostPointerNow(SDL_Window* window, THostPointer& pointer);

// Where the host window's top-left corner is on the screen, asked of the server now: a reparenting
// manager's moves reach SDL relative to its frame, or (the first one made by another client) not at
// all, so SDL's idea of the place may be stale. False when the host cannot tell.
bool HostPositionNow(SDL_Window* window, int& x, int& y);
// Whether a host event (SDL_SYSWMEVENT) tells that a host window was configured (moved or sized) or
// given a new frame.
bool HostEventConfigures(const SDL_Event& event);
// Whether such a host event is about `window` itself (not its frame or another window).
bool HostEventIsAbout(const SDL_Event& event, SDL_Window* window);
// Whether a host event (SDL_SYSWMEVENT, which comes before SDL's own event for the same key) is a key
// pressed or let go; if so, `choosesCharacters` says whether the layout makes that key choose the
// characters of the others (AltGr: a third level or another group) rather than be a modifier of its own.
// SDL reports such a key as the right Alt.
bool HostKeyEventOf(const SDL_Event& event, bool& choosesCharacters);
// Whether a host event is a key pressed; if so, `typesText` says whether the key types a character when no
// input method takes it (SDL sends no text for a control character).
bool HostKeyPressOf(const SDL_Event& event, bool& typesText);
// A host key event (SDL_SYSWMEVENT) as an input method reads it: the key symbol the layout gives it with
// the modifiers held (Shift, Caps Lock), the key's hardware code as IBus counts them (the X key code less
// 8), and the modifiers' state, with IBusReleaseMask for a key let go. False for any other event.
struct THostKey {
    std::uint32_t Symbol = 0;
    std::uint32_t Code = 0;
    std::uint32_t State = 0;
};
bool HostKeyOf(const SDL_Event& event, THostKey& key);
// A host key event as the key watchers read it (HostKeyWatch.h); false for any other event.
bool HostWatchedKeyOf(const SDL_Event& event, THostKeyEvent& key);
// A copy of a host event's message (null for other events), valid after SDL reuses its own.
std::shared_ptr<SDL_SysWMmsg> HostMessageCopy(const SDL_Event& event);
// Moves and sizes a host window that is not shown, in one request, and waits until the server has done
// it; SDL takes the new place and size from the server's configure event when it next reads events.
// False on other hosts.
bool HostPlaceUnshown(SDL_Window* window, int x, int y, int width, int height);

// How the window manager holds a host window now, as the server has it (SDL's own idea of it may lag a
// step behind: it takes the end of a minimize for a restore from maximized too).
struct THostState {
    bool Hidden = false;    // minimized, or hidden with the window it belongs to
    bool Maximized = false; // maximized both ways
};
// False when the host cannot tell.
bool HostStateNow(SDL_Window* window, THostState& state);

struct THostManager {
    bool Runs = false;          // a window manager minimizes (iconifies) host windows
    bool MovesAndSizes = false; // it moves and sizes a window on request, following the mouse
};
THostManager HostWindowManager(SDL_Window* window);

// Names the host window for the manager, task bars and pagers: the desktop conventions' names
// (_NET_WM_NAME, _NET_WM_ICON_NAME) in UTF-8, and the legacy ones (WM_NAME, WM_ICON_NAME) in Latin-1 where
// every character of the title has a place there, else as compound text.
void HostSetTitle(SDL_Window* window, const std::string& title);

// Which program a host window belongs to, for the window manager, task bars and window switchers.
struct THostIdentity {
    std::string Name; // the instance of its class: the program file's name
    std::string Id;   // the program's id on the desktop (its desktop entry's name); empty: SDL's class stays
    // The icon at several sizes, as the desktop conventions' icon property holds it: for each picture its
    // width, its height, then its pixels row by row as 0xAARRGGBB with straight alpha.
    std::vector<unsigned long> Icon;
};
// The icon property's contents for pictures of straight alpha (TSurface pixels).
std::vector<unsigned long> HostIconOf(const std::vector<std::shared_ptr<TSurface>>& pictures);
// Gives a host window, before it is first shown, the class WM_CLASS (instance and class; the class is the
// program's id, which task bars match with the desktop entry's StartupWMClass), the id as GTK and KDE
// desktops read it (_GTK_APPLICATION_ID, _KDE_NET_WM_DESKTOP_FILE: the entry's name without ".desktop"),
// and the icon (_NET_WM_ICON). Nothing on other hosts.
void HostSetIdentity(SDL_Window* window, const THostIdentity& identity);

// From now on a lost display connection (a logout, a server that went away) first runs the display
// loss actions (DisplayLoss.h), then the handler that was there before (which ends the process). Set
// after the host's own start, which may install a handler of its own: that one is kept behind ours.
// SIGPIPE, when it has its default action, is ignored: a write to the lost connection then fails and
// comes to the handler, rather than ending the process at once.
void HostWatchDisplayLoss();

// Whether the server shapes windows (the X Shape extension); false on other hosts.
bool HostCanShape(SDL_Window* window);
// Cuts the host window to `rects` (host coordinates), or gives it back its whole rectangle when null.
// False when the host cannot shape it.
bool HostSetShape(SDL_Window* window, const std::vector<RECT>* rects);

// Makes an unmapped host window a dialog of `owner`'s host: the manager keeps it above that window
// (and only it), and does not list it as an application window of its own. A modal one is marked so
// (the manager's modal state): the manager gives it the focus when the window under it is clicked. A
// utility one is typed a tool window (a palette, a list) rather than a dialog.
void HostSetDialogOf(SDL_Window* window, SDL_Window* owner, bool modal = false, bool utility = false);

// Stacks unmanaged host windows (override-redirect: popups) right below `above`'s host, or below the
// frame the manager gave it, in their order; those already there stay, so that the server reports no
// change. False when the host cannot tell.
bool HostStackBelow(const std::vector<SDL_Window*>& windows, SDL_Window* above);
// Raises an unmanaged host window above every other window.
void HostRaise(SDL_Window* window);
// Gives the server's keyboard focus to `to` when `from` holds it and `to` is shown, before `from` is hidden
// or goes: the server would otherwise drop the focus with it, and keys typed until someone gives it again
// (the manager, or nobody where none runs) would be lost. Whether it passed.
bool HostPassKeyboardFocus(SDL_Window* from, SDL_Window* to);
// Has the server report the restacking of the frame the manager gave the host (its configure events
// come as host events), so that popups kept below it can follow.
void HostWatchFrame(SDL_Window* window);

// One picture buffer in memory shared with the X server, made once and reused for the pictures of every
// window it is asked to send: a new window's first picture then costs no fresh memory on either side
// (a shared buffer of its own, made for it and touched page by page by both processes, costs more than
// the picture). Where the server cannot share memory, or the host is not X, it is never ready, and the
// pictures go their usual way.
class THostPictureBuffer {
public:
    THostPictureBuffer();
    ~THostPictureBuffer();
    THostPictureBuffer(const THostPictureBuffer&) = delete;
    THostPictureBuffer& operator=(const THostPictureBuffer&) = delete;

    // Makes the buffer, `bytes` large, on `window`'s server for windows of its kind, its pages made present
    // in both processes; false where it cannot be made.
    bool Prepare(SDL_Window* window, std::size_t bytes);
    bool Ready() const;
    // The rows (`width` pixels each, one after the other) to fill with a picture of that size for
    // `window`, or null when the picture is larger than the buffer or the window is of another kind.
    std::uint32_t* Rows(SDL_Window* window, int width, int height);
    // Sends the picture filled in to `window` at (x, y) in it, and waits until the server has read it.
    bool Send(SDL_Window* window, int x, int y, int width, int height);
    // Lets the buffer go (before the host's video does).
    void Release();

private:
    struct TShared;
    std::unique_ptr<TShared> F;
};

} // namespace olva::win
