// Right clicks on a ribbon group of the demo form: on a command or the caption strip the ribbon's context
// menu, drawn with the ribbon's bar painter; on empty space inside the group nothing; an entry clicked
// there acts for the group (the whole group goes on the quick access toolbar).
#include "../demo/RibbonDemoForm.h"

#include "platform/win/Input.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/customize/BarCustomizingPopup.h"
#include "ui/bars/customize/BarDesignController.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace ribbon_demo;

namespace {

class RibbonGroupRightClickTest : public ::testing::Test {
protected:
    void SetUp() override {
        library = std::make_unique<TRibbonDemoLibrary>();
        demo = std::make_unique<TRibbonDemoForm>();
        demo->Pump();
        TovBarManager* manager = demo->BarManager();
        // The filled menu is looked at before it shows, then emptied so that it never opens its loop.
        manager->OnShowCustomizingPopup = TovBarShowPopupEvent(
            [this](TovBarManager*, TovBarItemLinks* ALinks) {
                ++menus;
                entries.clear();
                for (int i = 0; i < ALinks->Count(); ++i)
                    entries.push_back(ALinks->Items(i)->Item()->Caption());
                TovBarCustomizingPopup* popup = BarDesignController()->CustomizingPopup();
                painter = popup != nullptr ? popup->Painter() : nullptr;
                if (clickEntry.empty()) {
                    ALinks->Clear();
                    return;
                }
                for (int i = 0; i < ALinks->Count(); ++i)
                    if (ALinks->Items(i)->Item()->Caption() == clickEntry) ALinks->Items(i)->Item()->Click();
                ALinks->Clear();
            },
            this);
    }
    void TearDown() override {
        demo->BarManager()->OnShowCustomizingPopup = nullptr;
        demo.reset();
        library.reset();
    }
    TCustomovBarControl* GroupWindow(const std::string& ACaption) const {
        TovRibbonTabGroup* group = demo->Group(ACaption);
        return group != nullptr ? dynamic_cast<TCustomovBarControl*>(group->ToolBar()->GetControl())
                                : nullptr;
    }
    void RightClickAt(const TPoint& AScreen) {
        olva::win::InjectMouse(olva::win::MouseAction::Move, AScreen.x, AScreen.y);
        olva::win::InjectMouse(olva::win::MouseAction::RightDown, AScreen.x, AScreen.y);
        demo->Pump();
        olva::win::InjectMouse(olva::win::MouseAction::RightUp, AScreen.x, AScreen.y);
        demo->Pump();
    }
    // A screen point of the window: client coordinates, or below the client area with ABelowClient.
    static TPoint ScreenPoint(TCustomovBarControl* AWindow, int X, int Y) {
        POINT p{X, Y};
        ::ClientToScreen(AWindow->Handle(), &p);
        return TPoint{p.x, p.y};
    }

    std::unique_ptr<TRibbonDemoLibrary> library;
    std::unique_ptr<TRibbonDemoForm> demo;
    int menus = 0;
    std::vector<std::string> entries;
    TovBarPainter* painter = nullptr;
    std::string clickEntry;
};

TEST_F(RibbonGroupRightClickTest, TheCaptionStripAndCommandsOpenTheMenuEmptySpaceDoesNot) {
    TCustomovBarControl* file = GroupWindow("File");
    ASSERT_NE(file, nullptr);
    ASSERT_NE(file->Handle(), nullptr);
    RECT window{};
    ::GetWindowRect(file->Handle(), &window);
    const TRect client = file->GetClientRect();
    // The caption strip: below the client area.
    RightClickAt(TPoint{(window.left + window.right) / 2, window.bottom - 3});
    EXPECT_EQ(menus, 1);
    const std::vector<std::string> groupMenu{"&Add to Quick Access Toolbar", "&More Commands...",
                                             "&Show Quick Access Toolbar Below the Ribbon",
                                             "Mi&nimize the Ribbon"};
    EXPECT_EQ(entries, groupMenu);
    EXPECT_EQ(painter, demo->Ribbon()->BarPainter());
    // A command: the menu speaks of it.
    TovBarItemLink* open = file->ItemLinks()->Items(0);
    ASSERT_NE(open->Control(), nullptr);
    const TRect r = open->Control()->GetBoundsRect();
    RightClickAt(ScreenPoint(file, (r.left + r.right) / 2, (r.top + r.bottom) / 2));
    EXPECT_EQ(menus, 2);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0], "&Add Open to Quick Access Toolbar");
    // Empty space inside the group, right of its last command.
    const TRect last = file->ItemLinks()->Items(file->ItemLinks()->Count() - 1)->Control()->GetBoundsRect();
    if (last.right + 2 < client.right) {
        RightClickAt(ScreenPoint(file, client.right - 1, client.top + 2));
        EXPECT_EQ(menus, 2);
    }
}

TEST_F(RibbonGroupRightClickTest, AddingTheGroupFromItsCaptionPutsItOnTheToolbar) {
    TCustomovBarControl* clipboard = GroupWindow("Clipboard");
    ASSERT_NE(clipboard, nullptr);
    RECT window{};
    ::GetWindowRect(clipboard->Handle(), &window);
    clickEntry = "&Add to Quick Access Toolbar";
    RightClickAt(TPoint{(window.left + window.right) / 2, window.bottom - 3});
    EXPECT_TRUE(demo->Ribbon()->QuickAccessToolbar()->HasGroupButton(demo->Group("Clipboard")->ToolBar()));
}

} // namespace
