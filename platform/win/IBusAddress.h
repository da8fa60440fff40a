// Where the session's IBus daemon listens. The daemon writes its bus address into a file of the user's
// named after the machine and the display it serves (`$XDG_CONFIG_HOME/ibus/bus/<machine id>-<host>-<display
// number>`, else under ~/.config), one line `IBUS_ADDRESS=<address>`; IBUS_ADDRESS in the environment names
// the address directly instead. The pieces are kept apart so that each can be checked on its own.
#pragma once

#include <string>

namespace olva::win {

// The address file's name within the bus folder for the X display `display` (DISPLAY's value, as
// ":0", "host:1.0"); empty when the display names no number.
std::string IBusAddressFileName(const std::string& machineId, const std::string& display);
// The bus folder: `configHome`/ibus/bus, else `home`/.config/ibus/bus (an empty argument is unset).
std::string IBusBusFolder(const std::string& configHome, const std::string& home);
// The address the file's contents give (its IBUS_ADDRESS= line); empty when none.
std::string IBusAddressInFile(const std::string& contents);
// The daemon's address for this process's environment and display: IBUS_ADDRESS, else the address file's;
// empty when neither names one.
std::string SessionIBusAddress();

} // namespace olva::win
