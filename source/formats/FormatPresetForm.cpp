/*
 * Builds the quality dialog of every supported format from a model that names its texts, its
 * settings and its detailed dialog. The constructor stacks the controls from top to bottom and
 * leaves out the radio buttons, the summary and the configure button when the model has no
 * TypeField. The caller runs LoadParams before showing the form and StoreParams after it is
 * accepted; FormShow brings captions and enabled states in line with what was loaded. The slider
 * position is both the index into the preset texts and the stored preset. The small classes at the
 * end only supply models, and MakeFormatPresetForm chooses among them by format code.
 */
#include "source/formats/FormatPresetForm.h"

#include "audio/AudioOutputFormat.h"
#include "platform/rtl/ComponentLoading.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/accessibility/NumberElement.h"
#include "source/GlobalVars.h"
#include "source/HelpAddress.h"
#include "source/controls/ImageSlider.h"
#include "source/dialogs/DialogSupport.h"
#include "source/formats/FlacSettingsForm.h"
#include "source/formats/M4aSettingsForm.h"
#include "source/formats/Mp3SettingsSpecifyForm.h"
#include "source/formats/OGGSettingsSpecifyForm.h"
#include "source/formats/OpusSettingsForm.h"
#include "source/formats/WaveFormatSpecifyForm.h"

#include <memory>

namespace format_preset_form_detail {

constexpr int DialogWidth = 384;
// Left edge of the texts that belong to a radio button; a dialog without radio buttons starts them
// at 12 instead.
constexpr int Indent = 30;

TLabel* MakeLabel(TCustomForm* Form, const char* Name, const std::string& Caption, int Left, int Top) {
    TLabel* label = AddLabel(Form, Form, Caption, Left, Top);
    label->SetName(Name);
    return label;
}

// A label's words on one line ("Low Quality,\r\nSmall Size" is "Low Quality, Small Size").
std::string OneLine(std::string AText) {
    std::string line;
    for (char c : AText)
        if (c == '\r' || c == '\n') {
            // Adds one space per run of breaks: for "\r\n" the '\r' adds it, and the '\n' finds it
            // at the end of the line and adds nothing. A break at the very start is dropped.
            if (!line.empty() && line.back() != ' ') line += ' ';
        } else {
            line += c;
        }
    return line;
}

// The quality slider, to a reader: named by what it sets, its value in words, the labels at its ends at
// its ends and the chosen preset's title between them.
void NameQualitySliderForReaders() {
    // The maker is registered once for the whole program, not once per dialog. It therefore
    // captures no form and finds the right one from the control it is given.
    static bool registered = false;
    if (registered) return;
    registered = true;
    using namespace olva::a11y;
    RegisterElementMaker([](TControl* AControl) -> std::unique_ptr<TAccessibleElement> {
        auto* form = dynamic_cast<TFormatPresetForm*>(GetParentForm(AControl));
        // The maker can be asked about other controls too; null says that this one is not the
        // preset slider.
        if (!form || AControl != form->ImageSliderPreset) return nullptr;
        TImageSlider* slider = form->ImageSliderPreset;
        // The functions below hold plain pointers to the form and the slider, so the element must
        // not be used after the form is gone. They read the controls at each call, so nothing here
        // has to be refreshed when the slider moves.
        auto element = std::make_unique<TNumberElement>(
            slider, TRole::Slider,
            TNumberReading{.Min = [slider] { return slider->MinValue(); },
                           .Max = [slider] { return slider->MaxValue(); },
                           .Current = [slider] { return slider->Value(); },
                           .Set = [slider](int v) { slider->SetValue(v); },
                           .Step = [slider] { return slider->Increment(); },
                           .Text =
                               [form, slider] {
                                   // With positions 0 to 4, position 0 reads "Low Quality, Small
                                   // Size", 4 reads "High Quality, Large Size", and 1 to 3 read
                                   // the title that ImageSliderPresetChange has put into
                                   // LabelPresetQuality1. The title is therefore right only if
                                   // that handler has run for the current position.
                                   if (slider->Value() <= slider->MinValue())
                                       return OneLine(form->LabelLowQuality->Caption());
                                   if (slider->Value() >= slider->MaxValue())
                                       return OneLine(form->LabelHighQuality->Caption());
                                   return OneLine(form->LabelPresetQuality1->Caption());
                               }},
            stFocusable | stHorizontal);
        element->GiveName([] { return std::string("Quality"); });
        return element;
    });
}

} // namespace format_preset_form_detail

// Model is kept by reference, not copied, so it must outlive the form; the derived classes pass
// static objects. Its PresetTexts must be set even for a dialog with presets only, since the
// slider's range comes from it.
TFormatPresetForm::TFormatPresetForm(TComponent* AOwner, TGlobalVars& Vars, const TFormatPresetModel& Model)
    : TForm(AOwner), FVars(Vars), FModel(Model) {
    using namespace format_preset_form_detail;
    TComponentLoading loading(this);
    SetName(Model.Name);
    // The top edge of the next row; each block adds its own height, so leaving out an optional
    // block moves up all that follows.
    int y = 12;
    if (HasSpecify()) {
        RadioButtonPresetQuality =
            PlaceControl<TRadioButton>(this, this, "RadioButtonPresetQuality", 12, y, 200, 17);
        RadioButtonPresetQuality->SetCaption("&Preset Quality:");
        // Checked before OnClick is attached, so that the handler cannot run from here: it reads
        // RadioButtonSpecifySettings, which is still null at this point.
        RadioButtonPresetQuality->SetChecked(true);
        RadioButtonPresetQuality->OnClick =
            TNotifyEvent(this, &TFormatPresetForm::RadioButtonPresetQualityClick);
        y += 24;
    }
    const int textLeft = HasSpecify() ? Indent : 12;
    LabelPresetQuality1 = MakeLabel(this, "LabelPresetQuality1", "", textLeft, y);
    LabelPresetQuality1->Font()->SetStyle(TFontStyles{fsBold});
    LabelPresetQuality2 = MakeLabel(this, "LabelPresetQuality2", "", textLeft, y + 18);
    y += 46;
    LabelLowQuality = MakeLabel(this, "LabelLowQuality", "Low Quality,\r\nSmall Size", textLeft, y + 2);
    ImageSliderPreset = PlaceControl<TImageSlider>(this, this, "ImageSliderPreset", 112, y, 168, 34);
    NameQualitySliderForReaders();
    ImageSliderPreset->SetIncrement(1);
    // The last position is the number of presets less one, so five texts give 0 to 4 and each
    // position is a valid index into them.
    ImageSliderPreset->SetRange(0, static_cast<int>(Model.PresetTexts().size()) - 1);
    ImageSliderPreset->SetOptions(TSliderOptions{soShowFocus, soShowPoints});
    ImageSliderPreset->OnChange = TNotifyEvent(this, &TFormatPresetForm::ImageSliderPresetChange);
    LabelHighQuality = MakeLabel(this, "LabelHighQuality", "High Quality,\r\nLarge Size", 290, y + 2);
    y += 48;
    if (HasSpecify()) {
        RadioButtonSpecifySettings =
            PlaceControl<TRadioButton>(this, this, "RadioButtonSpecifySettings", 12, y, 200, 17);
        RadioButtonSpecifySettings->SetCaption("&Specify Settings:");
        // Both radio buttons share one handler, which looks at their states and not at the sender.
        RadioButtonSpecifySettings->OnClick =
            TNotifyEvent(this, &TFormatPresetForm::RadioButtonPresetQualityClick);
        y += 24;
        LabelSpecifySettings = MakeLabel(this, "LabelSpecifySettings", "", Indent, y + 2);
        // Automatic sizing goes off first so that the fixed area below holds whatever the length
        // of the summary. The text wraps within 258 pixels and ends at 288, just left of the
        // configure button at 297.
        LabelSpecifySettings->SetAutoSize(false);
        LabelSpecifySettings->SetWordWrap(true);
        LabelSpecifySettings->SetBounds(Indent, y + 2, 258, 56);
        ButtonConfigure = AddDialogButton(this, this, "&Configure...", 297, y);
        ButtonConfigure->SetName("ButtonConfigure");
        ButtonConfigure->OnClick = TNotifyEvent(this, &TFormatPresetForm::ButtonConfigureClick);
        y += 62; // four lines of summary: the longest MP3 one needs them
    }
    y += 6;
    // The three buttons stand 81 pixels apart, at 135, 216 and 297, so Help lines up with the
    // configure button above it.
    ButtonOK = AddDialogButton(this, this, "OK", DialogWidth - 3 * 81 - 6, y, mrOk);
    ButtonOK->SetName("ButtonOK");
    ButtonCancel = AddDialogButton(this, this, "Cancel", DialogWidth - 2 * 81 - 6, y, mrCancel);
    ButtonCancel->SetName("ButtonCancel");
    ButtonHelp = AddDialogButton(this, this, "&Help", DialogWidth - 81 - 6, y);
    ButtonHelp->SetName("ButtonHelp");
    ButtonHelp->OnClick = TNotifyEvent(this, &TFormatPresetForm::ButtonHelpClick);
    // Comes after the controls because the height depends on the rows made. With the radio buttons
    // the bottom row is at 222 and the height 257; without them they are 112 and 147.
    SetUpDialogForm(*this, Model.Caption, DialogWidth, y + 23 + 12);
    // The two controls have different classes, so one is cast to the common base to give the
    // conditional a single type.
    SetActiveControl(HasSpecify() ? static_cast<TWinControl*>(RadioButtonPresetQuality) : ImageSliderPreset);
    OnShow = TNotifyEvent(this, &TFormatPresetForm::FormShow);
}

// A stored type other than 0 or 1 checks neither button here, so the choice stays as it was, which
// is the preset one in a new form.
void TFormatPresetForm::LoadParams() {
    if (HasSpecify()) {
        // FModel.TypeField is a pointer to a member: it says which setting to use, and FVars
        // supplies the record that holds it. It must not be applied when null, hence the
        // HasSpecify test.
        const int type = FVars.*FModel.TypeField;
        if (type == 0) RadioButtonPresetQuality->SetChecked(true);
        if (type == 1) RadioButtonSpecifySettings->SetChecked(true);
    }
    ImageSliderPreset->SetValue(FVars.*FModel.PresetsField);
}

// The preset is stored even when the specified settings are chosen, so the slider position is kept
// for the next time the dialog opens.
void TFormatPresetForm::StoreParams() {
    if (HasSpecify()) {
        if (RadioButtonPresetQuality->Checked()) FVars.*FModel.TypeField = 0;
        if (RadioButtonSpecifySettings->Checked()) FVars.*FModel.TypeField = 1;
    }
    FVars.*FModel.PresetsField = static_cast<std::uint8_t>(ImageSliderPreset->Value());
}

// Calls the handlers directly and does not count on LoadParams having raised their events: the
// preset labels are created empty, and the enabled states have not been set by the constructor.
// The values must be loaded by now, or the dialog shows its defaults.
void TFormatPresetForm::FormShow(TObject*) {
    ApplyDialogFont(this);
    if (HasSpecify()) {
        RadioButtonPresetQualityClick(this);
        LabelSpecifySettings->SetCaption(FModel.Describe(FVars));
    }
    ImageSliderPresetChange(this);
}

// Enables the half of the dialog that belongs to the checked button and disables the other. It
// uses controls that exist only when HasSpecify is true, so it must not be called in a
// presets-only dialog.
void TFormatPresetForm::RadioButtonPresetQualityClick(TObject*) {
    const bool preset = RadioButtonPresetQuality->Checked();
    const bool specify = RadioButtonSpecifySettings->Checked();
    for (TControl* control :
         {static_cast<TControl*>(LabelPresetQuality1), static_cast<TControl*>(LabelPresetQuality2),
          static_cast<TControl*>(LabelLowQuality), static_cast<TControl*>(LabelHighQuality),
          static_cast<TControl*>(ImageSliderPreset)})
        control->SetEnabled(preset);
    LabelSpecifySettings->SetEnabled(specify);
    ButtonConfigure->SetEnabled(specify);
}

void TFormatPresetForm::ImageSliderPresetChange(TObject*) {
    const auto& texts = FModel.PresetTexts();
    const int position = ImageSliderPreset->Value();
    // Leaves the labels as they are for a position without a text, which also covers an empty
    // preset list.
    if (position < 0 || position >= static_cast<int>(texts.size())) return;
    LabelPresetQuality1->SetCaption(texts[std::size_t(position)].Quality);
    LabelPresetQuality2->SetCaption(texts[std::size_t(position)].Detail);
}

// Runs the detailed dialog on the same settings record. The order matters: it is loaded before it
// is shown and stored only after OK, so any other way of closing it leaves the record and the
// summary alone. The unique_ptr destroys the dialog on both ways out.
void TFormatPresetForm::ButtonConfigureClick(TObject*) {
    std::unique_ptr<TFormatSpecifyForm> dialog(FModel.MakeSpecifyForm(this, FVars));
    CenterOnOwner(*dialog, *this);
    dialog->LoadParams();
    if (dialog->ShowModal() != mrOk) return;
    dialog->StoreParams();
    // Describe reads the record, not the dialog, so it has to follow StoreParams to show the new
    // values.
    LabelSpecifySettings->SetCaption(FModel.Describe(FVars));
}

void TFormatPresetForm::ButtonHelpClick(TObject*) {
    ShowHelpPage(Handle(), FModel.HelpTopic);
}

// The model is built at the first call and lasts until the program ends, as the reference kept by
// the form needs. Its values are given by position: the preset field comes before the type field,
// and as both are byte members, swapping them would still compile.
const TFormatPresetModel& TWaveFormatForm::DialogModel() {
    static const TFormatPresetModel model{"WaveFormatForm",
                                          "Wave File Setup",
                                          "WAVSettings",
                                          WavPresetTexts,
                                          &TGlobalVars::OutputWAVPersets,
                                          &TGlobalVars::OutputWAVType,
                                          DescribeWavSettings,
                                          [](TComponent* owner, TGlobalVars& vars) -> TFormatSpecifyForm* {
                                              return TCustomForm::New<TWaveFormatSpecifyForm>(owner, vars);
                                          }};
    return model;
}
TWaveFormatForm::TWaveFormatForm(TComponent* AOwner, TGlobalVars& Vars)
    : TFormatPresetForm(AOwner, Vars, DialogModel()) {}

// Same pattern as the WAV model; the function at the end makes the matching detailed dialog and
// returns it as the base class that ButtonConfigureClick works with.
const TFormatPresetModel& TMp3FormatForm::DialogModel() {
    static const TFormatPresetModel model{"Mp3FormatForm",
                                          "MP3 File Setup",
                                          "MP3Settings",
                                          Mp3PresetTexts,
                                          &TGlobalVars::OutputMP3Presets,
                                          &TGlobalVars::OutputMP3Type,
                                          DescribeMp3Settings,
                                          [](TComponent* owner, TGlobalVars& vars) -> TFormatSpecifyForm* {
                                              return TCustomForm::New<TMp3SettingsSpecifyForm>(owner, vars);
                                          }};
    return model;
}
TMp3FormatForm::TMp3FormatForm(TComponent* AOwner, TGlobalVars& Vars)
    : TFormatPresetForm(AOwner, Vars, DialogModel()) {}

const TFormatPresetModel& TOGGFormatForm::DialogModel() {
    static const TFormatPresetModel model{"OGGFormatForm",
                                          "OGG File Setup",
                                          "OGGSettings",
                                          OggPresetTexts,
                                          &TGlobalVars::OutputOGGPresets,
                                          &TGlobalVars::OutputOGGType,
                                          DescribeOggSettings,
                                          [](TComponent* owner, TGlobalVars& vars) -> TFormatSpecifyForm* {
                                              return TCustomForm::New<TOGGSettingsSpecifyForm>(owner, vars);
                                          }};
    return model;
}
TOGGFormatForm::TOGGFormatForm(TComponent* AOwner, TGlobalVars& Vars)
    : TFormatPresetForm(AOwner, Vars, DialogModel()) {}

// The null type field makes HasSpecify false, and that one test keeps the form from using the null
// Describe and the empty MakeSpecifyForm. A model that sets the type field must therefore supply
// both of the others.
const TFormatPresetModel& TWMAFormatForm::DialogModel() {
    static const TFormatPresetModel model{
        "WMAFormatForm", "WMA File Setup", "WMASettings", WmaPresetTexts, &TGlobalVars::OutputWMAPresets,
        nullptr,         nullptr,          nullptr};
    return model;
}
TWMAFormatForm::TWMAFormatForm(TComponent* AOwner, TGlobalVars& Vars)
    : TFormatPresetForm(AOwner, Vars, DialogModel()) {}

// The FLAC, Opus and M4A models share one help topic, unlike the formats above, which each have
// their own.
const TFormatPresetModel& TFlacFormatForm::DialogModel() {
    static const TFormatPresetModel model{"FlacFormatForm",
                                          "FLAC File Setup",
                                          "CreateOpenandSaveaudiofiles",
                                          FlacPresetTexts,
                                          &TGlobalVars::OutputFLACPresets,
                                          &TGlobalVars::OutputFLACType,
                                          DescribeFlacSettings,
                                          [](TComponent* owner, TGlobalVars& vars) -> TFormatSpecifyForm* {
                                              return TCustomForm::New<TFlacSettingsForm>(owner, vars);
                                          }};
    return model;
}
TFlacFormatForm::TFlacFormatForm(TComponent* AOwner, TGlobalVars& Vars)
    : TFormatPresetForm(AOwner, Vars, DialogModel()) {}

const TFormatPresetModel& TOpusFormatForm::DialogModel() {
    static const TFormatPresetModel model{"OpusFormatForm",
                                          "Opus File Setup",
                                          "CreateOpenandSaveaudiofiles",
                                          OpusPresetTexts,
                                          &TGlobalVars::OutputOpusPresets,
                                          &TGlobalVars::OutputOpusType,
                                          DescribeOpusSettings,
                                          [](TComponent* owner, TGlobalVars& vars) -> TFormatSpecifyForm* {
                                              return TCustomForm::New<TOpusSettingsForm>(owner, vars);
                                          }};
    return model;
}
TOpusFormatForm::TOpusFormatForm(TComponent* AOwner, TGlobalVars& Vars)
    : TFormatPresetForm(AOwner, Vars, DialogModel()) {}

// To add another format, follow this pattern: a model, a constructor that passes it on, and a case
// in MakeFormatPresetForm.
const TFormatPresetModel& TM4aFormatForm::DialogModel() {
    static const TFormatPresetModel model{"M4aFormatForm",
                                          "M4A File Setup",
                                          "CreateOpenandSaveaudiofiles",
                                          M4aPresetTexts,
                                          &TGlobalVars::OutputM4APresets,
                                          &TGlobalVars::OutputM4AType,
                                          DescribeM4aSettings,
                                          [](TComponent* owner, TGlobalVars& vars) -> TFormatSpecifyForm* {
                                              return TCustomForm::New<TM4aSettingsForm>(owner, vars);
                                          }};
    return model;
}
TM4aFormatForm::TM4aFormatForm(TComponent* AOwner, TGlobalVars& Vars)
    : TFormatPresetForm(AOwner, Vars, DialogModel()) {}

// Only makes the form: the caller must check for null, then load, show and store. All the classes
// share the base interface, so the caller needs no knowledge of the format after this point.
TFormatPresetForm* MakeFormatPresetForm(TComponent* AOwner, int FormatCode, TGlobalVars& Vars) {
    switch (FormatCode) {
    case afWav:
        return TCustomForm::New<TWaveFormatForm>(AOwner, Vars);
    case afMp3:
        return TCustomForm::New<TMp3FormatForm>(AOwner, Vars);
    case afOgg:
        return TCustomForm::New<TOGGFormatForm>(AOwner, Vars);
    case afWma:
        return TCustomForm::New<TWMAFormatForm>(AOwner, Vars);
    case afFlac:
        return TCustomForm::New<TFlacFormatForm>(AOwner, Vars);
    case afOpus:
        return TCustomForm::New<TOpusFormatForm>(AOwner, Vars);
    case afM4a:
        return TCustomForm::New<TM4aFormatForm>(AOwner, Vars);
    default:
        return nullptr;
    }
}
