/*
 * Keeps a number as formatted text and converts it at every access: ParseText strips the prefix
 * and reads, Clamp truncates and limits, FormatValue writes back. Two texts are in play, the
 * item's own (Value, SetText) and the one currently shown (CurValue, SetCurValue), and stepping
 * works on the latter. Since reading depends on the prefix and the value type, the setters for
 * these first read both numbers, then change the field, then rewrite the texts. The key handlers
 * add their own behaviour only while the active link's control has the keyboard.
 */
#include "ui/bars/extitems/BarSpinEdit.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/StrConvert.h"
#include "platform/win/WinKeys.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/extitems/SpinEditControl.h"

#include <cmath>
#include <cstdint>

namespace {

// The control of the item's active link while it has the keyboard.
TovBarSpinEditControl* FocusedControl(const TovBarSpinEdit* AItem) {
    TovBarItemLink* link = AItem->GetActiveItemLink();
    auto* control = link != nullptr ? dynamic_cast<TovBarSpinEditControl*>(link->Control()) : nullptr;
    return control != nullptr && control->Focused() ? control : nullptr;
}

} // namespace

TovBarSpinEdit::TovBarSpinEdit(TComponent* AOwner) : TovBarEdit(AOwner) {
    // Not `= "0"`: GCC 12 takes that assignment, once inlined here, for an overlapping copy (-Wrestrict).
    FText.assign(1, '0');
}

double TovBarSpinEdit::Round(double AValue) const {
    return FValueType == svtInteger ? std::trunc(AValue) : AValue;
}

double TovBarSpinEdit::Clamp(double AValue) const {
    AValue = Round(AValue);
    // Needs FMinValue <= FMaxValue, which the two range setters maintain by moving the other end
    // along.
    if (RangeActive()) AValue = std::min(std::max(AValue, FMinValue), FMaxValue);
    return AValue;
}

std::string TovBarSpinEdit::FormatValue(double AValue) const {
    const std::string number =
        FValueType == svtFloat ? FloatToStr(AValue) : IntToStr(static_cast<std::int64_t>(std::trunc(AValue)));
    return FPrefixPlace == ppStart ? FPrefix + number : number + FPrefix;
}

std::string TovBarSpinEdit::WithoutPrefix(const std::string& AText) const {
    if (FPrefix.empty()) return AText;
    std::string rest = AText;
    // Only the first occurrence goes, wherever it stands, so parsing does not depend on
    // FPrefixPlace, and a number typed without the prefix reads as well.
    if (const std::size_t at = rest.find(FPrefix); at != std::string::npos) rest.erase(at, FPrefix.size());
    return rest;
}

bool TovBarSpinEdit::IsNumberText(const std::string& AText) const {
    const std::string rest = WithoutPrefix(AText);
    if (FValueType == svtFloat) {
        double value = 0;
        return TryStrToFloat(rest, value);
    }
    std::int64_t value = 0;
    return TryStrToInt64(rest, value);
}

double TovBarSpinEdit::ParseText(const std::string& AText) const {
    const std::string rest = WithoutPrefix(AText);
    if (FValueType == svtFloat) {
        double value = 0;
        return TryStrToFloat(rest, value) ? value : FMinValue;
    }
    std::int64_t value = 0;
    // Text that is no whole number, "2.5" included, reads as FMinValue, which is 0 when no range
    // is set.
    return TryStrToInt64(rest, value) ? static_cast<double>(value) : FMinValue;
}

void TovBarSpinEdit::SetText(const std::string& AValue) {
    if (!IsNumberText(AValue)) return;
    // With a range of 0 to 10, "25" is stored as "10"; the rewriting also puts back a missing
    // prefix.
    TovBarEdit::SetText(FormatValue(Clamp(ParseText(AValue))));
}

void TovBarSpinEdit::SetValue(double AValue) {
    const double value = Clamp(AValue);
    if (value != Value()) TovBarEdit::SetText(FormatValue(value));
}

void TovBarSpinEdit::SetCurValue(double AValue) {
    const std::string text = FormatValue(Clamp(AValue));
    // Compares texts rather than numbers, so a field showing "007" is still rewritten as "7".
    if (text != GetCurText()) SetCurText(text);
}

void TovBarSpinEdit::Step(TovBarSpinEditButton AButton) {
    if (AButton == sbNone) return;
    SetCurValue(CurValue() + (AButton == sbUp ? FIncrement : -FIncrement));
    OnButtonClick(this, AButton);
}

void TovBarSpinEdit::SetIncrement(double AValue) {
    AValue = Round(AValue);
    // For whole numbers 0.4 has just been truncated to 0 and becomes 1; negative steps end up as 1
    // too, so sbUp cannot count downwards.
    if (FValueType == svtInteger ? AValue < 1 : AValue <= 0) AValue = 1;
    FIncrement = AValue;
}

void TovBarSpinEdit::SetMinValue(double AValue) {
    AValue = Round(AValue);
    if (AValue == FMinValue) return;
    FMinValue = AValue;
    if (FMaxValue < FMinValue) FMaxValue = FMinValue;
    // Both numbers are written back through the clamp of the new range: raising the minimum from 0
    // to 5 turns a text of "3" into "5".
    const double value = Value(), current = CurValue();
    SetValue(value);
    SetCurValue(current);
}

void TovBarSpinEdit::SetMaxValue(double AValue) {
    AValue = Round(AValue);
    if (AValue == FMaxValue) return;
    FMaxValue = AValue;
    if (FMinValue > FMaxValue) FMinValue = FMaxValue;
    const double value = Value(), current = CurValue();
    SetValue(value);
    SetCurValue(current);
}

void TovBarSpinEdit::Rebuild(double AValue, double ACurValue) {
    TovBarEdit::SetText(FormatValue(Clamp(AValue)));
    if (FocusedControl(this) != nullptr) SetCurText(FormatValue(Clamp(ACurValue)));
}

void TovBarSpinEdit::SetPrefix(const std::string& AValue) {
    if (AValue == FPrefix) return;
    // Must be read before FPrefix changes: with " kg" replaced by " g", the text "5 kg" would no
    // longer parse and the number would fall back to FMinValue.
    const double value = Value(), current = CurValue();
    FPrefix = AValue;
    Rebuild(value, current);
}

void TovBarSpinEdit::SetPrefixPlace(TovBarSpinEditPrefixPlace AValue) {
    if (AValue == FPrefixPlace) return;
    const double value = Value(), current = CurValue();
    FPrefixPlace = AValue;
    Rebuild(value, current);
}

void TovBarSpinEdit::SetValueType(TovBarSpinEditValueType AValue) {
    if (AValue == FValueType) return;
    const double value = Value(), current = CurValue();
    FValueType = AValue;
    // The text of a whole number is valid as a float too, so only the switch to integers goes on
    // to rewrite; there "2.5", read above while still a float, becomes "2".
    if (AValue != svtInteger) return;
    SetIncrement(FIncrement);
    FMinValue = Round(FMinValue);
    FMaxValue = Round(FMaxValue);
    Rebuild(value, current);
}

void TovBarSpinEdit::KeyDown(WORD& AKey, TShiftState AShift) {
    TovBarEdit::KeyDown(AKey, AShift);
    if (AKey != VK_UP && AKey != VK_DOWN) return;
    TovBarSpinEditControl* control = FocusedControl(this);
    if (control == nullptr || ReadOnly) return;
    const bool up = AKey == VK_UP;
    // The key is consumed even when a button is already pressed and no step follows.
    AKey = 0;
    if (control->PressedButton() >= 0) return;
    control->SetActiveButton(up ? TovBarSpinEditControl::UpButton : TovBarSpinEditControl::DownButton);
    Step(up ? sbUp : sbDown);
}

void TovBarSpinEdit::KeyUp(WORD& AKey, TShiftState AShift) {
    TovBarEdit::KeyUp(AKey, AShift);
    if (AKey != VK_UP && AKey != VK_DOWN) return;
    TovBarSpinEditControl* control = FocusedControl(this);
    if (control != nullptr && !ReadOnly && control->PressedButton() < 0) control->SetActiveButton(-1);
}

void TovBarSpinEdit::KeyPress(TKeyChar& AKey) {
    TovBarEdit::KeyPress(AKey);
    if (AKey == 0 || FocusedControl(this) == nullptr || ReadOnly) return;
    // Digits and the control characters of the field's own keys (Backspace, Ctrl+A, the clipboard's,
    // Ctrl+Z; the field passes over those it has no use for) always; a minus sign only where the range goes
    // below zero; the decimal separator only for numbers with a fraction.
    const bool accepted = (AKey >= '0' && AKey <= '9') || AKey < 0x20 || AKey == 0x7F ||
                          (AKey == '-' && FMinValue < 0) ||
                          (FValueType == svtFloat && AKey == TKeyChar(FormatSettings.DecimalSeparator));
    // The test sees one character, not its position, so "5-" can be typed where negatives are
    // allowed; SetText ignores such a text as a whole.
    if (!accepted) AKey = 0;
}
