// Blocks whose samples stay in memory (the sample memory, SampleMemory.h); given a temporary folder,
// blocks can be moved there when only the undo history still needs them.
#include "audio/AudioError.h"
#include "audio/BlockFile.h"
#include "audio/BlockStore.h"
#include "audio/SampleMemory.h"

#include <algorithm>
#include <cstring>
#include <shared_mutex>
#include <vector>

namespace memory_store_detail {

// The file that moved blocks go to, made when the first one moves.
class TSpillFile {
public:
    explicit TSpillFile(std::string folder) : FFolder(std::move(folder)) {}
    std::shared_ptr<TBlockFile> File() {
        std::lock_guard lock(FMutex);
        if (!FFile) FFile = std::make_shared<TBlockFile>(FFolder);
        return FFile;
    }
    // The file of the kept edits that blocks of this store have copies in: while many blocks go at once,
    // their copies there give their disk space back together too (see HoldFreedSpace).
    void AddCopyFile(const std::shared_ptr<TBlockFile>& file) {
        std::lock_guard lock(FMutex);
        std::erase_if(FCopyFiles, [](const std::weak_ptr<TBlockFile>& kept) { return kept.expired(); });
        for (const std::weak_ptr<TBlockFile>& kept : FCopyFiles)
            if (kept.lock() == file) return;
        FCopyFiles.push_back(file);
    }
    // Holds the spill file and the files of the copies. Given back block by block, the copies cost a
    // call each on a file system that trims what it frees (milliseconds), and each call holds back the
    // writes of the next edit's samples to the same file.
    std::shared_ptr<void> HoldFreedSpace() {
        std::lock_guard lock(FMutex);
        auto holds = std::make_shared<std::vector<std::shared_ptr<void>>>();
        if (FFile) holds->push_back(TBlockFile::HoldFreedSpace(FFile));
        for (const std::weak_ptr<TBlockFile>& kept : FCopyFiles)
            if (const std::shared_ptr<TBlockFile> file = kept.lock())
                holds->push_back(TBlockFile::HoldFreedSpace(file));
        if (holds->empty()) return nullptr;
        return holds;
    }
    std::int64_t DiskBytes() {
        std::lock_guard lock(FMutex);
        return FFile ? FFile->DiskBytes() : 0;
    }
    void Flush() {
        std::shared_ptr<TBlockFile> file;
        {
            std::lock_guard lock(FMutex);
            file = FFile;
        }
        if (file) file->Sync(); // the samples are read back all the same where it fails
    }

private:
    std::string FFolder;
    std::mutex FMutex;
    std::shared_ptr<TBlockFile> FFile;
    std::vector<std::weak_ptr<TBlockFile>> FCopyFiles;
};

// Samples kept in memory: in the sample memory (SampleMemory.h), or in a buffer of their own where the
// system has none of it to give; once moved, at FOffset of the spill file.
class TMemorySamples final : public TStoredSamples {
public:
    TMemorySamples(std::shared_ptr<TSpillFile> spill, TSampleBuffer&& planar, int channels,
                   std::int64_t frames)
        : FSpill(std::move(spill)), FChannels(channels), FFrames(frames) {
        // Copied into the sample memory, the buffer goes back to be reused; where that memory has no room
        // the buffer itself is kept.
        FMemory = sample_memory::Put(planar.Data(), Bytes());
        if (!FMemory) FData = std::move(planar);
    }
    TMemorySamples(std::shared_ptr<TSpillFile> spill, const float* planar, int channels, std::int64_t frames)
        : FSpill(std::move(spill)), FChannels(channels), FFrames(frames) {
        FMemory = sample_memory::Put(planar, Bytes());
        if (!FMemory) {
            FData = TSampleBuffer(std::size_t(channels * frames));
            std::memcpy(FData.Data(), planar, std::size_t(Bytes()));
        }
    }
    ~TMemorySamples() override {
        if (FFile)
            FFile->Release(FOffset, Bytes());
        else
            sample_memory::Release(FMemory, Bytes());
        if (FCopy) FCopy->Release(FCopyOffset, Bytes());
    }
    int Channels() const override { return FChannels; }
    std::int64_t Frames() const override { return FFrames; }
    void Read(int channel, std::int64_t offset, std::int64_t count, float* dst) const override {
        const std::int64_t at = (channel * FFrames + offset) * std::int64_t(sizeof(float));
        std::shared_lock lock(FMutex);
        if (FFile)
            FFile->Read(FOffset + at, dst, count * std::int64_t(sizeof(float)));
        else if (FMemory)
            sample_memory::Read(FMemory, at, dst, count * std::int64_t(sizeof(float)));
        else
            std::memcpy(dst, FData.Data() + channel * FFrames + offset, sizeof(float) * count);
    }
    std::int64_t MoveToDisk() const override {
        std::unique_lock lock(FMutex);
        if (FFile) return 0;
        if (FCopy) {
            // Written for the next start already: the memory goes, and reads go to that copy.
            FFile = std::move(FCopy);
            FOffset = FCopyOffset;
        } else {
            if (!FSpill) return 0;
            if (!MoveToSpillFile()) return 0;
        }
        sample_memory::Release(FMemory, Bytes());
        FMemory = {};
        FData = TSampleBuffer();
        return Bytes();
    }

    bool KeepDiskCopy(std::shared_ptr<TBlockFile> file, std::int64_t offset) const override {
        std::unique_lock lock(FMutex);
        if (FCopy) return false; // one copy is enough
        if (FSpill) FSpill->AddCopyFile(file);
        // Moved to the temporary file before the copy was made: reads stay there, and the copy is given
        // back with the samples all the same.
        FCopy = std::move(file);
        FCopyOffset = offset;
        return true;
    }

    bool GiveBackDiskCopy(const TBlockFile& file, std::int64_t offset) const override {
        std::unique_lock lock(FMutex);
        // Once reads go to the copy (MoveToDisk) it is the samples' own.
        if (FCopy.get() != &file || FCopyOffset != offset) return false;
        FCopy.reset();
        return true;
    }

    bool InMemory() const override {
        std::shared_lock lock(FMutex);
        return !FFile;
    }

private:
    std::int64_t Bytes() const { return FChannels * FFrames * std::int64_t(sizeof(float)); }

    // Writes the samples to the store's temporary file; false when it has no room for them. Under the
    // lock, taken alone.
    bool MoveToSpillFile() const {
        try {
            std::shared_ptr<TBlockFile> file = FSpill->File();
            if (FMemory) {
                // Through a buffer of whole pages (one kept from earlier work where there is one), which
                // goes to the disk past the system's file cache in one write. (Moved from the in-memory file
                // to the disk through a pipe, a write a megabyte, the disk took the history more slowly:
                // measured, the echo over an hour took 2.7 s against 1.9 s.)
                TSampleBuffer pages(std::size_t(FChannels * FFrames));
                sample_memory::Read(FMemory, 0, pages.Data(), Bytes());
                FOffset = file->Put(pages.Data(), Bytes(), std::int64_t(pages.WholePages()));
            } else {
                FOffset = file->Put(FData.Data(), Bytes(), std::int64_t(FData.WholePages()));
            }
            FFile = std::move(file);
            return true;
        } catch (const EAudioError&) {
            return false; // no room in the temporary folder: the samples stay where they are
        }
    }

    std::shared_ptr<TSpillFile> FSpill;
    int FChannels;
    std::int64_t FFrames;
    // Where the samples are: in the sample memory or FData until they move, then at FOffset of FFile.
    // Reads share the lock; a move takes it alone.
    mutable std::shared_mutex FMutex;
    mutable TSampleMemoryExtent FMemory;
    mutable TSampleBuffer FData;
    mutable std::shared_ptr<TBlockFile> FFile;
    mutable std::int64_t FOffset = 0;
    // A copy of the samples written for the next start (while they are in memory, or were moved to the
    // temporary file before it was made), given back with them.
    mutable std::shared_ptr<TBlockFile> FCopy;
    mutable std::int64_t FCopyOffset = 0;
};

class TMemoryBlockStore final : public TBlockStore {
public:
    TMemoryBlockStore(const std::string& spillFolder, std::int64_t historyMemoryBudget,
                      std::function<TMachineMemory()> machine)
        : FBudget(historyMemoryBudget < 0 ? TSampleBuffer::QuarterOfMemory() : historyMemoryBudget),
          FMachine(machine ? std::move(machine) : TMachineMemory::Now) {
        if (!spillFolder.empty()) FSpill = std::make_shared<TSpillFile>(spillFolder);
    }
    std::shared_ptr<const TStoredSamples> Store(const float* planar, int channels,
                                                std::int64_t frames) override {
        return std::make_shared<TMemorySamples>(FSpill, planar, channels, frames);
    }
    std::shared_ptr<const TStoredSamples> StoreOwned(TSampleBuffer&& planar, int channels,
                                                     std::int64_t frames) override {
        return std::make_shared<TMemorySamples>(FSpill, std::move(planar), channels, frames);
    }
    std::shared_ptr<void> HoldFreedSpace() override { return FSpill ? FSpill->HoldFreedSpace() : nullptr; }
    void FlushTemporaryFile() override {
        if (FSpill) FSpill->Flush();
    }
    std::int64_t TemporaryFileBytes() const override { return FSpill ? FSpill->DiskBytes() : 0; }
    std::int64_t HistoryMemoryBudget() const override { return FSpill ? FBudget : -1; }
    std::int64_t HistoryMemoryAllowed(std::int64_t held, std::int64_t documentBytes) const override {
        return FSpill ? ::HistoryMemoryAllowed(FBudget, held, documentBytes, FMachine()) : -1;
    }

private:
    std::shared_ptr<TSpillFile> FSpill;
    std::int64_t FBudget;
    std::function<TMachineMemory()> FMachine;
};

} // namespace memory_store_detail

std::shared_ptr<TBlockStore> MakeMemoryBlockStore(const std::string& spillFolder,
                                                  std::int64_t historyMemoryBudget,
                                                  std::function<TMachineMemory()> machine) {
    return std::make_shared<memory_store_detail::TMemoryBlockStore>(spillFolder, historyMemoryBudget,
                                                                    std::move(machine));
}
