#include "audio/Mp3InfoFrame.h"

#include <algorithm>
#include <array>

namespace mp3_info_frame {

namespace {

// The fields of a frame header that matter here.
struct THeader {
    int Version = 0;   // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5 (1 is not used)
    int RateIndex = 0; // 0..2
    int Mode = 0;      // 0 stereo, 1 joint stereo, 2 dual channels, 3 mono
};

THeader Parse(const unsigned char* h) {
    return THeader{(h[1] >> 3) & 3, (h[2] >> 2) & 3, (h[3] >> 6) & 3};
}

int SampleRate(const THeader& h) {
    static constexpr int byVersion[4][3] = {
        {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
    return byVersion[h.Version][h.RateIndex];
}

bool Lsf(const THeader& h) {
    return h.Version != 3;
}

// Layer III bit rates in kbps by index, for MPEG-1 and for the two lower versions.
constexpr std::array<int, 15> Mpeg1Rates = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
constexpr std::array<int, 15> LsfRates = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};

std::size_t FrameBytes(const THeader& h, int kbps) {
    return std::size_t((Lsf(h) ? 72000 : 144000) * kbps / SampleRate(h));
}

// Where the frame's own contents begin: after the header and the side information (left empty).
std::size_t ContentOffset(const THeader& h) {
    const bool mono = h.Mode == 3;
    return 4 + (Lsf(h) ? (mono ? 9 : 17) : (mono ? 17 : 32));
}

// "Info", its flags, frame count, byte count, seek table and quality; then the encoder's extension.
constexpr std::size_t InfoBytes = 4 + 4 + 4 + 4 + 100 + 4;
constexpr std::size_t ExtensionBytes = 36;

void PutBigEndian(std::vector<unsigned char>& out, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out[at + std::size_t(i)] = static_cast<unsigned char>(value >> (8 * (bytes - 1 - i)));
}

int BitRateIndex(const THeader& h) {
    const std::array<int, 15>& rates = Lsf(h) ? LsfRates : Mpeg1Rates;
    const std::size_t needed = ContentOffset(h) + InfoBytes + ExtensionBytes;
    for (int index = 1; index < 15; ++index)
        if (FrameBytes(h, rates[std::size_t(index)]) >= needed) return index;
    return 0;
}

} // namespace

bool IsLayer3Header(const unsigned char* h) {
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return false;
    const THeader header = Parse(h);
    const int layer = (h[1] >> 1) & 3;
    return header.Version != 1 && layer == 1 && header.RateIndex != 3;
}

std::size_t FrameSize(const unsigned char* firstHeader) {
    if (!IsLayer3Header(firstHeader)) return 0;
    const THeader h = Parse(firstHeader);
    const int index = BitRateIndex(h);
    if (index == 0) return 0;
    return FrameBytes(h, (Lsf(h) ? LsfRates : Mpeg1Rates)[std::size_t(index)]);
}

std::vector<unsigned char> Build(const TStream& stream) {
    const std::size_t size = FrameSize(stream.FirstHeader);
    if (size == 0) return {};
    const THeader h = Parse(stream.FirstHeader);
    std::vector<unsigned char> frame(size, 0);
    // The stream's header with this frame's bit rate, no padding, no checksum and no joint-stereo
    // extension: the frame holds no sound.
    frame[0] = stream.FirstHeader[0];
    frame[1] = static_cast<unsigned char>(stream.FirstHeader[1] | 1);
    frame[2] = static_cast<unsigned char>(BitRateIndex(h) << 4 | (stream.FirstHeader[2] & 0x0D));
    frame[3] = static_cast<unsigned char>(stream.FirstHeader[3] & 0xCF);

    std::size_t at = ContentOffset(h);
    const char info[4] = {'I', 'n', 'f', 'o'};
    std::copy(info, info + 4, frame.begin() + std::ptrdiff_t(at));
    PutBigEndian(frame, at + 4, 0x0F, 4); // frames, bytes, seek table and quality follow
    PutBigEndian(frame, at + 8, stream.Frames, 4);
    PutBigEndian(frame, at + 12, stream.Bytes, 4);
    // The seek table of a constant rate: each hundredth of the sound at the same share of the bytes.
    for (int i = 0; i < 100; ++i)
        frame[at + 16 + std::size_t(i)] = static_cast<unsigned char>(i * 256 / 100);
    PutBigEndian(frame, at + 116, std::uint32_t(std::clamp(stream.Quality, 0, 100)), 4);
    at += InfoBytes;

    // The encoder's extension.
    const std::size_t extension = at;
    for (std::size_t i = 0; i < 9; ++i)
        frame[at + i] = i < stream.Encoder.size() ? static_cast<unsigned char>(stream.Encoder[i]) : ' ';
    frame[at + 9] = 0x01; // revision 0, constant bit rate
    frame[at + 10] = static_cast<unsigned char>(std::clamp(stream.LowpassHz / 100, 0, 255));
    // Bytes 11..18: replay gain, not measured (left 0); 19: encoding flags, none.
    frame[at + 20] = static_cast<unsigned char>(std::clamp(stream.BitRateKbps, 0, 255));
    const std::uint32_t delay = std::uint32_t(std::clamp(stream.Delay, 0, 4095));
    const std::uint32_t padding = std::uint32_t(std::clamp(stream.Padding, 0, 4095));
    PutBigEndian(frame, at + 21, delay << 12 | padding, 3);
    // Stereo mode (bits 2..4) and source rate (bits 6..7); no noise shaping.
    static constexpr int stereoMode[4] = {1, 3, 2, 0};
    const int rate = SampleRate(h);
    const int sourceRate = rate <= 32000 ? 0 : rate == 44100 ? 1 : rate == 48000 ? 2 : 3;
    frame[at + 24] = static_cast<unsigned char>(stereoMode[h.Mode] << 2 | sourceRate << 6);
    // 25: gain applied, none; 26..27: the preset, which for a constant rate is the bit rate.
    PutBigEndian(frame, at + 26, std::uint32_t(std::clamp(stream.BitRateKbps, 0, 2047)), 2);
    PutBigEndian(frame, at + 28, stream.Bytes, 4);
    PutBigEndian(frame, at + 32, stream.MusicCrc, 2);
    PutBigEndian(frame, extension + 34, Crc16(0, frame.data(), extension + 34), 2);
    return frame;
}

std::uint16_t Crc16(std::uint16_t crc, const unsigned char* data, std::size_t size) {
    static const std::array<std::uint16_t, 256> table = [] {
        std::array<std::uint16_t, 256> t{};
        for (unsigned i = 0; i < 256; ++i) {
            unsigned value = i;
            for (int bit = 0; bit < 8; ++bit)
                value = value & 1 ? (value >> 1) ^ 0xA001 : value >> 1;
            t[i] = static_cast<std::uint16_t>(value);
        }
        return t;
    }();
    for (std::size_t i = 0; i < size; ++i)
        crc = static_cast<std::uint16_t>((crc >> 8) ^ table[(crc ^ data[i]) & 0xFF]);
    return crc;
}

} // namespace mp3_info_frame
