// The customize menu behind the quick access toolbar's mark: its header, one check button per command
// (down while shown), the ribbon's entries after them, and a click that shows or hides the command.
#include "../demo/RibbonDemoForm.h"

#include "ui/bars/Bar.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/ribbon/qat/RibbonQuickAccessBarControl.h"
#include "ui/ribbon/qat/RibbonQuickAccessCustomizeMenu.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/ribbon/Ribbon.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ribbon_demo;

namespace {

// Checks the customize menu by filling it directly, without opening it on screen. The fixture
// builds a demo form, takes the toolbar window from its quick access bar and hands that to a menu
// made on the form's bar manager. RefillList() builds the entries from the toolbar's links as they
// stand at that moment, so a test changes the toolbar first, refills, and then reads the menu's
// links by position.
class QuickAccessCustomizeMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        library = std::make_unique<TRibbonDemoLibrary>();
        demo = std::make_unique<TRibbonDemoForm>();
        // Messages run before Window() is asked for the bar's control, which the menu is given
        // just below.
        demo->Pump();
        menu = std::make_unique<TovRibbonQuickAccessPopupSubItem>(demo->BarManager());
        menu->SetToolbar(Window());
    }
    void TearDown() override {
        // The menu goes first because it was created on the form's bar manager; the form follows,
        // and the library made before it goes last.
        menu.reset();
        demo.reset();
        library.reset();
    }
    TovRibbonQuickAccessBarControl* Window() const {
        return dynamic_cast<TovRibbonQuickAccessBarControl*>(demo->QuickAccessBar()->GetControl());
    }
    std::unique_ptr<TRibbonDemoLibrary> library;
    std::unique_ptr<TRibbonDemoForm> demo;
    std::unique_ptr<TovRibbonQuickAccessPopupSubItem> menu;
};

TEST_F(QuickAccessCustomizeMenuTest, ListsTheCommandsWithChecksThenTheRibbonsEntries) {
    TovBarItemLinks* toolbar = demo->QuickAccessBar()->ItemLinks();
    ASSERT_GE(toolbar->Count(), 2);
    // Hiding the second command gives the list one entry that must differ from the others in check
    // and hint.
    toolbar->Items(1)->SetVisible(false);
    menu->RefillList();
    TovBarItemLinks* links = menu->ItemLinks();
    // One header, one button per command and three ribbon entries: five commands make 1 + 5 + 3 =
    // 9 links.
    ASSERT_EQ(links->Count(), 1 + toolbar->Count() + 3);
    EXPECT_EQ(links->Items(0)->Item()->Caption(), "Customize Quick Access Toolbar");
    for (int i = 0; i < toolbar->Count(); ++i) {
        auto* button = dynamic_cast<TovRibbonQuickAccessPopupSubItemButton*>(links->Items(1 + i)->Item());
        ASSERT_NE(button, nullptr);
        // The header takes place 0, so the button at 1 + i stands for the toolbar's link i. A
        // hidden command keeps its place in the list.
        EXPECT_EQ(button->StandsFor(), toolbar->Items(i));
        EXPECT_EQ(button->Down(), i != 1);
        EXPECT_EQ(button->GetHint(),
                  i != 1 ? "Remove from Quick Access Toolbar" : "Add to Quick Access Toolbar");
    }
    // The ribbon's entries are counted from the end, so their places do not depend on the number
    // of commands.
    const int n = links->Count();
    EXPECT_EQ(links->Items(n - 3)->Item()->Caption(), "&More Commands...");
    EXPECT_EQ(links->Items(n - 2)->Item()->Caption(), "&Show Quick Access Toolbar Below the Ribbon");
    EXPECT_EQ(links->Items(n - 1)->Item()->Caption(), "Mi&nimize the Ribbon");
}

TEST_F(QuickAccessCustomizeMenuTest, ClickingACheckShowsOrHidesTheCommandAndTheNextMenuSaysSo) {
    TovBarItemLinks* toolbar = demo->QuickAccessBar()->ItemLinks();
    menu->RefillList();
    // Place 1 is the first command, right after the header.
    menu->ItemLinks()->Items(1)->Item()->DirectClick();
    EXPECT_FALSE(toolbar->Items(0)->Visible());
    menu->RefillList();
    // The button is looked up again after the refill instead of being kept from the earlier list.
    auto* button = dynamic_cast<TovRibbonQuickAccessPopupSubItemButton*>(menu->ItemLinks()->Items(1)->Item());
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->Down());
    EXPECT_EQ(button->GetHint(), "Add to Quick Access Toolbar");
    button->DirectClick();
    EXPECT_TRUE(toolbar->Items(0)->Visible());
}

TEST_F(QuickAccessCustomizeMenuTest, AToolbarWithoutCommandsOffersOnlyTheRibbonsEntries) {
    demo->QuickAccessBar()->ItemLinks()->Clear();
    menu->RefillList();
    // With no commands the header is left out as well, so the count is 3 and not 1 + 0 + 3.
    ASSERT_EQ(menu->ItemLinks()->Count(), 3);
    EXPECT_EQ(menu->ItemLinks()->Items(0)->Item()->Caption(), "&More Commands...");
}

} // namespace
