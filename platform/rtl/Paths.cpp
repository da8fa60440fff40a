#include "platform/rtl/Paths.h"

#include "platform/rtl/FileNames.h"

#include <cstdlib>
#include <filesystem>
#include <limits.h>
#include <pwd.h>
#include <unistd.h>

namespace paths_detail {

// An environment variable that names an absolute folder; relative values are ignored, as the
// base-directory convention asks.
std::string AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') return {};
    return ExcludeTrailingPathDelimiter(value);
}

std::string HomeFolder() {
    std::string home = AbsoluteFromEnvironment("HOME");
    if (!home.empty()) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "/";
}

// "<base>/OLVA" of a base-directory variable, or of its default below the home folder.
std::string ProgramFolderIn(const char* variable, const char* homeDefault) {
    std::string base = AbsoluteFromEnvironment(variable);
    if (base.empty()) base = IncludeTrailingPathDelimiter(HomeFolder()) + homeDefault;
    return IncludeTrailingPathDelimiter(base) + "OLVA";
}

} // namespace paths_detail

std::string GetUserDataFolder() {
    return paths_detail::ProgramFolderIn("XDG_CONFIG_HOME", ".config");
}

std::string GetUserStateFolder() {
    return paths_detail::ProgramFolderIn("XDG_STATE_HOME", ".local/state");
}

std::string GetUserCacheFolder() {
    return paths_detail::ProgramFolderIn("XDG_CACHE_HOME", ".cache");
}

std::string GetUserRuntimeFolder() {
    const std::string base = paths_detail::AbsoluteFromEnvironment("XDG_RUNTIME_DIR");
    return base.empty() ? std::string() : IncludeTrailingPathDelimiter(base) + "OLVA";
}

std::string GetTempFolder() {
    std::string folder = paths_detail::AbsoluteFromEnvironment("TMPDIR");
    return folder.empty() ? "/tmp" : folder;
}

std::string GetProgramFile() {
    // However deep the program lies: the link is read whole.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.string();
}

std::string GetProgramFolder() {
    return ExtractFileDir(GetProgramFile());
}

std::string GetCurrentDir() {
    // However deep the folder lies: the C library sizes the answer itself.
    char* folder = ::getcwd(nullptr, 0);
    if (folder == nullptr) return {};
    std::string text = folder;
    std::free(folder);
    return text;
}
