/*
 * Paints windows into a canvas, above all the part of a parent that lies behind a transparent
 * control. uiDrawTransparentControlBackground maps the wanted area to the parent's window
 * coordinates, paints the parent there and, on request, its children on top. Both go through
 * PaintWindowAt, which shifts and clips the DC, and uiPaintWindowToDC, which sends the window its
 * paint messages. Because those messages can lead back here, two lists shared by all calls record
 * what is in progress. The small helpers convert points and rectangles between windows.
 */
#include "ui/core/graphics/WindowPainting.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiRegions.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/WinControl.h"
#include "platform/win/Painting.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/AlphaBlend.h"
#include "ui/core/graphics/Canvas.h"

#include <algorithm>
#include <vector>

namespace window_painting_detail {

// Guards against recursion: windows currently being captured, so a control does not end up in its own
// background, and parents already being painted for a background copy.
std::vector<HWND> ExcludedWindows;
std::vector<TWinControl*> PaintingParents;

template <class T> bool Contains(const std::vector<T>& AList, T AItem) {
    return std::find(AList.begin(), AList.end(), AItem) != AList.end();
}
template <class T> void Remove(std::vector<T>& AList, T AItem) {
    // Takes out a single entry, the counterpart of one push_back.
    auto it = std::find(AList.begin(), AList.end(), AItem);
    if (it != AList.end()) AList.erase(it);
}

TRect WindowRect(HWND AWnd) {
    RECT r{};
    // No window gives a rectangle at (0, 0), so mapping from or to a null handle works in screen
    // coordinates.
    if (AWnd != nullptr) GetWindowRect(AWnd, &r);
    return r;
}

void SendPaintMessages(HWND AWnd, HDC ADC, LPARAM AFlags, bool AErase) {
    // Erasing has to come first, or it would wipe out what WM_PRINT has drawn.
    if (AErase) SendMessage(AWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(ADC), 0);
    SendMessage(AWnd, WM_PRINT, reinterpret_cast<WPARAM>(ADC), AFlags);
}

// Paints AWnd so that its window point AMapped.TopLeft lands on the canvas point ATarget, within AMapped.
void PaintWindowAt(HWND AWnd, TuiCanvas* ACanvas, const TPoint& ATarget, const TRect& AMapped,
                   bool ANonClient, bool AErase, TWinControl* AControl) {
    // The matching RestoreDC undoes the shifted origin and all the clipping below.
    ACanvas->SaveDC();
    HDC dc = ACanvas->Handle();
    // With AMapped.left 30 and ATarget.x 5 the origin moves by 25, so the window's point 30 lands
    // where the canvas had 5. The clip rectangle is set after this because AMapped is in window
    // coordinates.
    OffsetWindowOrgEx(dc, AMapped.left - ATarget.x, AMapped.top - ATarget.y, nullptr);
    ACanvas->IntersectClipRect(AMapped);
    HRGN shape = CreateRectRgn(0, 0, 0, 0);
    // A window with a shape of its own is clipped to it. Without one, GetWindowRgn returns ERROR,
    // and the region made for it is deleted here.
    if (GetWindowRgn(AWnd, shape) != ERROR)
        ACanvas->SetClipRegion(new TuiRegion(shape), roIntersect, true, true);
    else
        DeleteObject(shape);
    if (ACanvas->RectVisible(AMapped)) {
        // Tells the control that it is being copied to another canvas; cleared again once the
        // messages have been handled.
        if (AControl != nullptr) AControl->ControlState().Include(csPaintCopy);
        ACanvas->SaveState();
        if (!ANonClient) {
            // A client-only paint draws with (0, 0) at the client area's corner, while the origin
            // so far is that of the whole window. With a frame 3 pixels wide, the client's 0 must
            // land on the window's point 3.
            const TPoint offset = uiClientOriginOffset(AWnd);
            OffsetWindowOrgEx(dc, -offset.x, -offset.y, nullptr);
        }
        ACanvas->Canvas()->Lock();
        uiPaintWindowToDC(AWnd, dc, ANonClient, AErase);
        ACanvas->Canvas()->Unlock();
        ACanvas->RestoreState();
        if (AControl != nullptr) AControl->ControlState().Exclude(csPaintCopy);
    }
    ACanvas->RestoreDC();
}

void PaintControlAt(TWinControl* AControl, TuiCanvas* ACanvas, const TPoint& ATarget, const TRect& AMapped,
                    bool ANonClient) {
    // Asking for Handle would create a missing window, so that is tested first.
    if (AControl->ComponentState().Contains(csDestroying) || !AControl->HandleAllocated()) return;
    PaintWindowAt(AControl->Handle(), ACanvas, ATarget, AMapped, ANonClient, AControl->DoubleBuffered(),
                  AControl);
}

BOOL CollectChild(HWND AWnd, LPARAM AList) {
    reinterpret_cast<std::vector<HWND>*>(AList)->push_back(AWnd);
    return TRUE;
}

// Paints the parent's children (all but the excluded ones) over the canvas, each at its place; AOrigin is
// the canvas point of the parent's window point AMappedOrigin.
void PaintChildren(TWinControl* AParent, TuiCanvas* ACanvas, const TPoint& ATarget,
                   const TPoint& AMappedOrigin) {
    HWND parent = AParent->Handle();
    auto paintChild = [&](HWND AChild, TWinControl* AControl) {
        const TRect bounds = uiMapWindowRect(AChild, parent, uiMoveRectToZero(WindowRect(AChild)), false);
        // With the canvas target at 0, the parent's mapped origin at 30 and a child at 50, the
        // child goes to 20.
        const TPoint target{ATarget.x + bounds.left - AMappedOrigin.x,
                            ATarget.y + bounds.top - AMappedOrigin.y};
        if (!ACanvas->RectVisible(uiMoveRectTo(bounds, target))) return;
        const TRect whole = uiMoveRectToZero(bounds);
        if (AControl != nullptr)
            PaintControlAt(AControl, ACanvas, target, whole, true);
        else
            PaintWindowAt(AChild, ACanvas, target, whole, true, false, nullptr);
    };
    std::vector<HWND> painted;
    for (int i = 0; i < AParent->ControlCount(); ++i) {
        auto* child = dynamic_cast<TWinControl*>(AParent->Controls(i));
        if (child == nullptr || !child->Visible() || !child->HandleAllocated()) continue;
        // Noted before the exclusion test, so that the second pass takes it as dealt with as well.
        painted.push_back(child->Handle());
        if (Contains(ExcludedWindows, child->Handle())) continue;
        paintChild(child->Handle(), child);
    }
    // The second pass finds child windows that no library control stands for. They are collected
    // first, so no painting goes on during the enumeration.
    std::vector<HWND> windows;
    EnumChildWindows(parent, &CollectChild, reinterpret_cast<LPARAM>(&windows));
    for (HWND child : windows) {
        // EnumChildWindows also reports deeper descendants; the GetParent test keeps the direct
        // children.
        if (GetParent(child) != parent || Contains(painted, child) || Contains(ExcludedWindows, child))
            continue;
        // Windows that belong to a control are left to the first pass.
        if (FindControl(child) != nullptr || !IsWindowVisible(child)) continue;
        paintChild(child, nullptr);
    }
}

} // namespace window_painting_detail

void uiInvalidateArea(HWND AWnd, const TRect& R, bool AErase) {
    InvalidateRect(AWnd, &R, AErase ? TRUE : FALSE);
}

void uiInvalidateArea(HWND AWnd, bool AErase) {
    // A null rectangle stands for the whole client area.
    InvalidateRect(AWnd, nullptr, AErase ? TRUE : FALSE);
}

bool uiPtInRegion(HRGN ARegion, const TPoint& P) {
    return uiPtInRegion(ARegion, P.x, P.y);
}

bool uiPtInRegion(HRGN ARegion, int X, int Y) {
    return PtInRegion(ARegion, X, Y) != FALSE;
}

TPoint uiClientOriginOffset(HWND AWnd) {
    POINT client{0, 0};
    ClientToScreen(AWnd, &client);
    const TRect window = window_painting_detail::WindowRect(AWnd);
    // The width of the left border and the height of everything above the client area: a window at
    // x 100 whose client area starts at 108 gives 8.
    return TPoint{client.x - window.left, client.y - window.top};
}

TPoint uiMapWindowPoint(HWND AFrom, HWND ATo, const TPoint& P, bool AClient) {
    POINT result = P;
    if (AClient) {
        MapWindowPoints(AFrom, ATo, &result, 1);
        return result;
    }
    const TRect from = window_painting_detail::WindowRect(AFrom),
                to = window_painting_detail::WindowRect(ATo);
    // Goes by way of the screen: point 5 of a window at 150 is point 55 of a window at 100.
    return TPoint{P.x + from.left - to.left, P.y + from.top - to.top};
}

TRect uiMapWindowRect(HWND AFrom, HWND ATo, const TRect& R, bool AClient) {
    // Only the corner is mapped; the size stays that of R.
    return uiMoveRectTo(R, uiMapWindowPoint(AFrom, ATo, TPoint{R.left, R.top}, AClient));
}

void uiPaintWindowToDC(HWND AWnd, HDC ADC, bool AWithNonClient, bool AErase) {
    using window_painting_detail::SendPaintMessages;
    const TRect window = window_painting_detail::WindowRect(AWnd);
    RECT client{};
    GetClientRect(AWnd, &client);
    // Window and client area of equal size mean that there is no frame to draw.
    const bool hasNonClient = !uiRectSameSize(window, client);
    if (!AWithNonClient || !hasNonClient) {
        SendPaintMessages(AWnd, ADC, PRF_CLIENT | PRF_ERASEBKGND, AErase);
        return;
    }
    const LPARAM flags = PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND;
    POINT origin{};
    // With the origin at (0, 0) the frame lands in the right place when drawn directly.
    if (!GetWindowOrgEx(ADC, &origin) || (origin.x == 0 && origin.y == 0)) {
        SendPaintMessages(AWnd, ADC, flags, AErase);
        return;
    }
    // The frame is drawn in device terms: it goes through a bitmap of the window's size.
    const int w = uiWidthOfRect(window), h = uiHeightOfRect(window);
    HDC memory = CreateCompatibleDC(ADC);
    HBITMAP bitmap = CreateCompatibleBitmap(ADC, w, h);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SendPaintMessages(AWnd, memory, flags, AErase);
    // The memory DC has its origin at zero, and this copy applies the shifted origin of ADC to the
    // finished picture.
    BitBlt(ADC, 0, 0, w, h, memory, 0, 0, SRCCOPY);
    // A bitmap cannot be deleted while it is selected into a DC.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

void uiDrawTransparentControlBackground(TControl* AControl, TuiCanvas* ACanvas, const TRect& R,
                                        bool APaintChildren) {
    using namespace window_painting_detail;
    if (AControl == nullptr || AControl->Parent() == nullptr) return;
    TWinControl* parent = AControl->Parent();
    // Painting the parent may ask for this same background again; that inner call ends here
    // instead of recursing without end.
    if (Contains(PaintingParents, parent)) return;
    auto* windowed = dynamic_cast<TWinControl*>(AControl);
    HWND own = windowed != nullptr && windowed->HandleAllocated() ? windowed->Handle() : nullptr;
    PaintingParents.push_back(parent);
    if (own != nullptr) ExcludedWindows.push_back(own);
    try {
        if (parent->HandleAllocated() && !parent->ComponentState().Contains(csDestroying)) {
            HWND parentWindow = parent->Handle();
            // R in the parent's window coordinates.
            TRect mapped;
            // R is relative to the control. A control with a window is mapped by the two window
            // positions. One without is placed by Left and Top within the parent's client area:
            // Left 10, a border of 3 and R.left 2 give 15.
            if (own != nullptr) {
                mapped = uiMapWindowRect(own, parentWindow, R, false);
            } else {
                const TPoint offset = uiClientOriginOffset(parentWindow);
                mapped = uiShiftRect(R, AControl->Left() + offset.x, AControl->Top() + offset.y);
            }
            const TPoint target{R.left, R.top};
            // Only the client area is painted, without the child windows, which follow below if
            // wanted.
            PaintControlAt(parent, ACanvas, target, mapped, false);
            if (APaintChildren) {
                ACanvas->SaveDC();
                // Each child is painted with its full bounds, so R has to limit what reaches the
                // canvas.
                ACanvas->IntersectClipRect(R);
                PaintChildren(parent, ACanvas, target, TPoint{mapped.left, mapped.top});
                ACanvas->RestoreDC();
            }
        }
    } catch (...) {
        // The entries must go even when painting fails. Otherwise later calls for this parent
        // would return at once, and the control's window would stay left out.
        Remove(PaintingParents, parent);
        if (own != nullptr) Remove(ExcludedWindows, own);
        throw;
    }
    Remove(PaintingParents, parent);
    if (own != nullptr) Remove(ExcludedWindows, own);
}

// Not for use while a background is being painted, as the running calls rely on their entries to
// stop recursion.
void uiFreeWindowPaintingLists() {
    window_painting_detail::ExcludedWindows.clear();
    window_painting_detail::ExcludedWindows.shrink_to_fit();
    window_painting_detail::PaintingParents.clear();
    window_painting_detail::PaintingParents.shrink_to_fit();
}
