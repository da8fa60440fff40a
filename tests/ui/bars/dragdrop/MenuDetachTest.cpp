// Tearing a menu off by its detach caption, with real mouse and key messages on the headless screen: the
// caption shows only for a detachable sub-item with the behaviour option; hot, it takes the move cursor
// and its hint; leaving the caption floats the toolbar the sub-item names under the cursor, coming back
// puts the menu back, Escape too, releasing the button keeps the toolbar; an exception on the way still
// gives the mouse back.
#include "ScriptedInput.h"
#include "tests/ui/bars/scene/BarSceneTestSupport.h"

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/HintWindow.h"
#include "platform/win/Cursors.h"
#include "platform/win/Input.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarSubItems.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/hints/BarHintController.h"

#include "platform/gdi/Surface.h"
#include "platform/win/Screen.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

using olva::win::InjectKey;
using olva::win::InjectMouse;
using olva::win::MouseAction;

// The screen's pixels of R, grown by a margin, as a picture under build/test-output/bars/completion.
void SaveScreenArea(RECT R, const std::string& AName) {
    // The margin is added before the picture is sized, so a 100 by 50 rectangle gives a picture of
    // 124 by 74.
    R = RECT{R.left - 12, R.top - 12, R.right + 12, R.bottom + 12};
    std::shared_ptr<TSurface> screen = olva::win::ComposeScreen();
    // A failed ASSERT leaves only this void helper. The calling test goes on, with the failure
    // recorded.
    ASSERT_NE(screen, nullptr);
    // The virtual screen may begin at negative coordinates when a monitor lies left of or above
    // the primary one. Subtracting its origin turns a screen position into a pixel of the composed
    // surface: with an origin of -800, screen x 100 is pixel 900.
    const RECT origin = olva::win::VirtualScreen();
    TSurface picture(R.right - R.left, R.bottom - R.top);
    // The clamp keeps each read inside the surface. Where the margin reaches past the screen, the
    // edge pixel is repeated.
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.SetPixel(x, y,
                             screen->Pixel(std::clamp<int>(R.left + x - origin.left, 0, screen->Width() - 1),
                                           std::clamp<int>(R.top + y - origin.top, 0, screen->Height() - 1)));
    const std::filesystem::path dir = std::filesystem::path(OLVA_TEST_OUT_DIR) / "bars" / "completion";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(SaveSurfaceToPng(picture, (dir / AName).string()));
}

RECT Union(HWND A, HWND B) {
    RECT a{}, b{};
    GetWindowRect(A, &a);
    GetWindowRect(B, &b);
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

class MenuDetachTest : public scene_test::BarSceneTest {
protected:
    // The scene has to exist before the sub-item can be made detachable and its event hooked.
    // Messages this causes are pumped off before the script object is created, so they don't mix
    // with a test's own input.
    void SetUp() override {
        BarSceneTest::SetUp();
        BuildScene();
        torn = MakeEffectsDetachable();
        effects->OnDetaching = TNotifyEvent([this](TObject*) { ++detaching; }, this);
        olva::win::PumpMessages();
        script = std::make_unique<dragdrop_test::TScriptedInput>();
    }
    // The script goes first, while the scene its steps refer to is still there.
    void TearDown() override {
        script.reset();
        BarSceneTest::TearDown();
    }
    // Opens the menu as a user would, by a click on the middle of the main menu's third link.
    // Returns null unless the control is a sub-menu with a visible window, so callers assert on
    // the result.
    TovBarSubMenuControl* OpenEffects() {
        TovBarControl* menuBar = Window(mainMenu);
        TovBarItemLink* link = mainMenu->ItemLinks()->Items(2);
        const TRect r = menuBar->GetItemControlRect(link->Control());
        ClickAt((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        olva::win::PumpMessages();
        auto* menu = dynamic_cast<TovBarSubMenuControl*>(effects->ItemLinks()->BarControl());
        return menu != nullptr && menu->Handle() != nullptr && ::IsWindowVisible(menu->Handle()) ? menu
                                                                                                 : nullptr;
    }
    // The caption rectangle is relative to the menu's window, so the window's corner is added to
    // reach screen coordinates. A caption spanning 0..100 across in a window at x 200 has its
    // centre at 250.
    static TPoint CaptionCentre(TovBarSubMenuControl* AMenu) {
        const TRect caption = AMenu->GetDetachCaptionRect();
        RECT window{};
        ::GetWindowRect(AMenu->Handle(), &window);
        return TPoint{window.left + (caption.left + caption.right) / 2,
                      window.top + (caption.top + caption.bottom) / 2};
    }
    // Asks the sub-item for its control at each call instead of keeping a pointer, since tearing
    // off and coming back close and reopen the menu.
    bool MenuOpen() const {
        IovBarControl* menu = effects->ItemLinks()->BarControl();
        return menu != nullptr && menu->Handle() != nullptr && ::IsWindowVisible(menu->Handle());
    }
    // Hovers the caption and presses on it; the steps run inside the tearing loop.
    void PressCaptionAndRun(std::vector<std::function<void()>> ASteps) {
        TovBarSubMenuControl* menu = OpenEffects();
        ASSERT_NE(menu, nullptr);
        // Set before the script runs. Steps read it only when they execute, so they can compute
        // their targets from it.
        start = CaptionCentre(menu);
        PlaceCursor(start.x, start.y);
        ASSERT_TRUE(menu->DetachCaptionHot());
        // The press is made the script's first step, so the caller's steps follow it in order and
        // needn't press themselves.
        ASteps.insert(ASteps.begin(), [this] { InjectMouse(MouseAction::LeftDown, start.x, start.y); });
        script->Run(std::move(ASteps));
        olva::win::PumpMessages();
        EXPECT_TRUE(script->Done()) << "every step ran";
    }
    static void Move(const TPoint& P) { InjectMouse(MouseAction::Move, P.x, P.y); }
    // Closes the menus, then clicks the form's empty middle so that the next press on the menu title
    // is no double click.
    void CloseAll() {
        TovBarManager::CloseActiveBarControl();
        olva::win::PumpMessages();
        POINT p{120, 180};
        ::ClientToScreen(form->Handle(), &p);
        ClickAt(p.x, p.y);
        olva::win::PumpMessages();
    }

    TovBar* torn = nullptr;
    int detaching = 0;
    // Screen position of the press, from which the steps measure their moves.
    TPoint start{};
    std::unique_ptr<dragdrop_test::TScriptedInput> script;
};

TEST_F(MenuDetachTest, TheCaptionShowsOnlyForADetachableSubItemWithTheOption) {
    TovBarSubMenuControl* menu = OpenEffects();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->HasDetachCaption());
    EXPECT_GT(menu->GetDetachCaptionAreaHeight(), 0);
    EXPECT_TRUE(menu->CanDetach());
    TovBarBehaviorOptions options = menu->GetBehaviorOptions();
    // The option is taken away on the open menu and put back before closing, so the next case
    // differs in detachability alone.
    options.Exclude(bboDetachCaption);
    menu->SetBehaviorOptions(options);
    EXPECT_FALSE(menu->HasDetachCaption()) << "without the option";
    options.Include(bboDetachCaption);
    menu->SetBehaviorOptions(options);
    CloseAll();

    effects->Detachable = false;
    menu = OpenEffects();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->HasDetachCaption()) << "not detachable";
    EXPECT_EQ(menu->GetDetachCaptionAreaHeight(), 0);
    CloseAll();

    effects->Detachable = true;
    // With -1 the sub-item names no toolbar. The caption still shows, but CanDetach must refuse:
    // the two answers are separate.
    effects->SetDetachingBar(-1);
    menu = OpenEffects();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->HasDetachCaption());
    EXPECT_FALSE(menu->CanDetach()) << "no toolbar to tear it off as";
    menu->CloseUp(bcrOther);
}

TEST_F(MenuDetachTest, AHotCaptionTakesTheMoveCursorAndItsHint) {
    TovBarSubMenuControl* menu = OpenEffects();
    ASSERT_NE(menu, nullptr);
    const TPoint caption = CaptionCentre(menu);
    PlaceCursor(caption.x, caption.y);
    EXPECT_TRUE(menu->DetachCaptionHot());
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_SIZEALL));
    EXPECT_TRUE(TovBarHintController::Instance().Requested());
    // Hovering only requests the hint; its window is expected once this time has run.
    Run(1100);
    ASSERT_TRUE(TovBarHintController::Instance().IsWindowVisible());
    char text[128] = {};
    ::GetWindowText(TovBarHintController::Instance().Window()->Handle(), text, sizeof(text));
    EXPECT_STREQ(text, "Drag to make this menu float");
    // The hint fades in on the fake clock.
    Run(500);
    SaveScreenArea(Union(menu->Handle(), TovBarHintController::Instance().Window()->Handle()),
                   "detach-caption-hot.png");
    // Moving to the first item, inside the same menu, must cool the caption although the menu
    // stays open.
    const TPoint item = ItemCentre(menu, effects->ItemLinks()->Items(0)->Item()->Caption());
    PlaceCursor(item.x, item.y);
    EXPECT_FALSE(menu->DetachCaptionHot());
    menu->CloseUp(bcrOther);
}

TEST_F(MenuDetachTest, LeavingTheCaptionFloatsTheToolbarAndTheReleaseKeepsIt) {
    // The floating palette would stand where the menu is torn off to.
    palette->SetVisible(false);
    // The state during the drag is recorded inside the steps and checked afterwards, because the
    // final state alone wouldn't show that the change came before the release.
    bool floatingWhileDragged = false, menuClosedWhileDragged = false;
    TPoint far{};
    PressCaptionAndRun({[&] {
                            far = TPoint{start.x + 200, start.y + 150};
                            Move(far);
                        },
                        [&] {
                            floatingWhileDragged = torn->Visible() && torn->DockingStyle() == dsNone;
                            menuClosedWhileDragged = !MenuOpen();
                            Move(TPoint{far.x + 30, far.y + 10});
                        },
                        [&] { InjectMouse(MouseAction::LeftUp, far.x + 30, far.y + 10); }});
    EXPECT_EQ(detaching, 1) << "OnDetaching fired";
    EXPECT_TRUE(floatingWhileDragged);
    EXPECT_TRUE(menuClosedWhileDragged);
    EXPECT_TRUE(torn->Visible()) << "the release keeps the toolbar";
    EXPECT_EQ(torn->DockingStyle(), dsNone);
    RECT bounds{};
    ::GetWindowRect(torn->GetControl()->Handle(), &bounds);
    // The second move, not the first, decides the place. With start.x at 100, far.x is 300 and the
    // release is at 330, so a toolbar spanning 280..380 passes.
    EXPECT_EQ((bounds.left + bounds.right) / 2, far.x + 30) << "the cursor at the toolbar's middle";
    SaveScreenArea(Union(form->Handle(), torn->GetControl()->Handle()), "torn-off-menu.png");
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(Window(mainMenu)->SelectedControl(), nullptr) << "the menu's title is drawn plain again";
    EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(MenuDetachTest, ComingBackOrEscapeReopensTheMenuAndHidesTheToolbar) {
    // Both ways back run on the same scene, so each round must leave the menu closed and the
    // button up for the next.
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "back over the caption");
        bool pulled = false;
        PressCaptionAndRun({[&] {
                                Move(TPoint{start.x + 200, start.y + 150});
                            },
                            [&] {
                                pulled = torn->Visible();
                                if (escape) {
                                    InjectKey(VK_ESCAPE, true);
                                    InjectKey(VK_ESCAPE, false);
                                } else {
                                    // Five pixels beside the press point is meant to be still over
                                    // the caption, without being the exact starting position.
                                    Move(TPoint{start.x + 5, start.y});
                                }
                            }});
        EXPECT_TRUE(pulled);
        EXPECT_FALSE(torn->Visible()) << "the toolbar went again";
        EXPECT_TRUE(MenuOpen()) << "the menu is back";
        EXPECT_EQ(nullptr, ::GetCapture());
        if (IovBarControl* menu = effects->ItemLinks()->BarControl()) menu->CloseUp(bcrOther);
        olva::win::PumpMessages();
        // The script ends with the button still down in both rounds, so it is released here.
        InjectMouse(MouseAction::LeftUp, start.x, start.y);
        olva::win::PumpMessages();
    }
}

TEST_F(MenuDetachTest, AnExceptionOnTheWayGivesTheMouseBack) {
    // Throws only when a bar becomes visible, so the failure strikes as the toolbar is about to
    // float; hiding a bar passes.
    manager->OnBarVisibleChange = TovBarEvent(
        [](TovBarManager*, TovBar* ABar) {
            if (ABar->Visible()) throw Exception("no room for it");
        },
        this);
    PressCaptionAndRun({[&] { Move(TPoint{start.x + 200, start.y + 150}); }});
    // Cleared so that later visibility changes, including those during teardown, don't throw.
    manager->OnBarVisibleChange = nullptr;
    EXPECT_EQ(nullptr, ::GetCapture()) << "the capture went with the exception";
    // An ASSERT, because calling back() on an empty container is undefined.
    ASSERT_FALSE(reportedErrors.empty());
    EXPECT_EQ(reportedErrors.back(), "no room for it");
    InjectMouse(MouseAction::LeftUp, start.x + 200, start.y + 150);
    olva::win::PumpMessages();
}

} // namespace
