/*
 * Opens a decoder, picks a block store by the sound's size, and decodes the whole sound into it. A
 * sound folded from more channels then gets a second pass that measures its peak and, if there is
 * room, rewrites it louder into the same store.
 */
#include "audio/AudioFileLoader.h"

#include "audio/AudioDecoder.h"
#include "audio/AudioError.h"
#include "audio/FileTags.h"
#include "audio/FoldLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

std::string DefaultTempDirectory() {
    const char* folder = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    return folder && *folder ? folder : "/tmp";
}

namespace audio_file_loader_detail {

// A sound folded from more channels, raised back towards the level of its front channels as far as its
// peak allows (FoldLevel.h).
TSampleSequence RaiseFold(const TSampleSequence& samples, double headroom,
                          const std::shared_ptr<TBlockStore>& store) {
    const std::int64_t frames = samples.Frames();
    float peak = 0;
    for (int c = 0; c < samples.Channels(); ++c) {
        const TRangeSummary range = samples.Summarize(c, 0, frames);
        // The peak is the largest magnitude on either side of zero over all channels: a range of
        // -0.5 to 0.3 gives 0.5.
        peak = std::max({peak, std::fabs(range.Min), std::fabs(range.Max)});
    }
    const float gain = FoldRaiseGain(peak, headroom);
    // With nothing to raise, the existing sequence is returned and no sample is rewritten.
    if (gain <= 1.0f) return samples;
    TSequenceBuilder builder(store, samples.Channels());
    std::vector<float> chunk(std::size_t(TSampleBlock::PreferredFrames) * std::size_t(samples.Channels()));
    for (std::int64_t at = 0; at < frames; at += TSampleBlock::PreferredFrames) {
        // The last chunk may be shorter, so scaling and appending go by the frames actually read,
        // n.
        const std::int64_t n = samples.ReadInterleaved(at, TSampleBlock::PreferredFrames, chunk.data());
        for (std::size_t i = 0; i < std::size_t(n) * std::size_t(samples.Channels()); ++i)
            chunk[i] *= gain;
        builder.AppendInterleaved(chunk.data(), n);
    }
    return builder.Finish();
}

} // namespace audio_file_loader_detail

TLoadedAudio LoadAudioFile(const std::string& path, const TLoadOptions& options,
                           const TProgressFunc& progress) {
    TAudioDecoder decoder(path);
    TLoadedAudio result;
    result.SampleRate = decoder.SampleRate();
    result.Tags = TagsAtOpen(path, decoder.Tags());
    result.Description = decoder.Description();
    const std::string folder = options.TempDirectory.empty() ? DefaultTempDirectory() : options.TempDirectory;
    // Compared as frames: a length a damaged header states may be too large to count in bytes.
    const std::int64_t frameBytes = decoder.Channels() * std::int64_t(sizeof(float));
    // A store given by the caller wins over the size test. Otherwise, at the default limit of 512
    // MiB, stereo takes 8 bytes a frame, so a sound of more than 67108864 frames, about 25 minutes
    // at 44100 Hz, goes to the file store.
    if (options.Store)
        result.Store = options.Store;
    else if (decoder.LengthFrames() > options.MemoryLimitBytes / frameBytes)
        result.Store = MakeFileBlockStore(folder);
    else
        result.Store = MakeMemoryBlockStore(folder, options.MemoryLimitBytes, options.Machine);
    result.Samples = decoder.ReadAll(result.Store, progress, options.Split);
    result.SourceChannels = decoder.SourceChannels();
    result.LengthNote = decoder.LengthNote();
    if (decoder.FoldHeadroom() > 1.0)
        result.Samples =
            audio_file_loader_detail::RaiseFold(result.Samples, decoder.FoldHeadroom(), result.Store);
    // Tested after decoding, when the errors have been counted. A damaged file that yielded some
    // samples still loads, and an empty sound without errors is returned as it is.
    if (result.Samples.Empty() && decoder.DecodeErrors() > 0)
        throw EAudioError("Cannot open \"" + path + "\": the file is damaged or its format is not supported");
    return result;
}
