/*
 * Ties a bar item to a ribbon group's toolbar and decides where such an item may stand and which
 * toolbar it may take. CanBePlacedOn judges a new place for the button, CanSetToolbar a new
 * toolbar for a button already placed, and both rest on the same free functions: one finds the
 * ribbon behind a quick access toolbar, others test whether a toolbar is docked in that ribbon's
 * groups and whether a button for it exists already. The button does not own its toolbar, so it
 * registers for free notification and drops the pointer when the toolbar goes.
 */
#include "ui/ribbon/qat/RibbonQuickAccessGroupButton.h"
#include "ui/ribbon/qat/RibbonQuickAccessPopupBarControl.h"

#include "ui/bars/Bar.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarStrings.h"
#include "ui/bars/BarWindows.h"
#include "ui/bars/customize/BarDragInfo.h"
#include "ui/core/base/ResourceStrings.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/ribbon/RibbonSubObjects.h"
#include "ui/ribbon/ribbon/RibbonUnitServices.h"
#include "ui/ribbon/tabs/RibbonTab.h"

namespace {

constexpr const char* NoToolbarCaption = "GroupButton";

} // namespace

TovRibbonQuickAccessGroupButton::TovRibbonQuickAccessGroupButton(TComponent* AOwner) : TovBarItem(AOwner) {}

TovRibbonQuickAccessGroupButton::~TovRibbonQuickAccessGroupButton() {
    // Withdrawn here so that the toolbar, which may outlive the button, does not later notify a
    // destroyed object.
    if (FToolbar != nullptr) FToolbar->RemoveFreeNotification(this);
}

void TovRibbonQuickAccessGroupButton::SetToolbar(TovBar* AValue) {
    // CanSetToolbar accepts null in every state, so clearing the toolbar cannot be refused.
    if (AValue == FToolbar || !CanSetToolbar(this, AValue)) return;
    if (FToolbar != nullptr) FToolbar->RemoveFreeNotification(this);
    FToolbar = AValue;
    if (FToolbar != nullptr) FToolbar->FreeNotification(this);
    InvalidateLinks();
}

std::string TovRibbonQuickAccessGroupButton::EffectiveCaption() const {
    return FToolbar != nullptr ? GetBarCaption(FToolbar) : NoToolbarCaption;
}

void TovRibbonQuickAccessGroupButton::SetCaption(const std::string&) {}

bool TovRibbonQuickAccessGroupButton::CanBePlacedOn(TovBarPlacement AKind, TovBar* AToolbar,
                                                    std::string& AErrorText) {
    AErrorText.clear();
    // While the manager loads, no placement rule below is applied and any place is accepted.
    if (TovBarManager* manager = BarManager(); manager != nullptr && manager->IsLoading()) return true;
    // The mark's popup shows the commands cut from the toolbar on a bar of its own.
    if (AKind != bpMenu && AToolbar != nullptr &&
        dynamic_cast<TovRibbonQuickAccessPopupBarControl*>(AToolbar->GetControl()) != nullptr)
        return true;
    if (AKind == bpMenu || GetQuickAccessToolbarRibbon(AToolbar) == nullptr) {
        AErrorText = uiGetResourceString(ovSBAR_CANTPLACEQUICKACCESSGROUPBUTTON);
        return false;
    }
    // A button without a toolbar skips this check and passes the next one too, since no button
    // counts as a duplicate for a null toolbar.
    if (FToolbar != nullptr && !IsToolbarDockedInRibbon(this, AToolbar)) {
        AErrorText = uiGetResourceString(ovSBAR_QUICKACCESSGROUPBUTTONTOOLBARNOTDOCKEDINRIBBON);
        return false;
    }
    if (HasGroupButtonForToolbar(AToolbar, FToolbar)) {
        AErrorText = uiGetResourceString(ovSBAR_QUICKACCESSALREADYHASGROUPBUTTON);
        return false;
    }
    return true;
}

void TovRibbonQuickAccessGroupButton::Notification(TComponent* AComponent, TOperation Operation) {
    TovBarItem::Notification(AComponent, Operation);
    // The toolbar is being destroyed. Clearing goes through SetToolbar, which also invalidates the
    // links, so the button is not left with a dangling pointer.
    if (Operation == opRemove && AComponent != nullptr && AComponent == FToolbar) SetToolbar(nullptr);
}

TovCustomRibbon* GetQuickAccessToolbarRibbon(TovBar* AToolbar) {
    if (AToolbar == nullptr) return nullptr;
    IovBarDock* dock = AToolbar->GetRealDockControl();
    if (dock == nullptr) return nullptr;
    // The match is by dock and not by toolbar object: the ribbon found is the one whose quick
    // access toolbar has a dock control that is also AToolbar's real dock control.
    for (TovCustomRibbon* ribbon : GetRibbonList())
        if (TovRibbonQuickAccessToolbar* qat = ribbon->QuickAccessToolbar();
            qat != nullptr && qat->DockControl() != nullptr && qat->DockControl() == dock)
            return ribbon;
    return nullptr;
}

bool IsToolbarInRibbonGroups(TovCustomRibbon* ARibbon, TovBar* AToolbar) {
    if (ARibbon == nullptr || AToolbar == nullptr) return false;
    auto* dock = dynamic_cast<IovRibbonGroupsDock*>(AToolbar->DockControl());
    return dock != nullptr && dock->Tab() != nullptr && dock->Tab()->Ribbon() == ARibbon;
}

bool ContainsGroupButtonWithToolbar(TovBarItemLinks* ALinks, TovBar* AToolbar) {
    if (ALinks == nullptr || AToolbar == nullptr) return false;
    // If group A is merged into B, a button for B already stands for A, so asking about A finds
    // it. For an unmerged toolbar this is null, and the null test in the loop keeps a button
    // without a toolbar from matching it.
    TovBar* mergedInto = AToolbar->MergeTarget();
    TovBarItemLink* leaving = ovBarMovedLink();
    for (int i = 0; i < ALinks->Count(); ++i) {
        TovBarItemLink* link = ALinks->Items(i);
        if (link == leaving) continue;
        if (auto* button = dynamic_cast<TovRibbonQuickAccessGroupButton*>(link->Item()))
            if (button->Toolbar() != nullptr &&
                (button->Toolbar() == AToolbar || button->Toolbar() == mergedInto))
                return true;
    }
    return false;
}

bool HasGroupButtonForToolbar(TovBar* ATarget, TovBar* AToolbar) {
    if (ATarget == nullptr) return false;
    TovBarItemLinks* links = ATarget->ItemLinks();
    if (IovBarControl* control = ATarget->GetControl())
        if (auto* bar = dynamic_cast<TCustomovBarControl*>(control); bar != nullptr && bar->ItemLinks())
            links = bar->ItemLinks();
    return ContainsGroupButtonWithToolbar(links, AToolbar);
}

bool CanSetToolbar(TovRibbonQuickAccessGroupButton* AButton, TovBar* AToolbar) {
    TovBarManager* manager = AButton->BarManager();
    if ((manager != nullptr && manager->IsLoading()) || AToolbar == nullptr || AButton->LinkCount() == 0)
        return true;
    // Only the first link is consulted to find the bar that holds the button. If the owner of its
    // collection is not a TovBar, the new toolbar is refused.
    auto* holder = dynamic_cast<TovBar*>(AButton->Links(0)->Links()->OwnerObject());
    if (holder == nullptr) return false;
    return IsToolbarInRibbonGroups(GetQuickAccessToolbarRibbon(holder), AToolbar) &&
           !HasGroupButtonForToolbar(holder, AToolbar);
}

bool IsToolbarDockedInRibbon(TovRibbonQuickAccessGroupButton* AButton, TovBar* ATarget) {
    TovBar* toolbar = AButton->Toolbar();
    if (toolbar == nullptr) return false;
    auto* dock = dynamic_cast<IovRibbonGroupsDock*>(toolbar->DockControl());
    if (dock == nullptr || dock->BarManager() != AButton->BarManager()) return false;
    TovCustomRibbon* ribbon = GetQuickAccessToolbarRibbon(ATarget);
    // The target must be a quick access toolbar: for any other one the ribbon is null and both
    // tests fail. An unmerged toolbar has a null merge target, which fails the second test in the
    // same way.
    return IsToolbarInRibbonGroups(ribbon, toolbar) ||
           IsToolbarInRibbonGroups(ribbon, toolbar->MergeTarget());
}
