#include "platform/win/HostKeyWatch.h"

#include <utility>

namespace olva::win {

namespace {
THostKeyWatcher& Watcher() {
    static THostKeyWatcher watcher;
    return watcher;
}
} // namespace

void WatchHostKeys(THostKeyWatcher AWatcher) {
    Watcher() = std::move(AWatcher);
}

bool HostKeyKept(const THostKeyEvent& AKey) {
    // A copy: the watcher may replace itself while it runs.
    const THostKeyWatcher watcher = Watcher();
    return watcher && watcher(AKey);
}

} // namespace olva::win
