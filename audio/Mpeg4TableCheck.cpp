#include "audio/Mpeg4TableCheck.h"

#include "audio/SoundDataExtent.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace mpeg4_table_check_detail {

using sound_data_extent::Be32;
using sound_data_extent::THeaderFile;

// Boxes that hold other boxes on the way to the tables: the movie, its tracks and their media, and the
// fragments of a file written as it was recorded.
bool HoldsBoxes(const char* type) {
    for (const char* holder : {"moov", "trak", "mdia", "minf", "stbl", "edts", "moof", "traf"})
        if (std::memcmp(type, holder, 4) == 0) return true;
    return false;
}

// The bytes an entry of a table box takes, where the box is a table that sizes the reader's memory;
// 0 for other boxes. `flags` are the box's own (a fragment's run says by them what each entry holds).
int EntryBytes(const char* type, std::uint32_t versionAndFlags) {
    const int version = int(versionAndFlags >> 24);
    struct TTable {
        const char* Type;
        int Bytes;
    };
    static constexpr TTable tables[] = {{"stco", 4}, {"co64", 8}, {"stts", 8}, {"stsc", 12},
                                        {"ctts", 8}, {"stss", 4}, {"stps", 4}};
    for (const TTable& table : tables)
        if (std::memcmp(type, table.Type, 4) == 0) return table.Bytes;
    if (std::memcmp(type, "elst", 4) == 0) return version == 1 ? 20 : 12;
    if (std::memcmp(type, "trun", 4) == 0) {
        int fields = 0;
        for (std::uint32_t bit = 0x100; bit <= 0x800; bit <<= 1)
            fields += (versionAndFlags & bit) != 0;
        return fields * 4;
    }
    return 0;
}

class TChecker {
public:
    explicit TChecker(const THeaderFile& file) : FFile(file) {}

    // Checks the boxes in [at, end); false where one states more than it holds.
    bool Boxes(std::int64_t at, std::int64_t end, int depth) {
        if (depth > 16) return true; // no real file nests so deep: the reader stops there too
        while (at + 8 <= end) {
            unsigned char head[16];
            if (!FFile.Read(at, head, 8)) return true;
            std::int64_t size = Be32(head);
            std::int64_t bodyAt = at + 8;
            if (size == 1) {
                if (!FFile.Read(at + 8, head + 8, 8)) return true;
                const std::uint64_t large =
                    std::uint64_t(Be32(head + 8)) << 32 | std::uint64_t(Be32(head + 12));
                size = large > std::uint64_t(INT64_MAX) ? INT64_MAX : std::int64_t(large);
                bodyAt += 8;
            } else if (size == 0) {
                size = end - at; // to the end of the box that holds it
            }
            if (size < bodyAt - at) return true; // not boxes any more: the reader refuses what follows
            // A box cut short by the file's end holds what is left of it.
            const std::int64_t boxEnd = size > end - at ? end : at + size;
            const char* type = reinterpret_cast<const char*>(head + 4);
            if (HoldsBoxes(type)) {
                if (!Boxes(bodyAt, boxEnd, depth + 1)) return false;
            } else if (!Table(type, bodyAt, boxEnd)) {
                return false;
            }
            if (size > end - at) return true;
            at += size;
        }
        return true;
    }

private:
    const THeaderFile& FFile;

    // Whether a table box's counts fit in its body [at, end).
    bool Table(const char* type, std::int64_t at, std::int64_t end) const {
        unsigned char body[12];
        if (end - at < 8 || !FFile.Read(at, body, std::min<std::int64_t>(12, end - at))) return true;
        const auto versionAndFlags = std::uint32_t(Be32(body));
        if (std::memcmp(type, "stsz", 4) == 0 || std::memcmp(type, "stz2", 4) == 0) {
            if (end - at < 12) return true;
            const std::int64_t count = Be32(body + 8);
            if (std::memcmp(type, "stz2", 4) == 0) return count * (body[7] & 0xFF) / 8 <= end - at - 12;
            const std::int64_t fixedSize = Be32(body + 4);
            // Samples of one size lie in the file; samples of their own size each take 4 bytes here.
            return fixedSize > 0 ? count <= FFile.Size() / fixedSize + 1 : count * 4 <= end - at - 12;
        }
        const int entryBytes = EntryBytes(type, versionAndFlags);
        const std::int64_t count = Be32(body + 4);
        if (std::memcmp(type, "trun", 4) == 0 && count > FFile.Size())
            return false; // a byte a sample at least
        return entryBytes == 0 || count * entryBytes <= end - at - 8;
    }
};

// Whether the file starts as an MPEG-4 or QuickTime file does: with one of the boxes that come first.
bool StartsAsMpeg4(const THeaderFile& file) {
    unsigned char head[8];
    if (!file.Read(0, head, 8)) return false;
    for (const char* first : {"ftyp", "moov", "mdat", "free", "skip", "wide", "pnot"})
        if (std::memcmp(head + 4, first, 4) == 0) return true;
    return false;
}

} // namespace mpeg4_table_check_detail

std::string Mpeg4TablesRefusal(const std::string& path) {
    using namespace mpeg4_table_check_detail;
    const THeaderFile file(path);
    if (!file.Opened() || !StartsAsMpeg4(file)) return {};
    TChecker checker(file);
    return checker.Boxes(0, file.Size(), 0) ? std::string() : sound_data_extent::ChunkLargerThanFile;
}
