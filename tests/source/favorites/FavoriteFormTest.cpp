// The favourites editor: new and edited favourites with their names checked, keys taken from other
// favourites and from commands on Yes, the effect's values edited in its own dialog, the list reordered
// and emptied, and the files written only by a close that keeps the changes.
#include "tests/source/favorites/FavoriteDialogsTestSupport.h"

#include "platform/vcl/Button.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/Screen.h"
#include "platform/win/WinKeys.h"
#include "skin/framed/FrHotKeyEdit.h"
#include "source/Favorites.h"
#include "source/GlobalVars.h"
#include "source/ShortcutCommands.h"
#include "source/ShortcutFile.h"
#include "source/controls/ImageSlider.h"
#include "source/effects/EchoForm.h"
#include "source/favorites/FavoriteForm.h"
#include "source/help/HelpViewer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace favorite_dialogs_test {

// Drives the favourites editor through its own modal loop. A test makes the dialog over the
// fixture's files and queues its steps with Then; ShowModal runs them and returns once the window
// closes. An answer has to be queued before the click or key press that raises its question, and
// the text of each box is read afterwards from Boxes. Edits are checked in the dialog's list while
// it is open, and after Free in the files read back from disk.
class FavoriteFormTest : public FavoriteDialogsTest {
protected:
    TFavoriteForm* Make() { return TCustomForm::New<TFavoriteForm>(form, Setup()); }
    // Clicks 4 pixels below the top edge of the row, so the position is right only while the list
    // is not scrolled and the row is in view. With rows 16 pixels high, index 4 would be clicked
    // at y = 68.
    void Select(TFavoriteForm* Dialog, int Index) {
        Click(Dialog->ListBoxFavorite, 20, Index * Dialog->ListBoxFavorite->ItemHeight() + 4);
    }
    // The change handler is called by hand after the index is set, so the memo is refreshed
    // without relying on the combo box to report a change made from code.
    void ChooseEffect(TFavoriteForm* Dialog, const std::string& Flag) {
        Dialog->FunctionComboBox->SetItemIndex(Dialog->FunctionComboBox->Items()->IndexOf(Flag));
        Dialog->FunctionComboBoxChange(Dialog->FunctionComboBox);
    }
    // The old text is selected first so that the typed name replaces it instead of being added to
    // it.
    void TypeName(TFavoriteForm* Dialog, const std::string& Name) {
        Dialog->NameEdit->SetFocus();
        Dialog->NameEdit->SelectAll();
        Type(Name);
    }
    std::vector<std::string> Names(TFavoriteForm* Dialog) {
        std::vector<std::string> names;
        for (const TFavorite& favorite : Dialog->FavoriteList())
            names.push_back(favorite.Name);
        return names;
    }
    // The names in the order of the built-in list. Tests derive the list they expect from this one
    // by position, so a change to the built-in order also moves the indexes they use.
    static std::vector<std::string> DefaultNames() {
        std::vector<std::string> names;
        for (const TFavorite& favorite : DefaultFavorites())
            names.push_back(favorite.Name);
        return names;
    }
};

using TMode = TFavoriteForm::TEditMode;

TEST_F(FavoriteFormTest, ANewFavouriteWithAnExistingNameReplacesItInPlaceOnYes) {
    TFavoriteForm* dialog = Make();
    // The step captures by reference and runs inside the ShowModal call below, while the locals of
    // the test are still alive.
    Then([&] {
        Select(dialog, 4);
        EXPECT_EQ(dialog->SelectedIndex(), 4);
        Picture(dialog, "favorites-editor-browse");
        EXPECT_EQ(dialog->NameEdit->Text(), "Normalize Audio Level");
        EXPECT_FALSE(dialog->NameEdit->Enabled());
        ClickCentre(dialog->NewButton);
        EXPECT_EQ(dialog->EditMode(), TMode::New);
        EXPECT_EQ(dialog->NameEdit->Text(), "Untitled");
        EXPECT_FALSE(dialog->ListBoxFavorite->Enabled());
        EXPECT_FALSE(dialog->EditSettingsButton->Enabled());
        // Without an effect nothing is saved.
        ClickCentre(dialog->SaveProButton);
        EXPECT_EQ(Boxes.back(), "You must select a function.");
        EXPECT_EQ(dialog->EditMode(), TMode::New);

        ChooseEffect(dialog, "Echo");
        EXPECT_EQ(dialog->ParamerMemo->Text(), "200,70,40"); // the echo's settings
        TypeName(dialog, "Half Volume");
        Picture(dialog, "favorites-editor-new");
        // No must leave everything as it was: still in New mode, still 12 favourites. The same
        // click with Yes then overwrites, and the count stays 12 because the entry is replaced,
        // not added.
        Answer(mrNo);
        ClickCentre(dialog->SaveProButton);
        EXPECT_EQ(Boxes.back(), "The specified name is already used. Do you want to overwrite it?");
        EXPECT_EQ(dialog->EditMode(), TMode::New);
        EXPECT_EQ(dialog->FavoriteList().size(), 12u);
        Answer(mrYes);
        ClickCentre(dialog->SaveProButton);
        EXPECT_EQ(dialog->EditMode(), TMode::None);
        ASSERT_EQ(dialog->FavoriteList().size(), 12u);
        // The whole record is replaced, not just its effect: the shortcut is empty, although the
        // built-in "Half Volume" has Ctrl+H.
        EXPECT_EQ(dialog->FavoriteList()[0], (TFavorite{"Half Volume", "", "200,70,40", "Echo", false}));
        EXPECT_EQ(dialog->SelectedIndex(), 0);
        EXPECT_EQ(dialog->ListBoxFavorite->ItemIndex(), 0);
        // A later Edit changes that favourite, not the one selected before New.
        ClickCentre(dialog->EditProButton);
        TypeName(dialog, "Echoes");
        ClickCentre(dialog->SaveProButton);
        EXPECT_EQ(dialog->FavoriteList()[0].Name, "Echoes");
        EXPECT_EQ(dialog->FavoriteList()[4].Name, "Normalize Audio Level");
        ClickCentre(dialog->CloseButton);
    });
    // The close button ends the dialog with mrOk, the result that goes with written files; a plain
    // Close() gives mrCancel in the tests below.
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    dialog->Free();
    const std::vector<TFavorite> saved = ReadFavorites(FavoritesPath());
    ASSERT_EQ(saved.size(), 12u);
    EXPECT_EQ(saved[0], (TFavorite{"Echoes", "", "200,70,40", "Echo", false}));
}

// The file keeps names trimmed and without regard to case: an edit to another favourite's name replaces
// that one (on Yes), and names the file cannot hold are refused.
TEST_F(FavoriteFormTest, NamesStayUniqueInEditModeAndTheFileCanHoldThem) {
    TFavoriteForm* dialog = Make();
    Then([&] {
        Select(dialog, 1); // Double Volume
        ClickCentre(dialog->EditProButton);
        // The two names are refused at different points. Brackets are reported by a box on Save,
        // while a name of blanks disables the Save button, so there is nothing to click and no box
        // to expect.
        for (const char* bad : {"Loud [2]", "   "}) {
            TypeName(dialog, bad);
            if (std::string(bad) != "   ") {
                ClickCentre(dialog->SaveProButton);
                EXPECT_EQ(Boxes.back(),
                          "The favorite name can not contain \"[\", \"]\" or line breaks. Please try again.");
            } else {
                EXPECT_FALSE(dialog->SaveProButton->Enabled());
            }
            EXPECT_EQ(dialog->EditMode(), TMode::Edit);
        }
        // Trimmed and compared without case this is "Radio", the favourite at index 10, so Save
        // has to ask although the typed text differs from that name.
        TypeName(dialog, " radio ");
        Answer(mrNo);
        ClickCentre(dialog->SaveProButton);
        EXPECT_EQ(Boxes.back(), "The specified name is already used. Do you want to overwrite it?");
        EXPECT_EQ(dialog->EditMode(), TMode::Edit);
        EXPECT_EQ(Names(dialog), DefaultNames());
        Answer(mrYes);
        ClickCentre(dialog->SaveProButton);
        EXPECT_EQ(dialog->EditMode(), TMode::None);
        // The edited favourite keeps its place at index 1 under the trimmed name, and the one that
        // owned the name is dropped, which leaves 11 of the 12.
        std::vector<std::string> expected = DefaultNames();
        expected[1] = "radio";
        expected.erase(expected.begin() + 10); // "Radio" went
        EXPECT_EQ(Names(dialog), expected);
        EXPECT_EQ(dialog->SelectedIndex(), 1);
        EXPECT_EQ(dialog->FavoriteList()[1].Flag, "Amplify");
        ClickCentre(dialog->CloseButton);
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    dialog->Free();
    EXPECT_EQ(ReadFavorites(FavoritesPath()).size(), 11u);
}

TEST_F(FavoriteFormTest, KeysOfOtherFavouritesAndOfCommandsAreTakenOnYes) {
    TFavoriteForm* dialog = Make();
    Then([&] {
        Select(dialog, 1); // Double Volume, Ctrl+D
        ClickCentre(dialog->EditProButton);
        // The simulated keys go to the focused control, so the key box needs the focus before the
        // first chord.
        dialog->HotKey->SetFocus();
        Answer(mrNo);
        Chord({VK_CONTROL}, 'H');
        EXPECT_EQ(Boxes.back(),
                  "The specified shortcut key is already used by the \"Half Volume\" favorite. Do "
                  "you want to overwrite it?");
        // Refusing the overwrite leaves the key box empty; it does not go back to the favourite's
        // Ctrl+D. The other favourite keeps its key.
        EXPECT_EQ(dialog->HotKey->HotKey(), 0);
        EXPECT_EQ(dialog->FavoriteList()[0].Shortcut, "Ctrl+H");
        Answer(mrYes);
        Chord({VK_CONTROL}, 'H');
        // The key is taken from its owner as soon as Yes is given, before the edited favourite is
        // saved.
        EXPECT_EQ(dialog->FavoriteList()[0].Shortcut, "");
        EXPECT_EQ(dialog->HotKey->HotKey(), scCtrl | 'H');
        // Its own key is no conflict in edit mode.
        const std::size_t boxes = Boxes.size();
        Chord({VK_CONTROL}, 'D');
        EXPECT_EQ(Boxes.size(), boxes);
        // A command's key: asked by the command's caption.
        Answer(mrYes);
        Chord({VK_CONTROL}, 'Z');
        EXPECT_EQ(Boxes.back(),
                  "The specified shortcut key is already used by the \"Undo\" command. Do you want "
                  "to overwrite it?");
        EXPECT_EQ(dialog->CommandShortcuts()[0], "");
        // A key is taken as pressed, with Shift alone and alone.
        Key(VK_F11);
        // A shortcut value is the key code with the modifier bits added by "or", so a key pressed
        // alone equals its bare code.
        EXPECT_EQ(dialog->HotKey->HotKey(), TShortCut(VK_F11));
        Chord({VK_SHIFT}, 'Q');
        EXPECT_EQ(dialog->HotKey->HotKey(), scShift | 'Q');
        Key(0xFF);
        EXPECT_EQ(Boxes.back(), "This key can not be used as a shortcut key. Please try again.");
        // Unlike a refused overwrite, an unusable key leaves the box as it was, here with Shift+Q.
        EXPECT_EQ(dialog->HotKey->HotKey(), scShift | 'Q');
        Picture(dialog, "favorites-editor-edit");
        ClickCentre(dialog->SaveProButton);
        ClickCentre(dialog->CloseButton);
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    dialog->Free();
    const std::vector<TFavorite> saved = ReadFavorites(FavoritesPath());
    // Keys taken on the way are not handed back: Ctrl+H was passed over for Shift+Q in the end,
    // yet "Half Volume" is saved without a key.
    EXPECT_EQ(saved[0].Shortcut, "");
    EXPECT_EQ(saved[1].Shortcut, "Shift+Q");
    const std::vector<std::string> keys = *ReadShortcutSections(ShortcutPath());
    // The shortcut file holds one entry for each command in the order of ShortcutCommands(), so an
    // index names a command: 0 is Undo, whose key was taken, and 2 still has its own.
    ASSERT_EQ(keys.size(), ShortcutCommands().size());
    EXPECT_EQ(keys[0], "");
    EXPECT_EQ(keys[2], "Ctrl+X");
}

TEST_F(FavoriteFormTest, EditSettingsOpensTheEffectsDialogWithTheFavouritesValues) {
    TFavoriteForm* dialog = Make();
    Then([&] {
        Select(dialog, 7); // Many Echoes 500,50,70
        ClickCentre(dialog->EditProButton);
        // Queued before the click that opens the echo dialog, because that click returns only
        // after the inner dialog is closed. The step runs while the inner dialog is the active
        // window and closes it with OK.
        Then([&] {
            auto* echo = dynamic_cast<TEchoForm*>(ActiveForm());
            ASSERT_NE(echo, nullptr);
            EXPECT_FALSE(echo->ButtonPreview->Visible());
            Picture(echo, "favorites-editor-echo-settings");
            EXPECT_EQ(echo->ImageSliderDelayTime->Value(), 500);
            EXPECT_EQ(echo->ImageSliderMixDepth->Value(), 50);
            EXPECT_EQ(echo->ImageSliderFeedbackGain->Value(), 70);
            echo->ImageSliderMixDepth->SetValue(60);
            ClickCentre(echo->ButtonOK);
        });
        ClickCentre(dialog->EditSettingsButton);
        // Only the mix depth was moved, from 50 to 60, so the other two values must come back
        // unchanged and in the same places.
        EXPECT_EQ(dialog->ParamerMemo->Text(), "500,60,70");
        // The settings record is not touched.
        EXPECT_EQ(GlobalVars().DefEchoMixDepth, 70);
        // Choosing another effect shows its settings; coming back shows the favourite's own list.
        ChooseEffect(dialog, "Amplify");
        EXPECT_EQ(dialog->ParamerMemo->Text(), "25");
        ChooseEffect(dialog, "Echo");
        // Back come the values of the stored favourite, 500,50,70, and not the 500,60,70 accepted
        // a moment ago: switching the effect drops values that were not saved.
        EXPECT_EQ(dialog->ParamerMemo->Text(), "500,50,70");
        ChooseEffect(dialog, "Invert");
        EXPECT_EQ(dialog->ParamerMemo->Text(), "");
        ClickCentre(dialog->EditSettingsButton);
        EXPECT_EQ(Boxes.back(), "No options in this command.");
        ClickCentre(dialog->CancelButton);
        // Cancel discards the edit, so the favourite in the list still has the mix depth of 50 it
        // started with.
        EXPECT_EQ(dialog->FavoriteList()[7].Effect, "500,50,70");
        dialog->Close();
    });
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    dialog->Free();
}

TEST_F(FavoriteFormTest, UpDownAndDeleteKeepToTheList) {
    TFavoriteForm* dialog = Make();
    Then([&] {
        Select(dialog, 0);
        EXPECT_FALSE(dialog->UpButton->Enabled());
        // The button is disabled on the first row, so the action is called directly to show that
        // it keeps to the list by itself.
        dialog->UpActionExecute(nullptr); // nothing on the first
        EXPECT_EQ(Names(dialog), DefaultNames());
        ClickCentre(dialog->DownButton);
        EXPECT_EQ(Names(dialog)[1], "Half Volume");
        // The selection follows the moved favourite, which lets the click on Up bring the same one
        // back.
        EXPECT_EQ(dialog->SelectedIndex(), 1);
        ClickCentre(dialog->UpButton);
        EXPECT_EQ(Names(dialog), DefaultNames());
        Select(dialog, 11);
        EXPECT_FALSE(dialog->DownButton->Enabled());
        dialog->DownActionExecute(nullptr); // nothing on the last
        EXPECT_EQ(Names(dialog), DefaultNames());
        Answer(mrNo);
        ClickCentre(dialog->DeleteButton);
        EXPECT_EQ(Boxes.back(), "Are you sure you want to delete this favorite?");
        EXPECT_EQ(dialog->FavoriteList().size(), 12u);
        // Starts on the last row, and each deletion selects the new last row: with 11 left the
        // selection is 10, with 1 left it is 0, and with none left it is -1.
        for (int left = 11; left >= 0; --left) {
            Answer(mrYes);
            ClickCentre(dialog->DeleteButton);
            EXPECT_EQ(dialog->FavoriteList().size(), static_cast<std::size_t>(left));
            EXPECT_EQ(dialog->SelectedIndex(), left == 0 ? -1 : left - 1);
        }
        EXPECT_EQ(dialog->NameEdit->Text(), "Untitled");
        EXPECT_FALSE(dialog->DeleteButton->Enabled());
        ClickCentre(dialog->CloseButton);
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    dialog->Free();
    EXPECT_TRUE(ReadFavorites(FavoritesPath()).empty());
    // Checked apart from the content, so that an emptied list, which is written as a file, is not
    // confused with a file that was removed.
    EXPECT_TRUE(std::filesystem::exists(FavoritesPath()));
}

// Closing while editing asks first; Cancel keeps the dialog open with nothing written, No closes and
// writes what was kept before; the close box while browsing writes nothing.
TEST_F(FavoriteFormTest, ClosingAsksAboutAnEditAndWritesOnlyWhatIsKept) {
    const std::string before = ReadFile(FavoritesPath());
    TFavoriteForm* dialog = Make();
    Then([&] {
        Select(dialog, 2);
        ClickCentre(dialog->DeleteButton); // answered Yes below
        ClickCentre(dialog->NewButton);
        TypeName(dialog, "Quiet");
        Answer(mrCancel);
        ClickCentre(dialog->CloseButton);
    });
    // A step of its own, since it can run only if Cancel has left the window up. The deletion from
    // the first step is in the dialog's list by now, but the file must still be unchanged.
    Then([&] {
        EXPECT_EQ(Boxes.back(),
                  "You are currently editing the \"Quiet\". Do you want to save your changes before "
                  "continuing?");
        EXPECT_EQ(dialog->EditMode(), TMode::New);
        EXPECT_EQ(ReadFile(FavoritesPath()), before);
        // No drops the new "Quiet" but not the deletion made before it, so the file written on
        // closing lacks just the favourite at index 2.
        Answer(mrNo);
        ClickCentre(dialog->CloseButton);
    });
    // Queued ahead of ShowModal so that it is waiting when the delete question comes up; mrCancel
    // is added only after this answer has been used.
    Answers.push_front(mrYes);
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    dialog->Free();
    std::vector<std::string> expected = DefaultNames();
    expected.erase(expected.begin() + 2);
    std::vector<std::string> names;
    for (const TFavorite& favorite : ReadFavorites(FavoritesPath()))
        names.push_back(favorite.Name);
    EXPECT_EQ(names, expected);

    // The second half compares with the 11 favourites just written, so a deletion that wrongly
    // reached the disk would show as a different text.
    const std::string written = ReadFile(FavoritesPath());
    dialog = Make();
    Then([&] {
        Select(dialog, 0);
        Answer(mrYes);
        ClickCentre(dialog->DeleteButton);
        dialog->Close();
    });
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    dialog->Free();
    EXPECT_EQ(ReadFile(FavoritesPath()), written);
}

TEST_F(FavoriteFormTest, HelpShowsTheManualsPageOnFavourites) {
    std::vector<std::string> addresses;
    // Stands in for the help viewer for as long as this object lives, so it has to be declared
    // before the dialog is shown. It notes the address and returns a nonzero result.
    THelpViewerOverride viewer{[&](HWND, const std::string& Address, UINT, DWORD_PTR) {
        addresses.push_back(Address);
        return 1;
    }};
    TFavoriteForm* dialog = Make();
    Then([&] {
        ClickCentre(dialog->HelpButton);
        dialog->Close();
    });
    dialog->ShowModal();
    dialog->Free();
    ASSERT_EQ(addresses.size(), 1u);
    const std::string page = HelpPageFile(addresses[0]);
    // Only the end of the path is compared, so the test does not depend on what comes before it.
    ASSERT_TRUE(page.ends_with("-help/favorites.htm")) << page;
}

TEST_F(FavoriteFormTest, AFavouritesFileThatCannotBeReadIsLeftAlone) {
    std::filesystem::remove(FavoritesPath());
    // A folder under the file's name exists but cannot be read as a file. The real file has to be
    // removed first, because a folder cannot be created over it.
    std::filesystem::create_directory(FavoritesPath());
    TFavoriteForm* dialog = Make();
    // No step is queued to close the window: the dialog has to end by itself with mrCancel after
    // its message, which the fixture answers with OK.
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    dialog->Free();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0], "The favorites file \"" + FavoritesPath() +
                            "\" can not be read. Your favorites were left as they are.");
    // The folder is still there, so the failed read led neither to a deletion nor to a fresh file
    // in its place.
    EXPECT_TRUE(std::filesystem::is_directory(FavoritesPath()));
}

} // namespace favorite_dialogs_test
