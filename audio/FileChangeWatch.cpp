#include "audio/FileChangeWatch.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace file_change_watch_detail {

// File systems whose files others may change without the system here saying so: network file systems
// (another machine writes) and user-space ones (their own program does).
bool OthersChangeUnseen(const std::string& Path) {
    struct statfs system {};
    if (statfs(Path.c_str(), &system) != 0) return true;
    constexpr std::array<std::uint32_t, 9> unseen = {
        0x6969,     // NFS
        0x517B,     // SMB
        0xFF534D42, // CIFS
        0xFE534D42, // SMB2
        0x65735546, // FUSE
        0x01021997, // 9P
        0x00C36400, // Ceph
        0x5346414F, // AFS
        0x73757245, // Coda
    };
    for (const std::uint32_t type : unseen)
        if (std::uint32_t(system.f_type) == type) return true;
    return false;
}

// The folder `Path` is in, as written (".", where it names none).
std::string FolderOf(const std::string& Path) {
    const std::size_t slash = Path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : Path.substr(0, slash);
}

} // namespace file_change_watch_detail

TFileChangeWatch::TFileChangeWatch(const std::string& Path, std::function<void()> Changed)
    : FName(Path.substr(Path.find_last_of('/') == std::string::npos ? 0 : Path.find_last_of('/') + 1)),
      FChanged(std::move(Changed)) {
    using namespace file_change_watch_detail;
    if (OthersChangeUnseen(Path)) return;
    FNotices = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    FStop = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (FNotices < 0 || FStop < 0) return;
    // The file itself: written, its times or links changed, moved, deleted, its disk gone.
    FFile = inotify_add_watch(FNotices, Path.c_str(),
                              IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_MOVE_SELF | IN_DELETE_SELF);
    // Its name in its folder: another file put there, the name moved away; the folder itself moved.
    FFolder = inotify_add_watch(FNotices, FolderOf(Path).c_str(),
                                IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_MOVE_SELF |
                                    IN_DELETE_SELF | IN_ONLYDIR);
    if (FFile < 0 || FFolder < 0) return;
    try {
        FThread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        // No notice: the caller looks at the file itself.
    }
}

TFileChangeWatch::~TFileChangeWatch() {
    if (FThread.joinable()) {
        const std::uint64_t one = 1;
        while (write(FStop, &one, sizeof one) < 0 && errno == EINTR) {
        }
        FThread.join();
    }
    if (FNotices >= 0) close(FNotices);
    if (FStop >= 0) close(FStop);
}

bool TFileChangeWatch::MayHaveChanged(const char* Buffer, long Bytes) const {
    for (long at = 0; at < Bytes;) {
        const auto* notice = reinterpret_cast<const inotify_event*>(Buffer + at);
        at += long(sizeof(inotify_event) + notice->len);
        // The file's own notices, the folder's about itself and the system's (lost notices, a disk gone).
        if (notice->wd != FFolder || notice->len == 0 || (notice->mask & (IN_Q_OVERFLOW | IN_UNMOUNT)))
            return true;
        if (FName == notice->name) return true;
    }
    return false;
}

void TFileChangeWatch::Run() {
    alignas(inotify_event) char buffer[16 * 1024];
    pollfd waits[2] = {{FNotices, POLLIN, 0}, {FStop, POLLIN, 0}};
    for (;;) {
        if (poll(waits, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (waits[1].revents != 0) return;
        bool changed = false;
        for (;;) {
            const ssize_t n = read(FNotices, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            changed = MayHaveChanged(buffer, long(n)) || changed;
        }
        if (changed) FChanged();
    }
}
