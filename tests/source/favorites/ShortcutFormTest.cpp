// The keyboard shortcut editor: conflicts between commands appear and clear as keys change, a favourite's
// key is asked about, OK is refused while conflicts remain and writes the files when there are none,
// Cancel writes nothing, and damaged shortcut files are read up to the shorter of the two lists.
#include "tests/source/favorites/FavoriteDialogsTestSupport.h"

#include "platform/rtl/StringList.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/Memo.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "skin/framed/FrHotKeyEdit.h"
#include "source/Favorites.h"
#include "source/SettingsFile.h"
#include "source/ShortcutCommands.h"
#include "source/ShortcutFile.h"
#include "source/WaitCursor.h"
#include "source/favorites/ShortcutConflicts.h"
#include "source/favorites/ShortcutForm.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

namespace favorite_dialogs_test {

TEST(ShortcutConflictsTest, PairsAreListedOnceInRowOrder) {
    struct Case {
        std::vector<TShortcutRow> Rows;
        std::vector<std::string> Lines;
    };
    for (const Case& c : std::vector<Case>{
             {{{"Undo", "Ctrl+Z"}, {"Redo", ""}, {"Copy", "Ctrl+Z"}}, {"[Ctrl+Z]Undo", "[Ctrl+Z]Copy"}},
             {{{"A", "F2"}, {"B", "F2"}, {"C", "F2"}}, {"[F2]A", "[F2]B", "[F2]C"}},
             {{{"A", ""}, {"B", ""}}, {}},
             {{{"A", "F2"}, {"B", "F3"}, {"C", "F3"}, {"D", "F2"}}, {"[F2]A", "[F2]D", "[F3]B", "[F3]C"}}})
        EXPECT_EQ(ShortcutConflictLines(c.Rows), c.Lines);
}

class ShortcutFormTest : public FavoriteDialogsTest {
protected:
    TFormShortCut* Make() {
        auto* dialog = TCustomForm::New<TFormShortCut>(form, Setup());
        dialog->OnApplied = [this] { ++Applied; };
        return dialog;
    }
    void SelectRow(TFormShortCut* Dialog, int Index) {
        Dialog->ShortCutListView->SetSelected(Dialog->ShortCutListView->Items()->Item(Index));
        Dialog->HotKey->SetFocus();
        Pump();
    }
    std::string Memo(TFormShortCut* Dialog) { return Dialog->ConflictMemo->Text(); }
    int Applied = 0;
};

TEST_F(ShortcutFormTest, ConflictsAppearAndClearAndOkWaitsForThem) {
    TFormShortCut* dialog = Make();
    Then([&] {
        ASSERT_EQ(dialog->ShortCutListView->Items()->Count(), static_cast<int>(ShortcutCommands().size()));
        EXPECT_EQ(Memo(dialog), "");
        // Copy gets Undo's key.
        SelectRow(dialog, 3);
        EXPECT_EQ(dialog->HotKey->HotKey(), scCtrl | 'C');
        Chord({VK_CONTROL}, 'Z');
        EXPECT_EQ(dialog->RowTexts()[3], "Ctrl+Z");
        EXPECT_EQ(Memo(dialog), "[Ctrl+Z]Undo\r\n[Ctrl+Z]Copy");
        Picture(dialog, "shortcut-editor-conflict");
        ClickCentre(dialog->ButtonOK);
        EXPECT_EQ(Boxes.back(), "You must resolve any keyboard shortcut conflicts bofore continuing.");
        // Clear takes the key away and the conflict with it.
        ClickCentre(dialog->ClearButton);
        EXPECT_EQ(dialog->RowTexts()[3], "");
        EXPECT_EQ(Memo(dialog), "");
        // A key alone stays alone; Shift with a key stays as it is.
        SelectRow(dialog, 1);
        Key(VK_F4);
        EXPECT_EQ(dialog->RowTexts()[1], "F4");
        Chord({VK_SHIFT}, VK_F4);
        EXPECT_EQ(dialog->RowTexts()[1], "Shift+F4");
        ClickCentre(dialog->ButtonOK);
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_EQ(Applied, 1);
    std::vector<std::string> expected;
    for (const TShortcutCommand& command : ShortcutCommands())
        expected.emplace_back(command.DefaultShortcut);
    expected[1] = "Shift+F4";
    expected[3] = "";
    EXPECT_EQ(ReadShortcutSections(ShortcutPath()), expected);
    dialog->Free();
}

// Right after long edits the disk can take seconds to hold a file. OK waits for its files with the
// dialog still taking its window's messages (so it stays painted) but no input, and closes once they
// are written. The write queued before them posts a message once OK waits and holds the disk until the
// dialog has taken it.
TEST_F(ShortcutFormTest, OkTakesTheWindowsMessagesWhileItsFilesWaitForTheDisk) {
    constexpr UINT kDiskBusy = WM_APP + 7;
    std::atomic<bool> okWaits{false}, messageTaken{false};
    bool enabledWhenTaken = true;
    SetWaitCursorHandler([&](bool busy) {
        if (busy) okWaits = true;
    });
    TFormShortCut* dialog = Make();
    Application()->OnMessage = [&](MSG& message, bool& handled) {
        if (message.message != kDiskBusy) return;
        enabledWhenTaken = dialog->Enabled();
        messageTaken = true;
        handled = true;
    };
    Then([&] {
        SelectRow(dialog, 1);
        Key(VK_F4);
        WriteSettingLater([&okWaits, &messageTaken, window = dialog->Handle()] {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
            while (!okWaits && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            PostMessage(window, kDiskBusy, 0, 0);
            while (!messageTaken && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        ClickCentre(dialog->ButtonOK);
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    Application()->OnMessage = nullptr;
    SetWaitCursorHandler(nullptr);
    EXPECT_TRUE(messageTaken);
    EXPECT_FALSE(enabledWhenTaken);
    EXPECT_TRUE(dialog->Enabled());
    EXPECT_EQ(ReadShortcutSections(ShortcutPath())->at(1), "F4");
    dialog->Free();
}

// A shortcut file that cannot be written (here a folder stands in its place, as a full disk would
// refuse it) is said at once from the writer's thread, and the dialog stays open with the keys as they
// were typed: OK once the way is clear again writes them.
TEST_F(ShortcutFormTest, AFailedWriteIsSaidAndTheDialogStaysOpenForAnotherTry) {
    std::filesystem::remove(ShortcutPath());
    std::filesystem::create_directory(ShortcutPath());
    TFormShortCut* dialog = Make();
    Then([&] {
        SelectRow(dialog, 1);
        Key(VK_F4);
        ClickCentre(dialog->ButtonOK);
    });
    Then([&] {
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].rfind("Unable to write to " + ShortcutPath(), 0), 0u) << Boxes[0];
        EXPECT_EQ(Applied, 0);
        EXPECT_TRUE(dialog->Enabled());
        EXPECT_EQ(dialog->RowTexts()[1], "F4");
        std::filesystem::remove(ShortcutPath());
        ClickCentre(dialog->ButtonOK);
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_EQ(Applied, 1);
    EXPECT_EQ(ReadShortcutSections(ShortcutPath())->at(1), "F4");
    dialog->Free();
}

TEST_F(ShortcutFormTest, AFavouritesKeyIsAskedAboutAndTakenOnlyOnYes) {
    const std::string favoritesBefore = ReadFile(FavoritesPath());
    TFormShortCut* dialog = Make();
    Then([&] {
        SelectRow(dialog, 1); // Redo, no key
        Answer(mrNo);
        Chord({VK_CONTROL}, 'H');
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0],
                  "The specified shorcut Key is already used by the \"Half Volume\" favorite. Do you "
                  "want to overwrite it");
        EXPECT_EQ(dialog->RowTexts()[1], "");
        EXPECT_EQ(dialog->HotKey->HotKey(), 0);
        Answer(mrYes);
        Chord({VK_CONTROL}, 'H');
        EXPECT_EQ(dialog->RowTexts()[1], "Ctrl+H");
        EXPECT_EQ(dialog->FavoriteList()[0].Shortcut, "");
        ClickCentre(dialog->ButtonOK);
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    dialog->Free();
    EXPECT_NE(ReadFile(FavoritesPath()), favoritesBefore);
    const std::vector<TFavorite> favorites = ReadFavorites(FavoritesPath());
    ASSERT_EQ(favorites.size(), 12u);
    EXPECT_EQ(favorites[0].Shortcut, "");
    EXPECT_EQ(FavoriteListText(favorites[0]), "Half Volume");
    EXPECT_EQ(favorites[1], DefaultFavorites()[1]);
    EXPECT_EQ(ReadShortcutSections(ShortcutPath())->at(1), "Ctrl+H");
}

// No to the question gives the row back the key it had when it was selected, also the first row, which
// is selected when the dialog opens.
TEST_F(ShortcutFormTest, NoToAFavouritesKeyGivesTheRowItsKeyBack) {
    TFormShortCut* dialog = Make();
    Then([&] {
        dialog->HotKey->SetFocus();
        Answer(mrNo);
        Chord({VK_CONTROL}, 'H');
        EXPECT_EQ(dialog->RowTexts()[0], "Ctrl+Z");
        ClickCentre(dialog->ButtonCancel);
    });
    dialog->ShowModal();
    dialog->Free();
}

TEST_F(ShortcutFormTest, CancelAndTheCloseBoxWriteNothing) {
    const std::string shortcuts = ReadFile(ShortcutPath()), favorites = ReadFile(FavoritesPath());
    for (bool closeBox : {false, true}) {
        TFormShortCut* dialog = Make();
        Then([&] {
            SelectRow(dialog, 0);
            Answer(mrYes);
            Chord({VK_CONTROL}, 'D'); // Double Volume's key, taken from it in the dialog only
            EXPECT_EQ(dialog->RowTexts()[0], "Ctrl+D");
            if (closeBox)
                dialog->Close();
            else
                ClickCentre(dialog->ButtonCancel);
        });
        EXPECT_EQ(dialog->ShowModal(), mrCancel);
        dialog->Free();
    }
    EXPECT_EQ(Applied, 0);
    EXPECT_EQ(ReadFile(ShortcutPath()), shortcuts);
    EXPECT_EQ(ReadFile(FavoritesPath()), favorites);
}

TEST_F(ShortcutFormTest, AKeyWithoutANameIsRefusedAndTheRowKeepsItsKey) {
    TFormShortCut* dialog = Make();
    Then([&] {
        SelectRow(dialog, 0);
        Key(0xFF);
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0], "This key can not be used as a shortcut key. Please try again.");
        EXPECT_EQ(dialog->RowTexts()[0], "Ctrl+Z");
        EXPECT_EQ(dialog->HotKey->HotKey(), scCtrl | 'Z');
        ClickCentre(dialog->ButtonCancel);
    });
    dialog->ShowModal();
    dialog->Free();
}

// Every key reaches the row as it was pressed: alone (as several commands' own keys are) or with its
// modifiers; only Tab moves the focus on, and Escape alone closes the dialog (below).
TEST_F(ShortcutFormTest, EveryKeyIsRecordedAsPressed) {
    struct Case {
        std::vector<int> Modifiers;
        int VK;
        const char* Text;
    };
    const std::vector<Case> cases{
        {{}, VK_F1, "F1"},
        {{}, VK_F2, "F2"},
        {{}, VK_F7, "F7"},
        {{}, VK_F8, "F8"},
        {{}, VK_F10, "F10"},
        {{}, VK_F12, "F12"},
        {{VK_SHIFT}, VK_F9, "Shift+F9"},
        {{VK_CONTROL}, VK_F7, "Ctrl+F7"},
        {{VK_MENU}, VK_F7, "Alt+F7"},
        {{VK_CONTROL, VK_SHIFT}, VK_F12, "Shift+Ctrl+F12"},
        {{VK_CONTROL, VK_MENU}, VK_F3, "Ctrl+Alt+F3"},
        {{}, VK_DELETE, "Del"},
        {{}, VK_BACK, "BkSp"},
        {{}, VK_INSERT, "Ins"},
        {{}, VK_HOME, "Home"},
        {{}, VK_END, "End"},
        {{}, VK_PRIOR, "PgUp"},
        {{}, VK_NEXT, "PgDn"},
        {{}, VK_LEFT, "Left"},
        {{}, VK_RIGHT, "Right"},
        {{}, VK_UP, "Up"},
        {{}, VK_DOWN, "Down"},
        {{}, VK_SPACE, "Space"},
        {{VK_SHIFT}, VK_ESCAPE, "Shift+Esc"},
        {{VK_CONTROL}, VK_ESCAPE, "Ctrl+Esc"},
        {{}, VK_RETURN, "Enter"},
        {{VK_SHIFT}, VK_HOME, "Shift+Home"},
        {{VK_SHIFT}, VK_DELETE, "Shift+Del"},
        {{VK_CONTROL}, VK_BACK, "Ctrl+BkSp"},
        {{}, 'K', "K"},
        {{}, '5', "5"},
        {{VK_SHIFT}, 'K', "Shift+K"},
        {{VK_CONTROL, VK_SHIFT}, 'B', "Shift+Ctrl+B"},
    };
    TFormShortCut* dialog = Make();
    Then([&] {
        SelectRow(dialog, 40);
        for (const Case& c : cases) {
            if (c.Modifiers.empty())
                Key(c.VK);
            else if (c.Modifiers.size() == 1)
                Chord({c.Modifiers[0]}, c.VK);
            else
                Chord({c.Modifiers[0], c.Modifiers[1]}, c.VK);
            EXPECT_EQ(dialog->RowTexts()[40], c.Text) << c.Text;
            EXPECT_EQ(dialog->ActiveControl(), dialog->HotKey) << c.Text << " left the field";
            EXPECT_EQ(ActiveForm(), dialog) << c.Text << " closed the dialog";
        }
        // Tab leaves the field and changes nothing.
        Key(VK_TAB);
        EXPECT_NE(dialog->ActiveControl(), dialog->HotKey);
        EXPECT_EQ(dialog->RowTexts()[40], "Shift+Ctrl+B");
        ClickCentre(dialog->ButtonCancel);
    });
    dialog->ShowModal();
    EXPECT_TRUE(Boxes.empty());
    dialog->Free();
}

// Escape alone in the key field closes the dialog as Cancel does, as anywhere else in it: the row keeps
// its key and nothing is written.
TEST_F(ShortcutFormTest, EscapeInTheKeyFieldClosesTheDialog) {
    TFormShortCut* dialog = Make();
    std::string kept;
    Then([&] {
        SelectRow(dialog, 40);
        Chord({VK_CONTROL}, 'K');
        ASSERT_EQ(dialog->ActiveControl(), dialog->HotKey);
        Key(VK_ESCAPE);
        kept = dialog->RowTexts()[40];
    });
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_EQ(kept, "Ctrl+K") << "Escape was taken as the row's key";
    EXPECT_TRUE(Boxes.empty());
    dialog->Free();
}

// Redo answers Ctrl+Y and Shift+Ctrl+Z besides its own key while nothing else has them, and the list says
// so; a key given to another command leaves Redo's row at once.
TEST_F(ShortcutFormTest, TheListShowsTheKeysRedoAnswersBesidesItsOwn) {
    const int redo = ShortcutCommandIndex("ActionRedo");
    const int copy = ShortcutCommandIndex("ActionCopy");
    TFormShortCut* dialog = Make();
    const auto shown = [&](int Row) {
        return dialog->ShortCutListView->Items()->Item(Row)->SubItems()->Strings(0);
    };
    Then([&] {
        EXPECT_EQ(shown(redo), "Ctrl+Y, Shift+Ctrl+Z");
        EXPECT_EQ(dialog->RowTexts()[std::size_t(redo)], "");
        // Selecting Redo offers its own key, none, for changing.
        SelectRow(dialog, redo);
        EXPECT_EQ(dialog->HotKey->HotKey(), scNone);
        Chord({VK_CONTROL, VK_SHIFT}, 'U');
        EXPECT_EQ(shown(redo), "Shift+Ctrl+U, Ctrl+Y, Shift+Ctrl+Z");
        // Copy takes Ctrl+Y: Redo no longer answers it, and no conflict is listed.
        SelectRow(dialog, copy);
        Chord({VK_CONTROL}, 'Y');
        EXPECT_EQ(shown(copy), "Ctrl+Y");
        EXPECT_EQ(shown(redo), "Shift+Ctrl+U, Shift+Ctrl+Z");
        EXPECT_EQ(Memo(dialog), "");
        Picture(dialog, "shortcut-editor-redo-keys");
        ClickCentre(dialog->ButtonOK);
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    // The file holds each command's own key only.
    const std::vector<std::string> written =
        ReadShortcutSections(ShortcutPath()).value_or(std::vector<std::string>{});
    ASSERT_GT(written.size(), std::size_t(std::max(redo, copy)));
    EXPECT_EQ(written[std::size_t(redo)], "Shift+Ctrl+U");
    EXPECT_EQ(written[std::size_t(copy)], "Ctrl+Y");
    dialog->Free();
}

// The n-th section gives the n-th command's key as far as both go; a command without a section keeps the
// key it has; text that names no key is no key; conflicts the file holds are listed at once.
TEST_F(ShortcutFormTest, DamagedFilesAreReadUpToTheShorterList) {
    const std::size_t count = ShortcutCommands().size();
    struct Case {
        const char* Name;
        std::string Text;
        std::vector<std::pair<std::size_t, std::string>> Rows;
        std::string Conflicts;
    };
    std::string many;
    for (std::size_t n = 1; n <= count + 40; ++n)
        many += "[Action" + std::to_string(n) + "]\r\nShortcut=" + (n == 2 ? "Ctrl+Y" : "") + "\r\n";
    const std::vector<Case> cases{
        {"fewer",
         "[A]\r\nShortcut=F12\r\n[B]\r\n",
         {{0, "F12"}, {1, ""}, {2, "Ctrl+X"}, {count - 1, ""}},
         ""},
        {"more", many, {{0, ""}, {1, "Ctrl+Y"}, {2, ""}, {count - 1, ""}}, ""},
        {"junk",
         "[X]\r\nShortcut=Ctrl+Foo\r\n[Y]\r\nShortcut=ctrl+z\r\nnot an ini "
         "line\r\n\x01\x02\r\n[Z]\r\nShortcut=Ctrl+Z\r\n",
         {{0, ""}, {1, "Ctrl+Z"}, {2, "Ctrl+Z"}},
         "[Ctrl+Z]Redo\r\n[Ctrl+Z]Cut"},
        {"missing", "", {{0, "Ctrl+Z"}, {6, "Del"}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (std::string(c.Name) == "missing")
            std::filesystem::remove(ShortcutPath());
        else
            Folder->Write("Shortcut201201.dat", c.Text);
        TFormShortCut* dialog = Make();
        Then([&] {
            const std::vector<std::string> texts = dialog->RowTexts();
            ASSERT_EQ(texts.size(), count);
            for (const auto& [row, text] : c.Rows)
                EXPECT_EQ(texts[row], text) << row;
            EXPECT_EQ(Memo(dialog), c.Conflicts);
            ClickCentre(dialog->ButtonCancel);
        });
        dialog->ShowModal();
        dialog->Free();
    }
}

} // namespace favorite_dialogs_test
