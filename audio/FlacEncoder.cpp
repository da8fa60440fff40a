// FLAC writer over libFLAC's stream encoder: 16 or 24 bits at a compression level of 0 to 8. The library
// computes the samples' MD5 as they pass and, at the finish, seeks back to write it into the stream's
// header with the exact count of samples, so a checker that decodes the file finds every sample. (libFLAC
// 1.4 encodes on the calling thread only: it has no threads of its own before 1.5.)
#include "audio/AudioEncoder.h"
#include "audio/AudioError.h"
#include "audio/WavSamples.h"

#include <FLAC/stream_encoder.h>

#include <cerrno>
#include <cstdio>
#include <vector>

namespace flac_encoder_detail {

class TFlacEncoder final : public TAudioEncoder {
public:
    TFlacEncoder(const TOutputFormat& f, const TEncoderTarget& target, std::int64_t expectedFrames)
        : FTarget(target), FChannels(f.FlacChannels), FBits(f.FlacBits) {
        FEncoder = FLAC__stream_encoder_new();
        if (!FEncoder) throw EAudioError("Out of memory while writing \"" + FTarget.ShownName + "\".");
        FLAC__stream_encoder_set_channels(FEncoder, unsigned(FChannels));
        FLAC__stream_encoder_set_bits_per_sample(FEncoder, unsigned(FBits));
        FLAC__stream_encoder_set_sample_rate(FEncoder, unsigned(f.FlacSampleRate));
        FLAC__stream_encoder_set_compression_level(FEncoder, unsigned(f.FlacLevel));
        // Room for the seek table of a file of about this length; the count itself is written at the end.
        if (expectedFrames > 0)
            FLAC__stream_encoder_set_total_samples_estimate(FEncoder, FLAC__uint64(expectedFrames));
        FFile = std::fopen(target.Path.c_str(), "wb");
        if (!FFile) {
            const int error = errno;
            FLAC__stream_encoder_delete(FEncoder);
            ThrowWriteError(FTarget, error);
        }
        // Through callbacks of our own, so that the file stays ours and a failed write keeps its reason.
        const FLAC__StreamEncoderInitStatus status =
            FLAC__stream_encoder_init_stream(FEncoder, &WriteBytes, &Seek, &Tell, nullptr, this);
        if (status != FLAC__STREAM_ENCODER_INIT_STATUS_OK) {
            FLAC__stream_encoder_delete(FEncoder);
            std::fclose(FFile);
            throw EAudioError(std::string("The FLAC encoder does not accept these settings: ") +
                              FLAC__StreamEncoderInitStatusString[status] + ".");
        }
    }
    ~TFlacEncoder() override {
        // An encoder deleted unfinished finishes first, writing into a file nobody keeps: what was written
        // is dropped by the caller anyway.
        if (FEncoder) FLAC__stream_encoder_delete(FEncoder);
        if (FFile) std::fclose(FFile);
    }

    void Write(const float* in, std::int64_t frames) override {
        constexpr std::int64_t chunk = 8192;
        FIntegers.resize(std::size_t(chunk) * std::size_t(FChannels));
        for (std::int64_t done = 0; done < frames; done += chunk) {
            const std::int64_t n = std::min(chunk, frames - done);
            FExact &= wav_samples::ToIntegers(in + done * FChannels, FIntegers.data(),
                                              std::size_t(n) * std::size_t(FChannels), FBits);
            if (!FLAC__stream_encoder_process_interleaved(FEncoder, FIntegers.data(), unsigned(n))) Fail();
        }
    }

    void Finish() override {
        // The finish writes the last frames, then the count and the MD5 into the header.
        if (!FLAC__stream_encoder_finish(FEncoder)) Fail();
        FLAC__stream_encoder_delete(FEncoder);
        FEncoder = nullptr;
        const int closed = std::fclose(FFile);
        FFile = nullptr;
        if (closed != 0) ThrowWriteError(FTarget, errno);
    }

    bool ReadsBackAsWritten() const override { return FExact; }

private:
    [[noreturn]] void Fail() const {
        if (FWriteError != 0) ThrowWriteError(FTarget, FWriteError); // a full disk, say
        const FLAC__StreamEncoderState state = FLAC__stream_encoder_get_state(FEncoder);
        ThrowWriteError(FTarget, std::string("the FLAC encoder failed (") +
                                     FLAC__StreamEncoderStateString[state] + ")");
    }
    static FLAC__StreamEncoderWriteStatus WriteBytes(const FLAC__StreamEncoder*, const FLAC__byte buffer[],
                                                     size_t bytes, uint32_t, uint32_t, void* self) {
        auto* encoder = static_cast<TFlacEncoder*>(self);
        if (std::fwrite(buffer, 1, bytes, encoder->FFile) == bytes)
            return FLAC__STREAM_ENCODER_WRITE_STATUS_OK;
        encoder->FWriteError = errno != 0 ? errno : EIO;
        return FLAC__STREAM_ENCODER_WRITE_STATUS_FATAL_ERROR;
    }
    static FLAC__StreamEncoderSeekStatus Seek(const FLAC__StreamEncoder*, FLAC__uint64 offset, void* self) {
        auto* encoder = static_cast<TFlacEncoder*>(self);
        if (::fseeko(encoder->FFile, off_t(offset), SEEK_SET) == 0)
            return FLAC__STREAM_ENCODER_SEEK_STATUS_OK;
        encoder->FWriteError = errno != 0 ? errno : EIO;
        return FLAC__STREAM_ENCODER_SEEK_STATUS_ERROR;
    }
    static FLAC__StreamEncoderTellStatus Tell(const FLAC__StreamEncoder*, FLAC__uint64* offset, void* self) {
        const off_t at = ::ftello(static_cast<TFlacEncoder*>(self)->FFile);
        if (at < 0) return FLAC__STREAM_ENCODER_TELL_STATUS_ERROR;
        *offset = FLAC__uint64(at);
        return FLAC__STREAM_ENCODER_TELL_STATUS_OK;
    }

    TEncoderTarget FTarget;
    int FChannels, FBits;
    FLAC__StreamEncoder* FEncoder = nullptr;
    std::FILE* FFile = nullptr;
    int FWriteError = 0; // the system's reason of a failed write
    std::vector<FLAC__int32> FIntegers;
    bool FExact = true;
};

} // namespace flac_encoder_detail

std::unique_ptr<TAudioEncoder> MakeFlacEncoder(const TOutputFormat& format, const TEncoderTarget& target,
                                               std::int64_t expectedFrames) {
    return std::make_unique<flac_encoder_detail::TFlacEncoder>(format, target, expectedFrames);
}
