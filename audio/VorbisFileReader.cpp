#include "audio/VorbisFileReader.h"

#include "audio/AudioError.h"
#include "audio/FrameConverter.h"
#include "audio/OggLinkSerials.h"
#include "audio/OggRestart.h"
#include "audio/VorbisHeaderCheck.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace vorbis_file_detail {

// Vorbis stores the channels of its surround layouts in an order of its own; the converter library
// wants them in the order of its channel masks. `FromVorbis[k]` is the stored channel that goes k-th.
struct TChannelOrder {
    std::uint64_t Mask = 0; // 0: no layout is defined for the count, the stored order stays
    std::array<int, 8> FromVorbis{0, 1, 2, 3, 4, 5, 6, 7};
};

TChannelOrder OrderFor(int channels) {
    switch (channels) {
    case 1:
        return {AV_CH_LAYOUT_MONO, {0}};
    case 2:
        return {AV_CH_LAYOUT_STEREO, {0, 1}};
    case 3: // left, centre, right
        return {AV_CH_LAYOUT_SURROUND, {0, 2, 1}};
    case 4: // front left, front right, rear left, rear right
        return {AV_CH_LAYOUT_QUAD, {0, 1, 2, 3}};
    case 5: // front left, centre, front right, rear left, rear right
        return {AV_CH_LAYOUT_5POINT0_BACK, {0, 2, 1, 3, 4}};
    case 6: // as five, then the low-frequency channel
        return {AV_CH_LAYOUT_5POINT1_BACK, {0, 2, 1, 5, 3, 4}};
    case 7: // front left, centre, front right, side left, side right, rear centre, low frequency
        return {AV_CH_LAYOUT_6POINT1, {0, 2, 1, 6, 5, 3, 4}};
    case 8: // front left, centre, front right, side left, side right, rear left, rear right, low frequency
        return {AV_CH_LAYOUT_7POINT1, {0, 2, 1, 7, 5, 6, 3, 4}};
    default:
        return {};
    }
}

// The file as the library reads it: the whole file, or for a stream that starts over, its headers and then
// everything from the page that starts it over, as though the pages between were not there; songs of a
// chain that repeat an earlier song's serial number with numbers of their own (OggLinkSerials.h).
class TSplicedFile {
public:
    TSplicedFile(std::FILE* file, const TOggRestart& restart, std::vector<TOggPagePatch> patches)
        : FFile(file), FPatches(std::move(patches)) {
        fseeko(file, 0, SEEK_END);
        const std::int64_t size = ftello(file);
        fseeko(file, 0, SEEK_SET);
        if (restart.Found()) {
            FHeadEnd = restart.HeadersEnd;
            FSkipped = restart.RestartAt - restart.HeadersEnd;
        } else {
            FHeadEnd = size;
        }
        FSize = size - FSkipped;
    }
    ~TSplicedFile() { std::fclose(FFile); }
    TSplicedFile(const TSplicedFile&) = delete;
    TSplicedFile& operator=(const TSplicedFile&) = delete;

    static ov_callbacks Callbacks() { return {&ReadFn, &SeekFn, &CloseFn, &TellFn}; }

    std::int64_t Size() const { return FSize; }

    // The bytes [from, to) of the file as the library reads it; the library's place stays where it is.
    std::string Bytes(std::int64_t from, std::int64_t to) {
        std::string bytes;
        if (from < 0 || to <= from) return bytes;
        const std::int64_t at = FAt;
        FAt = from;
        bytes.resize(std::size_t(std::min(to, FSize) - std::min(from, FSize)));
        bytes.resize(ReadFn(bytes.data(), 1, bytes.size(), this));
        FAt = at;
        return bytes;
    }

private:
    std::FILE* FFile;
    std::vector<TOggPagePatch> FPatches;
    std::int64_t FHeadEnd = 0, FSkipped = 0, FSize = 0;
    std::int64_t FAt = 0; // in the spliced file

    static std::size_t ReadFn(void* into, std::size_t size, std::size_t count, void* source) {
        auto& self = *static_cast<TSplicedFile*>(source);
        std::size_t want = size * count, done = 0;
        auto* bytes = static_cast<char*>(into);
        while (done < want && self.FAt < self.FSize) {
            const bool head = self.FAt < self.FHeadEnd;
            const std::int64_t stretchEnd = head ? self.FHeadEnd : self.FSize;
            const std::size_t part =
                std::size_t(std::min<std::int64_t>(std::int64_t(want - done), stretchEnd - self.FAt));
            const std::int64_t from = head ? self.FAt : self.FAt + self.FSkipped;
            if (fseeko(self.FFile, from, SEEK_SET) != 0) break;
            const std::size_t got = std::fread(bytes + done, 1, part, self.FFile);
            ApplyOggPagePatches(self.FPatches, from, bytes + done, got);
            done += got;
            self.FAt += std::int64_t(got);
            if (got < part) break;
        }
        return size > 0 ? done / size : 0;
    }
    static int SeekFn(void* source, ogg_int64_t offset, int whence) {
        auto& self = *static_cast<TSplicedFile*>(source);
        const std::int64_t base = whence == SEEK_CUR ? self.FAt : whence == SEEK_END ? self.FSize : 0;
        if (base + offset < 0) return -1;
        self.FAt = base + offset;
        return 0;
    }
    static int CloseFn(void*) { return 0; } // the owner closes the file
    static long TellFn(void* source) { return long(static_cast<TSplicedFile*>(source)->FAt); }
};

// Errors in a row after which a file that keeps refusing is taken to have ended, so that no file can
// keep a reader going round for ever.
constexpr int MaxErrorsInARow = 1000;

} // namespace vorbis_file_detail

struct TVorbisFileReader::TImpl {
    std::string Path;
    std::unique_ptr<vorbis_file_detail::TSplicedFile> Source;
    bool StartsOver = false;
    OggVorbis_File File{};
    bool FileOpen = false;
    int Rate = 0, SourceChannels = 0, OutChannels = 0, BitRate = 0;
    double FoldHeadroom = 1.0; // of the first song's fold, as the frame converter's
    std::int64_t Length = 0;

    // The stream whose samples are being converted, and how.
    int Link = -1;
    int LinkChannels = 0;
    bool Direct = false; // already in the wanted rate and channels, in an order that needs no change
    SwrContext* Swr = nullptr;
    vorbis_file_detail::TChannelOrder Order;

    std::vector<float> Pending; // converted; [PendingStart, end) not yet handed out
    std::size_t PendingStart = 0;
    bool Ended = false;
    int Errors = 0, ErrorsInARow = 0;

    ~TImpl() {
        if (Swr) swr_free(&Swr);
        if (FileOpen) ov_clear(&File);
    }

    [[noreturn]] void Fail(const std::string& why) const {
        throw EAudioError("Cannot open \"" + Path + "\": " + why);
    }

    void Open(const std::string& path) {
        Path = path;
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (!file) Fail("the file is damaged or its format is not supported");
        const TOggRestart restart = FindOggRestart(path);
        StartsOver = restart.Found();
        Source =
            std::make_unique<vorbis_file_detail::TSplicedFile>(file, restart, RenumberRepeatedSerials(path));
        if (ov_open_callbacks(Source.get(), &File, nullptr, 0,
                              vorbis_file_detail::TSplicedFile::Callbacks()) != 0)
            Fail("the file is damaged or its format is not supported");
        FileOpen = true;
        const vorbis_info* first = ov_info(&File, 0);
        if (!first || first->channels <= 0 || first->rate <= 0)
            Fail("the file is damaged or its format is not supported");
        // Each song's headers, between the page that begins it and its first page of sound, are shown to
        // the general reader's decoder before this library decodes a packet with them.
        if (File.offsets == nullptr || File.dataoffsets == nullptr || File.serialnos == nullptr)
            Fail("the file is damaged or its format is not supported");
        for (int link = 0; link < ov_streams(&File); ++link) {
            const std::string pages = Source->Bytes(File.offsets[link], File.dataoffsets[link]);
            const auto serial = std::uint32_t(File.serialnos[link]);
            if (!vorbis_header_check::Acceptable(vorbis_header_check::HeaderPackets(pages, serial)))
                Fail("the file is damaged or its format is not supported");
        }
        Rate = int(first->rate);
        SourceChannels = first->channels;
        OutChannels = SourceChannels == 1 ? 1 : 2;
        AVChannelLayout layout{};
        if (const std::uint64_t mask = vorbis_file_detail::OrderFor(SourceChannels).Mask; mask != 0)
            av_channel_layout_from_mask(&layout, mask);
        else
            av_channel_layout_default(&layout, SourceChannels);
        FoldHeadroom = FoldHeadroomOf(layout, OutChannels);
        av_channel_layout_uninit(&layout);
        const long average = ov_bitrate(&File, -1);
        BitRate = first->bitrate_nominal > 0 ? int(first->bitrate_nominal) : average > 0 ? int(average) : 0;
        // Opening a chain of short songs (a few pages each) can leave the library at the start of the
        // second one, so that the first is never read: it is sent back to the start.
        if (ov_streams(&File) > 1 && ov_raw_seek(&File, 0) != 0)
            Fail("the file is damaged or its format is not supported");
        // A granule position may be anything in a damaged file: no stream holds more frames than a few
        // thousand a byte, and the sum is kept to that.
        const std::int64_t most = Source->Size() * 8192;
        for (int link = 0; link < ov_streams(&File); ++link) {
            const vorbis_info* info = ov_info(&File, link);
            const ogg_int64_t frames = std::min<ogg_int64_t>(ov_pcm_total(&File, link), most);
            if (info && info->rate > 0 && frames > 0)
                Length = std::int64_t(std::min(double(most), double(Length) + double(frames) * double(Rate) /
                                                                                  double(info->rate)));
        }
    }

    void StartLink(int link) {
        Flush();
        Link = link;
        const vorbis_info* info = ov_info(&File, link);
        LinkChannels = info ? info->channels : 0;
        const int linkRate = info ? int(info->rate) : 0;
        if (LinkChannels <= 0 || linkRate <= 0)
            throw EAudioError("Cannot read \"" + Path + "\": a song is damaged");
        Order = vorbis_file_detail::OrderFor(LinkChannels);
        Direct = LinkChannels == OutChannels && linkRate == Rate && LinkChannels <= 2;
        if (Direct) return;
        AVChannelLayout in{}, out{};
        if (Order.Mask != 0)
            av_channel_layout_from_mask(&in, Order.Mask);
        else
            av_channel_layout_default(&in, LinkChannels);
        av_channel_layout_default(&out, OutChannels);
        int rc = swr_alloc_set_opts2(&Swr, &out, AV_SAMPLE_FMT_FLT, Rate, &in, AV_SAMPLE_FMT_FLTP, linkRate,
                                     0, nullptr);
        av_channel_layout_uninit(&in);
        av_channel_layout_uninit(&out);
        // Channels folded into fewer are scaled so that full-scale channels stay within full scale; a song
        // of one channel among songs of two, or the other way round, is mixed as the engine mixes them.
        if (rc >= 0 && LinkChannels > 2) rc = av_opt_set_double(Swr, "rematrix_maxval", 1.0, 0);
        if (rc >= 0) rc = SetPlainChannelMix(Swr, LinkChannels, OutChannels);
        if (rc < 0 || swr_init(Swr) < 0) {
            if (Swr) swr_free(&Swr);
            throw EAudioError("Cannot read \"" + Path + "\": a song's sample format is not supported");
        }
    }

    float* Grow(std::size_t frames) {
        if (PendingStart > 0) {
            Pending.erase(Pending.begin(), Pending.begin() + std::ptrdiff_t(PendingStart));
            PendingStart = 0;
        }
        const std::size_t base = Pending.size();
        Pending.resize(base + frames * std::size_t(OutChannels));
        return Pending.data() + base;
    }

    // Runs `count` frames (none at the end of a stream, to drain what the converter holds) through the
    // converter into the pending samples.
    void ThroughConverter(const float* const* planes, int count) {
        const int room = swr_get_out_samples(Swr, count);
        if (room <= 0) return;
        float* out = Grow(std::size_t(room));
        auto* outPlanes = reinterpret_cast<std::uint8_t*>(out);
        const int made = swr_convert(
            Swr, &outPlanes, room,
            const_cast<const std::uint8_t**>(reinterpret_cast<const std::uint8_t* const*>(planes)), count);
        Pending.resize(Pending.size() - std::size_t(room - std::max(made, 0)) * std::size_t(OutChannels));
    }

    void Flush() {
        if (!Swr) return;
        ThroughConverter(nullptr, 0);
        swr_free(&Swr);
    }

    void Convert(float** pcm, int count) {
        if (Direct) {
            float* out = Grow(std::size_t(count));
            for (int c = 0; c < OutChannels; ++c)
                for (int i = 0; i < count; ++i)
                    out[std::size_t(i) * std::size_t(OutChannels) + std::size_t(c)] = pcm[c][i];
            return;
        }
        std::array<const float*, 8> ordered{};
        std::vector<const float*> many;
        const float* const* planes = nullptr;
        if (Order.Mask != 0) {
            for (int k = 0; k < LinkChannels; ++k)
                ordered[std::size_t(k)] = pcm[Order.FromVorbis[std::size_t(k)]];
            planes = ordered.data();
        } else {
            many.assign(pcm, pcm + LinkChannels);
            planes = many.data();
        }
        ThroughConverter(planes, count);
    }

    // Decodes one more piece of the file into the pending samples.
    void DecodeMore() {
        float** pcm = nullptr;
        int link = -1;
        const long count = ov_read_float(&File, &pcm, 4096, &link);
        if (count == 0) {
            Flush();
            Ended = true;
            return;
        }
        if (count < 0) {
            ++Errors;
            if (++ErrorsInARow >= vorbis_file_detail::MaxErrorsInARow) {
                Flush();
                Ended = true;
            }
            return;
        }
        ErrorsInARow = 0;
        if (link != Link) StartLink(link);
        Convert(pcm, int(count));
    }
};

bool TVorbisFileReader::LooksLikeOggVorbis(const std::string& path) {
    unsigned char head[27 + 255 + 7] = {};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    const std::size_t n = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    if (n < 28 || std::memcmp(head, "OggS", 4) != 0 || head[4] != 0 || (head[5] & 2) == 0) return false;
    const std::size_t body = 27 + std::size_t(head[26]);
    return body + 7 <= n && std::memcmp(head + body, "\x01vorbis", 7) == 0;
}

TVorbisFileReader::TVorbisFileReader(const std::string& path) : FImpl(std::make_unique<TImpl>()) {
    FImpl->Open(path);
}

TVorbisFileReader::~TVorbisFileReader() = default;

bool TVorbisFileReader::StartsOver() const {
    return FImpl->StartsOver;
}
int TVorbisFileReader::Links() const {
    return int(ov_streams(&FImpl->File));
}
int TVorbisFileReader::SampleRate() const {
    return FImpl->Rate;
}
int TVorbisFileReader::SourceChannels() const {
    return FImpl->SourceChannels;
}
double TVorbisFileReader::FoldHeadroom() const {
    return FImpl->FoldHeadroom;
}
int TVorbisFileReader::OutChannels() const {
    return FImpl->OutChannels;
}
int TVorbisFileReader::BitRate() const {
    return FImpl->BitRate;
}
std::int64_t TVorbisFileReader::LengthFrames() const {
    return FImpl->Length;
}
int TVorbisFileReader::Errors() const {
    return FImpl->Errors;
}

std::vector<std::pair<std::string, std::string>> TVorbisFileReader::Comments() const {
    std::vector<std::pair<std::string, std::string>> result;
    const vorbis_comment* comments = ov_comment(&FImpl->File, 0);
    if (!comments) return result;
    for (int i = 0; i < comments->comments; ++i) {
        const std::string entry(comments->user_comments[i], std::size_t(comments->comment_lengths[i]));
        const std::size_t equals = entry.find('=');
        if (equals != std::string::npos && equals > 0)
            result.emplace_back(entry.substr(0, equals), entry.substr(equals + 1));
    }
    return result;
}

std::int64_t TVorbisFileReader::Read(float* dst, std::int64_t frames) {
    TImpl& d = *FImpl;
    if (frames <= 0) return 0;
    const std::size_t want = std::size_t(frames) * std::size_t(d.OutChannels);
    while (d.Pending.size() - d.PendingStart < want && !d.Ended)
        d.DecodeMore();
    const std::size_t n = std::min(want, d.Pending.size() - d.PendingStart);
    std::copy_n(d.Pending.begin() + std::ptrdiff_t(d.PendingStart), n, dst);
    d.PendingStart += n;
    return std::int64_t(n) / d.OutChannels;
}
