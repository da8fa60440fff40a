// The user's presets of the installed effect plugins, kept in a file of their own in the per-user data
// folder (the settings file writes back only the sections it knows). Each preset is a section naming
// the plugin (an LV2 plugin's URI; a LADSPA plugin's library file and label), the preset's name and a
// value per control input by its symbol, so that a preset still fits a later version of the plugin that
// adds or reorders inputs. The file is read as the program's other INI files are: one that is far too
// large, unreadable or no regular file (a pipe, a device) is refused with words and never written over;
// a change is written whole or not at all.
#pragma once

#include "audio/plugins/PluginDescription.h"

#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* PluginPresetsFileName = "PluginPresets.ini";

using plugins::TPluginPreset;

// The file in the per-user data folder.
std::string DefaultPluginPresetsFile();

// What identifies a plugin's presets in the file: the LV2 plugin's URI, or the LADSPA library's file
// name (wherever it is installed) and the plugin's label.
std::string PluginPresetKey(const plugins::TPluginDescription& Plugin);

// The presets saved for the plugin of `Key`, in file order, sorted by nothing else. Sections of other
// plugins, values that are no finite number and unnamed presets are passed over. Raises
// EIniFileException, saying why, when the file exists but cannot be read, is too large or is no regular
// file; a missing file has none.
std::vector<TPluginPreset> ReadPluginPresets(const std::string& Path, const std::string& Key);

// Saves the preset for the plugin of `Key`, replacing one of the same name. Raises EIniFileException
// "Unable to write to <path>" (the file as it was) when the file cannot be read or written.
void SavePluginPreset(const std::string& Path, const std::string& Key, const TPluginPreset& Preset);

// Removes the plugin's preset of that name; nothing when there is none. Raises as SavePluginPreset.
void DeletePluginPreset(const std::string& Path, const std::string& Key, const std::string& Name);

// Why a name cannot be a preset's name (empty, a line break or control character, too long), or "" when
// it can.
std::string CheckPluginPresetName(std::string_view Name);
