#include "audio/KeptOrigins.h"

#include <mutex>
#include <sys/stat.h>
#include <vector>

namespace kept_origins_detail {

struct TWatch {
    std::uint64_t Device = 0, Inode = 0;
    std::function<void()> BeforeReplaced;
};

// Held while a watch is added or dropped and while the watches are called: a watch never goes while it
// is being called.
std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

std::vector<std::shared_ptr<TWatch>>& Watches() {
    static std::vector<std::shared_ptr<TWatch>> watches;
    return watches;
}

} // namespace kept_origins_detail

std::shared_ptr<void> WatchKeptOrigin(std::uint64_t Device, std::uint64_t Inode,
                                      std::function<void()> BeforeReplaced) {
    using namespace kept_origins_detail;
    auto watch = std::make_shared<TWatch>(TWatch{Device, Inode, std::move(BeforeReplaced)});
    {
        std::lock_guard lock(Lock());
        Watches().push_back(watch);
    }
    return std::shared_ptr<void>(nullptr, [watch](void*) {
        std::lock_guard lock(Lock());
        std::erase(Watches(), watch);
    });
}

void BeforeReplacingFile(const std::string& Path) {
    using namespace kept_origins_detail;
    struct stat info {};
    // A file that is not there yet is no file anything was read from.
    if (stat(Path.c_str(), &info) != 0) return;
    std::lock_guard lock(Lock());
    for (const std::shared_ptr<TWatch>& watch : Watches())
        if (watch->Device == std::uint64_t(info.st_dev) && watch->Inode == std::uint64_t(info.st_ino))
            watch->BeforeReplaced();
}
