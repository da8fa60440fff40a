#include "audio/MpegFrameHeader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace mpeg_frame_header_detail {

// Bit rates in kbps by index: MPEG-1 layers I, II, III, then the two lower versions' layer I and II/III.
constexpr int Rates[5][15] = {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
                              {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
                              {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
                              {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
                              {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}};

const int* RatesOf(int version, int layer) {
    if (version == 3) return Rates[layer - 1];
    return layer == 1 ? Rates[3] : Rates[4];
}

struct TCloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// How far into a file its stream looks for the first frame, after the tags.
constexpr std::size_t SearchBytes = 64 * 1024;

} // namespace mpeg_frame_header_detail

const int* TMpegFrameHeader::BitRates() const {
    return mpeg_frame_header_detail::RatesOf(Version, Layer);
}

std::size_t TMpegFrameHeader::FrameBytesAt(int kbps) const {
    if (Layer == 1) return std::size_t(12000 * kbps / SampleRate * 4);
    const int perKbps = Layer == 3 && Version != 3 ? 72000 : 144000;
    return std::size_t(perKbps * kbps / SampleRate);
}

std::optional<TMpegFrameHeader> ParseMpegFrameHeader(const unsigned char* h) {
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return std::nullopt;
    TMpegFrameHeader header;
    header.Version = (h[1] >> 3) & 3;
    const int layerBits = (h[1] >> 1) & 3;
    const int rateIndex = (h[2] >> 2) & 3, bitRateIndex = h[2] >> 4;
    if (header.Version == 1 || layerBits == 0 || rateIndex == 3 || bitRateIndex == 15) return std::nullopt;
    header.Layer = 4 - layerBits;
    static constexpr int sampleRates[4][3] = {
        {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
    header.SampleRate = sampleRates[header.Version][rateIndex];
    header.Mode = (h[3] >> 6) & 3;
    header.BitRateKbps = header.BitRates()[bitRateIndex];
    if (header.BitRateKbps > 0) {
        const bool padded = (h[2] >> 1) & 1;
        header.FrameBytes =
            header.FrameBytesAt(header.BitRateKbps) + (padded ? (header.Layer == 1 ? 4 : 1) : 0);
    }
    return header;
}

namespace mpeg_frame_header_detail {

// The first SearchBytes bytes of the file after the ID3 version 2 tags that may head it (there may be
// several; their size is in 7-bit bytes).
std::vector<unsigned char> BytesAfterTags(const std::string& path) {
    std::unique_ptr<std::FILE, TCloseFile> file(std::fopen(path.c_str(), "rb"));
    if (!file) return {};
    long at = 0;
    for (unsigned char tag[10]; std::fseek(file.get(), at, SEEK_SET) == 0 &&
                                std::fread(tag, 1, sizeof tag, file.get()) == sizeof tag && tag[0] == 'I' &&
                                tag[1] == 'D' && tag[2] == '3';) {
        const long size = long(tag[6] & 0x7F) << 21 | long(tag[7] & 0x7F) << 14 | long(tag[8] & 0x7F) << 7 |
                          long(tag[9] & 0x7F);
        at += 10 + size + ((tag[5] & 0x10) ? 10 : 0);
    }
    std::vector<unsigned char> bytes(SearchBytes);
    if (std::fseek(file.get(), at, SEEK_SET) != 0) return {};
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    return bytes;
}

// The header at `at` when the frame it starts is followed by another of the same version, layer and rate.
std::optional<TMpegFrameHeader> FollowedFrame(const std::vector<unsigned char>& bytes, std::size_t at) {
    const std::optional<TMpegFrameHeader> first = ParseMpegFrameHeader(&bytes[at]);
    if (!first || first->FrameBytes == 0 || at + first->FrameBytes + 4 > bytes.size()) return std::nullopt;
    const std::optional<TMpegFrameHeader> next = ParseMpegFrameHeader(&bytes[at + first->FrameBytes]);
    if (next && next->Version == first->Version && next->Layer == first->Layer &&
        next->SampleRate == first->SampleRate)
        return first;
    return std::nullopt;
}

} // namespace mpeg_frame_header_detail

int FirstMpegFrameRate(const std::string& path) {
    using namespace mpeg_frame_header_detail;
    const std::vector<unsigned char> bytes = BytesAfterTags(path);
    for (std::size_t i = 0; i + 4 <= bytes.size(); ++i)
        if (const std::optional<TMpegFrameHeader> first = FollowedFrame(bytes, i)) return first->SampleRate;
    return 0;
}

bool StartsWithMpegFrames(const std::string& path) {
    using namespace mpeg_frame_header_detail;
    const std::vector<unsigned char> bytes = BytesAfterTags(path);
    if (bytes.size() < 4) return false;
    if (FollowedFrame(bytes, 0)) return true;
    // A stream of a single frame ends with the file, or where the ID3 version 1 tag at its end begins
    // (fewer bytes than were asked for were the file's last).
    const std::optional<TMpegFrameHeader> only = ParseMpegFrameHeader(bytes.data());
    if (!only || only->FrameBytes == 0 || bytes.size() == SearchBytes) return false;
    const std::size_t after = bytes.size() - std::min(bytes.size(), only->FrameBytes);
    return bytes.size() >= only->FrameBytes &&
           (after == 0 || (after == 128 && std::memcmp(&bytes[only->FrameBytes], "TAG", 3) == 0));
}
