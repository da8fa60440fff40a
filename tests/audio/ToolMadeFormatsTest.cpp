// FLAC, Opus, MPEG-4 (AAC and ALAC), ADTS AAC, Sun/NeXT, Wave64 and Core Audio files as the field's own
// tools make them: each opens with the length of the sound it was made from (the encoder's priming and
// padding taken off) and with the samples the format's own decoder gives, sample for sample where the
// format is lossless, whether it is read whole on several threads or piece by piece.
#include "AudioTestFiles.h"

#include "audio/AudioDecoder.h"
#include "audio/AudioError.h"
#include "audio/AudioFileLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace tool_made_formats_test {

using namespace audio_test_files;

// The source: a chord that rises over its length, so that a shift or a lost stretch shows in the samples.
std::string MakeSource(const std::string& name, int rate, int channels, int bits) {
    const std::string path = Scratch("tool-made-" + name + "-source.wav");
    if (!RunTool("sox -n -r " + std::to_string(rate) + " -c " + std::to_string(channels) + " -b " +
                 std::to_string(bits) + " '" + path + "' synth 1.5 sine 300-900 sine 440 gain -6"))
        return {};
    return path;
}

// The float samples of a file sox can read (a WAV file a tool decoded to), at their own rate and channels.
std::vector<float> SoxFloats(const std::string& path) {
    const std::string raw = path + ".f32";
    if (!RunTool("sox '" + path + "' -t f32 '" + raw + "'")) return {};
    const std::string bytes = ReadBytes(raw);
    std::vector<float> samples(bytes.size() / 4);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 4);
    return samples;
}

// What a format's own decoder gives, as a WAV file.
std::vector<float> ToolDecode(const std::string& tool, const std::string& path) {
    const std::string out = path + ".decoded.wav";
    bool made = false;
    if (tool == "flac")
        made = RunTool("flac -d -s -f -o '" + out + "' '" + path + "'");
    else if (tool == "opusdec")
        made = RunTool("opusdec --quiet --float --rate 48000 '" + path + "' '" + out + "'");
    else if (tool == "sox")
        made = RunTool("sox '" + path + "' -e floating-point -b 32 '" + out + "'");
    else
        made = RunTool("ffmpeg -nostdin -v error -y -i '" + path + "' -c:a pcm_f32le '" + out + "'");
    return made ? SoxFloats(out) : std::vector<float>{};
}

struct TToolMade {
    const char* Name;
    const char* Tool;    // that makes the file, besides sox
    const char* Decoder; // whose decode the samples are compared with: flac, opusdec, ffmpeg or sox
    const char* Ext;
    int Rate, Channels, Bits;
    const char* Make;         // the command's options, between the source and the file
    bool SourceLength = true; // opens with the source's frames; else with as many as the decoder gives
    float Tolerance = 0;      // of each sample against the decoder's
    const char* Says = "";    // in the document's description
    // Frames at the start of the decoder's output that are not sound: an encoder's priming that only a
    // tag states, which the decoder leaves in.
    std::int64_t DecoderPriming = 0;
};

void PrintTo(const TToolMade& c, std::ostream* os) {
    *os << c.Name;
}

std::string MakeCommand(const TToolMade& c, const std::string& source, const std::string& out) {
    const std::string tool = c.Tool;
    if (tool == "flac") return "flac -s -f " + std::string(c.Make) + " '" + source + "' -o '" + out + "'";
    if (tool == "opusenc")
        return "opusenc --quiet " + std::string(c.Make) + " '" + source + "' '" + out + "'";
    if (tool == "sox") return "sox '" + source + "' " + c.Make + " '" + out + "'";
    return "ffmpeg -nostdin -v error -y -i '" + source + "' " + c.Make + " '" + out + "'";
}

const TToolMade ToolMadeFiles[] = {
    {"flac_16_mono", "flac", "flac", ".flac", 44100, 1, 16, "-5", true, 0, "FLAC"},
    {"flac_16_stereo", "flac", "flac", ".flac", 44100, 2, 16, "-8", true, 0, "16 bits"},
    {"flac_24_stereo", "flac", "flac", ".flac", 96000, 2, 24, "-5", true, 0, "24 bits"},
    {"flac_24_8_channels", "flac", "flac", ".flac", 48000, 8, 24, "-5", true, -1, "8 Channels"},
    {"flac_in_ogg", "ffmpeg", "flac", ".oga", 44100, 2, 16, "-c:a flac -f ogg", true, 0, "FLAC"},
    {"alac_16_stereo", "ffmpeg", "ffmpeg", ".m4a", 44100, 2, 16, "-c:a alac", true, 0, "16 bits"},
    {"alac_24_mono", "ffmpeg", "ffmpeg", ".m4a", 48000, 1, 24, "-c:a alac", true, 0, "24 bits"},
    {"alac_24_6_channels", "ffmpeg", "ffmpeg", ".m4a", 48000, 6, 24, "-c:a alac", true, -1, "6 Channels"},
    {"opus", "opusenc", "opusdec", ".opus", 48000, 2, 16, "--bitrate 96", true, 0.02f, "kbps"},
    {"opus_mono_from_44100", "opusenc", "opusdec", ".opus", 44100, 1, 16, "--bitrate 48", false, 0.02f,
     "Opus"},
    {"opus_in_ogg", "ffmpeg", "opusdec", ".ogg", 48000, 2, 16, "-c:a libopus -b:a 96k", true, 0.02f, "Opus"},
    {"aac_m4a", "ffmpeg", "ffmpeg", ".m4a", 44100, 2, 16, "-c:a aac -b:a 128k", true, 1e-6f, "kbps"},
    {"aac_m4a_gapless_tag", "ffmpeg", "ffmpeg", ".m4a", 44100, 2, 16,
     "-c:a aac -use_editlist 0 -movflags use_metadata_tags "
     "-metadata iTunSMPB=' 00000000 00000400 00000000 0000000000010266 00000000'",
     true, 1e-6f, "AAC", 1024},
    {"aac_mp4_with_video", "ffmpeg", "ffmpeg", ".mp4", 44100, 2, 16,
     "-f lavfi -i testsrc=size=64x48:rate=10 -map 1:v -map 0:a -shortest -c:v mpeg4 -c:a aac", true, 1e-6f,
     "AAC"},
    {"aac_adts", "ffmpeg", "ffmpeg", ".aac", 44100, 2, 16, "-c:a aac -f adts", false, 1e-6f, "AAC"},
    {"au_24", "sox", "sox", ".au", 44100, 2, 24, "", true, 0, "24 bits"},
    {"snd_mulaw", "sox", "sox", ".snd", 8000, 1, 16, "-e mu-law -t au", true, 0, "Mono"},
    {"w64_24", "sox", "sox", ".w64", 48000, 2, 24, "", true, 0, "24 bits"},
    {"caf_16", "sox", "sox", ".caf", 44100, 2, 16, "", true, 0, "16 bits"},
};

class ToolMadeFormats : public ::testing::TestWithParam<TToolMade> {};

TEST_P(ToolMadeFormats, OpenWithTheSourcesLengthAndTheSamplesTheirDecoderGives) {
    const TToolMade& c = GetParam();
    if (!HaveTool("sox") || !HaveTool(c.Tool) || !HaveTool(c.Decoder))
        GTEST_SKIP() << "needs sox, " << c.Tool << " and " << c.Decoder;
    const std::string source = MakeSource(c.Name, c.Rate, c.Channels, c.Bits);
    ASSERT_FALSE(source.empty());
    const std::string path = Scratch(std::string("tool-made-") + c.Name + c.Ext);
    ASSERT_TRUE(RunTool(MakeCommand(c, source, path))) << MakeCommand(c, source, path);
    const std::int64_t sourceFrames = std::int64_t(1.5 * c.Rate);
    std::vector<float> reference = ToolDecode(c.Decoder, path);
    ASSERT_GT(reference.size(), std::size_t(c.DecoderPriming * c.Channels));
    reference.erase(reference.begin(), reference.begin() + std::ptrdiff_t(c.DecoderPriming * c.Channels));
    const int channels = c.Channels == 1 ? 1 : 2;
    // The decoder's WAV holds the file's own channels; the comparison is of files of one or two.
    const std::int64_t referenceFrames = std::int64_t(reference.size()) / c.Channels;
    const std::int64_t expected = c.SourceLength ? sourceFrames : referenceFrames;
    if (c.SourceLength && c.Tolerance >= 0 && std::string(c.Decoder) != "ffmpeg") {
        EXPECT_EQ(referenceFrames, sourceFrames) << c.Decoder << " decodes another length";
    }

    TAudioDecoder decoder(path);
    EXPECT_EQ(decoder.SourceChannels(), c.Channels);
    EXPECT_NE(decoder.Description().find(c.Says), std::string::npos) << decoder.Description();
    if (c.Tolerance <= 0) {
        // Lossless: the stored sample size, and a length stated exactly before anything is decoded.
        EXPECT_EQ(decoder.BitsPerSample(), c.Bits);
        EXPECT_EQ(decoder.LengthFrames(), expected);
    }
    std::vector<float> pieces, block(4096 * std::size_t(channels));
    while (std::int64_t n = decoder.Read(block.data(), 4096))
        pieces.insert(pieces.end(), block.begin(), block.begin() + n * channels);
    EXPECT_TRUE(decoder.LengthNote().empty()) << decoder.LengthNote();

    TLoadedAudio loaded = LoadAudioFile(path, TLoadOptions{});
    ASSERT_EQ(loaded.Samples.Channels(), channels);
    EXPECT_EQ(loaded.Samples.Frames(), expected);
    EXPECT_EQ(std::int64_t(pieces.size()) / channels, expected);
    std::vector<float> whole(std::size_t(loaded.Samples.Frames()) * std::size_t(channels));
    loaded.Samples.ReadInterleaved(0, loaded.Samples.Frames(), whole.data());
    // The road of an open raises a fold of more channels back towards the front channels' level.
    if (c.Channels <= 2) {
        EXPECT_EQ(whole, pieces) << "read whole and read piece by piece differ";
    }
    EXPECT_TRUE(loaded.LengthNote.empty()) << loaded.LengthNote;

    if (c.Tolerance < 0) return; // folded into stereo: the fold is the engine's own (FoldedChannelsTest)
    const std::size_t compared = std::min(whole.size(), reference.size());
    ASSERT_GE(compared, std::size_t(expected) * std::size_t(channels) - 2048 * std::size_t(channels));
    float worst = 0;
    std::size_t worstAt = 0;
    for (std::size_t i = 0; i < compared; ++i)
        if (std::fabs(whole[i] - reference[i]) > worst) {
            worst = std::fabs(whole[i] - reference[i]);
            worstAt = i;
        }
    if (c.Tolerance == 0)
        EXPECT_EQ(worst, 0.0f) << "at frame " << worstAt / std::size_t(channels);
    else
        EXPECT_LE(worst, c.Tolerance) << "at frame " << worstAt / std::size_t(channels);
    EXPECT_GT(Correlation(reference, whole, channels, 0, 0), 0.999);
}

// A video with no sound track is refused, saying so.
TEST(ToolMadeFormatsVideo, WithoutSoundIsRefusedInWords) {
    if (!HaveTool("ffmpeg")) GTEST_SKIP() << "needs ffmpeg";
    const std::string path = Scratch("tool-made-silent-video.mp4");
    ASSERT_TRUE(RunTool(
        "ffmpeg -nostdin -v error -y -f lavfi -i testsrc=size=64x48:rate=10 -t 1 -c:v mpeg4 '" + path + "'"));
    try {
        TAudioDecoder decoder(path);
        ADD_FAILURE() << "opened";
    } catch (const EAudioError& error) {
        EXPECT_NE(std::string(error.what()).find("holds no sound"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ToolMadeFormats, ::testing::ValuesIn(ToolMadeFiles),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace tool_made_formats_test
