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
    return std::int64_t(std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
                        std::uint32_t(bytes[2]) << 8 | bytes[3]);
}

} // namespace sound_data_extent
