// What the Customize window lists per category: commands, never an item that only hosts a control of the
// form (at run time and at design time alike).
#include "CustPagesTestSupport.h"

#include "platform/vcl/Panel.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/extitems/BarControlContainerItem.h"

#include <gtest/gtest.h>

#include <vector>

using namespace custpages_test;

TEST_F(CustPagesTest, AnItemHostingAControlStaysOutOfTheCategoryLists) {
    TovBarButton* open = Command("&Open", "bbOpen", "File");
    auto* panel = new TPanel(form);
    panel->SetName("LevelPanel");
    auto* host = new TovBarControlContainerItem(form);
    host->SetName("LevelItem");
    host->SetControl(panel);
    host->SetCategory(open->Category());
    EXPECT_TRUE(host->IsHiddenInCategoryLists());
    EXPECT_FALSE(open->IsHiddenInCategoryLists());
    for (bool designing : {false, true}) {
        SCOPED_TRACE(designing ? "designing" : "at run time");
        TovBarCustomizationForm* f = OpenForm(designing);
        std::vector<TovBarItem*> items;
        f->GetCategoryItems(open->Category(), items);
        EXPECT_EQ(items, std::vector<TovBarItem*>{open});
    }
}
