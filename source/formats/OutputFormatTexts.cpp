/*
 * Supplies the texts of the output format dialogs: preset names, the rows of the combo boxes and
 * one-line summaries of the current settings. Most combo box lists are generated from the value
 * tables, so row i shows the value that the table gives for index i. The Describe functions turn
 * the stored rows back into text and check most of them against the table size first. Each list is
 * a function-local static, built on the first call and returned by reference, so callers may keep
 * the reference.
 */
#include "source/formats/OutputFormatTexts.h"

#include "source/GlobalVars.h"
#include "source/ValueTables.h"

namespace output_format_texts_detail {

// The texts of a list built from its value table: "<value><unit>" for each index.
std::vector<std::string> Items(int Count, int (*ValueOf)(int), const std::string& Unit) {
    // The number is printed plainly, so a rate of 44100 becomes "44100 Hz", without the thousands
    // separator used in the WAV summary.
    std::vector<std::string> items;
    for (int i = 0; i < Count; ++i)
        items.push_back(std::to_string(ValueOf(i)) + Unit);
    return items;
}

// Guards the table and vector accesses below, since operator[] of a vector does no range check. A
// negative index and one equal to Count are both outside.
bool InList(int Index, int Count) {
    return Index >= 0 && Index < Count;
}

// An MP3 rate in the summary: the number with "kbps" right after it, "kbps" alone outside the list.
std::string Mp3RateText(int Index, int Count, int (*ValueOf)(int)) {
    // No space before the unit, unlike in the combo box rows: 128 gives "128kbps" here and "128
    // kbps" there.
    return (InList(Index, Count) ? std::to_string(ValueOf(Index)) : std::string()) + "kbps";
}

} // namespace output_format_texts_detail

// The preset rows are display text only. Nothing here derives settings from them, so an edited
// description does not change what is written.
const std::vector<TPresetText>& WavPresetTexts() {
    static const std::vector<TPresetText> texts{{"FM Quality", "22,050 Hz, 16 bits, Stereo"},
                                                {"CD Quality", "44,100 Hz, 16 bits, Stereo"},
                                                {"Hi-Fi Quality", "96,000 Hz, 16 bits, Stereo"}};
    return texts;
}

const std::vector<TPresetText>& Mp3PresetTexts() {
    static const std::vector<TPresetText> texts{{"Phone Quality", "[MPEG 2.5, Layer 3, 16kbps, Mono]"},
                                                {"Shortwave Quality", "[MPEG 2.5, Layer 3, 24kbps, Mono]"},
                                                {"AM Quality", "[MPEG 2, Layer 3, 32kbps, Mono]"},
                                                {"FM Quality", "[MPEG 2, Layer 3, 96kbps, Joint Stereo]"},
                                                {"Voice Quality", "[MPEG 1, Layer 3, 64kbps, Mono]"},
                                                {"Radio Quality", "[MPEG 1, Layer 3, 112kbps, Joint Stereo]"},
                                                {"Tape Quality", "[MPEG 1, Layer 3, 128kbps, Joint Stereo]"},
                                                {"Hi-Fi Quality", "[MPEG 1, Layer 3, 160kbps, Joint Stereo]"},
                                                {"CD Quality", "[MPEG 1, Layer 3, 192kbps, Stereo]"},
                                                {"Studio Quality", "[MPEG 1, Layer 3, 256kbps, Stereo]"},
                                                {"Super Quality!", "[MPEG 1, Layer 3, 320kbps, Stereo]"}};
    return texts;
}

const std::vector<TPresetText>& OggPresetTexts() {
    static const std::vector<TPresetText> texts{
        {"Voice Quality", "64 kbps, Mono"},   {"FM Quality", "96 kbps, Stereo"},
        {"Tape Quality", "128 kbps, Stereo"}, {"Hi-Fi Quality", "160 kbps, Stereo"},
        {"CD Quality", "192 kbps, Stereo"},   {"Studio Quality", "256 kbps, Stereo"},
        {"Best Quality", "320 kbps, Stereo"}};
    return texts;
}

const std::vector<TPresetText>& WmaPresetTexts() {
    static const std::vector<TPresetText> texts{{"Phone Quality", "[WMA, 8 kbps, 8,000 Hz, Mono]"},
                                                {"FM Quality", "[WMA, 32 kbps, 22,050 Hz, Stereo]"},
                                                {"High Quality Mono", "[WMA, 48 kbps, 44,100 Hz, Mono]"},
                                                {"Radio Quality", "[WMA, 64 kbps, 44,100 Hz, Stereo]"},
                                                {"Tape Quality", "[WMA, 96 kbps, 44,100 Hz, Stereo]"},
                                                {"CD Quality", "[WMA, 128 kbps, 44,100 Hz, Stereo]"},
                                                {"Studio Quality", "[WMA, 192 kbps, 44,100 Hz, Stereo]"}};
    return texts;
}

// Builds for example "WAV, 44,100 Hz, 16 bits, Stereo". A row outside its list gets a placeholder
// text instead of an invalid access.
std::string DescribeWavSettings(const TGlobalVars& Vars) {
    using namespace output_format_texts_detail;
    // Written out by hand for the thousands separators. The rows must follow the order of
    // WavSampleRateFromIndex and number at least WavSampleRateCount, because that count is the
    // bound checked below; row 7 is 44,100 Hz.
    static const std::vector<std::string> rates{"8,000 Hz",  "11,025 Hz", "12,000 Hz", "16,000 Hz",
                                                "22,050 Hz", "24,000 Hz", "32,000 Hz", "44,100 Hz",
                                                "48,000 Hz", "96,000 Hz"};
    const int rate = Vars.OutputWAVSampleType, bits = Vars.OutputWAVBitesPerSample;
    const std::string rateText = InList(rate, WavSampleRateCount) ? rates[std::size_t(rate)] : "Unknow Hz";
    // WavBitDepthItems is built with the same count, so the check fits its size.
    const std::string bitsText =
        InList(bits, WavBitsPerSampleCount) ? WavBitDepthItems()[std::size_t(bits)] : "Unknow bits";
    const std::string channels = Vars.OutputWAVMode == 0   ? "Stereo"
                                 : Vars.OutputWAVMode == 1 ? "Mono"
                                                           : "Unknow";
    return "WAV, " + rateText + ", " + bitsText + ", " + channels;
}

// The text depends on the kind of bit rate. A constant 128 in joint stereo gives "MPEG 1, Layer 3,
// 128kbps, Joint Stereo"; a variable rate names both limits, then the quality level or the average
// rate, then the mode.
std::string DescribeMp3Settings(const TGlobalVars& Vars) {
    using namespace output_format_texts_detail;
    const int mode = Vars.OutputMP3Mode;
    // 4 is the number of rows in Mp3ModeItems, and the two must change together. Outside the list
    // the mode text is empty.
    const std::string modeText = InList(mode, 4) ? Mp3ModeItems()[std::size_t(mode)] : std::string();
    std::string text;
    if (Vars.OutputMP3CBR) {
        text = Mp3RateText(Vars.OutputMP3CBRBitRate, Mp3BitRateCount, Mp3BitRateFromIndex) + ", " + modeText;
    } else {
        // The level is printed as stored, 0 being the highest quality; the mirroring in the
        // settings dialog concerns only the slider position.
        const std::string inner =
            Vars.OutputMP3QualityLevel
                ? "Quality " + std::to_string(Vars.OutputMP3QualityLevelValue)
                : "Average " + Mp3RateText(Vars.OutputMP3ABRBitRate, Mp3BitRateCount, Mp3BitRateFromIndex);
        text = "Variable " +
               Mp3RateText(Vars.OutputMP3VBRBitRateMin, Mp3VbrBitRateCount, Mp3VbrMinBitRateFromIndex) +
               " - " +
               Mp3RateText(Vars.OutputMP3VBRBitRateMax, Mp3VbrBitRateCount, Mp3VbrMaxBitRateFromIndex) +
               ", " + inner + ", " + modeText;
        // Inside the variable branch, so a stored header flag does not show up for a constant
        // rate. The checksum below applies to both kinds.
        if (Vars.OutputMP3WriteXING) text += ", XING compatible variable bit rate header";
    }
    if (Vars.OutputMP3Checksum) text += ", Checksum on";
    return "MPEG 1, Layer 3, " + text;
}

std::string DescribeOggSettings(const TGlobalVars& Vars) {
    using namespace output_format_texts_detail;
    // Any mode other than 0 counts as mono here, whereas the WAV summary has a third text for
    // unlisted modes.
    const std::string channels = Vars.OutputOGGMode != 0 ? "Mono" : "Stereo";
    if (Vars.OutputOGGABR) {
        const int rate = Vars.OutputOGGABRBitRate;
        const std::string rateText =
            InList(rate, OggBitRateCount) ? std::to_string(OggBitRateFromIndex(rate)) : "Unknow";
        return "Average Bit Rate: " + rateText + " kbps, " + channels;
    }
    // The stored quality is already a percentage, not a row, and needs no table: 60 gives
    // "Variable bit rate 60%, Stereo".
    return "Variable bit rate " + std::to_string(Vars.OutputOGGQualityValue) + "%, " + channels;
}

const std::vector<std::string>& WavSampleRateItems() {
    static const auto items =
        output_format_texts_detail::Items(WavSampleRateCount, WavSampleRateFromIndex, " Hz");
    return items;
}
const std::vector<std::string>& WavBitDepthItems() {
    static const auto items =
        output_format_texts_detail::Items(WavBitsPerSampleCount, WavBitsPerSampleFromIndex, " bits");
    return items;
}
// The row number is what OutputMP3Mode stores, so reordering these texts would change the meaning
// of saved settings.
const std::vector<std::string>& Mp3ModeItems() {
    static const std::vector<std::string> items{"Stereo", "Joint Stereo", "Dual Channels", "Mono"};
    return items;
}
const std::vector<std::string>& Mp3BitRateItems() {
    static const auto items =
        output_format_texts_detail::Items(Mp3BitRateCount, Mp3BitRateFromIndex, " kbps");
    return items;
}
// Minimum and maximum have separate tables but share one row count. The MP3 dialog relies on that
// when it copies a row from one list to the other.
const std::vector<std::string>& Mp3VbrMinItems() {
    static const auto items =
        output_format_texts_detail::Items(Mp3VbrBitRateCount, Mp3VbrMinBitRateFromIndex, " kbps");
    return items;
}
const std::vector<std::string>& Mp3VbrMaxItems() {
    static const auto items =
        output_format_texts_detail::Items(Mp3VbrBitRateCount, Mp3VbrMaxBitRateFromIndex, " kbps");
    return items;
}
const std::vector<std::string>& OggBitRateItems() {
    static const auto items =
        output_format_texts_detail::Items(OggBitRateCount, OggBitRateFromIndex, " kbps");
    return items;
}

const std::vector<TPresetText>& FlacPresetTexts() {
    static const std::vector<TPresetText> texts{{"CD Quality, Fastest", "[FLAC, 16 bits, level 0]"},
                                                {"CD Quality", "[FLAC, 16 bits, level 5]"},
                                                {"CD Quality, Smallest", "[FLAC, 16 bits, level 8]"},
                                                {"Studio Quality", "[FLAC, 24 bits, level 5]"},
                                                {"Studio Quality, Smallest", "[FLAC, 24 bits, level 8]"}};
    return texts;
}

const std::vector<TPresetText>& OpusPresetTexts() {
    static const std::vector<TPresetText> texts{
        {"Voice Quality", "[Opus, 24 kbps, Mono, speech]"}, {"Radio Quality", "[Opus, 48 kbps, Stereo]"},
        {"Tape Quality", "[Opus, 64 kbps, Stereo]"},        {"Hi-Fi Quality", "[Opus, 96 kbps, Stereo]"},
        {"CD Quality", "[Opus, 128 kbps, Stereo]"},         {"Studio Quality", "[Opus, 192 kbps, Stereo]"}};
    return texts;
}

const std::vector<TPresetText>& M4aPresetTexts() {
    static const std::vector<TPresetText> texts{
        {"Voice Quality", "[AAC, 64 kbps, Mono]"},   {"Tape Quality", "[AAC, 128 kbps, Stereo]"},
        {"CD Quality", "[AAC, 192 kbps, Stereo]"},   {"Studio Quality", "[AAC, 256 kbps, Stereo]"},
        {"Best Quality", "[AAC, 320 kbps, Stereo]"}, {"Lossless", "[ALAC, 16 bits]"}};
    return texts;
}

// Level and depth are stored differently: the level is the number itself, while the depth is a row
// that has to be converted. Level 5 with row 1 gives "FLAC, level 5, 24 bits".
std::string DescribeFlacSettings(const TGlobalVars& Vars) {
    using namespace output_format_texts_detail;
    // The bound 9 admits levels 0 to 8, the nine rows of FlacLevelItems.
    const std::string level =
        InList(Vars.OutputFLACLevel, 9) ? std::to_string(Vars.OutputFLACLevel) : "Unknow";
    return "FLAC, level " + level + ", " + std::to_string(LosslessBitsFromIndex(Vars.OutputFLACBits)) +
           " bits";
}

std::string DescribeOpusSettings(const TGlobalVars& Vars) {
    using namespace output_format_texts_detail;
    const int rate = Vars.OutputOpusBitRate;
    const std::string rateText =
        InList(rate, OpusBitRateCount) ? std::to_string(OpusBitRateFromIndex(rate)) : "Unknow";
    // The parentheses around each choice are needed because + binds more tightly than ?:. The
    // result reads like "Opus, 96 kbps, variable, music, Stereo".
    return "Opus, " + rateText + " kbps, " + (Vars.OutputOpusCBR ? "constant, " : "variable, ") +
           (Vars.OutputOpusSpeech ? "speech, " : "music, ") + (Vars.OutputOpusMode != 0 ? "Mono" : "Stereo");
}

std::string DescribeM4aSettings(const TGlobalVars& Vars) {
    using namespace output_format_texts_detail;
    // ALAC returns early: bit rate and mode are settings of AAC and would say nothing about a
    // lossless file.
    if (Vars.OutputM4AALAC)
        return "ALAC, " + std::to_string(LosslessBitsFromIndex(Vars.OutputM4ABits)) + " bits";
    const int rate = Vars.OutputM4ABitRate;
    const std::string rateText =
        InList(rate, AacBitRateCount) ? std::to_string(AacBitRateFromIndex(rate)) : "Unknow";
    return "AAC, " + rateText + " kbps, " + (Vars.OutputM4AMode != 0 ? "Mono" : "Stereo");
}

// Each row number equals the level it names, so OutputFLACLevel needs no table between list and
// value.
const std::vector<std::string>& FlacLevelItems() {
    static const std::vector<std::string> items{"0 (fastest)",  "1", "2", "3",           "4",
                                                "5 (standard)", "6", "7", "8 (smallest)"};
    return items;
}
// Row 0 is 16 bits and row 1 is 24. LosslessBitsIndex in the dialog code returns these positions,
// so the order must stay.
const std::vector<std::string>& LosslessBitsItems() {
    static const std::vector<std::string> items{"16 bits", "24 bits"};
    return items;
}
// Rows follow OpusBitRateFromIndex, the same function that the nearest-rate search uses, so the
// row it finds selects the matching text here.
const std::vector<std::string>& OpusBitRateItems() {
    static const auto items =
        output_format_texts_detail::Items(OpusBitRateCount, OpusBitRateFromIndex, " kbps");
    return items;
}
// Built from the AAC table in the same way; OutputM4ABitRate holds the row, not the kbps.
const std::vector<std::string>& AacBitRateItems() {
    static const auto items =
        output_format_texts_detail::Items(AacBitRateCount, AacBitRateFromIndex, " kbps");
    return items;
}
