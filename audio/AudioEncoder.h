// Encoders of the output formats. Each takes interleaved float frames already at its own rate
// and channel count (EncodedShape) and writes a complete file at the target's path with the given tags.
#pragma once

#include "audio/AudioOutputFormat.h"
#include "audio/AudioTags.h"

#include <cstdint>
#include <memory>
#include <string>

class TAudioEncoder {
public:
    virtual ~TAudioEncoder() = default;
    virtual void Write(const float* interleaved, std::int64_t frames) = 0;
    // Writes what the encoder still holds and closes the file; raises EAudioError on failure.
    virtual void Finish() = 0;
    // After a Write failed (a full disk), completes the file with what reached it and closes it, where
    // the format allows that; raises EAudioError where it does not.
    virtual void FinishWhatWasWritten();
    // Brings the file's header up to the whole frames written so far, so that a process ended without a
    // word (a crash, an out-of-memory kill, kill -9) leaves a file that reads up to here: a WAV file's
    // sizes. Formats whose header cannot say it do nothing.
    virtual void UpdateHeader() {}
    // Whether every sample written so far reads back from the file as the very value it was given: a
    // lossless format whose samples could each hold it.
    virtual bool ReadsBackAsWritten() const { return false; }
};

// Where an encoder writes, and the name its messages give: a save writes a temporary file beside the
// user's file first, but a failure is reported against the user's file.
struct TEncoderTarget {
    std::string Path;
    std::string ShownName;
};

// Raises EAudioError "Cannot write "<shown name>": <reason>."
[[noreturn]] void ThrowWriteError(const TEncoderTarget& target, const std::string& reason);
// The same with the reason of the system error `error` (an errno value).
[[noreturn]] void ThrowWriteError(const TEncoderTarget& target, int error);

// `expectedFrames`: how many frames the file is to hold, as far as the caller knows (negative: not known); a
// WAV file that may pass the 32-bit limit keeps room to take the 64-bit form.
std::unique_ptr<TAudioEncoder> MakeAudioEncoder(const TOutputFormat& format, const TEncoderTarget& target,
                                                const TAudioTags& tags, std::int64_t expectedFrames = -1);

// The individual encoders, for the factory above.
std::unique_ptr<TAudioEncoder> MakeWavEncoder(const TEncoderTarget& target, int sampleRate, int channels,
                                              int bits, const TAudioTags& tags, std::int64_t expectedFrames);
std::unique_ptr<TAudioEncoder> MakeMp3Encoder(const TOutputFormat& format, const TEncoderTarget& target,
                                              const TAudioTags& tags);
std::unique_ptr<TAudioEncoder> MakeOggEncoder(const TOutputFormat& format, const TEncoderTarget& target,
                                              const TAudioTags& tags);
std::unique_ptr<TAudioEncoder> MakeWmaEncoder(const TOutputFormat& format, const TEncoderTarget& target,
                                              const TAudioTags& tags);
// The writers of FLAC, Opus and M4A leave the tags to the tag layer, which writes them into the complete
// file (TAudioWriter::Close).
std::unique_ptr<TAudioEncoder> MakeFlacEncoder(const TOutputFormat& format, const TEncoderTarget& target,
                                               std::int64_t expectedFrames);
std::unique_ptr<TAudioEncoder> MakeOpusEncoder(const TOutputFormat& format, const TEncoderTarget& target);
std::unique_ptr<TAudioEncoder> MakeM4aEncoder(const TOutputFormat& format, const TEncoderTarget& target);

namespace mp3_presets {
struct TPreset {
    int SampleRate, BitRate, Channels, ChannelMode; // ChannelMode as in TLameSettings
};
// Presets 1..11 of the MP3 settings object; raises EAudioError for any other number.
TPreset Get(int preset);
// Whether MP3 frames exist at this sample rate, and at this rate with this constant bit rate.
bool SampleRateAllowed(int sampleRate);
// Raises EAudioError naming the rates an MP3 file can have when sampleRate is not one of them.
void RequireSampleRate(int sampleRate);
bool BitRateAllowed(int sampleRate, int kbps);
// The constant and average bit rates MP3 frames have at a sample rate ("32, 40, ... or 320 kbps").
std::string AllowedBitRatesText(int sampleRate);
// Raises EAudioError naming those rates when kbps is not one of them; kind names the setting ("bit
// rate ", "average bit rate ").
void RequireBitRate(const char* kind, int sampleRate, int kbps);
} // namespace mp3_presets

// Whether the AAC encoder has tables for this rate (7,350 to 96,000 Hz, the standard's thirteen).
bool AacSampleRateAllowed(int sampleRate);

namespace wma_profiles {
struct TProfile {
    int SampleRate, BitRate, Channels;
};
// The WMA profile numbers the format dialog offers; raises EAudioError for any other number.
TProfile Get(int profile);
} // namespace wma_profiles
