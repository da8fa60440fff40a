// Reading and writing the settings file ("system201201.dat", kept in the user's data folder). Section
// SYSTEM holds the settings record; view options are written as they change (on a writer thread); the
// main window's position is stored there too.
#pragma once

#include <functional>
#include <memory>
#include <string>

class TMemIniFile;
struct TGlobalVars;

inline constexpr const char* SettingsFileName = "system201201.dat";

// The settings file's full path in the per-user data folder, which is created when missing; when it
// cannot be created the file lies in the configuration root instead, where that root exists (otherwise
// the data folder's path, which cannot be written, is named all the same).
std::string SettingsFilePath();

// Loads the record from `path`, key by key; a key that is absent leaves its field unchanged. Byte-sized
// fields take the low 8 bits of what is stored, and a list index out of its list's range is ignored.
// Returns true when the file existed and was read. A missing file is
// created from the record (SaveSettings) and gives false; an unreadable one is left alone and gives
// false.
bool LoadSettings(TGlobalVars& vars, const std::string& path);
bool LoadSettings(TGlobalVars& vars);

// The file's content for changing and writing back, with only its well-formed lines of the sections the
// program reads (the record, "FormPos", and the view sections "Horizontal", "Vertical" and "WaveMode"):
// junk and the sections of nobody are not written back. Raises as OpenIniForWriting does.
std::unique_ptr<TMemIniFile> OpenSettingsForWriting(const std::string& path);

// Writes every key of the record into section SYSTEM, in file order, keeping the other well-formed lines
// of the sections the program reads. Raises EIniFileException "Unable to write to <path>" when the file
// cannot be written; the old file then stays as it was.
void SaveSettings(const TGlobalVars& vars, const std::string& path);
void SaveSettings(const TGlobalVars& vars);

// Write one value into the settings file at once (the view commands' keys).
void WriteSettingInteger(const std::string& section, const std::string& key, int value,
                         const std::string& path = SettingsFilePath());
void WriteSettingString(const std::string& section, const std::string& key, const std::string& value,
                        const std::string& path = SettingsFilePath());
void WriteSettingBool(const std::string& section, const std::string& key, bool value,
                      const std::string& path = SettingsFilePath());

// Runs `write` (one of the writes above, given its path) on the settings writer's thread, after the
// writes asked for before it, and returns at once: for the view options, which the window must not wait
// for the disk to change. Every other read or write of the settings file here waits for these first.
void WriteSettingLater(std::function<void()> write);
// Runs `write` on the settings writer's thread after the writes asked for before it and returns once it
// has ended, calling `whileWaiting` every few milliseconds meanwhile; what `write` raised is raised here.
// For a dialog's OK, which says a failure at once and stays open, but must not freeze while the disk
// catches up.
void WriteSettingAndWait(std::function<void()> write, const std::function<void()>& whileWaiting);
// Returns once the writes asked for with WriteSettingLater have ended.
void WaitForSettingWrites();
// The message of the first of those writes that failed since the last call; empty when none did.
std::string TakeLaterSettingWriteFailure();

// Read one value of the settings file; a missing file or key, or a bad number, gives the default.
int ReadSettingInteger(const std::string& section, const std::string& key, int defaultValue,
                       const std::string& path = SettingsFilePath());
bool ReadSettingBool(const std::string& section, const std::string& key, bool defaultValue,
                     const std::string& path = SettingsFilePath());
