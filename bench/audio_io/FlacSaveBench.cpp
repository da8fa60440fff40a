// Saving as FLAC at level 5 beside the flac tool's `flac -5` of the same WAV: an hour (or --seconds) of
// 44.1 kHz stereo tones, read from the WAV and written through the engine's writer, in one process; the
// processor time of each side and their ratio (the goal: at most 1.1 times the tool's), with the sizes.
#include "audio/AudioFile2.h"
#include "bench/common/TonesWav.h"

#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

double Seconds(const timeval& t) {
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

// Processor time (user and system) of this process, or of the children waited for.
double ProcessorSeconds(int who) {
    rusage usage{};
    ::getrusage(who, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

double WallSeconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 3600;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--seconds") seconds = std::atof(argv[i + 1]);
    const char* tmp = std::getenv("TMPDIR");
    const std::filesystem::path folder =
        std::filesystem::path(tmp ? tmp : "/tmp") / ("olva-flac-save-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string wav = (folder / "tones.wav").string(), ours = (folder / "ours.flac").string(),
                      theirs = (folder / "theirs.flac").string();
    std::printf("Making %.0f s of 44.1 kHz stereo tones...\n", seconds);
    WriteTonesWav(wav, seconds, 0.02, 0.3);

    // The engine: the WAV read block by block and saved as FLAC level 5, 16 bits.
    const double cpuBefore = ProcessorSeconds(RUSAGE_SELF);
    const auto wallBefore = std::chrono::steady_clock::now();
    {
        TAudioFile2 reader;
        reader.Open(wav);
        TAudioFile2 writer;
        writer.SetFLAC(44100, 2, 16, 5);
        writer.SetInputFormat(44100, 2);
        writer.Create(ours);
        for (;;) {
            std::vector<float> block = reader.Read(2 * 65536);
            if (block.empty()) break;
            writer.Write(block);
        }
        writer.Close();
    }
    const double oursCpu = ProcessorSeconds(RUSAGE_SELF) - cpuBefore, oursWall = WallSeconds(wallBefore);

    // The tool, on the same file.
    const double childBefore = ProcessorSeconds(RUSAGE_CHILDREN);
    const auto toolBefore = std::chrono::steady_clock::now();
    const std::string command = "flac -5 -s -f -o '" + theirs + "' '" + wav + "'";
    const int rc = std::system(command.c_str());
    const double theirsCpu = ProcessorSeconds(RUSAGE_CHILDREN) - childBefore,
                 theirsWall = WallSeconds(toolBefore);
    if (rc != 0) {
        std::fprintf(stderr, "flac failed\n");
        std::filesystem::remove_all(folder);
        return 1;
    }
    const double oursSize = double(std::filesystem::file_size(ours)) / 1e6,
                 theirsSize = double(std::filesystem::file_size(theirs)) / 1e6;
    std::printf("%-22s %10s %10s %10s\n", "", "CPU s", "wall s", "MB");
    std::printf("%-22s %10.2f %10.2f %10.1f\n", "olva FLAC level 5", oursCpu, oursWall, oursSize);
    std::printf("%-22s %10.2f %10.2f %10.1f\n", "flac -5", theirsCpu, theirsWall, theirsSize);
    std::printf("ratio (olva / flac): CPU %.2f, wall %.2f, size %.3f (goal: CPU <= 1.10)\n",
                oursCpu / theirsCpu, oursWall / theirsWall, oursSize / theirsSize);
    std::printf("libFLAC %s encodes on one thread: it has no threads of its own before 1.5.\n", "1.4.2");
    std::filesystem::remove_all(folder);
    return 0;
}
