#include "audio/WaveDataExtent.h"

#include "audio/WaveExtensible.h"

#include <algorithm>
#include <cstring>

namespace wave_data_extent_detail {

using sound_data_extent::Le;
using sound_data_extent::THeaderFile;

// What a 32-bit size of the 64-bit forms holds where the size stands in the "ds64" chunk; a RIFF writer
// that streams leaves it too, for "up to the end".
constexpr std::int64_t AllOnes = 0xFFFFFFFF;

// Whether a chunk's head starts at `at`: a name of printable letters and a size that fits in the file.
bool ChunkHeadAt(const THeaderFile& file, std::int64_t at) {
    unsigned char head[8];
    if (at + 8 > file.Size() || !file.Read(at, head, 8)) return false;
    for (int i = 0; i < 4; ++i)
        if (head[i] < 0x20 || head[i] > 0x7E) return false;
    return std::int64_t(Le(head + 4, 4)) <= file.Size() - (at + 8);
}

// Whether a RIFF file's stated sizes wrapped round past the 32-bit limit: the file is larger than they
// can state, and the data's end or the file's size, taken round the limit, comes out at the file's true
// size, with no chunk where the stated data end. (A recording's header that was last brought up to date
// a little before the limit states less, and is believed.)
bool Wrapped(const THeaderFile& file, std::int64_t riffSize, std::int64_t dataStart, std::int64_t dataSize) {
    const std::int64_t dataEnd = dataStart + dataSize;
    return sound_data_extent::WrappedRound(file.Size(), {dataEnd, dataEnd + 1, riffSize + 8}) &&
           !ChunkHeadAt(file, dataEnd + (dataSize & 1));
}

} // namespace wave_data_extent_detail

std::int64_t RiffSizeLimit() {
    return sound_data_extent::LargestStatedSize();
}

TSoundDataExtent FindWaveData(const std::string& path) {
    using namespace wave_data_extent_detail;
    const THeaderFile file(path);
    unsigned char head[12];
    if (!file.Opened() || !file.Read(0, head, 12) || !IsWaveHead(head)) return {};
    const bool wide = std::memcmp(head, "RIFF", 4) != 0;
    const std::int64_t fileSize = file.Size();
    std::int64_t wideDataBytes = -1;
    std::int64_t at = 12;
    // A few dozen chunks at most come before the data in any real file.
    for (int i = 0; i < 64 && at + 8 <= fileSize; ++i) {
        unsigned char chunk[8];
        if (!file.Read(at, chunk, 8)) return {};
        const std::int64_t length = std::int64_t(Le(chunk + 4, 4));
        if (wide && std::memcmp(chunk, "ds64", 4) == 0) {
            unsigned char sizes[16];
            if (length < 16 || !file.Read(at + 8, sizes, 16)) return {};
            wideDataBytes = std::int64_t(Le(sizes + 8, 8) & 0x7FFFFFFFFFFFFFFF);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            TSoundDataExtent result;
            result.Found = true;
            result.Start = at + 8;
            result.SizeAt = at + 4;
            const std::int64_t rest = fileSize - result.Start;
            const std::int64_t stated =
                wide && length == AllOnes && wideDataBytes >= 0 ? wideDataBytes : length;
            result.Bytes = std::min(stated, rest);
            // Chunks after the samples are read by the general reader too: one that states more than the
            // file holds is where a killed writer stopped.
            if (stated < rest)
                result.ReadableEnd = sound_data_extent::ChunkPastTheEnd(
                    file, result.Start + stated + (stated & 1), sound_data_extent::RiffChunks);
            if (rest <= 0 || stated == rest || stated + (stated & 1) == rest) return result;
            if (stated == 0 || (!wide && stated == AllOnes)) {
                result.ToFileEnd = true;
                result.Note = sound_data_extent::NoLength;
            } else if (stated > rest) {
                result.Note = "The file is shorter than its header says (it was cut short).";
            } else if (!wide && Wrapped(file, std::int64_t(Le(head + 4, 4)), result.Start, stated)) {
                // Past 4 GB a RIFF file cannot state its sizes: a writer that went on regardless left them
                // wrapped round. The samples are the most the stated size stands for, up to the file's end
                // or a chunk after them.
                const std::int64_t round = RiffSizeLimit() + 1;
                result.ToFileEnd = true;
                result.Bytes = stated + (rest - stated) / round * round;
                result.Note = "The file is larger than the 4 GB its header can state, so its header gives a "
                              "wrong length.";
            } else {
                return result; // chunks follow the samples
            }
            if (result.ToFileEnd) result.ReadableEnd = -1;
            if (result.ToFileEnd && result.Bytes <= stated) result.Bytes = rest;
            result.Note += sound_data_extent::ReadToEnd;
            return result;
        }
        // A chunk before the samples that states more than the file holds would have a reader ask for
        // room for all it states.
        if (length > fileSize - (at + 8)) {
            TSoundDataExtent refused;
            refused.Refusal = sound_data_extent::ChunkLargerThanFile;
            return refused;
        }
        at += 8 + length + (length & 1);
    }
    return {};
}
