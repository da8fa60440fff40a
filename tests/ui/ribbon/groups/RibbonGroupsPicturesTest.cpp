// Pictures of the demo form's groups row under build/test-output/ribbon/groups: the Home tab at four
// widths (full size, items made smaller, collapsed groups, a scrolled row), every tab at full width, a
// collapsed group's popup, button states and the minimized ribbon's popup.
#include "../demo/RibbonDemoForm.h"

#include "platform/vcl/Form.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "tests/support/TestPaths.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/caption/BarCaptionButtons.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/ribbon/groups/RibbonGroupBarControl.h"
#include "ui/ribbon/groups/RibbonGroupsDockControl.h"
#include "ui/ribbon/groups/RibbonGroupsDockControlViewInfo.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace ribbon_demo;

namespace {

// Drives the demo form through Google Test and writes PNG files for a person to look at; the
// assertions check that a file was saved and that the ribbon reached the intended state, not what
// the pixels show. Each test builds its own library and then its own form, so the form is
// destroyed first. A test sets width, tab or mouse state, then takes the picture, so the order of
// the calls decides what is drawn. Pictures go through the form's SaveRibbonPicture, or through
// SaveScreen when a popup is open.
const std::string kFolder = "ribbon/groups/";

// The cast gives null when the active tab's dock control is of another type; callers use the
// result unchecked, so a tab with a groups row must be active.
TovRibbonGroupsDockControl* ActiveRow(TRibbonDemoForm& ADemo) {
    return dynamic_cast<TovRibbonGroupsDockControl*>(ADemo.Ribbon()->ActiveTab()->DockControl());
}

bool SaveScreen(TRibbonDemoForm& ADemo, const std::string& AName) {
    ADemo.Pump();
    // The file name is joined after kFolder, so the parent created below is the ribbon/groups
    // folder; creating it again when it already exists does nothing.
    const std::filesystem::path path = std::filesystem::path(OLVA_TEST_OUT_DIR) / (kFolder + AName);
    std::filesystem::create_directories(path.parent_path());
    return olva::win::SaveScreenPng(path.string());
}

} // namespace

TEST(RibbonGroupsPicturesTest, HomeAtFourWidths) {
    TRibbonDemoLibrary library;
    TRibbonDemoForm demo;
    // One form is narrowed step by step, and the loop must end at 400 because the scrolling part
    // below continues from that width.
    for (int width : {1600, 1000, 700, 400}) {
        demo.SetWidth(width);
        EXPECT_FALSE(demo.SaveRibbonPicture(kFolder + "home-" + std::to_string(width) + ".png", 8).empty());
    }
    // At 400 the row overflows: one step in shows both scroll buttons.
    TovRibbonGroupsDockControlViewInfo* row = ActiveRow(demo)->ViewInfo();
    ASSERT_FALSE(row->ScrollButtons().empty());
    demo.Ribbon()->ActiveTab()->ScrollDockControlGroups(true);
    demo.Ribbon()->ActiveTab()->ScrollDockControlGroups(true);
    // Both buttons after two steps mean the row has left its start without reaching its end, so
    // the overflow at 400 must be larger than two steps.
    EXPECT_EQ(row->ScrollButtons(), (TovRibbonScrollButtons{rsbLeft, rsbRight}));
    EXPECT_FALSE(demo.SaveRibbonPicture(kFolder + "home-400-scrolled.png", 8).empty());
}

TEST(RibbonGroupsPicturesTest, EveryTabAtFullWidth) {
    TRibbonDemoLibrary library;
    TRibbonDemoForm demo;
    for (int i = 0; i < demo.TabCount(); ++i) {
        demo.Ribbon()->SetActiveTab(demo.Tab(i));
        // Tabs are indexed from 0 but the files are numbered from 1: index 0 gives tab-1.png.
        EXPECT_FALSE(demo.SaveRibbonPicture(kFolder + "tab-" + std::to_string(i + 1) + ".png", 8).empty());
    }
}

TEST(RibbonGroupsPicturesTest, ACollapsedGroupsPopupOpen) {
    TRibbonDemoLibrary library;
    TRibbonDemoForm demo;
    demo.SetWidth(700);
    demo.SetWidth(560);
    TovRibbonGroupBarControl* collapsed = nullptr;
    TovRibbonGroupsDockControlViewInfo* row = ActiveRow(demo)->ViewInfo();
    // Stops at the first collapsed group in index order.
    for (int i = 0; i < row->GetGroupCount() && collapsed == nullptr; ++i)
        if (row->GetGroupBarControl(i)->IsCollapsed()) collapsed = row->GetGroupBarControl(i);
    ASSERT_NE(collapsed, nullptr);
    RECT client{};
    ::GetClientRect(collapsed->Handle(), &client);
    // A client rectangle starts at 0,0, so half of right and bottom is its centre: 60 by 90 gives
    // 30,45.
    const LPARAM centre = MAKELPARAM(client.right / 2, client.bottom / 2);
    ::SendMessage(collapsed->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, centre);
    ::SendMessage(collapsed->Handle(), WM_LBUTTONUP, 0, centre);
    demo.Pump();
    // Stops here if the click opened no popup, before a misleading picture is written.
    ASSERT_NE(dynamic_cast<TovRibbonCollapsedGroupPopupBarControl*>(ovBarActiveBarControl()), nullptr);
    EXPECT_TRUE(SaveScreen(demo, "collapsed-popup-560.png"));
}

TEST(RibbonGroupsPicturesTest, ButtonStatesAndAHotCaptionButton) {
    TRibbonDemoLibrary library;
    TRibbonDemoForm demo;
    demo.SetWidth(1000);
    // A checked button, and the mouse over another one.
    TovBar* edit = demo.Group("Edit")->ToolBar();
    // Index 3 is the fourth link of the Edit group, so reordering the demo's commands changes
    // which button is checked.
    auto* trim = dynamic_cast<TovBarButton*>(edit->ItemLinks()->Items(3)->Item());
    ASSERT_NE(trim, nullptr);
    trim->SetButtonStyle(bsChecked);
    trim->SetDown(true);
    TovBar* clipboard = demo.Group("Clipboard")->ToolBar();
    auto* control = dynamic_cast<TovRibbonGroupBarControl*>(clipboard->GetControl());
    ASSERT_NE(control, nullptr);
    // ItemRect serves as client coordinates here; four pixels in from its corner lands inside the
    // item.
    const RECT cut = clipboard->ItemLinks()->Items(1)->ItemRect;
    ::SendMessage(control->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(cut.left + 4, cut.top + 4));
    EXPECT_FALSE(demo.SaveRibbonPicture(kFolder + "states-1000.png", 8).empty());
    // The File group's caption button under the mouse (client coordinates reach into the caption strip).
    TovBar* file = demo.Group("File")->ToolBar();
    auto* fileControl = dynamic_cast<TovRibbonGroupBarControl*>(file->GetControl());
    ASSERT_NE(fileControl, nullptr);
    ASSERT_GT(file->CaptionButtons()->Count(), 0);
    const TRect button = file->CaptionButtons()->Items(0)->Bounds;
    const TRect borders = fileControl->BorderSizes();
    // Bounds count from the control's outer corner while mouse messages take client coordinates,
    // so the borders come off. With left 100, right 114 and a left border of 3, x is 107 - 3 =
    // 104.
    const int x = (button.left + button.right) / 2 - borders.left,
              y = (button.top + button.bottom) / 2 - borders.top;
    ::SendMessage(fileControl->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    // Checked before the picture, which would be saved just the same if the mouse had missed the
    // button.
    EXPECT_EQ(file->CaptionButtons()->Items(0)->State(), 2);
    EXPECT_FALSE(demo.SaveRibbonPicture(kFolder + "caption-button-hot-1000.png", 8).empty());
}

TEST(RibbonGroupsPicturesTest, TheMinimizedRibbonsPopup) {
    TRibbonDemoLibrary library;
    TRibbonDemoForm demo;
    demo.SetWidth(1000);
    demo.Ribbon()->SetShowTabGroups(false);
    demo.Pump();
    // Taken before the popup opens, to show the ribbon with its groups hidden.
    EXPECT_FALSE(demo.SaveRibbonPicture(kFolder + "minimized-1000.png", 8).empty());
    demo.Ribbon()->ShowTabGroupsPopup();
    ASSERT_TRUE(demo.Ribbon()->IsTabGroupsPopupVisible());
    EXPECT_TRUE(SaveScreen(demo, "minimized-popup-1000.png"));
}
