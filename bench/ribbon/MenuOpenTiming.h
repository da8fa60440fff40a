// What the benchmarks that open menus share: the median of timed rounds (after one untimed round that
// makes what later ones reuse), the paint messages that wait, and a helper window whose posted message
// runs an action inside a menu's own message loop (to paint and close it).
#pragma once

#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "tests/support/TestWindowClass.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace menu_bench {

inline double MedianMilliseconds(int ARounds, const std::function<void()>& ARound) {
    std::vector<double> times;
    ARound();
    for (int i = 0; i < ARounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        ARound();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + ARounds / 2, times.end());
    return times[std::size_t(ARounds / 2)];
}

inline void PaintPending() {
    MSG msg{};
    while (PeekMessage(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        DispatchMessage(&msg);
}

// A hidden window; Post(AAction) runs AAction once the next message loop (a menu's own) dispatches.
class TLoopAction {
public:
    TLoopAction() {
        EnsureTestWindowClass("MenuBenchLoopAction", &Proc);
        FWnd = CreateWindowEx(0, "MenuBenchLoopAction", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr,
                              nullptr);
    }
    ~TLoopAction() { DestroyWindow(FWnd); }
    TLoopAction(const TLoopAction&) = delete;
    TLoopAction& operator=(const TLoopAction&) = delete;
    void Post(std::function<void()> AAction) {
        Action() = std::move(AAction);
        PostMessage(FWnd, RunMessage, 0, 0);
    }

private:
    static constexpr UINT RunMessage = WM_APP + 7;
    static std::function<void()>& Action() {
        static std::function<void()> action;
        return action;
    }
    static LRESULT Proc(HWND AWnd, UINT AMsg, WPARAM AWParam, LPARAM ALParam) {
        if (AMsg == RunMessage) {
            Action()();
            return 0;
        }
        return DefWindowProc(AWnd, AMsg, AWParam, ALParam);
    }
    HWND FWnd = nullptr;
};

} // namespace menu_bench
