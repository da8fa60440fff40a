// The in-place sub-item: in a menu a header whose links open right below it in the same menu when it is
// clicked (and close on the next click), so a long menu can fold its rarer entries away; on a toolbar an
// ordinary sub-item with its drop-down menu.
#pragma once

#include "platform/rtl/ObjectEvent.h"
#include "ui/bars/BarSubItems.h"
#include "ui/bars/containers/ContainerItemControl.h"

class TovBarInPlaceSubItem;
using TovBarInPlaceSubItemEvent = TEvent<TovBarInPlaceSubItem*, TovBarItemLink*>;

class TovBarInPlaceSubItem : public TovBarContainerItem {
public:
    using TovBarContainerItem::TovBarContainerItem;

    // Whether the links show below the item's header in the menus that show it.
    bool Expanded() const { return FExpanded; }
    void SetExpanded(bool AValue);
    // While expanded, the entry right after the block begins a group, so the block stands apart.
    bool KeepBeginGroupWhileExpanded = false;
    // Once per link of the item: after the links appeared, and before they go.
    TovBarInPlaceSubItemEvent OnAfterExpand;
    TovBarInPlaceSubItemEvent OnBeforeCollapse;

    void RemoveListItems(TovBarContainerLinkData* ALinkData) override;
    void AddListItems(TovBarItemLinks* ALinks, TovBarContainerLinkData* ALinkData, int AIndex) override;
    void BeginPopulate() override;
    // The header stays: the links go below it, not in its place.
    bool FirstLinkBeginsGroup() const override { return false; }
    bool CanBeVisible() const override { return true; }
    bool CanMergeWith(TovBarItem* AItem) const override;
    void Assign(TPersistent* Source) override;

private:
    // The entry after the expanded block below ALink begins a group or not.
    void ApplyBeginGroupRule(TovBarItemLink* ALink, bool AValue);
    // Every open menu showing a link of the item makes its entries again, once.
    void RebuildMenus();

    bool FExpanded = false;
    bool FChangingExpanded = false;
};

class TovBarInPlaceSubItemControl : public TovBarContainerItemControl {
public:
    using TovBarContainerItemControl::TovBarContainerItemControl;

    TovBarInPlaceSubItem* InPlaceSubItem() const;

    std::unique_ptr<TovBarItemControlDrawParams> CreateDrawParams() override;
    void CalcDrawParams(bool AFull = true) override;
    // In a menu: toggles the item, keeping the menu open and the header selected.
    void ControlMouseDown(bool AByMouse) override;
    void ControlActivate(bool AImmediately, bool AByMouse) override;
    void DoPaint(const TRect& R, TovBarItemPaintType APaintType) override;
    int GetHeight() const override;
    int GetWidth() const override;
    std::string GetCaption() const override;
    bool CanClick() const override;
    bool CanOpenSubMenu() const override;
    bool IsInSubMenu() const override;
    bool IsDropDown() const override;
    bool IsDropDownKey(WORD AKey) const override;
    void DropDown(bool AByMouse) override;
    bool ExpandsMenuOnDblClick() const override;
};

extern const TovBarItemControlClass ovBarInPlaceSubItemControlClass;
