// Kept out of unity batches: the X headers define macros (None, Bool, Status…) other files must not see.
#include "platform/win/DesktopDensity.h"

#include "platform/win/DensitySettings.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace olva::win {

namespace desktop_density_detail {

// The manager's window may go between asking who owns the selection and reading its property: errors on
// this connection are expected, never fatal.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

// A window's property as bytes (format 8), or nothing when it is missing or of another type.
std::optional<std::vector<std::uint8_t>> Bytes(Display* display, ::Window window, Atom property, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    // A settings blob or a resource string larger than this is not one a desktop writes.
    constexpr long LongestRead = 1 << 20;
    XSync(display, False);
    auto* previous = XSetErrorHandler(&IgnoreErrors);
    const int status = XGetWindowProperty(display, window, property, 0, LongestRead / 4, False, type,
                                          &actualType, &format, &count, &remaining, &data);
    XSync(display, False);
    XSetErrorHandler(previous);
    std::optional<std::vector<std::uint8_t>> bytes;
    if (status == Success && data != nullptr && format == 8 &&
        (type == AnyPropertyType || actualType == type))
        bytes.emplace(data, data + count);
    if (data != nullptr) XFree(data);
    return bytes;
}

} // namespace desktop_density_detail

struct TDesktopDensity::TConnection {
    Display* display = nullptr;
    ::Window root = 0;
    ::Window manager = 0; // the XSETTINGS manager's window listened to, 0 for none
    Atom selection = None, settings = None, managerMessage = None, resources = XA_RESOURCE_MANAGER;

    ~TConnection() {
        if (display != nullptr) XCloseDisplay(display);
    }
};

TDesktopDensity::TDesktopDensity() : F(std::make_unique<TConnection>()) {
    F->display = XOpenDisplay(nullptr);
    if (F->display == nullptr) return;
    const int screen = DefaultScreen(F->display);
    F->root = RootWindow(F->display, screen);
    const std::string selection = "_XSETTINGS_S" + std::to_string(screen);
    F->selection = XInternAtom(F->display, selection.c_str(), False);
    F->settings = XInternAtom(F->display, "_XSETTINGS_SETTINGS", False);
    F->managerMessage = XInternAtom(F->display, "MANAGER", False);
}

TDesktopDensity::~TDesktopDensity() {
    if (FWatching) RemoveLoopSource(this);
}

bool TDesktopDensity::Connected() const {
    return F->display != nullptr;
}

int TDesktopDensity::Read() {
    using namespace desktop_density_detail;
    if (F->display == nullptr) return FDpi = ChosenDensity(std::nullopt, std::nullopt);
    std::optional<int> fromSettings, fromResources;
    XGrabServer(F->display); // the manager cannot go between the two requests
    const ::Window manager = XGetSelectionOwner(F->display, F->selection);
    std::optional<std::vector<std::uint8_t>> blob;
    if (manager != None) blob = Bytes(F->display, manager, F->settings, F->settings);
    XUngrabServer(F->display);
    // Sent now: a grab left in the output buffer would hold every other client of the server.
    XFlush(F->display);
    if (blob) fromSettings = XSettingsDpi(*blob);
    if (!fromSettings)
        if (auto text = Bytes(F->display, F->root, F->resources, XA_STRING))
            fromResources =
                ResourceDpi(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
    return FDpi = ChosenDensity(fromSettings, fromResources);
}

void TDesktopDensity::SelectEvents() {
    if (F->display == nullptr) return;
    XSync(F->display, False);
    auto* previous = XSetErrorHandler(&desktop_density_detail::IgnoreErrors);
    // The root tells of a manager starting (MANAGER, sent with StructureNotifyMask) and of new resources.
    XSelectInput(F->display, F->root, StructureNotifyMask | PropertyChangeMask);
    XGrabServer(F->display);
    F->manager = XGetSelectionOwner(F->display, F->selection);
    // The manager's window tells of new settings, and of the manager going away.
    if (F->manager != None) XSelectInput(F->display, F->manager, StructureNotifyMask | PropertyChangeMask);
    XUngrabServer(F->display);
    XSync(F->display, False);
    XSetErrorHandler(previous);
}

void TDesktopDensity::Watch(std::function<void(int)> Changed) {
    FChanged = std::move(Changed);
    if (F->display == nullptr) return;
    if (FChanged && !FWatching) {
        SelectEvents();
        AddLoopSource(this);
        FWatching = true;
    } else if (!FChanged && FWatching) {
        RemoveLoopSource(this);
        FWatching = false;
    }
}

bool TDesktopDensity::TakeEvents() {
    bool changed = false, managerChanged = false;
    while (XPending(F->display) > 0) {
        XEvent event;
        XNextEvent(F->display, &event);
        switch (event.type) {
        case PropertyNotify:
            if ((event.xproperty.window == F->manager && event.xproperty.atom == F->settings) ||
                (event.xproperty.window == F->root && event.xproperty.atom == F->resources))
                changed = true;
            break;
        case ClientMessage:
            if (event.xclient.window == F->root && event.xclient.message_type == F->managerMessage &&
                static_cast<Atom>(event.xclient.data.l[1]) == F->selection)
                managerChanged = true;
            break;
        case DestroyNotify:
            if (event.xdestroywindow.window == F->manager) managerChanged = true;
            break;
        default:
            break;
        }
    }
    if (managerChanged) SelectEvents();
    return changed || managerChanged;
}

void TDesktopDensity::PrepareWait(std::vector<pollfd>& Descriptors, int& TimeoutMs, bool) {
    if (F->display == nullptr) return;
    // Events the library read already wait in its queue: the descriptor would not wake the loop for them.
    if (XEventsQueued(F->display, QueuedAlready) > 0) TimeoutMs = 0;
    Descriptors.push_back(pollfd{ConnectionNumber(F->display), POLLIN, 0});
}

void TDesktopDensity::Dispatch(const pollfd*, std::size_t) {
    if (F->display == nullptr || !TakeEvents()) return;
    const int before = FDpi;
    if (Read() != before && FChanged) FChanged(FDpi);
}

} // namespace olva::win
