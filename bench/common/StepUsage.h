// What a step of a benchmark cost the process: wall and processor seconds (all threads, user and
// kernel) and minor page faults, printed as one line
// "<step> wall user system faults memory written disk disk-peak" with the process's memory (MB) after
// the step (its resident pages and what its in-memory files hold), what the process sent to the disk
// during the step (MB, the system's count of the process's writes), and what the engine's temporary files
// and the kept edits take on the disk (MB) after the step and at the most during it.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace bench {

// The bytes the process has sent to the disk so far (its "write_bytes" in /proc/self/io); 0 when unknown.
inline long long WrittenBytes() {
    std::FILE* file = std::fopen("/proc/self/io", "re");
    if (file == nullptr) return 0;
    long long bytes = 0;
    char line[128];
    while (std::fgets(line, sizeof line, file))
        if (std::sscanf(line, "write_bytes: %lld", &bytes) == 1) break;
    std::fclose(file);
    return bytes;
}

// Adds up, over the process's open files, the disk or memory bytes (st_blocks) of those whose link in
// /proc/self/fd starts with `prefix`: its name after the last slash (`afterSlash`), or the whole link. A
// file open more than once (the temporary file is, for writes past the file cache) counts once.
inline double OpenFilesBytes(const char* prefix, bool afterSlash) {
    DIR* folder = opendir("/proc/self/fd");
    if (folder == nullptr) return 0;
    double bytes = 0;
    std::set<std::pair<dev_t, ino_t>> counted;
    while (const dirent* entry = readdir(folder)) {
        char target[512] = {};
        if (readlinkat(dirfd(folder), entry->d_name, target, sizeof target - 1) <= 0) continue;
        const char* name = target;
        if (afterSlash) {
            const char* slash = std::strrchr(target, '/');
            name = slash != nullptr ? slash + 1 : target;
        }
        struct stat info {};
        if (std::strncmp(name, prefix, std::strlen(prefix)) == 0 &&
            fstat(std::atoi(entry->d_name), &info) == 0 && counted.emplace(info.st_dev, info.st_ino).second)
            bytes += double(info.st_blocks) * 512.0;
    }
    closedir(folder);
    return bytes;
}

// What the process's in-memory files hold now, in MB: memory of the process as much as its resident pages,
// though none of it is mapped (the engine keeps samples there).
inline double MemoryFilesMb() {
    return OpenFilesBytes("/memfd:", false) / (1024.0 * 1024.0);
}

// What the engine's temporary files (the undo history, documents edited from the disk) and the samples
// file of the kept edits (the history's blocks that left memory and the edits' new samples, in a
// ".edits-XXXXXX" folder of the state folder) take on the disk now, in MB.
inline double TemporaryFilesMb() {
    return (OpenFilesBytes("olva-blocks-", true) + OpenFilesBytes("samples", true)) / (1024.0 * 1024.0);
}

// The most the temporary files took, looked at every 20 ms by a thread of its own (started with the first
// step; it ends with the process).
inline std::atomic<double>& TemporaryFilesMost() {
    static std::atomic<double> most{0};
    return most;
}

inline void WatchTemporaryFiles() {
    static std::atomic<bool> started{false};
    if (started.exchange(true)) return;
    std::thread([] {
        for (;;) {
            const double now = TemporaryFilesMb();
            double seen = TemporaryFilesMost().load();
            while (now > seen && !TemporaryFilesMost().compare_exchange_weak(seen, now)) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }).detach();
}

// The most the temporary files took since the last call (what they take now at the least), in MB.
inline double TemporaryFilesPeakMb() {
    const double now = TemporaryFilesMb();
    return std::max(now, TemporaryFilesMost().exchange(now));
}

struct TStepUsage {
    double Wall = 0, User = 0, System = 0;
    long Faults = 0;
    long long Written = 0;

    static TStepUsage Now() {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        TStepUsage now;
        now.Wall = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        now.User = double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) / 1e6;
        now.System = double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) / 1e6;
        now.Faults = usage.ru_minflt;
        now.Written = WrittenBytes();
        WatchTemporaryFiles();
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

inline void PrintStep(const char* step, const TStepUsage& from, const TStepUsage& to) {
    std::printf("%s %.3f %.3f %.3f %ld %.0f %.0f %.0f %.0f\n", step, to.Wall - from.Wall, to.User - from.User,
                to.System - from.System, to.Faults - from.Faults, ResidentMb() + MemoryFilesMb(),
                double(to.Written - from.Written) / (1024.0 * 1024.0), TemporaryFilesMb(),
                TemporaryFilesPeakMb());
    std::fflush(stdout);
}

} // namespace bench
