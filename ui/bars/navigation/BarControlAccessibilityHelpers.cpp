/*
 * Lets the keyboard, key tips and screen readers walk docks, toolbars, menus, the toolbar mark and
 * caption buttons as one tree, worked out from the live controls at each call. A dock's children
 * are its toolbars, a toolbar's are its item controls followed by its caption button group, and a
 * menu's are its item controls. Keys arrive through TryNavigationKey, directions through
 * GetNextItemObject, and the selection moves through BarNavigationController. A helper can outlive
 * its owner, so owners are checked with IsOwnerAlive before use, and again after a call that may
 * close or destroy a bar. Where such a call is made, a local TovBarHelperRef keeps the helper
 * itself alive until the method is done.
 */
#include "ui/bars/navigation/BarControlAccessibilityHelpers.h"

#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarItemRegistry.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarRoutines.h"
#include "ui/bars/caption/BarCaptionButtons.h"
#include "ui/bars/controls/DockControl.h"
#include "ui/bars/controls/DockedControl.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/controls/ToolbarControl.h"
#include "ui/bars/navigation/BarHelperRegistry.h"
#include "ui/bars/navigation/BarItemAccessibilityHelpers.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/core/base/CoreServices.h"
#include "ui/core/base/Geometry.h"

#include <algorithm>

namespace {

// Right and bottom are exclusive, so a rectangle with equal edges covers nothing; inverted ones
// count as empty too.
bool IsEmptyBounds(const TRect& R) {
    return R.right <= R.left || R.bottom <= R.top;
}

// An empty rectangle is ignored rather than merged, so loops can start from {0, 0, 0, 0}: joined
// with {100, 50, 200, 80} that gives {100, 50, 200, 80} and not {0, 0, 200, 80}.
TRect UnionBounds(const TRect& A, const TRect& B) {
    if (IsEmptyBounds(A)) return B;
    if (IsEmptyBounds(B)) return A;
    return TRect{std::min(A.left, B.left), std::min(A.top, B.top), std::max(A.right, B.right),
                 std::max(A.bottom, B.bottom)};
}

// A bar window on screen: its window when it has one, else its client area where its owner put it.
TRect BarScreenBounds(TCustomovBarControl* ABar) {
    TRect R{0, 0, 0, 0};
    if (ABar->Handle() != nullptr) {
        GetWindowRect(ABar->Handle(), &R);
        return R;
    }
    const TRect client = ABar->GetClientRect();
    // Only the size of the client area is used; its place comes from the converted origin. A
    // client of {0, 0, 300, 26} whose origin lands at (40, 60) gives {40, 60, 340, 86}.
    const TPoint origin = ABar->ClientToScreenPoint(TPoint{0, 0});
    return TRect{origin.x, origin.y, origin.x + client.right - client.left,
                 origin.y + client.bottom - client.top};
}

// A bar with a window is shown when its window is (a window its parent made visible may not have told
// the bar yet); one without a window as it says.
bool BarShown(TCustomovBarControl* ABar) {
    if (ABar->Handle() != nullptr) return IsWindowVisible(ABar->Handle()) != FALSE;
    return ABar->IsVisible();
}

// Swaps the two axes for a bar that lies vertically: down becomes right, the step to the next
// item, and up becomes left. Applying it twice gives the first direction back, and other values
// pass through unchanged.
int ExchangeVerticalDirection(int ADirection) {
    switch (ADirection) {
    case bndLeft:
        return bndUp;
    case bndUp:
        return bndLeft;
    case bndRight:
        return bndDown;
    case bndDown:
        return bndRight;
    default:
        return ADirection;
    }
}

} // namespace

// ---- Dock control

TovDockControlAccessibilityHelper::TovDockControlAccessibilityHelper(TovDockControl* ADock)
    : TovBarAccessibilityHelper(ADock), FDock(ADock) {}

TovBarManager* TovDockControlAccessibilityHelper::OwningBarManager() {
    return IsOwnerAlive() ? FDock->GetBarManager() : nullptr;
}

// Built anew on each call. The child count, child lookup and index search all rest on this order,
// so an index holds only until the dock's layout changes.
std::vector<TovBarControl*> TovDockControlAccessibilityHelper::Toolbars() {
    std::vector<TovBarControl*> result;
    if (!IsOwnerAlive()) return result;
    // The dock's rows, and within a row its columns.
    for (int r = 0; r < FDock->DockRowCount(); ++r) {
        // An empty row is passed over by the loop condition below, and a column without a toolbar
        // adds nothing.
        TovDockRow* row = FDock->RowAt(r);
        for (int c = 0; row != nullptr && c < row->GetColCount(); ++c)
            if (TovBarControl* toolbar = row->GetCol(c)->BarControl()) result.push_back(toolbar);
    }
    // The search through the manager's bars runs only when the rows gave no toolbar; with neither
    // toolbars nor a manager the result is empty.
    if (!result.empty() || FDock->GetBarManager() == nullptr) return result;
    // A dock without rows (no window of its own yet): the toolbars that name it, by their place in it.
    TovBars* bars = FDock->GetBarManager()->Bars();
    for (int i = 0; bars != nullptr && i < bars->Count(); ++i) {
        auto* toolbar = dynamic_cast<TovBarControl*>(bars->GetItem(i)->GetControl());
        if (toolbar != nullptr && toolbar->GetDockControl() == FDock) result.push_back(toolbar);
    }
    // Rows first, then along the row: across a horizontal dock rows go down, along it to the right.
    const bool horizontal = FDock->DockingStyle() == dsTop || FDock->DockingStyle() == dsBottom;
    // In a top dock, toolbars at left/top (200, 0), (0, 26) and (0, 0) come out as (0, 0), (200,
    // 0), (0, 26). The stable sort leaves toolbars with the same place in the manager's order.
    std::stable_sort(result.begin(), result.end(), [horizontal](TovBarControl* A, TovBarControl* B) {
        const TRect a = A->BoundsInDock(), b = B->BoundsInDock();
        return horizontal ? std::make_pair(a.top, a.left) < std::make_pair(b.top, b.left)
                          : std::make_pair(a.left, a.top) < std::make_pair(b.left, b.top);
    });
    return result;
}

TuiAccessibilityHelper* TovDockControlAccessibilityHelper::ChildHelperAt(int AIndex) {
    const auto toolbars = Toolbars();
    return AIndex >= 0 && AIndex < static_cast<int>(toolbars.size()) ? ovBarControlHelper(toolbars[AIndex])
                                                                     : nullptr;
}

int TovDockControlAccessibilityHelper::GetChildCount() {
    return static_cast<int>(Toolbars().size());
}

// Compares helpers by pointer, so it relies on ovBarControlHelper giving the same helper for a
// toolbar each time. A helper of something else, or null, gives -1.
int TovDockControlAccessibilityHelper::IndexOfChildHelper(TuiAccessibilityHelper* AHelper) {
    const auto toolbars = Toolbars();
    for (int i = 0; i < static_cast<int>(toolbars.size()); ++i)
        if (ovBarControlHelper(toolbars[i]) == AHelper) return i;
    return -1;
}

// Goes through the dock's registered helper to reach its toolbar list, so it works for a dock
// given from outside. A dock without toolbars gives an empty rectangle at the origin.
TRect TovDockControlAccessibilityHelper::DockScreenBounds(TovDockControl* ADock) {
    auto* helper = static_cast<TovDockControlAccessibilityHelper*>(ovDockControlHelper(ADock));
    TRect R{0, 0, 0, 0};
    for (TovBarControl* toolbar : helper->Toolbars())
        R = UnionBounds(R, BarScreenBounds(toolbar));
    return R;
}

// The child index is not used: the answer is for the dock as a whole. A dock with no window of its
// own covers the area its toolbars take together.
void TovDockControlAccessibilityHelper::BoundsOnScreen(int, TRect& R) {
    R = TRect{0, 0, 0, 0};
    if (!IsOwnerAlive() || !GetVisible()) return;
    if (FDock->Handle() != nullptr)
        GetWindowRect(FDock->Handle(), &R);
    else
        R = DockScreenBounds(FDock);
}

HWND TovDockControlAccessibilityHelper::GetOwnerWindow() {
    return IsOwnerAlive() ? FDock->Handle() : nullptr;
}

// With a window the dock is as visible as that window; without one it counts as visible as soon as
// it has a toolbar, whether or not that toolbar is shown.
LONG TovDockControlAccessibilityHelper::GetState(int) {
    if (!IsOwnerAlive()) return STATE_SYSTEM_INVISIBLE;
    if (FDock->Handle() != nullptr) return IsWindowVisible(FDock->Handle()) ? 0 : STATE_SYSTEM_INVISIBLE;
    return !Toolbars().empty() ? 0 : STATE_SYSTEM_INVISIBLE;
}

// ---- Bar controls

TCustomovBarControlAccessibilityHelper::TCustomovBarControlAccessibilityHelper(
    TCustomovBarControl* ABarControl)
    : TovBarAccessibilityHelper(ABarControl), FBarControl(ABarControl) {}

// Visible links that have no control yet are left out, so a position here is not a visible link
// index: if the second of three links has no control, the third link's control is at index 1. The
// methods that take or return child indexes must use this list and not the links.
std::vector<TovBarItemControl*> TCustomovBarControlAccessibilityHelper::ItemControls() {
    std::vector<TovBarItemControl*> result;
    if (!IsOwnerAlive() || FBarControl->ItemLinks() == nullptr) return result;
    TovBarItemLinks* links = FBarControl->ItemLinks();
    for (int i = 0; i < links->VisibleItemCount(); ++i)
        if (TovBarItemControl* control = links->VisibleItems(i)->Control()) result.push_back(control);
    return result;
}

TovBarManager* TCustomovBarControlAccessibilityHelper::OwningBarManager() {
    return IsOwnerAlive() ? FBarControl->GetBarManager() : nullptr;
}

// Answers false while the selected item is a window control that has the focus, such as a field
// being typed in. With nothing selected, or a selected item without the focus, navigation is
// allowed.
bool TCustomovBarControlAccessibilityHelper::AllowsChildNavigation(WORD) {
    if (!IsOwnerAlive()) return false;
    TovBarItemControl* selected = FBarControl->SelectedControl();
    return !(selected != nullptr && selected->IsWinControl() && selected->Focused());
}

TuiAccessibilityHelper* TCustomovBarControlAccessibilityHelper::ChildHelperAt(int AIndex) {
    const auto controls = ItemControls();
    return AIndex >= 0 && AIndex < static_cast<int>(controls.size())
               ? ovBarItemControlHelper(controls[AIndex])
               : nullptr;
}

int TCustomovBarControlAccessibilityHelper::GetChildCount() {
    return static_cast<int>(ItemControls().size());
}

// Compares the item controls and not their helpers, so searching does not ask for a helper for
// every item. Null and helpers of other kinds fail the cast and give -1.
int TCustomovBarControlAccessibilityHelper::IndexOfChildHelper(TuiAccessibilityHelper* AHelper) {
    auto* item = dynamic_cast<TovBarItemControlAccessibilityHelper*>(AHelper);
    if (item == nullptr) return -1;
    const auto controls = ItemControls();
    const auto it = std::find(controls.begin(), controls.end(), item->Control());
    return it == controls.end() ? -1 : static_cast<int>(it - controls.begin());
}

HWND TCustomovBarControlAccessibilityHelper::GetOwnerWindow() {
    return IsOwnerAlive() ? FBarControl->Handle() : nullptr;
}

void TCustomovBarControlAccessibilityHelper::BoundsOnScreen(int, TRect& R) {
    R = TRect{0, 0, 0, 0};
    if (IsOwnerAlive() && GetVisible()) R = BarScreenBounds(FBarControl);
}

LONG TCustomovBarControlAccessibilityHelper::GetState(int) {
    return IsOwnerAlive() && BarShown(FBarControl) ? 0 : STATE_SYSTEM_INVISIBLE;
}

// With Ctrl the answer is the helper of another toolbar and AIndex plays no part; without it the
// answer is an item of this bar, found from the child at AIndex.
TovBarAccessibilityHelper* TCustomovBarControlAccessibilityHelper::GetNextLogicalChild(int AIndex,
                                                                                       TShiftState AShift) {
    if (!IsOwnerAlive()) return nullptr;
    const bool backward = AShift.Contains(ssShift);
    if (AShift.Contains(ssCtrl)) {
        // The next shown toolbar (the previous with Shift) among the managers of the bar's form, in the
        // managers' order and each manager's toolbar order; none past either end.
        std::vector<TovBarControl*> toolbars;
        TovBarManager* own = FBarControl->GetBarManager();
        TovBarManagerList* managers = BarManagerList();
        for (int m = 0; own != nullptr && managers != nullptr && m < managers->Count(); ++m) {
            TovBarManager* manager = managers->Managers(m);
            // The bar's own manager takes part even when it has no form. Another manager needs a
            // form, and the same one, so two managers without a form are not taken to belong
            // together.
            if (manager != own &&
                (manager->GetTopForm() == nullptr || manager->GetTopForm() != own->GetTopForm()))
                continue;
            TovBars* bars = manager->Bars();
            for (int i = 0; bars != nullptr && i < bars->Count(); ++i) {
                auto* toolbar = dynamic_cast<TovBarControl*>(bars->GetItem(i)->GetControl());
                // This bar goes into the list even when it is not shown, because the search below
                // has to find it before it can step to a neighbour.
                if (toolbar != nullptr && (toolbar == FBarControl || BarShown(toolbar)))
                    toolbars.push_back(toolbar);
            }
        }
        // A bar that is not among the collected toolbars, as when it has no manager, has no
        // neighbour to go to.
        const auto it = std::find(toolbars.begin(), toolbars.end(), FBarControl);
        if (it == toolbars.end()) return nullptr;
        // The step does not wrap: from the last of three toolbars forward gives index 3, and from
        // the first backward gives -1, and both end in null.
        const int index = static_cast<int>(it - toolbars.begin()) + (backward ? -1 : 1);
        return index >= 0 && index < static_cast<int>(toolbars.size()) ? ovBarControlHelper(toolbars[index])
                                                                       : nullptr;
    }
    TovBarAccessibilityHelper* child = LogicalChildAt(AIndex);
    // No child stands at AIndex to step from, so the bar is entered afresh, with the direction
    // passed on.
    if (child == nullptr) return FirstSelectableDescendant(!backward);
    // Tab goes forward along the bar, Shift+Tab backward, whichever way the bar lies: on a vertically
    // docked toolbar forward is down, which its item search turns into the next link.
    const bool vertical = FBarControl->IsDockedVertically();
    const int direction = vertical ? (backward ? bndUp : bndDown) : (backward ? bndLeft : bndRight);
    return child->GetNextAccessibleObject(direction);
}

// There is no answer at this level: a bar that does not override this throws, so a caller must
// know the kind of bar it asks or be ready for EovException.
TCustomovBarControlAccessibilityHelper* TCustomovBarControlAccessibilityHelper::GetKeyTipTargetHelper() {
    throw EovException("");
}

// The tip is placed on the middle of the item: one from 100 to 140 across and 20 to 44 down on
// screen gives the base point (120, 32). Menus replace this with a place of their own.
void TCustomovBarControlAccessibilityHelper::GetItemKeyTipPosition(TovBarAccessibilityHelper* AItemHelper,
                                                                   TovBarKeyTipInfo& AInfo) {
    const TRect R = AItemHelper->ScreenBounds();
    AInfo.BasePoint = POINT{uiGetRangeCenter(R.left, R.right), uiGetRangeCenter(R.top, R.bottom)};
    AInfo.HorzAlign = 2;
    AInfo.VertAlign = 2;
}

// Searches by place on screen and not by item order: candidates lying in the direction are
// gathered from this bar, then the nearest to the item's rectangle is taken. Toolbars use it only
// for steps across their row and go by order along it.
TovBarAccessibilityHelper*
TCustomovBarControlAccessibilityHelper::GetNextItemObject(TovBarAccessibilityHelper* AItemHelper,
                                                          int ADirection) {
    const TRect S = AItemHelper->ScreenBounds();
    std::vector<TovBarAccessibilityHelper*> helpers;
    std::vector<RECT> bounds;
    CollectNavigationCandidates(this, AItemHelper, S, ADirection, helpers, bounds);
    return NearestCandidate(S, helpers, bounds, ADirection, false);
}

// Whether the bar is active is asked after the selection is cleared, so BarLostFocus is called
// only for a bar that is still active then.
void TCustomovBarControlAccessibilityHelper::ReleaseSelection() {
    if (!IsOwnerAlive()) return;
    FBarControl->SetSelectedControl(nullptr);
    if (FBarControl->IsActive()) FBarControl->BarLostFocus();
}

// Steps by item order among the selectable items and wraps at both ends. Answers null when there
// is nowhere else to go, so callers need not compare the result with the item they started from.
TovBarAccessibilityHelper*
TCustomovBarControlAccessibilityHelper::CycleItem(TovBarAccessibilityHelper* AItemHelper, bool AForward) {
    std::vector<TovBarAccessibilityHelper*> selectable;
    int current = -1;
    for (TovBarItemControl* control : ItemControls()) {
        TovBarAccessibilityHelper* helper = ovBarItemControlHelper(control);
        if (helper == AItemHelper) current = static_cast<int>(selectable.size());
        // The starting item is listed even when it cannot be selected itself, or its place among
        // its neighbours would be lost.
        if (helper == AItemHelper || helper->IsSelectableObject()) selectable.push_back(helper);
    }
    const int count = static_cast<int>(selectable.size());
    if (count == 0) return nullptr;
    // With no starting item, or one that is not on this bar, the step enters at the first item
    // going forward and at the last going backward.
    if (current < 0) return selectable[AForward ? 0 : count - 1];
    // Going back adds count - 1 instead of subtracting 1, so the left side of the remainder never
    // turns negative: with four items, back from 0 is (0 + 3) % 4 = 3.
    TovBarAccessibilityHelper* next = selectable[(current + (AForward ? 1 : count - 1)) % count];
    return next == AItemHelper ? nullptr : next;
}

// ---- Toolbars

TovBarControlAccessibilityHelper::TovBarControlAccessibilityHelper(TovBarControl* AToolbar)
    : TCustomovBarControlAccessibilityHelper(AToolbar) {}

// The cast holds because the constructor takes nothing but a toolbar. Check IsOwnerAlive before
// using the result.
TovBarControl* TovBarControlAccessibilityHelper::Toolbar() const {
    return static_cast<TovBarControl*>(BarControl());
}

// Decides whether the toolbar has one child more than its items; the count, lookup and index
// search below all ask it, so they agree with each other.
bool TovBarControlAccessibilityHelper::HasCaptionButtons() {
    if (!IsOwnerAlive() || Toolbar()->Bar() == nullptr) return false;
    TovBarCaptionButtons* buttons = Toolbar()->Bar()->CaptionButtons();
    return buttons != nullptr && buttons->Count() > 0;
}

// True means the key is used up. On false the key may still have been changed through the
// reference: on a vertically docked toolbar Down goes back to the caller as VK_RIGHT. The base
// class sees the key before it is turned, the selected control after.
bool TovBarControlAccessibilityHelper::TryNavigationKey(WORD& AKey, TShiftState AShift) {
    if (TCustomovBarControlAccessibilityHelper::TryNavigationKey(AKey, AShift)) return true;
    // Across a vertically docked toolbar the arrows turn with it.
    if (IsOwnerAlive() && Toolbar()->IsDockedVertically()) {
        switch (AKey) {
        case VK_LEFT:
            AKey = VK_UP;
            break;
        case VK_UP:
            AKey = VK_LEFT;
            break;
        case VK_RIGHT:
            AKey = VK_DOWN;
            break;
        case VK_DOWN:
            AKey = VK_RIGHT;
            break;
        default:
            break;
        }
    }
    // A drop-down key opens the selected control's menu.
    return IsOwnerAlive() && Toolbar()->IsKeyForSelectedControl(AKey);
}

// The flag that asks for the focus is not used; selecting a toolbar activates it without naming an
// item.
void TovBarControlAccessibilityHelper::Select(bool) {
    if (!IsOwnerAlive()) return;
    Toolbar()->BarGetFocus(nullptr);
    // Until the toolbar is the active bar the controller keeps it as the parent of the selection.
    if (BarNavigationController()->GetNavigationBarControl() != Toolbar())
        BarNavigationController()->SetSelectedObject(nullptr, this);
}

// Dropping the selection can release this helper or destroy the toolbar, hence the reference held
// first and the check before the toolbar's open menus are closed.
void TovBarControlAccessibilityHelper::LoseSelection(TovBarAccessibilityHelper* ANext) {
    TovBarHelperRef self(this);
    TCustomovBarControlAccessibilityHelper::LoseSelection(ANext);
    if (IsOwnerAlive()) Toolbar()->CloseUp(bcrOther);
}

// The caption button group comes right after the last item: on a toolbar with five items it is
// child 5. Without caption buttons index 5 goes to the base class, which answers null.
TuiAccessibilityHelper* TovBarControlAccessibilityHelper::ChildHelperAt(int AIndex) {
    const int items = TCustomovBarControlAccessibilityHelper::GetChildCount();
    if (AIndex == items && HasCaptionButtons()) return ovBarCaptionButtonsHelper(Toolbar());
    return TCustomovBarControlAccessibilityHelper::ChildHelperAt(AIndex);
}

int TovBarControlAccessibilityHelper::GetChildCount() {
    return TCustomovBarControlAccessibilityHelper::GetChildCount() + (HasCaptionButtons() ? 1 : 0);
}

// The reverse of ChildHelperAt: the group's index is the item count, so both must change together
// if the group ever moves.
int TovBarControlAccessibilityHelper::IndexOfChildHelper(TuiAccessibilityHelper* AHelper) {
    if (HasCaptionButtons() && AHelper == ovBarCaptionButtonsHelper(Toolbar()))
        return TCustomovBarControlAccessibilityHelper::GetChildCount();
    return TCustomovBarControlAccessibilityHelper::IndexOfChildHelper(AHelper);
}

// A toolbar that is in no dock has no parent and is the top of its own tree.
TuiAccessibilityHelper* TovBarControlAccessibilityHelper::GetParent() {
    if (IsOwnerAlive() && Toolbar()->GetDockControl() != nullptr)
        return ovDockControlHelper(Toolbar()->GetDockControl());
    return nullptr;
}

// The direction is turned first, so the cases below read as if the bar lay horizontally: on a
// vertical toolbar bndDown becomes bndRight and steps to the next item in order, with wrapping.
// Directions other than the four also step forward.
TovBarAccessibilityHelper*
TovBarControlAccessibilityHelper::GetNextItemObject(TovBarAccessibilityHelper* AItemHelper, int ADirection) {
    if (!IsOwnerAlive()) return nullptr;
    if (Toolbar()->IsDockedVertically()) ADirection = ExchangeVerticalDirection(ADirection);
    switch (ADirection) {
    case bndLeft:
        return CycleItem(AItemHelper, false);
    case bndUp:
    case bndDown:
        return TCustomovBarControlAccessibilityHelper::GetNextItemObject(AItemHelper, ADirection);
    default:
        return CycleItem(AItemHelper, true);
    }
}

// Throwing here tells the caption button's GetKeyTipInfo that the toolbar has no place of its own
// for the tip; it catches the exception and keeps its default.
void TovBarControlAccessibilityHelper::GetCaptionButtonKeyTipPosition(TovBarCaptionButton*, int&,
                                                                      std::uint8_t&) {
    throw EovException("");
}

// ---- Menus

TovBarSubMenuControlAccessibilityHelper::TovBarSubMenuControlAccessibilityHelper(TovBarSubMenuControl* AMenu)
    : TCustomovBarControlAccessibilityHelper(AMenu) {}

TovBarSubMenuControl* TovBarSubMenuControlAccessibilityHelper::Menu() const {
    return static_cast<TovBarSubMenuControl*>(BarControl());
}

// Accepts a null link, which gives the first item going forward and the last going backward.
TovBarAccessibilityHelper*
TovBarSubMenuControlAccessibilityHelper::GetNextLink(TovBarAccessibilityHelper* ALink, bool AForward) {
    return CycleItem(ALink, AForward);
}

// Answers true on every path, so no key pressed in an open menu goes on past it. The base class's
// answer is dropped, but its call may have ended the menu, so the owner is checked straight after.
bool TovBarSubMenuControlAccessibilityHelper::TryNavigationKey(WORD& AKey, TShiftState AShift) {
    TCustomovBarControlAccessibilityHelper::TryNavigationKey(AKey, AShift);
    if (!IsOwnerAlive()) return true;
    TovBarHelperRef self(this);
    Menu()->StopAnimation(true);
    const bool withModifier = AShift.Contains(ssShift) || AShift.Contains(ssCtrl) || AShift.Contains(ssAlt);
    if (Menu()->HasMark()) {
        // A personalised menu shows its hidden items on Ctrl+Down, and on Down (or Tab) past the last
        // item shown, which then goes on to the next item.
        if (AKey == VK_DOWN && AShift == TShiftState{ssCtrl}) {
            Menu()->ExpandMenu();
            return true;
        }
        TovBarItemControl* selected = Menu()->SelectedControl();
        TovBarItemLinks* links = Menu()->ItemLinks();
        // Must be worked out before the menu expands, since expanding changes how many items are
        // visible. With nothing selected it is false.
        const bool onLast = selected != nullptr && links != nullptr &&
                            selected->ItemLink()->VisibleIndexOf() == links->VisibleItemCount() - 1;
        if ((AKey == VK_DOWN || (AKey == VK_TAB && !withModifier)) && onLast) {
            Menu()->ExpandMenu();
            // Expanding may take the menu with it. Otherwise the key goes on as Down, and Tab too
            // counts as a plain Down from here, so byTab below is false for it.
            if (!IsOwnerAlive()) return true;
            AKey = VK_DOWN;
        }
    }
    // Remembered before Tab is turned into an arrow, because the selection change is told whether
    // Tab caused it. Shift, Ctrl or Alt held with Tab makes it go up.
    const bool byTab = AKey == VK_TAB;
    if (byTab) AKey = withModifier ? VK_UP : VK_DOWN;
    // The selected control's own keys first: Right on a sub-menu item opens its menu.
    if (Menu()->IsKeyForSelectedControl(AKey) || !IsOwnerAlive()) return true;
    switch (AKey) {
    case VK_LEFT:
    case VK_RIGHT:
        SelectSiblingMenu(AKey == VK_LEFT);
        break;
    case VK_UP:
    case VK_DOWN:
        SelectNextItem(AKey == VK_UP, byTab);
        break;
    default:
        break;
    }
    return true;
}

// Moves one item and wraps at the ends. With nothing selected Down takes the first item and Up the
// last; a menu whose only selectable item is already selected stays as it is.
void TovBarSubMenuControlAccessibilityHelper::SelectNextItem(bool AUp, bool AByTab) {
    TovBarItemControl* selected = Menu()->SelectedControl();
    TovBarAccessibilityHelper* current = selected != nullptr ? ovBarItemControlHelper(selected) : nullptr;
    if (TovBarAccessibilityHelper* next = GetNextLink(current, !AUp)) {
        // Changing the selection can close the menu, so the helper is held and the menu asked for
        // again before scrolling. The item scrolled to is the one selected now, which need not be
        // the one asked for.
        TovBarHelperRef self(this);
        BarNavigationController()->ChangeSelectedObject(AByTab, next, current);
        // A menu that scrolls brings the new item into view.
        if (IsOwnerAlive() && Menu()->SelectedControl() != nullptr)
            Menu()->MakeItemVisible(Menu()->SelectedControl());
    }
}

// Left and Right are tried in three steps: a neighbour outside this menu, then closing a sub-menu
// on Left, then moving along the toolbar the menus hang from.
void TovBarSubMenuControlAccessibilityHelper::SelectSiblingMenu(bool ALeft) {
    TovBarNavigationController* controller = BarNavigationController();
    TovBarHelperRef self(this);
    if (TovBarItemControl* selected = Menu()->SelectedControl()) {
        TovBarAccessibilityHelper* current = ovBarItemControlHelper(selected);
        TovBarAccessibilityHelper* next = current->GetNextAccessibleObject(ALeft ? bndLeft : bndRight);
        // An item in this same menu does not count as a sideways step; only one that belongs to
        // another bar is taken, and the search otherwise goes on below.
        if (next != nullptr && next->BarParent() != this) {
            controller->ChangeSelectedObject(false, next, current);
            return;
        }
    }
    // The toolbar at the root of the open menu chain moves to its neighbouring item.
    TCustomovBarControl* root = Menu()->ParentBarControl();
    while (root != nullptr && root->ParentBarControl() != nullptr)
        root = root->ParentBarControl();
    TCustomovBarControl* parent = Menu()->ParentBarControl();
    if (ALeft) {
        // Left needs an opener to go back to; Right does not, and moves the root toolbar on from
        // however deep the menu is.
        if (parent == nullptr || parent->SelectedControl() == nullptr) return;
        // In a sub-menu of a menu, Left closes this menu and leaves its opener selected.
        if (dynamic_cast<TovBarSubMenuControl*>(parent) != nullptr) {
            parent->SelectedControl()->ControlInactivate(true);
            return;
        }
    }
    // A chain that does not start at a toolbar, such as a menu opened on its own, has no
    // neighbouring menu.
    auto* toolbar = dynamic_cast<TovBarControl*>(root);
    if (toolbar == nullptr) return;
    // The items of a vertical toolbar lie above and below each other, so Left has no neighbour to
    // go to and closes the menu as Escape would.
    if (ALeft && toolbar->IsDockedVertically()) {
        Menu()->CloseUp(bcrEscape);
        return;
    }
    // The key is handed to the controller as if it had been pressed on the toolbar item that
    // opened the chain, so the toolbar's own rules choose the next item. Without a selected item
    // the toolbar's helper alone is passed.
    TovBarItemControl* opener = toolbar->SelectedControl();
    controller->ProcessKey(ALeft ? VK_LEFT : VK_RIGHT, {},
                           opener != nullptr ? ovBarItemControlHelper(opener) : nullptr,
                           ovBarControlHelper(toolbar));
}

// Across, the tip stands half the glyph area past the right edge of the band, for every entry
// alike: with the menu at 200, the band ending at 20 and a glyph area of 24, that is 200 + 20 + 12
// = 232.
void TovBarSubMenuControlAccessibilityHelper::GetItemKeyTipPosition(TovBarAccessibilityHelper* AItemHelper,
                                                                    TovBarKeyTipInfo& AInfo) {
    const TRect R = AItemHelper->ScreenBounds();
    const TPoint origin = Menu()->ClientToScreenPoint(TPoint{0, 0});
    AInfo.BasePoint = POINT{origin.x + Menu()->GetBandRect().right + Menu()->GetGlyphAreaWidth() / 2,
                            uiGetRangeCenter(R.top, R.bottom)};
    AInfo.HorzAlign = 1;
    // Centred on the entry's middle line: a tip hung below that line reached half a row into the next
    // entry, and on rows no taller than a tip it read as that entry's.
    AInfo.VertAlign = 2;
}

// The item that opened this menu is known only as the selected control of the parent bar, so the
// answer turns null once that selection is gone or when the menu has no parent bar.
TovBarAccessibilityHelper* TovBarSubMenuControlAccessibilityHelper::KeyTipParent() {
    if (!IsOwnerAlive()) return nullptr;
    TCustomovBarControl* parent = Menu()->ParentBarControl();
    TovBarItemControl* opener = parent != nullptr ? parent->SelectedControl() : nullptr;
    return opener != nullptr ? ovBarItemControlHelper(opener) : nullptr;
}

// Goes back one level of key tips. The level to return to is found and held before the menu
// closes, because closing can clear the parent's selection, which KeyTipParent reads. The opener's
// key tip container is preferred, then the opener itself; if neither is left, keyboard handling
// ends.
void TovBarSubMenuControlAccessibilityHelper::EscapeFromKeyTips() {
    TovBarHelperRef self(this);
    TovBarHelperRef parent(KeyTipParent());
    TovBarHelperRef container(ovKeyTipContainerParentOf(parent.Get()));
    if (!container) container = parent;
    if (IsOwnerAlive()) Menu()->CloseUp(bcrEscape);
    if (container && container->IsOwnerAlive())
        BarNavigationController()->ShowKeyTips(container.Get(), {});
    else
        BarNavigationController()->EndKeyboardHandling();
}

// Replaces the base class's version, so BarLostFocus is not called here: the menu only drops its
// selected item.
void TovBarSubMenuControlAccessibilityHelper::ReleaseSelection() {
    if (IsOwnerAlive()) Menu()->SetSelectedControl(nullptr);
}

// ---- The toolbar mark

TovBarControlMarkAccessibilityHelper::TovBarControlMarkAccessibilityHelper(TovBarControl* AToolbar)
    : TovBarAccessibilityHelper(AToolbar), FToolbar(AToolbar) {}

// The mark takes the selection only while keyboard navigation is on, so a state change made
// outside it leaves the selection alone.
void TovBarControlMarkAccessibilityHelper::MarkStateChanged(int AState) {
    if (AState == 1 && BarNavigationController()->NavigationMode())
        BarNavigationController()->ChangeSelectedObject(false, this);
}

TovBarManager* TovBarControlMarkAccessibilityHelper::OwningBarManager() {
    return IsOwnerAlive() ? FToolbar->GetBarManager() : nullptr;
}

// Return and Space give up the selection first and then set the mark's state. Giving it up may
// release this helper or destroy the toolbar, so the helper is held and the toolbar checked in
// between.
bool TovBarControlMarkAccessibilityHelper::TryNavigationKey(WORD& AKey, TShiftState AShift) {
    if (TovBarAccessibilityHelper::TryNavigationKey(AKey, AShift)) return true;
    if ((AKey == VK_RETURN || AKey == VK_SPACE) && IsOwnerAlive()) {
        TovBarHelperRef self(this);
        LoseSelection(nullptr);
        if (IsOwnerAlive()) FToolbar->SetMarkState(2);
        return true;
    }
    return false;
}

// TryNavigationKey acts on Return and Space, so they have to be accepted here as well as the base
// class's keys.
bool TovBarControlMarkAccessibilityHelper::AcceptsNavigationKey(WORD AKey) {
    return TovBarAccessibilityHelper::AcceptsNavigationKey(AKey) || AKey == VK_RETURN || AKey == VK_ESCAPE ||
           AKey == VK_SPACE;
}

// The mark is drawn by the toolbar, so the toolbar is repainted when the mark gains the selection,
// and again in LoseSelection when it loses it.
void TovBarControlMarkAccessibilityHelper::Select(bool ASetFocus) {
    TovBarAccessibilityHelper::Select(ASetFocus);
    if (IsOwnerAlive()) FToolbar->Repaint();
}

void TovBarControlMarkAccessibilityHelper::LoseSelection(TovBarAccessibilityHelper* ANext) {
    TovBarAccessibilityHelper::LoseSelection(ANext);
    if (IsOwnerAlive()) FToolbar->Repaint();
}

HWND TovBarControlMarkAccessibilityHelper::GetOwnerWindow() {
    return IsOwnerAlive() ? FToolbar->Handle() : nullptr;
}

TuiAccessibilityHelper* TovBarControlMarkAccessibilityHelper::GetParent() {
    return IsOwnerAlive() ? ovBarControlHelper(FToolbar) : nullptr;
}

// The mark's rectangle counts from the corner of the window and not of the client area, so it is
// moved by the bar's screen corner: a mark at {280, 0, 292, 26} in a bar at (100, 200) gives {380,
// 200, 392, 226}.
void TovBarControlMarkAccessibilityHelper::BoundsOnScreen(int, TRect& R) {
    R = TRect{0, 0, 0, 0};
    if (!IsOwnerAlive() || !GetVisible()) return;
    const TRect mark = FToolbar->GetMarkRectInWindow();
    const TRect window = BarScreenBounds(FToolbar);
    R = TRect{window.left + mark.left, window.top + mark.top, window.left + mark.right,
              window.top + mark.bottom};
}

// Starts from the toolbar's state, so the mark is never visible on a hidden toolbar. A toolbar
// without a mark, or one whose mark has no area yet, makes it invisible too.
LONG TovBarControlMarkAccessibilityHelper::GetState(int) {
    if (!IsOwnerAlive()) return STATE_SYSTEM_INVISIBLE;
    LONG state = ovBarControlHelper(FToolbar)->GetState(0);
    if (!FToolbar->HasMark() || IsEmptyBounds(FToolbar->GetMarkRectInWindow()))
        state |= STATE_SYSTEM_INVISIBLE;
    return state;
}

// ---- Caption buttons

TovBarCaptionButtonsAccessibilityHelper::TovBarCaptionButtonsAccessibilityHelper(
    TovBarCaptionButtons* AButtons, TovBarControl* AToolbar)
    : TovBarAccessibilityHelper(AButtons), FButtons(AButtons), FToolbar(AToolbar) {}

// The buttons' bounds count from this corner: it is added to turn them into screen places and
// subtracted to bring the cursor to them.
TPoint TovBarCaptionButtonsAccessibilityHelper::WindowOrigin() {
    const TRect window = BarScreenBounds(FToolbar);
    return TPoint{window.left, window.top};
}

// Sets each enabled button to hot or normal by where the mouse is, whatever the keyboard did
// before; a disabled button keeps its state. Called after the selection comes or goes, so the
// highlight matches the mouse again.
void TovBarCaptionButtonsAccessibilityHelper::UpdateStatesFromCursor() {
    if (!IsOwnerAlive()) return;
    POINT cursor{};
    GetCursorPos(&cursor);
    const TPoint origin = WindowOrigin();
    const POINT P{cursor.x - origin.x, cursor.y - origin.y};
    for (int i = 0; i < FButtons->Count(); ++i) {
        TovBarCaptionButton* button = FButtons->Items(i);
        if (!button->Enabled()) continue;
        const RECT& R = button->Bounds;
        // Right and bottom edges are left out, so of two buttons covering 0 to 16 and 16 to 32, a
        // cursor at 16 makes only the second hot.
        const bool hot = P.x >= R.left && P.x < R.right && P.y >= R.top && P.y < R.bottom;
        button->SetState(hot ? cbsHot : cbsNormal);
    }
}

TovBarManager* TovBarCaptionButtonsAccessibilityHelper::OwningBarManager() {
    return IsOwnerAlive() ? FToolbar->GetBarManager() : nullptr;
}

// The base class goes first, so the states worked out from the cursor are the last ones set.
void TovBarCaptionButtonsAccessibilityHelper::LoseSelection(TovBarAccessibilityHelper* ANext) {
    TovBarAccessibilityHelper::LoseSelection(ANext);
    UpdateStatesFromCursor();
}

// The children run opposite to the button list: with three buttons child 0 is Items(2) and child 2
// is Items(0).
TuiAccessibilityHelper* TovBarCaptionButtonsAccessibilityHelper::ChildHelperAt(int AIndex) {
    if (!IsOwnerAlive() || AIndex < 0 || AIndex >= FButtons->Count()) return nullptr;
    return ovBarCaptionButtonHelper(FButtons, FButtons->Items(FButtons->Count() - AIndex - 1));
}

int TovBarCaptionButtonsAccessibilityHelper::GetChildCount() {
    return IsOwnerAlive() ? FButtons->Count() : 0;
}

// Searches through ChildHelperAt, so the reversed order is kept in one place. With the owner gone
// the count is 0 and the answer -1.
int TovBarCaptionButtonsAccessibilityHelper::IndexOfChildHelper(TuiAccessibilityHelper* AHelper) {
    for (int i = 0; i < GetChildCount(); ++i)
        if (ChildHelperAt(i) == AHelper) return i;
    return -1;
}

HWND TovBarCaptionButtonsAccessibilityHelper::GetOwnerWindow() {
    return IsOwnerAlive() ? FToolbar->Handle() : nullptr;
}

TuiAccessibilityHelper* TovBarCaptionButtonsAccessibilityHelper::GetParent() {
    return IsOwnerAlive() ? ovBarControlHelper(FToolbar) : nullptr;
}

// The buttons' bounds are joined in window coordinates and moved to the screen once at the end.
// When no button has an area the rectangle is returned before the move.
void TovBarCaptionButtonsAccessibilityHelper::BoundsOnScreen(int, TRect& R) {
    R = TRect{0, 0, 0, 0};
    if (!IsOwnerAlive()) return;
    for (int i = 0; i < FButtons->Count(); ++i)
        R = UnionBounds(R, FButtons->Items(i)->Bounds);
    if (IsEmptyBounds(R)) return;
    const TPoint origin = WindowOrigin();
    R = TRect{R.left + origin.x, R.top + origin.y, R.right + origin.x, R.bottom + origin.y};
}

// The group is hidden with its toolbar, when the toolbar's helper hides its children, or when no
// button has an area. Each button's state starts from this one.
LONG TovBarCaptionButtonsAccessibilityHelper::GetState(int) {
    if (!IsOwnerAlive()) return STATE_SYSTEM_INVISIBLE;
    auto* parent = static_cast<TCustomovBarControlAccessibilityHelper*>(ovBarControlHelper(FToolbar));
    LONG state = parent->GetState(0);
    TRect R{0, 0, 0, 0};
    for (int i = 0; i < FButtons->Count(); ++i)
        R = UnionBounds(R, FButtons->Items(i)->Bounds);
    if (IsEmptyBounds(R) || parent->HidesChildren()) state |= STATE_SYSTEM_INVISIBLE;
    return state;
}

// The group's helper is held by a reference that may be empty, so it is tested before use; the
// button and the group's owner can go separately.
TovBarCaptionButtonAccessibilityHelper::TovBarCaptionButtonAccessibilityHelper(
    TovBarCaptionButton* AButton, TovBarCaptionButtonsAccessibilityHelper* AParent)
    : TovBarAccessibilityHelper(AButton), FButton(AButton), FParent(AParent) {}

TovBarManager* TovBarCaptionButtonAccessibilityHelper::OwningBarManager() {
    return FParent ? FParent->OwningBarManager() : nullptr;
}

// The selection is given up before the click, since the click may close the toolbar or remove the
// button. The button is checked again because losing the selection can already have done so.
void TovBarCaptionButtonAccessibilityHelper::Click() {
    TovBarHelperRef self(this);
    LoseSelection(nullptr);
    if (IsOwnerAlive()) FButton->DoClick();
}

bool TovBarCaptionButtonAccessibilityHelper::TryNavigationKey(WORD& AKey, TShiftState AShift) {
    if (TovBarAccessibilityHelper::TryNavigationKey(AKey, AShift)) return true;
    if (!IsOwnerAlive()) return false;
    if (AKey == VK_RETURN || AKey == VK_SPACE) {
        Click();
        return true;
    }
    // Escape on a caption button closes the toolbar and does not only leave the button. The group
    // is checked again after the selection is lost, because the toolbar is reached through it.
    if (AKey == VK_ESCAPE) {
        TovBarHelperRef self(this);
        LoseSelection(nullptr);
        if (FParent && FParent->IsOwnerAlive()) Parent()->Toolbar()->CloseUp(bcrEscape);
        return true;
    }
    return false;
}

// Lists the three keys TryNavigationKey acts on beside the base class's own; the two must be kept
// in step.
bool TovBarCaptionButtonAccessibilityHelper::AcceptsNavigationKey(WORD AKey) {
    return TovBarAccessibilityHelper::AcceptsNavigationKey(AKey) || AKey == VK_RETURN || AKey == VK_ESCAPE ||
           AKey == VK_SPACE;
}

// Selecting a button with the keyboard does not make it hot by itself: the states are set again
// from the mouse after the base class is done.
void TovBarCaptionButtonAccessibilityHelper::Select(bool ASetFocus) {
    TovBarAccessibilityHelper::Select(ASetFocus);
    if (FParent) Parent()->UpdateStatesFromCursor();
}

void TovBarCaptionButtonAccessibilityHelper::LoseSelection(TovBarAccessibilityHelper* ANext) {
    TovBarAccessibilityHelper::LoseSelection(ANext);
    if (FParent) Parent()->UpdateStatesFromCursor();
}

TuiAccessibilityHelper* TovBarCaptionButtonAccessibilityHelper::GetParent() {
    return FParent.Get();
}

// A button that has no area yet gives an empty rectangle at the origin and not one at the window's
// corner.
void TovBarCaptionButtonAccessibilityHelper::BoundsOnScreen(int, TRect& R) {
    R = TRect{0, 0, 0, 0};
    if (!IsOwnerAlive() || !FParent || IsEmptyBounds(FButton->Bounds)) return;
    const TPoint origin = Parent()->WindowOrigin();
    const RECT& B = FButton->Bounds;
    R = TRect{B.left + origin.x, B.top + origin.y, B.right + origin.x, B.bottom + origin.y};
}

// Visibility comes down the tree: toolbar, group, then this button, which adds only that its own
// area is empty.
LONG TovBarCaptionButtonAccessibilityHelper::GetState(int) {
    if (!IsOwnerAlive() || !FParent) return STATE_SYSTEM_INVISIBLE;
    LONG state = FParent->GetState(0);
    if (IsEmptyBounds(FButton->Bounds)) state |= STATE_SYSTEM_INVISIBLE;
    return state;
}

std::string TovBarCaptionButtonAccessibilityHelper::GetUserKeyTip() {
    return IsOwnerAlive() ? FButton->KeyTip : std::string();
}

// The base class fills the record first and decides whether the tip is visible. The place is
// worked out only for a visible tip, but whether it is enabled follows the button in either case.
void TovBarCaptionButtonAccessibilityHelper::GetKeyTipInfo(TovBarKeyTipInfo& AInfo) {
    TovBarAccessibilityHelper::GetKeyTipInfo(AInfo);
    if (!IsOwnerAlive()) return;
    if (AInfo.Visible) {
        const TRect R = ScreenBounds();
        AInfo.BasePoint.x = uiGetRangeCenter(R.left, R.right);
        AInfo.HorzAlign = 2;
        // Ordinary toolbars put the key tip below the button; ribbon toolbars choose their own place.
        int y = R.bottom;
        // The default that stands when the toolbar names no other place: a button from 100 to 116
        // across and 4 to 20 down on screen gets its tip at x 108, y 20.
        std::uint8_t vertAlign = 1;
        if (auto* toolbar =
                dynamic_cast<TovBarControlAccessibilityHelper*>(FParent ? FParent->BarParent() : nullptr)) {
            // The exception is the ordinary answer of a toolbar that does not override the method;
            // it is thrown before y and vertAlign are touched, so the default stays.
            try {
                toolbar->GetCaptionButtonKeyTipPosition(FButton, y, vertAlign);
            } catch (const EovException&) {
            }
        }
        AInfo.BasePoint.y = y;
        AInfo.VertAlign = vertAlign;
    }
    AInfo.Enabled = FButton->Enabled();
}

// Unlike Click, this ends keyboard handling altogether before the click, so key tips are gone when
// the button acts. That may destroy the button, hence the check.
void TovBarCaptionButtonAccessibilityHelper::ExecuteKeyTip(TObject*) {
    TovBarHelperRef self(this);
    BarNavigationController()->EndKeyboardHandling();
    if (IsOwnerAlive()) FButton->DoClick();
}
