/*
 * Reads sizes out of sound file headers and checks them against the file's real length.
 * THeaderFile supplies the bytes, Be32 and Le turn them into numbers, and ChunkPastTheEnd walks
 * from chunk to chunk with both.
 */
#include "audio/SoundDataExtent.h"

#include <cstdlib>

namespace sound_data_extent {

std::int64_t LargestStatedSize() {
    constexpr std::int64_t limit = 0xFFFFFFFFLL;
    if (const char* lowered = std::getenv("OLVA_TEST_WAV_RIFF_LIMIT"))
        if (const long long bytes = std::atoll(lowered); bytes > 0 && bytes < limit) return bytes;
    return limit;
}

bool WrappedRound(std::int64_t fileSize, std::initializer_list<std::int64_t> statedEnds) {
    if (fileSize - 8 <= LargestStatedSize()) return false;
    // With the usual limit sizes wrap at 4294967296, so a file of 4294968296 bytes matches a
    // stated end of 1000.
    const std::int64_t round = LargestStatedSize() + 1, end = fileSize % round;
    for (const std::int64_t stated : statedEnds)
        if (stated % round == end) return true;
    return false;
}

THeaderFile::THeaderFile(const std::string& path) : FFile(std::fopen(path.c_str(), "rb")) {
    if (FFile && fseeko(FFile.get(), 0, SEEK_END) == 0) FSize = ftello(FFile.get());
}

bool THeaderFile::Read(std::int64_t at, unsigned char* bytes, std::size_t count) const {
    return FFile && at >= 0 && fseeko(FFile.get(), at, SEEK_SET) == 0 &&
           std::fread(bytes, 1, count, FFile.get()) == count;
}

std::int64_t Be32(const unsigned char* bytes) {
    // The bytes are widened to unsigned first, so a top byte of 128 or more cannot give a negative
    // size.
    return std::int64_t(std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
                        std::uint32_t(bytes[2]) << 8 | bytes[3]);
}

std::uint64_t Le(const unsigned char* bytes, int count) {
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

std::int64_t ChunkPastTheEnd(const THeaderFile& file, std::int64_t at, const TChunkLayout& layout) {
    const int headBytes = layout.NameBytes + layout.SizeBytes;
    // Each step reads a head and moves on by at least one: a file of many tiny chunks is walked in bounds.
    for (int i = 0; i < 4096 && at + headBytes <= file.Size(); ++i) {
        unsigned char head[24];
        if (!file.Read(at, head, std::size_t(headBytes))) return -1;
        const unsigned char* size = head + layout.NameBytes;
        const std::uint64_t stated =
            layout.BigEndian ? std::uint64_t(Be32(size)) : Le(size, layout.SizeBytes);
        const std::uint64_t body = layout.SizeCountsHead ? stated - std::uint64_t(headBytes) : stated;
        // For such a size the subtraction above has wrapped, so body must not be used before this
        // test.
        if (layout.SizeCountsHead && stated < std::uint64_t(headBytes)) return -1; // not a chunk's head
        // Comparing with the bytes left, instead of adding body to at, keeps a huge 64-bit size
        // from overflowing.
        if (body > std::uint64_t(file.Size() - (at + headBytes))) return at;
        const std::int64_t next = at + headBytes + std::int64_t(body);
        // Rounds up to the alignment: with Align 8, 21 becomes 24, while the outer remainder
        // leaves 24 as it is.
        at = next + (layout.Align - next % layout.Align) % layout.Align;
    }
    return -1;
}

} // namespace sound_data_extent
