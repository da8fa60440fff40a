// Groups made of fake items for the group layout's tests: each item answers the widths of its forms
// from a table, and a gallery answers its width from its column count.
#pragma once

#include "ui/bars/itemcontrols/ItemControlViewInfo.h"
#include "ui/ribbon/groups/RibbonGroupLayoutCalculator.h"

#include <array>
#include <memory>
#include <vector>

namespace ribbon_groups_test {

// One item as the group layout sees it. The first block of fields is what a test sets up, the
// second is what the layout writes back through the setters, and the getters return the fields
// unchanged. A test can therefore run the layout and compare Bounds, Level or Row directly.
class TFakeItem : public IovBarItemControlViewInfo {
public:
    // Widths of the five forms (large with text, large control only, small with text, small icon,
    // control only); a form left out of AAllowed is never asked for.
    TFakeItem(TovBarItemViewLevels AAllowed, std::array<int, 5> AWidths)
        : Allowed(AAllowed), Widths(AWidths) {}

    TovBarItemViewLevels Allowed;
    // Indexed by view level, so the order of the five widths has to match the order of the
    // enumeration.
    std::array<int, 5> Widths;
    TovBarItemPosition Position = ipBeginsNewRow;
    TovBarButtonGroupPosition GroupPosition = bgpNone;
    TovBarItemViewLevel GroupLevel = ivlSmallIcon;
    TovBarItemAlign Align = iaLeft;
    bool Separator = false;
    bool Distributed = false;
    bool Primary = false;

    // The starting values, such as a row of -1 and the default level, let a test tell an item that
    // the layout has not touched from one that it has placed.
    TRect Bounds{0, 0, 0, 0};
    TovBarItemViewLevel Level = ivlDefault;
    TovBarButtonGroupPlace Place = bgpNoGroup;
    int Row = -1;
    int ColumnRowCount = 0;
    // Counts the calls to CalculateViewInfo, which does nothing else here.
    int Calculated = 0;

    void CalculateViewInfo() override { ++Calculated; }
    TovBarItemAlign GetAlign() override { return Align; }
    TovBarItemViewLevels GetAllowedViewLevels() override { return Allowed; }
    void GetBounds(TRect& R) override { R = Bounds; }
    int GetColumnRowCount() override { return ColumnRowCount; }
    bool GetDistributed() override { return Distributed; }
    TovBarItemPosition GetPosition() override { return Position; }
    TovBarButtonGroupPosition GetPositionInButtonGroup() override { return GroupPosition; }
    TovBarButtonGroupPlace GetRealPositionInButtonGroup() override { return Place; }
    int GetRow() override { return Row; }
    TovBarItemViewLevel GetViewLevel() override { return Level; }
    TovBarItemViewLevel GetViewLevelForButtonGroup() override { return GroupLevel; }
    int GetWidth(TovBarItemViewLevel ALevel) override;
    bool HasSeparator() override { return Separator; }
    bool IsPrimaryForDistribution() override { return Primary; }
    bool SupportsColumnLayout(bool ACheckCollapsed, IovBarColumnLayoutViewInfo*& AViewInfo) override;
    void SetBounds(const TRect& R) override { Bounds = R; }
    void SetColumnRowCount(int AValue) override { ColumnRowCount = AValue; }
    void SetDistributed(bool AValue) override { Distributed = AValue; }
    void SetRealPositionInButtonGroup(TovBarButtonGroupPlace AValue) override { Place = AValue; }
    void SetRow(int AValue) override { Row = AValue; }
    void SetViewLevel(TovBarItemViewLevel AValue) override { Level = AValue; }
};

// An in-ribbon gallery: ColumnWidth a column plus 10 for its scroll buttons; collapsed it is a large button
// (Widths[0]).
class TFakeGallery : public TFakeItem, public IovBarColumnLayoutViewInfo {
public:
    // The gallery starts expanded at its maximum column count, so a layout that runs short of room
    // has to reduce Columns or collapse it. The only table width is 40, used while it is
    // collapsed.
    TFakeGallery(int AMinColumns, int AMaxColumns, int AColumnWidth, bool ACanCollapse = true)
        : TFakeItem(TovBarItemViewLevels{ivlLargeIconWithText}, {40, 0, 0, 0, 0}), MinColumns(AMinColumns),
          MaxColumns(AMaxColumns), ColumnWidth(AColumnWidth), Collapsible(ACanCollapse),
          Columns(AMaxColumns) {}

    int MinColumns;
    int MaxColumns;
    int ColumnWidth;
    bool Collapsible;
    int Columns;
    bool Collapsed = false;

    bool IsCollapsed() override { return Collapsed; }
    // The view level plays no part: an expanded gallery's width follows from its current columns
    // alone.
    int GetColumnLayoutWidth(TovBarItemViewLevel) override { return GetWidthForColumnCount(Columns); }
    bool CanCollapse() override { return Collapsible; }
    void SetCollapsed(bool AValue) override { Collapsed = AValue; }
    int GetColumnCount() override { return Columns; }
    // Stores the value without holding it between MinColumns and MaxColumns, so a count out of
    // range set by the layout stays visible to the test.
    void SetColumnCount(int AValue) override { Columns = AValue; }
    int GetMinColumnCount() override { return MinColumns; }
    int GetMaxColumnCount() override { return MaxColumns; }
    // With a ColumnWidth of 30, four columns give 4 * 30 + 10 = 130 and two give 70.
    int GetWidthForColumnCount(int AColumnCount) override { return AColumnCount * ColumnWidth + 10; }
};

// Plays the group for the layout calculator: it supplies the items, spacings and minimum width,
// and stores the separators and content size that the calculator hands back.
class TFakeGroup : public IovRibbonGroupViewInfo {
public:
    // Items are held by pointer, so the references returned by the Add methods stay valid when
    // more items are added. The group owns them, and GetItem only lends them out.
    std::vector<std::unique_ptr<TFakeItem>> Items;
    std::vector<TovRibbonGroupSeparator> Separators;
    TSize ContentSize{0, 0};
    int MinWidth = 0;
    TovRibbonGroupSpacings Spacings{3, 2, 2};

    // A button shown large (with or without caption) or small (with caption, icon only): its widths are
    // 40, 36, 60 + ACaption, 22 and 22.
    TFakeItem& AddButton(int ACaption = 0, TovBarItemViewLevels AAllowed = AllLevels());
    // Also sets the item's level inside a button group to the small form with text, in place of
    // the default icon-only level, so that both ways of asking lead to AWidth.
    TFakeItem& AddSmall(int AWidth, TovBarItemPosition APosition = ipBeginsNewRow);
    TFakeGallery& AddGallery(int AMinColumns, int AMaxColumns, int AColumnWidth, bool ACanCollapse = true);
    TFakeItem& Item(int AIndex) { return *Items[AIndex]; }
    TRect BoundsOf(int AIndex) { return Items[AIndex]->Bounds; }

    // Leaves out ivlControlOnly, so asking a button made with this default for that form throws.
    static TovBarItemViewLevels AllLevels() {
        return {ivlLargeIconWithText, ivlLargeControlOnly, ivlSmallIconWithText, ivlSmallIcon};
    }

    void AddSeparator(const TovRibbonGroupSeparator& ASeparator) override {
        Separators.push_back(ASeparator);
    }
    // Empties the list, so separators added by an earlier run do not mix with those of the next.
    void DeleteSeparators() override { Separators.clear(); }
    TSize GetContentSize() override { return ContentSize; }
    int GetItemCount() override { return static_cast<int>(Items.size()); }
    IovBarItemControlViewInfo* GetItem(int AIndex) override { return Items[AIndex].get(); }
    int GetMinWidth() override { return MinWidth; }
    TovRibbonGroupSpacings GetSpacings() override { return Spacings; }
    int GetSeparatorCount() override { return static_cast<int>(Separators.size()); }
    TovRibbonGroupSeparator GetSeparator(int AIndex) override { return Separators[AIndex]; }
    void SetContentSize(const TSize& ASize) override { ContentSize = ASize; }
    // Replaces a separator that is already there; AIndex must be below GetSeparatorCount, as
    // nothing is checked or added here.
    void SetSeparator(int AIndex, const TovRibbonGroupSeparator& ASeparator) override {
        Separators[AIndex] = ASeparator;
    }
};

} // namespace ribbon_groups_test
