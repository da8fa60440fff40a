#include "ui/ribbon/groups/RibbonGroupsDockControlViewInfo.h"

#include "ui/bars/Bar.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/itemcontrols/ItemControlViewInfo.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/core/base/Geometry.h"
#include "ui/ribbon/groups/RibbonGroupBarControl.h"
#include "ui/ribbon/groups/RibbonGroupBarControlViewInfo.h"
#include "ui/ribbon/groups/RibbonGroupsDockControl.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

#include <algorithm>
#include <iterator>

namespace {

// The steps a group shrinks by before any group collapses, in order: gallery columns, collapsed
// galleries, large items without captions, large items made small (captions kept).
struct TReductionStep {
    int Kind;
    int Stage;
};
constexpr TReductionStep kStepsBeforeCollapsing[] = {
    {rgrkGalleryColumns, 0}, {rgrkCollapseGallery, 0}, {rgrkItems, 1}, {rgrkItems, 2}};
// Only once every group that may collapse has: small items lose their captions, then all but their
// controls.
constexpr TReductionStep kStepsAfterCollapsing[] = {{rgrkItems, 3}, {rgrkItems, 4}};

constexpr int kScrollStep = 10;

// The large items a group shows large as it is laid out now: none while it is collapsed.
int LargeItemsShown(TovRibbonGroupBarControl* AGroup) {
    if (AGroup->GroupViewInfo()->Collapsed()) return 0;
    TovBarItemLinks* links = AGroup->ItemLinks();
    int count = 0;
    for (int i = 0; links != nullptr && i < links->Count(); ++i) {
        TovBarItemControl* control = links->Items(i)->Control();
        if (control != nullptr && control->ViewInfo() != nullptr &&
            control->ViewInfo()->GetViewLevel() == ivlLargeIconWithText)
            ++count;
    }
    return count;
}

// Whether the group holds an item that may show large, however it is laid out now.
bool HoldsLargeItems(TovRibbonGroupBarControl* AGroup) {
    TovBarItemLinks* links = AGroup->ItemLinks();
    for (int i = 0; links != nullptr && i < links->Count(); ++i)
        if (links->Items(i)->ViewLevels.Contains(ivlLargeIconWithText)) return true;
    return false;
}

int LargeItemsShown(const std::vector<TovRibbonGroupBarControl*>& AGroups) {
    int count = 0;
    for (TovRibbonGroupBarControl* group : AGroups)
        count += LargeItemsShown(group);
    return count;
}

} // namespace

TovRibbonGroupsDockControlViewInfo::TovRibbonGroupsDockControlViewInfo(
    TovRibbonGroupsDockControl* ADockControl)
    : FDockControl(ADockControl) {}

// ---- The groups of the row

bool TovRibbonGroupsDockControlViewInfo::IsGroupInDockControl(TovRibbonTabGroup* AGroup) const {
    TovBar* bar = AGroup != nullptr ? AGroup->ToolBar() : nullptr;
    if (bar == nullptr) return false;
    auto* control = dynamic_cast<TovRibbonGroupBarControl*>(bar->GetControl());
    return control != nullptr && control->GetDockControl() == FDockControl;
}

std::vector<TovRibbonGroupBarControl*> TovRibbonGroupsDockControlViewInfo::GroupBarControls() const {
    std::vector<TovRibbonGroupBarControl*> result;
    TovRibbonTab* tab = FDockControl->Tab();
    if (tab == nullptr) return result;
    for (int i = 0; i < tab->Groups()->Count(); ++i) {
        TovRibbonTabGroup* group = tab->Groups()->Items(i);
        if (IsGroupInDockControl(group))
            result.push_back(static_cast<TovRibbonGroupBarControl*>(
                dynamic_cast<TovRibbonGroupBarControl*>(group->ToolBar()->GetControl())));
    }
    return result;
}

int TovRibbonGroupsDockControlViewInfo::GetGroupCount() const {
    return static_cast<int>(GroupBarControls().size());
}

TovRibbonGroupBarControl* TovRibbonGroupsDockControlViewInfo::GetGroupBarControl(int AIndex) const {
    const std::vector<TovRibbonGroupBarControl*> groups = GroupBarControls();
    return AIndex >= 0 && AIndex < static_cast<int>(groups.size()) ? groups[AIndex] : nullptr;
}

TovRibbonGroupBarControlViewInfo* TovRibbonGroupsDockControlViewInfo::GetGroupViewInfo(int AIndex) const {
    TovRibbonGroupBarControl* control = GetGroupBarControl(AIndex);
    return control != nullptr ? control->GroupViewInfo() : nullptr;
}

int TovRibbonGroupsDockControlViewInfo::GetGap() const {
    TovBarPainter* painter = FDockControl->GetPainter();
    return painter != nullptr ? painter->AutoAlignToolbarOffset() : 0;
}

int TovRibbonGroupsDockControlViewInfo::GetGroupsWidth() const {
    const std::vector<TovRibbonGroupBarControl*> groups = GroupBarControls();
    int width = 0;
    for (TovRibbonGroupBarControl* group : groups)
        width += group->GroupViewInfo()->GetGroupSize().cx;
    if (groups.size() > 1) width += GetGap() * static_cast<int>(groups.size() - 1);
    return width;
}

bool TovRibbonGroupsDockControlViewInfo::GroupsFit(int AWidth) const {
    return GetGroupsWidth() <= AWidth;
}

int TovRibbonGroupsDockControlViewInfo::GetGroupsOffset() const {
    if (!FScrollButtons.Contains(rsbLeft)) return FScrollPosition;
    // The dock is narrowed by the left button: the groups keep their place in the site.
    return FScrollPosition + FDockControl->GetSiteContentOffsets().left - FDockControl->Left();
}

// ---- Layout and reduction

bool TovRibbonGroupsDockControlViewInfo::ReduceGroupsUntilFit(
    const std::vector<TovRibbonGroupBarControl*>& AGroups, bool AAfterCollapsing, int AWidth) {
    const TReductionStep* steps = AAfterCollapsing ? kStepsAfterCollapsing : kStepsBeforeCollapsing;
    const int stepCount = static_cast<int>(AAfterCollapsing ? std::size(kStepsAfterCollapsing)
                                                            : std::size(kStepsBeforeCollapsing));
    // One group at a time from the rightmost, each through every step, so that the groups to the left
    // keep their large items as long as the room allows.
    for (int i = static_cast<int>(AGroups.size()) - 1; i >= 0; --i)
        for (int s = 0; s < stepCount; ++s)
            while (AGroups[i]->GroupViewInfo()->Reduce(steps[s].Kind, steps[s].Stage)) {
                ++FGroupSteps[i];
                if (GroupsFit(AWidth)) return true;
            }
    return GroupsFit(AWidth);
}

bool TovRibbonGroupsDockControlViewInfo::LayOutWith(const std::vector<TovRibbonGroupBarControl*>& AGroups,
                                                    const std::vector<bool>& ACollapsed, int AWidth,
                                                    bool ACaptionsMayGo) {
    // Every try starts from the groups at their full size, so that the row's layout depends on its width
    // alone, never on the widths or densities it was laid out for before.
    FGroupSteps.assign(AGroups.size(), 0);
    for (std::size_t i = 0; i < AGroups.size(); ++i) {
        TovRibbonTabGroup* tabGroup = AGroups[i]->Group();
        TovRibbonGroupBarControlViewInfo* info = AGroups[i]->GroupViewInfo();
        info->RestartLayout(tabGroup != nullptr && tabGroup->Restriction() == rtgrNoExpand);
        info->Calculate();
        if (ACollapsed[i]) info->Reduce(rgrkCollapseGroup, 0);
    }
    if (GroupsFit(AWidth)) return true;
    for (TovRibbonGroupBarControl* group : AGroups)
        group->GroupViewInfo()->PrepareReduction();
    if (ReduceGroupsUntilFit(AGroups, false, AWidth)) return true;
    return ACaptionsMayGo && ReduceGroupsUntilFit(AGroups, true, AWidth);
}

void TovRibbonGroupsDockControlViewInfo::ReduceToFit(const std::vector<TovRibbonGroupBarControl*>& AGroups,
                                                     int AWidth) {
    std::vector<bool> collapsed(AGroups.size(), false);
    if (LayOutWith(AGroups, collapsed, AWidth, false)) return;
    // Whole groups collapse from the right, the fewest that let the others fit.
    std::vector<int> collapsible;
    for (int i = static_cast<int>(AGroups.size()) - 1; i >= 0; --i) {
        TovRibbonTabGroup* tabGroup = AGroups[i]->Group();
        if (tabGroup == nullptr || tabGroup->Restriction() == rtgrNone) collapsible.push_back(i);
    }
    // The fewest groups collapsed that let the others fit, and the ones that fit again reopened. Past
    // that, groups that hold no large item collapse too, one more at a time, where the room they give
    // lets groups with large items reopen: a narrower row that collapsed them reopened those, and a wider
    // one must not show less than it.
    std::vector<bool> best;
    int bestLarge = -1, bestCollapsed = 0;
    for (const int index : collapsible) {
        if (!best.empty() && HoldsLargeItems(AGroups[index])) break;
        collapsed[index] = true;
        if (!LayOutWith(AGroups, collapsed, AWidth, false)) continue;
        std::vector<bool> tried = collapsed;
        ReopenGroupsThatFitAgain(AGroups, tried, AWidth);
        const int large = LargeItemsShown(AGroups);
        const int count = static_cast<int>(std::count(tried.begin(), tried.end(), true));
        if (large > bestLarge || (large == bestLarge && count < bestCollapsed)) {
            best = tried;
            bestLarge = large;
            bestCollapsed = count;
        }
    }
    if (!best.empty()) {
        LayOutWith(AGroups, best, AWidth, false);
        return;
    }
    // Every group that may collapse has: the commands left open give up their captions, and a row that
    // still does not fit scrolls.
    LayOutWith(AGroups, collapsed, AWidth, true);
}

void TovRibbonGroupsDockControlViewInfo::ReopenGroupsThatFitAgain(
    const std::vector<TovRibbonGroupBarControl*>& AGroups, std::vector<bool>& ACollapsed, int AWidth) {
    // A group collapsed early may fit again beside a wider one collapsed after it, but only where it takes
    // no large item from the groups already open. They are tried from the one that takes the least room
    // open, the leftmost first among equals: tried from the left, a narrower group further right opened
    // only where the room fell between the two groups' needs, a few pixels that the text's hinting moves
    // from one density to another.
    const auto stepsOfOthers = [&](int AIndex) {
        int steps = 0;
        for (std::size_t i = 0; i < FGroupSteps.size(); ++i)
            if (static_cast<int>(i) != AIndex) steps += FGroupSteps[i];
        return steps;
    };
    int steps = stepsOfOthers(-1);
    struct TCandidate {
        int Index;
        int OpenWidth;
    };
    std::vector<TCandidate> candidates;
    for (std::size_t i = 0; i < AGroups.size(); ++i) {
        if (!ACollapsed[i]) continue;
        TovRibbonGroupBarControlViewInfo* info = AGroups[i]->GroupViewInfo();
        info->RestartLayout(false);
        info->Calculate();
        candidates.push_back(TCandidate{static_cast<int>(i), info->GetGroupSize().cx});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const TCandidate& A, const TCandidate& B) { return A.OpenWidth < B.OpenWidth; });
    bool laidOut = false;
    for (const TCandidate& candidate : candidates) {
        ACollapsed[candidate.Index] = false;
        laidOut = LayOutWith(AGroups, ACollapsed, AWidth, false) && stepsOfOthers(candidate.Index) <= steps;
        if (laidOut)
            steps = stepsOfOthers(-1);
        else
            ACollapsed[candidate.Index] = true;
    }
    // The groups stay as the last try that fit left them.
    if (!laidOut) LayOutWith(AGroups, ACollapsed, AWidth, false);
}

void TovRibbonGroupsDockControlViewInfo::Calculate(const TRect& ABounds) {
    if (FCalculating) return;
    struct TGuard {
        bool& Flag;
        explicit TGuard(bool& AFlag) : Flag(AFlag) { Flag = true; }
        ~TGuard() { Flag = false; }
    } guard(FCalculating);
    const int width = uiWidthOfRect(ABounds);
    const std::vector<TovRibbonGroupBarControl*> groups = GroupBarControls();
    try {
        for (TovRibbonGroupBarControl* group : groups) {
            TovRibbonTabGroup* tabGroup = group->Group();
            group->GroupViewInfo()->InitializeLayout(tabGroup != nullptr &&
                                                     tabGroup->Restriction() == rtgrNoExpand);
        }
        for (TovRibbonGroupBarControl* group : groups)
            group->GroupViewInfo()->Calculate();
        if (!GroupsFit(width)) ReduceToFit(groups, width);
    } catch (...) {
        for (TovRibbonGroupBarControl* group : groups)
            group->GroupViewInfo()->FinishLayout();
        throw;
    }
    for (TovRibbonGroupBarControl* group : groups)
        group->GroupViewInfo()->FinishLayout();
    CalculateScrollButtons(width);
    for (TovRibbonGroupBarControl* group : groups)
        group->GroupViewInfo()->NotifyCollapsedChange();
}

// ---- Scrolling

void TovRibbonGroupsDockControlViewInfo::CalculateScrollButtons(int AAvailableWidth) {
    const int total = GetGroupsWidth();
    if (AAvailableWidth >= total) {
        FScrollButtons = {};
        FScrollPosition = 0;
        return;
    }
    const bool left = FScrollButtons.Contains(rsbLeft), right = FScrollButtons.Contains(rsbRight);
    if (!left && !right) {
        FScrollButtons = {rsbRight};
    } else if (left && !right) {
        // Fully scrolled: pin the end of the row to the right edge.
        FScrollPosition = AAvailableWidth - total;
    } else if (left && right && AAvailableWidth >= total + FScrollPosition) {
        FScrollButtons = {rsbLeft};
        FScrollPosition = AAvailableWidth - total;
    }
}

void TovRibbonGroupsDockControlViewInfo::Scroll(int ADelta, int AAvailableWidth) {
    const int total = GetGroupsWidth();
    FScrollPosition += ADelta;
    if (FScrollPosition > 0)
        FScrollPosition = 0;
    else
        FScrollPosition = std::max(FScrollPosition, AAvailableWidth - total);
    FScrollButtons = {};
    if (FScrollPosition < 0) FScrollButtons.Include(rsbLeft);
    if (AAvailableWidth < total + FScrollPosition) FScrollButtons.Include(rsbRight);
    if (TovRibbonTab* tab = FDockControl->Tab()) tab->UpdateDockControlBounds();
}

void TovRibbonGroupsDockControlViewInfo::ScrollGroups(bool AMoveLeft, int AAvailableWidth) {
    Scroll(AMoveLeft ? -kScrollStep : kScrollStep, AAvailableWidth);
}

void TovRibbonGroupsDockControlViewInfo::ResetScrollInfo() {
    FScrollPosition = 0;
    FScrollButtons = {};
}
