/*
 * Sizes one ribbon group and hands the resulting rectangles to its item links. A pass starts with
 * InitializeLayout, goes on with Calculate and any PrepareReduction and Reduce steps, and ends
 * with FinishLayout, which drops the calculator. That calculator arranges the items and reaches
 * the group through the helper class at the end. FCollapsed chooses between the arranged items and
 * the single button, while FCollapsedBefore holds the state to compare with. Key tip lines are
 * cached apart from this and computed on demand.
 */
#include "ui/ribbon/groups/RibbonGroupBarControlViewInfo.h"

#include "platform/win/Painting.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/itemcontrols/ItemControlViewInfo.h"
#include "ui/bars/skin/SkinInterface.h"
#include "ui/bars/skin/SkinPartKinds.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/ScreenMetrics.h"
#include "ui/ribbon/groups/RibbonBarPainter.h"
#include "ui/ribbon/groups/RibbonGroupBarControl.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

namespace {

TovRibbonBarPainter* RibbonBarPainterOf(TovCustomRibbon* ARibbon) {
    // Null without a ribbon and also when its painter is of another class, so callers must check
    // and fall back to 0.
    return ARibbon != nullptr ? dynamic_cast<TovRibbonBarPainter*>(ARibbon->BarPainter()) : nullptr;
}

} // namespace

TovRibbonGroupBarControlViewInfo::TovRibbonGroupBarControlViewInfo(TovRibbonGroupBarControl* AControl)
    : TCustomovBarControlViewInfo(AControl), FGroupBarControl(AControl) {}

TovRibbonGroupBarControlViewInfo::~TovRibbonGroupBarControlViewInfo() = default;

TSize TovRibbonGroupBarControlViewInfo::GetGroupSize() const {
    // With content of 100 x 66 and borders adding 4 x 20 the group measures 104 x 86. Both parts
    // are current only after Calculate.
    return TSize{ContentSize.cx + NonContentSize.cx, ContentSize.cy + NonContentSize.cy};
}

std::unique_ptr<IovRibbonGroupLayoutCalculator> TovRibbonGroupBarControlViewInfo::CreateLayoutCalculator() {
    TovCustomRibbon* ribbon = FGroupBarControl->GetRibbon();
    FGroupRowHeight = ribbon != nullptr ? ribbon->GetGroupRowHeight() : 0;
    return std::make_unique<TovRibbonGroupLayoutCalculator>(FGroupRowHeight, 3);
}

TSize TovRibbonGroupBarControlViewInfo::GetNonContentSize() {
    TRect borders{};
    if (TovBarPainter* painter = FGroupBarControl->GetPainter())
        painter->BarBorderSizes(FGroupBarControl->Bar(), FGroupBarControl->DockingStyleOf(), borders, false);
    return TSize{borders.left + borders.right, borders.top + borders.bottom};
}

void TovRibbonGroupBarControlViewInfo::RebuildVisibleItems() {
    FItems.clear();
    Clear();
    TovBarItemLinks* links = FGroupBarControl->ItemLinks();
    if (links == nullptr) return;
    // Two passes over the links: the first only checks, so one missing control leaves both lists
    // empty instead of half filled.
    const int count = links->VisibleItemCount();
    // A group whose links do not all have their controls lays nothing out.
    for (int i = 0; i < count; ++i)
        if (links->VisibleItems(i)->Control() == nullptr) return;
    for (int i = 0; i < count; ++i) {
        TovBarItemControl* control = links->VisibleItems(i)->Control();
        control->SetLastInRow(i == count - 1);
        AppendItemControl(control);
        FItems.push_back(control->ViewInfo());
    }
}

void TovRibbonGroupBarControlViewInfo::InitializeLayout(bool ACollapsed) {
    // Recorded here and not in RestartLayout, so a restart in mid-pass still compares with the
    // state the pass began with.
    FCollapsedBefore = FCollapsed;
    RestartLayout(ACollapsed);
}

void TovRibbonGroupBarControlViewInfo::RestartLayout(bool ACollapsed) {
    FCollapsed = ACollapsed;
    RebuildVisibleItems();
    // Made anew after the items are rebuilt, because InitializeLayout works on the group as it
    // stands now.
    FLayoutCalculator = CreateLayoutCalculator();
    TovRibbonGroupBarControlViewInfoHelper group(this);
    FLayoutCalculator->InitializeLayout(&group);
}

void TovRibbonGroupBarControlViewInfo::Calculate() {
    NonContentSize = GetNonContentSize();
    if (!FCollapsed) {
        // After FinishLayout there is no calculator: an expanded group then renews its border size
        // only and keeps its content size.
        if (!FLayoutCalculator) return;
        TovRibbonGroupBarControlViewInfoHelper group(this);
        FLayoutCalculator->CalculateLayout(&group);
        return;
    }
    TovCustomRibbon* ribbon = FGroupBarControl->GetRibbon();
    TovRibbonBarPainter* painter = RibbonBarPainterOf(ribbon);
    // The collapsed size needs no calculator: the width comes from the painter, the height from
    // the ribbon, and each is 0 if its source is absent.
    ContentSize = TSize{painter != nullptr ? painter->GetCollapsedGroupWidth(FGroupBarControl) : 0,
                        ribbon != nullptr ? ribbon->GetGroupHeight() : 0};
    ClearSeparatorInfos();
    // Emptied so that no item keeps a place from the expanded layout.
    for (IovBarItemControlViewInfo* item : FItems)
        item->SetBounds(TRect{0, 0, 0, 0});
}

void TovRibbonGroupBarControlViewInfo::PrepareReduction() {
    if (!FLayoutCalculator) return;
    TovRibbonGroupBarControlViewInfoHelper group(this);
    FLayoutCalculator->PrepareReduction(&group);
}

bool TovRibbonGroupBarControlViewInfo::Reduce(int AKind, int AStage) {
    TovRibbonTabGroup* tabGroup = FGroupBarControl->Group();
    const TovRibbonTabGroupRestriction restriction = tabGroup != nullptr ? tabGroup->Restriction() : rtgrNone;
    // Collapsing is handled ahead of the other checks, so rtgrNoExpand does not prevent it; only
    // rtgrNoCollapse does.
    if (AKind == rgrkCollapseGroup) {
        if (restriction != rtgrNoCollapse && !FCollapsed) {
            FCollapsed = true;
            Calculate();
        }
        // False whether or not the group has just collapsed; the effect shows in the group's size,
        // not in the result.
        return false;
    }
    // With rtgrNoExpand the finer steps are refused, which leaves collapsing as the only
    // reduction.
    if (restriction == rtgrNoExpand || FCollapsed || !FLayoutCalculator) return false;
    TovRibbonGroupBarControlViewInfoHelper group(this);
    switch (AKind) {
    case rgrkGalleryColumns:
        return FLayoutCalculator->ReduceMultiColumnItemColumns(&group);
    case rgrkCollapseGallery:
        return FLayoutCalculator->CollapseMultiColumnItem(&group);
    case rgrkItems:
        return FLayoutCalculator->ReduceItems(&group, AStage);
    default:
        return false;
    }
}

void TovRibbonGroupBarControlViewInfo::FinishLayout() {
    // The caption or the frame may have moved, so the lines are measured again at the next
    // request.
    FKeyTipLinesCalculated = false;
    FLayoutCalculator.reset();
    if (FCollapsed != FCollapsedBefore && FGroupBarControl->HandleAllocated())
        FGroupBarControl->UpdateFrame();
    TovBarItemLinks* links = FGroupBarControl->ItemLinks();
    if (links == nullptr) return;
    bool changed = false;
    // Begin and end must stay paired, hence the handler below, which ends the update and rethrows
    // when an item fails.
    links->BeginCalcItemRects();
    try {
        for (int i = 0; i < ItemControlCount(); ++i) {
            TovBarItemControl* control = ItemControlAt(i);
            TovBarItemLink* link = control->ItemLink();
            TRect bounds{0, 0, 0, 0};
            // A collapsed group gives its links empty rectangles, whatever the view infos hold.
            if (!FCollapsed) control->ViewInfo()->GetBounds(bounds);
            const RECT old = link->ItemRect;
            if (old.left != bounds.left || old.top != bounds.top || old.right != bounds.right ||
                old.bottom != bounds.bottom) {
                // Only a rectangle that differs in at least one edge is written, so an unchanged
                // layout causes no repaint below.
                link->SetItemRect(bounds);
                changed = true;
            }
        }
    } catch (...) {
        links->EndCalcItemRects();
        throw;
    }
    links->EndCalcItemRects();
    if (changed && FGroupBarControl->HandleAllocated())
        ::InvalidateRect(FGroupBarControl->Handle(), nullptr, FALSE);
}

void TovRibbonGroupBarControlViewInfo::NotifyCollapsedChange() {
    // Compares with the state at the start of the pass, so a group collapsed and restored in
    // between reports nothing.
    if (FCollapsed == FCollapsedBefore) return;
    TovCustomRibbon* ribbon = FGroupBarControl->GetRibbon();
    TovRibbonTabGroup* group = FGroupBarControl->Group();
    if (ribbon == nullptr || group == nullptr) return;
    if (FCollapsed)
        ribbon->DoTabGroupCollapsed(group->Tab(), group);
    else
        ribbon->DoTabGroupExpanded(group->Tab(), group);
    // Told once: the next pass starts from this state.
    FCollapsedBefore = FCollapsed;
}

// ---- Key tips

void TovRibbonGroupBarControlViewInfo::CalculateKeyTipLines() {
    HWND wnd = FGroupBarControl->Handle();
    RECT window{};
    ::GetWindowRect(wnd, &window);
    const TPoint clientTop = FGroupBarControl->ClientToScreenPoint(TPoint{0, 0});
    // The lines are kept as offsets from the window's top, so moving the window does not spoil
    // them. With the client area starting at 3 and the caption at 71, the three row lines are 3,
    // 37 and 71.
    FKeyTipLines[0] = clientTop.y - window.top;
    FKeyTipLines[2] = FGroupBarControl->GetCaptionBounds().top;
    FKeyTipLines[1] = (FKeyTipLines[0] + FKeyTipLines[2]) / 2;
    TovCustomRibbon* ribbon = FGroupBarControl->GetRibbon();
    const int bottomOffset =
        ribbon != nullptr ? ribbon->GetContentOffsets(ovSkinPartCollapsedTabGroup).bottom : 0;
    // The bottom line is measured up from the window's lower edge: a height of 90 and an offset of
    // 5 give 85.
    FKeyTipLines[3] = (window.bottom - window.top) - bottomOffset;
    FKeyTipLinesCalculated = true;
}

bool TovRibbonGroupBarControlViewInfo::KeyTipLinesAvailable() {
    HWND wnd = FGroupBarControl->Handle();
    // A hidden window is refused before anything is measured, so the cache is only ever filled
    // from a visible one.
    if (wnd == nullptr || !::IsWindowVisible(wnd)) return false;
    if (!FKeyTipLinesCalculated) CalculateKeyTipLines();
    return true;
}

bool TovRibbonGroupBarControlViewInfo::GetRowKeyTipLine(int AIndex, int& ALine) {
    // A line of a hidden group, or of a row it has not, is answered with none: no tip is shown.
    const bool available = AIndex >= 0 && AIndex <= 2 && KeyTipLinesAvailable();
    if (!available) return false;
    RECT window{};
    ::GetWindowRect(FGroupBarControl->Handle(), &window);
    // The window's current top turns the stored offset into a screen coordinate; ALine is left
    // untouched when the answer is false.
    ALine = window.top + FKeyTipLines[AIndex];
    return true;
}

bool TovRibbonGroupBarControlViewInfo::GetBottomKeyTipLine(int& ALine) {
    if (!KeyTipLinesAvailable()) return false;
    RECT window{};
    ::GetWindowRect(FGroupBarControl->Handle(), &window);
    // The fourth line has its own method because GetRowKeyTipLine accepts only indexes 0 to 2.
    ALine = window.top + FKeyTipLines[3];
    return true;
}

// ---- The group as the calculator sees it

void TovRibbonGroupBarControlViewInfoHelper::AddSeparator(const TovRibbonGroupSeparator& ASeparator) {
    FViewInfo->AppendSeparatorInfo(ASeparator.Bounds, ASeparator.Kind, nullptr);
}

void TovRibbonGroupBarControlViewInfoHelper::DeleteSeparators() {
    FViewInfo->ClearSeparatorInfos();
}

int TovRibbonGroupBarControlViewInfoHelper::GetMinWidth() {
    TovRibbonBarPainter* painter = RibbonBarPainterOf(FViewInfo->GroupBarControl()->GetRibbon());
    return painter != nullptr ? painter->GetGroupMinWidth(FViewInfo->GroupBarControl()) : 0;
}

TovRibbonGroupSpacings TovRibbonGroupBarControlViewInfoHelper::GetSpacings() {
    TovCustomRibbon* ribbon = FViewInfo->GroupBarControl()->GetRibbon();
    // Without a ribbon the gap falls back to 3 pixels scaled to the screen's DPI.
    const int gap =
        ribbon != nullptr ? ribbon->GetPartSize(ovSkinPartButtonGroupButton) : uiScaleToCurrentDPI(3);
    const int side = uiScaleToCurrentDPI(2);
    return TovRibbonGroupSpacings{gap, side, side};
}

TovRibbonGroupSeparator TovRibbonGroupBarControlViewInfoHelper::GetSeparator(int AIndex) {
    // Handed out by value: changed bounds take effect only when they are put back through
    // SetSeparator.
    TovRibbonGroupSeparator separator;
    separator.Kind = FViewInfo->GetSeparatorInfo(AIndex, separator.Bounds);
    return separator;
}

void TovRibbonGroupBarControlViewInfoHelper::SetSeparator(int AIndex,
                                                          const TovRibbonGroupSeparator& ASeparator) {
    FViewInfo->SetSeparatorInfo(AIndex, ASeparator.Bounds, ASeparator.Kind);
}
