// The conversion of a capture device's blocks to a listener's format, without a device: whatever the
// blocks' sizes, the result is one continuous conversion, and with Finish it is exactly as long as the
// device's frames at the listener's rate.
#include "SineMeasures.h"

#include "audio/devices/CaptureConversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace sine_measures;

namespace capture_conversion_test {

constexpr int DeviceRate = 48000;

// `frames` stereo frames of a 1 kHz tone, the right side lower and later.
std::vector<float> Tone(int frames) {
    std::vector<float> samples(std::size_t(frames) * 2);
    for (int n = 0; n < frames; ++n) {
        const double angle = 2 * std::numbers::pi * 1000.0 * n / DeviceRate;
        samples[std::size_t(2 * n)] = float(0.5 * std::sin(angle));
        samples[std::size_t(2 * n + 1)] = float(0.3 * std::sin(angle + 1.0));
    }
    return samples;
}

// All of `input` converted in blocks whose sizes run through `blockSizes` in turn, then finished.
std::vector<float> Converted(const std::vector<float>& input, int rate, int channels,
                             const std::vector<int>& blockSizes) {
    TCaptureConversion conversion(DeviceRate, 2, rate, channels);
    std::vector<float> out;
    const int frames = int(input.size() / 2);
    for (int at = 0, turn = 0; at < frames; ++turn) {
        const int n = std::min(blockSizes[std::size_t(turn) % blockSizes.size()], frames - at);
        const std::vector<float>& part = conversion.Convert(input.data() + std::size_t(at) * 2, n);
        out.insert(out.end(), part.begin(), part.end());
        at += n;
    }
    const std::vector<float>& rest = conversion.Finish();
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

struct TRateCase {
    int Rate;
    int Channels;
};

class CaptureConversionTest : public testing::TestWithParam<TRateCase> {};

TEST_P(CaptureConversionTest, BlocksOfAnySizeMakeOneExactConversion) {
    const int rate = GetParam().Rate, channels = GetParam().Channels;
    // A length no block size divides; the device's own blocks, odd sizes, and one frame at a time.
    const int frames = 2 * DeviceRate + 1234;
    const std::vector<float> input = Tone(frames);
    const std::vector<float> whole = Converted(input, rate, channels, {frames});
    const std::int64_t exact = (std::int64_t(frames) * rate + DeviceRate / 2) / DeviceRate;
    ASSERT_EQ(std::int64_t(whole.size()), exact * channels);
    for (const std::vector<int>& sizes :
         {std::vector<int>{512}, std::vector<int>{1, 479, 4096, 3, 512}, std::vector<int>{1}}) {
        const std::vector<float> blocks = Converted(input, rate, channels, sizes);
        ASSERT_EQ(blocks.size(), whole.size()) << "blocks of " << sizes[0] << "...";
        double worst = 0;
        for (std::size_t i = 0; i < whole.size(); ++i)
            worst = std::max(worst, double(std::fabs(blocks[i] - whole[i])));
        EXPECT_LT(worst, 1e-6) << "blocks of " << sizes[0] << "...";
    }
    // The tone is clean and in its place from the first frame to the last milliseconds, where the
    // recording ends.
    for (int channel = 0; channel < channels; ++channel) {
        const TChannelSamples samples{whole, channels, channel, double(rate)};
        const std::size_t end = std::size_t(exact) - std::size_t(rate / 40);
        const TSine sine = FitSine(samples, 1000.0, std::size_t(rate / 40), end);
        EXPECT_NEAR(sine.Frequency, 1000.0, 1e-4);
        EXPECT_NEAR(
            std::remainder(
                sine.Phase - (channels == 2 && channel == 1 ? 1.0 : 0.0) -
                    (channels == 1 ? std::atan2(0.3 * std::sin(1.0), 0.5 + 0.3 * std::cos(1.0)) : 0.0),
                2 * std::numbers::pi),
            0.0, 1e-3);
        EXPECT_GE(Residual(samples, sine, std::size_t(rate / 40), end, std::size_t(rate / 1000)).SinadDb,
                  100.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, CaptureConversionTest,
                         testing::Values(TRateCase{44100, 2}, TRateCase{22050, 2}, TRateCase{11025, 1},
                                         TRateCase{8000, 2}, TRateCase{6000, 1}, TRateCase{32000, 2},
                                         TRateCase{48000, 1}, TRateCase{47999, 2}, TRateCase{96000, 2}),
                         [](const testing::TestParamInfo<TRateCase>& Info) {
                             return std::to_string(Info.param.Rate) +
                                    (Info.param.Channels == 1 ? "Mono" : "Stereo");
                         });

TEST(CaptureConversionLengthTest, EachSpanIsItsFramesAtTheNewRateRoundedOnce) {
    // Spans of a recording between pauses: each converted on its own is as long as it should be.
    for (const int rate : {44100, 22050, 11025, 8000})
        for (const int frames : {0, 1, 2, 511, 512, 48001, 100000}) {
            TCaptureConversion conversion(DeviceRate, 2, rate, 2);
            const std::vector<float> input = Tone(std::max(frames, 1));
            std::size_t got = 0;
            for (int at = 0; at < frames; at += 512)
                got +=
                    conversion.Convert(input.data() + std::size_t(at) * 2, std::min(512, frames - at)).size();
            got += conversion.Finish().size();
            EXPECT_EQ(std::int64_t(got / 2), (std::int64_t(frames) * rate + DeviceRate / 2) / DeviceRate)
                << frames << " frames at " << rate;
            EXPECT_TRUE(conversion.Finish().empty()); // finished once
        }
}

TEST(CaptureConversionLengthTest, TheSameFormatPassesAsItIs) {
    TCaptureConversion conversion(DeviceRate, 2, DeviceRate, 2);
    EXPECT_TRUE(conversion.Passthrough());
    const std::vector<float> input = Tone(300);
    EXPECT_EQ(conversion.Convert(input.data(), 300), input);
    EXPECT_TRUE(conversion.Finish().empty());
    // Mono at the device's rate: the mean of the sides, nothing held back.
    TCaptureConversion mono(DeviceRate, 2, DeviceRate, 1);
    EXPECT_FALSE(mono.Passthrough());
    const std::vector<float>& mixed = mono.Convert(input.data(), 300);
    ASSERT_EQ(mixed.size(), 300u);
    for (std::size_t i = 0; i < 300; ++i)
        EXPECT_FLOAT_EQ(mixed[i], (input[2 * i] + input[2 * i + 1]) / 2);
}

} // namespace capture_conversion_test
