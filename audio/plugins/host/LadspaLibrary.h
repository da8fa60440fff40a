// A LADSPA library opened in the helper: its effects described as plain data (the scan), and one of them
// made ready to run, through the descriptors ladspa.h defines.
#pragma once

#include "audio/plugins/PluginDescription.h"
#include "audio/plugins/host/PluginInstance.h"

#include <memory>
#include <string>
#include <vector>

namespace plugins {

// The effects (audio in and audio out) of the library; each is tried once, so that one that crashes does
// so in the scan. Raises std::runtime_error in words for a file that is no LADSPA library.
std::vector<TPluginDescription> ScanLadspaLibrary(const std::string& path);

std::unique_ptr<TPluginInstance> InstantiateLadspa(const TPluginDescription& plugin, double sampleRate,
                                                   std::uint32_t maxBlock);

} // namespace plugins
