/*
 * Presents the ribbon, its tab row, its tabs, the application button and a tab's groups row as a
 * tree of helpers for accessibility, keyboard selection and key tips. Helpers find their parent
 * through the ribbon, and the owner window and most of the state are passed down from parent to
 * child, so hiding the ribbon hides the tabs and the button as well. Left and right do not follow
 * the tree but a flat, circular list of tabs, tab area buttons and the application button. An
 * owner can be destroyed before its helper, so the methods go through Ribbon(), Tab() or
 * IsOwnerAlive() and give an empty answer afterwards.
 */
#include "ui/ribbon/keyboard/RibbonAccessibilityHelpers.h"

#include "platform/vcl/Font.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/controls/ToolbarControl.h"
#include "ui/bars/navigation/BarHelperRegistry.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/TextMeasure.h"
#include "ui/painters/accessibility/AccessibleInterfaces.h"
#include "ui/ribbon/groups/RibbonGroupBarControl.h"
#include "ui/ribbon/groups/RibbonGroupsDockControl.h"
#include "ui/ribbon/groups/RibbonGroupsDockControlViewInfo.h"
#include "ui/ribbon/keyboard/RibbonKeyTipWindows.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/ribbon/RibbonButtons.h"
#include "ui/ribbon/ribbon/RibbonFonts.h"
#include "ui/ribbon/ribbon/RibbonUnitServices.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/view/RibbonApplicationButtonViewInfo.h"
#include "ui/ribbon/view/RibbonTabsAreaButtons.h"
#include "ui/ribbon/view/RibbonTabsViewInfo.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

#include <algorithm>

namespace {

const TRect EmptyRect{0, 0, 0, 0};

// A rectangle of the ribbon's client area on screen (empty without a window).
TRect RibbonRectToScreen(TovCustomRibbon* ARibbon, const TRect& R) {
    if (ARibbon == nullptr || !ARibbon->HandleAllocated() || uiIsRectEmpty(R)) return EmptyRect;
    return uiMoveRectTo(R, ARibbon->ClientToScreen(POINT{R.left, R.top}));
}

// Unlike the rectangle version, this gives the point back unconverted when the ribbon has no
// window.
TPoint RibbonPointToScreen(TovCustomRibbon* ARibbon, const TPoint& P) {
    if (ARibbon == nullptr || !ARibbon->HandleAllocated()) return P;
    const POINT screen = ARibbon->ClientToScreen(POINT{P.x, P.y});
    return TPoint{screen.x, screen.y};
}

// A helper without a parent counts as invisible. The callers add their own flags to this value, so
// a hidden ribbon hides the tab row and, through it, the tabs.
LONG ParentState(TovBarAccessibilityHelper* AParent) {
    return AParent != nullptr ? AParent->GetState(0) : STATE_SYSTEM_INVISIBLE;
}

HWND ParentOwnerWindow(TovBarAccessibilityHelper* AParent) {
    return AParent != nullptr ? AParent->GetOwnerWindow() : nullptr;
}

// The order of the tests matters: a helper whose owner is gone must not be asked whether it can be
// selected.
bool IsSelectableHelper(TovBarAccessibilityHelper* AHelper) {
    return AHelper != nullptr && AHelper->IsOwnerAlive() && AHelper->IsSelectableObject();
}

} // namespace

// ---- Look-ups

TovBarAccessibilityHelper* ovRibbonAccessibilityHelper(TovCustomRibbon* ARibbon) {
    // The lambda makes the helper when the ribbon has none yet. Code below compares helpers by
    // address, as in std::find and the IndexOfChildHelper methods, and so relies on repeated
    // look-ups giving the same object.
    return ovFindOrMakeAccessibilityHelper(ARibbon,
                                           [ARibbon] { return new TovRibbonAccessibilityHelper(ARibbon); });
}

TovBarAccessibilityHelper* ovRibbonTabCollectionHelper(TovRibbonTabCollection* ATabs) {
    return ovFindOrMakeAccessibilityHelper(
        ATabs, [ATabs] { return new TovRibbonTabCollectionAccessibilityHelper(ATabs); });
}

TovBarAccessibilityHelper* ovRibbonTabHelper(TovRibbonTab* ATab) {
    return ovFindOrMakeAccessibilityHelper(ATab,
                                           [ATab] { return new TovRibbonTabAccessibilityHelper(ATab); });
}

TovBarAccessibilityHelper* ovRibbonApplicationButtonHelper(TovRibbonApplicationButton* AButton) {
    return ovFindOrMakeAccessibilityHelper(
        AButton, [AButton] { return new TovRibbonApplicationButtonAccessibilityHelper(AButton); });
}

// Builds the circular order for the left and right keys afresh at each call: the tabs, then the
// tab area buttons, then the application button. Helpers that cannot be selected at the moment are
// left out, so positions in the list are not tab indexes.
std::vector<TovBarAccessibilityHelper*> ovRibbonNavigationList(TovCustomRibbon* ARibbon) {
    std::vector<TovBarAccessibilityHelper*> result;
    if (ARibbon == nullptr) return result;
    auto add = [&result](TovBarAccessibilityHelper* AHelper) {
        if (IsSelectableHelper(AHelper)) result.push_back(AHelper);
    };
    for (int i = 0; i < ARibbon->Tabs()->Count(); ++i)
        add(ovRibbonTabHelper(ARibbon->Tabs()->Items(i)));
    // Without view info the buttons are skipped, but the tabs and the application button are still
    // listed.
    if (TovRibbonViewInfo* viewInfo = ovRibbonViewInfo(ARibbon)) {
        TovRibbonTabsAreaButtonsViewInfo* buttons = viewInfo->TabsAreaButtonsViewInfo();
        for (int i = 0; i < buttons->GetCount(); ++i)
            add(buttons->Button(i)->GetAccessibilityHelper());
    }
    add(ovRibbonApplicationButtonHelper(ARibbon->ApplicationButton()));
    return result;
}

TovBarAccessibilityHelper* ovRibbonNavigationListNeighbour(TovCustomRibbon* ARibbon,
                                                           TovBarAccessibilityHelper* AHelper,
                                                           int ADirection) {
    const std::vector<TovBarAccessibilityHelper*> list = ovRibbonNavigationList(ARibbon);
    const auto it = std::find(list.begin(), list.end(), AHelper);
    // A helper that is not selectable itself is not in the list and has no neighbour. This also
    // catches an empty list before the modulo below would divide by zero.
    if (it == list.end()) return nullptr;
    const int count = static_cast<int>(list.size());
    const int index = static_cast<int>(it - list.begin());
    // Adding count - 1 steps back without a negative number. With five entries, right from index 4
    // gives 5 % 5 = 0, and left from index 0 gives 4 % 5 = 4. Directions other than bndRight count
    // as left, and a single entry is its own neighbour.
    return list[(index + (ADirection == bndRight ? 1 : count - 1)) % count];
}

// Each link from the ribbon to the toolbar's control may be missing, and the result is then null.
// RebuildChildren leaves the toolbar out in that case, and a tab keeps the selection when Up is
// pressed.
TovBarAccessibilityHelper* ovRibbonQuickAccessToolbarHelper(TovCustomRibbon* ARibbon) {
    TovRibbonQuickAccessToolbar* toolbar = ARibbon != nullptr ? ARibbon->QuickAccessToolbar() : nullptr;
    TovBar* bar = toolbar != nullptr ? toolbar->Toolbar() : nullptr;
    auto* control = bar != nullptr ? dynamic_cast<TCustomovBarControl*>(bar->GetControl()) : nullptr;
    return control != nullptr ? ovBarControlHelper(control) : nullptr;
}

void ovRibbonOpenApplicationMenuByKeyboard(TovCustomRibbon* ARibbon,
                                           TovRibbonApplicationMenuRequest ARequest) {
    // The selection, open menus and key tips are cleared first, and this happens even when there
    // is no ribbon window to open a menu in.
    TovBarNavigationController* controller = BarNavigationController();
    controller->DeselectAssignedObject();
    CloseApplicationMenus();
    // The menu's own key tips follow from the loop: the underlines stay until they show.
    const bool menuKeyTipsFollow = ARequest == rmrShowKeyTips && ARibbon != nullptr &&
                                   ARibbon->HandleAllocated() &&
                                   ARibbon->ApplicationButton()->Menu() != nullptr;
    // The hold has to come before HideKeyTips, or the underlines would go together with the tips.
    if (menuKeyTipsFollow) controller->HoldKeyboardCues();
    controller->HideKeyTips();
    if (ARibbon == nullptr || !ARibbon->HandleAllocated()) return;
    // Both messages are posted, so the menu opens after the current key has been dealt with.
    // Posted messages keep their order: the menu is shown first, and then the request selects its
    // first item or shows its key tips.
    PostMessage(ARibbon->Handle(), ovRibbonShowApplicationMenuMessage, 0, 0);
    if (ARibbon->ApplicationButton()->Menu() != nullptr)
        PostMessage(ARibbon->Handle(), ovRibbonApplicationMenuRequestMessage, static_cast<WPARAM>(ARequest),
                    0);
}

// ---- The ribbon

TovRibbonAccessibilityHelper::TovRibbonAccessibilityHelper(TovCustomRibbon* ARibbon)
    : TovBarAccessibilityHelper(ARibbon), FRibbon(ARibbon) {}

// Does nothing more if OwnerWasDestroyed has already released the key tip windows.
TovRibbonAccessibilityHelper::~TovRibbonAccessibilityHelper() {
    ReleaseKeyTipWindows();
}

// The key tip windows were made with a pointer to the ribbon, so they go when the ribbon does,
// even if this helper is still referenced and lives on.
void TovRibbonAccessibilityHelper::OwnerWasDestroyed() {
    TovBarAccessibilityHelper::OwnerWasDestroyed();
    FChildren.clear();
    ReleaseKeyTipWindows();
}

void TovRibbonAccessibilityHelper::ReleaseKeyTipWindows() {
    // SupportsKeyTips hands out a plain pointer to this object, so tips still on show are hidden
    // through the controller before the object is deleted.
    if (FKeyTipWindows && FKeyTipWindows->Count() > 0) BarNavigationController()->HideKeyTips();
    FKeyTipWindows.reset();
}

TovBarManager* TovRibbonAccessibilityHelper::OwningBarManager() {
    return Ribbon() != nullptr ? Ribbon()->BarManager() : nullptr;
}

// The order here fixes the child indexes: 0 is the tab row, then come the tab area buttons, the
// application button and, when there is one, the quick access toolbar.
void TovRibbonAccessibilityHelper::RebuildChildren() {
    FChildren.clear();
    TovCustomRibbon* ribbon = Ribbon();
    if (ribbon == nullptr) return;
    FChildren.emplace_back(ovRibbonTabCollectionHelper(ribbon->Tabs()));
    if (TovRibbonViewInfo* viewInfo = ovRibbonViewInfo(ribbon)) {
        TovRibbonTabsAreaButtonsViewInfo* buttons = viewInfo->TabsAreaButtonsViewInfo();
        for (int i = 0; i < buttons->GetCount(); ++i)
            FChildren.emplace_back(buttons->Button(i)->GetAccessibilityHelper());
    }
    FChildren.emplace_back(ovRibbonApplicationButtonHelper(ribbon->ApplicationButton()));
    if (TovBarAccessibilityHelper* toolbar = ovRibbonQuickAccessToolbarHelper(ribbon))
        FChildren.emplace_back(toolbar);
}

// Reads the list as the last GetChildCount left it. Before the first count the list is empty and
// the answer is null for any index.
TuiAccessibilityHelper* TovRibbonAccessibilityHelper::ChildHelperAt(int AIndex) {
    return AIndex >= 0 && AIndex < static_cast<int>(FChildren.size()) ? FChildren[AIndex].Get() : nullptr;
}

// Counting is what refreshes the children. A caller must ask for the count before it uses
// ChildHelperAt or IndexOfChildHelper, or it sees buttons as they were earlier.
int TovRibbonAccessibilityHelper::GetChildCount() {
    RebuildChildren();
    return static_cast<int>(FChildren.size());
}

int TovRibbonAccessibilityHelper::IndexOfChildHelper(TuiAccessibilityHelper* AHelper) {
    for (int i = 0; i < static_cast<int>(FChildren.size()); ++i)
        if (FChildren[i].Get() == AHelper) return i;
    return -1;
}

HWND TovRibbonAccessibilityHelper::GetOwnerWindow() {
    TovCustomRibbon* ribbon = Ribbon();
    return ribbon != nullptr && ribbon->HandleAllocated() ? ribbon->Handle() : nullptr;
}

// The root of the visibility chain: the tab row and the application button start from this value
// through ParentState.
LONG TovRibbonAccessibilityHelper::GetState(int) {
    HWND window = GetOwnerWindow();
    return window != nullptr && IsWindowVisible(window) ? 0 : STATE_SYSTEM_INVISIBLE;
}

void TovRibbonAccessibilityHelper::BoundsOnScreen(int, TRect& R) {
    R = EmptyRect;
    if (GetState(0) == 0) GetWindowRect(GetOwnerWindow(), &R);
}

bool TovRibbonAccessibilityHelper::SupportsKeyTips(IovBarKeyTipWindowsManager*& AManager) {
    AManager = nullptr;
    if (Ribbon() == nullptr) return false;
    // Made at the first request and kept for later ones. The caller gets a pointer that this
    // helper goes on owning.
    if (!FKeyTipWindows) FKeyTipWindows = std::make_unique<TovRibbonKeyTipWindows>(Ribbon());
    AManager = FKeyTipWindows.get();
    return true;
}

TovBarAccessibilityHelper* TovRibbonAccessibilityHelper::GetFirstAccessibleObject() {
    TovCustomRibbon* ribbon = Ribbon();
    if (ribbon == nullptr) return nullptr;
    TovBarAccessibilityHelper* result = nullptr;
    // While the groups are visible, the keyboard starts on the active tab.
    if (ribbon->AreGroupsVisible())
        result = ovRibbonTabCollectionHelper(ribbon->Tabs())->GetFirstAccessibleObject();
    // Reached when the groups are hidden or no tab is active. The application button is then the
    // starting point, and if it is hidden too the result is null.
    if (result == nullptr) {
        TovBarAccessibilityHelper* button = ovRibbonApplicationButtonHelper(ribbon->ApplicationButton());
        if (button->GetVisible()) result = button;
    }
    return result;
}

void TovRibbonAccessibilityHelper::GetChildrenKeyTipData(TovBarKeyTipDataList& AList) {
    // The base class fills a local list, and the entries that have a key tip are moved from it to
    // the end of AList. What the caller already had in AList stays.
    TovBarKeyTipDataList collected;
    TovBarAccessibilityHelper::GetChildrenKeyTipData(collected);
    for (auto& data : collected)
        if (!data->Info.KeyTip.empty()) AList.push_back(std::move(data));
}

// ---- The tab row

TovRibbonTabCollectionAccessibilityHelper::TovRibbonTabCollectionAccessibilityHelper(
    TovRibbonTabCollection* ATabs)
    : TovBarAccessibilityHelper(ATabs), FTabs(ATabs) {}

// FTabs is a plain pointer that is not cleared when the collection goes, so the owner is tested
// before it is used.
TovCustomRibbon* TovRibbonTabCollectionAccessibilityHelper::Ribbon() const {
    return IsOwnerAlive() ? FTabs->Ribbon() : nullptr;
}

TovBarManager* TovRibbonTabCollectionAccessibilityHelper::OwningBarManager() {
    return Ribbon() != nullptr ? Ribbon()->BarManager() : nullptr;
}

TuiAccessibilityHelper* TovRibbonTabCollectionAccessibilityHelper::ChildHelperAt(int AIndex) {
    if (!IsOwnerAlive() || AIndex < 0 || AIndex >= FTabs->Count()) return nullptr;
    return ovRibbonTabHelper(FTabs->Items(AIndex));
}

int TovRibbonTabCollectionAccessibilityHelper::GetChildCount() {
    return IsOwnerAlive() ? FTabs->Count() : 0;
}

// Takes the index from the tab instead of searching. The parent test comes first, so a tab of
// another ribbon gives -1 and not its index over there.
int TovRibbonTabCollectionAccessibilityHelper::IndexOfChildHelper(TuiAccessibilityHelper* AHelper) {
    auto* tab = dynamic_cast<TovRibbonTabAccessibilityHelper*>(AHelper);
    if (tab == nullptr || tab->Tab() == nullptr || tab->GetParent() != this) return -1;
    return tab->Tab()->Index();
}

// The tab row has no window of its own; the answer comes from the ribbon's helper.
HWND TovRibbonTabCollectionAccessibilityHelper::GetOwnerWindow() {
    return ParentOwnerWindow(BarParent());
}

TuiAccessibilityHelper* TovRibbonTabCollectionAccessibilityHelper::GetParent() {
    return Ribbon() != nullptr ? ovRibbonAccessibilityHelper(Ribbon()) : nullptr;
}

LONG TovRibbonTabCollectionAccessibilityHelper::GetState(int) {
    LONG state = ParentState(BarParent());
    TovRibbonViewInfo* viewInfo = ovRibbonViewInfo(Ribbon());
    // Adds to the parent's flags and does not replace them, so a visible tab row in a hidden
    // ribbon still reports invisible.
    if (viewInfo == nullptr || !viewInfo->IsTabsVisible()) state |= STATE_SYSTEM_INVISIBLE;
    return state;
}

void TovRibbonTabCollectionAccessibilityHelper::BoundsOnScreen(int, TRect& R) {
    R = EmptyRect;
    TovRibbonViewInfo* viewInfo = ovRibbonViewInfo(Ribbon());
    if (viewInfo != nullptr && GetVisible())
        R = RibbonRectToScreen(Ribbon(), viewInfo->TabsViewInfo()->Bounds);
}

TovBarAccessibilityHelper* TovRibbonTabCollectionAccessibilityHelper::GetFirstAccessibleObject() {
    TovCustomRibbon* ribbon = Ribbon();
    TovRibbonTab* active = ribbon != nullptr ? ribbon->ActiveTab() : nullptr;
    return active != nullptr ? ovRibbonTabHelper(active) : nullptr;
}

// To logical navigation the whole tab row is a single stop. With the groups visible that stop is
// the active tab; with the groups hidden it is the first selectable object found going through the
// tabs in order.
TovBarAccessibilityHelper* TovRibbonTabCollectionAccessibilityHelper::LogicalChild() {
    TovCustomRibbon* ribbon = Ribbon();
    if (ribbon == nullptr) return nullptr;
    if (ribbon->AreGroupsVisible()) return GetFirstAccessibleObject();
    for (int i = 0; i < GetChildCount(); ++i)
        if (TovBarAccessibilityHelper* child = BarChild(i))
            if (TovBarAccessibilityHelper* found = child->FirstSelectableObject()) return found;
    return nullptr;
}

// The count, the index and this look-up are all worked out from LogicalChild, so they agree: one
// child at index 0, or none. A change to one of them has to be made in the others.
TovBarAccessibilityHelper* TovRibbonTabCollectionAccessibilityHelper::LogicalChildAt(int AIndex) {
    return AIndex == 0 ? LogicalChild() : nullptr;
}

int TovRibbonTabCollectionAccessibilityHelper::LogicalNavigationCount() {
    return LogicalChild() != nullptr ? 1 : 0;
}

int TovRibbonTabCollectionAccessibilityHelper::LogicalChildIndexOf(TovBarAccessibilityHelper* AChild) {
    return AChild != nullptr && AChild == LogicalChild() ? 0 : -1;
}

// ---- A tab

TovRibbonTabAccessibilityHelper::TovRibbonTabAccessibilityHelper(TovRibbonTab* ATab)
    : TovBarAccessibilityHelper(ATab), FTab(ATab) {}

TovCustomRibbon* TovRibbonTabAccessibilityHelper::Ribbon() const {
    return Tab() != nullptr ? FTab->Ribbon() : nullptr;
}

TovBarManager* TovRibbonTabAccessibilityHelper::OwningBarManager() {
    return Ribbon() != nullptr ? Ribbon()->BarManager() : nullptr;
}

// Null when the tab is gone or its dock is not a ribbon groups dock. The tab then has no children,
// and Down falls back to the base class.
TovBarAccessibilityHelper* TovRibbonTabAccessibilityHelper::GroupsHelper() {
    auto* dock = Tab() != nullptr ? dynamic_cast<TovRibbonGroupsDockControl*>(FTab->DockControl()) : nullptr;
    return dock != nullptr ? ovDockControlHelper(dock) : nullptr;
}

TuiAccessibilityHelper* TovRibbonTabAccessibilityHelper::ChildHelperAt(int AIndex) {
    return AIndex == 0 ? GroupsHelper() : nullptr;
}

int TovRibbonTabAccessibilityHelper::GetChildCount() {
    return GroupsHelper() != nullptr ? 1 : 0;
}

int TovRibbonTabAccessibilityHelper::IndexOfChildHelper(TuiAccessibilityHelper* AHelper) {
    return AHelper != nullptr && AHelper == GroupsHelper() ? 0 : -1;
}

HWND TovRibbonTabAccessibilityHelper::GetOwnerWindow() {
    return ParentOwnerWindow(BarParent());
}

TuiAccessibilityHelper* TovRibbonTabAccessibilityHelper::GetParent() {
    return Ribbon() != nullptr ? ovRibbonTabCollectionHelper(Ribbon()->Tabs()) : nullptr;
}

LONG TovRibbonTabAccessibilityHelper::GetState(int) {
    LONG state = ParentState(BarParent());
    // A tab without view info has no header cell on the screen, so it counts as hidden even if the
    // tab itself is marked visible.
    if (Tab() == nullptr || !FTab->IsVisible() || FTab->GetViewInfo() == nullptr)
        state |= STATE_SYSTEM_INVISIBLE;
    return state;
}

void TovRibbonTabAccessibilityHelper::BoundsOnScreen(int, TRect& R) {
    R = EmptyRect;
    if (GetVisible()) R = RibbonRectToScreen(Ribbon(), FTab->GetViewInfo()->Bounds);
}

// A null result means that no rule here applied, and the base class then decides. Returning this
// instead keeps the selection where it is.
TovBarAccessibilityHelper* TovRibbonTabAccessibilityHelper::GetNextAccessibleObject(int ADirection) {
    TovCustomRibbon* ribbon = Ribbon();
    if (ribbon == nullptr) return nullptr;
    TovBarAccessibilityHelper* result = nullptr;
    switch (ADirection) {
    case bndLeft:
    case bndRight:
        // Null when this tab is not in the navigation list, for example because it cannot be
        // selected at the moment.
        result = ovRibbonNavigationListNeighbour(ribbon, this, ADirection);
        break;
    case bndUp:
        // Without a quick access toolbar above there is nothing to go up to: the selection stays.
        if (ovRibbonQuickAccessToolbarHelper(ribbon) == nullptr) return this;
        // With a toolbar present the result stays null, so the base class picks the target above.
        break;
    case bndDown:
        // Hidden groups are not entered; the base class decides instead.
        if (TovBarAccessibilityHelper* groups = GroupsHelper())
            if (groups->GetVisible()) result = groups->FirstSelectableObject();
        break;
    default:
        break;
    }
    return result != nullptr ? result : TovBarAccessibilityHelper::GetNextAccessibleObject(ADirection);
}

bool TovRibbonTabAccessibilityHelper::TryNavigationKey(WORD& AKey, TShiftState AShift) {
    // The base class has the first say. Enter and Space are taken here just while the groups are
    // hidden; otherwise the key is reported as not handled.
    if (TovBarAccessibilityHelper::TryNavigationKey(AKey, AShift)) return true;
    TovCustomRibbon* ribbon = Ribbon();
    if (ribbon == nullptr || ribbon->AreGroupsVisible() || (AKey != VK_RETURN && AKey != VK_SPACE))
        return false;
    // A minimized ribbon opens the tab's groups in their popup and goes into them.
    TovBarHelperRef self(this);
    // The tab has to be active before the popup opens, because the popup lays out the row of
    // whichever tab is active then. Opened first, it would show the previous tab's groups.
    FTab->SetActive(true);
    ribbon->ShowTabGroupsPopup();
    if (TovBarAccessibilityHelper* groups = GroupsHelper())
        BarNavigationController()->ChangeSelectedObject(false, groups->FirstSelectableObject(), this);
    // The key counts as handled even if the tab has no groups to go into.
    return true;
}

// Names the same Enter and Space condition that TryNavigationKey acts on, so the two must be
// changed together. Escape is accepted in addition.
bool TovRibbonTabAccessibilityHelper::AcceptsNavigationKey(WORD AKey) {
    if (TovBarAccessibilityHelper::AcceptsNavigationKey(AKey) || AKey == VK_ESCAPE) return true;
    TovCustomRibbon* ribbon = Ribbon();
    return ribbon != nullptr && !ribbon->AreGroupsVisible() && (AKey == VK_RETURN || AKey == VK_SPACE);
}

// Going forward leads from the tab down to the first selectable object below it, that is, into its
// groups. With Shift held the base class finds the way back.
TovBarAccessibilityHelper* TovRibbonTabAccessibilityHelper::GetNextLogicalObject(TShiftState AShift) {
    if (AShift.Contains(ssShift)) return TovBarAccessibilityHelper::GetNextLogicalObject(AShift);
    return FirstSelectableDescendant(true);
}

// Repaints this tab's header cell and no other part of the ribbon. Select and LoseSelection both
// call it, so moving from one tab to another repaints the two headers involved.
void TovRibbonTabAccessibilityHelper::InvalidateHeader() {
    TovCustomRibbon* ribbon = Ribbon();
    TovRibbonTabViewInfo* cell = Tab() != nullptr ? FTab->GetViewInfo() : nullptr;
    if (ribbon != nullptr && cell != nullptr && ribbon->HandleAllocated() && !ribbon->IsDestroying())
        ribbon->InvalidateRect(cell->Bounds, false);
}

void TovRibbonTabAccessibilityHelper::Select(bool ASetFocus) {
    // Holds a reference to this helper, because activating a tab runs code elsewhere and members
    // are still used after it.
    TovBarHelperRef self(this);
    TovBarAccessibilityHelper::Select(ASetFocus);
    TovCustomRibbon* ribbon = Ribbon();
    // With the groups visible, moving the selection along the tabs also switches the tab. With the
    // groups hidden the header is just highlighted, and Enter, Space or the key tip activates the
    // tab.
    if (ribbon != nullptr && ribbon->AreGroupsVisible()) FTab->SetActive(true);
    InvalidateHeader();
}

void TovRibbonTabAccessibilityHelper::LoseSelection(TovBarAccessibilityHelper* ANext) {
    // The selection is given up first, so the header is repainted without its highlight.
    TovBarAccessibilityHelper::LoseSelection(ANext);
    InvalidateHeader();
}

std::string TovRibbonTabAccessibilityHelper::GetUserKeyTip() {
    if (Tab() == nullptr) return {};
    const std::string& keyTip = FTab->KeyTip();
    // Digits belong to the quick access toolbar's numbers.
    if (!keyTip.empty() && keyTip[0] >= '0' && keyTip[0] <= '9') return {};
    return keyTip;
}

void TovRibbonTabAccessibilityHelper::GetKeyTipInfo(TovBarKeyTipInfo& AInfo) {
    TovBarAccessibilityHelper::GetKeyTipInfo(AInfo);
    AInfo.HorzAlign = 2;
    AInfo.VertAlign = 1;
    AInfo.Enabled = true;
    TovRibbonTabViewInfo* cell = Tab() != nullptr ? FTab->GetViewInfo() : nullptr;
    // A tab without a header cell keeps the base point the base class has set.
    if (cell == nullptr) return;
    const TRect text = cell->TextBounds;
    TEXTMETRIC metrics{};
    TFont* font = Ribbon()->Fonts()->GetTabHeaderFont(cell->GetFontState(), FTab->Context());
    const int descent = font != nullptr && uiReadTextMetrics(font, metrics) ? metrics.tmDescent : 0;
    // The tip is anchored at the middle of the caption, on the text's baseline. A text from 40 to
    // 100 with its bottom at 70 and a descent of 4 gives (70, 66) in the ribbon, which is then
    // converted to the screen. Without a font or its metrics the descent is 0 and the bottom of
    // the text is used.
    const TPoint base =
        RibbonPointToScreen(Ribbon(), TPoint{(text.left + text.right) / 2, text.bottom - descent});
    AInfo.BasePoint = POINT{base.x, base.y};
}

void TovRibbonTabAccessibilityHelper::ExecuteKeyTip(TObject*) {
    // Selecting, activating and opening the popup all run code outside this helper; the reference
    // keeps it alive to the end of the method.
    TovBarHelperRef self(this);
    TovBarNavigationController* controller = BarNavigationController();
    controller->ChangeSelectedObject(true, this);
    TovCustomRibbon* ribbon = Ribbon();
    if (ribbon == nullptr) return;
    // Select leaves the tab inactive while the groups are hidden, so it is activated here, again
    // before the popup opens. The selection on the header is dropped, and the key tips shown next
    // take over.
    if (!ribbon->AreGroupsVisible()) {
        FTab->SetActive(true);
        controller->DeselectAssignedObject();
        ribbon->ShowTabGroupsPopup();
    }
    // The owner is tested again because the calls above could have destroyed the tab. The next
    // level of key tips is shown with this tab as its parent, after the popup is open.
    if (IsOwnerAlive()) controller->ShowKeyTips(this, {});
}

void TovRibbonTabAccessibilityHelper::EscapeFromKeyTips() {
    TovBarHelperRef self(this);
    // The popup that ExecuteKeyTip may have opened is closed before the base class goes back a
    // level.
    if (TovCustomRibbon* ribbon = Ribbon()) ribbon->CloseTabGroupsPopup(true);
    TovBarAccessibilityHelper::EscapeFromKeyTips();
}

// ---- The application button

TovRibbonApplicationButtonAccessibilityHelper::TovRibbonApplicationButtonAccessibilityHelper(
    TovRibbonApplicationButton* AButton)
    : TovBarAccessibilityHelper(AButton), FButton(AButton) {}

TovCustomRibbon* TovRibbonApplicationButtonAccessibilityHelper::Ribbon() const {
    return IsOwnerAlive() ? FButton->Ribbon() : nullptr;
}

TovBarManager* TovRibbonApplicationButtonAccessibilityHelper::OwningBarManager() {
    return Ribbon() != nullptr ? Ribbon()->BarManager() : nullptr;
}

HWND TovRibbonApplicationButtonAccessibilityHelper::GetOwnerWindow() {
    return ParentOwnerWindow(BarParent());
}

// The button hangs directly under the ribbon, beside the tab row and not within it.
TuiAccessibilityHelper* TovRibbonApplicationButtonAccessibilityHelper::GetParent() {
    return Ribbon() != nullptr ? ovRibbonAccessibilityHelper(Ribbon()) : nullptr;
}

LONG TovRibbonApplicationButtonAccessibilityHelper::GetState(int) {
    LONG state = ParentState(BarParent());
    // The button's own visibility comes from the view info; without view info it counts as hidden.
    TovRibbonViewInfo* viewInfo = ovRibbonViewInfo(Ribbon());
    if (viewInfo == nullptr || !viewInfo->ApplicationButtonViewInfo()->IsVisible())
        state |= STATE_SYSTEM_INVISIBLE;
    return state;
}

void TovRibbonApplicationButtonAccessibilityHelper::BoundsOnScreen(int, TRect& R) {
    R = EmptyRect;
    TovRibbonViewInfo* viewInfo = ovRibbonViewInfo(Ribbon());
    if (viewInfo != nullptr && GetVisible())
        R = RibbonRectToScreen(Ribbon(), viewInfo->ApplicationButtonViewInfo()->Bounds);
}

// Left and Right use the same circular list as the tabs, so the button sits between the last tab
// area button and the first tab. Up keeps the selection on the button. Other directions, and a
// missing neighbour, go to the base class.
TovBarAccessibilityHelper*
TovRibbonApplicationButtonAccessibilityHelper::GetNextAccessibleObject(int ADirection) {
    TovBarAccessibilityHelper* result = nullptr;
    if (ADirection == bndLeft || ADirection == bndRight)
        result = ovRibbonNavigationListNeighbour(Ribbon(), this, ADirection);
    else if (ADirection == bndUp)
        result = this;
    return result != nullptr ? result : TovBarAccessibilityHelper::GetNextAccessibleObject(ADirection);
}

// Enter, Space and Down open the menu with its first item selected, provided the base class has
// not used the key already. The menu opens through posted messages, so it is not yet open when
// this returns true.
bool TovRibbonApplicationButtonAccessibilityHelper::TryNavigationKey(WORD& AKey, TShiftState AShift) {
    if (TovBarAccessibilityHelper::TryNavigationKey(AKey, AShift)) return true;
    if (Ribbon() == nullptr || (AKey != VK_RETURN && AKey != VK_SPACE && AKey != VK_DOWN)) return false;
    ovRibbonOpenApplicationMenuByKeyboard(Ribbon(), rmrSelectFirstItem);
    return true;
}

bool TovRibbonApplicationButtonAccessibilityHelper::AcceptsNavigationKey(WORD AKey) {
    return TovBarAccessibilityHelper::AcceptsNavigationKey(AKey) || AKey == VK_RETURN || AKey == VK_ESCAPE ||
           AKey == VK_SPACE;
}

void TovRibbonApplicationButtonAccessibilityHelper::InvalidateButton() {
    TovRibbonViewInfo* viewInfo = ovRibbonViewInfo(Ribbon());
    // Nothing is repainted while the ribbon is being destroyed, although its helpers can still
    // lose the selection then.
    if (viewInfo != nullptr && !Ribbon()->IsDestroying()) viewInfo->ApplicationButtonViewInfo()->Invalidate();
}

void TovRibbonApplicationButtonAccessibilityHelper::Select(bool ASetFocus) {
    // The base class changes the selection first, so the repaint shows the new state;
    // LoseSelection keeps the same order.
    TovBarAccessibilityHelper::Select(ASetFocus);
    InvalidateButton();
}

void TovRibbonApplicationButtonAccessibilityHelper::LoseSelection(TovBarAccessibilityHelper* ANext) {
    TovBarAccessibilityHelper::LoseSelection(ANext);
    InvalidateButton();
}

std::string TovRibbonApplicationButtonAccessibilityHelper::GetUserKeyTip() {
    return IsOwnerAlive() ? FButton->KeyTip() : std::string();
}

void TovRibbonApplicationButtonAccessibilityHelper::GetKeyTipInfo(TovBarKeyTipInfo& AInfo) {
    TovBarAccessibilityHelper::GetKeyTipInfo(AInfo);
    // The tip is centred on the whole button, whereas a tab's tip is anchored to the baseline of
    // its caption.
    const TRect R = ScreenBounds();
    AInfo.BasePoint = POINT{uiGetRangeCenter(R.left, R.right), uiGetRangeCenter(R.top, R.bottom)};
    AInfo.HorzAlign = 2;
    AInfo.VertAlign = 2;
    AInfo.Enabled = true;
}

// Opens the menu as the keys do, but asks for the menu's key tips instead of its first item, so
// the user can go on typing tips.
void TovRibbonApplicationButtonAccessibilityHelper::ExecuteKeyTip(TObject*) {
    ovRibbonOpenApplicationMenuByKeyboard(Ribbon(), rmrShowKeyTips);
}

// ---- A tab's groups row

TovRibbonGroupsDockControlAccessibilityHelper::TovRibbonGroupsDockControlAccessibilityHelper(
    TovRibbonGroupsDockControl* ADock)
    : TovDockControlAccessibilityHelper(ADock) {}

// The cast needs no check because the constructor accepts nothing but a ribbon groups dock.
TovRibbonGroupsDockControl* TovRibbonGroupsDockControlAccessibilityHelper::GroupsDock() const {
    return IsOwnerAlive() ? static_cast<TovRibbonGroupsDockControl*>(Dock()) : nullptr;
}

// Reads the groups from the row's layout at each call, so the children follow groups being added
// or removed. They come in the row's order, and positions without a bar control are left out, so
// an index here can be lower than the one in the view info.
std::vector<TovBarControl*> TovRibbonGroupsDockControlAccessibilityHelper::Groups() {
    std::vector<TovBarControl*> result;
    TovRibbonGroupsDockControl* dock = GroupsDock();
    if (dock == nullptr || dock->ViewInfo() == nullptr) return result;
    for (int i = 0; i < dock->ViewInfo()->GetGroupCount(); ++i)
        if (TovRibbonGroupBarControl* group = dock->ViewInfo()->GetGroupBarControl(i))
            result.push_back(group);
    return result;
}

// The index refers to the filtered list from Groups, the same one that GetChildCount and
// IndexOfChildHelper use.
TuiAccessibilityHelper* TovRibbonGroupsDockControlAccessibilityHelper::ChildHelperAt(int AIndex) {
    const auto groups = Groups();
    return AIndex >= 0 && AIndex < static_cast<int>(groups.size()) ? ovBarControlHelper(groups[AIndex])
                                                                   : nullptr;
}

int TovRibbonGroupsDockControlAccessibilityHelper::GetChildCount() {
    return static_cast<int>(Groups().size());
}

int TovRibbonGroupsDockControlAccessibilityHelper::IndexOfChildHelper(TuiAccessibilityHelper* AHelper) {
    const auto groups = Groups();
    // Compares the helper of each group with the one asked for, which can create helpers for
    // groups that had none.
    for (int i = 0; i < static_cast<int>(groups.size()); ++i)
        if (ovBarControlHelper(groups[i]) == AHelper) return i;
    return -1;
}

TuiAccessibilityHelper* TovRibbonGroupsDockControlAccessibilityHelper::GetParent() {
    TovRibbonGroupsDockControl* dock = GroupsDock();
    // A row shown in the popup has no parent here, so it does not take its place under the tab
    // while it lies in another window. KeyTipParent restores the link to the tab for key tips.
    if (dock == nullptr || dock->IsInPopup() || dock->Tab() == nullptr) return nullptr;
    return ovRibbonTabHelper(dock->Tab());
}

LONG TovRibbonGroupsDockControlAccessibilityHelper::GetState(int AIndex) {
    LONG state = TovDockControlAccessibilityHelper::GetState(AIndex);
    TovRibbonGroupsDockControl* dock = GroupsDock();
    TovCustomRibbon* ribbon = dock != nullptr ? dock->GetRibbon() : nullptr;
    // The dock's own state is not enough: the row also counts as invisible when the ribbon hides
    // its groups or when there is no ribbon.
    if (ribbon == nullptr || !ribbon->AreGroupsVisible()) state |= STATE_SYSTEM_INVISIBLE;
    return state;
}

// In the popup GetParent gives null, so the tab is named here directly, and key tips can still go
// back from the groups to their tab. Outside the popup the base class's answer holds.
TovBarAccessibilityHelper* TovRibbonGroupsDockControlAccessibilityHelper::KeyTipParent() {
    TovRibbonGroupsDockControl* dock = GroupsDock();
    if (dock != nullptr && dock->IsInPopup() && dock->Tab() != nullptr) return ovRibbonTabHelper(dock->Tab());
    return TovDockControlAccessibilityHelper::KeyTipParent();
}
