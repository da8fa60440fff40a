/*
 * Connects a tab to its ribbon, its groups and the row that shows them. SetRibbon comes first: it
 * creates the groups row, hidden, and Activate later sizes it, moves the toolbars in and shows it.
 * Setters report to the ribbon, whose lock state decides whether layout work is done at once.
 * Merge records target, children and earlier visibility in the tabs' merge data, and
 * InternalUnmerge reads them back, after which groups and tabs made only for the merge are freed.
 * The collection passes arrivals and departures to the ribbon and binds contexts and order from
 * indexes read while the form was built.
 */
#include "ui/ribbon/tabs/RibbonTab.h"

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Control.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarStrings.h"
#include "ui/bars/merging/BarMergeData.h"
#include "ui/core/base/Finally.h"
#include "ui/core/controls/FadingObject.h"
#include "ui/painters/effects/Fader.h"
#include "ui/ribbon/ribbon/DesignSelectionHelper.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/ribbon/RibbonContexts.h"
#include "ui/ribbon/ribbon/RibbonMergeData.h"
#include "ui/ribbon/ribbon/RibbonMergeHelper.h"
#include "ui/ribbon/ribbon/RibbonSubObjects.h"
#include "ui/ribbon/ribbon/RibbonUnitServices.h"
#include "ui/ribbon/ribbon/RibbonUpdate.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"
#include "ui/ribbon/view/RibbonTabsViewInfo.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

namespace {

constexpr int GroupsScrollStep = 10;

} // namespace

// ---- Tab

TovRibbonTab::TovRibbonTab(TComponent* AOwner)
    : TuiComponentCollectionItem(AOwner), FGroups(std::make_unique<TovRibbonTabGroups>(this)),
      FMergeData(std::make_unique<TovRibbonTabMergeData>()) {}

TovRibbonTab::~TovRibbonTab() {
    // BeforeDestruction let go of everything; a plain delete of a tab still in a collection goes here.
    SetCollection(nullptr);
    // The groups go before the dock control, because each group's destructor takes its toolbar out
    // of a dock that must still exist then.
    FDesignSelectionHelper.reset();
    FGroups.reset();
    FDockControl.reset();
    FMergeData.reset();
}

void TovRibbonTab::BeforeDestruction() {
    // Merging is undone in both directions while the tab is not yet marked destroying: first this
    // tab leaves the tab it was merged into, then the tabs merged into this one get their groups
    // and visibility back.
    if (FMergeData->MergeTarget != nullptr) FMergeData->MergeTarget->Unmerge(this);
    Unmerge(nullptr);
    // May also free the context, when merging made it and this was its last tab.
    SetContext(nullptr);
    // Taken while the tab still has its place in the collection, so that the position can be asked
    // for during the rest of the destruction.
    FIndexAtDestruction = Index();
    // The fader calls back into the tab for pictures and repaints, so the tab must be out of it
    // before it goes.
    if (TovFader* fader = ovFader())
        if (auto* fading = dynamic_cast<IovFadingObject*>(this)) fader->Remove(fading, true);
    // Marked destroying first: the groups that go move their toolbars to other tabs, never here.
    TComponent::Destroying();
    // Each group's destructor undocks its toolbar, and that needs this tab and its ribbon still
    // reachable.
    FGroups->Clear();
    TuiComponentCollectionItem::BeforeDestruction();
}

// A parent that is not a ribbon, null included, ends in an exception, so a caller never receives a
// null collection from here.
TuiComponentCollection* TovRibbonTab::GetCollectionFromParent(TComponent* AParent) {
    auto* ribbon = dynamic_cast<TovCustomRibbon*>(AParent);
    if (ribbon == nullptr) throw EInvalidOperation("A ribbon tab's parent must be a ribbon");
    return ribbon->Tabs();
}

// The groups collection asks for this while the tab's own constructor runs, so at that moment the
// call reaches this version and not one in a derived class.
TCollectionItemClass TovRibbonTab::GetGroupClass() {
    return CollectionItemClass<TovRibbonTabGroup>();
}

// Null for a tab outside a collection; VisibleIndex and Unmerge test for that.
TovRibbonTabCollection* TovRibbonTab::Tabs() const {
    return static_cast<TovRibbonTabCollection*>(Collection());
}

void TovRibbonTab::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TovRibbonTab*>(Source);
    if (source == nullptr) {
        TuiComponentCollectionItem::Assign(Source);
        return;
    }
    ovInRibbonUpdate(FRibbon, [&] {
        AssignCommonProperties(source);
        // An inactive source changes nothing here, since SetActive ignores False. Visible is set
        // last, so when a hidden source is copied onto the active tab, the ribbon picks another
        // tab once the groups are in place.
        SetActive(source->Active());
        FGroups->Assign(source->Groups());
        SetVisible(source->Visible());
    });
}

void TovRibbonTab::AssignCommonProperties(TovRibbonTab* ASource) {
    // Nests inside the update of Assign; a direct caller gets an update of its own.
    ovInRibbonUpdate(FRibbon, [&] {
        SetKeyTip(ASource->KeyTip());
        SetCaption(ASource->Caption());
        SetMergeKind(ASource->MergeKind());
        SetMergeOrder(ASource->MergeOrder());
    });
}

std::string TovRibbonTab::GetDisplayName() const {
    return Name() + " - '" + FCaption + "'";
}

void TovRibbonTab::SetName(const std::string& NewName) {
    // Copied before the base call, which replaces the name. A tab "Tab1" captioned "Tab1" and
    // renamed "Home" gets the caption "Home"; one captioned "Start" keeps it.
    const std::string oldName = Name();
    TuiComponentCollectionItem::SetName(NewName);
    // The owner is asked as well, because it can still be loading when the tab itself is not, and
    // a caption read from the form must not be overwritten.
    auto* ownerControl = dynamic_cast<TControl*>(Owner());
    const bool ownerLoading = ownerControl != nullptr && ownerControl->ComponentState().Contains(csLoading);
    if (!ComponentState().Contains(csLoading) && !ownerLoading && FCaption == oldName) SetCaption(NewName);
}

void TovRibbonTab::Loaded() {
    TuiComponentCollectionItem::Loaded();
    // Names whose toolbar did not exist yet during reading get another try here.
    FGroups->ResolveLoadedToolbars();
}

void TovRibbonTab::Notification(TComponent* AComponent, TOperation Operation) {
    TuiComponentCollectionItem::Notification(AComponent, Operation);
    // The notice comes for toolbars because SetToolBar registers this tab with them. FGroups is
    // null once the destructor has reset it, and a notice may still arrive after that.
    if (Operation == opRemove && FGroups) FGroups->RemoveToolbar(AComponent);
}

void TovRibbonTab::SetCaption(const std::string& AValue) {
    if (FCaption == AValue) return;
    FCaption = AValue;
    if (FRibbon != nullptr) FRibbon->Changed();
}

void TovRibbonTab::SetVisible(bool AValue) {
    if (FVisible == AValue) return;
    FVisible = AValue;
    if (FRibbon == nullptr) return;
    // FVisible is already false here, so the ribbon sees this tab as hidden while it looks for
    // another active one.
    if (!AValue && FRibbon->ActiveTab() == this) FRibbon->TabVisibleChanged(this);
    FRibbon->Changed();
}

bool TovRibbonTab::Active() const {
    return FRibbon != nullptr && FRibbon->ActiveTab() == this;
}

void TovRibbonTab::SetActive(bool AValue) {
    if (AValue && FRibbon != nullptr) FRibbon->SetActiveTab(this);
}

int TovRibbonTab::VisibleIndex() const {
    // Counts the visible tabs in front of this one. With A visible, B hidden and C visible, C
    // answers 1 and B answers -1. A hidden context is not considered, unlike in IsVisible.
    if (!FVisible || Tabs() == nullptr) return -1;
    int index = 0;
    for (int i = 0; i < Tabs()->Count(); ++i) {
        TovRibbonTab* tab = Tabs()->Items(i);
        if (tab == this) return index;
        if (tab->Visible()) ++index;
    }
    return -1;
}

bool TovRibbonTab::IsVisible() const {
    return FVisible && (FContext == nullptr || FContext->Visible());
}

void TovRibbonTab::MakeVisible() {
    // Sets the tab's own flag only; a hidden context still keeps IsVisible false.
    SetVisible(true);
    if (FRibbon != nullptr)
        if (TovRibbonViewInfo* viewInfo = ovRibbonViewInfo(FRibbon))
            viewInfo->TabsViewInfo()->MakeTabVisible(this);
}

IovBarSelectableItem* TovRibbonTab::DesignSelectionHelper() const {
    return FDesignSelectionHelper.get();
}

// Copies the contents into the tab's own collection object; AValue stays with its owner.
void TovRibbonTab::SetGroups(TovRibbonTabGroups* AValue) {
    FGroups->Assign(AValue);
}

void TovRibbonTab::SetContext(TovRibbonContext* AValue) {
    if (FContext == AValue) return;
    // Kept because the old context may have to be freed once the tab has let go of it.
    TovRibbonContext* previous = FContext;
    FContext = AValue;
    // Keeps the loaded index in step with the context, so that a later BindContexts finds the same
    // one.
    FLoadedContextIndex = AValue != nullptr ? AValue->Index() : -1;
    // Runs on every way out, the return without a ribbon included, and after the ribbon has been
    // told. By then FContext no longer points to the old context. A ribbon being destroyed is left
    // to deal with its contexts itself.
    TovFinally finally([this, previous] {
        if (FRibbon == nullptr || !FRibbon->IsDestroying()) FreeContextMadeByMerging(previous);
    });
    if (FRibbon == nullptr) return;
    // An inactive tab, or an active one that is still visible, needs only a refresh; the active
    // tab's row is repainted even when another tab changed. The other branch is for the active tab
    // moved to a context whose Visible is false.
    if (!Active() || IsVisible()) {
        FRibbon->Changed();
        if (TovRibbonTab* active = FRibbon->ActiveTab()) active->RepaintDockControl();
    } else {
        // The active tab's own context hid it.
        FRibbon->TabVisibleChanged(this);
    }
}

void TovRibbonTab::FreeContextMadeByMerging(TovRibbonContext* AContext) {
    // A context goes only when merging made it and no tab uses it any more; contexts of the form's
    // own stay even when empty.
    if (AContext != nullptr && AContext->CreatedByMerging && AContext->GetTabCount() == 0) AContext->Free();
}

// ---- Stored values

int TovRibbonTab::IndexToStore() {
    // Refreshes the loaded index as well, so that RestoreOrder would use the current position and
    // not the one read earlier.
    FLoadedIndex = Index();
    return FLoadedIndex;
}

bool TovRibbonTab::IsContextIndexStored() {
    return FContext != nullptr;
}

int TovRibbonTab::ContextIndexToStore() {
    // A tab without a context gives -1, which also replaces an index read earlier.
    FLoadedContextIndex = FContext != nullptr ? FContext->Index() : -1;
    return FLoadedContextIndex;
}

// ---- Activation

void TovRibbonTab::Activate() {
    MakeVisible();
    if (FRibbon != nullptr && FRibbon->ShowTabGroups()) {
        // The row gets its size before the toolbars move in. UpdateDockControl returns early while
        // the ribbon is locked or the row is in a popup, so the row is shown explicitly at the
        // end.
        UpdateDockControl();
        DockToolbars();
        if (FDockControl) FDockControl->SetVisible(true);
    } else {
        // With the groups hidden the toolbars still move to this tab's row, but the row is neither
        // sized nor shown.
        DockToolbars();
    }
}

void TovRibbonTab::Deactivate() {
    // The toolbars stay docked in the hidden row, so returning to the tab moves only those another
    // tab has taken meanwhile.
    if (!ComponentState().Contains(csDestroying) && FDockControl) FDockControl->SetVisible(false);
}

void TovRibbonTab::DockToolbars() {
    // Without a groups row the toolbars stay where their groups put them.
    if (!FDockControl) return;
    // A toolbar shared by several tabs is pulled over from the row it was last shown in; one
    // already here is not docked again.
    for (int i = 0; i < FGroups->Count(); ++i)
        if (TovBar* bar = FGroups->Items(i)->ToolBar();
            bar != nullptr && bar->DockControl() != FDockControl.get())
            bar->SetDockControl(FDockControl.get());
}

void TovRibbonTab::UpdateDockControl() {
    if (FRibbon == nullptr || FRibbon->IsLocked() || !FDockControl) return;
    // In a popup the row is placed by the popup and not by the ribbon's site, so the bounds below
    // do not apply.
    if (FDockControl->IsInPopup()) {
        FDockControl->UpdateInPopup();
        return;
    }
    const bool shown = FVisible && FRibbon->ShowTabGroups() && Active();
    // Bounds come before visibility, so that the row does not appear at its old place first.
    if (shown) UpdateDockControlBounds();
    FDockControl->SetVisible(shown);
}

void TovRibbonTab::UpdateDockControlBounds() {
    // Repeats the checks of UpdateDockControl for callers that come here directly.
    if (FRibbon == nullptr || FRibbon->IsLocked() || !FDockControl) return;
    TRect bounds;
    GetDockControlBounds(bounds);
    FDockControl->CalculateLayout(bounds);
    FDockControl->SetBounds(bounds);
}

void TovRibbonTab::GetDockControlBounds(TRect& R) {
    // Stays empty when there is no ribbon or no site. A site of 800 by 100 with margins 4, 2, 6, 3
    // (left, top, right, bottom) gives 4, 2, 794, 97.
    R = {0, 0, 0, 0};
    TWinControl* site = FRibbon != nullptr ? FRibbon->GroupsDockControlSite() : nullptr;
    if (site == nullptr) return;
    R = {0, 0, site->Width(), site->Height()};
    if (IovRibbonViewInfo* viewInfo = FRibbon->ViewInfo()) {
        const TRect margins = viewInfo->GetGroupsDockControlSiteContentOffsets();
        R.left += margins.left;
        R.top += margins.top;
        R.right -= margins.right;
        R.bottom -= margins.bottom;
    }
}

void TovRibbonTab::RepaintDockControl() {
    if (FDockControl) FDockControl->RepaintAll();
}

// ---- Called by the ribbon and its parts

void TovRibbonTab::SetRibbon(TovCustomRibbon* ARibbon) {
    if (FRibbon == ARibbon) return;
    FRibbon = ARibbon;
    // Leaving a ribbon clears only the pointer; the row and the selection helpers stay until the
    // next ribbon or the destructor.
    if (ARibbon == nullptr) return;
    // The helpers are built for one particular ribbon, so the tab's and those of its groups are
    // made anew for each.
    FDesignSelectionHelper = std::make_unique<TovDesignSelectionHelper>(ARibbon, this, ARibbon);
    for (int i = 0; i < FGroups->Count(); ++i)
        FGroups->Items(i)->RecreateDesignSelectionHelper();
    // The groups row is the ribbon's kind of dock, made once the tab knows its ribbon.
    if (!FDockControl) FDockControl.reset(ARibbon->CreateGroupsDockControl(this));
    if (FDockControl) {
        // Hidden before it gets its parent, so that an inactive tab's row does not show;
        // UpdateDockControl or Activate shows it later. A row kept from an earlier ribbon is moved
        // over the same way.
        FDockControl->SetVisible(false);
        FDockControl->SetBarManager(ARibbon->BarManager());
        FDockControl->SetParentSite(ARibbon->GroupsDockControlSite());
    }
}

void TovRibbonTab::SetBarManager(TovBarManager* AManager) {
    // The row knows the new manager before toolbars are docked into it. Toolbar names can be
    // looked up only through a valid manager, so they are resolved next, and then every bound
    // toolbar is docked again.
    if (FDockControl) FDockControl->SetBarManager(AManager);
    FGroups->ResolveLoadedToolbars();
    for (int i = 0; i < FGroups->Count(); ++i)
        if (TovBar* bar = FGroups->Items(i)->ToolBar()) FGroups->Items(i)->DockToolbar(bar);
}

void TovRibbonTab::UpdateBarControlFonts() {
    if (FDockControl) FDockControl->BarControlsFontChanged();
}

void TovRibbonTab::ScrollDockControlGroups(bool ALeft) {
    if (!FDockControl || FRibbon == nullptr || FRibbon->GroupsDockControlSite() == nullptr) return;
    // The scrolling width is the site's width without its side margins, as in
    // GetDockControlBounds: 800 with margins 4 and 6 gives 790.
    int width = FRibbon->GroupsDockControlSite()->Width();
    if (IovRibbonViewInfo* viewInfo = FRibbon->ViewInfo()) {
        const TRect margins = viewInfo->GetGroupsDockControlSiteContentOffsets();
        width -= margins.left + margins.right;
    }
    FDockControl->ScrollGroups(ALeft, width);
}

// ---- Merging

bool TovRibbonTab::CanMerge() {
    // Merge hides the tab it takes, so a tab already merged into another normally answers false
    // here.
    return FVisible && FMergeKind != rmkNone;
}

bool TovRibbonTab::IsMerged() {
    // True in either role, as the tab taken or the tab that took others, and also when only a
    // group's toolbar is merged.
    if (FMergeData->MergeTarget != nullptr || FMergeData->Children().Count() > 0) return true;
    for (int i = 0; i < FGroups->Count(); ++i)
        if (FGroups->Items(i)->IsMerged()) return true;
    return false;
}

void TovRibbonTab::Merge(TovRibbonTab* ATab, unsigned AOptions) {
    // The code below relies on RaiseError not returning, since ATab is used straight away. All
    // checks come before the first change, so a refused merge leaves both tabs as they were.
    if (ATab == nullptr || ATab == this) TovRibbonMergeHelper::RaiseError(ovSBAR_RIBBONCANTMERGETAB);
    if (FRibbon == nullptr || ATab->Ribbon() == nullptr || !FRibbon->IsBarManagerValid() ||
        !ATab->Ribbon()->IsBarManagerValid())
        TovRibbonMergeHelper::RaiseError(ovSBAR_RIBBONCANTMERGEWITHOUTBARMANAGER);
    // Only ATab must be unmerged; this tab may already hold others and take one more.
    if (ATab->IsMerged()) TovRibbonMergeHelper::RaiseError(ovSBAR_RIBBONONEOFTABGROUPSALREADYMERGED);
    ovInRibbonUpdate(FRibbon, [&] {
        FMergeData->Children().Add(ATab);
        TovRibbonTabMergeData* data = ATab->MergeData();
        data->MergeTarget = this;
        // Read before the tab is hidden on the next line; InternalUnmerge puts this value back.
        data->VisibleBeforeMerging = ATab->Visible();
        ATab->SetVisible(false);
        TovRibbonTabGroups* sources = ATab->Groups();
        // A group of ATab merges into the first group here of the same kind and caption whose toolbar
        // no other tab shows.
        auto matching = [this](TovRibbonTabGroup* ASource) -> TovRibbonTabGroup* {
            for (int i = 0; i < FGroups->Count(); ++i) {
                TovRibbonTabGroup* group = FGroups->Items(i);
                if (group->MergeKind() != ASource->MergeKind() || group->Caption() != ASource->Caption())
                    continue;
                if (FRibbon->FindTabBindingToolbar(group->ToolBar(), this) != nullptr) continue;
                return group;
            }
            return nullptr;
        };
        // First pass: groups that find a partner. Two source groups with the same caption may both
        // go into the same group here, since a target is not ruled out by an earlier merge.
        for (int i = 0; i < sources->Count(); ++i) {
            TovRibbonTabGroup* source = sources->Items(i);
            if (!source->CanMerge() || source->MergeKind() != rmkMerge) continue;
            if (TovRibbonTabGroup* target = matching(source)) target->Merge(source, AOptions);
        }
        // Leaves only this update block; source groups without a partner stay unmerged.
        if ((AOptions & rmoCreateGroups) == 0) return;
        for (int i = 0; i < sources->Count(); ++i) {
            TovRibbonTabGroup* source = sources->Items(i);
            // Groups merged by the first pass are skipped; the rest, of whatever kind except
            // rmkNone, each get a new group.
            if (!source->CanMerge() || source->IsMerged()) continue;
            // The new group goes behind the last one whose order is not greater. With orders 0,
            // 10, 20 a source of order 10 gets position 2, between 10 and 20; equal orders thus
            // keep their sequence of arrival.
            int position = 0;
            for (int j = 0; j < FGroups->Count(); ++j)
                if (FGroups->Items(j)->MergeOrder() <= source->MergeOrder()) position = j + 1;
            TovRibbonTabGroup* group = FGroups->Insert(position);
            group->SetCaption(source->Caption());
            group->SetMergeKind(source->MergeKind());
            group->SetMergeOrder(source->MergeOrder());
            // FreeEmptyMergedGroups removes only groups with this mark, so without it the group
            // would outlive the merge.
            group->CreatedByMerging = true;
            group->Merge(source, AOptions);
        }
    });
}

void TovRibbonTab::Unmerge(TovRibbonTab* ATab) {
    if (ATab == this) TovRibbonMergeHelper::RaiseError(ovSBAR_RIBBONCANTUNMERGETAB);
    if (ATab != nullptr) {
        TovRibbonTab* target = ATab->MergeData()->MergeTarget;
        // A tab merged nowhere is passed over quietly, but one merged into a different tab is an
        // error.
        if (target == nullptr) return;
        if (target != this) TovRibbonMergeHelper::RaiseErrorFmt(ovSBAR_RIBBONTABSARENOTMERGED, this, ATab);
    }
    TuiComponentList& children = FMergeData->Children();
    if (children.Count() == 0) return;
    if (ATab != nullptr) {
        InternalUnmerge(ATab);
    } else {
        // Backwards and with the count checked again, because InternalUnmerge takes the tab out of
        // this very list.
        for (int i = children.Count() - 1; i >= 0; --i)
            if (i < children.Count()) InternalUnmerge(static_cast<TovRibbonTab*>(children.Items(i)));
    }
    // May free this tab too, if merging made it and its last group has gone, so callers must not
    // rely on it afterwards.
    if (Tabs() != nullptr && !ComponentState().Contains(csDestroying)) Tabs()->FreeEmptyMergedTabs();
}

bool TovRibbonTab::InternalUnmerge(TovRibbonTab* ATab) {
    // Answers false for a tab merged elsewhere, which lets UnmergeTab try every tab of the
    // collection.
    if (ATab == nullptr || ATab->MergeData()->MergeTarget != this) return false;
    TovRibbonTabMergeData* data = ATab->MergeData();
    data->MergeTarget = nullptr;
    if (!ATab->ComponentState().Contains(csDestroying)) ATab->SetVisible(data->VisibleBeforeMerging);
    FMergeData->Children().Remove(ATab);
    // Unmerging can remove groups on the way, hence the backward loop with a fresh count.
    for (int i = ATab->Groups()->Count() - 1; i >= 0; --i)
        if (i < ATab->Groups()->Count()) FGroups->UnmergeGroup(ATab->Groups()->Items(i));
    // Only after every group has left can it be told which made groups are empty.
    FreeEmptyMergedGroups();
    return true;
}

void TovRibbonTab::FreeEmptyMergedGroups() {
    // A group merging made for another tab's group shows nothing once that group has left: it goes, with
    // the toolbar made for it, so that the tab looks as it did and repeated merges leave nothing behind.
    for (int i = FGroups->Count() - 1; i >= 0; --i) {
        // Freeing one toolbar may take away more than one entry, so the index is checked again.
        if (i >= FGroups->Count()) continue;
        TovRibbonTabGroup* group = FGroups->Items(i);
        if (!group->CreatedByMerging) continue;
        TovBar* bar = group->ToolBar();
        if (bar == nullptr) {
            // There is no toolbar whose freeing would take this group along, so it is deleted
            // directly and leaves the collection by itself.
            delete group;
            continue;
        }
        // A made toolbar the user put commands on while it was merged stays, with its group.
        if (!bar->MergeData()->MergedBars.empty() || bar->ItemLinks()->Count() > 0) continue;
        // Freeing the toolbar takes its group along (a group without a toolbar goes).
        bar->Free();
    }
}

// ---- Collection

TovRibbonTabCollection::TovRibbonTabCollection(TovCustomRibbon* ARibbon)
    : TuiComponentCollection(ARibbon, uiClassOf<TovRibbonTab>()), FRibbon(ARibbon) {}

void TovRibbonTabCollection::Notify(TuiComponentCollectionItem* AItem,
                                    TuiComponentCollectionNotification AAction) {
    auto* tab = static_cast<TovRibbonTab*>(AItem);
    if (AAction == ccnAdded)
        FRibbon->TabAdded(tab);
    else if (AAction == ccnExtracted)
        FRibbon->TabRemoved(tab);
    TuiComponentCollection::Notify(AItem, AAction);
}

void TovRibbonTabCollection::Update(TuiComponentCollectionItem* AItem,
                                    TuiComponentCollectionNotification AAction) {
    TuiComponentCollection::Update(AItem, AAction);
    // A null item stands for a change of the whole collection, such as the end of an update; a
    // single tab's setters tell the ribbon themselves.
    if (AItem == nullptr && !FRibbon->IsLocked()) FRibbon->Changed();
}

bool TovRibbonTabCollection::IsMerged() const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->IsMerged()) return true;
    return false;
}

void TovRibbonTabCollection::SetBarManager(TovBarManager* AManager) {
    for (int i = 0; i < Count(); ++i)
        Items(i)->SetBarManager(AManager);
}

void TovRibbonTabCollection::BindContexts() {
    for (int i = 0; i < Count(); ++i) {
        TovRibbonTab* tab = Items(i);
        // Where nothing is found and the tab has no context, SetContext returns at once and the
        // loaded index survives for a later try.
        tab->SetContext(FRibbon->Contexts()->GetItemSafe(tab->LoadedContextIndex()));
    }
}

void TovRibbonTabCollection::RemoveContext(TCollectionItem* AContext) {
    BeginUpdate();
    TovFinally finally([this] { EndUpdate(true); });
    for (int i = 0; i < Count(); ++i) {
        TovRibbonTab* tab = Items(i);
        if (tab->FContext == nullptr || static_cast<TCollectionItem*>(tab->FContext) != AContext) continue;
        // Written directly and not through SetContext, which would look at the old context again
        // and might free it a second time.
        tab->FContext = nullptr;
        tab->FLoadedContextIndex = -1;
    }
}

// A separate copy is needed because SetContext and RemoveContext overwrite the loaded index.
void TovRibbonTabCollection::SaveContextIndexes() {
    for (int i = 0; i < Count(); ++i)
        Items(i)->SetSavedContextIndex(Items(i)->LoadedContextIndex());
}

void TovRibbonTabCollection::RestoreContextIndexes() {
    for (int i = 0; i < Count(); ++i)
        Items(i)->SetLoadedContextIndex(Items(i)->SavedContextIndex());
    BindContexts();
}

// Fills the positions from the front, looking each tab up anew because SetIndex shifts the others.
// Tabs A, B, C with loaded indexes 2, 0, 1 become B, A, C, then B, C, A. A tab with -1 is not
// looked for.
void TovRibbonTabCollection::RestoreOrder() {
    for (int i = 0; i < Count(); ++i)
        if (TovRibbonTab* tab = FindByLoadedIndex(i); tab != nullptr && tab->LoadedIndex() < Count())
            tab->SetIndex(tab->LoadedIndex());
}

void TovRibbonTabCollection::UnmergeTab(TovRibbonTab* ATab) {
    // One ribbon update covers the unmerging and the removal of emptied tabs.
    FRibbon->BeginUpdate();
    TovFinally finally([this] { FRibbon->EndUpdate(); });
    for (int i = Count() - 1; i >= 0; --i)
        if (i < Count()) Items(i)->InternalUnmerge(ATab);
    FreeEmptyMergedTabs();
}

void TovRibbonTabCollection::FreeEmptyMergedTabs() {
    for (int i = Count() - 1; i >= 0; --i)
        if (i < Count()) {
            TovRibbonTab* tab = Items(i);
            // A tab already being destroyed is left out, since freeing it again would destroy it
            // twice.
            if (tab->MergeData()->CreatedByMerging && tab->Groups()->Count() == 0 &&
                !tab->ComponentState().Contains(csDestroying))
                tab->Free();
        }
}

TovRibbonTab* TovRibbonTabCollection::FindByLoadedIndex(int AIndex) const {
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->LoadedIndex() == AIndex) return Items(i);
    return nullptr;
}
