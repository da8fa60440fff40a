// MP3 writer over libmp3lame: constant bit rate, presets, variable rate by quality or average rate,
// channel modes, XING/LAME header and frame checksums; ID3 tags (version 2 at the start, 1 at the end).
#include "audio/AudioEncoder.h"
#include "audio/AudioError.h"
#include "audio/ExactLength.h"
#include "audio/Mp3InfoFrame.h"
#include "audio/MpegFrameHeader.h"
#include "platform/rtl/CodePages.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace mp3_encoder_detail {

MPEG_mode ModeOf(int channelMode, int channels) {
    if (channels == 1) return MONO;
    switch (channelMode) {
    case 2:
        return JOINT_STEREO;
    case 4:
        return DUAL_CHANNEL;
    default:
        return STEREO;
    }
}

class TMp3Encoder final : public TAudioEncoder {
public:
    TMp3Encoder(const TOutputFormat& f, const TEncoderTarget& target, const TAudioTags& tags)
        : FTarget(target) {
        // A constructor that fails runs no destructor: what was made so far is released here.
        try {
            Start(f, target.Path, tags);
        } catch (...) {
            Release();
            throw;
        }
    }
    ~TMp3Encoder() override { Release(); }

    void Write(const float* in, std::int64_t frames) override {
        constexpr std::int64_t chunk = 8192;
        for (std::int64_t done = 0; done < frames; done += chunk) {
            int n = int(std::min(chunk, frames - done));
            FOut.resize(std::size_t(1.25 * n + 7200));
            const float* p = in + done * FChannels;
            int bytes =
                FChannels == 2
                    ? lame_encode_buffer_interleaved_ieee_float(FLame, p, n, FOut.data(), int(FOut.size()))
                    : lame_encode_buffer_ieee_float(FLame, p, p, n, FOut.data(), int(FOut.size()));
            if (bytes < 0) throw EAudioError("The MP3 encoder failed.");
            PutSound(FOut.data(), std::size_t(bytes));
        }
        FFrames += frames;
    }

    void Finish() override {
        // The encoder pads even no sound to a whole frame and heads it with a header that counts none;
        // readers refuse such a file, so it is not written (the file that was there stays).
        if (FFrames == 0) ThrowWriteError(FTarget, "an MP3 file cannot hold a sound of no length");
        FOut.resize(7200);
        int bytes = lame_encode_flush(FLame, FOut.data(), int(FOut.size()));
        if (bytes < 0) throw EAudioError("The MP3 encoder failed.");
        PutSound(FOut.data(), std::size_t(bytes));
        unsigned char v1[128];
        std::size_t v1Size = lame_get_id3v1_tag(FLame, v1, sizeof v1);
        Put(v1, v1Size);
        // The XING/LAME frame at the start now gets its final contents.
        std::vector<unsigned char> frame =
            FOwnInfoFrame ? OwnInfoFrame()
                          : std::vector<unsigned char>(lame_get_lametag_frame(FLame, nullptr, 0));
        if (!FOwnInfoFrame && !frame.empty()) {
            lame_get_lametag_frame(FLame, frame.data(), frame.size());
            CountWrittenFrames(frame);
        }
        if (!frame.empty() && lame_get_bWriteVbrTag(FLame)) {
            if (std::fseek(FFile, FAudioStart, SEEK_SET) != 0) Fail();
            Put(frame.data(), frame.size());
        }
        if (FLengthInTag) PutLengthInTag();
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
        FLame = lame_init();
        if (!FLame) throw EAudioError("Cannot start the MP3 encoder.");
        lame_set_in_samplerate(FLame, shape.SampleRate);
        lame_set_out_samplerate(FLame, shape.SampleRate);
        lame_set_num_channels(FLame, FChannels);
        bool xing = true;
        if (!f.UseLameSettings) {
            lame_set_VBR(FLame, vbr_off);
            lame_set_brate(FLame, f.Mp3BitRate);
            lame_set_mode(FLame, ModeOf(f.Mp3ChannelMode, FChannels));
        } else if (f.Lame.UsePreset) {
            auto p = mp3_presets::Get(f.Lame.Preset);
            lame_set_VBR(FLame, vbr_off);
            lame_set_brate(FLame, p.BitRate);
            lame_set_mode(FLame, ModeOf(p.ChannelMode, FChannels));
        } else {
            const TLameSettings& s = f.Lame;
            lame_set_mode(FLame, ModeOf(s.ChannelMode, FChannels));
            if (s.BitRateMode == 4) {
                lame_set_VBR(FLame, vbr_abr);
                lame_set_VBR_mean_bitrate_kbps(FLame, s.AverageBitRate);
            } else {
                lame_set_VBR(FLame, vbr_mtrh);
                lame_set_VBR_quality(FLame, float(s.VBRQuality));
            }
            lame_set_VBR_min_bitrate_kbps(FLame, s.MinBitRate);
            lame_set_VBR_max_bitrate_kbps(FLame, s.MaxBitRate);
            lame_set_VBR_hard_min(FLame, 1);
            lame_set_error_protection(FLame, s.Checksum ? 1 : 0);
            xing = s.XingHeader;
        }
        lame_set_bWriteVbrTag(FLame, xing ? 1 : 0);
        lame_set_write_id3tag_automatic(FLame, 0);
        id3tag_init(FLame);
        id3tag_add_v2(FLame);
        SetTag(tags.Title, id3tag_set_title, "TIT2");
        SetTag(tags.Artist, id3tag_set_artist, "TPE1");
        SetTag(tags.Album, id3tag_set_album, "TALB");
        SetTag(tags.Year, id3tag_set_year, "TYER");
        SetTag(tags.Comment, id3tag_set_comment, "COMM");
        if (tags.Genre >= 0) id3tag_set_genre(FLame, std::to_string(tags.Genre).c_str());
        if (lame_init_params(FLame) < 0) throw EAudioError("The MP3 encoder does not accept these settings.");
        // Without the length frame nothing in the stream tells a reader where the sound starts and ends:
        // it opened with the encoder's delay before it and its padding after it, 25 ms later and a frame
        // longer at every save. The ID3 tag says it instead: the frames to cut at the start (the
        // encoder's delay and the decoder's own) and the sound's length, written as zeros until it is
        // known at the end.
        if (!xing) {
            const std::string cut = exact_length::Format(lame_get_encoder_delay(FLame) + DecoderDelay);
            id3tag_set_textinfo_latin1(FLame, "TXXX",
                                       (std::string(exact_length::StartCutKey) + "=" + cut).c_str());
            id3tag_set_textinfo_latin1(
                FLame, "TXXX", (std::string(exact_length::Key) + "=" + exact_length::Format(0)).c_str());
        }
        FFile = std::fopen(path.c_str(), "wb");
        if (!FFile) Fail();
        FTag.resize(lame_get_id3v2_tag(FLame, nullptr, 0));
        if (!FTag.empty()) {
            lame_get_id3v2_tag(FLame, FTag.data(), FTag.size());
            Put(FTag.data(), FTag.size());
        }
        FAudioStart = std::ftell(FFile);
        FLengthInTag = !xing && LengthInTag() != FTag.end();
    }
    // Where the digits of the sound's length lie in the ID3 tag; its end when it holds none.
    std::vector<unsigned char>::iterator LengthInTag() {
        const std::string field = std::string(exact_length::Key) + '\0';
        const auto at = std::search(FTag.begin(), FTag.end(), field.begin(), field.end());
        if (at == FTag.end() || FTag.end() - at < std::ptrdiff_t(field.size()) + exact_length::Digits)
            return FTag.end();
        return at + std::ptrdiff_t(field.size());
    }
    // Writes the sound's length into the ID3 tag at the start of the file, in the room kept for it.
    void PutLengthInTag() {
        const std::string digits = exact_length::Format(FFrames);
        if (digits.size() != std::size_t(exact_length::Digits)) return; // a sound no MP3 file holds
        std::copy(digits.begin(), digits.end(), LengthInTag());
        if (std::fseek(FFile, 0, SEEK_SET) != 0) Fail();
        Put(FTag.data(), FTag.size());
    }
    // Version 1 tags hold Latin-1 text: the setter writes it there (and into a Latin-1 version 2 frame);
    // text that is not plain ASCII then gets its version 2 frame again in UTF-16, marked as such, so
    // every character survives and readers decode it as what it is.
    void SetTag(const std::string& text, void (*setLatin1)(lame_t, const char*), const char* frame) {
        if (text.empty()) return;
        setLatin1(FLame, Utf8ToCodePage(text, CP_LATIN1).c_str());
        if (std::all_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            return;
        std::u16string wide = u"\uFEFF" + Utf8ToUtf16(text);
        std::vector<unsigned short> units(wide.begin(), wide.end());
        units.push_back(0);
        if (std::string(frame) == "COMM") {
            const unsigned short noDescription[] = {0xFEFF, 0};
            id3tag_set_comment_utf16(FLame, "eng", noDescription, units.data());
        } else {
            id3tag_set_textinfo_utf16(FLame, frame, units.data());
        }
    }
    // The encoder's output of sound. Before its first bytes it is known whether the encoder heads the
    // stream with its own length frame (it adds to its frame table as soon as a frame is out); where it
    // does not, because the frame would not fit at the stream's bit rate, room for one of ours is kept.
    void PutSound(const unsigned char* data, std::size_t size) {
        if (size == 0) return;
        if (FSoundBytes == 0 && lame_get_bWriteVbrTag(FLame) &&
            lame_get_lametag_frame(FLame, nullptr, 0) == 0 && size >= 4 &&
            mp3_info_frame::IsLayer3Header(data)) {
            std::copy_n(data, 4, FFirstHeader);
            const std::size_t room = mp3_info_frame::FrameSize(FFirstHeader);
            if (room > 0) {
                FOwnInfoFrame = true;
                const std::vector<unsigned char> blank(room, 0);
                Put(blank.data(), blank.size());
                FInfoFrameBytes = room;
            }
        }
        Put(data, size);
        WalkFrames(data, size);
        FSoundBytes += size;
        FSoundCrc = mp3_info_frame::Crc16(FSoundCrc, data, size);
    }
    // Our length frame, once the encoder has said how much it delayed and padded the sound.
    std::vector<unsigned char> OwnInfoFrame() const {
        mp3_info_frame::TStream stream;
        std::copy_n(FFirstHeader, 4, stream.FirstHeader);
        stream.BitRateKbps = lame_get_brate(FLame);
        stream.LowpassHz = lame_get_lowpassfreq(FLame);
        stream.Quality = 100 - 10 * lame_get_VBR_q(FLame) - lame_get_quality(FLame);
        stream.Encoder = std::string("LAME") + get_lame_short_version();
        stream.Frames = std::uint32_t(lame_get_frameNum(FLame));
        stream.Bytes = std::uint32_t(FInfoFrameBytes + FSoundBytes);
        stream.Delay = lame_get_encoder_delay(FLame);
        stream.Padding = lame_get_encoder_padding(FLame);
        stream.MusicCrc = FSoundCrc;
        std::vector<unsigned char> frame = mp3_info_frame::Build(stream);
        CountWrittenFrames(frame);
        return frame;
    }
    // For a sound of under about 30 ms the encoder writes one frame more than it counts, and pads by
    // as much less: readers then find sound after where the length frame says the sound ends, and
    // distrust it. The frame count and padding are therefore taken from the frames in the file: all
    // of them decode to delay + sound + padding.
    void CountWrittenFrames(std::vector<unsigned char>& frame) const {
        if (FWalkBroken || FSoundFrameSamples == 0) return;
        // The encoder's own length frame is the first it writes; ours was never part of its output.
        const std::int64_t frames = FSoundFrames - (FOwnInfoFrame ? 0 : 1);
        const std::int64_t padding = frames * FSoundFrameSamples - lame_get_encoder_delay(FLame) - FFrames;
        if (frames <= 0 || frames > std::int64_t(UINT32_MAX)) return;
        mp3_info_frame::SetFramesAndPadding(frame, std::uint32_t(frames),
                                            int(std::clamp<std::int64_t>(padding, -1, 4096)));
    }
    // Follows the frames through the encoder's output (a header may arrive split over two pieces),
    // counting them.
    void WalkFrames(const unsigned char* data, std::size_t size) {
        for (std::size_t i = 0; i < size && !FWalkBroken;) {
            if (FSkip > 0) {
                const std::size_t n = std::min(FSkip, size - i);
                FSkip -= n, i += n;
                continue;
            }
            FHeader[FHeaderBytes++] = data[i++];
            if (FHeaderBytes < 4) continue;
            FHeaderBytes = 0;
            const std::optional<TMpegFrameHeader> h = ParseMpegFrameHeader(FHeader);
            if (!h || h->Layer != 3 || h->FrameBytes < 4) {
                FWalkBroken = true; // the count is left to the encoder
                break;
            }
            ++FSoundFrames;
            FSoundFrameSamples = h->Version == 3 ? 1152 : 576;
            FSkip = h->FrameBytes - 4;
        }
    }
    void Release() {
        if (FLame) lame_close(FLame);
        if (FFile) std::fclose(FFile);
    }
    [[noreturn]] void Fail() const { ThrowWriteError(FTarget, errno); }
    void Put(const void* data, std::size_t size) {
        if (size && std::fwrite(data, 1, size, FFile) != size) Fail();
    }
    // Frames the decoder's filter banks put before the encoder's first sample.
    static constexpr int DecoderDelay = 529;
    TEncoderTarget FTarget;
    int FChannels = 2;
    std::vector<unsigned char> FTag; // the ID3 version 2 tag at the start of the file
    bool FLengthInTag = false;       // the length goes into it at the end (no length frame)
    lame_global_flags* FLame = nullptr;
    std::FILE* FFile = nullptr;
    long FAudioStart = 0;
    std::int64_t FFrames = 0;
    std::vector<unsigned char> FOut;
    // Where the encoder leaves out its length frame, ours takes its place (Mp3InfoFrame.h).
    bool FOwnInfoFrame = false;
    unsigned char FFirstHeader[4] = {};
    std::size_t FInfoFrameBytes = 0;
    std::size_t FSoundBytes = 0;
    std::uint16_t FSoundCrc = 0;
    // The frames of sound the encoder wrote, counted as they went out.
    std::int64_t FSoundFrames = 0;
    int FSoundFrameSamples = 0;
    unsigned char FHeader[4] = {};
    std::size_t FHeaderBytes = 0, FSkip = 0;
    bool FWalkBroken = false;
};

} // namespace mp3_encoder_detail

std::unique_ptr<TAudioEncoder> MakeMp3Encoder(const TOutputFormat& format, const TEncoderTarget& target,
                                              const TAudioTags& tags) {
    return std::make_unique<mp3_encoder_detail::TMp3Encoder>(format, target, tags);
}
