// What the tests on real SDL2 windows share: starting the presenter (skipping without a display or an
// X server), waiting for the window manager, pumping the queue until something holds, and driving the
// pointer and keys through xdotool as a person's travel.
#pragma once

#include "platform/rtl/WinTypes.h"

#include <functional>
#include <string>

struct SDL_Window;

namespace olva::win {
class TSdlPresenter;
}

namespace real_window {

// Runs after each wait of a pump loop: a fixture whose clock is its own keeps it with the real one.
using TTick = std::function<void()>;

// Starts the presenter; false, with the test skipped, without a display or (ANeedsXServer) off an X server.
bool StartOrSkip(olva::win::TSdlPresenter& APresenter, bool ANeedsXServer = true);
// Whether the run promises a window manager (tests/win/with-window-manager.sh started one).
bool WindowManagerExpected();
// Waits until the manager manages the host AHost gives: false, with the test failed when a manager was
// promised and skipped otherwise, when none comes.
bool AwaitWindowManager(const std::function<SDL_Window*()>& AHost, const TTick& ATick = {});
// Pumps the queue until ADone holds (true) or ATimeoutMs passed (false).
bool Until(const std::function<bool()>& ADone, int ATimeoutMs = 20000, const TTick& ATick = {});
// Pumps the queue until what the server had sent by now (a round trip on AHost's connection, when given)
// is handled, the queues are empty and (with APresenter) the screen shows every window's picture, up to
// 20 s: what the program itself does about what happened so far is done. A window manager answers on
// its own time: what it does is waited for as a condition of its own.
bool Quiet(const olva::win::TSdlPresenter* APresenter, SDL_Window* AHost, const TTick& ATick = {});
// Runs an xdotool command line (its arguments after "xdotool "), failing the test when it fails, and
// pumps until the program has handled what it sent (xdotool ends once the server has taken it in).
void Tool(const std::string& AArguments, const TTick& ATick = {});

// A window's sizing loop as the host feeds it, while this lives: once the loop starts the pointer goes to
// ATo, and the button comes up once the loop sized the window (AHostWindowId: the SDL window to send it).
class TScriptedSizing {
public:
    TScriptedSizing(HWND AWindow, POINT ATo, unsigned AHostWindowId);
    ~TScriptedSizing();
    TScriptedSizing(const TScriptedSizing&) = delete;
    TScriptedSizing& operator=(const TScriptedSizing&) = delete;
    // How many times the loop sized the window.
    int Sizings() const { return FSizings; }

private:
    static LRESULT HookProc(int ACode, WPARAM AWParam, LPARAM ALParam);
    HWND FWindow;
    POINT FTo;
    unsigned FHostWindowId;
    int FSizings = 0;
    HHOOK FHook = nullptr;
};

} // namespace real_window
