// Unsaved work kept when the program is ended from outside, tried as a user meets it: the real program as a
// process on an X server of the test's own with a window manager, driven by xdotool, for a user whose home
// nothing has made yet and whose temporary folder is empty (as after a reboot). A termination signal, a
// hang-up and a lost display (a logout) with unsaved edits keep them in the user's state folder, which the
// program makes for the user alone, and the next start offers them and opens them under their file; a
// closed terminal running `make run`'s wrapper keeps them too; a recording killed with SIGKILL leaves a
// file the next start offers, its sound exact up to the last update of its header. Pictures of the offers
// are left in build/test-output/app/kept-work/.
#include "platform/rtl/FileUtils.h"
#include "tests/source/AppTestSupport.h"
#include "tests/source/process/KeptWorkSteps.h"
#include "tests/source/process/OwnDisplay.h"
#include "tests/source/process/ProgramProcess.h"
#include "tests/source/process/ProgramUser.h"
#include "tests/source/process/ProgramWindows.h"
#include "tests/support/CaptureFeed.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace kept_work_process_test {

namespace fs = std::filesystem;

// Every wait for the real program follows its progress (AwaitProgress): a sanitized build starting beside
// other work on a loaded machine takes minutes to show its window, but a stuck one does no work at all.

std::string PicturePath(const std::string& Name) {
    return ::PicturePath("kept-work", Name);
}

// A user as at a first start, or after a reboot, with a document of two seconds of a tone.
class TUser : public TProgramUser {
public:
    explicit TUser(const std::string& Name) : TProgramUser(Name) { WriteDocument("piece.wav", Tone(2)); }
    std::string Document() const { return Documents() + "piece.wav"; }
};

void ExpectTheDocumentTwiceOver(const TUser& User, const std::string& Kept) {
    const app_test::TDecoded original = app_test::ReadSound(User.Document());
    const app_test::TDecoded kept = app_test::ReadSound(Kept);
    ASSERT_EQ(kept.Samples.size(), 2 * original.Samples.size()) << User.LogText();
    EXPECT_TRUE(std::equal(original.Samples.begin(), original.Samples.end(), kept.Samples.begin()));
    EXPECT_TRUE(std::equal(original.Samples.begin(), original.Samples.end(),
                           kept.Samples.begin() + std::ptrdiff_t(original.Samples.size())));
}

// The state folder is the user's alone, with the folders the program made for it.
void ExpectAPrivateStateFolder(const TUser& User) {
    for (const std::string& folder : {User.Home() + "/.local", User.Home() + "/.local/state", User.State()}) {
        struct stat info {};
        ASSERT_EQ(::lstat(folder.c_str(), &info), 0) << folder;
        EXPECT_TRUE(S_ISDIR(info.st_mode)) << folder;
        EXPECT_EQ(info.st_uid, ::geteuid()) << folder;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }
}

// A signal that ends the program, or the loss of its display.
struct TEnd {
    const char* Name;
    int Signal; // 0: the display is lost
};

TEST(KeptWorkProcessTest, UnsavedEditsEndedFromOutsideAreKeptInTheStateFolderAndOfferedAtTheNextStart) {
    for (const TEnd& end : {TEnd{"SIGTERM", SIGTERM}, TEnd{"SIGHUP", SIGHUP}, TEnd{"lost-display", 0}}) {
        SCOPED_TRACE(end.Name);
        TUser user(std::string("kept-work-") + end.Name);
        std::optional<TOwnDisplay> display(std::in_place);
        if (!display->Ready()) GTEST_SKIP() << "no " << display->Missing();
        TProgramProcess program(ProgramExecutable(), {user.Document()}, user.Environment(display->Name()),
                                user.Log());
        std::string window, shown;
        ASSERT_TRUE(AwaitWindow(program.Id(), display->Name(), "piece.wav - \\[.*\\] - OLVA Audio Editor",
                                "the document to show", window))
            << user.LogText();
        ASSERT_TRUE(DoubleTheDocument(user, program.Id(), display->Name(), window, shown));
        std::ofstream(PicturePath(std::string("edited-") + end.Name), std::ios::binary) << shown;
        if (end.Signal != 0)
            ASSERT_EQ(::kill(program.Id(), end.Signal), 0);
        else
            display->Lose();
        int status = 0;
        ASSERT_TRUE(program.AwaitEndWhileWorking(status, "the program to end, keeping the edits"))
            << user.LogText();
        if (end.Signal != 0) {
            ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
            EXPECT_EQ(WEXITSTATUS(status), 128 + end.Signal);
        }
        // The edits kept as they were made are all that is left: nothing is written whole as it ends.
        ASSERT_TRUE(KeptEditsOf(user).has_value()) << user.LogText();
        EXPECT_TRUE(user.Kept().empty()) << user.LogText();
        ExpectAPrivateStateFolder(user);
        EXPECT_TRUE(user.TempEntries().empty())
            << "the temporary folder holds " << user.TempEntries().front();
        if (end.Signal == 0) display.emplace(); // a new session, as after logging in again
        ASSERT_TRUE(display->Ready());
        ExpectTheNextStartOpensIt(user, display->Name(), user.Document(),
                                  PicturePath(std::string("offer-") + end.Name));
        ExpectTheDocumentTwiceOver(user, user.State() + "Unsaved Changes to piece.wav");
    }
}

// ---- A terminal closed while `make run` runs the program

// The processes running `Executable` for the user whose home is `Home`.
std::vector<pid_t> ProcessesOf(const std::string& Executable, const std::string& Home) {
    std::vector<pid_t> found;
    const std::string wanted = fs::canonical(Executable).string();
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code error;
        if (fs::read_symlink(entry.path() / "exe", error).string() != wanted) continue;
        const std::string environment = ReadFileBytes((entry.path() / "environ").string()).value_or("");
        if (environment.find(std::string("HOME=") + Home + '\0') == std::string::npos &&
            environment.rfind(std::string("HOME=") + Home, 0) != 0)
            continue;
        found.push_back(pid_t(std::stoi(name)));
    }
    return found;
}

// A variable of a running process's environment.
std::string EnvironmentOf(pid_t Process, const std::string& Name) {
    const std::string environment =
        ReadFileBytes("/proc/" + std::to_string(Process) + "/environ").value_or("");
    std::size_t at = 0;
    while (at < environment.size()) {
        const std::size_t end = environment.find('\0', at);
        const std::string entry = environment.substr(at, end - at);
        if (entry.rfind(Name + "=", 0) == 0) return entry.substr(Name.size() + 1);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return {};
}

// The child of `Parent` that runs the command `Name`, or 0.
pid_t ChildNamed(pid_t Parent, const std::string& Name) {
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string id = entry.path().filename().string();
        if (id.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string stat = ReadFileBytes((entry.path() / "stat").string()).value_or("");
        const std::size_t open = stat.find('('), close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close < open) continue;
        std::istringstream fields(stat.substr(close + 1));
        char state = 0;
        pid_t parent = 0;
        fields >> state >> parent;
        if (parent == Parent && stat.substr(open + 1, close - open - 1) == Name) return pid_t(std::stoi(id));
    }
    return 0;
}

// The parent of a running process, or 0.
pid_t ParentOf(pid_t Process) {
    const std::string stat = ReadFileBytes("/proc/" + std::to_string(Process) + "/stat").value_or("");
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(stat.substr(close + 1));
    char state = 0;
    pid_t parent = 0;
    fields >> state >> parent;
    return parent;
}

// An interactive shell on a terminal of its own (a pseudo-terminal), as in a terminal window: what it
// writes is read as it comes, and closing the terminal hangs it up.
class TTerminal {
public:
    explicit TTerminal(const std::vector<std::string>& Environment) {
        std::vector<std::string> environment = Environment;
        environment.push_back("PS1=$ ");
        environment.push_back("TERM=dumb");
        std::vector<char*> envp;
        for (std::string& e : environment)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        FShell = ::forkpty(&FMaster, nullptr, nullptr, nullptr);
        if (FShell == 0) {
            for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGTTIN, SIGTTOU})
                ::signal(signal, SIG_DFL);
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            const char* argv[] = {"bash", "--norc", "--noprofile", "-i", nullptr};
            ::execve("/bin/bash", const_cast<char**>(argv), envp.data());
            ::_exit(127);
        }
        FReader = std::thread([this] {
            char buffer[4096];
            while (!FStop) {
                pollfd ready{FMaster, POLLIN, 0};
                if (::poll(&ready, 1, 100) <= 0) continue;
                const ssize_t n = ::read(FMaster, buffer, sizeof buffer);
                if (n <= 0) break;
                std::lock_guard lock(FTranscriptLock);
                FTranscript.append(buffer, std::size_t(n));
            }
        });
    }
    ~TTerminal() {
        Close();
        if (FShell > 0) {
            ::kill(FShell, SIGKILL);
            ::waitpid(FShell, nullptr, 0);
        }
    }
    bool Started() const { return FShell > 0 && FMaster >= 0; }
    pid_t Shell() const { return FShell; }
    // What the terminal showed so far.
    std::string Transcript() {
        std::lock_guard lock(FTranscriptLock);
        return FTranscript;
    }
    void Type(const std::string& Line) {
        const std::string text = Line + "\n";
        (void)!::write(FMaster, text.data(), text.size());
    }
    // The terminal window closes: the system hangs up its shell.
    void Close() {
        FStop = true;
        if (FReader.joinable()) FReader.join();
        if (FMaster >= 0) ::close(FMaster);
        FMaster = -1;
    }
    // The shell has ended (it does once hung up).
    bool ShellEnded() {
        if (FShell <= 0) return true;
        if (::waitpid(FShell, nullptr, WNOHANG) != FShell) return false;
        FShell = -1;
        return true;
    }

private:
    int FMaster = -1;
    pid_t FShell = -1;
    std::atomic<bool> FStop{false};
    std::mutex FTranscriptLock;
    std::string FTranscript;
    std::thread FReader;
};

std::string Quoted(const std::string& Text) {
    return "'" + Text + "'";
}

// `make run` in a terminal window that is then closed: on the display there is (the program takes the
// wrapper's place) and on the wrapper's own virtual server (no display: the wrapper stays, passes the
// hang-up on once and ends the server after the program). The edits are kept, and nothing is left running.
TEST(KeptWorkProcessTest, ClosingTheTerminalOfMakeRunKeepsUnsavedEdits) {
    if (!HaveCommand("Xvfb") || !HaveCommand("setsid")) GTEST_SKIP() << "no Xvfb or setsid";
    for (bool ownServer : {false, true}) {
        SCOPED_TRACE(ownServer ? "the wrapper's virtual server" : "the display there is");
        TUser user(std::string("kept-work-terminal-") + (ownServer ? "virtual" : "display"));
        std::optional<TOwnDisplay> display;
        if (!ownServer) {
            display.emplace();
            if (!display->Ready()) GTEST_SKIP() << "no " << display->Missing();
        }
        TTerminal terminal(user.Environment(ownServer ? std::string() : display->Name()));
        ASSERT_TRUE(terminal.Started());
        terminal.Type(Quoted(OlvaTestSourcePath("scripts/run-olva")) + " " + Quoted(ProgramExecutable()) +
                      " " + Quoted(user.Document()));
        pid_t program = 0;
        ASSERT_TRUE(AwaitProgress(terminal.Shell(), "the wrapper to start the program",
                                  [&] {
                                      const std::vector<pid_t> found =
                                          ProcessesOf(ProgramExecutable(), user.Home());
                                      program = found.size() == 1 ? found[0] : 0;
                                      return program != 0;
                                  }))
            << "the terminal showed:\n"
            << terminal.Transcript();
        // Its display: the one there was, or the wrapper's own server (which the wrapper ends).
        std::string displayName;
        ASSERT_TRUE(AwaitProgress(program, "the program's environment", [&] {
            return !(displayName = EnvironmentOf(program, "DISPLAY")).empty();
        }));
        ASSERT_TRUE(KeysNeverRepeat(displayName)) << "cannot reach " << displayName;
        const pid_t server = ownServer ? ChildNamed(ParentOf(program), "Xvfb") : 0;
        ASSERT_TRUE(!ownServer || server != 0) << "no server of the wrapper's";
        std::string window, shown;
        ASSERT_TRUE(AwaitWindow(program, displayName, "piece.wav - \\[.*\\] - OLVA Audio Editor",
                                "the document to show", window))
            << "the terminal showed:\n"
            << terminal.Transcript();
        // Without a manager on the wrapper's server the window takes the keys by the input focus.
        ASSERT_TRUE(DoubleTheDocument(user, program, displayName, window, shown, !ownServer));
        terminal.Close();
        ASSERT_TRUE(AwaitProgress(program, "the program to end with its terminal",
                                  [&] { return !WorkDone(program); }))
            << "the terminal showed:\n"
            << terminal.Transcript();
        EXPECT_TRUE(
            AwaitProgress(terminal.Shell(), "the shell to end", [&] { return terminal.ShellEnded(); }));
        ASSERT_TRUE(KeptEditsOf(user).has_value()) << user.LogText();
        // The wrapper ended its server once the program had ended.
        if (ownServer) {
            EXPECT_TRUE(AwaitProgress(server, "the wrapper to end its virtual server", [&] {
                bool up = true;
                CommandOutput("DISPLAY=" + displayName + " xdotool getmouselocation >/dev/null 2>&1", &up);
                return !up;
            }));
        }
    }
}

// ---- A recording killed with SIGKILL

TEST(KeptWorkProcessTest, ARecordingKilledWithSigkillIsOfferedAtTheNextStartExactUpToItsLastHeaderUpdate) {
    TUser user("kept-work-recording");
    TOwnDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
    user.RecordsWithoutAsking();
    TCaptureFeed feed(user.Root() + "capture.pipe", TCaptureFeed::Repeating(OneSecondOfInput()));
    TProgramProcess program(ProgramExecutable(), {},
                            user.Environment(display.Name(), RecordingDevice(user, feed.Path())), user.Log());
    ASSERT_NO_FATAL_FAILURE(StartRecording(program.Id(), display.Name()));
    // Two updates of the header (every two seconds of sound), then the process is killed where it stands.
    const std::string file = user.State() + "Recording.wav";
    // The size the data chunk states (the header keeps room for the sizes a file past 4 GB takes first).
    const auto headerBytes = [&] { return std::uint32_t(WavHeaderOf(file).DataBytes); };
    const auto fileSize = [&] {
        std::error_code error;
        return std::to_string(fs::file_size(file, error));
    };
    ASSERT_TRUE(AwaitProgress(
        program.Id(), "two updates of the recording's header",
        [&] { return headerBytes() >= std::uint32_t(4 * InputRate * 4); }, fileSize))
        << user.LogText();
    ASSERT_EQ(::kill(program.Id(), SIGKILL), 0);
    int status = 0;
    ASSERT_TRUE(program.AwaitEndWhileWorking(status, "the killed program to end"));
    const std::uint32_t updated = headerBytes();
    EXPECT_EQ(updated % (2 * InputRate * 4), 0u) << "an update every two seconds of sound";
    EXPECT_GE(fs::file_size(file), 44u + updated) << "the sound after the last update is on the disk too";

    // Exactly the input, frame for frame, from where the recording started in it up to the last update.
    const app_test::TDecoded sound = app_test::ReadSound(file);
    ASSERT_EQ(sound.SampleRate, InputRate);
    ASSERT_EQ(sound.Channels, 2);
    ASSERT_EQ(sound.Samples.size(), std::size_t(updated) / 2);
    EXPECT_EQ(FramesUnlikeTheInput(sound.Samples), 0) << "frames unlike the input";

    ExpectTheNextStartOpensIt(user, display.Name(), "Untitled", PicturePath("offer-killed-recording"));
}

} // namespace kept_work_process_test
