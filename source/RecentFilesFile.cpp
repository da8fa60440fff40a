#include "source/RecentFilesFile.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace recent_files_detail {

// More than the entries can fill: a larger file is damaged or not ours, and only its start is read.
constexpr std::size_t ReadLimitBytes = 64 * 1024;
// A path longer than the system takes is no path.
constexpr std::size_t PathLimit = 4096;

// The start of a line that holds a path as a file URL.
constexpr std::string_view UrlStart = "file://";

bool IsControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// An entry written as itself is a full path without control characters.
bool IsPathEntry(const std::string& Line) {
    if (Line.empty() || Line.size() > PathLimit || Line.front() != '/') return false;
    return std::none_of(Line.begin(), Line.end(), IsControl);
}

// Characters a file URL's path carries as they are; every other byte is percent-encoded.
bool KeptInUrl(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
           std::string_view("/-._~!$&'()*+,;=:@").find(c) != std::string_view::npos;
}

// The line a path is written as.
std::string LineOf(const std::string& Path) {
    if (std::none_of(Path.begin(), Path.end(), IsControl)) return Path;
    static const char Hex[] = "0123456789ABCDEF";
    std::string line(UrlStart);
    for (char c : Path) {
        const auto byte = static_cast<unsigned char>(c);
        if (KeptInUrl(c)) {
            line += c;
        } else {
            line += '%';
            line += Hex[byte >> 4];
            line += Hex[byte & 0xF];
        }
    }
    return line;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The path a line holds; nothing for a line that holds none.
std::optional<std::string> PathOfLine(const std::string& Line) {
    if (IsPathEntry(Line)) return Line;
    if (Line.compare(0, UrlStart.size(), UrlStart) != 0) return std::nullopt;
    std::string path;
    for (std::size_t i = UrlStart.size(); i < Line.size(); ++i) {
        if (Line[i] != '%') {
            if (IsControl(Line[i])) return std::nullopt;
            path += Line[i];
            continue;
        }
        const int high = i + 2 < Line.size() ? HexValue(Line[i + 1]) : -1;
        const int low = i + 2 < Line.size() ? HexValue(Line[i + 2]) : -1;
        if (high < 0 || low < 0) return std::nullopt;
        path += static_cast<char>(high * 16 + low);
        i += 2;
    }
    // A name holds any byte but the zero; a path is a full one, of a length a path can have.
    if (path.empty() || path.front() != '/' || path.size() > PathLimit ||
        path.find('\0') != std::string::npos)
        return std::nullopt;
    return path;
}

// The file's first bytes, one more than are read for entries so that a longer file shows; nothing when it
// cannot be read.
std::optional<std::string> ReadStart(const std::string& Path) {
    // Not blocking: a named pipe in the file's place would hold the start up waiting for a writer.
    const int fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    std::string bytes(ReadLimitBytes + 1, '\0');
    std::size_t got = 0;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    while (ok && got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    bytes.resize(got);
    return bytes;
}

std::vector<std::string> Entries(std::string_view bytes) {
    std::vector<std::string> lines;
    bytes = bytes.substr(0, ReadLimitBytes);
    std::size_t start = 0;
    while (start < bytes.size() && static_cast<int>(lines.size()) < RecentFilesLimit) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string line(bytes.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (std::optional<std::string> path = PathOfLine(line)) lines.push_back(std::move(*path));
        start = end + 1;
    }
    return lines;
}

std::string FileText(const std::vector<std::string>& Lines) {
    std::string text;
    for (const std::string& line : Lines)
        text += LineOf(line) + "\r\n";
    return text;
}

} // namespace recent_files_detail

std::vector<std::string> ReadRecentFilesFile(const std::string& Path) {
    using namespace recent_files_detail;
    const std::optional<std::string> bytes = ReadStart(Path);
    return bytes ? Entries(*bytes) : std::vector<std::string>{};
}

bool CleanRecentFilesFile(const std::string& Path) {
    using namespace recent_files_detail;
    const std::optional<std::string> bytes = ReadStart(Path);
    if (!bytes) return false;
    const std::string clean = FileText(Entries(*bytes));
    if (clean == *bytes) return false;
    if (!WriteFileAtomically(Path, clean)) throw EFCreateError("Cannot create file " + Path);
    return true;
}

void WriteRecentFilesFile(const std::string& Path, const std::vector<std::string>& Lines) {
    if (!WriteFileAtomically(Path, recent_files_detail::FileText(Lines)))
        throw EFCreateError("Cannot create file " + Path);
}

std::vector<std::string> MergedRecentFiles(const std::vector<std::string>& Ours,
                                           const std::vector<std::string>& OnDisk,
                                           const std::set<std::string>& Dropped) {
    std::vector<std::string> merged;
    const auto add = [&merged](const std::string& Entry) {
        if (static_cast<int>(merged.size()) < RecentFilesLimit &&
            std::find(merged.begin(), merged.end(), Entry) == merged.end())
            merged.push_back(Entry);
    };
    for (const std::string& entry : Ours)
        add(entry);
    for (const std::string& entry : OnDisk)
        if (Dropped.count(entry) == 0) add(entry);
    return merged;
}
