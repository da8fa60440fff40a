// The default non-client area: its geometry, hit testing and its flat drawing.
#include "platform/win/NonClient.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiControls.h"
#include "platform/gdi/GdiControlsFlat.h"
#include "platform/win/ApplicationIcon.h"
#include "platform/win/Screen.h"
#include "platform/win/ScrollBars.h"
#include "platform/win/WinInternal.h"
#include "platform/win/WinUser.h"

#include <algorithm>

namespace olva::win {

namespace non_client_detail {
// WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so both must be set; a window with
// one of them has a frame but no caption.
bool HasCaption(const Window* w) {
    return (w->style & WS_CAPTION) == WS_CAPTION;
}
int CaptionHeight(const Window* w) {
    return (w->exStyle & WS_EX_TOOLWINDOW) ? GetSystemMetrics(SM_CYSMCAPTION)
                                           : GetSystemMetrics(SM_CYCAPTION);
}
int OuterFrame(const Window* w) {
    // A minimized window is a caption in a thin fixed frame, whatever its frame when open.
    if (w->style & WS_MINIMIZE) return GetSystemMetrics(SM_CXDLGFRAME);
    // The frame without the client edge.
    RECT r = FrameInsets(w->style, w->exStyle & ~(WS_EX_CLIENTEDGE | WS_EX_STATICEDGE));
    // The left inset stands for all four sides; the geometry, the hit test and the painting all
    // rely on this one thickness.
    return r.left;
}
int Width(const Window* w) {
    return w->rect.right - w->rect.left;
}
int Height(const Window* w) {
    return w->rect.bottom - w->rect.top;
}
// The icon the caption shows: the class's, else the program's; a dialog frame without an icon of its own
// shows none.
HICON CaptionIcon(const Window* w) {
    if (HICON icon = w->cls->smallIcon ? w->cls->smallIcon : w->cls->icon) return icon;
    if (w->exStyle & WS_EX_DLGMODALFRAME) return nullptr;
    return ApplicationIcon(GetSystemMetrics(SM_CXSMICON));
}
// Used by both the hit test and the painting, so the system menu area exists exactly where an icon
// is drawn.
bool HasIconSlot(const Window* w) {
    return (w->style & WS_SYSMENU) && !(w->exStyle & WS_EX_TOOLWINDOW) && CaptionIcon(w);
}
} // namespace non_client_detail

// In window coordinates, empty without a caption. It stops one row short of the caption height,
// and PaintNonClient fills that row with a separating line. With a frame of 4, a caption height of
// 23 and a width of 200, the result is 4, 4, 196, 26, and the line lies in row 26.
RECT CaptionRect(const Window* w) {
    using namespace non_client_detail;
    if (!HasCaption(w)) return RECT{};
    int f = OuterFrame(w);
    return RECT{f, f, Width(w) - f, f + CaptionHeight(w) - 1};
}

// Lays the buttons out from the right edge of the caption, in window coordinates. Hit testing and
// painting both call it, so what is drawn and what reacts stay in step. An empty rectangle means
// there is no such button, and PtInRect finds no point in it.
RECT CaptionButtonRect(const Window* w, LRESULT button) {
    using namespace non_client_detail;
    if (!HasCaption(w) || !(w->style & WS_SYSMENU)) return RECT{};
    const bool tool = (w->exStyle & WS_EX_TOOLWINDOW) != 0;
    RECT cap = CaptionRect(w);
    int bw = (tool ? GetSystemMetrics(SM_CXSMSIZE) : GetSystemMetrics(SM_CXSIZE)) - 2;
    int bh = (cap.bottom - cap.top) - 4;
    // For a caption of 4, 4, 196, 26 and a size metric of 18, a button is 16 wide and 18 high, and
    // close spans x from 178 to 194. Maximize then takes 160 to 176 after a gap of 2, and minimize
    // 144 to 160, directly beside it.
    RECT close{cap.right - 2 - bw, cap.top + 2, cap.right - 2, cap.top + 2 + bh};
    if (button == HTCLOSE) return close;
    // A tool window has a close button alone. Otherwise either box style makes room for both
    // buttons, and PaintNonClient draws the one without its style faint.
    if (tool || !(w->style & (WS_MAXIMIZEBOX | WS_MINIMIZEBOX))) return RECT{};
    RECT max = close;
    OffsetRect(&max, -(bw + 2), 0);
    if (button == HTMAXBUTTON) return max;
    RECT min = max;
    OffsetRect(&min, -bw, 0);
    if (button == HTMINBUTTON) return min;
    return RECT{};
}

// Shrinks a window rectangle to its client rectangle in place: first the frame, caption and edges
// given by FrameInsets, then the scroll bars, which therefore lie inside the edges.
void DefaultCalcSize(Window* w, RECT& rect) {
    if (w->style & WS_MINIMIZE) {
        // A minimized window has an empty client area at its top left corner.
        rect.right = rect.left;
        rect.bottom = rect.top;
        return;
    }
    RECT insets = FrameInsets(w->style, w->exStyle);
    rect.left += insets.left;
    rect.top += insets.top;
    rect.right -= insets.right;
    rect.bottom -= insets.bottom;
    if (w->style & WS_VSCROLL) rect.right -= GetSystemMetrics(SM_CXVSCROLL);
    if (w->style & WS_HSCROLL) rect.bottom -= GetSystemMetrics(SM_CYHSCROLL);
    // A window smaller than its own frame would get a negative size here; it ends up with an empty
    // client area instead.
    rect.right = std::max(rect.right, rect.left);
    rect.bottom = std::max(rect.bottom, rect.top);
}

// Works in window coordinates and lets the first match win: client area, frame, caption, scroll
// bars, then what remains. The order matters, since the later tests assume the point is outside
// the earlier parts.
LRESULT DefaultHitTest(Window* w, POINT screen) {
    using namespace non_client_detail;
    RECT wr = WindowRectOnScreen(w);
    if (!PtInRect(&wr, screen)) return HTNOWHERE;
    POINT p{screen.x - wr.left, screen.y - wr.top};
    if (w->style & WS_MINIMIZE) {
        // All caption: its buttons, its icon, and the rest (the frame too) to move it by.
        for (LRESULT b : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON}) {
            RECT r = CaptionButtonRect(w, b);
            if (PtInRect(&r, p)) return b;
        }
        RECT cap = CaptionRect(w);
        if (HasIconSlot(w) && PtInRect(&cap, p) && p.x < cap.left + GetSystemMetrics(SM_CXSMICON) + 2)
            return HTSYSMENU;
        return HTCAPTION;
    }
    if (PtInRect(&w->client, p)) return HTCLIENT;
    const int width = Width(w), height = Height(w);
    const int frame = OuterFrame(w);
    // A maximized window cannot be resized by its frame, so its edge answers HTBORDER below.
    const bool sizable = (w->style & WS_THICKFRAME) && !(w->style & WS_MAXIMIZE);
    if (sizable) {
        // A corner reaches along the edge by the caption height plus the frame, which makes it
        // easier to grab. With 23 and 4 that is 27 pixels: in a tall window the point 2, 20 gives
        // HTTOPLEFT, while 2, 40 gives HTLEFT.
        const int corner = GetSystemMetrics(SM_CYCAPTION) + frame;
        const bool left = p.x < frame, right = p.x >= width - frame;
        const bool top = p.y < frame, bottom = p.y >= height - frame;
        // A point further in than the frame falls through to the caption and scroll bar tests.
        if (left || right || top || bottom) {
            const bool nearTop = p.y < corner, nearBottom = p.y >= height - corner;
            const bool nearLeft = p.x < corner, nearRight = p.x >= width - corner;
            if ((top && nearLeft) || (left && nearTop)) return HTTOPLEFT;
            if ((top && nearRight) || (right && nearTop)) return HTTOPRIGHT;
            if ((bottom && nearLeft) || (left && nearBottom)) return HTBOTTOMLEFT;
            if ((bottom && nearRight) || (right && nearBottom)) return HTBOTTOMRIGHT;
            if (left) return HTLEFT;
            if (right) return HTRIGHT;
            if (top) return HTTOP;
            return HTBOTTOM;
        }
    } else if (p.x < frame || p.x >= width - frame || p.y < frame || p.y >= height - frame) {
        return HTBORDER;
    }
    RECT cap = CaptionRect(w);
    // The second condition takes in the separating row at cap.bottom, which the rectangle itself
    // leaves out, so no dead line remains under the caption.
    if (PtInRect(&cap, p) || (HasCaption(w) && p.y >= cap.top && p.y <= cap.bottom)) {
        for (LRESULT b : {HTCLOSE, HTMAXBUTTON, HTMINBUTTON}) {
            RECT r = CaptionButtonRect(w, b);
            if (PtInRect(&r, p)) return b;
        }
        if (HasIconSlot(w) && p.x < cap.left + GetSystemMetrics(SM_CXSMICON) + 2) return HTSYSMENU;
        return HTCAPTION;
    }
    RECT client = w->client;
    // The vertical bar occupies the strip right of the client area that DefaultCalcSize set aside,
    // and the horizontal one the strip below it.
    if ((w->style & WS_VSCROLL) && p.x >= client.right && p.y >= client.top && p.y < client.bottom)
        return HTVSCROLL;
    if ((w->style & WS_HSCROLL) && p.y >= client.bottom && p.x >= client.left && p.x < client.right)
        return HTHSCROLL;
    // The square where the two bars meet acts as a size grip if the window has a sizing frame.
    if ((w->style & WS_VSCROLL) && (w->style & WS_HSCROLL) && p.x >= client.right && p.y >= client.bottom)
        return (w->style & WS_THICKFRAME) ? HTSIZE : HTNOWHERE;
    // The edges of the default frame are border; a non-client area the window made itself (its own
    // WM_NCCALCSIZE) is nowhere, so that the window can answer for it.
    RECT insets = FrameInsets(w->style, w->exStyle);
    RECT inner{insets.left, insets.top, width - insets.right, height - insets.bottom};
    return PtInRect(&inner, p) ? HTNOWHERE : HTBORDER;
}

// Paints from the outside in, with the origin of dc at the window's top left corner: frame,
// caption, client edges, scroll bars. The active flag selects the colours of the frame and
// caption.
void PaintNonClient(Window* w, HDC dc, bool active) {
    using namespace non_client_detail;
    const int width = Width(w), height = Height(w);
    RECT r{0, 0, width, height};
    const int frame = OuterFrame(w);
    if ((w->style & (WS_THICKFRAME | WS_DLGFRAME)) || (w->exStyle & WS_EX_DLGMODALFRAME)) {
        // A flat frame: a one-pixel line round the window, then the rest of the frame in the border
        // colour.
        const COLORREF border = GetSysColor(active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER);
        const COLORREF line = flat_look::MixColors(border, GetSysColor(COLOR_BTNTEXT), active ? 0.45 : 0.3);
        flat_look::FlatFrame(dc, r, line);
        InflateRect(&r, -1, -1);
        // Starts at 1 because the outer line already took one pixel: a frame of 4 is one line and
        // three rings of border colour.
        for (int i = 1; i < frame; ++i) {
            flat_look::FlatFrame(dc, r, border);
            InflateRect(&r, -1, -1);
        }
    } else if (w->style & WS_BORDER) {
        FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&r, -1, -1);
    }
    if (HasCaption(w)) {
        RECT cap = CaptionRect(w);
        FillRect(dc, &cap, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
        // Fills the row that CaptionRect leaves free below the caption.
        RECT line{cap.left, cap.bottom, cap.right, cap.bottom + 1};
        FillRect(dc, &line, GetSysColorBrush(COLOR_3DFACE));
        // Icon and title, left-aligned, up to the first caption button.
        RECT text = cap;
        text.left += 2;
        const bool tool = (w->exStyle & WS_EX_TOOLWINDOW) != 0;
        if (HasIconSlot(w)) {
            const int size = GetSystemMetrics(SM_CXSMICON);
            DrawIconEx(dc, text.left, cap.top + (cap.bottom - cap.top - size) / 2, CaptionIcon(w), size, size,
                       0, nullptr, DI_NORMAL);
            text.left += size + 2;
        }
        // Goes from the leftmost button to the rightmost, so the first one present limits the
        // title, with a gap of 2 pixels. A tool window gets as far as its close button; with no
        // buttons the title may run to the end of the caption.
        for (LRESULT b : {HTMINBUTTON, HTMAXBUTTON, HTCLOSE}) {
            RECT br = CaptionButtonRect(w, b);
            if (!IsRectEmpty(&br)) {
                text.right = br.left - 2;
                break;
            }
        }
        if (!w->text.empty() && text.right > text.left) {
            NONCLIENTMETRICS ncm;
            SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
            HFONT font = CreateFontIndirect(tool ? &ncm.lfSmCaptionFont : &ncm.lfCaptionFont);
            HGDIOBJ old = SelectObject(dc, font);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
            DrawText(dc, w->text.c_str(), int(w->text.size()), &text,
                     DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
            // The font is made anew for each painting, and it has to be selected out of the dc
            // before it can be deleted.
            SelectObject(dc, old);
            DeleteObject(font);
        }
        // The buttons: their symbols drawn flat on the caption, faint when the button does nothing.
        struct Button {
            LRESULT hit;
            UINT kind;
        };
        // A button whose state is already in effect offers the way back: maximize turns into
        // restore on a maximized window, and minimize does so on a minimized one.
        const Button buttons[] = {
            {HTCLOSE, DFCS_CAPTIONCLOSE},
            {HTMAXBUTTON, (w->style & WS_MAXIMIZE) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMAX},
            {HTMINBUTTON, (w->style & WS_MINIMIZE) ? DFCS_CAPTIONRESTORE : DFCS_CAPTIONMIN}};
        const COLORREF captionText = GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT);
        const COLORREF captionFill = GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION);
        for (const Button& b : buttons) {
            RECT br = CaptionButtonRect(w, b.hit);
            if (IsRectEmpty(&br)) continue;
            // Changes the look alone. DefaultHitTest still reports the code of a faint button, so
            // whoever handles the click has to check the style as well.
            const bool inactive = (b.hit == HTMAXBUTTON && !(w->style & WS_MAXIMIZEBOX)) ||
                                  (b.hit == HTMINBUTTON && !(w->style & WS_MINIMIZEBOX)) ||
                                  (b.hit == HTCLOSE && (w->cls->style & CS_NOCLOSE));
            flat_look::FlatCaptionGlyph(dc, br, b.kind,
                                        inactive ? flat_look::MixColors(captionFill, captionText, 0.35)
                                                 : captionText);
        }
        r.top = cap.bottom + 1;
    }
    RECT client = w->client;
    if (w->exStyle & WS_EX_CLIENTEDGE) {
        RECT edge = client;
        // The edge lies just outside the client area. Scroll bars sit between the two, so the
        // rectangle has to grow by their size as well, mirroring the order in DefaultCalcSize.
        InflateRect(&edge, GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE));
        if (w->style & WS_VSCROLL) edge.right += GetSystemMetrics(SM_CXVSCROLL);
        if (w->style & WS_HSCROLL) edge.bottom += GetSystemMetrics(SM_CYHSCROLL);
        // The client edge of a field: one pixel of border, the second of the field.
        flat_look::FlatFrame(dc, edge, flat_look::SystemFlatColors().Border);
        InflateRect(&edge, -1, -1);
        flat_look::FlatFrame(dc, edge, GetSysColor(COLOR_WINDOW));
    }
    if (w->exStyle & WS_EX_STATICEDGE) {
        RECT edge = client;
        // With both edge styles set, the static edge goes round the client edge: with an edge
        // metric of 2, the rectangle grows by 3 pixels instead of 1.
        const int inner = (w->exStyle & WS_EX_CLIENTEDGE) ? GetSystemMetrics(SM_CXEDGE) : 0;
        InflateRect(&edge, inner + 1, inner + 1);
        if (w->style & WS_VSCROLL) edge.right += GetSystemMetrics(SM_CXVSCROLL);
        if (w->style & WS_HSCROLL) edge.bottom += GetSystemMetrics(SM_CYHSCROLL);
        flat_look::FlatFrame(dc, edge, flat_look::SystemFlatColors().Border);
    }
    PaintScrollBars(w, dc);
}

} // namespace olva::win
