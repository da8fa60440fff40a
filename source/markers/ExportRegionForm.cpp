/*
 * Lets the user pick the folder and format for exported regions, working on the settings object
 * given to the constructor. LoadParams fills the controls from the settings and StoreParams writes
 * them back; the form calls neither itself, so its user has to load before showing it and store to
 * keep the choice. OK closes the form only once the output folder is ready.
 */
#include "source/markers/ExportRegionForm.h"

#include "platform/rtl/ComponentLoading.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/FolderBrowser.h"
#include "source/FolderBrowse.h"
#include "source/GlobalVars.h"
#include "source/dialogs/DialogSupport.h"
#include "source/dialogs/OutputFolder.h"
#include "source/mainform/OutputFormatDialog.h"
#include "source/markers/RegionExport.h"

TExportRegionForm::TExportRegionForm(TComponent* AOwner, TGlobalVars& Vars) : TForm(AOwner), FVars(Vars) {
    TComponentLoading loading(this);
    SetName("ExportRegionForm");
    SetUpDialogForm(*this, "Export Region(s)", 400, 126);

    EditFolder = new TEdit(this);
    EditFolder->SetName("EditFolder");
    // Typing is shut out, so the text comes from LoadParams or the browse button alone.
    EditFolder->SetReadOnly(true);
    EditFolder->SetBounds(100, 14, 254, 21);
    EditFolder->SetParent(this);
    AddLabel(this, this, "Export Folder:", 12, 17, EditFolder);
    ButtonBrowse = AddDialogButton(this, this, "...", 360, 13);
    ButtonBrowse->SetName("ButtonBrowse");
    ButtonBrowse->SetWidth(28);
    // The dots say nothing to a screen reader: the hint names the button.
    ButtonBrowse->SetHint("Browse for Export Folder");
    ButtonBrowse->OnClick = TNotifyEvent(this, &TExportRegionForm::ButtonBrowseClick);

    ComboBoxFormat = new TComboBox(this);
    ComboBoxFormat->SetName("ComboBoxFormat");
    ComboBoxFormat->SetStyle(csDropDownList);
    ComboBoxFormat->SetBounds(100, 48, 120, 21);
    ComboBoxFormat->SetParent(this);
    // Items are added in the order of the format numbers, so an item's index is the number that
    // LoadParams and StoreParams exchange with the settings. Sorting the list would break that.
    for (int i = 0; i < ExportFormatCount; ++i)
        ComboBoxFormat->Items()->Add(ExportFormatOf(i).Extension);
    AddLabel(this, this, "Export Format:", 12, 51, ComboBoxFormat);
    ButtonFormatSettings = AddDialogButton(this, this, "Format Settings", 230, 47);
    ButtonFormatSettings->SetName("ButtonFormatSettings");
    ButtonFormatSettings->SetWidth(100);
    ButtonFormatSettings->OnClick = TNotifyEvent(this, &TExportRegionForm::ButtonFormatSettingsClick);

    ButtonOK = AddDialogButton(this, this, "&OK", 232, 92);
    ButtonOK->SetName("ButtonOK");
    ButtonOK->SetDefault(true);
    ButtonOK->OnClick = TNotifyEvent(this, &TExportRegionForm::ButtonOKClick);
    AddDialogButton(this, this, "&Cancel", 313, 92, mrCancel);
    SetActiveControl(ComboBoxFormat);
    OnShow = TNotifyEvent(this, &TExportRegionForm::FormShow);
}

void TExportRegionForm::FormShow(TObject*) {
    ApplyDialogFont(this);
}

void TExportRegionForm::LoadParams() {
    EditFolder->SetText(FVars.ExportFolder);
    // A stored number outside 0..ExportFormatCount - 1 selects the first format, so the combo box
    // has a selection after loading.
    const bool known = FVars.ExportFormat >= 0 && FVars.ExportFormat < ExportFormatCount;
    ComboBoxFormat->SetItemIndex(known ? FVars.ExportFormat : 0);
}

void TExportRegionForm::StoreParams() {
    FVars.ExportFolder = EditFolder->Text();
    FVars.ExportFormat = ComboBoxFormat->ItemIndex();
}

void TExportRegionForm::ButtonBrowseClick(TObject*) {
    // Browsing works on a copy, so a cancelled browse changes nothing. A chosen folder goes into
    // the settings at once, without waiting for StoreParams, and stays there even if the form is
    // then cancelled.
    std::string folder = FVars.ExportFolder;
    if (!BrowseForFolder(Handle(), folder, "Please select a folder",
                         BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE, ""))
        return;
    FVars.ExportFolder = folder;
    EditFolder->SetText(folder);
}

void TExportRegionForm::ButtonOKClick(TObject*) {
    // The regions are written into the folder shown and nowhere else: a missing one is made now.
    if (!OutputFolderReady(EditFolder->Text())) {
        // The folder edit is read-only, so the focus goes to the button that can change the
        // folder. CanFocus is asked first because SetFocus raises for a control that cannot take
        // the focus.
        if (ButtonBrowse->CanFocus()) ButtonBrowse->SetFocus();
        return;
    }
    SetModalResult(mrOk);
}

void TExportRegionForm::ButtonFormatSettingsClick(TObject*) {
    // The format is the one selected now, which may differ from the stored one until StoreParams
    // runs. LoadParams must have run before, as it gives the combo box its selection.
    RunOutputFormatDialog(*this, ExportFormatOf(ComboBoxFormat->ItemIndex()).Code, FVars);
}
