// The dynamic range compressor at light and heavy settings against the reference tool's compander with
// the same attack (2 ms), release (150 ms), threshold and ratio: how far peaks get through (the output's
// loudest sample, and its 99.9th percentile of magnitude) and how much the gain moves at audio rates
// (the part of the gain above 200 Hz, in dB relative to the mean gain: a gain that follows each cycle of
// the music distorts it). On a synthetic mix of a drum-like beat over held notes and, given, on a sound
// file (its first 30 s).
//
// Usage: olva_bench_compressor [SOUND-FILE]
#include "audio/AudioDecoder.h"
#include "audio/AudioError.h"
#include "audio/effects/AudioTransform2.h"
#include "bench/common/WholeProcess.h"
#include "tests/audio/effects/JoinMeasures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace compressor_bench {

// Drum-like hits four times a second (a decaying noise burst with a thump) over held notes; stereo.
std::vector<float> Beat(int rate, double seconds) {
    const std::size_t frames = std::size_t(seconds * rate);
    std::vector<float> notes = join_measures::SustainedMix(seconds, rate);
    std::mt19937 generator(3);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    const std::size_t every = std::size_t(rate / 4);
    for (std::size_t f = 0; f < frames; ++f) {
        const double t = double(f % every) / rate;
        const double hit =
            std::exp(-t / 0.04) * (0.5 * noise(generator) + 0.5 * std::sin(2 * std::numbers::pi * 70 * t));
        notes[2 * f] = float(0.5 * notes[2 * f] + 0.6 * hit);
        notes[2 * f + 1] = float(0.5 * notes[2 * f + 1] + 0.6 * hit);
    }
    return notes;
}

void Put32(std::FILE* file, std::uint32_t value) {
    std::fwrite(&value, 4, 1, file);
}
void Put16(std::FILE* file, std::uint16_t value) {
    std::fwrite(&value, 2, 1, file);
}

// A 32-bit float WAV, so that both tools see the very same samples.
bool WriteFloatWav(const std::string& path, const std::vector<float>& samples, int rate, int channels) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const std::uint32_t bytes = std::uint32_t(samples.size() * 4);
    std::fwrite("RIFF", 1, 4, file);
    Put32(file, 36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, file);
    Put32(file, 16);
    Put16(file, 3);
    Put16(file, std::uint16_t(channels));
    Put32(file, std::uint32_t(rate));
    Put32(file, std::uint32_t(rate * channels * 4));
    Put16(file, std::uint16_t(channels * 4));
    Put16(file, 32);
    std::fwrite("data", 1, 4, file);
    Put32(file, bytes);
    const bool ok = std::fwrite(samples.data(), 4, samples.size(), file) == samples.size();
    return std::fclose(file) == 0 && ok;
}

std::vector<float> ReadAll(const std::string& path, int& rate, int& channels, double seconds) {
    TAudioDecoder decoder(path);
    rate = decoder.SampleRate();
    channels = decoder.Channels();
    const std::int64_t wanted = std::min<std::int64_t>(decoder.LengthFrames(), std::int64_t(seconds * rate));
    std::vector<float> samples(std::size_t(wanted * channels));
    const std::int64_t got = decoder.Read(samples.data(), wanted);
    samples.resize(std::size_t(got * channels));
    return samples;
}

struct TFigures {
    double Peak = 0, Percentile = 0, ModulationDb = 0;
};

// The figures of output y against input x (interleaved alike).
TFigures Measure(const std::vector<float>& x, const std::vector<float>& y, int rate, int channels) {
    TFigures figures;
    std::vector<float> magnitudes;
    for (float s : y) {
        figures.Peak = std::max(figures.Peak, double(std::fabs(s)));
        magnitudes.push_back(std::fabs(s));
    }
    std::nth_element(magnitudes.begin(), magnitudes.begin() + std::ptrdiff_t(magnitudes.size() * 999 / 1000),
                     magnitudes.end());
    figures.Percentile = magnitudes[magnitudes.size() * 999 / 1000];
    // The gain a sample, y / x where x is clear of zero (held across the crossings), per channel.
    double modulation = -1000;
    for (int c = 0; c < channels; ++c) {
        std::vector<float> gain;
        float last = 1;
        for (std::size_t f = 0; f < x.size() / std::size_t(channels); ++f) {
            const float in = x[f * channels + c], out = y[f * channels + c];
            if (std::fabs(in) > 1e-3f) last = out / in;
            gain.push_back(last);
        }
        double mean = 0;
        for (float g : gain)
            mean += g;
        mean /= double(gain.size());
        const std::vector<float> fast = join_measures::Above(gain, 200, rate);
        double sum = 0;
        for (std::size_t i = std::size_t(rate / 2); i < fast.size(); ++i)
            sum += double(fast[i]) * fast[i];
        const double rms = std::sqrt(sum / double(fast.size() - std::size_t(rate / 2)));
        modulation = std::max(modulation, 20 * std::log10(std::max(rms, 1e-12) / mean));
    }
    figures.ModulationDb = modulation;
    return figures;
}

} // namespace compressor_bench

int main(int argc, char** argv) {
    using namespace compressor_bench;
    if (std::system("command -v sox >/dev/null 2>&1") != 0) {
        std::printf("compressor: skipped, sox is missing\n");
        return 0;
    }
    const char* tmp = std::getenv("TMPDIR");
    const std::filesystem::path dir =
        std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / "olva-bench-compressor";
    std::filesystem::create_directories(dir);
    const std::string in = (dir / "in.wav").string(), theirs = (dir / "sox.wav").string();
    struct TSource {
        std::string Name;
        std::vector<float> Samples;
        int Rate, Channels;
    };
    std::vector<TSource> sources{{"synthetic beat over held notes", Beat(44100, 10), 44100, 2}};
    try {
        if (argc > 1) {
            TSource file{argv[1], {}, 0, 0};
            file.Samples = ReadAll(argv[1], file.Rate, file.Channels, 30);
            sources.push_back(std::move(file));
        }
    } catch (const Exception& error) {
        std::fprintf(stderr, "%s\n", error.Message().c_str());
        return 1;
    }
    struct TSetting {
        double ThresholdDb, Ratio;
    };
    const TSetting settings[] = {{-10, 2}, {-30, 2}, {-30, 4}, {-30, 10}};
    for (const TSource& source : sources) {
        std::printf("\n%s\n", source.Name.c_str());
        std::printf("%-16s %22s %22s %26s\n", "threshold, ratio", "peak: ours / sox", "99.9 %: ours / sox",
                    "gain above 200 Hz (dB)");
        if (!WriteFloatWav(in, source.Samples, source.Rate, source.Channels)) return 1;
        for (const TSetting& s : settings) {
            std::vector<float> ours = source.Samples;
            TAudioTransform2 transform;
            transform.SetFormat(source.Rate, source.Channels);
            const double rate = 100.0 * (1.0 - 1.0 / s.Ratio);
            transform.Compressor(ours, float(s.ThresholdDb), float(rate), 100);
            // The same curve for the reference: unity below the threshold, 1/ratio of the excess above it;
            // an attack and release for each channel, so that the channels are followed apart as ours are.
            char curve[128];
            std::snprintf(curve, sizeof curve, "%g,%g,0,%g", s.ThresholdDb, s.ThresholdDb,
                          s.ThresholdDb - s.ThresholdDb / s.Ratio);
            std::vector<std::string> command = {"sox", "-q", in,     "-e",     "floating-point",
                                                "-b",  "32", theirs, "compand"};
            std::string times;
            for (int c = 0; c < source.Channels; ++c)
                times += std::string(c ? "," : "") + "0.002,0.15";
            command.push_back(times);
            command.push_back(curve);
            // No make-up gain; the level starts at full scale (the compressor takes its start as
            // having gone on before); no look-ahead.
            command.insert(command.end(), {"0", "0", "0"});
            if (!whole_process::Run(command).Ok) {
                std::fprintf(stderr, "sox failed\n");
                return 1;
            }
            int r = 0, ch = 0;
            std::vector<float> reference = ReadAll(theirs, r, ch, 1e9);
            reference.resize(source.Samples.size(), 0.0f);
            const TFigures a = Measure(source.Samples, ours, source.Rate, source.Channels),
                           b = Measure(source.Samples, reference, source.Rate, source.Channels);
            char label[32];
            std::snprintf(label, sizeof label, "%g dB, %g:1", s.ThresholdDb, s.Ratio);
            std::printf("%-16s %10.3f / %-9.3f %10.3f / %-9.3f %12.1f / %-11.1f\n", label, a.Peak, b.Peak,
                        a.Percentile, b.Percentile, a.ModulationDb, b.ModulationDb);
            std::fflush(stdout);
        }
    }
    std::filesystem::remove_all(dir);
    return 0;
}
