/*
 * Works out an Ogg Vorbis stream's length in frames from the granule position of its last whole
 * page, and clears the end cut in a packet's side data. StatedFrames takes the stream's serial
 * number from the first 64 KB of the file, searches the last 128 KB backwards for a page with that
 * number, and subtracts where the stream starts. A result of -1 means that no length was found.
 */
#include "audio/GranuleLength.h"

#include <array>
#include <cstdio>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace granule_length {

namespace {

// The page checksum: CRC-32 with the polynomial 0x04C11DB7, not reflected, starting from 0.
std::uint32_t PageChecksum(const unsigned char* data, std::size_t size) {
    // Built once, on the first call; each entry is the checksum of one byte value, so the loop
    // below takes a byte at a time.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int bit = 0; bit < 8; ++bit)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i)
        crc = (crc << 8) ^ table[((crc >> 24) ^ data[i]) & 0xFF];
    return crc;
}

std::uint32_t Get32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::string ReadHead(const std::string& path, std::size_t bytes) {
    std::string head(bytes, '\0');
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return {};
    // Cut to what was really read, so the parsers' bounds checks hold for a short file.
    head.resize(std::fread(head.data(), 1, head.size(), file));
    std::fclose(file);
    return head;
}

std::string ReadTail(const std::string& path, long bytes) {
    std::string tail;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return tail;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        const long from = size > bytes ? size - bytes : 0;
        if (size > 0 && std::fseek(file, from, SEEK_SET) == 0) {
            tail.resize(std::size_t(size - from));
            tail.resize(std::fread(tail.data(), 1, tail.size(), file));
        }
    }
    std::fclose(file);
    return tail;
}

} // namespace

std::int64_t LastGranule(const std::string& tail, std::uint32_t serial) {
    const auto* data = reinterpret_cast<const unsigned char*>(tail.data());
    constexpr std::size_t header = 27;
    // Starts at the last place a whole header fits: a tail of 100 bytes is searched from 73 down
    // to 0, one shorter than a header not at all.
    for (std::size_t at = tail.size() >= header ? tail.size() - header + 1 : 0; at-- > 0;) {
        if (std::memcmp(data + at, "OggS", 4) != 0 || data[at + 4] != 0 || Get32(data + at + 14) != serial)
            continue;
        const std::size_t segments = data[at + 26];
        if (at + header + segments > tail.size()) continue;
        std::size_t size = header + segments;
        // The segment table gives the body's length: entries of 255, 255 and 10 add 520 bytes.
        for (std::size_t i = 0; i < segments; ++i)
            size += data[at + header + i];
        if (at + size > tail.size()) continue;
        std::string page(tail, at, size);
        // The checksum is defined over the page with its own field zeroed, hence the copy. It also
        // rejects an "OggS" that merely occurs within packet data.
        std::memset(page.data() + 22, 0, 4);
        if (PageChecksum(reinterpret_cast<const unsigned char*>(page.data()), size) != Get32(data + at + 22))
            continue;
        const std::int64_t granule =
            std::int64_t(std::uint64_t(Get32(data + at + 6)) | std::uint64_t(Get32(data + at + 10)) << 32);
        // A granule of -1 marks a page on which no packet ends, so the search goes on to an
        // earlier one.
        if (granule != -1) return granule;
    }
    return -1;
}

namespace {

// The serial number of the one Vorbis stream among the streams the file begins with.
bool VorbisSerial(const std::string& head, std::uint32_t& serial) {
    const auto* data = reinterpret_cast<const unsigned char*>(head.data());
    constexpr std::size_t header = 27;
    int found = 0;
    // The first pages of each stream come before any other page; each holds its identification packet.
    for (std::size_t at = 0; at + header <= head.size();) {
        // Flag 2 marks a stream's first page; the first page without it ends the walk.
        if (std::memcmp(data + at, "OggS", 4) != 0 || (data[at + 5] & 2) == 0) break;
        const std::size_t segments = data[at + 26];
        std::size_t body = at + header + segments, size = 0;
        if (body > head.size()) break;
        for (std::size_t i = 0; i < segments; ++i)
            size += data[at + header + i];
        if (body + 7 <= head.size() && std::memcmp(data + body, "\x01vorbis", 7) == 0) {
            serial = Get32(data + at + 14);
            ++found;
        }
        at = body + size;
    }
    // With two Vorbis streams the serial number could belong to the wrong one, so only a single
    // match counts.
    return found == 1;
}

} // namespace

std::int64_t StatedFrames(const std::string& path, const AVFormatContext& format, int streamIndex) {
    if (streamIndex < 0 || unsigned(streamIndex) >= format.nb_streams || !format.iformat ||
        std::strcmp(format.iformat->name, "ogg") != 0)
        return -1;
    const AVStream& stream = *format.streams[streamIndex];
    const int rate = stream.codecpar->sample_rate;
    if (stream.codecpar->codec_id != AV_CODEC_ID_VORBIS || rate <= 0) return -1;
    std::uint32_t serial = 0;
    if (!VorbisSerial(ReadHead(path, 1 << 16), serial)) return -1;
    // The largest page is 65,307 bytes: the last two fit.
    const std::int64_t granule = LastGranule(ReadTail(path, 1 << 17), serial);
    if (granule < 0) return -1;
    // A stream that does not begin at granule 0 is read from where it begins.
    std::int64_t start = 0;
    // The start is converted to frames at the stream's rate: a granule of 480000 and a start of
    // 48000 leave 432000.
    if (stream.start_time != AV_NOPTS_VALUE && stream.start_time > 0)
        start = av_rescale_q(stream.start_time, stream.time_base, AVRational{1, rate});
    // An end at or before the start gives 0, an empty stream, which callers can tell from the -1
    // of an unknown length.
    return granule > start ? granule - start : 0;
}

void DropEndCut(AVPacket& packet) {
    // The side data holds the frames to cut at the start, then at the end, as 32-bit little-endian.
    std::size_t size = 0;
    // Only bytes 4 to 7 are zeroed, in the packet itself, so the cut at the start still applies;
    // missing or shorter side data is left alone.
    if (std::uint8_t* cut = av_packet_get_side_data(&packet, AV_PKT_DATA_SKIP_SAMPLES, &size);
        cut != nullptr && size >= 8)
        std::memset(cut + 4, 0, 4);
}

} // namespace granule_length
