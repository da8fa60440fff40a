#include "audio/KeptEditsFiles.h"

#include "audio/AudioError.h"
#include "audio/AudioFileLoader.h"
#include "audio/BlockStore.h"
#include "audio/KeptOriginCheck.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/FileUtils.h"

#include <algorithm>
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

// Closes a handle as it goes.
class TFileHandle {
public:
    explicit TFileHandle(int Handle) : FHandle(Handle) {}
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;
    ~TFileHandle() {
        if (FHandle >= 0) close(FHandle);
    }

private:
    int FHandle;
};

// Raises EKeptOriginMissing, saying what is missing, unless the file the list names is there as it was.
void CheckOrigin(const TKeptEditsList& List) {
    const TFileFingerprint& Origin = *List.Origin;
    struct stat info {};
    if (stat(Origin.Path.c_str(), &info) != 0)
        throw EKeptOriginMissing(
            "the file they came from, \"" + Origin.Path +
                "\", is not there (moved, deleted, or on a disk that is not mounted now)",
            Origin.Path, true);
    if (!S_ISREG(info.st_mode))
        throw EKeptOriginMissing("the file they came from, \"" + Origin.Path +
                                     "\", is no longer a file but a folder, a pipe or a device",
                                 Origin.Path, true);
    // A list that carries its stretches' hashes is checked by the samples the file gives, whatever its time.
    if (KeptOriginHashesEveryStretch(List) || Origin.Matches()) return;
    const std::optional<TFileFingerprint> now = TFileFingerprint::Take(Origin.Path);
    // Only its time differs: its bytes may well be the same, but nothing tells that they are.
    if (now && now->Size == Origin.Size && now->Hash == Origin.Hash)
        throw EKeptOriginMissing("the file they came from, \"" + Origin.Path +
                                     "\", has another modification time than when they were kept, so it "
                                     "cannot be told that its samples are the same",
                                 Origin.Path, false);
    throw EKeptOriginMissing("the file they came from, \"" + Origin.Path + "\", has changed since",
                             Origin.Path, false);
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

TKeptEdits& TKeptEdits::operator=(TKeptEdits&& Other) noexcept {
    if (this != &Other) {
        if (FLock >= 0) close(FLock);
        FFolder = std::move(Other.FFolder);
        FLock = std::exchange(Other.FLock, -1);
    }
    return *this;
}

TKeptEdits::~TKeptEdits() {
    if (FLock >= 0) close(FLock);
}

bool TKeptEdits::HasList() const {
    return access((FFolder + KeptEditsListName).c_str(), F_OK) == 0;
}

std::optional<TKeptEditsList> TKeptEdits::List() const {
    // Written whole by this program: a list past this size is none of its.
    // The folder's own file alone: a link in its place is no list of this program's.
    const std::optional<std::string> text = ReadFileBytes(FFolder + KeptEditsListName, 256 << 20, O_NOFOLLOW);
    if (!text) return std::nullopt;
    return ParseKeptEditsList(*text);
}

TSampleSequence TKeptEdits::Load(const TKeptEditsList& List, const std::string& TempFolder,
                                 std::int64_t MemoryLimit, const TProgressFunc& Progress,
                                 std::vector<TKeptEditsGap>* Gaps) const {
    using namespace kept_edits_files_detail;
    TSampleSequence decoded(List.Channels);
    std::shared_ptr<TBlockStore> store;
    bool fromOrigin = false;
    for (const TKeptSlice& slice : List.Slices)
        fromOrigin = fromOrigin || slice.FromOrigin;
    if (fromOrigin) {
        CheckOrigin(List);
        TLoadOptions options;
        options.TempDirectory = TempFolder;
        options.MemoryLimitBytes = MemoryLimit;
        // The file's decoding is most of the work: four fifths of the progress, the blocks the rest.
        const TProgressFunc decoding = [&Progress](int Percent) {
            if (Progress) Progress(Percent * 4 / 5);
        };
        TLoadedAudio loaded = LoadAudioFile(List.Origin->Path, options, decoding);
        if (loaded.Samples.Channels() != List.Channels)
            throw EKeptOriginMissing("the file they came from, \"" + List.Origin->Path +
                                         "\", reads otherwise now",
                                     List.Origin->Path, false);
        CheckKeptOriginSamples(List, loaded.Samples);
        decoded = std::move(loaded.Samples);
        store = loaded.Store;
    } else {
        const std::int64_t bytes = List.Frames() * List.Channels * std::int64_t(sizeof(float));
        store = bytes > MemoryLimit
                    ? MakeFileBlockStore(TempFolder.empty() ? DefaultTempDirectory() : TempFolder)
                    : MakeMemoryBlockStore();
    }
    // Only the folder's own regular file: a link out of it, a pipe or a device is taken for none.
    struct stat info {};
    const int samples = OpenRegularFile(FFolder + KeptEditsSamplesName, O_NOFOLLOW, &info);
    const TFileHandle closer(samples);
    const std::int64_t samplesBytes = samples < 0 ? 0 : std::int64_t(info.st_size);
    const std::int64_t frameBytes = std::int64_t(List.Channels) * std::int64_t(sizeof(float));
    std::map<std::int64_t, std::shared_ptr<const TSampleBlock>> blocks;
    TSampleSequence result(List.Channels);
    const std::int64_t total = std::max<std::int64_t>(1, List.Frames());
    const int firstPercent = fromOrigin ? 80 : 0;
    for (const TKeptSlice& slice : List.Slices) {
        if (Progress) Progress(firstPercent + int((100 - firstPercent) * (result.Frames() / double(total))));
        if (slice.FromOrigin) {
            if (slice.From > decoded.Frames() - slice.Frames)
                throw EKeptOriginMissing("the file they came from, \"" + List.Origin->Path +
                                             "\", is shorter now",
                                         List.Origin->Path, false);
            const TSampleSequence pieces = decoded.Sub(slice.From, slice.Frames).Scaled(slice.Gain);
            for (const TBlockSlice& piece : pieces.Slices())
                result.AppendSlice(piece);
            continue;
        }
        const auto known = blocks.find(slice.Offset);
        std::shared_ptr<const TSampleBlock> block = known == blocks.end() ? nullptr : known->second;
        if (known == blocks.end() || (block && block->Frames() != slice.BlockFrames)) {
            // The list's numbers were checked to fit in 64 bits; the file must hold the block too before
            // its size is taken for memory.
            const std::int64_t bytes = slice.BlockFrames * frameBytes;
            block = nullptr;
            if (samples >= 0 && slice.Offset <= samplesBytes - bytes) {
                TSampleBuffer planar{std::size_t(slice.BlockFrames * List.Channels)};
                if (ReadAll(samples, planar.Data(), bytes, slice.Offset) &&
                    XXH3_64bits(planar.Data(), std::size_t(bytes)) == slice.BlockHash)
                    block = TSampleBlock::Create(*store, std::move(planar), List.Channels, slice.BlockFrames);
            }
            blocks[slice.Offset] = block;
        }
        if (!block) {
            // What the block held is lost: its stretch alone is silence, the rest of the document stays.
            if (Gaps) Gaps->push_back(TKeptEditsGap{result.Frames(), slice.Frames});
            TSequenceBuilder silence(store, List.Channels);
            silence.AppendSilence(slice.Frames);
            const TSampleSequence silent = silence.Finish();
            for (const TBlockSlice& piece : silent.Slices())
                result.AppendSlice(piece);
            continue;
        }
        result.AppendSlice(TBlockSlice{block, slice.From, slice.Frames, slice.Gain});
    }
    return result;
}

void TKeptEdits::Remove() {
    RemoveKeptEditsFolder(FFolder);
}
