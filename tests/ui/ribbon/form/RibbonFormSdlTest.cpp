// The ribbon form on a real SDL2 window under an X server with a window manager (the ctest
// olva_ui_ribbon_xvfb_wm runs these under xvfb-run with openbox); skipped without a display or a manager.
// Pointer and keys come from xdotool, so they travel the same way a person's do.
#include "RibbonFormTestSupport.h"

#include "platform/win/Input.h"
#include "platform/win/SdlPresenter.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "tests/support/RealWindowTestSupport.h"
#include "tests/ui/ribbon/demo/RibbonDemoForm.h"
#include "tests/win/XServerProbe.h"
#include "ui/ribbon/form/RibbonFormCaptionHelper.h"

#include <SDL.h>

using namespace ribbon_form_test;

namespace {

// The tests run against other processes, the X server and the window manager, which answer in
// their own time. Results are therefore polled with real_window::Until instead of being read once
// after an action.
class RibbonFormSdlTest : public ::testing::Test {
protected:
    // An early return leaves demo and form null; googletest then skips the test body but still
    // calls TearDown, which copes with empty pointers.
    void SetUp() override {
        library = std::make_unique<ribbon_demo::TRibbonDemoLibrary>(false);
        if (!real_window::StartOrSkip(presenter)) return;
        ribbon_demo::TRibbonDemoOptions options;
        options.Width = 1000;
        options.Height = 700;
        // Kept hidden until the frame drawing, document name and bounds are set, so the manager
        // first meets the window in its final shape.
        options.Show = false;
        options.MakeForm = [] { return static_cast<TForm*>(TCustomForm::New<TTestRibbonForm>(nullptr)); };
        demo = std::make_unique<ribbon_demo::TRibbonDemoForm>(options);
        form = static_cast<TTestRibbonForm*>(demo->Form());
        demo->Ribbon()->SetSupportNonClientDrawing(true);
        demo->Ribbon()->SetDocumentName("Interview take 3.wav");
        form->SetBounds(60, 60, 1000, 700);
        form->Show();
        if (!real_window::AwaitWindowManager([&] { return presenter.HostOf(form->Handle()); })) return;
        // The manager gives the activation some time after the window appears; the tests' clicks
        // and drags count on an active window.
        ASSERT_TRUE(real_window::Until([&] { return GetActiveWindow() == form->Handle(); }));
        real_window::Quiet(&presenter, presenter.HostOf(form->Handle()));
    }
    // The windows go before the presenter that hosts them, and the library goes last. It is held
    // by pointer so that it can be released here, after the presenter has stopped.
    void TearDown() override {
        demo.reset();
        presenter.Stop();
        library.reset();
    }
    // Reads the rectangle anew on each call, so it can be used inside a polled condition.
    RECT WindowRect() {
        RECT r{};
        GetWindowRect(form->Handle(), &r);
        return r;
    }
    // Presses at AFrom, waits for the manager to take over, then moves and releases at ATo. The
    // manager applies the result in its own time, so callers still poll for the new rectangle.
    void Drag(const TPoint& AFrom, const TPoint& ATo) {
        real_window::Tool("mousemove " + std::to_string(AFrom.x) + " " + std::to_string(AFrom.y));
        real_window::Tool("mousedown 1");
        // The press on the caption or a border asks the manager to move or size the window with the
        // pointer: the pointer moves once the manager has taken it. (On a loaded machine the manager came
        // to the request after the button was up, and the window stayed.)
        ASSERT_TRUE(x_probe::ManagerCaughtUp(
            presenter.HostOf(form->Handle()),
            [](const std::function<bool()>& ADone) { return real_window::Until(ADone); }))
            << "the manager never answered";
        // The pointer passes the middle on its way: a drag from x 460 to 540 stops at 500 first.
        real_window::Tool("mousemove " + std::to_string((AFrom.x + ATo.x) / 2) + " " +
                          std::to_string((AFrom.y + ATo.y) / 2));
        real_window::Tool("mousemove " + std::to_string(ATo.x) + " " + std::to_string(ATo.y));
        real_window::Tool("mouseup 1");
        real_window::Quiet(&presenter, presenter.HostOf(form->Handle()));
    }
    // Gives a screen point, which is what xdotool's mousemove takes.
    TPoint ButtonCenter(int AIndex) {
        const TRect r = form->CaptionHelper()->ButtonBounds(AIndex);
        return demo->RibbonToScreen(TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    // Captures the X root window, so the picture holds what the display really shows, not what the
    // library composed. The tool's result is not checked; no test depends on the picture.
    void Picture(const std::string& AName) {
        real_window::Quiet(&presenter, presenter.HostOf(form->Handle()));
        x_probe::Run("import -window root " + OutputPath("sdl-" + AName));
    }

    std::unique_ptr<ribbon_demo::TRibbonDemoLibrary> library;
    olva::win::TSdlPresenter presenter;
    std::unique_ptr<ribbon_demo::TRibbonDemoForm> demo;
    TTestRibbonForm* form = nullptr;
};

TEST_F(RibbonFormSdlTest, DraggingTheCaptionMovesAndDraggingABorderSizes) {
    Picture("silver-2010");
    const RECT before = WindowRect();
    // Takes hold of the caption 400 pixels right and 10 down from the window's corner. The move is
    // 480 - 400 = 80 across and 70 - 10 = 60 down, the offsets polled for below.
    Drag(TPoint{before.left + 400, before.top + 10}, TPoint{before.left + 480, before.top + 70});
    EXPECT_TRUE(real_window::Until([&] {
        return WindowRect().left == before.left + 80 && WindowRect().top == before.top + 60;
    })) << WindowRect().left
        << "," << WindowRect().top;
    const RECT moved = WindowRect();
    // A move must leave the width alone; had the drag caught a border, it would have changed.
    EXPECT_EQ(moved.right - moved.left, before.right - before.left);
    // The right border, half-way down.
    Drag(TPoint{moved.right - 2, (moved.top + moved.bottom) / 2},
         TPoint{moved.right + 98, (moved.top + moved.bottom) / 2});
    // The drag went from 2 pixels inside the right edge to 98 outside it, which is 100 pixels, so
    // the width grows from 1000 to 1100.
    EXPECT_TRUE(real_window::Until([&] { return WindowRect().right - WindowRect().left == 1100; }))
        << WindowRect().right - WindowRect().left;
    // Sizing by the right border keeps the left edge in place.
    EXPECT_EQ(WindowRect().left, moved.left);
}

TEST_F(RibbonFormSdlTest, DoubleClickingTheCaptionMaximizesAndRestores) {
    const RECT before = WindowRect();
    real_window::Tool("mousemove " + std::to_string(before.left + 400) + " " +
                      std::to_string(before.top + 10));
    // The two presses come 80 ms apart, close enough to count as one double click.
    real_window::Tool("click --repeat 2 --delay 80 1");
    EXPECT_TRUE(real_window::Until([&] { return IsZoomed(form->Handle()) != 0; }));
    // Asks the manager too: the form's own state could change without the manager having agreed.
    EXPECT_TRUE(
        real_window::Until([&] { return x_probe::ManagerSaysMaximized(presenter.HostOf(form->Handle())); }));
    Picture("silver-2010-maximized");
    const RECT maximized = WindowRect();
    // The maximized window has another corner, so the caption point is worked out again from the
    // new rectangle.
    real_window::Tool("mousemove " + std::to_string(maximized.left + 400) + " " +
                      std::to_string(maximized.top + 10));
    real_window::Tool("click --repeat 2 --delay 80 1");
    EXPECT_TRUE(real_window::Until([&] { return !IsZoomed(form->Handle()); }));
    EXPECT_TRUE(real_window::Until(
        [&] { return WindowRect().right - WindowRect().left == before.right - before.left; }));
}

TEST_F(RibbonFormSdlTest, TheCaptionButtonsActThroughTheManager) {
    const TPoint maximize = ButtonCenter(rfcbMaximize);
    real_window::Tool("mousemove " + std::to_string(maximize.x) + " " + std::to_string(maximize.y));
    real_window::Tool("click 1");
    EXPECT_TRUE(
        real_window::Until([&] { return x_probe::ManagerSaysMaximized(presenter.HostOf(form->Handle())); }));
    EXPECT_TRUE(IsZoomed(form->Handle()));
    // The same button now restores.
    const TPoint restore = ButtonCenter(rfcbMaximize);
    // The centre was read again after maximizing, because the button has moved with the window's
    // right edge.
    real_window::Tool("mousemove " + std::to_string(restore.x) + " " + std::to_string(restore.y));
    real_window::Tool("click 1");
    // The restore has to be finished before the minimize button's place is read, or the click
    // would go to its place in the maximized window.
    EXPECT_TRUE(real_window::Until([&] { return !IsZoomed(form->Handle()); }));
    const TPoint minimize = ButtonCenter(rfcbMinimize);
    real_window::Tool("mousemove " + std::to_string(minimize.x) + " " + std::to_string(minimize.y));
    real_window::Tool("click 1");
    EXPECT_TRUE(real_window::Until([&] { return IsIconic(form->Handle()) != 0; }));
    // SDL's own flag shows that the real window was minimized, not just the form's state.
    EXPECT_TRUE(real_window::Until(
        [&] { return (SDL_GetWindowFlags(presenter.HostOf(form->Handle())) & SDL_WINDOW_MINIMIZED) != 0; }));
}

TEST_F(RibbonFormSdlTest, AMaximizeFromTheManagerReachesTheForm) {
    // wmctrl with -i takes the window by its numeric X id, not by its title.
    const std::string id = std::to_string(x_probe::XWindowOf(presenter.HostOf(form->Handle())));
    // The request comes from outside the form, so the form can learn of it only through the
    // window's events. X managers keep maximizing as a vertical and a horizontal state, and both
    // have to be named.
    ASSERT_TRUE(x_probe::Run("wmctrl -i -r " + id + " -b add,maximized_vert,maximized_horz"));
    EXPECT_TRUE(real_window::Until([&] { return IsZoomed(form->Handle()) != 0; }));
    // The form's caption follows: its maximize button restores now.
    EXPECT_EQ(form->CaptionHelper()->GetButtonKind(rfcbMaximize), 2);
    ASSERT_TRUE(x_probe::Run("wmctrl -i -r " + id + " -b remove,maximized_vert,maximized_horz"));
    EXPECT_TRUE(real_window::Until([&] { return !IsZoomed(form->Handle()); }));
}

} // namespace
