// What the tests of the kept edits do and measure alike: a selection made as the user makes it, a
// document's samples, a file's size, the bytes this process has written to the disk, and the samples an
// edit made new.
#pragma once

#include "audio/AudioDocument.h"
#include "audio/AudioEditor2.h"
#include "audio/KeptEditsFiles.h"
#include "audio/KeptEditsList.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_set>
#include <vector>
#include <xxhash.h>

namespace kept_edits_test_steps {

inline void SelectRange(TAudioEditor2& Editor, std::int64_t Start, std::int64_t End) {
    Editor.Position().SetSelection(-1);
    Editor.Position().SetSelectionStart(Start);
    Editor.Position().SetSelectionEnd(End);
}

inline std::vector<float> All(const TAudioDocument& Document) {
    return Document.ReadInterleaved(0, Document.Length());
}

// 0 when the file is not there.
inline std::int64_t FileBytes(const std::string& Path) {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(Path, error);
    return error ? 0 : std::int64_t(bytes);
}

// What this process has had written to the disk so far, from the system's own count; -1 when not told.
inline std::int64_t DiskWritten() {
    std::ifstream io("/proc/self/io");
    std::string name;
    std::int64_t value = 0;
    while (io >> name >> value)
        if (name == "write_bytes:") return value;
    return -1;
}

// The bytes of the blocks `After` holds that `Before` did not: the samples an edit made new.
inline std::int64_t NewSampleBytes(const TSampleSequence& Before, const TSampleSequence& After) {
    std::unordered_set<const TSampleBlock*> before, counted;
    for (const TBlockSlice& slice : Before.Slices())
        before.insert(slice.Block.get());
    std::int64_t bytes = 0;
    for (const TBlockSlice& slice : After.Slices())
        if (!before.count(slice.Block.get()) && counted.insert(slice.Block.get()).second)
            bytes += slice.Block->Bytes();
    return bytes;
}

// Writes `Samples` (mono) as the samples file of the kept edits' `Folder` in `Blocks` blocks of one size,
// which `List` names one after another, as the editor's writer leaves them.
inline void WriteKeptBlocks(const std::string& Folder, TKeptEditsList& List,
                            const std::vector<float>& Samples, std::size_t Blocks = 1) {
    std::ofstream(Folder + KeptEditsSamplesName, std::ios::binary)
        .write(reinterpret_cast<const char*>(Samples.data()),
               std::streamsize(Samples.size() * sizeof(float)));
    const std::size_t frames = Samples.size() / Blocks;
    for (std::size_t block = 0; block < Blocks; ++block) {
        TKeptSlice slice;
        slice.Offset = std::int64_t(block * frames * sizeof(float));
        slice.BlockFrames = slice.Frames = std::int64_t(frames);
        slice.BlockHash = XXH3_64bits(Samples.data() + block * frames, frames * sizeof(float));
        List.Slices.push_back(slice);
    }
}

// Kept samples as a restore that stopped halfway leaves them, and as another file put in their place
// leaves them: of the same size, other bytes.
inline void CutToHalf(const std::string& File) {
    std::filesystem::resize_file(File, std::filesystem::file_size(File) / 2);
}
inline void ReplaceWithOtherBytes(const std::string& File) {
    const std::vector<char> others(std::filesystem::file_size(File), 7);
    std::ofstream(File, std::ios::binary | std::ios::trunc)
        .write(others.data(), std::streamsize(others.size()));
}

} // namespace kept_edits_test_steps
