// What it costs this machine to fill as much fresh memory as an opened 1-hour stereo document holds
// (1.27 GB of floats), in the ways the editor could hold it: anonymous memory in 2 MB pages made present
// in one call and then written; the same in 4 KB pages; and in-memory files written and read back through
// the kernel (no page of them mapped into the process), as the sample memory holds samples. On a virtual
// machine the first two cost far more than the copy itself (the host backs fresh memory, or traps each
// first write to a small page), which a decoder that keeps nothing never pays: the floor under the open
// of a long file while its samples live in anonymous memory. Each way runs in a process of its own, one
// after another, on the given number of threads (each filling its share, into a file of its own), and
// each after a pause: memory a way gave back is cheap to take again until the system has handed it back
// to its host, so without the pause every way but the first would find the memory the one before left.
// A line each: "<way> wall user system faults".
//
// Usage: olva_fresh_memory [MB] [threads] [pause seconds]   (1270, 1 and 5 by default)
#include "bench/common/StepUsage.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace fresh_memory {

using TUsage = bench::TStepUsage;
constexpr std::size_t kHuge = 2u << 20;

// Runs `fill(thread, from, to)` on `threads` threads over 2 MB runs [from, to) of `bytes`.
template <typename Fill> void OnThreads(std::size_t bytes, int threads, Fill&& fill) {
    const std::size_t runs = bytes / kHuge;
    std::vector<std::thread> started;
    for (int t = 0; t < threads; ++t)
        started.emplace_back([&, t] {
            fill(t, runs * std::size_t(t) / std::size_t(threads) * kHuge,
                 runs * std::size_t(t + 1) / std::size_t(threads) * kHuge);
        });
    for (std::thread& thread : started)
        thread.join();
}

std::string Name(const char* way, int threads) {
    return threads > 1 ? std::string(way) + "-" + std::to_string(threads) + "-threads" : way;
}

// Anonymous memory made present by the kernel in one call a thread, then written once by the process.
void Anonymous(std::size_t bytes, int threads, bool hugePages) {
    void* mapped = mmap(nullptr, bytes + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) std::exit(1);
    char* at =
        reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(mapped) + kHuge - 1) / kHuge * kHuge);
    madvise(at, bytes, hugePages ? MADV_HUGEPAGE : MADV_NOHUGEPAGE);
    const TUsage start = TUsage::Now();
    OnThreads(bytes, threads, [&](int, std::size_t from, std::size_t to) {
        if (madvise(at + from, to - from, MADV_POPULATE_WRITE) != 0 && errno != EINVAL) std::exit(1);
    });
    const TUsage present = TUsage::Now();
    const char* kind = hugePages ? "anonymous-2MB" : "anonymous-4KB";
    bench::PrintStep(Name((std::string(kind) + "-present").c_str(), threads).c_str(), start, present);
    OnThreads(bytes, threads,
              [&](int, std::size_t from, std::size_t to) { std::memset(at + from, 1, to - from); });
    bench::PrintStep(Name((std::string(kind) + "-written").c_str(), threads).c_str(), present, TUsage::Now());
}

// In-memory files (one a thread) filled and read back through a 2 MB buffer of each thread's, which
// stays present.
void MemoryFiles(std::size_t bytes, int threads) {
    std::vector<int> files;
    for (int t = 0; t < threads; ++t) {
        files.push_back(memfd_create("fresh-memory", MFD_CLOEXEC));
        if (files.back() < 0) std::exit(1);
    }
    auto copy = [&](bool write) {
        OnThreads(bytes, threads, [&](int t, std::size_t from, std::size_t to) {
            std::vector<char> buffer(kHuge, 1);
            for (std::size_t at = from; at < to; at += kHuge)
                if ((write ? pwrite(files[std::size_t(t)], buffer.data(), kHuge, off_t(at))
                           : pread(files[std::size_t(t)], buffer.data(), kHuge, off_t(at))) != ssize_t(kHuge))
                    std::exit(1);
        });
    };
    const TUsage start = TUsage::Now();
    copy(true);
    const TUsage written = TUsage::Now();
    bench::PrintStep(Name("memory-file-written", threads).c_str(), start, written);
    copy(false);
    bench::PrintStep(Name("memory-file-read", threads).c_str(), written, TUsage::Now());
    for (int file : files)
        close(file);
}

// Runs `way` in a child after `pause` seconds, so that no way finds memory another one left behind.
template <typename Way> void InChild(int pause, Way&& way) {
    if (pause > 0) sleep(unsigned(pause));
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        way();
        std::fflush(stdout);
        _exit(0);
    }
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
}

} // namespace fresh_memory

int main(int argc, char** argv) {
    using namespace fresh_memory;
    const long megabytes = argc > 1 ? std::atol(argv[1]) : 1270;
    const int threads = argc > 2 ? std::atoi(argv[2]) : 1;
    const int pause = argc > 3 ? std::atoi(argv[3]) : 5;
    if (megabytes <= 0 || threads <= 0 || pause < 0) {
        std::fprintf(stderr, "usage: olva_fresh_memory [MB] [threads] [pause seconds]\n");
        return 2;
    }
    const std::size_t bytes = std::size_t(megabytes) << 20;
    InChild(pause, [&] { Anonymous(bytes, threads, true); });
    InChild(pause, [&] { Anonymous(bytes, threads, false); });
    InChild(pause, [&] { MemoryFiles(bytes, threads); });
    return 0;
}
