/*
 * Presents an audio clip to the clipboard as a WAV file whose header is built up front and whose
 * sample bytes are computed only when asked for. MakeClipWaveSource checks the clip, writes the
 * header and hands both to a TClipWaveSource. From then on a read at some offset copies what it
 * needs from the header, then fetches floats from the clip, converts them and copies out the
 * requested bytes. The sizes in the header and the size the source reports come from the same
 * frame count, channel count and sample width, so these must stay in step.
 */
#include "audio/ClipWaveSource.h"

#include "audio/WavSamples.h"
#include "audio/WritableSamples.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace clip_wave_source_detail {

constexpr std::uint16_t WaveFormatPcm = 1;
constexpr std::uint16_t WaveFormatFloat = 3;
// How many frames are read from the clip at a time.
constexpr std::int64_t FramesAtOnce = 16384;

// WAV numbers are little-endian, so the low byte goes first whatever the machine's own order: 2
// becomes 02 00.
void PutU16(std::string& Out, std::uint16_t V) {
    Out += char(V & 0xFF);
    Out += char(V >> 8);
}

void PutU32(std::string& Out, std::uint32_t V) {
    for (int i = 0; i < 4; ++i)
        Out += char((V >> (8 * i)) & 0xFF);
}

class TClipWaveSource : public olva::win::IClipboardSource {
public:
    TClipWaveSource(TAudioClip Clip, TClipWaveSamples Samples, std::string Header, int SampleBytes)
        : FClip(std::move(Clip)), FSamples(Samples), FHeader(std::move(Header)), FSampleBytes(SampleBytes) {}

    std::uint64_t Size() override { return FHeader.size() + DataBytes(); }

    // Each call works out its position from Offset alone, so reads may come in any order and start
    // in the middle of a sample. They share the scratch buffers, so calls on one source must not
    // overlap.
    std::size_t Read(std::uint64_t Offset, BYTE* Buffer, std::size_t Count) override {
        const std::uint64_t size = Size();
        // Also keeps the subtraction below from wrapping round, as both values are unsigned.
        if (Offset >= size) return 0;
        Count = std::size_t(std::min<std::uint64_t>(Count, size - Offset));
        std::size_t done = 0;
        if (Offset < FHeader.size()) {
            done = std::min<std::size_t>(Count, FHeader.size() - std::size_t(Offset));
            std::memcpy(Buffer, FHeader.data() + Offset, done);
        }
        // The samples' bytes from where the header ends, a run of whole frames at a time.
        const int channels = FClip.Samples.Channels();
        const std::uint64_t frameBytes = std::uint64_t(channels) * std::uint64_t(FSampleBytes);
        while (done < Count) {
            const std::uint64_t at = Offset + done - FHeader.size();
            const std::int64_t frame = std::int64_t(at / frameBytes);
            const std::size_t skip = std::size_t(at % frameBytes);
            // Rounds up to whole frames, counting the skipped bytes. With 4-byte frames and a
            // 44-byte header, 10 bytes from offset 50 give at 6, frame 1, skip 2 and (10 + 2 + 3)
            // / 4 = 3 frames.
            const std::int64_t frames = std::min<std::int64_t>(
                FramesAtOnce, std::int64_t((Count - done + skip + frameBytes - 1) / frameBytes));
            FFloats.resize(std::size_t(frames * channels));
            const std::int64_t got = FClip.Samples.ReadInterleaved(frame, frames, FFloats.data());
            // The clip gave nothing more: the loop ends here and the caller gets a shorter count.
            if (got <= 0) break;
            FBytes.resize(std::size_t(got) * std::size_t(frameBytes));
            Encode(std::size_t(got) * std::size_t(channels));
            // At least one frame was read and skip is less than a frame, so this is above zero and
            // the loop moves on.
            const std::size_t n = std::min(Count - done, FBytes.size() - skip);
            std::memcpy(Buffer + done, FBytes.data() + skip, n);
            done += n;
        }
        return done;
    }

private:
    std::uint64_t DataBytes() const {
        return std::uint64_t(FClip.Samples.Frames()) * std::uint64_t(FClip.Samples.Channels()) *
               std::uint64_t(FSampleBytes);
    }

    // FFloats' first Count samples into FBytes as a saved WAV file holds them: the values the writer
    // makes writable, in the WAV writer's own conversion.
    void Encode(std::size_t Count) {
        const float* samples = writable_samples::Writable(FFloats.data(), Count, FWritable);
        wav_samples::ToWavBytes(samples, FBytes.data(), Count, FSampleBytes * 8);
    }

    TAudioClip FClip;
    TClipWaveSamples FSamples;
    std::string FHeader;
    int FSampleBytes;
    // Kept between reads so that their memory is reused.
    std::vector<float> FFloats;
    std::vector<float> FWritable;
    std::vector<BYTE> FBytes;
};

} // namespace clip_wave_source_detail

std::shared_ptr<olva::win::IClipboardSource> MakeClipWaveSource(const TAudioClip& Clip,
                                                                TClipWaveSamples Samples) {
    using namespace clip_wave_source_detail;
    const int channels = Clip.Samples.Channels();
    const std::int64_t frames = Clip.Samples.Frames();
    // Past this check a frame has at least one byte, which Read divides by.
    if (frames <= 0 || channels <= 0 || Clip.SampleRate <= 0) return nullptr;
    const bool exact = Samples == TClipWaveSamples::Float32;
    const int sampleBytes = exact ? 4 : 2;
    const std::uint64_t data = std::uint64_t(frames) * std::uint64_t(channels) * std::uint64_t(sampleBytes);
    // The fmt chunk (a float one with its empty extension) and, for floats, the frame count.
    const std::uint32_t fmtBytes = exact ? 18 : 16;
    // Counts everything after the first 8 bytes: 36 + data for 16-bit samples, 50 + data for
    // floats.
    const std::uint64_t riff = 4 + (8 + fmtBytes) + (exact ? 12 : 0) + 8 + data;
    if (riff > 0xFFFFFFFFull) return nullptr;
    std::string header = "RIFF";
    PutU32(header, std::uint32_t(riff));
    header += "WAVEfmt ";
    PutU32(header, fmtBytes);
    PutU16(header, exact ? WaveFormatFloat : WaveFormatPcm);
    PutU16(header, std::uint16_t(channels));
    PutU32(header, std::uint32_t(Clip.SampleRate));
    PutU32(header, std::uint32_t(Clip.SampleRate * channels * sampleBytes));
    PutU16(header, std::uint16_t(channels * sampleBytes));
    PutU16(header, std::uint16_t(sampleBytes * 8));
    if (exact) {
        PutU16(header, 0);
        header += "fact";
        PutU32(header, 4);
        PutU32(header, std::uint32_t(std::min<std::int64_t>(frames, 0xFFFFFFFFll)));
    }
    header += "data";
    PutU32(header, std::uint32_t(data));
    return std::make_shared<TClipWaveSource>(Clip, Samples, std::move(header), sampleBytes);
}
