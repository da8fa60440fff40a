// Merging ribbons: a ribbon on an MDI child's form gives its tabs, groups and quick access toolbar to the
// ribbon of the frame while the child is merged, and takes them back when it leaves.
#include "ui/ribbon/ribbon/Ribbon.h"

#include "ui/bars/Bar.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarStrings.h"
#include "ui/core/base/Finally.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/ribbon/RibbonContexts.h"
#include "ui/ribbon/ribbon/RibbonMergeData.h"
#include "ui/ribbon/ribbon/RibbonMergeHelper.h"
#include "ui/ribbon/ribbon/RibbonUnitServices.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

#include <vector>

namespace {

// The tab of ARibbon that merges ASource: the first of the same kind, outside any context, with the same
// caption (letter case counts).
TovRibbonTab* FindMergeTargetTab(TovCustomRibbon* ARibbon, TovRibbonTab* ASource) {
    TovRibbonTabCollection* tabs = ARibbon->Tabs();
    for (int i = 0; i < tabs->Count(); ++i) {
        TovRibbonTab* tab = tabs->Items(i);
        if (tab->MergeKind() == ASource->MergeKind() && tab->Context() == nullptr &&
            tab->Caption() == ASource->Caption())
            return tab;
    }
    return nullptr;
}

// A tab remembered before merging is given back only while it still is one of the ribbon's.
bool IsTabOf(TovCustomRibbon* ARibbon, TovRibbonTab* ATab) {
    TovRibbonTabCollection* tabs = ARibbon->Tabs();
    for (int i = 0; tabs != nullptr && i < tabs->Count(); ++i)
        if (tabs->Items(i) == ATab) return true;
    return false;
}

} // namespace

void TovCustomRibbon::Merge(TovCustomRibbon* ARibbon, unsigned AOptions) {
    if (ARibbon == nullptr || ARibbon == this) TovRibbonMergeHelper::RaiseError(ovSBAR_RIBBONCANTMERGE);
    if (!IsBarManagerValid() || !ARibbon->IsBarManagerValid())
        TovRibbonMergeHelper::RaiseError(ovSBAR_RIBBONCANTMERGEWITHOUTBARMANAGER);
    // The text names tab groups for any kind of merge the other ribbon takes part in already; callers
    // may match it, so it stays.
    if (ARibbon->IsMerged()) TovRibbonMergeHelper::RaiseError(ovSBAR_RIBBONONEOFTABGROUPSALREADYMERGED);
    BeginUpdate();
    TovFinally endUpdate([this] { EndUpdate(); });
    FMergeData->Children().Add(ARibbon);
    TovRibbonMergeData* data = ARibbon->MergeData();
    data->MergeTarget = this;
    data->ActiveTabBeforeMerging = ARibbon->ActiveTab();
    data->VisibleBeforeMerging = ARibbon->Visible();
    try {
        ARibbon->SetVisible(false);
        // Copied first: the source tabs merged here leave nothing of the collection as it was.
        std::vector<TovRibbonTab*> sources;
        for (int i = 0; i < ARibbon->Tabs()->Count(); ++i)
            sources.push_back(ARibbon->Tabs()->Items(i));
        for (TovRibbonTab* source : sources) {
            if (!source->CanMerge() || source->MergeKind() != rmkMerge) continue;
            if (TovRibbonTab* target = FindMergeTargetTab(this, source)) target->Merge(source, AOptions);
        }
        if ((AOptions & rmoCreateTabs) != 0)
            for (TovRibbonTab* source : sources) {
                if (!source->CanMerge() || source->IsMerged()) continue;
                TovRibbonTab* tab = AddMergedTab(source);
                tab->Merge(source, AOptions);
                if (tab->Groups()->Count() == 0) tab->Free();
            }
        FQuickAccessToolbar->Merge(ARibbon->QuickAccessToolbar(), AOptions);
    } catch (...) {
        // Half a merge is no state to leave: what was merged is given back before the failure goes on.
        if (data->MergeTarget == this) InternalUnmerge(ARibbon);
        throw;
    }
}

void TovCustomRibbon::Unmerge(TovCustomRibbon* ARibbon) {
    if (ARibbon == this) TovRibbonMergeHelper::RaiseError(ovSBAR_RIBBONCANTUNMERGE);
    if (ARibbon != nullptr) {
        TovCustomRibbon* target = ARibbon->MergeData()->MergeTarget;
        if (target == nullptr) return;
        if (target != this) TovRibbonMergeHelper::RaiseErrorFmt(ovSBAR_RIBBONSARENOTMERGED, this, ARibbon);
    }
    TuiComponentList& merged = FMergeData->Children();
    if (merged.Count() == 0) return;
    BeginUpdate();
    TovFinally endUpdate([this] { EndUpdate(); });
    if (ARibbon != nullptr) {
        InternalUnmerge(ARibbon);
        return;
    }
    for (int i = merged.Count() - 1; i >= 0; --i)
        if (i < merged.Count()) InternalUnmerge(static_cast<TovCustomRibbon*>(merged.Items(i)));
}

void TovCustomRibbon::InternalUnmerge(TovCustomRibbon* ARibbon) {
    FMergeData->Children().Remove(ARibbon);
    TovRibbonMergeData* data = ARibbon->MergeData();
    data->MergeTarget = nullptr;
    if (!ARibbon->IsDestroying()) {
        if (IsTabOf(ARibbon, data->ActiveTabBeforeMerging))
            ARibbon->SetActiveTab(data->ActiveTabBeforeMerging);
        ARibbon->SetVisible(data->VisibleBeforeMerging);
    }
    data->ActiveTabBeforeMerging = nullptr;
    FQuickAccessToolbar->Unmerge(ARibbon->QuickAccessToolbar());
    TovRibbonTabCollection* sources = ARibbon->Tabs();
    for (int i = sources->Count() - 1; i >= 0; --i)
        if (i < sources->Count()) FTabs->UnmergeTab(sources->Items(i));
}

void TovCustomRibbon::CancelMerging() {
    if (FMergeData == nullptr) return;
    if (TovCustomRibbon* target = FMergeData->MergeTarget) target->Unmerge(this);
    Unmerge(nullptr);
}

bool TovCustomRibbon::IsMerged() {
    return FQuickAccessToolbar->IsMerged() || FTabs->IsMerged() || FMergeData->MergeTarget != nullptr ||
           FMergeData->Children().Count() > 0;
}

TovRibbonTab* TovCustomRibbon::AddMergedTab(TovRibbonTab* ASource) {
    int position = 0;
    for (int i = 0; i < FTabs->Count(); ++i)
        if (FTabs->Items(i)->MergeOrder() <= ASource->MergeOrder()) position = i + 1;
    TovRibbonTab* tab = FTabs->Insert(position);
    tab->AssignCommonProperties(ASource);
    tab->MergeData()->CreatedByMerging = true;
    if (TovRibbonContext* context = ASource->Context()) tab->SetContext(AddMergedContext(context));
    return tab;
}

TovRibbonContext* TovCustomRibbon::AddMergedContext(TovRibbonContext* ASource) {
    // A context made earlier for the same source is used again.
    for (int i = 0; i < FContexts->Count(); ++i) {
        TovRibbonContext* context = FContexts->Items(i);
        if (context->CreatedByMerging && context->MergeSource == ASource) return context;
    }
    int position = 0;
    for (int i = 0; i < FContexts->Count(); ++i)
        if (FContexts->Items(i)->MergeOrder() <= ASource->MergeOrder()) position = i + 1;
    TovRibbonContext* context = FContexts->Insert(position);
    context->CreatedByMerging = true;
    context->MergeSource = ASource;
    context->Assign(ASource);
    return context;
}

TovBar* TovCustomRibbon::AddToolbar() {
    return IsBarManagerValid() ? FBarManager->Bars()->Add() : nullptr;
}

bool TovCustomRibbon::HandleMergeOperation(TovBarManager* AChildManager, TovBarMergeOperation AOperation) {
    // The child's ribbon: the ribbon of the form that owns the child's manager.
    TovCustomRibbon* child = AChildManager != nullptr ? FindRibbonOfComponent(AChildManager) : nullptr;
    const bool handled =
        AOperation == bmoUnmerge
            ? AChildManager == nullptr || (child != nullptr && child->MergeData()->MergeTarget == this)
            : child != nullptr;
    if (!handled) return false;
    if (AOperation == bmoMerge)
        Merge(child, rmoCreateTabs | rmoCreateGroups | rmoCreateQuickAccessToolbar);
    else
        Unmerge(child);
    return true;
}
