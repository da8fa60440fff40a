#include "source/SystemFolders.h"

#include "platform/rtl/Paths.h"

#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <unistd.h>

namespace system_folders_detail {

constexpr int PlatformMajorVersion = 6;

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string HomeFolder() {
    std::string home = Environment("HOME");
    if (!home.empty()) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "/";
}

std::string WithoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The per-user data folder is "OLVA" inside the configuration root.
std::string ConfigRoot() {
    const std::string dataFolder = GetUserDataFolder();
    const std::size_t slash = dataFolder.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : dataFolder.substr(0, slash);
}

// The desktop's music folder as its folders file names it (the file the desktop's own tools read and
// write: lines XDG_MUSIC_DIR="$HOME/Music" or an absolute path in quotes), read here rather than asked of
// a helper program, which would cost the start-up a shell and a process; empty when it names none.
std::string DesktopMusicFolder() {
    std::ifstream in(ConfigRoot() + "/user-dirs.dirs");
    const std::string key = "XDG_MUSIC_DIR=\"";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key, 0) != 0) continue;
        const std::size_t end = line.find('"', key.size());
        if (end == std::string::npos) return {};
        std::string value = line.substr(key.size(), end - key.size());
        if (value.rfind("$HOME", 0) == 0) value = WithoutTrailingSeparators(HomeFolder()) + value.substr(5);
        return !value.empty() && value.front() == '/' ? value : std::string();
    }
    return {};
}

std::string MusicFolder() {
    const std::string desktop = DesktopMusicFolder();
    if (!desktop.empty()) return WithoutTrailingSeparators(desktop);
    return WithoutTrailingSeparators(HomeFolder()) + "/Music";
}

} // namespace system_folders_detail

std::string ShellFolderPath(const std::string& entryName) {
    using namespace system_folders_detail;
    if (entryName == "AppData") return ConfigRoot();
    if (entryName == "My Music") return MusicFolder();
    return WithoutTrailingSeparators(HomeFolder());
}

std::string DataFolderPath() {
    return GetUserDataFolder() + "/";
}

std::string SystemFolderPath() {
    return "/usr/bin";
}

bool IsWindowsVistaOrLater() {
    return system_folders_detail::PlatformMajorVersion > 5;
}
