#include "audio/OggRestart.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace ogg_restart_detail {

// A restart comes right after the first page of sound; a few pages more cover writers that wrote a
// little more before starting over, without reading far into a file that has none.
constexpr int PagesToLook = 32;
constexpr std::size_t IdentificationSize = 30;

struct TCloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct TPage {
    std::int64_t At = 0, Size = 0;
    unsigned Flags = 0;
    std::uint32_t Serial = 0;
    std::vector<unsigned char> Lacing;
    // The first bytes of the body: a whole identification header where one begins the page.
    unsigned char Start[IdentificationSize] = {};
};

std::uint32_t Le32(const unsigned char* bytes) {
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

bool ReadPage(std::FILE* file, std::int64_t at, TPage& page) {
    unsigned char head[27];
    if (fseeko(file, at, SEEK_SET) != 0 || std::fread(head, 1, 27, file) != 27) return false;
    if (std::memcmp(head, "OggS", 4) != 0 || head[4] != 0) return false;
    page.At = at;
    page.Flags = head[5];
    page.Serial = Le32(head + 14);
    page.Lacing.resize(head[26]);
    if (!page.Lacing.empty() &&
        std::fread(page.Lacing.data(), 1, page.Lacing.size(), file) != page.Lacing.size())
        return false;
    std::int64_t body = 0;
    for (unsigned char lace : page.Lacing)
        body += lace;
    page.Size = 27 + std::int64_t(page.Lacing.size()) + body;
    std::memset(page.Start, 0, sizeof page.Start);
    const std::size_t start = std::size_t(std::min<std::int64_t>(body, std::int64_t(sizeof page.Start)));
    if (std::fread(page.Start, 1, start, file) != start) return false;
    return true;
}

int PacketsEnding(const TPage& page) {
    int ending = 0;
    for (unsigned char lace : page.Lacing)
        ending += lace < 255;
    return ending;
}

} // namespace ogg_restart_detail

TOggRestart FindOggRestart(const std::string& path) {
    using namespace ogg_restart_detail;
    std::unique_ptr<std::FILE, TCloseFile> file(std::fopen(path.c_str(), "rb"));
    if (!file) return {};
    TPage page;
    if (!ReadPage(file.get(), 0, page) || (page.Flags & 2) == 0) return {};
    const std::uint32_t serial = page.Serial;
    unsigned char identification[IdentificationSize];
    std::memcpy(identification, page.Start, sizeof identification);
    int headers = PacketsEnding(page);
    std::int64_t at = page.Size;
    TOggRestart result;
    bool soundSeen = false;
    for (int n = 1; n < PagesToLook && ReadPage(file.get(), at, page); ++n, at += page.Size) {
        if (page.Flags & 2) break; // the next song of a chain: a stream of its own
        if (page.Serial != serial) continue;
        if (headers < 3) {
            headers += PacketsEnding(page);
            if (headers >= 3) result.HeadersEnd = at + page.Size;
            continue;
        }
        const bool continued = (page.Flags & 1) != 0;
        if (!continued && std::memcmp(page.Start, "\x01vorbis", 7) == 0) {
            // Only the same stream again: one with another rate or other channels is not read as this one.
            if (soundSeen && std::memcmp(page.Start, identification, sizeof identification) == 0)
                result.RestartAt = at;
            break;
        }
        soundSeen = true;
    }
    return result.Found() ? result : TOggRestart{};
}
