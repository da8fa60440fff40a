/*
 * Finds the address by trying the environment first, then a file whose folder and name are built
 * from environment values and the machine id. Each step reports failure as an empty string, so an
 * unset variable, an unreadable file or a malformed display ends in an empty address rather than
 * an error.
 */
#include "platform/win/IBusAddress.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace olva::win {

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string FileContents(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

// The machine's id as the session bus knows it.
std::string MachineId() {
    // A file that cannot be read counts as empty, so the second path is tried when the first
    // yields nothing.
    for (const char* path : {"/var/lib/dbus/machine-id", "/etc/machine-id"})
        if (std::string id = Trimmed(FileContents(path)); !id.empty()) return id;
    return "";
}

} // namespace

std::string IBusAddressFileName(const std::string& machineId, const std::string& display) {
    const std::size_t colon = display.rfind(':');
    if (machineId.empty() || colon == std::string::npos) return "";
    const std::string host = colon == 0 ? "unix" : display.substr(0, colon);
    // For "host:1.0" the colon is at 4 and the dot at 6, so one character, "1", is taken. For ":0"
    // find returns npos, the count stays huge, and substr stops at the end of the string.
    const std::string number = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return "";
    return machineId + "-" + host + "-" + number;
}

std::string IBusBusFolder(const std::string& configHome, const std::string& home) {
    if (!configHome.empty()) return configHome + "/ibus/bus";
    if (!home.empty()) return home + "/.config/ibus/bus";
    return "";
}

std::string IBusAddressInFile(const std::string& contents) {
    static const std::string key = "IBUS_ADDRESS=";
    std::istringstream lines(contents);
    for (std::string line; std::getline(lines, line);)
        if (line.compare(0, key.size(), key) == 0) return Trimmed(line.substr(key.size()));
    return "";
}

std::string SessionIBusAddress() {
    if (std::string address = Environment("IBUS_ADDRESS"); !address.empty()) return address;
    const std::string folder = IBusBusFolder(Environment("XDG_CONFIG_HOME"), Environment("HOME"));
    const std::string name = IBusAddressFileName(MachineId(), Environment("DISPLAY"));
    if (folder.empty() || name.empty()) return "";
    return IBusAddressInFile(FileContents(folder + "/" + name));
}

} // namespace olva::win
