// The layout of a tab's groups row: the groups in one row, shrunk one group at a time from the rightmost
// until the row fits, and the scroll state of a row that still does not fit (which of the site's
// two scroll buttons show, and how far the row is scrolled).
#pragma once

#include "platform/rtl/Set.h"
#include "platform/rtl/WinTypes.h"

#include <vector>

class TovRibbonGroupsDockControl;
class TovRibbonGroupBarControl;
class TovRibbonGroupBarControlViewInfo;
class TovRibbonTabGroup;

enum TovRibbonScrollButton { rsbLeft, rsbRight };
using TovRibbonScrollButtons = Set<TovRibbonScrollButton, 2>;

class TovRibbonGroupsDockControlViewInfo {
public:
    explicit TovRibbonGroupsDockControlViewInfo(TovRibbonGroupsDockControl* ADockControl);
    virtual ~TovRibbonGroupsDockControlViewInfo() = default;

    TovRibbonGroupsDockControl* DockControl() const { return FDockControl; }
    TovRibbonScrollButtons ScrollButtons() const { return FScrollButtons; }
    // Horizontal scroll offset of the row (0 unscrolled, negative once scrolled right).
    int ScrollPosition() const { return FScrollPosition; }

    // Fits the groups into ABounds' width (shrinking as needed), recomputes scrolling and reports groups
    // that changed between collapsed and expanded to the ribbon.
    virtual void Calculate(const TRect& ABounds);
    virtual void CalculateScrollButtons(int AAvailableWidth);
    // Moves the row by ADelta within AAvailableWidth and places the groups again.
    virtual void Scroll(int ADelta, int AAvailableWidth);
    // One step of 10 pixels: to the left (the right-hand button) or to the right.
    virtual void ScrollGroups(bool AMoveLeft, int AAvailableWidth);
    void ResetScrollInfo();

    // The groups whose toolbar window lies in this row, in the tab's order.
    int GetGroupCount() const;
    TovRibbonGroupBarControlViewInfo* GetGroupViewInfo(int AIndex) const;
    TovRibbonGroupBarControl* GetGroupBarControl(int AIndex) const;
    bool IsGroupInDockControl(TovRibbonTabGroup* AGroup) const;
    // The groups' widths with one gap between neighbours.
    int GetGroupsWidth() const;
    bool GroupsFit(int AWidth) const;
    // The x of the first group in the dock's client coordinates.
    int GetGroupsOffset() const;
    // The space between two neighbouring groups.
    int GetGap() const;
    // Inside Calculate: frames that change as groups collapse must not start another layout.
    bool IsCalculating() const { return FCalculating; }

private:
    std::vector<TovRibbonGroupBarControl*> GroupBarControls() const;
    // Shrinks the groups from the rightmost, each through every step in turn (those before groups
    // collapse, or those after); True when the row fits.
    bool ReduceGroupsUntilFit(const std::vector<TovRibbonGroupBarControl*>& AGroups, bool AAfterCollapsing,
                              int AWidth);
    // Lays the groups out from their full size with the marked ones collapsed, shrinking the open ones as
    // far as the row needs (their captions kept unless ACaptionsMayGo); True when the row fits.
    bool LayOutWith(const std::vector<TovRibbonGroupBarControl*>& AGroups,
                    const std::vector<bool>& ACollapsed, int AWidth, bool ACaptionsMayGo);
    // The row is too wide at full size: the fewest items and groups reduced that make it fit.
    void ReduceToFit(const std::vector<TovRibbonGroupBarControl*>& AGroups, int AWidth);
    // After groups collapsed: each collapsed group that fits again beside the others, at no more
    // reduction of theirs, opens.
    void ReopenGroupsThatFitAgain(const std::vector<TovRibbonGroupBarControl*>& AGroups,
                                  std::vector<bool>& ACollapsed, int AWidth);

    TovRibbonGroupsDockControl* FDockControl;
    TovRibbonScrollButtons FScrollButtons;
    int FScrollPosition = 0;
    bool FCalculating = false;
    // The reduction steps each group took in the current try of the layout.
    std::vector<int> FGroupSteps;
};
