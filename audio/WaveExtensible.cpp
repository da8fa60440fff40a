/*
 * Walks a WAVE file's chunks from byte 12 on, takes the slot layout from an extensible "fmt "
 * chunk and ends at the data chunk, whose size comes from FindWaveData. The format has to come
 * before the data. A file that fails a check on the way gives a default result, with Found still
 * false.
 */
#include "audio/WaveExtensible.h"

#include "audio/WaveDataExtent.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace wave_extensible_detail {

struct TCloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Starts at the last byte and shifts the earlier ones in below it: 44 AC (hex) gives 0xAC44,
// 44100. The result has room for four bytes at most.
std::uint32_t Le(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[i];
    return value;
}

// The sub-format's GUID after its first two bytes, the same for every sub-format of the form.
const unsigned char GuidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                    0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
constexpr std::uint16_t ExtensibleTag = 0xFFFE, PcmTag = 1, FloatTag = 3;

} // namespace wave_extensible_detail

bool IsWaveHead(const unsigned char* head) {
    const bool container = std::memcmp(head, "RIFF", 4) == 0 || std::memcmp(head, "RF64", 4) == 0 ||
                           std::memcmp(head, "BW64", 4) == 0;
    return container && std::memcmp(head + 8, "WAVE", 4) == 0;
}

TWaveExtensible ReadWaveExtensible(const std::string& path) {
    using namespace wave_extensible_detail;
    TWaveExtensible result;
    std::unique_ptr<std::FILE, TCloseFile> file(std::fopen(path.c_str(), "rb"));
    if (!file) return result;
    unsigned char head[12];
    if (std::fread(head, 1, 12, file.get()) != 12 || !IsWaveHead(head)) return {};
    if (fseeko(file.get(), 0, SEEK_END) != 0) return {};
    const std::int64_t size = ftello(file.get());
    std::int64_t at = 12;
    bool format = false;
    // A few dozen chunks at most come before the data in any real file.
    for (int i = 0; i < 64 && at + 8 <= size; ++i) {
        unsigned char chunk[8];
        if (fseeko(file.get(), at, SEEK_SET) != 0 || std::fread(chunk, 1, 8, file.get()) != 8) return {};
        const std::int64_t length = Le(chunk + 4, 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            unsigned char fmt[40];
            if (length < 40 || std::fread(fmt, 1, 40, file.get()) != 40) return {};
            // The sub-format's GUID starts at byte 24: its first two bytes hold the format code,
            // the other 14 must match GuidTail.
            if (Le(fmt, 2) != ExtensibleTag || std::memcmp(fmt + 26, GuidTail, 14) != 0) return {};
            const std::uint32_t sub = Le(fmt + 24, 2);
            if (sub != PcmTag && sub != FloatTag) return {};
            result.Float = sub == FloatTag;
            result.Channels = int(Le(fmt + 2, 2));
            result.SlotBits = int(Le(fmt + 14, 2));
            result.ValidBits = int(Le(fmt + 18, 2));
            // Slots of whole bytes and at least one channel also keep the divisor of DataFrames
            // above zero.
            format = result.Channels > 0 && result.SlotBits > 0 && result.SlotBits % 8 == 0;
            if (!format) return {};
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!format) return {};
            result.Found = true;
            const TSoundDataExtent data = FindWaveData(path);
            // Rounds down to whole frames: two channels of 32-bit slots take 8 bytes, so 8004
            // bytes hold 1000 frames.
            result.DataFrames = data.Bytes / (std::int64_t(result.Channels) * (result.SlotBits / 8));
            return result;
        }
        // A chunk of odd length is followed by a pad byte: length 41 moves on by 50.
        at += 8 + length + (length & 1);
    }
    return {};
}
