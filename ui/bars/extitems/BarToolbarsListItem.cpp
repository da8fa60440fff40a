/*
 * Fills a sub-item with toolbar entries at the moment its menu opens. The control calls FillList
 * before the base class builds the menu; FillList frees the previous entries, lets the design
 * controller append new ones and remembers those by weak link.
 */
#include "ui/bars/extitems/BarToolbarsListItem.h"

#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/customize/BarDesignController.h"

const TovBarItemControlClass ovBarToolbarsListItemControlClass{
    "TovBarToolbarsListItemControl", &ovMakeItemControl<TovBarToolbarsListItemControl>};

TovBarToolbarsListItem::TovBarToolbarsListItem(TComponent* AOwner) : TCustomovBarSubItem(AOwner) {}

TovBarToolbarsListItem::~TovBarToolbarsListItem() {
    ClearList();
}

bool TovBarToolbarsListItem::CanMergeWith(TovBarItem* AItem) const {
    return dynamic_cast<TovBarToolbarsListItem*>(AItem) != nullptr;
}

void TovBarToolbarsListItem::ClearList() {
    // The entries are the design controller's; one it freed already is simply gone.
    std::vector<TWeakLink<TovBarItem>> entries;
    // Taken out first, so FEntries is already empty while the entries are being freed.
    entries.swap(FEntries);
    for (TWeakLink<TovBarItem>& entry : entries)
        if (TovBarItem* item = entry.Get()) item->Free();
}

void TovBarToolbarsListItem::FillList() {
    ClearList();
    TovBarItemLinks* links = ItemLinks();
    const int before = links->Count();
    BarDesignController()->AddToolbarItems(links);
    // Only the links added just now are recorded: with 2 already there and 5 added, those at
    // indexes 2 to 6.
    for (int i = before; i < links->Count(); ++i)
        FEntries.emplace_back(links->Items(i)->Item());
}

void TovBarToolbarsListItemControl::CreateSubMenuControl() {
    auto* item = dynamic_cast<TovBarToolbarsListItem*>(Item());
    TovBarManager* manager = GetBarManager();
    if (item == nullptr || manager == nullptr || manager->IsCustomizingOrDesigning()) return;
    item->FillList();
    TovBarSubItemControl::CreateSubMenuControl();
}
