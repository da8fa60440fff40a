// The layout state of one ribbon group for one pass of the groups row: whether it shows as one collapsed
// button, the size its items take (ContentSize) and its frame takes (NonContentSize), the layout
// calculator of the pass, and the key-tip base lines of its rows. The groups row drives it:
// InitializeLayout, Calculate, optionally any number of tries (RestartLayout, Calculate, PrepareReduction and
// Reduce), FinishLayout, NotifyCollapsedChange.
#pragma once

#include "ui/bars/controls/CustomBarControlViewInfo.h"
#include "ui/ribbon/groups/RibbonGroupLayoutCalculator.h"

#include <memory>
#include <vector>

class TovRibbonGroupBarControl;

// What a reduction step of the groups row asks of a group.
enum TovRibbonGroupReduceKind {
    rgrkGalleryColumns = 0,
    rgrkCollapseGallery = 1,
    rgrkItems = 2,
    rgrkCollapseGroup = 3
};

class TovRibbonGroupBarControlViewInfo : public TCustomovBarControlViewInfo {
public:
    explicit TovRibbonGroupBarControlViewInfo(TovRibbonGroupBarControl* AControl);
    ~TovRibbonGroupBarControlViewInfo() override;

    TovRibbonGroupBarControl* GroupBarControl() const { return FGroupBarControl; }

    // The groups row computes the layout; the bar window's own pass lists nothing new.
    void ComputeLayout() override {}

    // ---- One pass of the groups row
    virtual void InitializeLayout(bool ACollapsed);
    // Lays the group out afresh within the pass, its items back at their largest forms: the row tries
    // more than one arrangement of collapsed groups before it settles.
    void RestartLayout(bool ACollapsed);
    virtual void Calculate();
    void PrepareReduction();
    // Kind 0 gallery columns, 1 collapse a gallery, 2 items at AStage, 3 collapse the group; whether the
    // group changed (collapsing the group always answers False).
    bool Reduce(int AKind, int AStage);
    virtual void FinishLayout();
    void NotifyCollapsedChange();

    bool Collapsed() const { return FCollapsed; }
    bool CollapsedBefore() const { return FCollapsedBefore; }
    TSize ContentSize{0, 0};
    TSize NonContentSize{0, 0};
    int GroupRowHeight() const { return FGroupRowHeight; }
    // ContentSize + NonContentSize.
    TSize GetGroupSize() const;
    IovRibbonGroupLayoutCalculator* LayoutCalculator() const { return FLayoutCalculator.get(); }

    // The visible item controls' view information, in link order, as the calculator sees them.
    int ItemCount() const { return static_cast<int>(FItems.size()); }
    IovBarItemControlViewInfo* Item(int AIndex) const { return FItems[AIndex]; }

    // ---- Key-tip base lines (screen coordinates): rows 0..2 and the bottom line. A group without a
    // visible window, or a row outside 0..2, has none: the answer is False (debug builds stop here).
    bool GetRowKeyTipLine(int AIndex, int& ALine);
    bool GetBottomKeyTipLine(int& ALine);

protected:
    virtual std::unique_ptr<IovRibbonGroupLayoutCalculator> CreateLayoutCalculator();
    virtual void CalculateKeyTipLines();
    virtual TSize GetNonContentSize();
    void RebuildVisibleItems();

private:
    friend class TovRibbonGroupBarControlViewInfoHelper;
    bool KeyTipLinesAvailable();

    TovRibbonGroupBarControl* FGroupBarControl;
    bool FCollapsed = false;
    bool FCollapsedBefore = false;
    int FGroupRowHeight = 0;
    std::unique_ptr<IovRibbonGroupLayoutCalculator> FLayoutCalculator;
    std::vector<IovBarItemControlViewInfo*> FItems;
    int FKeyTipLines[4] = {0, 0, 0, 0};
    bool FKeyTipLinesCalculated = false;
};

// The group as the layout calculator sees it: its items, minimum width and spacings, and where the
// content size and separators go.
class TovRibbonGroupBarControlViewInfoHelper : public IovRibbonGroupViewInfo {
public:
    explicit TovRibbonGroupBarControlViewInfoHelper(TovRibbonGroupBarControlViewInfo* AViewInfo)
        : FViewInfo(AViewInfo) {}

    void AddSeparator(const TovRibbonGroupSeparator& ASeparator) override;
    void DeleteSeparators() override;
    TSize GetContentSize() override { return FViewInfo->ContentSize; }
    int GetItemCount() override { return FViewInfo->ItemCount(); }
    IovBarItemControlViewInfo* GetItem(int AIndex) override { return FViewInfo->Item(AIndex); }
    int GetMinWidth() override;
    TovRibbonGroupSpacings GetSpacings() override;
    int GetSeparatorCount() override { return FViewInfo->SeparatorCount(); }
    TovRibbonGroupSeparator GetSeparator(int AIndex) override;
    void SetContentSize(const TSize& ASize) override { FViewInfo->ContentSize = ASize; }
    void SetSeparator(int AIndex, const TovRibbonGroupSeparator& ASeparator) override;

private:
    TovRibbonGroupBarControlViewInfo* FViewInfo;
};
