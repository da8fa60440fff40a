// A machine kept busy on purpose, and how busy it is anyway: benchmarks time their commands on an idle
// machine and again with some cores taken by other work, and print the load beside every figure.
#pragma once

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace busy_cores {

// Processes that keep `count` cores busy until the object goes (ended by their ids); each also ends
// with the benchmark however that ends, so that none is left running.
class TBusyCores {
public:
    explicit TBusyCores(int count) {
        const pid_t parent = getpid();
        for (int i = 0; i < count; ++i) {
            const pid_t child = fork();
            if (child == 0) {
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                if (getppid() != parent) _exit(0); // the benchmark ended before the signal was asked for
                volatile unsigned long spin = 0;
                for (;;)
                    spin = spin + 1;
            }
            if (child > 0) FChildren.push_back(child);
        }
    }
    ~TBusyCores() {
        for (pid_t child : FChildren)
            kill(child, SIGKILL);
        for (pid_t child : FChildren)
            waitpid(child, nullptr, 0);
    }
    TBusyCores(const TBusyCores&) = delete;
    TBusyCores& operator=(const TBusyCores&) = delete;

private:
    std::vector<pid_t> FChildren;
};

// The one-minute load average as the system reports it ("?" when it cannot be read).
inline std::string LoadAverage() {
    double load = 0;
    std::FILE* file = std::fopen("/proc/loadavg", "r");
    const bool read = file && std::fscanf(file, "%lf", &load) == 1;
    if (file) std::fclose(file);
    if (!read) return "?";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", load);
    return text;
}

} // namespace busy_cores
