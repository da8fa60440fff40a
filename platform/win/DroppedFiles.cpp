/*
 * Keeps each drop's file names and point in a map under a made-up handle number, which
 * WM_DROPFILES carries to the target window. InjectDropFiles picks the window, stores the drop and
 * posts the message, so the target reads it later, when it handles that message. The entry lives
 * until DragFinish erases it; the query functions only look it up and may run in any order before
 * that.
 */
#include "platform/win/DroppedFiles.h"

#include "platform/win/WinInternal.h"
#include "platform/win/WinUser.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace olva::win {

namespace dropped_files_detail {
struct Drop {
    std::vector<std::string> files;
    POINT point;
    bool inClient = false;
};
std::map<std::uintptr_t, std::unique_ptr<Drop>>& Drops() {
    static std::map<std::uintptr_t, std::unique_ptr<Drop>> drops;
    return drops;
}
// Raised by 4 before each use: the first drop gets 0x60004, the next 0x60008, whether or not
// earlier ones are finished.
std::uintptr_t NextHandle = 0x60000;
Drop* Find(HDROP h) {
    auto it = Drops().find(reinterpret_cast<std::uintptr_t>(h));
    return it == Drops().end() ? nullptr : it->second.get();
}
} // namespace dropped_files_detail

bool InjectDropFiles(POINT screen, const std::vector<std::string>& paths) {
    Window* w = Sys().Find(WindowFromPoint(screen));
    while (w && w != Sys().Desktop() && !(w->exStyle & WS_EX_ACCEPTFILES))
        w = (w->style & WS_CHILD) ? w->parent : nullptr;
    if (!w || w == Sys().Desktop() || paths.empty()) return false;
    // A window that takes no input takes no drop either; one waiting behind a modal window shows the user
    // that window, as a click on it does.
    Window* top = w;
    bool disabled = false;
    // Climbs on to the top-level window even after meeting a disabled one, because the state of
    // top decides below whether another window comes forward.
    for (Window* p = w; p && p != Sys().Desktop(); p = (p->style & WS_CHILD) ? p->parent : nullptr) {
        disabled = disabled || (p->style & WS_DISABLED) != 0;
        top = p;
    }
    if (disabled) {
        if (top->style & WS_DISABLED) BringHoldingWindowForward(top);
        return false;
    }
    auto drop = std::make_unique<dropped_files_detail::Drop>();
    drop->files = paths;
    drop->point = screen;
    ScreenToClient(w->handle, &drop->point);
    RECT client;
    GetClientRect(w->handle, &client);
    drop->inClient = PtInRect(&client, drop->point);
    dropped_files_detail::NextHandle += 4;
    dropped_files_detail::Drops()[dropped_files_detail::NextHandle] = std::move(drop);
    return PostMessage(w->handle, WM_DROPFILES, WPARAM(dropped_files_detail::NextHandle), 0);
}

} // namespace olva::win

using namespace olva::win;

void DragAcceptFiles(HWND hwnd, BOOL accept) {
    Window* w = Sys().Find(hwnd);
    if (!w) return;
    if (accept)
        w->exStyle |= WS_EX_ACCEPTFILES;
    else
        w->exStyle &= ~WS_EX_ACCEPTFILES;
}

UINT DragQueryFile(HDROP drop, UINT index, char* buffer, UINT size) {
    auto* d = dropped_files_detail::Find(drop);
    if (!d) return 0;
    if (index == 0xFFFFFFFF) return UINT(d->files.size());
    if (index >= d->files.size()) return 0;
    const std::string& name = d->files[index];
    if (!buffer) return UINT(name.size());
    if (size == 0) return 0;
    // One byte is kept for the ending zero: a 6-byte name with size 5 gives 4 bytes and the zero,
    // and returns 4.
    UINT n = std::min<UINT>(UINT(name.size()), size - 1);
    std::memcpy(buffer, name.data(), n);
    buffer[n] = 0;
    return n;
}

std::string olva::win::DroppedFileName(HDROP drop, UINT index) {
    std::string name(DragQueryFile(drop, index, nullptr, 0), '\0');
    if (name.empty()) return name;
    // The size passed counts the ending zero, which lands on the string's own terminator; without
    // the extra one the last byte would be lost.
    name.resize(DragQueryFile(drop, index, name.data(), UINT(name.size() + 1)));
    return name;
}

BOOL DragQueryPoint(HDROP drop, POINT* pt) {
    auto* d = dropped_files_detail::Find(drop);
    // For a known drop the point is filled in even when the answer is FALSE for lying outside the
    // client area.
    if (!d || !pt) return FALSE;
    *pt = d->point;
    return d->inClient ? TRUE : FALSE;
}

void DragFinish(HDROP drop) {
    dropped_files_detail::Drops().erase(reinterpret_cast<std::uintptr_t>(drop));
}
