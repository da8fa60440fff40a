// The gallery-wide options (selection mode, columns, hints, spacing of groups and borders) and the two
// place options: what a gallery does inside a ribbon group and what it does in a menu or its drop-down.
// Several gallery-wide properties are only doors to a place's value; they are stored there.
#pragma once

#include "ui/ribbon/gallery/GalleryBaseOptions.h"

class TovInMenuGalleryOptions;
class TovInRibbonGalleryOptions;

using TovRibbonGallerySelectionModeEvent = TEvent<TObject*, bool>;

class TovCustomRibbonGalleryOptions : public TovRibbonGalleryBaseOptions {
public:
    explicit TovCustomRibbonGalleryOptions(TovCustomRibbonGalleryItem* AGalleryItem);

    TovRibbonGalleryItemSelectionMode ItemSelectionMode() const { return FItemSelectionMode; }
    // The selection-mode event comes first (AReduce: leaving a mode other than single for single or
    // single-in-group), then the value is stored.
    void SetItemSelectionMode(TovRibbonGalleryItemSelectionMode AValue);
    bool ItemAllowDeselect() const { return FItemAllowDeselect; }
    void SetItemAllowDeselect(bool AValue);
    bool ShowItemHint() const { return FShowItemHint; }
    void SetShowItemHint(bool AValue);
    // Kept for forms that set it; the gallery decides about its scroll bar by its place.
    bool ShowScrollbar = true;
    int ColumnCount() const { return FColumnCount; }
    void SetColumnCount(int AValue);
    int SpaceBetweenGroups() const { return FSpaceBetweenGroups; }
    void SetSpaceBetweenGroups(int AValue);
    int SpaceBetweenItemsAndBorder() const { return FSpaceBetweenItemsAndBorder; }
    void SetSpaceBetweenItemsAndBorder(int AValue);

    // ---- Doors to the place options (not stored here)
    bool CanCollapse() const;
    void SetCanCollapse(bool AValue);
    bool Collapsed() const;
    void SetCollapsed(bool AValue);
    int MinColumnCount() const;
    void SetMinColumnCount(int AValue);
    TuiItemSize* ItemSizeInRibbon() const;
    void SetItemSizeInRibbon(TuiItemSize* AValue);
    int RowCount() const;
    void SetRowCount(int AValue);
    bool EqualItemSizeInAllGroups() const;
    void SetEqualItemSizeInAllGroups(bool AValue);
    TovRibbonGallerySubmenuResizing SubmenuResizing() const;
    // Stored in the menu options without a change notice.
    void SetSubmenuResizing(TovRibbonGallerySubmenuResizing AValue);

    bool IsItemSelectionModeStored() const { return FItemSelectionMode != gsmSingle; }
    bool IsColumnCountStored() const { return FColumnCount != 5; }
    bool IsSpaceBetweenItemsAndBorderStored() const { return FSpaceBetweenItemsAndBorder != 1; }

    void Assign(TPersistent* Source) override;

    TovRibbonGallerySelectionModeEvent OnSelectionModeChanged;
    TNotifyEvent OnColumnCountChanged;

protected:
    void ImagesChanged() override;

private:
    TovRibbonGalleryItemSelectionMode FItemSelectionMode = gsmSingle;
    bool FItemAllowDeselect = false;
    bool FShowItemHint = true;
    int FColumnCount = 5;
    int FSpaceBetweenGroups = 0;
    int FSpaceBetweenItemsAndBorder = 1;
};

class TovRibbonGalleryOptions : public TovCustomRibbonGalleryOptions {
public:
    using TovCustomRibbonGalleryOptions::TovCustomRibbonGalleryOptions;
};

class TovInRibbonGalleryOptions : public TPersistent {
public:
    TovInRibbonGalleryOptions();
    ~TovInRibbonGalleryOptions() override;

    bool AlwaysShowItemCaption() const { return FAlwaysShowItemCaption; }
    void SetAlwaysShowItemCaption(bool AValue);
    bool CanCollapse() const { return FCanCollapse; }
    void SetCanCollapse(bool AValue);
    bool Collapsed() const { return FCollapsed; }
    void SetCollapsed(bool AValue);
    TuiItemSize* ItemSize() const { return FItemSize.get(); }
    void SetItemSize(TuiItemSize* AValue);
    int MinColumnCount() const { return FMinColumnCount; }
    // Values below 1 become 1; a change fires only the column-count event.
    void SetMinColumnCount(int AValue);
    bool IsMinColumnCountStored() const { return FMinColumnCount != 2; }
    void Assign(TPersistent* Source) override;

    TNotifyEvent OnChanged;
    TNotifyEvent OnMinColumnCountChanged;

private:
    void Changed() { OnChanged(this); }
    void ItemSizeChanged(TObject*) { Changed(); }

    bool FAlwaysShowItemCaption = false;
    bool FCanCollapse = true;
    bool FCollapsed = false;
    std::unique_ptr<TuiItemSize> FItemSize;
    int FMinColumnCount = 2;
};

class TovInMenuGalleryOptions : public TPersistent {
public:
    TovInMenuGalleryOptions();
    ~TovInMenuGalleryOptions() override;

    bool CollapsedInSubmenu() const { return FCollapsedInSubmenu; }
    void SetCollapsedInSubmenu(bool AValue);
    // A plain value: changing it needs no new layout.
    TovRibbonGallerySubmenuResizing DropDownGalleryResizing = gsrWidthAndHeight;
    bool EqualItemSizeInAllGroups() const { return FEqualItemSizeInAllGroups; }
    void SetEqualItemSizeInAllGroups(bool AValue);
    TovRibbonGalleryItemPullHighlightingMode ItemPullHighlightingMode() const {
        return FItemPullHighlightingMode;
    }
    void SetItemPullHighlightingMode(TovRibbonGalleryItemPullHighlightingMode AValue);
    TuiItemSize* ItemSize() const { return FItemSize.get(); }
    void SetItemSize(TuiItemSize* AValue);
    TovRibbonGalleryGroupItemTextKind ItemTextKind() const { return FItemTextKind; }
    void SetItemTextKind(TovRibbonGalleryGroupItemTextKind AValue);
    int RowCount() const { return FRowCount; }
    // Values below 0 become 0.
    void SetRowCount(int AValue);
    bool IsItemSizeStored() const;
    void Assign(TPersistent* Source) override;

    TNotifyEvent OnChanged;

private:
    void Changed() { OnChanged(this); }
    void ItemSizeChanged(TObject*) { Changed(); }

    bool FCollapsedInSubmenu = true;
    bool FEqualItemSizeInAllGroups = true;
    TovRibbonGalleryItemPullHighlightingMode FItemPullHighlightingMode = iphmNone;
    std::unique_ptr<TuiItemSize> FItemSize;
    TovRibbonGalleryGroupItemTextKind FItemTextKind = itkCaption;
    int FRowCount = 0;
};
