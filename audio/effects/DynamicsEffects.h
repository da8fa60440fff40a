// Level-dependent gain: the dynamic range compressor (turns loud passages down) and the noise
// reduction (a downward expander that turns quiet passages further down).
#pragma once

#include "audio/effects/AudioEffect.h"

#include <vector>

namespace effects {

// Above the threshold (-40 to 0 dB) the level's excess is reduced by rate percent (0 = no change,
// 50 = a 2:1 ratio, 100 = held at the threshold); the result is then scaled by outputPercent (0 to
// 1000 %, 100 = unchanged). The level is a peak follower with 2 ms attack and 150 ms release, each channel
// followed on its own; it starts at the largest magnitude of the signal's first 5 ms, as if the signal had
// gone on before (a part of a sound compressed does not let its first peaks through).
class TCompressorEffect : public TChannelEffect {
public:
    TCompressorEffect(int sampleRate, int channels, double thresholdDb, double ratePercent,
                      double outputPercent);

    // The level follower (a level ratio to the threshold a sample), then the gains.
    bool TracksThenApplies() const override { return true; }
    void TrackChannels(const float* const* channels, std::size_t count, float* const* ratios) override;
    void ApplyOneChannel(int channel, float* samples, const float* ratios, std::size_t count) const override;

protected:
    void ProcessChannel(int channel, float* samples, std::size_t count) override;

private:
    // A channel's level from its first samples, the first time the channel is seen.
    void StartLevel(int channel, const float* samples, std::size_t count);
    // The level follower over count samples of channel and, given second, of the channel after it, side
    // by side.
    void Follow(int channel, const float* first, const float* second, std::size_t count, float* firstRatios,
                float* secondRatios);

    double FThreshold; // linear
    double FSlope;     // fraction of the excess removed, in dB
    double FOutput;
    double FAttack, FRelease;
    std::vector<double> FLevels;
    // Per channel: the level has been set from the first samples. A byte each, not a bit: channels are
    // followed on threads of their own, and neighbouring bits would share a word they all write.
    std::vector<unsigned char> FStarted;
    std::size_t FPrimeFrames = 1;
};

// Below the threshold (-96 to 10 dB) the RMS level is pushed down: every dB the level lies under the
// threshold becomes (1 + 9 * rate / 100) dB (rate 1 to 100 %: from barely to a 1:10 expansion), down
// to -120 dB. The RMS level is averaged over rmsTime (0 to 1000 ms; 0 follows the instant level). Where
// the signal is a part of a longer sound (LeadIn), the level is averaged from the sound before the part
// on: a part at the level of its surroundings is not taken for a quiet one over its first milliseconds.
class TNoiseReductionEffect : public TChannelEffect {
public:
    TNoiseReductionEffect(int sampleRate, int channels, double thresholdDb, double ratePercent,
                          double rmsTimeMs);

    std::size_t LeadInFrames() const override;
    void LeadIn(const float* const* channels, std::size_t frames) override;

protected:
    void ProcessChannel(int channel, float* samples, std::size_t count) override;

private:
    // The mean square moved on by one sample.
    double Averaged(double meanSquare, double x) const;

    double FThresholdPower;
    double FExponent; // applied to (mean square / threshold power)
    double FSmoothing;
    std::size_t FSettleFrames; // the average's time to forget where it started
    std::vector<double> FMeanSquares;
};

} // namespace effects
