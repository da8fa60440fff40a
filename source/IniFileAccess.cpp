/*
 * Loads, filters and writes back INI files, with a size check ahead of any parsing. LoadIniFile
 * does the check and the parsing; the two Open functions wrap it and differ only in what a failure
 * becomes, an empty document or an exception. WellFormedPart and SetAsideTooLargeIniFile handle
 * damaged and oversized files, and the caller has to call them itself, since loading does neither.
 */
#include "source/IniFileAccess.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Utf8.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace ini_file_access_detail {

// False also for a missing path, for anything but a regular file and when the size cannot be read;
// `size` is meaningful only when the result is true.
bool TooLarge(const std::string& path, std::uintmax_t& size) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    size = std::filesystem::file_size(path, error);
    return !error && size > MaxIniFileBytes;
}

// Counts 1048576 bytes to the megabyte, so 1572864 bytes give "1.5".
std::string Megabytes(std::uintmax_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", double(bytes) / double(std::uintmax_t(1) << 20));
    return text;
}

// A section header's name, or nothing for any other line.
std::optional<std::string> HeaderName(const std::string& trimmed) {
    // The length test keeps a lone "[" or "]" from being cut as a header; "[]" passes and yields
    // an empty name, which WellFormedPart turns down.
    if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']') return std::nullopt;
    return Trim(trimmed.substr(1, trimmed.size() - 2));
}

bool WellFormedInSection(const std::string& trimmed) {
    if (trimmed.empty() || trimmed.front() == ';') return true;
    const std::size_t equals = trimmed.find('=');
    // "name=" passes with its empty value, while "=value" and a line without "=" do not.
    return equals != std::string::npos && !Trim(trimmed.substr(0, equals)).empty();
}

} // namespace ini_file_access_detail

std::string UnableToWriteMessage(const std::string& path) {
    return "Unable to write to " + path;
}

std::unique_ptr<TMemIniFile> LoadIniFile(const std::string& path) {
    std::uintmax_t size = 0;
    if (ini_file_access_detail::TooLarge(path, size))
        throw EIniFileException("\"" + path + "\" is " + ini_file_access_detail::Megabytes(size) +
                                " MB, more than the program reads");
    return std::make_unique<TMemIniFile>(path);
}

std::unique_ptr<TMemIniFile> OpenIniForReading(const std::string& path) {
    try {
        return LoadIniFile(path);
    } catch (const Exception&) {
        // The empty document gets no file name, so it is not tied to the file that could not be
        // read.
        return std::make_unique<TMemIniFile>(std::string());
    }
}

std::unique_ptr<TMemIniFile> OpenIniForWriting(const std::string& path) {
    try {
        return LoadIniFile(path);
    } catch (const Exception&) {
        throw EIniFileException(UnableToWriteMessage(path));
    }
}

void WriteIniFile(TMemIniFile& ini) {
    try {
        ini.UpdateFile();
    } catch (const Exception&) {
        throw EIniFileException(UnableToWriteMessage(ini.FileName()));
    }
}

std::vector<std::string> IniSectionNames(TMemIniFile& ini) {
    TStringList sections;
    ini.ReadSections(sections);
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(sections.Count()));
    for (int i = 0; i < sections.Count(); ++i)
        names.push_back(sections[i]);
    return names;
}

bool IsCleanIniText(const std::string& line) {
    for (std::size_t pos = 0; pos < line.size();) {
        const std::size_t start = pos;
        const char32_t c = Utf8Next(line, pos);
        // A malformed byte decodes to the replacement character one byte at a time; the character
        // itself takes three.
        if (c == kReplacementChar && pos - start != 3) return false;
        // Refuses the control characters below 0x20 except the tab, and those from 0x7F to 0x9F;
        // 0xA0 is the first one allowed again.
        if ((c < 0x20 && c != '\t') || (c >= 0x7F && c < 0xA0)) return false;
    }
    return true;
}

std::unique_ptr<TMemIniFile> WellFormedPart(TMemIniFile& ini,
                                            const std::function<bool(const std::string&)>& keepSection) {
    using namespace ini_file_access_detail;
    TStringList lines;
    ini.GetStrings(lines);
    TStringList kept;
    bool inKeptSection = false;
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string& line = lines[i];
        const std::string trimmed = Trim(line);
        const bool clean = IsCleanIniText(line);
        if (const std::optional<std::string> name = HeaderName(trimmed)) {
            // A refused header also ends the section before it; otherwise the keys below it would
            // be taken into that earlier section.
            inKeptSection = clean && !name->empty() && keepSection(*name);
            if (inKeptSection) kept.Add(line);
        } else if (inKeptSection && clean && WellFormedInSection(trimmed)) {
            kept.Add(line);
        }
    }
    // Lines are only dropped, never altered, so equal counts mean that nothing was lost.
    if (kept.Count() == lines.Count()) return nullptr;
    // A new document, so that the program's own line breaks replace whatever the junk began with.
    auto part = std::make_unique<TMemIniFile>(std::string{});
    part->SetStrings(kept);
    // The name is set without reloading, which would replace the kept lines with the file's old
    // content.
    part->Rename(ini.FileName(), false);
    return part;
}

std::optional<std::string> SetAsideTooLargeIniFile(const std::string& path, const std::string& what,
                                                   const std::string& outcome) {
    using namespace ini_file_access_detail;
    std::uintmax_t size = 0;
    if (!TooLarge(path, size)) return std::nullopt;
    const std::string told = what + " \"" + path + "\" is " + Megabytes(size) +
                             " MB, far more than it can hold (at most " + Megabytes(MaxIniFileBytes) +
                             " MB), and was not read";
    for (int n = 1; n <= 9; ++n) {
        const std::string aside = path + ".too-large" + (n > 1 ? "-" + std::to_string(n) : "");
        std::error_code error;
        // A rename can replace an existing file, so a name in use is skipped, and so is one that
        // cannot be checked.
        if (std::filesystem::exists(aside, error) || error) continue;
        std::filesystem::rename(path, aside, error);
        if (!error) return told + ". It is kept as \"" + aside + "\"; " + outcome + ".";
        // A failed rename is not tried again under another name; the message below then reports
        // the file as still in place, as it does when all nine names are passed over.
        break;
    }
    return told + "; " + outcome + ", and nothing is saved to it while it is there.";
}
