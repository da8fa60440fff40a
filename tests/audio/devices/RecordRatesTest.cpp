// A tone recorded through SDL's disk driver (the device runs at its own rate) at every rate the New
// Sample box offers: the recording holds the tone whole — at its frequency, as long as it was, starting
// where it started, clean, with no break anywhere — whatever the rate.
#include "DeviceTestSupport.h"
#include "SineMeasures.h"

#include "audio/devices/AudioRecord2.h"
#include "audio/devices/CaptureHub.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace device_tests;
using namespace sine_measures;

namespace record_rates_test {

constexpr int DeviceRate = TCaptureHub::DeviceRate;
constexpr double ToneHz = 1000;
constexpr int SilenceBefore = DeviceRate / 4; // the tone starts a quarter of a second into the input
constexpr int ToneFrames = 4 * DeviceRate;
// Each side its own level and phase, so that a mono recording (their mean) is a tone too.
constexpr double Levels[2] = {0.5, 0.4};
constexpr double Phases[2] = {0.0, 0.5};

// The device's input: silence, the tone, and the end of the file (the driver captures silence after it).
std::vector<float> Input(int Silence = SilenceBefore, int Tone = ToneFrames) {
    std::vector<float> input(std::size_t(Silence + Tone) * 2, 0.0f);
    for (int n = 0; n < Tone; ++n)
        for (int side = 0; side < 2; ++side)
            input[std::size_t(Silence + n) * 2 + std::size_t(side)] =
                float(Levels[side] * std::sin(2 * std::numbers::pi * ToneHz * n / DeviceRate + Phases[side]));
    return input;
}

struct TRecordCase {
    int Rate;
    int Channels;
};

std::string CaseName(const testing::TestParamInfo<TRecordCase>& Info) {
    return std::to_string(Info.param.Rate) + (Info.param.Channels == 1 ? "Mono" : "Stereo");
}

class RecordToneTest : public testing::Test {
protected:
    void SetUp() override {
        Env.Set("SDL_AUDIODRIVER", "disk");
        Env.Set("SDL_DISKAUDIOFILEIN", InputPath);
        Env.Set("SDL_DISKAUDIOFILE", TempPath("rates-out.raw"));
        Env.Set("SDL_DISKAUDIODELAY", "1");
    }

    TEnvironmentGuard Env;
    std::string InputPath = TempPath("rates-in.raw");
};

class RecordRatesTest : public RecordToneTest, public testing::WithParamInterface<TRecordCase> {};

TEST_P(RecordRatesTest, TheToneComesBackWholeAtItsFrequencyAndLength) {
    WriteFloats(InputPath, Input());
    TAudioRecord2 recorder;
    recorder.SetFormat(GetParam().Rate, GetParam().Channels);
    const int rate = recorder.SampleRate(); // rates above the device's are recorded at the device's
    const int channels = GetParam().Channels;
    ASSERT_EQ(rate, std::min(GetParam().Rate, DeviceRate));
    std::vector<float> recorded;
    recorder.OnEndArrayRecord = [&](int) {
        recorded.insert(recorded.end(), recorder.GetArray().begin(), recorder.GetArray().end());
    };
    recorder.SetBufferSize(recorder.GetBufferSize(200));
    recorder.Start();
    ASSERT_EQ(recorder.ErrorState(), 0) << recorder.LastError();
    // On until a tenth of a second of the silence after the tone has been captured.
    const double toneEnds = double(SilenceBefore + ToneFrames) / DeviceRate;
    ASSERT_TRUE(
        PumpUntil([&] { return recorder.FramesCaptured() >= std::int64_t((toneEnds + 0.1) * rate); }));
    recorder.Stop();
    ASSERT_EQ(recorded.size() % std::size_t(channels), 0u);
    EXPECT_EQ(std::int64_t(recorded.size()) / channels, recorder.FramesCaptured());

    const double expectedStart = double(SilenceBefore) * rate / DeviceRate;
    const double expectedLength = double(ToneFrames) * rate / DeviceRate;
    ASSERT_GT(double(recorded.size() / std::size_t(channels)), expectedStart + expectedLength);
    // The steady middle of the tone, clear of the rise and the fall the rate conversion rounds off.
    const auto from = std::size_t(expectedStart + 0.05 * rate);
    const auto to = std::size_t(expectedStart + expectedLength - 0.05 * rate);
    for (int channel = 0; channel < channels; ++channel) {
        SCOPED_TRACE("channel " + std::to_string(channel));
        const TChannelSamples samples{recorded, channels, channel, double(rate)};
        const TSine sine = FitSine(samples, ToneHz, from, to);
        // A millisecond's stretch of whatever is not the tone: a break at a block's join shows there.
        const TResidual residual = Residual(samples, sine, from, to, std::size_t(std::max(8, rate / 1000)));
        const std::vector<double> envelope = Envelope(samples, sine);
        const double start = RisingEdge(envelope, sine.Amplitude),
                     end = FallingEdge(envelope, sine.Amplitude);

        EXPECT_NEAR(sine.Frequency, ToneHz, ToneHz * 1e-4);
        EXPECT_GE(residual.SinadDb, 80.0);
        EXPECT_LE(residual.WorstWindowDb, -70.0) << "at frame " << residual.WorstAt;
        // Nothing of the start lost, no silence put before it, and the tone as long as it was. The level
        // is read over a period, which places an edge to within an eighth of one.
        const double edgeFrames = 1 + rate / ToneHz / 8;
        EXPECT_NEAR(start, expectedStart, edgeFrames);
        EXPECT_NEAR(end - start, expectedLength, std::max(2.0, expectedLength * 1e-4));
        // Its level and phase as they went in; the phase, counted from where the tone starts, also
        // places the whole tone in time to within microseconds.
        const double real = channels == 1 ? (Levels[0] + Levels[1] * std::cos(Phases[1])) / 2 : 0;
        const double imaginary = channels == 1 ? Levels[1] * std::sin(Phases[1]) / 2 : 0;
        const double level = channels == 1 ? std::hypot(real, imaginary) : Levels[channel];
        const double phase = channels == 1 ? std::atan2(imaginary, real) : Phases[channel];
        const double phaseAtStart = sine.Phase + 2 * std::numbers::pi * ToneHz * expectedStart / rate;
        EXPECT_NEAR(sine.Amplitude, level, level * 0.002);
        EXPECT_NEAR(std::remainder(phaseAtStart - phase, 2 * std::numbers::pi), 0.0, 0.02);
    }
}

// The rates of the New Sample box, each in stereo; mono at the common lower rates.
INSTANTIATE_TEST_SUITE_P(NewSampleRates, RecordRatesTest,
                         testing::Values(TRecordCase{96000, 2}, TRecordCase{88200, 2}, TRecordCase{48000, 2},
                                         TRecordCase{44100, 2}, TRecordCase{32000, 2}, TRecordCase{24000, 2},
                                         TRecordCase{22050, 2}, TRecordCase{16000, 2}, TRecordCase{12000, 2},
                                         TRecordCase{11025, 2}, TRecordCase{8000, 2}, TRecordCase{6000, 2},
                                         TRecordCase{48000, 1}, TRecordCase{44100, 1}, TRecordCase{22050, 1},
                                         TRecordCase{8000, 1}),
                         CaseName);

// A pause stops the recorder, which closes the device, and going on opens it anew: the driver reads its
// file from the start again. Each span keeps every block the device gave, the last ones the rate
// conversion still held as the pause came included, and starts with the device's first block.
//
// The device runs at about its own pace here, a block's time between blocks, and its input lasts as long
// as the device can read while the test waits for a span (PumpUntil's 30 s) and stops it: however slowly a
// loaded machine lets the test look, the driver never reads past the end of its file into silence. Should
// it still, each span is judged on what the device gave: the tone up to the file's end, silence after it.
TEST_F(RecordToneTest, APauseKeepsEveryBlockOfEachSpan) {
    constexpr int BlockFrames = 512, BlockMs = 1000 * BlockFrames / DeviceRate; // 10 ms, a little less
    constexpr std::int64_t InputFrames = std::int64_t(32) * (1000 / BlockMs) * BlockFrames;
    Env.Set("SDL_DISKAUDIODELAY", std::to_string(BlockMs));
    WriteFloats(InputPath, Input(0, int(InputFrames)));
    constexpr int Rate = 44100;
    TAudioRecord2 recorder;
    recorder.SetFormat(Rate, 2);
    std::vector<float> recorded;
    recorder.OnEndArrayRecord = [&](int) {
        recorded.insert(recorded.end(), recorder.GetArray().begin(), recorder.GetArray().end());
    };
    std::vector<std::size_t> spanStarts;
    for (int span = 0; span < 2; ++span) {
        spanStarts.push_back(recorded.size() / 2);
        const std::int64_t before = recorder.FramesCaptured();
        recorder.Start();
        ASSERT_EQ(recorder.ErrorState(), 0) << recorder.LastError();
        ASSERT_TRUE(PumpUntil([&] { return recorder.FramesCaptured() >= before + Rate / 2; }));
        recorder.Stop();
    }
    spanStarts.push_back(recorded.size() / 2);
    for (std::size_t span = 0; span < 2; ++span) {
        SCOPED_TRACE("span " + std::to_string(span));
        const std::size_t from = spanStarts[span], frames = spanStarts[span + 1] - from;
        // The device gives blocks of 512 frames: the span is a whole number of them at the recording's
        // rate, rounded once. Without the converter's last milliseconds it would not be.
        const double blocks = double(frames) * DeviceRate / Rate / 512;
        EXPECT_NEAR(blocks, std::round(blocks), 0.5 * DeviceRate / Rate / 512) << frames << " frames";
        // The tone from the span's first frame, as the file starts, to its last milliseconds, where the
        // span ends as the input was cut (or the file ended, and the driver's silence followed).
        const std::size_t fromFile = std::min(frames, std::size_t(InputFrames * Rate / DeviceRate));
        ASSERT_GT(fromFile, std::size_t(Rate / 10)) << frames << " frames";
        for (int channel = 0; channel < 2; ++channel) {
            const std::vector<float> part(recorded.begin() + std::ptrdiff_t(from * 2),
                                          recorded.begin() + std::ptrdiff_t((from + frames) * 2));
            const TChannelSamples samples{part, 2, channel, double(Rate)};
            const TSine sine = FitSine(samples, ToneHz, Rate / 100, fromFile - Rate / 40);
            EXPECT_NEAR(sine.Frequency, ToneHz, ToneHz * 1e-4);
            EXPECT_NEAR(std::remainder(sine.Phase - Phases[channel], 2 * std::numbers::pi), 0.0, 0.02);
            EXPECT_GE(Residual(samples, sine, Rate / 100, fromFile - Rate / 40, Rate / 1000).SinadDb, 80.0);
            for (std::size_t i = fromFile + Rate / 40; i < frames; ++i)
                ASSERT_LE(std::fabs(part[i * 2 + std::size_t(channel)]), 1e-4f)
                    << "after the file's end, at frame " << i;
        }
    }
}

} // namespace record_rates_test
