#include "FakePainter.h"
#include "UiCoreTestSupport.h"

#include "platform/vcl/CustomControl.h"
#include "platform/vcl/Form.h"
#include "platform/win/WinUser.h"
#include "ui/core/UiCoreInit.h"
#include "ui/core/base/Timers.h"
#include "ui/core/controls/FadingObject.h"
#include "ui/core/controls/MouseTracking.h"

using namespace ui_core_test;

namespace {

class MouseTrackingTest : public UiCoreTest {};

struct TCaller : IuiMouseTrackingCaller {
    void MouseLeave() override { ++left; }
    int left = 0;
};

struct TAreaCaller : IuiMouseTrackingAreaCaller {
    void MouseLeave() override { ++left; }
    bool PtInCaller(const TPoint& P) override {
        asked = P;
        return P.x < 20;
    }
    int left = 0;
    TPoint asked{};
};

class TLeaveCounter : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    int leaves = 0;

protected:
    void WndProc(TMessage& Message) override {
        if (Message.Msg == CM_MOUSELEAVE && Message.LParam == reinterpret_cast<LPARAM>(this)) ++leaves;
        TCustomControl::WndProc(Message);
    }
};

TEST_F(MouseTrackingTest, ARectangleIsLeftOnceAndTheSameCallerKeepsOneTimer) {
    TCaller caller;
    SetCursorPos(50, 50);
    uiBeginMouseTracking(nullptr, TRect{40, 40, 60, 60}, &caller);
    uiBeginMouseTracking(nullptr, TRect{0, 0, 10, 10}, &caller);
    EXPECT_EQ(uiMouseTrackingCount(), 1);
    EXPECT_TRUE(IsMouseTracking(&caller));
    Run(30);
    EXPECT_EQ(caller.left, 0);
    SetCursorPos(70, 50);
    Run(9);
    EXPECT_EQ(caller.left, 0);
    Run(1);
    EXPECT_EQ(caller.left, 1);
    EXPECT_FALSE(IsMouseTracking(&caller));
    Run(50);
    EXPECT_EQ(caller.left, 1);
}

TEST_F(MouseTrackingTest, AControlsWindowIsLeftWhenAnotherWindowIsUnderTheCursor) {
    TForm* form = TForm::CreateNew(nullptr);
    form->SetBounds(100, 100, 300, 200);
    auto* control = new TLeaveCounter(form);
    control->SetBounds(10, 10, 100, 50);
    control->SetParent(form);
    form->Show();
    Pump();
    TAreaCaller caller;
    const TPoint origin = control->ClientToScreen(TPoint{0, 0});
    SetCursorPos(origin.x + 5, origin.y + 5);
    uiBeginMouseTracking(control, TRect{0, 0, 20, 20}, &caller);
    Run(20);
    EXPECT_EQ(caller.asked, (TPoint{5, 5})); // client coordinates
    EXPECT_EQ(caller.left, 0);
    // Still over the control but outside the caller's own area.
    SetCursorPos(origin.x + 40, origin.y + 5);
    Run(10);
    EXPECT_EQ(caller.left, 1);
    EXPECT_EQ(control->leaves, 0); // the cursor is still in the control's client area

    // Off the control: the control hears CM_MOUSELEAVE too.
    SetCursorPos(origin.x + 5, origin.y + 5);
    uiBeginMouseTracking(control, TRect{0, 0, 20, 20}, &caller);
    SetCursorPos(origin.x + 150, origin.y + 5);
    Run(10);
    EXPECT_EQ(caller.left, 2);
    EXPECT_EQ(control->leaves, 1);

    // Holding the capture keeps the mouse "inside" the window for a plain caller.
    TCaller plain;
    SetCursorPos(origin.x + 5, origin.y + 5);
    uiBeginMouseTracking(control, TRect{0, 0, 100, 50}, &plain);
    SetCapture(control->Handle());
    SetCursorPos(origin.x + 50, origin.y + 20);
    Run(10);
    EXPECT_EQ(plain.left, 0);
    // Disabling the control ends the tracking at once.
    control->SetEnabled(false);
    Run(10);
    EXPECT_EQ(plain.left, 1);
    ReleaseCapture();
    form->Free();
}

// A pointer resting inside costs nothing: the tracker's timer stops once the cursor stayed where it was,
// and the next message (a key, the pointer moving on, also off every window) takes the checks up again.
TEST_F(MouseTrackingTest, ATrackerSleepsWhileThePointerRestsAndWakesOnTheNextMessage) {
    TForm* form = TForm::CreateNew(nullptr);
    form->SetBounds(100, 100, 300, 200);
    auto* control = new TLeaveCounter(form);
    control->SetBounds(10, 10, 100, 50);
    control->SetParent(form);
    form->Show();
    Pump();
    const TPoint origin = control->ClientToScreen(TPoint{0, 0});
    for (const TPoint off : {TPoint{origin.x + 150, origin.y + 5}, TPoint{20, 20}}) {
        SCOPED_TRACE(off.x);
        TCaller caller;
        SetCursorPos(origin.x + 5, origin.y + 5);
        Pump();
        uiBeginMouseTracking(control, TRect{0, 0, 20, 20}, &caller);
        for (int i = 0; i < 3; ++i)
            Run(10);
        EXPECT_TRUE(IsMouseTracking(&caller));
        EXPECT_EQ(uiActiveTimerCount(), 0) << "no timer runs while the pointer rests";
        Run(1000);
        EXPECT_EQ(caller.left, 0);
        // A key wakes it; the pointer has not moved, so it sleeps again.
        PostThreadMessage(GetCurrentThreadId(), WM_KEYDOWN, 'A', 0);
        Run(1);
        EXPECT_EQ(uiActiveTimerCount(), 1);
        Run(10);
        EXPECT_EQ(uiActiveTimerCount(), 0);
        // The pointer moving off is noticed within a few checks, wherever it went.
        SetCursorPos(off.x, off.y);
        for (int i = 0; i < 3; ++i)
            Run(10);
        EXPECT_EQ(caller.left, 1);
        EXPECT_FALSE(IsMouseTracking(&caller));
    }
    form->Free();
}

TEST_F(MouseTrackingTest, TrackersStillRunningAtTheEndAreFreedSilently) {
    TCaller caller;
    SetCursorPos(5, 5);
    uiBeginMouseTracking(nullptr, TRect{0, 0, 10, 10}, &caller);
    uiCoreFinalize();
    EXPECT_EQ(uiMouseTrackingCount(), 0);
    EXPECT_FALSE(IsMouseTracking(&caller));
    uiBeginMouseTracking(nullptr, TRect{0, 0, 10, 10}, &caller); // after the end: nothing
    EXPECT_EQ(uiMouseTrackingCount(), 0);
    EXPECT_EQ(caller.left, 0);
}

// ---- Fading slot

class THelper : public TovFadingObjectHelper {};

TEST_F(MouseTrackingTest, FadingHelpersAskTheInstalledFaderAndNothingFadesWithout) {
    {
        THelper helper;
        helper.StartFadingOnStateChange(ovbsNormal, ovbsHot);
        EXPECT_FALSE(helper.DrawImage(nullptr, TRect{0, 0, 5, 5}));
    }
    TFakeFader fader;
    {
        THelper helper;
        struct Case {
            TuiPainterButtonState from, to;
            const char* call; // null: nothing asked
        };
        const Case cases[] = {{ovbsNormal, ovbsHot, "in"},          {ovbsHot, ovbsNormal, "out"},
                              {ovbsHot, ovbsPressed, "remove"},     {ovbsPressed, ovbsHot, "remove"},
                              {ovbsNormal, ovbsDisabled, "remove"}, {ovbsHot, ovbsHot, nullptr}};
        for (const Case& c : cases) {
            fader.calls.clear();
            helper.StartFadingOnStateChange(c.from, c.to);
            if (c.call == nullptr)
                EXPECT_TRUE(fader.calls.empty());
            else
                EXPECT_EQ(fader.calls, std::vector<std::string>{c.call});
        }
        fader.calls.clear();
        helper.FadeIn();
        fader.drawsFrames = true;
        EXPECT_TRUE(helper.DrawImage(nullptr, TRect{0, 0, 5, 5}));
    }
    EXPECT_EQ(fader.calls.back(), "remove-destroying");
}

} // namespace
