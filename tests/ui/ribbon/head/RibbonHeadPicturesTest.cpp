// Pictures of the ribbon's head below build/test-output/ribbon/head, for a person to look at: the tab row's
// four layouts, the tabs' and buttons' states, the minimized, hidden and design-time ribbon. Each test
// also checks what the picture is meant to show, so that a picture of the wrong state fails. The demo
// form as every ribbon test sees it: the quick access toolbar above the ribbon, the application button,
// the active tab's groups.
#include "RibbonHeadTestSupport.h"

#include "ui/bars/navigation/BarAccessibilityHelper.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/core/base/Geometry.h"
#include "ui/ribbon/controller/RibbonController.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/view/RibbonApplicationButtonViewInfo.h"
#include "ui/ribbon/view/RibbonCustomViewInfo.h"
#include "ui/ribbon/view/RibbonTabsAreaButtons.h"
#include "ui/ribbon/view/RibbonTabsViewInfo.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

#include <functional>

using namespace ribbon_head_test;

namespace {

std::string Picture(const std::string& AName) {
    return "ribbon/head/" + AName + ".png";
}

} // namespace

TEST_F(RibbonHeadTest, PicturesOfTheTabRowAtFourWidths) {
    MakeDemo(ribbon_demo::TRibbonDemoOptions());
    const struct {
        int Width;
        bool Separators, Hints, Scrolls;
    } rows[] = {
        {1600, false, false, false},
        {1000, true, false, false},
        {700, true, true, false},
        {400, true, true, true},
    };
    for (const auto& row : rows) {
        demo->SetWidth(row.Width);
        EXPECT_EQ(Tabs()->SeparatorOpacity > 0, row.Separators) << row.Width;
        EXPECT_EQ(Tabs()->HintNeeded, row.Hints) << row.Width;
        EXPECT_EQ(Tabs()->ScrollButtons != 0, row.Scrolls)
            << row.Width << " min " << Tabs()->TotalMinimumWidth << " pref " << Tabs()->TotalPreferredWidth
            << " w " << uiWidthOfRect(Tabs()->Bounds) << " sw " << Tabs()->ScrollWidth;
        EXPECT_FALSE(demo->SaveRibbonPicture(Picture("tabs-" + std::to_string(row.Width)), 8).empty());
    }
}

TEST_F(RibbonHeadTest, PicturesOfTabStates) {
    MakeDemo(ribbon_demo::TRibbonDemoOptions());
    demo->SetWidth(1000);
    // Hot: the mouse rests on the third tab until its fade has ended.
    Move(Centre(Tabs()->GetTab(2)->Bounds));
    Advance(600);
    ASSERT_EQ(Ribbon()->HotObject(), demo->Tab(2));
    EXPECT_FALSE(demo->SaveRibbonPicture(Picture("tab-hot"), 8).empty());
    Move(TPoint{10, Ribbon()->Height() + 100});
    Advance(600);
    // A context's tab active: the groups area takes the context's colour.
    Ribbon()->SetActiveTab(demo->Tab(ribbon_demo::DemoPlainTabCount));
    EXPECT_FALSE(demo->SaveRibbonPicture(Picture("tab-active-context"), 8).empty());
    Ribbon()->SetActiveTab(demo->Tab(0));
    // Keyboard navigation on the second tab.
    TovBarHelperRef helper(new TovBarAccessibilityHelper(demo->Tab(1)));
    BarNavigationController()->SetSelectedObject(helper.Get(), nullptr);
    ASSERT_EQ(Tabs()->FindTab(demo->Tab(1))->GetState(), ovRibbonTabFocused);
    Ribbon()->Invalidate();
    EXPECT_FALSE(demo->SaveRibbonPicture(Picture("tab-focused"), 8).empty());
    BarNavigationController()->SetSelectedObject(nullptr, nullptr);
}

TEST_F(RibbonHeadTest, PicturesOfTheApplicationAndMinimizeButtonStates) {
    MakeDemo(ribbon_demo::TRibbonDemoOptions());
    demo->SetWidth(1000);
    TovRibbonApplicationButtonViewInfo* application = ViewInfo()->ApplicationButtonViewInfo();
    TovRibbonCustomButtonViewInfo* minimize = ViewInfo()->TabsAreaButtonsViewInfo()->Button(0);
    Move(Centre(application->Bounds));
    Advance(600);
    ASSERT_TRUE(application->IsHot());
    EXPECT_FALSE(demo->SaveRibbonPicture(Picture("application-button-hot"), 8).empty());
    application->SetIsPressed(true);
    EXPECT_FALSE(demo->SaveRibbonPicture(Picture("application-button-pressed"), 8).empty());
    application->SetIsPressed(false);
    Move(Centre(minimize->Bounds));
    Advance(600);
    ASSERT_EQ(minimize->State(), ovRibbonButtonHot);
    EXPECT_FALSE(demo->SaveRibbonPicture(Picture("minimize-button-hot"), 8).empty());
    Press(Centre(minimize->Bounds));
    ASSERT_EQ(minimize->State(), ovRibbonButtonPressed);
    EXPECT_FALSE(demo->SaveRibbonPicture(Picture("minimize-button-pressed"), 8).empty());
    Release(Centre(minimize->Bounds));
    ASSERT_FALSE(Ribbon()->ShowTabGroups());
    // The release minimized the ribbon: its picture, the tab row alone.
    Move(TPoint{10, Ribbon()->Height() + 100});
    Advance(600);
    EXPECT_FALSE(demo->SaveRibbonPicture(Picture("minimized"), 8).empty());
}

TEST_F(RibbonHeadTest, PicturesOfTheHiddenRibbonAndTheDesignPlaceholder) {
    MakeDemo(ribbon_demo::TRibbonDemoOptions());
    demo->SetWidth(299);
    ASSERT_TRUE(ViewInfo()->IsHidden());
    EXPECT_EQ(Ribbon()->Height(), 0);
    EXPECT_FALSE(demo->SaveRibbonPicture(Picture("hidden-299"), 40).empty());
    demo->SetWidth(600);
    // Nothing left to show at design time: no toolbar, no tabs, no groups.
    Ribbon()->SetDesigning(true, false);
    Ribbon()->QuickAccessToolbar()->SetVisible(false);
    Ribbon()->SetShowTabHeaders(false);
    Ribbon()->SetShowTabGroups(false);
    demo->Pump();
    ASSERT_TRUE(ViewInfo()->DrawEmptyRibbon);
    EXPECT_FALSE(demo->SaveRibbonPicture(Picture("design-placeholder"), 8).empty());
    Ribbon()->SetDesigning(false, false);
}
