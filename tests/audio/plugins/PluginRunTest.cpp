// A plugin run in the helper: the channel layouts (a mono plugin once per channel, a stereo one on mono
// given the channel twice and averaged back), the latency taken off and the tail run out, LV2 and LADSPA
// alike, with the samples each case must give; a plugin that crashes, hangs or gives out values that are
// not numbers ends its run in words; and installed plugins give what lilv's own lv2apply gives, sample
// for sample.
#include "audio/plugins/PluginRun.h"
#include "audio/plugins/PluginHelperProcess.h"
#include "audio/plugins/host/PluginRunner.h"
#include "tests/audio/plugins/PluginTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <poll.h>
#include <unistd.h>

using namespace plugins;
using namespace plugin_test;

namespace plugin_run_test {

using TChannels = std::vector<std::vector<float>>;

constexpr int Rate = 44100;

// A sound that tells every sample apart: two tones and a ramp, different in each channel.
TChannels Source(int channels, std::int64_t frames) {
    TChannels sound(std::size_t(channels), std::vector<float>(std::size_t(frames), 0.0f));
    for (int c = 0; c < channels; ++c)
        for (std::int64_t i = 0; i < frames; ++i)
            sound[std::size_t(c)][std::size_t(i)] = 0.4f * float(std::sin(0.031 * double(i) * (c + 1))) +
                                                    0.2f * float(std::sin(0.0007 * double(i))) +
                                                    1e-5f * float(i % 997);
    return sound;
}

TChannels RunPlugin(const TPluginDescription& plugin, const TChannels& sound,
                    const std::vector<TPluginSetting>& settings,
                    int watchdogMs = TPluginRun::DefaultWatchdogMs, std::int64_t* latency = nullptr) {
    const std::int64_t frames = std::int64_t(sound[0].size());
    TPluginRun run(HelperPath(), plugin, settings, Rate, int(sound.size()), frames);
    run.SetWatchdog(watchdogMs);
    for (std::size_t c = 0; c < sound.size(); ++c)
        std::copy(sound[c].begin(), sound[c].end(), run.Channel(int(c)));
    std::int64_t done = 0;
    const std::int64_t taken = run.Execute([&](std::int64_t frames) {
        EXPECT_GE(frames, done);
        done = frames;
    });
    if (latency) *latency = taken;
    TChannels result(sound.size());
    for (std::size_t c = 0; c < sound.size(); ++c)
        result[c].assign(run.Channel(int(c)), run.Channel(int(c)) + frames);
    return result;
}

struct TLayoutCase {
    const char* Name;
    std::string Reference;
    int Channels;
    std::vector<TPluginSetting> Settings;
    std::function<float(const TChannels& source, std::size_t channel, std::size_t frame)> Expected;
    std::int64_t Latency;
};

void PrintTo(const TLayoutCase& c, std::ostream* os) {
    *os << c.Name;
}

class PluginLayout : public ::testing::TestWithParam<TLayoutCase> {};

TEST_P(PluginLayout, GivesTheExpectedSamples) {
    const TLayoutCase& c = GetParam();
    // Longer than two of the runner's blocks and not a whole number of them.
    const TChannels source = Source(c.Channels, 10007);
    std::int64_t latency = -1;
    const TChannels result =
        RunPlugin(TestEffect(c.Reference), source, c.Settings, TPluginRun::DefaultWatchdogMs, &latency);
    EXPECT_EQ(latency, c.Latency);
    ASSERT_EQ(result.size(), source.size());
    for (std::size_t ch = 0; ch < result.size(); ++ch)
        for (std::size_t i = 0; i < result[ch].size(); ++i)
            ASSERT_EQ(result[ch][i], c.Expected(source, ch, i)) << "channel " << ch << ", frame " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PluginLayout,
    ::testing::Values(
        TLayoutCase{"MonoPluginOnEveryChannelOfStereo",
                    "urn:olva:test:gain",
                    2,
                    {{"gain", 0.5f}},
                    [](const TChannels& s, std::size_t c, std::size_t i) { return s[c][i] * 0.5f; },
                    0},
        TLayoutCase{"MonoPluginWithItsDefault",
                    "urn:olva:test:gain",
                    1,
                    {},
                    [](const TChannels& s, std::size_t c, std::size_t i) { return s[c][i]; },
                    0},
        // The stereo plugin gives the left input as it is and the right three times over: on mono, the mean.
        TLayoutCase{"StereoPluginOnMonoGivesTheMean",
                    "urn:olva:test:stereo",
                    1,
                    {},
                    [](const TChannels& s, std::size_t c, std::size_t i) {
                        return (s[c][i] + 3.0f * s[c][i]) / 2.0f;
                    },
                    0},
        TLayoutCase{"StereoPluginOnStereo",
                    "urn:olva:test:stereo",
                    2,
                    {},
                    [](const TChannels& s, std::size_t c, std::size_t i) {
                        return c == 0 ? s[c][i] : 3.0f * s[c][i];
                    },
                    0},
        // A delay it reports as latency: taken off, the result is the source, to its last sample.
        TLayoutCase{"Lv2LatencyTakenOff",
                    "urn:olva:test:latency",
                    2,
                    {},
                    [](const TChannels& s, std::size_t c, std::size_t i) { return s[c][i]; },
                    64},
        // Its default state sets a level of 2 inside it, by which it multiplies its gain.
        TLayoutCase{"Lv2DefaultState",
                    "urn:olva:test:stateful",
                    1,
                    {},
                    [](const TChannels& s, std::size_t c, std::size_t i) { return s[c][i] * 2.0f; },
                    0},
        TLayoutCase{"Lv2ValueWithDefaultState",
                    "urn:olva:test:stateful",
                    1,
                    {{"gain", 3.0f}},
                    [](const TChannels& s, std::size_t c, std::size_t i) { return s[c][i] * 3.0f * 2.0f; },
                    0},
        // The work it schedules in its first block is done at once and answered after that block.
        TLayoutCase{"Lv2WorkerAnsweredAfterTheFirstBlock",
                    "urn:olva:test:worker",
                    1,
                    {},
                    [](const TChannels& s, std::size_t c, std::size_t i) {
                        return i < TPluginRunner::BlockFrames ? s[c][i] : s[c][i] * 0.5f;
                    },
                    0},
        TLayoutCase{"LadspaLatencyTakenOffAndGain",
                    LadspaReference(),
                    1,
                    {{"0", 2.0f}},
                    [](const TChannels& s, std::size_t c, std::size_t i) { return s[c][i] * 2.0f; },
                    32}),
    [](const ::testing::TestParamInfo<TLayoutCase>& info) { return info.param.Name; });

struct TFailureCase {
    const char* Name;
    std::string Reference;
    std::vector<TPluginSetting> Settings;
    const char* Said;
    int WatchdogMs = TPluginRun::DefaultWatchdogMs; // short only where the plugin is to hang
};

void PrintTo(const TFailureCase& c, std::ostream* os) {
    *os << c.Name;
}

class PluginFailure : public ::testing::TestWithParam<TFailureCase> {};

TEST_P(PluginFailure, EndsTheRunInWords) {
    const TFailureCase& c = GetParam();
    const TChannels source = Source(2, 5000);
    try {
        RunPlugin(TestEffect(c.Reference), source, c.Settings, c.WatchdogMs);
        FAIL() << "the run did not fail";
    } catch (const EPluginError& e) {
        EXPECT_NE(std::string(e.Message()).find(c.Said), std::string::npos) << e.Message();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PluginFailure,
    ::testing::Values(
        TFailureCase{"Crash", "urn:olva:test:crash", {}, "it crashed (Segmentation fault)"},
        TFailureCase{
            "Hang", "urn:olva:test:hang", {}, "stopped answering for 1 second and was stopped", 1000},
        TFailureCase{"NotANumber", "urn:olva:test:nan", {}, "values that are not numbers"},
        TFailureCase{"MissingFeature", "urn:olva:test:needs-feature", {}, "feature-no-host-has"},
        TFailureCase{"UnknownControl", "urn:olva:test:gain", {{"volume", 1.0f}}, "no control \"volume\""}),
    [](const ::testing::TestParamInfo<TFailureCase>& info) { return info.param.Name; });

// Installed plugins, run by lv2apply over a 32-bit float WAV file and by the host over the same samples.
struct TInstalledCase {
    const char* Name;
    std::string Uri;
    int Channels;
    std::vector<TPluginSetting> Settings;
};

void PrintTo(const TInstalledCase& c, std::ostream* os) {
    *os << c.Name;
}

class PluginAsLv2apply : public ::testing::TestWithParam<TInstalledCase> {};

std::vector<float> ReadFloats(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> floats(bytes.size() / sizeof(float));
    std::memcpy(floats.data(), bytes.data(), floats.size() * sizeof(float));
    return floats;
}

int Shell(const std::string& command) {
    return std::system(command.c_str());
}

TEST_P(PluginAsLv2apply, GivesTheSameSamples) {
    const TInstalledCase& c = GetParam();
    if (Shell(
            "command -v lv2apply >/dev/null && command -v sox >/dev/null && command -v ffmpeg >/dev/null") !=
        0)
        GTEST_SKIP() << "lv2apply, sox or ffmpeg missing";
    const std::filesystem::path folder = FreshFolder(std::string("lv2apply-") + c.Name);
    const std::string in = (folder / "in.wav").string(), out = (folder / "out.wav").string();
    const std::string tones = c.Channels == 1 ? "square 220" : "square 220 square 330";
    ASSERT_EQ(Shell("sox -n -r 44100 -c " + std::to_string(c.Channels) + " -b 32 -e floating-point '" + in +
                    "' synth 0.5 " + tones + " gain -6"),
              0);
    std::string controls;
    for (const TPluginSetting& s : c.Settings)
        controls += " -c " + s.Symbol + " " + std::to_string(s.Value);
    ASSERT_EQ(
        Shell("lv2apply -i '" + in + "' -o '" + out + "'" + controls + " '" + c.Uri + "' >/dev/null 2>&1"),
        0);
    // Read back as they are (sox would take them through 32-bit integers).
    for (const char* name : {"in", "out"})
        ASSERT_EQ(Shell("ffmpeg -v error -y -i '" + (folder / name).string() + ".wav' -f f32le '" +
                        (folder / name).string() + ".raw'"),
                  0);
    const std::vector<float> input = ReadFloats(folder / "in.raw"), expected = ReadFloats(folder / "out.raw");
    ASSERT_EQ(input.size(), expected.size());
    const std::size_t frames = input.size() / std::size_t(c.Channels);
    TChannels source(std::size_t(c.Channels), std::vector<float>(frames, 0.0f));
    for (std::size_t i = 0; i < frames; ++i)
        for (std::size_t ch = 0; ch < source.size(); ++ch)
            source[ch][i] = input[i * source.size() + ch];

    // Named by its URI alone, as a chain of the batch converter names it.
    TPluginDescription plugin;
    plugin.Format = TPluginFormat::Lv2;
    plugin.Reference = c.Uri;
    plugin.Name = c.Name;
    const TChannels result = RunPlugin(plugin, source, c.Settings);
    for (std::size_t i = 0; i < frames; ++i)
        for (std::size_t ch = 0; ch < source.size(); ++ch)
            ASSERT_EQ(result[ch][i], expected[i * source.size() + ch]) << "channel " << ch << ", frame " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PluginAsLv2apply,
    ::testing::Values(
        TInstalledCase{"SwhAmp", "http://plugin.org.uk/swh-plugins/amp", 1, {{"gain", -6.0f}}},
        TInstalledCase{"SwhLowpass",
                       "http://plugin.org.uk/swh-plugins/lowpass_iir",
                       1,
                       {{"cutoff", 1200.0f}, {"stages", 2.0f}}},
        TInstalledCase{"SwhDcRemove", "http://plugin.org.uk/swh-plugins/dcRemove", 1, {}},
        TInstalledCase{"LspCompressorMono", "http://lsp-plug.in/plugins/lv2/compressor_mono", 1, {}},
        TInstalledCase{"LspCompressorStereo", "http://lsp-plug.in/plugins/lv2/compressor_stereo", 2, {}}),
    [](const ::testing::TestParamInfo<TInstalledCase>& info) { return info.param.Name; });

} // namespace plugin_run_test

namespace plugin_run_test {

// x42's peak limiter needs the URID map and reports its look-ahead on its latency port: a sound well
// below its threshold comes out as it went in, sample for sample, once the latency is taken off.
TEST(PluginRun, InstalledLimiterBelowItsThresholdGivesTheSourceInStep) {
    TPluginDescription limiter;
    limiter.Reference = "http://gareus.org/oss/lv2/dpl#mono";
    limiter.Name = "x42-dpl";
    TChannels source = Source(2, 30000);
    for (auto& channel : source)
        for (float& sample : channel)
            sample *= 0.5f;
    std::int64_t latency = 0;
    const TChannels result = RunPlugin(limiter, source, {}, TPluginRun::DefaultWatchdogMs, &latency);
    EXPECT_GT(latency, 0);
    for (std::size_t c = 0; c < source.size(); ++c)
        for (std::size_t i = 0; i < source[c].size(); ++i)
            ASSERT_EQ(result[c][i], source[c][i])
                << "channel " << c << ", frame " << i << ", latency " << latency;
}

} // namespace plugin_run_test

namespace plugin_run_test {

// The helper holds no descriptor of the program's but its socket and samples: a pipe the program made
// (left open across programs it starts) ends for its reader when the program closes its end, even while a
// helper runs.
TEST(PluginHelper, HoldsNothingOfTheProgramsOwn) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    THelperProcess helper(HelperPath(), "run");
    ::close(pipe[1]);
    pollfd end{pipe[0], POLLIN, 0};
    ASSERT_EQ(::poll(&end, 1, 5000), 1);
    char byte;
    EXPECT_EQ(::read(pipe[0], &byte, 1), 0); // the end, not a wait for a writer the helper kept
    ::close(pipe[0]);
}

} // namespace plugin_run_test
