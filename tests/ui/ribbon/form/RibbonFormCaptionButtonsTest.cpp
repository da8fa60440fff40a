// The ribbon form's caption buttons: which show, where, how they look and answer the mouse, their hints
// and commands.
#include "RibbonFormTestSupport.h"

#include "platform/win/Input.h"
#include "platform/win/Menus.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/ribbon/form/RibbonFormCaptionHelper.h"

#include <algorithm>
#include <string>

using namespace ribbon_form_test;

namespace {

using Buttons = TovRibbonFormCaptionButtons;

class RibbonFormCaptionButtonsTest : public RibbonFormTest {
protected:
    bool SawSysCommand(WPARAM ACommand) {
        return std::find(form->SysCommands.begin(), form->SysCommands.end(), ACommand) !=
               form->SysCommands.end();
    }
    // The visible buttons from the right edge leftwards.
    std::vector<int> RightToLeft() {
        std::vector<int> shown;
        for (int i = 0; i < ovRibbonFormCaptionButtonCount; ++i)
            if (Helper()->ButtonBounds(i).right > Helper()->ButtonBounds(i).left) shown.push_back(i);
        std::sort(shown.begin(), shown.end(), [&](int a, int b) {
            return Helper()->ButtonBounds(a).left > Helper()->ButtonBounds(b).left;
        });
        return shown;
    }
    std::string HintOf(int AIndex) {
        MoveTo(CenterOf(Helper()->ButtonBounds(AIndex)));
        HitTest(CenterOf(Helper()->ButtonBounds(AIndex)));
        std::string text, shortcut;
        if (!Helper()->GetBarHint(text, shortcut)) return "(none)";
        return text;
    }
};

TEST_F(RibbonFormCaptionButtonsTest, TheVisibleSetFollowsTheBorderStyleAndIcons) {
    const TBorderIcons all{biSystemMenu, biMinimize, biMaximize, biHelp};
    struct Case {
        TFormBorderStyle Style;
        TBorderIcons Icons;
        Buttons Expected;
    };
    const Case cases[] = {
        {bsSizeable, {biSystemMenu, biMinimize, biMaximize}, {rfcbClose, rfcbMinimize, rfcbMaximize}},
        {bsSizeable, all, {rfcbClose, rfcbMinimize, rfcbMaximize, rfcbHelp}},
        {bsSingle, {biSystemMenu, biMinimize}, {rfcbClose, rfcbMinimize}},
        // Without the system menu there is no button at all.
        {bsSizeable, {biMinimize, biMaximize}, {}},
        {bsDialog, all, {rfcbClose, rfcbHelp}},
        {bsToolWindow, all, {rfcbClose}},
        {bsSizeToolWin, all, {rfcbClose}},
        {bsNone, all, {}},
    };
    for (const Case& c : cases) {
        MakeForm(TFormSetup{.BorderStyle = c.Style, .BorderIcons = c.Icons});
        EXPECT_TRUE(Helper()->VisibleButtons() == c.Expected) << "style " << c.Style;
        delete form;
        form = nullptr;
    }
}

TEST_F(RibbonFormCaptionButtonsTest, TheOrderDependsOnTheRibbonStyle) {
    const TBorderIcons all{biSystemMenu, biMinimize, biMaximize, biHelp};
    MakeForm(TFormSetup{.BorderIcons = all});
    // Help between Close and Maximize.
    EXPECT_EQ(RightToLeft(), (std::vector<int>{rfcbClose, rfcbHelp, rfcbMaximize, rfcbMinimize}));
    // The buttons sit side by side and end at the caption's right edge.
    EXPECT_EQ(Helper()->ButtonBounds(rfcbHelp).right, Helper()->ButtonBounds(rfcbClose).left);
    EXPECT_LE(Helper()->ButtonBounds(rfcbClose).right, ribbon->Width());
    delete form;
    form = nullptr;
    // The 2013 style: help at the far left, the full-screen toggle before it.
    MakeForm(TFormSetup{.BorderIcons = all, .Style = rs2013, .Scheme = "White"});
    EXPECT_EQ(RightToLeft(),
              (std::vector<int>{rfcbClose, rfcbMaximize, rfcbMinimize, rfcbAutoHide, rfcbHelp}));
}

TEST_F(RibbonFormCaptionButtonsTest, ToolWindowsHaveSmallButtons) {
    MakeForm();
    const TSize normal = Helper()->GetButtonSize(rfcbClose);
    delete form;
    form = nullptr;
    MakeForm(TFormSetup{.BorderStyle = bsToolWindow});
    const TSize small = Helper()->GetButtonSize(rfcbClose);
    EXPECT_LT(small.cx, normal.cx);
    EXPECT_LT(small.cy, normal.cy);
    EXPECT_EQ(Helper()->ButtonBounds(rfcbClose).right - Helper()->ButtonBounds(rfcbClose).left, small.cx);
}

TEST_F(RibbonFormCaptionButtonsTest, GlyphsFollowTheWindowState) {
    MakeForm();
    // Button kinds by index: minimise, maximise, restore, close, help, full screen, ribbon display.
    EXPECT_EQ(Helper()->GetButtonKind(rfcbClose), 3);
    EXPECT_EQ(Helper()->GetButtonKind(rfcbMinimize), 0);
    EXPECT_EQ(Helper()->GetButtonKind(rfcbMaximize), 1);
    EXPECT_EQ(Helper()->GetButtonKind(rfcbHelp), 4);
    EXPECT_EQ(Helper()->GetButtonKind(rfcbAutoHide), 5);
    EXPECT_EQ(Helper()->GetButtonKind(rfcbShowRibbon), 6);
    form->SetWindowState(wsMaximized);
    Pump();
    EXPECT_EQ(Helper()->GetButtonKind(rfcbMaximize), 2);
    EXPECT_EQ(Helper()->GetButtonKind(rfcbMinimize), 0);
}

TEST_F(RibbonFormCaptionButtonsTest, HotButtonsShowTheirHintBelowTheCursor) {
    MakeForm(TFormSetup{.BorderIcons = {biSystemMenu, biMinimize, biMaximize, biHelp}});
    EXPECT_EQ(HintOf(rfcbClose), "Close");
    EXPECT_EQ(Helper()->HotButton(), rfcbClose + 1);
    EXPECT_EQ(Helper()->GetButtonState(rfcbClose), 1);
    EXPECT_EQ(Helper()->GetButtonState(rfcbMinimize), 0);
    EXPECT_EQ(HintOf(rfcbMinimize), "Minimize");
    EXPECT_EQ(HintOf(rfcbMaximize), "Maximize");
    EXPECT_EQ(HintOf(rfcbHelp), "Help");
    EXPECT_EQ(Helper()->GetBarHintPosition(TPoint{300, 40}, 20), (TPoint{300, 60}));
    // Leaving the buttons clears the hot one once the timer sees it.
    EXPECT_TRUE(Helper()->IsHotTimerRunning());
    MoveTo(ScreenOf({500, 400}));
    Advance(40);
    EXPECT_EQ(Helper()->HotButton(), 0);
    EXPECT_FALSE(Helper()->IsHotTimerRunning());
    form->SetWindowState(wsMaximized);
    Pump();
    EXPECT_EQ(HintOf(rfcbMaximize), "Restore Down");
}

TEST_F(RibbonFormCaptionButtonsTest, AClickRunsTheButtonsCommand) {
    MakeForm();
    form->SysCommands.clear();
    const TPoint minimize = CenterOf(Helper()->ButtonBounds(rfcbMinimize));
    MoveTo(minimize);
    HitTest(minimize);
    LeftDown(minimize);
    EXPECT_EQ(Helper()->PressedButton(), rfcbMinimize + 1);
    EXPECT_EQ(Helper()->GetButtonState(rfcbMinimize), 2);
    EXPECT_EQ(GetCapture(), FormHandle());
    LeftUp(minimize);
    EXPECT_TRUE(SawSysCommand(SC_MINIMIZE));
    EXPECT_EQ(Helper()->PressedButton(), 0);
    EXPECT_NE(GetCapture(), FormHandle());
    EXPECT_TRUE(IsIconic(FormHandle()));
}

TEST_F(RibbonFormCaptionButtonsTest, ReleasingOverAnotherButtonRunsNothing) {
    MakeForm();
    form->SysCommands.clear();
    const TPoint close = CenterOf(Helper()->ButtonBounds(rfcbClose));
    const TPoint minimize = CenterOf(Helper()->ButtonBounds(rfcbMinimize));
    MoveTo(close);
    HitTest(close);
    LeftDown(close);
    ASSERT_EQ(Helper()->PressedButton(), rfcbClose + 1);
    LeftUp(minimize);
    EXPECT_TRUE(form->SysCommands.empty());
    EXPECT_EQ(Helper()->PressedButton(), 0);
    EXPECT_TRUE(IsWindowVisible(FormHandle()));
    EXPECT_FALSE(IsIconic(FormHandle()));
}

TEST_F(RibbonFormCaptionButtonsTest, ButtonCommandsPostTheirSystemCommand) {
    MakeForm(TFormSetup{.BorderIcons = {biSystemMenu, biMinimize, biMaximize, biHelp}});
    struct Case {
        int Index;
        WPARAM Command;
    };
    for (const Case& c : {Case{rfcbMaximize, SC_MAXIMIZE}, Case{rfcbMaximize, SC_RESTORE},
                          Case{rfcbHelp, SC_CONTEXTHELP}, Case{rfcbClose, SC_CLOSE}}) {
        form->SysCommands.clear();
        SendMessage(FormHandle(), WM_OVRIBBONFORM_CAPTIONBUTTON, c.Index, 0);
        // Posted, not run at once.
        EXPECT_TRUE(form->SysCommands.empty()) << c.Index;
        Pump();
        EXPECT_TRUE(SawSysCommand(c.Command)) << c.Index;
    }
}

TEST_F(RibbonFormCaptionButtonsTest, ARightClickInTheCaptionOpensTheTrimmedSystemMenuAtTheCursor) {
    MakeForm();
    struct Item {
        UINT Command;
        bool Enabled;
    };
    std::vector<Item> items;
    POINT cursor{};
    form->OnMenuPopup = [&](HMENU AMenu) {
        GetCursorPos(&cursor);
        for (int i = 0; i < GetMenuItemCount(AMenu); ++i) {
            const UINT id = GetMenuItemID(AMenu, i);
            if (id != 0 && id != UINT(-1))
                items.push_back({id, !(GetMenuState(AMenu, id, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED))});
        }
        olva::win::InjectKey(VK_ESCAPE, true);
        olva::win::InjectKey(VK_ESCAPE, false);
    };
    const TPoint at = ScreenOf({400, 10});
    RightClick(at);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(cursor.x, at.x);
    EXPECT_EQ(cursor.y, at.y);
    auto enabled = [&](UINT ACommand) {
        for (const Item& item : items)
            if (item.Command == ACommand) return item.Enabled ? 1 : 0;
        return -1;
    };
    // A normal, sizeable window: everything but Restore.
    EXPECT_EQ(enabled(SC_RESTORE), 0);
    EXPECT_EQ(enabled(SC_MOVE), 1);
    EXPECT_EQ(enabled(SC_SIZE), 1);
    EXPECT_EQ(enabled(SC_MINIMIZE), 1);
    EXPECT_EQ(enabled(SC_MAXIMIZE), 1);
    EXPECT_EQ(enabled(SC_CLOSE), 1);
    // Escape chose nothing.
    EXPECT_TRUE(form->SysCommands.empty());
}

} // namespace

namespace {

TEST_F(RibbonFormCaptionButtonsTest, AltSpaceOpensTheSystemMenuBelowTheCaption) {
    MakeForm();
    bool opened = false;
    form->OnMenuPopup = [&](HMENU) {
        opened = true;
        olva::win::InjectKey(VK_ESCAPE, true);
        olva::win::InjectKey(VK_ESCAPE, false);
    };
    olva::win::InjectKey(VK_MENU, true);
    olva::win::InjectKey(VK_SPACE, true);
    olva::win::InjectKey(VK_SPACE, false);
    olva::win::InjectKey(VK_MENU, false);
    Pump();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(form->SysCommands.size() >= 1 && form->SysCommands.front() == SC_KEYMENU);
}

} // namespace
