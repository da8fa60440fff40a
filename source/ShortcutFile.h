// The user's key assignments, stored in "Shortcut201201.dat" in the data folder: one section per main
// window command, in command order ("Action" + n), each with a "Shortcut" key. Sections are matched by
// their order, not by their names.
#pragma once

#include "platform/vcl/ShortCuts.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

inline constexpr const char* ShortcutFileName = "Shortcut201201.dat";

// The "Shortcut" text of every section, in file order (empty where the key is missing), of the file's
// well-formed part (IniFileAccess.h: junk lines and sections with a junk header are left out); nothing
// when the file is missing, cannot be read, is far too large or holds nothing but junk.
std::optional<std::vector<std::string>> ReadShortcutSections(const std::string& path);

// One text per command: section i gives command i; commands beyond the last section get the empty
// text, sections beyond the last command are ignored.
std::vector<std::string> ShortcutTextsForCommands(const std::vector<std::string>& sections,
                                                  std::size_t commandCount);

// What the shortcut editors start from: one text per command, section i's for command i in its text form
// (a text that names no key reads as none), and for the commands the file has no section for (all of
// them when the file is missing) the key the command has now, from `current`.
std::vector<std::string> ShortcutTextsForEditing(const std::string& path,
                                                 const std::vector<std::string>& current);

// The shortcut of each of `commandCount` commands as the file gives it (0 for none). Nothing when the
// file is missing, so that the commands keep the keys they have.
std::optional<std::vector<TShortCut>> LoadCommandShortcuts(const std::string& path, std::size_t commandCount);

// Replaces the file with exactly one section per text, "Action1" .. "ActionN", in order. Raises
// EIniFileException "Unable to write to <path>" on failure; the old file then stays as it was.
void WriteShortcutFile(const std::string& path, const std::vector<std::string>& texts);

// At start: when the file is missing or holds nothing but junk, writes the commands' built-in keys; when
// it holds junk beside well-formed sections, writes back only those. Returns whether it wrote.
bool SaveDefaultShortcuts(const std::string& path);
