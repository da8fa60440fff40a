/*
 * Opens the dialog that fits a batch command, fills it from the command's values and, on OK,
 * builds a new command from what the controls hold. Value i belongs to parameter i of the dialog's
 * model, both when filling and when reading back. The sample rate conversion takes a separate
 * path, as its dialog is not an effect dialog. In both paths the caller's command is replaced in
 * one step at the end, so a cancelled dialog leaves it untouched.
 */
#include "source/batch/BatchCommandSettings.h"

#include "platform/rtl/StrConvert.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edit.h"
#include "source/GlobalVars.h"
#include "source/ProgramEnvironment.h"
#include "source/controls/ImageSlider.h"
#include "source/dialogs/ConvertSampleRateForm.h"
#include "source/dialogs/DialogSupport.h"
#include "source/effects/AmplifyForm.h"
#include "source/effects/ChorusForm.h"
#include "source/effects/DynamicRangeCompressorForm.h"
#include "source/effects/EchoForm.h"
#include "source/effects/EffectForm.h"
#include "source/effects/EffectParameters.h"
#include "source/effects/EqualizerForm.h"
#include "source/effects/FlangerForm.h"
#include "source/effects/HighPassForm.h"
#include "source/effects/LoudnessNormalizeForm.h"
#include "source/effects/MixStereoForm.h"
#include "source/effects/NoiseReductionForm.h"
#include "source/effects/NormalizeForm.h"
#include "source/effects/PhaserForm.h"
#include "source/effects/PitchChangeForm.h"
#include "source/effects/ReverbForm.h"
#include "source/effects/SpeedChangeForm.h"

#include <memory>

namespace batch_command_settings_detail {

// The insert-silence dialog of the editing commands: one typed time in milliseconds.
const TEffectDialogModel& SilenceModel() {
    // Built once at the first call and kept for the program's life, so the reference stays good
    // for each dialog made from it. Its single parameter matches the single value of an
    // insert-silence command.
    static const TEffectDialogModel model{
        "Insert Silence",
        eiNone,
        TOkForm::FocusFirst,
        {},
        {PlainEdit("SilenceTime", "Silence &Time (ms):", 6, &TGlobalVars::InsertSilenceTime)},
        {},
        {}};
    return model;
}

template <class T> TEffectForm* Make(TComponent* Owner) {
    return TCustomForm::New<T>(Owner, nullptr);
}

// Gives null for the conversion, so EditBatchCommand has to turn that kind away before it calls
// this. The caller takes the dialog into a unique_ptr. There is no default label, so a compiler
// that checks switches over an enum can point out a kind that was left out.
TEffectForm* MakeDialog(TBatchCommandKind Kind, TComponent* Owner) {
    switch (Kind) {
    case TBatchCommandKind::InsertSilenceAtTheStart:
    case TBatchCommandKind::InsertSilenceAtTheEnd:
        return TCustomForm::New<TEffectForm>(Owner, SilenceModel(), nullptr);
    case TBatchCommandKind::Amplify:
        return Make<TAmplifyForm>(Owner);
    case TBatchCommandKind::Normalize:
        return Make<TNormalizeForm>(Owner);
    case TBatchCommandKind::LoudnessNormalize:
        return Make<TLoudnessNormalizeForm>(Owner);
    case TBatchCommandKind::HighPass:
        return Make<THighPassForm>(Owner);
    case TBatchCommandKind::Equalizer:
        return Make<TEqualizerForm>(Owner);
    case TBatchCommandKind::Echo:
        return Make<TEchoForm>(Owner);
    case TBatchCommandKind::Reverb:
        return Make<TReverbForm>(Owner);
    case TBatchCommandKind::NoiseReduction:
        return Make<TNoiseReductionForm>(Owner);
    case TBatchCommandKind::SpeedChange:
        return Make<TSpeedChangeForm>(Owner);
    case TBatchCommandKind::PitchChange:
        return Make<TPitchChangeForm>(Owner);
    case TBatchCommandKind::Compressor:
        return Make<TDynamicRangeCompressorForm>(Owner);
    case TBatchCommandKind::MixStereoChannels:
        return Make<TMixStereoForm>(Owner);
    case TBatchCommandKind::Phaser:
        return Make<TPhaserForm>(Owner);
    case TBatchCommandKind::Flanger:
        return Make<TFlangerForm>(Owner);
    case TBatchCommandKind::Chorus:
        return Make<TChorusForm>(Owner);
    case TBatchCommandKind::ConvertSampleType:
        break;
    }
    return nullptr;
}

// Value 0 is a row of the rate list and value 1 is 1 for mono, 0 for stereo. The dialog's channel
// list runs the other way, mono in row 0 and stereo in row 1, so the number is turned over on the
// way in and again on the way out: {3, 0} shows rate row 3 and channel row 1, and reads back as
// {3, 0}.
bool EditConversion(TCustomForm& Owner, TBatchCommand& Command) {
    std::unique_ptr<TConvertSampleRateForm> dialog(TCustomForm::New<TConvertSampleRateForm>(&Owner));
    CenterOnOwner(*dialog, Owner);
    dialog->ComboBoxRate->SetItemIndex(Command.Values.at(0));
    dialog->SetChannelsItemIndex(Command.Values.at(1) == 0 ? 1 : 0);
    if (dialog->ShowModal() != mrOk) return false;
    // The index is negative when no row is selected; the command then keeps the rate it had.
    const int rate = dialog->ComboBoxRate->ItemIndex();
    Command = TBatchCommand{
        Command.Kind, {rate < 0 ? Command.Values.at(0) : rate, dialog->ChannelsItemIndex() == 0 ? 1 : 0}};
    return true;
}

} // namespace batch_command_settings_detail

bool EditBatchCommand(TCustomForm& Owner, TBatchCommand& Command) {
    using namespace batch_command_settings_detail;
    if (Command.Kind == TBatchCommandKind::ConvertSampleType) return EditConversion(Owner, Command);
    std::unique_ptr<TEffectForm> dialog(MakeDialog(Command.Kind, &Owner));
    // The values of a command were collected in the order of these parameters, so the index alone
    // ties a value to its control.
    const auto& parameters = dialog->Model().Parameters;
    CenterOnOwner(*dialog, Owner);
    // A command's settings are set here and heard in the run: no preview.
    if (dialog->ButtonPreview != nullptr) dialog->ButtonPreview->SetVisible(false);
    // The shorter of the two lists sets the end: a parameter without a value keeps what the dialog
    // gave it, and surplus values are not shown.
    for (std::size_t i = 0; i < parameters.size() && i < Command.Values.size(); ++i) {
        const int value = Command.Values[i];
        // A parameter may have a slider, an edit or both, so each is filled if it is there.
        if (TImageSlider* slider = dialog->ParameterSlider(int(i))) slider->SetValue(value);
        if (TEdit* edit = dialog->ParameterEdit(int(i))) edit->SetText(std::to_string(value));
    }
    if (dialog->ShowModal() != mrOk) return false;
    // The new values gather in a separate command, so text that cannot be read in a later field
    // does not leave the caller's command half changed. It gets one value for each parameter,
    // however many the old command had.
    TBatchCommand edited{Command.Kind, {}};
    // StrToInt throws on text that is not a whole number. A parameter without a slider must have
    // an edit, as its text is read without a further check.
    try {
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            TImageSlider* slider = dialog->ParameterSlider(int(i));
            TEdit* edit = dialog->ParameterEdit(int(i));
            // A slider with its edit holds the value in the slider; an edit alone holds it as text.
            edited.Values.push_back(slider != nullptr ? slider->Value() : StrToInt(edit->Text()));
        }
    } catch (const Exception& e) {
        Application()->MessageBox(e.Message(), ApplicationTitle, MB_OK | MB_ICONERROR);
        // The dialog has already closed by now, so what was typed is gone and the old values stay.
        return false;
    }
    Command = std::move(edited);
    return true;
}
