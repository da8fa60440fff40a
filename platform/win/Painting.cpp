// Update regions and paint cycles. Each top-level window owns one image that its whole tree draws on;
// a window DC draws into that image at the window's place, limited to the part of the window that is
// visible (ancestors' client areas, siblings above with WS_CLIPSIBLINGS, children with WS_CLIPCHILDREN).
#include "platform/win/Painting.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/win/NonClient.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinInternal.h"
#include "platform/win/WinUser.h"

#include <map>

namespace olva::win {

namespace painting_detail {

// Records what each window still has to paint and hands out the DCs that paint it. Invalidation
// adds to a window's updateRegion and its erase, frame and internal-paint flags; FindWindowToPaint
// reports a window with such state, and BeginPaint takes the state over into a DC that EndPaint
// gives back. VisibleRegion works out, in the top-level window's coordinates, where a DC may draw,
// and MakeDC ties that region to the shared surface. Entries in HandedOut let ReleaseDC and
// TakeChangedArea tell which part of the image may have changed.
struct HandedOutDC {
    HWND hwnd;
    bool own;
    RECT area; // the part of its top-level window's image it can draw on (the box of its visible region)
};
// A function-local static, so the map is built at its first use. GetDCEx and BeginPaint add
// entries; ReleaseDC, LeaveImage and ReleaseWindowDCs remove them.
std::map<HDC, HandedOutDC>& HandedOut() {
    static std::map<HDC, HandedOutDC> map;
    return map;
}

// The difference of two screen origins, so the nesting depth does not matter: a child at screen
// (130, 90) in a top-level window at (100, 50) gives (30, 40). A top-level window gives (0, 0).
POINT OffsetInTop(const Window* w) {
    const Window* top = TopLevelOf(const_cast<Window*>(w));
    POINT a = WindowOriginOnScreen(w), b = WindowOriginOnScreen(top);
    return POINT{a.x - b.x, a.y - b.y};
}

RECT Translate(RECT r, POINT by) {
    OffsetRect(&r, by.x, by.y);
    return r;
}

// The shape of a window in its top-level window's coordinates.
TBandedRegion ShapeInTop(const Window* w) {
    POINT o = OffsetInTop(w);
    RECT r{o.x, o.y, o.x + (w->rect.right - w->rect.left), o.y + (w->rect.bottom - w->rect.top)};
    if (!w->windowRegion) return TBandedRegion(r);
    // The window region is kept relative to the window's own corner, hence the shift. The cut
    // against the rectangle means a region larger than the window adds nothing.
    TBandedRegion shape = *w->windowRegion;
    shape.Offset(o.x, o.y);
    return TBandedRegion::Combine(shape, TBandedRegion(r), RGN_AND);
}

// Starts from the window's own shape and only takes away from it: the non-client area if asked,
// then what ancestors, siblings and children cut off. The result is in top-level coordinates and
// is empty for a hidden window or a direct child of the message root.
TBandedRegion VisibleRegion(const Window* w, bool clientOnly, bool clipChildren, bool clipSiblings) {
    WindowSystem& sys = Sys();
    if (!IsReallyVisible(w) || w->parent == sys.MessageRoot()) return TBandedRegion();
    // The walk goes up from w, so a locked window blanks its descendants as well as itself.
    for (const Window* p = w; p && p != sys.Desktop(); p = p->parent)
        if (sys.LockedWindow && p->handle == sys.LockedWindow) return TBandedRegion();
    POINT o = OffsetInTop(w);
    TBandedRegion region = ShapeInTop(w);
    if (clientOnly) region = region.Intersected(Translate(w->client, o));
    // An ancestor's client rectangle is relative to that ancestor's corner, so it is placed with
    // the ancestor's own offset, not with w's.
    for (const Window* p = w->parent; p && p != sys.Desktop(); p = p->parent) {
        POINT po = OffsetInTop(p);
        region = region.Intersected(Translate(p->client, po));
        if (p->windowRegion) region = TBandedRegion::Combine(region, ShapeInTop(p), RGN_AND);
    }
    // A sibling that covers an ancestor also covers w, so the check repeats at each level. An
    // ancestor counts only by its own WS_CLIPSIBLINGS; the clipSiblings argument speaks for w
    // alone. The loop stops before top-level windows, which have separate images and need no
    // clipping against each other.
    for (const Window* c = w; c && c->parent && c->parent != sys.Desktop(); c = c->parent) {
        if (!(c->style & WS_CLIPSIBLINGS) && !(c == w && clipSiblings)) continue;
        for (const Window* s : c->parent->children) {
            // The children list runs from the top of the z-order down, so the siblings met before
            // c are those above it.
            if (s == c) break;
            if (!(s->style & WS_VISIBLE) || region.Empty()) continue;
            // Only siblings that overlap what is left can take anything away.
            POINT so = OffsetInTop(s);
            RECT box{so.x, so.y, so.x + (s->rect.right - s->rect.left),
                     so.y + (s->rect.bottom - s->rect.top)};
            if (!region.Overlaps(box)) continue;
            region = TBandedRegion::Combine(region, ShapeInTop(s), RGN_DIFF);
        }
    }
    // The child's whole window shape is removed, its frame included; hidden children take nothing
    // away.
    if (clipChildren)
        for (const Window* c : w->children) {
            if (!(c->style & WS_VISIBLE) || region.Empty()) continue;
            POINT co = OffsetInTop(c);
            RECT box{co.x, co.y, co.x + (c->rect.right - c->rect.left),
                     co.y + (c->rect.bottom - c->rect.top)};
            if (region.Overlaps(box)) region = TBandedRegion::Combine(region, ShapeInTop(c), RGN_DIFF);
        }
    return region;
}

// The caller owns the returned handle. MakeDC and GetDCEx delete it as soon as the DC has been
// given its region.
HRGN ToHandle(const TBandedRegion& region) {
    HRGN h = CreateRectRgn(0, 0, 0, 0);
    if (auto r = gdi_handles::Region(h)) r->Region = region;
    return h;
}

// No value means the handle is not a region, which is different from an empty region: SetWindowRgn
// refuses the first but accepts the second.
std::optional<TBandedRegion> FromHandle(HRGN h) {
    if (auto r = gdi_handles::Region(h)) return r->Region;
    return std::nullopt;
}

// The region must be in top-level coordinates, while the DC's origin is the window's corner or its
// client corner. With the window at (30, 40) in the image and its client area starting at (2, 20),
// point (0, 0) of a client DC lands on image pixel (32, 60).
HDC MakeDC(Window* w, const TBandedRegion& visible, bool windowArea) {
    Window* top = TopLevelOf(w);
    // The surface has to exist in its current size before a DC is made on it.
    EnsureSurface(top);
    POINT o = OffsetInTop(w);
    if (!windowArea) {
        o.x += w->client.left;
        o.y += w->client.top;
    }
    HRGN vis = ToHandle(visible);
    HDC dc = GdiCreateSurfaceDC(top->surface, o, vis);
    DeleteObject(vis);
    return dc;
}

void ClipToClient(Window* w, TBandedRegion& region) {
    region =
        region.Intersected(RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top});
}

// A hidden window or one with redrawing disabled keeps its pending state but does not ask for a
// paint until that changes.
bool NeedsPaint(const Window* w) {
    return (!w->updateRegion.Empty() || w->internalPaint || w->frameDirty) && IsReallyVisible(w) &&
           !w->redrawDisabled;
}

// Depth first, a parent before its children and the children in list order. A hidden window cuts
// off its whole subtree, and the desktop is searched through but not returned itself.
Window* FindPaintable(Window* w) {
    if (!(w->style & WS_VISIBLE)) return nullptr;
    if (w != Sys().Desktop() && NeedsPaint(w)) return w;
    for (Window* c : w->children)
        if (Window* found = FindPaintable(c)) return found;
    return nullptr;
}

// WM_NCPAINT and WM_ERASEBKGND for a window that has them pending.
void EraseNow(Window* w) {
    HWND h = w->handle;
    if (!NeedsPaint(w)) return;
    if (w->frameDirty) {
        // Cleared before the message goes out, so a handler that dirties the frame again is not
        // overruled and a nested paint does not send the same WM_NCPAINT twice.
        w->frameDirty = false;
        SendMessage(h, WM_NCPAINT, 1, 0);
        // The handler may have destroyed the window, which is why the handle was copied at the
        // start.
        if (!IsWindow(h)) return;
    }
    // The update region stays for the WM_PAINT to come; here it only limits the DC, so that
    // erasing leaves valid pixels alone.
    if (w->erasePending && !w->updateRegion.Empty()) {
        HDC dc = GetDCEx(h, nullptr, DCX_INTERSECTUPDATE | DCX_CACHE);
        if (SendMessage(h, WM_ERASEBKGND, WPARAM(dc), 0)) w->erasePending = false;
        ReleaseDC(h, dc);
    }
}

// Sends the paint or erase messages directly, for this window first and then down its tree.
// RDW_UPDATENOW takes precedence when both flags are given.
void PaintNow(Window* w, UINT flags, bool top) {
    HWND h = w->handle;
    if (flags & RDW_UPDATENOW) {
        if (NeedsPaint(w)) SendMessage(h, WM_PAINT, 0, 0);
    } else if (flags & RDW_ERASENOW) {
        EraseNow(w);
    }
    // The message handler may have destroyed the window, so the pointer is fetched again from the
    // handle.
    w = Sys().Find(h);
    if (!w) return;
    bool children = (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
    if (!top && !(flags & RDW_ALLCHILDREN)) children = !(w->style & WS_CLIPCHILDREN);
    if (!children) return;
    // Handles are collected first because painting one child can destroy or reorder others, which
    // would upset a loop over the live list.
    std::vector<HWND> list;
    for (Window* c : w->children)
        list.push_back(c->handle);
    for (HWND ch : list)
        if (Window* c = Sys().Find(ch)) PaintNow(c, flags, false);
}

} // namespace painting_detail

// Creates the image on first need and follows the window's size afterwards. Code that touches the
// surface calls this first.
void EnsureSurface(Window* top) {
    // A window may be any size; its image is kept up to a bound so that a wild size cannot exhaust
    // memory (what lies beyond is not drawn).
    constexpr int kMaxImageSide = 8192;
    // The lower bound gives an empty window a 1 by 1 image; a window 10000 wide gets 8192 columns.
    int width = std::clamp<int>(top->rect.right - top->rect.left, 1, kMaxImageSide);
    int height = std::clamp<int>(top->rect.bottom - top->rect.top, 1, kMaxImageSide);
    if (!top->surface) {
        top->surface = std::make_shared<TSurface>(width, height);
        WholeImageChanged(top);
    } else if (top->surface->Width() != width || top->surface->Height() != height) {
        // Keep what can be kept: a window that grows only needs its new parts painted.
        auto grown = std::make_shared<TSurface>(width, height);
        // Copies the common top-left part: going from 300 by 200 to 400 by 150 keeps 300 by 150
        // pixels.
        for (int y = 0; y < std::min(height, top->surface->Height()); ++y)
            for (int x = 0; x < std::min(width, top->surface->Width()); ++x)
                grown->Row(y)[x] = top->surface->Row(y)[x];
        top->surface = std::move(grown);
        WholeImageChanged(top);
    }
}

// Counts the version up and gathers the area until TakeChangedArea collects it. A null window is
// accepted, since ReleaseDC may pass the result of a failed lookup.
void ImageChanged(Window* w, const RECT& areaInTop) {
    Window* top = w ? TopLevelOf(w) : nullptr;
    if (!top) return;
    ++top->imageVersion;
    UnionRect(&top->changedArea, &top->changedArea, &areaInTop);
}

void WholeImageChanged(Window* top) {
    const RECT whole{0, 0, top->surface ? top->surface->Width() : 0,
                     top->surface ? top->surface->Height() : 0};
    ImageChanged(top, whole);
}

// Reading resets the gathered area, so a second call straight after returns just the areas of DCs
// still out.
RECT TakeChangedArea(Window* top) {
    RECT changed = top->changedArea;
    top->changedArea = RECT{};
    // What a DC still out may draw shows without a further call: its area counts as changing until the
    // DC is given back.
    for (const auto& [dc, out] : painting_detail::HandedOut())
        if (Window* w = Sys().Find(out.hwnd); w && TopLevelOf(w) == top)
            UnionRect(&changed, &changed, &out.area);
    return changed;
}

// A private DC stays in the map after ReleaseDC, so a tree containing one counts as being drawn on
// until that DC is deleted.
bool DrawingOn(const Window* top) {
    if (top->ownDC) return true;
    for (const auto& [dc, out] : painting_detail::HandedOut())
        if (Window* w = Sys().Find(out.hwnd); w && TopLevelOf(w) == top) return true;
    return false;
}

// Only marks state and sends no message. The area is in w's client coordinates, and null stands
// for the whole client area; it is then passed down to the children in their own coordinates.
void InvalidateWindow(Window* w, const TBandedRegion* clientArea, UINT flags) {
    if (!w || w->dead) return;
    // Hidden windows gather no invalid area, but validation still reaches them.
    if (!IsReallyVisible(w) && !(flags & RDW_VALIDATE)) return;
    RECT clientBox{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    TBandedRegion area = clientArea ? clientArea->Intersected(clientBox) : TBandedRegion(clientBox);
    if (flags & RDW_INVALIDATE) {
        w->updateRegion = TBandedRegion::Combine(w->updateRegion, area, RGN_OR);
        if (flags & RDW_ERASE) w->erasePending = true;
        if (flags & RDW_FRAME) w->frameDirty = true;
        if (flags & RDW_INTERNALPAINT) w->internalPaint = true;
        if (!w->updateRegion.Empty() && !(flags & RDW_ERASE) && !w->erasePending) w->erasePending = false;
    }
    if (flags & RDW_VALIDATE) {
        w->updateRegion = TBandedRegion::Combine(w->updateRegion, area, RGN_DIFF);
        // With nothing left to paint there is no background left to erase either.
        if (w->updateRegion.Empty()) w->erasePending = false;
        if (flags & RDW_NOERASE) w->erasePending = false;
        if (flags & RDW_NOFRAME) w->frameDirty = false;
        if (flags & RDW_NOINTERNALPAINT) w->internalPaint = false;
    }
    const bool children =
        (flags & RDW_ALLCHILDREN) || (!(flags & RDW_NOCHILDREN) && !(w->style & WS_CLIPCHILDREN));
    if (!children) return;
    for (Window* c : w->children) {
        RECT cr = c->rect; // the child in this window's client coordinates
        TBandedRegion childArea = area.Intersected(cr);
        if (childArea.Empty() && !(flags & RDW_FRAME)) continue;
        // From this window's client coordinates to the child's: for a child at left 10 whose
        // client area starts 2 further in, x = 50 here becomes 38 there.
        childArea.Offset(-(cr.left + c->client.left), -(cr.top + c->client.top));
        // A frame invalidated with all children reaches the frames of the whole tree below, as the
        // descendants' frames lie inside the invalidated area too.
        UINT childFlags = (flags & RDW_ALLCHILDREN) ? flags : flags & ~RDW_FRAME;
        if (!childArea.Empty() || (flags & RDW_VALIDATE)) InvalidateWindow(c, &childArea, childFlags);
        // The test uses the child's whole window rectangle, so an area that touches just its frame
        // still marks that frame.
        if ((flags & RDW_INVALIDATE) && (flags & RDW_FRAME) && !area.Intersected(cr).Empty())
            c->frameDirty = true;
    }
}

// The area is in the parent's client coordinates. RDW_ALLCHILDREN makes the other children under
// the area repaint too, not just the parent's background. The desktop and the message root are
// skipped.
void ExposeAfterChange(Window* parent, const RECT& area) {
    if (!parent || parent == Sys().Desktop() || parent == Sys().MessageRoot()) return;
    TBandedRegion region(area);
    InvalidateWindow(parent, &region, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// A real handle asks about that one window and not its children. The special value -1 selects no
// window, so it finds nothing, and null searches the whole desktop.
HWND FindWindowToPaint(HWND filter) {
    if (filter && filter != reinterpret_cast<HWND>(LONG_PTR(-1))) {
        Window* w = Sys().Find(filter);
        return w && painting_detail::NeedsPaint(w) ? filter : nullptr;
    }
    if (filter) return nullptr;
    Window* w = painting_detail::FindPaintable(Sys().Desktop());
    return w ? w->handle : nullptr;
}

bool TreeWaitsForPaint(Window* top) {
    return top != nullptr && painting_detail::FindPaintable(top) != nullptr;
}

// Drops the pending state of this window alone; children keep theirs.
void ClearPaintState(Window* w) {
    w->updateRegion = TBandedRegion();
    w->erasePending = w->frameDirty = w->internalPaint = false;
}

TBandedRegion VisibleRegionOf(Window* w, bool clientOnly) {
    return painting_detail::VisibleRegion(w, clientOnly, (w->style & WS_CLIPCHILDREN) != 0,
                                          (w->style & WS_CLIPSIBLINGS) != 0);
}

} // namespace olva::win

using namespace olva::win;
using namespace olva::win::painting_detail;

// Work on the window tree and the DC map is moved to the GUI thread. A null handle or the desktop
// gives a screen DC, an unknown handle gives null.
HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags) {
    if (!IsGuiThread()) return OnGuiThread([&] { return GetDCEx(hwnd, clip, flags); });
    WindowSystem& sys = Sys();
    if (!hwnd) return GetScreenDC();
    Window* w = sys.Find(hwnd);
    if (!w) return nullptr;
    if (w == sys.Desktop()) return GetScreenDC();
    const bool windowArea = (flags & DCX_WINDOW) != 0;
    // Requests limited by a clip or by the update region get a temporary DC instead, so that such
    // a limit does not end up in the private DC.
    if (!windowArea && (w->cls->style & CS_OWNDC) && w->ownDC &&
        !(flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN | DCX_INTERSECTUPDATE))) {
        // A private DC keeps its attributes; its visible region follows the window.
        GdiSetDCVisibleRegion(w->ownDC, nullptr);
        TBandedRegion vis = VisibleRegion(w, true, (w->style & WS_CLIPCHILDREN) || (flags & DCX_CLIPCHILDREN),
                                          (w->style & WS_CLIPSIBLINGS) || (flags & DCX_CLIPSIBLINGS));
        HRGN h = ToHandle(vis);
        GdiSetDCVisibleRegion(w->ownDC, h);
        DeleteObject(h);
        POINT o = OffsetInTop(w);
        GdiSetDCDeviceOrigin(w->ownDC, POINT{o.x + w->client.left, o.y + w->client.top});
        // Keeps the recorded area in step with the new region, because ReleaseDC and
        // TakeChangedArea report from it.
        if (auto out = HandedOut().find(w->ownDC); out != HandedOut().end()) out->second.area = vis.Box();
        // Counted as changed already now, as a program may keep a private DC and draw without ever
        // releasing it.
        ImageChanged(w, vis.Box());
        return w->ownDC;
    }
    // A window DC ignores WS_CLIPCHILDREN unless DCX_CLIPCHILDREN asks for it; a client DC follows
    // either.
    TBandedRegion vis = VisibleRegion(
        w, !windowArea, ((w->style & WS_CLIPCHILDREN) && !windowArea) || (flags & DCX_CLIPCHILDREN),
        (w->style & WS_CLIPSIBLINGS) || (flags & DCX_CLIPSIBLINGS));
    Window* top = TopLevelOf(w);
    POINT topScreen = WindowOriginOnScreen(top);
    if (clip && (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN))) {
        if (auto region = FromHandle(clip)) {
            // The region is in screen coordinates.
            region->Offset(-topScreen.x, -topScreen.y);
            vis = TBandedRegion::Combine(vis, *region, (flags & DCX_INTERSECTRGN) ? RGN_AND : RGN_DIFF);
        }
    }
    if (flags & (DCX_INTERSECTUPDATE | DCX_EXCLUDEUPDATE)) {
        // The update region is held in client coordinates and must be moved into the image's
        // before it meets vis.
        TBandedRegion update = w->updateRegion;
        POINT o = OffsetInTop(w);
        update.Offset(o.x + w->client.left, o.y + w->client.top);
        vis = TBandedRegion::Combine(vis, update, (flags & DCX_INTERSECTUPDATE) ? RGN_AND : RGN_DIFF);
        // Comes after the update region was copied, or the DC would be cut to an empty region.
        if (flags & DCX_VALIDATE) ClearPaintState(w);
    }
    HDC dc = MakeDC(w, vis, windowArea);
    // The first plain client DC of a CS_OWNDC class becomes the window's private one; later plain
    // requests take the branch above.
    const bool own = !windowArea && (w->cls->style & CS_OWNDC) && !w->ownDC &&
                     !(flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN | DCX_INTERSECTUPDATE));
    if (own) w->ownDC = dc;
    HandedOut()[dc] = HandedOutDC{hwnd, own, vis.Box()};
    ImageChanged(w, vis.Box());
    return dc;
}

HDC GetDC(HWND hwnd) {
    return GetDCEx(hwnd, nullptr, 0);
}
HDC GetWindowDC(HWND hwnd) {
    return GetDCEx(hwnd, nullptr, DCX_WINDOW);
}

// The window argument is not used, since the map knows which window a DC belongs to. A DC missing
// from the map is offered to the screen DCs.
int ReleaseDC(HWND, HDC dc) {
    if (!IsGuiThread()) return OnGuiThread([&] { return ReleaseDC(nullptr, dc); });
    auto& map = HandedOut();
    auto it = map.find(dc);
    if (it == map.end()) return ReleaseScreenDC(dc) ? 1 : 0;
    ImageChanged(Sys().Find(it->second.hwnd), it->second.area); // what was drawn through it
    if (it->second.own) return 1;                               // a private DC lives as long as its window
    map.erase(it);
    DeleteDC(dc);
    return 1;
}

// Screen DCs are not in the map and give null.
HWND WindowFromDC(HDC dc) {
    auto& map = HandedOut();
    auto it = map.find(dc);
    return it == map.end() ? nullptr : it->second.hwnd;
}

// Cuts a subtree loose from the image it drew on. Private DCs are deleted because they are bound
// to that surface; GetDCEx makes a new one on the next request. Temporary DCs stay in the map
// until they are released.
void olva::win::LeaveImage(Window* w) {
    auto& map = HandedOut();
    for (auto it = map.begin(); it != map.end();) {
        if (it->second.own && it->second.hwnd == w->handle) {
            DeleteDC(it->first);
            it = map.erase(it);
        } else
            ++it;
    }
    w->ownDC = nullptr;
    w->surface.reset();
    for (Window* c : w->children)
        LeaveImage(c);
}

// Deletes temporary and private DCs alike, for this window but not its children.
void olva::win::ReleaseWindowDCs(Window* w) {
    auto& map = HandedOut();
    for (auto it = map.begin(); it != map.end();) {
        if (it->second.hwnd == w->handle) {
            DeleteDC(it->first);
            it = map.erase(it);
        } else
            ++it;
    }
    w->ownDC = nullptr;
}

// The held pointer keeps the window object usable across the messages sent here, and w->dead tells
// whether a handler destroyed the window.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    auto w = Sys().Hold(hwnd);
    if (!w || !ps) return nullptr;
    HideCaretForPaint(hwnd);
    // The frame goes first, before the update region is read, so anything the WM_NCPAINT handler
    // invalidates joins this cycle.
    if (w->frameDirty) {
        w->frameDirty = false;
        SendMessage(hwnd, WM_NCPAINT, 1, 0);
        if (w->dead) return nullptr;
    }
    TBandedRegion update = w->updateRegion;
    bool erase = w->erasePending;
    // Taken and cleared before WM_ERASEBKGND, so what that handler invalidates stays pending for
    // the next cycle.
    w->updateRegion = TBandedRegion();
    w->erasePending = false;
    w->internalPaint = false;
    TBandedRegion vis =
        VisibleRegion(w.get(), true, (w->style & WS_CLIPCHILDREN) != 0, (w->style & WS_CLIPSIBLINGS) != 0);
    POINT o = OffsetInTop(w.get());
    TBandedRegion updateInTop = update;
    updateInTop.Offset(o.x + w->client.left, o.y + w->client.top);
    vis = TBandedRegion::Combine(vis, updateInTop, RGN_AND);
    HDC dc = MakeDC(w.get(), vis, false);
    // Recorded as not private even for a CS_OWNDC class, so EndPaint deletes it.
    HandedOut()[dc] = HandedOutDC{hwnd, false, vis.Box()};
    ps->hdc = dc;
    // The box may cover more than the DC can draw on: invalid spots (0, 0, 10, 10) and (90, 90,
    // 100, 100) give (0, 0, 100, 100).
    ps->rcPaint = update.Box();
    ps->fErase = FALSE;
    // A handler that returns zero has not erased, and fErase then tells the painter to do it.
    if (erase) ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, WPARAM(dc), 0) ? FALSE : TRUE;
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (!ps) return FALSE;
    ReleaseDC(hwnd, ps->hdc);
    ShowCaretAfterPaint(hwnd);
    return TRUE;
}

// The invalidating, validating and unlocking calls below end here. A region wins over a rectangle,
// and neither means the whole client area. For the desktop the area is ignored and each top-level
// window is redrawn with its whole tree.
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN rgn, UINT flags) {
    if (!IsGuiThread()) return OnGuiThread([&] { return RedrawWindow(hwnd, rect, rgn, flags); });
    WindowSystem& sys = Sys();
    Window* w = hwnd ? sys.Find(hwnd) : sys.Desktop();
    if (!w) return FALSE;
    if (w == sys.Desktop()) {
        std::vector<HWND> tops;
        for (Window* c : w->children)
            tops.push_back(c->handle);
        for (HWND h : tops)
            RedrawWindow(h, nullptr, nullptr, flags | RDW_ALLCHILDREN);
        return TRUE;
    }
    if (flags & (RDW_INVALIDATE | RDW_VALIDATE)) {
        std::optional<TBandedRegion> area;
        if (rgn)
            area = FromHandle(rgn);
        else if (rect)
            area = TBandedRegion(*rect);
        InvalidateWindow(w, area ? &*area : nullptr, flags);
        if ((flags & RDW_INVALIDATE) && (flags & RDW_FRAME) && IsReallyVisible(w)) w->frameDirty = true;
    }
    // Runs after the marking, so an area invalidated in this call is painted before it returns.
    if (flags & (RDW_UPDATENOW | RDW_ERASENOW)) PaintNow(w, flags, true);
    return TRUE;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    return RedrawWindow(hwnd, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
    return RedrawWindow(hwnd, nullptr, rgn, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

// RDW_NOCHILDREN leaves the children's own update regions pending.
BOOL ValidateRect(HWND hwnd, const RECT* rect) {
    return RedrawWindow(hwnd, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}
BOOL ValidateRgn(HWND hwnd, HRGN rgn) {
    return RedrawWindow(hwnd, nullptr, rgn, RDW_VALIDATE | RDW_NOCHILDREN);
}

// Sends WM_PAINT directly rather than waiting for the message loop, and for this window only.
// Nothing is sent when nothing is pending.
BOOL UpdateWindow(HWND hwnd) {
    if (!IsGuiThread()) return OnGuiThread([&] { return UpdateWindow(hwnd); });
    Window* w = Sys().Find(hwnd);
    if (!w) return FALSE;
    if (NeedsPaint(w)) SendMessage(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}

// Unlike BeginPaint this leaves the update region pending; asking for an erase just sends the
// frame and background messages that are due.
BOOL GetUpdateRect(HWND hwnd, RECT* rect, BOOL erase) {
    Window* w = Sys().Find(hwnd);
    if (!w) return FALSE;
    if (rect) *rect = w->updateRegion.Box();
    if (erase && w->erasePending) EraseNow(w);
    return w->updateRegion.Empty() ? FALSE : TRUE;
}

// Copies the update region, in client coordinates, into a region the caller already owns. ERROR
// stands for an unknown window or a handle that is no region.
int GetUpdateRgn(HWND hwnd, HRGN rgn, BOOL erase) {
    Window* w = Sys().Find(hwnd);
    if (!w || !rgn) return ERROR;
    auto target = gdi_handles::Region(rgn);
    if (!target) return ERROR;
    target->Region = w->updateRegion;
    if (erase && w->erasePending) EraseNow(w);
    return target->Region.Kind();
}

// Moves pixels inside the shared image, then the pending update region and, if asked, the
// children. Rectangles are in client coordinates. Scrolling a 100 by 100 client area by dy = -10
// keeps rows 0 to 89 and exposes (0, 90, 100, 100).
int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update,
                   RECT* updateRect, UINT flags) {
    auto w = Sys().Hold(hwnd);
    if (!w) return ERROR;
    RECT clientBox{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
    RECT area = clientBox;
    if (scroll) IntersectRect(&area, &area, scroll);
    RECT clipBox = clientBox;
    if (clip) IntersectRect(&clipBox, &clipBox, clip);
    TBandedRegion source = TBandedRegion(area);
    TBandedRegion moved = source;
    moved.Offset(dx, dy);
    moved = moved.Intersected(clipBox);
    // Only what is visible on the window's image can move; hidden parts come back as invalid.
    TBandedRegion vis =
        VisibleRegion(w.get(), true, (w->style & WS_CLIPCHILDREN) != 0, (w->style & WS_CLIPSIBLINGS) != 0);
    POINT o = OffsetInTop(w.get());
    const POINT clientInTop{o.x + w->client.left, o.y + w->client.top};
    // Brought back to client coordinates, in which source and moved are given.
    vis.Offset(-clientInTop.x, -clientInTop.y);
    TBandedRegion visibleSource = TBandedRegion::Combine(source, vis, RGN_AND);
    TBandedRegion valid = visibleSource;
    valid.Offset(dx, dy);
    // A target pixel is valid if its source was visible, it lies inside the clip and it is visible
    // itself.
    valid = TBandedRegion::Combine(TBandedRegion::Combine(valid, moved, RGN_AND), vis, RGN_AND);
    Window* top = TopLevelOf(w.get());
    EnsureSurface(top);
    TSurface& s = *top->surface;
    const RECT vb = valid.Box();
    if (!valid.Empty()) {
        // Copy in an order that never reads a pixel already overwritten.
        std::vector<std::uint32_t> copy(std::size_t((vb.right - vb.left) * (vb.bottom - vb.top)));
        for (int y = vb.top; y < vb.bottom; ++y)
            for (int x = vb.left; x < vb.right; ++x)
                copy[std::size_t((y - vb.top) * (vb.right - vb.left) + (x - vb.left))] =
                    s.Pixel(clientInTop.x + x - dx, clientInTop.y + y - dy);
        for (const RECT& r : valid.Rects())
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x)
                    s.SetPixel(clientInTop.x + x, clientInTop.y + y,
                               copy[std::size_t((y - vb.top) * (vb.right - vb.left) + (x - vb.left))]);
        ImageChanged(top, painting_detail::Translate(vb, clientInTop));
    }
    // Whatever part of the scrolled, clipped area received no valid pixel has to be painted anew.
    TBandedRegion exposed = TBandedRegion::Combine(TBandedRegion(area).Intersected(clipBox), valid, RGN_DIFF);
    // The pending update region moves with the contents.
    TBandedRegion inArea = w->updateRegion.Intersected(area);
    // With dy = -10 a pending (0, 50, 100, 60) becomes (0, 40, 100, 50); left in place, it would
    // repaint the wrong rows.
    if (!inArea.Empty()) {
        TBandedRegion shifted = inArea;
        shifted.Offset(dx, dy);
        w->updateRegion = TBandedRegion::Combine(TBandedRegion::Combine(w->updateRegion, inArea, RGN_DIFF),
                                                 shifted.Intersected(clipBox), RGN_OR);
    }
    if (flags & SW_SCROLLCHILDREN) {
        for (Window* c : w->children) {
            RECT cr = c->rect;
            // Without a scroll rectangle the children all move, otherwise those that touch the
            // area. SWP_NOREDRAW is given because the scroll handles the redrawing itself.
            if (!scroll || IntersectRect(&cr, &cr, &area))
                SetWindowPos(c->handle, nullptr, c->rect.left + dx, c->rect.top + dy, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        }
    }
    if (update)
        if (auto r = gdi_handles::Region(update)) r->Region = exposed;
    if (updateRect) *updateRect = exposed.Box();
    // Without SW_INVALIDATE the exposed part is only reported, and painting it is up to the
    // caller.
    if (flags & SW_INVALIDATE)
        InvalidateWindow(w.get(), &exposed,
                         RDW_INVALIDATE | ((flags & SW_ERASE) ? RDW_ERASE : 0) |
                             ((flags & SW_SCROLLCHILDREN) ? RDW_ALLCHILDREN : 0));
    return exposed.Kind();
}

// Children move along only when the whole client area scrolls; with a rectangle they stay.
BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
    return ScrollWindowEx(hwnd, dx, dy, scroll, clip, nullptr, nullptr,
                          SW_INVALIDATE | SW_ERASE | (scroll ? 0 : SW_SCROLLCHILDREN)) != ERROR;
}

// While a window is locked, VisibleRegion is empty for its tree, so DCs obtained then draw
// nothing. Null unlocks.
BOOL LockWindowUpdate(HWND hwnd) {
    WindowSystem& sys = Sys();
    if (hwnd) {
        if (sys.LockedWindow || !IsWindow(hwnd)) return FALSE; // one locked window at a time
        sys.LockedWindow = hwnd;
        return TRUE;
    }
    HWND was = sys.LockedWindow;
    // Must be cleared before the redraw, or the repainting would still find an empty visible
    // region.
    sys.LockedWindow = nullptr;
    if (was && IsWindow(was))
        RedrawWindow(was, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return TRUE;
}

// On success the handle is consumed; when 0 is returned the caller still owns it. A null region
// restores the plain rectangle.
int SetWindowRgn(HWND hwnd, HRGN rgn, BOOL redraw) {
    auto w = Sys().Hold(hwnd);
    if (!w) return 0;
    if (IPresenter* p = CurrentPresenter(); p && rgn && IsTopLevel(w.get()) && !p->SupportsWindowShapes())
        return 0; // the host cannot shape its windows
    if (rgn) {
        auto region = FromHandle(rgn);
        if (!region) return 0;
        w->windowRegion = *region;
        DeleteObject(rgn); // the system owns the region from now on
    } else {
        w->windowRegion.reset();
    }
    // A changed child shape can uncover parts of the parent, and the child's rectangle is already
    // in the parent's client coordinates.
    if (!IsTopLevel(w.get()) && w->parent) ExposeAfterChange(w->parent, w->rect);
    if (redraw)
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    NotifyPresenterWindowChanged(w.get());
    return 1;
}

int GetWindowRgn(HWND hwnd, HRGN rgn) {
    Window* w = Sys().Find(hwnd);
    if (!w || !w->windowRegion || !rgn) return ERROR;
    auto target = gdi_handles::Region(rgn);
    if (!target) return ERROR;
    target->Region = *w->windowRegion;
    return target->Region.Kind();
}

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF key, BYTE alpha, DWORD flags) {
    Window* w = Sys().Find(hwnd);
    if (!w || !(w->exStyle & WS_EX_LAYERED)) return FALSE;
    if (IPresenter* p = CurrentPresenter(); p && !p->SupportsWindowAlpha()) return FALSE; // callers fall back
    w->layeredKey = key;
    // Without LWA_ALPHA the given alpha is ignored and the window is fully opaque.
    w->layeredAlpha = (flags & LWA_ALPHA) ? alpha : 255;
    w->layeredFlags = flags;
    w->layeredContentSet = false; // the window paints itself again
    NotifyPresenterWindowChanged(w);
    return TRUE;
}

// Fails once UpdateLayeredWindow has supplied the picture, until SetLayeredWindowAttributes is
// called again.
BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags) {
    Window* w = Sys().Find(hwnd);
    if (!w || !(w->exStyle & WS_EX_LAYERED) || w->layeredContentSet) return FALSE;
    if (key) *key = w->layeredKey;
    if (alpha) *alpha = w->layeredAlpha;
    if (flags) *flags = w->layeredFlags;
    return TRUE;
}

BOOL UpdateLayeredWindow(HWND hwnd, HDC, POINT* dstPos, SIZE* size, HDC src, POINT* srcPos, COLORREF key,
                         BLENDFUNCTION* blend, DWORD flags) {
    auto w = Sys().Hold(hwnd);
    if (!w || !(w->exStyle & WS_EX_LAYERED) || !IsTopLevel(w.get())) return FALSE;
    if (IPresenter* p = CurrentPresenter();
        p && !p->SupportsPerPixelAlpha() && blend && (blend->AlphaFormat & AC_SRC_ALPHA))
        return FALSE;
    // Size comes before picture, so that EnsureSurface below makes the image as large as the new
    // window. A missing position or size keeps the current one.
    if (dstPos || size) {
        RECT r = w->rect;
        int x = dstPos ? dstPos->x : r.left, y = dstPos ? dstPos->y : r.top;
        int cx = size ? size->cx : r.right - r.left, cy = size ? size->cy : r.bottom - r.top;
        SetWindowPos(hwnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        if (w->dead) return FALSE;
    }
    // Without a source DC the present picture stays and just the blending values change.
    if (src) {
        auto source = GdiGetDCSurface(src);
        if (!source) return FALSE;
        EnsureSurface(w.get());
        TSurface& dst = *w->surface;
        POINT from = srcPos ? *srcPos : POINT{0, 0};
        for (int y = 0; y < dst.Height(); ++y)
            for (int x = 0; x < dst.Width(); ++x)
                dst.Row(y)[x] = source->Pixel(from.x + x, from.y + y);
        WholeImageChanged(w.get());
    }
    w->layeredContentSet = true;
    w->layeredKey = key;
    w->layeredFlags = flags;
    w->layeredAlpha = blend ? blend->SourceConstantAlpha : 255;
    // Needs both the ULW_ALPHA flag and a source format with alpha; otherwise only the constant
    // alpha counts.
    w->layeredPerPixelAlpha = blend && (flags & ULW_ALPHA) && (blend->AlphaFormat & AC_SRC_ALPHA);
    // The caller supplied the picture, so a pending WM_PAINT for this window is dropped.
    ClearPaintState(w.get());
    NotifyPresenterWindowChanged(w.get());
    return TRUE;
}

// The window draws itself into the caller's DC by handling WM_PRINT; its answer does not affect
// the result.
BOOL PrintWindow(HWND hwnd, HDC dc, UINT) {
    if (!IsWindow(hwnd) || !dc) return FALSE;
    SendMessage(hwnd, WM_PRINT, WPARAM(dc), PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
    return TRUE;
}
