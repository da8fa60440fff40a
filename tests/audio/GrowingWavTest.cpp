// A WAV file written as it grows (a recording): under its own name from the first block, its header
// brought up to date every few seconds of sound, so that a process killed while writing (kill -9, an
// out-of-memory kill, a crash) leaves a file that reads exactly up to the last update.
#include "AudioTestFiles.h"
#include "GrowingWavWriter.h"

#include "audio/AudioError.h"
#include "audio/AudioFile2.h"

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace growing_wav_test {

using namespace audio_test_files;

constexpr int Rate = 8000;
constexpr int Channels = 2;

// Frame `i` of a signal every sample of which a 16-bit file holds exactly, and no two frames alike.
float SampleAt(std::int64_t Frame, int Channel) {
    const int step = int(Frame % 30000) - 15000 + Channel * 7;
    return float(step) / 32768.0f;
}

std::vector<float> Block(std::int64_t FirstFrame, std::int64_t Frames) {
    std::vector<float> samples;
    for (std::int64_t f = FirstFrame; f < FirstFrame + Frames; ++f)
        for (int c = 0; c < Channels; ++c)
            samples.push_back(SampleAt(f, c));
    return samples;
}

// The frames of the file as read back whole.
std::vector<float> ReadAll(const std::string& Path) {
    TAudioFile2 reader;
    reader.Open(Path);
    std::vector<float> all;
    for (std::vector<float> block = reader.Read(4096); !block.empty(); block = reader.Read(4096))
        all.insert(all.end(), block.begin(), block.end());
    return all;
}

TEST(GrowingWav, AKilledWriteLeavesAFileThatReadsExactlyUpToItsLastHeaderUpdate) {
    struct Case {
        double WrittenSeconds;
        double HeaderSeconds;
        double ReadSeconds; // up to the last update
    };
    const Case cases[] = {{1.75, 0.5, 1.5}, {4.0, 2.0, 4.0}, {5.9, 2.0, 4.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.WrittenSeconds);
        const std::string folder = Scratch("growing-wav");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/Recording.wav";
        const auto written = std::int64_t(c.WrittenSeconds * Rate);
        WriteGrowingAndKill(path, Rate, Channels, written, c.HeaderSeconds, Block);
        // Under its own name, and nothing else beside it.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"Recording.wav"});
        // Every sample written is on the disk; the header tells the reader of those up to its update. It is
        // 80 bytes: the plain 44 and a chunk of 36 kept for the 64-bit sizes a file past 4 GB takes.
        EXPECT_EQ(std::filesystem::file_size(path), 80 + std::uintmax_t(written) * Channels * 2);
        const std::vector<float> read = ReadAll(path);
        const auto expected = std::int64_t(c.ReadSeconds * Rate);
        ASSERT_EQ(std::int64_t(read.size()) / Channels, expected);
        EXPECT_EQ(read, Block(0, expected));
    }
}

// Closed, a growing file is whole; a format other than WAV is refused before anything is made.
TEST(GrowingWav, ClosedItHoldsEverythingAndOnlyAWavFileGrows) {
    const std::string folder = Scratch("growing-wav-closed");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/Recording.wav";
    TAudioFile2 file;
    file.SetWAV(Rate, Channels, 16);
    file.SetInputFormat(Rate, Channels);
    file.CreateGrowing(path, 2.0);
    file.Write(Block(0, Rate / 3));
    file.UpdateHeader(); // as a recording does when it pauses: all of it, whatever the interval
    EXPECT_EQ(ReadAll(path), Block(0, Rate / 3));
    file.Write(Block(Rate / 3, Rate / 3));
    file.Close();
    EXPECT_EQ(ReadAll(path), Block(0, 2 * (Rate / 3)));

    TAudioFile2 mp3;
    mp3.SetMP3CBR(44100, 128, 2);
    EXPECT_THROW(mp3.CreateGrowing(folder + "/other.mp3", 2.0), EAudioError);
    EXPECT_FALSE(std::filesystem::exists(folder + "/other.mp3"));
}

} // namespace growing_wav_test
