// Lays out a ribbon group: item controls in columns up to three high, plus the sequence of reductions
// applied when the row lacks space (galleries drop columns and then collapse; large items shrink in
// four steps). It only talks to the group via IovRibbonGroupViewInfo and to items via the bars'
// IovBarItemControlViewInfo, and holds no state between layout passes.
#pragma once

#include "platform/rtl/WinTypes.h"
#include "ui/bars/itemcontrols/ItemControlTypes.h"

#include <memory>
#include <vector>

class IovBarItemControlViewInfo;
class IovBarColumnLayoutViewInfo;

// A separator line the layout placed between two items of a group (kind 1: vertical).
struct TovRibbonGroupSeparator {
    TRect Bounds{0, 0, 0, 0};
    int Kind = 0;
};

// The gap kept between a button group and its neighbours, and the space left of and right of the items.
struct TovRibbonGroupSpacings {
    int Gap = 0;
    int Left = 0;
    int Right = 0;
};

// What the layout needs of a group: its visible items, its minimum width, its spacings, and where it
// keeps the content size and the separators the layout places.
class IovRibbonGroupViewInfo {
public:
    virtual ~IovRibbonGroupViewInfo() = default;
    virtual void AddSeparator(const TovRibbonGroupSeparator& ASeparator) = 0;
    virtual void DeleteSeparators() = 0;
    virtual TSize GetContentSize() = 0;
    virtual int GetItemCount() = 0;
    virtual IovBarItemControlViewInfo* GetItem(int AIndex) = 0;
    virtual int GetMinWidth() = 0;
    virtual TovRibbonGroupSpacings GetSpacings() = 0;
    virtual int GetSeparatorCount() = 0;
    virtual TovRibbonGroupSeparator GetSeparator(int AIndex) = 0;
    virtual void SetContentSize(const TSize& ASize) = 0;
    virtual void SetSeparator(int AIndex, const TovRibbonGroupSeparator& ASeparator) = 0;
};

// The operations the groups row asks of a group's layout, in the order it asks them. The Boolean ones
// answer whether they changed something; the group has then been laid out again.
class IovRibbonGroupLayoutCalculator {
public:
    virtual ~IovRibbonGroupLayoutCalculator() = default;
    // Every item to its largest form (galleries open, at their most columns).
    virtual void InitializeLayout(IovRibbonGroupViewInfo* AGroup) = 0;
    // Arranges the items at their current forms and sets the group's content size.
    virtual void CalculateLayout(IovRibbonGroupViewInfo* AGroup) = 0;
    virtual bool CollapseMultiColumnItem(IovRibbonGroupViewInfo* AGroup) = 0;
    virtual bool ReduceMultiColumnItemColumns(IovRibbonGroupViewInfo* AGroup) = 0;
    // AStage 1: large items lose their captions; 2: runs of large items become small where that adds no
    // empty row places; 3 and 4: small items lose their captions, then become control-only.
    virtual bool ReduceItems(IovRibbonGroupViewInfo* AGroup, int AStage) = 0;
    virtual void PrepareReduction(IovRibbonGroupViewInfo* AGroup) = 0;
};

// Where each item sits in its button group (none, first, middle, last, single), stored on the items; the
// quick access toolbar lays its buttons out by the same rule.
void ovCalculateRealPositionsInButtonGroups(const std::vector<IovBarItemControlViewInfo*>& AItems);

class TovRibbonGroupLayoutCalculator : public IovRibbonGroupLayoutCalculator {
public:
    TovRibbonGroupLayoutCalculator(int ARowHeight, int ARowCount);
    ~TovRibbonGroupLayoutCalculator() override;

    void InitializeLayout(IovRibbonGroupViewInfo* AGroup) override;
    void CalculateLayout(IovRibbonGroupViewInfo* AGroup) override;
    bool CollapseMultiColumnItem(IovRibbonGroupViewInfo* AGroup) override;
    bool ReduceMultiColumnItemColumns(IovRibbonGroupViewInfo* AGroup) override;
    bool ReduceItems(IovRibbonGroupViewInfo* AGroup, int AStage) override;
    void PrepareReduction(IovRibbonGroupViewInfo* AGroup) override;

    // The minimum content width of any group at 96 dpi (grown with the screen's density).
    static constexpr int MinGroupWidth = 30;

private:
    // One large item of a run that may become small together, and the one-row items directly before and
    // after it in the run.
    struct TItemInfo {
        IovBarItemControlViewInfo* Item = nullptr;
        int BeforeCount = 0;
        int AfterCount = 0;
    };
    using TSequence = std::vector<TItemInfo>;

    int GroupHeight() const { return FRowHeight * FRowCount; }
    int CurrentItemWidth(int AIndex) const;
    bool IsLarge(int AIndex) const;
    bool IsAlwaysLarge(int AIndex) const;
    bool StartsNewColumn(int AIndex) const;
    bool IsInRowWithOthers(int AIndex, bool AWithFollowing) const;

    void AddSeparatorBefore(int AIndex);
    void PlaceLargeItem(int AIndex);
    void PlaceSmallItems(int AFirst, int ALast);
    void FinishColumn(int ALastIndex);
    void ApplyColumnGapRule(int ALastIndex);
    void AlignRowsInColumn(int AStartIndex, int AEndIndex, int AColumnWidth);
    void DistributeVertically(int AFirst, int ALast);
    void ShiftItem(int AIndex, int ADelta);

    bool IsSequenceEntryReducible(const TSequence& ASequence, int AIndex) const;
    bool ReduceWholeGroupHeight();
    bool ReduceOneRow(TovBarItemViewLevel ALevel);

    int FRowHeight;
    int FRowCount;
    IovRibbonGroupViewInfo* FGroup = nullptr;
    std::vector<IovBarItemControlViewInfo*> FItems;
    int FCurrentWidth = 0;
    int FColumnIndex = -1;
    std::vector<int> FItemColumns;
    std::vector<int> FItemSeparators;
    int FOneRowReductionPosition = -1;
    std::vector<TSequence> FReductionSequences;

    void Bind(IovRibbonGroupViewInfo* AGroup);
};
