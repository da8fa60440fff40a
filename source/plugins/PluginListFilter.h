// Which installed effect plugins the list shows for what the user typed, and in which order: those
// whose name, maker or category hold every word typed (in any case), the recently used first (the most
// recent on top), then the rest by name.
#pragma once

#include "audio/plugins/PluginDescription.h"

#include <string>
#include <vector>

std::vector<const plugins::TPluginDescription*>
FilterPlugins(const std::vector<plugins::TPluginDescription>& Plugins, const std::string& Query,
              const std::vector<std::string>& RecentReferences);

// How the list names an entry: the plugin's name first (what a screen reader says), then its maker and
// category, and for one that cannot run, why.
std::string PluginEntryText(const plugins::TPluginDescription& Plugin);
