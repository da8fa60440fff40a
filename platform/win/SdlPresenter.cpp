#include "platform/win/SdlPresenter.h"

#include "platform/gdi/Gdi.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/Paths.h"
#include "platform/win/ApplicationIcon.h"
#include "platform/win/Caret.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Cursors.h"
#include "platform/win/DroppedFiles.h"
#include "platform/win/Gestures.h"
#include "platform/win/Input.h"
#include "platform/win/Painting.h"
#include "platform/win/Screen.h"
#include "platform/win/SdlHostX11.h"
#include "platform/win/SdlInputMap.h"
#include "platform/win/SdlTypedOrder.h"
#include "platform/win/TouchInput.h"
#include "platform/win/WinInternal.h"
#include "platform/win/WinUser.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace olva::win {

namespace sdl_presenter_detail {

// An owned tool window with a caption of its own (a list beside the main window, or a window that stays
// on top of the one it belongs to): the manager keeps it as a utility window of its owner, above it,
// minimized and restored with it, closed by its own command; never above other programs.
bool IsOwnedToolWindow(const Window* w) {
    return (w->exStyle & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST)) && !(w->exStyle & WS_EX_NOACTIVATE) &&
           (w->style & WS_CAPTION) == WS_CAPTION && w->owner;
}

// Windows that must never take the host's focus: menus, hints, drop-downs, tool windows without a
// caption. An owned popup with a caption or a dialog frame is a dialog, which the manager keeps, and so
// is an owned tool window with a caption.
bool IsPopup(const Window* w) {
    if (IsOwnedToolWindow(w)) return false;
    if (w->exStyle & (WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST)) return true;
    if (!(w->style & WS_POPUP) || !w->owner) return false;
    const bool dialog = (w->style & WS_CAPTION) == WS_CAPTION || (w->exStyle & WS_EX_DLGMODALFRAME);
    return !dialog;
}

bool IsSizingHit(LRESULT hit) {
    return (hit >= HTLEFT && hit <= HTBOTTOMRIGHT) || hit == HTSIZE;
}

// Whether the window sizes: a sizing frame that offers its edges to the mouse. A form that draws its
// own frame may carry the sizing style without sizing; its hit test then names no edge.
bool OffersSizingEdges(Window* w) {
    if (!(w->style & WS_THICKFRAME)) return false;
    const RECT r = WindowRectOnScreen(w);
    if (r.right - r.left < 3 || r.bottom - r.top < 3) return true;
    const HWND hwnd = w->handle;
    const POINT probes[] = {{r.right - 1, r.bottom - 1},
                            {r.right - 1, (r.top + r.bottom) / 2},
                            {(r.left + r.right) / 2, r.bottom - 1},
                            {r.left, (r.top + r.bottom) / 2}};
    for (const POINT& p : probes) {
        const LRESULT hit =
            SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(WORD(SHORT(p.x)), WORD(SHORT(p.y))));
        if (!IsWindow(hwnd)) return false;
        if (IsSizingHit(hit)) return true;
    }
    return false;
}

// The part of a window its host shows, in window coordinates: all of it, but the frame of a maximized
// window, which lies beyond its monitor's work area (a window manager would push the host back in).
RECT HostArea(const Window* w) {
    RECT area{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    if (!(w->style & WS_MAXIMIZE)) return area;
    const RECT screen = WindowRectOnScreen(w);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfo(MonitorFromRect(&screen, MONITOR_DEFAULTTONEAREST), &info)) return area;
    RECT shown;
    if (!IntersectRect(&shown, &screen, &info.rcWork)) return area;
    OffsetRect(&shown, -screen.left, -screen.top);
    return shown;
}

// The screen position of the host window's top-left corner.
POINT HostOrigin(const Window* w) {
    const POINT o = WindowOriginOnScreen(w);
    const RECT area = HostArea(w);
    return POINT{o.x + area.left, o.y + area.top};
}

// Presses of the first button on a host window with a window manager that moves and sizes windows: the
// caption and the borders are handed to the manager, which drags them smoothly and within its rules.
// SDL then keeps the press for itself, so our non-client code never sees it; a second caption press soon
// after is let through and the first remembered, so that a double click still reaches the window. Without
// such a manager, and for minimized or maximized windows, every press is ours.
SDL_HitTestResult HitTest(SDL_Window* host, const SDL_Point* area, void* data) {
    HWND hwnd = static_cast<HWND>(data);
    Window* w = Sys().Find(hwnd);
    // A window that takes no input is not moved either: the press is ours, and brings the window that
    // holds the program forward.
    if (!w || (w->style & (WS_MINIMIZE | WS_MAXIMIZE | WS_DISABLED)) ||
        !HostWindowManager(host).MovesAndSizes)
        return SDL_HITTEST_NORMAL;
    // A click already over (a quick tap) is ours: a manager asked to drag now would drag the window along
    // until the next click.
    if (THostPointer pointer; HostPointerNow(host, pointer) && !pointer.FirstButtonDown)
        return SDL_HITTEST_NORMAL;
    const POINT o = HostOrigin(w);
    const POINT screen{o.x + area->x, o.y + area->y};
    const LRESULT hit =
        SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(WORD(SHORT(screen.x)), WORD(SHORT(screen.y))));
    switch (hit) {
    case HTCAPTION: {
        const DWORD now = TickNow();
        if (IsSecondClick(hwnd, WM_NCLBUTTONDOWN, screen, now)) return SDL_HITTEST_NORMAL;
        RememberClick(hwnd, WM_NCLBUTTONDOWN, screen, now);
        return SDL_HITTEST_DRAGGABLE;
    }
    case HTLEFT:
        return SDL_HITTEST_RESIZE_LEFT;
    case HTRIGHT:
        return SDL_HITTEST_RESIZE_RIGHT;
    case HTTOP:
        return SDL_HITTEST_RESIZE_TOP;
    case HTBOTTOM:
        return SDL_HITTEST_RESIZE_BOTTOM;
    case HTTOPLEFT:
        return SDL_HITTEST_RESIZE_TOPLEFT;
    case HTTOPRIGHT:
        return SDL_HITTEST_RESIZE_TOPRIGHT;
    case HTBOTTOMLEFT:
        return SDL_HITTEST_RESIZE_BOTTOMLEFT;
    case HTBOTTOMRIGHT:
    case HTSIZE:
        return SDL_HITTEST_RESIZE_BOTTOMRIGHT;
    default:
        return SDL_HITTEST_NORMAL;
    }
}

// The smallest size the window takes, which the host's manager is told so that its drags stop there.
SIZE MinimumTrackSize(HWND hwnd) {
    Window* w = Sys().Find(hwnd);
    if (!w) return SIZE{1, 1};
    const MINMAXINFO mmi = QueryMinMaxInfo(w);
    return SIZE{std::max<LONG>(1, mmi.ptMinTrackSize.x), std::max<LONG>(1, mmi.ptMinTrackSize.y)};
}

// Drivers that show nothing: a program on them would run invisibly.
bool ShowsNothing(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Whether SDL_VIDEODRIVER names the driver (a comma-separated list is allowed).
bool Requested(const char* driver) {
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    if (!wanted || !driver) return false;
    std::stringstream list(wanted);
    for (std::string name; std::getline(list, name, ',');)
        if (SDL_strcasecmp(name.c_str(), driver) == 0) return true;
    return false;
}

// Why there is no display to show windows on, in the terms the user set it up in.
std::string NoDisplayReason() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* named = display && *display ? display : wayland && *wayland ? wayland : nullptr;
    if (!named) return "DISPLAY is not set";
    return std::string("cannot open display \"") + named + "\"";
}

// The caret as a window's picture shows it now (window coordinates): drawn when visible and over it.
bool CaretOver(const Window* w, RECT& local) {
    RECT caret;
    if (!VisibleCaretRect(caret)) return false;
    const POINT o = WindowOriginOnScreen(w);
    OffsetRect(&caret, -o.x, -o.y);
    const RECT bounds = HostArea(w);
    if (!IntersectRect(&local, &caret, &bounds)) return false;
    local = caret;
    return true;
}

// The part of `box` (image coordinates) where the image differs from the host's picture buffer, which
// holds the image as last sent at `origin` (the box's image position minus the buffer's): a window
// painted again as it was, or a DC that drew little of its area, sends only what really changed.
RECT DifferingBox(const TSurface& image, RECT box, const SDL_Surface* buffer, POINT origin) {
    if (buffer->format->format != SDL_PIXELFORMAT_XRGB8888) return box;
    const RECT held{origin.x, origin.y, origin.x + buffer->w, origin.y + buffer->h};
    if (!IntersectRect(&box, &box, &held)) return RECT{};
    const auto imageRow = [&](int y) { return image.Row(y) + box.left; };
    const auto bufferRow = [&](int y) {
        return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(buffer->pixels) +
                                                      (y - origin.y) * buffer->pitch) +
               (box.left - origin.x);
    };
    const std::size_t width = std::size_t(box.right - box.left);
    const auto same = [&](int y) { return std::memcmp(imageRow(y), bufferRow(y), width * 4) == 0; };
    int top = int(box.top), bottom = int(box.bottom);
    while (top < bottom && same(top))
        ++top;
    while (bottom > top && same(bottom - 1))
        --bottom;
    if (top == bottom) return RECT{};
    int left = int(width), right = 0;
    for (int y = top; y < bottom; ++y) {
        const std::uint32_t *a = imageRow(y), *b = bufferRow(y);
        int x = 0;
        while (x < left && a[x] == b[x])
            ++x;
        left = std::min(left, x);
        int end = int(width);
        while (end > right && a[end - 1] == b[end - 1])
            --end;
        right = std::max(right, end);
    }
    return RECT{box.left + left, top, box.left + std::max(left, right), bottom};
}

} // namespace sdl_presenter_detail

TSdlPresenter::TSdlPresenter() = default;

TSdlPresenter::~TSdlPresenter() {
    Stop();
}

namespace {

// The host's lock keys as our keyboard state's toggles.
void SeedLockKeysFromHost() {
    const SDL_Keymod mods = SDL_GetModState();
    olva::win::SetLockKeyToggles((mods & KMOD_CAPS) != 0, (mods & KMOD_NUM) != 0, (mods & KMOD_SCROLL) != 0);
}

} // namespace

bool TSdlPresenter::Start() {
    using namespace sdl_presenter_detail;
    if (FStarted) return true;
    // Window pictures are ours, drawn in memory: the host only copies them to the screen, which its
    // shared-memory images do without a GL context (a software GL driver costs threads and memory).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Without any display named (and no driver asked for), the host's libraries would only print their
    // own complaints while looking for one: the caller's message is the one said.
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    if ((requested == nullptr || *requested == 0) && NoDisplayReason() == "DISPLAY is not set") {
        FLastError = NoDisplayReason();
        return false;
    }
    // The session's input method is reached by a client of the program's own where it can be, and SDL's
    // ways to it stay closed while its video starts.
    FInputMethod.Start();
    FInputMethod.BeforeHostStart();
    const int videoStarted = SDL_InitSubSystem(SDL_INIT_VIDEO);
    FInputMethod.AfterHostStart();
    if (videoStarted != 0) {
        FInputMethod.Stop();
        FLastError = NoDisplayReason() + " (" + SDL_GetError() + ")";
        return false;
    }
    // A logout ends the process from within the display library: what must reach the disk is done then.
    HostWatchDisplayLoss();
    // With no display SDL falls back on its off-screen driver by itself.
    if (const char* driver = SDL_GetCurrentVideoDriver(); ShowsNothing(driver) && !Requested(driver)) {
        FInputMethod.Stop();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        FLastError = NoDisplayReason();
        return false;
    }
    // A click on a host that is not the focused one activates its window and acts, as on this desktop
    // every click does (SDL would drop a click that comes with the focus).
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    // The server's configure events: a move made by another client may reach SDL as none.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    // Whether the host can make a window translucent, asked once of a hidden probe window, which also
    // tells the display connection the message loop waits on.
    if (SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS)) {
        FOpacityWorks = SDL_SetWindowOpacity(probe, 0.5f) == 0;
        FShapesWork = HostCanShape(probe);
        FDisplayDescriptor = HostDisplayDescriptor(probe);
        SDL_DestroyWindow(probe);
    } else {
        FOpacityWorks = false;
        FShapesWork = false;
    }
    if (Sys().TextInputHolds == 0) SDL_StartTextInput();
    // SDL turns the text of each key into UTF-8 through the C library's converters, opened anew for
    // every key: the first opening loads the converter's module from disk, a millisecond or more spent
    // on the first letter typed (often the key of a menu). Opened once here and kept open, the module is
    // loaded before any key and stays loaded.
    if (SDL_iconv_t converter = SDL_iconv_open("UTF-8", "ISO-8859-1"); converter != SDL_iconv_t(-1))
        FKeyTextConverter = converter;
    FStarted = true;
    // The host's monitors become ours.
    std::vector<MonitorConfig> monitors;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect b, u;
        if (SDL_GetDisplayBounds(i, &b) != 0) continue;
        if (SDL_GetDisplayUsableBounds(i, &u) != 0) u = b;
        monitors.push_back({RECT{b.x, b.y, b.x + b.w, b.y + b.h}, RECT{u.x, u.y, u.x + u.w, u.y + u.h}});
    }
    if (!monitors.empty()) SetMonitors(monitors);
    // The windows are drawn at the density the desktop announces, and follow its changes.
    FDensity = std::make_unique<TDesktopDensity>();
    SetScreenDensity(FDensity->Read());
    FDensity->Watch([](int dpi) { SetScreenDensity(dpi); });
    Sys().HostTextInput = true;
    SeedLockKeysFromHost();
    Sys().HostPoll = [this] { Poll(); };
    Sys().HostPrepareWait = [this] { return PrepareWait(); };
    SetPresenter(this);
    // The host's touch screens: fingers become gestures and taps (TouchInput), not the host's imitation
    // of a mouse.
    SetGestureEntryPoints(&TouchGestureEntryPoints());
    StartClipboard();
    for (Window* c : Sys().Desktop()->children)
        WindowChanged(c->handle);
    return true;
}

void TSdlPresenter::TextInputHeld(bool held) {
    if (!FStarted) return;
    if (held)
        SDL_StopTextInput();
    else
        SDL_StartTextInput();
}

void TSdlPresenter::CancelComposition() {
    FInputMethod.CancelComposition();
}

void TSdlPresenter::Stop() {
    if (!FStarted) return;
    if (CurrentPresenter() == this) SetPresenter(nullptr);
    if (&GestureEntryPoints() == &TouchGestureEntryPoints()) SetGestureEntryPoints(nullptr);
    ResetTouch();
    SetClipboardHost({});
    FClipboard.reset();
    FPublishedText.clear();
    Sys().HostPoll = nullptr;
    Sys().HostPrepareWait = nullptr;
    Sys().HostTextInput = false;
    for (auto& [hwnd, host] : FHosts)
        SDL_DestroyWindow(host.Window);
    FHosts.clear();
    FCloseRequests.Clear();
    FPictureBuffer.Release();
    FPictureBufferTried = false;
    FDensity.reset();
    FSpares.Clear();
    for (auto& [handle, cursor] : FCursors)
        SDL_FreeCursor(cursor);
    FCursors.clear();
    FShownCursor = nullptr;
    SDL_StopTextInput();
    FInputMethod.Stop();
    FKeys.Reset();
    if (FKeyTextConverter) SDL_iconv_close(FKeyTextConverter);
    FKeyTextConverter = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    FStarted = false;
    FDisplayDescriptor = -1;
}

void TSdlPresenter::StartClipboard() {
    // On an X server the program keeps the desktop's clipboard itself, every format it holds offered and
    // read; elsewhere the host's text clipboard is all there is.
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver != nullptr && std::string(driver) == "x11") {
        auto clipboard = std::make_unique<TX11Clipboard>();
        if (clipboard->Ready()) {
            FClipboard = std::move(clipboard);
            SetClipboardHost(FClipboard->Host());
            return;
        }
    }
    ClipboardHost host;
    host.publish = [this](const std::vector<UINT>&) {
        std::string text;
        if (std::shared_ptr<IClipboardSource> source = OwnClipboardSource(CF_TEXT)) {
            text.resize(std::size_t(source->Size()));
            text.resize(source->Read(0, reinterpret_cast<BYTE*>(text.data()), text.size()));
            if (const std::size_t zero = text.find('\0'); zero != std::string::npos) text.resize(zero);
        }
        FPublishedText = text;
        SDL_SetClipboardText(text.c_str());
    };
    host.offered = [] { return SDL_HasClipboardText() ? std::vector<UINT>{CF_TEXT} : std::vector<UINT>{}; };
    host.fetch = [](UINT Format, const TClipboardSink& Sink) {
        if (Format != CF_TEXT || !SDL_HasClipboardText()) return false;
        char* text = SDL_GetClipboardText();
        const std::string s = text != nullptr ? text : "";
        SDL_free(text);
        return Sink(reinterpret_cast<const BYTE*>(s.data()), s.size());
    };
    SetClipboardHost(std::move(host));
}

SDL_Window* TSdlPresenter::HostOf(HWND topLevel) const {
    auto it = FHosts.find(topLevel);
    return it == FHosts.end() ? nullptr : it->second.Window;
}

TSdlPresenter::THost* TSdlPresenter::HostRecord(HWND hwnd) {
    auto it = FHosts.find(hwnd);
    return it == FHosts.end() ? nullptr : &it->second;
}

HWND TSdlPresenter::WindowOfHost(unsigned hostId) const {
    for (auto& [hwnd, host] : FHosts)
        if (SDL_GetWindowID(host.Window) == hostId) return hwnd;
    return nullptr;
}

void TSdlPresenter::SetApplicationId(const std::string& id) {
    FIdentity.Id = id;
}

void TSdlPresenter::WindowChanged(HWND hwnd) {
    using namespace sdl_presenter_detail;
    if (!FStarted) return;
    Window* w = Sys().Find(hwnd);
    if (!w || !IsTopLevel(w)) return;
    THost* host = HostRecord(hwnd);
    const bool visible = (w->style & WS_VISIBLE) != 0;
    const bool popup = IsPopup(w);
    const POINT origin = HostOrigin(w);
    const RECT area = HostArea(w);
    const RECT r{origin.x, origin.y, origin.x + (area.right - area.left),
                 origin.y + (area.bottom - area.top)};
    const int width = std::max<int>(1, r.right - r.left), height = std::max<int>(1, r.bottom - r.top);
    const bool minimized = (w->style & WS_MINIMIZE) != 0;
    const bool maximized = (w->style & WS_MAXIMIZE) != 0;
    // Whether it sizes is asked of the window in its normal state only; meanwhile it keeps its answer.
    bool sizable = host ? (SDL_GetWindowFlags(host->Window) & SDL_WINDOW_RESIZABLE) != 0 : false;
    if (!popup && ((!minimized && !maximized) || !host)) {
        sizable = OffersSizingEdges(w);
        if (!(w = Sys().Find(hwnd))) return; // the window went while it was asked
    }
    bool madeNow = false;
    if (!host) {
        if (!visible) return;
        Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
        if (popup) flags = PopupHostFlags();
        // An owned window is no task-bar entry of its own, unless it asks to be one.
        else if (w->owner && !(w->exStyle & WS_EX_APPWINDOW))
            flags |= SDL_WINDOW_SKIP_TASKBAR;
        if (sizable) flags |= SDL_WINDOW_RESIZABLE;
        SDL_Window* made = popup ? FSpares.Take(r.left, r.top, width, height, NowMs()) : nullptr;
        if (!made) made = SDL_CreateWindow(w->text.c_str(), r.left, r.top, width, height, flags);
        madeNow = true;
        if (!made) {
            FLastError = SDL_GetError();
            return;
        }
        if (!popup) {
            SDL_SetWindowHitTest(made, &HitTest, hwnd);
            if (!FIdentityMade) {
                FIdentityMade = true;
                FIdentity.Name = ExtractFileName(GetProgramFile());
                FIdentity.Icon = HostIconOf(ApplicationIconPictures());
            }
            HostSetIdentity(made, FIdentity);
        }
        host = &FHosts[hwnd];
        host->Window = made;
        host->Popup = popup;
    }
    SDL_Window* window = host->Window;
    SyncSizing(hwnd, *host, sizable, minimized);
    if (!(w = Sys().Find(hwnd))) return; // the window went while it was asked its limits
    SyncMinimized(*host, visible && !popup && minimized);
    if (host->Iconified) return; // the host keeps its place and size for when it opens again
    SyncMaximized(*host, visible && !popup && maximized);
    SyncShape(w, *host);
    int x, y, cx, cy;
    // A popup is placed by us alone, and a host made now is where it was made: SDL knows where they are.
    if (madeNow || host->Popup || !HostPositionNow(window, x, y)) SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &cx, &cy);
    if (x != r.left || y != r.top) SDL_SetWindowPosition(window, r.left, r.top);
    if (cx != width || cy != height) SDL_SetWindowSize(window, width, height);
    if (!host->Titled || host->Title != w->text) {
        host->Titled = true;
        host->Title = w->text;
        SDL_SetWindowTitle(window, w->text.c_str());
        // The names as every reader takes them: SDL writes the legacy name in its bytes as they come.
        HostSetTitle(window, w->text);
    }
    if (w->exStyle & WS_EX_LAYERED) {
        if (SDL_SetWindowOpacity(window, float(w->layeredAlpha) / 255.0f) != 0) FOpacityWorks = false;
    }
    const bool shown = (SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) != 0;
    host->Shown = false; // place, size or looks changed: show the picture again
    if (visible && !shown) {
        if (!popup && !host->Popup && w->owner) MarkDialog(hwnd, *host);
        SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, popup ? "1" : "0");
        // The host appears at once (the focus and the window manager follow as they would), but shows
        // nothing until the window has painted its first whole picture.
        host->Pictured = false;
        host->HeldSince = 0; // a wait begun before the window was last hidden is over
        host->Exposed = false;
        SDL_ShowWindow(window);
        // Where no manager runs the display library gives every window it shows the keyboard; a popup
        // (a menu, a hint, a key tip) gives it back to the window it belongs to.
        if (popup) PassKeyboardFocusOn(hwnd, window);
        if (PictureReady(hwnd, NowMs()) && (host = HostRecord(hwnd)) != nullptr) Present(hwnd, *host);
        if (!popup) StackWaitingPopups(true);
    } else if (!visible && shown) {
        host->HeldSince = 0; // a hidden window holds back no picture
        host->Exposed = false;
        PassKeyboardFocusOn(hwnd, window);
        SDL_HideWindow(window);
    }
}

void TSdlPresenter::MarkDialog(HWND hwnd, THost& host) {
    Window* w = Sys().Find(hwnd);
    if (!w || !w->owner) return;
    // Shown while the window it belongs to takes no input, it is modal: the manager gives it the focus for
    // that window too.
    const Window* ownerTop = TopLevelOf(w->owner);
    const bool modal = !(w->style & WS_DISABLED) && ownerTop && (ownerTop->style & WS_DISABLED);
    if (sdl_presenter_detail::IsOwnedToolWindow(w) && !modal) {
        // A tool window belongs to its owner, whichever window was active when it opened.
        SDL_Window* above = nullptr;
        for (Window* o = w->owner; !above && o; o = o->owner)
            if (const THost* h = o->handle != hwnd ? HostRecord(o->handle) : nullptr; h && !h->Popup)
                above = h->Window;
        HostSetDialogOf(host.Window, above, false, true);
        host.DialogOf = above ? WindowOfHost(SDL_GetWindowID(above)) : nullptr;
        return;
    }
    // It stays above the window it was opened from: the active one (a dialog opened from a dialog), else
    // its owner; a window whose host the manager does not stack (a popup) passes it on to its owner.
    const HWND from = Sys().Active != hwnd ? Sys().Active : Sys().PreviousActive;
    auto stacked = [this, hwnd](const Window* o) {
        const THost* h = o && o->handle != hwnd ? HostRecord(o->handle) : nullptr;
        return h && !h->Popup ? h->Window : nullptr;
    };
    SDL_Window* above = nullptr;
    for (Window* o = from && from != hwnd ? Sys().Find(from) : nullptr; !above && o; o = o->owner)
        above = stacked(o);
    for (Window* o = w->owner; !above && o; o = o->owner)
        above = stacked(o);
    HostSetDialogOf(host.Window, above, modal);
    host.DialogOf = above ? WindowOfHost(SDL_GetWindowID(above)) : nullptr;
}

void TSdlPresenter::PassKeyboardFocusOn(HWND leaving, SDL_Window* leavingHost) {
    auto shownHost = [this, leaving](const Window* w) -> SDL_Window* {
        const THost* h = w && w->handle != leaving ? HostRecord(w->handle) : nullptr;
        return h && !h->Popup && !h->Iconified && (SDL_GetWindowFlags(h->Window) & SDL_WINDOW_SHOWN)
                   ? h->Window
                   : nullptr;
    };
    const Window* w = Sys().Find(leaving);
    SDL_Window* to = nullptr;
    for (const Window* o = w && w->owner ? TopLevelOf(w->owner) : nullptr; !to && o;
         o = o->owner ? TopLevelOf(o->owner) : nullptr)
        to = shownHost(o);
    if (!to) to = shownHost(Sys().Find(Sys().Active));
    if (!to) to = shownHost(Sys().Find(Sys().PreviousActive));
    for (const Window* c : Sys().Desktop()->children) // the topmost shown one, rather than none
        if (!to) to = shownHost(c);
    if (to) HostPassKeyboardFocus(leavingHost, to);
}

void TSdlPresenter::WindowBroughtForward(HWND hwnd) {
    THost* host = HostRecord(hwnd);
    if (!host) return;
    // A host with the focus is where the manager keeps it; asked again, a manager may restack the
    // window's whole family once more.
    if (!host->Popup && !host->Iconified && (SDL_GetWindowFlags(host->Window) & SDL_WINDOW_SHOWN) &&
        SDL_GetKeyboardFocus() != host->Window)
        SDL_RaiseWindow(host->Window);
    StackWaitingPopups(true);
}

void TSdlPresenter::WindowEnabled(HWND hwnd, bool) {
    // A popup that takes input again comes back up at once; one that waits goes down once the window that
    // holds the program is known.
    if (THost* host = HostRecord(hwnd); host && host->Popup) StackWaitingPopups(true);
}

void TSdlPresenter::StackWaitingPopups(bool now) {
    if (!FStarted) return;
    Window* holdingWindow = WindowHoldingTheProgram(nullptr);
    THost* holder = holdingWindow ? HostRecord(holdingWindow->handle) : nullptr;
    if (holder &&
        (holder->Popup || holder->Iconified || !(SDL_GetWindowFlags(holder->Window) & SDL_WINDOW_SHOWN)))
        holder = nullptr;
    std::vector<std::uintptr_t> state{
        reinterpret_cast<std::uintptr_t>(holder ? holdingWindow->handle : nullptr)};
    std::vector<std::pair<HWND, bool>> popups;
    for (const auto& [hwnd, host] : FHosts) {
        if (!host.Popup) continue;
        const Window* w = Sys().Find(hwnd);
        const bool waiting = holder && w && (w->style & WS_DISABLED) && (w->style & WS_VISIBLE) &&
                             (SDL_GetWindowFlags(host.Window) & SDL_WINDOW_SHOWN);
        popups.emplace_back(hwnd, waiting);
        state.push_back(reinterpret_cast<std::uintptr_t>(hwnd));
        state.push_back(waiting ? 1 : 0);
    }
    if (!now && state == FStackingState) return;
    FStackingState = std::move(state);
    // The waiting ones in the program's order, top first, right below the holder.
    std::vector<SDL_Window*> waitingHosts;
    for (const Window* c : Sys().Desktop()->children)
        for (const auto& [hwnd, waiting] : popups)
            if (waiting && hwnd == c->handle)
                if (THost* host = HostRecord(hwnd)) waitingHosts.push_back(host->Window);
    // The manager restacks its frames when it likes (a click on the main window raises it with its
    // dialogs): their configure events say when, and the popups follow.
    if (!waitingHosts.empty())
        for (const auto& [hwnd, host] : FHosts)
            if (!host.Popup && (SDL_GetWindowFlags(host.Window) & SDL_WINDOW_SHOWN))
                HostWatchFrame(host.Window);
    const bool stacked = !waitingHosts.empty() && HostStackBelow(waitingHosts, holder->Window);
    for (const auto& [hwnd, waiting] : popups) {
        THost* host = HostRecord(hwnd);
        if (!host) continue;
        if (waiting) {
            host->Lowered = stacked || host->Lowered;
        } else if (host->Lowered) {
            host->Lowered = false;
            if (SDL_GetWindowFlags(host->Window) & SDL_WINDOW_SHOWN) HostRaise(host->Window);
        }
    }
}

bool TSdlPresenter::PictureReady(HWND hwnd, std::uint64_t now) {
    THost* host = HostRecord(hwnd);
    Window* w = Sys().Find(hwnd);
    if (!host || !w) return false;
    if (!TreeWaitsForPaint(w)) return true;
    // Sized since its last picture, the window has laid out its children already (its WM_SIZE ran) but
    // not painted them: the old picture, grown or cut, would show the old layout over an empty band
    // until the loop got round to the paints, as long as a busy machine makes it wait. It is painted
    // now, all of it, and goes out as one picture.
    const RECT area = sdl_presenter_detail::HostArea(w);
    if (host->Pictured &&
        (area.right - area.left != host->ShownWidth || area.bottom - area.top != host->ShownHeight)) {
        RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        return HostRecord(hwnd) != nullptr;
    }
    if (host->HeldSince == 0 || now < host->HeldSince) host->HeldSince = now;
    return now - host->HeldSince >= PictureWaitMs;
}

std::vector<HWND> TSdlPresenter::HostedWindows() const {
    std::vector<HWND> windows;
    for (const auto& [hwnd, host] : FHosts)
        windows.push_back(hwnd);
    return windows;
}

void TSdlPresenter::PresentFirstPictures(std::uint64_t now) {
    for (HWND hwnd : HostedWindows()) {
        THost* host = HostRecord(hwnd);
        if (host && !host->Pictured && !host->Iconified &&
            (SDL_GetWindowFlags(host->Window) & SDL_WINDOW_SHOWN) && PictureReady(hwnd, now) &&
            (host = HostRecord(hwnd)) != nullptr)
            Present(hwnd, *host);
    }
}

// A sizable frame is sizable by the host's manager too (it is told min = max otherwise), down to the
// window's smallest tracking size; a minimized caption on the screen is smaller than that.
void TSdlPresenter::SyncSizing(HWND hwnd, THost& host, bool sizable, bool minimized) {
    const bool resizable = (SDL_GetWindowFlags(host.Window) & SDL_WINDOW_RESIZABLE) != 0;
    if (sizable != resizable) SDL_SetWindowResizable(host.Window, sizable ? SDL_TRUE : SDL_FALSE);
    // A host minimized to a manager keeps its size, and its limit with it: told a new one, SDL places and
    // raises the host again, which a manager takes for a request to open it (the window could not be
    // minimized, or came back at the size it had before it was maximized).
    const bool limited = sizable && (!minimized || HostWindowManager(host.Window).Runs);
    // The smallest size changes with the window's limits (a new screen density scales them): a shown
    // window's host is told the new one.
    if (limited == host.Limited && (!limited || minimized)) return;
    const SIZE least = limited ? sdl_presenter_detail::MinimumTrackSize(hwnd) : SIZE{1, 1};
    // Asked its limits, the window may have gone: its record is looked up again.
    THost* still = HostRecord(hwnd);
    if (still == nullptr) return;
    if (limited == still->Limited && least.cx == still->Least.cx && least.cy == still->Least.cy) return;
    still->Limited = limited;
    still->Least = least;
    SDL_SetWindowMinimumSize(still->Window, int(least.cx), int(least.cy));
}

// Where a window manager runs, a minimized window goes to it (iconified) and its host keeps the size it
// had; without one it stays on the screen as the minimized caption our frame draws.
void TSdlPresenter::SyncMinimized(THost& host, bool minimized) {
    // Hidden with the window it belongs to, it comes back with that window, not on its own.
    if (host.WithOwner) {
        if (minimized) host.WithOwner = false; // minimized itself meanwhile: it is now
        return;
    }
    if (minimized && !host.Iconified && HostWindowManager(host.Window).Runs) {
        host.Iconified = true;
        SDL_MinimizeWindow(host.Window);
    } else if (!minimized && host.Iconified) {
        host.Iconified = false;
        host.Exposed = false;
        SDL_RestoreWindow(host.Window);
    }
}

// Where a window manager runs, it is told when the window is maximized or restored, so that it treats
// the host as maximized (no moving, its own restore command, tiling); it has the work area's size anyway.
void TSdlPresenter::SyncMaximized(THost& host, bool maximized) {
    if (maximized == host.Maximized) return;
    if (maximized && !HostWindowManager(host.Window).Runs) return;
    host.Maximized = maximized;
    if (maximized)
        SDL_MaximizeWindow(host.Window);
    else
        SDL_RestoreWindow(host.Window);
}

// The window's region cuts its host where the server shapes windows; elsewhere a top-level window has
// none (SetWindowRgn is refused), and the host stays whole.
void TSdlPresenter::SyncShape(const Window* w, THost& host) {
    if (!FShapesWork) return;
    std::vector<RECT> rects;
    if (w->windowRegion) {
        const RECT area = sdl_presenter_detail::HostArea(w);
        rects = w->windowRegion->Rects();
        for (RECT& r : rects)
            OffsetRect(&r, -area.left, -area.top);
    }
    const bool shaped = w->windowRegion.has_value();
    if (shaped == host.Shaped && rects == host.Shape) return;
    if (!HostSetShape(host.Window, shaped ? &rects : nullptr)) return;
    host.Shaped = shaped;
    host.Shape = std::move(rects);
}

// The manager maximized the host (its keys, a double click on its own title, tiling): the window
// follows, unless it refuses; then the host is restored again.
void TSdlPresenter::HostMaximized(HWND hwnd, THost& host) {
    Window* w = Sys().Find(hwnd);
    if (!w || !(w->style & WS_VISIBLE) || host.Iconified || host.Maximized) return;
    host.Maximized = true;
    if (!(w->style & WS_MAXIMIZE)) SendMessage(hwnd, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    if (THost* still = HostRecord(hwnd); still && IsWindow(hwnd) && !IsZoomed(hwnd)) {
        still->Maximized = false;
        still->Refused = true;
        SDL_RestoreWindow(still->Window);
        WindowChanged(hwnd);
    }
}

// The manager restored a maximized host: the window follows, unless it stays maximized.
void TSdlPresenter::HostUnmaximized(HWND hwnd, THost& host) {
    if (!host.Maximized) return;
    // The end of a minimize reaches SDL as a restore once more after the manager has shown the host
    // maximized again: the manager still holding it maximized, the window stays so, and SDL is told.
    if (THostState state; HostStateNow(host.Window, state) && state.Maximized) {
        SDL_MaximizeWindow(host.Window);
        return;
    }
    host.Maximized = false;
    if (IsZoomed(hwnd)) SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    if (THost* still = HostRecord(hwnd); still && IsWindow(hwnd)) {
        if (IsZoomed(hwnd)) {
            still->Maximized = true;
            SDL_MaximizeWindow(still->Window);
        }
        WindowChanged(hwnd);
    }
}

bool TSdlPresenter::OwnerHidden(const Window* w) {
    for (const Window* o = w->owner; o; o = o->owner) {
        if (o->style & WS_MINIMIZE) return true;
        const THost* h = HostRecord(o->handle);
        if (!h || h->Popup) continue;
        if (THostState state; h->Iconified || (HostStateNow(h->Window, state) && state.Hidden)) return true;
    }
    return false;
}

// The manager minimized the host (its own button, a task bar): the window follows, unless it refuses. An
// owned window the manager hid with the window it belongs to is not minimized: it comes back with it.
void TSdlPresenter::HostMinimized(HWND hwnd, THost& host) {
    Window* w = Sys().Find(hwnd);
    if (!w || !(w->style & WS_VISIBLE) || (w->style & WS_MINIMIZE) || host.Iconified) return;
    host.Iconified = true;
    if (OwnerHidden(w)) {
        host.WithOwner = true;
        return;
    }
    SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    if (THost* still = HostRecord(hwnd); still && IsWindow(hwnd) && !IsIconic(hwnd)) {
        still->Iconified = false;
        SDL_RestoreWindow(still->Window);
    }
}

// The manager opened the host again: the window follows, unless it stays minimized (WM_QUERYOPEN).
void TSdlPresenter::HostRestored(HWND hwnd, THost& host) {
    if (!host.Iconified) return;
    host.Iconified = false;
    host.Shown = false;
    host.Exposed = false;
    if (host.WithOwner) {
        // Back with the window it belongs to: the host takes the window's place, should it have moved.
        host.WithOwner = false;
        WindowChanged(hwnd);
        return;
    }
    if (IsIconic(hwnd)) SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
    if (THost* still = HostRecord(hwnd); still && IsWindow(hwnd) && IsIconic(hwnd)) {
        still->Iconified = true;
        SDL_MinimizeWindow(still->Window);
    }
}

void TSdlPresenter::WindowDestroyed(HWND hwnd) {
    auto it = FHosts.find(hwnd);
    if (it == FHosts.end()) return;
    PassKeyboardFocusOn(hwnd, it->second.Window);
    SDL_DestroyWindow(it->second.Window);
    FHosts.erase(it);
}

bool TSdlPresenter::NeedsPresent(HWND hwnd, const THost& host) const {
    const Window* w = Sys().Find(hwnd);
    if (!w || !w->surface) return false;
    if (!host.Shown || w->imageVersion != host.ShownVersion || DrawingOn(w)) return true;
    RECT caret{};
    const bool caretShown = sdl_presenter_detail::CaretOver(w, caret);
    return caretShown != host.CaretShown || (caretShown && !EqualRect(&caret, &host.CaretRect));
}

namespace sdl_presenter_detail {

// Inverts the caret (image coordinates) where it lies over a picture of `part` of the image, whose rows
// are `pitch` bytes apart.
void InvertCaret(void* pixels, int pitch, const RECT& part, const RECT& caret) {
    RECT over;
    if (!IntersectRect(&over, &caret, &part)) return;
    for (int y = int(over.top); y < over.bottom; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) +
                                                     std::ptrdiff_t(y - part.top) * pitch);
        for (int x = int(over.left); x < over.right; ++x)
            row[x - part.left] ^= 0x00FFFFFF;
    }
}

} // namespace sdl_presenter_detail

bool TSdlPresenter::SendThroughPictureBuffer(const Window* w, THost& host, const RECT& area, const RECT& sent,
                                             bool caretShown, const RECT& caret) {
    const int width = int(sent.right - sent.left), height = int(sent.bottom - sent.top);
    std::uint32_t* rows = FPictureBuffer.Rows(host.Window, width, height);
    if (!rows) return false;
    const TSurface& img = *w->surface;
    for (int y = 0; y < height; ++y)
        std::memcpy(rows + std::size_t(y) * std::size_t(width), img.Row(int(sent.top) + y) + sent.left,
                    std::size_t(width) * 4);
    if (caretShown) sdl_presenter_detail::InvertCaret(rows, width * 4, sent, caret);
    return FPictureBuffer.Send(host.Window, int(sent.left - area.left), int(sent.top - area.top), width,
                               height);
}

void TSdlPresenter::Present(HWND hwnd, THost& host) {
    Window* w = Sys().Find(hwnd);
    if (!w || !w->surface) return;
    TSurface& img = *w->surface;
    const RECT area = sdl_presenter_detail::HostArea(w);
    const int width = int(area.right - area.left), height = int(area.bottom - area.top);
    // Only what changed goes out while the host still shows the last picture (a window sized, shown again
    // or exposed is sent whole): the server then copies a button's worth of pixels, not the window's.
    RECT changed = TakeChangedArea(w);
    // The caret, inverted over the picture while it is in the "on" half of its blink: where it was and
    // where it is go out again.
    RECT caret{};
    const bool caretShown = sdl_presenter_detail::CaretOver(w, caret);
    if (host.CaretShown) UnionRect(&changed, &changed, &host.CaretRect);
    if (caretShown) UnionRect(&changed, &changed, &caret);
    RECT sent = area;
    bool sentThroughBuffer = false;
    if (host.Popup && FPictureBuffer.Ready()) {
        // A popup's picture goes through the shared buffer: no buffer of its own is ever made for it.
        if (host.Shown && host.Exposed && width == host.ShownWidth && height == host.ShownHeight)
            IntersectRect(&sent, &changed, &area);
        sentThroughBuffer =
            IsRectEmpty(&sent) || SendThroughPictureBuffer(w, host, area, sent, caretShown, caret);
        if (sentThroughBuffer) host.ShownTarget = nullptr; // the host's own buffer, if any, is behind
    }
    if (!sentThroughBuffer) {
        SDL_Surface* target = SDL_GetWindowSurface(host.Window);
        if (!target) return;
        // The host's buffer holds the last picture as sent through it: only the pixels that differ from it
        // go out.
        const bool whole = !host.Shown || !host.Exposed || target != host.ShownTarget ||
                           target->w != host.TargetWidth || target->h != host.TargetHeight ||
                           width != host.ShownWidth || height != host.ShownHeight;
        sent = area;
        if (!whole) {
            IntersectRect(&sent, &changed, &area);
            sent = sdl_presenter_detail::DifferingBox(img, sent, target, POINT{area.left, area.top});
            // The carets are inverted on the buffer only: where one now goes the image and the buffer
            // still agree, so the differing pixels do not show it.
            if (host.CaretShown) UnionRect(&sent, &sent, &host.CaretRect);
            if (caretShown) UnionRect(&sent, &sent, &caret);
            IntersectRect(&sent, &sent, &area);
        }
        if (!IsRectEmpty(&sent)) {
            SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
                img.Pixels(), img.Width(), img.Height(), 32, img.Stride(), SDL_PIXELFORMAT_XRGB8888);
            if (!source) return;
            SDL_Rect from{int(sent.left), int(sent.top), int(sent.right - sent.left),
                          int(sent.bottom - sent.top)};
            SDL_Rect to{from.x - int(area.left), from.y - int(area.top), from.w, from.h};
            SDL_BlitSurface(source, &from, target, &to);
            SDL_FreeSurface(source);
            if (caretShown && target->format->BytesPerPixel == 4 && SDL_LockSurface(target) == 0) {
                const RECT held{area.left, area.top, area.left + target->w, area.top + target->h};
                sdl_presenter_detail::InvertCaret(target->pixels, target->pitch, held, caret);
                SDL_UnlockSurface(target);
            }
            if (whole)
                SDL_UpdateWindowSurface(host.Window);
            else
                SDL_UpdateWindowSurfaceRects(host.Window, &to, 1);
        }
        host.ShownTarget = target;
        host.TargetWidth = target->w;
        host.TargetHeight = target->h;
    }
    FLastSent = sent;
    OffsetRect(&FLastSent, -area.left, -area.top);
    host.CaretShown = caretShown;
    host.CaretRect = caret;
    host.Shown = true;
    host.Pictured = true;
    host.HeldSince = 0;
    host.ShownVersion = w->imageVersion;
    host.ShownWidth = width;
    host.ShownHeight = height;
    ++FPresentCount;
    if (FPresentWatch) FPresentWatch(hwnd);
}

bool TSdlPresenter::PicturesPending() const {
    for (const auto& [hwnd, host] : FHosts)
        if (!host.Iconified && (SDL_GetWindowFlags(host.Window) & SDL_WINDOW_SHOWN) &&
            NeedsPresent(hwnd, host))
            return true;
    return false;
}

void TSdlPresenter::PresentChanged() {
    const std::uint64_t now = FLastPresent = NowMs();
    for (HWND hwnd : HostedWindows()) {
        THost* host = HostRecord(hwnd);
        if (host && !host->Iconified && (SDL_GetWindowFlags(host->Window) & SDL_WINDOW_SHOWN) &&
            NeedsPresent(hwnd, *host) && PictureReady(hwnd, now) && (host = HostRecord(hwnd)) != nullptr)
            Present(hwnd, *host);
    }
}

SDL_Cursor* TSdlPresenter::HostCursor(HCURSOR cursor) {
    if (auto it = FCursors.find(cursor); it != FCursors.end()) return it->second;
    SDL_Cursor* made = nullptr;
    if (int id = SystemCursorId(cursor)) {
        made = SDL_CreateSystemCursor(SystemCursorFor(id));
    } else {
        // A cursor made from pictures: colour where the mask is black, transparent where it is white.
        ICONINFO info;
        if (!GetIconInfo(cursor, &info)) return nullptr;
        auto color = GdiGetBitmapSurface(info.hbmColor);
        auto mask = GdiGetBitmapSurface(info.hbmMask);
        if (color && !color->Empty()) {
            TSurface argb(color->Width(), color->Height());
            bool anyAlpha = false;
            for (int y = 0; y < color->Height(); ++y)
                for (int x = 0; x < color->Width(); ++x)
                    anyAlpha |= (color->Pixel(x, y) >> 24) != 0;
            for (int y = 0; y < color->Height(); ++y)
                for (int x = 0; x < color->Width(); ++x) {
                    std::uint32_t c = color->Pixel(x, y);
                    bool transparent = mask && (mask->Pixel(x, y) & 0xFFFFFF) != 0;
                    std::uint32_t a = anyAlpha ? (c >> 24) : (transparent ? 0u : 255u);
                    argb.SetPixel(x, y, (c & 0xFFFFFF) | (a << 24));
                }
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
                argb.Pixels(), argb.Width(), argb.Height(), 32, argb.Stride(), SDL_PIXELFORMAT_ARGB8888);
            if (surface) {
                made = SDL_CreateColorCursor(surface, int(info.xHotspot), int(info.yHotspot));
                SDL_FreeSurface(surface);
            }
        }
        if (info.hbmColor) DeleteObject(info.hbmColor);
        if (info.hbmMask) DeleteObject(info.hbmMask);
    }
    if (made) FCursors[cursor] = made;
    return made;
}

void TSdlPresenter::ShowCurrentCursor() {
    const bool hidden = Sys().CursorShowCount < 0;
    if (hidden != FCursorHidden) {
        SDL_ShowCursor(hidden ? SDL_DISABLE : SDL_ENABLE);
        FCursorHidden = hidden;
    }
    HCURSOR want = Sys().Cursor;
    if (want == FShownCursor) return;
    FShownCursor = want;
    if (SDL_Cursor* c = want ? HostCursor(want) : nullptr) SDL_SetCursor(c);
}

POINT TSdlPresenter::PointerOnScreen() const {
    THostPointer pointer;
    if (FHosts.empty() || !HostPointerNow(FHosts.begin()->second.Window, pointer))
        SDL_GetGlobalMouseState(&pointer.X, &pointer.Y);
    return POINT{pointer.X, pointer.Y};
}

void TSdlPresenter::FollowPointer() {
    const POINT p = PointerOnScreen();
    if (p.x == Sys().CursorPos.x && p.y == Sys().CursorPos.y) return;
    InjectMouse(MouseAction::Move, p.x, p.y);
}

void TSdlPresenter::HandleEvent(const SDL_Event& e) {
    // Window-relative positions of a host window that our own loop is moving are taken while it moves;
    // during a drag (our capture) the pointer's place on the screen is asked instead.
    auto screenPoint = [this](unsigned windowId, int x, int y) {
        if (Sys().Capture) return PointerOnScreen();
        HWND hwnd = WindowOfHost(windowId);
        Window* w = Sys().Find(hwnd);
        POINT o = w ? sdl_presenter_detail::HostOrigin(w) : POINT{0, 0};
        return POINT{o.x + x, o.y + y};
    };
    // A finger's place: the host gives it as a share of the window it touches.
    auto fingerPoint = [this](const SDL_TouchFingerEvent& f) {
        HWND hwnd = WindowOfHost(f.windowID);
        Window* window = Sys().Find(hwnd);
        SDL_Window* host = HostOf(hwnd);
        int w = 0, h = 0;
        if (host != nullptr) SDL_GetWindowSize(host, &w, &h);
        const POINT o = window ? sdl_presenter_detail::HostOrigin(window) : POINT{0, 0};
        return POINT{o.x + static_cast<int>(f.x * static_cast<float>(w)),
                     o.y + static_cast<int>(f.y * static_cast<float>(h))};
    };
    // The host's imitation of a mouse by a finger: the finger's own events say it (TouchInput).
    if ((e.type == SDL_MOUSEMOTION && e.motion.which == SDL_TOUCH_MOUSEID) ||
        ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) &&
         e.button.which == SDL_TOUCH_MOUSEID))
        return;
    // The input method's keys (those its engine took) and its composition are its own.
    if (FInputMethod.Takes(e, Sys().HostTypesText())) return;
    if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP && e.type != SDL_TEXTINPUT) FKeys.OtherEvent();
    switch (e.type) {
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const POINT p = fingerPoint(e.tfinger);
        const TouchAction action = e.type == SDL_FINGERDOWN ? TouchAction::Down
                                   : e.type == SDL_FINGERUP ? TouchAction::Up
                                                            : TouchAction::Move;
        InjectTouch(action, static_cast<std::int64_t>(e.tfinger.fingerId), p.x, p.y);
        break;
    }
    case SDL_MOUSEMOTION:
        if (Sys().Capture) {
            FollowPointer();
        } else {
            POINT p = screenPoint(e.motion.windowID, e.motion.x, e.motion.y);
            InjectMouse(MouseAction::Move, p.x, p.y);
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        POINT p = screenPoint(e.button.windowID, e.button.x, e.button.y);
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        MouseAction a;
        if (e.button.button == SDL_BUTTON_LEFT)
            a = down ? MouseAction::LeftDown : MouseAction::LeftUp;
        else if (e.button.button == SDL_BUTTON_RIGHT)
            a = down ? MouseAction::RightDown : MouseAction::RightUp;
        else if (e.button.button == SDL_BUTTON_MIDDLE)
            a = down ? MouseAction::MiddleDown : MouseAction::MiddleUp;
        else
            break;
        InjectMouse(a, p.x, p.y);
        break;
    }
    case SDL_MOUSEWHEEL: {
        int delta = (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y) * WHEEL_DELTA;
        if (delta) InjectMouse(MouseAction::Wheel, Sys().CursorPos.x, Sys().CursorPos.y, delta);
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        FKeys.Key(e.key);
        break;
    case SDL_TEXTINPUT:
        FKeys.Text(e.text.text);
        break;
    case SDL_DROPFILE:
        if (e.drop.file) {
            // Where the pointer let the file go, asked of the server: the drag's source held the pointer
            // meanwhile, so the last motion this program saw is where the drag came in, not where it ended.
            const POINT p = PointerOnScreen();
            InjectDropFiles(p, {e.drop.file});
            SDL_free(e.drop.file);
        }
        break;
    case SDL_WINDOWEVENT: {
        HWND hwnd = WindowOfHost(e.window.windowID);
        Window* w = Sys().Find(hwnd);
        THost* host = HostRecord(hwnd);
        if (!w || !host) break;
        // While the window is minimized its host's place and size are not the window's; nor are they
        // while the manager holds the host maximized and the window has not followed (yet, or at all).
        const bool minimized =
            ((w->style & WS_MINIMIZE) && host->Iconified) || host->WithOwner ||
            (!(w->style & WS_MAXIMIZE) && (SDL_GetWindowFlags(host->Window) & SDL_WINDOW_MAXIMIZED));
        // After a refused maximize the manager puts the host somewhere of its own: the host is put back
        // in the window's place until it reports that place.
        if (host->Refused && !minimized &&
            (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
            int x, y, cx, cy;
            if (!HostPositionNow(host->Window, x, y)) SDL_GetWindowPosition(host->Window, &x, &y);
            SDL_GetWindowSize(host->Window, &cx, &cy);
            const POINT o = sdl_presenter_detail::HostOrigin(w);
            if (x == o.x && y == o.y && cx == w->rect.right - w->rect.left &&
                cy == w->rect.bottom - w->rect.top)
                host->Refused = false;
            else
                WindowChanged(hwnd);
            break;
        }
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            FFocusGained = true;
            SeedLockKeysFromHost();
            // The manager's focus on a window that takes no input (one waiting behind a modal window)
            // goes on to the window that holds the program.
            if (w->style & WS_DISABLED)
                BringHoldingWindowForward(w);
            else if (!(w->exStyle & WS_EX_NOACTIVATE) && (Sys().Active != hwnd || !Sys().AppActive))
                ActivateWindow(w, WA_ACTIVE);
            StackWaitingPopups(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            FFocusLost = true;
            break;
        case SDL_WINDOWEVENT_MOVED: {
            // SDL works the place out from the event and the host's parent as that is when the event is
            // read: a host the manager framed meanwhile (a list shown again) would go twice as far, and the
            // manager would then keep only a corner of it on the screen. The server says where it is.
            int x = e.window.data1, y = e.window.data2;
            if (!host->Popup) HostPositionNow(host->Window, x, y);
            const RECT area = sdl_presenter_detail::HostArea(w);
            const POINT to{x - area.left, y - area.top};
            if (!minimized && (w->rect.left != to.x || w->rect.top != to.y))
                SetWindowPos(hwnd, nullptr, to.x, to.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        }
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // A maximized window keeps the size it was given (its host shows only part of it).
            if (!minimized && !(w->style & WS_MAXIMIZE) &&
                (w->rect.right - w->rect.left != e.window.data1 ||
                 w->rect.bottom - w->rect.top != e.window.data2))
                SetWindowPos(hwnd, nullptr, 0, 0, e.window.data1, e.window.data2,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            HostMinimized(hwnd, *host);
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
            HostMaximized(hwnd, *host);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            if (host->Iconified)
                HostRestored(hwnd, *host);
            else if (host->Maximized)
                HostUnmaximized(hwnd, *host);
            else if (host->Refused)
                WindowChanged(hwnd); // a maximize refused: the host takes the window's place again
            break;
        case SDL_WINDOWEVENT_EXPOSED: {
            host->Shown = false;
            host->Exposed = true;
            // Before its first whole picture the host goes on showing nothing; after it, what it has, the
            // new layout whole when the window was sized since.
            const bool pictured = host->Pictured;
            if ((PictureReady(hwnd, NowMs()) || pictured) && (host = HostRecord(hwnd)) != nullptr)
                Present(hwnd, *host);
            break;
        }
        case SDL_WINDOWEVENT_CLOSE:
            // The manager's close of a window waiting behind a modal one closes nothing: the user is shown
            // the window to answer first.
            if (w->style & WS_DISABLED)
                BringHoldingWindowForward(w);
            else
                FCloseRequests.Ask(hwnd);
            break;
        default:
            break;
        }
        break;
    }
    case SDL_CLIPBOARDUPDATE:
        // The host's text clipboard changed: another program's text, unless it is what this one put.
        if (!FClipboard) {
            char* text = SDL_GetClipboardText();
            const bool ours = text != nullptr && FPublishedText == text;
            SDL_free(text);
            if (!ours) ClipboardChangedElsewhere();
        }
        break;
    case SDL_SYSWMEVENT:
        FKeys.HostEvent(e);
        // A popup placed or raised (by us alone) moves nothing the manager placed.
        if (HostEventConfigures(e) && !AboutPopup(e)) {
            FollowHostPlaces();
            // A frame the manager gave or restacked: the popups that wait go below it again.
            StackWaitingPopups(true);
        }
        break;
    default:
        break;
    }
}

void TSdlPresenter::KeepSparePopupHosts(std::size_t count) {
    FSpares.Keep(count, NowMs());
}

bool TSdlPresenter::AboutPopup(const SDL_Event& e) const {
    if (FSpares.About(e)) return true;
    for (const auto& [hwnd, host] : FHosts)
        if (host.Popup && HostEventIsAbout(e, host.Window)) return true;
    return false;
}

void TSdlPresenter::FollowHostPlaces() {
    using namespace sdl_presenter_detail;
    // Copied first: a move may make or drop hosts (a window procedure answering it).
    std::vector<HWND> windows;
    for (const auto& [hwnd, host] : FHosts)
        windows.push_back(hwnd);
    for (HWND hwnd : windows) {
        Window* w = Sys().Find(hwnd);
        THost* host = HostRecord(hwnd);
        // Popups are placed by us alone: the server has them where SDL thinks they are.
        if (!w || !host || host->Popup || !(w->style & WS_VISIBLE) || host->Iconified || host->Refused)
            continue;
        // Minimized, or held maximized by the manager while the window has not followed: the host's
        // place is not the window's.
        if ((w->style & WS_MINIMIZE) ||
            (!(w->style & WS_MAXIMIZE) && (SDL_GetWindowFlags(host->Window) & SDL_WINDOW_MAXIMIZED)))
            continue;
        if (!(SDL_GetWindowFlags(host->Window) & SDL_WINDOW_SHOWN)) continue;
        int x, y;
        if (!HostPositionNow(host->Window, x, y)) continue;
        // SDL's idea of the place too: a drag handed to the manager starts from it.
        if (int sx, sy; SDL_GetWindowPosition(host->Window, &sx, &sy), sx != x || sy != y)
            SDL_SetWindowPosition(host->Window, x, y);
        if (!(w = Sys().Find(hwnd))) continue;
        const RECT area = HostArea(w);
        const POINT to{x - area.left, y - area.top};
        // A move and a size asked together (_NET_MOVERESIZE_WINDOW) come as one configure: the window
        // takes both at once, or placing it would give the host back its old size.
        int cx = w->rect.right - w->rect.left, cy = w->rect.bottom - w->rect.top;
        if (!(w->style & WS_MAXIMIZE)) SDL_GetWindowSize(host->Window, &cx, &cy);
        const bool moves = w->rect.left != to.x || w->rect.top != to.y;
        const bool sizes = cx != w->rect.right - w->rect.left || cy != w->rect.bottom - w->rect.top;
        if (moves || sizes)
            SetWindowPos(hwnd, nullptr, to.x, to.y, cx, cy,
                         (sizes ? 0u : UINT(SWP_NOSIZE)) | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

namespace {

// The ordering's view of events: `Keep` copies the host messages, which SDL keeps only while the events
// stay in its queue.
std::vector<TPumpedEvent> Pumped(const std::vector<SDL_Event>& Events, bool Keep) {
    std::vector<TPumpedEvent> pump(Events.size());
    for (std::size_t i = 0; i < Events.size(); ++i) {
        TPumpedEvent& pumped = pump[i];
        pumped.Event = Events[i];
        if (pumped.Event.type != SDL_SYSWMEVENT) continue;
        pumped.KeyPress = HostKeyPressOf(pumped.Event, pumped.PressTypesText);
        if (!Keep) continue;
        pumped.Message = HostMessageCopy(pumped.Event);
        pumped.Event.syswm.msg = pumped.Message.get();
    }
    return pump;
}

std::vector<SDL_Event> QueuedEvents(SDL_eventaction Action, int Count) {
    std::vector<SDL_Event> events(static_cast<std::size_t>(Count));
    const int got = SDL_PeepEvents(events.data(), Count, Action, SDL_FIRSTEVENT, SDL_LASTEVENT);
    events.resize(static_cast<std::size_t>(std::max(0, got)));
    return events;
}

// The events SDL holds, taken out of its queue in the order they were typed, when an input method's text
// in them came after keys typed later; none otherwise (SDL's queue is left as it is).
std::vector<TPumpedEvent> PumpInTypedOrder() {
    // Only text can be out of order.
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) <= 0) return {};
    const int count = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    std::vector<TPumpedEvent> peeked = Pumped(QueuedEvents(SDL_PEEKEVENT, count), false);
    if (!PutInputMethodTextInTypedOrder(peeked)) return {};
    std::vector<TPumpedEvent> pump = Pumped(QueuedEvents(SDL_GETEVENT, count), true);
    PutInputMethodTextInTypedOrder(pump);
    return pump;
}

} // namespace

void TSdlPresenter::Poll() {
    // Handling a host event may run window procedures that look at the queue again: the inner look
    // leaves the host alone.
    if (!FStarted || FPolling) return;
    FPolling = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{FPolling};
    FFocusLost = FFocusGained = false;
    if (FClipboard) FClipboard->Service();
    // An input method's text that SDL sent after keys typed later is put in order first: that pump is
    // handled as one, in the order it was typed. Every other event is taken as SDL gives it, SDL's state
    // read anew for each (a window's flags follow the server's events).
    SDL_PumpEvents();
    if (std::vector<TPumpedEvent> pump = PumpInTypedOrder(); !pump.empty())
        for (const TPumpedEvent& pumped : pump)
            HandleEvent(pumped.Event);
    SDL_Event e;
    while (SDL_PollEvent(&e))
        HandleEvent(e);
    // Focus that left our host windows for good deactivates the application.
    if (FFocusLost && !FFocusGained && Sys().AppActive) ActivateOtherApplication();
    FCloseRequests.PostDue(false);
    FInputMethod.Follow(Sys().AppActive);
    // A window that our loop drags along under the pointer keeps the pointer's place in it, and the host
    // reports no motion then: the pointer is followed on the screen.
    if (Sys().Capture) FollowPointer();
    SDL_CaptureMouse(Sys().Capture ? SDL_TRUE : SDL_FALSE);
    ShowCurrentCursor();
    // A loop that never runs dry still shows its progress now and then; a loop that just woke (a key, a
    // click) shows what it answered when it is done, as one picture. A window just shown shows its first
    // picture as soon as it is whole.
    const std::uint64_t now = NowMs();
    if (FSlept) {
        FSlept = false;
        FLastPresent = now;
    }
    if (now - FLastPresent >= PresentIntervalMs || now < FLastPresent)
        PresentChanged();
    else
        PresentFirstPictures(now);
}

HostWait TSdlPresenter::PrepareWait() {
    HostWait wait;
    if (!FStarted || FPolling) return wait;
    PresentChanged();
    StackWaitingPopups(false);
    FCloseRequests.PostDue(true);
    // The caret as the program left it, for the input method's candidates.
    FInputMethod.Follow(Sys().AppActive);
    FSlept = true;
    // Spare popup hosts are made one a wait, so that a key or a click waits for one at most.
    const std::uint64_t spareDue = FSpares.MakeOneWhenDue(NowMs());
    // The shared picture buffer is made with the first spare, for hosts like it.
    if (!FPictureBufferTried && FSpares.Any()) {
        FPictureBufferTried = true;
        FPictureBuffer.Prepare(FSpares.Any(), PictureBufferBytes);
    }
    // Showing pictures talks to the display, which may read events into the connection's own queue where
    // a wait on its descriptor would not see them: they are taken in first.
    SDL_PumpEvents();
    wait.eventsWaiting = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
    wait.descriptor = FDisplayDescriptor;
    if (FClipboard) {
        FClipboard->Service();
        wait.clipboardDescriptor = FClipboard->Descriptor();
    }
    if (std::uint64_t blink; NextCaretBlink(blink)) wait.wakeAt = blink;
    if (spareDue != 0 && (wait.wakeAt == 0 || spareDue < wait.wakeAt)) wait.wakeAt = spareDue;
    // A picture held back for its painting goes out when its wait is over.
    for (const auto& [hwnd, host] : FHosts)
        if (host.HeldSince != 0 && (wait.wakeAt == 0 || host.HeldSince + PictureWaitMs < wait.wakeAt))
            wait.wakeAt = host.HeldSince + PictureWaitMs;
    return wait;
}

} // namespace olva::win
