// Peak memory and time of loading picture files through every road the program has: the GDI+ stand-in,
// the class library's picture by extension (with the user-interface library's registrations), and for
// PNG files the codec, the skin library's image and the picture library; beside them, the library's own
// tool as the reference (tiff2rgba for TIFF, djpeg for JPEG, gif2rgb for GIF: its whole process's peak).
// Each load runs in a child of its own, whose resident peak is reset when it starts, so that one road's
// memory never hides another's.
//   olva_bench_picture_roads FILE...
#include "bench/common/GdiPlusFileLoad.h"
#include "bench/common/InProcessTiming.h"
#include "imaging/picture/PngGraphic.h"
#include "imaging/png/PngPicture.h"
#include "imaging/png/SkinPngImage.h"
#include "platform/rtl/Exception.h"
#include "platform/vcl/Picture.h"
#include "platform/vcl/VclInit.h"
#include "platform/win/Presenter.h"
#include "ui/core/UiCoreInit.h"
#include "ui/core/platform/GdiPlusApi.h"
#include "ui/core/platform/GdiPlusClassesUnit.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

long StatusKilobytes(const char* key) {
    long value = -1;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof(line), f))
            if (std::strncmp(line, key, std::strlen(key)) == 0) value = std::atol(line + std::strlen(key));
        std::fclose(f);
    }
    return value;
}

// The result of one road: whether the picture loaded, its peak resident memory beyond what the process
// held before, and the time taken.
struct TRoadResult {
    bool Loaded = false;
    double PeakMegabytes = 0;
    double Milliseconds = 0;
    char Reason[200] = ""; // what the GDI+ stand-in said of a file it refused
};

TRoadResult RunRoad(const std::function<bool()>& load) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) { // the resident peak starts again here
            std::fputs("5", f);
            std::fclose(f);
        }
        const long before = StatusKilobytes("VmRSS:");
        bool loaded = false;
        const double ms = in_process::Milliseconds([&] {
            try {
                loaded = load();
            } catch (...) {
                loaded = false;
            }
        });
        TRoadResult r{loaded, double(StatusKilobytes("VmHWM:") - before) / 1024.0, ms, ""};
        const char* why = loaded ? nullptr : GdipLastLoadFailure();
        if (why) std::snprintf(r.Reason, sizeof(r.Reason), "%s", why);
        if (::write(pipeEnds[1], &r, sizeof(r)) != sizeof(r)) ::_exit(2);
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    TRoadResult r;
    if (::read(pipeEnds[0], &r, sizeof(r)) != sizeof(r)) r = {};
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return r;
}

// The reference tool's run on the file, its output thrown away: whether it ended well, its resident
// peak (the whole process's: a few megabytes of its own) and its time.
TRoadResult RunReference(const std::vector<std::string>& command) {
    std::fflush(nullptr);
    TRoadResult r;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        std::vector<char*> arguments;
        for (const std::string& a : command)
            arguments.push_back(const_cast<char*>(a.c_str()));
        arguments.push_back(nullptr);
        if (FILE* quiet = std::freopen("/dev/null", "w", stderr)) (void)quiet;
        ::execvp(arguments[0], arguments.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return r;
    r.Milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    r.Loaded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    r.PeakMegabytes = double(usage.ru_maxrss) / 1024.0;
    return r;
}

// The reference tool for a file's extension, writing to Scratch; empty where there is none.
std::vector<std::string> ReferenceCommand(const std::string& extension, const std::string& path,
                                          const std::string& scratch) {
    if (extension == ".tif" || extension == ".tiff") return {"tiff2rgba", "-c", "none", path, scratch};
    if (extension == ".jpg" || extension == ".jpeg") return {"djpeg", "-outfile", scratch, path};
    if (extension == ".gif") return {"gif2rgb", "-1", "-o", scratch, path};
    return {};
}

bool ThroughInterface(const std::string& path) {
    return GdiPlusFileWidth(path) > 0;
}

bool ThroughPicture(const std::string& path) {
    TPicture picture;
    picture.LoadFromFile(path);
    return picture.Width() > 0;
}

template <class TGraphicKind> bool ThroughGraphic(const std::string& path) {
    TGraphicKind graphic;
    graphic.LoadFromFile(path);
    return graphic.Width() > 0;
}

} // namespace

int main(int argc, char** argv) {
    olva::win::BindWindowSystemToThisThread();
    InitializeVcl();
    uiCoreInitialize();
    LoadGdiPlus();
    ovGdiPlusClassesStart();
    std::printf("%-44s %9s  %-9s %-8s %10s %10s  %s\n", "file", "bytes", "road", "result", "peak MB", "ms",
                "why");
    for (int i = 1; i < argc; ++i) {
        const std::string path = argv[i];
        std::string extension = std::filesystem::path(path).extension().string();
        for (char& c : extension)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        std::vector<std::pair<const char*, std::function<bool()>>> roads = {
            {"gdi+", [&] { return ThroughInterface(path); }},
            {"picture", [&] { return ThroughPicture(path); }},
        };
        if (extension == ".png") {
            roads.push_back({"codec", [&] { return ThroughGraphic<TPngPicture>(path); }});
            roads.push_back({"skin", [&] { return ThroughGraphic<TskPngImage>(path); }});
            roads.push_back({"piclib", [&] { return ThroughGraphic<TPNGGraphic>(path); }});
        }
        auto print = [&](const char* name, const TRoadResult& r) {
            std::printf("%-44s %9ju  %-9s %-8s %10.1f %10.1f  %s\n",
                        std::filesystem::path(path).filename().string().c_str(),
                        std::uintmax_t(std::filesystem::file_size(path)), name,
                        r.Loaded ? "loaded" : "refused", r.PeakMegabytes, r.Milliseconds, r.Reason);
        };
        for (const auto& [name, load] : roads)
            print(name, RunRoad(load));
        const std::string scratch =
            (std::filesystem::temp_directory_path() / ("olva-roads-" + std::to_string(::getpid()))).string();
        const std::vector<std::string> reference = ReferenceCommand(extension, path, scratch);
        if (!reference.empty()) {
            print(reference[0].c_str(), RunReference(reference));
            std::filesystem::remove(scratch);
        }
    }
    ovGdiPlusClassesEnd();
    uiCoreFinalize();
    return 0;
}
