// The session's IBus input method as the program's own client of it: keys go to the engine first, and
// what the engine does with them reaches the focused window in the order it was typed. Text it commits is
// typed (InjectText); a key it hands back reaches the program as that key, with its character where it
// types one; its composition is shown in the focused window (InjectComposition); the caret's place is told
// to it for its candidate window. A loop source: what the engine sends on its own (a candidate chosen with
// the mouse) is handled as the loop wakes for it. A daemon that goes away, or stops answering, lets the
// keys go on without it; one that answers again is used again, and one that went is looked for again now
// and then.
#pragma once

#include "platform/rtl/WinTypes.h"
#include "platform/win/IBusInputContext.h"
#include "platform/win/LoopSources.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace olva::win {

class TIBusInputMethod : public ILoopSource {
public:
    // Connects to the daemon at `address` (SessionIBusAddress when empty).
    explicit TIBusInputMethod(std::string address = {});
    ~TIBusInputMethod() override;
    TIBusInputMethod(const TIBusInputMethod&) = delete;
    TIBusInputMethod& operator=(const TIBusInputMethod&) = delete;

    // Whether the daemon was there at the start (the program then reaches it through this client alone).
    bool Started() const { return FStarted; }
    // A key of the host's (IBusForwardedKey.h's state bits, IBusReleaseMask for a release): true when the
    // engine took it, so the host's own events of that key must not reach the program.
    bool Key(std::uint32_t keySymbol, std::uint32_t keyCode, std::uint32_t state);
    // The program has the host's keyboard focus, or lost it.
    void Focus(bool in);
    // Where the caret is on the screen: told to the engine when it changed.
    void CaretAt(const RECT& screen);
    // The engine drops its composition, committing nothing of it.
    void CancelComposition();

    void PrepareWait(std::vector<pollfd>& Descriptors, int& TimeoutMs, bool AboutToSleep) override;
    void Dispatch(const pollfd* Descriptors, std::size_t Count) override;

    // How long a key waits for the engine's answer at most: long enough for an engine on a busy machine
    // (a stroke it misses goes to the program as a plain key), short enough that a stalled daemon costs
    // one key a moment.
    static constexpr int AnswerWaitMs = 1000;
    // How often a daemon that went away is looked for again, at most.
    static constexpr std::chrono::seconds ReconnectInterval{2};

private:
    void Handle(std::vector<TIBusSignal>& signals);
    // Connects again when the daemon went away and the last try is long enough ago.
    void ReconnectIfDue();
    void Connect();

    std::string FAddress; // as given; empty: the session's, looked up at each connection
    std::unique_ptr<TIBusInputContext> FContext;
    bool FStarted = false;
    bool FFocused = false;
    std::optional<RECT> FCaret; // the caret place last told
    TComposition FComposition;  // the engine's composition as it last gave it
    std::chrono::steady_clock::time_point FLastConnect{};
};

} // namespace olva::win
