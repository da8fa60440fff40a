// What the host knows of an installed effect plugin, as plain data: enough to list it, build its
// controls and run it again by reference. Made by the helper's scan, kept in the scan's cache.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plugins {

enum class TPluginFormat : std::uint8_t { Lv2 = 0, Ladspa = 1 };

// One named value of an enumerated control.
struct TPluginScalePoint {
    std::string Label;
    float Value = 0;
};

// A control port. Inputs are the plugin's settings; outputs are what it reports (meters, latency).
struct TPluginControl {
    std::uint32_t Index = 0; // the port's index in the plugin
    std::string Symbol;      // LV2: the port's symbol; LADSPA: the port's index in decimal
    std::string Name;
    std::string Unit; // as the plugin names it ("dB", "Hz", "ms"); empty when it names none
    bool Output = false;
    float Minimum = 0, Maximum = 1, Default = 0;
    bool Logarithmic = false, Integer = false, Toggled = false;
    bool ReportsLatency = false;
    std::vector<TPluginScalePoint> ScalePoints; // an enumerated control's values
};

// A control's value chosen by its symbol.
struct TPluginSetting {
    std::string Symbol;
    float Value = 0;
};

// A named set of values: one the plugin brings, or one the user saved. By symbol, so that it fits a
// version of the plugin that adds or reorders inputs.
struct TPluginPreset {
    std::string Name;
    std::vector<TPluginSetting> Values;
};

// One effect plugin. Reference identifies it for the helper: the LV2 plugin's URI, or for LADSPA the
// library's path and the plugin's label.
struct TPluginDescription {
    TPluginFormat Format = TPluginFormat::Lv2;
    std::string Reference;
    std::string Label;   // LADSPA only: the plugin's label in its library
    std::string Library; // the bundle folder (LV2) or the shared library (LADSPA) it came from
    std::string Name, Maker, Category;
    std::uint32_t AudioInputs = 0, AudioOutputs = 0;
    std::vector<TPluginControl> Controls;
    // Why the host cannot run it (a feature it needs that the host lacks, a crash or hang when it was
    // tried), in words; empty for a plugin that runs.
    std::string Problem;
    // The presets the plugin brings (LV2), in the order of their names.
    std::vector<TPluginPreset> Presets;
};

} // namespace plugins
