// When the program looks for what changed for a screen reader: each time the window's thread is about to
// sleep, and, while it never sleeps, at least once a busy interval. A program that redraws without a
// pause (the waveform's play cursor on a slow or loaded machine) would otherwise tell a reader nothing
// until it rests: "Playing" would never be heard, and neither would "Stopped", the state being the same
// again by then.
#pragma once

#include <cstdint>

namespace olva::a11y {

class TRefreshCadence {
public:
    explicit TRefreshCadence(std::uint64_t ABusyIntervalMs) : FBusyIntervalMs(ABusyIntervalMs) {}
    // Whether to look now; a look counts from ANowMs on.
    bool Due(std::uint64_t ANowMs, bool AAboutToSleep);

private:
    std::uint64_t FBusyIntervalMs;
    std::uint64_t FLastMs = 0;
    bool FLooked = false;
};

} // namespace olva::a11y
