// The program's waits as a user meets them, watched from outside on a virtual X server with a window
// manager (the bench starts both and ends them), side by side with the reference editor installed on the
// machine (the `audacity` package) where it has the same case, and with another build of the program when
// one is given, all in turn run by run (each run begins with the next side). Before each launch the pointer
// goes to the screen's corner, out of the windows' way.
//   start            from the launch to a still screen (nothing changed for a second), with the number of
//                    changes of the screen on the way; each program with its start-up window turned off
//                    and the settings of an earlier start (a returning user's start);
//   first start      the same with fresh settings, each program's start-up window included;
//   with the splash  ours with its splash picture: the launch to a still screen, and the last change after
//                    the splash went (nothing of the main window may change then);
//   select all       a short file open, the screen still, Ctrl+A pressed: from the key to a still screen,
//                    and the number of changes;
//   file menu        the screen still, Alt+F pressed, or the pointer moved onto the menu's button and
//                    clicked there (our application button, the reference's File title): from the key or
//                    the click to the first change of the screen, to the menu shown (the first picture
//                    with a window's worth of pixels changed, not a button lit up) and to a still screen;
//   long open        ours started on a one-hour MP3: the longest time the screen stood still while the
//                    progress window was up (it should move at least ten times a second).
// Every program the bench starts runs in a process group of its own and is ended (SIGTERM, then SIGKILL)
// before the next starts, and also when the bench is interrupted or dies.
//
// Usage: olva_as_user_bench [RUNS] [--program PATH] [--previous PATH] [--busy N] [--frames DIR]
//                           [--only WORDS] [--each]
//   RUNS        runs of each side of each case (5)
//   --only      only the cases whose title (as printed) holds WORDS ("start", "select all", "file menu",
//               "long open")
//   --program   the program to time (the build's own beside this bench by default)
//   --previous  another build of the program (the previous main's), timed as a side of its own
//   --busy      N cores kept busy by the bench all the while (none by default)
//   --frames    every picture of the screen of one returning user's start written to DIR as PPM files
//   --each      every run of a menu case on stderr: each change of the screen, its time and the pixels
//               that differ then from the still screen before
#include "../common/BusyCores.h"
#include "ScreenWatch.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace as_user_bench {

namespace fs = std::filesystem;
using screen_watch::Clock;
using screen_watch::TScreenWatch;
using screen_watch::TStartedProgram;

constexpr double Quiet = 1.0;  // seconds without a change that make the screen still
constexpr double Limit = 60.0; // no wait is longer
bool EachRun = false;          // every run's changes printed (--each)

double Median(std::vector<double> Values) {
    if (Values.empty()) return 0;
    std::sort(Values.begin(), Values.end());
    return Values[Values.size() / 2];
}

bool Shell(const std::string& Command) {
    return std::system((Command + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Load() {
    std::ifstream in("/proc/loadavg");
    std::string one;
    in >> one;
    return one;
}

// One side of a comparison: its command, and its settings folder made ready for a start.
struct TSide {
    std::string Name;
    std::vector<std::string> Command;
    // The environment that points the program at its settings below `Folder`, which is made fresh when
    // `Fresh` and otherwise kept from the start before.
    std::vector<std::string> (*Settings)(const fs::path& Folder, bool Fresh);
    // Turns the program's start-up window off in settings written by an earlier start.
    void (*NoStartWindow)(const fs::path& Folder);
    // The main window's title (its beginning), and the place in it of the button that opens the file
    // menu, for the click.
    std::string Title;
    int MenuX = 0, MenuY = 0;
};

std::vector<std::string> OurSettings(const fs::path& Folder, bool Fresh) {
    if (Fresh) fs::remove_all(Folder);
    fs::create_directories(Folder);
    return {"XDG_CONFIG_HOME=" + Folder.string()};
}

void OurNoStartWindow(const fs::path& Folder) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Folder)) {
        if (entry.path().extension() != ".dat") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        in.close();
        std::string settings = text.str();
        const std::string on = "ShowStartDialog=1";
        if (const std::size_t at = settings.find(on); at != std::string::npos) {
            settings.replace(at, on.size(), "ShowStartDialog=0");
            std::ofstream(entry.path()) << settings;
        }
    }
}

// An INI-like settings file as sections of lines, to set one key or drop one section.
class TSettingsText {
public:
    explicit TSettingsText(const fs::path& File) {
        std::ifstream in(File);
        std::string section;
        for (std::string line; std::getline(in, line);) {
            if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
                section = line.substr(1, line.size() - 2);
                Section(section);
            } else if (!line.empty()) {
                Section(section).push_back(line);
            }
        }
    }
    void Set(const std::string& SectionName, const std::string& Key, const std::string& Value) {
        std::vector<std::string>& lines = Section(SectionName);
        std::erase_if(lines, [&](const std::string& line) { return line.rfind(Key + "=", 0) == 0; });
        lines.push_back(Key + "=" + Value);
    }
    void Drop(const std::string& SectionName) {
        std::erase_if(FSections, [&](const auto& section) { return section.first == SectionName; });
    }
    void Write(const fs::path& File) const {
        std::ofstream out(File);
        for (const auto& [name, lines] : FSections) {
            if (!name.empty()) out << '[' << name << "]\n";
            for (const std::string& line : lines)
                out << line << '\n';
        }
    }

private:
    std::vector<std::string>& Section(const std::string& Name) {
        for (auto& [name, lines] : FSections)
            if (name == Name) return lines;
        return FSections.emplace_back(Name, std::vector<std::string>{}).second;
    }
    std::vector<std::pair<std::string, std::vector<std::string>>> FSections;
};

// The reference keeps its settings below the home folder, and its working files (which a program ended by
// a signal leaves, to be offered for recovery at the next start) in a folder of its own set there: each
// start begins with the settings the first start left and no working files.
std::vector<std::string> ReferenceSettings(const fs::path& Folder, bool Fresh) {
    if (Fresh) fs::remove_all(Folder);
    const fs::path settings = Folder / ".config" / "audacity";
    fs::create_directories(settings);
    const fs::path work = Folder / "work";
    fs::remove_all(work);
    fs::create_directories(work);
    const fs::path file = settings / "audacity.cfg", kept = settings / "audacity.cfg.kept";
    if (!Fresh && fs::exists(kept)) fs::copy_file(kept, file, fs::copy_options::overwrite_existing);
    TSettingsText text(file);
    text.Set("Directories", "TempDir", work.string());
    text.Drop("ActiveProjects");
    text.Write(file);
    return {"HOME=" + Folder.string(), "XDG_CONFIG_HOME=" + (Folder / ".config").string(),
            "XDG_DATA_HOME=" + (Folder / ".local" / "share").string(),
            "XDG_CACHE_HOME=" + (Folder / ".cache").string()};
}

void ReferenceNoStartWindow(const fs::path& Folder) {
    const fs::path settings = Folder / ".config" / "audacity";
    TSettingsText text(settings / "audacity.cfg");
    text.Set("GUI", "ShowSplashScreen", "0");
    text.Drop("ActiveProjects");
    text.Write(settings / "audacity.cfg.kept");
}

// A window's worth of changed pixels: a menu shown, not a button or a title lit up.
constexpr long WindowArea = 100 * 100;

struct TFigures {
    std::vector<double> Seconds;
    std::vector<double> Changes;
    std::vector<double> First; // the first change, where the case reports it
    std::vector<double> Shown; // the first picture with a window's worth changed
    int Failed = 0;
    void Add(double Seconds_, double Changes_) {
        Seconds.push_back(Seconds_);
        Changes.push_back(Changes_);
    }
    // A run that gave no figure, and why (on stderr).
    void Fail(const std::string& Side, const char* Why) {
        ++Failed;
        std::fprintf(stderr, "olva_as_user_bench: a run of %s failed: %s\n", Side.c_str(), Why);
    }
};

// Why a watch that should have ended on a still screen did not.
const char* WhyNotStill(const TScreenWatch::TWatch& Watch, TStartedProgram& Program) {
    if (!Program.Running()) return "the program ended";
    if (Watch.Changes.empty()) return "nothing changed on the screen";
    return Watch.Still ? "" : "the screen never stood still";
}

void Print(const std::string& What, const TFigures& Ours, const TFigures* Reference, const std::string& Load,
           const char* Unit = "changes") {
    std::printf("%-30s ours %.3f s, %.0f %s", What.c_str(), Median(Ours.Seconds), Median(Ours.Changes), Unit);
    if (Reference != nullptr) {
        const double reference = Median(Reference->Seconds);
        std::printf("; reference %.3f s, %.0f %s; ratio %.2f", reference, Median(Reference->Changes), Unit,
                    reference > 0 ? Median(Ours.Seconds) / reference : 0.0);
    }
    const int failed = Ours.Failed + (Reference != nullptr ? Reference->Failed : 0);
    if (failed > 0) std::printf("  [%d runs failed]", failed);
    std::printf("  (%zu runs, load %s)\n", Ours.Seconds.size(), Load.c_str());
    std::fflush(stdout);
}

// A case timed to its first change, to the window shown and to a still screen: a line a side, each with
// its ratios to the reference's medians.
void PrintAnswers(const std::string& What, const std::vector<std::pair<std::string, const TFigures*>>& Sides,
                  const TFigures* Reference, const std::string& LoadBefore) {
    std::printf("%s  (load %s before, %s after)\n", What.c_str(), LoadBefore.c_str(), Load().c_str());
    auto ratio = [](double Value, double To) { return To > 0 ? Value / To : 0.0; };
    for (const auto& [name, figures] : Sides) {
        std::printf("  %-10s first change %.3f s, shown %.3f s, still %.3f s, %.0f changes", name.c_str(),
                    Median(figures->First), Median(figures->Shown), Median(figures->Seconds),
                    Median(figures->Changes));
        if (Reference != nullptr && figures != Reference)
            std::printf("; x reference: first %.2f, shown %.2f, still %.2f",
                        ratio(Median(figures->First), Median(Reference->First)),
                        ratio(Median(figures->Shown), Median(Reference->Shown)),
                        ratio(Median(figures->Seconds), Median(Reference->Seconds)));
        if (figures->Failed > 0) std::printf("  [%d runs failed]", figures->Failed);
        std::printf("  (%zu runs)\n", figures->Seconds.size());
    }
    std::fflush(stdout);
}

struct TBench {
    TScreenWatch& Screen;
    fs::path Scratch;

    // A launch: the pointer out of the way first, the program with its settings and arguments.
    std::unique_ptr<TStartedProgram> Launch(const TSide& Side, bool Fresh,
                                            const std::vector<std::string>& Arguments = {}) {
        Screen.MovePointer(1599, 899);
        const std::vector<std::string> environment = Side.Settings(Scratch / Side.Name, Fresh);
        std::vector<std::string> command = Side.Command;
        command.insert(command.end(), Arguments.begin(), Arguments.end());
        auto program = std::make_unique<TStartedProgram>(command, environment);
        return program->Started() ? std::move(program) : nullptr;
    }

    // One untimed start that leaves the side's settings for the returning user's starts.
    void Prepare(const TSide& Side) {
        if (auto program = Launch(Side, true)) {
            Screen.WatchUntilStill(program->StartTime(), Quiet, Limit, [&] { return program->Running(); });
            program->End();
        }
        Side.NoStartWindow(Scratch / Side.Name);
    }

    // Launch to a still screen. The pictures of the screen go to `Frames` when given.
    void Start(const TSide& Side, bool Fresh, TFigures& Figures, const std::string& Frames = {}) {
        auto program = Launch(Side, Fresh);
        int frame = 0;
        auto save = [&](const TScreenWatch& S, double Seconds) {
            char name[64];
            std::snprintf(name, sizeof name, "/frame-%03d-%06.0fms.ppm", frame++, Seconds * 1000);
            S.SaveFrame(Frames + name);
        };
        if (program == nullptr) return Figures.Fail(Side.Name, "the program did not start");
        const TScreenWatch::TWatch watch = Screen.WatchUntilStill(
            program->StartTime(), Quiet, Limit, [&] { return program->Running(); },
            Frames.empty() ? std::function<void(const TScreenWatch&, double)>{} : save);
        if (const char* why = WhyNotStill(watch, *program); *why != 0) return Figures.Fail(Side.Name, why);
        Figures.Add(watch.LastChange(), double(watch.Changes.size()));
    }

    // Ours with its splash: the launch to a still screen, and the time from the splash's going to the
    // last change (as `Changes`, in milliseconds).
    void StartWithSplash(const TSide& Side, TFigures& Figures) {
        auto program = Launch(Side, false);
        if (program == nullptr) return Figures.Fail(Side.Name, "the program did not start");
        // The splash is the program's one window without a title. It stands still for its second after
        // the fade: the screen counts as still only after a longer quiet.
        bool splashSeen = false;
        double splashGone = -1;
        const TScreenWatch::TWatch watch = Screen.WatchUntilStill(
            program->StartTime(), 2 * Quiet, Limit, [&] { return program->Running(); },
            [&](const TScreenWatch&, double Seconds) {
                const bool shown = Screen.WindowShown("", "olva");
                if (shown) splashSeen = true;
                if (splashSeen && !shown && splashGone < 0) splashGone = Seconds;
            });
        if (const char* why = WhyNotStill(watch, *program); *why != 0) return Figures.Fail(Side.Name, why);
        if (splashGone < 0)
            return Figures.Fail(Side.Name, splashSeen ? "the splash stayed" : "no splash was seen");
        Figures.Add(watch.LastChange(), 1000 * (watch.LastChange() - splashGone));
    }

    // The program started (on a file when one is given) and the screen still, then Keys: the keys to a
    // still screen.
    void KeysToStill(const TSide& Side, const std::vector<std::string>& Arguments, const std::string& Keys,
                     TFigures& Figures) {
        auto program = Launch(Side, false, Arguments);
        if (program == nullptr) return Figures.Fail(Side.Name, "the program did not start");
        auto alive = [&] { return program->Running(); };
        const TScreenWatch::TWatch opened = Screen.WatchUntilStill(program->StartTime(), Quiet, Limit, alive);
        if (const char* why = WhyNotStill(opened, *program); *why != 0) return Figures.Fail(Side.Name, why);
        const Clock::time_point key = Clock::now();
        if (!Screen.PressKeys(Keys)) return Figures.Fail(Side.Name, "the keys could not be pressed");
        const TScreenWatch::TWatch answered = Screen.WatchUntilStill(key, Quiet, Limit, alive);
        if (const char* why = WhyNotStill(answered, *program); *why != 0) return Figures.Fail(Side.Name, why);
        if (answered.Changes.empty()) return Figures.Fail(Side.Name, "nothing answered the keys");
        Figures.Add(answered.LastChange(), double(answered.Changes.size()));
    }

    // A file open and the screen still, then Ctrl+A.
    void SelectAll(const TSide& Side, const std::string& File, TFigures& Figures) {
        KeysToStill(Side, {File}, "Control_L+a", Figures);
    }

    // The program started and the screen still, `Ready` asked (untimed), then `Act` (a key or a click): from
    // it to the first change, to the menu shown and to a still screen.
    void MenuToStill(const TSide& Side, const std::function<bool()>& Ready, const std::function<bool()>& Act,
                     TFigures& Figures) {
        auto program = Launch(Side, false);
        if (program == nullptr) return Figures.Fail(Side.Name, "the program did not start");
        auto alive = [&] { return program->Running(); };
        const TScreenWatch::TWatch opened = Screen.WatchUntilStill(program->StartTime(), Quiet, Limit, alive);
        if (const char* why = WhyNotStill(opened, *program); *why != 0) return Figures.Fail(Side.Name, why);
        if (!Ready()) return Figures.Fail(Side.Name, "the menu's button was not found");
        const Clock::time_point act = Clock::now();
        if (!Act()) return Figures.Fail(Side.Name, "the key or the click could not be given");
        const TScreenWatch::TWatch answered = Screen.WatchUntilStill(act, Quiet, Limit, alive);
        if (const char* why = WhyNotStill(answered, *program); *why != 0) return Figures.Fail(Side.Name, why);
        const double shown = answered.FirstChangeOver(WindowArea);
        if (EachRun) {
            std::fprintf(stderr, "olva_as_user_bench: %-9s", Side.Name.c_str());
            for (std::size_t i = 0; i < answered.Changes.size(); ++i)
                std::fprintf(stderr, "  %.1f ms (%ld px)", 1000 * answered.Changes[i], answered.Differing[i]);
            std::fprintf(stderr, "\n");
        }
        if (shown < 0) return Figures.Fail(Side.Name, "no menu was shown");
        Figures.Add(answered.LastChange(), double(answered.Changes.size()));
        Figures.First.push_back(answered.FirstChange());
        Figures.Shown.push_back(shown);
    }

    // The screen still, then Alt+F: our application menu, the reference's File menu.
    void FileMenu(const TSide& Side, TFigures& Figures) {
        MenuToStill(
            Side, [] { return true; }, [&] { return Screen.PressKeys("Alt_L+f"); }, Figures);
    }

    // The screen still, then the pointer onto the menu's button (from the screen's corner) and a click.
    // The button's place is found when the screen is still, outside the time taken.
    void FileMenuByClick(const TSide& Side, TFigures& Figures) {
        int x = 0, y = 0;
        MenuToStill(
            Side, [&] { return Screen.WindowOrigin(Side.Title, x, y); },
            [&] { return Screen.Click(x + Side.MenuX, y + Side.MenuY); }, Figures);
    }

    // Ours started on a long file: from the progress window's appearing to the still screen after the
    // open, the longest time without a change (as `Seconds`) and the changes a second (as `Changes`).
    void LongOpen(const TSide& Side, const std::string& File, TFigures& Figures) {
        auto program = Launch(Side, false, {File});
        if (program == nullptr) return Figures.Fail(Side.Name, "the program did not start");
        const Clock::time_point deadline = program->StartTime() + std::chrono::seconds(30);
        while (!Screen.WindowShown("Processing") && Clock::now() < deadline && program->Running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const Clock::time_point shown = Clock::now();
        if (shown >= deadline || !program->Running())
            return Figures.Fail(Side.Name, "no progress window was seen");
        // Until the progress window goes; the watch ends at the still screen after it.
        std::vector<double> changes;
        bool open = true;
        const TScreenWatch::TWatch watch = Screen.WatchUntilStill(
            shown, Quiet, Limit, [&] { return program->Running(); },
            [&](const TScreenWatch&, double Seconds) {
                if (open) changes.push_back(Seconds);
                open = open && Screen.WindowShown("Processing");
            });
        if (const char* why = WhyNotStill(watch, *program); *why != 0) return Figures.Fail(Side.Name, why);
        double previous = 0, longest = 0, longestFrom = 0;
        for (double t : changes) {
            if (t - previous > longest) longest = t - previous, longestFrom = previous;
            previous = t;
        }
        std::fprintf(
            stderr,
            "olva_as_user_bench: long open: %zu changes in %.3f s, the longest still %.3f s from %.3f s\n",
            changes.size(), changes.back(), longest, longestFrom);
        Figures.Add(longest, double(changes.size()) / std::max(changes.back(), 1e-3));
    }
};

// A file of `Seconds` of stereo sound for the cases that open one; empty when it cannot be made.
std::string MakeSound(const fs::path& Path, int Seconds, const std::string& Codec) {
    if (fs::exists(Path)) return Path.string();
    const std::string command =
        "ffmpeg -v error -y -f lavfi -i 'sine=frequency=440:sample_rate=44100:duration=" +
        std::to_string(Seconds) + "' -ac 2 " + Codec + " '" + Path.string() + "'";
    return Shell(command) ? Path.string() : std::string();
}

// The program without its splash picture: a copy in `Folder`, with its version file.
fs::path BareCopy(const fs::path& Program, const fs::path& Folder) {
    const fs::path bare = Folder / "olva";
    fs::create_directories(Folder);
    fs::copy_file(Program, bare, fs::copy_options::overwrite_existing);
    std::error_code noVersion; // the caption then reads without it
    fs::copy_file(Program.parent_path() / "version.txt", Folder / "version.txt",
                  fs::copy_options::overwrite_existing, noVersion);
    return bare;
}

} // namespace as_user_bench

int main(int argc, char** argv) {
    using namespace as_user_bench;
    int runs = 5;
    int busy = 0;
    std::string frames, only;
    fs::path previous;
    const fs::path here = fs::canonical("/proc/self/exe").parent_path();
    fs::path program = here.parent_path().parent_path() / "source" / "olva";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc)
            frames = argv[++i];
        else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            only = argv[++i];
        else if (std::strcmp(argv[i], "--program") == 0 && i + 1 < argc)
            program = fs::absolute(argv[++i]);
        else if (std::strcmp(argv[i], "--previous") == 0 && i + 1 < argc)
            previous = fs::absolute(argv[++i]);
        else if (std::strcmp(argv[i], "--each") == 0)
            EachRun = true;
        else if (std::strcmp(argv[i], "--busy") == 0 && i + 1 < argc)
            busy = std::max(0, std::atoi(argv[++i]));
        else
            runs = std::max(1, std::atoi(argv[i]));
    }
    for (const fs::path& path : {program, previous})
        if (!path.empty() && !fs::exists(path)) {
            std::fprintf(stderr, "olva_as_user_bench: no program at %s\n", path.c_str());
            return 1;
        }
    if (!Shell("command -v Xvfb") || !Shell("command -v openbox") || !Shell("command -v ffmpeg")) {
        std::printf("as a user waits: skipped, Xvfb, openbox or ffmpeg is missing\n");
        return 0;
    }
    const char* tmp = std::getenv("TMPDIR");
    const fs::path scratch =
        fs::path(tmp ? tmp : "/tmp") / ("olva-as-user-bench-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    const fs::path bare = BareCopy(program, scratch / "bare");
    const fs::path previousBare =
        previous.empty() ? fs::path() : BareCopy(previous, scratch / "previous-bare");
    // The long file is the app bench's, made when it is missing.
    const fs::path shared = fs::path(tmp ? tmp : "/tmp") / "olva-app-bench";
    fs::create_directories(shared);
    const std::string shortFile = MakeSound(scratch / "ten-seconds.wav", 10, "-c:a pcm_s16le");
    const std::string hour = MakeSound(shared / "hour.mp3", 3600, "-c:a libmp3lame -b:a 192k");

    int failed = 0;
    {
        const busy_cores::TBusyCores kept(busy);
        if (busy > 0) std::printf("(%d cores kept busy all the while)\n", busy);
        screen_watch::TVirtualScreen server(scratch.string());
        TScreenWatch screen;
        if (!server.Ok() || !screen.Ok()) {
            std::fprintf(stderr,
                         "olva_as_user_bench: the virtual screen or its window manager did not start\n");
            fs::remove_all(scratch);
            return 1;
        }
        TBench bench{screen, scratch};
        // The application button's middle, and the File menu's title, in the windows.
        const std::string ourTitle = "OLVA Audio Editor";
        const TSide ours{"ours", {bare.string()}, &OurSettings, &OurNoStartWindow, ourTitle, 36, 46};
        const TSide oursWithSplash{"ours", {program.string()}, &OurSettings, &OurNoStartWindow, ourTitle, 36,
                                   46};
        const TSide before{"previous", {previousBare.string()}, &OurSettings, &OurNoStartWindow, ourTitle, 36,
                           46};
        const TSide reference{
            "reference", {"audacity"}, &ReferenceSettings, &ReferenceNoStartWindow, "Audacity", 19, 12};
        const bool havePrevious = !previous.empty();
        const bool haveReference = Shell("command -v audacity");
        if (!haveReference) std::printf("(no reference: the audacity package is not installed)\n");
        auto wanted = [&](const std::string& What) { return What.find(only) != std::string::npos; };
        // Every side of a case in turn, run after run, each run starting with the next side: a program
        // started right after another one has ended (the reference's exit leaves the server and the machine
        // busy for a while) is slower, and no side may always be the one that comes after it.
        auto inTurn = [&](const std::function<void(const TSide&, TFigures&)>& Case, bool Reference,
                          TFigures& OurFigures, TFigures& PreviousFigures, TFigures& ReferenceFigures) {
            std::vector<std::pair<const TSide*, TFigures*>> sides{{&ours, &OurFigures}};
            if (havePrevious) sides.emplace_back(&before, &PreviousFigures);
            if (Reference) sides.emplace_back(&reference, &ReferenceFigures);
            for (int i = 0; i < runs; ++i)
                for (std::size_t k = 0; k < sides.size(); ++k) {
                    const auto& [side, figures] = sides[(std::size_t(i) + k) % sides.size()];
                    Case(*side, *figures);
                }
        };
        auto both = [&](const std::string& What, const std::function<void(const TSide&, TFigures&)>& Case,
                        bool Reference, const char* Unit = "changes") {
            if (!wanted(What)) return;
            TFigures ourFigures, previousFigures, referenceFigures;
            const std::string load = Load();
            inTurn(Case, Reference, ourFigures, previousFigures, referenceFigures);
            Print(What, ourFigures, Reference ? &referenceFigures : nullptr, load, Unit);
            if (havePrevious)
                Print("  (the previous build)", previousFigures, Reference ? &referenceFigures : nullptr,
                      load, Unit);
            failed += ourFigures.Failed;
        };
        // The menu cases: each side's first change, menu shown and still screen.
        auto answers = [&](const std::string& What,
                           const std::function<void(const TSide&, TFigures&)>& Case) {
            if (!wanted(What)) return;
            TFigures ourFigures, previousFigures, referenceFigures;
            const std::string load = Load();
            inTurn(Case, haveReference, ourFigures, previousFigures, referenceFigures);
            std::vector<std::pair<std::string, const TFigures*>> sides{{"ours", &ourFigures}};
            if (havePrevious) sides.emplace_back("previous", &previousFigures);
            if (haveReference) sides.emplace_back("reference", &referenceFigures);
            PrintAnswers(What, sides, haveReference ? &referenceFigures : nullptr, load);
            failed += ourFigures.Failed;
        };

        bench.Prepare(ours);
        if (havePrevious) bench.Prepare(before);
        if (haveReference) bench.Prepare(reference);
        if (!frames.empty()) {
            fs::create_directories(frames);
            TFigures once;
            bench.Start(ours, false, once, frames);
        }
        both(
            "start (returning user)", [&](const TSide& S, TFigures& F) { bench.Start(S, false, F); },
            haveReference);
        both(
            "first start, start-up window", [&](const TSide& S, TFigures& F) { bench.Start(S, true, F); },
            haveReference);
        // The returning user's settings again, for the cases below.
        bench.Prepare(ours);
        if (havePrevious) bench.Prepare(before);
        if (haveReference) bench.Prepare(reference);
        if (wanted("start with the splash")) {
            TFigures splash;
            const std::string load = Load();
            for (int i = 0; i < runs; ++i)
                bench.StartWithSplash(oursWithSplash, splash);
            Print("start with the splash", splash, nullptr, load,
                  "ms from the splash's going to the last change");
            failed += splash.Failed;
        }
        if (!shortFile.empty())
            both(
                "select all (10 s file)",
                [&](const TSide& S, TFigures& F) { bench.SelectAll(S, shortFile, F); }, haveReference);
        answers("file menu by its key (Alt+F)", [&](const TSide& S, TFigures& F) { bench.FileMenu(S, F); });
        answers("file menu by a click on its button",
                [&](const TSide& S, TFigures& F) { bench.FileMenuByClick(S, F); });
        if (!hour.empty() && wanted("long open, longest still")) {
            TFigures open;
            const std::string load = Load();
            for (int i = 0; i < runs; ++i)
                bench.LongOpen(ours, hour, open);
            Print("long open, longest still", open, nullptr, load, "changes a second");
            failed += open.Failed;
        }
    }
    fs::remove_all(scratch);
    return failed != 0 ? 1 : 0;
}
