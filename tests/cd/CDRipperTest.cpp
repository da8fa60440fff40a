// Ripping a track from a simulated drive through the error-correcting reader.
#include "cd/CDRipper.h"
#include "cd/AspiCD.h"
#include "platform/rtl/FileUtils.h"
#include "tests/cd/SimulatedCDDevice.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace cd_ripper_test {

using namespace cd_test;

// Rips tracks from a simulated drive to WAV files and compares them with bytes computed from the
// frame numbers. A test adds a drive to sim, reads its table of contents with ReadToc, and passes
// that with an output path and the scratch folder to RipCDTrack. The override is built from sim,
// so sim must be declared before it and outlive it. Folder names carry the process id, and the
// destructor empties both places, because later tests in the same process reuse the names and
// count what is left there.
class CDRipper : public ::testing::Test {
protected:
    CDRipper() : override_(sim) {
        folder = std::filesystem::temp_directory_path() / ("cd-ripper-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::filesystem::create_directories(scratch);
    }
    ~CDRipper() override {
        std::filesystem::remove_all(folder);
        std::filesystem::remove_all(scratch);
    }

    // Reads the drive at position 0 of the scan, so a test must add its drive first. ReadCDTOC
    // returns false on success.
    TCDTOC ReadToc() {
        TCDDriveTable table;
        ScanCDDrives(table, cdiAutoDetect);
        TCDTOC toc;
        EXPECT_FALSE(ReadCDTOC(table, 0, toc, cdiAutoDetect));
        return toc;
    }

    // The WAV file a rip of frames [first, first + count) must give.
    static std::string ExpectedWav(std::int32_t first, std::int32_t count) {
        std::string bytes;
        for (std::int32_t f = first; f < first + count; ++f)
            for (int i = 0; i < AudioFrameBytes; ++i)
                bytes += char(AudioByte(f, i));
        return bytes;
    }

    TSimulatedCDSystem sim;
    TCDDeviceSystemOverride override_;
    std::filesystem::path folder;
    // The reader's working folder, which the caller makes and holds.
    const std::string scratch =
        (std::filesystem::temp_directory_path() / ("cd-ripper-scratch-" + std::to_string(::getpid())))
            .string();
};

TEST_F(CDRipper, TrackRangesEndAtTheNextTrackOrBeforeASecondSession) {
    sim.AddDrive(RawToc(1, {{0}, {500}, {12400, false}}, 20000));
    const TCDTOC toc = ReadToc();
    EXPECT_EQ(TrackFrames(toc, 0).FirstLba, 0);
    EXPECT_EQ(TrackFrames(toc, 0).FrameCount, 500);
    EXPECT_EQ(TrackFrames(toc, 1).FirstLba, 500);
    // The third track is marked false and opens a second session, so 11400 frames before it are
    // not part of track 1: 12400 - 11400 = 1000 is its end, and 500 frames remain from its start
    // at 500.
    EXPECT_EQ(TrackFrames(toc, 1).FrameCount, 12400 - 11400 - 500);
    EXPECT_EQ(TrackFrames(toc, 2).FrameCount, 20000 - 12400);
    // Indexes just outside the three tracks, 3 and -1, give an empty range instead of failing.
    EXPECT_EQ(TrackFrames(toc, 3).FrameCount, 0);
    EXPECT_EQ(TrackFrames(toc, -1).FrameCount, 0);
}

TEST_F(CDRipper, RipGivesTheExactFramesWithHeaderAndProgress) {
    sim.AddDrive(RawToc(1, {{0}, {300}}, 700));
    const TCDTOC toc = ReadToc();
    const std::string path = (folder / "Track - 02.wav").string();
    std::vector<int> progress;
    // Index 1 is the second track, which runs from frame 300 to the lead-out at 700, hence the 400
    // frames checked below.
    const TCDRipOutcome outcome =
        RipCDTrack("/dev/sr0", toc, 1, path, scratch, [&](int p) { progress.push_back(p); });
    ASSERT_EQ(outcome.Result, TCDRipResult::Ok) << outcome.Message;
    const auto bytes = ReadFileBytes(path);
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 44u + 400u * AudioFrameBytes);
    EXPECT_EQ(bytes->substr(0, 4), "RIFF");
    EXPECT_EQ(bytes->substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(bytes->substr(36, 4), "data");
    // Compared inside EXPECT_TRUE so that a mismatch does not print the whole audio data.
    EXPECT_TRUE(bytes->substr(44) == ExpectedWav(300, 400));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // Nothing of the work is left beside the file, nor in the working folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    EXPECT_TRUE(std::filesystem::is_empty(scratch));
}

TEST_F(CDRipper, ReadErrorsAreRetriedAndTheControlCallServesWhenThePassThroughIsRefused) {
    TSimDrive& drive = sim.AddDrive(RawToc(1, {{0}}, 200));
    // Both frames lie inside the 200-frame track, so the rip has to get past each of them.
    drive.FlakyFrames = {{50, 2}, {120, 1}};
    const TCDTOC toc = ReadToc();
    const std::string path = (folder / "flaky.wav").string();
    const TCDRipOutcome outcome = RipCDTrack("/dev/sr0", toc, 0, path, scratch, nullptr);
    ASSERT_EQ(outcome.Result, TCDRipResult::Ok) << outcome.Message;
    EXPECT_TRUE(ReadFileBytes(path)->substr(44) == ExpectedWav(0, 200));

    drive.PassThroughStatus = TCDStatus::PermissionDenied;
    ASSERT_EQ(RipCDTrack("/dev/sr0", toc, 0, path, scratch, nullptr).Result, TCDRipResult::Ok);
    EXPECT_TRUE(ReadFileBytes(path)->substr(44) == ExpectedWav(0, 200));
    // Correct bytes do not tell which route delivered them; this count does.
    EXPECT_GT(drive.AudioIoctlReads, 0);
}

TEST_F(CDRipper, FailuresSayWhatHappenedAndLeaveNoFile) {
    // The reference reaches the drive held by sim, so each change below affects the next rip.
    TSimDrive& drive = sim.AddDrive(RawToc(1, {{0}, {200, false}}, 12000));
    const TCDTOC toc = ReadToc();
    const std::string path = (folder / "failed.wav").string();

    EXPECT_EQ(RipCDTrack("/dev/sr0", toc, 1, path, scratch, nullptr).Result, TCDRipResult::NotAudio);
    EXPECT_EQ(RipCDTrack("/dev/sr9", toc, 0, path, scratch, nullptr).Result, TCDRipResult::NoDevice);

    drive.BadFrames = {77};
    TCDRipOutcome outcome = RipCDTrack("/dev/sr0", toc, 0, path, scratch, nullptr);
    EXPECT_EQ(outcome.Result, TCDRipResult::ReadError);
    EXPECT_EQ(outcome.Message, "The track could not be read: I/O error.");

    drive.BadFrames.clear();
    // The rip still receives the table read earlier, so NoMedium has to come from the drive's
    // present state.
    drive.Toc.clear();
    outcome = RipCDTrack("/dev/sr0", toc, 0, path, scratch, nullptr);
    EXPECT_EQ(outcome.Result, TCDRipResult::NoMedium);

    // The disc is put back first, leaving the refused open as the only fault.
    drive.Toc = RawToc(1, {{0}, {200, false}}, 12000);
    drive.OpenStatus = TCDStatus::PermissionDenied;
    outcome = RipCDTrack("/dev/sr0", toc, 0, path, scratch, nullptr);
    EXPECT_EQ(outcome.Message, "You have no permission to read audio from this drive.");

    drive.OpenStatus = TCDStatus::Ok;
    outcome = RipCDTrack("/dev/sr0", toc, 0, (folder / "missing" / "x.wav").string(), scratch, nullptr);
    EXPECT_EQ(outcome.Result, TCDRipResult::WriteError);
    // Checked after all the failures, so it covers each of them, and it also shows that the absent
    // parent folder was not created.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_TRUE(std::filesystem::is_empty(scratch));
}

} // namespace cd_ripper_test
