// The recording window on SDL's disk driver: its controls after showing, recording with pause and resume,
// the time display and the countdown on the manual clock, recording without silence on a synthetic
// input, the level meters, a capture device that goes away, and the device list.
#include "ToolTestSupport.h"

#include "acm/AudioControlSource.h"
#include "audio/devices/AudioRecord2.h"
#include "audio/devices/CaptureHub.h"
#include "platform/gdi/GdiControlsFlat.h"
#include "platform/gdi/Surface.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Numerics.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/ActionList.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/Timer.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinUser.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinGauge.h"
#include "skin/controls/SkinTrackBar.h"
#include "source/GlobalVars.h"
#include "source/SettingsFile.h"
#include "source/controls/LoudnessReadout.h"
#include "source/recording/RecordControlForm.h"
#include "source/recording/RecordingSkin.h"
#include "tests/source/AppTestSupport.h"
#include "tests/source/WindowTextContrast.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScreenDensityScope.h"
#include "tests/support/SmallFileSystem.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/stat.h>

namespace record_control_form_test {

using namespace tool_test;

class RecordControlForm : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        // Only now is the test's own folder known.
        Target = Scratch + "Recording.wav";
    }
    void TearDown() override {
        delete Form;
        Form = nullptr;
        ToolTest::TearDown();
    }

    // The window as the record command makes it, shown without a modal loop so the test drives it.
    void ShowWindow(int Rate = 48000, int Channels = 2) {
        GlobalVars().RecordingFile = Target;
        Form = TCustomForm::New<TRecordControlForm>(Owner);
        Form->SetLeft(140);
        Form->SetTop(100);
        Form->RecordSampleRate = Rate;
        Form->RecordChannels = Channels;
        Form->Show();
        Pump();
        Update();
    }
    void Update() { Form->ActionList->UpdateActions(); }
    std::int64_t Captured() const { return Form->AudioRecord->FramesCaptured(); }
    // Records until the recorder has taken `Seconds` from the device.
    void RecordFor(double Seconds) {
        ASSERT_TRUE(PumpUntil([&] { return Captured() >= std::int64_t(Seconds * Form->RecordSampleRate); }));
    }
    void Record() {
        Form->ActionRecord->Execute();
        Update();
    }
    void Pause() {
        Form->ActionPause->Execute();
        Update();
    }

    std::string Target;
    TRecordControlForm* Form = nullptr;
};

TEST_F(RecordControlForm, ShowsTheConsoleReadyWithTheDeviceAndItsLine) {
    LoopCapture(TSignal().Tone(1, 440, 0.5));
    ShowWindow();
    // As on a busy machine, the test looks late: the device has read five rounds of the input first.
    ASSERT_TRUE(PumpUntil([&] { return CaptureFedSeconds() > 5; }));
    EXPECT_EQ(Form->Caption(), "Recording");
    ASSERT_EQ(Form->ComboBoxDevice->Items()->Count(), 1);
    EXPECT_EQ(Form->ComboBoxDevice->ItemIndex(), 0);
    EXPECT_EQ(Form->DeviceNumberOf(0), 1);
    ASSERT_EQ(Form->ComboBoxMixer->Items()->Count(), 1);
    EXPECT_EQ(Form->ComboBoxMixer->ItemIndex(), 0);
    EXPECT_EQ(Form->ImageSliderVolume->Value(), 65535);
    EXPECT_EQ(Form->LabelCurrent->Caption(), "100 %");
    EXPECT_EQ(Form->LabelLabelStatus->Caption(), "[ Ready ]");
    EXPECT_EQ(Form->LabelTime->Caption(), "00:00:00:000");
    EXPECT_TRUE(Form->ActionRecord->Enabled());
    EXPECT_FALSE(Form->ActionPause->Enabled());
    EXPECT_FALSE(Form->ActionKeep->Enabled());
    EXPECT_FALSE(Form->LabelRecordingStops->Visible());
    EXPECT_FALSE(Form->LabelRecordingTimer->Visible());
    EXPECT_TRUE(Form->LabelAdjustInVista->Visible());
    EXPECT_TRUE(Boxes.empty());
    // The volume fader sets the line's volume and shows it in percent.
    Form->ImageSliderVolume->SetValue(32768);
    EXPECT_EQ(Form->LabelCurrent->Caption(), "50 %");
    EXPECT_EQ(Form->AudioRecord->GetLineVolume(), 32768);
    // The meters follow the input.
    ASSERT_TRUE(PumpUntil([&] { return Form->skSkinGaugeLeft->Value() > 10000; }));
    Picture(Form, "recording", "recording-ready");
}

// At a denser screen the clock's digits grow with the window, as every other text of it does: a clock
// kept at 30 pixels would be half as tall for the eye at 200 % and leave its box half empty.
TEST_F(RecordControlForm, TheClockGrowsWithTheScreensDensity) {
    struct TCase {
        int Dpi;
        int FontHeight; // the clock's font, in pixels of the screen
    };
    const TCase cases[] = {{96, -30}, {144, -45}, {192, -60}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Dpi);
        TScreenDensityScope density(c.Dpi);
        ShowWindow();
        EXPECT_EQ(Form->LabelTime->Font()->Height(), c.FontHeight);
        // The digits fill their box as they do at 96 dpi: their height against the box's.
        EXPECT_EQ(Form->LabelTime->Height(), MulDiv(36, c.Dpi, 96));
        EXPECT_EQ(Form->LabelTime->Width(), MulDiv(296, c.Dpi, 96));
        delete Form;
        Form = nullptr;
    }
}

// The console's dark runs to the window's foot: no light band under it. The plain controls on it (the
// foot's buttons, the device and line boxes and the list a box drops) draw in its colours, their texts
// reading on them.
TEST_F(RecordControlForm, TheConsoleReachesTheFootAndItsPlainControlsTakeItsLook) {
    LoopCapture(TSignal().Tone(1, 440, 0.5));
    ShowWindow();
    Form->Update();
    const std::shared_ptr<TSurface> image = olva::win::WindowImage(Form->Handle());
    RECT frame{};
    ::GetWindowRect(Form->Handle(), &frame);
    auto at = [&](TControl* Control, int X, int Y) {
        const POINT p = Control->ClientToScreen(POINT{X, Y});
        return PixelToColorRef(image->Pixel(p.x - frame.left, p.y - frame.top));
    };
    const COLORREF console = ColorToRGB(recording_skin::ConsoleColor);
    // The bottom rows of the client area, left of the buttons and between them, are the console's.
    const int foot = Form->ClientHeight();
    for (int y : {foot - 2, foot - 10, Form->ButtonKeep->Top() + 10, Form->ButtonKeep->Top() - 6})
        for (int x : {4, 100, 300, Form->ButtonKeep->Left() - 3, Form->ButtonDiscard->Left() - 3})
            EXPECT_EQ(at(Form, x, y), console) << x << ", " << y;
    // Buttons, boxes and the dropped list are dark with light texts.
    auto light = [](COLORREF C) { return (GetRValue(C) + GetGValue(C) + GetBValue(C)) / 3; };
    for (TControl* control : std::initializer_list<TControl*>{Form->ButtonDiscard, Form->ButtonHelp,
                                                              Form->ComboBoxDevice, Form->ComboBoxMixer}) {
        const COLORREF ground = at(control, 6, control->Height() - 5);
        EXPECT_LT(light(ground), 60) << control->Name();
        const app_test::TTextContrast text = app_test::MeasureTextIn(Form->Handle(), [&] {
            const POINT p = control->ClientToScreen(POINT{4, 4});
            return RECT{p.x - frame.left, p.y - frame.top, p.x - frame.left + control->Width() - 24,
                        p.y - frame.top + control->Height() - 8};
        }());
        EXPECT_GE(text.Ratio, 7.0) << control->Name();
    }
    Form->ComboBoxDevice->SetDroppedDown(true);
    Pump();
    TCustomListBox* list = Form->ComboBoxDevice->DropDownList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(ColorToRGB(list->Color()), ColorToRGB(Form->ComboBoxDevice->Color()));
    Form->ComboBoxDevice->SetDroppedDown(false);
}

// The console is drawn in the flat look of the other windows: the focused Record button shows the
// accent ring of a flat button and no dotted rectangle, its record mark is one solid red without a
// highlight, and the fader's cap is one flat colour, not a shaded metal cap with ridges. The picture
// "recording/recording-flat-focused.png" shows it.
TEST_F(RecordControlForm, TheConsoleIsDrawnInTheFlatLookOfTheOtherWindows) {
    LoopCapture(TSignal().Tone(1, 440, 0.5));
    ShowWindow();
    Form->ButtonRecord->SetFocus();
    Pump();
    ASSERT_TRUE(Form->ButtonRecord->Focused());
    Picture(Form, "recording", "recording-flat-focused");
    const std::shared_ptr<TSurface> image = olva::win::WindowImage(Form->Handle());
    RECT frame{};
    ::GetWindowRect(Form->Handle(), &frame);
    auto at = [&](TControl* Control, int X, int Y) {
        const POINT p = Control->ClientToScreen(POINT{X, Y});
        return PixelToColorRef(image->Pixel(p.x - frame.left, p.y - frame.top)) & 0xFFFFFF;
    };
    const flat_look::TFlatColors flat = flat_look::FlatColorsOn(ColorToRGB(recording_skin::ConsoleColor),
                                                                ColorToRGB(recording_skin::ConsoleTextColor));
    TControl* record = Form->ButtonRecord;
    const int w = record->Width(), h = record->Height();
    // The ring: the border and the pixel inside it, along the straight parts of every side.
    for (const auto& [x, y] : {std::pair{0, h / 2},
                               {1, h / 2},
                               {w - 1, h / 2},
                               {w - 2, h / 2},
                               {w / 2, 0},
                               {w / 2, 1},
                               {w / 2, h - 1},
                               {w / 2, h - 2}})
        EXPECT_EQ(at(record, x, y), recording_skin::FocusRingColor() & 0xFFFFFF) << x << ", " << y;
    // It stands out 3:1 from the border of a button without the focus and from the face.
    EXPECT_GE(flat_look::ContrastRatio(recording_skin::FocusRingColor(), flat.Border), 3.0);
    EXPECT_GE(flat_look::ContrastRatio(recording_skin::FocusRingColor(),
                                       at(Form->ButtonRWSSettings, 0, Form->ButtonRWSSettings->Height() / 2)),
              3.0);
    EXPECT_GE(flat_look::ContrastRatio(recording_skin::FocusRingColor(), at(record, 4, 4)), 3.0);
    // No dotted rectangle: the rows and columns just inside the ring are the face alone.
    const COLORREF face = at(record, 4, 4);
    for (int x = 4; x < w - 4; ++x)
        for (int y : {3, 4, h - 5, h - 4})
            EXPECT_EQ(at(record, x, y), face) << x << ", " << y;
    for (int y = 4; y < h - 4; ++y)
        for (int x : {3, 4, w - 5, w - 4})
            EXPECT_EQ(at(record, x, y), face) << x << ", " << y;
    // The record mark above the caption: red and its smoothed edge only, no light highlight on it.
    int red = 0;
    for (int y = 4; y < h / 2; ++y)
        for (int x = 4; x < w - 4; ++x) {
            const COLORREF c = at(record, x, y);
            if (GetRValue(c) < 150) continue;
            ++red;
            EXPECT_LT(GetGValue(c), 0x60) << x << ", " << y;
        }
    EXPECT_GT(red, 50);
    // The fader's cap: its light grey is one colour from its top to its foot.
    TControl* fader = Form->ImageSliderVolume;
    std::vector<COLORREF> cap;
    for (int y = 0; y < fader->Height(); ++y) {
        const COLORREF c = at(fader, fader->Width() / 2, y);
        const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
        if (r > 120 && std::abs(r - g) < 12 && std::abs(g - b) < 12) cap.push_back(c);
    }
    ASSERT_GE(cap.size(), 8u);
    for (COLORREF c : cap)
        EXPECT_EQ(c, cap.front());
}

// A click on Record starts the recording and takes Record away, and a click on Pause takes Pause away:
// the keys never go with them. They go to the button that carries on (Pause while recording, Record to
// resume), whose accent ring shows on the screen, so that a keyboard user sees where Space and Enter act.
// The pictures "recording/recording-focus-after-<click>.png" show it.
TEST_F(RecordControlForm, AfterAClickTheButtonThatCarriesOnHoldsTheKeysAndShowsItsRing) {
    LoopCapture(TSignal().Tone(1, 440, 0.5));
    ShowWindow();
    ASSERT_EQ(GetActiveWindow(), Form->Handle()) << "the window the user works in";
    ASSERT_TRUE(Form->ButtonRecord->Focused());
    const struct {
        const char* Name;
        TControl* Clicked;
        TWinControl* Carrier;
        bool Recording;
    } clicks[] = {{"record", Form->ButtonRecord, Form->ButtonPause, true},
                  {"pause", Form->ButtonPause, Form->ButtonRecord, false},
                  {"resume", Form->ButtonRecord, Form->ButtonPause, true}};
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.Name);
        app_test::ClickOn(click.Clicked);
        // The window's idle update (the program's loop runs it once the click is handled; this fixture's
        // idle answers the boxes instead) takes the clicked button away and hands the keys on.
        ASSERT_TRUE(PumpUntil([&] {
            Form->UpdateActions();
            return Form->Recording == click.Recording && click.Carrier->Focused();
        })) << "recording "
            << Form->Recording << ", the keys with "
            << (FindControl(GetFocus()) != nullptr ? FindControl(GetFocus())->Name() : std::string("none"));
        EXPECT_FALSE(click.Clicked->Enabled());
        EXPECT_EQ(GetFocus(), click.Carrier->Handle());
        // The ring: the border and the pixel inside it, along the straight parts of every side, in one colour
        // that stands out 3:1 from the border of a button without the focus (Settings) and from the face;
        // where the button was clicked none. The faces fade over 20 ms of the window's clock.
        const auto pixelOf = [&](TControl* AButton, int x, int y) {
            const std::shared_ptr<TSurface> image = olva::win::WindowImage(Form->Handle());
            RECT frame{};
            ::GetWindowRect(Form->Handle(), &frame);
            const POINT p = AButton->ClientToScreen(POINT{x, y});
            return COLORREF(PixelToColorRef(image->Pixel(p.x - frame.left, p.y - frame.top)) & 0xFFFFFF);
        };
        const auto ringPixels = [&](TControl* AButton, COLORREF ARing) {
            const int w = AButton->Width(), h = AButton->Height();
            int ring = 0;
            for (const auto& [x, y] : {std::pair{0, h / 2},
                                       {1, h / 2},
                                       {w - 1, h / 2},
                                       {w - 2, h / 2},
                                       {w / 2, 0},
                                       {w / 2, h - 2}})
                ring += pixelOf(AButton, x, y) == ARing ? 1 : 0;
            return ring;
        };
        TControl* unfocused = Form->ButtonRWSSettings;
        COLORREF ring = 0;
        EXPECT_TRUE(PumpUntil([&] {
            Advance(5);
            Form->Update();
            ring = pixelOf(click.Carrier, 0, click.Carrier->Height() / 2);
            return ring != pixelOf(unfocused, 0, unfocused->Height() / 2) &&
                   ringPixels(click.Carrier, ring) == 6;
        })) << "no focus ring on "
            << click.Carrier->Name() << ": " << ringPixels(click.Carrier, ring) << " of 6";
        const COLORREF border = pixelOf(unfocused, 0, unfocused->Height() / 2);
        const COLORREF face = pixelOf(click.Carrier, 4, click.Carrier->Height() / 2);
        EXPECT_GE(flat_look::ContrastRatio(ring, border), 3.0) << std::hex << ring << " against " << border;
        EXPECT_GE(flat_look::ContrastRatio(ring, face), 3.0) << std::hex << ring << " against " << face;
        EXPECT_EQ(ringPixels(click.Clicked, ring), 0) << click.Clicked->Name();
        Picture(Form, "recording", std::string("recording-focus-after-") + click.Name);
    }
}

TEST_F(RecordControlForm, PauseAndResumeRecordIntoOneFileAndTheClockLeavesThePauseOut) {
    LoopCapture(TSignal().Tone(1, 440, 0.5));
    ShowWindow();
    Record();
    EXPECT_TRUE(Form->Recording);
    EXPECT_FALSE(Form->NothingRecorded);
    EXPECT_EQ(Form->LabelLabelStatus->Caption(), "[ Recording ]");
    EXPECT_EQ(Form->LabelTime->Font()->Color(), TColor(RGB(255, 128, 64)));
    EXPECT_FALSE(Form->ActionRecord->Enabled());
    EXPECT_TRUE(Form->ActionPause->Enabled());
    EXPECT_TRUE(Form->ActionKeep->Enabled());
    RecordFor(0.3);
    Advance(1000);
    EXPECT_EQ(Form->LabelTime->Caption(), "00:00:01:000");
    Pause();
    const std::int64_t first = Captured();
    EXPECT_TRUE(Form->Paused);
    EXPECT_EQ(Form->LabelLabelStatus->Caption(), "[ Paused ]");
    EXPECT_TRUE(Form->ActionRecord->Enabled());
    Advance(3000); // the pause: the display stands still
    EXPECT_EQ(Form->LabelTime->Caption(), "00:00:01:000");

    Record(); // resumes into the same file
    EXPECT_TRUE(Form->Recording);
    EXPECT_EQ(Form->LabelTime->Font()->Color(), TColor(clWhite));
    RecordFor(0.2);
    Advance(520);
    EXPECT_EQ(Form->LabelTime->Caption(), "00:00:01:520");
    Form->ActionKeep->Execute();
    EXPECT_EQ(Form->ModalResult(), mrOk);
    EXPECT_FALSE(Form->Recording);
    EXPECT_FALSE(Form->AudioRecord->Recording());
    EXPECT_EQ(Form->LabelTime->Caption(), "00:00:00:000");

    // Every frame taken from the device, before and after the pause, is in the file.
    const TSound sound = ReadSound(Target);
    EXPECT_EQ(sound.SampleRate, 48000);
    EXPECT_EQ(sound.Channels, 2);
    EXPECT_EQ(std::int64_t(sound.Samples.size() / 2), first + Captured());
    EXPECT_NEAR(PeakBetween(sound, 0, Seconds(sound)), 0.5, 0.01);
}

TEST_F(RecordControlForm, RecordsInTheFormatItWasGiven) {
    UseCapture(TSignal().Tone(4, 440, 0.5));
    ShowWindow(22050, 1);
    Record();
    RecordFor(0.4);
    Form->ActionKeep->Execute();
    const TSound sound = ReadSound(Target);
    EXPECT_EQ(sound.SampleRate, 22050);
    EXPECT_EQ(sound.Channels, 1);
    EXPECT_EQ(std::int64_t(sound.Samples.size()), Captured());
    EXPECT_GE(Seconds(sound), 0.4);
}

// Delete asks before it throws a recording away, as Escape does: Cancel leaves it, Discard deletes it.
TEST_F(RecordControlForm, DeleteWhilePausedAsksThenDeletesTheFileAndDisablesKeep) {
    UseCapture(TSignal().Tone(4, 440, 0.5));
    ShowWindow();
    Record();
    RecordFor(0.2);
    Pause();
    EXPECT_TRUE(Form->ActionKeep->Enabled());
    const std::int64_t recorded = Captured();
    BoxAnswers = {mrCancel};
    Form->ActionDelete->Execute();
    Update();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].rfind("Do you want to discard the recording?", 0), 0u) << Boxes[0];
    EXPECT_TRUE(Form->Paused);
    EXPECT_TRUE(Form->ActionKeep->Enabled());
    EXPECT_EQ(std::int64_t(ReadSound(Target).Samples.size() / 2), recorded) << "Cancel kept it whole";
    BoxAnswers = {mrYes};
    Form->ActionDelete->Execute();
    Update();
    EXPECT_EQ(Boxes.size(), 2u);
    EXPECT_FALSE(FileExists(Target));
    EXPECT_FALSE(Form->ActionKeep->Enabled());
    EXPECT_FALSE(Form->Paused);
    EXPECT_EQ(Form->LabelLabelStatus->Caption(), "[ Ready ]");
    // A new start makes a new file.
    Record();
    RecordFor(0.1);
    Form->ActionKeep->Execute();
    EXPECT_EQ(std::int64_t(ReadSound(Target).Samples.size() / 2), Captured());
}

TEST_F(RecordControlForm, WithoutSilenceTheLongGapsAreLeftOut) {
    // Silence while the window comes up, however long it takes; once the recording runs, two tones with a
    // long gap between, then silence.
    LoopCapture(TSignal().Silence(0.1));
    ShowWindow();
    Form->CheckRecordingWithoutSilence->SetChecked(true);
    EXPECT_TRUE(GlobalVars().AccuEnabled);
    Record();
    CueCapture(TSignal().Tone(0.3, 500, 0.5).Silence(1).Tone(0.3, 500, 0.5));
    // Ten seconds reach past the second tone and its release.
    RecordFor(10);
    Form->ActionKeep->Execute();
    const TSound sound = ReadSound(Target);
    // Kept: each tone with the release time (300 ms) of silence after it.
    EXPECT_NEAR(Seconds(sound), 1.2, 0.05);
    EXPECT_GT(PeakBetween(sound, 0.02, 0.28), 0.45);
    EXPECT_LT(PeakBetween(sound, 0.35, 0.58), 0.01);
    EXPECT_GT(PeakBetween(sound, 0.62, 0.88), 0.45);
    EXPECT_LT(PeakBetween(sound, 0.95, 1.15), 0.01);
}

// The recording window's clock for a sound's length: hours, minutes, seconds and milliseconds.
std::string ClockText(const TSound& Sound) {
    const auto ms =
        std::int64_t(Sound.Samples.size() / std::size_t(Sound.Channels)) * 1000 / Sound.SampleRate;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d:%03d", int(ms / 3600000), int(ms / 60000 % 60),
                  int(ms / 1000 % 60), int(ms % 1000));
    return text;
}

TEST_F(RecordControlForm, ALostDeviceEndsTheRecordingWithAMessageAndKeepsEveryBlock) {
    UseCapture(TSignal().Tone(8, 440, 0.5));
    ShowWindow();
    Record();
    RecordFor(0.5);
    TCaptureHub::DeviceLost("");
    Update();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0], "The recording device is no longer available. The recording has ended; what was "
                        "recorded until then is kept.");
    EXPECT_FALSE(Form->Recording);
    EXPECT_FALSE(Form->Paused);
    EXPECT_FALSE(Form->AudioRecord->Recording());
    EXPECT_EQ(Form->LabelLabelStatus->Caption(), "[ Ready ]");
    EXPECT_TRUE(Form->ActionKeep->Enabled());
    // The file is complete, with every frame the device delivered, and the clock says how long it is.
    const TSound sound = ReadSound(Target);
    EXPECT_EQ(std::int64_t(sound.Samples.size() / 2), Captured());
    EXPECT_GE(Seconds(sound), 0.5);
    EXPECT_EQ(Form->LabelTime->Caption(), ClockText(sound));
}

// A disk that fills during a recording ends it as a lost device does: the reason is said, the file is
// completed with every whole frame that reached the disk, and Keep takes it. A real full disk where this
// process may mount a small one; a file-size limit, which stops the writes the same way, elsewhere.
TEST_F(RecordControlForm, AFullDiskEndsTheRecordingAndKeepsWhatReachedIt) {
    constexpr std::size_t diskBytes = 512 * 1024; // under three seconds at 48,000 Hz in stereo
    TSmallFileSystem disk(Scratch + "small-disk", diskBytes);
    std::unique_ptr<TFileSizeLimit> limit;
    if (disk.Mounted()) {
        Target = disk.Folder() + "/Recording.wav";
    } else {
        ::mkdir(disk.Folder().c_str(), 0700);
        limit = std::make_unique<TFileSizeLimit>(diskBytes);
    }
    LoopCapture(TSignal().Tone(1, 440, 0.5));
    ShowWindow();
    Record();
    ASSERT_TRUE(PumpUntil([&] { return !Boxes.empty(); })) << "the disk never filled";
    Update();
    limit.reset();
    ASSERT_EQ(Boxes.size(), 1u);
    const std::string said = "Cannot write \"" + Target + "\": ";
    const std::string kept = " The recording has ended; what was recorded until then is kept.";
    EXPECT_EQ(Boxes[0].substr(0, said.size()), said) << Boxes[0];
    ASSERT_GE(Boxes[0].size(), said.size() + kept.size());
    EXPECT_EQ(Boxes[0].substr(Boxes[0].size() - kept.size()), kept) << Boxes[0];
    if (disk.Mounted()) {
        EXPECT_EQ(Boxes[0], said + "No space left on device." + kept);
    }
    EXPECT_FALSE(Form->Recording);
    EXPECT_FALSE(Form->AudioRecord->Recording());
    EXPECT_EQ(Form->LabelLabelStatus->Caption(), "[ Ready ]");
    EXPECT_TRUE(Form->ActionKeep->Enabled());

    // A complete file of the tone, as long as the disk could hold in whole frames.
    const TSound sound = ReadSound(Target);
    EXPECT_EQ(sound.SampleRate, 48000);
    EXPECT_EQ(sound.Channels, 2);
    const double heldSeconds = double(diskBytes) / (48000 * 4);
    EXPECT_GT(Seconds(sound), heldSeconds * 0.8);
    EXPECT_LE(Seconds(sound), heldSeconds);
    EXPECT_NEAR(PeakBetween(sound, 0, Seconds(sound)), 0.5, 0.01);
    EXPECT_LE(std::filesystem::file_size(Target), diskBytes);
    // The clock reads what is kept, not zero.
    EXPECT_EQ(Form->LabelTime->Caption(), ClockText(sound));

    // Record does not start the file anew without asking: Cancel leaves what was recorded as it is.
    Boxes.clear();
    BoxAnswers = {mrCancel};
    Record();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(
        Boxes[0].rfind("The recording that ended is still here, and recording again would replace it.", 0),
        0u)
        << Boxes[0];
    EXPECT_FALSE(Form->Recording);
    EXPECT_EQ(ReadSound(Target).Samples, sound.Samples);

    Boxes.clear();
    Form->ActionKeep->Execute();
    EXPECT_EQ(Form->ModalResult(), mrOk);
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(ReadSound(Target).Samples.size(), sound.Samples.size());
    std::filesystem::remove(Target);
}

// After a recording ended by itself (here the device lost), Record asks before it would replace it, with
// buttons that say what they do: Cancel leaves it, Keep keeps it as the window's Keep does, Replace
// records anew into the file.
TEST_F(RecordControlForm, RecordAfterARecordingEndedByItselfAsksBeforeReplacingIt) {
    LoopCapture(TSignal().Tone(1, 440, 0.5));
    for (int answer : {mrCancel, mrNo, mrYes}) {
        SCOPED_TRACE(answer);
        ShowWindow();
        Record();
        RecordFor(0.3);
        TCaptureHub::DeviceLost("");
        Update();
        const TSound before = ReadSound(Target);
        ASSERT_GE(Seconds(before), 0.3);
        Boxes.clear();
        BoxAnswers = {answer};
        Record();
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_NE(
            Boxes[0].find("Replace throws it away and records anew, Keep puts it into the document, and "
                          "Cancel leaves it as it is."),
            std::string::npos)
            << Boxes[0];
        if (answer == mrYes) {
            EXPECT_TRUE(Form->Recording);
            const std::int64_t from = Captured();
            RecordFor(double(from) / 48000 + 0.1);
            Form->ActionKeep->Execute();
            EXPECT_EQ(std::int64_t(ReadSound(Target).Samples.size() / 2), Captured());
        } else {
            EXPECT_FALSE(Form->Recording);
            EXPECT_EQ(Form->ModalResult(), answer == mrNo ? mrOk : mrNone);
            EXPECT_EQ(ReadSound(Target).Samples, before.Samples);
        }
        delete Form;
        Form = nullptr;
    }
}

// While it records, the file on the disk is a WAV file whose header is brought up to date every two
// seconds of sound: read then (as after a crash), it holds exactly the sound up to the last update, the
// start of what the finished recording holds.
TEST_F(RecordControlForm, WhileRecordingTheFileReadsExactlyUpToItsLastHeaderUpdate) {
    LoopCapture(TSignal().Tone(1, 440, 0.5));
    ShowWindow();
    Record();
    // The size the data chunk states (the header keeps room for the sizes a file past 4 GB takes first).
    const auto dataBytes = [&] {
        const std::string bytes = ReadFileBytes(Target).value_or("");
        const std::size_t data = bytes.find("data");
        return data == std::string::npos || bytes.size() < data + 8
                   ? 0u
                   : std::uint32_t(std::uint8_t(bytes[data + 4])) |
                         std::uint32_t(std::uint8_t(bytes[data + 5])) << 8 |
                         std::uint32_t(std::uint8_t(bytes[data + 6])) << 16 |
                         std::uint32_t(std::uint8_t(bytes[data + 7])) << 24;
    };
    ASSERT_TRUE(PumpUntil([&] { return dataBytes() > 0; })) << "the header was never brought up to date";
    const TSound early = ReadSound(Target);
    EXPECT_TRUE(Form->Recording);
    EXPECT_EQ(early.Samples.size() % (48000 * 2 * 2), 0u) << "an update every two seconds of sound";
    ASSERT_FALSE(early.Samples.empty());
    Form->ActionKeep->Execute();
    const TSound whole = ReadSound(Target);
    ASSERT_GT(whole.Samples.size(), early.Samples.size());
    EXPECT_TRUE(std::equal(early.Samples.begin(), early.Samples.end(), whole.Samples.begin()));
}

// A press of Record that cannot record says why and leaves the window ready: without a device to record
// from, in the words of the window's own check; with a device that does not open, or a file that cannot
// be made, with the reason after the window's own words.
TEST_F(RecordControlForm, AFailedStartSaysWhyAndLeavesTheWindowReady) {
    enum TWhy { NoDevice, DeviceDoesNotOpen, NoFile };
    struct Case {
        const char* Name;
        TWhy Why;
        std::string Box;
    };
    std::ofstream(Scratch + "blocked") << "a file where a folder would go";
    for (const Case& c :
         {Case{"no device", NoDevice, "No Line In detected. Please check the audio device."},
          Case{"device does not open", DeviceDoesNotOpen, "Error when start recording.\r\n\r\n"},
          Case{"no file", NoFile, "Error when start recording.\r\n\r\n"}}) {
        SCOPED_TRACE(c.Name);
        Boxes.clear();
        UseCapture(TSignal().Silence(1));
        if (c.Why == DeviceDoesNotOpen) Environment.Set("SDL_DISKAUDIOFILEIN", Scratch + "no such input.raw");
        ShowWindow();
        if (c.Why == NoDevice) Form->AudioRecord->SetDevice(0);
        if (c.Why == NoFile) GlobalVars().RecordingFile = Scratch + "blocked/Recording.wav";
        Record();
        ASSERT_EQ(Boxes.size(), 1u);
        if (c.Why == NoDevice) {
            EXPECT_EQ(Boxes[0], c.Box);
            EXPECT_FALSE(FileExists(Target)); // nothing was started
        } else {
            EXPECT_EQ(Boxes[0].substr(0, c.Box.size()), c.Box);
            EXPECT_GT(Boxes[0].size(), c.Box.size()) << "the reason follows";
        }
        EXPECT_FALSE(Form->Recording);
        EXPECT_TRUE(Form->NothingRecorded);
        EXPECT_FALSE(Form->ActionKeep->Enabled());
        EXPECT_EQ(Form->LabelLabelStatus->Caption(), "[ Ready ]");
        delete Form;
        Form = nullptr;
        DeleteFile(Target);
    }
}

TEST_F(RecordControlForm, TheMetersJumpWithEachBlockFallBetweenAndWarnAboveTheirTop) {
    LoopCapture(TSignal().Tone(1, 440, 1.0));
    ShowWindow();
    Form->TimerDeLevel->SetEnabled(false); // the meters stand while the test reads them
    ASSERT_TRUE(PumpUntil([&] { return Form->deAudioControlSource->LeftPeak() > 32512; }));
    EXPECT_EQ(Form->skSkinGaugeLeft->Value(), 32512); // the gauge's top
    EXPECT_EQ(Form->skSkinGaugeRight->Value(), 32512);
    Form->TimerDeLevel->SetEnabled(true);
    Form->TimerDeLevelTimer(Form->TimerDeLevel);
    EXPECT_TRUE(Form->LabelHigh->Visible());
    EXPECT_EQ(Form->skSkinGaugeLeft->Value(), 32512 - 500);
    Picture(Form, "recording", "recording-too-high");
}

// With Loudness Readout on, the short-term loudness of what comes in shows under the meters: a 1 kHz tone
// at -23 dBFS in both channels reads -23 LUFS once 3 s of it have come in. Off, the readout is hidden.
TEST_F(RecordControlForm, TheLoudnessReadoutShowsTheInputsShortTermLoudness) {
    Environment.Set("XDG_CONFIG_HOME", Scratch + "config"); // the settings file of the test's own
    LoopCapture(TSignal().Tone(1, 1000, std::pow(10.0, -23.0 / 20)));
    ShowWindow();
    EXPECT_FALSE(Form->LoudnessReadout->Visible());
    delete Form;
    Form = nullptr;
    WriteSettingBool("System", "LoudnessReadout", true);
    ShowWindow();
    EXPECT_TRUE(Form->LoudnessReadout->Visible());
    // The readout's caption reads "-23.0 LUFS".
    const auto loudness = [&] { return std::strtod(Form->LoudnessReadout->Caption().c_str(), nullptr); };
    EXPECT_TRUE(PumpUntil([&] { return std::fabs(loudness() + 23) < 0.2; }))
        << Form->LoudnessReadout->Caption();
    EXPECT_NE(Form->LoudnessReadout->Caption().find(" LUFS"), std::string::npos);
}

TEST_F(RecordControlForm, TheDeviceListSelectsByDeviceNumberAndSwitchesByIt) {
    UseCapture(TSignal().Silence(2));
    ShowWindow();
    // Devices that cannot record are not listed, so items and numbers part ways.
    TComboBox* devices = Form->ComboBoxDevice;
    devices->Items()->Clear();
    for (int number : {2, 3, 5})
        devices->Items()->AddObject("Device " + std::to_string(number),
                                    reinterpret_cast<TObject*>(std::intptr_t(number)));
    struct Case {
        int Current, Item;
    };
    for (Case c : {Case{2, 0}, Case{3, 1}, Case{5, 2}, Case{4, -1}, Case{0, -1}}) {
        Form->SelectDeviceItem(c.Current);
        EXPECT_EQ(devices->ItemIndex(), c.Item) << "device " << c.Current;
    }
    devices->SetItemIndex(1);
    EXPECT_EQ(Form->DeviceNumberOf(devices->ItemIndex()), 3);
}

TEST_F(RecordControlForm, WithoutACaptureDeviceTheWindowOpensAndSaysWhy) {
    Environment.Set("SDL_AUDIODRIVER", "no-such-driver"); // no audio system at all
    ShowWindow();
    EXPECT_EQ(Form->ComboBoxDevice->Items()->Count(), 0);
    EXPECT_EQ(Form->ComboBoxMixer->Items()->Count(), 0);
    // Said once, as it opened: Record is disabled, and a press neither says it again nor records.
    EXPECT_EQ(Boxes, (std::vector<std::string>{"No Line In detected. Please check the audio device."}));
    EXPECT_FALSE(Form->ButtonRecord->Enabled());
    Record();
    EXPECT_EQ(Boxes.size(), 1u);
    // A timed start, which no press began, says why it did not record.
    Form->AutoStart = true;
    Form->AutoStartAt = Now();
    Form->TimerAutoStartTimer(nullptr);
    Update();
    EXPECT_EQ(Boxes.size(), 2u);
    EXPECT_FALSE(Form->Recording);
    EXPECT_FALSE(FileExists(Target)); // no file was made
}

// The mixer and the page on choosing the input start the desktop's programs; here scripts in their place
// write down what they were given.
TEST_F(RecordControlForm, TheMixerAndTheSourcePageOpenTheDesktopsPrograms) {
    UseCapture(TSignal().Silence(2));
    const std::string bin = Scratch + "bin/";
    std::filesystem::create_directories(bin);
    for (const char* program : {"pavucontrol", "xdg-open"}) {
        const std::string script = bin + program;
        std::ofstream(script) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << Scratch << program << ".args'\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }
    Environment.Set("PATH", bin + ":/usr/bin:/bin");
    ShowWindow();
    Form->ActionMixer->Execute();
    Form->LabelAdjustInVista->OnClick(Form->LabelAdjustInVista);
    auto argument = [&](const char* program) {
        std::string text;
        PumpUntil([&] {
            std::ifstream in(Scratch + program + ".args");
            text.assign(std::istreambuf_iterator<char>(in), {});
            return !text.empty();
        });
        return text;
    };
    EXPECT_EQ(argument("pavucontrol"), "--tab=4");
    EXPECT_EQ(argument("xdg-open"), GlobalVars().SupportWebPage + "recording-source/");
}

} // namespace record_control_form_test
