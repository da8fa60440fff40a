// Forms: closing and its answers, release, the main form ending the application, placement, the screen.
#include "ControlTestSupport.h"

#include "platform/rtl/ComponentLoading.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/ActionList.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/ScrollBox.h"
#include "platform/win/Cursors.h"

#include <functional>

namespace control_test {
namespace {

TEST_F(ControlTest, CloseAsksCloseQueryAndDoesWhatOnCloseDecides) {
    TForm* main = MakeForm(100, 50);
    TForm* second = MakeForm(100, 50);
    TWeakLink<TForm> alive(second);
    bool allow = false;
    TCloseAction action = caHide;
    std::vector<std::string> events;
    second->OnCloseQuery = TCloseQueryEvent([&](TObject*, bool& CanClose) { CanClose = allow; }, this);
    second->OnClose = TCloseEvent(
        [&](TObject*, TCloseAction& Action) {
            events.push_back("close");
            Action = action;
        },
        this);
    second->OnDestroy = TNotifyEvent([&](TObject*) { events.push_back("destroy"); }, this);
    second->Show();
    Process();
    second->Close();
    EXPECT_TRUE(second->Visible());
    allow = true;
    second->Close();
    EXPECT_FALSE(second->Visible());
    second->Show();
    action = caNone;
    second->Close();
    EXPECT_TRUE(second->Visible());
    action = caFree;
    second->Close();
    EXPECT_TRUE(alive); // freed once the messages waiting now are handled
    Process();
    EXPECT_FALSE(alive);
    const std::vector<std::string> expected{"close", "close", "close", "destroy"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(Screen()->FormCount(), 1);
    // Closing the main form ends the application.
    EXPECT_EQ(Application()->MainForm(), main);
    main->Show();
    main->Close();
    Process();
    EXPECT_TRUE(Application()->Terminated());
}

// A form that hears its own OnDestroy and records whether it was still whole then.
class TSelfWatchingForm : public TForm {
public:
    explicit TSelfWatchingForm(TComponent* AOwner, std::vector<std::string>& ALog)
        : TForm(AOwner), FLog(ALog) {
        OnDestroy = TNotifyEvent(this, &TSelfWatchingForm::FormDestroy);
    }

private:
    void FormDestroy(TObject* Sender) {
        FLog.push_back(dynamic_cast<TSelfWatchingForm*>(Sender) != nullptr ? "whole" : "partial");
    }
    std::vector<std::string>& FLog;
};

TEST_F(ControlTest, OnDestroyRunsWhileTheFormIsWholeAndNeverOnWhatIsLeftOfIt) {
    struct Case {
        const char* Name;
        bool Free; // through Free (as an owner or a release does), else a plain delete
        bool OwnHandler;
        std::vector<std::string> Expected;
    };
    const Case cases[] = {
        {"Free, the form's own handler", true, true, {"whole"}},
        {"Free, another object's handler", true, false, {"other"}},
        {"delete, the form's own handler", false, true, {}},
        {"delete, another object's handler", false, false, {"other"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<std::string> log;
        auto* form = TCustomForm::New<TSelfWatchingForm>(nullptr, log);
        if (!c.OwnHandler) form->OnDestroy = TNotifyEvent([&](TObject*) { log.push_back("other"); }, this);
        if (c.Free)
            form->Free();
        else
            delete form;
        EXPECT_EQ(log, c.Expected);
    }
}

TEST_F(ControlTest, FormsCentreThemselvesWhereTheirPositionSays) {
    TForm* main = MakeForm(100, 50);
    main->SetBounds(100, 100, 400, 300);
    main->Show();
    Process();
    TForm* dialog = MakeForm(100, 50);
    dialog->SetBounds(0, 0, 200, 100);
    dialog->SetPosition(poMainFormCenter);
    dialog->Show();
    Process();
    EXPECT_EQ(dialog->Left(), 200);
    EXPECT_EQ(dialog->Top(), 200);
    TForm* centred = MakeForm(100, 50);
    centred->SetBounds(0, 0, 400, 200);
    centred->SetPosition(poScreenCenter);
    centred->SetDefaultMonitor(dmPrimary);
    centred->Show();
    Process();
    const RECT work = Screen()->WorkAreaRect();
    EXPECT_EQ(centred->Left(), work.left + (work.right - work.left - 400) / 2);
    EXPECT_EQ(centred->Top(), work.top + (work.bottom - work.top - 200) / 2);
    EXPECT_EQ(Screen()->ActiveForm(), centred);
    EXPECT_EQ(Screen()->Forms(0), centred);
}

TEST_F(ControlTest, ScreenReportsTheDesktopAndTheCursorsInUse) {
    EXPECT_EQ(Screen()->Width(), 1920);
    EXPECT_EQ(Screen()->Height(), 1080);
    const RECT work = Screen()->WorkAreaRect();
    EXPECT_EQ(work.bottom, 1040);
    ASSERT_EQ(Screen()->MonitorCount(), 1);
    EXPECT_TRUE(Screen()->Monitors(0)->Primary());
    EXPECT_EQ(Screen()->MonitorFromPoint(POINT{5000, 5000})->MonitorNum(), 0);
    EXPECT_EQ(Screen()->MonitorFromPoint(POINT{5000, 5000}, mdNull), nullptr);
    EXPECT_THROW(Screen()->Monitors(3), EListError);
    EXPECT_EQ(Screen()->PixelsPerInch(), 96);
    EXPECT_EQ(Screen()->Cursors(crDefault), ::LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(Screen()->Cursors(crHourGlass), ::LoadCursor(nullptr, IDC_WAIT));
    Screen()->SetCursor(crHourGlass);
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_WAIT));
    Screen()->SetCursor(crDefault);
    EXPECT_FALSE(Screen()->HintFont()->Name().empty());
}

TEST_F(ControlTest, RunShowsTheMainFormAndReturnsWhenItCloses) {
    TForm* main = MakeForm(100, 50);
    bool shown = false;
    main->OnShow = TNotifyEvent(
        [&](TObject*) {
            shown = true;
            ::PostMessage(main->Handle(), WM_CLOSE, 0, 0);
        },
        this);
    Application()->Run();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(Application()->Terminated());
}

TEST_F(ControlTest, ScrollBoxRangesFollowTheChildrenAndScrollingMovesThem) {
    TForm* form = MakeForm(300, 200);
    auto* box = new TScrollBox(form);
    box->SetBorderStyle(bsNone);
    box->SetBounds(0, 0, 100, 80);
    box->SetParent(form);
    auto* far = new TTestEdit(form);
    far->SetBounds(150, 200, 40, 20);
    far->SetParent(box);
    form->Show();
    Process();
    EXPECT_EQ(box->HorzScrollBar()->Range(), 190);
    EXPECT_EQ(box->VertScrollBar()->Range(), 220);
    EXPECT_TRUE(box->VertScrollBar()->IsScrollBarVisible());
    // Both window scroll bars (16 pixels each) take their room from the 100 x 80 box.
    EXPECT_EQ(box->ClientWidth(), 84);
    EXPECT_EQ(box->ClientHeight(), 64);
    box->VertScrollBar()->SetPosition(1000); // kept to range - view
    EXPECT_EQ(box->VertScrollBar()->Position(), 156);
    EXPECT_EQ(far->Top(), 44);
    box->VertScrollBar()->SetPosition(0);
    EXPECT_EQ(far->Top(), 200);
    box->ScrollInView(far);
    EXPECT_EQ(far->Left() + far->Width(), 84);
    EXPECT_EQ(far->Top() + far->Height(), 64);
}

// A form laid out at 120 pixels per inch, built in code the way a stored form is loaded.
class TDesignedForm : public TForm {
public:
    TDesignedForm(TComponent* AOwner, bool AScaled) : TForm(AOwner) {
        TComponentLoading loading(this);
        SetScaled(AScaled);
        SetPixelsPerInch(120);
        SetClientSize(600, 300);
        Child = new TTestEdit(this);
        Child->SetBounds(120, 60, 240, 30);
        Child->SetParentFont(false);
        Child->Font()->SetHeight(-15);
        Child->SetParent(this);
    }
    TTestEdit* Child;
};

TEST_F(ControlTest, ScaledFormsBuiltAtAnotherResolutionScaleToTheScreens) {
    struct Case {
        bool Scaled;
        RECT ChildBounds;
        int FontHeight, ClientWidth, ClientHeight;
    };
    const Case cases[] = {
        {true, {96, 48, 288, 72}, -12, 480, 240},
        {false, {120, 60, 360, 90}, -15, 600, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Scaled);
        auto* form = TCustomForm::New<TDesignedForm>(Application(), c.Scaled);
        const RECT r = form->Child->BoundsRect();
        EXPECT_EQ(r.left, c.ChildBounds.left);
        EXPECT_EQ(r.top, c.ChildBounds.top);
        EXPECT_EQ(r.right, c.ChildBounds.right);
        EXPECT_EQ(r.bottom, c.ChildBounds.bottom);
        EXPECT_EQ(form->Child->Font()->Height(), c.FontHeight);
        EXPECT_EQ(form->ClientWidth(), c.ClientWidth);
        EXPECT_EQ(form->ClientHeight(), c.ClientHeight);
        EXPECT_EQ(form->PixelsPerInch(), 96);
        form->Free();
    }
}

// Scaled to another density (a form built at 96 dpi on a 192-dpi screen, or the screen's density changing
// while it is open), a control anchored to its parent's right or bottom side stays as far from that side as
// the design put it, grown by the density, and inside the parent; one anchored to both sides grows with it.
TEST_F(ControlTest, ControlsAnchoredToTheFarSidesKeepTheirScaledDistanceWhenTheFormScales) {
    struct Case {
        TAnchors Anchors;
        RECT Scaled; // the design's 104, 10, 194, 32 in a 202 x 100 panel, at twice the density
    };
    const Case cases[] = {
        {TAnchors{akTop, akRight}, {208, 20, 388, 64}},
        {TAnchors{akLeft, akBottom}, {208, 20, 388, 64}},
        {TAnchors{akLeft, akTop, akRight, akBottom}, {208, 20, 388, 64}},
        {TAnchors{akRight, akBottom}, {208, 20, 388, 64}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "anchors " << int(c.Anchors.Contains(akLeft)) << c.Anchors.Contains(akTop)
                     << c.Anchors.Contains(akRight) << c.Anchors.Contains(akBottom));
        TForm* form = MakeForm(300, 200);
        auto* panel = new TPanel(form);
        panel->SetParent(form);
        panel->SetBorderStyle(bsNone);
        panel->SetBevelOuter(bvNone);
        panel->SetBounds(4, 18, 202, 100);
        auto* button = new TButton(form);
        button->SetParent(panel);
        button->SetBounds(104, 10, 90, 22);
        button->SetAnchors(c.Anchors);
        form->Perform(WM_DPICHANGED, MAKEWPARAM(192, 192), 0); // as the screen announces a new density
        EXPECT_EQ(panel->BoundsRect().right, 412);
        const RECT r = button->BoundsRect();
        EXPECT_EQ(r.left, c.Scaled.left);
        EXPECT_EQ(r.top, c.Scaled.top);
        EXPECT_EQ(r.right, c.Scaled.right);
        EXPECT_EQ(r.bottom, c.Scaled.bottom);
        form->Free();
    }
}

// A label with a font of its own that sizes itself to its text keeps the size of its text through
// changes of the screen's density, either way: its bounds are not scaled again after its font made them.
TEST_F(ControlTest, ALabelWithItsOwnFontFitsItsTextAfterTheDensityChanges) {
    TForm* form = MakeForm(300, 200);
    auto* label = new TLabel(form);
    label->SetParentFont(false);
    label->Font()->Assign(form->Font());
    label->SetCaption("Recording Console");
    label->SetBounds(12, 8, 10, 10);
    label->SetParent(form);
    // The size a label of that font and text takes.
    const auto fitted = [&] {
        auto* twin = new TLabel(form);
        twin->SetParentFont(false);
        twin->Font()->Assign(label->Font());
        twin->SetCaption(label->Caption());
        twin->SetParent(form);
        const SIZE size{twin->Width(), twin->Height()};
        twin->Free();
        return size;
    };
    for (const int dpi : {192, 96, 144, 96}) {
        SCOPED_TRACE(dpi);
        form->Perform(WM_DPICHANGED, MAKEWPARAM(dpi, dpi), 0);
        const SIZE size = fitted();
        EXPECT_EQ(label->Height(), size.cy);
        EXPECT_EQ(label->Width(), size.cx);
        EXPECT_EQ(label->Left(), MulDiv(12, dpi, 96));
    }
    form->Free();
}

// A form whose button runs a command that cannot run yet: the button must never be painted enabled.
TEST_F(ControlTest, AFormShowsItsCommandsSettledFromItsFirstPaint) {
    TForm* form = MakeForm(200, 100);
    auto* list = new TActionList(form);
    auto* action = new TAction(form);
    action->SetActionList(list);
    action->SetCaption("Save");
    action->SetOnExecute([](TObject*) {});
    bool canRun = false;
    list->OnUpdate = [&](TBasicAction* Action, bool&) { static_cast<TAction*>(Action)->SetEnabled(canRun); };
    auto* button = new TButton(form);
    button->SetParent(form);
    button->SetAction(action);
    ASSERT_TRUE(button->Enabled()); // as built
    // What the button shows at each paint of the form's window tree.
    std::vector<bool> painted;
    HHOOK hook = nullptr;
    static std::function<void(const MSG&)> onMessage;
    onMessage = [&](const MSG& Msg) {
        if (Msg.message == WM_PAINT && Msg.hwnd == button->Handle()) painted.push_back(button->Enabled());
    };
    hook = SetWindowsHookEx(
        WH_GETMESSAGE,
        [](int Code, WPARAM W, LPARAM L) -> LRESULT {
            if (Code >= 0) onMessage(*reinterpret_cast<MSG*>(L));
            return CallNextHookEx(nullptr, Code, W, L);
        },
        nullptr, GetCurrentThreadId());
    struct TUnhook {
        HHOOK Hook;
        ~TUnhook() { UnhookWindowsHookEx(Hook); }
    } unhook{hook};

    form->Show();
    // Settled as the window appears, before any idle time could have come.
    EXPECT_FALSE(action->Enabled());
    EXPECT_FALSE(button->Enabled());
    Process();
    EXPECT_EQ(painted, std::vector<bool>{false});

    // Shown again after the state changed while it was hidden: settled again.
    form->Hide();
    canRun = true;
    form->Show();
    EXPECT_TRUE(button->Enabled());
    // A form that closes itself while its commands settle is not shown.
    TWeakLink<TForm> alive(form);
    form->Hide();
    list->OnUpdate = [&](TBasicAction*, bool&) { form->Hide(); };
    form->Show();
    EXPECT_TRUE(alive);
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
}

} // namespace
} // namespace control_test
