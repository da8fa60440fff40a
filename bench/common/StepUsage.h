// What a step of a benchmark cost the process: wall and processor seconds (all threads, user and
// kernel) and minor page faults, printed as one line "<step> wall user system faults".
#pragma once

#include <chrono>
#include <cstdio>
#include <sys/resource.h>

namespace bench {

struct TStepUsage {
    double Wall = 0, User = 0, System = 0;
    long Faults = 0;

    static TStepUsage Now() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        TStepUsage now;
        now.Wall = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        now.User = double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) / 1e6;
        now.System = double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) / 1e6;
        now.Faults = usage.ru_minflt;
        return now;
    }
};

inline void PrintStep(const char* step, const TStepUsage& from, const TStepUsage& to) {
    std::printf("%s %.3f %.3f %.3f %ld\n", step, to.Wall - from.Wall, to.User - from.User,
                to.System - from.System, to.Faults - from.Faults);
    std::fflush(stdout);
}

} // namespace bench
