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

// The file types of the dialogs that choose a sound file to open ("name|patterns|..."): every supported
// extension together first, then each kind of file on its own.
const char* AudioOpenFilter();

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

// A file name made from a title or a name the user gave (a CD track's title, a region's name), keeping all
// of it that a name can hold: a '/' (which would make the rest a folder), a NUL (which ends a name) and
// the control characters (a line break) become `replacement`; the controls and marks that steer the direction
// of text are left out (unseen, they would make the name read in another order than it is); blanks at either
// end and dots at the start (which would hide the file) go; and a name longer than a file system takes, with
// room left for an extension and a number that makes it unique, is cut after a whole character. Empty when
// nothing is left.
std::string FileNameFromTitle(std::string_view title, std::string_view replacement = "_");

// The name a save dialog proposes for a document named `path`: without its extension when that is a sound
// file's, so that the dialog adds the one of the type chosen. A name with a dot in it otherwise ("Mr. Blue
// Sky", "Vol. 2", as a CD track's title) is proposed whole with `extension` after it: the dialog would
// take the words after the dot for an extension, and cutting them would lose them.
std::string NameForSaveDialog(const std::string& path, const std::string& extension);

// Where the first space is, counting from 1; the length of the text if there is no space.
int FirstSpacePosition(std::string_view text);
