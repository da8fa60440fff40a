// What the long-document benches share besides their steps: the options they both take, the sources they
// make once (a stereo WAV of a given length, a one-hour MP3), the words for the load they run beside, and
// the reference tools' whole runs on a source.
#pragma once

#include "bench/common/BusyCores.h"
#include "bench/common/StepFigures.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace long_bench_inputs {

// The text in single quotes for the shell.
inline std::string Quoted(const std::string& Text) {
    std::string quoted = "'";
    for (char c : Text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// --busy N (cores kept busy in a second pass), --runs N, --lengths 600,3600,7200 (seconds; an empty list
// leaves those steps out), --mp3-lengths 600,3600 (the MP3s opened, where a bench opens one), --folder DIR,
// --only quiet|busy (one of the two passes, for a run cut short).
struct TLongOptions {
    int Busy = 4, Runs = 3;
    std::string Only; // empty: both passes
    std::vector<int> Lengths = {600, 3600, 7200};
    std::vector<int> Mp3Lengths = {3600}; // of the MP3s opened (seconds)
    std::string Folder;                   // empty: a scratch folder, removed at the end
    // Takes `Option` with its value; false when it is none of the above.
    bool Take(const std::string& Option, const std::string& Value) {
        if (Option == "--busy") {
            Busy = std::atoi(Value.c_str());
        } else if (Option == "--runs") {
            Runs = std::max(1, std::atoi(Value.c_str()));
        } else if (Option == "--only") {
            Only = Value;
        } else if (Option == "--folder") {
            Folder = Value;
        } else if (Option == "--lengths" || Option == "--mp3-lengths") {
            std::vector<int>& lengths = Option == "--lengths" ? Lengths : Mp3Lengths;
            lengths.clear();
            std::stringstream list(Value);
            for (std::string item; std::getline(list, item, ',');)
                lengths.push_back(std::atoi(item.c_str()));
        } else {
            return false;
        }
        return true;
    }
    // The loads to run beside: the machine as it is, then Busy cores kept busy.
    std::vector<int> Loads() const {
        if (Only == "quiet" || Busy <= 0) return {0};
        if (Only == "busy") return {Busy};
        return {0, Busy};
    }
};

// "N cores busy" or "as the machine is", with the load average now.
inline std::string LoadText(int Cores) {
    return (Cores ? std::to_string(Cores) + " cores busy" : std::string("as the machine is")) + ", load " +
           busy_cores::LoadAverage();
}

// A stereo WAV of `Seconds` of tones and noise in `Folder`, made when missing; empty when sox failed.
inline std::string SourceWav(const std::filesystem::path& Folder, int Seconds) {
    const std::string source = (Folder / ("source-" + std::to_string(Seconds) + ".wav")).string();
    if (!std::filesystem::exists(source) &&
        !step_figures::Shell("sox -n -r 44100 -c 2 -b 16 " + Quoted(source) + " synth " +
                             std::to_string(Seconds) + " sine 440 sine 660 pinknoise vol 0.3"))
        return {};
    return source;
}

// An MP3 (192 kbit/s) of `Seconds` of the same sound in `Folder`, made when missing.
inline std::string Mp3Of(const std::filesystem::path& Folder, int Seconds) {
    const std::string mp3 =
        (Folder / (Seconds == 3600 ? std::string("hour.mp3") : "mp3-" + std::to_string(Seconds) + ".mp3"))
            .string();
    if (!std::filesystem::exists(mp3))
        step_figures::Shell("sox -n -r 44100 -c 2 -b 16 -t wav - synth " + std::to_string(Seconds) +
                            " sine 440 sine 660 pinknoise vol 0.3 | lame --quiet -b 192 - " + Quoted(mp3));
    return mp3;
}

// A one-hour MP3 (192 kbit/s) of the same sound in `Folder`, made when missing.
inline std::string HourMp3(const std::filesystem::path& Folder) {
    return Mp3Of(Folder, 3600);
}

// ffmpeg's whole decode of `Source` to floats.
inline std::vector<std::string> FfmpegDecodeCommand(const std::string& Source) {
    return {"ffmpeg", "-loglevel", "error", "-i", Source, "-f", "f32le", "-y", "/dev/null"};
}

// ffmpeg's whole decode of `Source` to floats kept in memory: a file `Target` in a memory file system
// (/dev/shm), which the caller removes after each run.
inline std::vector<std::string> FfmpegDecodeIntoMemoryCommand(const std::string& Source,
                                                              const std::string& Target) {
    return {"ffmpeg", "-loglevel", "error", "-i", Source, "-f", "f32le", "-y", Target};
}

inline step_figures::TWhole FfmpegDecode(const std::string& Source, int Runs) {
    return step_figures::MedianWhole(FfmpegDecodeCommand(Source), Runs);
}

// The reference tools' whole runs on `Source` (sox's gain, compander and echo, ffmpeg's decode), printed; the
// gain's, which the amplify step is compared with.
inline step_figures::TWhole PrintReferenceTools(const std::string& Source, const std::string& Out, int Runs) {
    using namespace step_figures;
    const TWhole gain = MedianWhole({"sox", Source, Out, "gain", "3"}, Runs);
    PrintWhole("sox gain 3 (whole run)", gain);
    PrintWhole("sox compand (whole run)",
               MedianWhole({"sox", Source, Out, "compand", "0.01,0.2", "-10,-10,0,-5", "0", "0", "0"}, Runs));
    PrintWhole("sox echo (whole run)",
               MedianWhole({"sox", Source, Out, "echo", "1", "1", "200", "0.7"}, Runs));
    PrintWhole("ffmpeg decode to floats", FfmpegDecode(Source, Runs));
    return gain;
}

} // namespace long_bench_inputs
