#include "audio/AudioDecoder.h"
#include "audio/AudioEditor2.h"
#include "audio/AudioFile2.h"
#include "audio/effects/AudioTransform2.h"
#include "audio/effects/EditorTransform.h"
#include "audio/effects/EffectErrors.h"
#include "audio/effects/LoudnessMeter.h"
#include "audio/effects/LoudnessNormalizeEffect.h"
#include "tests/audio/effects/LoudnessSignals.h"

#include <gtest/gtest.h>

using namespace loudness_test;
using effects::TLoudnessFigures;

namespace loudness_normalize_test {

constexpr int Rate = 44100;

TLoudnessFigures Measure(const std::vector<float>& samples, int channels = 2) {
    effects::TLoudnessMeter meter(Rate, channels);
    meter.Add(samples.data(), samples.size() / static_cast<std::size_t>(channels));
    return meter.Report().All;
}

// The sound made louder or softer by `db` (the speech-like sound's true peak lies about 14 dB over its
// loudness).
std::vector<float> Scaled(std::vector<float> samples, double db) {
    const float gain = static_cast<float>(std::pow(10.0, db / 20));
    for (float& sample : samples)
        sample *= gain;
    return samples;
}

struct TTargetCase {
    const char* Name;
    double SourceDb; // the speech-like sound's change before normalizing
    float Target, Ceiling;
    bool Limit;
};

class LoudnessNormalizeTargets : public testing::TestWithParam<TTargetCase> {};

// Through the in-memory processor: the loudness reaches the target; with the limiter, the true peaks stay
// under the ceiling and the loudness within half a unit of the target even where the gain alone would
// have passed the ceiling by several dB.
TEST_P(LoudnessNormalizeTargets, ReachesTheTargetUnderTheCeiling) {
    const auto& c = GetParam();
    std::vector<float> samples = Scaled(SpeechLike(Rate, 20), c.SourceDb);
    const TLoudnessFigures before = Measure(samples);
    TAudioTransform2 transform;
    transform.SetFormat(Rate, 2);
    transform.LoudnessNormalize(samples, c.Target, c.Ceiling, c.Limit);
    const TLoudnessFigures after = Measure(samples);
    const auto gain = effects::LoudnessNormalizeGain(before.Integrated, before.TruePeak, c.Target, c.Ceiling);
    if (!gain.PassesCeiling) {
        EXPECT_NEAR(after.Integrated, c.Target, 0.1);
        EXPECT_NEAR(after.TruePeak, before.TruePeak + gain.GainDb, 0.1);
    } else {
        ASSERT_TRUE(c.Limit) << "a case without the limiter must stay under the ceiling";
        EXPECT_GT(gain.ResultPeak, c.Ceiling + 3);
        EXPECT_NEAR(after.Integrated, c.Target, 0.5);
        EXPECT_LE(after.TruePeak, c.Ceiling + 0.05);
        EXPECT_NEAR(gain.HighestSafeTarget, c.Ceiling - (before.TruePeak - before.Integrated), 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, LoudnessNormalizeTargets,
                         testing::Values(TTargetCase{"broadcast", 0, -23, -1, false},
                                         TTargetCase{"quietSource", -30, -23, -1, false},
                                         TTargetCase{"podcast", 0, -16, -1, true},
                                         TTargetCase{"loudLimited", -10, -10, -1, true},
                                         TTargetCase{"lowCeiling", 0, -16, -8, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(LoudnessNormalize, LeavesSilenceAndRefusesTargetsOutOfRange) {
    std::vector<float> silence(Rate * 2 * 3, 0.0f);
    TAudioTransform2 transform;
    transform.SetFormat(Rate, 2);
    transform.LoudnessNormalize(silence, -16, -1, true);
    EXPECT_TRUE(std::all_of(silence.begin(), silence.end(), [](float s) { return s == 0; }));
    std::vector<float> samples = SpeechLike(Rate, 1);
    const std::vector<float> kept = samples;
    EXPECT_THROW(transform.LoudnessNormalize(samples, 3, -1, false), EAudioEffectParameter);
    EXPECT_THROW(transform.LoudnessNormalize(samples, -16, 2, false), EAudioEffectParameter);
    EXPECT_EQ(samples, kept);
}

// A selection shorter than the standard's 400 ms block has no integrated loudness: it is brought to the
// target by the loudness of all of it.
TEST(LoudnessNormalize, BringsAShortSelectionToTheTargetByItsWholeLoudness) {
    std::vector<float> samples = Tone(Rate, 2, {0, 1}, 0.2, -30);
    TAudioTransform2 transform;
    transform.SetFormat(Rate, 2);
    transform.LoudnessNormalize(samples, -23, -1, false);
    float peak = 0;
    for (std::size_t i = samples.size() / 4; i < samples.size(); ++i) // past the tone's first cycles
        peak = std::max(peak, std::fabs(samples[i]));
    EXPECT_NEAR(20 * std::log10(peak), -23.0, 0.2);
}

// The limiter follows a voice rather than each peak: after a peak its gain comes back slowly, so between
// the peaks of one stretch of speech it does not swell back up and fall again (no pumping): over any
// 50 ms it rises by little.
TEST(LoudnessNormalize, LimiterDoesNotPumpOnSpeech) {
    std::vector<float> samples = SpeechLike(Rate, 20);
    const std::vector<float> original = samples;
    TAudioTransform2 transform;
    transform.SetFormat(Rate, 2);
    transform.LoudnessNormalize(samples, -12, -1, true);
    const double fixed = std::pow(10.0, (-12 - Measure(original).Integrated) / 20);
    // The limiter's gain (dB under the fixed gain) frame by frame, where the sound is not near silence.
    const std::size_t step = Rate / 20;
    double largestSwing = -1;
    double previous = 0;
    bool havePrevious = false;
    for (std::size_t f = 0; f + step <= original.size() / 2; f += step) {
        double in = 0, out = 0;
        for (std::size_t i = f; i < f + step; ++i) {
            in += std::fabs(original[2 * i]);
            out += std::fabs(samples[2 * i]);
        }
        if (in < 1e-3 * double(step)) {
            havePrevious = false;
            continue;
        }
        const double reduction = 20 * std::log10(out / (in * fixed));
        if (havePrevious) largestSwing = std::max(largestSwing, reduction - previous);
        previous = reduction;
        havePrevious = true;
    }
    EXPECT_GT(largestSwing, 0.0); // it did come back somewhere
    EXPECT_LT(largestSwing, 1.5);
}

struct TSaveCase {
    const char* Name;
    int Code;
    const char* Extension;
};

class LoudnessNormalizeSaved : public testing::TestWithParam<TSaveCase> {};

// Through the editor, as the effect's command runs it: the whole document normalized to a loudness its
// peaks would pass the ceiling at, saved, and the file read back reads the target within half a unit and
// its true peak under the ceiling.
TEST_P(LoudnessNormalizeSaved, FileReadsBackAtTheTargetUnderTheCeiling) {
    const auto& c = GetParam();
    TAudioEditor2 editor;
    editor.New(Rate, 2);
    editor.PutSamples(SpeechLike(Rate, 20));
    editor.Position().SetSelection(-1);
    editor.Position().SetSelectionStart(0);
    editor.Position().SetSelectionEnd(editor.Position().GetLength());
    editor.Transform().LoudnessNormalize(-10, -1, true);
    if (c.Code == 1)
        editor.FileFormat().SetWAV(Rate, 2, 16);
    else
        editor.FileFormat().SetMP3CBR(Rate, 192, 2);
    const std::string path = audio_test_files::Scratch(std::string("loudness-normalized.") + c.Extension);
    editor.Save(path, 0, c.Code);

    TAudioDecoder decoder(path);
    ASSERT_EQ(decoder.Channels(), 2);
    effects::TLoudnessMeter meter(decoder.SampleRate(), 2);
    std::vector<float> block(8192 * 2);
    while (const std::int64_t n = decoder.Read(block.data(), 8192))
        meter.Add(block.data(), static_cast<std::size_t>(n));
    const TLoudnessFigures read = meter.Report().All;
    EXPECT_NEAR(read.Integrated, -10, 0.5);
    EXPECT_LE(read.TruePeak, -1.0);
}

INSTANTIATE_TEST_SUITE_P(Formats, LoudnessNormalizeSaved,
                         testing::Values(TSaveCase{"wav", 1, "wav"}, TSaveCase{"mp3", 2, "mp3"}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace loudness_normalize_test
