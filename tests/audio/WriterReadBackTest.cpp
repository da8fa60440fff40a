// A writer says its file reads back as the very samples written only where it does: a WAV file in float,
// or in integer samples each of which is a whole step at the file's size. Read back through the program's
// own reader (what the kept edits of a saved document are rebuilt from), such a file gives every sample
// as it was; anything rounded, clipped, made writable, mixed or resampled on its way is no such file.
#include "AudioTestFiles.h"

#include "audio/AudioFileLoader.h"
#include "audio/AudioWriter.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace writer_read_back_test {

using namespace audio_test_files;

constexpr int Rate = 44100;

// Stereo frames whose every sample is a whole step of `Bits`, from the lowest value to the highest but one.
std::vector<float> WholeSteps(int Bits) {
    const float scale = float(1 << (Bits - 1));
    std::vector<float> samples;
    for (int i = 0; i < 20000; ++i)
        samples.push_back(float((i * 7919) % (1 << Bits) - (1 << (Bits - 1))) / scale);
    return samples;
}

// `Samples` with one changed: the writer's check must see a single sample.
std::vector<float> WithOne(std::vector<float> Samples, float Value) {
    Samples[Samples.size() / 2 + 1] = Value;
    return Samples;
}

TEST(WriterReadBack, OnlyAFileThatHoldsEverySampleSaysItReadsBackAsWritten) {
    struct TCase {
        const char* Name;
        int Bits;
        int OutputRate;
        std::vector<float> Samples;
        bool ReadsBack;
    };
    const float third = 1.0f / 3.0f;
    const std::vector<TCase> cases{
        {"8-bit whole steps", 8, Rate, WholeSteps(8), true},
        {"16-bit whole steps", 16, Rate, WholeSteps(16), true},
        {"24-bit whole steps", 24, Rate, WholeSteps(16), true},
        {"float, any value", 32, Rate, WithOne(WholeSteps(16), third), true},
        {"float beyond full scale", 32, Rate, WithOne(WholeSteps(16), 3.5f), true},
        {"16-bit, a half step", 16, Rate, WithOne(WholeSteps(16), 1.0f / 65536), false},
        {"16-bit, a third", 16, Rate, WithOne(WholeSteps(16), third), false},
        {"16-bit, full scale clipped", 16, Rate, WithOne(WholeSteps(16), 1.0f), false},
        {"8-bit, a 16-bit step", 8, Rate, WithOne(WholeSteps(8), 1.0f / 32768), false},
        {"float, not a number", 32, Rate, WithOne(WholeSteps(16), std::numeric_limits<float>::quiet_NaN()),
         false},
        {"16-bit whole steps resampled", 16, 48000, WholeSteps(16), false},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        const std::string path = Scratch(std::string("read-back-") + test.Name + ".wav");
        TOutputFormat format;
        format.Code = afWav;
        format.WavSampleRate = test.OutputRate;
        format.WavChannels = 2;
        format.WavBits = test.Bits;
        TAudioWriter writer(path, format, Rate, 2, TAudioTags());
        EXPECT_FALSE(writer.ReadsBackAsWritten()) << "said before the file is whole";
        // In two writes: the second's samples count as much as the first's.
        const std::int64_t frames = std::int64_t(test.Samples.size() / 2);
        writer.Write(test.Samples.data(), frames / 2);
        writer.Write(test.Samples.data() + frames / 2 * 2, frames - frames / 2);
        writer.Close();
        EXPECT_EQ(writer.ReadsBackAsWritten(), test.ReadsBack);
        if (!test.ReadsBack) continue;
        const TLoadedAudio loaded = LoadAudioFile(path, TLoadOptions());
        ASSERT_EQ(loaded.Samples.Frames(), frames);
        std::vector<float> read(test.Samples.size());
        loaded.Samples.ReadInterleaved(0, frames, read.data());
        EXPECT_TRUE(read == test.Samples) << "a sample reads back otherwise";
    }
}

} // namespace writer_read_back_test
