#include "audio/KeptOrigins.h"

#include <mutex>
#include <sys/stat.h>
#include <vector>

namespace kept_origins_detail {

struct TWatch {
    std::uint64_t Device = 0, Inode = 0;
    std::function<void()> BeforeReplaced;
};

// The watches, and the lock held while one is added or dropped and while they are called: a watch never
// goes while it is being called. Never destroyed: documents are let go of on other threads while the
// process ends, and their watches go with them after the exit's destructors have run.
struct TWatches {
    std::mutex Lock;
    std::vector<std::shared_ptr<TWatch>> List;
};

TWatches& Watches() {
    static TWatches* watches = new TWatches();
    return *watches;
}

} // namespace kept_origins_detail

std::shared_ptr<void> WatchKeptOrigin(std::uint64_t Device, std::uint64_t Inode,
                                      std::function<void()> BeforeReplaced) {
    using namespace kept_origins_detail;
    auto watch = std::make_shared<TWatch>(TWatch{Device, Inode, std::move(BeforeReplaced)});
    {
        TWatches& watches = Watches();
        std::lock_guard lock(watches.Lock);
        watches.List.push_back(watch);
    }
    return std::shared_ptr<void>(nullptr, [watch](void*) {
        TWatches& watches = Watches();
        std::lock_guard lock(watches.Lock);
        std::erase(watches.List, watch);
    });
}

void BeforeReplacingFile(const std::string& Path) {
    using namespace kept_origins_detail;
    struct stat info {};
    // A file that is not there yet is no file anything was read from.
    if (stat(Path.c_str(), &info) != 0) return;
    TWatches& watches = Watches();
    std::lock_guard lock(watches.Lock);
    for (const std::shared_ptr<TWatch>& watch : watches.List)
        if (watch->Device == std::uint64_t(info.st_dev) && watch->Inode == std::uint64_t(info.st_ino))
            watch->BeforeReplaced();
}
