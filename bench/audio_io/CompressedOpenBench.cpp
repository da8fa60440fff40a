// Opening an hour (or --seconds) of 44.1 kHz stereo tones stored as FLAC, as Opus and as M4A AAC the way
// the editor opens a file, beside each format's own decoder writing the samples to nothing: `flac -d`,
// `opusdec` and `ffmpeg -f f32le`. One run of each as a whole process; the processor and wall times of
// each side and their ratio (the goal: CPU at most 1.0 times the decoder's).
//
// Usage: olva_compressed_open_bench [--seconds N]
#include "bench/common/TonesWav.h"
#include "bench/common/WholeProcess.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace compressed_open_bench {

bool Shell(const std::string& command) {
    return std::system(("{ " + command + "; } >/dev/null 2>&1").c_str()) == 0;
}

struct TFormat {
    const char* Name;
    const char* Extension;
    const char* Encode;              // %s the WAV, %d the file made
    std::vector<std::string> Decode; // the reference, with "%d" for the file; its output goes to nothing
};

std::string Filled(std::string text, const std::string& wav, const std::string& file) {
    if (const auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, wav);
    if (const auto at = text.find("%d"); at != std::string::npos) text.replace(at, 2, file);
    return text;
}

} // namespace compressed_open_bench

int main(int argc, char** argv) {
    using namespace compressed_open_bench;
    double seconds = 3600;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--seconds") seconds = std::atof(argv[i + 1]);
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: olva_compressed_open_bench [--seconds N]\n");
        return 2;
    }
    const TFormat formats[] = {
        {"FLAC level 5", ".flac", "flac -5 -s -f -o '%d' '%s'", {"flac", "-d", "-s", "-c", "%d"}},
        {"Opus 128 kbit/s",
         ".opus",
         "opusenc --quiet --bitrate 128 '%s' '%d'",
         {"opusdec", "--quiet", "%d", "-"}},
        {"M4A AAC 128 kbit/s",
         ".m4a",
         "ffmpeg -v error -y -i '%s' -c:a aac -b:a 128k '%d'",
         {"ffmpeg", "-v", "error", "-i", "%d", "-f", "f32le", "-"}},
    };
    for (const char* tool : {"flac", "opusenc", "opusdec", "ffmpeg"})
        if (!Shell(std::string("command -v ") + tool)) {
            std::printf("olva_compressed_open_bench: skipped, %s is missing\n", tool);
            return 0;
        }
    const char* tmp = std::getenv("TMPDIR");
    const std::filesystem::path folder = std::filesystem::path(tmp ? tmp : "/tmp") /
                                         ("olva-compressed-open-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string wav = (folder / "tones.wav").string();
    std::printf("Making %.0f s of 44.1 kHz stereo tones in each format...\n", seconds);
    WriteTonesWav(wav, seconds, 0.02, 0.3);
    std::vector<std::string> files;
    for (const TFormat& format : formats) {
        files.push_back((folder / (std::string("tones") + format.Extension)).string());
        if (!Shell(Filled(format.Encode, wav, files.back()))) {
            std::fprintf(stderr, "encoding %s failed\n", format.Name);
            std::filesystem::remove_all(folder);
            return 1;
        }
    }
    std::filesystem::remove(wav);

    const std::string opener = whole_process::Beside("olva_open_file");
    std::printf("%-20s %10s %10s %10s %10s %9s %9s\n", "", "olva CPU", "wall", "tool CPU", "wall",
                "CPU ratio", "wall");
    int failed = 0;
    for (std::size_t i = 0; i < std::size(formats); ++i) {
        std::vector<std::string> reference;
        for (const std::string& word : formats[i].Decode)
            reference.push_back(word == "%d" ? files[i] : word);
        const whole_process::TRun ours = whole_process::Run({opener, files[i]});
        const whole_process::TRun theirs = whole_process::Run(reference);
        failed += !ours.Ok || !theirs.Ok;
        std::printf("%-20s %10.2f %10.2f %10.2f %10.2f %9.2f %9.2f%s\n", formats[i].Name, ours.CpuSeconds,
                    ours.Seconds, theirs.CpuSeconds, theirs.Seconds, ours.CpuSeconds / theirs.CpuSeconds,
                    ours.Seconds / theirs.Seconds, ours.Ok && theirs.Ok ? "" : "  a run failed");
    }
    std::printf("goal: CPU ratio <= 1.00 for each\n");
    std::filesystem::remove_all(folder);
    return failed == 0 ? 0 : 1;
}
