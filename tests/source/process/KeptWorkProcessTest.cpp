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
#include "tests/source/TestFolder.h"
#include "tests/source/process/OwnDisplay.h"
#include "tests/source/process/ProgramProcess.h"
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
    const fs::path folder = fs::path(OLVA_TEST_OUT_DIR) / "app" / "kept-work";
    fs::create_directories(folder);
    return (folder / (Name + ".png")).string();
}

// A user as at a first start, or after a reboot: a home nothing has made, an empty temporary folder, and a
// document of two seconds of a tone in a folder of documents.
class TUser {
public:
    explicit TUser(const std::string& Name) : FRoot(Name) {
        fs::create_directories(FRoot.Path() + "tmp");
        fs::create_directories(FRoot.Path() + "documents");
        std::vector<float> tone(std::size_t(44100) * 2 * 2);
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = float(0.5 * std::sin(double(i / 2) * 0.0627));
        app_test::WriteSound(Document(), tone, 44100, 2, 1);
    }
    std::string Root() const { return FRoot.Path(); }
    std::string Home() const { return FRoot.Path() + "home"; }
    std::string Temp() const { return FRoot.Path() + "tmp"; }
    std::string State() const { return Home() + "/.local/state/OLVA/"; }
    std::string Document() const { return FRoot.Path() + "documents/piece.wav"; }
    std::string Log() const { return FRoot.Path() + "program.log"; }
    // The program's environment for this user on `Display`, with `More` besides.
    std::vector<std::string> Environment(const std::string& Display,
                                         std::map<std::string, std::optional<std::string>> More = {}) const {
        std::map<std::string, std::optional<std::string>> changes{{"HOME", Home()},
                                                                  {"TMPDIR", Temp()},
                                                                  {"XDG_CONFIG_HOME", std::nullopt},
                                                                  {"XDG_STATE_HOME", std::nullopt},
                                                                  {"XDG_CACHE_HOME", std::nullopt},
                                                                  {"DISPLAY", Display},
                                                                  {"WAYLAND_DISPLAY", std::nullopt},
                                                                  {"SDL_VIDEODRIVER", std::nullopt},
                                                                  {"SDL_AUDIODRIVER", "dummy"}};
        for (auto& [name, value] : More)
            changes[name] = value;
        return EnvironmentWith(changes);
    }
    // The files the program kept in the state folder for the next start, by name.
    std::vector<std::string> Kept() const {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(State(), error))
            if (entry.path().filename().string()[0] != '.') names.push_back(entry.path().filename().string());
        return names;
    }
    std::vector<std::string> TempEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Temp()))
            names.push_back(entry.path().filename().string());
        return names;
    }

private:
    TTestFolder FRoot;
};

// The X window whose name matches the pattern (xdotool's search), or empty.
std::string Window(const TOwnDisplay& Display, const std::string& Pattern) {
    std::istringstream found(Display.Run("xdotool search --name '" + Pattern + "' 2>/dev/null"));
    std::string first;
    std::getline(found, first);
    return first;
}

// Waits while `Program` works for its window whose name matches the pattern (`Step` says which), found
// in `Found`.
testing::AssertionResult AwaitWindow(const TOwnDisplay& Display, const std::string& Pattern, pid_t Program,
                                     const std::string& Step, std::string& Found) {
    return AwaitProgress(Program, Step, [&] { return !(Found = Window(Display, Pattern)).empty(); });
}

std::string PictureOf(const TOwnDisplay& Display, const std::string& Window) {
    return Display.Run("import -window " + Window + " png:- 2>/dev/null");
}

// Select All, Copy and Paste, which pastes the document's sound at its start: it is twice as long now, and
// not saved. Done once the window's picture shows it and has settled (left as `PictureName`).
void DoubleTheDocument(const TOwnDisplay& Display, const std::string& Window, pid_t Program,
                       const std::string& PictureName, bool Managed = true) {
    const std::string before = PictureOf(Display, Window);
    bool ok = false;
    Display.Run("xdotool " + std::string(Managed ? "windowactivate" : "windowfocus") + " --sync " + Window +
                    " key --clearmodifiers ctrl+a ctrl+c ctrl+v",
                &ok);
    ASSERT_TRUE(ok) << "xdotool could not reach the window";
    std::string shown;
    ASSERT_TRUE(AwaitProgress(Program, "the edit to show", [&] {
        return (shown = PictureOf(Display, Window)) != before && !shown.empty();
    }));
    ASSERT_TRUE(AwaitProgress(Program, "the window to settle after the edit", [&] {
        const std::string now = PictureOf(Display, Window);
        const bool settled = now == shown;
        shown = now;
        return settled;
    }));
    std::ofstream(PicturePath(PictureName), std::ios::binary) << shown;
}

// The sound of a file, and the document's twice over.
app_test::TDecoded SoundOf(const std::string& Path) {
    return app_test::ReadSound(Path);
}

void ExpectTheDocumentTwiceOver(const TUser& User, const std::string& Kept) {
    const app_test::TDecoded original = SoundOf(User.Document());
    const app_test::TDecoded kept = SoundOf(Kept);
    ASSERT_EQ(kept.Samples.size(), 2 * original.Samples.size()) << ReadFileBytes(User.Log()).value_or("");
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

// The next start offers what was kept (its picture left as `PictureName`), and Open, the default, opens it:
// a document named after `Named`, the kept file staying in the state folder while the document is not
// saved.
void ExpectTheNextStartOpensIt(const TUser& User, const TOwnDisplay& Display, const std::string& Offered,
                               const std::string& Named, const std::string& PictureName) {
    TProgramProcess next(ProgramExecutable(), {}, User.Environment(Display.Name()), User.Log());
    std::string box;
    ASSERT_TRUE(AwaitWindow(Display, "^OLVA Audio Editor$", next.Id(), "the offer of what was kept", box));
    // The picture once the screen has stood still for a second and a half: the start's splash picture
    // stays a second after its fade, then goes.
    std::string screen;
    auto since = std::chrono::steady_clock::now();
    ASSERT_TRUE(AwaitProgress(next.Id(), "the screen to stand still with the offer", [&] {
        const std::string now = PictureOf(Display, "root");
        if (now.empty() || now != screen) {
            screen = now;
            since = std::chrono::steady_clock::now();
            return false;
        }
        return std::chrono::steady_clock::now() - since > std::chrono::milliseconds(1500);
    }));
    std::ofstream(PicturePath(PictureName), std::ios::binary) << screen;
    (void)Offered;
    bool ok = false;
    Display.Run("xdotool windowactivate --sync " + box + " key Return", &ok);
    ASSERT_TRUE(ok);
    std::string document;
    EXPECT_TRUE(AwaitWindow(Display, Named + " - \\[.*\\] - OLVA Audio Editor", next.Id(),
                            "a document named after " + Named, document));
    EXPECT_EQ(User.Kept().size(), 1u) << "the kept file went before its document was saved";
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
        std::string window;
        ASSERT_TRUE(AwaitWindow(*display, "piece.wav - \\[.*\\] - OLVA Audio Editor", program.Id(),
                                "the document to show", window))
            << ReadFileBytes(user.Log()).value_or("");
        ASSERT_NO_FATAL_FAILURE(
            DoubleTheDocument(*display, window, program.Id(), std::string("edited-") + end.Name));
        if (end.Signal != 0)
            ASSERT_EQ(::kill(program.Id(), end.Signal), 0);
        else
            display->Lose();
        int status = 0;
        ASSERT_TRUE(program.AwaitEndWhileWorking(status, "the program to end, keeping the edits"))
            << ReadFileBytes(user.Log()).value_or("");
        if (end.Signal != 0) {
            ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
            EXPECT_EQ(WEXITSTATUS(status), 128 + end.Signal);
        }
        ASSERT_EQ(user.Kept(), std::vector<std::string>{"Unsaved Changes to piece.wav"})
            << ReadFileBytes(user.Log()).value_or("");
        ExpectAPrivateStateFolder(user);
        ExpectTheDocumentTwiceOver(user, user.State() + "Unsaved Changes to piece.wav");
        EXPECT_TRUE(user.TempEntries().empty())
            << "the temporary folder holds " << user.TempEntries().front();
        if (end.Signal == 0) display.emplace(); // a new session, as after logging in again
        ASSERT_TRUE(display->Ready());
        ExpectTheNextStartOpensIt(user, *display, "piece.wav", user.Document(),
                                  std::string("offer-") + end.Name);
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

bool Running(pid_t Process) {
    const std::string stat = ReadFileBytes("/proc/" + std::to_string(Process) + "/stat").value_or("");
    const std::size_t close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] != 'Z';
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
        TTerminal terminal(
            user.Environment(ownServer ? std::string() : display->Name(),
                             {{"DISPLAY", ownServer ? std::nullopt : std::optional(display->Name())}}));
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
        auto run = [&](const std::string& command, bool* ok = nullptr) {
            return CommandOutput("DISPLAY=" + displayName + " " + command, ok);
        };
        std::string window;
        ASSERT_TRUE(AwaitProgress(
            program, "the document to show",
            [&] {
                std::istringstream found(
                    run("xdotool search --name 'piece.wav - \\[.*\\] - OLVA Audio Editor' 2>/dev/null"));
                return static_cast<bool>(std::getline(found, window)) && !window.empty();
            }))
            << "the terminal showed:\n"
            << terminal.Transcript();
        // Without a manager on the wrapper's server the window takes the keys by the input focus.
        const std::string before = run("import -window " + window + " png:- 2>/dev/null");
        bool ok = false;
        run("xdotool " + std::string(ownServer ? "windowfocus" : "windowactivate") + " --sync " + window +
                " key --clearmodifiers ctrl+a ctrl+c ctrl+v",
            &ok);
        ASSERT_TRUE(ok);
        std::string shown;
        ASSERT_TRUE(AwaitProgress(program, "the edit to show", [&] {
            return (shown = run("import -window " + window + " png:- 2>/dev/null")) != before &&
                   !shown.empty();
        }));
        ASSERT_TRUE(AwaitProgress(program, "the window to settle after the edit", [&] {
            const std::string now = run("import -window " + window + " png:- 2>/dev/null");
            const bool settled = now == shown;
            shown = now;
            return settled;
        }));
        terminal.Close();
        ASSERT_TRUE(
            AwaitProgress(program, "the program to end with its terminal", [&] { return !Running(program); }))
            << "the terminal showed:\n"
            << terminal.Transcript();
        EXPECT_TRUE(
            AwaitProgress(terminal.Shell(), "the shell to end", [&] { return terminal.ShellEnded(); }));
        ASSERT_EQ(user.Kept(), std::vector<std::string>{"Unsaved Changes to piece.wav"})
            << ReadFileBytes(user.Log()).value_or("");
        ExpectTheDocumentTwiceOver(user, user.State() + "Unsaved Changes to piece.wav");
        // The wrapper ended its server once the program had ended.
        if (ownServer) {
            EXPECT_TRUE(AwaitProgress(server, "the wrapper to end its virtual server", [&] {
                bool up = true;
                run("xdotool getmouselocation >/dev/null 2>&1", &up);
                return !up;
            }));
        }
    }
}

// ---- A recording killed with SIGKILL

// 48 kHz stereo input every sample of which a 16-bit file holds exactly, each frame of a second unlike the
// others: where a recording started in it can be read off its first frame.
constexpr int InputRate = 48000;
float LeftAt(std::int64_t Frame) {
    return float(int(Frame % InputRate) - InputRate / 2) / 32768.0f;
}

TEST(KeptWorkProcessTest, ARecordingKilledWithSigkillIsOfferedAtTheNextStartExactUpToItsLastHeaderUpdate) {
    TUser user("kept-work-recording");
    TOwnDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
    // A user who records in 48 kHz stereo without being asked, and starts without the welcome window.
    fs::create_directories(user.Home() + "/.config/OLVA");
    std::ofstream(user.Home() + "/.config/OLVA/system201201.dat")
        << "[SYSTEM]\r\nOP_PromptNewFile=0\r\nOP_DefSample=48000\r\nOP_DefChannel=2\r\nShowStartDialog=0\r\n";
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
                                          {"SDL_DISKAUDIODELAY", "1"}}),
        user.Log());
    std::string main;
    ASSERT_TRUE(AwaitWindow(display, "^OLVA Audio Editor ", program.Id(), "the main window", main));
    bool ok = false;
    display.Run("xdotool windowactivate --sync " + main + " key F5", &ok);
    ASSERT_TRUE(ok);
    std::string recording;
    ASSERT_TRUE(AwaitWindow(display, "^Recording$", program.Id(), "the recording window", recording));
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
    // Two updates of the header (every two seconds of sound), then the process is killed where it stands.
    const std::string file = user.State() + "Recording.wav";
    // The size the data chunk states (the header keeps room for the sizes a file past 4 GB takes first).
    const auto headerBytes = [&] {
        const std::string bytes = ReadFileBytes(file).value_or("");
        const std::size_t data = bytes.find("data");
        if (data == std::string::npos || bytes.size() < data + 8) return std::uint32_t(0);
        std::uint32_t size = 0;
        std::memcpy(&size, bytes.data() + data + 4, 4);
        return size;
    };
    const auto fileSize = [&] {
        std::error_code error;
        return std::to_string(fs::file_size(file, error));
    };
    ASSERT_TRUE(AwaitProgress(
        program.Id(), "two updates of the recording's header",
        [&] { return headerBytes() >= std::uint32_t(4 * InputRate * 4); }, fileSize))
        << ReadFileBytes(user.Log()).value_or("");
    ASSERT_EQ(::kill(program.Id(), SIGKILL), 0);
    int status = 0;
    ASSERT_TRUE(program.AwaitEndWhileWorking(status, "the killed program to end"));
    const std::uint32_t updated = headerBytes();
    EXPECT_EQ(updated % (2 * InputRate * 4), 0u) << "an update every two seconds of sound";
    EXPECT_GE(fs::file_size(file), 44u + updated) << "the sound after the last update is on the disk too";

    // Exactly the input, frame for frame, from where the recording started in it up to the last update.
    const app_test::TDecoded sound = SoundOf(file);
    ASSERT_EQ(sound.SampleRate, InputRate);
    ASSERT_EQ(sound.Channels, 2);
    ASSERT_EQ(sound.Samples.size(), std::size_t(updated) / 2);
    const std::int64_t start = std::int64_t(std::lround(sound.Samples[0] * 32768.0f)) + InputRate / 2;
    std::int64_t wrong = 0;
    for (std::size_t i = 0; i < sound.Samples.size() / 2; ++i)
        if (sound.Samples[2 * i] != LeftAt(start + std::int64_t(i)) ||
            sound.Samples[2 * i + 1] != -LeftAt(start + std::int64_t(i)))
            ++wrong;
    EXPECT_EQ(wrong, 0) << "frames unlike the input";

    ExpectTheNextStartOpensIt(user, display, "Recording", "Untitled", "offer-killed-recording");
}

} // namespace kept_work_process_test
