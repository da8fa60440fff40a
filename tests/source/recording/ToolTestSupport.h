// Fixture of the record, speech and frequency-analysis tests: a fresh window system on a manual clock
// with the class library started, an owner window with a real editor behind a test host, SDL's disk
// driver as the capture device (fed from a file of samples the test writes), the settings record
// restored afterwards, and a script that answers the modal windows as they come up.
#pragma once

#include "platform/rtl/Clock.h"
#include "source/GlobalVars.h"
#include "source/recording/EditorHost.h"
#include "tests/source/AppTestSupport.h"
#include "tests/support/CaptureFeed.h"
#include "tests/support/EnvironmentGuard.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TAudioEditor2;
class TCustomForm;
class TForm;
struct TGlobalVars;

namespace tool_test {

// The capture device's input: 48 kHz stereo float frames, as the disk driver reads them.
class TSignal {
public:
    static constexpr int Rate = 48000;
    TSignal& Tone(double Seconds, double Hz, double Amplitude);
    TSignal& Silence(double Seconds);
    // Each frame different (a slow ramp on the left): where a stream started can be read off its first
    // frame.
    TSignal& Ramp(double Seconds);
    double Seconds() const { return double(Samples.size() / 2) / Rate; }
    std::vector<float> Samples;
};

// A sound file read whole (interleaved samples), and its length.
using TSound = app_test::TDecoded;
using app_test::ReadSound;
double Seconds(const TSound& Sound);
// The largest magnitude of the frames in [From, To) seconds.
double PeakBetween(const TSound& Sound, double From, double To);

// Runs `Pump` until `Done` holds; false when it did not within `TimeoutMs` of real time (the devices
// run in real time).
bool WaitFor(const std::function<bool()>& Done, const std::function<void()>& Pump, int TimeoutMs = 30000);

// The main window's part, played by a bare form and a real editor.
class TTestHost : public IEditorHost {
public:
    explicit TTestHost(TCustomForm& Owner);
    TCustomForm& OwnerForm() override { return FOwner; }
    TAudioEditor2& Editor() override { return *FEditor; }
    bool DocumentOpen() override;
    void StopIfBusy() override { ++StopCalls; }
    bool PromptNewFileFormat(int& SampleRate, int& Channels) override;
    bool NewAudioFile(int SampleRate, int Channels) override;
    void InsertFileAtCursor(const std::string& Path) override;
    bool OpenRecoveredWork(const TRecoveredWork& Work, TToolSoundFile Held) override;
    // The open dialog answers with the next of ChosenFiles, Cancel when there is none.
    bool ChooseAudioFile(std::string& Path) override;
    void ShowProgress(int Percent) override {
        ProgressSeen.push_back(Percent);
        if (OnProgress) OnProgress(Percent);
    }
    void HideProgress() override { ++ProgressHidden; }

    int StopCalls = 0;
    int Prompts = 0;
    // What the new-file dialog answers: nothing for Cancel.
    bool PromptAccepts = true;
    int PromptRate = 22050, PromptChannels = 1;
    bool NewFails = false;
    std::vector<std::pair<int, int>> NewDocuments; // rate, channels
    std::vector<TSound> Inserted;                  // each file as it was inserted
    std::vector<std::string> KeptDocuments;        // the file each kept document was opened as
    std::vector<TRecoveredWork> Recovered;         // each recovered work opened
    std::vector<TToolSoundFile> RecoveredHolds;    // and the hold on its file, as the window keeps it
    bool Modified = false;
    std::vector<std::string> ChosenFiles;
    std::vector<int> ProgressSeen; // each percent the progress showed
    // What the window's progress does besides (its Cancel raises EAbort from it).
    std::function<void(int Percent)> OnProgress;
    int ProgressHidden = 0;

private:
    TCustomForm& FOwner;
    TAudioEditor2* FEditor;
};

class ToolTest : public ::testing::Test {
protected:
    // Made and ended where the settings' type is whole, whatever a file including this one has included.
    ToolTest();
    ~ToolTest() override;
    void SetUp() override;
    void TearDown() override;

    // A document of `Seconds` of silence in the editor, the cursor at `Cursor` seconds.
    void OpenDocument(int Rate, int Channels, double Seconds, double Cursor);
    // The disk driver captures `Input` (and then silence) from a file, each open of the device from its
    // start, about twenty times faster than real time: the input is over within a moment of the device
    // opening, so only for tests that look at what was recorded, not at when.
    void UseCapture(const TSignal& Input);
    // The disk driver captures `Input` over and over, for as long as the test runs, at the same pace:
    // for tests that look at the input while they wait. `CueCapture` changes what comes next.
    void LoopCapture(const TSignal& Input);
    // From now on (after the few milliseconds the pipe still holds) the captured input is `Input` once,
    // then silence.
    void CueCapture(const TSignal& Input);
    // Seconds of 48 kHz stereo input the device has taken from `LoopCapture`'s pipe so far.
    double CaptureFedSeconds() const;
    void Pump();
    // Moves the manual clock on, in steps of at most 5 ms so every timer sees its ticks.
    void Advance(int Ms);
    // Dispatches messages until `Done` holds; false when it did not within a few seconds of real time
    // (the devices run in real time).
    bool PumpUntil(const std::function<bool()>& Done, int TimeoutMs = 30000);

    // The script for modal windows other than message boxes: each step runs once the application is
    // idle with a modal window active. Message boxes are answered with the next of BoxAnswers (a modal
    // result: mrYes, mrNo, ...), or OK when there is none, and their texts noted in Boxes.
    void Then(std::function<void()> Step) { Steps.push_back(std::move(Step)); }
    TCustomForm* ActiveForm() const;
    // build/test-output/<folder>/<name>.png of a window.
    void Picture(TCustomForm* Form, const std::string& Folder, const std::string& Name);

    std::string Scratch; // a folder of the test's own
    std::unique_ptr<TFakeClock> Clock;
    std::unique_ptr<TClockOverride> ClockOverride;
    TEnvironmentGuard Environment;
    TForm* Owner = nullptr;
    std::unique_ptr<TTestHost> Host;
    std::deque<std::function<void()>> Steps;
    std::vector<std::string> Boxes;
    std::deque<int> BoxAnswers;
    std::vector<std::string> Unanswered;
    std::vector<std::string> Errors;

private:
    void CaptureFrom(const std::string& Path);
    std::unique_ptr<TCaptureFeed> FFeed;
    std::unique_ptr<TGlobalVars> FSavedSettings;
    int FIdles = 0;
};

} // namespace tool_test
