/*
 * Answers keyboard navigation and key tips for one bar item, reached through its link or its
 * control. A typed key tip arrives in ExecuteKeyTip, which ends the keyboard handling and then
 * runs the item or opens its drop-down. Link helpers hand both jobs to the helper of their bar,
 * while button-like control helpers act on the control directly. A helper can outlive the object
 * it stands for, so the methods test IsOwnerAlive before touching it, and those that run outside
 * code hold a TovBarHelperRef to themselves so the test can be repeated afterwards.
 */
#include "ui/bars/navigation/BarItemAccessibilityHelpers.h"

#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarRoutines.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/itemcontrols/ButtonControls.h"
#include "ui/bars/navigation/BarControlAccessibilityHelpers.h"
#include "ui/bars/navigation/BarHelperRegistry.h"
#include "ui/bars/navigation/BarNavigationController.h"

#include "platform/rtl/StrUtils.h"
#include "ui/core/base/CoreServices.h"

namespace {

// Restores a flag when the scope ends, also through an exception.
class TFlagOverride {
public:
    // The old value is saved in the initializer list, before the body overwrites the flag.
    TFlagOverride(bool& AFlag, bool AValue) : FFlag(AFlag), FSaved(AFlag) { FFlag = AValue; }
    ~TFlagOverride() { FFlag = FSaved; }

private:
    bool& FFlag;
    bool FSaved;
};

} // namespace

// ---- Items

TShortCut TovBarItemAccessibilityHelper::GetShortCut() {
    TovBarItem* item = GetItem();
    return item != nullptr ? item->ShortCut() : 0;
}

// A missing item answers false too, since the cast of a null pointer gives null.
bool TovBarItemAccessibilityHelper::HasDropDown() {
    return dynamic_cast<IovBarLinksOwner*>(GetItem()) != nullptr;
}

std::string TovBarItemAccessibilityHelper::GetUserKeyTip() {
    TovBarItem* item = GetItem();
    return item != nullptr ? item->KeyTip : std::string();
}

std::string TovBarItemAccessibilityHelper::GetAutoKeyTip() {
    const TShortCut shortCut = GetShortCut();
    // The range is Ctrl+A to Ctrl+Z with no other modifier. For example 0x4053 is Ctrl+S, and the
    // last character of its text, "S", becomes the key tip; Ctrl+Shift+S lies outside the range
    // and falls through to the caption.
    if (shortCut >= 0x4041 && shortCut <= 0x405A) {
        const std::string text = ShortCutToText(shortCut);
        if (!text.empty()) return text.substr(text.size() - 1);
    }
    if (TovBarItem* item = GetItem()) {
        std::string caption = item->Caption();
        const int position = FindAccelCharPos(caption, true);
        // The position counts from 1, so 2 picks the second character of the caption. Zero or a
        // position past the end means there is no usable accelerator, and "Y" is the answer.
        if (position > 0 && position <= static_cast<int>(caption.size()))
            return UpperCase(caption.substr(position - 1, 1));
    }
    return "Y";
}

void TovBarItemAccessibilityHelper::ExecuteKeyTip(TObject*) {
    // Ending the keyboard handling can take the owner away. The reference keeps this helper valid
    // for the check that follows, and nothing is run for an owner that has gone.
    TovBarHelperRef self(this);
    BarNavigationController()->EndKeyboardHandling();
    if (!IsOwnerAlive()) return;
    if (HasDropDown())
        ShowItemDropDown();
    else
        ExecuteItem();
}

// ---- Links

TovBarItemLink* TovBarItemLinkAccessibilityHelper::GetItemLink() {
    // Only right for a helper whose owner is the link itself. The control helper is owned by a
    // control, so it overrides this and asks the control for its link.
    return IsOwnerAlive() ? dynamic_cast<TovBarItemLink*>(OwnerObject()) : nullptr;
}

TovBarItemControl* TovBarItemLinkAccessibilityHelper::GetItemControl() {
    TovBarItemLink* link = GetItemLink();
    return link != nullptr ? link->Control() : nullptr;
}

TCustomovBarControlAccessibilityHelper* TovBarItemLinkAccessibilityHelper::ParentBarHelper() {
    return dynamic_cast<TCustomovBarControlAccessibilityHelper*>(GetParent());
}

TovBarItem* TovBarItemLinkAccessibilityHelper::GetItem() {
    TovBarItemLink* link = GetItemLink();
    return link != nullptr ? link->Item() : nullptr;
}

TovBarManager* TovBarItemLinkAccessibilityHelper::OwningBarManager() {
    TovBarItemLink* link = GetItemLink();
    return link != nullptr ? link->OwningBarManager() : nullptr;
}

// The link does not know its neighbours; the bar's helper decides what comes next. Without a bar
// there is nowhere to go and the answer is null.
TovBarAccessibilityHelper* TovBarItemLinkAccessibilityHelper::GetNextAccessibleObject(int ADirection) {
    TCustomovBarControlAccessibilityHelper* bar = ParentBarHelper();
    return bar != nullptr ? bar->GetNextItemObject(this, ADirection) : nullptr;
}

// The order matters: the base fills the info first, then the bar's helper places the key tip, and
// Enabled is set last from the item. A link without an item gets a key tip that cannot be typed.
void TovBarItemLinkAccessibilityHelper::GetKeyTipInfo(TovBarKeyTipInfo& AInfo) {
    TovBarItemAccessibilityHelper::GetKeyTipInfo(AInfo);
    if (TCustomovBarControlAccessibilityHelper* bar = ParentBarHelper())
        bar->GetItemKeyTipPosition(this, AInfo);
    TovBarItem* item = GetItem();
    AInfo.Enabled = item != nullptr && item->GetEnabled();
}

TuiAccessibilityHelper* TovBarItemLinkAccessibilityHelper::GetParent() {
    TovBarItemLink* link = GetItemLink();
    auto* bar = link != nullptr ? dynamic_cast<TCustomovBarControl*>(link->LinksBarControl()) : nullptr;
    return bar != nullptr ? ovBarControlHelper(bar) : nullptr;
}

// Does nothing when no bar shows the link, as the bar's helper does the actual work.
void TovBarItemLinkAccessibilityHelper::ExecuteItem() {
    if (TCustomovBarControlAccessibilityHelper* bar = ParentBarHelper()) bar->ExecuteItemLink(this);
}

void TovBarItemLinkAccessibilityHelper::ShowItemDropDown() {
    if (TCustomovBarControlAccessibilityHelper* bar = ParentBarHelper()) bar->ShowItemLinkDropDown(this);
}

// ---- Item controls

TovBarItemControlAccessibilityHelper::TovBarItemControlAccessibilityHelper(TovBarItemControl* AControl)
    : TovBarItemLinkAccessibilityHelper(AControl), FControl(AControl) {}

// The item has the first go at the key; only a key it leaves alone is offered to the bar's helper.
bool TovBarItemControlAccessibilityHelper::TryNavigationKey(WORD& AKey, TShiftState AShift) {
    if (TovBarItemLinkAccessibilityHelper::TryNavigationKey(AKey, AShift)) return true;
    TovBarAccessibilityHelper* parent = BarParent();
    return parent != nullptr && parent->TryNavigationKey(AKey, AShift);
}

void TovBarItemControlAccessibilityHelper::Select(bool ASetFocus) {
    if (!IsOwnerAlive()) return;
    TovBarHelperRef self(this);
    TCustomovBarControl* bar = FControl->ParentBar();
    TovBarItemLinkAccessibilityHelper::Select(ASetFocus);
    if (bar == nullptr) return;
    // A bar that is already active just moves its selection, while an inactive one has to take the
    // focus, with this control as its choice. Either can run outside code, hence the new owner
    // check before the click.
    if (bar->IsActive())
        bar->SetSelectedControl(FControl);
    else
        bar->BarGetFocus(FControl);
    // A window item opens its editor when it is chosen.
    if (IsOwnerAlive() && FControl->IsWinControl() && ASetFocus) FControl->Click(false);
}

void TovBarItemControlAccessibilityHelper::LoseSelection(TovBarAccessibilityHelper* ANext) {
    TovBarHelperRef self(this);
    TovBarItemLinkAccessibilityHelper::LoseSelection(ANext);
    TCustomovBarControlAccessibilityHelper* parent = ParentBarHelper();
    if (parent == nullptr) return;
    auto* next = dynamic_cast<TovBarItemControlAccessibilityHelper*>(ANext);
    // The bar drops its selection only when navigation leaves it. If the next object is another
    // control of the same bar, that control's own selection replaces this one; a null ANext counts
    // as leaving.
    if (next == nullptr || next->BarParent() != parent) parent->ReleaseSelection();
}

TovBarItem* TovBarItemControlAccessibilityHelper::GetItem() {
    return IsOwnerAlive() ? FControl->Item() : nullptr;
}

TShortCut TovBarItemControlAccessibilityHelper::GetShortCut() {
    return IsOwnerAlive() ? FControl->GetShortCut() : 0;
}

TovBarItemLink* TovBarItemControlAccessibilityHelper::GetItemLink() {
    return IsOwnerAlive() ? FControl->ItemLink() : nullptr;
}

HWND TovBarItemControlAccessibilityHelper::GetOwnerWindow() {
    TCustomovBarControl* bar = IsOwnerAlive() ? FControl->ParentBar() : nullptr;
    return bar != nullptr ? bar->Handle() : nullptr;
}

TuiAccessibilityHelper* TovBarItemControlAccessibilityHelper::GetParent() {
    TCustomovBarControl* bar = IsOwnerAlive() ? FControl->ParentBar() : nullptr;
    return bar != nullptr ? ovBarControlHelper(bar) : nullptr;
}

// The rectangle stays empty for an owner that is gone, hidden or without a bar, so callers get no
// stale position.
void TovBarItemControlAccessibilityHelper::BoundsOnScreen(int, TRect& R) {
    R = TRect{0, 0, 0, 0};
    if (!IsOwnerAlive() || !GetVisible()) return;
    if (TCustomovBarControl* bar = FControl->ParentBar()) R = bar->GetItemControlRect(FControl);
}

bool TovBarItemControlAccessibilityHelper::IsSelectableObject() {
    return IsOwnerAlive() && GetVisible() && FControl->CanSelect();
}

LONG TovBarItemControlAccessibilityHelper::GetState(int) {
    if (!IsOwnerAlive()) return STATE_SYSTEM_INVISIBLE;
    TCustomovBarControl* bar = FControl->ParentBar();
    auto* parent = dynamic_cast<TCustomovBarControlAccessibilityHelper*>(GetParent());
    // Any state bit on the bar's helper, not just invisibility, makes the item count as invisible,
    // because the parent's state must be exactly 0. A bar that hides its children has the same
    // effect.
    const bool shown =
        bar != nullptr && parent != nullptr && parent->GetState(0) == 0 && !parent->HidesChildren();
    return shown ? 0 : STATE_SYSTEM_INVISIBLE;
}

void TovBarItemControlAccessibilityHelper::GetKeyTipInfo(TovBarKeyTipInfo& AInfo) {
    TovBarItemLinkAccessibilityHelper::GetKeyTipInfo(AInfo);
    // With the owner gone GetItem gives null, so the base has already left Enabled false and it
    // stays that way.
    if (!IsOwnerAlive()) return;
    // A control that is not on screen (its group is collapsed) runs its key tip on the shown copy.
    if (!AInfo.Visible)
        AInfo.OnExecute = TNotifyEvent(this, &TovBarItemControlAccessibilityHelper::RedirectKeyTip);
    // Replaces the value the base took from the item: the control has the last word.
    AInfo.Enabled = FControl->GetEnabled();
}

void TovBarItemControlAccessibilityHelper::RedirectKeyTip(TObject* ASender) {
    if (RedirectsKeyTip()) {
        TCustomovBarControlAccessibilityHelper* parent = ParentBarHelper();
        TCustomovBarControlAccessibilityHelper* target = nullptr;
        if (parent != nullptr) {
            try {
                // An exception while the target is being fetched is treated as no target, so the
                // key tip still runs on this control below.
                target = parent->GetKeyTipTargetHelper();
            } catch (const EovException&) {
                target = nullptr;
            }
        }
        if (target != nullptr) {
            // The shown copy is found by position alone, so both bars must list their children in
            // the same order. An index without a matching helper falls back to this control.
            const int index = parent->IndexOfChildHelper(this);
            if (auto* item = dynamic_cast<TovBarAccessibilityHelper*>(target->ChildHelperAt(index))) {
                item->ExecuteKeyTip(ASender);
                return;
            }
        }
    }
    ExecuteKeyTip(ASender);
}

// ---- Button-like controls

void TovBarButtonLikeControlAccessibilityHelper::ExecuteItem() {
    TovBarHelperRef self(this);
    BarNavigationController()->EndKeyboardHandling();
    if (!IsOwnerAlive()) return;
    // A key tip clicks once: the item stays as the click leaves it.
    TovBarItem* item = Control()->Item();
    // Without an item there is no UnclickAfterDoing flag to hold back, so the control is simply
    // clicked.
    if (item == nullptr) {
        Control()->ControlClick(false);
        return;
    }
    // The flag is off only while the click runs; the destructor puts the old value back even if
    // the click throws.
    TFlagOverride unclick(item->UnclickAfterDoing, false);
    Control()->ControlClick(false);
}

void TovBarButtonLikeControlAccessibilityHelper::ShowItemDropDown() {
    TovBarHelperRef self(this);
    TovBarNavigationController* controller = BarNavigationController();
    // The opener is selected before its window opens, and the selection change may destroy it,
    // hence the check before ShowDropDownWindow.
    controller->ChangeSelectedObject(true, this);
    if (!IsOwnerAlive()) return;
    if (ShowDropDownWindow()) {
        // The bar's key tips go before the menu's are shown, so the two sets are not on screen
        // together.
        controller->HideKeyTips();
        // The open menu takes the keys now: its key tips, and arrows that move in it from nothing
        // selected, as in a menu the mouse opened. The opener stays as it shows; were it still the
        // keyboard's selection, the arrows would move along the bar behind the menu, and ending the
        // keyboard's handling for a key tip typed in the menu would close the menu under it.
        controller->SetSelectedObject(nullptr, nullptr);
        if (TCustomovBarControl* menu = controller->GetNavigationBarControl())
            controller->ShowKeyTips(ovBarControlHelper(menu), {});
    }
}

// Goes by the button's style rather than by whether the item owns links. A button of another style
// is therefore clicked by its key tip, and RedirectsKeyTip, which asks this method, keeps it on
// this control.
bool TovBarButtonControlAccessibilityHelper::HasDropDown() {
    auto* button = IsOwnerAlive() ? dynamic_cast<TovBarButton*>(Control()->Item()) : nullptr;
    return button != nullptr &&
           (button->ButtonStyle() == bsDropDown || button->ButtonStyle() == bsCheckedDropDown);
}

bool TovBarButtonControlAccessibilityHelper::ShowDropDownWindow() {
    // The cast is unchecked: this helper must only be made for a TovBarButtonLikeControl.
    auto* control = static_cast<TovBarButtonLikeControl*>(Control());
    control->DropDown(false);
    // Opening the window can destroy the control, so the owner is tested before the control is
    // asked whether it is open.
    return IsOwnerAlive() && control->IsDroppedDown();
}

// Works like the button's version, except that DropDown is called with true.
bool TovBarSubItemControlAccessibilityHelper::ShowDropDownWindow() {
    auto* control = static_cast<TovBarButtonLikeControl*>(Control());
    control->DropDown(true);
    return IsOwnerAlive() && control->IsDroppedDown();
}

// Never clicks here: the helper is made the selected object again after the handling ended, and
// Select clicks a window control when it is called with ASetFocus true.
void TovBarWinControlAccessibilityHelper::ExecuteKeyTip(TObject*) {
    TovBarHelperRef self(this);
    BarNavigationController()->EndKeyboardHandling();
    if (IsOwnerAlive()) BarNavigationController()->ChangeSelectedObject(true, this);
}
