// What the editor lets go of is freed on the release thread, never on the caller's (the window's): a
// closed document, the one a new or opened document replaces, and the undo steps the history drops or
// leaves behind. Freed together, the blocks of a long history give their disk space back in a few
// pieces, and space taken again meanwhile keeps what was written there.
#include "AudioTestFiles.h"

#include "audio/AudioDocument.h"
#include "audio/AudioEditor2.h"
#include "audio/BackgroundRelease.h"
#include "audio/BlockFile.h"
#include "audio/BlockStore.h"
#include "audio/SampleBlock.h"
#include "audio/SampleBuffer.h"

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <random>
#include <thread>

namespace release_test {

using namespace audio_test_files;

constexpr std::int64_t Page = 4096;

std::string Folder(const std::string& name) {
    const std::string folder = std::filesystem::weakly_canonical(Scratch("release/" + name)).string();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// The block files this process has open in `folder`.
int OpenBlockFiles(const std::string& folder) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (!error && target.rfind(folder + "/", 0) == 0 && target.find("olva-blocks-") != std::string::npos)
            ++files;
    }
    return files / 2; // each file is open twice: through the cache and past it
}

// Holds the release thread while it lives (or until Open), so that a test sees what the calling thread
// left to it; as it goes, waits until everything handed over was freed.
class TReleaseGate {
public:
    TReleaseGate() {
        background_release::Release(nullptr, [this] {
            std::unique_lock lock(FMutex);
            FChanged.wait(lock, [&] { return FOpen; });
        });
    }
    ~TReleaseGate() { Open(); }
    TReleaseGate(const TReleaseGate&) = delete;
    TReleaseGate& operator=(const TReleaseGate&) = delete;
    void Open() {
        {
            std::lock_guard lock(FMutex);
            FOpen = true;
        }
        FChanged.notify_all();
        background_release::Wait();
    }

private:
    std::mutex FMutex;
    std::condition_variable FChanged;
    bool FOpen = false;
};

// An editor with a new stereo document of three whole blocks whose history goes to the disk at once
// (no memory for it), changed `edits` times over all of it.
void MakeEditedDocument(TAudioEditor2& editor, const std::string& folder, int edits) {
    // What earlier tests let go of is gone first: the history's move to the disk counts the process's memory.
    background_release::Wait();
    editor.SetTempDirectory(folder);
    editor.SetMemoryLimit(0);
    editor.New(44100, 2);
    editor.PutSamples(Sine(44100, 2, double(3 * TSampleBlock::PreferredFrames) / 44100, 440, 0.5f));
    auto& position = editor.Position();
    position.SetSelection(-1);
    position.SetSelectionStart(0);
    position.SetSelectionEnd(position.GetLength());
    for (int edit = 0; edit < edits; ++edit)
        editor.Transform().Invert();
    editor.Document().WaitForMoves();
}

constexpr std::int64_t DocumentBytes = 3 * TSampleBlock::PreferredFrames * 2 * std::int64_t(sizeof(float));

// Closing, and replacing the document by a new one, leave all of the freeing to the release thread: the
// document's memory and its temporary file are all there as the call returns, and gone once that thread
// ran.
TEST(Release, AClosedOrReplacedDocumentIsFreedOffTheCallersThread) {
    for (const bool replaced : {false, true}) {
        SCOPED_TRACE(replaced ? "replaced by a new document" : "closed");
        const std::string folder = Folder(replaced ? "replaced" : "closed");
        TAudioEditor2 editor;
        MakeEditedDocument(editor, folder, 4);
        ASSERT_EQ(OpenBlockFiles(folder), 1);
        // The history is on the disk: at least three earlier versions of the document.
        ASSERT_GE(editor.Document().Store()->TemporaryFileBytes(), 3 * DocumentBytes);
        const std::int64_t memory = TSampleBuffer::InUseBytes();
        {
            TReleaseGate gate;
            if (replaced)
                editor.New(44100, 2);
            else
                editor.Close();
            EXPECT_EQ(editor.HasDocument(), replaced);
            EXPECT_EQ(OpenBlockFiles(folder), 1) << "the history's file was freed by the caller";
            EXPECT_GE(TSampleBuffer::InUseBytes(), memory) << "the document's memory was freed by the caller";
            gate.Open();
            EXPECT_EQ(OpenBlockFiles(folder), 0);
            EXPECT_LE(TSampleBuffer::InUseBytes(), memory - DocumentBytes);
        }
    }
}

// The undo steps the history's limit drops, and a step taken back, go on the release thread too.
TEST(Release, StepsTheHistoryDropsAreFreedOffTheCallersThread) {
    const std::string folder = Folder("dropped");
    TAudioEditor2 editor;
    MakeEditedDocument(editor, folder, 3);
    TAudioDocument& document = editor.Document();
    const std::int64_t disk = document.Store()->TemporaryFileBytes();
    ASSERT_GT(disk, 2 * DocumentBytes);
    int dropped = 0;
    editor.OnHistoryDropped = [&](int steps) { dropped += steps; };
    {
        TReleaseGate gate;
        editor.SetHistoryLimit(1); // any old samples at all are too many
        EXPECT_EQ(dropped, 4);
        EXPECT_FALSE(editor.UndoAvailable());
        EXPECT_GE(document.Store()->TemporaryFileBytes(), disk) << "the steps were freed by the caller";
        gate.Open();
        EXPECT_LE(document.Store()->TemporaryFileBytes(), Page);
    }
    editor.SetHistoryLimit(0);
    editor.Transform().Invert();
    document.WaitForMoves();
    const std::int64_t memory = TSampleBuffer::InUseBytes();
    {
        TReleaseGate gate;
        ASSERT_TRUE(editor.TakeBack());
        EXPECT_GE(TSampleBuffer::InUseBytes(), memory) << "the step taken back was freed by the caller";
        gate.Open();
        EXPECT_LE(TSampleBuffer::InUseBytes(), memory - DocumentBytes);
    }
}

std::vector<char> Pattern(std::int64_t bytes, char seed) {
    std::vector<char> data(static_cast<std::size_t>(bytes));
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = char(seed + i % 251);
    return data;
}

// While a hold lasts, released blocks keep their disk space; as it ends the space goes back, except
// where blocks written meanwhile took it again: those read back as written.
TEST(Release, AHeldFileGivesBackItsFreedSpaceAsTheHoldEndsAndKeepsWhatWasWrittenMeanwhile) {
    const auto file = std::make_shared<TBlockFile>(Folder("held"));
    constexpr std::int64_t blockPages = 16;
    std::vector<std::int64_t> offsets;
    for (int block = 0; block < 64; ++block) {
        const auto data = Pattern(blockPages * Page, char(block));
        offsets.push_back(file->Put(data.data(), std::int64_t(data.size())));
    }
    const std::int64_t written = file->DiskBytes();
    ASSERT_GE(written, 64 * blockPages * Page);
    std::vector<std::pair<std::int64_t, char>> kept; // written during the hold
    {
        std::shared_ptr<void> hold = TBlockFile::HoldFreedSpace(file);
        std::shared_ptr<void> nested = TBlockFile::HoldFreedSpace(file);
        // All but the last block go; two new ones take space the first ones gave.
        for (int block = 0; block < 63; ++block)
            file->Release(offsets[std::size_t(block)], blockPages * Page);
        for (char seed : {'x', 'y'}) {
            const auto data = Pattern(blockPages * Page, seed);
            kept.emplace_back(file->Put(data.data(), std::int64_t(data.size())), seed);
        }
        EXPECT_GE(file->DiskBytes(), written);
        nested.reset();
        EXPECT_GE(file->DiskBytes(), written) << "an inner hold gave the space back";
    }
    EXPECT_LE(file->DiskBytes(), 3 * blockPages * Page + 64 * Page);
    for (const auto& [offset, seed] : kept) {
        std::vector<char> back(std::size_t(blockPages * Page));
        file->Read(offset, back.data(), std::int64_t(back.size()));
        EXPECT_EQ(back, Pattern(blockPages * Page, seed)) << seed;
    }
    std::vector<char> last(std::size_t(blockPages * Page));
    file->Read(offsets.back(), last.data(), std::int64_t(last.size()));
    EXPECT_EQ(last, Pattern(blockPages * Page, char(63)));
    // Without a hold, space goes back at once, as before.
    file->Release(kept[0].first, blockPages * Page);
    EXPECT_LE(file->DiskBytes(), 2 * blockPages * Page + 64 * Page);
}

// The copies of a store's blocks kept for the next start give their space back with the store's hold,
// as the blocks' own file does: all of it as the hold ends, none while it lasts.
TEST(Release, AStoresHoldAlsoHoldsTheCopiesItsBlocksKeep) {
    const std::string folder = Folder("copies");
    const std::shared_ptr<TBlockStore> store = MakeMemoryBlockStore(folder);
    const std::shared_ptr<TBlockFile> copies = TBlockFile::Named(folder + "/copies");
    constexpr std::int64_t frames = 16 * 1024;
    std::vector<std::shared_ptr<const TSampleBlock>> blocks;
    for (int block = 0; block < 16; ++block) {
        const std::vector<float> samples(std::size_t(frames), float(block) / 16);
        blocks.push_back(TSampleBlock::Create(*store, samples.data(), 1, frames));
        const std::int64_t offset = copies->Put(samples.data(), blocks.back()->Bytes());
        ASSERT_TRUE(blocks.back()->KeepDiskCopy(copies, offset));
    }
    const std::int64_t written = copies->DiskBytes();
    ASSERT_GE(written, 16 * frames * std::int64_t(sizeof(float)));
    {
        const std::shared_ptr<void> hold = store->HoldFreedSpace();
        blocks.clear();
        EXPECT_GE(copies->DiskBytes(), written) << "a copy gave its space back during the hold";
    }
    EXPECT_LE(copies->DiskBytes(), 64 * Page);
}

// Space goes back to the file system outside the file's lock, while other threads write, read and free
// blocks and holds begin and end: no block ever loses a byte to space given back under it, and once
// every block is gone, so is the file's space.
TEST(Release, SpaceGivenBackWhileOthersWriteNeverTakesTheirSamples) {
    const auto file = std::make_shared<TBlockFile>(Folder("concurrent"));
    std::atomic<bool> writing{true};
    std::atomic<int> damaged{0};
    auto writer = [&](int thread) {
        std::mt19937 random{unsigned(thread)};
        std::vector<std::pair<std::int64_t, std::vector<char>>> alive;
        for (int round = 0; round < 300; ++round) {
            const std::int64_t pages = 1 + std::int64_t(random() % 24);
            auto data = Pattern(pages * Page, char(thread * 50 + round));
            alive.emplace_back(file->Put(data.data(), std::int64_t(data.size())), std::move(data));
            // Now and then the oldest block is checked and freed; the file's end moves both ways.
            if (alive.size() > 6 || random() % 3 == 0) {
                const std::size_t pick = random() % alive.size();
                auto [offset, data] = std::move(alive[pick]);
                alive.erase(alive.begin() + std::ptrdiff_t(pick));
                std::vector<char> back(data.size());
                file->Read(offset, back.data(), std::int64_t(back.size()));
                if (back != data) ++damaged;
                file->Release(offset, std::int64_t(data.size()));
            }
        }
        for (auto& [offset, data] : alive) {
            std::vector<char> back(data.size());
            file->Read(offset, back.data(), std::int64_t(back.size()));
            if (back != data) ++damaged;
            file->Release(offset, std::int64_t(data.size()));
        }
    };
    std::thread holder([&] {
        while (writing) {
            std::shared_ptr<void> hold = TBlockFile::HoldFreedSpace(file);
            std::this_thread::yield();
        }
    });
    std::vector<std::thread> writers;
    for (int thread = 0; thread < 4; ++thread)
        writers.emplace_back(writer, thread);
    for (std::thread& thread : writers)
        thread.join();
    writing = false;
    holder.join();
    EXPECT_EQ(damaged, 0);
    EXPECT_EQ(file->BytesInUse(), 0);
    EXPECT_EQ(file->Length(), 0);
    EXPECT_LE(file->DiskBytes(), 64 * Page);
}

} // namespace release_test
