/*
 * Carries keys to an IBus engine and turns what comes back into queued input. The signals that
 * arrive with a key's answer, during a reset or later through the loop all end in Handle, which
 * injects them as text, keys or compositions. Key runs Handle before it returns, so what the
 * engine sent is queued ahead of anything the caller then injects for that key. FContext is null
 * while no daemon is connected; a key is then reported as not taken, and Key and Focus try to
 * connect again through ReconnectIfDue.
 */
#include "platform/win/IBusInputMethod.h"

#include "platform/win/IBusAddress.h"
#include "platform/win/IBusForwardedKey.h"
#include "platform/win/Input.h"
#include "platform/win/InputComposition.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"

namespace olva::win {

namespace {

// A key the engine hands back, as the user's: pressed with the modifiers it names (those the keyboard
// does not hold already are held around it), typing its character where it types one.
void TypeForwardedKey(const TForwardedKey& key) {
    // With no virtual key there is nothing to press or release, so just the text, if there is one,
    // is typed.
    if (key.Vk == 0) {
        if (!key.Text.empty()) InjectText(key.Text);
        return;
    }
    if (key.Release) {
        InjectKey(key.Vk, false);
        return;
    }
    std::vector<int> held;
    // GetAsyncKeyState reads the table InjectKey changes at once, so a modifier that is down
    // already is neither pressed again here nor let go below.
    for (const auto& [wanted, vk] :
         {std::pair{key.Shift, VK_SHIFT}, std::pair{key.Control, VK_CONTROL}, std::pair{key.Alt, VK_MENU}})
        if (wanted && vk != key.Vk && (GetAsyncKeyState(vk) & 0x8000) == 0) {
            InjectKey(vk, true);
            held.push_back(vk);
        }
    InjectKey(key.Vk, true);
    // Has to follow the press directly: InjectKeyText ties the text to the key pressed last.
    if (!key.Text.empty()) InjectKeyText(key.Text);
    // With no modifier added, the key stays down until its release is injected. Otherwise it goes
    // up while the added modifiers are still held, and they follow in reverse: Shift, Control, key
    // go up as key, Control, Shift.
    if (held.empty()) return;
    InjectKey(key.Vk, false);
    for (auto vk = held.rbegin(); vk != held.rend(); ++vk)
        InjectKey(*vk, false);
}

} // namespace

TIBusInputMethod::TIBusInputMethod(std::string address) : FAddress(std::move(address)) {
    Connect();
    // Decided once: it stays true when the daemon goes away later, which is what lets
    // ReconnectIfDue try again.
    FStarted = FContext != nullptr;
    if (FStarted) AddLoopSource(this);
}

TIBusInputMethod::~TIBusInputMethod() {
    if (FStarted) RemoveLoopSource(this);
}

void TIBusInputMethod::Connect() {
    // Stamped before the try, so a failed one also starts the interval.
    FLastConnect = std::chrono::steady_clock::now();
    auto context =
        std::make_unique<TIBusInputContext>(FAddress.empty() ? SessionIBusAddress() : FAddress, AnswerWaitMs);
    FContext = context->Connected() ? std::move(context) : nullptr;
    if (!FContext) return;
    // A new context knows neither caret nor focus; forgetting the place makes the next CaretAt
    // send it even if unchanged.
    FCaret.reset();
    if (FFocused) FContext->FocusIn();
}

void TIBusInputMethod::ReconnectIfDue() {
    if (!FStarted || (FContext && FContext->Connected())) return;
    if (std::chrono::steady_clock::now() - FLastConnect < ReconnectInterval) return;
    // What was composed went with the daemon.
    if (!FComposition.Empty()) {
        FComposition = TComposition{};
        InjectComposition(FComposition);
    }
    Connect();
}

bool TIBusInputMethod::Key(std::uint32_t keySymbol, std::uint32_t keyCode, std::uint32_t state) {
    ReconnectIfDue();
    if (!FContext) return false;
    std::vector<TIBusSignal> signals;
    const auto answer = FContext->ProcessKey(keySymbol, keyCode, state, signals);
    Handle(signals);
    return answer == TIBusInputContext::TAnswer::Taken;
}

void TIBusInputMethod::Focus(bool in) {
    if (in == FFocused) return;
    FFocused = in;
    if (in) ReconnectIfDue();
    if (!FContext) return;
    if (in)
        FContext->FocusIn();
    else
        FContext->FocusOut();
}

void TIBusInputMethod::CaretAt(const RECT& screen) {
    if (!FContext || (FCaret && EqualRect(&*FCaret, &screen))) return;
    FCaret = screen;
    FContext->SetCursorLocation(screen);
}

void TIBusInputMethod::CancelComposition() {
    if (!FContext) return;
    std::vector<TIBusSignal> signals;
    FContext->Reset(signals);
    // An engine commits what it composed as it resets; dropped, the composition is committed nowhere.
    std::erase_if(signals, [](const TIBusSignal& s) { return s.Kind == TIBusSignal::TKind::Commit; });
    Handle(signals);
    // Cleared after Handle, as a Composition signal among those handled sets it again.
    FComposition = TComposition{};
}

void TIBusInputMethod::Handle(std::vector<TIBusSignal>& signals) {
    using TKind = TIBusSignal::TKind;
    for (TIBusSignal& s : signals) {
        switch (s.Kind) {
        case TKind::Commit:
            InjectText(s.Text);
            break;
        case TKind::ForwardKey:
            TypeForwardedKey(ForwardedKeyOf(s.KeySymbol, s.State));
            break;
        case TKind::Composition:
            // Kept even when not visible, so that a later ShowComposition has something to show.
            FComposition = std::move(s.Composition);
            InjectComposition(s.Visible ? FComposition : TComposition{});
            break;
        case TKind::ShowComposition:
            InjectComposition(FComposition);
            break;
        case TKind::HideComposition:
            InjectComposition(TComposition{});
            break;
        case TKind::Other:
            break;
        }
    }
}

void TIBusInputMethod::PrepareWait(std::vector<pollfd>& Descriptors, int& TimeoutMs, bool) {
    if (!FContext) return;
    if (const int fd = FContext->Descriptor(); fd >= 0) Descriptors.push_back(pollfd{fd, POLLIN, 0});
    // Signals read along with a key's answer are taken at once.
    if (FContext->MessagesWaiting()) TimeoutMs = 0;
}

void TIBusInputMethod::Dispatch(const pollfd* Descriptors, std::size_t Count) {
    if (!FContext || Count == 0) return;
    // Messages already read while a key waited for its answer no longer make the descriptor
    // readable.
    if (Descriptors[0].revents == 0 && !FContext->MessagesWaiting()) return;
    std::vector<TIBusSignal> signals;
    FContext->TakeSignals(signals);
    Handle(signals);
    if (!FContext->Connected()) FContext.reset();
}

} // namespace olva::win
