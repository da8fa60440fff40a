/*
 * Judges the settings for a save and picks the encoder that carries them out. MakeAudioEncoder
 * first sends the settings through EncodedShape, which raises EAudioError for values the chosen
 * format cannot keep and otherwise returns the sample rate and channel count of the file. The
 * preset and profile lookups and the rate tables serve these checks, and the same tables supply
 * the lists shown in the error texts. Only after that is a factory for the format called.
 */
#include "audio/AudioEncoder.h"

#include "audio/AudioError.h"
#include "audio/AudioText.h"
#include "audio/FileRates.h"

#include <algorithm>
#include <cstring>

namespace mp3_presets {
TPreset Get(int preset) {
    // MPEG 2.5 for the two lowest, MPEG 2 for the next two, MPEG 1 above, as the preset texts promise.
    static const TPreset table[11] = {{8000, 16, 1, 1},   {11025, 24, 1, 1},  {16000, 32, 1, 1},
                                      {24000, 96, 2, 2},  {44100, 64, 1, 1},  {44100, 112, 2, 2},
                                      {44100, 128, 2, 2}, {44100, 160, 2, 2}, {44100, 192, 2, 1},
                                      {44100, 256, 2, 1}, {44100, 320, 2, 1}};
    // The presets count from 1 and the rows from 0, so preset 5 is the fifth row, 44100 Hz at 64
    // kbps. The test must come before the indexing.
    if (preset < 1 || preset > 11)
        throw EAudioError("Unknown MP3 preset " + std::to_string(preset) + ": the presets go from 1 to 11.");
    return table[preset - 1];
}

namespace {
// Both the check and the error text read this list, so a rate added here shows up in both. The
// text keeps the order given here.
constexpr int kRates[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
}

bool SampleRateAllowed(int sampleRate) {
    // Only an exact match passes: 44000 is refused, not rounded to 44100.
    return std::find(std::begin(kRates), std::end(kRates), sampleRate) != std::end(kRates);
}

std::string AllowedRatesText() {
    std::string text;
    for (std::size_t i = 0; i < std::size(kRates); ++i)
        text += (i == 0 ? "" : i + 1 == std::size(kRates) ? " or " : ", ") + audio_text::Thousands(kRates[i]);
    return text + " Hz";
}

void RequireSampleRate(int sampleRate) {
    // The encoder would quietly pick another rate: a setting it cannot keep is refused.
    if (!SampleRateAllowed(sampleRate))
        throw EAudioError("Invalid MP3 sample rate " + audio_text::Thousands(sampleRate) +
                          " Hz: MP3 files have " + AllowedRatesText() + ".");
}

namespace {
// MPEG 1 above 24 kHz; MPEG 2 and 2.5 (the same rates) below.
constexpr int kMpeg1BitRates[] = {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
constexpr int kMpeg2BitRates[] = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
} // namespace

bool BitRateAllowed(int sampleRate, int kbps) {
    // A sample rate MP3 does not have has no bit rates either, so neither table is consulted.
    if (!SampleRateAllowed(sampleRate)) return false;
    // No allowed rate lies between 24000 and 32000, so this parts the two tables cleanly. 320 kbps
    // passes at 44100 Hz but not at 22050, while 144 kbps passes at 22050 but not at 44100.
    if (sampleRate >= 32000)
        return std::find(std::begin(kMpeg1BitRates), std::end(kMpeg1BitRates), kbps) !=
               std::end(kMpeg1BitRates);
    return std::find(std::begin(kMpeg2BitRates), std::end(kMpeg2BitRates), kbps) != std::end(kMpeg2BitRates);
}

std::string AllowedBitRatesText(int sampleRate) {
    // Generic because the tables are arrays that std::size must measure. The last entry is joined
    // by "or": the lower table ends "144 or 160 kbps".
    const auto list = [](const auto& rates) {
        std::string text;
        for (std::size_t i = 0; i < std::size(rates); ++i)
            text += (i == 0 ? "" : i + 1 == std::size(rates) ? " or " : ", ") + std::to_string(rates[i]);
        return text + " kbps";
    };
    return sampleRate >= 32000 ? list(kMpeg1BitRates) : list(kMpeg2BitRates);
}

// The kind brings its own trailing space, as in "bit rate ". Call RequireSampleRate first;
// otherwise a bad sample rate would be reported as a bad bit rate.
void RequireBitRate(const char* kind, int sampleRate, int kbps) {
    // Named with the rates the frames have at this sample rate, as a sample rate refused is.
    if (!BitRateAllowed(sampleRate, kbps))
        throw EAudioError(std::string("Invalid MP3 ") + kind + std::to_string(kbps) + " kbps at " +
                          audio_text::Thousands(sampleRate) + " Hz: MP3 files at this sample rate have " +
                          AllowedBitRatesText(sampleRate) + ".");
}
} // namespace mp3_presets

namespace wma_profiles {
TProfile Get(int profile) {
    // The middle number is in bits per second, unlike the kbps of the MP3 presets: profile 10 is
    // 44100 Hz, 128000 bits per second, two channels. A number without a case falls through to the
    // throw.
    switch (profile) {
    case 36: // FFmpeg's encoder goes no lower than 24 kbps: the phone profile keeps its rate and mono
        return {8000, 24000, 1};
    case 23:
        return {22050, 32000, 2};
    case 16:
        return {44100, 48000, 1};
    case 13:
        return {44100, 64000, 2};
    case 11:
        return {44100, 96000, 2};
    case 10:
        return {44100, 128000, 2};
    case 8:
        return {44100, 192000, 2};
    }
    throw EAudioError("Unknown WMA profile " + std::to_string(profile) +
                      ": the profiles are 8, 10, 11, 13, 16, 23 and 36.");
}
} // namespace wma_profiles

namespace {
// The rates the AAC encoder has tables for.
constexpr int kAacRates[] = {7350,  8000,  11025, 12000, 16000, 22050, 24000,
                             32000, 44100, 48000, 64000, 88200, 96000};

// Shared by FLAC and ALAC; the format's name appears twice in the message.
void RequireBits(const char* format, int bits) {
    if (bits != 16 && bits != 24)
        throw EAudioError(std::string("Invalid ") + format + " sample size " + std::to_string(bits) +
                          " bits: " + format + " files are saved with 16 or 24 bits.");
}
} // namespace

bool AacSampleRateAllowed(int sampleRate) {
    return std::find(std::begin(kAacRates), std::end(kAacRates), sampleRate) != std::end(kAacRates);
}

TEncodedShape EncodedShape(const TOutputFormat& f) {
    // The lossless formats keep up to eight channels, as they are given; the others one or two.
    auto check = [](int rate, int channels, int maxChannels = 2) {
        // The message spells the limits out, so it must be changed along with the two constants.
        if (rate < LowestFileRate || rate > HighestFileRate)
            throw EAudioError("Invalid output sample rate " + audio_text::Thousands(rate) +
                              " Hz: the rate goes from 1,000 to 768,000 Hz.");
        // FLAC and ALAC pass 8 as the limit; the other calls take the default of 2.
        if (channels < 1 || channels > maxChannels)
            throw EAudioError("Invalid output channel count " + std::to_string(channels) +
                              (maxChannels == 2
                                   ? std::string(": a sound file has 1 or 2 channels.")
                                   : ": this format has 1 to " + std::to_string(maxChannels) + " channels."));
        return TEncodedShape{rate, channels};
    };
    switch (f.Code) {
    case afWav:
        if (f.WavBits != 8 && f.WavBits != 16 && f.WavBits != 24 && f.WavBits != 32)
            throw EAudioError("Invalid WAV sample size " + std::to_string(f.WavBits) +
                              " bits: WAV files have 8, 16, 24 or 32 bits.");
        return check(f.WavSampleRate, f.WavChannels);
    case afMp3:
        // A preset fixes both rate and channels, so this comes before the check of Mp3SampleRate;
        // a leftover value there must not refuse a valid preset.
        if (f.UseLameSettings && f.Lame.UsePreset) {
            auto p = mp3_presets::Get(f.Lame.Preset);
            return check(p.SampleRate, p.Channels);
        }
        mp3_presets::RequireSampleRate(f.Mp3SampleRate);
        // Mode 4 is judged by its average bit rate, the other modes by their quality. The channels
        // then come from the encoder settings, but the sample rate still from Mp3SampleRate.
        if (f.UseLameSettings) {
            // The encoder would take any quality outside its scale as the nearest end of it (or worse).
            if (f.Lame.BitRateMode != 4 && (f.Lame.VBRQuality < 0 || f.Lame.VBRQuality > 9))
                throw EAudioError("Invalid MP3 variable bit rate quality " +
                                  std::to_string(f.Lame.VBRQuality) +
                                  ": the quality goes from 0 (best) to 9.");
            // The encoder would take any average rate as it comes (999 kbps or 0 gives some file):
            // it must be one of the rates MP3 frames have at this sample rate, as a constant rate must.
            if (f.Lame.BitRateMode == 4)
                mp3_presets::RequireBitRate("average bit rate ", f.Mp3SampleRate, f.Lame.AverageBitRate);
            return check(f.Mp3SampleRate, f.Lame.Channels);
        }
        mp3_presets::RequireBitRate("bit rate ", f.Mp3SampleRate, f.Mp3BitRate);
        return check(f.Mp3SampleRate, f.Mp3Channels);
    case afOgg:
        // Only rate and channels are judged here; the Ogg bit rate and quality go on to the
        // encoder as set.
        return check(f.OggSampleRate, f.OggChannels);
    case afWma: {
        auto p = wma_profiles::Get(f.WmaProfile);
        return check(p.SampleRate, p.Channels);
    }
    case afFlac:
        RequireBits("FLAC", f.FlacBits);
        if (f.FlacLevel < 0 || f.FlacLevel > 8)
            throw EAudioError("Invalid FLAC compression level " + std::to_string(f.FlacLevel) +
                              ": the levels go from 0 (fastest) to 8 (smallest).");
        // The stream's header has 20 bits for the rate.
        if (f.FlacSampleRate > 655350)
            throw EAudioError("Invalid FLAC sample rate " + audio_text::Thousands(f.FlacSampleRate) +
                              " Hz: FLAC files go up to 655,350 Hz.");
        // The FLAC limit is tighter than the general one, hence the separate test above: 700000 Hz
        // would pass here.
        return check(f.FlacSampleRate, f.FlacChannels, 8);
    case afOpus:
        if (f.OpusBitRate < 6 || f.OpusBitRate > 510)
            throw EAudioError("Invalid Opus bit rate " + std::to_string(f.OpusBitRate) +
                              " kbps: the bit rate goes from 6 to 510 kbps.");
        return check(48000, f.OpusChannels); // Opus is coded at 48 kHz whatever rate the sound had
    case afM4a:
        // Lossless sound is judged by its bits and ignores M4aBitRate; AAC below does the reverse.
        // ALAC is also free of the AAC rate table and may have up to 8 channels.
        if (f.M4aLossless) {
            RequireBits("ALAC", f.M4aBits);
            return check(f.M4aSampleRate, f.M4aChannels, 8);
        }
        if (!AacSampleRateAllowed(f.M4aSampleRate))
            throw EAudioError("Invalid AAC sample rate " + audio_text::Thousands(f.M4aSampleRate) +
                              " Hz: AAC files have the rates from 7,350 to 96,000 Hz of the standard.");
        if (f.M4aBitRate < 16 || f.M4aBitRate > 512)
            throw EAudioError("Invalid AAC bit rate " + std::to_string(f.M4aBitRate) +
                              " kbps: the bit rate goes from 16 to 512 kbps.");
        return check(f.M4aSampleRate, f.M4aChannels);
    }
    // Reached only by a code without a case. MakeAudioEncoder relies on this throw for its own
    // default branch.
    throw EAudioError("Unknown file format code " + std::to_string(f.Code) + ".");
}

void TAudioEncoder::FinishWhatWasWritten() {
    // Raises instead of returning quietly, so that a caller does not take an unfinished file for a
    // kept one.
    throw EAudioError("The part of the file that was written cannot be kept in this format.");
}

void ThrowWriteError(const TEncoderTarget& target, const std::string& reason) {
    // The full stop is added here, so the reason is passed without one: "disk full" ends the
    // message as "disk full."
    throw EAudioError("Cannot write \"" + target.ShownName + "\": " + reason + ".");
}

void ThrowWriteError(const TEncoderTarget& target, int error) {
    // Takes an errno value, which the caller should save before another library call changes it.
    // The system's text is copied into a string for the overload above.
    ThrowWriteError(target, std::strerror(error));
}

std::unique_ptr<TAudioEncoder> MakeAudioEncoder(const TOutputFormat& format, const TEncoderTarget& target,
                                                const TAudioTags& tags, std::int64_t expectedFrames) {
    // Called for every format, though only WAV uses the result: the others need its throw, so that
    // bad settings are refused before any factory receives the target.
    TEncodedShape shape = EncodedShape(format);
    switch (format.Code) {
    case afWav:
        return MakeWavEncoder(target, shape.SampleRate, shape.Channels, format.WavBits, tags, expectedFrames);
    case afMp3:
        return MakeMp3Encoder(format, target, tags);
    case afOgg:
        return MakeOggEncoder(format, target, tags);
    case afFlac:
        // The expected frame count goes only to the WAV and FLAC factories. The tags go to WAV,
        // MP3, Ogg and WMA, not to FLAC, Opus or M4A.
        return MakeFlacEncoder(format, target, expectedFrames);
    case afOpus:
        return MakeOpusEncoder(format, target);
    case afM4a:
        return MakeM4aEncoder(format, target);
    default:
        // Stands for afWma alone, as EncodedShape has already raised for an unknown code. A new
        // format given a case there needs one here too, or it would be written as WMA.
        return MakeWmaEncoder(format, target, tags);
    }
}
