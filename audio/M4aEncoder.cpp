// M4A writer over FFmpeg: AAC (its native encoder, at a bit rate) or lossless ALAC (16 or 24 bits) in the
// MP4 muxer's iPod flavour. The encoder's delay (AAC's priming) and the last frame's padding are left out
// by the edit list the muxer writes from the packets' times, so a player gives out exactly the frames
// written and the file states that length.
#include "audio/AudioEncoder.h"
#include "audio/AudioError.h"
#include "audio/FfmpegLog.h"
#include "audio/WavSamples.h"

#include <algorithm>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

namespace m4a_encoder_detail {

class TM4aEncoder final : public TAudioEncoder {
public:
    TM4aEncoder(const TOutputFormat& f, const TEncoderTarget& target)
        : FTarget(target), FLossless(f.M4aLossless), FChannels(f.M4aChannels), FBits(f.M4aBits) {
        // A constructor that fails runs no destructor: what was made so far is released here.
        try {
            Start(f, target.Path);
        } catch (...) {
            Release();
            throw;
        }
    }
    ~TM4aEncoder() override { Release(); }

    void Write(const float* in, std::int64_t frames) override {
        for (std::int64_t done = 0; done < frames;) {
            const std::int64_t n = std::min<std::int64_t>(FFrameSize - FPending, frames - done);
            Store(in + done * FChannels, int(n));
            done += n;
            if (FPending == FFrameSize) EncodeFrame();
        }
    }

    void Finish() override {
        // The muxer leaves a track without samples out of the file, which then holds no sound at all.
        if (FNextPts == 0 && FPending == 0)
            ThrowWriteError(FTarget, "an M4A file cannot hold a sound of no length");
        // The last frame as it is, shorter: the encoders take a small last frame, and its packet's length
        // is what the muxer ends the sound at.
        if (FPending > 0) EncodeFrame();
        Send(nullptr);
        int rc = av_write_trailer(FFormat);
        if (rc >= 0 && FFormat->pb->error < 0) rc = FFormat->pb->error;
        const int closed = avio_closep(&FFormat->pb);
        Check(rc < 0 ? rc : closed);
    }

    bool ReadsBackAsWritten() const override { return FLossless && FExact; }

private:
    void Start(const TOutputFormat& f, const std::string& path) {
        ffmpeg_log::Quiet();
        const char* name = FLossless ? "ALAC" : "AAC";
        if (avformat_alloc_output_context2(&FFormat, nullptr, "ipod", path.c_str()) < 0 || !FFormat)
            throw EAudioError("Cannot start the M4A writer.");
        const AVCodec* codec = avcodec_find_encoder(FLossless ? AV_CODEC_ID_ALAC : AV_CODEC_ID_AAC);
        if (!codec) throw EAudioError(std::string("No ") + name + " encoder is available.");
        FStream = avformat_new_stream(FFormat, nullptr);
        FCodec = avcodec_alloc_context3(codec);
        if (!FStream || !FCodec) throw EAudioError("Cannot start the M4A writer.");
        FCodec->sample_rate = f.M4aSampleRate;
        SetChannelLayout(*codec);
        if (FLossless) {
            FCodec->sample_fmt = FBits == 16 ? AV_SAMPLE_FMT_S16P : AV_SAMPLE_FMT_S32P;
            FCodec->bits_per_raw_sample = FBits;
        } else {
            FCodec->sample_fmt = AV_SAMPLE_FMT_FLTP;
            FCodec->bit_rate = std::int64_t(f.M4aBitRate) * 1000;
        }
        FCodec->time_base = AVRational{1, f.M4aSampleRate};
        if (FFormat->oformat->flags & AVFMT_GLOBALHEADER) FCodec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (int rc = avcodec_open2(FCodec, codec, nullptr); rc < 0)
            throw EAudioError(std::string("The ") + name +
                              " encoder does not accept these settings: " + ErrorText(rc) + ".");
        avcodec_parameters_from_context(FStream->codecpar, FCodec);
        FStream->time_base = FCodec->time_base;
        Check(avio_open(&FFormat->pb, path.c_str(), AVIO_FLAG_WRITE));
        // The edit list that cuts the priming and the padding off counts in the movie's time scale: at
        // the muxer's usual milliseconds the length would be rounded to them.
        AVDictionary* options = nullptr;
        av_dict_set(&options, "movie_timescale", std::to_string(f.M4aSampleRate).c_str(), 0);
        const int written = avformat_write_header(FFormat, &options);
        av_dict_free(&options);
        Check(written);
        FFrameSize = FCodec->frame_size > 0 ? FCodec->frame_size : 4096;
        FFrame = av_frame_alloc();
        FPacket = av_packet_alloc();
        if (!FFrame || !FPacket)
            throw EAudioError("Out of memory while writing \"" + FTarget.ShownName + "\".");
        FPlanar.assign(std::size_t(FFrameSize) * std::size_t(FChannels), 0.0f);
    }
    // The encoder's own layout of that many channels (ALAC names the few it has).
    void SetChannelLayout(const AVCodec& codec) {
        if (codec.ch_layouts)
            for (const AVChannelLayout* layout = codec.ch_layouts; layout->nb_channels != 0; ++layout)
                if (layout->nb_channels == FChannels) {
                    av_channel_layout_copy(&FCodec->ch_layout, layout);
                    return;
                }
        av_channel_layout_default(&FCodec->ch_layout, FChannels);
    }
    static std::string ErrorText(int rc) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(rc, text, sizeof text);
        return text;
    }
    // Raises the writing error with its reason (a full disk, for example) for a failed library call.
    void Check(int rc) const {
        if (rc < 0) ThrowWriteError(FTarget, ErrorText(rc));
    }
    void Release() {
        if (FFrame) av_frame_free(&FFrame);
        if (FPacket) av_packet_free(&FPacket);
        if (FHeld) av_packet_free(&FHeld);
        if (FCodec) avcodec_free_context(&FCodec);
        if (FFormat) {
            if (FFormat->pb) avio_closep(&FFormat->pb);
            avformat_free_context(FFormat);
            FFormat = nullptr;
        }
    }
    // Interleaved frames into the planes of the frame being gathered.
    void Store(const float* in, int frames) {
        for (int i = 0; i < frames; ++i)
            for (int c = 0; c < FChannels; ++c)
                FPlanar[std::size_t(c) * FFrameSize + FPending + i] = in[std::size_t(i) * FChannels + c];
        FPending += frames;
    }
    void EncodeFrame() {
        av_frame_unref(FFrame);
        FFrame->nb_samples = FPending;
        FFrame->format = FCodec->sample_fmt;
        av_channel_layout_copy(&FFrame->ch_layout, &FCodec->ch_layout);
        FFrame->sample_rate = FCodec->sample_rate;
        if (av_frame_get_buffer(FFrame, 0) < 0)
            throw EAudioError("Out of memory while writing \"" + FTarget.ShownName + "\".");
        for (int c = 0; c < FChannels; ++c) {
            const float* plane = FPlanar.data() + std::size_t(c) * FFrameSize;
            if (!FLossless) {
                // AAC's samples pass as they are, within full scale.
                auto* to = reinterpret_cast<float*>(FFrame->data[c]);
                for (int i = 0; i < FPending; ++i)
                    to[i] = std::clamp(plane[i], -1.0f, 1.0f);
            } else if (FBits == 16) {
                FIntegers.resize(std::size_t(FPending));
                FExact &= wav_samples::ToIntegers(plane, FIntegers.data(), FIntegers.size(), 16);
                std::copy(FIntegers.begin(), FIntegers.end(),
                          reinterpret_cast<std::int16_t*>(FFrame->data[c]));
            } else {
                // 24 bits at the top of the encoder's 32-bit word.
                FExact &= wav_samples::ToIntegers(plane, reinterpret_cast<std::int32_t*>(FFrame->data[c]),
                                                  std::size_t(FPending), 24, 8);
            }
        }
        FFrame->pts = FNextPts;
        FNextPts += FPending;
        FPending = 0;
        Send(FFrame);
    }
    void Send(AVFrame* frame) {
        if (int rc = avcodec_send_frame(FCodec, frame); rc < 0)
            throw EAudioError(std::string("The ") + (FLossless ? "ALAC" : "AAC") +
                              " encoder failed: " + ErrorText(rc) + ".");
        while (avcodec_receive_packet(FCodec, FPacket) == 0) {
            // The packet before this one is not the last: it goes as the encoder timed it.
            if (FHeld) WriteHeld();
            FHeld = av_packet_clone(FPacket);
            av_packet_unref(FPacket);
            if (!FHeld) throw EAudioError("Out of memory while writing \"" + FTarget.ShownName + "\".");
        }
        if (frame) return;
        // The last packet ends where the sound does: the muxer's edit list ends the file by it, and this
        // FFmpeg's AAC encoder times the last one a sample short.
        if (FHeld) {
            if (FHeld->pts != AV_NOPTS_VALUE && FHeld->pts < FNextPts)
                FHeld->duration = FNextPts - FHeld->pts;
            WriteHeld();
        }
    }
    void WriteHeld() {
        av_packet_rescale_ts(FHeld, FCodec->time_base, FStream->time_base);
        FHeld->stream_index = FStream->index;
        const int rc = av_interleaved_write_frame(FFormat, FHeld);
        av_packet_free(&FHeld);
        Check(rc);
    }

    TEncoderTarget FTarget;
    bool FLossless;
    int FChannels, FBits;
    AVFormatContext* FFormat = nullptr;
    AVStream* FStream = nullptr;
    AVCodecContext* FCodec = nullptr;
    AVFrame* FFrame = nullptr;
    AVPacket* FPacket = nullptr;
    AVPacket* FHeld = nullptr; // the packet received last, written once the next one shows it is not the last
    int FFrameSize = 0, FPending = 0; // frames of the codec, and gathered for the next one
    std::vector<float> FPlanar;       // the next frame's samples, channel after channel
    std::vector<std::int32_t> FIntegers;
    std::int64_t FNextPts = 0;
    bool FExact = true;
};

} // namespace m4a_encoder_detail

std::unique_ptr<TAudioEncoder> MakeM4aEncoder(const TOutputFormat& format, const TEncoderTarget& target) {
    return std::make_unique<m4a_encoder_detail::TM4aEncoder>(format, target);
}
