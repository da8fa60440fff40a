/*
 * Connects the plugin catalog, the list window and the command that runs a plugin. ShowList gets
 * the plugins from Find, lets the user choose one, notes it as recently used and runs it with the
 * values remembered under its reference. The catalog, the recent references and the last values
 * live in this object, so they last as long as it does.
 */
#include "source/plugins/PluginEffects.h"

#include "audio/plugins/PluginHelperProcess.h"
#include "platform/vcl/Form.h"
#include "source/dialogs/DialogSupport.h"
#include "source/effects/EffectHost.h"
#include "source/plugins/PluginListForm.h"

#include <algorithm>

namespace plugin_effects_detail {

// A static inside the function is created at first use, so it does not depend on the order in
// which other statics are set up.
std::string& ModuleFolder() {
    static std::string folder;
    return folder;
}

// How many plugins the list puts on top as recently used.
constexpr std::size_t RecentCount = 8;

} // namespace plugin_effects_detail

// The constructor works the helper path out from this folder, so a later call has no effect on
// objects that already exist.
void TPluginEffects::SetModuleFolder(const std::string& Folder) {
    plugin_effects_detail::ModuleFolder() = Folder;
}

TPluginEffects::TPluginEffects(TAudioEditor2& Editor, TEffectHost& Host, TProgressWindow Progress)
    : FHost(Host), FProgress(std::move(Progress)),
      FHelperPath(plugins::DefaultHelperPath(plugin_effects_detail::ModuleFolder())),
      FCommand(Editor, Host, FHelperPath) {}

TPluginEffects::~TPluginEffects() = default;

std::vector<plugins::TPluginDescription> TPluginEffects::Find(bool Again) {
    if (!FCatalog)
        FCatalog = std::make_unique<plugins::TPluginCatalog>(FHelperPath, plugins::DefaultPluginCacheFile(),
                                                             plugins::TPluginFolders::FromEnvironment());
    // Hides the progress window on every way out, also when the scan throws.
    struct TProgressEnd {
        TProgressWindow& Window;
        ~TProgressEnd() {
            if (Window.Hide) Window.Hide();
        }
    } end{FProgress};
    const plugins::TPluginCatalog::TProgress progress = [this](std::size_t done, std::size_t total,
                                                               const std::string&) {
        // Integer percentage, 3 of 8 giving 37; a total of zero would divide by zero.
        if (FProgress.Show && total > 0) FProgress.Show(int(done * 100 / total));
    };
    if (Again)
        FCatalog->Rescan(progress);
    else
        FCatalog->Refresh(progress);
    return FCatalog->Effects();
}

// Moves the reference to the front without doubling it: using B with the list A, B, C gives B, A,
// C. The oldest drops off the end when there are too many.
void TPluginEffects::Used(const std::string& Reference) {
    FRecent.erase(std::remove(FRecent.begin(), FRecent.end(), Reference), FRecent.end());
    FRecent.insert(FRecent.begin(), Reference);
    if (FRecent.size() > plugin_effects_detail::RecentCount)
        FRecent.resize(plugin_effects_detail::RecentCount);
}

bool TPluginEffects::ShowList() {
    std::vector<plugins::TPluginDescription> found = Find(false);
    std::optional<plugins::TPluginDescription> chosen;
    {
        TPluginListForm* list =
            TCustomForm::New<TPluginListForm>(FHost.OwnerForm(), std::move(found), FRecent);
        if (FHost.OwnerForm() != nullptr) CenterOnOwner(*list, *FHost.OwnerForm());
        struct TListEnd {
            TPluginListForm* List;
            ~TListEnd() { List->Free(); }
        } end{list};
        // The list can call this only while it is open, so capturing this object is enough.
        list->OnRescan = [this] { return Find(true); };
        if (list->ShowModal() != mrOk || !list->Chosen()) return false;
        // Copied out, because the list is freed at the end of this block.
        chosen = list->Chosen();
    }
    // The first use of a plugin creates an empty entry, which leaves the dialog at its defaults.
    // Run writes the new values through this reference.
    std::vector<plugins::TPluginSetting>& values = FLastValues[chosen->Reference];
    // Noted before the dialog opens, so a plugin counts as used even if its dialog is cancelled.
    Used(chosen->Reference);
    return FCommand.Run(*chosen, &values);
}
