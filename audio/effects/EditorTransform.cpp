/*
 * Runs effect commands over the editor's selection. Each public method wraps its parameters in a
 * lambda that calls the matching method of a TAudioTransform2, and Make turns that lambda into an
 * effect object sized to the selection. Apply then hands the object to the editor's
 * StreamSelection, while Amplify hands it to ScaleSelection together with a plain factor. No
 * samples are touched here, and nothing is kept between calls except the reference to the editor,
 * which must outlive this object.
 */
#include "audio/effects/EditorTransform.h"

#include "audio/AudioEditor2.h"
#include "audio/effects/AudioEffect.h"
#include "audio/effects/AudioTransform2.h"

#include <cstdlib>
#include <utility>

// The transform is a local that lives just long enough to make the effect; its format is set first
// because limits such as the highest filter frequency depend on the sample rate. The effect is
// declared outside the try block so that it can be returned after it, owned by the caller.
template <typename Effect> std::unique_ptr<effects::TAudioEffect> TEditorTransform::Make(Effect&& effect) {
    std::unique_ptr<effects::TAudioEffect> made;
    try {
        const TAudioDocument& doc = FEditor.Document();
        TAudioTransform2 transform;
        transform.SetFormat(doc.SampleRate(), doc.Channels());
        // The absolute difference accepts a selection whose end lies before its start: start 500
        // and end 200 give 300. Without it the cast to unsigned below would turn -300 into a huge
        // length.
        const std::int64_t selected =
            std::abs(FEditor.Position().GetSelectionEnd() - FEditor.Position().GetSelectionStart());
        made = transform.MakeEffect(effect, std::uint64_t(selected));
    } catch (...) {
        // A refused parameter (or no document) still ends the operation, as every operation does.
        if (FEditor.OnEndOperation) FEditor.OnEndOperation();
        // Rethrows the same exception with its type intact, so a caller can still tell
        // EAudioEffectParameter from other errors.
        throw;
    }
    return made;
}

// The effect is owned by this call and destroyed on return, so StreamSelection has it only while
// it runs. The catch block in Make covers the making alone; an exception from StreamSelection
// passes through here untouched.
template <typename Effect> void TEditorTransform::Apply(Effect&& effect) {
    std::unique_ptr<effects::TAudioEffect> made = Make(std::forward<Effect>(effect));
    FEditor.StreamSelection(*made);
}

// The lambda captures by reference, which holds because the parameters stay alive until Apply
// returns. The vector argument is supplied by whoever invokes the lambda. The other methods follow
// the same pattern.
void TEditorTransform::Pitch(float percent) {
    Apply([&](TAudioTransform2& t, std::vector<float>& s) { t.Pitch(s, percent); });
}

void TEditorTransform::Speed(float percent) {
    Apply([&](TAudioTransform2& t, std::vector<float>& s) { t.Speed(s, percent); });
}

// Four floats in a row: the compiler cannot notice a swapped pair, so the order must stay the same
// through the whole chain.
void TEditorTransform::MixStereo(float ll, float lr, float rl, float rr) {
    Apply([&](TAudioTransform2& t, std::vector<float>& s) { t.MixStereo(s, ll, lr, rl, rr); });
}

// Make comes first, so a refused gain raises before ScaleSelection is reached. The editor receives
// both the factor and the finished effect.
void TEditorTransform::Amplify(float gainPercent) {
    // The effect checks the gain and stands in for it where the slices cannot carry it.
    std::unique_ptr<effects::TAudioEffect> made =
        Make([&](TAudioTransform2& t, std::vector<float>& s) { t.Amplify(s, gainPercent); });
    // Percent becomes a linear factor, so 150 gives 1.5 and 100 gives 1.0. The division is done in
    // double and rounded to float once.
    FEditor.ScaleSelection(static_cast<float>(double(gainPercent) / 100.0), *made);
}

void TEditorTransform::Fade(float startPercent, float endPercent) {
    Apply([&](TAudioTransform2& t, std::vector<float>& s) { t.Fade(s, startPercent, endPercent); });
}

void TEditorTransform::Normalize(float peakPercent, int channelMode) {
    Apply([&](TAudioTransform2& t, std::vector<float>& s) { t.Normalize(s, peakPercent, channelMode); });
}

void TEditorTransform::LoudnessNormalize(float targetLufs, float ceilingDbtp, bool limit) {
    Apply([&](TAudioTransform2& t, std::vector<float>& s) {
        t.LoudnessNormalize(s, targetLufs, ceilingDbtp, limit);
    });
}

void TEditorTransform::Vibrato(float depthPercent, float rateHz, float phaseDegrees) {
    Apply([&](TAudioTransform2& t, std::vector<float>& s) {
        t.Vibrato(s, depthPercent, rateHz, phaseDegrees);
    });
}

// The caller's vector is handed on by reference, without a copy at this level.
void TEditorTransform::Envelope(std::vector<float>& gains) {
    Apply([&](TAudioTransform2& t, std::vector<float>& s) { t.Envelope(s, gains); });
}

void TEditorTransform::Compressor(float thresholdDb, float ratePercent, float outputPercent) {
    Apply([&](TAudioTransform2& t, std::vector<float>& s) {
        t.Compressor(s, thresholdDb, ratePercent, outputPercent);
    });
}

void TEditorTransform::NoiseReduction(float thresholdDb, float ratePercent, float rmsTimeMs) {
    Apply([&](TAudioTransform2& t, std::vector<float>& s) {
        t.NoiseReduction(s, thresholdDb, ratePercent, rmsTimeMs);
    });
}

void TEditorTransform::Echo(float delayMs, float mixPercent, float feedbackPercent) {
    Apply(
        [&](TAudioTransform2& t, std::vector<float>& s) { t.Echo(s, delayMs, mixPercent, feedbackPercent); });
}

void TEditorTransform::Flanger(float delayRate, float mixDepth, float feedbackGain, float sweepDepth,
                               float sweepRate, float sweepPhase) {
    Apply([&](TAudioTransform2& t, std::vector<float>& s) {
        t.Flanger(s, delayRate, mixDepth, feedbackGain, sweepDepth, sweepRate, sweepPhase);
    });
}

// Takes the same six parameters in the same order as Flanger; only the transform method called
// differs.
void TEditorTransform::Chorus(float delayRate, float mixDepth, float feedbackGain, float sweepDepth,
                              float sweepRate, float sweepPhase) {
    Apply([&](TAudioTransform2& t, std::vector<float>& s) {
        t.Chorus(s, delayRate, mixDepth, feedbackGain, sweepDepth, sweepRate, sweepPhase);
    });
}

void TEditorTransform::Phaser(float delayMs, float mixPercent, float feedbackPercent) {
    Apply([&](TAudioTransform2& t, std::vector<float>& s) {
        t.Phaser(s, delayMs, mixPercent, feedbackPercent);
    });
}

// The tap count is the one integer among floats. Implicit conversion would hide a misplaced
// argument, so check the order when changing this list.
void TEditorTransform::Reverb(float delayMs, float mixPercent, float feedbackPercent, float reverbGainPercent,
                              float frequencyHz, int taps) {
    Apply([&](TAudioTransform2& t, std::vector<float>& s) {
        t.Reverb(s, delayMs, mixPercent, feedbackPercent, reverbGainPercent, frequencyHz, taps);
    });
}

void TEditorTransform::LowPass(float frequencyHz, float steepness) {
    Apply([&](TAudioTransform2& t, std::vector<float>& s) { t.LowPass(s, frequencyHz, steepness); });
}

void TEditorTransform::HighPass(float cutoffHz, float steepness) {
    Apply([&](TAudioTransform2& t, std::vector<float>& s) { t.HighPass(s, cutoffHz, steepness); });
}

void TEditorTransform::BandPass(float frequencyHz, float steepness) {
    Apply([&](TAudioTransform2& t, std::vector<float>& s) { t.BandPass(s, frequencyHz, steepness); });
}

void TEditorTransform::Notch(float frequencyHz, float steepness) {
    Apply([&](TAudioTransform2& t, std::vector<float>& s) { t.Notch(s, frequencyHz, steepness); });
}

void TEditorTransform::PeakEQ(float gainDb, float frequencyHz, float steepness) {
    Apply([&](TAudioTransform2& t, std::vector<float>& s) { t.PeakEQ(s, gainDb, frequencyHz, steepness); });
}

// Frequency comes first here but gain comes first in the transform's call, so the two are
// exchanged on purpose. Both are floats, and passing them straight through would compile and give
// a wrong filter.
void TEditorTransform::LowShelf(float frequencyHz, float gainDb, float steepness) {
    Apply([&](TAudioTransform2& t, std::vector<float>& s) { t.LowShelf(s, gainDb, frequencyHz, steepness); });
}

// Exchanges frequency and gain in the same way as LowShelf.
void TEditorTransform::HighShelf(float frequencyHz, float gainDb, float steepness) {
    Apply(
        [&](TAudioTransform2& t, std::vector<float>& s) { t.HighShelf(s, gainDb, frequencyHz, steepness); });
}

void TEditorTransform::Equalizer(std::vector<float>& gains, std::vector<float>& frequencies) {
    Apply([&](TAudioTransform2& t, std::vector<float>& s) { t.Equalizer(s, gains, frequencies); });
}
