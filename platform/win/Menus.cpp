/*
 * Keeps menus as item lists behind numeric handles and shows one at a time as a popup with a
 * message loop of its own. The functions that take a handle look it up in one map, so a stale
 * handle fails instead of being followed. TrackPopupMenu measures the items, puts its state in
 * Current, and pumps messages until something is chosen or the menu closes; the popup's window
 * procedure paints from that same state. A window's system menu is built on first request,
 * remembered per window, and must be dropped with ForgetSystemMenu.
 */
#include "platform/win/Menus.h"

#include "platform/gdi/Gdi.h"
#include "platform/win/Cursors.h"
#include "platform/win/Painting.h"
#include "platform/win/Screen.h"
#include "platform/win/WinInternal.h"
#include "platform/win/WinUser.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace olva::win {

namespace menus_detail {

// One entry of a menu. The type, the state and the default mark share the flags word, so code that
// changes one group must mask off the others. subMenu is only a handle: erasing the item leaves
// the sub-menu alive.
struct Item {
    UINT flags = 0; // MF_ state and type bits
    UINT_PTR id = 0;
    std::string text;
    HMENU subMenu = nullptr;
    HBITMAP checked = nullptr;
    HBITMAP unchecked = nullptr;
    HBITMAP bitmap = nullptr;
    DWORD_PTR data = 0;
};
struct Menu {
    std::vector<Item> items;
    MENUINFO info;
};

// Owns the menus, keyed by handle value. Each Menu sits in its own allocation, so its address
// holds while other menus come and go; TrackPopupMenu relies on that when it keeps a Menu pointer
// through its loop.
std::map<std::uintptr_t, std::unique_ptr<Menu>>& Menus() {
    static std::map<std::uintptr_t, std::unique_ptr<Menu>> menus;
    return menus;
}
// Maps a window to the system menu built for it. The handle may outlive its menu if someone calls
// DestroyMenu on it, so GetSystemMenu checks it with IsMenu before reuse.
std::map<HWND, HMENU>& SystemMenus() {
    static std::map<HWND, HMENU> map;
    return map;
}
// Raised by 4 before each use, so the first handle is 0x50004. Values are not handed out again
// after a menu is destroyed, so an old handle cannot reach a newer menu.
std::uintptr_t NextMenuHandle = 0x50000;

// Turns a handle into its menu, or null when it is unknown or already destroyed. The pointer is
// good only until that menu is destroyed, so look it up again after running foreign code.
Menu* Find(HMENU h) {
    auto& m = Menus();
    auto it = m.find(reinterpret_cast<std::uintptr_t>(h));
    return it == m.end() ? nullptr : it->second.get();
}

// Resolves a position or a command id to an index, -1 when there is none. Only this menu is
// searched, not its sub-menus, and the first item with the id wins.
int IndexOf(Menu* m, UINT item, UINT flags) {
    if (flags & MF_BYPOSITION) return item < m->items.size() ? int(item) : -1;
    // Separators are passed over because InsertMenu leaves their id at 0, which would otherwise
    // match a search for command 0.
    for (std::size_t i = 0; i < m->items.size(); ++i)
        if (!(m->items[i].flags & MF_SEPARATOR) && m->items[i].id == item) return int(i);
    return -1;
}

// Measuring, painting and hit testing share these two heights; a row drawn with another height
// would no longer line up with the mouse.
constexpr int ItemHeight = 19;
constexpr int SeparatorHeight = 9;

// The state of the menu being tracked (one at a time).
struct Tracking {
    // Non-null while a menu is open, which is what makes TrackPopupMenu refuse a second one.
    Menu* menu = nullptr;
    HWND window = nullptr;
    // Index of the highlighted item, -1 for none.
    int selected = -1;
    HFONT font = nullptr;
    HFONT boldFont = nullptr; // the default item
};
Tracking Current;

// Adds up the rows above the index, after a 2 pixel margin. For item, separator, item the tops are
// 2, 21 and 30.
int ItemTop(const Menu* m, int index) {
    int y = 2;
    for (int i = 0; i < index; ++i)
        y += (m->items[std::size_t(i)].flags & MF_SEPARATOR) ? SeparatorHeight : ItemHeight;
    return y;
}

// The inverse of ItemTop, so it must start from the same margin. With item, separator, item, y =
// 25 falls on the separator (21 to 29) and gives -1, while y = 30 gives 2. The x coordinate is
// ignored; the caller checks that the point is inside.
int ItemAt(const Menu* m, POINT client) {
    int y = 2;
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        int h = (m->items[i].flags & MF_SEPARATOR) ? SeparatorHeight : ItemHeight;
        if (client.y >= y && client.y < y + h) return (m->items[i].flags & MF_SEPARATOR) ? -1 : int(i);
        y += h;
    }
    return -1;
}

// The one test for whether an item can be highlighted or chosen; mouse, arrow keys, mnemonics and
// the owner's WM_MENUCHAR answer go through it.
bool Selectable(const Item& item) {
    return !(item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED));
}

// Draws the whole menu from Current. With no menu set it only fills the background, so a paint
// that arrives outside tracking touches neither items nor fonts.
void Paint(HWND hwnd) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
    Menu* m = Current.menu;
    if (m) {
        HGDIOBJ oldFont = SelectObject(dc, Current.font);
        SetBkMode(dc, TRANSPARENT);
        for (std::size_t i = 0; i < m->items.size(); ++i) {
            const Item& item = m->items[i];
            int top = ItemTop(m, int(i));
            if (item.flags & MF_SEPARATOR) {
                RECT line{client.left + 1, top + SeparatorHeight / 2 - 1, client.right - 1,
                          top + SeparatorHeight / 2 + 1};
                DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
                continue;
            }
            RECT r{client.left, top, client.right, top + ItemHeight};
            const bool selected = int(i) == Current.selected;
            if (selected) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
            const bool grayed = (item.flags & (MF_GRAYED | MF_DISABLED)) != 0;
            // Graying is tested first, so a grayed item keeps its gray text even if it is
            // selected.
            SetTextColor(dc, GetSysColor(grayed     ? COLOR_GRAYTEXT
                                         : selected ? COLOR_HIGHLIGHTTEXT
                                                    : COLOR_MENUTEXT));
            // The left 18 pixels stay free for the check mark. TrackPopupMenu adds the same 18 and
            // 8 to the text width, so change them together.
            RECT text{r.left + 18, r.top, r.right - 8, r.bottom};
            std::string label = item.text, shortcut;
            // A tab separates the label from its shortcut: "&Close\tAlt+F4" draws "Close" at the
            // left, with C underlined, and "Alt+F4" at the right.
            if (auto tab = label.find('\t'); tab != std::string::npos) {
                shortcut = label.substr(tab + 1);
                label.resize(tab);
            }
            const COLORREF ink = GetTextColor(dc);
            if (item.flags & MF_CHECKED) {
                // A check mark, two pixels thick, in the margin.
                HPEN pen = CreatePen(PS_SOLID, 1, ink);
                HGDIOBJ oldPen = SelectObject(dc, pen);
                const int cx = r.left + 5, cy = r.top + ItemHeight / 2;
                for (int d = 0; d < 2; ++d) {
                    MoveToEx(dc, cx, cy - 1 + d, nullptr);
                    LineTo(dc, cx + 3, cy + 2 + d);
                    LineTo(dc, cx + 9, cy - 4 + d);
                }
                // The old pen goes back first, because GDI objects must not be deleted while
                // selected into a device context.
                SelectObject(dc, oldPen);
                DeleteObject(pen);
            }
            if (item.subMenu) {
                // The arrow of a sub-menu, at the right end.
                HPEN pen = CreatePen(PS_SOLID, 1, ink);
                HGDIOBJ oldPen = SelectObject(dc, pen);
                const int ax = r.right - 10, cy = r.top + ItemHeight / 2;
                // LineTo leaves out its end point, so the four columns are 7, 5, 3 and 1 pixels
                // high and form a triangle pointing right.
                for (int k = 0; k < 4; ++k) {
                    MoveToEx(dc, ax + k, cy - 3 + k, nullptr);
                    LineTo(dc, ax + k, cy + 4 - k);
                }
                SelectObject(dc, oldPen);
                DeleteObject(pen);
            }
            // Holds the font that was selected before, or null when the item is not the default
            // one; a non-null value is what triggers the restore after drawing.
            HGDIOBJ itemFont =
                (item.flags & MFS_DEFAULT) && Current.boldFont ? SelectObject(dc, Current.boldFont) : nullptr;
            DrawText(dc, label.c_str(), int(label.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
            // DT_NOPREFIX, so an ampersand in the shortcut is drawn as it is and not taken for a
            // mnemonic.
            if (!shortcut.empty())
                DrawText(dc, shortcut.c_str(), int(shortcut.size()), &text,
                         DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            if (itemFont) SelectObject(dc, itemFont);
        }
        SelectObject(dc, oldFont);
    }
    EndPaint(hwnd, &ps);
}

// Window procedure of the popup. It handles only looks and activation; mouse and key input is
// taken by TrackPopupMenu's loop before it would be dispatched here.
LRESULT MenuWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    case WM_MOUSEACTIVATE:
        // A click on the menu must not take activation away from the owner.
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        // Reports the background as erased, since Paint fills the client area itself; erasing here
        // too would only add flicker.
        return 1;
    default:
        return DefWindowProc(hwnd, msg, wParam, lParam);
    }
}

// Registers the popup's class on first use and returns its name. The lookup runs on later calls
// too, so the class is registered again if it has gone.
const char* MenuClass() {
    static bool registered = false;
    if (!registered || !FindWindowClass("#32768")) {
        WNDCLASSEX wc;
        wc.style = CS_SAVEBITS | CS_DROPSHADOW;
        wc.lpfnWndProc = &MenuWindowProc;
        wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = "#32768";
        RegisterClassEx(&wc);
        registered = true;
    }
    return "#32768";
}

// Repaints only on a real change, as this is called for every mouse move over the menu.
void Select(int index) {
    if (index == Current.selected) return;
    Current.selected = index;
    InvalidateRect(Current.window, nullptr, TRUE);
}

// Moves the highlight up (-1) or down (1), wrapping round and skipping items that cannot be
// selected. With no selection it starts at the first or last item. The loop makes at most n tries,
// so a menu of only grayed items leaves the selection as it was.
void Step(int direction) {
    Menu* m = Current.menu;
    int n = int(m->items.size());
    if (n == 0) return;
    int i = Current.selected;
    for (int k = 0; k < n; ++k) {
        // Adding n keeps the remainder from going negative: of 3 items, up from 0 gives (0 - 1 +
        // 3) % 3 = 2.
        i = i < 0 ? (direction > 0 ? 0 : n - 1) : (i + direction + n) % n;
        if (Selectable(m->items[std::size_t(i)])) {
            Select(i);
            return;
        }
    }
}

// Finds the item whose letter after the first ampersand matches, ignoring case: x or X finds
// "Ma&ximize". The first match decides, so if that item is grayed the answer is -1 even when a
// later item has the same letter.
int AcceleratorItem(const Menu* m, UINT ch) {
    for (std::size_t i = 0; i < m->items.size(); ++i) {
        const std::string& t = m->items[i].text;
        auto amp = t.find('&');
        if (amp != std::string::npos && amp + 1 < t.size() &&
            std::tolower(static_cast<unsigned char>(t[amp + 1])) == int(std::tolower(int(ch))))
            return Selectable(m->items[i]) ? int(i) : -1;
    }
    return -1;
}

} // namespace menus_detail

// Brings the window's system menu in line with its state, shows it, and sends the choice back as
// WM_SYSCOMMAND. The point (0, 0) stands for a request from the keyboard.
void TrackSystemMenu(HWND hwnd, WPARAM, POINT screen) {
    Window* w = Sys().Find(hwnd);
    if (!w) return;
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    // Item states follow the window's state.
    const bool min = IsIconic(hwnd), max = IsZoomed(hwnd);
    // These calls find their items by command id, because no MF_BYPOSITION is passed. An id that
    // the program has removed from the menu just returns -1.
    EnableMenuItem(menu, SC_RESTORE, (min || max) ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(menu, SC_MOVE, max ? MF_GRAYED : MF_ENABLED);
    EnableMenuItem(menu, SC_SIZE, (w->style & WS_THICKFRAME) && !min && !max ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(menu, SC_MINIMIZE, (w->style & WS_MINIMIZEBOX) && !min ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(menu, SC_MAXIMIZE, (w->style & WS_MAXIMIZEBOX) && !max ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(menu, SC_CLOSE, (w->cls->style & CS_NOCLOSE) ? MF_GRAYED : MF_ENABLED);
    if (screen.x == 0 && screen.y == 0) { // from the keyboard: below the window's icon
        POINT o = WindowOriginOnScreen(w);
        RECT insets = FrameInsets(w->style, w->exStyle);
        screen = POINT{o.x + insets.left, o.y + insets.top};
    }
    UINT cmd =
        UINT(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN, screen.x, screen.y, 0, hwnd, nullptr));
    // The menu's loop dispatches messages, which may have destroyed the window, so it is checked
    // again. The SHORT casts keep negative coordinates, as on a monitor left of the primary one:
    // -5 is packed as 0xFFFB.
    if (cmd && IsWindow(hwnd))
        SendMessage(hwnd, WM_SYSCOMMAND, cmd, MAKELPARAM(WORD(SHORT(screen.x)), WORD(SHORT(screen.y))));
}

// Destroys the remembered menu and its map entry. A menu already destroyed elsewhere does no harm:
// DestroyMenu returns FALSE and the entry still goes.
void ForgetSystemMenu(HWND hwnd) {
    auto& map = menus_detail::SystemMenus();
    auto it = map.find(hwnd);
    if (it == map.end()) return;
    DestroyMenu(it->second);
    map.erase(it);
}

} // namespace olva::win

using namespace olva::win;
using namespace olva::win::menus_detail;

HMENU CreateMenu() {
    return CreatePopupMenu();
}

HMENU CreatePopupMenu() {
    NextMenuHandle += 4;
    Menus()[NextMenuHandle] = std::make_unique<Menu>();
    return reinterpret_cast<HMENU>(NextMenuHandle);
}

// Erasing the map entry frees the menu and its items; an unknown handle gives FALSE.
BOOL DestroyMenu(HMENU menu) {
    return Menus().erase(reinterpret_cast<std::uintptr_t>(menu)) ? TRUE : FALSE;
}
BOOL IsMenu(HMENU menu) {
    return Find(menu) ? TRUE : FALSE;
}

// Inserts before the item that position and flags name. UINT(-1), a position past the end or an
// unknown id appends, so the call fails only for an unknown menu.
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT_PTR id, const char* text) {
    Menu* m = Find(menu);
    if (!m) return FALSE;
    Item item;
    // MF_BYPOSITION describes the position argument, not the item, and a sub-menu is recognised by
    // its handle, so neither bit is stored.
    item.flags = flags & ~(MF_BYPOSITION | MF_POPUP);
    if (flags & MF_POPUP)
        item.subMenu = reinterpret_cast<HMENU>(id); // the identifier is the sub-menu
    else if (!(flags & MF_SEPARATOR))
        item.id = id;
    if (!(flags & MF_SEPARATOR) && text) item.text = text;
    int index = position == UINT(-1) ? int(m->items.size()) : IndexOf(m, position, flags);
    if (index < 0) index = int(m->items.size());
    m->items.insert(m->items.begin() + index, item);
    return TRUE;
}

BOOL AppendMenu(HMENU menu, UINT flags, UINT_PTR id, const char* text) {
    return InsertMenu(menu, UINT(-1), flags | MF_BYPOSITION, id, text);
}

// Takes the item out but leaves its sub-menu valid, so the caller can attach it elsewhere or
// destroy it.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    Menu* m = Find(menu);
    int index = m ? IndexOf(m, position, flags) : -1;
    if (index < 0) return FALSE;
    m->items.erase(m->items.begin() + index);
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    Menu* m = Find(menu);
    int index = m ? IndexOf(m, position, flags) : -1;
    if (index < 0) return FALSE;
    // Read before the erase, which destroys the item holding it.
    HMENU sub = m->items[std::size_t(index)].subMenu;
    m->items.erase(m->items.begin() + index);
    if (sub) DestroyMenu(sub); // unlike RemoveMenu, the sub-menu goes too
    return TRUE;
}

// An unknown menu gives -1, so that 0 can mean an empty one.
int GetMenuItemCount(HMENU menu) {
    Menu* m = Find(menu);
    return m ? int(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
    Menu* m = Find(menu);
    if (!m || position < 0 || position >= int(m->items.size())) return UINT(-1);
    return UINT(m->items[std::size_t(position)].id);
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
    Menu* m = Find(menu);
    int index = m ? IndexOf(m, item, flags) : -1;
    return index < 0 ? UINT(-1) : m->items[std::size_t(index)].flags;
}

// Returns the text length, without copying when there is no buffer or no room. Otherwise it cuts
// the text to leave space for the terminator: "&Size" with maxCount 4 stores "&Si" and returns 3.
int GetMenuString(HMENU menu, UINT item, char* buffer, int maxCount, UINT flags) {
    Menu* m = Find(menu);
    int index = m ? IndexOf(m, item, flags) : -1;
    if (index < 0) return 0;
    const std::string& t = m->items[std::size_t(index)].text;
    if (!buffer || maxCount <= 0) return int(t.size());
    int n = std::min<int>(int(t.size()), maxCount - 1);
    std::memcpy(buffer, t.data(), std::size_t(n));
    buffer[n] = 0;
    return n;
}

// Replaces both disabling bits with those in flags and returns the old ones, or -1 if there is no
// such item. MF_ENABLED is 0, so passing it clears them.
int EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    Menu* m = Find(menu);
    int index = m ? IndexOf(m, item, flags) : -1;
    if (index < 0) return -1;
    UINT& f = m->items[std::size_t(index)].flags;
    int old = int(f & (MF_GRAYED | MF_DISABLED));
    f = (f & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return old;
}

// Works like EnableMenuItem on the check bit; MF_UNCHECKED is 0 and so clears it.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
    Menu* m = Find(menu);
    int index = m ? IndexOf(m, item, flags) : -1;
    if (index < 0) return DWORD(-1);
    UINT& f = m->items[std::size_t(index)].flags;
    DWORD old = f & MF_CHECKED;
    f = (f & ~MF_CHECKED) | (flags & MF_CHECKED);
    return old;
}

// Returns the window's own menu, built on the first call, so changes a program makes to it last.
// With revert the menu is dropped and null returned; the next plain call builds a fresh one.
HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
    if (!IsWindow(hwnd)) return nullptr;
    auto& map = SystemMenus();
    if (revert) {
        ForgetSystemMenu(hwnd);
        return nullptr;
    }
    auto it = map.find(hwnd);
    if (it != map.end() && IsMenu(it->second)) return it->second;
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, SC_RESTORE, "&Restore");
    AppendMenu(menu, MF_STRING, SC_MOVE, "&Move");
    AppendMenu(menu, MF_STRING, SC_SIZE, "&Size");
    AppendMenu(menu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
    AppendMenu(menu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    SetMenuDefaultItem(menu, SC_CLOSE, FALSE);
    map[hwnd] = menu;
    return menu;
}

// Builds a new menu on each call: 16 and 32 give the full set of commands, 48 one without Restore,
// Minimize and Maximize. It is not entered in SystemMenus, so ForgetSystemMenu will not free it.
HMENU LoadWindowMenuResource(int resourceId) {
    if (resourceId != 16 && resourceId != 32 && resourceId != 48) return nullptr;
    const bool dialog = resourceId == 48;
    HMENU menu = CreatePopupMenu();
    if (!dialog) AppendMenu(menu, MF_STRING, SC_RESTORE, "&Restore");
    AppendMenu(menu, MF_STRING, SC_MOVE, "&Move");
    AppendMenu(menu, MF_STRING, SC_SIZE, "&Size");
    if (!dialog) {
        AppendMenu(menu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
        AppendMenu(menu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
    }
    AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenu(menu, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    SetMenuDefaultItem(menu, SC_CLOSE, FALSE);
    return menu;
}

// Shows the menu and blocks until it closes, while other windows' messages keep being dispatched.
// With TPM_RETURNCMD the result is the chosen id, 0 for none; otherwise the id is posted as
// WM_COMMAND and the result says whether there was one.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*) {
    Menu* m = Find(menu);
    if (!m || !IsWindow(owner) || Current.menu) return FALSE; // one menu at a time
    const bool notify = !(flags & TPM_NONOTIFY);
    if (notify) {
        SendMessage(owner, WM_ENTERMENULOOP, TRUE, 0);
        // The owner may fill the menu now (a window that builds its window menu itself does).
        SendMessage(owner, WM_INITMENU, WPARAM(menu), 0);
        // The high word tells the owner whether this is its system menu. count comes first because
        // the index operator would add an entry for a window that has none.
        SendMessage(owner, WM_INITMENUPOPUP, WPARAM(menu),
                    MAKELPARAM(0, SystemMenus().count(owner) && SystemMenus()[owner] == menu));
    }
    // The owner's handlers may have destroyed the menu, so the earlier pointer cannot be trusted.
    if (!(m = Find(menu))) return FALSE;
    // Measure with the menu font.
    NONCLIENTMETRICS ncm;
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
    HFONT font = CreateFontIndirect(&ncm.lfMenuFont);
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, font);
    int width = 100, height = 4;
    for (const Item& item : m->items) {
        height += (item.flags & MF_SEPARATOR) ? SeparatorHeight : ItemHeight;
        SIZE s{};
        GetTextExtentPoint32(screen, item.text.c_str(), int(item.text.size()), &s);
        // Text 120 pixels wide gives 120 + 18 + 8 + 24 = 170; text of 40 gives 90, and the minimum
        // of 100 holds.
        width = std::max<int>(width, s.cx + 18 + 8 + 24);
    }
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    if (flags & TPM_RIGHTALIGN)
        x -= width;
    else if (flags & TPM_CENTERALIGN)
        x -= width / 2;
    if (flags & TPM_BOTTOMALIGN)
        y -= height;
    else if (flags & TPM_VCENTERALIGN)
        y -= height / 2;
    MONITORINFO mi;
    GetMonitorInfo(MonitorFromPoint(POINT{x, y}, MONITOR_DEFAULTTONEAREST), &mi);
    // Keeps the popup in the work area: with an area from 0 to 800 and a width of 120, x = 750
    // becomes 680. The left and top limits are applied last, so a menu too big for the area still
    // shows its start.
    x = std::max<int>(mi.rcWork.left, std::min<int>(x, mi.rcWork.right - width));
    y = std::max<int>(mi.rcWork.top, std::min<int>(y, mi.rcWork.bottom - height));
    HWND window = CreateWindowEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, MenuClass(), "",
                                 WS_POPUP | WS_BORDER, x, y, width, height, owner, nullptr, nullptr, nullptr);
    LOGFONT boldLog = ncm.lfMenuFont;
    boldLog.lfWeight = FW_BOLD;
    HFONT boldFont = CreateFontIndirect(&boldLog);
    // Set before the window is shown, because Paint reads the items and fonts from here.
    Current = Tracking{m, window, -1, font, boldFont};
    ShowWindow(window, SW_SHOWNOACTIVATE);
    // Capture brings in mouse input from outside the popup too, which is how a click elsewhere is
    // noticed. Losing it ends the loop below.
    SetCapture(window);

    UINT_PTR chosen = 0;
    bool done = false;
    const UINT upMessage = (flags & TPM_RIGHTBUTTON) ? WM_RBUTTONUP : WM_LBUTTONUP;
    while (!done && IsWindow(window) && IsWindow(owner) && GetCapture() == window) {
        MSG msg;
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            WaitMessage();
            continue;
        }
        if (msg.message == WM_QUIT) {
            // Posted again so that the program's outer loop also sees the quit.
            PostQuitMessage(int(msg.wParam));
            break;
        }
        if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) {
            // The message carries the position in screen coordinates; hit testing needs the
            // popup's own.
            POINT p = msg.pt;
            ScreenToClient(window, &p);
            RECT client;
            GetClientRect(window, &client);
            const bool inside = PtInRect(&client, p);
            int index = inside ? ItemAt(m, p) : -1;
            if (msg.message == WM_MOUSEMOVE) {
                Select(index >= 0 && Selectable(m->items[std::size_t(index)]) ? index : -1);
            } else if (msg.message == WM_LBUTTONDOWN || msg.message == WM_RBUTTONDOWN ||
                       msg.message == WM_MBUTTONDOWN) {
                if (!inside) done = true; // a click elsewhere closes the menu
            } else if (msg.message == upMessage || msg.message == WM_LBUTTONUP) {
                // Releasing over a separator, a grayed item or outside leaves the menu open. The
                // left button chooses in either mode, the right one only with TPM_RIGHTBUTTON.
                if (index >= 0 && Selectable(m->items[std::size_t(index)])) {
                    chosen = m->items[std::size_t(index)].id;
                    done = true;
                }
            }
            continue;
        }
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            switch (int(msg.wParam)) {
            case VK_ESCAPE:
            case VK_MENU:
            case VK_F10:
                done = true;
                break;
            case VK_UP:
                Step(-1);
                break;
            case VK_DOWN:
                Step(1);
                break;
            case VK_RETURN:
                if (Current.selected >= 0) {
                    chosen = m->items[std::size_t(Current.selected)].id;
                    done = true;
                }
                break;
            default:
                // Turns the key press into a character message, which comes back through this loop
                // to the mnemonic search below.
                TranslateMessage(&msg);
                break;
            }
            continue;
        }
        if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
            int index = AcceleratorItem(m, UINT(msg.wParam));
            if (index < 0) {
                // No item has this mnemonic: the owner may pick one, close the menu or ignore the key.
                constexpr WORD MF_POPUP_FLAG = 0x0010;
                LRESULT answer = SendMessage(owner, WM_MENUCHAR, MAKEWPARAM(WORD(msg.wParam), MF_POPUP_FLAG),
                                             reinterpret_cast<LPARAM>(menu));
                // The owner answers with an action in the high word and an item position in the
                // low word.
                const WORD action = HIWORD(DWORD_PTR(answer)), item = LOWORD(DWORD_PTR(answer));
                if (action == MNC_CLOSE) done = true;
                if ((action == MNC_EXECUTE || action == MNC_SELECT) && item < m->items.size() &&
                    Selectable(m->items[item])) {
                    // MNC_SELECT only moves the highlight, while MNC_EXECUTE sets index and so
                    // falls into the choice below.
                    if (action == MNC_SELECT)
                        Select(int(item));
                    else
                        index = int(item);
                }
            }
            if (index >= 0) {
                chosen = m->items[std::size_t(index)].id;
                done = true;
            }
            continue;
        }
        // Key releases are swallowed, so the focused window gets no key-up for a press that the
        // menu consumed.
        if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) continue;
        // Painting, timers and the like go on while the menu is open. Their handlers may destroy
        // the owner or the popup, hence the checks in the loop condition.
        DispatchMessage(&msg);
    }
    if (GetCapture() == window) ReleaseCapture();
    // Cleared before the window and fonts go, so a late paint cannot use them, and so the owner
    // can open another menu from WM_EXITMENULOOP.
    Current = Tracking{};
    DestroyWindow(window);
    DeleteObject(font);
    DeleteObject(boldFont);
    if (notify && IsWindow(owner)) SendMessage(owner, WM_EXITMENULOOP, TRUE, 0);
    if (flags & TPM_RETURNCMD) return BOOL(chosen);
    // Posted, not sent, so the command runs after this call has returned to its caller.
    if (chosen && IsWindow(owner)) PostMessage(owner, WM_COMMAND, chosen, 0);
    return chosen ? TRUE : FALSE;
}

// Null means either a bad position or an item without a sub-menu.
HMENU GetSubMenu(HMENU menu, int position) {
    Menu* m = Find(menu);
    if (!m || position < 0 || position >= int(m->items.size())) return nullptr;
    return m->items[std::size_t(position)].subMenu;
}

// Fills only the fields named in fMask and leaves the others as the caller had them.
BOOL GetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFO* info) {
    Menu* m = Find(menu);
    int index = m ? IndexOf(m, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND) : -1;
    if (index < 0 || !info) return FALSE;
    const Item& it = m->items[std::size_t(index)];
    // Type and state live in one flags word, so each is masked out of it separately; ApplyInfo
    // uses the same masks to write them.
    const UINT typeBits = MF_SEPARATOR | MF_OWNERDRAW | MF_BITMAP | MFT_RADIOCHECK;
    if (info->fMask & (MIIM_TYPE | MIIM_FTYPE)) info->fType = it.flags & typeBits;
    if (info->fMask & MIIM_STATE)
        info->fState = it.flags & (MFS_GRAYED | MFS_CHECKED | MFS_DEFAULT | MFS_HILITE);
    if (info->fMask & MIIM_ID) info->wID = UINT(it.id);
    if (info->fMask & MIIM_SUBMENU) info->hSubMenu = it.subMenu;
    if (info->fMask & MIIM_CHECKMARKS) {
        info->hbmpChecked = it.checked;
        info->hbmpUnchecked = it.unchecked;
    }
    if (info->fMask & MIIM_DATA) info->dwItemData = it.data;
    if (info->fMask & MIIM_BITMAP) info->hbmpItem = it.bitmap;
    if (info->fMask & (MIIM_STRING | MIIM_TYPE)) {
        // Without a buffer, cch receives the full length, so a caller can ask for the size first.
        // "&Size" gives 5; a buffer with cch 4 receives "&Si" and cch becomes 3.
        if (info->dwTypeData && info->cch > 0) {
            UINT n = std::min<UINT>(UINT(it.text.size()), info->cch - 1);
            std::memcpy(info->dwTypeData, it.text.data(), n);
            info->dwTypeData[n] = 0;
            info->cch = n;
        } else {
            info->cch = UINT(it.text.size());
        }
    }
    return TRUE;
}

namespace olva::win::menus_detail {
// Copies the fields named in fMask into an item, for both changing and inserting. Flag bits
// outside the named groups survive, so setting the state does not alter the type.
void ApplyInfo(Item& it, const MENUITEMINFO& info) {
    const UINT typeBits = MF_SEPARATOR | MF_OWNERDRAW | MF_BITMAP | MFT_RADIOCHECK;
    if (info.fMask & (MIIM_TYPE | MIIM_FTYPE)) it.flags = (it.flags & ~typeBits) | (info.fType & typeBits);
    if (info.fMask & MIIM_STATE)
        it.flags = (it.flags & ~(MFS_GRAYED | MFS_CHECKED | MFS_DEFAULT | MFS_HILITE)) |
                   (info.fState & (MFS_GRAYED | MFS_CHECKED | MFS_DEFAULT | MFS_HILITE));
    if (info.fMask & MIIM_ID) it.id = info.wID;
    if (info.fMask & MIIM_SUBMENU) it.subMenu = info.hSubMenu;
    if (info.fMask & MIIM_CHECKMARKS) {
        it.checked = info.hbmpChecked;
        it.unchecked = info.hbmpUnchecked;
    }
    if (info.fMask & MIIM_DATA) it.data = info.dwItemData;
    if (info.fMask & MIIM_BITMAP) it.bitmap = info.hbmpItem;
    // Tests the flags just updated above, so the type has to be applied first. For separators,
    // bitmaps and owner-drawn items the text is left alone, as dwTypeData need not point to a
    // string there.
    if ((info.fMask & (MIIM_STRING | MIIM_TYPE)) && !(it.flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)))
        it.text = info.dwTypeData ? info.dwTypeData : "";
}
} // namespace olva::win::menus_detail

BOOL SetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFO* info) {
    Menu* m = Find(menu);
    int index = m ? IndexOf(m, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND) : -1;
    if (index < 0 || !info) return FALSE;
    ApplyInfo(m->items[std::size_t(index)], *info);
    return TRUE;
}

// Positions past the end and unknown ids append. The item starts from defaults, so fields not
// named in fMask stay zero or empty.
BOOL InsertMenuItem(HMENU menu, UINT item, BOOL byPosition, const MENUITEMINFO* info) {
    Menu* m = Find(menu);
    if (!m || !info) return FALSE;
    int index = byPosition ? (item > m->items.size() ? int(m->items.size()) : int(item))
                           : IndexOf(m, item, MF_BYCOMMAND);
    if (index < 0) index = int(m->items.size());
    Item it;
    ApplyInfo(it, *info);
    m->items.insert(m->items.begin() + index, it);
    return TRUE;
}

// Marks one item as default and clears the mark on the others, so there is at most one. UINT(-1)
// clears it everywhere; an item that is not found returns FALSE and changes nothing.
BOOL SetMenuDefaultItem(HMENU menu, UINT item, UINT byPosition) {
    Menu* m = Find(menu);
    if (!m) return FALSE;
    int index = item == UINT(-1) ? -1 : IndexOf(m, item, byPosition ? MF_BYPOSITION : MF_BYCOMMAND);
    if (index < 0 && item != UINT(-1)) return FALSE;
    for (std::size_t i = 0; i < m->items.size(); ++i)
        m->items[i].flags = (m->items[i].flags & ~MFS_DEFAULT) | (int(i) == index ? MFS_DEFAULT : 0);
    return TRUE;
}

// Returns the default item's position or id, UINT(-1) when there is none.
UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT) {
    Menu* m = Find(menu);
    if (!m) return UINT(-1);
    for (std::size_t i = 0; i < m->items.size(); ++i)
        if (m->items[i].flags & MFS_DEFAULT) return byPosition ? UINT(i) : UINT(m->items[i].id);
    return UINT(-1);
}

BOOL GetMenuInfo(HMENU menu, MENUINFO* info) {
    Menu* m = Find(menu);
    if (!m || !info) return FALSE;
    const DWORD mask = info->fMask;
    if (mask & MIM_STYLE) info->dwStyle = m->info.dwStyle;
    if (mask & MIM_MAXHEIGHT) info->cyMax = m->info.cyMax;
    if (mask & MIM_BACKGROUND) info->hbrBack = m->info.hbrBack;
    if (mask & MIM_HELPID) info->dwContextHelpID = m->info.dwContextHelpID;
    if (mask & MIM_MENUDATA) info->dwMenuData = m->info.dwMenuData;
    return TRUE;
}

// Stores the fields named in fMask. With MIM_APPLYTOSUBMENUS the same info, flag included, goes to
// each sub-menu, so it reaches nested levels as well.
BOOL SetMenuInfo(HMENU menu, const MENUINFO* info) {
    Menu* m = Find(menu);
    if (!m || !info) return FALSE;
    const DWORD mask = info->fMask;
    if (mask & MIM_STYLE) m->info.dwStyle = info->dwStyle;
    if (mask & MIM_MAXHEIGHT) m->info.cyMax = info->cyMax;
    if (mask & MIM_BACKGROUND) m->info.hbrBack = info->hbrBack;
    if (mask & MIM_HELPID) m->info.dwContextHelpID = info->dwContextHelpID;
    if (mask & MIM_MENUDATA) m->info.dwMenuData = info->dwMenuData;
    if (mask & MIM_APPLYTOSUBMENUS) {
        std::vector<HMENU> subs;
        for (const Item& item : m->items)
            if (item.subMenu) subs.push_back(item.subMenu);
        for (HMENU sub : subs)
            SetMenuInfo(sub, info);
    }
    return TRUE;
}
