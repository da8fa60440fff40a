// What the tests on real SDL2 windows share: starting the presenter (skipping without a display or an
// X server), waiting for the window manager, pumping the queue until something holds, and driving the
// pointer and keys through xdotool as a person's travel.
#pragma once

#include "platform/rtl/WinTypes.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <vector>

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

// The rest of a person's input played while a loop of the program's own runs (a menu's, a tearing
// drag's), which the test's waits do not pump: each step's command goes once the program has done what
// the step before asked for, which is looked at each time the loop takes a message. A thread of the
// script's wakes the loop now and then (posting to AWake), so that it looks while nothing else comes. A
// step that waits past 20 s runs AGiveUp (xdotool's "mouseup 1", "key Escape Escape": what ends the
// loop), so that the test goes on and fails naming what never came, and the script stops there.
class TLoopScript {
public:
    struct TStep {
        std::string Awaited;        // what the step waits for, for a failure's words
        std::function<bool()> Done; // the program has done it (none: at once)
        std::string Command;        // then run: xdotool's or any other (none: nothing)
    };
    TLoopScript(HWND AWake, std::vector<TStep> ASteps, std::string AGiveUp);
    ~TLoopScript();
    TLoopScript(const TLoopScript&) = delete;
    TLoopScript& operator=(const TLoopScript&) = delete;

    bool Finished() const { return FNext == FSteps.size() || !FStuck.empty(); }
    // What the script waited for in vain; empty when every step was played.
    const std::string& Stuck() const { return FStuck; }
    std::size_t Steps() const { return FSteps.size(); }

private:
    static LRESULT HookProc(int ACode, WPARAM AWParam, LPARAM ALParam);
    // One step at the most each look: the next step's condition is looked at once the program has taken
    // in this step's input.
    void Look();

    HWND FWake;
    std::vector<TStep> FSteps;
    std::string FGiveUp;
    std::size_t FNext = 0;
    std::string FStuck;
    std::chrono::steady_clock::time_point FStepStart;
    HHOOK FHook = nullptr;
    std::atomic<bool> FStop{false}, FWakePending{false};
    std::thread FWaker;
};

} // namespace real_window
