// The SDL2 presenter under a real window manager (the CI target starts one inside its X server): the
// manager learns of maximized windows and maximizes and restores them itself, sizes given by it reach the
// window exactly, and dialogs stay above the window they were opened from. Without a manager the tests
// skip; told one runs (OLVA_EXPECT_WINDOW_MANAGER), they wait for it and fail when it never comes.
#include "WinTestSupport.h"

#include "XServerProbe.h"
#include "platform/win/SdlHostX11.h"
#include "platform/win/SdlPresenter.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

using namespace win_test;

namespace {

class SdlWindowManagerTest : public WinTest {
protected:
    void SetUp() override {
        WinTest::SetUp();
        if (!presenter.Start()) GTEST_SKIP() << "no display: " << presenter.LastError();
        if (std::string(SDL_GetCurrentVideoDriver()) != "x11") GTEST_SKIP() << "not an X server";
        // A window of our own to ask through; the manager may still be starting.
        HWND probe = MakeTop(0, 0, 50, 50, WS_POPUP);
        ShowWindow(probe, SW_SHOWNOACTIVATE);
        Pump();
        const bool expected = std::getenv("OLVA_EXPECT_WINDOW_MANAGER") != nullptr;
        const bool found = Until([&] { return olva::win::HostWindowManager(presenter.HostOf(probe)).Runs; },
                                 expected ? 30000 : 300);
        DestroyWindow(probe);
        if (!found) {
            if (expected) FAIL() << "the window manager never came";
            GTEST_SKIP() << "no window manager runs";
        }
    }
    void TearDown() override {
        presenter.Stop();
        WinTest::TearDown();
    }
    // Pumps host events (in real time: the manager answers when it answers) until `done`.
    bool Until(const std::function<bool()>& done, int timeoutMs = 20000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            Pump();
            if (done()) return true;
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    RECT HostRect(HWND hwnd) {
        int x, y, w, h;
        SDL_GetWindowPosition(presenter.HostOf(hwnd), &x, &y);
        SDL_GetWindowSize(presenter.HostOf(hwnd), &w, &h);
        return RECT{x, y, x + w, y + h};
    }
    std::string Id(HWND hwnd) { return std::to_string(x_probe::XWindowOf(presenter.HostOf(hwnd))); }
    olva::win::TSdlPresenter presenter;
};

TEST_F(SdlWindowManagerTest, MaximizingAndRestoringReachTheManagerBothWays) {
    HWND h = MakeTop(60, 70, 400, 300);
    ASSERT_TRUE(Until([&] { return GetActiveWindow() == h; }));
    // Ours: the manager learns of it, and the window keeps the work area.
    ShowWindow(h, SW_SHOWMAXIMIZED);
    EXPECT_TRUE(Until([&] { return x_probe::ManagerSaysMaximized(presenter.HostOf(h)); }));
    EXPECT_TRUE(IsZoomed(h));
    RECT work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_TRUE(Until([&] { return HostRect(h) == work; })) << "the host takes the work area";
    ShowWindow(h, SW_RESTORE);
    EXPECT_TRUE(Until([&] { return !x_probe::ManagerSaysMaximized(presenter.HostOf(h)); }));
    RECT r;
    GetWindowRect(h, &r);
    EXPECT_EQ(r, (RECT{60, 70, 460, 370}));
    EXPECT_TRUE(Until([&] { return HostRect(h) == r; })) << "the host comes back to the window's place";
    // The manager's (its keys, a task bar): the window follows, and comes back to where it was.
    ASSERT_TRUE(x_probe::Run("wmctrl -i -r " + Id(h) + " -b add,maximized_vert,maximized_horz"));
    EXPECT_TRUE(Until([&] { return IsZoomed(h) != FALSE; }));
    EXPECT_TRUE(Until([&] { return HostRect(h) == work; })) << "the host takes the work area";
    ASSERT_TRUE(x_probe::Run("wmctrl -i -r " + Id(h) + " -b remove,maximized_vert,maximized_horz"));
    EXPECT_TRUE(Until([&] { return !IsZoomed(h); }));
    EXPECT_TRUE(Until([&] {
        GetWindowRect(h, &r);
        return r == RECT{60, 70, 460, 370} && HostRect(h) == r;
    })) << "the window and its host come back to where they were";
    // A window that refuses to be maximized stays as it is, and so does its host.
    rec.handlers[h] = [](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_SYSCOMMAND && (wp & 0xFFF0) == SC_MAXIMIZE) return 0;
        return std::nullopt;
    };
    rec.Clear();
    ASSERT_TRUE(x_probe::Run("wmctrl -i -r " + Id(h) + " -b add,maximized_vert,maximized_horz"));
    // The manager's maximize reaches the window, which refuses it.
    EXPECT_TRUE(Until([&] {
        for (const auto& l : rec.log)
            if (l.hwnd == h && l.msg == WM_SYSCOMMAND && (l.wParam & 0xFFF0) == SC_MAXIMIZE) return true;
        return false;
    })) << "the manager's maximize never reached the window";
    EXPECT_FALSE(IsZoomed(h));
    EXPECT_TRUE(Until([&] { return !x_probe::ManagerSaysMaximized(presenter.HostOf(h)); }));
    EXPECT_TRUE(Until([&] {
        GetWindowRect(h, &r);
        return r == RECT{60, 70, 460, 370} && HostRect(h) == r;
    })) << "the window and its host stay where they were";
    EXPECT_FALSE(IsZoomed(h));
}

// A size the manager gives (its keys, another client) reaches the window exactly as one the program
// sets itself: its last WM_SIZE is the host's size, nothing lags one size behind.
TEST_F(SdlWindowManagerTest, ASizeGivenByTheManagerReachesTheWindowExactly) {
    HWND h = MakeTop(40, 40, 500, 400);
    HWND child = MakeChild(h, 0, 0, 10, 10);
    rec.handlers[h] = [child](HWND hwnd, UINT m, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        // A layout that fills the client area, as the forms' aligned controls do.
        if (m == WM_SIZE) MoveWindow(child, 0, 0, LOWORD(lp), HIWORD(lp), TRUE);
        return std::nullopt;
    };
    ASSERT_TRUE(Until([&] { return GetActiveWindow() == h; }));
    for (const SIZE size : {SIZE{420, 330}, SIZE{640, 480}, SIZE{380, 290}}) {
        ASSERT_TRUE(x_probe::Run("xdotool windowsize " + Id(h) + " " + std::to_string(size.cx) + " " +
                                 std::to_string(size.cy)));
        EXPECT_TRUE(Until([&] {
            RECT r;
            GetWindowRect(h, &r);
            return r.right - r.left == size.cx && r.bottom - r.top == size.cy;
        })) << size.cx;
        RECT window, client, filled;
        EXPECT_TRUE(Until([&] {
            GetWindowRect(h, &window);
            return HostRect(h) == window;
        })) << size.cx;
        GetClientRect(h, &client);
        GetClientRect(child, &filled);
        EXPECT_EQ(filled, client) << size.cx;
        ASSERT_TRUE(rec.Last(h, WM_SIZE));
        EXPECT_EQ(rec.Last(h, WM_SIZE)->lParam, MAKELPARAM(client.right, client.bottom)) << size.cx;
    }
}

// Moves made by another client (a task switcher, a script) reach the window every time, the first one
// too, although a reparenting manager reports them relative to its frame: the window's place is where
// the server has its host, so menus and tips opened from it stand where they belong.
TEST_F(SdlWindowManagerTest, AMoveByAnotherClientReachesTheWindowEveryTime) {
    HWND h = MakeTop(60, 70, 420, 300);
    ASSERT_TRUE(Until([&] { return GetActiveWindow() == h; }));
    // The manager has placed it: the server has the host where the window is.
    ASSERT_TRUE(Until([&] {
        const POINT server = x_probe::RootPosition(presenter.HostOf(h));
        RECT r;
        GetWindowRect(h, &r);
        return r.left == server.x && r.top == server.y;
    }));
    for (const POINT to : {POINT{0, 0}, POINT{210, 160}, POINT{35, 240}}) {
        // Each move leaves the place the last one gave (the manager may keep a frame's offset from it).
        const POINT from = x_probe::RootPosition(presenter.HostOf(h));
        ASSERT_TRUE(x_probe::Run("wmctrl -i -r " + Id(h) + " -e 0," + std::to_string(to.x) + "," +
                                 std::to_string(to.y) + ",-1,-1"));
        const auto agrees = [&] {
            const POINT server = x_probe::RootPosition(presenter.HostOf(h));
            RECT r;
            GetWindowRect(h, &r);
            return r.left == server.x && r.top == server.y && (server.x != from.x || server.y != from.y);
        };
        EXPECT_TRUE(Until(agrees)) << "moved to " << to.x << "," << to.y;
        // What the server had sent by then has come in too, and changes nothing.
        x_probe::RootPosition(presenter.HostOf(h));
        Pump();
        const POINT server = x_probe::RootPosition(presenter.HostOf(h));
        RECT r;
        GetWindowRect(h, &r);
        EXPECT_EQ(r.left, server.x) << to.x;
        EXPECT_EQ(r.top, server.y) << to.x;
        EXPECT_EQ(r.right - r.left, 420);
    }
}

// A dialog opened from a dialog stacks above it, and both above their main window, which the manager
// never raises over them.
TEST_F(SdlWindowManagerTest, DialogsStackAboveTheWindowsTheyWereOpenedFrom) {
    HWND main = MakeTop(0, 0, 500, 400);
    // Each window shown is active at once for the program, and focused by the manager when it gets to
    // it: the next one is shown once that focus came, or the late focus would take the activation back.
    const auto focused = [&](HWND AWindow) {
        return GetActiveWindow() == AWindow && SDL_GetKeyboardFocus() == presenter.HostOf(AWindow);
    };
    ASSERT_TRUE(Until([&] { return focused(main); }));
    const DWORD dialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    HWND wizard = MakeTop(50, 50, 300, 250, dialogStyle, WS_EX_DLGMODALFRAME, main);
    ASSERT_TRUE(Until([&] { return focused(wizard); }));
    HWND settings = MakeTop(400, 80, 200, 150, dialogStyle, WS_EX_DLGMODALFRAME, main);
    ASSERT_TRUE(Until([&] { return focused(settings); }));
    auto order = [&] {
        const std::vector<unsigned long> stacking = x_probe::Stacking(presenter.HostOf(main));
        auto at = [&](HWND hwnd) {
            return std::find(stacking.begin(), stacking.end(), x_probe::XWindowOf(presenter.HostOf(hwnd))) -
                   stacking.begin();
        };
        return std::vector<long>{long(at(main)), long(at(wizard)), long(at(settings))};
    };
    auto stacked = [&] {
        const std::vector<long> o = order();
        return o[0] < o[1] && o[1] < o[2];
    };
    EXPECT_TRUE(Until(stacked));
    // The user reaches for the main window and then the wizard: the manager keeps the dialogs on top.
    // Each reach is done once the manager calls the window it reached for active.
    auto reach = [&](HWND AWindow) {
        ASSERT_TRUE(x_probe::Run("wmctrl -i -a " + Id(AWindow)));
        EXPECT_TRUE(Until([&] {
            return x_probe::ActiveWindow(presenter.HostOf(main)) ==
                   x_probe::XWindowOf(presenter.HostOf(AWindow));
        })) << "the manager never activated it";
        Pump();
    };
    reach(main);
    EXPECT_TRUE(stacked());
    reach(wizard);
    EXPECT_TRUE(stacked());
}

} // namespace
