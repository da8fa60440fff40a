// A finger on the host's touch screen, through the presenter's event loop: SDL finger events pushed into
// the host's queue become the gesture messages of a pan (begin, the moves, inertia, end) for a window that
// asked for one when the finger went down, and a tap or a drag elsewhere is the mouse.
#include "WinTestSupport.h"

#include "platform/win/Gestures.h"
#include "platform/win/SdlPresenter.h"
#include "platform/win/TouchInput.h"
#include "platform/win/WinMessages.h"

#include <SDL.h>

#include <string>
#include <vector>

using namespace win_test;

namespace {

// Drives a small window tree, a top-level window with a panning child and a smaller window inside
// that, with made-up touches and checks which messages come out. The panning child's answer to
// WM_GESTURENOTIFY has to be in place before the finger goes down, because that is when it is
// asked. Each touch is then queued and pumped in one call, so its messages have arrived when the
// call returns. Gestures the child takes are copied into a list, mouse messages are read from the
// recorder's log, and both are compared as screen points.
struct TSeenGesture {
    HWND Window;
    DWORD ID;
    DWORD Flags;
    HWND Target;
    POINT At;
};

class SdlTouchTest : public WinTest {
protected:
    void SetUp() override {
        WinTest::SetUp();
        // Skipping returns from SetUp at once and the test body does not run, so the windows below
        // stay null; TearDown still runs.
        if (!presenter.Start()) GTEST_SKIP() << "no display: " << presenter.LastError();
        top = MakeTop(100, 100, 400, 300);
        panner = MakeChild(top, 20, 20, 300, 200);
        inner = MakeChild(panner, 10, 10, 100, 80);
        Pump();
        // Finger divides by the host's size, so a missing host has to stop the test here.
        ASSERT_NE(presenter.HostOf(top), nullptr);
    }
    void TearDown() override {
        presenter.Stop();
        WinTest::TearDown();
    }
    // The panning window asks for a single-finger pan when asked, and takes the gestures that reach it.
    void Pan(DWORD AWant) {
        // AWant is captured by value because the handler outlives this call. A second call
        // replaces the handler, which lets one test go through several wants.
        rec.handlers[panner] = [this, AWant](HWND hwnd, UINT msg, WPARAM,
                                             LPARAM lParam) -> std::optional<LRESULT> {
            if (msg == WM_GESTURENOTIFY) {
                GESTURECONFIG config;
                config.dwID = GID_PAN;
                config.dwWant = AWant;
                config.dwBlock = 0;
                GestureEntryPoints().SetGestureConfig(hwnd, 0, 1, &config, sizeof(config));
                return 0;
            }
            if (msg == WM_GESTURE) {
                const auto handle = reinterpret_cast<HGESTUREINFO>(lParam);
                GESTUREINFO info;
                if (GestureEntryPoints().GetGestureInfo(handle, &info))
                    seen.push_back({hwnd, info.dwID, info.dwFlags, info.hwndTarget,
                                    POINT{info.ptsLocation.x, info.ptsLocation.y}});
                // Whoever takes WM_GESTURE has to close its handle, even when reading the info
                // failed; otherwise the count of open records would not return to zero.
                GestureEntryPoints().CloseGestureInfoHandle(handle);
                return 0;
            }
            return std::nullopt;
        };
    }
    static const TGestureEntryPoints& GestureEntryPoints() { return olva::win::GestureEntryPoints(); }
    // A finger event of the host, at a point of the top-level window's host, into the host's queue.
    void Finger(Uint32 AType, int AX, int AY) {
        SDL_Window* host = presenter.HostOf(top);
        int w = 0, h = 0;
        SDL_GetWindowSize(host, &w, &h);
        SDL_Event e{};
        e.type = AType;
        // Every event carries the same touch and finger ids, so a down, its motions and the up
        // belong to one finger.
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 7;
        e.tfinger.windowID = SDL_GetWindowID(host);
        // SDL gives finger positions as fractions of the window. The half aims at the middle of
        // the pixel, so rounding cannot slip to the one before: 120 in a width of 400 becomes
        // 0.30125, which scales back to 120.5.
        e.tfinger.x = (static_cast<float>(AX) + 0.5f) / static_cast<float>(w);
        e.tfinger.y = (static_cast<float>(AY) + 0.5f) / static_cast<float>(h);
        SDL_PushEvent(&e);
        Pump();
    }
    // A point of the host window (its client starts below the frame and caption) on the screen.
    POINT Screen(int AX, int AY) {
        RECT r{};
        GetWindowRect(top, &r);
        return POINT{r.left + AX, r.top + AY};
    }

    olva::win::TSdlPresenter presenter;
    HWND top = nullptr;
    HWND panner = nullptr;
    HWND inner = nullptr;
    std::vector<TSeenGesture> seen;
};

TEST_F(SdlTouchTest, ADragWhereAPanIsWantedBecomesAPanWithInertia) {
    Pan(GC_PAN | GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY | GC_PAN_WITH_INERTIA);
    // On the inner window, which has no say: the question goes up to the panning window.
    const int y = kFrame + kCaption + 20 + 10 + 40;
    Finger(SDL_FINGERDOWN, 120, y);
    EXPECT_TRUE(seen.empty()) << "nothing before the finger moves";
    Finger(SDL_FINGERMOTION, 110, y);
    Finger(SDL_FINGERMOTION, 90, y);
    Finger(SDL_FINGERMOTION, 70, y);
    Finger(SDL_FINGERUP, 70, y);

    // Guards the fixed places read below: the second entry and the last but one.
    ASSERT_GE(seen.size(), 6u);
    EXPECT_EQ(seen.front().ID, GID_BEGIN);
    EXPECT_EQ(seen[1].ID, GID_PAN);
    EXPECT_EQ(seen[1].Flags, GF_BEGIN);
    EXPECT_EQ(seen[1].At.x, Screen(120, y).x) << "the pan starts where the finger went down";
    EXPECT_EQ(seen.back().ID, GID_END);
    const TSeenGesture& end = seen[seen.size() - 2];
    EXPECT_EQ(end.ID, GID_PAN);
    EXPECT_EQ(end.Flags, GF_END);
    int moves = 0, inertia = 0;
    // Starts at the finger's first place, so the first move is checked against it too.
    int lastX = seen[1].At.x;
    for (const TSeenGesture& g : seen) {
        EXPECT_EQ(g.Window, panner);
        EXPECT_EQ(g.Target, inner) << "the window under the finger is the target";
        if (g.ID != GID_PAN || g.Flags == GF_BEGIN) continue;
        EXPECT_LE(g.At.x, lastX) << "the pan only goes left";
        lastX = g.At.x;
        if (g.Flags == GF_INERTIA) ++inertia;
        if (g.Flags == 0) ++moves;
        // Only inertia may go past 70, where the finger left.
        if (g.Flags == 0) {
            EXPECT_GE(g.At.x, Screen(70, y).x);
        }
    }
    // As many plain moves as motions sent; the GF_BEGIN message was skipped above and is not among
    // them.
    EXPECT_EQ(moves, 3);
    EXPECT_GT(inertia, 0) << "the content goes on after the finger left";
    EXPECT_LT(end.At.x, Screen(70, y).x) << "inertia took it further left";
    EXPECT_EQ(olva::win::OpenGestureRecords(), 0) << "every record was let go";
    EXPECT_EQ(rec.Count(inner, WM_LBUTTONDOWN), 0) << "a pan is no click";
}

TEST_F(SdlTouchTest, WithoutInertiaThePanEndsWhereTheFingerLeft) {
    Pan(GC_PAN | GC_PAN_WITH_SINGLE_FINGER_VERTICALLY);
    const int x = kFrame + 20 + 150;
    Finger(SDL_FINGERDOWN, x, 100);
    Finger(SDL_FINGERMOTION, x, 130);
    // The finger leaves 10 pixels below its last motion, so the end must carry the place of the up
    // event, not 130.
    Finger(SDL_FINGERUP, x, 140);
    ASSERT_GE(seen.size(), 4u);
    for (const TSeenGesture& g : seen)
        EXPECT_NE(g.Flags, GF_INERTIA);
    EXPECT_EQ(seen[seen.size() - 2].Flags, GF_END);
    EXPECT_EQ(seen[seen.size() - 2].At.y, Screen(x, 140).y);
}

TEST_F(SdlTouchTest, ATapClicksAndADragWhereNoPanIsWantedIsTheMouse) {
    struct TCase {
        const char* Name;
        DWORD Want;
        int ToX, ToY; // where the finger goes before it leaves
        bool Moves;
    };
    // 150 across and down lies outside the inner window, which ends at 110 and 90, and a further
    // 40 still stays within the panning window's 300 by 200.
    const int x = kFrame + 20 + 150, y = kFrame + kCaption + 20 + 150;
    for (const TCase& c :
         {TCase{"a tap on a panning window", GC_PAN | GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY, x, y, false},
          TCase{"a vertical drag on a window that pans across",
                GC_PAN | GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY, x, y + 40, true},
          TCase{"a drag on a window that wants nothing", 0, x + 40, y, true}}) {
        SCOPED_TRACE(c.Name);
        seen.clear();
        rec.Clear();
        Pan(c.Want);
        Finger(SDL_FINGERDOWN, x, y);
        Finger(SDL_FINGERMOTION, c.ToX, c.ToY);
        Finger(SDL_FINGERUP, c.ToX, c.ToY);
        EXPECT_TRUE(seen.empty());
        EXPECT_EQ(rec.Count(panner, WM_LBUTTONDOWN), 1);
        EXPECT_EQ(rec.Count(panner, WM_LBUTTONUP), 1);
        const Logged* up = rec.Last(panner, WM_LBUTTONUP);
        ASSERT_NE(up, nullptr);
        // The message holds client coordinates of the panning window, while Screen counts from the
        // top-level window's outer corner, so both are brought to the screen first.
        POINT at{GET_X_LPARAM(up->lParam), GET_Y_LPARAM(up->lParam)};
        ClientToScreen(panner, &at);
        EXPECT_EQ(at.x, Screen(c.Moves ? c.ToX : x, 0).x);
        EXPECT_EQ(at.y, Screen(0, c.Moves ? c.ToY : y).y);
    }
}

TEST_F(SdlTouchTest, TheHostsImitationOfAMouseIsLeftToTheFingersOwnEvents) {
    rec.Clear();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks the mouse events it makes up from touches with this id. Taking them as well would
    // click twice for one tap.
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.windowID = SDL_GetWindowID(presenter.HostOf(top));
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = kFrame + 20 + 150;
    e.button.y = kFrame + kCaption + 20 + 150;
    SDL_PushEvent(&e);
    Pump();
    EXPECT_EQ(rec.Count(panner, WM_LBUTTONDOWN), 0);
}

TEST_F(SdlTouchTest, AGestureNoWindowTakesIsLetGoAtTheTop) {
    // The panning window asks for the pan but leaves the gesture messages to its parent's default.
    rec.handlers[panner] = [](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
        // WM_GESTURE falls through here too, so this window never closes the handle, and the zero
        // count at the end shows that the default handling did.
        if (msg != WM_GESTURENOTIFY) return std::nullopt;
        GESTURECONFIG config;
        config.dwID = GID_PAN;
        config.dwWant = GC_PAN | GC_PAN_WITH_SINGLE_FINGER_HORIZONTALLY;
        olva::win::GestureEntryPoints().SetGestureConfig(hwnd, 0, 1, &config, sizeof(config));
        return 0;
    };
    const int y = kFrame + kCaption + 20 + 150;
    Finger(SDL_FINGERDOWN, 200, y);
    Finger(SDL_FINGERMOTION, 150, y);
    Finger(SDL_FINGERUP, 150, y);
    EXPECT_GT(rec.Count(top, WM_GESTURE), 0) << "the gesture went up to the top-level window";
    EXPECT_EQ(olva::win::OpenGestureRecords(), 0);
}

} // namespace
