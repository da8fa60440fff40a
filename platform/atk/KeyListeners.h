// The ATK utility's key-event listeners: the accessibility bridge registers one, which asks the
// registry's device-event controller, and through it the screen reader, whether the reader keeps the key.
// The bridge waits for that answer on the bus (serving the program's objects meanwhile), so a registry
// that does not answer would hold up every key: once an answer came late, keys go to the listeners no
// more until the registry answers a ping again, and until then a stalled registry costs the typing
// nothing.
#pragma once

#include "platform/vcl/accessibility/AccessibleElement.h"

#include <atk/atk.h>

namespace olva::atk_export {

// Installs the listeners' calls in the ATK utility class.
void InstallKeyListeners(AtkUtilClass* AUtil);
// The key to every listener; true when one of them keeps it.
bool TellKeyListeners(const a11y::TKeyStroke& AKey);
// Forgets the listeners and any ping under way (the bridge ended).
void ForgetKeyListeners();

// How long the listeners may take over a key before the registry is taken as stalled. Below the bridge's
// own wait for the registry's answer (half a second), which it ends without an answer: above it, a stalled
// registry would cost every key that wait, press and release alike, and a quick typist's keys would show
// seconds late.
constexpr int KeyAnswerWaitMs = 400;

} // namespace olva::atk_export
