// The in-place sub-item in a real menu: a click (or Right and Left) shows and hides its links right below
// it while the menu stays open with the header selected, the events run once per link around the change,
// the entry after the block keeps a group line while it is open, and on a toolbar it stays a sub-item.
#include "tests/ui/bars/menus/MenusTestSupport.h"

#include "platform/win/Input.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/extitems/BarInPlaceSubItem.h"

#include <string>
#include <vector>

namespace menus_test {
namespace {

// Drives an in-place sub-item in a popup menu by clicks, key messages and direct calls, and checks
// the shown entries, the selection, the window height and the event order. SetUp builds the menu,
// Open() pops it up, and Entries() and Selected() read back its state. Expanding puts the
// sub-item's links into the menu's own link list right after the header, so Exit moves from index
// 2 to 4. The expanded state belongs to the item, not the window, and lasts when the menu is
// closed and opened again.
class InPlaceSubItemTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        popup = MakePopup();
        popup->ItemLinks()->AddItem(Command("&Open"));
        more = new TovBarInPlaceSubItem(form);
        more->SetCaption("&Recent formats");
        more->ItemLinks()->AddItem(Command("&WAV", &wavClicks));
        more->ItemLinks()->AddItem(Command("&MP3"));
        popup->ItemLinks()->AddItem(more);
        popup->ItemLinks()->AddItem(Command("E&xit"));
    }
    // Fetches the control anew for each popup; a pointer from an earlier popup should not be used
    // after reopening.
    TovBarSubMenuControl* Open() {
        popup->PopupEx(200, 150, 0, 0, true, nullptr, false, nullptr);
        return popup->GetSubMenuControl();
    }
    static std::vector<std::string> Entries(TovBarSubMenuControl* AMenu) {
        std::vector<std::string> captions;
        TovBarItemLinks* links = AMenu->ItemLinks();
        // A link without a control is left out, so the result holds what the window shows, in link
        // order.
        for (int i = 0; i < links->Count(); ++i)
            if (links->Items(i)->Control() != nullptr) captions.push_back(links->Items(i)->Item()->Caption());
        return captions;
    }
    static std::string Selected(TovBarSubMenuControl* AMenu) {
        // With nothing selected the result is an empty string, so a comparison fails instead of
        // reading through a null pointer.
        return AMenu->SelectedControl() != nullptr ? AMenu->SelectedControl()->Item()->Caption() : "";
    }
    // SendMessage returns only after the window has handled the key, so the tests check the result
    // without pumping messages.
    static void Send(TovBarSubMenuControl* AMenu, WORD AKey) {
        ::SendMessage(AMenu->Handle(), WM_KEYDOWN, AKey, 0);
    }

    TovBarPopupMenu* popup = nullptr;
    TovBarInPlaceSubItem* more = nullptr;
    // Counted through the pointer given to the WAV command in SetUp.
    int wavClicks = 0;
};

TEST_F(InPlaceSubItemTest, AClickShowsTheLinksBelowAndASecondHidesThemWithTheMenuOpen) {
    TovBarSubMenuControl* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Entries(menu), (std::vector<std::string>{"&Open", "&Recent formats", "E&xit"}));
    // Taken while collapsed: the window must be taller than this when expanded and exactly this
    // high again after the second click.
    const int collapsedHeight = WindowBounds(menu).bottom - WindowBounds(menu).top;

    ClickAt(ItemCentre(menu, "&Recent formats").x, ItemCentre(menu, "&Recent formats").y);
    olva::win::PumpMessages();
    ASSERT_TRUE(popup->PopupVisible()) << "the menu stays open";
    EXPECT_TRUE(more->Expanded());
    EXPECT_EQ(Entries(menu), (std::vector<std::string>{"&Open", "&Recent formats", "&WAV", "&MP3", "E&xit"}));
    EXPECT_EQ(Selected(menu), "&Recent formats") << "the header stays selected";
    EXPECT_GT(WindowBounds(menu).bottom - WindowBounds(menu).top, collapsedHeight) << "the window grew";
    SaveScreenPart(WindowBounds(menu), "extitems/in-place-sub-item-expanded.png");

    // The entries are ordinary commands.
    ClickAt(ItemCentre(menu, "&WAV").x, ItemCentre(menu, "&WAV").y);
    olva::win::PumpMessages();
    EXPECT_EQ(wavClicks, 1);

    // The item is still expanded in the reopened menu, which is why the next click on the header
    // collapses it.
    menu = Open();
    ClickAt(ItemCentre(menu, "&Recent formats").x, ItemCentre(menu, "&Recent formats").y);
    olva::win::PumpMessages();
    EXPECT_FALSE(more->Expanded());
    EXPECT_EQ(Entries(menu), (std::vector<std::string>{"&Open", "&Recent formats", "E&xit"}));
    EXPECT_EQ(WindowBounds(menu).bottom - WindowBounds(menu).top, collapsedHeight);
    menu->CloseUp(bcrOther);
}

TEST_F(InPlaceSubItemTest, RightExpandsLeftCollapses) {
    TovBarSubMenuControl* menu = Open();
    // The first Down selects Open, the second the header.
    Send(menu, VK_DOWN);
    Send(menu, VK_DOWN);
    ASSERT_EQ(Selected(menu), "&Recent formats");
    Send(menu, VK_RIGHT);
    EXPECT_TRUE(more->Expanded());
    EXPECT_EQ(Selected(menu), "&Recent formats");
    Send(menu, VK_DOWN);
    EXPECT_EQ(Selected(menu), "&WAV") << "the entries below are reached by the arrows";
    // Back from WAV to the header, so that Left acts on the sub-item itself.
    Send(menu, VK_UP);
    Send(menu, VK_LEFT);
    EXPECT_FALSE(more->Expanded());
    EXPECT_TRUE(popup->PopupVisible());
    menu->CloseUp(bcrOther);
}

TEST_F(InPlaceSubItemTest, EventsRunOncePerLinkAroundTheChangeAndTheNextEntryKeepsAGroupLine) {
    std::vector<std::string> log;
    // Runs when the item already reports itself expanded, hence the 1 in the expected log.
    more->OnAfterExpand = TovBarInPlaceSubItemEvent(
        [&log](TovBarInPlaceSubItem* AItem, TovBarItemLink*) {
            log.push_back("after expand, links shown: " + std::to_string(AItem->Expanded()));
        },
        this);
    // Runs while the links are still in the menu: 3 of its own and 2 inserted make the 5 in the
    // log.
    more->OnBeforeCollapse = TovBarInPlaceSubItemEvent(
        [&log, this](TovBarInPlaceSubItem*, TovBarItemLink*) {
            log.push_back("before collapse, entries " + std::to_string(popup->ItemLinks()->Count()));
        },
        this);
    more->KeepBeginGroupWhileExpanded = true;
    TovBarSubMenuControl* menu = Open();
    TovBarItemLinks* links = menu->ItemLinks();
    more->SetExpanded(true);
    // Stops the test on a wrong count, since Items(4) below needs five links.
    ASSERT_EQ(links->Count(), 5);
    EXPECT_TRUE(links->Items(4)->BeginGroup()) << "Exit stands apart from the open block";
    more->SetExpanded(false);
    // With the two links gone Exit is at index 2 again, and its group line must have gone with
    // them.
    EXPECT_FALSE(links->Items(2)->BeginGroup());
    // Comparing the whole log also shows that neither event ran twice.
    EXPECT_EQ(log, (std::vector<std::string>{"after expand, links shown: 1", "before collapse, entries 5"}));
    menu->CloseUp(bcrOther);
}

TEST_F(InPlaceSubItemTest, OnAToolbarItOpensAnOrdinaryMenu) {
    auto* toolbar = Toolbar();
    toolbar->ItemLinks()->AddItem(more);
    // The link's control is read only after the bar has been rebuilt with the new link.
    toolbar->RebuildBar(true);
    TovBarItemControl* control = toolbar->ItemLinks()->Items(0)->Control();
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->IsDropDown());
    EXPECT_FALSE(control->IsInSubMenu());
}

} // namespace
} // namespace menus_test
