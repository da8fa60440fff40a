// Ogg pages taken apart and put together again, to make files as other writers make them from the files
// the installed encoder makes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ogg_pages {

// The page checksum: CRC-32 with the polynomial 0x04C11DB7, not reflected, starting from 0, taken with
// the checksum field as zeros.
inline std::uint32_t Checksum(const std::string& page) {
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        const auto byte = static_cast<unsigned char>(i >= 22 && i < 26 ? 0 : page[i]);
        crc ^= std::uint32_t(byte) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

inline void Put32(std::string& page, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        page[at + std::size_t(i)] = char((value >> (8 * i)) & 0xFF);
}

inline std::uint32_t Get32(const std::string& page, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(page[at + std::size_t(i)]);
    return value;
}

inline std::int64_t Granule(const std::string& page) {
    return std::int64_t(std::uint64_t(Get32(page, 6)) | std::uint64_t(Get32(page, 10)) << 32);
}

// Sets the sequence number and the granule position and makes the checksum right again.
inline void Restamp(std::string& page, std::uint32_t sequence, std::int64_t granule) {
    Put32(page, 6, std::uint32_t(std::uint64_t(granule) & 0xFFFFFFFFu));
    Put32(page, 10, std::uint32_t(std::uint64_t(granule) >> 32));
    Put32(page, 18, sequence);
    Put32(page, 22, Checksum(page));
}

inline std::vector<std::string> Split(const std::string& file) {
    std::vector<std::string> pages;
    for (std::size_t at = 0; at + 27 <= file.size();) {
        const std::size_t segments = static_cast<unsigned char>(file[at + 26]);
        std::size_t size = 27 + segments;
        for (std::size_t i = 0; i < segments; ++i)
            size += static_cast<unsigned char>(file[at + 27 + i]);
        pages.push_back(file.substr(at, size));
        at += size;
    }
    return pages;
}

// The whole packets of a page that neither begins nor ends in the middle of one.
// The file with the granule position of page `index` (counted from the end when negative) set; empty
// where the file has fewer than four pages.
inline std::string WithGranule(const std::string& clean, int index, std::int64_t granule) {
    std::vector<std::string> pages = Split(clean);
    if (pages.size() < 4) return {};
    std::string& page = pages[std::size_t(index < 0 ? int(pages.size()) + index : index)];
    Restamp(page, Get32(page, 18), granule);
    std::string file;
    for (const std::string& p : pages)
        file += p;
    return file;
}

inline std::vector<std::string> Packets(const std::string& page) {
    const std::size_t segments = static_cast<unsigned char>(page[26]);
    std::vector<std::string> packets;
    std::string packet;
    std::size_t body = 27 + segments;
    for (std::size_t i = 0; i < segments; ++i) {
        const std::size_t lace = static_cast<unsigned char>(page[27 + i]);
        packet += page.substr(body, lace);
        body += lace;
        if (lace < 255) packets.push_back(std::move(packet)), packet.clear();
    }
    return packets;
}

// A page of the stream of `like` (its serial number and flags) holding whole packets; the sequence number
// and granule position are set by Restamp. Empty when they do not fit in one page.
inline std::string Page(const std::string& like, const std::vector<std::string>& packets) {
    std::string lacing, body;
    for (const std::string& packet : packets) {
        lacing += std::string(packet.size() / 255, char(255));
        lacing += char(packet.size() % 255);
        body += packet;
    }
    if (lacing.size() > 255) return {};
    return like.substr(0, 26) + char(lacing.size()) + lacing + body;
}

// The page without its first packet, which must end on it.
inline std::string WithoutFirstPacket(const std::string& page) {
    const std::size_t segments = static_cast<unsigned char>(page[26]);
    std::size_t first = 0, bytes = 0;
    while (first < segments) {
        const std::size_t lace = static_cast<unsigned char>(page[27 + first++]);
        bytes += lace;
        if (lace < 255) break;
    }
    std::string rest =
        page.substr(0, 26) + char(segments - first) + page.substr(27 + first, segments - first);
    return rest + page.substr(27 + segments + bytes);
}

// The Ogg Vorbis file as a buggy encoder writes it: the three headers come again at the start of the
// first page of sound, whose granule position is negative (-104); the sound stays the same. Empty when
// the file's pages are not as the installed encoder writes them (the headers on the first two pages).
inline std::string WithHeadersRepeatedAtANegativeGranule(const std::string& clean) {
    std::vector<std::string> pages = Split(clean);
    if (pages.size() < 4) return {};
    std::vector<std::string> headers = Packets(pages[0]);
    for (const std::string& packet : Packets(pages[1]))
        headers.push_back(packet);
    const std::vector<std::string> firstSound = Packets(pages[2]);
    if (headers.size() != 3 || firstSound.empty()) return {};
    headers.push_back(firstSound.front());
    std::string repeated = Page(pages[2], headers);
    if (repeated.empty()) return {};
    Restamp(repeated, 2, -104);
    std::string rest = WithoutFirstPacket(pages[2]);
    Restamp(rest, 3, Granule(pages[2]));
    std::string file = pages[0] + pages[1] + repeated + rest;
    for (std::size_t i = 3; i < pages.size(); ++i) {
        Restamp(pages[i], std::uint32_t(i + 1), Granule(pages[i]));
        file += pages[i];
    }
    return file;
}

// The Ogg Vorbis file as a writer that starts the stream over writes it: the headers, the first page of
// sound, and then the stream again from its start, with its headers repeated at a negative granule
// position as above. Empty when the file's pages are not as the installed encoder writes them.
inline std::string WithTheStreamStartedOverAfterItsFirstPage(const std::string& clean) {
    std::vector<std::string> restarted = Split(WithHeadersRepeatedAtANegativeGranule(clean));
    if (restarted.size() < 4) return {};
    std::string file = restarted[0] + restarted[1] + Split(clean)[2];
    for (std::size_t i = 2; i < restarted.size(); ++i) {
        Restamp(restarted[i], std::uint32_t(i + 1), Granule(restarted[i]));
        file += restarted[i];
    }
    return file;
}

} // namespace ogg_pages
