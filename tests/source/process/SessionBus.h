// A D-Bus session bus of the test's own, ended with it, as a desktop session starts one: the address it
// listens on, once it printed it.
#pragma once

#include "tests/source/process/ProgramProcess.h"
#include "tests/source/process/ProgramUser.h"

#include <gtest/gtest.h>

#include <string>

class TSessionBus {
public:
    explicit TSessionBus(const TProgramUser& AUser);
    testing::AssertionResult AwaitAddress();
    const std::string& Address() const { return FAddress; }

private:
    std::string FAddressFile, FAddress;
    TProgramProcess FDaemon;
};

// Whether a test client of the session can run: the session bus's daemon, Python and the desktop library
// `Namespace` at `Version` through its introspection binding.
bool HaveSessionClient(const std::string& Namespace, const std::string& Version);
