// What the benches that time a response to a click or a key share: a plain fill of the area the response
// paints (on a bitmap of that size, the least any painting of it can cost), and one line per response
// with its time against one 60 Hz frame and against that fill.
#pragma once

#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiDC.h"
#include "platform/win/Painting.h"
#include "platform/win/WinUser.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace response_figures {

// One frame of a 60 Hz screen: every response is painted within it.
constexpr double FrameMs = 16.0;

// The size of a window as it is on the screen.
inline SIZE WindowSize(HWND Window) {
    RECT r{};
    GetWindowRect(Window, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

// The size of the largest visible top-level window other than `Except` (a menu open over it).
inline SIZE LargestWindowSize(HWND Except) {
    struct TFind {
        HWND Except;
        SIZE Largest;
    } find{Except, SIZE{0, 0}};
    EnumWindows(
        [](HWND Window, LPARAM Data) -> BOOL {
            auto* f = reinterpret_cast<TFind*>(Data);
            if (Window == f->Except || !IsWindowVisible(Window)) return TRUE;
            const SIZE size = WindowSize(Window);
            if (size.cx * size.cy > f->Largest.cx * f->Largest.cy) f->Largest = size;
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&find));
    return find.Largest;
}

// The median time of a plain fill of `Area` on a bitmap of that size, in milliseconds.
inline double PlainFillMs(SIZE Area, int Rounds = 200) {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, std::max<int>(1, Area.cx), std::max<int>(1, Area.cy));
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(RGB(240, 240, 240));
    const RECT rect{0, 0, Area.cx, Area.cy};
    std::vector<double> times;
    for (int i = 0; i < Rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        FillRect(dc, &rect, brush);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    DeleteObject(brush);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    std::nth_element(times.begin(), times.begin() + Rounds / 2, times.end());
    return times[std::size_t(Rounds / 2)];
}

// "<what>  <ms> ms (limit <limit> ms) ok|OVER; plain fill of its WxH area <ms> ms, ratio <r>"
inline void PrintResponse(const char* What, double Ms, SIZE Area, double LimitMs = FrameMs) {
    const double fill = PlainFillMs(Area);
    std::printf("  %-44s %8.3f ms (limit %.3f ms) %s; plain fill of its %ldx%ld area %.3f ms, ratio %.1f\n",
                What, Ms, LimitMs, Ms <= LimitMs ? "ok" : "OVER", long(Area.cx), long(Area.cy), fill,
                fill > 0 ? Ms / fill : 0.0);
}

} // namespace response_figures
