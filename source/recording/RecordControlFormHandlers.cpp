// What TRecordControlForm does: showing and closing, devices, line and volume, recording with pause,
// resume and reset, the timer and silence dialogs, the meters and the four timers.
#include "source/recording/RecordControlForm.h"

#include "acm/AudioControlSource.h"
#include "audio/AudioFile2.h"
#include "audio/devices/AudioRecord2.h"
#include "audio/effects/LoudnessMeter.h"
#include "platform/rtl/DateTimeFormat.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/DateTimePicker.h"
#include "platform/vcl/FailureText.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/Timer.h"
#include "platform/win/TerminationSignals.h"
#include "platform/win/WinUser.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinGauge.h"
#include "skin/controls/SkinTrackBar.h"
#include "source/GlobalVars.h"
#include "source/HelpAddress.h"
#include "source/ShellOpen.h"
#include "source/SystemFolders.h"
#include "source/controls/LoudnessReadout.h"
#include "source/dialogs/DialogSupport.h"
#include "source/dialogs/NamedButtonBox.h"
#include "source/recording/RecordingSkin.h"
#include "source/recording/RecordingTimerForm.h"
#include "source/recording/RecordingWithoutSilenceForm.h"
#include "source/recording/SoundMixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace record_control_detail {

constexpr int DeLevelStep = 500;
constexpr const char* NoLineInText = "No Line In detected. Please check the audio device.";
constexpr const char* DiscardQuestion =
    "Do you want to discard the recording?\r\n\r\nDiscard throws away what was recorded, Keep puts it into "
    "the document, and Cancel goes back to the recording.";
// Record after a recording that ended by itself (a full disk, a lost device) would start the file anew.
constexpr const char* ReplaceQuestion =
    "The recording that ended is still here, and recording again would replace it.\r\n\r\nReplace throws "
    "it away and records anew, Keep puts it into the document, and Cancel leaves it as it is.";
// How often a growing recording's header is brought up to date: what a crash can cost.
constexpr double HeaderEverySeconds = 2.0;
constexpr double MsPerDay = 86400000.0;
// The page on choosing the recording source, below the support address.
constexpr const char* RecordingSourcePage = "recording-source/";

std::int64_t ToMs(TDateTime Span) {
    return std::llround(double(Span) * MsPerDay);
}

} // namespace record_control_detail

using namespace record_control_detail;

// ---- Showing and closing

void TRecordControlForm::FormShow(TObject*) {
    ApplyDialogFont(this);
    LabelAdjustInVista->SetVisible(IsWindowsVistaOrLater());
    AudioRecord->SetFormat(44100, 2);
    AudioFile->SetWAV(44100, 2, 16);

    // Devices that can record, each with its number; the current one is the first that can.
    ComboBoxDevice->Items()->Clear();
    int current = AudioRecord->GetCurrentDevice();
    const int count = AudioRecord->GetDeviceCount();
    for (int number = 1; number <= count; ++number) {
        AudioRecord->SetDevice(number);
        if (AudioRecord->DeviceCanRecord())
            ComboBoxDevice->Items()->AddObject(AudioRecord->GetDeviceName(),
                                               reinterpret_cast<TObject*>(std::intptr_t(number)));
        else if (number == current)
            current = number + 1;
    }
    if (current > count) current = 0;
    AudioRecord->SetDevice(current);
    SelectDeviceItem(current);
    FillInputLines();
    SelectInputLine();
    // Record is disabled without a line to record from: the keys start on the way out.
    if (!FHasInputLine) SetActiveControl(ButtonDiscard);

    Recording = Paused = false;
    StartTime = PauseTime = ResumeTime = PausedTotal = 0;
    AutoStart = StopAfter = false;
    AutoStartAt = StopAfterFrom = StopAfterDuration = 0;
    TimerAutoStart->SetEnabled(false);
    TimerAutoStop->SetEnabled(false);
    NothingRecorded = true;
    GroupBoxTransport->SetDoubleBuffered(true);
    CheckRecordingWithoutSilence->SetChecked(GlobalVars().AccuEnabled);
}

void TRecordControlForm::FormCloseQuery(TObject*, bool& CanClose) {
    // Escape, Discard and the close box are one reflex away from an hour of recording: a window that
    // holds sound asks first. No goes on as before (the recorder keeps running); Keep stays the way to
    // put the recording into the document.
    if (ModalResult() == mrOk || NothingRecorded || olva::win::TerminationSignal() != 0) return;
    switch (AskToDiscard()) {
    case TDiscardAnswer::Discard:
        return;
    case TDiscardAnswer::Keep:
        ActionKeepExecute(this); // the window closes with Keep (or stays when nothing could be kept)
        CanClose = ModalResult() == mrOk;
        return;
    default:
        CanClose = false;
    }
}

TRecordControlForm::TDiscardAnswer TRecordControlForm::AskToDiscard() {
    // Cancel, the safe way back, is the default and Esc.
    const int answer = AskWithNamedButtons(DiscardQuestion, MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON3,
                                           {"&Discard", "&Keep", "Cancel"});
    return answer == IDYES  ? TDiscardAnswer::Discard
           : answer == IDNO ? TDiscardAnswer::Keep
                            : TDiscardAnswer::Back;
}

void TRecordControlForm::FormClose(TObject*, TCloseAction&) {
    // Discard and the close box end a recording too: the recorder stops and the file is complete
    // before the window returns, so the caller can delete it.
    ResetRecording();
    Recording = Paused = false;
}

int TRecordControlForm::DeviceNumberOf(int ItemIndex) const {
    if (ItemIndex < 0 || ItemIndex >= ComboBoxDevice->Items()->Count()) return 0;
    return int(reinterpret_cast<std::intptr_t>(ComboBoxDevice->Items()->Objects(ItemIndex)));
}

void TRecordControlForm::SelectDeviceItem(int DeviceNumber) {
    // Items are only the devices that can record, so an item's position says nothing about its number.
    int shown = -1;
    for (int i = 0; i < ComboBoxDevice->Items()->Count() && shown < 0; ++i)
        if (DeviceNumberOf(i) == DeviceNumber) shown = i;
    ComboBoxDevice->SetItemIndex(shown);
}

// ---- Device, line and volume

void TRecordControlForm::FillInputLines() {
    ComboBoxMixer->Items()->Clear();
    const int count = AudioRecord->GetLineCount();
    FHasInputLine = count > 0;
    // Said once, as the device comes: Record stays disabled meanwhile, where a press would say it again.
    if (count <= 0) {
        ShowError(NoLineInText);
        return;
    }
    int selected = -1;
    for (int line = 1; line <= count; ++line) {
        AudioRecord->SetLine(line);
        ComboBoxMixer->Items()->Add(AudioRecord->GetLineName());
        if (AudioRecord->LineSelected()) selected = line - 1;
    }
    ComboBoxMixer->SetItemIndex(selected);
}

void TRecordControlForm::SelectInputLine() {
    AudioRecord->SetLine(ComboBoxMixer->ItemIndex() + 1);
    AudioRecord->SelectLine(-1);
    ImageSliderVolume->SetEnabled(AudioRecord->LineHasVolume());
    ImageSliderVolume->SetValue(AudioRecord->GetLineVolume());
}

void TRecordControlForm::ComboBoxDeviceChange(TObject*) {
    AudioRecord->SetDevice(DeviceNumberOf(ComboBoxDevice->ItemIndex()));
    FillInputLines();
    SelectInputLine();
}

void TRecordControlForm::ComboBoxMixerChange(TObject*) {
    SelectInputLine();
}

void TRecordControlForm::ImageSliderVolumeChange(TObject*) {
    AudioRecord->SetLine(ComboBoxMixer->ItemIndex() + 1);
    AudioRecord->SetLineVolume(ImageSliderVolume->Value());
    LabelCurrent->SetCaption(IntToStr(ImageSliderVolume->Value() * 100 / 65535) + " %");
}

// ---- Transport

void TRecordControlForm::ActionRecordExecute(TObject*) {
    if (Recording) return;
    // Without an input line nothing can be recorded (a timed start comes here with Record disabled): it
    // says why, and no file is made.
    if (AudioRecord->GetLineCount() <= 0) {
        ShowError(NoLineInText);
        return;
    }
    if (Paused) {
        ResumeRecording();
        return;
    }
    if (!NothingRecorded) {
        // A recording that ended by itself is kept until the user says otherwise.
        const int answer =
            AskWithNamedButtons(ReplaceQuestion, MB_YESNOCANCEL | MB_ICONWARNING | MB_DEFBUTTON3,
                                {"&Replace", "&Keep", "Cancel"});
        if (answer == IDNO) ActionKeepExecute(this);
        if (answer != IDYES) return;
    }
    StartRecording(GlobalVars().RecordingFile);
}

void TRecordControlForm::ActionPauseExecute(TObject*) {
    if (!Recording) return;
    PauseRecording();
    Recording = false;
    Paused = true;
}

void TRecordControlForm::ActionDeleteExecute(TObject*) {
    // As Escape and Discard: a recording is not thrown away at one press.
    if (!NothingRecorded) switch (AskToDiscard()) {
        case TDiscardAnswer::Discard:
            break;
        case TDiscardAnswer::Keep:
            ActionKeepExecute(this);
            return;
        default:
            return;
        }
    ResetRecording();
    Recording = Paused = false;
    DeleteFile(GlobalVars().RecordingFile);
    NothingRecorded = true;
}

bool TRecordControlForm::FinishForLater() {
    if (NothingRecorded) return false;
    ResetRecording(); // stops the recorder and completes the file's header
    Recording = Paused = false;
    return !NothingRecorded; // false when even completing the file failed
}

bool TRecordControlForm::CompleteFileAtOnce() {
    if (NothingRecorded) return false;
    FEndingAtOnce = true;
    AudioRecord->Stop(); // hands over what it still holds
    // A write that failed left what reached the disk before it, which closing completes.
    bool complete = true;
    try {
        AudioFile->CloseWithWhatWasWritten();
    } catch (const std::exception&) {
        complete = false;
    }
    Recording = Paused = false;
    NothingRecorded = true;
    return complete;
}

void TRecordControlForm::ActionKeepExecute(TObject*) {
    ResetRecording();
    Recording = Paused = false;
    if (NothingRecorded) return; // the file could not be completed: nothing to keep (it was said why)
    NothingRecorded = true;
    SetModalResult(mrOk);
}

void TRecordControlForm::ActionDiscardExecute(TObject*) {
    // The button closes the window with Cancel; closing stops the recording (FormClose).
}

void TRecordControlForm::SetRecordFormat() {
    AudioRecord->SetFormat(RecordSampleRate, RecordChannels);
    AudioFile->SetWAV(RecordSampleRate, RecordChannels, 16);
}

void TRecordControlForm::ApplySilenceSettings() {
    const TGlobalVars& settings = GlobalVars();
    AudioRecord->SetSilenceSkipping(settings.AccuEnabled ? -1 : 0);
    AudioRecord->SetAttackLevel(settings.AccuAttackLevel);
    AudioRecord->SetAttackTime(settings.AccuAttackTime);
    AudioRecord->SetReleaseLevel(settings.AccuReleaseLevel);
    AudioRecord->SetReleaseTime(settings.AccuReleaseTime);
}

void TRecordControlForm::StartRecording(const std::string& FileName) {
    SetRecordFormat();
    FWriteFailed = false;
    // The recorder hands its blocks over in the file's own rate and channel count.
    AudioFile->SetInputFormat(RecordSampleRate, RecordChannels);
    try {
        // Under its own name from the start, its header kept up to date: a crash or a kill while recording
        // leaves a file the next start offers.
        AudioFile->CreateGrowing(FileName, HeaderEverySeconds);
    } catch (const std::exception& e) {
        // Nowhere to record to: the press says why, and the window stays ready.
        ShowError(std::string("Error when start recording.") + "\r\n\r\n" + FailureText(e));
        return;
    }
    AudioRecord->SetFormat(RecordSampleRate, RecordChannels);
    ApplySilenceSettings();
    RecorderBufferSize = AudioRecord->GetBufferSize(200);
    AudioRecord->SetBufferSize(RecorderBufferSize);
    if (!RecorderStarted("Error when start recording.")) return;
    Recording = true;
    Paused = false;
    NothingRecorded = false;
    StartTime = Now();
    TimerTimeDisplay->SetEnabled(true);
    LabelTime->Font()->SetColor(TimeRecordingColor);
    if (StopAfter) StartCountdown();
}

bool TRecordControlForm::RecorderStarted(const char* FailureText) {
    AudioRecord->Start();
    if (AudioRecord->ErrorState() == 0) return true;
    // The recorder's own reason follows, when it gives one.
    const std::string reason = AudioRecord->LastError();
    ShowError(reason.empty() ? std::string(FailureText) : std::string(FailureText) + "\r\n\r\n" + reason);
    ResetRecording();
    Recording = Paused = false;
    return false;
}

void TRecordControlForm::StartCountdown() {
    StopAfterFrom = Now();
    TimerAutoStop->SetEnabled(true);
}

void TRecordControlForm::PauseRecording() {
    AudioRecord->Stop(); // hands over what it still holds
    try {
        // All of it is in the file should the process end while the recording waits.
        AudioFile->UpdateHeader();
    } catch (const std::exception&) {
        // The header is written in place, needing no room; failing, it stays as at its last update, and
        // closing the file completes it.
    }
    PauseTime = Now();
    TimerTimeDisplay->SetEnabled(false);
    LabelTime->Font()->SetColor(TimeRecordingColor);
    StopAfter = false;
    TimerAutoStop->SetEnabled(false);
}

void TRecordControlForm::ResumeRecording() {
    if (!RecorderStarted("Error when continue recording.")) return;
    Recording = true;
    Paused = false;
    ResumeTime = Now();
    PausedTotal = PausedTotal + (ResumeTime - PauseTime);
    TimerTimeDisplay->SetEnabled(true);
    LabelTime->Font()->SetColor(TimeIdleColor);
    if (StopAfter) StartCountdown();
}

void TRecordControlForm::ResetRecording() {
    AudioRecord->Stop(); // hands over what it still holds, so the file below is complete
    CloseRecordingFile();
    StartTime = PauseTime = ResumeTime = PausedTotal = 0;
    TimerTimeDisplay->SetEnabled(false);
    LabelTime->SetCaption("00:00:00:000");
    LabelTime->Font()->SetColor(TimeIdleColor);
    StopAfter = false;
    TimerAutoStop->SetEnabled(false);
}

void TRecordControlForm::AudioRecordEndArrayRecord(int) {
    if (FWriteFailed) return; // the recorder hands over what it still held as it stops
    const std::vector<float>& samples = AudioRecord->GetArray();
    if (samples.size() <= 1) return;
    try {
        AudioFile->Write(samples);
    } catch (const std::exception& e) {
        FWriteFailed = true;
        if (!FEndingAtOnce) RecordingFileFailed(FailureText(e));
    }
}

void TRecordControlForm::RecordingFileFailed(const std::string& Reason) {
    // As when the device goes away: the recording ends, the file is completed from the frames that
    // reached the disk, and the window is ready, with Keep enabled for what was recorded.
    ResetRecording();
    Recording = Paused = false;
    if (NothingRecorded) return; // the file could not be completed either: that was said
    ShowKeptLength();
    ShowError(Reason + " The recording has ended; what was recorded until then is kept.");
}

void TRecordControlForm::ShowKeptLength() {
    // What Keep puts into the document, read from the completed file: a full disk keeps less than the
    // time that went by.
    try {
        TAudioFile2 kept;
        kept.Open(GlobalVars().RecordingFile);
        const std::int64_t rate = std::max(1, kept.GetSampleRate());
        const std::int64_t ms = kept.GetLength() * 1000 / rate;
        kept.Close();
        LabelTime->SetCaption(Format("%.2d:%.2d:%.2d:%.3d", {int(ms / 3600000), int(ms / 60000 % 60),
                                                             int(ms / 1000 % 60), int(ms % 1000)}));
    } catch (const std::exception&) {
        // Not readable: the clock stays at zero, and the box says what happened.
    }
}

void TRecordControlForm::CloseRecordingFile() {
    try {
        AudioFile->CloseWithWhatWasWritten();
    } catch (const std::exception& e) {
        NothingRecorded = true;
        ShowError(FailureText(e) + " The recording could not be kept.");
    }
}

void TRecordControlForm::AudioRecordError() {
    // The device went away: every block captured before was handed over and written. The file is
    // completed and kept, and the window is ready, with Keep enabled for what was recorded.
    const std::string reason = AudioRecord->LastError();
    ResetRecording();
    Recording = Paused = false;
    if (!NothingRecorded) ShowKeptLength();
    ShowError((reason.empty() ? std::string("The recording device stopped.") : reason) +
              " The recording has ended; what was recorded until then is kept.");
}

// ---- Settings, timer, mixer, help

void TRecordControlForm::ActionTimerRecordExecute(TObject*) {
    std::unique_ptr<TRecordingTimerForm> dialog(TCustomForm::New<TRecordingTimerForm>(this));
    CenterOnOwner(*dialog, *this);
    TGlobalVars& settings = GlobalVars();
    const TDateTime now = Now();
    if (Recording) {
        dialog->LockStart();
        dialog->DateTimePickerAutomaticallyData->SetDateTime(now);
        dialog->DateTimePickerAutomaticallyTime->SetDateTime(now);
    } else if (AutoStart) {
        dialog->RadioButtonAutomatically->SetChecked(true);
        dialog->DateTimePickerAutomaticallyData->SetDateTime(AutoStartAt);
        dialog->DateTimePickerAutomaticallyTime->SetDateTime(AutoStartAt);
    } else {
        dialog->RadioButtonManually->SetChecked(true);
        dialog->DateTimePickerAutomaticallyData->SetDateTime(now);
        dialog->DateTimePickerAutomaticallyTime->SetDateTime(now);
    }
    dialog->CheckBoxStopAfter->SetChecked(StopAfter);
    dialog->DateTimePickerWhenRecordingTime->SetTime(TDateTime(settings.TimerRecordDuration));
    if (dialog->ShowModal() == mrOk) {
        AutoStart = dialog->RadioButtonAutomatically->Checked();
        AutoStartAt = dialog->StartAt();
        StopAfter = dialog->CheckBoxStopAfter->Checked();
        StopAfterDuration = dialog->Duration();
        settings.TimerRecordDuration = double(StopAfterDuration);
    }
    if (StopAfter) {
        if (Recording) {
            StartCountdown();
        } else {
            ShowStopAfterLabel(StopAfterDuration);
        }
    }
    if (AutoStart && !Recording) {
        LabelRecordingTimer->SetCaption(
            Format("Recording Timer...  [ %s %s ]",
                   {FormatDateTime("ddddd", AutoStartAt), FormatDateTime("tt", AutoStartAt)}));
        TimerAutoStart->SetEnabled(true);
    }
}

void TRecordControlForm::ActionMixerExecute(TObject*) {
    StartSoundMixer();
}

void TRecordControlForm::ActionRWSSettingsExecute(TObject*) {
    std::unique_ptr<TRecordingWithoutSilenceForm> dialog(
        TCustomForm::New<TRecordingWithoutSilenceForm>(this));
    CenterOnOwner(*dialog, *this);
    dialog->LoadParams(GlobalVars());
    if (dialog->ShowModal() == mrOk) dialog->StoreParams(GlobalVars());
}

void TRecordControlForm::ActionHelpExecute(TObject*) {
    ShowHelpPage(Handle(), "RecordControl");
}

void TRecordControlForm::CheckRecordingWithoutSilenceClick(TObject*) {
    GlobalVars().AccuEnabled = CheckRecordingWithoutSilence->Checked();
}

void TRecordControlForm::LabelAdjustInVistaClick(TObject*) {
    OpenWithShell(GlobalVars().SupportWebPage + RecordingSourcePage);
}

// ---- Meters, state and timers

void TRecordControlForm::deAudioControlSourceDataChanged(TObject*) {
    skSkinGaugeLeft->SetValue(deAudioControlSource->LeftPeak());
    skSkinGaugeRight->SetValue(deAudioControlSource->RightPeak());
    if (FInputLoudness && deAudioControlSource->Frames() > 0) {
        // The meters' block: 16-bit frames in the meter's channel count.
        const auto* block = static_cast<const std::int16_t*>(deAudioControlSource->Convertor()->OutputData());
        const std::size_t count = std::size_t(deAudioControlSource->Frames()) * FInputLoudness->Channels();
        std::vector<float> samples(count);
        for (std::size_t i = 0; i < count; ++i)
            samples[i] = float(block[i]) / 32768.0f;
        FInputLoudness->Add(samples.data(), std::size_t(deAudioControlSource->Frames()));
        LoudnessReadout->ShowLoudness(FInputLoudness->ShortTerm());
    }
}

void TRecordControlForm::ActionListUpdate(TBasicAction*, bool& Handled) {
    ActionRecord->SetEnabled(!Recording && FHasInputLine);
    ActionPause->SetEnabled(Recording);
    LabelLabelStatus->SetCaption(Recording ? "[ Recording ]" : Paused ? "[ Paused ]" : "[ Ready ]");
    LabelRecordingStops->SetVisible(StopAfter);
    LabelRecordingTimer->SetVisible(AutoStart);
    ActionRecord->SetVisible(!AutoStart);
    ActionPause->SetVisible(!AutoStart);
    ActionDelete->SetVisible(!AutoStart);
    ActionKeep->SetEnabled(!NothingRecorded);
    KeepTheKeysOnAControl();
    Handled = false;
}

void TRecordControlForm::KeepTheKeysOnAControl() {
    // Only while the window is the one the user works in: a box over it keeps its own focus.
    if (!HandleAllocated() || GetActiveWindow() != Handle()) return;
    // The control that holds the keys (the one whose part has them, as a box's field).
    TWinControl* holder = nullptr;
    for (HWND w = GetFocus(); w != nullptr && w != Handle() && holder == nullptr; w = GetParent(w))
        holder = FindControl(w);
    if (holder != nullptr && holder != this && holder->CanFocus()) return;
    // The button that held the keys was taken away (Record once recording, Pause once paused, the
    // transport while a timer waits), and the keys with it, or left on it where it takes none: they go
    // to the button that carries on from it, so that its focus ring shows where Space and Enter now act.
    // Without a line to record from, that is the way out.
    TWinControl* next = Recording       ? static_cast<TWinControl*>(ButtonPause)
                        : FHasInputLine ? static_cast<TWinControl*>(ButtonRecord)
                                        : ButtonDiscard;
    if (!next->CanFocus()) next = FindNextControl(nullptr, true, true, false);
    if (next != nullptr) next->SetFocus();
}

void TRecordControlForm::TimerTimeDisplayTimer(TObject*) {
    const std::int64_t ms = std::max<std::int64_t>(0, ToMs(Now() - StartTime - PausedTotal));
    LabelTime->SetCaption(Format("%.2d:%.2d:%.2d:%.3d", {int(ms / 3600000), int(ms / 60000 % 60),
                                                         int(ms / 1000 % 60), int(ms % 1000)}));
}

void TRecordControlForm::TimerAutoStartTimer(TObject*) {
    if (ToMs(AutoStartAt - Now()) >= 1000) return;
    TimerAutoStart->SetEnabled(false);
    AutoStart = false;
    // Straight to the command, which says why when there is no line to record from (Record is disabled
    // then, and its action would do nothing).
    ActionRecordExecute(this);
}

void TRecordControlForm::ShowStopAfterLabel(TDateTime Remaining) {
    // Whole seconds still to go, counted up, so the label reaches 00:00:00 when the recording stops.
    const std::int64_t seconds = (std::max<std::int64_t>(0, ToMs(Remaining)) + 999) / 1000;
    LabelRecordingStops->SetCaption(Format("Recording stops after: %.2d:%.2d:%.2d",
                                           {int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60)}));
}

void TRecordControlForm::TimerAutoStopTimer(TObject*) {
    const TDateTime remaining = StopAfterDuration - (Now() - StopAfterFrom);
    ShowStopAfterLabel(remaining);
    // Stops once the time is up, also when a tick came late and the time is already past.
    if (ToMs(remaining) > 0) return;
    PauseRecording();
    Recording = false;
    Paused = true;
    TimerAutoStop->SetEnabled(false);
    StopAfter = false;
    LabelRecordingStops->SetCaption("Recording stops after: 00:00:00");
    Application()->MessageBox("The timed recording is completed.\n\rClick on the Keep button to open the "
                              "recording in the sound editor.",
                              Application()->Title(), MB_OK | MB_ICONINFORMATION);
}

void TRecordControlForm::TimerDeLevelTimer(TObject*) {
    LabelHigh->SetVisible(deAudioControlSource->LeftPeak() > GaugeTop ||
                          deAudioControlSource->RightPeak() > GaugeTop);
    skSkinGaugeLeft->SetValue(skSkinGaugeLeft->Value() - DeLevelStep);
    skSkinGaugeRight->SetValue(skSkinGaugeRight->Value() - DeLevelStep);
}

void TRecordControlForm::ShowError(const std::string& Text) {
    Application()->MessageBox(Text, Application()->Title(), MB_OK | MB_ICONERROR);
}
