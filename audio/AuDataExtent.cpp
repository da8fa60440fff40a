/*
 * Compares the sound size a Sun/NeXT header states with the bytes that follow the samples' start,
 * and reports the latter, with a note where they disagree.
 */
#include "audio/AuDataExtent.h"

#include <algorithm>
#include <cstring>

namespace au_data_extent_detail {

// The size that stands for "up to the end of the file", as a writer that streams leaves it.
constexpr std::int64_t ToTheEnd = 0xFFFFFFFF;

} // namespace au_data_extent_detail

TSoundDataExtent FindAuData(const std::string& path) {
    using namespace au_data_extent_detail;
    using sound_data_extent::Be32;
    const sound_data_extent::THeaderFile file(path);
    unsigned char head[12];
    if (!file.Opened() || !file.Read(0, head, 12) || std::memcmp(head, ".snd", 4) != 0) return {};
    const std::int64_t fileSize = file.Size();
    TSoundDataExtent result;
    result.Found = true;
    result.Start = Be32(head + 4);
    result.SizeAt = 8;
    // A start past the file's end gives 0 here, not a negative length, and returns below without a
    // note.
    const std::int64_t rest = std::max<std::int64_t>(0, fileSize - result.Start);
    const std::int64_t stated = Be32(head + 8);
    result.Bytes = rest;
    if (stated == ToTheEnd || stated == rest || rest == 0) return result;
    // With 1000 bytes and a start of 24, rest is 976: a stated 2000 is cut short, a stated 500
    // runs to the end.
    if (stated > rest) {
        result.Note = sound_data_extent::CutShort;
    } else {
        result.ToFileEnd = true;
        result.Note = stated == 0
                          ? sound_data_extent::NoLength
                          : "The file holds more sound than its header says, so its header gives a wrong "
                            "length.";
    }
    // TAudioDecoder patches the size at SizeAt only when this note is not empty.
    result.Note += sound_data_extent::ReadToEnd;
    return result;
}
