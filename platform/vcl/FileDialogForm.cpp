/*
 * Builds the dialog's controls, lists one folder at a time and turns what the user typed or picked
 * into full paths. Folder changes go through Navigate, which refills the list from the disk; row
 * numbers of the list index FEntries, so the two are always filled together. Names are shown with
 * their control characters made visible, and ShownName records the real name behind such a text so
 * that RealName can find it again. Accepting runs from OkClick or a double-click through
 * AcceptNames and CheckChosen; only when all paths pass is FChosen set and the modal run ended.
 */
#include "platform/vcl/FileDialogForm.h"

#include "platform/rtl/Numerics.h"

#include "platform/gdi/GdiControls.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiText.h"
#include "platform/rtl/DateTimeFormat.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/FileDialog.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/MessageDlg.h"
#include "platform/vcl/StdCtrlsPaint.h"
#include "platform/vcl/accessibility/ControlElement.h"
#include "platform/vcl/accessibility/ListElements.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

namespace filedialogform_detail {

// The list's columns, from the left of a line: the name, the size (right-aligned to its end) and the
// date and time last changed, which runs to the end of the line less a margin. The line narrows when
// the list has a scroll bar; the columns leave the date room enough then too.
constexpr int NameLeft = 2, SizeLeft = 240, SizeRight = 320, DateLeft = 334, DateMargin = 4;

constexpr int ListAttributes = faDirectory | faReadOnly | faArchive | faNormal | faSymLink;

// Sizes as a desktop file list shows them: whole kilobytes, rounded up, with thousands separators.
std::string SizeText(std::int64_t Size) {
    // Adding 1023 before the division rounds up: 1 byte and 1024 bytes both give 1 KB, 1025 bytes
    // give 2 KB, and an empty file gives 0 KB.
    const std::int64_t kb = (Size + 1023) / 1024;
    std::string digits = std::to_string(kb);
    // Commas go in from the right so that the positions still to come do not shift: "1234567"
    // becomes "1234,567" at 4, then "1,234,567" at 1. Stopping at 0 keeps "123" from getting a
    // leading comma.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(i, ",");
    return digits + " KB";
}

// The root is its own parent, and a path whose folder part comes out empty also leads to the root,
// so the result can always be navigated to as an absolute path when Folder is absolute.
std::string ParentOf(const std::string& Folder) {
    if (Folder == "/") return Folder;
    const std::string parent = ExtractFileDir(ExcludeTrailingPathDelimiter(Folder));
    return parent.empty() ? std::string("/") : parent;
}

std::string Normalized(const std::string& Path) {
    // The path is worked out as text, without following links: "/a/b/.." becomes "/a/" and then,
    // with the last slash dropped, "/a". The ".." row relies on this, and so does a name joined to
    // the root, where "//x" becomes "/x". Because a folder has one spelling here, comparing it
    // with "/" is enough to recognise the root.
    std::string text = std::filesystem::path(Path).lexically_normal().string();
    if (text.size() > 1 && text.back() == '/') text.pop_back();
    return text.empty() ? std::string("/") : text;
}

TLabel* AddLabel(TForm* Form, const std::string& Caption, int X, int Y) {
    auto* label = new TLabel(Form);
    label->SetCaption(Caption);
    label->SetLeft(X);
    label->SetTop(Y);
    label->SetParent(Form);
    return label;
}

// A screen reader hears each line of the list with its columns, not the name alone, and the list named for
// what it holds rather than by the column heading drawn over it.
void NameListLinesForReaders() {
    // The maker is registered once and then serves every later dialog, so it must not hold on to
    // the form that happened to register it.
    static bool registered = false;
    if (registered) return;
    registered = true;
    olva::a11y::RegisterElementMaker(
        [](TControl* AControl) -> std::unique_ptr<olva::a11y::TAccessibleElement> {
            // The form is looked up from the control at each call. For controls that are not the
            // file list of such a form the answer is null, which leaves them to others.
            auto* form = dynamic_cast<TFileDialogForm*>(GetParentForm(AControl));
            if (!form || AControl != form->FileList()) return nullptr;
            auto list = olva::a11y::MakeListBoxElement(form->FileList(),
                                                       [form](int ARow) { return form->EntryWords(ARow); });
            list->GiveName([] { return std::string("Files"); });
            return list;
        });
}

// How much of `b` `a` keeps: their common start and, after it, their common end.
std::size_t SharedEnds(std::string_view a, std::string_view b) {
    std::size_t start = 0;
    while (start < a.size() && start < b.size() && a[start] == b[start])
        ++start;
    // The common end is counted only in what the common start left over, so no character counts
    // twice: "aa" against "aaa" gives 2 from the start and 0 from the end, not 4.
    std::size_t end = 0;
    while (end < a.size() - start && end < b.size() - start && a[a.size() - 1 - end] == b[b.size() - 1 - end])
        ++end;
    return start + end;
}

} // namespace filedialogform_detail

// The filter has to be parsed before BuildControls, which fills the type list from it and already
// lists the first folder with its masks.
TFileDialogForm::TFileDialogForm(TComponent* AOwner, TOpenDialog* Dialog) : TForm(AOwner), FDialog(Dialog) {
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetCaption(FDialog->Title().empty() ? FDialog->DefaultTitle() : FDialog->Title());
    FFilters = ParseFileFilter(FDialog->Filter());
    BuildControls();
    OnShow = TNotifyEvent(this, &TFileDialogForm::FormShow);
}

void TFileDialogForm::BuildControls() {
    using namespace filedialogform_detail;
    SetClientSize(540, 330);
    const bool multi = FDialog->Options().Contains(ofAllowMultiSelect);

    TLabel* lookIn = AddLabel(this, "Look &in:", 8, 12);
    FPathEdit = new TEdit(this);
    FPathEdit->SetBounds(80, 8, 378, 21);
    FPathEdit->SetParent(this);
    lookIn->SetFocusControl(FPathEdit);
    FUpButton = new TButton(this);
    FUpButton->SetCaption("&Up");
    FUpButton->SetBounds(466, 7, 66, 23);
    FUpButton->SetParent(this);
    FUpButton->OnClick = TNotifyEvent(this, &TFileDialogForm::UpClick);

    constexpr int listLeft = 8;
    AddLabel(this, "Name", listLeft + NameLeft + 2, 38);
    AddLabel(this, "Size", listLeft + SizeRight - 30, 38);
    AddLabel(this, "Date modified", listLeft + DateLeft, 38);
    FList = new TListBox(this);
    FList->SetStyle(lbOwnerDrawFixed);
    FList->SetMultiSelect(multi);
    FList->SetBounds(listLeft, 54, 524, 176);
    FList->SetParent(this);
    FList->OnDrawItem = TDrawItemEvent(this, &TFileDialogForm::DrawEntry);
    NameListLinesForReaders();
    FList->OnClick = TNotifyEvent(this, &TFileDialogForm::ListClick);
    FList->OnDblClick = TNotifyEvent(this, &TFileDialogForm::ListDblClick);

    TLabel* nameLabel = AddLabel(this, "File &name:", 8, 244);
    FNameEdit = new TEdit(this);
    FNameEdit->SetBounds(100, 240, 350, 21);
    FNameEdit->SetParent(this);
    nameLabel->SetFocusControl(FNameEdit);
    FOkButton = new TButton(this);
    FOkButton->SetCaption(FDialog->IsSaveDialog() ? "&Save" : "&Open");
    FOkButton->SetDefault(true);
    FOkButton->SetBounds(458, 239, 75, 23);
    FOkButton->SetParent(this);
    FOkButton->OnClick = TNotifyEvent(this, &TFileDialogForm::OkClick);

    TLabel* typeLabel =
        AddLabel(this, FDialog->IsSaveDialog() ? "Save as &type:" : "Files of &type:", 8, 272);
    FTypeCombo = new TComboBox(this);
    FTypeCombo->SetStyle(csDropDownList);
    FTypeCombo->SetBounds(100, 268, 350, 21);
    FTypeCombo->SetParent(this);
    typeLabel->SetFocusControl(FTypeCombo);
    for (const TFileFilterEntry& entry : FFilters)
        FTypeCombo->Items()->Add(entry.Description);
    // FilterIndex counts from 1 and FTypeIndex from 0, so 2 selects entry 1; with two types, 0 or
    // 3 falls back to the first. The index must be valid before the first Navigate, because
    // CurrentMasks uses it without a check.
    if (!FFilters.empty()) {
        const int wanted = FDialog->FilterIndex() - 1;
        FTypeIndex = wanted >= 0 && wanted < static_cast<int>(FFilters.size()) ? wanted : 0;
        FTypeCombo->SetItemIndex(FTypeIndex);
    }
    // The handlers are connected after the starting type is selected, so that selection cannot
    // call TypeChange while there is no folder to list yet.
    FTypeCombo->OnChange = TNotifyEvent(this, &TFileDialogForm::TypeChange);
    FTypeCombo->OnSelect = TNotifyEvent(this, &TFileDialogForm::TypeChange);
    FCancelButton = new TButton(this);
    FCancelButton->SetCaption("Cancel");
    FCancelButton->SetCancel(true);
    FCancelButton->SetModalResult(mrCancel);
    FCancelButton->SetBounds(458, 267, 75, 23);
    FCancelButton->SetParent(this);

    // FReadOnlyCheck stays null when the box is not offered, which is why ReadOnlyChecked tests
    // the pointer first.
    if (!FDialog->IsSaveDialog() && !FDialog->Options().Contains(ofHideReadOnly)) {
        FReadOnlyCheck = new TCheckBox(this);
        FReadOnlyCheck->SetCaption("Open as &read-only");
        FReadOnlyCheck->SetChecked(FDialog->Options().Contains(ofReadOnly));
        FReadOnlyCheck->SetBounds(100, 298, 200, 17);
        FReadOnlyCheck->SetParent(this);
    }

    // The box ends one margin below its last row (the type row, or the read-only box under it).
    int bottom = 0;
    for (int i = 0; i < ControlCount(); ++i)
        bottom = std::max(bottom, Controls(i)->Top() + Controls(i)->Height());
    SetClientHeight(bottom + 8);

    // Where the dialog starts: the folder of the given file name, else the initial folder, else the
    // current one; a folder that is gone falls back to the next.
    const std::string given = FDialog->FileName();
    std::string name = ExtractFileName(given);
    bool placed = false;
    // Navigate writes to the path field and the list, so the start folder is sought only once both
    // exist. A bare name such as "a.wav" has no folder part and leaves the choice to InitialDir.
    if (!ExtractFileDir(given).empty()) placed = Navigate(ExpandFileName(ExtractFileDir(given)));
    if (!placed && !FDialog->InitialDir().empty()) placed = Navigate(ExpandFileName(FDialog->InitialDir()));
    if (!placed) placed = Navigate(Normalized(std::filesystem::current_path().string()));
    if (!placed) Navigate("/");
    // Set after the folder is known, so that the name stands beside its own folder. ShownName also
    // records the real name, which keeps an untouched name with control characters intact on
    // accepting.
    FNameEdit->SetText(ShownName(name));
    SetActiveControl(FNameEdit);
}

// Handlers receive the dialog component as the sender, not this form.
void TFileDialogForm::FormShow(TObject*) {
    FDialog->OnShow(FDialog);
}

bool TFileDialogForm::ReadOnlyChecked() const {
    return FReadOnlyCheck != nullptr && FReadOnlyCheck->Checked();
}

// A typed mask comes before the chosen type. Without either, the empty result means every file, as
// FileNameMatchesMasks reads it.
std::vector<std::string> TFileDialogForm::CurrentMasks() const {
    if (!FMaskOverride.empty()) return {FMaskOverride};
    if (FFilters.empty()) return {};
    return FFilters[FTypeIndex].Masks;
}

// Nothing changes until the folder is known to exist, so a false answer leaves the present folder
// and list in place and the caller can try another one. A typed mask is kept from folder to
// folder, until a type is chosen or another mask is typed.
bool TFileDialogForm::Navigate(const std::string& Folder) {
    using namespace filedialogform_detail;
    const std::string folder = Normalized(Folder);
    if (!DirectoryExists(folder)) return false;
    FFolder = folder;
    FPathEdit->SetText(FFolder);
    FillList();
    return true;
}

// Reads the folder afresh and rebuilds FEntries and the list rows in the same order: ".." (except
// in the root), the folders, then the matching files. The handlers use a row number directly as an
// index into FEntries, so sorting or filtering only one of the two would make a click pick the
// wrong file.
void TFileDialogForm::FillList() {
    using namespace filedialogform_detail;
    FEntries.clear();
    if (FFolder != "/") FEntries.push_back(TEntry{"..", true});
    const std::vector<std::string> masks = CurrentMasks();
    std::vector<TEntry> files;
    // The search itself asks for "*" because folders must appear whatever the masks are; the masks
    // are applied to files only, below.
    for (const TFoundFile& found : FindFiles(FFolder, "*", ListAttributes)) {
        TEntry entry{found.Name, (found.Attr & faDirectory) != 0, (found.Attr & faReadOnly) != 0, found.Size,
                     found.TimeStamp};
        if (entry.Folder)
            FEntries.push_back(std::move(entry));
        else if (FileNameMatchesMasks(entry.Name, masks))
            files.push_back(std::move(entry));
    }
    // Files are held back until the folders are all in, and each group keeps the order in which
    // FindFiles returned it.
    for (TEntry& file : files)
        FEntries.push_back(std::move(file));
    FList->Items()->BeginUpdate();
    FList->Items()->Clear();
    for (const TEntry& entry : FEntries)
        FList->Items()->Add(entry.Name);
    FList->Items()->EndUpdate();
    FList->SetTopIndex(0);
}

void TFileDialogForm::DrawEntry(TWinControl*, int Index, RECT Rect, TOwnerDrawState State) {
    using namespace filedialogform_detail;
    // A row without an entry is left undrawn rather than read past the end of FEntries, which
    // FillList empties before it replaces the rows.
    if (Index < 0 || Index >= static_cast<int>(FEntries.size())) return;
    const TEntry& entry = FEntries[Index];
    HDC dc = FList->Canvas()->Handle();
    const bool selected = State.Contains(odSelected);
    StdCtrlsFill(dc, Rect, selected ? clHighlight : FList->Color());
    // Font, background mode and text colour are changed on the list's own canvas, so the saved
    // state has to be restored at the end; a return added between the two would leave them
    // changed.
    const int saved = ::SaveDC(dc);
    ::SelectObject(dc, FList->Font()->Handle());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ColorToRGB(selected ? clHighlightText : FList->Font()->Color()));
    // The columns are the design's at the dialog's density, under the headings scaled with the dialog.
    const auto at = [this](int Design) { return MulDiv(Design, PixelsPerInch(), 96); };
    // Left and Right are already scaled: at 144 pixels per inch SizeLeft goes from 240 to 360.
    // Text too long for its column ends in an ellipsis.
    auto column = [&](const std::string& Text, int Left, int Right, UINT Align) {
        RECT r{Rect.left + Left, Rect.top, Rect.left + Right, Rect.bottom};
        ::DrawText(dc, Text.c_str(), static_cast<int>(Text.size()), &r,
                   DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | Align);
    };
    // Folders are marked so they stand apart from files without an icon column.
    // A name shows its controls as marks: none can read as another line or turn its extension around.
    const std::string name = WithVisibleControls(entry.Name);
    // The name stops 8 units short of the size column, so that a long name does not touch the
    // size.
    column(entry.Folder ? "[" + name + "]" : name, at(NameLeft), at(SizeLeft - 8), DT_LEFT);
    if (!entry.Folder) column(SizeText(entry.Size), at(SizeLeft), at(SizeRight), DT_RIGHT);
    // FillList makes the ".." entry itself and gives it no time, so there is none to show.
    if (entry.Name != "..")
        column(FormatDateTime("ddddd t", entry.Modified), at(DateLeft),
               Rect.right - Rect.left - at(DateMargin), DT_LEFT);
    if (State.Contains(odFocused) && FList->Focused()) ::DrawFocusRect(dc, &Rect);
    ::RestoreDC(dc, saved);
}

// Gives the columns of a row as one phrase, such as "a.wav, 12 KB, " and the date, or "Music,
// folder, " and the date; ".." ends after "folder". A row out of range gives an empty text.
std::string TFileDialogForm::EntryWords(int Index) const {
    using namespace filedialogform_detail;
    if (Index < 0 || Index >= static_cast<int>(FEntries.size())) return {};
    const TEntry& entry = FEntries[static_cast<std::size_t>(Index)];
    std::string words = entry.Name + ", " + (entry.Folder ? std::string("folder") : SizeText(entry.Size));
    if (entry.Name != "..") words += ", " + FormatDateTime("ddddd t", entry.Modified);
    return words;
}

int TFileDialogForm::DateColumnWidth() const {
    using namespace filedialogform_detail;
    const RECT line = FList->ItemRect(0);
    return line.right - line.left - MulDiv(DateMargin + DateLeft, PixelsPerInch(), 96);
}

// Copies the selected files into the name field. Selected folders are passed over, and a selection
// without files leaves the field alone, so a name typed for saving survives a click on a folder.
void TFileDialogForm::ListClick(TObject*) {
    std::vector<std::string> names;
    for (int i = 0; i < FList->Count(); ++i)
        if (FList->Selected(i) && !FEntries[i].Folder) names.push_back(ShownName(FEntries[i].Name));
    if (names.empty()) return;
    if (names.size() == 1) {
        FNameEdit->SetText(names.front());
        return;
    }
    std::string text;
    // Several names are written in quotes, as "a.wav" "b.wav", because SplitFileNameList needs the
    // quotes to tell them apart; a single name above goes in bare.
    for (const std::string& name : names)
        text += (text.empty() ? "\"" : " \"") + name + "\"";
    FNameEdit->SetText(text);
}

// A folder is entered, and ".." works the same way since Navigate reduces "/a/b/.." to "/a". A
// file goes through the name field and AcceptNames, so it meets the same checks as one chosen with
// the button.
void TFileDialogForm::ListDblClick(TObject*) {
    const int index = FList->ItemIndex();
    if (index < 0 || index >= static_cast<int>(FEntries.size())) return;
    if (FEntries[index].Folder) {
        Navigate(FFolder + "/" + FEntries[index].Name);
        return;
    }
    FNameEdit->SetText(ShownName(FEntries[index].Name));
    AcceptNames();
}

void TFileDialogForm::UpClick(TObject*) {
    Navigate(filedialogform_detail::ParentOf(FFolder));
}

void TFileDialogForm::TypeChange(TObject*) {
    const int index = FTypeCombo->ItemIndex();
    if (index < 0 || index >= static_cast<int>(FFilters.size())) return;
    // Both combo events lead here, and the second one for the same choice stops at this test.
    // Choosing the present type again does go on while a typed mask is in force, which is how the
    // user gets back from the mask to the type.
    if (index == FTypeIndex && FMaskOverride.empty()) return;
    FTypeIndex = index;
    FMaskOverride.clear();
    FillList();
}

// What the button does depends on the control with the focus: in the path field it goes to the
// typed folder, on a selected folder row it enters that folder, and anywhere else it accepts the
// name field.
void TFileDialogForm::OkClick(TObject*) {
    TWinControl* active = ActiveControl();
    if (active == FPathEdit) {
        NavigateToTyped(FPathEdit->Text());
        return;
    }
    if (active == FList) {
        const int index = FList->ItemIndex();
        // The current row need not be selected in a multi-selection list, so the selection is
        // asked for as well; otherwise the names are accepted.
        if (index >= 0 && index < static_cast<int>(FEntries.size()) && FEntries[index].Folder &&
            FList->Selected(index)) {
            Navigate(FFolder + "/" + FEntries[index].Name);
            return;
        }
    }
    AcceptNames();
}

void TFileDialogForm::NavigateToTyped(const std::string& Text) {
    if (Text.empty()) return;
    const std::string path = Resolve(Text);
    if (!Navigate(path)) {
        ShowProblem(Text + "\nPath does not exist.\nCheck the path and try again.", MB_OK | MB_ICONWARNING);
        // The field goes back to the folder still listed, so that path and list agree after a
        // failed move.
        FPathEdit->SetText(FFolder);
    }
}

// Makes an absolute path from a typed name. Relative names start from the folder shown, not from
// the current directory of the process: "sub/a.wav" in "/music" gives "/music/sub/a.wav".
std::string TFileDialogForm::Resolve(const std::string& Name) const {
    using namespace filedialogform_detail;
    std::string name = Name;
    // Only "~" alone or before a slash stands for HOME, so "~a" stays an ordinary name. When HOME
    // is not set, "~" is taken as a name in the folder shown.
    if ((name == "~" || name.rfind("~/", 0) == 0) && std::getenv("HOME") != nullptr)
        name = std::string(std::getenv("HOME")) + name.substr(1);
    if (name.empty() || name[0] != '/') name = FFolder + "/" + name;
    return Normalized(name);
}

// Leaves a name with an extension alone, and adds none when DefaultExt is empty, even if the type
// names one. Otherwise the chosen type decides: with DefaultExt "wav" and the type "*.mp3", "take"
// becomes "take.mp3". While a typed mask is in force the type is ignored and the result is
// "take.wav".
std::string TFileDialogForm::WithDefaultExtension(const std::string& Path) const {
    if (!ExtractFileExt(ExtractFileName(Path)).empty()) return Path;
    std::string ext = FDialog->DefaultExt();
    if (ext.empty()) return Path;
    if (FMaskOverride.empty() && !FFilters.empty()) {
        const std::string typeExt = FilterEntryExtension(FFilters[FTypeIndex]);
        if (!typeExt.empty()) ext = typeExt;
    }
    // DefaultExt may be given as "wav" or ".wav". A lone "." leaves nothing to add, so the path
    // stays as it is.
    if (ext[0] == '.') ext.erase(0, 1);
    if (ext.empty()) return Path;
    // On opening, when both "take" and "take.wav" exist, the one with the extension is taken.
    const std::string withExt = Path + "." + ext;
    // Opening a file that exists as typed takes it as it is.
    if (!FDialog->IsSaveDialog() && FileExists(Path) && !FileExists(withExt)) return Path;
    return withExt;
}

std::string TFileDialogForm::ShownName(const std::string& Name) {
    std::string shown = WithVisibleControls(Name);
    // Only names that look different are recorded; for all others the shown text is already the
    // real name.
    if (shown != Name) FShownNames[shown] = Name;
    return shown;
}

// Finds the name behind a text from the name field. An exact match gives the recorded name; an
// edited text is matched to the recorded one it shares most characters with at both ends, and a
// text that shares none is taken as typed.
std::string TFileDialogForm::RealName(const std::string& Text) const {
    using namespace filedialogform_detail;
    const auto real = FShownNames.find(Text);
    if (real != FShownNames.end()) return real->second;
    // An edited name stands for the name it was edited from: the shown name it keeps most of.
    const std::pair<const std::string, std::string>* from = nullptr;
    // Starting from 0 with a strict comparison means that a candidate must share at least one
    // character, and that the first one met wins a tie.
    std::size_t mostKept = 0;
    for (const auto& shown : FShownNames)
        if (const std::size_t kept = SharedEnds(Text, shown.first); kept > mostKept) {
            mostKept = kept;
            from = &shown;
        }
    return from != nullptr ? NameFromShownText(Text, from->second) : Text;
}

// Decides what the name field means: one name, several names, a mask to list by or a folder to
// enter. Masks and folders keep the dialog open; only file names go on to the default extension,
// the checks and the result.
void TFileDialogForm::AcceptNames() {
    const std::string text = FNameEdit->Text();
    // Quotes, '?' and '*' are as good in a name as any character but '/': a save dialog takes what was
    // typed as one name, and an open dialog does so when a file of that name is there; otherwise they
    // list several names or make a mask, as the desktop's dialogs do.
    const std::string whole = RealName(Trim(text));
    // Only a mask of the list's own kind ("*", "*.mp3") still lists files in a save dialog: nobody
    // names a sound so.
    const bool listingMask = whole.size() >= 1 && whole[0] == '*' && (whole.size() == 1 || whole[1] == '.');
    // So "take?.wav" is a name when saving but a mask when opening, unless a file is really called
    // that, and "*.mp3" is a mask in both unless such a file exists. An empty field when saving
    // counts as one name, but gives no names below and does nothing.
    const bool oneName =
        (FDialog->IsSaveDialog() && !listingMask) || (!whole.empty() && FileExists(Resolve(whole)));
    std::vector<std::string> names =
        oneName ? (whole.empty() ? std::vector<std::string>{} : std::vector<std::string>{whole})
                : SplitFileNameList(text);
    // The field was split as shown text, so each part is turned back into its real name only now.
    for (std::string& name : names)
        name = RealName(name);
    if (names.empty()) return;
    const bool multi = FDialog->Options().Contains(ofAllowMultiSelect);
    if (names.size() > 1 && !multi) {
        ShowProblem(text + "\nThe file name is not valid.", MB_OK | MB_ICONWARNING);
        return;
    }
    if (names.size() == 1) {
        const std::string& name = names.front();
        if (!oneName && IsFileNameMask(name)) {
            // A mask lists the matching files (in the folder it names, if any).
            const std::string full = Resolve(name);
            const std::string folder = ExtractFileDir(full);
            if (!DirectoryExists(folder.empty() ? "/" : folder)) {
                ShowProblem(name + "\nPath does not exist.\nCheck the path and try again.",
                            MB_OK | MB_ICONWARNING);
                return;
            }
            // The mask has to be set before Navigate, which fills the list with it. If the folder
            // cannot be entered after all, the mask is applied to the present one.
            FMaskOverride = ExtractFileName(full);
            if (!Navigate(folder.empty() ? "/" : folder)) FillList();
            FNameEdit->SetText(FMaskOverride);
            // The mask stays in the field, selected, so the next name typed replaces it.
            FNameEdit->SelectAll();
            return;
        }
        const std::string full = Resolve(name);
        // A single folder name is entered instead of chosen, and the field is cleared for the file
        // name to follow. In a list of several names a folder is refused by CheckChosen.
        if (DirectoryExists(full)) {
            Navigate(full);
            FNameEdit->Clear();
            return;
        }
    }
    std::vector<std::string> paths;
    for (const std::string& name : names)
        paths.push_back(WithDefaultExtension(Resolve(name)));
    // The paths stay local until every one has passed, so a refusal leaves FChosen as it was and
    // the dialog open for another try.
    if (!CheckChosen(paths)) return;
    FChosen = std::move(paths);
    SetModalResult(mrOk);
}

// Checks the paths in order and stops at the first problem, so the user sees one message at a
// time. The paths are complete here, with folder and extension, and the tests apply to exactly
// what the caller will receive.
bool TFileDialogForm::CheckChosen(const std::vector<std::string>& Paths) {
    const TOpenOptions options = FDialog->Options();
    const bool save = FDialog->IsSaveDialog();
    for (const std::string& path : Paths) {
        // The system allows every character in a name but '/' and NUL.
        if (path.find('\0') != std::string::npos) {
            ShowProblem("The file name is not valid.\nA file name cannot contain the NUL character.",
                        MB_OK | MB_ICONWARNING);
            return false;
        }
        const std::string folder = ExtractFileDir(path);
        // A file cannot be opened or written in a folder that is not there, whatever the options say. A
        // name typed with a '/' in it names a folder that way: the user is told why it cannot be a name.
        if (!DirectoryExists(folder.empty() ? "/" : folder)) {
            // The extra sentence is for a typed "sub/take" whose folder is missing. A text that
            // begins with '/' was plainly meant as a path and does not get it.
            const std::string typed = FNameEdit->Text();
            ShowProblem(path + "\nPath does not exist.\nCheck the path and try again." +
                            (!typed.empty() && typed.find('/') != std::string::npos && typed.front() != '/'
                                 ? "\nA file name cannot contain \"/\": it separates the folders of a path."
                                 : ""),
                        MB_OK | MB_ICONWARNING);
            return false;
        }
        // AcceptNames looked for a folder before the extension was added: "take" may be free while
        // "take.wav" is a folder. Names from a multiple selection are tested here for the first
        // time.
        if (DirectoryExists(path)) {
            ShowProblem(path + "\nThe file name is not valid.", MB_OK | MB_ICONWARNING);
            return false;
        }
        const bool exists = FileExists(path);
        if (options.Contains(ofFileMustExist) && !exists) {
            ShowProblem(path + "\nFile not found.\nCheck the file name and try again.",
                        MB_OK | MB_ICONWARNING);
            return false;
        }
        if (save && exists) {
            // Write access is tested before the overwrite question, so the user is not asked to
            // replace a file that would then be refused.
            if (::access(path.c_str(), W_OK) != 0) {
                ShowProblem(path + "\nThis file is set to read-only.\nTry again with a different file name.",
                            MB_OK | MB_ICONWARNING);
                return false;
            }
            // Any answer but Yes returns to the dialog with the name still in its field.
            if (options.Contains(ofOverwritePrompt) &&
                AskYesNo(path + " already exists.\nDo you want to replace it?") != IDYES)
                return false;
        }
    }
    return true;
}

void TFileDialogForm::ShowProblem(const std::string& Text, unsigned Flags) {
    ::MessageBox(Handle(), Text.c_str(), Caption().c_str(), Flags);
}

int TFileDialogForm::AskYesNo(const std::string& Text) {
    return ::MessageBox(Handle(), Text.c_str(), Caption().c_str(), MB_YESNO | MB_ICONWARNING);
}
