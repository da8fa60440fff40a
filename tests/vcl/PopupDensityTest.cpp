// The screen's pop-ups through a change of its density: the hint window, kept from hint to hint, takes the
// new density's hint font and measures a hint as a window made at it does, and a hint shown through the
// change goes; a menu's pop-up window is laid out at the density it is made at, and a menu open through
// the change closes rather than stay at the old sizes.
#include "ControlTestSupport.h"

#include "platform/rtl/Numerics.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/HintWindow.h"
#include "platform/vcl/Keyboard.h"
#include "platform/vcl/Menu.h"
#include "platform/vcl/PopupMenu.h"
#include "platform/vcl/PopupMenuWindow.h"
#include "platform/vcl/StdCtrlsText.h"
#include "platform/win/Screen.h"

#include <memory>
#include <string>
#include <vector>

namespace control_test {
namespace {

// Changes the screen's density when a message posted to it is handled: inside a menu's own loop.
class TDensityChanger : public TCustomControl {
public:
    static constexpr UINT ChangeMessage = WM_APP + 1;
    using TCustomControl::TCustomControl;
    std::function<void()> AfterChange;

protected:
    void Dispatch(TMessage& Message) override {
        if (Message.Msg != ChangeMessage) return TCustomControl::Dispatch(Message);
        olva::win::SetScreenDensity(static_cast<int>(Message.WParam));
        if (AfterChange) AfterChange();
    }
};

class PopupDensityTest : public ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        Form = MakeForm(200, 150);
    }
    void TearDown() override {
        olva::win::SetScreenDensity(96);
        ControlTest::TearDown();
    }

    TMenuItem* AddItem(TMenuItem* Parent, const std::string& Caption, TShortCut Key = 0) {
        auto* item = new TMenuItem(Form);
        item->SetCaption(Caption);
        item->SetShortCut(Key);
        item->OnClick =
            TNotifyEvent([this, item](TObject*) { Clicked.push_back(StripHotkey(item->Caption())); }, item);
        Parent->Add(item);
        return item;
    }

    static SIZE SizeOf(const RECT& R) { return SIZE{R.right - R.left, R.bottom - R.top}; }

    TForm* Form = nullptr;
    std::vector<std::string> Clicked;
};

TEST_F(PopupDensityTest, TheKeptHintWindowTakesTheNewDensityAndAHintShownThroughTheChangeGoes) {
    const std::string text = "Zoom to the selection (Ctrl+E)";
    std::unique_ptr<THintWindow> kept(HintWindowClass->Create(nullptr));
    const SIZE at96 = SizeOf(kept->CalcHintRect(1000, text, nullptr));
    const int line96 = StdCtrlsLineHeight(kept->Font());
    kept->ActivateHint(RECT{100, 100, 100 + at96.cx, 100 + at96.cy}, text);
    Process();
    ASSERT_TRUE(::IsWindowVisible(kept->Handle()));

    olva::win::SetScreenDensity(192);
    Process();
    EXPECT_FALSE(::IsWindowVisible(kept->Handle())) << "the hint measured at 96 dpi stays up";
    // Shown again, it is the hint of a window made at the new density, twice the size (within what
    // whole-pixel font heights change).
    std::unique_ptr<THintWindow> fresh(HintWindowClass->Create(nullptr));
    EXPECT_EQ(kept->Font()->Height(), fresh->Font()->Height());
    EXPECT_EQ(kept->Font()->Color(), clInfoText);
    const SIZE at192 = SizeOf(kept->CalcHintRect(1000, text, nullptr));
    const SIZE made192 = SizeOf(fresh->CalcHintRect(1000, text, nullptr));
    EXPECT_EQ(at192.cx, made192.cx);
    EXPECT_EQ(at192.cy, made192.cy);
    EXPECT_NEAR(double(at192.cx) / at96.cx, 2.0, 0.14);
    // The room around the line twice the room at 96 dpi; the line as tall as the face makes it.
    EXPECT_EQ(at192.cy - StdCtrlsLineHeight(kept->Font()), 2 * (at96.cy - line96));
}

TEST_F(PopupDensityTest, AMenusWindowIsLaidOutAtTheDensityItIsMadeAt) {
    auto* menu = new TPopupMenu(Form);
    AddItem(menu->Items(), "&Open", TextToShortCut("Ctrl+O"));
    AddItem(menu->Items(), "-");
    TMenuItem* recent = AddItem(menu->Items(), "&Recent");
    AddItem(recent, "One");
    AddItem(menu->Items(), "&Save As...", TextToShortCut("Ctrl+Shift+S"))->SetChecked(true);
    TPopupMenuWindow at96(menu->Items(), nullptr);

    olva::win::SetScreenDensity(192);
    TPopupMenuWindow at192(menu->Items(), nullptr);
    EXPECT_NEAR(double(at192.Width()) / at96.Width(), 2.0, 0.14);
    EXPECT_NEAR(double(at192.Height()) / at96.Height(), 2.0, 0.14);
    for (int i = 0; i < 4; ++i) {
        const SIZE item96 = SizeOf(at96.ItemRect(i)), item192 = SizeOf(at192.ItemRect(i));
        EXPECT_NEAR(double(item192.cy) / item96.cy, 2.0, 0.14) << i;
        EXPECT_EQ(at192.ItemRect(i).left, 2 * at96.ItemRect(i).left) << i << ": the frame";
    }
}

TEST_F(PopupDensityTest, AMenuOpenThroughADensityChangeCloses) {
    auto* menu = new TPopupMenu(Form);
    AddItem(menu->Items(), "&Open");
    AddItem(menu->Items(), "&Save");
    Form->Show();
    Process();
    auto* changer = new TDensityChanger(Form);
    changer->SetParent(Form);
    // Right after the change the user goes on in the menu: a menu still open would run its first item.
    changer->AfterChange = [this] {
        Press(VK_DOWN);
        Press(VK_RETURN);
    };
    ::PostMessage(changer->Handle(), TDensityChanger::ChangeMessage, 192, 0);
    menu->Popup(400, 300);
    EXPECT_TRUE(Clicked.empty()) << Clicked.front() << " ran from the menu laid out at 96 dpi";
    EXPECT_EQ(menu->ActiveWindow(), nullptr);
    Process();
    // Opened again, it is at the new density's sizes, and works.
    Press(VK_DOWN);
    Press(VK_RETURN);
    menu->Popup(400, 300);
    EXPECT_EQ(Clicked, std::vector<std::string>{"Open"});
}

} // namespace
} // namespace control_test
