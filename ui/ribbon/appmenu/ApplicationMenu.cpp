/*
 * Builds a popup menu that owns an extra pane and a set of buttons besides its item links, and
 * creates the window that shows them. The links ask the menu for its pane when they work out
 * whether descriptions are shown. The pane's width ratio, size, items and header are passed
 * straight through, so the menu holds no second copy. CreateSubMenuControl goes through the
 * virtual NewMenuControl, which lets a derived menu supply its own window.
 */
#include "ui/ribbon/appmenu/ApplicationMenu.h"

#include "ui/bars/BarManager.h"
#include "ui/ribbon/appmenu/ApplicationMenuButtons.h"
#include "ui/ribbon/appmenu/ApplicationMenuControl.h"
#include "ui/ribbon/appmenu/ApplicationMenuExtraPane.h"
#include "ui/ribbon/appmenu/ExtraPaneItems.h"

// ---- The menu's links

TovBarApplicationMenuItemLinks::TovBarApplicationMenuItemLinks(TovBarManager* AManager,
                                                               TovBarCustomApplicationMenu* AMenu)
    : TovBarSubMenuControlItemLinks(AManager, AMenu), FMenu(AMenu) {}

bool TovBarApplicationMenuItemLinks::GetOptionValueFor(TovBarItemOption AOption,
                                                       const TovBarItemLinks* AAsking) const {
    // The defaults below apply to links without a parent and to options nobody assigned; an
    // assigned option goes to the base class even if its value is false.
    if (ParentLinks != nullptr || ItemOptions()->AssignedValues.Contains(AOption))
        return TovBarSubMenuControlItemLinks::GetOptionValueFor(AOption, AAsking);
    switch (AOption) {
    case ioShowDescriptions:
        // The pane takes the room descriptions would need in the menu's own column.
        return !(AAsking == this && FMenu->ExtraPane() != nullptr && FMenu->ExtraPane()->Visible());
    case ioShowShortCuts:
        return false;
    case ioSize:
        return true;
    }
    return false;
}

// ---- The menu

TovBarCustomApplicationMenu::TovBarCustomApplicationMenu(TComponent* AOwner) : TovBarCustomPopupMenu(AOwner) {
    // The base constructor could only make plain links.
    InitItemLinks();
    // Has to follow InitItemLinks, as it sets the flag on the links made there.
    FItemLinks->UseRecentItems = false;
    FExtraPane = std::make_unique<TovBarApplicationMenuExtraPane>(this);
    FButtons = std::make_unique<TovBarApplicationMenuButtons>(this, FBarManager);
}

TovBarCustomApplicationMenu::~TovBarCustomApplicationMenu() {
    // The open window reads the buttons and the pane: it goes first.
    if (FItemLinks) FItemLinks->FreeBarControl();
    // The links belong to the base class and outlive both objects. Once the pane is reset
    // ExtraPane() answers null, which GetOptionValueFor checks for.
    FButtons.reset();
    FExtraPane.reset();
}

std::unique_ptr<TovBarItemLinks> TovBarCustomApplicationMenu::CreateItemLinks() {
    return std::make_unique<TovBarApplicationMenuItemLinks>(FBarManager, this);
}

void TovBarCustomApplicationMenu::SetExtraPane(TovBarApplicationMenuExtraPane* AValue) {
    // The menu keeps its own pane object, so pointers obtained from ExtraPane() stay valid.
    FExtraPane->Assign(AValue);
}

void TovBarCustomApplicationMenu::SetButtons(TovBarApplicationMenuButtons* AValue) {
    FButtons->Assign(AValue);
}

double TovBarCustomApplicationMenu::ExtraPaneWidthRatio() const {
    return FExtraPane->WidthRatio();
}

void TovBarCustomApplicationMenu::SetExtraPaneWidthRatio(double AValue) {
    FExtraPane->SetWidthRatio(AValue);
}

int TovBarCustomApplicationMenu::ExtraPaneSize() const {
    return FExtraPane->Size();
}

void TovBarCustomApplicationMenu::SetExtraPaneSize(int AValue) {
    FExtraPane->SetSize(AValue);
}

TovBarExtraPaneItems* TovBarCustomApplicationMenu::ExtraPaneItems() const {
    return FExtraPane->Items();
}

void TovBarCustomApplicationMenu::SetExtraPaneItems(TovBarExtraPaneItems* AValue) {
    FExtraPane->SetItems(AValue);
}

std::string TovBarCustomApplicationMenu::ExtraPaneHeader() const {
    return FExtraPane->Header();
}

void TovBarCustomApplicationMenu::SetExtraPaneHeader(const std::string& AValue) {
    FExtraPane->SetHeader(AValue);
}

TovBarApplicationMenuControl* TovBarCustomApplicationMenu::NewMenuControl() {
    return new TovBarApplicationMenuControl(FBarManager, this);
}

TovBarSubMenuControl* TovBarCustomApplicationMenu::CreateSubMenuControl() {
    TovBarApplicationMenuControl* menu = NewMenuControl();
    // The window gets the menu's bar size before it is handed over; no pointer to it is kept here.
    menu->SetBarSize(BarSize());
    return menu;
}
