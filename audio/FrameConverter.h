// Turns the frames a decoder gives out, in whatever sample format and channel layout the file has, into
// float samples of one or two channels (more channels are folded into stereo). A stream whose channels
// change midway (MP3 files of one and two channels joined) keeps the channels it started with: a mono
// part sounds on both sides, a stereo part is mixed into one channel at half the level of each side.
// Frames keep their own sample rate.
#pragma once

#include <cstdint>
#include <memory>

struct AVChannelLayout;
struct AVCodecContext;
struct AVFrame;
struct SwrContext;

// Sets a converter of the library that has yet to be started to mix one channel into two, or two into
// one, as the engine does everywhere (ConvertChannels): mono sounds on both sides at its own level, the
// two sides of stereo are averaged. The library's own mix puts mono 3 dB down on each side. Answers the
// library's result; other channel counts are left to the library.
int SetPlainChannelMix(SwrContext* converter, int inChannels, int outChannels);

// How far a fold of channels in `layout` into `outChannels` is turned down so that channels at full scale
// stay within it (TFrameConverter::FoldHeadroom); 1 where nothing is folded.
double FoldHeadroomOf(const AVChannelLayout& layout, int outChannels);

class TFrameConverter {
public:
    // Raises EAudioError (with `path` in its message) when the decoder's format cannot be converted.
    TFrameConverter(const AVCodecContext& codec, int outChannels, const char* path);
    ~TFrameConverter();
    TFrameConverter(const TFrameConverter&) = delete;
    TFrameConverter& operator=(const TFrameConverter&) = delete;

    int OutChannels() const { return FOutChannels; }
    // How far channels folded into fewer were turned down so that channels at full scale stay within
    // it when they all sound at once (1 where nothing is folded): the sum of the fold's weights into
    // the loudest side, 2.4 (7.7 dB) for a 5.1 file. A whole sound whose peak allows it can be raised
    // back by up to this much, to the level of its front channels.
    double FoldHeadroom() const { return FFoldHeadroom; }
    // Writes the frame's nb_samples samples of each channel to planes[c].
    void ToPlanar(const AVFrame& frame, float* const* planes);
    // Writes the frame's nb_samples frames interleaved to `out`.
    void ToInterleaved(const AVFrame& frame, float* out);

private:
    // A context of the converter library and the input it was made for: a frame in another sample format
    // or channel layout needs another.
    struct TLibraryConverter {
        SwrContext* Context = nullptr;
        int Format = -1;
        AVChannelLayout* Layout = nullptr;
        TLibraryConverter() = default;
        TLibraryConverter(const TLibraryConverter&) = delete;
        TLibraryConverter& operator=(const TLibraryConverter&) = delete;
        ~TLibraryConverter() { Reset(); }
        void Reset();
        bool MadeFor(int format, const AVChannelLayout& layout) const;
    };
    int FOutChannels;
    int FSourceFormat;
    int FSourceChannels;
    double FFoldHeadroom = 1.0;
    // Only formats that are not float samples in the wanted channels need the converter library.
    TLibraryConverter FPlanar, FInterleaved;
    const char* FPath;
    // Makes `into` convert from `format` in `layout`; raises EAudioError when the library cannot.
    void Make(TLibraryConverter& into, bool planar, int format, const AVChannelLayout& layout);
    SwrContext* For(TLibraryConverter& converter, bool planar, const AVFrame& frame);
};
