// The host's input method under the SDL presenter. Where the session's IBus daemon runs, the program is a
// client of it of its own (TIBusInputMethod): every key the host reads goes to the engine first, and the
// host's events of a key the engine took go no further. SDL's own IBus client would lose the keys an engine
// hands back and give it Ctrl and Alt keys as letters, so it is kept away while SDL's video starts (it
// reads the daemon's address from IBUS_ADDRESS, set then to none that answers), and so is the X input
// method, which would take every key a second time (XMODIFIERS names none then); both are put back right
// after, for the programs this one starts. Where no daemon runs, SDL's road stays: its text and its
// composition, and the caret's place told through SDL.
#pragma once

#include "platform/rtl/WinTypes.h"

#include <memory>
#include <optional>
#include <string>

union SDL_Event;

namespace olva::win {

class TIBusInputMethod;

class TSdlInputMethod {
public:
    TSdlInputMethod();
    ~TSdlInputMethod();
    TSdlInputMethod(const TSdlInputMethod&) = delete;
    TSdlInputMethod& operator=(const TSdlInputMethod&) = delete;

    // Connects to the session's daemon, if one runs; called before SDL's video starts.
    void Start();
    // Around SDL's video start: where the program's own client runs, SDL's ways to the input method are
    // closed for it.
    void BeforeHostStart();
    void AfterHostStart();
    // Whether the program's own client talks to the session's daemon.
    bool OwnClient() const;
    // A host event, before the presenter handles it: true when it must not reach the program (a key the
    // screen reader kept (HostKeyWatch.h) or the engine took, or SDL's composition, handed on as the window
    // system's). `enginesKeys`: keys go to the engine (no THostTextInputHold holds).
    bool Takes(const SDL_Event& event, bool enginesKeys);
    // After the host's events: the engine follows the program's focus and its caret.
    void Follow(bool focused);
    // The engine drops its composition, committing nothing.
    void CancelComposition();
    void Stop();

private:
    std::unique_ptr<TIBusInputMethod> FIBus;
    bool FDropKeyEvents = false; // the host's events of the key last read are the engine's
    std::optional<std::string> FSavedAddress, FSavedModifiers;
    bool FOverridden = false;
    std::optional<RECT> FHostCaret; // the caret place last told to SDL
};

} // namespace olva::win
