// TRecordControlForm: "Recording" — records a sound-card input line into RecordingFile, with pause and
// resume, a timed start and a stop after a chosen duration, level meters fed by the window's own
// wave-in chain, the input volume and recording without silence. The caller sets RecordSampleRate and
// RecordChannels, shows it modally and, on OK ("&Keep"), takes the completed file.
#pragma once

#include "platform/rtl/DateTime.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Graphics.h"

#include <memory>
#include <string>

class TAction;
class TActionList;
class TAudioFile2;
class TAudioRecord2;
class TBasicAction;
class TButton;
class TComboBox;
class TLabel;
class TLoudnessReadout;
class TPanel;
class TTimer;
class TskPngImageList;
class TskSkinControl;
class TskSkinCheckRadioBox;
class TskSkinData;
class TskSkinGauge;
class TskSkinTrackBar;
class TdeAudioControlSource;
class TdeAudioIn;
namespace effects {
class TLoudnessMeter;
}
namespace olva::win {
class TScreenDensityFollower;
}
namespace recording_skin {
class TConsoleGroupBox;
}

class TRecordControlForm : public TForm {
public:
    explicit TRecordControlForm(TComponent* AOwner);
    ~TRecordControlForm() override;

    // The gauges' top (0x7F00); a peak above it is "too high".
    static constexpr int GaugeTop = 32512;
    // The time display while recording and paused, and when ready or resumed.
    static constexpr TColor TimeRecordingColor = RGB(255, 128, 64);
    static constexpr TColor TimeIdleColor = clWhite;

    // Set by the caller before showing: the format to record in (the caller caps the rate at 48000).
    int RecordSampleRate = 44100;
    int RecordChannels = 2;

    // ---- State
    bool NothingRecorded = true; // nothing kept since the last start, Delete or Keep
    bool Recording = false;
    bool Paused = false;
    int RecorderBufferSize = 0;
    TDateTime StartTime = 0, PauseTime = 0, ResumeTime = 0;
    TDateTime PausedTotal = 0;
    bool AutoStart = false;
    TDateTime AutoStartAt = 0;
    bool StopAfter = false;
    TDateTime StopAfterFrom = 0;
    TDateTime StopAfterDuration = 0;

    // ---- Components
    std::unique_ptr<TAudioRecord2> AudioRecord;
    std::unique_ptr<TAudioFile2> AudioFile;
    TdeAudioIn* deAudioIn = nullptr;
    TdeAudioControlSource* deAudioControlSource = nullptr;
    TskSkinData* skSkinData = nullptr; // the window's stored skin
    TskPngImageList* PngImageList = nullptr;
    TActionList* ActionList = nullptr;
    TAction *ActionRecord = nullptr, *ActionPause = nullptr, *ActionDelete = nullptr, *ActionKeep = nullptr,
            *ActionDiscard = nullptr, *ActionTimerRecord = nullptr, *ActionMixer = nullptr,
            *ActionRWSSettings = nullptr, *ActionHelp = nullptr;
    TTimer *TimerTimeDisplay = nullptr, *TimerAutoStart = nullptr, *TimerAutoStop = nullptr,
           *TimerDeLevel = nullptr;

    // ---- Controls
    TPanel* PanelConsole = nullptr;
    TLabel* LabelConsole = nullptr;
    recording_skin::TConsoleGroupBox* GroupBoxTransport = nullptr;
    TLabel *LabelTime = nullptr, *LabelLabelStatus = nullptr, *LabelRecordingStops = nullptr,
           *LabelRecordingTimer = nullptr;
    // The six skinned buttons (TskSkinButton, each showing the picture of its index).
    TskSkinControl *ButtonRecord = nullptr, *ButtonPause = nullptr, *ButtonDelete = nullptr,
                   *ButtonTimerRecord = nullptr, *ButtonMixer = nullptr, *ButtonRWSSettings = nullptr;
    recording_skin::TConsoleGroupBox* GroupBoxInputLevel = nullptr;
    TLabel *LabelDevice = nullptr, *LabelLineIn = nullptr;
    TComboBox *ComboBoxDevice = nullptr, *ComboBoxMixer = nullptr;
    TskSkinTrackBar* ImageSliderVolume = nullptr;
    TLabel* LabelCurrent = nullptr;
    TskSkinGauge *skSkinGaugeLeft = nullptr, *skSkinGaugeRight = nullptr;
    TLabel *LabelScaleTop = nullptr, *LabelScaleBottom = nullptr, *LabelHigh = nullptr;
    // Under the meters, where Loudness Readout is on: the short-term loudness of what comes in.
    TLoudnessReadout* LoudnessReadout = nullptr;
    TskSkinCheckRadioBox* CheckRecordingWithoutSilence = nullptr;
    TLabel* LabelAdjustInVista = nullptr;
    TButton *ButtonKeep = nullptr, *ButtonDiscard = nullptr, *ButtonHelp = nullptr;

    // ---- Handlers
    void FormShow(TObject* Sender);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FillInputLines();
    void SelectInputLine();
    void ComboBoxDeviceChange(TObject* Sender);
    void ComboBoxMixerChange(TObject* Sender);
    void ImageSliderVolumeChange(TObject* Sender);
    void ActionRecordExecute(TObject* Sender);
    void ActionPauseExecute(TObject* Sender);
    void ActionDeleteExecute(TObject* Sender);
    void ActionKeepExecute(TObject* Sender);
    void ActionDiscardExecute(TObject* Sender);
    void ActionTimerRecordExecute(TObject* Sender);
    void ActionMixerExecute(TObject* Sender);
    void ActionRWSSettingsExecute(TObject* Sender);
    void ActionHelpExecute(TObject* Sender);
    void CheckRecordingWithoutSilenceClick(TObject* Sender);
    void LabelAdjustInVistaClick(TObject* Sender);
    void AudioRecordEndArrayRecord(int Block);
    void AudioRecordError();
    void deAudioControlSourceDataChanged(TObject* Sender);
    void ActionListUpdate(TBasicAction* Action, bool& Handled);
    // While the window is active some control of it holds the keys, also once the state took the
    // focused button away.
    void KeepTheKeysOnAControl();
    void TimerTimeDisplayTimer(TObject* Sender);
    void TimerAutoStartTimer(TObject* Sender);
    void TimerAutoStopTimer(TObject* Sender);
    void TimerDeLevelTimer(TObject* Sender);

    // Whether the window holds sound that has not been kept yet (recording, paused or stopped).
    bool HoldsRecording() const { return !NothingRecorded; }
    // The program is ending (a termination signal ended the window's loop without closing it): the
    // recorder stops and the file is completed with what was recorded, so that it can be kept for the
    // next start. False when there was nothing to keep.
    bool FinishForLater();
    // The display is lost and the process ends on the spot, from within the display library: the recorder
    // stops and the file is completed, nothing shown and nothing asked. False when there was nothing to
    // keep or the file could not be completed. The window then holds no recording any more.
    bool CompleteFileAtOnce();

    // ---- Internal operations
    void StartRecording(const std::string& FileName);
    void PauseRecording();
    void ResumeRecording();
    void ResetRecording();
    void ApplySilenceSettings();
    void SetRecordFormat();
    // The device number stored with each item of ComboBoxDevice, and the item that carries a number.
    int DeviceNumberOf(int ItemIndex) const;
    void SelectDeviceItem(int DeviceNumber);

private:
    enum class TDiscardAnswer { Discard, Keep, Back };
    // The question before a recording is thrown away (Escape, Discard, the close box, Delete).
    TDiscardAnswer AskToDiscard();
    void BuildConsole();
    void BuildTransport();
    void BuildInputLevel();
    // The skin and the button pictures as drawn for the screen's density.
    void LoadSkinPictures();
    void ShowError(const std::string& Text);
    void ShowStopAfterLabel(TDateTime Remaining);
    // Starts (or resumes) the recorder; a failure is shown with `FailureText` and leaves the window ready.
    bool RecorderStarted(const char* FailureText);
    // The stop-after countdown begins now.
    void StartCountdown();
    // The recording file could not take a block (a full disk): the recording ends, and what reached
    // the file is kept and offered as after a lost device.
    void RecordingFileFailed(const std::string& Reason);
    // The clock shows the length of the recording kept, once the recording ended by itself.
    void ShowKeptLength();
    // Completes the recording file with what reached it; says why when nothing could be kept.
    void CloseRecordingFile();
    bool FWriteFailed = false;  // since the last start: blocks that come after have nowhere to go
    bool FEndingAtOnce = false; // CompleteFileAtOnce runs: a failure is not said (nothing may be shown)
    bool FLevelChainOpen = false;
    bool FHasInputLine = false; // the device chosen has a line to record from
    // Measures the meters' input (48 kHz stereo) while the loudness readout shows.
    std::unique_ptr<effects::TLoudnessMeter> FInputLoudness;
    std::unique_ptr<olva::win::TScreenDensityFollower> FDensityFollower;
};
