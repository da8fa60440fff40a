#include "audio/AudioDecoder.h"

#include "audio/AiffDataExtent.h"
#include "audio/AuDataExtent.h"
#include "audio/AudioError.h"
#include "audio/AudioResampler.h"
#include "audio/AudioText.h"
#include "audio/EndCutCheck.h"
#include "audio/ExactLength.h"
#include "audio/FfmpegLog.h"
#include "audio/FrameConverter.h"
#include "audio/GranuleLength.h"
#include "audio/Mpeg4Gapless.h"
#include "audio/Mpeg4TableCheck.h"
#include "audio/MpegFrameHeader.h"
#include "audio/PatchedFileInput.h"
#include "audio/ProgressPace.h"
#include "audio/SoundDataExtent.h"
#include "audio/VorbisFileReader.h"
#include "audio/W64DataExtent.h"
#include "audio/WaveDataExtent.h"
#include "audio/WaveExtensible.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

namespace decoder_detail {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

std::string Extension(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    return Lower(path.substr(dot));
}

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// A file named as headerless audio that starts like a container is read as that container.
bool HasContainerSignature(const std::string& path) {
    unsigned char head[16] = {};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::size_t n = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    auto starts = [&](const char* magic, std::size_t size) {
        return n >= size && std::memcmp(head, magic, size) == 0;
    };
    static const unsigned char asf[4] = {0x30, 0x26, 0xB2, 0x75};
    return starts("RIFF", 4) || starts("FORM", 4) || starts("OggS", 4) || starts("ID3", 3) ||
           starts("fLaC", 4) || starts("MPCK", 4) || starts("MP+", 3) ||
           (n >= 4 && std::memcmp(head, asf, 4) == 0);
}

// A WAVE file, in the RIFF form or one of its 64-bit forms.
bool IsWaveFile(const std::string& path) {
    unsigned char head[12] = {};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    const std::size_t n = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    return n == sizeof head && IsWaveHead(head);
}

// The frame count of a RIFF WAVE file's "fact" chunk, found among the chunks before its data; -1 when
// the file is no WAV file or has none.
std::int64_t WaveFactFrames(const std::string& path) {
    if (!IsWaveFile(path)) return -1;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return -1;
    std::int64_t frames = -1;
    unsigned char chunk[12] = {};
    // A few dozen chunks at most come before the data in any real file.
    const bool atFirstChunk = std::fseek(file, 12, SEEK_SET) == 0;
    // The 64-bit forms put a count that does not fit in 32 bits in their "ds64" chunk, all ones in "fact".
    std::int64_t wideFrames = -1;
    for (int i = 0; atFirstChunk && i < 64; ++i) {
        if (std::fread(chunk, 1, 8, file) != 8 || std::memcmp(chunk, "data", 4) == 0) break;
        const long size = long(chunk[4] | chunk[5] << 8 | chunk[6] << 16 | std::uint32_t(chunk[7]) << 24);
        if (std::memcmp(chunk, "ds64", 4) == 0 && size >= 24) {
            unsigned char sizes[24];
            if (std::fread(sizes, 1, 24, file) != 24) break;
            wideFrames = 0;
            for (int b = 7; b >= 0; --b)
                wideFrames = wideFrames << 8 | sizes[16 + b];
            if (std::fseek(file, size - 24 + (size & 1), SEEK_CUR) != 0) break;
            continue;
        }
        if (std::memcmp(chunk, "fact", 4) == 0 && size >= 4) {
            if (std::fread(chunk + 8, 1, 4, file) == 4)
                frames =
                    std::int64_t(chunk[8] | chunk[9] << 8 | chunk[10] << 16 | std::uint32_t(chunk[11]) << 24);
            if (frames == 0xFFFFFFFF && wideFrames >= 0) frames = wideFrames;
            break;
        }
        if (std::fseek(file, size + (size & 1), SEEK_CUR) != 0) break;
    }
    std::fclose(file);
    return frames;
}

// The most frames past a stated length that a codec's padding can give: a Vorbis packet gives at most
// 4,096 frames and a WMA frame 2,048; an ADPCM block in a WAV file written by any common tool fewer.
constexpr std::int64_t FrameLimitSlack = 8192;

// The most frames any stream in a file of this size can hold: a packet of a byte or more gives at most
// 8,192 frames (half the largest Vorbis block, with room). A length stated beyond it is not a length.
std::int64_t MostFramesIn(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || info.st_size <= 0) return 0;
    return std::int64_t(info.st_size) * 8192;
}

// The rate an Opus stream's header (its "OpusHead", which the reader hands over as the stream's extra
// data) says the sound had before it was coded at 48 kHz: bytes 12..15, little-endian, after the magic,
// the version, the channel count and the pre-skip. 0 where the header is too short or states none.
int OpusHeadInputRate(const std::uint8_t* head, int size) {
    constexpr int rateAt = 12;
    if (!head || size < rateAt + 4 || std::memcmp(head, "OpusHead", 8) != 0) return 0;
    const std::uint32_t rate = std::uint32_t(head[rateAt]) | std::uint32_t(head[rateAt + 1]) << 8 |
                               std::uint32_t(head[rateAt + 2]) << 16 | std::uint32_t(head[rateAt + 3]) << 24;
    // A rate no sound has is a damaged header's, which states none.
    return rate <= 1000000 ? int(rate) : 0;
}

// Whether the codec keeps every bit of the samples it was given (FLAC, ALAC): such a stream is described,
// and saved again, by the size of its samples rather than by its bit rate.
bool IsLossless(AVCodecID id) {
    for (const AVCodecID lossless :
         {AV_CODEC_ID_FLAC, AV_CODEC_ID_ALAC, AV_CODEC_ID_APE, AV_CODEC_ID_TTA, AV_CODEC_ID_TAK,
          AV_CODEC_ID_SHORTEN, AV_CODEC_ID_MLP, AV_CODEC_ID_TRUEHD})
        if (id == lossless) return true;
    return false;
}

// Whether the file was read by the MPEG-4 (QuickTime) reader: .m4a, .mp4, .mov.
bool IsMpeg4(const AVFormatContext& format) {
    return std::strstr(format.iformat->name, "mp4") != nullptr || std::strstr(format.iformat->name, "mov");
}

// Headerless telephony files: the codec and its settings come from the extension alone; all are
// 8000 Hz mono.
struct THeaderless {
    AVCodecID Codec;
    int BitsPerCodedSample;
};
bool HeaderlessFormat(const std::string& ext, THeaderless& out) {
    if (ext == ".raw")
        out = {AV_CODEC_ID_PCM_S16LE, 16};
    else if (ext == ".vox")
        out = {AV_CODEC_ID_ADPCM_IMA_OKI, 4};
    else if (ext == ".g721" || ext == ".g726")
        out = {AV_CODEC_ID_ADPCM_G726LE, 4};
    else if (ext == ".g723")
        out = {AV_CODEC_ID_ADPCM_G726LE, 3};
    else
        return false;
    return true;
}

std::string TagText(const char* value) {
    return TagTextAsUtf8(value);
}

} // namespace decoder_detail

struct TAudioDecoder::TImpl {
    std::string Path;
    AVFormatContext* Format = nullptr;
    AVCodecContext* Codec = nullptr;
    std::unique_ptr<TFrameConverter> Converter;
    AVPacket* Packet = nullptr;
    AVFrame* Frame = nullptr;
    int StreamIndex = -1;
    // Ogg Vorbis files the general reader refuses or misreads are read by the format's own library.
    std::unique_ptr<TVorbisFileReader> Vorbis;
    // The input of a file whose header is read with a size put right (PatchedFileInput.h); closed after
    // Format.
    std::unique_ptr<TPatchedFileInput> Input;
    // Headerless files are read in chunks straight into the decoder.
    std::FILE* RawFile = nullptr;
    std::int64_t RawBytes = 0;
    int RawChunk = 0;

    int Rate = 0;
    int OutChannels = 2;
    int SourceChannels = 0;
    int Bits = 16;       // the sample size the sound stands for
    int StoredBits = 16; // the sample size the file stores
    int BitRate = 0;
    std::int64_t Length = 0;
    // The exact length a writer stored where the codec pads the end; -1 when none was stored. A header
    // may lie: the length cuts only where the stream's decode ends within FrameLimitSlack frames after
    // it, which is all a codec's padding can give. A stream that goes on further is decoded to its end.
    std::int64_t FrameLimit = -1;
    bool FrameLimitChecked = false;
    // The stream's length is its last granule position, which cuts its end (GranuleLength.h).
    bool EndsByGranule = false;
    // The header states the exact length of the sound (FLAC, ALAC, an MPEG-4 file's edit list): a decode
    // that ends before it read a file cut short.
    bool LengthStated = false;
    std::int64_t Delivered = 0; // frames handed out by Read
    std::string Description;
    std::string CodecName; // FFmpeg's short name of the stream's codec ("flac", "aac"); empty for others
    int OriginalRate = 0;  // the rate an Opus header says the sound had before coding; 0 for others
    // Where the file's stated length was not taken (WaveDataExtent.h), why, for the user.
    std::string LengthNote;
    TAudioTags Tags;
    std::vector<float> Pending; // decoded; [PendingStart, end) not yet handed out
    std::size_t PendingStart = 0;
    // A stream whose rate changes midway (MP3 files joined one after another) is read at the rate it
    // starts with: each part at another rate goes through a resampler of its own, ended with the part.
    std::unique_ptr<TAudioResampler> PartResampler;
    int PartRate = 0;
    std::vector<float> PartFrames, Resampled;
    bool InputDone = false, DecoderDone = false;
    TEndCutCheck EndCuts; // packets read, on their way to the decoder
    // A start cut the file states where the reader does not look (ExactLength.h), and the cut carried on.
    std::int64_t StartCut = 0;
    TStartCutCarry StartCuts;
    bool ReadEnded = false;
    int Errors = 0;

    ~TImpl() {
        Converter.reset();
        if (Codec) avcodec_free_context(&Codec);
        if (Format) avformat_close_input(&Format);
        Input.reset();
        if (Packet) av_packet_free(&Packet);
        if (Frame) av_frame_free(&Frame);
        if (RawFile) std::fclose(RawFile);
    }

    [[noreturn]] void Fail(const std::string& why) const {
        throw EAudioError("Cannot open \"" + Path + "\": " + why);
    }

    void ReadTags(const AVDictionary* dict) {
        auto get = [&](const char* key, std::string& into) {
            if (!into.empty()) return;
            if (AVDictionaryEntry* e = av_dict_get(dict, key, nullptr, 0))
                into = decoder_detail::TagText(e->value);
        };
        get("title", Tags.Title);
        get("artist", Tags.Artist);
        get("album", Tags.Album);
        get("date", Tags.Year);
        get("year", Tags.Year);
        get("comment", Tags.Comment);
        get("ICMT", Tags.Comment);
        std::string genre;
        get("genre", genre);
        if (Tags.Genre < 0 && !genre.empty()) Tags.Genre = audio_genres::Find(genre);
        if (Tags.Year.size() > 4 && std::isdigit(static_cast<unsigned char>(Tags.Year[0])))
            Tags.Year = Tags.Year.substr(0, 4); // a full date keeps its year
    }

    // Layer I and II streams go to the decoder that gives floating-point samples, as Layer III streams
    // do by default: the one that gives whole 16-bit samples rounds them with a running state of its
    // own, which a stretch decoded apart cannot take up where the stretch before left it, and it loses
    // what lies below the 16th bit.
    static const AVCodec* FloatMpegDecoder(AVCodecID id, const AVCodec* chosen) {
        const char* name = id == AV_CODEC_ID_MP1 ? "mp1float" : id == AV_CODEC_ID_MP2 ? "mp2float" : nullptr;
        const AVCodec* floating = name ? avcodec_find_decoder_by_name(name) : nullptr;
        return floating ? floating : chosen;
    }

    void OpenCodec(const AVCodec* codec, const AVCodecParameters* params) {
        Codec = avcodec_alloc_context3(codec);
        if (!Codec) Fail("out of memory");
        if (params && avcodec_parameters_to_context(Codec, params) < 0)
            Fail("the stream parameters are invalid");
        int rc = avcodec_open2(Codec, codec, nullptr);
        // Headers the decoder finds invalid (a damaged Vorbis setup) are a damaged file.
        if (rc == AVERROR_INVALIDDATA) Fail("the file is damaged or its format is not supported");
        if (rc < 0) Fail("the decoder cannot start (" + decoder_detail::AvError(rc) + ")");
    }

    void SetupConverter() {
        SourceChannels = Codec->ch_layout.nb_channels;
        if (SourceChannels <= 0 || Codec->sample_rate <= 0)
            Fail("the file is damaged or its format is not supported");
        Rate = Codec->sample_rate;
        OutChannels = SourceChannels == 1 ? 1 : 2;
        Converter = std::make_unique<TFrameConverter>(*Codec, OutChannels, Path.c_str());
    }

    // What keeps a path from being read as a sound file, said plainly; empty when nothing does.
    static std::string Unreadable(const std::string& path) {
        struct stat info {};
        if (stat(path.c_str(), &info) != 0)
            return errno == ENOENT ? "the file does not exist" : std::strerror(errno);
        if (S_ISDIR(info.st_mode)) return "it is a folder, not a file";
        // A pipe or a device would keep the reader waiting for what it may never give, or give without end.
        if (!S_ISREG(info.st_mode)) return "it is a pipe or a device, not a file";
        if (access(path.c_str(), R_OK) != 0) return std::strerror(errno);
        if (S_ISREG(info.st_mode) && info.st_size == 0) return "the file is empty";
        return "";
    }

    void Open(const std::string& path) {
        ffmpeg_log::Quiet();
        Path = path;
        if (std::string why = Unreadable(path); !why.empty()) Fail(why);
        Packet = av_packet_alloc();
        Frame = av_frame_alloc();
        std::string ext = decoder_detail::Extension(path);
        decoder_detail::THeaderless headerless;
        if (HeaderlessFormat(ext, headerless) && !decoder_detail::HasContainerSignature(path)) {
            OpenHeaderless(headerless);
            return;
        }
        if (TVorbisFileReader::LooksLikeOggVorbis(path)) {
            OpenOggVorbis();
            return;
        }
        OpenContainer();
    }

    // Ogg Vorbis goes to the general reader, which reads it in stretches on several threads, unless
    // that reader cannot: songs chained one after another (it stops at the end of the first, or takes
    // the next one for more of the first), a stream that starts over after its first page of sound (it
    // plays that page twice), and files it refuses that the format's own library reads (a writer that
    // repeated the headers at the first page of sound).
    void OpenOggVorbis() {
        std::unique_ptr<TVorbisFileReader> vorbis;
        try {
            vorbis = std::make_unique<TVorbisFileReader>(Path);
        } catch (const EAudioError&) {
            OpenContainer(); // the general reader says what is wrong
            return;
        }
        if (vorbis->Links() > 1 || vorbis->StartsOver()) {
            UseVorbisReader(std::move(vorbis));
            return;
        }
        try {
            OpenContainer();
        } catch (const EAudioError&) {
            // A file with no sound the library can find either is as damaged as the general reader says.
            if (vorbis->LengthFrames() <= 0) throw;
            CloseContainer();
            UseVorbisReader(std::move(vorbis));
        }
    }

    void UseVorbisReader(std::unique_ptr<TVorbisFileReader> vorbis) {
        Vorbis = std::move(vorbis);
        Rate = Vorbis->SampleRate();
        SourceChannels = Vorbis->SourceChannels();
        OutChannels = Vorbis->OutChannels();
        Bits = StoredBits = 16;
        BitRate = Vorbis->BitRate();
        Length = Vorbis->LengthFrames();
        AVDictionary* comments = nullptr;
        // The first of a repeated name counts, as the general reader's tags have it.
        for (const auto& [name, value] : Vorbis->Comments())
            av_dict_set(&comments, name.c_str(), value.c_str(), AV_DICT_DONT_OVERWRITE);
        ReadTags(comments);
        av_dict_free(&comments);
        Describe("Vorbis", false);
    }

    // Undoes what a failed OpenContainer left.
    void CloseContainer() {
        Converter.reset();
        if (Codec) avcodec_free_context(&Codec);
        if (Format) avformat_close_input(&Format);
        Input.reset();
        StreamIndex = -1;
        Tags = {};
        Length = 0;
        LengthNote.clear();
        FrameLimit = -1;
        FrameLimitChecked = false;
        EndsByGranule = false;
        LengthStated = false;
        BitRate = 0;
    }

    // Opens Format on the file's input with `patches` in its header (PatchedFileInput.h), up to `end`
    // (the file's end when negative).
    void ReadThroughInput(std::vector<TPatchedFileInput::TPatch> patches, std::int64_t end) {
        Input = std::make_unique<TPatchedFileInput>(Path, std::move(patches), 0, end);
        Format = avformat_alloc_context();
        if (!Format) Fail("out of memory");
        Format->pb = Input->Context();
    }

    // The sizes of an AIFF file's form and sound chunk as what follows each of them in the file.
    static std::vector<TPatchedFileInput::TPatch> AiffSizesHeld(const TSoundDataExtent& sound) {
        const std::int64_t end = sound.Start + sound.Bytes;
        auto held = [&](std::int64_t at) {
            return TPatchedFileInput::Be32(at,
                                           std::uint32_t(std::min<std::int64_t>(end - at - 4, 0xFFFFFFFE)));
        };
        return {held(4), held(sound.SizeAt)};
    }

    // The sizes of a Wave64 file's form and sound chunk as the file holds them, up to where it ends for
    // the reader (a size counts the chunk's 24-byte head).
    std::vector<TPatchedFileInput::TPatch> W64SizesHeld(const TSoundDataExtent& sound) const {
        std::error_code error;
        const auto fileSize = std::int64_t(std::filesystem::file_size(Path, error));
        const std::int64_t end = sound.ReadableEnd >= 0 ? sound.ReadableEnd
                                 : error                ? sound.Start + sound.Bytes
                                                        : fileSize;
        std::vector<TPatchedFileInput::TPatch> patches{TPatchedFileInput::Le64(16, std::uint64_t(end))};
        if (sound.ToFileEnd)
            patches.push_back(TPatchedFileInput::Le64(sound.SizeAt, std::uint64_t(sound.Bytes + 24)));
        return patches;
    }

    // The plain reader of each codec of samples an AIFF file holds; none for a compressed one.
    static const char* PlainFormatOf(AVCodecID id) {
        static constexpr std::pair<AVCodecID, const char*> formats[] = {
            {AV_CODEC_ID_PCM_S8, "s8"},       {AV_CODEC_ID_PCM_U8, "u8"},
            {AV_CODEC_ID_PCM_S16BE, "s16be"}, {AV_CODEC_ID_PCM_S16LE, "s16le"},
            {AV_CODEC_ID_PCM_S24BE, "s24be"}, {AV_CODEC_ID_PCM_S24LE, "s24le"},
            {AV_CODEC_ID_PCM_S32BE, "s32be"}, {AV_CODEC_ID_PCM_S32LE, "s32le"},
            {AV_CODEC_ID_PCM_F32BE, "f32be"}, {AV_CODEC_ID_PCM_F32LE, "f32le"},
            {AV_CODEC_ID_PCM_F64BE, "f64be"}, {AV_CODEC_ID_PCM_F64LE, "f64le"},
            {AV_CODEC_ID_PCM_ALAW, "alaw"},   {AV_CODEC_ID_PCM_MULAW, "mulaw"}};
        for (const auto& [codec, name] : formats)
            if (codec == id) return name;
        return nullptr;
    }

    // Opens Format again on the AIFF file's samples alone, from their start to the file's end, as plain
    // samples of the codec, rate and channels its header gave; its tags are kept.
    void ReadAiffSamplesAsPlain(const TSoundDataExtent& sound) {
        const int index = av_find_best_stream(Format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        if (index < 0) Fail("the file holds no sound that can be decoded");
        const AVCodecParameters& params = *Format->streams[index]->codecpar;
        const char* plain = PlainFormatOf(params.codec_id);
        if (!plain)
            Fail("its sound is larger than its header can state, in a coding that cannot be read past that");
        AVDictionary* options = nullptr;
        char layout[128] = "";
        av_channel_layout_describe(&params.ch_layout, layout, sizeof(layout));
        av_dict_set(&options, "sample_rate", std::to_string(params.sample_rate).c_str(), 0);
        av_dict_set(&options, "ch_layout", layout, 0);
        AVDictionary* tags = nullptr;
        av_dict_copy(&tags, Format->metadata, 0);
        avformat_close_input(&Format);
        Input =
            std::make_unique<TPatchedFileInput>(Path, std::vector<TPatchedFileInput::TPatch>{}, sound.Start);
        Format = avformat_alloc_context();
        if (!Format) {
            av_dict_free(&tags);
            av_dict_free(&options);
            Fail("out of memory");
        }
        Format->pb = Input->Context();
        const int rc = avformat_open_input(&Format, Path.c_str(), av_find_input_format(plain), &options);
        av_dict_free(&options);
        if (rc >= 0) av_dict_copy(&Format->metadata, tags, 0);
        av_dict_free(&tags);
        if (rc < 0 || avformat_find_stream_info(Format, nullptr) < 0)
            Fail("the file is damaged or its format is not supported");
    }

    void OpenContainer() {
        const std::string& path = Path;
        AVDictionary* options = nullptr;
        TSoundDataExtent soundData = FindWaveData(path);
        // A stated size that cannot be right is passed over: the samples go on to the end of the file. The
        // WAV reader can be told so; the AIFF reader is given the sizes the file holds in their place; the
        // Sun/NeXT reader reads to the end whatever its header says.
        if (soundData.ToFileEnd) av_dict_set(&options, "ignore_length", "1", 0);
        // An AIFF file's sound past what its sizes can state is read as its plain samples (the AIFF reader
        // stops where the sizes say), once the reader has read its header.
        bool aiffPastSizes = false;
        std::vector<TPatchedFileInput::TPatch> patches;
        if (!soundData.Found && soundData.Refusal.empty()) {
            soundData = FindAiffData(path);
            if (soundData.ToFileEnd) patches = AiffSizesHeld(soundData);
            aiffPastSizes = soundData.ToFileEnd && soundData.Start + soundData.Bytes - soundData.SizeAt - 4 >
                                                       sound_data_extent::LargestStatedSize();
        }
        // The Wave64 reader refuses the sizes a stopped writer leaves: it is given those the file holds.
        if (!soundData.Found && soundData.Refusal.empty()) {
            soundData = FindW64Data(path);
            if (soundData.Found) patches = W64SizesHeld(soundData);
        }
        // The Sun/NeXT reader takes a size as a signed number, and refuses one past 2 GB that is not "to
        // the end"; where the size is wrong it is given "to the end", which it reads to anyway.
        if (!soundData.Found && soundData.Refusal.empty()) {
            soundData = FindAuData(path);
            if (soundData.Found && !soundData.Note.empty())
                patches.push_back(TPatchedFileInput::Be32(soundData.SizeAt, 0xFFFFFFFF));
        }
        // Nothing of a header that states more than the file holds reaches a reader: a chunk before the
        // samples refuses the file, one after them is where the file ends for the reader.
        if (!soundData.Refusal.empty()) Fail(soundData.Refusal);
        if (!soundData.Found)
            if (const std::string refusal = Mpeg4TablesRefusal(path); !refusal.empty()) Fail(refusal);
        if (!patches.empty() || soundData.ReadableEnd >= 0)
            ReadThroughInput(std::move(patches), soundData.ReadableEnd);
        if (decoder_detail::IsWaveFile(path)) {
            // Plain samples come in packets of 4 KB unless asked otherwise: a packet costs an
            // allocation and a pass through the reader, so they are read in packets of 64 KB. And the
            // reader looks for other codecs' data in plain samples over its whole probe size (5 MB),
            // which took about 90 ms a file; the start of the data is as good a place to look.
            av_dict_set(&options, "max_size", "65536", 0);
            av_dict_set(&options, "probesize", "65536", 0);
        }
        int rc = avformat_open_input(&Format, path.c_str(), nullptr, &options);
        int info = rc >= 0 ? avformat_find_stream_info(Format, nullptr) : -1;
        // An MP3 file of a few frames (a click, a short word saved at a low bit rate) is too short for the
        // reader to be sure of its format by looking at it: it finds none, or takes the frames for another
        // format's data (a transport stream or a video, of no sound). Its frames say what it is.
        const bool noSound = rc < 0 || info < 0 ||
                             (std::strcmp(Format->iformat->name, "mp3") != 0 &&
                              av_find_best_stream(Format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) < 0);
        if (noSound && rc != AVERROR(ENOENT) && StartsWithMpegFrames(path)) {
            if (Format) avformat_close_input(&Format);
            rc = avformat_open_input(&Format, path.c_str(), av_find_input_format("mp3"), &options);
            info = rc >= 0 ? avformat_find_stream_info(Format, nullptr) : -1;
        }
        av_dict_free(&options);
        if (rc < 0)
            Fail(rc == AVERROR(ENOENT) ? "the file does not exist"
                                       : "the file is damaged or its format is not supported");
        if (info < 0) Fail("the file is damaged or its format is not supported");
        if (aiffPastSizes) ReadAiffSamplesAsPlain(soundData);
        const AVCodec* codec = nullptr;
        StreamIndex = av_find_best_stream(Format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
        TWaveExtensible extensible;
        if (decoder_detail::IsWaveFile(path)) extensible = ReadWaveExtensible(path);
        const bool bySlots = extensible.Found && ReadBySlots(extensible, codec);
        if (StreamIndex < 0 || !codec) Fail("the file holds no sound that can be decoded");
        AVStream* stream = Format->streams[StreamIndex];
        codec = FloatMpegDecoder(stream->codecpar->codec_id, codec);
        OpenCodec(codec, stream->codecpar);
        SetupConverter();
        // MPEG audio files joined one after another may change their rate midway; the reader takes the
        // rate of the part it looked at last, the document the first part's (others are resampled).
        const AVCodecID id = stream->codecpar->codec_id;
        if ((id == AV_CODEC_ID_MP1 || id == AV_CODEC_ID_MP2 || id == AV_CODEC_ID_MP3) &&
            std::strcmp(Format->iformat->name, "mp3") == 0)
            if (const int first = FirstMpegFrameRate(path); first > 0) Rate = first;
        ReadTags(Format->metadata);
        ReadTags(stream->metadata);
        // Plain samples keep their size; compressed and ADPCM streams count as 16-bit sound, and so do
        // the telephone codes that store 8 bits a sample for 13 or 14 bits of sound (saved again as
        // 8-bit samples, their quiet parts would fall apart).
        int coded = av_get_bits_per_sample(id);
        int raw = stream->codecpar->bits_per_raw_sample;
        // The MPEG-4 reader leaves an ALAC stream's sample size to the decoder, which reads it from the
        // codec's own header.
        if (raw <= 0 && decoder_detail::IsLossless(id)) raw = Codec->bits_per_raw_sample;
        StoredBits = coded >= 8 ? coded : (coded == 0 && raw >= 8 && raw <= 32 ? raw : 16);
        Bits = id == AV_CODEC_ID_PCM_MULAW || id == AV_CODEC_ID_PCM_ALAW ? 16 : StoredBits;
        BitRate = int(stream->codecpar->bit_rate > 0 ? stream->codecpar->bit_rate : Format->bit_rate);
        if (stream->duration > 0 && stream->duration != AV_NOPTS_VALUE)
            Length = av_rescale_q(stream->duration, stream->time_base, AVRational{1, Rate});
        else if (Format->duration > 0)
            Length = av_rescale(Format->duration, Rate, AV_TIME_BASE);
        // The reader takes the duration from the same headers (an Ogg stream's last granule position): it
        // is kept to what the file can hold.
        Length = std::min(Length, decoder_detail::MostFramesIn(path));
        LengthNote = soundData.Note;
        // Plain samples' length is what the file holds where the stated one was not taken.
        // Past the stated size, the reader goes on to the file's end: a chunk after the samples there is cut.
        if (!LengthNote.empty() && id < AV_CODEC_ID_ADPCM_IMA_QT && stream->codecpar->block_align > 0) {
            Length = soundData.Bytes / stream->codecpar->block_align;
            if (soundData.ToFileEnd) FrameLimit = Length;
        }
        LengthStated = (id == AV_CODEC_ID_FLAC || id == AV_CODEC_ID_ALAC) && stream->duration > 0 &&
                       stream->duration != AV_NOPTS_VALUE;
        if (decoder_detail::IsMpeg4(*Format) && coded == 0 && Length > 0) CutToMpeg4Length(*stream);
        if (AVDictionaryEntry* exact = av_dict_get(Format->metadata, exact_length::Key, nullptr, 0))
            FrameLimit = exact_length::Parse(exact->value);
        if (AVDictionaryEntry* cut = av_dict_get(Format->metadata, exact_length::StartCutKey, nullptr, 0))
            if (const std::int64_t frames = exact_length::Parse(cut->value);
                frames > 0 && frames <= exact_length::MostStartCut)
                StartCut = frames;
        StartCuts = TStartCutCarry(StartCut);
        if (const std::int64_t stated = granule_length::StatedFrames(Path, *Format, StreamIndex);
            stated >= 0 && stated <= decoder_detail::MostFramesIn(Path)) {
            EndsByGranule = true;
            if (FrameLimit < 0) FrameLimit = stated;
        }
        // ADPCM in a WAV file fills its last block with codes past the sound; the file's "fact" chunk
        // says how many frames are sound (readers that pass it over add up to a block of noise).
        if (FrameLimit < 0 && id >= AV_CODEC_ID_ADPCM_IMA_QT && id < AV_CODEC_ID_AMR_NB)
            if (const std::int64_t fact = decoder_detail::WaveFactFrames(path); fact > 0 && fact <= Length)
                FrameLimit = fact;
        if (FrameLimit >= 0) Length = FrameLimit;
        if (bySlots) {
            Length = extensible.DataFrames;
            if (!extensible.Float && extensible.ValidBits >= 8 && extensible.ValidBits < StoredBits)
                Bits = extensible.ValidBits;
        }
        CodecName = codec->name;
        if (id == AV_CODEC_ID_OPUS)
            OriginalRate = decoder_detail::OpusHeadInputRate(stream->codecpar->extradata,
                                                             stream->codecpar->extradata_size);
        Describe(codec->long_name ? codec->long_name : codec->name,
                 av_get_bits_per_sample(id) > 0 || decoder_detail::IsLossless(id));
    }

    // An MPEG-4 file's compressed sound ends where its header says (Mpeg4Gapless.h): the reader cut the
    // encoder's priming by the edit list and states the length without the padding, which the decoder
    // still gives; a file without an edit list may state both in its iTunSMPB tag, where the priming is
    // cut here. A stream that decodes to far more than the stated length keeps all of it (FrameLimit).
    void CutToMpeg4Length(const AVStream& stream) {
        FrameLimit = Length;
        LengthStated = true;
        const AVDictionaryEntry* tag = av_dict_get(Format->metadata, "iTunSMPB", nullptr, 0);
        if (!tag) tag = av_dict_get(stream.metadata, "iTunSMPB", nullptr, 0);
        const auto gapless = tag ? mpeg4_gapless::ParseItunSmpb(tag->value) : std::nullopt;
        // Where the reader cut the priming already, its length is the tag's.
        if (gapless && Length >= gapless->Priming + gapless->Frames && gapless->Priming > 0) {
            StartCut = gapless->Priming;
            FrameLimit = gapless->Frames;
        }
    }

    // Where the sound ended before the length its header states, says so.
    void NoteEarlyEnd() {
        if (LengthStated && LengthNote.empty() && Delivered < Length)
            LengthNote = std::string(sound_data_extent::CutShort) + sound_data_extent::ReadToEnd;
    }

    // Makes the samples of a WAVE_FORMAT_EXTENSIBLE file read by the size of their slots where the general
    // reader took another size from the valid bits (WaveExtensible.h); true when it did.
    bool ReadBySlots(const TWaveExtensible& extensible, const AVCodec*& codec) {
        // The codec of samples of each slot size, as whole numbers and as floating point.
        struct TSlotCodecs {
            int Bits;
            AVCodecID Whole, Float;
        };
        static constexpr TSlotCodecs byBits[] = {{8, AV_CODEC_ID_PCM_U8, AV_CODEC_ID_NONE},
                                                 {16, AV_CODEC_ID_PCM_S16LE, AV_CODEC_ID_NONE},
                                                 {24, AV_CODEC_ID_PCM_S24LE, AV_CODEC_ID_NONE},
                                                 {32, AV_CODEC_ID_PCM_S32LE, AV_CODEC_ID_PCM_F32LE},
                                                 {64, AV_CODEC_ID_NONE, AV_CODEC_ID_PCM_F64LE}};
        AVCodecID slots = AV_CODEC_ID_NONE;
        for (const TSlotCodecs& codecs : byBits)
            if (codecs.Bits == extensible.SlotBits) slots = extensible.Float ? codecs.Float : codecs.Whole;
        if (slots == AV_CODEC_ID_NONE) Fail("the file is damaged or its format is not supported");
        // A stream whose codec the reader could not name is the file's one stream all the same.
        if (StreamIndex < 0 && Format->nb_streams == 1 &&
            Format->streams[0]->codecpar->codec_type == AVMEDIA_TYPE_AUDIO)
            StreamIndex = 0;
        if (StreamIndex < 0) return false;
        AVCodecParameters& params = *Format->streams[StreamIndex]->codecpar;
        if (params.codec_id == slots || params.ch_layout.nb_channels != extensible.Channels ||
            extensible.DataFrames < 0)
            return false;
        params.codec_id = slots;
        params.bits_per_coded_sample = extensible.SlotBits;
        params.bits_per_raw_sample = extensible.ValidBits > 0 && extensible.ValidBits <= extensible.SlotBits
                                         ? extensible.ValidBits
                                         : extensible.SlotBits;
        params.block_align = extensible.Channels * extensible.SlotBits / 8;
        codec = avcodec_find_decoder(slots);
        return codec != nullptr;
    }

    void OpenHeaderless(const decoder_detail::THeaderless& h) {
        RawFile = std::fopen(Path.c_str(), "rb");
        if (!RawFile) Fail(errno == ENOENT ? "the file does not exist" : std::strerror(errno));
        std::fseek(RawFile, 0, SEEK_END);
        RawBytes = std::ftell(RawFile);
        std::fseek(RawFile, 0, SEEK_SET);
        const AVCodec* codec = avcodec_find_decoder(h.Codec);
        if (!codec) Fail("no decoder for this format");
        Codec = avcodec_alloc_context3(codec);
        Codec->sample_rate = 8000;
        av_channel_layout_default(&Codec->ch_layout, 1);
        Codec->bits_per_coded_sample = h.BitsPerCodedSample;
        int rc = avcodec_open2(Codec, codec, nullptr);
        if (rc < 0) Fail("the decoder cannot start (" + decoder_detail::AvError(rc) + ")");
        SetupConverter();
        // Chunks hold whole groups of codes (a 3-bit group is 3 bytes for 8 samples).
        RawChunk = 4096 * h.BitsPerCodedSample;
        BitRate = 8000 * h.BitsPerCodedSample;
        Bits = StoredBits = 16; // 16-bit samples, or ADPCM that stands for them
        Length = RawBytes * 8 / h.BitsPerCodedSample;
        Describe(codec->long_name ? codec->long_name : codec->name, av_get_bits_per_sample(h.Codec) > 0);
    }

    void Describe(const std::string& codecName, bool plainSamples) {
        Description = codecName + ", " + audio_text::Thousands(Rate) + " Hz, ";
        if (BitRate > 0 && !plainSamples)
            Description += std::to_string((BitRate + 500) / 1000) + " kbps, ";
        else
            Description += std::to_string(StoredBits) + " bits, ";
        Description += SourceChannels == 1   ? "Mono"
                       : SourceChannels == 2 ? "Stereo"
                                             : std::to_string(SourceChannels) + " Channels";
    }

    // Feeds the decoder one more packet; false when the input has ended.
    // The frames a packet decodes to, at the stream's own rate; 0 when not known.
    std::int64_t PacketFrames(const AVPacket& packet) const {
        if (packet.duration <= 0 || Codec->sample_rate <= 0) return 0;
        return av_rescale_q(packet.duration, Format->streams[StreamIndex]->time_base,
                            AVRational{1, Codec->sample_rate});
    }

    bool FeedPacket() {
        if (RawFile) {
            av_packet_unref(Packet);
            if (av_new_packet(Packet, RawChunk) < 0)
                throw EAudioError("Out of memory while decoding \"" + Path + "\".");
            std::size_t n = std::fread(Packet->data, 1, std::size_t(RawChunk), RawFile);
            if (n == 0) return false;
            Packet->size = int(n);
            if (avcodec_send_packet(Codec, Packet) < 0) ++Errors;
            return true;
        }
        while (true) {
            av_packet_unref(Packet);
            if (EndCuts.Pop(*Packet)) {
                StartCuts.Apply(*Packet, PacketFrames(*Packet));
                // A damaged packet is skipped, as players do; the rest of the file still decodes.
                if (avcodec_send_packet(Codec, Packet) < 0) ++Errors;
                return true;
            }
            if (ReadEnded) return false;
            int rc = av_read_frame(Format, Packet);
            if (rc < 0) {
                ReadEnded = true;
                EndCuts.Finish();
                continue;
            }
            if (Packet->stream_index != StreamIndex) continue;
            if (EndsByGranule) granule_length::DropEndCut(*Packet);
            EndCuts.Push(*Packet);
        }
    }

    // Makes room for `samples` more values at the end of Pending; answers where they go.
    float* PendingRoom(std::size_t samples) {
        // Handed-out samples are dropped before the buffer grows.
        if (PendingStart > 0) {
            Pending.erase(Pending.begin(), Pending.begin() + std::ptrdiff_t(PendingStart));
            PendingStart = 0;
        }
        const std::size_t base = Pending.size();
        Pending.resize(base + samples);
        return Pending.data() + base;
    }

    void Convert(const AVFrame& frame) {
        if (frame.nb_samples <= 0) return;
        const int frameRate = frame.sample_rate > 0 ? frame.sample_rate : Rate;
        if (frameRate != PartRate) {
            EndPart();
            PartRate = frameRate;
            if (frameRate != Rate)
                PartResampler = std::make_unique<TAudioResampler>(frameRate, Rate, OutChannels);
        }
        const std::size_t samples = std::size_t(frame.nb_samples) * std::size_t(OutChannels);
        if (!PartResampler) {
            Converter->ToInterleaved(frame, PendingRoom(samples));
            return;
        }
        PartFrames.resize(samples);
        Converter->ToInterleaved(frame, PartFrames.data());
        Resampled.clear();
        PartResampler->Process(PartFrames.data(), frame.nb_samples, Resampled);
        std::copy(Resampled.begin(), Resampled.end(), PendingRoom(Resampled.size()));
    }

    // Hands on what the resampler of a part at another rate still holds.
    void EndPart() {
        if (!PartResampler) return;
        Resampled.clear();
        PartResampler->Flush(Resampled);
        std::copy(Resampled.begin(), Resampled.end(), PendingRoom(Resampled.size()));
        PartResampler.reset();
    }

    // Before a stated length first cuts the sound, whether the decode ends close enough after it for the
    // cut to be the codec's padding; when it goes on, the length is not believed.
    void CheckFrameLimit(std::int64_t wanted) {
        if (FrameLimit < 0 || FrameLimitChecked || Delivered + wanted < FrameLimit) return;
        FrameLimitChecked = true;
        const std::size_t beyond = std::size_t(FrameLimit - Delivered + decoder_detail::FrameLimitSlack + 1) *
                                   std::size_t(OutChannels);
        Fill(beyond);
        if (Pending.size() - PendingStart >= beyond) FrameLimit = -1;
    }

    // Decodes until at least `samples` values are pending or the file is done.
    void Fill(std::size_t samples) {
        while (Pending.size() - PendingStart < samples && !DecoderDone) {
            int rc = avcodec_receive_frame(Codec, Frame);
            if (rc == 0) {
                Convert(*Frame);
                av_frame_unref(Frame);
                continue;
            }
            if (rc == AVERROR_EOF) {
                DecoderDone = true;
                EndPart();
                break;
            }
            if (rc != AVERROR(EAGAIN)) {
                ++Errors; // an undecodable stretch: dropped, decoding goes on with the next packet
                if (InputDone) {
                    DecoderDone = true;
                    EndPart();
                    break;
                }
            }
            if (InputDone) continue;
            if (!FeedPacket()) {
                InputDone = true;
                avcodec_send_packet(Codec, nullptr);
            }
        }
    }

    // The whole stream of a codec whose stretches decode apart, on several threads.
    TSampleSequence DecodeAllInChunks(const std::shared_ptr<TBlockStore>& store,
                                      const TProgressFunc& progress, const TDecodeSplit& split) {
        TChunkSource source{Path,        Format, StreamIndex,   Codec->codec,
                            OutChannels, Length, EndsByGranule, StartCut};
        TSampleSequence result = DecodeInChunks(source, store, split, progress, Errors);
        InputDone = DecoderDone = true;
        if (FrameLimit >= 0 && result.Frames() > FrameLimit) {
            if (result.Frames() - FrameLimit <= decoder_detail::FrameLimitSlack)
                result = result.Sub(0, FrameLimit);
            else
                FrameLimit = -1; // the stream goes on past its stated length: all of it is kept
        }
        FrameLimitChecked = true;
        Delivered = result.Frames();
        NoteEarlyEnd();
        return result;
    }
};

TAudioDecoder::TAudioDecoder(const std::string& path) : FImpl(std::make_unique<TImpl>()) {
    FImpl->Open(path);
}

TAudioDecoder::~TAudioDecoder() = default;

int TAudioDecoder::SampleRate() const {
    return FImpl->Rate;
}
int TAudioDecoder::Channels() const {
    return FImpl->OutChannels;
}
int TAudioDecoder::SourceChannels() const {
    return FImpl->SourceChannels;
}
double TAudioDecoder::FoldHeadroom() const {
    if (FImpl->Vorbis) return FImpl->Vorbis->FoldHeadroom();
    return FImpl->Converter ? FImpl->Converter->FoldHeadroom() : 1.0;
}
int TAudioDecoder::BitsPerSample() const {
    return FImpl->Bits;
}
int TAudioDecoder::BitRate() const {
    return FImpl->BitRate;
}
std::int64_t TAudioDecoder::LengthFrames() const {
    return FImpl->Length;
}
bool TAudioDecoder::LengthIsExact() const {
    const TImpl& d = *FImpl;
    if (d.Vorbis) return false; // its granule positions may be off by a little in a badly written file
    if (d.RawFile || d.FrameLimit >= 0) return true;
    const AVCodecID id = d.Codec->codec_id;
    const bool stated = d.Format->streams[d.StreamIndex]->duration > 0;
    return av_get_bits_per_sample(id) > 0 || (stated && (id == AV_CODEC_ID_FLAC || id == AV_CODEC_ID_ALAC));
}
const std::string& TAudioDecoder::LengthNote() const {
    return FImpl->LengthNote;
}
const std::string& TAudioDecoder::CodecName() const {
    return FImpl->CodecName;
}
int TAudioDecoder::OriginalRate() const {
    return FImpl->OriginalRate;
}
std::string TAudioDecoder::Description() const {
    return FImpl->Description;
}
const TAudioTags& TAudioDecoder::Tags() const {
    return FImpl->Tags;
}
int TAudioDecoder::DecodeErrors() const {
    return FImpl->Errors + (FImpl->Vorbis ? FImpl->Vorbis->Errors() : 0);
}

std::int64_t TAudioDecoder::Read(float* dst, std::int64_t frames) {
    if (FImpl->Vorbis) {
        const std::int64_t n = FImpl->Vorbis->Read(dst, frames);
        FImpl->Delivered += n;
        return n;
    }
    FImpl->CheckFrameLimit(frames);
    if (FImpl->FrameLimit >= 0) frames = std::min(frames, FImpl->FrameLimit - FImpl->Delivered);
    if (frames <= 0) return 0;
    const std::size_t want = std::size_t(frames) * FImpl->OutChannels;
    FImpl->Fill(want);
    std::size_t n = std::min(want, FImpl->Pending.size() - FImpl->PendingStart);
    n -= n % FImpl->OutChannels;
    if (n == 0) FImpl->NoteEarlyEnd();
    std::copy_n(FImpl->Pending.begin() + std::ptrdiff_t(FImpl->PendingStart), n, dst);
    FImpl->PendingStart += n;
    FImpl->Delivered += std::int64_t(n) / FImpl->OutChannels;
    return std::int64_t(n) / FImpl->OutChannels;
}

TSampleSequence TAudioDecoder::ReadAll(const std::shared_ptr<TBlockStore>& store,
                                       const TProgressFunc& progress, const TDecodeSplit& split) {
    const bool untouched = FImpl->Delivered == 0 && FImpl->Pending.empty() && !FImpl->InputDone;
    // Stretches keep the rate the reader states for the stream; a file whose first part is at another
    // rate is read in one piece.
    if (untouched && !FImpl->RawFile && !FImpl->Vorbis &&
        CanDecodeInChunks(*FImpl->Format->streams[FImpl->StreamIndex]->codecpar) &&
        FImpl->Format->streams[FImpl->StreamIndex]->codecpar->sample_rate == FImpl->Rate) {
        try {
            TSampleSequence result = FImpl->DecodeAllInChunks(store, progress, split);
            if (progress) progress(100);
            return result;
        } catch (const ERateChangesMidway&) {
            // Read again from the start in one piece, each part at another rate resampled in turn.
            const std::string path = FImpl->Path;
            FImpl = std::make_unique<TImpl>();
            FImpl->Open(path);
        } catch (const ENoDecodingThread&) {
            // Nothing was read yet: this thread decodes the whole file instead.
        }
    }
    TImpl& d = *FImpl;
    TSequenceBuilder builder(store, d.OutChannels);
    constexpr std::int64_t chunk = 32768;
    std::vector<float> buffer(chunk * d.OutChannels);
    TProgressPace pace(progress);
    while (std::int64_t n = Read(buffer.data(), chunk)) {
        builder.AppendInterleaved(buffer.data(), n);
        if (d.Length > 0) pace.Report(int(std::min<std::int64_t>(99, d.Delivered * 100 / d.Length)));
    }
    TSampleSequence result = builder.Finish();
    if (progress) progress(100);
    return result;
}
