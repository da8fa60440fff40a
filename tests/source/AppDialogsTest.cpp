// The document dialogs as the main window runs them: the tag dialog with its year check, the options
// with the buttons that act at once, and the pictures of every dialog.
#include "AppTestSupport.h"
#include "audio/AudioEditor2.h"
#include "audio/FileTags.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/PageControl.h"
#include "platform/vcl/RadioButton.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinKeys.h"
#include "source/GlobalVars.h"
#include "source/RecentFilesFile.h"
#include "source/dialogs/ConvertSampleRateForm.h"
#include "source/dialogs/EditID3Form.h"
#include "source/dialogs/OptionsForm.h"
#include "source/mainform/MainForm.h"
#include "tests/source/TaggedSong.h"

#include <filesystem>

namespace app_test {

// Fixture for dialogs run modally from the main window. A test queues its steps first (Then,
// ThenKey, ThenPicture, ThenReadBox) and only then issues the command that opens the dialog; the
// steps run in order while that command is still running, and the checks after it see the result.
class AppDialogsTest : public AppTest {
protected:
    // Only the sound file is written here. Each test calls StartApp itself, so it can first
    // prepare what the program will find, such as tags in the file or a splash picture.
    void SetUp() override {
        AppTest::SetUp();
        Wav = Documents + "voice.wav";
        WriteSound(Wav, TestPiece(44100, 2, 2.0), 44100, 2, 1);
    }
    // Null when the form on top is of another type, so a null check also tells whether this dialog
    // is the one up.
    TEditID3Form* TagDialog() { return dynamic_cast<TEditID3Form*>(ActiveForm()); }
    TOptionsForm* OptionsDialog() { return dynamic_cast<TOptionsForm*>(ActiveForm()); }
    std::string Wav;
};

// Two passes over the same document: one with a bad year that ends in Cancel, then one that is
// accepted. The first must leave no trace for the second to start from.
TEST_F(AppDialogsTest, TheTagDialogWritesAllFieldsOrNoneAndAcceptsOnlyAWholeYear) {
    StartApp();
    Drop({Wav});
    TAudioEditor2FileInfo& info = MainForm->AudioEditor->FileInfo();
    // A year that is not a number is refused before anything is written; Cancel then writes nothing.
    Then([this] {
        ASSERT_NE(TagDialog(), nullptr);
        EXPECT_EQ(TagDialog()->ComboBoxGenre->Items()->Count(), 148);
        TagDialog()->EditTitle->SetText("Morning");
        // NumbersOnly does not stop SetText, so this gets a text into the field that OK itself has
        // to refuse.
        TagDialog()->EditYear->SetText("19x9");
        TagDialog()->ButtonOK->Click();
    });
    // The click on OK brings up a message box: its text is read, Return closes it, and the next
    // step must find the tag dialog still on top.
    ThenReadBox();
    ThenKey(VK_RETURN);
    Then([this] { EXPECT_NE(TagDialog(), nullptr) << "the dialog stays open"; });
    ThenKey(VK_ESCAPE);
    Command(MainForm->ActionEditID3);
    ASSERT_EQ(BoxTexts, std::vector<std::string>{"'19x9' is not a valid integer value"});
    // The title was filled in beside the bad year, so an empty one here shows that no field is
    // stored before the year passes.
    EXPECT_EQ(info.GetTitle(), "");
    EXPECT_EQ(MainForm->AudioEditor->Tag(), 11);

    Then([this] {
        TEditID3Form* dialog = TagDialog();
        EXPECT_TRUE(dialog->EditYear->NumbersOnly());
        dialog->EditTitle->SetText("Morning");
        dialog->EditArtist->SetText("The Quartet");
        dialog->EditAlbum->SetText("Daybreak");
        dialog->ComboBoxGenre->SetItemIndex(32);
        // The year goes through a whole number on its way to the document, so "0042" comes back as
        // "42".
        dialog->EditYear->SetText("0042");
        dialog->MemoComment->SetText("first take");
    });
    ThenPicture("dialog-tags");
    ThenKey(VK_RETURN);
    Command(MainForm->ActionEditID3);
    EXPECT_EQ(info.GetTitle(), "Morning");
    EXPECT_EQ(info.GetArtist(), "The Quartet");
    EXPECT_EQ(info.GetAlbum(), "Daybreak");
    EXPECT_EQ(info.GetGenre(), 32);
    EXPECT_EQ(info.GetYear(), "42");
    EXPECT_EQ(info.GetComment(), "first take");
    // The value was 11 after the cancelled dialog; only the accepted one brings it to 10.
    EXPECT_EQ(MainForm->AudioEditor->Tag(), 10);
}

// A file's album artist, full date, track and disc with their counts and cover show in the dialog, and
// go with the document's other tags into the saved file, the field changed and the rest as they were.
TEST_F(AppDialogsTest, TheTagDialogShowsAFilesWholeTagsAndASaveKeepsThem) {
    TAudioTags basic;
    basic.Title = "שיר עברי";
    basic.Year = "2024";
    // Adds the fields beyond title and year whose values the dialog is checked for below, such as
    // track 3 of 12 and disc 1 of 2.
    const TAudioTags tags = WithTagsBeyondBasics(basic);
    // Written before the document is opened, so that the dialog shows what was read from the file.
    WriteFileTags(Wav, tags);
    StartApp();
    Drop({Wav});
    Then([this] {
        TEditID3Form* dialog = TagDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->EditTitle->Text(), "שיר עברי");
        EXPECT_EQ(dialog->EditAlbumArtist->Text(), "Тестовый оркестр");
        EXPECT_EQ(dialog->EditYear->Text(), "2024");
        EXPECT_EQ(dialog->EditTrack->Text(), "3");
        EXPECT_EQ(dialog->EditTrackCount->Text(), "12");
        EXPECT_EQ(dialog->EditDisc->Text(), "1");
        EXPECT_EQ(dialog->EditDiscCount->Text(), "2");
        EXPECT_EQ(dialog->LabelCover->Caption(), "Cover: JPEG picture, 2 KB");
        dialog->EditTrack->SetText("4");
    });
    ThenPicture("dialog-tags-whole");
    ThenKey(VK_RETURN);
    Command(MainForm->ActionEditID3);
    MainForm->SetModified(true);
    ThenKey(VK_RETURN); // the WAV format offered
    Key('S', {VK_CONTROL});
    // The expected tags are the original ones with only the track moved from 3 to 4, compared with
    // what is read back from the saved file; a field lost or altered on the way fails here.
    TAudioTags want = tags;
    want.Track = 4;
    ExpectTheSameTags(want, ReadFileTags(Wav));
}

// The first pass cancels Options after using a button that acts at once; the second accepts it.
// Together they separate what is stored immediately from what waits for OK.
TEST_F(AppDialogsTest, OptionsStoreOnOkWhileTheirImmediateButtonsActAtOnce) {
    StartApp();
    Drop({Wav});
    const std::string work = Root->Path() + "work/";
    TGlobalVars& vars = GlobalVars();
    // "Use default": its button opens the rate dialog, whose OK is kept even though Options is cancelled.
    Then([this] {
        TOptionsForm* dialog = OptionsDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->RadioButtonPrompt->Checked());
        EXPECT_FALSE(dialog->ButtonSetDefault->Enabled());
        EXPECT_FALSE(dialog->EditFolder->Enabled());
        dialog->RadioButtonUseDefault->SetChecked(true);
        EXPECT_TRUE(dialog->ButtonSetDefault->Enabled());
        // This opens the rate dialog on top of Options, so the steps queued next act on that
        // dialog, and the first Return closes it alone.
        dialog->ButtonSetDefault->Click();
    });
    Then([this] {
        auto* rates = dynamic_cast<TConvertSampleRateForm*>(ActiveForm());
        ASSERT_NE(rates, nullptr);
        EXPECT_EQ(rates->SelectedRate(), 44100);
        EXPECT_EQ(rates->SelectedChannels(), 2);
        // Rate and channels both move away from the 44100 Hz stereo the dialog opened with, so
        // each stored value shows a change.
        rates->ComboBoxRate->SetItemIndex(2); // 48000 Hz
        rates->RadioButtonMono->SetChecked(true);
    });
    ThenPicture("dialog-convert-sample-rate");
    ThenKey(VK_RETURN);
    ThenPicture("dialog-options-general");
    ThenKey(VK_ESCAPE);
    Command(MainForm->ActionOptions);
    // The rate dialog's OK has stored 48000 Hz and mono, while the switch from prompting to "Use
    // default" was dropped with the cancelled Options.
    EXPECT_EQ(vars.OP_DefSample, 48000);
    EXPECT_EQ(vars.OP_DefChannel, 1);
    EXPECT_TRUE(vars.OP_PromptNewFile);

    Then([this, work] {
        TOptionsForm* dialog = OptionsDialog();
        // Chosen again because the cancelled pass did not keep it.
        dialog->RadioButtonUseDefault->SetChecked(true);
        dialog->PageControl->SetActivePage(dialog->TabAudioProcessing);
        dialog->RadioButtonSpecifiedFolder->SetChecked(true);
        EXPECT_TRUE(dialog->EditFolder->Enabled());
        dialog->EditFolder->SetText(work);
        dialog->CheckBoxPlayAfterEdit->SetChecked(true);
    });
    ThenPicture("dialog-options-audio-processing");
    ThenKey(VK_RETURN);
    Command(MainForm->ActionOptions);
    EXPECT_FALSE(vars.OP_PromptNewFile);
    EXPECT_FALSE(vars.OP_UseDefFolder);
    EXPECT_EQ(vars.OP_WorkingFolder, work);
    EXPECT_TRUE(vars.OP_PlayAfterEdit);
    // OK also hands the folder to the editor already running, with no restart needed.
    EXPECT_EQ(MainForm->AudioEditor->TempDirectory(), work);
    EXPECT_TRUE(std::filesystem::is_directory(work)); // made by OK
}

// A working folder of the user's own that cannot be made is refused by OK, which says so and shows it.
TEST_F(AppDialogsTest, OptionsRefuseAWorkingFolderThatCannotBeMade) {
    StartApp();
    // A plain file with the name of the parent folder makes creating "blocked/work" fail whatever
    // rights the test runs with.
    Root->Write("blocked", "a file where a folder would go");
    const std::string refused = Root->Path() + "blocked/work";
    TGlobalVars& vars = GlobalVars();
    const std::string before = vars.OP_WorkingFolder;
    Then([this, refused] {
        TOptionsForm* dialog = OptionsDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->RadioButtonSpecifiedFolder->SetChecked(true);
        dialog->EditFolder->SetText(refused);
    });
    // This Return presses OK in Options, and the one after ThenReadBox answers the message box
    // that follows.
    ThenKey(VK_RETURN);
    ThenReadBox();
    ThenKey(VK_RETURN);
    Then([this] {
        TOptionsForm* dialog = OptionsDialog();
        ASSERT_NE(dialog, nullptr);
        // The test never switches pages itself, so the refusal must have brought up the page that
        // holds the folder field and put the focus there.
        EXPECT_EQ(dialog->PageControl->ActivePage(), dialog->TabAudioProcessing);
        EXPECT_TRUE(dialog->EditFolder->Focused());
    });
    ThenKey(VK_ESCAPE);
    Command(MainForm->ActionOptions);
    EXPECT_EQ(BoxTexts,
              std::vector<std::string>{"The folder \"" + refused +
                                       "\" does not exist and can not be created. Please try again."});
    EXPECT_EQ(vars.OP_WorkingFolder, before);
    EXPECT_TRUE(Unanswered.empty());
}

TEST_F(AppDialogsTest, DeletingTheRecentFilesListAsksFirstThenEmptiesBothListsAndTheFile) {
    StartApp();
    Drop({Wav});
    // "No" has to come first: it must leave the one entry made by the dropped file, which "Yes"
    // then deletes.
    for (int answer : {'N', 'Y'}) {
        Then([this] { OptionsDialog()->ButtonDeleteRecent->Click(); });
        ThenReadBox();
        ThenKey(answer);
        // Options is closed by Cancel in both passes, so the deletion does not depend on its OK.
        ThenKey(VK_ESCAPE);
        Command(MainForm->ActionOptions);
        EXPECT_EQ(MainForm->Bars().MRUFiles().Items().empty(), answer == 'Y');
        EXPECT_EQ(MainForm->Bars().Ribbon().GetExtraPaneItems().Count(), answer == 'Y' ? 0 : 1);
    }
    EXPECT_EQ(BoxTexts.back(), "Are you sure you want to delete your recent files list?");
    EXPECT_TRUE(ReadRecentFilesFile(DataFolder + RecentFilesFileName).empty());
}

// Mostly leaves pictures to look at; the checks make sure that each window was really up when its
// picture was taken.
TEST_F(AppDialogsTest, PicturesOfTheWindowsAsTheUserSeesThem) {
    // The program's own splash picture, as the build draws it beside the program.
    const std::filesystem::path art =
        std::filesystem::path(OLVA_TEST_OUT_DIR).parent_path() / "source" / "splash.png";
    // Copied before the program starts so that the splash can use it; without a built picture the
    // test goes on.
    if (std::filesystem::exists(art))
        std::filesystem::copy_file(art, ProgramFolder + "splash.png",
                                   std::filesystem::copy_options::overwrite_existing);
    StartApp();
    // The splash stays a second over the new main window.
    EXPECT_TRUE(olva::win::SaveScreenPng(PicturePath("splash-over-main-window")));
    // Moves past the splash's second, so that it no longer covers the main window.
    Advance(1000);
    Drop({Wav});
    MainForm->Update();
    EXPECT_TRUE(olva::win::SaveWindowPng(MainForm->Handle(), PicturePath("main-window-with-document")));
    // The progress window over the main window while a long open runs.
    bool pictured = false;
    auto progress = MainForm->AudioEditor->OnBlockOperation;
    // Wraps the editor's own progress handler, which runs first so that its window is up to date.
    // Only the first report of 30 percent or more is pictured: of 10, 35 and 60, just the one at
    // 35.
    MainForm->AudioEditor->OnBlockOperation = [&](int Percent) {
        progress(Percent);
        if (pictured || Percent < 30) return;
        pictured = true;
        EXPECT_TRUE(olva::win::SaveScreenPng(PicturePath("progress-window-over-main-window")));
    };
    const std::string longer = Documents + "longer.wav";
    WriteSound(longer, TestPiece(44100, 2, 40.0), 44100, 2, 1);
    Drop({longer});
    EXPECT_TRUE(pictured);
    // The wrapper refers to locals of this test, so the original handler is put back before they
    // go.
    MainForm->AudioEditor->OnBlockOperation = progress;
    EXPECT_TRUE(MainForm->Enabled());

    Then([this] { dynamic_cast<TRadioButton*>(ActiveForm()->FindComponent("rbMono"))->SetChecked(true); });
    ThenPicture("dialog-new-file");
    ThenKey(VK_ESCAPE);
    Key('N', {VK_CONTROL});

    // A changed document makes closing ask about saving; Escape then calls the closing off,
    // leaving the main window up for the Open dialog below.
    MainForm->SetModified(true);
    ThenPicture("box-save-changes");
    ThenKey(VK_ESCAPE);
    CloseMainWindow();

    Then([this] { EXPECT_EQ(ActiveForm()->Caption(), "Open"); });
    ThenPicture("dialog-open-file");
    ThenKey(VK_ESCAPE);
    Key('O', {VK_CONTROL});
}

} // namespace app_test
