// The skin states of item parts: which of the nine skin states a button, a part of a split button, an
// edit field, a combo or ellipsis button, a spin button or a menu entry is drawn in.
#include "ui/bars/painting/BarSkinnedPainter.h"

#include "ui/bars/itemcontrols/ItemDrawParams.h"
#include "ui/bars/skin/SkinPartKinds.h"

namespace skinned_states {

// Each state is found by a chain of tests in which the first match wins, so the order of the lines
// is the precedence of the states. Special cases such as customizing, pressed, checked, dropped
// down or focused come first, and what they leave over goes to GetItemPartState, which looks only
// at the hot part, selection and Enabled. Down and Split are read through a dynamic_cast, so draw
// parameters of another kind count as neither checked nor split.
const TovBarButtonLikeControlDrawParams* ButtonParamsOf(const TovBarItemControlDrawParams* P) {
    return dynamic_cast<const TovBarButtonLikeControlDrawParams*>(P);
}

bool IsDown(const TovBarItemControlDrawParams* P) {
    const auto* button = ButtonParamsOf(P);
    return button != nullptr && button->Down;
}

bool IsSplit(const TovBarItemControlDrawParams* P) {
    const auto* button = ButtonParamsOf(P);
    return button != nullptr && button->Split;
}

// The hot parts that leave a spin button unlit: the field, its glyph, the inside of the item, none.
bool HotPartLeavesSpinButtons(int AHotPart) {
    return AHotPart == 1 || AHotPart == 2 || AHotPart == ovHotPartInside || AHotPart == ovNoHotPart;
}

} // namespace skinned_states
using namespace skinned_states;

// The part named by HotPartIndex is hot only while the item can be selected; its other parts get
// the milder highlight. With HotPartIndex 1 and CanSelect set, part 1 is hot and part 0
// highlighted, or disabled-selected if the item is not enabled.
int TovBarSkinnedPainter::GetItemPartState(const TovBarItemControlDrawParams* P, int APart) {
    if (APart == P->HotPartIndex && P->CanSelect) return ovSkinStateHot;
    if ((P->CanSelect && P->DrawSelected) || P->HotPartIndex != ovNoHotPart)
        return P->Enabled ? ovSkinStateHighlighted : ovSkinStateDisabledSelected;
    return P->Enabled ? ovSkinStateNormal : ovSkinStateDisabled;
}

int TovBarSkinnedPainter::GetItemState(TovBarItemControlDrawParams* P, int APart) {
    const bool down = IsDown(P);
    if (P->IsCustomizing) {
        if (down) return ovSkinStateChecked;
        return P->DroppedDown ? ovSkinStateDroppedDown : ovSkinStateNormal;
    }
    switch (APart) {
    case 0:
        if (const auto* button = dynamic_cast<const TovBarButtonLikeControlDrawParams*>(P);
            button != nullptr && !button->MainPartEnabled)
            return P->DrawSelected || P->HotPartIndex != ovNoHotPart ? ovSkinStateDisabledSelected
                                                                     : ovSkinStateDisabled;
        if (P->IsPressed) return ovSkinStatePressed;
        if (down) {
            if (P->DroppedDown) return ovSkinStateHighlighted;
            if (P->HotPartIndex == 0 || (P->SelectedByKey && !P->IsDropDown)) return ovSkinStateCheckedHot;
            return ovSkinStateChecked;
        }
        // An open split button keeps its main part at highlighted, because part 1 then carries the
        // dropped-down state; without the split, part 0 shows it.
        if (P->DroppedDown)
            return P->IsDropDown && IsSplit(P) ? ovSkinStateHighlighted : ovSkinStateDroppedDown;
        return GetItemPartState(P, 0);
    case 1:
        if (P->DroppedDown) return ovSkinStateDroppedDown;
        // The check shows on this part only while the item is idle; a hot part or selection by key
        // hands over to GetItemPartState, so the part can still light up.
        if (down && P->HotPartIndex == ovNoHotPart && !P->SelectedByKey) return ovSkinStateChecked;
        return GetItemPartState(P, 1);
    default:
        return ovSkinStateNormal;
    }
}

int TovBarSkinnedPainter::GetEditPartState(const TovBarItemControlDrawParams* P, int APart) {
    if (P->IsCustomizing) return ovSkinStateNormal;
    const auto* edit = dynamic_cast<const TovBarEditLikeControlDrawParams*>(P);
    const bool focused = edit != nullptr && edit->Focused;
    switch (APart) {
    case 0:
        if (P->DroppedDown) return ovSkinStateDroppedDown;
        if (focused) return ovSkinStatePressed;
        return GetItemPartState(P, 0);
    case 3:
        if (P->DroppedDown) return ovSkinStateDroppedDown;
        // Focus alone makes the part hot, but a press counts only on part 3 itself; part 4 below
        // reacts to any press of the item.
        if ((P->IsPressed && P->HotPartIndex == 3) || focused) return ovSkinStateHot;
        return GetItemPartState(P, 3);
    case 4:
        if (P->IsPressed) return ovSkinStatePressed;
        if (P->DroppedDown || focused) return ovSkinStateHot;
        return GetItemPartState(P, 4);
    default:
        return ovSkinStateNormal;
    }
}

int TovBarSkinnedPainter::GetSpinButtonState(const TovBarItemControlDrawParams* P, int APart) {
    if (P->IsCustomizing) return ovSkinStateNormal;
    const auto* spin = dynamic_cast<const TovBarSpinEditDrawParams*>(P);
    if (spin != nullptr && spin->ActiveButton == APart && P->HotPartIndex == APart)
        return ovSkinStateDroppedDown;
    const int state = GetItemPartState(P, APart);
    // Selecting the item would highlight both spin buttons, so that highlight is dropped while the
    // hot part is the field, its glyph, the inside or none. Disabled states pass through
    // unchanged.
    if (state == ovSkinStateHighlighted && HotPartLeavesSpinButtons(P->HotPartIndex))
        return ovSkinStateNormal;
    return state;
}

int TovBarSkinnedPainter::GetMenuButtonPartState(const TovBarItemControlDrawParams* P, int APart) {
    if (APart == 1 && P->DroppedDown) return ovSkinStateHot;
    if (APart == 0 && P->DrawSelected && P->ViewSize() != ivsLarge) return ovSkinStateHot;
    return GetItemPartState(P, APart);
}
