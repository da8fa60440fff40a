// An installed effect plugin run as the program's own effects are: the editor stopped, the whole
// document selected when nothing is, the plugin's dialog over the main window, and on OK the plugin
// applied to the selection in the plugin helper with the editor's progress (whose Cancel ends it), as
// one undoable step. A plugin that fails (crashes, hangs, gives out values that are no numbers) is
// reported in words and the document is as it was.
#pragma once

#include "audio/plugins/PluginDescription.h"

#include <functional>
#include <string>
#include <vector>

class TAudioEditor2;
class TEffectHost;
class TPluginForm;

class TPluginCommand {
public:
    TPluginCommand(TAudioEditor2& Editor, TEffectHost& Host, std::string HelperPath);

    // Answers whether the plugin was applied. Settings, where given, fill the dialog (the values used
    // last); on OK they hold those chosen.
    bool Run(const plugins::TPluginDescription& Plugin,
             std::vector<plugins::TPluginSetting>* Settings = nullptr);
    // The plugin applied with the values given, without a dialog; false when it failed (said in words)
    // or was cancelled.
    bool Apply(const plugins::TPluginDescription& Plugin,
               const std::vector<plugins::TPluginSetting>& Settings);

    // For tests: called with the dialog before it is shown.
    std::function<void(TPluginForm&)> OnDialog;

private:
    TAudioEditor2& FEditor;
    TEffectHost& FHost;
    std::string FHelperPath;
};
