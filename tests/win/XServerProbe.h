// What the tests of the SDL2 presenter ask the X server (and its window manager) directly, to see what
// the host really did: shapes, dialogs' owners, the manager's stacking and states.
#pragma once

#include "platform/rtl/WinTypes.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct SDL_Window;

namespace x_probe {

// The X window of a host window; 0 off the X server.
unsigned long XWindowOf(SDL_Window* host);
// The rectangles the host window is cut to (its bounding shape), in its own coordinates.
std::vector<RECT> ShapeRectangles(SDL_Window* host);
// The window the host is a dialog of (WM_TRANSIENT_FOR); 0 for none.
unsigned long TransientFor(SDL_Window* host);
// Whether the host is typed a dialog for the manager.
bool IsDialogType(SDL_Window* host);
// Whether the host is typed so for the manager (_NET_WM_WINDOW_TYPE, "_NET_WM_WINDOW_TYPE_UTILITY").
bool HasWindowType(SDL_Window* host, const char* type);
// Whether the server lets the host go above every other application window (override-redirect).
bool IsOverrideRedirect(SDL_Window* host);
// The manager's stacking order of its managed windows, bottom first (_NET_CLIENT_LIST_STACKING).
std::vector<unsigned long> Stacking(SDL_Window* anyHost);
// Whether the manager lists the host as maximized both ways (_NET_WM_STATE).
bool ManagerSaysMaximized(SDL_Window* host);
// Whether the host is mapped and viewable on the server (a minimized window's dialogs are not).
bool Viewable(SDL_Window* host);
// Where the host window's top-left corner is on the screen, as the server has it now.
POINT RootPosition(SDL_Window* host);
// The colour (0xRRGGBB) the server shows at (x, y) of the host window; 0 when it cannot tell.
std::uint32_t WindowPixel(SDL_Window* host, int x, int y);
// Whether the host carries the manager's state (_NET_WM_STATE) of that name ("_NET_WM_STATE_MODAL").
bool HasState(SDL_Window* host, const char* state);
// The window the manager says is active (_NET_ACTIVE_WINDOW); 0 for none.
unsigned long ActiveWindow(SDL_Window* anyHost);
// The window that holds the server's keyboard focus now (None, 0, or PointerRoot, 1, when no window does).
unsigned long KeyboardFocus(SDL_Window* anyHost);
// Whether `upper` shows above `lower` on the server: the root's children that hold them (the manager's
// frames, or the hosts themselves when unmanaged) in that order.
bool ShowsAbove(SDL_Window* upper, SDL_Window* lower);
// A plain window of another client, mapped and managed, that can take the focus away from ours; the next
// call (or an empty rectangle) takes the previous one away. Its id; 0 when there is no X server.
unsigned long OtherClientWindow(const RECT& place);
// A panel of another client along the screen's bottom edge, Height pixels tall and as wide as the screen,
// that reserves its strip for itself (a dock window with struts, as a desktop's task bar): the window
// manager takes the strip off the work area it announces. The next call (or a height of 0) takes the
// previous panel away. Whether the manager's work area (_NET_WORKAREA) came to leave the strip out within
// ten seconds; false when there is no X server or manager.
bool BottomPanel(int Height);
// The work area the window manager announces on the root window (_NET_WORKAREA, its first desktop's);
// empty when it announces none.
RECT ManagerWorkArea();

// How many unmanaged windows (override-redirect: popups, menus, key tips) the server shows now, of any
// client; -1 when the server cannot be asked.
int ShownUnmanagedWindows();
// Runs a command (xdotool, wmctrl) and says whether it succeeded.
bool Run(const std::string& command);

// Waits for a condition, pumping the caller's loop meanwhile, up to the caller's deadline; whether it came.
using TWait = std::function<bool(const std::function<bool()>&)>;
// Whether the manager has handled every request made before the call (by this program or the tools): a
// window of another client (see OtherClientWindow, which this takes away again) is managed, and a state
// the manager is asked to give it shows on it and is taken off again, the manager answering in order. The
// program's own windows are left alone: a change of their state while minimized would make the end of the
// minimize reach them otherwise than it does on a user's desktop.
bool ManagerCaughtUp(SDL_Window* anyHost, const TWait& until);

// A text property of the host as the server holds it: its type's name ("STRING", "COMPOUND_TEXT",
// "UTF8_STRING"; empty when the host has none) and its text in UTF-8, read as its type says.
struct TTextProperty {
    std::string Type;
    std::string Text;
};
TTextProperty TextProperty(SDL_Window* host, const char* name);

// A file dragged from another program and let go at a point of the screen through the desktop's
// drag-and-drop protocol (XDND), as a file manager does: the pointer goes there, and the window under it
// that takes drops is offered the file. The conversation runs on a thread (and a connection) of its own
// while the program answers from its loop; it gives up after 20 s.
class TFileDrag {
public:
    TFileDrag(const std::string& path, POINT at);
    ~TFileDrag();
    TFileDrag(const TFileDrag&) = delete;
    TFileDrag& operator=(const TFileDrag&) = delete;
    // The conversation ended, one way or the other.
    bool Done() const { return FState.load() != 0; }
    // The target took the file and said it is done with it.
    bool Delivered() const { return FState.load() == 1; }

private:
    void Converse(const std::string& path, POINT at);
    std::atomic<int> FState{0}; // 0 going on, 1 delivered, 2 failed
    std::thread FThread;
};

// Another client working the desktop's clipboard (the CLIPBOARD selection), as another program does, on
// a connection and a thread of its own while the program answers from its loop. Each step gives up after
// 20 s.
class TClipboardPeer {
public:
    TClipboardPeer() = default;
    ~TClipboardPeer();
    TClipboardPeer(const TClipboardPeer&) = delete;
    TClipboardPeer& operator=(const TClipboardPeer&) = delete;

    // Takes the clipboard offering Data under Target, in increments of Piece bytes when longer than one
    // piece; with EndAfterPieces >= 0 the peer ends (its window and connection go) once it has sent that
    // many increments, as a program that quits in the middle of a transfer. Answers once it holds the
    // clipboard; it keeps answering until Stop or until another client takes it.
    bool Offer(const std::string& Target, std::string Data, std::size_t Piece = 65536,
               int EndAfterPieces = -1);
    // Holds back the peer's answers for Delay after it takes the clipboard with the next Offer, as a
    // program busy right after its copy (the requests wait on its connection meanwhile).
    void AnswerLate(std::chrono::milliseconds Delay) { FAnswerDelay = Delay; }
    // Starts reading the clipboard as Target (increments and all) on the peer's thread.
    void StartReading(const std::string& Target);
    // The reading ended: what it read (nothing when the owner refused or the transfer failed).
    bool ReadDone() const { return FReadState.load() != 0; }
    std::optional<std::string> ReadResult() const;
    // The increments a reading received.
    int PiecesRead() const { return FPiecesRead.load(); }
    void Stop();

private:
    void Serve(std::string Target, std::string Data, std::size_t Piece, int EndAfterPieces);
    void Read(std::string Target);
    std::atomic<int> FOfferState{0}; // 0 starting, 1 holds the clipboard, 2 failed or ended
    std::atomic<int> FReadState{0};  // 0 reading, 1 read, 2 failed
    std::atomic<int> FPiecesRead{0};
    std::atomic<bool> FStop{false};
    std::chrono::milliseconds FAnswerDelay{0};
    std::string FRead;
    std::thread FThread;
};

} // namespace x_probe
