// The commands that edit the document's frame rather than its sound: its tags, and the options of new
// files, the working folder and automatic playback.
#include "audio/AudioEditor2.h"
#include "source/GlobalVars.h"
#include "source/dialogs/DialogSupport.h"
#include "source/dialogs/EditID3Form.h"
#include "source/dialogs/OptionsForm.h"
#include "source/mainform/MainForm.h"

#include <memory>

void TMainForm::ActionEditID3Execute(TObject*) {
    StopIfBusy();
    std::unique_ptr<TEditID3Form> dialog(TCustomForm::New<TEditID3Form>(this));
    CenterOnOwner(*dialog, *this);
    dialog->LoadTags(DocumentTags());
    if (dialog->ShowModal() != mrOk) return;
    // The dialog accepts only a whole-number year and a known genre, so every field is written.
    SetDocumentTags(dialog->Tags());
    SetModified(true);
}

void TMainForm::ActionOptionsExecute(TObject*) {
    std::unique_ptr<TOptionsForm> dialog(
        TCustomForm::New<TOptionsForm>(this, GlobalVars(), [this] { ClearRecentList(); }));
    CenterOnOwner(*dialog, *this);
    dialog->LoadParams();
    if (dialog->ShowModal() != mrOk) return;
    dialog->StoreParams();
    ApplyWorkingFolder();
}
