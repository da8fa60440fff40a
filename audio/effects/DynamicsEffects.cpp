#include "audio/effects/DynamicsEffects.h"

#include "audio/effects/EffectMath.h"
#include "audio/effects/FastPower.h"
#include "platform/rtl/ProcessorFeatures.h"

#include <algorithm>
#include <cmath>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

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

// The level follower's constants: the level moves towards each magnitude, fast (attack) when it rises
// and slowly (release) when it falls; the ratio written is the level over the threshold.
struct TFollower {
    double Attack, AttackRest, Release, ReleaseRest, ToRatio;
};

// One channel's levels, or two channels' side by side in the two lanes of a register (each lane does
// exactly what one channel alone does). Both steps are worked out and the larger one is the step that
// applies: above the level the fast step goes further up, below it the slow step stays higher (the
// release keeps more of the level than the attack does). A branch on rising or falling would guess
// wrong at every turn of a noisy signal; the larger of two is one instruction. Each level depends on
// the one before, so a loop waits on that chain: two channels in one loop cost one core for the time
// one costs.
#if defined(__GNUC__) && defined(__x86_64__)
template <bool Pair>
[[gnu::always_inline]] inline void FollowLanes(const float* first, const float* second, std::size_t count,
                                               double* levels, float* firstRatios, float* secondRatios,
                                               const TFollower& f) {
    const __m128d attack = _mm_set1_pd(f.Attack), attackRest = _mm_set1_pd(f.AttackRest);
    const __m128d release = _mm_set1_pd(f.Release), releaseRest = _mm_set1_pd(f.ReleaseRest);
    const __m128d toRatio = _mm_set1_pd(f.ToRatio), sign = _mm_set1_pd(-0.0);
    __m128d level = _mm_set_pd(Pair ? levels[1] : 0.0, levels[0]);
    for (std::size_t i = 0; i < count; ++i) {
        const __m128 x =
            Pair ? _mm_unpacklo_ps(_mm_load_ss(first + i), _mm_load_ss(second + i)) : _mm_load_ss(first + i);
        const __m128d magnitude = _mm_andnot_pd(sign, _mm_cvtps_pd(x));
        const __m128d rising = _mm_add_pd(_mm_mul_pd(attack, level), _mm_mul_pd(attackRest, magnitude));
        const __m128d falling = _mm_add_pd(_mm_mul_pd(release, level), _mm_mul_pd(releaseRest, magnitude));
        level = _mm_max_pd(falling, rising);
        const __m128 ratio = _mm_cvtpd_ps(_mm_mul_pd(level, toRatio));
        _mm_store_ss(firstRatios + i, ratio);
        if constexpr (Pair) _mm_store_ss(secondRatios + i, _mm_shuffle_ps(ratio, ratio, 1));
    }
    levels[0] = _mm_cvtsd_f64(level);
    if constexpr (Pair) levels[1] = _mm_cvtsd_f64(_mm_unpackhi_pd(level, level));
}

[[gnu::target("avx2,fma")]] void ScaleByPowersWide(float* __restrict out, const float* __restrict ratio,
                                                   std::size_t count, float output, float exponent) {
    ScaleByPowersLoop(out, ratio, count, output, exponent);
}

// levels[0] (and levels[1] with a second channel) move on over count samples of each.
void Follow(const float* first, const float* second, std::size_t count, double* levels, float* firstRatios,
            float* secondRatios, const TFollower& f) {
    if (second)
        FollowLanes<true>(first, second, count, levels, firstRatios, secondRatios, f);
    else
        FollowLanes<false>(first, nullptr, count, levels, firstRatios, nullptr, f);
}
#else
void Follow(const float* first, const float* second, std::size_t count, double* levels, float* firstRatios,
            float* secondRatios, const TFollower& f) {
    for (int lane = 0; lane < (second ? 2 : 1); ++lane) {
        const float* samples = lane == 0 ? first : second;
        float* ratios = lane == 0 ? firstRatios : secondRatios;
        double level = levels[lane];
        for (std::size_t i = 0; i < count; ++i) {
            const double magnitude = std::fabs(samples[i]);
            const double rising = f.Attack * level + f.AttackRest * magnitude;
            const double falling = f.Release * level + f.ReleaseRest * magnitude;
            level = std::max(rising, falling);
            ratios[i] = static_cast<float>(level * f.ToRatio);
        }
        levels[lane] = level;
    }
}
#endif

void ScaleByPowers(float* out, const float* ratio, std::size_t count, float output, float exponent) {
#if defined(__GNUC__) && defined(__x86_64__)
    if (ProcessorHasWideVectors()) {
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
    FStarted.assign(static_cast<std::size_t>(channels), 0);
    FPrimeFrames = static_cast<std::size_t>(std::max(1.0, 0.005 * sampleRate));
}

void TCompressorEffect::ProcessChannel(int channel, float* samples, std::size_t count) {
    thread_local std::vector<float> ratios;
    ratios.resize(count);
    StartLevel(channel, samples, count);
    Follow(channel, samples, nullptr, count, ratios.data(), nullptr);
    ApplyOneChannel(channel, samples, ratios.data(), count);
}

void TCompressorEffect::StartLevel(int channel, const float* samples, std::size_t count) {
    // The signal is taken as having gone on before its first sample, as it has where the compressor is
    // applied to a part of a sound: the level starts at the largest magnitude of the first few
    // milliseconds, instead of rising from silence while the first peaks pass uncompressed.
    if (FStarted[static_cast<std::size_t>(channel)]) return;
    FStarted[static_cast<std::size_t>(channel)] = 1;
    double& level = FLevels[static_cast<std::size_t>(channel)];
    for (std::size_t i = 0; i < std::min(count, FPrimeFrames); ++i)
        level = std::max(level, double(std::fabs(samples[i])));
}

void TCompressorEffect::Follow(int channel, const float* first, const float* second, std::size_t count,
                               float* firstRatios, float* secondRatios) {
    const dynamics_detail::TFollower follower{FAttack, 1.0 - FAttack, FRelease, 1.0 - FRelease,
                                              1.0 / FThreshold};
    double* levels = FLevels.data() + channel;
    dynamics_detail::Follow(first, second, count, levels, firstRatios, secondRatios, follower);
    for (int lane = 0; lane < (second ? 2 : 1); ++lane)
        if (levels[lane] < 1e-30) levels[lane] = 0;
}

void TCompressorEffect::TrackChannels(const float* const* channels, std::size_t count, float* const* ratios) {
    const int lanes = Channels();
    for (int c = 0; c < lanes; ++c)
        StartLevel(c, channels[c], count);
    int c = 0;
    for (; c + 1 < lanes; c += 2)
        Follow(c, channels[c], channels[c + 1], count, ratios[c], ratios[c + 1]);
    if (c < lanes) Follow(c, channels[c], nullptr, count, ratios[c], nullptr);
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
    // Seven time constants: what the average started from weighs less than a thousandth.
    FSettleFrames = static_cast<std::size_t>(std::ceil(7.0 * rmsTimeMs / 1000.0 * sampleRate));
    FMeanSquares.assign(static_cast<std::size_t>(channels), 0.0);
}

std::size_t TNoiseReductionEffect::LeadInFrames() const {
    return FSettleFrames;
}

double TNoiseReductionEffect::Averaged(double meanSquare, double x) const {
    return FSmoothing * meanSquare + (1.0 - FSmoothing) * x * x;
}

void TNoiseReductionEffect::LeadIn(const float* const* channels, std::size_t frames) {
    for (int c = 0; c < Channels(); ++c) {
        double& meanSquare = FMeanSquares[static_cast<std::size_t>(c)];
        for (std::size_t i = 0; i < frames; ++i)
            meanSquare = Averaged(meanSquare, channels[c][i]);
    }
}

void TNoiseReductionEffect::ProcessChannel(int channel, float* samples, std::size_t count) {
    double meanSquare = FMeanSquares[static_cast<std::size_t>(channel)];
    for (std::size_t i = 0; i < count; ++i) {
        const double x = samples[i];
        meanSquare = Averaged(meanSquare, x);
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
