// Float samples as the bytes of a WAV file's samples: the one conversion of the WAV writer and of the WAV
// the clipboard offers other programs, so that a sound copied out holds the very values it is saved with.
// Integer samples use the reader's scale, 2^(bits-1) steps to full scale, so that an untouched file saves
// back bit for bit; each is rounded to the nearest step, a half away from zero, and +1.0 and beyond clip
// to the largest value.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace wav_samples {

// A sample at `scale` steps to full scale, rounded and clipped to the range. Written without calls or
// branches, so that the loops over a block run on vector instructions.
inline std::int32_t IntegerSample(float v, float scale) {
    float x = std::min(std::max(v * scale, -scale), scale - 1.0f);
    x = (v - v) == 0.0f ? x : 0.0f; // not a number, or infinite: silence
    return std::int32_t(x + std::copysign(0.5f, x));
}

// 8-bit WAV samples are unsigned, silence at 128.
inline std::uint8_t Unsigned8(float v) {
    return std::uint8_t(IntegerSample(v, 128.0f) + 128);
}
inline std::int16_t Signed16(float v) {
    return std::int16_t(IntegerSample(v, 32768.0f));
}

// `n` samples as `bits` (8, 16 or 24 integer, 32 float) little-endian WAV samples at `out`. Float samples
// are copied as they are: the writer hands over finite ones only (WritableSamples.h). Whether every sample
// reads back as the very value it was (an integer sample: a whole step within the range; a float one:
// always), which a document saved so can take the file's samples for its own.
bool ToWavBytes(const float* in, std::uint8_t* out, std::size_t n, int bits);

// `n` samples as `bits` (16 or 24) integers at the same scale, for the lossless encoders that take whole
// integers (FLAC, ALAC); shifted up by `shift` bits where the encoder wants them at the top of its word.
// Whether every sample reads back as the very value it was, as above.
bool ToIntegers(const float* in, std::int32_t* out, std::size_t n, int bits, int shift = 0);

} // namespace wav_samples
