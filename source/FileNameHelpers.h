// Path and file-name routines shared by the windows: folder separators, extensions, free output names
// and names cleaned of characters that file names must not hold.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// The path with a folder separator ("/") at its end, added only when missing. An empty path stays
// empty: it names no folder, and a lone separator would turn it into the root folder.
std::string AddTrailingBackslash(const std::string& path);

// Whether an extension (dot included, case ignored) belongs to a sound file we can open; the list is
// in FileNameHelpers.cpp.
bool IsSupportedAudioExt(std::string_view extension);

// The extension of the file-name part of a path, with its dot, or empty when it has none. A dot in
// a folder name, or the leading dot of a hidden file's name, starts no extension.
std::string ExtractFileExtension(const std::string& path);

// Drops the extension from the last path component (a dot in a folder name is not an extension).
std::string StripExtension(const std::string& path);

// `folder` + `name` when no such entry exists, else the first free "stem(i).ext" for i = 1, 2, ...
// The result never names an existing file, folder or link.
std::string UniqueFileName(const std::string& name, const std::string& folder);
// The same search with the existence test given by the caller.
std::string UniqueFileName(const std::string& name, const std::string& folder,
                           const std::function<bool(const std::string& path)>& exists);

// Every character not allowed in file names (\ / : * ? " < > |) replaced by `replacement`. The
// replacement text itself is not scanned again.
std::string CleanFileName(std::string_view text, std::string_view replacement);

// Where the first space is, counting from 1; the length of the text if there is no space.
int FirstSpacePosition(std::string_view text);
