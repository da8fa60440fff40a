#include "ui/ribbon/appmenu/RibbonApplicationMenu.h"

#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarStrings.h"
#include "ui/bars/customize/BarDesignController.h"
#include "ui/bars/navigation/BarAccessibilityHelper.h"
#include "ui/bars/navigation/BarHelperRegistry.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/core/base/CoreServices.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/base/ResourceStrings.h"
#include "ui/ribbon/RibbonTypes.h"
#include "ui/ribbon/keyboard/RibbonAccessibilityHelpers.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/view/RibbonApplicationButtonViewInfo.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

namespace {

// The ribbon's client rectangle R on the screen.
TRect RibbonRectToScreen(TovCustomRibbon* ARibbon, const TRect& R) {
    POINT origin{0, 0};
    ::ClientToScreen(ARibbon->Handle(), &origin);
    return uiShiftRect(R, origin.x, origin.y);
}

} // namespace

// ---- The menu

void TovBarApplicationMenu::Popup(int X, int Y) {
    if (FRibbonPainter == nullptr) throw EovException(uiGetResourceString(ovSBAR_APPMENUOUTSIDERIBBON));
    TovBarCustomApplicationMenu::Popup(X, Y);
}

bool TovBarApplicationMenu::Popup(TovCustomRibbon* ARibbon, bool& AClosedByEscape) {
    if (ARibbon == nullptr) return false;
    TWeakLink<TovBarApplicationMenu> self(this);
    FRibbonPainter = ARibbon->BarPainter();
    FRibbon = ARibbon;
    struct TReset {
        TWeakLink<TovBarApplicationMenu>& Menu;
        ~TReset() {
            if (Menu) {
                Menu->FRibbonPainter = nullptr;
                Menu->FRibbon.Reset();
            }
        }
    } reset{self};
    TovRibbonViewInfo* viewInfo = ovRibbonViewInfo(ARibbon);
    TRect content{0, 0, 0, 0};
    int left = 0, top = 0;
    if (viewInfo != nullptr) {
        top = viewInfo->GetTabsBounds().top;
        left = viewInfo->ApplicationButtonViewInfo()->Bounds.left;
        content = viewInfo->ApplicationButtonViewInfo()->GetContentBounds();
    }
    POINT at{left, top};
    if (ARibbon->HandleAllocated()) ::ClientToScreen(ARibbon->Handle(), &at);
    const TRect ownerBounds = ARibbon->HandleAllocated() ? RibbonRectToScreen(ARibbon, content) : content;
    // The menu's top edge cuts the button: the part above it is the owner's height.
    PopupEx(at.x, at.y, uiWidthOfRect(content), top - content.top, false, &ownerBounds, true, ARibbon);
    if (self) AClosedByEscape = FClosedByEscape;
    return true;
}

bool TovBarApplicationMenu::ClosePopup() {
    TovBarSubMenuControl* window = GetSubMenuControl();
    if (window == nullptr) return false;
    window->CloseUp(bcrOther);
    return true;
}

TPoint TovBarApplicationMenu::GetOrigin(bool AClientOrigin) {
    TovBarSubMenuControl* window = GetSubMenuControl();
    if (window == nullptr || window->Handle() == nullptr) return TPoint{0, 0};
    if (AClientOrigin) {
        POINT p{0, 0};
        ::ClientToScreen(window->Handle(), &p);
        return TPoint{p.x, p.y};
    }
    RECT r{};
    ::GetWindowRect(window->Handle(), &r);
    return TPoint{r.left, r.top};
}

void TovBarApplicationMenu::SelectFirstItem() {
    TovBarSubMenuControl* window = GetSubMenuControl();
    if (window == nullptr) return;
    if (TovBarAccessibilityHelper* helper = ovBarControlHelper(window))
        if (TovBarAccessibilityHelper* first = helper->FirstSelectableObject()) {
            first->Select(false);
            return;
        }
    window->SelectFirstSelectableLink();
}

void TovBarApplicationMenu::ShowKeyTips() {
    TovBarSubMenuControl* window = GetSubMenuControl();
    TovBarNavigationController* navigation = BarNavigationController();
    if (window == nullptr || navigation == nullptr) return;
    if (TovBarAccessibilityHelper* helper = ovBarControlHelper(window)) navigation->ShowKeyTips(helper, "");
}

TovBarApplicationMenuControl* TovBarApplicationMenu::NewMenuControl() {
    return new TovRibbonApplicationMenuControl(FBarManager, this);
}

void TovBarApplicationMenu::DoPopup() {
    if (FRibbonPainter != nullptr)
        if (TovBarSubMenuControl* window = GetSubMenuControl()) window->SetPainter(FRibbonPainter);
    TovBarCustomApplicationMenu::DoPopup();
}

void TovBarApplicationMenu::DoCloseUp() {
    TWeakLink<TovBarApplicationMenu> self(this);
    TovBarCustomApplicationMenu::DoCloseUp();
    if (self) FClosedByEscape = LastCloseUpReason() == bcrEscape;
}

// ---- The window

TovBarBehaviorOptions TovRibbonApplicationMenuControl::GetBehaviorOptions() const {
    // The same set as the ribbon's popup menus' windows.
    return TovBarApplicationMenuControl::GetBehaviorOptions();
}

TovCustomRibbon* TovRibbonApplicationMenuControl::OwnerRibbon() const {
    auto* menu = dynamic_cast<TovBarApplicationMenu*>(Menu());
    return menu != nullptr ? menu->OpeningRibbon() : nullptr;
}

TovBarAccessibilityHelper* TovRibbonApplicationMenuControl::KeyTipOwnerHelper() const {
    TovCustomRibbon* ribbon = OwnerRibbon();
    return ribbon != nullptr ? ovRibbonAccessibilityHelper(ribbon) : nullptr;
}

void TovRibbonApplicationMenuControl::ShowItemContextMenu(TCustomovBarControl* ABarControl,
                                                          TovBarItemControl* AControl) {
    if (OwnerRibbon() == nullptr || FManager == nullptr || AControl == nullptr ||
        AControl->ItemLink() == nullptr)
        return;
    // The context menu opens over this menu, which takes the keys and the mouse again once it closed.
    BarDesignController()->ShowCustomizingPopup(
        FManager, OwnerRibbon()->BarPainter(), AControl->ItemLink(), ABarControl,
        [this](TovBarItemLinks* ALinks) { AddCustomizingPopupItems(ALinks); }, nullptr, true);
}

void TovRibbonApplicationMenuControl::AddCustomizingPopupItems(TovBarItemLinks* AItemLinks) {
    TovCustomRibbon* ribbon = OwnerRibbon();
    if (ribbon == nullptr) return;
    TovRibbonPopupMenuItems items = ribbon->GetPopupMenuItems();
    TovBarItemLink* link = BarDesignController()->CustomizingLink();
    TovBarItemLinks* paneLinks = GetExtraPaneItemLinks();
    if (link != nullptr && paneLinks != nullptr && paneLinks->IndexOf(link) >= 0)
        items.Exclude(rpmiQATAddRemoveItem);
    ribbon->PopulatePopupMenu(AItemLinks, items,
                              TNotifyEvent(this, &TovRibbonApplicationMenuControl::PopupMenuItemClick));
}

void TovRibbonApplicationMenuControl::PopupMenuItemClick(TObject* ASender) {
    // The entry's work may free this window (the ribbon minimized, the menu taken from its button).
    TWeakLink<TCustomovBarControl> self(this);
    if (TovCustomRibbon* ribbon = OwnerRibbon()) ribbon->PopupMenuItemClick(ASender);
    if (self) CloseUp(bcrOther);
}

bool TovRibbonApplicationMenuControl::IsOverApplicationButton(const TPoint& AScreenPoint) const {
    TovCustomRibbon* ribbon = OwnerRibbon();
    if (ribbon == nullptr || !ribbon->HandleAllocated()) return false;
    TovRibbonViewInfo* viewInfo = ovRibbonViewInfo(ribbon);
    if (viewInfo == nullptr) return false;
    return uiIsPointInRect(RibbonRectToScreen(ribbon, viewInfo->ApplicationButtonViewInfo()->Bounds),
                           AScreenPoint);
}

void TovRibbonApplicationMenuControl::MenuWndProc(TMessage& AMessage) {
    if (AMessage.Msg == WM_NCHITTEST &&
        IsOverApplicationButton(TPoint{static_cast<short>(LOWORD(AMessage.LParam)),
                                       static_cast<short>(HIWORD(AMessage.LParam))})) {
        AMessage.Result = HTTRANSPARENT;
        return;
    }
    TovBarApplicationMenuControl::MenuWndProc(AMessage);
}
