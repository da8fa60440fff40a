// Batch conversion of ten 10-minute WAV files into MP3 at 128 kbps with one effect (amplify to 120 %):
// the batch converter (files side by side on the machine's cores) against lame converting the same
// files one after another with the same gain. Prints both medians and their ratio (target: at most 1.1).
//   olva_bench_batch [minutes per file] [files] [runs]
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
    const double minutes = argc > 1 ? std::atof(argv[1]) : 10.0;
    const int files = argc > 2 ? std::atoi(argv[2]) : 10;
    const int runs = argc > 3 ? std::atoi(argv[3]) : 1;
    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
    const std::string folder = (std::filesystem::temp_directory_path() / "olva-batch-bench").string();
    std::filesystem::create_directories(folder + "/in");
    const std::string source = folder + "/in/source.wav";
    const auto wantedSize = std::uintmax_t(minutes * 60 * 44100) * 4 + 44;
    std::error_code error;
    if (std::filesystem::file_size(source, error) != wantedSize)
        WriteTonesWav(source, minutes * 60, 0.02, 1.0);
    std::vector<std::string> inputs;
    for (int i = 0; i < files; ++i) {
        const std::string path = folder + "/in/track" + std::to_string(i) + ".wav";
        if (std::filesystem::file_size(path, error) != wantedSize)
            std::filesystem::copy_file(source, path, std::filesystem::copy_options::overwrite_existing);
        inputs.push_back(path);
    }
    // Each run writes into a fresh folder, so that no run names its files "(1)" after an earlier one.
    const std::string ours = folder + "/ours", theirs = folder + "/lame";
    std::string script = "rm -rf '" + ours + "' && mkdir -p '" + ours + "' && exec '" +
                         (self.parent_path() / "olva_batch_convert").string() + "' 120 '" + ours + "'";
    std::string reference = "rm -rf '" + theirs + "' && mkdir -p '" + theirs + "'";
    for (int i = 0; i < files; ++i) {
        script += " '" + inputs[std::size_t(i)] + "'";
        reference += " && lame --quiet --scale 1.2 -b 128 -m j '" + inputs[std::size_t(i)] + "' '" + theirs +
                     "/track" + std::to_string(i) + ".mp3'";
    }
    const whole_process::TPair pair =
        whole_process::Compare({"sh", "-c", script}, {"sh", "-c", reference}, runs);
    std::printf("batch of %d x %.1f min WAV -> MP3 128 kbps, amplify 120 %%\n", files, minutes);
    std::printf("  ours (files side by side): %8.2f s  peak %.0f MB\n", pair.Ours, pair.OursPeakMb);
    std::printf("  lame one after another:    %8.2f s\n", pair.Reference);
    std::printf("  ratio ours / lame:         %8.3f  (target <= 1.1)%s\n", pair.Ratio,
                pair.Ok ? "" : "  RUN FAILED");
    return pair.Ok ? 0 : 1;
}
