// The loudness tests' signals, made in the test: the measuring standard's tones, and a speech-like and
// a music-like sound to set the meter beside ffmpeg's; and ffmpeg's own reading of a sound.
#pragma once

#include "audio/effects/LoudnessMeter.h"
#include "tests/audio/AudioTestFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace loudness_test {

// A sine of `frequency` whose peak is `dbfs`, in every channel listed in `active` of `channels`
// (interleaved), `phase` in radians.
inline std::vector<float> Tone(int rate, int channels, const std::vector<int>& active, double seconds,
                               double dbfs, double frequency = 1000, double phase = 0) {
    const std::size_t frames = static_cast<std::size_t>(seconds * rate);
    const double amplitude = std::pow(10.0, dbfs / 20);
    std::vector<float> out(frames * static_cast<std::size_t>(channels), 0.0f);
    for (std::size_t f = 0; f < frames; ++f) {
        const float value = static_cast<float>(
            amplitude * std::sin(2 * std::numbers::pi * frequency * double(f) / rate + phase));
        for (int c : active)
            out[f * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = value;
    }
    return out;
}

inline void Append(std::vector<float>& to, const std::vector<float>& more) {
    to.insert(to.end(), more.begin(), more.end());
}

// Every figure of interleaved samples, fed in uneven lengths as a document's blocks come.
inline effects::TLoudnessReport Measure(const std::vector<float>& samples, int rate, int channels,
                                        bool eachChannel = false) {
    effects::TLoudnessMeter meter(rate, channels, effects::TLoudnessScope::Everything, eachChannel);
    const std::size_t block = 10007;
    for (std::size_t f = 0, frames = samples.size() / channels; f < frames; f += block)
        meter.Add(samples.data() + f * channels, std::min(block, frames - f));
    return meter.Report();
}

// Stereo noise shaped like speech: syllables of band-limited noise and voiced harmonics about four times
// a second, a pause now and then, the two channels a little apart.
inline std::vector<float> SpeechLike(int rate, double seconds, unsigned seed = 3) {
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0, 1);
    std::uniform_real_distribution<double> uniform(0, 1);
    const std::size_t frames = static_cast<std::size_t>(seconds * rate);
    std::vector<float> out(frames * 2);
    double low = 0, syllableLevel = 0.3, pitch = 140, phase = 0;
    std::size_t syllableEnd = 0, syllableStart = 0;
    for (std::size_t f = 0; f < frames; ++f) {
        if (f >= syllableEnd) {
            syllableStart = f;
            syllableEnd = f + static_cast<std::size_t>(rate * (0.12 + 0.2 * uniform(random)));
            syllableLevel = uniform(random) < 0.15 ? 0 : 0.1 + 0.4 * uniform(random);
            pitch = 100 + 120 * uniform(random);
        }
        const double t = double(f - syllableStart) / double(syllableEnd - syllableStart);
        const double envelope = syllableLevel * std::sin(std::numbers::pi * t);
        low += 0.2 * (noise(random) - low);
        phase += 2 * std::numbers::pi * pitch / rate;
        double voiced = 0;
        for (int h = 1; h <= 8; ++h)
            voiced += std::sin(h * phase) / h;
        const double value = envelope * (0.6 * voiced + 0.4 * low);
        out[2 * f] = static_cast<float>(value);
        out[2 * f + 1] = static_cast<float>(0.8 * value + 0.02 * low);
    }
    return out;
}

// Stereo music-like sound: chords of decaying harmonic notes on a beat, a noisy hit on every beat, a
// loud and a quiet passage.
inline std::vector<float> MusicLike(int rate, double seconds, unsigned seed = 5) {
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0, 1);
    const std::size_t frames = static_cast<std::size_t>(seconds * rate);
    const std::size_t beat = static_cast<std::size_t>(rate * 0.5);
    const double roots[] = {220, 246.9, 196, 174.6};
    std::vector<float> out(frames * 2);
    for (std::size_t f = 0; f < frames; ++f) {
        const double time = double(f) / rate;
        const std::size_t bar = f / (beat * 4);
        const double since = double(f % beat) / rate;
        const double root = roots[bar % 4];
        const double passage = (static_cast<int>(time / 8) % 2 == 0) ? 0.35 : 0.08;
        double left = 0, right = 0;
        for (double ratio : {1.0, 1.25, 1.5}) {
            for (int h = 1; h <= 5; ++h) {
                const double partial = std::sin(2 * std::numbers::pi * root * ratio * h * time) / (h * h);
                left += partial * (ratio == 1.25 ? 0.6 : 1.0);
                right += partial * (ratio == 1.5 ? 0.6 : 1.0);
            }
        }
        const double decay = std::exp(-3 * double(f % (beat * 4)) / (beat * 4));
        const double hit = std::exp(-since * 30) * noise(random) * 0.5;
        out[2 * f] = static_cast<float>(passage * (0.3 * decay * left + hit));
        out[2 * f + 1] = static_cast<float>(passage * (0.3 * decay * right + hit));
    }
    return out;
}

struct TFfmpegReading {
    double Integrated = 0, Range = 0, TruePeak = 0;
    bool Read = false;
};

// ffmpeg's ebur128 filter's summary of a file.
inline TFfmpegReading FfmpegLoudness(const std::string& path) {
    const std::string text = audio_test_files::Capture("(ffmpeg -nostats -hide_banner -i '" + path +
                                                       "' -af ebur128=peak=true -f null - 2>&1)");
    TFfmpegReading reading;
    const std::size_t summary = text.rfind("Summary:");
    if (summary == std::string::npos) return reading;
    auto after = [&](const char* key, double& value) {
        const std::size_t at = text.find(key, summary);
        return at != std::string::npos &&
               std::sscanf(text.c_str() + at + std::strlen(key), "%lf", &value) == 1;
    };
    reading.Read =
        after("I:", reading.Integrated) && after("LRA:", reading.Range) && after("Peak:", reading.TruePeak);
    return reading;
}

// The interleaved float samples as a raw file ffmpeg reads with "-f f32le".
inline void WriteRaw(const std::string& path, const std::vector<float>& samples) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(samples.data()),
              static_cast<std::streamsize>(samples.size() * 4));
}

} // namespace loudness_test
