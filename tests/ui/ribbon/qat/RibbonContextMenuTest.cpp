// The ribbon's right-click menu: its entries for every place it opens on (a command, a command already on
// the quick access toolbar, a group window, a collapsed group's popup, the tab row) and every state that
// changes them, and what each entry does when clicked.
#include "RibbonQatTestSupport.h"

#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/DockedControl.h"
#include "ui/bars/customize/BarInternalItems.h"
#include "ui/bars/popupcontrols/BarPopupControl.h"
#include "ui/ribbon/qat/RibbonQuickAccessGroupButton.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/tabs/RibbonTab.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace ribbon_qat_test;

namespace {

// Checks which entries the ribbon's right-click menu gets and what a click on each does, on a
// small ribbon with one command per bar: cut on view, save on edit, undo on the quick access bar.
// A test names the place of the click by a link, by a window such as viewWindow, or by neither for
// the tab row. It then reads the outcome from the bars, the toolbar, the ribbon and the manager,
// which the base fixture provides. Steps within a test build on one another, so their order
// matters.
class RibbonContextMenuTest : public QatTest {
protected:
    // The base fixture goes first, because the manager and the bars used here come from it.
    void SetUp() override {
        QatTest::SetUp();
        cut = AddButton("ButtonCut", "Cu&t", view);
        save = AddButton("ButtonSave", "Save && &Close", edit);
        undo = AddButton("ButtonUndo", "Undo", quick);
        viewWindow = std::make_unique<TovBarDockedControl>(manager, bckToolbar);
        viewWindow->AttachBar(view);
    }
    // The window was built on the manager and shows the view bar, so it goes before the base
    // fixture takes those down.
    void TearDown() override {
        viewWindow.reset();
        QatTest::TearDown();
    }
    // These three look up link 0 on each call, so they hold only while the bar still has its
    // original command in first place.
    TovBarItemLink* CutLink() const { return view->ItemLinks()->Items(0); }
    TovBarItemLink* SaveLink() const { return edit->ItemLinks()->Items(0); }
    TovBarItemLink* UndoLink() const { return quick->ItemLinks()->Items(0); }

    // Plain pointers: the fixture does not free the buttons itself.
    TovBarButton* cut = nullptr;
    TovBarButton* save = nullptr;
    TovBarButton* undo = nullptr;
    std::unique_ptr<TovBarDockedControl> viewWindow;
};

TEST_F(RibbonContextMenuTest, TheEntriesFollowWhereTheMenuOpensAndTheRibbonsState) {
    const std::string below = "&Show Quick Access Toolbar Below the Ribbon";
    const std::string above = "&Show Quick Access Toolbar Above the Ribbon";
    // Gets " [group]" in the expected lists only when another entry stands before it; as the first
    // entry it starts no group.
    const std::string more = "&More Commands...";
    // The bracketed marks belong to the description the tests compare, not to the caption: ClickIn
    // is given the plain "Mi&nimize the Ribbon".
    const std::string minimize = "Mi&nimize the Ribbon [group]";
    enum TOn { onCut, onSave, onUndo, onGroup, onNothing };
    struct TCase {
        const char* Name;
        TOn On;
        std::function<void()> Arrange;
        std::vector<std::string> Expected;
    };
    // In the add entry a command's accelerator mark is dropped but a doubled ampersand stays:
    // "Cu&t" becomes "Cut" and "Save && &Close" becomes "Save && Close".
    const std::vector<TCase> cases{
        {"a command of a group",
         onCut,
         [] {},
         {"&Add Cut to Quick Access Toolbar", more + " [group]", below, minimize}},
        {"its caption's own ampersands stay text",
         onSave,
         [] {},
         {"&Add Save && Close to Quick Access Toolbar", more + " [group]", below, minimize}},
        {"a command the toolbar holds already elsewhere",
         onCut,
         [&] { quick->ItemLinks()->AddItem(cut); },
         {"&Add Cut to Quick Access Toolbar [disabled]", more + " [group]", below, minimize}},
        {"a command on the toolbar",
         onUndo,
         [] {},
         {"&Remove from Quick Access Toolbar", more + " [group]", below, minimize}},
        {"a group window",
         onGroup,
         [] {},
         {"&Add to Quick Access Toolbar", more + " [group]", below, minimize}},
        {"a group already on the toolbar",
         onGroup,
         [&] { qat->AddGroupButton(view); },
         {"&Add to Quick Access Toolbar [disabled]", more + " [group]", below, minimize}},
        {"the tab row", onNothing, [] {}, {more, below, minimize}},
        {"toolbar below, ribbon minimized",
         onNothing,
         [&] {
             // The position entry offers the place the toolbar is not in, so below the ribbon it
             // reads "Above". A minimized ribbon shows its entry down.
             qat->SetPosition(qtpBelowRibbon);
             ribbon->SetShowTabGroups(false);
         },
         {more, above, minimize + " [down]"}},
        {"toolbar hidden", onCut, [&] { qat->SetVisible(false); }, {more, minimize}},
        {"no tab shown",
         onNothing,
         [&] {
             // With both tabs hidden the minimize entry stays in the menu but is disabled.
             home->SetVisible(false);
             options->SetVisible(false);
         },
         {more, below, minimize + " [disabled]"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Every case starts from the toolbar above, shown, the ribbon open, both tabs shown, no extra link.
        qat->SetVisible(true);
        qat->SetPosition(qtpAboveRibbon);
        ribbon->SetShowTabGroups(true);
        home->SetVisible(true);
        options->SetVisible(true);
        // Deleting a link takes it off the list, so index 1 is deleted again and again until only
        // the undo link at 0 is left. This also clears the extra command or group button an
        // earlier case added.
        while (quick->ItemLinks()->Count() > 1)
            delete quick->ItemLinks()->Items(1);
        // Runs after the reset, so a case states only what differs from the common start.
        c.Arrange();
        if (c.On == onNothing) {
            // The tab row's menu: what the ribbon shows itself.
            std::vector<std::string> entries;
            // Reads the filled menu before it shows, then empties it so that it does not open and
            // wait for a user.
            manager->OnShowCustomizingPopup = TovBarShowPopupEvent(
                [&](TovBarManager*, TovBarItemLinks* ALinks) {
                    entries = Describe(ALinks);
                    ALinks->Clear();
                },
                this);
            ribbon->ShowPopupMenu(TPoint{0, 0});
            EXPECT_EQ(entries, c.Expected);
            continue;
        }
        // For a group the link stays null and the window is passed instead; exactly one of the two
        // is set from here on.
        TovBarItemLink* link = c.On == onCut    ? CutLink()
                               : c.On == onSave ? SaveLink()
                               : c.On == onUndo ? UndoLink()
                                                : nullptr;
        EXPECT_EQ(MenuOn(link, c.On == onGroup ? viewWindow.get() : nullptr, ribbon->GetPopupMenuItems()),
                  c.Expected);
    }
}

TEST_F(RibbonContextMenuTest, AMenuWithItemsOfItsOwnKeepsThemUnlessTheItemsAreLeftOut) {
    TovBar* menu = AddBar("BarMenu", "Menu");
    AddButton("ButtonOwn", "Own", menu);
    // Only two kinds are asked for, so neither the position entry nor the minimize entry is
    // expected.
    TovRibbonPopupMenuItems items{rpmiItems, rpmiMoreCommands};
    ribbon->PopulatePopupMenu(menu->ItemLinks(), items,
                              TNotifyEvent(ribbon, &TovCustomRibbon::PopupMenuItemClick));
    EXPECT_EQ(Describe(menu->ItemLinks()), (std::vector<std::string>{"Own", "&More Commands... [group]"}));
    items.Exclude(rpmiItems);
    // Fills the same menu a second time. The "More Commands" entry of the first fill must be
    // replaced, not joined by another, and the menu's own link goes because rpmiItems is out.
    ribbon->PopulatePopupMenu(menu->ItemLinks(), items,
                              TNotifyEvent(ribbon, &TovCustomRibbon::PopupMenuItemClick));
    EXPECT_EQ(Describe(menu->ItemLinks()), (std::vector<std::string>{"&More Commands..."}));
    // The entries are the ribbon's own: they are no items of the manager's list and go with the next menu.
    EXPECT_EQ(manager->GetItemByName("ButtonOwn")->Caption(), "Own");
    // One button after two fills: the first fill's button has been freed.
    EXPECT_EQ(ribbon->PopupMenuButtons()->ComponentCount(), 1);
    for (int i = 0; i < manager->ItemCount(); ++i)
        EXPECT_NE(manager->Items(i)->Caption(), "&More Commands...");
    // An empty set leaves no entry to click, so an empty handler will do. It also clears what the
    // previous fill left.
    ribbon->PopulatePopupMenu(menu->ItemLinks(), TovRibbonPopupMenuItems{}, TNotifyEvent());
    EXPECT_EQ(menu->ItemLinks()->Count(), 0);
    EXPECT_EQ(ribbon->PopupMenuButtons()->ComponentCount(), 0);
}

TEST_F(RibbonContextMenuTest, AddingAndRemovingCommands) {
    ASSERT_TRUE(ClickIn(CutLink(), nullptr, "&Add Cut to Quick Access Toolbar"));
    // The new link goes behind the ones already there, which is why the removal below takes index
    // 1.
    EXPECT_EQ(QatNames(), (std::vector<std::string>{"ButtonUndo", "ButtonCut"}));
    EXPECT_EQ(view->ItemLinks()->Count(), 1) << "the group keeps its command";
    // Removing through the toolbar's own link.
    ASSERT_TRUE(ClickIn(quick->ItemLinks()->Items(1), nullptr, "&Remove from Quick Access Toolbar"));
    EXPECT_EQ(QatNames(), (std::vector<std::string>{"ButtonUndo"}));
    EXPECT_EQ(cut->LinkCount(), 1) << "the item stays, on its group";
    // A copy of the toolbar's link shown elsewhere removes the link it stands for.
    TovBar* hidden = AddBar("BarHidden", "Hidden");
    TovBarItemLink* copy = hidden->ItemLinks()->AddItem(undo);
    copy->SourceLink = UndoLink();
    ASSERT_TRUE(ClickIn(copy, nullptr, "&Remove from Quick Access Toolbar"));
    // The toolbar is empty now, so UndoLink() has nothing to return from here on.
    EXPECT_TRUE(QatNames().empty());
    EXPECT_EQ(hidden->ItemLinks()->Count(), 1);
}

TEST_F(RibbonContextMenuTest, AddingAndRemovingWholeGroups) {
    ASSERT_TRUE(ClickIn(nullptr, viewWindow.get(), "&Add to Quick Access Toolbar"));
    EXPECT_EQ(QatNames(), (std::vector<std::string>{"ButtonUndo", "QATBarView"}));
    // A collapsed group's popup stands for the group's own toolbar.
    auto collapsed = std::make_unique<TovBarPopupControl>(manager);
    // The popup is set up for the edit bar, so the click must add a button for edit, not for the
    // popup.
    collapsed->InitPopup(nullptr, edit);
    ASSERT_TRUE(ClickIn(nullptr, collapsed.get(), "&Add to Quick Access Toolbar"));
    // The popup is gone before the names are checked: the group button has to outlast the window
    // it was added from.
    collapsed.reset();
    EXPECT_EQ(QatNames(), (std::vector<std::string>{"ButtonUndo", "QATBarView", "QATBarEdit"}));
    // A group button goes with its link: nothing of it stays in the manager.
    ASSERT_TRUE(ClickIn(quick->ItemLinks()->Items(1), nullptr, "&Remove from Quick Access Toolbar"));
    EXPECT_EQ(QatNames(), (std::vector<std::string>{"ButtonUndo", "QATBarEdit"}));
    // Unlike the cut command, whose item stays on its group, a group button exists only for the
    // toolbar and its item is freed with the link.
    EXPECT_EQ(manager->GetItemByName("QATBarView"), nullptr);
    EXPECT_FALSE(qat->HasGroupButton(view));
}

TEST_F(RibbonContextMenuTest, MoreCommandsPositionAndMinimize) {
    ASSERT_TRUE(ClickIn(nullptr, nullptr, "&More Commands..."));
    EXPECT_TRUE(manager->IsCustomizing()) << "without a handler the Customize window opens";
    // Switched off again so that the check after the next click can show that the handler took the
    // window's place.
    manager->SetIsCustomizing(false);
    int asked = 0;
    ribbon->OnMoreCommandsExecute = TovRibbonEvent([&](TovCustomRibbon*) { ++asked; }, this);
    ASSERT_TRUE(ClickIn(nullptr, nullptr, "&More Commands..."));
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(manager->IsCustomizing());
    // The handler holds a reference to the local counter, so it is removed before the test
    // returns.
    ribbon->OnMoreCommandsExecute = nullptr;

    // Each click changes the caption the next menu offers, so these two only work in this order.
    ASSERT_TRUE(ClickIn(nullptr, nullptr, "&Show Quick Access Toolbar Below the Ribbon"));
    EXPECT_EQ(qat->Position(), qtpBelowRibbon);
    ASSERT_TRUE(ClickIn(nullptr, nullptr, "&Show Quick Access Toolbar Above the Ribbon"));
    EXPECT_EQ(qat->Position(), qtpAboveRibbon);

    // The same caption serves both ways: the first click minimizes the open ribbon, the second
    // restores it.
    ASSERT_TRUE(ClickIn(nullptr, nullptr, "Mi&nimize the Ribbon"));
    EXPECT_FALSE(ribbon->ShowTabGroups());
    ASSERT_TRUE(ClickIn(nullptr, nullptr, "Mi&nimize the Ribbon"));
    EXPECT_TRUE(ribbon->ShowTabGroups());
}

} // namespace
