// Opening a long OGG file both ways the engine reads Ogg Vorbis, side by side with sox decoding the same
// file (sox reads OGG through the format's own library, as the engine's second way does), as whole
// processes, as the machine is and again with four more cores kept busy, each figure with the load beside
// it:
// - the general reader, which decodes stretches of the file on several threads;
// - the format's own library, which the engine takes for files the general reader refuses: here the
//   same file with its headers repeated at a negative granule position, as a buggy encoder writes it.
//
// Usage: ogg_open_bench [minutes]   (the length of the file; 10 when not given)
#include "bench/common/BusyCores.h"
#include "bench/common/WholeProcess.h"
#include "tests/audio/OggPages.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace ogg_open_bench {

bool Shell(const std::string& command) {
    // Grouped, so that every command of a pipe is quiet.
    return std::system(("{ " + command + "; } >/dev/null 2>&1").c_str()) == 0;
}

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

void Report(const char* what, const char* load, const whole_process::TPair& pair, const char* ours,
            const char* reference) {
    std::printf("%-44s %-12s (load %s): %s %.3f s (cpu %.3f s), %s %.3f s (cpu %.3f s), ratio %.2f%s\n", what,
                load, busy_cores::LoadAverage().c_str(), ours, pair.Ours, pair.OursCpu, reference,
                pair.Reference, pair.ReferenceCpu, pair.Ratio, pair.Ok ? "" : "  a run failed");
}

} // namespace ogg_open_bench

int main(int argc, char** argv) {
    using namespace ogg_open_bench;
    const int minutes = argc > 1 ? std::atoi(argv[1]) : 10;
    if (minutes <= 0) {
        std::fprintf(stderr, "usage: ogg_open_bench [minutes]\n");
        return 2;
    }
    for (const char* tool : {"sox", "oggenc"})
        if (!Shell(std::string("command -v ") + tool)) {
            std::printf("ogg_open_bench: skipped, %s is missing\n", tool);
            return 0;
        }
    const char* tmp = std::getenv("TMPDIR");
    const std::filesystem::path dir = std::filesystem::path(tmp ? tmp : "/tmp") / "olva-ogg-open-bench";
    std::filesystem::create_directories(dir);
    const std::string plain = (dir / "long.ogg").string(), odd = (dir / "long-odd.ogg").string();

    std::printf("Preparing a %d-minute 44.1 kHz stereo OGG file...\n", minutes);
    // Piped, so that the source never takes room on the disk.
    Shell("sox -n -r 44100 -c 2 -b 16 -t wav - synth " + std::to_string(minutes * 60) +
          " sine 440 pinknoise vol 0.4 | oggenc -Q -q 4 - -o '" + plain + "'");
    const std::string bytes = ogg_pages::WithHeadersRepeatedAtANegativeGranule(ReadBytes(plain));
    if (bytes.empty()) {
        std::printf("ogg_open_bench: the encoder's pages are not as expected\n");
        std::filesystem::remove_all(dir);
        return 1;
    }
    std::ofstream(odd, std::ios::binary) << bytes;

    const std::string opener = whole_process::Beside("olva_open_file");
    const int runs = 5;
    for (int busy : {0, 4}) {
        busy_cores::TBusyCores load(busy);
        const char* state = busy ? "+4 busy" : "as is";
        const auto sox = [](const std::string& path) {
            return std::vector<std::string>{"sox", path, "-t", "f32", "/dev/null"};
        };
        Report("general reader / sox", state, whole_process::Compare({opener, plain}, sox(plain), runs),
               "engine", "sox");
        Report("format's own library / sox", state, whole_process::Compare({opener, odd}, sox(odd), runs),
               "engine", "sox");
        Report("format's own library / general reader", state,
               whole_process::Compare({opener, odd}, {opener, plain}, runs), "library", "general");
    }
    std::filesystem::remove_all(dir);
    return 0;
}
