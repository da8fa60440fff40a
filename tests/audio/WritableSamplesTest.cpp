// Any sample value can be saved: a document holding not-a-number, an infinity or a huge finite value
// saves in every format and on every road (the document's save, the block writer of the batch converter
// and the recorder, with and without resampling and channel mixing), as silence, full scale or the
// largest level a writer passes, and never stops the program.
#include "AudioTestFiles.h"

#include "audio/AudioDecoder.h"
#include "audio/AudioEditor2.h"
#include "audio/AudioFile2.h"
#include "audio/WritableSamples.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace writable_samples_test {

using namespace audio_test_files;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

struct TValue {
    const char* Name;
    float Sample;
    float Written; // what a float WAV file holds for it
};
const TValue Values[] = {
    {"not a number", NaN, 0.0f},
    {"+infinity", Inf, 1.0f},
    {"-infinity", -Inf, -1.0f},
    {"1e30", 1e30f, writable_samples::Largest},
    {"-1e30", -1e30f, -writable_samples::Largest},
    {"largest float", FLT_MAX, writable_samples::Largest},
    {"beyond full scale", 3.5f, 3.5f},
    {"smallest subnormal", std::numeric_limits<float>::denorm_min(),
     std::numeric_limits<float>::denorm_min()},
};

// A second of a stereo tone with the value in both channels of a stretch of frames in the middle.
std::vector<float> ToneWith(float value, int rate = 44100) {
    std::vector<float> samples = Sine(rate, 2, 1.0, 440);
    for (std::size_t frame = std::size_t(rate / 2); frame < std::size_t(rate / 2 + 64); ++frame)
        samples[2 * frame] = samples[2 * frame + 1] = value;
    return samples;
}

std::vector<float> DecodeAll(const std::string& path) {
    TAudioDecoder decoder(path);
    std::vector<float> all, block(std::size_t(65536) * decoder.Channels());
    while (std::int64_t n = decoder.Read(block.data(), 65536))
        all.insert(all.end(), block.begin(), block.begin() + n * decoder.Channels());
    return all;
}

// Every sample finite, and the file as long as the sound within the encoder's padding.
void ExpectSound(const std::string& path, double seconds, int rate) {
    const std::vector<float> samples = DecodeAll(path);
    TAudioDecoder decoder(path);
    EXPECT_EQ(decoder.SampleRate(), rate) << path;
    const double got = double(samples.size()) / decoder.Channels() / decoder.SampleRate();
    EXPECT_NEAR(got, seconds, 0.1) << path;
    std::size_t bad = 0;
    for (float v : samples)
        bad += std::isfinite(v) ? 0 : 1;
    EXPECT_EQ(bad, 0u) << path;
}

struct TFormat {
    const char* Name;
    const char* Extension;
    int Code;
    std::function<void(TAudioEditor2FileFormat&)> Set;
    int Rate;
};

std::vector<TFormat> Formats() {
    static TAudioEditor2LameEnc variable, average;
    variable.SetVBRQuality(2);
    variable.SetBitRateMode(0);
    variable.SetChannels(2);
    variable.SetChannelMode(2);
    variable.SetMinBitRate(32);
    variable.SetMaxBitRate(320);
    variable.SetXingHeader(-1);
    average = variable;
    average.SetBitRateMode(4);
    average.SetAverageBitRate(128);
    return {
        {"WAV 8", "wav", 1, [](auto& f) { f.SetWAV(44100, 2, 8); }, 44100},
        {"WAV 16", "wav", 1, [](auto& f) { f.SetWAV(44100, 2, 16); }, 44100},
        {"WAV 24", "wav", 1, [](auto& f) { f.SetWAV(44100, 2, 24); }, 44100},
        {"WAV float", "wav", 1, [](auto& f) { f.SetWAV(44100, 2, 32); }, 44100},
        {"WAV float resampled to mono", "wav", 1, [](auto& f) { f.SetWAV(22050, 1, 32); }, 22050},
        {"MP3 constant rate", "mp3", 2, [](auto& f) { f.SetMP3CBR(44100, 128, 2, 2); }, 44100},
        {"MP3 variable rate", "mp3", 2, [](auto& f) { f.SetMP3(variable); }, 44100},
        {"MP3 average rate", "mp3", 2, [](auto& f) { f.SetMP3(average); }, 44100},
        {"MP3 mono at 16 kHz", "mp3", 2, [](auto& f) { f.SetMP3CBR(16000, 32, 1); }, 16000},
        {"OGG quality", "ogg", 6, [](auto& f) { f.SetOGG(44100, 2, 0, 0, 0, 600); }, 44100},
        {"OGG bit rate", "ogg", 6, [](auto& f) { f.SetOGG(44100, 2, 128, 0, 0, -1); }, 44100},
        {"WMA", "wma", 11, [](auto& f) { f.SetWMA(10); }, 44100},
    };
}

TEST(WritableSamples, TheDocumentSavesAnySampleValueInEveryFormat) {
    for (const TValue& value : Values) {
        TAudioEditor2 editor;
        editor.New(44100, 2);
        editor.PutSamples(ToneWith(value.Sample));
        for (const TFormat& format : Formats()) {
            SCOPED_TRACE(std::string(value.Name) + " as " + format.Name);
            format.Set(editor.FileFormat());
            const std::string path = Scratch(std::string("any-value.") + format.Extension);
            ASSERT_NO_THROW(editor.Save(path, 0, format.Code));
            ExpectSound(path, 1.0, format.Rate);
        }
    }
}

// What a float WAV file holds for each value, and what integer files hold for the values beyond them.
TEST(WritableSamples, FloatWavHoldsSilenceFullScaleOrTheLargestLevel) {
    for (const TValue& value : Values) {
        SCOPED_TRACE(value.Name);
        TAudioEditor2 editor;
        editor.New(8000, 1);
        editor.PutSamples({0.25f, value.Sample, -0.25f});
        for (int bits : {32, 16}) {
            editor.FileFormat().SetWAV(8000, 1, bits);
            const std::string path = Scratch("one-value-" + std::to_string(bits) + ".wav");
            editor.Save(path, 0, 1);
            const std::vector<float> saved = DecodeAll(path);
            ASSERT_EQ(saved.size(), 3u);
            const float expected =
                bits == 32 ? value.Written
                           : std::clamp(std::round(value.Written * 32768.0f), -32768.0f, 32767.0f) / 32768.0f;
            EXPECT_EQ(saved[1], expected) << bits << " bits";
            EXPECT_EQ(saved[0], 0.25f);
        }
    }
}

// The block writer of the batch converter and the recorder takes them too, with and without a change
// of rate and channels on the way.
TEST(WritableSamples, TheBlockWriterSavesAnySampleValue) {
    for (const TValue& value : Values) {
        const std::vector<float> samples = ToneWith(value.Sample);
        for (int mp3Rate : {44100, 22050}) {
            SCOPED_TRACE(std::string(value.Name) + " as MP3 at " + std::to_string(mp3Rate));
            TAudioFile2 writer;
            writer.SetMP3CBR(mp3Rate, 64, mp3Rate == 44100 ? 2 : 1);
            writer.SetInputFormat(44100, 2);
            const std::string path = Scratch("block-writer.mp3");
            writer.Create(path);
            // In pieces, as the converter hands them over, one of them holding the bad stretch.
            for (std::size_t at = 0; at < samples.size(); at += 8192)
                writer.Write(std::vector<float>(samples.begin() + std::ptrdiff_t(at),
                                                samples.begin() +
                                                    std::ptrdiff_t(std::min(samples.size(), at + 8192))));
            ASSERT_NO_THROW(writer.Close());
            ExpectSound(path, 1.0, mp3Rate);
        }
    }
}

TEST(WritableSamples, OnlyValuesNoEncoderTakesAreChanged) {
    std::vector<float> clean = Sine(8000, 2, 0.5, 300);
    clean[17] = writable_samples::Largest;
    clean[18] = -writable_samples::Largest;
    std::vector<float> scratch;
    EXPECT_EQ(writable_samples::Writable(clean.data(), clean.size(), scratch), clean.data()) << "no copy";
    for (const TValue& value : Values) {
        // Anywhere in a block: in the vector lanes and in the tail after them.
        for (std::size_t at : {std::size_t(0), std::size_t(15), std::size_t(160), clean.size() - 1}) {
            std::vector<float> block = clean;
            block[at] = value.Sample;
            const float* written = writable_samples::Writable(block.data(), block.size(), scratch);
            const bool passes =
                std::isfinite(value.Sample) && std::fabs(value.Sample) <= writable_samples::Largest;
            EXPECT_EQ(written == block.data(), passes) << value.Name << " at " << at;
            EXPECT_EQ(written[at], value.Written) << value.Name << " at " << at;
            EXPECT_EQ(written[at + (at == 0 ? 1 : -1)], block[at + (at == 0 ? 1 : -1)]);
        }
    }
}

} // namespace writable_samples_test
