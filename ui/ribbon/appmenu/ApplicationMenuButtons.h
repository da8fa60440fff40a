// The command buttons along the bottom of the application menu ("Options", "Exit"): each names a button
// of the program's bar manager and shows it through an internal item of its own, which never appears
// among the manager's commands. The internal item takes the button's caption, hint, state, pictures,
// screen tip and visibility each time the menu opens, and a click on it runs the button's click.
#pragma once

#include "platform/rtl/Collection.h"
#include "platform/rtl/WeakLink.h"
#include "ui/bars/BarButtons.h"

class TovBarManager;

class TovBarApplicationMenuButtonItem : public TovBarButtonLikeItem {
public:
    // AOwner: the menu's bar manager, which is told to forget the item at once.
    explicit TovBarApplicationMenuButtonItem(TComponent* AOwner);
    ~TovBarApplicationMenuButtonItem() override;

    TovBarButton* Button() const { return FButton; }
    // Watched: a freed button leaves the item empty (and hidden) again.
    void SetButton(TovBarButton* AValue);
    // Copies what the button shows now.
    void SyncWithButton();

    bool GetEnabled() const override;
    // Handles a click: checks that the button is enabled, notifies the manager, fires OnClick.
    void Click() override;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    void ShowNothing();
    TovBarButton* FButton = nullptr;
};

class TovBarApplicationMenuButton : public TCollectionItem {
public:
    explicit TovBarApplicationMenuButton(TCollection* ACollection);
    ~TovBarApplicationMenuButton() override;

    TovBarButton* Item() const;
    void SetItem(TovBarButton* AValue);
    // A fixed width (0: as wide as its content).
    int Width() const;
    void SetWidth(int AValue);
    // The item the menu shows the button through (null when the manager took it with it).
    TovBarApplicationMenuButtonItem* InternalItem() const { return FInternalItem.Get(); }

    void Assign(TPersistent* Source) override;

private:
    TWeakLink<TovBarApplicationMenuButtonItem> FInternalItem;
};

class TovBarApplicationMenuButtons : public TOwnedCollection {
public:
    // AOwner: the menu; AManager: the manager whose items the buttons' internal items are.
    TovBarApplicationMenuButtons(TPersistent* AOwner, TovBarManager* AManager);

    TovBarManager* BarManager() const { return FManager; }
    TovBarApplicationMenuButton* GetItem(int AIndex) const {
        return static_cast<TovBarApplicationMenuButton*>(Items(AIndex));
    }
    TovBarApplicationMenuButton* Add() {
        return static_cast<TovBarApplicationMenuButton*>(TCollection::Add());
    }

private:
    TovBarManager* FManager;
};
