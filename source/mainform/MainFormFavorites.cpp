// Favourites and shortcut keys: the favourites list of the command bar (drawn by the window, followed by
// the mouse, run by a double click), one action per favourite carrying its key, the two command-bar
// buttons that switch between the effects tree and the list, and the favourites and shortcut editors.
#include "audio/AudioEditor2.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/ActionList.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Keyboard.h"
#include "platform/vcl/ListBox.h"
#include "skin/controls/SkinButton.h"
#include "source/Favorites.h"
#include "source/GlobalVars.h"
#include "source/ProgramEnvironment.h"
#include "source/ShortcutCommands.h"
#include "source/ShortcutFile.h"
#include "source/dialogs/DialogSupport.h"
#include "source/favorites/FavoriteForm.h"
#include "source/favorites/FavoriteListDrawing.h"
#include "source/favorites/FavoriteRunners.h"
#include "source/favorites/ShortcutForm.h"
#include "source/mainform/EffectCommands.h"
#include "source/mainform/MainForm.h"

namespace main_form_favorites_detail {

// Keeps the favourites file as the one source for what the list shows and what runs. LoadFavorites
// turns it into list rows and into actions that carry the keys; a double click or a key then reads
// the favourite from the file again and hands it to ApplyFavorite, which checks the document
// before running it. The two editors work on the files through their dialogs, and the window
// reloads list and keys once they report a change. Rows are matched to favourites by their index,
// so the list has to keep the file's order.
std::string FavoritesPath() {
    return GlobalVars().DataFolder + FavoritesFileName;
}

void ErrorBox(const std::string& Text) {
    Application()->MessageBox(Text, ApplicationTitle, MB_OK | MB_ICONERROR);
}

} // namespace main_form_favorites_detail

using main_form_favorites_detail::FavoritesPath;

// Meant to run once: each call wraps the bars' click handler in another layer.
void TMainForm::BindFavoriteCommands() {
    FavoriteListBox->SetStyle(lbOwnerDrawFixed);
    // The fixed style gives all rows this one height, so no row is measured by itself.
    FavoriteListBox->SetItemHeight(18);
    FavoriteListBox->OnDrawItem = TDrawItemEvent(
        [this](TWinControl*, int Index, RECT Rect, TOwnerDrawState State) {
            DrawFavoriteItem(*FavoriteListBox->Canvas(), Rect, FavoriteListBox->Items()->Strings(Index),
                             State.Contains(odSelected), State.Contains(odFocused));
        },
        FavoriteListBox);
    // The item under the mouse becomes the selected one.
    FavoriteListBox->OnMouseMove = TMouseMoveEvent(
        [this](TObject*, TShiftState, int X, int Y) {
            // With true, a point below the last row gives -1 instead of a row that does not exist,
            // and the selection stays.
            const int index = FavoriteListBox->ItemAtPos(POINT{X, Y}, true);
            // Set only when the row changes, so that moving within a row does not select and
            // redraw it each time.
            if (index >= 0 && index != FavoriteListBox->ItemIndex()) FavoriteListBox->SetItemIndex(index);
        },
        FavoriteListBox);
    FavoriteListBox->OnDblClick = TNotifyEvent(
        [this](TObject*) {
            const int index = FavoriteListBox->ItemIndex();
            if (index < 0) return;
            // The row's index picks the favourite in the file; if none can be read at that place,
            // nothing runs.
            if (std::optional<TFavorite> favorite = ReadFavorite(FavoritesPath(), index))
                ApplyFavorite(*favorite);
        },
        FavoriteListBox);

    ButtonFavorites->OnClick = TNotifyEvent(
        [this](TObject*) {
            ShowCommandBarPage(false);
            // FormCreate opens the command bar on the page this flag names, so the choice is noted
            // along with the switch.
            GlobalVars().EffectPanelOnFront = false;
        },
        ButtonFavorites);
    ButtonEffects->OnClick = TNotifyEvent(
        [this](TObject*) {
            ShowCommandBarPage(true);
            GlobalVars().EffectPanelOnFront = true;
        },
        ButtonEffects);
    ButtonEditF->OnClick = TNotifyEvent([this](TObject*) { EditFavorites(); }, ButtonEditF);

    // The earlier handler is moved into the capture before the new one is assigned, so it is kept.
    // Items that are not handled here go on to it, if there was one.
    Bars().OnItemClick = [this, others = std::move(Bars().OnItemClick)](TBarItem Item) {
        if (Item == TBarItem::KeyboardShortcuts)
            EditShortcuts();
        else if (Item == TBarItem::EditFavorites)
            EditFavorites();
        else if (others)
            others(Item);
    };
}

// Rebuilds rows and actions from nothing, so it can be called after every change. It must not be
// called from a favourite's own action, which it would free while running.
void TMainForm::LoadFavorites() {
    FavoriteListBox->Clear();
    // The actions belong to their list and go with it; left in place, their old keys would still
    // answer.
    if (ActionListFavorite != nullptr) ActionListFavorite->Free();
    ActionListFavorite = new TActionList(this);
    ActionListFavorite->SetName("ActionListFavorite");
    std::vector<TFavorite> favorites;
    try {
        favorites = ReadFavoritesForEditing(FavoritesPath());
    } catch (const Exception& e) {
        // The list stays empty and the file as it is.
        main_form_favorites_detail::ErrorBox(e.Message());
    }
    for (const TFavorite& favorite : favorites) {
        FavoriteListBox->Items()->Add(FavoriteListText(favorite));
        // Owned by the action list, which is what lets the next load free all of them at once.
        auto* action = new TAction(ActionListFavorite);
        action->SetShortCut(TextToShortCut(favorite.Shortcut));
        action->SetActionList(ActionListFavorite);
        action->SetOnExecute(TNotifyEvent(
            [this, action](TObject*) {
                // Read again at every run: the file's current favourite for that key runs.
                if (std::optional<TFavorite> found =
                        FindFavoriteByShortcut(FavoritesPath(), action->ShortCut()))
                    ApplyFavorite(*found);
            },
            action));
    }
    // Done after the favourites have their keys, and also when the file could not be read.
    ApplyRedoAlternateKeys();
}

// The length is asked for only once a document is known to be open. An empty one is refused with
// its own message, as there is no sound to work on.
void TMainForm::ApplyFavorite(const TFavorite& Favorite) {
    using main_form_favorites_detail::ErrorBox;
    if (!DocumentOpen) {
        ErrorBox("You must choose a file to apply this effect.");
        return;
    }
    if (AudioEditor->Position().GetLength() <= 0) {
        ErrorBox("Can not apply this effect. The file is empty.");
        return;
    }
    // Without the effect commands or their road there is nothing to run the favourite on, so it
    // ends without a message.
    if (FEffectCommands == nullptr || FEffectCommands->Road() == nullptr) return;
    RunFavorite(*FEffectCommands->Road(), *AudioEditor, Favorite);
}

namespace main_form_favorites_detail {

// Captions and shortcuts are two lists matched by index: entry 3 of both belongs to the same
// command.
TShortcutSetup SetupOf(TMainForm& Form) {
    TShortcutSetup setup;
    for (const TShortcutCommand& command : ShortcutCommands()) {
        // A name that is not found, or that is no TAction, gives null. It still adds an entry to
        // both lists, the bare name and an empty key, or all later commands would be shifted.
        auto* action = dynamic_cast<TAction*>(Form.FindComponent(command.Name));
        setup.CommandCaptions.push_back(action != nullptr ? StripHotkey(action->Caption()) : command.Name);
        setup.CurrentShortcuts.push_back(action != nullptr ? ShortCutToText(action->ShortCut()) : "");
    }
    setup.ShortcutPath = GlobalVars().DataFolder + ShortcutFileName;
    setup.FavoritesPath = FavoritesPath();
    return setup;
}

} // namespace main_form_favorites_detail

void TMainForm::EditFavorites() {
    auto* dialog = TCustomForm::New<TFavoriteForm>(this, main_form_favorites_detail::SetupOf(*this));
    // Frees the dialog on each way out: cancelled, accepted or left by an exception.
    struct TFree {
        TFavoriteForm* Dialog;
        ~TFree() { Dialog->Free(); }
    } free{dialog};
    CenterOnOwner(*dialog, *this);
    // Anything but OK leaves the window's list and keys as they are.
    if (dialog->ShowModal() != mrOk) return;
    ApplyShortcuts();
    LoadFavorites();
}

// Unlike the favourites editor, this dialog reports through OnApplied while still open, so the
// result of ShowModal is not needed.
void TMainForm::EditShortcuts() {
    auto* dialog = TCustomForm::New<TFormShortCut>(this, main_form_favorites_detail::SetupOf(*this));
    struct TFree {
        TFormShortCut* Dialog;
        ~TFree() { Dialog->Free(); }
    } free{dialog};
    // Must be set before ShowModal, which returns only when the dialog is closed. Favourites are
    // reloaded too, since their keys are part of the same setup.
    dialog->OnApplied = [this] {
        LoadFavorites();
        ApplyShortcuts();
    };
    CenterOnOwner(*dialog, *this);
    dialog->ShowModal();
}
