// A left click on a command of a ribbon group runs it, by injected mouse input as a user clicks: the
// group's window takes the press and the release runs the command once.
#include "../demo/RibbonDemoForm.h"

#include "platform/win/Input.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ribbon_demo;

namespace {

class RibbonGroupClickTest : public ::testing::Test {
protected:
    void SetUp() override {
        library = std::make_unique<TRibbonDemoLibrary>();
        demo = std::make_unique<TRibbonDemoForm>();
        demo->Pump();
    }
    void TearDown() override {
        demo.reset();
        library.reset();
    }
    TCustomovBarControl* GroupWindow(const std::string& ACaption) const {
        TovRibbonTabGroup* group = demo->Group(ACaption);
        return group != nullptr ? dynamic_cast<TCustomovBarControl*>(group->ToolBar()->GetControl())
                                : nullptr;
    }
    void ClickAt(TCustomovBarControl* AWindow, const TRect& R) {
        // The upper quarter: on a large split button that is its button part, not its arrow.
        POINT p{(R.left + R.right) / 2, R.top + (R.bottom - R.top) / 4};
        ::ClientToScreen(AWindow->Handle(), &p);
        olva::win::InjectMouse(olva::win::MouseAction::Move, p.x, p.y);
        demo->Pump();
        olva::win::InjectMouse(olva::win::MouseAction::LeftDown, p.x, p.y);
        demo->Pump();
        olva::win::InjectMouse(olva::win::MouseAction::LeftUp, p.x, p.y);
        demo->Pump();
    }

    std::unique_ptr<TRibbonDemoLibrary> library;
    std::unique_ptr<TRibbonDemoForm> demo;
};

TEST_F(RibbonGroupClickTest, AClickOnAGroupCommandRunsItOnceAndLeavesTheGroupIdle) {
    TCustomovBarControl* file = GroupWindow("File");
    ASSERT_NE(file, nullptr);
    ASSERT_NE(file->Handle(), nullptr);
    int clicks = 0;
    for (int i = 0; i < file->ItemLinks()->Count(); ++i) {
        TovBarItemLink* link = file->ItemLinks()->Items(i);
        ASSERT_NE(link->Control(), nullptr);
        link->Item()->SetOnClick(TNotifyEvent([&clicks](TObject*) { ++clicks; }, &clicks));
        const int before = clicks;
        ClickAt(file, link->Control()->GetBoundsRect());
        EXPECT_EQ(clicks, before + 1) << link->Item()->Caption();
        EXPECT_FALSE(file->IsActive()) << link->Item()->Caption();
        link->Item()->SetOnClick(TNotifyEvent());
    }
}

TEST_F(RibbonGroupClickTest, AClickWithoutAMoveAfterTheMouseLeftTheGroupStillRuns) {
    // As after a dialog the command opened was closed with the keyboard: the button lost its hot part
    // while the dialog was up, and the next press comes at the very point the group last saw, with no
    // move before it.
    TCustomovBarControl* file = GroupWindow("File");
    ASSERT_NE(file, nullptr);
    TovBarItemLink* open = file->ItemLinks()->Items(0);
    ASSERT_NE(open->Control(), nullptr);
    int clicks = 0;
    open->Item()->SetOnClick(TNotifyEvent([&clicks](TObject*) { ++clicks; }, &clicks));
    const TRect r = open->Control()->GetBoundsRect();
    ClickAt(file, r);
    ASSERT_EQ(clicks, 1);
    open->Control()->MouseLeave();
    POINT p{(r.left + r.right) / 2, r.top + (r.bottom - r.top) / 4};
    ::ClientToScreen(file->Handle(), &p);
    olva::win::InjectMouse(olva::win::MouseAction::LeftDown, p.x, p.y);
    demo->Pump();
    olva::win::InjectMouse(olva::win::MouseAction::LeftUp, p.x, p.y);
    demo->Pump();
    EXPECT_EQ(clicks, 2);
    open->Item()->SetOnClick(TNotifyEvent());
}

} // namespace
