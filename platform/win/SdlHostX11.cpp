// Kept out of unity batches: the X headers define macros (None, Bool, Status…) other files must not see.
#include "platform/win/SdlHostX11.h"

#include "platform/gdi/Surface.h"
#include "platform/win/DisplayLoss.h"
#include "platform/win/HostKeyWatch.h"
#include "platform/win/IBusForwardedKey.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <csignal>
#include <cstring>

#include <string>
#include <vector>

namespace olva::win {

namespace sdl_host_x11_detail {

SDL_SYSWM_TYPE SubsystemOf(SDL_Window* window, Display*& display) {
    SDL_SysWMinfo info;
    // SDL reads this version before it fills the rest and refuses the query when it is not set, so
    // it must come first.
    SDL_VERSION(&info.version);
    display = nullptr;
    // `display` is already null here, and it becomes non-null only for X11. Callers can therefore
    // test it alone, whatever the subsystem returned.
    if (!window || !SDL_GetWindowWMInfo(window, &info)) return SDL_SYSWM_UNKNOWN;
    if (info.subsystem == SDL_SYSWM_X11) display = info.info.x11.display;
    return info.subsystem;
}

// Reading properties of windows that may have gone meanwhile: X errors are caught, not fatal.
int IgnoreErrors(Display*, XErrorEvent*) {
    // Xlib ignores the value. Returning at all is what matters, since the default handler would
    // end the process.
    return 0;
}

// The handler of a lost display connection before ours (the library's own, which ends the process).
XIOErrorHandler LostDisplayHandlerBefore = nullptr;

// The connection is gone and the library ends the process once this returns: the work that must reach
// the disk is done first, then the handler before ours has its say (and ends the process).
int DisplayLost(Display* display) {
    RunDisplayLossActions();
    // The comparison with this very function guards against a handler that would call itself
    // without end.
    if (LostDisplayHandlerBefore != nullptr && LostDisplayHandlerBefore != &DisplayLost)
        return LostDisplayHandlerBefore(display);
    return 0;
}

// Returns the items of a 32-bit property of exactly the given type. A missing property, another
// type or format, and a window that is gone all give an empty list, so callers can't tell these
// cases apart.
std::vector<unsigned long> Property(Display* display, ::Window window, const char* name, Atom type) {
    std::vector<unsigned long> values;
    // With True the atom is only looked up, not created. A name nobody has interned can't be a
    // property of a window, so None ends the search without asking about the window.
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None) return values;
    Atom actualType;
    int format;
    unsigned long count, remaining;
    unsigned char* data = nullptr;
    // Errors arrive later than the requests that caused them. This first sync lets those of
    // earlier requests reach the handler that was in place for them, before it is swapped out.
    XSync(display, False);
    auto* previous = XSetErrorHandler(&IgnoreErrors);
    // Offset and length count 32-bit units, so at most 1024 items are read from the start; what a
    // longer property still holds is only counted in `remaining`.
    const int status = XGetWindowProperty(display, window, atom, 0, 1024, False, type, &actualType, &format,
                                          &count, &remaining, &data);
    XSync(display, False);
    XSetErrorHandler(previous);
    // Xlib hands out format 32 items as longs, which take 8 bytes each on 64-bit Linux. Reading
    // them as 32-bit integers would yield wrong values there.
    if (status == Success && data && format == 32 && actualType == type) {
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        values.assign(items, items + count);
    }
    // Freed outside the check above, because Xlib may have allocated a buffer even when the type
    // or format did not fit.
    if (data) XFree(data);
    return values;
}

// The X window of a host window on the X server, with its display; false on other hosts.
bool XWindowOf(SDL_Window* window, Display*& display, ::Window& xwindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // On this return neither output has been written, and callers pass them in uninitialised, so
    // they must look at the result before using either.
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return display != nullptr;
}

} // namespace sdl_host_x11_detail

// Gives the socket of the X connection, or -1 when the window has no X11 display. The descriptor
// stays Xlib's own and must not be closed by the caller.
int HostDisplayDescriptor(SDL_Window* window) {
    Display* display;
    sdl_host_x11_detail::SubsystemOf(window, display);
    return display ? ConnectionNumber(display) : -1;
}

// Asks the server in a round trip, so the answer is the pointer of this moment and not that of the
// last event handled. The coordinates are those of the root window.
bool HostPointerNow(SDL_Window* window, THostPointer& pointer) {
    Display* display;
    sdl_host_x11_detail::SubsystemOf(window, display);
    if (!display) return false;
    ::Window root, child;
    int windowX, windowY;
    unsigned int buttons;
    // The call is false when the pointer is on another screen than this root. X and Y may have
    // been overwritten by then, while FirstButtonDown keeps its old value.
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &pointer.X, &pointer.Y, &windowX,
                       &windowY, &buttons))
        return false;
    pointer.FirstButtonDown = (buttons & Button1Mask) != 0;
    return true;
}

// Translates the window's own corner (0,0) to the root, which takes in a manager's frame however
// deep the window sits in it. With a frame at (100,100) and the window at (4,24) inside it, the
// result is (104,124).
bool HostPositionNow(SDL_Window* window, int& x, int& y) {
    Display* display;
    ::Window xwindow;
    if (!sdl_host_x11_detail::XWindowOf(window, display, xwindow)) return false;
    ::Window child;
    // No sync is needed before the handler goes back: the translation waits for its reply, so an
    // error it causes arrives while this one is still installed.
    auto* previous = XSetErrorHandler(&sdl_host_x11_detail::IgnoreErrors);
    const Bool translated =
        XTranslateCoordinates(display, xwindow, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    XSetErrorHandler(previous);
    return translated != False;
}

// ReparentNotify counts as well, because a manager that puts the window into a frame can move it
// on the screen. SDL delivers such raw X events only while SDL_SYSWMEVENT is enabled.
bool HostEventConfigures(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const int type = event.syswm.msg->msg.x11.event.type;
    return type == ConfigureNotify || type == ReparentNotify;
}

// On false `choosesCharacters` is left as it was; HostKeyPressOf, in contrast, clears its output
// first.
bool HostKeyEventOf(const SDL_Event& event, bool& choosesCharacters) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    // A copy, since the event is const and XLookupKeysym takes a non-const pointer.
    XEvent x = event.syswm.msg->msg.x11.event;
    if (x.type != KeyPress && x.type != KeyRelease) return false;
    // Index 0 is the symbol of the key with no modifier applied, so the key is recognised by
    // itself even while Shift or another modifier is held.
    const KeySym key = XLookupKeysym(&x.xkey, 0);
    choosesCharacters = key == XK_ISO_Level3_Shift || key == XK_ISO_Level5_Shift || key == XK_Mode_switch;
    return true;
}

// Tells whether a key press would yield a printable character. The result is true for each X11 key
// press, even one that types nothing; releases and other events give false.
bool HostKeyPressOf(const SDL_Event& event, bool& typesText) {
    typesText = false;
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    XEvent x = event.syswm.msg->msg.x11.event;
    if (x.type != KeyPress) return false;
    char bytes[8];
    KeySym key = NoSymbol;
    // Applies the modifiers held at the press. When no byte comes back, the symbol decides below:
    // the euro sign, 0x20AC, lies between 0x100 and 0xFDFF and counts as text, while the left
    // arrow, 0xFF51, does not.
    const int length = XLookupString(&x.xkey, bytes, sizeof bytes, &key, nullptr);
    if (length > 0) {
        // Control characters come back as bytes too and must not count: Ctrl+A gives 0x01, Return
        // 0x0D and Delete 0x7F, whereas the letter a gives 0x61 and passes.
        const auto first = static_cast<unsigned char>(bytes[0]);
        typesText = first >= 0x20 && first != 0x7F;
    } else {
        // Characters beyond Latin-1: Unicode key symbols and the legacy ones below the function keys.
        typesText = (key & 0xFF000000) == 0x01000000 || (key >= 0x100 && key < 0xFE00);
    }
    return true;
}

namespace sdl_host_x11_detail {
// The X key press or release an SDL event carries, with its key symbol as the key's own map gives it.
bool X11KeyOf(const SDL_Event& event, XEvent& x, KeySym& symbol) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    x = event.syswm.msg->msg.x11.event;
    if (x.type != KeyPress && x.type != KeyRelease) return false;
    char bytes[8];
    symbol = NoSymbol;
    // Only the symbol is wanted and the bytes are dropped. Unlike the lookup in HostKeyEventOf,
    // this one follows the event's modifiers, so Shift with the a key gives the symbol of the
    // capital letter.
    XLookupString(&x.xkey, bytes, sizeof bytes, &symbol, nullptr);
    return true;
}
} // namespace sdl_host_x11_detail

// Describes a key in the form IBus takes, where a release is a bit in the state and not a separate
// event type.
bool HostKeyOf(const SDL_Event& event, THostKey& key) {
    XEvent x{};
    KeySym symbol = NoSymbol;
    if (!sdl_host_x11_detail::X11KeyOf(event, x, symbol)) return false;
    key.Symbol = std::uint32_t(symbol);
    // X key codes are the kernel's codes plus 8: the a key is 38 in X and 30 here. The test keeps
    // a code below 8 from wrapping round to a huge unsigned number.
    key.Code = x.xkey.keycode >= 8 ? x.xkey.keycode - 8 : 0;
    // X reports the modifiers as they were just before the event, so the press of a Shift key does
    // not yet carry the Shift bit, while its release still does.
    key.State = std::uint32_t(x.xkey.state) | (x.type == KeyRelease ? IBusReleaseMask : 0u);
    return true;
}

bool HostWatchedKeyOf(const SDL_Event& event, THostKeyEvent& key) {
    XEvent x{};
    KeySym symbol = NoSymbol;
    if (!sdl_host_x11_detail::X11KeyOf(event, x, symbol)) return false;
    key.Pressed = x.type == KeyPress;
    key.Symbol = std::uint32_t(symbol);
    // The X key code as it stands, without the 8 that HostKeyOf takes off, so the two codes must
    // not be compared directly.
    key.Code = x.xkey.keycode;
    key.State = std::uint32_t(x.xkey.state);
    key.Time = std::uint32_t(x.xkey.time);
    char text[8] = {};
    // The count returned includes the closing zero byte, so only a value above 1 means there is a
    // character. Zero stands for a symbol without one and a negative value for a buffer too small.
    key.Text = xkb_keysym_to_utf8(xkb_keysym_t(symbol), text, sizeof text) > 1 ? text : "";
    char name[64] = {};
    // Here the count leaves out the closing zero byte, so above 0 is enough; an invalid symbol
    // gives -1 and thus an empty name.
    key.Name = xkb_keysym_get_name(xkb_keysym_t(symbol), name, sizeof name) > 0 ? name : "";
    return true;
}

// SDL owns the message an event points to and reuses its storage for later events, so whoever
// keeps an event beyond its handling needs this copy. It works for messages of any subsystem and
// gives null for other events.
std::shared_ptr<SDL_SysWMmsg> HostMessageCopy(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr) return nullptr;
    return std::make_shared<SDL_SysWMmsg>(*event.syswm.msg);
}

bool HostEventIsAbout(const SDL_Event& event, SDL_Window* window) {
    Display* display;
    ::Window xwindow;
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11 ||
        !sdl_host_x11_detail::XWindowOf(window, display, xwindow))
        return false;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    // In these two types the first window field is the one the event was reported to, which can be
    // a parent. The window that really moved or changed parent is in a field of its own, so a
    // frame's own ConfigureNotify does not count as the window's.
    switch (x.type) {
    case ConfigureNotify:
        return x.xconfigure.window == xwindow;
    case ReparentNotify:
        return x.xreparent.window == xwindow;
    default:
        return x.xany.window == xwindow;
    }
}

// Moves and sizes the X window directly, without SDL. Width and height must be above zero, because
// X answers a zero size with an error and no handler is installed here to catch it.
bool HostPlaceUnshown(SDL_Window* window, int x, int y, int width, int height) {
    Display* display;
    ::Window xwindow;
    if (!sdl_host_x11_detail::XWindowOf(window, display, xwindow)) return false;
    XMoveResizeWindow(display, xwindow, x, y, unsigned(width), unsigned(height));
    // Waits until the server has carried out the move, so that whatever the caller asks next
    // already sees the new place.
    XSync(display, False);
    return true;
}

bool HostStateNow(SDL_Window* window, THostState& state) {
    using namespace sdl_host_x11_detail;
    Display* display;
    ::Window xwindow;
    if (!XWindowOf(window, display, xwindow)) return false;
    // Cleared first because Hidden is only ever OR-ed into below; a value left by the caller would
    // otherwise stick.
    state = THostState{};
    bool vertical = false, horizontal = false;
    // These atoms are created when absent, so none of them is None and the comparisons below are
    // always against real values.
    const Atom hidden = XInternAtom(display, "_NET_WM_STATE_HIDDEN", False);
    const Atom maximizedVertical = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    const Atom maximizedHorizontal = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    for (unsigned long value : Property(display, xwindow, "_NET_WM_STATE", XA_ATOM)) {
        const Atom atom = Atom(value);
        state.Hidden |= atom == hidden;
        vertical |= atom == maximizedVertical;
        horizontal |= atom == maximizedHorizontal;
    }
    // The two directions are separate states, and a window stretched in only one of them is not
    // maximized.
    state.Maximized = vertical && horizontal;
    // A manager that keeps to the older conventions only says so in the window's state property.
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    // This property has its own name as its type, so the same atom serves as both. The first item
    // is the state, and a window no manager has touched gives an empty list.
    const std::vector<unsigned long> iconic = Property(display, xwindow, "WM_STATE", wmState);
    state.Hidden |= !iconic.empty() && iconic[0] == IconicState;
    return true;
}

THostManager HostWindowManager(SDL_Window* window) {
    using namespace sdl_host_x11_detail;
    Display* display;
    const SDL_SYSWM_TYPE subsystem = SubsystemOf(window, display);
    // Returned before the display is looked at, because SubsystemOf leaves it null for Wayland too
    // and the next test would take that for a driver without windows.
    if (subsystem == SDL_SYSWM_WAYLAND) return THostManager{true, true}; // the compositor manages
    THostManager manager;
    if (!display) return manager; // a driver without windows on a screen
    const ::Window root = DefaultRootWindow(display);
    // A manager that follows the desktop conventions names a window of its own that names itself back;
    // an older one at least owns the screen's manager selection.
    const auto check = Property(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    // A manager that ended without tidying up leaves its window's number on the root. Reading the
    // property back from that window then gives nothing or another number, so a stale entry does
    // not count as a running manager.
    const bool conventional =
        !check.empty() && Property(display, check[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW) == check;
    // The selection is named after the screen: screen 0 gives WM_S0.
    const std::string selection = "WM_S" + std::to_string(DefaultScreen(display));
    const Atom selectionAtom = XInternAtom(display, selection.c_str(), False);
    manager.Runs = conventional || XGetSelectionOwner(display, selectionAtom) != None;
    if (conventional) {
        const Atom moveResize = XInternAtom(display, "_NET_WM_MOVERESIZE", False);
        for (unsigned long supported : Property(display, root, "_NET_SUPPORTED", XA_ATOM))
            if (Atom(supported) == moveResize) manager.MovesAndSizes = true;
    }
    return manager;
}

namespace sdl_host_x11_detail {

// The title in Latin-1, one byte a character; false when a character has no place there (or the text is
// no UTF-8).
bool ToLatin1(const std::string& utf8, std::string& latin1) {
    // On a false return this holds only the characters converted up to then and must not be used;
    // HostSetTitle goes back to the UTF-8 text in that case.
    latin1.clear();
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            latin1 += char(c);
            continue;
        }
        // Two-byte sequences C2 80..C3 BF hold U+0080..U+00FF.
        if ((c != 0xC2 && c != 0xC3) || i + 1 >= utf8.size()) return false;
        const auto next = static_cast<unsigned char>(utf8[i + 1]);
        if ((next & 0xC0) != 0x80) return false;
        // The low two bits of the first byte become the top two of the result. For é, C3 A9, that
        // is 0xC0 | 0x29 = 0xE9.
        latin1 += char(((c & 0x03) << 6) | (next & 0x3F));
        // Steps over the second byte of the pair, which has just been used.
        ++i;
    }
    return true;
}

} // namespace sdl_host_x11_detail

// Writes the title twice: as UTF-8 in the newer properties, and in the older name properties as
// Latin-1 when it fits or else as compound text. Managers that know only the older ones thus still
// show it.
void HostSetTitle(SDL_Window* window, const std::string& title) {
    using namespace sdl_host_x11_detail;
    Display* display;
    ::Window xwindow;
    if (!XWindowOf(window, display, xwindow)) return;
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    for (const char* name : {"_NET_WM_NAME", "_NET_WM_ICON_NAME"})
        XChangeProperty(display, xwindow, XInternAtom(display, name, False), utf8, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(title.data()), int(title.size()));
    // Declared outside the branch because `text.value` may point into it, and it must live until
    // both names have been set.
    std::string latin1;
    XTextProperty text{};
    // Tells memory Xlib allocated from memory that belongs to `latin1`; only the former may go to
    // XFree.
    bool made = false;
    if (ToLatin1(title, latin1)) {
        text.value = reinterpret_cast<unsigned char*>(latin1.data());
        text.encoding = XA_STRING;
        text.format = 8;
        text.nitems = latin1.size();
    } else {
        char* list[] = {const_cast<char*>(title.c_str())};
        // A positive result counts the characters that could not be converted and the text is
        // still usable, so it passes with Success, which is 0. Only negative values are failures.
        made = Xutf8TextListToTextProperty(display, list, 1, XCompoundTextStyle, &text) >= Success &&
               text.value != nullptr;
    }
    if (text.value != nullptr) {
        XSetWMName(display, xwindow, &text);
        XSetWMIconName(display, xwindow, &text);
    }
    if (made) XFree(text.value);
    // The requests above are merely queued. Without the flush they could wait in the client's
    // buffer until something else happens to send it.
    XFlush(display);
}

// Builds the single list that _NET_WM_ICON takes: for each picture its width, its height and then
// its pixels row by row. A 16x16 picture takes 2 + 256 = 258 entries, and the next follows
// directly. Null pictures are skipped.
std::vector<unsigned long> HostIconOf(const std::vector<std::shared_ptr<TSurface>>& pictures) {
    std::vector<unsigned long> icon;
    for (const std::shared_ptr<TSurface>& picture : pictures) {
        if (!picture) continue;
        icon.push_back(static_cast<unsigned long>(picture->Width()));
        icon.push_back(static_cast<unsigned long>(picture->Height()));
        for (int y = 0; y < picture->Height(); ++y)
            for (int x = 0; x < picture->Width(); ++x)
                icon.push_back(picture->Pixel(x, y));
    }
    return icon;
}

void HostSetIdentity(SDL_Window* window, const THostIdentity& identity) {
    using namespace sdl_host_x11_detail;
    Display* display;
    ::Window xwindow;
    if (!XWindowOf(window, display, xwindow)) return;
    if (!identity.Id.empty()) {
        // Local copies, because XClassHint wants pointers to writable characters and the identity
        // is const.
        std::string name = identity.Name, id = identity.Id;
        // The order is instance name, then class, so Id becomes the class part of WM_CLASS, and
        // the same Id goes into the two desktop properties below.
        XClassHint hint{name.data(), id.data()};
        XSetClassHint(display, xwindow, &hint);
        const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
        XChangeProperty(display, xwindow, XInternAtom(display, "_GTK_APPLICATION_ID", False), utf8, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(id.data()), int(id.size()));
        XChangeProperty(display, xwindow, XInternAtom(display, "_KDE_NET_WM_DESKTOP_FILE", False), utf8, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(id.data()), int(id.size()));
    }
    // An empty icon leaves the one set earlier in place; it does not remove it.
    if (!identity.Icon.empty())
        // Format 32 properties are handed to the library as longs, whatever their width.
        XChangeProperty(display, xwindow, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(identity.Icon.data()),
                        int(identity.Icon.size()));
    XFlush(display);
}

bool HostCanShape(SDL_Window* window) {
    Display* display;
    ::Window xwindow;
    if (!sdl_host_x11_detail::XWindowOf(window, display, xwindow)) return false;
    int eventBase = 0, errorBase = 0;
    // The two bases are required by the call but not used; only whether the server has the
    // extension matters.
    return XShapeQueryExtension(display, &eventBase, &errorBase);
}

// A null `rects` and an empty list mean opposite things: null takes the shape away and the whole
// window shows again, while a list with no rectangles leaves nothing of it visible.
bool HostSetShape(SDL_Window* window, const std::vector<RECT>* rects) {
    Display* display;
    ::Window xwindow;
    if (!sdl_host_x11_detail::XWindowOf(window, display, xwindow) || !HostCanShape(window)) return false;
    if (!rects) {
        XShapeCombineMask(display, xwindow, ShapeBounding, 0, 0, None, ShapeSet);
    } else {
        std::vector<XRectangle> shape;
        shape.reserve(rects->size());
        // Empty or inverted rectangles are dropped, since a negative width would turn into a large
        // unsigned short. Dropping them keeps the order of the rest. A RECT of (10,5)-(30,25)
        // becomes x 10, y 5 and a size of 20 by 20.
        for (const RECT& r : *rects)
            if (r.right > r.left && r.bottom > r.top)
                shape.push_back(XRectangle{short(r.left), short(r.top),
                                           static_cast<unsigned short>(r.right - r.left),
                                           static_cast<unsigned short>(r.bottom - r.top)});
        // The banded rectangles come sorted by rows, then columns, without overlaps.
        XShapeCombineRectangles(display, xwindow, ShapeBounding, 0, 0, shape.data(), int(shape.size()),
                                ShapeSet, YXBanded);
    }
    XFlush(display);
    return true;
}

void HostSetDialogOf(SDL_Window* window, SDL_Window* owner, bool modal, bool utility) {
    using namespace sdl_host_x11_detail;
    Display* display;
    ::Window xwindow, ownerWindow;
    Display* ownerDisplay;
    if (!XWindowOf(window, display, xwindow)) return;
    // An owner without an X window is treated like none. The hint is then deleted, so a window
    // that loses its owner does not stay tied to the former one.
    if (owner && XWindowOf(owner, ownerDisplay, ownerWindow))
        XSetTransientForHint(display, xwindow, ownerWindow);
    else
        XDeleteProperty(display, xwindow, XA_WM_TRANSIENT_FOR);
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dialog =
        XInternAtom(display, utility ? "_NET_WM_WINDOW_TYPE_UTILITY" : "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(display, xwindow, type, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dialog), 1);
    // The states SDL set stay; only the modal one follows the window. (An unmapped window writes its
    // states itself; the manager reads them when it maps.)
    const Atom modalState = XInternAtom(display, "_NET_WM_STATE_MODAL", False);
    // The property is replaced as a whole, so the present states are read first and written back.
    // Leaving the modal one out and adding it again at most once keeps repeated calls from piling
    // up duplicates.
    std::vector<Atom> states;
    for (unsigned long state : Property(display, xwindow, "_NET_WM_STATE", XA_ATOM))
        if (Atom(state) != modalState) states.push_back(Atom(state));
    if (modal) states.push_back(modalState);
    XChangeProperty(display, xwindow, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(states.data()),
                    int(states.size()));
    XFlush(display);
}

namespace sdl_host_x11_detail {

// The window of the root's children that holds `xwindow`: the manager's frame, or the window itself.
bool TopOf(Display* display, ::Window xwindow, ::Window& top) {
    // Climbs from parent to parent until the next one is the root. For a window inside a holder
    // inside a frame, `top` goes window, holder, frame. Windows can vanish during the climb, so
    // callers install IgnoreErrors first.
    const ::Window root = DefaultRootWindow(display);
    top = xwindow;
    // Bounds the climb at 16 levels; a deeper tree counts as a failure.
    for (int depth = 0; depth < 16; ++depth) {
        ::Window rootReturn, parent;
        ::Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, top, &rootReturn, &parent, &children, &count)) return false;
        // Only the parent is wanted, but Xlib allocates the list of children with each query and
        // it has to be freed.
        if (children) XFree(children);
        // A parent of 0 means `top` is the root itself, above which there is nothing.
        if (parent == root || parent == 0) return true;
        top = parent;
    }
    return false;
}

} // namespace sdl_host_x11_detail

// Puts the windows directly below `above`, the first of them topmost. They are looked up among the
// root's children by their own numbers, with no search for a frame, so they must be direct
// children of the root.
bool HostStackBelow(const std::vector<SDL_Window*>& windows, SDL_Window* above) {
    using namespace sdl_host_x11_detail;
    Display* display;
    ::Window aboveWindow, sibling;
    if (windows.empty() || !XWindowOf(above, display, aboveWindow)) return false;
    std::vector<::Window> popups;
    for (SDL_Window* window : windows) {
        Display* popupDisplay;
        ::Window xwindow;
        if (XWindowOf(window, popupDisplay, xwindow) && popupDisplay == display) popups.push_back(xwindow);
    }
    XSync(display, False);
    auto* previous = XSetErrorHandler(&IgnoreErrors);
    // A framed window is not itself a child of the root, so the stacking is done against its
    // frame.
    bool done = TopOf(display, aboveWindow, sibling);
    ::Window rootReturn, parent;
    ::Window* children = nullptr;
    unsigned int count = 0;
    if (done && XQueryTree(display, DefaultRootWindow(display), &rootReturn, &parent, &children, &count)) {
        // The root's children, bottom first: those right below the sibling must be the popups, top one first.
        std::size_t at = 0;
        while (at < count && children[at] != sibling)
            ++at;
        // With children P2, P1, F from the bottom and popups {P1, P2} below F, `at` is 2, and the
        // loop finds P1 at index 1 and P2 at index 0. The size test keeps the index from running
        // below zero.
        bool inPlace = at < count && at >= popups.size();
        for (std::size_t i = 0; inPlace && i < popups.size(); ++i)
            inPlace = children[at - 1 - i] == popups[i];
        // Requests go out only when the order is wrong, so calling this again on a good order
        // restacks nothing and causes no new configure events.
        if (at < count && !inPlace) {
            ::Window over = sibling;
            for (::Window popup : popups) {
                XWindowChanges changes{};
                changes.sibling = over;
                changes.stack_mode = Below;
                XConfigureWindow(display, popup, CWSibling | CWStackMode, &changes);
                // Each popup becomes the sibling of the next, which yields the order of the list;
                // placing them all below the same window would reverse it.
                over = popup;
            }
        }
        done = at < count;
    }
    if (children) XFree(children);
    XSync(display, False);
    XSetErrorHandler(previous);
    return done;
}

// Asks for the frame's structure events, since a manager can move the frame while the window keeps
// its place inside it. The watch belongs to the present frame, so a window given a new one needs
// another call.
void HostWatchFrame(SDL_Window* window) {
    using namespace sdl_host_x11_detail;
    Display* display;
    ::Window xwindow, frame;
    if (!XWindowOf(window, display, xwindow)) return;
    auto* previous = XSetErrorHandler(&IgnoreErrors);
    // XSelectInput replaces this client's whole event mask for a window. On the program's own
    // window that would throw away what SDL selected, hence the test that the frame is a different
    // one.
    if (TopOf(display, xwindow, frame) && frame != xwindow) XSelectInput(display, frame, StructureNotifyMask);
    // The selection has no reply, so its error would only turn up later. The sync brings it in
    // while the quiet handler is still installed.
    XSync(display, False);
    XSetErrorHandler(previous);
}

void HostRaise(SDL_Window* window) {
    Display* display;
    ::Window xwindow;
    if (!sdl_host_x11_detail::XWindowOf(window, display, xwindow)) return;
    // A window manager may intercept this request and decide itself, so the window need not be on
    // top afterwards.
    XRaiseWindow(display, xwindow);
    XFlush(display);
}

bool HostPassKeyboardFocus(SDL_Window* from, SDL_Window* to) {
    Display* display;
    Display* toDisplay;
    ::Window fromWindow, toWindow;
    if (!sdl_host_x11_detail::XWindowOf(from, display, fromWindow) ||
        !sdl_host_x11_detail::XWindowOf(to, toDisplay, toWindow) || display != toDisplay)
        return false;
    ::Window focus;
    int revert;
    XGetInputFocus(display, &focus, &revert);
    if (focus != fromWindow) return false; // another program's, or already elsewhere: not ours to move
    XSync(display, False);
    // The target may vanish or be unmapped between the check and the request, so the handler stays
    // in place until the sync below.
    auto* before = XSetErrorHandler(&sdl_host_x11_detail::IgnoreErrors);
    XWindowAttributes attributes;
    const bool viewable =
        XGetWindowAttributes(display, toWindow, &attributes) && attributes.map_state == IsViewable;
    // Focus on an unviewable window is an error the server answers; the handler above keeps it quiet.
    if (viewable) XSetInputFocus(display, toWindow, RevertToParent, CurrentTime);
    XSync(display, False);
    XSetErrorHandler(before);
    // True means the focus was asked for; an error the server gave to that request has been
    // swallowed.
    return viewable;
}

// What the shared memory buffer holds on both sides: the segment mapped here and attached in the
// server, and the X objects used to draw from it. It has no destructor of its own, so Release must
// free the parts in order.
struct THostPictureBuffer::TShared {
    Display* display = nullptr;
    XShmSegmentInfo segment{};
    std::size_t bytes = 0;
    Visual* visual = nullptr;
    int depth = 0;
    GC gc = nullptr;
    XImage* image = nullptr; // describes the buffer at the size last asked for
    bool attached = false;
};

THostPictureBuffer::THostPictureBuffer() = default;

THostPictureBuffer::~THostPictureBuffer() {
    Release();
}

bool THostPictureBuffer::Ready() const {
    return F && F->attached;
}

namespace sdl_host_x11_detail {

// Xlib passes error handlers no pointer of the caller's, so the result has to travel through a
// variable at namespace level. Prepare clears it before each attempt.
bool AttachFailed = false;
int NoteAttachFailed(Display*, XErrorEvent*) {
    AttachFailed = true;
    return 0;
}

} // namespace sdl_host_x11_detail

bool THostPictureBuffer::Prepare(SDL_Window* window, std::size_t bytes) {
    using namespace sdl_host_x11_detail;
    // The former buffer goes first, so after a failed call there is none at all and Ready is
    // false.
    Release();
    Display* display;
    ::Window xwindow;
    // Pictures are copied in as SDL keeps them: 32-bit pixels, red, green and blue from the high byte
    // down, on a 24-bit visual.
    if (!XWindowOf(window, display, xwindow) || SDL_GetWindowPixelFormat(window) != SDL_PIXELFORMAT_RGB888 ||
        !XShmQueryExtension(display))
        return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, xwindow, &attributes) || attributes.depth != 24) return false;
    auto shared = std::make_unique<TShared>();
    shared->display = display;
    shared->visual = attributes.visual;
    shared->depth = attributes.depth;
    shared->bytes = bytes;
    // A private segment that only this user may open. It outlives the process unless it is marked
    // for removal, so each way out below must do that.
    shared->segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (shared->segment.shmid < 0) return false;
    void* memory = shmat(shared->segment.shmid, nullptr, 0);
    // shmat reports failure with -1 and not with a null pointer.
    if (memory == reinterpret_cast<void*>(-1)) {
        shmctl(shared->segment.shmid, IPC_RMID, nullptr);
        return false;
    }
    shared->segment.shmaddr = static_cast<char*>(memory);
    // The server only ever reads the pictures, so it gets a mapping it can't write to.
    shared->segment.readOnly = True;
    std::memset(memory, 0, bytes); // its pages present here
    // A server elsewhere cannot attach the segment: it says so with an error, caught here.
    XSync(display, False);
    AttachFailed = false;
    auto* previous = XSetErrorHandler(&NoteAttachFailed);
    // The call merely queues the request, and its result says nothing about the server. Only after
    // the sync has AttachFailed received the server's answer.
    const bool attached = XShmAttach(display, &shared->segment);
    XSync(display, False);
    XSetErrorHandler(previous);
    // Gone once both sides let it go, whatever happens to either.
    shmctl(shared->segment.shmid, IPC_RMID, nullptr);
    if (!attached || AttachFailed) {
        // `shared` has not reached F yet, so Release would not find this mapping and it is undone
        // by hand.
        shmdt(memory);
        return false;
    }
    shared->attached = true;
    shared->gc = XCreateGC(display, xwindow, 0, nullptr);
    // F has to be set before the warm-up below, because Rows works on F and checks Ready.
    F = std::move(shared);
    // The server reads the whole buffer once, into a pixmap of its own, so that its pages are present in
    // the server too.
    const int width = 1024, height = int(std::min<std::size_t>(bytes / (width * 4), 4096));
    // For a buffer of 1920x1080 pixels, 8,294,400 bytes, the height is 8,294,400 / 4096 = 2025
    // rows. Should Rows fail here, only the warm-up is skipped and Prepare still succeeds.
    if (height > 0 && Rows(window, width, height)) {
        const Pixmap pixmap = XCreatePixmap(display, xwindow, width, height, F->depth);
        XShmPutImage(display, pixmap, F->gc, F->image, 0, 0, 0, 0, width, height, False);
        XFreePixmap(display, pixmap);
        XSync(display, False);
    }
    return true;
}

// Returns the start of the segment for the caller to fill with rows of `width` pixels without
// gaps. The pointer holds until Release or the next Prepare. Rows must come before Send, which
// draws the image set up here.
std::uint32_t* THostPictureBuffer::Rows(SDL_Window* window, int width, int height) {
    // The product is formed in size_t, because width times height times 4 could overflow an int.
    if (!Ready() || width <= 0 || height <= 0 || std::size_t(width) * std::size_t(height) * 4 > F->bytes ||
        SDL_GetWindowPixelFormat(window) != SDL_PIXELFORMAT_RGB888)
        return nullptr;
    // The image is only a description, so one of the same size is kept. All sizes share the same
    // memory: after a change the old bytes remain but fall into different rows, and the picture
    // must be written anew.
    if (!F->image || F->image->width != width || F->image->height != height) {
        if (F->image) {
            F->image->data = nullptr; // the buffer is not the image's to free
            XDestroyImage(F->image);
        }
        F->image = XShmCreateImage(F->display, F->visual, unsigned(F->depth), ZPixmap, F->segment.shmaddr,
                                   &F->segment, unsigned(width), unsigned(height));
        if (!F->image) return nullptr;
        // The server's pixel layout decides the image's, while callers write packed 32-bit pixels
        // in the machine's byte order. Any difference would garble the picture, so it is refused.
        if (F->image->bits_per_pixel != 32 || F->image->bytes_per_line != width * 4 ||
            F->image->byte_order != (SDL_BYTEORDER == SDL_LIL_ENDIAN ? LSBFirst : MSBFirst)) {
            F->image->data = nullptr;
            XDestroyImage(F->image);
            // Cleared so that Send, Release and the next Rows do not touch the destroyed image.
            F->image = nullptr;
            return nullptr;
        }
    }
    return reinterpret_cast<std::uint32_t*>(F->segment.shmaddr);
}

bool THostPictureBuffer::Send(SDL_Window* window, int x, int y, int width, int height) {
    Display* display;
    ::Window xwindow;
    // Width and height must be those of the last Rows call, since the whole image is sent. The
    // window must be on the same connection as the segment, which was attached there.
    if (!Ready() || !F->image || F->image->width != width || F->image->height != height ||
        !sdl_host_x11_detail::XWindowOf(window, display, xwindow) || display != F->display)
        return false;
    // The last argument asks for no completion event, so the sync below is the only sign that the
    // server has finished reading.
    XShmPutImage(display, xwindow, F->gc, F->image, 0, 0, x, y, unsigned(width), unsigned(height), False);
    // The next picture may be copied in as soon as the server has read this one.
    XSync(display, False);
    return true;
}

// Gives everything back and may be called repeatedly, as F is null afterwards. It still talks to
// the server, so the display must be open when the buffer goes.
void THostPictureBuffer::Release() {
    if (!F) return;
    if (F->image) {
        F->image->data = nullptr;
        XDestroyImage(F->image);
    }
    if (F->gc) XFreeGC(F->display, F->gc);
    if (F->attached) {
        // The server lets go first, confirmed by the sync, and only then is the memory unmapped
        // here. The segment was already marked for removal in Prepare, so it disappears with the
        // last mapping.
        XShmDetach(F->display, &F->segment);
        XSync(F->display, False);
        shmdt(F->segment.shmaddr);
    }
    F.reset();
}

void HostWatchDisplayLoss() {
    using namespace sdl_host_x11_detail;
    // A request written to a connection the server has closed would end the process by SIGPIPE before
    // the library met the loss: the write fails instead, and the loss comes to the handler below.
    struct sigaction pipe {};
    // Only the default action is replaced; a handler the program has installed stays. An ignored
    // signal is inherited by programs started from this process.
    if (::sigaction(SIGPIPE, nullptr, &pipe) == 0 && pipe.sa_handler == SIG_DFL) ::signal(SIGPIPE, SIG_IGN);
    XIOErrorHandler before = XSetIOErrorHandler(&DisplayLost);
    // On a second call the handler before is DisplayLost itself. Storing that would lose the
    // library's own handler, which still has to be called at the end.
    if (before != &DisplayLost) LostDisplayHandlerBefore = before;
}

} // namespace olva::win
