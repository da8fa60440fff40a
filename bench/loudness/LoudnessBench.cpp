// The loudness analysis of an hour of 44.1 kHz stereo (a 16-bit WAV of moving tones, noise and loud and
// quiet passages): the program's meter (integrated loudness, range, momentary and short-term maxima, true
// and sample peak, of all channels and of each) against ffmpeg's ebur128 filter with its true peak, each
// reading the same file as a whole process. Prints both medians and their ratio (goal: at most 1).
//   olva_bench_loudness [minutes] [runs]
#include "bench/common/WholeProcess.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

void WriteTestWav(const std::string& path, double seconds) {
    const int rate = 44100;
    const std::uint32_t frames = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t bytes = frames * 4;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4), u32(36 + bytes), out.write("WAVEfmt ", 8), u32(16), u16(1), u16(2), u32(rate),
        u32(rate * 4), u16(4), u16(16), out.write("data", 4), u32(bytes);
    std::vector<std::int16_t> block;
    std::uint32_t noise = 12345;
    for (std::uint32_t f = 0; f < frames; ++f) {
        const double t = double(f) / rate;
        noise = noise * 1664525u + 1013904223u;
        const double n = (double(noise >> 8) / double(1u << 24) - 0.5) * 0.05;
        const double passage = std::fmod(t, 60) < 40 ? 1.0 : 0.2;
        const double left =
            passage * (0.3 * std::sin(2 * M_PI * (220 + 40 * std::sin(t * 0.3)) * t) +
                       0.15 * std::sin(2 * M_PI * 1760 * t) * (0.5 + 0.5 * std::sin(t * 2)) + n);
        const double right =
            passage * (0.3 * std::sin(2 * M_PI * 330 * t) + 0.1 * std::sin(2 * M_PI * 5000 * t) + n);
        block.push_back(static_cast<std::int16_t>(left * 32767));
        block.push_back(static_cast<std::int16_t>(right * 32767));
        if (block.size() >= 65536 || f + 1 == frames) {
            out.write(reinterpret_cast<const char*>(block.data()), std::streamsize(block.size() * 2));
            block.clear();
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    const double minutes = argc > 1 ? std::atof(argv[1]) : 60.0;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 1;
    const std::string folder = (std::filesystem::temp_directory_path() / "olva-loudness-bench").string();
    std::filesystem::create_directories(folder);
    const std::string source = folder + "/hour.wav";
    const auto wantedSize = std::uintmax_t(minutes * 60 * 44100) * 4 + 44;
    std::error_code error;
    if (std::filesystem::file_size(source, error) != wantedSize) WriteTestWav(source, minutes * 60);
    const whole_process::TPair pair = whole_process::Compare(
        {whole_process::Beside("olva_loudness_measure"), source},
        {"ffmpeg", "-nostats", "-hide_banner", "-i", source, "-af", "ebur128=peak=true", "-f", "null", "-"},
        runs);
    std::printf("loudness analysis of %.0f min of 44.1 kHz stereo (16-bit WAV)\n", minutes);
    std::printf("  ours (all channels and each):  %8.2f s  cpu %.2f s  peak %.0f MB\n", pair.Ours,
                pair.OursCpu, pair.OursPeakMb);
    std::printf("  ffmpeg ebur128, true peak:     %8.2f s  cpu %.2f s\n", pair.Reference, pair.ReferenceCpu);
    std::printf("  ratio ours / ffmpeg:           %8.3f  (goal <= 1)%s\n", pair.Ratio,
                pair.Ok ? "" : "  RUN FAILED");
    return pair.Ok ? 0 : 1;
}
