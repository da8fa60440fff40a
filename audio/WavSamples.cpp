#include "audio/WavSamples.h"

#include <cstring>

namespace wav_samples {

void ToWavBytes(const float* in, std::uint8_t* out, std::size_t n, int bits) {
    switch (bits) {
    case 8:
        for (std::size_t i = 0; i < n; ++i)
            out[i] = Unsigned8(in[i]);
        break;
    case 16: { // the file is little-endian, as this machine
        auto* out16 = reinterpret_cast<std::int16_t*>(out);
        for (std::size_t i = 0; i < n; ++i)
            out16[i] = Signed16(in[i]);
        break;
    }
    case 24: {
        // Whole integers first (a loop on vector instructions), then their three low bytes.
        std::int32_t wide[1024];
        for (std::size_t done = 0; done < n; done += 1024) {
            const std::size_t m = std::min<std::size_t>(1024, n - done);
            for (std::size_t i = 0; i < m; ++i)
                wide[i] = IntegerSample(in[done + i], 8388608.0f);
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
}

} // namespace wav_samples
