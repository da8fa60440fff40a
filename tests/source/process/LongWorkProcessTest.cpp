// Work past the 4 GB a RIFF WAV file can hold, kept as a user meets it: the real program as a process on an
// X server of the test's own, for a user whose home nothing has made yet. A recording whose file passes
// the limit (lowered for the test: OLVA_TEST_WAV_RIFF_LIMIT) and is ended by a termination signal, or
// killed with SIGKILL, is one RF64 file that reads exactly and that the next start offers and opens; the
// unsaved edit of a 3.5-hour document is kept by a SIGTERM in a real file past 4 GB, offered and exact.
#include "audio/AudioDecoder.h"
#include "platform/rtl/FileUtils.h"
#include "tests/source/TestFolder.h"
#include "tests/source/process/OwnDisplay.h"
#include "tests/source/process/ProgramProcess.h"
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

// How long a wait for the real program may take: a sanitized build starting beside other work on a loaded
// machine needed more than 30 s to show its window, and here it also reads and writes gigabytes.
constexpr int WaitMs = 180000;

bool Await(const std::function<bool()>& Done, int TimeoutMs = WaitMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
    while (!Done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// A user at a first start: a home nothing has made, an empty temporary folder, settings that record in
// 48 kHz stereo without asking and start without the welcome window.
class TUser {
public:
    explicit TUser(const std::string& Name) : FRoot(Name) {
        fs::create_directories(FRoot.Path() + "tmp");
        fs::create_directories(FRoot.Path() + "documents");
        fs::create_directories(Home() + "/.config/OLVA");
        std::ofstream(Home() + "/.config/OLVA/system201201.dat")
            << "[SYSTEM]\r\nOP_PromptNewFile=0\r\nOP_DefSample=48000\r\nOP_DefChannel=2\r\nShowStartDialog="
               "0\r\n";
    }
    std::string Root() const { return FRoot.Path(); }
    std::string Home() const { return FRoot.Path() + "home"; }
    std::string State() const { return Home() + "/.local/state/OLVA/"; }
    std::string Documents() const { return FRoot.Path() + "documents/"; }
    std::string Log() const { return FRoot.Path() + "program.log"; }
    std::vector<std::string> Environment(const std::string& Display,
                                         std::map<std::string, std::optional<std::string>> More = {}) const {
        std::map<std::string, std::optional<std::string>> changes{{"HOME", Home()},
                                                                  {"TMPDIR", FRoot.Path() + "tmp"},
                                                                  {"XDG_CONFIG_HOME", std::nullopt},
                                                                  {"XDG_STATE_HOME", {}},
                                                                  {"XDG_CACHE_HOME", std::nullopt},
                                                                  {"DISPLAY", Display},
                                                                  {"WAYLAND_DISPLAY", {}},
                                                                  {"SDL_VIDEODRIVER", std::nullopt},
                                                                  {"SDL_AUDIODRIVER", "dummy"},
                                                                  {"OLVA_TEST_WAV_RIFF_LIMIT", std::nullopt}};
        for (auto& [name, value] : More)
            changes[name] = value;
        return EnvironmentWith(changes);
    }
    // The files kept in the state folder for the next start.
    std::vector<std::string> Kept() const {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(State(), error))
            if (entry.path().filename().string()[0] != '.') names.push_back(entry.path().filename().string());
        return names;
    }

private:
    TTestFolder FRoot;
};

std::string Window(const TOwnDisplay& Display, const std::string& Pattern) {
    std::istringstream found(Display.Run("xdotool search --name '" + Pattern + "' 2>/dev/null"));
    std::string first;
    std::getline(found, first);
    return first;
}

std::string AwaitWindow(const TOwnDisplay& Display, const std::string& Pattern) {
    std::string window;
    Await([&] { return !(window = Window(Display, Pattern)).empty(); });
    return window;
}

std::uint64_t Le(const std::string& Bytes, std::size_t At, int Count) {
    std::uint64_t value = 0;
    for (int i = Count - 1; i >= 0; --i)
        value = value << 8 | std::uint8_t(Bytes[At + std::size_t(i)]);
    return value;
}

// The form of a WAV file's header ("RIFF", "RF64") and the bytes of samples it states; 0 bytes while it
// states none.
struct THeader {
    std::string Form;
    std::uint64_t DataBytes = 0;
};
THeader HeaderOf(const std::string& Path) {
    std::ifstream in(Path, std::ios::binary);
    std::string head(512, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    head.resize(std::size_t(in.gcount()));
    if (head.size() < 12) return {};
    THeader header{head.substr(0, 4), 0};
    // RF64: the first chunk, "ds64", holds the sizes; RIFF: the data chunk's own.
    if (header.Form == "RF64" && head.size() >= 44 && head.substr(12, 4) == "ds64") {
        header.DataBytes = Le(head, 28, 8);
        return header;
    }
    for (std::size_t at = 12; at + 8 <= head.size(); at += 8 + Le(head, at + 4, 4)) {
        if (head.substr(at, 4) == "data") {
            header.DataBytes = Le(head, at + 4, 4);
            break;
        }
    }
    return header;
}

// The next start offers what was kept, and Return, the default, opens it: a document named `Named`, the
// kept file staying in the state folder while the document is not saved.
void ExpectTheNextStartOpensIt(const TUser& User, const TOwnDisplay& Display, const std::string& Named) {
    TProgramProcess next(ProgramExecutable(), {}, User.Environment(Display.Name()), User.Log());
    const std::string box = AwaitWindow(Display, "^OLVA Audio Editor$");
    ASSERT_FALSE(box.empty()) << "nothing was offered";
    bool ok = false;
    Display.Run("xdotool windowactivate --sync " + box + " key Return", &ok);
    ASSERT_TRUE(ok);
    EXPECT_FALSE(AwaitWindow(Display, Named + " - \\[.*\\] - OLVA Audio Editor").empty())
        << "no document named " << Named << "; " << ReadFileBytes(User.Log()).value_or("");
    EXPECT_EQ(User.Kept().size(), 1u) << "the kept file went before its document was saved";
}

// ---- A recording past the limit

// 48 kHz stereo input every sample of which a 16-bit file holds exactly, each frame of a second unlike the
// others: where a recording started in it can be read off its first frame.
constexpr int InputRate = 48000;
float LeftAt(std::int64_t Frame) {
    return float(int(Frame % InputRate) - InputRate / 2) / 32768.0f;
}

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
        TUser user(std::string("long-recording-") + end.Name);
        TOwnDisplay display;
        if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
        std::vector<float> input;
        for (std::int64_t f = 0; f < InputRate; ++f) {
            input.push_back(LeftAt(f));
            input.push_back(-LeftAt(f));
        }
        TCaptureFeed feed(user.Root() + "capture.pipe", TCaptureFeed::Repeating(input));
        TProgramProcess program(
            ProgramExecutable(), {},
            user.Environment(display.Name(), {{"SDL_AUDIODRIVER", "disk"},
                                              {"SDL_DISKAUDIOFILEIN", feed.Path()},
                                              {"SDL_DISKAUDIOFILE", user.Root() + "played.raw"},
                                              {"SDL_DISKAUDIODELAY", "1"},
                                              {"OLVA_TEST_WAV_RIFF_LIMIT", std::to_string(limit)}}),
            user.Log());
        const std::string main = AwaitWindow(display, "^OLVA Audio Editor ");
        ASSERT_FALSE(main.empty());
        bool ok = false;
        display.Run("xdotool windowactivate --sync " + main + " key F5", &ok);
        ASSERT_TRUE(ok);
        const std::string recording = AwaitWindow(display, "^Recording$");
        ASSERT_FALSE(recording.empty()) << "the recording window never showed";
        // Its Record button, at its place in the window's client area (640 x 360, below the caption).
        std::istringstream geometry(display.Run("xdotool getwindowgeometry --shell " + recording));
        std::map<std::string, int> values;
        for (std::string line; std::getline(geometry, line);)
            if (const std::size_t equals = line.find('='); equals != std::string::npos)
                values[line.substr(0, equals)] = std::atoi(line.substr(equals + 1).c_str());
        const int border = (values["WIDTH"] - 640) / 2;
        const int clientTop = values["HEIGHT"] - 360 - border;
        display.Run("xdotool windowactivate --sync " + recording + " mousemove --window " + recording + " " +
                        std::to_string(border + 70) + " " + std::to_string(clientTop + 185) + " click 1",
                    &ok);
        ASSERT_TRUE(ok);
        // Past the switch, and two more updates of the header (every two seconds of sound) after it.
        const std::string growing = user.State() + "Recording.wav";
        ASSERT_TRUE(Await([&] {
            const THeader header = HeaderOf(growing);
            return header.Form == "RF64" && header.DataBytes >= std::uint64_t(limit) + 4 * InputRate * 4;
        })) << "the recording's header never took the 64-bit form; "
            << ReadFileBytes(user.Log()).value_or("");
        ASSERT_EQ(::kill(program.Id(), end.Signal), 0);
        const std::optional<int> status = program.AwaitEnd(WaitMs);
        ASSERT_TRUE(status.has_value()) << "the program did not end";
        ASSERT_EQ(user.Kept(), std::vector<std::string>{end.File});
        const std::string file = user.State() + end.File;
        const THeader header = HeaderOf(file);
        EXPECT_EQ(header.Form, "RF64");
        if (end.Signal == SIGKILL) {
            EXPECT_EQ(header.DataBytes % (2 * InputRate * 4), 0u) << "an update every two seconds of sound";
        } else {
            ASSERT_TRUE(WIFEXITED(*status));
            EXPECT_EQ(WEXITSTATUS(*status), 128 + SIGTERM);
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
        const std::int64_t start = std::int64_t(std::lround(sound[0] * 32768.0f)) + InputRate / 2;
        std::int64_t wrong = 0;
        for (std::size_t i = 0; i < sound.size() / 2; ++i)
            if (sound[2 * i] != LeftAt(start + std::int64_t(i)) ||
                sound[2 * i + 1] != -LeftAt(start + std::int64_t(i)))
                ++wrong;
        EXPECT_EQ(wrong, 0) << "frames unlike the input";
        ExpectTheNextStartOpensIt(user, display, "Untitled");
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
    TUser user("long-document");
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
    const std::string window = AwaitWindow(display, "long.wav - \\[.*\\] - OLVA Audio Editor");
    ASSERT_FALSE(window.empty()) << "the document never showed; " << ReadFileBytes(user.Log()).value_or("");
    // Select All and the favourite "Half Volume" (Ctrl+H): the whole document at half its level, unsaved.
    // Done once the window's picture shows the lower waveform and has settled.
    const auto picture = [&] { return display.Run("import -window " + window + " png:- 2>/dev/null"); };
    const std::string before = picture();
    bool ok = false;
    display.Run("xdotool windowactivate --sync " + window + " key --clearmodifiers ctrl+a", &ok);
    ASSERT_TRUE(ok);
    std::string shown;
    ASSERT_TRUE(Await([&] { return (shown = picture()) != before && !shown.empty(); })) << "nothing selected";
    display.Run("xdotool windowactivate --sync " + window + " key --clearmodifiers ctrl+h", &ok);
    ASSERT_TRUE(ok);
    const std::string selected = shown;
    ASSERT_TRUE(Await([&] { return (shown = picture()) != selected && !shown.empty(); }))
        << "the edit never showed";
    ASSERT_TRUE(Await([&] {
        const std::string now = picture();
        const bool settled = now == shown;
        shown = now;
        return settled;
    }));
    ASSERT_EQ(::kill(program.Id(), SIGTERM), 0);
    const std::optional<int> status = program.AwaitEnd(WaitMs);
    ASSERT_TRUE(status.has_value()) << "the program did not end";
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 128 + SIGTERM);
    ASSERT_EQ(user.Kept(), std::vector<std::string>{"Unsaved Changes to long.wav"})
        << ReadFileBytes(user.Log()).value_or("");

    // The kept file is RF64, and holds every frame at half the level, read through to its end.
    const std::string kept = user.State() + "Unsaved Changes to long.wav";
    const THeader header = HeaderOf(kept);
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
        for (std::int64_t n; (n = reader.Read(block.data(), step)) > 0; at += n)
            for (std::int64_t f = 0; f < n; ++f) {
                const auto mark = expected.find(at + f);
                const float left = mark == expected.end() ? 0.0f : mark->second;
                if (block[std::size_t(2 * f)] != left || block[std::size_t(2 * f + 1)] != -left) ++wrong;
            }
        EXPECT_EQ(at, frames);
        EXPECT_EQ(wrong, 0) << "frames other than the document's at half its level";
    }
    ExpectTheNextStartOpensIt(user, display, document);
}

} // namespace long_work_process_test
