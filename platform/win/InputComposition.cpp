#include "platform/win/InputComposition.h"

#include "platform/win/Presenter.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"

namespace olva::win {

namespace {

struct CompositionState {
    TComposition Shown;
    HWND Window = nullptr;
};

CompositionState& State() {
    static CompositionState state;
    return state;
}

void End() {
    CompositionState& s = State();
    const HWND window = s.Window;
    s.Shown = TComposition{};
    s.Window = nullptr;
    if (window != nullptr && IsWindow(window)) SendMessage(window, WM_IME_ENDCOMPOSITION, 0, 0);
}

} // namespace

void InjectComposition(const TComposition& composition) {
    CompositionState& s = State();
    if (composition.Empty()) {
        End();
        return;
    }
    const HWND focus = GetFocus();
    if (s.Window != nullptr && s.Window != focus) End();
    if (focus == nullptr) return;
    const bool starts = s.Window == nullptr;
    s.Window = focus;
    s.Shown = composition;
    if (starts) SendMessage(focus, WM_IME_STARTCOMPOSITION, 0, 0);
    if (s.Window == focus) SendMessage(focus, WM_IME_COMPOSITION, 0, GCS_COMPSTR);
}

const TComposition& CurrentComposition() {
    return State().Shown;
}

HWND CompositionWindow() {
    return State().Window;
}

void CancelComposition() {
    if (IPresenter* presenter = CurrentPresenter()) presenter->CancelComposition();
    End();
}

} // namespace olva::win
