/*
 * Runs an editor over in-memory copies of the favourites and the command keys, which are read when
 * the form is shown and written back from the close query. FSelectedIndex points into
 * FFavoriteList, whose order the list box mirrors, so each change to the list is followed by a
 * refill and a new selection. FEditMode decides which controls respond; UpdateStates derives their
 * state from the mode and the selection. Properties pass from the fields to the list only through
 * SaveFavorite, while a key conflict answered Yes clears the other owner's key in the copies as
 * soon as it is settled.
 */
#include "source/favorites/FavoriteForm.h"

#include "platform/rtl/ComponentLoading.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/ActionList.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/GroupBox.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/PageControl.h"
#include "platform/vcl/accessibility/ControlElement.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "skin/framed/FrHotKeyEdit.h"
#include "source/FavoriteParams.h"
#include "source/GlobalVars.h"
#include "source/HelpAddress.h"
#include "source/ProgramEnvironment.h"
#include "source/ShortcutFile.h"
#include "source/WindowFileWrite.h"
#include "source/dialogs/DialogSupport.h"
#include "source/effects/EffectForm.h"
#include "source/favorites/FavoriteRunners.h"
#include "source/favorites/ShortcutKeyField.h"

#include <memory>

namespace favorite_form_detail {

// Returns the identifier of the pressed button, so callers compare it with IDYES or IDCANCEL.
// Buttons defaults to Yes and No; the close query passes MB_YESNOCANCEL to offer a way back.
int Ask(const std::string& Text, const std::string& Caption, UINT Buttons = MB_YESNO) {
    return Application()->MessageBox(Text, Caption, Buttons | MB_ICONQUESTION);
}

void Inform(const std::string& Text) {
    Application()->MessageBox(Text, ApplicationTitle, MB_OK | MB_ICONINFORMATION);
}

void Error(const std::string& Text) {
    Application()->MessageBox(Text, ApplicationTitle, MB_OK | MB_ICONERROR);
}

// The names the file keeps apart: trimmed, and compared without regard to case.
bool SameName(const std::string& A, const std::string& B) {
    return SameText(Trim(A), Trim(B));
}

// The effect's current values from the settings record, as a parameter list.
std::string DefaultText(const TFavoriteEffect& Effect) {
    const TFavoriteParams values = FavoriteEffectDefaults(Effect, GlobalVars());
    std::string text;
    // Stops at the effect's own field count, so further entries in the parameter list stay out of
    // the text. Three fields holding 40, 15 and 95 give "40,15,95".
    for (std::size_t i = 0; i < Effect.Fields.size() && i < values.size(); ++i)
        text += (i > 0 ? "," : "") + IntToStr(values[i]);
    return text;
}

// The action supplies the caption, the click handler and the enabled state, which is why
// UpdateStates sets actions and not these buttons.
TButton* SideButton(TFavoriteForm* Form, const char* Name, int Top, TAction* Action) {
    auto* button = PlaceControl<TButton>(Form, Form, Name, 206, Top, 75, 23);
    button->SetAction(Action);
    return button;
}

} // namespace favorite_form_detail

// Builds the controls and connects the handlers but reads no file; that waits for FormShow. The
// actions are created before the buttons because SetAction needs them to exist.
TFavoriteForm::TFavoriteForm(TComponent* AOwner, TShortcutSetup Setup)
    : TForm(AOwner), FSetup(std::move(Setup)) {
    TComponentLoading loading(this);
    SetName("FavoriteForm");
    SetUpDialogForm(*this, "Favorites", 630, 292);

    ActionList = new TActionList(this);
    ActionList->SetName("ActionList");
    ActionList->OnUpdate = TActionEvent(this, &TFavoriteForm::ActionListUpdate);
    // Each action is owned by the form and joined to the list, whose OnUpdate refreshes all of
    // them together.
    auto action = [this](const char* Name, const char* Caption, void (TFavoriteForm::*Handler)(TObject*)) {
        auto* a = new TAction(this);
        a->SetName(Name);
        a->SetCaption(Caption);
        a->SetActionList(ActionList);
        a->SetOnExecute(TNotifyEvent(this, Handler));
        return a;
    };
    NewAction = action("NewAction", "&New", &TFavoriteForm::NewActionExecute);
    EditAction = action("EditAction", "&Edit", &TFavoriteForm::EditActionExecute);
    DeleteAction = action("DeleteAction", "&Delete", &TFavoriteForm::DeleteActionExecute);
    UpAction = action("UpAction", "&Up", &TFavoriteForm::UpActionExecute);
    DownAction = action("DownAction", "&Down", &TFavoriteForm::DownActionExecute);
    SaveAction = action("SaveAction", "&Save", &TFavoriteForm::SaveActionExecute);
    CancelAction = action("CancelAction", "&Cancel", &TFavoriteForm::CancelActionExecute);
    EditFunctionAction =
        action("EditFunctionAction", "&Edit Settings...", &TFavoriteForm::EditFunctionActionExecute);

    ListBoxFavorite = PlaceControl<TListBox>(this, this, "ListBoxFavorite", 8, 8, 190, 276);
    ListBoxFavorite->OnClick = TNotifyEvent(this, &TFavoriteForm::ListBoxFavoriteClick);
    olva::a11y::NameForReaders(ListBoxFavorite, "Favorites");
    NewButton = favorite_form_detail::SideButton(this, "NewButton", 8, NewAction);
    EditProButton = favorite_form_detail::SideButton(this, "EditProButton", 37, EditAction);
    DeleteButton = favorite_form_detail::SideButton(this, "DeleteButton", 66, DeleteAction);
    UpButton = favorite_form_detail::SideButton(this, "UpButton", 110, UpAction);
    DownButton = favorite_form_detail::SideButton(this, "DownButton", 139, DownAction);

    GroupBoxProperties = PlaceControl<TGroupBox>(this, this, "GroupBoxProperties", 290, 4, 332, 250);
    GroupBoxProperties->SetCaption("Properties");
    NameEdit = PlaceControl<TEdit>(this, GroupBoxProperties, "NameEdit", 60, 20, 260, 21);
    // Typing can make the name blank or give it its first character, which changes whether Save is
    // available.
    NameEdit->OnChange = TNotifyEvent([this](TObject*) { UpdateStates(); }, NameEdit);
    LabelName = AddLabel(this, GroupBoxProperties, "N&ame", 12, 23, NameEdit);

    GroupBoxShortcut = PlaceControl<TGroupBox>(this, GroupBoxProperties, "GroupBoxShortcut", 12, 50, 308, 54);
    GroupBoxShortcut->SetCaption("Press new shortcut key: ");
    HotKey = PlaceControl<TShortcutKeyField>(this, GroupBoxShortcut, "HotKey", 12, 22, 200, 21);
    HotKey->OnChange = TNotifyEvent(this, &TFavoriteForm::HotKeyChange);
    ButtonClear = AddDialogButton(this, GroupBoxShortcut, "&Clear", 221, 21);
    ButtonClear->SetName("ButtonClear");
    ButtonClear->OnClick = TNotifyEvent(this, &TFavoriteForm::ButtonClearClick);

    PageControl = PlaceControl<TPageControl>(this, GroupBoxProperties, "PageControl", 12, 110, 308, 104);
    TabSheetFunction = new TTabSheet(this);
    TabSheetFunction->SetName("TabSheetFunction");
    TabSheetFunction->SetCaption("Function");
    TabSheetFunction->SetPageControl(PageControl);
    FunctionComboBox = PlaceControl<TComboBox>(this, TabSheetFunction, "FunctionComboBox", 54, 8, 238, 21);
    FunctionComboBox->SetStyle(csDropDownList);
    FunctionComboBox->SetDropDownCount(15);
    // The items are the effects' Flag texts themselves, so the chosen item can be looked up
    // directly with FindFavoriteEffect and FindFavoriteRunner, and is stored unchanged in the
    // favourite.
    for (const TFavoriteEffect& effect : FavoriteEffects())
        FunctionComboBox->Items()->Add(effect.Flag);
    FunctionComboBox->OnChange = TNotifyEvent(this, &TFavoriteForm::FunctionComboBoxChange);
    LabelEffect = AddLabel(this, TabSheetFunction, "E&ffect", 8, 11, FunctionComboBox);
    ParamerMemo = PlaceControl<TMemo>(this, TabSheetFunction, "ParamerMemo", 54, 36, 130, 21);
    // The values cannot be typed here. They come from the stored favourite, from the effect's
    // defaults or from the effect's own dialog.
    ParamerMemo->SetReadOnly(true);
    olva::a11y::NameForReaders(ParamerMemo, "Effect Settings");
    ParamerMemo->SetWordWrap(false);
    ParamerMemo->SetParentColor(false);
    ParamerMemo->SetColor(clBtnFace);
    EditSettingsButton =
        PlaceControl<TButton>(this, TabSheetFunction, "EditSettingsButton", 192, 35, 100, 23);
    EditSettingsButton->SetAction(EditFunctionAction);
    ShowDialogCheckBox =
        PlaceControl<TCheckBox>(this, TabSheetFunction, "ShowDialogCheckBox", 54, 60, 150, 17);
    ShowDialogCheckBox->SetCaption("Show Dialog");

    SaveProButton = PlaceControl<TButton>(this, GroupBoxProperties, "SaveProButton", 164, 220, 75, 23);
    SaveProButton->SetAction(SaveAction);
    CancelButton = PlaceControl<TButton>(this, GroupBoxProperties, "CancelButton", 245, 220, 75, 23);
    CancelButton->SetAction(CancelAction);

    CloseButton = AddDialogButton(this, this, "Close", 466, 262);
    CloseButton->SetName("CloseButton");
    CloseButton->SetDefault(true);
    CloseButton->OnClick = TNotifyEvent(this, &TFavoriteForm::CloseButtonClick);
    HelpButton = AddDialogButton(this, this, "Help", 547, 262);
    HelpButton->SetName("HelpButton");
    HelpButton->OnClick = TNotifyEvent([this](TObject*) { ShowHelpPage(Handle(), "favorites"); }, this);

    SetActiveControl(ListBoxFavorite);
    OnShow = TNotifyEvent(this, &TFavoriteForm::FormShow);
    OnCloseQuery = TCloseQueryEvent(this, &TFavoriteForm::FormCloseQuery);
}

// The base class handles the message first, so a Result of 0 means that nothing has taken the key
// yet. GetKeyState is negative while a key is down; the test therefore leaves Alt+Escape alone.
void TFavoriteForm::Dispatch(TMessage& Message) {
    TForm::Dispatch(Message);
    // The dialog has no Cancel button to answer Escape: the key closes it as the close box does (an edit
    // in progress is asked about first).
    if (Message.Msg == CM_DIALOGKEY && Message.WParam == VK_ESCAPE && Message.Result == 0 &&
        ::GetKeyState(VK_MENU) >= 0) {
        // Marks the key as handled before Close, which may open a question of its own through
        // FormCloseQuery.
        Message.Result = 1;
        Close();
    }
}

// ---- Showing and browsing ------------------------------------------------------------------------------

void TFavoriteForm::FormShow(TObject*) {
    ApplyDialogFont(this);
    try {
        FFavoriteList = ReadFavoritesForEditing(FSetup.FavoritesPath);
    } catch (const Exception& e) {
        // Nothing to show and nothing to write: the dialog goes as it came.
        FUnreadable = true;
        favorite_form_detail::Error(e.Message());
        ::PostMessage(Handle(), WM_CLOSE, 0, 0);
        return;
    }
    FCommandShortcuts = ShortcutTextsForEditing(FSetup.ShortcutPath, FSetup.CurrentShortcuts);
    FillList();
    FSelectedIndex = -1;
    FEditMode = TEditMode::None;
    ResetFields();
    UpdateStates();
}

// Clearing the list box also loses its selection, so callers that keep one must call SelectInList
// afterwards.
void TFavoriteForm::FillList() {
    ListBoxFavorite->Clear();
    for (const TFavorite& favorite : FFavoriteList)
        ListBoxFavorite->Items()->Add(favorite.Name);
}

// Moves only the highlight. The fields are filled separately, by ShowFavorite or, after a
// deletion, by ListBoxFavoriteClick.
void TFavoriteForm::SelectInList(int Index) {
    ListBoxFavorite->SetItemIndex(Index);
}

// With nothing selected in the list box, FSelectedIndex and the fields stay as they are.
// DeleteActionExecute also calls this to show the favourite that takes the deleted one's place.
void TFavoriteForm::ListBoxFavoriteClick(TObject*) {
    const int index = ListBoxFavorite->ItemIndex();
    if (index < 0) return;
    FSelectedIndex = index;
    ShowFavorite(index);
    UpdateStates();
}

// Copies one favourite into the fields and changes nothing in the list; an index outside the list
// is ignored.
void TFavoriteForm::ShowFavorite(int Index) {
    if (Index < 0 || Index >= static_cast<int>(FFavoriteList.size())) return;
    const TFavorite& favorite = FFavoriteList[static_cast<std::size_t>(Index)];
    ShowDialogCheckBox->SetChecked(favorite.ShowDialog);
    NameEdit->SetText(favorite.Name);
    // The favourite's own key becomes the accepted one, so a refused key press during an edit
    // falls back to it and not to the key of a favourite shown earlier.
    FAcceptedKey = TextToShortCut(favorite.Shortcut);
    HotKey->SetHotKey(FAcceptedKey);
    const int effect = FunctionComboBox->Items()->IndexOf(favorite.Flag);
    // IndexOf ignores letter case; the effect names are compared exactly.
    if (effect >= 0 && FunctionComboBox->Items()->Strings(effect) == favorite.Flag)
        FunctionComboBox->SetItemIndex(effect);
    ParamerMemo->SetText(favorite.Effect);
}

// Gives the fields the values of a new favourite: a placeholder name, no key, no effect and no
// values. The selection is left alone, as CancelActionExecute may have to return to it.
void TFavoriteForm::ResetFields() {
    NameEdit->SetText("Untitled");
    FAcceptedKey = 0;
    HotKey->SetHotKey(0);
    FunctionComboBox->SetItemIndex(-1);
    ParamerMemo->SetText("");
    ShowDialogCheckBox->SetChecked(false);
}

// Gives an empty string while no effect is chosen; the callers that look the effect up check the
// result for null.
std::string TFavoriteForm::ChosenEffect() const {
    const int index = FunctionComboBox->ItemIndex();
    return index < 0 ? std::string() : FunctionComboBox->Items()->Strings(index);
}

// ---- Modes -----------------------------------------------------------------------------------------------

void TFavoriteForm::NewActionExecute(TObject*) {
    FEditMode = TEditMode::New;
    ResetFields();
    UpdateStates();
    NameEdit->SetFocus();
    NameEdit->SelectAll();
}

// The fields already show the selected favourite from browsing, so only the mode changes. The
// index check guards against a call without a valid selection.
void TFavoriteForm::EditActionExecute(TObject*) {
    if (FSelectedIndex < 0 || FSelectedIndex >= static_cast<int>(FFavoriteList.size())) return;
    FEditMode = TEditMode::Edit;
    UpdateStates();
    NameEdit->SetFocus();
}

// The fields were never copied into the list, so showing the stored favourite again is enough to
// drop what was typed. Without a selection the fields go back to their empty state.
void TFavoriteForm::CancelActionExecute(TObject*) {
    FEditMode = TEditMode::None;
    if (FSelectedIndex >= 0 && FSelectedIndex < static_cast<int>(FFavoriteList.size())) {
        SelectInList(FSelectedIndex);
        ShowFavorite(FSelectedIndex);
    } else {
        ResetFields();
    }
    UpdateStates();
}

void TFavoriteForm::FunctionComboBoxChange(TObject*) {
    const TFavoriteEffect* effect = FindFavoriteEffect(ChosenEffect());
    if (effect == nullptr) return;
    // Choosing the effect the edited favourite already has brings back its stored values; another
    // effect starts from the current settings. A favourite stored with 70,20,90 thus gets those
    // values back after a switch to another effect and back again.
    const bool ownEffect = FEditMode == TEditMode::Edit && FSelectedIndex >= 0 &&
                           FSelectedIndex < static_cast<int>(FFavoriteList.size()) &&
                           FFavoriteList[static_cast<std::size_t>(FSelectedIndex)].Flag == effect->Flag;
    ParamerMemo->SetText(ownEffect ? FFavoriteList[static_cast<std::size_t>(FSelectedIndex)].Effect
                                   : favorite_form_detail::DefaultText(*effect));
    UpdateStates();
}

// Passes the values through the effect's own dialog: the memo text is parsed, filled into the
// dialog and, after OK, read back as text. The favourite itself changes only when it is saved.
void TFavoriteForm::EditFunctionActionExecute(TObject*) {
    const std::string flag = ChosenEffect();
    const TFavoriteEffect* effect = FindFavoriteEffect(flag);
    const TFavoriteRunner* runner = FindFavoriteRunner(flag);
    if (effect == nullptr || runner == nullptr) return;
    // A runner without a dialog factory stands for an effect that has no values to set.
    if (runner->MakeDialog == nullptr) {
        favorite_form_detail::Inform("No options in this command.");
        return;
    }
    // The effect's defaults go into the parse along with the text. Text that cannot be parsed is
    // reported, and the dialog is not opened.
    TFavoriteParams params{};
    try {
        params = ParseFavoriteParams(ParamerMemo->Text(), FavoriteEffectDefaults(*effect, GlobalVars()));
    } catch (const Exception& e) {
        favorite_form_detail::Error(e.Message());
        return;
    }
    TEffectForm* dialog = runner->MakeDialog(this, nullptr);
    // Frees the dialog on every way out, including a cancelled dialog and an exception. It must
    // outlive FavoriteDialogValues, which still reads the dialog after it has closed.
    struct TFree {
        TEffectForm* Dialog;
        ~TFree() { Dialog->Free(); }
    } free{dialog};
    CenterOnOwner(*dialog, *this);
    // The dialog is made with a null host and serves only to choose values, so the preview button
    // is hidden where there is one.
    if (dialog->ButtonPreview != nullptr) dialog->ButtonPreview->SetVisible(false);
    FillFavoriteDialog(*dialog, params);
    if (dialog->ShowModal() != mrOk) return;
    // If the values cannot be read, the message is shown and the memo keeps its earlier text.
    try {
        ParamerMemo->SetText(FavoriteDialogValues(*dialog));
    } catch (const Exception& e) {
        favorite_form_detail::Error(e.Message());
    }
}

// ---- Saving ----------------------------------------------------------------------------------------------

TFavorite TFavoriteForm::FavoriteFromFields() const {
    return TFavorite{Trim(NameEdit->Text()), ShortCutToText(HotKey->HotKey()), ParamerMemo->Text(),
                     ChosenEffect(), ShowDialogCheckBox->Checked()};
}

// In a list of three where "Echo" is at index 1, the name "echo" gives 1 on Yes and -1 on No,
// while an unused name gives 3. During an edit Except is the favourite's own index, so keeping its
// name raises no question.
int TFavoriteForm::FindFavoriteName(const std::string& Name, int Except) {
    int result = static_cast<int>(FFavoriteList.size());
    for (std::size_t i = 0; i < FFavoriteList.size(); ++i) {
        if (static_cast<int>(i) == Except || !favorite_form_detail::SameName(FFavoriteList[i].Name, Name))
            continue;
        const bool yes =
            favorite_form_detail::Ask("The specified name is already used. Do you want to overwrite it?",
                                      "Overwrite Shortcut key") == IDYES;
        result = yes ? static_cast<int>(i) : -1;
    }
    return result;
}

// The mode ends only after a successful save; otherwise the fields stay open with what the user
// entered.
void TFavoriteForm::SaveActionExecute(TObject*) {
    if (SaveFavorite()) FEditMode = TEditMode::None;
    UpdateStates();
}

// Checks the fields, stores them in the list and selects the result. Returns false, with the list
// unchanged, when a check fails or an overwrite is declined. The edit mode is left to the callers,
// SaveActionExecute and FormCloseQuery.
bool TFavoriteForm::SaveFavorite() {
    if (FEditMode == TEditMode::None) return false;
    if (FunctionComboBox->ItemIndex() < 0) {
        favorite_form_detail::Inform("You must select a function.");
        return false;
    }
    // CheckFavoriteName answers with the message to show, and an empty answer means the name is
    // accepted.
    if (const std::string problem = CheckFavoriteName(NameEdit->Text()); !problem.empty()) {
        favorite_form_detail::Inform(problem);
        NameEdit->SetFocus();
        return false;
    }
    const TFavorite favorite = FavoriteFromFields();
    // The count is taken before anything is added, since FindFavoriteName returns this same number
    // for an unused name. After push_back it is also the index of the new entry.
    const int count = static_cast<int>(FFavoriteList.size());
    int target = 0;
    if (FEditMode == TEditMode::New) {
        const int found = FindFavoriteName(favorite.Name, -1);
        if (found < 0) return false;
        if (found == count)
            FFavoriteList.push_back(favorite);
        else
            FFavoriteList[static_cast<std::size_t>(found)] = favorite;
        target = found;
    } else {
        if (FSelectedIndex < 0 || FSelectedIndex >= count) return false;
        // Another favourite of that name would become the same section of the file: it is replaced.
        const int found = FindFavoriteName(favorite.Name, FSelectedIndex);
        if (found < 0) return false;
        target = FSelectedIndex;
        // The edited favourite is stored before the replaced one is erased, while its index still
        // holds. Erasing an earlier entry moves it down by one: editing index 3 and replacing
        // index 1 leaves it at index 2. Erasing a later entry does not move it.
        FFavoriteList[static_cast<std::size_t>(target)] = favorite;
        if (found != count) {
            FFavoriteList.erase(FFavoriteList.begin() + found);
            if (found < target) --target;
        }
    }
    // The names or their number may have changed, so the list box is rebuilt before the target is
    // selected. ShowFavorite then puts the stored form, such as the trimmed name, into the fields.
    FillList();
    FSelectedIndex = target;
    SelectInList(target);
    ShowFavorite(target);
    return true;
}

// ---- The list
// ----------------------------------------------------------------------------------------------

void TFavoriteForm::DeleteActionExecute(TObject*) {
    if (FSelectedIndex < 0 || FSelectedIndex >= static_cast<int>(FFavoriteList.size())) return;
    if (favorite_form_detail::Ask("Are you sure you want to delete this favorite?",
                                  "Confirm Favorite Delete") != IDYES)
        return;
    FFavoriteList.erase(FFavoriteList.begin() + FSelectedIndex);
    FillList();
    // The selection moves to the favourite before the deleted one. When the first is deleted it
    // stays at 0, now the next favourite, and an emptied list has no selection. Deleting index 2
    // selects 1.
    if (FSelectedIndex - 1 >= 0) {
        --FSelectedIndex;
        SelectInList(FSelectedIndex);
    } else if (!FFavoriteList.empty()) {
        FSelectedIndex = 0;
        SelectInList(0);
    } else {
        FSelectedIndex = -1;
        ResetFields();
    }
    // Shows the newly selected favourite. With an empty list it returns early, and the fields keep
    // the values ResetFields gave them.
    ListBoxFavoriteClick(ListBoxFavorite);
    UpdateStates();
}

// Swaps the favourite with the one above it. Both the list box selection and FSelectedIndex must
// allow the move, since the swap reads the entry at FSelectedIndex - 1.
void TFavoriteForm::UpActionExecute(TObject*) {
    if (ListBoxFavorite->ItemIndex() <= 0 || FSelectedIndex <= 0 ||
        FSelectedIndex >= static_cast<int>(FFavoriteList.size()))
        return;
    std::swap(FFavoriteList[static_cast<std::size_t>(FSelectedIndex - 1)],
              FFavoriteList[static_cast<std::size_t>(FSelectedIndex)]);
    FillList();
    // The index follows the moved favourite, so repeated presses carry the same one further up.
    --FSelectedIndex;
    SelectInList(FSelectedIndex);
    ShowFavorite(FSelectedIndex);
    UpdateStates();
}

// Mirror of UpActionExecute. The last favourite cannot move: with three entries, index 2 fails
// because 2 + 1 reaches the count.
void TFavoriteForm::DownActionExecute(TObject*) {
    const int count = static_cast<int>(FFavoriteList.size());
    if (ListBoxFavorite->ItemIndex() < 0 || ListBoxFavorite->ItemIndex() + 1 >= count || FSelectedIndex < 0 ||
        FSelectedIndex + 1 >= count)
        return;
    std::swap(FFavoriteList[static_cast<std::size_t>(FSelectedIndex)],
              FFavoriteList[static_cast<std::size_t>(FSelectedIndex + 1)]);
    FillList();
    ++FSelectedIndex;
    SelectInList(FSelectedIndex);
    ShowFavorite(FSelectedIndex);
    UpdateStates();
}

// ---- Keys
// --------------------------------------------------------------------------------------------------

void TFavoriteForm::HotKeyChange(TObject*) {
    const TShortCut key = HotKey->HotKey();
    if (key != 0 && ShortCutToText(key).empty()) {
        // A key without a name cannot be written to the file: the field keeps the key it had.
        HotKey->SetHotKey(FAcceptedKey);
        favorite_form_detail::Inform("This key can not be used as a shortcut key. Please try again.");
        return;
    }
    // Each step reads the field again, because a conflict answered No sets it to 0. The command
    // check then has nothing to ask, and the accepted key becomes 0 as well.
    CheckFavoriteShortcut(ShortCutToText(HotKey->HotKey()));
    CheckCommandShortcut(ShortCutToText(HotKey->HotKey()));
    FAcceptedKey = HotKey->HotKey();
}

// Compares key values and not texts, so two spellings that parse to the same key count as a
// conflict. The search ends at the first favourite found, whichever answer is given.
void TFavoriteForm::CheckFavoriteShortcut(const std::string& Text) {
    const TShortCut key = TextToShortCut(Text);
    if (key == 0) return;
    for (std::size_t i = 0; i < FFavoriteList.size(); ++i) {
        // The edited favourite may keep its own key. In New mode the selected favourite is a
        // separate entry, so it is checked like the others.
        if (FEditMode == TEditMode::Edit && static_cast<int>(i) == FSelectedIndex) continue;
        TFavorite& favorite = FFavoriteList[i];
        if (TextToShortCut(favorite.Shortcut) != key) continue;
        if (favorite_form_detail::Ask("The specified shortcut key is already used by the \"" + favorite.Name +
                                          "\" favorite. Do you want to overwrite it?",
                                      ApplicationTitle) == IDYES)
            favorite.Shortcut.clear();
        else
            HotKey->SetHotKey(0);
        return;
    }
}

// The commands' counterpart of CheckFavoriteShortcut. Position n in FCommandShortcuts and in
// CommandCaptions refers to the same command.
void TFavoriteForm::CheckCommandShortcut(const std::string& Text) {
    const TShortCut key = TextToShortCut(Text);
    if (key == 0) return;
    for (std::size_t n = 0; n < FCommandShortcuts.size(); ++n) {
        if (TextToShortCut(FCommandShortcuts[n]) != key) continue;
        // There may be fewer captions than keys; the question then shows an empty name instead of
        // reading past the end.
        const std::string caption = n < FSetup.CommandCaptions.size() ? FSetup.CommandCaptions[n] : "";
        if (favorite_form_detail::Ask("The specified shortcut key is already used by the \"" + caption +
                                          "\" command. Do you want to overwrite it?",
                                      ApplicationTitle) == IDYES)
            FCommandShortcuts[n].clear();
        else
            HotKey->SetHotKey(0);
        return;
    }
}

// Resets the accepted key too, so a key refused later does not bring the cleared one back.
void TFavoriteForm::ButtonClearClick(TObject*) {
    FAcceptedKey = 0;
    HotKey->SetHotKey(0);
}

// ---- Closing
// -----------------------------------------------------------------------------------------------

bool TFavoriteForm::WriteFavoriteFiles() {
    FWritingFiles = true;
    // Resets the flag through its reference on every way out, including an exception; a flag left
    // set would make FormCloseQuery refuse every later close.
    const struct TWritten {
        bool& Flag;
        ~TWritten() { Flag = false; }
    } written{FWritingFiles};
    try {
        WriteFilesWithWindowPainted(*this,
                                    [favoritesPath = FSetup.FavoritesPath, favorites = FFavoriteList,
                                     shortcutPath = FSetup.ShortcutPath, shortcuts = FCommandShortcuts] {
                                        SaveFavorites(favoritesPath, favorites);
                                        WriteShortcutFile(shortcutPath, shortcuts);
                                    });
    } catch (const Exception& e) {
        favorite_form_detail::Error(e.Message());
        return false;
    }
    return true;
}

void TFavoriteForm::CloseButtonClick(TObject*) {
    // The question about an edit in progress and the writing come with the close itself.
    SetModalResult(mrOk);
}

// Decides whether the form may close and does the writing first, so a failed write can still stop
// the close. When browsing, only a close with mrOk writes; Escape or the close box drops the
// changes made in memory.
void TFavoriteForm::FormCloseQuery(TObject*, bool& CanClose) {
    if (FUnreadable) return;
    if (FWritingFiles) {
        CanClose = false;
        return;
    }
    bool write = ModalResult() == mrOk;
    if (FEditMode != TEditMode::None) {
        const int answer =
            favorite_form_detail::Ask("You are currently editing the \"" + NameEdit->Text() +
                                          "\". Do you want to save your changes before continuing?",
                                      ApplicationTitle, MB_YESNOCANCEL);
        // Cancel, or a Yes whose save is refused, keeps the dialog open in its edit mode. On No
        // the typed fields are dropped, but the rest of the list is still written.
        if (answer == IDCANCEL || (answer == IDYES && !SaveFavorite())) {
            CanClose = false;
            UpdateStates();
            return;
        }
        if (answer == IDYES) FEditMode = TEditMode::None;
        write = true;
    }
    if (!write) return;
    if (!WriteFavoriteFiles()) {
        CanClose = false;
        return;
    }
    // A close box or Escape answered with Yes or No has written the files too, so the caller gets
    // the same result as from Close.
    SetModalResult(mrOk);
}

// ---- State of the controls
// ---------------------------------------------------------------------------------

void TFavoriteForm::ActionListUpdate(TBasicAction*, bool& Handled) {
    UpdateStates();
    Handled = true;
}

// Can be called at any time, as it only reads the mode, the selection and the fields. Handlers
// call it directly after a change so that the controls follow at once.
void TFavoriteForm::UpdateStates() {
    const bool editing = FEditMode != TEditMode::None;
    const int count = static_cast<int>(FFavoriteList.size());
    // The list is locked during an edit, so FSelectedIndex keeps pointing at the favourite that
    // Edit will overwrite or Cancel will show again.
    ListBoxFavorite->SetEnabled(!editing);
    const bool selected =
        !editing && ListBoxFavorite->ItemIndex() >= 0 && FSelectedIndex >= 0 && FSelectedIndex < count;
    EditAction->SetEnabled(selected);
    DeleteAction->SetEnabled(selected);
    UpAction->SetEnabled(selected && FSelectedIndex != 0);
    DownAction->SetEnabled(selected && FSelectedIndex + 1 != count);
    NameEdit->SetEnabled(editing);
    CancelAction->SetEnabled(editing);
    HotKey->SetEnabled(editing);
    FunctionComboBox->SetEnabled(editing);
    ShowDialogCheckBox->SetEnabled(editing);
    ButtonClear->SetEnabled(editing);
    // A name of spaces only counts as empty, since FavoriteFromFields would trim it away.
    SaveAction->SetEnabled(editing && !Trim(NameEdit->Text()).empty());
    EditFunctionAction->SetEnabled(editing && FunctionComboBox->ItemIndex() >= 0);
    NameEdit->SetColor(editing ? clWindow : clBtnFace);
    FunctionComboBox->SetColor(editing ? clWindow : clBtnFace);
}
