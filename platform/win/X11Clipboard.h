// The desktop's clipboard on an X server (its CLIPBOARD selection) as the platform clipboard's host: what
// this program puts on the clipboard is offered to every client under the desktop's names for it (text
// as UTF8_STRING and its kin, a registered format under its own name), other clients' offers are read,
// data too long for one transfer go in increments (INCR), and text is handed to a clipboard manager,
// where one runs, when the program ends, so that it outlives the program.
//
// The selection is kept on a connection of its own, so that its events never mix with the windows'.
#pragma once

#include "platform/win/Clipboard.h"

#include <memory>

namespace olva::win {

class TX11Clipboard {
public:
    // Connects to the display the environment names; not Ready when there is none.
    TX11Clipboard();
    ~TX11Clipboard();
    TX11Clipboard(const TX11Clipboard&) = delete;
    TX11Clipboard& operator=(const TX11Clipboard&) = delete;

    bool Ready() const;
    // The connection's descriptor, readable when the server sends something; -1 when not ready.
    int Descriptor() const;
    // Handles what the server sent: other clients' requests for this program's data, the steps of their
    // long transfers, news of the clipboard's owner. Never waits for anything.
    void Service();
    // The platform clipboard's host over this connection; it must not outlive this object.
    ClipboardHost Host();

private:
    struct TState;
    std::unique_ptr<TState> F;
};

} // namespace olva::win
