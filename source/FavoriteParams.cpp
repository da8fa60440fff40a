/*
 * Turns the text of a favourite's parameter list into the fixed array of numbers its effect runs
 * with. The favourite's flag picks an entry of a table, the entry's member pointers read the
 * current settings, and the numbers of the list are laid over them from the front. The order of
 * the fields in the table is therefore the meaning of saved lists: reordering them changes what
 * existing favourites do.
 */
#include "source/FavoriteParams.h"

#include "platform/rtl/StrConvert.h"
#include "source/Favorites.h"
#include "source/GlobalVars.h"

namespace favorite_params_detail {
using V = TGlobalVars;
} // namespace favorite_params_detail

// The table is built on the first call and lives as long as the program. Its member pointers name
// fields without a record, so one table serves any TGlobalVars.
const std::vector<TFavoriteEffect>& FavoriteEffects() {
    using favorite_params_detail::V;
    // The position of a field is the position of its list item: "500,50,70" for "Echo" is delay
    // time 500, mix depth 50 and feedback gain 70.
    static const std::vector<TFavoriteEffect> effects{
        {"Echo", {&V::DefEchoDelayTime, &V::DefEchoMixDepth, &V::DefEchoFeedbackGain}},
        {"Vibrato", {&V::DefVibratoSweepDepth, &V::DefVibratoSweepRate, &V::DefVibratoSweepPhase}},
        {"Reverb",
         {&V::DefReverbDelayTime, &V::DefReverbMixDepth, &V::DefReverbFeedbackGain, &V::DefReverbGain,
          &V::DefReverbFrequency, &V::DefReverbTaps}},
        {"Amplify", {&V::DefAmplify}},
        {"Fade", {&V::DefFadeInt, &V::DefFadeFin}},
        {"Normalize", {&V::DefNormalize}},
        {"Compressor", {&V::DefCompressorThreshold, &V::DefCompressorRate}},
        {"Chorus",
         {&V::DefChorusDelayRate, &V::DefChorusMixDepth, &V::DefChorusFeedbackGain, &V::DefChorusSweepDepth,
          &V::DefChorusSweepRate, &V::DefChorusSweepPhase}},
        {"Flanger",
         {&V::DefFlangerDelayRate, &V::DefFlangerMixDepth, &V::DefFlangerFeedbackGain,
          &V::DefFlangerSweepDepth, &V::DefFlangerSweepRate, &V::DefFlangerSweepPhase}},
        {"Phaser", {&V::DefPhaserDelayTime, &V::DefPhaserMixDepth, &V::DefPhaserFeedbackGain}},
        {"Speed Change", {&V::DefSpeedChange}},
        {"Pitch Change", {&V::DefPitchChange}},
        {"PeakEQ", {&V::DefPeakEQFrequency, &V::DefPeakEQSteepness, &V::DefPeakEQGain}},
        {"Notch Filter", {&V::DefNotchFrequency, &V::DefNotchSteepness}},
        {"Band Pass", {&V::DefBandPassFrequency, &V::DefBandPassSteepness}},
        {"Low Pass", {&V::DefLowPassFrequency, &V::DefLowPassSteepness}},
        {"High Pass", {&V::DefHighPass}},
        {"Low Shelf", {&V::DefLowShelfFrequency, &V::DefLowShelfSteepness, &V::DefLowShelfGain}},
        {"High Shelf", {&V::DefHighShelfFrequency, &V::DefHighShelfSteepness, &V::DefHighShelfGain}},
        {"Mix Stereo", {&V::DefMixChanLL, &V::DefMixChanLR, &V::DefMixChanRL, &V::DefMixChanRR}},
        {"Invert", {}},
        {"Reverse", {}},
        {"Noise Reduction",
         {&V::DefNoiseReductionThreshold, &V::DefNoiseReductionRate, &V::DefNoiseReductionRMSTime}},
        {"Loudness Normalize", {&V::DefLoudnessTarget, &V::DefLoudnessCeiling}},
    };
    return effects;
}

// The result points into the static table, so it stays valid and is not the caller's to free.
const TFavoriteEffect* FindFavoriteEffect(std::string_view flag) {
    for (const TFavoriteEffect& effect : FavoriteEffects())
        if (flag == effect.Flag) return &effect;
    return nullptr;
}

TFavoriteParams FavoriteEffectDefaults(const TFavoriteEffect& effect, const TGlobalVars& vars) {
    // Zeroed first, as an effect seldom fills the array: "Fade" sets cells 0 and 1 and leaves 2 to
    // 9 at 0.
    TFavoriteParams params{};
    for (std::size_t i = 0; i < effect.Fields.size() && i < params.size(); ++i)
        params[i] = vars.*(effect.Fields[i]);
    return params;
}

TFavoriteParams ParseFavoriteParams(std::string_view text, const TFavoriteParams& defaults) {
    TFavoriteParams params = defaults;
    std::size_t cell = 0;
    for (;;) {
        const std::size_t comma = text.find(',');
        // Without a comma the whole rest is the last item. "0,100" gives 0 for cell 0, then 100
        // for cell 1; "5," leaves an empty item, which raises.
        const int value = StrToInt(text.substr(0, comma));
        if (cell < params.size()) params[cell] = value;
        ++cell;
        if (comma == std::string_view::npos) return params;
        text.remove_prefix(comma + 1);
    }
}

TFavoriteParams FavoriteParamsFor(const TFavorite& favorite, const TFavoriteEffect& effect,
                                  const TGlobalVars& vars) {
    TFavoriteParams defaults = FavoriteEffectDefaults(effect, vars);
    // Must come before the parsing, which would raise on the empty text of a favourite for such an
    // effect.
    if (effect.Fields.empty()) return defaults;
    return ParseFavoriteParams(favorite.Effect, defaults);
}
