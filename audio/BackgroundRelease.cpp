#include "audio/BackgroundRelease.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace background_release {

namespace detail {

struct TJob {
    std::shared_ptr<void> Owned;
    std::function<void()> After;
};

class TReleaser {
public:
    ~TReleaser() {
        {
            std::lock_guard lock(FMutex);
            FStop = true;
        }
        FChanged.notify_all();
        if (FThread.joinable()) FThread.join(); // what is still queued goes first
    }

    void Add(TJob job) {
        {
            std::lock_guard lock(FMutex);
            FJobs.push_back(std::move(job));
            if (!FThread.joinable()) {
                FThread = std::thread([this] { Run(); });
                FId = FThread.get_id();
            }
        }
        FChanged.notify_all();
    }

    void Wait() {
        std::unique_lock lock(FMutex);
        FChanged.wait(lock, [&] { return FJobs.empty() && !FBusy; });
    }

    bool OnThread() {
        std::lock_guard lock(FMutex);
        return std::this_thread::get_id() == FId;
    }

private:
    void Run() {
        std::unique_lock lock(FMutex);
        for (;;) {
            FChanged.wait(lock, [&] { return FStop || !FJobs.empty(); });
            if (FJobs.empty()) return; // stopped with nothing left
            TJob job = std::move(FJobs.front());
            FJobs.pop_front();
            FBusy = true;
            lock.unlock();
            job.Owned.reset();
            try {
                if (job.After) job.After();
            } catch (...) {
                // Giving back is best effort: what could not be given back goes with the process.
            }
            job = TJob{};
            lock.lock();
            FBusy = false;
            FChanged.notify_all();
        }
    }

    std::mutex FMutex;
    std::condition_variable FChanged;
    std::deque<TJob> FJobs;
    bool FBusy = false, FStop = false;
    std::thread::id FId;
    std::thread FThread; // started with the first job
};

TReleaser& Releaser() {
    // Ends with the process's other objects, after finishing what was handed over.
    static TReleaser releaser;
    return releaser;
}

} // namespace detail

void Release(std::shared_ptr<void> owned, std::function<void()> after) {
    detail::Releaser().Add({std::move(owned), std::move(after)});
}

void Wait() {
    detail::Releaser().Wait();
}

bool OnReleaseThread() {
    return detail::Releaser().OnThread();
}

} // namespace background_release
