// Writing tags into a WAV file whose header states a length that cannot be right: the file is rewritten
// with the sound the program reads from it, never with less. A size of 0 that a stopped writer left is
// read to the file's end and the new file holds all of it; a header that states more than the file holds
// (a file cut short, or one made to claim more) is refused in words and the file stays as it was.
#include "AudioTestFiles.h"

#include "audio/AudioDecoder.h"
#include "audio/AudioError.h"
#include "audio/AudioInformation2.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace tag_write_stated_length_test {

using namespace audio_test_files;

constexpr int Rate = 8000;
constexpr std::uint32_t Frames = 2 * Rate; // 2 s, mono, 16-bit
constexpr std::uint32_t Data = Frames * 2;

std::int16_t SampleAt(std::uint32_t frame) {
    return std::int16_t(frame % 20000 - 10000);
}

void Le(std::string& bytes, std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i)
        bytes.push_back(char((value >> (8 * i)) & 0xFF));
}

// A mono 16-bit RIFF file of the samples whose data chunk states `dataSize` bytes.
std::string Wave(std::uint32_t dataSize) {
    std::string bytes = "RIFF";
    Le(bytes, 36 + dataSize, 4);
    bytes += "WAVEfmt ";
    Le(bytes, 16, 4);
    Le(bytes, 1, 2);
    Le(bytes, 1, 2);
    Le(bytes, Rate, 4);
    Le(bytes, Rate * 2, 4);
    Le(bytes, 2, 2);
    Le(bytes, 16, 2);
    bytes += "data";
    Le(bytes, dataSize, 4);
    for (std::uint32_t f = 0; f < Frames; ++f)
        Le(bytes, std::uint16_t(SampleAt(f)), 2);
    return bytes;
}

struct TCase {
    const char* Name;
    std::uint32_t Stated; // the data size the header states
    bool Written;         // whether the tags are written (else refused, the file untouched)
};

class TagWriteStatedLength : public ::testing::TestWithParam<TCase> {};

TEST_P(TagWriteStatedLength, TheFileKeepsAllItsSoundOrIsLeftAsItWas) {
    const TCase& c = GetParam();
    const std::string path = Scratch(std::string("tag-write-") + c.Name + ".wav");
    const std::string before = Wave(c.Stated);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << before;
    TAudioTags tags;
    tags.Title = "Morning Song";
    if (!c.Written) {
        try {
            WriteAudioTags(path, tags);
            ADD_FAILURE() << "tags written into a file that states more sound than it holds";
        } catch (const EAudioError& e) {
            EXPECT_NE(std::string(e.what()).find("cut short"), std::string::npos) << e.what();
        }
        EXPECT_TRUE(ReadBytes(path) == before) << "the file was changed";
        return;
    }
    ASSERT_NO_THROW(WriteAudioTags(path, tags));
    TAudioDecoder written(path);
    EXPECT_EQ(written.Tags().Title, "Morning Song");
    EXPECT_EQ(written.LengthFrames(), Frames);
    EXPECT_TRUE(written.LengthNote().empty()) << "the new file states its length: " << written.LengthNote();
    std::vector<float> all(Frames + 10);
    ASSERT_EQ(written.Read(all.data(), Frames + 10), Frames);
    for (std::uint32_t f = 0; f < Frames; f += 331)
        ASSERT_EQ(all[f], float(SampleAt(f)) / 32768.0f) << "frame " << f;
    EXPECT_EQ(all[Frames - 1], float(SampleAt(Frames - 1)) / 32768.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, TagWriteStatedLength,
                         ::testing::Values(TCase{"Whole", Data, true},
                                           // A writer stopped before it went back to its header.
                                           TCase{"SizeZero", 0, true},
                                           // Cut short, or made to claim far more than it holds.
                                           TCase{"CutShort", Data + 4000, false},
                                           TCase{"ClaimsAGigabyte", 1u << 30, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace tag_write_stated_length_test
