// The recording timer and the recording-without-silence settings: the dialogs' checks and pictures, the
// stop-after countdown on the manual clock (also when a tick comes late), a pause cancelling it, and a
// timed start on another day.
#include "ToolTestSupport.h"

#include "audio/devices/AudioRecord2.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/ActionList.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/DateTimePicker.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/RadioButton.h"
#include "source/GlobalVars.h"
#include "source/recording/RecordControlForm.h"
#include "source/recording/RecordingTimerForm.h"
#include "source/recording/RecordingWithoutSilenceForm.h"

#include <cmath>

namespace recording_timer_test {

using namespace tool_test;

// TDateTime counts in days, so durations here are fractions of a day: 90 * Second is 90/86400,
// which a time picker shows as 00:01:30.
constexpr double Second = 1.0 / 86400;

// Keeps one record form open for the length of a test, fed with a recorded tone instead of a
// microphone. The tests work it through its actions, while scripted steps fill in the modal timer
// dialog.
class RecordingTimer : public ToolTest {
protected:
    // The base goes first because it makes the Scratch folder, the manual clock and Owner, which
    // the lines below use. The capture input is chosen before the form exists, so any device the
    // form opens finds it.
    void SetUp() override {
        ToolTest::SetUp();
        UseCapture(TSignal().Tone(30, 440, 0.5));
        GlobalVars().RecordingFile = Scratch + "Recording.wav";
        Form = TCustomForm::New<TRecordControlForm>(Owner);
        Form->RecordSampleRate = 48000;
        Form->Show();
        Pump();
        Update();
    }
    // The form goes before the base tears down, while its Owner, the VCL, the clock and the
    // capture input still exist.
    void TearDown() override {
        delete Form;
        ToolTest::TearDown();
    }
    // Runs the actions' update handlers at once, so that the checks after a call see visible and
    // enabled states that match the form and need not wait for an idle moment.
    void Update() { Form->ActionList->UpdateActions(); }
    // Gives nullptr when the active window is missing or of another type. The steps assert on that
    // before they touch a control.
    TRecordingTimerForm* TimerDialog() const { return dynamic_cast<TRecordingTimerForm*>(ActiveForm()); }

    // The timer dialog filled in as a user would and confirmed; `Look` runs on it first.
    void SetTimer(bool Automatic, TDateTime Start, bool StopAfter, int DurationSeconds,
                  std::function<void(TRecordingTimerForm*)> Look = nullptr) {
        // The step has to be queued before Execute below: the dialog is modal, so Execute does not
        // return until it closes, and the idle handler of the base runs the step meanwhile. A
        // failed ASSERT leaves only this lambda, not the test.
        Then([=, this] {
            TRecordingTimerForm* dialog = TimerDialog();
            ASSERT_NE(dialog, nullptr);
            if (Look) Look(dialog);
            // During a recording both radio buttons are disabled and the choice of start is
            // locked, so it is left as the dialog set it.
            if (dialog->RadioButtonAutomatically->Enabled())
                (Automatic ? dialog->RadioButtonAutomatically : dialog->RadioButtonManually)
                    ->SetChecked(true);
            // Start goes whole into both pickers: the first is there for its day, the second for
            // its time of day.
            dialog->DateTimePickerAutomaticallyData->SetDate(Start);
            dialog->DateTimePickerAutomaticallyTime->SetTime(Start);
            dialog->CheckBoxStopAfter->SetChecked(StopAfter);
            // The picker holds a length as a time of day counted from midnight, so 10 seconds is
            // entered as 00:00:10.
            dialog->DateTimePickerWhenRecordingTime->SetTime(TDateTime(DurationSeconds * Second));
            dialog->ButtonStart->Click();
        });
        Form->ActionTimerRecord->Execute();
        Update();
    }

    // Made in SetUp and deleted in TearDown. It starts as nullptr, so deleting it is harmless if
    // SetUp did not get that far.
    TRecordControlForm* Form = nullptr;
};

// Opens the dialog twice, once idle and once during a recording, and cancels it both times, so
// nothing chosen in the first dialog may show in the second.
TEST_F(RecordingTimer, TheDialogFollowsItsChoicesAndLocksTheStartWhileRecording) {
    // The remembered duration has to fill the picker even while "stop after" is off: 90 seconds
    // must read 00:01:30 in the disabled field.
    GlobalVars().TimerRecordDuration = 90 * Second;
    Then([this] {
        TRecordingTimerForm* dialog = TimerDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Caption(), "Recording Timer ");
        EXPECT_TRUE(dialog->RadioButtonManually->Checked());
        EXPECT_FALSE(dialog->DateTimePickerAutomaticallyData->Enabled());
        EXPECT_FALSE(dialog->DateTimePickerWhenRecordingTime->Enabled());
        EXPECT_EQ(dialog->DateTimePickerWhenRecordingTime->DisplayText(), "00:01:30");
        // Changing the two choices must enable the fields that depend on them at once, with no
        // other event in between.
        dialog->RadioButtonAutomatically->SetChecked(true);
        dialog->CheckBoxStopAfter->SetChecked(true);
        EXPECT_TRUE(dialog->DateTimePickerAutomaticallyData->Enabled());
        EXPECT_TRUE(dialog->DateTimePickerAutomaticallyTime->Enabled());
        EXPECT_TRUE(dialog->DateTimePickerWhenRecordingTime->Enabled());
        EXPECT_TRUE(dialog->LabelDurationUnits->Enabled());
        Picture(dialog, "recording", "recording-timer");
        // Without a click that closes it, the dialog would stay open until the idle handler aborts
        // it and TearDown reports it as unanswered.
        dialog->ButtonCancel->Click();
    });
    Form->ActionTimerRecord->Execute();
    // The automatic start was ticked in the dialog, but Cancel must keep it from reaching the
    // form.
    EXPECT_FALSE(Form->AutoStart);

    // While recording only the stop-after part can be changed.
    Form->ActionRecord->Execute();
    Then([this] {
        TRecordingTimerForm* dialog = TimerDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->RadioButtonManually->Checked());
        EXPECT_FALSE(dialog->RadioButtonManually->Enabled());
        EXPECT_FALSE(dialog->RadioButtonAutomatically->Enabled());
        EXPECT_FALSE(dialog->DateTimePickerAutomaticallyData->Enabled());
        EXPECT_FALSE(dialog->DateTimePickerAutomaticallyTime->Enabled());
        dialog->ButtonCancel->Click();
    });
    Form->ActionTimerRecord->Execute();
}

// The duration is corrected on the way out of the dialog, so the form, the global settings and the
// label must agree on the ten seconds.
TEST_F(RecordingTimer, AZeroDurationBecomesTenSecondsAndIsRememberedForTheRun) {
    // The start time has no effect here, since the manual start is chosen.
    SetTimer(false, Now(), true, 0);
    EXPECT_TRUE(Form->StopAfter);
    // The tolerance is in days too: 1e-9 of a day is about 0.09 ms, enough for rounding in the
    // picker and far below one second.
    EXPECT_NEAR(double(Form->StopAfterDuration), 10 * Second, 1e-9);
    EXPECT_NEAR(GlobalVars().TimerRecordDuration, 10 * Second, 1e-9);
    // The label already shows the full time before any recording has begun.
    EXPECT_TRUE(Form->LabelRecordingStops->Visible());
    EXPECT_EQ(Form->LabelRecordingStops->Caption(), "Recording stops after: 00:00:10");
}

TEST_F(RecordingTimer, AStartThatHasPassedIsRefusedAndTheDialogStays) {
    Then([this] {
        TRecordingTimerForm* dialog = TimerDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->RadioButtonAutomatically->SetChecked(true);
        dialog->DateTimePickerAutomaticallyData->SetDate(Now());
        // The test clock stands at 10:00, so this is 09:59 of the same day, and only the time of
        // day makes the start too early.
        dialog->DateTimePickerAutomaticallyTime->SetTime(Now() - 60 * Second);
        // The click opens a message box and returns once the idle handler has noted its text and
        // answered it, so the next checks already see the dialog after the refusal.
        dialog->ButtonStart->Click();
        // mrNone means the dialog is still open. The focus is on the time, where the entry has to
        // be corrected.
        EXPECT_EQ(dialog->ModalResult(), mrNone);
        EXPECT_EQ(dialog->ActiveControl(), dialog->DateTimePickerAutomaticallyTime);
        dialog->ButtonCancel->Click();
    });
    Form->ActionTimerRecord->Execute();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0], "The entered starting date and time has already passed.");
    EXPECT_FALSE(Form->AutoStart);
}

// The countdown stops the recording once the time is up: not a second early, and also when the clock
// jumps past the end between two ticks.
TEST_F(RecordingTimer, TheCountdownStopsWhenTheTimeIsUpAndNotBefore) {
    struct Case {
        int Duration;     // seconds
        int Step;         // ms the clock moves at a time
        int StillRunning; // ms after the start at which it still records
    };
    // The first case comes close to the end in small steps: 1950 ms of 2000, then one jump of 150
    // ms. In the second StillRunning is 0, so the loop does not run and the clock makes a single
    // jump of 1100 ms over an end at 1000 ms.
    for (Case c : {Case{2, 5, 1950}, Case{1, 1500, 0}}) {
        SCOPED_TRACE(c.Duration);
        // Each pass expects exactly one box, so the one from the pass before has to go.
        Boxes.clear();
        SetTimer(false, Now(), true, c.Duration);
        Form->ActionRecord->Execute();
        Update();
        ASSERT_TRUE(Form->Recording);
        EXPECT_TRUE(Form->LabelRecordingStops->Visible());
        int elapsed = 0;
        while (elapsed < c.StillRunning) {
            Advance(std::min(c.Step, c.StillRunning - elapsed));
            elapsed += std::min(c.Step, c.StillRunning - elapsed);
        }
        Update();
        EXPECT_TRUE(Form->Recording) << "stopped early";
        if (c.StillRunning > 0) {
            // With 50 ms of the two seconds left, the label must still show one second and not
            // zero.
            EXPECT_EQ(Form->LabelRecordingStops->Caption(), "Recording stops after: 00:00:01");
        }
        // Moves the clock itself and not through Advance, which would cut the time into steps of 5
        // ms. This way the form gets its first tick 100 ms after the end, as if the tick came
        // late.
        Clock->Advance(std::uint64_t(c.Duration * 1000 + 100 - elapsed));
        Pump();
        Update();
        EXPECT_FALSE(Form->Recording);
        // The end of the countdown leaves the recording paused, so it can still be kept, while the
        // device itself has stopped.
        EXPECT_TRUE(Form->Paused);
        EXPECT_FALSE(Form->AudioRecord->Recording());
        EXPECT_FALSE(Form->StopAfter);
        EXPECT_FALSE(Form->LabelRecordingStops->Visible());
        // The label is hidden by now, but its text must have reached zero and not stayed at the
        // last second shown.
        EXPECT_EQ(Form->LabelRecordingStops->Caption(), "Recording stops after: 00:00:00");
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0],
                  "The timed recording is completed.\n\rClick on the Keep button to open the recording "
                  "in the sound editor.");
        Form->ActionDelete->Execute();
    }
}

// The pause comes after 1 of 5 seconds. The 6 seconds that follow would run past the end if the
// countdown still counted.
TEST_F(RecordingTimer, APauseCancelsTheCountdown) {
    SetTimer(false, Now(), true, 5);
    Form->ActionRecord->Execute();
    Advance(1000);
    Form->ActionPause->Execute();
    Update();
    EXPECT_FALSE(Form->StopAfter);
    EXPECT_FALSE(Form->LabelRecordingStops->Visible());
    Advance(6000);
    EXPECT_TRUE(Boxes.empty());
    // Resumed without a new countdown, it records on.
    Form->ActionRecord->Execute();
    // Again longer than the five seconds first set, so a countdown that came back with the resume
    // would stop the recording here.
    Advance(6000);
    EXPECT_TRUE(Form->Recording);
}

TEST_F(RecordingTimer, AStartSetForTomorrowStartsTomorrowNotToday) {
    const TDateTime now = Now();
    // Adding 1 to a TDateTime adds one day. From 10:00 on 9 December this gives 10:01 on 10
    // December, the moment in the caption checked below.
    const TDateTime start = now + 1 + 60 * Second; // tomorrow, one minute later in the day
    SetTimer(true, start, false, 10);
    EXPECT_TRUE(Form->AutoStart);
    EXPECT_TRUE(Form->LabelRecordingTimer->Visible());
    EXPECT_EQ(Form->LabelRecordingTimer->Caption(), "Recording Timer...  [ 12/10/2025 10:01:00 AM ]");
    // Record, Pause and Delete wait for the timed start.
    EXPECT_FALSE(Form->ActionRecord->Visible());
    EXPECT_FALSE(Form->ActionPause->Visible());
    EXPECT_FALSE(Form->ActionDelete->Visible());
    Picture(Form, "recording", "recording-timed-start");
    // Two minutes take the clock to 10:02, past 10:01 of the current day. A start judged by the
    // time of day alone would begin here.
    Clock->Advance(2 * 60 * 1000);
    Pump();
    EXPECT_FALSE(Form->Recording) << "started today";
    // Goes to half a second before the start: one day less one minute is left, 86,340,000 ms, and
    // 500 are taken off. llround removes the small error of a difference between fractions of
    // days. After the 50 ms of ticks below about 450 ms remain, and the form must already be
    // recording.
    Clock->Advance(std::uint64_t(std::llround(double(start - Now()) * 86400000)) - 500);
    Advance(50);
    Update();
    EXPECT_TRUE(Form->Recording);
    // The timed start is used up once it has fired, and the hidden actions come back.
    EXPECT_FALSE(Form->AutoStart);
    EXPECT_TRUE(Form->ActionRecord->Visible());
}

// ---- Recording without silence

class SilenceSettings : public ToolTest {
protected:
    TRecordingWithoutSilenceForm* Dialog() const {
        return dynamic_cast<TRecordingWithoutSilenceForm*>(ActiveForm());
    }
};

// OK takes levels from -90 to 0 and times that are numbers; anything else is refused with what is wrong,
// the focus and the selected text in the field, and the dialog open.
TEST_F(SilenceSettings, LevelsFromMinusNinetyToZeroAreTakenOthersRefused) {
    struct Case {
        const char* AttackTime;
        const char* Attack;
        const char* ReleaseTime;
        const char* Release;
        const char* Box; // nullptr: accepted
        int Field;       // the field refused: 0 attack time, 1 attack level, 2 release time, 3 release level
    };
    // The first two rows put both levels on the ends of the range, 0 and -90, which are accepted;
    // 1 and -91 are the nearest values refused. Each refused row has a single wrong field, so the
    // box and the focus show which check answered.
    const Case cases[] = {
        {"100", "0", "300", "-90", nullptr, -1},
        {"0", "-90", "999", "0", nullptr, -1},
        {"100", "1", "300", "-45", "Attack Level must be less than 0 and more than -90. Please try again.",
         1},
        {"100", "-91", "300", "-45", "Attack Level must be less than 0 and more than -90. Please try again.",
         1},
        {"100", "-45", "300", "1", "Release Level must be less than 0 and more than -90. Please try again.",
         3},
        {"100", "-45", "300", "-91", "Release Level must be less than 0 and more than -90. Please try again.",
         3},
        {"", "-45", "300", "-45", "Attack Time must be a whole number of milliseconds. Please try again.", 0},
        {"100", "-45", "", "-45", "Release Time must be a whole number of milliseconds. Please try again.",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.AttackTime) + " " + c.Attack + " " + c.ReleaseTime + " " + c.Release);
        Boxes.clear();
        // A new dialog for each row, so that no text, focus or result carries over from the row
        // before.
        std::unique_ptr<TRecordingWithoutSilenceForm> dialog(
            TCustomForm::New<TRecordingWithoutSilenceForm>(Owner));
        dialog->LoadParams(GlobalVars());
        // Capturing by reference works because the step runs inside ShowModal below, while the
        // dialog and the row are still alive.
        Then([&] {
            dialog->EditAttackTime->SetText(c.AttackTime);
            dialog->EditAttackLevel->SetText(c.Attack);
            dialog->EditReleaseTime->SetText(c.ReleaseTime);
            dialog->EditReleaseLevel->SetText(c.Release);
            dialog->ButtonOK->Click();
            if (c.Box != nullptr) {
                EXPECT_EQ(dialog->ModalResult(), mrNone);
                TEdit* const fields[] = {dialog->EditAttackTime, dialog->EditAttackLevel,
                                         dialog->EditReleaseTime, dialog->EditReleaseLevel};
                EXPECT_EQ(dialog->ActiveControl(), fields[c.Field]);
                // The whole text is selected, so typing replaces it. For the empty time fields
                // both lengths are 0.
                EXPECT_EQ(fields[c.Field]->SelLength(), static_cast<int>(fields[c.Field]->Text().size()));
                // A refused dialog stays open, so it has to be cancelled for ShowModal to return,
                // with mrCancel.
                dialog->ButtonCancel->Click();
            }
        });
        EXPECT_EQ(dialog->ShowModal(), c.Box == nullptr ? mrOk : mrCancel);
        if (c.Box == nullptr)
            EXPECT_TRUE(Boxes.empty());
        else
            EXPECT_EQ(Boxes, std::vector<std::string>{c.Box});
    }
}

// Uses LoadParams and StoreParams without showing the dialog. The changed settings do not outlast
// the test, because TearDown puts the saved ones back.
TEST_F(SilenceSettings, TheSettingsGoInAndOutAsTextAndAWrongTextStoresNothing) {
    TGlobalVars& settings = GlobalVars();
    std::unique_ptr<TRecordingWithoutSilenceForm> dialog(
        TCustomForm::New<TRecordingWithoutSilenceForm>(Owner));
    dialog->LoadParams(settings);
    // These are the values SetInitialValues gave in SetUp, so they do not depend on settings
    // changed by another test.
    EXPECT_EQ(dialog->EditAttackLevel->Text(), "-45");
    EXPECT_EQ(dialog->EditAttackTime->Text(), "100");
    EXPECT_EQ(dialog->EditReleaseLevel->Text(), "-45");
    EXPECT_EQ(dialog->EditReleaseTime->Text(), "300");
    // Three characters are just enough for the longest entries, 999 and -90.
    EXPECT_EQ(dialog->EditAttackTime->MaxLength(), 3);
    EXPECT_EQ(dialog->EditReleaseLevel->MaxLength(), 3);
    dialog->EditAttackLevel->SetText("-60");
    dialog->EditAttackTime->SetText("50");
    dialog->EditReleaseLevel->SetText("-30");
    dialog->EditReleaseTime->SetText("999");
    dialog->StoreParams(settings);
    EXPECT_EQ(settings.AccuAttackLevel, -60);
    EXPECT_EQ(settings.AccuAttackTime, 50);
    EXPECT_EQ(settings.AccuReleaseLevel, -30);
    EXPECT_EQ(settings.AccuReleaseTime, 999);

    // The new attack level is valid and only the release time is wrong. The level must still stay
    // at -60, so a failed store may not leave one half of the dialog in the settings.
    dialog->EditAttackLevel->SetText("-20");
    dialog->EditReleaseTime->SetText("1.5");
    EXPECT_THROW(dialog->StoreParams(settings), Exception);
    EXPECT_EQ(settings.AccuAttackLevel, -60);
    EXPECT_EQ(settings.AccuReleaseTime, 999);
}

TEST_F(SilenceSettings, TimesTakeDigitsAndLevelsASignAtTheirStart) {
    std::unique_ptr<TRecordingWithoutSilenceForm> dialog(
        TCustomForm::New<TRecordingWithoutSilenceForm>(Owner));
    dialog->LoadParams(GlobalVars());
    Then([&] {
        EXPECT_TRUE(dialog->EditAttackTime->NumbersOnly());
        EXPECT_TRUE(dialog->EditReleaseTime->NumbersOnly());
        EXPECT_FALSE(dialog->EditAttackLevel->NumbersOnly());
        Picture(dialog.get(), "recording", "recording-without-silence");
        TEdit* level = dialog->EditAttackLevel;
        struct Key {
            const char* Text;
            int SelStart, SelLength;
            TKeyChar Typed;
            bool Passes;
        };
        // A minus passes only at the start and only if no other sign remains: in "-45" it is
        // refused with nothing selected, but passes with all three characters selected, since it
        // replaces them. Digits pass; letters and spaces do not.
        for (Key k : {Key{"45", 0, 0, '-', true}, Key{"45", 1, 0, '-', false}, Key{"-45", 0, 0, '-', false},
                      Key{"-45", 0, 3, '-', true}, Key{"", 0, 0, '-', true}, Key{"4", 1, 0, '7', true},
                      Key{"4", 1, 0, 'x', false}, Key{"4", 1, 0, ' ', false}}) {
            level->SetText(k.Text);
            // The order matters: setting the text resets the selection, and setting its start
            // drops its length, so the length comes last.
            level->SetSelStart(k.SelStart);
            level->SetSelLength(k.SelLength);
            // The handler takes the key by reference and sets it to 0 to swallow it. The copy
            // keeps the typed character for the failure message.
            TKeyChar key = k.Typed;
            dialog->EditLevelKeyPress(level, key);
            EXPECT_EQ(key != 0, k.Passes) << k.Text << " " << char(k.Typed);
        }
        dialog->ButtonCancel->Click();
    });
    dialog->ShowModal();
}

} // namespace recording_timer_test
