#include "ToolTestSupport.h"

#include "audio/AudioEditor2.h"
#include "audio/AudioFile2.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ApplicationMessageBox.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/VclInit.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinUser.h"
#include "source/GlobalVars.h"
#include "tests/support/TestPaths.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>

// Declared outside tool_test because the function is global; inside the namespace the declaration
// would name another one.
void OlvaRegisterResources_olva_app_tests();

namespace tool_test {

// Appends whole stereo frames with the same value left and right. The phase starts at zero in each
// call, so two tones in a row need not join smoothly.
TSignal& TSignal::Tone(double Seconds, double Hz, double Amplitude) {
    const auto frames = std::size_t(Seconds * Rate);
    for (std::size_t i = 0; i < frames; ++i) {
        const auto v = float(Amplitude * std::sin(2 * std::numbers::pi * Hz * double(i) / Rate));
        Samples.push_back(v);
        Samples.push_back(v);
    }
    return *this;
}

// The length is cut to whole frames before it is doubled for the two channels, so left and right
// stay in step for whatever is appended next.
TSignal& TSignal::Silence(double Seconds) {
    Samples.resize(Samples.size() + std::size_t(Seconds * Rate) * 2, 0.0f);
    return *this;
}

TSignal& TSignal::Ramp(double Seconds) {
    const auto frames = std::size_t(Seconds * Rate);
    for (std::size_t i = 0; i < frames; ++i) {
        Samples.push_back(0.05f + 0.9f * float(i) / float(frames));
        Samples.push_back(0.5f);
    }
    return *this;
}

// 96000 samples in 2 channels at 48000 Hz give 1 second. A sound without channels gives 0 and
// avoids a division by zero.
double Seconds(const TSound& Sound) {
    return Sound.Channels > 0 ? double(Sound.Samples.size() / std::size_t(Sound.Channels)) / Sound.SampleRate
                              : 0;
}

// The range includes From and excludes To: 0.5 to 1 second of stereo at 48000 Hz covers samples
// 48000 to 95999. It is cut at the end of the sound, and an empty range gives 0.
double PeakBetween(const TSound& Sound, double From, double To) {
    const auto first = std::size_t(std::max(0.0, From) * Sound.SampleRate) * std::size_t(Sound.Channels);
    const auto last =
        std::min(Sound.Samples.size(), std::size_t(To * Sound.SampleRate) * std::size_t(Sound.Channels));
    double peak = 0;
    for (std::size_t i = first; i < last; ++i)
        peak = std::max(peak, double(std::fabs(Sound.Samples[i])));
    return peak;
}

// ---- Host

TTestHost::TTestHost(TCustomForm& Owner) : FOwner(Owner), FEditor(new TAudioEditor2(&Owner)) {}

bool TTestHost::DocumentOpen() {
    return FEditor->HasDocument();
}

// Refused prompts are counted too, and they leave the caller's values untouched.
bool TTestHost::PromptNewFileFormat(int& SampleRate, int& Channels) {
    ++Prompts;
    if (!PromptAccepts) return false;
    SampleRate = PromptRate;
    Channels = PromptChannels;
    return true;
}

// The request is logged before the failure is played, so a test can also see the attempts that
// failed.
bool TTestHost::NewAudioFile(int SampleRate, int Channels) {
    NewDocuments.emplace_back(SampleRate, Channels);
    if (NewFails) return false;
    FEditor->New(SampleRate, Channels);
    return true;
}

void TTestHost::InsertFileAtCursor(const std::string& Path) {
    // Keeps the sound itself and not the path, so a test can check it even if the file is deleted
    // afterwards.
    Inserted.push_back(ReadSound(Path));
    FEditor->InsertFile(Path);
    Modified = true;
}

// Goes through the two methods above, so a recovery also shows up in NewDocuments and Inserted. If
// no document can be made, nothing is logged as recovered and Held is released on return;
// otherwise it is kept with the host.
bool TTestHost::OpenRecoveredWork(const TRecoveredWork& Work, TToolSoundFile Held) {
    const TSound sound = ReadSound(Work.File);
    if (!NewAudioFile(sound.SampleRate, sound.Channels)) return false;
    InsertFileAtCursor(Work.File);
    KeptDocuments.push_back(Work.DocumentPath.empty() ? std::string("Untitled") : Work.DocumentPath);
    Recovered.push_back(Work);
    RecoveredHolds.push_back(std::move(Held));
    return true;
}

// Hands out the prepared paths in order. With none left it acts like a cancelled file dialog.
bool TTestHost::ChooseAudioFile(std::string& Path) {
    if (ChosenFiles.empty()) return false;
    Path = ChosenFiles.front();
    ChosenFiles.erase(ChosenFiles.begin());
    return true;
}

// ---- Fixture

ToolTest::ToolTest() = default;

ToolTest::~ToolTest() = default;

void ToolTest::SetUp() {
    // The windows' skins and pictures, as the program registers them at its start.
    static const bool registered = (OlvaRegisterResources_olva_app_tests(), true);
    (void)registered;
    // Ends in a slash because file names are simply appended to it. Whatever an earlier run left
    // there is removed first.
    Scratch = (std::filesystem::temp_directory_path() /
               ("tools-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
                  .string() +
              "/";
    std::filesystem::remove_all(Scratch);
    std::filesystem::create_directories(Scratch);

    olva::win::ResetWindowSystem();
    // Tuesday, 9 December 2025, 10:00.
    Clock = std::make_unique<TFakeClock>(TDateTime(46000 + 10.0 / 24), 100000);
    ClockOverride = std::make_unique<TClockOverride>(*Clock);
    InitializeVcl();
    Application()->Initialize();
    Application()->SetTitle("OLVA Audio Editor");
    // Exceptions that reach the application are collected here, and TearDown fails the test for
    // them.
    Application()->OnException =
        TExceptionEvent([this](TObject*, Exception& E) { Errors.push_back(E.Message()); }, this);
    // Copied before SetInitialValues overwrites the settings, so TearDown can restore them.
    FSavedSettings = std::make_unique<TGlobalVars>(GlobalVars());
    // The settings as at a first start, with the temporary (and lasting temporary), state and cache folders
    // in the test's own (none of them made: the program makes what it needs).
    SetInitialValues(GlobalVars(), TSettingsFolders{Scratch + "data/", Scratch + "temp/", Scratch + "music",
                                                    Scratch + "state/", Scratch + "cache/"});
    GlobalVars().LastingTempFolder = Scratch + "lasting/";
    Application()->OnIdle = TIdleEvent(
        [this](TObject*, bool& Done) {
            // Asks for the next idle call at once; otherwise the modal loop would sleep until a
            // message came.
            Done = false;
            TCustomForm* active = ActiveForm();
            // A window that already has a result is about to close. Leaving it alone keeps its
            // result and saves the next step for the window after it.
            if (active == nullptr || !active->FormState().Contains(fsModal) ||
                active->ModalResult() != mrNone)
                return;
            // Boxes come before steps, so a script need not contain a step for each box. Without a
            // prepared answer a box gets OK.
            if (const std::string text = MessageBoxText(active); !text.empty()) {
                Boxes.push_back(text);
                int answer = mrOk;
                if (!BoxAnswers.empty()) {
                    answer = BoxAnswers.front();
                    BoxAnswers.pop_front();
                }
                active->SetModalResult(answer);
            } else if (!Steps.empty()) {
                FIdles = 0;
                // The step is taken off the queue before it runs: it may open a window of its own,
                // whose idle calls come back here and must find the following step, not this one
                // again.
                auto step = std::move(Steps.front());
                Steps.pop_front();
                step();
            } else if (++FIdles > 200) {
                // After 200 idle calls with no step left, the window is aborted, so that a
                // forgotten one fails the test in TearDown instead of hanging it.
                FIdles = 0;
                Unanswered.push_back(active->Caption());
                active->SetModalResult(mrAbort);
            }
        },
        this);

    Owner = TCustomForm::New<TForm>(nullptr);
    Owner->SetBounds(100, 80, 800, 560);
    Owner->SetCaption("Owner");
    Host = std::make_unique<TTestHost>(*Owner);
}

void ToolTest::TearDown() {
    EXPECT_TRUE(Steps.empty()) << Steps.size() << " steps of the script did not run";
    EXPECT_TRUE(Unanswered.empty()) << "unanswered window: "
                                    << (Unanswered.empty() ? "" : Unanswered.front());
    EXPECT_TRUE(Errors.empty()) << "error: " << (Errors.empty() ? "" : Errors.front());
    // The host goes before the Owner it works on.
    Host.reset();
    delete Owner;
    Owner = nullptr;
    // Both handlers capture this fixture, so they must not stay set once it is gone.
    Application()->OnIdle = nullptr;
    Application()->OnException = nullptr;
    GlobalVars() = *FSavedSettings;
    FinalizeVcl();
    olva::win::ResetWindowSystem();
    FFeed.reset(); // after every device that read it has closed
    // The override refers to the clock, so it has to end first.
    ClockOverride.reset();
    Clock.reset();
    std::filesystem::remove_all(Scratch);
}

void ToolTest::UseCapture(const TSignal& Input) {
    FFeed.reset();
    const std::string path = Scratch + "capture-in.raw";
    // Writes the floats as raw bytes, 4 for each. The unnamed stream closes at the end of this
    // statement, so the file is complete before a device can read it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(Input.Samples.data()),
               std::streamsize(Input.Samples.size() * 4));
    CaptureFrom(path);
}

void ToolTest::LoopCapture(const TSignal& Input) {
    // The old feed must be gone before the new one is made, because both use the same path.
    FFeed.reset();
    FFeed =
        std::make_unique<TCaptureFeed>(Scratch + "capture-in.pipe", TCaptureFeed::Repeating(Input.Samples));
    CaptureFrom(FFeed->Path());
}

// Needs LoopCapture before it, since a plain capture file has no feed to play into.
void ToolTest::CueCapture(const TSignal& Input) {
    ASSERT_NE(FFeed, nullptr) << "the input is not fed through a pipe";
    FFeed->Play(TCaptureFeed::Once(Input.Samples));
}

// 96000 values are one second: 48000 frames of two channels.
double ToolTest::CaptureFedSeconds() const {
    return FFeed ? double(FFeed->ValuesFed()) / (48000.0 * 2) : 0.0;
}

// SDL reads these when it opens a device, so a later change does not reach one already open. The
// delay of 1 ms lets the disk driver deliver sound faster than real time.
void ToolTest::CaptureFrom(const std::string& Path) {
    Environment.Set("SDL_AUDIODRIVER", "disk");
    Environment.Set("SDL_DISKAUDIOFILEIN", Path);
    Environment.Set("SDL_DISKAUDIOFILE", Scratch + "capture-out.raw");
    Environment.Set("SDL_DISKAUDIODELAY", "1");
}

void ToolTest::Pump() {
    Application()->ProcessMessages();
}

// Moves in steps of at most 5 ms and handles messages after each, so timers fire close to their
// time: 12 ms becomes 5, 5 and 2.
void ToolTest::Advance(int Ms) {
    while (Ms > 0) {
        const int step = std::min(Ms, 5);
        Clock->Advance(std::uint64_t(step));
        Pump();
        Ms -= step;
    }
}

// Measures real time, because the test clock moves only when told to. Done is asked before the
// deadline is checked, so it gets at least one chance even with a timeout of 0, and the short
// sleep leaves time to other threads.
bool WaitFor(const std::function<bool()>& Done, const std::function<void()>& Pump, int TimeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
    for (;;) {
        Pump();
        if (Done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool ToolTest::PumpUntil(const std::function<bool()>& Done, int TimeoutMs) {
    return WaitFor(
        Done, [this] { Pump(); }, TimeoutMs);
}

void ToolTest::OpenDocument(int Rate, int Channels, double Seconds, double Cursor) {
    TAudioEditor2& editor = Host->Editor();
    editor.New(Rate, Channels);
    editor.PutSamples(std::vector<float>(std::size_t(Seconds * Rate) * std::size_t(Channels), 0.0f));
    editor.Position().SetSelection(0);
    editor.Position().SetCursor(std::int64_t(Cursor * Rate));
}

TCustomForm* ToolTest::ActiveForm() const {
    return Screen()->ActiveForm();
}

// Pending messages and painting are finished before the window is saved, so the picture shows its
// current state. A picture that cannot be saved fails the test but does not stop it.
void ToolTest::Picture(TCustomForm* Form, const std::string& Folder, const std::string& Name) {
    const std::string folder = std::string(OlvaTestOutputPath()) + "/" + Folder;
    std::filesystem::create_directories(folder);
    Pump(); // the child windows paint what changed
    Form->Update();
    EXPECT_TRUE(olva::win::SaveWindowPng(Form->Handle(), folder + "/" + Name + ".png")) << Name;
}

} // namespace tool_test
