/*
 * Carries one plugin from its description to a changed document. Run prepares the host, asks for
 * values in the plugin's dialog and hands them to Apply, which can also be called alone with ready
 * values. Both answer true only when the plugin was applied.
 */
#include "source/plugins/PluginCommand.h"

#include "audio/AudioEditor2.h"
#include "audio/plugins/PluginApply.h"
#include "platform/rtl/Exceptions.h"
#include "source/GlobalVars.h"
#include "source/dialogs/DialogSupport.h"
#include "source/effects/EffectForm.h"
#include "source/effects/EffectHost.h"
#include "source/plugins/PluginForm.h"

TPluginCommand::TPluginCommand(TAudioEditor2& Editor, TEffectHost& Host, std::string HelperPath)
    : FEditor(Editor), FHost(Host), FHelperPath(std::move(HelperPath)) {}

bool TPluginCommand::Run(const plugins::TPluginDescription& Plugin,
                         std::vector<plugins::TPluginSetting>* Settings) {
    // A plugin with a known problem is refused before playback or the selection is touched.
    if (!Plugin.Problem.empty()) {
        ShowEffectError(Plugin.Name + " cannot be used: " + Plugin.Problem);
        return false;
    }
    FHost.StopIfBusy();
    FHost.SelectAllIfEmpty();
    std::vector<plugins::TPluginSetting> chosen;
    {
        // The inner block frees the dialog on every way out, and before Apply starts, so the
        // chosen values are copied out first.
        TPluginForm* dialog = TCustomForm::New<TPluginForm>(FHost.OwnerForm(), Plugin);
        struct TDialogEnd {
            TPluginForm* Dialog;
            ~TDialogEnd() { Dialog->Free(); }
        } end{dialog};
        if (FHost.OwnerForm() != nullptr) CenterOnOwner(*dialog, *FHost.OwnerForm());
        if (Settings != nullptr) dialog->ApplySettings(*Settings);
        if (OnDialog) OnDialog(*dialog);
        if (dialog->ShowModal() != mrOk) return false;
        chosen = dialog->Settings();
    }
    // Stored before applying, so the chosen values are kept even when the plugin then fails or is
    // cancelled.
    if (Settings != nullptr) *Settings = chosen;
    return Apply(Plugin, chosen);
}

bool TPluginCommand::Apply(const plugins::TPluginDescription& Plugin,
                           const std::vector<plugins::TPluginSetting>& Settings) {
    try {
        plugins::ApplyPlugin(FEditor, FHelperPath, Plugin, Settings);
    } catch (const EAbort&) {
        return false; // cancelled from the progress window: the document is as it was
    } catch (const plugins::EPluginError& error) {
        ShowEffectError(Plugin.Name + ": " + error.Message());
        return false;
    }
    // Reached only on success: a cancelled or failed run neither marks the document modified nor
    // starts playback.
    FHost.SetModified(true);
    if (GlobalVars().OP_PlayAfterEdit) FHost.PlayAfterEdit();
    return true;
}
