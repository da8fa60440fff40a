// The program at 192 dpi against 96 dpi, in one run on a virtual X server of 3840 x 2160: the start-up
// from the process's entry to a still screen, and a full repaint of the ribbon in a window of 1600 x 900
// pixels grown with the density (four times the pixels at 192 dpi). The densities take turns round by
// round (96 then 192, then 192 then 96, ...), each round a fresh start of olva_density_round with the
// density announced in the X resources; the medians of the rounds and their ratios are printed with the
// machine's load before and after. The goal: at most twice the 96-dpi time. The repaint is given in time
// passed and in the processor time it took: on a busy machine the first counts the waits for a processor
// too, which grow faster than the repaint's own work (a longer repaint is interrupted more often).
//
// Usage: olva_density_bench [ROUNDS]   ROUNDS: rounds at each density (7)
#include "bench/common/WholeProcess.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace density_bench {

namespace fs = std::filesystem;

std::string Uptime() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return "load " + one + " " + five + " " + fifteen + " on " +
           std::to_string(sysconf(_SC_NPROCESSORS_ONLN)) + " processors";
}

// The desktop announces ADpi in the X resources, as a desktop at that scale does.
bool Announce(int ADpi, const fs::path& AScratch) {
    const fs::path file = AScratch / "density.xresources";
    std::ofstream(file) << "Xft.dpi: " << ADpi << "\n";
    return std::system(("xrdb -merge " + file.string() + " >/dev/null 2>&1").c_str()) == 0;
}

std::map<std::string, double> ReadReport(const fs::path& APath) {
    std::map<std::string, double> figures;
    std::ifstream in(APath);
    std::string name;
    double value = 0;
    while (in >> name >> value)
        figures[name] = value;
    return figures;
}

double Median(std::vector<double> AValues) {
    if (AValues.empty()) return 0;
    std::sort(AValues.begin(), AValues.end());
    return AValues[AValues.size() / 2];
}

} // namespace density_bench

int main(int argc, char** argv) {
    using namespace density_bench;
    if (std::getenv("DISPLAY") == nullptr || std::getenv("OLVA_DENSITY_BENCH_SERVER") == nullptr) {
        // A server of its own, large enough for a window at 200 %, which ends with the run. It never resets
        // as its last client leaves: the density announced before a round would go with the reset.
        ::setenv("OLVA_DENSITY_BENCH_SERVER", "1", 1);
        const std::string self = whole_process::Beside("olva_density_bench");
        std::vector<char*> again{
            const_cast<char*>("xvfb-run"), const_cast<char*>("-a"), const_cast<char*>("-s"),
            const_cast<char*>("-noreset -screen 0 3840x2160x24"), const_cast<char*>(self.c_str())};
        for (int i = 1; i < argc; ++i)
            again.push_back(argv[i]);
        again.push_back(nullptr);
        execvp("xvfb-run", again.data());
        std::fprintf(stderr, "olva_density_bench: xvfb-run is needed\n");
        return 2;
    }
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const fs::path scratch = fs::temp_directory_path() / ("olva-density-bench-" + std::to_string(getpid()));
    fs::create_directories(scratch);
    const std::string round = whole_process::Beside("olva_density_round");
    std::printf("%s (before)\n", Uptime().c_str());
    std::map<int, std::vector<double>> starts, repaints, processor;
    std::map<int, double> pixels;
    for (int r = 0; r < rounds; ++r)
        for (const int dpi : r % 2 == 0 ? std::vector<int>{96, 192} : std::vector<int>{192, 96}) {
            if (!Announce(dpi, scratch)) {
                std::fprintf(stderr, "olva_density_bench: xrdb is needed\n");
                return 2;
            }
            const fs::path home = scratch / ("round-" + std::to_string(r) + "-" + std::to_string(dpi));
            const fs::path report = home / "report.txt";
            fs::create_directories(home);
            const whole_process::TRun run = whole_process::Run(
                {round, home.string(), fs::path(round).parent_path().string(), report.string()});
            auto figures = ReadReport(report);
            if (!run.Ok || figures["dpi"] != dpi) {
                std::fprintf(stderr, "round %d at %d dpi failed (the program saw %.0f dpi)\n", r, dpi,
                             figures["dpi"]);
                return 1;
            }
            starts[dpi].push_back(figures["start_to_still_seconds"]);
            repaints[dpi].push_back(figures["ribbon_repaint_seconds"]);
            processor[dpi].push_back(figures["ribbon_repaint_processor_seconds"]);
            pixels[dpi] = figures["ribbon_pixels"];
        }
    std::printf("%s (after)\n", Uptime().c_str());
    const double start96 = Median(starts[96]), start192 = Median(starts[192]);
    const double paint96 = Median(repaints[96]), paint192 = Median(repaints[192]);
    const double processor96 = Median(processor[96]), processor192 = Median(processor[192]);
    std::printf("medians of %d rounds each        96 dpi      192 dpi     ratio (goal <= 2.0)\n", rounds);
    std::printf("start-up to a still screen  %9.1f ms %9.1f ms   %.2f\n", start96 * 1000, start192 * 1000,
                start96 > 0 ? start192 / start96 : 0.0);
    std::printf(
        "full ribbon repaint         %9.2f ms %9.2f ms   %.2f  (ribbon pixels %.0f against %.0f: %.1fx)\n",
        paint96 * 1000, paint192 * 1000, paint96 > 0 ? paint192 / paint96 : 0.0, pixels[192], pixels[96],
        pixels[96] > 0 ? pixels[192] / pixels[96] : 0.0);
    std::printf("  its processor time          %9.2f ms %9.2f ms   %.2f\n", processor96 * 1000,
                processor192 * 1000, processor96 > 0 ? processor192 / processor96 : 0.0);
    std::error_code ignored;
    fs::remove_all(scratch, ignored);
    return 0;
}
