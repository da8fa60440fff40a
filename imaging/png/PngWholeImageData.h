// The image data of a file inflated at once: the IDAT chunks from the current one on gathered (their CRCs
// checked) and decompressed by libdeflate, which is several times quicker than streaming through zlib but
// wants all of its input and room for all of its output. Used where the file is whole and sound; anything
// unusual (a CRC that does not match, a stream that ends early, runs on, or has data after it) is left to
// the streaming reader, which reports it as it always has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class TStream;

namespace png_whole_image_data {

// A block of filtered rows: from the heap, or (large ones) mapped, of Mapped bytes.
struct TFreeRows {
    std::size_t Mapped = 0;
    void operator()(std::uint8_t* Rows) const;
};
using TRows = std::unique_ptr<std::uint8_t[], TFreeRows>;

// The most filtered bytes inflated at once: beyond it the image data streams through zlib row by row, so
// that reading never holds a second copy of a huge picture.
constexpr std::int64_t MaxFilteredBytes = std::int64_t(64) << 20;

// Reads the IDAT chunk whose data start at the stream's position (FirstSize bytes) and the IDAT chunks
// right after it, and inflates them to exactly FilteredBytes. True with Out holding the filtered rows and
// the stream after the last IDAT chunk; false with the stream where it was. (Out is not cleared first:
// every byte of it is written.)
bool Inflate(TStream* Stream, int FirstSize, std::int64_t FilteredBytes, TRows& Out);

} // namespace png_whole_image_data
