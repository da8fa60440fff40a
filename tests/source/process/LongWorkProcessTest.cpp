// Work past the 4 GB a RIFF WAV file can hold, kept as a user meets it: the real program as a process on an
// X server of the test's own, for a user whose home nothing has made yet. A recording whose file passes
// the limit (lowered for the test: OLVA_TEST_WAV_RIFF_LIMIT) and is ended by a termination signal, or
// killed with SIGKILL, is one RF64 file that reads exactly and that the next start offers and opens; the
// unsaved edit of a 3.5-hour document, kept as it was made and left so by a SIGTERM, becomes at the next
// start a real file past 4 GB, offered and exact.
#include "audio/AudioDecoder.h"
#include "platform/rtl/FileUtils.h"
#include "tests/source/process/KeptWorkSteps.h"
#include "tests/source/process/OwnDisplay.h"
#include "tests/source/process/ProgramProcess.h"
#include "tests/source/process/ProgramUser.h"
#include "tests/source/process/ProgramWindows.h"
#include "tests/support/CaptureFeed.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

namespace long_work_process_test {

namespace fs = std::filesystem;

// How the recording ends, and the file the next start finds.
struct TRecordingEnd {
    const char* Name;
    int Signal;
    const char* File;
};

TEST(LongWorkProcessTest, ARecordingPastTheRiffLimitIsKeptAsOneFileThatReopensExactly) {
    // 2.5 seconds of 48 kHz stereo: the header switches to RF64 at the update after them.
    constexpr std::int64_t limit = 480000;
    for (const TRecordingEnd& end : {TRecordingEnd{"SIGTERM", SIGTERM, "Interrupted Recording.wav"},
                                     TRecordingEnd{"SIGKILL", SIGKILL, "Recording.wav"}}) {
        SCOPED_TRACE(end.Name);
        TProgramUser user(std::string("long-recording-") + end.Name);
        user.RecordsWithoutAsking();
        TOwnDisplay display;
        if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
        TCaptureFeed feed(user.Root() + "capture.pipe", TCaptureFeed::Repeating(OneSecondOfInput()));
        std::map<std::string, std::optional<std::string>> device = RecordingDevice(user, feed.Path());
        device["OLVA_TEST_WAV_RIFF_LIMIT"] = std::to_string(limit);
        TProgramProcess program(ProgramExecutable(), {}, user.Environment(display.Name(), device),
                                user.Log());
        ASSERT_NO_FATAL_FAILURE(StartRecording(program.Id(), display.Name()));
        // Past the switch, and two more updates of the header (every two seconds of sound) after it.
        const std::string growing = user.State() + "Recording.wav";
        const auto fileSize = [&] {
            std::error_code error;
            return std::to_string(fs::file_size(growing, error));
        };
        ASSERT_TRUE(AwaitProgress(
            program.Id(), "the recording's header to take the 64-bit form and two more updates",
            [&] {
                const TWavHeader header = WavHeaderOf(growing);
                return header.Form == "RF64" && header.DataBytes >= std::uint64_t(limit) + 4 * InputRate * 4;
            },
            fileSize))
            << user.LogText();
        ASSERT_EQ(::kill(program.Id(), end.Signal), 0);
        int status = 0;
        ASSERT_TRUE(program.AwaitEndWhileWorking(status, std::string("the program to end by ") + end.Name));
        ASSERT_EQ(user.Kept(), std::vector<std::string>{end.File});
        const std::string file = user.State() + end.File;
        const TWavHeader header = WavHeaderOf(file);
        EXPECT_EQ(header.Form, "RF64");
        if (end.Signal == SIGKILL) {
            EXPECT_EQ(header.DataBytes % (2 * InputRate * 4), 0u) << "an update every two seconds of sound";
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
        }

        // Exactly the input, frame for frame, from where the recording started in it, as far as the header
        // says: all of it when completed, up to the last update when killed.
        TAudioDecoder reader(file);
        ASSERT_EQ(reader.SampleRate(), InputRate);
        ASSERT_EQ(reader.Channels(), 2);
        std::vector<float> sound(std::size_t(header.DataBytes / 2));
        ASSERT_EQ(reader.Read(sound.data(), std::int64_t(sound.size() / 2)), std::int64_t(sound.size() / 2));
        float after = 0;
        EXPECT_EQ(reader.Read(&after, 1), 0) << "more frames than the header states";
        EXPECT_EQ(FramesUnlikeTheInput(sound), 0) << "frames unlike the input";
        ExpectTheNextStartOpensIt(user, display.Name(), "Untitled");
    }
}

// ---- A document past 4 GB

// A 16-bit stereo 44.1 kHz WAV file of `Frames` of silence, a hole in the file that takes no room on the
// disk, with a frame of its own at each of `Marks`.
void WriteLongSilentWav(const std::string& Path, std::int64_t Frames,
                        const std::vector<std::pair<std::int64_t, std::int16_t>>& Marks) {
    const std::uint32_t data = std::uint32_t(Frames * 4);
    auto u32 = [](std::uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    const std::string header = "RIFF" + u32(36 + data) + "WAVEfmt " + u32(16) + u16(1) + u16(2) + u32(44100) +
                               u32(44100 * 4) + u16(4) + u16(16) + "data" + u32(data);
    {
        std::ofstream out(Path, std::ios::binary);
        out.write(header.data(), std::streamsize(header.size()));
    }
    fs::resize_file(Path, header.size() + data);
    std::fstream out(Path, std::ios::binary | std::ios::in | std::ios::out);
    for (const auto& [frame, value] : Marks) {
        out.seekp(std::streamoff(header.size() + std::uint64_t(frame) * 4));
        const std::string sample = u16(std::uint16_t(value)) + u16(std::uint16_t(-value));
        out.write(sample.data(), 4);
    }
}

TEST(LongWorkProcessTest, TheUnsavedEditOfAThreeAndAHalfHourDocumentIsKeptBySigtermOfferedAndExact) {
    TProgramUser user("long-document");
    user.RecordsWithoutAsking();
    struct statvfs space {};
    ASSERT_EQ(::statvfs(user.Root().c_str(), &space), 0);
    if (std::uint64_t(space.f_bavail) * space.f_frsize < (std::uint64_t(10) << 30))
        GTEST_SKIP() << "less than 10 GB free for a document past 4 GB kept in float";
    TOwnDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
    // 3 h 30 min: 4.4 GB in float, the kept form.
    constexpr std::int64_t frames = std::int64_t(44100) * 3600 * 7 / 2;
    ASSERT_GT(frames * 8, 0xFFFFFFFFLL);
    const std::vector<std::pair<std::int64_t, std::int16_t>> marks{
        {0, 1000}, {12345, -2000}, {frames / 2, 3000}, {frames - 44100 * 60, 4000}, {frames - 1, -5000}};
    const std::string document = user.Documents() + "long.wav";
    WriteLongSilentWav(document, frames, marks);
    TProgramProcess program(ProgramExecutable(), {document}, user.Environment(display.Name()), user.Log());
    std::string window;
    ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), "long.wav - \\[.*\\] - OLVA Audio Editor",
                            "the document to show", window))
        << user.LogText();
    // Select All and the favourite "Half Volume" (Ctrl+H): the whole document at half its level, unsaved.
    // Done once the window's picture shows the lower waveform and has settled.
    // Ctrl+H goes as soon as the selection shows, as a user's hand follows it.
    const std::string before = PictureOf(display.Name(), window);
    std::string selected, shown;
    ASSERT_TRUE(PressKeys(display.Name(), window, "ctrl+a"));
    ASSERT_TRUE(AwaitProgress(program.Id(), "the selection to show", [&] {
        return (selected = PictureOf(display.Name(), window)) != before && !selected.empty();
    }));
    ASSERT_TRUE(PressKeys(display.Name(), window, "ctrl+h"));
    ASSERT_TRUE(AwaitNewPicture(program.Id(), display.Name(), window, selected, "the edit to show", shown));
    ASSERT_EQ(::kill(program.Id(), SIGTERM), 0);
    int status = 0;
    ASSERT_TRUE(program.AwaitEndWhileWorking(status, "the program to end, keeping the edit"));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
    // The edit was kept as it was made; the next start makes a kept document of it and opens it.
    ASSERT_TRUE(KeptEditsOf(user).has_value()) << user.LogText();
    ExpectTheNextStartOpensIt(user, display.Name(), document);

    // The kept file is RF64, and holds every frame at half the level, read through to its end.
    const std::string kept = user.State() + "Unsaved Changes to long.wav";
    const TWavHeader header = WavHeaderOf(kept);
    EXPECT_EQ(header.Form, "RF64");
    EXPECT_EQ(header.DataBytes, std::uint64_t(frames) * 8);
    {
        TAudioDecoder reader(kept);
        EXPECT_EQ(reader.LengthFrames(), frames);
        EXPECT_EQ(reader.Tags().Comment, document) << "the file it came from";
        std::map<std::int64_t, float> expected;
        for (const auto& [frame, value] : marks)
            expected[frame] = 0.5f * float(value) / 32768.0f;
        constexpr std::int64_t step = 1 << 20;
        std::vector<float> block(std::size_t(step) * 2);
        std::int64_t at = 0, wrong = 0;
        for (std::int64_t n; (n = reader.Read(block.data(), step)) > 0; at += n) {
            // Silence everywhere but at the marks: the marks in this block are looked up once, and every
            // other frame is only compared with zero (a billion frames, in the sanitized builds too).
            const auto first = expected.lower_bound(at), last = expected.lower_bound(at + n);
            for (auto mark = first; mark != last; ++mark) {
                const std::size_t f = std::size_t(mark->first - at);
                if (block[2 * f] != mark->second || block[2 * f + 1] != -mark->second) ++wrong;
                block[2 * f] = block[2 * f + 1] = 0.0f;
            }
            for (std::int64_t f = 0; f < n; ++f)
                if (block[std::size_t(2 * f)] != 0.0f || block[std::size_t(2 * f + 1)] != 0.0f) ++wrong;
        }
        EXPECT_EQ(at, frames);
        EXPECT_EQ(wrong, 0) << "frames other than the document's at half its level";
    }
}

} // namespace long_work_process_test
