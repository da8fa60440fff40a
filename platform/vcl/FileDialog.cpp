/*
 * Runs the dialog form modally for one Execute call and copies its choice back into the component.
 * FileName, Files and FilterIndex are written only after OK with at least one chosen path, so a
 * cancelled dialog returns before any of them is touched; OnClose fires in both cases.
 */
#include "platform/vcl/FileDialog.h"

#include "platform/rtl/StringList.h"
#include "platform/vcl/DialogFormRun.h"
#include "platform/vcl/DialogPlacement.h"
#include "platform/vcl/FileDialogForm.h"

TOpenDialog::TOpenDialog(TComponent* AOwner) : TComponent(AOwner), FFiles(std::make_unique<TStringList>()) {}

TOpenDialog::~TOpenDialog() = default;

TStrings* TOpenDialog::Files() const {
    return FFiles.get();
}

bool TOpenDialog::Execute() {
    // The form is freed on every way out, exceptions of handlers included.
    std::unique_ptr<TFileDialogForm> form(TCustomForm::New<TFileDialogForm>(nullptr, this));
    CentreDialogOnOwner(form.get());
    const int result = RunDialogForm(form.get(), FForm);
    OnClose(this);
    if (result != mrOk || form->Chosen().empty()) return false;
    FFiles->Clear();
    for (const std::string& path : form->Chosen())
        FFiles->Add(path);
    FFileName = form->Chosen().front();
    FFilterIndex = form->ChosenFilterIndex();
    // Without the read-only box there is no answer to copy, so ofReadOnly stays as the program set
    // it.
    if (!IsSaveDialog() && !FOptions.Contains(ofHideReadOnly)) {
        if (form->ReadOnlyChecked())
            FOptions.Include(ofReadOnly);
        else
            FOptions.Exclude(ofReadOnly);
    }
    return true;
}
