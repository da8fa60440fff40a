// The effect dialogs by their models: named controls, ranges, presets, loading and storing, the edits
// kept in step with the sliders, the signed-edit key filter, OK checks, help and the preview states.
#include "EffectDialogCatalog.h"
#include "EffectTestSupport.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/StrConvert.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Bevel.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/Timer.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Presenter.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"
#include "source/GlobalVars.h"
#include "source/SettingsFile.h"
#include "source/controls/ImageSlider.h"
#include "source/dialogs/NumberFieldTip.h"
#include "source/effects/EffectParameters.h"
#include "source/effects/LoudnessNormalizeForm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace effect_dialog_test {

using effect_dialog_catalog::AllDialogs;
using effect_dialog_catalog::TDialogEntry;
using effect_test::EffectDialogTest;
using effect_test::EffectTest;
using effect_test::TTestDialogHost;

// Checks the effect dialogs at two levels. The parameterized suite builds each catalog entry and
// compares it with its own Model(), so it holds no literals for a particular effect, while the
// later tests open chosen dialogs and drive keys, clicks and time against literal values. They
// share the owner form, the fake Host, the fixture's Dialog pointer and the GlobalVars settings,
// which LoadParams reads and StoreParams writes. A modal test must register its actions with
// WhenDialogUp before it calls ShowModal, as that call returns only when the dialog closes.
class EveryDialog : public EffectDialogTest, public testing::WithParamInterface<TDialogEntry> {
protected:
    // Records the new dialog in the fixture but neither loads nor shows it. A test that needs
    // stored values or focus calls LoadParams and Show itself.
    TEffectForm* Make() {
        Dialog = GetParam().Make(form, &Host);
        return Dialog;
    }
};

// The model is the expected side throughout, so a change to a model's caption, range or preset
// needs no change here. Only the texts and settings common to the dialogs are written out as
// literals.
TEST_P(EveryDialog, ControlsCarryTheNamesRangesAndLengthsOfTheModel) {
    TEffectForm* d = Make();
    const TEffectDialogModel& m = d->Model();
    EXPECT_EQ(d->Caption(), m.Caption);
    EXPECT_EQ(d->BorderStyle(), bsSingle);
    EXPECT_EQ(d->BorderIcons(), TBorderIcons{biSystemMenu});
    EXPECT_EQ(d->Font()->Name(), "Tahoma");
    // Dialogs without presets have no preset controls.
    EXPECT_EQ(m.Presets.empty(), d->ComboBoxPreset == nullptr);
    EXPECT_EQ(m.Presets.empty(), d->LabelPreset == nullptr);
    // Each control must be reachable both as a member and by name, and both ways must lead to the
    // same object. The null check comes first because a lookup that finds nothing would otherwise
    // equal a null member and pass.
    for (const auto& [name, control] :
         std::vector<std::pair<std::string, TComponent*>>{{"ButtonOK", d->ButtonOK},
                                                          {"ButtonCancel", d->ButtonCancel},
                                                          {"ButtonHelp", d->ButtonHelp},
                                                          {"Bevel", d->Bevel}}) {
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(d->FindComponent(name), control) << name;
    }
    EXPECT_EQ(d->ButtonOK->Caption(), "&OK");
    EXPECT_TRUE(d->ButtonOK->Default());
    EXPECT_EQ(d->ButtonCancel->Caption(), "&Cancel");
    EXPECT_EQ(d->ButtonCancel->ModalResult(), mrCancel);
    EXPECT_EQ(d->ButtonHelp->Caption(), "&Help");
    // Comparing the two conditions checks both directions: a dialog with a preview has the button
    // and the timer, and one without has neither.
    EXPECT_EQ(m.HasPreview(), d->ButtonPreview != nullptr);
    EXPECT_EQ(m.HasPreview(), d->TimerMonitor != nullptr);
    if (m.HasPreview()) {
        EXPECT_EQ(d->FindComponent("ButtonPreview"), d->ButtonPreview);
        EXPECT_EQ(d->FindComponent("TimerMonitor"), d->TimerMonitor);
        EXPECT_EQ(d->ButtonPreview->Caption(), "&Preview");
        // The preview tests further down advance the clock by 50 to get one tick, so they depend
        // on this interval.
        EXPECT_EQ(d->TimerMonitor->Interval(), 50u);
        EXPECT_FALSE(d->TimerMonitor->Enabled());
    }
    // A button with a modal result closes its form by itself when clicked. A dialog that checks
    // its edits first therefore starts with mrNone, which leaves the closing to its own handler.
    EXPECT_EQ(d->ButtonOK->ModalResult(), m.OkForm == TOkForm::CheckFirst ? mrNone : mrOk);
    if (!m.Presets.empty()) {
        EXPECT_EQ(d->FindComponent("LabelPreset"), d->LabelPreset);
        EXPECT_EQ(d->FindComponent("ComboBoxPreset"), d->ComboBoxPreset);
        EXPECT_EQ(d->LabelPreset->Caption(), "&Presets:");
        // Entry 0 is the "Select Preset" prompt, so preset p stands at index p + 1 and a model
        // with 3 presets gives 4 items. This is an assertion because the loop below reads the
        // items by index.
        ASSERT_EQ(d->ComboBoxPreset->Items()->Count(), static_cast<int>(m.Presets.size()) + 1);
        EXPECT_EQ(d->ComboBoxPreset->Items()->Strings(0), "Select Preset");
        for (std::size_t p = 0; p < m.Presets.size(); ++p)
            EXPECT_EQ(d->ComboBoxPreset->Items()->Strings(static_cast<int>(p) + 1), m.Presets[p].Caption);
        EXPECT_EQ(d->ComboBoxPreset->ItemIndex(), 0);
    }
    for (std::size_t k = 0; k < m.ScaleMarks.size(); ++k) {
        EXPECT_EQ(d->FindComponent(m.ScaleMarks[k].Name), d->ScaleMark(static_cast<int>(k)));
        EXPECT_EQ(d->ScaleMark(static_cast<int>(k))->Caption(), m.ScaleMarks[k].Caption);
    }

    for (std::size_t i = 0; i < m.Parameters.size(); ++i) {
        const TEffectParameter& p = m.Parameters[i];
        const int n = static_cast<int>(i);
        // A parameter without its own label name gets "Label" plus its name, so DelayTime gives
        // LabelDelayTime. The same stem later names the range labels, LabelDelayTimeMin and
        // LabelDelayTimeMax.
        const std::string label = p.LabelName.empty() ? "Label" + p.Name : p.LabelName;
        EXPECT_EQ(d->FindComponent(label), d->ParameterLabel(n)) << p.Name;
        EXPECT_EQ(d->ParameterLabel(n)->Caption(), p.Caption);
        // There are three shapes of parameter: a band has a slider and no edit, a plain edit has
        // no slider, and the rest have both. The first two leave the loop early, since the checks
        // further down would use a null control.
        if (p.Kind == TParameterKind::Band) {
            // An upright slider named after the band, no edit.
            EXPECT_EQ(d->ParameterEdit(n), nullptr);
            ASSERT_NE(d->ParameterSlider(n), nullptr) << p.Name;
            EXPECT_EQ(d->FindComponent(p.Name), d->ParameterSlider(n));
            EXPECT_EQ(d->ParameterSlider(n)->Orientation(), soVertical);
            EXPECT_EQ(d->ParameterSlider(n)->MinValue(), p.MinValue);
            EXPECT_EQ(d->ParameterSlider(n)->MaxValue(), p.MaxValue);
            EXPECT_EQ(d->ParameterSlider(n)->Increment(), 1);
            EXPECT_TRUE(d->ParameterSlider(n)->Options().Contains(soSmooth));
            continue;
        }
        EXPECT_EQ(d->FindComponent("Edit" + p.Name), d->ParameterEdit(n)) << p.Name;
        EXPECT_EQ(d->ParameterLabel(n)->FocusControl(), d->ParameterEdit(n));
        EXPECT_EQ(d->ParameterEdit(n)->MaxLength(), p.EditLength) << p.Name;
        // Without a slider there are no range labels to compare either, so this case ends after
        // the edit's own checks.
        if (p.Kind == TParameterKind::PlainEdit) {
            EXPECT_EQ(d->ParameterSlider(n), nullptr);
            continue;
        }
        TImageSlider* slider = d->ParameterSlider(n);
        ASSERT_NE(slider, nullptr) << p.Name;
        EXPECT_EQ(d->FindComponent("ImageSlider" + p.Name), slider);
        EXPECT_EQ(slider->MinValue(), p.MinValue) << p.Name;
        EXPECT_EQ(slider->MaxValue(), p.MaxValue) << p.Name;
        EXPECT_EQ(slider->Increment(), 1);
        EXPECT_TRUE(slider->Options().Contains(soSmooth));
        EXPECT_EQ(d->FindComponent(label + "Min"), d->ParameterMinLabel(n));
        EXPECT_EQ(d->FindComponent(label + "Max"), d->ParameterMaxLabel(n));
        EXPECT_EQ(d->ParameterMinLabel(n)->Caption(), p.MinText);
        EXPECT_EQ(d->ParameterMaxLabel(n)->Caption(), p.MaxText);
    }
}

// Applies the presets one after another on the same dialog, so each must overwrite what the one
// before it left behind. A dialog without presets has no combo box and passes at once.
TEST_P(EveryDialog, PresetsFillTheControlsAndSelectPresetChangesNothing) {
    TEffectForm* d = Make();
    const TEffectDialogModel& m = d->Model();
    if (m.Presets.empty()) return;
    // Reads a parameter's value from the slider where there is one and otherwise parses the edit.
    // StrToInt throws on text that is no number, so a plain edit left empty by a preset fails the
    // test too.
    const auto shown = [&](int i) {
        return d->ParameterSlider(i) != nullptr ? d->ParameterSlider(i)->Value()
                                                : StrToInt(d->ParameterEdit(i)->Text());
    };
    for (std::size_t p = 0; p < m.Presets.size(); ++p) {
        // A preset holds one value for each parameter, in the model's order. The sizes must match
        // before the inner loop indexes Values by parameter number.
        ASSERT_EQ(m.Presets[p].Values.size(), m.Parameters.size()) << m.Presets[p].Caption;
        d->ComboBoxPreset->SetItemIndex(static_cast<int>(p) + 1);
        // The handler is called directly, so the test does not depend on whether setting the index
        // in code raises the change event.
        d->ComboBoxPresetChange(d->ComboBoxPreset);
        for (std::size_t i = 0; i < m.Parameters.size(); ++i) {
            EXPECT_EQ(shown(static_cast<int>(i)), m.Presets[p].Values[i]) << m.Presets[p].Caption << " " << i;
            // Where there is an edit, its text is compared as well, because a slider could hold
            // the right value while the edit beside it still shows the old one. Bands have no edit
            // and are skipped.
            if (d->ParameterEdit(static_cast<int>(i)) != nullptr) {
                EXPECT_EQ(d->ParameterEdit(static_cast<int>(i))->Text(), IntToStr(m.Presets[p].Values[i]));
            }
        }
    }
    // Choosing the prompt must leave the controls alone, so the values expected below are those of
    // the last preset applied in the loop.
    d->ComboBoxPreset->SetItemIndex(0);
    d->ComboBoxPresetChange(d->ComboBoxPreset);
    for (std::size_t i = 0; i < m.Parameters.size(); ++i)
        EXPECT_EQ(shown(static_cast<int>(i)), m.Presets.back().Values[i]);
    EXPECT_EQ(d->ComboBoxPreset->ItemIndex(), 0);
}

// Takes values outside the range through LoadParams and back through StoreParams, once below the
// minimum and once above the maximum. With a range of 0 to 5000, a stored -7 comes back as 0 and a
// stored 5007 as 5000.
TEST_P(EveryDialog, SlidersClampStoredValuesAndStoreWritesTheIdentifierWithTheFields) {
    TEffectForm* d = Make();
    const TEffectDialogModel& m = d->Model();
    TGlobalVars& vars = GlobalVars();
    for (bool below : {true, false}) {
        // Field is a pointer to a member of TGlobalVars, so one loop can reach the setting of any
        // parameter. Plain edits are left out because they have no slider to limit the value.
        for (const TEffectParameter& p : m.Parameters)
            if (p.Kind != TParameterKind::PlainEdit) vars.*p.Field = below ? p.MinValue - 7 : p.MaxValue + 7;
        // The -1 is a marker: a dialog without a preview must leave it in place, while one with a
        // preview must replace it with its identifier.
        vars.PreviewOperationTypes = -1;
        d->LoadParams();
        d->StoreParams();
        EXPECT_EQ(vars.PreviewOperationTypes, m.HasPreview() ? m.Identifier : -1);
        for (const TEffectParameter& p : m.Parameters)
            if (p.Kind != TParameterKind::PlainEdit) {
                EXPECT_EQ(vars.*p.Field, below ? p.MinValue : p.MaxValue) << p.Name;
            }
    }
}

// Tab goes through the rows as they stand (slider, then edit), then the presets and the buttons from left
// to right; the dialog opens in its first edit (its first band, or OK where it has no parameter).
TEST_P(EveryDialog, TabVisitsTheControlsInTheirVisibleOrder) {
    // The expected order is built from the model and the controls present, then turned so that it
    // begins at the control that has the focus on opening. Echo, with three parameters, gives six
    // sliders and edits, the preset box and four buttons: 11 stops, starting at the first edit.
    TEffectForm* d = Make();
    const TEffectDialogModel& m = d->Model();
    std::vector<TWinControl*> order;
    for (std::size_t i = 0; i < m.Parameters.size(); ++i) {
        // The slider goes in before its edit, matching the order within a row. Either may be
        // missing, depending on the kind of parameter.
        if (d->ParameterSlider(static_cast<int>(i)) != nullptr)
            order.push_back(d->ParameterSlider(static_cast<int>(i)));
        if (d->ParameterEdit(static_cast<int>(i)) != nullptr)
            order.push_back(d->ParameterEdit(static_cast<int>(i)));
    }
    if (d->ComboBoxPreset != nullptr) order.push_back(d->ComboBoxPreset);
    // The limiter's box Loudness Normalize shows with a host stands under the presets (its safe target's
    // button beside it is off until the measured peak passes the ceiling).
    if (auto* loudness = dynamic_cast<TLoudnessNormalizeForm*>(d)) order.push_back(loudness->CheckBoxLimit);
    if (d->ButtonPreview != nullptr) order.push_back(d->ButtonPreview);
    for (TWinControl* button : {d->ButtonOK, d->ButtonCancel, d->ButtonHelp})
        order.push_back(button);
    d->LoadParams();
    d->Show();
    Pump();
    // The casts give the three branches one common type, which the conditional operator needs
    // because a button, an edit and a slider are different classes.
    TWinControl* first = m.Parameters.empty()             ? static_cast<TWinControl*>(d->ButtonOK)
                         : d->ParameterEdit(0) != nullptr ? static_cast<TWinControl*>(d->ParameterEdit(0))
                                                          : static_cast<TWinControl*>(d->ParameterSlider(0));
    // The first edit usually isn't at the front, as its slider precedes it. Rotating moves the
    // controls before it to the end, where Tab reaches them after wrapping round; the assertion
    // guards the rotation against a control that isn't in the list.
    const auto start = std::find(order.begin(), order.end(), first);
    ASSERT_NE(start, order.end());
    EXPECT_TRUE(first->Focused()) << first->Name();
    std::rotate(order.begin(), start, order.end());
    // Takes as many steps as there are controls, so the last one must come back to the start: with
    // 11 controls, step 11 expects index 11 % 11 = 0. A control that takes the focus but is
    // missing from the list throws the following steps off.
    for (std::size_t step = 1; step <= order.size(); ++step) {
        Key(VK_TAB);
        TWinControl* expected = order[step % order.size()];
        EXPECT_TRUE(expected->Focused()) << "step " << step << ": expected " << expected->Name();
    }
}

// The entry's name becomes the test's suffix, so a failure shows which dialog it concerns.
// ValuesIn copies the entries, so the temporary vector need not outlive this line.
INSTANTIATE_TEST_SUITE_P(Dialogs, EveryDialog, testing::ValuesIn(AllDialogs()),
                         [](const auto& info) { return info.param.Name; });

// The controls other parts of the program fill and read by name are the dialogs' public members.
TEST_F(EffectDialogTest, NamedMembersAreTheNamedControls) {
    // Compares the members of one dialog with what FindComponent returns for their names, then
    // frees the dialog. The caller's pointer is dead after the call, so each dialog is passed once
    // and not used again.
    const auto check = [](TEffectForm* d, std::vector<std::pair<std::string, TComponent*>> members) {
        for (const auto& [name, member] : members) {
            EXPECT_NE(member, nullptr) << d->Caption() << " " << name;
            EXPECT_EQ(d->FindComponent(name), member) << d->Caption() << " " << name;
        }
        d->Free();
    };
    auto* echo = TCustomForm::New<TEchoForm>(form, nullptr);
    check(echo, {{"ImageSliderDelayTime", echo->ImageSliderDelayTime},
                 {"ImageSliderMixDepth", echo->ImageSliderMixDepth},
                 {"ImageSliderFeedbackGain", echo->ImageSliderFeedbackGain},
                 {"EditDelayTime", echo->EditDelayTime},
                 {"LabelFeedbackGainMax", echo->LabelFeedbackGainMax}});
    auto* phaser = TCustomForm::New<TPhaserForm>(form, nullptr);
    check(phaser, {{"ImageSliderDelayTime", phaser->ImageSliderDelayTime},
                   {"ImageSliderMixDepth", phaser->ImageSliderMixDepth},
                   {"ImageSliderFeedbackGain", phaser->ImageSliderFeedbackGain}});
    auto* reverb = TCustomForm::New<TReverbForm>(form, nullptr);
    check(reverb, {{"ImageSliderDelayTime", reverb->ImageSliderDelayTime},
                   {"ImageSliderMixDepth", reverb->ImageSliderMixDepth},
                   {"ImageSliderFeedbackGain", reverb->ImageSliderFeedbackGain},
                   {"ImageSliderReverbGain", reverb->ImageSliderReverbGain},
                   {"ImageSliderReverbFrequency", reverb->ImageSliderReverbFrequency},
                   {"ImageSliderTaps", reverb->ImageSliderTaps},
                   {"EditTaps", reverb->EditTaps}});
    // The flanger and the chorus are checked through their common base, which declares the members
    // listed here. The casts give the list a single element type, and both forms are built before
    // the loop body frees the first.
    for (TSweptDelayForm* swept :
         {static_cast<TSweptDelayForm*>(TCustomForm::New<TFlangerForm>(form, nullptr)),
          static_cast<TSweptDelayForm*>(TCustomForm::New<TChorusForm>(form, nullptr))})
        check(swept, {{"ImageSliderDelayRate", swept->ImageSliderDelayRate},
                      {"ImageSliderMixDepth", swept->ImageSliderMixDepth},
                      {"ImageSliderFeedbackGain", swept->ImageSliderFeedbackGain},
                      {"ImageSliderSweepDepth", swept->ImageSliderSweepDepth},
                      {"ImageSliderSweepRate", swept->ImageSliderSweepRate},
                      {"ImageSliderSweepPhase", swept->ImageSliderSweepPhase}});
    auto* vibrato = TCustomForm::New<TVibratoForm>(form, nullptr);
    check(vibrato, {{"ImageSliderSweepDepth", vibrato->ImageSliderSweepDepth},
                    {"ImageSliderSweepRate", vibrato->ImageSliderSweepRate},
                    {"ImageSliderSweepPhase", vibrato->ImageSliderSweepPhase}});
    auto* amplify = TCustomForm::New<TAmplifyForm>(form, nullptr);
    check(amplify, {{"EditAmplify", amplify->EditAmplify}, {"LabelAmplify", amplify->LabelAmplify}});
    auto* normalize = TCustomForm::New<TNormalizeForm>(form, nullptr);
    check(normalize, {{"EditNormalizePeak", normalize->EditNormalizePeak}});
    auto* fade = TCustomForm::New<TCossFadeForm>(form, nullptr);
    check(fade, {{"ImageSliderInitial", fade->ImageSliderInitial},
                 {"ImageSliderFinal", fade->ImageSliderFinal},
                 {"LabelMixDepth", fade->LabelMixDepth},
                 {"EditInitial", fade->EditInitial}});
    auto* compressor = TCustomForm::New<TDynamicRangeCompressorForm>(form, nullptr);
    check(compressor, {{"ImageSliderThreshold", compressor->ImageSliderThreshold},
                       {"ImageSliderRate", compressor->ImageSliderRate},
                       {"EditThreshold", compressor->EditThreshold}});
    auto* noise = TCustomForm::New<TNoiseReductionForm>(form, nullptr);
    check(noise, {{"ImageSliderThreshold", noise->ImageSliderThreshold},
                  {"ImageSliderRate", noise->ImageSliderRate},
                  {"ImageSliderRMSTime", noise->ImageSliderRMSTime}});
    auto* mix = TCustomForm::New<TMixStereoForm>(form, nullptr);
    check(mix, {{"ImageSliderNewLeftChannelLeft", mix->ImageSliderNewLeftChannelLeft},
                {"ImageSliderNewLeftChannelRight", mix->ImageSliderNewLeftChannelRight},
                {"ImageSliderNewRightChannelLeft", mix->ImageSliderNewRightChannelLeft},
                {"ImageSliderNewRightChannelRight", mix->ImageSliderNewRightChannelRight}});
}

// ---- Loading, showing and storing
// --------------------------------------------------------------------------

TEST_F(EffectDialogTest, ShowingPreparesTheEditsAndClearsThePreviewFlag) {
    GlobalVars().DefCompressorThreshold = -12;
    GlobalVars().DefCompressorRate = 70;
    // The flag is raised beforehand so that finding it lowered afterwards can only come from
    // opening the dialog.
    Host.PreviewingFlag = true;
    auto* d = Open<TDynamicRangeCompressorForm>();
    EXPECT_FALSE(Host.PreviewingFlag);
    EXPECT_FALSE(d->TimerMonitor->Enabled());
    EXPECT_EQ(d->EditThreshold->Text(), "-12");
    EXPECT_EQ(d->EditRate->Text(), "70");
    // The signed threshold filters its keys itself; the rate takes digits only.
    EXPECT_FALSE(d->EditThreshold->NumbersOnly());
    // NumbersOnly would also refuse the minus, so it can be set just on an edit whose range has no
    // negative values.
    EXPECT_TRUE(d->EditRate->NumbersOnly());
}

TEST_F(EffectDialogTest, LongValuesShowWholeInShortEdits) {
    GlobalVars().DefReverbFrequency = 11025;
    GlobalVars().DefNoiseReductionRMSTime = 1000;
    auto* reverb = Open<TReverbForm>();
    EXPECT_EQ(reverb->EditReverbFrequency->Text(), "11025");
    EXPECT_EQ(reverb->ImageSliderReverbFrequency->Value(), 11025);
    // Moving the slider must also write all five digits to the edit, not just the load at opening.
    reverb->ImageSliderReverbFrequency->SetValue(22500);
    EXPECT_EQ(reverb->EditReverbFrequency->Text(), "22500");
    reverb->Free();
    auto* noise = Open<TNoiseReductionForm>();
    EXPECT_EQ(noise->EditRMSTime->Text(), "1000");
    // The value goes back out unchanged, which shows that the four digits were not cut short
    // between the edit and the setting.
    noise->StoreParams();
    EXPECT_EQ(GlobalVars().DefNoiseReductionRMSTime, 1000);
}

// Storing is all or nothing: the edits are parsed first, and a text that is no number throws
// before the identifier or a setting is touched. The second half repeats the call with a valid
// text to show that the same dialog can then store.
TEST_F(EffectDialogTest, StoringReadsEveryEditBeforeWritingAnything) {
    // Neither 5 nor 25 is what a successful store would leave here, so a partial write would show
    // in the checks after the exception.
    GlobalVars().PreviewOperationTypes = 5;
    GlobalVars().DefAmplify = 25;
    auto* d = Open<TAmplifyForm>();
    d->EditAmplify->SetText("");
    try {
        d->StoreParams();
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'' is not a valid integer value");
    }
    EXPECT_EQ(GlobalVars().PreviewOperationTypes, 5);
    EXPECT_EQ(GlobalVars().DefAmplify, 25);
    // Amplify's edit has no slider, and 999 is stored as it stands.
    d->EditAmplify->SetText("999");
    d->StoreParams();
    EXPECT_EQ(GlobalVars().PreviewOperationTypes, eiAmplify);
    EXPECT_EQ(GlobalVars().DefAmplify, 999);
}

TEST_F(EffectDialogTest, NormalizeStoresNoIdentifier) {
    // The 9 is a marker that must survive the store. Normalize writes its own setting and leaves
    // the preview identifier of another effect alone.
    GlobalVars().PreviewOperationTypes = 9;
    auto* d = Open<TNormalizeForm>();
    d->EditNormalizePeak->SetText("75");
    d->StoreParams();
    EXPECT_EQ(GlobalVars().PreviewOperationTypes, 9);
    EXPECT_EQ(GlobalVars().DefNormalize, 75);
}

// The vibrato's fields live only while the program runs; the echo's go to the settings file.
TEST_F(EffectDialogTest, VibratoStartsAgainFromItsDefaultsAfterARestart) {
    const std::string path = (std::filesystem::temp_directory_path() / "effects-restart.dat").string();
    // The values set here, 70, 20 and 90, all differ from the defaults 40, 15 and 95 expected at
    // the end, so a value that did survive would be noticed.
    auto* vibrato = TCustomForm::New<TVibratoForm>(form, nullptr);
    vibrato->ImageSliderSweepDepth->SetValue(70);
    vibrato->ImageSliderSweepRate->SetValue(20);
    vibrato->ImageSliderSweepPhase->SetValue(90);
    vibrato->StoreParams();
    vibrato->Free();
    // The echo is the counterpart: its delay of 500 must survive, which proves that the file was
    // really written and read and that the vibrato's loss isn't just a failed save.
    auto* echo = TCustomForm::New<TEchoForm>(form, nullptr);
    echo->ImageSliderDelayTime->SetValue(500);
    echo->StoreParams();
    echo->Free();
    // Stands in for a restart. The settings are saved, reset to their initial values as at program
    // start, and then loaded over those. Without the reset the old values would still be in memory
    // and the test would prove nothing.
    SaveSettings(GlobalVars(), path);
    SetInitialValues(GlobalVars(), {"/d/", "/t/", "/m"});
    LoadSettings(GlobalVars(), path);
    vibrato = TCustomForm::New<TVibratoForm>(form, nullptr);
    vibrato->LoadParams();
    EXPECT_EQ(vibrato->ImageSliderSweepDepth->Value(), 40);
    EXPECT_EQ(vibrato->ImageSliderSweepRate->Value(), 15);
    EXPECT_EQ(vibrato->ImageSliderSweepPhase->Value(), 95);
    vibrato->Free();
    echo = TCustomForm::New<TEchoForm>(form, nullptr);
    echo->LoadParams();
    EXPECT_EQ(echo->ImageSliderDelayTime->Value(), 500);
    echo->Free();
    std::filesystem::remove(path);
}

TEST_F(EffectDialogTest, DisablingLeavesEditsEnabledButReadOnly) {
    auto* d = Open<TEchoForm>();
    d->SetControlsEnabled(false);
    // One row of the dialog, the preset controls and the buttons stand for the whole. The casts
    // are needed because a braced list must have a single element type.
    for (TControl* c :
         {static_cast<TControl*>(d->LabelDelayTime), static_cast<TControl*>(d->ImageSliderDelayTime),
          static_cast<TControl*>(d->LabelDelayTimeMin), static_cast<TControl*>(d->LabelDelayTimeMax),
          static_cast<TControl*>(d->LabelPreset), static_cast<TControl*>(d->ComboBoxPreset),
          static_cast<TControl*>(d->ButtonOK), static_cast<TControl*>(d->ButtonCancel),
          static_cast<TControl*>(d->ButtonHelp), static_cast<TControl*>(d->ButtonPreview)})
        EXPECT_FALSE(c->Enabled()) << c->Name();
    // An edit is locked through ReadOnly instead of Enabled, so code that asks whether the
    // controls are held must look at ReadOnly for edits and at Enabled for the others.
    EXPECT_TRUE(d->EditDelayTime->Enabled());
    EXPECT_TRUE(d->EditDelayTime->ReadOnly());
    d->SetControlsEnabled(true);
    EXPECT_TRUE(d->ButtonPreview->Enabled());
    EXPECT_FALSE(d->EditDelayTime->ReadOnly());
}

// ---- Edits and sliders under the user's hands ------------------------------------------------------------

TEST_F(EffectDialogTest, AnEditOutOfRangeShowsRedAndIsClampedWhenLeft) {
    auto* d = Open<TEchoForm>();
    d->EditDelayTime->SetFocus();
    d->EditDelayTime->SelectAll();
    // Each key is judged as it arrives: 6, 60 and 600 are within 0 to 5000 and move the slider,
    // while 6000 is not and only turns the text red.
    Type("6000");
    EXPECT_EQ(d->EditDelayTime->Font()->Color(), clRed);
    EXPECT_EQ(d->ImageSliderDelayTime->Value(), 600); // "600" was the last number in range
    // Leaving the edit settles the difference between it and the slider: 6000 becomes the nearest
    // limit, 5000, in both, and the red goes.
    Key(VK_TAB);
    EXPECT_EQ(d->EditDelayTime->Text(), "5000");
    EXPECT_EQ(d->ImageSliderDelayTime->Value(), 5000);
    EXPECT_NE(d->EditDelayTime->Font()->Color(), clRed);
    // An emptied edit is no number: red, then the minimum.
    d->EditMixDepth->SetFocus();
    d->EditMixDepth->SelectAll();
    Key(VK_BACK);
    EXPECT_EQ(d->EditMixDepth->Font()->Color(), clRed);
    // The slider keeps the last valid value while its edit is empty, and only leaving the edit
    // moves it to the minimum.
    EXPECT_EQ(d->ImageSliderMixDepth->Value(), 70);
    Key(VK_TAB);
    EXPECT_EQ(d->EditMixDepth->Text(), "0");
    EXPECT_EQ(d->ImageSliderMixDepth->Value(), 0);
    // Unsigned edits take digits only.
    d->EditFeedbackGain->SetFocus();
    d->EditFeedbackGain->SelectAll();
    // The minus is dropped as it is typed, and the 5 then replaces the selected text.
    Type("-5");
    EXPECT_EQ(d->EditFeedbackGain->Text(), "5");
}

// A preset whose value the slider already holds still rewrites an edit left red.
TEST_F(EffectDialogTest, APresetRewritesAnEditLeftRed) {
    auto* d = Open<TEchoForm>();
    d->EditMixDepth->SetFocus();
    d->EditMixDepth->SelectAll();
    // Typing passes through 7 and 70 before 700 goes out of range, so the slider rests at 70. The
    // preset chosen below also has 70 here, so the slider's value doesn't change and a change
    // event alone could not be relied on to rewrite the edit.
    Type("700");
    EXPECT_EQ(d->EditMixDepth->Font()->Color(), clRed);
    EXPECT_EQ(d->ImageSliderMixDepth->Value(), 70);
    d->ComboBoxPreset->SetItemIndex(1); // "Echo": 200, 70, 40
    d->ComboBoxPresetChange(d->ComboBoxPreset);
    EXPECT_EQ(d->EditMixDepth->Text(), "70");
    EXPECT_NE(d->EditMixDepth->Font()->Color(), clRed);
}

TEST_F(EffectDialogTest, MovingASliderWritesItsEdit) {
    auto* d = Open<TEchoForm>();
    d->ImageSliderMixDepth->SetFocus();
    // One arrow key moves the slider by its increment of 1, from 70 to 71. Home goes to the
    // minimum, 0, and the edit must follow both.
    Key(VK_RIGHT);
    EXPECT_EQ(d->EditMixDepth->Text(), "71");
    Key(VK_HOME);
    EXPECT_EQ(d->EditMixDepth->Text(), "0");
}

// Covers a range of -40 to 0, where the minus has to be typed before a valid number exists. The
// steps build on each other: each starts from the text and slider value the step before it left,
// so they can't be reordered.
TEST_F(EffectDialogTest, SignedEditsFilterTheirKeys) {
    auto* d = Open<TDynamicRangeCompressorForm>();
    TEdit* edit = d->EditThreshold;
    edit->SetFocus();
    edit->SelectAll();
    // The minus alone is no number, -4 is in range and moves the slider, and -45 is below -40 and
    // turns the text red with the slider still at -4.
    Type("-45"); // the minus replaces the whole text
    EXPECT_EQ(edit->Text(), "-45");
    EXPECT_EQ(edit->Font()->Color(), clRed);
    EXPECT_EQ(d->ImageSliderThreshold->Value(), -4);
    Key(VK_TAB);
    EXPECT_EQ(edit->Text(), "-40");
    EXPECT_EQ(d->ImageSliderThreshold->Value(), -40);

    edit->SetFocus();
    edit->SetSelStart(3);
    edit->SetSelLength(0);
    // Beeps are counted from here, so the checks below see just those caused by refused keys.
    const int beeps = olva::win::BeepCount();
    Type("-"); // after a digit
    Type("x"); // no digit at all
    EXPECT_EQ(edit->Text(), "-40");
    EXPECT_EQ(olva::win::BeepCount(), beeps + 2);
    // The caret is now where a minus would be allowed, so the refusal can only come from the minus
    // already in the text.
    edit->SetSelStart(0);
    Type("-"); // a second minus, even at the start
    EXPECT_EQ(edit->Text(), "-40");
    EXPECT_EQ(olva::win::BeepCount(), beeps + 3);

    edit->SelectAll();
    // A 6 is above the maximum of 0 and so out of range by itself. The minus put before it turns
    // it into -6, which is valid and moves the slider.
    Type("6");
    edit->SetSelStart(0);
    Type("-"); // at the start of a text without a minus
    EXPECT_EQ(edit->Text(), "-6");
    EXPECT_EQ(d->ImageSliderThreshold->Value(), -6);
    edit->SelectAll();
    // The slider goes from -6 to 0, and that change writes its own form of the number, "0", over
    // the typed "-0".
    Type("-0"); // minus zero is zero, and the slider writes it back as such
    EXPECT_NE(edit->Font()->Color(), clRed);
    EXPECT_EQ(d->ImageSliderThreshold->Value(), 0);
    EXPECT_EQ(edit->Text(), "0");
    Type("."); // passes the filter, but makes no number
    EXPECT_EQ(edit->Text(), "0.");
    EXPECT_EQ(edit->Font()->Color(), clRed);
    // A text that is no number has no nearest limit, so leaving the edit gives it the minimum,
    // -40, just as an emptied edit gets.
    Key(VK_TAB);
    EXPECT_EQ(edit->Text(), "-40");
}

// ---- OK --------------------------------------------------------------------------------------------------

// OK refuses an edit whose text its parameter does not take, by Enter in the edit as by a click on OK:
// the message names the parameter and its range, and the dialog stays open with the text selected for
// typing over; nothing is clamped or ignored on the quiet.
TEST_F(EffectDialogTest, OkSaysWhatIsWrongWithAnEditAndStaysOpen) {
    // One row per refusal: the dialog to build, the edit to fill, what to type, whether to press
    // Enter or click OK, and the exact message expected.
    struct Case {
        const char* Name;
        std::function<TEffectForm*(TCustomForm*, TTestDialogHost*)> Make;
        const char* Edit;
        const char* Typed;
        bool Click;
        const char* Message;
    };
    // Turns a class into a factory that can be stored in the table. The argument is a null pointer
    // that serves just to carry the type: T is deduced from it and it is never dereferenced.
    const auto make = [](auto* Tag) {
        using T = std::remove_pointer_t<decltype(Tag)>;
        return [](TCustomForm* Owner, TTestDialogHost* Host) -> TEffectForm* {
            return TCustomForm::New<T>(Owner, Host);
        };
    };
    const std::vector<Case> cases{
        {"cross fade, Enter", make((TCossFadeForm*)nullptr), "EditFinal", "150", false,
         "Final Amplification must be a whole number from 0 % to 100 %. Please try again."},
        {"mix stereo, Enter", make((TMixStereoForm*)nullptr), "EditNewLeftChannelLeft", "150", false,
         "New Left Channel, Left must be a whole number from 0 % to 100 %. Please try again."},
        {"echo delay, a click on OK", make((TEchoForm*)nullptr), "EditDelayTime", "9999", true,
         "Delay Time must be a whole number from 0 ms to 5000 ms. Please try again."},
        {"echo mix emptied", make((TEchoForm*)nullptr), "EditMixDepth", "", false,
         "Mix Depth must be a whole number from 0 % to 100 %. Please try again."},
        {"compressor below its range", make((TDynamicRangeCompressorForm*)nullptr), "EditThreshold", "-45",
         true, "Threshold must be a whole number from -40 dB to 0 dB. Please try again."},
        {"noise reduction, a sign alone", make((TNoiseReductionForm*)nullptr), "EditThreshold", "-", false,
         "Threshold must be a whole number from -96 dB to 10 dB. Please try again."},
        {"amplify emptied", make((TAmplifyForm*)nullptr), "EditAmplify", "", false,
         "Amplify Gain (%) must be a whole number. Please try again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TEffectForm* d = c.Make(form, &Host);
        Dialog = d;
        d->LoadParams();
        auto* edit = dynamic_cast<TEdit*>(d->FindComponent(c.Edit));
        ASSERT_NE(edit, nullptr);
        // Boxes pile up over the cases in this one test, so each case remembers the count before
        // it and looks at the box with that index.
        const std::size_t boxesBefore = BoxCount();
        bool stayedOpen = false;
        // The actions are handed over before ShowModal and run while the dialog is up. They refer
        // to local variables, which stay alive because ShowModal does not return until the dialog
        // has closed.
        WhenDialogUp([&](TEffectForm*) {
            edit->SetFocus();
            edit->SelectAll();
            // Typing an empty string would press no key and leave the old number in place, so the
            // emptied cases delete the selected text with Backspace.
            if (*c.Typed != 0)
                Type(c.Typed);
            else
                Key(VK_BACK);
            if (c.Click)
                ClickCentre(d->ButtonOK);
            else
                Key(VK_RETURN);
            // This must be read before the click on Cancel, which sets a modal result of its own.
            stayedOpen = d->ModalResult() == mrNone;
            EXPECT_TRUE(edit->Focused());
            EXPECT_EQ(edit->Text(), c.Typed); // as typed, not clamped
            EXPECT_EQ(edit->SelLength(), static_cast<int>(edit->Text().size()));
            // The refusal left the dialog open, so something has to close it or ShowModal would
            // not return.
            ClickCentre(d->ButtonCancel);
        });
        EXPECT_EQ(d->ShowModal(), mrCancel);
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(BoxCount(), boxesBefore + 1);
        EXPECT_TRUE(BoxShowed(boxesBefore, c.Message));
        // The dialog is freed here rather than at the end of the test, and the fixture's pointer
        // is cleared so that it does not refer to a deleted form.
        d->Free();
        Dialog = nullptr;
    }
}

// The number fields of the effect dialogs: those that take digits only, and those that take a sign too.
struct TNumberFieldKind {
    const char* Name;
    bool Signed;
};
// Two tests run over both kinds, because the two filter their keys in different ways and must
// still behave alike to the user.
constexpr TNumberFieldKind NumberFieldKinds[] = {{"digits only", false}, {"signed", true}};

// A key a number field cannot take is not swallowed without a word: a tip under the field says it takes
// only numbers; the next key, leaving the field, or a few seconds take the tip away.
TEST_F(EffectDialogTest, AKeyANumberFieldRefusesBringsATipThatSaysWhy) {
    for (const TNumberFieldKind& c : NumberFieldKinds) {
        SCOPED_TRACE(c.Name);
        TEdit* edit = OpenNumberField(c.Signed);
        Type("1");
        // Taken after a valid key, so the refused key is compared with a text known to have been
        // accepted.
        const std::string before = edit->Text();
        Type("x");
        EXPECT_EQ(edit->Text(), before);
        EXPECT_TRUE(NumbersOnlyTipShowing(edit));
        // One picture is enough, so just the digits-only pass takes it. It must be taken here,
        // since the next key removes the tip.
        if (!c.Signed) {
            const std::string pictures = stdctrls_test::TestOutDir() + "/effects";
            std::filesystem::create_directories(pictures);
            ASSERT_TRUE(olva::win::SaveScreenPng(pictures + "/number-field-tip.png"));
        }
        Type("2");
        EXPECT_FALSE(NumbersOnlyTipShowing(edit));
        EXPECT_EQ(edit->Text(), before + "2");
        // Shown again, it goes after a few seconds, or once the focus left the field.
        Type("?");
        EXPECT_TRUE(NumbersOnlyTipShowing(edit));
        // Time is moved on without touching the field, so the tip must go by itself.
        Advance(4100);
        EXPECT_FALSE(NumbersOnlyTipShowing(edit));
        Type("?");
        EXPECT_TRUE(NumbersOnlyTipShowing(edit));
        // The 200 that pass here are far less than the 4100 waited above, so it is the loss of
        // focus that takes the tip away and not its own time limit.
        Dialog->ButtonCancel->SetFocus();
        Advance(200);
        EXPECT_FALSE(NumbersOnlyTipShowing(edit));
        Close();
    }
}

// A number field's own keys with Ctrl act in it, signed or not: Ctrl+A selects the whole text for the number
// typed next, Ctrl+Z takes that back, Ctrl+C and Ctrl+V copy and paste it; no beep, no tip, and no control
// character lands in the text.
TEST_F(EffectDialogTest, ANumberFieldTakesItsOwnCtrlKeys) {
    for (const TNumberFieldKind& c : NumberFieldKinds) {
        SCOPED_TRACE(c.Name);
        TEdit* edit = OpenNumberField(c.Signed);
        Type("12");
        // Counted before the first shortcut and compared after the last, so a single beep from any
        // of them fails the test.
        const int beeps = olva::win::BeepCount();
        Chord({VK_CONTROL}, 'A');
        EXPECT_EQ(edit->SelLength(), 2);
        // Puts "12" on the clipboard, where it stays for the paste further down. The 3 typed next
        // replaces the selection that Ctrl+A made.
        Chord({VK_CONTROL}, 'C');
        Type("3");
        EXPECT_EQ(edit->Text(), "3");
        Chord({VK_CONTROL}, 'Z');
        EXPECT_EQ(edit->Text(), "12");
        edit->SelectAll();
        // The text is changed to 4 first so that the paste has a visible effect; pasting "12" over
        // "12" would pass even if Ctrl+V did nothing.
        Type("4");
        Chord({VK_CONTROL}, 'A');
        Chord({VK_CONTROL}, 'V');
        EXPECT_EQ(edit->Text(), "12");
        Chord({VK_CONTROL}, 'N'); // no key of the field: nothing
        EXPECT_EQ(edit->Text(), "12");
        EXPECT_EQ(olva::win::BeepCount(), beeps);
        EXPECT_FALSE(NumbersOnlyTipShowing(edit));
        Close();
    }
}

// An input method in full-width mode types digits and signs as their full-width forms ("５０"): a number
// field takes them as the number, typed as pasted, and refuses what is no number as before.
TEST_F(EffectDialogTest, ANumberFieldTakesFullWidthDigitsAndSignsAsTyped) {
    // Each row gives the typed characters and the plain text the field should end up with. The two
    // signed rows use different minus characters, and both must become the ordinary one.
    struct TCase {
        const char* Name;
        bool Signed;
        const char* Typed;
        const char* Text; // null: refused
    };
    const TCase cases[] = {
        {"digits", false, "\xEF\xBC\x95\xEF\xBC\x90", "50"},                          // ５０
        {"digits with a minus", true, "\xEF\xBC\x8D\xEF\xBC\x91\xEF\xBC\x92", "-12"}, // －１２
        {"the minus sign", true, "\xE2\x88\x92\xEF\xBC\x93", "-3"},                   // −３
        {"a full-width letter", false, "\xEF\xBC\xA1", nullptr},                      // Ａ stays refused
    };
    for (const TCase& c : cases) {
        // Typing and pasting reach the field by different routes, so each row runs through both,
        // on a newly opened field so that neither run sees the other's text.
        for (const bool pasted : {false, true}) {
            SCOPED_TRACE(std::string(c.Name) + (pasted ? ", pasted" : ", typed"));
            TEdit* edit = OpenNumberField(c.Signed);
            // Kept for the refused row, whose expected result is the text the field had on
            // opening.
            const std::string before = edit->Text();
            if (pasted) {
                olva::win::SetClipboardText(nullptr, c.Typed);
                Chord({VK_CONTROL}, 'V');
            } else {
                Type(c.Typed);
            }
            // What is no number leaves the text as it was.
            EXPECT_EQ(edit->Text(), c.Text != nullptr ? c.Text : before);
            Close();
        }
    }
}

// Amplify's gain typed in full-width digits is the gain OK stores.
TEST_F(EffectDialogTest, AmplifyTakesItsGainInFullWidthDigits) {
    // The starting gain of 25 differs from the 150 typed, so the final check can't pass on an old
    // value.
    GlobalVars().DefAmplify = 25;
    auto* d = TCustomForm::New<TAmplifyForm>(form, &Host);
    Dialog = d;
    d->LoadParams();
    WhenDialogUp([&](TEffectForm*) {
        d->EditAmplify->SetFocus();
        d->EditAmplify->SelectAll();
        Type("\xEF\xBC\x91\xEF\xBC\x95\xEF\xBC\x90"); // １５０
        Key(VK_RETURN);
    });
    EXPECT_EQ(d->ShowModal(), mrOk);
    // The edit already holds plain digits once OK has accepted it, so what is stored next is read
    // from ordinary text.
    EXPECT_EQ(d->EditAmplify->Text(), "150");
    // The test stores the values itself after the dialog has closed with mrOk, and then looks at
    // the setting.
    d->StoreParams();
    EXPECT_EQ(GlobalVars().DefAmplify, 150);
    EXPECT_EQ(BoxCount(), 0u);
}

// A value within range passes OK, after Enter in its edit as after a click.
TEST_F(EffectDialogTest, OkTakesTheValuesTypedWithinRange) {
    auto* d = TCustomForm::New<TCossFadeForm>(form, &Host);
    Dialog = d;
    d->LoadParams();
    WhenDialogUp([&](TEffectForm*) {
        d->EditFinal->SetFocus();
        d->EditFinal->SelectAll();
        // 100 is the top of the range and must be accepted, so the limit is inclusive. The slider
        // is checked after closing to show that it took the value too.
        Type("100");
        Key(VK_RETURN);
    });
    EXPECT_EQ(d->ShowModal(), mrOk);
    EXPECT_EQ(d->ImageSliderFinal->Value(), 100);
    EXPECT_EQ(BoxCount(), 0u);
}

struct TNormalizeCase {
    std::string Text;
    bool Closes;
};

class NormalizeOk : public EffectDialogTest, public testing::WithParamInterface<TNormalizeCase> {};

// Runs one typed peak through a click on OK. An accepted value ends ShowModal with mrOk and no
// box, while a refused one leaves the dialog open with the focus in the edit and exactly one
// message.
TEST_P(NormalizeOk, AcceptsUpTo500) {
    auto* d = TCustomForm::New<TNormalizeForm>(form, &Host);
    Dialog = d;
    d->LoadParams();
    bool stayedOpen = false;
    WhenDialogUp([&](TEffectForm*) {
        d->EditNormalizePeak->SetFocus();
        d->EditNormalizePeak->SelectAll();
        Type(GetParam().Text);
        ClickCentre(d->ButtonOK);
        stayedOpen = d->ModalResult() == mrNone;
        // Cancel is clicked just for a refused value. With an accepted one the dialog is already
        // closing with mrOk, and a further click could disturb the result being tested.
        if (stayedOpen) {
            EXPECT_TRUE(d->EditNormalizePeak->Focused());
            ClickCentre(d->ButtonCancel);
        }
    });
    const int result = d->ShowModal();
    EXPECT_EQ(result, GetParam().Closes ? mrOk : mrCancel);
    EXPECT_EQ(stayedOpen, !GetParam().Closes);
    if (GetParam().Closes) {
        EXPECT_EQ(BoxCount(), 0u);
    } else {
        ASSERT_EQ(BoxCount(), 1u);
        EXPECT_TRUE(BoxShowed(0, "Normailze Peak Level must be less than 500%. Please try again."));
        // The text is the program's own, misspelling included.
        EXPECT_FALSE(BoxShowed(0, "Normalize Peak Level must be less than 500%. Please try again."));
    }
}

// 500 and 501 stand on either side of the limit, and 0 shows that there is no lower bound above
// it. The text becomes part of the test's name, as in Peak500.
INSTANTIATE_TEST_SUITE_P(Cases, NormalizeOk,
                         testing::Values(TNormalizeCase{"500", true}, TNormalizeCase{"0", true},
                                         TNormalizeCase{"501", false}, TNormalizeCase{"999", false}),
                         [](const auto& info) { return "Peak" + info.param.Text; });

// An empty edit is a different failure from a peak that is too high: the conversion throws before
// there is a number to compare, and the exception's own text reaches the user. The dialog must
// survive that and stay open.
TEST_F(EffectDialogTest, NormalizeWithAnEmptyEditReportsTheConversionAndStaysOpen) {
    auto* d = TCustomForm::New<TNormalizeForm>(form, &Host);
    Dialog = d;
    bool stayedOpen = false;
    WhenDialogUp([&](TEffectForm*) {
        d->EditNormalizePeak->SetText("");
        ClickCentre(d->ButtonOK);
        stayedOpen = d->ModalResult() == mrNone;
        ClickCentre(d->ButtonCancel);
    });
    d->ShowModal();
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(BoxCount(), 1u);
    // The application's error box ends the message with a full stop.
    EXPECT_TRUE(BoxShowed(0, "'' is not a valid integer value."));
}

// ---- Help and preview ------------------------------------------------------------------------------------

TEST_F(EffectDialogTest, HelpOpensTheEffectsPageOfTheHelpFile) {
    auto* d = Open<TPhaserForm>();
    ClickCentre(d->ButtonHelp);
    ASSERT_EQ(Host.HelpAddresses.size(), 1u);
    // The address is the program's own path with its extension replaced by .chm, followed by the
    // page inside the help file. A program at /x/app.exe would give /x/app.chm::/effects.htm.
    EXPECT_EQ(Host.HelpAddresses[0], ChangeFileExt(GetProgramFile(), ".chm") + "::/effects.htm");
    EXPECT_EQ(Host.HelpCommands[0], 0u);
}

// Walks the preview through its states: idle, computing, playing, stopped by the button, and ended
// by itself. The dialog learns of the host's changes by polling on its timer, so a changed flag
// shows in the controls only after the clock has advanced by a tick.
TEST_F(EffectDialogTest, PreviewStoresStartsAndTheMonitorFollowsTheHost) {
    auto* d = Open<TFlangerForm>();
    d->ImageSliderSweepRate->SetValue(33);
    // The fake host raises both flags on starting, as if the effect were being computed. This has
    // to be installed before the click, because the dialog starts the preview within it.
    Host.OnStartPreview = [this] {
        Host.BusyFlag = true;
        Host.PreviewingFlag = true;
    };
    ClickCentre(d->ButtonPreview);
    EXPECT_EQ(Host.Starts, 1);
    // The click stores the dialog's values before the preview uses them, including the sweep rate
    // just set to 33.
    EXPECT_EQ(GlobalVars().PreviewOperationTypes, eiFlanger);
    EXPECT_EQ(GlobalVars().DefFlangerSweepRate, 33);
    EXPECT_EQ(d->ButtonPreview->Caption(), "&Stop");
    EXPECT_FALSE(d->ButtonPreview->Enabled());
    EXPECT_TRUE(d->EditSweepRate->ReadOnly());
    EXPECT_TRUE(d->TimerMonitor->Enabled());
    Advance(50); // computing: nothing changes
    EXPECT_FALSE(d->ButtonPreview->Enabled());
    // With the busy flag down and the previewing flag still up, the next tick sees a preview that
    // plays.
    Host.BusyFlag = false;
    Advance(50); // playing: the controls are back, the button still stops
    EXPECT_TRUE(d->ButtonPreview->Enabled());
    EXPECT_FALSE(d->EditSweepRate->ReadOnly());
    EXPECT_EQ(d->ButtonPreview->Caption(), "&Stop");
    EXPECT_TRUE(d->TimerMonitor->Enabled());
    // The same button now stops. Its caption changes back at once, but the timer is expected to be
    // off only after one more tick.
    ClickCentre(d->ButtonPreview);
    EXPECT_EQ(Host.Stops, 1);
    EXPECT_EQ(d->ButtonPreview->Caption(), "&Preview");
    Advance(50);
    EXPECT_FALSE(d->TimerMonitor->Enabled());
    // The end of the play clears the flag by itself: the next tick returns to idle.
    ClickCentre(d->ButtonPreview);
    // Starting again raised both flags, so both are lowered by hand here to imitate a play that
    // ran to its end without a click.
    Host.BusyFlag = false;
    Host.PreviewingFlag = false;
    Advance(50);
    EXPECT_EQ(d->ButtonPreview->Caption(), "&Preview");
    EXPECT_FALSE(d->TimerMonitor->Enabled());
}

TEST_F(EffectDialogTest, APreviewThatFailsToStartReturnsToIdleAtTheNextTick) {
    auto* d = Open<TEchoForm>();
    // The exception leaves the click handler and appears in a message box, so the code after the
    // failed start does not get to tidy up. With no preview running, the next tick finds the host
    // idle and restores the caption, the button and the edits.
    Host.OnStartPreview = [] { throw Exception("The device went away."); };
    ClickCentre(d->ButtonPreview);
    ASSERT_EQ(BoxCount(), 1u);
    // This message already ends with a full stop and is shown with just that one, unlike the
    // conversion error above, which gets one added.
    EXPECT_TRUE(BoxShowed(0, "The device went away."));
    Advance(50);
    EXPECT_EQ(d->ButtonPreview->Caption(), "&Preview");
    EXPECT_TRUE(d->ButtonPreview->Enabled());
    EXPECT_FALSE(d->EditDelayTime->ReadOnly());
    EXPECT_FALSE(d->TimerMonitor->Enabled());
}

} // namespace effect_dialog_test
