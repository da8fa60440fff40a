/*
 * Shows a ribbon group as a drop-down button and runs the popup with the group's items. A press
 * activates the button, DoDropDown creates the popup, fills it from the group's toolbar and hangs
 * it from the button's screen rectangle. Closing comes back through DoCloseUp or the popup's
 * ClosePopup, and both end in PopupClosed, which releases the popup. Button and popup refer to
 * each other by weak links, and the button is the one that frees the popup. Many calls here can
 * destroy the caller, so a weak link to itself is tested before members are used again.
 */
#include "ui/ribbon/qat/RibbonQuickAccessGroupButtonControl.h"

#include "platform/vcl/Bitmap.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/itemcontrols/ItemDrawParams.h"
#include "ui/bars/navigation/BarAccessibilityHelper.h"
#include "ui/bars/navigation/BarHelperRegistry.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/bars/painting/BarSystemServices.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/ribbon/qat/RibbonQuickAccessBarControl.h"
#include "ui/ribbon/qat/RibbonQuickAccessGroupButton.h"

// ---- The popup

TovRibbonQuickAccessGroupButtonPopupBarControl::TovRibbonQuickAccessGroupButtonPopupBarControl(
    TovRibbonQuickAccessGroupButtonControl* AButton)
    : TovRibbonCollapsedGroupPopupBarControl(AButton->GetBarManager()), FButton(AButton) {}

TovRibbonQuickAccessGroupButtonControl*
TovRibbonQuickAccessGroupButtonPopupBarControl::GroupButtonControl() const {
    return dynamic_cast<TovRibbonQuickAccessGroupButtonControl*>(FButton.Get());
}

TovBar*
TovRibbonQuickAccessGroupButtonPopupBarControl::GetPopupToolbar(TovRibbonQuickAccessGroupButton* AButton) {
    TovBar* toolbar = AButton != nullptr ? AButton->Toolbar() : nullptr;
    if (toolbar == nullptr) return nullptr;
    // A group merged into another ribbon's shows where its items went.
    if (TovBar* target = toolbar->MergeTarget()) return target;
    return toolbar;
}

void TovRibbonQuickAccessGroupButtonPopupBarControl::InitPopup(TovBarControl* AParentBarControl,
                                                               TovBar* AMasterBar) {
    // The group and its ribbon are the shown toolbar's, not the parent's (the quick access toolbar).
    // The links are copied without holding the manager's updates: releasing them rebuilds every
    // toolbar, the quick access toolbar and the pressed button with it.
    TovRibbonGroupBarControl::InitPopup(AParentBarControl, AMasterBar);
    if (AMasterBar != nullptr)
        if (auto* group = dynamic_cast<TovRibbonGroupBarControl*>(AMasterBar->GetControl())) {
            // These replace whatever the base class set from the parent. If the toolbar's control
            // is not a ribbon group bar, the base class's values stay.
            FGroup = group->Group();
            FRibbon = group->GetRibbon();
        }
    if (FInternalBar != nullptr && AMasterBar != nullptr) {
        // The popup works on its own copy of the links, so the group's toolbar keeps its own
        // collection.
        FInternalBar->ItemLinks()->Assign(AMasterBar->ItemLinks());
        FInternalBar->SetCaptionButtons(AMasterBar->CaptionButtons());
    }
    // Comes last because the controls are created for the links copied just above.
    CreateControls();
}

TovBarBehaviorOptions TovRibbonQuickAccessGroupButtonPopupBarControl::GetBehaviorOptions() const {
    return TovRibbonCollapsedGroupPopupBarControl::GetBehaviorOptions() + bboClickNeedsFocus;
}

bool TovRibbonQuickAccessGroupButtonPopupBarControl::CanSetActive() const {
    // A command clicked in the popup runs without the popup taking the menu focus back.
    return !FClicking && TovRibbonCollapsedGroupPopupBarControl::CanSetActive();
}

void TovRibbonQuickAccessGroupButtonPopupBarControl::DoClickItemControl(TovBarItemControl* AControl) {
    if (AControl == nullptr) {
        TovRibbonCollapsedGroupPopupBarControl::DoClickItemControl(AControl);
        return;
    }
    // The click can run a command that destroys this popup, so FClicking is reset through the weak
    // link, on the normal way out and when an exception passes.
    TWeakLink<TCustomovBarControl> self(this);
    // The focus comes first: the popup the keyboard handling let go of is active again before the press.
    if (!TakeFocusForClick(AControl)) return;
    // Set only after the focus has been taken, because CanSetActive answers false from here until
    // the click has ended.
    FClicking = true;
    try {
        TovRibbonCollapsedGroupPopupBarControl::DoClickItemControl(AControl);
    } catch (...) {
        if (self) FClicking = false;
        throw;
    }
    if (self) FClicking = false;
}

void TovRibbonQuickAccessGroupButtonPopupBarControl::ClosePopup() {
    // With a live button the popup leaves its release to it, so the button's link is emptied too.
    // Without one it has to release itself.
    if (TovRibbonQuickAccessGroupButtonControl* button = GroupButtonControl())
        button->PopupClosed(CloseUpReason() == bcrEscape);
    else
        Release();
}

// ---- The button

const TovBarItemControlClass ovRibbonQuickAccessGroupButtonControlClass{
    "TovRibbonQuickAccessGroupButtonControl", &ovMakeItemControl<TovRibbonQuickAccessGroupButtonControl>};

TovRibbonQuickAccessGroupButtonControl::~TovRibbonQuickAccessGroupButtonControl() {
    // Freed at once and not deferred: the button is going away, and no popup may be left hanging
    // from it.
    FreePopupBarControl();
}

TovRibbonQuickAccessGroupButton* TovRibbonQuickAccessGroupButtonControl::GroupButton() const {
    return dynamic_cast<TovRibbonQuickAccessGroupButton*>(Item());
}

void TovRibbonQuickAccessGroupButtonControl::FreePopupBarControl(bool ADeferred) {
    TovRibbonQuickAccessGroupButtonPopupBarControl* popup = FPopup.Get();
    // The link is emptied before the popup goes, so IsDroppedDown and GetSubMenuControl already
    // report it closed if the teardown calls back into the button.
    FPopup.Reset();
    if (popup == nullptr) return;
    if (ADeferred)
        popup->Release();
    else
        delete popup;
    Repaint();
}

TovBarItemViewStructure TovRibbonQuickAccessGroupButtonControl::GetViewStructure() const {
    TovBarItemViewStructure structure;
    // The structure holds the glyph alone; the group's caption appears only as the hint.
    structure += ivpGlyph;
    return structure;
}

std::string TovRibbonQuickAccessGroupButtonControl::GetHint() const {
    return Item() != nullptr ? Item()->EffectiveCaption() : std::string();
}

void TovRibbonQuickAccessGroupButtonControl::CalcDrawParams(bool AFull) {
    TovBarButtonLikeControl::CalcDrawParams(AFull);
    TovBarItemControlDrawParams* params = DrawParams();
    if (params == nullptr) return;
    params->DroppedDown = IsDroppedDown();
    TovBarManager* manager = GetBarManager();
    const bool designing = manager != nullptr && manager->IsDesigning();
    TovRibbonQuickAccessGroupButton* button = GroupButton();
    // This can only take Enabled away, never restore what the base class refused. A button without
    // a toolbar is disabled at run time but keeps its state while designing.
    params->Enabled = params->Enabled && (designing || (button != nullptr && button->Toolbar() != nullptr));
}

void TovRibbonQuickAccessGroupButtonControl::DoPaint(const TRect& R, TovBarItemPaintType APaintType) {
    // Only a quick access painter can draw a group button; under another painter the control looks
    // like an ordinary button.
    auto* painter = dynamic_cast<TovRibbonQuickAccessPainter*>(GetPainter());
    if (painter == nullptr) {
        TovBarButtonLikeControl::DoPaint(R, APaintType);
        return;
    }
    painter->DrawGroupButton(DrawParams(), R);
}

bool TovRibbonQuickAccessGroupButtonControl::GetImageInfo(TovBarItemViewSize, bool, int& AImageIndex,
                                                          TCustomImageList*& AImages,
                                                          TBitmap*& AGlyph) const {
    AImageIndex = 0;
    AImages = nullptr;
    AGlyph = nullptr;
    TovRibbonQuickAccessGroupButton* button = GroupButton();
    TovBar* toolbar = button != nullptr ? button->Toolbar() : nullptr;
    // Without a toolbar, or when its glyph is missing or empty, the outputs stay null and false
    // tells the caller there is no image.
    if (toolbar == nullptr || toolbar->Glyph() == nullptr || toolbar->Glyph()->Empty()) return false;
    AGlyph = toolbar->Glyph();
    return true;
}

bool TovRibbonQuickAccessGroupButtonControl::CanBeActivated() const {
    TovBarManager* manager = GetBarManager();
    return !(manager != nullptr && manager->IsDesigning()) && TovBarButtonLikeControl::CanBeActivated();
}

void TovRibbonQuickAccessGroupButtonControl::ControlMouseDown(bool AByMouse) {
    TWeakLink<TovBarItemControl> self(this);
    TovBarButtonLikeControl::ControlMouseDown(AByMouse);
    // Activates only if the base handling left this control alive and the bar still in its
    // mouse-down state.
    if (self && ParentBar() != nullptr && ParentBar()->MouseDownState()) ControlActivate(true, AByMouse);
}

void TovRibbonQuickAccessGroupButtonControl::DropDown(bool AByMouse) {
    TWeakLink<TovBarItemControl> self(this);
    TovBarButtonLikeControl::DropDown(AByMouse);
    if (self) Click(AByMouse);
}

void TovRibbonQuickAccessGroupButtonControl::DoDropDown(bool AByMouse) {
    TovRibbonQuickAccessGroupButton* button = GroupButton();
    TovBar* toolbar = TovRibbonQuickAccessGroupButtonPopupBarControl::GetPopupToolbar(button);
    auto* parent = dynamic_cast<TovBarControl*>(ParentBar());
    // A popup that is already open makes this a no-op, so there is at most one popup per button.
    if (toolbar == nullptr || parent == nullptr || FPopup.Get() != nullptr) return;
    auto* popup = new TovRibbonQuickAccessGroupButtonPopupBarControl(this);
    // Stored before InitPopup so that the button counts as dropped down while the popup is set up
    // and shown, and so that the catch block below can free it.
    FPopup = popup;
    TWeakLink<TovBarItemControl> self(this);
    try {
        popup->InitPopup(parent, toolbar);
        // The bounds are in the parent window's client coordinates, the popup needs screen ones.
        // With the client origin at (100, 50) in an unmirrored window, bounds (40, 2)-(62, 24)
        // become (140, 52)-(162, 74).
        const TRect bounds = GetBoundsRect();
        const TPoint topLeft = parent->ClientToScreenPoint(TPoint{bounds.left, bounds.top});
        const TPoint bottomRight = parent->ClientToScreenPoint(TPoint{bounds.right, bounds.bottom});
        const TRect owner{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
        popup->SetOwnerRect(owner);
        popup->Popup(owner);
    } catch (...) {
        if (self) FreePopupBarControl();
        throw;
    }
    if (!self) return;
    TovBarNavigationController* navigation = BarNavigationController();
    // The popup is looked up again because showing it may already have closed it. Only keyboard
    // navigation without key tips selects a first item.
    if (FPopup.Get() != nullptr && navigation != nullptr && navigation->NavigationMode() &&
        !navigation->AreKeyTipsShown())
        if (TovBarAccessibilityHelper* helper = ovBarControlHelper(FPopup.Get()))
            // Selected in the popup alone: the button losing the selection would close the popup again.
            if (TovBarAccessibilityHelper* first = helper->FirstSelectableObject()) first->Select(false);
    Repaint();
}

void TovRibbonQuickAccessGroupButtonControl::DoCloseUp(bool AHasSubMenu) {
    // The popup and its closing reason are read first, because PopupClosed below empties FPopup.
    TovRibbonQuickAccessGroupButtonPopupBarControl* popup = FPopup.Get();
    const bool byEscape = popup != nullptr && popup->CloseUpReason() == bcrEscape;
    // The press that closed an open popup on this button opens nothing again.
    if (popup != nullptr && PrimaryButtonIsDown())
        if (TCustomovBarControl* parent = ParentBar(); parent != nullptr && parent->Handle() != nullptr) {
            // The cursor is converted to the parent window's client coordinates, the ones
            // GetBoundsRect uses.
            POINT cursor{};
            ::GetCursorPos(&cursor);
            ::ScreenToClient(parent->Handle(), &cursor);
            if (uiIsPointInRect(GetBoundsRect(), TPoint{cursor.x, cursor.y}))
                parent->SetIgnoreNextClick(true);
        }
    TWeakLink<TovBarItemControl> self(this);
    PopupClosed(byEscape);
    // The base class is told there is no submenu whatever AHasSubMenu said, since PopupClosed has
    // just let the popup go.
    if (self) TovBarButtonLikeControl::DoCloseUp(false);
}

void TovRibbonQuickAccessGroupButtonControl::PopupClosed(bool AByEscape) {
    TWeakLink<TovBarItemControl> self(this);
    // Deferred because this can be called from the popup's own ClosePopup: an immediate delete
    // would destroy the object whose method is still running. On a second call FPopup is already
    // empty and nothing is freed twice.
    FreePopupBarControl(true);
    if (!self || !AByEscape) return;
    // Escape from the keyboard leaves the button selected.
    TovBarNavigationController* navigation = BarNavigationController();
    if (navigation != nullptr && navigation->NavigationMode())
        if (TovBarAccessibilityHelper* helper = ovBarItemControlHelper(this))
            navigation->ChangeSelectedObject(false, helper);
}
