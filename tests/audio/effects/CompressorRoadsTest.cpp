// The compressor gives one result on every road it is run, bit for bit: through the editor (the
// channels followed side by side in one loop while other threads read the blocks ahead and apply the
// gains), in one piece (each channel on its own) and with an odd number of channels. Its levels are
// the plain level follower's, bit for bit, and its result the plain follower's and gain's, within 1e-6
// of full scale (the gain's power is worked out in vector registers).
#include "audio/AudioEditor2.h"
#include "audio/SampleBlock.h"
#include "audio/effects/AudioTransform2.h"
#include "audio/effects/DynamicsEffects.h"
#include "audio/effects/FastPower.h"
#include "tests/audio/effects/SignalTools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

using namespace effects_test;

namespace compressor_roads_test {

constexpr double ThresholdDb = -20, RatePercent = 60, OutputPercent = 130;

// Music for a compressor: held notes swelling over seconds, with a noisy hit every quarter second;
// each channel its own mix. Interleaved.
std::vector<float> Beat(std::size_t frames, int channels) {
    std::vector<float> out(frames * std::size_t(channels));
    std::mt19937 generator(9);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    for (std::size_t f = 0; f < frames; ++f) {
        const double t = double(f) / Rate, sinceHit = std::fmod(t, 0.25);
        const double swell = 0.5 + 0.45 * std::sin(2 * std::numbers::pi * 0.3 * t);
        for (int c = 0; c < channels; ++c) {
            const double notes = swell * (0.3 * std::sin(2 * std::numbers::pi * (220 + 55 * c) * t) +
                                          0.15 * std::sin(2 * std::numbers::pi * 1375 * t));
            const double hit = 0.6 * std::exp(-sinceHit / 0.03) * noise(generator);
            out[f * std::size_t(channels) + std::size_t(c)] = float(notes + hit);
        }
    }
    return out;
}

// The compressor written out plainly: each channel's peak level, 2 ms attack and 150 ms release,
// starting at the largest magnitude of its first 5 ms, and the gain a power of the level over the
// threshold. Gives the result and the level over the threshold at every sample.
struct TPlain {
    std::vector<float> Result, Ratios;
};

TPlain Plain(const std::vector<float>& input, int channels) {
    const double threshold = std::pow(10.0, ThresholdDb / 20), attack = std::exp(-1.0 / (0.002 * Rate)),
                 release = std::exp(-1.0 / (0.150 * Rate));
    const float output = float(OutputPercent / 100), exponent = float(-RatePercent / 100);
    const std::size_t frames = input.size() / std::size_t(channels);
    TPlain plain{std::vector<float>(input.size()), std::vector<float>(input.size())};
    for (int c = 0; c < channels; ++c) {
        const auto at = [&](std::size_t f) { return f * std::size_t(channels) + std::size_t(c); };
        double level = 0;
        for (std::size_t f = 0; f < std::min(frames, std::size_t(0.005 * Rate)); ++f)
            level = std::max(level, double(std::fabs(input[at(f)])));
        for (std::size_t f = 0; f < frames; ++f) {
            const double magnitude = std::fabs(input[at(f)]);
            level = std::max(attack * level + (1 - attack) * magnitude,
                             release * level + (1 - release) * magnitude);
            const float ratio = float(level * (1 / threshold));
            plain.Ratios[at(f)] = ratio;
            plain.Result[at(f)] =
                input[at(f)] * (output * effects::fast_power::Exp2(
                                             exponent * effects::fast_power::Log2(std::max(ratio, 1.0f))));
        }
    }
    return plain;
}

std::vector<float> InOnePiece(std::vector<float> samples, int channels) {
    TAudioTransform2 transform;
    transform.SetFormat(Rate, channels);
    transform.Compressor(samples, float(ThresholdDb), float(RatePercent), float(OutputPercent));
    return samples;
}

double LargestDifference(const std::vector<float>& a, const std::vector<float>& b) {
    EXPECT_EQ(a.size(), b.size());
    double largest = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        largest = std::max(largest, double(std::fabs(a[i] - b[i])));
    return largest;
}

// Over more than one round of blocks the editor hands out at a time (16), so that the level is carried
// from round to round as well as from block to block.
TEST(CompressorRoads, TheEditorGivesTheOnePieceResult) {
    const std::size_t frames = std::size_t(17 * TSampleBlock::PreferredFrames + 12345);
    const std::vector<float> input = Beat(frames, 2);
    TAudioEditor2 editor;
    editor.New(Rate, 2);
    editor.PutSamples(input);
    editor.Position().SetSelection(-1);
    editor.Position().SetSelectionStart(0);
    editor.Position().SetSelectionEnd(std::int64_t(frames));
    editor.Transform().Compressor(float(ThresholdDb), float(RatePercent), float(OutputPercent));
    const std::vector<float> compressed = editor.Document().ReadInterleaved(0, std::int64_t(frames));
    EXPECT_TRUE(compressed == InOnePiece(input, 2));
    EXPECT_LT(LargestDifference(compressed, Plain(input, 2).Result), 1e-6);
    // It did compress: the hits come out well below where the output level alone puts them.
    EXPECT_LT(Peak(compressed), 0.8 * Peak(input) * OutputPercent / 100);
}

TEST(CompressorRoads, TwoStagesInBlocksGiveThePlainLevelsAndTheOnePieceResult) {
    for (int channels : {1, 2, 3}) {
        const std::size_t frames = 3 * 44100 + 77;
        const std::vector<float> input = Beat(frames, channels), onePiece = InOnePiece(input, channels);
        const TPlain plain = Plain(input, channels);
        EXPECT_LT(LargestDifference(onePiece, plain.Result), 1e-6) << channels << " channels";
        // The two stages by hand, in blocks of uneven lengths: the channels followed side by side in
        // twos (and the odd one alone), the gains block by block.
        effects::TCompressorEffect staged(Rate, channels, ThresholdDb, RatePercent, OutputPercent);
        std::vector<std::vector<float>> lanes, trails;
        for (int c = 0; c < channels; ++c)
            lanes.push_back(Channel(input, std::size_t(channels), std::size_t(c)));
        trails.assign(std::size_t(channels), std::vector<float>(frames));
        for (std::size_t from = 0, step = 1000; from < frames; from += step, step = step * 3 % 70001 + 1) {
            const std::size_t n = std::min(step, frames - from);
            std::vector<const float*> planes;
            std::vector<float*> trail;
            for (int c = 0; c < channels; ++c) {
                planes.push_back(lanes[std::size_t(c)].data() + from);
                trail.push_back(trails[std::size_t(c)].data() + from);
            }
            staged.TrackChannels(planes.data(), n, trail.data());
            for (int c = 0; c < channels; ++c)
                staged.ApplyOneChannel(c, lanes[std::size_t(c)].data() + from, trail[std::size_t(c)], n);
        }
        EXPECT_TRUE(Interleave(trails) == plain.Ratios) << channels << " channels";
        EXPECT_TRUE(Interleave(lanes) == onePiece) << channels << " channels";
    }
}

} // namespace compressor_roads_test
