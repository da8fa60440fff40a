#include "tests/source/process/SessionBus.h"

#include <fstream>

TSessionBus::TSessionBus(const TProgramUser& AUser)
    : FAddressFile(AUser.Root() + "session-bus.address"),
      FDaemon("/usr/bin/dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address"},
              AUser.Environment(""), FAddressFile) {}

testing::AssertionResult TSessionBus::AwaitAddress() {
    // The daemon's warnings come on the same file: the address is the line that names one.
    return AwaitProgress(FDaemon.Id(), "the session bus", [&] {
        std::ifstream file(FAddressFile);
        for (std::string line; std::getline(file, line);)
            if (line.rfind("unix:", 0) == 0 && !file.eof()) {
                FAddress = line;
                return true;
            }
        return false;
    });
}
