#include "audio/W64DataExtent.h"

#include <algorithm>
#include <cstring>

namespace w64_data_extent_detail {

// A Wave64 name is a GUID: the RIFF name's four letters followed by the same twelve bytes for every
// chunk of the form ("riff" has a twelve of its own).
constexpr unsigned char RiffGuid[16] = {'r',  'i',  'f',  'f',  0x2E, 0x91, 0xCF, 0x11,
                                        0xA5, 0xD6, 0x28, 0xDB, 0x04, 0xC1, 0x00, 0x00};
constexpr unsigned char FormTail[12] = {0xF3, 0xAC, 0xD3, 0x11, 0x8C, 0xD1,
                                        0x00, 0xC0, 0x4F, 0x8E, 0xDB, 0x8A};

bool IsName(const unsigned char* guid, const char* letters) {
    return std::memcmp(guid, letters, 4) == 0 && std::memcmp(guid + 4, FormTail, 12) == 0;
}

constexpr std::int64_t HeadBytes = 24; // a chunk's name and size

} // namespace w64_data_extent_detail

TSoundDataExtent FindW64Data(const std::string& path) {
    using namespace w64_data_extent_detail;
    using sound_data_extent::Le;
    const sound_data_extent::THeaderFile file(path);
    unsigned char head[40];
    if (!file.Opened() || !file.Read(0, head, 40) || std::memcmp(head, RiffGuid, 16) != 0 ||
        !IsName(head + 24, "wave"))
        return {};
    const std::int64_t fileSize = file.Size();
    std::int64_t at = 40;
    // A few dozen chunks at most come before the sound in any real file.
    for (int i = 0; i < 64 && at + HeadBytes <= fileSize; ++i) {
        unsigned char chunk[HeadBytes];
        if (!file.Read(at, chunk, HeadBytes)) return {};
        const std::uint64_t size = Le(chunk + 16, 8);
        const std::int64_t rest = fileSize - (at + HeadBytes);
        const std::int64_t stated =
            size <= std::uint64_t(HeadBytes)
                ? 0
                : std::int64_t(std::min<std::uint64_t>(size - HeadBytes, INT64_MAX / 2));
        if (!IsName(chunk, "data")) {
            // A chunk before the samples that states more than the file holds would have a reader ask
            // for room for all it states.
            if (size < std::uint64_t(HeadBytes) || stated > rest) {
                TSoundDataExtent refused;
                refused.Refusal = sound_data_extent::ChunkLargerThanFile;
                return refused;
            }
            at += HeadBytes + stated + (8 - stated % 8) % 8;
            continue;
        }
        TSoundDataExtent result;
        result.Found = true;
        result.Start = at + HeadBytes;
        result.SizeAt = at + 16;
        result.Bytes = std::min(stated, rest);
        if (rest <= 0 || stated == rest) return result;
        if (stated == 0 || stated > rest) {
            // The size of nothing, or more than any file of this size could hold: a writer that never came
            // back to its header. The samples are all the file holds.
            result.ToFileEnd = true;
            result.Bytes = rest;
            result.Note = stated == 0 || stated >= INT64_MAX / 2
                              ? sound_data_extent::NoLength
                              : "The file is shorter than its header says (it was cut short).";
            result.Note += sound_data_extent::ReadToEnd;
        } else {
            // Chunks after the samples are read by the general reader too: one that states more than the
            // file holds is where a killed writer stopped.
            result.ReadableEnd = sound_data_extent::ChunkPastTheEnd(
                file, result.Start + stated + (8 - stated % 8) % 8, sound_data_extent::Wave64Chunks);
        }
        return result;
    }
    return {};
}
