// Built for the wider vector units as well (picked at run time where the processor has them), where a
// pixel's bytes are moved many at a time.
#include "imaging/png/PngHeldPixels.h"

#include "platform/rtl/ProcessorFeatures.h"

#include <cstring>

namespace png_held_pixels {

namespace {

// The __restrict pointers promise that the buffers do not overlap, so a row cannot be converted in
// place. Bytes 10, 20, 30 come out as 30, 20, 10, and a second pass restores them.
inline void SwapRedBlueLoop(const std::uint8_t* __restrict from, std::uint8_t* __restrict to, int count) {
    for (int i = 0; i < count; ++i) {
        to[3 * i] = from[3 * i + 2];
        to[3 * i + 1] = from[3 * i + 1];
        to[3 * i + 2] = from[3 * i];
    }
}

// Each 4-byte pixel is split into 3 held bytes and 1 alpha byte, so the three pointers advance at
// different rates.
inline void RgbaToHeldLoop(const std::uint8_t* __restrict rgba, std::uint8_t* __restrict held,
                           std::uint8_t* __restrict alpha, int count) {
    for (int i = 0; i < count; ++i) {
        held[3 * i] = rgba[4 * i + 2];
        held[3 * i + 1] = rgba[4 * i + 1];
        held[3 * i + 2] = rgba[4 * i];
        alpha[i] = rgba[4 * i + 3];
    }
}

inline void HeldToRgbaLoop(const std::uint8_t* __restrict held, const std::uint8_t* __restrict alpha,
                           std::uint8_t* __restrict rgba, int count) {
    for (int i = 0; i < count; ++i) {
        rgba[4 * i] = held[3 * i + 2];
        rgba[4 * i + 1] = held[3 * i + 1];
        rgba[4 * i + 2] = held[3 * i];
        rgba[4 * i + 3] = alpha[i];
    }
}

#if defined(__x86_64__) && defined(__GNUC__)
// The body is the plain loop, compiled here with AVX2 allowed. It may run only after
// ProcessorHasWideVectors() has said yes, as other processors would stop on an illegal
// instruction.
[[gnu::target("avx2")]] void SwapRedBlueWide(const std::uint8_t* __restrict from, std::uint8_t* __restrict to,
                                             int count) {
    SwapRedBlueLoop(from, to, count);
}

[[gnu::target("avx2")]] void RgbaToHeldWide(const std::uint8_t* __restrict rgba,
                                            std::uint8_t* __restrict held, std::uint8_t* __restrict alpha,
                                            int count) {
    RgbaToHeldLoop(rgba, held, alpha, count);
}

[[gnu::target("avx2")]] void HeldToRgbaWide(const std::uint8_t* __restrict held,
                                            const std::uint8_t* __restrict alpha,
                                            std::uint8_t* __restrict rgba, int count) {
    HeldToRgbaLoop(held, alpha, rgba, count);
}
#endif

} // namespace

void SwapRedBlue(const std::uint8_t* From, std::uint8_t* To, int Count) {
#if defined(__x86_64__) && defined(__GNUC__)
    // Both paths run the same loop and give the same bytes; only the speed differs.
    if (ProcessorHasWideVectors()) return SwapRedBlueWide(From, To, Count);
#endif
    SwapRedBlueLoop(From, To, Count);
}

void RgbaToHeld(const std::uint8_t* Rgba, std::uint8_t* Held, std::uint8_t* Alpha, int Count) {
#if defined(__x86_64__) && defined(__GNUC__)
    if (ProcessorHasWideVectors()) return RgbaToHeldWide(Rgba, Held, Alpha, Count);
#endif
    RgbaToHeldLoop(Rgba, Held, Alpha, Count);
}

namespace {
// Looks at whole 8-byte words only: a remainder would go unchecked, so count must be a multiple of
// 8. The callers' 48 and 64 bytes are.
bool AllZero(const std::uint8_t* bytes, int count) {
    std::uint64_t any = 0;
    for (int i = 0; i + 8 <= count; i += 8) {
        std::uint64_t word;
        // Copied rather than read through a cast pointer, since pixel rows need not be aligned for
        // 8-byte words.
        std::memcpy(&word, bytes + i, sizeof word);
        any |= word;
    }
    return any == 0;
}

// Calls Convert(first, count) for the runs of pixels between whole chunks of zero bytes.
template <int BytesPerPixel, class Convert>
void BetweenZeroChunks(const std::uint8_t* from, int count, Convert convert) {
    constexpr int kChunk = 16; // pixels: 48 or 64 bytes, whole words
    int start = 0;
    for (int i = 0; i + kChunk <= count; i += kChunk)
        if (AllZero(from + std::size_t(i) * BytesPerPixel, kChunk * BytesPerPixel)) {
            // Pixels waiting since start are converted before the zero chunk is skipped. For 40
            // pixels with 16 to 31 zero, the calls are (0, 16) and, after the loop, (32, 8).
            // Neighbouring zero chunks make no empty call, because start then equals i.
            if (start < i) convert(start, i - start);
            start = i + kChunk;
        }
    // A tail shorter than a chunk is converted without a test, even if it is all zero.
    if (start < count) convert(start, count - start);
}
} // namespace

// Skipped chunks are not written, so anything but zeros already in To would remain as wrong
// pixels.
void SwapRedBlueOntoZeros(const std::uint8_t* From, std::uint8_t* To, int Count) {
    BetweenZeroChunks<3>(From, Count, [&](int first, int count) {
        SwapRedBlue(From + 3 * std::size_t(first), To + 3 * std::size_t(first), count);
    });
}

void RgbaToHeldOntoZeros(const std::uint8_t* Rgba, std::uint8_t* Held, std::uint8_t* Alpha, int Count) {
    // All four bytes must be zero for a chunk to be skipped, so fully transparent pixels that
    // still carry a colour keep it.
    BetweenZeroChunks<4>(Rgba, Count, [&](int first, int count) {
        RgbaToHeld(Rgba + 4 * std::size_t(first), Held + 3 * std::size_t(first), Alpha + first, count);
    });
}

// Writes every byte of the Count output pixels, so Rgba may hold anything beforehand.
void HeldToRgba(const std::uint8_t* Held, const std::uint8_t* Alpha, std::uint8_t* Rgba, int Count) {
#if defined(__x86_64__) && defined(__GNUC__)
    if (ProcessorHasWideVectors()) return HeldToRgbaWide(Held, Alpha, Rgba, Count);
#endif
    HeldToRgbaLoop(Held, Alpha, Rgba, Count);
}

} // namespace png_held_pixels
