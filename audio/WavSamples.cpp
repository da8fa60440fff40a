#include "audio/WavSamples.h"

#include <cstring>

namespace wav_samples {

bool ToWavBytes(const float* in, std::uint8_t* out, std::size_t n, int bits) {
    // A sample reads back as it was where its integer is its value at the scale: counted without
    // branches, so that the loops stay on vector instructions.
    int inexact = 0;
    switch (bits) {
    case 8:
        for (std::size_t i = 0; i < n; ++i) {
            const std::int32_t v = IntegerSample(in[i], 128.0f);
            out[i] = std::uint8_t(v + 128);
            inexact |= float(v) != in[i] * 128.0f;
        }
        break;
    case 16: { // the file is little-endian, as this machine
        auto* out16 = reinterpret_cast<std::int16_t*>(out);
        for (std::size_t i = 0; i < n; ++i) {
            const std::int32_t v = IntegerSample(in[i], 32768.0f);
            out16[i] = std::int16_t(v);
            inexact |= float(v) != in[i] * 32768.0f;
        }
        break;
    }
    case 24: {
        // Whole integers first (a loop on vector instructions), then their three low bytes.
        std::int32_t wide[1024];
        for (std::size_t done = 0; done < n; done += 1024) {
            const std::size_t m = std::min<std::size_t>(1024, n - done);
            inexact |= !ToIntegers(in + done, wide, m, 24);
            std::uint8_t* to = out + 3 * done;
            for (std::size_t i = 0; i < m; ++i) {
                to[3 * i] = std::uint8_t(wide[i]);
                to[3 * i + 1] = std::uint8_t(wide[i] >> 8);
                to[3 * i + 2] = std::uint8_t(wide[i] >> 16);
            }
        }
        break;
    }
    default:
        std::memcpy(out, in, 4 * n);
    }
    return inexact == 0;
}

bool ToIntegers(const float* in, std::int32_t* out, std::size_t n, int bits, int shift) {
    const float scale = bits == 24 ? 8388608.0f : 32768.0f;
    int inexact = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::int32_t v = IntegerSample(in[i], scale);
        out[i] = std::int32_t(std::uint32_t(v) << shift);
        inexact |= float(v) != in[i] * scale;
    }
    return inexact == 0;
}

} // namespace wav_samples
