/*
 * Talks to the IBus daemon over a private D-Bus connection that holds one input context. Key
 * events and resets wait a limited time for an answer, while focus, cursor and setup calls are
 * sent without expecting one. A call that times out leaves its serial in FLateSerial, and keys are
 * then reported as unanswered until the late reply turns up. That reply triggers a Reset, and
 * commits are discarded until the Reset is answered, so text from a key the program has already
 * handled is not entered twice.
 */
#include "platform/win/IBusInputContext.h"

#include <dbus/dbus.h>

#include <chrono>
#include <cstring>

namespace olva::win {

namespace {

constexpr const char* IBusService = "org.freedesktop.IBus";
constexpr const char* IBusPath = "/org/freedesktop/IBus";
constexpr const char* InputContextInterface = "org.freedesktop.IBus.InputContext";
// The client draws the composition itself, and tells the engine where its focus is.
constexpr dbus_uint32_t CapabilityPreeditText = 1u << 0;
constexpr dbus_uint32_t CapabilityFocus = 1u << 3;

bool IsReply(DBusMessage* message) {
    const int type = dbus_message_get_type(message);
    return type == DBUS_MESSAGE_TYPE_METHOD_RETURN || type == DBUS_MESSAGE_TYPE_ERROR;
}

} // namespace

TIBusInputContext::TIBusInputContext(const std::string& address, int waitMs) : FWaitMs(waitMs) {
    // Open can fail with the connection already established, so it is closed here. A private
    // connection must be closed before its last reference is dropped.
    if (!address.empty() && !Open(address) && FConnection != nullptr) {
        dbus_connection_close(FConnection);
        dbus_connection_unref(FConnection);
        FConnection = nullptr;
    }
}

TIBusInputContext::~TIBusInputContext() {
    if (FConnection == nullptr) return;
    // Send flushes, which blocks until the outgoing queue is written, so a daemon that already
    // owes an answer is not sent a farewell.
    if (dbus_connection_get_is_connected(FConnection) && !FPath.empty() && !Stalled()) {
        Send(dbus_message_new_method_call(IBusService, FPath.c_str(), InputContextInterface, "Destroy"));
    }
    dbus_connection_close(FConnection);
    dbus_connection_unref(FConnection);
}

// Runs the setup in a fixed order: Hello, create the context, subscribe to its signals, announce
// the capabilities. The first two are awaited because the later calls need the path they lead to;
// on false, the constructor cleans up the connection.
bool TIBusInputContext::Open(const std::string& address) {
    DBusError error;
    dbus_error_init(&error);
    FConnection = dbus_connection_open_private(address.c_str(), &error);
    dbus_error_free(&error);
    if (FConnection == nullptr) return false;
    // A daemon that goes away ends the connection, never the program.
    dbus_connection_set_exit_on_disconnect(FConnection, FALSE);
    std::vector<TIBusSignal> ignored;
    // A bus accepts no other call before Hello, and a privately opened connection does not send it
    // by itself.
    DBusMessage* hello = Await(dbus_message_new_method_call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                            "org.freedesktop.DBus", "Hello"),
                               ignored);
    if (hello == nullptr) return false;
    dbus_message_unref(hello);
    DBusMessage* create =
        dbus_message_new_method_call(IBusService, IBusPath, IBusService, "CreateInputContext");
    const char* client = "olva";
    dbus_message_append_args(create, DBUS_TYPE_STRING, &client, DBUS_TYPE_INVALID);
    DBusMessage* created = Await(create, ignored);
    if (created == nullptr) return false;
    const char* path = nullptr;
    // Await also returns error replies, hence the type check. The path points into the message, so
    // it must be copied into FPath before the message is released.
    if (dbus_message_get_type(created) == DBUS_MESSAGE_TYPE_METHOD_RETURN &&
        dbus_message_get_args(created, nullptr, DBUS_TYPE_OBJECT_PATH, &path, DBUS_TYPE_INVALID))
        FPath = path;
    dbus_message_unref(created);
    if (FPath.empty()) return false;
    // The bus delivers broadcast signals only to connections with a matching rule; naming the path
    // limits them to this context.
    const std::string rule =
        "type='signal',interface='" + std::string(InputContextInterface) + "',path='" + FPath + "'";
    DBusMessage* match = dbus_message_new_method_call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                      "org.freedesktop.DBus", "AddMatch");
    const char* ruleText = rule.c_str();
    dbus_message_append_args(match, DBUS_TYPE_STRING, &ruleText, DBUS_TYPE_INVALID);
    Send(match);
    DBusMessage* capabilities = NewCall("SetCapabilities");
    const dbus_uint32_t caps = CapabilityPreeditText | CapabilityFocus;
    dbus_message_append_args(capabilities, DBUS_TYPE_UINT32, &caps, DBUS_TYPE_INVALID);
    Send(capabilities);
    return true;
}

bool TIBusInputContext::Connected() const {
    return FConnection != nullptr && !FPath.empty() && dbus_connection_get_is_connected(FConnection);
}

// Returns -1 when there is nothing to poll. The connection keeps ownership of the descriptor, so a
// caller must not close it.
int TIBusInputContext::Descriptor() const {
    int fd = -1;
    if (!Connected() || !dbus_connection_get_unix_fd(FConnection, &fd)) return -1;
    return fd;
}

DBusMessage* TIBusInputContext::NewCall(const char* method) const {
    return dbus_message_new_method_call(IBusService, FPath.c_str(), InputContextInterface, method);
}

// Takes over the caller's reference to the call and releases it even when sending fails.
void TIBusInputContext::Send(DBusMessage* call) {
    if (call == nullptr) return;
    dbus_message_set_no_reply(call, TRUE);
    if (FConnection != nullptr && dbus_connection_send(FConnection, call, nullptr))
        dbus_connection_flush(FConnection);
    dbus_message_unref(call);
}

// Empties the incoming queue, appending the signals that count and returning the reply to
// `serial`, which the caller must release. Zero asks for no reply, as D-Bus never uses it as a
// serial.
DBusMessage* TIBusInputContext::TakeMessages(std::uint32_t serial, std::vector<TIBusSignal>& signals) {
    DBusMessage* reply = nullptr;
    while (DBusMessage* message = dbus_connection_pop_message(FConnection)) {
        if (IsReply(message)) {
            const std::uint32_t to = dbus_message_get_reply_serial(message);
            // Suppose call 12 timed out: its reply arrives here, Revived sends a Reset, say as 13,
            // and commits are dropped until the reply to 13 clears FResetSerial. Other signals
            // count again at once.
            if (to == FLateSerial) Revived();
            if (to == FResetSerial) FResetSerial = 0;
            if (serial != 0 && to == serial && reply == nullptr) {
                // Skipping the unref below passes this reference on to the caller.
                reply = message;
                continue;
            }
        } else if (TIBusSignal signal = ReadIBusSignal(message); signal.Kind != TIBusSignal::TKind::Other) {
            // While the daemon owes its answer, what it sends is what it made of the key the program has
            // had meanwhile; until the engine has dropped that, what it commits is that key's too.
            const bool stale = Stalled() || (FResetSerial != 0 && signal.Kind == TIBusSignal::TKind::Commit);
            if (!stale) signals.push_back(std::move(signal));
        }
        dbus_message_unref(message);
    }
    return reply;
}

void TIBusInputContext::Revived() {
    FLateSerial = 0;
    // The engine took the late key into its composition, or will commit it: it drops it.
    DBusMessage* reset = NewCall("Reset");
    dbus_uint32_t serial = 0;
    // Sent directly rather than through Send, which would mark it as needing no reply; that reply
    // is what ends the discarding of commits.
    if (reset != nullptr && dbus_connection_send(FConnection, reset, &serial)) {
        FResetSerial = serial;
        dbus_connection_flush(FConnection);
    }
    if (reset != nullptr) dbus_message_unref(reset);
}

// Consumes the call and returns its reply or error, or null on failure or timeout. Signals that
// arrive during the wait are still collected.
DBusMessage* TIBusInputContext::Await(DBusMessage* call, std::vector<TIBusSignal>& signals) {
    if (call == nullptr) return nullptr;
    dbus_uint32_t serial = 0;
    const bool sent = FConnection != nullptr && dbus_connection_send(FConnection, call, &serial);
    dbus_message_unref(call);
    if (!sent) return nullptr;
    using Clock = std::chrono::steady_clock;
    // The deadline is fixed once, so a stream of signals cannot prolong the wait: with 200 ms
    // allowed and 150 spent, the next read waits at most 50.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(FWaitMs);
    for (;;) {
        if (DBusMessage* reply = TakeMessages(serial, signals)) return reply;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0 || !dbus_connection_get_is_connected(FConnection)) break;
        if (!dbus_connection_read_write(FConnection, int(left))) break;
    }
    // The last read may have queued the reply just before the connection dropped, so the queue is
    // checked once more.
    if (DBusMessage* reply = TakeMessages(serial, signals)) return reply;
    // A closed connection can no longer deliver a late answer, so only a live one is marked as
    // owing it.
    if (dbus_connection_get_is_connected(FConnection)) FLateSerial = serial;
    return nullptr;
}

TIBusInputContext::TAnswer TIBusInputContext::ProcessKey(std::uint32_t keySymbol, std::uint32_t keyCode,
                                                         std::uint32_t state,
                                                         std::vector<TIBusSignal>& signals) {
    // A late answer that came since the loop last looked lets this key go to the engine again.
    if (Connected() && Stalled()) TakeSignals(signals);
    if (!Connected() || Stalled()) return TAnswer::NoAnswer;
    DBusMessage* call = NewCall("ProcessKeyEvent");
    const dbus_uint32_t symbol = keySymbol, code = keyCode, modifiers = state;
    dbus_message_append_args(call, DBUS_TYPE_UINT32, &symbol, DBUS_TYPE_UINT32, &code, DBUS_TYPE_UINT32,
                             &modifiers, DBUS_TYPE_INVALID);
    DBusMessage* reply = Await(call, signals);
    if (reply == nullptr) return TAnswer::NoAnswer;
    dbus_bool_t taken = FALSE;
    // An error reply counts as no answer, keeping Taken and Passed for what the engine actually
    // decided.
    const bool answered = dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_METHOD_RETURN &&
                          dbus_message_get_args(reply, nullptr, DBUS_TYPE_BOOLEAN, &taken, DBUS_TYPE_INVALID);
    dbus_message_unref(reply);
    if (!answered) return TAnswer::NoAnswer;
    return taken ? TAnswer::Taken : TAnswer::Passed;
}

bool TIBusInputContext::Reset(std::vector<TIBusSignal>& signals) {
    // Any reply makes this true, even an error. A timeout here leaves the context waiting for a
    // late answer, just as a key does.
    if (!Connected() || Stalled()) return false;
    DBusMessage* reply = Await(NewCall("Reset"), signals);
    if (reply == nullptr) return false;
    dbus_message_unref(reply);
    return true;
}

void TIBusInputContext::FocusIn() {
    if (Connected()) Send(NewCall("FocusIn"));
}

void TIBusInputContext::FocusOut() {
    if (Connected()) Send(NewCall("FocusOut"));
}

void TIBusInputContext::SetCursorLocation(const RECT& screen) {
    if (!Connected()) return;
    DBusMessage* call = NewCall("SetCursorLocation");
    // D-Bus wants position and size: left 10 and right 12 become x 10 and width 2.
    const dbus_int32_t x = screen.left, y = screen.top, w = screen.right - screen.left,
                       h = screen.bottom - screen.top;
    dbus_message_append_args(call, DBUS_TYPE_INT32, &x, DBUS_TYPE_INT32, &y, DBUS_TYPE_INT32, &w,
                             DBUS_TYPE_INT32, &h, DBUS_TYPE_INVALID);
    Send(call);
}

bool TIBusInputContext::MessagesWaiting() const {
    // Waiting for a reply can pull further messages off the socket into the queue, where polling
    // the descriptor would not reveal them.
    return FConnection != nullptr &&
           dbus_connection_get_dispatch_status(FConnection) == DBUS_DISPATCH_DATA_REMAINS;
}

void TIBusInputContext::TakeSignals(std::vector<TIBusSignal>& signals) {
    if (FConnection == nullptr) return;
    // Reads what is there without waiting, and sends what waits to go.
    dbus_connection_read_write(FConnection, 0);
    TakeMessages(0, signals);
}

} // namespace olva::win
