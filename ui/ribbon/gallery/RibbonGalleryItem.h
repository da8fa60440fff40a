// The ribbon gallery item: a sub-item whose links show a grid of picture-and-text choices in captioned
// groups — a few rows inside a ribbon group, every group in a menu or in the drop-down. It owns the groups,
// the filter and the three option objects, decides what a click on a choice means under the selection
// mode, keeps the selected choice, and tells the controls of its links what changed, from a repaint to a
// rebuild of their bar windows.
#pragma once

#include "ui/bars/BarSubItems.h"
#include "ui/ribbon/gallery/GalleryTypes.h"

class TCustomImageList;
class TovCustomRibbonGalleryOptions;
class TovInMenuGalleryOptions;
class TovInRibbonGalleryOptions;
class TovRibbonGalleryFilter;
class TovRibbonGalleryGroup;
class TovRibbonGalleryGroupItem;
class TovRibbonGalleryGroups;
class TovRibbonGalleryOptions;
class TuiClassRef;

using TovRibbonGalleryGroupItemClickEvent = TEvent<TObject*, TovRibbonGalleryGroupItem*>;
using TovRibbonGalleryHotTrackedItemChangedEvent =
    TEvent<TovRibbonGalleryGroupItem*, TovRibbonGalleryGroupItem*>;
using TovRibbonGalleryInitFilterMenuEvent = TEvent<TObject*, TovBarItemLinks*>;

class TovCustomRibbonGalleryItem : public TCustomovBarSubItem {
public:
    explicit TovCustomRibbonGalleryItem(TComponent* AOwner);
    ~TovCustomRibbonGalleryItem() override;
    void BeforeDestruction() override;
    void Loaded() override;

    TovCustomRibbonGalleryOptions* GalleryOptions() const { return FGalleryOptions.get(); }
    void SetGalleryOptions(TovCustomRibbonGalleryOptions* AValue);
    TovRibbonGalleryGroups* GalleryGroups() const { return FGalleryGroups.get(); }
    void SetGalleryGroups(TovRibbonGalleryGroups* AValue);
    TovRibbonGalleryFilter* GalleryFilter() const { return FGalleryFilter.get(); }
    void SetGalleryFilter(TovRibbonGalleryFilter* AValue);
    TovInRibbonGalleryOptions* GalleryInRibbonOptions() const { return FInRibbonOptions.get(); }
    void SetGalleryInRibbonOptions(TovInRibbonGalleryOptions* AValue);
    TovInMenuGalleryOptions* GalleryInMenuOptions() const { return FInMenuOptions.get(); }
    void SetGalleryInMenuOptions(TovInMenuGalleryOptions* AValue);
    // The older name of a stored gallery's groups: read into the groups.
    void ReadGalleryGroups(TovRibbonGalleryGroups* AValue) { SetGalleryGroups(AValue); }

    // The drop-down gallery component whose links the drop-down shows (not owned; forgotten when freed).
    TComponent* DropDownGallery() const { return FDropDownGallery; }
    void SetDropDownGallery(TComponent* AValue);

    // ---- For the controls and view infos
    // Whether the group is laid out, drawn and reachable by keyboard: it must be visible (unless
    // AIgnoreVisible), have items or a shown header, and pass the filter.
    bool IsGroupVisible(int AGroupIndex, bool AIgnoreVisible) const;
    bool HasShowableGroup() const;
    bool IsFilterBandVisible() const;
    void GetFilterCaption(std::string& AText) const;
    // The gallery options' images, else the manager's.
    TCustomImageList* GetImages() const;
    TovRibbonGalleryGroupItem* SelectedGroupItem() const { return FSelectedGroupItem; }
    // Only in single selection; an unchanged item does nothing.
    void SetSelectedGroupItem(TovRibbonGalleryGroupItem* AItem);
    TovRibbonGalleryGroupItem* ClickedGroupItem() const { return FClickedGroupItem; }
    void SetClickedGroupItem(TovRibbonGalleryGroupItem* AItem) { FClickedGroupItem = AItem; }
    TovRibbonGalleryGroupItem* LastClickedGroupItem() const { return FLastClickedGroupItem; }
    // The item an in-ribbon view scrolls into view at its next layout.
    TovRibbonGalleryGroupItem* PendingShowItem() const { return FPendingShowItem; }
    void SetPendingShowItem(TovRibbonGalleryGroupItem* AItem) { FPendingShowItem = AItem; }

    // Rebuilds wait until the outermost unlock, which rebuilds once.
    void LockRebuild(bool AEnter);
    bool IsRebuilding() const { return FRebuilding; }
    void LockGroupItemClickEvents(bool AEnter);
    bool IsGroupItemClickLocked() const { return FGroupItemClickLock > 0; }

    // ---- Change propagation, cheapest first
    // Any option or group change: the layouts go and the bar windows repaint (menus only their gallery).
    void GalleryChanged();
    void RebuildLinks();
    void RepaintFilterBands();
    void ResetLinkLayouts();
    void RefreshBarControls(TovBarControlKinds AKinds = ovAllBarControlKinds) override;
    // A group item is going: nothing keeps pointing at it.
    void RemoveGroupItemReferences(TovRibbonGalleryGroupItem* AItem);

    // ---- Called by the options
    void SelectionModeChanged(bool AReduce);
    void ColumnCountChanged();
    void MinColumnCountChanged();

    // ---- Events the controls fire through the item
    virtual void DoGroupItemClick(TovRibbonGalleryGroupItem* AItem) {}
    virtual void DoInitFilterMenu(TovBarItemLinks* AItemLinks) {}
    virtual const TuiClassRef* GetGroupItemClass() const;
    virtual void GetPlacementErrorText(std::string& AText) const;
    virtual void DoHotTrackedItemChanged(TovRibbonGalleryGroupItem* APrev, TovRibbonGalleryGroupItem* ANew);
    virtual void DoFilterChanged() {}
    TovRibbonGalleryHotTrackedItemChangedEvent OnHotTrackedItemChanged;

    // A menu always; a toolbar while the manager loads or when it is a ribbon group's.
    bool CanBePlacedOn(TovBarPlacement AKind, TovBar* AToolbar, std::string& AErrorText) override;
    std::string GetDefaultCaption() const override;
    std::string GetDefaultHint() const override;
    void DoClick() override;

protected:
    using TOptionsMaker = std::unique_ptr<TovCustomRibbonGalleryOptions> (*)(TovCustomRibbonGalleryItem*);
    // A descendant names the class of its gallery options.
    TovCustomRibbonGalleryItem(TComponent* AOwner, TOptionsMaker AMakeOptions);
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // The group item's own click and then the gallery's group-item event.
    void NotifyGroupItemClicked(TovRibbonGalleryGroupItem* AItem);

private:
    void OptionsChanged(TObject* ASender);
    void GallerySelectionModeChanged(TObject* ASender, bool AReduce);
    void GalleryColumnCountChanged(TObject* ASender) { ColumnCountChanged(); }
    void InRibbonMinColumnCountChanged(TObject* ASender) { MinColumnCountChanged(); }

    std::unique_ptr<TovRibbonGalleryFilter> FGalleryFilter;
    std::unique_ptr<TovRibbonGalleryGroups> FGalleryGroups;
    std::unique_ptr<TovCustomRibbonGalleryOptions> FGalleryOptions;
    std::unique_ptr<TovInRibbonGalleryOptions> FInRibbonOptions;
    std::unique_ptr<TovInMenuGalleryOptions> FInMenuOptions;
    TComponent* FDropDownGallery = nullptr;
    int FRebuildLock = 0;
    bool FRebuilding = false;
    int FGroupItemClickLock = 0;
    bool FDestroying = false;
    TovRibbonGalleryGroupItem* FClickedGroupItem = nullptr;
    TovRibbonGalleryGroupItem* FLastClickedGroupItem = nullptr;
    TovRibbonGalleryGroupItem* FPendingShowItem = nullptr;
    TovRibbonGalleryGroupItem* FSelectedGroupItem = nullptr;
};

class TovRibbonGalleryItem : public TovCustomRibbonGalleryItem {
public:
    explicit TovRibbonGalleryItem(TComponent* AOwner);

    TovRibbonGalleryOptions* GalleryOptions() const;
    TovRibbonGalleryGroups* GalleryCategories() const { return GalleryGroups(); }
    void SetGalleryCategories(TovRibbonGalleryGroups* AValue) { SetGalleryGroups(AValue); }

    TNotifyEvent OnFilterChanged;
    TovRibbonGalleryGroupItemClickEvent OnGroupItemClick;
    TovRibbonGalleryInitFilterMenuEvent OnInitFilterMenu;

    void DoGroupItemClick(TovRibbonGalleryGroupItem* AItem) override;
    void DoInitFilterMenu(TovBarItemLinks* AItemLinks) override;
    void DoFilterChanged() override { OnFilterChanged(this); }
    void UpdateActionLink() override;
};
