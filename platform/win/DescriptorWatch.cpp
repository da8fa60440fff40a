/*
 * Waits in a single poll call for the wake descriptor, the host's and clipboard's descriptors, the
 * watched ones and those of other loops' sources. PollWatches gathers them all, lets the sources
 * dispatch, then posts a message for each ready watch and pauses it until RearmDescriptorWatch.
 * The watches and sources are process-wide lists, which handlers may change while PollWatches is
 * running.
 */
#include "platform/win/DescriptorWatch.h"

#include "platform/win/LoopSources.h"
#include "platform/win/WinInternal.h"
#include "platform/win/WinUser.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace olva::win {

namespace descriptor_watch_detail {
struct Watch {
    // Identifiers start at 1, leaving 0 free for a failed WatchDescriptor and for the poll entries
    // that belong to no watch.
    int id = 0;
    int fd = -1;
    short events = 0;
    HWND hwnd = nullptr;
    UINT message = 0;
    bool paused = false;
};
std::vector<Watch>& Watches() {
    static std::vector<Watch> watches;
    return watches;
}
int NextId = 1;
std::vector<ILoopSource*>& LoopSources() {
    static std::vector<ILoopSource*> sources;
    return sources;
}
// A source served in the middle of its own work (it looked at the queue from there) is left alone.
ILoopSource* ServedSource = nullptr;
} // namespace descriptor_watch_detail

void AddLoopSource(ILoopSource* Source) {
    // Only the pointer is kept, so a source has to be removed before it is destroyed.
    descriptor_watch_detail::LoopSources().push_back(Source);
}

void RemoveLoopSource(ILoopSource* Source) {
    std::erase(descriptor_watch_detail::LoopSources(), Source);
}

bool HasLoopSources() {
    return !descriptor_watch_detail::LoopSources().empty();
}

int WatchDescriptor(int fd, short events, HWND hwnd, UINT message) {
    // F_GETFD changes nothing and fails on a descriptor that is not open.
    if (fd < 0 || fcntl(fd, F_GETFD) == -1 || !IsWindow(hwnd)) return 0;
    auto& watches = descriptor_watch_detail::Watches();
    watches.push_back({descriptor_watch_detail::NextId++, fd, events, hwnd, message, false});
    return watches.back().id;
}

bool UnwatchDescriptor(int watchId) {
    return std::erase_if(descriptor_watch_detail::Watches(), [&](auto& w) { return w.id == watchId; }) > 0;
}

void ResetWatches() {
    descriptor_watch_detail::Watches().clear();
}

bool HasWatches() {
    return !descriptor_watch_detail::Watches().empty();
}

bool RearmDescriptorWatch(int watchId) {
    for (auto& w : descriptor_watch_detail::Watches())
        if (w.id == watchId) {
            w.paused = false;
            return true;
        }
    return false;
}

void PollWatches(int timeoutMs, int hostDescriptor, int clipboardDescriptor) {
    using descriptor_watch_detail::ServedSource;
    auto& watches = descriptor_watch_detail::Watches();
    // Watches of destroyed windows go first, so their descriptors are not polled; the descriptors
    // themselves are not closed here.
    std::erase_if(watches, [](auto& w) { return !IsWindow(w.hwnd); });
    std::vector<pollfd> fds;
    std::vector<int> ids;
    WindowSystem& sys = Sys();
    // fds and ids run in parallel, and the wake descriptor must stay at index 0, where it is
    // looked for after the wait.
    fds.push_back(pollfd{sys.WakeFd, POLLIN, 0});
    ids.push_back(0);
    // The host's events are read by the presenter's next poll; readiness only ends the wait.
    for (int descriptor : {hostDescriptor, clipboardDescriptor})
        if (descriptor >= 0) {
            fds.push_back(pollfd{descriptor, POLLIN, 0});
            ids.push_back(0);
        }
    for (auto& w : watches)
        if (!w.paused) {
            fds.push_back(pollfd{w.fd, w.events, 0});
            ids.push_back(w.id);
        }
    // The other loops' sources: each one's descriptors after the watches, in the order they were added.
    struct TSourceSlice {
        ILoopSource* Source;
        std::size_t First, Count;
    };
    std::vector<TSourceSlice> slices;
    // The loop runs over a copy, so a source that adds or removes sources while preparing cannot
    // invalidate it.
    for (ILoopSource* source : std::vector<ILoopSource*>(descriptor_watch_detail::LoopSources())) {
        if (source == ServedSource) continue;
        // An index rather than a pointer, since later additions may reallocate fds.
        const std::size_t first = fds.size();
        // A source may change the timeout, for instance to 0 when it has events already queued;
        // the sources after it are then told there is no wait.
        source->PrepareWait(fds, timeoutMs, timeoutMs != 0);
        slices.push_back({source, first, fds.size() - first});
    }
    // The sources' entries get 0, so the last loop passes over them.
    ids.resize(fds.size(), 0);
    const int ready = poll(fds.data(), nfds_t(fds.size()), timeoutMs);
    // Runs before the test of ready, so sources are dispatched after a timeout too and can serve
    // events they had already queued.
    for (const TSourceSlice& slice : slices) {
        auto& sources = descriptor_watch_detail::LoopSources();
        // An earlier Dispatch may have removed this source, so its pointer is looked up before it
        // is used.
        if (std::find(sources.begin(), sources.end(), slice.Source) == sources.end()) continue;
        ILoopSource* const outer = ServedSource;
        ServedSource = slice.Source;
        slice.Source->Dispatch(fds.data() + slice.First, slice.Count);
        ServedSource = outer;
    }
    if (ready <= 0) return;
    if (fds[0].revents & POLLIN) {
        // Left unread, the wake bytes would make the next poll return at once.
        std::uint64_t drained;
        [[maybe_unused]] auto n = read(sys.WakeFd, &drained, sizeof drained);
    }
    for (std::size_t i = 1; i < fds.size(); ++i) {
        if (!fds[i].revents || ids[i] == 0) continue;
        // Looked up again by identifier, because a Dispatch above may have added or removed
        // watches; one that is gone posts nothing.
        for (auto& w : watches)
            if (w.id == ids[i] && !w.paused) {
                w.paused = true;
                PostMessage(w.hwnd, w.message, WPARAM(w.fd), LPARAM(fds[i].revents));
            }
    }
}

} // namespace olva::win
