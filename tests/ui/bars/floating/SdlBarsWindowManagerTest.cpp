// Bar windows on real SDL2 windows under an X server with a window manager (the ctest
// olva_ui_bars_xvfb_wm runs these under xvfb-run with openbox; skipped without a display or a manager).
// The pointer and keys come from xdotool and the manager is driven through wmctrl, so they travel the
// way a person's do: the Customize window going with its owner when the manager moves, minimizes and
// restores it; a menu torn off by its detach caption.
#include "tests/ui/bars/scene/BarSceneTestSupport.h"

#include "platform/vcl/Form.h"
#include "platform/win/Input.h"
#include "platform/win/SdlPresenter.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "tests/support/RealWindowTestSupport.h"
#include "tests/win/XServerProbe.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarSubItems.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/customize/form/BarCustomizationForm.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

class SdlBarsWindowManagerTest : public scene_test::BarSceneTest {
protected:
    void SetUp() override {
        BarSceneTest::SetUp();
        if (!real_window::StartOrSkip(presenter)) return;
        // The form existed before the host did: shown again, it gets its host window.
        ShowWindow(form->Handle(), SW_HIDE);
        ShowWindow(form->Handle(), SW_SHOW);
        if (!real_window::AwaitWindowManager([&] { return FormHost(); }, Tick())) return;
        BuildScene();
        ASSERT_TRUE(Until([&] { return ::GetActiveWindow() == form->Handle(); }));
        Settle();
    }
    void TearDown() override {
        // The pointer's button is never left down for the next test.
        x_probe::Run("xdotool mouseup 1");
        CloseMenus();
        if (manager != nullptr && manager->IsCustomizing()) manager->SetIsCustomizing(false);
        olva::win::PumpMessages();
        presenter.Stop();
        BarSceneTest::TearDown();
    }
    SDL_Window* FormHost() { return presenter.HostOf(form->Handle()); }
    std::string FormId() { return std::to_string(x_probe::XWindowOf(FormHost())); }
    // The fixture's clock goes with the real one here: hints and the mouse tracking run on it.
    real_window::TTick Tick() {
        return [this] { clock->Advance(10); };
    }
    bool Until(const std::function<bool()>& ADone, int ATimeoutMs = 20000) {
        return real_window::Until(ADone, ATimeoutMs, Tick());
    }
    // What the server sent by now handled, the queues empty and every picture on the screen.
    void Settle() { real_window::Quiet(&presenter, FormHost(), Tick()); }
    static RECT Bounds(HWND AWnd) {
        RECT r{};
        ::GetWindowRect(AWnd, &r);
        return r;
    }
    void Tool(const std::string& AArguments) { real_window::Tool(AArguments, Tick()); }
    static std::string At(const TPoint& P) { return std::to_string(P.x) + " " + std::to_string(P.y); }
    // Where the stacking puts the host, bottom first; -1 when the manager does not list it.
    int StackPlace(SDL_Window* AHost) {
        const std::vector<unsigned long> order = x_probe::Stacking(FormHost());
        const auto it = std::find(order.begin(), order.end(), x_probe::XWindowOf(AHost));
        return it == order.end() ? -1 : static_cast<int>(it - order.begin());
    }
    void Picture(const std::string& AName) {
        Settle();
        x_probe::Run("import -window root " + OutputPath("completion/xvfb/" + AName));
    }

    olva::win::TSdlPresenter presenter;
};

TEST_F(SdlBarsWindowManagerTest, TheCustomizeWindowGoesWithItsOwnerAndStaysAboveIt) {
    manager->SetIsCustomizing(true);
    TCustomForm* customize = nullptr;
    ASSERT_TRUE(Until([&] {
        customize = BarCustomizingForm();
        return customize != nullptr && customize->HandleAllocated() &&
               x_probe::Viewable(presenter.HostOf(customize->Handle()));
    })) << "the Customize window is shown on the server";
    SDL_Window* host = presenter.HostOf(customize->Handle());
    EXPECT_EQ(x_probe::TransientFor(host), x_probe::XWindowOf(FormHost())) << "the manager knows its owner";
    EXPECT_TRUE(Until([&] {
        return StackPlace(host) > StackPlace(FormHost()) && StackPlace(FormHost()) >= 0;
    })) << "above its owner";
    Picture("customize-with-owner.png");

    // The manager moves the owner: the Customize window goes along by as much.
    const RECT owner = Bounds(form->Handle());
    const RECT before = Bounds(customize->Handle());
    ASSERT_TRUE(x_probe::Run("wmctrl -i -r " + FormId() + " -e 0," + std::to_string(owner.left + 60) + "," +
                             std::to_string(owner.top + 40) + ",-1,-1"));
    EXPECT_TRUE(Until([&] { return Bounds(form->Handle()).left == owner.left + 60; }))
        << Bounds(form->Handle()).left;
    const int dx = Bounds(form->Handle()).left - owner.left, dy = Bounds(form->Handle()).top - owner.top;
    EXPECT_TRUE(Until([&] {
        const RECT now = Bounds(customize->Handle());
        return now.left == before.left + dx && now.top == before.top + dy;
    })) << Bounds(customize->Handle()).left
        << "," << Bounds(customize->Handle()).top;
    EXPECT_TRUE(Until([&] {
        int x = 0, y = 0;
        SDL_GetWindowPosition(host, &x, &y);
        return x == before.left + dx && y == before.top + dy;
    })) << "its host window too";
    Picture("customize-owner-moved.png");

    // Clicking the owner activates it; the Customize window stays above it.
    const RECT moved = Bounds(form->Handle());
    Tool("mousemove " + At(TPoint{moved.left + 40, moved.bottom - 40}) + " click 1");
    EXPECT_TRUE(Until([&] { return ::GetActiveWindow() == form->Handle(); }));
    // The manager raises the owner it activated; the Customize window follows above it.
    EXPECT_TRUE(Until([&] { return StackPlace(host) > StackPlace(FormHost()); })) << "still above its owner";

    // Minimized: the Customize window goes; restored by the manager (as from a task bar): it comes back
    // where it was.
    const RECT placed = Bounds(customize->Handle());
    // Minimized from its caption's button (the system command it sends).
    ::PostMessage(form->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(Until([&] { return ::IsIconic(form->Handle()) != 0; }));
    EXPECT_TRUE(Until([&] { return !x_probe::Viewable(host); })) << "gone with its owner";
    Picture("customize-owner-minimized.png");
    ASSERT_TRUE(x_probe::Run("wmctrl -i -a " + FormId()));
    EXPECT_TRUE(Until([&] { return !::IsIconic(form->Handle()); }));
    EXPECT_TRUE(Until([&] { return x_probe::Viewable(host) && ::IsWindowVisible(customize->Handle()); }))
        << "back with its owner";
    EXPECT_TRUE(Until([&] { return StackPlace(host) > StackPlace(FormHost()); })) << "and above it";
    const RECT back = Bounds(customize->Handle());
    EXPECT_EQ(back.left, placed.left);
    EXPECT_EQ(back.top, placed.top);
    Picture("customize-owner-restored.png");
}

class SdlMenuTearOffTest : public SdlBarsWindowManagerTest {
protected:
    void SetUp() override {
        SdlBarsWindowManagerTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The floating palette would stand where the menu is torn off to.
        palette->SetVisible(false);
        torn = MakeEffectsDetachable();
        effects->OnDetaching = TNotifyEvent([this](TObject*) { ++detaching; }, this);
        Settle();
    }
    bool MenuOpen() const {
        IovBarControl* menu = effects->ItemLinks()->BarControl();
        return menu != nullptr && menu->Handle() != nullptr && ::IsWindowVisible(menu->Handle());
    }
    // Opens the Effects menu with a click on its title and puts the pointer on its detach caption.
    TovBarSubMenuControl* OpenAndHoverTheCaption() {
        TovBarItemLink* link = mainMenu->ItemLinks()->Items(2);
        const TRect r = Window(mainMenu)->GetItemControlRect(link->Control());
        // The item rectangles of a bar are on the screen's coordinates.
        const POINT title{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        Tool("mousemove " + At(TPoint{title.x, title.y}) + " click 1");
        if (!Until([&] { return MenuOpen(); })) return nullptr;
        auto* menu = dynamic_cast<TovBarSubMenuControl*>(effects->ItemLinks()->BarControl());
        const TRect caption = menu->GetDetachCaptionRect();
        const RECT window = Bounds(menu->Handle());
        start = TPoint{window.left + (caption.left + caption.right) / 2,
                       window.top + (caption.top + caption.bottom) / 2};
        far = TPoint{start.x + 180, start.y + 160};
        Tool("mousemove " + At(start));
        return Until([&] { return menu->DetachCaptionHot(); }) ? menu : nullptr;
    }
    // Whether the torn-off toolbar floats with its caption's middle under `P`, and the server shows it
    // there as drawn.
    bool FloatsUnder(const TPoint& P) {
        if (!torn->Visible() || torn->GetControl() == nullptr || torn->GetControl()->Handle() == nullptr)
            return false;
        HWND wnd = torn->GetControl()->Handle();
        const RECT bounds = Bounds(wnd);
        SDL_Window* host = presenter.HostOf(wnd);
        if ((bounds.left + bounds.right) / 2 != P.x || P.y < bounds.top || P.y >= bounds.bottom ||
            host == nullptr || !x_probe::Viewable(host))
            return false;
        const POINT shown = x_probe::RootPosition(host);
        return shown.x == bounds.left && shown.y == bounds.top && !presenter.PicturesPending();
    }
    // Presses on the caption, pulls the menu away to two points, each once the toolbar floats under the
    // one before, then plays `AThen` (steps in the tearing loop or after it), and lets the button up.
    void PressAndPlay(std::vector<real_window::TLoopScript::TStep> AThen, const std::string& ALastAwaited,
                      const std::function<bool()>& ALast) {
        const int before = detaching;
        const TPoint mid{start.x + 90, start.y + 80};
        std::vector<real_window::TLoopScript::TStep> steps{
            {"", nullptr, "xdotool mousedown 1"},
            {"the press to start tearing the menu off", [this, before] { return detaching == before + 1; },
             "xdotool mousemove " + At(mid)},
            {"the toolbar to float under the pointer", [this, mid] { return FloatsUnder(mid); },
             "xdotool mousemove " + At(far)}};
        steps.insert(steps.end(), AThen.begin(), AThen.end());
        steps.push_back({ALastAwaited, ALast, "xdotool mouseup 1"});
        real_window::TLoopScript script(form->Handle(), std::move(steps), "xdotool mouseup 1");
        EXPECT_TRUE(Until([&] { return script.Finished(); }, 20000 * int(script.Steps())));
        EXPECT_EQ(script.Stuck(), "") << "the program never came to it";
        Settle();
    }

    TovBar* torn = nullptr;
    int detaching = 0;
    TPoint start{};
    TPoint far{};
};

TEST_F(SdlMenuTearOffTest, DraggingTheCaptionFloatsTheMenuAsAToolbarUnderTheCursor) {
    ASSERT_NE(OpenAndHoverTheCaption(), nullptr) << "the caption is hot under the pointer";
    Picture("detach-caption-hot.png");
    const auto followed = [this] { return FloatsUnder(far); };
    PressAndPlay({{"the toolbar to follow the pointer", followed,
                   "import -window root '" + OutputPath("completion/xvfb/torn-off-while-dragged.png") + "'"}},
                 "the picture", nullptr);
    EXPECT_EQ(detaching, 1);
    EXPECT_FALSE(MenuOpen()) << "the menu closed";
    ASSERT_TRUE(torn->Visible()) << "the release keeps the toolbar";
    EXPECT_EQ(torn->DockingStyle(), dsNone);
    HWND wnd = torn->GetControl()->Handle();
    const RECT bounds = Bounds(wnd);
    EXPECT_EQ((bounds.left + bounds.right) / 2, far.x) << "the cursor at the toolbar's middle";
    EXPECT_TRUE(bounds.top <= far.y && far.y < bounds.bottom) << bounds.top << ".." << bounds.bottom;
    SDL_Window* host = presenter.HostOf(wnd);
    ASSERT_NE(host, nullptr) << "a floating toolbar is a host window";
    EXPECT_TRUE(x_probe::Viewable(host));
    int x = 0, y = 0;
    SDL_GetWindowPosition(host, &x, &y);
    EXPECT_EQ(x, bounds.left) << "the host stands where the toolbar is";
    EXPECT_EQ(y, bounds.top);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_FALSE(Window(mainMenu)->IsActive()) << "the menu bar left its menu mode";
    EXPECT_EQ(Window(mainMenu)->SelectedControl(), nullptr) << "its title is no longer selected";
    Picture("torn-off-floating.png");
}

TEST_F(SdlMenuTearOffTest, EscapeOrComingBackOverTheCaptionReopensTheMenu) {
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "back over the caption");
        ASSERT_NE(OpenAndHoverTheCaption(), nullptr);
        const int before = detaching;
        const std::string back =
            escape ? "xdotool key Escape" : "xdotool mousemove " + At(TPoint{start.x + 4, start.y});
        PressAndPlay({{"the toolbar to follow the pointer", [this] { return FloatsUnder(far); }, back}},
                     "the menu to come back", [this] { return !torn->Visible() && MenuOpen(); });
        EXPECT_EQ(detaching, before + 1) << "it was torn off on the way";
        EXPECT_FALSE(torn->Visible()) << "the toolbar went again";
        EXPECT_TRUE(MenuOpen()) << "the menu is back";
        EXPECT_EQ(::GetCapture(), nullptr);
        if (MenuOpen()) {
            const RECT menu = Bounds(effects->ItemLinks()->BarControl()->Handle());
            EXPECT_TRUE(x_probe::Viewable(presenter.HostOf(effects->ItemLinks()->BarControl()->Handle())));
            EXPECT_LE(menu.top, start.y) << "under its title as before";
            Picture(escape ? "reopened-by-escape.png" : "reopened-over-the-caption.png");
        }
        // Escape closes the menu, again leaves the menu bar; a click on the form's middle then keeps the
        // next press on the title from being a double click.
        Tool("key Escape");
        Tool("key Escape");
        const RECT client = Bounds(form->Handle());
        Tool("mousemove " + At(TPoint{(client.left + client.right) / 2, (client.top + client.bottom) / 2}) +
             " click 1");
        EXPECT_TRUE(Until([&] { return !MenuOpen(); })) << "the click beside it closes the menu";
    }
}

} // namespace
