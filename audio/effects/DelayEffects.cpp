/*
 * Adds delayed, recirculating copies of each channel to the dry signal, using three different
 * networks built from TDelayLine and TAllPass. The constructors turn milliseconds and percentages
 * into frame counts and linear factors, then build separate state for each channel. ProcessChannel
 * works in place and carries that state from one call to the next, so a channel's blocks must
 * arrive in order. Within a frame the delay lines are read before they are written. The entry fade
 * scales only what goes into the lines; the dry sample is passed on at full level.
 */
#include "audio/effects/DelayEffects.h"

#include "audio/effects/EffectMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace effects {

namespace delay_detail {
constexpr double MaxFeedback = 0.99;
float Feedback(double percent) {
    return static_cast<float>(std::min(MaxFeedback, percent / 100.0));
}
// At least one frame, because the lines are read before the frame's write: a delay of 0 would
// fetch the oldest sample in the buffer instead of the newest.
std::size_t Frames(double ms, int sampleRate) {
    return static_cast<std::size_t>(std::max<long long>(1, MsToFrames(ms, sampleRate)));
}
} // namespace delay_detail

TEchoEffect::TEchoEffect(int sampleRate, int channels, double delayMs, double mixPercent,
                         double feedbackPercent)
    : TChannelEffect(sampleRate, channels) {
    RequireRange("Echo", "delay time (ms)", delayMs, 0, 5000);
    RequireRange("Echo", "mix depth (%)", mixPercent, 0, 100);
    RequireRange("Echo", "feedback gain (%)", feedbackPercent, 0, 100);
    FDelay = delay_detail::Frames(delayMs, sampleRate);
    FMix = static_cast<float>(mixPercent / 100.0);
    FFeedback = delay_detail::Feedback(feedbackPercent);
    FLines.assign(static_cast<std::size_t>(channels), TDelayLine(FDelay));
}

// Mix is applied only on the way out and so does not affect the decay. With mix 40 and feedback
// 50, a single sample of 1 returns at 0.4 after FDelay frames, then at 0.2, then 0.1.
void TEchoEffect::ProcessChannel(int channel, float* samples, std::size_t count) {
    TDelayLine& line = FLines[static_cast<std::size_t>(channel)];
    const auto frame = [&](std::size_t i, float entry) {
        const float x = samples[i];
        const float delayed = line.Read(FDelay);
        line.Write(x * entry + FFeedback * delayed);
        samples[i] = x + FMix * delayed;
    };
    // The span covers only the frames still being faded and must not exceed count, since its size
    // bounds the first loop; the remaining frames enter at full level.
    const std::span<const float> entry = FEntry.Next(channel, count);
    for (std::size_t i = 0; i < entry.size(); ++i)
        frame(i, entry[i]);
    for (std::size_t i = entry.size(); i < count; ++i)
        frame(i, 1.0f);
}

namespace delay_detail {
// Comb delays relative to the delay time: mutually prime-ish so that their repeats do not line up.
constexpr double CombRatios[] = {1.0, 1.1367, 1.2753, 1.4191};
} // namespace delay_detail

TReverbEffect::TReverbEffect(int sampleRate, int channels, double delayMs, double mixPercent,
                             double feedbackPercent, double reverbGainPercent, double dampingHz, int taps)
    : TChannelEffect(sampleRate, channels) {
    RequireRange("Reverb", "delay time (ms)", delayMs, 0, 1000);
    RequireRange("Reverb", "mix depth (%)", mixPercent, 0, 100);
    RequireRange("Reverb", "feedback gain (%)", feedbackPercent, 0, 100);
    RequireRange("Reverb", "reverb gain (%)", reverbGainPercent, 0, 100);
    RequireRange("Reverb", "reverb frequency (Hz)", dampingHz, 10, 22500);
    RequireRange("Reverb", "taps", taps, 0, 10);
    const std::size_t delay = delay_detail::Frames(delayMs, sampleRate);
    // A delay of 1000 frames gives combs of 1000, 1137, 1275 and 1419.
    for (double ratio : delay_detail::CombRatios)
        FCombDelays.push_back(std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(delay * ratio))));
    double gainSum = 0;
    for (int j = 1; j <= taps; ++j) {
        // Multiplying before dividing keeps the spacing even: 3 taps in 1000 frames fall at 250,
        // 500 and 750, with gains 0.75, 0.5 and 0.25 before scaling. No tap exceeds delay, which
        // is the length the Input line is built for.
        FTapDelays.push_back(std::max<std::size_t>(1, delay * static_cast<std::size_t>(j) / (taps + 1)));
        FTapGains.push_back(static_cast<float>(taps + 1 - j) / static_cast<float>(taps + 1));
        gainSum += FTapGains.back();
    }
    // Scaled to sum to 1 (0.5, 0.33, 0.17 for 3 taps), so more taps do not make the early part
    // louder. With no taps the loop is empty and nothing is divided by the zero sum.
    for (float& gain : FTapGains)
        gain = static_cast<float>(gain / gainSum);
    FMix = static_cast<float>(mixPercent / 100.0);
    FFeedback = delay_detail::Feedback(feedbackPercent);
    FEarlyGain = static_cast<float>(reverbGainPercent / 100.0);
    // Coefficient of a one-pole low pass, with the cutoff held at half the sample rate: 22500 Hz
    // at a rate of 8000 counts as 4000 and gives about 0.957.
    FDamping = static_cast<float>(
        1.0 - std::exp(-2.0 * std::numbers::pi * std::min(dampingHz, sampleRate / 2.0) / sampleRate));
    const std::size_t diffuse1 = std::max<long long>(1, MsToFrames(5.1, sampleRate));
    const std::size_t diffuse2 = std::max<long long>(1, MsToFrames(1.7, sampleRate));
    for (int c = 0; c < channels; ++c) {
        TChannelState state{TDelayLine(delay),
                            {},
                            std::vector<float>(FCombDelays.size(), 0.0f),
                            TAllPass(diffuse1, 0.5f),
                            TAllPass(diffuse2, 0.5f)};
        for (std::size_t combDelay : FCombDelays)
            state.Combs.emplace_back(combDelay);
        FStates.push_back(std::move(state));
    }
}

void TReverbEffect::ProcessChannel(int channel, float* samples, std::size_t count) {
    TChannelState& state = FStates[static_cast<std::size_t>(channel)];
    const std::size_t combs = FCombDelays.size();
    const float combScale = 1.0f / static_cast<float>(combs);
    const auto frame = [&](std::size_t i, float entry) {
        const float x = samples[i], input = x * entry;
        float tail = 0.0f;
        for (std::size_t k = 0; k < combs; ++k) {
            // The tail takes the undamped sample while the low-passed one is fed back, so the
            // first repeat keeps its highs and each further trip loses more.
            const float delayed = state.Combs[k].Read(FCombDelays[k]);
            float& damped = state.Damped[k];
            damped += FDamping * (delayed - damped);
            state.Combs[k].Write(input + FFeedback * damped);
            tail += delayed;
        }
        tail = state.Diffuse2.Process(state.Diffuse1.Process(tail * combScale));
        float early = 0.0f;
        for (std::size_t j = 0; j < FTapDelays.size(); ++j)
            early += FTapGains[j] * state.Input.Read(FTapDelays[j]);
        state.Input.Write(input);
        samples[i] = x + FMix * (tail + FEarlyGain * early);
    };
    const std::span<const float> entry = FEntry.Next(channel, count);
    for (std::size_t i = 0; i < entry.size(); ++i)
        frame(i, entry[i]);
    for (std::size_t i = entry.size(); i < count; ++i)
        frame(i, 1.0f);
    // In silence these values shrink geometrically; zeroing them once per block keeps them from
    // lingering as subnormal floats, which are slow on many processors.
    for (float& damped : state.Damped)
        if (std::fabs(damped) < 1e-30f) damped = 0.0f;
}

TPhaserEffect::TPhaserEffect(int sampleRate, int channels, double delayMs, double mixPercent,
                             double feedbackPercent)
    : TChannelEffect(sampleRate, channels) {
    RequireRange("Phaser", "delay time (ms)", delayMs, 0, 5000);
    RequireRange("Phaser", "mix depth (%)", mixPercent, 0, 100);
    RequireRange("Phaser", "feedback gain (%)", feedbackPercent, 0, 100);
    FDelay = delay_detail::Frames(delayMs, sampleRate);
    FMix = static_cast<float>(mixPercent / 100.0);
    FFeedback = delay_detail::Feedback(feedbackPercent);
    // The diffusers scale with the delay: 4800 frames give 685 and 252. Below 7 or 19 frames the
    // division yields 0, hence the minimum of one.
    for (int c = 0; c < channels; ++c)
        FStates.push_back({TDelayLine(FDelay), TAllPass(std::max<std::size_t>(1, FDelay / 7), 0.6f),
                           TAllPass(std::max<std::size_t>(1, FDelay / 19), 0.6f)});
}

void TPhaserEffect::ProcessChannel(int channel, float* samples, std::size_t count) {
    TChannelState& state = FStates[static_cast<std::size_t>(channel)];
    const auto frame = [&](std::size_t i, float entry) {
        const float x = samples[i];
        // Both diffusers sit inside the loop, so every trip smears the sound further. They pass
        // all frequencies at equal level, which leaves the loop gain at FFeedback, below 1.
        const float wet = state.Diffuse2.Process(state.Diffuse1.Process(state.Line.Read(FDelay)));
        // Subtracting flips the polarity on each trip, so successive repeats alternate in sign.
        state.Line.Write(x * entry - FFeedback * wet);
        samples[i] = x + FMix * wet;
    };
    const std::span<const float> entry = FEntry.Next(channel, count);
    for (std::size_t i = 0; i < entry.size(); ++i)
        frame(i, entry[i]);
    for (std::size_t i = entry.size(); i < count; ++i)
        frame(i, 1.0f);
}

} // namespace effects
