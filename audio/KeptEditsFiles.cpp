#include "audio/KeptEditsFiles.h"

#include "audio/AudioError.h"
#include "audio/AudioFileLoader.h"
#include "audio/BlockStore.h"
#include "audio/KeptOriginCheck.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/FileUtils.h"

#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xxhash.h>

namespace kept_edits_files_detail {

constexpr const char* FolderPrefix = ".edits-";
// A folder this young without its lock may belong to a program that has not locked it yet.
constexpr time_t UnlockedSettleSeconds = 60;

// `count` bytes at `offset` of the open file, all of them.
bool ReadAll(int handle, void* data, std::int64_t count, std::int64_t offset) {
    auto* p = static_cast<char*>(data);
    while (count > 0) {
        const ssize_t n = pread(handle, p, std::size_t(count), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        offset += n;
        count -= n;
    }
    return true;
}

} // namespace kept_edits_files_detail

std::string AddKeptEditsFolderName(const std::string& Folder) {
    return IncludeTrailingPathDelimiter(Folder) + kept_edits_files_detail::FolderPrefix + "XXXXXX";
}

void SyncKeptEditsFolder(const std::string& Folder) {
    const int handle = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return;
    fsync(handle);
    close(handle);
}

void RemoveKeptEditsFolder(const std::string& Folder) {
    const std::string folder = IncludeTrailingPathDelimiter(Folder);
    if (DIR* entries = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(entries)) {
            const std::string name = entry->d_name;
            if (name != "." && name != "..") unlink((folder + name).c_str());
        }
        closedir(entries);
    }
    rmdir(folder.c_str());
}

std::vector<TKeptEdits> TKeptEdits::Abandoned(const std::string& Folder) {
    using namespace kept_edits_files_detail;
    std::vector<TKeptEdits> found;
    const std::string parent = IncludeTrailingPathDelimiter(Folder);
    for (const TFoundFile& entry :
         FindFiles(parent, std::string(FolderPrefix) + "??????", faDirectory | faHidden)) {
        if ((entry.Attr & faDirectory) == 0 || (entry.Attr & faSymLink) != 0) continue;
        const std::string folder = parent + entry.Name + "/";
        struct stat info {};
        if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid()) continue;
        const std::string lockPath = folder + KeptEditsLockName;
        const bool locked = access(lockPath.c_str(), F_OK) == 0;
        if (!locked && std::time(nullptr) - info.st_mtime < UnlockedSettleSeconds) continue;
        const int lock = open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (lock < 0) continue;
        if (flock(lock, LOCK_EX | LOCK_NB) != 0) { // a running copy holds it
            close(lock);
            continue;
        }
        found.push_back(TKeptEdits(folder, lock));
    }
    return found;
}

TKeptEdits::TKeptEdits(TKeptEdits&& Other) noexcept
    : FFolder(std::move(Other.FFolder)), FLock(std::exchange(Other.FLock, -1)) {}

TKeptEdits::~TKeptEdits() {
    if (FLock >= 0) close(FLock);
}

bool TKeptEdits::HasList() const {
    return access((FFolder + KeptEditsListName).c_str(), F_OK) == 0;
}

std::optional<TKeptEditsList> TKeptEdits::List() const {
    // Written whole by this program: a list past this size is none of its.
    const std::optional<std::string> text = ReadFileBytes(FFolder + KeptEditsListName, 256 << 20);
    if (!text) return std::nullopt;
    return ParseKeptEditsList(*text);
}

TSampleSequence TKeptEdits::Load(const TKeptEditsList& List, const std::string& TempFolder,
                                 std::int64_t MemoryLimit, const TProgressFunc& Progress) const {
    using kept_edits_files_detail::ReadAll;
    TSampleSequence decoded(List.Channels);
    std::shared_ptr<TBlockStore> store;
    bool fromOrigin = false;
    for (const TKeptSlice& slice : List.Slices)
        fromOrigin = fromOrigin || slice.FromOrigin;
    if (fromOrigin) {
        CheckKeptOriginFigures(List);
        TLoadOptions options;
        options.TempDirectory = TempFolder;
        options.MemoryLimitBytes = MemoryLimit;
        TLoadedAudio loaded = LoadAudioFile(List.Origin->Path, options, Progress);
        if (loaded.Samples.Channels() != List.Channels)
            throw EAudioError("the file they came from, \"" + List.Origin->Path + "\", reads otherwise now");
        CheckKeptOriginSamples(List, loaded.Samples);
        decoded = std::move(loaded.Samples);
        store = loaded.Store;
    } else {
        const std::int64_t bytes = List.Frames() * List.Channels * std::int64_t(sizeof(float));
        store = bytes > MemoryLimit
                    ? MakeFileBlockStore(TempFolder.empty() ? DefaultTempDirectory() : TempFolder)
                    : MakeMemoryBlockStore();
    }
    const int samples = open((FFolder + KeptEditsSamplesName).c_str(), O_RDONLY | O_CLOEXEC);
    if (samples < 0 && fromOrigin == false && !List.Slices.empty())
        throw EAudioError("their samples are gone");
    std::map<std::int64_t, std::shared_ptr<const TSampleBlock>> blocks;
    TSampleSequence result(List.Channels);
    try {
        for (const TKeptSlice& slice : List.Slices) {
            if (slice.FromOrigin) {
                if (slice.From + slice.Frames > decoded.Frames())
                    throw EAudioError("the file they came from, \"" + List.Origin->Path +
                                      "\", is shorter now");
                const TSampleSequence pieces = decoded.Sub(slice.From, slice.Frames).Scaled(slice.Gain);
                for (const TBlockSlice& piece : pieces.Slices())
                    result.AppendSlice(piece);
                continue;
            }
            std::shared_ptr<const TSampleBlock>& block = blocks[slice.Offset];
            if (!block) {
                const std::int64_t count = slice.BlockFrames * List.Channels;
                TSampleBuffer planar{std::size_t(count)};
                const std::int64_t bytes = count * std::int64_t(sizeof(float));
                if (samples < 0 || !ReadAll(samples, planar.Data(), bytes, slice.Offset) ||
                    XXH3_64bits(planar.Data(), std::size_t(bytes)) != slice.BlockHash)
                    throw EAudioError("their samples are damaged");
                block = TSampleBlock::Create(*store, std::move(planar), List.Channels, slice.BlockFrames);
            }
            result.AppendSlice(TBlockSlice{block, slice.From, slice.Frames, slice.Gain});
        }
    } catch (...) {
        if (samples >= 0) close(samples);
        throw;
    }
    if (samples >= 0) close(samples);
    return result;
}

void TKeptEdits::Remove() {
    RemoveKeptEditsFolder(FFolder);
}
