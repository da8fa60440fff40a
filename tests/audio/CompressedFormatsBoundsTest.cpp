// FLAC, MPEG-4 and Ogg Opus files that are cut short or whose headers lie: a FLAC file's stated length, an
// MPEG-4 file's tables of gigabytes, an Ogg page's granule position far past the sound. A cut file opens
// with the sound it holds up to where it is whole and says so; a lying header is bounded by the file's
// size before anything sizes memory: the file opens with its sound, or is refused in words, in 64 MB.
#include "AudioTestFiles.h"
#include "OggPages.h"

#include "audio/AudioDecoder.h"
#include "audio/AudioError.h"
#include "audio/AudioFileLoader.h"
#include "tests/support/MemoryCeiling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace compressed_formats_bounds_test {

using namespace audio_test_files;

constexpr int Rate = 48000;
constexpr std::int64_t SourceFrames = 2 * Rate;
// The memory a reader may take beyond what the test process has.
constexpr std::size_t ExtraBytes = std::size_t(64) << 20;

std::string Source() {
    const std::string path = Scratch("bounds-source.wav");
    if (!std::filesystem::exists(path) &&
        !RunTool("sox -n -r 48000 -c 2 -b 16 '" + path + "' synth 2 sine 300-900 sine 440 gain -6"))
        return {};
    return path;
}

// The source's samples as the document holds them.
std::vector<float> SourceSamples() {
    const std::string bytes = ReadBytes(Source());
    std::vector<float> samples;
    for (std::size_t at = 44; at + 1 < bytes.size(); at += 2)
        samples.push_back(float(std::int16_t(std::uint16_t(std::uint8_t(bytes[at])) |
                                             std::uint16_t(std::uint8_t(bytes[at + 1])) << 8)) /
                          32768.0f);
    return samples;
}

// The bytes of the source encoded by `command` ("%in" and "%out" stand for the files).
std::string Encoded(const std::string& name, std::string command) {
    const std::string out = Scratch("bounds-" + name);
    for (const auto& [mark, value] : {std::pair<std::string, std::string>{"%in", Source()}, {"%out", out}})
        command.replace(command.find(mark), mark.size(), "'" + value + "'");
    return RunTool(command) ? ReadBytes(out) : std::string();
}

std::string Flac() {
    return Encoded("source.flac", "flac -s -f %in -o %out");
}
std::string Alac(bool headFirst) {
    return Encoded(headFirst ? "alac-head-first.m4a" : "alac.m4a",
                   std::string("ffmpeg -nostdin -v error -y -i %in -c:a alac ") +
                       (headFirst ? "-movflags +faststart " : "") + "%out");
}
std::string Aac(bool headFirst) {
    return Encoded(headFirst ? "aac-head-first.m4a" : "aac.m4a",
                   std::string("ffmpeg -nostdin -v error -y -i %in -c:a aac ") +
                       (headFirst ? "-movflags +faststart " : "") + "%out");
}
std::string Opus() {
    return Encoded("source.opus", "opusenc --quiet %in %out");
}

// A FLAC file's STREAMINFO total samples (the low 36 bits of the 8 bytes at 18) set to `total`.
std::string WithFlacTotal(std::string bytes, std::uint64_t total) {
    if (bytes.size() < 42) return {};
    std::uint64_t field = 0;
    for (int i = 0; i < 8; ++i)
        field = field << 8 | std::uint8_t(bytes[18 + std::size_t(i)]);
    field = (field & ~((std::uint64_t(1) << 36) - 1)) | (total & ((std::uint64_t(1) << 36) - 1));
    for (int i = 7; i >= 0; --i, field >>= 8)
        bytes[18 + std::size_t(i)] = char(field & 0xFF);
    return bytes;
}

// The count `skip` bytes into the body of the first `box` (its version and flags counted) set.
std::string WithTableCount(std::string bytes, const char* box, std::size_t skip, std::uint32_t count) {
    const std::size_t at = bytes.find(box);
    if (at == std::string::npos) return {};
    for (int i = 0; i < 4; ++i)
        bytes[at + 4 + skip + std::size_t(i)] = char(count >> (24 - 8 * i));
    return bytes;
}

struct TLyingFile {
    const char* Name;
    const char* Tool;
    const char* Ext;
    std::function<std::string()> Make;
    bool Opens;                 // with about the source's sound; else refused in words
    std::int64_t Tolerance = 0; // frames more or fewer than the source's
};

void PrintTo(const TLyingFile& c, std::ostream* os) {
    *os << c.Name;
}

const TLyingFile LyingFiles[] = {
    {"flac_stating_64_g_samples", "flac", ".flac", [] { return WithFlacTotal(Flac(), ~std::uint64_t(0)); },
     true},
    {"flac_stating_one_sample", "flac", ".flac", [] { return WithFlacTotal(Flac(), 1); }, true},
    {"m4a_sample_sizes_of_4_gb", "ffmpeg", ".m4a",
     [] { return WithTableCount(Aac(true), "stsz", 8, 0x3FFFFFF0); }, false},
    {"m4a_chunk_offsets_of_4_gb", "ffmpeg", ".m4a",
     [] { return WithTableCount(Alac(true), "stco", 4, 0x3FFFFFF0); }, false},
    {"m4a_sample_to_chunk_of_4_gb", "ffmpeg", ".m4a",
     [] { return WithTableCount(Aac(false), "stsc", 4, 0x15555550); }, false},
    {"m4a_times_of_4_gb", "ffmpeg", ".m4a", [] { return WithTableCount(Alac(false), "stts", 4, 0x1FFFFFF0); },
     false},
    {"opus_last_granule_far_past_the_sound", "opusenc", ".opus",
     [] { return ogg_pages::WithGranule(Opus(), -1, std::int64_t(1) << 60); }, true, 2 * Rate},
    {"opus_middle_granule_far_past_the_sound", "opusenc", ".opus",
     [] { return ogg_pages::WithGranule(Opus(), 3, std::int64_t(1) << 60); }, true, 2 * Rate},
};

class LyingHeaders : public ::testing::TestWithParam<TLyingFile> {};

TEST_P(LyingHeaders, OpenWithTheirSoundOrAreRefusedInWordsWithin64MB) {
    const TLyingFile& c = GetParam();
    if (!HaveTool("sox") || !HaveTool(c.Tool)) GTEST_SKIP() << "needs sox and " << c.Tool;
    const std::string bytes = c.Make();
    ASSERT_FALSE(bytes.empty()) << "the fixture could not be made";
    const std::string path = Scratch(std::string("bounds-lying-") + c.Name + c.Ext);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    // What an open makes of it, read whole and piece by piece.
    try {
        TLoadedAudio loaded = LoadAudioFile(path, TLoadOptions{});
        EXPECT_TRUE(c.Opens) << "opened with " << loaded.Samples.Frames() << " frames";
        EXPECT_NEAR(double(loaded.Samples.Frames()), double(SourceFrames), double(c.Tolerance));
    } catch (const EAudioError& error) {
        EXPECT_FALSE(c.Opens) << error.what();
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("states more than the file holds"), std::string::npos)
            << error.what();
    }
    if (!memory_ceiling::Available) return;
    const bool bounded = memory_ceiling::WithinMemory(ExtraBytes, [&] {
        try {
            TAudioDecoder decoder(path);
            std::vector<float> block(4096 * std::size_t(decoder.Channels()));
            std::int64_t frames = 0;
            while (std::int64_t n = decoder.Read(block.data(), 4096))
                frames += n;
            return c.Opens && std::llabs(frames - SourceFrames) <= c.Tolerance;
        } catch (const EAudioError&) {
            return !c.Opens;
        }
    });
    EXPECT_TRUE(bounded) << "not read as above within " << (ExtraBytes >> 20) << " MB more";
}

INSTANTIATE_TEST_SUITE_P(Files, LyingHeaders, ::testing::ValuesIn(LyingFiles),
                         [](const auto& info) { return std::string(info.param.Name); });

struct TCutFile {
    const char* Name;
    const char* Tool;
    const char* Ext;
    std::function<std::string()> Make;
    bool Lossless;
    bool Opens = true; // else refused in words: nothing of it can be found without its head
};

void PrintTo(const TCutFile& c, std::ostream* os) {
    *os << c.Name;
}

const TCutFile CutFiles[] = {
    {"flac", "flac", ".flac", Flac, true},
    {"alac_head_first", "ffmpeg", ".m4a", [] { return Alac(true); }, true},
    {"aac_head_first", "ffmpeg", ".m4a", [] { return Aac(true); }, false},
    {"aac_head_last", "ffmpeg", ".m4a", [] { return Aac(false); }, false, false},
};

class CutShort : public ::testing::TestWithParam<TCutFile> {};

// Cut at 60 % of its bytes, the file opens with what it holds whole, says that it was cut, and its samples
// are the source's up to there.
TEST_P(CutShort, OpensUpToWhereItIsWholeAndSaysSo) {
    const TCutFile& c = GetParam();
    if (!HaveTool("sox") || !HaveTool(c.Tool)) GTEST_SKIP() << "needs sox and " << c.Tool;
    std::string bytes = c.Make();
    ASSERT_FALSE(bytes.empty()) << "the fixture could not be made";
    bytes.resize(bytes.size() * 6 / 10);
    const std::string path = Scratch(std::string("bounds-cut-") + c.Name + c.Ext);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    if (!c.Opens) {
        try {
            LoadAudioFile(path, TLoadOptions{});
            ADD_FAILURE() << "opened";
        } catch (const EAudioError& error) {
            EXPECT_NE(std::string(error.what()).find("the file is damaged or its format is not supported"),
                      std::string::npos)
                << error.what();
        }
        return;
    }
    TLoadedAudio loaded = LoadAudioFile(path, TLoadOptions{});
    const std::int64_t frames = loaded.Samples.Frames();
    EXPECT_GT(frames, SourceFrames / 3);
    EXPECT_LT(frames, SourceFrames * 7 / 10);
    EXPECT_NE(loaded.LengthNote.find("cut short"), std::string::npos) << loaded.LengthNote;
    TAudioDecoder decoder(path);
    std::vector<float> pieces(std::size_t(SourceFrames) * 2);
    std::int64_t read = 0;
    while (std::int64_t n =
               decoder.Read(pieces.data() + read * 2, std::min<std::int64_t>(4096, SourceFrames - read)))
        read += n;
    EXPECT_EQ(read, frames);
    EXPECT_EQ(decoder.LengthNote(), loaded.LengthNote);
    if (!c.Lossless) return;
    std::vector<float> whole(std::size_t(frames) * 2);
    loaded.Samples.ReadInterleaved(0, frames, whole.data());
    const std::vector<float> source = SourceSamples();
    ASSERT_GE(source.size(), whole.size());
    EXPECT_TRUE(std::equal(whole.begin(), whole.end(), source.begin())) << "not the source's samples";
}

INSTANTIATE_TEST_SUITE_P(Files, CutShort, ::testing::ValuesIn(CutFiles),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace compressed_formats_bounds_test
