/*
 * Drives a three-page wizard: a list of audio files, a list of commands, and the output format and
 * folder. Rows of both lists carry a heap record in their Data pointer, and the form frees it with
 * the row or in its destructor. Next on the last page turns the rows into jobs and copied
 * commands, hands them to a TBatchRunner and polls it while pumping messages. FStopRequested ties
 * it together: it is false from the start of a run until a stop is confirmed or the run ends, and
 * the actions take their enabling from it. Choices are kept in FVars.
 */
#include "source/batch/BatchConverterForm.h"

#include "audio/AudioOutputFormat.h"
#include "platform/rtl/ComponentLoading.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Numerics.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/ActionList.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/FileDialog.h"
#include "platform/vcl/FolderBrowser.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/GroupBox.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/Menu.h"
#include "platform/vcl/PageControl.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/PopupMenu.h"
#include "platform/vcl/ProgressBar.h"
#include "platform/vcl/RadioButton.h"
#include "platform/win/DroppedFiles.h"
#include "platform/win/WinKeys.h"
#include "source/FileNameHelpers.h"
#include "source/FolderBrowse.h"
#include "source/GlobalVars.h"
#include "source/HelpAddress.h"
#include "source/ProgramEnvironment.h"
#include "source/WaitCursor.h"
#include "source/batch/AddCommandForm.h"
#include "source/batch/BatchCommandSettings.h"
#include "source/batch/BatchRunner.h"
#include "source/dialogs/DialogSupport.h"
#include "source/dialogs/OutputFolder.h"
#include "source/formats/FormatPresetForm.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

namespace batch_converter_form_detail {

// The output formats in the order of the format list, whose positions the settings keep.
constexpr int FormatCodes[] = {afWav, afMp3, afOgg, afWma, afFlac, afOpus, afM4a};
// Position i here must belong to position i of FormatCodes: index 1 is afMp3 there and ".mp3"
// here. The assertion below compares the two lengths but not the order, so a format has to be
// added at the same place in both.
constexpr const char* FormatExtensions[] = {".wav", ".mp3", ".ogg", ".wma", ".flac", ".opus", ".m4a"};
static_assert(std::size(FormatCodes) == std::size(FormatExtensions));

// Data is an untyped pointer, so this cast holds only for rows of ListViewFiles, where AddFile
// stores a TBatchFileItem. The result still belongs to the row.
TBatchFileItem* FileItemOf(const TListItem* Item) {
    return static_cast<TBatchFileItem*>(Item->Data());
}
// The counterpart for rows of ListViewCommand, whose Data is set in AddCommand. Handing it a file
// row would reinterpret the wrong record.
TBatchCommand* CommandOf(const TListItem* Item) {
    return static_cast<TBatchCommand*>(Item->Data());
}

// AddFile stores folders with their closing backslash, and adding one again changes nothing:
// "C:\Music\" and "a.wav" give "C:\Music\a.wav".
std::string FullPath(const TBatchFileItem& Item) {
    return AddTrailingBackslash(Item.Folder) + Item.FileName;
}

// Builds the report list that the file page and the command page share. The first column shows a
// row's caption and the second its first sub-item, so the code that fills rows has to follow the
// order of Columns. Multiple selection is on because the Remove handlers work through all selected
// rows.
TListView* MakeList(TCustomForm* Form, TWinControl* Parent, const char* Name,
                    std::initializer_list<std::pair<const char*, int>> Columns) {
    auto* list = PlaceControl<TListView>(Form, Parent, Name, 12, 20, 474, 260);
    list->SetViewStyle(vsReport);
    list->SetMultiSelect(true);
    list->SetRowSelect(true);
    list->SetReadOnly(true);
    // The selection stays visible when the focus moves to a button beside the list, so the user
    // can still see which rows Remove or Settings will act on.
    list->SetHideSelection(false);
    for (const auto& [caption, width] : Columns) {
        TListColumn* column = list->Columns()->Add();
        column->SetCaption(caption);
        column->SetWidth(width);
    }
    return list;
}

// The button gets its caption, enabling and click from the action, which is why none of them is
// set here and why the action must exist first. The form owns the button; Parent just says where
// it is shown.
TButton* MakeActionButton(TCustomForm* Form, TWinControl* Parent, TAction* Action, int Left, int Top,
                          int Width = 100) {
    auto* button = new TButton(Form);
    button->SetBounds(Left, Top, Width, 23);
    button->SetAction(Action);
    button->SetParent(Parent);
    return button;
}

// The text shortened in its middle ("...") to the label's width, so that a long path keeps its start and
// its file name.
std::string FitToLabel(TLabel* Label, const std::string& Text) {
    // Measuring is done with the label's own font copied to its canvas; with another font the
    // widths compared below would not be those of the text as drawn.
    TCanvas* canvas = Label->Canvas();
    canvas->Font()->Assign(Label->Font());
    if (canvas->TextWidth(Text) <= Label->Width()) return Text;
    // The text is cut in half and loses characters on both sides of the cut: "abcdefgh" starts as
    // "abcd" and "efgh" and becomes "abc...fgh" if that is narrow enough. The loop ends when the
    // head is empty, and the tail keeps at least one character, so a very narrow label can still
    // get a text wider than itself.
    std::string head = Text.substr(0, Text.size() / 2), tail = Text.substr(Text.size() / 2);
    while (!head.empty() && canvas->TextWidth(head + "..." + tail) > Label->Width()) {
        head.pop_back();
        if (tail.size() > 1 && canvas->TextWidth(head + "..." + tail) > Label->Width()) tail.erase(0, 1);
    }
    return head + "..." + tail;
}

void Box(const std::string& Text, UINT Icon) {
    Application()->MessageBox(Text, ApplicationTitle, MB_OK | Icon);
}

} // namespace batch_converter_form_detail

TBatchConverterForm::TBatchConverterForm(TComponent* AOwner, TGlobalVars& Vars) : TForm(AOwner), FVars(Vars) {
    using namespace batch_converter_form_detail;
    TComponentLoading loading(this);
    SetName("BatchConverterForm");
    SetUpDialogForm(*this, "Batch Converter", 640, 420);
    SetKeyPreview(true);
    // Created before any MakeAction call, since MakeAction attaches the new action to this list.
    ActionList = new TActionList(this);
    ActionList->SetName("ActionList");

    PanelTop = PlaceControl<TPanel>(this, this, "PanelTop", 0, 0, 640, 52);
    PanelTop->SetBevelOuter(bvNone);
    PanelTop->SetColor(clWindow);
    LabelStep = AddLabel(this, PanelTop, "Step 1:", 14, 9);
    LabelStep->SetName("LabelStep");
    LabelStep->Font()->SetStyle(TFontStyles{fsBold});
    LabelStepDetail = AddLabel(this, PanelTop, "", 28, 28);
    LabelStepDetail->SetName("LabelStepDetail");

    PageControl = PlaceControl<TPageControl>(this, this, "PageControl", 8, 60, 624, 312);
    // The steps' tabs are hidden: the keys find nothing to choose there (Back and Next move between them),
    // and the window opens with the keyboard in the first step's list of files.
    PageControl->SetTabStop(false);
    // The order of creation gives the page indexes that Step, ShowStep and ActionNextExecute count
    // on: 0 files, 1 commands, 2 output.
    for (TTabSheet** sheet : {&TabSheetFiles, &TabSheetCommands, &TabSheetOutput}) {
        *sheet = new TTabSheet(this);
        (*sheet)->SetPageControl(PageControl);
        (*sheet)->SetTabVisible(false);
    }
    TabSheetFiles->SetName("TabSheetFiles");
    TabSheetCommands->SetName("TabSheetCommands");
    TabSheetOutput->SetName("TabSheetOutput");

    ActionBack = MakeAction("ActionBack", "< &Back", &TBatchConverterForm::ActionBackExecute);
    ActionNext = MakeAction("ActionNext", "&Next >", &TBatchConverterForm::ActionNextExecute);
    BuildFilePage();
    BuildCommandPage();
    BuildOutputPage();

    ButtonHelp = AddDialogButton(this, this, "&Help", 8, 385);
    ButtonHelp->SetName("ButtonHelp");
    ButtonHelp->OnClick = TNotifyEvent([this](TObject*) { ShowHelpPage(Handle(), "BatchConverter"); }, this);
    ButtonBack = MakeActionButton(this, this, ActionBack, 390, 385, 75);
    ButtonBack->SetName("ButtonBack");
    ButtonNext = MakeActionButton(this, this, ActionNext, 471, 385, 75);
    ButtonNext->SetName("ButtonNext");
    // Enter presses this button, so the keyboard alone leads through the steps and, on the last
    // page, starts the run.
    ButtonNext->SetDefault(true);
    ButtonCancel = AddDialogButton(this, this, "&Cancel", 557, 385, mrCancel);
    ButtonCancel->SetName("ButtonCancel");

    // The stored choices, then the enabling that follows them.
    RadioButtonutputFormatUseTheSame->SetChecked(FVars.BatchFileFormatUseTheSame);
    RadioButtonutputFormatConvertTo->SetChecked(!FVars.BatchFileFormatUseTheSame);
    // A stored index outside the list falls back to 1, which is .mp3. With seven formats 0 to 6
    // are accepted, so -1 or 7 from the settings would both select .mp3.
    ComboBoxFormat->SetItemIndex(FVars.BatchFileFormatIndex >= 0 &&
                                         FVars.BatchFileFormatIndex <
                                             int(std::size(batch_converter_form_detail::FormatCodes))
                                     ? FVars.BatchFileFormatIndex
                                     : 1);
    RadioButtonOutputFolderUseTheSame->SetChecked(FVars.BatchFileSaveFolderUseTheSame);
    RadioButtonOutputFolderSaveTo->SetChecked(!FVars.BatchFileSaveFolderUseTheSame);
    EditFolder->SetText(FVars.BatchFileSaveFolderpath);
    // The two click handlers are called directly so that the format box, the folder field and
    // their buttons match the stored choices before the window is first shown.
    RadioButtonutputFormatUseTheSameClick(this);
    RadioButtonOutputFolderUseTheSameClick(this);
    // Comes after the three pages are built, because ShowStep ends in ActionListUpdate, which
    // reads both lists and two radio buttons and sets nearly all the actions.
    ShowStep(0);
    OnShow = TNotifyEvent(this, &TBatchConverterForm::FormShow);
    OnClose = TCloseEvent(this, &TBatchConverterForm::FormClose);
    OnCloseQuery = TCloseQueryEvent(this, &TBatchConverterForm::FormCloseQuery);
}

// The list views know nothing of what their Data pointers lead to, so the records of the remaining
// rows are freed here. The lists still exist at this point: as components owned by the form they
// go later, in the base class destructor.
TBatchConverterForm::~TBatchConverterForm() {
    using namespace batch_converter_form_detail;
    for (int i = 0; i < ListViewFiles->Items()->Count(); ++i)
        delete FileItemOf(ListViewFiles->Items()->Item(i));
    for (int i = 0; i < ListViewCommand->Items()->Count(); ++i)
        delete CommandOf(ListViewCommand->Items()->Item(i));
}

// Every action made here shares ActionListUpdate as its OnUpdate, so an idle-time update of any
// one of them refreshes the enabling and the step texts of them all. A new action therefore needs
// its own line in ActionListUpdate if it is not to stay enabled during a run.
TAction* TBatchConverterForm::MakeAction(const char* Name, const std::string& Caption,
                                         void (TBatchConverterForm::*Handler)(TObject*)) {
    auto* action = new TAction(this);
    action->SetName(Name);
    action->SetCaption(Caption);
    action->SetActionList(ActionList);
    action->SetOnExecute(TNotifyEvent(this, Handler));
    action->OnUpdate = TNotifyEvent(this, &TBatchConverterForm::ActionListUpdate);
    return action;
}

void TBatchConverterForm::BuildFilePage() {
    using namespace batch_converter_form_detail;
    auto* group = PlaceControl<TGroupBox>(this, TabSheetFiles, "GroupBoxFiles", 6, 4, 606, 292);
    group->SetCaption("File List");
    ListViewFiles = MakeList(this, group, "ListViewFiles", {{"File", 150}, {"Path", 240}});
    ListViewFiles->OnKeyDown = TKeyEvent(this, &TBatchConverterForm::ListKeyDown);
    SetActiveControl(ListViewFiles);
    ActionAddFile = MakeAction("ActionAddFile", "Add File...", &TBatchConverterForm::ActionAddFileExecute);
    ActionAddFolder =
        MakeAction("ActionAddFolder", "Add Folder...", &TBatchConverterForm::ActionAddFolderExecute);
    ActionRemoveFiles =
        MakeAction("ActionRemoveFiles", "Remove", &TBatchConverterForm::ActionRemoveFilesExecute);
    // This action gets neither a button nor a menu entry; ListKeyDown reaches its handler through
    // Ctrl+A in the file list.
    ActionSelectAllFiles =
        MakeAction("ActionSelectAllFiles", "Select All", &TBatchConverterForm::ActionSelectAllFilesExecute);
    MakeActionButton(this, group, ActionAddFile, 494, 20);
    MakeActionButton(this, group, ActionAddFolder, 494, 50);
    MakeActionButton(this, group, ActionRemoveFiles, 494, 80);
    auto* menu = new TPopupMenu(this);
    for (TAction* action : {ActionAddFile, ActionRemoveFiles}) {
        auto* item = new TMenuItem(this);
        item->SetAction(action);
        menu->Items()->Add(item);
    }
    ListViewFiles->SetPopupMenu(menu);
}

void TBatchConverterForm::BuildCommandPage() {
    using namespace batch_converter_form_detail;
    auto* group = PlaceControl<TGroupBox>(this, TabSheetCommands, "GroupBoxCommand", 6, 4, 606, 292);
    group->SetCaption("&Command List");
    ListViewCommand = MakeList(this, group, "ListViewCommand", {{"Command", 150}, {"Settings", 350}});
    ListViewCommand->OnKeyDown = TKeyEvent(this, &TBatchConverterForm::ListKeyDown);
    // A double click calls the Settings handler directly, past the action and its enabled state,
    // so that handler makes its own checks.
    ListViewCommand->OnDblClick = TNotifyEvent(this, &TBatchConverterForm::ActionCommandSettingsExecute);
    ActionAddCommand = MakeAction("ActionAddCommand", "Add", &TBatchConverterForm::ActionAddCommandExecute);
    ActionRemoveCommand =
        MakeAction("ActionRemoveCommand", "Remove", &TBatchConverterForm::ActionRemoveCommandExecute);
    ActionCommandSettings =
        MakeAction("ActionCommandSettings", "Settings", &TBatchConverterForm::ActionCommandSettingsExecute);
    MakeActionButton(this, group, ActionAddCommand, 494, 20);
    MakeActionButton(this, group, ActionRemoveCommand, 494, 50);
    MakeActionButton(this, group, ActionCommandSettings, 494, 80);
    auto* menu = new TPopupMenu(this);
    for (TAction* action : {ActionAddCommand, ActionRemoveCommand, ActionCommandSettings}) {
        auto* item = new TMenuItem(this);
        item->SetAction(action);
        menu->Items()->Add(item);
    }
    ListViewCommand->SetPopupMenu(menu);
}

void TBatchConverterForm::BuildOutputPage() {
    using namespace batch_converter_form_detail;
    GroupBoxFormat = PlaceControl<TGroupBox>(this, TabSheetOutput, "GroupBoxFormat", 6, 4, 606, 80);
    GroupBoxFormat->SetCaption("&Output File Format");
    RadioButtonutputFormatUseTheSame =
        PlaceControl<TRadioButton>(this, GroupBoxFormat, "RadioButtonutputFormatUseTheSame", 12, 20, 500, 17);
    RadioButtonutputFormatUseTheSame->SetCaption(
        "Use the &same file format that was used to load the files (use .mp3 for default)");
    RadioButtonutputFormatConvertTo =
        PlaceControl<TRadioButton>(this, GroupBoxFormat, "RadioButtonutputFormatConvertTo", 12, 48, 150, 17);
    RadioButtonutputFormatConvertTo->SetCaption("&Convert to file format");
    // Both buttons of the pair report to one handler, which looks at the checked states rather
    // than at the sender. Each pair sits in a group box of its own, and so choosing a format does
    // not clear the choice of folder.
    for (TRadioButton* radio : {RadioButtonutputFormatUseTheSame, RadioButtonutputFormatConvertTo})
        radio->OnClick = TNotifyEvent(this, &TBatchConverterForm::RadioButtonutputFormatUseTheSameClick);
    ComboBoxFormat = PlaceControl<TComboBox>(this, GroupBoxFormat, "ComboBoxFormat", 170, 46, 80, 21);
    ComboBoxFormat->SetStyle(csDropDownList);
    for (const char* extension : batch_converter_form_detail::FormatExtensions)
        ComboBoxFormat->Items()->Add(extension);
    ComboBoxFormat->OnChange = TNotifyEvent(this, &TBatchConverterForm::ComboBoxFormatChange);
    ActionFormatSettings = MakeAction("ActionFormatSettings", "Format Settings",
                                      &TBatchConverterForm::ActionFormatSettingsExecute);
    ButtonFormatSettings = MakeActionButton(this, GroupBoxFormat, ActionFormatSettings, 260, 45, 110);

    GroupBoxFolder = PlaceControl<TGroupBox>(this, TabSheetOutput, "GroupBoxFolder", 6, 90, 606, 80);
    GroupBoxFolder->SetCaption("&Output Folder");
    RadioButtonOutputFolderUseTheSame = PlaceControl<TRadioButton>(
        this, GroupBoxFolder, "RadioButtonOutputFolderUseTheSame", 12, 20, 586, 17);
    RadioButtonOutputFolderUseTheSame->SetCaption(
        "Use the sa&me folder that the files were loaded from (rename files if format is the same)");
    RadioButtonOutputFolderSaveTo =
        PlaceControl<TRadioButton>(this, GroupBoxFolder, "RadioButtonOutputFolderSaveTo", 12, 48, 130, 17);
    RadioButtonOutputFolderSaveTo->SetCaption("S&ave to this folder");
    for (TRadioButton* radio : {RadioButtonOutputFolderUseTheSame, RadioButtonOutputFolderSaveTo})
        radio->OnClick = TNotifyEvent(this, &TBatchConverterForm::RadioButtonOutputFolderUseTheSameClick);
    EditFolder = PlaceControl<TEdit>(this, GroupBoxFolder, "EditFolder", 150, 46, 410, 21);
    EditFolder->SetReadOnly(true);
    ActionSaveToFolderSelection = MakeAction("ActionSaveToFolderSelection", "...",
                                             &TBatchConverterForm::ActionSaveToFolderSelectionExecute);
    // The dots say nothing to a screen reader: the hint names the button.
    ActionSaveToFolderSelection->SetHint("Browse for Output Folder");
    ButtonFolder = MakeActionButton(this, GroupBoxFolder, ActionSaveToFolderSelection, 566, 45, 28);

    GroupBoxProcessing =
        PlaceControl<TGroupBox>(this, TabSheetOutput, "GroupBoxProcessing", 6, 176, 606, 116);
    GroupBoxProcessing->SetCaption("&Processing Files");
    // The progress group appears for the length of a run: EnableSettingsControls shows it when it
    // disables the settings and hides it again afterwards.
    GroupBoxProcessing->SetVisible(false);
    LabelProcessFileName = AddLabel(this, GroupBoxProcessing, "...", 12, 20);
    LabelProcessFileName->SetName("LabelProcessFileName");
    // The width must stay fixed because FitToLabel shortens the path to it. A label that sized
    // itself would take its width from the text it is meant to limit.
    LabelProcessFileName->SetAutoSize(false);
    LabelProcessFileName->SetBounds(12, 22, 582, 14);
    ProgressBar = PlaceControl<TProgressBar>(this, GroupBoxProcessing, "ProgressBar", 12, 46, 420, 16);
    LabelLabelStatus = AddLabel(this, GroupBoxProcessing, "Status = 0%", 442, 47);
    LabelLabelStatus->SetName("LabelLabelStatus");
    ProgressBarBatch =
        PlaceControl<TProgressBar>(this, GroupBoxProcessing, "ProgressBarBatch", 12, 80, 420, 16);
    LabelBatch = AddLabel(this, GroupBoxProcessing, "Batch = 0%", 442, 81);
    LabelBatch->SetName("LabelBatch");
    ButtonCancelConverting = AddDialogButton(this, GroupBoxProcessing, "&Cancel", 519, 77);
    ButtonCancelConverting->SetName("ButtonCancelConverting");
    ButtonCancelConverting->OnClick = TNotifyEvent(this, &TBatchConverterForm::ButtonCancelConvertingClick);
}

// ---- Steps

void TBatchConverterForm::FormShow(TObject*) {
    ApplyDialogFont(this);
    LabelStep->Font()->SetStyle(TFontStyles{fsBold});
    // Asks Windows to send WM_DROPFILES to this window, which Dispatch then picks out. It needs
    // the window handle, hence its place in the show event.
    DragAcceptFiles(Handle(), TRUE);
}

void TBatchConverterForm::FormCloseQuery(TObject*, bool& CanClose) {
    // The close box during a run is a Cancel: the run ends first, and the window stays with the files.
    if (FStopRequested) return;
    ButtonCancelConvertingClick(this);
    CanClose = false;
}

// Reads back the four settings the constructor loaded. The click and change handlers store them
// along the way as well, since RunBatch works from FVars while the window is still open.
void TBatchConverterForm::FormClose(TObject*, TCloseAction&) {
    FVars.BatchFileFormatUseTheSame = RadioButtonutputFormatUseTheSame->Checked();
    FVars.BatchFileSaveFolderUseTheSame = RadioButtonOutputFolderUseTheSame->Checked();
    FVars.BatchFileFormatIndex = ComboBoxFormat->ItemIndex();
    FVars.BatchFileSaveFolderpath = EditFolder->Text();
}

int TBatchConverterForm::Step() const {
    return PageControl->ActivePageIndex();
}

void TBatchConverterForm::ShowStep(int Index) {
    PageControl->SetActivePageIndex(Index);
    ActionListUpdate(this);
}

// Works out all enabling anew from the run flag, the selections, the radio buttons and the step,
// and keeps nothing of its own. It can therefore be called at any time once the pages are built,
// and is called directly where waiting for the next idle update would show a stale state.
void TBatchConverterForm::ActionListUpdate(TObject*) {
    const int step = Step();
    const bool idle = FStopRequested;
    ActionRemoveFiles->SetEnabled(idle && ListViewFiles->SelCount() > 0);
    ActionSelectAllFiles->SetEnabled(ListViewFiles->Items()->Count() > 0);
    ActionAddFile->SetEnabled(idle);
    ActionAddFolder->SetEnabled(idle);
    ActionAddCommand->SetEnabled(idle);
    ActionRemoveCommand->SetEnabled(idle && ListViewCommand->SelCount() > 0);
    ActionCommandSettings->SetEnabled(idle && ListViewCommand->SelCount() > 0);
    ActionBack->SetEnabled(idle && step > 0);
    ActionFormatSettings->SetEnabled(idle && RadioButtonutputFormatConvertTo->Checked());
    ActionSaveToFolderSelection->SetEnabled(idle && RadioButtonOutputFolderSaveTo->Checked());
    static const std::array<const char*, 3> details{
        "Click on the Add File or Add Folder button to select the files or folder you want to process.",
        "Click Add to select the commands you want to apply to files.",
        "Select the output format and folder then click Finish."};
    // With no active page the index is -1, which would read outside details below.
    if (step < 0) return;
    LabelStep->SetCaption("Step " + std::to_string(step + 1) + ":");
    LabelStepDetail->SetCaption(details[std::size_t(step)]);
    ActionNext->SetCaption(step == 2 ? "&Finish" : "&Next >");
    // The first step cannot be left with an empty file list, while an empty command list is
    // allowed: the files are then just converted.
    ActionNext->SetEnabled(idle && (step != 0 || ListViewFiles->Items()->Count() > 0));
}

void TBatchConverterForm::ActionNextExecute(TObject*) {
    switch (Step()) {
    case 0:
        // The page is switched before the focus is moved, because a control on a page that is not
        // showing cannot take the focus and CanFocus would answer false.
        ShowStep(1);
        if (ListViewCommand->CanFocus()) ListViewCommand->SetFocus();
        break;
    case 1:
        ShowStep(2);
        if (RadioButtonutputFormatUseTheSame->CanFocus()) RadioButtonutputFormatUseTheSame->SetFocus();
        break;
    default:
        RunBatch();
        break;
    }
}

void TBatchConverterForm::ActionBackExecute(TObject*) {
    const int step = Step();
    if (step <= 0) return;
    ShowStep(step - 1);
    // From the output page (2) this picks the command list, from the command page (1) the file
    // list.
    TListView* list = step - 1 == 0 ? ListViewFiles : ListViewCommand;
    if (list->CanFocus()) list->SetFocus();
}

// Keys pass the actions by, so Delete asks for the action's enabled state itself before calling
// the handler. The shift state is compared exactly: Shift+Delete and Ctrl+Shift+A are left to the
// list. Setting Key to 0 keeps the list from handling the key a second time.
void TBatchConverterForm::ListKeyDown(TObject* Sender, WORD& Key, TShiftState Shift) {
    if (Key == VK_DELETE && Shift.empty()) {
        if (Sender == ListViewFiles && ActionRemoveFiles->Enabled()) ActionRemoveFilesExecute(this);
        if (Sender == ListViewCommand && ActionRemoveCommand->Enabled()) ActionRemoveCommandExecute(this);
        Key = 0;
    } else if (Key == 'A' && Shift == TShiftState{ssCtrl} && Sender == ListViewFiles) {
        ActionSelectAllFilesExecute(this);
        Key = 0;
    }
}

// ---- Files

void TBatchConverterForm::AddFile(const std::string& Path) {
    using namespace batch_converter_form_detail;
    try {
        // Whatever is missing, is a folder or has an extension the program does not read is passed
        // over without a message. AddFolder relies on this and hands over every entry it finds.
        if (!FileExists(Path) || DirectoryExists(Path) || !IsSupportedAudioExt(ExtractFileExtension(Path)))
            return;
        const std::string name = ExtractFileName(Path);
        const std::string folder = AddTrailingBackslash(ExtractFilePath(Path));
        // Names compare without letter case, folders exactly.
        for (int i = 0; i < ListViewFiles->Items()->Count(); ++i) {
            const TBatchFileItem* item = FileItemOf(ListViewFiles->Items()->Item(i));
            // With "Song.mp3" from "C:\A\" listed, "SONG.MP3" from "C:\A\" is taken for the same
            // file and dropped, whereas "Song.mp3" from "C:\a\" gets a second row.
            if (SameText(item->FileName, name) && item->Folder == folder) return;
        }
        // The record stays with the unique_ptr until the row's texts are set, so an exception
        // before that frees it. After release the row is its owner.
        auto record = std::make_unique<TBatchFileItem>(TBatchFileItem{name, folder});
        TListItem* row = ListViewFiles->Items()->Add();
        // Shown with their controls as marks; the record keeps the names themselves.
        row->SetCaption(WithVisibleControls(name));
        row->SetImageIndex(0);
        row->SubItems()->Add(WithVisibleControls(folder));
        row->SetData(record.release());
        ActionListUpdate(this);
    } catch (const std::exception&) {
        Box("An error occurred while adding file:\r\n\r\nThe file \"" + Path +
                "\" is damaged or the format is not supported.",
            MB_ICONERROR);
    }
}

// Adds the files of one folder without going into its subfolders, as AddFile ignores directories.
// A folder that cannot be opened sets the error code and yields no entries, so nothing is added
// and nothing is reported.
void TBatchConverterForm::AddFolder(const std::string& Folder) {
    TWaitCursor wait;
    std::error_code error;
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(Folder, error))
        entries.push_back(entry.path().string());
    // The order in which a directory is listed is not defined, so the paths are sorted to give the
    // same rows each time. The comparison goes by character codes: "B.wav" comes before "a.wav".
    std::sort(entries.begin(), entries.end());
    for (const std::string& entry : entries)
        AddFile(entry);
}

// The records in list order, still owned by their rows. A pointer from here is dead once
// DeleteFileRow has removed its row.
std::vector<TBatchFileItem*> TBatchConverterForm::FileItems() const {
    std::vector<TBatchFileItem*> items;
    for (int i = 0; i < ListViewFiles->Items()->Count(); ++i)
        items.push_back(batch_converter_form_detail::FileItemOf(ListViewFiles->Items()->Item(i)));
    return items;
}

void TBatchConverterForm::ActionAddFileExecute(TObject*) {
    auto dialog = std::make_unique<TOpenDialog>(this);
    dialog->SetFilter(AudioOpenFilter());
    dialog->SetInitialDir(FVars.LastOpenDir);
    dialog->SetOptions(dialog->Options() + TOpenOptions{ofAllowMultiSelect, ofFileMustExist});
    if (!dialog->Execute()) return;
    TWaitCursor wait;
    TStrings* files = dialog->Files();
    for (int i = 0; i < files->Count(); ++i)
        AddFile(files->Strings(i));
    // The folder of the first file becomes the starting folder of the next Add File and Add
    // Folder; a cancelled dialog has already returned and leaves it alone.
    if (files->Count() > 0) FVars.LastOpenDir = ExtractFilePath(files->Strings(0));
}

void TBatchConverterForm::ActionAddFolderExecute(TObject*) {
    std::string folder = ExtractFilePath(FVars.LastOpenDir);
    if (!BrowseForFolder(Handle(), folder, "Please select a folder",
                         BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE, ""))
        return;
    AddFolder(folder);
}

void TBatchConverterForm::DeleteFileRow(int Index) {
    // The record goes first, because it can be reached only through the row. Use this for rows
    // whose file is finished with; a row that merely moves must keep its record.
    delete batch_converter_form_detail::FileItemOf(ListViewFiles->Items()->Item(Index));
    ListViewFiles->Items()->Delete(Index);
}

// Selects the row that has taken the place of the topmost removed one, so that Delete can be
// pressed repeatedly. Removing rows 2 and 4 of six leaves four rows and selects row 2; removing
// the last row, 5, gives min(5, 4) = 4. A value of -1 means nothing was removed, and the selection
// stays.
void TBatchConverterForm::SelectAfterRemoval(TListView* List, int LowestRemoved) {
    const int count = List->Items()->Count();
    if (count == 0 || LowestRemoved < 0) return;
    List->ClearSelection();
    TListItem* item = List->Items()->Item(std::min(LowestRemoved, count - 1));
    item->SetSelected(true);
    item->SetFocused(true);
    item->MakeVisible(false);
}

void TBatchConverterForm::ActionRemoveFilesExecute(TObject*) {
    int lowest = -1;
    // Runs from the bottom up, so a deletion shifts only rows that have been looked at already. It
    // also means the last index stored in lowest is the smallest one removed.
    for (int i = ListViewFiles->Items()->Count() - 1; i >= 0; --i) {
        if (!ListViewFiles->Items()->Item(i)->Selected()) continue;
        DeleteFileRow(i);
        lowest = i;
    }
    SelectAfterRemoval(ListViewFiles, lowest);
}

void TBatchConverterForm::ActionSelectAllFilesExecute(TObject*) {
    ListViewFiles->SelectAll();
}

void TBatchConverterForm::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_DROPFILES) {
        WMDropFiles(Message);
        return;
    }
    TForm::Dispatch(Message);
}

void TBatchConverterForm::WMDropFiles(TMessage& Message) {
    TWaitCursor wait;
    const auto drop = reinterpret_cast<HDROP>(Message.WParam);
    // The index 0xFFFFFFFF asks for the number of dropped names instead of a name.
    const UINT count = DragQueryFile(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const std::string path = olva::win::DroppedFileName(drop, i);
        if (DirectoryExists(path))
            AddFolder(path);
        else
            AddFile(path);
    }
    // Frees the memory that holds the dropped names, so it has to follow the last DroppedFileName
    // call.
    DragFinish(drop);
    Message.Result = 0;
}

// ---- Commands

void TBatchConverterForm::ShowCommandRow(TListItem* Item, const TBatchCommand& Command) {
    Item->SetCaption(BatchCommandIdentifier(Command.Kind));
    // Cleared first because an edited row comes through here too; without it the new settings text
    // would be added behind the old one, which would remain in the column.
    Item->SubItems()->Clear();
    Item->SubItems()->Add(BatchSettingsText(Command));
}

// Appends the command at the end of the list. The row order matters, since RunBatch passes the
// commands to the runner in exactly that order.
void TBatchConverterForm::AddCommand(TBatchCommandKind Kind) {
    auto record = std::make_unique<TBatchCommand>(MakeBatchCommand(Kind, FVars));
    TListItem* row = ListViewCommand->Items()->Add();
    ShowCommandRow(row, *record);
    row->SetData(record.release());
}

std::vector<TBatchCommand*> TBatchConverterForm::Commands() const {
    std::vector<TBatchCommand*> commands;
    for (int i = 0; i < ListViewCommand->Items()->Count(); ++i)
        commands.push_back(batch_converter_form_detail::CommandOf(ListViewCommand->Items()->Item(i)));
    return commands;
}

void TBatchConverterForm::ActionAddCommandExecute(TObject*) {
    std::unique_ptr<TAddCommandForm> dialog(TCustomForm::New<TAddCommandForm>(this));
    // The owner is treated as a control, which holds for the form that RunBatchConverter passes.
    // Without an owner the dialog is centred on this window.
    CenterOnOwner(*dialog, Owner() != nullptr ? static_cast<const TControl&>(*static_cast<TControl*>(Owner()))
                                              : static_cast<const TControl&>(*this));
    if (dialog->ShowModal() != mrOk) return;
    const int index = dialog->ListBoxCommand->ItemIndex();
    // The position in the dialog's list is taken as the kind itself: row 2 is Amplify. The list,
    // the enum and BatchCommandKindCount must therefore change together. An index of -1, nothing
    // chosen, adds nothing.
    if (index >= 0 && index < BatchCommandKindCount) AddCommand(static_cast<TBatchCommandKind>(index));
}

void TBatchConverterForm::ActionRemoveCommandExecute(TObject*) {
    int lowest = -1;
    // Bottom up for the same reason as with the files. The record is deleted while its row can
    // still lead to it.
    for (int i = ListViewCommand->Items()->Count() - 1; i >= 0; --i) {
        TListItem* item = ListViewCommand->Items()->Item(i);
        if (!item->Selected()) continue;
        delete batch_converter_form_detail::CommandOf(item);
        ListViewCommand->Items()->Delete(i);
        lowest = i;
    }
    SelectAfterRemoval(ListViewCommand, lowest);
}

void TBatchConverterForm::ActionCommandSettingsExecute(TObject*) {
    if (ListViewCommand->SelCount() == 0 || !FStopRequested) return;
    // Several rows may be selected but one is edited: the focused row if there is one, otherwise
    // the selected row the list reports.
    TListItem* item = ListViewCommand->ItemFocused();
    if (item == nullptr) item = ListViewCommand->Selected();
    if (item == nullptr) return;
    TBatchCommand* command = batch_converter_form_detail::CommandOf(item);
    // The dialog works on a copy, so leaving it without accepting keeps the stored command and its
    // row text as they were.
    TBatchCommand edited = *command;
    if (!EditBatchCommand(*this, edited)) return;
    *command = std::move(edited);
    ShowCommandRow(item, *command);
}

// ---- Output

void TBatchConverterForm::RadioButtonutputFormatUseTheSameClick(TObject*) {
    const bool convert = RadioButtonutputFormatConvertTo->Checked();
    ComboBoxFormat->SetEnabled(convert);
    ButtonFormatSettings->SetEnabled(convert);
    FVars.BatchFileFormatUseTheSame = RadioButtonutputFormatUseTheSame->Checked();
}

void TBatchConverterForm::RadioButtonOutputFolderUseTheSameClick(TObject*) {
    const bool saveTo = RadioButtonOutputFolderSaveTo->Checked();
    EditFolder->SetEnabled(saveTo);
    ButtonFolder->SetEnabled(saveTo);
    FVars.BatchFileSaveFolderUseTheSame = RadioButtonOutputFolderUseTheSame->Checked();
}

void TBatchConverterForm::ComboBoxFormatChange(TObject*) {
    FVars.BatchFileFormatIndex = ComboBoxFormat->ItemIndex();
}

void TBatchConverterForm::ActionFormatSettingsExecute(TObject*) {
    const int index = ComboBoxFormat->ItemIndex();
    // Positions 0 to 3, .wav to .wma, open a preset dialog. With .flac, .opus or .m4a selected, or
    // with no selection, the click has no effect.
    if (index < 0 || index > 3) return;
    std::unique_ptr<TFormatPresetForm> dialog(
        MakeFormatPresetForm(this, batch_converter_form_detail::FormatCodes[index], FVars));
    CenterOnOwner(*dialog, *this);
    dialog->LoadParams();
    if (dialog->ShowModal() == mrOk) dialog->StoreParams();
}

void TBatchConverterForm::ActionSaveToFolderSelectionExecute(TObject*) {
    std::string folder = FVars.BatchFileSaveFolderpath;
    if (!BrowseForFolder(Handle(), folder, "Please select a folder",
                         BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE, ""))
        return;
    FVars.BatchFileSaveFolderpath = folder;
    EditFolder->SetText(folder);
}

std::string TBatchConverterForm::GetOutputFolder(const std::string& SourceFolder) const {
    // A chosen folder is the folder, whether or not it exists: the run makes it first, and a file that
    // cannot be written there fails rather than land elsewhere.
    const std::string chosen = Trim(FVars.BatchFileSaveFolderpath);
    // A chosen folder of nothing but spaces counts as none, and the results then go beside their
    // sources even if "Save to this folder" is set.
    if (!FVars.BatchFileSaveFolderUseTheSame && !chosen.empty()) return AddTrailingBackslash(chosen);
    return AddTrailingBackslash(SourceFolder);
}

// ---- The run

void TBatchConverterForm::EnableSettingsControls(bool Enabled) {
    for (TControl* control :
         {static_cast<TControl*>(RadioButtonutputFormatUseTheSame),
          static_cast<TControl*>(RadioButtonutputFormatConvertTo), static_cast<TControl*>(ComboBoxFormat),
          static_cast<TControl*>(ButtonFormatSettings),
          static_cast<TControl*>(RadioButtonOutputFolderUseTheSame),
          static_cast<TControl*>(RadioButtonOutputFolderSaveTo), static_cast<TControl*>(EditFolder),
          static_cast<TControl*>(ButtonFolder), static_cast<TControl*>(ButtonBack),
          static_cast<TControl*>(ButtonNext), static_cast<TControl*>(ButtonCancel)})
        control->SetEnabled(Enabled);
    GroupBoxProcessing->SetVisible(!Enabled);
}

void TBatchConverterForm::ShowFileProgress(int Number, int Total, const std::string& Source, int Percent) {
    ProgressBar->SetPosition(Percent);
    LabelLabelStatus->SetCaption("Status = " + std::to_string(Percent) + "%");
    LabelProcessFileName->SetCaption(batch_converter_form_detail::FitToLabel(
        LabelProcessFileName, "Working on file " + std::to_string(Number) + " of " + std::to_string(Total) +
                                  ": \"" + Source + "\""));
}

void TBatchConverterForm::ButtonCancelConvertingClick(TObject*) {
    if (FStopRequested) return;
    // While the question is open, RunBatch's loop stands still, because the click is handled
    // inside its message pumping. The loop sees the flag when the answer returns control to it.
    if (Application()->MessageBox("Really want to stop convertion?", ApplicationTitle,
                                  MB_YESNO | MB_ICONQUESTION) == IDYES)
        FStopRequested = true;
}

void TBatchConverterForm::RunBatch() {
    using namespace batch_converter_form_detail;
    // The folder is checked before anything changes state, so a refusal leaves the page as it was,
    // with the focus on the browse button.
    if (!FVars.BatchFileSaveFolderUseTheSame && !OutputFolderReady(FVars.BatchFileSaveFolderpath)) {
        if (ButtonFolder->CanFocus()) ButtonFolder->SetFocus();
        return;
    }
    // Must come before ActionListUpdate, which reads this flag as idle and would otherwise leave
    // the actions enabled.
    FStopRequested = false;
    EnableSettingsControls(false);
    ActionListUpdate(this);
    // Finish and every setting are taken away while the files are made: the keys go to the Cancel that
    // stops the run, rather than to no control.
    if (ButtonCancelConverting->CanFocus()) ButtonCancelConverting->SetFocus();
    const std::vector<TBatchFileItem*> items = FileItems();
    std::vector<TBatchJob> jobs;
    // Jobs are built in the order of items, so one index names the same file in both. The result
    // handling below depends on that.
    for (const TBatchFileItem* item : items)
        jobs.push_back({FullPath(*item), GetOutputFolder(item->Folder)});
    // Copied by value, so the run works on the commands as they were when Finish was pressed.
    std::vector<TBatchCommand> commands;
    for (const TBatchCommand* command : Commands())
        commands.push_back(*command);
    const int total = static_cast<int>(jobs.size());
    // Files whose result would clip wait, unwritten and listed, for the user's answer.
    int done = 0, failed = 0, stopped = 0, clipping = 0;
    double clipPeak = 0;
    bool clipDeclined = false;
    const auto showBatch = [&] {
        // Files that are done, failed or held back for clipping count as dealt with; stopped ones
        // do not. With 4 files, 2 done and 1 failed this gives 3 * 100 / 4 = 75. An empty batch
        // shows 0 instead of dividing by zero.
        const int position =
            total > 0 ? static_cast<int>(Round(double(done + failed + clipping) * 100.0 / total)) : 0;
        ProgressBarBatch->SetPosition(position);
        LabelBatch->SetCaption("Batch = " + std::to_string(position) + "%");
    };
    // Row numbers change as finished rows are deleted and failed ones move to the end, so the row
    // is looked up by its record's address each time. The pointer is merely compared, and -1 means
    // the record is no longer listed.
    const auto rowOf = [this](const TBatchFileItem* item) {
        for (int i = 0; i < ListViewFiles->Items()->Count(); ++i)
            if (FileItemOf(ListViewFiles->Items()->Item(i)) == item) return i;
        return -1;
    };
    // One run over the jobs given (indexes into jobs); answers those whose result would clip.
    const auto run = [&](const std::vector<std::size_t>& Which, bool AllowClipping) {
        std::vector<TBatchJob> runJobs;
        for (std::size_t job : Which)
            runJobs.push_back(jobs[job]);
        std::vector<std::size_t> clipped;
        TBatchRunner runner(FVars, commands, runJobs);
        if (AllowClipping) runner.AllowClipping();
        runner.Start();
        bool stopSent = false;
        for (;;) {
            // Read before the results are collected. Asked afterwards, it could turn true for a
            // file that finished between the two calls, and the loop would end without that
            // result.
            const bool finishedAll = runner.Done();
            for (auto& finished : runner.TakeFinished()) {
                // The runner numbers the jobs it was given, and Which leads back to the full list.
                // In a second run with Which = {2, 5}, its job 1 is job 5 here.
                const std::size_t job = Which[finished.Job];
                const TBatchFileItem* item = items[job];
                const int row = rowOf(item);
                switch (finished.Result.Outcome) {
                case TBatchFileOutcome::Done:
                    ++done;
                    // A converted file leaves the list, so after a partial run the remaining rows
                    // are those still to be converted.
                    if (row >= 0) DeleteFileRow(row);
                    break;
                case TBatchFileOutcome::Stopped:
                    ++stopped;
                    break;
                case TBatchFileOutcome::WouldClip:
                    // The row stays, and the job's index is kept for a second run. The highest
                    // peak of all such files is the one the warning quotes.
                    ++clipping;
                    clipPeak = std::max(clipPeak, finished.Result.Peak);
                    clipped.push_back(job);
                    break;
                case TBatchFileOutcome::Failed: {
                    ++failed;
                    // The row goes to the end of the list, where the failed files gather.
                    if (row >= 0) {
                        // Deletes just the row and hands the same record to a new one.
                        // DeleteFileRow would free the record here.
                        TBatchFileItem* moved = FileItemOf(ListViewFiles->Items()->Item(row));
                        ListViewFiles->Items()->Delete(row);
                        TListItem* again = ListViewFiles->Items()->Add();
                        again->SetCaption(WithVisibleControls(moved->FileName));
                        again->SetImageIndex(0);
                        again->SubItems()->Add(WithVisibleControls(moved->Folder));
                        again->SetData(moved);
                    }
                    // The bar is brought up to date before the message box, which holds this loop
                    // until it is answered.
                    showBatch();
                    Box("Something wasn't as expected! At least one error occurred while processing file: "
                        "\"" +
                            jobs[job].Source + "\"\r\n\r\n" + finished.Result.Message,
                        MB_ICONERROR);
                    break;
                }
                }
                showBatch();
            }
            // Left after the results are handled, so those of the last round are counted as well.
            if (finishedAll) break;
            // The stop is passed on once, and the loop keeps running until the runner reports that
            // it is done. The files it stopped can thus still be counted.
            if (FStopRequested && !stopSent) {
                runner.RequestStop();
                stopSent = true;
            }
            std::size_t current = 0;
            int percent = 0;
            if (runner.Current(current, percent)) {
                // The number shown is one more than the files dealt with: after 2 done and 1
                // failed it reads "file 4". In the second run the index applies to runJobs, not to
                // jobs.
                ShowFileProgress(done + failed + clipping + 1, total, runJobs[current].Source, percent);
            }
            // Keeps the window painted and lets the click on Cancel through, since this loop
            // occupies the window's thread. The short sleep after it keeps the waiting from taking
            // up a processor.
            Application()->ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(15));
        }
        // Puts the held-back files into list order for the second run, whatever order their
        // results came in.
        std::sort(clipped.begin(), clipped.end());
        return clipped;
    };
    try {
        std::vector<std::size_t> all(jobs.size());
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i] = i;
        const std::vector<std::size_t> clipped = run(all, false);
        // After a stopped run the question is left out, and the files that would clip simply stay
        // listed.
        if (!clipped.empty() && stopped == 0) {
            // As the editor asks before an effect that would clip: the files are written only if the
            // user says so.
            if (Application()->MessageBox(BatchClipWarningText(int(clipped.size()), clipPeak),
                                          ApplicationTitle, MB_YESNO | MB_ICONWARNING) == IDYES) {
                // These files are about to be counted again as done or failed. Without the reset,
                // 3 done and 2 clipping of 5 would end at 3 + 2 + 2 = 7, or 140 percent.
                clipping = 0;
                showBatch();
                run(clipped, true);
            } else {
                clipDeclined = true;
            }
        }
    } catch (...) {
        // Puts the window back into its idle state before the exception goes on; otherwise the
        // settings would stay disabled and the close box would keep asking about a run that is
        // over.
        FStopRequested = true;
        EnableSettingsControls(true);
        throw;
    }
    FStopRequested = true;
    EnableSettingsControls(true);
    // Enabling everything above also enabled the format box and the folder field when their radio
    // buttons are not chosen; these two calls switch them off again.
    RadioButtonutputFormatUseTheSameClick(this);
    RadioButtonOutputFolderUseTheSameClick(this);
    ProgressBar->SetPosition(0);
    ProgressBarBatch->SetPosition(0);
    LabelBatch->SetCaption("Batch = 0%");
    LabelLabelStatus->SetCaption("Status = 0%");
    LabelProcessFileName->SetCaption("...");
    // The window closes only when every file was converted. Otherwise it stays open with the rows
    // that are left.
    if (done == total) {
        SetModalResult(mrOk);
        return;
    }
    // The three counts reach the total only if no file was stopped, so a cancelled run gets no
    // closing message.
    if (failed > 0 && done + failed + clipping == total)
        Box("Encoding finished. " + std::to_string(failed) + " file(s) not been encoded.",
            MB_ICONINFORMATION);
    // Declined clipping: back to the commands, to change what would clip.
    ShowStep(clipDeclined ? 1 : 0);
    TListView* list = clipDeclined ? ListViewCommand : ListViewFiles;
    if (list->CanFocus()) list->SetFocus();
}

// Peak is a linear factor with 1.0 as full scale and must be above zero for the logarithm. A peak
// of 1.25 gives 20 * log10(1.25) = 1.94, shown as "+1.9 dB (125% of full scale)". The doubled
// percent sign prints a single one.
std::string BatchClipWarningText(int Files, double Peak) {
    return PrintfText(
        "%d file(s) would clip: the result's peak would reach %+.1f dB (%.0f%% of full scale), and "
        "the louder parts would be cut off.\n\nConvert them anyway? Choose No to change the "
        "commands.",
        Files, 20.0 * std::log10(Peak), Peak * 100.0);
}

// Shows the window modally and destroys it on return, which also frees the records of rows still
// listed. Vars is held by reference, so the choices made in the window are in the caller's
// settings afterwards, even after Cancel.
void RunBatchConverter(TCustomForm& Owner, TGlobalVars& Vars) {
    std::unique_ptr<TBatchConverterForm> form(TCustomForm::New<TBatchConverterForm>(&Owner, Vars));
    CenterOnOwner(*form, Owner);
    form->ShowModal();
}
