#include "audio/OggLinkSerials.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>

#include <ogg/ogg.h>

namespace ogg_link_serials_detail {

struct TCloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::uint32_t Le32(const unsigned char* bytes) {
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

void PutLe32(unsigned char* bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

// The checksum of a whole page (header and body), taken as the format does, with the field itself as
// read: the library sets it into the header.
std::uint32_t Checksum(std::vector<unsigned char>& page, std::size_t headerSize) {
    const std::uint32_t stored = Le32(page.data() + 22);
    ogg_page view{page.data(), long(headerSize), page.data() + headerSize, long(page.size() - headerSize)};
    ogg_page_checksum_set(&view);
    const std::uint32_t made = Le32(page.data() + 22);
    PutLe32(page.data() + 22, stored);
    return made;
}

} // namespace ogg_link_serials_detail

std::vector<TOggPagePatch> RenumberRepeatedSerials(const std::string& path) {
    using namespace ogg_link_serials_detail;
    std::vector<TOggPagePatch> patches;
    std::unique_ptr<std::FILE, TCloseFile> file(std::fopen(path.c_str(), "rb"));
    if (!file) return patches;
    std::set<std::uint32_t> used;                   // by the songs before the present one
    std::set<std::uint32_t> present;                // the present song's streams, as stored
    std::map<std::uint32_t, std::uint32_t> renamed; // of the present song's streams
    std::uint32_t next = 0;
    bool inSound = false; // a page that begins no stream has come since the present song began
    std::vector<unsigned char> page;
    for (std::int64_t at = 0;;) {
        unsigned char head[27 + 255];
        if (fseeko(file.get(), at, SEEK_SET) != 0 || std::fread(head, 1, 27, file.get()) != 27) break;
        // Pages follow one another; anything else ends the walk, and the library finds what it can.
        if (std::memcmp(head, "OggS", 4) != 0 || head[4] != 0) break;
        const std::size_t segments = head[26];
        if (std::fread(head + 27, 1, segments, file.get()) != segments) break;
        std::size_t body = 0;
        for (std::size_t i = 0; i < segments; ++i)
            body += head[27 + i];
        const std::size_t headerSize = 27 + segments;
        const std::uint32_t serial = Le32(head + 14);
        const bool begins = (head[5] & 2) != 0;
        if (begins && inSound) { // the next song
            used.insert(present.begin(), present.end());
            for (const auto& [from, to] : renamed)
                used.insert(to);
            present.clear();
            renamed.clear();
            inSound = false;
        }
        if (begins) {
            present.insert(serial);
            if (used.count(serial) != 0) {
                while (used.count(next) != 0 || present.count(next) != 0)
                    ++next;
                renamed[serial] = next;
                used.insert(next);
            }
        } else {
            inSound = true;
        }
        if (const auto found = renamed.find(serial); found != renamed.end()) {
            page.assign(head, head + headerSize);
            page.resize(headerSize + body);
            if (std::fread(page.data() + headerSize, 1, body, file.get()) != body) break;
            if (Checksum(page, headerSize) == Le32(head + 22)) {
                PutLe32(page.data() + 14, found->second);
                patches.push_back({at, found->second, Checksum(page, headerSize)});
            }
        }
        at += std::int64_t(headerSize + body);
    }
    return patches;
}

void ApplyOggPagePatches(const std::vector<TOggPagePatch>& patches, std::int64_t from, char* bytes,
                         std::size_t count) {
    using namespace ogg_link_serials_detail;
    const std::int64_t to = from + std::int64_t(count);
    // The first page whose changed bytes (14 to 25) may lie in the stretch.
    auto page = std::lower_bound(patches.begin(), patches.end(), from - 26,
                                 [](const TOggPagePatch& p, std::int64_t at) { return p.At < at; });
    for (; page != patches.end() && page->At + 14 < to; ++page) {
        unsigned char changed[12];
        PutLe32(changed, page->Serial);
        std::memset(changed + 4, 0, 4); // the page sequence number stays: it is taken from the file
        PutLe32(changed + 8, page->Checksum);
        for (int i = 0; i < 12; ++i) {
            if (i >= 4 && i < 8) continue;
            const std::int64_t where = page->At + 14 + i;
            if (where >= from && where < to) bytes[where - from] = char(changed[i]);
        }
    }
}
