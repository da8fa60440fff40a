// What it costs this machine to fill as much fresh memory as an opened 1-hour stereo document holds
// (1.27 GB of floats), in the ways the editor could hold it: anonymous memory in 2 MB pages made present
// in one call and then written; the same in 4 KB pages; and pages of an in-memory file written and read
// back through the kernel (no page of it mapped into the process). On a virtual machine the first two
// cost far more than the copy itself (the host backs fresh memory, or traps each first write to a small
// page), which a decoder that keeps nothing never pays: the floor under the open of a long file while
// its samples live in anonymous memory. Each way runs in a process of its own, one after another, a line
// each: "<way> wall user system faults".
//
// Usage: olva_fresh_memory [MB]   (1270 by default)
#include "bench/common/StepUsage.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace fresh_memory {

using TUsage = bench::TStepUsage;
constexpr std::size_t kHuge = 2u << 20;

// Anonymous memory made present by the kernel in one call, then written once by the process.
void Anonymous(std::size_t bytes, bool hugePages) {
    void* mapped = mmap(nullptr, bytes + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) std::exit(1);
    char* at =
        reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(mapped) + kHuge - 1) / kHuge * kHuge);
    madvise(at, bytes, hugePages ? MADV_HUGEPAGE : MADV_NOHUGEPAGE);
    const TUsage start = TUsage::Now();
    if (madvise(at, bytes, MADV_POPULATE_WRITE) != 0 && errno != EINVAL) std::exit(1);
    const TUsage present = TUsage::Now();
    bench::PrintStep(hugePages ? "anonymous-2MB-present" : "anonymous-4KB-present", start, present);
    std::memset(at, 1, bytes);
    bench::PrintStep(hugePages ? "anonymous-2MB-written" : "anonymous-4KB-written", present, TUsage::Now());
}

// An in-memory file filled and read back through a 2 MB buffer of the process's, which stays present.
void MemoryFile(std::size_t bytes) {
    const int file = memfd_create("fresh-memory", MFD_CLOEXEC);
    if (file < 0) std::exit(1);
    std::vector<char> buffer(kHuge, 1);
    const TUsage start = TUsage::Now();
    for (std::size_t at = 0; at < bytes; at += kHuge)
        if (pwrite(file, buffer.data(), kHuge, off_t(at)) != ssize_t(kHuge)) std::exit(1);
    const TUsage written = TUsage::Now();
    bench::PrintStep("memory-file-written", start, written);
    for (std::size_t at = 0; at < bytes; at += kHuge)
        if (pread(file, buffer.data(), kHuge, off_t(at)) != ssize_t(kHuge)) std::exit(1);
    bench::PrintStep("memory-file-read", written, TUsage::Now());
    close(file);
}

// Runs `way` in a child, so that no way finds memory another one left behind.
template <typename Way> void InChild(Way&& way) {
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
    if (megabytes <= 0) {
        std::fprintf(stderr, "usage: olva_fresh_memory [MB]\n");
        return 2;
    }
    const std::size_t bytes = std::size_t(megabytes) << 20;
    InChild([&] { Anonymous(bytes, true); });
    InChild([&] { Anonymous(bytes, false); });
    InChild([&] { MemoryFile(bytes); });
    return 0;
}
