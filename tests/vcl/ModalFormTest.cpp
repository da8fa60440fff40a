// A form shown modally holds the program: every other window waits (a click on one reaches nothing and
// leaves the modal form active), windows that stay on top give that place up meanwhile so that nothing
// covers it, a message box shown from it holds it in turn, and all is as before once it closes.
#include "ControlTestSupport.h"

#include "platform/vcl/Button.h"
#include "platform/vcl/MessageDlg.h"

#include <deque>
#include <functional>

using namespace control_test;

namespace {

class ModalFormTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        Application()->OnIdle = TIdleEvent(
            [this](TObject*, bool& Done) {
                Done = false;
                TCustomForm* active = Screen()->ActiveForm();
                if (active == nullptr || !active->FormState().Contains(fsModal)) return;
                if (!Steps.empty()) {
                    auto step = std::move(Steps.front());
                    Steps.pop_front();
                    step();
                } else if (++Idles > 200) {
                    active->SetModalResult(mrAbort);
                    ADD_FAILURE() << "a modal window was left open: " << active->Caption();
                }
            },
            this);
    }
    void TearDown() override {
        EXPECT_TRUE(Steps.empty()) << Steps.size() << " steps did not run";
        Application()->OnIdle = nullptr;
        ControlTest::TearDown();
    }
    // Runs when a modal window is active and the loop is idle.
    void Then(std::function<void()> Step) { Steps.push_back(std::move(Step)); }
    // A button that counts its clicks, filling the form.
    TButton* CountingButton(TForm* Form, int& Clicks) {
        auto* button = new TButton(Form);
        button->SetParent(Form);
        button->SetBounds(0, 0, Form->ClientWidth(), Form->ClientHeight());
        button->OnClick = TNotifyEvent([&Clicks](TObject*) { ++Clicks; }, this);
        return button;
    }
    static POINT Middle(TControl* Control) {
        return Control->ClientToScreen(POINT{Control->Width() / 2, Control->Height() / 2});
    }
    // Points on a window's frame near its lower corners, beside the windows placed over it.
    static POINT NearBottomLeft(TControl* Form) {
        return POINT{Form->Left() + 10, Form->Top() + Form->Height() - 10};
    }
    static POINT NearBottomRight(TControl* Form) {
        return POINT{Form->Left() + Form->Width() - 10, Form->Top() + Form->Height() - 10};
    }
    static bool Above(HWND Upper, HWND Lower) {
        for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT)) {
            if (h == Upper) return true;
            if (h == Lower) return false;
        }
        return false;
    }
    static bool StaysOnTop(TCustomForm* Form) {
        return (GetWindowLong(Form->Handle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    }
    std::deque<std::function<void()>> Steps;
    int Idles = 0;
};

TEST_F(ModalFormTest, AModalFormHoldsEveryOtherWindowAndNothingCoversIt) {
    int mainClicks = 0, onTopClicks = 0;
    TForm* main = MakeForm(500, 400);
    CountingButton(main, mainClicks);
    main->Show();
    TForm* onTop = MakeForm(200, 150);
    onTop->SetFormStyle(fsStayOnTop);
    CountingButton(onTop, onTopClicks);
    onTop->Show();
    TForm* modal = MakeForm(300, 200);
    modal->SetBorderStyle(bsDialog);
    modal->SetBounds(120, 120, 300, 200);
    // The stay-on-top window lies over the modal form's place.
    onTop->SetBounds(150, 150, 220, 170);
    Process();
    ASSERT_TRUE(StaysOnTop(onTop));
    Then([&] {
        EXPECT_FALSE(IsWindowEnabled(main->Handle()));
        EXPECT_FALSE(IsWindowEnabled(onTop->Handle()));
        EXPECT_FALSE(StaysOnTop(onTop)) << "it gives up its place on top while the modal form runs";
        EXPECT_TRUE(Above(modal->Handle(), onTop->Handle()));
        // Clicks on both waiting windows (beside the modal form) reach nothing, and the modal form stays
        // active in front.
        Click(NearBottomRight(main));
        Process();
        Click(NearBottomRight(onTop));
        Process();
        EXPECT_EQ(mainClicks, 0);
        EXPECT_EQ(onTopClicks, 0);
        EXPECT_EQ(Screen()->ActiveForm(), modal);
        EXPECT_EQ(GetActiveWindow(), modal->Handle());
        EXPECT_TRUE(Above(modal->Handle(), onTop->Handle()));
        modal->SetModalResult(mrOk);
    });
    EXPECT_EQ(modal->ShowModal(), mrOk);
    EXPECT_TRUE(IsWindowEnabled(main->Handle()));
    EXPECT_TRUE(IsWindowEnabled(onTop->Handle()));
    EXPECT_TRUE(StaysOnTop(onTop)) << "it is on top again";
    EXPECT_TRUE(Above(onTop->Handle(), main->Handle()));
    EXPECT_EQ(GetActiveWindow(), onTop->Handle()) << "the window active before is active again";
    // And takes clicks again.
    Click(Middle(main));
    Process();
    EXPECT_EQ(mainClicks, 1);
}

// A box over a modal form (a dialog saying what is wrong with its input) holds the form in turn; once
// it is answered the form takes input again and is the active window.
TEST_F(ModalFormTest, AMessageBoxOverAModalFormHoldsTheFormToo) {
    int mainClicks = 0, dialogClicks = 0;
    TForm* main = MakeForm(500, 400);
    CountingButton(main, mainClicks);
    main->Show();
    TForm* dialog = MakeForm(300, 200);
    dialog->SetBorderStyle(bsDialog);
    dialog->SetBounds(60, 60, 300, 200);
    CountingButton(dialog, dialogClicks);
    Process();
    int answer = 0;
    Then([&] { answer = MessageBox(dialog->Handle(), "Wrong value. Please try again.", "Test", MB_OK); });
    Then([&] {
        TCustomForm* box = Screen()->ActiveForm();
        ASSERT_NE(box, dialog);
        EXPECT_FALSE(IsWindowEnabled(dialog->Handle()));
        EXPECT_FALSE(IsWindowEnabled(main->Handle()));
        Click(NearBottomLeft(dialog));
        Process();
        Click(NearBottomRight(main));
        Process();
        EXPECT_EQ(dialogClicks, 0);
        EXPECT_EQ(mainClicks, 0);
        EXPECT_EQ(Screen()->ActiveForm(), box);
        EXPECT_TRUE(Above(box->Handle(), dialog->Handle()));
        Press(VK_ESCAPE);
    });
    Then([&] {
        EXPECT_EQ(answer, IDOK);
        EXPECT_EQ(Screen()->ActiveForm(), dialog);
        EXPECT_TRUE(IsWindowEnabled(dialog->Handle()));
        EXPECT_FALSE(IsWindowEnabled(main->Handle()));
        Click(NearBottomLeft(dialog));
        Process();
        EXPECT_EQ(dialogClicks, 1);
        dialog->SetModalResult(mrCancel);
    });
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_EQ(mainClicks, 0);
}

} // namespace
