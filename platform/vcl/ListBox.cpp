/*
 * Keeps a list's strings, selection flags, focused item and scroll position in step, and turns
 * mouse, keyboard, scroll bar and LB_ message input into changes of that shared state. User input
 * mostly goes through FocusItem, and its callers raise SelectionChangedByUser when it answers
 * true; the plain setters do not raise it. Changes to the strings come back through ItemsChanged,
 * which shifts the stored indexes. UpdateScrollBar has to run after a change of item count, row
 * height or size, because it decides which bars show and clamps the two scroll positions that
 * painting and hit testing rely on.
 */
#include "platform/vcl/ListBox.h"

#include "platform/rtl/Numerics.h"

#include "platform/gdi/Gdi.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/ListKeyMoves.h"
#include "platform/vcl/ListScrollBar.h"
#include "platform/vcl/Mouse.h"
#include "platform/vcl/ScrollBar.h"
#include "platform/vcl/StdCtrlsPaint.h"
#include "platform/vcl/StdCtrlsText.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace listbox_detail {

// A horizontal line step: a few characters' width.
constexpr int HorizontalLineStep = 8;

} // namespace listbox_detail

using namespace listbox_detail;

TCustomListBox::TCustomListBox(TComponent* AOwner)
    : TCustomControl(AOwner), FItems(std::make_unique<TListBoxStrings>()) {
    ControlStyle() = TControlStyle{csSetCaption, csDoubleClicks, csOpaque, csCaptureMouse};
    FWidth = 121;
    FHeight = 97;
    FColor = clWindow;
    SetParentColor(false);
    SetTabStop(true);
    // The callback holds a raw this, so the destructor has to clear it.
    FItems->OnItemsChanged = [this](int Index, int Inserted) { ItemsChanged(Index, Inserted); };
    FScrollBar = CreateListScrollBar(this, TNotifyEvent(this, &TCustomListBox::ScrollBarChanged));
    FScrollBar->SetParent(this);
    FHorzScrollBar = CreateListScrollBar(this, TNotifyEvent(this, &TCustomListBox::HorzScrollBarChanged));
    FHorzScrollBar->SetKind(sbHorizontal);
    FHorzScrollBar->SetParent(this);
}

TCustomListBox::~TCustomListBox() {
    // Unhooked first, so that a change to the strings during teardown cannot call into a list that
    // is being destroyed.
    FItems->OnItemsChanged = nullptr;
}

void TCustomListBox::SetStyle(TListBoxStyle Value) {
    if (FStyle == Value) return;
    FStyle = Value;
    // The style matters only to how DrawItem paints, so a repaint is enough and the bars stay as
    // they are.
    Invalidate();
}

int TCustomListBox::ItemHeight() const {
    // With no height set, rows follow the font, so a font change alters how many fit; Dispatch
    // updates the bars on CM_FONTCHANGED for that reason.
    return FItemHeight > 0 ? FItemHeight : StdCtrlsLineHeight(Font());
}

void TCustomListBox::ScaleBy(int M, int D) {
    // Only a height that was set is scaled, so 16 at 5/4 becomes 20. A height of 0 stays 0 and
    // keeps following the font.
    if (M != D && D != 0 && FItemHeight > 0) SetItemHeight(MulDiv(FItemHeight, M, D));
    TCustomControl::ScaleBy(M, D);
}

void TCustomListBox::SetItemHeight(int Value) {
    // Zero and negative values are ignored, so a height once set cannot go back to following the
    // font through here.
    if (Value <= 0 || FItemHeight == Value) return;
    FItemHeight = Value;
    UpdateScrollBar();
    Invalidate();
}

void TCustomListBox::SetMultiSelect(bool Value) {
    if (FMultiSelect == Value) return;
    FMultiSelect = Value;
    // Going back to a single selection keeps only the focused item selected.
    if (!Value) SelectOnly(FItemIndex);
    Invalidate();
}

// Inserted is positive for added items and negative for removed ones. With the focus on 5, an
// insert of one at 2 moves it to 6 and a delete of one at 2 moves it to 4. Clearing reports minus
// the old count from 0, which turns both indexes to -1.
void TCustomListBox::ItemsChanged(int Index, int Inserted) {
    // The focused item and the anchor follow their items.
    auto follow = [&](int& item) {
        if (item < 0 || item < Index) return;
        // Index - Inserted is the first old position after the removed run: removing one item at 2
        // gives 3, so only an index of 2 is lost.
        if (Inserted < 0 && item < Index - Inserted)
            item = -1; // it went
        else
            item += Inserted;
    };
    follow(FItemIndex);
    follow(FAnchor);
    // A notification of (0, 0) says nothing about which items went, so indexes past the new end
    // are dropped here.
    if (FItemIndex >= Count()) FItemIndex = -1;
    if (FAnchor >= Count()) FAnchor = -1;
    UpdateScrollBar();
    Invalidate();
}

RECT TCustomListBox::ItemsArea() {
    RECT area = ListRowsArea(ClientRect(), FFrame, 0, FScrollBar);
    // The result depends on the horizontal bar's current visibility, so it is right only after
    // UpdateScrollBar has set that.
    if (FHorzScrollBar->Visible()) area.bottom -= ListScrollBarWidth;
    return area;
}

int TCustomListBox::VisibleItems() {
    const RECT area = ItemsArea();
    // Only whole rows count: an area 93 high with rows of 16 gives 5. The minimum of 1 keeps
    // paging and scrolling moving in a box lower than one row.
    return std::max(1, static_cast<int>(area.bottom - area.top) / ItemHeight());
}

// Settles which bars are needed, clamps both scroll positions, then places the bars. Take an inner
// size of 117 by 93, bars and rows of 16, a scroll width of 110 and 6 items. The width fits at
// first, but 6 items exceed 5 rows, so a vertical bar appears; that leaves 101, less than 110, so
// the horizontal bar appears too and 4 rows remain.
void TCustomListBox::UpdateScrollBar() {
    const RECT client = ClientRect();
    const int innerWidth = static_cast<int>(client.right) - 2 * FFrame;
    const int innerHeight = static_cast<int>(client.bottom) - 2 * FFrame;
    // Each bar takes room from the other's direction: a horizontal bar can make the rows outgrow the
    // height, a vertical one the items outgrow the width.
    bool horizontal = FScrollWidth > innerWidth;
    auto visibleRows = [&](bool AHorizontal) {
        return std::max(1, (innerHeight - (AHorizontal ? ListScrollBarWidth : 0)) / ItemHeight());
    };
    bool vertical = Count() > visibleRows(horizontal);
    horizontal = FScrollWidth > innerWidth - (vertical ? ListScrollBarWidth : 0);
    vertical = Count() > visibleRows(horizontal);
    const int visible = visibleRows(horizontal);
    const int maxTop = std::max(0, Count() - visible);
    // Clamped here rather than through SetTopIndex, since the count or the height may just have
    // shrunk under the old position.
    FTopIndex = std::clamp(FTopIndex, 0, maxTop);
    const int itemsWidth = std::max(0, innerWidth - (vertical ? ListScrollBarWidth : 0));
    // When the horizontal bar is needed the scroll width is at least itemsWidth, so the upper
    // bound passed to clamp is not negative.
    FLeftOffset = horizontal ? std::clamp(FLeftOffset, 0, FScrollWidth - itemsWidth) : 0;
    // The bars' windows need the list's: they are placed once the list has a parent.
    if (!HandleAllocated() && Parent() == nullptr && ParentWindow() == nullptr) return;
    // By this point both positions are already valid, even for a list without a parent. SetParent
    // calls this method again to do the placing skipped above.
    const int barsHeight = std::max(0, innerHeight - (horizontal ? ListScrollBarWidth : 0));
    UpdateListScrollBar(FScrollBar, client.right - FFrame, FFrame, barsHeight, Count(), visible, FTopIndex);
    FHorzScrollBar->SetBounds(FFrame, client.bottom - FFrame - ListScrollBarWidth, itemsWidth,
                              ListScrollBarWidth);
    FHorzScrollBar->SetVisible(horizontal);
    if (!horizontal) return;
    // The page is cleared before the range changes and set again afterwards, so the old page size
    // is never combined with the new range.
    FHorzScrollBar->SetPageSize(0);
    // The range ends at the last pixel, and a scroll bar's highest position is its maximum less
    // the page plus 1. For a scroll width of 200 with 101 showing, that is 199 - 101 + 1 = 99, the
    // same limit FLeftOffset is clamped to.
    FHorzScrollBar->SetParams(FLeftOffset, 0, FScrollWidth - 1);
    FHorzScrollBar->SetPageSize(itemsWidth);
    FHorzScrollBar->SetSmallChange(HorizontalLineStep);
    FHorzScrollBar->SetLargeChange(std::max(1, itemsWidth));
    FHorzScrollBar->SetPosition(FLeftOffset);
}

void TCustomListBox::ScrollBarChanged(TObject*) {
    if (FollowListScrollBar(FScrollBar, FTopIndex)) Invalidate();
}

void TCustomListBox::HorzScrollBarChanged(TObject*) {
    if (FollowListScrollBar(FHorzScrollBar, FLeftOffset)) Invalidate();
}

void TCustomListBox::SetScrollWidth(int Value) {
    // Negative widths count as 0, which leaves nothing to scroll sideways.
    Value = std::max(0, Value);
    if (Value == FScrollWidth) return;
    FScrollWidth = Value;
    UpdateScrollBar();
    Invalidate();
}

void TCustomListBox::SetLeftOffset(int Value) {
    const RECT area = ItemsArea();
    const int maxOffset = std::max(0, FScrollWidth - static_cast<int>(area.right - area.left));
    Value = std::clamp(Value, 0, maxOffset);
    if (Value == FLeftOffset) return;
    // Stored before the bar is told, so a change notification from the bar finds the list already
    // at the new offset.
    FLeftOffset = Value;
    if (FHorzScrollBar->Visible()) FHorzScrollBar->SetPosition(Value);
    Invalidate();
}

// Works in pixels sideways and in rows vertically. The target may lie outside the range, since the
// setters at the end clamp it: with 10 items, 5 visible and the top at 3, a page down aims for 8
// and lands on 5.
void TCustomListBox::Scroll(bool AHorizontal, WORD ACode, int AThumb) {
    const RECT area = ItemsArea();
    const int page = AHorizontal ? static_cast<int>(area.right - area.left) : VisibleItems();
    const int line = AHorizontal ? HorizontalLineStep : 1;
    const int current = AHorizontal ? FLeftOffset : FTopIndex;
    int target = current;
    // The horizontal codes, such as SB_LINELEFT and SB_PAGERIGHT, have the same values as the
    // vertical ones, so one switch serves both directions.
    switch (ACode) {
    case SB_LINEUP:
        target = current - line;
        break;
    case SB_LINEDOWN:
        target = current + line;
        break;
    case SB_PAGEUP:
        target = current - page;
        break;
    case SB_PAGEDOWN:
        target = current + page;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        target = AThumb;
        break;
    case SB_TOP:
        target = 0;
        break;
    case SB_BOTTOM:
        // Deliberately past the last valid position; the clamp brings it back to the final page.
        target = AHorizontal ? FScrollWidth : Count();
        break;
    default:
        return;
    }
    if (AHorizontal)
        SetLeftOffset(target);
    else
        SetTopIndex(target);
}

void TCustomListBox::SetParent(TWinControl* AParent) {
    TCustomControl::SetParent(AParent);
    // Has to follow the base call, because the bars are placed only once there is a parent or a
    // window.
    UpdateScrollBar();
}

void TCustomListBox::Resize() {
    TCustomControl::Resize();
    UpdateScrollBar();
}

void TCustomListBox::SetTopIndex(int Value) {
    // The last page stays full: 10 items with 5 visible allow a top of at most 5.
    const int maxTop = std::max(0, Count() - VisibleItems());
    Value = std::clamp(Value, 0, maxTop);
    if (Value == FTopIndex) return;
    FTopIndex = Value;
    if (FScrollBar->Visible()) FScrollBar->SetPosition(Value);
    Invalidate();
}

// Scrolls by the least amount needed. With 5 rows and the top at 0, item 9 moves the top to 5, so
// it becomes the last whole row. An index of -1 leaves the position alone, which SetItemIndex
// relies on when it clears the selection.
void TCustomListBox::MakeVisible(int Index) {
    if (Index < 0 || Index >= Count()) return;
    if (Index < FTopIndex)
        SetTopIndex(Index);
    else if (Index >= FTopIndex + VisibleItems())
        SetTopIndex(Index - VisibleItems() + 1);
}

// Looks only at Y. With Existing false a point outside the items gives a nearby one instead of -1:
// the top row for a point above, the last item for one below. In an empty list that last item is
// -1, so callers check Count first.
int TCustomListBox::ItemAtPos(POINT Pos, bool Existing) {
    const RECT area = ItemsArea();
    // Tested before the division, which truncates towards zero and would put a point just above
    // the area on the top row.
    if (Pos.y < area.top) return Existing ? -1 : FTopIndex;
    // With the top at 2, the area starting at 2 and rows of 16, a Y of 40 gives 2 + 38 / 16 = 4.
    // The index may lie below the visible rows, which lets a drag under the box scroll it.
    const int index = FTopIndex + (Pos.y - area.top) / ItemHeight();
    if (index >= Count()) return Existing ? -1 : Count() - 1;
    return index;
}

RECT TCustomListBox::ItemRect(int Index) {
    const RECT area = ItemsArea();
    // The index is not checked: items above the top row get a rectangle above the area.
    const int top = area.top + (Index - FTopIndex) * ItemHeight();
    // Items wider than the box start left of it by the scrolled amount and reach their full width.
    const int left = static_cast<int>(area.left) - FLeftOffset;
    const int right = std::max(static_cast<int>(area.right), left + FScrollWidth);
    return RECT{left, top, right, top + ItemHeight()};
}

// Flips only the flags that differ and answers whether one did. An index of -1 matches no item and
// so clears them all. The focus, the anchor and repainting are left to the caller.
bool TCustomListBox::SelectOnly(int Index) {
    bool changed = false;
    for (int i = 0; i < Count(); ++i) {
        const bool want = i == Index;
        if (FItems->ItemSelected(i) != want) {
            FItems->SetItemSelected(i, want);
            changed = true;
        }
    }
    return changed;
}

void TCustomListBox::SetItemIndex(int Value) {
    if (Value < -1 || Value >= Count()) Value = -1;
    // SelectOnly has to come first in this test, or a changed index would short-circuit it and the
    // flags would not be updated.
    const bool changed = SelectOnly(Value) || FItemIndex != Value;
    FItemIndex = Value;
    FAnchor = Value;
    MakeVisible(Value);
    if (changed) Invalidate();
}

void TCustomListBox::SetSelected(int Index, bool Value) {
    // In single selection the flag and FItemIndex must agree, so the change goes through
    // SetItemIndex. Deselecting an item other than the focused one does nothing.
    if (!FMultiSelect) {
        if (Value)
            SetItemIndex(Index);
        else if (Index == FItemIndex)
            SetItemIndex(-1);
        return;
    }
    // In multi-selection only the flag changes; the focus and the anchor stay where they are.
    FItems->SetItemSelected(Index, Value);
    Invalidate();
}

int TCustomListBox::SelCount() const {
    // A single-selection list answers -1, as its window does.
    return FMultiSelect ? FItems->SelectedCount() : -1;
}

void TCustomListBox::SelectAll() {
    if (!FMultiSelect) return;
    for (int i = 0; i < Count(); ++i)
        FItems->SetItemSelected(i, true);
    Invalidate();
}

void TCustomListBox::ClearSelection() {
    SelectOnly(-1);
    // Multi-selection keeps its focused item, since focus and selection are separate there.
    if (!FMultiSelect) FItemIndex = -1;
    Invalidate();
}

void TCustomListBox::DeleteSelected() {
    FItems->BeginUpdate();
    // Runs from the end, so a delete does not shift the items still to be visited. The update
    // bracket folds the deletes into one notification.
    for (int i = Count() - 1; i >= 0; --i)
        if (FItems->ItemSelected(i)) FItems->Delete(i);
    FItems->EndUpdate();
}

// Index is clamped rather than refused, so callers may overshoot. FExtendedSelect matters only in
// multi-selection.
bool TCustomListBox::FocusItem(int Index, bool Shift, bool Ctrl) {
    if (Count() == 0) return false;
    Index = std::clamp(Index, 0, Count() - 1);
    bool changed = false;
    if (!FMultiSelect) {
        changed = FItemIndex != Index;
        SelectOnly(Index);
        FItemIndex = FAnchor = Index;
    } else if (FExtendedSelect && Shift) {
        // The anchor stays put while the range changes: from anchor 3, going to 6 selects 3 to 6,
        // and then going to 4 leaves 3 to 4. Without an anchor the range starts at Index.
        if (FAnchor < 0) FAnchor = Index;
        const int from = std::min(FAnchor, Index);
        const int to = std::max(FAnchor, Index);
        for (int i = 0; i < Count(); ++i) {
            // Ctrl together with Shift adds the range to what is already selected; Shift alone
            // replaces it.
            const bool want = (i >= from && i <= to) || (Ctrl && FItems->ItemSelected(i));
            if (FItems->ItemSelected(i) != want) {
                FItems->SetItemSelected(i, want);
                changed = true;
            }
        }
        FItemIndex = Index;
    } else if (FExtendedSelect && !Ctrl) {
        changed = SelectOnly(Index);
        FItemIndex = FAnchor = Index;
    } else {
        // Ctrl (or a plain multi-selection list) moves only the focus.
        FItemIndex = Index;
    }
    MakeVisible(Index);
    Invalidate();
    return changed;
}

void TCustomListBox::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        if (CanFocus() && !Focused()) SetFocus();
        // A click below the last item gives -1 and changes nothing, but the base class still gets
        // the event.
        const int index = ItemAtPos(POINT{X, Y}, true);
        if (index >= 0) {
            bool changed = false;
            const bool ctrl = Shift.Contains(ssCtrl);
            const bool shift = Shift.Contains(ssShift);
            // A plain multi-selection list toggles on each click; an extended one toggles on Ctrl
            // without Shift.
            if (FMultiSelect && ((ctrl && !shift) || !FExtendedSelect)) {
                // A toggle of one item.
                FItems->SetItemSelected(index, !FItems->ItemSelected(index));
                // The anchor moves too, so a following Shift click extends from the item just
                // toggled.
                FItemIndex = FAnchor = index;
                changed = true;
                Invalidate();
            } else {
                changed = FocusItem(index, shift, ctrl);
            }
            // Dragging extends the selection only after a press that chose items without Ctrl. In
            // a plain multi-selection list FocusItem moves just the focus, so a drag there would
            // select nothing.
            FMouseSelecting = !FMultiSelect || (FExtendedSelect && !ctrl);
            // A click or double-click handler may destroy the list, so the link is checked after
            // each before a member or the base class is used again.
            TWeakLink<TCustomListBox> self(this);
            if (changed) SelectionChangedByUser();
            if (!self) return;
            if (Shift.Contains(ssDouble)) DblClick();
            if (!self) return;
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomListBox::MouseMove(TShiftState Shift, int X, int Y) {
    if (FMouseSelecting && Shift.Contains(ssLeft) && Count() > 0) {
        const int index = ItemAtPos(POINT{X, Y}, false);
        // In multi-selection the drag acts like Shift and selects from the anchor set at the
        // press. Moves within the same row are skipped, so the range is not worked out again.
        if (index != FItemIndex && FocusItem(index, FMultiSelect, false)) SelectionChangedByUser();
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomListBox::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) FMouseSelecting = false;
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

bool TCustomListBox::DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) {
    // The base class goes first, and if it handles the wheel the list does not scroll.
    if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    const int rows = WheelScrollRows(WheelDelta);
    if (rows == 0) return false;
    SetTopIndex(FTopIndex - rows);
    // Answers true even at either end of the list, where the position cannot move.
    return true;
}

void TCustomListBox::KeyDown(WORD& Key, TShiftState Shift) {
    // The base class sees the key first, and the rest works on whatever value it leaves in Key.
    TCustomControl::KeyDown(Key, Shift);
    if (Key == VK_SPACE) {
        // Extended selection needs Ctrl here, which pairs with Ctrl and the arrows: those move the
        // focus without selecting, then this toggles the focused item.
        if (FMultiSelect && FItemIndex >= 0 && (!FExtendedSelect || Shift.Contains(ssCtrl))) {
            FItems->SetItemSelected(FItemIndex, !FItems->ItemSelected(FItemIndex));
            FAnchor = FItemIndex;
            Invalidate();
            SelectionChangedByUser();
            Key = 0;
        }
        return;
    }
    if (!IsListMoveKey(Key)) return;
    const int target = ListMoveTarget(Key, FItemIndex, Count(), ListPageRows(VisibleItems()));
    // Movement keys are used up even when the focus cannot move any further.
    Key = 0;
    if (target >= 0 && FocusItem(target, Shift.Contains(ssShift), Shift.Contains(ssCtrl)))
        SelectionChangedByUser();
}

void TCustomListBox::KeyPress(TKeyChar& Key) {
    TCustomControl::KeyPress(Key);
    // Control characters and DEL do not take part in the search, and an empty list leaves the key
    // untouched.
    if (Key < 0x20 || Key == 0x7F || Count() == 0) return;
    const int found = FSearch.Find(Key, FItemIndex, Count(), [this](int i) { return FItems->Strings(i); });
    Key = 0;
    // Without Shift or Ctrl the match becomes the only selected item, except in a plain
    // multi-selection list, where just the focus moves and no click is raised.
    if (found >= 0 && FocusItem(found, false, false)) SelectionChangedByUser();
}

void TCustomListBox::DrawItem(int Index, RECT Rect, TOwnerDrawState State) {
    // An owner-drawn style without a handler falls through to the standard drawing.
    if (FStyle != lbStandard && OnDrawItem) {
        OnDrawItem(this, Index, Rect, State);
        return;
    }
    TCanvas* canvas = Canvas();
    HDC dc = canvas->Handle();
    const bool selected = State.Contains(odSelected);
    StdCtrlsFill(dc, Rect, selected ? clHighlight : Color());
    const std::string text = FItems->Strings(Index);
    RECT textRect = Rect;
    textRect.left += 2;
    // The saved state undoes the font, background mode and text colour set below. Disabled text is
    // grey even on a selected row, and DT_NOPREFIX draws an ampersand as it is.
    const int saved = ::SaveDC(dc);
    ::SelectObject(dc, Font()->Handle());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ColorToRGB(!Enabled() ? clGrayText : selected ? clHighlightText : Font()->Color()));
    ::DrawText(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
               DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
    ::RestoreDC(dc, saved);
}

void TCustomListBox::Paint() {
    TCanvas* canvas = Canvas();
    HDC dc = canvas->Handle();
    RECT client = ClientRect();
    StdCtrlsFill(dc, client, Color());
    if (FFrame > 0) StdCtrlsFieldFrame(dc, this, client, Focused());
    const RECT area = ItemsArea();
    // The clip keeps the partly visible last row, and items wider than the box, off the frame and
    // the bars.
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    // One row more than the whole ones, to fill a remainder: with 5 whole rows from top 0, items 0
    // to 5 are drawn. In an empty list this is -1 and the loop does not run.
    const int last = std::min(Count() - 1, FTopIndex + VisibleItems());
    for (int i = FTopIndex; i <= last; ++i) {
        const RECT r = ItemRect(i);
        TOwnerDrawState state;
        if (FItems->ItemSelected(i)) state.Include(odSelected);
        if (!Enabled()) state.Include(odDisabled);
        if (i == FItemIndex && Focused()) state.Include(odFocused);
        // Set again for each row, because an OnDrawItem handler may have changed the canvas for
        // the one before.
        canvas->Font()->Assign(Font());
        canvas->Brush()->SetColor(state.Contains(odSelected) ? clHighlight : Color());
        DrawItem(i, r, state);
        // Drawn after the item, so owner-drawn rows get the focus mark on top as well.
        if (state.Contains(odFocused)) StdCtrlsItemFocus(dc, r, state.Contains(odSelected));
    }
    ::RestoreDC(dc, saved);
}

// Cases that return are finished here, while those that break go on to the base class.
void TCustomListBox::Dispatch(TMessage& Message) {
    // Converted through a signed type, so that an index of -1 arrives as -1.
    const auto index = static_cast<int>(static_cast<LONG_PTR>(Message.WParam));
    switch (Message.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case CM_ENABLEDCHANGED:
        Invalidate();
        break;
    case CM_FONTCHANGED:
        UpdateScrollBar();
        Invalidate();
        break;
    case LB_GETCOUNT:
        Message.Result = Count();
        return;
    case LB_GETCURSEL:
        Message.Result = FMultiSelect ? FItemIndex : (FItemIndex < 0 ? LB_ERR : FItemIndex);
        return;
    case LB_SETCURSEL:
        SetItemIndex(index);
        Message.Result = FItemIndex < 0 ? LB_ERR : FItemIndex;
        return;
    case LB_GETCARETINDEX:
        Message.Result = FItemIndex;
        return;
    case LB_SETCARETINDEX:
        if (index >= 0 && index < Count()) {
            // Moves the focus only: the selection flags and the anchor are not touched.
            FItemIndex = index;
            MakeVisible(index);
            Invalidate();
        }
        return;
    case WM_VSCROLL:
    case WM_HSCROLL:
        // From the list's own window only: the bars' changes come through their OnChange.
        if (Message.LParam != 0) break;
        // The thumb position is a signed 16-bit value in the high word, and the setters clamp
        // whatever it gives.
        Scroll(Message.Msg == WM_HSCROLL, LOWORD(Message.WParam), static_cast<SHORT>(HIWORD(Message.WParam)));
        return;
    case LB_GETHORIZONTALEXTENT:
        Message.Result = FScrollWidth;
        return;
    case LB_SETHORIZONTALEXTENT:
        SetScrollWidth(static_cast<int>(Message.WParam));
        return;
    case LB_GETTOPINDEX:
        Message.Result = FTopIndex;
        return;
    case LB_SETTOPINDEX:
        SetTopIndex(index);
        return;
    case LB_GETSEL: {
        const int i = static_cast<int>(Message.WParam);
        Message.Result = i >= 0 && i < Count() ? (FItems->ItemSelected(i) ? 1 : 0) : LB_ERR;
        return;
    }
    case LB_SETSEL: {
        // Index -1 applies to every item.
        const auto item = static_cast<int>(Message.LParam);
        // Selecting all has no effect in a single-selection list, while clearing works in both
        // modes.
        if (item < 0) {
            if (Message.WParam != 0)
                SelectAll();
            else
                ClearSelection();
        } else if (item < Count()) {
            SetSelected(item, Message.WParam != 0);
        }
        return;
    }
    case LB_GETSELCOUNT:
        Message.Result = SelCount();
        return;
    case LB_GETITEMHEIGHT:
        Message.Result = ItemHeight();
        return;
    case LB_SETITEMHEIGHT:
        SetItemHeight(static_cast<int>(Message.LParam));
        return;
    case LB_GETTEXTLEN:
        Message.Result =
            index >= 0 && index < Count() ? static_cast<LRESULT>(FItems->Strings(index).size()) : LB_ERR;
        return;
    case LB_GETTEXT:
        if (index >= 0 && index < Count() && Message.LParam != 0) {
            const std::string s = FItems->Strings(index);
            // The terminator is copied too, so the caller's buffer needs one byte more than
            // LB_GETTEXTLEN answers: "abc" takes 4 bytes and the result is 3.
            std::memcpy(reinterpret_cast<char*>(Message.LParam), s.c_str(), s.size() + 1);
            Message.Result = static_cast<LRESULT>(s.size());
        } else {
            Message.Result = LB_ERR;
        }
        return;
    case LB_ADDSTRING:
        // The answer is where the item landed, which in a sorted list need not be the end.
        Message.Result = FItems->Add(reinterpret_cast<const char*>(Message.LParam));
        return;
    case LB_INSERTSTRING: {
        // An index of -1, or one past the end, appends.
        const int at = index < 0 || index > Count() ? Count() : index;
        FItems->Insert(at, reinterpret_cast<const char*>(Message.LParam));
        Message.Result = at;
        return;
    }
    case LB_DELETESTRING:
        if (index >= 0 && index < Count()) {
            FItems->Delete(index);
            Message.Result = Count();
        } else {
            Message.Result = LB_ERR;
        }
        return;
    case LB_RESETCONTENT:
        FItems->Clear();
        return;
    case LB_GETITEMDATA:
        // The item data shares its slot with the item's object, so setting one replaces the other.
        Message.Result =
            index >= 0 && index < Count() ? reinterpret_cast<LRESULT>(FItems->Objects(index)) : LB_ERR;
        return;
    case LB_SETITEMDATA:
        if (index >= 0 && index < Count())
            FItems->SetObjects(index, reinterpret_cast<TObject*>(Message.LParam));
        else
            Message.Result = LB_ERR;
        return;
    case LB_GETITEMRECT:
        if (index >= 0 && index < Count() && Message.LParam != 0) {
            *reinterpret_cast<RECT*>(Message.LParam) = ItemRect(index);
            Message.Result = 1;
        } else {
            Message.Result = LB_ERR;
        }
        return;
    case LB_ITEMFROMPOINT: {
        // The coordinates are read as signed words. With 5 items, a point below the last one gives
        // 4 in the low word and 1 in the high word.
        const int i = ItemAtPos(POINT{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)}, true);
        // The high word says the point is outside the items.
        Message.Result = i < 0 ? MAKELONG(static_cast<WORD>(std::max(0, Count() - 1)), 1) : MAKELONG(i, 0);
        return;
    }
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: {
        const std::string wanted = reinterpret_cast<const char*>(Message.LParam);
        const int found = FindListItem(
            Count(), [this](int i) { return FItems->Strings(i); }, wanted, index,
            Message.Msg == LB_FINDSTRINGEXACT);
        Message.Result = found >= 0 ? found : LB_ERR;
        return;
    }
    default:
        break;
    }
    TCustomControl::Dispatch(Message);
}
