// The loudness analysis of an hour of 44.1 kHz stereo (a 16-bit WAV of moving tones, noise and loud and
// quiet passages): the program's meter (integrated loudness, range, momentary and short-term maxima, true
// and sample peak, of all channels and of each) against ffmpeg's ebur128 filter with its true peak, each
// reading the same file as a whole process. Prints both medians and their ratio (goal: at most 1).
//   olva_bench_loudness [minutes] [runs]
#include "bench/common/TonesWav.h"
#include "bench/common/WholeProcess.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const double minutes = argc > 1 ? std::atof(argv[1]) : 60.0;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 1;
    const std::string folder = (std::filesystem::temp_directory_path() / "olva-loudness-bench").string();
    std::filesystem::create_directories(folder);
    const std::string source = folder + "/hour.wav";
    const auto wantedSize = std::uintmax_t(minutes * 60 * 44100) * 4 + 44;
    std::error_code error;
    if (std::filesystem::file_size(source, error) != wantedSize)
        WriteTonesWav(source, minutes * 60, 0.05, 0.2);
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
