// WAV files past the 32-bit limit of RIFF sizes take the 64-bit form, RF64: a file that may grow that far
// keeps room for the "ds64" chunk from its start and switches its header in place, a file known to stay
// small is the plain RIFF file it always was. The limit is lowered here (OLVA_TEST_WAV_RIFF_LIMIT) so that
// kilobytes show what gigabytes do; one test writes past the real 4 GB.
#include "AudioTestFiles.h"
#include "GrowingWavWriter.h"

#include "audio/AudioDecoder.h"
#include "audio/AudioError.h"
#include "audio/AudioFile2.h"
#include "audio/AudioWriter.h"
#include "tests/support/EnvironmentGuard.h"

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace rf64_write_test {

using namespace audio_test_files;

constexpr int Rate = 8000;
constexpr int Channels = 2;
constexpr std::int64_t Limit = 64 * 1024; // bytes: a lowered RIFF limit

// A sample a 16-bit file holds exactly, different for every frame and channel within 30,000 frames.
float SampleAt(std::int64_t Frame, int Channel) {
    return float(int(Frame % 30000) - 15000 + Channel * 7) / 32768.0f;
}

std::vector<float> Frames(std::int64_t First, std::int64_t Count) {
    std::vector<float> samples;
    samples.reserve(std::size_t(Count * Channels));
    for (std::int64_t f = First; f < First + Count; ++f)
        for (int c = 0; c < Channels; ++c)
            samples.push_back(SampleAt(f, c));
    return samples;
}

std::uint64_t Le(const std::string& Bytes, std::size_t At, int Count) {
    std::uint64_t value = 0;
    for (int i = Count - 1; i >= 0; --i)
        value = value << 8 | std::uint8_t(Bytes[At + std::size_t(i)]);
    return value;
}

// The chunks of a WAVE file before its samples, by name: where each one's body starts and its stated size.
struct TChunk {
    std::string Name;
    std::size_t Body = 0;
    std::uint64_t Size = 0;
};
std::vector<TChunk> ChunksOf(const std::string& Bytes) {
    std::vector<TChunk> chunks;
    for (std::size_t at = 12; at + 8 <= Bytes.size();) {
        TChunk chunk{Bytes.substr(at, 4), at + 8, Le(Bytes, at + 4, 4)};
        chunks.push_back(chunk);
        if (chunk.Name == "data") break;
        at = chunk.Body + chunk.Size + (chunk.Size & 1);
    }
    return chunks;
}

// The file's frames as our reader delivers them.
std::vector<float> ReadAll(const std::string& Path) {
    TAudioFile2 reader;
    reader.Open(Path);
    std::vector<float> all;
    for (std::vector<float> block = reader.Read(1 << 16); !block.empty(); block = reader.Read(1 << 16))
        all.insert(all.end(), block.begin(), block.end());
    return all;
}

// The samples other programs read from the file, as raw little-endian bytes of its own sample format.
std::string FfmpegSamples(const std::string& Path, int Bits) {
    const std::string format = Bits == 32 ? "f32le" : "s16le";
    return Capture("ffmpeg -v error -i '" + Path + "' -f " + format + " -c:a pcm_" + format + " -");
}
std::string SoxSamples(const std::string& Path) {
    return Capture("sox '" + Path + "' -t raw -");
}

std::string FreshFolder(const std::string& Name) {
    const std::string folder = Scratch(Name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

TOutputFormat WavFormat(int Bits) {
    TOutputFormat format;
    format.Code = afWav;
    format.WavSampleRate = Rate;
    format.WavChannels = Channels;
    format.WavBits = Bits;
    return format;
}

// Every way a save or a recording writes a file: the form its header takes, what it holds and that our
// reader, ffmpeg and sox read all of it.
TEST(Rf64Write, AFilePastTheLimitTakesTheSixtyFourBitFormAndOneKnownToStaySmallStaysPlain) {
    TEnvironmentGuard environment;
    environment.Set("OLVA_TEST_WAV_RIFF_LIMIT", std::to_string(Limit));
    struct TCase {
        const char* What;
        int Bits;
        std::int64_t Frames;
        bool LengthKnown;
        const char* Form; // "RIFF" or "RF64"
        bool RoomKept;    // a "JUNK" chunk before "fmt "
    };
    const std::int64_t small = 1000, large = 3 * Limit / (Channels * 2);
    const TCase cases[] = {
        {"a short save", 16, small, true, "RIFF", false},
        {"a short float save", 32, small, true, "RIFF", false},
        {"a short file of unknown length", 16, small, false, "RIFF", true},
        {"a long save", 16, large, true, "RF64", true},
        {"a long float save", 32, large, true, "RF64", true},
        {"a long file of unknown length", 32, large, false, "RF64", true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string path = FreshFolder("rf64-forms") + "/sound.wav";
        const std::vector<float> samples = Frames(0, c.Frames);
        {
            TAudioWriter writer(path, WavFormat(c.Bits), Rate, Channels, TAudioTags(),
                                TAudioWriter::TPlace::Aside,
                                c.LengthKnown ? c.Frames : TAudioWriter::UnknownLength);
            // In blocks, as the editor saves.
            for (std::int64_t at = 0; at < c.Frames; at += 777) {
                const std::int64_t n = std::min<std::int64_t>(777, c.Frames - at);
                writer.Write(samples.data() + at * Channels, n);
            }
            writer.Close();
        }
        const std::string bytes = ReadBytes(path);
        EXPECT_EQ(bytes.substr(0, 4), c.Form);
        EXPECT_EQ(bytes.substr(8, 4), "WAVE");
        const std::vector<TChunk> chunks = ChunksOf(bytes);
        ASSERT_FALSE(chunks.empty());
        const TChunk& data = chunks.back();
        ASSERT_EQ(data.Name, "data");
        const std::uint64_t dataBytes = std::uint64_t(c.Frames) * Channels * std::uint64_t(c.Bits / 8);
        EXPECT_EQ(bytes.size(), data.Body + dataBytes);
        if (std::string(c.Form) == "RF64") {
            // The sizes stand in "ds64", the first chunk; the 32-bit fields say to look there.
            ASSERT_EQ(chunks.front().Name, "ds64");
            EXPECT_EQ(chunks.front().Size, 28u);
            EXPECT_EQ(Le(bytes, 4, 4), 0xFFFFFFFFu);
            EXPECT_EQ(Le(bytes, chunks.front().Body, 8), bytes.size() - 8);
            EXPECT_EQ(Le(bytes, chunks.front().Body + 8, 8), dataBytes);
            EXPECT_EQ(Le(bytes, chunks.front().Body + 16, 8), std::uint64_t(c.Frames));
            EXPECT_EQ(data.Size, 0xFFFFFFFFu);
        } else {
            EXPECT_EQ(Le(bytes, 4, 4), bytes.size() - 8);
            EXPECT_EQ(data.Size, dataBytes);
            EXPECT_EQ(chunks.front().Name, c.RoomKept ? "JUNK" : "fmt ");
            // A file known to stay small is byte for byte the file it always was: the 16-bit one's samples
            // right after a 44-byte header.
            if (!c.RoomKept && c.Bits == 16) {
                EXPECT_EQ(data.Body, 44u);
            }
        }
        EXPECT_EQ(ReadAll(path), samples);
        const std::string stored = bytes.substr(data.Body);
        if (HaveTool("ffmpeg")) {
            EXPECT_TRUE(FfmpegSamples(path, c.Bits) == stored) << "ffmpeg";
        }
        if (HaveTool("sox")) {
            EXPECT_TRUE(SoxSamples(path) == stored) << "sox";
        }
    }
}

// A recording killed before its header switched, after it, and with sound written past the last update:
// each leaves a file that our reader and ffmpeg read exactly up to the last update.
TEST(Rf64Write, AGrowingFileKilledAroundTheSwitchReadsExactlyUpToItsLastHeaderUpdate) {
    TEnvironmentGuard environment;
    // 4 seconds of 16-bit stereo at 8 kHz are 128,000 bytes: the header switches between 2 and 4 s.
    environment.Set("OLVA_TEST_WAV_RIFF_LIMIT", std::to_string(100000));
    struct TCase {
        double WrittenSeconds, ReadSeconds;
        const char* Form;
    };
    const TCase cases[] = {{3.9, 2.0, "RIFF"}, {4.0, 4.0, "RF64"}, {5.5, 4.0, "RF64"}, {8.3, 8.0, "RF64"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.WrittenSeconds);
        const std::string path = FreshFolder("rf64-growing") + "/Recording.wav";
        const auto written = std::int64_t(c.WrittenSeconds * Rate);
        WriteGrowingAndKill(path, Rate, Channels, written, 2.0, Frames);
        const std::string bytes = ReadBytes(path);
        EXPECT_EQ(bytes.substr(0, 4), c.Form);
        const std::vector<TChunk> chunks = ChunksOf(bytes);
        ASSERT_FALSE(chunks.empty());
        // Every sample written is on the disk, after the header that kept room for the 64-bit sizes.
        EXPECT_EQ(chunks.front().Name, std::string(c.Form) == "RF64" ? "ds64" : "JUNK");
        EXPECT_EQ(bytes.size(), chunks.back().Body + std::size_t(written) * Channels * 2);
        const auto expected = std::int64_t(c.ReadSeconds * Rate);
        const std::vector<float> read = ReadAll(path);
        ASSERT_EQ(std::int64_t(read.size()) / Channels, expected);
        EXPECT_EQ(read, Frames(0, expected));
        if (HaveTool("ffmpeg")) {
            EXPECT_TRUE(FfmpegSamples(path, 16) ==
                        bytes.substr(chunks.back().Body, std::size_t(expected) * Channels * 2));
        }
    }
}

// Closed, a growing file that passed the limit holds everything; a pause's update in between reads too.
TEST(Rf64Write, AGrowingFileThatPassedTheLimitHoldsEverythingWhenClosed) {
    TEnvironmentGuard environment;
    environment.Set("OLVA_TEST_WAV_RIFF_LIMIT", std::to_string(100000));
    const std::string path = FreshFolder("rf64-growing-closed") + "/Recording.wav";
    TAudioFile2 file;
    file.SetWAV(Rate, Channels, 16);
    file.SetInputFormat(Rate, Channels);
    file.CreateGrowing(path, 2.0);
    file.Write(Frames(0, 3 * Rate + 1));
    file.UpdateHeader(); // a pause
    EXPECT_EQ(ReadAll(path), Frames(0, 3 * Rate + 1));
    file.Write(Frames(3 * Rate + 1, 2 * Rate));
    file.UpdateHeader();
    EXPECT_EQ(ReadAll(path), Frames(0, 5 * Rate + 1));
    file.Write(Frames(5 * Rate + 1, Rate));
    file.Close();
    EXPECT_EQ(ReadBytes(path).substr(0, 4), "RF64");
    EXPECT_EQ(ReadAll(path), Frames(0, 6 * Rate + 1));
}

// A file whose length was given as small keeps no room: should it pass the limit all the same, the write
// says so rather than leave a file with wrong sizes, and nothing is put in place.
TEST(Rf64Write, AFileSaidToStaySmallThatPassesTheLimitIsRefusedAndLeavesNothing) {
    TEnvironmentGuard environment;
    environment.Set("OLVA_TEST_WAV_RIFF_LIMIT", std::to_string(Limit));
    const std::string folder = FreshFolder("rf64-refused");
    const std::string path = folder + "/sound.wav";
    TAudioWriter writer(path, WavFormat(16), Rate, Channels, TAudioTags(), TAudioWriter::TPlace::Aside, 100);
    const std::vector<float> samples = Frames(0, Limit / 2);
    writer.Write(samples.data(), Limit / 2);
    try {
        writer.Close();
        ADD_FAILURE() << "the close passed";
    } catch (const EAudioError& e) {
        EXPECT_NE(std::string(e.what()).find("4 GB"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// The real limit: a recording of 6 h 46 min at 44.1 kHz stereo passes 4 GB. Silence with a frame of its
// own every second, written as the recording writes; closed, the file is RF64 and reads back exactly.
TEST(Rf64WriteLargeFile, ARecordingPastFourGigabytesReadsBackExactly) {
    const std::string folder = FreshFolder("rf64-large");
    struct statvfs space {};
    ASSERT_EQ(::statvfs(folder.c_str(), &space), 0);
    if (std::uint64_t(space.f_bavail) * space.f_frsize < (std::uint64_t(6) << 30))
        GTEST_SKIP() << "less than 6 GB free for a file past 4 GB";
    constexpr int rate = 44100;
    constexpr std::int64_t seconds = 6 * 3600 + 46 * 60 + 30;
    constexpr std::int64_t frames = seconds * rate;
    ASSERT_GT(frames * 4, 0xFFFFFFFFLL);
    // The mark of second s: its first frame holds s's low and high 15 bits.
    const auto mark = [](std::int64_t second, int channel) {
        return float(channel == 0 ? second & 0x7FFF : second >> 15) / 32768.0f;
    };
    const std::string path = folder + "/Recording.wav";
    {
        TAudioFile2 file;
        file.SetWAV(rate, 2, 16);
        file.SetInputFormat(rate, 2);
        file.CreateGrowing(path, 2.0);
        std::vector<float> block(std::size_t(rate) * 2, 0.0f);
        for (std::int64_t s = 0; s < seconds; ++s) {
            block[0] = mark(s, 0);
            block[1] = mark(s, 1);
            file.Write(block);
        }
        file.Close();
    }
    std::ifstream in(path, std::ios::binary);
    std::string header(80, '\0');
    in.read(header.data(), 80);
    EXPECT_EQ(header.substr(0, 4), "RF64");
    EXPECT_EQ(header.substr(12, 4), "ds64");
    EXPECT_EQ(Le(header, 28, 8), std::uint64_t(frames) * 4);
    EXPECT_EQ(Le(header, 36, 8), std::uint64_t(frames));
    EXPECT_EQ(std::filesystem::file_size(path), 80 + std::uint64_t(frames) * 4);

    TAudioDecoder reader(path);
    EXPECT_EQ(reader.LengthFrames(), frames);
    std::vector<float> block(std::size_t(rate) * 2);
    std::int64_t second = 0, wrong = 0, read = 0;
    for (std::int64_t n; (n = reader.Read(block.data(), rate)) > 0; read += n) {
        ASSERT_EQ(n, rate) << "at second " << second;
        if (block[0] != mark(second, 0) || block[1] != mark(second, 1)) ++wrong;
        for (std::size_t i = 2; i < block.size(); ++i)
            if (block[i] != 0.0f) {
                ++wrong;
                break;
            }
        ++second;
    }
    EXPECT_EQ(read, frames);
    EXPECT_EQ(wrong, 0) << "seconds read otherwise than written";
    std::filesystem::remove_all(folder);
}

} // namespace rf64_write_test
