// OGG Vorbis writer over libvorbisenc: an average bit rate or a quality level; tags as comments.
#include "audio/AudioEncoder.h"
#include "audio/AudioError.h"
#include "audio/AudioText.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>

namespace ogg_encoder_detail {

// Turns interleaved float frames into Vorbis packets, packs these into Ogg pages and writes the
// pages to the file. The constructor has the headers written already, so Write may follow at once;
// Finish must come last, since the destructor only frees and closes and does not encode what the
// library still holds.
class TOggEncoder final : public TAudioEncoder {
public:
    TOggEncoder(const TOutputFormat& f, const TEncoderTarget& target, const TAudioTags& tags)
        : FTarget(target) {
        // A constructor that fails runs no destructor: what was made so far is released here.
        try {
            Start(f, target.Path, tags);
        } catch (...) {
            Release();
            throw;
        }
    }
    ~TOggEncoder() override { Release(); }

    void Write(const float* in, std::int64_t frames) override {
        constexpr std::int64_t chunk = 4096;
        // With 0 frames the loop does not run, which matters: telling the library that 0 frames
        // were written would end the stream. 10,000 frames go in as 4,096, 4,096 and 1,808.
        for (std::int64_t done = 0; done < frames; done += chunk) {
            int n = int(std::min(chunk, frames - done));
            float** buffer = vorbis_analysis_buffer(&FDsp, n);
            // The library wants one array per channel: in stereo, frame 2 of the second chunk
            // takes its right sample from in[(4096 + 2) * 2 + 1].
            for (int i = 0; i < n; ++i)
                for (int c = 0; c < FChannels; ++c)
                    buffer[c][i] = in[(done + i) * FChannels + c];
            vorbis_analysis_wrote(&FDsp, n);
            Drain();
        }
    }

    void Finish() override {
        // Zero frames mark the end of the sound, so that Drain gets the last blocks and a packet
        // with the end flag.
        vorbis_analysis_wrote(&FDsp, 0);
        Drain();
        // Closing writes out what stdio still buffers, so a full disk may show only here. The
        // handle is gone even on failure, hence the null before Fail: Release must not close it
        // again.
        if (std::fclose(FFile) != 0) {
            FFile = nullptr;
            Fail();
        }
        FFile = nullptr;
    }

private:
    void Start(const TOutputFormat& f, const std::string& path, const TAudioTags& tags) {
        TEncodedShape shape = EncodedShape(f);
        FChannels = shape.Channels;
        vorbis_info_init(&FInfo);
        FInfoReady = true;
        // A negative quality selects the average bit rate, with -1 leaving the maximum and minimum
        // open. Otherwise tenths of a percent become the library's scale: 500 gives 0.5, and the
        // message below calls it 50%.
        int rc = f.OggQuality < 0 ? vorbis_encode_init(&FInfo, FChannels, shape.SampleRate, -1,
                                                       long(f.OggBitRate) * 1000, -1)
                                  : vorbis_encode_init_vbr(&FInfo, FChannels, shape.SampleRate,
                                                           std::clamp(f.OggQuality, 0, 1000) / 1000.0f);
        if (rc != 0)
            throw EAudioError("The OGG encoder does not accept " +
                              (f.OggQuality < 0
                                   ? "an average bit rate of " + std::to_string(f.OggBitRate) + " kbps"
                                   : "quality " + std::to_string(f.OggQuality / 10) + "%") +
                              " at " + audio_text::Thousands(shape.SampleRate) + " Hz with " +
                              std::to_string(FChannels) + (FChannels == 1 ? " channel." : " channels."));
        vorbis_comment_init(&FComment);
        auto add = [&](const char* key, const std::string& value) {
            if (!value.empty()) vorbis_comment_add_tag(&FComment, key, value.c_str());
        };
        add("TITLE", tags.Title);
        add("ARTIST", tags.Artist);
        add("ALBUM", tags.Album);
        add("DATE", tags.Year);
        add("COMMENT", tags.Comment);
        add("GENRE", audio_genres::Name(tags.Genre));
        vorbis_analysis_init(&FDsp, &FInfo);
        vorbis_block_init(&FDsp, &FBlock);
        std::random_device seed;
        // A random serial number, masked to 31 bits to stay non-negative, makes it unlikely that
        // files joined end to end share one.
        ogg_stream_init(&FStream, int(seed() & 0x7FFFFFFF));
        // Set only once all four structures are initialised, because Release clears them together.
        FStarted = true;
        FFile = std::fopen(path.c_str(), "wb");
        if (!FFile) Fail();
        ogg_packet header, comments, code;
        vorbis_analysis_headerout(&FDsp, &FComment, &header, &comments, &code);
        ogg_stream_packetin(&FStream, &header);
        ogg_stream_packetin(&FStream, &comments);
        ogg_stream_packetin(&FStream, &code);
        ogg_page page;
        // Flushing forces out pages that are not full, so the sound's first packet starts on a
        // fresh page, as Vorbis requires.
        while (ogg_stream_flush(&FStream, &page))
            PutPage(page);
    }
    void Release() {
        if (FStarted) {
            ogg_stream_clear(&FStream);
            vorbis_block_clear(&FBlock);
            vorbis_dsp_clear(&FDsp);
            vorbis_comment_clear(&FComment);
        }
        // Cleared after the others, as the encoder state refers to it.
        if (FInfoReady) vorbis_info_clear(&FInfo);
        if (FFile) std::fclose(FFile);
    }
    // Takes the reason from errno, so nothing that may change errno should come between the failed
    // call and this one.
    [[noreturn]] void Fail() const { ThrowWriteError(FTarget, errno); }
    void PutPage(const ogg_page& page) {
        if (std::fwrite(page.header, 1, std::size_t(page.header_len), FFile) !=
                std::size_t(page.header_len) ||
            std::fwrite(page.body, 1, std::size_t(page.body_len), FFile) != std::size_t(page.body_len))
            Fail();
    }
    void Drain() {
        // Runs until the library needs more input; a block may yield no packet yet, as the bit
        // rate control can hold it back.
        while (vorbis_analysis_blockout(&FDsp, &FBlock) == 1) {
            vorbis_analysis(&FBlock, nullptr);
            vorbis_bitrate_addblock(&FBlock);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&FDsp, &packet)) {
                ogg_stream_packetin(&FStream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&FStream, &page))
                    PutPage(page);
                // The last page is seldom full, so it is flushed out.
                if (packet.e_o_s)
                    while (ogg_stream_flush(&FStream, &page))
                        PutPage(page);
            }
        }
    }

    TEncoderTarget FTarget;
    int FChannels = 2;
    vorbis_info FInfo{};
    vorbis_comment FComment{};
    vorbis_dsp_state FDsp{};
    vorbis_block FBlock{};
    ogg_stream_state FStream{};
    bool FInfoReady = false, FStarted = false;
    std::FILE* FFile = nullptr;
};

} // namespace ogg_encoder_detail

std::unique_ptr<TAudioEncoder> MakeOggEncoder(const TOutputFormat& format, const TEncoderTarget& target,
                                              const TAudioTags& tags) {
    return std::make_unique<ogg_encoder_detail::TOggEncoder>(format, target, tags);
}
