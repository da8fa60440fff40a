// The writers of FLAC, Opus and M4A (AAC and ALAC), checked by the field's own tools: the lossless ones give
// back every sample as it was written, at 16 and 24 bits and from one channel to eight, with the length
// and the FLAC's MD5 in their headers; the lossy ones keep the length exactly and the signal's frequency
// and level. A write that fails leaves the file that was there as it was.
#include "AudioTestFiles.h"

#include "audio/AudioEncoder.h"
#include "audio/AudioError.h"
#include "audio/AudioFileLoader.h"
#include "audio/AudioWriter.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/KilledMidway.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace new_formats_save_test {

using namespace audio_test_files;

// Interleaved frames whose every sample is a whole step of `Bits`, spread over the whole range, each
// channel its own sequence.
std::vector<float> WholeSteps(int Bits, int Channels, std::int64_t Frames) {
    const std::int64_t steps = std::int64_t(1) << Bits;
    const float scale = float(steps / 2);
    std::vector<float> samples(std::size_t(Frames * Channels));
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    for (float& sample : samples) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        sample = float(std::int64_t(state >> 20) % steps - steps / 2) / scale;
    }
    return samples;
}

// Little-endian signed integers of `bytes` bytes each, as a tool decoded them to a raw file.
std::vector<std::int32_t> RawIntegers(const std::string& path, int bytes) {
    const std::string raw = ReadBytes(path);
    std::vector<std::int32_t> values(raw.size() / std::size_t(bytes));
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::uint32_t v = 0;
        for (int b = 0; b < bytes; ++b)
            v |= std::uint32_t(static_cast<unsigned char>(raw[i * bytes + b])) << (8 * b);
        // Sign-extended from the top byte.
        values[i] = std::int32_t(v << (32 - 8 * bytes)) >> (32 - 8 * bytes);
    }
    return values;
}

std::vector<std::int32_t> Integers(const std::vector<float>& samples, int bits) {
    std::vector<std::int32_t> values;
    for (float sample : samples)
        values.push_back(std::int32_t(std::lround(double(sample) * double(1 << (bits - 1)))));
    return values;
}

// Writes `samples` through the writer (input and output of the same rate and channels).
bool Save(const std::string& path, const TOutputFormat& format, int rate, int channels,
          const std::vector<float>& samples) {
    TAudioWriter writer(path, format, rate, channels, TAudioTags());
    writer.Write(samples.data(), std::int64_t(samples.size()) / channels);
    writer.Close();
    return writer.ReadsBackAsWritten();
}

// A writer that says its file reads back as written is taken at its word by the kept edits: the program's
// own reader gives every sample back (a sound of one or two channels, which it opens unfolded).
void ExpectProgramReadsBack(const std::string& path, const std::vector<float>& samples, int channels) {
    if (channels > 2) return;
    const TLoadedAudio loaded = LoadAudioFile(path, TLoadOptions());
    const std::int64_t frames = std::int64_t(samples.size()) / channels;
    ASSERT_EQ(loaded.Samples.Frames(), frames);
    std::vector<float> read(samples.size());
    loaded.Samples.ReadInterleaved(0, frames, read.data());
    EXPECT_TRUE(read == samples) << "the program reads a sample back otherwise";
}

std::string Quote(const std::string& path) {
    return "'" + path + "'";
}

struct TLosslessCase {
    int Bits, Channels, Level;
};

class LosslessSave : public ::testing::TestWithParam<TLosslessCase> {};

std::string CaseName(const ::testing::TestParamInfo<TLosslessCase>& info) {
    return std::to_string(info.param.Bits) + "bits_" + std::to_string(info.param.Channels) +
           "channels_level" + std::to_string(info.param.Level);
}

constexpr int Rate = 44100;
constexpr std::int64_t Frames = 30011; // not a whole number of any codec's frames

TEST_P(LosslessSave, FlacGivesBackEverySampleWithItsLengthAndMd5) {
    if (!HaveTool("flac") || !HaveTool("metaflac")) GTEST_SKIP() << "needs flac and metaflac";
    const TLosslessCase test = GetParam();
    const std::vector<float> samples = WholeSteps(test.Bits, test.Channels, Frames);
    const std::string path = Scratch("lossless-" + CaseName({test, 0}) + ".flac");
    TOutputFormat format;
    SetFlacFormat(format, Rate, test.Channels, test.Bits, test.Level);
    EXPECT_TRUE(Save(path, format, Rate, test.Channels, samples));
    // The checker decodes every frame and compares the MD5 of the whole with the header's.
    EXPECT_TRUE(RunTool("flac -t -s " + Quote(path))) << "flac -t failed";
    EXPECT_EQ(Capture("metaflac --show-total-samples " + Quote(path)), std::to_string(Frames) + "\n");
    EXPECT_NE(Capture("metaflac --show-md5sum " + Quote(path)), std::string(32, '0') + "\n");
    EXPECT_EQ(Capture("metaflac --show-bps --show-channels --show-sample-rate " + Quote(path)),
              std::to_string(test.Bits) + "\n" + std::to_string(test.Channels) + "\n" + std::to_string(Rate) +
                  "\n");
    const std::string raw = path + ".raw";
    ASSERT_TRUE(RunTool("flac -d -s -f --force-raw-format --endian=little --sign=signed -o " + Quote(raw) +
                        " " + Quote(path)));
    EXPECT_TRUE(RawIntegers(raw, test.Bits / 8) == Integers(samples, test.Bits))
        << "a sample came back otherwise";
    ExpectProgramReadsBack(path, samples, test.Channels);
}

TEST_P(LosslessSave, AlacGivesBackEverySampleWithItsLength) {
    if (!HaveTool("ffmpeg") || !HaveTool("ffprobe")) GTEST_SKIP() << "needs ffmpeg and ffprobe";
    const TLosslessCase test = GetParam();
    const std::vector<float> samples = WholeSteps(test.Bits, test.Channels, Frames);
    const std::string path = Scratch("lossless-" + CaseName({test, 0}) + ".m4a");
    TOutputFormat format;
    SetM4aAlacFormat(format, Rate, test.Channels, test.Bits);
    EXPECT_TRUE(Save(path, format, Rate, test.Channels, samples));
    const auto probe = Probe(path);
    EXPECT_EQ(probe.at("codec_name"), "alac");
    EXPECT_EQ(probe.at("channels"), std::to_string(test.Channels));
    EXPECT_EQ(Capture("ffprobe -v error -select_streams a:0 -show_entries stream=duration_ts -of csv=p=0 " +
                      Quote(path)),
              std::to_string(Frames) + "\n");
    // 24-bit samples come out at the top of 32-bit words.
    const std::string raw = path + ".raw";
    ASSERT_TRUE(RunTool("ffmpeg -v error -y -i " + Quote(path) + " -f " +
                        (test.Bits == 16 ? "s16le " : "s32le ") + Quote(raw)));
    std::vector<std::int32_t> decoded = RawIntegers(raw, test.Bits == 16 ? 2 : 4);
    if (test.Bits == 24)
        for (std::int32_t& v : decoded)
            v >>= 8;
    EXPECT_TRUE(decoded == Integers(samples, test.Bits)) << "a sample came back otherwise";
    ExpectProgramReadsBack(path, samples, test.Channels);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LosslessSave,
                         ::testing::Values(TLosslessCase{16, 1, 0}, TLosslessCase{16, 2, 5},
                                           TLosslessCase{24, 2, 8}, TLosslessCase{24, 6, 5},
                                           TLosslessCase{16, 8, 3}, TLosslessCase{24, 8, 5}),
                         CaseName);

// The dominant frequency of one channel by its upward zero crossings, and its peak level by its RMS.
struct TSignal {
    double Frequency, Level;
};
TSignal Measure(const std::vector<float>& interleaved, int channels, int rate) {
    const std::size_t frames = interleaved.size() / std::size_t(channels);
    // The middle, away from the codec's start and end.
    const std::size_t from = frames / 4, to = frames * 3 / 4;
    int crossings = 0;
    double squares = 0;
    for (std::size_t i = from; i < to; ++i) {
        const float a = interleaved[(i - 1) * channels], b = interleaved[i * channels];
        crossings += a < 0 && b >= 0;
        squares += double(b) * b;
    }
    const double seconds = double(to - from) / rate;
    return {crossings / seconds, std::sqrt(2 * squares / double(to - from))};
}

std::vector<float> RawFloats(const std::string& path) {
    const std::string raw = ReadBytes(path);
    std::vector<float> values(raw.size() / 4);
    std::memcpy(values.data(), raw.data(), values.size() * 4);
    return values;
}

TEST(LossySave, OpusKeepsTheLengthTheSignalAndTheRateTheSoundHad) {
    if (!HaveTool("opusinfo") || !HaveTool("opusdec")) GTEST_SKIP() << "needs opusinfo and opusdec";
    struct TCase {
        int Rate, Channels, Kbps;
        bool Constant, Speech;
    };
    for (const TCase& test : {TCase{48000, 2, 128, false, false}, TCase{44100, 1, 32, true, true},
                              TCase{22050, 2, 6, false, true}, TCase{22050, 2, 24, false, false},
                              TCase{48000, 2, 510, true, false}}) {
        SCOPED_TRACE(std::to_string(test.Rate) + " Hz, " + std::to_string(test.Kbps) + " kbps");
        const std::vector<float> sine = Sine(test.Rate, test.Channels, 2.0 + 77.5 / test.Rate, 440, 0.5f);
        const std::int64_t frames = std::int64_t(sine.size()) / test.Channels;
        const std::string path =
            Scratch("lossy-" + std::to_string(test.Rate) + "-" + std::to_string(test.Kbps) + ".opus");
        TOutputFormat format;
        SetOpusFormat(format, test.Channels, test.Kbps, test.Constant, test.Speech);
        EXPECT_FALSE(Save(path, format, test.Rate, test.Channels, sine));
        const std::string info = Capture("opusinfo " + Quote(path));
        EXPECT_TRUE(RunTool("opusinfo " + Quote(path))) << info;
        EXPECT_NE(info.find("Original sample rate: " + std::to_string(test.Rate) + " Hz"), std::string::npos)
            << info;
        // Every packet of a constant rate has one size, which the checker names.
        EXPECT_EQ(info.find("hard-CBR") != std::string::npos, test.Constant) << info;
        // Decoded at the sound's own rate: as many frames as were written.
        const std::string raw = path + ".raw";
        ASSERT_TRUE(RunTool("opusdec --quiet --float --rate " + std::to_string(test.Rate) + " " +
                            Quote(path) + " " + Quote(raw)));
        const std::vector<float> decoded = RawFloats(raw);
        EXPECT_EQ(std::int64_t(decoded.size()) / test.Channels, frames);
        // At the lowest rates the codec keeps the sound's words, not its tone.
        if (test.Kbps < 16) continue;
        const TSignal signal = Measure(decoded, test.Channels, test.Rate);
        EXPECT_NEAR(signal.Frequency, 440, 3);
        EXPECT_NEAR(signal.Level, 0.5, 0.03);
    }
}

TEST(LossySave, AacKeepsTheLengthAndTheSignal) {
    if (!HaveTool("ffmpeg") || !HaveTool("ffprobe")) GTEST_SKIP() << "needs ffmpeg and ffprobe";
    struct TCase {
        int Rate, Channels, Kbps;
    };
    for (const TCase& test : {TCase{44100, 2, 192}, TCase{48000, 1, 64}, TCase{22050, 2, 96}}) {
        SCOPED_TRACE(std::to_string(test.Rate) + " Hz, " + std::to_string(test.Kbps) + " kbps");
        const std::vector<float> sine = Sine(test.Rate, test.Channels, 2.0 + 333.5 / test.Rate, 1000, 0.5f);
        const std::int64_t frames = std::int64_t(sine.size()) / test.Channels;
        const std::string path = Scratch("lossy-" + std::to_string(test.Rate) + ".m4a");
        TOutputFormat format;
        SetM4aAacFormat(format, test.Rate, test.Channels, test.Kbps);
        EXPECT_FALSE(Save(path, format, test.Rate, test.Channels, sine));
        const auto probe = Probe(path);
        EXPECT_EQ(probe.at("codec_name"), "aac");
        EXPECT_EQ(probe.at("sample_rate"), std::to_string(test.Rate));
        // The priming and the last frame's padding are outside the edit list: the file is as long as the
        // sound.
        EXPECT_EQ(
            Capture("ffprobe -v error -select_streams a:0 -show_entries stream=duration_ts -of csv=p=0 " +
                    Quote(path)),
            std::to_string(frames) + "\n");
        const std::string raw = path + ".raw";
        ASSERT_TRUE(RunTool("ffmpeg -v error -y -i " + Quote(path) + " -f f32le " + Quote(raw)));
        // This FFmpeg's decoder takes the priming off by the edit list but gives the last frame whole.
        std::vector<float> decoded = RawFloats(raw);
        EXPECT_GE(std::int64_t(decoded.size()) / test.Channels, frames);
        EXPECT_LT(std::int64_t(decoded.size()) / test.Channels, frames + 1024);
        decoded.resize(sine.size());
        const TSignal signal = Measure(decoded, test.Channels, test.Rate);
        EXPECT_NEAR(signal.Frequency, 1000, 3);
        EXPECT_NEAR(signal.Level, 0.5, 0.03);
        EXPECT_GT(Correlation(sine, decoded, test.Channels, 0, 0), 0.99) << "the sound is shifted in time";
    }
}

TEST(NewFormatsSaveFailures, AWriteThatFailsLeavesTheExistingFileAsItWas) {
    struct TCase {
        const char* Name;
        std::function<void(TOutputFormat&)> Setup;
    };
    const std::vector<TCase> cases{
        {"FLAC", [](TOutputFormat& f) { SetFlacFormat(f, Rate, 2, 24, 5); }},
        {"Opus", [](TOutputFormat& f) { SetOpusFormat(f, 2, 256, false, false); }},
        {"AAC", [](TOutputFormat& f) { SetM4aAacFormat(f, Rate, 2, 320); }},
        {"ALAC", [](TOutputFormat& f) { SetM4aAlacFormat(f, Rate, 2, 24); }},
    };
    const std::vector<float> noise = WholeSteps(24, 2, Rate * 5);
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const std::string path = Scratch(std::string("full-disk-") + test.Name);
        { std::ofstream(path, std::ios::binary) << "what the user had"; }
        TOutputFormat format;
        test.Setup(format);
        bool failed = false;
        try {
            // The disk fills after 64 KB: well within the first seconds of each format.
            TFileSizeLimit limit(64 * 1024);
            TAudioWriter writer(path, format, Rate, 2, TAudioTags());
            for (std::size_t at = 0; at < noise.size(); at += Rate * 2)
                writer.Write(noise.data() + at, Rate);
            writer.Close();
        } catch (const EAudioError& e) {
            failed = true;
            EXPECT_NE(std::string(e.what()).find("File too large"), std::string::npos) << e.what();
        }
        EXPECT_TRUE(failed) << "the write did not fail";
        EXPECT_EQ(ReadBytes(path), "what the user had");
    }
}

TEST(NewFormatsSaveFailures, ASaveKilledHalfWayLeavesTheFileAsItWasAndNothingBeside) {
    const std::vector<std::pair<const char*, std::function<void(TOutputFormat&)>>> cases{
        {"FLAC", [](TOutputFormat& f) { SetFlacFormat(f, Rate, 2, 16, 5); }},
        {"Opus", [](TOutputFormat& f) { SetOpusFormat(f, 2, 128, false, false); }},
        {"M4A", [](TOutputFormat& f) { SetM4aAacFormat(f, Rate, 2, 192); }},
    };
    const std::vector<float> noise = WholeSteps(16, 2, Rate);
    for (const auto& [name, setup] : cases) {
        SCOPED_TRACE(name);
        const std::filesystem::path folder = Scratch(std::string("killed-") + name);
        std::filesystem::create_directories(folder);
        const std::string path = (folder / "song").string();
        { std::ofstream(path, std::ios::binary) << "what the user had"; }
        TOutputFormat format;
        setup(format);
        ASSERT_TRUE(KillWhenItSays([&](const std::function<void()>& Say) {
            TAudioWriter writer(path, format, Rate, 2, TAudioTags());
            writer.Write(noise.data(), Rate);
            Say();
        }));
        EXPECT_EQ(ReadBytes(path), "what the user had");
        // The unnamed file went with the process (a hidden one is removed by the next save into the folder).
        int entries = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            entries += entry.path().filename().string()[0] != '.';
        EXPECT_EQ(entries, 1);
    }
}

// An empty document saves as a whole file that holds no sound, which the tools read as such; M4A, whose
// muxer leaves a track without samples out, refuses it in words and leaves the file that was there.
TEST(NewFormatsSave, AnEmptySoundSavesAsAnEmptyFile) {
    if (!HaveTool("ffprobe") || !HaveTool("flac")) GTEST_SKIP() << "needs ffprobe and flac";
    const std::vector<std::pair<const char*, std::function<void(TOutputFormat&)>>> cases{
        {"empty.flac", [](TOutputFormat& f) { SetFlacFormat(f, Rate, 2, 16, 5); }},
        {"empty.opus", [](TOutputFormat& f) { SetOpusFormat(f, 2, 128, false, false); }},
    };
    for (const auto& [name, setup] : cases) {
        SCOPED_TRACE(name);
        const std::string path = Scratch(name);
        TOutputFormat format;
        setup(format);
        Save(path, format, Rate, 2, {});
        const std::string raw = path + ".raw";
        ASSERT_TRUE(RunTool("ffmpeg -v error -y -i " + Quote(path) + " -f s16le " + Quote(raw)));
        EXPECT_EQ(ReadBytes(raw).size(), 0u);
    }
    EXPECT_TRUE(RunTool("flac -t -s " + Quote(Scratch("empty.flac"))));
    for (const bool lossless : {false, true}) {
        const std::string path = Scratch(lossless ? "empty-alac.m4a" : "empty-aac.m4a");
        { std::ofstream(path, std::ios::binary) << "precious"; }
        TOutputFormat format;
        if (lossless)
            SetM4aAlacFormat(format, Rate, 2, 16);
        else
            SetM4aAacFormat(format, Rate, 2, 192);
        std::string message;
        try {
            Save(path, format, Rate, 2, {});
        } catch (const EAudioError& e) {
            message = e.what();
        }
        EXPECT_EQ(message, "Cannot write \"" + path + "\": an M4A file cannot hold a sound of no length.");
        EXPECT_EQ(ReadBytes(path), "precious");
    }
}

TEST(NewFormatsSaveFailures, SettingsTheFormatsCannotHaveAreRefusedInWords) {
    struct TCase {
        std::function<void(TOutputFormat&)> Setup;
        const char* Words;
    };
    const std::vector<TCase> cases{
        {[](TOutputFormat& f) { SetFlacFormat(f, Rate, 2, 20, 5); },
         "FLAC files are saved with 16 or 24 bits"},
        {[](TOutputFormat& f) { SetFlacFormat(f, Rate, 2, 16, 9); }, "levels go from 0"},
        {[](TOutputFormat& f) { SetFlacFormat(f, Rate, 9, 16, 5); }, "1 to 8 channels"},
        {[](TOutputFormat& f) { SetFlacFormat(f, 705600, 2, 16, 5); }, "up to 655,350 Hz"},
        {[](TOutputFormat& f) { SetOpusFormat(f, 2, 5, false, false); }, "from 6 to 510 kbps"},
        {[](TOutputFormat& f) { SetOpusFormat(f, 2, 511, false, false); }, "from 6 to 510 kbps"},
        {[](TOutputFormat& f) { SetOpusFormat(f, 3, 128, false, false); }, "1 or 2 channels"},
        {[](TOutputFormat& f) { SetM4aAacFormat(f, 44000, 2, 128); }, "AAC files have the rates"},
        {[](TOutputFormat& f) { SetM4aAacFormat(f, Rate, 2, 8); }, "from 16 to 512 kbps"},
        {[](TOutputFormat& f) { SetM4aAlacFormat(f, Rate, 2, 8); },
         "ALAC files are saved with 16 or 24 bits"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Words);
        TOutputFormat format;
        test.Setup(format);
        try {
            EncodedShape(format);
            ADD_FAILURE() << "accepted";
        } catch (const EAudioError& e) {
            EXPECT_NE(std::string(e.what()).find(test.Words), std::string::npos) << e.what();
        }
    }
}

} // namespace new_formats_save_test
