// The main window's installed effect plugins: the Effect tab's "Plugins" command. The plugins are found
// once a session, at the first use (with the scan's progress in the program's progress window; the scan's
// cache makes later starts quick), and found again by the list's Rescan. The list opens the plugin
// chosen in its dialog, which starts from the values used with it last; the plugins used are listed
// first, the most recent on top.
#pragma once

#include "audio/plugins/PluginCatalog.h"
#include "source/plugins/PluginCommand.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TPluginEffects {
public:
    // The progress window: shown with a percentage, then hidden.
    struct TProgressWindow {
        std::function<void(int Percent)> Show;
        std::function<void()> Hide;
    };
    TPluginEffects(TAudioEditor2& Editor, TEffectHost& Host, TProgressWindow Progress);
    ~TPluginEffects();

    // Where the installed program keeps its helper executables (see plugins::DefaultHelperPath); set
    // once at the start, before the first command.
    static void SetModuleFolder(const std::string& Folder);

    // Opens the list; answers whether a plugin was applied.
    bool ShowList();

private:
    // Every effect found: from the cache and the files changed since, or (Again) every file looked at.
    std::vector<plugins::TPluginDescription> Find(bool Again);
    void Used(const std::string& Reference);

    TEffectHost& FHost;
    TProgressWindow FProgress;
    std::string FHelperPath;
    std::unique_ptr<plugins::TPluginCatalog> FCatalog;
    std::vector<std::string> FRecent;
    std::map<std::string, std::vector<plugins::TPluginSetting>> FLastValues;
    TPluginCommand FCommand;
};
