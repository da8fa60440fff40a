// Where every command of the main window sits on its ribbon, as plain data: the tabs in order, each
// naming the toolbars its groups show; the toolbars with their buttons; the drop-down menus of the split
// buttons and the window's popup menus; the sub-menus those menus open; the application menu; and the
// quick access toolbar. The ribbon is built from these tables and nothing else, so a command is moved
// here, in one place, and the link test (every action and every bar item reachable) keeps them whole.
//
// Commands are named as CommandIcons.h names them: an action by its component name ("ActionAmplify"), a
// bar button without an action by its bar item ("Bar.Vibrato"). Besides: "Menu.<name>" is a drop-down
// that opens the sub-menu <name>, "-" starts a new run of buttons (a separator in menus), and
// "RecentFiles" is the recent-files list item.
#pragma once

#include "source/mainform/MainWindowBars.h"

#include <string_view>
#include <vector>

// Icon is a small button without its caption, for commands whose picture says it all (the player's
// stop, skip and wind symbols, the vertical zooms): so the groups leave room for the large buttons. The
// caption shows in the button's hint.
enum class TRibbonButtonSize { Large, Small, Icon };

struct TRibbonButtonEntry {
    const char* Command;
    TRibbonButtonSize Size = TRibbonButtonSize::Small;
    // The popup menu the button's arrow drops down (a split button), null for none.
    const char* DropDown = nullptr;
    // The letters that choose the button while the ribbon shows its key tips; empty lets the ribbon
    // make them from the caption.
    const char* KeyTip = "";
    // The caption the button shows on the ribbon instead of its command's; null keeps the command's (a
    // command whose own caption names nothing by itself, "..." for play and pause, gets one here).
    const char* Caption = nullptr;
};

// A toolbar of the bar manager; every tab group that names it shows it.
struct TRibbonToolbarEntry {
    const char* Name; // component name, "BarManagerBar..."
    const char* Caption;
    std::vector<TRibbonButtonEntry> Buttons;
};

struct TRibbonTabEntry {
    const char* Caption;
    const char* KeyTip;
    std::vector<const char*> Toolbars; // by name, left to right
};

// A menu: a popup menu of the window, or a sub-menu opened from a "Menu.<name>" entry.
struct TRibbonMenuEntry {
    const char* Name;
    const char* Caption; // the sub-menu's caption; a popup menu has none
    std::vector<const char*> Items;
    // The command whose picture the sub-menu's button shows; null for none.
    const char* Picture = nullptr;
};

// The window's four popup menus as the code that shows them names them.
inline constexpr const char* EditingPopupMenu = "PopupEditing";
inline constexpr const char* NoFilePopupMenu = "PopupNoFile";
inline constexpr const char* HorizontalScalePopupMenu = "PopupHorizontalScale";
inline constexpr const char* VerticalScalePopupMenu = "PopupVerticalScale";

// The tab the window starts on, and the toolbar the quick access toolbar binds.
inline constexpr const char* StartTabCaption = "Home";
inline constexpr const char* QuickAccessToolbarName = "BarManagerBarQAT";
inline constexpr const char* RecentFilesCommand = "RecentFiles";
inline constexpr const char* RecentFilesCaption = "List of Recently Used Files";

const std::vector<TRibbonTabEntry>& RibbonTabs();
const std::vector<TRibbonToolbarEntry>& RibbonToolbars();
// The popup menus: the window's four and the split buttons' drop-downs.
const std::vector<TRibbonMenuEntry>& RibbonPopupMenus();
// The sub-menus "Menu.<name>" entries open, in buttons and in menus.
const std::vector<TRibbonMenuEntry>& RibbonSubMenus();
// The application menu's column of commands and its two buttons beside the recent-files pane.
const std::vector<const char*>& ApplicationMenuItems();
const std::vector<const char*>& ApplicationMenuButtons();
// The buttons of the quick access toolbar, left to right.
const std::vector<const char*>& QuickAccessCommands();

// The caption of a bar button without an action; a split button (one that drops down a menu) can read
// otherwise than the same command in that menu ("Command Bar" over "Show Command Bar").
const char* BarItemCaption(TBarItem Item, bool Split = false);

// Lookups; null when there is none.
const TRibbonToolbarEntry* FindRibbonToolbar(std::string_view Name);
const TRibbonMenuEntry* FindRibbonPopupMenu(std::string_view Name);
const TRibbonMenuEntry* FindRibbonSubMenu(std::string_view Name);
// "Menu.InsertSilence" -> "InsertSilence"; empty for a command that opens no sub-menu.
std::string_view SubMenuOfCommand(std::string_view Command);
