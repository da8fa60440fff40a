// The record command through a test host and a real editor: a timed recording that stops by itself and
// lands at the cursor with its length, Discard and the close box leaving no file and no capture
// running, the format rules, and recording without a document.
#include "ToolTestSupport.h"

#include "tests/source/TestFolder.h"

#include "audio/AudioEditor2.h"
#include "audio/BlockStore.h"
#include "audio/SampleSequence.h"
#include "audio/devices/AudioRecord2.h"
#include "audio/devices/CaptureHub.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/FileUtils.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/DateTimePicker.h"
#include "platform/win/DisplayLoss.h"
#include "platform/win/Input.h"
#include "platform/win/TerminationSignals.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "source/FileNameHelpers.h"
#include "source/GlobalVars.h"
#include "source/mainform/UnsavedChangesKeeper.h"
#include "source/recording/InterruptedRecordings.h"
#include "source/recording/RecordControlForm.h"
#include "source/recording/RecordRoad.h"
#include "source/recording/RecordingTimerForm.h"
#include "source/recording/ToolSound.h"
#include "source/recording/ToolSoundFile.h"

#include <chrono>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace record_road_test {

using namespace tool_test;

const std::string DiscardQuestion = "Do you want to discard the recording?\r\n\r\nDiscard throws away what "
                                    "was recorded, Keep puts it into the "
                                    "document, and Cancel goes back to the recording.";

class RecordRoad : public ToolTest {
protected:
    TRecordControlForm* Window() const { return dynamic_cast<TRecordControlForm*>(ActiveForm()); }
    // Records on the recording window up now until the recorder took `Seconds`.
    void RecordFor(double Seconds) {
        TRecordControlForm* window = Window();
        ASSERT_NE(window, nullptr);
        window->ActionRecord->Execute();
        ASSERT_TRUE(window->Recording);
        ASSERT_TRUE(PumpUntil([&] {
            return window->AudioRecord->FramesCaptured() >= std::int64_t(Seconds * window->RecordSampleRate);
        }));
    }
};

TEST_F(RecordRoad, ATimedRecordingStopsByItselfAndLandsAtTheCursorWithItsLength) {
    // The timer's dialog comes between the window and the recording, however long it takes.
    LoopCapture(TSignal().Tone(1, 440, 0.5));
    OpenDocument(44100, 2, 1.0, 0.5);
    std::int64_t capturedAtStop = -1;
    Then([&] {
        TRecordControlForm* window = Window();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->RecordSampleRate, 44100);
        EXPECT_EQ(window->RecordChannels, 2);
        Then([this] {
            auto* dialog = dynamic_cast<TRecordingTimerForm*>(ActiveForm());
            ASSERT_NE(dialog, nullptr);
            dialog->CheckBoxStopAfter->SetChecked(true);
            dialog->DateTimePickerWhenRecordingTime->SetTime(TDateTime(2.0 / 86400));
            dialog->ButtonStart->Click();
        });
        window->ActionTimerRecord->Execute();
        ASSERT_TRUE(window->StopAfter);
        window->ActionRecord->Execute();
        // The manual clock follows the sound the device delivered, so the countdown ends after two
        // seconds of it, as it would in real time. It catches up in one step whatever the build's
        // speed: a clock that fell behind the sound would let the recording run on.
        std::int64_t clockMs = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (window->Recording && std::chrono::steady_clock::now() < deadline) {
            Pump();
            const std::int64_t soundMs = window->AudioRecord->FramesCaptured() * 1000 / 44100;
            if (soundMs > clockMs) {
                Clock->Advance(std::uint64_t(soundMs - clockMs));
                clockMs = soundMs;
                Pump();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(window->Recording) << "the countdown never stopped the recording";
        EXPECT_TRUE(window->Paused);
        EXPECT_EQ(Boxes.size(), 1u);
        // Stopped means the device gives no more: what was captured up to the stop is the recording.
        EXPECT_FALSE(window->AudioRecord->Recording());
        capturedAtStop = window->AudioRecord->FramesCaptured();
        Pump();
        EXPECT_EQ(window->AudioRecord->FramesCaptured(), capturedAtStop);
        window->ActionKeep->Execute();
    });
    RunRecordCommand(*Host);
    EXPECT_EQ(Host->StopCalls, 1);
    EXPECT_EQ(Host->Prompts, 0);
    ASSERT_EQ(Host->Inserted.size(), 1u);
    const TSound& recorded = Host->Inserted[0];
    EXPECT_EQ(recorded.SampleRate, 44100);
    EXPECT_EQ(recorded.Channels, 2);
    // The countdown follows the sound, so the recording holds at least its two seconds; how far past them
    // the stop comes depends on how quickly the window's timer is served (bench/app measures it in real
    // time). Every frame captured up to the stop is in the recording, and nothing after it.
    EXPECT_GE(Seconds(recorded), 1.9);
    EXPECT_EQ(std::int64_t(recorded.Samples.size() / 2), capturedAtStop);
    // The level holds throughout. The first and last few milliseconds are left out: the 48 kHz device's
    // sound is converted to 44.1 kHz, and a band-limited conversion of a tone cut off mid-wave rings at
    // the cut (up to a tenth over its peak in the last samples, by where the stop falls in the wave).
    EXPECT_NEAR(PeakBetween(recorded, 0.01, Seconds(recorded) - 0.01), 0.5, 0.02);
    EXPECT_LT(PeakBetween(recorded, 0, Seconds(recorded)), 0.5 * 1.15);
    // In the document at the cursor: silence, the recording, silence.
    TAudioEditor2& editor = Host->Editor();
    const std::int64_t length = editor.Position().GetLength();
    EXPECT_EQ(length, 44100 + std::int64_t(recorded.Samples.size() / 2));
    editor.Position().SetSelection(0);
    editor.Position().SetCursor(0);
    const std::vector<float> all = editor.GetSamples(length);
    auto peak = [&](double from, double to) {
        float p = 0;
        for (auto i = std::size_t(from * 44100) * 2; i < std::size_t(to * 44100) * 2; ++i)
            p = std::max(p, std::fabs(all[i]));
        return p;
    };
    const double recordingEnd = 0.5 + Seconds(recorded);
    EXPECT_LT(peak(0, 0.49), 0.001);
    EXPECT_GT(peak(0.6, recordingEnd - 0.1), 0.45);
    EXPECT_LT(peak(recordingEnd + 0.1, 1.0 + Seconds(recorded)), 0.001);
    // Its sound is in the document: the file does not stay in the folder of kept work.
    EXPECT_EQ(GlobalVars().RecordingFile, GlobalVars().StateFolder + "Recording.wav");
    EXPECT_FALSE(FileExists(GlobalVars().RecordingFile));
}

// Discard and the close box end a recording before the window returns: the recorder has stopped and the
// file is complete, with every frame taken from the device.
TEST_F(RecordRoad, DiscardAndTheCloseBoxStopTheRecorderAndCloseTheFileBeforeTheWindowReturns) {
    UseCapture(TSignal().Tone(20, 440, 0.5));
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Discard");
        GlobalVars().RecordingFile = Scratch + "Recording.wav";
        bool stopped = false;
        std::int64_t captured = -1;
        BoxAnswers.push_back(mrYes); // "Do you want to discard the recording?"
        Then([&] {
            RecordFor(0.3);
            TRecordControlForm* window = Window();
            const TCloseEvent formClose = window->OnClose;
            window->OnClose = TCloseEvent(
                [&, window, formClose](TObject* Sender, TCloseAction& Action) {
                    formClose(Sender, Action);
                    stopped = !window->AudioRecord->Recording();
                    captured = window->AudioRecord->FramesCaptured();
                },
                window);
            if (closeBox)
                window->Close();
            else
                window->ButtonDiscard->Click();
        });
        EXPECT_FALSE(RunRecordingWindow(*Owner, 48000, 2));
        EXPECT_TRUE(stopped);
        ASSERT_TRUE(FileExists(GlobalVars().RecordingFile));
        EXPECT_EQ(std::int64_t(ReadSound(GlobalVars().RecordingFile).Samples.size() / 2), captured);
    }
}

// The record command deletes a discarded recording, and no capture runs after the window.
TEST_F(RecordRoad, ADiscardedRecordingLeavesNoFileAndNoCaptureRunning) {
    UseCapture(TSignal().Ramp(20));
    OpenDocument(48000, 2, 1.0, 0.0);
    BoxAnswers.push_back(mrYes); // "Do you want to discard the recording?"
    Then([&] {
        RecordFor(0.3);
        Window()->ButtonDiscard->Click();
    });
    RunRecordCommand(*Host);
    EXPECT_TRUE(Host->Inserted.empty());
    EXPECT_EQ(Host->Editor().Position().GetLength(), 48000);
    EXPECT_FALSE(FileExists(GlobalVars().RecordingFile));

    // The device was closed: listening again opens it anew, at the start of its input.
    std::mutex lock;
    std::vector<float> first;
    std::string error;
    auto listener = TCaptureHub::Listen(
        "", 48000, 2,
        [&](const float* samples, int frames) {
            std::lock_guard guard(lock);
            if (first.empty()) first.assign(samples, samples + std::size_t(frames) * 2);
        },
        nullptr, error);
    ASSERT_NE(listener, nullptr) << error;
    ASSERT_TRUE(PumpUntil([&] {
        std::lock_guard guard(lock);
        return !first.empty();
    }));
    listener.reset();
    EXPECT_NEAR(first[0], 0.05, 0.001);
}

TEST_F(RecordRoad, TheDocumentsFormatDecidesTheRecordingsUpTo48000Hz) {
    struct Case {
        int Rate, Channels;
        TToolSoundFormat Tool; // the document's format as the tools take it
        int RecordRate;
    };
    for (Case c : {Case{96000, 2, {96000, 2}, 48000}, Case{11000, 1, {44100, 1}, 44100},
                   Case{22050, 1, {22050, 1}, 22050}, Case{8000, 2, {8000, 2}, 8000}}) {
        SCOPED_TRACE(c.Rate);
        OpenDocument(c.Rate, c.Channels, 0.1, 0);
        EXPECT_EQ(DocumentSoundFormat(Host->Editor()), c.Tool);
        int rate = 0, channels = 0;
        Then([&] {
            rate = Window()->RecordSampleRate;
            channels = Window()->RecordChannels;
            Window()->ButtonDiscard->Click();
        });
        RunRecordCommand(*Host);
        EXPECT_EQ(rate, c.RecordRate);
        EXPECT_EQ(channels, c.Channels);
    }
}

TEST_F(RecordRoad, WithoutADocumentTheChosenFormatMakesOneForTheRecording) {
    UseCapture(TSignal().Tone(10, 440, 0.5));
    Host->PromptRate = 96000;
    Host->PromptChannels = 1;
    Then([this] {
        EXPECT_EQ(Window()->RecordSampleRate, 48000);
        RecordFor(0.3);
        Window()->ActionKeep->Execute();
    });
    RunRecordCommand(*Host);
    EXPECT_EQ(Host->Prompts, 1);
    ASSERT_EQ(Host->NewDocuments.size(), 1u);
    EXPECT_EQ(Host->NewDocuments[0], std::make_pair(48000, 1));
    ASSERT_EQ(Host->Inserted.size(), 1u);
    EXPECT_EQ(Host->Inserted[0].SampleRate, 48000);
    EXPECT_EQ(Host->Inserted[0].Channels, 1);
    EXPECT_EQ(Host->Editor().Position().GetLength(), std::int64_t(Host->Inserted[0].Samples.size()));

    // Cancelled, the new-file dialog ends the command before any window.
    Host->Editor().Close();
    Host->PromptAccepts = false;
    RunRecordCommand(*Host);
    EXPECT_EQ(Host->Prompts, 2);
    EXPECT_EQ(Host->Inserted.size(), 1u);

    // Without the prompt, the default format of the settings.
    GlobalVars().OP_PromptNewFile = false;
    GlobalVars().OP_DefSample = 32000;
    GlobalVars().OP_DefChannel = 2;
    Host->Editor().Close();
    Then([this] {
        EXPECT_EQ(Window()->RecordSampleRate, 32000);
        EXPECT_EQ(Window()->RecordChannels, 2);
        Window()->ButtonDiscard->Click();
    });
    RunRecordCommand(*Host);
    EXPECT_EQ(Host->Prompts, 2);
    EXPECT_EQ(Host->NewDocuments.size(), 1u);
}

TEST_F(RecordRoad, ADocumentThatCannotBeMadeLeavesTheRecordingWhereItIs) {
    UseCapture(TSignal().Tone(10, 440, 0.5));
    GlobalVars().OP_PromptNewFile = false;
    Host->NewFails = true;
    Then([this] {
        RecordFor(0.2);
        Window()->ActionKeep->Execute();
    });
    RunRecordCommand(*Host);
    EXPECT_EQ(Host->NewDocuments.size(), 1u);
    EXPECT_TRUE(Host->Inserted.empty());
    EXPECT_TRUE(FileExists(GlobalVars().RecordingFile));
}

// Escape, Discard and the close box would throw a recording away at one press: each asks first, with
// buttons that say what they do. Cancel goes on recording as before; Discard discards, the window closing
// with nothing kept; Keep keeps it, the window closing as with its own Keep.
TEST_F(RecordRoad, EscapeDiscardAndTheCloseBoxAskBeforeARecordingIsThrownAway) {
    LoopCapture(TSignal().Tone(1, 440, 0.5));
    enum class TWay { Escape, Discard, CloseBox };
    for (TWay way : {TWay::Escape, TWay::Discard, TWay::CloseBox}) {
        SCOPED_TRACE(int(way));
        GlobalVars().RecordingFile = Scratch + "Recording.wav";
        Boxes.clear();
        bool goesOn = false, stillOpen = false;
        std::int64_t before = 0;
        const auto press = [&] {
            TRecordControlForm* window = Window();
            if (way == TWay::Escape)
                olva::win::InjectKey(VK_ESCAPE, true), olva::win::InjectKey(VK_ESCAPE, false), Pump();
            else if (way == TWay::Discard)
                window->ButtonDiscard->Click();
            else
                ::SendMessage(window->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
        };
        BoxAnswers = {mrCancel, mrYes};
        Then([&] {
            RecordFor(0.2);
            press();
        });
        Then([&] {
            // Answered Cancel: the window is there and the recorder goes on taking the input.
            TRecordControlForm* window = Window();
            stillOpen = window != nullptr && window->ModalResult() == mrNone;
            if (window == nullptr) return;
            before = window->AudioRecord->FramesCaptured();
            goesOn = window->Recording &&
                     PumpUntil([&] { return window->AudioRecord->FramesCaptured() > before + 4800; });
            press();
        });
        const bool kept = RunRecordingWindow(*Owner, 48000, 2);
        EXPECT_FALSE(kept);
        EXPECT_EQ(Boxes, (std::vector<std::string>{DiscardQuestion, DiscardQuestion}));
        EXPECT_TRUE(stillOpen);
        EXPECT_TRUE(goesOn);
        EXPECT_TRUE(BoxAnswers.empty());
        // Keep, answered there, keeps what was recorded.
        BoxAnswers = {mrNo};
        Then([&] {
            RecordFor(0.2);
            press();
        });
        EXPECT_TRUE(RunRecordingWindow(*Owner, 48000, 2));
        EXPECT_GE(Seconds(ReadSound(GlobalVars().RecordingFile)), 0.2);
    }
    // Nothing recorded: nothing to ask.
    Boxes.clear();
    Then([&] { Window()->ButtonDiscard->Click(); });
    EXPECT_FALSE(RunRecordingWindow(*Owner, 48000, 2));
    EXPECT_TRUE(Boxes.empty());
}

// A termination signal (a logout, a closed terminal, Ctrl+C) in the middle of a recording: the window
// goes without a question, the file is completed with everything captured and set aside, and the next
// start offers it back: Yes puts it into a new document, No deletes it, Cancel keeps it for later.
TEST_F(RecordRoad, ASignalKeepsTheRecordingWholeAndTheNextStartOffersItBack) {
    LoopCapture(TSignal().Tone(1, 440, 0.5));
    GlobalVars().OP_PromptNewFile = false;
    GlobalVars().OP_DefSample = 48000;
    GlobalVars().OP_DefChannel = 2;
    std::int64_t captured = -1;
    {
        olva::win::TTerminationSignals signals;
        Then([&] {
            RecordFor(0.3);
            ::raise(SIGTERM);
            Pump(); // the quit reaches the window's loop
            captured = Window() != nullptr ? Window()->AudioRecord->FramesCaptured() : -1;
        });
        RunRecordCommand(*Host);
        EXPECT_EQ(olva::win::TerminationSignal(), SIGTERM);
    }
    Application()->ResumeAfterQuit();
    Pump();
    EXPECT_TRUE(Boxes.empty()) << Boxes.front();
    EXPECT_TRUE(Host->Inserted.empty());
    const std::vector<std::string> kept = FindInterruptedRecordings(GlobalVars().StateFolder);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ExtractFileName(kept[0]), "Interrupted Recording.wav");
    // The header is complete: it says how much sound the file holds, and that is all of it.
    const std::string bytes = ReadFileBytes(kept[0]).value_or("");
    ASSERT_GT(bytes.size(), 44u);
    const auto u32 = [&](std::size_t at) {
        return std::uint32_t(std::uint8_t(bytes[at])) | std::uint32_t(std::uint8_t(bytes[at + 1])) << 8 |
               std::uint32_t(std::uint8_t(bytes[at + 2])) << 16 |
               std::uint32_t(std::uint8_t(bytes[at + 3])) << 24;
    };
    EXPECT_EQ(u32(4), bytes.size() - 8);
    const TSound sound = ReadSound(kept[0]);
    EXPECT_GE(std::int64_t(sound.Samples.size() / 2), std::int64_t(0.3 * 48000));
    EXPECT_GE(std::int64_t(sound.Samples.size() / 2), captured);
    EXPECT_GT(PeakBetween(sound, 0.05, 0.25), 0.45);
    // The next Record command does not take it.
    Then([&] { Window()->ButtonDiscard->Click(); });
    RunRecordCommand(*Host);
    EXPECT_TRUE(FileExists(kept[0]));

    // At the next start: Later keeps it; Delete asks, and Back there keeps it too; Open puts it into a new
    // document, whose window then holds the file until the document is saved.
    // The kept length is whole seconds of what the file holds (a slow machine may record past a second).
    const long long keptSeconds = static_cast<long long>(sound.Samples.size() / 2 / 48000);
    ASSERT_LT(keptSeconds, 60);
    const std::string keptLength =
        "0:00:" + std::string(keptSeconds < 10 ? "0" : "") + std::to_string(keptSeconds);
    BoxAnswers = {mrCancel};
    OfferInterruptedRecordings(*Host);
    BoxAnswers = {mrNo, mrNo, mrCancel};
    OfferInterruptedRecordings(*Host);
    ASSERT_EQ(Boxes.size(), 4u);
    EXPECT_NE(Boxes[0].find("was interrupted when the program last ended"), std::string::npos) << Boxes[0];
    EXPECT_NE(
        Boxes[0].find("Open puts it into the editor, Delete throws it away for good, and Later keeps it"),
        std::string::npos)
        << Boxes[0];
    EXPECT_EQ(Boxes[2].rfind("Do you want to delete the recording (" + keptLength + ") for good?", 0), 0u)
        << Boxes[2];
    EXPECT_EQ(Boxes[1], Boxes[0]) << "offered again at the next start";
    EXPECT_EQ(Boxes[3], Boxes[0]) << "Back returns to the offer";
    EXPECT_TRUE(FileExists(kept[0]));
    EXPECT_TRUE(Host->Inserted.empty());
    BoxAnswers = {mrYes};
    OfferInterruptedRecordings(*Host);
    ASSERT_EQ(Host->Inserted.size(), 1u);
    EXPECT_EQ(Host->Inserted[0].Samples.size(), sound.Samples.size());
    ASSERT_EQ(Host->NewDocuments.size(), 1u);
    EXPECT_EQ(Host->NewDocuments[0], std::make_pair(48000, 2));
    ASSERT_EQ(Host->Recovered.size(), 1u);
    EXPECT_EQ(Host->Recovered[0].File, kept[0]);
    EXPECT_EQ(Host->Recovered[0].What, "the recovered recording (" + keptLength + ")");
    EXPECT_TRUE(FileExists(kept[0])) << "the kept file went before its document was saved";
    EXPECT_FALSE(TToolSoundFile::Hold(kept[0]).has_value()) << "the window does not hold the file";
    Boxes.clear();
    EXPECT_FALSE(OfferInterruptedRecordings(*Host)) << "offered again while open";
    EXPECT_TRUE(Boxes.empty()) << Boxes.front();
    // Saved, the document lets the file go (the window deletes it).
    Host->RecoveredHolds.clear();
    DeleteKeptFile(kept[0]);

    // Delete, said twice, deletes it.
    const std::string again = GlobalVars().StateFolder + "Interrupted Recording.wav";
    app_test::WriteSound(again, std::vector<float>(9600, 0.25f), 48000, 2, 1);
    BoxAnswers = {mrNo, mrYes};
    OfferInterruptedRecordings(*Host);
    EXPECT_FALSE(FileExists(again));
    EXPECT_EQ(Host->Inserted.size(), 1u);
}

// The display lost (a logout) in the middle of a recording: the process ends from within the display
// library, never returning to the window's loop, so the recording is completed and set aside right
// there, nothing shown or asked, for the next start to offer.
TEST_F(RecordRoad, ALostDisplayKeepsTheRecordingWholeForTheNextStart) {
    LoopCapture(TSignal().Tone(1, 440, 0.5));
    GlobalVars().OP_PromptNewFile = false;
    GlobalVars().OP_DefSample = 48000;
    GlobalVars().OP_DefChannel = 2;
    std::int64_t captured = -1;
    bool stopped = false;
    Then([&] {
        RecordFor(0.3);
        olva::win::RunDisplayLossActions();
        TRecordControlForm* window = Window();
        ASSERT_NE(window, nullptr);
        captured = window->AudioRecord->FramesCaptured();
        stopped = !window->Recording && !window->AudioRecord->Recording();
        // Here the process would be gone; in the test the window goes, with nothing left to ask about.
        window->ButtonDiscard->Click();
    });
    RunRecordCommand(*Host);
    EXPECT_TRUE(stopped) << "the recorder still ran";
    EXPECT_TRUE(Boxes.empty()) << Boxes.front();
    EXPECT_TRUE(Host->Inserted.empty());
    const std::vector<std::string> kept = FindInterruptedRecordings(GlobalVars().StateFolder);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ExtractFileName(kept[0]), "Interrupted Recording.wav");
    const TSound sound = ReadSound(kept[0]);
    EXPECT_GE(std::int64_t(sound.Samples.size() / 2), std::int64_t(0.3 * 48000));
    EXPECT_EQ(std::int64_t(sound.Samples.size() / 2), captured) << "not everything captured is in the file";
    EXPECT_GT(PeakBetween(sound, 0.05, 0.25), 0.45);
    // Outside a recording a lost display has nothing of it to keep.
    olva::win::RunDisplayLossActions();
    EXPECT_EQ(FindInterruptedRecordings(GlobalVars().StateFolder), kept);
}

// A document's changes kept when the program was ended from outside are offered at the next start under
// the name of the file they came from, and Open opens them whole as a document named after that file. A
// kept file an earlier version wrote (it named the document in its own name only, "doc.mp3.wav", in the
// temporary folder) is offered by that name.
TEST_F(RecordRoad, KeptUnsavedChangesAreOfferedAndOpenedUnderTheFileTheyCameFrom) {
    std::vector<float> samples(44100 * 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = float(std::sin(double(i) * 0.01)) * 0.5f;
    TSequenceBuilder builder(MakeMemoryBlockStore(), 2);
    builder.AppendInterleaved(samples.data(), std::int64_t(samples.size() / 2));
    const TSampleSequence sequence = builder.Finish();
    struct Case {
        std::string Kept;     // the file the changes are kept in
        std::string Offered;  // the document's name the offer shows
        std::string Document; // what the document opened is named after
    };
    const std::string document = "/music/12\" Mix?.mp3";
    std::filesystem::create_directories(GlobalVars().TempFolder);
    const Case cases[] = {
        // Two documents of one name: the one whose folder is known is named with it.
        {KeepUnsavedSound(sequence, 44100, document, KeptWorkFolder()), "12\" Mix?.mp3\" from \"/music",
         document},
        {GlobalVars().TempFolder + "Unsaved Changes to 12\" Mix?.mp3.wav", "12\" Mix?.mp3", "12\" Mix?.mp3"},
    };
    app_test::WriteSound(cases[1].Kept, samples, 44100, 2, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kept);
        Boxes.clear();
        BoxAnswers = {mrCancel};
        OfferInterruptedRecordings(*Host);
        ASSERT_GE(Boxes.size(), 1u);
        EXPECT_NE(Boxes[0].find("The unsaved changes to \"" + c.Offered + "\" (0:00:01) were kept"),
                  std::string::npos)
            << Boxes[0];
        EXPECT_TRUE(FileExists(c.Kept));
        Boxes.clear();
        BoxAnswers = {mrYes};
        EXPECT_TRUE(OfferInterruptedRecordings(*Host));
        ASSERT_FALSE(Host->KeptDocuments.empty());
        EXPECT_EQ(Host->KeptDocuments.back(), c.Document);
        ASSERT_FALSE(Host->Inserted.empty());
        EXPECT_EQ(Host->Inserted.back().Samples.size(), samples.size());
        EXPECT_TRUE(FileExists(c.Kept)) << "kept until its document is saved";
        EXPECT_FALSE(TToolSoundFile::Hold(c.Kept).has_value()) << "the window does not hold the file";
    }
}

// The name a document is kept under, and the document's name read back from it.
TEST(KeptDocumentNames, CarryTheDocumentsNameWithinTheSystemsLimit) {
    const std::string longName = std::string(300, 'a') + ".wav";
    std::string longUtf8;
    while (longUtf8.size() < 300)
        longUtf8 += "\xC3\xA9"; // é
    for (const std::string& document :
         {std::string("song.wav"), std::string("Untitled"), std::string("What?.mp3"),
          std::string("-dash (2).ogg"), longName, longUtf8}) {
        SCOPED_TRACE(document.substr(0, 20));
        const std::string file = KeptDocumentFileName(document);
        EXPECT_LE(file.size(), 250u);
        EXPECT_EQ(file.rfind("Unsaved Changes to ", 0), 0u);
        // One extension, the kept file's own: "song.wav" is not kept as "song.wav.wav".
        EXPECT_EQ(file.find(".wav"), file.size() - 4) << file;
        const std::string back = KeptDocumentName("/tmp/x/" + file);
        const std::string stem = StripExtension(document);
        if (stem.size() + 23 <= 250) {
            EXPECT_EQ(back, stem);
        } else {
            EXPECT_EQ(document.rfind(back, 0), 0u) << "a shortened name is the name's start";
            // Never half a character.
            EXPECT_NE(static_cast<unsigned char>(document[back.size()]) & 0xC0, 0x80);
        }
        // A second kept under the same name is told apart by "(n)", not by another document's name.
        EXPECT_EQ(KeptDocumentName("/tmp/x/" + StripExtension(file) + "(12).wav"), back);
    }
    EXPECT_EQ(KeptDocumentFileName("doc.wav"), "Unsaved Changes to doc.wav");
    EXPECT_EQ(KeptDocumentName("/tmp/x/Interrupted Recording.wav"), "");
}

// The folders of the tools' files are the user's own: made (with their missing parents) so that only the
// user enters them, and where a folder of that name belongs to someone else, or is a link someone left in
// a shared temporary folder, a new folder of the user's own beside it serves. So for the temporary folder
// of speech, and for the state folder where recordings are made and kept.
TEST(RecordingFolder, IsTheUsersOwn) {
    TTestFolder root("recording-folder");
    const std::string temp = root.Path() + "tmp/";
    std::filesystem::create_directories(temp + "elsewhere");
    std::filesystem::create_directory_symlink(temp + "elsewhere", temp + "linked");
    std::filesystem::create_directory(temp + "others");
    const bool othersOwned = ::chown((temp + "others").c_str(), 65534, 65534) == 0;
    const TGlobalVars saved = GlobalVars();
    struct Kind {
        std::string TGlobalVars::*Setting;
        TToolSoundFile (*Claim)(const std::string&);
    };
    for (const Kind& kind : {Kind{&TGlobalVars::TempFolder, &ClaimToolSoundFile},
                             Kind{&TGlobalVars::StateFolder, &ClaimRecordingFile}}) {
        for (const char* name : {"fresh/below/OLVA", "linked", "others"}) {
            SCOPED_TRACE(name);
            if (std::string(name) == "others" && !othersOwned) continue; // only the administrator gives away
            GlobalVars().*kind.Setting = temp + name + "/";
            const std::string file = kind.Claim("Recording.wav").Path();
            const std::string folder = ExtractFileDir(file);
            struct stat info {};
            ASSERT_EQ(::lstat(folder.c_str(), &info), 0);
            EXPECT_TRUE(S_ISDIR(info.st_mode));
            EXPECT_EQ(info.st_uid, ::geteuid());
            EXPECT_EQ(info.st_mode & 0777, 0700u);
            EXPECT_EQ(ExtractFileName(file), "Recording.wav");
            if (std::string(name) == "fresh/below/OLVA") {
                EXPECT_EQ(folder, temp + name);
                // The parents it made are the user's alone too.
                ASSERT_EQ(::lstat((temp + "fresh/below").c_str(), &info), 0);
                EXPECT_EQ(info.st_mode & 0777, 0700u);
            } else {
                EXPECT_EQ(folder.rfind(temp + name + "-", 0), 0u) << folder;
            }
        }
        std::filesystem::remove_all(temp + "fresh");
    }
    GlobalVars() = saved;
}

// A folder of the user's own that others may enter (made by hand, or by a program with a looser mask)
// is closed to them before a recording goes there. A folder made in place of one whose name another user
// holds serves the whole run, and goes as the program ends, with what the commands left in it, unless it
// holds an interrupted recording, which the next start finds there.
TEST(RecordingFolder, IsClosedToOthersAndAReplacementGoesAtTheEnd) {
    TTestFolder root("recording-folder-modes");
    const std::string temp = root.Path() + "tmp/";
    std::filesystem::create_directories(temp + "loose");
    ::chmod((temp + "loose").c_str(), 0777);
    const std::string savedFolder = GlobalVars().TempFolder;
    GlobalVars().TempFolder = temp + "loose/";
    EXPECT_EQ(ExtractFileDir(ClaimToolSoundFile("Recording.wav").Path()), temp + "loose");
    struct stat info {};
    ASSERT_EQ(::stat((temp + "loose").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    std::filesystem::create_directory(temp + "others");
    if (::chown((temp + "others").c_str(), 65534, 65534) == 0) {
        GlobalVars().TempFolder = temp + "others/";
        const std::string first = ExtractFileDir(ClaimToolSoundFile("Recording.wav").Path());
        const std::string second = ExtractFileDir(ClaimToolSoundFile("SynthesizeSpeech.wav").Path());
        EXPECT_EQ(first, second) << "one replacement a run";
        std::ofstream(first + "/SynthesizeSpeech.wav") << "left";
        RemoveReplacementToolFolders();
        EXPECT_FALSE(std::filesystem::exists(first));
        // One that holds an interrupted recording stays, and the recording is found there.
        const std::string third = ExtractFileDir(ClaimToolSoundFile("Recording.wav").Path());
        std::ofstream(third + "/Interrupted Recording.wav") << "kept";
        RemoveReplacementToolFolders();
        EXPECT_TRUE(std::filesystem::exists(third + "/Interrupted Recording.wav"));
        EXPECT_EQ(FindInterruptedRecordings(temp + "others/"),
                  std::vector<std::string>{third + "/Interrupted Recording.wav"});
    }
    GlobalVars().TempFolder = savedFolder;
}

// Two copies of the program share the temporary folder. A copy that finds a name held by another live
// copy (here a child process holding it, then a second holder in this process) takes the next name and
// leaves the file being made alone; a name whose holder is gone (its lock file left behind by a crash)
// is taken again, with the file it left.
TEST(ToolSoundFiles, ASecondCopyTakesAnotherNameAndNeverTouchesTheFirstsFile) {
    TTestFolder root("tool-sound-files");
    const std::string folder = root.Path();
    const std::string first = folder + "Recording.wav";
    std::ofstream(first) << "the first copy's recording";
    // The other copy: a child that holds the name until told to go (raw calls only after the fork).
    const std::string lockPath = folder + ".Recording.wav.lock";
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT, 0600);
        const char held = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? '1' : '0';
        (void)!::write(ready[1], &held, 1);
        // Until the parent closes its end (or gives up: a failed check never leaves the child behind).
        pollfd until{release[0], POLLIN, 0};
        ::poll(&until, 1, 60000);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, '1');
    {
        const TToolSoundFile second = TToolSoundFile::Claim(folder, "Recording.wav");
        EXPECT_EQ(second.Path(), folder + "Recording (2).wav");
        EXPECT_EQ(ReadFileBytes(first).value_or(""), "the first copy's recording");
        std::ofstream(second.Path()) << "the second copy's recording";
        const TToolSoundFile third = TToolSoundFile::Claim(folder, "Recording.wav");
        EXPECT_EQ(third.Path(), folder + "Recording (3).wav");
        EXPECT_EQ(ReadFileBytes(second.Path()).value_or(""), "the second copy's recording");
        EXPECT_FALSE(TToolSoundFile::Hold(first).has_value());
    }
    EXPECT_EQ(ReadFileBytes(first).value_or(""), "the first copy's recording");
    // The child goes without letting go of the name itself, as a copy that crashed: the system lets go.
    ::close(release[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(ready[0]);
    ASSERT_TRUE(std::filesystem::exists(lockPath));
    const TToolSoundFile again = TToolSoundFile::Claim(folder, "Recording.wav");
    EXPECT_EQ(again.Path(), first);
    EXPECT_FALSE(std::filesystem::exists(first)) << "a file left by a copy that is gone is not cleared";
}

// A recording a copy of the program left under its name when it died (a crash, kill -9) is the user's: the
// next Record takes the next name and leaves it, and the next start offers it.
TEST_F(RecordRoad, ARecordingLeftByACopyThatDiedIsPassedOverAndOffered) {
    UseCapture(TSignal().Ramp(20));
    const std::string left = KeptWorkFolder() + "Recording.wav";
    app_test::WriteSound(left, std::vector<float>(96000, 0.25f), 48000, 2, 1);
    const std::optional<std::string> before = ReadFileBytes(left);
    OpenDocument(48000, 2, 1.0, 0.0);
    std::string recordingFile;
    Then([&] {
        recordingFile = GlobalVars().RecordingFile;
        RecordFor(0.3);
        Window()->ActionKeep->Execute();
    });
    RunRecordCommand(*Host);
    EXPECT_EQ(recordingFile, GlobalVars().StateFolder + "Recording (2).wav");
    EXPECT_EQ(ReadFileBytes(left), before);
    ASSERT_EQ(FindInterruptedRecordings(GlobalVars().StateFolder), std::vector<std::string>{left});
    BoxAnswers = {mrYes};
    EXPECT_TRUE(OfferInterruptedRecordings(*Host));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].rfind("A recording of 0:00:01 was interrupted when the program last ended.", 0), 0u)
        << Boxes[0];
    ASSERT_EQ(Host->Inserted.size(), 2u);
    EXPECT_EQ(Host->Inserted[1].Samples.size(), 96000u);
    EXPECT_TRUE(FileExists(left)) << "kept until its document is saved";
}

// The record command of a second copy records into its own file while the first copy's recording, under
// the usual name, stays as it is.
TEST_F(RecordRoad, ASecondCopyRecordsBesideTheFirstsRecording) {
    UseCapture(TSignal().Ramp(20));
    const std::string first = GlobalVars().StateFolder + "Recording.wav";
    const TToolSoundFile otherCopy = ClaimRecordingFile("Recording.wav");
    ASSERT_EQ(otherCopy.Path(), first);
    app_test::WriteSound(first, std::vector<float>(9600, 0.25f), 48000, 2, 1);
    const std::optional<std::string> before = ReadFileBytes(first);
    OpenDocument(48000, 2, 1.0, 0.0);
    BoxAnswers.push_back(mrYes); // "Do you want to discard the recording?"
    std::string recordingFile;
    Then([&] {
        recordingFile = GlobalVars().RecordingFile;
        RecordFor(0.3);
        Window()->ButtonDiscard->Click();
    });
    RunRecordCommand(*Host);
    EXPECT_EQ(recordingFile, GlobalVars().StateFolder + "Recording (2).wav");
    EXPECT_FALSE(FileExists(recordingFile));
    EXPECT_EQ(ReadFileBytes(first), before);
}

// A kept document or recording another copy holds (writing it, or offering it at the same start) is not
// offered; once that copy lets it go it is.
TEST_F(RecordRoad, AKeptFileAnotherCopyHoldsIsNotOffered) {
    const std::string kept = KeptWorkFolder() + KeptDocumentFileName("song.wav");
    app_test::WriteSound(kept, std::vector<float>(88200, 0.25f), 44100, 2, 1);
    {
        const std::optional<TToolSoundFile> otherCopy = TToolSoundFile::Hold(kept);
        ASSERT_TRUE(otherCopy.has_value());
        BoxAnswers = {mrNo};
        EXPECT_FALSE(OfferInterruptedRecordings(*Host));
        EXPECT_TRUE(Boxes.empty()) << Boxes.front();
        EXPECT_TRUE(FileExists(kept));
    }
    BoxAnswers = {mrCancel};
    OfferInterruptedRecordings(*Host);
    EXPECT_EQ(Boxes.size(), 1u);
    EXPECT_TRUE(FileExists(kept));
}

// Two copies ended together (a logout) keeping documents of the same name: each keeps its own file; the
// one whose name another copy is still writing takes the next name instead of replacing it.
TEST(KeptDocumentNames, AKeepTakesNoNameAnotherCopyIsWriting) {
    TTestFolder root("kept-names");
    const std::string folder = root.Path();
    TSequenceBuilder builder(MakeMemoryBlockStore(), 2);
    const std::vector<float> frames(2000, 0.5f);
    builder.AppendInterleaved(frames.data(), 1000);
    const TSampleSequence samples = builder.Finish();
    // The longest names too, whose lock's name would not fit beside them as it stands.
    for (const std::string& document : {std::string("song.wav"), std::string(300, 'a') + ".wav"}) {
        SCOPED_TRACE(document.substr(0, 20));
        const std::string taken = folder + KeptDocumentFileName(document);
        const std::string stem = StripExtension(KeptDocumentFileName(document));
        const std::optional<TToolSoundFile> otherCopy = TToolSoundFile::Hold(taken);
        ASSERT_TRUE(otherCopy.has_value());
        EXPECT_FALSE(TToolSoundFile::Hold(taken).has_value()) << "the name is not held";
        const std::string kept = KeepUnsavedSound(samples, 44100, document, folder);
        EXPECT_EQ(ExtractFileName(kept), stem + "(1).wav");
        EXPECT_FALSE(FileExists(taken));
        EXPECT_EQ(ReadSound(kept).Samples.size(), frames.size());
        // Neither name is taken twice.
        EXPECT_EQ(ExtractFileName(KeepUnsavedSound(samples, 44100, document, folder)), stem + "(2).wav");
        EXPECT_EQ(ReadSound(kept).Samples.size(), frames.size());
    }
}

} // namespace record_road_test
