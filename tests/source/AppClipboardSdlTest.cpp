// The clipboard as the desktop's, on real SDL2 windows under an X server with a window manager (the ctest
// olva_app_desktop_xvfb_wm runs these under xvfb-run with openbox): sound copied in one copy of the
// program and pasted in another (this test's program and a second one started as a process of its own,
// driven by xdotool's keys), the other copy quitting after its copy, and text between the program and
// another program (xclip). Skipped without a display, a manager or the tools.
#include "tests/source/AppRealWindowTest.h"

#include "audio/AudioClipboard.h"
#include "audio/AudioEditor2.h"
#include "audio/AudioFileLoader.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Screen.h"
#include "platform/win/Clipboard.h"
#include "source/mainform/MainForm.h"
#include "tests/source/process/ProgramProcess.h"
#include "tests/win/XServerProbe.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace app_test {

namespace {

namespace fs = std::filesystem;

// What a command prints.
std::string Output(const std::string& Command) {
    std::string text;
    if (FILE* pipe = popen(Command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

std::string FileBytes(const std::string& Path) {
    std::ifstream in(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The bytes of a WAV file's "data" chunk; empty when it has none.
std::string DataChunk(const std::string& Wav) {
    std::size_t at = 12;
    while (at + 8 <= Wav.size()) {
        std::uint32_t size = 0;
        for (std::size_t b = 0; b < 4; ++b)
            size |= std::uint32_t(std::uint8_t(Wav[at + 4 + b])) << (8 * b);
        if (Wav.compare(at, 4, "data") == 0) return Wav.substr(at + 8, size);
        at += 8 + std::size_t(size) + (size & 1);
    }
    return {};
}

// A second copy of the program on the same X server, started with a file as a user starts it, with
// settings and a temporary folder of its own.
class TSecondProgram {
public:
    TSecondProgram(const std::string& Folder, const std::string& File)
        : FProcess(ProgramExecutable(), {File}, Environment(Folder)) {}
    pid_t Id() const { return FProcess.Id(); }
    // Its main window on the server (the shown one: its hidden popup hosts bear the name too), once its
    // title names the document and its format (the document is open and takes keys); 0 while there is none.
    // Both conditions must hold (--all): by default xdotool takes a window matching either, and the splash
    // screen, shown while the document still loads, is a visible window of the program.
    unsigned long Window(const std::string& ADocument) const {
        std::string ids = Output("xdotool search --all --onlyvisible --pid " + std::to_string(Id()) +
                                 " --name '" + ADocument + " - \\[' 2>/dev/null");
        return ids.empty() ? 0 : std::stoul(ids.substr(0, ids.find('\n')));
    }
    // Whether it still runs.
    bool Alive() const { return WorkDone(Id()).has_value(); }

private:
    static std::vector<std::string> Environment(const std::string& Folder) {
        fs::create_directories(Folder + "config");
        fs::create_directories(Folder + "temp");
        return EnvironmentWith({{"XDG_CONFIG_HOME", Folder + "config"},
                                {"TMPDIR", Folder + "temp"},
                                {"SDL_VIDEODRIVER", "x11"}});
    }
    TProgramProcess FProcess;
};

} // namespace

class AppClipboardSdlTest : public AppRealWindowTest {
protected:
    // Up to this long for what the server, the manager and the programs do under load.
    static constexpr int Deadline = 30000;

    // A tone of ASeconds, written as a 16-bit WAV file.
    std::string Tone(const std::string& AName, double ASeconds) {
        const std::string wav = Documents + AName;
        WriteSound(wav, TestPiece(22050, 2, ASeconds), 22050, 2, 1);
        return wav;
    }
    // Waits for what the second program does (`Step`) for as long as it works, this program's loop
    // running meanwhile.
    testing::AssertionResult WhileTheSecondWorks(const std::string& AStep,
                                                 const std::function<bool()>& ADone) {
        return AwaitProgress(Second->Id(), AStep, [&] { return Until(ADone, 50); });
    }
    // The second program started with the file and its window named by the manager; 0 when it never came.
    unsigned long StartSecond(const std::string& AFile) {
        Second = std::make_unique<TSecondProgram>(Root->Path() + "second/", AFile);
        unsigned long window = 0;
        EXPECT_TRUE(WhileTheSecondWorks("the second program's window", [&] {
            return (window = Second->Window(fs::path(AFile).filename().string())) != 0;
        }));
        return window;
    }
    // Whether two X windows were made by one client: the server hands each client a range of ids that
    // differ only in their low 21 bits.
    static bool SameClient(unsigned long A, unsigned long B) { return (A >> 21) == (B >> 21); }
    // Keys typed into a window of the second program, once the manager made it the active one and the
    // server gives that program the keys: xdotool types to whatever holds the keyboard focus, which on a
    // busy machine can still be a window of ours a while after the manager called the other one active.
    void KeysTo(unsigned long AWindow, const std::string& AKeys) {
        const bool forward =
            x_probe::Run("timeout 20 xdotool windowactivate --sync " + std::to_string(AWindow)) &&
            Until(
                [&] {
                    return SameClient(
                        std::strtoul(Output("timeout 20 xdotool getwindowfocus -f").c_str(), nullptr, 10),
                        AWindow);
                },
                Deadline);
        if (!forward) x_probe::Run("import -window root " + PicturePath("clipboard/second-not-forward"));
        ASSERT_TRUE(forward) << (Second->Alive() ? "the second program did not come forward"
                                                 : "the second program ended");
        Tool("key --clearmodifiers " + AKeys);
    }
    // This program's main window made active again by the manager.
    void BackToThisProgram() {
        ASSERT_TRUE(
            x_probe::Run("timeout 20 xdotool windowactivate --sync " + std::to_string(XWindow(MainForm))));
        ASSERT_TRUE(Until([&] { return GetActiveWindow() == MainForm->Handle(); }, Deadline));
    }
    static std::vector<float> Samples(const std::string& AFile) {
        TLoadedAudio loaded = LoadAudioFile(AFile, TLoadOptions{});
        std::vector<float> samples(std::size_t(loaded.Samples.Frames() * loaded.Samples.Channels()));
        loaded.Samples.ReadInterleaved(0, loaded.Samples.Frames(), samples.data());
        return samples;
    }
    std::vector<float> DocumentSamples(std::int64_t AFrames) {
        std::vector<float> samples(std::size_t(AFrames * 2));
        MainForm->AudioEditor->Document().Samples().ReadInterleaved(0, AFrames, samples.data());
        return samples;
    }
    std::unique_ptr<TSecondProgram> Second;
};

// A long sound (its float samples over ten megabytes, so that it goes in increments) copied in the other
// copy of the program pastes here sample for sample; then a sound copied here is offered to any program as
// a WAV file (xclip reads it).
TEST_F(AppClipboardSdlTest, CopyInOneProgramAndPasteInAnother) {
    if (!Start()) return;
    const std::string ours = Tone("ours.wav", 2.0);
    ASSERT_TRUE(MainForm->OpenAudioFile(ours));
    const std::int64_t ourLength = Length();
    const std::string theirs = Tone("theirs.wav", 60.0);
    const unsigned long window = StartSecond(theirs);
    ASSERT_NE(window, 0u) << "the second program did not come up";

    ASSERT_NO_FATAL_FAILURE(KeysTo(window, "ctrl+a ctrl+c"));
    const bool offered =
        WhileTheSecondWorks("the second program's copy", [] { return audio_clipboard::OffersOtherSound(); });
    if (!offered) x_probe::Run("import -window root " + PicturePath("clipboard/other-copy-not-offered"));
    // What a third program is offered then, and where the keys went, tell a copy that never happened from
    // one this program did not learn of.
    ASSERT_TRUE(offered) << "the other program's copy is not on the desktop's clipboard; another program is "
                            "offered ["
                         << Output("timeout 10 xclip -selection clipboard -o -t TARGETS 2>&1")
                         << "]; the keyboard focus is on ["
                         << Output("timeout 10 xdotool getwindowfocus getwindowname 2>&1") << "]";
    ASSERT_NO_FATAL_FAILURE(BackToThisProgram());
    Pump();
    EXPECT_TRUE(MainForm->ActionPaste->Enabled()) << "Paste is not offered";
    MainForm->AudioEditor->Position().SetCursor(0);
    Key("ctrl+v");
    const std::vector<float> expected = Samples(theirs);
    const std::int64_t theirLength = std::int64_t(expected.size() / 2);
    ASSERT_TRUE(Until([&] { return Length() == ourLength + theirLength; }, Deadline))
        << "the paste brought " << Length() - ourLength << " frames of " << theirLength;
    const std::vector<float> pasted = DocumentSamples(theirLength);
    std::size_t different = 0;
    for (std::size_t i = 0; i < expected.size(); ++i)
        different += pasted[i] != expected[i];
    EXPECT_EQ(different, 0u) << "the pasted samples are not the copied ones";

    // Back the other way: what is copied here is on the desktop's clipboard for any program.
    // Our own part of the document, the first ourLength frames after the pasted ones.
    TAudioEditor2Position& position = MainForm->AudioEditor->Position();
    position.SetSelection(-1);
    position.SetSelectionStart(theirLength);
    position.SetSelectionEnd(theirLength + ourLength);
    Key("ctrl+c");
    ASSERT_TRUE(Until([] { return audio_clipboard::HoldsOwnClip(); }, Deadline));
    // Another program reads it as a WAV file while this program's loop runs and answers.
    const std::string offeredFile = Root->Path() + "offered.wav";
    auto reading = std::async(std::launch::async, [&offeredFile] {
        return Output("timeout 20 xclip -selection clipboard -o -t audio/wav > '" + offeredFile +
                      "'; wc -c < '" + offeredFile + "'");
    });
    Until([&] { return reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, Deadline);
    const std::string bytes = reading.get();
    EXPECT_EQ(std::atoll(bytes.c_str()), 44 + ourLength * 2 * 2)
        << "the sound copied here is not offered whole";
    // Sample for sample the 16-bit file the document was read from, as a save writes it again.
    const std::string offeredData = DataChunk(FileBytes(offeredFile)), savedData = DataChunk(FileBytes(ours));
    ASSERT_EQ(offeredData.size(), savedData.size());
    std::size_t differentSamples = 0;
    for (std::size_t i = 0; i + 1 < savedData.size(); i += 2)
        differentSamples += offeredData.compare(i, 2, savedData, i, 2) != 0;
    EXPECT_EQ(differentSamples, 0u) << "samples of the " << savedData.size() / 2
                                    << " offered differ from the file's";
}

// Text copied in another program (xclip) pastes into a field of the program, and text copied from the
// field pastes in the other program, accents and all.
TEST_F(AppClipboardSdlTest, TextCopiedInAnotherProgramPastesInAFieldAndBack) {
    if (!x_probe::Run("command -v xclip >/dev/null 2>&1")) GTEST_SKIP() << "xclip is not installed";
    if (!Start()) return;
    ASSERT_TRUE(MainForm->OpenAudioFile(Tone("ours.wav", 1.0)));
    Quiet();
    const std::string copied = "Refrain \xC3\xA0 l'\xC3\xA9t\xC3\xA9";
    const std::string copiedFile = Root->Write("copied.txt", copied);
    ASSERT_TRUE(x_probe::Run("xclip -selection clipboard -i '" + copiedFile + "'"));
    ASSERT_TRUE(Until(
        [] {
            return IsClipboardFormatAvailable(CF_TEXT) != FALSE && !olva::win::ClipboardHeldByThisProgram();
        },
        Deadline));
    std::string pasted, readThere;
    Then([&] {
        auto* edit = dynamic_cast<TEdit*>(Screen()->ActiveControl());
        ASSERT_NE(edit, nullptr);
        Tool("key ctrl+a ctrl+v");
        pasted = edit->Text();
        Tool("key ctrl+a");
        Tool("type 'Verse two'");
        Tool("key ctrl+a ctrl+c");
        // The other program asks while this one answers from its loop.
        auto reading = std::async(std::launch::async, [] {
            return Output("timeout 20 xclip -selection clipboard -o -t UTF8_STRING");
        });
        Until([&] { return reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
              Deadline);
        readThere = reading.get();
        Tool("key Escape");
    });
    Key("ctrl+b");
    EXPECT_EQ(pasted, copied);
    EXPECT_EQ(readThere, "Verse two");
}

} // namespace app_test
