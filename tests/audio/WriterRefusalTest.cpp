// Output settings a writer cannot keep are refused before any file is touched, and the refusal names
// what would be accepted, as the sample-rate refusal lists the rates.
#include "AudioTestFiles.h"

#include "audio/AudioEncoder.h"
#include "audio/AudioError.h"
#include "audio/AudioWriter.h"

#include <filesystem>
#include <functional>

namespace writer_refusal_test {

using namespace audio_test_files;

// Setup edits a default-constructed TOutputFormat, so a case states only the settings it changes.
// The cases that leave Code alone expect WAV or general output refusals and so depend on the
// defaults.
struct TRefusalCase {
    const char* Name;
    std::function<void(TOutputFormat&)> Setup;
    const char* Says; // the whole refusal
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TRefusalCase. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const TRefusalCase& c, std::ostream* os) {
    *os << c.Name;
}

class WriterRefusal : public ::testing::TestWithParam<TRefusalCase> {};

TEST_P(WriterRefusal, NamesWhatWouldBeAcceptedAndWritesNothing) {
    const TRefusalCase& c = GetParam();
    TOutputFormat format;
    c.Setup(format);
    const std::string path = Scratch(std::string("refused-") + c.Name);
    // A file left by an earlier run would make the final existence check fail even if the writer
    // refused properly.
    std::filesystem::remove(path);
    try {
        // Construction alone has to throw, as no Write or Close follows. ADD_FAILURE does not end
        // the test, so the file check below still runs when the settings are accepted.
        TAudioWriter writer(path, format, 44100, 2, TAudioTags());
        ADD_FAILURE() << "accepted";
    } catch (const EAudioError& error) {
        // The text is compared whole, so any change to a refusal's wording, number grouping or
        // list of values must be made in the cases too.
        EXPECT_EQ(error.Message(), c.Says);
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriterRefusal,
    ::testing::Values(
        TRefusalCase{"abr",
                     [](TOutputFormat& f) {
                         f.Code = afMp3;
                         f.UseLameSettings = true;
                         f.Lame.BitRateMode = 4;
                         f.Lame.AverageBitRate = 999;
                     },
                     "Invalid MP3 average bit rate 999 kbps at 44,100 Hz: MP3 files at this sample rate have "
                     "32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256 or 320 kbps."},
        TRefusalCase{"abr-low-rate",
                     [](TOutputFormat& f) {
                         f.Code = afMp3;
                         f.UseLameSettings = true;
                         f.Mp3SampleRate = 22050;
                         f.Lame.BitRateMode = 4;
                         // 320 kbps is in the list for 44,100 Hz above but not in the one for
                         // 22,050 Hz, which ends at 160, so this case fails if the check ignores
                         // the output rate.
                         f.Lame.AverageBitRate = 320;
                     },
                     "Invalid MP3 average bit rate 320 kbps at 22,050 Hz: MP3 files at this sample rate have "
                     "8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144 or 160 kbps."},
        TRefusalCase{"cbr",
                     [](TOutputFormat& f) {
                         f.Code = afMp3;
                         // 100 lies between the accepted 96 and 112, so a check of the lowest and
                         // highest rate alone would let it through.
                         f.Mp3BitRate = 100;
                     },
                     "Invalid MP3 bit rate 100 kbps at 44,100 Hz: MP3 files at this sample rate have 32, 40, "
                     "48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256 or 320 kbps."},
        TRefusalCase{"mp3-rate",
                     [](TOutputFormat& f) {
                         f.Code = afMp3;
                         f.Mp3SampleRate = 96000;
                     },
                     "Invalid MP3 sample rate 96,000 Hz: MP3 files have 8,000, 11,025, 12,000, 16,000, "
                     "22,050, 24,000, 32,000, 44,100 or 48,000 Hz."},
        TRefusalCase{"wav-bits", [](TOutputFormat& f) { f.WavBits = 12; },
                     "Invalid WAV sample size 12 bits: WAV files have 8, 16, 24 or 32 bits."},
        TRefusalCase{"channels", [](TOutputFormat& f) { f.WavChannels = 6; },
                     "Invalid output channel count 6: a sound file has 1 or 2 channels."},
        TRefusalCase{"wav-rate", [](TOutputFormat& f) { f.WavSampleRate = 500; },
                     "Invalid output sample rate 500 Hz: the rate goes from 1,000 to 768,000 Hz."},
        TRefusalCase{"wma-profile",
                     [](TOutputFormat& f) {
                         f.Code = afWma;
                         f.WmaProfile = 5;
                     },
                     "Unknown WMA profile 5: the profiles are 8, 10, 11, 13, 16, 23 and 36."},
        TRefusalCase{"mp3-preset",
                     [](TOutputFormat& f) {
                         f.Code = afMp3;
                         f.UseLameSettings = true;
                         f.Lame.UsePreset = true;
                         // One past the highest preset, 11, to pin the upper bound.
                         f.Lame.Preset = 12;
                     },
                     "Unknown MP3 preset 12: the presets go from 1 to 11."}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "abr-low-rate"
        // becomes "abr_low_rate". Names must still differ after the replacement, because
        // duplicates are rejected.
        std::string name = info.param.Name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

} // namespace writer_refusal_test
