// Attacks of a dense drum master, and how far an effect smears them: a stereo mix of kick, snare,
// claps and hi-hats on sixteenths, over a bass line and a held chord, squeezed by a master stage as a
// finished record is; and, at each hit, how much sharper the hit stands out of the sound just before it
// in the source than in the result (pre-echo and a blunted attack both lower it). Shared by the effects
// tests and the effects benchmark, which sets the engine's pitch change against the reference tools'.
#pragma once

#include "tests/audio/effects/JoinMeasures.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <numbers>
#include <random>
#include <vector>

namespace drum_measures {

struct TDrumMaster {
    std::vector<float> Left, Right;
    std::vector<std::size_t> Hits; // the frame each hit starts at, in order
};

// Seconds of the mix at 126 beats a minute: kick on every beat and before some, snare and a clap on the
// back beats with ghost notes between, hi-hats on every sixteenth (open on some), a bass note every
// eighth and a held chord. Every hit is moved by up to 3 ms either way, as a drummer plays, so that the
// hits fall at every place of a shifter's frame grid.
inline TDrumMaster DenseDrumMaster(double seconds, int rate) {
    const auto frames = static_cast<std::size_t>(seconds * rate);
    TDrumMaster mix{std::vector<float>(frames, 0.0f), std::vector<float>(frames, 0.0f), {}};
    std::mt19937 generator(21);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::normal_distribution<double> white(0.0, 1.0);
    const double sixteenth = 60.0 / 126 / 4;
    // Adds a sound that starts at frame `at`, made sample by sample by `sample(t)` (t in seconds) for
    // `length` seconds, panned by left and right gains.
    const auto add = [&](std::size_t at, double length, double left, double right,
                         const std::function<double(double)>& sample) {
        const auto count = static_cast<std::size_t>(length * rate);
        for (std::size_t i = 0; i < count && at + i < frames; ++i) {
            const double x = sample(static_cast<double>(i) / rate);
            mix.Left[at + i] += static_cast<float>(left * x);
            mix.Right[at + i] += static_cast<float>(right * x);
        }
    };
    // A noise burst through a one-pole high pass of the given corner, decaying by the time constant.
    const auto noiseBurst = [&](double corner, double decay, double level) {
        const double a = std::exp(-2 * std::numbers::pi * corner / rate);
        return [=, &generator, &white, previous = 0.0, filtered = 0.0](double t) mutable {
            const double x = white(generator);
            filtered = a * (filtered + x - previous);
            previous = x;
            return level * filtered * std::exp(-t / decay);
        };
    };
    const auto kick = [](double t) {
        const double phase = 2 * std::numbers::pi * (50 * t + (150 - 50) * 0.03 * (1 - std::exp(-t / 0.03)));
        return 0.8 * std::sin(phase) * std::exp(-t / 0.15) * std::min(1.0, t / 0.0005);
    };
    const auto snareTone = [](double t) {
        return 0.3 * std::sin(2 * std::numbers::pi * 190 * t) * std::exp(-t / 0.04);
    };
    const auto steps = static_cast<int>(seconds / sixteenth) - 1;
    for (int step = 1; step < steps; ++step) {
        const int inBar = step % 16;
        const auto at = static_cast<std::size_t>((step * sixteenth + (unit(generator) - 0.5) * 0.006) * rate);
        mix.Hits.push_back(at);
        if (inBar % 4 == 0 || inBar == 14) add(at, 0.5, 0.9, 0.9, kick);
        if (inBar == 4 || inBar == 12) {
            add(at, 0.3, 0.7, 0.8, snareTone);
            add(at, 0.3, 0.6, 0.7, noiseBurst(1500, 0.07, 0.35));
            // A clap: three quick bursts, the last one ringing on.
            for (int burst = 0; burst < 3; ++burst)
                add(at + static_cast<std::size_t>(burst * 0.009 * rate), burst == 2 ? 0.2 : 0.009, 0.8, 0.5,
                    noiseBurst(900, burst == 2 ? 0.05 : 0.004, 0.25));
        } else if (inBar == 7 || inBar == 10 || inBar == 15) { // ghost notes
            add(at, 0.15, 0.3, 0.35, noiseBurst(1500, 0.04, 0.12));
        }
        const bool open = inBar == 2 || inBar == 10;
        add(at, open ? 0.3 : 0.06, 0.25, 0.6,
            noiseBurst(6000, open ? 0.12 : 0.018, inBar % 2 == 0 ? 0.3 : 0.18));
    }
    // The bass (a note an eighth long, every eighth, on a line of four notes) and a held chord.
    const double bassNotes[] = {55.0, 55.0, 65.41, 73.42};
    for (std::size_t f = 0; f < frames; ++f) {
        const double t = static_cast<double>(f) / rate, eighth = t / (2 * sixteenth);
        const double along = eighth - std::floor(eighth);
        const double bass = bassNotes[static_cast<std::size_t>(eighth / 4) % 4];
        double x = 0;
        for (int h = 1; h <= 4; ++h)
            x += 0.12 / h * std::sin(2 * std::numbers::pi * bass * h * t) * std::exp(-2.5 * along);
        double chord = 0;
        for (double note : {261.63, 311.13, 392.0})
            for (int h = 1; h <= 3; ++h)
                chord += 0.02 / h * std::sin(2 * std::numbers::pi * note * h * t + h);
        mix.Left[f] += static_cast<float>(x + 1.2 * chord);
        mix.Right[f] += static_cast<float>(x + 0.8 * chord);
    }
    // The master stage: a soft limit that keeps the peaks a little under full scale.
    for (auto* channel : {&mix.Left, &mix.Right})
        for (float& x : *channel)
            x = static_cast<float>(0.95 * std::tanh(1.4 * x));
    return mix;
}

// Frames a step of the level a hit is measured by: about a quarter of a millisecond.
inline std::size_t EnvelopeStep(int rate) {
    return static_cast<std::size_t>(rate / 4000);
}

// The level above `hz` of both channels, a figure every step: the mean power of the four steps from
// there on.
inline std::vector<double> HighEnvelope(const std::vector<float>& left, const std::vector<float>& right,
                                        double hz, int rate) {
    const std::vector<float> highLeft = join_measures::Above(left, hz, rate),
                             highRight = join_measures::Above(right, hz, rate);
    const std::size_t step = EnvelopeStep(rate), window = 4 * step;
    std::vector<double> envelope;
    for (std::size_t from = 0; from + window <= highLeft.size(); from += step) {
        double sum = 0;
        for (std::size_t i = from; i < from + window; ++i)
            sum += static_cast<double>(highLeft[i]) * highLeft[i] +
                   static_cast<double>(highRight[i]) * highRight[i];
        envelope.push_back(sum / static_cast<double>(window));
    }
    return envelope;
}

// How far each hit stands out of what sounds just before it in its own band (above 1 kHz in the
// source, where the snare, claps and hats lie apart from the bass and the chord; above where that
// moved in a result shifted by factor): the loudest 1 ms from the hit's start to 10 ms after it over
// the level of the 30 to 3 ms before its start, in dB, a figure a hit. A result is measured where its
// hit lies best against the source's (within 15 ms): a stretch moved a little in time is not a smear.
inline std::vector<double> HitSharpnessDb(const TDrumMaster& source, const std::vector<float>& left,
                                          const std::vector<float>& right, double factor, int rate) {
    const std::vector<double> original = HighEnvelope(source.Left, source.Right, 1000, rate),
                              result = HighEnvelope(left, right, 1000 * factor, rate);
    const std::size_t step = EnvelopeStep(rate);
    const auto steps = [rate, step](double ms) {
        return static_cast<std::ptrdiff_t>(ms * rate / 1000 / step);
    };
    const auto mean = [](const std::vector<double>& envelope, std::ptrdiff_t from, std::ptrdiff_t to) {
        double sum = 0;
        for (std::ptrdiff_t i = from; i < to; ++i)
            sum += envelope[static_cast<std::size_t>(i)];
        return sum / static_cast<double>(to - from);
    };
    const auto loudest = [](const std::vector<double>& envelope, std::ptrdiff_t from, std::ptrdiff_t to) {
        return *std::max_element(envelope.begin() + from, envelope.begin() + to);
    };
    std::vector<double> sharpness;
    const auto size = static_cast<std::ptrdiff_t>(std::min(original.size(), result.size()));
    for (std::size_t hit : source.Hits) {
        const auto at = static_cast<std::ptrdiff_t>(hit / step);
        if (at < steps(50) || at + steps(50) > size) continue;
        // Where the result's hit lies: the lag at which its level in dB over the 20 ms before the hit to
        // 30 ms after it comes nearest the source's (the quiet before the hit counting as much as the hit).
        const auto db = [](double power) { return 10 * std::log10(std::max(power, 1e-10)); };
        std::ptrdiff_t lag = 0;
        double best = -1;
        for (std::ptrdiff_t d = -steps(15); d <= steps(15); ++d) {
            double distance = 0;
            for (std::ptrdiff_t i = at - steps(20); i < at + steps(30); ++i) {
                const double apart =
                    db(original[static_cast<std::size_t>(i)]) - db(result[static_cast<std::size_t>(i + d)]);
                distance += apart * apart;
            }
            if (best < 0 || distance < best) best = distance, lag = d;
        }
        const std::ptrdiff_t start = at + lag;
        sharpness.push_back(10 *
                            std::log10(std::max(loudest(result, start, start + steps(10)), 1e-20) /
                                       std::max(mean(result, start - steps(30), start - steps(3)), 1e-20)));
    }
    return sharpness;
}

// How much less sharp the worst tenth of the hits are in the result of a shift by factor (every frequency
// multiplied by it) than in the source: the mean loss in dB over the tenth of the hits that lose most.
inline double WorstTenthSmearDb(const TDrumMaster& source, const std::vector<float>& left,
                                const std::vector<float>& right, double factor, int rate) {
    const std::vector<double> before = HitSharpnessDb(source, source.Left, source.Right, 1, rate),
                              after = HitSharpnessDb(source, left, right, factor, rate);
    std::vector<double> losses(before.size());
    for (std::size_t i = 0; i < losses.size(); ++i)
        losses[i] = before[i] - after[i];
    std::sort(losses.begin(), losses.end(), std::greater<>());
    const std::size_t tenth = std::max<std::size_t>(1, losses.size() / 10);
    double sum = 0;
    for (std::size_t i = 0; i < tenth; ++i)
        sum += losses[i];
    return sum / static_cast<double>(tenth);
}

} // namespace drum_measures
