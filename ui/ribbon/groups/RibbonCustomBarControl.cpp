#include "ui/ribbon/groups/RibbonCustomBarControl.h"

#include "platform/rtl/WeakLink.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/customize/BarDesignController.h"
#include "ui/core/base/Geometry.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/ribbon/RibbonFonts.h"

TovRibbonCustomBarControl::TovRibbonCustomBarControl(TovBarManager* AManager, TovBar* ABar)
    : TovBarPopupControl(AManager) {
    if (ABar != nullptr) AttachBar(ABar);
}

TovBarBehaviorOptions TovRibbonCustomBarControl::GetBehaviorOptions() const {
    // Edits keep their selection, client-aligned items take the room their row leaves.
    return TovBarBehaviorOptions{bboKeepSelection, bboStretchClientItems};
}

TFont* TovRibbonCustomBarControl::GetFont() const {
    if (TovCustomRibbon* ribbon = GetRibbon()) return ribbon->Fonts()->GetGroupFont();
    return TovBarPopupControl::GetFont();
}

TFont* TovRibbonCustomBarControl::GetEditFont() const {
    if (TovCustomRibbon* ribbon = GetRibbon()) return ribbon->Fonts()->GetGroupFont();
    return TovBarPopupControl::GetEditFont();
}

void TovRibbonCustomBarControl::GetItemControlDropRect(TovBarItemControl* AControl, TRect& R) const {
    R = GetItemControlRect(AControl);
}

bool TovRibbonCustomBarControl::AllowFading() const {
    TovCustomRibbon* ribbon = GetRibbon();
    return ribbon != nullptr && ribbon->IsFadingEnabled() && !ribbon->IsLocked() &&
           !ribbon->ComponentState().Contains(csDesigning);
}

TovRibbonPopupMenuItems TovRibbonCustomBarControl::GetPopupMenuItems() {
    TovCustomRibbon* ribbon = GetRibbon();
    if (ribbon == nullptr) return {};
    TovRibbonPopupMenuItems items = ribbon->GetPopupMenuItems();
    items.Exclude(rpmiItems);
    return items;
}

bool TovRibbonCustomBarControl::IsMouseOnCaption() const {
    if (FHandle == nullptr) return false;
    RECT window{};
    ::GetWindowRect(FHandle, &window);
    // The strip of the window below the client area.
    POINT clientBottom{0, FClientRect.bottom};
    ::ClientToScreen(FHandle, &clientBottom);
    const TRect strip{window.left, clientBottom.y, window.right, window.bottom};
    POINT cursor{};
    ::GetCursorPos(&cursor);
    return uiIsPointInRect(strip, TPoint{cursor.x, cursor.y});
}

void TovRibbonCustomBarControl::CustomizingClick(TovBarItemControl* AControl) {
    if (FManager != nullptr && FManager->IsCustomizingOrDesigning()) {
        TovBarPopupControl::CustomizingClick(AControl);
        return;
    }
    // Outside customizing the ribbon's context menu belongs to an item or to the caption strip; a right
    // click on empty space inside the group opens nothing.
    if (AControl == nullptr && !IsMouseOnCaption()) return;
    ShowRibbonPopupMenu(AControl != nullptr ? AControl->ItemLink() : nullptr, GetPainter());
}

void TovRibbonCustomBarControl::ShowRibbonPopupMenu(TovBarItemLink* ALink, TovBarPainter* APainter) {
    if (FManager == nullptr || GetRibbon() == nullptr) return;
    BarDesignController()->ShowCustomizingPopup(
        FManager, APainter, ALink, this,
        [this](TovBarItemLinks* ALinks) { AddCustomizingPopupItems(ALinks); });
}

void TovRibbonCustomBarControl::AddCustomizingPopupItems(TovBarItemLinks* ALinks) {
    if (TovCustomRibbon* ribbon = GetRibbon())
        ribbon->PopulatePopupMenu(ALinks, GetPopupMenuItems(),
                                  TNotifyEvent(this, &TovRibbonCustomBarControl::DoPopupMenuItemClick));
}

void TovRibbonCustomBarControl::DoPopupMenuItemClick(TObject* ASender) {
    TWeakLink<TovRibbonCustomBarControl> alive(this);
    if (TovCustomRibbon* ribbon = GetRibbon()) ribbon->PopupMenuItemClick(ASender);
    // The click may have taken this window along (a group removed, the toolbar moved).
    if (alive) CloseUp(bcrOther);
}

void TovRibbonCustomBarControl::RibbonNCHitTest(TMessage& AMessage) {
    // The caption strip and the borders take the mouse as the client does.
    AMessage.Result = HTCLIENT;
}

void TovRibbonCustomBarControl::WndProc(TMessage& AMessage) {
    switch (AMessage.Msg) {
    case WM_NCHITTEST:
        RibbonNCHitTest(AMessage);
        return;
    case WM_LBUTTONDBLCLK:
        // Outside design time a double click is a second press.
        if (FManager == nullptr || !FManager->IsDesigning()) AMessage.Msg = WM_LBUTTONDOWN;
        break;
    default:
        break;
    }
    TovBarControl::WndProc(AMessage);
}
