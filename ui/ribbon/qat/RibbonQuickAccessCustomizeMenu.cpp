/*
 * Fills the customize menu afresh whenever it pops up and applies a click in it to the toolbar.
 * The sub item keeps only a weak link to the toolbar, which adds the entries itself. A check
 * button carries the toolbar link it stands for and copies its Down state to that link's Visible.
 */
#include "ui/ribbon/qat/RibbonQuickAccessCustomizeMenu.h"

#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/ToolbarControl.h"

TovRibbonQuickAccessPopupSubItem::TovRibbonQuickAccessPopupSubItem(TComponent* AOwner)
    : TovBarSubItem(AOwner) {
    ItemLinks()->NoDesignerNotification = true;
    OnPopup = TNotifyEvent([this](TObject*) { RefillList(); }, this);
}

void TovRibbonQuickAccessPopupSubItem::RefillList() {
    // The entries' items belong to the toolbar and the ribbon: only the links go here.
    ItemLinks()->Clear();
    if (TovBarControl* toolbar = FToolbar.Get()) toolbar->FillQuickCustomizationList(ItemLinks());
}

IovBarControl* TovRibbonQuickAccessPopupSubItem::CreateBarControl() {
    auto* menu = new TovRibbonQuickAccessPopupSubMenuControl(BarManager());
    menu->SetItemLinks(ItemLinks());
    return menu;
}

TovRibbonQuickAccessPopupSubItemButton::TovRibbonQuickAccessPopupSubItemButton(TComponent* AOwner,
                                                                               TovBarItemLink* ALink)
    : TovBarButton(AOwner), FLink(ALink) {}

void TovRibbonQuickAccessPopupSubItemButton::DoClick() {
    if (FLink == nullptr) return;
    FLink->SetVisible(Down());
    // A link whose collection has no bar control just keeps its new Visible; there is no window to
    // rebuild.
    if (TovBarItemLinks* links = FLink->Links(); links != nullptr && links->BarControl() != nullptr)
        links->BarControl()->RebuildBar(false);
}
