/*
 * Turns the whole-number effect settings into calls on the two transform classes, one for the
 * editor and one for the preview's sample buffer. Each dispatcher picks the effect by its
 * identifier, reads the matching fields of the settings record and passes them on as floats;
 * neither changes the record. The equalizer's route is longer: its band fields are gathered into
 * an array, scaled to gains and passed with a list of frequencies. Two independent helpers at the
 * end convert decibel levels to gains and word a warning about clipping.
 */
#include "source/effects/EffectParameters.h"

#include "audio/effects/AudioTransform2.h"
#include "audio/effects/EditorTransform.h"
#include "platform/rtl/StrUtils.h"
#include "source/GlobalVars.h"

#include <cmath>
#include <cstdio>

namespace effect_parameters_detail {

// Makes the narrowing from int explicit and keeps the argument lists below short. A float holds
// every whole number exactly up to 16,777,216 in magnitude; larger settings may be rounded.
float F(int value) {
    return static_cast<float>(value);
}

} // namespace effect_parameters_detail

// Settings are hundredths of a linear factor: 100 gives 1.0, 150 gives 1.5 and 0 gives 0.0.
// Nothing is clamped here, so a negative setting gives a negative factor.
float EqualizerBandGain(int BandSetting) {
    return static_cast<float>(BandSetting) / 100.0f;
}

// Keeps the order of the bands, so gain i belongs to band i.
std::vector<float> EqualizerGains(const TEqualizerBands& Bands) {
    std::vector<float> gains;
    for (int band : Bands)
        gains.push_back(EqualizerBandGain(band));
    return gains;
}

// The one place that ties a band's index to its settings field. The order must follow
// EqualizerFrequencies: entry 0, EqualizerBuf1, goes with 31.25 and entry 11, EqualizerBuf12, with
// 16000.
const std::array<int TGlobalVars::*, EqualizerBandCount>& EqualizerFields() {
    // Built once on the first call and kept until the program ends, so the returned reference
    // stays valid for callers.
    static const std::array<int TGlobalVars::*, EqualizerBandCount> fields{
        &TGlobalVars::EqualizerBuf1,  &TGlobalVars::EqualizerBuf2,  &TGlobalVars::EqualizerBuf3,
        &TGlobalVars::EqualizerBuf4,  &TGlobalVars::EqualizerBuf5,  &TGlobalVars::EqualizerBuf6,
        &TGlobalVars::EqualizerBuf7,  &TGlobalVars::EqualizerBuf8,  &TGlobalVars::EqualizerBuf9,
        &TGlobalVars::EqualizerBuf10, &TGlobalVars::EqualizerBuf11, &TGlobalVars::EqualizerBuf12};
    return fields;
}

// Copies the raw settings, still unscaled, through the member pointers. The result is a snapshot:
// later changes to Vars do not reach it.
TEqualizerBands EqualizerBands(const TGlobalVars& Vars) {
    TEqualizerBands bands{};
    for (std::size_t i = 0; i < bands.size(); ++i)
        bands[i] = Vars.*EqualizerFields()[i];
    return bands;
}

std::vector<float> EqualizerGains(const TGlobalVars& Vars) {
    return EqualizerGains(EqualizerBands(Vars));
}

// The centre list is fixed and not stored in the settings. Steps double up to 4000 and are
// narrower above it, so a frequency cannot be computed from its index; adding or moving a band
// means changing this list and EqualizerFields together.
std::vector<float> EqualizerFrequencies() {
    return {31.25f, 62.5f, 125, 250, 500, 1000, 2000, 4000, 6000, 9000, 12000, 16000};
}

// True means only that Id was recognised and its method called; it says nothing of how the effect
// went. An unknown Id returns false with t untouched. ApplyPreviewEffect has cases for the same
// identifiers, so a new effect needs a case in both.
bool ApplyEditorEffect(TEditorTransform& t, int Id, const TGlobalVars& v) {
    using effect_parameters_detail::F;
    switch (Id) {
    case eiCompressor:
        // The last argument is a constant with no settings field behind it; the preview passes the
        // same value, and the two must stay equal for both to compute alike.
        t.Compressor(F(v.DefCompressorThreshold), F(v.DefCompressorRate), 100.0f);
        return true;
    case eiAmplify:
        t.Amplify(F(v.DefAmplify));
        return true;
    case eiLoudnessNormalize:
        // The limit setting is an int used as a flag: any value but 0 turns it on.
        t.LoudnessNormalize(F(v.DefLoudnessTarget), F(v.DefLoudnessCeiling), v.DefLoudnessLimit != 0);
        return true;
    case eiHighPass:
        t.HighPass(F(v.DefHighPass), 100.0f);
        return true;
    // The braces limit the two vectors to this case. Without them the jumps to later cases would
    // cross their initialisation, which C++ does not compile.
    case eiEqualizer: {
        std::vector<float> gains = EqualizerGains(v), frequencies = EqualizerFrequencies();
        t.Equalizer(gains, frequencies);
        return true;
    }
    case eiEcho:
        t.Echo(F(v.DefEchoDelayTime), F(v.DefEchoMixDepth), F(v.DefEchoFeedbackGain));
        return true;
    case eiReverb:
        // The taps setting is passed as stored, without the conversion to float the other
        // arguments get.
        t.Reverb(F(v.DefReverbDelayTime), F(v.DefReverbMixDepth), F(v.DefReverbFeedbackGain),
                 F(v.DefReverbGain), F(v.DefReverbFrequency), v.DefReverbTaps);
        return true;
    case eiCrossFade:
        t.Fade(F(v.DefFadeInt), F(v.DefFadeFin));
        return true;
    case eiMixStereo:
        t.MixStereo(F(v.DefMixChanLL), F(v.DefMixChanLR), F(v.DefMixChanRL), F(v.DefMixChanRR));
        return true;
    case eiNoiseReduction:
        t.NoiseReduction(F(v.DefNoiseReductionThreshold), F(v.DefNoiseReductionRate),
                         F(v.DefNoiseReductionRMSTime));
        return true;
    case eiSpeedChange:
        t.Speed(F(v.DefSpeedChange));
        return true;
    case eiPitchChange:
        t.Pitch(F(v.DefPitchChange));
        return true;
    case eiPhaser:
        t.Phaser(F(v.DefPhaserDelayTime), F(v.DefPhaserMixDepth), F(v.DefPhaserFeedbackGain));
        return true;
    case eiFlanger:
        t.Flanger(F(v.DefFlangerDelayRate), F(v.DefFlangerMixDepth), F(v.DefFlangerFeedbackGain),
                  F(v.DefFlangerSweepDepth), F(v.DefFlangerSweepRate), F(v.DefFlangerSweepPhase));
        return true;
    case eiChorus:
        t.Chorus(F(v.DefChorusDelayRate), F(v.DefChorusMixDepth), F(v.DefChorusFeedbackGain),
                 F(v.DefChorusSweepDepth), F(v.DefChorusSweepRate), F(v.DefChorusSweepPhase));
        return true;
    case eiNotch:
        t.Notch(F(v.DefNotchFrequency), F(v.DefNotchSteepness));
        return true;
    case eiBandPass:
        t.BandPass(F(v.DefBandPassFrequency), F(v.DefBandPassSteepness));
        return true;
    case eiLowPass:
        t.LowPass(F(v.DefLowPassFrequency), F(v.DefLowPassSteepness));
        return true;
    case eiLowShelf:
        t.LowShelf(F(v.DefLowShelfFrequency), F(v.DefLowShelfGain), F(v.DefLowShelfSteepness));
        return true;
    case eiHighShelf:
        t.HighShelf(F(v.DefHighShelfFrequency), F(v.DefHighShelfGain), F(v.DefHighShelfSteepness));
        return true;
    case eiPeakEQ:
        t.PeakEQ(F(v.DefPeakEQGain), F(v.DefPeakEQFrequency), F(v.DefPeakEQSteepness));
        return true;
    case eiVibrato:
        t.Vibrato(F(v.DefVibratoSweepDepth), F(v.DefVibratoSweepRate), F(v.DefVibratoSweepPhase));
        return true;
    default:
        return false;
    }
}

// Works like ApplyEditorEffect, but hands the caller's buffer s to each method as its first
// argument. For an unknown Id it returns false and leaves both t and s as they were.
bool ApplyPreviewEffect(TAudioTransform2& t, std::vector<float>& s, int Id, const TGlobalVars& v) {
    using effect_parameters_detail::F;
    switch (Id) {
    case eiCompressor:
        t.Compressor(s, F(v.DefCompressorThreshold), F(v.DefCompressorRate), 100.0f);
        return true;
    case eiAmplify:
        t.Amplify(s, F(v.DefAmplify));
        return true;
    case eiLoudnessNormalize:
        t.LoudnessNormalize(s, F(v.DefLoudnessTarget), F(v.DefLoudnessCeiling), v.DefLoudnessLimit != 0);
        return true;
    case eiHighPass:
        t.HighPass(s, F(v.DefHighPass), 100.0f);
        return true;
    case eiEqualizer: {
        // Gains come from the same helpers as in the editor's case, so both scale the bands
        // identically.
        std::vector<float> gains = EqualizerGains(v), frequencies = EqualizerFrequencies();
        t.Equalizer(s, gains, frequencies);
        return true;
    }
    case eiEcho:
        t.Echo(s, F(v.DefEchoDelayTime), F(v.DefEchoMixDepth), F(v.DefEchoFeedbackGain));
        return true;
    case eiReverb:
        t.Reverb(s, F(v.DefReverbDelayTime), F(v.DefReverbMixDepth), F(v.DefReverbFeedbackGain),
                 F(v.DefReverbGain), F(v.DefReverbFrequency), v.DefReverbTaps);
        return true;
    case eiCrossFade:
        t.Fade(s, F(v.DefFadeInt), F(v.DefFadeFin));
        return true;
    case eiMixStereo:
        t.MixStereo(s, F(v.DefMixChanLL), F(v.DefMixChanLR), F(v.DefMixChanRL), F(v.DefMixChanRR));
        return true;
    case eiNoiseReduction:
        t.NoiseReduction(s, F(v.DefNoiseReductionThreshold), F(v.DefNoiseReductionRate),
                         F(v.DefNoiseReductionRMSTime));
        return true;
    case eiSpeedChange:
        t.Speed(s, F(v.DefSpeedChange));
        return true;
    case eiPitchChange:
        t.Pitch(s, F(v.DefPitchChange));
        return true;
    case eiPhaser:
        t.Phaser(s, F(v.DefPhaserDelayTime), F(v.DefPhaserMixDepth), F(v.DefPhaserFeedbackGain));
        return true;
    case eiFlanger:
        t.Flanger(s, F(v.DefFlangerDelayRate), F(v.DefFlangerMixDepth), F(v.DefFlangerFeedbackGain),
                  F(v.DefFlangerSweepDepth), F(v.DefFlangerSweepRate), F(v.DefFlangerSweepPhase));
        return true;
    case eiChorus:
        t.Chorus(s, F(v.DefChorusDelayRate), F(v.DefChorusMixDepth), F(v.DefChorusFeedbackGain),
                 F(v.DefChorusSweepDepth), F(v.DefChorusSweepRate), F(v.DefChorusSweepPhase));
        return true;
    case eiNotch:
        t.Notch(s, F(v.DefNotchFrequency), F(v.DefNotchSteepness));
        return true;
    case eiBandPass:
        t.BandPass(s, F(v.DefBandPassFrequency), F(v.DefBandPassSteepness));
        return true;
    case eiLowPass:
        t.LowPass(s, F(v.DefLowPassFrequency), F(v.DefLowPassSteepness));
        return true;
    case eiLowShelf:
        t.LowShelf(s, F(v.DefLowShelfGain), F(v.DefLowShelfFrequency), F(v.DefLowShelfSteepness));
        return true;
    case eiHighShelf:
        t.HighShelf(s, F(v.DefHighShelfGain), F(v.DefHighShelfFrequency), F(v.DefHighShelfSteepness));
        return true;
    case eiPeakEQ:
        t.PeakEQ(s, F(v.DefPeakEQGain), F(v.DefPeakEQFrequency), F(v.DefPeakEQSteepness));
        return true;
    case eiVibrato:
        t.Vibrato(s, F(v.DefVibratoSweepDepth), F(v.DefVibratoSweepRate), F(v.DefVibratoSweepPhase));
        return true;
    default:
        return false;
    }
}

// Overwrites each level in place with 10^(level/20): 0 dB becomes 1.0, -20 dB becomes 0.1 and +20
// dB becomes 10. Run it once per vector, since a second pass would treat the gains as decibels. An
// empty vector stays empty.
void EnvelopeGainsFromDecibels(std::vector<float>& Levels) {
    for (float& level : Levels)
        level = static_cast<float>(std::pow(10.0, level / 20.0));
}

// ResultPeak is a linear amplitude with 1.0 as full scale, not decibels. An empty result means
// there is nothing to warn about. Remedy completes the closing sentence, after "Choose No to
// change", and must be a valid C string.
std::string ClipWarningText(double ResultPeak, const char* Remedy) {
    constexpr double FullScale = 1.0;
    // The small margin keeps a peak that rounding pushed just past 1.0 from raising the warning.
    // Written as a negated comparison, the test also returns empty for a NaN peak.
    if (!(ResultPeak > FullScale + 1e-6)) return {};
    // Here the peak is above 1.0, so the logarithm is positive: 1.5 reads as +3.5 dB and 150% of
    // full scale.
    return PrintfText("The result would clip: its peak would reach %+.1f dB (%.0f%% of full scale), and the "
                      "louder parts would be cut off.\n\nApply it anyway? Choose No to change %s.",
                      20.0 * std::log10(ResultPeak), ResultPeak * 100.0, Remedy);
}
