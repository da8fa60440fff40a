// The toolbars list item on a real toolbar of the headless screen: its menu lists, each time it opens, the
// toolbars the user may show or hide (not hidden, not merged, closable) as check buttons down while
// visible; a click shows or hides the toolbar; nothing opens while customizing. Picture under
// bars/extitems/.
#include "tests/ui/bars/extitems/RealBarWindowsTest.h"

#include "platform/vcl/Form.h"
#include "platform/win/Input.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarItemRegistry.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/controls/ToolbarControl.h"
#include "ui/bars/customize/BarDesignController.h"
#include "ui/bars/extitems/BarToolbarsListItem.h"
#include "ui/core/base/Geometry.h"

#include <string>
#include <vector>

using namespace bars_test;
using olva::win::InjectMouse;
using olva::win::MouseAction;

namespace {

// Clicks a toolbars list item with injected mouse input on real toolbar windows and reads the
// outcome back from the item's own links. SetUp makes three toolbars and puts the item on the
// first. Open clicks it and returns the menu, Entries turns the links into strings, and ClickEntry
// presses one of them. The links belong to the item and not to the menu, so Entries can also be
// read while no menu is open. The expected lists follow the order in which the toolbars were made.
class ToolbarsListItemTest : public RealBarWindowsTest {
protected:
    void SetUp() override {
        RealBarWindowsTest::SetUp();
        list = new TovBarToolbarsListItem(form);
        list->SetCaption("&Toolbars");
        playback = Toolbar("Playback");
        // Toolbar has already put its own button on the bar, so the list item becomes link 1, the
        // index that Open and the customizing steps use.
        playback->ItemLinks()->AddItem(list);
        effects = Toolbar("Effects");
        view = Toolbar("View");
        // Not visible is not the same as hidden: this toolbar keeps its entry, without the down
        // mark, while SetHidden takes the entry away.
        view->SetVisible(false);
        olva::win::PumpMessages();
    }
    TovBar* Toolbar(const std::string& ACaption) {
        TovBar* bar = manager->AddToolbar(false, false);
        bar->SetCaption(ACaption);
        auto* button = new TovBarButton(form);
        button->SetCaption(ACaption + " button");
        bar->ItemLinks()->AddItem(button);
        return bar;
    }
    // Clicks the list item on its toolbar; the menu it opened, or null.
    TovBarSubMenuControl* Open() {
        olva::win::PumpMessages();
        auto* window = dynamic_cast<TovBarControl*>(playback->GetControl());
        TovBarItemControl* control = playback->ItemLinks()->Items(1)->Control();
        if (window == nullptr || control == nullptr) return nullptr;
        const TRect r = control->GetBoundsRect();
        // The middle of the item, turned into screen coordinates because InjectMouse takes them:
        // an item from 10 to 70 across is clicked at (10 + 70) / 2 = 40.
        const TPoint p = window->ClientToScreenPoint(TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        InjectMouse(MouseAction::Move, p.x, p.y);
        InjectMouse(MouseAction::LeftDown, p.x, p.y);
        InjectMouse(MouseAction::LeftUp, p.x, p.y);
        olva::win::PumpMessages();
        // Null when no menu came up, so callers assert on the result before they use it.
        return dynamic_cast<TovBarSubMenuControl*>(list->ItemLinks()->BarControl());
    }
    // The entries as "caption" or "caption [down]".
    std::vector<std::string> Entries() const {
        std::vector<std::string> entries;
        TovBarItemLinks* links = list->ItemLinks();
        for (int i = 0; i < links->Count(); ++i) {
            auto* button = dynamic_cast<TovBarButton*>(links->Items(i)->Item());
            if (button == nullptr) continue;
            EXPECT_EQ(button->ButtonStyle(), bsChecked);
            entries.push_back(button->Caption() + (button->Down() ? " [down]" : ""));
        }
        return entries;
    }
    // Presses the first entry whose caption is exactly ACaption. AMenu must be the menu now open,
    // because the entry's rectangle is asked of it.
    void ClickEntry(TovBarSubMenuControl* AMenu, const std::string& ACaption) {
        TovBarItemLinks* links = list->ItemLinks();
        for (int i = 0; i < links->Count(); ++i) {
            if (links->Items(i)->Item()->Caption() != ACaption) continue;
            // In screen coordinates.
            const TRect r = AMenu->GetItemControlRect(links->Items(i)->Control());
            const TPoint p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
            InjectMouse(MouseAction::Move, p.x, p.y);
            InjectMouse(MouseAction::LeftDown, p.x, p.y);
            InjectMouse(MouseAction::LeftUp, p.x, p.y);
            olva::win::PumpMessages();
            return;
        }
        ADD_FAILURE() << "no entry " << ACaption;
    }

    TovBarToolbarsListItem* list = nullptr;
    TovBar* playback = nullptr;
    TovBar* effects = nullptr;
    TovBar* view = nullptr;
};

} // namespace

TEST_F(ToolbarsListItemTest, TheUnitRegistersTheItemWithItsControl) {
    EXPECT_EQ(BarItemList()->ItemControlClassOf(typeid(TovBarToolbarsListItem)),
              &ovBarToolbarsListItemControlClass);
    EXPECT_TRUE(list->CanMergeWith(new TovBarToolbarsListItem(form)));
    EXPECT_FALSE(list->CanMergeWith(new TovBarSubItem(form)));
}

TEST_F(ToolbarsListItemTest, TheMenuListsTheToolbarsDownWhileVisibleAndAClickTogglesOne) {
    TovBarSubMenuControl* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Playback [down]", "Effects [down]", "View"}));
    RECT bounds{};
    ::GetWindowRect(menu->Handle(), &bounds);
    SaveScreenPart(uiGrowRect(bounds, 4, 4), "toolbars-list-office11.png");
    ClickEntry(menu, "Effects");
    EXPECT_FALSE(effects->Visible());
    // Opened again, since the click may have ended the first menu and the new list must show
    // Effects without its mark.
    menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Playback [down]", "Effects", "View"}));
    ClickEntry(menu, "View");
    EXPECT_TRUE(view->Visible());
}

TEST_F(ToolbarsListItemTest, HiddenMergedAndFixedToolbarsStayOutAndEachOpeningListsAnew) {
    TovBarSubMenuControl* menu = Open();
    ASSERT_NE(menu, nullptr);
    menu->CloseUp(bcrOther);
    const int internalBefore = BarDesignController()->InternalItemCount();

    // One toolbar for each way of staying out: View is hidden, Fixed may not be closed and Extra
    // is merged into another.
    view->SetHidden(true);
    TovBar* fixed = Toolbar("Fixed");
    fixed->SetAllowClose(false);
    TovBar* host = Toolbar("Host");
    TovBar* extra = Toolbar("Extra");
    host->Merge(extra);
    ASSERT_TRUE(extra->IsMerged());
    menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Playback [down]", "Effects [down]"}));
    // The first opening made three entries and this one two, so the count falls only if the old
    // ones were freed; had they been kept, it would have grown by two.
    EXPECT_LT(BarDesignController()->InternalItemCount(), internalBefore)
        << "the entries of the last opening were freed";
    menu->CloseUp(bcrOther);

    // While customizing the list is neither made again nor given a menu.
    list->ItemLinks()->FreeBarControl();
    // A list made anew would now lose Effects. That the entry is still there below shows that the
    // old list was left alone.
    effects->SetHidden(true);
    manager->SetIsCustomizing(true);
    TovBarItemControl* control = playback->ItemLinks()->Items(1)->Control();
    ASSERT_NE(control, nullptr);
    // Called directly instead of through a click, so the result does not hang on how the mouse is
    // handled while customizing.
    static_cast<TovBarToolbarsListItemControl*>(control)->CreateSubMenuControl();
    EXPECT_EQ(list->ItemLinks()->BarControl(), nullptr);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Playback [down]", "Effects [down]"}));
    manager->SetIsCustomizing(false);
}
