// What a listener hears of a pitch change, as numbers: how far a partial lies from where it should be
// (in cents), how long a click lasts and how much of it comes before it (in silence and over a held
// tone), how much of a pure tone is not the tone, how far a steady sound overshoots as it starts, and
// how far a waveform's peaks rise over its level (its crest factor), whether a note after a rest starts
// in its time, and whether a stereo mix keeps its image (how alike its channels are, what its mono sum
// keeps, how far a nearly mono sound strays from mono). Shared by the effects tests and the effects
// benchmark, which sets the engine's results against the reference tool's.
#pragma once

#include "audio/views/FrequencyAnalyzer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <random>
#include <vector>

namespace pitch_measures {

// The percent the pitch change takes for a shift by semitones (below 100 raises the pitch).
inline float PercentFor(double semitones) {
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

// What the clicks are heard over: a tone (220 Hz unless said) at -20 dB of full scale, 3 seconds long
// unless said.
inline std::vector<float> ClickBed(int rate, double frequency = 220, double seconds = 3) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(
            0.1 * std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / rate));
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

// Shifts either way, whole and fractional, small and large: where the stereo image and the starts of
// notes are measured.
inline const std::vector<TShift>& EveryWayShifts() {
    static const std::vector<TShift> shifts = {{"Down12", 200},           {"Down7", PercentFor(-7)},
                                               {"Down3", PercentFor(-3)}, {"Down0_5", PercentFor(-0.5)},
                                               {"Up1", PercentFor(1)},    {"Up2_5", PercentFor(2.5)},
                                               {"Up7", PercentFor(7)},    {"Up12", 50},
                                               {"Soprano", 80},           {"Bass", 170}};
    return shifts;
}

// Struck notes with rests between them, as a piano plays them: the shifter must not let a note sound
// before its time into the silence before it. Each note has ten slightly stretched harmonics (as a
// piano string's), a 1 ms hammer rise, harmonics that die away the faster the higher they are, and a
// damper that ends it over 40 ms; the rests before the notes vary a little so that the notes fall at
// every place of a shifter's frame grid. Under it all lies a room's noise, 70 dB below full scale, so
// that the rests are not digital silence.
struct TNotes {
    std::vector<float> Samples;
    std::vector<std::size_t> Onsets;
};

inline TNotes PianoAfterRests(int rate) {
    const double notes[] = {110.0, 164.81, 261.63, 392.0, 130.81, 329.63, 523.25, 196.0};
    constexpr double Held = 0.45, Damped = 0.04, Rest = 0.3;
    TNotes out;
    std::size_t at = static_cast<std::size_t>(Rest * rate);
    for (std::size_t n = 0; n < std::size(notes); ++n) {
        out.Onsets.push_back(at);
        at += static_cast<std::size_t>((Held + Damped + Rest) * rate) + 331 * n;
    }
    out.Samples.assign(at, 0.0f);
    for (std::size_t n = 0; n < std::size(notes); ++n) {
        const auto length = static_cast<std::size_t>((Held + Damped) * rate);
        for (int h = 1; h <= 10; ++h) {
            const double frequency = notes[n] * h * std::sqrt(1 + 0.0004 * h * h);
            if (frequency > 0.45 * rate) break;
            const double step = 2 * std::numbers::pi * frequency / rate, level = 0.3 / std::pow(h, 1.2);
            for (std::size_t i = 0; i < length; ++i) {
                const double t = static_cast<double>(i) / rate;
                const double hammer = std::min(1.0, t / 0.001),
                             damper = t < Held ? 1.0
                                               : 0.5 + 0.5 * std::cos(std::numbers::pi * (t - Held) / Damped);
                out.Samples[out.Onsets[n] + i] +=
                    static_cast<float>(level * hammer * damper * std::exp(-(1.5 + 0.4 * h) * t) *
                                       std::sin(step * static_cast<double>(i) + h));
            }
        }
    }
    std::mt19937 generator(13);
    std::normal_distribution<float> room(0.0f, 3e-4f);
    for (float& x : out.Samples)
        x += room(generator);
    return out;
}

struct TNoteStart {
    double EarlyMs = 0;  // how much sooner than the source the note reaches 20 dB below its peak
    double BeforeDb = 0; // the loudest sample from 30 ms to 2 ms before its onset, against its peak
};

// The start of the note at `onset` in shifted, against the same note in source.
inline TNoteStart MeasureNoteStart(const std::vector<float>& source, const std::vector<float>& shifted,
                                   std::size_t onset, int rate) {
    const auto ms = [rate](double m) { return static_cast<std::size_t>(m * rate / 1000); };
    const auto peak = [&](const std::vector<float>& x, std::size_t from, std::size_t to) {
        double top = 0;
        for (std::size_t i = from; i < to; ++i)
            top = std::max(top, static_cast<double>(std::fabs(x[i])));
        return top;
    };
    // Where the sound first reaches a tenth of the note's peak, looked for from 60 ms before the onset.
    const auto rise = [&](const std::vector<float>& x) {
        const double threshold = peak(x, onset, onset + ms(100)) / 10;
        std::size_t i = onset - ms(60);
        while (i < onset + ms(100) && std::fabs(x[i]) < threshold)
            ++i;
        return static_cast<double>(i);
    };
    TNoteStart start;
    start.EarlyMs = 1000.0 * (rise(source) - rise(shifted)) / rate;
    start.BeforeDb = 20 * std::log10(std::max(peak(shifted, onset - ms(30), onset - ms(2)), 1e-12) /
                                     std::max(peak(shifted, onset, onset + ms(100)), 1e-12));
    return start;
}

// The worst start over the notes: the earliest, and the loudest before its onset.
inline TNoteStart WorstNoteStart(const TNotes& notes, const std::vector<float>& shifted, int rate) {
    TNoteStart worst{-1e9, -200};
    if (shifted.size() < notes.Samples.size()) return TNoteStart{1e9, 0};
    for (std::size_t onset : notes.Onsets) {
        const TNoteStart start = MeasureNoteStart(notes.Samples, shifted, onset, rate);
        worst.EarlyMs = std::max(worst.EarlyMs, start.EarlyMs);
        worst.BeforeDb = std::max(worst.BeforeDb, start.BeforeDb);
    }
    return worst;
}

// A stereo mix of the kind a band's recording is: sources panned to their places and a little room
// between the channels. The channels are alike in part (their coherence is about one half).
struct TStereo {
    std::vector<float> Left, Right;
};

inline TStereo PannedMix(double seconds, int rate) {
    const auto frames = static_cast<std::size_t>(seconds * rate);
    TStereo mix{std::vector<float>(frames, 0.0f), std::vector<float>(frames, 0.0f)};
    struct TSource {
        double Frequency;
        int Harmonics;
        double Left, Right; // gain into each channel
        double Rate;        // notes a second, each struck and decaying
    };
    const TSource sources[] = {{55.0, 6, 0.7, 0.7, 2},      // bass, centred
                               {220.0, 8, 0.8, 0.25, 3},    // left of centre
                               {329.63, 6, 0.2, 0.8, 4},    // right of centre
                               {659.26, 4, 0.45, 0.35, 6}}; // near the centre
    for (const TSource& source : sources)
        for (int h = 1; h <= source.Harmonics; ++h) {
            const double step = 2 * std::numbers::pi * source.Frequency * h / rate;
            for (std::size_t i = 0; i < frames; ++i) {
                const double t = static_cast<double>(i) / rate, along = t * source.Rate;
                const double envelope = 0.1 / h * std::exp(-3.0 * (along - std::floor(along)));
                const double x = envelope * std::sin(step * static_cast<double>(i) + h);
                mix.Left[i] += static_cast<float>(source.Left * x);
                mix.Right[i] += static_cast<float>(source.Right * x);
            }
        }
    // Room: noise of its own in each channel, 30 dB down.
    std::mt19937 generator(11);
    std::normal_distribution<float> noise(0.0f, 0.005f);
    for (std::size_t i = 0; i < frames; ++i) {
        mix.Left[i] += noise(generator);
        mix.Right[i] += noise(generator);
    }
    return mix;
}

// A mix that is mono but for noise 60 dB down in the right channel (as a mono recording stored as
// stereo and lightly processed is).
inline TStereo NearlyMono(double seconds, int rate) {
    TStereo mix = PannedMix(seconds, rate);
    for (std::size_t i = 0; i < mix.Left.size(); ++i)
        mix.Left[i] = mix.Right[i] = 0.5f * (mix.Left[i] + mix.Right[i]);
    double power = 0;
    for (float x : mix.Left)
        power += static_cast<double>(x) * x;
    const double level = std::sqrt(power / static_cast<double>(mix.Left.size())) * 1e-3;
    std::mt19937 generator(12);
    std::normal_distribution<double> noise(0.0, level);
    for (float& x : mix.Right)
        x += static_cast<float>(noise(generator));
    return mix;
}

// How alike the channels are: their correlation at no delay (1 for equal channels, 0 for unrelated).
inline double Coherence(const TStereo& x) {
    double lr = 0, ll = 0, rr = 0;
    for (std::size_t i = 0; i < x.Left.size(); ++i) {
        lr += static_cast<double>(x.Left[i]) * x.Right[i];
        ll += static_cast<double>(x.Left[i]) * x.Left[i];
        rr += static_cast<double>(x.Right[i]) * x.Right[i];
    }
    return ll > 0 && rr > 0 ? lr / std::sqrt(ll * rr) : 0.0;
}

// The power of samples from lowHz to highHz (all of it when highHz is 0), from spectra of 4096 frames
// laid half over each other.
inline double BandPower(const std::vector<float>& samples, double lowHz, double highHz, int rate) {
    constexpr int Size = 4096;
    TSpectrumAnalyzer analyzer(Size);
    std::vector<float> levels(static_cast<std::size_t>(analyzer.Bins()));
    const double binHz = static_cast<double>(rate) / Size;
    const auto low = static_cast<std::size_t>(std::ceil(lowHz / binHz));
    const std::size_t high =
        highHz > 0 ? static_cast<std::size_t>(highHz / binHz) : static_cast<std::size_t>(Size / 2);
    double power = 0;
    for (std::size_t at = 0; at + Size <= samples.size(); at += Size / 2) {
        analyzer.Analyze(samples.data() + at, Size, levels.data());
        for (std::size_t k = low; k <= high; ++k)
            power += std::pow(10.0, levels[k] / 10);
    }
    return power;
}

// What the mono sum keeps of the channels in a band, in dB: the power of (left + right) / 2 against the
// mean of the channels' powers (0 for equal channels, -3 for unrelated ones of one level).
inline double MonoSumDb(const TStereo& x, double lowHz = 0, double highHz = 0, int rate = 44100) {
    std::vector<float> mono(x.Left.size());
    for (std::size_t i = 0; i < mono.size(); ++i)
        mono[i] = 0.5f * (x.Left[i] + x.Right[i]);
    const double channels =
        0.5 * (BandPower(x.Left, lowHz, highHz, rate) + BandPower(x.Right, lowHz, highHz, rate));
    return 10 * std::log10(std::max(BandPower(mono, lowHz, highHz, rate), 1e-30) / std::max(channels, 1e-30));
}

// The side signal (left less right) against the left channel, in dB.
inline double SideDb(const TStereo& x) {
    double side = 0, left = 0;
    for (std::size_t i = 0; i < x.Left.size(); ++i) {
        const double d = static_cast<double>(x.Left[i]) - x.Right[i];
        side += d * d;
        left += static_cast<double>(x.Left[i]) * x.Left[i];
    }
    return 10 * std::log10(std::max(side, 1e-30) / std::max(left, 1e-30));
}

} // namespace pitch_measures
