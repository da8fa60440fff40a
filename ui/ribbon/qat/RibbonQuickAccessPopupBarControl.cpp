/*
 * Runs the popup that drops from the quick access toolbar's mark, with the commands cut from the
 * toolbar and the customize button as its last link. If commands were cut, the popup shows as a
 * small toolbar. If all fit, its window is clipped to nothing and the customize menu opens
 * directly from the mark. The ribbon, the mark's rectangle and the question whether all items are
 * visible come from the parent bar, so InitPopup must have run first. When the customize menu
 * closes, its button puts the mark's state and the keyboard selection back in order.
 */
#include "ui/ribbon/qat/RibbonQuickAccessPopupBarControl.h"

#include "platform/gdi/GdiRegions.h"
#include "platform/win/Painting.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarSubItems.h"
#include "ui/bars/navigation/BarAccessibilityHelper.h"
#include "ui/bars/navigation/BarHelperRegistry.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/skins/RibbonSkin.h"

#include <climits>

namespace {

// The skin's small button behind the customize button.
constexpr int SubItemButtonPart = 3;
// The customize button's states: none, hot (selected), pressed (its menu open).
constexpr int SubItemHot = 3;
constexpr int SubItemPressed = 4;

} // namespace

// ---- Painter

void TovRibbonQuickAccessPopupPainter::DrawBarControlBackground(TCustomovBarControl* ABarControl, HDC ADC) {
    TovCustomRibbon* ribbon = Ribbon();
    if (ribbon == nullptr || ribbon->Skin() == nullptr) {
        TovRibbonBarPainter::DrawBarControlBackground(ABarControl, ADC);
        return;
    }
    ribbon->Skin()->DrawQuickAccessToolbarPopup(ADC, ABarControl->GetClientRect());
}

void TovRibbonQuickAccessPopupPainter::DrawSubItemButton(HDC ADC, const TRect& R, int AState) {
    IovSkin* skin = GetSkin();
    if (skin == nullptr) return;
    // State 0 draws no button behind the glyph, so an idle customize button shows the glyph alone.
    if (AState != 0) skin->DrawBackground(ADC, R, SubItemButtonPart, AState);
    // The same glyph as the toolbar's mark: the button stands for it.
    DrawMarkGlyph(ADC, R);
}

// ---- The popup toolbar

TovBarPopupControl* ovMakeRibbonQuickAccessPopup(TovBarManager* AManager) {
    return new TovRibbonQuickAccessPopupBarControl(AManager);
}

TovRibbonQuickAccessPopupBarControl::TovRibbonQuickAccessPopupBarControl(TovBarManager* AManager)
    : TovRibbonQuickAccessBarControl(AManager, nullptr) {}

TovRibbonQuickAccessPopupBarControl::~TovRibbonQuickAccessPopupBarControl() {
    // Deactivated here, while this class's overrides are still in force: once a base destructor
    // runs, virtual calls no longer reach them.
    SetActive(false);
}

TovRibbonQuickAccessBarControl* TovRibbonQuickAccessPopupBarControl::ParentQuickAccessBarControl() const {
    return dynamic_cast<TovRibbonQuickAccessBarControl*>(ParentBarControl());
}

TovBarItemLink* TovRibbonQuickAccessPopupBarControl::GetSubItemLink() const {
    TovBarItemLinks* links = ItemLinks();
    // The customize sub item is taken to be the last link, so nothing may be added after it. An
    // empty collection gives null.
    return links != nullptr && links->Count() > 0 ? links->Items(links->Count() - 1) : nullptr;
}

bool TovRibbonQuickAccessPopupBarControl::CanShowShadow() const {
    TovRibbonQuickAccessBarControl* parent = ParentQuickAccessBarControl();
    // When all items are visible the window is clipped to nothing, and a shadow would outline a
    // popup nobody sees.
    return parent != nullptr && !parent->AllItemsVisible();
}

TovCustomRibbon* TovRibbonQuickAccessPopupBarControl::GetRibbon() const {
    TovRibbonQuickAccessBarControl* parent = ParentQuickAccessBarControl();
    return parent != nullptr ? parent->GetRibbon() : nullptr;
}

TovBarPainter* TovRibbonQuickAccessPopupBarControl::GetPainter() const {
    // Until InitPopup has made the popup's own painter, the toolbar's painter serves.
    if (FPainter) return FPainter.get();
    return TovRibbonQuickAccessBarControl::GetPainter();
}

void TovRibbonQuickAccessPopupBarControl::InitPopup(TovBarControl* AParentBarControl, TovBar* AMasterBar) {
    TovRibbonQuickAccessBarControl::InitPopup(AParentBarControl, AMasterBar);
    // Made after the base call because GetRibbon goes through the parent bar, which is passed in
    // there.
    FPainter = std::make_unique<TovRibbonQuickAccessPopupPainter>(GetRibbon());
}

void TovRibbonQuickAccessPopupBarControl::CalcPopupSize(TSize& ASize) {
    // The width is unlimited, so no limit forces the commands to wrap.
    ASize = CalcSizeForWidth(INT_MAX);
}

void TovRibbonQuickAccessPopupBarControl::Popup(const TRect& AOwnerRect) {
    TWeakLink<TCustomovBarControl> self(this);
    TovRibbonQuickAccessBarControl::Popup(AOwnerRect);
    // Showing the popup may already have closed it, so both the object and its window handle are
    // checked before they are used.
    if (!self || FHandle == nullptr) return;
    TovRibbonQuickAccessBarControl* parent = ParentQuickAccessBarControl();
    TovBarItemLink* subItemLink = GetSubItemLink();
    if (parent == nullptr || subItemLink == nullptr || !parent->AllItemsVisible()) return;
    // Nothing was cut: the window stays active but shows nothing, and the customize menu drops down
    // from where the mark is.
    ::SetWindowRgn(FHandle, ::CreateRectRgn(0, 0, 0, 0), TRUE);
    // The mark's screen rectangle is turned into this window's client coordinates for the sub
    // item. With the client origin at (290, 64), a 12 by 22 mark at (300, 40) gives (10, -24)-(22,
    // -2): a negative top is normal, as the mark may lie above the popup. The region set above now
    // belongs to the system and must not be deleted here.
    const TRect mark = parent->GetMarkScreenRect();
    POINT topLeft{mark.left, mark.top};
    ::ScreenToClient(FHandle, &topLeft);
    subItemLink->SetItemRect(
        RECT{topLeft.x, topLeft.y, topLeft.x + uiWidthOfRect(mark), topLeft.y + uiHeightOfRect(mark)});
    auto* control = dynamic_cast<TovBarSubItemControl*>(subItemLink->Control());
    if (control == nullptr) return;
    TovBarNavigationController* navigation = BarNavigationController();
    // Counts as a mouse drop-down unless keyboard navigation is running.
    control->DropDown(navigation == nullptr || !navigation->NavigationMode());
}

void TovRibbonQuickAccessPopupBarControl::ClosePopup() {
    FClosingReason = CloseUpReason();
    TovRibbonQuickAccessBarControl* parent = ParentQuickAccessBarControl();
    TovRibbonQuickAccessBarControl::ClosePopup();
    // Keyboard navigation goes on from the toolbar's mark.
    if (parent != nullptr && FClosingReason == bcrEscape)
        if (TovBarNavigationController* navigation = BarNavigationController();
            navigation != nullptr && navigation->NavigationMode())
            if (TovBarAccessibilityHelper* mark = ovBarMarkHelper(parent)) mark->Select(false);
}

void TovRibbonQuickAccessPopupBarControl::WndProc(TMessage& AMessage) {
    switch (AMessage.Msg) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_RBUTTONUP:
        // No context menu over the popup's commands.
        DefaultHandler(AMessage);
        return;
    default:
        // The call names TovBarPopupControl directly, so message handling of the classes between
        // it and this one does not run for the popup.
        TovBarPopupControl::WndProc(AMessage);
    }
}

// ---- The customize button

const TovBarItemControlClass ovRibbonQuickAccessPopupSubItemControlClass{
    "TovRibbonQuickAccessPopupSubItemControl", &ovMakeItemControl<TovRibbonQuickAccessPopupSubItemControl>};

// Null when the control sits on any other kind of bar; the callers then fall back to the plain sub
// item behaviour.
TovRibbonQuickAccessPopupBarControl* TovRibbonQuickAccessPopupSubItemControl::Popup() const {
    return dynamic_cast<TovRibbonQuickAccessPopupBarControl*>(ParentBar());
}

int TovRibbonQuickAccessPopupSubItemControl::GetWidth() const {
    TovRibbonQuickAccessPopupBarControl* popup = Popup();
    auto* painter =
        popup != nullptr ? dynamic_cast<TovRibbonQuickAccessPainter*>(popup->GetPainter()) : nullptr;
    // As wide as the toolbar's mark, so the glyph both draw gets the same room.
    return painter != nullptr ? painter->GetMarkWidth() : TovBarSubItemControl::GetWidth();
}

void TovRibbonQuickAccessPopupSubItemControl::DoPaint(const TRect& R, TovBarItemPaintType APaintType) {
    TovRibbonQuickAccessPopupBarControl* popup = Popup();
    auto* painter =
        popup != nullptr ? dynamic_cast<TovRibbonQuickAccessPopupPainter*>(popup->GetPainter()) : nullptr;
    TuiCanvas* canvas = GetCanvas();
    if (painter == nullptr || canvas == nullptr) {
        TovBarSubItemControl::DoPaint(R, APaintType);
        return;
    }
    // An open menu wins over selection: a button that is both selected and dropped down is drawn
    // pressed.
    const int state = IsDroppedDown() ? SubItemPressed : IsSelected() ? SubItemHot : 0;
    painter->DrawSubItemButton(canvas->Handle(), R, state);
}

void TovRibbonQuickAccessPopupSubItemControl::DoCloseUp(bool AHasSubMenu) {
    // Everything needed later is fetched before the base class closes the menu, since the reason
    // cannot be read from a menu that is gone. Without a submenu this stays null and nothing
    // follows the base call.
    TCustomovBarControl* menu = AHasSubMenu ? GetSubMenuControl() : nullptr;
    const TovBarCloseUpReason reason = menu != nullptr ? menu->CloseUpReason() : bcrNone;
    TovRibbonQuickAccessPopupBarControl* popup = Popup();
    TovRibbonQuickAccessBarControl* toolbar =
        popup != nullptr ? popup->ParentQuickAccessBarControl() : nullptr;
    TWeakLink<TCustomovBarControl> toolbarLink(toolbar);
    TovBarSubItemControl::DoCloseUp(AHasSubMenu);
    // The toolbar is fetched again through the weak link, as closing may have destroyed it. From
    // here on menu is only compared with null and must not be dereferenced.
    toolbar = dynamic_cast<TovRibbonQuickAccessBarControl*>(toolbarLink.Get());
    if (toolbar == nullptr || menu == nullptr) return;
    TovBarNavigationController* navigation = BarNavigationController();
    const bool navigating = navigation != nullptr && navigation->NavigationMode();
    TovBarAccessibilityHelper* mark = ovBarMarkHelper(toolbar);
    // If commands were cut, the popup was visible and Escape closes just the menu, so the mark is
    // left alone.
    if (reason == bcrEscape) {
        // The popup was never seen: Escape leaves nothing open, the mark is as before the press.
        if (toolbar->AllItemsVisible()) {
            toolbar->SetMarkState(0);
            if (navigating && mark != nullptr) mark->Select(false);
        }
    } else if (navigating && mark != nullptr && navigation->GetSelectedObject() == mark) {
        // After any other reason a selection still on the mark is dropped; one that has moved to
        // another object stays.
        navigation->DeselectAssignedObject();
    }
}
