// The application menu as a component: the options its own column answers, the command buttons that show
// a button of the program and let go of it when it is freed, copying a pane with its documents, and the
// shortcuts of its commands while it is closed.
#include "AppMenuTestSupport.h"

#include "platform/vcl/ShortCuts.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarSubItems.h"
#include "ui/ribbon/appmenu/ApplicationMenu.h"
#include "ui/ribbon/appmenu/ApplicationMenuButtons.h"
#include "ui/ribbon/appmenu/ApplicationMenuExtraPane.h"
#include "ui/ribbon/appmenu/ExtraPaneItems.h"

namespace appmenu_test {
namespace {

class ApplicationMenuModelTest : public AppMenuTest {
protected:
    void SetUp() override {
        AppMenuTest::SetUp();
        MakeMenu();
    }
};

TEST_F(ApplicationMenuModelTest, TheColumnShowsLargeItemsWithoutShortcutsAndDescriptionsOnlyWithoutAPane) {
    // A menu as it comes, nothing stored in its ItemOptions.
    menu = new TovBarCustomApplicationMenu(form);
    TovBarSubItem* recent = SubMenu("&Export");
    menu->ItemLinks()->AddItem(recent);
    TovBarItemLinks* column = menu->ItemLinks();
    struct TCase {
        const char* Name;
        bool PaneVisible;
        const TovBarItemLinks* Asking;
        bool Descriptions;
    };
    const TCase cases[] = {
        {"the column beside a pane", true, column, false},
        {"the column without a pane", false, column, true},
        {"a sub-menu opened from the column", true, recent->ItemLinks(), true},
        {"no asking list", true, nullptr, true},
    };
    for (const TCase& c : cases) {
        menu->ExtraPane()->SetVisible(c.PaneVisible);
        EXPECT_EQ(column->GetOptionValueFor(ioShowDescriptions, c.Asking), c.Descriptions) << c.Name;
        EXPECT_FALSE(column->GetOptionValueFor(ioShowShortCuts, c.Asking)) << c.Name;
        EXPECT_TRUE(column->GetOptionValueFor(ioSize, c.Asking)) << c.Name;
    }
    // What the program stores in ItemOptions wins.
    menu->ExtraPane()->SetVisible(true);
    menu->ItemOptions()->SetShowShortCuts(true);
    menu->ItemOptions()->SetShowDescriptions(true);
    EXPECT_TRUE(column->ShowsShortCuts());
    EXPECT_TRUE(column->ShowsDescriptions());
}

TEST_F(ApplicationMenuModelTest, AButtonShowsItsCommandRunsItWhenEnabledAndForgetsItWhenItIsFreed) {
    int clicks = 0;
    TovBarButton* options = Command("Opt&ions", &clicks);
    options->SetHint("Change the program's settings");
    options->SetEnabled(false);
    TovBarApplicationMenuButton* button = menu->Buttons()->Add();
    button->SetItem(options);
    TovBarApplicationMenuButtonItem* shown = button->InternalItem();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Caption(), "Opt&ions");
    EXPECT_EQ(shown->GetHint(), "Change the program's settings");
    EXPECT_FALSE(shown->GetEnabled());
    shown->Click();
    EXPECT_EQ(clicks, 0) << "a disabled command does not run";
    options->SetEnabled(true);
    EXPECT_TRUE(shown->GetEnabled());
    shown->Click();
    EXPECT_EQ(clicks, 1);
    // The internal item is never one of the manager's commands.
    for (int i = 0; i < manager->ItemCount(); ++i)
        EXPECT_NE(manager->Items(i), shown);
    delete options;
    EXPECT_EQ(button->Item(), nullptr);
    EXPECT_EQ(shown->Caption(), "");
    EXPECT_FALSE(shown->IsShownAtRunTime());
    shown->Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ApplicationMenuModelTest, SettingThePaneOrItsDocumentsCopiesThem) {
    AddDocuments({"/music/a.wav", "/music/b.wav"});
    menu->ExtraPaneItems()->GetItem(1)->SetPin(true);
    menu->ExtraPane()->SetSize(180);
    menu->ExtraPane()->SetAllowPinItems(false);
    auto* other = new TovBarCustomApplicationMenu(form);
    other->SetExtraPane(menu->ExtraPane());
    EXPECT_EQ(other->ExtraPaneHeader(), "Recent Files");
    EXPECT_EQ(other->ExtraPaneWidthRatio(), 2.0);
    EXPECT_EQ(other->ExtraPaneSize(), 180);
    EXPECT_FALSE(other->ExtraPane()->AllowPinItems());
    ASSERT_EQ(other->ExtraPaneItems()->Count(), 2);
    EXPECT_NE(other->ExtraPaneItems(), menu->ExtraPaneItems()) << "copied, not shared";
    EXPECT_EQ(other->ExtraPaneItems()->GetItem(1)->Text(), "/music/b.wav");
    EXPECT_TRUE(other->ExtraPaneItems()->GetItem(1)->Pin());
    menu->ExtraPaneItems()->Clear();
    EXPECT_EQ(other->ExtraPaneItems()->Count(), 2);
    other->SetExtraPaneItems(menu->ExtraPaneItems());
    EXPECT_EQ(other->ExtraPaneItems()->Count(), 0);
    // The stored form writes the header and the ratio only when they differ from the defaults.
    EXPECT_TRUE(other->ExtraPane()->IsHeaderStored());
    other->SetExtraPaneHeader("Recent Documents");
    EXPECT_FALSE(other->ExtraPane()->IsHeaderStored());
}

TEST_F(ApplicationMenuModelTest, ItsCommandsAnswerTheirShortcutsWhileItIsClosed) {
    int clicks = 0;
    TovBarButton* save = Command("&Save", &clicks);
    save->SetShortCut(ShortCut('S', scCtrl));
    menu->ItemLinks()->AddItem(save);
    EXPECT_FALSE(menu->PopupVisible());
    EXPECT_TRUE(menu->IsShortCut(ShortCut('S', scCtrl)));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(menu->IsShortCut(ShortCut('Q', scCtrl)));
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace appmenu_test
