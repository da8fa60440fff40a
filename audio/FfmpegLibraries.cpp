// The FFmpeg libraries, loaded when the engine first decodes, encodes or reads a file's information
// rather than when the program starts: with what they need they are over a hundred shared libraries,
// whose loading and start-up cost every start of the program a good part of its time, also when no file
// is opened. The engine calls the libraries' functions as usual; each one used is defined here, and on its
// first call loads the libraries and binds to the library's own function.
#include "audio/FfmpegLibraries.h"

#include "audio/AudioError.h"

#include <dlfcn.h>

#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/version.h>
#include <libavformat/avformat.h>
#include <libavformat/version.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/dict.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/log.h>
#include <libavutil/mathematics.h>
#include <libavutil/mem.h>
#include <libavutil/opt.h>
#include <libavutil/version.h>
#include <libswresample/swresample.h>
#include <libswresample/version.h>
}

namespace ffmpeg_libraries {

namespace {

// The libraries, opened once (their versions are those of the headers the engine was built with); what
// stopped them is kept, to be said by every call that needs them.
struct TLibraries {
    // Kept in the order they were opened, which is also the order Symbol searches. Nothing closes
    // them: the function pointers the forwarders keep point into these libraries and would dangle
    // after a dlclose.
    std::vector<void*> Handles;
    // Empty means that all four libraries are open; Symbol and LoadFfmpegLibraries both decide by
    // that alone. It is set only in the constructor, so the answer does not change while the
    // program runs.
    std::string Failure;

    // A library that does not open is noted in Failure and not thrown from here. An exception
    // would leave the static in Libraries unconstructed, and each later call would go through the
    // loading again; this way the first outcome stands.
    TLibraries() {
        // The major number is part of the file name: 58 in the header gives libavutil.so.58. The
        // engine is compiled with the headers' struct layouts, such as that of AVFrame, and
        // another major version may lay them out differently. The order goes from the base
        // upwards, as the other three need libavutil and libavformat needs libavcodec.
        const std::string names[] = {"libavutil.so." + std::to_string(LIBAVUTIL_VERSION_MAJOR),
                                     "libswresample.so." + std::to_string(LIBSWRESAMPLE_VERSION_MAJOR),
                                     "libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR),
                                     "libavformat.so." + std::to_string(LIBAVFORMAT_VERSION_MAJOR)};
        for (const std::string& name : names) {
            // RTLD_NOW resolves at once the functions a library needs from others, so a set of
            // libraries that does not fit together fails here, where it can be reported, and not
            // in the middle of a later call. RTLD_LOCAL keeps their names out of the global scope,
            // so they are reached through these handles.
            void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (handle == nullptr) {
                // dlerror clears the message it gives, so it is called once and the result kept
                // for both the test and the copy. Without a message the library's name is stored,
                // because an empty Failure would count as success.
                const char* reason = ::dlerror();
                Failure = reason != nullptr ? reason : name;
                return;
            }
            // Only handles that are not null get here. To dlsym on Linux a null handle means
            // RTLD_DEFAULT, a search of the whole program rather than of one library.
            Handles.push_back(handle);
        }
    }
};

const TLibraries& Libraries() {
    // Built on the first call, not at the start of the program as a static at namespace scope
    // would be. The language lets one thread build it while others that arrive wait, so two first
    // calls at once load the libraries once; afterwards it is const and read without a lock.
    static const TLibraries libraries;
    return libraries;
}

} // namespace

// The library function of that name; raises EAudioError when the libraries cannot be loaded or lack it.
void* Symbol(const char* Name) {
    const TLibraries& libraries = Libraries();
    // Tested before the search so that the message gives the loader's reason instead of blaming
    // one function. The exception leaves the static in the forwarder unbound, so the next call of
    // that function comes here again and raises the same error.
    if (!libraries.Failure.empty())
        throw EAudioError("The FFmpeg libraries cannot be loaded: " + libraries.Failure);
    // The first library that knows the name wins: av_frame_alloc is found through the first
    // handle, libavutil, while avformat_open_input is missed by three and found through the
    // fourth. A search by handle covers that library and those it depends on, not the program,
    // which defines functions of the same names below; finding one of those would bind a forwarder
    // to itself.
    for (void* handle : libraries.Handles)
        if (void* symbol = ::dlsym(handle, Name)) return symbol;
    // Reached when the libraries opened but none exports the name, as with a build of the same
    // major version that is too old to have it.
    throw EAudioError(std::string("The FFmpeg libraries have no function ") + Name + ".");
}

// F is the full function pointer type, which the macro below builds from its result and
// parameters. dlsym gives a bare address, so nothing checks the type at run time. The compiler
// does: a forwarder whose parameters differ from the FFmpeg header's declaration of the same C
// function conflicts with it.
template <class F> F Bind(const char* Name) {
    return reinterpret_cast<F>(Symbol(Name));
}

} // namespace ffmpeg_libraries

// Loads the libraries if no call has done so yet and tells whether all four opened, without
// raising an error when one did not. Once false it stays false, as there is no second try. True
// says nothing about single functions: one that is lacking shows up in Symbol at its first use.
bool LoadFfmpegLibraries() {
    return ffmpeg_libraries::Libraries().Failure.empty();
}

// The definition of one library function: binds once, then calls the library's own.
#define OLVA_FFMPEG_FORWARD(Result, Name, Parameters, Arguments)                                             \
    extern "C" Result Name Parameters {                                                                      \
        static const auto real = ffmpeg_libraries::Bind<Result(*) Parameters>(#Name);                        \
        return real Arguments;                                                                               \
    }

// This first use becomes a C function av_audio_fifo_alloc that binds real by that name and returns
// real(sample_fmt, channels, nb_samples). Parameters and arguments stand in parentheses so that
// their commas do not split the macro's own arguments. The arguments must repeat the parameters in
// the same order, since two swapped ints would still compile. Void functions work too, because C++
// allows returning a void call. A function with variable arguments cannot be forwarded this way,
// and a further library function the engine calls needs its own entry here.
OLVA_FFMPEG_FORWARD(AVAudioFifo*, av_audio_fifo_alloc,
                    (enum AVSampleFormat sample_fmt, int channels, int nb_samples),
                    (sample_fmt, channels, nb_samples))
OLVA_FFMPEG_FORWARD(void, av_audio_fifo_free, (AVAudioFifo * af), (af))
OLVA_FFMPEG_FORWARD(int, av_audio_fifo_read, (AVAudioFifo * af, void** data, int nb_samples),
                    (af, data, nb_samples))
OLVA_FFMPEG_FORWARD(int, av_audio_fifo_size, (AVAudioFifo * af), (af))
OLVA_FFMPEG_FORWARD(int, av_audio_fifo_write, (AVAudioFifo * af, void** data, int nb_samples),
                    (af, data, nb_samples))
OLVA_FFMPEG_FORWARD(int, av_channel_layout_compare, (const AVChannelLayout* chl, const AVChannelLayout* chl1),
                    (chl, chl1))
OLVA_FFMPEG_FORWARD(int, av_channel_layout_copy, (AVChannelLayout * dst, const AVChannelLayout* src),
                    (dst, src))
OLVA_FFMPEG_FORWARD(int, av_channel_layout_from_mask, (AVChannelLayout * channel_layout, uint64_t mask),
                    (channel_layout, mask))
OLVA_FFMPEG_FORWARD(void, av_channel_layout_default, (AVChannelLayout * ch_layout, int nb_channels),
                    (ch_layout, nb_channels))
OLVA_FFMPEG_FORWARD(int, av_channel_layout_describe,
                    (const AVChannelLayout* channel_layout, char* buf, size_t buf_size),
                    (channel_layout, buf, buf_size))
OLVA_FFMPEG_FORWARD(void, av_channel_layout_uninit, (AVChannelLayout * channel_layout), (channel_layout))
OLVA_FFMPEG_FORWARD(int, av_dict_copy, (AVDictionary * *dst, const AVDictionary* src, int flags),
                    (dst, src, flags))
OLVA_FFMPEG_FORWARD(void, av_dict_free, (AVDictionary * *m), (m))
OLVA_FFMPEG_FORWARD(AVDictionaryEntry*, av_dict_get,
                    (const AVDictionary* m, const char* key, const AVDictionaryEntry* prev, int flags),
                    (m, key, prev, flags))
OLVA_FFMPEG_FORWARD(int, av_dict_set, (AVDictionary * *pm, const char* key, const char* value, int flags),
                    (pm, key, value, flags))
OLVA_FFMPEG_FORWARD(int, av_find_best_stream,
                    (AVFormatContext * ic, enum AVMediaType type, int wanted_stream_nb, int related_stream,
                     const AVCodec** decoder_ret, int flags),
                    (ic, type, wanted_stream_nb, related_stream, decoder_ret, flags))
OLVA_FFMPEG_FORWARD(AVFrame*, av_frame_alloc, (void), ())
OLVA_FFMPEG_FORWARD(void, av_frame_free, (AVFrame * *frame), (frame))
OLVA_FFMPEG_FORWARD(int, av_frame_get_buffer, (AVFrame * frame, int align), (frame, align))
OLVA_FFMPEG_FORWARD(void, av_frame_unref, (AVFrame * frame), (frame))
OLVA_FFMPEG_FORWARD(int, av_get_audio_frame_duration2, (AVCodecParameters * par, int frame_bytes),
                    (par, frame_bytes))
OLVA_FFMPEG_FORWARD(int, av_get_bits_per_sample, (enum AVCodecID codec_id), (codec_id))
OLVA_FFMPEG_FORWARD(int, av_interleaved_write_frame, (AVFormatContext * s, AVPacket* pkt), (s, pkt))
OLVA_FFMPEG_FORWARD(void, av_log_set_level, (int level), (level))
OLVA_FFMPEG_FORWARD(void, av_free, (void* ptr), (ptr))
OLVA_FFMPEG_FORWARD(void, av_freep, (void* ptr), (ptr))
OLVA_FFMPEG_FORWARD(void*, av_malloc, (size_t size), (size))
OLVA_FFMPEG_FORWARD(void*, av_mallocz, (size_t size), (size))
OLVA_FFMPEG_FORWARD(int, av_new_packet, (AVPacket * pkt, int size), (pkt, size))
OLVA_FFMPEG_FORWARD(int, av_opt_set_double, (void* obj, const char* name, double val, int search_flags),
                    (obj, name, val, search_flags))
OLVA_FFMPEG_FORWARD(AVPacket*, av_packet_alloc, (void), ())
OLVA_FFMPEG_FORWARD(AVPacket*, av_packet_clone, (const AVPacket* src), (src))
OLVA_FFMPEG_FORWARD(void, av_packet_free, (AVPacket * *pkt), (pkt))
OLVA_FFMPEG_FORWARD(uint8_t*, av_packet_new_side_data,
                    (AVPacket * pkt, enum AVPacketSideDataType type, size_t size), (pkt, type, size))
OLVA_FFMPEG_FORWARD(uint8_t*, av_packet_get_side_data,
                    (const AVPacket* pkt, enum AVPacketSideDataType type, size_t* size), (pkt, type, size))
OLVA_FFMPEG_FORWARD(void, av_packet_move_ref, (AVPacket * dst, AVPacket* src), (dst, src))
OLVA_FFMPEG_FORWARD(void, av_packet_rescale_ts, (AVPacket * pkt, AVRational tb_src, AVRational tb_dst),
                    (pkt, tb_src, tb_dst))
OLVA_FFMPEG_FORWARD(void, av_packet_unref, (AVPacket * pkt), (pkt))
OLVA_FFMPEG_FORWARD(int, av_read_frame, (AVFormatContext * s, AVPacket* pkt), (s, pkt))
OLVA_FFMPEG_FORWARD(int64_t, av_rescale, (int64_t a, int64_t b, int64_t c), (a, b, c))
OLVA_FFMPEG_FORWARD(int64_t, av_rescale_q, (int64_t a, AVRational bq, AVRational cq), (a, bq, cq))
OLVA_FFMPEG_FORWARD(int, av_strerror, (int errnum, char* errbuf, size_t errbuf_size),
                    (errnum, errbuf, errbuf_size))
OLVA_FFMPEG_FORWARD(int, av_write_trailer, (AVFormatContext * s), (s))
OLVA_FFMPEG_FORWARD(AVCodecContext*, avcodec_alloc_context3, (const AVCodec* codec), (codec))
OLVA_FFMPEG_FORWARD(const AVCodec*, avcodec_find_decoder, (enum AVCodecID id), (id))
OLVA_FFMPEG_FORWARD(const AVCodec*, avcodec_find_decoder_by_name, (const char* name), (name))
OLVA_FFMPEG_FORWARD(const AVCodec*, avcodec_find_encoder, (enum AVCodecID id), (id))
OLVA_FFMPEG_FORWARD(void, avcodec_flush_buffers, (AVCodecContext * avctx), (avctx))
OLVA_FFMPEG_FORWARD(void, avcodec_free_context, (AVCodecContext * *avctx), (avctx))
OLVA_FFMPEG_FORWARD(int, avcodec_open2,
                    (AVCodecContext * avctx, const AVCodec* codec, AVDictionary** options),
                    (avctx, codec, options))
OLVA_FFMPEG_FORWARD(AVCodecParameters*, avcodec_parameters_alloc, (void), ())
OLVA_FFMPEG_FORWARD(void, avcodec_parameters_free, (AVCodecParameters * *par), (par))
OLVA_FFMPEG_FORWARD(int, avcodec_parameters_copy, (AVCodecParameters * dst, const AVCodecParameters* src),
                    (dst, src))
OLVA_FFMPEG_FORWARD(int, avcodec_parameters_from_context,
                    (AVCodecParameters * par, const AVCodecContext* codec), (par, codec))
OLVA_FFMPEG_FORWARD(int, avcodec_parameters_to_context,
                    (AVCodecContext * codec, const AVCodecParameters* par), (codec, par))
OLVA_FFMPEG_FORWARD(int, avcodec_receive_frame, (AVCodecContext * avctx, AVFrame* frame), (avctx, frame))
OLVA_FFMPEG_FORWARD(int, avcodec_receive_packet, (AVCodecContext * avctx, AVPacket* avpkt), (avctx, avpkt))
OLVA_FFMPEG_FORWARD(int, avcodec_send_frame, (AVCodecContext * avctx, const AVFrame* frame), (avctx, frame))
OLVA_FFMPEG_FORWARD(int, avcodec_send_packet, (AVCodecContext * avctx, const AVPacket* avpkt), (avctx, avpkt))
OLVA_FFMPEG_FORWARD(int, avformat_alloc_output_context2,
                    (AVFormatContext * *ctx, const AVOutputFormat* oformat, const char* format_name,
                     const char* filename),
                    (ctx, oformat, format_name, filename))
OLVA_FFMPEG_FORWARD(void, avformat_close_input, (AVFormatContext * *s), (s))
OLVA_FFMPEG_FORWARD(int, avformat_find_stream_info, (AVFormatContext * ic, AVDictionary** options),
                    (ic, options))
OLVA_FFMPEG_FORWARD(void, avformat_free_context, (AVFormatContext * s), (s))
OLVA_FFMPEG_FORWARD(AVStream*, avformat_new_stream, (AVFormatContext * s, const AVCodec* c), (s, c))
OLVA_FFMPEG_FORWARD(const AVInputFormat*, av_find_input_format, (const char* short_name), (short_name))
OLVA_FFMPEG_FORWARD(AVFormatContext*, avformat_alloc_context, (void), ())
OLVA_FFMPEG_FORWARD(int, avformat_open_input,
                    (AVFormatContext * *ps, const char* url, const AVInputFormat* fmt,
                     AVDictionary** options),
                    (ps, url, fmt, options))
OLVA_FFMPEG_FORWARD(int, avformat_write_header, (AVFormatContext * s, AVDictionary** options), (s, options))
OLVA_FFMPEG_FORWARD(AVIOContext*, avio_alloc_context,
                    (unsigned char* buffer, int buffer_size, int write_flag, void* opaque,
                     int (*read_packet)(void* opaque, uint8_t* buf, int buf_size),
                     int (*write_packet)(void* opaque, uint8_t* buf, int buf_size),
                     int64_t (*seek)(void* opaque, int64_t offset, int whence)),
                    (buffer, buffer_size, write_flag, opaque, read_packet, write_packet, seek))
OLVA_FFMPEG_FORWARD(void, avio_context_free, (AVIOContext * *s), (s))
OLVA_FFMPEG_FORWARD(int, avio_closep, (AVIOContext * *s), (s))
OLVA_FFMPEG_FORWARD(int, avio_open, (AVIOContext * *s, const char* url, int flags), (s, url, flags))
OLVA_FFMPEG_FORWARD(int, swr_alloc_set_opts2,
                    (struct SwrContext * *ps, AVChannelLayout* out_ch_layout,
                     enum AVSampleFormat out_sample_fmt, int out_sample_rate, AVChannelLayout* in_ch_layout,
                     enum AVSampleFormat in_sample_fmt, int in_sample_rate, int log_offset, void* log_ctx),
                    (ps, out_ch_layout, out_sample_fmt, out_sample_rate, in_ch_layout, in_sample_fmt,
                     in_sample_rate, log_offset, log_ctx))
OLVA_FFMPEG_FORWARD(int, swr_build_matrix2,
                    (const AVChannelLayout* in_layout, const AVChannelLayout* out_layout,
                     double center_mix_level, double surround_mix_level, double lfe_mix_level, double maxval,
                     double rematrix_volume, double* matrix, ptrdiff_t stride,
                     enum AVMatrixEncoding matrix_encoding, void* log_context),
                    (in_layout, out_layout, center_mix_level, surround_mix_level, lfe_mix_level, maxval,
                     rematrix_volume, matrix, stride, matrix_encoding, log_context))
OLVA_FFMPEG_FORWARD(int, swr_set_matrix, (struct SwrContext * s, const double* matrix, int stride),
                    (s, matrix, stride))
OLVA_FFMPEG_FORWARD(int, swr_convert,
                    (struct SwrContext * s, uint8_t** out, int out_count, const uint8_t** in, int in_count),
                    (s, out, out_count, in, in_count))
OLVA_FFMPEG_FORWARD(int, swr_get_out_samples, (struct SwrContext * s, int in_samples), (s, in_samples))
OLVA_FFMPEG_FORWARD(void, swr_free, (struct SwrContext * *s), (s))
OLVA_FFMPEG_FORWARD(int, swr_init, (struct SwrContext * s), (s))
