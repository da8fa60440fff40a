// Opus writer over libopusenc (with libopus): a bit rate of 6 to 510 kbps, variable or constant, tuned for
// speech or for music. Opus is coded at 48 kHz: the writer brings other rates there (with the engine's
// resampler, soxr) before the frames arrive, and the stream's header tells the rate the sound had, as a
// player that wants it back reads it. libopusenc writes the pre-skip and the end's granule position, so a
// decoder gives out exactly the frames written.
#include "audio/AudioEncoder.h"
#include "audio/AudioError.h"

#include <ogg/ogg.h>
#include <opus/opusenc.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace opus_encoder_detail {

class TOpusEncoder final : public TAudioEncoder {
public:
    TOpusEncoder(const TOutputFormat& f, const TEncoderTarget& target)
        : FTarget(target), FChannels(f.OpusChannels),
          FInputRate(f.OpusInputRate > 0 ? f.OpusInputRate : 48000) {
        FFile = std::fopen(target.Path.c_str(), "wb");
        if (!FFile) ThrowWriteError(FTarget, errno);
        FComments = ope_comments_create();
        if (!FComments) {
            Release();
            throw EAudioError("Out of memory while writing \"" + FTarget.ShownName + "\".");
        }
        const OpusEncCallbacks callbacks{&WritePage, &KeepFileOpen};
        int error = OPE_OK;
        FEncoder = ope_encoder_create_callbacks(&callbacks, this, FComments, 48000, FChannels, 0, &error);
        if (!FEncoder) {
            Release();
            throw EAudioError(std::string("The Opus encoder cannot start: ") + ope_strerror(error) + ".");
        }
        const int rc[] = {
            ope_encoder_ctl(FEncoder, OPUS_SET_BITRATE(f.OpusBitRate * 1000)),
            ope_encoder_ctl(FEncoder, OPUS_SET_VBR(f.OpusConstantRate ? 0 : 1)),
            ope_encoder_ctl(FEncoder, OPUS_SET_SIGNAL(f.OpusSpeech ? OPUS_SIGNAL_VOICE : OPUS_SIGNAL_MUSIC)),
        };
        for (int code : rc)
            if (code != OPE_OK) {
                Release();
                throw EAudioError(std::string("The Opus encoder does not accept these settings: ") +
                                  ope_strerror(code) + ".");
            }
    }
    ~TOpusEncoder() override { Release(); }

    void Write(const float* in, std::int64_t frames) override {
        constexpr std::int64_t chunk = 48000;
        for (std::int64_t done = 0; done < frames; done += chunk) {
            const int n = int(std::min(chunk, frames - done));
            Check(ope_encoder_write_float(FEncoder, in + done * FChannels, n));
            FWritten = true;
        }
    }

    void Finish() override {
        // libopusenc stops the process (an assertion) when it drains a stream it never started: an empty
        // sound starts it with no samples first.
        if (!FWritten) {
            const float none[2] = {0.0f, 0.0f};
            Check(ope_encoder_write_float(FEncoder, none, 0));
        }
        // The last packets, and the end's granule position that trims the last frame to the sound.
        Check(ope_encoder_drain(FEncoder));
        ope_encoder_destroy(FEncoder);
        FEncoder = nullptr;
        const int closed = std::fclose(FFile);
        FFile = nullptr;
        if (closed != 0) ThrowWriteError(FTarget, errno);
    }

private:
    void Check(int rc) const {
        if (FWriteError != 0) ThrowWriteError(FTarget, FWriteError); // a full disk, say
        if (rc != OPE_OK)
            ThrowWriteError(FTarget, std::string("the Opus encoder failed: ") + ope_strerror(rc));
    }
    void Release() {
        if (FEncoder) ope_encoder_destroy(FEncoder);
        FEncoder = nullptr;
        if (FComments) ope_comments_destroy(FComments);
        FComments = nullptr;
        if (FFile) std::fclose(FFile);
        FFile = nullptr;
    }

    // The identification header's page, with the rate the sound had before it was brought to 48 kHz in
    // place of the 48 kHz the encoder was given (its own resampler is not used), the page's checksum
    // made again by libogg.
    void TellInputRate(std::vector<unsigned char>& page) const {
        constexpr std::size_t headerBytes = 27;
        if (page.size() < headerBytes) return;
        const std::size_t bodyAt = headerBytes + page[26];
        if (page.size() < bodyAt + 16 || std::memcmp(&page[bodyAt], "OpusHead", 8) != 0) return;
        for (int i = 0; i < 4; ++i)
            page[bodyAt + 12 + i] = static_cast<unsigned char>(std::uint32_t(FInputRate) >> (8 * i));
        ogg_page view{page.data(), long(bodyAt), page.data() + bodyAt, long(page.size() - bodyAt)};
        ogg_page_checksum_set(&view);
    }
    static int WritePage(void* self, const unsigned char* bytes, opus_int32 length) {
        auto* encoder = static_cast<TOpusEncoder*>(self);
        if (encoder->FWriteError != 0) return 1;
        std::size_t size = std::size_t(length);
        if (!encoder->FHeaderWritten) {
            encoder->FHeaderWritten = true;
            std::vector<unsigned char> page(bytes, bytes + size);
            encoder->TellInputRate(page);
            return encoder->Put(page.data(), size);
        }
        return encoder->Put(bytes, size);
    }
    int Put(const unsigned char* bytes, std::size_t size) {
        if (std::fwrite(bytes, 1, size, FFile) == size) return 0;
        FWriteError = errno != 0 ? errno : EIO;
        return 1;
    }
    static int KeepFileOpen(void*) { return 0; } // the file is closed by Finish, which sees the result

    TEncoderTarget FTarget;
    int FChannels, FInputRate;
    std::FILE* FFile = nullptr;
    OggOpusComments* FComments = nullptr;
    OggOpusEnc* FEncoder = nullptr;
    bool FHeaderWritten = false;
    bool FWritten = false; // frames went to the encoder
    int FWriteError = 0;
};

} // namespace opus_encoder_detail

std::unique_ptr<TAudioEncoder> MakeOpusEncoder(const TOutputFormat& format, const TEncoderTarget& target) {
    return std::make_unique<opus_encoder_detail::TOpusEncoder>(format, target);
}
