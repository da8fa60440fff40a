#include "audio/effects/DynamicsEffects.h"

#include "audio/effects/EffectMath.h"
#include "audio/effects/FastPower.h"

#include <algorithm>
#include <cmath>

namespace effects {

namespace dynamics_detail {
double SmoothingFor(double seconds, int sampleRate) {
    return seconds > 0 ? std::exp(-1.0 / (seconds * sampleRate)) : 0.0;
}
constexpr double FloorGain = 1e-6; // -120 dB

// out[i] *= output * max(ratio[i], 1) ^ exponent. The loop runs in vector registers; on processors
// that have them eight lanes wide a second copy of the loop made for those runs instead, chosen at the
// first call by asking the processor. (Not through the linker's resolver functions: those run while the
// program is relocated, before a sanitizer's run time is ready, and crash it.)
[[gnu::always_inline]] inline void ScaleByPowersLoop(float* __restrict out, const float* __restrict ratio,
                                                     std::size_t count, float output, float exponent) {
    // Gain in dB = -(level dB - threshold dB) * slope above the threshold, a power of the level ratio;
    // below it the ratio counts as 1, whose power is exactly 1.
    for (std::size_t i = 0; i < count; ++i)
        out[i] *= output * fast_power::Exp2(exponent * fast_power::Log2(std::max(ratio[i], 1.0f)));
}

void ScaleByPowersNarrow(float* __restrict out, const float* __restrict ratio, std::size_t count,
                         float output, float exponent) {
    ScaleByPowersLoop(out, ratio, count, output, exponent);
}

#if defined(__GNUC__) && defined(__x86_64__)
[[gnu::target("avx2,fma")]] void ScaleByPowersWide(float* __restrict out, const float* __restrict ratio,
                                                   std::size_t count, float output, float exponent) {
    ScaleByPowersLoop(out, ratio, count, output, exponent);
}

bool ProcessorHasWideVectors() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}
#endif

void ScaleByPowers(float* out, const float* ratio, std::size_t count, float output, float exponent) {
#if defined(__GNUC__) && defined(__x86_64__)
    static const bool wide = ProcessorHasWideVectors();
    if (wide) {
        ScaleByPowersWide(out, ratio, count, output, exponent);
        return;
    }
#endif
    ScaleByPowersNarrow(out, ratio, count, output, exponent);
}
} // namespace dynamics_detail

TCompressorEffect::TCompressorEffect(int sampleRate, int channels, double thresholdDb, double ratePercent,
                                     double outputPercent)
    : TChannelEffect(sampleRate, channels) {
    RequireRange("Dynamic Range Compressor", "threshold (dB)", thresholdDb, -40, 0);
    RequireRange("Dynamic Range Compressor", "rate (%)", ratePercent, 0, 100);
    RequireRange("Dynamic Range Compressor", "output level (%)", outputPercent, 0, 1000);
    FThreshold = DbToGain(thresholdDb);
    FSlope = ratePercent / 100.0;
    FOutput = outputPercent / 100.0;
    FAttack = dynamics_detail::SmoothingFor(0.002, sampleRate);
    FRelease = dynamics_detail::SmoothingFor(0.150, sampleRate);
    FLevels.assign(static_cast<std::size_t>(channels), 0.0);
    FStarted.assign(static_cast<std::size_t>(channels), false);
    FPrimeFrames = static_cast<std::size_t>(std::max(1.0, 0.005 * sampleRate));
}

void TCompressorEffect::ProcessChannel(int channel, float* samples, std::size_t count) {
    thread_local std::vector<float> ratios;
    ratios.resize(count);
    TrackOneChannel(channel, samples, count, ratios.data());
    ApplyOneChannel(channel, samples, ratios.data(), count);
}

void TCompressorEffect::TrackOneChannel(int channel, const float* samples, std::size_t count, float* ratios) {
    // The follower depends on the sample before; the gains do not, and run in vector registers.
    // The level moves towards each magnitude, fast (attack) when it rises and slowly (release) when it
    // falls. Both steps are worked out and the larger one is the step that applies: above the level the
    // fast step goes further up, below it the slow step stays higher (the release keeps more of the
    // level than the attack does). A branch on rising or falling would guess wrong at every turn of a
    // noisy signal; the larger of two is one instruction.
    double level = FLevels[static_cast<std::size_t>(channel)];
    // The signal is taken as having gone on before its first sample, as it has where the compressor is
    // applied to a part of a sound: the level starts at the largest magnitude of the first few
    // milliseconds, instead of rising from silence while the first peaks pass uncompressed.
    if (!FStarted[static_cast<std::size_t>(channel)]) {
        FStarted[static_cast<std::size_t>(channel)] = true;
        for (std::size_t i = 0; i < std::min(count, FPrimeFrames); ++i)
            level = std::max(level, double(std::fabs(samples[i])));
    }
    const double toRatio = 1.0 / FThreshold;
    const double attack = FAttack, attackRest = 1.0 - FAttack;
    const double release = FRelease, releaseRest = 1.0 - FRelease;
    for (std::size_t i = 0; i < count; ++i) {
        const double magnitude = std::fabs(samples[i]);
        const double rising = attack * level + attackRest * magnitude;
        const double falling = release * level + releaseRest * magnitude;
        level = std::max(rising, falling);
        ratios[i] = static_cast<float>(level * toRatio);
    }
    if (level < 1e-30) level = 0;
    FLevels[static_cast<std::size_t>(channel)] = level;
}

void TCompressorEffect::ApplyOneChannel(int, float* samples, const float* ratios, std::size_t count) const {
    dynamics_detail::ScaleByPowers(samples, ratios, count, static_cast<float>(FOutput),
                                   static_cast<float>(-FSlope));
}

TNoiseReductionEffect::TNoiseReductionEffect(int sampleRate, int channels, double thresholdDb,
                                             double ratePercent, double rmsTimeMs)
    : TChannelEffect(sampleRate, channels) {
    RequireRange("Noise Reduction", "threshold (dB)", thresholdDb, -96, 10);
    RequireRange("Noise Reduction", "rate (%)", ratePercent, 1, 100);
    RequireRange("Noise Reduction", "root-mean-square time (ms)", rmsTimeMs, 0, 1000);
    FThresholdPower = std::pow(10.0, thresholdDb / 10.0);
    const double ratio = 1.0 + 9.0 * ratePercent / 100.0;
    // gain dB = (level dB - threshold dB) * (ratio - 1); level dB = 10 log10(mean square).
    FExponent = (ratio - 1.0) / 2.0;
    FSmoothing = dynamics_detail::SmoothingFor(rmsTimeMs / 1000.0, sampleRate);
    FMeanSquares.assign(static_cast<std::size_t>(channels), 0.0);
}

void TNoiseReductionEffect::ProcessChannel(int channel, float* samples, std::size_t count) {
    double meanSquare = FMeanSquares[static_cast<std::size_t>(channel)];
    for (std::size_t i = 0; i < count; ++i) {
        const double x = samples[i];
        meanSquare = FSmoothing * meanSquare + (1.0 - FSmoothing) * x * x;
        if (meanSquare < FThresholdPower) {
            const double gain =
                std::max(dynamics_detail::FloorGain, std::pow(meanSquare / FThresholdPower, FExponent));
            samples[i] = static_cast<float>(x * gain);
        }
    }
    if (meanSquare < 1e-30) meanSquare = 0;
    FMeanSquares[static_cast<std::size_t>(channel)] = meanSquare;
}

} // namespace effects
