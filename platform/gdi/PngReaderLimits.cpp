/*
 * Works out, from header values and chunk headers alone, how many filtered bytes an image takes
 * and how many compressed bytes are there to produce them. Both ImageDataPresent overloads hand a
 * header reader, over memory or over a stream, to the one walk in CountImageData, so they count by
 * the same rules. Nothing is decompressed and no checksum is checked.
 */
#include "platform/gdi/PngReaderLimits.h"

#include "platform/rtl/Stream.h"

#include <algorithm>
#include <cstring>

namespace png_limits {

namespace {

// Adam7's seven passes, one per column: where each pass starts and how far apart its pixels lie.
constexpr int StartRow[7] = {0, 0, 4, 0, 2, 0, 1};
constexpr int StartColumn[7] = {0, 4, 0, 2, 0, 1, 0};
constexpr int RowStep[7] = {8, 8, 8, 4, 4, 2, 2};
constexpr int ColumnStep[7] = {8, 8, 4, 4, 2, 2, 1};

bool IsImageData(const std::uint8_t* Type, TImageDataNames Names) {
    if (Names == TImageDataNames::ExactCase) return std::memcmp(Type, "IDAT", 4) == 0;
    // Letter case is bit 5 of each name byte.
    return (Type[0] | 0x20) == 'i' && (Type[1] | 0x20) == 'd' && (Type[2] | 0x20) == 'a' &&
           (Type[3] | 0x20) == 't';
}

// Walks the chunk headers from At in a source of Size bytes; ReadHeader(at, head) fills the 8 header bytes
// at an offset, false when they cannot be read.
template <class THeaderReader>
std::int64_t CountImageData(std::int64_t At, std::int64_t Size, TImageDataNames Names,
                            THeaderReader ReadHeader) {
    std::int64_t present = 0;
    bool inRun = false;
    // Room for a whole header is checked first, so Size - after below cannot be negative.
    while (At >= 0 && At + 8 <= Size) {
        std::uint8_t head[8];
        if (!ReadHeader(At, head)) break;
        const std::uint32_t length = (std::uint32_t(head[0]) << 24) | (std::uint32_t(head[1]) << 16) |
                                     (std::uint32_t(head[2]) << 8) | head[3];
        const std::int64_t after = At + 8;
        if (IsImageData(head + 4, Names)) {
            // A chunk that claims 1000 bytes with 10 left in the source counts as 10.
            present += std::min<std::int64_t>(length, Size - after);
            inRun = true;
        } else if (inRun) {
            break;
        }
        // The format caps a length at 2^31 - 1; the walk ends at a larger one, after counting what
        // was present.
        if (length > 0x7FFFFFFFu) break;
        // The 4 bytes are the checksum that follows the chunk's data.
        At = after + std::int64_t(length) + 4;
    }
    return present;
}

} // namespace

int SamplesPerPixel(int ColorType) {
    switch (ColorType) {
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 1;
    }
}

std::int64_t FilteredImageBytes(std::int64_t Width, std::int64_t Height, int BitDepth, int ColorType,
                                bool Interlaced) {
    if (Width <= 0 || Height <= 0) return 0;
    const std::int64_t bitsPerPixel = std::int64_t(SamplesPerPixel(ColorType)) * BitDepth;
    // Bits are rounded up to whole bytes and the filter byte added: 3 pixels of 1 bit take 1 + 1 =
    // 2.
    auto rowBytes = [&](std::int64_t pixels) { return (pixels * bitsPerPixel + 7) / 8 + 1; };
    if (!Interlaced) return rowBytes(Width) * Height;
    std::int64_t total = 0;
    for (int pass = 0; pass < 7; ++pass) {
        // An empty pass has no rows at all; without this skip, a pass of no columns would still
        // count a filter byte for each row.
        if (Width <= StartColumn[pass] || Height <= StartRow[pass]) continue;
        // Rounded up to count a partial last step: width 5 in the second pass gives (5 + 8 - 4 -
        // 1) / 8 = 1, the pixel at column 4.
        const std::int64_t w = (Width + ColumnStep[pass] - StartColumn[pass] - 1) / ColumnStep[pass];
        const std::int64_t h = (Height + RowStep[pass] - StartRow[pass] - 1) / RowStep[pass];
        total += rowBytes(w) * h;
    }
    return total;
}

std::int64_t ImageDataPresent(const std::uint8_t* Data, std::size_t Size, std::size_t At,
                              TImageDataNames Names) {
    return CountImageData(std::int64_t(At), std::int64_t(Size), Names,
                          [&](std::int64_t at, std::uint8_t* head) {
                              std::memcpy(head, Data + at, 8);
                              return true;
                          });
}

std::int64_t ImageDataPresent(TStream* Stream, std::int64_t At, TImageDataNames Names) {
    const std::int64_t position = Stream->Position();
    const std::int64_t present =
        CountImageData(At, Stream->Size(), Names, [&](std::int64_t at, std::uint8_t* head) {
            Stream->SetPosition(at);
            return Stream->Read(head, 8) == 8;
        });
    Stream->SetPosition(position);
    return present;
}

} // namespace png_limits
