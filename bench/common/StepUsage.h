// What a step of a benchmark cost the process: wall and processor seconds (all threads, user and
// kernel) and minor page faults, printed as one line "<step> wall user system faults memory" with the
// process's memory (MB) after the step: its resident pages and what its in-memory files hold.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The process's resident memory now, in MB; 0 when unknown.
inline double ResidentMb() {
    std::FILE* file = std::fopen("/proc/self/statm", "re");
    if (file == nullptr) return 0;
    long pages = 0, resident = 0;
    const bool read = std::fscanf(file, "%ld %ld", &pages, &resident) == 2;
    std::fclose(file);
    return read ? double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// What the process's in-memory files hold now, in MB: memory of the process as much as its resident pages,
// though none of it is mapped (the engine keeps samples there).
inline double MemoryFilesMb() {
    DIR* folder = opendir("/proc/self/fd");
    if (folder == nullptr) return 0;
    double bytes = 0;
    while (const dirent* entry = readdir(folder)) {
        char target[64] = {};
        if (readlinkat(dirfd(folder), entry->d_name, target, sizeof target - 1) <= 0) continue;
        struct stat info {};
        if (std::strncmp(target, "/memfd:", 7) == 0 && fstat(std::atoi(entry->d_name), &info) == 0)
            bytes += double(info.st_blocks) * 512.0;
    }
    closedir(folder);
    return bytes / (1024.0 * 1024.0);
}

inline void PrintStep(const char* step, const TStepUsage& from, const TStepUsage& to) {
    std::printf("%s %.3f %.3f %.3f %ld %.0f\n", step, to.Wall - from.Wall, to.User - from.User,
                to.System - from.System, to.Faults - from.Faults, ResidentMb() + MemoryFilesMb());
    std::fflush(stdout);
}

} // namespace bench
