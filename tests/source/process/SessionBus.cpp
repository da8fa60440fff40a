/*
 * Runs a private dbus-daemon whose output goes to a file, and polls that file until the bus
 * address stands in it; a separate check probes for the daemon and the Python binding.
 */
#include "tests/source/process/SessionBus.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

TSessionBus::TSessionBus(const TProgramUser& AUser)
    : FAddressFile(AUser.Root() + "session-bus.address"),
      FDaemon("/usr/bin/dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address"},
              AUser.Environment(""), FAddressFile) {}

testing::AssertionResult TSessionBus::AwaitAddress() {
    // The daemon's warnings come on the same file: the address is the line that names one.
    return AwaitProgress(FDaemon.Id(), "the session bus", [&] {
        std::ifstream file(FAddressFile);
        // A last line without its newline sets eof, so a half-written address is left for the next
        // poll, which opens the file afresh.
        for (std::string line; std::getline(file, line);)
            if (line.rfind("unix:", 0) == 0 && !file.eof()) {
                FAddress = line;
                return true;
            }
        return false;
    });
}

bool HaveSessionClient(const std::string& Namespace, const std::string& Version) {
    // The files are checked first, so no shell starts without Python.
    return std::filesystem::exists("/usr/bin/dbus-daemon") && std::filesystem::exists("/usr/bin/python3") &&
           std::system(("/usr/bin/python3 -c 'import gi; gi.require_version(\"" + Namespace + "\", \"" +
                        Version + "\")' 2>/dev/null")
                           .c_str()) == 0;
}
