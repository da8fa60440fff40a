// The WAV the clipboard offers other programs holds the very samples a saved WAV file holds: the same
// values, byte for byte, for every level a 16-bit file can hold and for those between and beyond.
#include "audio/ClipWaveSource.h"
#include "audio/AudioWriter.h"
#include "audio/SampleSequence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace clip_wave_source_test {

constexpr int Rate = 44100;

// Every 16-bit level, those halfway between two of them, and what a document can hold beyond full
// scale or not a number at all; stereo, the right side the left one reversed.
std::vector<float> Levels() {
    std::vector<float> mono;
    for (int step = -32768; step <= 32767; ++step) {
        mono.push_back(float(step) / 32768.0f);
        mono.push_back((float(step) + 0.5f) / 32768.0f);
    }
    for (float odd :
         {1.0f, -1.0f, 0.99999f, 1.5f, -1.5f, 70000.0f, 1e-9f, -1e-9f, std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
        mono.push_back(odd);
    std::vector<float> stereo;
    for (std::size_t i = 0; i < mono.size(); ++i) {
        stereo.push_back(mono[i]);
        stereo.push_back(mono[mono.size() - 1 - i]);
    }
    return stereo;
}

// The bytes of a WAV file's "data" chunk.
std::string DataChunk(const std::string& wav) {
    std::size_t at = 12;
    while (at + 8 <= wav.size()) {
        std::uint32_t size = 0;
        for (int b = 0; b < 4; ++b)
            size |= std::uint32_t(std::uint8_t(wav[at + 4 + std::size_t(b)])) << (8 * b);
        if (wav.compare(at, 4, "data") == 0) return wav.substr(at + 8, size);
        at += 8 + size + (size & 1);
    }
    return {};
}

std::string ClipboardWav(const TAudioClip& clip, TClipWaveSamples samples) {
    auto source = MakeClipWaveSource(clip, samples);
    std::string bytes(std::size_t(source->Size()), '\0');
    // Read as the clipboard hands it out: in pieces that end inside samples.
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t n = source->Read(at, reinterpret_cast<BYTE*>(bytes.data() + at),
                                           std::min<std::size_t>(4097, bytes.size() - at));
        if (n == 0) break;
        at += n;
    }
    return bytes;
}

std::string SavedWav(const std::vector<float>& samples, int bits) {
    const std::string path = (std::filesystem::temp_directory_path() / "clip-saved.wav").string();
    TOutputFormat format;
    format.WavSampleRate = Rate;
    format.WavChannels = 2;
    format.WavBits = bits;
    TAudioWriter writer(path, format, Rate, 2, TAudioTags());
    writer.Write(samples.data(), std::int64_t(samples.size() / 2));
    writer.Close();
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ClipWaveSourceTest, TheWavOfferedHoldsTheSamplesASavedWavHolds) {
    const std::vector<float> samples = Levels();
    TSequenceBuilder builder(MakeMemoryBlockStore(), 2);
    builder.AppendInterleaved(samples.data(), std::int64_t(samples.size() / 2));
    const TAudioClip clip{builder.Finish(), Rate};
    struct TCase {
        TClipWaveSamples Kind;
        int Bits;
    };
    for (const TCase c : {TCase{TClipWaveSamples::Pcm16, 16}, TCase{TClipWaveSamples::Float32, 32}}) {
        const std::string offered = DataChunk(ClipboardWav(clip, c.Kind));
        const std::string saved = DataChunk(SavedWav(samples, c.Bits));
        ASSERT_EQ(offered.size(), samples.size() * std::size_t(c.Bits / 8)) << c.Bits << " bits";
        ASSERT_EQ(saved.size(), offered.size()) << c.Bits << " bits";
        std::size_t different = 0, first = 0;
        for (std::size_t i = 0; i < offered.size(); ++i)
            if (offered[i] != saved[i] && different++ == 0) first = i;
        EXPECT_EQ(different, 0u) << c.Bits << " bits: the first byte apart is at " << first;
    }
    // Every level of a 16-bit file comes back as itself.
    const std::string offered = DataChunk(ClipboardWav(clip, TClipWaveSamples::Pcm16));
    for (int step = -32768; step <= 32767; ++step) {
        const std::size_t at = std::size_t(step + 32768) * 2 * 2 * 2; // two levels a step, stereo, 2 bytes
        const auto value = std::int16_t(std::uint16_t(std::uint8_t(offered[at])) |
                                        std::uint16_t(std::uint8_t(offered[at + 1])) << 8);
        ASSERT_EQ(value, step);
    }
}

} // namespace clip_wave_source_test
