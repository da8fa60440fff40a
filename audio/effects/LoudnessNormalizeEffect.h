// Brings a signal's integrated loudness (BS.1770, all channels together) to a target by one gain. Where
// that gain would lift the true peak over the ceiling, the true-peak limiter, where asked for, holds the
// peaks down (TruePeakLimiter.h); without it the gain is applied as it is, and the caller, who measured
// first (LoudnessNormalizeGain), has told the user. A silent signal is left as it is.
#pragma once

#include "audio/effects/AudioEffect.h"

#include <memory>
#include <vector>

namespace effects {

class TLoudnessMeter;
class TTruePeakLimiter;

// What normalizing a signal of the given loudness and true peak to the target does: the gain (dB) and
// the true peak it would reach, and the loudest target that keeps that peak under the ceiling.
struct TLoudnessNormalizeGain {
    double GainDb = 0;
    double ResultPeak = 0;
    double HighestSafeTarget = 0;
    bool PassesCeiling = false;
};
TLoudnessNormalizeGain LoudnessNormalizeGain(double integrated, double truePeak, double targetLufs,
                                             double ceilingDbtp);

class TLoudnessNormalizeEffect : public TAudioEffect {
public:
    // target -70 .. 0 LUFS, ceiling -20 .. 0 dBTP; raises EAudioEffectParameter outside them.
    TLoudnessNormalizeEffect(int sampleRate, int channels, double targetLufs, double ceilingDbtp, bool limit);
    ~TLoudnessNormalizeEffect() override;
    // The two channels are one mono sound given twice (the batch converter's road): only the first
    // counts, so the sound is measured as the mono sound it is.
    void MeasureFirstChannelOnly();

    void Process(std::vector<float>& block, bool last) override;
    bool NeedsWholeSignal() const override { return true; }
    bool JoinsAsItIs() const override { return true; }
    bool KeepsChannelsTogether() const override { return true; }
    bool MeasuresFirst() const override { return true; }
    // Every block of the signal in order, then every block again, in order, through ProcessInPlace.
    void Measure(const float* samples, std::size_t frames) override;
    void ProcessInPlace(float* samples, std::size_t frames) override;

private:
    void Prepare();
    // Measures one cell of the limiter's.
    void AddCell(const float* samples, std::size_t frames);

    double FTarget;
    double FCeiling;
    bool FLimit;
    std::unique_ptr<TLoudnessMeter> FMeter;
    std::unique_ptr<TTruePeakLimiter> FLimiter;
    std::vector<float> FCell; // the frames of a cell not yet complete
    std::vector<float> FHeld;
    std::uint64_t FPosition = 0;
    std::uint64_t FMeasured = 0;
    bool FPrepared = false;
};

} // namespace effects
