/*
 * Checks the file dialogs at two levels: the helpers that parse filters, masks and typed names are
 * called directly, and the Open and Save As dialogs are driven by scripted input over a real
 * temporary folder. A dialog test queues its steps with the Then calls before Execute, because
 * Execute returns only once the dialog has closed. The steps run while the dialog is up, in the
 * order queued, and their lambdas copy what they see into locals that are checked afterwards. A
 * script therefore has to end with a step that closes the dialog, by choosing a name or by Escape.
 */
#include "FileDialogTestSupport.h"

#include "platform/gdi/GdiText.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/FileDialog.h"
#include "platform/vcl/FileDialogFilter.h"
#include "platform/vcl/FileDialogForm.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/accessibility/ControlElement.h"
#include "platform/win/Input.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace filedialog_test {

namespace fs = std::filesystem;

TEST(FileDialogFilterTest, FilterStringsGiveTheirTypes) {
    struct TCase {
        const char* Filter;
        std::vector<std::string> Descriptions;
        std::vector<std::vector<std::string>> Masks;
    };
    // Bars separate descriptions and mask lists in turn, and semicolons separate masks. In the
    // second row the spaces around the masks are trimmed while " Text " keeps its own. A
    // description without masks gets "*", and an empty filter gives no entries at all.
    const TCase cases[] = {
        {"Audio files|*.wav;*.mp3|All files|*.*",
         {"Audio files", "All files"},
         {{"*.wav", "*.mp3"}, {"*.*"}}},
        {"Wave (*.wav)|*.wav| Text | *.txt ; *.log ",
         {"Wave (*.wav)", " Text "},
         {{"*.wav"}, {"*.txt", "*.log"}}},
        {"Only a description", {"Only a description"}, {{"*"}}},
        {"", {}, {}},
    };
    for (const TCase& c : cases) {
        const std::vector<TFileFilterEntry> entries = ParseFileFilter(c.Filter);
        // This has to stop the test on a mismatch: the loop runs over the parsed entries but
        // indexes the expected vectors, so a longer result would read past their end.
        ASSERT_EQ(entries.size(), c.Descriptions.size()) << c.Filter;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].Description, c.Descriptions[i]) << c.Filter;
            EXPECT_EQ(entries[i].Masks, c.Masks[i]) << c.Filter;
        }
    }
}

TEST(FileDialogFilterTest, MasksNamesAndExtensions) {
    const std::vector<std::string> audio{"*.wav", "*.mp3"};
    // Case is ignored, so "Take.WAV" fits "*.wav". An empty mask list lets any name through.
    EXPECT_TRUE(FileNameMatchesMasks("Take.WAV", audio));
    EXPECT_TRUE(FileNameMatchesMasks("b.mp3", audio));
    EXPECT_FALSE(FileNameMatchesMasks("notes.txt", audio));
    EXPECT_TRUE(FileNameMatchesMasks("anything", {}));

    // The extension comes from the entry's first mask, so "*.mp3" before "*.mp2" gives "mp3". A
    // wildcard in the extension part, as in "*.*" or "*.w*", gives none.
    EXPECT_EQ(FilterEntryExtension({"", {"*.mp3", "*.mp2"}}), "mp3");
    EXPECT_EQ(FilterEntryExtension({"", {"*.*"}}), "");
    EXPECT_EQ(FilterEntryExtension({"", {"take?.w*"}}), "");

    struct TCase {
        const char* Text;
        std::vector<std::string> Names;
    };
    // Without quotes the text is one name, trimmed at both ends. Once quotes appear, each quoted
    // part is a name and may hold spaces, loose text between them is a name too, and a quote left
    // open runs to the end of the text.
    const TCase cases[] = {
        {"  song.wav ", {"song.wav"}},
        {"\"a b.wav\" \"c.mp3\"", {"a b.wav", "c.mp3"}},
        {"\"one.wav\"", {"one.wav"}},
        {"\"a.wav\" loose.mp3 \"b.wav", {"a.wav", "loose.mp3", "b.wav"}},
        {"   ", {}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(SplitFileNameList(c.Text), c.Names) << c.Text;
    EXPECT_TRUE(IsFileNameMask("*.mp3"));
    EXPECT_FALSE(IsFileNameMask("song.mp3"));
}

// Gives each test a fresh folder with the same known files, which the exact listings below depend
// on, and reads the state of the dialog that is open while a script runs.
class FileDialogTest : public ModalScriptTest {
protected:
    void SetUp() override {
        ModalScriptTest::SetUp();
        // The process id and the test's name keep tests that run at the same time in separate
        // processes out of each other's folders.
        dir = fs::temp_directory_path() / ("olva-filedialog-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left behind under the same name would add files to the listings; removing one
        // that does not exist does nothing.
        fs::remove_all(dir);
        // Makes the folder and "sub" in one call. It has to come before the writes, since opening
        // a stream does not create folders.
        fs::create_directories(dir / "sub");
        for (const char* name : {"a.wav", "b.mp3", "notes.txt", "sub/c.wav"})
            Write(name, "data");
        // 5000 bytes is a little under five times 1024, so this file is heard as "5 KB" where the
        // four-byte files are heard as "1 KB".
        Write("big.wav", std::string(5000, 'x'));
    }
    void TearDown() override {
        fs::remove_all(dir);
        ModalScriptTest::TearDown();
    }
    void Write(const std::string& name, const std::string& bytes) {
        // The stream is a temporary, so the file is flushed and closed when the statement ends,
        // before a dialog can list it.
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    // Null when the active form is not a file dialog. ListedNames checks for that; steps that use
    // the result directly have to run while the dialog itself is the active form.
    TFileDialogForm* Dialog() const { return dynamic_cast<TFileDialogForm*>(Screen()->ActiveForm()); }
    // Returns the names in the order the dialog holds them, so tests can check sorting as well as
    // filtering. With no dialog open the list is empty and the comparison fails without a crash.
    std::vector<std::string> ListedNames() const {
        std::vector<std::string> names;
        if (TFileDialogForm* d = Dialog())
            for (const TFileDialogForm::TEntry& e : d->Entries())
                names.push_back(e.Name);
        return names;
    }

    fs::path dir;
};

TEST_F(FileDialogTest, TypingANameChoosesTheFileAndTheListShowsFoldersThenMatchingFiles) {
    TOpenDialog dlg(nullptr);
    dlg.SetFilter("Audio files|*.wav;*.mp3|All files|*.*");
    dlg.SetInitialDir(dir.string());
    dlg.SetOptions(TOpenOptions{ofPathMustExist, ofFileMustExist, ofHideReadOnly});
    std::vector<std::string> listed;
    std::string caption;
    Then([&] {
        listed = ListedNames();
        caption = Dialog()->Caption();
    });
    // No step moves the focus first: the test relies on the dialog opening with the name field
    // ready for typing.
    ThenType("b.mp3");
    ThenKey(VK_RETURN);
    ASSERT_TRUE(dlg.Execute());
    // Folders come first and are not filtered, so ".." and "sub" stay. "notes.txt" is missing
    // because neither audio mask fits it.
    EXPECT_EQ(listed, (std::vector<std::string>{"..", "sub", "a.wav", "b.mp3", "big.wav"}));
    EXPECT_EQ(caption, "Open");
    EXPECT_EQ(dlg.FileName(), Path("b.mp3"));
    ASSERT_EQ(dlg.Files()->Count(), 1);
    EXPECT_EQ(dlg.Files()->Strings(0), Path("b.mp3"));
    // The filter index counts from 1, so the untouched first type gives 1, not 0.
    EXPECT_EQ(dlg.FilterIndex(), 1);
}

// A screen reader hears each line of the list with the columns it shows: the name, "folder" or the size,
// and when it was last changed; the list is named for what it holds, not by the column heading over it.
TEST_F(FileDialogTest, AReaderHearsEachLineWithItsColumns) {
    TOpenDialog dlg(nullptr);
    dlg.SetFilter("Audio files|*.wav;*.mp3");
    dlg.SetInitialDir(dir.string());
    std::vector<std::string> heard;
    std::string listName;
    Then([&] {
        olva::a11y::TAccessibleElement* list = olva::a11y::ElementOfControl(Dialog()->FileList());
        listName = list->Name();
        for (int i = 0; i < list->ChildCount(); ++i)
            heard.push_back(list->Child(i)->Name());
    });
    ThenKey(VK_ESCAPE);
    EXPECT_FALSE(dlg.Execute());
    EXPECT_EQ(listName, "Files");
    struct TCase {
        std::string Begins;
        bool Dated;
    };
    // The ".." line has no date, so its text ends right after "folder". The others go on after the
    // last comma with the date.
    const TCase cases[] = {
        {".., folder", false},   {"sub, folder, ", true},   {"a.wav, 1 KB, ", true},
        {"b.mp3, 1 KB, ", true}, {"big.wav, 5 KB, ", true},
    };
    ASSERT_EQ(heard.size(), std::size(cases));
    for (std::size_t i = 0; i < heard.size(); ++i) {
        SCOPED_TRACE(heard[i]);
        // Searching backwards from position 0 can only match at the start, so a result of 0 means
        // the line begins with the expected text.
        EXPECT_EQ(heard[i].rfind(cases[i].Begins, 0), 0u);
        // The date follows the columns before it: digits, not an empty tail.
        EXPECT_EQ(heard[i].size() > cases[i].Begins.size(), cases[i].Dated);
        if (cases[i].Dated) {
            // The cast matters because isdigit is undefined for negative values, which a plain
            // char holding a UTF-8 byte can have.
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(heard[i][cases[i].Begins.size()])));
        }
    }
}

// The box ends one margin below its last row, for Open (with and without its read-only box) and Save As:
// no empty band under the last row.
TEST_F(FileDialogTest, TheBoxEndsOneMarginBelowItsLastRow) {
    struct TCase {
        const char* Name;
        bool Save;
        bool ReadOnlyBox;
    } cases[] = {
        {"Open", false, false}, {"Open with the read-only box", false, true}, {"Save As", true, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TOpenDialog open(nullptr);
        TSaveDialog save(nullptr);
        // TSaveDialog derives from TOpenDialog, so the conditional yields one of the two objects
        // themselves and the reference binds to it without a copy. The settings below reach the
        // dialog that is executed.
        TOpenDialog& dlg = c.Save ? save : open;
        dlg.SetFilter("Audio files|*.wav;*.mp3");
        dlg.SetInitialDir(dir.string());
        // Adds to the default options instead of replacing them, so the box is the only difference
        // between the two Open cases.
        if (!c.ReadOnlyBox) dlg.SetOptions(dlg.Options() + TOpenOptions{ofHideReadOnly});
        int lastRowBottom = 0, clientHeight = 0, typeRowBottom = 0;
        Then([&] {
            TFileDialogForm* d = Dialog();
            // A failed assertion here leaves only the lambda, not the test. The measures then stay
            // 0, the Escape step still follows, and the margin check fails with 0 instead of 8.
            ASSERT_NE(d, nullptr);
            clientHeight = d->ClientHeight();
            for (int i = 0; i < d->ControlCount(); ++i) {
                const TControl* control = d->Controls(i);
                // Hidden controls do not count towards the last row; otherwise a hidden read-only
                // box could pass for it.
                if (control->Visible())
                    lastRowBottom = std::max(lastRowBottom, control->Top() + control->Height());
                if (dynamic_cast<const TComboBox*>(control) != nullptr)
                    typeRowBottom = control->Top() + control->Height();
            }
        });
        ThenKey(VK_ESCAPE);
        EXPECT_FALSE(dlg.Execute());
        EXPECT_EQ(clientHeight - lastRowBottom, 8) << "one margin under the last row";
        // Skipped when the read-only box is shown, since the type row need not be the last one
        // then.
        if (!c.ReadOnlyBox) {
            // The type row: its field, and Cancel a pixel taller beside it.
            EXPECT_LE(lastRowBottom - typeRowBottom, 1) << "the type row is the last";
        }
    }
}

TEST_F(FileDialogTest, ChangingTheFilterListsOtherFilesAndIsRemembered) {
    TOpenDialog dlg(nullptr);
    dlg.SetFilter("Audio files|*.wav;*.mp3|All files|*.*");
    dlg.SetInitialDir(dir.string());
    std::vector<std::string> listed;
    // Alt with the underlined letter moves the focus to the type list, and Down then picks the
    // second type. The listing is read before anything is accepted, so it shows that the change
    // takes effect at once.
    ThenKey('T', VK_MENU); // "Files of &type:"
    ThenKey(VK_DOWN);
    Then([&] { listed = ListedNames(); });
    // The focus has to go back to the name field, or the typed name would go to the type list.
    ThenKey('N', VK_MENU); // "File &name:"
    ThenType("notes.txt");
    ThenKey(VK_RETURN);
    ASSERT_TRUE(dlg.Execute());
    // "*.*" adds "notes.txt" to the five lines of the audio filter; the order of the rest stays
    // the same.
    EXPECT_EQ(listed, (std::vector<std::string>{"..", "sub", "a.wav", "b.mp3", "big.wav", "notes.txt"}));
    EXPECT_EQ(dlg.FileName(), Path("notes.txt"));
    EXPECT_EQ(dlg.FilterIndex(), 2);
}

TEST_F(FileDialogTest, TypedFoldersAndMasksNavigateInsteadOfChoosing) {
    TOpenDialog dlg(nullptr);
    dlg.SetFilter("All files|*.*");
    dlg.SetInitialDir(dir.string());
    std::string folderAfterSub;
    std::vector<std::string> listedWithMask;
    // "sub" is a folder, so Enter opens it and the dialog stays up for the steps that follow.
    ThenType("sub");
    ThenKey(VK_RETURN);
    Then([&] { folderAfterSub = Dialog()->Folder(); });
    // Taken relative to "sub", this goes back up to the test's folder and lists it by the typed
    // mask instead of the filter: "b.mp3" is the one file left, and the folders still show. Text
    // left over from the last entry would spoil the path.
    ThenType("../*.mp3");
    ThenKey(VK_RETURN);
    Then([&] { listedWithMask = ListedNames(); });
    ThenType("b.mp3");
    ThenKey(VK_RETURN);
    ASSERT_TRUE(dlg.Execute());
    EXPECT_EQ(folderAfterSub, Path("sub"));
    EXPECT_EQ(listedWithMask, (std::vector<std::string>{"..", "sub", "b.mp3"}));
    EXPECT_EQ(dlg.FileName(), Path("b.mp3"));
}

TEST_F(FileDialogTest, APathTypedInThePathFieldNavigatesAndAMissingOneIsReported) {
    TOpenDialog dlg(nullptr);
    dlg.SetInitialDir(dir.string());
    std::string folder;
    ThenKey('I', VK_MENU); // "Look &in:"
    Then([&] {
        // Selecting all first makes the injected text replace the path already in the field
        // instead of being inserted into it.
        Dialog()->PathEdit()->SelectAll();
        olva::win::InjectText(Path("nowhere"));
    });
    ThenKey(VK_RETURN);
    // Stores the message box's text in boxTexts. The Enter after it answers the box, not the
    // dialog, so the second path can be typed into the same dialog.
    ThenReadBox();
    ThenKey(VK_RETURN);
    Then([&] {
        Dialog()->PathEdit()->SelectAll();
        olva::win::InjectText(Path("sub"));
    });
    ThenKey(VK_RETURN);
    Then([&] { folder = Dialog()->Folder(); });
    ThenKey(VK_ESCAPE);
    EXPECT_FALSE(dlg.Execute());
    ASSERT_EQ(boxTexts.size(), 1u);
    EXPECT_EQ(boxTexts[0], Path("nowhere") + "\nPath does not exist.\nCheck the path and try again.");
    EXPECT_EQ(folder, Path("sub"));
    // Moving to another folder chooses nothing: after Escape the file name is still empty.
    EXPECT_TRUE(dlg.FileName().empty());
}

TEST_F(FileDialogTest, AMissingFileIsReportedAndTheDialogStaysOpen) {
    TOpenDialog dlg(nullptr);
    dlg.SetInitialDir(dir.string());
    dlg.SetOptions(TOpenOptions{ofPathMustExist, ofFileMustExist});
    ThenType("missing.wav");
    ThenKey(VK_RETURN);
    ThenReadBox();
    ThenKey(VK_RETURN);
    Then([] {});
    ThenKey(VK_ESCAPE);
    // False shows that the Enter on the missing name did not accept it: the dialog was still open
    // for Escape to cancel.
    EXPECT_FALSE(dlg.Execute());
    ASSERT_EQ(boxTexts.size(), 1u);
    EXPECT_EQ(boxTexts[0], Path("missing.wav") + "\nFile not found.\nCheck the file name and try again.");
}

TEST_F(FileDialogTest, SavingOverAFileAsksFirstAndNoKeepsTheDialogOpen) {
    TSaveDialog dlg(nullptr);
    dlg.SetFilter("Wave (*.wav)|*.wav|MPEG Layer-3  (*.mp3)|*.mp3");
    // Given with its dot here and without it in other tests; both forms add one dot, so "a"
    // becomes "a.wav".
    dlg.SetDefaultExt(".wav");
    // A full path sets both the starting folder and the name: the field holds just "a", as
    // nameAfterNo shows.
    dlg.SetFileName(Path("a"));
    dlg.SetOptions(TOpenOptions{ofOverwritePrompt, ofPathMustExist});
    std::string caption;
    std::string nameAfterNo;
    Then([&] { caption = Dialog()->Caption(); });
    ThenKey(VK_RETURN); // "a" with the default extension: a.wav exists
    ThenReadBox();
    // No returns to the dialog with the field still reading "a". The extension is added to the
    // name being checked and is not written into the field, so the second Enter leads to the same
    // question again.
    ThenKey('N');
    Then([&] { nameAfterNo = Dialog()->NameEdit()->Text(); });
    ThenKey(VK_RETURN);
    ThenReadBox();
    ThenKey('Y');
    ASSERT_TRUE(dlg.Execute());
    EXPECT_EQ(caption, "Save As");
    ASSERT_EQ(boxTexts.size(), 2u);
    EXPECT_EQ(boxTexts[0], Path("a.wav") + " already exists.\nDo you want to replace it?");
    EXPECT_EQ(nameAfterNo, "a");
    EXPECT_EQ(dlg.FileName(), Path("a.wav"));
}

TEST_F(FileDialogTest, TheChosenTypeGivesTheExtensionOfANewName) {
    struct TCase {
        int FilterIndex;
        const char* Typed;
        const char* Chosen;
    };
    // A chosen type with a plain extension wins over the default, so type 2 turns "take" into
    // "take.mp3". Type 3 is "*.*", which offers none, so the default "wav" is used. An extension
    // that was typed stays, even when it does not fit the type.
    const TCase cases[] = {
        {1, "take", "take.wav"},
        {2, "take", "take.mp3"},
        {3, "take", "take.wav"}, // "All files": the default extension
        {2, "take.ogg", "take.ogg"},
    };
    for (const TCase& c : cases) {
        TSaveDialog dlg(nullptr);
        dlg.SetFilter("Wave|*.wav|MP3|*.mp3|All files|*.*");
        dlg.SetFilterIndex(c.FilterIndex);
        dlg.SetDefaultExt("wav");
        dlg.SetInitialDir(dir.string());
        dlg.SetOptions(TOpenOptions{ofOverwritePrompt});
        ThenType(c.Typed);
        ThenKey(VK_RETURN);
        ASSERT_TRUE(dlg.Execute()) << c.Typed;
        EXPECT_EQ(dlg.FileName(), Path(c.Chosen)) << c.Typed << " with type " << c.FilterIndex;
        // The dialog only returns a name and creates no file, so "take.wav" is still free in the
        // third case and no overwrite question comes up.
        EXPECT_TRUE(boxTexts.empty());
    }
}

TEST_F(FileDialogTest, SavingIntoAFolderThatIsNotThereIsRefused) {
    TSaveDialog dlg(nullptr);
    dlg.SetInitialDir(dir.string());
    // Nothing creates "gone", so the name's folder is missing. No options are set, so the refusal
    // comes with the defaults.
    ThenType("gone/new.wav");
    ThenKey(VK_RETURN);
    ThenReadBox();
    ThenKey(VK_RETURN);
    ThenKey(VK_ESCAPE);
    EXPECT_FALSE(dlg.Execute());
    ASSERT_EQ(boxTexts.size(), 1u);
    // A typed '/' names a folder; the box says why it cannot be part of a name.
    EXPECT_EQ(boxTexts[0], Path("gone/new.wav") +
                               "\nPath does not exist.\nCheck the path and try again.\nA file name cannot "
                               "contain \"/\": it separates the folders of a path.");
}

TEST_F(FileDialogTest, MultiSelectionWithShiftChoosesSeveralFiles) {
    TOpenDialog dlg(nullptr);
    dlg.SetFilter("Audio files|*.wav;*.mp3");
    dlg.SetInitialDir(dir.string());
    dlg.SetOptions(TOpenOptions{ofAllowMultiSelect, ofFileMustExist, ofHideReadOnly});
    std::string nameField;
    Then([&] {
        TListBox* list = Dialog()->FileList();
        list->SetFocus();
        list->SetItemIndex(2); // a.wav
        // Rows 0 and 1 are ".." and "sub", so row 2 is "a.wav". The click lands three pixels below
        // the row's top and gives the Shift selection its starting point.
        Click(list, 20, list->ItemRect(2).top + 3);
    });
    // Shift is pressed and released in steps of its own so that it stays down across both Down
    // keys, which extend the selection from row 2 to row 4.
    Then([] { olva::win::InjectKey(VK_SHIFT, true); });
    ThenKey(VK_DOWN);
    ThenKey(VK_DOWN);
    Then([] { olva::win::InjectKey(VK_SHIFT, false); });
    Then([&] { nameField = Dialog()->NameEdit()->Text(); });
    ThenKey(VK_RETURN);
    ASSERT_TRUE(dlg.Execute());
    // Several names are shown quoted and separated by spaces, the form that SplitFileNameList
    // takes apart.
    EXPECT_EQ(nameField, "\"a.wav\" \"b.mp3\" \"big.wav\"");
    ASSERT_EQ(dlg.Files()->Count(), 3);
    EXPECT_EQ(dlg.Files()->Strings(0), Path("a.wav"));
    EXPECT_EQ(dlg.Files()->Strings(2), Path("big.wav"));
    // With several files chosen, FileName gives the first of them and Files holds them all.
    EXPECT_EQ(dlg.FileName(), Path("a.wav"));
}

// A name with a control that turns the text's direction ("song<U+202E>gnp.wav" reads "songvaw.png") shows
// in the File name field as it does in the list, the control as a mark, whether it came from the list or
// was given to the dialog; what is chosen is the file's real name.
TEST_F(FileDialogTest, TheNameFieldShowsDirectionControlsAsMarksAndChoosesTheRealName) {
    const std::string reversed = "song\xE2\x80\xAEgnp.wav";
    Write(reversed, "data");
    TOpenDialog open(nullptr);
    open.SetInitialDir(dir.string());
    std::string picked;
    bool last = false;
    Then([&] {
        // The entries keep the real name, control included. The End key below picks the last row,
        // so this records whether that row is the file meant.
        last = !Dialog()->Entries().empty() && Dialog()->Entries().back().Name == reversed;
        Dialog()->FileList()->SetFocus();
    });
    ThenKey(VK_END);
    Then([&] { picked = Dialog()->NameEdit()->Text(); });
    ThenKey(VK_RETURN);
    ASSERT_TRUE(open.Execute());
    EXPECT_TRUE(last) << "the name is not the list's last";
    // The mark takes the place of the control's three bytes in the field only; the chosen path
    // below still holds the bytes themselves.
    EXPECT_EQ(picked, "song[U+202E]gnp.wav");
    EXPECT_EQ(open.FileName(), Path(reversed));

    TSaveDialog save(nullptr);
    save.SetFilter("Wave (*.wav)|*.wav");
    save.SetDefaultExt("wav");
    save.SetFileName(Path("live\xE2\x81\xA7take\xE2\x81\xA9"));
    std::string given;
    Then([&] { given = Dialog()->NameEdit()->Text(); });
    ThenKey(VK_RETURN);
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(given, "live[U+2067]take[U+2069]");
    // The extension goes after the closing control of the real name, so both controls survive into
    // the result.
    EXPECT_EQ(save.FileName(), Path("live\xE2\x81\xA7take\xE2\x81\xA9.wav"));
}

// A name shown with its marks and then edited saves the name the marks stand for, not the marks as text;
// bracket text typed into a name without such controls stays as typed.
TEST_F(FileDialogTest, AnEditedNameSavesTheNameItsMarksStandFor) {
    const std::string take = "live\xE2\x81\xA7take\xE2\x81\xA9";
    struct TCase {
        std::string Given, Typed, Saved;
    };
    // In the first row the marks are turned back into controls and " v2" is added behind them. In
    // the second the given name has no controls, so the same kind of bracket text is saved letter
    // for letter.
    const TCase cases[] = {
        {take, " v2", take + " v2.wav"},
        {"plain", "[U+2067]", "plain[U+2067].wav"},
    };
    for (const TCase& c : cases) {
        TSaveDialog save(nullptr);
        save.SetFilter("Wave (*.wav)|*.wav");
        save.SetDefaultExt("wav");
        save.SetFileName(Path(c.Given));
        std::string edited;
        // End drops any selection and puts the caret behind the given name, so the typed text is
        // added to it and does not replace it.
        ThenKey(VK_END);
        ThenType(c.Typed);
        Then([&] { edited = Dialog()->NameEdit()->Text(); });
        ThenKey(VK_RETURN);
        ASSERT_TRUE(save.Execute()) << c.Typed;
        EXPECT_EQ(edited, WithVisibleControls(c.Given) + c.Typed);
        EXPECT_EQ(save.FileName(), Path(c.Saved));
    }
}

TEST_F(FileDialogTest, EnterOnAFolderInTheListOpensIt) {
    TOpenDialog dlg(nullptr);
    dlg.SetInitialDir(dir.string());
    std::vector<std::string> listed;
    Then([&] { Dialog()->FileList()->SetFocus(); });
    // Home goes to "..", the first row, so one Down always reaches "sub" wherever the list
    // started.
    ThenKey(VK_HOME);
    ThenKey(VK_DOWN); // "sub"
    ThenKey(VK_RETURN);
    Then([&] { listed = ListedNames(); });
    ThenKey(VK_ESCAPE);
    EXPECT_FALSE(dlg.Execute());
    // Enter on a folder row opens it without accepting the dialog: the listing is that of "sub",
    // and Escape is still needed to close.
    EXPECT_EQ(listed, (std::vector<std::string>{"..", "c.wav"}));
}

} // namespace filedialog_test

namespace filedialog_test {

TEST_F(FileDialogTest, TheReadOnlyBoxShowsUnlessHiddenAndItsStateComesBack) {
    struct TCase {
        TOpenOptions Options;
        bool Toggle;
        bool BoxShown;
        bool ReadOnlyAfter;
    };
    // Alt+R flips the box from the state the options give it: off becomes on in the first row, and
    // ofReadOnly starts it on and ends off in the second. With the box hidden there is nothing to
    // flip and the option stays out.
    const TCase cases[] = {
        {TOpenOptions{}, true, true, true},
        {TOpenOptions{ofReadOnly}, true, true, false},
        {TOpenOptions{ofHideReadOnly}, false, false, false},
    };
    for (const TCase& c : cases) {
        TOpenDialog dlg(nullptr);
        dlg.SetInitialDir(dir.string());
        dlg.SetOptions(c.Options);
        bool shown = false;
        Then([&] {
            for (int i = 0; i < Dialog()->ComponentCount(); ++i)
                if (dynamic_cast<TCheckBox*>(Dialog()->Components(i)) != nullptr) shown = true;
        });
        if (c.Toggle) ThenKey('R', VK_MENU); // "Open as &read-only"
        // The name has to be typed into the name field, so the focus is put there whether or not
        // Alt+R was pressed before.
        ThenKey('N', VK_MENU);
        ThenType("a.wav");
        ThenKey(VK_RETURN);
        ASSERT_TRUE(dlg.Execute());
        EXPECT_EQ(shown, c.BoxShown);
        // The box's state is written back into the dialog's own options, where the caller reads it
        // after Execute.
        EXPECT_EQ(dlg.Options().Contains(ofReadOnly), c.ReadOnlyAfter);
    }
}

// Names in Chinese, Japanese, Korean, Hebrew and Arabic are listed as they are written, with the installed
// faces (the picture "save-as-names-of-every-script.png" shows them: no boxes, right-to-left names turned
// and joined).
TEST_F(FileDialogTest, SaveAsListsNamesOfEveryScript) {
    // Turns off the font that tests otherwise draw with, so the saved picture shows the installed
    // faces.
    GdiSetTestFontEverywhere(false);
    const std::vector<std::string> names = {
        "\xE4\xB8\xAD\xE6\x96\x87\xE5\xBD\x95\xE9\x9F\xB3.wav",              // 中文录音.wav
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\x9B\xB2.wav",  // 日本語の曲.wav
        "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 \xEB\x85\xB9\xEC\x9D\x8C.wav", // 한국어 녹음.wav
        "\xD7\xA9\xD7\x99\xD7\xA8 \xD7\x97\xD7\x93\xD7\xA9.wav",             // שיר חדש.wav
        "\xD8\xAA\xD8\xB3\xD8\xAC\xD9\x8A\xD9\x84 \xD8\xB5\xD9\x88\xD8\xAA\xD9\x8A.wav"}; // تسجيل صوتي.wav
    for (const std::string& name : names)
        Write(name, "data");
    TSaveDialog dlg(nullptr);
    dlg.SetFilter("Wave (*.wav)|*.wav");
    dlg.SetInitialDir(dir.string());
    std::vector<std::string> listed;
    bool saved = false;
    Then([&] {
        listed = ListedNames();
        // The picture has to be taken inside a step, while the dialog's window is still open;
        // after Execute there is nothing left to draw.
        saved = olva::win::SaveWindowPng(Dialog()->Handle(),
                                         stdctrls_test::TestOutDir() + "/save-as-names-of-every-script.png");
    });
    ThenKey(VK_ESCAPE);
    EXPECT_FALSE(dlg.Execute());
    EXPECT_TRUE(saved);
    // Checks that each name is listed byte for byte, but not where: the fixture's own .wav files
    // are in the list too, and the order among scripts is left open.
    for (const std::string& name : names)
        EXPECT_NE(std::find(listed.begin(), listed.end(), name), listed.end()) << name;
}

} // namespace filedialog_test
