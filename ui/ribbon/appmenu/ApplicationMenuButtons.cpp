/*
 * Stands items of the menu's own in for buttons of a bar manager. Each collection entry makes its
 * item with the manager as owner and holds it through a weak link, while the item points at the
 * program's button and asks to be told when it is freed. Caption, pictures and visibility are
 * copies that SyncWithButton refreshes, whereas the enabled state and clicks go straight to the
 * button.
 */
#include "ui/ribbon/appmenu/ApplicationMenuButtons.h"

#include "platform/vcl/Bitmap.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/customize/BarDesignController.h"

// ---- The internal item

TovBarApplicationMenuButtonItem::TovBarApplicationMenuButtonItem(TComponent* AOwner)
    : TovBarButtonLikeItem(AOwner) {
    TovBarDesignController::RemoveFromManagerItems(this);
    // Hidden until SetButton or SyncWithButton copies the visibility of a real button.
    SetVisible(ivNever);
}

TovBarApplicationMenuButtonItem::~TovBarApplicationMenuButtonItem() {
    // The button may outlive this item, so it must stop notifying it.
    if (FButton != nullptr) FButton->RemoveFreeNotification(this);
}

void TovBarApplicationMenuButtonItem::SetButton(TovBarButton* AValue) {
    // Setting the same button again copies nothing; a refresh needs SyncWithButton.
    if (FButton == AValue) return;
    if (FButton != nullptr) FButton->RemoveFreeNotification(this);
    FButton = AValue;
    if (FButton != nullptr) FButton->FreeNotification(this);
    SyncWithButton();
}

void TovBarApplicationMenuButtonItem::ShowNothing() {
    SetCaption({});
    SetHint({});
    SetImageIndex(-1);
    TBitmap empty;
    SetGlyph(&empty);
    SetScreenTip(nullptr);
    SetVisible(ivNever);
}

void TovBarApplicationMenuButtonItem::SyncWithButton() {
    if (FButton == nullptr) {
        ShowNothing();
        return;
    }
    SetCaption(FButton->Caption());
    SetHint(FButton->GetHint());
    SetImageIndex(FButton->GetImageIndex());
    SetGlyph(FButton->Glyph());
    SetScreenTip(FButton->ScreenTip());
    SetVisible(FButton->Visible());
}

bool TovBarApplicationMenuButtonItem::GetEnabled() const {
    // Read live, so a button disabled after the last sync counts as disabled here at once.
    return FButton != nullptr ? FButton->GetEnabled() : TovBarButtonLikeItem::GetEnabled();
}

void TovBarApplicationMenuButtonItem::Click() {
    if (FButton != nullptr)
        FButton->Click();
    else
        TovBarButtonLikeItem::Click();
}

void TovBarApplicationMenuButtonItem::Notification(TComponent* AComponent, TOperation Operation) {
    TovBarButtonLikeItem::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FButton) {
        // Cleared before ShowNothing, so nothing called from there can reach the dying button.
        FButton = nullptr;
        ShowNothing();
    }
}

// ---- A button of the menu

TovBarApplicationMenuButton::TovBarApplicationMenuButton(TCollection* ACollection)
    : TCollectionItem(ACollection) {
    auto* buttons = dynamic_cast<TovBarApplicationMenuButtons*>(ACollection);
    TovBarManager* manager = buttons != nullptr ? buttons->BarManager() : nullptr;
    // In a collection of another class, or one without a manager, there is no item: getters give
    // null or 0 and setters do nothing.
    if (manager != nullptr) FInternalItem = new TovBarApplicationMenuButtonItem(manager);
}

TovBarApplicationMenuButton::~TovBarApplicationMenuButton() {
    // The link is null if the manager freed its item first, which makes this delete harmless.
    delete FInternalItem.Get();
}

TovBarButton* TovBarApplicationMenuButton::Item() const {
    return FInternalItem ? FInternalItem->Button() : nullptr;
}

void TovBarApplicationMenuButton::SetItem(TovBarButton* AValue) {
    if (FInternalItem) FInternalItem->SetButton(AValue);
}

int TovBarApplicationMenuButton::Width() const {
    return FInternalItem ? FInternalItem->Width() : 0;
}

void TovBarApplicationMenuButton::SetWidth(int AValue) {
    if (FInternalItem) FInternalItem->SetWidth(AValue);
}

void TovBarApplicationMenuButton::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TovBarApplicationMenuButton*>(Source);
    if (source == nullptr) {
        TCollectionItem::Assign(Source);
        return;
    }
    // Only the width and the button are copied; each entry keeps its own internal item.
    SetWidth(source->Width());
    SetItem(source->Item());
}

TovBarApplicationMenuButtons::TovBarApplicationMenuButtons(TPersistent* AOwner, TovBarManager* AManager)
    : TOwnedCollection(AOwner, CollectionItemClass<TovBarApplicationMenuButton>()), FManager(AManager) {}
