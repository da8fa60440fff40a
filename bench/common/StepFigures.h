// Reading and summing up the lines of a steps program (see StepUsage.h: "step wall user system faults
// memory written disk disk-peak", the last four where the program says them), run after run: the median
// of each step's figures, and the median of whole runs of other programs.
#pragma once

#include "bench/common/WholeProcess.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace step_figures {

struct TStep {
    double Wall = 0, User = 0, System = 0;
    long Faults = 0;
    double ResidentMb = 0; // the process's memory after the step; 0 where the program does not say
    // What the process sent to the disk during the step, and what its temporary files took after it and at
    // the most during it (MB); -1 where the program does not say.
    double WrittenMb = -1, DiskMb = -1, DiskPeakMb = -1;
};
using TSteps = std::map<std::string, TStep>;

// The steps in the order the steps programs take them.
inline const char* const StepNames[] = {
    "open",     "amplify",   "undo",      "idle",       "compressor", "echo",     "pause",
    "save",     "invert.1",  "reverse.2", "invert.3",   "reverse.4",  "invert.5", "reverse.6",
    "invert.7", "reverse.8", "invert.9",  "reverse.10", "edits",      "reopen",   "let-go",
    "view",     "close",     "freed",     "hidden",     "exit",       "gone"};

inline bool Shell(const std::string& Command) {
    return std::system((Command + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a steps program (a shell command, its errors thrown away) and reads its lines.
inline TSteps ReadSteps(const std::string& Command) {
    TSteps steps;
    std::FILE* pipe = popen((Command + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return steps;
    char line[256];
    while (std::fgets(line, sizeof line, pipe)) {
        char name[64];
        TStep step;
        if (std::sscanf(line, "%63s %lf %lf %lf %ld %lf %lf %lf %lf", name, &step.Wall, &step.User,
                        &step.System, &step.Faults, &step.ResidentMb, &step.WrittenMb, &step.DiskMb,
                        &step.DiskPeakMb) >= 5)
            steps[name] = step;
    }
    pclose(pipe);
    return steps;
}

inline double Median(std::vector<double> Values) {
    if (Values.empty()) return 0;
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

// The median over runs of each step's figures (of the runs that had the step).
inline TSteps MedianSteps(const std::vector<TSteps>& Runs) {
    TSteps median;
    for (const char* name : StepNames) {
        std::vector<double> wall, user, system, faults, resident, written, disk, diskPeak;
        for (const TSteps& run : Runs) {
            const auto found = run.find(name);
            if (found == run.end()) continue;
            wall.push_back(found->second.Wall);
            user.push_back(found->second.User);
            system.push_back(found->second.System);
            faults.push_back(double(found->second.Faults));
            resident.push_back(found->second.ResidentMb);
            written.push_back(found->second.WrittenMb);
            disk.push_back(found->second.DiskMb);
            diskPeak.push_back(found->second.DiskPeakMb);
        }
        if (!wall.empty())
            median[name] = {Median(wall),     Median(user),    Median(system), long(Median(faults)),
                            Median(resident), Median(written), Median(disk),   Median(diskPeak)};
    }
    return median;
}

// Calls `Take` with each of `Count` programs' indices `Runs` times, run by run, each run starting with the
// next program: what one leaves the machine in (memory given back, files cached or freed) falls on every
// program in turn, not always on the same one.
template <class TTake> void ForEachInTurn(std::size_t Count, int Runs, TTake&& Take) {
    for (int run = 0; run < Runs; ++run)
        for (std::size_t i = 0; i < Count; ++i)
            Take((std::size_t(run) + i) % Count);
}

// Runs each steps program (a shell command) `Runs` times in turn (see ForEachInTurn) and gives the median
// of each one's runs in the order given.
inline std::vector<TSteps> MedianStepsInTurn(const std::vector<std::string>& Commands, int Runs) {
    std::vector<std::vector<TSteps>> runs(Commands.size());
    ForEachInTurn(Commands.size(), Runs,
                  [&](std::size_t which) { runs[which].push_back(ReadSteps(Commands[which])); });
    std::vector<TSteps> medians;
    for (const std::vector<TSteps>& each : runs)
        medians.push_back(MedianSteps(each));
    return medians;
}

inline void PrintSteps(const char* Who, const TSteps& Steps) {
    if (Steps.empty()) std::printf("  %-9s (no figures: the program failed)\n", Who);
    for (const char* name : StepNames) {
        const auto found = Steps.find(name);
        if (found == Steps.end()) continue;
        const TStep& s = found->second;
        std::printf("  %-9s %-10s wall %6.2f s  cpu %5.2f s (kernel %5.2f)  faults %8ld  memory %6.0f MB",
                    Who, name, s.Wall, s.User + s.System, s.System, s.Faults, s.ResidentMb);
        if (s.WrittenMb >= 0)
            std::printf("  written %6.0f MB  disk %6.0f MB (peak %6.0f)", s.WrittenMb, s.DiskMb,
                        s.DiskPeakMb);
        std::printf("\n");
    }
}

// The programs' medians side by side, a step a line: the wall seconds of each and this one's against the
// fastest of the others, then each one's memory after the step and what it sent to the disk during it.
inline void PrintSideBySide(const std::vector<std::string>& Who, const std::vector<TSteps>& Steps) {
    if (Steps.empty()) return;
    std::printf("  %-10s", "wall (s)");
    for (const std::string& who : Who)
        std::printf(" %9.9s", who.c_str());
    std::printf("  this/best  | memory (MB)%*s | written (MB)\n", int(Who.size()) * 7 - 11, "");
    for (const char* name : StepNames) {
        if (Steps[0].find(name) == Steps[0].end()) continue;
        std::printf("  %-10s", name);
        double best = 0;
        for (std::size_t i = 0; i < Steps.size(); ++i) {
            const auto found = Steps[i].find(name);
            if (found == Steps[i].end()) {
                std::printf(" %9s", "-");
                continue;
            }
            std::printf(" %9.2f", found->second.Wall);
            if (i > 0 && (best == 0 || found->second.Wall < best)) best = found->second.Wall;
        }
        const double ours = Steps[0].at(name).Wall;
        if (best > 0)
            std::printf("  %9.2f  |", ours / best);
        else
            std::printf("  %9s  |", "");
        for (const TSteps& steps : Steps) {
            const auto found = steps.find(name);
            std::printf(" %6.0f", found == steps.end() ? 0.0 : found->second.ResidentMb);
        }
        std::printf(" |");
        for (const TSteps& steps : Steps) {
            const auto found = steps.find(name);
            std::printf(" %6.0f", found == steps.end() ? 0.0 : found->second.WrittenMb);
        }
        std::printf("\n");
    }
}

struct TWhole {
    double Wall = 0, Cpu = 0, Faults = 0, PeakMb = 0;
};

// Whole runs of each command, in turn as MedianStepsInTurn takes them, and the median of each one's;
// `AfterEach` runs after every run, outside its figures (to remove what a run left).
inline std::vector<TWhole> MedianWholeInTurn(const std::vector<std::vector<std::string>>& Commands, int Runs,
                                             const std::function<void()>& AfterEach = {}) {
    struct TFigures {
        std::vector<double> Wall, Cpu, Faults, Peak;
    };
    std::vector<TFigures> figures(Commands.size());
    ForEachInTurn(Commands.size(), Runs, [&](std::size_t which) {
        const whole_process::TRun taken = whole_process::Run(Commands[which]);
        figures[which].Wall.push_back(taken.Seconds);
        figures[which].Cpu.push_back(taken.CpuSeconds);
        figures[which].Faults.push_back(double(taken.Faults));
        figures[which].Peak.push_back(taken.PeakMb);
        if (AfterEach) AfterEach();
    });
    std::vector<TWhole> medians;
    for (const TFigures& each : figures)
        medians.push_back({Median(each.Wall), Median(each.Cpu), Median(each.Faults), Median(each.Peak)});
    return medians;
}

inline TWhole MedianWhole(const std::vector<std::string>& Command, int Runs) {
    return MedianWholeInTurn({Command}, Runs).front();
}

inline void PrintWhole(const char* What, const TWhole& Whole) {
    std::printf("  %-38s wall %6.2f s  cpu %5.2f s  faults %8.0f  peak %6.0f MB\n", What, Whole.Wall,
                Whole.Cpu, Whole.Faults, Whole.PeakMb);
}

} // namespace step_figures
