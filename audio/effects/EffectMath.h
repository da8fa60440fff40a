// Small numeric helpers shared by the effects: parameter checks, decibel conversions, sums of products.
#pragma once

#include <cmath>
#include <cstddef>
#include <string_view>

namespace effects {

// Raises EAudioEffectParameter naming the effect, the parameter and its accepted range when value lies
// outside [low, high] or is not a finite number.
void RequireRange(std::string_view effect, std::string_view parameter, double value, double low, double high);

// Raises EAudioEffectParameter unless the frequency lies strictly between 0 Hz and half the sample rate.
void RequireAudibleFrequency(std::string_view effect, double frequency, int sampleRate);

// Number of whole frames in the given milliseconds at the sample rate, rounded to the nearest frame.
long long MsToFrames(double ms, int sampleRate);

// Samples that are not numbers (a damaged source) would poison every recursive effect; they become
// silence.
inline void ReplaceNonFinite(float* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (!std::isfinite(samples[i])) samples[i] = 0.0f;
}

// The sum of a[i] * b[i], in eight running sums the compiler can keep in vector registers.
inline double DotProduct(const float* a, const float* b, std::size_t count) {
    float sums[8] = {};
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8)
        for (std::size_t k = 0; k < 8; ++k)
            sums[k] += a[i + k] * b[i + k];
    double total = 0;
    for (float sum : sums)
        total += sum;
    for (; i < count; ++i)
        total += static_cast<double>(a[i]) * b[i];
    return total;
}

inline double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}
inline double GainToDb(double gain) {
    return 20.0 * std::log10(gain);
}

} // namespace effects
