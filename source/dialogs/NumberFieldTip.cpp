/*
 * Answers a refused key in a digits-only edit with a hint window below the field. A form holds one
 * tip component, found again by its name, so all fields of the form share it and no global state
 * is needed. The key filter hides an earlier tip first, then judges the key and shows the tip
 * again on a refusal. While the tip is up, a timer polls for the reasons to take it away.
 */
#include "source/dialogs/NumberFieldTip.h"

#include "platform/rtl/Clock.h"
#include "platform/rtl/WeakLink.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/HintWindow.h"
#include "platform/vcl/Timer.h"
#include "platform/win/WinUser.h"

namespace number_field_tip_detail {

constexpr const char* TipName = "NumbersOnlyTip";
constexpr const char* TipText = "You can only type a number here.";
constexpr UINT LookEveryMs = 100;
constexpr std::uint64_t ShownMs = 4000;

// The tip of one window: its hint window, and the timer that takes it away once its field has lost the
// focus or its time is up.
class TNumbersOnlyTip : public TComponent {
public:
    explicit TNumbersOnlyTip(TComponent* AOwner) : TComponent(AOwner) {
        SetName(TipName);
        Window = new THintWindow(this);
        Timer = new TTimer(this);
        Timer->SetEnabled(false);
        Timer->SetInterval(LookEveryMs);
        Timer->OnTimer = TNotifyEvent([this](TObject*) { Look(); }, this);
    }
    void Show(TWinControl* Field) {
        RECT rect = Window->CalcHintRect(320, TipText, nullptr);
        const POINT below = Field->ClientToScreen(POINT{0, Field->Height() + 2});
        ::OffsetRect(&rect, below.x, below.y);
        Window->ActivateHint(rect, TipText);
        FField = Field;
        FShownAt = CurrentClock().TickCount64();
        Showing = true;
        Timer->SetEnabled(true);
    }
    void Hide() {
        Timer->SetEnabled(false);
        // Hide runs at every key, so the window handle is released only when a tip is up.
        if (!Showing) return;
        Showing = false;
        Window->ReleaseHandle();
    }

    THintWindow* Window = nullptr;
    TTimer* Timer = nullptr;
    bool Showing = false;

private:
    void Look() {
        // Checked every 100 ms: a tip shown at tick 10000 goes at the first look at 14000 or
        // later. FField is tested first, because the field may be gone before its tip.
        if (!FField || !FField->Focused() || CurrentClock().TickCount64() - FShownAt >= ShownMs) Hide();
    }
    TWeakLink<TWinControl> FField;
    std::uint64_t FShownAt = 0;
};

// Hiding and asking pass Make as false, so they create nothing. A new tip is owned by the form,
// which frees it; a field on no form gives null.
TNumbersOnlyTip* TipOf(TWinControl* Field, bool Make) {
    TCustomForm* form = GetParentForm(Field);
    if (form == nullptr) return nullptr;
    if (auto* tip = dynamic_cast<TNumbersOnlyTip*>(form->FindComponent(TipName))) return tip;
    return Make ? new TNumbersOnlyTip(form) : nullptr;
}

} // namespace number_field_tip_detail

using namespace number_field_tip_detail;

void ShowNumbersOnlyTip(TWinControl* Field) {
    TNumbersOnlyTip* tip = TipOf(Field, true);
    if (tip == nullptr) return;
    tip->Show(Field);
}

void HideNumbersOnlyTip(TWinControl* Field) {
    if (TNumbersOnlyTip* tip = TipOf(Field, false)) tip->Hide();
}

bool NumbersOnlyTipShowing(TWinControl* Field) {
    TNumbersOnlyTip* tip = TipOf(Field, false);
    return tip != nullptr && tip->Showing;
}

void DigitsOnlyKeyPress(TEdit* Edit, TKeyChar& Key) {
    HideNumbersOnlyTip(Edit);
    // Codes below 0x20 are control characters such as Backspace (8) and must pass, or editing
    // would stop working. A letter falls through and becomes 0, which the edit takes as no key.
    if (Key < 0x20 || (Key >= '0' && Key <= '9')) return;
    Key = 0;
    ShowNumbersOnlyTip(Edit);
}

void TakeDigitsOnly(TEdit* Edit) {
    Edit->OnKeyPress =
        TKeyPressEvent([Edit](TObject*, TKeyChar& Key) { DigitsOnlyKeyPress(Edit, Key); }, Edit);
}
