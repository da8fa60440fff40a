/*
 * Pumps and drives real SDL windows for tests. The waits all come down to Until, which alternates
 * between pumping messages and testing a condition; Quiet is Until with a condition on the queues
 * and pictures, and Tool runs xdotool and then calls Quiet. The two script classes cover the times
 * when a loop of the program's own holds the thread: each installs a message hook in its
 * constructor and acts from inside that hook. A hook procedure gets no object, so each class
 * leaves its running instance in a file-level pointer, which allows one instance of each at a
 * time.
 */
#include "tests/support/RealWindowTestSupport.h"

#include "platform/win/Input.h"
#include "platform/win/SdlHostX11.h"
#include "platform/win/SdlPresenter.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinStructs.h"
#include "platform/win/WinUser.h"
#include "tests/win/XServerProbe.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace real_window {

bool StartOrSkip(olva::win::TSdlPresenter& APresenter, bool ANeedsXServer) {
    // The skip and failure macros return from the function they are written in: a lambda here.
    if (!APresenter.Start()) {
        [&] { GTEST_SKIP() << "no display: " << APresenter.LastError(); }();
        return false;
    }
    if (ANeedsXServer && std::string(SDL_GetCurrentVideoDriver()) != "x11") {
        [] { GTEST_SKIP() << "not an X server"; }();
        return false;
    }
    return true;
}

bool WindowManagerExpected() {
    return std::getenv("OLVA_EXPECT_WINDOW_MANAGER") != nullptr;
}

bool AwaitWindowManager(const std::function<SDL_Window*()>& AHost, const TTick& ATick) {
    const bool expected = WindowManagerExpected();
    // A promised manager may still be starting, so it gets 30 s; otherwise 300 ms is enough to
    // notice one that already runs without slowing each skipped test. AHost is asked anew on each
    // look, so the host may change while waiting.
    if (Until([&] { return olva::win::HostWindowManager(AHost()).Runs; }, expected ? 30000 : 300, ATick))
        return true;
    if (expected)
        [] { FAIL() << "the window manager never came"; }();
    else
        [] { GTEST_SKIP() << "no window manager runs"; }();
    return false;
}

bool Until(const std::function<bool()>& ADone, int ATimeoutMs, const TTick& ATick) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ATimeoutMs);
    for (;;) {
        olva::win::PumpMessages();
        // The condition is tested before the deadline, so it is looked at once even with a timeout
        // of 0, and one that comes true during the last sleep still counts.
        if (ADone()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (ATick) ATick();
    }
}

bool Quiet(const olva::win::TSdlPresenter* APresenter, SDL_Window* AHost, const TTick& ATick) {
    if (AHost != nullptr) x_probe::RootPosition(AHost); // a round trip: what the server sent is in
    return Until(
        [&] {
            MSG message{};
            SDL_PumpEvents();
            // Both looks leave what they find in place, so the next PumpMessages in Until still
            // handles it; removing an event here would lose it for the program.
            return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 0 &&
                   !PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE) &&
                   (APresenter == nullptr || !APresenter->PicturesPending());
        },
        20000, ATick);
}

void Tool(const std::string& AArguments, const TTick& ATick) {
    ASSERT_TRUE(x_probe::Run("xdotool " + AArguments)) << AArguments;
    Quiet(nullptr, nullptr, ATick);
    // A person's next step comes a moment later by the program's clock too, where the fixture keeps one
    // (ATick): 150 ms of it, however long the machine takes to run them.
    if (ATick) {
        for (int i = 0; i < 15; ++i) {
            olva::win::PumpMessages();
            ATick();
        }
        Quiet(nullptr, nullptr, ATick);
    }
}

namespace {
// Set for the life of one TScriptedSizing; a second one would take the hook's messages away from
// the first.
TScriptedSizing* RunningSizing = nullptr;
} // namespace

TScriptedSizing::TScriptedSizing(HWND AWindow, POINT ATo, unsigned AHostWindowId)
    : FWindow(AWindow), FTo(ATo), FHostWindowId(AHostWindowId) {
    RunningSizing = this;
    FHook = SetWindowsHookEx(WH_CALLWNDPROC, &HookProc, nullptr, 0);
}

TScriptedSizing::~TScriptedSizing() {
    UnhookWindowsHookEx(FHook);
    RunningSizing = nullptr;
}

LRESULT TScriptedSizing::HookProc(int ACode, WPARAM AWParam, LPARAM ALParam) {
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(ALParam);
    TScriptedSizing* sizing = RunningSizing;
    if (sizing != nullptr && message != nullptr && message->hwnd == sizing->FWindow) {
        if (message->message == WM_ENTERSIZEMOVE) SDL_WarpMouseGlobal(sizing->FTo.x, sizing->FTo.y);
        // Every WM_SIZING is counted, but only the first sends the button up: three of them give
        // Sizings() == 3 and one release.
        if (message->message == WM_SIZING && sizing->FSizings++ == 0) {
            SDL_Event up{};
            up.type = SDL_MOUSEBUTTONUP;
            up.button.windowID = sizing->FHostWindowId;
            up.button.button = SDL_BUTTON_LEFT;
            SDL_PushEvent(&up);
        }
    }
    return CallNextHookEx(sizing != nullptr ? sizing->FHook : nullptr, ACode, AWParam, ALParam);
}

// ---- Scripts inside the program's loops

namespace {
constexpr LPARAM LoopScriptWakeMark = 0x5C41F7;
TLoopScript* RunningLoopScript = nullptr;
} // namespace

TLoopScript::TLoopScript(HWND AWake, std::vector<TStep> ASteps, std::string AGiveUp)
    : FWake(AWake), FSteps(std::move(ASteps)), FGiveUp(std::move(AGiveUp)) {
    RunningLoopScript = this;
    FHook = SetWindowsHookEx(WH_GETMESSAGE, &HookProc, nullptr, 0);
    FStepStart = std::chrono::steady_clock::now();
    // Started last, once the hook and the step's start time that its first message leads to are
    // set.
    FWaker = std::thread([this] {
        while (!FStop) {
            // At most one wake message is under way: the flag stays set until the hook sees the
            // message removed, so a busy loop does not find its queue filled with them.
            if (!FWakePending.exchange(true)) PostMessage(FWake, WM_NULL, 0, LoopScriptWakeMark);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
}

TLoopScript::~TLoopScript() {
    FStop = true;
    // The thread uses this object's members, so it must have ended before they go.
    FWaker.join();
    UnhookWindowsHookEx(FHook);
    RunningLoopScript = nullptr;
}

LRESULT TLoopScript::HookProc(int ACode, WPARAM AWParam, LPARAM ALParam) {
    const auto* message = reinterpret_cast<const MSG*>(ALParam);
    TLoopScript* script = RunningLoopScript;
    // A message merely peeked at passes the hook too and comes again when it is removed; acting on
    // PM_REMOVE alone gives one look per wake.
    if (script != nullptr && message != nullptr && message->message == WM_NULL &&
        message->lParam == LoopScriptWakeMark && AWParam == PM_REMOVE) {
        script->FWakePending = false;
        script->Look();
    }
    return CallNextHookEx(script != nullptr ? script->FHook : nullptr, ACode, AWParam, ALParam);
}

void TLoopScript::Look() {
    if (Finished()) return;
    const TStep& step = FSteps[FNext];
    // A step without a condition plays on the first look. The 20 s count from the moment the step
    // before was played, not from the start of the script.
    if (!step.Done || step.Done()) {
        if (!step.Command.empty()) x_probe::Run(step.Command);
        ++FNext;
        FStepStart = std::chrono::steady_clock::now();
    } else if (std::chrono::steady_clock::now() - FStepStart > std::chrono::seconds(20)) {
        FStuck = step.Awaited;
        x_probe::Run(FGiveUp);
    }
}

} // namespace real_window
