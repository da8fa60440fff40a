// TRecordControlForm as it is built: its components, actions, timers and the console's controls.
#include "source/recording/RecordControlForm.h"

#include "acm/AudioControlSource.h"
#include "acm/AudioIn.h"
#include "audio/AudioFile2.h"
#include "audio/devices/AudioRecord2.h"
#include "audio/effects/EffectErrors.h"
#include "audio/effects/LoudnessMeter.h"
#include "platform/rtl/ComponentLoading.h"
#include "platform/rtl/Exception.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/ActionList.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/Timer.h"
#include "platform/win/Painting.h"
#include "platform/win/Screen.h"
#include "platform/win/WinStyles.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinGauge.h"
#include "skin/controls/SkinTrackBar.h"
#include "skin/data/SkinData.h"
#include "skin/images/SkinPngImageList.h"
#include "source/SettingsFile.h"
#include "source/controls/LoudnessReadout.h"
#include "source/dialogs/DialogSupport.h"
#include "source/recording/RecordingSkin.h"

namespace record_control_build_detail {

// Builds the recording window in code and takes it down again; the handlers that react to it are
// attached here but do their work elsewhere in the class. The constructor makes things in order of
// need: recorder and file, the capture chain for the meters, skin and pictures, action list and
// actions, timers, then the console with its controls. Small helpers create each control from
// members of the form that must already be set. The metering input is opened last, and a failure
// there does not stop the window. The destructor ends a running recording while the recorder can
// still deliver its last block.
TLabel* ConsoleLabel(TRecordControlForm* Form, TWinControl* Parent, const char* Name,
                     const std::string& Caption, int Left, int Top,
                     TColor Color = recording_skin::ConsoleTextColor) {
    auto* label = new TLabel(Form);
    label->SetName(Name);
    label->SetCaption(Caption);
    label->SetLeft(Left);
    label->SetTop(Top);
    label->SetTransparent(true);
    label->SetParentFont(false);
    label->Font()->Assign(Form->Font());
    label->Font()->SetColor(Color);
    label->SetParent(Parent);
    return label;
}

// Reads Form->ActionList, so the list has to exist before the first call. Whether an action is
// enabled or visible is not set here: ActionListUpdate derives that from the recording state.
TAction* MakeAction(TRecordControlForm* Form, const char* Name, const char* Caption,
                    void (TRecordControlForm::*Handler)(TObject*)) {
    auto* action = new TAction(Form);
    action->SetName(Name);
    action->SetCaption(Caption);
    action->SetActionList(Form->ActionList);
    action->SetOnExecute(TNotifyEvent(Form, Handler));
    return action;
}

// A timer is made disabled, so nothing ticks before its interval and handler are set. Whoever
// needs it enables it, as StartRecording does for the time display.
TTimer* MakeTimer(TRecordControlForm* Form, const char* Name, UINT Interval,
                  void (TRecordControlForm::*Handler)(TObject*)) {
    auto* timer = new TTimer(Form);
    timer->SetName(Name);
    timer->SetEnabled(false);
    timer->SetInterval(Interval);
    timer->OnTimer = TNotifyEvent(Form, Handler);
    return timer;
}

// A skinned control of the window, its description taken from the window's skin.
template <class T>
T* PlaceSkinned(TRecordControlForm* Form, TWinControl* Parent, const char* Name, const char* SkinName,
                int Left, int Top, int Width, int Height) {
    // Skin data must be loaded before this runs. The bounds come after the skin is applied, so the
    // size passed in is the one that stands.
    auto* control = new T(Form);
    control->SetName(Name);
    control->SetParent(Parent);
    recording_skin::ApplySkin(control, Form->skSkinData, SkinName);
    control->SetBounds(Left, Top, Width, Height);
    return control;
}

// Needs the skin data, the picture list and the action to exist. Image is the position in
// PngImageList, so the order of the pictures there and the numbers passed by BuildTransport must
// agree.
TskSkinControl* TransportButton(TRecordControlForm* Form, TWinControl* Parent, const char* Name, int Left,
                                int Top, TAction* Action, int Image) {
    auto* button = new TskSkinButton(Form);
    button->SetName(Name);
    button->SetParent(Parent);
    recording_skin::ApplySkin(button, Form->skSkinData, "button");
    // The faces stretch to the button's own size.
    button->SetUseSkinSize(false);
    button->SetBounds(Left, Top, 96, 50);
    button->SetLayout(blGlyphTop);
    button->SetImageList(Form->PngImageList);
    button->SetImageIndex(Image);
    button->SetAction(Action);
    recording_skin::ShowFocusAsRing(button);
    return button;
}

} // namespace record_control_build_detail

using namespace record_control_build_detail;

TRecordControlForm::TRecordControlForm(TComponent* AOwner) : TForm(AOwner) {
    TComponentLoading loading(this);
    SetName("RecordControlForm");
    SetUpDialogForm(*this, "Recording", 640, 360);

    AudioRecord = std::make_unique<TAudioRecord2>();
    // The handler ignores the block number and fetches the samples with GetArray. Both callbacks
    // capture this, which is why the destructor clears them before the members go.
    AudioRecord->OnEndArrayRecord = [this](int Block) { AudioRecordEndArrayRecord(Block); };
    AudioRecord->OnRecordError = [this] { AudioRecordError(); };
    AudioFile = std::make_unique<TAudioFile2>();

    // The meters' own capture: 16-bit stereo at 44100 Hz from the default input, for as long as the
    // window exists. It is opened below, once the window stands, so that an input that cannot be opened
    // leaves the meters still instead of refusing the window (recording then says why it cannot start).
    deAudioIn = new TdeAudioIn(this);
    deAudioIn->SetName("deAudioIn");
    deAudioIn->SetAutoOpen(false);
    // The derived fields must follow the others by hand: a frame is 2 channels of 16 bits, so 2 *
    // 16 / 8 = 4 bytes, and 44100 * 4 = 176400 bytes a second. A change of rate, channels or bits
    // has to be carried into both.
    TdeWaveFormat& format = *deAudioIn->Format();
    format.SetFormatTag(1);
    format.SetChannels(2);
    format.SetSamplesPerSec(44100);
    format.SetAvgBytesPerSec(176400);
    format.SetBlockAlign(4);
    format.SetBitsPerSample(16);
    deAudioControlSource = new TdeAudioControlSource(this);
    deAudioControlSource->SetName("deAudioControlSource");
    // The source is linked here, before BuildConsole, because BuildInputLevel asks the control
    // source for its format when it sets up the loudness meter.
    deAudioControlSource->SetAudioSource(deAudioIn);
    deAudioControlSource->OnDataChanged =
        TNotifyEvent(this, &TRecordControlForm::deAudioControlSourceDataChanged);

    // Both have to be there before BuildConsole: the skinned controls read skSkinData and the
    // transport buttons take PngImageList as they are placed.
    skSkinData = recording_skin::MakeRecordingSkin(this);
    PngImageList = recording_skin::MakeRecordingImages(this);
    // At a new density of the screen the skin and the button pictures are loaded again as drawn for it,
    // and the window is drawn again with them: the buttons do not hear of their pictures' change.
    FDensityFollower = std::make_unique<olva::win::TScreenDensityFollower>([this] {
        // New pictures first, then the redraw, or the window would be painted with the old ones
        // once more. Without a window handle there is nothing to redraw.
        LoadSkinPictures();
        if (HandleAllocated())
            RedrawWindow(Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    });

    ActionList = new TActionList(this);
    ActionList->SetName("ActionList");
    // One handler sets the state of the actions and the status labels together from Recording,
    // Paused, AutoStart and the like. Code that changes those flags therefore need not touch the
    // transport buttons itself.
    ActionList->OnUpdate = TActionEvent(
        [this](TBasicAction* Action, bool& Handled) { ActionListUpdate(Action, Handled); }, this);
    // The actions come before the buttons, which are handed them in BuildConsole and below.
    ActionRecord = MakeAction(this, "ActionRecord", "Record", &TRecordControlForm::ActionRecordExecute);
    ActionPause = MakeAction(this, "ActionPause", "Pause", &TRecordControlForm::ActionPauseExecute);
    ActionDelete = MakeAction(this, "ActionDelete", "Delete", &TRecordControlForm::ActionDeleteExecute);
    ActionKeep = MakeAction(this, "ActionKeep", "&Keep", &TRecordControlForm::ActionKeepExecute);
    ActionDiscard = MakeAction(this, "ActionDiscard", "&Discard", &TRecordControlForm::ActionDiscardExecute);
    ActionTimerRecord =
        MakeAction(this, "ActionTimerRecord", "Timer Record", &TRecordControlForm::ActionTimerRecordExecute);
    ActionMixer = MakeAction(this, "ActionMixer", "Windows Mixer", &TRecordControlForm::ActionMixerExecute);
    ActionRWSSettings =
        MakeAction(this, "ActionRWSSettings", "Settings", &TRecordControlForm::ActionRWSSettingsExecute);
    ActionHelp = MakeAction(this, "ActionHelp", "&Help", &TRecordControlForm::ActionHelpExecute);

    // Runs only during recording: 40 ms gives about 25 updates of the clock a second. The elapsed
    // time is computed from StartTime and PausedTotal, so late or lost ticks do not make it drift.
    TimerTimeDisplay = MakeTimer(this, "TimerTimeDisplay", 40, &TRecordControlForm::TimerTimeDisplayTimer);
    // The handler starts the recording once less than 1000 ms are left, so a tick that comes late
    // cannot miss the moment.
    TimerAutoStart = MakeTimer(this, "TimerAutoStart", 50, &TRecordControlForm::TimerAutoStartTimer);
    TimerAutoStop = MakeTimer(this, "TimerAutoStop", 50, &TRecordControlForm::TimerAutoStopTimer);
    // Each tick lowers both gauges by 500, while new peaks set them afresh, which makes the bars
    // jump up and slide down. From the top, 32512, it takes 66 ticks: 65 of them leave 12.
    TimerDeLevel = MakeTimer(this, "TimerDeLevel", 5, &TRecordControlForm::TimerDeLevelTimer);
    // The meters live whether or not a recording runs, so this timer starts at once. Its handler
    // uses LabelHigh and the gauges without a null check, and BuildConsole makes them, so no
    // messages may be processed in between.
    TimerDeLevel->SetEnabled(true);

    BuildConsole();

    // The console's dark reaches the window's foot, and the plain buttons there take its colours.
    SetColor(recording_skin::ConsoleColor);
    ButtonKeep = PlaceControl<TButton>(this, this, "ButtonKeep", 393, 328, 75, 23);
    // Keep gets no modal result of its own. ActionKeepExecute sets mrOk after the file has been
    // completed, so the window stays open when nothing could be kept.
    ButtonKeep->SetAction(ActionKeep);
    ButtonDiscard = PlaceControl<TButton>(this, this, "ButtonDiscard", 474, 328, 75, 23);
    ButtonDiscard->SetAction(ActionDiscard);
    // The modal result does the closing, as ActionDiscardExecute is empty. FormCloseQuery then
    // asks whether to discard when there is a recording, and FormClose stops the recorder.
    ButtonDiscard->SetModalResult(mrCancel);
    ButtonDiscard->SetCancel(true);
    ButtonHelp = PlaceControl<TButton>(this, this, "ButtonHelp", 555, 328, 75, 23);
    ButtonHelp->SetAction(ActionHelp);
    for (TButton* button : {ButtonKeep, ButtonDiscard, ButtonHelp})
        recording_skin::ApplyConsoleColors(button);

    // FormShow fills the device and line lists and resets the recording state, so the combo boxes
    // stay empty until the window is shown.
    OnShow = TNotifyEvent(this, &TRecordControlForm::FormShow);
    OnCloseQuery = TCloseQueryEvent(this, &TRecordControlForm::FormCloseQuery);
    OnClose = TCloseEvent(this, &TRecordControlForm::FormClose);
    // Ended before the input is opened, so that opening it is no longer part of the loading phase.
    loading.End();

    try {
        deAudioIn->Open();
        // Reached only when Open did not throw, so the flag stays false for an input that could
        // not be opened.
        FLevelChainOpen = true;
    } catch (const Exception&) {
        // No input to meter: the meters stay at zero.
    }
}

TRecordControlForm::~TRecordControlForm() {
    // Whatever ends the window, the recorder stops and the file is completed before the parts go.
    try {
        // An exception leaving a destructor would end the program, hence the catch. FormClose
        // normally has done this already; here it covers a window destroyed without being closed.
        ResetRecording();
    } catch (const Exception&) {
    }
    // Cleared after ResetRecording, not before: Stop hands over the last block through
    // OnEndArrayRecord, and without it the end of the recording would be lost. Cleared at all
    // because AudioFile is destroyed before AudioRecord, members going in reverse order of
    // declaration, and a later block would have no file to go to.
    AudioRecord->OnEndArrayRecord = nullptr;
    AudioRecord->OnRecordError = nullptr;
}

// Loads into the existing skin and picture list instead of replacing them, so the pointers the
// controls were given stay valid.
void TRecordControlForm::LoadSkinPictures() {
    recording_skin::LoadRecordingSkin(skSkinData);
    recording_skin::LoadRecordingImages(PngImageList);
}

// The panel comes first, as the parent of everything else on the console. It takes the upper 318
// of 360 pixels and leaves the foot to Keep, Discard and Help.
void TRecordControlForm::BuildConsole() {
    using recording_skin::ConsoleColor;
    PanelConsole = PlaceControl<TPanel>(this, this, "PanelConsole", 0, 0, 640, 318);
    PanelConsole->SetCaption("");
    PanelConsole->SetBevelOuter(bvNone);
    // With the parent's colour or background in force, the panel would not show its own
    // ConsoleColor.
    PanelConsole->SetParentColor(false);
    PanelConsole->SetParentBackground(false);
    PanelConsole->SetColor(ConsoleColor);
    LabelConsole = ConsoleLabel(this, PanelConsole, "LabelConsole", "Recording Console", 12, 8);
    // The label holds its own copy of the form's font, so bold here does not spread to other
    // labels.
    LabelConsole->Font()->SetStyle(TFontStyles{fsBold});
    BuildTransport();
    BuildInputLevel();

    CheckRecordingWithoutSilence = PlaceSkinned<TskSkinCheckRadioBox>(
        this, PanelConsole, "CheckRecordingWithoutSilence", "checkradio", 12, 290, 200, 20);
    CheckRecordingWithoutSilence->SetCaption("Recording without silence");
    CheckRecordingWithoutSilence->SetCanFocused(false);
    // The click stores the choice in the global settings. The recorder gets it from
    // ApplySilenceSettings in StartRecording, so a change during a recording counts from the next
    // start, not from a resume.
    CheckRecordingWithoutSilence->OnClick =
        TNotifyEvent(this, &TRecordControlForm::CheckRecordingWithoutSilenceClick);

    LabelAdjustInVista =
        ConsoleLabel(this, PanelConsole, "LabelAdjustInVista", "Adjust audio source in Vista/Win7", 0, 293);
    // Auto-sizing would shrink the label to its text and leave nothing to align within. The bounds
    // below replace the position passed at creation and end at 388 + 240 = 628. FormShow hides the
    // label on systems before Vista.
    LabelAdjustInVista->SetAutoSize(false);
    LabelAdjustInVista->SetBounds(388, 293, 240, 14);
    LabelAdjustInVista->SetAlignment(taRightJustify);
    LabelAdjustInVista->Font()->SetStyle(TFontStyles{fsUnderline});
    LabelAdjustInVista->SetCursor(crHandPoint);
    LabelAdjustInVista->OnClick = TNotifyEvent(this, &TRecordControlForm::LabelAdjustInVistaClick);
}

void TRecordControlForm::BuildTransport() {
    using recording_skin::ConsoleLimeColor;
    GroupBoxTransport = PlaceControl<recording_skin::TConsoleGroupBox>(this, PanelConsole,
                                                                       "GroupBoxTransport", 10, 28, 320, 254);
    GroupBoxTransport->SetCaption("Transport");

    LabelTime = ConsoleLabel(this, GroupBoxTransport, "LabelTime", "00:00:00:000", 12, 22, TimeIdleColor);
    // A fixed width keeps the centred clock in place as its digits change: 296 is the group's 320
    // less 12 on either side. The same holds for the status line below.
    LabelTime->SetAutoSize(false);
    LabelTime->SetBounds(12, 22, 296, 36);
    LabelTime->SetAlignment(taCenter);
    // A negative height gives the size of the characters themselves, without the extra leading of
    // the line.
    LabelTime->Font()->SetHeight(-30);
    LabelTime->Font()->SetStyle(TFontStyles{fsBold});
    LabelLabelStatus = ConsoleLabel(this, GroupBoxTransport, "LabelLabelStatus", "[ Ready ]", 12, 62);
    LabelLabelStatus->SetAutoSize(false);
    LabelLabelStatus->SetBounds(12, 62, 296, 14);
    LabelLabelStatus->SetAlignment(taCenter);
    LabelRecordingStops = ConsoleLabel(this, GroupBoxTransport, "LabelRecordingStops",
                                       "Recording stops after: 00:00:00", 12, 86, ConsoleLimeColor);
    // Hidden until a stop time is set; ActionListUpdate then shows it from StopAfter, and the
    // timer label below from AutoStart.
    LabelRecordingStops->SetVisible(false);
    LabelRecordingTimer = ConsoleLabel(this, GroupBoxTransport, "LabelRecordingTimer", "Recording Timer...",
                                       12, 104, ConsoleLimeColor);
    LabelRecordingTimer->SetVisible(false);

    // Two rows of three: 96-pixel buttons at steps of 100 leave gaps of 4. The upper row is hidden
    // while a timed start waits, and the lower one stays usable, so the timer can still be
    // changed.
    ButtonRecord = TransportButton(this, GroupBoxTransport, "ButtonRecord", 12, 132, ActionRecord, 0);
    ButtonPause = TransportButton(this, GroupBoxTransport, "ButtonPause", 112, 132, ActionPause, 1);
    ButtonDelete = TransportButton(this, GroupBoxTransport, "ButtonDelete", 212, 132, ActionDelete, 2);
    ButtonTimerRecord =
        TransportButton(this, GroupBoxTransport, "ButtonTimerRecord", 12, 190, ActionTimerRecord, 3);
    ButtonMixer = TransportButton(this, GroupBoxTransport, "ButtonMixer", 112, 190, ActionMixer, 4);
    ButtonRWSSettings =
        TransportButton(this, GroupBoxTransport, "ButtonRWSSettings", 212, 190, ActionRWSSettings, 5);
}

void TRecordControlForm::BuildInputLevel() {
    using recording_skin::ConsoleLimeColor;
    GroupBoxInputLevel = PlaceControl<recording_skin::TConsoleGroupBox>(
        this, PanelConsole, "GroupBoxInputLevel", 340, 28, 292, 254);
    GroupBoxInputLevel->SetCaption("Input Level");

    LabelDevice = ConsoleLabel(this, GroupBoxInputLevel, "LabelDevice", "Device:", 10, 22);
    ComboBoxDevice = PlaceControl<TComboBox>(this, GroupBoxInputLevel, "ComboBoxDevice", 10, 37, 150, 21);
    // Picking from the list is the sole input, so the item index identifies the choice. For
    // devices it is not the device number: that is stored with the item and read by
    // DeviceNumberOf.
    ComboBoxDevice->SetStyle(csDropDownList);
    recording_skin::ApplyConsoleColors(ComboBoxDevice);
    ComboBoxDevice->OnChange = TNotifyEvent(this, &TRecordControlForm::ComboBoxDeviceChange);
    LabelDevice->SetFocusControl(ComboBoxDevice);
    LabelLineIn = ConsoleLabel(this, GroupBoxInputLevel, "LabelLineIn", "Line In:", 10, 68);
    ComboBoxMixer = PlaceControl<TComboBox>(this, GroupBoxInputLevel, "ComboBoxMixer", 10, 83, 150, 21);
    ComboBoxMixer->SetStyle(csDropDownList);
    recording_skin::ApplyConsoleColors(ComboBoxMixer);
    ComboBoxMixer->OnChange = TNotifyEvent(this, &TRecordControlForm::ComboBoxMixerChange);
    LabelLineIn->SetFocusControl(ComboBoxMixer);
    LabelHigh =
        ConsoleLabel(this, GroupBoxInputLevel, "LabelHigh", "Volume is too high!", 10, 124, ConsoleLimeColor);
    // TimerDeLevelTimer shows it while either peak is above GaugeTop.
    LabelHigh->SetVisible(false);

    // The fader and the two meters at the skin's own height, with their scale.
    ImageSliderVolume = PlaceSkinned<TskSkinTrackBar>(this, GroupBoxInputLevel, "ImageSliderVolume",
                                                      "trackbar", 170, 24, 18, 193);
    ImageSliderVolume->SetVertical(true);
    ImageSliderVolume->SetJumpWhenClick(true);
    ImageSliderVolume->SetCanFocused(false);
    ImageSliderVolume->SetMinValue(0);
    // ImageSliderVolumeChange turns this range into per cent by whole division: 32768 * 100 /
    // 65535 gives 50, and 65534 still gives 99.
    ImageSliderVolume->SetMaxValue(65535);
    // Attached after the range is set, because the handler writes the value to the input line:
    // building the slider must not change the user's volume.
    ImageSliderVolume->OnChange = TNotifyEvent(this, &TRecordControlForm::ImageSliderVolumeChange);
    // A placeholder until the slider first reports a change. The label is centred under the fader:
    // 154 + 25 and 170 + 9 are both 179.
    LabelCurrent = ConsoleLabel(this, GroupBoxInputLevel, "LabelCurrent", ".. %", 154, 226);
    LabelCurrent->SetAutoSize(false);
    LabelCurrent->SetBounds(154, 226, 50, 14);
    LabelCurrent->SetAlignment(taCenter);

    skSkinGaugeLeft =
        PlaceSkinned<TskSkinGauge>(this, GroupBoxInputLevel, "skSkinGaugeLeft", "gauge", 204, 24, 19, 193);
    skSkinGaugeRight =
        PlaceSkinned<TskSkinGauge>(this, GroupBoxInputLevel, "skSkinGaugeRight", "gauge", 227, 24, 19, 193);
    // Both meters share one range, so their bars compare directly and the scale beside them holds
    // for both. GaugeTop is also the limit for the volume warning.
    for (TskSkinGauge* gauge : {skSkinGaugeLeft, skSkinGaugeRight}) {
        gauge->SetVertical(true);
        gauge->SetMinValue(0);
        gauge->SetMaxValue(GaugeTop);
        gauge->SetValue(0);
    }
    LabelScaleTop = ConsoleLabel(this, GroupBoxInputLevel, "LabelScaleTop", "100 %", 251, 24);
    LabelScaleBottom = ConsoleLabel(this, GroupBoxInputLevel, "LabelScaleBottom", "0 %", 251, 204);

    // The loudness readout under the meters, as the main window's meters show it while playing.
    LoudnessReadout =
        PlaceControl<TLoudnessReadout>(this, GroupBoxInputLevel, "LoudnessReadout", 198, 220, 54, 30);
    // Read once, while the window is built: a change of the setting shows the next time the window
    // is created. When it is off, FInputLoudness stays null and the data handler skips the
    // measuring.
    if (ReadSettingBool("System", "LoudnessReadout", false)) {
        try {
            // The format is asked of the control source, not of deAudioIn, because the handler
            // measures the blocks the source's convertor puts out. Its channel count also sizes
            // those blocks: 441 stereo frames are read as 882 samples.
            const TdeWaveFormat& format = *deAudioControlSource->GetFormat();
            FInputLoudness = std::make_unique<effects::TLoudnessMeter>(
                int(format.SamplesPerSec()), format.Channels(), effects::TLoudnessScope::ShortTerm);
            // Comes after the meter is made: if its constructor throws, the pointer stays null and
            // this line is never reached.
            LoudnessReadout->SetVisible(true);
        } catch (const EAudioEffectError&) {
            // Without a meter the readout stays hidden; the level meters go on all the same.
        }
    }
}
