/*
 * Implements the acm* calls in the program itself, with one built-in driver that converts between
 * 8 and 16-bit PCM, mono and stereo, at different rates. A stream is opened for a pair of formats,
 * its headers are prepared, converted and unprepared, and it is closed at the end. Each conversion
 * goes from bytes to float, through the channel mapping, through soxr if the rates differ, and
 * back to bytes. Open streams are kept in a locked set, against which each stream call checks its
 * handle. The driver calls all work on the single PcmDriver object, whose address is both its id
 * and its handle.
 */
#include "acm/Msacm.h"

#include "audio/WavSamples.h"

#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

// A PCM to PCM conversion stream: samples are read to float, their channels mapped, their rate
// converted on soxr when it differs, and written in the destination's sample size.
struct TAcmStream {
    WAVEFORMATEX Source{}, Destination{};
    // Null when both rates are equal. Otherwise it carries samples over from one block to the
    // next, so the blocks of one signal must go through the same stream in order.
    soxr_t Resampler = nullptr;
    // Work buffers of acmStreamConvert, kept here so that their memory is reused; their contents
    // mean nothing between calls.
    std::vector<float> In, Mapped, Out;
    ~TAcmStream() {
        if (Resampler) soxr_delete(Resampler);
    }
};

// The one built-in driver.
struct TAcmDriver {};

namespace acm_stream_detail {

TAcmDriver PcmDriver;
std::mutex StreamsLock;
// Holds the open streams. Every access must be made with StreamsLock held.
std::set<HACMSTREAM>& Streams() {
    static std::set<HACMSTREAM> streams;
    return streams;
}
// Looks the pointer up without dereferencing it, so a stale handle is refused rather than read.
// The lock ends with the lookup: callers must not close a stream while another thread still works
// on it.
bool StreamValid(HACMSTREAM stream) {
    std::lock_guard lock(StreamsLock);
    return stream && Streams().count(stream) > 0;
}

bool IsPcm(const WAVEFORMATEX& f) {
    // These limits are what the rest relies on: 1 or 2 channels for MapChannels, 8 or 16 bits for
    // the sample loops, and a rate and block size that are not zero for the divisions. 16-bit
    // stereo must have nBlockAlign 2 * 16 / 8 = 4. nAvgBytesPerSec and cbSize are not checked.
    return f.wFormatTag == WAVE_FORMAT_PCM && f.nChannels >= 1 && f.nChannels <= 2 &&
           (f.wBitsPerSample == 8 || f.wBitsPerSample == 16) && f.nSamplesPerSec >= 1000 &&
           f.nSamplesPerSec <= 192000 && f.nBlockAlign == f.nChannels * f.wBitsPerSample / 8;
}

// The rates the driver lists as its formats.
constexpr DWORD ListedRates[] = {8000, 11025, 22050, 44100, 48000};

// Fills the dependent fields from the other three: 44100 Hz, 2 channels and 16 bits give a block
// of 4 bytes and 176400 bytes per second. The values are not checked, so callers with free input
// run IsPcm on the result.
WAVEFORMATEX Pcm(DWORD rate, WORD channels, WORD bits) {
    WAVEFORMATEX f{};
    f.wFormatTag = WAVE_FORMAT_PCM;
    f.nChannels = channels;
    f.nSamplesPerSec = rate;
    f.wBitsPerSample = bits;
    f.nBlockAlign = WORD(channels * bits / 8);
    f.nAvgBytesPerSec = rate * f.nBlockAlign;
    f.cbSize = 0;
    return f;
}

// Output bytes for `frames` input frames, with room for what the resampler may still hold.
DWORD OutputBytes(const TAcmStream& s, DWORD frames) {
    // From 8000 to 16000 Hz the ratio is 2, so 100 frames need 200 + 64 = 264 frames, which is
    // 1056 bytes in 16-bit stereo. At equal rates there is no slack and the result is exact.
    const double ratio = double(s.Destination.nSamplesPerSec) / s.Source.nSamplesPerSec;
    const DWORD slack = s.Resampler ? 64 : 0;
    return DWORD(std::ceil(frames * ratio) + slack) * s.Destination.nBlockAlign;
}

// Scales samples to -1..1, with the interleaving kept. 16-bit -32768 becomes -1; 8-bit PCM is
// unsigned around 128, so 0 becomes -1, 128 becomes 0 and 255 about 0.992.
void ToFloat(const WAVEFORMATEX& f, const BYTE* data, DWORD frames, std::vector<float>& out) {
    const std::size_t count = std::size_t(frames) * f.nChannels;
    out.resize(count);
    if (f.wBitsPerSample == 16) {
        for (std::size_t i = 0; i < count; ++i) {
            std::int16_t v;
            // Copied bytewise because the caller's buffer need not be aligned for 16-bit access.
            std::memcpy(&v, data + i * 2, 2);
            out[i] = float(v) / 32768.0f;
        }
    } else {
        for (std::size_t i = 0; i < count; ++i)
            out[i] = (float(data[i]) - 128.0f) / 128.0f;
    }
}

// Writes every sample of `in` and knows no buffer length, so the caller must have limited `in` to
// what `data` can hold.
void FromFloat(const WAVEFORMATEX& f, const std::vector<float>& in, BYTE* data) {
    if (f.wBitsPerSample == 16) {
        for (std::size_t i = 0; i < in.size(); ++i) {
            const std::int16_t v = wav_samples::Signed16(in[i]);
            std::memcpy(data + i * 2, &v, 2);
        }
    } else {
        for (std::size_t i = 0; i < in.size(); ++i)
            data[i] = wav_samples::Unsigned8(in[i]);
    }
}

// Works on interleaved samples. Beyond equal counts only mono to stereo and stereo to mono can
// occur, since IsPcm admits one or two channels.
void MapChannels(const std::vector<float>& in, int from, int to, std::vector<float>& out) {
    if (from == to) {
        out = in;
        return;
    }
    const std::size_t frames = in.size() / std::size_t(from);
    out.resize(frames * std::size_t(to));
    for (std::size_t i = 0; i < frames; ++i) {
        if (to == 2) {
            // The mono sample goes to both sides at full level.
            out[i * 2] = out[i * 2 + 1] = in[i];
        } else {
            // The average cannot exceed the louder side: 0.5 and -0.5 give 0, 1 and 1 give 1.
            out[i] = 0.5f * (in[i * 2] + in[i * 2 + 1]);
        }
    }
}

} // namespace acm_stream_detail

using namespace acm_stream_detail;

MMRESULT acmStreamOpen(HACMSTREAM* stream, HACMDRIVER driver, const WAVEFORMATEX* source,
                       const WAVEFORMATEX* destination, void* filter, DWORD_PTR, DWORD_PTR, DWORD flags) {
    if (!source || !destination || filter) return MMSYSERR_INVALPARAM;
    if (driver && driver != &PcmDriver) return MMSYSERR_INVALHANDLE;
    if (!IsPcm(*source) || !IsPcm(*destination)) return ACMERR_NOTPOSSIBLE;
    // A query ends before `stream` is looked at, so it may pass null there, as
    // TdeAudioConvertor::Possible does. It creates nothing that needs closing.
    if (flags & ACM_STREAMOPENF_QUERY) return MMSYSERR_NOERROR;
    if (!stream) return MMSYSERR_INVALPARAM;
    // Owned locally until it is registered, so the failure return below frees it.
    auto s = std::make_unique<TAcmStream>();
    s->Source = *source;
    s->Destination = *destination;
    if (source->nSamplesPerSec != destination->nSamplesPerSec) {
        soxr_error_t error = nullptr;
        const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
        // Real-time streams want little delay; the others the best quality.
        const soxr_quality_spec_t quality =
            soxr_quality_spec((flags & ACM_STREAMOPENF_NONREALTIME) ? SOXR_HQ : SOXR_LQ, 0);
        // Created for the destination's channel count because the channels are mapped before the
        // rate is converted. Both sides use interleaved float, the layout of the work buffers.
        s->Resampler = soxr_create(source->nSamplesPerSec, destination->nSamplesPerSec,
                                   destination->nChannels, &error, &io, &quality, nullptr);
        if (error || !s->Resampler) return MMSYSERR_NOMEM;
    }
    std::lock_guard lock(StreamsLock);
    Streams().insert(s.get());
    *stream = s.release();
    // From here the caller owns the stream and must give it back through acmStreamClose.
    return MMSYSERR_NOERROR;
}

MMRESULT acmStreamSize(HACMSTREAM stream, DWORD input, DWORD* output, DWORD flags) {
    if (!StreamValid(stream)) return MMSYSERR_INVALHANDLE;
    if (!output) return MMSYSERR_INVALPARAM;
    // For the source flag `input` counts source bytes and the answer is the destination size,
    // slack included. Any other flag value takes the opposite direction. Both drop an incomplete
    // frame at the end of `input`.
    if (flags == ACM_STREAMSIZEF_SOURCE) {
        *output = OutputBytes(*stream, input / stream->Source.nBlockAlign);
    } else {
        // With 8000 Hz source and 16000 Hz destination, both 16-bit stereo, 1600 destination bytes
        // are 400 frames, so 200 source frames or 800 bytes.
        const double ratio = double(stream->Source.nSamplesPerSec) / stream->Destination.nSamplesPerSec;
        *output =
            DWORD(std::ceil(input / stream->Destination.nBlockAlign * ratio)) * stream->Source.nBlockAlign;
    }
    return MMSYSERR_NOERROR;
}

MMRESULT acmStreamPrepareHeader(HACMSTREAM stream, ACMSTREAMHEADER* header, DWORD) {
    if (!StreamValid(stream)) return MMSYSERR_INVALHANDLE;
    if (!header || header->cbStruct < sizeof(ACMSTREAMHEADER) || !header->pbSrc || !header->pbDst)
        return MMSYSERR_INVALPARAM;
    // Nothing is locked or allocated; the flag records that the buffer pointers were checked, and
    // acmStreamConvert relies on it instead of testing them again.
    header->fdwStatus |= ACMSTREAMHEADER_STATUSF_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT acmStreamUnprepareHeader(HACMSTREAM stream, ACMSTREAMHEADER* header, DWORD) {
    if (!StreamValid(stream)) return MMSYSERR_INVALHANDLE;
    if (!header) return MMSYSERR_INVALPARAM;
    if (!(header->fdwStatus & ACMSTREAMHEADER_STATUSF_PREPARED)) return ACMERR_UNPREPARED;
    header->fdwStatus &= ~ACMSTREAMHEADER_STATUSF_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT acmStreamConvert(HACMSTREAM stream, ACMSTREAMHEADER* header, DWORD) {
    if (!StreamValid(stream)) return MMSYSERR_INVALHANDLE;
    if (!header) return MMSYSERR_INVALPARAM;
    if (!(header->fdwStatus & ACMSTREAMHEADER_STATUSF_PREPARED)) return ACMERR_UNPREPARED;
    TAcmStream& s = *stream;
    // Cleared first, so a conversion that fails leaves the header without the done mark.
    header->fdwStatus &= ~ACMSTREAMHEADER_STATUSF_DONE;
    // Whole source frames only, and no more than the destination can take.
    DWORD frames = header->cbSrcLength / s.Source.nBlockAlign;
    // Cuts the input by a quarter until its output fits. With 4-byte frames, no resampler and 2400
    // bytes of room, 1000 frames become 750 and then 562, which need 2248 bytes. One frame becomes
    // 0, so the loop ends even if nothing fits; cbSrcLengthUsed below is taken from the reduced
    // count.
    while (frames > 0 && OutputBytes(s, frames) > header->cbDstLength)
        frames = frames * 3 / 4;
    ToFloat(s.Source, header->pbSrc, frames, s.In);
    MapChannels(s.In, s.Source.nChannels, s.Destination.nChannels, s.Mapped);
    const std::vector<float>* result = &s.Mapped;
    if (s.Resampler) {
        // The whole destination buffer is offered, in complete frames, so that samples held from
        // earlier blocks can come out too.
        const std::size_t capacity = header->cbDstLength / s.Destination.nBlockAlign;
        s.Out.resize(capacity * s.Destination.nChannels);
        std::size_t used = 0, made = 0;
        soxr_error_t error =
            soxr_process(s.Resampler, s.Mapped.data(), frames, &used, s.Out.data(), capacity, &made);
        if (error) return MMSYSERR_ERROR;
        // The resampler may deliver fewer frames than there is room for, even none at first, so
        // the buffer is cut to what was really made before it is written out.
        s.Out.resize(made * s.Destination.nChannels);
        result = &s.Out;
    }
    FromFloat(s.Destination, *result, header->pbDst);
    header->cbSrcLengthUsed = frames * s.Source.nBlockAlign;
    // Counted from the samples written: 882 stereo samples are 441 frames, or 1764 bytes in 16
    // bits.
    header->cbDstLengthUsed = DWORD(result->size() / s.Destination.nChannels) * s.Destination.nBlockAlign;
    header->fdwStatus |= ACMSTREAMHEADER_STATUSF_DONE;
    return MMSYSERR_NOERROR;
}

MMRESULT acmStreamReset(HACMSTREAM stream, DWORD) {
    if (!StreamValid(stream)) return MMSYSERR_INVALHANDLE;
    // Drops the samples still held, so the next block starts a new signal with the same settings.
    // A stream without a resampler keeps no signal between blocks.
    if (stream->Resampler) soxr_clear(stream->Resampler);
    return MMSYSERR_NOERROR;
}

MMRESULT acmStreamClose(HACMSTREAM stream, DWORD) {
    if (!StreamValid(stream)) return MMSYSERR_INVALHANDLE;
    {
        // Taken only after StreamValid has returned, because that locks the same non-recursive
        // mutex. The handle leaves the set before the object is deleted, so later calls with it
        // are refused.
        std::lock_guard lock(StreamsLock);
        Streams().erase(stream);
    }
    delete stream;
    return MMSYSERR_NOERROR;
}

// Each flag keeps one field of `destination`; the others are taken from `source`. From 44100 Hz
// 16-bit stereo, with the channel flag and 1 channel asked for, the suggestion is 44100 Hz 16-bit
// mono.
MMRESULT acmFormatSuggest(HACMDRIVER driver, const WAVEFORMATEX* source, WAVEFORMATEX* destination,
                          DWORD size, DWORD flags) {
    if (!source || !destination || size < sizeof(WAVEFORMATEX)) return MMSYSERR_INVALPARAM;
    if (driver && driver != &PcmDriver) return MMSYSERR_INVALHANDLE;
    if ((flags & ACM_FORMATSUGGESTF_WFORMATTAG) && destination->wFormatTag != WAVE_FORMAT_PCM)
        return ACMERR_NOTPOSSIBLE;
    if (!IsPcm(*source)) return ACMERR_NOTPOSSIBLE;
    const WORD channels = (flags & ACM_FORMATSUGGESTF_NCHANNELS) ? destination->nChannels : source->nChannels;
    const DWORD rate =
        (flags & ACM_FORMATSUGGESTF_NSAMPLESPERSEC) ? destination->nSamplesPerSec : source->nSamplesPerSec;
    const WORD bits =
        (flags & ACM_FORMATSUGGESTF_WBITSPERSAMPLE) ? destination->wBitsPerSample : source->wBitsPerSample;
    const WAVEFORMATEX suggestion = Pcm(rate, channels, bits);
    // Fields kept from the caller may be outside the driver's limits, such as 6 channels;
    // `destination` is then left as it was.
    if (!IsPcm(suggestion)) return ACMERR_NOTPOSSIBLE;
    *destination = suggestion;
    return MMSYSERR_NOERROR;
}

MMRESULT acmDriverEnum(ACMDRIVERENUMCB callback, DWORD_PTR instance, DWORD) {
    if (!callback) return MMSYSERR_INVALPARAM;
    // There is one driver, so the callback runs once and its return value has no effect.
    callback(&PcmDriver, instance, ACMDRIVERDETAILS_SUPPORTF_CONVERTER | ACMDRIVERDETAILS_SUPPORTF_LOCAL);
    return MMSYSERR_NOERROR;
}

MMRESULT acmDriverDetails(HACMDRIVERID driverId, ACMDRIVERDETAILS* details, DWORD) {
    if (driverId != &PcmDriver) return MMSYSERR_INVALHANDLE;
    if (!details) return MMSYSERR_INVALPARAM;
    *details = ACMDRIVERDETAILS{};
    details->fdwSupport = ACMDRIVERDETAILS_SUPPORTF_CONVERTER | ACMDRIVERDETAILS_SUPPORTF_LOCAL;
    // PCM is the only tag, in step with acmFormatEnum.
    details->cFormatTags = 1;
    std::strcpy(details->szShortName, "PCM Converter");
    std::strcpy(details->szLongName, "PCM sample rate, size and channel converter");
    std::strcpy(details->szCopyright, "OLVA Audio Editor");
    std::strcpy(details->szLicensing, "");
    std::strcpy(details->szFeatures, "Converts PCM between rates, 8 and 16 bits, mono and stereo.");
    return MMSYSERR_NOERROR;
}

// Opening hands out the driver's own address and keeps no count, so any number of opens share one
// object and closing only checks the handle.
MMRESULT acmDriverOpen(HACMDRIVER* driver, HACMDRIVERID driverId, DWORD) {
    if (driverId != &PcmDriver) return MMSYSERR_INVALHANDLE;
    if (!driver) return MMSYSERR_INVALPARAM;
    *driver = &PcmDriver;
    return MMSYSERR_NOERROR;
}

MMRESULT acmDriverClose(HACMDRIVER driver, DWORD) {
    return driver == &PcmDriver ? MMSYSERR_NOERROR : MMSYSERR_INVALHANDLE;
}

MMRESULT acmMetrics(HACMOBJ object, UINT metric, void* value) {
    if (!value) return MMSYSERR_INVALPARAM;
    if (object != static_cast<void*>(&PcmDriver)) return MMSYSERR_INVALHANDLE;
    DWORD answer = 0;
    if (metric == ACM_METRIC_MAX_SIZE_FORMAT)
        answer = sizeof(WAVEFORMATEX);
    else if (metric == ACM_METRIC_DRIVER_PRIORITY)
        answer = 1;
    else
        return MMSYSERR_NOTSUPPORTED;
    // `value` is untyped: the caller must provide room for a DWORD, at any alignment.
    std::memcpy(value, &answer, sizeof answer);
    return MMSYSERR_NOERROR;
}

// Reports 5 rates * 2 sizes * 2 channel counts = 20 formats. The same `details` and `pwfx` buffer
// are rewritten for each one, so a callback must copy what it wants to keep.
MMRESULT acmFormatEnum(HACMDRIVER driver, ACMFORMATDETAILS* details, ACMFORMATENUMCB callback,
                       DWORD_PTR instance, DWORD) {
    if (driver != &PcmDriver) return MMSYSERR_INVALHANDLE;
    if (!details || !callback || !details->pwfx || details->cbwfx < sizeof(WAVEFORMATEX))
        return MMSYSERR_INVALPARAM;
    // Tag 0 asks for every tag. A tag other than PCM has no formats here, which counts as success
    // without a callback.
    if (details->dwFormatTag != 0 && details->dwFormatTag != WAVE_FORMAT_PCM) return MMSYSERR_NOERROR;
    DWORD index = 0;
    for (DWORD rate : ListedRates) {
        for (WORD bits : {WORD(8), WORD(16)}) {
            for (WORD channels : {WORD(1), WORD(2)}) {
                *details->pwfx = Pcm(rate, channels, bits);
                // Channels change fastest, then sizes, then rates: 11025 Hz, 16 bits, stereo has
                // index 4 + 3 = 7.
                details->dwFormatIndex = index++;
                details->dwFormatTag = WAVE_FORMAT_PCM;
                details->fdwSupport = ACMDRIVERDETAILS_SUPPORTF_CONVERTER;
                // The remainder is padded to three digits, so 22050 reads "22.050" and not
                // "22.50".
                std::snprintf(details->szFormat, sizeof details->szFormat, "%u.%03u kHz, %u Bit, %s",
                              unsigned(rate / 1000), unsigned(rate % 1000), unsigned(bits),
                              channels == 1 ? "Mono" : "Stereo");
                // A callback that returns false ends the listing early, and that is still a
                // success.
                if (!callback(&PcmDriver, details, instance, ACMDRIVERDETAILS_SUPPORTF_CONVERTER))
                    return MMSYSERR_NOERROR;
            }
        }
    }
    return MMSYSERR_NOERROR;
}
