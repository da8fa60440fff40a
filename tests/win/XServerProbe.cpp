// Kept out of unity batches: the X headers' macros must not reach the other test files.
#include "XServerProbe.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

namespace x_probe {

namespace {

// A busy server turns a connection away now and then: it is asked again.
Display* OpenDisplay() {
    // Fifty tries 20 ms apart: a server that never answers costs about a second and then gives
    // nullptr. The caller owns the connection and has to close it.
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (Display* display = XOpenDisplay(nullptr)) return display;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return nullptr;
}

// The connection handed back is SDL's own, so callers use it and never close it. Null means there
// is no host, SDL could not describe it, or it does not run on X11.
Display* DisplayOf(SDL_Window* host, ::Window& window) {
    SDL_SysWMinfo info;
    // SDL compares this version with its own to learn the struct's layout, so it has to be filled
    // in before SDL_GetWindowWMInfo.
    SDL_VERSION(&info.version);
    // Cleared before any early return, because XWindowOf passes on the window without looking at
    // the returned display.
    window = 0;
    if (!host || !SDL_GetWindowWMInfo(host, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    window = info.info.x11.window;
    return info.info.x11.display;
}

// Reads a property made of 32-bit items. A missing property, one of another type and one of
// another format all come back as an empty list, so callers cannot tell these apart.
std::vector<unsigned long> Property(Display* display, ::Window window, const char* name, Atom type) {
    std::vector<unsigned long> values;
    const Atom atom = XInternAtom(display, name, False);
    Atom actual;
    int format;
    unsigned long count, remaining;
    unsigned char* data = nullptr;
    XSync(display, False);
    // The length counts 32-bit units, so at most 4096 items are read; `remaining` is not used, and
    // a longer list is cut there. When the type differs from the one asked for, the call still
    // succeeds but with a count of 0.
    if (XGetWindowProperty(display, window, atom, 0, 4096, False, type, &actual, &format, &count, &remaining,
                           &data) == Success &&
        data && format == 32) {
        // Xlib hands out format 32 data as an array of C longs, 8 bytes each on 64-bit Linux, so
        // stepping through it as 32-bit integers would read wrong values.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        values.assign(items, items + count);
    }
    // Outside the format check, since Xlib may have allocated a buffer even when its contents are
    // not wanted.
    if (data) XFree(data);
    return values;
}

} // namespace

unsigned long XWindowOf(SDL_Window* host) {
    ::Window window;
    // The returned display is not needed: on failure DisplayOf has set the window to 0, and that
    // is the answer.
    DisplayOf(host, window);
    return window;
}

std::vector<RECT> ShapeRectangles(SDL_Window* host) {
    ::Window window;
    Display* display = DisplayOf(host, window);
    std::vector<RECT> rects;
    if (!display) return rects;
    XSync(display, False);
    int count = 0, ordering = 0;
    // The rectangles are relative to the window, not to the screen. A window with no shape set
    // still reports one rectangle, its whole bounds.
    XRectangle* shape = XShapeGetRectangles(display, window, ShapeBounding, &count, &ordering);
    for (int i = 0; i < count; ++i)
        rects.push_back(
            RECT{shape[i].x, shape[i].y, shape[i].x + shape[i].width, shape[i].y + shape[i].height});
    if (shape) XFree(shape);
    return rects;
}

unsigned long TransientFor(SDL_Window* host) {
    ::Window window, owner = 0;
    Display* display = DisplayOf(host, window);
    if (!display) return 0;
    XSync(display, False);
    // A zero return means the hint is not set, which gives the same 0 as a host without an X
    // window.
    return XGetTransientForHint(display, window, &owner) ? owner : 0;
}

bool IsDialogType(SDL_Window* host) {
    ::Window window;
    Display* display = DisplayOf(host, window);
    if (!display) return false;
    const auto types = Property(display, window, "_NET_WM_WINDOW_TYPE", XA_ATOM);
    const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    // The property is a list in order of preference, so the dialog type counts wherever it stands,
    // not only in first place.
    return std::find(types.begin(), types.end(), dialog) != types.end();
}

// `type` is the full atom name, such as "_NET_WM_WINDOW_TYPE_DOCK". IsDialogType is the same test
// with the name fixed.
bool HasWindowType(SDL_Window* host, const char* type) {
    ::Window window;
    Display* display = DisplayOf(host, window);
    if (!display) return false;
    const auto types = Property(display, window, "_NET_WM_WINDOW_TYPE", XA_ATOM);
    return std::find(types.begin(), types.end(), XInternAtom(display, type, False)) != types.end();
}

bool IsOverrideRedirect(SDL_Window* host) {
    ::Window window;
    Display* display = DisplayOf(host, window);
    XWindowAttributes attributes{};
    // The display is tested first, so no request goes out for the zero window that DisplayOf
    // leaves on failure.
    return display && XGetWindowAttributes(display, window, &attributes) && attributes.override_redirect;
}

// The host only lends its connection: the list hangs on the root window, where the window manager
// keeps it from bottom to top. It is empty when no manager publishes one.
std::vector<unsigned long> Stacking(SDL_Window* anyHost) {
    ::Window window;
    Display* display = DisplayOf(anyHost, window);
    if (!display) return {};
    return Property(display, DefaultRootWindow(display), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
}

bool ManagerSaysMaximized(SDL_Window* host) {
    ::Window window;
    Display* display = DisplayOf(host, window);
    if (!display) return false;
    const auto state = Property(display, window, "_NET_WM_STATE", XA_ATOM);
    auto has = [&](const char* name) {
        return std::find(state.begin(), state.end(), XInternAtom(display, name, False)) != state.end();
    };
    // Both directions are required: a window stretched only vertically or only horizontally does
    // not count as maximized.
    return has("_NET_WM_STATE_MAXIMIZED_VERT") && has("_NET_WM_STATE_MAXIMIZED_HORZ");
}

bool Viewable(SDL_Window* host) {
    ::Window window;
    Display* display = DisplayOf(host, window);
    if (!display) return false;
    XSync(display, False);
    XWindowAttributes attributes{};
    // IsViewable needs the window and all its ancestors to be mapped, so a mapped window inside an
    // unmapped frame gives false.
    return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

POINT RootPosition(SDL_Window* host) {
    ::Window window;
    Display* display = DisplayOf(host, window);
    if (!display) return POINT{};
    XSync(display, False);
    int x = 0, y = 0;
    ::Window child;
    // Translating the window's own origin gives its place on the screen even when the manager has
    // put it inside a frame; the x and y among its attributes would then be relative to that
    // frame.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return POINT{x, y};
}

namespace {

// A window not (or no longer) viewable answers a picture request with an error: no picture, no exit.
int IgnoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

std::uint32_t WindowPixel(SDL_Window* host, int x, int y) {
    ::Window window;
    Display* display = DisplayOf(host, window);
    if (!display) return 0;
    // Errors from requests sent earlier arrive here, while the previous handler is still in place,
    // and are not swallowed by the one set next.
    XSync(display, False);
    // The handler applies to the whole process, not to one connection, so it is swapped in only
    // around the one request that may fail.
    auto* previous = XSetErrorHandler(&IgnoreXErrors);
    XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    // Waits for late errors before the old handler returns; Xlib's default handler would end the
    // process.
    XSync(display, False);
    XSetErrorHandler(previous);
    if (!image) return 0;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    // Keeps the low 24 bits: 0xFF112233 becomes 0x112233. The result 0 stands for a black pixel as
    // well as for a picture that could not be taken.
    return std::uint32_t(pixel & 0xFFFFFF);
}

bool HasState(SDL_Window* host, const char* state) {
    ::Window window;
    Display* display = DisplayOf(host, window);
    if (!display) return false;
    const auto states = Property(display, window, "_NET_WM_STATE", XA_ATOM);
    return std::find(states.begin(), states.end(), XInternAtom(display, state, False)) != states.end();
}

unsigned long ActiveWindow(SDL_Window* anyHost) {
    ::Window window;
    Display* display = DisplayOf(anyHost, window);
    if (!display) return 0;
    // This is the manager's view of which window is active; KeyboardFocus asks the X server
    // itself, and the two can differ for a while.
    const auto active = Property(display, DefaultRootWindow(display), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    return active.empty() ? 0 : active.front();
}

unsigned long KeyboardFocus(SDL_Window* anyHost) {
    ::Window window;
    Display* display = DisplayOf(anyHost, window);
    if (!display) return 0;
    ::Window focus = None;
    int revert;
    // The answer need not be a window of the program: it can also be the special values None (0)
    // or PointerRoot (1).
    XGetInputFocus(display, &focus, &revert);
    return focus;
}

namespace {

// The child of the root that holds `window`.
::Window TopOf(Display* display, ::Window window) {
    // Climbs parent by parent. For a client inside a manager's frame the path is client, frame,
    // root, and the frame is returned; an unframed window is returned itself. The root has no
    // parent, so starting from it gives 0, as does a nesting deeper than 16.
    const ::Window root = DefaultRootWindow(display);
    for (int depth = 0; depth < 16 && window != 0; ++depth) {
        ::Window rootReturn = 0, parent = 0;
        ::Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &rootReturn, &parent, &children, &count)) return 0;
        // Only the parent is of interest, but XQueryTree allocates the child list all the same.
        if (children) XFree(children);
        if (parent == root) return window;
        window = parent;
    }
    return 0;
}

} // namespace

bool ShowsAbove(SDL_Window* upper, SDL_Window* lower) {
    ::Window upperWindow, lowerWindow;
    Display* display = DisplayOf(upper, upperWindow);
    // The second call is made only to fill in lowerWindow; all requests below go over the upper
    // host's connection.
    if (!display || !DisplayOf(lower, lowerWindow)) return false;
    XSync(display, False);
    // Stacking order exists only among siblings, so both windows are first traced up to the root's
    // child that holds them. Two windows inside the same top window share one index and give
    // false.
    const ::Window upperTop = TopOf(display, upperWindow), lowerTop = TopOf(display, lowerWindow);
    ::Window rootReturn = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &rootReturn, &parent, &children, &count))
        return false;
    // Bottom first.
    long upperAt = -1, lowerAt = -1;
    for (unsigned int i = 0; i < count; ++i) {
        if (children[i] == upperTop) upperAt = long(i);
        if (children[i] == lowerTop) lowerAt = long(i);
    }
    if (children) XFree(children);
    // An index still at -1 means the window was not found among the root's children, for example
    // because TopOf gave 0; then neither is said to be above.
    return upperAt >= 0 && lowerAt >= 0 && upperAt > lowerAt;
}

// Shows at most one window at a time: each call first removes the one before. An empty rectangle
// therefore serves as the call that only cleans up, and returns 0.
unsigned long OtherClientWindow(const RECT& place) {
    // A connection of its own: to the server and the manager, another program.
    static Display* other = nullptr;
    static ::Window window = 0;
    if (window != 0) {
        XDestroyWindow(other, window);
        XSync(other, False);
        window = 0;
    }
    if (place.right <= place.left || place.bottom <= place.top) return 0;
    // Opened on first need and then kept open between calls, since closing the connection would
    // take the window with it.
    if (!other && !(other = XOpenDisplay(nullptr))) return 0;
    XSetWindowAttributes attributes{};
    attributes.background_pixel = WhitePixel(other, DefaultScreen(other));
    window = XCreateWindow(other, DefaultRootWindow(other), place.left, place.top,
                           unsigned(place.right - place.left), unsigned(place.bottom - place.top), 0,
                           CopyFromParent, InputOutput, CopyFromParent, CWBackPixel, &attributes);
    XSizeHints hints{};
    // Marks place and size as the user's choice, which window managers generally respect over
    // their own placement.
    hints.flags = USPosition | USSize;
    hints.x = place.left;
    hints.y = place.top;
    hints.width = place.right - place.left;
    hints.height = place.bottom - place.top;
    XSetWMNormalHints(other, window, &hints);
    XStoreName(other, window, "another program");
    XMapWindow(other, window);
    // After this the server knows the window, so its id can be used over another connection, as
    // ManagerCaughtUp does with the host's.
    XSync(other, False);
    return window;
}

RECT ManagerWorkArea() {
    Display* display = OpenDisplay();
    if (!display) return RECT{};
    // Read over a short-lived connection, so no host is needed and BottomPanel can poll it.
    const auto area = Property(display, DefaultRootWindow(display), "_NET_WORKAREA", XA_CARDINAL);
    XCloseDisplay(display);
    // The property holds four numbers for each desktop; only the first desktop's are used. With
    // fewer than four there is nothing to build a rectangle from.
    if (area.size() < 4) return RECT{};
    const auto at = [&](std::size_t i) { return LONG(area[i]); };
    // Turns x, y, width, height into edges: 60, 0, 1860, 1040 becomes left 60, top 0, right 1920,
    // bottom 1040.
    return RECT{at(0), at(1), at(0) + at(2), at(1) + at(3)};
}

// Replaces any panel shown earlier. True means the manager has taken the new panel into its work
// area, or, for a Height of 0 or less, that the old one has been removed; the removal is not
// waited for in the work area.
bool BottomPanel(int Height) {
    // A connection of its own, held while the panel shows: the panel is another program's.
    static Display* panel = nullptr;
    static ::Window window = 0;
    if (window != 0) {
        XDestroyWindow(panel, window);
        XSync(panel, False);
        window = 0;
    }
    if (Height <= 0) return true;
    if (!panel && !(panel = OpenDisplay())) return false;
    const int screen = DefaultScreen(panel);
    const int width = DisplayWidth(panel, screen), height = DisplayHeight(panel, screen);
    XSetWindowAttributes attributes{};
    attributes.background_pixel = BlackPixel(panel, screen);
    window =
        XCreateWindow(panel, DefaultRootWindow(panel), 0, height - Height, unsigned(width), unsigned(Height),
                      0, CopyFromParent, InputOutput, CopyFromParent, CWBackPixel, &attributes);
    const Atom type = XInternAtom(panel, "_NET_WM_WINDOW_TYPE", False);
    const Atom dock = XInternAtom(panel, "_NET_WM_WINDOW_TYPE_DOCK", False);
    // Type and struts are set before XMapWindow, so they are already there when the manager first
    // looks at the window. Format 32 data is passed as C longs, which an Atom matches in size.
    XChangeProperty(panel, window, type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dock), 1);
    // left, right, top, bottom, then the start and end of each strip along its edge.
    const long strut[12] = {0, 0, 0, Height, 0, 0, 0, 0, 0, 0, 0, width - 1};
    // On a screen 1920 wide with a Height of 40, the fourth value is 40 and the last two are 0 and
    // 1919: the strip covers the whole bottom edge, both ends included.
    XChangeProperty(panel, window, XInternAtom(panel, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
    // The older form of the same hint takes only the first four values, for managers that do not
    // read the partial one.
    XChangeProperty(panel, window, XInternAtom(panel, "_NET_WM_STRUT", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 4);
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = 0;
    hints.y = height - Height;
    hints.width = width;
    hints.height = Height;
    XSetWMNormalHints(panel, window, &hints);
    XStoreName(panel, window, "panel");
    XMapWindow(panel, window);
    XSync(panel, False);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The manager updates the work area in its own time, so it is polled. With a screen 1080 high
    // and a Height of 40 the wait ends once the bottom edge is 1040; after 10 seconds it gives up
    // and the panel stays up.
    while (std::chrono::steady_clock::now() < deadline) {
        const RECT work = ManagerWorkArea();
        if (work.bottom == height - Height) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// The command goes through the shell, so a caller has to quote what the shell would interpret.
// Only exit status 0 counts as success; a program that is not installed gives false.
bool Run(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// Makes the manager react to a fresh window and waits until each reaction shows. A manager that
// handles its events in order has by then worked through what was sent to it before.
bool ManagerCaughtUp(SDL_Window* anyHost, const TWait& until) {
    ::Window own;
    Display* display = DisplayOf(anyHost, own);
    if (!display) return false;
    // A small window in the screen's bottom-right corner, out of the way of the program's.
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int height = DisplayHeight(display, DefaultScreen(display));
    // On a 1920 by 1080 screen this is 1888, 1048 to 1920, 1080. OtherClientWindow keeps a single
    // window, so one that a caller had open through it is gone after this.
    const unsigned long other = OtherClientWindow(RECT{width - 32, height - 32, width, height});
    if (other == 0) return false;
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    const auto hasSkipPager = [&] {
        const auto states = Property(display, other, "_NET_WM_STATE", XA_ATOM);
        return std::find(states.begin(), states.end(),
                         XInternAtom(display, "_NET_WM_STATE_SKIP_PAGER", False)) != states.end();
    };
    // WM_STATE is set by the manager when it takes a window over, so its appearance shows that the
    // new window is managed. The property's type is the atom of the same name.
    bool done = until([&] { return !Property(display, other, "WM_STATE", wmState).empty(); });
    // Switching the state on and off again gives two separate round trips, each with a visible
    // result. The first failure leaves the remaining step out.
    for (const char* change : {"add", "remove"}) {
        if (!done) break;
        const bool wanted = std::string(change) == "add";
        // -i makes wmctrl take the window as a number, not as a title. If the command fails, the
        // wait is skipped.
        done = Run("wmctrl -i -r " + std::to_string(other) + " -b " + change + ",skip_pager") &&
               until([&] { return hasSkipPager() == wanted; });
    }
    // Reached on success and on failure alike, so the helper window does not stay on the screen.
    OtherClientWindow(RECT{});
    return done;
}

// Gives the name of the property's encoding and its text as UTF-8. Both stay empty when there is
// no X window or no such property.
TTextProperty TextProperty(SDL_Window* host, const char* name) {
    ::Window window;
    Display* display = DisplayOf(host, window);
    TTextProperty result;
    if (!display) return result;
    XSync(display, False);
    XTextProperty property{};
    if (!XGetTextProperty(display, window, &property, XInternAtom(display, name, False)) || !property.value)
        return result;
    if (char* type = XGetAtomName(display, property.encoding)) {
        result.Type = type;
        XFree(type);
    }
    // Built with the explicit length, so a zero byte inside the value does not cut the text short.
    const std::string bytes(reinterpret_cast<const char*>(property.value), property.nitems);
    if (result.Type == "STRING") {
        // Latin-1, one byte a character.
        for (unsigned char c : bytes) {
            if (c < 0x80) {
                result.Text += char(c);
            } else {
                // Code points 0x80 to 0xFF take two bytes in UTF-8: 0xE9 gives 0xC0 | 3 = 0xC3,
                // then 0x80 | 0x29 = 0xA9.
                result.Text += char(0xC0 | (c >> 6));
                result.Text += char(0x80 | (c & 0x3F));
            }
        }
    } else if (result.Type == "UTF8_STRING") {
        result.Text = bytes;
    } else {
        char** list = nullptr;
        int count = 0;
        // A positive result is the number of characters that could not be converted, with a list
        // still delivered; only negative values are errors. The list's strings are joined without
        // a separator.
        if (Xutf8TextPropertyToTextList(display, &property, &list, &count) >= Success && list) {
            for (int i = 0; i < count; ++i)
                result.Text += list[i];
            XFreeStringList(list);
        }
    }
    XFree(property.value);
    return result;
}

namespace {

// A path as a file URI: the bytes outside the unreserved set and "/" written as %XX.
std::string FileUri(const std::string& path) {
    std::string uri = "file://";
    const char* hex = "0123456789ABCDEF";
    // Works byte by byte, and unsigned, so that c >> 4 stays within the 16 digits. A space becomes
    // %20, and a two-byte UTF-8 character becomes two escapes, such as %C3%A9.
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-._~", c) != nullptr) {
            uri += char(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

// The window under the root point that says it takes drops (XdndAware), searched down from the root.
::Window DropTargetAt(Display* display, int x, int y) {
    const ::Window root = DefaultRootWindow(display);
    const Atom aware = XInternAtom(display, "XdndAware", False);
    ::Window window = root;
    for (int depth = 0; depth < 16; ++depth) {
        ::Window child = 0;
        int cx = 0, cy = 0;
        // Each pass goes down one level: the call names the child of `window` that contains the
        // point. The point stays in root coordinates because the root is the source each time. No
        // child means the bottom is reached without a taker.
        if (!XTranslateCoordinates(display, root, window, x, y, &cx, &cy, &child) || child == 0) return 0;
        window = child;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        // Only the presence of the property matters: its type is None when it is not set. The
        // value is not looked at.
        const bool says = XGetWindowProperty(display, window, aware, 0, 1, False, AnyPropertyType, &type,
                                             &format, &count, &remaining, &data) == Success &&
                          type != None;
        if (data) XFree(data);
        // The search stops at the first window that has the property, so an outer window wins over
        // one inside it.
        if (says) return window;
    }
    return 0;
}

} // namespace

// Path and point are captured by value, so the caller's may go away at once. The thread also holds
// `this`, so the object must stay where it is until the destructor has joined it.
TFileDrag::TFileDrag(const std::string& path, POINT at) : FThread([this, path, at] { Converse(path, at); }) {}

TFileDrag::~TFileDrag() {
    // There is no way to cut the conversation short: with a target that never answers, this can
    // wait out the 20 seconds that Converse allows.
    if (FThread.joinable()) FThread.join();
}

// Plays the source side of a drag and drop: enter, position, wait for the target's status, drop,
// hand over the data on request, wait for finished. It uses a connection of its own because it
// runs on its own thread. FState becomes 1 when the target reports the end, and 2 otherwise.
void TFileDrag::Converse(const std::string& path, POINT at) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        FState = 2;
        return;
    }
    const ::Window root = DefaultRootWindow(display);
    auto atom = [display](const char* name) { return XInternAtom(display, name, False); };
    const Atom enter = atom("XdndEnter"), position = atom("XdndPosition"), status = atom("XdndStatus"),
               drop = atom("XdndDrop"), finished = atom("XdndFinished"), leave = atom("XdndLeave"),
               selection = atom("XdndSelection"), copy = atom("XdndActionCopy"),
               uriList = atom("text/uri-list");
    // Never mapped: it exists to own the selection and to be the address that the target's replies
    // go to.
    const ::Window source = XCreateSimpleWindow(display, root, -10, -10, 1, 1, 0, 0, 0);
    // Puts the real pointer at the drop point, so a target that asks the server where the pointer
    // is gets the place the messages name.
    XWarpPointer(display, None, root, 0, 0, 0, 0, int(at.x), int(at.y));
    XSync(display, False);
    const ::Window target = DropTargetAt(display, int(at.x), int(at.y));
    auto send = [&](Atom type, long l1, long l2, long l3, long l4) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.display = display;
        event.xclient.window = target;
        event.xclient.message_type = type;
        event.xclient.format = 32;
        // The first value of each message is the source window, which tells the target whom to
        // answer.
        event.xclient.data.l[0] = long(source);
        event.xclient.data.l[1] = l1;
        event.xclient.data.l[2] = l2;
        event.xclient.data.l[3] = l3;
        event.xclient.data.l[4] = l4;
        // With an empty event mask the server delivers the event to the client that created the
        // target window.
        XSendEvent(display, target, False, NoEventMask, &event);
        XFlush(display);
    };
    int state = 2;
    if (target != 0) {
        // Ownership comes before the messages, since the target fetches the data by converting
        // this selection.
        XSetSelectionOwner(display, selection, source, CurrentTime);
        // The top byte carries protocol version 5. The lowest bit is clear, which says that the
        // types offered fit in the three values that follow; here there is just one.
        send(enter, 5L << 24, long(uriList), 0, 0);
        // Root x and y share one value: 300, 200 is packed as 300 * 65536 + 200 = 19661000. Both
        // have to be non-negative and fit in 16 bits.
        send(position, 0, (long(at.x) << 16) | long(at.y), CurrentTime, long(copy));
        // In a text/uri-list each line ends in CR LF, the last one too.
        const std::string list = FileUri(path) + "\r\n";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        bool dropped = false;
        while (std::chrono::steady_clock::now() < deadline && state == 2) {
            // XNextEvent would block on an empty queue and the deadline would never be checked, so
            // it is called only when something is waiting.
            if (!XPending(display)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            XEvent event{};
            XNextEvent(display, &event);
            // Only the first status is acted on, so the drop is sent once however many the target
            // sends. Bit 0 of the second value says whether it accepts; a refusal is answered with
            // leave, and the state stays 2.
            if (event.type == ClientMessage && event.xclient.message_type == status && !dropped) {
                dropped = true;
                if (event.xclient.data.l[1] & 1)
                    send(drop, 0, CurrentTime, 0, 0);
                else {
                    send(leave, 0, 0, 0, 0);
                    break;
                }
            } else if (event.type == SelectionRequest) {
                XSelectionRequestEvent& request = event.xselectionrequest;
                XEvent reply{};
                reply.xselection.type = SelectionNotify;
                reply.xselection.display = display;
                reply.xselection.requestor = request.requestor;
                reply.xselection.selection = request.selection;
                reply.xselection.target = request.target;
                reply.xselection.time = request.time;
                // None tells the requestor that the conversion was refused; it stays that way for
                // any target other than the URI list.
                reply.xselection.property = None;
                if (request.target == uriList) {
                    // Old clients may leave the property out; by convention the target's name then
                    // serves as the property.
                    const Atom property = request.property != None ? request.property : request.target;
                    // The data has to be in place before the notification goes out, because the
                    // requestor reads it as soon as that arrives.
                    XChangeProperty(display, request.requestor, property, uriList, 8, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(list.data()), int(list.size()));
                    reply.xselection.property = property;
                }
                XSendEvent(display, request.requestor, False, NoEventMask, &reply);
                XFlush(display);
            } else if (event.type == ClientMessage && event.xclient.message_type == finished) {
                state = 1;
            }
        }
    }
    XDestroyWindow(display, source);
    XCloseDisplay(display);
    // Written last, after the connection is closed, so a state other than the starting one means
    // the conversation is over.
    FState = state;
}

// Gives -1 when no connection could be made, to keep that apart from a true count of 0. Windows of
// other programs on the same display are counted too.
int ShownUnmanagedWindows() {
    Display* display = OpenDisplay();
    if (!display) return -1;
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    int shown = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes{};
            // Unmanaged windows are direct children of the root, so one level is enough. One pixel
            // in either direction is too small to count as shown.
            if (XGetWindowAttributes(display, children[i], &attributes) && attributes.override_redirect &&
                attributes.map_state == IsViewable && attributes.width > 1 && attributes.height > 1)
                ++shown;
        }
        if (children) XFree(children);
    }
    XCloseDisplay(display);
    return shown;
}

// ---- Another client's clipboard

namespace {

// Reads a property of any length and format, then deletes it. An absent property gives no bytes
// and the type None, while an empty one gives no bytes and its real type; Read depends on that
// difference.
std::vector<unsigned char> TakeProperty(Display* display, ::Window window, Atom property, Atom& type) {
    std::vector<unsigned char> bytes;
    long offset = 0;
    type = None;
    for (;;) {
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // Offset and length count 32-bit units, so each request brings up to 262144 * 4 bytes,
        // that is 1 MiB.
        if (XGetWindowProperty(display, window, property, offset, 1 << 18, False, AnyPropertyType, &type,
                               &format, &count, &after, &data) != Success)
            break;
        // Format 32 items arrive as C longs, so their size in memory is that of a long and not 4
        // bytes.
        const std::size_t unit = format == 32 ? sizeof(long) : std::size_t(format / 8);
        if (data) {
            bytes.insert(bytes.end(), data, data + count * unit);
            XFree(data);
        }
        if (after == 0 || type == None) break;
        // Back to 32-bit units: 1048576 items of format 8 move the offset by 262144. Only the last
        // part can be shorter, so the division leaves no remainder where another read follows.
        offset += long(count * std::size_t(format) / 32);
    }
    // In an incremental transfer this deletion asks the owner for the next piece, so it must not
    // happen before everything has been read.
    XDeleteProperty(display, window, property);
    XFlush(display);
    return bytes;
}

// Waits up to 20 s for an event Wanted picks on the connection.
bool AwaitEvent(Display* display, XEvent& event, const std::function<bool(const XEvent&)>& Wanted,
                const std::atomic<bool>& stop) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Events that are not wanted are taken off the queue and lost, so a caller must wait for
    // things in the order they arrive. Setting `stop` ends the wait early with false.
    while (std::chrono::steady_clock::now() < deadline && !stop) {
        while (XPending(display)) {
            XNextEvent(display, &event);
            if (Wanted(event)) return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

} // namespace

TClipboardPeer::~TClipboardPeer() {
    Stop();
}

void TClipboardPeer::Stop() {
    // The flag is lowered only after the join; lowered sooner, the running thread might miss it.
    // Without lowering it, the next thread would end at once.
    FStop = true;
    if (FThread.joinable()) FThread.join();
    FStop = false;
}

bool TClipboardPeer::Offer(const std::string& Target, std::string Data, std::size_t Piece,
                           int EndAfterPieces) {
    // One thread serves both offering and reading, so the earlier one has to be finished first:
    // assigning to a std::thread that is still joinable ends the program.
    Stop();
    // Reset before the thread starts, or the loop below could take the previous offer's result for
    // this one.
    FOfferState = 0;
    FThread = std::thread([this, Target, Data = std::move(Data), Piece, EndAfterPieces]() mutable {
        Serve(Target, std::move(Data), Piece, EndAfterPieces);
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Waits until Serve has settled ownership: 1 is owned, 2 is failed or ended. Once this returns
    // true, a paste elsewhere will find the data.
    while (FOfferState == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return FOfferState == 1;
}

// Owns the clipboard and answers requests until stopped, displaced by another owner, or ended on
// purpose through EndAfterPieces. Data up to Piece bytes goes out whole; more goes out in pieces,
// each sent when the requestor deletes the one before.
void TClipboardPeer::Serve(std::string Target, std::string Data, std::size_t Piece, int EndAfterPieces) {
    Display* display = OpenDisplay();
    if (!display) {
        FOfferState = 2;
        return;
    }
    const ::Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False),
               targets = XInternAtom(display, "TARGETS", False), incr = XInternAtom(display, "INCR", False),
               target = XInternAtom(display, Target.c_str(), False);
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    XSync(display, False);
    // XSetSelectionOwner reports no failure of its own, so the owner is asked for to find out.
    if (XGetSelectionOwner(display, clipboard) != window) {
        FOfferState = 2;
        XCloseDisplay(display);
        return;
    }
    FOfferState = 1;
    struct TOutgoing {
        ::Window Requestor;
        // Together with the requestor this identifies one transfer, so several can run side by
        // side.
        Atom Property;
        // Bytes of Data already written for this requestor.
        std::size_t Offset;
        // Data pieces written so far; the INCR announcement is not one of them.
        int Pieces;
    };
    std::vector<TOutgoing> outgoing;
    bool ended = false;
    // Until this moment requests stay in the queue unanswered, which makes the peer a slow owner;
    // after it they are answered in order.
    const auto answersFrom = std::chrono::steady_clock::now() + FAnswerDelay;
    while (!FStop && !ended) {
        if (std::chrono::steady_clock::now() < answersFrom || !XPending(display)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        // Another client has taken the clipboard, so there is nothing left to serve.
        if (event.type == SelectionClear) break;
        if (event.type == SelectionRequest) {
            const XSelectionRequestEvent& request = event.xselectionrequest;
            XEvent reply{};
            reply.xselection.type = SelectionNotify;
            reply.xselection.display = display;
            reply.xselection.requestor = request.requestor;
            reply.xselection.selection = request.selection;
            reply.xselection.target = request.target;
            reply.xselection.time = request.time;
            // Stays None, a refusal, unless one of the branches below has stored an answer.
            reply.xselection.property = None;
            const Atom property = request.property != None ? request.property : request.target;
            if (request.target == targets) {
                // The list of what can be asked for includes TARGETS itself.
                const Atom list[] = {targets, target};
                XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(list), 2);
                reply.xselection.property = property;
            } else if (request.target == target && Data.size() <= Piece) {
                XChangeProperty(display, request.requestor, property, target, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(Data.data()), int(Data.size()));
                reply.xselection.property = property;
            } else if (request.target == target) {
                const long size = long(Data.size());
                // The server reports deletions on the requestor's window only to clients that
                // asked for them. Asking before the announcement is written makes sure the first
                // deletion is not missed.
                XSelectInput(display, request.requestor, PropertyChangeMask);
                // The INCR type announces a transfer in pieces, with the total size as its value.
                // No data goes out until the requestor deletes this property.
                XChangeProperty(display, request.requestor, property, incr, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(&size), 1);
                outgoing.push_back({request.requestor, property, 0, 0});
                reply.xselection.property = property;
            }
            XSendEvent(display, request.requestor, False, NoEventMask, &reply);
            XFlush(display);
        } else if (event.type == PropertyNotify && event.xproperty.state == PropertyDelete) {
            for (auto it = outgoing.begin(); it != outgoing.end(); ++it) {
                if (it->Requestor != event.xproperty.window || it->Property != event.xproperty.atom) continue;
                // A negative value sets no limit. With 2, the third deletion ends the serving in
                // place of a third piece, so the requestor is left with an unfinished transfer;
                // with 0 it gets only the announcement.
                if (EndAfterPieces >= 0 && it->Pieces >= EndAfterPieces) {
                    ended = true;
                    break;
                }
                // With 10 bytes and a Piece of 4 the sizes are 4, 4, 2 and then 0; the empty piece
                // is how the requestor learns that the data is complete.
                const std::size_t n = std::min(Piece, Data.size() - it->Offset);
                XChangeProperty(display, it->Requestor, it->Property, target, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(Data.data() + it->Offset), int(n));
                XFlush(display);
                it->Offset += n;
                ++it->Pieces;
                // Erasing makes the iterator invalid; the break that follows leaves the loop
                // before it is used again.
                if (n == 0) outgoing.erase(it);
                break;
            }
        }
    }
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    FOfferState = 2;
}

// Returns at once; the caller polls ReadResult. The fields are reset after Stop, when no thread
// can be writing them.
void TClipboardPeer::StartReading(const std::string& Target) {
    Stop();
    FReadState = 0;
    FPiecesRead = 0;
    FRead.clear();
    FThread = std::thread([this, Target] { Read(Target); });
}

std::optional<std::string> TClipboardPeer::ReadResult() const {
    // The text is looked at only in state 1, which Read sets after its last write to FRead. No
    // value means still reading or failed alike.
    if (FReadState != 1) return std::nullopt;
    return FRead;
}

void TClipboardPeer::Read(std::string Target) {
    Display* display = OpenDisplay();
    if (!display) {
        FReadState = 2;
        return;
    }
    const ::Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, 0);
    // Chosen before the request, so that the arrival of each piece in an incremental transfer is
    // reported.
    XSelectInput(display, window, PropertyChangeMask);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False),
               incr = XInternAtom(display, "INCR", False),
               target = XInternAtom(display, Target.c_str(), False),
               property = XInternAtom(display, "PEER_DATA", False);
    XConvertSelection(display, clipboard, target, property, window, CurrentTime);
    XFlush(display);
    XEvent event;
    int state = 2;
    // The owner answers with SelectionNotify; a property of None in it means that it cannot
    // deliver this target.
    if (AwaitEvent(
            display, event, [&](const XEvent& E) { return E.type == SelectionNotify; }, FStop) &&
        event.xselection.property != None) {
        Atom type = None;
        // If the owner announced INCR, the deletion inside TakeProperty is also what starts the
        // flow of pieces.
        std::vector<unsigned char> bytes = TakeProperty(display, window, property, type);
        if (type != incr) {
            FRead.assign(bytes.begin(), bytes.end());
            state = 1;
        } else {
            for (;;) {
                // Each piece gets its own 20 seconds, so a long transfer may take longer in total
                // as long as it keeps moving.
                const bool news = AwaitEvent(
                    display, event,
                    [&](const XEvent& E) {
                        // The deletions made by TakeProperty are reported as well; only new values
                        // mean that a piece has come.
                        return E.type == PropertyNotify && E.xproperty.atom == property &&
                               E.xproperty.state == PropertyNewValue;
                    },
                    FStop);
                if (!news) break;
                bytes = TakeProperty(display, window, property, type);
                // An event can be left over from a value already taken. Then the property is gone,
                // which must not be mistaken for the empty piece that ends the transfer.
                if (type == None) continue;
                if (bytes.empty()) {
                    state = 1;
                    break;
                }
                // The closing empty piece is not counted: 10 bytes in pieces of 4 give 3.
                ++FPiecesRead;
                FRead.append(bytes.begin(), bytes.end());
            }
        }
    }
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    // Set once FRead is complete. After a timeout or a stop the state is 2, and ReadResult keeps
    // back whatever part had arrived.
    FReadState = state;
}

} // namespace x_probe
