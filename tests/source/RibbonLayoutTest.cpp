// The ribbon's layout table against the main window: every action and every bar item can be reached
// from the ribbon, every name in the table is a command of the window, and the table holds together
// (tabs name toolbars that exist, buttons name menus that exist, nothing is left unreachable).
#include "tests/source/AppTestSupport.h"

#include "platform/vcl/Action.h"
#include "platform/vcl/ActionList.h"
#include "source/mainform/CommandIcons.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonLayout.h"

#include <map>
#include <set>
#include <string>

namespace app_test {

namespace {

// Every command a user reaches from the ribbon, with where it was found, following drop-downs and
// sub-menus from the tabs, the quick access toolbar, the popup menus and the application menu.
class TReachable {
public:
    // The order of the walk decides which place a command is reported under, because Add keeps the
    // first one it meets: tabs come first, then popup menus, the application menu and quick
    // access. A toolbar name that finds no toolbar is passed over here, since
    // TheTablesHoldTogether is the test that reports it.
    TReachable() {
        for (const TRibbonTabEntry& tab : RibbonTabs())
            for (const char* name : tab.Toolbars)
                if (const TRibbonToolbarEntry* toolbar = FindRibbonToolbar(name))
                    for (const TRibbonButtonEntry& button : toolbar->Buttons) {
                        // The place reads as tab caption, slash, toolbar caption, so a failure
                        // message leads straight to the group.
                        Add(button.Command, std::string(tab.Caption) + " / " + toolbar->Caption);
                        // Commands inside a drop-down are filed under the drop-down's own name
                        // instead of the tab. A name that finds no menu yields null, which AddMenu
                        // ignores.
                        if (button.DropDown != nullptr)
                            AddMenu(FindRibbonPopupMenu(button.DropDown), button.DropDown);
                    }
        // Menus already entered through a split button are skipped by FMenusSeen, so this pass
        // adds the ones that no button opens.
        for (const TRibbonMenuEntry& menu : RibbonPopupMenus())
            AddMenu(&menu, menu.Name);
        for (const char* command : ApplicationMenuItems())
            Add(command, "application menu");
        for (const char* command : ApplicationMenuButtons())
            Add(command, "application menu");
        for (const char* command : QuickAccessCommands())
            Add(command, "quick access toolbar");
    }

    bool Has(const std::string& Command) const { return FWhere.count(Command) != 0; }
    const std::map<std::string, std::string>& All() const { return FWhere; }

private:
    // Add and AddMenu call each other: a command that stands for a sub-menu is recorded itself and
    // then opened, so its items count as reachable too. For "Menu.InsertSilence" the items are
    // filed under the current place followed by " / InsertSilence".
    void Add(const std::string& Command, const std::string& Where) {
        // A dash is a separator in the tables and no command, so it must not reach the check
        // against the window's names.
        if (Command == "-") return;
        // emplace leaves an existing entry alone, which is what keeps the first place found.
        FWhere.emplace(Command, Where);
        const std::string_view sub = SubMenuOfCommand(Command);
        if (!sub.empty()) AddMenu(FindRibbonSubMenu(sub), Where + " / " + std::string(sub));
    }
    void AddMenu(const TRibbonMenuEntry* Menu, const std::string& Where) {
        // The menu is marked before its items are walked, so a sub-menu that leads back to itself
        // ends the recursion here. Menus are told apart by the address of their table entry, not
        // by name.
        if (Menu == nullptr || !FMenusSeen.insert(Menu).second) return;
        for (const char* item : Menu->Items)
            Add(item, Where);
    }
    // Maps each command to the first place it was found.
    std::map<std::string, std::string> FWhere;
    std::set<const TRibbonMenuEntry*> FMenusSeen;
};

// Bar items are recognised by the name they carry in the ribbon's tables, which lets the reverse
// check accept them without looking for an action.
bool IsBarItemName(const std::string& Name) {
    for (TBarItem item : AllBarItems())
        if (Name == BarItemCommandName(item)) return true;
    return false;
}

} // namespace

// Compares two independent sources in both directions: the layout tables, walked by TReachable,
// and the actions the running window really owns. StartApp has to come first because the action
// list is read from MainForm.
TEST_F(AppTest, EveryActionAndEveryBarItemHasALinkOnTheRibbon) {
    StartApp();
    const TReachable reachable;
    for (int i = 0; i < MainForm->ActionList->ActionCount(); ++i) {
        const std::string name = MainForm->ActionList->Actions(i)->Name();
        EXPECT_TRUE(reachable.Has(name)) << name << " has no link on the ribbon";
    }
    for (TBarItem item : AllBarItems())
        EXPECT_TRUE(reachable.Has(BarItemCommandName(item))) << BarItemCommandName(item) << " has no link";
    // And the other way round: every name the table uses is something the window has.
    for (const auto& [command, where] : reachable.All()) {
        // This entry is left out because it is not looked up as a bar item, a sub-menu or an
        // action.
        if (command == RecentFilesCommand) continue;
        // One of three matches is enough. The dynamic_cast gives null both for a missing component
        // and for a component that is not an action, so either case fails.
        const bool known = IsBarItemName(command) ||
                           FindRibbonSubMenu(SubMenuOfCommand(command)) != nullptr ||
                           dynamic_cast<TBasicAction*>(MainForm->FindComponent(command)) != nullptr;
        EXPECT_TRUE(known) << command << " (" << where << ") is no command of the window";
    }
}

TEST(RibbonLayout, TabsAreTheEightInOrderWithHomeFirstAndTheirKeyTips) {
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Home", "H"},     {"File", "L"},    {"Edit", "E"}, {"Effect", "T"}, {"Noise Reduction", "N"},
        {"Bookmark", "B"}, {"Options", "O"}, {"Help", "P"}};
    // A fatal check, because the loop below indexes RibbonTabs() by the expected count and would
    // run past the end of a shorter table.
    ASSERT_EQ(RibbonTabs().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(RibbonTabs()[i].Caption, expected[i].first);
        EXPECT_EQ(RibbonTabs()[i].KeyTip, expected[i].second) << expected[i].first;
    }
    EXPECT_EQ(std::string(StartTabCaption), RibbonTabs()[0].Caption);
}

// The first pass over the tabs collects which tabs use each toolbar; the pass over the toolbars
// then needs that map complete to tell whether a toolbar is a group anywhere.
TEST(RibbonLayout, TheTablesHoldTogether) {
    std::map<std::string, std::vector<std::string>> tabsOfToolbar;
    for (const TRibbonTabEntry& tab : RibbonTabs()) {
        EXPECT_FALSE(tab.Toolbars.empty()) << tab.Caption << " has no group";
        for (const char* name : tab.Toolbars) {
            EXPECT_NE(FindRibbonToolbar(name), nullptr) << tab.Caption << " names no toolbar " << name;
            // Recorded in tab order, even for a name that found no toolbar, so the comparison with
            // Home and Options below depends on the order of the tabs.
            tabsOfToolbar[name].push_back(tab.Caption);
        }
    }
    // One toolbar in two tabs: the view group is on Home and on Options, and no other is shared.
    for (const auto& [toolbar, tabs] : tabsOfToolbar)
        if (toolbar == "BarManagerBarView") {
            EXPECT_EQ(tabs, (std::vector<std::string>{"Home", "Options"}));
        } else {
            EXPECT_EQ(tabs.size(), 1u) << toolbar << " is in " << tabs.size() << " tabs";
        }

    std::set<std::string> toolbarNames, usedDropDowns;
    for (const TRibbonToolbarEntry& toolbar : RibbonToolbars()) {
        EXPECT_TRUE(toolbarNames.insert(toolbar.Name).second) << toolbar.Name << " twice";
        // For the quick access toolbar both sides of the next comparison must be false: it may not
        // appear on a tab.
        const bool isQuickAccess = std::string(toolbar.Name) == QuickAccessToolbarName;
        // Every toolbar but the quick access one is a group somewhere, and has buttons.
        EXPECT_EQ(tabsOfToolbar.count(toolbar.Name) != 0, !isQuickAccess) << toolbar.Name;
        if (!isQuickAccess) {
            EXPECT_FALSE(toolbar.Buttons.empty()) << toolbar.Name;
        }
        // A fresh set for each toolbar, so a command may stand in two toolbars but not twice in
        // one.
        std::set<std::string> inThisToolbar;
        for (const TRibbonButtonEntry& button : toolbar.Buttons) {
            if (std::string(button.Command) == "-") continue;
            EXPECT_TRUE(inThisToolbar.insert(button.Command).second)
                << button.Command << " twice in " << toolbar.Name;
            if (button.DropDown == nullptr) continue;
            EXPECT_NE(FindRibbonPopupMenu(button.DropDown), nullptr) << button.DropDown;
            usedDropDowns.insert(button.DropDown);
        }
    }
    // The popup menus are the window's four and the drop-downs of split buttons, each used.
    const std::set<std::string> windowMenus{EditingPopupMenu, NoFilePopupMenu, HorizontalScalePopupMenu,
                                            VerticalScalePopupMenu};
    // Menu names have to be found in one of two sets: those the window opens itself, or those
    // gathered from the buttons above.
    for (const TRibbonMenuEntry& menu : RibbonPopupMenus()) {
        EXPECT_TRUE(windowMenus.count(menu.Name) != 0 || usedDropDowns.count(menu.Name) != 0)
            << menu.Name << " is shown by nothing";
        EXPECT_FALSE(menu.Items.empty()) << menu.Name;
    }
    for (const std::string& name : windowMenus)
        EXPECT_NE(FindRibbonPopupMenu(name), nullptr) << name;
    for (const TRibbonMenuEntry& menu : RibbonSubMenus()) {
        EXPECT_NE(menu.Picture, nullptr) << menu.Name;
        EXPECT_FALSE(std::string(menu.Caption).empty()) << menu.Name;
    }
    // Copied into strings so that the comparison is by text and not by pointer; the order counts
    // as well.
    const std::vector<std::string> quickAccess(QuickAccessCommands().begin(), QuickAccessCommands().end());
    EXPECT_EQ(quickAccess,
              (std::vector<std::string>{"ActionOpenFile", "ActionSaveFile", "ActionUndo", "ActionRedo"}));
}

TEST(RibbonLayout, EveryButtonShowsAPicture) {
    // A button that opens a sub-menu takes its picture from the menu's entry, any other button
    // from its own command. An unknown sub-menu or one without a picture gives -1, while 0 is a
    // valid index, hence the test for at least 0 below.
    auto picture = [](const std::string& Command) {
        const std::string_view sub = SubMenuOfCommand(Command);
        if (!sub.empty()) {
            const TRibbonMenuEntry* menu = FindRibbonSubMenu(sub);
            return menu != nullptr && menu->Picture != nullptr ? CommandIconIndex(menu->Picture) : -1;
        }
        return CommandIconIndex(Command);
    };
    for (const TRibbonToolbarEntry& toolbar : RibbonToolbars())
        for (const TRibbonButtonEntry& button : toolbar.Buttons)
            if (std::string(button.Command) != "-") {
                EXPECT_GE(picture(button.Command), 0) << button.Command << " in " << toolbar.Name;
            }
}

TEST(RibbonLayout, SubMenuNamesComeFromTheirCommands) {
    // Only a leading "Menu." followed by a name counts: "ActionMenu.X" has the prefix in the wrong
    // place, "Menu" lacks the dot, and "Menu." has nothing after it. An empty result is how
    // callers tell an ordinary command.
    const struct {
        const char* Command;
        const char* SubMenu;
    } cases[] = {{"Menu.InsertSilence", "InsertSilence"},
                 {"Menu.", ""},
                 {"ActionMenu.X", ""},
                 {"Menu", ""},
                 {"-", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(SubMenuOfCommand(c.Command), c.SubMenu) << c.Command;
    // Null for an unknown name is what the walk and the table checks above rely on.
    EXPECT_EQ(FindRibbonSubMenu("NoSuchMenu"), nullptr);
    EXPECT_EQ(FindRibbonToolbar("NoSuchToolbar"), nullptr);
}

} // namespace app_test
