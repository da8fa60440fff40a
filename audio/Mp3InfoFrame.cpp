#include "audio/Mp3InfoFrame.h"

#include "audio/MpegFrameHeader.h"

#include <algorithm>
#include <array>

namespace mp3_info_frame {

namespace {

bool Lsf(const TMpegFrameHeader& h) {
    return h.Version != 3;
}

// Where the frame's own contents begin: after the header and the side information (left empty).
std::size_t ContentOffset(const TMpegFrameHeader& h) {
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

// The smallest bit rate whose frame holds the header, or 0.
int BitRateIndex(const TMpegFrameHeader& h) {
    const std::size_t needed = ContentOffset(h) + InfoBytes + ExtensionBytes;
    for (int index = 1; index < 15; ++index)
        if (h.FrameBytesAt(h.BitRates()[index]) >= needed) return index;
    return 0;
}

std::optional<TMpegFrameHeader> Layer3(const unsigned char* header) {
    std::optional<TMpegFrameHeader> h = ParseMpegFrameHeader(header);
    if (!h || h->Layer != 3) return std::nullopt;
    return h;
}

} // namespace

bool IsLayer3Header(const unsigned char* header) {
    return Layer3(header).has_value();
}

std::size_t FrameSize(const unsigned char* firstHeader) {
    const std::optional<TMpegFrameHeader> h = Layer3(firstHeader);
    if (!h) return 0;
    const int index = BitRateIndex(*h);
    return index == 0 ? 0 : h->FrameBytesAt(h->BitRates()[index]);
}

std::vector<unsigned char> Build(const TStream& stream) {
    const std::size_t size = FrameSize(stream.FirstHeader);
    if (size == 0) return {};
    const TMpegFrameHeader h = *Layer3(stream.FirstHeader);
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
    const int rate = h.SampleRate;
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
