// Saving as a user does: a selection into a file of its own, the document as each of the four formats
// (then opened again and compared), a name the writer cannot write under, and the save prompt at close.
#include "AppTestSupport.h"
#include "audio/AudioDecoder.h"
#include "audio/AudioEditor2.h"
#include "audio/AudioInformation2.h"
#include "audio/KeptEditsFiles.h"
#include "audio/KeptEditsList.h"
#include "audio/views/AudioEditorSurface.h"
#include "platform/rtl/FileUtils.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Form.h"
#include "platform/win/Input.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "source/GlobalVars.h"
#include "source/dialogs/EditID3Form.h"
#include "source/mainform/MainForm.h"
#include "tests/source/process/ProgramProcess.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>

namespace app_test {

namespace {

// The RMS of each channel over consecutive blocks of `Block` frames.
std::vector<double> BlockLevels(const TDecoded& Sound, int Block) {
    std::vector<double> levels;
    const std::size_t frames = Sound.Samples.size() / std::size_t(Sound.Channels);
    for (std::size_t start = 0; start + std::size_t(Block) <= frames; start += std::size_t(Block))
        for (int c = 0; c < Sound.Channels; ++c) {
            double sum = 0;
            for (std::size_t i = start; i < start + std::size_t(Block); ++i) {
                const double v = Sound.Samples[i * std::size_t(Sound.Channels) + std::size_t(c)];
                sum += v * v;
            }
            levels.push_back(std::sqrt(sum / Block));
        }
    return levels;
}

} // namespace

class AppSaveTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Original = TestPiece(44100, 2, 1.0);
        Wav = Documents + "piece.wav";
        WriteSound(Wav, Original, 44100, 2, 1);
    }
    // Drags the mouse across the waveform from one fraction of its width to another.
    void DragSelect(double From, double To) {
        TAudioEditorSurface* surface = MainForm->AudioEditor->Surface();
        const int y = surface->ClientHeight() / 3;
        const POINT a = surface->ClientToScreen(POINT{int(surface->ClientWidth() * From), y});
        const POINT b = surface->ClientToScreen(POINT{int(surface->ClientWidth() * To), y});
        olva::win::InjectMouse(olva::win::MouseAction::Move, a.x, a.y);
        olva::win::InjectMouse(olva::win::MouseAction::LeftDown, a.x, a.y);
        olva::win::InjectMouse(olva::win::MouseAction::Move, (a.x + b.x) / 2, b.y);
        olva::win::InjectMouse(olva::win::MouseAction::Move, b.x, b.y);
        olva::win::InjectMouse(olva::win::MouseAction::LeftUp, b.x, b.y);
        Pump();
    }
    void SaveAs(TAction* Action, const std::string& Path) {
        ThenChooseFile(Path);
        ThenKey(VK_RETURN); // the format's quality dialog, as it stands
        Command(Action);
    }
    std::vector<float> Original;
    std::string Wav;
};

TEST_F(AppSaveTest, SavingTheSelectionWritesItAloneAndLeavesTheDocumentAsItWas) {
    StartApp();
    Drop({Wav});
    DragSelect(0.25, 0.5);
    TAudioEditor2Position& position = MainForm->AudioEditor->Position();
    const std::int64_t start = position.GetSelectionStart(), end = position.GetSelectionEnd();
    ASSERT_GT(end - start, 4000);
    MainForm->SetModified(true);
    const std::string caption = MainForm->Caption();
    const std::string part = Documents + "part.wav";
    SaveAs(MainForm->ActionSaveSelect, part);
    const TDecoded saved = ReadSound(part);
    ASSERT_EQ(saved.Samples.size(), std::size_t(end - start) * 2);
    for (std::size_t i = 0; i < saved.Samples.size(); i += 997)
        EXPECT_NEAR(saved.Samples[i], Original[std::size_t(start) * 2 + i], 1.0 / 32768) << i;
    // The document keeps its name, caption and mark; the new file heads the recent lists.
    EXPECT_EQ(MainForm->FileName, Wav);
    EXPECT_EQ(MainForm->Caption(), caption);
    EXPECT_EQ(MainForm->AudioEditor->Tag(), 10);
    EXPECT_EQ(MainForm->Bars().MRUFiles().Items().front(), part);
    // Copy To New takes the same road.
    const std::string copy = Documents + "copy.ogg";
    SaveAs(MainForm->ActionCopyToNew, copy);
    EXPECT_EQ(ReadSound(copy).Channels, 2);
    EXPECT_EQ(MainForm->FileName, Wav);
    EXPECT_EQ(MainForm->AudioEditor->Tag(), 10);
}

// The selection saved over the document's own file leaves that file holding a part of it: the document,
// whole still, is a change now, which the close asks about and a kill leaves for the next start whole,
// rather than clean and gone without a word. Into a file of its own, a clean document stays clean.
TEST_F(AppSaveTest, SavingTheSelectionOverTheDocumentsOwnFileMakesTheDocumentAChange) {
    StartApp();
    Drop({Wav});
    ASSERT_FALSE(MainForm->Modified());
    DragSelect(0.25, 0.5);
    TAudioEditor2Position& position = MainForm->AudioEditor->Position();
    const std::int64_t length = position.GetLength();
    const std::int64_t start = position.GetSelectionStart(), end = position.GetSelectionEnd();
    ASSERT_GT(end - start, 4000);
    SaveAs(MainForm->ActionSaveSelect, Documents + "part.wav");
    EXPECT_FALSE(MainForm->Modified());
    ThenChooseFile(Wav);
    ThenKey(VK_RETURN); // yes, replace it
    ThenKey(VK_RETURN); // the format's quality dialog, as it stands
    Command(MainForm->ActionSaveSelect);
    ASSERT_EQ(ReadSound(Wav).Samples.size(), std::size_t(end - start) * 2);
    EXPECT_EQ(MainForm->FileName, Wav);
    EXPECT_EQ(position.GetLength(), length);
    EXPECT_TRUE(MainForm->Modified());
    EXPECT_EQ(MainForm->AudioEditor->Tag(), 10);
    // What a kill leaves now is the whole document, none of it taken from the file that holds a part.
    ASSERT_TRUE(MainForm->AudioEditor->SettleKeptEdits());
    const std::optional<std::string> text =
        ReadFileBytes(MainForm->AudioEditor->KeptEditsFolder() + "/" + KeptEditsListName);
    ASSERT_TRUE(text.has_value());
    const std::optional<TKeptEditsList> list = ParseKeptEditsList(*text);
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->Frames(), length);
    EXPECT_TRUE(std::none_of(list->Slices.begin(), list->Slices.end(),
                             [](const TKeptSlice& Slice) { return Slice.FromOrigin; }));
}

// A document whose history is back at the state it was saved in is clean: Reverse then Undo is no change,
// Redo is one again, a save moves the clean point, and a change the history does not hold (the tags)
// stays a change whatever undo does. Back at the saved state, the close asks nothing.
TEST_F(AppSaveTest, UndoBackToTheSavedStateLeavesTheDocumentClean) {
    StartApp();
    Drop({Wav});
    ASSERT_FALSE(MainForm->Modified());
    Command(MainForm->ActionReverse);
    EXPECT_TRUE(MainForm->Modified());
    Command(MainForm->ActionUndo);
    EXPECT_FALSE(MainForm->Modified());
    Command(MainForm->ActionRedo);
    EXPECT_TRUE(MainForm->Modified());

    SaveAs(MainForm->ActionSaveAs, Documents + "reversed.wav");
    EXPECT_FALSE(MainForm->Modified());
    Command(MainForm->ActionUndo);
    EXPECT_TRUE(MainForm->Modified()); // the sound is no longer what was saved
    Command(MainForm->ActionRedo);
    EXPECT_FALSE(MainForm->Modified());

    Then([this] {
        auto* dialog = dynamic_cast<TEditID3Form*>(ActiveForm());
        ASSERT_NE(dialog, nullptr);
        dialog->EditTitle->SetText("Evening");
    });
    ThenKey(VK_RETURN);
    Command(MainForm->ActionEditID3);
    EXPECT_TRUE(MainForm->Modified());
    Command(MainForm->ActionReverse);
    Command(MainForm->ActionUndo);
    EXPECT_TRUE(MainForm->Modified()); // the new title is not saved yet

    SaveAs(MainForm->ActionSaveAs, Documents + "titled.wav");
    Command(MainForm->ActionReverse);
    Command(MainForm->ActionUndo);
    EXPECT_FALSE(MainForm->Modified());
    CloseMainWindow();
    MainForm = nullptr;
    EXPECT_TRUE(Unanswered.empty()) << "asked: " << Unanswered.front();
    EXPECT_TRUE(Application()->Terminated()) << "the window did not close";
}

TEST_F(AppSaveTest, SaveAsWritesEachFormatThatOpensAgainWithTheSameSound) {
    StartApp();
    Drop({Wav});
    const std::vector<double> expected = BlockLevels(TDecoded{44100, 2, Original}, 4410);
    struct TCase {
        const char* Name;
        int Channels;
        double Tolerance; // of the block levels, relative
    };
    const TCase cases[] = {{"again.wav", 2, 1e-4}, {"again.mp3", 2, 0.08},  {"again.ogg", 2, 0.08},
                           {"again.wma", 2, 0.08}, {"again.flac", 2, 1e-4}, {"again.m4a", 2, 0.08}};
    for (const TCase& c : cases) {
        const std::string path = Documents + c.Name;
        MainForm->SetModified(true);
        SaveAs(MainForm->ActionSaveAs, path);
        ASSERT_TRUE(std::filesystem::exists(path)) << c.Name;
        EXPECT_EQ(MainForm->FileName, path);
        EXPECT_EQ(MainForm->AudioEditor->Tag(), 11) << c.Name;
        // The caption names the file saved and the kind of file it is now.
        EXPECT_EQ(MainForm->Bars().Ribbon().DocumentName(),
                  path + " - [ " + MainForm->AudioEditor->FileInfo().GetDescription() + " ]");
        const TDecoded decoded = ReadSound(path);
        EXPECT_EQ(decoded.SampleRate, 44100) << c.Name;
        ASSERT_EQ(decoded.Channels, c.Channels) << c.Name;
        const double frames = double(decoded.Samples.size()) / decoded.Channels;
        EXPECT_NEAR(frames, 44100, 2500) << c.Name;
        const std::vector<double> levels = BlockLevels(decoded, 4410);
        ASSERT_GE(levels.size(), expected.size() - 2) << c.Name;
        // The middle blocks (the codecs' start-up delay shifts the first by a little).
        for (std::size_t i = 4; i + 4 < expected.size(); ++i)
            EXPECT_NEAR(levels[i], expected[i], expected[i] * c.Tolerance + 1e-4) << c.Name << " block " << i;
    }
    // Opened again (dropped), each file is the current document and the recent list's top entry.
    Drop({Documents + "again.wav"});
    EXPECT_EQ(MainForm->FileName, Documents + "again.wav");
    EXPECT_EQ(MainForm->AudioEditor->Document().Length(), 44100);
    const std::vector<float> samples = MainForm->AudioEditor->Document().ReadInterleaved(0, 44100);
    for (std::size_t i = 0; i < samples.size(); i += 611)
        EXPECT_NEAR(samples[i], Original[i], 1.0 / 32768) << i;
}

// After Save As the title reads "<document> - <program>" with the document's format part, describing the
// file written (an MP3 opened and saved as WAV is a WAV now), as after an open.
TEST_F(AppSaveTest, TheTitleAfterSaveAsNamesTheNewFileAndItsFormat) {
    const std::string mp3 = Documents + "song.mp3";
    WriteSound(mp3, Original, 44100, 2, 2);
    StartApp();
    Drop({mp3});
    const std::string opened = MainForm->AudioEditor->FileInfo().GetDescription();
    const std::string wav = Documents + "song as wave.wav";
    SaveAs(MainForm->ActionSaveAs, wav);
    ASSERT_TRUE(std::filesystem::exists(wav));
    const std::string saved = MainForm->AudioEditor->FileInfo().GetDescription();
    EXPECT_NE(saved, opened) << "the format part still describes the MP3 file";
    EXPECT_EQ(saved.rfind("PCM", 0), 0u) << saved;
    // The window's own text, as the title bar and the task bar show it.
    std::string title(std::size_t(DefWindowProc(MainForm->Handle(), WM_GETTEXTLENGTH, 0, 0)), '\0');
    title.resize(std::size_t(DefWindowProc(MainForm->Handle(), WM_GETTEXT, title.size() + 1,
                                           reinterpret_cast<LPARAM>(title.data()))));
    EXPECT_EQ(title, wav + " - [ " + saved + " ] - OLVA Audio Editor 2.5");
}

TEST_F(AppSaveTest, ADocumentNamedInAFormatOnlyReadAsksForANameInsteadOfSavingNothing) {
    const std::string mp2 = Documents + "radio.mp2";
    std::filesystem::copy_file(Wav, mp2);
    StartApp();
    Drop({mp2});
    MainForm->SetModified(true);
    Then([this] {
        EXPECT_EQ(ActiveForm()->Caption(), "Save As");
        auto* name = dynamic_cast<TEdit*>(ActiveForm()->ActiveControl());
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->Text(), "radio");
    });
    ThenChooseFile(Documents + "radio.wav");
    ThenKey(VK_RETURN);
    Key('S', {VK_CONTROL});
    EXPECT_EQ(MainForm->FileName, Documents + "radio.wav");
    EXPECT_EQ(MainForm->AudioEditor->Tag(), 11);
    EXPECT_EQ(ReadSound(Documents + "radio.wav").Samples.size(), Original.size());
}

// A name in a format the writer does not write is not passed over in silence: the user is told which
// formats are written and asked again; nothing is written under the refused name.
TEST_F(AppSaveTest, ANameInAFormatTheWriterDoesNotWriteIsRefusedAndAskedAgain) {
    StartApp();
    Drop({Wav});
    for (const char* refused : {"copy.aiff", "copy.caf"}) {
        ThenChooseFile(Documents + refused);
        ThenReadBox();
        ThenKey(VK_RETURN);
    }
    ThenChooseFile(Documents + "copy.wav");
    ThenKey(VK_RETURN); // the WAV dialog, as it opens
    Command(MainForm->ActionSaveAs);
    ASSERT_EQ(BoxTexts.size(), 2u);
    EXPECT_EQ(BoxTexts[0],
              "Cannot save \"" + Documents +
                  "copy.aiff\": sounds are saved as WAV, MP3, OGG, WMA, FLAC, Opus or M4A files. "
                  "Please give the name the extension .wav, .mp3, .ogg, .wma, .flac, .opus or .m4a.");
    EXPECT_FALSE(std::filesystem::exists(Documents + "copy.aiff"));
    EXPECT_FALSE(std::filesystem::exists(Documents + "copy.caf"));
    EXPECT_EQ(MainForm->FileName, Documents + "copy.wav");
    EXPECT_EQ(ReadSound(Documents + "copy.wav").Samples.size(), Original.size());
}

// Saving never resamples nor mixes channels by default: the WAV dialog opens on the document's own rate
// and channels, and Enter writes them; a cancelled dialog leaves the stored choice as it was.
TEST_F(AppSaveTest, SavingAWavKeepsTheDocumentsRateAndChannelsUnlessTheUserPicksOthers) {
    struct TCase {
        int Rate, Channels;
        bool SaveAs;
    };
    StartApp();
    const TGlobalVars stored = GlobalVars();
    for (const TCase& c : {TCase{48000, 1, false}, TCase{22050, 1, true}, TCase{96000, 2, false}}) {
        const std::string path = Documents + "own-" + std::to_string(c.Rate) + ".wav";
        WriteSound(path, TestPiece(c.Rate, c.Channels, 0.5), c.Rate, c.Channels, 1);
        Drop({path});
        Key(VK_DELETE); // an edit: the selection, or nothing, goes
        MainForm->SetModified(true);
        const std::string target = c.SaveAs ? Documents + "copy-" + std::to_string(c.Rate) + ".wav" : path;
        if (c.SaveAs) ThenChooseFile(target);
        if (c.Rate == 48000) ThenPicture("save-wav-offers-the-documents-format");
        ThenKey(VK_RETURN);
        if (c.SaveAs)
            Command(MainForm->ActionSaveAs);
        else
            Key('S', {VK_CONTROL});
        const TDecoded written = ReadSound(target);
        EXPECT_EQ(written.SampleRate, c.Rate);
        EXPECT_EQ(written.Channels, c.Channels) << c.Rate;
        EXPECT_NEAR(double(written.Samples.size()) / c.Channels, c.Rate * 0.5, 2) << c.Rate;
    }
    // Cancelled: nothing written, and the stored WAV choice is what it was before the offers.
    GlobalVars().OutputWAVType = stored.OutputWAVType;
    GlobalVars().OutputWAVSampleType = stored.OutputWAVSampleType;
    GlobalVars().OutputWAVMode = stored.OutputWAVMode;
    MainForm->SetModified(true);
    ThenKey(VK_ESCAPE);
    Key('S', {VK_CONTROL});
    EXPECT_EQ(MainForm->AudioEditor->Tag(), 10);
    EXPECT_EQ(GlobalVars().OutputWAVType, stored.OutputWAVType);
    EXPECT_EQ(GlobalVars().OutputWAVSampleType, stored.OutputWAVSampleType);
    EXPECT_EQ(GlobalVars().OutputWAVMode, stored.OutputWAVMode);
}

// The sample size offered is the sound's: the 8-bit telephone codes hold 16-bit sound, and 64-bit
// float samples are offered the widest the writer has, 32-bit float; 24-bit samples stay 24-bit.
TEST_F(AppSaveTest, SavingAWavKeepsTheSoundsSampleSize) {
    if (std::system("command -v sox >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs sox";
    struct TCase {
        const char* Name;
        const char* Encoding;
        int Bits;
    };
    StartApp();
    for (const TCase& c : {TCase{"mu-law", "-e mu-law", 16},
                           {"a-law", "-e a-law", 16},
                           {"float-64", "-e float -b 64", 32},
                           {"signed-24", "-e signed -b 24", 24}}) {
        const std::string path = Documents + "code-" + c.Name + ".wav";
        ASSERT_EQ(std::system(("sox -r 8000 -n -c 1 " + std::string(c.Encoding) + " '" + path +
                               "' synth 0.2 sine 440 gain -30")
                                  .c_str()),
                  0);
        Drop({path});
        MainForm->SetModified(true);
        ThenKey(VK_RETURN); // the WAV dialog, as it opens
        Key('S', {VK_CONTROL});
        EXPECT_EQ(TAudioDecoder(path).BitsPerSample(), c.Bits) << c.Name;
    }
}

namespace {

// The number the line "Key=" (or "Key: ") of a tool's report gives; -1 when there is none.
double ReportedNumber(const std::string& Report, const std::string& Key) {
    std::smatch match;
    if (!std::regex_search(Report, match, std::regex(Key + "[=:] *([0-9.]+)"))) return -1;
    return std::stod(match[1].str());
}

std::string AudioStreamReport(const std::string& Path) {
    return CommandOutput("ffprobe -v error -select_streams a:0 -show_entries "
                         "stream=codec_name,sample_rate,bits_per_raw_sample,bit_rate -of default=nw=1 '" +
                         Path + "'");
}

} // namespace

// A FLAC, an Opus or an M4A made by the field's own tools, opened, edited and saved with Ctrl+S, is
// still that kind of file at its own quality: the FLAC at its bit depth (its MD5 right), the Opus near
// its bit rate stating the rate its sound was made at, the AAC near its bit rate, the ALAC lossless at its
// bit depth; and it holds what the document holds.
TEST_F(AppSaveTest, SavingAFileOfTheNewFormatsKeepsItsFormatAndQuality) {
    for (const char* tool : {"sox", "flac", "metaflac", "opusenc", "opusinfo", "ffmpeg", "ffprobe"})
        if (std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) != 0)
            GTEST_SKIP() << "needs " << tool;
    struct TCase {
        const char* Name;
        int Bits;         // of the source
        const char* Make; // the tool's command: %s the source, %d the file made
        std::function<void(const std::string& Saved, const std::string& Original, std::int64_t Frames)> Check;
    };
    const auto flacCheck = [](int Bits) {
        return [Bits](const std::string& Saved, const std::string&, std::int64_t Frames) {
            EXPECT_EQ(std::system(("flac -s -t '" + Saved + "'").c_str()), 0);
            EXPECT_EQ(std::atoi(CommandOutput("metaflac --show-bps '" + Saved + "'").c_str()), Bits);
            EXPECT_EQ(std::atoll(CommandOutput("metaflac --show-total-samples '" + Saved + "'").c_str()),
                      Frames);
            const std::string report = AudioStreamReport(Saved);
            EXPECT_NE(report.find("codec_name=flac"), std::string::npos) << report;
            EXPECT_EQ(ReportedNumber(report, "bits_per_raw_sample"), Bits) << report;
        };
    };
    const TCase cases[] = {
        {"flac24", 24, "flac -s -f -o '%d' '%s'", flacCheck(24)},
        {"flac16", 16, "flac -s -f -o '%d' '%s'", flacCheck(16)},
        {"opus96", 16, "opusenc --quiet --bitrate 96 '%s' '%d'",
         [](const std::string& Saved, const std::string& Original, std::int64_t) {
             bool ok = false;
             const std::string report = CommandOutput("opusinfo '" + Saved + "'", &ok);
             EXPECT_TRUE(ok) << report;
             // A variable rate: the same sound at the same setting comes near the same average.
             const double kbps = ReportedNumber(report, "Average bitrate");
             const double own =
                 ReportedNumber(CommandOutput("opusinfo '" + Original + "'"), "Average bitrate");
             EXPECT_NEAR(kbps, own, own * 0.25) << report;
             // Decoded at 48 kHz, the sound was made at 44.1 kHz: the saved header still says so.
             EXPECT_EQ(ReportedNumber(report, "Original sample rate"), 44100) << report;
         }},
        {"aac128", 16, "ffmpeg -v error -y -i '%s' -c:a aac -b:a 128k '%d'",
         [](const std::string& Saved, const std::string&, std::int64_t) {
             const std::string report = AudioStreamReport(Saved);
             EXPECT_NE(report.find("codec_name=aac"), std::string::npos) << report;
             EXPECT_NEAR(ReportedNumber(report, "bit_rate"), 128000, 128000 * 0.15) << report;
         }},
        {"alac24", 24, "ffmpeg -v error -y -i '%s' -c:a alac '%d'",
         [](const std::string& Saved, const std::string&, std::int64_t) {
             const std::string report = AudioStreamReport(Saved);
             EXPECT_NE(report.find("codec_name=alac"), std::string::npos) << report;
             EXPECT_EQ(ReportedNumber(report, "bits_per_raw_sample"), 24) << report;
         }},
    };
    StartApp();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string source = Documents + "source-" + std::to_string(c.Bits) + ".wav";
        ASSERT_EQ(std::system(("sox -n -r 44100 -c 2 -b " + std::to_string(c.Bits) + " '" + source +
                               "' synth 3 pinknoise gain -10")
                                  .c_str()),
                  0);
        const std::string extension = std::string(c.Name).rfind("flac", 0) == 0   ? ".flac"
                                      : std::string(c.Name).rfind("opus", 0) == 0 ? ".opus"
                                                                                  : ".m4a";
        const std::string path = Documents + c.Name + extension;
        std::string make = c.Make;
        make.replace(make.find("%s"), 2, source);
        make.replace(make.find("%d"), 2, path);
        ASSERT_EQ(std::system(make.c_str()), 0) << make;
        const std::string original = Documents + c.Name + "-original" + extension;
        std::filesystem::copy_file(path, original);
        Drop({path});
        ASSERT_EQ(MainForm->FileName, path);
        // A stretch of a second deleted: set rather than dragged, as drags at the same place one after
        // the other may be taken for a double click.
        TAudioEditor2Position& position = MainForm->AudioEditor->Position();
        const std::int64_t whole = position.GetLength();
        position.SetSelection(-1);
        position.SetSelectionStart(whole / 4);
        position.SetSelectionEnd(whole / 4 + position.MsToSamples(1000));
        Key(VK_DELETE);
        const std::int64_t length = position.GetLength();
        ASSERT_EQ(length, whole - position.MsToSamples(1000));
        ThenKey(VK_RETURN); // the format's quality dialog, as it opens on the document's own
        Key('S', {VK_CONTROL});
        EXPECT_FALSE(MainForm->Modified());
        c.Check(path, original, length);
        const TDecoded saved = ReadSound(path);
        EXPECT_EQ(saved.SampleRate, MainForm->AudioEditor->FileInfo().GetSampleRate());
        EXPECT_EQ(std::int64_t(saved.Samples.size()) / saved.Channels, length);
    }
}

class AppClosePromptTest : public AppSaveTest, public ::testing::WithParamInterface<int> {};

TEST_P(AppClosePromptTest, TheCloseAsksAboutAChangedDocumentAndDoesWhatTheAnswerSays) {
    const int answer = GetParam(); // 'Y', 'N' or VK_ESCAPE
    StartApp();
    Drop({Wav});
    // A change through the tag dialog: a new title.
    Then([this] { dynamic_cast<TEdit*>(ActiveForm()->FindComponent("EditTitle"))->SetText("Evening"); });
    ThenKey(VK_RETURN);
    Command(MainForm->ActionEditID3);
    ASSERT_EQ(MainForm->AudioEditor->Tag(), 10);
    const auto before = std::filesystem::last_write_time(Wav);

    ThenReadBox();
    ThenKey(answer);
    if (answer == 'Y') ThenKey(VK_RETURN); // the WAV quality dialog
    CloseMainWindow();
    ASSERT_EQ(BoxTexts.size(), 1u);
    EXPECT_EQ(BoxTexts[0], "Do you want to save the changes you made to \"" + Wav + "\"?");
    TAudioInformation2 information;
    information.Open(Wav);
    if (answer == VK_ESCAPE) {
        EXPECT_FALSE(Application()->Terminated());
        EXPECT_TRUE(MainForm->Showing());
        EXPECT_EQ(MainForm->AudioEditor->Tag(), 10);
        EXPECT_EQ(std::filesystem::last_write_time(Wav), before);
    } else {
        EXPECT_TRUE(Application()->Terminated());
        EXPECT_EQ(information.Tags().Title, answer == 'Y' ? "Evening" : "");
        MainForm = nullptr;
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, AppClosePromptTest, ::testing::Values(int('Y'), int('N'), VK_ESCAPE));

} // namespace app_test
