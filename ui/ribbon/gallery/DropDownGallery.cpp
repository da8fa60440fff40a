/*
 * Ties a gallery item to a popup menu and picks the window the menu opens with. The item is held
 * by a plain pointer guarded by a free notification, and its bar manager is compared with the
 * ribbon's before the gallery window is built; otherwise the base class supplies the window.
 */
#include "ui/ribbon/gallery/DropDownGallery.h"

#include "ui/ribbon/gallery/DropDownGalleryControl.h"
#include "ui/ribbon/gallery/RibbonGalleryItem.h"
#include "ui/ribbon/ribbon/Ribbon.h"

TovRibbonDropDownGallery::TovRibbonDropDownGallery(TComponent* AOwner) : TovRibbonCustomPopupMenu(AOwner) {}

void TovRibbonDropDownGallery::SetGalleryItem(TovCustomRibbonGalleryItem* AValue) {
    if (FGalleryItem == AValue) return;
    if (FGalleryItem != nullptr) FGalleryItem->RemoveFreeNotification(this);
    FGalleryItem = AValue;
    if (FGalleryItem != nullptr) FGalleryItem->FreeNotification(this);
}

void TovRibbonDropDownGallery::Notification(TComponent* AComponent, TOperation Operation) {
    TovRibbonCustomPopupMenu::Notification(AComponent, Operation);
    // Without this the pointer would outlive a freed item, and IsGalleryItemValid would read
    // through it.
    if (Operation == opRemove && AComponent == FGalleryItem) FGalleryItem = nullptr;
}

bool TovRibbonDropDownGallery::IsGalleryItemValid() const {
    TovCustomRibbon* ribbon = Ribbon();
    return FGalleryItem != nullptr && ribbon != nullptr &&
           FGalleryItem->BarManager() == ribbon->GetBarManager();
}

TovBarSubMenuControl* TovRibbonDropDownGallery::CreateSubMenuControl() {
    if (!IsGalleryItemValid()) return TovRibbonCustomPopupMenu::CreateSubMenuControl();
    auto* window = new TovRibbonDropDownGalleryControl(BarManager());
    window->SetBarSize(BarSize());
    if (TovBarPainter* painter = Ribbon()->BarPainter()) window->SetPainter(painter);
    window->SetGalleryItem(FGalleryItem);
    return window;
}
