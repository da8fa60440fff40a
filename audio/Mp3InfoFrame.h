// The frame that heads a constant-rate MP3 stream and tells readers how long its sound is: the frames
// and bytes that follow, and the encoder's delay and padding, which readers cut from the decoded sound so
// that it comes out exactly as long as it went in and starts where it started.
//
// The encoder writes such a frame itself where it fits into a frame of the stream's own bit rate; at low
// bit rates (8 kHz at 8 or 16 kbps, 44.1 kHz at 32 kbps mono...) it does not, and the encoder then leaves
// it out: the file reopened up to two frames longer, its sound moved later, and every further save added
// a frame more. This one is written instead, in a frame of the stream's own rate and mode whose bit rate
// is just large enough to hold it. Readers that know the frame pass over it; others decode it as a frame
// of silence, as they do the encoder's own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace mp3_info_frame {

struct TStream {
    // The first four bytes of the stream's first frame: the version, sample rate and channel mode are
    // taken from it.
    unsigned char FirstHeader[4] = {};
    int BitRateKbps = 0;        // the stream's constant bit rate
    int LowpassHz = 0;          // the encoder's low-pass filter, 0 when none
    int Quality = 0;            // the encoder's quality figure, 0 (worst) to 100
    std::string Encoder;        // the encoder's name and version, at most 9 characters are kept
    std::uint32_t Frames = 0;   // the frames of sound after this one
    std::uint32_t Bytes = 0;    // of the whole stream, this frame included (tags excluded)
    int Delay = 0;              // frames of the encoder's delay at the start (at most 4,095)
    int Padding = 0;            // frames of padding at the end (at most 4,095)
    std::uint16_t MusicCrc = 0; // of the bytes after this frame (Crc16)
};

// Whether `header` is the header of an MPEG audio layer III frame this frame can head.
bool IsLayer3Header(const unsigned char* header);

// The size of the frame for a stream whose first frame has this header; 0 where no bit rate of the
// stream's version gives a frame large enough.
std::size_t FrameSize(const unsigned char* firstHeader);

// The whole frame, FrameSize bytes long.
std::vector<unsigned char> Build(const TStream& stream);

// The 16-bit checksum the frame carries of itself and of the music (polynomial 0x8005, bits reversed,
// starting at 0), carried on over `size` more bytes.
std::uint16_t Crc16(std::uint16_t crc, const unsigned char* data, std::size_t size);

} // namespace mp3_info_frame
