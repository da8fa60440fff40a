// The default answers to window messages.
#include "platform/gdi/Gdi.h"
#include "platform/win/Cursors.h"
#include "platform/win/Gestures.h"
#include "platform/win/NonClient.h"
#include "platform/win/Painting.h"
#include "platform/win/ScrollBars.h"
#include "platform/win/WinInternal.h"
#include "platform/win/WinUser.h"

#include <algorithm>
#include <cstring>

namespace olva::win {

namespace def_window_proc_detail {

// Copies what fits together with a terminating zero and returns the byte count without that zero.
// With size 3 and "aé" (3 bytes) there is room for 2; byte 2 is the second half of the "é", so n
// steps back to 1 and only "a" is copied.
LRESULT CopyText(const std::string& text, WPARAM size, LPARAM buffer) {
    char* out = reinterpret_cast<char*>(buffer);
    if (!out || size == 0) return 0;
    std::size_t n = std::min<std::size_t>(text.size(), size - 1);
    // Never cut a UTF-8 sequence in half.
    while (n > 0 && n < text.size() && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    std::memcpy(out, text.data(), n);
    out[n] = 0;
    return LRESULT(n);
}

// A class background may be a system colour index plus one in place of a handle: 6 stands for
// colour 5. Null stays null, and WM_ERASEBKGND then fills nothing.
HBRUSH BackgroundBrush(const Window* w) {
    HBRUSH brush = w->cls->background;
    auto value = reinterpret_cast<std::uintptr_t>(brush);
    if (value && value <= COLOR_COUNT) brush = GetSysColorBrush(int(value - 1)); // (HBRUSH)(COLOR_x + 1)
    return brush;
}

void PrintNonClient(Window* w, HDC dc) {
    PaintNonClient(w, dc, Sys().Active == w->handle);
}

// Draws a window into dc as the PRF_ options ask: the frame, then the background and client area,
// then the children. Positions are worked out from the viewport origin found on entry, which is
// put back at the end.
LRESULT Print(HWND hwnd, Window* w, HDC dc, LPARAM options) {
    if ((options & PRF_CHECKVISIBLE) && !IsWindowVisible(hwnd)) return 0;
    POINT origin;
    GetViewportOrgEx(dc, &origin);
    if (options & PRF_NONCLIENT) PrintNonClient(w, dc);
    // Client drawing stays inside the client area. With the frame it starts at the client origin in the
    // window; without it the DC's origin stands for the client origin.
    const POINT client = (options & PRF_NONCLIENT) ? POINT{w->client.left, w->client.top} : POINT{0, 0};
    // Each part is bracketed by SaveDC and RestoreDC, so the clip region and whatever a handler
    // selects into dc do not carry over into the next part.
    int saved = SaveDC(dc);
    SetViewportOrgEx(dc, origin.x + client.x, origin.y + client.y, nullptr);
    IntersectClipRect(dc, 0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top);
    if (options & PRF_ERASEBKGND) SendMessage(hwnd, WM_ERASEBKGND, WPARAM(dc), 0);
    if (options & PRF_CLIENT) SendMessage(hwnd, WM_PRINTCLIENT, WPARAM(dc), options);
    RestoreDC(dc, saved);
    if (options & PRF_CHILDREN) {
        // Handles are collected first and looked up again one by one, because a child's handler
        // may destroy windows or change the list. The walk is backwards, so the first child in the
        // list is drawn last, over the others.
        std::vector<HWND> children;
        for (auto it = w->children.rbegin(); it != w->children.rend(); ++it)
            children.push_back((*it)->handle);
        for (HWND ch : children) {
            Window* c = Sys().Find(ch);
            if (!c || !(c->style & WS_VISIBLE)) continue;
            int saved = SaveDC(dc);
            SetViewportOrgEx(dc, origin.x + client.x + c->rect.left, origin.y + client.y + c->rect.top,
                             nullptr);
            IntersectClipRect(dc, 0, 0, c->rect.right - c->rect.left, c->rect.bottom - c->rect.top);
            // A child draws its frame, background and client area whatever the caller asked for;
            // PRF_CHILDREN, still in options, carries the walk down to its own children.
            SendMessage(ch, WM_PRINT, WPARAM(dc), options | PRF_NONCLIENT | PRF_ERASEBKGND | PRF_CLIENT);
            RestoreDC(dc, saved);
        }
    }
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
    return 0;
}

LRESULT SysCommand(HWND hwnd, Window* w, WPARAM cmd, LPARAM lParam) {
    // A CBT hook that answers nonzero cancels the command.
    if (HasHooks(WH_CBT) && RunHooks(WH_CBT, HCBT_SYSCOMMAND, cmd, lParam)) return 0;
    POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    // The low four bits hold a detail such as the sizing edge: 0xF008 is SC_SIZE from the
    // bottom-right corner. They are masked for the choice, while RunSizeMoveLoop gets the whole
    // value.
    switch (cmd & 0xFFF0) {
    case SC_MOVE:
    case SC_SIZE:
        // A maximized window is not sized, though SC_MOVE still goes through for it.
        if (IsZoomed(hwnd) && (cmd & 0xFFF0) == SC_SIZE) return 0;
        RunSizeMoveLoop(hwnd, cmd, pt);
        return 0;
    case SC_MINIMIZE:
        ShowWindow(hwnd, SW_MINIMIZE);
        return 0;
    case SC_MAXIMIZE:
        ShowWindow(hwnd, SW_SHOWMAXIMIZED);
        return 0;
    case SC_RESTORE:
        ShowWindow(hwnd, SW_RESTORE);
        return 0;
    case SC_CLOSE:
        // This only asks: the window may answer WM_CLOSE in its own way, and it is the default
        // answer that destroys it.
        if (!(w->cls->style & CS_NOCLOSE)) SendMessage(hwnd, WM_CLOSE, 0, 0);
        return 0;
    case SC_MOUSEMENU:
    case SC_KEYMENU:
        // From the keyboard only Alt+Space opens the window menu: there is no native menu bar for
        // Alt or F10 alone to select.
        if ((cmd & 0xFFF0) == SC_KEYMENU && lParam != ' ') return 0;
        if ((w->style & WS_SYSMENU) && IsTopLevel(w)) TrackSystemMenu(hwnd, cmd & 0xFFF0, pt);
        return 0;
    default:
        return 0;
    }
}

} // namespace def_window_proc_detail

} // namespace olva::win

using namespace olva::win;
using namespace olva::win::def_window_proc_detail;

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Messages sent below can run code that destroys the window, so it is held for the whole call.
    auto w = Sys().Hold(hwnd);
    if (!w) return 0;
    switch (msg) {
    case WM_NCCREATE: {
        // lpszName can be a resource number in place of a string, so values up to 0xFFFF are not
        // read as text.
        auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
        if (cs && cs->lpszName && reinterpret_cast<std::uintptr_t>(cs->lpszName) > 0xFFFF)
            w->text = cs->lpszName;
        // TRUE lets the creation go on; FALSE would end it.
        return TRUE;
    }
    case WM_NCDESTROY:
        ForgetScrollBars(hwnd);
        return 0;
    case WM_NCCALCSIZE: {
        RECT* r = reinterpret_cast<RECT*>(lParam); // rgrc[0] of NCCALCSIZE_PARAMS when wParam is TRUE
        if (r) DefaultCalcSize(w.get(), *r);
        return 0;
    }
    case WM_NCHITTEST:
        return DefaultHitTest(w.get(), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCPAINT: {
        HDC dc = GetWindowDC(hwnd);
        // Only a top-level frame follows the active window; a child's frame is painted as active
        // throughout.
        PaintNonClient(w.get(), dc, IsTopLevel(w.get()) ? Sys().Active == hwnd : true);
        ReleaseDC(hwnd, dc);
        return 0;
    }
    case WM_NCACTIVATE:
        // The state to draw is taken from wParam, not from Sys().Active as in WM_NCPAINT. The TRUE
        // returned below lets the change of activation proceed.
        if (IsTopLevel(w.get()) && (w->style & WS_VISIBLE) && ((w->style & WS_CAPTION) == WS_CAPTION)) {
            HDC dc = GetWindowDC(hwnd);
            PaintNonClient(w.get(), dc, wParam != 0);
            ReleaseDC(hwnd, dc);
        }
        return TRUE;
    case WM_ACTIVATE:
        // The high word is nonzero for a minimized window, which is not given the focus.
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) SetFocus(hwnd);
        return 0;
    case WM_MOUSEACTIVATE:
        // The parent is asked first and a nonzero answer from it stands. Each parent that leaves
        // the message to this default asks its own parent in turn, and the top answers
        // MA_ACTIVATE.
        if ((w->style & WS_CHILD) && w->parent) {
            LRESULT r = SendMessage(w->parent->handle, WM_MOUSEACTIVATE, wParam, lParam);
            if (r) return r;
        }
        return MA_ACTIVATE;
    case WM_SETCURSOR: {
        // The SHORT cast keeps negative codes negative: HTERROR is -2, and its low word 0xFFFE
        // would otherwise read as 65534 and match none of the tests below.
        const LRESULT hit = SHORT(LOWORD(lParam));
        if ((w->style & WS_CHILD) && w->parent &&
            SendMessage(w->parent->handle, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        if (hit == HTERROR) {
            // The high word is the mouse message that led here. Only button presses beep, so
            // moving the mouse stays silent.
            const UINT mouseMsg = HIWORD(lParam);
            if (mouseMsg == WM_LBUTTONDOWN || mouseMsg == WM_RBUTTONDOWN || mouseMsg == WM_MBUTTONDOWN ||
                mouseMsg == WM_NCLBUTTONDOWN || mouseMsg == WM_NCRBUTTONDOWN || mouseMsg == WM_NCMBUTTONDOWN)
                MessageBeep(0);
            return FALSE;
        }
        if (hit == HTCLIENT) {
            if (w->cls->cursor) {
                SetCursor(w->cls->cursor);
                return TRUE;
            }
            return FALSE;
        }
        SetCursor(LoadCursor(nullptr, CursorForHitTest(hit)));
        return TRUE;
    }
    case WM_ERASEBKGND: {
        HBRUSH brush = BackgroundBrush(w.get());
        if (!brush) return 0;
        RECT r;
        // The clip box bounds the fill, so just the part being painted is covered. The answer 1
        // tells the sender that the background is done, and 0 above that it is not.
        GetClipBox(HDC(wParam), &r);
        FillRect(HDC(wParam), &r, brush);
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // The empty pair marks the update region as painted; without it WM_PAINT would keep
        // coming.
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_PRINT:
        return Print(hwnd, w.get(), HDC(wParam), lParam);
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(lParam);
        w->text = text ? text : "";
        if ((w->style & WS_CAPTION) == WS_CAPTION && IsReallyVisible(w.get())) w->frameDirty = true;
        // The host's title follows the text of every top-level window, caption or not (a form that
        // draws its own caption hands its text on as the window text).
        if (w->style & WS_VISIBLE) NotifyPresenterWindowChanged(w.get());
        return TRUE;
    }
    case WM_GETTEXT:
        return CopyText(w->text, wParam, lParam);
    case WM_GETTEXTLENGTH:
        // Counts UTF-8 bytes without the terminating zero, so a buffer for WM_GETTEXT needs one
        // more.
        return LRESULT(w->text.size());
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_WINDOWPOSCHANGING: {
        auto* wp = reinterpret_cast<WINDOWPOS*>(lParam);
        if (wp && !(wp->flags & SWP_NOSIZE) && IsTopLevel(w.get()) &&
            (w->style & (WS_THICKFRAME | WS_CAPTION)) && !(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) {
            // Only a top-level window with a frame or caption bit, neither minimized nor
            // maximized, is held to its tracking limits.
            const MINMAXINFO mmi = QueryMinMaxInfo(w.get());
            // The inner max keeps the range valid, since std::clamp is undefined when its low
            // bound exceeds its high one. With a minimum of 300 and a maximum of 200, every width
            // becomes 300.
            wp->cx = std::clamp<int>(wp->cx, mmi.ptMinTrackSize.x,
                                     std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
            wp->cy = std::clamp<int>(wp->cy, mmi.ptMinTrackSize.y,
                                     std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
        }
        return 0;
    }
    case WM_WINDOWPOSCHANGED: {
        auto* wp = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (!wp) return 0;
        // WM_MOVE and WM_SIZE are derived here, so a window procedure that keeps this message to
        // itself does not get them from it. Coordinates travel as 16-bit values: -5 is sent as
        // 0xFFFB and GET_X_LPARAM reads -5 back.
        if (!(wp->flags & SWP_NOCLIENTMOVE))
            SendMessage(hwnd, WM_MOVE, 0,
                        MAKELPARAM(WORD(SHORT(w->rect.left + w->client.left)),
                                   WORD(SHORT(w->rect.top + w->client.top))));
        // A change of state is reported even when the client size stayed the same, so the window
        // still learns its new kind. If both style bits are set, minimized wins.
        if (!(wp->flags & SWP_NOCLIENTSIZE) || (wp->flags & SWP_STATECHANGED)) {
            WPARAM kind = (w->style & WS_MINIMIZE)   ? SIZE_MINIMIZED
                          : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED
                                                     : SIZE_RESTORED;
            SendMessage(
                hwnd, WM_SIZE, kind,
                MAKELPARAM(WORD(w->client.right - w->client.left), WORD(w->client.bottom - w->client.top)));
        }
        return 0;
    }
    case WM_GETMINMAXINFO:
        // The sender fills in the limits beforehand, so leaving them alone accepts its defaults.
        return 0;
    case WM_SHOWWINDOW:
        return 0;
    case WM_SETREDRAW:
        // Drawing off hides the window from painting without hiding it from the user; drawing on
        // restores it, and the caller repaints.
        if (wParam) {
            w->redrawDisabled = false;
            w->style |= WS_VISIBLE;
        } else {
            // Records that WS_VISIBLE is off because drawing is, which the style bit alone could
            // not tell from a hidden window.
            w->redrawDisabled = true;
            w->style &= ~WS_VISIBLE;
        }
        return 0;
    case WM_CANCELMODE:
        // A capture held by another window is left alone.
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    case WM_NCLBUTTONDOWN: {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        switch (LRESULT(wParam)) {
        case HTCAPTION:
            // Presses on the caption, borders and window icon become system commands, so
            // WM_SYSCOMMAND handlers and the CBT hook in SysCommand see them before anything
            // moves.
            SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
            break;
        case HTLEFT:
        case HTRIGHT:
        case HTTOP:
        case HTTOPLEFT:
        case HTTOPRIGHT:
        case HTBOTTOM:
        case HTBOTTOMLEFT:
        case HTBOTTOMRIGHT:
            // The HT border codes and the WMSZ_ codes run in the same order, so an offset converts
            // them: HTTOP (12) is 2 past HTLEFT (10), and WMSZ_LEFT (1) plus 2 is WMSZ_TOP (3).
            SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE + (wParam - HTLEFT + WMSZ_LEFT), lParam);
            break;
        case HTSIZE: // the size box sizes from the bottom-right corner
            SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE + WMSZ_BOTTOMRIGHT, lParam);
            break;
        case HTSYSMENU:
            SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, lParam);
            break;
        case HTCLOSE:
        case HTMINBUTTON:
        case HTMAXBUTTON:
            TrackCaptionButton(hwnd, LRESULT(wParam));
            break;
        case HTHSCROLL:
        case HTVSCROLL:
            TrackScrollBar(hwnd, LRESULT(wParam), pt);
            break;
        default:
            break;
        }
        (void)pt;
        return 0;
    }
    case WM_NCLBUTTONDBLCLK:
        // A minimized window is tested for before WS_MAXIMIZEBOX, so a double click on its caption
        // opens it even when it has no such box.
        if (wParam == HTHSCROLL || wParam == HTVSCROLL) // a quick second click presses the bar again
            TrackScrollBar(hwnd, LRESULT(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        else if (wParam == HTCAPTION && IsIconic(hwnd)) // a minimized window opens again
            SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, lParam);
        else if (wParam == HTCAPTION && (w->style & WS_MAXIMIZEBOX))
            SendMessage(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE, lParam);
        else if (wParam == HTSYSMENU)
            SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
        return 0;
    case WM_RBUTTONUP: {
        POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        // WM_RBUTTONUP carries client coordinates but WM_CONTEXTMENU takes screen ones.
        // WM_NCRBUTTONUP below already has screen coordinates and passes lParam on unchanged.
        ClientToScreen(hwnd, &pt);
        SendMessage(hwnd, WM_CONTEXTMENU, WPARAM(hwnd), MAKELPARAM(WORD(SHORT(pt.x)), WORD(SHORT(pt.y))));
        return 0;
    }
    case WM_NCRBUTTONUP:
        if (wParam == HTCAPTION || wParam == HTSYSMENU)
            SendMessage(hwnd, WM_CONTEXTMENU, WPARAM(hwnd), lParam);
        return 0;
    case WM_CONTEXTMENU:
        // The request climbs the parents until one handles it, with wParam still naming the window
        // it began in.
        if ((w->style & WS_CHILD) && w->parent)
            return SendMessage(w->parent->handle, WM_CONTEXTMENU, wParam, lParam);
        // At the top only a point on the caption opens the window menu; anywhere else the request
        // ends here.
        if (IsTopLevel(w.get()) && (w->style & WS_SYSMENU) &&
            DefaultHitTest(w.get(), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) == HTCAPTION)
            TrackSystemMenu(hwnd, SC_MOUSEMENU, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        // The wheel climbs the parent chain until a window handles it, so a scrolling parent works
        // with the pointer over a child.
        if ((w->style & WS_CHILD) && w->parent) return SendMessage(w->parent->handle, msg, wParam, lParam);
        return 0;
    // A gesture a window does not take goes to its parent; at the top its record is let go.
    case WM_GESTURENOTIFY:
        if ((w->style & WS_CHILD) && w->parent) return SendMessage(w->parent->handle, msg, wParam, lParam);
        return 0;
    case WM_GESTURE:
        if ((w->style & WS_CHILD) && w->parent) return SendMessage(w->parent->handle, msg, wParam, lParam);
        // Each child returns its parent's answer without touching the handle, so this default
        // closes it once, at the top. The entry point is tested because it can be null.
        if (const auto close = GestureEntryPoints().CloseGestureInfoHandle)
            close(reinterpret_cast<HGESTUREINFO>(lParam));
        return 0;
    case WM_SYSCOMMAND:
        return SysCommand(hwnd, w.get(), wParam, lParam);
    case WM_SYSKEYDOWN:
        // Sent to the top-level window, so Alt+F4 closes the whole window from whichever child has
        // the focus.
        if (wParam == WPARAM(VK_F4) && (lParam & KF_ALTDOWN_BIT))
            SendMessage(TopLevelOf(w.get())->handle, WM_SYSCOMMAND, SC_CLOSE, 0);
        else if (wParam == WPARAM(VK_F10) && GetKeyState(VK_SHIFT) < 0) // the keyboard's context menu
            SendMessage(hwnd, WM_CONTEXTMENU, WPARAM(hwnd), LPARAM(-1));
        return 0;
    case WM_KEYUP:
        // An lParam of -1 marks a menu asked for from the keyboard, with no mouse position.
        if (wParam == WPARAM(VK_APPS)) SendMessage(hwnd, WM_CONTEXTMENU, WPARAM(hwnd), LPARAM(-1));
        return 0;
    case WM_SYSCHAR:
        // The space passed as lParam is what SysCommand looks for; any other SC_KEYMENU is ignored
        // there.
        if (wParam == ' ' && (lParam & KF_ALTDOWN_BIT))
            SendMessage(TopLevelOf(w.get())->handle, WM_SYSCOMMAND, SC_KEYMENU, ' ');
        return 0;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
        HDC dc = HDC(wParam);
        // Edits and list boxes take the window colour. Their text background matches the returned
        // brush, or the cells behind the text would stand out.
        const bool window = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(window ? COLOR_WINDOW : COLOR_3DFACE));
        // A system brush, which the control that receives it must not delete.
        return reinterpret_cast<LRESULT>(GetSysColorBrush(window                        ? COLOR_WINDOW
                                                          : msg == WM_CTLCOLORSCROLLBAR ? COLOR_SCROLLBAR
                                                                                        : COLOR_3DFACE));
    }
    case WM_GETFONT:
        // Zero says that no font was set and the system font is in use.
        return 0;
    case WM_GETICON:
        // ICON_SMALL is 0, so any other value gets the large icon. Both come from the window
        // class; a window with an icon of its own has to answer for itself.
        return reinterpret_cast<LRESULT>(wParam ? w->cls->icon : w->cls->smallIcon);
    case WM_MENUCHAR:
        // The action goes in the high word; MNC_IGNORE tells the menu to discard the character.
        return MAKELONG(0, MNC_IGNORE);
    case WM_QUERYOPEN:
    case WM_QUERYENDSESSION:
        // TRUE consents to the window being opened or the session ending; a window that objects
        // must answer FALSE itself.
        return TRUE;
    case WM_SYNCPAINT:
        RedrawWindow(hwnd, nullptr, nullptr, RDW_ERASENOW | RDW_ALLCHILDREN);
        return 0;
    case WM_CHANGEUISTATE:
        // Passed up to the top; the top window tells its whole tree.
        if ((w->style & WS_CHILD) && w->parent) return SendMessage(w->parent->handle, msg, wParam, lParam);
        SendMessage(hwnd, WM_UPDATEUISTATE, wParam, lParam);
        return 0;
    case WM_UPDATEUISTATE: {
        // The handles are copied first, because a child's handler may change w->children during
        // the loop. A child that leaves the message to this default passes it on to its own
        // children.
        std::vector<HWND> children;
        for (Window* c : w->children)
            children.push_back(c->handle);
        for (HWND c : children)
            SendMessage(c, WM_UPDATEUISTATE, wParam, lParam);
        return 0;
    }
    case WM_XBUTTONUP:
    case WM_NCXBUTTONUP:
        return TRUE;
    // A window that draws no composition shows none: the committed text reaches it as WM_CHAR all the
    // same, and nothing goes to its parent (a field's dialog would otherwise hear its field's composing).
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_COMPOSITION:
    case WM_IME_ENDCOMPOSITION:
        return 0;
    default:
        return 0;
    }
}
