/*
 * Designs biquad sections from dialog parameters and runs them as a cascade on each channel. The
 * functions in filter_design check their parameters, map steepness to a section count, quality
 * factor or shelf slope, and return the sections that a TFilterEffect is built from. The effect
 * keeps one cascade per channel, whose state carries over from block to block. For a part of a
 * longer sound, LeadIn must run before the first block so that this state is already settled.
 */
#include "audio/effects/FilterEffects.h"

#include "audio/effects/EffectErrors.h"
#include "audio/effects/EffectMath.h"
#include "audio/effects/LeadIn.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace effects {

// The cascades are built from FSections, since the sections parameter has been moved from by the
// time the body runs.
TFilterEffect::TFilterEffect(int sampleRate, int channels, std::vector<TBiquadCoefficients> sections,
                             int firstChannel)
    : TChannelEffect(sampleRate, channels, firstChannel), FSections(std::move(sections)) {
    for (int c = 0; c < channels; ++c)
        FCascades.emplace_back(FSections);
}

// Sections in series multiply their magnitudes. With no sections, as when an equalizer has every
// band at 0 dB, the result is 1.
double TFilterEffect::Magnitude(double frequency) const {
    double magnitude = 1.0;
    for (const auto& section : FSections)
        magnitude *= section.Magnitude(SampleRate(), frequency);
    return magnitude;
}

void TFilterEffect::ProcessChannel(int channel, float* samples, std::size_t count) {
    FCascades[static_cast<std::size_t>(channel)].Process(samples, count);
}

// The stereo path bypasses ProcessChannel and advances both cascades in one call; other channel
// counts go through the base class. Each channel uses its own cascade either way.
void TFilterEffect::ProcessChannels(float* const* channels, std::size_t frames) {
    if (Channels() != 2) {
        TChannelEffect::ProcessChannels(channels, frames);
        return;
    }
    TBiquadCascade::ProcessPair(FCascades[0], channels[0], FCascades[1], channels[1], frames);
}

namespace filter_detail {
// How far the state left by a sound's start has died away when the part begins (100 dB), and the
// longest lead-in taken for that (a filter far down in the bass settles this slowly).
constexpr double SettledRatio = 1e-5;
constexpr double LongestLeadInSeconds = 1.0;

// The largest magnitude of a section's poles, the roots of z^2 + a1 z + a2: how slowly its state dies.
double PoleRadius(const TBiquadCoefficients& section) {
    // A negative discriminant means a conjugate pair of poles, whose product is a2, so each has
    // magnitude sqrt(a2); a2 is then positive. Otherwise the poles are real and the larger
    // magnitude counts: a1 = -1.4 and a2 = 0.48 give poles 0.8 and 0.6, so 0.8.
    const double discriminant = section.A1 * section.A1 - 4.0 * section.A2;
    if (discriminant < 0) return std::sqrt(section.A2);
    const double root = std::sqrt(discriminant);
    return std::max(std::fabs(-section.A1 + root), std::fabs(-section.A1 - root)) / 2.0;
}
} // namespace filter_detail

std::size_t TFilterEffect::LeadInFrames() const {
    double slowest = 0;
    for (const auto& section : FSections)
        slowest = std::max(slowest, filter_detail::PoleRadius(section));
    const double longest = filter_detail::LongestLeadInSeconds * SampleRate();
    // A state that shrinks by the factor r each frame reaches the ratio after ln(ratio) / ln(r)
    // frames: r = 0.99 needs about 1146. The outer cases keep the logarithm usable: a radius of 0
    // has nothing to settle, and one of 1 or more would never settle, so it takes the longest
    // lead-in.
    const double settle = slowest <= 0   ? 0.0
                          : slowest >= 1 ? longest
                                         : std::log(filter_detail::SettledRatio) / std::log(slowest);
    // Every section's settling adds up in the worst case.
    const double frames = std::min(longest, settle * double(std::max<std::size_t>(1, FSections.size())));
    // The entry fade is added after the cap, so the total can exceed one second by the length of
    // the fade.
    return EntryFadeFrames(SampleRate()) + static_cast<std::size_t>(std::ceil(frames));
}

// Filters a faded copy of the preceding sound purely for the state it leaves in the cascades; the
// filtered samples are discarded with the copy, and the caller's channels stay unchanged.
void TFilterEffect::LeadIn(const float* const* channels, std::size_t frames) {
    std::vector<std::vector<float>> lanes =
        FadedLeadIn(channels, Channels(), frames, LeadInFrames(), SampleRate());
    std::vector<float*> planes;
    for (auto& lane : lanes)
        planes.push_back(lane.data());
    // The plane pointers point into the lanes, which must not be resized before this call.
    ProcessChannels(planes.data(), frames);
}

namespace filter_design {

namespace design_detail {
void RequireSteepness(std::string_view effect, double steepness) {
    RequireRange(effect, "steepness (%)", steepness, 0, 100);
}
void RequireGain(std::string_view effect, double gainDb) {
    RequireRange(effect, "gain (dB)", gainDb, -90, 90);
}
} // namespace design_detail

// Gives 1 to 4 sections for a steepness of 0 to 100. Nothing is clamped here, so the designers
// check the range first.
int PassSectionCount(double steepnessPercent) {
    return 1 + static_cast<int>(std::lround(3.0 * steepnessPercent / 100.0));
}

// Q doubles with every 20 %: 40 % gives 0.5 * 4 = 2.
double SteepnessToQ(double steepnessPercent) {
    return 0.5 * std::pow(2.0, steepnessPercent / 20.0);
}

// Linear, and starting at 0.1 so that the slope never reaches 0 within the accepted range; 50 %
// gives 0.55.
double SteepnessToShelfSlope(double steepnessPercent) {
    return 0.1 + 0.9 * steepnessPercent / 100.0;
}

// Every section shares the cut-off and differs only in its Q. Steepness 50 gives three sections,
// hence a sixth-order response.
std::vector<TBiquadCoefficients> HighPass(int sampleRate, double cutoff, double steepness) {
    design_detail::RequireSteepness("High-Pass Filter", steepness);
    RequireAudibleFrequency("High-Pass Filter", cutoff, sampleRate);
    std::vector<TBiquadCoefficients> sections;
    for (double q : ButterworthSectionQs(PassSectionCount(steepness)))
        sections.push_back(TBiquadCoefficients::HighPass(sampleRate, cutoff, q));
    return sections;
}

std::vector<TBiquadCoefficients> LowPass(int sampleRate, double cutoff, double steepness) {
    design_detail::RequireSteepness("LowPass Filter", steepness);
    RequireAudibleFrequency("LowPass Filter", cutoff, sampleRate);
    std::vector<TBiquadCoefficients> sections;
    for (double q : ButterworthSectionQs(PassSectionCount(steepness)))
        sections.push_back(TBiquadCoefficients::LowPass(sampleRate, cutoff, q));
    return sections;
}

std::vector<TBiquadCoefficients> BandPass(int sampleRate, double frequency, double steepness) {
    design_detail::RequireSteepness("BandPass Filter", steepness);
    RequireAudibleFrequency("BandPass Filter", frequency, sampleRate);
    return {TBiquadCoefficients::BandPass(sampleRate, frequency, SteepnessToQ(steepness))};
}

std::vector<TBiquadCoefficients> Notch(int sampleRate, double frequency, double steepness) {
    design_detail::RequireSteepness("Notch Filter", steepness);
    RequireAudibleFrequency("Notch Filter", frequency, sampleRate);
    return {TBiquadCoefficients::Notch(sampleRate, frequency, SteepnessToQ(steepness))};
}

// Gain precedes frequency here, but the biquad designer takes frequency first; all are doubles, so
// the compiler will not catch a mix-up.
std::vector<TBiquadCoefficients> LowShelf(int sampleRate, double gainDb, double frequency, double steepness) {
    design_detail::RequireGain("LowShelf Filter", gainDb);
    design_detail::RequireSteepness("LowShelf Filter", steepness);
    RequireAudibleFrequency("LowShelf Filter", frequency, sampleRate);
    return {TBiquadCoefficients::LowShelf(sampleRate, frequency, gainDb, SteepnessToShelfSlope(steepness))};
}

std::vector<TBiquadCoefficients> HighShelf(int sampleRate, double gainDb, double frequency,
                                           double steepness) {
    design_detail::RequireGain("HighShelf Filter", gainDb);
    design_detail::RequireSteepness("HighShelf Filter", steepness);
    RequireAudibleFrequency("HighShelf Filter", frequency, sampleRate);
    return {TBiquadCoefficients::HighShelf(sampleRate, frequency, gainDb, SteepnessToShelfSlope(steepness))};
}

std::vector<TBiquadCoefficients> PeakEQ(int sampleRate, double gainDb, double frequency, double steepness) {
    design_detail::RequireGain("PeakEQ Filter", gainDb);
    design_detail::RequireSteepness("PeakEQ Filter", steepness);
    RequireAudibleFrequency("PeakEQ Filter", frequency, sampleRate);
    // Peaking takes Q before the gain, unlike the shelves, where the gain comes before the slope.
    return {TBiquadCoefficients::Peaking(sampleRate, frequency, SteepnessToQ(steepness), gainDb)};
}

std::vector<TBiquadCoefficients> Equalizer(int sampleRate, const std::vector<float>& gains,
                                           const std::vector<float>& frequencies) {
    if (gains.size() != frequencies.size() || gains.empty())
        throw EAudioEffectParameter("Equalizer: the gain and frequency arrays must hold the same, non-zero "
                                    "number of bands.");
    std::vector<TBiquadCoefficients> sections;
    for (std::size_t band = 0; band < gains.size(); ++band) {
        const std::string name = "band " + std::to_string(band + 1);
        // The dialog's bands reach +-180 tenths of a dB, passed divided by 100; allow for float rounding.
        RequireRange("Equalizer", name + " gain (x10 dB)", gains[band], -1.8001, 1.8001);
        // Both checks run before the skip below, so a band that is left out must still hold valid
        // values.
        RequireRange("Equalizer", name + " frequency (Hz)", frequencies[band], 1e-3, 1e6);
        // At a sample rate of 22050 a 16000 Hz band is dropped, because the limit is 11025. If
        // every band is skipped the returned list is empty, which is a valid result.
        if (gains[band] == 0.0f || frequencies[band] >= sampleRate / 2.0) continue;
        // The band value is in tens of dB, so 1.2 becomes 12 dB.
        sections.push_back(
            TBiquadCoefficients::Peaking(sampleRate, frequencies[band], std::sqrt(2.0), gains[band] * 10.0));
    }
    return sections;
}

} // namespace filter_design

} // namespace effects
