#include "platform/atk/RegistryPing.h"

#include <atspi/atspi.h>
#include <dbus/dbus.h>

namespace olva::atk_export {

struct TRegistryPing::TState {
    std::function<void()> Answered;
    DBusPendingCall* Pending = nullptr;
};

namespace {

bool Send(const std::shared_ptr<TRegistryPing::TState>& AState);

void Answered(DBusPendingCall* APending, void* AData) {
    // The state is held by the call until its answer: the ping itself may be gone.
    auto state = *static_cast<std::shared_ptr<TRegistryPing::TState>*>(AData);
    DBusMessage* reply = dbus_pending_call_steal_reply(APending);
    // No answer in the call's own time: the registry still stalls, and is asked again.
    const bool timedOut = !reply || dbus_message_is_error(reply, DBUS_ERROR_NO_REPLY);
    if (reply) dbus_message_unref(reply);
    dbus_pending_call_unref(state->Pending);
    state->Pending = nullptr;
    if (!state->Answered) return;
    // A registry that can no longer be asked is taken as having answered: nothing waits on it then.
    if (timedOut && Send(state)) return;
    auto answered = std::move(state->Answered);
    answered();
}

bool Send(const std::shared_ptr<TRegistryPing::TState>& AState) {
    DBusConnection* bus = atspi_get_a11y_bus();
    DBusMessage* message = dbus_message_new_method_call("org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                                                        DBUS_INTERFACE_PEER, "Ping");
    DBusPendingCall* pending = nullptr;
    const bool sent = bus && message &&
                      dbus_connection_send_with_reply(bus, message, &pending, DBUS_TIMEOUT_INFINITE) &&
                      pending;
    if (message) dbus_message_unref(message);
    if (!sent) return false;
    AState->Pending = pending;
    dbus_pending_call_set_notify(
        pending, Answered, new std::shared_ptr<TRegistryPing::TState>(AState),
        [](void* AData) { delete static_cast<std::shared_ptr<TRegistryPing::TState>*>(AData); });
    return true;
}

} // namespace

TRegistryPing::TRegistryPing(std::function<void()> AAnswered) : FState(std::make_shared<TState>()) {
    FState->Answered = std::move(AAnswered);
    FSent = Send(FState);
}

TRegistryPing::~TRegistryPing() {
    FState->Answered = nullptr;
    if (FState->Pending) {
        dbus_pending_call_cancel(FState->Pending);
        dbus_pending_call_unref(FState->Pending);
        FState->Pending = nullptr;
    }
}

} // namespace olva::atk_export
