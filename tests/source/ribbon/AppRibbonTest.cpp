// The main window on its ribbon: built from the layout table, the tabs and groups in place, and the
// pictures of the window under build/test-output/app/ribbon/.
#include "tests/source/AppTestSupport.h"

#include "platform/win/Presenter.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonLayout.h"
#include "source/mainform/RibbonWindowBars.h"
#include "ui/bars/Bar.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

namespace app_test {

class AppRibbonTest : public AppTest {
protected:
    void SetUp() override {
        SetMainWindowBarsKind(TMainWindowBarsKind::Ribbon);
        AppTest::SetUp();
    }
    void TearDown() override {
        AppTest::TearDown();
        SetMainWindowBarsKind(TMainWindowBarsKind::InterimMenu);
    }
    TRibbonWindowBars& Bars() {
        auto* bars = dynamic_cast<TRibbonWindowBars*>(&MainForm->Bars());
        if (bars == nullptr) throw std::runtime_error("the main window has no ribbon");
        return *bars;
    }
};

TEST_F(AppRibbonTest, TheRibbonHasTheTabsAndGroupsOfTheLayout) {
    StartApp();
    TovCustomRibbon* ribbon = Bars().RibbonControl();
    ASSERT_EQ(ribbon->Tabs()->Count(), static_cast<int>(RibbonTabs().size()));
    for (int i = 0; i < ribbon->Tabs()->Count(); ++i) {
        TovRibbonTab* tab = ribbon->Tabs()->Items(i);
        const TRibbonTabEntry& entry = RibbonTabs()[static_cast<std::size_t>(i)];
        EXPECT_EQ(tab->Caption(), entry.Caption);
        ASSERT_EQ(tab->Groups()->Count(), static_cast<int>(entry.Toolbars.size())) << entry.Caption;
        for (int g = 0; g < tab->Groups()->Count(); ++g) {
            TovBar* bar = tab->Groups()->Items(g)->ToolBar();
            ASSERT_NE(bar, nullptr) << entry.Caption << " group " << g;
            EXPECT_EQ(bar->Name(), entry.Toolbars[static_cast<std::size_t>(g)]);
        }
    }
    EXPECT_EQ(ribbon->ActiveTab(), Bars().Tab("Home"));
    EXPECT_TRUE(olva::win::SaveWindowPng(MainForm->Handle(), PicturePath("ribbon/first-look")));
}

} // namespace app_test
