// How much memory decoding a picture file may take, in proportion to the coded data the file holds. Flat
// pictures compress to almost nothing in every format, so a file of a few hundred bytes may claim a
// picture of the largest size whose data really do fill it; a decoder counts what it would allocate (the
// picture, and its library's whole-image or whole-strip buffers) against this before allocating any of
// it, and refuses the file as too large when it is over.
#pragma once

#include <cstdint>
#include <string>

namespace decode_allowance {

// Any file may take this much: a blank page of a few hundred bytes scanned at 300 dpi, or a flat picture
// of 4096 x 4096.
constexpr std::int64_t BaseBytes = std::int64_t(64) << 20;
// And this much more for each byte of coded data: deflate's best, so that a file may cost what a PNG of
// the same bytes may.
constexpr std::int64_t BytesPerDataByte = 1032;

inline std::int64_t Allowed(std::int64_t DataBytes) {
    return BaseBytes + BytesPerDataByte * DataBytes;
}

inline bool Allows(std::int64_t Bytes, std::int64_t DataBytes) {
    return Bytes <= Allowed(DataBytes);
}

// What a refusal says.
inline std::string TooLargeForItsData(std::int64_t Width, std::int64_t Height, std::int64_t DataBytes) {
    return "The picture is too large to open: " + std::to_string(Width) + " x " + std::to_string(Height) +
           " pixels from " + std::to_string(DataBytes) + " bytes of data.";
}

} // namespace decode_allowance
