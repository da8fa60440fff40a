/*
 * Lets the user give commands their keys, working on copies until OK. FRowKeys holds each row's
 * own key, and the list's key cells, the conflict memo and the written shortcut file are made from
 * it. FormShow reads the favourites, fills the list and builds the conflicts, in that order. After
 * that a key press goes through HotKeyChange, which stores it with SetRowText, asks about
 * favourites and rebuilds the conflicts. ButtonOKClick writes only when the memo is empty, then
 * calls OnApplied.
 */
#include "source/favorites/ShortcutForm.h"

#include "platform/rtl/ComponentLoading.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Numerics.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/GroupBox.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/ShortCuts.h"
#include "platform/vcl/accessibility/ControlElement.h"
#include "source/ProgramEnvironment.h"
#include "source/ShortcutCommands.h"
#include "source/ShortcutFile.h"
#include "source/WindowFileWrite.h"
#include "source/dialogs/DialogSupport.h"
#include "source/favorites/ShortcutConflicts.h"
#include "source/favorites/ShortcutKeyField.h"

#include <algorithm>

namespace shortcut_form_detail {

int Ask(const std::string& Text, const std::string& Caption) {
    return Application()->MessageBox(Text, Caption, MB_YESNO | MB_ICONQUESTION);
}

void Inform(const std::string& Text) {
    Application()->MessageBox(Text, ApplicationTitle, MB_OK | MB_ICONINFORMATION);
}

// A key's text as the main window writes it, whatever spelling a file gave it.
std::string Normalized(const std::string& Text) {
    return ShortCutToText(TextToShortCut(Text));
}

} // namespace shortcut_form_detail

TFormShortCut::TFormShortCut(TComponent* AOwner, TShortcutSetup Setup)
    : TForm(AOwner), FSetup(std::move(Setup)) {
    TComponentLoading loading(this);
    SetName("FormShortCut");
    SetUpDialogForm(*this, "Keyboard Shortcuts", 646, 300);

    ShortCutListView = PlaceControl<TListView>(this, this, "ShortCutListView", 8, 8, 404, 284);
    olva::a11y::NameForReaders(ShortCutListView, "Commands");
    ShortCutListView->SetViewStyle(vsReport);
    ShortCutListView->SetRowSelect(true);
    ShortCutListView->SetReadOnly(true);
    // Keeps the chosen row marked while the key field has the focus, so the user sees which
    // command gets the key.
    ShortCutListView->SetHideSelection(false);
    // Rows must stay in command order, because FRowKeys is looked up by a row's index.
    ShortCutListView->SetColumnClick(false);
    TListColumn* name = ShortCutListView->Columns()->Add();
    name->SetCaption("Name");
    name->SetWidth(280);
    TListColumn* key = ShortCutListView->Columns()->Add();
    key->SetCaption("Shortcut");
    key->SetWidth(100);
    ShortCutListView->OnSelectItem = TLVSelectItemEvent(this, &TFormShortCut::ShortCutListViewSelectItem);

    GroupBoxShortcut = PlaceControl<TGroupBox>(this, this, "GroupBoxShortcut", 424, 4, 214, 82);
    GroupBoxShortcut->SetCaption("Shortcut key");
    HotKey = PlaceControl<TShortcutKeyField>(this, GroupBoxShortcut, "HotKey", 12, 44, 118, 21);
    HotKey->OnChange = TNotifyEvent(this, &TFormShortCut::HotKeyChange);
    LabelPressNew = AddLabel(this, GroupBoxShortcut, "Press new shortcut key:", 12, 24, HotKey);
    ClearButton = AddDialogButton(this, GroupBoxShortcut, "Clear", 136, 43);
    ClearButton->SetName("ClearButton");
    ClearButton->OnClick = TNotifyEvent(this, &TFormShortCut::ClearButtonClick);

    ConflictMemo = PlaceControl<TMemo>(this, this, "ConflictMemo", 424, 116, 214, 140);
    ConflictMemo->SetReadOnly(true);
    ConflictMemo->SetParentColor(false);
    ConflictMemo->SetColor(clBtnFace);
    ConflictMemo->SetScrollBars(ssVertical);
    LabelConflicts = AddLabel(this, this, "Conflicting keys:", 424, 98, ConflictMemo);

    ButtonOK = AddDialogButton(this, this, "&OK", 482, 268);
    ButtonOK->SetName("ButtonOK");
    ButtonOK->SetDefault(true);
    // The handler sets mrOk itself, since it may have to keep the dialog open; Cancel simply gets
    // mrCancel as its result.
    ButtonOK->OnClick = TNotifyEvent(this, &TFormShortCut::ButtonOKClick);
    ButtonCancel = AddDialogButton(this, this, "&Cancel", 563, 268, mrCancel);
    ButtonCancel->SetName("ButtonCancel");
    SetActiveControl(ShortCutListView);
    OnShow = TNotifyEvent(this, &TFormShortCut::FormShow);
}

// Taken from FRowKeys and not from the list's cells, because Redo's cell can also show extra keys
// that must not be written as its own.
std::vector<std::string> TFormShortCut::RowTexts() const {
    return FRowKeys;
}

std::string TFormShortCut::RowKey(const TListItem* Row) const {
    const int index = Row->Index();
    return index >= 0 && index < static_cast<int>(FRowKeys.size()) ? FRowKeys[std::size_t(index)] : "";
}

// Empty for every row but Redo's. The keys in use are gathered from the dialog's current rows and
// favourites, not from the files, so a key freed or taken here changes the answer at once.
std::vector<std::string> TFormShortCut::ExtraKeys(int Row) const {
    if (Row != ShortcutCommandIndex("ActionRedo")) return {};
    // Redo answers the desktop's usual keys too, as long as no command or favourite has them.
    std::vector<std::string> taken;
    for (std::size_t i = 0; i < FRowKeys.size(); ++i)
        if (static_cast<int>(i) != Row && !FRowKeys[i].empty())
            taken.push_back(shortcut_form_detail::Normalized(FRowKeys[i]));
    for (const TFavorite& favorite : FFavoriteList)
        if (!favorite.Shortcut.empty()) taken.push_back(shortcut_form_detail::Normalized(favorite.Shortcut));
    return RedoAlternateShortcuts(taken);
}

// Goes over all rows even when one key changed, since any change can free or take one of Redo's
// extra keys. Own key A with extras B and C reads "A, B, C"; without an own key, "B, C".
void TFormShortCut::ShowRowKeys() {
    for (int i = 0; i < ShortCutListView->Items()->Count() && i < static_cast<int>(FRowKeys.size()); ++i) {
        std::string shown = FRowKeys[std::size_t(i)];
        for (const std::string& extra : ExtraKeys(i))
            shown += (shown.empty() ? "" : ", ") + extra;
        TListItem* row = ShortCutListView->Items()->Item(i);
        if (row->SubItems()->Strings(0) != shown) row->SubItems()->SetStrings(0, shown);
    }
    FitColumns();
    ShortCutListView->Invalidate();
}

void TFormShortCut::FitColumns() {
    // The keys column grows from its usual width to show a row's keys whole (Redo's list), at the cost of
    // the names column, which keeps its longest name whole as far as it can. The widths are the design's,
    // at 96 dpi, and grow with the form's density as the columns made at its building did.
    const int NameWidth = MulDiv(280, PixelsPerInch(), 96), KeyWidth = MulDiv(100, PixelsPerInch(), 96),
              CellPadding = MulDiv(14, PixelsPerInch(), 96);
    // A one-pixel bitmap is enough: only its canvas is used, to measure text in the list's font.
    TBitmap probe(1, 1);
    TCanvas* canvas = probe.Canvas();
    canvas->Font()->Assign(ShortCutListView->Font());
    int widestKeys = 0, widestName = 0;
    for (int i = 0; i < ShortCutListView->Items()->Count(); ++i) {
        TListItem* row = ShortCutListView->Items()->Item(i);
        widestKeys = std::max(widestKeys, canvas->TextWidth(row->SubItems()->Strings(0)) + CellPadding);
        widestName = std::max(widestName, canvas->TextWidth(row->Caption()) + CellPadding);
    }
    const int total = NameWidth + KeyWidth;
    // At 96 dpi the total is 380. Keys of 150 and names of 200 give columns of 150 and 230; with
    // names of 260 the keys get only 120. With names of 300 the inner max raises the upper bound
    // from 80 to 100, as std::clamp needs a bound no lower than KeyWidth.
    const int keys = std::clamp(widestKeys, KeyWidth, std::max(KeyWidth, total - widestName));
    ShortCutListView->Columns()->Items(0)->SetWidth(total - keys);
    ShortCutListView->Columns()->Items(1)->SetWidth(keys);
}

void TFormShortCut::FormShow(TObject*) {
    ApplyDialogFont(this);
    try {
        // Must come before the list is filled, because Redo's extra keys depend on the favourites.
        // After a failed read at the first showing, FFavoriteList is empty and no key is asked
        // about.
        FFavoriteList = ReadFavoritesForEditing(FSetup.FavoritesPath);
    } catch (const Exception& e) {
        // The favourites' keys cannot be checked; the commands' keys can still be edited.
        shortcut_form_detail::Inform(e.Message());
    }
    // The first row is selected now, and its key is what a refused key gives back.
    FillShortcutList();
    // Keys the file already gives to two commands are shown from the start.
    RebuildConflicts();
}

// The captions decide how many rows there are: with more captions than texts, the later rows start
// without a key.
void TFormShortCut::FillShortcutList() {
    const std::vector<std::string> texts =
        ShortcutTextsForEditing(FSetup.ShortcutPath, FSetup.CurrentShortcuts);
    ShortCutListView->Items()->Clear();
    FRowKeys.clear();
    for (std::size_t i = 0; i < FSetup.CommandCaptions.size(); ++i) {
        TListItem* row = ShortCutListView->Items()->Add();
        row->SetCaption(FSetup.CommandCaptions[i]);
        // Makes the key column's cell, which ShowRowKeys reads and writes as Strings(0).
        row->SubItems()->Add("");
        FRowKeys.push_back(i < texts.size() ? texts[i] : std::string());
    }
    ShowRowKeys();
    if (ShortCutListView->Items()->Count() > 0)
        ShortCutListView->SetSelected(ShortCutListView->Items()->Item(0));
}

void TFormShortCut::SetRowText(TListItem* Row, const std::string& Text) {
    const int index = Row->Index();
    if (index < 0 || index >= static_cast<int>(FRowKeys.size())) return;
    FRowKeys[std::size_t(index)] = Text;
    ShowRowKeys();
}

// The row being left is reported too, with Selected false, and must not replace the key remembered
// for the new one.
void TFormShortCut::ShortCutListViewSelectItem(TObject*, TListItem* Item, bool Selected) {
    if (!Selected || Item == nullptr) return;
    FPreviousShortcut = RowKey(Item);
    HotKey->SetHotKey(TextToShortCut(FPreviousShortcut));
}

void TFormShortCut::HotKeyChange(TObject*) {
    TListItem* row = ShortCutListView->Selected();
    if (row == nullptr) return;
    const TShortCut key = HotKey->HotKey();
    const std::string text = ShortCutToText(key);
    // scNone also has no text, but it means the key was taken away and goes on as an empty key.
    if (key != scNone && text.empty()) {
        // A key without a name cannot be written to the file: the row keeps its key.
        HotKey->SetHotKey(TextToShortCut(RowKey(row)));
        shortcut_form_detail::Inform("This key can not be used as a shortcut key. Please try again.");
        return;
    }
    SetRowText(row, text);
    if (!CheckFavoriteConflict(text)) {
        SetRowText(row, FPreviousShortcut);
        HotKey->SetHotKey(scNone);
    }
    RebuildConflicts();
}

bool TFormShortCut::CheckFavoriteConflict(const std::string& Text) {
    // Keys are compared as values, so two spellings of one key match. An empty text gives scNone,
    // which favourites without a key share, so it leaves before the loop.
    const TShortCut key = TextToShortCut(Text);
    if (key == scNone) return true;
    for (TFavorite& favorite : FFavoriteList) {
        if (TextToShortCut(favorite.Shortcut) != key) continue;
        const std::string question = "The specified shorcut Key is already used by the \"" + favorite.Name +
                                     "\" favorite. Do you want to overwrite it";
        if (shortcut_form_detail::Ask(question, "Overwrite Shortcut key") != IDYES) return false;
        // Only the dialog's copy loses the key; the file changes when OK finds the flag set, and
        // Cancel drops it.
        favorite.Shortcut.clear();
        FFavoritesChanged = true;
        ShowRowKeys();
        return true;
    }
    return true;
}

// Uses the rows' own keys, so Redo's extra keys never count as a conflict. With no conflict the
// memo's text is empty, which is what ButtonOKClick tests.
void TFormShortCut::RebuildConflicts() {
    std::vector<TShortcutRow> rows;
    for (int i = 0; i < ShortCutListView->Items()->Count(); ++i) {
        TListItem* item = ShortCutListView->Items()->Item(i);
        rows.push_back(TShortcutRow{item->Caption(), RowKey(item)});
    }
    std::string text;
    for (const std::string& line : ShortcutConflictLines(rows))
        text += (text.empty() ? "" : "\r\n") + line;
    ConflictMemo->SetText(text);
}

void TFormShortCut::ClearButtonClick(TObject*) {
    TListItem* row = ShortCutListView->Selected();
    if (row == nullptr) return;
    HotKey->SetHotKey(scNone);
    SetRowText(row, "");
    // A conflict the key made goes with it.
    RebuildConflicts();
}

void TFormShortCut::ButtonOKClick(TObject*) {
    if (!ConflictMemo->Text().empty()) {
        shortcut_form_detail::Inform("You must resolve any keyboard shortcut conflicts bofore continuing.");
        return;
    }
    try {
        // Only favourites that lost their key are written: the file is not touched otherwise.
        WriteFilesWithWindowPainted(*this, [shortcutPath = FSetup.ShortcutPath, rows = RowTexts(),
                                            changed = FFavoritesChanged, favoritesPath = FSetup.FavoritesPath,
                                            favorites = FFavoriteList] {
            WriteShortcutFile(shortcutPath, rows);
            if (changed) SaveFavorites(favoritesPath, favorites);
        });
    } catch (const Exception& e) {
        // The dialog stays open with its keys and FFavoritesChanged as they were, so OK can be
        // pressed again and repeats the writes.
        Application()->MessageBox(e.Message(), ApplicationTitle, MB_OK | MB_ICONERROR);
        return;
    }
    FFavoritesChanged = false;
    // Runs after the writes, so that a handler reading the files finds the new keys, and before
    // the modal result is set.
    if (OnApplied) OnApplied();
    SetModalResult(mrOk);
}
