// Blocks whose samples live in one unlinked temporary file, so that a document larger than memory can
// be edited; or, while its edits are kept on the disk, in the kept edits' samples file, which then holds
// them once for both.
#include "audio/AudioError.h"
#include "audio/BlockFile.h"
#include "audio/BlockStore.h"

#include <mutex>
#include <vector>
#include <xxhash.h>

namespace file_store_detail {

class TFileSamples final : public TStoredSamples {
public:
    TFileSamples(std::shared_ptr<TBlockFile> file, std::int64_t offset, int channels, std::int64_t frames,
                 std::uint64_t hash = 0)
        : FFile(std::move(file)), FOffset(offset), FChannels(channels), FFrames(frames), FHash(hash) {}
    ~TFileSamples() override { FFile->Release(FOffset, Bytes()); }
    int Channels() const override { return FChannels; }
    std::int64_t Frames() const override { return FFrames; }
    void Read(int channel, std::int64_t offset, std::int64_t count, float* dst) const override {
        FFile->Read(FOffset + (channel * FFrames + offset) * std::int64_t(sizeof(float)), dst,
                    count * std::int64_t(sizeof(float)));
    }
    bool WrittenIn(const TBlockFile& file, std::int64_t& offset, std::uint64_t& hash) const override {
        if (FFile.get() != &file) return false;
        offset = FOffset;
        hash = FHash;
        return true;
    }
    std::int64_t Bytes() const { return FChannels * FFrames * std::int64_t(sizeof(float)); }

private:
    std::shared_ptr<TBlockFile> FFile;
    std::int64_t FOffset;
    int FChannels;
    std::int64_t FFrames;
    std::uint64_t FHash; // of the samples, where they went to a file another reads them from too
};

class TFileBlockStore final : public TBlockStore {
public:
    explicit TFileBlockStore(const std::string& folder) : FFile(std::make_shared<TBlockFile>(folder)) {}
    std::shared_ptr<const TStoredSamples> Store(const float* planar, int channels,
                                                std::int64_t frames) override {
        const std::int64_t bytes = channels * frames * std::int64_t(sizeof(float));
        if (const std::shared_ptr<TBlockFile> shared = SharedFile()) try {
                // Hashed here, while the samples are in memory: the kept edits name them by it.
                const std::uint64_t hash = XXH3_64bits(planar, std::size_t(bytes));
                return std::make_shared<TFileSamples>(shared, shared->Put(planar, bytes), channels, frames,
                                                      hash);
            } catch (const EAudioError&) {
                // The kept edits' disk has no room: the temporary file may.
            }
        return std::make_shared<TFileSamples>(FFile, FFile->Put(planar, bytes), channels, frames);
    }
    void WriteNewSamplesTo(std::function<std::shared_ptr<TBlockFile>()> file) override {
        std::lock_guard lock(FMutex);
        FShared = std::move(file);
    }
    // The temporary file and the kept edits' files the store wrote to: while many blocks go at once, their
    // space goes back together (see TBlockFile::HoldFreedSpace).
    std::shared_ptr<void> HoldFreedSpace() override {
        std::lock_guard lock(FMutex);
        auto holds = std::make_shared<std::vector<std::shared_ptr<void>>>();
        holds->push_back(TBlockFile::HoldFreedSpace(FFile));
        for (const std::weak_ptr<TBlockFile>& used : FSharedUsed)
            if (const std::shared_ptr<TBlockFile> file = used.lock())
                holds->push_back(TBlockFile::HoldFreedSpace(file));
        return holds;
    }
    std::int64_t TemporaryFileBytes() const override { return FFile->DiskBytes(); }

private:
    // The kept edits' samples file new blocks go to now; null for the temporary file.
    std::shared_ptr<TBlockFile> SharedFile() {
        std::function<std::shared_ptr<TBlockFile>()> shared;
        {
            std::lock_guard lock(FMutex);
            shared = FShared;
        }
        std::shared_ptr<TBlockFile> file = shared ? shared() : nullptr;
        if (!file) return nullptr;
        std::lock_guard lock(FMutex);
        std::erase_if(FSharedUsed, [](const std::weak_ptr<TBlockFile>& used) { return used.expired(); });
        bool known = false;
        for (const std::weak_ptr<TBlockFile>& used : FSharedUsed)
            known = known || used.lock() == file;
        if (!known) FSharedUsed.push_back(file);
        return file;
    }

    std::shared_ptr<TBlockFile> FFile;
    std::mutex FMutex;
    std::function<std::shared_ptr<TBlockFile>()> FShared;
    std::vector<std::weak_ptr<TBlockFile>> FSharedUsed;
};

} // namespace file_store_detail

std::shared_ptr<TBlockStore> MakeFileBlockStore(const std::string& folder) {
    return std::make_shared<file_store_detail::TFileBlockStore>(folder);
}
