/*
 * Converts interleaved float sound between sample rates through libsoxr and between channel counts
 * by mixing. A resampler takes its blocks in order and is flushed once after the last, because the
 * filter holds sound back between calls; with equal rates it copies its input straight through. A
 * whole sequence goes in chunks through the channel mix, the resampler and a block builder, and is
 * then cut or padded to the exact rounded length.
 */
#include "audio/AudioResampler.h"

#include "audio/AudioError.h"

#include <soxr.h>

TAudioResampler::TAudioResampler(int inRate, int outRate, int channels, TResampleQuality quality)
    : FInRate(inRate), FOutRate(outRate), FChannels(channels) {
    if (inRate <= 0 || outRate <= 0 || channels <= 0)
        throw EAudioError("Invalid sample rate or channel count.");
    // FHandle stays null here, so Process and Flush must ask Passthrough before they touch soxr.
    if (Passthrough()) return;
    soxr_error_t error = nullptr;
    soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    soxr_quality_spec_t spec = soxr_quality_spec(quality == TResampleQuality::Best ? SOXR_VHQ : SOXR_HQ, 0);
    FHandle = soxr_create(inRate, outRate, channels, &error, &io, &spec, nullptr);
    if (error) throw EAudioError(std::string("Cannot convert the sample rate: ") + error);
}

TAudioResampler::~TAudioResampler() {
    if (FHandle) soxr_delete(static_cast<soxr_t>(FHandle));
}

void TAudioResampler::Process(const float* in, std::int64_t frames, std::vector<float>& out) {
    if (Passthrough()) {
        out.insert(out.end(), in, in + frames * FChannels);
        return;
    }
    // A null input means flushing: frames stays 0, and the loop goes on until soxr produces
    // nothing more.
    while (frames > 0 || in == nullptr) {
        // Room for the block at the new rate, plus slack for sound held from earlier calls: 65536
        // frames from 44100 to 48000 get 71331 + 1024. Should that run short, the next round
        // offers the input not yet used.
        std::size_t outCapacity = std::size_t(double(frames) * FOutRate / FInRate) + 1024;
        std::size_t base = out.size();
        out.resize(base + outCapacity * FChannels);
        std::size_t used = 0, produced = 0;
        soxr_error_t error = soxr_process(static_cast<soxr_t>(FHandle), in, in ? std::size_t(frames) : 0,
                                          &used, out.data() + base, outCapacity, &produced);
        if (error) throw EAudioError(std::string("Cannot convert the sample rate: ") + error);
        // Drops the unfilled room, which would otherwise stay in the output as zero samples.
        out.resize(base + produced * FChannels);
        if (in == nullptr) {
            if (produced == 0) break;
            continue;
        }
        in += used * FChannels;
        frames -= std::int64_t(used);
    }
}

void TAudioResampler::Flush(std::vector<float>& out) {
    if (!Passthrough()) Process(nullptr, 0, out);
}

std::vector<float> ConvertChannels(const float* in, std::int64_t frames, int inChannels, int outChannels) {
    std::vector<float> out(frames * outChannels);
    if (inChannels == outChannels) {
        std::copy_n(in, frames * inChannels, out.data());
    } else if (outChannels == 1) {
        for (std::int64_t i = 0; i < frames; ++i) {
            float sum = 0;
            for (int c = 0; c < inChannels; ++c)
                sum += in[i * inChannels + c];
            out[i] = sum / float(inChannels);
        }
    } else if (inChannels == 1) {
        for (std::int64_t i = 0; i < frames; ++i)
            for (int c = 0; c < outChannels; ++c)
                out[i * outChannels + c] = in[i];
    } else {
        // Input channels go to the outputs in turn, adding onto the zeros the vector starts with.
        // With six channels into two, channels 0, 2 and 4 meet in the first output, each weighted
        // 2/6, so the sum is their average and stays within their range.
        for (std::int64_t i = 0; i < frames; ++i)
            for (int c = 0; c < inChannels; ++c)
                out[i * outChannels + c % outChannels] +=
                    in[i * inChannels + c] * (outChannels / float(inChannels));
    }
    return out;
}

TSampleSequence ConvertSequence(const TSampleSequence& source, int inRate, int outRate, int outChannels,
                                const std::shared_ptr<TBlockStore>& store, const TProgressFunc& progress) {
    if (inRate == outRate && source.Channels() == outChannels) return source;
    const int inChannels = source.Channels();
    TAudioResampler resampler(inRate, outRate, outChannels);
    TSequenceBuilder builder(store, outChannels);
    std::vector<float> in, out;
    constexpr std::int64_t chunk = 65536;
    const std::int64_t total = source.Frames();
    int lastPercent = -1;
    for (std::int64_t pos = 0; pos < total; pos += chunk) {
        std::int64_t n = std::min(chunk, total - pos);
        in.resize(n * inChannels);
        source.ReadInterleaved(pos, n, in.data());
        // The mix comes before the rate conversion because the resampler was built for
        // outChannels.
        std::vector<float> mixed = ConvertChannels(in.data(), n, inChannels, outChannels);
        out.clear();
        resampler.Process(mixed.data(), n, out);
        builder.AppendInterleaved(out.data(), std::int64_t(out.size()) / outChannels);
        int percent = int((pos + n) * 100 / std::max<std::int64_t>(1, total));
        // Called only when the whole percentage changes, not for every chunk.
        if (progress && percent != lastPercent) progress(lastPercent = percent);
    }
    out.clear();
    resampler.Flush(out);
    builder.AppendInterleaved(out.data(), std::int64_t(out.size()) / outChannels);
    // The converter's own delay may leave a few frames more or less than the exact ratio.
    TSampleSequence result = builder.Finish();
    // Rounded as TFrameChange::Map rounds a scaling by outRate / inRate, so markers scaled that
    // way agree with the new length: 1000 frames from 44100 to 48000 make 1088.
    std::int64_t expected = std::int64_t((static_cast<__int128>(total) * outRate + inRate / 2) / inRate);
    if (result.Frames() > expected) return result.Sub(0, expected);
    if (result.Frames() < expected) {
        TSequenceBuilder pad(store, outChannels);
        pad.AppendSequence(result);
        pad.AppendSilence(expected - result.Frames());
        return pad.Finish();
    }
    return result;
}
