/*
 * Carries out keyboard navigation and key tips for the groups of a ribbon tab and for the quick
 * access toolbar with its mark. The helpers list, place and run key tips, and answer an arrow key
 * by collecting selectable candidates in that direction and taking the nearest. A collapsed group
 * behaves as one button whose popup has to be opened before its items can be reached, and a
 * popup's helper finds its opener again when Escape leads back. Opening, closing and selecting can
 * destroy controls, so the methods that do so hold a TovBarHelperRef to themselves and ask
 * IsOwnerAlive() or a weak link before they go on.
 */
#include "ui/ribbon/keyboard/RibbonBarAccessibilityHelpers.h"

#include "platform/win/Painting.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/caption/BarCaptionButtons.h"
#include "ui/bars/controls/ToolbarControl.h"
#include "ui/bars/itemcontrols/ItemControlViewInfo.h"
#include "ui/bars/itemcontrols/ItemDrawParams.h"
#include "ui/bars/navigation/BarHelperRegistry.h"
#include "ui/bars/navigation/BarItemAccessibilityHelpers.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/bars/popupcontrols/BarPopupControl.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/TextMeasure.h"
#include "ui/ribbon/groups/RibbonGroupBarControl.h"
#include "ui/ribbon/groups/RibbonGroupBarControlViewInfo.h"
#include "ui/ribbon/groups/RibbonGroupsDockControl.h"
#include "ui/ribbon/keyboard/RibbonAccessibilityHelpers.h"
#include "ui/ribbon/keyboard/RibbonKeyTipWindows.h"
#include "ui/ribbon/keyboard/RibbonQuickAccessKeyTips.h"
#include "ui/ribbon/qat/RibbonQuickAccessGroupButtonControl.h"
#include "ui/ribbon/qat/RibbonQuickAccessPopupBarControl.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/ribbon/RibbonUnitServices.h"

#include <algorithm>
#include <cassert>

namespace {

// The pixels between a small button's icon and its caption, which a key tip may cover.
constexpr int kIconToCaptionGap = 4;

// Rows and lines for key tips come from the view info of a shown group, so the placement methods
// ask this first. IsWindowVisible is also false when a parent window is hidden.
bool IsGroupWindowShown(TovRibbonGroupBarControl* AGroup) {
    return AGroup != nullptr && AGroup->Handle() != nullptr && IsWindowVisible(AGroup->Handle());
}

} // namespace

// Shift reverses the walk: without it the next selectable sibling is sought forwards, with it
// backwards.
TovBarAccessibilityHelper* TovRibbonBarControlAccessibilityHelper::GetNextLogicalChild(int AIndex,
                                                                                       TShiftState AShift) {
    return GetNextSelectableSibling(AIndex, !AShift.Contains(ssShift));
}

TovRibbonGroupBarControlAccessibilityHelper::TovRibbonGroupBarControlAccessibilityHelper(
    TovRibbonGroupBarControl* AGroup)
    : TovRibbonBarControlAccessibilityHelper(AGroup) {}

// Dropping down can destroy the button. The reference keeps this helper usable, and IsOwnerAlive()
// must stand before the second use of the button.
bool TovRibbonQuickAccessGroupButtonControlAccessibilityHelper::ShowDropDownWindow() {
    TovBarHelperRef self(this);
    auto* button = static_cast<TovRibbonQuickAccessGroupButtonControl*>(Control());
    button->DropDown(true);
    return IsOwnerAlive() && button->IsDroppedDown();
}

// Null once the control is gone. The methods that can run after that test this result or
// IsOwnerAlive() before they use it.
TovRibbonGroupBarControl* TovRibbonGroupBarControlAccessibilityHelper::Group() const {
    return IsOwnerAlive() ? static_cast<TovRibbonGroupBarControl*>(BarControl()) : nullptr;
}

bool TovRibbonGroupBarControlAccessibilityHelper::IsPopupGroup() {
    return Group() != nullptr && Group()->IsPopup();
}

// The popup of a collapsed group is a group control as well, but it shows its items, so it must
// not count as collapsed; otherwise its items would be treated as out of reach once more.
bool TovRibbonGroupBarControlAccessibilityHelper::IsCollapsedGroup() {
    return Group() != nullptr && !Group()->IsPopup() && Group()->IsCollapsed();
}

// Gives the helper of the bar control from which the popup was opened, or null when the group is
// gone or has no parent bar control.
TovBarAccessibilityHelper* TovRibbonGroupBarControlAccessibilityHelper::OpenerHelper() {
    TCustomovBarControl* opener = Group() != nullptr ? Group()->ParentBarControl() : nullptr;
    return opener != nullptr ? ovBarControlHelper(opener) : nullptr;
}

// A collapsed group is a target itself, as long as it is visible; an expanded one follows the rule
// of ordinary bars.
bool TovRibbonGroupBarControlAccessibilityHelper::IsSelectableObject() {
    if (IsCollapsedGroup()) return GetVisible();
    return TovBarControlAccessibilityHelper::IsSelectableObject();
}

// With nothing inside to start from, a collapsed group passes itself as the item from which the
// nearest neighbour is measured.
TovBarAccessibilityHelper*
TovRibbonGroupBarControlAccessibilityHelper::GetNextAccessibleObject(int ADirection) {
    if (IsCollapsedGroup()) return GetNextItemObject(this, ADirection);
    return TovBarControlAccessibilityHelper::GetNextAccessibleObject(ADirection);
}

// Shared by Enter and Space, the group's key tip and the tips of its hidden items. The old
// selection is given up first, which may already destroy the group, and so may the change of the
// mark's state; hence the check after each. Null means that no popup came up, and callers must
// test for it.
TCustomovBarControlAccessibilityHelper* TovRibbonGroupBarControlAccessibilityHelper::OpenPopup() {
    TovBarHelperRef self(this);
    BarNavigationController()->DeselectAssignedObject();
    if (!IsOwnerAlive()) return nullptr;
    Group()->SetMarkState(2);
    TovBarPopupControl* popup = IsOwnerAlive() ? Group()->QuickPopup() : nullptr;
    return popup != nullptr ? static_cast<TCustomovBarControlAccessibilityHelper*>(ovBarControlHelper(popup))
                            : nullptr;
}

// Enter and Space count as handled even when no popup appeared, so they are not passed on to
// anything else. Other keys of a collapsed group are left to the caller.
bool TovRibbonGroupBarControlAccessibilityHelper::TryNavigationKey(WORD& AKey, TShiftState AShift) {
    if (!IsCollapsedGroup()) return TovBarControlAccessibilityHelper::TryNavigationKey(AKey, AShift);
    if (AKey != VK_RETURN && AKey != VK_SPACE) return false;
    TovBarHelperRef self(this);
    if (TCustomovBarControlAccessibilityHelper* popup = OpenPopup())
        BarNavigationController()->ChangeSelectedObject(false, popup->FirstSelectableObject());
    return true;
}

// Escape is accepted for a collapsed group although TryNavigationKey answers false to it, which
// leaves its handling to the caller.
bool TovRibbonGroupBarControlAccessibilityHelper::AcceptsNavigationKey(WORD AKey) {
    if (TovBarControlAccessibilityHelper::AcceptsNavigationKey(AKey)) return true;
    return IsCollapsedGroup() && (AKey == VK_RETURN || AKey == VK_ESCAPE || AKey == VK_SPACE);
}

void TovRibbonGroupBarControlAccessibilityHelper::Select(bool ASetFocus) {
    if (!IsCollapsedGroup()) {
        TovBarControlAccessibilityHelper::Select(ASetFocus);
        return;
    }
    // A collapsed group is selected as one button, without taking the bars' own selection.
    BarNavigationController()->SetSelectedObject(this, BarParent());
    Group()->Repaint();
    // A group scrolled out of the dock is brought into view, so that the selection can be seen.
    if (TovRibbonGroupsDockControl* dock = Group()->GroupsDockControl()) {
        const TRect bounds = Group()->BoundsInDock();
        dock->MakeRectVisible(bounds);
    }
}

// The counterpart of Select: a collapsed group was entered in the controller directly, so it has
// to be taken out there directly too, and repainted to lose its selected look.
void TovRibbonGroupBarControlAccessibilityHelper::LoseSelection(TovBarAccessibilityHelper* ANext) {
    if (!IsCollapsedGroup()) {
        TovBarControlAccessibilityHelper::LoseSelection(ANext);
        return;
    }
    BarNavigationController()->SetSelectedObject(nullptr, nullptr);
    Group()->Repaint();
}

// The key tip set on the group's bar; empty when there is no bar or none was set.
std::string TovRibbonGroupBarControlAccessibilityHelper::GetUserKeyTip() {
    TovBar* bar = Group() != nullptr ? Group()->Bar() : nullptr;
    return bar != nullptr ? bar->KeyTip : std::string();
}

// "Z" and the first character of the caption: "Font" gives "ZF", a group without a caption or bar
// plain "Z".
std::string TovRibbonGroupBarControlAccessibilityHelper::GetAutoKeyTip() {
    TovBar* bar = Group() != nullptr ? Group()->Bar() : nullptr;
    const std::string caption = bar != nullptr ? bar->Caption() : std::string();
    return caption.empty() ? std::string("Z") : "Z" + caption.substr(0, 1);
}

void TovRibbonGroupBarControlAccessibilityHelper::GetKeyTipInfo(TovBarKeyTipInfo& AInfo) {
    TovBarControlAccessibilityHelper::GetKeyTipInfo(AInfo);
    // Centred across the group button, ending on its bottom line: under the caption, inside the ribbon.
    AInfo.HorzAlign = 2;
    AInfo.VertAlign = 0;
    AInfo.Enabled = true;
    const TRect R = ScreenBounds();
    int line = R.bottom;
    // The group's lower edge on the screen is the fallback; the bottom key tip line replaces it
    // when the group's window is shown.
    if (IsGroupWindowShown(Group())) Group()->GroupViewInfo()->GetBottomKeyTipLine(line);
    AInfo.BasePoint = POINT{(R.left + R.right) / 2, line};
}

// The base adds the group's own tips. A collapsed group also lists those of its items and caption
// buttons, which are not on view, so that they can be typed without opening the group first;
// GetKeyTipTargetHelper then supplies the popup in which they run.
void TovRibbonGroupBarControlAccessibilityHelper::GetKeyTipData(TovBarKeyTipDataList& AList) {
    TovBarControlAccessibilityHelper::GetKeyTipData(AList);
    if (!IsCollapsedGroup()) return;
    for (TovBarItemControl* control : ItemControls())
        if (control->CanSelect()) ovBarItemControlHelper(control)->GetKeyTipData(AList);
    if (HasCaptionButtons()) {
        TovBarAccessibilityHelper* buttons = ovBarCaptionButtonsHelper(Toolbar());
        for (int i = 0; i < buttons->GetChildCount(); ++i)
            if (TovBarAccessibilityHelper* button = buttons->BarChild(i)) button->GetKeyTipData(AList);
    }
}

// The tips of a popup form a level below the group that opened it, so going back leads to the
// opener and not to the ribbon.
TovBarAccessibilityHelper* TovRibbonGroupBarControlAccessibilityHelper::KeyTipParent() {
    if (IsPopupGroup()) return OpenerHelper();
    return TovBarControlAccessibilityHelper::KeyTipParent();
}

// Unlike Enter, which selects the popup's first object, a key tip goes on with key tips: those of
// the popup are shown next.
void TovRibbonGroupBarControlAccessibilityHelper::ExecuteKeyTip(TObject*) {
    TovBarHelperRef self(this);
    if (TCustomovBarControlAccessibilityHelper* popup = OpenPopup())
        BarNavigationController()->ShowKeyTips(popup, {});
}

// Goes back one level of key tips. A group in the ribbon takes the base's way, a quick access
// group button's popup has its own method, and the other popups hand the step to the helper of
// their opener. With no opener to return to, keyboard handling ends.
void TovRibbonGroupBarControlAccessibilityHelper::EscapeFromKeyTips() {
    if (!IsPopupGroup()) {
        TovBarControlAccessibilityHelper::EscapeFromKeyTips();
        return;
    }
    // Tested before the opener's QuickPopup(), because this popup belongs to a button on the
    // toolbar and has to return to that button.
    if (auto* popup = dynamic_cast<TovRibbonQuickAccessGroupButtonPopupBarControl*>(Group())) {
        EscapeFromGroupButtonPopup(popup);
        return;
    }
    TovBarHelperRef self(this);
    auto* opener = dynamic_cast<TovBarControl*>(Group()->ParentBarControl());
    // Taken before anything is closed, since the opener can no longer be asked for through the
    // popup once that is gone.
    TovBarHelperRef openerHelper(OpenerHelper());
    if (opener != nullptr && opener->QuickPopup() == Group()) {
        // The popup that its group opened: the tab's tips come back with the group selected, then the
        // popup closes.
        TWeakLink<TCustomovBarControl> openerLink(opener);
        if (openerHelper) openerHelper->EscapeFromKeyTips();
        // The opener's Escape may have destroyed it, so the link is asked before the raw pointer
        // is used.
        if (openerLink) opener->SetMarkState(0);
        return;
    }
    if (openerHelper)
        openerHelper->EscapeFromKeyTips();
    else
        BarNavigationController()->EndKeyboardHandling();
}

// Three steps in a fixed order: the tips of the level that holds the button are shown, the popup
// is closed, and the button is selected. All helpers are fetched before the closing, because they
// are reached through the popup.
void TovRibbonGroupBarControlAccessibilityHelper::EscapeFromGroupButtonPopup(
    TovRibbonQuickAccessGroupButtonPopupBarControl* APopup) {
    TovBarHelperRef self(this);
    TovBarNavigationController* controller = BarNavigationController();
    TovRibbonQuickAccessGroupButtonControl* button = APopup->GroupButtonControl();
    TovBarHelperRef buttonHelper(button != nullptr ? ovBarItemControlHelper(button) : nullptr);
    // The button's tip sits on the toolbar's level, or on its overflow popup's when the button is cut.
    TovBarHelperRef container(ovKeyTipContainerParentOf(buttonHelper.Get()));
    if (!container || !container->IsOwnerAlive()) {
        controller->EndKeyboardHandling();
        return;
    }
    controller->ShowKeyTips(container.Get(), {});
    // Closing by Escape frees the popup once this key is done and leaves the button selected.
    APopup->CloseUp(bcrEscape);
    // Closing normally leaves the button selected already; selecting it here covers the case where
    // something else holds the selection, without a needless second change.
    if (buttonHelper && buttonHelper->IsOwnerAlive() && controller->GetSelectedObject() != buttonHelper.Get())
        controller->ChangeSelectedObject(false, buttonHelper.Get());
}

TCustomovBarControlAccessibilityHelper* TovRibbonGroupBarControlAccessibilityHelper::GetKeyTipTargetHelper() {
    // Only a collapsed group's items run their key tips elsewhere; an expanded group's run in place.
    const bool collapsed = IsCollapsedGroup();
    // Stops a debug build when an expanded group is asked. With NDEBUG defined the assert vanishes
    // and the caller gets null, and no popup is opened.
    assert(collapsed && "the key tip of an item of an expanded group asked for a popup");
    return collapsed ? OpenPopup() : nullptr;
}

// Starts from the base's placement and replaces it step by step: first the line for the item's
// row, then the side or centre from its icon. Each return before the line is known leaves the
// base's values whole, so an item without view info or a group without a visible window still has
// a position.
void TovRibbonGroupBarControlAccessibilityHelper::GetItemKeyTipPosition(
    TovBarAccessibilityHelper* AItemHelper, TovBarKeyTipInfo& AInfo) {
    TovBarControlAccessibilityHelper::GetItemKeyTipPosition(AItemHelper, AInfo);
    auto* item = dynamic_cast<TovBarItemControlAccessibilityHelper*>(AItemHelper);
    TovRibbonGroupBarControl* group = Group();
    if (item == nullptr || !item->IsOwnerAlive() || !IsGroupWindowShown(group)) return;
    TovBarItemControl* control = item->Control();
    TovBarItemControlViewInfo* viewInfo = control->ViewInfo();
    if (viewInfo == nullptr) return;
    const bool large = viewInfo->GetViewLevel() == ivlLargeIconWithText;
    // Rows of a three-row column keep their lines; the lower of two rows takes the bottom line, a single
    // row the middle one; large buttons the bottom one.
    int row = 2;
    if (!large) {
        // Rows count from 0. In a column of two, row 0 stays and row 1 becomes 2; a lone row 0
        // becomes 1; in a column of three 0, 1 and 2 stay as they are.
        row = viewInfo->GetRow();
        if (viewInfo->GetColumnRowCount() == 2 && row == 1) row = 2;
        if (viewInfo->GetColumnRowCount() == 1) row = 1;
    }
    int line = 0;
    // Nothing in AInfo has been changed up to here, so a row without a line keeps the base's
    // position.
    if (!group->GroupViewInfo()->GetRowKeyTipLine(row, line)) return;
    AInfo.BasePoint.y = line;
    AInfo.VertAlign = 2;
    const TRect R = item->ScreenBounds();
    if (large) {
        // Where the glyph lies is known once the group has painted.
        UpdateWindow(group->Handle());
        PlaceLargeItemKeyTip(control, R, AInfo);
        return;
    }
    // On the lowest line the tip stays above the group's caption, over the lowest row.
    if (row == 2) AInfo.VertAlign = 0;
    // A control may have no draw parameters; it is then placed like one without an icon.
    const bool showsIcon =
        control->DrawParams() != nullptr && control->DrawParams()->ViewStructure.Contains(ivpGlyph);
    // Where the glyph lies is known once the group has painted.
    if (showsIcon) UpdateWindow(group->Handle());
    // An icon that was announced but has no area gives no edge to align to, so such an item gets
    // its tip centred like one with a caption alone.
    if (showsIcon && !uiIsRectEmpty(viewInfo->ImageBounds)) {
        // The tip ends at the icon's right edge: it covers the icon, and the caption beside it reads. In
        // the group's first column a wide tip reaches over the group's edge; further right it keeps within
        // the button rather than reaching over the end of a caption to its left, moving right at most into
        // the few pixels between the icon and its caption.
        const int iconRight = group->ClientToScreenPoint(TPoint{viewInfo->ImageBounds.right, 0}).x;
        AInfo.BasePoint.x = iconRight;
        // The base point is the tip's right edge, so R.left plus the tip's width would put its
        // left edge on the button's. With R.left 100 and iconRight 120, a tip 16 wide ends at 120,
        // one 22 wide at 122, and one 30 wide at 124, the limit set by kIconToCaptionGap.
        if (!IsInFirstColumn(control))
            AInfo.BasePoint.x = std::clamp<int>(R.left + ovKeyTipWindowSize(AInfo.KeyTip).cx, iconRight,
                                                iconRight + kIconToCaptionGap);
        AInfo.HorzAlign = 0;
    } else {
        AInfo.BasePoint.x = (R.left + R.right) / 2;
        AInfo.HorzAlign = 2;
    }
}

// An item is in the first column when no other item ends at or before its left edge. With a left
// edge of 60, a neighbour ending at 60 rules it out. Items with empty bounds are skipped, since an
// unplaced one at 0 would seem to lie to the left.
bool TovRibbonGroupBarControlAccessibilityHelper::IsInFirstColumn(TovBarItemControl* AControl) {
    const TRect own = AControl->GetBoundsRect();
    for (TovBarItemControl* control : ItemControls())
        if (control != AControl && !uiIsRectEmpty(control->GetBoundsRect()) &&
            control->GetBoundsRect().right <= own.left)
            return false;
    return true;
}

void TovRibbonGroupBarControlAccessibilityHelper::PlaceLargeItemKeyTip(TovBarItemControl* AControl,
                                                                       const TRect& AItemBounds,
                                                                       TovBarKeyTipInfo& AInfo) {
    // Centred across the button on the group's middle line, where a single row of small buttons has its
    // tips: it covers the lower part of the picture, never the caption under it nor the group's caption,
    // and stays inside the ribbon. Where the line lies low against the caption (a tall font), the tip
    // rises to end above the caption's lines.
    AInfo.BasePoint.x = (AItemBounds.left + AItemBounds.right) / 2;
    AInfo.HorzAlign = 2;
    AInfo.VertAlign = 2;
    int line = 0;
    // Row 1 is the middle line. If there is none, the tip keeps the height the caller has just
    // set, the bottom line, and is centred on it.
    if (!Group()->GroupViewInfo()->GetRowKeyTipLine(1, line)) return;
    AInfo.BasePoint.y = line;
    const int captionTop = LargeCaptionTop(AControl, AItemBounds);
    const int height = ovKeyTipWindowSize(AInfo.KeyTip).cy;
    if (line + height - height / 2 > captionTop) {
        AInfo.BasePoint.y = captionTop;
        AInfo.VertAlign = 0;
    }
}

// Works out the screen line at which the letters of the caption begin. For an item bottom of 90, a
// margin of 3, a font height of 13 and an internal leading of 2 this is 90 - 3 - 1 - 26 + 2 = 62.
int TovRibbonGroupBarControlAccessibilityHelper::LargeCaptionTop(TovBarItemControl* AControl,
                                                                 const TRect& AItemBounds) {
    // A large button draws its caption as two lines of its font at the foot of its content (the button's
    // margins taken off), a pixel above the content's lower edge; the letters begin below the first
    // line's internal leading.
    int marginBottom = 0;
    if (auto* button = dynamic_cast<TovBarButtonLikeControlDrawParams*>(AControl->DrawParams()))
        marginBottom = button->Margins.bottom;
    TFont* font = AControl->ParentBar() != nullptr ? AControl->ParentBar()->GetFont() : nullptr;
    TEXTMETRIC metrics{};
    // Without font metrics the item's lower edge stands in for the caption's top, so the tip is
    // raised just when it would leave the button.
    if (font == nullptr || !uiReadTextMetrics(font, metrics)) return AItemBounds.bottom;
    return AItemBounds.bottom - marginBottom - 1 - 2 * metrics.tmHeight + metrics.tmInternalLeading;
}

// Finds where an arrow key leads from an item or from a collapsed group. The nearest candidate
// among the groups wins; if there is none, Up goes to the active tab, and Down to the group's
// caption buttons and then to the quick access toolbar. Null means that there is nowhere to go.
TovBarAccessibilityHelper*
TovRibbonGroupBarControlAccessibilityHelper::GetNextItemObject(TovBarAccessibilityHelper* AItemHelper,
                                                               int ADirection) {
    TovRibbonGroupBarControl* group = Group();
    if (group == nullptr || AItemHelper == nullptr) return nullptr;
    const TRect source = AItemHelper->ScreenBounds();
    std::vector<TovBarAccessibilityHelper*> helpers;
    std::vector<RECT> bounds;
    // Keeps what can be selected and lies in the arrow's direction. Helpers and bounds grow
    // together, so that an index means the same candidate in both; NearestCandidate is given them
    // as a pair.
    auto consider = [&](TovBarAccessibilityHelper* ACandidate) {
        if (ACandidate == nullptr || ACandidate == AItemHelper || !ACandidate->IsOwnerAlive() ||
            !ACandidate->GetVisible() || !ACandidate->IsSelectableObject())
            return;
        const TRect R = ACandidate->ScreenBounds();
        if (!PassesDirectionTest(source, R, ADirection)) return;
        helpers.push_back(ACandidate);
        bounds.push_back(R);
    };
    const bool popup = group->IsPopup();
    const bool vertical = ADirection == bndUp || ADirection == bndDown;
    // Within a popup the arrows stay among its own items; the neighbouring groups belong to the
    // ribbon beneath it.
    if (popup) {
        for (TovBarItemControl* control : ItemControls())
            consider(ovBarItemControlHelper(control));
    } else if (TovBarAccessibilityHelper* dock = BarParent()) {
        // Left and Right may cross into the items of other groups, while Up and Down stay among
        // this group's items. Collapsed groups are considered in every direction, as the single
        // buttons they are.
        for (int i = 0; i < dock->GetChildCount(); ++i) {
            auto* other = dynamic_cast<TovRibbonGroupBarControlAccessibilityHelper*>(dock->BarChild(i));
            if (other == nullptr) continue;
            if (other->IsCollapsedGroup()) {
                consider(other);
            } else if (!vertical || other == this) {
                for (TovBarItemControl* control : other->ItemControls())
                    consider(ovBarItemControlHelper(control));
            }
        }
    }
    // A target within the groups comes first; the ways out of them below are tried when there is
    // none.
    if (TovBarAccessibilityHelper* nearest = NearestCandidate(source, helpers, bounds, ADirection, false))
        return nearest;

    TovCustomRibbon* ribbon = group->GetRibbon();
    // While the tab's groups are shown in a popup, neither the tabs nor the toolbar is offered, so
    // the arrows do not lead out of it.
    const bool groupsPopupShown = ribbon != nullptr && ribbon->IsTabGroupsPopupVisible();
    if (ADirection == bndUp) {
        if (!popup && !groupsPopupShown && ribbon != nullptr && ribbon->ActiveTab() != nullptr)
            return ovRibbonTabHelper(ribbon->ActiveTab());
    } else if (ADirection == bndDown) {
        // A collapsed group skips this step, as its caption buttons are out of reach until its
        // popup is open. The loop runs from the end, so the last selectable button is taken.
        if (!IsCollapsedGroup() && HasCaptionButtons()) {
            TovBarAccessibilityHelper* buttons = ovBarCaptionButtonsHelper(Toolbar());
            for (int i = buttons->GetChildCount() - 1; i >= 0; --i)
                if (TovBarAccessibilityHelper* button = buttons->BarChild(i))
                    if (button->IsSelectableObject()) return button;
        }
        if (!popup && !groupsPopupShown)
            if (TovBarAccessibilityHelper* toolbar = ovRibbonQuickAccessToolbarHelper(ribbon)) {
                // The lists are used again for the toolbar, and the candidates gathered from the
                // groups must not compete with its items.
                helpers.clear();
                bounds.clear();
                CollectNavigationCandidates(toolbar, AItemHelper, source, ADirection, helpers, bounds);
                return NearestCandidate(source, helpers, bounds, ADirection, false);
            }
    }
    return nullptr;
}

// Y comes in with the caller's position and keeps it when the group's window is not shown;
// otherwise it becomes the group's bottom key tip line.
void TovRibbonGroupBarControlAccessibilityHelper::GetCaptionButtonKeyTipPosition(TovBarCaptionButton*, int& Y,
                                                                                 std::uint8_t& AVertAlign) {
    if (IsGroupWindowShown(Group())) Group()->GroupViewInfo()->GetBottomKeyTipLine(Y);
    AVertAlign = 1;
}

// ---- The quick access toolbar

TovCustomRibbon* ovRibbonOfQuickAccessBarControl(TCustomovBarControl* AControl) {
    // The overflow popup knows its ribbon. The toolbar itself does not, so it is found by
    // comparing its bar with that of each ribbon's quick access toolbar. Other popups are turned
    // away, and so are controls without a bar.
    if (auto* popup = dynamic_cast<TovRibbonQuickAccessPopupBarControl*>(AControl)) return popup->GetRibbon();
    auto* toolbar = dynamic_cast<TovBarControl*>(AControl);
    if (toolbar == nullptr || toolbar->Bar() == nullptr || toolbar->IsPopup()) return nullptr;
    for (TovCustomRibbon* ribbon : GetRibbonList()) {
        TovRibbonQuickAccessToolbar* qat = ribbon->QuickAccessToolbar();
        if (qat != nullptr && qat->Toolbar() == toolbar->Bar()) return ribbon;
    }
    return nullptr;
}

TovRibbonQuickAccessBarControlAccessibilityHelper::TovRibbonQuickAccessBarControlAccessibilityHelper(
    TovBarControl* AToolbar, TovCustomRibbon* ARibbon)
    : TovRibbonBarControlAccessibilityHelper(AToolbar), FRibbon(ARibbon) {}

// Tells the two uses of this helper apart: null for the toolbar in the ribbon, the toolbar's
// control for its overflow popup. The methods below branch on it.
TovBarControl* TovRibbonQuickAccessBarControlAccessibilityHelper::PopupOpener() {
    auto* popup = IsOwnerAlive() ? dynamic_cast<TovRibbonQuickAccessPopupBarControl*>(Toolbar()) : nullptr;
    return popup != nullptr ? popup->ParentQuickAccessBarControl() : nullptr;
}

// The mark is added as one more child after the base's: with five of those, index 5 is the mark.
// The count has to be the base's, because this class's own GetChildCount already includes the mark
// and would put it one place too far. GetChildCount and IndexOfChildHelper must keep to the same
// order.
TuiAccessibilityHelper* TovRibbonQuickAccessBarControlAccessibilityHelper::ChildHelperAt(int AIndex) {
    if (IsOwnerAlive() && Toolbar()->HasMark() && AIndex == TovBarControlAccessibilityHelper::GetChildCount())
        return ovBarMarkHelper(Toolbar());
    return TovBarControlAccessibilityHelper::ChildHelperAt(AIndex);
}

int TovRibbonQuickAccessBarControlAccessibilityHelper::GetChildCount() {
    const int count = TovBarControlAccessibilityHelper::GetChildCount();
    return IsOwnerAlive() && Toolbar()->HasMark() ? count + 1 : count;
}

// Answers with the position under which ChildHelperAt gives the mark, so that index and helper
// convert both ways.
int TovRibbonQuickAccessBarControlAccessibilityHelper::IndexOfChildHelper(TuiAccessibilityHelper* AHelper) {
    if (IsOwnerAlive() && Toolbar()->HasMark() && AHelper == ovBarMarkHelper(Toolbar()))
        return TovBarControlAccessibilityHelper::GetChildCount();
    return TovBarControlAccessibilityHelper::IndexOfChildHelper(AHelper);
}

// The toolbar hangs directly under the ribbon's helper; when the ribbon or the control is gone it
// has no parent.
TuiAccessibilityHelper* TovRibbonQuickAccessBarControlAccessibilityHelper::GetParent() {
    return IsOwnerAlive() && FRibbon ? ovRibbonAccessibilityHelper(FRibbon.Get()) : nullptr;
}

// The popup's tips are one level below the toolbar's, so its way back is the toolbar that opened
// it.
TovBarAccessibilityHelper* TovRibbonQuickAccessBarControlAccessibilityHelper::KeyTipParent() {
    if (TovBarControl* opener = PopupOpener()) return ovBarControlHelper(opener);
    return TovBarControlAccessibilityHelper::KeyTipParent();
}

// For the popup the outer tips are shown first, then the popup is closed, and the mark that opened
// it is selected. The references and the weak link are needed because each of these steps can
// destroy the toolbar.
void TovRibbonQuickAccessBarControlAccessibilityHelper::EscapeFromKeyTips() {
    TovBarControl* opener = PopupOpener();
    if (opener == nullptr) {
        TovBarControlAccessibilityHelper::EscapeFromKeyTips();
        return;
    }
    TovBarHelperRef self(this);
    TovBarHelperRef toolbar(ovBarControlHelper(opener));
    TovBarHelperRef container(ovKeyTipContainerParentOf(toolbar.Get()));
    // A toolbar without a container for its tips shows them itself.
    if (!container) container = toolbar;
    TWeakLink<TCustomovBarControl> openerLink(opener);
    if (container && container->IsOwnerAlive())
        BarNavigationController()->ShowKeyTips(container.Get(), {});
    else
        BarNavigationController()->EndKeyboardHandling();
    // The mark back to normal closes the popup.
    if (!openerLink) return;
    opener->SetMarkState(0);
    // Asked again, since setting the mark's state may have destroyed the opener.
    if (openerLink)
        if (TovBarAccessibilityHelper* mark = ovBarMarkHelper(opener);
            mark != nullptr && mark->IsOwnerAlive())
            BarNavigationController()->ChangeSelectedObject(false, mark);
}

// Numbers the commands across the toolbar and its overflow popup as one row, replacing the tips
// the items bring along. An item has to keep its number wherever it is shown, so both branches
// count from the same number of fitting items.
void TovRibbonQuickAccessBarControlAccessibilityHelper::GetChildrenKeyTipData(TovBarKeyTipDataList& AList) {
    if (!IsOwnerAlive() || !GetVisible()) return;
    const std::vector<TovBarItemControl*> items = ItemControls();
    const int count = static_cast<int>(items.size());
    if (TovBarControl* opener = PopupOpener()) {
        // The popup's commands continue the toolbar's numbers; its last item, the customize button,
        // has no tip.
        const int fitting = opener->ItemLinks()->GetFittingItemCount();
        // The items are gathered in a list of their own first, because their numbers depend on
        // their place in it. When six fit on the toolbar, the popup's first command gets the tip
        // for number 7.
        TovBarKeyTipDataList numbered;
        for (int i = 0; i + 1 < count; ++i)
            ovBarItemControlHelper(items[i])->GetKeyTipData(numbered);
        for (int k = 0; k < static_cast<int>(numbered.size()); ++k) {
            numbered[k]->Info.KeyTip = ovQuickAccessToolbarKeyTip(fitting + 1 + k);
            AList.push_back(std::move(numbered[k]));
        }
        return;
    }
    // Limited to the controls that exist, as the links may report more fitting items than there
    // are controls.
    const int fitting = std::min(Toolbar()->ItemLinks()->GetFittingItemCount(), count);
    TovBarKeyTipDataList numbered;
    for (int i = 0; i < count; ++i) {
        TovBarAccessibilityHelper* item = ovBarItemControlHelper(items[i]);
        item->GetKeyTipData(numbered);
        // Items past the toolbar's end keep their numbers (the popup shows them) but no tip here.
        if (i >= fitting) numbered.back()->Info.Visible = false;
    }
    // The mark's tip goes first, so that the numbering below does not take it.
    if (Toolbar()->HasMark())
        if (auto* mark = dynamic_cast<TovRibbonQuickAccessBarControlMarkAccessibilityHelper*>(
                ovBarMarkHelper(Toolbar()));
            mark != nullptr && mark->ItemsAreCut())
            mark->GetKeyTipData(AList);
    // AList may already hold the mark's tip, so the numbers come from the place in the separate
    // list. The entries are moved out and must not be read there afterwards.
    for (int k = 0; k < static_cast<int>(numbered.size()); ++k) {
        numbered[k]->Info.KeyTip = ovQuickAccessToolbarKeyTip(k + 1);
        AList.push_back(std::move(numbered[k]));
    }
}

void TovRibbonQuickAccessBarControlAccessibilityHelper::GetItemKeyTipPosition(
    TovBarAccessibilityHelper* AItemHelper, TovBarKeyTipInfo& AInfo) {
    TovBarControlAccessibilityHelper::GetItemKeyTipPosition(AItemHelper, AInfo);
    AInfo.VertAlign = 1;
}

// Searches from the root helper, so the arrows can leave the toolbar for the rest of the ribbon;
// from the popup the search starts at the popup itself.
TovBarAccessibilityHelper*
TovRibbonQuickAccessBarControlAccessibilityHelper::GetNextItemObject(TovBarAccessibilityHelper* AItemHelper,
                                                                     int ADirection) {
    if (AItemHelper == nullptr) return nullptr;
    const TRect source = AItemHelper->ScreenBounds();
    std::vector<TovBarAccessibilityHelper*> helpers;
    std::vector<RECT> bounds;
    // In the overflow popup the arrows stay among its own commands.
    TovBarAccessibilityHelper* root = PopupOpener() != nullptr ? this : BarRootHelper();
    CollectNavigationCandidates(root, AItemHelper, source, ADirection, helpers, bounds);
    return NearestCandidate(source, helpers, bounds, ADirection, false);
}

// ---- The quick access toolbar's mark

bool TovRibbonQuickAccessBarControlMarkAccessibilityHelper::ItemsAreCut() {
    // Decides whether the mark has a key tip and whether its popup takes over the keyboard, so
    // both follow one answer. A toolbar that is gone has nothing cut.
    if (!IsOwnerAlive()) return false;
    // Items past the toolbar's end may have no control in the bar window at all: whether some are cut
    // is asked of the toolbar, not of the controls.
    if (auto* quickAccess = dynamic_cast<TovRibbonQuickAccessBarControl*>(Toolbar()))
        return !quickAccess->AllItemsVisible();
    // For other bar controls the counts decide: five fitting items out of eight visible ones mean
    // that some are cut.
    TovBarItemLinks* links = Toolbar()->ItemLinks();
    return links != nullptr && links->GetFittingItemCount() < links->VisibleItemCount();
}

// The base acts on the key first and may open the popup or destroy the toolbar, so the state is
// read afterwards. When the popup is open and holds cut items, the selection moves to its first
// object; the return value stays the base's in any case.
bool TovRibbonQuickAccessBarControlMarkAccessibilityHelper::TryNavigationKey(WORD& AKey, TShiftState AShift) {
    TovBarHelperRef self(this);
    const bool handled = TovBarControlMarkAccessibilityHelper::TryNavigationKey(AKey, AShift);
    if (!IsOwnerAlive() || Toolbar()->GetMarkState() != 2 || !ItemsAreCut()) return handled;
    // The keyboard goes on among the commands the toolbar had no place for.
    if (TovBarPopupControl* popup = Toolbar()->QuickPopup())
        if (TovBarAccessibilityHelper* first = ovBarControlHelper(popup)->FirstSelectableObject())
            BarNavigationController()->ChangeSelectedObject(false, first);
    return handled;
}

// Empty when nothing is cut, which agrees with GetChildrenKeyTipData: that method lists the mark's
// tip under the same condition.
std::string TovRibbonQuickAccessBarControlMarkAccessibilityHelper::GetUserKeyTip() {
    return ItemsAreCut() ? std::string(ovQuickAccessToolbarMarkKeyTip) : std::string();
}

void TovRibbonQuickAccessBarControlMarkAccessibilityHelper::GetKeyTipInfo(TovBarKeyTipInfo& AInfo) {
    TovBarControlMarkAccessibilityHelper::GetKeyTipInfo(AInfo);
    const TRect R = ScreenBounds();
    // Anchored at the middle of the mark in both directions, whatever point the base chose.
    AInfo.BasePoint = POINT{(R.left + R.right) / 2, (R.top + R.bottom) / 2};
    AInfo.HorzAlign = 2;
    AInfo.VertAlign = 1;
    AInfo.Enabled = true;
}

// The mark gives up its selection before its popup opens, and either step may destroy the toolbar,
// hence the two checks. If a popup came up, its tips are shown next and continue the toolbar's
// numbers.
void TovRibbonQuickAccessBarControlMarkAccessibilityHelper::ExecuteKeyTip(TObject*) {
    TovBarHelperRef self(this);
    LoseSelection(nullptr);
    if (!IsOwnerAlive()) return;
    Toolbar()->SetMarkState(2);
    if (TovBarPopupControl* popup = IsOwnerAlive() ? Toolbar()->QuickPopup() : nullptr)
        BarNavigationController()->ShowKeyTips(ovBarControlHelper(popup), {});
}
