#include "platform/atk/KeyListeners.h"

#include <atspi/atspi.h>
#include <dbus/dbus.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace olva::atk_export {

namespace {

// The Control modifier's bit in a key's state.
constexpr std::uint32_t ControlMask = 1u << 2;

struct TListener {
    AtkKeySnoopFunc Function;
    gpointer Data;
};

std::map<guint, TListener> Listeners;
guint LastId = 0;
bool Stalled = false;
DBusPendingCall* Ping = nullptr;

guint AddKeyEventListener(AtkKeySnoopFunc AListener, gpointer AData) {
    if (!AListener) return 0;
    Listeners.emplace(++LastId, TListener{AListener, AData});
    return LastId;
}

void RemoveKeyEventListener(guint AId) {
    Listeners.erase(AId);
}

void SendPing();

void PingAnswered(DBusPendingCall* APending, void*) {
    DBusMessage* reply = dbus_pending_call_steal_reply(APending);
    // No answer in the ping's own time: the registry still stalls, and is asked again.
    const bool timedOut = !reply || (dbus_message_get_type(reply) == DBUS_MESSAGE_TYPE_ERROR &&
                                     dbus_message_is_error(reply, DBUS_ERROR_NO_REPLY));
    if (reply) dbus_message_unref(reply);
    dbus_pending_call_unref(Ping);
    Ping = nullptr;
    if (timedOut)
        SendPing();
    else
        Stalled = false;
}

// Asks the registry for a sign of life; its answer lets the keys go to the listeners again.
void SendPing() {
    DBusConnection* bus = atspi_get_a11y_bus();
    DBusMessage* message = dbus_message_new_method_call("org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                                                        DBUS_INTERFACE_PEER, "Ping");
    if (!bus || !message) {
        if (message) dbus_message_unref(message);
        Stalled = false;
        return;
    }
    DBusPendingCall* pending = nullptr;
    if (dbus_connection_send_with_reply(bus, message, &pending, DBUS_TIMEOUT_INFINITE) && pending) {
        Ping = pending;
        dbus_pending_call_set_notify(pending, PingAnswered, nullptr, nullptr);
    } else {
        Stalled = false;
    }
    dbus_message_unref(message);
}

// The key's words as toolkits give them: its character when it is a visible one (or Ctrl is held),
// otherwise its symbol's name, which readers match their commands with.
std::string EventString(const a11y::TKeyStroke& AKey) {
    const bool visible = !AKey.Text.empty() && g_unichar_isgraph(g_utf8_get_char(AKey.Text.c_str()));
    if (!AKey.Text.empty() && (visible || (AKey.State & ControlMask) != 0)) return AKey.Text;
    return AKey.Name;
}

} // namespace

void InstallKeyListeners(AtkUtilClass* AUtil) {
    AUtil->add_key_event_listener = AddKeyEventListener;
    AUtil->remove_key_event_listener = RemoveKeyEventListener;
}

bool TellKeyListeners(const a11y::TKeyStroke& AKey) {
    if (Listeners.empty() || Stalled) return false;
    std::string text = EventString(AKey);
    AtkKeyEventStruct event{};
    event.type = AKey.Pressed ? ATK_KEY_EVENT_PRESS : ATK_KEY_EVENT_RELEASE;
    event.state = guint(AKey.State);
    event.keyval = guint(AKey.Symbol);
    event.length = gint(text.size());
    event.string = text.data();
    event.keycode = guint16(AKey.Code);
    event.timestamp = guint32(AKey.Time);
    const auto start = std::chrono::steady_clock::now();
    bool kept = false;
    // A copy: a listener may remove itself or another while it runs.
    const std::map<guint, TListener> listeners = Listeners;
    for (const auto& [id, listener] : listeners)
        if (Listeners.count(id) && listener.Function(&event, listener.Data)) kept = true;
    if (std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(KeyAnswerWaitMs) && !Ping) {
        Stalled = true;
        SendPing();
    }
    return kept;
}

void ForgetKeyListeners() {
    Listeners.clear();
    if (Ping) {
        dbus_pending_call_cancel(Ping);
        dbus_pending_call_unref(Ping);
        Ping = nullptr;
    }
    Stalled = false;
}

} // namespace olva::atk_export
