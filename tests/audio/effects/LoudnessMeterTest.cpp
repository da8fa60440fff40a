#include "audio/effects/LoudnessMeter.h"
#include "audio/effects/EffectErrors.h"
#include "tests/audio/effects/LoudnessSignals.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace loudness_test;
using effects::TLoudnessMeter;

namespace loudness_meter_test {

TEST(LoudnessMeter, SineAtMinus23DbfsInBothChannelsReadsMinus23Lufs) {
    const auto report = Measure(Tone(48000, 2, {0, 1}, 20, -23), 48000, 2, true);
    EXPECT_NEAR(report.All.Integrated, -23.0, 0.1);
    EXPECT_NEAR(report.All.MaxMomentary, -23.0, 0.1);
    EXPECT_NEAR(report.All.MaxShortTerm, -23.0, 0.1);
    EXPECT_NEAR(report.All.Range, 0.0, 0.1);
    EXPECT_NEAR(report.All.SamplePeak, -23.0, 0.01);
    // Each channel alone is half the power.
    ASSERT_EQ(report.Channels.size(), 2u);
    for (const auto& channel : report.Channels)
        EXPECT_NEAR(channel.Integrated, -26.01, 0.1);
}

// The quiet parts of a tone burst lie under the relative gate, so only the loud part counts.
TEST(LoudnessMeter, GatesQuietParts) {
    std::vector<float> burst = Tone(48000, 2, {0, 1}, 10, -36);
    Append(burst, Tone(48000, 2, {0, 1}, 60, -23));
    Append(burst, Tone(48000, 2, {0, 1}, 10, -36));
    EXPECT_NEAR(Measure(burst, 48000, 2).All.Integrated, -23.0, 0.1);
}

// A tone at a quarter of the rate sampled 45 degrees off its crests: its samples reach only 0.707 of its
// crest, which the 4x oversampled true peak finds.
TEST(LoudnessMeter, TruePeakFindsTheCrestBetweenSamples) {
    const auto report = Measure(Tone(48000, 2, {0, 1}, 2, 0.0, 12000, std::numbers::pi / 4), 48000, 2);
    EXPECT_NEAR(report.All.SamplePeak, -3.01, 0.01);
    EXPECT_NEAR(report.All.TruePeak, 0.0, 0.2);
}

struct TWeightCase {
    int Channels;
    int Active;
    double Expected;
};

class LoudnessWeights : public testing::TestWithParam<TWeightCase> {};

// BS.1770's weights: a channel of a stereo pair alone is 3 dB under both; a 5.1 surround channel counts
// 1.41 times (+1.5 dB); the LFE not at all; a mono sound is its one channel.
TEST_P(LoudnessWeights, WeighChannelsAsTheStandardSays) {
    const auto& c = GetParam();
    const double integrated =
        Measure(Tone(48000, c.Channels, {c.Active}, 10, -23), 48000, c.Channels).All.Integrated;
    if (std::isinf(c.Expected))
        EXPECT_TRUE(std::isinf(integrated)) << integrated;
    else
        EXPECT_NEAR(integrated, c.Expected, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Layouts, LoudnessWeights,
                         testing::Values(TWeightCase{1, 0, -26.0}, TWeightCase{2, 1, -26.0},
                                         TWeightCase{6, 2, -26.0}, TWeightCase{6, 4, -24.5},
                                         TWeightCase{6, 3, -HUGE_VAL}));

TEST(LoudnessMeter, SilenceReadsMinusInfinity) {
    const auto report = Measure(std::vector<float>(48000 * 2 * 5, 0.0f), 48000, 2, true);
    EXPECT_TRUE(std::isinf(report.All.Integrated) && report.All.Integrated < 0);
    EXPECT_TRUE(std::isinf(report.All.TruePeak) && report.All.TruePeak < 0);
    const std::string text = effects::LoudnessReportText(report);
    EXPECT_NE(text.find("Integrated loudness: -inf LUFS"), std::string::npos) << text;
    EXPECT_NE(text.find("Right\n"), std::string::npos) << text;
}

TEST(LoudnessMeter, RefusesAFormatItCannotMeasure) {
    EXPECT_THROW(TLoudnessMeter(44100, 0), EAudioEffectError);
    EXPECT_THROW(TLoudnessMeter(0, 2), EAudioEffectError);
}

struct TSoundCase {
    const char* Name;
    std::vector<float> (*Make)(int rate, double seconds, unsigned seed);
};

class LoudnessBesideFfmpeg : public testing::TestWithParam<TSoundCase> {};

TEST_P(LoudnessBesideFfmpeg, ReadsWhatFfmpegsFilterReads) {
    if (!audio_test_files::HaveTool("ffmpeg")) GTEST_SKIP() << "ffmpeg is not installed";
    const std::vector<float> sound = GetParam().Make(44100, 40, 11);
    const std::string raw = audio_test_files::Scratch(std::string("loudness-") + GetParam().Name + ".f32");
    WriteRaw(raw, sound);
    const std::string wav = raw + ".wav";
    ASSERT_TRUE(audio_test_files::RunTool("ffmpeg -v error -y -f f32le -ar 44100 -ac 2 -i '" + raw +
                                          "' -c:a pcm_f32le '" + wav + "'"));
    const TFfmpegReading reference = FfmpegLoudness(wav);
    ASSERT_TRUE(reference.Read);
    const auto ours = Measure(sound, 44100, 2).All;
    EXPECT_NEAR(ours.Integrated, reference.Integrated, 0.2);
    EXPECT_NEAR(ours.Range, reference.Range, 0.2);
    EXPECT_NEAR(ours.TruePeak, reference.TruePeak, 0.2);
}

INSTANTIATE_TEST_SUITE_P(Sounds, LoudnessBesideFfmpeg,
                         testing::Values(TSoundCase{"speech", &SpeechLike}, TSoundCase{"music", &MusicLike}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace loudness_meter_test
