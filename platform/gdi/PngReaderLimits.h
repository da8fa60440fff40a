// What the image data of a PNG file can decode to, read from its chunk headers before anything is
// allocated for the image. Every reader of PNG files in the program asks the same questions: how many
// filtered bytes the header's image takes, and how many compressed bytes the file really holds for it.
#pragma once

#include <cstddef>
#include <cstdint>

class TStream;

namespace png_limits {

// Deflate turns one byte into at most 1032 (a 258-byte match for two bits at best); a little more is
// allowed for the ends of the stream.
constexpr std::int64_t MaxInflation = 1032;

// Samples of one pixel of a colour type: 3 for truecolour, 2 for grey with alpha, 4 for truecolour with
// alpha, 1 for grey, palette indices and colour types beyond the format's.
int SamplesPerPixel(int ColorType);

// Bytes of all filtered rows of an image, each row with its filter byte and every Adam7 pass when
// Interlaced; colour types beyond the format's count one sample a pixel.
std::int64_t FilteredImageBytes(std::int64_t Width, std::int64_t Height, int BitDepth, int ColorType,
                                bool Interlaced);

// Which chunk names a reader takes for image data: "IDAT" alone, as the format says, or (the picture
// library's reader) the name in any letter case, so that an ancillary "idAT" counts only where it is read.
enum class TImageDataNames { ExactCase, AnyLetterCase };

// The compressed image data a file holds: the first run of consecutive image-data chunks found from the
// chunk that starts at At, each chunk counted for what its header claims but never for more than the bytes
// that follow its header. The file's own lengths are never trusted beyond its end.
std::int64_t ImageDataPresent(const std::uint8_t* Data, std::size_t Size, std::size_t At,
                              TImageDataNames Names = TImageDataNames::ExactCase);
// The same over a stream, from the chunk starting at stream offset At; the stream's position is kept.
std::int64_t ImageDataPresent(TStream* Stream, std::int64_t At,
                              TImageDataNames Names = TImageDataNames::ExactCase);

// Whether that much compressed data can fill that many filtered bytes.
inline bool DataCanFill(std::int64_t FilteredBytes, std::int64_t CompressedBytes) {
    return FilteredBytes <= CompressedBytes * MaxInflation + MaxInflation;
}

} // namespace png_limits
