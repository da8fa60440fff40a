// The view commands: horizontal and vertical zoom, waveform or spectral display, the scales' formats
// and visibility, the channels shown, the workplace colours, the command bar and its effects tree, and
// the system's sound mixer. They change how the document is shown, never what it holds, and write each
// choice to the settings file at once.
#include "audio/AudioEditor2.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/Splitter.h"
#include "platform/vcl/TreeView.h"
#include "skin/controls/SkinButton.h"
#include "source/GlobalVars.h"
#include "source/SettingsFile.h"
#include "source/WaitCursor.h"
#include "source/mainform/EffectCommands.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/ViewZoom.h"
#include "source/recording/SoundMixer.h"

#include <algorithm>
#include <functional>
#include <string>

namespace main_form_view_commands_detail {

// Narrower windows have no room for the zoom buttons beside the position panels (at 96 dpi; the room
// grows with the window's density).
constexpr int ZoomButtonsMinWidth = 888;

// Ties one node of the effects tree to what a double-click on it runs. RunEffectsTreeNode finds
// the entry by comparing both texts with the tree's labels, so a label changed in the tree must be
// changed in the table too. A node with no parent has its own text in Group and an empty Node.
struct TTreeCommand {
    const char* Group;
    const char* Node;
    // When this is null, Effect is run instead; when it is set, Effect is left at its default and
    // not read. Being a pointer to a member, it names an action without needing a form, which lets
    // the table be static.
    TAction* TMainForm::*Action; // or
    TEffectCommand Effect;
};

} // namespace main_form_view_commands_detail

// Gives the view actions, the effects tree, the window's resize event and the bars their handlers.
// The handlers keep references to the editor's position and scales and to the bar items, so those
// objects must live as long as the handlers can be called. The editor and the actions must exist
// before this runs. LoadViewSettings starts several of the same handlers to apply the stored
// choices, so it needs this done first: an action without a handler would be passed over.
void TMainForm::BindViewCommands() {
    using namespace main_form_view_commands_detail;
    auto bind = [](TAction* Action, std::function<void()> Work) {
        Action->SetOnExecute(TNotifyEvent([work = std::move(Work)](TObject*) { work(); }, Action));
    };
    // The zoom handlers hold the position object itself, not its values, so each reads the view
    // and the selection as they are at the click.
    TAudioEditor2Position& position = AudioEditor->Position();
    bind(ActionZoomIn,
         [this, &position] { ZoomAroundCursor(position.GetViewStart(), position.GetViewEnd()); });
    // The range offered for zooming runs from the view's start to the selection's end; the command
    // to the left takes the selection's start and the view's end.
    bind(ActionZoomToRight,
         [this, &position] { ZoomAroundCursor(position.GetViewStart(), position.GetSelectionEnd()); });
    bind(ActionZoomToLeft,
         [this, &position] { ZoomAroundCursor(position.GetSelectionStart(), position.GetViewEnd()); });
    bind(ActionZoomOut, [this] { AudioEditor->ZoomOut(); });
    bind(ActionZoomFull, [this] { AudioEditor->ZoomFull(); });
    bind(ActionZoomToSelection, [this, &position] {
        // With the view already equal to the selection there is nothing to zoom.
        if (position.GetViewStart() == position.GetSelectionStart() &&
            position.GetViewEnd() == position.GetSelectionEnd())
            return;
        AudioEditor->ZoomToSelection();
    });
    bind(ActionVerticalZoomIn, [this] {
        // The percentage is kept in the form because the next step, in or out, is worked out from
        // the last one.
        VerticalZoomPercent = NextVerticalZoom(VerticalZoomPercent, true);
        AudioEditor->VerticalZoom(VerticalZoomPercent);
    });
    bind(ActionVerticalZoomOut, [this] {
        VerticalZoomPercent = NextVerticalZoom(VerticalZoomPercent, false);
        AudioEditor->VerticalZoom(VerticalZoomPercent);
    });

    // Display mode and scale formats: the check mark, the editor's property, the stored key.
    auto choice = [this, bind](TAction* Action, std::function<void()> Apply, const char* Section,
                               const char* Key, int Value) {
        // The action, section, key and value are copied into the handler, since it runs long after
        // this function has returned.
        bind(Action, [this, Action, apply = std::move(Apply), Section, Key, Value] {
            TWaitCursor wait;
            Action->SetChecked(true);
            apply();
            // StoreViewSetting supplies the path and the lambda does the writing, the same pattern
            // for each setting stored here. During LoadViewSettings the handler runs with
            // FApplyingStoredView set, so that applying a stored choice does not write it back.
            StoreViewSetting(
                [=](const std::string& path) { WriteSettingInteger(Section, Key, Value, path); });
        });
    };
    // Actions with the same group index exclude each other, as in VCL, so checking one clears the
    // rest of its group. That is why the choice handlers only ever set a check mark. The display
    // modes and the two scales need different numbers, or choosing a format in one would uncheck
    // the others.
    for (TAction* action : {ActionWaveformMode, ActionSpectralMode})
        action->SetGroupIndex(1);
    for (TAction* action : {ActionHorizontalFormatDecimal, ActionHorizontalFormatSample})
        action->SetGroupIndex(2);
    for (TAction* action :
         {ActionVerticalFormatSample, ActionVerticalFormatNormalized, ActionVerticalFormatDecibel})
        action->SetGroupIndex(3);
    choice(
        ActionWaveformMode, [this] { AudioEditor->SetTypeView(0); }, "WaveMode", "Mode", 1);
    // The stored mode is one more than the editor's view type: waveform is 0 in the editor and 1
    // in the file, spectral 1 and 2. LoadViewSettings switches on the stored numbers, so both
    // places must change together. The scale formats are stored with the editor's own numbers.
    choice(
        ActionSpectralMode, [this] { AudioEditor->SetTypeView(1); }, "WaveMode", "Mode", 2);
    choice(
        ActionHorizontalFormatDecimal, [this] { AudioEditor->ScaleX().SetFormat(2); }, "Horizontal", "Format",
        2);
    choice(
        ActionHorizontalFormatSample, [this] { AudioEditor->ScaleX().SetFormat(1); }, "Horizontal", "Format",
        1);
    choice(
        ActionVerticalFormatSample, [this] { AudioEditor->ScaleY().SetFormat(1); }, "Vertical", "Format", 1);
    choice(
        ActionVerticalFormatNormalized, [this] { AudioEditor->ScaleY().SetFormat(2); }, "Vertical", "Format",
        2);
    choice(
        ActionVerticalFormatDecibel, [this] { AudioEditor->ScaleY().SetFormat(3); }, "Vertical", "Format", 3);
    auto visibility = [this, bind](TAction* Action, TAudioEditor2Scale& Scale, const char* Section,
                                   TBarItem Item, IBarItems& Items) {
        // The check mark is flipped first and the scale and the bar's button are then set from it,
        // so the three agree whether the command came from the action or from the bar.
        bind(Action, [this, Action, &Scale, Section, Item, &Items] {
            TWaitCursor wait;
            Action->SetChecked(!Action->Checked());
            // The editor takes its flags as -1 for true and 0 for false.
            Scale.SetVisible(Action->Checked() ? -1 : 0);
            Items.SetDown(Item, Action->Checked());
            // The setting is read back from the scale, so what is stored is the state the scale
            // reports and not the one asked for.
            const bool visible = Scale.GetVisible();
            StoreViewSetting(
                [=](const std::string& path) { WriteSettingBool(Section, "Visible", visible, path); });
        });
    };
    visibility(ActionHorizontalFormatVisible, AudioEditor->ScaleX(), "Horizontal", TBarItem::HorizontalScale,
               Bars().BarItems());
    visibility(ActionVerticalFormatVisible, AudioEditor->ScaleY(), "Vertical", TBarItem::VerticalScale,
               Bars().BarItems());

    bind(ActionWorkplaceBlackWhite, [this] {
        ActionWorkplaceBlackWhite->SetChecked(!ActionWorkplaceBlackWhite->Checked());
        // Uses the check mark just flipped: checked means the dark colours.
        ApplyWorkplaceColors(ActionWorkplaceBlackWhite->Checked());
        const bool dark = ActionWorkplaceBlackWhite->Checked();
        StoreViewSetting(
            [=](const std::string& path) { WriteSettingBool("System", "BlackWhite", dark, path); });
    });

    bind(ActionShowCommandBar, [this] {
        ActionShowCommandBar->SetChecked(!ActionShowCommandBar->Checked());
        PanelCommandBar->SetVisible(ActionShowCommandBar->Checked());
        SplitterCommandBar->SetVisible(ActionShowCommandBar->Checked());
        // The bar's button follows the panel's own visibility, and the same value is stored below.
        Bars().BarItems().SetDown(TBarItem::ShowCommandBar, PanelCommandBar->Visible());
        const bool shown = PanelCommandBar->Visible();
        StoreViewSetting(
            [=](const std::string& path) { WriteSettingBool("System", "ShowCommandBar", shown, path); });
    });
    auto barSide = [this](bool Left) {
        (Left ? ActionBarOntheLeft : ActionBarOntheRight)->SetChecked(true);
        (Left ? ActionBarOntheRight : ActionBarOntheLeft)->SetChecked(false);
        const TAlign align = Left ? alLeft : alRight;
        // The panel is aligned before the splitter is placed, because the splitter's position is
        // worked out from where the panel then stands. A bar on the left at 0 and 200 wide puts
        // the splitter at 200; a bar on the right at 1000 with a splitter 4 wide puts it at 996.
        PanelCommandBar->SetAlign(align);
        SplitterCommandBar->SetAlign(align);
        // The splitter goes between the bar and the editor.
        if (Left)
            SplitterCommandBar->SetLeft(PanelCommandBar->Left() + PanelCommandBar->Width());
        else
            SplitterCommandBar->SetLeft(PanelCommandBar->Left() - SplitterCommandBar->Width());
        // The two buttons are set as opposites at each change, since the side is one choice shown
        // twice.
        Bars().BarItems().SetDown(TBarItem::CommandBarOnTheLeft, Left);
        Bars().BarItems().SetDown(TBarItem::CommandBarOnTheRight, !Left);
        // One flag holds the side: false means the right, and LoadViewSettings picks the action to
        // run from it.
        StoreViewSetting(
            [=](const std::string& path) { WriteSettingBool("System", "CommandBarOnTheLeft", Left, path); });
    };
    // barSide is copied into both handlers, as the local one is gone when this function returns.
    bind(ActionBarOntheLeft, [barSide] { barSide(true); });
    bind(ActionBarOntheRight, [barSide] { barSide(false); });
    for (TAction* action : {ActionTopTransportBar, ActionTopZoomBar})
        bind(action, [action] { action->SetChecked(!action->Checked()); });
    bind(ActionWindowsMixer, [] { StartSoundMixer(); });
    bind(ActionLoudnessReadout, [this] {
        // The new state is taken from the check mark before the call. ShowLoudnessReadout then
        // applies it, as it does for the stored value at start.
        const bool shown = !ActionLoudnessReadout->Checked();
        ShowLoudnessReadout(shown);
        StoreViewSetting(
            [=](const std::string& path) { WriteSettingBool("System", "LoudnessReadout", shown, path); });
    });

    TreeViewEffects->OnDblClick = TNotifyEvent([this](TObject*) { RunEffectsTreeNode(); }, TreeViewEffects);
    OnResize = TNotifyEvent([this](TObject*) { ShowZoomButtons(); }, this);

    // The channel, scale and Effect buttons of the bars carry no action; the handler already there
    // keeps the clicks it knows.
    auto previous = Bars().OnItemClick;
    // Replaces the bars' handler but keeps a copy of the old one for the items not listed here. An
    // item added to the switch no longer reaches the old handler, and binding twice would chain
    // this handler to itself.
    Bars().OnItemClick = [this, previous](TBarItem Item) {
        switch (Item) {
        case TBarItem::LeftChannel:
            // Channel 1 is the left and 2 the right, with -1 to switch one on and 0 to switch it
            // off. Both are set in each case, so the result does not depend on what was on before.
            AudioEditor->Channel().SetChannel(1, -1);
            AudioEditor->Channel().SetChannel(2, 0);
            break;
        case TBarItem::RightChannel:
            AudioEditor->Channel().SetChannel(1, 0);
            AudioEditor->Channel().SetChannel(2, -1);
            break;
        case TBarItem::BothChannels:
            AudioEditor->Channel().SetChannel(1, -1);
            AudioEditor->Channel().SetChannel(2, -1);
            break;
        case TBarItem::HorizontalScale:
            // Scale and command bar buttons run the matching action instead of changing the view
            // here, so the check mark, the display, the button and the stored setting change
            // together.
            ActionHorizontalFormatVisible->Execute();
            break;
        case TBarItem::VerticalScale:
            ActionVerticalFormatVisible->Execute();
            break;
        case TBarItem::ShowCommandBar:
            ActionShowCommandBar->Execute();
            break;
        case TBarItem::CommandBarOnTheLeft:
            ActionBarOntheLeft->Execute();
            break;
        case TBarItem::CommandBarOnTheRight:
            ActionBarOntheRight->Execute();
            break;
        case TBarItem::Select:
            // "&Select" asks for a time range; its arrow drops down the other ways to select.
            ActionSelectSpecifiedTime->Execute();
            break;
        case TBarItem::Effect:
            Bars().Ribbon().SetActiveTab("Effect");
            break;
        default:
            // The earlier handler may be empty, and calling an empty std::function would throw.
            if (previous) previous(Item);
            break;
        }
    };
}

// Shared by the three zoom-in commands, which differ only in the bounds they pass. The cursor's
// position is read here, and ZoomInAround works out the range to show from all three values.
void TMainForm::ZoomAroundCursor(std::int64_t ViewStart, std::int64_t ViewEnd) {
    const TViewRange range = ZoomInAround(ViewStart, ViewEnd, AudioEditor->Position().GetPosition());
    AudioEditor->ZoomToRange(range.Start, range.End);
}

void TMainForm::ShowZoomButtons() {
    using namespace main_form_view_commands_detail;
    // The width limit grows with the density: 888 pixels at 96 dpi become 1332 at 144. All six
    // buttons are shown or hidden together.
    const bool room = Width() >= MulDiv(ZoomButtonsMinWidth, PixelsPerInch(), 96);
    for (TskSkinButton* button : {ButtonZoomIn, ButtonZoomOut, ButtonZoomToSelection, ButtonZoomFull,
                                  ButtonVerticalZoomIn, ButtonVerticalZoomOut})
        button->SetVisible(room);
}

// Runs the command of the selected tree node. The selection is first turned into a pair of group
// and name, then looked up in the table; a pair that is not there does nothing.
void TMainForm::RunEffectsTreeNode() {
    using namespace main_form_view_commands_detail;
    TTreeNode* node = TreeViewEffects->Selected();
    // An effect needs an open document and a stopped editor; a paused one is refused too, as its
    // state is not 0. The test stands here because some entries run their effect directly, without
    // an action.
    if (node == nullptr || !DocumentOpen || AudioEditor->PlayState() != 0) return;
    // Group nodes do nothing; the three nodes without children are commands of their own.
    if (node->HasChildren()) return;
    // Fade under Amplitude and Compression gives that group and the name Fade. Apply Mute, which
    // has no parent, gives the group Apply Mute and an empty name, as its table entry has.
    const std::string group = node->Parent() ? node->Parent()->Text() : node->Text();
    const std::string name = node->Parent() ? node->Text() : std::string();
    // Built at the first call that gets this far and reused. Several nodes may share one action,
    // as Delay and Echo do, but a pair of group and name should stand only once, since the search
    // ends at the first match.
    static const TTreeCommand commands[] = {
        {"Amplitude and Compression", "Amplify", &TMainForm::ActionAmplify, {}},
        {"Amplitude and Compression", "Fade", &TMainForm::ActionCrossFade, {}},
        {"Amplitude and Compression", "Dynamic Compressor", &TMainForm::ActionDynamicRangeCompressor, {}},
        {"Amplitude and Compression", "Envelope", &TMainForm::ActionEnvelope, {}},
        {"Amplitude and Compression", "Normalize", &TMainForm::ActionNormalize, {}},
        {"Amplitude and Compression", "Loudness Normalize", &TMainForm::ActionLoudnessNormalize, {}},
        {"Delay and Echo", "Delay", &TMainForm::ActionEcho, {}},
        {"Delay and Echo", "Echo", &TMainForm::ActionEcho, {}},
        {"Filters and EQ", "Band-Pass Filter", nullptr, TEffectCommand::BandPass},
        {"Filters and EQ", "High-Pass Filter", &TMainForm::ActionHighPass, {}},
        {"Filters and EQ", "Low-Pass Filter", nullptr, TEffectCommand::LowPass},
        {"Filters and EQ", "High-Shelf Filter", nullptr, TEffectCommand::HighShelf},
        {"Filters and EQ", "Low-Shelf Filter", nullptr, TEffectCommand::LowShelf},
        {"Filters and EQ", "Notch Filter", nullptr, TEffectCommand::NotchFilter},
        {"Filters and EQ", "PeakEQ Filter", nullptr, TEffectCommand::PeakEQ},
        {"Filters and EQ", "Equalizer", &TMainForm::ActionEqualizer, {}},
        {"Modulation", "Chorus", &TMainForm::ActionChorus, {}},
        {"Modulation", "Flanger", &TMainForm::ActionFlanger, {}},
        {"Modulation", "Sweeping Phaser", &TMainForm::ActionPhaser, {}},
        {"Restoration", "Expander", &TMainForm::ActionNoiseReduction, {}},
        {"Restoration", "Noise Reduction", nullptr, TEffectCommand::CassetteNoiseReduction},
        {"Special", "Phaser", &TMainForm::ActionPhaser, {}},
        {"Special", "Reverb", &TMainForm::ActionReverb, {}},
        {"Stereo Imagery", "Channel Mixer", &TMainForm::ActionMixStereo, {}},
        {"Time and Pitch", "Change Pitch", &TMainForm::ActionPitchChange, {}},
        {"Time and Pitch", "Stretch", &TMainForm::ActionSpeedChange, {}},
        {"Generate", "Insert File", &TMainForm::ActionInsertFileCurrent, {}},
        {"Generate", "Silence", &TMainForm::ActionInsertSilenceCurrent, {}},
        {"Apply Invert", "", nullptr, TEffectCommand::Invert},
        {"Apply Reverse", "", &TMainForm::ActionReverse, {}},
        {"Apply Mute", "", &TMainForm::ActionSilenceSelect, {}},
    };
    for (const TTreeCommand& command : commands) {
        // Both texts must match exactly, including case. The group is needed as well as the name,
        // so that equal names in different groups could lead to different commands.
        if (group != command.Group || name != command.Node) continue;
        if (command.Action != nullptr)
            (this->*command.Action)->Execute();
        else
            FEffectCommands->RunEffect(command.Effect);
        return;
    }
}
