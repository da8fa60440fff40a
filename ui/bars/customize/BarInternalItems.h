// A list that owns internal bar items (the entries of menus the library builds for itself: the design
// controller's popups, the ribbon's context menu). It owns them as components and watches the managers
// they were made for: a manager that goes takes its internal items along before they could ask it for
// anything (the notification arrives while the manager's memory still exists, but nothing of it is
// usable, so the watched pointers are compared, never asked).
#pragma once

#include "platform/rtl/Component.h"

#include <vector>

class TovBarItem;

class TovBarInternalItems : public TComponent {
public:
    TovBarInternalItems() : TComponent(nullptr) {}
    ~TovBarInternalItems() override;

    // The item leaves its owner for this list.
    void Take(TovBarItem* AItem);
    // Frees every item.
    void Clear();

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    std::vector<TComponent*> FManagers;
};
