// Long documents through the main window, side by side in one run: for a 10-minute, a 1-hour and a 2-hour
// 44.1 kHz stereo WAV file, the steps of olva_app_long_edit (open, Amplify +3 dB, Undo, the processor time
// of a quiet wait after it, the compressor, save), each with its wall and processor seconds and minor page
// faults, next to another build's olva_app_long_edit given with --previous, the reference editor's same
// steps (olva_reference_editor_steps, through its scripting pipe), sox's whole `gain 3` and `compand` runs
// and ffmpeg's decode of the same file; then the open of a 1-hour MP3 by each against ffmpeg's decode (to
// nothing, and into memory: a file in /dev/shm, with the ratio of the processor times).
// The programs take turns run by run (this, previous, reference, this, ...), so a drift in the machine's
// speed touches them alike; medians are printed, with the ratios of the Amplify step to the reference
// editor's and to sox's whole run. Every block carries the one-minute load before and after; each length
// runs on the machine as it is and again with --busy N cores kept busy by the bench (4 unless said; 0
// leaves the busy runs out).
//
// Usage: olva_app_long_bench [--previous DIR] [--busy N] [--runs N] [--lengths 600,3600,7200]
//                            [--folder DIR] [--no-reference]
//   DIR holds the other build's olva_app_long_edit; the sources are made once in --folder (a scratch
//   folder in the temporary folder by default, removed at the end unless given).
#include "bench/common/LongBenchInputs.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace app_long_bench {

namespace fs = std::filesystem;

using namespace step_figures;
using namespace long_bench_inputs;

double StepWall(const TSteps& Steps, const char* Name) {
    const auto found = Steps.find(Name);
    return found == Steps.end() ? 0 : found->second.Wall;
}

double StepCpu(const TSteps& Steps, const char* Name) {
    const auto found = Steps.find(Name);
    return found == Steps.end() ? 0 : found->second.User + found->second.System;
}

void PrintRatio(const char* What, double Ours, double Theirs) {
    if (Ours > 0 && Theirs > 0) std::printf("  ratio %-32s %6.3f\n", What, Ours / Theirs);
}

struct TSides {
    std::string Ours, Previous, Reference; // step programs (empty: not run)
};

// The step programs on one file, in turn run by run; `Extra` is added to each command.
void CompareSteps(const TSides& Sides, const fs::path& Folder, const std::string& In,
                  const std::string& Extra, int Runs, TSteps& Ours, TSteps& Previous, TSteps& Reference) {
    const std::string out = Quoted((Folder / "out.wav").string()), in = Quoted(In);
    std::vector<std::string> commands;
    std::vector<TSteps*> medians;
    for (auto [program, scratch, median] :
         {std::tuple{&Sides.Ours, "ours", &Ours}, std::tuple{&Sides.Previous, "previous", &Previous},
          std::tuple{&Sides.Reference, "reference", &Reference}}) {
        *median = TSteps();
        if (program->empty()) continue;
        commands.push_back(Quoted(*program) + " " + Quoted((Folder / scratch).string()) + " " + in + " " +
                           out + Extra);
        medians.push_back(median);
    }
    const std::vector<TSteps> figures = MedianStepsInTurn(commands, Runs);
    for (std::size_t i = 0; i < medians.size(); ++i)
        *medians[i] = figures[i];
}

} // namespace app_long_bench

int main(int argc, char** argv) {
    using namespace app_long_bench;
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each line as it comes, also into a file
    std::string previousDir;
    TLongOptions options;
    bool reference = true;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--no-reference") {
            reference = false;
            continue;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s wants a value\n", option.c_str());
            return 2;
        }
        const std::string value = argv[++i];
        if (option == "--previous") {
            previousDir = value;
        } else if (!options.Take(option, value)) {
            std::fprintf(stderr, "unknown option %s\n", option.c_str());
            return 2;
        }
    }
    if (reference && !Shell("command -v audacity")) {
        std::printf("(no reference editor: the audacity package is not installed)\n");
        reference = false;
    }
    const TSides sides{whole_process::Beside("olva_app_long_edit"),
                       previousDir.empty() ? std::string() : previousDir + "/olva_app_long_edit",
                       reference ? whole_process::Beside("olva_reference_editor_steps") : std::string()};
    const int runs = options.Runs;
    const fs::path folder =
        options.Folder.empty() ? fs::temp_directory_path() / "olva-app-long-bench" : fs::path(options.Folder);
    fs::create_directories(folder);
    const std::string out = (folder / "out.wav").string();
    for (const int seconds : options.Lengths) {
        const std::string source = SourceWav(folder, seconds);
        if (source.empty()) {
            std::fprintf(stderr, "sox could not make the source\n");
            return 1;
        }
        for (const int cores : options.Loads()) {
            busy_cores::TBusyCores kept(cores);
            std::printf("%d min stereo WAV through the main window (%s)\n", seconds / 60,
                        LoadText(cores).c_str());
            TSteps ours, previous, theirs;
            CompareSteps(sides, folder, source, "", runs, ours, previous, theirs);
            PrintSteps("this", ours);
            if (!sides.Previous.empty()) PrintSteps("previous", previous);
            if (!sides.Reference.empty()) PrintSteps("reference", theirs);
            const TWhole gain = PrintReferenceTools(source, out, runs);
            PrintRatio("amplify this/previous", StepWall(ours, "amplify"), StepWall(previous, "amplify"));
            PrintRatio("amplify this/reference", StepWall(ours, "amplify"), StepWall(theirs, "amplify"));
            PrintRatio("amplify this/sox gain 3", StepWall(ours, "amplify"), gain.Wall);
            PrintRatio("open this/reference", StepWall(ours, "open"), StepWall(theirs, "open"));
            PrintRatio("undo this/reference", StepWall(ours, "undo"), StepWall(theirs, "undo"));
            PrintRatio("save this/reference", StepWall(ours, "save"), StepWall(theirs, "save"));
            std::printf("  (load %s)\n", busy_cores::LoadAverage().c_str());
        }
    }
    // Opening a 1-hour MP3.
    const std::string mp3 = HourMp3(folder);
    for (const int cores : options.Loads()) {
        busy_cores::TBusyCores kept(cores);
        std::printf("open a 1-hour MP3 through the main window (%s)\n", LoadText(cores).c_str());
        TSteps ours, previous, theirs;
        CompareSteps(sides, folder, mp3, " --open-only", runs, ours, previous, theirs);
        PrintSteps("this", ours);
        if (!sides.Previous.empty()) PrintSteps("previous", previous);
        if (!sides.Reference.empty()) PrintSteps("reference", theirs);
        const TWhole decode = FfmpegDecode(mp3, runs);
        PrintWhole("ffmpeg decode to floats", decode);
        PrintRatio("open this/ffmpeg decode", StepWall(ours, "open"), decode.Wall);
        // ffmpeg's decode into memory (a file in /dev/shm, removed after each run), which the open's
        // processor time is held to.
        if (fs::is_directory("/dev/shm")) {
            const std::string decoded = "/dev/shm/olva-bench-decode-" + std::to_string(getpid()) + ".f32";
            const TWhole intoMemory =
                MedianWholeInTurn({FfmpegDecodeIntoMemoryCommand(mp3, decoded)}, runs, [&] {
                    std::error_code ignored;
                    fs::remove(decoded, ignored);
                }).front();
            PrintWhole("ffmpeg decode into /dev/shm", intoMemory);
            PrintRatio("open cpu this/ffmpeg into /dev/shm", StepCpu(ours, "open"), intoMemory.Cpu);
        }
        PrintRatio("open this/reference", StepWall(ours, "open"), StepWall(theirs, "open"));
        std::printf("  (load %s)\n", busy_cores::LoadAverage().c_str());
    }
    fs::remove(out);
    for (const char* side : {"ours", "previous", "reference"})
        fs::remove_all(folder / side);
    if (options.Folder.empty()) fs::remove_all(folder);
    return 0;
}
