#include "source/mainform/RibbonWindowBars.h"

#include "platform/rtl/WeakLink.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/ImageList.h"
#include "platform/win/WinUser.h"
#include "source/mainform/CommandIcons.h"
#include "source/mainform/RibbonKeyTips.h"
#include "source/mainform/RibbonLayout.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarItemRegistry.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarSubItems.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/extitems/BarMRUListItem.h"
#include "ui/bars/popupmenus/PopupMenu.h"
#include "ui/core/base/Finally.h"
#include "ui/core/base/Registries.h"
#include "ui/core/graphics/ImageList.h"
#include "ui/ribbon/appmenu/ApplicationMenuButtons.h"
#include "ui/ribbon/appmenu/ApplicationMenuExtraPane.h"
#include "ui/ribbon/appmenu/ExtraPaneItems.h"
#include "ui/ribbon/appmenu/RibbonApplicationMenu.h"
#include "ui/ribbon/appmenu/RibbonPopupMenus.h"
#include "ui/ribbon/form/RibbonForm.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/ribbon/RibbonButtons.h"
#include "ui/ribbon/skins/RibbonSkinsManager.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

#include <algorithm>

namespace ribbon_window_bars_detail {

// A button whose pressed state follows its command: the action's check mark, or what the window sets
// through SetDown. Whatever a click toggled (on the ribbon, from the keyboard, by a shortcut), the
// action's mark shows again once it has run: a command which keeps its mark (a chosen scale format)
// never shows the button up, and one that only runs (opens a window) never stays pressed.
template <class TBase> class TFollowingButton : public TBase {
public:
    using TBase::TBase;
    void Click() override {
        // A split button stays enabled for its menu while its own command cannot run: that command
        // does not run from it (a shortcut, a key tip).
        auto* own = dynamic_cast<TCustomAction*>(this->Action());
        if (own != nullptr && !own->Enabled()) return;
        TWeakLink<TovBarItem> self(this);
        TBase::Click();
        if (!self) return;
        if (auto* action = dynamic_cast<TCustomAction*>(this->Action())) this->SetDown(action->Checked());
    }
    // Drawn and clicked as the button it derives from.
    const TovBarItemControlClass* GetControlClass(bool ARotated) const override {
        TovBarItemList* list = BarItemList();
        return list != nullptr ? list->ItemControlClassOf(typeid(TBase)) : nullptr;
    }
};

using TSmallButton = TFollowingButton<TovBarButton>;
using TLargeButton = TFollowingButton<TovBarLargeButton>;

// The component name of an item: "ovBarButtonPaste", "ovBarLargeButtonBarSelect", "ovBarSubItemInsertFile".
std::string ItemName(const std::string& Command, bool Large, const char* DropDown) {
    std::string base = Command;
    // Actions lose their prefix; a bar item keeps "Bar" so that it never takes an action's name.
    for (const char* prefix : {"Action", "Menu."})
        if (base.rfind(prefix, 0) == 0) base = base.substr(std::char_traits<char>::length(prefix));
    if (base.rfind("Bar.", 0) == 0) base = "Bar" + base.substr(4);
    const bool subMenu = Command.rfind("Menu.", 0) == 0;
    std::string name = subMenu ? "ovBarSubItem" : Large ? "ovBarLargeButton" : "ovBarButton";
    name += base;
    if (DropDown != nullptr) name += "Split";
    if (subMenu && !Large) name += "Small";
    return name;
}

TBarItem BarItemOf(const std::string& Command, bool& Found) {
    for (TBarItem item : AllBarItems())
        if (Command == BarItemCommandName(item)) {
            Found = true;
            return item;
        }
    Found = false;
    return TBarItem::ShowCommandBar;
}

// The bar items whose pressed state the window sets.
bool IsCheckBarItem(TBarItem Item) {
    switch (Item) {
    case TBarItem::ShowCommandBar:
    case TBarItem::CommandBarOnTheLeft:
    case TBarItem::CommandBarOnTheRight:
    case TBarItem::HorizontalScale:
    case TBarItem::VerticalScale:
        return true;
    default:
        return false;
    }
}

std::string WithoutAccelerators(const std::string& Caption) {
    std::string text;
    for (char c : Caption)
        if (c != '&') text += c;
    return text;
}

// A collapsed group shows a picture of its own: its first command's.
void GiveGroupItsPicture(TovBar* ABar, TCustomImageList* AImages) {
    if (AImages == nullptr) return;
    for (int i = 0; i < ABar->ItemLinks()->Count(); ++i) {
        TovBarItem* item = ABar->ItemLinks()->Items(i)->Item();
        if (item == nullptr || item->GetImageIndex() < 0 || item->GetImageIndex() >= AImages->Count())
            continue;
        TBitmap picture;
        if (AImages->GetBitmap(item->GetImageIndex(), &picture)) ABar->SetGlyph(&picture);
        return;
    }
}

} // namespace ribbon_window_bars_detail

using namespace ribbon_window_bars_detail;

// A split button's arrow opens this popup menu below the button, as a child of the button's toolbar.
class TRibbonWindowBars::TDropDown : public IovBarDropDownMenu {
public:
    explicit TDropDown(TovBarCustomPopupMenu* Menu) : FMenu(Menu) {}
    TovBarCustomPopupMenu* Menu() const { return FMenu; }
    void PopupFromControl(POINT AScreenPoint, TovBarItemControl* AOwner) override {
        FMenu->SetOwnerItemControl(AOwner);
        TovFinally restore([this] { FMenu->SetOwnerItemControl(nullptr); });
        if (TCustomForm* form = dynamic_cast<TCustomForm*>(FMenu->Owner())) form->UpdateActions();
        FMenu->Popup(AScreenPoint.x, AScreenPoint.y);
    }
    IovBarControl* OpenBarControl() const override { return FMenu->GetSubMenuControl(); }

private:
    TovBarCustomPopupMenu* FMenu;
};

TRibbonWindowBars::TRibbonWindowBars(TCustomForm& Form) : FForm(Form) {
    BuildManager();
    BuildRibbon();
    BuildPopupMenus();
    BuildToolbars();
    BuildTabs();
    BuildQuickAccessToolbar();
    BuildApplicationMenu();
    AssignApplicationButtonGlyph();
    AssignKeyTips();
}

TRibbonWindowBars::~TRibbonWindowBars() {
    OnColorSchemeChange = nullptr;
    // The buttons belong to the form and outlive this object: they let go of the drop-downs first.
    for (const auto& [key, item] : FItems)
        if (auto* button = dynamic_cast<TovBarButton*>(item)) button->DropDownMenu = nullptr;
}

void TRibbonWindowBars::BuildManager() {
    FManager = new TovBarManager(&FForm);
    FManager->SetName("BarManager");
    FManager->SetStyle(bmsOffice11);
    // Nine points, as a desktop ribbon reads best.
    FManager->Font()->SetSize(9);
    FManager->SetImages(dynamic_cast<TCustomImageList*>(FForm.FindComponent("SmallCommandImages")));
    FManager->SetLargeImages(dynamic_cast<TCustomImageList*>(FForm.FindComponent("LargeCommandImages")));
    FManager->StoreInRegistry = true;
    FManager->SetRegistryPath(LayoutRegistryPath);
}

void TRibbonWindowBars::BuildRibbon() {
    // The window's controls are aligned around the ribbon: nothing was laid out below a system caption
    // that the ribbon's caption strip would have to make room for, so the window keeps its size.
    if (auto* form = dynamic_cast<TovCustomRibbonForm*>(&FForm))
        form->SetAdjustLayoutForNonClientDrawing(false);
    FRibbon = TovCustomRibbon::New<TovRibbon>(&FForm);
    FRibbon->SetName("Ribbon");
    FRibbon->SetParent(&FForm);
    FRibbon->SetBarManager(FManager);
    // The style and the colour scheme name one skin: taking it at once loads only its sheets, not those
    // of the style's first scheme on the way.
    if (TovCustomRibbonSkin* silver = SkinsManager()->Find("Silver", rs2010))
        FRibbon->SetSkin(silver);
    else
        FRibbon->SetStyle(rs2010);
    FRibbon->SetTabStop(false);
    FRibbon->SetSupportNonClientDrawing(true);
    FRibbon->ColorSchemeListeners()->Add(TuiEventHandler(
        [this](TObject*, void*) {
            if (OnColorSchemeChange) OnColorSchemeChange();
        },
        this));
}

TovBarItem* TRibbonWindowBars::MakeSubMenu(const std::string& Name, bool Large) {
    const TRibbonMenuEntry* menu = FindRibbonSubMenu(Name);
    if (menu == nullptr) return nullptr;
    auto* item = new TovBarSubItem(&FForm);
    FSubMenus.push_back(item);
    item->SetName(ItemName("Menu." + Name, Large, nullptr));
    item->SetCaption(menu->Caption);
    const int picture = menu->Picture != nullptr ? CommandIconIndex(menu->Picture) : -1;
    item->SetImageIndex(picture);
    if (Large) item->SetLargeImageIndex(picture);
    AddLinks(item->ItemLinks(), menu->Items);
    return item;
}

TovBarItem* TRibbonWindowBars::ItemFor(const std::string& Command, bool Large, const char* DropDown) {
    const std::string key = Command + (Large ? "|L|" : "|S|") + (DropDown != nullptr ? DropDown : "");
    if (auto found = FItems.find(key); found != FItems.end()) return found->second;

    TovBarItem* item = nullptr;
    if (Command == RecentFilesCommand) {
        if (FRecentFilesItem == nullptr) {
            FRecentFilesItem = new TovBarMRUListItem(&FForm);
            FRecentFilesItem->SetName("ovBarMRUFiles");
            FRecentFilesItem->SetCaption(RecentFilesCaption);
            FRecentFiles = std::make_unique<TRecentFilesOnItem>(*FRecentFilesItem);
            FRecentFilesItem->SetOnClick(TNotifyEvent(
                [this](TObject*) {
                    if (FRecentFiles->OnClick) FRecentFiles->OnClick(FRecentFilesItem->ItemIndex);
                },
                FRecentFilesItem));
        }
        item = FRecentFilesItem;
    } else if (const std::string_view sub = SubMenuOfCommand(Command); !sub.empty()) {
        item = MakeSubMenu(std::string(sub), Large);
    } else {
        TovBarButton* button = Large ? static_cast<TovBarButton*>(new TLargeButton(&FForm))
                                     : static_cast<TovBarButton*>(new TSmallButton(&FForm));
        button->SetName(ItemName(Command, Large, DropDown));
        bool isBarItem = false;
        const TBarItem barItem = BarItemOf(Command, isBarItem);
        const bool checkable = isBarItem ? IsCheckBarItem(barItem) : true;
        if (DropDown != nullptr) {
            button->SetButtonStyle(checkable && isBarItem ? bsCheckedDropDown : bsDropDown);
            if (TovBarCustomPopupMenu* menu = PopupMenu(DropDown)) {
                FDropDowns.push_back(std::make_unique<TDropDown>(menu));
                button->DropDownMenu = FDropDowns.back().get();
            }
            if (!isBarItem) {
                TSplitButton split{button, {}};
                if (const TRibbonMenuEntry* entry = FindRibbonPopupMenu(DropDown))
                    for (const char* command : entry->Items)
                        if (auto* action = dynamic_cast<TCustomAction*>(FForm.FindComponent(command)))
                            split.MenuActions.push_back(action);
                FSplitButtons.push_back(std::move(split));
            }
        } else if (checkable) {
            button->SetButtonStyle(bsChecked);
        }
        const int picture = CommandIconIndex(Command);
        if (isBarItem) {
            button->SetCaption(BarItemCaption(barItem, DropDown != nullptr));
            button->SetImageIndex(picture);
            button->SetOnClick(TNotifyEvent([this, barItem](TObject*) { ItemClick(barItem); }, button));
            FBarItemButtons[barItem].push_back(button);
            if (auto state = FBarItemEnabled.find(barItem); state != FBarItemEnabled.end())
                button->SetEnabled(state->second);
        } else {
            button->SetAction(dynamic_cast<TBasicAction*>(FForm.FindComponent(Command)));
        }
        if (Large) button->SetLargeImageIndex(picture);
        item = button;
    }
    if (item == nullptr) return nullptr;
    FItems.emplace(key, item);
    FItemsOfCommand[Command].push_back(item);
    return item;
}

void TRibbonWindowBars::AddLinks(TovBarItemLinks* Links, const std::vector<const char*>& Commands) {
    bool beginGroup = false;
    for (const char* command : Commands) {
        if (std::string(command) == "-") {
            beginGroup = true;
            continue;
        }
        if (TovBarItem* item = ItemFor(command, false)) {
            TovBarItemLink* link = Links->AddItem(item);
            link->SetBeginGroup(beginGroup);
        }
        beginGroup = false;
    }
}

void TRibbonWindowBars::BuildPopupMenus() {
    for (const TRibbonMenuEntry& entry : RibbonPopupMenus()) {
        // Drawn with the ribbon's bar painter, so that the menus look like the ribbon they open over.
        auto* menu = new TovRibbonPopupMenu(&FForm);
        menu->SetRibbon(FRibbon);
        menu->SetName(entry.Name);
        FPopupMenus[entry.Name] = menu;
    }
    // The links after every menu exists: a menu's items may drop down another.
    for (const TRibbonMenuEntry& entry : RibbonPopupMenus())
        AddLinks(FPopupMenus[entry.Name]->ItemLinks(), entry.Items);
}

void TRibbonWindowBars::BuildToolbars() {
    for (const TRibbonToolbarEntry& entry : RibbonToolbars()) {
        TovBar* bar = FManager->Bars()->Add();
        bar->SetName(entry.Name);
        bar->SetCaption(entry.Caption);
        bar->SetVisible(true);
        bool beginGroup = false;
        for (const TRibbonButtonEntry& button : entry.Buttons) {
            if (std::string(button.Command) == "-") {
                beginGroup = true;
                continue;
            }
            TovBarItem* item =
                ItemFor(button.Command, button.Size == TRibbonButtonSize::Large, button.DropDown);
            if (item == nullptr) continue;
            TovBarItemLink* link = bar->ItemLinks()->AddItem(item);
            link->SetBeginGroup(beginGroup);
            beginGroup = false;
            if (button.Size != TRibbonButtonSize::Large) link->ViewLevels.Exclude(ivlLargeIconWithText);
            if (button.Size == TRibbonButtonSize::Icon) link->ViewLevels.Exclude(ivlSmallIconWithText);
            if (button.KeyTip[0] != '\0' && item->KeyTip.empty()) item->KeyTip = button.KeyTip;
            if (button.Caption != nullptr) link->SetUserCaption(button.Caption);
        }
        GiveGroupItsPicture(bar, FManager->Images());
    }
}

void TRibbonWindowBars::BuildTabs() {
    int index = 0;
    for (const TRibbonTabEntry& entry : RibbonTabs()) {
        TovRibbonTab* tab = FRibbon->Tabs()->Add();
        tab->SetName("RibbonTab" + std::to_string(index + 1));
        tab->SetCaption(entry.Caption);
        tab->SetKeyTip(entry.KeyTip);
        tab->SetLoadedIndex(index++);
        // Groups are bound by their toolbar's name once the form has loaded, as a stored form binds them.
        for (const char* toolbar : entry.Toolbars)
            tab->Groups()->Add()->SetStreamedToolbarName(toolbar);
        if (std::string(entry.Caption) == StartTabCaption) tab->SetActive(true);
    }
}

void TRibbonWindowBars::BuildQuickAccessToolbar() {
    TovBar* bar = Toolbar(QuickAccessToolbarName);
    if (bar == nullptr) return;
    for (const char* command : QuickAccessCommands())
        if (TovBarItem* item = ItemFor(command, false)) bar->ItemLinks()->AddItem(item);
    FRibbon->QuickAccessToolbar()->SetToolbar(bar);
}

void TRibbonWindowBars::BuildApplicationMenu() {
    FApplicationMenu = new TovBarApplicationMenu(&FForm);
    FApplicationMenu->SetName("ApplicationMenu");
    FApplicationMenu->ExtraPane()->SetHeader("Recent Files");
    FApplicationMenu->ExtraPane()->SetWidthRatio(2.0);
    FApplicationMenu->ItemOptions()->SetShowShortCuts(false);
    AddLinks(FApplicationMenu->ItemLinks(), ApplicationMenuItems());
    for (const char* command : ApplicationMenuButtons())
        if (auto* button = dynamic_cast<TovBarButton*>(ItemFor(command, false)))
            FApplicationMenu->Buttons()->Add()->SetItem(button);
    FPane = std::make_unique<TRecentPaneOnMenu>(*FApplicationMenu->ExtraPaneItems());
    FApplicationMenu->ExtraPane()->OnItemClick = TovBarExtraPaneNotifyEvent(
        [this](TObject*, int Index) {
            if (Index < 0 || Index >= FPane->Count() || !OnRecentDocumentClick) return;
            // A copy: opening the document reorders the pane.
            const std::string path = FPane->GetItem(Index).Text();
            OnRecentDocumentClick(path);
        },
        FApplicationMenu);
    FRibbon->ApplicationButton()->SetMenu(FApplicationMenu);
}

void TRibbonWindowBars::TakePicturesAgain() {
    for (const TRibbonToolbarEntry& entry : RibbonToolbars())
        if (TovBar* bar = Toolbar(entry.Name)) GiveGroupItsPicture(bar, FManager->Images());
    AssignApplicationButtonGlyph();
}

void TRibbonWindowBars::AssignApplicationButtonGlyph() {
    // The small picture, as it is drawn: the button's tab is as high as a small command's row.
    auto* images = dynamic_cast<TuiImageList*>(FForm.FindComponent("SmallCommandImages"));
    const int index = CommandIconIndex("ApplicationButton");
    if (images == nullptr || index < 0 || index >= images->Count()) return;
    TBitmap glyph;
    glyph.SetPixelFormat(pf32bit);
    glyph.SetSize(images->Width(), images->Height());
    images->FetchImageAndMask(index, &glyph, nullptr);
    TovRibbonApplicationButton* button = FRibbon->ApplicationButton();
    button->SetStretchGlyph(false);
    button->SetGlyph(&glyph);
}

void TRibbonWindowBars::AssignKeyTips() {
    std::vector<TKeyTipCommand> commands;
    std::vector<TovBarItem*> items; // null for a group's own tip
    std::map<TovBarItem*, int> indexOf;
    const auto command = [&](TovBarItem* Item) {
        if (auto found = indexOf.find(Item); found != indexOf.end()) return found->second;
        commands.push_back({Item->Caption(), Item->KeyTip});
        items.push_back(Item);
        return indexOf[Item] = static_cast<int>(commands.size()) - 1;
    };
    const auto addLinks = [&](std::vector<int>& Place, TovBarItemLinks* Links) {
        for (int i = 0; i < Links->Count(); ++i)
            if (TovBarItem* item = Links->Items(i)->Item()) Place.push_back(command(item));
    };
    std::vector<std::vector<int>> places;
    // A tab: its groups' commands and, for when a group collapses, the group's own tip.
    for (const TRibbonTabEntry& tab : RibbonTabs()) {
        std::vector<int> place;
        std::vector<std::string> groupTips;
        for (const char* name : tab.Toolbars)
            if (TovBar* bar = Toolbar(name); bar != nullptr && !bar->KeyTip.empty())
                groupTips.push_back(bar->KeyTip);
        for (const char* name : tab.Toolbars) {
            TovBar* bar = Toolbar(name);
            if (bar == nullptr) continue;
            if (bar->KeyTip.empty()) {
                bar->KeyTip = CollapsedGroupKeyTip(bar->Caption(), groupTips);
                groupTips.push_back(bar->KeyTip);
            }
            commands.push_back({bar->Caption(), bar->KeyTip});
            items.push_back(nullptr);
            place.push_back(static_cast<int>(commands.size()) - 1);
            addLinks(place, bar->ItemLinks());
        }
        places.push_back(std::move(place));
    }
    // The menus a command opens, and the application menu.
    for (const auto& dropDown : FDropDowns)
        addLinks(places.emplace_back(), dropDown->Menu()->ItemLinks());
    for (TovBarSubItem* subMenu : FSubMenus)
        addLinks(places.emplace_back(), subMenu->ItemLinks());
    std::vector<int>& applicationMenu = places.emplace_back();
    addLinks(applicationMenu, FApplicationMenu->ItemLinks());
    for (int i = 0; i < FApplicationMenu->Buttons()->Count(); ++i)
        if (TovBarButton* button = FApplicationMenu->Buttons()->GetItem(i)->Item())
            applicationMenu.push_back(command(button));
    const std::vector<std::string> tips = ::AssignKeyTips(commands, places);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] != nullptr) items[i]->KeyTip = tips[i];
}

TovRibbonTab* TRibbonWindowBars::Tab(const std::string& Caption) const {
    for (int i = 0; i < FRibbon->Tabs()->Count(); ++i)
        if (WithoutAccelerators(FRibbon->Tabs()->Items(i)->Caption()) == Caption)
            return FRibbon->Tabs()->Items(i);
    return nullptr;
}

TovBar* TRibbonWindowBars::Toolbar(const std::string& Name) const {
    return FManager->GetBarByName(Name);
}

TovBarCustomPopupMenu* TRibbonWindowBars::PopupMenu(const std::string& Name) const {
    auto found = FPopupMenus.find(Name);
    return found == FPopupMenus.end() ? nullptr : found->second;
}

TovBarCustomPopupMenu* TRibbonWindowBars::DropDownOf(const TovBarButton* Button) const {
    for (const auto& dropDown : FDropDowns)
        if (Button != nullptr && Button->DropDownMenu == dropDown.get()) return dropDown->Menu();
    return nullptr;
}

std::vector<TovBarItem*> TRibbonWindowBars::ItemsOf(const std::string& Command) const {
    auto found = FItemsOfCommand.find(Command);
    return found == FItemsOfCommand.end() ? std::vector<TovBarItem*>{} : found->second;
}

void TRibbonWindowBars::ItemClick(TBarItem Item) {
    if (OnItemClick) OnItemClick(Item);
}

// ---- The ribbon

void TRibbonWindowBars::SetColorSchemeName(const std::string& Name) {
    FRibbon->SetColorSchemeName(Name);
    FColorSchemeName = Name;
}

void TRibbonWindowBars::SetDocumentName(const std::string& Name) {
    // The ribbon draws the title "<document> - <program>" and gives it to the task bar: the document
    // first, so that a narrow title still shows which sound is open. The form's caption stays the
    // program's.
    if (Name == FDocumentName) return;
    FDocumentName = Name;
    FRibbon->SetDocumentName(Name);
}

void TRibbonWindowBars::SetActiveTab(const std::string& Caption) {
    if (TovRibbonTab* tab = Tab(Caption)) FRibbon->SetActiveTab(tab);
}

// ---- Bar items

void TRibbonWindowBars::SetDown(TBarItem Item, bool Down) {
    for (TovBarButton* button : FBarItemButtons[Item])
        button->SetDown(Down);
}

void TRibbonWindowBars::SetEnabled(TBarItem Item, bool Enabled) {
    auto found = FBarItemEnabled.find(Item);
    if (found != FBarItemEnabled.end() && found->second == Enabled) return;
    FBarItemEnabled[Item] = Enabled;
    for (TovBarButton* button : FBarItemButtons[Item])
        button->SetEnabled(Enabled);
}

bool TRibbonWindowBars::Enabled(TBarItem Item) const {
    auto found = FBarItemEnabled.find(Item);
    return found == FBarItemEnabled.end() || found->second;
}

void TRibbonWindowBars::ActionUpdated(TBasicAction* Action) {
    for (const TSplitButton& split : FSplitButtons) {
        auto* own = dynamic_cast<TCustomAction*>(split.Button->Action());
        const bool concerned = Action == own || std::find(split.MenuActions.begin(), split.MenuActions.end(),
                                                          Action) != split.MenuActions.end();
        if (own == nullptr || !concerned) continue;
        // The button's own command greys only its main part while its menu offers a command that runs.
        const bool menuOffers = std::any_of(split.MenuActions.begin(), split.MenuActions.end(),
                                            [](TCustomAction* action) { return action->Enabled(); });
        split.Button->SetMainPartEnabled(own->Enabled());
        split.Button->SetEnabled(own->Enabled() || menuOffers);
    }
}

// ---- Popup menus

void TRibbonWindowBars::Popup(TMainPopupMenu Menu, int X, int Y) {
    static const std::pair<TMainPopupMenu, const char*> names[] = {
        {TMainPopupMenu::Editing, EditingPopupMenu},
        {TMainPopupMenu::NoFile, NoFilePopupMenu},
        {TMainPopupMenu::HorizontalScale, HorizontalScalePopupMenu},
        {TMainPopupMenu::VerticalScale, VerticalScalePopupMenu},
    };
    for (const auto& [which, name] : names)
        if (which == Menu) {
            // The items show what can run now.
            FForm.UpdateActions();
            PopupMenu(name)->Popup(X, Y);
            return;
        }
}

void TRibbonWindowBars::PopupFromCursorPos(TMainPopupMenu Menu) {
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    Popup(Menu, cursor.x, cursor.y);
}

std::unique_ptr<IMainWindowBars> CreateMainWindowBars(TCustomForm& Form) {
    return std::make_unique<TRibbonWindowBars>(Form);
}
