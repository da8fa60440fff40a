/*
 * Runs programs on an X display, watches that display's picture change, and sends it keys, pointer
 * moves and clicks. Processes started through Spawn enter one shared set of process groups, which
 * EndGroup, Running and the signal handler use to end them with whatever they started.
 * TVirtualScreen has to come first, because it sets DISPLAY, which the programs inherit and which
 * TScreenWatch reads as it connects. A watch then compares successive pictures of the root window,
 * held as the current, the previous and the first one.
 */
#include "ScreenWatch.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <set>
#include <sstream>
#include <sys/ipc.h>
#include <sys/prctl.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace screen_watch {

namespace {

// The process groups and servers this bench started and has not ended yet: a signal that ends the bench
// ends them first, so that nothing it started outlives it.
std::mutex& LiveLock() {
    static std::mutex lock;
    return lock;
}
std::set<pid_t>& LiveGroups() {
    static std::set<pid_t> groups;
    return groups;
}

// Track installs the handler for these signals and TEndSignalsHeld blocks the same ones; a signal
// handled but not blocked could reach the set in the middle of a change.
constexpr int EndSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// Holds back the ending signals on this thread while the set changes, so the handler never walks a set
// halfway through an insert or an erase.
class TEndSignalsHeld {
public:
    TEndSignalsHeld() {
        sigset_t held;
        sigemptyset(&held);
        for (int s : EndSignals)
            sigaddset(&held, s);
        ::pthread_sigmask(SIG_BLOCK, &held, &FBefore);
    }
    // Restores the mask found at construction instead of unblocking, so signals the caller had
    // already blocked stay blocked. An ending signal that arrived meanwhile is delivered here,
    // when the set is whole again.
    ~TEndSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &FBefore, nullptr); }

private:
    sigset_t FBefore;
};

// A negative id makes kill address the whole group, so children of a started program go too. The
// default action is put back before the signal is raised again, so the bench still dies of that
// signal and its parent sees the true cause.
void EndEverything(int Signal) {
    // Only async-signal-safe calls; the set changes only with the ending signals held back.
    for (pid_t group : LiveGroups())
        ::kill(-group, SIGKILL);
    ::signal(Signal, SIG_DFL);
    ::raise(Signal);
}

// The handlers go in with the first tracked group, so a process that starts nothing keeps its own
// signal behaviour. The lock keeps threads apart; the blocked signals keep the handler out.
void Track(pid_t Group) {
    std::lock_guard<std::mutex> guard(LiveLock());
    static bool handlers = false;
    if (!handlers) {
        handlers = true;
        for (int s : EndSignals)
            std::signal(s, &EndEverything);
    }
    TEndSignalsHeld held;
    LiveGroups().insert(Group);
}

void Untrack(pid_t Group) {
    std::lock_guard<std::mutex> guard(LiveLock());
    TEndSignalsHeld held;
    LiveGroups().erase(Group);
}

// Starts a command in a process group of its own that dies with this process; -1 when it cannot start.
pid_t Spawn(const std::vector<std::string>& Command, const std::vector<std::string>& Environment, int OutFd) {
    // These pointers borrow the text of Command, which outlives the exec in the child's copy of
    // memory. The closing null is how execvp finds the end of the list.
    std::vector<char*> argv;
    for (const std::string& word : Command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    // Taken before the fork so that the child can compare it with its parent: a parent that died
    // before the death signal was set up would never trigger it.
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127); // the bench went before the line above
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(OutFd >= 0 ? OutFd : null, 1);
        ::dup2(null, 2);
        // putenv keeps the pointer instead of copying the text; that is fine here, as the child
        // goes straight on to exec or exit. The bench's own environment is not touched.
        for (const std::string& setting : Environment)
            ::putenv(const_cast<char*>(setting.c_str()));
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    if (pid < 0) return -1;
    ::setpgid(pid, pid); // also here: the group exists before anyone signals it
    Track(pid);
    return pid;
}

// Ends a started group: SIGTERM to the group, a grace for its leader, then SIGKILL to what is left of the
// group. True when the leader ended within the grace.
bool EndGroup(pid_t Pid, int GraceMs) {
    ::kill(-Pid, SIGTERM);
    bool ended = false;
    // The leader is polled every 10 ms, first without any wait: a grace of 2000 gives up to 201
    // looks, about two seconds.
    for (int waited = 0; waited <= GraceMs && !ended; waited += 10) {
        int status = 0;
        if (::waitpid(Pid, &status, WNOHANG) == Pid)
            ended = true;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(-Pid, SIGKILL);
    // After SIGKILL the leader still has to be reaped, or it would stay as a zombie. The group
    // leaves the set only after that, so a signal during the grace still ends it.
    if (!ended) ::waitpid(Pid, nullptr, 0);
    Untrack(Pid);
    return ended;
}

// Xlib's default handler ends the process on an error, and a window may vanish between being
// listed and being asked about. The failed call then just reports failure to its caller.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

// ---- The virtual screen

TVirtualScreen::TVirtualScreen(const std::string& Scratch) {
    int fds[2];
    if (::pipe(fds) != 0) return;
    // The server picks a free display number and writes it to its standard output, our pipe. It never
    // starts afresh as its last client leaves, which would turn away a client connecting meanwhile.
    FServer =
        Spawn({"Xvfb", "-displayfd", "1", "-screen", "0", "1600x900x24", "-nolisten", "tcp", "-noreset"}, {},
              fds[1]);
    ::close(fds[1]);
    char number[16] = {};
    // Blocks until the server has written its number. The bench closed its own write end first, so
    // a server that dies early gives end of file and n = 0 instead of an endless wait.
    const ssize_t n = FServer > 0 ? ::read(fds[0], number, sizeof number - 1) : 0;
    ::close(fds[0]);
    if (n <= 0) return;
    // Drops the newline after the number: "7\n" is read as n = 2 and gives ":7".
    FName = ":" + std::string(number, std::size_t(n - (number[n - 1] == '\n')));
    ::setenv("DISPLAY", FName.c_str(), 1);
    // The manager's own defaults: a settings file with nothing set (an empty file would be a syntax error,
    // which it reports in a window of its own).
    const std::string config = Scratch + "/openbox-rc.xml";
    if (std::FILE* out = std::fopen(config.c_str(), "w")) {
        std::fputs("<?xml version=\"1.0\"?>\n<openbox_config xmlns=\"http://openbox.org/3.4/rc\"/>\n", out);
        std::fclose(out);
    }
    FManager = Spawn({"openbox", "--sm-disable", "--config-file", config}, {}, -1);
    if (FManager <= 0) return;
    // The manager is up once it owns the screen's manager selection.
    XSetErrorHandler(&IgnoreXError);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return;
    const Atom selection = XInternAtom(display, "WM_S0", False);
    // Up to 1000 looks 10 ms apart, so about ten seconds for the manager to come up; after that
    // FOk stays false.
    for (int tries = 0; tries < 1000 && !FOk; ++tries) {
        FOk = XGetSelectionOwner(display, selection) != None;
        if (!FOk) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    XCloseDisplay(display);
}

// The manager is a client of the server, so it ends first and can leave in an orderly way while
// its connection still stands.
TVirtualScreen::~TVirtualScreen() {
    if (FManager > 0) EndGroup(FManager, 2000);
    if (FServer > 0) EndGroup(FServer, 2000);
}

// ---- A started program

TStartedProgram::TStartedProgram(const std::vector<std::string>& Command,
                                 const std::vector<std::string>& Environment) {
    // Read before the fork, so times measured from it include creating the process and loading the
    // program.
    FStart = Clock::now();
    FPid = Spawn(Command, Environment, -1);
}

TStartedProgram::~TStartedProgram() {
    End();
}

// A zero from waitpid means still running. Any other result settles the matter once: the process
// is reaped here, so FEnded must be set to keep End from signalling an id the system may give out
// again.
bool TStartedProgram::Running() {
    if (FPid <= 0 || FEnded) return false;
    int status = 0;
    const pid_t reaped = ::waitpid(FPid, &status, WNOHANG);
    if (reaped == 0) return true;
    // It ended by itself (or is gone): what is left of its group goes with it, and End has no more to do.
    FEnded = true;
    ::kill(-FPid, SIGKILL);
    Untrack(FPid);
    return false;
}

// Only the first call on a live program does the work; later calls, the destructor's included,
// return true at once.
bool TStartedProgram::End() {
    if (FPid <= 0 || FEnded) return true;
    FEnded = true;
    return EndGroup(FPid, 5000);
}

// ---- Watching the screen

struct TScreenWatch::TShm {
    // The image made from this keeps a pointer to Info, so both live together on the heap at an
    // address that does not move.
    XShmSegmentInfo Info{};
    XImage* Image = nullptr;
};

TScreenWatch::TScreenWatch() {
    XSetErrorHandler(&IgnoreXError);
    FDisplay = XOpenDisplay(nullptr);
    if (FDisplay == nullptr) return;
    const int screen = DefaultScreen(FDisplay);
    FWidth = DisplayWidth(FDisplay, screen);
    FHeight = DisplayHeight(FDisplay, screen);
    // Shared memory spares sending each picture through the connection. If any step here fails,
    // FShm stays null and Grab asks for ordinary images instead.
    if (XShmQueryExtension(FDisplay)) {
        auto shm = std::make_unique<TShm>();
        shm->Image =
            XShmCreateImage(FDisplay, DefaultVisual(FDisplay, screen), DefaultDepth(FDisplay, screen),
                            ZPixmap, nullptr, &shm->Info, FWidth, FHeight);
        if (shm->Image != nullptr) {
            shm->Info.shmid =
                shmget(IPC_PRIVATE, std::size_t(shm->Image->bytes_per_line) * FHeight, IPC_CREAT | 0600);
            if (shm->Info.shmid >= 0) {
                shm->Info.shmaddr = shm->Image->data = static_cast<char*>(shmat(shm->Info.shmid, nullptr, 0));
                shm->Info.readOnly = False;
                const bool attached =
                    shm->Info.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(FDisplay, &shm->Info);
                // XShmAttach only queues a request; the server must have attached before the
                // segment is marked for removal below.
                XSync(FDisplay, False);
                // Marked for removal at once: the segment goes with the last one detached, whatever happens.
                shmctl(shm->Info.shmid, IPC_RMID, nullptr);
                if (attached)
                    FShm = shm.release();
                else
                    XDestroyImage(shm->Image);
            } else {
                XDestroyImage(shm->Image);
            }
        }
    }
    FPixels.assign(std::size_t(FWidth) * FHeight, 0);
    FPrevious = FPixels;
}

// The server lets go of the segment before it is unmapped here, and the image's data pointer is
// cleared so that destroying the image cannot touch the unmapped memory.
TScreenWatch::~TScreenWatch() {
    if (FShm != nullptr) {
        XShmDetach(FDisplay, &FShm->Info);
        XSync(FDisplay, False);
        shmdt(FShm->Info.shmaddr);
        FShm->Image->data = nullptr;
        XDestroyImage(FShm->Image);
        delete FShm;
    }
    if (FDisplay != nullptr) XCloseDisplay(FDisplay);
}

bool TScreenWatch::Grab() {
    // The swap turns the last picture into the previous one without copying; the older buffer is
    // then overwritten.
    std::swap(FPixels, FPrevious);
    const Window root = DefaultRootWindow(FDisplay);
    XImage* image = nullptr;
    if (FShm != nullptr && XShmGetImage(FDisplay, root, FShm->Image, 0, 0, AllPlanes)) image = FShm->Image;
    XImage* own =
        image == nullptr ? XGetImage(FDisplay, root, 0, 0, FWidth, FHeight, AllPlanes, ZPixmap) : nullptr;
    if (own != nullptr) image = own;
    if (image == nullptr) {
        // A failed grab puts the last good picture back and counts as no change.
        FPixels = FPrevious;
        return false;
    }
    // Copied row by row because an image row may be padded beyond its pixels. Each pixel must take
    // four bytes, as in the 24-bit screen set up above.
    for (int y = 0; y < FHeight; ++y)
        std::memcpy(&FPixels[std::size_t(y) * FWidth], image->data + std::size_t(y) * image->bytes_per_line,
                    std::size_t(FWidth) * 4);
    if (own != nullptr) XDestroyImage(own);
    return FPixels != FPrevious;
}

TScreenWatch::TWatch
TScreenWatch::WatchUntilStill(Clock::time_point From, double Quiet, double Limit,
                              const std::function<bool()>& Alive,
                              const std::function<void(const TScreenWatch&, double)>& OnChange) {
    TWatch watch;
    auto since = [&](Clock::time_point t) { return std::chrono::duration<double>(t - From).count(); };
    // This picture is only the baseline; differences from whatever was grabbed before the watch
    // are not counted as a change.
    Grab();
    FFirst = FPixels;
    Clock::time_point lastChange = Clock::now();
    for (;;) {
        const bool changed = Grab();
        const Clock::time_point now = Clock::now();
        if (changed) {
            lastChange = now;
            // Changes and Differing grow together, one entry each per change, since
            // FirstChangeOver reads them by the same index. The time is taken after the grab, so
            // it includes the grab itself.
            watch.Changes.push_back(since(now));
            watch.Differing.push_back(DifferingFromFirst());
            if (OnChange) OnChange(*this, since(now));
        }
        // Quiet time counts only after a first change, so a screen that never changes runs to the
        // limit. With Quiet 0.5 and the last change at 1.2 s, the watch ends as still at the first
        // look from 1.7 s on.
        if (!watch.Changes.empty() && std::chrono::duration<double>(now - lastChange).count() >= Quiet) {
            watch.Still = true;
            break;
        }
        if (since(now) >= Limit || (Alive && !Alive())) break;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return watch;
}

long TScreenWatch::DifferingFromFirst() const {
    long differing = 0;
    for (std::size_t i = 0; i < FPixels.size() && i < FFirst.size(); ++i)
        differing += FPixels[i] != FFirst[i];
    return differing;
}

bool TScreenWatch::SaveFrame(const std::string& Path) const {
    std::FILE* out = std::fopen(Path.c_str(), "wb");
    if (out == nullptr) return false;
    std::fprintf(out, "P6\n%d %d\n255\n", FWidth, FHeight);
    std::vector<unsigned char> row(std::size_t(FWidth) * 3);
    for (int y = 0; y < FHeight; ++y) {
        for (int x = 0; x < FWidth; ++x) {
            // Pixels are taken as 0xRRGGBB: 0x336699 is written as the bytes 0x33, 0x66, 0x99.
            const std::uint32_t c = FPixels[std::size_t(y) * FWidth + x];
            row[std::size_t(x) * 3] = (c >> 16) & 0xFF;
            row[std::size_t(x) * 3 + 1] = (c >> 8) & 0xFF;
            row[std::size_t(x) * 3 + 2] = c & 0xFF;
        }
        std::fwrite(row.data(), 1, row.size(), out);
    }
    // Buffered data may reach the disk only on closing, so a full disk can show up here.
    return std::fclose(out) == 0;
}

bool TScreenWatch::PressKeys(const std::string& Keys) {
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(FDisplay, &event, &error, &major, &minor)) return false;
    std::vector<KeyCode> codes;
    std::stringstream names(Keys);
    // All names are turned into key codes before the first event is sent, so an unknown name
    // presses nothing and leaves no key held down.
    for (std::string name; std::getline(names, name, '+');) {
        const KeySym sym = XStringToKeysym(name.c_str());
        const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(FDisplay, sym);
        if (code == 0) return false;
        codes.push_back(code);
    }
    for (KeyCode code : codes)
        XTestFakeKeyEvent(FDisplay, code, True, CurrentTime);
    // Released in reverse order, as a hand would: "Control_L+a" presses Control, then a, and
    // releases a, then Control.
    for (auto it = codes.rbegin(); it != codes.rend(); ++it)
        XTestFakeKeyEvent(FDisplay, *it, False, CurrentTime);
    XFlush(FDisplay);
    return true;
}

namespace {

bool Matches(Display* D, Window W, const std::string& Prefix, const std::string& Class) {
    char* name = nullptr;
    const std::string title = XFetchName(D, W, &name) && name != nullptr ? name : "";
    if (name != nullptr) XFree(name);
    const bool named = !title.empty();
    // With a prefix only the title counts and the class is ignored. Without one, a titled window
    // never matches, and an untitled one needs exactly this class.
    if (!Prefix.empty()) return named && title.rfind(Prefix, 0) == 0;
    if (named) return false;
    XClassHint hint{};
    if (!XGetClassHint(D, W, &hint)) return false;
    const bool same = hint.res_class != nullptr && Class == hint.res_class;
    if (hint.res_name != nullptr) XFree(hint.res_name);
    if (hint.res_class != nullptr) XFree(hint.res_class);
    return same;
}

bool FindShown(Display* D, Window Parent, const std::string& Prefix, const std::string& Class) {
    Window root = 0, up = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(D, Parent, &root, &up, &children, &count)) return false;
    bool found = false;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes{};
        // Skipping a hidden window skips its whole subtree, which loses nothing: a window below an
        // unmapped one cannot be viewable.
        if (!XGetWindowAttributes(D, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        found = Matches(D, children[i], Prefix, Class) ||
                FindShown(D, children[i], Prefix, Class); // under a window manager's frame
    }
    if (children != nullptr) XFree(children);
    return found;
}

} // namespace

void TScreenWatch::MovePointer(int X, int Y) {
    // With no source window the move is unconditional, and with the root as destination X and Y
    // are screen positions. The sync returns once the server has handled it.
    XWarpPointer(FDisplay, None, DefaultRootWindow(FDisplay), 0, 0, 0, 0, X, Y);
    XSync(FDisplay, False);
}

bool TScreenWatch::Click(int X, int Y) {
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(FDisplay, &event, &error, &major, &minor)) return false;
    XTestFakeMotionEvent(FDisplay, DefaultScreen(FDisplay), X, Y, CurrentTime);
    XTestFakeButtonEvent(FDisplay, 1, True, CurrentTime);
    XTestFakeButtonEvent(FDisplay, 1, False, CurrentTime);
    XFlush(FDisplay);
    return true;
}

namespace {

// The shown window below `Parent` whose title begins with `Prefix` (0 when none).
Window FindTitled(Display* D, Window Parent, const std::string& Prefix) {
    Window root = 0, up = 0, *children = nullptr, found = 0;
    unsigned int count = 0;
    if (!XQueryTree(D, Parent, &root, &up, &children, &count)) return 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(D, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        // Gives the titled window itself, not the manager's frame around it, so WindowOrigin finds
        // the corner of the program's own area.
        found = Matches(D, children[i], Prefix, {}) ? children[i] : FindTitled(D, children[i], Prefix);
    }
    if (children != nullptr) XFree(children);
    return found;
}

} // namespace

bool TScreenWatch::WindowOrigin(const std::string& Prefix, int& X, int& Y) {
    const Window root = DefaultRootWindow(FDisplay);
    const Window window = FindTitled(FDisplay, root, Prefix);
    Window child = 0;
    // X and Y stay as the caller left them when no window matches.
    return window != 0 && XTranslateCoordinates(FDisplay, window, root, 0, 0, &X, &Y, &child);
}

bool TScreenWatch::WindowShown(const std::string& Prefix, const std::string& Class) {
    return FindShown(FDisplay, DefaultRootWindow(FDisplay), Prefix, Class);
}

} // namespace screen_watch
