// Loudness as ITU-R BS.1770 and EBU R 128 measure it, on libebur128: the integrated loudness, the
// loudness range (from the short-term loudness of every 100 ms, TLoudnessRange), the largest momentary
// and short-term loudness, the true peak (4x oversampled) and the sample peak, for all channels together
// (each weighted as BS.1770 says: the LFE of 5.1 left out, the surround channels counted 1.41 times) and,
// where asked, for each channel on its own.
#pragma once

#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace effects {

// One set of figures. Loudness in LUFS, the range in LU, peaks in dBTP and dBFS; a silent signal (or
// one too short for a window) reads minus infinity where there is nothing to measure.
struct TLoudnessFigures {
    double Integrated = 0;
    double Range = 0;
    double MaxMomentary = 0;
    double MaxShortTerm = 0;
    double TruePeak = 0;
    double SamplePeak = 0;
};

struct TLoudnessReport {
    TLoudnessFigures All;
    std::vector<TLoudnessFigures> Channels; // empty unless the meter measured each channel
};

// What a meter measures: everything, or only what normalizing needs (the integrated loudness and the
// true peak), which costs less.
enum class TLoudnessScope { Everything, IntegratedAndPeak, ShortTerm };

class TLoudnessMeter {
public:
    // Raises EAudioEffectError for a rate or channel count the library refuses.
    TLoudnessMeter(int sampleRate, int channels, TLoudnessScope scope = TLoudnessScope::Everything,
                   bool eachChannel = false);
    ~TLoudnessMeter();
    TLoudnessMeter(const TLoudnessMeter&) = delete;
    TLoudnessMeter& operator=(const TLoudnessMeter&) = delete;

    int Channels() const { return FChannels; }
    // The channel counts for nothing in the loudness of all channels (nor in their true peak).
    void LeaveOut(int channel);
    // The next frames of the signal, interleaved.
    void Add(const float* samples, std::size_t frames);
    // The figures of everything added so far.
    TLoudnessReport Report() const;
    // The integrated loudness and the largest true peak over all channels (dBTP) so far.
    double Integrated() const;
    // What a normalization brings to its target: the integrated loudness, or for a sound shorter than
    // the standard's 400 ms block, which has none, the loudness of all of it.
    double NormalizingLoudness() const;
    double TruePeak() const;
    // The true peak (linear, 1 is full scale) of the frames of the last Add call, over all channels.
    double LastTruePeak() const;
    // The loudness of the last `milliseconds` (at most 400), LUFS.
    double WindowLoudness(unsigned milliseconds) const;
    // The loudness of the last 400 ms (momentary), LUFS.
    double Momentary() const;
    // The loudness of the last 3 s (short-term), LUFS.
    double ShortTerm() const;

private:
    // The library's meters: one of all channels, one a channel where each is measured.
    struct TStates;

    int FChannels;
    TLoudnessScope FScope;
    std::unique_ptr<TStates> FStates;
    std::size_t FStep = 1;
    std::size_t FPosition = 0;
    double FMaxMomentary = -std::numeric_limits<double>::infinity();
    double FMaxShortTerm = -std::numeric_limits<double>::infinity();
    std::vector<double> FEachMaxMomentary, FEachMaxShortTerm;
};

// Decibels of a linear level; minus infinity for 0.
double LevelToDecibels(double level);
// The figures as lines of text ("Integrated loudness: -23.0 LUFS", ...), all channels first, then each
// channel under its name.
std::string LoudnessReportText(const TLoudnessReport& report);

} // namespace effects
