// Measures of a recorded sine tone: its frequency, level and phase fitted by least squares, what is left
// after the fit (how clean the tone is, and the loudest break anywhere in it), and where the tone starts
// and ends. Samples are interleaved; each measure looks at one channel.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

namespace sine_measures {

struct TChannelSamples {
    const std::vector<float>& Samples;
    int Channels;
    int Channel;
    double Rate;
    float operator[](std::size_t Frame) const {
        return Samples[Frame * std::size_t(Channels) + std::size_t(Channel)];
    }
    std::size_t Frames() const { return Samples.size() / std::size_t(Channels); }
};

// y[k] ≈ Amplitude · sin(2π · Frequency · k / rate + Phase), k counted from the first frame.
struct TSine {
    double Frequency = 0;
    double Amplitude = 0;
    double Phase = 0;
    double At(std::size_t Frame, double Rate) const {
        return Amplitude * std::sin(2 * std::numbers::pi * Frequency * double(Frame) / Rate + Phase);
    }
};

// The level and phase of `Frequency` over frames [From, To): least squares of a sine and a cosine.
inline TSine FitAtFrequency(const TChannelSamples& In, double Frequency, std::size_t From, std::size_t To) {
    double ss = 0, cc = 0, sc = 0, ys = 0, yc = 0;
    for (std::size_t k = From; k < To; ++k) {
        const double angle = 2 * std::numbers::pi * Frequency * double(k) / In.Rate;
        const double s = std::sin(angle), c = std::cos(angle), y = In[k];
        ss += s * s;
        cc += c * c;
        sc += s * c;
        ys += y * s;
        yc += y * c;
    }
    const double determinant = ss * cc - sc * sc;
    const double a = (ys * cc - yc * sc) / determinant; // the sine's weight
    const double b = (yc * ss - ys * sc) / determinant; // the cosine's
    return {Frequency, std::hypot(a, b), std::atan2(b, a)};
}

// The sine over frames [From, To), its frequency found near `Guess`: the phase of each half at the
// frequency so far tells how far off it is; a few rounds take it to well under a millionth.
inline TSine FitSine(const TChannelSamples& In, double Guess, std::size_t From, std::size_t To) {
    double frequency = Guess;
    const std::size_t middle = From + (To - From) / 2;
    for (int round = 0; round < 4; ++round) {
        const TSine first = FitAtFrequency(In, frequency, From, middle);
        const TSine second = FitAtFrequency(In, frequency, middle, To);
        double turned = second.Phase - first.Phase;
        turned = std::remainder(turned, 2 * std::numbers::pi);
        // The phases are counted from frame 0 in both halves: the difference is the drift over half
        // the span.
        const double seconds = double(middle - From) / In.Rate;
        frequency += turned / (2 * std::numbers::pi * seconds);
    }
    return FitAtFrequency(In, frequency, From, To);
}

struct TResidual {
    double SinadDb = 0; // the sine's power over that of everything else
    double WorstWindowDb =
        0; // the loudest stretch of `Window` frames of everything else, under the sine's RMS
    std::size_t WorstAt = 0; // where that stretch starts
};

// What is left of frames [From, To) once `Sine` is taken away.
inline TResidual Residual(const TChannelSamples& In, const TSine& Sine, std::size_t From, std::size_t To,
                          std::size_t Window) {
    std::vector<double> left(To - From);
    double power = 0;
    for (std::size_t k = From; k < To; ++k) {
        left[k - From] = In[k] - Sine.At(k, In.Rate);
        power += left[k - From] * left[k - From];
    }
    const double sinePower = Sine.Amplitude * Sine.Amplitude / 2;
    TResidual result;
    result.SinadDb = 10 * std::log10(sinePower * double(left.size()) / std::max(power, 1e-30));
    double worst = 0, window = 0;
    for (std::size_t i = 0; i < left.size(); ++i) {
        window += left[i] * left[i];
        if (i >= Window) window -= left[i - Window] * left[i - Window];
        if (i + 1 >= Window && window > worst) {
            worst = window;
            result.WorstAt = From + i + 1 - Window;
        }
    }
    result.WorstWindowDb = 10 * std::log10(std::max(worst / double(Window), 1e-30) / sinePower);
    return result;
}

// The tone's level frame by frame, from the products with the fitted sine and cosine averaged over one
// period centred on each frame.
inline std::vector<double> Envelope(const TChannelSamples& In, const TSine& Sine) {
    const std::size_t frames = In.Frames();
    const auto period = std::size_t(std::lround(In.Rate / Sine.Frequency));
    std::vector<double> is(frames + 1, 0.0), qs(frames + 1, 0.0); // running sums
    for (std::size_t k = 0; k < frames; ++k) {
        const double angle = 2 * std::numbers::pi * Sine.Frequency * double(k) / In.Rate + Sine.Phase;
        is[k + 1] = is[k] + In[k] * std::sin(angle);
        qs[k + 1] = qs[k] + In[k] * std::cos(angle);
    }
    std::vector<double> level(frames, 0.0);
    for (std::size_t k = 0; k < frames; ++k) {
        const std::size_t from = k >= period / 2 ? k - period / 2 : 0;
        const std::size_t to = std::min(frames, from + period);
        const double i = (is[to] - is[from]) / double(period), q = (qs[to] - qs[from]) / double(period);
        level[k] = 2 * std::hypot(i, q);
    }
    return level;
}

// Where the level first rises through half the tone's (from the start) and where it last falls through
// it (from the end), in frames with a fraction between two frames; -1 when it never does.
inline double RisingEdge(const std::vector<double>& Level, double Amplitude) {
    const double half = Amplitude / 2;
    for (std::size_t k = 1; k < Level.size(); ++k)
        if (Level[k - 1] < half && Level[k] >= half)
            return double(k - 1) + (half - Level[k - 1]) / (Level[k] - Level[k - 1]);
    return -1;
}
inline double FallingEdge(const std::vector<double>& Level, double Amplitude) {
    const double half = Amplitude / 2;
    for (std::size_t k = Level.size() - 1; k > 0; --k)
        if (Level[k - 1] >= half && Level[k] < half)
            return double(k - 1) + (Level[k - 1] - half) / (Level[k - 1] - Level[k]);
    return -1;
}

} // namespace sine_measures
