// How far the pitch change smears the attacks of a dense drum master (tests/audio/effects/DrumMeasures.h),
// beside the reference tools: for each shift, the mean loss of sharpness over the worst tenth of the
// hits, in dB (less is better), of the engine's result and of rubberband's (its default engine and its
// finer one) and sox's where those programs are installed; and the hits' sharpness in the source.
//
// Usage: olva_bench_pitch_drums [seconds]   (default 8 seconds of the mix)
#include "audio/AudioDecoder.h"
#include "audio/AudioError.h"
#include "audio/effects/AudioTransform2.h"
#include "bench/common/WholeProcess.h"
#include "tests/audio/effects/DrumMeasures.h"
#include "tests/audio/effects/PitchMeasures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace pitch_drums_bench {

constexpr int Rate = 44100;

void Put32(std::FILE* file, std::uint32_t value) {
    std::fwrite(&value, 4, 1, file);
}
void Put16(std::FILE* file, std::uint16_t value) {
    std::fwrite(&value, 2, 1, file);
}

// A 32-bit float stereo WAV of the two channels, so that no tool's result is told apart by rounding.
bool WriteFloatWav(const std::string& path, const std::vector<float>& left, const std::vector<float>& right) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const auto bytes = static_cast<std::uint32_t>(left.size() * 8);
    std::fwrite("RIFF", 1, 4, file);
    Put32(file, 36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, file);
    Put32(file, 16);
    Put16(file, 3); // floating-point samples
    Put16(file, 2);
    Put32(file, Rate);
    Put32(file, Rate * 8);
    Put16(file, 8);
    Put16(file, 32);
    std::fwrite("data", 1, 4, file);
    Put32(file, bytes);
    std::vector<float> frames(left.size() * 2);
    for (std::size_t i = 0; i < left.size(); ++i) {
        frames[2 * i] = left[i];
        frames[2 * i + 1] = right[i];
    }
    const bool ok = std::fwrite(frames.data(), 4, frames.size(), file) == frames.size();
    return std::fclose(file) == 0 && ok;
}

// The two channels of a stereo sound file, each `frames` long (silence past the file's end); nothing
// when it cannot be read.
bool ReadStereo(const std::string& path, std::size_t frames, std::vector<float>& left,
                std::vector<float>& right) {
    try {
        TAudioDecoder decoder(path);
        if (decoder.Channels() != 2) return false;
        std::vector<float> interleaved(frames * 2, 0.0f);
        decoder.Read(interleaved.data(), static_cast<std::int64_t>(frames));
        left.assign(frames, 0.0f);
        right.assign(frames, 0.0f);
        for (std::size_t i = 0; i < frames; ++i) {
            left[i] = interleaved[2 * i];
            right[i] = interleaved[2 * i + 1];
        }
        return true;
    } catch (const Exception&) {
        return false;
    }
}

bool Installed(const char* program) {
    return whole_process::Run({program, "--version"}).Ok || whole_process::Run({program, "-V"}).Ok;
}

int Main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 8.0;
    const drum_measures::TDrumMaster mix = drum_measures::DenseDrumMaster(seconds, Rate);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("olva-pitch-drums-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::string in = (dir / "drums.wav").string(), out = (dir / "shifted.wav").string();
    if (!WriteFloatWav(in, mix.Left, mix.Right)) {
        std::fprintf(stderr, "cannot write %s\n", in.c_str());
        return 1;
    }
    const std::vector<double> sharpness = drum_measures::HitSharpnessDb(mix, mix.Left, mix.Right, 1, Rate);
    std::vector<double> sorted = sharpness;
    std::sort(sorted.begin(), sorted.end());
    std::printf("dense drum master: %.1f s, %zu hits; their sharpness above 1 kHz: median %.1f dB, "
                "least %.1f dB\n",
                seconds, sharpness.size(), sorted[sorted.size() / 2], sorted.front());
    const bool rubberband = Installed("rubberband"), sox = Installed("sox");
    std::printf("worst tenth of the hits: sharpness lost, dB (less is better)\n");
    std::printf("%-10s %8s %14s %14s %8s\n", "shift", "engine", "rubberband -2", "rubberband -3", "sox");
    double factor = 1;
    const auto figure = [&](const std::vector<std::string>& command) -> double {
        std::filesystem::remove(out);
        std::vector<float> left, right;
        if (!whole_process::Run(command).Ok || !ReadStereo(out, mix.Left.size(), left, right)) return NAN;
        return drum_measures::WorstTenthSmearDb(mix, left, right, factor, Rate);
    };
    for (double semitones : {-12.0, -7.0, -3.0, -1.0, 1.0, 3.0, 7.0, 12.0}) {
        const float percent = pitch_measures::PercentFor(semitones);
        factor = std::exp2(semitones / 12);
        TAudioTransform2 transform;
        transform.SetFormat(Rate, 2);
        std::vector<float> samples(mix.Left.size() * 2);
        for (std::size_t i = 0; i < mix.Left.size(); ++i) {
            samples[2 * i] = mix.Left[i];
            samples[2 * i + 1] = mix.Right[i];
        }
        transform.Pitch(samples, percent);
        std::vector<float> left(mix.Left.size()), right(mix.Left.size());
        for (std::size_t i = 0; i < left.size(); ++i) {
            left[i] = samples[2 * i];
            right[i] = samples[2 * i + 1];
        }
        const double ours = drum_measures::WorstTenthSmearDb(mix, left, right, factor, Rate);
        const std::string shift = std::to_string(semitones);
        const double fast = rubberband ? figure({"rubberband", "-q", "-2", "-p", shift, in, out}) : NAN;
        const double fine = rubberband ? figure({"rubberband", "-q", "-3", "-p", shift, in, out}) : NAN;
        const double theirs =
            sox ? figure({"sox", "-q", in, out, "pitch", std::to_string(semitones * 100)}) : NAN;
        std::printf("%+6.0f st %8.1f %14.1f %14.1f %8.1f\n", semitones, ours, fast, fine, theirs);
    }
    std::filesystem::remove_all(dir);
    return 0;
}

} // namespace pitch_drums_bench

int main(int argc, char** argv) {
    return pitch_drums_bench::Main(argc, argv);
}
