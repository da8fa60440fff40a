// Kept out of unity batches: the X headers' macros must not reach the other test files.
#include "tests/source/process/ShownWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

namespace shown_windows_detail {

// Xlib's default handler ends the process on an error; returning instead lets the failed call
// report it through its own result.
int PassOver(::Display*, XErrorEvent*) {
    return 0;
}

// A connection whose errors (a window gone while it is asked about) are passed over while it lasts.
class TConnection {
public:
    // Gives up after 50 tries 20 ms apart, about a second of waiting; Get() is then null and must
    // be checked before use.
    explicit TConnection(const std::string& Name) {
        // A busy server turns a connection away now and then: it is asked again.
        for (int attempt = 0; attempt < 50 && FDisplay == nullptr; ++attempt) {
            FDisplay = XOpenDisplay(Name.c_str());
            if (FDisplay == nullptr) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // The handler belongs to the whole process, not to this display, so overlapping
        // connections must end in reverse order to restore the right one.
        FPrevious = XSetErrorHandler(&PassOver);
    }
    ~TConnection() {
        if (FDisplay != nullptr) {
            // Brings in errors still on their way while PassOver is in place; the former handler
            // returns only after the close.
            XSync(FDisplay, False);
            XCloseDisplay(FDisplay);
        }
        XSetErrorHandler(FPrevious);
    }
    TConnection(const TConnection&) = delete;
    TConnection& operator=(const TConnection&) = delete;
    ::Display* Get() const { return FDisplay; }

private:
    ::Display* FDisplay = nullptr;
    int (*FPrevious)(::Display*, XErrorEvent*) = nullptr;
};

std::string NameOf(::Display* Display, ::Window Window) {
    const Atom netName = XInternAtom(Display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(Display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    std::string name;
    // The length counts 32-bit units, so up to 262144 bytes are read. A property of another type
    // also gives Success, but without data, hence the checks on type and format.
    if (XGetWindowProperty(Display, Window, netName, 0, 65536, False, utf8, &type, &format, &count, &left,
                           &data) == Success &&
        data != nullptr && type == utf8 && format == 8)
        name.assign(reinterpret_cast<const char*>(data), count);
    if (data != nullptr) XFree(data);
    if (!name.empty()) return name;
    char* plain = nullptr;
    if (XFetchName(Display, Window, &plain) && plain != nullptr) name = plain;
    if (plain != nullptr) XFree(plain);
    return name;
}

void Walk(::Display* Display, ::Window Window, std::vector<TShownWindow>& Shown) {
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(Display, Window, &root, &parent, &children, &count)) return; // gone meanwhile
    // Only a viewable window's children can be viewable.
    std::vector<::Window> viewable;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(Display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        // Unnamed windows are kept as well, since a named one may lie below them.
        viewable.push_back(children[i]);
        if (std::string name = NameOf(Display, children[i]); !name.empty())
            Shown.push_back({children[i], std::move(name)});
    }
    // The list is freed before the descent, which needs only the copied ids, so no level holds its
    // list while deeper ones are walked.
    if (children != nullptr) XFree(children);
    // A level is listed in full before the next: with A and B below the root and C inside A, the
    // order is A, B, C.
    for (::Window child : viewable)
        Walk(Display, child, Shown);
}

} // namespace shown_windows_detail

std::vector<TShownWindow> ShownWindows(const std::string& Display) {
    using namespace shown_windows_detail;
    TConnection connection(Display);
    std::vector<TShownWindow> shown;
    if (connection.Get() != nullptr) Walk(connection.Get(), DefaultRootWindow(connection.Get()), shown);
    return shown;
}

TKeyboardHolders KeyboardHolders(const std::string& Display) {
    using namespace shown_windows_detail;
    TConnection connection(Display);
    TKeyboardHolders holders;
    ::Display* display = connection.Get();
    // An unreachable server gives zeros, the same as no focus and no active window.
    if (display == nullptr) return holders;
    ::Window focus = None;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    holders.Focus = focus;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    // One 32-bit unit is one window id. Xlib hands format 32 data over as longs, even where a long
    // has 64 bits, so it is read as unsigned long.
    if (XGetWindowProperty(display, DefaultRootWindow(display),
                           XInternAtom(display, "_NET_ACTIVE_WINDOW", False), 0, 1, False, XA_WINDOW, &type,
                           &format, &count, &left, &data) == Success &&
        data != nullptr && format == 32 && count == 1)
        holders.Active = *reinterpret_cast<const unsigned long*>(data);
    if (data != nullptr) XFree(data);
    return holders;
}
