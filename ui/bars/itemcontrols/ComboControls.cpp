/*
 * Runs an edit with a drop-down window that belongs to its item. SetDroppedDown alone changes
 * FDroppedDown and tells the item to open or close the window; keys, mouse, inactivation, enabling
 * and destruction all go through it. Messages of the inner window reach InnerWndProc, where the
 * string-list control looks first and passes what it does not use to its base. That control keeps
 * the entry stepped to in FLocalItemIndex, apart from the item's own index, until Enter or Tab
 * commits it.
 */
#include "ui/bars/itemcontrols/ComboControls.h"

#include "platform/rtl/StringList.h"
#include "platform/vcl/Keyboard.h"
#include "platform/win/Caret.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarEditItems.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/itemcontrols/ItemDrawParams.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Canvas.h"

namespace {

// The drop-down button follows the edit's own three parts, 0 to 2, so Parts()[ButtonPart] may be
// read only when there are more than three parts.
constexpr int TextFieldPart = 0, ButtonPart = 3;

// Shift and Ctrl are not looked at: Alt+Shift+Down counts as well.
bool IsAltArrow(WORD AKey, TShiftState AShift) {
    return AShift.Contains(ssAlt) && (AKey == VK_UP || AKey == VK_DOWN);
}

bool IsKeyMessage(UINT AMsg) {
    return AMsg == WM_KEYDOWN || AMsg == WM_KEYUP || AMsg == WM_CHAR;
}

} // namespace

// ---- The combo with a drop-down window

TCustomovBarComboControl::~TCustomovBarComboControl() {
    // In a destructor this runs the version of this class, whatever a derived class overrides,
    // while the edit base is still whole.
    SetDroppedDown(false);
}

TCustomovBarCombo* TCustomovBarComboControl::Combo() const {
    return dynamic_cast<TCustomovBarCombo*>(Item());
}

bool TCustomovBarComboControl::ShowsEditor() const {
    TCustomovBarCombo* combo = Combo();
    return combo == nullptr || combo->ShowEditor;
}

void TCustomovBarComboControl::SetDroppedDown(bool AValue) {
    TCustomovBarCombo* combo = Combo();
    // A request for the present state ends here, so callers may close without asking whether the
    // list is open. A read-only combo does not open.
    if (FDroppedDown == AValue || combo == nullptr || combo->ReadOnly) return;
    // Set before the item is called, so that a call coming back from DropDown or CloseUp with the
    // same value returns at the check above.
    FDroppedDown = AValue;
    if (!Destroying()) Repaint();
    if (AValue) {
        TPoint p{};
        GetDropDownPosition(p);
        combo->DropDown(p.x, p.y);
    } else {
        combo->CloseUp();
    }
}

void TCustomovBarComboControl::GetDropDownPosition(TPoint& P) const {
    const TRect bounds = GetBoundsRect();
    TCustomovBarControl* parent = ParentBar();
    TRect field{};
    GetEditRect(field);
    // With bounds (10,4)-(160,26) and a text field starting at 60, a horizontal bar gives (60,26),
    // under the field; a menu or a vertical bar gives (160,4), beside the control.
    if (parent != nullptr && GetPaintType() != iptMenu && !parent->IsDockedVertically())
        P = TPoint{field.left, bounds.bottom};
    else
        P = TPoint{bounds.right, bounds.top};
    // Bounds and field are in bar coordinates up to here.
    if (parent != nullptr) P = parent->ClientToScreenPoint(P);
}

void TCustomovBarComboControl::CalcDrawParams(bool AFull) {
    TovBarEditControl::CalcDrawParams(AFull);
    if (AFull) DrawParams()->DroppedDown = FDroppedDown;
}

void TCustomovBarComboControl::CalcParts() {
    TovBarEditControl::CalcParts();
    TRect field{};
    GetEditRect(field);
    // Runs after the base has laid out text field, glyph and caption, since the painter works on
    // those same parts.
    if (TovBarPainter* painter = GetPainter()) painter->ComboCalcParts(DrawParams(), PartsRef(), field);
}

bool TCustomovBarComboControl::CanDrawTextField() const {
    // Differs from the base in the last condition: without an editor the focused window has no
    // size, so the text must still be painted.
    return !(GetEnabled() && Focused() && ShowsEditor());
}

void TCustomovBarComboControl::ControlInactivate(bool AImmediately) {
    SetDroppedDown(false);
    TovBarEditControl::ControlInactivate(AImmediately);
}

void TCustomovBarComboControl::EnabledChanged() {
    // Runs on enabling as well as disabling; with the list already closed the call does nothing.
    SetDroppedDown(false);
    TovBarEditControl::EnabledChanged();
}

void TCustomovBarComboControl::AdjustTextRect(TRect& R) {
    TovBarPainter* painter = GetPainter();
    if (painter == nullptr || Parts().size() <= ButtonPart) return;
    TRect offsets{};
    painter->ComboGetTextOffsets(GetPaintType(), offsets);
    // ExcludeEditFrame takes the frame's outer edge from here, so the rectangle must reach to the
    // button's right edge and not stop at the text field's.
    R.right = Parts()[ButtonPart].right + offsets.right;
}

void TCustomovBarComboControl::DrawTextField() {
    // The button is drawn on each call, while the base below returns without drawing text when the
    // edit window shows it.
    if (TovBarPainter* painter = GetPainter(); painter != nullptr && Parts().size() > ButtonPart)
        painter->DrawComboDropDownButton(DrawParams(), Parts()[ButtonPart]);
    TovBarEditControl::DrawTextField();
}

bool TCustomovBarComboControl::ContainsWindow(HWND AWnd) const {
    if (TovBarEditControl::ContainsWindow(AWnd)) return true;
    // The open list and its child windows count as part of the control, though they are separate
    // windows; a hidden list does not.
    if (!FDroppedDown || AWnd == nullptr) return false;
    TCustomovBarCombo* combo = Combo();
    HWND list = combo != nullptr ? combo->GetDropDownWindow() : nullptr;
    return list != nullptr && ::IsWindowVisible(list) && (AWnd == list || ::IsChild(list, AWnd));
}

bool TCustomovBarComboControl::IsMenuKeyDown(WORD AKey, TShiftState AShift) const {
    return IsAltArrow(AKey, AShift) || TovBarEditControl::IsMenuKeyDown(AKey, AShift);
}

bool TCustomovBarComboControl::IsMenuKeyUp(WORD AKey, TShiftState AShift) const {
    return IsAltArrow(AKey, AShift) || TovBarEditControl::IsMenuKeyUp(AKey, AShift);
}

bool TCustomovBarComboControl::HandleMenuKeyDown(WORD AKey, TShiftState AShift) {
    if (!IsAltArrow(AKey, AShift)) return TovBarEditControl::HandleMenuKeyDown(AKey, AShift);
    // Opening or closing runs the item's code, which may destroy this control, so the base is
    // called only if the link still holds.
    TWeakLink<TovBarItemControl> self(this);
    SetDroppedDown(!FDroppedDown);
    // Counted as pressed inside, so that letting Alt go afterwards does not open the bar's menus.
    if (self) TovBarEditControl::HandleMenuKeyDown(AKey, AShift);
    return true;
}

bool TCustomovBarComboControl::HandleMenuKeyUp(WORD AKey, TShiftState AShift) {
    if (!IsAltArrow(AKey, AShift)) return TovBarEditControl::HandleMenuKeyUp(AKey, AShift);
    // The base sees the release to match the press it was given, but its answer is dropped: the
    // key counts as handled either way.
    TovBarEditControl::HandleMenuKeyUp(AKey, AShift);
    return true;
}

int TCustomovBarComboControl::PartAt(const TPoint& P) const {
    return HitTest(P);
}

void TCustomovBarComboControl::InnerWndProc(TMessage& AMessage) {
    TWeakLink<TovBarItemControl> self(this);
    // F4 toggles the list and is kept from the edit window.
    if (AMessage.Msg == WM_KEYDOWN && AMessage.WParam == VK_F4) {
        SetDroppedDown(!FDroppedDown);
        return;
    }
    TCustomovBarCombo* combo = Combo();
    // While the list is open the item decides which keys belong to it; those go to the list and
    // the edit never sees them. WParam is a virtual key in WM_KEYDOWN and WM_KEYUP but a character
    // code in WM_CHAR.
    if (FDroppedDown && combo != nullptr && IsKeyMessage(AMessage.Msg))
        if (HWND list = combo->GetDropDownWindow();
            list != nullptr && combo->CheckKeyForDropDownWindow(static_cast<WORD>(AMessage.WParam),
                                                                KeyDataToShiftState(AMessage.LParam))) {
            ::SendMessage(list, AMessage.Msg, AMessage.WParam, AMessage.LParam);
            return;
        }
    // Message and point are read before the base runs, because it gets the record by reference and
    // the control may be gone afterwards. For messages without a mouse position the point means
    // nothing and is not used.
    const UINT msg = AMessage.Msg;
    const TPoint p = InnerPointToBar(AMessage.LParam);
    TovBarEditControl::InnerWndProc(AMessage);
    // Without an editor nothing is typed: the window's caret would blink over the painted text.
    if (self && msg == WM_SETFOCUS && !ShowsEditor()) ::DestroyCaret();
    if (!self || !InnerWindowVisible()) return;
    const bool press = msg == WM_LBUTTONDOWN || msg == WM_LBUTTONDBLCLK;
    if (!press && msg != WM_LBUTTONUP) return;
    const int part = PartAt(p);
    // Without an editor the whole text field is the button.
    const bool onButton = part == ButtonPart || (!ShowsEditor() && part == TextFieldPart);
    HWND window = GetHandle();
    if (press) {
        // Remembers the state before the press. Closed: the press stores false and opens the list,
        // and the release leaves it open. Open: the press stores true and changes nothing, and a
        // release on the button closes it.
        FDroppedDownOnPress = FDroppedDown;
        if (!onButton) return;
        // The release comes back here, wherever the mouse goes meanwhile.
        if (window != nullptr && ::GetCapture() != window) ::SetCapture(window);
        if (!FDroppedDownOnPress) SetDroppedDown(true);
        return;
    }
    if (window != nullptr && ::GetCapture() == window) ::ReleaseCapture();
    if (self && onButton && FDroppedDownOnPress && FDroppedDown) SetDroppedDown(false);
    FDroppedDownOnPress = false;
}

// ---- The combo with a string list

TovBarCustomCombo* TovBarComboControl::StringCombo() const {
    return dynamic_cast<TovBarCustomCombo*>(Item());
}

void TovBarComboControl::SetLocalItemIndex(int AValue) {
    if (FLocalItemIndex == AValue) return;
    // Changes what is shown, not the item: its index stays until InnerWndProc commits this one.
    FLocalItemIndex = AValue;
    FFocusing = true;
    UpdateText();
    FFocusing = false;
    // Without an editor the entry is painted by the control, so new window text alone would not
    // show.
    if (!ShowsEditor()) Repaint();
}

void TovBarComboControl::UpdateText() {
    TovBarCustomCombo* combo = StringCombo();
    // An index of -1, or one past the end of a list that has shrunk, falls back to the base's
    // text.
    if (combo != nullptr && FLocalItemIndex >= 0 && FLocalItemIndex < combo->Items()->Count()) {
        SetText(combo->Items()->Strings(FLocalItemIndex));
        return;
    }
    TCustomovBarComboControl::UpdateText();
}

void TovBarComboControl::SetFocused(bool AValue) {
    // Stepping starts from the committed entry. This must precede the base call, which may create
    // the edit window and so run UpdateText, which reads the index.
    if (AValue && !Focused())
        if (TovBarCustomCombo* combo = StringCombo()) FLocalItemIndex = combo->ItemIndex();
    TCustomovBarComboControl::SetFocused(AValue);
}

void TovBarComboControl::InnerWndProc(TMessage& AMessage) {
    TovBarCustomCombo* combo = StringCombo();
    if (combo == nullptr || combo->ReadOnly) {
        TCustomovBarComboControl::InnerWndProc(AMessage);
        return;
    }
    // Is -1 for an empty list, so that Down and the commit below find no entry.
    const int last = combo->Items()->Count() - 1;
    if (AMessage.Msg == WM_KEYDOWN) {
        const auto key = static_cast<WORD>(AMessage.WParam);
        const TShiftState shift = KeyDataToShiftState(AMessage.LParam);
        const bool plain = !shift.Contains(ssShift) && !shift.Contains(ssCtrl) && !shift.Contains(ssAlt);
        // Plain arrows are swallowed even at either end of the list, so they do not move the
        // caret. With the list open they go on to the base, which offers them to the list.
        if (!IsDroppedDown() && plain && (key == VK_UP || key == VK_DOWN)) {
            if (key == VK_UP && FLocalItemIndex > 0) SetLocalItemIndex(FLocalItemIndex - 1);
            if (key == VK_DOWN && FLocalItemIndex < last) SetLocalItemIndex(FLocalItemIndex + 1);
            return;
        }
        if ((key == VK_RETURN || key == VK_TAB) && FLocalItemIndex >= 0 && FLocalItemIndex <= last) {
            TWeakLink<TovBarItemControl> self(this);
            // Commits only while the text is still the stepped string; if the user has typed over
            // it, the index is left alone and the base gets the key with the typed text.
            if (GetText() == combo->Items()->Strings(FLocalItemIndex)) combo->SetItemIndex(FLocalItemIndex);
            if (!self || !InnerWindowVisible()) return;
        }
    }
    if (AMessage.Msg == WM_MOUSEWHEEL) {
        // HIWORD is unsigned: one notch towards the user, -120, arrives as 65416, and the cast
        // restores the sign.
        const bool down = static_cast<short>(HIWORD(AMessage.WParam)) < 0;
        HWND list = IsDroppedDown() ? combo->GetDropDownWindow() : nullptr;
        // An open list scrolls by one line per message and the entry stays; a closed one steps by
        // one entry, held between 0 and last.
        if (list != nullptr)
            ::SendMessage(list, WM_VSCROLL, down ? SB_LINEDOWN : SB_LINEUP, 0);
        else if (down)
            SetLocalItemIndex(std::min(FLocalItemIndex + 1, last));
        else
            SetLocalItemIndex(std::max(FLocalItemIndex - 1, 0));
        return;
    }
    TCustomovBarComboControl::InnerWndProc(AMessage);
}

void TovBarComboControl::PaintFieldText(TovBarPainter* APainter, TuiCanvas* ACanvas, const TRect& AField) {
    TovBarCustomCombo* combo = StringCombo();
    if (combo == nullptr || !combo->DrawsEntries()) {
        TCustomovBarComboControl::PaintFieldText(APainter, ACanvas, AField);
        return;
    }
    // Without an editor the focused combo shows its entry selected, as a focused list would.
    const bool focused = Focused() && GetEnabled();
    TColor text = clWindowText, back = clWindow;
    APainter->EditGetColors(this, text, back);
    // The highlight colours replace the painter's, so they are set after EditGetColors.
    if (focused) {
        text = clHighlightText;
        back = clHighlight;
    }
    ACanvas->Font()->SetColor(text);
    ACanvas->SetBrushColor(back);
    // Keeps DrawEntry inside the field; the matching restore lets later painting reach beyond it
    // again.
    ACanvas->SaveClipRegion();
    ACanvas->IntersectClipRect(AField);
    ACanvas->FillRect(AField);
    TOwnerDrawState state{odComboBoxEdit};
    if (focused) {
        state.Include(odSelected);
        state.Include(odFocused);
    }
    if (!GetEnabled()) state.Include(odDisabled);
    // The entry is inset by one pixel on each side, while the background above fills the whole
    // field.
    const TRect entry = uiGrowRect(AField, -1, -1);
    combo->DrawEntry(APainter, ACanvas, focused ? FLocalItemIndex : combo->ItemIndex(), entry, state);
    ACanvas->RestoreClipRegion();
}
