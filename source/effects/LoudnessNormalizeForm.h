// The Loudness Normalize dialog: the target integrated loudness (LUFS) and the true-peak ceiling (dBTP),
// with the broadcast, podcast and streaming presets, and whether the true-peak limiter holds the peaks
// down. Told the selection's loudness and true peak (SetMeasured, or MeasureInBackground), it says, as the
// values change and before OK, where the gain would lift the true peak over the ceiling, and offers the
// limiter or the loudest target that stays under it (the button sets it). OK while the selection is still
// measured waits for the figures (the bar going on, Cancel answering) and then does what OK does after
// them, but where the gain would pass the ceiling unlimited the dialog stays with the warning and its two
// ways out, which the user has not seen yet. Opened without a host (the batch converter's command) it has
// neither: the limiter is always on there.
#pragma once

#include "source/effects/EffectForm.h"

#include <cstdint>
#include <memory>

class TBackgroundLoudness;
class TCheckBox;
class TProgressBar;
class TSampleSequence;
class TTimer;

class TLoudnessNormalizeForm : public TEffectForm {
public:
    explicit TLoudnessNormalizeForm(TComponent* AOwner, TEffectDialogHost* Host = nullptr);
    ~TLoudnessNormalizeForm() override;
    static const TEffectDialogModel& DialogModel();

    // The selection's integrated loudness (LUFS) and true peak (dBTP) as measured before the dialog.
    void SetMeasured(double Integrated, double TruePeak);
    // Measures them on a thread of its own (over a copy that shares the document's blocks) while the
    // dialog is up and answering, the bar following it; Cancel stops it, and OK waits for it.
    void MeasureInBackground(const TSampleSequence& Samples, std::int64_t Start, std::int64_t Frames,
                             int SampleRate);
    bool Measuring() const { return FMeasuring != nullptr; }
    // OK was pressed while measuring, and goes on once the figures are in.
    bool OkWaiting() const { return FOkWaiting; }

    void LoadParams() override;
    void StoreParams() override;

    TLabel* LabelLoudnessTarget = nullptr;
    TEdit* EditLoudnessTarget = nullptr;
    TImageSlider* ImageSliderLoudnessTarget = nullptr;
    TLabel *LabelLoudnessTargetMin = nullptr, *LabelLoudnessTargetMax = nullptr;
    TLabel* LabelLoudnessCeiling = nullptr;
    TEdit* EditLoudnessCeiling = nullptr;
    TImageSlider* ImageSliderLoudnessCeiling = nullptr;
    TLabel *LabelLoudnessCeilingMin = nullptr, *LabelLoudnessCeilingMax = nullptr;
    // What the gain does to the true peak, and the two ways out where it passes the ceiling.
    TLabel* LabelPeakWarning = nullptr;
    TCheckBox* CheckBoxLimit = nullptr;
    TButton* ButtonSafeTarget = nullptr;
    // In the safe target's place while the selection is measured.
    TProgressBar* ProgressBarMeasuring = nullptr;
    TTimer* TimerMeasuring = nullptr;

    void CheckBoxLimitClick(TObject* Sender);
    void TimerMeasuringTimer(TObject* Sender);
    void ButtonSafeTargetClick(TObject* Sender);
    // OK's own checks, then the wait for the measuring where it is still under way.
    void ButtonOKWaitingClick(TObject* Sender);

protected:
    void ValuesChanged() override;

private:
    // The slider's value of parameter i.
    int Value(int i) const;
    // The measuring has ended (measured or failed): the bar gives the safe target its place back.
    void MeasuringEnded();
    // The measured gain would lift the true peak over the ceiling, and the limiter is off.
    bool PassesCeilingUnlimited() const;

    std::unique_ptr<TBackgroundLoudness> FMeasuring;
    bool FMeasured = false;
    bool FOkWaiting = false;
    double FIntegrated = 0, FTruePeak = 0;
};
