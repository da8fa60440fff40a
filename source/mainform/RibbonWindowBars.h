// The main window's ribbon: a bar manager in the Office11 style whose toolbars are the ribbon's groups,
// the ribbon in the 2010 style and the "Silver" scheme with the tabs of RibbonLayout.h, the application
// menu with the recent-documents pane, the quick access toolbar, the recent-files list item, the split
// buttons' drop-down menus and the window's popup menus. Everything is built from the layout table inside the
// form's loading bracket; the buttons run the window's actions, and the buttons without an action report
// their clicks through OnItemClick.
#pragma once

#include "source/mainform/MainWindowBars.h"
#include "source/mainform/RecentLists.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class TCustomForm;
class TovBar;
class TovBarItem;
class TovBarApplicationMenu;
class TovBarManager;
class TovBarMRUListItem;
class TovBarCustomPopupMenu;
class TovCustomRibbon;
class TovRibbonTab;
class IovBarDropDownMenu;
struct TRibbonButtonEntry;

class TRibbonWindowBars final : public IMainWindowBars,
                                private IMainRibbon,
                                private IBarItems,
                                private IMainPopupMenus {
public:
    // Where the bar manager keeps the user's layout (toolbars, quick access toolbar, minimized ribbon).
    static constexpr const char* LayoutRegistryPath = "Software\\OLVA\\OLVA Audio Editor\\Bars";

    explicit TRibbonWindowBars(TCustomForm& Form);
    ~TRibbonWindowBars() override;

    IMainRibbon& Ribbon() override { return *this; }
    IRecentFilesList& MRUFiles() override { return *FRecentFiles; }
    IBarItems& BarItems() override { return *this; }
    IMainPopupMenus& PopupMenus() override { return *this; }
    void TakePicturesAgain() override;

    TovBarManager* BarManager() const { return FManager; }
    TovCustomRibbon* RibbonControl() const { return FRibbon; }
    TovRibbonTab* Tab(const std::string& Caption) const;
    TovBar* Toolbar(const std::string& Name) const;
    TovBarCustomPopupMenu* PopupMenu(const std::string& Name) const;
    TovBarMRUListItem* RecentFilesItem() const { return FRecentFilesItem; }
    TovBarApplicationMenu* ApplicationMenu() const { return FApplicationMenu; }
    // The popup menu a split button drops down; null for any other item.
    TovBarCustomPopupMenu* DropDownOf(const class TovBarButton* Button) const;
    // The items that run a command (an action's name, "Bar.<item>", "Menu.<sub-menu>"), in the order
    // they were made: a command shown large and small has an item of each size.
    std::vector<TovBarItem*> ItemsOf(const std::string& Command) const;
    const std::string& ColorSchemeName() const { return FColorSchemeName; }

private:
    class TDropDown;

    // IMainRibbon
    void SetColorSchemeName(const std::string& Name) override;
    void SetDocumentName(const std::string& Name) override;
    const std::string& DocumentName() const override { return FDocumentName; }
    void SetActiveTab(const std::string& Caption) override;
    IRecentPaneItems& GetExtraPaneItems() override { return *FPane; }
    // IBarItems
    void SetDown(TBarItem Item, bool Down) override;
    void SetEnabled(TBarItem Item, bool Enabled) override;
    bool Enabled(TBarItem Item) const override;
    void ActionUpdated(TBasicAction* Action) override;
    // IMainPopupMenus
    void Popup(TMainPopupMenu Menu, int X, int Y) override;
    void PopupFromCursorPos(TMainPopupMenu Menu) override;

    void BuildManager();
    void BuildRibbon();
    void BuildPopupMenus();
    void BuildToolbars();
    void BuildTabs();
    void BuildQuickAccessToolbar();
    void BuildApplicationMenu();
    // The application button shows the program's mark from the picture table ("ApplicationButton").
    void AssignApplicationButtonGlyph();
    // Every command without a tip from the layout gets one that follows its caption, and every group
    // one for when it collapses, unique wherever they are shown together.
    void AssignKeyTips();
    // The item of one entry: made once per command, size and drop-down, then shared by every link.
    TovBarItem* ItemFor(const std::string& Command, bool Large, const char* DropDown = nullptr);
    TovBarItem* MakeSubMenu(const std::string& Name, bool Large);
    void AddLinks(class TovBarItemLinks* Links, const std::vector<const char*>& Commands);
    void ItemClick(TBarItem Item);

    TCustomForm& FForm;
    TovBarManager* FManager = nullptr;
    TovCustomRibbon* FRibbon = nullptr;
    TovBarMRUListItem* FRecentFilesItem = nullptr;
    std::unique_ptr<TRecentFilesOnItem> FRecentFiles;
    TovBarApplicationMenu* FApplicationMenu = nullptr;
    std::unique_ptr<TRecentPaneOnMenu> FPane;
    std::map<std::string, TovBarItem*> FItems; // by command, size and drop-down
    std::vector<class TovBarSubItem*> FSubMenus;
    std::map<std::string, std::vector<TovBarItem*>> FItemsOfCommand;
    std::map<TBarItem, std::vector<class TovBarButton*>> FBarItemButtons;
    std::map<TBarItem, bool> FBarItemEnabled;
    std::map<std::string, TovBarCustomPopupMenu*> FPopupMenus;
    std::vector<std::unique_ptr<TDropDown>> FDropDowns;
    // The split buttons that run an action, with the actions of their drop-down menus.
    struct TSplitButton {
        class TovBarButton* Button;
        std::vector<class TCustomAction*> MenuActions;
    };
    std::vector<TSplitButton> FSplitButtons;
    std::string FColorSchemeName;
    std::string FDocumentName;
};
