#include "audio/AuDataExtent.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace au_data_extent_detail {

struct TCloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::int64_t Be32(const unsigned char* bytes) {
    return std::int64_t(std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
                        std::uint32_t(bytes[2]) << 8 | bytes[3]);
}

// The size that stands for "up to the end of the file", as a writer that streams leaves it.
constexpr std::int64_t ToTheEnd = 0xFFFFFFFF;

} // namespace au_data_extent_detail

TSoundDataExtent FindAuData(const std::string& path) {
    using namespace au_data_extent_detail;
    std::unique_ptr<std::FILE, TCloseFile> file(std::fopen(path.c_str(), "rb"));
    if (!file) return {};
    unsigned char head[12];
    if (std::fread(head, 1, 12, file.get()) != 12 || std::memcmp(head, ".snd", 4) != 0) return {};
    if (fseeko(file.get(), 0, SEEK_END) != 0) return {};
    const std::int64_t fileSize = ftello(file.get());
    TSoundDataExtent result;
    result.Found = true;
    result.Start = Be32(head + 4);
    result.SizeAt = 8;
    const std::int64_t rest = std::max<std::int64_t>(0, fileSize - result.Start);
    const std::int64_t stated = Be32(head + 8);
    result.Bytes = rest;
    if (stated == ToTheEnd || stated == rest || rest == 0) return result;
    if (stated > rest) {
        result.Note = "The file is shorter than its header says (it was cut short).";
    } else {
        result.ToFileEnd = true;
        result.Note = stated == 0
                          ? sound_data_extent::NoLength
                          : "The file holds more sound than its header says, so its header gives a wrong "
                            "length.";
    }
    result.Note += sound_data_extent::ReadToEnd;
    return result;
}
