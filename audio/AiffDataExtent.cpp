#include "audio/AiffDataExtent.h"

#include <algorithm>
#include <cstring>

namespace aiff_data_extent_detail {

using sound_data_extent::Be32;

// Whether a chunk's head starts at `at`: a name of printable letters and a size that fits in the file.
bool ChunkHeadAt(const sound_data_extent::THeaderFile& file, std::int64_t at) {
    unsigned char head[8];
    if (at + 8 > file.Size() || !file.Read(at, head, 8)) return false;
    for (int i = 0; i < 4; ++i)
        if (head[i] < 0x20 || head[i] > 0x7E) return false;
    return Be32(head + 4) <= file.Size() - (at + 8);
}

} // namespace aiff_data_extent_detail

TSoundDataExtent FindAiffData(const std::string& path) {
    using namespace aiff_data_extent_detail;
    const sound_data_extent::THeaderFile file(path);
    unsigned char head[12];
    if (!file.Opened() || !file.Read(0, head, 12) || std::memcmp(head, "FORM", 4) != 0 ||
        (std::memcmp(head + 8, "AIFF", 4) != 0 && std::memcmp(head + 8, "AIFC", 4) != 0))
        return {};
    const std::int64_t fileSize = file.Size();
    std::int64_t at = 12;
    // A few dozen chunks at most come before the sound in any real file.
    for (int i = 0; i < 64 && at + 8 <= fileSize; ++i) {
        unsigned char chunk[16];
        if (!file.Read(at, chunk, 8)) return {};
        const std::int64_t length = Be32(chunk + 4);
        if (std::memcmp(chunk, "SSND", 4) != 0) {
            // A chunk before the samples that states more than the file holds would have a reader ask
            // for room for all it states.
            if (length > fileSize - (at + 8)) {
                TSoundDataExtent refused;
                refused.Refusal = sound_data_extent::ChunkLargerThanFile;
                return refused;
            }
            at += 8 + length + (length & 1);
            continue;
        }
        // The chunk's body: an offset to the samples and a block size, then the samples.
        if (!file.Read(at + 8, chunk + 8, 8)) return {};
        TSoundDataExtent result;
        result.Found = true;
        result.SizeAt = at + 4;
        result.Start = at + 16 + Be32(chunk + 8);
        const std::int64_t rest = fileSize - result.Start;
        const std::int64_t stated = length - 8 - Be32(chunk + 8);
        result.Bytes = std::max<std::int64_t>(0, std::min(stated, rest));
        // Past 4 GB an AIFF file cannot state its sizes: a writer that went on regardless left them wrapped
        // round (below the 8 bytes the chunk's own fields take, even), and nothing stands where they end.
        // The samples are the most the stated size stands for, up to the file's end or a chunk after them.
        const std::int64_t end = at + 8 + length, pad = length & 1;
        if (stated < rest &&
            sound_data_extent::WrappedRound(fileSize, {end, end + pad, Be32(head + 4) + 8}) &&
            !ChunkHeadAt(file, end + pad)) {
            const std::int64_t round = sound_data_extent::LargestStatedSize() + 1;
            result.ToFileEnd = true;
            result.Bytes = stated + (rest - stated) / round * round;
            if (result.Bytes <= std::max<std::int64_t>(stated, 0)) result.Bytes = rest;
            result.Note =
                std::string("The file is larger than the 4 GB its header can state, so its header gives "
                            "a wrong length.") +
                sound_data_extent::ReadToEnd;
        } else if (stated <= 0 && rest > 0) {
            // A writer stopped before it went back to its header leaves the chunk's size at 0, or at the
            // 8 bytes of its own fields.
            result.ToFileEnd = true;
            result.Bytes = rest;
            result.Note = std::string(sound_data_extent::NoLength) + sound_data_extent::ReadToEnd;
        } else if (stated > rest) {
            result.Note = std::string(sound_data_extent::CutShort) + sound_data_extent::ReadToEnd;
        } else if (stated > 0 && stated < rest) {
            // Chunks after the samples are read by the general reader too: one that states more than the
            // file holds is where a killed writer stopped.
            result.ReadableEnd =
                sound_data_extent::ChunkPastTheEnd(file, end + pad, sound_data_extent::AiffChunks);
        }
        return result;
    }
    return {};
}
