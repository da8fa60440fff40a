// The ribbon's context menu as a user meets it on the demo form (Silver 2010): a right click on a tab, on
// a group's caption strip and on the quick access toolbar opens it, drawn with the ribbon's bar painter,
// with the entries that place offers.
#include "../appmenu/RibbonAppMenuTestSupport.h"
#include "RibbonQatDemoTest.h"

#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/customize/BarCustomizingPopup.h"
#include "ui/bars/customize/BarDesignController.h"
#include "ui/ribbon/qat/RibbonQuickAccessBarControl.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"
#include "ui/ribbon/view/RibbonTabsViewInfo.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using ribbon_appmenu_test::CentreOf;

class RibbonContextMenuPicturesTest : public ribbon_appmenu_test::RibbonAppMenuTest {
protected:
    // Right-clicks AScreenPoint; while the menu is open its entries are read and its picture taken.
    std::vector<std::string> MenuAt(const TPoint& AScreenPoint, const std::string& APicture) {
        FEntries.clear();
        FOpened = false;
        FWaits = 0;
        FPoint = AScreenPoint;
        FPicture = APicture;
        // Posted messages come before input: the polling starts once the menu begins to open.
        BarDesignController()->OnCustomizingPopup = [this](TovBarCustomizingPopup*) {
            BarDesignController()->OnCustomizingPopup = nullptr;
            PostScript([this] { WhenOpen(); });
        };
        ClickAt(AScreenPoint, true);
        demo->Pump();
        BarDesignController()->OnCustomizingPopup = nullptr;
        EXPECT_TRUE(FOpened) << APicture;
        return FEntries;
    }

private:
    // Polled from the loops that run until the menu's window is open.
    void WhenOpen() {
        TovBarCustomizingPopup* popup = BarDesignController()->CustomizingPopup();
        TovBarSubMenuControl* window = popup != nullptr ? popup->GetSubMenuControl() : nullptr;
        if (window == nullptr || window->Handle() == nullptr || !::IsWindowVisible(window->Handle())) {
            if (++FWaits < 200) PostScript([this] { WhenOpen(); });
            return;
        }
        FOpened = true;
        EXPECT_EQ(window->GetPainter(), demo->Ribbon()->BarPainter());
        for (int i = 0; i < window->ItemLinks()->Count(); ++i)
            FEntries.push_back(window->ItemLinks()->Items(i)->Item()->Caption());
        SaveScreenPictureAround(WindowRect(window->Handle()),
                                TRect{FPoint.x, FPoint.y, FPoint.x + 1, FPoint.y + 1}, FPicture);
        Key(VK_ESCAPE);
    }

    std::vector<std::string> FEntries;
    bool FOpened = false;
    int FWaits = 0;
    TPoint FPoint{};
    std::string FPicture;
};

TEST_F(RibbonContextMenuPicturesTest, ATabAGroupCaptionAndTheToolbarOpenTheRibbonsMenu) {
    TovRibbonTabsViewInfo* tabs = ovRibbonViewInfo(demo->Ribbon())->TabsViewInfo();
    ASSERT_GT(tabs->TabCount(), 1);
    const std::vector<std::string> tabMenu =
        MenuAt(demo->RibbonToScreen(CentreOf(tabs->GetTab(1)->Bounds)), "context-menu-tab.png");
    EXPECT_NE(std::find(tabMenu.begin(), tabMenu.end(), "Mi&nimize the Ribbon"), tabMenu.end());

    auto* group = dynamic_cast<TCustomovBarControl*>(demo->Group("Clipboard")->ToolBar()->GetControl());
    ASSERT_NE(group, nullptr);
    RECT window{};
    ::GetWindowRect(group->Handle(), &window);
    const std::vector<std::string> groupMenu =
        MenuAt(TPoint{(window.left + window.right) / 2, window.bottom - 4}, "context-menu-group-caption.png");
    ASSERT_FALSE(groupMenu.empty());
    EXPECT_EQ(groupMenu.front(), "&Add to Quick Access Toolbar") << "the group itself can go on the toolbar";

    auto* toolbar = dynamic_cast<TCustomovBarControl*>(demo->QuickAccessBar()->GetControl());
    ASSERT_NE(toolbar, nullptr);
    const TRect first = demo->QuickAccessBar()->ItemLinks()->Items(0)->Control()->GetBoundsRect();
    const std::vector<std::string> toolbarMenu =
        MenuAt(toolbar->ClientToScreenPoint(CentreOf(first)), "context-menu-toolbar.png");
    ASSERT_FALSE(toolbarMenu.empty());
    EXPECT_EQ(toolbarMenu.front(), "&Remove from Quick Access Toolbar");
}

} // namespace
