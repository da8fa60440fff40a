/*
 * Walks the tree of bar helpers to answer keyboard questions and hands the resulting selection to
 * the navigation controller. Arrow movement gathers candidates from the root down and picks the
 * nearest by screen bounds; Tab movement works on logical child indexes, going into children and
 * climbing to parents. Key tips are gathered by a similar descent that stops at selectable
 * helpers, and are made unique at the end. These walks pass over children whose owner is gone.
 * What the paths share is the controller's selected object.
 */
#include "ui/bars/navigation/BarAccessibilityHelper.h"

#include "platform/win/WinKeys.h"
#include "ui/bars/BarRoutines.h"
#include "ui/bars/navigation/BarHelperRegistry.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/core/base/CoreServices.h"

void TovBarHelperRef::Reset(TovBarAccessibilityHelper* AHelper) {
    if (AHelper == FHelper) return;
    // The new reference is counted before the old one is released, since the old helper may hold
    // the last reference to the new one. FHelper already points to the new helper when Release
    // runs, so code that comes back here from a destructor does not meet a freed one.
    if (AHelper != nullptr) AHelper->AddRef();
    TovBarAccessibilityHelper* previous = FHelper;
    FHelper = AHelper;
    if (previous != nullptr) previous->Release();
}

int ovBarNavigationDirectionOfKey(WORD AKey, TShiftState AShift) {
    switch (AKey) {
    case VK_LEFT:
        return bndLeft;
    case VK_UP:
        return bndUp;
    case VK_RIGHT:
        return bndRight;
    case VK_DOWN:
        return bndDown;
    default:
        return AShift.Contains(ssShift) ? bndLeft : bndRight;
    }
}

TovBarAccessibilityHelper::TovBarAccessibilityHelper(TObject* AOwnerObject)
    : TuiAccessibilityHelper(AOwnerObject), FOwnerLink(AOwnerObject) {}

void TovBarAccessibilityHelper::OwnerWasDestroyed() {
    TuiAccessibilityHelper::OwnerWasDestroyed();
    BarNavigationController()->ForgetObject(this);
}

TovBarAccessibilityHelper* TovBarAccessibilityHelper::BarParent() {
    return dynamic_cast<TovBarAccessibilityHelper*>(GetParent());
}

TovBarAccessibilityHelper* TovBarAccessibilityHelper::BarChild(int AIndex) {
    return dynamic_cast<TovBarAccessibilityHelper*>(ChildHelperAt(AIndex));
}

bool TovBarAccessibilityHelper::SupportsKeyTips(IovBarKeyTipWindowsManager*& AManager) {
    AManager = nullptr;
    // Climbs until an override answers; a chain that ends without one leaves AManager null and
    // returns false.
    if (TovBarAccessibilityHelper* parent = KeyTipParent()) return parent->SupportsKeyTips(AManager);
    return false;
}

TovBarManager* TovBarAccessibilityHelper::OwningBarManager() {
    throw EovException("");
}

TovBarAccessibilityHelper* TovBarAccessibilityHelper::GetFirstAccessibleObject() {
    throw EovException("");
}

TRect TovBarAccessibilityHelper::ScreenBounds() {
    TRect R{0, 0, 0, 0};
    if (IsOwnerAlive() && GetVisible()) BoundsOnScreen(0, R);
    return R;
}

// First the rectangles must overlap across the direction of travel, touching edges not counted;
// then the side is tested. Up and down demand B wholly beyond S. Left and right accept both sides,
// except a B with the same left and right edges, and leave the choice to the nearest-object
// search. Example: S spans 0 to 20 across and B 20 to 40; 0 < 40 holds but 20 < 20 does not, so B
// fails for up and down.
bool TovBarAccessibilityHelper::PassesDirectionTest(const TRect& S, const TRect& B, int ADirection) {
    switch (ADirection) {
    case bndUp:
    case bndDown:
    case bndPrevious:
    case bndNext:
        if (!(S.left < B.right && B.left < S.right)) return false;
        break;
    default:
        if (!(S.top < B.bottom && B.top < S.bottom)) return false;
    }
    switch (ADirection) {
    case bndUp:
        return B.bottom <= S.top;
    case bndDown:
        return B.top >= S.bottom;
    case bndLeft:
    case bndRight:
        return !(B.left == S.left && B.right == S.right);
    default:
        return true;
    }
}

void TovBarAccessibilityHelper::CollectNavigationCandidates(TovBarAccessibilityHelper* AFrom,
                                                            TovBarAccessibilityHelper* ASource,
                                                            const TRect& ABounds, int ADirection,
                                                            std::vector<TovBarAccessibilityHelper*>& AHelpers,
                                                            std::vector<RECT>& ABoundsList) {
    for (int i = 0; i < AFrom->GetChildCount(); ++i) {
        TovBarAccessibilityHelper* child = AFrom->BarChild(i);
        if (child == nullptr || !child->IsOwnerAlive() || !child->GetVisible()) continue;
        if (child != ASource && child->IsSelectableObject()) {
            const TRect B = child->ScreenBounds();
            if (PassesDirectionTest(ABounds, B, ADirection)) {
                AHelpers.push_back(child);
                ABoundsList.push_back(B);
            }
        }
        // Goes on below a selectable child too, and below ASource, which is itself left out. A
        // hidden or ownerless child was skipped above together with its whole subtree.
        CollectNavigationCandidates(child, ASource, ABounds, ADirection, AHelpers, ABoundsList);
    }
}

TovBarAccessibilityHelper* TovBarAccessibilityHelper::NearestCandidate(
    const TRect& ABounds, const std::vector<TovBarAccessibilityHelper*>& AHelpers,
    const std::vector<RECT>& ABoundsList, int ADirection, bool AWrap) {
    // The index applies to both lists, so they must stay parallel, as CollectNavigationCandidates
    // fills them. A negative index means no candidate.
    const int index = GetNearestAccessibleObjectInDirection(ABounds, ABoundsList, ADirection, AWrap);
    return index >= 0 ? AHelpers[index] : nullptr;
}

TovBarAccessibilityHelper* TovBarAccessibilityHelper::GetNextAccessibleObject(int ADirection) {
    if (!IsOwnerAlive()) return nullptr;
    const TRect S = ScreenBounds();
    std::vector<TovBarAccessibilityHelper*> helpers;
    std::vector<RECT> bounds;
    // Filtered against this helper's own bounds, while the distance below may be measured from
    // another object's.
    CollectNavigationCandidates(BarRootHelper(), this, S, ADirection, helpers, bounds);
    // Measured from the object the user sees selected (this one, unless a bar's own selection differs).
    TRect from = S;
    TovBarAccessibilityHelper* selected = BarNavigationController()->GetSelectedObject();
    if (selected != nullptr && selected != this && selected->IsOwnerAlive()) from = selected->ScreenBounds();
    return NearestCandidate(from, helpers, bounds, ADirection, true);
}

TovBarAccessibilityHelper* TovBarAccessibilityHelper::BarRootHelper() {
    TovBarAccessibilityHelper* result = this;
    while (TovBarAccessibilityHelper* parent = result->BarParent())
        result = parent;
    return result;
}

bool TovBarAccessibilityHelper::IsCurrentSelection() {
    return BarNavigationController()->GetSelectedObject() == this;
}

TovBarAccessibilityHelper* TovBarAccessibilityHelper::GetNextLogicalObject(TShiftState AShift) {
    TovBarAccessibilityHelper* parent = BarParent();
    if (parent == nullptr) return nullptr;
    // The parent searches from this helper's place among its logical children, so an override of
    // the logical order decides what comes next.
    return parent->GetNextLogicalChild(parent->LogicalChildIndexOf(this), AShift);
}

void TovBarAccessibilityHelper::Select(bool ASetFocus) {
    BarNavigationController()->SetSelectedObject(this, BarParent());
}

void TovBarAccessibilityHelper::LoseSelection(TovBarAccessibilityHelper* ANextSelectedObject) {
    BarNavigationController()->SetSelectedObject(nullptr, nullptr);
}

std::string TovBarAccessibilityHelper::ComposeKeyTip() {
    std::string result = GetUserKeyTip();
    if (result.empty()) result = GetAutoKeyTip();
    // Cut before ovMakeKeyTipsUnique runs, so different tips can become equal here: ABCD and ABCE
    // both give ABC.
    if (result.size() > 3) result.resize(3);
    return result;
}

void TovBarAccessibilityHelper::GetKeyTipInfo(TovBarKeyTipInfo& AInfo) {
    AInfo = TovBarKeyTipInfo{};
    AInfo.KeyTip = ComposeKeyTip();
    AInfo.Visible = GetVisible();
    AInfo.OnExecute = TNotifyEvent(this, &TovBarAccessibilityHelper::ExecuteKeyTip);
}

void TovBarAccessibilityHelper::GetKeyTipData(TovBarKeyTipDataList& AList) {
    TovBarKeyTipInfo info;
    GetKeyTipInfo(info);
    AList.push_back(std::make_unique<TovBarKeyTipData>(info));
}

void TovBarAccessibilityHelper::GetChildrenKeyTipData(TovBarKeyTipDataList& AList) {
    if (!IsOwnerAlive() || !GetVisible()) return;
    for (int i = 0; i < GetChildCount(); ++i) {
        TovBarAccessibilityHelper* child = BarChild(i);
        if (child == nullptr || !child->IsOwnerAlive()) continue;
        // A selectable child answers through GetKeyTipData and the walk does not go below it. A
        // hidden one is still added by the base method, with Visible false in its info; a hidden
        // child that is not selectable adds nothing.
        if (child->IsSelectableObject())
            child->GetKeyTipData(AList);
        else
            child->GetChildrenKeyTipData(AList);
    }
}

void TovBarAccessibilityHelper::CollectKeyTipsData(TovBarKeyTipDataList& AList) {
    GetChildrenKeyTipData(AList);
    // Done once for the whole container; per level, clashes between branches would be missed.
    ovMakeKeyTipsUnique(AList);
}

TovBarAccessibilityHelper* ovKeyTipContainerParentOf(TovBarAccessibilityHelper* AHelper) {
    TovBarAccessibilityHelper* parent = AHelper != nullptr ? AHelper->KeyTipParent() : nullptr;
    while (parent != nullptr && !parent->ActsAsKeyTipContainer()) {
        TovBarAccessibilityHelper* next = parent->KeyTipParent();
        if (next == nullptr) break;
        parent = next;
    }
    return parent;
}

bool ovBarControlTakesKeyTips(TCustomovBarControl* ABar) {
    TovBarAccessibilityHelper* helper = ABar != nullptr ? ovBarControlHelper(ABar) : nullptr;
    IovBarKeyTipWindowsManager* windows = nullptr;
    return helper != nullptr && helper->SupportsKeyTips(windows);
}

void TovBarAccessibilityHelper::EscapeFromKeyTips() {
    TovBarNavigationController* controller = BarNavigationController();
    if (TovBarAccessibilityHelper* container = ovKeyTipContainerParentOf(this)) {
        // Holds a reference through ShowKeyTips, which might drop the last other one, as this
        // helper is still passed to the controller afterwards.
        TovBarHelperRef self(this);
        controller->ShowKeyTips(container, {});
        controller->ChangeSelectedObject(true, this, nullptr);
    } else {
        controller->EndKeyboardHandling();
    }
}

TovBarAccessibilityHelper* TovBarAccessibilityHelper::GetNextLogicalChild(int AIndex, TShiftState AShift) {
    return GetNextSelectableSibling(AIndex, !AShift.Contains(ssShift));
}

TovBarAccessibilityHelper* TovBarAccessibilityHelper::FirstSelectableObject() {
    if (!IsOwnerAlive() || !GetVisible()) return nullptr;
    if (IsSelectableObject()) return this;
    return FirstSelectableDescendant(true);
}

TovBarAccessibilityHelper* TovBarAccessibilityHelper::FirstSelectableDescendant(bool AForward) {
    if (!IsOwnerAlive() || !GetVisible()) return nullptr;
    const int count = LogicalNavigationCount();
    for (int k = 0; k < count; ++k) {
        // Backwards the index is mirrored: with 3 children k runs 0, 1, 2 and visits 2, 1, 0.
        TovBarAccessibilityHelper* child = LogicalChildAt(AForward ? k : count - 1 - k);
        if (child == nullptr || !child->IsOwnerAlive() || !child->GetVisible()) continue;
        // The child is tested before its descendants in both directions, so even backwards a
        // selectable parent wins over what it contains.
        if (child->IsSelectableObject()) return child;
        if (TovBarAccessibilityHelper* found = child->FirstSelectableDescendant(AForward)) return found;
    }
    return nullptr;
}

TovBarAccessibilityHelper* TovBarAccessibilityHelper::GetNextSelectableSibling(int AIndex, bool AForward) {
    const int count = LogicalNavigationCount();
    // The child at AIndex is not looked at. From index 1 of 4, forward tries 2 and 3, backward
    // only 0. A child that is not selectable is searched from the near end, so Shift+Tab enters a
    // group at its last object.
    for (int i = AIndex + (AForward ? 1 : -1); i >= 0 && i < count; i += AForward ? 1 : -1) {
        TovBarAccessibilityHelper* child = LogicalChildAt(i);
        if (child == nullptr || !child->IsOwnerAlive() || !child->GetVisible()) continue;
        if (child->IsSelectableObject()) return child;
        if (TovBarAccessibilityHelper* found = child->FirstSelectableDescendant(AForward)) return found;
    }
    // The parent goes on beside this helper and may climb further. Only a helper without a bar
    // parent reaches the wrap, which starts again from the opposite end.
    if (TovBarAccessibilityHelper* parent = BarParent())
        return parent->GetNextSelectableSibling(parent->LogicalChildIndexOf(this), AForward);
    return FirstSelectableDescendant(AForward);
}
