// A plugin applied to the editor's selection (or the whole document when nothing is selected) in one call:
// run in the plugin helper with the values given, with the editor's progress, cancelled by raising from
// it, one undoable step that the kept edits keep like any other.
#pragma once

#include "audio/plugins/PluginRun.h"

class TAudioEditor2;

namespace plugins {

// Raises EPluginError in words when the plugin fails; the document is then as it was.
void ApplyPlugin(TAudioEditor2& editor, const std::string& helperPath, const TPluginDescription& plugin,
                 const std::vector<TPluginSetting>& settings, int watchdogMs = TPluginRun::DefaultWatchdogMs);

} // namespace plugins
