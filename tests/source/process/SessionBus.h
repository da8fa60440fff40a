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
