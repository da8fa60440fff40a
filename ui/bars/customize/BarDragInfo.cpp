/*
 * Runs the dragging of a bar item or link during customizing as a nested message loop. StartDrag
 * puts DragLoop between BeginDrag and EndDrag, and EndDrag also runs when the loop throws. Mouse
 * moves go to DragOver, which finds the bar and position under the cursor and turns them into
 * FState; that state picks the mark and cursor, and on button release it decides what Drop does.
 * The FOver fields hold the current drop position, the FLine fields the mark as it was drawn. Bars
 * can vanish while the loop works, so they are held weakly and checked again after calls that may
 * close them.
 */
#include "ui/bars/customize/BarDragInfo.h"

#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiShapes.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/WinControl.h"
#include "platform/win/Cursors.h"
#include "platform/win/Painting.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarCursors.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/customize/BarDesignController.h"
#include "ui/bars/customize/BarDragTargets.h"
#include "ui/bars/painting/BarSystemServices.h"
#include "ui/core/base/Components.h"
#include "ui/core/base/Geometry.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

namespace {

// The drag whose loop runs now; a drag started from inside another's loop (never by the bars
// themselves) stacks on it.
TovBarDragInfo* RunningDrag = nullptr;

// A link leaving its list hands its group start on, so that the links after it keep their grouping:
// the next can-visible link starts the group the leaving one started, and a link that becomes the
// first shows no group line.
void HandOnGroupStart(TovBarItemLink* ALink) {
    TovBarItemLinks* links = ALink->Links();
    if (links == nullptr || ALink->Item() == nullptr) return;
    // Positions count can-visible links only. With A, B, C where B starts a group, removing B
    // (index 1) makes C start it. If A leaves instead, B becomes the first and its group start is
    // cleared. A last link has nobody to hand on to.
    const int index = ALink->CanVisibleIndexOf();
    if (index < 0 || index + 1 >= links->CanVisibleItemCount()) return;
    TovBarItemLink* next = links->CanVisibleItems(index + 1);
    if (index != 0 || !next->BeginGroup()) {
        if (ALink->BeginGroup() && !next->BeginGroup()) next->SetBeginGroup(true);
    } else {
        next->SetBeginGroup(false);
    }
}

// The bar control whose window (or a child of it) is AWnd; the drop-down menus' windows are of their own
// class and keep their control in the user data, as the bar windows do.
TCustomovBarControl* BarControlOfWindow(HWND AWnd) {
    if (TCustomovBarControl* bar = TCustomovBarControl::FromChildHandle(AWnd)) return bar;
    // The window under the cursor may be a child of the menu window, so the search climbs the
    // parents until the class name matches.
    for (HWND wnd = AWnd; wnd != nullptr; wnd = GetParent(wnd)) {
        if (GetWindowClassNameText(wnd) == "TovBarSubMenuWindow")
            return reinterpret_cast<TovBarSubMenuControl*>(GetWindowLongPtr(wnd, GWLP_USERDATA));
    }
    return nullptr;
}

// DropDraggedLink asks this before it uses a link pointer that other code may have invalidated; a
// null list or link counts as not contained.
bool IsLinkOf(TovBarItemLinks* ALinks, TovBarItemLink* ALink) {
    return ALinks != nullptr && ALink != nullptr && ALinks->IndexOf(ALink) >= 0;
}

} // namespace

// ---- The manager's side

void TovBarManager::StartDrag(TovBarItem* AItem, TovBarItemLink* ALink) {
    if (AItem == nullptr) return;
    // Declared before the reset object, so it is destroyed after it: the manager's dragging item
    // is cleared while the drag object still exists, and after EndDrag has run.
    TovBarDragInfo drag(this);
    // The sub-menu editor asks the manager what is being dragged.
    struct TDraggingItemReset {
        TovBarManager* Manager;
        ~TDraggingItemReset() { Manager->SetDraggingItem(nullptr); }
    } draggingReset{this};
    SetDraggingItem(AItem);
    drag.BeginDrag(AItem, ALink);
    try {
        drag.DragLoop();
    } catch (...) {
        drag.EndDrag();
        throw;
    }
    drag.EndDrag();
}

TovBarItem* ovBarDraggedItem() {
    return RunningDrag != nullptr ? RunningDrag->DraggingItem() : nullptr;
}

// IsCopy reads the Ctrl key at the moment of the call, so the answer can change between two calls
// within one drag.
TovBarItemLink* ovBarMovedLink() {
    return RunningDrag != nullptr && !RunningDrag->IsCopy() ? RunningDrag->DraggingLink() : nullptr;
}

// ---- The drag

TovBarDragInfo::~TovBarDragInfo() {
    if (RunningDrag == this) RunningDrag = FOuter;
}

TovBarDragInfo* TovBarDragInfo::Running() {
    return RunningDrag;
}

// Records what is dragged and takes the mouse. FDownPoint stays fixed, as ChangeBeginGroup
// measures the shift from it, while FLastPoint follows the mouse. Without a capture window
// DragLoop ends at once, and the drag changes nothing.
void TovBarDragInfo::BeginDrag(TovBarItem* AItem, TovBarItemLink* ALink) {
    FItem = AItem;
    FLink = ALink;
    POINT cursor{};
    GetCursorPos(&cursor);
    FLastPoint = TPoint{cursor.x, cursor.y};
    FDownPoint = FLastPoint;
    FDefaultCursor = Screen()->Cursor();
    FCaptureWnd = ovBarDragCaptureWindow(FManager);
    if (FCaptureWnd != nullptr) SetCapture(FCaptureWnd);
    // Moves already queued belong to the capture window now.
    ProcessMouseMessages();
}

// Pumps messages while the capture window keeps the capture, which is tested before each wait.
// Every exit only returns; cleaning up is left to EndDrag in StartDrag. The previous running drag
// is kept in FOuter and comes back when this loop is left, also by an exception.
void TovBarDragInfo::DragLoop() {
    FOuter = RunningDrag;
    RunningDrag = this;
    struct TRunningReset {
        TovBarDragInfo* Drag;
        ~TRunningReset() {
            if (RunningDrag == Drag) RunningDrag = Drag->FOuter;
        }
    } reset{this};
    MSG msg{};
    while (FCaptureWnd != nullptr && GetCapture() == FCaptureWnd) {
        const int got = GetMessage(&msg, nullptr, 0, 0);
        if (got == -1) return;
        if (got == 0) {
            // GetMessage has taken WM_QUIT off the queue, so it is posted again for the outer
            // loop; otherwise the application would not learn that it should end.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        switch (msg.message) {
        case WM_KEYDOWN:
            // Ctrl changes the state at once, without waiting for a mouse move, but only where a
            // drop is possible; elsewhere the no-drop state stays.
            if (msg.wParam == VK_CONTROL && CanDrop()) SetDraggingState(bdsCopy);
            if (msg.wParam == VK_ESCAPE) return;
            continue;
        case WM_KEYUP:
            if (msg.wParam == VK_CONTROL && CanDrop()) SetDraggingState(bdsMove);
            continue;
        case WM_CHAR:
        case WM_SYSKEYDOWN:
        case WM_SYSKEYUP:
        case WM_SYSCHAR:
        case WM_DEADCHAR:
        case WM_SYSDEADCHAR:
            // Keys do nothing else during a drag.
            continue;
        case WM_LBUTTONUP:
            Drop();
            return;
        case WM_MOUSEMOVE: {
            POINT p{};
            // DragOver needs screen coordinates, whereas the message carries client coordinates of
            // the capture window. The current position also skips over moves that have become
            // stale in the queue.
            GetCursorPos(&p);
            DragOver(TPoint{p.x, p.y});
            continue;
        }
        default:
            // Everything else, such as painting and timers, is dispatched as usual, so the windows
            // stay alive during the drag.
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
}

// Undoes what BeginDrag and the loop set up, whichever way the loop ended. The capture is released
// only if it is still this drag's, so that a window which took it over keeps it.
void TovBarDragInfo::EndDrag() {
    if (FCaptureWnd != nullptr && GetCapture() == FCaptureWnd) ReleaseCapture();
    FLockCount = 0;
    SetDraggingState(bdsNone);
    // SetDraggingState returns early when the state is already bdsNone, as after a drop on a bar,
    // so the update is called directly to hide the mark and restore the cursor.
    UpdateDragVisuals();
    if (FLink != nullptr)
        if (TovBarItemControl* control = FLink->Control()) control->Repaint();
    // RemoveDraggedLink clears FLink, so this branch runs after a moved or removed link as well as
    // after the drag of a plain item.
    if (FLink == nullptr && FItem != nullptr) ovBarEndCategoryDrag(FManager, FItem);
    FItem = nullptr;
    FLink = nullptr;
    FOverBar.Reset();
    FOverLink = nullptr;
    FLineBar.Reset();
    FLineVisible = false;
}

// ---- Following the mouse

TCustomovBarControl* TovBarDragInfo::FindTarget(const TPoint& AScreenPoint) const {
    HWND wnd = WindowFromPoint(AScreenPoint);
    TCustomovBarControl* target = BarControlOfWindow(wnd);
    if (target == nullptr) {
        // Over a window that is no bar (a toolbar's in-place editor, say): the first toolbar under the
        // cursor takes the drop.
        for (int i = 0; i < FManager->Bars()->Count() && target == nullptr; ++i) {
            auto* control = dynamic_cast<TCustomovBarControl*>(FManager->Bars()->GetItem(i)->GetControl());
            if (control == nullptr || control->Handle() == nullptr || !IsWindowVisible(control->Handle()))
                continue;
            RECT bounds{};
            GetWindowRect(control->Handle(), &bounds);
            if (uiIsPointInRect(bounds, AScreenPoint)) target = control;
        }
    }
    // A bar of another manager, or one that can't be customized, gives no target. The search does
    // not go on to a toolbar beneath it.
    if (target != nullptr && (target->GetBarManager() != FManager || !target->CanCustomize())) return nullptr;
    return target;
}

// The position is first worked out in locals, because SetDragOverLink may open or close menus and
// draws the mark. The flags are stored only if the target survived that, and a change in them
// alone, such as crossing the middle of a link, updates the mark again.
void TovBarDragInfo::CalcDragOver(const TPoint& AScreenPoint) {
    TCustomovBarControl* target = FindTarget(AScreenPoint);
    TovBarItemLink* link = nullptr;
    bool vertical = false, before = false, onSeparator = false;
    if (target != nullptr) {
        POINT client = AScreenPoint;
        ScreenToClient(target->Handle(), &client);
        target->CalcDropPosition(TPoint{client.x, client.y}, link, vertical, before, onSeparator);
    }
    SetDragOverLink(target, link);
    // The target may have gone while its selection changed (a menu closed under the cursor).
    if (FOverBar.Get() != target) return;
    if (FOverBeginGroup != onSeparator || FOverFirstPart != before || FOverVertical != vertical) {
        FOverBeginGroup = onSeparator;
        FOverFirstPart = before;
        FOverVertical = vertical;
        UpdateDragVisuals();
    }
}

void TovBarDragInfo::SetDragOverLink(TCustomovBarControl* ATarget, TovBarItemLink* ALink) {
    if (ALink == FOverLink && ATarget == FOverBar.Get()) return;
    // The old mark is erased before the selection changes: it is drawn by inverting pixels, so it
    // must be inverted back on the same picture.
    ShowDragLine(false);
    FOverBar = ATarget;
    FOverLink = ALink;
    // Selecting a control can close menus and destroy the target, which this weak link reveals
    // afterwards.
    TWeakLink<TCustomovBarControl> target(ATarget);
    if (ATarget != nullptr && ALink != nullptr && ALink->Control() != nullptr) {
        TovBarItemControl* control = ALink->Control();
        TovBarItemControl* selected = ATarget->SelectedControl();
        // Over a sub-item its menu opens, so that the drop can land inside it; leaving one closes it.
        if (control->IsDropDown() || (selected != nullptr && selected->IsDropDown())) {
            ATarget->HotTrackItemControl(control);
        } else {
            FManager->SetSelectedItem(control);
            ATarget->SetSelectedControl(control);
        }
    }
    // Pending painting is done before the mark is drawn; a later repaint would wipe the mark, and
    // erasing it would then leave inverted pixels behind.
    ProcessPaintMessages();
    if (!target) {
        FOverBar.Reset();
        FOverLink = nullptr;
    }
    UpdateDragVisuals();
}

void TovBarDragInfo::DragOver(const TPoint& AScreenPoint) {
    FLastPoint = AScreenPoint;
    TovBarDraggingState categoryState = bdsNone;
    // Only an item without a link can go to the category list. When the list takes the move, the
    // bars are not looked at.
    if (FLink == nullptr && ovBarDragOverCategories(FManager, FItem, AScreenPoint, categoryState)) {
        SetDraggingState(categoryState);
        return;
    }
    // Finding the target and setting the state can each ask for a visual update; under the lock
    // they collapse into one, made when the function is left.
    LockVisuals();
    struct TUnlock {
        TovBarDragInfo* Drag;
        ~TUnlock() { Drag->UnlockVisuals(); }
    } unlock{this};
    ovBarDragOverEditors(AScreenPoint);
    CalcDragOver(AScreenPoint);
    bool accept = true;
    if (TCustomovBarControl* bar = FOverBar.Get(); bar != nullptr && bar->Handle() != nullptr) {
        POINT client = AScreenPoint;
        ScreenToClient(bar->Handle(), &client);
        bar->HookMouseMove(client.x, client.y, accept);
    }
    // The order of the tests matters. A refusal by the bar or a missing position comes first, and
    // copying comes before the same-place test, so that with Ctrl held a link can be copied next
    // to itself.
    if (!accept || !CanDrop())
        SetDraggingState(bdsNoDrop);
    else if (IsCopy())
        SetDraggingState(bdsCopy);
    else if (FOverLink != nullptr && FOverLink->Control() != nullptr && FLink != nullptr &&
             (FOverLink == FLink || IsSamePlace()))
        SetDraggingState(bdsSamePlace);
    else
        SetDraggingState(bdsMove);
}

bool TovBarDragInfo::CanDrop() const {
    // On a bar that shows items the cursor must be over a link that has a control; a point beside
    // the links is no place to drop.
    if (FOverLink != nullptr && FOverLink->Control() != nullptr) return true;
    // An empty bar takes any drop.
    return FOverBar && FOverBar->ItemLinks() != nullptr && FOverBar->ItemLinks()->VisibleItemCount() == 0;
}

bool TovBarDragInfo::IsCopy() const {
    // The high bit tells that the key is down right now. An item dragged without a link has
    // nothing to move away, so it counts as a copy whatever the keys are.
    return (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0 || FLink == nullptr;
}

// Steps through all links of the list, hidden ones included; beyond either end the result is null.
TovBarItemLink* TovBarDragInfo::Neighbour(TovBarItemLink* ALink, int AStep) const {
    TovBarItemLinks* links = ALink->Links();
    const int index = ALink->Index() + AStep;
    return index >= 0 && index < links->Count() ? links->Items(index) : nullptr;
}

// Tells whether moving FLink to the drop position would leave the order and groups as they are.
// With ungrouped A, B, C and B dragged, the second half of A and the first half of C both count as
// B's own place, but the first half of A does not. The link itself counts too, except on the gap
// before it.
bool TovBarDragInfo::IsSamePlace() const {
    if (!CanDrop()) return true;
    if (FLink == nullptr) return false;
    if (FOverLink == FLink) return !(FOverBeginGroup && FOverFirstPart);
    TovBarItemLinks* links = FLink->Links();
    if (links->VisibleItemCount() > 0 && links->VisibleItems(0) != FLink &&
        Neighbour(FLink, -1) == FOverLink && !FLink->BeginGroup() && !FOverBeginGroup && !FOverFirstPart)
        return true;
    if (links->VisibleItemCount() > 0 && links->VisibleItems(links->VisibleItemCount() - 1) == FLink)
        return false;
    TovBarItemLink* next = Neighbour(FLink, 1);
    return next != nullptr && next == FOverLink && FOverFirstPart && (FOverBeginGroup || !next->BeginGroup());
}

// ---- State and visuals

void TovBarDragInfo::UnlockVisuals() {
    // Only the outermost unlock applies an update, and only if one was requested meanwhile.
    if (FLockCount > 0 && --FLockCount == 0 && FModified) UpdateDragVisuals();
}

void TovBarDragInfo::SetDraggingState(TovBarDraggingState AState) {
    if (FState == AState) return;
    FState = AState;
    UpdateDragVisuals();
}

void TovBarDragInfo::UpdateDragVisuals() {
    if (FLockCount > 0) {
        FModified = true;
        return;
    }
    switch (FState) {
    case bdsNoDrop:
        ShowDragLine(false);
        // With the link forgotten, the next move over the same link counts as a change in
        // SetDragOverLink, so it is selected and tested afresh.
        FOverLink = nullptr;
        SetDragCursor(crovBarDragNoDropCursor);
        break;
    case bdsSamePlace:
        ShowDragLine(false);
        SetDragCursor(crovBarDragCursor);
        break;
    case bdsCopy:
        // ShowDragLine does nothing when the visibility stays the same, so the mark is hidden
        // first to make it appear at the new position.
        ShowDragLine(false);
        ShowDragLine(true);
        SetDragCursor(crovBarDragCopyCursor);
        break;
    case bdsMove:
        ShowDragLine(false);
        if (!IsSamePlace()) ShowDragLine(true);
        SetDragCursor(crovBarDragCursor);
        break;
    case bdsCategory:
        SetDragCursor(crovBarDragCursor);
        break;
    default:
        ShowDragLine(false);
        SetDragCursor(FDefaultCursor);
        break;
    }
    FModified = false;
}

void TovBarDragInfo::SetDragCursor(TCursor ACursor) {
    if (HCURSOR cursor = Screen()->Cursors(ACursor)) ::SetCursor(cursor);
}

// ---- The insertion mark

void TovBarDragInfo::ShowDragLine(bool AVisible) {
    // Drawing is a toggle, so a second call with the same value must not draw: it would erase a
    // visible mark or leave a hidden one on the bar.
    if (FLineVisible == AVisible) return;
    if (AVisible) {
        if (!FOverBar) return;
        // Bar, rectangle and orientation are kept from the moment of drawing. The FOver fields may
        // have moved on by the time the mark is erased, and the erasing must hit exactly the same
        // pixels.
        FLineBar = FOverBar.Get();
        FLineVertical = FOverVertical;
        TovBarItemLink* link = FOverLink;
        FLineFirstPart = FOverFirstPart;
        if (link != nullptr) {
            if (FOverBeginGroup && FLineFirstPart) {
                // On the gap before a group: the mark goes after the link that ends the group before.
                if (TovBarItemLink* previous = Neighbour(link, -1); previous && previous->Control()) {
                    link = previous;
                    FLineFirstPart = !FLineFirstPart;
                }
            } else if (!FOverBeginGroup && !FLineFirstPart) {
                // After a link: shown before the next one, unless the row or the group ends there.
                TovBarItemLink* next = Neighbour(link, 1);
                const bool lastInRow = link->Control() != nullptr && link->Control()->LastInRow();
                if (!lastInRow && next != nullptr && next->Control() != nullptr && !next->BeginGroup()) {
                    link = next;
                    FLineFirstPart = true;
                }
            }
            FLineRect = link->Control() != nullptr ? link->Control()->GetBoundsRect() : TRect{};
        } else {
            // An empty bar has no link to point at, so the mark stands at the start of its client
            // area.
            FLineFirstPart = true;
            FLineRect = FLineBar->GetClientRect();
        }
        FLineVisible = true;
        DrawDragLine();
    } else {
        if (FLineBar) DrawDragLine();
        FLineBar.Reset();
        FLineVisible = false;
    }
}

// Six short lines drawn with inverted pixels: drawing them twice restores the bar.
void TovBarDragInfo::DrawDragLine() {
    if (!FLineBar || FLineBar->Handle() == nullptr) return;
    const TRect& r = FLineRect;
    POINT points[12];
    if (FLineVertical) {
        const int t = FLineFirstPart ? r.top : r.bottom - 6;
        const POINT figure[12] = {{r.left, t},          {r.left, t + 6},      {r.left + 1, t + 1},
                                  {r.left + 1, t + 5},  {r.left + 2, t + 2},  {r.right - 2, t + 2},
                                  {r.left + 2, t + 3},  {r.right - 2, t + 3}, {r.right - 2, t + 1},
                                  {r.right - 2, t + 5}, {r.right - 1, t},     {r.right - 1, t + 6}};
        std::copy(std::begin(figure), std::end(figure), points);
    } else {
        // The figure is 6 pixels wide and stays inside the link. For a link from 40 to 100, the
        // mark before it starts at x = 40 and the one after it at x = 94. The two long lines at x
        // + 2 and x + 3 form the stem, the four short ones the caps.
        const int x = FLineFirstPart ? r.left : r.right - 6;
        const POINT figure[12] = {{x, r.top},
                                  {x + 6, r.top},
                                  {x + 1, r.top + 1},
                                  {x + 5, r.top + 1},
                                  {x + 2, r.top + 2},
                                  {x + 2, r.bottom - 2},
                                  {x + 3, r.top + 2},
                                  {x + 3, r.bottom - 2},
                                  {x + 1, r.bottom - 2},
                                  {x + 5, r.bottom - 2},
                                  {x, r.bottom - 1},
                                  {x + 6, r.bottom - 1}};
        std::copy(std::begin(figure), std::end(figure), points);
    }
    const DWORD counts[6] = {2, 2, 2, 2, 2, 2};
    HDC dc = GetDC(FLineBar->Handle());
    // R2_NOT inverts what is on the screen and ignores the pen's colour, so no pen has to be
    // selected.
    SetROP2(dc, R2_NOT);
    PolyPolyline(dc, points, counts, 6);
    SetROP2(dc, R2_COPYPEN);
    ReleaseDC(FLineBar->Handle(), dc);
}

// ---- Dropping

void TovBarDragInfo::Drop() {
    switch (FState) {
    case bdsNoDrop:
        RemoveDraggedLink();
        break;
    case bdsSamePlace:
        ChangeBeginGroup();
        break;
    case bdsCategory:
        ovBarDropOnCategories(FManager, FItem);
        break;
    case bdsCopy:
    case bdsMove:
        // The mark must be erased before the bar's contents change. The bdsNone state leaves
        // FOverLink and the position flags alone, and DropDraggedLink still needs them.
        SetDraggingState(bdsNone);
        DropDraggedLink();
        break;
    default:
        break;
    }
}

void TovBarDragInfo::ChangeBeginGroup() {
    if (FLink == nullptr) return;
    // Only the shift along the bar counts: 5 pixels right or down start a group at the link, 5
    // left or up end it, and 3 either way do nothing.
    const int offset = FOverVertical ? FLastPoint.y - FDownPoint.y : FLastPoint.x - FDownPoint.x;
    // A slip of the hand moves nothing.
    if (std::abs(offset) <= 3) return;
    const bool begin = offset > 0;
    auto* bar = dynamic_cast<TCustomovBarControl*>(FLink->LinksBarControl());
    if (begin == FLink->BeginGroup()) {
        if (bar != nullptr && FLink->Control() != nullptr) bar->SetSelectedControl(FLink->Control());
        return;
    }
    if (bar != nullptr && FLink->Control() != nullptr) bar->SetSelectedControl(FLink->Control());
    if (FLink->Control() != nullptr) FManager->SetSelectedItem(FLink->Control());
    FLink->SetBeginGroup(begin);
    FManager->DesignerModified();
}

void TovBarDragInfo::RemoveDraggedLink() {
    if (FLink == nullptr) return;
    // Must come before the delete, while the link still has its place in the list and its
    // neighbour can be found.
    HandOnGroupStart(FLink);
    TovBarItemLink* link = FLink;
    // Cleared before the delete, so that code run by the destruction doesn't get the dying link
    // from ovBarMovedLink.
    FLink = nullptr;
    delete link;
    FManager->DesignerModified();
}

void TovBarDragInfo::DropDraggedLink() {
    TCustomovBarControl* target = FOverBar.Get();
    if (target == nullptr || target->ItemLinks() == nullptr) return;
    TovBarItemLinks* links = target->ItemLinks();
    // Read once and kept: after RemoveDraggedLink has cleared FLink, IsCopy would answer true
    // whatever the key.
    const bool copy = IsCopy();
    TovBarItemLink* over = IsLinkOf(links, FOverLink) ? FOverLink : nullptr;
    const bool onSeparator = FOverBeginGroup, before = FOverFirstPart;
    TWeakLink<TCustomovBarControl> targetLink(target);
    TovBarItemLink* link = nullptr;
    {
        // Released in reverse order whatever happens: a refused item must not leave the bars frozen.
        struct TDropLocks {
            TovBarManager* Manager;
            TovBarItemLinks* Links;
            TDropLocks(TovBarManager* AManager, TovBarItemLinks* ALinks) : Manager(AManager), Links(ALinks) {
                Manager->LockDesignerModified(true);
                Manager->BeginUpdate();
                Links->BeginUpdate();
            }
            ~TDropLocks() {
                Links->EndUpdate();
                Manager->EndUpdate();
                Manager->LockDesignerModified(false);
            }
        } locks(FManager, links);
        // Over the link at index 2, a drop on its first half or on a separator inserts at 2, one
        // on its second half at 3. Without a link under the cursor the new one goes to the end.
        const int index = over != nullptr ? over->Index() + (onSeparator || before ? 0 : 1) : links->Count();
        // The link frees itself when the list refuses the item, and the refusal goes to the caller.
        link = links->Insert(index);
        if (FLink != nullptr)
            link->Assign(FLink);
        else
            link->SetItem(FItem);
        link->SetBeginGroup(false);
        // The new link now stands directly before the one under the cursor. If it was dropped on
        // the group's side of the gap, or on the first half of a link that starts a group, it
        // becomes the first of that group and takes over the group start. On the near side of the
        // gap it ends the group before, and nothing changes hands.
        if (over != nullptr && ((onSeparator && !before) || (before && !onSeparator && over->BeginGroup()))) {
            link->SetBeginGroup(true);
            over->SetBeginGroup(false);
        }
        link->MarkAsRecentlyUsed(false);
        link->CreateControl();
        // The old link goes last, since the new one was filled from it; if the insertion or Assign
        // throws, the original is still in its list.
        if (!copy && FLink != nullptr) RemoveDraggedLink();
        FManager->DesignerModified();
    }
    // Ending the updates may rebuild bars, so the target and the new link are checked before use,
    // and again after each of the focus calls below.
    if (!targetLink || !IsLinkOf(links, link)) return;
    if (TCustomovBarControl* active = ovBarActiveBarControl();
        active != nullptr && active != target && target->Kind() == bckToolbar) {
        active->CloseUp(bcrOther);
        if (!targetLink || !IsLinkOf(links, link)) return;
        target->BarGetFocus(link->Control());
        if (!targetLink || !IsLinkOf(links, link)) return;
    }
    if (link->Control() != nullptr) FManager->SetSelectedItem(link->Control());
    BarDesignController()->SelectLink(link, dsoExclusive);
}
