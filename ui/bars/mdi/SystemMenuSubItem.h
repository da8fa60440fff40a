// The item that stands for a maximized MDI child's system menu at the front of the frame's main menu:
// a sub-item that knows the child window whose menu it drops down. The manager makes and frees it as the
// active child is maximized and restored; it is internal (kept out of the manager's item list and the
// stored layout). Each time its menu opens, its links are made again from the child's current system
// menu.
#pragma once

#include "platform/rtl/WeakLink.h"
#include "platform/rtl/WinTypes.h"
#include "ui/bars/BarSubItems.h"
#include "ui/bars/itemcontrols/SubItemControl.h"

#include <vector>

class TovBarItemLinks;

class TSystemMenuSubItem : public TCustomovBarSubItem {
public:
    using TCustomovBarSubItem::TCustomovBarSubItem;
    ~TSystemMenuSubItem() override;

    HWND MDIChild() const { return FMDIChild; }
    void SetMDIChild(HWND AValue) { FMDIChild = AValue; }
    // Frees the entries of the last build and makes them again from the child's system menu: buttons
    // that send the child their command, sub-items for sub-menus, a group line after each separator.
    void RebuildLinks();

private:
    void AddMenuEntries(HMENU AMenu, TovBarItemLinks* ALinks);
    void ClearEntries();

    HWND FMDIChild = nullptr;
    std::vector<TWeakLink<TovBarItem>> FEntries;
};

// Its control on the main menu: the child's small icon, which drops the menu down; a double click sends
// the child the default command of its system menu.
class TSystemMenuSubItemControl : public TovBarSubItemControl {
public:
    using TovBarSubItemControl::TovBarSubItemControl;

    TSystemMenuSubItem* SystemMenuItem() const;
    // The child's small icon (else its large one), null without either.
    HICON ChildIcon() const;

    void CreateSubMenuControl() override;
    // Never while an item is dragged.
    void ControlActivate(bool AImmediately, bool AByMouse) override;
    bool CanSelect() const override;
    void DblClick() override;
    void DoPaint(const TRect& R, TovBarItemPaintType APaintType) override;
    int GetHeight() const override;
    int GetWidth() const override;
};

extern const TovBarItemControlClass ovSystemMenuSubItemControlClass;
