// The ribbon's right-click menu: more commands, where the quick access toolbar sits, adding a command or
// a whole group to it or removing one, and minimizing the ribbon. The ribbon's own menu opens on the tab
// row; the windows of its groups, its quick access toolbar and its application menu fill theirs with the
// same entries.
#include "ui/ribbon/ribbon/Ribbon.h"

#include "platform/rtl/Format.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarStrings.h"
#include "ui/bars/customize/BarDesignController.h"
#include "ui/bars/customize/BarInternalItems.h"
#include "ui/bars/popupcontrols/BarPopupControl.h"
#include "ui/core/base/ResourceStrings.h"
#include "ui/core/controls/ControlServices.h"
#include "ui/ribbon/qat/RibbonQuickAccessGroupButton.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/tabs/RibbonTab.h"

namespace {

// The kinds of the entries, kept in their Tag.
enum : int { pmkMoreCommands = 1, pmkQuickAccessToolbarPosition = 2, pmkAddRemove = 3, pmkMinimize = 4 };

// The toolbar a group window shows: a collapsed group's popup stands for the group's own toolbar.
TovBar* ToolbarOfBarControl(TCustomovBarControl* ABarControl) {
    if (auto* popup = dynamic_cast<TovBarPopupControl*>(ABarControl); popup != nullptr && popup->MasterBar())
        return popup->MasterBar();
    if (auto* docked = dynamic_cast<TovBarDockedControl*>(ABarControl)) return docked->Bar();
    return nullptr;
}

// A caption as it reads inside another caption: its own accelerator gone, ampersands kept as text.
std::string EmbeddedCaption(const std::string& ACaption) {
    std::string text;
    for (char c : uiRemoveAccelChars(ACaption, false)) {
        if (c == '&') text += '&';
        text += c;
    }
    return text;
}

} // namespace

void TovCustomRibbon::ShowPopupMenu(const TPoint& AScreenPoint) {
    if (!IsBarManagerValid()) return;
    TovRibbonPopupMenuItems items = GetPopupMenuItems();
    items.Exclude(rpmiItems);
    items.Exclude(rpmiQATAddRemoveItem);
    BarDesignController()->ShowCustomizingPopup(
        FBarManager, BarPainter(), nullptr, nullptr,
        [this, items](TovBarItemLinks* ALinks) {
            PopulatePopupMenu(ALinks, items, TNotifyEvent(this, &TovCustomRibbon::PopupMenuItemClick));
        },
        &AScreenPoint);
}

bool TovCustomRibbon::CanAddToQuickAccessToolbar(TovBarItemLink* ALink, TCustomovBarControl* ABarControl) {
    TovBar* toolbar = FQuickAccessToolbar->Toolbar();
    if (ALink != nullptr) {
        if (!FQuickAccessToolbar->Visible() || toolbar == nullptr || ALink->Item() == nullptr) return false;
        TovBarItemLinks* links = toolbar->ItemLinks();
        for (int i = 0; i < links->Count(); ++i)
            if (links->Items(i)->Item() == ALink->Item()) return false;
        return true;
    }
    // A group's menu adds the whole group: once, and only a group of this ribbon.
    TovBar* group = ToolbarOfBarControl(ABarControl);
    return toolbar != nullptr && group != nullptr && IsToolbarInRibbonGroups(this, group) &&
           !FQuickAccessToolbar->HasGroupButton(group);
}

void TovCustomRibbon::PopulatePopupMenu(TovBarItemLinks* AItemLinks, TovRibbonPopupMenuItems AItems,
                                        const TNotifyEvent& AOnClick) {
    FPopupMenuButtons->Clear();
    FPopupMenuBarControl = BarDesignController()->CustomizingBarControl();
    if (AItemLinks == nullptr || !IsBarManagerValid()) return;
    if (!AItems.Contains(rpmiItems)) AItemLinks->Clear();
    auto addEntry = [&](const std::string& ACaption, int AKind, bool ABeginGroup) {
        auto* button = new TovBarButton(FBarManager);
        TovBarDesignController::RemoveFromManagerItems(button);
        FPopupMenuButtons->Take(button);
        button->SetCaption(ACaption);
        button->SetOnClick(AOnClick);
        button->SetTag(AKind);
        AItemLinks->AddItem(button)->SetBeginGroup(ABeginGroup);
        return button;
    };
    TovBarDesignController* controller = BarDesignController();
    if (AItems.Contains(rpmiQATAddRemoveItem)) {
        TovBarItemLink* link = controller->CustomizingLink();
        if (link != nullptr && FQuickAccessToolbar->ContainsLink(link)) {
            addEntry(uiGetResourceString(ovSBAR_REMOVEFROMQAT), pmkAddRemove, false);
        } else {
            const std::string caption =
                link != nullptr && link->Item() != nullptr ? EmbeddedCaption(link->EffectiveCaption()) : "";
            TovBarButton* add =
                addEntry(caption.empty() ? uiGetResourceString(ovSBAR_ADDTOQAT)
                                         : Format(uiGetResourceString(ovSBAR_ADDTOQATITEMNAME), {caption}),
                         pmkAddRemove, false);
            add->SetEnabled(CanAddToQuickAccessToolbar(link, controller->CustomizingBarControl()));
        }
    }
    bool beginGroup = AItemLinks->Count() > 0;
    if (AItems.Contains(rpmiMoreCommands)) {
        addEntry(uiGetResourceString(ovSBAR_MORECOMMANDS), pmkMoreCommands, beginGroup);
        beginGroup = false;
    }
    if (AItems.Contains(rpmiQATPosition))
        addEntry(uiGetResourceString(FQuickAccessToolbar->Position() == qtpAboveRibbon
                                         ? ovSBAR_SHOWBELOWRIBBON
                                         : ovSBAR_SHOWABOVERIBBON),
                 pmkQuickAccessToolbarPosition, beginGroup);
    if (AItems.Contains(rpmiMinimizeRibbon)) {
        TovBarButton* minimize = addEntry(uiGetResourceString(ovSBAR_MINIMIZERIBBON), pmkMinimize, true);
        if (!FShowTabGroups) {
            minimize->SetButtonStyle(bsChecked);
            minimize->SetDown(true);
        }
        int shown = 0;
        for (int i = 0; i < FTabs->Count(); ++i)
            if (FTabs->Items(i)->IsVisible()) ++shown;
        minimize->SetEnabled(shown > 0);
    }
}

void TovCustomRibbon::PopupMenuItemClick(TObject* ASender) {
    auto* entry = dynamic_cast<TovBarItem*>(ASender);
    if (entry == nullptr) return;
    switch (entry->Tag()) {
    case pmkMoreCommands:
        DoMoreCommandsExecute();
        break;
    case pmkQuickAccessToolbarPosition:
        FQuickAccessToolbar->SetPosition(FQuickAccessToolbar->Position() == qtpAboveRibbon ? qtpBelowRibbon
                                                                                           : qtpAboveRibbon);
        break;
    case pmkAddRemove: {
        TovBarDesignController* controller = BarDesignController();
        TovBarItemLink* link = controller->CustomizingLink();
        TovBar* toolbar = FQuickAccessToolbar->Toolbar();
        if (link != nullptr && FQuickAccessToolbar->ContainsLink(link)) {
            if (dynamic_cast<TovRibbonQuickAccessGroupButton*>(link->Item()) != nullptr)
                // A group on the toolbar is a button of its own: it goes with its link.
                controller->DeleteCustomizingLink(true);
            else if (link->SourceLink != nullptr)
                // A copy shown elsewhere (the drop-down of hidden items) stands for the toolbar's link.
                delete link->SourceLink;
            else
                controller->DeleteCustomizingLink(false);
        } else if (link != nullptr) {
            if (toolbar != nullptr && CanAddToQuickAccessToolbar(link, nullptr))
                toolbar->ItemLinks()->AddItem(link->Item());
        } else if (TCustomovBarControl* group = FPopupMenuBarControl.Get();
                   CanAddToQuickAccessToolbar(nullptr, group)) {
            FQuickAccessToolbar->AddGroupButton(ToolbarOfBarControl(group));
        }
        break;
    }
    case pmkMinimize:
        SetShowTabGroups(!FShowTabGroups);
        break;
    default:
        break;
    }
}
