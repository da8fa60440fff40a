#include "audio/FrameConverter.h"

#include "audio/AudioError.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace frame_converter_detail {
// Integer samples of `channels` interleaved channels to float planes, as the converter library scales
// them (the sample less the offset, as a float, times the scale: exact for 8, 16 and 24 bits), without
// its set-up for every frame.
template <typename T>
void Spread(const std::uint8_t* data, int channels, int n, float* const* planes, int offset, float scale) {
    const T* in = reinterpret_cast<const T*>(data);
    for (int c = 0; c < channels; ++c) {
        float* out = planes[c];
        for (int i = 0; i < n; ++i)
            out[i] = static_cast<float>(static_cast<std::int32_t>(in[i * channels + c]) - offset) * scale;
    }
}

// The largest sum of weights one output channel takes from the inputs in the library's own fold (its
// default centre and surround levels, 3 dB down, and no low-frequency channel), unscaled; at least 1.
double FoldWeight(const AVChannelLayout& in, const AVChannelLayout& out) {
    constexpr int most = 64;
    if (in.nb_channels > most || out.nb_channels > most) return 1.0;
    std::vector<double> matrix(std::size_t(most) * most, 0.0);
    if (swr_build_matrix2(&in, &out, M_SQRT1_2, M_SQRT1_2, 0.0, double(INT_MAX), 1.0, matrix.data(), most,
                          AV_MATRIX_ENCODING_NONE, nullptr) < 0)
        return 1.0;
    double largest = 1.0;
    for (int o = 0; o < out.nb_channels; ++o) {
        double sum = 0;
        for (int i = 0; i < in.nb_channels; ++i)
            sum += std::fabs(matrix[std::size_t(o) * most + std::size_t(i)]);
        largest = std::max(largest, sum);
    }
    return largest;
}
} // namespace frame_converter_detail

double FoldHeadroomOf(const AVChannelLayout& layout, int outChannels) {
    if (layout.nb_channels <= outChannels) return 1.0;
    AVChannelLayout inLayout{}, outLayout{}; // a copy frees what its target held: start empty
    if (layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&inLayout, layout.nb_channels);
    else
        av_channel_layout_copy(&inLayout, &layout);
    av_channel_layout_default(&outLayout, outChannels);
    const double headroom = frame_converter_detail::FoldWeight(inLayout, outLayout);
    av_channel_layout_uninit(&inLayout);
    av_channel_layout_uninit(&outLayout);
    return headroom;
}

int SetPlainChannelMix(SwrContext* converter, int inChannels, int outChannels) {
    static const double monoToStereo[2] = {1.0, 1.0}, stereoToMono[2] = {0.5, 0.5};
    if (inChannels == 1 && outChannels == 2) return swr_set_matrix(converter, monoToStereo, 1);
    if (inChannels == 2 && outChannels == 1) return swr_set_matrix(converter, stereoToMono, 2);
    return 0;
}

void TFrameConverter::TLibraryConverter::Reset() {
    if (Context) swr_free(&Context);
    if (Layout) {
        av_channel_layout_uninit(Layout);
        delete Layout;
        Layout = nullptr;
    }
    Format = -1;
}

bool TFrameConverter::TLibraryConverter::MadeFor(int format, const AVChannelLayout& layout) const {
    return Context && Layout && Format == format && av_channel_layout_compare(Layout, &layout) == 0;
}

TFrameConverter::TFrameConverter(const AVCodecContext& codec, int outChannels, const char* path)
    : FOutChannels(outChannels), FSourceFormat(codec.sample_fmt),
      FSourceChannels(codec.ch_layout.nb_channels), FPath(path) {
    // A format that needs the converter library is refused when the file is opened, not halfway.
    const bool direct = (FSourceFormat == AV_SAMPLE_FMT_FLTP || FSourceFormat == AV_SAMPLE_FMT_FLT) &&
                        FSourceChannels == FOutChannels;
    if (!direct) Make(FPlanar, true, FSourceFormat, codec.ch_layout);
    FFoldHeadroom = FoldHeadroomOf(codec.ch_layout, FOutChannels);
}

TFrameConverter::~TFrameConverter() = default;

void TFrameConverter::Make(TLibraryConverter& into, bool planar, int format, const AVChannelLayout& layout) {
    into.Reset();
    into.Layout = new AVChannelLayout{};
    into.Format = format;
    av_channel_layout_copy(into.Layout, &layout);
    const int inChannels = layout.nb_channels;
    AVChannelLayout inLayout{}, outLayout{}; // a copy frees what its target held: start empty
    if (layout.order == AV_CHANNEL_ORDER_UNSPEC)
        av_channel_layout_default(&inLayout, inChannels);
    else
        av_channel_layout_copy(&inLayout, &layout);
    av_channel_layout_default(&outLayout, FOutChannels);
    // The converter only changes the format and the channels: its rate is the frames' own, whatever it is.
    constexpr int anyRate = 48000;
    int rc = inChannels > 0 ? swr_alloc_set_opts2(&into.Context, &outLayout,
                                                  planar ? AV_SAMPLE_FMT_FLTP : AV_SAMPLE_FMT_FLT, anyRate,
                                                  &inLayout, AVSampleFormat(format), anyRate, 0, nullptr)
                            : AVERROR(EINVAL);
    if (rc >= 0 && inChannels > FOutChannels && inChannels > 2) {
        // Channels folded into fewer add up: a 5.1 file at 0.9 in every channel came out at 2.2, and
        // clipped when saved as integer samples or played. The fold is scaled so that full-scale channels
        // stay within full scale (FoldHeadroom says by how much).
        rc = av_opt_set_double(into.Context, "rematrix_maxval", 1.0, 0);
    } else if (rc >= 0) {
        rc = SetPlainChannelMix(into.Context, inChannels, FOutChannels); // a part with other channels
    }
    av_channel_layout_uninit(&inLayout);
    av_channel_layout_uninit(&outLayout);
    if (rc < 0 || swr_init(into.Context) < 0) {
        into.Reset();
        throw EAudioError(std::string("Cannot open \"") + FPath + "\": the sample format is not supported");
    }
}

SwrContext* TFrameConverter::For(TLibraryConverter& converter, bool planar, const AVFrame& frame) {
    if (!converter.MadeFor(frame.format, frame.ch_layout))
        Make(converter, planar, frame.format, frame.ch_layout);
    return converter.Context;
}

void TFrameConverter::ToPlanar(const AVFrame& frame, float* const* planes) {
    const int n = frame.nb_samples;
    if (n <= 0) return;
    if (frame.format == AV_SAMPLE_FMT_FLTP && frame.ch_layout.nb_channels == FOutChannels) {
        for (int c = 0; c < FOutChannels; ++c)
            std::memcpy(planes[c], frame.extended_data[c], sizeof(float) * std::size_t(n));
        return;
    }
    if (frame.format == AV_SAMPLE_FMT_FLT && frame.ch_layout.nb_channels == FOutChannels) {
        const float* in = reinterpret_cast<const float*>(frame.data[0]);
        for (int c = 0; c < FOutChannels; ++c)
            for (int i = 0; i < n; ++i)
                planes[c][i] = in[i * FOutChannels + c];
        return;
    }
    if (frame.ch_layout.nb_channels == FOutChannels) {
        using frame_converter_detail::Spread;
        switch (frame.format) {
        case AV_SAMPLE_FMT_U8:
            Spread<std::uint8_t>(frame.data[0], FOutChannels, n, planes, 128, 1.0f / 128);
            return;
        case AV_SAMPLE_FMT_S16:
            Spread<std::int16_t>(frame.data[0], FOutChannels, n, planes, 0, 1.0f / 32768);
            return;
        case AV_SAMPLE_FMT_S32:
            Spread<std::int32_t>(frame.data[0], FOutChannels, n, planes, 0, 1.0f / 2147483648.0f);
            return;
        default:
            break;
        }
    }
    uint8_t* out[2] = {reinterpret_cast<uint8_t*>(planes[0]),
                       reinterpret_cast<uint8_t*>(planes[FOutChannels > 1 ? 1 : 0])};
    swr_convert(For(FPlanar, true, frame), out, n, const_cast<const uint8_t**>(frame.extended_data), n);
}

void TFrameConverter::ToInterleaved(const AVFrame& frame, float* out) {
    const int n = frame.nb_samples;
    if (n <= 0) return;
    if (frame.format == AV_SAMPLE_FMT_FLTP && frame.ch_layout.nb_channels == FOutChannels) {
        for (int c = 0; c < FOutChannels; ++c) {
            const float* in = reinterpret_cast<const float*>(frame.extended_data[c]);
            for (int i = 0; i < n; ++i)
                out[i * FOutChannels + c] = in[i];
        }
        return;
    }
    uint8_t* planes[1] = {reinterpret_cast<uint8_t*>(out)};
    swr_convert(For(FInterleaved, false, frame), planes, n, const_cast<const uint8_t**>(frame.extended_data),
                n);
}
