// What a listener hears of a pitch change, as numbers: how far a partial lies from where it should be
// (in cents), how long a click lasts and how much of it comes before it (in silence and over a held
// tone), how much of a pure tone is not the tone, how far a steady sound overshoots as it starts, and
// how far a waveform's peaks rise over its level (its crest factor). Shared by the effects tests and the
// effects benchmark, which sets the engine's results against the reference tool's.
#pragma once

#include "audio/views/FrequencyAnalyzer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace pitch_measures {

// The percent the pitch change takes for a shift by semitones (below 100 raises the pitch).
inline float PercentFor(int semitones) {
    return static_cast<float>(100.0 / std::exp2(semitones / 12.0));
}

inline double Cents(double frequency, double wanted) {
    return 1200 * std::log2(frequency / wanted);
}

// The shifts every measure is taken at: an octave either way and the pitch dialog's presets.
struct TShift {
    const char* Name;
    double Percent;
};

inline const std::vector<TShift>& Shifts() {
    static const std::vector<TShift> shifts = {{"Up12", 50},  {"Down12", 200}, {"Alto", 140},
                                               {"Bass", 170}, {"Helium", 60},  {"Soprano", 80}};
    return shifts;
}

// The presets and octaves, and smaller steps either way: the shifts a chord's tuning is measured at.
inline std::vector<TShift> TuningShifts() {
    std::vector<TShift> shifts = Shifts();
    for (const TShift& step :
         {TShift{"Up1", PercentFor(1)}, TShift{"Down1", PercentFor(-1)}, TShift{"Up3", PercentFor(3)},
          TShift{"Down3", PercentFor(-3)}, TShift{"Up7", PercentFor(7)}, TShift{"Down7", PercentFor(-7)}})
        shifts.push_back(step);
    return shifts;
}

// The factor every frequency is multiplied by at a percent of the pitch change.
inline double FactorOf(double percent) {
    return 100.0 / percent;
}

// The notes of the chords measured: notes 25 to 50 Hz apart, where a shifter with too coarse a view of
// frequency pulls neighbours towards each other, down to low triads (major and minor) whose notes carry
// harmonics.
struct TChord {
    const char* Name;
    std::vector<double> Notes; // fundamentals, Hz
    int Harmonics = 1;         // partials of each note, the h-th at 1/h of the first's level
};

inline const std::vector<TChord>& Chords() {
    static const std::vector<TChord> chords = {{"A3-C4-E4", {220.0, 261.63, 329.63}},
                                               {"300+350Hz", {300.0, 350.0}},
                                               {"300+330Hz", {300.0, 330.0}},
                                               {"C3-E3-G3x4", {130.81, 164.81, 196.0}, 4},
                                               {"C3-Eb3-G3x4", {130.81, 155.56, 196.0}, 4}};
    return chords;
}

// The chord held steady, seconds long, each note's fundamental at 0.2 (0.1 when it has harmonics).
inline std::vector<float> ChordSound(const TChord& chord, double seconds, int rate) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate), 0.0f);
    const double level = chord.Harmonics > 1 ? 0.1 : 0.2;
    for (double note : chord.Notes)
        for (int h = 1; h <= chord.Harmonics; ++h) {
            const double step = 2 * std::numbers::pi * note * h / rate;
            for (std::size_t i = 0; i < samples.size(); ++i)
                samples[i] += static_cast<float>(level / h * std::sin(step * static_cast<double>(i) + h));
        }
    return samples;
}

// The frequency of the strongest component within a quarter tone of near, over 65536 frames from
// start: a Blackman-windowed spectrum with the peak placed between bins by a parabola through the
// levels, exact to a small part of a cent above 100 Hz.
inline double PeakNear(const std::vector<float>& samples, std::size_t start, double near, int rate) {
    constexpr int Size = 65536;
    TSpectrumAnalyzer analyzer(Size, TSpectrumAnalyzer::Blackman);
    std::vector<float> levels(static_cast<std::size_t>(analyzer.Bins()));
    analyzer.Analyze(samples.data() + start,
                     static_cast<int>(std::min<std::size_t>(Size, samples.size() - start)), levels.data());
    const double binHz = static_cast<double>(rate) / Size;
    const auto low = static_cast<std::size_t>(near * std::exp2(-0.5 / 12) / binHz);
    const auto high = static_cast<std::size_t>(near * std::exp2(0.5 / 12) / binHz) + 1;
    std::size_t best = low;
    for (std::size_t k = low; k <= high; ++k)
        if (levels[k] > levels[best]) best = k;
    const double a = levels[best - 1], b = levels[best], c = levels[best + 1];
    const double offset = (a - c) / (2 * (a - 2 * b + c));
    return (static_cast<double>(best) + offset) * binHz;
}

// The largest distance in cents of any note of a chord from where the shift by factor should put it,
// measured from half a second in.
inline double WorstCents(const std::vector<float>& shifted, const std::vector<double>& notes, double factor,
                         int rate) {
    double worst = 0;
    for (double note : notes) {
        const double wanted = note * factor;
        worst = std::max(
            worst,
            std::fabs(Cents(PeakNear(shifted, static_cast<std::size_t>(rate / 2), wanted, rate), wanted)));
    }
    return worst;
}

// Clicks a little over a quarter second apart, so that they fall at every place of a shifter's frame
// grid: pulses of 0.8 a tenth of a millisecond long, in silence (six) or over a held tone (eight).
inline std::vector<std::size_t> ClickPlaces(int rate, std::size_t count = 6) {
    std::vector<std::size_t> places;
    for (std::size_t k = 0; k < count; ++k)
        places.push_back(static_cast<std::size_t>(rate / 2) + k * static_cast<std::size_t>(rate / 4 + 331));
    return places;
}

inline std::vector<float> WithClicks(std::vector<float> samples, const std::vector<std::size_t>& places) {
    for (std::size_t at : places)
        for (int k = -2; k <= 2; ++k)
            samples[at + static_cast<std::size_t>(k)] +=
                static_cast<float>(0.8 * std::cos(std::numbers::pi * k / 6));
    return samples;
}

inline std::vector<float> Clicks(int rate) {
    return WithClicks(std::vector<float>(static_cast<std::size_t>(3 * rate), 0.0f), ClickPlaces(rate));
}

// What the clicks are heard over: a 220 Hz tone at -20 dB of full scale, 3 seconds long.
inline std::vector<float> ClickBed(int rate) {
    std::vector<float> samples(static_cast<std::size_t>(3 * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            static_cast<float>(0.1 * std::sin(2 * std::numbers::pi * 220 * static_cast<double>(i) / rate));
    return samples;
}

inline std::vector<float> ClicksOverTone(int rate) {
    return WithClicks(ClickBed(rate), ClickPlaces(rate, 8));
}

// What the clicks added to the shifted sound: the shifted bed with clicks less the shifted bed alone.
inline std::vector<float> Difference(const std::vector<float>& withClicks, const std::vector<float>& bed) {
    std::vector<float> difference(std::min(withClicks.size(), bed.size()));
    for (std::size_t i = 0; i < difference.size(); ++i)
        difference[i] = withClicks[i] - bed[i];
    return difference;
}

struct TClick {
    double Peak = 0;     // of the shifted click
    double WidthMs = 0;  // from the first to the last sample within 20 dB of its peak
    double PlaceMs = 0;  // of its peak, after the click's place (negative: before)
    double BeforeDb = 0; // the loudest sample from 30 ms to 1 ms before the click, against the peak
};

// The shifted click that was at `at`, within 30 ms of it.
inline TClick MeasureClick(const std::vector<float>& shifted, std::size_t at, int rate) {
    const auto span = static_cast<std::size_t>(rate * 30 / 1000);
    std::size_t peakAt = at - span;
    for (std::size_t i = at - span; i < at + span; ++i)
        if (std::fabs(shifted[i]) > std::fabs(shifted[peakAt])) peakAt = i;
    TClick click;
    click.Peak = std::fabs(shifted[peakAt]);
    std::size_t first = peakAt, last = peakAt;
    for (std::size_t i = at - span; i < at + span; ++i)
        if (std::fabs(shifted[i]) >= click.Peak / 10) {
            first = std::min(first, i);
            last = std::max(last, i);
        }
    double before = 0;
    for (std::size_t i = at - span; i < at - static_cast<std::size_t>(rate / 1000); ++i)
        before = std::max(before, static_cast<double>(std::fabs(shifted[i])));
    click.WidthMs = 1000.0 * static_cast<double>(last - first) / rate;
    click.PlaceMs = 1000.0 * (static_cast<double>(peakAt) - static_cast<double>(at)) / rate;
    click.BeforeDb = 20 * std::log10(std::max(before, 1e-12) / std::max(click.Peak, 1e-12));
    return click;
}

// Noise and distortion of a shifted sine: what remains, over half a second in its middle, once the sine
// at exactly the shifted frequency (fitted in level and phase) is taken away, in dB of the whole.
inline double ThdPlusNoiseDb(const std::vector<float>& samples, double frequency, int rate) {
    const std::size_t from = samples.size() / 2 - static_cast<std::size_t>(rate / 4),
                      to = from + static_cast<std::size_t>(rate / 2);
    const double step = 2 * std::numbers::pi * frequency / rate;
    double ss = 0, sc = 0, cc = 0, ys = 0, yc = 0, total = 0;
    for (std::size_t i = from; i < to; ++i) {
        const double s = std::sin(step * static_cast<double>(i)), c = std::cos(step * static_cast<double>(i));
        ss += s * s, sc += s * c, cc += c * c, ys += samples[i] * s, yc += samples[i] * c;
        total += static_cast<double>(samples[i]) * samples[i];
    }
    const double det = ss * cc - sc * sc, a = (ys * cc - yc * sc) / det, b = (yc * ss - ys * sc) / det;
    double rest = 0;
    for (std::size_t i = from; i < to; ++i) {
        const double e = samples[i] - a * std::sin(step * static_cast<double>(i)) -
                         b * std::cos(step * static_cast<double>(i));
        rest += e * e;
    }
    return 10 * std::log10(rest / total);
}

// Steady sounds of 0.5 a second long, each starting at once: a constant level and a 1 kHz sine.
inline std::vector<float> SteadyConstant(int rate) {
    return std::vector<float>(static_cast<std::size_t>(rate), 0.5f);
}

inline std::vector<float> SteadySine(int rate) {
    std::vector<float> samples(static_cast<std::size_t>(rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] =
            static_cast<float>(0.5 * std::sin(2 * std::numbers::pi * 1000 * static_cast<double>(i) / rate));
    return samples;
}

// How far a shifted steady sound rises in its first 50 ms above the level it keeps (its largest
// magnitude over the middle half), as a share of that level: 0.01 is 1 %.
inline double StartOvershoot(const std::vector<float>& shifted, int rate) {
    const auto largest = [&](std::size_t from, std::size_t to) {
        double peak = 0;
        for (std::size_t i = from; i < to; ++i)
            peak = std::max(peak, static_cast<double>(std::fabs(shifted[i])));
        return peak;
    };
    const double steady = largest(shifted.size() / 4, shifted.size() * 3 / 4);
    return largest(0, static_cast<std::size_t>(rate / 20)) / steady - 1;
}

// A square wave of the frequency at the amplitude, seconds long: its harmonics' phases are locked
// together, which is what gives it its flat top (a crest factor of 1).
inline std::vector<float> Square(double frequency, double amplitude, double seconds, int rate) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double cycles = frequency * static_cast<double>(i) / rate;
        samples[i] = static_cast<float>(cycles - std::floor(cycles) < 0.5 ? amplitude : -amplitude);
    }
    return samples;
}

// Peak over RMS.
inline double CrestFactor(const std::vector<float>& samples) {
    double peak = 0, power = 0;
    for (float s : samples) {
        peak = std::max(peak, static_cast<double>(std::fabs(s)));
        power += static_cast<double>(s) * s;
    }
    return power > 0 ? peak / std::sqrt(power / static_cast<double>(samples.size())) : 0.0;
}

} // namespace pitch_measures
