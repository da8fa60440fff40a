// Opening and writing back the program's INI files (settings, favourites, shortcuts) with the rules
// they share: an unreadable file reads as empty but is never written over, a file far larger than any of
// them can be is neither parsed nor written over, and a failed write raises "Unable to write to <path>"
// and leaves the old file as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TMemIniFile;

// The largest INI file of the program that is read: hundreds of times what any of them holds. Parsing a
// larger one would hold up the start for seconds, for nothing but junk.
inline constexpr std::uintmax_t MaxIniFileBytes = std::uintmax_t(1) << 20;

// The file's content; raises EIniFileException when it exists but cannot be read, or is larger than
// MaxIniFileBytes. A missing file gives an empty one.
std::unique_ptr<TMemIniFile> LoadIniFile(const std::string& path);

// The file's content for reading; an unreadable, too large or missing file gives an empty one.
std::unique_ptr<TMemIniFile> OpenIniForReading(const std::string& path);

// The file's content for changing and writing back; raises EIniFileException "Unable to write to
// <path>" when an existing file cannot be read or is too large (writing would lose it).
std::unique_ptr<TMemIniFile> OpenIniForWriting(const std::string& path);

// Writes the file; raises EIniFileException "Unable to write to <path>" on any failure.
void WriteIniFile(TMemIniFile& ini);

// The section names in file order, each once.
std::vector<std::string> IniSectionNames(TMemIniFile& ini);

// The message of a failed write.
std::string UnableToWriteMessage(const std::string& path);

// Whether a line of an INI file is clean text: well-formed UTF-8 without control characters (tabs
// allowed).
bool IsCleanIniText(const std::string& line);

// The well-formed part of the content: the sections whose header is clean text and whose name
// `keepSection` accepts, and in them the blank lines and the clean lines that are a key ("name=value"
// with a name) or a comment; lines before the first section and every other line go. A new document
// under the same file name, or nothing when the content is well-formed throughout (it then keeps its
// bytes).
std::unique_ptr<TMemIniFile> WellFormedPart(TMemIniFile& ini,
                                            const std::function<bool(const std::string&)>& keepSection);

// A file larger than MaxIniFileBytes is moved aside (to "<path>.too-large", or "-2" ... "-9" after it
// when that is taken), so that the program goes on with a fresh file and the user keeps what was there.
// Returns the message that says so, naming the file as `what` and ending with `outcome` (what the
// program does without it), or nothing when the file is within the limit.
std::optional<std::string> SetAsideTooLargeIniFile(const std::string& path, const std::string& what,
                                                   const std::string& outcome);
