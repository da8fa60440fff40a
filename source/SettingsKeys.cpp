/*
 * Builds the one table that ties each settings key to a field of TGlobalVars and, where a number
 * must stay within limits, to the smallest and largest value accepted on load. Size, Rate and
 * Index turn a key, a field and at most a count into an entry with inclusive limits; entries
 * written with only a key and a field keep the defaults Min 1 and Max 0, so HasRange is false and
 * no limit applies. The table holds pointers to members, not values, so the same entries serve any
 * TGlobalVars object, for loading as well as for saving.
 */
#include "source/SettingsKeys.h"

#include "source/ValueTables.h"

#include <limits>

namespace settings_keys_detail {

using V = TGlobalVars;

// Number of entries of lists that live in the dialogs.
constexpr int OutputFormatCount = 7;       // .wav .mp3 .ogg .wma .flac .opus .m4a
// Kept apart from OutputFormatCount because ExportFormat has the shorter list: it accepts 0 to 3,
// so a stored 5, fine for BatchFileFormatIndex (0 to 6), is ignored there.
constexpr int RegionExportFormatCount = 4; // the regions are exported as .wav .mp3 .ogg .wma
// Like the other counts here, it must match the dialog's list. With 3, positions 0 to 2 are
// accepted; if the list grew to four and this stayed, a saved 3 would be ignored at the next load
// and the initial choice would come back.
constexpr int WavPresetCount = 3;
constexpr int Mp3PresetCount = 11;
// Gives OutputMP3Mode the positions 0 to 3, while the Mode fields of the other formats pass a
// count of 2 and so take only 0 or 1.
constexpr int Mp3ModeCount = 4; // Stereo, Joint Stereo, Dual Channels, Mono
constexpr int OggPresetCount = 7;
// Equal to OggPresetCount but kept separate, so that one list can change without moving the limit
// of the other.
constexpr int WmaPresetCount = 7;
// Limits the preset position to 0 to 4; OutputFLACLevel is a different field with its own count of
// 9, so it takes 0 to 8.
constexpr int FlacPresetCount = 5;
constexpr int OpusPresetCount = 6;
constexpr int M4aPresetCount = 6;
// Used directly as the upper limit of PreviewOperationTypes, not through Index, so the accepted
// values run from -1 to 21 inclusive.
constexpr int EffectIdentifierCount = 21;

// The largest size of a window or bar: no screen is larger, and a window that size is as large as the
// window system makes one. A larger value would ask for a picture of gigabytes.
constexpr int LargestSize = 32767;
// The rates a sound can have: from telephone quality to well beyond studio rates.
constexpr int LowestRate = 1000;
// Both ends are accepted: 1000 and 384000 pass, 999 and 384001 do not.
constexpr int HighestRate = 384000;

// Sizes of windows and bars must be positive to be usable, and within what a screen can show.
TSettingKey Size(const char* key, TSettingKey::TField field) {
    // A stored 0, a negative number or 32768 is therefore not taken, and the field keeps the value
    // it had before loading.
    return {key, field, 1, LargestSize};
}

// For a field that holds the rate itself, such as OP_DefSample. DefNewFileSampleRate holds a
// position in a list of rates instead and goes through Index; swapping the two helpers would
// reject nearly every good value.
TSettingKey Rate(const char* key, TSettingKey::TField field) {
    return {key, field, LowestRate, HighestRate};
}

// For a field holding a zero-based list position. Pass the number of entries, not the last
// position: a count of 2 accepts 0 and 1. The count must be at least 1, since 0 would give Max -1,
// which HasRange reads as no limit at all.
TSettingKey Index(const char* key, TSettingKey::TField field, int count) {
    return {key, field, 0, count - 1};
}

} // namespace settings_keys_detail

// The table is built on the first call and shared by later ones; the language makes that first
// construction happen once even when several threads call together. The returned reference stays
// valid until the program's static objects are destroyed, and the vector is const, so callers can
// only read it.
const std::vector<TSettingKey>& SettingKeys() {
    using namespace settings_keys_detail;
    // The order of entries is the order of the keys in the file. Keep the key texts exactly as
    // they are: under a changed text, the value in a user's file is no longer found and the field
    // stays at its initial value. A new field must be a string, bool, int or byte, as TField has
    // no other alternatives. Explicit limits are inclusive and suit fields that are not list
    // positions: OP_DefChannel takes 1 or 2, and MemoryLimitMB takes 0 and up, so only negative
    // numbers are refused.
    static const std::vector<TSettingKey> keys{
        {"LastOpenDir", &V::LastOpenDir},
        {"ShowStartDialog", &V::ShowStartDialog},
        Size("CommandBarWidth", &V::CommandBarWidth),
        {"EffectPanelOnFront", &V::EffectPanelOnFront},
        {"AccuEnabled", &V::AccuEnabled},
        {"AccuAttackTime", &V::AccuAttackTime},
        {"AccuReleaseTime", &V::AccuReleaseTime},
        {"AccuAttackLevel", &V::AccuAttackLevel},
        {"AccuReleaseLevel", &V::AccuReleaseLevel},
        {"OP_PromptNewFile", &V::OP_PromptNewFile},
        Rate("OP_DefSample", &V::OP_DefSample),
        {"OP_DefChannel", &V::OP_DefChannel, 1, 2},
        {"OP_UseDefFolder", &V::OP_UseDefFolder},
        {"OP_WorkingFolder", &V::OP_WorkingFolder},
        {"OP_PlayAfterOpened", &V::OP_PlayAfterOpened},
        {"OP_PlayAfterEdit", &V::OP_PlayAfterEdit},
        {"OP_PlayAfterBookmark", &V::OP_PlayAfterBookmark},
        {"OP_PlayAfterRegion", &V::OP_PlayAfterRegion},
        {"RegionFormLeft", &V::RegionFormLeft},
        {"RegionFormTop", &V::RegionFormTop},
        Size("RegionFormWidth", &V::RegionFormWidth),
        Size("RegionFormHeight", &V::RegionFormHeight),
        {"BookmarkFormLeft", &V::BookmarkFormLeft},
        {"BookmarkFormTop", &V::BookmarkFormTop},
        Size("BookmarkFormWidth", &V::BookmarkFormWidth),
        Size("BookmarkFormHeight", &V::BookmarkFormHeight),
        {"ExportFolder", &V::ExportFolder},
        Index("ExportFormat", &V::ExportFormat, RegionExportFormatCount),
        {"FreAnalysisFormLeft", &V::FreAnalysisFormLeft},
        {"FreAnalysisFormTop", &V::FreAnalysisFormTop},
        Size("FreAnalysisFormWidth", &V::FreAnalysisFormWidth),
        Size("FreAnalysisFormHeight", &V::FreAnalysisFormHeight),
        {"BatchFileFormatUseTheSame", &V::BatchFileFormatUseTheSame},
        Index("BatchFileFormatIndex", &V::BatchFileFormatIndex, OutputFormatCount),
        {"BatchFileSaveFolderUseTheSame", &V::BatchFileSaveFolderUseTheSame},
        {"BatchFileSaveFolderpath", &V::BatchFileSaveFolderpath},
        {"PreviewOperationTypes", &V::PreviewOperationTypes, -1, EffectIdentifierCount},
        Index("DefNewFileSampleRate", &V::DefNewFileSampleRate, NewFileSampleRateCount),
        Index("DefNewFileChannels", &V::DefNewFileChannels, 2),
        {"SelectePartPercent", &V::SelectePartPercent},
        {"AudioInBufferPercent", &V::AudioInBufferPercent},
        {"IncreaseSelection", &V::IncreaseSelection},
        {"InsertSilenceTime", &V::InsertSilenceTime},
        {"DefAmplify", &V::DefAmplify},
        {"DefNormalize", &V::DefNormalize},
        {"DefLoudnessTarget", &V::DefLoudnessTarget},
        {"DefLoudnessCeiling", &V::DefLoudnessCeiling},
        {"DefLoudnessLimit", &V::DefLoudnessLimit},
        {"DefCompressorThreshold", &V::DefCompressorThreshold},
        {"DefCompressorRate", &V::DefCompressorRate},
        {"DefHighPass", &V::DefHighPass},
        {"EqualizerBuf1", &V::EqualizerBuf1},
        {"EqualizerBuf2", &V::EqualizerBuf2},
        {"EqualizerBuf3", &V::EqualizerBuf3},
        {"EqualizerBuf4", &V::EqualizerBuf4},
        {"EqualizerBuf5", &V::EqualizerBuf5},
        {"EqualizerBuf6", &V::EqualizerBuf6},
        {"EqualizerBuf7", &V::EqualizerBuf7},
        {"EqualizerBuf8", &V::EqualizerBuf8},
        {"EqualizerBuf9", &V::EqualizerBuf9},
        {"EqualizerBuf10", &V::EqualizerBuf10},
        {"EqualizerBuf11", &V::EqualizerBuf11},
        {"EqualizerBuf12", &V::EqualizerBuf12},
        {"DefEchoDelayTime", &V::DefEchoDelayTime},
        {"DefEchoMixDepth", &V::DefEchoMixDepth},
        {"DefEchoFeedbackGain", &V::DefEchoFeedbackGain},
        {"DefReverbDelayTime", &V::DefReverbDelayTime},
        {"DefReverbMixDepth", &V::DefReverbMixDepth},
        {"DefReverbFeedbackGain", &V::DefReverbFeedbackGain},
        {"DefReverbGain", &V::DefReverbGain},
        {"DefReverbFrequency", &V::DefReverbFrequency},
        {"DefReverbTaps", &V::DefReverbTaps},
        {"DefFadeInt", &V::DefFadeInt},
        {"DefFadeFin", &V::DefFadeFin},
        {"DefMixChanLL", &V::DefMixChanLL},
        {"DefMixChanLR", &V::DefMixChanLR},
        {"DefMixChanRL", &V::DefMixChanRL},
        {"DefMixChanRR", &V::DefMixChanRR},
        {"DefNoiseReductionThreshold", &V::DefNoiseReductionThreshold},
        {"DefNoiseReductionRate", &V::DefNoiseReductionRate},
        {"DefNoiseReductionRMSTime", &V::DefNoiseReductionRMSTime},
        {"DefSpeedChange", &V::DefSpeedChange},
        {"DefPitchChange", &V::DefPitchChange},
        {"DefPhaserDelayTime", &V::DefPhaserDelayTime},
        {"DefPhaserMixDepth", &V::DefPhaserMixDepth},
        {"DefPhaserFeedbackGain", &V::DefPhaserFeedbackGain},
        {"DefFlangerDelayRate", &V::DefFlangerDelayRate},
        {"DefFlangerMixDepth", &V::DefFlangerMixDepth},
        {"DefFlangerFeedbackGain", &V::DefFlangerFeedbackGain},
        {"DefFlangerSweepDepth", &V::DefFlangerSweepDepth},
        {"DefFlangerSweepRate", &V::DefFlangerSweepRate},
        {"DefFlangerSweepPhase", &V::DefFlangerSweepPhase},
        {"DefChorusDelayRate", &V::DefChorusDelayRate},
        {"DefChorusMixDepth", &V::DefChorusMixDepth},
        {"DefChorusFeedbackGain", &V::DefChorusFeedbackGain},
        {"DefChorusSweepDepth", &V::DefChorusSweepDepth},
        {"DefChorusSweepRate", &V::DefChorusSweepRate},
        {"DefChorusSweepPhase", &V::DefChorusSweepPhase},
        Index("OutputWAVType", &V::OutputWAVType, 2),
        Index("OutputWAVPersets", &V::OutputWAVPersets, WavPresetCount),
        Index("OutputWAVSampleType", &V::OutputWAVSampleType, WavSampleRateCount),
        Index("OutputWAVBitesPerSample", &V::OutputWAVBitesPerSample, WavBitsPerSampleCount),
        Index("OutputWAVMode", &V::OutputWAVMode, 2),
        Index("OutputMP3Type", &V::OutputMP3Type, 2),
        Index("OutputMP3Presets", &V::OutputMP3Presets, Mp3PresetCount),
        Index("OutputMP3Mode", &V::OutputMP3Mode, Mp3ModeCount),
        {"OutputMP3CBR", &V::OutputMP3CBR},
        Index("OutputMP3CBRBitRate", &V::OutputMP3CBRBitRate, Mp3BitRateCount),
        Index("OutputMP3VBRBitRateMin", &V::OutputMP3VBRBitRateMin, Mp3VbrBitRateCount),
        Index("OutputMP3VBRBitRateMax", &V::OutputMP3VBRBitRateMax, Mp3VbrBitRateCount),
        {"OutputMP3QualityLevel", &V::OutputMP3QualityLevel},
        {"OutputMP3QualityLevelValue", &V::OutputMP3QualityLevelValue, 0, 9},
        Index("OutputMP3ABRBitRate", &V::OutputMP3ABRBitRate, Mp3BitRateCount),
        {"OutputMP3WriteXING", &V::OutputMP3WriteXING},
        {"OutputMP3Checksum", &V::OutputMP3Checksum},
        Index("OutputOGGType", &V::OutputOGGType, 2),
        Index("OutputOGGPresets", &V::OutputOGGPresets, OggPresetCount),
        Index("OutputOGGMode", &V::OutputOGGMode, 2),
        {"OutputOGGABR", &V::OutputOGGABR},
        Index("OutputOGGABRBitRate", &V::OutputOGGABRBitRate, OggBitRateCount),
        {"OutputOGGQualityValue", &V::OutputOGGQualityValue, 1, 100},
        Index("OutputWMAPresets", &V::OutputWMAPresets, WmaPresetCount),
        Index("OutputFLACType", &V::OutputFLACType, 2),
        Index("OutputFLACPresets", &V::OutputFLACPresets, FlacPresetCount),
        Index("OutputFLACLevel", &V::OutputFLACLevel, 9),
        Index("OutputFLACBits", &V::OutputFLACBits, 2),
        Index("OutputOpusType", &V::OutputOpusType, 2),
        Index("OutputOpusPresets", &V::OutputOpusPresets, OpusPresetCount),
        Index("OutputOpusBitRate", &V::OutputOpusBitRate, OpusBitRateCount),
        Index("OutputOpusMode", &V::OutputOpusMode, 2),
        {"OutputOpusCBR", &V::OutputOpusCBR},
        {"OutputOpusSpeech", &V::OutputOpusSpeech},
        Index("OutputM4AType", &V::OutputM4AType, 2),
        Index("OutputM4APresets", &V::OutputM4APresets, M4aPresetCount),
        Index("OutputM4ABitRate", &V::OutputM4ABitRate, AacBitRateCount),
        Index("OutputM4AMode", &V::OutputM4AMode, 2),
        Index("OutputM4ABits", &V::OutputM4ABits, 2),
        {"OutputM4AALAC", &V::OutputM4AALAC},
        // Where the CD dialog asks for disc and track names; kept so a user can point it elsewhere.
        {"CddbServerAddr", &V::CddbServerAddr},
        {"CddbServerPort", &V::CddbServerPort},
        {"CddbServerPath", &V::CddbServerPath},
        {"CddbEmail", &V::CddbEmail},
        {"MemoryLimitMB", &V::MemoryLimitMB, 0, std::numeric_limits<int>::max()},
        {"HistoryLimitMB", &V::HistoryLimitMB, 0, std::numeric_limits<int>::max()},
    };
    return keys;
}
