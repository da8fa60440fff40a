// Where a memory store keeps its samples: in in-memory files the system fills by its own copies, not in
// pages of the process; they read back as stored, what blocks let go of is kept for the next samples and
// goes back to the system as a document closes, a child made by fork leaves its parent's samples alone,
// and a system that makes no such files keeps the samples in the process's own memory instead.
#include "AudioTestFiles.h"
#include "BlockFileCache.h"

#include "audio/AudioEditor2.h"
#include "audio/BackgroundRelease.h"
#include "audio/BlockFile.h"
#include "audio/SampleBuffer.h"
#include "audio/SampleMemory.h"
#include "audio/SampleSequence.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The thread sanitizer ends a child made by fork of a process with threads as soon as it starts threads
// of its own (as a sequence builder does): the tests that store samples in such a child step aside there.
#if defined(__SANITIZE_THREAD__)
#define OLVA_FORKED_CHILD_THREADS 0
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define OLVA_FORKED_CHILD_THREADS 0
#endif
#endif
#ifndef OLVA_FORKED_CHILD_THREADS
#define OLVA_FORKED_CHILD_THREADS 1
#endif

namespace sample_memory_test {

constexpr std::int64_t MB = 1 << 20;
constexpr bool ForkedChildThreads = OLVA_FORKED_CHILD_THREADS != 0;

// The process's resident memory now.
std::int64_t ResidentBytes() {
    std::int64_t pages = 0, resident = 0;
    if (std::FILE* file = std::fopen("/proc/self/statm", "re")) {
        if (std::fscanf(file, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(file);
    }
    return resident * sysconf(_SC_PAGESIZE);
}

// What the process's in-memory files hold now.
std::int64_t MemoryFileBytes() {
    std::int64_t bytes = 0;
    if (DIR* folder = opendir("/proc/self/fd")) {
        while (const dirent* entry = readdir(folder)) {
            char target[64] = {};
            struct stat info {};
            if (readlinkat(dirfd(folder), entry->d_name, target, sizeof target - 1) > 0 &&
                std::strncmp(target, "/memfd:", 7) == 0 && fstat(std::atoi(entry->d_name), &info) == 0)
                bytes += std::int64_t(info.st_blocks) * 512;
        }
        closedir(folder);
    }
    return bytes;
}

// A stereo sequence of `frames` whose every sample says where it is (and, by `seed`, which sequence).
TSampleSequence Numbered(std::int64_t frames, float seed,
                         const std::shared_ptr<TBlockStore>& store = MakeMemoryBlockStore()) {
    TSequenceBuilder builder(store, 2);
    std::vector<float> chunk(2 * 65536);
    for (std::int64_t at = 0; at < frames; at += 65536) {
        const std::int64_t n = std::min<std::int64_t>(65536, frames - at);
        for (std::int64_t i = 0; i < n; ++i) {
            chunk[std::size_t(2 * i)] = seed + float((at + i) % 10007) / 16384.0f;
            chunk[std::size_t(2 * i + 1)] = -seed - float((at + i) % 9973) / 16384.0f;
        }
        builder.AppendInterleaved(chunk.data(), n);
    }
    return builder.Finish();
}

// Whether `samples` holds what Numbered made with `seed`.
bool HoldsNumbered(const TSampleSequence& samples, float seed) {
    std::vector<float> chunk(2 * 65536);
    for (std::int64_t at = 0; at < samples.Frames(); at += 65536) {
        const std::int64_t n = samples.ReadInterleaved(at, 65536, chunk.data());
        for (std::int64_t i = 0; i < n; ++i)
            if (chunk[std::size_t(2 * i)] != seed + float((at + i) % 10007) / 16384.0f ||
                chunk[std::size_t(2 * i + 1)] != -seed - float((at + i) % 9973) / 16384.0f)
                return false;
    }
    return true;
}

// Runs `work` in a child made by fork; true when it ended saying it succeeded.
template <typename Work> bool InChild(Work&& work) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) _exit(work() ? 0 : 1);
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(SampleMemory, StoredSamplesAreHeldOutsideTheProcessPagesAndTheirMemoryIsKeptForReuse) {
    background_release::Wait();
    if (!TBlockFile::InMemory()) GTEST_SKIP() << "the system makes no in-memory files";
    const std::int64_t held = TSampleBuffer::InUseBytes(), resident = ResidentBytes();
    const std::int64_t frames = 64 * MB / 8; // 64 MB of stereo floats
    TSampleSequence samples = Numbered(frames, 0.25f);
    // The samples count as the process's sample memory, but only the few buffers they were gathered in
    // became pages of the process.
    EXPECT_GE(TSampleBuffer::InUseBytes() - held, 64 * MB);
    EXPECT_GE(sample_memory::BytesInUse(), 64 * MB);
    EXPECT_LT(ResidentBytes() - resident, 24 * MB);
    EXPECT_TRUE(HoldsNumbered(samples, 0.25f));
    // A part cut out and the whole go: the samples are no longer held, their memory is kept for the next
    // ones (which take it again rather than more), and given back when kept memory is.
    TSampleSequence part = samples.Sub(frames / 3, 1000);
    samples = TSampleSequence(2);
    EXPECT_LT(TSampleBuffer::InUseBytes() - held, 3 * MB);
    part = TSampleSequence(2);
    EXPECT_LE(TSampleBuffer::InUseBytes(), held);
    const std::int64_t kept = MemoryFileBytes();
    samples = Numbered(frames, 0.125f);
    EXPECT_LT(MemoryFileBytes() - kept, 8 * MB);
    EXPECT_TRUE(HoldsNumbered(samples, 0.125f));
    samples = TSampleSequence(2);
    TSampleBuffer::GiveBackKept();
    EXPECT_LE(MemoryFileBytes(), sample_memory::BytesInUse() + MB);
}

// Closing a document gives its samples' memory back to the system, what was kept for the next edit too,
// and the version its kept edits' writer was last asked to keep; while it is edited, what the old
// versions let go of serves the new ones.
TEST(SampleMemory, AClosedDocumentGivesItsMemoryBackToTheSystem) {
    background_release::Wait();
    if (!TBlockFile::InMemory()) GTEST_SKIP() << "the system makes no in-memory files";
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "edits kept on the disk" : "no edits kept");
        const std::string folder =
            audio_test_files::Scratch(kept ? "sample-memory/closed-kept" : "sample-memory/closed");
        std::filesystem::create_directories(folder);
        TAudioEditor2 editor;
        editor.SetTempDirectory(folder);
        if (kept) editor.KeepEditsIn(folder);
        editor.SetMemoryLimit(0); // the history goes to the disk at once
        editor.New(44100, 2);
        const std::int64_t frames = 4 * TSampleBlock::PreferredFrames, bytes = frames * 8;
        editor.PutSamples(audio_test_files::Sine(44100, 2, double(frames) / 44100, 440, 0.5f));
        auto& position = editor.Position();
        position.SetSelection(-1);
        position.SetSelectionStart(0);
        position.SetSelectionEnd(position.GetLength());
        std::int64_t most = 0;
        for (int edit = 0; edit < 12; ++edit) {
            editor.Transform().Invert();
            editor.Document().WaitForMoves();
            most = std::max(most, MemoryFileBytes());
        }
        EXPECT_GE(most, bytes);
        // Taken afresh each time, twelve versions would need twelve documents' worth (each file keeps a
        // block or two of its own as slack).
        EXPECT_LE(most, 6 * bytes) << "the memory old versions let go of was not taken again";
        ASSERT_TRUE(!kept || editor.SettleKeptEdits()) << editor.KeptEditsProblem();
        editor.Close();
        background_release::Wait();
        EXPECT_LE(MemoryFileBytes(), sample_memory::BytesInUse() + MB);
    }
}

// Opening or making another document over an edited one gives back what the edited one held in memory,
// its history's samples, what was kept for its next edit and what its kept edits' writer held, as soon as
// it is gone: only the new document's samples stay.
TEST(SampleMemory, AnotherDocumentOverAnEditedOneGivesItsMemoryBack) {
    background_release::Wait();
    if (!TBlockFile::InMemory()) GTEST_SKIP() << "the system makes no in-memory files";
    const std::string folder = audio_test_files::Scratch("sample-memory/another");
    std::filesystem::create_directories(folder);
    const std::string saved = folder + "/saved.wav";
    const std::int64_t frames = 4 * TSampleBlock::PreferredFrames, bytes = frames * 8;
    for (const bool kept : {false, true})
        for (const bool open : {false, true}) {
            SCOPED_TRACE(std::string(open ? "open" : "new") + (kept ? ", edits kept on the disk" : ""));
            TAudioEditor2 editor;
            editor.SetTempDirectory(folder);
            if (kept) editor.KeepEditsIn(folder);
            editor.New(44100, 2);
            editor.PutSamples(audio_test_files::Sine(44100, 2, double(frames) / 44100, 440, 0.5f));
            auto& position = editor.Position();
            position.SetSelection(-1);
            position.SetSelectionStart(0);
            position.SetSelectionEnd(position.GetLength());
            for (int edit = 0; edit < 4; ++edit)
                editor.Transform().Invert();
            editor.Document().WaitForMoves();
            ASSERT_GE(MemoryFileBytes(), 4 * bytes) << "the history stays in memory";
            editor.FileFormat().SetWAV(44100, 2, 16);
            if (open) {
                editor.Save(saved, 0, 1);
                editor.Transform().Invert(); // unsaved again: the writer is asked to keep it
            }
            ASSERT_TRUE(!kept || editor.SettleKeptEdits()) << editor.KeptEditsProblem();
            if (open)
                editor.Open(saved);
            else
                editor.New(44100, 2);
            background_release::Wait();
            EXPECT_LE(MemoryFileBytes(), sample_memory::BytesInUse() + MB);
            EXPECT_LE(sample_memory::BytesInUse(), open ? bytes + MB : MB);
        }
}

// Blocks the history moves to the temporary folder go there from the sample memory and read back as
// stored: whole blocks and a last, shorter one, past the system's file cache.
TEST(SampleMemory, SamplesMovedToTheDiskReadBackAsStored) {
    background_release::Wait();
    const std::string folder =
        std::filesystem::weakly_canonical(audio_test_files::Scratch("sample-memory/moved")).string();
    std::filesystem::create_directories(folder);
    const auto store = MakeMemoryBlockStore(folder, 0);
    const TSampleSequence samples = Numbered(2 * TSampleBlock::PreferredFrames + 1000, 0.625f, store);
    ASSERT_EQ(samples.Slices().size(), 3u);
    const std::int64_t inMemory = sample_memory::BytesInUse();
    for (const TBlockSlice& slice : samples.Slices()) {
        EXPECT_EQ(slice.Block->MoveToDisk(), slice.Block->Bytes());
        EXPECT_FALSE(slice.Block->InMemory());
    }
    const std::int64_t blockBytes = TSampleBlock::PreferredFrames * 8;
    EXPECT_LE(sample_memory::BytesInUse(), inMemory - 2 * blockBytes);
    EXPECT_GE(store->TemporaryFileBytes(), 2 * blockBytes);
    if (TBlockFile::InMemory() && !block_file_cache::InMemoryFileSystem(folder)) {
        const long cached = block_file_cache::CachedPages(folder, 0, 2 * blockBytes);
        ASSERT_GE(cached, 0);
        EXPECT_LT(cached, 2 * blockBytes / 4096 / 8) << "the pages went through the file cache";
    }
    EXPECT_TRUE(HoldsNumbered(samples, 0.625f));
}

TEST(SampleMemory, AReleasedExtentLeavesTheMemoryAtOnceAndTheRestReadsBack) {
    const std::shared_ptr<TBlockFile> file = TBlockFile::InMemory();
    if (!file) GTEST_SKIP() << "the system makes no in-memory files";
    std::vector<char> first(8 * MB, 'a'), second(3 * MB + 5, 'b');
    const std::int64_t a = file->Put(first.data(), std::int64_t(first.size()));
    const std::int64_t b = file->Put(second.data(), std::int64_t(second.size()));
    EXPECT_GE(file->DiskBytes(), 11 * MB);
    file->Release(a, std::int64_t(first.size()));
    EXPECT_LT(file->DiskBytes(), 4 * MB);
    std::vector<char> back(second.size());
    file->Read(b, back.data(), std::int64_t(back.size()));
    EXPECT_EQ(back, second);
    file->Release(b, std::int64_t(second.size()));
    EXPECT_EQ(file->DiskBytes(), 0);
    EXPECT_EQ(file->Length(), 0);
}

TEST(SampleMemory, AForkedChildLeavesItsParentsSamplesAlone) {
    if (!ForkedChildThreads) GTEST_SKIP() << "the thread sanitizer ends a forked child that starts threads";
    background_release::Wait();
    const std::int64_t frames = 3 * TSampleBlock::PreferredFrames + 1000;
    TSampleSequence samples = Numbered(frames, 0.5f);
    // The child lets go of its copy of every block and stores others of the same size, which a shared
    // file would take the freed room of.
    EXPECT_TRUE(InChild([&] {
        samples = TSampleSequence(2);
        const TSampleSequence others = Numbered(frames, -0.125f);
        return HoldsNumbered(others, -0.125f);
    }));
    EXPECT_TRUE(HoldsNumbered(samples, 0.5f));
    const TSampleSequence more = Numbered(frames, 0.75f);
    EXPECT_TRUE(HoldsNumbered(more, 0.75f));
    EXPECT_TRUE(HoldsNumbered(samples, 0.5f));
}

TEST(SampleMemory, WithoutInMemoryFilesTheSamplesStayInTheProcessOwnMemory) {
    if (!ForkedChildThreads) GTEST_SKIP() << "the thread sanitizer ends a forked child that starts threads";
    background_release::Wait();
    EXPECT_TRUE(InChild([] {
        // No file can be opened any more: the child's in-memory files cannot be made.
        rlimit files{};
        getrlimit(RLIMIT_NOFILE, &files);
        files.rlim_cur = 0;
        if (setrlimit(RLIMIT_NOFILE, &files) != 0) return false;
        const std::int64_t inFiles = sample_memory::BytesInUse(), held = TSampleBuffer::InUseBytes();
        const TSampleSequence samples = Numbered(2 * TSampleBlock::PreferredFrames + 77, 0.375f);
        return sample_memory::BytesInUse() == inFiles &&
               TSampleBuffer::InUseBytes() - held >= 2 * TSampleBlock::PreferredFrames * 8 &&
               HoldsNumbered(samples, 0.375f);
    }));
}

} // namespace sample_memory_test
