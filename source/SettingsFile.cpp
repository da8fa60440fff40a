#include "source/SettingsFile.h"

#include "cd/Cddb.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/StrUtils.h"
#include "source/FileNameHelpers.h"
#include "source/GlobalVars.h"
#include "source/IniFileAccess.h"
#include "source/SettingsKeys.h"
#include "source/SettingsWriteQueue.h"
#include "source/SystemFolders.h"

#include <filesystem>
#include <system_error>
#include <type_traits>

namespace settings_file_detail {

bool InRange(const TSettingKey& key, int value) {
    return !key.HasRange() || (value >= key.Min && value <= key.Max);
}

void ReadKey(TMemIniFile& ini, const TSettingKey& key, TGlobalVars& vars) {
    std::visit(
        [&](auto field) {
            using T = std::remove_reference_t<decltype(vars.*field)>;
            if constexpr (std::is_same_v<T, std::string>) {
                vars.*field = ini.ReadString(SettingsSection, key.Key, vars.*field);
            } else if constexpr (std::is_same_v<T, bool>) {
                vars.*field = ini.ReadBool(SettingsSection, key.Key, vars.*field);
            } else if constexpr (std::is_same_v<T, int>) {
                int value = ini.ReadInteger(SettingsSection, key.Key, vars.*field);
                if (InRange(key, value)) vars.*field = value;
            } else {
                // 8-bit fields keep the low byte of whatever number is stored.
                auto value =
                    static_cast<std::uint8_t>(ini.ReadInteger(SettingsSection, key.Key, vars.*field) & 0xFF);
                if (InRange(key, value)) vars.*field = value;
            }
        },
        key.Field);
}

void WriteKey(TMemIniFile& ini, const TSettingKey& key, const TGlobalVars& vars) {
    std::visit(
        [&](auto field) {
            using T = std::remove_cv_t<std::remove_reference_t<decltype(vars.*field)>>;
            if constexpr (std::is_same_v<T, std::string>)
                ini.WriteString(SettingsSection, key.Key, vars.*field);
            else if constexpr (std::is_same_v<T, bool>)
                ini.WriteBool(SettingsSection, key.Key, vars.*field);
            else
                ini.WriteInteger(SettingsSection, key.Key, static_cast<int>(vars.*field));
        },
        key.Field);
}

// The sections the program reads from the file: the record, the main window's placement and the view
// keys. Nothing else is kept when the file is written.
bool IsReadSection(const std::string& name) {
    for (const char* section : {SettingsSection, "FormPos", "Horizontal", "Vertical", "WaveMode"})
        if (SameText(name, section)) return true;
    return false;
}

// A CD database server an earlier version shipped as the default, whose name never resolved: a file that
// still holds it asks the public server instead. A server the user chose stays as it is.
void ReplaceRetiredDefaults(TGlobalVars& vars) {
    if (SameText(Trim(vars.CddbServerAddr), "cddb.olva-audio.example"))
        vars.CddbServerAddr = CddbPublicServer;
}

TSettingsWriteQueue& LaterWrites() {
    static TSettingsWriteQueue queue;
    return queue;
}

} // namespace settings_file_detail

void WriteSettingLater(std::function<void()> write) {
    settings_file_detail::LaterWrites().Post(std::move(write));
}

void WriteSettingAndWait(std::function<void()> write, const std::function<void()>& whileWaiting) {
    settings_file_detail::LaterWrites().RunAndWait(std::move(write), whileWaiting);
}

void WaitForSettingWrites() {
    settings_file_detail::LaterWrites().Wait();
}

std::string TakeLaterSettingWriteFailure() {
    return settings_file_detail::LaterWrites().TakeFailure();
}

std::unique_ptr<TMemIniFile> OpenSettingsForWriting(const std::string& path) {
    WaitForSettingWrites();
    std::unique_ptr<TMemIniFile> ini = OpenIniForWriting(path);
    if (std::unique_ptr<TMemIniFile> part = WellFormedPart(*ini, settings_file_detail::IsReadSection))
        return part;
    return ini;
}

std::string SettingsFilePath() {
    const std::string root = AddTrailingBackslash(ShellFolderPath("AppData"));
    const std::string folder = DataFolderPath();
    if (ForceDirectories(folder)) return folder + SettingsFileName;
    // The file lies in the configuration root instead only where that root is there to hold it: with no
    // folder at all (a home that cannot be written to) the file is named where it belongs, so that what
    // cannot be written there is said of the file the user would look for.
    if (DirectoryExists(ExcludeTrailingPathDelimiter(root))) return root + SettingsFileName;
    return folder + SettingsFileName;
}

bool LoadSettings(TGlobalVars& vars, const std::string& path) {
    WaitForSettingWrites();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        SaveSettings(vars, path);
        return false;
    }
    std::unique_ptr<TMemIniFile> ini;
    try {
        ini = LoadIniFile(path);
    } catch (const Exception&) {
        return false; // unreadable or far too large: the defaults stand and the file is left alone
    }
    for (const TSettingKey& key : SettingKeys())
        settings_file_detail::ReadKey(*ini, key, vars);
    settings_file_detail::ReplaceRetiredDefaults(vars);
    return true;
}

bool LoadSettings(TGlobalVars& vars) {
    return LoadSettings(vars, SettingsFilePath());
}

void SaveSettings(const TGlobalVars& vars, const std::string& path) {
    std::unique_ptr<TMemIniFile> ini = OpenSettingsForWriting(path);
    try {
        for (const TSettingKey& key : SettingKeys())
            settings_file_detail::WriteKey(*ini, key, vars);
    } catch (const Exception&) {
        // a value the file cannot hold (a line break in a folder name): nothing is written
        throw EIniFileException(UnableToWriteMessage(path));
    }
    WriteIniFile(*ini);
}

void SaveSettings(const TGlobalVars& vars) {
    SaveSettings(vars, SettingsFilePath());
}

void WriteSettingInteger(const std::string& section, const std::string& key, int value,
                         const std::string& path) {
    std::unique_ptr<TMemIniFile> ini = OpenSettingsForWriting(path);
    ini->WriteInteger(section, key, value);
    WriteIniFile(*ini);
}

void WriteSettingString(const std::string& section, const std::string& key, const std::string& value,
                        const std::string& path) {
    std::unique_ptr<TMemIniFile> ini = OpenSettingsForWriting(path);
    ini->WriteString(section, key, value);
    WriteIniFile(*ini);
}

void WriteSettingBool(const std::string& section, const std::string& key, bool value,
                      const std::string& path) {
    std::unique_ptr<TMemIniFile> ini = OpenSettingsForWriting(path);
    ini->WriteBool(section, key, value);
    WriteIniFile(*ini);
}

int ReadSettingInteger(const std::string& section, const std::string& key, int defaultValue,
                       const std::string& path) {
    WaitForSettingWrites();
    return OpenIniForReading(path)->ReadInteger(section, key, defaultValue);
}

bool ReadSettingBool(const std::string& section, const std::string& key, bool defaultValue,
                     const std::string& path) {
    WaitForSettingWrites();
    return OpenIniForReading(path)->ReadBool(section, key, defaultValue);
}
