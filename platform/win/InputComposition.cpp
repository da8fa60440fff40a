#include "platform/win/InputComposition.h"

#include "platform/win/Presenter.h"
#include "platform/win/WinInternal.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"

#include <memory>

namespace olva::win {

namespace composition_detail {

// The composition shown now and the window it is shown in; both empty when none is.
struct CompositionState {
    TComposition Shown;
    HWND Window = nullptr;
};

CompositionState& State() {
    static CompositionState state;
    return state;
}

// Forgets the composition and tells its window, while it lives, that it ended.
void EndShown() {
    CompositionState& s = State();
    const HWND window = s.Window;
    s = CompositionState{};
    if (window != nullptr && IsWindow(window)) SendMessage(window, WM_IME_ENDCOMPOSITION, 0, 0);
}

void DropInHost() {
    if (IPresenter* presenter = CurrentPresenter()) presenter->CancelComposition();
}

} // namespace composition_detail

using namespace composition_detail;

void InjectComposition(const TComposition& composition) {
    WindowSystem& sys = Sys();
    RawInput raw;
    raw.kind = RawInput::Composition;
    raw.composition = std::make_shared<const TComposition>(composition);
    raw.time = TickNow();
    raw.sequence = sys.NextInputSequence++;
    sys.Input.push_back(raw);
}

void PrepareComposition(RawInput& raw) {
    WindowSystem& sys = Sys();
    raw.prepared = true;
    raw.msg = MSG{};
    raw.msg.pt = sys.CursorPos;
    raw.msg.time = raw.time;
    const bool ends = raw.composition == nullptr || raw.composition->Empty();
    if (ends) {
        // An end goes where the composition shows; with none shown there is nothing to end.
        raw.msg.hwnd = State().Window;
        raw.msg.message = WM_IME_ENDCOMPOSITION;
        raw.discard = raw.msg.hwnd == nullptr;
        return;
    }
    // What is composed goes where typed text would go: the focused window, never one that takes no input.
    Window* target = sys.Find(sys.Focus);
    if (target == nullptr || (TopLevelOf(target)->style & WS_DISABLED)) {
        raw.discard = true;
        return;
    }
    raw.msg.hwnd = sys.Focus;
    raw.msg.message = WM_IME_COMPOSITION;
    raw.msg.lParam = GCS_COMPSTR;
}

bool DeliverComposition(RawInput& raw, bool remove) {
    if (raw.discard) return false;
    if (!remove) return IsWindow(raw.msg.hwnd) == TRUE;
    CompositionState& s = State();
    if (raw.msg.message == WM_IME_ENDCOMPOSITION) {
        // The window hears the end as it is dispatched; it reads no composition from then on.
        if (s.Window != raw.msg.hwnd) return false;
        s = CompositionState{};
        return IsWindow(raw.msg.hwnd) == TRUE;
    }
    if (s.Window != nullptr && s.Window != raw.msg.hwnd) EndShown();
    if (!IsWindow(raw.msg.hwnd)) return false;
    const bool starts = s.Window == nullptr;
    s.Window = raw.msg.hwnd;
    s.Shown = *raw.composition;
    if (starts) SendMessage(raw.msg.hwnd, WM_IME_STARTCOMPOSITION, 0, 0);
    // The start's handler may have destroyed the window or moved the focus, ending the composition.
    return s.Window == raw.msg.hwnd && IsWindow(raw.msg.hwnd) == TRUE;
}

void EndCompositionLeaving(HWND window) {
    if (window == nullptr || State().Window != window) return;
    DropInHost();
    EndShown();
}

void ForgetCompositionOf(HWND window) {
    if (window == nullptr || State().Window != window) return;
    State() = CompositionState{};
    DropInHost();
}

void ResetComposition() {
    State() = CompositionState{};
}

const TComposition& CurrentComposition() {
    return State().Shown;
}

HWND CompositionWindow() {
    return State().Window;
}

void CancelComposition() {
    DropInHost();
    EndShown();
}

} // namespace olva::win
