/*
 * Owns bar items taken from other owners and frees them on Clear, on destruction or when their
 * manager goes. Take also registers for the manager's free notification, once per manager, and
 * Notification uses it to delete that manager's items.
 */
#include "ui/bars/customize/BarInternalItems.h"

#include "ui/bars/BarItem.h"
#include "ui/bars/BarManager.h"

#include <algorithm>

TovBarInternalItems::~TovBarInternalItems() {
    DestroyComponents();
}

void TovBarInternalItems::Take(TovBarItem* AItem) {
    // An item has one owner at a time, so the former one must let go first.
    if (AItem->Owner() != this) {
        if (AItem->Owner() != nullptr) AItem->Owner()->RemoveComponent(AItem);
        InsertComponent(AItem);
    }
    if (TovBarManager* manager = AItem->BarManager();
        manager != nullptr && std::find(FManagers.begin(), FManagers.end(), manager) == FManagers.end()) {
        FManagers.push_back(manager);
        FreeNotification(manager);
    }
}

void TovBarInternalItems::Clear() {
    DestroyComponents();
    for (TComponent* manager : FManagers)
        RemoveFreeNotification(manager);
    FManagers.clear();
}

void TovBarInternalItems::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    auto watched = std::find(FManagers.begin(), FManagers.end(), AComponent);
    if (watched == FManagers.end()) return;
    FManagers.erase(watched);
    for (int i = ComponentCount() - 1; i >= 0; --i) {
        // Deleting an item may take others from the list with it, so the index is checked against
        // the current count.
        if (i >= ComponentCount()) continue;
        auto* item = static_cast<TovBarItem*>(Components(i));
        if (static_cast<TComponent*>(item->BarManager()) != AComponent) continue;
        item->BeforeDestruction();
        delete item;
    }
}
