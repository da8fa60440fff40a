#include "source/FileNameHelpers.h"

#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Utf8.h"

#include <array>
#include <string_view>
#include <sys/stat.h>

namespace file_name_detail {

// The engine reads each of these by what the file holds, not by its name: an Ogg file may hold Vorbis,
// Opus or FLAC, an MPEG-4 file AAC or ALAC (or a video's sound track).
constexpr std::array<std::string_view, 26> SupportedExtensions{
    ".wav",  ".mp3",  ".mp2",  ".mpga", ".wma",  ".ogg",  ".cda", ".vox",  ".raw",
    ".g721", ".g723", ".g726", ".aif",  ".aiff", ".aifc", ".mpc", ".flac", ".opus",
    ".oga",  ".m4a",  ".mp4",  ".aac",  ".au",   ".snd",  ".w64", ".caf"};

// The open dialogs' list of file types; its first entry names every extension above.
constexpr const char* OpenFilter =
    "All Supported Formats|*.wav;*.mp3;*.mp2;*.mpga;*.wma;*.ogg;*.cda;*.vox;*.raw;*.g721;*.g723;*.g726;*.aif;"
    "*.aiff;*.aifc;*.mpc;*.flac;*.opus;*.oga;*.m4a;*.mp4;*.aac;*.au;*.snd;*.w64;*.caf|"
    "Wave Files (*.wav)|*.wav|MPEG Layer 3 Files (*.mp3;*.mp2;*.mpga)|*.mp3;*.mp2;*.mpga|"
    "Windows Media Audio Files (*.wma)|*.wma|OGG Vorbis Audio Files (*.ogg)|*.ogg|"
    "FLAC Files (*.flac)|*.flac|Opus Files (*.opus;*.oga)|*.opus;*.oga|"
    "MPEG-4 Audio Files (*.m4a;*.mp4;*.aac)|*.m4a;*.mp4;*.aac|CD Audio Tracks (*.cda)|*.cda|"
    "Dialogic VOX Files (*.vox)|*.vox|RAW Audio Files (*.raw)|*.raw|"
    "G.72x Audio Files (*.g721;*.g723;*.g726)|*.g721;*.g723;*.g726|"
    "AIFF Apple Audio Files (*.aif;*.aiff;*.aifc)|*.aif;*.aiff;*.aifc|MPC Audio Files (*.mpc)|*.mpc|"
    "Sun/NeXT Audio Files (*.au;*.snd)|*.au;*.snd|Wave64 Files (*.w64)|*.w64|"
    "Core Audio Files (*.caf)|*.caf";

constexpr std::string_view ForbiddenChars = "\\/:*?\"<>|";

// The longest name the usual file systems take is 255 bytes; the rest is room for an extension and
// "(n)".
constexpr std::size_t LongestTitleName = 240;

// Position of the dot that starts the extension, or npos.
std::size_t ExtensionStart(const std::string& path) {
    std::size_t nameStart = path.find_last_of('/');
    nameStart = nameStart == std::string::npos ? 0 : nameStart + 1;
    std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || dot <= nameStart) return std::string::npos;
    return dot;
}

// Any entry at all counts, also a folder or a link that points nowhere.
bool EntryExists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

} // namespace file_name_detail

std::string AddTrailingBackslash(const std::string& path) {
    if (path.empty() || path.back() == '/') return path;
    return path + '/';
}

bool IsSupportedAudioExt(std::string_view extension) {
    for (std::string_view supported : file_name_detail::SupportedExtensions)
        if (SameText(extension, supported)) return true;
    return false;
}

const char* AudioOpenFilter() {
    return file_name_detail::OpenFilter;
}

std::string ExtractFileExtension(const std::string& path) {
    std::size_t dot = file_name_detail::ExtensionStart(path);
    return dot == std::string::npos ? std::string() : path.substr(dot);
}

std::string StripExtension(const std::string& path) {
    std::size_t dot = file_name_detail::ExtensionStart(path);
    return dot == std::string::npos ? path : path.substr(0, dot);
}

std::string UniqueFileName(const std::string& name, const std::string& folder) {
    return UniqueFileName(name, folder, file_name_detail::EntryExists);
}

std::string UniqueFileName(const std::string& name, const std::string& folder,
                           const std::function<bool(const std::string& path)>& exists) {
    const std::string base = AddTrailingBackslash(folder);
    std::string candidate = base + name;
    if (!exists(candidate)) return candidate;
    const std::string stem = StripExtension(name);
    const std::string extension = ExtractFileExtension(name);
    // No upper bound: a folder cannot hold more entries than a 64-bit counter can number.
    for (unsigned long long i = 1;; ++i) {
        candidate = base + stem + "(" + std::to_string(i) + ")" + extension;
        if (!exists(candidate)) return candidate;
    }
}

std::string CleanFileName(std::string_view text, std::string_view replacement) {
    std::string cleaned;
    cleaned.reserve(text.size());
    for (char c : text) {
        if (file_name_detail::ForbiddenChars.find(c) != std::string_view::npos)
            cleaned.append(replacement);
        else
            cleaned.push_back(c);
    }
    return cleaned;
}

std::string FileNameFromTitle(std::string_view title, std::string_view replacement) {
    std::string name;
    name.reserve(title.size());
    for (std::size_t pos = 0; pos < title.size();) {
        const std::size_t start = pos;
        const char32_t c = Utf8Next(title, pos);
        if (c == '/' || c < 0x20 || c == 0x7F)
            name.append(replacement);
        else if (!IsBidiControl(c)) // unseen, it would make the name read in another order
            name.append(title.substr(start, pos - start));
    }
    const std::size_t first = name.find_first_not_of(" .");
    if (first == std::string::npos) return {};
    name.erase(0, first);
    name.erase(name.find_last_not_of(' ') + 1);
    name.resize(Utf8Prefix(name, file_name_detail::LongestTitleName).size());
    name.erase(name.find_last_not_of(' ') + 1); // a cut may end on a blank
    return name;
}

std::string NameForSaveDialog(const std::string& path, const std::string& extension) {
    const std::string current = ExtractFileExtension(path);
    if (current.empty()) return path;
    return IsSupportedAudioExt(current) ? StripExtension(path) : path + extension;
}

int FirstSpacePosition(std::string_view text) {
    std::size_t blank = text.find(' ');
    return blank == std::string_view::npos ? static_cast<int>(text.size()) : static_cast<int>(blank) + 1;
}
