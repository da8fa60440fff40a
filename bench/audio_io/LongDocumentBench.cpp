// Long documents, side by side in one run: for a 10-minute, a 1-hour and a 2-hour 44.1 kHz stereo WAV
// file, the engine's steps (olva_long_edit: open, Amplify +3 dB, Undo, the processor time of a quiet
// wait after it, the compressor, the echo, save, ten more changes each timed, the file opened again over
// the edited document and the wait until what that one held is given back, close, the wait until what the
// document held is given back, the process's end), each with its wall and processor seconds, minor page
// faults, the memory after it, what it sent to the disk and what the temporary file took, next to other
// builds' olva_long_edit given with --previous (the same steps on the builds before a change; with them, a
// table of the steps side by side: each one's wall time against the fastest of the others, memory and
// what went to the disk), sox's whole `gain 3`, `compand` and `echo` runs and ffmpeg's
// decode of the same file; and the open of a 1-hour MP3 (or of the lengths --mp3-lengths gives; also with
// its samples in a tmpfs file) against ffmpeg's decode of it, to nothing and into memory (a file in
// /dev/shm), with the ratio of the processor times to the latter. Every block of lines
// carries the one-minute load; each length runs on the machine as it is and again with --busy N cores kept
// busy by the bench (4 unless said; 0 leaves the busy runs out).
//
// Usage: olva_bench_long [--previous NAME=DIR]... [--busy N] [--only quiet|busy] [--runs N]
//                        [--lengths 600,3600,7200] [--mp3-lengths 600,3600]
//                        [--folder DIR] [--steps open,amplify,compressor,save] [--parts wav,mp3]
//   DIR of --previous holds that build's olva_long_edit and olva_open_file (printed as NAME); the sources are
//   made once in
//   --folder (a scratch folder in the temporary folder by default, removed at the end unless given).
//   --steps is handed to every olva_long_edit (leaving Undo out times the compressor and the save on the
//   amplified document); all of them by default. --parts wav or mp3 runs only the WAV steps or the MP3
//   opens. The peak of a whole run counts the resident pages only, not what in-memory files hold.
#include "bench/common/LongBenchInputs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace long_bench {

namespace fs = std::filesystem;

using namespace step_figures;
using namespace long_bench_inputs;

// The command that runs olva_long_edit (its steps as listed, all when empty).
std::string StepsCommand(const std::string& program, const std::string& in, const std::string& out,
                         const std::string& list) {
    std::string command = Quoted(program) + " " + Quoted(in) + " " + Quoted(out);
    if (!list.empty()) command.append(" ").append(Quoted(list));
    return command;
}

} // namespace long_bench

int main(int argc, char** argv) {
    using namespace long_bench;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);                  // each line as it comes, also into a file
    std::vector<std::pair<std::string, std::string>> previous; // name, folder
    std::string stepList = "open,amplify,undo,idle,compressor,echo,save,edits,reopen,close";
    std::string parts = "wav,mp3";
    TLongOptions options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i], value = argv[i + 1];
        if (option == "--previous") {
            const std::size_t equals = value.find('=');
            previous.emplace_back(equals == std::string::npos ? "previous" : value.substr(0, equals),
                                  equals == std::string::npos ? value : value.substr(equals + 1));
        } else if (option == "--steps") {
            stepList = value;
        } else if (option == "--parts") {
            parts = value;
        } else if (!options.Take(option, value)) {
            std::fprintf(stderr, "unknown option %s\n", option.c_str());
            return 2;
        }
    }
    const int runs = options.Runs;
    const fs::path folder =
        options.Folder.empty() ? fs::temp_directory_path() / "olva-bench-long" : fs::path(options.Folder);
    fs::create_directories(folder);
    const std::string ours = whole_process::Beside("olva_long_edit"),
                      oursOpen = whole_process::Beside("olva_open_file");
    const std::string out = (folder / "out.wav").string();
    for (const int seconds : options.Lengths) {
        if (parts.find("wav") == std::string::npos) break;
        const std::string source = SourceWav(folder, seconds);
        if (source.empty()) {
            std::fprintf(stderr, "sox could not make the source\n");
            return 1;
        }
        for (const int cores : options.Loads()) {
            busy_cores::TBusyCores kept(cores);
            std::printf("%d min stereo WAV, %s\n", seconds / 60, LoadText(cores).c_str());
            // The builds in turn, run by run, so a drift in the machine's speed touches them alike.
            std::vector<std::string> commands{StepsCommand(ours, source, out, stepList)};
            for (const auto& [name, dir] : previous)
                commands.push_back(StepsCommand(dir + "/olva_long_edit", source, out, stepList));
            const std::vector<TSteps> figures = MedianStepsInTurn(commands, runs);
            PrintSteps("this", figures[0]);
            std::vector<std::string> names{"this"};
            for (std::size_t p = 0; p < previous.size(); ++p) {
                PrintSteps(previous[p].first.c_str(), figures[p + 1]);
                names.push_back(previous[p].first);
            }
            if (!previous.empty()) PrintSideBySide(names, figures);
            PrintReferenceTools(source, out, runs);
            std::printf("  (load %s)\n", busy_cores::LoadAverage().c_str());
        }
    }
    // Opening MP3s (a 1-hour one unless said) as a whole process.
    for (const int seconds : options.Mp3Lengths) {
        if (parts.find("mp3") == std::string::npos) continue;
        const std::string mp3 = Mp3Of(folder, seconds);
        for (const int cores : options.Loads()) {
            busy_cores::TBusyCores kept(cores);
            std::printf("open a %d-minute MP3, %s\n", seconds / 60, LoadText(cores).c_str());
            std::vector<std::string> names{"this"};
            std::vector<std::vector<std::string>> commands{{oursOpen, mp3}};
            // The same open with the samples in the temporary file of a tmpfs folder, read and written
            // through the file (see olva_fresh_memory).
            if (fs::is_directory("/dev/shm")) {
                names.push_back("this, samples in a tmpfs file");
                commands.push_back({"env", "TMPDIR=/dev/shm", oursOpen, mp3, "--file-store"});
            }
            for (const auto& [name, dir] : previous) {
                names.push_back(name);
                commands.push_back({dir + "/olva_open_file", mp3});
            }
            names.push_back("ffmpeg decode to floats");
            commands.push_back(FfmpegDecodeCommand(mp3));
            // What the open is held to: ffmpeg's decode into memory, a file in /dev/shm.
            const std::string decoded = "/dev/shm/olva-bench-decode-" + std::to_string(getpid()) + ".f32";
            const bool intoMemory = fs::is_directory("/dev/shm");
            if (intoMemory) {
                names.push_back("ffmpeg decode into /dev/shm");
                commands.push_back(FfmpegDecodeIntoMemoryCommand(mp3, decoded));
            }
            const std::vector<TWhole> figures = MedianWholeInTurn(commands, runs, [&] {
                std::error_code ignored;
                fs::remove(decoded, ignored);
            });
            for (std::size_t i = 0; i < names.size(); ++i)
                PrintWhole(names[i].c_str(), figures[i]);
            if (intoMemory && figures.back().Cpu > 0)
                for (std::size_t i = 0; i + 2 < names.size(); ++i)
                    std::printf("  cpu %s / ffmpeg decode into /dev/shm: %.2f\n", names[i].c_str(),
                                figures[i].Cpu / figures.back().Cpu);
            std::printf("  (load %s)\n", busy_cores::LoadAverage().c_str());
        }
    }
    fs::remove(out);
    if (options.Folder.empty()) fs::remove_all(folder);
    return 0;
}
