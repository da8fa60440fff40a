#include "source/RecentFilesFile.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"

#include <algorithm>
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

// An entry is a full path without control characters.
bool IsPathEntry(const std::string& Line) {
    if (Line.empty() || Line.size() > PathLimit || Line.front() != '/') return false;
    return std::none_of(Line.begin(), Line.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20; });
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
        if (IsPathEntry(line)) lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::string FileText(const std::vector<std::string>& Lines) {
    std::string text;
    for (const std::string& line : Lines)
        text += line + "\r\n";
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
