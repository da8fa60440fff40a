#include "platform/vcl/accessibility/RefreshCadence.h"

namespace olva::a11y {

bool TRefreshCadence::Due(std::uint64_t ANowMs, bool AAboutToSleep) {
    // A clock that went back (another tick source in a test) starts the interval afresh.
    const bool intervalOver = !FLooked || ANowMs < FLastMs || ANowMs - FLastMs >= FBusyIntervalMs;
    if (!AAboutToSleep && !intervalOver) return false;
    FLastMs = ANowMs;
    FLooked = true;
    return true;
}

} // namespace olva::a11y
