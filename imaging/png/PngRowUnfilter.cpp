// Sub, Average and Paeth carry each pixel into the next, so a row is undone a pixel at a time; for the
// common 8-bit RGB and RGBA rows the samples of one pixel are worked on together in a vector register
// (SSE2, which every x86-64 processor has), the others byte by byte.
#include "imaging/png/PngRowUnfilter.h"

#include "imaging/png/PngTypes.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

void UnfilterSubBytes(std::uint8_t* row, int size, int offset) {
    for (int x = offset; x < size; ++x)
        row[x] = std::uint8_t(row[x] + row[x - offset]);
}

void UnfilterUp(std::uint8_t* row, const std::uint8_t* prior, int size) {
    for (int x = 0; x < size; ++x)
        row[x] = std::uint8_t(row[x] + prior[x]);
}

void UnfilterAverageBytes(std::uint8_t* row, const std::uint8_t* prior, int size, int offset) {
    for (int x = 0; x < offset && x < size; ++x)
        row[x] = std::uint8_t(row[x] + (prior[x] >> 1));
    for (int x = offset; x < size; ++x)
        row[x] = std::uint8_t(row[x] + ((row[x - offset] + prior[x]) >> 1));
}

void UnfilterPaethBytes(std::uint8_t* row, const std::uint8_t* prior, int size, int offset) {
    for (int x = 0; x < offset && x < size; ++x)
        row[x] = std::uint8_t(row[x] + prior[x]);
    for (int x = offset; x < size; ++x)
        row[x] = std::uint8_t(row[x] + PngPaethPredictor(row[x - offset], prior[x], prior[x - offset]));
}

#if defined(__SSE2__)
// One pixel of Bytes (3 or 4) samples as 16-bit lanes, and back. A 3-byte pixel is put together from
// its bytes in a register (through memory it would wait for the pieces' stores), so that nothing past a
// row's end is read or written.
template <int Bytes> __m128i LoadPixel(const std::uint8_t* p) {
    std::uint32_t v;
    if constexpr (Bytes == 4) {
        std::memcpy(&v, p, 4);
    } else {
        std::uint16_t low;
        std::memcpy(&low, p, 2);
        v = std::uint32_t(low) | std::uint32_t(p[2]) << 16;
    }
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(v)), _mm_setzero_si128());
}

template <int Bytes> void StorePixel(std::uint8_t* p, __m128i lanes) {
    const std::uint32_t v = std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes)));
    if constexpr (Bytes == 4) {
        std::memcpy(p, &v, 4);
    } else {
        const std::uint16_t low = std::uint16_t(v);
        std::memcpy(p, &low, 2);
        p[2] = std::uint8_t(v >> 16);
    }
}

// Sample sums modulo 256 in 16-bit lanes.
inline __m128i AddBytes(__m128i a, __m128i b) {
    return _mm_and_si128(_mm_add_epi16(a, b), _mm_set1_epi16(0xFF));
}

inline __m128i Abs16(__m128i v) {
    return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v));
}

template <int Bytes> void UnfilterSubPixels(std::uint8_t* row, int size) {
    __m128i left = LoadPixel<Bytes>(row);
    for (int x = Bytes; x + Bytes <= size; x += Bytes) {
        left = AddBytes(LoadPixel<Bytes>(row + x), left);
        StorePixel<Bytes>(row + x, left);
    }
}

// RGBA: four pixels at a time, each the sum of itself and all left of it.
void UnfilterSubFour(std::uint8_t* row, int size) {
    __m128i last = _mm_setzero_si128();
    int x = 0;
    for (; x + 16 <= size; x += 16) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        v = _mm_add_epi8(v, _mm_slli_si128(v, 4));
        v = _mm_add_epi8(v, _mm_slli_si128(v, 8));
        v = _mm_add_epi8(v, last);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), v);
        last = _mm_shuffle_epi32(v, 0xFF);
    }
    if (x == 0) x = 4; // the first pixel has no left neighbour
    UnfilterSubBytes(row + x - 4, size - x + 4, 4);
}

template <int Bytes> void UnfilterAveragePixels(std::uint8_t* row, const std::uint8_t* prior, int size) {
    __m128i left = _mm_setzero_si128();
    for (int x = 0; x + Bytes <= size; x += Bytes) {
        const __m128i mean = _mm_srli_epi16(_mm_add_epi16(left, LoadPixel<Bytes>(prior + x)), 1);
        left = AddBytes(LoadPixel<Bytes>(row + x), mean);
        StorePixel<Bytes>(row + x, left);
    }
}

// The predictor picks the left (a), upper (b) or upper-left (c) sample, whichever is nearest to
// a + b - c, preferring them in that order: |b - c|, |a - c| and |a + b - 2c| are the three distances.
template <int Bytes> void UnfilterPaethPixels(std::uint8_t* row, const std::uint8_t* prior, int size) {
    __m128i a = _mm_setzero_si128(), c = _mm_setzero_si128();
    for (int x = 0; x + Bytes <= size; x += Bytes) {
        const __m128i b = LoadPixel<Bytes>(prior + x);
        const __m128i towardsA = _mm_sub_epi16(b, c), towardsB = _mm_sub_epi16(a, c);
        const __m128i pa = Abs16(towardsA), pb = Abs16(towardsB),
                      pc = Abs16(_mm_add_epi16(towardsA, towardsB));
        const __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
        const __m128i notB = _mm_cmpgt_epi16(pb, pc);
        const __m128i bOrC = _mm_or_si128(_mm_andnot_si128(notB, b), _mm_and_si128(notB, c));
        const __m128i predictor = _mm_or_si128(_mm_andnot_si128(notA, a), _mm_and_si128(notA, bOrC));
        a = AddBytes(LoadPixel<Bytes>(row + x), predictor);
        StorePixel<Bytes>(row + x, a);
        c = b;
    }
}
#endif

} // namespace

bool PngUnfilterRow(int Type, std::uint8_t* Row, const std::uint8_t* Prior, int Size, int Offset) {
#if defined(__SSE2__)
    // Whole pixels only (always so for rows of the format's own sizes).
    if (Size % Offset != 0) Offset = -Offset;
#endif
    switch (Type) {
    case 0:
        return true;
    case 1:
#if defined(__SSE2__)
        if (Offset == 4) return UnfilterSubFour(Row, Size), true;
        if (Offset == 3 && Size >= 3) return UnfilterSubPixels<3>(Row, Size), true;
#endif
        UnfilterSubBytes(Row, Size, Offset < 0 ? -Offset : Offset);
        return true;
    case 2:
        UnfilterUp(Row, Prior, Size);
        return true;
    case 3:
#if defined(__SSE2__)
        if (Offset == 4) return UnfilterAveragePixels<4>(Row, Prior, Size), true;
        if (Offset == 3) return UnfilterAveragePixels<3>(Row, Prior, Size), true;
#endif
        UnfilterAverageBytes(Row, Prior, Size, Offset < 0 ? -Offset : Offset);
        return true;
    case 4:
#if defined(__SSE2__)
        if (Offset == 4) return UnfilterPaethPixels<4>(Row, Prior, Size), true;
        if (Offset == 3) return UnfilterPaethPixels<3>(Row, Prior, Size), true;
#endif
        UnfilterPaethBytes(Row, Prior, Size, Offset < 0 ? -Offset : Offset);
        return true;
    default:
        return false;
    }
}
