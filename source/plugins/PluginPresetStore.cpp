/*
 * Keeps presets as INI sections, many plugins sharing one file. Reading walks the sections and
 * keeps those whose plugin key matches; saving and deleting load the file, find the section by key
 * and name together, change it in memory and then write the file back. Section names only need to
 * be unique: what a preset belongs to is told by the keys inside it. Every path makes the file
 * case-sensitive before looking anything up.
 */
#include "source/plugins/PluginPresetStore.h"

#include "platform/rtl/FileNames.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/StringList.h"
#include "source/GlobalVars.h"
#include "source/IniFileAccess.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

namespace plugin_preset_store_detail {

constexpr const char* SectionPrefix = "Preset";
constexpr const char* PluginKey = "Plugin";
constexpr const char* NameKey = "Name";
// A control's value is kept under its symbol behind this, so that no symbol is taken for the keys above.
constexpr std::string_view PortPrefix = "Port.";
constexpr std::size_t MaxNameBytes = 200;

bool IsPresetSection(const std::string& section) {
    // Searching backwards from position 0 tests only the start of the name, without scanning the
    // rest.
    return section.rfind(SectionPrefix, 0) == 0;
}

std::unique_ptr<TMemIniFile> Load(const std::string& path) {
    std::unique_ptr<TMemIniFile> ini = LoadIniFile(path);
    ini->SetCaseSensitive(true); // symbols differ by letter case
    return ini;
}

// The section of the plugin's preset of that name, or "" when there is none.
std::string FindSection(TMemIniFile& ini, const std::string& key, const std::string& name) {
    // Should two sections hold the same key and name, the first one is taken.
    for (const std::string& section : IniSectionNames(ini))
        if (IsPresetSection(section) && ini.ReadString(section, PluginKey, "") == key &&
            ini.ReadString(section, NameKey, "") == name)
            return section;
    return {};
}

// A section name no other section has.
std::string FreeSection(TMemIniFile& ini) {
    // Takes the lowest free number: with Preset1 and Preset3 present, the new section is Preset2.
    for (int n = 1;; ++n) {
        std::string section = SectionPrefix + std::to_string(n);
        if (!ini.SectionExists(section)) return section;
    }
}

std::string FloatText(float value) {
    char text[32];
    // Gives the shortest text that reads back as the same float, with a point whatever the locale:
    // 0.1f becomes 0.1. No float needs all 32 characters, so the error code is not looked at.
    const std::to_chars_result end = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end.ptr);
}

bool ParseFloat(const std::string& text, float& value) {
    const char* last = text.data() + text.size();
    const std::from_chars_result end = std::from_chars(text.data(), last, value);
    // The whole text must be used up, so 0.5x is refused. from_chars also accepts inf and nan,
    // hence the last test.
    return end.ec == std::errc() && end.ptr == last && std::isfinite(value);
}

TPluginPreset ReadSection(TMemIniFile& ini, const std::string& section) {
    TPluginPreset preset;
    preset.Name = ini.ReadString(section, NameKey, "");
    TStringList lines;
    ini.ReadSectionValues(section, lines);
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string name = lines.Names(i);
        float value = 0;
        // Passes over the plugin and name lines, a bare "Port." with no symbol, and unreadable
        // values; "Port.gain" gives the symbol "gain".
        if (name.size() <= PortPrefix.size() || name.compare(0, PortPrefix.size(), PortPrefix) != 0 ||
            !ParseFloat(lines.ValueFromIndex(i), value))
            continue;
        preset.Values.push_back({name.substr(PortPrefix.size()), value});
    }
    return preset;
}

} // namespace plugin_preset_store_detail

std::string DefaultPluginPresetsFile() {
    return GlobalVars().DataFolder + PluginPresetsFileName;
}

std::string PluginPresetKey(const plugins::TPluginDescription& Plugin) {
    if (Plugin.Format == plugins::TPluginFormat::Lv2) return Plugin.Reference;
    // Dropping the folder keeps presets valid when the library moves: amp.so with label mono gives
    // "ladspa:amp.so:mono" from any folder.
    return "ladspa:" + ExtractFileName(Plugin.Library) + ":" + Plugin.Label;
}

std::vector<TPluginPreset> ReadPluginPresets(const std::string& Path, const std::string& Key) {
    using namespace plugin_preset_store_detail;
    std::unique_ptr<TMemIniFile> ini = Load(Path);
    std::vector<TPluginPreset> presets;
    for (const std::string& section : IniSectionNames(*ini)) {
        if (!IsPresetSection(section) || ini->ReadString(section, PluginKey, "") != Key) continue;
        TPluginPreset preset = ReadSection(*ini, section);
        // Names are checked on reading too, as the file can be edited by hand.
        if (CheckPluginPresetName(preset.Name).empty()) presets.push_back(std::move(preset));
    }
    return presets;
}

void SavePluginPreset(const std::string& Path, const std::string& Key, const TPluginPreset& Preset) {
    using namespace plugin_preset_store_detail;
    std::unique_ptr<TMemIniFile> ini = OpenIniForWriting(Path);
    ini->SetCaseSensitive(true);
    // The name is not checked here: one that CheckPluginPresetName refuses would be saved but
    // passed over by ReadPluginPresets.
    std::string section = FindSection(*ini, Key, Preset.Name);
    if (section.empty()) {
        section = FreeSection(*ini);
        ini->WriteString(section, PluginKey, Key);
        ini->WriteString(section, NameKey, Preset.Name);
    } else {
        // The preset keeps its place in the list; only its values are new.
        TStringList lines;
        // Old values go first, or an input missing from the new preset would keep its former
        // value. The keys are copied to a list, so deleting does not disturb the loop.
        ini->ReadSection(section, lines);
        for (int i = 0; i < lines.Count(); ++i)
            if (lines[i] != PluginKey && lines[i] != NameKey) ini->DeleteKey(section, lines[i]);
    }
    for (const plugins::TPluginSetting& value : Preset.Values)
        if (std::isfinite(value.Value))
            ini->WriteString(section, std::string(PortPrefix) + value.Symbol, FloatText(value.Value));
    WriteIniFile(*ini);
}

void DeletePluginPreset(const std::string& Path, const std::string& Key, const std::string& Name) {
    using namespace plugin_preset_store_detail;
    std::unique_ptr<TMemIniFile> ini = OpenIniForWriting(Path);
    ini->SetCaseSensitive(true);
    const std::string section = FindSection(*ini, Key, Name);
    // Returns before writing, so the file is left untouched when there is nothing to delete.
    if (section.empty()) return;
    ini->EraseSection(section);
    WriteIniFile(*ini);
}

std::string CheckPluginPresetName(std::string_view Name) {
    if (Name.empty() || Name.find_first_not_of(' ') == std::string_view::npos) return "Please type a name.";
    // The limit counts bytes, so a name in UTF-8 with non-ASCII letters reaches it in fewer
    // characters.
    if (Name.size() > plugin_preset_store_detail::MaxNameBytes) return "The name is too long.";
    // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
    // control characters.
    const bool control = std::any_of(
        Name.begin(), Name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
    if (control || !IsCleanIniText(std::string(Name)))
        return "The name cannot hold line breaks or control characters.";
    if (Name.front() == ' ' || Name.back() == ' ') return "The name cannot begin or end with a space.";
    return {};
}
