/*
 * Reads a sound file block by block through a decoder and writes one through a writer; the two
 * sides keep separate state, and closing ends both. The Set methods fill one shared format record,
 * so the last format chosen is the one written, and it has to be chosen before Create or
 * CreateGrowing hands the record to a new writer. Blocks then go through Write, which for a
 * growing file also counts frames to decide when the header is due.
 */
#include "audio/AudioFile2.h"

#include "audio/AudioDecoder.h"
#include "audio/AudioEncoder.h"
#include "audio/AudioError.h"
#include "audio/AudioWriter.h"
#include "audio/FoldLevel.h"
#include "audio/SoundLength.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>

TAudioFile2::TAudioFile2() = default;
TAudioFile2::~TAudioFile2() = default;

void TAudioFile2::Open(const std::string& path, int, int) {
    // The old reader, cached length and gain go first, so if the new file cannot be decoded the
    // object has no file open rather than a mix of two.
    FReader.reset();
    FLength = -1;
    FFoldGain = 1.0f;
    FReader = std::make_unique<TAudioDecoder>(path);
    FReadPath = path;
    // A sound folded from more channels is read as loud as the editor opens it: the gain depends on
    // the whole sound's peak, found by reading it through once first.
    if (FReader->FoldHeadroom() > 1.0) FFoldGain = FoldRaiseGain(DecodedPeak(path), FReader->FoldHeadroom());
}

namespace audio_file_detail {
// Turns a call made before Open or after Close into an EAudioError instead of a null dereference.
TAudioDecoder& Reader(const std::unique_ptr<TAudioDecoder>& reader) {
    if (!reader) throw EAudioError("No file is open for reading.");
    return *reader;
}
} // namespace audio_file_detail

std::vector<float> TAudioFile2::Read(std::int64_t count) {
    TAudioDecoder& reader = audio_file_detail::Reader(FReader);
    // The count is cut to whole frames: 4097 samples of stereo become 2048 frames, or 4096
    // samples. At least one frame is requested, because an empty block means the end of the file
    // to the caller.
    std::int64_t frames = std::max<std::int64_t>(1, count / reader.Channels());
    std::vector<float> block(std::size_t(frames) * reader.Channels());
    std::int64_t got = reader.Read(block.data(), frames);
    // A short read shrinks the block to what was delivered, down to empty at the end.
    block.resize(std::size_t(got) * reader.Channels());
    if (FFoldGain != 1.0f)
        for (float& sample : block)
            sample *= FFoldGain;
    return block;
}

std::int64_t TAudioFile2::GetLength() const {
    const TAudioDecoder& reader = audio_file_detail::Reader(FReader);
    // Zero is a valid cached length, so only a negative value means not yet counted.
    if (FLength >= 0) return FLength;
    return FLength = SoundLengthFrames(reader, FReadPath);
}
int TAudioFile2::GetSampleRate() const {
    return audio_file_detail::Reader(FReader).SampleRate();
}
int TAudioFile2::GetChannels() const {
    return audio_file_detail::Reader(FReader).SourceChannels();
}
int TAudioFile2::GetBits() const {
    return audio_file_detail::Reader(FReader).BitsPerSample();
}
int TAudioFile2::GetBitRate() const {
    return audio_file_detail::Reader(FReader).BitRate();
}
std::string TAudioFile2::GetCodecName() const {
    return audio_file_detail::Reader(FReader).CodecName();
}
int TAudioFile2::GetOriginalRate() const {
    return audio_file_detail::Reader(FReader).OriginalRate();
}
int TAudioFile2::GetDecodedSampleRate() const {
    return audio_file_detail::Reader(FReader).SampleRate();
}
int TAudioFile2::GetDecodedChannels() const {
    return audio_file_detail::Reader(FReader).Channels();
}

void TAudioFile2::SetInputFormat(int sampleRate, int channels) {
    FInputRate = sampleRate;
    FInputChannels = channels;
}

void TAudioFile2::SetWAV(int sampleRate, int channels, int bits) {
    FFormat.Code = afWav;
    FFormat.WavSampleRate = sampleRate;
    FFormat.WavChannels = channels;
    FFormat.WavBits = bits;
}

void TAudioFile2::SetWAVFormatOfFile(const std::string& path) {
    TAudioDecoder source(path);
    int bits = source.BitsPerSample();
    // Rounds up to the next WAV sample size, so 12 bits become 16 and 20 become 24; anything above
    // 24 becomes 32. The channel count used below is the decoded one, which matches what Read
    // delivers.
    bits = bits <= 8 ? 8 : bits <= 16 ? 16 : bits <= 24 ? 24 : 32;
    SetWAV(source.SampleRate(), source.Channels(), bits);
}

void TAudioFile2::SetMP3CBR(int sampleRate, int kbps, int channels, int channelMode) {
    FFormat.Mp3ChannelMode = channelMode;
    FFormat.Code = afMp3;
    // Must be cleared, since an earlier SetMP3 on the same record leaves it set.
    FFormat.UseLameSettings = false;
    FFormat.Mp3SampleRate = sampleRate;
    FFormat.Mp3BitRate = kbps;
    FFormat.Mp3Channels = channels;
}

void TAudioFile2::SetMP3(const TAudioFile2LameEnc& settings) {
    FFormat.Code = afMp3;
    FFormat.UseLameSettings = true;
    FFormat.Mp3SampleRate = 44100;
    FFormat.Lame = settings.Settings();
}

void TAudioFile2::SetOGG(int sampleRate, int channels, int kbps, int, int, int quality) {
    FFormat.Code = afOgg;
    FFormat.OggSampleRate = sampleRate;
    FFormat.OggChannels = channels;
    FFormat.OggBitRate = kbps;
    FFormat.OggQuality = quality;
}

void TAudioFile2::SetWMA(int profile) {
    FFormat.Code = afWma;
    FFormat.WmaProfile = profile;
}

bool TAudioFile2::CanWriteMP3(int sampleRate, int kbps, int channels) const {
    return (channels == 1 || channels == 2) && mp3_presets::BitRateAllowed(sampleRate, kbps);
}

bool TAudioFile2::CanWriteOGG(int sampleRate, int channels, int kbps, int, int) const {
    if (channels != 1 && channels != 2) return false;
    if (sampleRate < 1000 || sampleRate > 200000 || kbps <= 0) return false;
    vorbis_info info;
    vorbis_info_init(&info);
    // Asks libvorbis itself by setting up a managed encoder and discarding it. The rate is in bits
    // per second, so 128 kbps is passed as 128000; -1 leaves the maximum and minimum open.
    int rc = vorbis_encode_setup_managed(&info, channels, sampleRate, -1, long(kbps) * 1000, -1);
    vorbis_info_clear(&info);
    return rc == 0;
}

void TAudioFile2::BeginWriting() {
    // Drops an earlier writer without calling its Close, so a file that is to be kept must be
    // closed first. Zero frames between headers marks the new file as an ordinary one.
    FWriter.reset();
    FFramesBetweenHeaders = FFramesSinceHeader = 0;
    // Without an input format the blocks come in the output's own rate and channel count.
    if (FInputRate <= 0 || FInputChannels <= 0) {
        TEncodedShape shape = EncodedShape(FFormat);
        FInputRate = shape.SampleRate;
        FInputChannels = shape.Channels;
    }
}

void TAudioFile2::Create(const std::string& path, int) {
    BeginWriting();
    FWriter = std::make_unique<TAudioWriter>(path, FFormat, FInputRate, FInputChannels, TAudioTags());
}

void TAudioFile2::CreateGrowing(const std::string& path, double headerEverySeconds) {
    // Checked before BeginWriting, so a refusal leaves the current writer untouched.
    if (FFormat.Code != afWav) throw EAudioError("Only a WAV file can be written as it grows.");
    BeginWriting();
    FWriter = std::make_unique<TAudioWriter>(path, FFormat, FInputRate, FInputChannels, TAudioTags(),
                                             TAudioWriter::TPlace::InPlace);
    // Needs the input rate that BeginWriting settles: 2 seconds at 44100 Hz give 88200 frames. The
    // minimum of 1 keeps a tiny or zero interval from reading as "not growing".
    FFramesBetweenHeaders = std::max<std::int64_t>(1, std::llround(headerEverySeconds * FInputRate));
}

void TAudioFile2::Write(const std::vector<float>& samples) {
    if (!FWriter) throw EAudioError("No file is open for writing.");
    if (samples.size() % std::size_t(FInputChannels) != 0)
        throw EAudioError("The sample array does not hold whole frames.");
    const std::int64_t frames = std::int64_t(samples.size()) / FInputChannels;
    FWriter->Write(samples.data(), frames);
    if (FFramesBetweenHeaders <= 0) return;
    FFramesSinceHeader += frames;
    if (FFramesSinceHeader < FFramesBetweenHeaders) return;
    // Counting restarts from zero, with no remainder carried over. With an interval of 88200 and
    // blocks of 50000 frames, the header is updated after every second block, at 100000 frames.
    FFramesSinceHeader = 0;
    FWriter->UpdateHeader();
}

void TAudioFile2::UpdateHeader() {
    if (!FWriter || FFramesBetweenHeaders <= 0) return;
    // An update made on request also restarts the interval, so the next automatic one comes a full
    // interval later.
    FFramesSinceHeader = 0;
    FWriter->UpdateHeader();
}

void TAudioFile2::Close() {
    FReader.reset();
    if (FWriter) {
        // Moved out first so that FWriter is already empty if the writer's Close raises; a second
        // Close then does nothing.
        std::unique_ptr<TAudioWriter> writer = std::move(FWriter);
        writer->Close();
    }
}

void TAudioFile2::CloseWithWhatWasWritten() {
    FReader.reset();
    if (FWriter) {
        std::unique_ptr<TAudioWriter> writer = std::move(FWriter);
        writer->CloseWithWhatWasWritten();
    }
}
