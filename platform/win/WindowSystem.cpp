/*
 * Keeps the window state that the handle-based calls share: a locked table from handle to window
 * object, two root windows, and the input and queue fields. The constructor builds both roots and
 * registers them through NewHandle; after that, code reaches the single instance through Sys() and
 * turns handles into objects with Find or Hold. ResetState takes the windows down and clears the
 * queue but keeps the same roots. The free functions at the end climb parent links towards a root
 * to work out screen positions and visibility.
 */
#include "platform/win/WindowSystem.h"
#include "platform/win/WinInternal.h"

#include "platform/rtl/Clock.h"
#include "platform/win/Screen.h"
#include "platform/win/WinUser.h"

#include <sys/eventfd.h>
#include <unistd.h>

namespace olva::win {

namespace window_system_detail {
// The class object belongs to the root alone and is not entered in Classes, so clearing that map
// leaves the roots intact.
std::shared_ptr<Window> MakeRoot(const char* className) {
    auto w = std::make_shared<Window>();
    w->cls = std::make_shared<WindowClass>();
    w->cls->name = className;
    w->style = WS_VISIBLE | WS_CLIPCHILDREN;
    w->created = true;
    return w;
}
} // namespace window_system_detail

// Timers, message times and tick counts all read the runtime's clock, which tests replace.
std::uint64_t NowMs() {
    return CurrentClock().TickCount64();
}

DWORD TickNow() {
    // The cast keeps the low 32 bits, so the value wraps after about 49.7 days: 4294967301 ms
    // becomes 5.
    return DWORD(NowMs());
}

WindowSystem& WindowSystem::Get() {
    static WindowSystem instance;
    return instance;
}

// Runs while the static in Get() is still being initialised, so nothing called from here may call
// Sys().
WindowSystem::WindowSystem() {
    GuiThread = std::this_thread::get_id();
    WakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    FDesktop = window_system_detail::MakeRoot("#32769");
    // The counter starts at 0x10000 and is raised before use, so the desktop gets 0x10004.
    NewHandle(FDesktop);
    FDesktop->rect = VirtualScreen();
    FDesktop->client =
        RECT{0, 0, FDesktop->rect.right - FDesktop->rect.left, FDesktop->rect.bottom - FDesktop->rect.top};
    InstallSysColorBrushResolver();
    FMessageRoot = window_system_detail::MakeRoot("Message");
    FMessageRoot->style = 0;
    NewHandle(FMessageRoot);
}

// The lock is released on return and the pointer owns nothing; use Hold where the window must
// outlive its table entry.
Window* WindowSystem::Find(HWND h) const {
    if (!h) return nullptr;
    std::lock_guard lock(FHandleLock);
    auto it = FWindows.find(reinterpret_cast<std::uintptr_t>(h));
    return it == FWindows.end() ? nullptr : it->second.get();
}

std::shared_ptr<Window> WindowSystem::Hold(HWND h) const {
    if (!h) return nullptr;
    std::lock_guard lock(FHandleLock);
    auto it = FWindows.find(reinterpret_cast<std::uintptr_t>(h));
    return it == FWindows.end() ? nullptr : it->second;
}

HWND WindowSystem::NewHandle(const std::shared_ptr<Window>& w) {
    std::lock_guard lock(FHandleLock);
    // Handles only ever grow, so a handle that a caller still holds after the window died never names
    // a different window.
    FNextHandle += 4;
    w->handle = reinterpret_cast<HWND>(FNextHandle);
    FWindows[FNextHandle] = w;
    return w->handle;
}

void WindowSystem::Forget(HWND h) {
    std::lock_guard lock(FHandleLock);
    FWindows.erase(reinterpret_cast<std::uintptr_t>(h));
}

bool WindowSystem::IsLive(HWND h) const {
    std::lock_guard lock(FHandleLock);
    return FWindows.count(reinterpret_cast<std::uintptr_t>(h)) != 0;
}

// A snapshot in no particular order that includes both roots; a handle in it may go stale once the
// lock is released.
std::vector<HWND> WindowSystem::AllWindows() const {
    std::lock_guard lock(FHandleLock);
    std::vector<HWND> result;
    for (const auto& [key, w] : FWindows)
        result.push_back(w->handle);
    return result;
}

void WindowSystem::Wake() {
    if (WakeFd >= 0) {
        std::uint64_t one = 1;
        // Each write adds one to the eventfd counter, so several wake-ups merge into one readable
        // state. A write refused because the counter is full loses nothing, since the descriptor
        // is already readable.
        [[maybe_unused]] auto n = write(WakeFd, &one, sizeof one);
    }
}

void WindowSystem::ResetState() {
    for (auto* root : {FDesktop.get(), FMessageRoot.get()}) {
        auto children = root->children;
        for (Window* child : children) {
            if (Find(child->handle)) DestroyWindow(child->handle);
        }
    }
    Classes.clear();
    Focus = Active = Capture = nullptr;
    AppActive = false;
    CursorPos = POINT{0, 0};
    for (auto& b : KeyState)
        b = 0;
    for (auto& b : AsyncKeyState)
        b = 0;
    Cursor = nullptr;
    CursorShowCount = 0;
    Tracking = MouseTracking{};
    LastMouseWindow = nullptr;
    LastMouseHit = 0;
    LastClick = {};
    LockUpdateCount = 0;
    LockedWindow = nullptr;
    {
        std::lock_guard lock(QueueLock);
        Posted.clear();
        Input.clear();
        QuitPosted = false;
        QuitCode = 0;
    }
    // A wake-up that another thread's post left behind belongs to the messages just dropped: kept, it
    // would end the next wait at once.
    if (WakeFd >= 0) {
        std::uint64_t drained;
        // One read takes the counter back to zero however many wake-ups had piled up, and
        // EFD_NONBLOCK makes it return at once when there were none.
        [[maybe_unused]] auto n = read(WakeFd, &drained, sizeof drained);
    }
    Timers.clear();
    HostPoll = nullptr;
    HostPrepareWait = nullptr;
    HostTextInput = false;
    TextInputHolds = 0;
    LastKeyDown = 0;
    DropTextOfKey = 0;
    // Whichever thread calls the reset becomes the user-interface thread.
    GuiThread = std::this_thread::get_id();
}

POINT WindowOriginOnScreen(const Window* w) {
    POINT p{w->rect.left, w->rect.top};
    // Stops before the root, whose own origin is not added because top-level rects are already in
    // screen coordinates. A child at (10,20) in a top-level window at (100,50) with client offset
    // (4,30) gives (114,100).
    for (const Window* p2 = w->parent; p2 && p2->parent; p2 = p2->parent) {
        p.x += p2->rect.left + p2->client.left;
        p.y += p2->rect.top + p2->client.top;
    }
    return p;
}

POINT ClientOriginOnScreen(const Window* w) {
    POINT p = WindowOriginOnScreen(w);
    p.x += w->client.left;
    p.y += w->client.top;
    return p;
}

RECT WindowRectOnScreen(const Window* w) {
    POINT o = WindowOriginOnScreen(w);
    return RECT{o.x, o.y, o.x + (w->rect.right - w->rect.left), o.y + (w->rect.bottom - w->rect.top)};
}

RECT ClientRectOnScreen(const Window* w) {
    POINT o = ClientOriginOnScreen(w);
    return RECT{o.x, o.y, o.x + (w->client.right - w->client.left), o.y + (w->client.bottom - w->client.top)};
}

bool IsTopLevel(const Window* w) {
    return w && w->parent && w->parent == Sys().Desktop();
}

// Stops just below either root, so a window under the message root is returned although IsTopLevel
// is false for it. A root yields itself and null yields null.
Window* TopLevelOf(Window* w) {
    while (w && w->parent && w->parent->parent)
        w = w->parent;
    return w;
}

bool IsReallyVisible(const Window* w) {
    for (; w; w = w->parent) {
        // The message root has style 0, so everything beneath it counts as not visible.
        if (!(w->style & WS_VISIBLE)) return false;
        if (w == Sys().Desktop()) return true;
    }
    return false;
}

LRESULT SendTo(Window* w, UINT msg, WPARAM wp, LPARAM lp) {
    return w ? SendMessage(w->handle, msg, wp, lp) : 0;
}

} // namespace olva::win
