#include "audio/AiffDataExtent.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace aiff_data_extent_detail {

struct TCloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::int64_t Be32(const unsigned char* bytes) {
    return std::int64_t(std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
                        std::uint32_t(bytes[2]) << 8 | bytes[3]);
}

} // namespace aiff_data_extent_detail

TSoundDataExtent FindAiffData(const std::string& path) {
    using namespace aiff_data_extent_detail;
    std::unique_ptr<std::FILE, TCloseFile> file(std::fopen(path.c_str(), "rb"));
    if (!file) return {};
    unsigned char head[12];
    if (std::fread(head, 1, 12, file.get()) != 12 || std::memcmp(head, "FORM", 4) != 0 ||
        (std::memcmp(head + 8, "AIFF", 4) != 0 && std::memcmp(head + 8, "AIFC", 4) != 0))
        return {};
    if (fseeko(file.get(), 0, SEEK_END) != 0) return {};
    const std::int64_t fileSize = ftello(file.get());
    std::int64_t at = 12;
    // A few dozen chunks at most come before the sound in any real file.
    for (int i = 0; i < 64 && at + 8 <= fileSize; ++i) {
        unsigned char chunk[16];
        if (fseeko(file.get(), at, SEEK_SET) != 0 || std::fread(chunk, 1, 8, file.get()) != 8) return {};
        const std::int64_t length = Be32(chunk + 4);
        if (std::memcmp(chunk, "SSND", 4) != 0) {
            at += 8 + length + (length & 1);
            continue;
        }
        // The chunk's body: an offset to the samples and a block size, then the samples.
        if (std::fread(chunk + 8, 1, 8, file.get()) != 8) return {};
        TSoundDataExtent result;
        result.Found = true;
        result.SizeAt = at + 4;
        result.Start = at + 16 + Be32(chunk + 8);
        const std::int64_t rest = fileSize - result.Start;
        result.Bytes = std::max<std::int64_t>(0, std::min(length - 8 - Be32(chunk + 8), rest));
        if (length < 8 && rest > 0) {
            result.ToFileEnd = true;
            result.Bytes = rest;
            result.Note = std::string(sound_data_extent::NoLength) + sound_data_extent::ReadToEnd;
        }
        return result;
    }
    return {};
}
