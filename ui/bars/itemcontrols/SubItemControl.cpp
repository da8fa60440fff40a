/*
 * Runs the control of a bar item that opens a menu of links. A press arrives at ControlMouseDown,
 * which activates the control or handles a menu that is already open. DoDropDown raises the item's
 * events, connects the menu, places it next to the control and shows it. The menu is found through
 * the item, so controls of one item share it, and IsDroppedDown tells by the menu's owner which
 * control has it open. Event handlers may destroy the control, so the opening path tests a weak
 * link before it goes on.
 */
#include "ui/bars/itemcontrols/SubItemControl.h"

#include "platform/rtl/WeakLink.h"
#include "platform/win/WinKeys.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarSubItems.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/controls/ToolbarControl.h"
#include "ui/bars/itemcontrols/ItemDrawParams.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/core/base/Geometry.h"
#include "ui/painters/office11/Office11Colors.h"

TovBarSubItemControl::~TovBarSubItemControl() {
    // No close animation of a half-open state.
    CloseSubMenuOnDestroy();
}

TCustomovBarSubItem* TovBarSubItemControl::SubItem() const {
    return dynamic_cast<TCustomovBarSubItem*>(Item());
}

TCustomovBarControl* TovBarSubItemControl::GetSubMenuControl() const {
    TCustomovBarSubItem* item = SubItem();
    // Null until the item has links with a connected bar control, so callers test the result even
    // after CreateSubMenuControl.
    if (item == nullptr || item->ItemLinks() == nullptr) return nullptr;
    return dynamic_cast<TCustomovBarControl*>(item->ItemLinks()->BarControl());
}

bool TovBarSubItemControl::IsDroppedDown() const {
    auto* menu = dynamic_cast<TovBarSubMenuControl*>(GetSubMenuControl());
    // The owner test is needed because another control of the same item finds the same menu;
    // without it both would be drawn as open.
    return menu != nullptr && IsActive() && menu->GetOwnerItemControl() == this;
}

void TovBarSubItemControl::CalcDrawParams(bool AFull) {
    TovBarButtonLikeControl::CalcDrawParams(AFull);
    if (!AFull) return;
    auto& params = static_cast<TovBarButtonLikeControlDrawParams&>(*DrawParams());
    const bool dropped = IsDroppedDown();
    // Needs the open menu, a hot part and the mouse held down inside the control, all at once.
    params.IsPressed = dropped && HotPartIndex() != ovNoHotPart && IsMouseDownInside();
    params.DropDownPressed = dropped;
    params.DroppedDown = dropped;
    params.IsMainMenuItem = IsMainMenuItem();
}

void TovBarSubItemControl::ControlActivate(bool AImmediately, bool AByMouse) {
    // A control that cannot open its menu is not activated at all; ControlInactivate applies the
    // same condition.
    if (CanOpenSubMenu()) TovBarButtonLikeControl::ControlActivate(AImmediately, AByMouse);
}

void TovBarSubItemControl::ControlInactivate(bool AImmediately) {
    if (CanOpenSubMenu()) TovBarButtonLikeControl::ControlInactivate(AImmediately);
}

void TovBarSubItemControl::ControlMouseDown(bool AByMouse) {
    TCustomovBarControl* parent = ParentBar();
    TovBarManager* manager = GetBarManager();
    if (IsDroppedDown()) {
        // With the Standard style a press on an open menu title closes it; the other styles keep it open.
        if ((parent != nullptr && parent->IsCustomizing()) ||
            (manager != nullptr && manager->GetEffectiveStyle() == bmsStandard))
            ControlInactivate(true);
        return;
    }
    // Activation can run event handlers that destroy this control, so the weak link is tested
    // before any member is used again.
    TWeakLink<TovBarItemControl> self(this);
    ControlActivate(true, AByMouse);
    if (!self || AByMouse) return;
    auto* menu = dynamic_cast<TovBarSubMenuControl*>(GetSubMenuControl());
    // Only a key press gets here: the menu then starts with a selected link if it asks for one,
    // while a mouse press leaves the selection alone.
    if (menu != nullptr && menu->SelectsFirstLinkFromKeyboard()) menu->SelectFirstSelectableLink();
}

void TovBarSubItemControl::DropDown(bool AByMouse) {
    TovBarButtonLikeControl::DropDown(AByMouse);
    Click(AByMouse, 0);
}

bool TovBarSubItemControl::KeepTextColorWhenSelected() const {
    TovBarPainter* painter = GetPainter();
    return painter != nullptr && painter->IsFlatStyle() && !HighContrastIsWhite();
}

bool TovBarSubItemControl::IsTextSelected() const {
    if (!IsSelected()) return false;
    TovBarPainter* painter = GetPainter();
    if (painter == nullptr) return false;
    // A flat style on a white high-contrast scheme is the special case: the press-shift test is
    // skipped for it, and a selected but closed title counts as selected text. Once open, the
    // answer comes from the base class.
    const bool flatOnWhite = painter->IsFlatStyle() && HighContrastIsWhite();
    if (painter->IsSelectedWithoutPressShift(const_cast<TovBarSubItemControl*>(this)) && !flatOnWhite)
        return true;
    if (flatOnWhite && !IsDroppedDown()) return true;
    return TovBarButtonLikeControl::IsTextSelected();
}

int TovBarSubItemControl::GetCaptionAreaWidth() const {
    int width = TovBarButtonLikeControl::GetCaptionAreaWidth();
    // The painter changes the width in place, so this must follow the base calculation.
    if (TovBarPainter* painter = GetPainter()) painter->AdjustButtonContentLeft(DrawParams(), width);
    return width;
}

int TovBarSubItemControl::GetTextIndent() const {
    TovBarPainter* painter = GetPainter();
    return painter != nullptr ? painter->GetSubItemArrowIndent(DrawParams()) : 0;
}

bool TovBarSubItemControl::IsMainMenuItem() const {
    return ParentBar() != nullptr && ParentBar()->IsMainMenu();
}

bool TovBarSubItemControl::IsDropDownKey(WORD AKey) const {
    // Enter opens the menu in addition to the keys the base class accepts.
    return TovBarButtonLikeControl::IsDropDownKey(AKey) || AKey == VK_RETURN;
}

TovBarItemViewLevels TovBarSubItemControl::GetPossibleViewLevels() const {
    return TovBarButtonLikeControl::GetPossibleViewLevels() + ivlLargeIconWithText;
}

TovBarItemViewStructure TovBarSubItemControl::GetDefaultViewStructure() const {
    TovBarItemViewStructure structure;
    TovBarItem* item = Item();
    // Menu entries get their caption even when the item hides it elsewhere.
    if ((item != nullptr && item->ShowCaption()) || GetPaintType() == iptMenu) structure += ivpCaption;
    // Keep the glyph column even for an empty sub-item.
    if (HasGlyph(GetViewSize()) || structure.empty()) structure += ivpGlyph;
    return structure;
}

bool TovBarSubItemControl::WantsDblClick() const {
    TovBarManager* manager = GetBarManager();
    // Double clicks are refused while the manager is designing, whatever the base class answers.
    return !(manager != nullptr && manager->IsDesigning()) && TovBarButtonLikeControl::WantsDblClick();
}

void TovBarSubItemControl::DoCloseUp(bool AHasSubMenu) {
    // Read before the base call, since closing can change the answer; OnCloseUp is raised only if
    // this control had the menu open.
    const bool wasOpen = AHasSubMenu && IsDroppedDown();
    TovBarButtonLikeControl::DoCloseUp(AHasSubMenu);
    if (wasOpen)
        if (TCustomovBarSubItem* item = SubItem()) item->OnCloseUp(item);
}

void TovBarSubItemControl::CreateSubMenuControl() {
    if (TCustomovBarSubItem* item = SubItem())
        if (item->ItemLinks() != nullptr) item->ItemLinks()->ConnectBarControl();
}

void TovBarSubItemControl::InitSubMenuControl() {
    CreateSubMenuControl();
    auto* menu = dynamic_cast<TovBarSubMenuControl*>(GetSubMenuControl());
    if (menu == nullptr) return;
    // The owner must be set before the next test, because IsDroppedDown compares it with this
    // control.
    menu->SetOwnerItemControl(this);
    if (IsSubMenuJoined() && IsDroppedDown() && ParentBar() != nullptr) {
        // A joined menu also needs the control's rectangle and bar, so that it knows what it is
        // attached to.
        menu->SetOwnerRect(ParentBar()->GetItemControlRect(this));
        menu->SetOwnerBar(ParentBar());
    }
}

void TovBarSubItemControl::GetSubMenuPosition(TPoint& P, int& AOwnerWidth, int& AOwnerHeight) {
    // Take bounds of left 10, top 20, right 110 and bottom 42. On a horizontal bar the menu opens
    // below, at (10, 42) with owner height 22. On a vertically docked bar it opens to the right,
    // at (110, 20) with owner width 100. Inside a submenu whose top offset is 3 the point is (110,
    // 17). The owner size that does not apply stays 0.
    const TRect r = GetBoundsRect();
    AOwnerWidth = 0;
    AOwnerHeight = 0;
    TCustomovBarControl* parent = ParentBar();
    if (TovBarSubMenuControl* menu = ParentSubMenu()) {
        P = TPoint{r.right, r.top - menu->GetTopOffset()};
        AOwnerWidth = uiWidthOfRect(r);
    } else if (parent != nullptr && parent->IsDockedVertically()) {
        P = TPoint{r.right, r.top};
        AOwnerWidth = uiWidthOfRect(r);
    } else {
        P = TPoint{r.left, r.bottom};
        AOwnerHeight = uiHeightOfRect(r);
    }
    // The point is in the parent's client coordinates up to here, while the menu is placed on the
    // screen.
    if (parent != nullptr) P = parent->ClientToScreenPoint(P);
}

void TovBarSubItemControl::DoDropDown(bool AByMouse) {
    TCustomovBarSubItem* item = SubItem();
    if (item == nullptr) return;
    // OnPopup and OnClick run foreign code that may destroy this control, so the link is tested
    // after each of them and again after Show.
    TWeakLink<TovBarItemControl> self(this);
    item->OnPopup(item);
    if (!self) return;
    item->OnClick()(item);
    if (!self) return;
    // Done after the events, so links that a handler adds or removes are in place before the menu
    // is connected.
    InitSubMenuControl();
    auto* menu = dynamic_cast<TovBarSubMenuControl*>(GetSubMenuControl());
    if (menu == nullptr) return;
    TPoint p{};
    int ownerWidth = 0, ownerHeight = 0;
    GetSubMenuPosition(p, ownerWidth, ownerHeight);
    // Size and position are passed on before Show, so the menu does not first appear in its old
    // place.
    menu->SetOwnerSize(ownerWidth, ownerHeight);
    menu->MoveTo(p);
    TCustomovBarControl* parent = ParentBar();
    // Registers the menu as the child of its parent bar before it becomes visible.
    if (parent != nullptr) parent->SetChildBar(menu);
    // A control on a bar is repainted before the menu shows; one inside a submenu waits for the
    // repaint at the end.
    if (ParentSubMenu() == nullptr) Repaint();
    menu->SetShowAnimation(ShowAnimation());
    // The animation setting serves one opening: it is handed to the menu and then cleared.
    SetShowAnimation(false);
    menu->Show();
    if (self) Repaint();
}
