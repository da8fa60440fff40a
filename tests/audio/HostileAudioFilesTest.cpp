// Damaged files and files whose headers lie, made at test time from what the installed writers (sox,
// ffmpeg, oggenc) write: Ogg Vorbis files with a damaged setup header behind valid page checksums, last
// and middle pages with a granule position that is not the stream's, songs chained under one serial
// number, ADPCM WAV files whose frame count lies, and WAV files of every layout the writers make, with the
// valid bits of a WAVE_FORMAT_EXTENSIBLE header and a block size that do not fit their samples. Each opens
// with the sound other readers find in it, both read as a whole and read piece by piece, or is refused
// with the message for a damaged file; none crashes, opens empty or short without a word, or hands out
// samples far past full scale.
#include "AudioTestFiles.h"
#include "OggPages.h"

#include "audio/AudioDecoder.h"
#include "audio/AudioError.h"
#include "audio/AudioFileLoader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace hostile_audio_test {

using namespace audio_test_files;

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void Put16(std::string& bytes, std::size_t at, std::uint32_t value) {
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char((value >> 8) & 0xFF);
}

std::uint32_t Get16(const std::string& bytes, std::size_t at) {
    return std::uint32_t(static_cast<unsigned char>(bytes[at])) |
           std::uint32_t(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

// A 2-second stereo source, as in the reports: two sines at -6 dB.
std::string Source(const char* name, int bits, const char* encoding = "signed-integer") {
    const std::string path = Scratch(std::string("hostile-source-") + name + ".wav");
    if (!RunTool("sox -n -r 44100 -c 2 -e " + std::string(encoding) + " -b " + std::to_string(bits) + " '" +
                 path + "' synth 2 sine 440 sine 660 gain -6"))
        return {};
    return path;
}

std::string OggencFile() {
    const std::string source = Source("16", 16), ogg = Scratch("hostile-oggenc.ogg");
    if (source.empty() || !RunTool("oggenc -Q -s 4242 '" + source + "' -o '" + ogg + "'")) return {};
    return ReadBytes(ogg);
}

std::string FfmpegVorbisFile() {
    const std::string source = Source("16", 16), ogg = Scratch("hostile-ffmpeg.ogg");
    if (source.empty() || !RunTool("ffmpeg -y -i '" + source + "' -c:a libvorbis -q:a 4 '" + ogg + "'"))
        return {};
    return ReadBytes(ogg);
}

void FixChecksum(std::string& page) {
    ogg_pages::Put32(page, 22, ogg_pages::Checksum(page));
}

// The oggenc file with 1 to 4 bytes of its second page (the comment and setup headers) changed and the
// page's checksum made right again; `seed` picks which bytes and their values.
std::string WithSetupPageDamaged(int seed) {
    std::vector<std::string> pages = ogg_pages::Split(OggencFile());
    if (pages.size() < 3) return {};
    std::string& page = pages[1];
    const std::size_t body = 27 + static_cast<unsigned char>(page[26]);
    std::uint32_t x = 40503u * std::uint32_t(seed + 1);
    auto next = [&] {
        x = x * 1664525u + 1013904223u;
        return x >> 8;
    };
    const int count = 1 + int(next() % 4);
    for (int i = 0; i < count; ++i) {
        const std::size_t at = body + next() % (page.size() - body);
        page[at] = char(next());
    }
    FixChecksum(page);
    std::string file;
    for (const std::string& p : pages)
        file += p;
    return file;
}

// The fmt chunk of a WAV file: where its fields begin.
std::size_t FmtAt(const std::string& wav) {
    const std::size_t at = wav.find("fmt ");
    return at == std::string::npos ? 0 : at + 8;
}

// A sox WAV file in WAVE_FORMAT_EXTENSIBLE (sox writes that form for more than 16 bits) with another
// number of valid bits; its samples keep only that many bits, at the top of each slot as the form wants.
std::string WithValidBits(const std::string& path, int validBits) {
    std::string wav = ReadBytes(path);
    const std::size_t fmt = FmtAt(wav), data = wav.find("data");
    if (fmt == 0 || data == std::string::npos || Get16(wav, fmt) != 0xFFFE) return {};
    Put16(wav, fmt + 18, std::uint32_t(validBits));
    const std::size_t slot = Get16(wav, fmt + 14) / 8;
    const int dropped = validBits > 0 ? int(slot * 8) - validBits : 0;
    for (std::size_t at = data + 8; at + slot <= wav.size(); at += slot)
        for (std::size_t byte = 0; byte < slot && int(byte * 8) < dropped; ++byte) {
            const int bitsHere = std::min(8, dropped - int(byte * 8));
            wav[at + byte] = char(static_cast<unsigned char>(wav[at + byte]) & (0xFF << bitsHere));
        }
    return wav;
}

// A RIFF WAVE file in the 64-bit form `magic` ("RF64", or "BW64" of the broadcast form): its sizes in a
// "ds64" chunk after the head, the head's and the data chunk's own sizes all ones. `after` is a chunk put
// after the sound (a writer's list of tags), which only the data size in the "ds64" chunk keeps apart.
std::string As64BitWave(const std::string& wav, const char* magic, const std::string& after = {}) {
    if (wav.size() < 12 || wav.compare(0, 4, "RIFF") != 0) return {};
    std::string chunks;
    std::uint64_t dataBytes = 0, frames = 0;
    std::uint32_t blockAlign = 0;
    for (std::size_t at = 12; at + 8 <= wav.size();) {
        const std::uint32_t size = ogg_pages::Get32(wav, at + 4);
        const std::string id = wav.substr(at, 4);
        if (id == "fmt ") blockAlign = Get16(wav, at + 8 + 12);
        std::string chunk = wav.substr(at, 8 + std::size_t(size) + (size & 1));
        if (id == "data") {
            dataBytes = size;
            frames = blockAlign ? size / blockAlign : 0;
            ogg_pages::Put32(chunk, 4, 0xFFFFFFFFu);
        }
        chunks += chunk;
        at += 8 + std::size_t(size) + (size & 1);
    }
    std::string ds64 = std::string("ds64") + std::string(4 + 28, '\0');
    ogg_pages::Put32(ds64, 4, 28);
    const std::uint64_t riffBytes = 4 + ds64.size() + chunks.size() + after.size();
    for (auto [offset, value] : {std::pair{8, riffBytes}, {16, dataBytes}, {24, frames}}) {
        ogg_pages::Put32(ds64, std::size_t(offset), std::uint32_t(value & 0xFFFFFFFFu));
        ogg_pages::Put32(ds64, std::size_t(offset) + 4, std::uint32_t(value >> 32));
    }
    std::string head = std::string(magic) + "\xFF\xFF\xFF\xFFWAVE";
    return head + ds64 + chunks + after;
}

// A chunk of tags as writers put after the sound: its text would be a burst of noise as samples.
const std::string TagsAfterTheSound = std::string("LIST\x1C\0\0\0INFOICMT\x10\0\0\0") + "noise if read!!\0";

// A WAV file's block size field set to another value.
std::string WithBlockAlign(const std::string& path, std::uint32_t blockAlign) {
    std::string wav = ReadBytes(path);
    const std::size_t fmt = FmtAt(wav);
    if (fmt == 0) return {};
    Put16(wav, fmt + 12, blockAlign);
    return wav;
}

// A WAV file whose "fact" chunk states another frame count.
std::string WithFactFrames(const std::string& path, std::uint32_t frames) {
    std::string wav = ReadBytes(path);
    const std::size_t fact = wav.find("fact");
    if (fact == std::string::npos) return {};
    ogg_pages::Put32(wav, fact + 8, frames);
    return wav;
}

std::string Converted(const std::string& name, const std::string& command) {
    const std::string source = Source("16", 16), out = Scratch("hostile-" + name);
    if (source.empty() || !RunTool(command + " '" + source + "' " + "'" + out + "'")) return {};
    return ReadBytes(out);
}

std::string FfmpegWav(const std::string& name, const std::string& options) {
    const std::string source = Source("16", 16), out = Scratch("hostile-ffmpeg-" + name + ".wav");
    if (source.empty() || !RunTool("ffmpeg -y -i '" + source + "' " + options + " '" + out + "'")) return {};
    return ReadBytes(out);
}

// What a reader made of a file.
struct TRead {
    bool Refused = false;
    std::string Error;
    std::int64_t Frames = 0;
    int Channels = 0;
    float Peak = 0;
    bool Finite = true;
};

void Measure(TRead& read, const float* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (!std::isfinite(samples[i]))
            read.Finite = false;
        else
            read.Peak = std::max(read.Peak, std::fabs(samples[i]));
    }
}

// Through the road an open takes: the whole file into blocks, on several threads where it can.
TRead ReadWhole(const std::string& path) {
    TRead read;
    try {
        TLoadedAudio loaded = LoadAudioFile(path, TLoadOptions{});
        read.Frames = loaded.Samples.Frames();
        read.Channels = loaded.Samples.Channels();
        std::vector<float> samples(std::size_t(read.Frames) * std::size_t(read.Channels));
        loaded.Samples.ReadInterleaved(0, read.Frames, samples.data());
        Measure(read, samples.data(), samples.size());
    } catch (const EAudioError& e) {
        read.Refused = true;
        read.Error = e.what();
    }
    return read;
}

// Piece by piece, as the batch converter and the length count read.
TRead ReadPieces(const std::string& path) {
    TRead read;
    try {
        TAudioDecoder decoder(path);
        read.Channels = decoder.Channels();
        std::vector<float> block(4096 * std::size_t(decoder.Channels()));
        while (std::int64_t n = decoder.Read(block.data(), 4096)) {
            read.Frames += n;
            Measure(read, block.data(), std::size_t(n) * std::size_t(read.Channels));
        }
    } catch (const EAudioError& e) {
        read.Refused = true;
        read.Error = e.what();
    }
    return read;
}

// Whether ffmpeg decodes the whole file without a complaint.
bool FfmpegDecodesCleanly(const std::string& path) {
    return Capture("ffmpeg -nostdin -v error -i '" + path + "' -f null - 2>&1; echo rc=$?") == "rc=0\n";
}

struct THostileFile {
    const char* Name;
    const char* Tool; // besides sox
    std::function<std::string()> Make;
    // The frames the file opens with, or -1 where it is refused as damaged; for an Ogg Vorbis file with
    // a damaged setup, -2: as ffmpeg judges it, refused or opened whole.
    std::int64_t Frames;
    std::int64_t Tolerance = 0;
    const char* Ext = ".ogg";
    // Whether the sound must stay near the source's level; a damaged setup that ffmpeg decodes anyway
    // may decode as anything.
    bool SourceLevel = true;
};

void PrintTo(const THostileFile& c, std::ostream* os) {
    *os << c.Name;
}

class HostileAudioFiles : public ::testing::TestWithParam<THostileFile> {};

TEST_P(HostileAudioFiles, OpenWithTheirSoundOrAreRefusedAsDamaged) {
    const THostileFile& c = GetParam();
    if (!HaveTool("sox") || !HaveTool(c.Tool) || !HaveTool("ffmpeg"))
        GTEST_SKIP() << "needs sox, ffmpeg and " << c.Tool;
    const std::string bytes = c.Make();
    ASSERT_FALSE(bytes.empty()) << "the fixture could not be made";
    const std::string path = Scratch(std::string("hostile-") + c.Name + c.Ext);
    WriteBytes(path, bytes);

    std::int64_t frames = c.Frames;
    if (frames == -2) frames = FfmpegDecodesCleanly(path) ? 88200 : -1;
    for (const TRead& read : {ReadWhole(path), ReadPieces(path)}) {
        if (frames < 0) {
            EXPECT_TRUE(read.Refused) << "opened with " << read.Frames << " frames";
            EXPECT_NE(read.Error.find(path), std::string::npos) << read.Error;
            EXPECT_NE(read.Error.find("the file is damaged or its format is not supported"),
                      std::string::npos)
                << read.Error;
            continue;
        }
        ASSERT_FALSE(read.Refused) << read.Error;
        EXPECT_EQ(read.Channels, 2);
        EXPECT_NEAR(double(read.Frames), double(frames), double(c.Tolerance));
        EXPECT_TRUE(read.Finite);
        // The sources are at -6 dB: a lossy codec's overshoot stays far from full scale.
        if (c.SourceLevel) {
            EXPECT_GT(read.Peak, 0.3f);
            EXPECT_LT(read.Peak, 0.7f);
        }
    }
}

std::string CaseName(const ::testing::TestParamInfo<THostileFile>& info) {
    std::string name = info.param.Name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

// A Vorbis packet gives at most half the largest block, 4096 frames: a stream decoded to its end where
// its last granule position is not believed has at most that much more than its sound.
constexpr std::int64_t PacketFrames = 4096;

std::vector<THostileFile> DamagedSetups() {
    std::vector<THostileFile> cases;
    static const char* names[] = {
        "ogg-setup-damaged-00", "ogg-setup-damaged-01", "ogg-setup-damaged-02", "ogg-setup-damaged-03",
        "ogg-setup-damaged-04", "ogg-setup-damaged-05", "ogg-setup-damaged-06", "ogg-setup-damaged-07",
        "ogg-setup-damaged-08", "ogg-setup-damaged-09", "ogg-setup-damaged-10", "ogg-setup-damaged-11",
        "ogg-setup-damaged-12", "ogg-setup-damaged-13", "ogg-setup-damaged-14", "ogg-setup-damaged-15",
        "ogg-setup-damaged-16", "ogg-setup-damaged-17", "ogg-setup-damaged-18", "ogg-setup-damaged-19",
        "ogg-setup-damaged-20", "ogg-setup-damaged-21", "ogg-setup-damaged-22", "ogg-setup-damaged-23"};
    for (int seed = 0; seed < 24; ++seed)
        cases.push_back({names[seed], "oggenc", [seed] { return WithSetupPageDamaged(seed); }, -2,
                         PacketFrames, ".ogg", false});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(DamagedSetup, HostileAudioFiles, ::testing::ValuesIn(DamagedSetups()), CaseName);

INSTANTIATE_TEST_SUITE_P(
    LyingLengths, HostileAudioFiles,
    ::testing::Values(
        THostileFile{"ogg-last-granule-0", "oggenc",
                     [] { return ogg_pages::WithGranule(OggencFile(), -1, 0); }, 88200, PacketFrames},
        THostileFile{"ogg-last-granule-1", "oggenc",
                     [] { return ogg_pages::WithGranule(OggencFile(), -1, 1); }, 88200, PacketFrames},
        THostileFile{"ogg-last-granule-huge", "oggenc",
                     [] { return ogg_pages::WithGranule(OggencFile(), -1, std::int64_t(1) << 62); }, 88200,
                     PacketFrames},
        THostileFile{"ogg-last-granule-half", "oggenc",
                     [] { return ogg_pages::WithGranule(OggencFile(), -1, 44100); }, 88200, PacketFrames},
        THostileFile{"ogg-middle-granule-huge", "ffmpeg",
                     [] { return ogg_pages::WithGranule(FfmpegVorbisFile(), 2, std::int64_t(1) << 62); },
                     88200, PacketFrames},
        THostileFile{"ogg-middle-granule-huge-oggenc", "oggenc",
                     [] { return ogg_pages::WithGranule(OggencFile(), 2, std::int64_t(1) << 62); }, 88200,
                     PacketFrames},
        THostileFile{"ogg-chained-same-serial", "oggenc", [] { return OggencFile() + OggencFile(); }, 176400,
                     0},
        THostileFile{"ogg-chained-same-serial-other-format", "oggenc",
                     [] {
                         // A mono song at half the rate, read in the first song's format after it.
                         const std::string wav = Scratch("hostile-mono-22050.wav"),
                                           ogg = Scratch("hostile-mono-22050.ogg");
                         if (!RunTool("sox -n -r 22050 -c 1 -b 16 '" + wav + "' synth 1 sine 1000 gain -6") ||
                             !RunTool("oggenc -Q -s 4242 '" + wav + "' -o '" + ogg + "'"))
                             return std::string();
                         return OggencFile() + ReadBytes(ogg);
                     },
                     132300, 4},
        THostileFile{"ogg-chained-same-serial-last-granule-0", "oggenc",
                     [] { return OggencFile() + ogg_pages::WithGranule(OggencFile(), -1, 0); }, 176400,
                     PacketFrames},
        THostileFile{"ogg-chained-huge-granule", "oggenc",
                     [] {
                         const std::string clean = OggencFile();
                         std::string other = clean;
                         ogg_pages::Put32(other, 14, 777); // another serial number, on every page below
                         std::vector<std::string> pages = ogg_pages::Split(other);
                         std::string second;
                         for (std::string& page : pages)
                             ogg_pages::Put32(page, 14, 777), FixChecksum(page), second += page;
                         return clean + ogg_pages::WithGranule(second, -1, std::int64_t(1) << 62);
                     },
                     176400, PacketFrames},
        THostileFile{"adpcm-fact-10-frames", "sox",
                     [] {
                         const std::string out = Scratch("hostile-adpcm.wav");
                         if (!RunTool("sox '" + Source("16", 16) + "' -e ima-adpcm '" + out + "'"))
                             return std::string();
                         return WithFactFrames(out, 10);
                     },
                     88200, 2048, ".wav"}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    WavLayouts, HostileAudioFiles,
    ::testing::Values(
        THostileFile{"wav-8", "sox", [] { return ReadBytes(Source("8", 8)); }, 88200, 0, ".wav"},
        THostileFile{"wav-16", "sox", [] { return ReadBytes(Source("16", 16)); }, 88200, 0, ".wav"},
        THostileFile{"wav-24-extensible", "sox", [] { return ReadBytes(Source("24", 24)); }, 88200, 0,
                     ".wav"},
        THostileFile{"wav-32-extensible", "sox", [] { return ReadBytes(Source("32", 32)); }, 88200, 0,
                     ".wav"},
        THostileFile{"wav-float-32", "sox", [] { return ReadBytes(Source("f32", 32, "floating-point")); },
                     88200, 0, ".wav"},
        THostileFile{"wav-float-64", "sox", [] { return ReadBytes(Source("f64", 64, "floating-point")); },
                     88200, 0, ".wav"},
        THostileFile{"wav-24-in-32-extensible", "sox", [] { return WithValidBits(Source("32", 32), 24); },
                     88200, 0, ".wav"},
        THostileFile{"wav-20-in-24-extensible", "sox", [] { return WithValidBits(Source("24", 24), 20); },
                     88200, 0, ".wav"},
        THostileFile{"wav-valid-bits-beyond-the-slot", "sox",
                     [] { return WithValidBits(Source("32", 32), 40); }, 88200, 0, ".wav"},
        THostileFile{"wav-valid-bits-zero", "sox", [] { return WithValidBits(Source("24", 24), 0); }, 88200,
                     0, ".wav"},
        THostileFile{"wav-ffmpeg-24-extensible", "ffmpeg", [] { return FfmpegWav("24", "-c:a pcm_s24le"); },
                     88200, 0, ".wav"},
        THostileFile{"wav-ffmpeg-float-extensible", "ffmpeg",
                     [] { return FfmpegWav("f32", "-c:a pcm_f32le"); }, 88200, 0, ".wav"},
        THostileFile{"wav-ffmpeg-double-extensible", "ffmpeg",
                     [] { return FfmpegWav("f64", "-c:a pcm_f64le"); }, 88200, 0, ".wav"},
        THostileFile{"wav-block-align-too-small", "sox", [] { return WithBlockAlign(Source("16", 16), 2); },
                     88200, 0, ".wav"},
        THostileFile{"wav-block-align-too-large", "sox", [] { return WithBlockAlign(Source("16", 16), 6); },
                     88200, 0, ".wav"},
        THostileFile{"wav-block-align-zero", "sox", [] { return WithBlockAlign(Source("16", 16), 0); }, 88200,
                     0, ".wav"}),
    CaseName);

// The same layouts in the 64-bit forms of the format, which writers of long recordings use.
INSTANTIATE_TEST_SUITE_P(
    Wav64Layouts, HostileAudioFiles,
    ::testing::Values(
        THostileFile{"rf64-16", "sox", [] { return As64BitWave(ReadBytes(Source("16", 16)), "RF64"); }, 88200,
                     0, ".wav"},
        THostileFile{"rf64-24-extensible", "sox",
                     [] { return As64BitWave(ReadBytes(Source("24", 24)), "RF64"); }, 88200, 0, ".wav"},
        THostileFile{"rf64-32-extensible", "sox",
                     [] { return As64BitWave(ReadBytes(Source("32", 32)), "RF64"); }, 88200, 0, ".wav"},
        THostileFile{"rf64-24-in-32-extensible", "sox",
                     [] { return As64BitWave(WithValidBits(Source("32", 32), 24), "RF64"); }, 88200, 0,
                     ".wav"},
        THostileFile{"bw64-24-in-32-extensible", "sox",
                     [] { return As64BitWave(WithValidBits(Source("32", 32), 24), "BW64"); }, 88200, 0,
                     ".wav"},
        THostileFile{"rf64-20-in-24-extensible", "sox",
                     [] { return As64BitWave(WithValidBits(Source("24", 24), 20), "RF64"); }, 88200, 0,
                     ".wav"},
        THostileFile{"rf64-valid-bits-zero", "sox",
                     [] { return As64BitWave(WithValidBits(Source("24", 24), 0), "RF64"); }, 88200, 0,
                     ".wav"},
        THostileFile{
            "rf64-24-in-32-tags-after-the-sound", "sox",
            [] { return As64BitWave(WithValidBits(Source("32", 32), 24), "RF64", TagsAfterTheSound); }, 88200,
            0, ".wav"},
        THostileFile{"rf64-ffmpeg-float-extensible", "ffmpeg",
                     [] { return As64BitWave(FfmpegWav("f32", "-c:a pcm_f32le"), "RF64"); }, 88200, 0,
                     ".wav"},
        THostileFile{"bw64-ffmpeg-double-extensible", "ffmpeg",
                     [] { return As64BitWave(FfmpegWav("f64", "-c:a pcm_f64le"), "BW64"); }, 88200, 0,
                     ".wav"}),
    CaseName);

} // namespace hostile_audio_test
