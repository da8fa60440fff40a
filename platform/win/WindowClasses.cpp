// Window classes: registration, lookup and the class long values.
#include "platform/rtl/WinTypes.h"
#include "platform/win/LastError.h"
#include "platform/win/SystemClasses.h"
#include "platform/win/WinUser.h"
#include "platform/win/WindowSystem.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <vector>

namespace olva::win {

// Keeps the table of window classes, held in the shared Sys() state under lower-case names, and
// answers all class calls from it. Registration checks the record, takes a free atom and stores a
// shared WindowClass; searches by name or atom go through one Lookup. When a name is missing
// there, Lookup runs the registrar provided for it and looks again, so system classes come into
// being on first use. The class long calls start from a window and read or change the record it
// shares with the others of its class.
void RegisterStaticClass();

namespace window_classes_detail {
// Makes names compare without regard to case: "Static" and "STATIC" both become "static". The
// lambda takes an unsigned char because std::tolower is undefined for the negative values that
// bytes of UTF-8 text can have as plain char.
std::string Key(const std::string& name) {
    std::string key = name;
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return key;
}
std::string Key(const char* name) {
    return Key(std::string(name ? name : ""));
}
// A local static is built on the first call, so a registrar can be added even while other static
// objects are still being initialized.
std::map<std::string, TSystemClassRegistrar>& Registrars() {
    static std::map<std::string, TSystemClassRegistrar> registrars{{"static", &RegisterStaticClass}};
    return registrars;
}
// A class name may also be given as an atom in the low word of the pointer.
std::shared_ptr<WindowClass> Lookup(const char* name) {
    auto& classes = Sys().Classes;
    // Null also ends up here, as atom 0. The test of atom in the loop rejects it, so no class is
    // found and the pointer is never read as text.
    if (reinterpret_cast<std::uintptr_t>(name) <= 0xFFFF) {
        ATOM atom = ATOM(reinterpret_cast<std::uintptr_t>(name));
        // The table is keyed by name, so finding an atom means walking through it.
        for (auto& [key, cls] : classes)
            if (atom && cls->atom == atom) return cls;
        return nullptr;
    }
    const std::string key = Key(name);
    auto it = classes.find(key);
    if (it == classes.end()) {
        auto supplied = Registrars().find(key);
        if (supplied == Registrars().end() || !supplied->second) return nullptr;
        supplied->second();
        // The first search result is still the end of the table, so the name must be looked up
        // again after the registrar has run. If the registrar added nothing under this key, the
        // answer is null.
        it = classes.find(key);
    }
    return it == classes.end() ? nullptr : it->second;
}
// Registered classes take their atoms from 0xC000..0xFFFF. An atom is free again once its class is
// unregistered (or the window system is reset), so a process that registers and drops classes for ever
// never runs out; the search goes on from the last atom handed out, so that an atom someone still holds
// for a class just dropped does not name the next class at once. 0 when every atom is in use.
ATOM FreeAtom() {
    constexpr unsigned first = 0xC000, count = 0x10000 - first;
    std::vector<bool> used(count, false);
    for (const auto& [key, cls] : Sys().Classes)
        if (cls->atom >= first) used[cls->atom - first] = true;
    // The stored value becomes an offset from 0xC000: 0xC005 starts at 5. A value below the range
    // starts at 0.
    const unsigned start = Sys().NextAtom >= first ? Sys().NextAtom - first : 0;
    for (unsigned i = 0; i < count; ++i) {
        const unsigned index = (start + i) % count;
        if (used[index]) continue;
        // The remainder keeps the next start inside the range: after the last atom, 0xFFFF, index
        // + 1 is 16384, which wraps to 0 and gives 0xC000.
        Sys().NextAtom = ATOM(first + (index + 1) % count);
        return ATOM(first + index);
    }
    return 0;
}

} // namespace window_classes_detail

// A later registrar for the same name, in any case, replaces the earlier one. A class already in
// the table is not affected, because registrars are consulted only when a name is missing.
void ProvideSystemClass(const std::string& name, TSystemClassRegistrar registrar) {
    window_classes_detail::Registrars()[window_classes_detail::Key(name)] = registrar;
}

std::shared_ptr<WindowClass> FindWindowClass(const char* name) {
    return window_classes_detail::Lookup(name);
}

} // namespace olva::win

using namespace olva::win;

ATOM RegisterClassEx(const WNDCLASSEX* wc) {
    // The order matters: the pointer is compared with 0xFFFF before its first character is read,
    // since an atom in its place is not a readable address.
    if (!wc || !wc->lpszClassName || reinterpret_cast<std::uintptr_t>(wc->lpszClassName) <= 0xFFFF ||
        !*wc->lpszClassName || !wc->lpfnWndProc || wc->cbClsExtra < 0 || wc->cbWndExtra < 0 ||
        wc->cbClsExtra > 4096 || wc->cbWndExtra > 4096) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto key = window_classes_detail::Key(wc->lpszClassName);
    // Searches the table directly and not through Lookup, so checking a name does not set off a
    // registrar. Names differing only in case collide here.
    if (Sys().Classes.count(key)) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    // Taken before the class is built, so running out of atoms leaves the table as it was.
    const ATOM atom = window_classes_detail::FreeAtom();
    if (atom == 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    auto cls = std::make_shared<WindowClass>();
    cls->atom = atom;
    cls->name = wc->lpszClassName;
    cls->style = wc->style;
    cls->proc = wc->lpfnWndProc;
    cls->classExtra = wc->cbClsExtra;
    cls->windowExtra = wc->cbWndExtra;
    cls->instance = wc->hInstance;
    cls->icon = wc->hIcon;
    cls->smallIcon = wc->hIconSm;
    cls->cursor = wc->hCursor;
    cls->background = wc->hbrBackground;
    if (wc->lpszMenuName && reinterpret_cast<std::uintptr_t>(wc->lpszMenuName) > 0xFFFF)
        cls->menuName = wc->lpszMenuName;
    // The extra bytes start as zeros, so a class long reads as 0 until it is set.
    cls->extraBytes.assign(std::size_t(wc->cbClsExtra), 0);
    Sys().Classes[key] = cls;
    return cls->atom;
}

ATOM RegisterClass(const WNDCLASS* wc) {
    if (!wc) return 0;
    WNDCLASSEX ex;
    ex.style = wc->style;
    ex.lpfnWndProc = wc->lpfnWndProc;
    ex.cbClsExtra = wc->cbClsExtra;
    ex.cbWndExtra = wc->cbWndExtra;
    ex.hInstance = wc->hInstance;
    ex.hIcon = wc->hIcon;
    ex.hCursor = wc->hCursor;
    ex.hbrBackground = wc->hbrBackground;
    ex.lpszMenuName = wc->lpszMenuName;
    ex.lpszClassName = wc->lpszClassName;
    return RegisterClassEx(&ex);
}

BOOL UnregisterClass(const char* className, HINSTANCE) {
    // This shared pointer keeps the class alive through the erase below, which takes its key from
    // the class's own name.
    auto cls = window_classes_detail::Lookup(className);
    if (!cls || cls->windowCount > 0) { // windows of the class still exist
        SetLastError(cls ? ERROR_CLASS_HAS_WINDOWS : ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    // The key comes from the stored name because className may have been an atom.
    Sys().Classes.erase(window_classes_detail::Key(cls->name.c_str()));
    return TRUE;
}

BOOL GetClassInfoEx(HINSTANCE, const char* className, WNDCLASSEX* wc) {
    auto cls = window_classes_detail::Lookup(className);
    if (!cls || !wc) return FALSE;
    wc->style = cls->style;
    wc->lpfnWndProc = cls->proc;
    wc->cbClsExtra = cls->classExtra;
    wc->cbWndExtra = cls->windowExtra;
    wc->hInstance = cls->instance;
    wc->hIcon = cls->icon;
    wc->hIconSm = cls->smallIcon;
    wc->hCursor = cls->cursor;
    wc->hbrBackground = cls->background;
    wc->lpszMenuName = cls->menuName.empty() ? nullptr : cls->menuName.c_str();
    wc->lpszClassName = cls->name.c_str();
    // Registered atoms are 0xC000 or above, so the atom also serves as the true result.
    return cls->atom;
}

BOOL GetClassInfo(HINSTANCE instance, const char* className, WNDCLASS* wc) {
    WNDCLASSEX ex;
    if (!wc || !GetClassInfoEx(instance, className, &ex)) return FALSE;
    wc->style = ex.style;
    wc->lpfnWndProc = ex.lpfnWndProc;
    wc->cbClsExtra = ex.cbClsExtra;
    wc->cbWndExtra = ex.cbWndExtra;
    wc->hInstance = ex.hInstance;
    wc->hIcon = ex.hIcon;
    wc->hCursor = ex.hCursor;
    wc->hbrBackground = ex.hbrBackground;
    wc->lpszMenuName = ex.lpszMenuName;
    wc->lpszClassName = ex.lpszClassName;
    return TRUE;
}

int GetClassName(HWND hwnd, char* buffer, int maxCount) {
    Window* w = Sys().Find(hwnd);
    if (!w || !buffer || maxCount <= 0) return 0;
    // One place is kept for the terminating zero: with a six-byte name and maxCount 4, three bytes
    // are copied and 3 is returned.
    int n = std::min<int>(int(w->cls->name.size()), maxCount - 1);
    std::memcpy(buffer, w->cls->name.data(), std::size_t(n));
    buffer[n] = 0;
    return n;
}

LONG_PTR GetClassLongPtr(HWND hwnd, int index) {
    Window* w = Sys().Find(hwnd);
    if (!w) return 0;
    const WindowClass& c = *w->cls;
    switch (index) {
    case GCL_STYLE:
        return LONG_PTR(c.style);
    case GCLP_WNDPROC:
        return reinterpret_cast<LONG_PTR>(c.proc);
    case GCLP_HCURSOR:
        return reinterpret_cast<LONG_PTR>(c.cursor);
    case GCLP_HICON:
        return reinterpret_cast<LONG_PTR>(c.icon);
    case GCLP_HBRBACKGROUND:
        return reinterpret_cast<LONG_PTR>(c.background);
    case GCL_CBWNDEXTRA:
        return c.windowExtra;
    case GCL_CBCLSEXTRA:
        return c.classExtra;
    default:
        // Indexes from 0 are byte offsets, and the whole LONG must fit: with 8 extra bytes and a
        // 4-byte LONG, 4 is the last valid offset. Anything else reads as 0.
        if (index >= 0 && index + int(sizeof(LONG)) <= c.classExtra) {
            LONG v;
            // Copied bytewise because the offset need not be aligned for a LONG.
            std::memcpy(&v, c.extraBytes.data() + index, sizeof v);
            return v;
        }
        return 0;
    }
}

DWORD GetClassLong(HWND hwnd, int index) {
    return DWORD(GetClassLongPtr(hwnd, index));
}

LONG_PTR SetClassLongPtr(HWND hwnd, int index, LONG_PTR value) {
    Window* w = Sys().Find(hwnd);
    if (!w) return 0;
    // Read before the switch, which overwrites the value the caller is to get back.
    LONG_PTR old = GetClassLongPtr(hwnd, index);
    WindowClass& c = *w->cls;
    switch (index) {
    case GCL_STYLE:
        c.style = UINT(value);
        break;
    case GCLP_WNDPROC:
        c.proc = reinterpret_cast<WNDPROC>(value);
        break;
    case GCLP_HCURSOR:
        c.cursor = reinterpret_cast<HCURSOR>(value);
        break;
    case GCLP_HICON:
        c.icon = reinterpret_cast<HICON>(value);
        break;
    case GCLP_HBRBACKGROUND:
        c.background = reinterpret_cast<HBRUSH>(value);
        break;
    default:
        if (index >= 0 && index + int(sizeof(LONG)) <= c.classExtra) {
            LONG v = LONG(value);
            std::memcpy(c.extraBytes.data() + index, &v, sizeof v);
            break;
        }
        // The two extra-byte sizes can be read but not set: they arrive here, and the class stays
        // unchanged. Changing classExtra alone would break its match with the length of
        // extraBytes.
        return 0;
    }
    return old;
}
