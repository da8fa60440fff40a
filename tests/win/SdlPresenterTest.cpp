#include "WinTestSupport.h"

#include "XServerProbe.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/DisplayLoss.h"
#include "platform/win/SdlHostX11.h"
#include "platform/win/SdlInputMap.h"
#include "platform/win/SdlPresenter.h"
#include "platform/win/WindowSystem.h"
#include "tests/support/EnvironmentGuard.h"
#include "tests/support/HostKeyboardLayout.h"
#include "tests/support/RealWindowTestSupport.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/socket.h>
#include <sys/wait.h>

using namespace win_test;

namespace {

class SdlPresenterTest : public WinTest {
protected:
    void SetUp() override {
        WinTest::SetUp();
        if (!presenter.Start()) GTEST_SKIP() << "no display: " << presenter.LastError();
    }
    void TearDown() override {
        presenter.Stop();
        WinTest::TearDown();
    }
    SDL_Event WindowEvent(HWND hwnd, Uint8 kind, int a = 0, int b = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(presenter.HostOf(hwnd));
        e.window.event = kind;
        e.window.data1 = a;
        e.window.data2 = b;
        return e;
    }
    // With a window manager: waits until it has focused `hwnd`'s host (the window last shown), so that
    // no late focus of a window shown earlier changes the activation afterwards.
    void AwaitManagerFocus(HWND hwnd) {
        if (!real_window::WindowManagerExpected()) return;
        ASSERT_TRUE(real_window::Until([&] { return SDL_GetKeyboardFocus() == presenter.HostOf(hwnd); }))
            << "the window manager never focused the window last shown";
    }
    olva::win::TSdlPresenter presenter;
};

TEST_F(SdlPresenterTest, TopLevelWindowsBecomeHostWindows) {
    HWND h = MakeTop(40, 50, 320, 240);
    HWND child = MakeChild(h, 10, 10, 50, 50);
    Pump();
    SDL_Window* host = presenter.HostOf(h);
    ASSERT_TRUE(host);
    EXPECT_EQ(presenter.HostOf(child), nullptr); // children live inside their top-level window's image
    int w, hgt;
    SDL_GetWindowSize(host, &w, &hgt);
    EXPECT_EQ(w, 320);
    EXPECT_EQ(hgt, 240);
    EXPECT_TRUE(SDL_GetWindowFlags(host) & SDL_WINDOW_BORDERLESS);
    MoveWindow(h, 60, 70, 400, 300, TRUE);
    SDL_GetWindowSize(host, &w, &hgt);
    EXPECT_EQ(w, 400);
    HWND popup = MakeTop(0, 0, 50, 50, WS_POPUP | WS_VISIBLE, WS_EX_NOACTIVATE, h);
    ASSERT_TRUE(presenter.HostOf(popup));
    EXPECT_TRUE(SDL_GetWindowFlags(presenter.HostOf(popup)) & SDL_WINDOW_POPUP_MENU);
    ShowWindow(h, SW_HIDE);
    EXPECT_FALSE(SDL_GetWindowFlags(host) & SDL_WINDOW_SHOWN);
    DestroyWindow(h);
    EXPECT_EQ(presenter.HostOf(h), nullptr);
}

// A lost display connection (a logout, a server gone) ends the process, as the display library has it,
// but the display loss actions run first. The connection is cut under a child process of the test.
TEST_F(SdlPresenterTest, ALostDisplayRunsTheLossActionsBeforeTheProcessEnds) {
    HWND h = MakeTop(40, 50, 320, 240);
    Pump();
    const int connection = olva::win::HostDisplayDescriptor(presenter.HostOf(h));
    if (connection < 0) GTEST_SKIP() << "not an X server";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const olva::win::TDisplayLossAction action([] { std::fputs("the loss action ran\n", stderr); });
            ::shutdown(connection, SHUT_RDWR);
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            for (int x = 0; std::chrono::steady_clock::now() < deadline; x = (x + 1) % 50) {
                MoveWindow(h, 40 + x, 50, 320, 240, TRUE);
                Pump();
                SDL_Delay(10);
            }
            std::fputs("the connection was never missed\n", stderr);
            std::_Exit(0);
        },
        [](int status) { return !WIFEXITED(status) || WEXITSTATUS(status) != 0; }, "the loss action ran");
    DestroyWindow(h);
}

TEST_F(SdlPresenterTest, HostInputEntersAsWindowMessages) {
    HWND h = MakeTop(100, 100, 300, 200);
    Pump();
    rec.Clear();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(presenter.HostOf(h));
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = kFrame + 15;
    e.button.y = kFrame + kCaption + 25;
    presenter.HandleEvent(e);
    e.type = SDL_MOUSEBUTTONUP;
    presenter.HandleEvent(e);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_a;
    k.key.keysym.scancode = SDL_SCANCODE_A;
    presenter.HandleEvent(k);
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    std::snprintf(t.text.text, sizeof t.text.text, "a");
    presenter.HandleEvent(t);
    k.key.keysym.sym = SDLK_RETURN;
    k.key.keysym.scancode = SDL_SCANCODE_RETURN;
    presenter.HandleEvent(k);
    Pump();
    ASSERT_TRUE(rec.Last(h, WM_LBUTTONDOWN));
    EXPECT_EQ(rec.Last(h, WM_LBUTTONDOWN)->lParam, Pt(15, 25));
    std::vector<WPARAM> chars;
    for (auto& l : rec.log)
        if (l.hwnd == h && l.msg == WM_CHAR) chars.push_back(l.wParam);
    // The host typed the letter; the Enter key's control character comes from translation.
    EXPECT_EQ(chars, (std::vector<WPARAM>{'a', '\r'}));
    EXPECT_EQ(rec.Count(h, WM_KEYDOWN), 2);
}

// Text of an input method comes with no key before it, as SDL delivers it: the composition (TEXTEDITING)
// and then what was committed (TEXTINPUT). After Ctrl+A, a command whose text the host never sends, the
// committed characters are typed whole (日明), and so is a character sent as a key the keyboard has none
// for (SDL reports no key for it, only its text: 😀). The text that comes right after a key pressed with
// Alt is that key's and is not typed. While text input is held (key tips show), the host's input method
// is off.
TEST_F(SdlPresenterTest, InputMethodTextAfterACommandIsTypedWhole) {
    HWND h = MakeTop(100, 100, 300, 200);
    HWND field = MakeChild(h, 10, 10, 100, 20);
    Pump();
    SetFocus(field);
    Pump();
    rec.Clear();
    const auto key = [&](SDL_Keycode sym, SDL_Scancode scancode, bool down) {
        SDL_Event k{};
        k.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        k.key.keysym.sym = sym;
        k.key.keysym.scancode = scancode;
        presenter.HandleEvent(k);
    };
    const auto text = [&](const char* utf8) {
        SDL_Event t{};
        t.type = SDL_TEXTINPUT;
        std::snprintf(t.text.text, sizeof t.text.text, "%s", utf8);
        presenter.HandleEvent(t);
    };
    const auto composing = [&](const char* utf8) {
        SDL_Event t{};
        t.type = SDL_TEXTEDITING;
        std::snprintf(t.edit.text, sizeof t.edit.text, "%s", utf8);
        t.edit.length = 1;
        presenter.HandleEvent(t);
    };
    key(SDLK_LCTRL, SDL_SCANCODE_LCTRL, true);
    key(SDLK_a, SDL_SCANCODE_A, true);
    key(SDLK_a, SDL_SCANCODE_A, false);
    key(SDLK_LCTRL, SDL_SCANCODE_LCTRL, false);
    composing("\xE6\x97\xA5");
    text("\xE6\x97\xA5");
    composing("\xE6\x98\x8E");
    text("\xE6\x98\x8E");
    key(SDLK_LCTRL, SDL_SCANCODE_LCTRL, true);
    key(SDLK_a, SDL_SCANCODE_A, true);
    key(SDLK_a, SDL_SCANCODE_A, false);
    key(SDLK_LCTRL, SDL_SCANCODE_LCTRL, false);
    text("\xF0\x9F\x98\x80");
    key(SDLK_LALT, SDL_SCANCODE_LALT, true);
    key(SDLK_n, SDL_SCANCODE_N, true);
    text("n");
    key(SDLK_n, SDL_SCANCODE_N, false);
    key(SDLK_LALT, SDL_SCANCODE_LALT, false);
    Pump();
    std::vector<WPARAM> chars;
    for (auto& l : rec.log)
        if (l.hwnd == field && l.msg == WM_CHAR) chars.push_back(l.wParam);
    EXPECT_EQ(chars, (std::vector<WPARAM>{0x01, 0x65E5, 0x660E, 0x01, 0x1F600}));
    EXPECT_TRUE(SDL_IsTextInputActive());
    {
        const olva::win::THostTextInputHold hold;
        EXPECT_FALSE(SDL_IsTextInputActive());
    }
    EXPECT_TRUE(SDL_IsTextInputActive());
}

// Keys as the X server sends them when a person presses them (xdotool), on a US and on a German layout: a
// key pressed with Alt is an accelerator, whose only character is its WM_SYSCHAR, and one pressed with Ctrl
// a command, whose only character is a control character; the German layout's AltGr, which SDL reports as
// the right Alt, types the character it chooses ("@" on Q) and is no accelerator, its Ctrl and Alt let
// go with it. Each press ends with F12, which types nothing: what came before it has all arrived.
TEST_F(SdlPresenterTest, AKeyWithAltOrCtrlTypesNothingAndAltGrTypesItsCharacter) {
    if (std::string(SDL_GetCurrentVideoDriver()) != "x11") GTEST_SKIP() << "keys from an X server";
    HWND h = MakeTop(100, 100, 300, 200);
    HWND field = MakeChild(h, 10, 10, 100, 20);
    Pump();
    AwaitManagerFocus(h);
    if (!real_window::WindowManagerExpected()) {
        ASSERT_TRUE(x_probe::Run("xdotool windowfocus --sync " +
                                 std::to_string(x_probe::XWindowOf(presenter.HostOf(h)))));
    }
    ASSERT_TRUE(real_window::Until([&] { return SDL_GetKeyboardFocus() == presenter.HostOf(h); }));
    SetFocus(field);
    using TCharacters = std::vector<std::pair<UINT, WPARAM>>;
    const auto press = [&](const std::string& AKeys) {
        rec.Clear();
        real_window::Tool("key " + AKeys + " F12");
        EXPECT_TRUE(real_window::Until([&] {
            return rec.Last(field, WM_KEYUP) && rec.Last(field, WM_KEYUP)->wParam == VK_F12;
        })) << AKeys
            << ": F12 never came";
        TCharacters characters;
        for (auto& l : rec.log)
            if (l.hwnd == field && (l.msg == WM_CHAR || l.msg == WM_SYSCHAR))
                characters.push_back({l.msg, l.wParam});
        return characters;
    };
    struct TPress {
        const char* Keys; // as xdotool names them
        TCharacters Characters;
    };
    const std::vector<TPress> us{{"n", {{WM_CHAR, 'n'}}},
                                 {"alt+n", {{WM_SYSCHAR, 'n'}}},
                                 {"alt+shift+n", {{WM_SYSCHAR, 'N'}}},
                                 {"ctrl+n", {{WM_CHAR, 0x0E}}},
                                 {"Escape", {{WM_CHAR, 0x1B}}}};
    for (const TPress& p : us)
        EXPECT_EQ(press(p.Keys), p.Characters) << "US: " << p.Keys;
    THostKeyboardLayout german("de");
    if (!german.Set()) GTEST_SKIP() << "the X keyboard utilities cannot set a layout";
    const std::vector<TPress> de{{"ISO_Level3_Shift+q", {{WM_CHAR, '@'}}},
                                 {"ISO_Level3_Shift+e", {{WM_CHAR, 0x20AC}}},
                                 {"alt+n", {{WM_SYSCHAR, 'n'}}},
                                 {"ctrl+n", {{WM_CHAR, 0x0E}}}};
    for (const TPress& p : de) {
        EXPECT_EQ(press(p.Keys), p.Characters) << "German: " << p.Keys;
        // AltGr let go leaves neither Ctrl nor Alt held.
        EXPECT_GE(GetKeyState(VK_CONTROL), 0) << p.Keys;
        EXPECT_GE(GetKeyState(VK_MENU), 0) << p.Keys;
    }
    // AltGr is no accelerator: the key it changes comes with Ctrl and Alt held, never as a system key.
    press("ISO_Level3_Shift+q");
    EXPECT_EQ(rec.Count(field, WM_SYSKEYDOWN), 0);
    EXPECT_EQ(rec.Count(field, WM_SYSCHAR), 0);
}

TEST_F(SdlPresenterTest, HostFocusAndMovesReachTheWindowSystem) {
    HWND a = MakeTop(0, 0, 200, 200);
    HWND b = MakeTop(300, 0, 200, 200);
    Pump();
    // A window manager focuses the windows it maps, each in turn and when it gets to it: the script
    // below starts once the host focus has come to rest on the last one, or a late focus change would
    // arrive in the middle of it.
    if (real_window::WindowManagerExpected()) {
        ASSERT_TRUE(real_window::Until([&] { return SDL_GetKeyboardFocus() == presenter.HostOf(b); }))
            << "the window manager never focused the last window shown";
    }
    EXPECT_EQ(GetActiveWindow(), b);
    presenter.HandleEvent(WindowEvent(a, SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(GetActiveWindow(), a);
    rec.Clear();
    SDL_Event lost = WindowEvent(a, SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_PushEvent(&lost);
    Pump(); // polls the host: focus went elsewhere
    EXPECT_EQ(rec.Count(a, WM_ACTIVATEAPP), 1);
    EXPECT_EQ(rec.Last(a, WM_ACTIVATEAPP)->wParam, WPARAM(FALSE));
    EXPECT_EQ(GetFocus(), nullptr);
    // The host moved (on an X server by the manager or another client, which then sends its move event;
    // without a server the event is all there is): the window goes where the host is.
    SDL_SetWindowPosition(presenter.HostOf(b), 333, 44);
    presenter.HandleEvent(WindowEvent(b, SDL_WINDOWEVENT_MOVED, 333, 44));
    RECT r{};
    EXPECT_TRUE(real_window::Until([&] {
        GetWindowRect(b, &r);
        return r.left == 333 && r.top == 44;
    })) << "the window stayed at "
        << r.left << "," << r.top;
    presenter.HandleEvent(WindowEvent(b, SDL_WINDOWEVENT_CLOSE));
    Pump();
    EXPECT_FALSE(IsWindow(b));
}

TEST_F(SdlPresenterTest, WhatTheHostCannotShowIsRefused) {
    presenter.DisableShapes(); // as on a server without the shape extension
    EXPECT_FALSE(presenter.SupportsWindowShapes());
    HWND h = MakeTop(0, 0, 100, 100, WS_POPUP | WS_VISIBLE, WS_EX_LAYERED);
    HWND child = MakeChild(h, 0, 0, 50, 50);
    // Shapes: none for host windows (their callers draw square corners); child windows keep theirs
    // (they are ours to clip).
    HRGN rgn = CreateEllipticRgn(0, 0, 100, 100);
    EXPECT_EQ(SetWindowRgn(h, rgn, TRUE), 0);
    DeleteObject(rgn); // still the caller's after a refusal
    EXPECT_EQ(SetWindowRgn(child, CreateEllipticRgn(0, 0, 50, 50), TRUE), 1);
    // Per-window alpha follows what the host said it can do.
    EXPECT_EQ(bool(SetLayeredWindowAttributes(h, 0, 128, LWA_ALPHA)), presenter.SupportsWindowAlpha());
    BLENDFUNCTION bf;
    bf.AlphaFormat = AC_SRC_ALPHA;
    EXPECT_FALSE(UpdateLayeredWindow(h, nullptr, nullptr, nullptr, nullptr, nullptr, 0, &bf, ULW_ALPHA));
}

// Where the server shapes windows, a top-level window's region cuts its host: no pixel of the host
// outside the region (a rounded corner shows what lies behind), the whole host again without one.
TEST_F(SdlPresenterTest, AWindowRegionShapesItsHostWhereTheServerShapesWindows) {
    if (!presenter.SupportsWindowShapes()) GTEST_SKIP() << "this host shapes no windows";
    HWND h = MakeTop(40, 50, 200, 100, WS_POPUP | WS_VISIBLE);
    Pump();
    SDL_Window* host = presenter.HostOf(h);
    ASSERT_TRUE(host);
    EXPECT_EQ(x_probe::ShapeRectangles(host), (std::vector<RECT>{{0, 0, 200, 100}}));
    ASSERT_EQ(SetWindowRgn(h, CreateRoundRectRgn(0, 0, 201, 101, 9, 9), TRUE), 1);
    const std::vector<RECT> shape = x_probe::ShapeRectangles(host);
    auto inside = [&](int x, int y) {
        return std::any_of(shape.begin(), shape.end(), [&](const RECT& r) {
            return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        });
    };
    long area = 0;
    for (const RECT& r : shape) // within the host; the server keeps what lies beyond it
        area += (std::min<long>(r.right, 200) - r.left) * (std::min<long>(r.bottom, 100) - r.top);
    HRGN same = CreateRoundRectRgn(0, 0, 201, 101, 9, 9);
    for (const POINT& p : {POINT{0, 0}, POINT{199, 0}, POINT{0, 99}, POINT{199, 99}, POINT{1, 1},
                           POINT{100, 50}, POINT{0, 50}, POINT{100, 0}, POINT{199, 50}, POINT{100, 99}})
        EXPECT_EQ(inside(p.x, p.y), bool(PtInRegion(same, p.x, p.y))) << p.x << "," << p.y;
    DeleteObject(same);
    EXPECT_LT(area, 200 * 100);
    EXPECT_GT(area, 200 * 100 - 4 * 20);
    SetWindowRgn(h, nullptr, TRUE);
    EXPECT_EQ(x_probe::ShapeRectangles(host), (std::vector<RECT>{{0, 0, 200, 100}}));
}

// A window that draws its own caption hands its text on as the window text: the host's title follows,
// caption style or not.
TEST_F(SdlPresenterTest, TheHostsTitleFollowsTheTextOfAWindowWithoutACaption) {
    HWND h = MakeTop(0, 0, 300, 200, WS_POPUP | WS_THICKFRAME | WS_SYSMENU | WS_VISIBLE, WS_EX_APPWINDOW);
    Pump();
    SetWindowText(h, "song.wav - OLVA Audio Editor");
    EXPECT_STREQ(SDL_GetWindowTitle(presenter.HostOf(h)), "song.wav - OLVA Audio Editor");
    SetWindowText(h, "Untitled - OLVA Audio Editor");
    EXPECT_STREQ(SDL_GetWindowTitle(presenter.HostOf(h)), "Untitled - OLVA Audio Editor");
}

// A form that draws its own frame may carry the sizing style without sizing (its hit test names no
// edge): its host is not sizable by a manager either.
TEST_F(SdlPresenterTest, AFrameThatOffersNoSizingEdgeIsNotSizableByTheHost) {
    if (std::string(SDL_GetCurrentVideoDriver()) == "dummy")
        GTEST_SKIP() << "the dummy driver keeps its flags";
    HWND sizing = MakeTop(0, 0, 300, 200);
    HWND fixed = MakeTop(320, 0, 300, 200);
    rec.handlers[fixed] = [](HWND hwnd, UINT m, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
        if (m != WM_NCHITTEST) return std::nullopt;
        RECT r;
        GetWindowRect(hwnd, &r);
        return GET_Y_LPARAM(lp) < r.top + 30 ? HTCAPTION : HTCLIENT;
    };
    SetWindowPos(fixed, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    EXPECT_TRUE(GetWindowLongPtr(fixed, GWL_STYLE) & WS_THICKFRAME);
    EXPECT_TRUE(SDL_GetWindowFlags(presenter.HostOf(sizing)) & SDL_WINDOW_RESIZABLE);
    EXPECT_FALSE(SDL_GetWindowFlags(presenter.HostOf(fixed)) & SDL_WINDOW_RESIZABLE);
}

// Dialogs (owned windows with a caption or a dialog frame) are managed windows kept above the window
// they were opened from; menus and hints stay popups above everything.
TEST_F(SdlPresenterTest, DialogsStayAboveTheWindowTheyWereOpenedFromAndPopupsAboveAll) {
    if (std::string(SDL_GetCurrentVideoDriver()) != "x11") GTEST_SKIP() << "asks the X server";
    HWND main = MakeTop(0, 0, 400, 300);
    Pump();
    ASSERT_NO_FATAL_FAILURE(AwaitManagerFocus(main));
    const DWORD dialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    HWND wizard = MakeTop(50, 50, 300, 200, dialogStyle, WS_EX_DLGMODALFRAME, main);
    Pump();
    ASSERT_NO_FATAL_FAILURE(AwaitManagerFocus(wizard));
    ASSERT_EQ(GetActiveWindow(), wizard);
    HWND settings = MakeTop(80, 80, 200, 150, dialogStyle, WS_EX_DLGMODALFRAME, main);
    HWND menu = MakeTop(10, 10, 100, 100, WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, main);
    Pump();
    for (HWND dialog : {wizard, settings}) {
        SDL_Window* host = presenter.HostOf(dialog);
        EXPECT_FALSE(x_probe::IsOverrideRedirect(host));
        EXPECT_FALSE(SDL_GetWindowFlags(host) & SDL_WINDOW_ALWAYS_ON_TOP);
        EXPECT_TRUE(x_probe::IsDialogType(host));
    }
    EXPECT_EQ(x_probe::TransientFor(presenter.HostOf(wizard)), x_probe::XWindowOf(presenter.HostOf(main)));
    // Opened from the wizard: above the wizard.
    EXPECT_EQ(x_probe::TransientFor(presenter.HostOf(settings)),
              x_probe::XWindowOf(presenter.HostOf(wizard)));
    EXPECT_TRUE(x_probe::IsOverrideRedirect(presenter.HostOf(menu)));
    // The main window belongs to no other window of ours.
    for (HWND other : {wizard, settings, menu})
        EXPECT_NE(x_probe::TransientFor(presenter.HostOf(main)), x_probe::XWindowOf(presenter.HostOf(other)));
}

// An owned tool window with a caption (a list beside the main window) is a managed utility window of its
// owner, whichever window was active when it opened: the manager keeps it above the owner and minimizes
// it with it, and it floats above no other program. Without a caption it stays a popup.
TEST_F(SdlPresenterTest, AnOwnedToolWindowWithACaptionIsAUtilityWindowOfItsOwner) {
    if (std::string(SDL_GetCurrentVideoDriver()) != "x11") GTEST_SKIP() << "asks the X server";
    HWND main = MakeTop(0, 0, 500, 400);
    Pump();
    ASSERT_NO_FATAL_FAILURE(AwaitManagerFocus(main));
    const DWORD dialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    HWND dialog = MakeTop(50, 50, 300, 200, dialogStyle, WS_EX_DLGMODALFRAME, main);
    Pump();
    ASSERT_NO_FATAL_FAILURE(AwaitManagerFocus(dialog));
    ASSERT_EQ(GetActiveWindow(), dialog);
    HWND list = MakeTop(60, 250, 300, 120, WS_CAPTION | WS_THICKFRAME | WS_VISIBLE, WS_EX_TOOLWINDOW, main);
    HWND palette = MakeTop(380, 20, 100, 100, WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW, main);
    Pump();
    SDL_Window* host = presenter.HostOf(list);
    ASSERT_NE(host, nullptr);
    EXPECT_FALSE(x_probe::IsOverrideRedirect(host));
    EXPECT_FALSE(SDL_GetWindowFlags(host) & SDL_WINDOW_ALWAYS_ON_TOP);
    EXPECT_TRUE(x_probe::HasWindowType(host, "_NET_WM_WINDOW_TYPE_UTILITY"));
    EXPECT_FALSE(x_probe::IsDialogType(host));
    EXPECT_FALSE(x_probe::HasState(host, "_NET_WM_STATE_MODAL"));
    EXPECT_EQ(x_probe::TransientFor(host), x_probe::XWindowOf(presenter.HostOf(main)));
    EXPECT_TRUE(x_probe::IsOverrideRedirect(presenter.HostOf(palette)));
}

// Every host carries its window's text in each name a manager, task bar or pager reads: UTF-8 in the
// desktop conventions' names, and in the legacy ones Latin-1 where the text fits it, else compound text.
TEST_F(SdlPresenterTest, TheHostsNamesReadTheWindowsTextInEveryEncoding) {
    if (std::string(SDL_GetCurrentVideoDriver()) != "x11") GTEST_SKIP() << "asks the X server";
    HWND h = MakeTop(0, 0, 300, 200);
    Pump();
    const struct {
        const char* Text;
        const char* LegacyType;
    } cases[] = {{"song.wav - OLVA", "STRING"},
                 {"M\xC3\xA9lodie f\xC3\xBCr Caf\xC3\xA9.wav - OLVA", "STRING"},
                 {"M\xC3\xA9lodie f\xC3\xBCr \xCE\xA9mega \xE2\x82\xAC.wav - OLVA", "COMPOUND_TEXT"},
                 {"\xE6\x97\xA5\xE6\x9C\xAC.wav - OLVA", "COMPOUND_TEXT"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        SetWindowText(h, c.Text);
        Pump();
        SDL_Window* host = presenter.HostOf(h);
        for (const char* name : {"_NET_WM_NAME", "_NET_WM_ICON_NAME"}) {
            EXPECT_EQ(x_probe::TextProperty(host, name).Type, "UTF8_STRING") << name;
            EXPECT_EQ(x_probe::TextProperty(host, name).Text, c.Text) << name;
        }
        for (const char* name : {"WM_NAME", "WM_ICON_NAME"}) {
            EXPECT_EQ(x_probe::TextProperty(host, name).Type, c.LegacyType) << name;
            EXPECT_EQ(x_probe::TextProperty(host, name).Text, c.Text) << name;
        }
    }
}

// The program as a modal dialog leaves it: the host's focus given to the main window, which waits, goes
// on to the dialog, and the host's close of the main window closes nothing.
TEST_F(SdlPresenterTest, TheHostsFocusAndCloseOnAWaitingWindowGoToTheModalOne) {
    HWND main = MakeTop(0, 0, 400, 300);
    Pump();
    EnableWindow(main, FALSE);
    HWND dialog =
        MakeTop(50, 50, 300, 200, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, WS_EX_DLGMODALFRAME, main);
    Pump();
    if (real_window::WindowManagerExpected()) {
        ASSERT_TRUE(real_window::Until([&] { return SDL_GetKeyboardFocus() == presenter.HostOf(dialog); }));
    }
    ASSERT_EQ(GetActiveWindow(), dialog);
    rec.Clear();
    presenter.HandleEvent(WindowEvent(main, SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(GetActiveWindow(), dialog);
    EXPECT_EQ(rec.Count(main, WM_ACTIVATE), 0);
    presenter.HandleEvent(WindowEvent(main, SDL_WINDOWEVENT_CLOSE));
    Pump();
    EXPECT_TRUE(IsWindow(main));
    EXPECT_EQ(rec.Count(main, WM_SYSCOMMAND), 0);
    EXPECT_EQ(GetActiveWindow(), dialog);
    // Taking input again, it is closed by the host's close as ever.
    DestroyWindow(dialog);
    EnableWindow(main, TRUE);
    presenter.HandleEvent(WindowEvent(main, SDL_WINDOWEVENT_CLOSE));
    Pump();
    EXPECT_FALSE(IsWindow(main));
}

// A host that holds the server's keyboard focus as it is hidden or goes (a modal dialog closed with
// Escape, a dialog freed) gives it first to its owner's host, and a popup never keeps it (where no manager
// runs, the display library gives every window it shows the focus): keys typed right after a window
// closes reach the program, however late a manager gives the focus, and where none runs (no one would).
TEST_F(SdlPresenterTest, TheKeyboardFocusGoesToTheOwnersHostBeforeAHostThatHeldItGoes) {
    if (std::string(SDL_GetCurrentVideoDriver()) != "x11") GTEST_SKIP() << "asks the X server";
    const DWORD dialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    struct TCase {
        const char* How;
        bool Popup;
        bool Destroyed;
    };
    for (const TCase& c :
         {TCase{"a modal dialog hidden", false, false}, TCase{"a dialog destroyed", false, true},
          TCase{"a popup shown and hidden", true, false}}) {
        SCOPED_TRACE(c.How);
        HWND main = MakeTop(0, 0, 500, 400);
        Pump();
        ASSERT_NO_FATAL_FAILURE(AwaitManagerFocus(main));
        SDL_Window* mainHost = presenter.HostOf(main);
        if (!c.Popup) EnableWindow(main, FALSE);
        HWND leaving = c.Popup ? MakeTop(40, 40, 120, 80, WS_POPUP | WS_VISIBLE, WS_EX_NOACTIVATE, main)
                               : MakeTop(40, 40, 300, 200, dialogStyle, WS_EX_DLGMODALFRAME, main);
        Pump();
        SDL_Window* leavingHost = presenter.HostOf(leaving);
        if (c.Popup) {
            EXPECT_EQ(x_probe::KeyboardFocus(mainHost), x_probe::XWindowOf(mainHost)) << "the popup kept it";
        } else {
            ASSERT_TRUE(real_window::Until([&] {
                return x_probe::KeyboardFocus(mainHost) == x_probe::XWindowOf(leavingHost);
            })) << "the dialog was never focused";
        }
        if (c.Destroyed) {
            EnableWindow(main, TRUE);
            DestroyWindow(leaving);
        } else {
            ShowWindow(leaving, SW_HIDE);
        }
        // At once, before the manager (if any) hears of it.
        EXPECT_EQ(x_probe::KeyboardFocus(mainHost), x_probe::XWindowOf(mainHost));
        DestroyWindow(leaving);
        DestroyWindow(main);
        Pump();
    }
}

// A dialog shown while its owner takes no input is a modal dialog for the manager, one shown beside an
// owner that takes input is not; a popup of the program that waits behind the modal one (a floating tool
// window without a caption, disabled with the main window) stays below it on the server, and comes back
// up once it takes input.
TEST_F(SdlPresenterTest, AModalDialogIsModalForTheManagerAndWaitingPopupsStayBelowIt) {
    if (std::string(SDL_GetCurrentVideoDriver()) != "x11") GTEST_SKIP() << "asks the X server";
    const DWORD dialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
    HWND main = MakeTop(0, 0, 500, 400);
    HWND tool = MakeTop(60, 60, 200, 200, WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW, main);
    HWND beside = MakeTop(300, 20, 150, 100, dialogStyle, WS_EX_DLGMODALFRAME, main);
    Pump();
    ASSERT_TRUE(x_probe::IsOverrideRedirect(presenter.HostOf(tool)));
    EXPECT_FALSE(x_probe::HasState(presenter.HostOf(beside), "_NET_WM_STATE_MODAL"));
    DestroyWindow(beside);
    SetActiveWindow(main);
    EnableWindow(main, FALSE);
    EnableWindow(tool, FALSE);
    // Shown over the tool window.
    HWND modal = MakeTop(40, 40, 300, 200, dialogStyle, WS_EX_DLGMODALFRAME, main);
    Pump();
    SDL_Window* modalHost = presenter.HostOf(modal);
    SDL_Window* toolHost = presenter.HostOf(tool);
    EXPECT_TRUE(x_probe::HasState(modalHost, "_NET_WM_STATE_MODAL"));
    EXPECT_EQ(x_probe::TransientFor(modalHost), x_probe::XWindowOf(presenter.HostOf(main)));
    EXPECT_TRUE(real_window::Until([&] { return x_probe::ShowsAbove(modalHost, toolHost); }))
        << "the waiting tool window covers the modal one";
    EXPECT_TRUE(real_window::Until([&] { return x_probe::ShowsAbove(toolHost, presenter.HostOf(main)); }))
        << "the waiting tool window went below the main window too";
    // The modal one closes: the tool window takes input again and is back on top.
    DestroyWindow(modal);
    EnableWindow(tool, TRUE);
    EnableWindow(main, TRUE);
    Pump();
    EXPECT_TRUE(real_window::Until([&] { return x_probe::ShowsAbove(toolHost, presenter.HostOf(main)); }));
}

// The picture a host window shows now.
std::uint32_t HostPixel(SDL_Window* host, int x, int y) {
    SDL_Surface* surface = SDL_GetWindowSurface(host);
    if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0;
    return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xFFFFFF;
}

// An idle program shows nothing again: a picture goes to the host when it changed (drawing, a caret
// blink), and only that window's.
TEST_F(SdlPresenterTest, OnlyChangedPicturesAreShown) {
    HWND a = MakeTop(0, 0, 200, 150);
    HWND b = MakeTop(300, 0, 200, 150);
    // The server (and a manager) expose the new hosts when they get to it, and each exposure shows its
    // picture again: the count starts once both are up (and focused by the manager) and a round trip to
    // the server brought in nothing more to show.
    const bool x11 = std::string(SDL_GetCurrentVideoDriver()) == "x11";
    std::uint64_t settled = 0;
    ASSERT_TRUE(real_window::Until(
        [&] {
            presenter.PrepareWait();
            if (x11 && !(x_probe::Viewable(presenter.HostOf(a)) && x_probe::Viewable(presenter.HostOf(b))))
                return false;
            // A manager focuses the last window shown, which then draws its caption active.
            if (real_window::WindowManagerExpected() && SDL_GetKeyboardFocus() != presenter.HostOf(b))
                return false;
            const std::uint64_t before = presenter.PresentCount();
            x_probe::Viewable(presenter.HostOf(a)); // the round trip
            Pump();
            presenter.PrepareWait();
            settled = presenter.PresentCount();
            return settled == before;
        },
        20000));
    Pump();
    // The loop sleeps on the display connection where there is one.
    EXPECT_EQ(presenter.PrepareWait().descriptor >= 0, x11);
    EXPECT_EQ(presenter.PresentCount(), settled);
    // Drawing on one window shows that window, once.
    HDC dc = GetDC(b);
    RECT box{10, 10, 30, 30};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &box, red);
    DeleteObject(red);
    ReleaseDC(b, dc);
    presenter.PrepareWait();
    EXPECT_EQ(presenter.PresentCount(), settled + 1);
    EXPECT_EQ(HostPixel(presenter.HostOf(b), kFrame + 20, kFrame + kCaption + 20), 0xFF0000u);
    presenter.PrepareWait();
    EXPECT_EQ(presenter.PresentCount(), settled + 1);
    // A caret asks to be looked at again when it blinks, and is shown inverted in its "on" half.
    CreateCaret(a, nullptr, 2, 16);
    SetCaretPos(5, 5);
    ShowCaret(a);
    const olva::win::HostWait wait = presenter.PrepareWait();
    EXPECT_EQ(wait.wakeAt, olva::win::NowMs() + GetCaretBlinkTime());
    EXPECT_EQ(presenter.PresentCount(), settled + 2);
    const int caretX = kFrame + 5, caretY = kFrame + kCaption + 5;
    const std::uint32_t on = HostPixel(presenter.HostOf(a), caretX, caretY);
    clock->Advance(GetCaretBlinkTime());
    presenter.PrepareWait();
    EXPECT_EQ(presenter.PresentCount(), settled + 3);
    EXPECT_EQ(HostPixel(presenter.HostOf(a), caretX, caretY), on ^ 0xFFFFFFu);
    DestroyCaret();
}

// The converter SDL opens for the text of every key is loaded while the presenter starts, not on the first
// letter typed.
TEST_F(SdlPresenterTest, TheFirstKeysTextFindsItsConverterLoaded) {
    const auto modulesLoaded = [] {
        std::ifstream maps("/proc/self/maps");
        std::set<std::string> modules;
        for (std::string line; std::getline(maps, line);)
            if (line.find("/gconv/") != std::string::npos && line.find(".so") != std::string::npos)
                modules.insert(line.substr(line.find('/')));
        return modules;
    };
    const std::set<std::string> before = modulesLoaded();
    char* text = SDL_iconv_string("UTF-8", "ISO-8859-1", "\xe9", 2);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "\xc3\xa9");
    SDL_free(text);
    EXPECT_EQ(modulesLoaded(), before);
}

// A picture sends only the part of its window that changed while the host holds the last one; a host that
// was sized or exposed gets the whole window again. What the server shows is the window's image.
TEST_F(SdlPresenterTest, OnlyWhatChangedGoesToTheHostAgain) {
    if (std::string(SDL_GetCurrentVideoDriver()) != "x11") GTEST_SKIP() << "parts go alone to an X server";
    HWND hwnd = MakeTop(0, 0, 200, 150);
    SDL_Window* host = presenter.HostOf(hwnd);
    // Until the server exposes the host, all of it goes every time (a part sent before would be lost).
    ASSERT_TRUE(real_window::Until([&] { return x_probe::Viewable(host); }));
    ASSERT_TRUE(real_window::Until([&] {
        Pump();
        presenter.PrepareWait();
        return presenter.PresentCount() > 0 && !presenter.PicturesPending();
    }));
    EXPECT_EQ(presenter.LastSentArea(), (RECT{0, 0, 200, 150}));
    // Painted again as it was: nothing to send.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    presenter.PrepareWait();
    EXPECT_EQ(presenter.LastSentArea(), RECT{});
    const auto fill = [&](RECT box, COLORREF color) {
        HDC dc = GetDC(hwnd);
        HBRUSH brush = CreateSolidBrush(color);
        FillRect(dc, &box, brush);
        DeleteObject(brush);
        ReleaseDC(hwnd, dc);
        presenter.PrepareWait();
    };
    const int cx = kFrame, cy = kFrame + kCaption; // the client area's origin in the host
    fill(RECT{10, 10, 30, 20}, RGB(255, 0, 0));
    EXPECT_EQ(presenter.LastSentArea(), (RECT{cx + 10, cy + 10, cx + 30, cy + 20}));
    EXPECT_EQ(HostPixel(host, cx + 29, cy + 19), 0xFF0000u);
    // Two changes far apart go out as the box around both, once.
    const std::uint64_t count = presenter.PresentCount();
    HDC dc = GetDC(hwnd);
    RECT one{0, 0, 4, 4}, two{100, 50, 104, 54};
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    FillRect(dc, &one, blue);
    FillRect(dc, &two, blue);
    DeleteObject(blue);
    ReleaseDC(hwnd, dc);
    presenter.PrepareWait();
    EXPECT_EQ(presenter.PresentCount(), count + 1);
    EXPECT_EQ(presenter.LastSentArea(), (RECT{cx, cy, cx + 104, cy + 54}));
    // The caret where it is and where it was.
    CreateCaret(hwnd, nullptr, 2, 16);
    SetCaretPos(50, 30);
    ShowCaret(hwnd);
    presenter.PrepareWait();
    EXPECT_EQ(presenter.LastSentArea(), (RECT{cx + 50, cy + 30, cx + 52, cy + 46}));
    SetCaretPos(60, 30);
    presenter.PrepareWait();
    EXPECT_EQ(presenter.LastSentArea(), (RECT{cx + 50, cy + 30, cx + 62, cy + 46}));
    DestroyCaret();
    presenter.PrepareWait();
    EXPECT_EQ(presenter.LastSentArea(), (RECT{cx + 60, cy + 30, cx + 62, cy + 46}));
    EXPECT_EQ(HostPixel(host, cx + 20, cy + 15), 0xFF0000u);
    EXPECT_EQ(HostPixel(host, cx + 102, cy + 52), 0x0000FFu);
    EXPECT_EQ(HostPixel(host, cx + 61, cy + 35), HostPixel(host, cx + 150, cy + 100)) << "the caret is gone";
    // The server's picture is the window's, the parts sent one by one included.
    const auto serverShows = [&](std::vector<POINT> points) {
        ASSERT_TRUE(real_window::Until([&] { return x_probe::Viewable(host); }));
        for (const POINT p : points)
            EXPECT_TRUE(real_window::Until([&] {
                return x_probe::WindowPixel(host, p.x, p.y) == HostPixel(host, p.x, p.y);
            })) << p.x
                << "," << p.y;
    };
    serverShows({POINT{cx + 20, cy + 15}, POINT{cx + 102, cy + 52}, POINT{cx + 2, cy + 2},
                 POINT{cx + 61, cy + 35}, POINT{150, 120}, POINT{1, 1}});
    // Exposed, or sized: all of it.
    presenter.HandleEvent(WindowEvent(hwnd, SDL_WINDOWEVENT_EXPOSED));
    EXPECT_EQ(presenter.LastSentArea(), (RECT{0, 0, 200, 150}));
    SetWindowPos(hwnd, nullptr, 0, 0, 220, 160, SWP_NOZORDER | SWP_NOACTIVATE);
    presenter.PrepareWait();
    EXPECT_EQ(presenter.LastSentArea(), (RECT{0, 0, 220, 160}));
    // Once SDL has settled the host's new size (making a new buffer for it, which gets all of it, as often
    // as it does), parts go alone again.
    int fills = 0;
    ASSERT_TRUE(real_window::Until([&] {
        Pump();
        fill(RECT{5, 5, 6, 6}, ++fills % 2 ? RGB(0, 255, 0) : RGB(0, 0, 0));
        return fills % 2 && presenter.LastSentArea() == RECT{cx + 5, cy + 5, cx + 6, cy + 6};
    }));
    EXPECT_EQ(HostPixel(host, cx + 5, cy + 5), 0x00FF00u);
    serverShows({POINT{cx + 5, cy + 5}, POINT{cx + 6, cy + 5}, POINT{210, 150}});
}

// Popup hosts made ahead: none before their delay, then one each time the loop would sleep. A popup shown
// then takes one instead of having its host made: it sits in its window's place and size on the server,
// shows its window's picture there, and its host's input reaches its window. The next spare is made the
// delay after.
TEST_F(SdlPresenterTest, PopupsTakeHostsMadeAheadWhileTheLoopWaits) {
    using olva::win::NowMs;
    using olva::win::TSparePopupHosts;
    HWND owner = MakeTop(0, 0, 300, 200);
    Pump();
    presenter.KeepSparePopupHosts(2);
    EXPECT_EQ(presenter.PrepareWait().wakeAt, NowMs() + TSparePopupHosts::DelayMs);
    EXPECT_EQ(presenter.SparePopupHosts(), 0u);
    clock->Advance(TSparePopupHosts::DelayMs);
    EXPECT_EQ(presenter.PrepareWait().wakeAt, NowMs()) << "the second spare is to be made at once";
    EXPECT_EQ(presenter.SparePopupHosts(), 1u);
    presenter.PrepareWait();
    ASSERT_EQ(presenter.SparePopupHosts(), 2u);
    EXPECT_EQ(presenter.PrepareWait().wakeAt, 0u);

    HWND popup = MakeTop(120, 90, 60, 40, WS_POPUP | WS_VISIBLE, WS_EX_NOACTIVATE | WS_EX_TOPMOST, owner);
    SDL_Window* host = presenter.HostOf(popup);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(presenter.SparePopupHosts(), 1u) << "the popup made a host of its own";
    EXPECT_TRUE(SDL_GetWindowFlags(host) & SDL_WINDOW_POPUP_MENU);
    Pump(); // its first paint
    HDC dc = GetDC(popup);
    RECT all{0, 0, 60, 40};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &all, red);
    DeleteObject(red);
    ReleaseDC(popup, dc);
    EXPECT_EQ(presenter.PrepareWait().wakeAt, NowMs() + TSparePopupHosts::DelayMs);
    int x, y, width, height;
    SDL_GetWindowPosition(host, &x, &y);
    SDL_GetWindowSize(host, &width, &height);
    EXPECT_EQ((std::vector<int>{x, y, width, height}), (std::vector<int>{120, 90, 60, 40}));
    if (std::string(SDL_GetCurrentVideoDriver()) == "x11") {
        // Its pictures go through the buffer shared with the server, made with the first spare.
        EXPECT_TRUE(presenter.SharesPopupPictures());
        ASSERT_TRUE(real_window::Until([&] { return x_probe::Viewable(host); }));
        const POINT place = x_probe::RootPosition(host);
        EXPECT_EQ(place.x, 120);
        EXPECT_EQ(place.y, 90);
        EXPECT_TRUE(real_window::Until([&] { return x_probe::WindowPixel(host, 59, 39) == 0xFF0000u; }));
        Pump(); // the server's exposure of the popup
        // A part painted again sends only itself, and the server shows it beside what it showed before.
        RECT part{10, 5, 14, 8};
        RedrawWindow(popup, &part, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        presenter.PrepareWait();
        EXPECT_EQ(presenter.LastSentArea(), part);
        dc = GetDC(popup);
        const COLORREF painted = GetPixel(dc, 13, 7);
        ReleaseDC(popup, dc);
        ASSERT_NE(painted, RGB(255, 0, 0));
        const std::uint32_t shown =
            (GetRValue(painted) << 16) | (GetGValue(painted) << 8) | GetBValue(painted);
        EXPECT_TRUE(real_window::Until([&] { return x_probe::WindowPixel(host, 13, 7) == shown; }));
        EXPECT_EQ(x_probe::WindowPixel(host, 14, 7), 0xFF0000u);
        EXPECT_EQ(x_probe::WindowPixel(host, 0, 0), 0xFF0000u);
    } else {
        EXPECT_EQ(HostPixel(host, 59, 39), 0xFF0000u);
    }
    rec.Clear();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(host);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 7;
    e.button.y = 5;
    presenter.HandleEvent(e);
    Pump();
    ASSERT_TRUE(rec.Last(popup, WM_LBUTTONDOWN));
    EXPECT_EQ(rec.Last(popup, WM_LBUTTONDOWN)->lParam, Pt(7, 5));
    clock->Advance(TSparePopupHosts::DelayMs);
    presenter.PrepareWait();
    EXPECT_EQ(presenter.SparePopupHosts(), 2u);
}

// A popup larger than the shared picture buffer still shows its picture (through a buffer of its own), and
// a popup that fits, shown after it, shows its own.
TEST_F(SdlPresenterTest, APopupLargerThanTheSharedPictureBufferStillShowsItsPicture) {
    using olva::win::TSparePopupHosts;
    if (std::string(SDL_GetCurrentVideoDriver()) != "x11")
        GTEST_SKIP() << "the buffer is shared with an X server";
    HWND owner = MakeTop(0, 0, 300, 200);
    Pump();
    presenter.KeepSparePopupHosts(1);
    clock->Advance(TSparePopupHosts::DelayMs);
    presenter.PrepareWait();
    presenter.PrepareWait();
    ASSERT_TRUE(presenter.SharesPopupPictures());
    for (const SIZE size : {SIZE{1100, 1000}, SIZE{50, 30}}) {
        HWND popup =
            MakeTop(0, 0, size.cx, size.cy, WS_POPUP | WS_VISIBLE, WS_EX_NOACTIVATE | WS_EX_TOPMOST, owner);
        Pump();
        HDC dc = GetDC(popup);
        RECT all{0, 0, size.cx, size.cy};
        HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
        FillRect(dc, &all, green);
        DeleteObject(green);
        ReleaseDC(popup, dc);
        presenter.PrepareWait();
        SDL_Window* host = presenter.HostOf(popup);
        ASSERT_TRUE(real_window::Until([&] { return x_probe::Viewable(host); }));
        EXPECT_TRUE(real_window::Until([&] { return x_probe::WindowPixel(host, 20, 20) == 0x00FF00u; }))
            << size.cx << "x" << size.cy;
        DestroyWindow(popup);
    }
}

// A sizable frame's host can be sized by a window manager, down to the window's smallest size; other
// frames' hosts cannot.
TEST_F(SdlPresenterTest, SizableFramesAreSizableByTheHost) {
    HWND sizable = MakeTop(0, 0, 300, 200);
    HWND dialog =
        MakeTop(0, 0, 300, 200, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, WS_EX_DLGMODALFRAME);
    Pump();
    EXPECT_TRUE(SDL_GetWindowFlags(presenter.HostOf(sizable)) & SDL_WINDOW_RESIZABLE);
    EXPECT_FALSE(SDL_GetWindowFlags(presenter.HostOf(dialog)) & SDL_WINDOW_RESIZABLE);
    int w = 0, h = 0;
    SDL_GetWindowMinimumSize(presenter.HostOf(sizable), &w, &h);
    EXPECT_EQ(w, GetSystemMetrics(SM_CXMINTRACK));
    EXPECT_EQ(h, GetSystemMetrics(SM_CYMINTRACK));
    // The frame changes, and the host with it (where the driver can change it after creation).
    SetWindowLongPtr(sizable, GWL_STYLE, GetWindowLongPtr(sizable, GWL_STYLE) & ~LONG_PTR(WS_THICKFRAME));
    SetWindowPos(sizable, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    if (std::string(SDL_GetCurrentVideoDriver()) != "dummy") {
        EXPECT_FALSE(SDL_GetWindowFlags(presenter.HostOf(sizable)) & SDL_WINDOW_RESIZABLE);
    }
}

// Without a window manager (as here) a minimized window stays on the screen as its caption, smaller than
// a window may be sized to; restored, it has its size and its limit back.
TEST_F(SdlPresenterTest, WithoutAManagerAMinimizedWindowIsItsCaption) {
    HWND h = MakeTop(40, 50, 300, 200);
    Pump();
    SDL_Window* host = presenter.HostOf(h);
    if (olva::win::HostWindowManager(host).Runs) GTEST_SKIP() << "a window manager runs";
    ShowWindow(h, SW_MINIMIZE);
    RECT r;
    GetWindowRect(h, &r);
    int x, y, w, hgt;
    SDL_GetWindowPosition(host, &x, &y);
    SDL_GetWindowSize(host, &w, &hgt);
    EXPECT_EQ((RECT{x, y, x + w, y + hgt}), r);
    EXPECT_EQ(w, GetSystemMetrics(SM_CXMINIMIZED));
    EXPECT_EQ(hgt, GetSystemMetrics(SM_CYMINIMIZED));
    ShowWindow(h, SW_RESTORE);
    SDL_GetWindowPosition(host, &x, &y);
    SDL_GetWindowSize(host, &w, &hgt);
    EXPECT_EQ((RECT{x, y, x + w, y + hgt}), (RECT{40, 50, 340, 250}));
    SDL_GetWindowMinimumSize(host, &w, &hgt);
    EXPECT_EQ(w, GetSystemMetrics(SM_CXMINTRACK));
}

// A window manager minimizes and opens host windows by itself (its buttons, a task bar): the window
// follows, keeps its host's size meanwhile, and may refuse.
TEST_F(SdlPresenterTest, TheHostsMinimizeAndRestoreReachTheWindow) {
    HWND h = MakeTop(40, 50, 300, 200);
    Pump();
    presenter.HandleEvent(WindowEvent(h, SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(IsIconic(h));
    int w, hgt;
    SDL_GetWindowSize(presenter.HostOf(h), &w, &hgt);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(hgt, 200);
    presenter.HandleEvent(WindowEvent(h, SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(IsIconic(h));
    RECT r;
    GetWindowRect(h, &r);
    EXPECT_EQ(r, (RECT{40, 50, 340, 250}));
    // A window that will not be minimized stays open; one that will not open stays minimized.
    rec.handlers[h] = [](HWND, UINT m, WPARAM wp, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_SYSCOMMAND && (wp & 0xFFF0) == SC_MINIMIZE) return 0;
        if (m == WM_QUERYOPEN) return FALSE;
        return std::nullopt;
    };
    presenter.HandleEvent(WindowEvent(h, SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_FALSE(IsIconic(h));
    ShowWindow(h, SW_MINIMIZE);
    presenter.HandleEvent(WindowEvent(h, SDL_WINDOWEVENT_RESTORED));
    EXPECT_TRUE(IsIconic(h));
}

// A maximized window's frame lies beyond the work area; its host covers the work area exactly and shows
// the window from inside its frame (a window manager would push a host that overhangs back in).
TEST_F(SdlPresenterTest, AMaximizedWindowsHostCoversTheWorkArea) {
    HWND h = MakeTop(40, 50, 300, 200);
    ShowWindow(h, SW_SHOWMAXIMIZED);
    Pump();
    presenter.PrepareWait();
    RECT work;
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    SDL_Window* host = presenter.HostOf(h);
    int x, y, w, hgt;
    SDL_GetWindowPosition(host, &x, &y);
    SDL_GetWindowSize(host, &w, &hgt);
    EXPECT_EQ((RECT{x, y, x + w, y + hgt}), work);
    // The host's top-left pixel is the caption's, just inside the frame.
    auto image = olva::win::WindowImage(h);
    ASSERT_TRUE(image);
    const std::uint32_t corner = HostPixel(host, 0, 0);
    EXPECT_EQ(corner, image->Pixel(kFrame, kFrame) & 0xFFFFFF);
    EXPECT_TRUE(PixelToColorRef(corner) == GetSysColor(COLOR_ACTIVECAPTION) ||
                PixelToColorRef(corner) == GetSysColor(COLOR_INACTIVECAPTION));
}

// With no display SDL would fall back on a driver that shows nothing, and the program would run
// invisibly: the presenter refuses, saying what is wrong with the display.
// The keypad's digits are digits while Num Lock is on and move the caret while it is off, as the keys that
// share their places do; its operators are always themselves.
TEST(SdlInputMap, TheKeypadsDigitsMoveWithNumLockOff) {
    struct Case {
        SDL_Scancode Key;
        int NumLockOn, NumLockOff;
    };
    const Case cases[] = {
        {SDL_SCANCODE_KP_1, VK_NUMPAD0 + 1, VK_END},     {SDL_SCANCODE_KP_2, VK_NUMPAD0 + 2, VK_DOWN},
        {SDL_SCANCODE_KP_3, VK_NUMPAD0 + 3, VK_NEXT},    {SDL_SCANCODE_KP_4, VK_NUMPAD0 + 4, VK_LEFT},
        {SDL_SCANCODE_KP_5, VK_NUMPAD0 + 5, VK_CLEAR},   {SDL_SCANCODE_KP_6, VK_NUMPAD0 + 6, VK_RIGHT},
        {SDL_SCANCODE_KP_7, VK_NUMPAD0 + 7, VK_HOME},    {SDL_SCANCODE_KP_8, VK_NUMPAD0 + 8, VK_UP},
        {SDL_SCANCODE_KP_9, VK_NUMPAD0 + 9, VK_PRIOR},   {SDL_SCANCODE_KP_0, VK_NUMPAD0, VK_INSERT},
        {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, VK_DELETE}, {SDL_SCANCODE_KP_PLUS, VK_ADD, VK_ADD},
        {SDL_SCANCODE_KP_ENTER, VK_RETURN, VK_RETURN}};
    for (const Case& c : cases) {
        SDL_Keysym key{};
        key.scancode = c.Key;
        key.sym = SDL_SCANCODE_TO_KEYCODE(c.Key);
        key.mod = KMOD_NUM;
        EXPECT_EQ(olva::win::VirtualKeyOf(key), c.NumLockOn) << SDL_GetScancodeName(c.Key);
        key.mod = KMOD_NONE;
        EXPECT_EQ(olva::win::VirtualKeyOf(key), c.NumLockOff) << SDL_GetScancodeName(c.Key);
    }
}

TEST(SdlPresenterStart, NoDisplayIsAClearError) {
    struct Case {
        std::optional<std::string> Display;
        std::string Expected;
    };
    for (const Case& c :
         {Case{std::nullopt, "DISPLAY is not set"}, Case{":987", "cannot open display \":987\""}}) {
        TEnvironmentGuard env;
        env.Set("SDL_VIDEODRIVER", std::nullopt);
        env.Set("XDG_RUNTIME_DIR",
                std::filesystem::temp_directory_path().string()); // no display there either
        env.Set("WAYLAND_DISPLAY", std::nullopt);
        env.Set("DISPLAY", c.Display);
        olva::win::TSdlPresenter presenter;
        EXPECT_FALSE(presenter.Start());
        EXPECT_EQ(presenter.LastError().rfind(c.Expected, 0), 0u) << presenter.LastError();
        EXPECT_EQ(olva::win::CurrentPresenter(), nullptr);
    }
}

} // namespace
