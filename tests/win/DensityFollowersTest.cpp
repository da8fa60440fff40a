// What follows the screen's density: the followers run in the order they were added when the density
// changes (not when it is set to what it is), and one that an earlier follower removed while they run —
// its object destroyed with it — is not run; each top-level window is offered the place it takes at the
// new density in its state, and a maximized or minimized one returns to normal bounds grown by the change.
#include "WinTestSupport.h"

#include "tests/support/LiveScreenDensity.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace win_test;

namespace {

class DensityFollowersTest : public WinTest {};

TEST_F(DensityFollowersTest, FollowersRunInOrderOnlyWhenTheDensityChanges) {
    std::vector<std::string> ran;
    olva::win::TScreenDensityFollower first([&] { ran.push_back("first"); });
    olva::win::TScreenDensityFollower second([&] { ran.push_back("second"); });
    olva::win::SetScreenDensity(olva::win::ScreenDensity());
    EXPECT_TRUE(ran.empty()) << "the density did not change";
    TLiveScreenDensity density(144);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(DensityFollowersTest, AFollowerRemovedByAnEarlierOneDoesNotRun) {
    std::vector<std::string> ran;
    // The later follower's object goes when the earlier one follows, as a window freed by a rebuild would.
    std::unique_ptr<olva::win::TScreenDensityFollower> later;
    olva::win::TScreenDensityFollower earlier([&] {
        ran.push_back("earlier");
        later.reset();
    });
    later = std::make_unique<olva::win::TScreenDensityFollower>([&] { ran.push_back("later"); });
    TLiveScreenDensity density(192);
    EXPECT_EQ(ran, (std::vector<std::string>{"earlier"}));
}

TEST_F(DensityFollowersTest, EachWindowIsOfferedItsPlaceForItsStateAndReturnsToBoundsGrownByTheChange) {
    struct TCase {
        const char* State;
        int Show; // how the window is shown before the change
    };
    const RECT normal{100, 100, 500, 400};
    const RECT grown{100, 100, 900, 700};
    for (const TCase& c :
         {TCase{"normal", SW_SHOWNORMAL}, TCase{"maximized", SW_MAXIMIZE}, TCase{"minimized", SW_MINIMIZE}}) {
        SCOPED_TRACE(c.State);
        HWND window =
            MakeTop(normal.left, normal.top, normal.right - normal.left, normal.bottom - normal.top);
        ShowWindow(window, c.Show);
        RECT before{};
        GetWindowRect(window, &before);
        std::optional<RECT> suggested;
        rec.handlers[window] = [&](HWND, UINT msg, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (msg == WM_DPICHANGED) suggested = *reinterpret_cast<const RECT*>(lParam);
            return std::nullopt;
        };
        {
            TLiveScreenDensity density(192);
            ASSERT_TRUE(suggested.has_value());
            RECT expected = grown;
            if (c.Show == SW_MINIMIZE) expected = before; // the minimized caption stays where it is
            if (c.Show == SW_MAXIMIZE) {
                // Where a maximize at the new density puts the window, its frame as thick as it is now.
                ShowWindow(window, SW_RESTORE);
                ShowWindow(window, SW_MAXIMIZE);
                GetWindowRect(window, &expected);
                EXPECT_FALSE(EqualRect(&expected, &before)) << "the frame grew with the density";
            }
            EXPECT_TRUE(EqualRect(&*suggested, &expected));
            ShowWindow(window, SW_RESTORE);
            RECT restored{};
            GetWindowRect(window, &restored);
            // A window in its normal state is moved by its own procedure; the others by the system.
            if (c.Show != SW_SHOWNORMAL) {
                EXPECT_TRUE(EqualRect(&restored, &grown));
            }
        }
        rec.handlers.erase(window);
        DestroyWindow(window);
    }
}

} // namespace
