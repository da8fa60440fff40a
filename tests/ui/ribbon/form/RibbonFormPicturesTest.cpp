// Pictures of the ribbon form with the whole ribbon (the demo's), below build/test-output/ribbon/form/:
// the screen around the form, so that hints, menus and the frame's edge against the desktop show.
#include "RibbonFormTestSupport.h"

#include "platform/gdi/Surface.h"
#include "platform/win/Input.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "tests/ui/ribbon/demo/RibbonDemoForm.h"
#include "ui/bars/Bar.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/painters/hints/HintWindows.h"
#include "ui/ribbon/form/RibbonAutoHideMode.h"
#include "ui/ribbon/form/RibbonFormCaptionHelper.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

#include <algorithm>

using namespace ribbon_form_test;

namespace {

// Each test calls MakeDemo, drives the form with injected input or sent messages, checks its state
// with assertions and saves pictures along the way. The pictures are only written, not compared
// with anything, so a test fails on state or on a failed save.
class RibbonFormPicturesTest : public ::testing::Test {
protected:
    // Hints show at once (no slide or fade on the test's clock).
    void SetUp() override { uiSetHintAnimationSettingsOverride(&NoHintAnimation); }
    // The demo goes first, while the library and the hint override it was built under still stand.
    // Clearing the override keeps it from outlasting this test.
    void TearDown() override {
        demo.reset();
        uiSetHintAnimationSettingsOverride(nullptr);
    }
    static constexpr TuiHintAnimationSettings NoHintAnimation{false, false};

    // Builds the form hidden and shows it only after frame drawing and document name are set, so
    // the first paint already has both. Returns void, as googletest's fatal assertions require; a
    // failed one leaves this helper, not the calling test.
    void MakeDemo(TovRibbonStyle AStyle, const std::string& AScheme) {
        ribbon_demo::TRibbonDemoOptions options;
        options.Width = 1000;
        options.Height = 700;
        options.Style = AStyle;
        options.ColorScheme = AScheme;
        options.Show = false;
        options.MakeForm = [] { return static_cast<TForm*>(TCustomForm::New<TTestRibbonForm>(nullptr)); };
        demo = std::make_unique<ribbon_demo::TRibbonDemoForm>(options);
        // This downcast holds only because the MakeForm option above creates a TTestRibbonForm.
        form = static_cast<TTestRibbonForm*>(demo->Form());
        demo->Ribbon()->SetSupportNonClientDrawing(true);
        demo->Ribbon()->SetDocumentName("Interview take 3.wav");
        form->Show();
        demo->Pump();
        ASSERT_TRUE(form->IsNonClientDrawing());
    }
    TovRibbonFormCaptionHelper* Helper() { return form->CaptionHelper(); }
    void Pump() { demo->Pump(); }
    // Moves the clock in steps of 10 ms and pumps after each, so a timer that falls due is handled
    // before time goes on. The length is rounded up: Wait(1100) makes 110 steps, and Wait(15)
    // would move 20 ms.
    void Wait(unsigned AMilliseconds) {
        for (unsigned done = 0; done < AMilliseconds; done += 10) {
            library.Clock()->Advance(10);
            Pump();
        }
    }
    // The bounds are in ribbon coordinates, so the middle is converted to a screen point for the
    // injected mouse. Callers ask again each time instead of keeping a point, since the buttons
    // follow the window.
    TPoint ButtonCenter(int AIndex) {
        const TRect r = Helper()->ButtonBounds(AIndex);
        return demo->RibbonToScreen(TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    void MoveTo(const TPoint& P) {
        olva::win::InjectMouse(olva::win::MouseAction::Move, P.x, P.y);
        Pump();
    }
    // The screen around the form (a margin of desktop on every side, more below for hints and menus).
    void Save(const std::string& AName) {
        // Finishes waiting paints first, otherwise the picture could show the state before the
        // last change.
        Pump();
        auto screen = olva::win::ComposeScreen();
        ASSERT_TRUE(screen);
        RECT window{};
        GetWindowRect(form->Handle(), &window);
        // The margin is 10 pixels, cut off at the screen's edges so that no row or column outside
        // the screen is read. A window from 100 to 1100 gives 90 to 1110; one starting at 4 gives
        // 0.
        const int left = std::max<int>(0, window.left - 10), top = std::max<int>(0, window.top - 10);
        const int right = std::min<int>(screen->Width(), window.right + 10);
        const int bottom = std::min<int>(screen->Height(), window.bottom + 10);
        TSurface cut(right - left, bottom - top);
        // Rows are copied one at a time because the cut is narrower than the screen: row y of the
        // cut is row top + y of the screen, from left up to but not including right.
        for (int y = 0; y < cut.Height(); ++y)
            std::copy(screen->Row(top + y) + left, screen->Row(top + y) + right, cut.Row(y));
        EXPECT_TRUE(SaveSurfaceToPng(cut, OutputPath(AName)));
    }

    // Declared before demo so that it is destroyed after it; it also holds the clock that Wait
    // moves.
    ribbon_demo::TRibbonDemoLibrary library;
    std::unique_ptr<ribbon_demo::TRibbonDemoForm> demo;
    // Borrowed from demo: it dangles after demo.reset() until the next MakeDemo sets it again.
    TTestRibbonForm* form = nullptr;
};

TEST_F(RibbonFormPicturesTest, Silver2010ActiveAndInactive) {
    MakeDemo(rs2010, "Silver");
    EXPECT_EQ(demo->Ribbon()->GetWindowCaption(), "Interview take 3.wav - OLVA Audio Editor");
    Save("silver-2010-active");
    // The message alone switches the frame to its inactive look, so no second window has to take
    // the activation.
    SendMessage(form->Handle(), WM_NCACTIVATE, FALSE, 0);
    EXPECT_FALSE(form->IsFormActive());
    Save("silver-2010-inactive");
}

TEST_F(RibbonFormPicturesTest, CaptionButtonsHotAndPressedWithTheirHints) {
    MakeDemo(rs2010, "Silver");
    // Indexed by the button constants themselves, not by the position in the loop, so the order
    // here has to follow their values.
    const char* names[] = {"close", "minimize", "maximize"};
    for (int index : {rfcbClose, rfcbMinimize, rfcbMaximize}) {
        MoveTo(ButtonCenter(index));
        // The answer is not used; the question is sent for what the form does on being asked, with
        // the screen point packed into the LPARAM.
        SendMessage(form->Handle(), WM_NCHITTEST, 0,
                    MAKELPARAM(ButtonCenter(index).x, ButtonCenter(index).y));
        // Lets the hint's delay run out on the fake clock before the picture.
        Wait(1100);
        // The hot and pressed buttons are counted from one while ButtonBounds counts from zero, so
        // index 2 is reported as 3.
        EXPECT_EQ(Helper()->HotButton(), index + 1);
        Save(std::string("button-") + names[index] + "-hot");
        olva::win::InjectMouse(olva::win::MouseAction::LeftDown, ButtonCenter(index).x,
                               ButtonCenter(index).y);
        Pump();
        EXPECT_EQ(Helper()->PressedButton(), index + 1);
        Save(std::string("button-") + names[index] + "-pressed");
        // Released away from the button: nothing runs.
        olva::win::InjectMouse(olva::win::MouseAction::Move, ButtonCenter(index).x,
                               ButtonCenter(index).y + 200);
        olva::win::InjectMouse(olva::win::MouseAction::LeftUp, ButtonCenter(index).x,
                               ButtonCenter(index).y + 200);
        Pump();
        Wait(100);
    }
    // A close that ran would have taken the window away and a minimize would have made it iconic.
    EXPECT_TRUE(IsWindowVisible(form->Handle()));
    EXPECT_FALSE(IsIconic(form->Handle()));
}

TEST_F(RibbonFormPicturesTest, MaximizedAndMinimized) {
    MakeDemo(rs2010, "Silver");
    form->SetWindowState(wsMaximized);
    Pump();
    ASSERT_TRUE(IsZoomed(form->Handle()));
    Save("silver-2010-maximized");
    form->SetWindowState(wsMinimized);
    Pump();
    ASSERT_TRUE(IsIconic(form->Handle()));
    // Without a window manager the minimized window keeps a caption of its own.
    Save("silver-2010-minimized");
}

// The right click opens the menu inside Pump, and the menu runs a loop of its own there.
// OnMenuPopup queues the keys and a private message, that loop delivers them, OnMessage takes the
// picture and sends Escape, and only then does Pump return.
TEST_F(RibbonFormPicturesTest, TheSystemMenuOpen) {
    MakeDemo(rs2010, "Silver");
    // Taken from the WM_APP range, which Windows leaves to applications, so it can't be mistaken
    // for a system message in OnMessage.
    constexpr UINT TakePicture = WM_APP + 0x51;
    bool taken = false;
    form->OnMenuPopup = [&](HMENU) {
        // The menu's window shows once its loop runs: the picture is taken from inside the loop.
        olva::win::InjectKey(VK_DOWN, true);
        olva::win::InjectKey(VK_DOWN, false);
        PostMessage(form->Handle(), TakePicture, 0, 0);
    };
    // The hook sees every message of the form, so it has to filter for its own number before doing
    // anything.
    form->OnMessage = [&](const TMessage& AMessage) {
        if (AMessage.Msg != TakePicture) return;
        Save("silver-2010-system-menu");
        taken = true;
        // Escape ends the menu's loop; without it the Pump below would still be inside the menu.
        olva::win::InjectKey(VK_ESCAPE, true);
        olva::win::InjectKey(VK_ESCAPE, false);
    };
    RECT window{};
    GetWindowRect(form->Handle(), &window);
    const TPoint at{window.left + 300, window.top + 10};
    olva::win::InjectMouse(olva::win::MouseAction::Move, at.x, at.y);
    olva::win::InjectMouse(olva::win::MouseAction::RightDown, at.x, at.y);
    olva::win::InjectMouse(olva::win::MouseAction::RightUp, at.x, at.y);
    Pump();
    // Stays false if the menu never opened or its loop never delivered the message, so the test
    // can't pass without its picture.
    EXPECT_TRUE(taken);
    // The hook refers to the local variable taken, and the form still receives messages while
    // TearDown destroys it.
    form->OnMessage = nullptr;
}

TEST_F(RibbonFormPicturesTest, White2013AutoHide) {
    MakeDemo(rs2013, "White");
    Save("white-2013");
    // Gives the button's command directly by message, with the button's index as WPARAM, so no
    // pointer has to hover over it and show a hint in the picture.
    SendMessage(form->Handle(), WM_OVRIBBONFORM_CAPTIONBUTTON, rfcbAutoHide, 0);
    Pump();
    ASSERT_TRUE(form->AutoHideMode()->Active());
    Save("white-2013-auto-hide");
    // The ribbon as the strip brings it in (without the slide: this clock does not move on its own).
    form->ShowRibbonUI();
    Pump();
    ASSERT_TRUE(form->AutoHideMode()->UIShown());
    Save("white-2013-auto-hide-ribbon-shown");
    form->HideRibbonUI();
}

// The quick access toolbar's window over the caption shows the caption behind its buttons, in the form's
// active and inactive states: no unpainted (black) row along its top or bottom edge, and no seam where
// the window meets the caption at its left edge.
TEST_F(RibbonFormPicturesTest, TheQuickAccessToolbarInTheCaptionShowsTheCaptionBehindIt) {
    struct TCase {
        TovRibbonStyle Style;
        const char* Scheme;
    };
    for (const TCase& test : {TCase{rs2010, "Silver"}, TCase{rs2013, "White"}}) {
        SCOPED_TRACE(test.Scheme);
        MakeDemo(test.Style, test.Scheme);
        ASSERT_TRUE(ovRibbonViewInfo(demo->Ribbon())->IsQuickAccessToolbarInCaption());
        auto* bar = dynamic_cast<TCustomovBarControl*>(demo->QuickAccessBar()->GetControl());
        ASSERT_NE(bar, nullptr);
        for (bool active : {true, false}) {
            SCOPED_TRACE(active ? "active" : "inactive");
            SendMessage(form->Handle(), WM_NCACTIVATE, active ? TRUE : FALSE, 0);
            Pump();
            auto screen = olva::win::ComposeScreen();
            ASSERT_TRUE(screen);
            RECT window{};
            GetWindowRect(bar->Handle(), &window);
            // Guards the loops below: an empty window would have no pixels to check and would
            // pass.
            ASSERT_GT(window.right - window.left, 20);
            // The seam check reads the column at left - 1, which must lie on the screen.
            ASSERT_GT(window.left, 0);
            // Masks off the top byte so that only the colour counts: 0xFF000000 and 0 both read as
            // black.
            auto pixel = [&](int x, int y) { return screen->Row(y)[x] & 0xFFFFFFu; };
            int black = 0;
            // Checks the first and the last row; bottom is exclusive, hence bottom - 1. Each black
            // pixel adds one, so a failure tells how many there are.
            for (int x = window.left; x < window.right; ++x)
                black += (pixel(x, window.top) == 0) + (pixel(x, window.bottom - 1) == 0);
            EXPECT_EQ(black, 0);
            // Compares the window's first column with the caption pixel just outside it, row by
            // row; any difference would show as a vertical seam.
            for (int y = window.top; y < window.bottom; ++y)
                EXPECT_EQ(pixel(window.left, y), pixel(window.left - 1, y)) << "row " << y - window.top;
        }
        // Ends this demo before the next MakeDemo, which would otherwise build the second one
        // while the first is still alive.
        demo.reset();
    }
}

} // namespace
