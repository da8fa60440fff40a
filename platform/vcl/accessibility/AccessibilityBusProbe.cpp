/*
 * Finds out over D-Bus whether accessibility is switched on, blocking the calling thread until it
 * is, until the stop descriptor fires or until the bus is lost. Environment variables can settle
 * the matter at once; otherwise a private connection to the session bus is opened and the change
 * signals are subscribed to. After that, asking for the current state alternates with sleeping
 * until a signal suggests that it may have changed. A signal is only a reason to ask again, never
 * the answer itself.
 */
#include "platform/vcl/accessibility/AccessibilityBusProbe.h"

#include <dbus/dbus.h>
#include <poll.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace olva::a11y {

namespace {

constexpr const char* LauncherName = "org.a11y.Bus";
constexpr const char* LauncherPath = "/org/a11y/bus";
constexpr const char* StatusInterface = "org.a11y.Status";

// A private connection, closed and let go with the object.
class TBusConnection {
public:
    explicit TBusConnection(const std::string& AAddress) {
        DBusError error;
        dbus_error_init(&error);
        FConnection = dbus_connection_open_private(AAddress.c_str(), &error);
        // A connection opened by address has to be registered with the bus by hand before it can
        // be used there. If that fails it is closed, so callers need only check Get() for null.
        if (FConnection && !dbus_bus_register(FConnection, &error)) Close();
        dbus_error_free(&error);
    }
    ~TBusConnection() { Close(); }
    TBusConnection(const TBusConnection&) = delete;
    TBusConnection& operator=(const TBusConnection&) = delete;
    DBusConnection* Get() const { return FConnection; }

    // The answer to a call, or null.
    DBusMessage* Call(DBusMessage* AMessage, int ATimeoutMs) {
        DBusError error;
        dbus_error_init(&error);
        DBusMessage* reply =
            dbus_connection_send_with_reply_and_block(FConnection, AMessage, ATimeoutMs, &error);
        // The question is released here whatever the outcome, so callers must not touch it
        // afterwards; a reply is theirs to release.
        dbus_message_unref(AMessage);
        dbus_error_free(&error);
        return reply;
    }

private:
    void Close() {
        if (!FConnection) return;
        // libdbus wants a private connection closed before its last reference goes. Clearing the
        // pointer lets the destructor call this again after a failed registration.
        dbus_connection_close(FConnection);
        dbus_connection_unref(FConnection);
        FConnection = nullptr;
    }
    DBusConnection* FConnection = nullptr;
};

// Puts the question to the bus itself, which answers without starting the launcher. No reply, or
// one of another type, counts as not running.
bool LauncherRuns(TBusConnection& ABus, int ATimeoutMs) {
    DBusMessage* question = dbus_message_new_method_call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                         "org.freedesktop.DBus", "NameHasOwner");
    // libdbus takes the address of each argument, for a string the address of the pointer, so the
    // constant needs a variable.
    const char* name = LauncherName;
    dbus_message_append_args(question, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
    DBusMessage* reply = ABus.Call(question, ATimeoutMs);
    if (!reply) return false;
    dbus_bool_t owned = FALSE;
    DBusError error;
    dbus_error_init(&error);
    dbus_message_get_args(reply, &error, DBUS_TYPE_BOOLEAN, &owned, DBUS_TYPE_INVALID);
    dbus_error_free(&error);
    dbus_message_unref(reply);
    return owned;
}

bool StatusSays(TBusConnection& ABus, const char* AProperty, int ATimeoutMs) {
    DBusMessage* question =
        dbus_message_new_method_call(LauncherName, LauncherPath, "org.freedesktop.DBus.Properties", "Get");
    // Never start the launcher for this question: one that does not run means no screen reader.
    dbus_message_set_auto_start(question, FALSE);
    const char* interface = StatusInterface;
    dbus_message_append_args(question, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING, &AProperty,
                             DBUS_TYPE_INVALID);
    DBusMessage* reply = ABus.Call(question, ATimeoutMs);
    if (!reply) return false;
    dbus_bool_t value = FALSE;
    // Get wraps the property in a variant, so a boolean is reached by stepping into it. Any other
    // shape leaves the value FALSE.
    DBusMessageIter iter, variant;
    if (dbus_message_iter_init(reply, &iter) && dbus_message_iter_get_arg_type(&iter) == DBUS_TYPE_VARIANT) {
        dbus_message_iter_recurse(&iter, &variant);
        if (dbus_message_iter_get_arg_type(&variant) == DBUS_TYPE_BOOLEAN)
            dbus_message_iter_get_basic(&variant, &value);
    }
    dbus_message_unref(reply);
    return value;
}

} // namespace

// A variable that is set but empty counts as unset. With XDG_RUNTIME_DIR=/run/user/1000 the result
// is "unix:path=/run/user/1000/bus", provided a socket exists there; an empty result means no bus
// was found.
std::string SessionBusAddress() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return address;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        const std::string socket = std::string(runtime) + "/bus";
        struct stat status {};
        if (::stat(socket.c_str(), &status) == 0 && S_ISSOCK(status.st_mode)) return "unix:path=" + socket;
    }
    return {};
}

namespace {

bool Enabled(TBusConnection& ABus, int ATimeoutMs) {
    // Either property is enough, and the later questions are skipped once the result is known.
    // Each has its own timeout, so with 2000 ms a silent launcher can hold this up for several
    // times that.
    return LauncherRuns(ABus, ATimeoutMs) &&
           (StatusSays(ABus, "IsEnabled", ATimeoutMs) || StatusSays(ABus, "ScreenReaderEnabled", ATimeoutMs));
}

// The signals that may switch accessibility on: the launcher's status changing, the launcher starting.
void HearChanges(TBusConnection& ABus) {
    for (const char* rule :
         {"type='signal',interface='org.freedesktop.DBus.Properties',member='PropertiesChanged',"
          "path='/org/a11y/bus',arg0='org.a11y.Status'",
          "type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',"
          "member='NameOwnerChanged',arg0='org.a11y.Bus'"})
        dbus_bus_add_match(ABus.Get(), rule, nullptr);
}

// Waits for a signal of the rules (true) or for the stop (false); false too when the bus goes.
bool AwaitSignal(TBusConnection& ABus, int AStop) {
    int descriptor = -1;
    if (!dbus_connection_get_unix_fd(ABus.Get(), &descriptor)) return false;
    for (;;) {
        // The queue is emptied before sleeping: signals that came in during a blocking call are
        // already in libdbus's queue and would not make the descriptor readable again.
        while (DBusMessage* message = dbus_connection_pop_message(ABus.Get())) {
            const bool heard =
                dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_SIGNAL &&
                (dbus_message_is_signal(message, "org.freedesktop.DBus.Properties", "PropertiesChanged") ||
                 dbus_message_is_signal(message, "org.freedesktop.DBus", "NameOwnerChanged"));
            dbus_message_unref(message);
            if (heard) return true;
        }
        if (!dbus_connection_get_is_connected(ABus.Get())) return false;
        pollfd descriptors[] = {{AStop, POLLIN, 0}, {descriptor, POLLIN, 0}};
        // An interrupted poll leaves both revents at 0, so the loop simply goes round again.
        if (::poll(descriptors, 2, -1) < 0 && errno != EINTR) return false;
        // Looked at before the bus, so a stop wins when both are ready.
        if (descriptors[0].revents) return false;
        // Timeout 0 reads what has arrived without blocking; the next round takes it from the
        // queue.
        if (descriptors[1].revents && !dbus_connection_read_write(ABus.Get(), 0)) return false;
    }
}

} // namespace

bool AwaitAccessibility(int AStop, int ATimeoutMs) {
    if (const char* off = std::getenv("NO_AT_BRIDGE"); off && std::strcmp(off, "1") == 0) return false;
    // A bus address given outright counts as a yes, without a question to the session bus.
    if (const char* bus = std::getenv("AT_SPI_BUS_ADDRESS"); bus && *bus) return true;
    const std::string address = SessionBusAddress();
    if (address.empty()) return false;
    TBusConnection session(address);
    if (!session.Get()) return false;
    // Subscribed before the first question, so a change between the answer and the wait is queued
    // rather than missed.
    HearChanges(session);
    while (!Enabled(session, ATimeoutMs))
        if (!AwaitSignal(session, AStop)) return false;
    return true;
}

} // namespace olva::a11y
