#include "audio/FileFingerprint.h"

#include "platform/rtl/FileUtils.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <xxhash.h>

namespace file_fingerprint_detail {

constexpr int kPieces = 16;
constexpr std::int64_t kPiece = 64 << 10;

std::int64_t ChangedNs(const struct stat& info) {
    return std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

// The hash of the size and of the pieces of the open file; nothing when a piece cannot be read.
std::optional<std::uint64_t> HashOf(int handle, std::int64_t size) {
    XXH3_state_t* state = XXH3_createState();
    if (state == nullptr) return std::nullopt;
    XXH3_64bits_reset(state);
    XXH3_64bits_update(state, &size, sizeof size);
    std::vector<char> piece(static_cast<std::size_t>(kPiece));
    // Evenly spread, the first at the start and the last at the end: a change of a header or of the
    // samples near the end shows as much as one in the middle.
    const int pieces = size <= kPiece * kPieces ? 1 : kPieces;
    bool read = true;
    for (int i = 0; i < pieces && read; ++i) {
        const std::int64_t at = pieces == 1 ? 0 : (size - kPiece) * i / (pieces - 1);
        const std::int64_t want = std::min<std::int64_t>(pieces == 1 ? size : kPiece, size - at);
        std::int64_t done = 0;
        while (done < want) {
            const std::int64_t chunk = std::min<std::int64_t>(want - done, kPiece);
            const ssize_t n = pread(handle, piece.data(), std::size_t(chunk), at + done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                read = false;
                break;
            }
            XXH3_64bits_update(state, piece.data(), std::size_t(n));
            done += n;
        }
    }
    const std::uint64_t hash = XXH3_64bits_digest(state);
    XXH3_freeState(state);
    if (!read) return std::nullopt;
    return hash;
}

} // namespace file_fingerprint_detail

std::optional<TFileFingerprint> TFileFingerprint::Take(const std::string& path) {
    using namespace file_fingerprint_detail;
    // A pipe or a device named here (a list read at a start names files) is no file to wait for or read.
    struct stat info {};
    const int handle = OpenRegularFile(path, 0, &info);
    if (handle < 0) return std::nullopt;
    std::optional<TFileFingerprint> print;
    if (const std::optional<std::uint64_t> hash = HashOf(handle, std::int64_t(info.st_size)))
        print = TFileFingerprint{path,  std::int64_t(info.st_size), ChangedNs(info),
                                 *hash, std::uint64_t(info.st_dev), std::uint64_t(info.st_ino)};
    close(handle);
    return print;
}

bool TFileFingerprint::Unchanged() const {
    struct stat info {};
    return stat(Path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && std::int64_t(info.st_size) == Size &&
           file_fingerprint_detail::ChangedNs(info) == ModifiedNs && std::uint64_t(info.st_dev) == Device &&
           std::uint64_t(info.st_ino) == Inode;
}

bool TFileFingerprint::Matches() const {
    const std::optional<TFileFingerprint> now = Take(Path);
    return now && now->Size == Size && now->ModifiedNs == ModifiedNs && now->Hash == Hash;
}
