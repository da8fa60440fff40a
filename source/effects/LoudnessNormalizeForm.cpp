/*
 * Runs the loudness dialog, which measures the selection in the background and tells the user what
 * gain the chosen target means. MeasureInBackground starts the work, a timer polls it, and
 * MeasuringEnded clears it away whether it succeeded or failed. ValuesChanged derives the message
 * and the safe-target button from the measuring state, the figures, the sliders and the limiter's
 * box. An OK pressed during the measuring is held back and clicked again afterwards. Without a
 * host the limiter's box and the safe-target button are hidden, and a fixed text is shown.
 */
#include "source/effects/LoudnessNormalizeForm.h"

#include "audio/effects/LoudnessNormalizeEffect.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Bevel.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/ProgressBar.h"
#include "platform/vcl/Timer.h"
#include "source/GlobalVars.h"
#include "source/analysis/BackgroundLoudness.h"
#include "source/controls/ImageSlider.h"
#include "source/effects/EffectParameters.h"

#include <cmath>
#include <cstdio>

namespace loudness_normalize_form_detail {

// The room the warning, the limiter's box and the safe target's button take above the buttons, at 96 dpi.
constexpr int WarningHeight = 42, CheckHeight = 17, Gap = 6, SafeButtonWidth = 150, SafeButtonHeight = 23;

// Writes the sign even for positive values and keeps one decimal: 3 with "dB" becomes "+3.0 dB".
// Text longer than the buffer is cut, not overrun.
std::string Decibels(double value, const char* unit) {
    char text[48];
    std::snprintf(text, sizeof text, "%+.1f %s", value, unit);
    return text;
}

} // namespace loudness_normalize_form_detail

// Parameter 0 is the target and parameter 1 the ceiling; Value(), the bindings and the preset
// values all rely on that order.
const TEffectDialogModel& TLoudnessNormalizeForm::DialogModel() {
    static const TEffectDialogModel model{
        "Loudness Normalize",
        eiLoudnessNormalize,
        TOkForm::FocusFirst,
        {},
        {
            Slider("LoudnessTarget", "&Target Loudness:", "-70 LUFS", "0 LUFS", -70, 0, 3,
                   &TGlobalVars::DefLoudnessTarget, true),
            Slider("LoudnessCeiling", "True Peak &Ceiling:", "-20 dBTP", "0 dBTP", -20, 0, 3,
                   &TGlobalVars::DefLoudnessCeiling, true),
        },
        {
            // target LUFS, ceiling dBTP
            {"Broadcast (EBU R 128)", {-23, -1}},
            {"Podcast", {-16, -1}},
            {"Streaming", {-14, -1}},
        },
        {}};
    return model;
}

TLoudnessNormalizeForm::TLoudnessNormalizeForm(TComponent* AOwner, TEffectDialogHost* Host)
    : TEffectForm(AOwner, DialogModel(), Host) {
    using namespace loudness_normalize_form_detail;
    Bind(0, LabelLoudnessTarget, EditLoudnessTarget, ImageSliderLoudnessTarget, LabelLoudnessTargetMin,
         LabelLoudnessTargetMax);
    Bind(1, LabelLoudnessCeiling, EditLoudnessCeiling, ImageSliderLoudnessCeiling, LabelLoudnessCeilingMin,
         LabelLoudnessCeilingMax);
    // The base laid out and scaled the rows and the buttons; the warning, the box and the button go
    // between them, at the design's 96 dpi grown by the same factor.
    auto scaled = [this](int design) { return MulDiv(design, PixelsPerInch(), 96); };
    const int left = Bevel->Left(), width = Bevel->Width();
    // The new rows start where the bevel stands now; the bevel and the buttons move down below
    // once the total height is known.
    int y = Bevel->Top();
    LabelPeakWarning = new TLabel(this);
    LabelPeakWarning->SetName("LabelPeakWarning");
    LabelPeakWarning->SetAutoSize(false);
    LabelPeakWarning->SetWordWrap(true);
    LabelPeakWarning->SetBounds(left, y, width, scaled(WarningHeight));
    LabelPeakWarning->SetCaption("");
    LabelPeakWarning->SetParent(this);
    y += scaled(WarningHeight + Gap);
    const int buttonWidth = scaled(SafeButtonWidth);
    CheckBoxLimit = new TCheckBox(this);
    CheckBoxLimit->SetName("CheckBoxLimit");
    CheckBoxLimit->SetCaption("&Limit true peaks to the ceiling");
    // Centres the box on the taller button beside it: at 96 dpi it sits (23 - 17) / 2 = 3 pixels
    // lower.
    CheckBoxLimit->SetBounds(left, y + (scaled(SafeButtonHeight) - scaled(CheckHeight)) / 2,
                             width - buttonWidth - scaled(Gap), scaled(CheckHeight));
    CheckBoxLimit->SetParent(this);
    CheckBoxLimit->OnClick = TNotifyEvent(this, &TLoudnessNormalizeForm::CheckBoxLimitClick);
    ButtonSafeTarget = new TButton(this);
    ButtonSafeTarget->SetName("ButtonSafeTarget");
    ButtonSafeTarget->SetCaption("Use &Safe Target");
    ButtonSafeTarget->SetBounds(left + width - buttonWidth, y, buttonWidth, scaled(SafeButtonHeight));
    ButtonSafeTarget->SetParent(this);
    ButtonSafeTarget->SetEnabled(false);
    ButtonSafeTarget->OnClick = TNotifyEvent(this, &TLoudnessNormalizeForm::ButtonSafeTargetClick);
    ProgressBarMeasuring = new TProgressBar(this);
    ProgressBarMeasuring->SetName("ProgressBarMeasuring");
    ProgressBarMeasuring->SetMax(100);
    // The bar takes the button's exact place, so the code that shows one must hide the other.
    ProgressBarMeasuring->SetBounds(ButtonSafeTarget->Left(), ButtonSafeTarget->Top(), buttonWidth,
                                    scaled(SafeButtonHeight));
    ProgressBarMeasuring->SetVisible(false);
    ProgressBarMeasuring->SetParent(this);
    // Tab visits the box and the button where they stand: after the presets, before the buttons' row.
    TWinControl* firstButton = ButtonPreview != nullptr ? static_cast<TWinControl*>(ButtonPreview) : ButtonOK;
    // Read once beforehand, because giving the box this position pushes the first button further
    // back in the tab order.
    const int buttonsTabOrder = firstButton->TabOrder();
    CheckBoxLimit->SetTabOrder(buttonsTabOrder);
    ButtonSafeTarget->SetTabOrder(buttonsTabOrder + 1);
    ProgressBarMeasuring->SetTabOrder(buttonsTabOrder + 2);
    TimerMeasuring = new TTimer(this);
    TimerMeasuring->SetName("TimerMeasuring");
    TimerMeasuring->SetEnabled(false);
    TimerMeasuring->SetInterval(100);
    TimerMeasuring->OnTimer = TNotifyEvent(this, &TLoudnessNormalizeForm::TimerMeasuringTimer);
    // Takes over the base's OK handler; ButtonOKWaitingClick still calls ButtonOKClick first.
    ButtonOK->OnClick = TNotifyEvent(this, &TLoudnessNormalizeForm::ButtonOKWaitingClick);
    // At 96 dpi this is 42 + 6 + 23 + 6 = 77 pixels, by which the bevel and the buttons move down
    // and the form grows.
    const int extra = y + scaled(SafeButtonHeight + Gap) - Bevel->Top();
    for (TControl* control : {static_cast<TControl*>(Bevel), static_cast<TControl*>(ButtonOK),
                              static_cast<TControl*>(ButtonCancel), static_cast<TControl*>(ButtonHelp),
                              static_cast<TControl*>(ButtonPreview)})
        if (control != nullptr) control->SetTop(control->Top() + extra);
    SetClientSize(ClientWidth(), ClientHeight() + extra);
    // Without a host (the batch converter) nothing is measured before: the limiter is always on.
    CheckBoxLimit->SetVisible(Host != nullptr);
    ButtonSafeTarget->SetVisible(Host != nullptr);
}

TLoudnessNormalizeForm::~TLoudnessNormalizeForm() = default; // stops a measuring under way

// The figures are stored before MeasuringEnded, which shows them and may click a waiting OK that
// depends on them.
void TLoudnessNormalizeForm::SetMeasured(double Integrated, double TruePeak) {
    FMeasured = true;
    FIntegrated = Integrated;
    FTruePeak = TruePeak;
    MeasuringEnded();
}

// Common end for a finished and a failed measuring. FMeasuring must be cleared first:
// ValuesChanged would otherwise go on reporting a measuring, and the repeated OK would be held
// back again.
void TLoudnessNormalizeForm::MeasuringEnded() {
    FMeasuring.reset();
    TimerMeasuring->SetEnabled(false);
    ProgressBarMeasuring->SetVisible(false);
    ButtonSafeTarget->SetVisible(Host() != nullptr);
    // The flag is copied and cleared before the click, so that the repeated OK starts with no wait
    // pending.
    const bool okWaiting = FOkWaiting;
    FOkWaiting = false;
    ValuesChanged();
    // The OK that waited goes on as OK does now, unless the user has yet to see the warning that
    // ValuesChanged has just put up.
    if (okWaiting && !PassesCeilingUnlimited()) ButtonOK->Click();
}

void TLoudnessNormalizeForm::ButtonOKWaitingClick(TObject* Sender) {
    // The ordinary OK handling comes first; if it does not leave mrOk, there is no closing to hold
    // back.
    ButtonOKClick(Sender);
    // Closing now would apply a gain whose true peak nobody has looked at: OK waits for the figures.
    if (ModalResult() != mrOk || !FMeasuring) return;
    // A modal form stays open while its result is mrNone.
    SetModalResult(mrNone);
    FOkWaiting = true;
    ValuesChanged();
}

// Drops the old figures and starts anew. The new measurer is constructed before the assignment
// destroys an earlier one, so for a moment both can exist. ValuesChanged comes last, when
// FMeasuring is set, to show the measuring text.
void TLoudnessNormalizeForm::MeasureInBackground(const TSampleSequence& Samples, std::int64_t Start,
                                                 std::int64_t Frames, int SampleRate) {
    FMeasured = false;
    FMeasuring = std::make_unique<TBackgroundLoudness>(Samples, Start, Frames, SampleRate,
                                                       effects::TLoudnessScope::IntegratedAndPeak, false);
    ProgressBarMeasuring->SetPosition(0);
    ButtonSafeTarget->SetVisible(false);
    ProgressBarMeasuring->SetVisible(true);
    TimerMeasuring->SetEnabled(true);
    ValuesChanged();
}

// Polls every 100 ms while a measuring is under way, and returns at once when there is none. An
// error ends the measuring without figures, so FMeasured stays false.
void TLoudnessNormalizeForm::TimerMeasuringTimer(TObject*) {
    if (!FMeasuring) return;
    ProgressBarMeasuring->SetPosition(FMeasuring->Percent());
    if (!FMeasuring->Done()) return;
    if (!FMeasuring->Error().empty()) {
        // Nothing to warn of before OK: the effect measures as it runs, and says there what fails.
        MeasuringEnded();
        return;
    }
    const TSequenceLoudness& measured = FMeasuring->Result();
    // The numbers go by value, which matters because SetMeasured leads to FMeasuring being
    // destroyed, and the result may belong to it.
    SetMeasured(measured.NormalizingLoudness, measured.Report.All.TruePeak);
}

// The limiter is not one of the model's parameters, so the base does not load it. The message is
// refreshed afterwards because its advice depends on the box.
void TLoudnessNormalizeForm::LoadParams() {
    TEffectForm::LoadParams();
    CheckBoxLimit->SetChecked(GlobalVars().DefLoudnessLimit != 0);
    ValuesChanged();
}

void TLoudnessNormalizeForm::StoreParams() {
    TEffectForm::StoreParams();
    // Without a host the box is hidden, so its state is no choice of the user's and the stored
    // setting is left alone.
    if (Host() != nullptr) GlobalVars().DefLoudnessLimit = CheckBoxLimit->Checked() ? 1 : 0;
}

int TLoudnessNormalizeForm::Value(int i) const {
    return ParameterSlider(i)->Value();
}

// Checks the states in a fixed order: no host, measuring, not measured, silent, and only then the
// gain. Measuring has to come before not measured, since both hold while the work runs.
void TLoudnessNormalizeForm::ValuesChanged() {
    using loudness_normalize_form_detail::Decibels;
    if (LabelPeakWarning == nullptr) return; // still being built
    // Disabled up front, so each early return below leaves it so; only a gain that passes the
    // ceiling can enable it again.
    ButtonSafeTarget->SetEnabled(false);
    if (Host() == nullptr) {
        // The batch converter asks nothing as it runs: the limiter holds every file's peaks down.
        LabelPeakWarning->SetCaption(
            "Each file is measured as it is converted; true peaks over the ceiling are "
            "held down by the limiter.");
        return;
    }
    if (FMeasuring) {
        LabelPeakWarning->SetCaption(
            FOkWaiting ? "Measuring the selection's loudness: OK goes on once it is measured."
                       : "Measuring the selection's loudness...");
        return;
    }
    if (!FMeasured) {
        LabelPeakWarning->SetCaption("The loudness is measured as the effect runs.");
        return;
    }
    // Silence has no finite loudness, so no gain could be worked out from it.
    if (!std::isfinite(FIntegrated)) {
        LabelPeakWarning->SetCaption(
            "The selection is silent: it has no loudness to bring to the target, and is left as it is.");
        return;
    }
    const double target = Value(0), ceiling = Value(1);
    const auto gain = effects::LoudnessNormalizeGain(FIntegrated, FTruePeak, target, ceiling);
    std::string text = "Loudness " + Decibels(FIntegrated, "LUFS") + ", true peak " +
                       Decibels(FTruePeak, "dBTP") + ": the gain is " + Decibels(gain.GainDb, "dB") + ".";
    if (gain.PassesCeiling) {
        text += " The true peak would reach " + Decibels(gain.ResultPeak, "dBTP") + ", over the ceiling: " +
                (CheckBoxLimit->Checked() ? std::string("the limiter holds the peaks down.")
                                          : "limit the true peaks, or lower the target to " +
                                                Decibels(std::floor(gain.HighestSafeTarget), "LUFS") + ".");
        // The target slider takes whole numbers and ends at -70. A safe target of -70.3 rounds
        // down to -71, which is out of reach, so the button stays disabled.
        ButtonSafeTarget->SetEnabled(std::floor(gain.HighestSafeTarget) >= -70);
    }
    LabelPeakWarning->SetCaption(text);
}

// True only when the figures are known, the limiter is off and the peak would pass the ceiling. A
// failed measuring yields false, so a waiting OK then goes ahead.
bool TLoudnessNormalizeForm::PassesCeilingUnlimited() const {
    if (Host() == nullptr || !FMeasured || CheckBoxLimit->Checked()) return false;
    return effects::LoudnessNormalizeGain(FIntegrated, FTruePeak, Value(0), Value(1)).PassesCeiling;
}

// Ticking the box changes no gain, only whether the message names the limiter or advises a lower
// target.
void TLoudnessNormalizeForm::CheckBoxLimitClick(TObject*) {
    ValuesChanged();
}

// Works the target out again from the sliders' present values instead of keeping the one last
// shown.
void TLoudnessNormalizeForm::ButtonSafeTargetClick(TObject*) {
    if (!FMeasured || !std::isfinite(FIntegrated)) return;
    const auto gain = effects::LoudnessNormalizeGain(FIntegrated, FTruePeak, Value(0), Value(1));
    // Rounds down, not to the nearest: -17.4 becomes -18, whereas -17 would lie above the highest
    // safe target and pass the ceiling.
    ParameterSlider(0)->SetValue(static_cast<int>(std::floor(gain.HighestSafeTarget)));
}
