// How much memory decoding a picture file may take, in proportion to what its coded data can make. Every
// coding has a greatest expansion of its own (a byte of deflate makes at most 1032 bytes, a bit of a fax
// coding a whole row, a JBIG page a few hundred bytes whatever its size), so that a blank page scanned at
// 600 dpi is legitimately a file of a few hundred bytes; what a decoder can tell is whether the file's
// data, each byte counted once however many strips or chunks point at it, can make the picture at all.
// A decoder counts what it would allocate (the picture, and its library's whole-image or whole-strip
// buffers) before allocating any of it: within BaseBytes any picture whose data fill it passes, and beyond
// that the data must make all of the picture, or the file is refused as too large for its data.
#pragma once

#include <cstdint>
#include <string>

namespace decode_allowance {

// Any file may take this much: a blank page of a few hundred bytes scanned at 300 dpi, or a flat picture
// of 4096 x 4096.
constexpr std::int64_t BaseBytes = std::int64_t(64) << 20;

// Whether decoding may take MemoryBytes when the picture needs Needed units (decoded bytes, or pixels) and
// the file's coded data can make CanMake of them at most, at their coding's greatest expansion.
inline bool Allows(std::int64_t MemoryBytes, double Needed, double CanMake) {
    return MemoryBytes <= BaseBytes || Needed <= CanMake;
}

// The memory allowed to a coding whose every byte of data makes at most MemoryPerDataByte bytes of
// memory (the picture and its buffers), such as Huffman-coded JPEG, whose block of 64 pixels takes two
// bits at least.
inline std::int64_t Allowed(std::int64_t DataBytes, std::int64_t MemoryPerDataByte) {
    return BaseBytes + MemoryPerDataByte * DataBytes;
}

// What a refusal says.
inline std::string TooLargeForItsData(std::int64_t Width, std::int64_t Height, std::int64_t DataBytes) {
    return "The picture is too large to open: " + std::to_string(Width) + " x " + std::to_string(Height) +
           " pixels from " + std::to_string(DataBytes) + " bytes of data.";
}

} // namespace decode_allowance
