/*
 * Builds and runs the ribbon control: AfterConstruction makes its painters, layout, tabs and quick
 * access toolbar, and the destructor takes them down in an order their dependencies set. Changes
 * of tab, bar manager or shown groups lead to Changed, which recalculates the layout and repaints
 * unless IsLocked says no. BeginUpdate and EndUpdate nest through FLockCount and gather several
 * changes into one layout. While a form is being read the active tab is only noted; Loaded then
 * activates it. The bar manager calls back through handlers that AttachBarManager adds and
 * DetachBarManager withdraws.
 */
#include "ui/ribbon/ribbon/Ribbon.h"

#include "platform/vcl/Form.h"
#include "platform/win/Painting.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItemRegistry.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarRoutines.h"
#include "ui/bars/customize/BarInternalItems.h"
#include "ui/bars/mdi/BarMDIState.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/core/base/Finally.h"
#include "ui/core/base/Registries.h"
#include "ui/core/controls/FadingObject.h"
#include "ui/painters/effects/Fader.h"
#include "ui/painters/effects/FadingOptions.h"
#include "ui/painters/hints/ScreenTips.h"
#include "ui/ribbon/form/RibbonFormCaptionHelperIntf.h"
#include "ui/ribbon/form/RibbonFormHost.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/ribbon/RibbonApplicationMenuInterface.h"
#include "ui/ribbon/ribbon/RibbonButtons.h"
#include "ui/ribbon/ribbon/RibbonContexts.h"
#include "ui/ribbon/ribbon/RibbonFonts.h"
#include "ui/ribbon/ribbon/RibbonMergeData.h"
#include "ui/ribbon/ribbon/RibbonSubObjects.h"
#include "ui/ribbon/ribbon/RibbonTouchModeHelper.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"
#include "ui/ribbon/view/RibbonApplicationButtonViewInfo.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

#include <algorithm>

// While set, the designer is not told of modifications (inside the constructor and some tab changes).
class TovCustomRibbon::TNoDesignerNotification {
public:
    explicit TNoDesignerNotification(TovCustomRibbon* ARibbon) : FRibbon(ARibbon) {
        // This is a counter and not a flag, so guards may nest: DesignerModified stays quiet until
        // the outermost guard has gone.
        ++FRibbon->FNoDesignerNotification;
    }
    ~TNoDesignerNotification() { --FRibbon->FNoDesignerNotification; }
    TNoDesignerNotification(const TNoDesignerNotification&) = delete;
    TNoDesignerNotification& operator=(const TNoDesignerNotification&) = delete;

private:
    TovCustomRibbon* FRibbon;
};

// ---- Options fading

TovRibbonOptionsFading::TovRibbonOptionsFading() {
    // The slots have fixed meanings which the setters rely on: 0 application button, 1 bar items,
    // 2 tab groups, 3 tabs. The objects stay owned here, and the setters copy values into them
    // with Assign.
    for (auto& options : FOptions)
        options = std::make_unique<TovFadingOptions>();
}

TovRibbonOptionsFading::~TovRibbonOptionsFading() = default;

void TovRibbonOptionsFading::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TovRibbonOptionsFading*>(Source);
    if (source == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    for (int i = 0; i < 4; ++i)
        FOptions[i]->Assign(source->FOptions[i].get());
}

void TovRibbonOptionsFading::SetApplicationButton(TovFadingOptions* AValue) {
    FOptions[0]->Assign(AValue);
}

void TovRibbonOptionsFading::SetBarItems(TovFadingOptions* AValue) {
    FOptions[1]->Assign(AValue);
}

void TovRibbonOptionsFading::SetTabGroups(TovFadingOptions* AValue) {
    FOptions[2]->Assign(AValue);
}

void TovRibbonOptionsFading::SetTabs(TovFadingOptions* AValue) {
    FOptions[3]->Assign(AValue);
}

// ---- Creation and destruction

TovCustomRibbon::TovCustomRibbon(TComponent* AOwner) : TuiControl(AOwner) {
    // The sub-objects are made in AfterConstruction. Until that has run their pointers are null,
    // which the destructor detects through FTabs.
    SetDoubleBuffered(true);
}

// Walks the quick access toolbar and the toolbars of the tab groups, so it must be called while
// both FQuickAccessToolbar and FTabs still exist.
void TovCustomRibbon::ForgetDocksOfToolbarsBeingFreed() {
    const auto forget = [](TovBar* ABar) {
        if (ABar != nullptr && ABar->ComponentState().Contains(csDestroying))
            ABar->ForgetDock(ABar->DockControl());
    };
    forget(FQuickAccessToolbar->Toolbar());
    for (int t = 0; t < FTabs->Count(); ++t) {
        TovRibbonTabGroups* groups = FTabs->Items(t)->Groups();
        for (int g = 0; g < groups->Count(); ++g)
            forget(groups->Items(g)->ToolBar());
    }
}

void TovCustomRibbon::AfterConstruction() {
    // The order matters. SetBarManager below uses FFonts without testing it and hands the manager
    // to the tabs and the quick access dock, so these must have been made by then.
    FOptionsFading = std::make_unique<TovRibbonOptionsFading>();
    FPainter.reset(CreatePainter());
    FViewInfo.reset(CreateViewInfo());
    FGroupsDockControlSite = CreateGroupsDockControlSite();
    if (FGroupsDockControlSite != nullptr) FGroupsDockControlSite->SetParent(this);
    FBarPainter.reset(CreateBarPainter());
    FFonts = std::make_unique<TovRibbonFonts>(this);
    FContexts = std::make_unique<TovRibbonContexts>(this);
    FTabs = std::make_unique<TovRibbonTabCollection>(this);
    FMergeData = std::make_unique<TovRibbonMergeData>();
    SetAlign(alTop);
    FShowTabGroups = true;
    FShowTabHeaders = true;
    FEnableTabAero = true;
    FApplicationButton.reset(CreateApplicationButton());
    FHelpButton.reset(CreateHelpButton());
    FQuickAccessToolbar.reset(CreateQuickAccessToolbar());
    FQuickAccessToolbar->CreateDock();
    FController.reset(CreateController());
    FTouchModeHelper.reset(CreateTouchModeHelper());
    FPopupMenuItems = ovRibbonAllPopupMenuItems;
    FColorSchemeListeners = std::make_unique<TuiEventHandlerCollection>();
    {
        // Choosing the first skin, the manager and the first tab is part of creation and must not
        // mark the form as modified.
        TNoDesignerNotification quiet(this);
        // A ribbon being read takes the skin its form names: loading the first skin's sheets only to
        // drop them would be the longest wait of a start-up.
        FFirstSkinDeferred = ComponentState().Contains(csReading);
        if (!FFirstSkinDeferred) SelectFirstSkin();
        if (IovRibbonBarPainter* painter = RibbonBarPainter()) painter->CalculateCollapsedGroupProportion();
        if (IsDesigning()) {
            // The owner form's own manager is preferred, then the first one in the list. With
            // neither, null is passed and SetBarManager returns at once, as FBarManager is still
            // null.
            TovBarManager* manager = GetBarManagerOfComponent(OwnerForm());
            if (manager == nullptr && BarManagerList()->Count() > 0) manager = BarManagerList()->Managers(0);
            SetBarManager(manager);
            FTabs->Add();
        }
    }
    // Built inside its form's loading bracket the ribbon is being read: what a stored form reads first.
    if (ComponentState().Contains(csReading)) ReadState();
    FFadingEnabled = true;
    FPopupMenuButtons = std::make_unique<TovBarInternalItems>();
    MinimizeOnTabDblClick = true;
    // At run time an owner that is a ribbon form learns of its ribbon here; the destructor takes
    // this back with SetRibbon(nullptr).
    if (!IsDesigning())
        if (IovRibbonFormHost* form = dynamic_cast<IovRibbonFormHost*>(Owner())) form->SetRibbon(this);
    RibbonListAdd(this);
}

void TovCustomRibbon::ReadState() {
    // The design-time tab the constructor adds makes room for the tabs the form holds.
    if (FTabsClearedByStreaming) return;
    // The flag lets the clearing happen once. A second call, after AfterConstruction has already
    // made one, would otherwise drop tabs that had been read in between.
    FTabsClearedByStreaming = true;
    FTabs->Clear();
}

void TovCustomRibbon::BeforeDestruction() {
    RibbonListRemove(this);
    TuiControl::BeforeDestruction();
}

TovCustomRibbon::~TovCustomRibbon() {
    // Repeated here for a delete that did not pass through BeforeDestruction.
    RibbonListRemove(this);
    // A plain delete reaches here before the component marks itself: what goes below must see it going.
    Destroying();
    if (FTabs == nullptr) return; // never completed its construction
    // An open application menu closes while the ribbon it uncovers can still paint itself.
    FApplicationButton->CloseMenu();
    // Merged ribbons give back what they took before anything of this one goes.
    CancelMerging();
    SetSupportNonClientDrawing(false);
    if (IovRibbonFormHost* form = dynamic_cast<IovRibbonFormHost*>(Owner()))
        if (!Owner()->ComponentState().Contains(csDestroying)) form->SetRibbon(nullptr);
    FCaptionAreaExtensions.clear();
    FTabGroupsPopupWindow.reset();
    FPopupMenuButtons.reset();
    FController.reset();
    FColorSchemeListeners.reset();
    // Comes before the sub-objects go, because it tells the tabs and the quick access dock to let
    // go of the manager.
    SetBarManager(nullptr);
    FDestroyingSubObjects = true;
    FHelpButton.reset();
    FApplicationButton.reset();
    // Toolbars their owner frees after this ribbon are left in its docks (nothing moves a toolbar being
    // freed), but must not keep pointing at the docks, which go now.
    ForgetDocksOfToolbarsBeingFreed();
    // The toolbar leaves while the model is still whole: its windows repaint as their group buttons go.
    FQuickAccessToolbar->SetToolbar(nullptr);
    FQuickAccessToolbar.reset();
    FMergeData.reset();
    // The tabs are removed while FTabs still points to the collection. A unique_ptr clears its
    // pointer before it deletes, so tabs removed during reset would call back into a ribbon whose
    // FTabs is null.
    FTabs->Clear();
    FTabs.reset();
    FContexts.reset();
    FViewInfo.reset();
    FTouchModeHelper.reset();
    FBarPainter.reset();
    FBarManagerListeners.clear();
    FPainter.reset();
    FOptionsFading.reset();
    FFonts.reset();
    ReleaseSkin();
    // The groups site is one of the ribbon's components; the control's destruction frees it.
}

IovRibbonBarPainter* TovCustomRibbon::RibbonBarPainter() const {
    // Null when there is no bar painter or it does not implement the ribbon interface, so callers
    // must test the result.
    return dynamic_cast<IovRibbonBarPainter*>(FBarPainter.get());
}

// ---- Sub-object setters

void TovCustomRibbon::SetApplicationButton(TovRibbonApplicationButton* AValue) {
    FApplicationButton->Assign(AValue);
}

void TovCustomRibbon::SetHelpButton(TovRibbonHelpButton* AValue) {
    FHelpButton->Assign(AValue);
}

TovScreenTip* TovCustomRibbon::HelpButtonScreenTip() const {
    return FHelpButton->ScreenTip();
}

void TovCustomRibbon::SetHelpButtonScreenTip(TovScreenTip* AValue) {
    FHelpButton->SetScreenTip(AValue);
}

void TovCustomRibbon::SetContexts(TovRibbonContexts* AValue) {
    FContexts->Assign(AValue);
}

void TovCustomRibbon::SetFonts(TovRibbonFonts* AValue) {
    FFonts->Assign(AValue);
}

void TovCustomRibbon::SetOptionsFading(TovRibbonOptionsFading* AValue) {
    FOptionsFading->Assign(AValue);
}

void TovCustomRibbon::SetQuickAccessToolbar(TovRibbonQuickAccessToolbar* AValue) {
    FQuickAccessToolbar->Assign(AValue);
}

void TovCustomRibbon::SetTabs(TovRibbonTabCollection* AValue) {
    FTabs->Assign(AValue);
}

void TovCustomRibbon::AddBarManagerListener(IovRibbonBarManagerListener* AListener) {
    if (std::find(FBarManagerListeners.begin(), FBarManagerListeners.end(), AListener) ==
        FBarManagerListeners.end())
        FBarManagerListeners.push_back(AListener);
}

void TovCustomRibbon::RemoveBarManagerListener(IovRibbonBarManagerListener* AListener) {
    std::erase(FBarManagerListeners, AListener);
}

int TovCustomRibbon::AddCaptionAreaExtension(IovRibbonCaptionAreaExtension* AExtension) {
    auto found = std::find(FCaptionAreaExtensions.begin(), FCaptionAreaExtensions.end(), AExtension);
    // Adding the same extension again returns its present index. An index holds only until an
    // earlier extension is removed: with X, Y and Z at 0, 1 and 2, removing X moves Y to 0.
    if (found != FCaptionAreaExtensions.end())
        return static_cast<int>(found - FCaptionAreaExtensions.begin());
    FCaptionAreaExtensions.push_back(AExtension);
    return static_cast<int>(FCaptionAreaExtensions.size()) - 1;
}

void TovCustomRibbon::RemoveCaptionAreaExtension(IovRibbonCaptionAreaExtension* AExtension) {
    std::erase(FCaptionAreaExtensions, AExtension);
}

// ---- Published values

void TovCustomRibbon::SetDocumentName(const std::string& AValue) {
    if (FDocumentName == AValue) return;
    FDocumentName = AValue;
    Changed();
    // The form's caption (and its task-bar title) reads the document name.
    if (IovRibbonFormHost* form = GetRibbonForm()) form->UpdateNonClientArea();
}

void TovCustomRibbon::SetEnableTabAero(bool AValue) {
    if (FEnableTabAero == AValue) return;
    FEnableTabAero = AValue;
    if (IovRibbonFormHost* form = GetRibbonForm()) form->UpdateFrameStyle();
}

void TovCustomRibbon::SetPopupMenuItems(TovRibbonPopupMenuItems AValue) {
    if (FPopupMenuItems == AValue) return;
    FPopupMenuItems = AValue;
    Changed();
}

void TovCustomRibbon::SetShowTabGroups(bool AValue) {
    if (FShowTabGroups == AValue) return;
    FShowTabGroups = AValue;
    // CloseTabGroupsPopup(true) leaves the animation mark as it is, so the mark is cleared here
    // before the popup closes.
    if (FTabGroupsPopupWindow) FTabGroupsPopupWindow->SetAnimationMark(false);
    CloseTabGroupsPopup(true);
    if (!AValue) {
        if (IovRibbonFormHost* form = GetRibbonForm()) form->SwitchAutoHideModeOff();
        // Hiding the groups also needs the active tab's dock hidden, as it is a control of its own
        // with its own visibility.
        if (TovRibbonTab* tab = ActiveTab())
            if (IovRibbonGroupsDock* dock = tab->DockControl()) dock->SetVisible(false);
    }
    DoMinimizedChanged();
    Changed();
}

void TovCustomRibbon::SetShowTabHeaders(bool AValue) {
    if (FShowTabHeaders == AValue) return;
    FShowTabHeaders = AValue;
    CloseTabGroupsPopup(true);
    UpdateColorScheme();
}

// ---- Active tab

TovRibbonTab* TovCustomRibbon::ActiveTab() const {
    // During loading the noted tab stands in for the active one, so TabAdded does not replace a
    // tab that has already been noted.
    return ComponentState().Contains(csLoading) ? FLoadedActiveTab : FActiveTab;
}

void TovCustomRibbon::SetActiveTab(TovRibbonTab* ATab) {
    // Nothing is activated during loading; Loaded passes the noted tab to this method again.
    if (IsLoading()) {
        FLoadedActiveTab = ATab;
        return;
    }
    if (ATab == FActiveTab || IsDestroying()) return;
    if (!IsDesigning()) {
        // An open menu or popup is closed before the tab changes, since it may hang off a toolbar
        // of the tab being left.
        if (IsBarManagerValid()) TovBarManager::CloseActiveBarControl();
        // Fades of both tabs are dropped, so that none goes on painting a state from before the
        // change.
        if (TovFader* fader = ovFader()) {
            if (auto* fading = dynamic_cast<IovFadingObject*>(FActiveTab)) fader->Remove(fading, false);
            if (auto* fading = dynamic_cast<IovFadingObject*>(ATab)) fader->Remove(fading, false);
        }
        // A handler's refusal leaves the method before the popup is closed or FActiveTab changes.
        // At design time no handler is asked.
        if (!DoTabChanging(ATab)) return;
    }
    CloseTabGroupsPopup(true);
    if (FActiveTab != nullptr) FActiveTab->Deactivate();
    FActiveTab = ATab;
    SetRedrawGroupsSite(false);
    {
        // The site draws again and the layout is made once more, whatever the handlers do.
        TovFinally finally([this] {
            // The layout is made before the site may draw again, so the site repaints with the
            // final positions.
            Changed();
            SetRedrawGroupsSite(true);
        });
        if (FActiveTab != nullptr) FActiveTab->Activate();
        Changed();
        DoTabChanged();
    }
    DesignerModified();
}

TovRibbonTab* TovCustomRibbon::GetNextActiveTab(TovRibbonTab* ATab) const {
    if (IsDestroying() || FTabs == nullptr) return nullptr;
    // Looks to the right first, then to the left. If C leaves A, B, C, D and is already out of the
    // list, position 2 now holds D; if D is hidden, the second loop starts at 1 and tries B, then
    // A. A tab being destroyed may have left the list, so its remembered index is used.
    int position = 0;
    if (ATab != nullptr)
        position = ATab->ComponentState().Contains(csDestroying) ? ATab->IndexAtDestruction() : ATab->Index();
    if (position < 0) position = 0;
    const int count = FTabs->Count();
    for (int i = position; i < count; ++i) {
        TovRibbonTab* tab = FTabs->Items(i);
        if (tab != ATab && tab->IsVisible() && !tab->ComponentState().Contains(csDestroying)) return tab;
    }
    // The min matters when the last tab has left: with position 2 and count 2 the first loop finds
    // nothing and this one starts at 1.
    for (int i = std::min(position, count) - 1; i >= 0; --i) {
        TovRibbonTab* tab = FTabs->Items(i);
        if (tab != ATab && tab->IsVisible() && !tab->ComponentState().Contains(csDestroying)) return tab;
    }
    return nullptr;
}

TovRibbonTab* TovCustomRibbon::GetVisibleTab(int AIndex) const {
    // AIndex counts visible tabs, and the short-circuit lowers it for those alone. With A, a
    // hidden B and C, index 1 gives C. An index past the last visible tab gives null.
    for (int i = 0; i < FTabs->Count(); ++i)
        if (FTabs->Items(i)->Visible() && AIndex-- == 0) return FTabs->Items(i);
    return nullptr;
}

int TovCustomRibbon::GetVisibleTabCount() const {
    int count = 0;
    for (int i = 0; i < FTabs->Count(); ++i)
        if (FTabs->Items(i)->Visible()) ++count;
    return count;
}

void TovCustomRibbon::TabAdded(TovRibbonTab* ATab) {
    // The tab gets its ribbon before it can be activated. The first tab added becomes the active
    // one, or the noted one during loading.
    ATab->SetRibbon(this);
    if (ActiveTab() == nullptr) SetActiveTab(ATab);
    Changed();
}

void TovCustomRibbon::TabRemoved(TovRibbonTab* ATab) {
    // The manager's designer notification is locked for the whole removal, and the guard unlocks
    // it even if a handler throws.
    if (FBarManager != nullptr) FBarManager->LockDesignerModified(true, false);
    TovFinally finally([this] {
        if (FBarManager != nullptr) FBarManager->LockDesignerModified(false, false);
    });
    ATab->SetRibbon(nullptr);
    if (ATab == FActiveTab) {
        TNoDesignerNotification quiet(this);
        TovRibbonTab* next = GetNextActiveTab(ATab);
        SetActiveTab(next);
        // A change vetoed by a handler cannot keep a tab that is gone.
        if (FActiveTab == ATab) FActiveTab = nullptr;
    }
    // The remaining pointers to the tab are cleared here too. This also covers a ribbon being
    // destroyed, where SetActiveTab returns before it changes anything.
    if (FLoadedActiveTab == ATab) FLoadedActiveTab = nullptr;
    if (FActiveTab == ATab) FActiveTab = nullptr;
    if (FHotObject == ATab) FHotObject = nullptr;
    Changed();
}

TovRibbonTab* TovCustomRibbon::FindTabBindingToolbar(TovBar* ABar, TovRibbonTab* AExcept) const {
    if (ABar == nullptr || FTabs == nullptr) return nullptr;
    for (int i = 0; i < FTabs->Count(); ++i) {
        TovRibbonTab* tab = FTabs->Items(i);
        // A tab on its way out no longer counts as a user of the toolbar, and AExcept lets a tab
        // ask about the others.
        if (tab != AExcept && !tab->ComponentState().Contains(csDestroying) &&
            tab->Groups()->ContainsToolbar(ABar))
            return tab;
    }
    return nullptr;
}

void TovCustomRibbon::TabVisibleChanged(TovRibbonTab* ATab) {
    if (ATab->ComponentState().Contains(csDestroying)) {
        TNoDesignerNotification quiet(this);
        SetActiveTab(GetNextActiveTab(ATab));
    } else {
        SetActiveTab(GetNextActiveTab(ATab));
    }
}

// ---- Update lock and recalculation

void TovCustomRibbon::SetRedrawGroupsSite(bool ARedraw) {
    if (FGroupsDockControlSite == nullptr || !FGroupsDockControlSite->HandleAllocated()) return;
    SendMessage(FGroupsDockControlSite->Handle(), WM_SETREDRAW, ARedraw ? 1 : 0, 0);
    // Turning drawing back on does not repaint what was skipped in the meantime, so the site, its
    // frame and its child windows are invalidated explicitly.
    if (ARedraw && FGroupsDockControlSite->Visible())
        RedrawWindow(FGroupsDockControlSite->Handle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void TovCustomRibbon::BeginUpdate() {
    // Calls nest: two calls of BeginUpdate need two of EndUpdate before a layout is made.
    ++FLockCount;
    SetRedrawGroupsSite(false);
}

void TovCustomRibbon::EndUpdate() {
    // A call without a matching BeginUpdate is ignored, so the count cannot fall below zero.
    if (FLockCount == 0) return;
    // With a count of 2 this lowers it to 1 and leaves. At 0 the work goes on, and Changed needs
    // that 0 because IsLocked tests the count.
    if (--FLockCount > 0 || IsDestroying()) return;
    Changed();
    SetRedrawGroupsSite(true);
    if (FSupportNonClientDrawing) RedrawFormNonClientArea();
}

void TovCustomRibbon::EndUpdateSiteOnly() {
    if (FLockCount == 0) return;
    // Makes no layout, unlike EndUpdate; the caller has to call Changed itself, as the quick
    // access toolbar's SetToolbar does.
    if (--FLockCount == 0) SetRedrawGroupsSite(true);
}

bool TovCustomRibbon::IsLocked() {
    if (FLockCount > 0 || IsLoading() || IsDestroying()) return true;
    // Without a window and without a parent to make one in there is nothing to lay out.
    return !HandleAllocated() && Parent() == nullptr && ParentWindow() == nullptr;
}

void TovCustomRibbon::Changed() {
    if (IsLocked()) return;
    // Running fades and the hint belong to the layout that is about to be replaced. A change that
    // comes from updating the caption leaves both alone.
    if (!IsDesigning() && !FCaptionUpdating)
        if (TovFader* fader = ovFader()) fader->Clear();
    if (!FCaptionUpdating && FController) FController->HideHint();
    if (FFormCaptionHelper) FFormCaptionHelper->Calculate();
    if (FViewInfo) FViewInfo->Calculate();
    Invalidate();
}

void TovCustomRibbon::UpdateHeight() {
    if (IsLoading() || !FViewInfo) return;
    // A hidden ribbon shrinks to its non-client height at run time only; in the designer it keeps
    // its full height.
    const int height =
        IsHidden() && !IsDesigning() ? FViewInfo->GetNonClientAreaHeight() : FViewInfo->GetRibbonHeight();
    TuiControl::SetBounds(Left(), Top(), Width(), height);
}

bool TovCustomRibbon::CanResize(int& NewWidth, int& NewHeight) {
    // The inherited answer is returned as it is and only the height is replaced: asked for 300
    // when the layout gives 140, the ribbon gets 140.
    const bool result = TuiControl::CanResize(NewWidth, NewHeight);
    // The height is the layout's, never one given from outside.
    if (FViewInfo && !IsLoading())
        NewHeight =
            IsHidden() && !IsDesigning() ? FViewInfo->GetNonClientAreaHeight() : FViewInfo->GetRibbonHeight();
    return result;
}

void TovCustomRibbon::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    if (ComponentState().Contains(csReading)) FStreamedHeight = AHeight;
    TuiControl::SetBounds(ALeft, ATop, AWidth, AHeight);
}

// ---- State

bool TovCustomRibbon::IsBarManagerValid() const {
    // FBarManager can still point to a manager that is being destroyed, until the notification
    // clears it, so a test for null is not enough.
    return FBarManager != nullptr && !FBarManager->ComponentState().Contains(csDestroying);
}

IovRibbonFormHost* TovCustomRibbon::GetRibbonForm() const {
    TComponent* owner = Owner();
    // A form that is being destroyed counts as no form, so setters running during its teardown do
    // not call back into it.
    if (owner == nullptr || owner->ComponentState().Contains(csDestroying)) return nullptr;
    return dynamic_cast<IovRibbonFormHost*>(owner);
}

TCustomForm* TovCustomRibbon::OwnerForm() const {
    return dynamic_cast<TCustomForm*>(Owner());
}

bool TovCustomRibbon::AreGroupsVisible() {
    return !IsHidden() && (FShowTabGroups || IsTabGroupsPopupVisible());
}

bool TovCustomRibbon::IsHidden() {
    return FViewInfo && FViewInfo->IsHidden();
}

void TovCustomRibbon::ShowTabGroupsPopup() {
    if (FShowTabGroups) return;
    // The window is made on first use and kept for later calls; the destructor frees it.
    if (!FTabGroupsPopupWindow) FTabGroupsPopupWindow.reset(CreateTabGroupsPopupWindow());
    if (!FTabGroupsPopupWindow) return;
    FTabGroupsPopupWindow->SetAnimationMark(Style() == rs2013);
    TRect bounds = BoundsRect();
    if (Parent() != nullptr) {
        // The bounds are relative to the parent's client area and the popup needs screen
        // coordinates. A ribbon of 800 by 140 at 0, 0 in a parent whose client area starts at 100,
        // 50 gives 100, 50, 900, 190.
        const POINT topLeft = Parent()->ClientToScreen(POINT{bounds.left, bounds.top});
        bounds = {topLeft.x, topLeft.y, topLeft.x + Width(), topLeft.y + Height()};
    }
    FTabGroupsPopupWindow->Popup(bounds, Parent());
    if (HandleAllocated()) Invalidate();
}

void TovCustomRibbon::CloseTabGroupsPopup(bool AResetFlag) {
    if (!FTabGroupsPopupWindow || !FTabGroupsPopupWindow->IsVisible()) return;
    // With AResetFlag true the mark stays as it was set, and the popup closes with it.
    if (!AResetFlag) FTabGroupsPopupWindow->SetAnimationMark(false);
    FTabGroupsPopupWindow->ClosePopup();
}

bool TovCustomRibbon::IsTabGroupsPopupVisible() const {
    return FTabGroupsPopupWindow && FTabGroupsPopupWindow->IsVisible();
}

void TovCustomRibbon::SetApplicationMenuShown(bool AValue) {
    FApplicationMenuShown = AValue;
    if (IovRibbonFormHost* form = GetRibbonForm()) {
        if (AValue) {
            // The menu opening over the ribbon comes first: the ribbon repaints after it, in the loop.
            FRepaintLater = true;
            // The guard clears the flag even if HideRibbonUI throws; otherwise it would stay set
            // after the menu has gone.
            const TovFinally repaintNow([this] { FRepaintLater = false; });
            form->HideRibbonUI();
        } else {
            form->UpdateNonClientArea();
        }
    }
    Changed();
}

bool TovCustomRibbon::ShowApplicationMenu() {
    // A call made while the menu is open is refused, so menus do not nest.
    if (FApplicationMenuShown) return false;
    // The ribbon may be destroyed while its menu runs.
    TWeakLink<TovCustomRibbon> self(this);
    bool shown = false;
    bool handled = false;
    if (TovRibbonViewInfo* viewInfo = ovRibbonViewInfo(this))
        viewInfo->ApplicationButtonViewInfo()->SetIsPressed(true);
    // A handler that sets handled replaces the built-in menu; shown then stays false. It may also
    // free the ribbon, so the weak link is tested before a member is touched.
    OnApplicationMenuClick(this, handled);
    if (self.Get() == nullptr) return false;
    if (!handled && FApplicationButton->Menu() != nullptr && FApplicationButton->CanShowMenu()) {
        SetApplicationMenuShown(true);
        bool closedByEscape = false;
        try {
            shown = FApplicationButton->PopupMenu(closedByEscape);
        } catch (...) {
            // Without this reset FApplicationMenuShown would stay true and the first test would
            // refuse later calls.
            if (self.Get() != nullptr) SetApplicationMenuShown(false);
            throw;
        }
        if (self.Get() == nullptr) return shown;
        SetApplicationMenuShown(false);
    }
    if (self.Get() != nullptr && FController) FController->ClearPressedObject();
    return shown;
}

// ---- Metrics

int TovCustomRibbon::GetGroupRowHeight() {
    IovRibbonBarPainter* painter = RibbonBarPainter();
    return painter != nullptr
               ? painter->GetGroupRowHeight(TovBarPainter::GetSmallImageSize(), FFonts->GetGroupFont())
               : 0;
}

int TovCustomRibbon::GetGroupHeight() {
    // The content height plus its margins: offsets of 2 above and 3 below around a content of 90
    // give 95.
    const TRect offsets = GetContentOffsets(1);
    return offsets.top + offsets.bottom + GetGroupContentHeight();
}

int TovCustomRibbon::GetGroupCaptionHeight() {
    IovRibbonBarPainter* painter = RibbonBarPainter();
    return painter != nullptr ? painter->GetGroupCaptionHeight(FFonts->GetGroupHeaderFont()) : 0;
}

// ---- Bar manager

void TovCustomRibbon::SetBarManager(TovBarManager* AValue) {
    if (FBarManager == AValue) return;
    // The listeners are called from a copy, so one that adds or removes a listener does not
    // disturb the loop. The same copy serves both rounds, which pairs each Before call with an
    // After call.
    const std::vector<IovRibbonBarManagerListener*> listeners = FBarManagerListeners;
    for (IovRibbonBarManagerListener* listener : listeners)
        listener->BeforeBarManagerChange();
    TovFinally finally([this, listeners] {
        for (IovRibbonBarManagerListener* listener : listeners)
            listener->AfterBarManagerChange();
        Changed();
    });
    // Must run while FBarManager still names the old manager, since that is the one it withdraws
    // the handlers from.
    DetachBarManager();
    // The old manager holds its windows still while the tabs and the quick access toolbar let go of it.
    TovBarManager* oldManager = AValue == nullptr && IsBarManagerValid() ? FBarManager : nullptr;
    FBarManager = AValue;
    if (IsBarManagerValid()) {
        AttachBarManager();
        FFonts->UpdateFonts();
    }
    if (oldManager != nullptr) oldManager->BeginUpdate();
    // Guards run in reverse order of declaration: the old manager's update ends first, then the
    // listeners are told and the ribbon is laid out.
    TovFinally endUpdate([oldManager] {
        if (oldManager != nullptr) oldManager->EndUpdate(true);
    });
    if (FTabs) FTabs->SetBarManager(FBarManager);
    if (FQuickAccessToolbar && FQuickAccessToolbar->DockControl())
        FQuickAccessToolbar->DockControl()->SetBarManager(FBarManager);
}

void TovCustomRibbon::AttachBarManager() {
    FBarManager->FreeNotification(this);
    // The manager keeps its font handlers as plain callables it never gives back: the ribbon's reaches the
    // ribbon through a target it clears when it lets go of the manager.
    FFontHandlerTarget = std::make_shared<TovCustomRibbon*>(this);
    std::weak_ptr<TovCustomRibbon*> target = FFontHandlerTarget;
    // The callable holds a weak link to the target. Once DetachBarManager has run, the lock fails
    // and the call does nothing, even though the manager still keeps it.
    FBarManager->SystemFontChangedHandlers.push_back([target](TovBarManager* AManager) {
        if (auto ribbon = target.lock(); ribbon && *ribbon) (*ribbon)->SystemFontChanged(AManager);
    });
    FBarManager->MDIStateChangedHandlers()->Add(
        TuiEventHandler(this, &TovCustomRibbon::BarManagerMDIStateChanged));
    FBarManager->AddMergeOperationHandler(this);
    FBarManager->ReadIniFileHandlers()->Add(TuiEventHandler(this, &TovCustomRibbon::ReadLayoutHandler));
    FBarManager->WriteIniFileHandlers()->Add(TuiEventHandler(this, &TovCustomRibbon::WriteLayoutHandler));
}

void TovCustomRibbon::DetachBarManager() {
    if (FBarManager == nullptr) return;
    // Cleared before the reset, because a handler that is just running may hold the target through
    // its own lock; it then finds null in it.
    if (FFontHandlerTarget) *FFontHandlerTarget = nullptr;
    FFontHandlerTarget.reset();
    // A manager being destroyed is not asked for its handler lists any more; only the free
    // notification is withdrawn.
    if (!FBarManager->ComponentState().Contains(csDestroying)) {
        FBarManager->MDIStateChangedHandlers()->Remove(
            TuiEventHandler(this, &TovCustomRibbon::BarManagerMDIStateChanged));
        FBarManager->RemoveMergeOperationHandler(this);
        FBarManager->ReadIniFileHandlers()->Remove(
            TuiEventHandler(this, &TovCustomRibbon::ReadLayoutHandler));
        FBarManager->WriteIniFileHandlers()->Remove(
            TuiEventHandler(this, &TovCustomRibbon::WriteLayoutHandler));
    }
    FBarManager->RemoveFreeNotification(this);
}

void TovCustomRibbon::SystemFontChanged(TovBarManager*) {
    FontChanged();
}

void TovCustomRibbon::BarManagerMDIStateChanged(TObject*, void* AData) {
    if (AData == nullptr) return;
    const auto* data = static_cast<const TovBarMDIStateChangedEventData*>(AData);
    MDIStateChanged(static_cast<int>(data->Change), data->Window);
}

// ---- Component life

void TovCustomRibbon::Notification(TComponent* AComponent, TOperation Operation) {
    TuiControl::Notification(AComponent, Operation);
    // Passed on before the test for opRemove, so the application button hears of insertions as
    // well.
    if (FApplicationButton) FApplicationButton->Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // Stands before the test for destruction, so a manager freed while the ribbon goes down is
    // still let go.
    if (AComponent == FBarManager) SetBarManager(nullptr);
    if (IsDestroying()) return;
    if (FHelpButton && AComponent == FHelpButton->ScreenTip()) FHelpButton->SetScreenTip(nullptr);
    if (FApplicationButton && AComponent == FApplicationButton->ScreenTip())
        FApplicationButton->SetScreenTip(nullptr);
    if (FQuickAccessToolbar && AComponent != nullptr &&
        (AComponent == FQuickAccessToolbar->Toolbar() || dynamic_cast<TovBarManager*>(AComponent) != nullptr))
        if (FQuickAccessToolbar->Toolbar() != nullptr &&
            (AComponent == FQuickAccessToolbar->Toolbar() || AComponent == FBarManager ||
             FQuickAccessToolbar->Toolbar()->OwningBarManager() == AComponent))
            FQuickAccessToolbar->SetToolbar(nullptr);
}

void TovCustomRibbon::Loaded() {
    // The choice put off in AfterConstruction is made now, unless reading the form has already set
    // a skin.
    if (FFirstSkinDeferred && FSkin == nullptr) SelectFirstSkin();
    BeginUpdate();
    {
        TovFinally finally([this] { EndUpdate(); });
        FTabs->SetBarManager(FBarManager);
        TuiControl::Loaded();
        // The inherited Loaded has to come first: it ends the loading state, and until then
        // SetActiveTab would merely note the tab again.
        SetActiveTab(FLoadedActiveTab);
        FLoadedActiveTab = nullptr;
        if (FActiveTab != nullptr) FActiveTab->DockToolbars();
        FTabs->RestoreOrder();
        FTabs->BindContexts();
    }
    // Groups bound while the form was read come in with their toolbars only now.
    if (FSupportNonClientDrawing && Parent() != nullptr) UpdateNonClientDrawing();
}

void TovCustomRibbon::SetParent(TWinControl* AParent) {
    // The ribbon lives at the top of the form that holds the parent it is given.
    TWinControl* parent = AParent != nullptr ? ::GetParentForm(AParent) : nullptr;
    TuiControl::SetParent(parent);
    SetTop(0);
    if (FSupportNonClientDrawing && !IsLoading() && AParent != nullptr) UpdateNonClientDrawing();
}

void TovCustomRibbon::CreateParams(TCreateParams& Params) {
    TuiControl::CreateParams(Params);
    // These class styles repaint the whole window on each change of size. BoundsChanged already
    // makes a new layout and invalidates the ribbon.
    Params.WindowClassStyle &= ~(CS_VREDRAW | CS_HREDRAW);
}

void TovCustomRibbon::CMVisibleChanged(TMessage& Message) {
    IovRibbonFormHost* form = FSupportNonClientDrawing ? GetRibbonForm() : nullptr;
    TCustomForm* ownerForm = form != nullptr ? OwnerForm() : nullptr;
    if (ownerForm == nullptr) {
        TuiControl::CMVisibleChanged(Message);
        return;
    }
    // The form's alignment is held while the ribbon shows or hides and the non-client drawing
    // follows, so the form aligns its controls once. The inner block ends before RecalculateFrame,
    // which therefore runs with alignment enabled again.
    ownerForm->DisableAlign();
    {
        TovFinally finally([ownerForm] { ownerForm->EnableAlign(); });
        TuiControl::CMVisibleChanged(Message);
        UpdateNonClientDrawing();
    }
    form->RecalculateFrame();
}

void TovCustomRibbon::DoContextPopup(POINT MousePos, bool& Handled) {
    // At run time the ribbon shows its own menus.
    if (IsDesigning())
        TuiControl::DoContextPopup(MousePos, Handled);
    else
        Handled = true;
}

void TovCustomRibbon::BoundsChanged() {
    TuiControl::BoundsChanged();
    Changed();
}

void TovCustomRibbon::FontChanged() {
    TuiControl::FontChanged();
    BeginUpdate();
    // Fonts, proportion and dock are renewed under one lock, and the layout follows when the lock
    // ends.
    TovFinally finally([this] { EndUpdate(); });
    if (FFonts) FFonts->UpdateFonts();
    // The collapsed groups' proportion is measured in pixels of the density in use (a new density brings
    // new fonts).
    if (IovRibbonBarPainter* painter = RibbonBarPainter()) painter->CalculateCollapsedGroupProportion();
    if (TovRibbonTab* tab = ActiveTab()) tab->UpdateDockControl();
}

bool TovCustomRibbon::IsPointInClientArea(const TPoint& P) {
    // A point counts as client area only when a tab lies under it; before the view info exists no
    // point does.
    return FViewInfo && FViewInfo->GetTabAtPos(P.x, P.y) != nullptr;
}

void TovCustomRibbon::DesignerModified() {
    if (FNoDesignerNotification > 0) return;
    TuiControl::DesignerModified();
}

void TovCustomRibbon::FullInvalidate() {
    if (IsDestroying() || !HandleAllocated() || !Visible()) return;
    // The docks and the groups site paint themselves, so invalidating the ribbon alone would leave
    // their old picture standing.
    if (FQuickAccessToolbar) FQuickAccessToolbar->Update();
    if (TovRibbonTab* tab = ActiveTab()) tab->RepaintDockControl();
    if (FGroupsDockControlSite != nullptr && FGroupsDockControlSite->HandleAllocated())
        FGroupsDockControlSite->Invalidate();
    Invalidate();
}

// ---- Key preview

void TovCustomRibbon::FormKeyDown(WORD& Key, TShiftState Shift) {
    if (!HandleAllocated() || IsDestroying()) return;
    if (FController) FController->HideHint();
    // The shift state must be exactly Ctrl, so Ctrl+Shift+F1 passes through. While the groups
    // popup is open the key is left alone too.
    if (Key == VK_F1 && Shift == TShiftState{ssCtrl} && !IsTabGroupsPopupVisible()) {
        SetShowTabGroups(!FShowTabGroups);
        // A key of 0 marks the keystroke as used, so the form does not handle it further.
        Key = 0;
    }
}

// ---- Events

void TovCustomRibbon::DoMinimizedChanged() {
    OnMinimizedChanged(this);
}

bool TovCustomRibbon::DoHideMinimizedByClick(HWND AWnd, TShiftState AShift, const TPoint& APos) {
    // Starts as true, so the click hides the groups unless a handler objects.
    bool allow = true;
    OnHideMinimizedByClick(this, AWnd, AShift, APos, allow);
    return allow;
}

bool TovCustomRibbon::DoTabChanging(TovRibbonTab* ANewTab) {
    bool allow = true;
    OnTabChanging(this, ANewTab, allow);
    return allow;
}

void TovCustomRibbon::DoMoreCommandsExecute() {
    // An assigned handler takes the place of the bar manager's customizing mode; the two do not
    // both run.
    if (OnMoreCommandsExecute.Assigned())
        OnMoreCommandsExecute(this);
    else if (IsBarManagerValid())
        FBarManager->SetIsCustomizing(true);
}

void TovCustomRibbon::DoTabChanged() {
    OnTabChanged(this);
}

void TovCustomRibbon::DoTabGroupCollapsed(TovRibbonTab* ATab, TovRibbonTabGroup* AGroup) {
    OnTabGroupCollapsed(this, ATab, AGroup);
}

void TovCustomRibbon::DoTabGroupExpanded(TovRibbonTab* ATab, TovRibbonTabGroup* AGroup) {
    OnTabGroupExpanded(this, ATab, AGroup);
}

void TovCustomRibbon::DoHelpButtonClick() {
    OnHelpButtonClick(this);
}

// ---- The ribbon the program uses

TovRibbonPopupMenuItems TovCustomRibbon::GetPopupMenuItems() {
    // Works on a copy, so the published set keeps its entries, and they return once the quick
    // access toolbar is visible and has a bar.
    TovRibbonPopupMenuItems items = FPopupMenuItems;
    if (!FQuickAccessToolbar->Visible() || FQuickAccessToolbar->Toolbar() == nullptr) {
        items.Exclude(rpmiQATPosition);
        items.Exclude(rpmiQATAddRemoveItem);
    }
    return items;
}
