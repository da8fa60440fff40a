/*
 * Puts a density announcement on the X server through outside tools and polls until the program's
 * own reader reports it. Make checks for a server and the tool, then builds one of two sources and
 * has it announce the first value. One source pipes a resource line into xrdb; the other writes a
 * settings file and keeps an xsettingsd child running on it. A successful Announce shows only that
 * the tool was run or signalled, so SeenAs does the waiting.
 */
#include "tests/support/DesktopDensitySource.h"

#include "platform/win/DesktopDensity.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace desktop_density_source_detail {

bool Installed(const std::string& Tool) {
    return std::system(("command -v " + Tool + " >/dev/null 2>&1").c_str()) == 0;
}

class TResources : public TDesktopDensitySource {
public:
    ~TResources() override { std::system("xrdb -remove >/dev/null 2>&1"); }
    bool Announce(int Dpi) override {
        // The shell's printf expands the escapes, so 120 arrives as "Xft.dpi:", a tab and 120. The
        // pipeline's status is that of xrdb, its last command.
        return std::system(("printf 'Xft.dpi:\\t" + std::to_string(Dpi) + "\\n' | xrdb -merge").c_str()) == 0;
    }
};

class TSettingsManager : public TDesktopDensitySource {
public:
    TSettingsManager()
        : FConfig(std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/olva-xsettingsd-" +
                  std::to_string(::getpid()) + ".conf") {}
    ~TSettingsManager() override {
        // The zero check matters: kill with process id 0 would signal the test's whole process
        // group. Waiting reaps the child, so it has ended before its settings file is removed.
        if (FPid > 0) {
            ::kill(FPid, SIGTERM);
            ::waitpid(FPid, nullptr, 0);
        }
        std::remove(FConfig.c_str());
    }
    bool Announce(int Dpi) override {
        {
            // The inner block closes the file, which flushes it, before the manager is signalled
            // or started and reads it.
            std::ofstream config(FConfig, std::ios::trunc);
            // Xft/DPI counts in 1024ths of a dot per inch: 120 is written as 122880.
            config << "Xft/DPI " << Dpi * 1024 << "\nNet/ThemeName \"Adwaita\"\n";
            if (!config) return false;
        }
        // A running manager reads its settings again on SIGHUP and tells its clients.
        if (FPid > 0) return ::kill(FPid, SIGHUP) == 0;
        const char* argv[] = {"xsettingsd", "-c", FConfig.c_str(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int failed =
            posix_spawnp(&FPid, "xsettingsd", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        // A failed spawn leaves the process id unspecified; zero keeps the destructor from
        // signalling it and lets a later Announce try to start again.
        if (failed != 0) FPid = 0;
        return failed == 0;
    }

private:
    std::string FConfig;
    pid_t FPid = 0;
};

} // namespace desktop_density_source_detail

bool TDesktopDensitySource::SeenAs(int Dpi) const {
    olva::win::TDesktopDensity reader;
    // The deadline is looked at only after a reading that differs, so at least one reading is
    // made.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (reader.Read() != Dpi) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // The manager's start or reload takes what it takes: asked again in a moment.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::unique_ptr<TDesktopDensitySource> TDesktopDensitySource::Make(TDensityAnnouncement Kind, int Dpi,
                                                                   std::string& Missing) {
    using namespace desktop_density_source_detail;
    if (!olva::win::TDesktopDensity().Connected()) {
        Missing = "no X server";
        return nullptr;
    }
    const std::string tool = Kind == TDensityAnnouncement::Resources ? "xrdb" : "xsettingsd";
    if (!Installed(tool)) {
        Missing = tool + " is not installed";
        return nullptr;
    }
    std::unique_ptr<TDesktopDensitySource> source;
    if (Kind == TDensityAnnouncement::Resources)
        source = std::make_unique<TResources>();
    else
        source = std::make_unique<TSettingsManager>();
    // Returning null here destroys the source, so its destructor still cleans up after the failed
    // announcement.
    if (!source->Announce(Dpi)) {
        Missing = tool + " did not run";
        return nullptr;
    }
    return source;
}

std::string DensityAnnouncementName(TDensityAnnouncement Kind) {
    return Kind == TDensityAnnouncement::Resources ? "resources" : "xsettings";
}
