// Key tips over a real SDL2 window under an X server with a window manager (the ctest
// olva_ui_ribbon_xvfb_wm runs these under xvfb-run with openbox); skipped without a display or a manager.
// Alt and letters come from xdotool, so they travel the way a person's keys do: the tips must show above
// the form without taking its focus, and a click on a tip must reach what lies below it.
#include "RibbonKeyboardTestSupport.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/vcl/Form.h"
#include "platform/win/Input.h"
#include "platform/win/Painting.h"
#include "platform/win/SdlHostX11.h"
#include "platform/win/SdlPresenter.h"
#include "platform/win/WinUser.h"
#include "tests/support/RealWindowTestSupport.h"
#include "tests/win/XServerProbe.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/ribbon/keyboard/RibbonAccessibilityHelpers.h"
#include "ui/ribbon/keyboard/RibbonKeyTipWindows.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/view/RibbonTabsViewInfo.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>

using namespace ribbon_keys_test;

namespace {

class RibbonKeyTipsSdlTest : public RibbonKeyboardTest {
protected:
    void SetUp() override {
        library = std::make_unique<ribbon_demo::TRibbonDemoLibrary>(false);
        if (!presenter.Start()) GTEST_SKIP() << "no display: " << presenter.LastError();
        if (std::string(SDL_GetCurrentVideoDriver()) != "x11") GTEST_SKIP() << "not an X server";
        ribbon_demo::TRibbonDemoOptions options = KeysTestOptions();
        options.Width = 1000;
        options.Height = 600;
        options.Show = false;
        demo = std::make_unique<ribbon_demo::TRibbonDemoForm>(options);
        for (int i = 0; i < 3; ++i)
            demo->Tab(i)->SetKeyTip(std::string(1, "HMA"[i]));
        form = demo->Form();
        form->SetBounds(60, 60, 1000, 600);
        form->Show();
        if (!real_window::AwaitWindowManager([&] { return presenter.HostOf(form->Handle()); })) return;
        ASSERT_TRUE(Until([&] { return GetActiveWindow() == form->Handle(); }));
        Settle();
    }
    void TearDown() override {
        if (demo) BarNavigationController()->EndKeyboardHandling();
        demo.reset();
        presenter.Stop();
        library.reset();
    }
    static bool Until(const std::function<bool()>& ADone, int ATimeoutMs = 20000) {
        return real_window::Until(ADone, ATimeoutMs);
    }
    // What the server sent by now handled, the queues empty and every picture on the screen.
    void Settle() { real_window::Quiet(&presenter, presenter.HostOf(form->Handle())); }
    // An xdotool command line, and what the program makes of it.
    static void Tool(const std::string& AArguments) { real_window::Tool(AArguments); }
    // Alt pressed and released on the X server; answers when the root's tips show.
    bool AltShowsTips() {
        Tool("key alt");
        return Until([&] { return ShownTips().size() >= 3; });
    }
    // The shown tip windows' hosts on the X server.
    std::vector<SDL_Window*> TipHosts() {
        std::vector<SDL_Window*> hosts;
        auto* root = dynamic_cast<TovRibbonAccessibilityHelper*>(RootHelper());
        TovRibbonCustomKeyTipWindows* windows = root != nullptr ? root->KeyTipWindows() : nullptr;
        for (int i = 0; windows != nullptr && i < windows->Count(); ++i)
            if (windows->Window(i)->HandleAllocated() && IsWindowVisible(windows->Window(i)->Handle()))
                hosts.push_back(presenter.HostOf(windows->Window(i)->Handle()));
        return hosts;
    }
    void Picture(const std::string& AName) {
        Settle();
        const std::filesystem::path folder = std::filesystem::path(OLVA_TEST_OUT_DIR) / "ribbon/keytips";
        std::filesystem::create_directories(folder);
        x_probe::Run("import -window root " + (folder / AName).string());
    }

    olva::win::TSdlPresenter presenter;
    TForm* form = nullptr;
};

TEST_F(RibbonKeyTipsSdlTest, AltShowsTheRootTipsAboveTheWindowAndLeavesItsFocus) {
    SDL_Window* formHost = presenter.HostOf(form->Handle());
    ASSERT_TRUE(AltShowsTips());
    for (const char* label : {"H", "M", "A", "F"})
        EXPECT_TRUE(Tip(label).Enabled) << label;
    const std::vector<SDL_Window*> hosts = TipHosts();
    ASSERT_FALSE(hosts.empty());
    for (SDL_Window* host : hosts) {
        ASSERT_NE(host, nullptr);
        EXPECT_NE(host, formHost) << "each tip is a window of its own";
        // Above every managed window, and out of the manager's hands: it never decorates or focuses them.
        EXPECT_TRUE(x_probe::IsOverrideRedirect(host));
        EXPECT_TRUE(SDL_GetWindowFlags(host) & SDL_WINDOW_SHOWN);
    }
    Settle();
    EXPECT_EQ(GetActiveWindow(), form->Handle()) << "a tip took the activation";
    EXPECT_EQ(SDL_GetKeyboardFocus(), formHost) << "a tip took the keyboard";
    Picture("sdl-root.png");
}

// Tips shown on host windows made ahead (as the program keeps them) sit where their windows are, above
// the form, and the server shows each tip's own picture.
TEST_F(RibbonKeyTipsSdlTest, TipsOnHostsMadeAheadShowWhereTheirWindowsAre) {
    constexpr std::size_t spares = 8;
    presenter.KeepSparePopupHosts(spares);
    ASSERT_TRUE(Until(
        [&] {
            presenter.PrepareWait();
            return presenter.SparePopupHosts() == spares;
        },
        20000));
    ASSERT_TRUE(AltShowsTips());
    EXPECT_LT(presenter.SparePopupHosts(), spares) << "no tip took a host made ahead";
    SDL_Window* formHost = presenter.HostOf(form->Handle());
    auto* root = dynamic_cast<TovRibbonAccessibilityHelper*>(RootHelper());
    TovRibbonCustomKeyTipWindows* windows = root != nullptr ? root->KeyTipWindows() : nullptr;
    ASSERT_NE(windows, nullptr);
    int checked = 0;
    for (int i = 0; i < windows->Count(); ++i) {
        TovRibbonKeyTipWindow* tip = windows->Window(i);
        if (!tip->HandleAllocated() || !IsWindowVisible(tip->Handle())) continue;
        SDL_Window* host = presenter.HostOf(tip->Handle());
        ASSERT_NE(host, nullptr);
        RECT place{};
        GetWindowRect(tip->Handle(), &place);
        const POINT at = x_probe::RootPosition(host);
        EXPECT_EQ(at.x, place.left) << tip->Caption();
        EXPECT_EQ(at.y, place.top) << tip->Caption();
        int width = 0, height = 0;
        SDL_GetWindowSize(host, &width, &height);
        EXPECT_EQ(width, place.right - place.left) << tip->Caption();
        EXPECT_EQ(height, place.bottom - place.top) << tip->Caption();
        EXPECT_TRUE(Until([&] { return x_probe::ShowsAbove(host, formHost); })) << tip->Caption();
        // The middle of the label, as the tip drew it and as the server shows it.
        const int x = width / 2, y = height / 2;
        HDC dc = GetWindowDC(tip->Handle());
        const COLORREF drawn = GetPixel(dc, x, y);
        ReleaseDC(tip->Handle(), dc);
        const std::uint32_t own = (GetRValue(drawn) << 16) | (GetGValue(drawn) << 8) | GetBValue(drawn);
        EXPECT_TRUE(Until([&] { return x_probe::WindowPixel(host, x, y) == own; })) << tip->Caption();
        ++checked;
    }
    EXPECT_GE(checked, 3);
    Picture("sdl-root-made-ahead.png");
}

TEST_F(RibbonKeyTipsSdlTest, ATipsLetterSwitchesTheTabAndEscapeStepsBack) {
    ASSERT_EQ(Ribbon()->ActiveTab(), demo->Tab(0));
    ASSERT_TRUE(AltShowsTips());
    Tool("key m");
    EXPECT_TRUE(Until([&] { return Ribbon()->ActiveTab() == demo->Tab(1); }));
    EXPECT_TRUE(Until([&] { return Controller()->KeyTipContainer() == TabHelper(1); }));
    Picture("sdl-tab-modify.png");
    Tool("key Escape");
    EXPECT_TRUE(Until([&] { return Controller()->KeyTipContainer() == RootHelper(); }));
    Tool("key Escape");
    EXPECT_TRUE(Until([&] { return !Controller()->AreKeyTipsShown() && ShownTips().empty(); }));
    EXPECT_EQ(GetActiveWindow(), form->Handle());
}

TEST_F(RibbonKeyTipsSdlTest, AClickOnATipReachesTheTabBelowIt) {
    ASSERT_TRUE(AltShowsTips());
    // The tab's tip hangs from its caption's baseline: its top rows lie over the tab itself.
    const TShownKeyTip tip = Tip("A");
    const TRect text = demo->Tab(2)->GetViewInfo()->TextBounds;
    const TPoint textBottom = demo->RibbonToScreen(TPoint{text.left, text.bottom});
    const int x = (tip.Bounds.left + tip.Bounds.right) / 2, y = tip.Bounds.top + 1;
    ASSERT_LT(y, textBottom.y) << "the point must be over the tab";
    Tool("mousemove " + std::to_string(x) + " " + std::to_string(y));
    Tool("click 1");
    EXPECT_TRUE(Until([&] { return Ribbon()->ActiveTab() == demo->Tab(2); }));
    EXPECT_EQ(GetActiveWindow(), form->Handle());
}

} // namespace
