// Whether a screen reader wants the program on the desktop's accessibility bus: a session bus is named
// (never started: no autolaunch), the bus launcher (org.a11y.Bus) runs on it and says accessibility is
// enabled (IsEnabled or ScreenReaderEnabled), now or later (a screen reader started after the program
// starts the launcher or switches it on, and the session bus tells so). NO_AT_BRIDGE=1 keeps the program
// off, as it keeps GTK programs off; AT_SPI_BUS_ADDRESS names an accessibility bus to use whatever the
// session says.
#pragma once

#include <string>

namespace olva::a11y {

// The session bus's address from the environment: DBUS_SESSION_BUS_ADDRESS, else the user's bus socket
// in XDG_RUNTIME_DIR; empty when neither names one.
std::string SessionBusAddress();
// Asks the session bus (at most ATimeoutMs for each question), then waits for it to say accessibility was
// switched on: true once it is, false when there is no session bus, it goes, or AStop (a descriptor)
// becomes readable. Blocks: called on a thread of its own.
bool AwaitAccessibility(int AStop, int ATimeoutMs);

} // namespace olva::a11y
