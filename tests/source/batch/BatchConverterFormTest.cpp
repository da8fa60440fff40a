// The batch converter's window on the program's Tools command: the three steps as a user goes through
// them (with pictures of each step and of its dialogs), a run that converts every file and closes the
// window, and a run with a damaged file that reports it and keeps it listed.
#include "source/batch/BatchConverterForm.h"
#include "audio/AudioFile2.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/GroupBox.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/ProgressBar.h"
#include "platform/vcl/RadioButton.h"
#include "platform/win/WinUser.h"
#include "source/GlobalVars.h"
#include "source/batch/AddCommandForm.h"
#include "source/controls/ImageSlider.h"
#include "source/effects/EchoForm.h"
#include "source/formats/FormatPresetForm.h"
#include "source/mainform/MainForm.h"
#include "tests/source/AppTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace app_test {

// Drives the real batch window through queued steps: the Then calls line up actions, checks,
// pictures and key presses, and the Command call at the end opens the window, so the steps play
// while that call is still running. Each test must therefore queue everything, including whatever
// closes the window, before it calls Command. What the steps leave behind, such as written files,
// texts collected in BoxTexts and values in the global settings, is checked after Command returns.
// Batch() finds the window among the open forms, and Captions() turns a list view into a vector
// that can be compared whole.
class BatchConverterFormTest : public AppTest {
protected:
    // The cast gives nullptr when another form is active, so the same call fetches the window
    // inside a step and, after Command returns, shows that it has closed.
    TBatchConverterForm* Batch() const { return dynamic_cast<TBatchConverterForm*>(ActiveForm()); }
    // Captions come back in row order, so one comparison checks the names, their order and the
    // number of rows together.
    std::vector<std::string> Captions(TListView* List) const {
        std::vector<std::string> captions;
        for (int i = 0; i < List->Items()->Count(); ++i)
            captions.push_back(List->Items()->Item(i)->Caption());
        return captions;
    }
};

TEST_F(BatchConverterFormTest, ThreeStepsConvertEveryFileAndCloseTheWindow) {
    StartApp();
    // All three sources use 44100 Hz, which is what the sample rate check on the finished files
    // relies on.
    WriteSound(Documents + "one.wav", TestPiece(44100, 2, 1.0), 44100, 2, afWav);
    WriteSound(Documents + "two.mp3", TestPiece(44100, 2, 1.0), 44100, 2, afMp3);
    WriteSound(Documents + "three.ogg", TestPiece(44100, 1, 1.0), 44100, 1, afOgg);
    std::filesystem::create_directories(Documents + "sub");
    // A valid sound one level down: if AddFolder went into subfolders, "deeper.wav" would turn up
    // in the list.
    WriteSound(Documents + "sub/deeper.wav", TestPiece(8000, 1, 0.2), 8000, 1, afWav);
    { std::ofstream(Documents + "notes.txt") << "not a sound"; }
    TGlobalVars& vars = GlobalVars();
    Then([this] {
        TBatchConverterForm* batch = Batch();
        ASSERT_NE(batch, nullptr);
        EXPECT_EQ(batch->Caption(), "Batch Converter");
        EXPECT_EQ(batch->LabelStep->Caption(), "Step 1:");
        // With no file listed yet, the step cannot be left.
        EXPECT_FALSE(batch->ActionNext->Enabled());
        // A folder adds the sound files directly in it; a file listed already is not listed twice.
        batch->AddFolder(Documents);
        batch->AddFile(Documents + "one.wav");
        batch->AddFile(Documents + "notes.txt");
        // Five candidates end as three rows: the second "one.wav" and the text file add nothing,
        // and "deeper.wav" is absent. The order is by name, not the order in which the files were
        // written.
        EXPECT_EQ(Captions(batch->ListViewFiles),
                  (std::vector<std::string>{"one.wav", "three.ogg", "two.mp3"}));
        // The folder sits in the first subitem, with the trailing separator that Documents already
        // carries.
        EXPECT_EQ(batch->ListViewFiles->Items()->Item(0)->SubItems()->Strings(0), Documents);
    });
    ThenPicture("batch-step1-files");
    Then([this] { Batch()->ActionNext->Execute(); });
    // Step 2: a command from the Add Command dialog, two more, and one command's settings changed.
    Then([this] {
        EXPECT_EQ(Batch()->LabelStep->Caption(), "Step 2:");
        Batch()->ActionAddCommand->Execute();
    });
    Then([this] {
        auto* add = dynamic_cast<TAddCommandForm*>(ActiveForm());
        ASSERT_NE(add, nullptr);
        EXPECT_FALSE(add->ButtonAdd->Enabled());
        // Index 2 is Amplify, as the first row of the command list shows once the dialog is
        // accepted.
        add->ListBoxCommand->SetItemIndex(2);
        // The button is enabled by hand here, so this test does not show that picking an entry in
        // the list enables it.
        add->ButtonAdd->SetEnabled(true);
    });
    ThenPicture("batch-add-command");
    ThenKey(VK_RETURN);
    Then([this] {
        TBatchConverterForm* batch = Batch();
        batch->AddCommand(TBatchCommandKind::Echo);
        batch->AddCommand(TBatchCommandKind::Normalize);
        EXPECT_EQ(Captions(batch->ListViewCommand),
                  (std::vector<std::string>{"Amplify", "Echo", "Normalize"}));
        // The settings action needs a row to work on; selecting and focusing row 0 makes that the
        // Amplify command.
        batch->ListViewCommand->Items()->Item(0)->SetSelected(true);
        batch->ListViewCommand->Items()->Item(0)->SetFocused(true);
        batch->ActionCommandSettings->Execute();
    });
    Then([this] {
        auto* form = dynamic_cast<TEffectForm*>(ActiveForm());
        ASSERT_NE(form, nullptr);
        // A command's settings offer no preview: the form either has no such button or keeps it
        // hidden.
        EXPECT_TRUE(form->ButtonPreview == nullptr || !form->ButtonPreview->Visible());
        EXPECT_EQ(form->ParameterEdit(0)->Text(), "25");
        // Changes the gain from the initial 25 to 150; after Enter the row in the command list
        // must show the new value.
        form->ParameterEdit(0)->SetText("150");
    });
    ThenKey(VK_RETURN);
    Then([this] {
        EXPECT_EQ(Batch()->ListViewCommand->Items()->Item(0)->SubItems()->Strings(0),
                  "Amplify Gain (%) = 150");
    });
    ThenPicture("batch-step2-commands");
    // Step 3: into MP3 in a folder of its own.
    Then([this, &vars] {
        TBatchConverterForm* batch = Batch();
        batch->ActionNext->Execute();
        EXPECT_EQ(batch->LabelStep->Caption(), "Step 3:");
        EXPECT_EQ(batch->ButtonNext->Caption(), "&Finish");
        batch->RadioButtonutputFormatConvertTo->SetChecked(true);
        // Index 1 is MP3: the run writes .mp3 files, and the same index is found in the global
        // settings afterwards.
        batch->ComboBoxFormat->SetItemIndex(1);
        batch->RadioButtonOutputFolderSaveTo->SetChecked(true);
        vars.BatchFileSaveFolderpath = Documents + "out";
        batch->EditFolder->SetText(vars.BatchFileSaveFolderpath);
        // The folder exists before Finish here; a run that has to make its own folder is covered
        // by the last test.
        std::filesystem::create_directories(vars.BatchFileSaveFolderpath);
    });
    ThenPicture("batch-step3-output");
    Then([this] { Batch()->ActionFormatSettings->Execute(); });
    ThenPicture("batch-step3-mp3-settings");
    ThenKey(VK_RETURN);
    Then([this] {
        // How a run looks, drawn with the values a run shows.
        TBatchConverterForm* batch = Batch();
        // No run is going on: the panel is shown by hand, and the 33 of the batch bar is simply
        // set, not worked out from file 2 of 3 at 40 %.
        batch->GroupBoxProcessing->SetVisible(true);
        batch->ShowFileProgress(2, 3, Documents + "two.mp3", 40);
        batch->ProgressBarBatch->SetPosition(33);
        batch->LabelBatch->SetCaption("Batch = 33%");
    });
    ThenPicture("batch-step3-processing");
    Then([this] {
        // The drawn panel is put away first, so the real run started by the next line begins from
        // the ordinary step 3.
        Batch()->GroupBoxProcessing->SetVisible(false);
        Batch()->ActionNext->Execute();
    });
    Command(MainForm->ActionBatch);
    EXPECT_EQ(Batch(), nullptr); // closed after converting everything
    // Each output keeps its source's base name and takes the new extension, so "three.ogg" becomes
    // "three.mp3".
    for (const char* name : {"one.mp3", "two.mp3", "three.mp3"}) {
        ASSERT_TRUE(std::filesystem::exists(Documents + "out/" + name)) << name;
        TAudioFile2 reader;
        reader.Open(Documents + "out/" + name);
        EXPECT_EQ(reader.GetSampleRate(), 44100) << name;
    }
    // The test never sets these two settings itself, so their values show that the choices made in
    // step 3 were stored.
    EXPECT_FALSE(vars.BatchFileFormatUseTheSame);
    EXPECT_EQ(vars.BatchFileFormatIndex, 1);
    EXPECT_TRUE(Unanswered.empty());
}

TEST_F(BatchConverterFormTest, ADamagedFileIsReportedAndStaysListedWhileTheOthersConvert) {
    StartApp();
    WriteSound(Documents + "good.wav", TestPiece(22050, 2, 0.5), 22050, 2, afWav);
    { std::ofstream(Documents + "bad.mp3") << std::string(2000, 'x'); }
    WriteSound(Documents + "fine.wav", TestPiece(22050, 1, 0.5), 22050, 1, afWav);
    // Keeping both the format and the folder puts each result beside its source, which is why the
    // outputs below carry "(1)" in their names.
    GlobalVars().BatchFileFormatUseTheSame = true;
    GlobalVars().BatchFileSaveFolderUseTheSame = true;
    Then([this] {
        TBatchConverterForm* batch = Batch();
        // The damaged file stands between two good ones, so "fine.wav" being converted shows that
        // the run goes on after a failure.
        for (const char* name : {"good.wav", "bad.mp3", "fine.wav"})
            batch->AddFile(Documents + name);
        // Steps count from zero: 2 is the page captioned "Step 3:", where ActionNext starts the
        // run. No command is added, so the files are only converted.
        batch->ShowStep(2);
        batch->ActionNext->Execute();
    });
    // Two boxes follow each other, the error for the one file and then the summary; each is read
    // before Enter dismisses it, so BoxTexts holds them in that order.
    ThenReadBox();
    ThenPicture("batch-failure-box");
    ThenKey(VK_RETURN);
    ThenReadBox();
    ThenKey(VK_RETURN);
    Then([this] {
        TBatchConverterForm* batch = Batch();
        ASSERT_NE(batch, nullptr);
        // Converted files leave the list, the failed one remains, and the window is back on its
        // first step.
        EXPECT_EQ(Captions(batch->ListViewFiles), std::vector<std::string>{"bad.mp3"});
        EXPECT_EQ(batch->Step(), 0);
        EXPECT_FALSE(batch->GroupBoxProcessing->Visible());
    });
    // After a failure the window stays open, so Escape has to close it for Command to return.
    ThenKey(VK_ESCAPE);
    Command(MainForm->ActionBatch);
    ASSERT_EQ(BoxTexts.size(), 2u);
    EXPECT_EQ(BoxTexts[0],
              "Something wasn't as expected! At least one error occurred while processing file: \"" +
                  Documents +
                  "bad.mp3\"\r\n\r\nAn error occurred while transforming file:\r\n\r\nThe "
                  "file \"" +
                  Documents + "bad.mp3\" is damaged or the format is not supported.");
    EXPECT_EQ(BoxTexts[1], "Encoding finished. 1 file(s) not been encoded.");
    EXPECT_TRUE(std::filesystem::exists(Documents + "good(1).wav"));
    EXPECT_TRUE(std::filesystem::exists(Documents + "fine(1).wav"));
    EXPECT_FALSE(std::filesystem::exists(Documents + "bad.mp3.mp3"));
    EXPECT_TRUE(Unanswered.empty());
}

// A command list whose result would clip (a normalize to 500 % stored from the editor) asks after the
// run, as the editor asks: No writes nothing and goes back to the commands with the file still listed;
// Yes writes it.
TEST_F(BatchConverterFormTest, AResultThatWouldClipIsWrittenOnlyWhenTheUserSaysSo) {
    StartApp();
    WriteSound(Documents + "quiet.wav", TestPiece(22050, 2, 1.0), 22050, 2, afWav); // peak 0.75
    // The new Normalize command takes its level from this default, so it must be set before
    // AddCommand; the row text checked below shows the 500.
    GlobalVars().DefNormalize = 500;
    GlobalVars().BatchFileFormatUseTheSame = true;
    GlobalVars().BatchFileSaveFolderUseTheSame = true;
    // Only queues steps and runs nothing itself, so each call must stand at its place in the
    // sequence: once before the No answer and once before the Yes.
    const auto run = [this] {
        Then([this] {
            Batch()->ShowStep(2);
            Batch()->ActionNext->Execute();
        });
        ThenReadBox();
    };
    Then([this] {
        TBatchConverterForm* batch = Batch();
        batch->AddFile(Documents + "quiet.wav");
        batch->AddCommand(TBatchCommandKind::Normalize);
        EXPECT_EQ(batch->ListViewCommand->Items()->Item(0)->SubItems()->Strings(0),
                  "Normalize Peak Level (%) = 500");
    });
    run();
    ThenPicture("batch-would-clip");
    ThenKey('N');
    Then([this] {
        TBatchConverterForm* batch = Batch();
        ASSERT_NE(batch, nullptr);
        // Step 1 is the second page, the commands, where the level could be lowered.
        EXPECT_EQ(batch->Step(), 1);
        EXPECT_EQ(Captions(batch->ListViewFiles), std::vector<std::string>{"quiet.wav"});
        EXPECT_FALSE(std::filesystem::exists(Documents + "quiet(1).wav"));
    });
    run();
    ThenKey('Y');
    Command(MainForm->ActionBatch);
    EXPECT_EQ(Batch(), nullptr); // closed: every file converted
    ASSERT_EQ(BoxTexts.size(), 2u);
    // A level of 500 % is 5 times full scale, and 20 * log10(5) = 13.98, shown as +14.0 dB.
    EXPECT_EQ(BoxTexts[0],
              "1 file(s) would clip: the result's peak would reach +14.0 dB (500% of full scale), "
              "and the louder parts would be cut off.\n\nConvert them anyway? Choose No to "
              "change the commands.");
    // Answering No changed neither files nor commands, so the second run asks in exactly the same
    // words.
    EXPECT_EQ(BoxTexts[1], BoxTexts[0]);
    ASSERT_TRUE(std::filesystem::exists(Documents + "quiet(1).wav"));
    EXPECT_TRUE(Unanswered.empty());
}

// Cancel during a run asks first; Yes ends every file at its next block, leaves no partial file and
// keeps every file listed.
TEST_F(BatchConverterFormTest, CancelStopsTheRunAndKeepsTheFilesListed) {
    StartApp();
    // The run must still be busy when the posted click is handled; two 40 second stereo sounds
    // with a Reverb give it enough to do.
    for (const char* name : {"long1.wav", "long2.wav"})
        WriteSound(Documents + name, TestPiece(44100, 2, 40.0), 44100, 2, afWav);
    GlobalVars().BatchFileFormatUseTheSame = true;
    GlobalVars().BatchFileSaveFolderUseTheSame = true;
    // Filled in by the first step and read by a later one while the question box is up, when the
    // active form need not be the batch window. Both steps capture it by reference because it is
    // still null when they are queued.
    TBatchConverterForm* running = nullptr;
    Then([this, &running] {
        TBatchConverterForm* batch = Batch();
        running = batch;
        batch->AddFile(Documents + "long1.wav");
        batch->AddFile(Documents + "long2.wav");
        batch->AddCommand(TBatchCommandKind::Reverb);
        batch->ShowStep(2);
        // The click reaches the button while the run pumps the window's messages.
        PostMessage(batch->ButtonCancelConverting->Handle(), BM_CLICK, 0, 0);
        batch->ActionNext->Execute();
    });
    // The run asks over the window; behind the box the keys are with the Cancel that stops the run, the
    // settings and Finish taken away.
    Then([&running] {
        ASSERT_NE(running, nullptr);
        // The run counts as running while its question waits for an answer.
        EXPECT_TRUE(running->Running());
        EXPECT_EQ(running->ActiveControl(), running->ButtonCancelConverting);
    });
    ThenReadBox();
    ThenKey('Y');
    Then([this] {
        TBatchConverterForm* batch = Batch();
        ASSERT_NE(batch, nullptr);
        EXPECT_EQ(Captions(batch->ListViewFiles), (std::vector<std::string>{"long1.wav", "long2.wav"}));
        EXPECT_FALSE(batch->Running());
        EXPECT_TRUE(batch->ActionNext->Enabled() || batch->Step() == 0);
    });
    ThenKey(VK_ESCAPE);
    Command(MainForm->ActionBatch);
    ASSERT_FALSE(BoxTexts.empty());
    EXPECT_EQ(BoxTexts[0], "Really want to stop convertion?");
    std::vector<std::string> files;
    // Listing the whole folder catches a leftover under any name, not just an expected one; the
    // sort is needed because directory iteration has no fixed order.
    for (const auto& entry : std::filesystem::directory_iterator(Documents))
        files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"long1.wav", "long2.wav"}));
    EXPECT_TRUE(Unanswered.empty());
}

// "Save to this folder" with a folder that does not exist yet: the run makes it and writes every file
// there, none beside the sources; a folder that cannot be made is refused by a message naming it, and
// nothing is written anywhere.
TEST_F(BatchConverterFormTest, TheChosenOutputFolderIsMadeOrRefusedNeverLeftForTheSourceFolder) {
    StartApp();
    // Sources get a folder of their own, so a result written beside them by mistake would show up
    // in its listing.
    const std::string sources = Documents + "sources/";
    std::filesystem::create_directories(sources);
    for (const char* name : {"a.wav", "b.wav", "c.wav"})
        WriteSound(sources + name, TestPiece(8000, 1, 0.3), 8000, 1, afWav);
    { std::ofstream(Documents + "blocked") << "a file where a folder would go"; }
    // A folder that does not exist gives an empty list, where the iterator alone would throw.
    const auto listing = [](const std::string& Folder) {
        std::vector<std::string> names;
        if (std::filesystem::is_directory(Folder))
            for (const auto& entry : std::filesystem::directory_iterator(Folder))
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    };
    struct Case {
        std::string Folder;
        bool Made;
    };
    // "blocked" is a plain file, so no folder can be made beneath it. In the second case neither
    // "Music" nor "Converted" exists, so two levels have to be made.
    const std::vector<Case> cases{{Documents + "blocked/out", false}, {Documents + "Music/Converted", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Folder);
        // Texts from the previous case would upset the count of boxes checked at the end of this
        // one.
        BoxTexts.clear();
        GlobalVars().BatchFileFormatUseTheSame = true;
        GlobalVars().BatchFileSaveFolderUseTheSame = false;
        // Set before the window opens, so that step 3 starts with this folder in its edit and
        // "save to" chosen, as the step below checks.
        GlobalVars().BatchFileSaveFolderpath = c.Folder;
        // Capturing the loop's locals by reference works because Command plays the steps within
        // the same pass of the loop.
        Then([&] {
            TBatchConverterForm* batch = Batch();
            ASSERT_NE(batch, nullptr);
            batch->AddFolder(sources);
            batch->AddCommand(TBatchCommandKind::Amplify);
            batch->ShowStep(2);
            EXPECT_TRUE(batch->RadioButtonOutputFolderSaveTo->Checked());
            EXPECT_EQ(batch->EditFolder->Text(), c.Folder);
            ClickOn(batch->ButtonNext); // "&Finish"
        });
        // Only a refusal leaves the window open, so only that case queues a box to answer and an
        // Escape; after a successful run the window closes by itself.
        if (!c.Made) {
            ThenReadBox();
            ThenPicture("batch-output-folder-refused");
            ThenKey(VK_RETURN);
            Then([&] {
                TBatchConverterForm* batch = Batch();
                ASSERT_NE(batch, nullptr);
                EXPECT_EQ(batch->Step(), 2);
                EXPECT_EQ(Captions(batch->ListViewFiles),
                          (std::vector<std::string>{"a.wav", "b.wav", "c.wav"}));
                EXPECT_FALSE(batch->Running());
            });
            ThenKey(VK_ESCAPE);
        }
        Command(MainForm->ActionBatch);
        EXPECT_EQ(Batch(), nullptr);
        // Holds for both cases: nothing falls back to the source folder, not even when the chosen
        // one is refused.
        EXPECT_EQ(listing(sources), (std::vector<std::string>{"a.wav", "b.wav", "c.wav"}));
        if (c.Made) {
            EXPECT_TRUE(BoxTexts.empty());
            // The names carry no "(1)" here, since the new folder holds no files they could
            // collide with.
            EXPECT_EQ(listing(c.Folder), (std::vector<std::string>{"a.wav", "b.wav", "c.wav"}));
        } else {
            ASSERT_EQ(BoxTexts.size(), 1u);
            EXPECT_EQ(BoxTexts[0], "The folder \"" + c.Folder +
                                       "\" does not exist and can not be created. Please try again.");
            EXPECT_FALSE(std::filesystem::exists(c.Folder));
        }
    }
    EXPECT_TRUE(Unanswered.empty());
}

} // namespace app_test
