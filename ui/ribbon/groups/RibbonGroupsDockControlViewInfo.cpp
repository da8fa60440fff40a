#include "ui/ribbon/groups/RibbonGroupsDockControlViewInfo.h"

#include "ui/bars/Bar.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/core/base/Geometry.h"
#include "ui/ribbon/groups/RibbonGroupBarControl.h"
#include "ui/ribbon/groups/RibbonGroupBarControlViewInfo.h"
#include "ui/ribbon/groups/RibbonGroupsDockControl.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

#include <algorithm>

namespace {

// The reduction steps in the order the row takes them: gallery columns, collapsed galleries, large items
// made small (captions kept), whole groups collapsed to their buttons (whose popups show the captions),
// and only then items that lose their captions (in groups that may not collapse).
struct TReductionStep {
    int Kind;
    int Stage;
};
constexpr TReductionStep kReductionSteps[] = {
    {rgrkGalleryColumns, 0}, {rgrkCollapseGallery, 0}, {rgrkItems, 1}, {rgrkItems, 2},
    {rgrkCollapseGroup, 0},  {rgrkItems, 3},           {rgrkItems, 4}};

constexpr int kScrollStep = 10;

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

bool TovRibbonGroupsDockControlViewInfo::ReduceUntilFits(
    const std::vector<TovRibbonGroupBarControl*>& AGroups, int AKind, int AStage, int AWidth) {
    for (int i = static_cast<int>(AGroups.size()) - 1; i >= 0;) {
        const bool changed = AGroups[i]->GroupViewInfo()->Reduce(AKind, AStage);
        if (GroupsFit(AWidth)) return true;
        // The same group again while it still shrinks, else the one to its left.
        if (!changed) --i;
    }
    return false;
}

void TovRibbonGroupsDockControlViewInfo::ExpandGroupsThatFitAgain(
    const std::vector<TovRibbonGroupBarControl*>& AGroups, int AWidth) {
    // The groups collapse from the right until the row fits; one collapsed early may fit again beside
    // the ones collapsed after it, and shows its captions rather than leaving the room empty. They are
    // tried from the one that takes the least room open, the leftmost first among equals: tried from the
    // left, a narrower group further right opened only where the room fell between the two groups' needs,
    // a few pixels that the text's hinting moves from one density to another.
    struct TCandidate {
        TovRibbonGroupBarControl* Group;
        int Growth;
    };
    std::vector<TCandidate> candidates;
    for (TovRibbonGroupBarControl* group : AGroups) {
        TovRibbonGroupBarControlViewInfo* info = group->GroupViewInfo();
        const int collapsedWidth = info->GetGroupSize().cx;
        if (!info->ExpandAfterReduction()) continue;
        candidates.push_back(TCandidate{group, info->GetGroupSize().cx - collapsedWidth});
        info->Reduce(rgrkCollapseGroup, 0);
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const TCandidate& A, const TCandidate& B) { return A.Growth < B.Growth; });
    for (const TCandidate& candidate : candidates)
        if (candidate.Group->GroupViewInfo()->ExpandAfterReduction() && !GroupsFit(AWidth))
            candidate.Group->GroupViewInfo()->Reduce(rgrkCollapseGroup, 0);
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
        if (!GroupsFit(width)) {
            for (TovRibbonGroupBarControl* group : groups)
                group->GroupViewInfo()->PrepareReduction();
            for (const TReductionStep& step : kReductionSteps)
                if (ReduceUntilFits(groups, step.Kind, step.Stage, width)) {
                    if (step.Kind == rgrkCollapseGroup) ExpandGroupsThatFitAgain(groups, width);
                    break;
                }
        }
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
