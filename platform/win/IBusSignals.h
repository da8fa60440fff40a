// What an IBus input context tells its client, read from the D-Bus signals it sends: text to commit, a key
// handed back, and the composition (pre-edit) with its caret and the engine's marks (underline, the
// clause being converted shown highlighted).
#pragma once

#include "platform/win/InputComposition.h"

#include <cstdint>
#include <string>

struct DBusMessage;

namespace olva::win {

struct TIBusSignal {
    enum class TKind { Other, Commit, ForwardKey, Composition, ShowComposition, HideComposition };
    TKind Kind = TKind::Other;
    std::string Text;            // Commit: the committed text
    TComposition Composition;    // Composition: the pre-edit as it stands (empty when the engine hides it)
    bool Visible = false;        // Composition: whether the engine shows it
    std::uint32_t KeySymbol = 0; // ForwardKey
    std::uint32_t KeyCode = 0;
    std::uint32_t State = 0;
};

// The signal `message` is, when it is one of an input context's (interface
// org.freedesktop.IBus.InputContext) with the arguments it should carry; Other for anything else,
// a malformed one included.
TIBusSignal ReadIBusSignal(DBusMessage* message);

} // namespace olva::win
