// The program's input context on the session's IBus daemon, over a private D-Bus connection of its own
// (libdbus): made with the capabilities of a client that draws the composition itself and follows focus.
// Calls that need the engine's answer wait for it only a short while; a daemon that does not answer in time
// is not asked again until its late answer arrives, so a stalled daemon never holds the window up. The key
// it answers late has reached the program as a plain key meanwhile: what the engine made of it (text,
// composition) is dropped, and the engine reset.
#pragma once

#include "platform/rtl/WinTypes.h"
#include "platform/win/IBusSignals.h"

#include <cstdint>
#include <string>
#include <vector>

struct DBusConnection;
struct DBusMessage;

namespace olva::win {

class TIBusInputContext {
public:
    // Connects to the daemon at `address` and makes the input context, waiting at most `waitMs` for each
    // answer; Connected() says whether it worked.
    TIBusInputContext(const std::string& address, int waitMs);
    ~TIBusInputContext();
    TIBusInputContext(const TIBusInputContext&) = delete;
    TIBusInputContext& operator=(const TIBusInputContext&) = delete;

    bool Connected() const;
    // Whether the daemon owes the answer to a call that timed out (it is not asked anything meanwhile).
    bool Stalled() const { return FLateSerial != 0; }
    // The connection's descriptor, readable when the daemon sent something; -1 when not connected.
    int Descriptor() const;

    enum class TAnswer { Taken, Passed, NoAnswer };
    // Hands a key to the engine (its key symbol, its hardware code as IBus counts them, the modifiers
    // with IBusReleaseMask for a release) and waits for its answer. The signals that arrive meanwhile
    // (the engine's commits and keys it hands back, before its answer) are added to `signals` in order.
    TAnswer ProcessKey(std::uint32_t keySymbol, std::uint32_t keyCode, std::uint32_t state,
                       std::vector<TIBusSignal>& signals);
    // The engine drops its composition; waits for that, adding the signals that come meanwhile.
    bool Reset(std::vector<TIBusSignal>& signals);
    void FocusIn();
    void FocusOut();
    // Where the caret is on the screen, for the engine's candidate window.
    void SetCursorLocation(const RECT& screen);
    // Whether messages read from the connection wait to be taken (the loop must not sleep on them).
    bool MessagesWaiting() const;
    // Reads what the daemon sent, without waiting, and adds its signals to `signals`.
    void TakeSignals(std::vector<TIBusSignal>& signals);

private:
    DBusMessage* NewCall(const char* method) const;
    // Sends `call` (taking it) and waits for its answer: the reply, or null (unref'd by the caller).
    DBusMessage* Await(DBusMessage* call, std::vector<TIBusSignal>& signals);
    void Send(DBusMessage* call);
    // Takes every message read so far: signals into `signals`; the reply with `serial` is returned.
    DBusMessage* TakeMessages(std::uint32_t serial, std::vector<TIBusSignal>& signals);
    bool Open(const std::string& address);
    // The late answer came: the daemon is asked again, and the engine drops what it made of that key.
    void Revived();

    DBusConnection* FConnection = nullptr;
    std::string FPath; // the input context's object path
    int FWaitMs;
    std::uint32_t FLateSerial = 0;
    std::uint32_t FResetSerial = 0; // the reset sent as the daemon answered again, until it is done
};

} // namespace olva::win
