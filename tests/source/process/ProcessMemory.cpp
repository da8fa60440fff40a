/*
 * Adds up a process's memory from what /proc tells of it: the pages allocated to its sample
 * memfds, found through its open descriptors, and the anonymous resident pages of its status. A
 * folder or status that cannot be read adds nothing, so a process that is gone gives 0.
 */
#include "tests/source/process/ProcessMemory.h"

#include "platform/rtl/FileUtils.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

std::int64_t InMemorySampleBytes(pid_t Program) {
    std::int64_t bytes = 0;
    std::error_code error;
    const std::string folder = "/proc/" + std::to_string(Program) + "/fd";
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        char target[256];
        const ssize_t length = ::readlink(entry.path().c_str(), target, sizeof target - 1);
        if (length <= 0 || std::string(target, std::size_t(length)).rfind("/memfd:olva-samples", 0) != 0)
            continue;
        struct stat file {};
        // The stat follows the descriptor's link to the open file, and st_blocks counts units of
        // 512 bytes: one written page of 4096 bytes gives 8 * 512.
        if (::stat(entry.path().c_str(), &file) == 0) bytes += std::int64_t(file.st_blocks) * 512;
    }
    return bytes;
}

std::int64_t HeldMemoryBytes(pid_t Program) {
    // Mapped pages of the sample files count as shared, not anonymous: each page is counted once.
    std::istringstream status(ReadFileBytes("/proc/" + std::to_string(Program) + "/status").value_or(""));
    std::int64_t anonymous = 0;
    for (std::string line; std::getline(status, line);)
        if (line.rfind("RssAnon:", 0) == 0) anonymous = std::stoll(line.substr(8)) * 1024; // in kB
    return anonymous + InMemorySampleBytes(Program);
}
