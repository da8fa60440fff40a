// Sources of work that keep descriptors and deadlines of their own, as another library's event loop does,
// served by the message loop: before the loop looks at its queue or sleeps, each source adds the
// descriptors it waits on and may shorten the wait; after the wait it is handed them back with what fired,
// and does its work then, on the window's thread. A source is told whether the loop is about to sleep: the
// moment when the program has handled all it was given.
#pragma once

#include <poll.h>

#include <cstddef>
#include <vector>

namespace olva::win {

class ILoopSource {
public:
    virtual ~ILoopSource() = default;
    // Adds the descriptors to wait on; timeoutMs (-1: none) may be lowered. AboutToSleep: the queue is empty.
    virtual void PrepareWait(std::vector<pollfd>& Descriptors, int& TimeoutMs, bool AboutToSleep) = 0;
    // The descriptors PrepareWait added, with what fired on them (nothing, when the wait timed out).
    virtual void Dispatch(const pollfd* Descriptors, std::size_t Count) = 0;
};

// Sources are served in the order they were added; one removed while being served is not served again.
void AddLoopSource(ILoopSource* Source);
void RemoveLoopSource(ILoopSource* Source);
bool HasLoopSources();

} // namespace olva::win
