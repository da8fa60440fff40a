/*
 * Runs a report list that holds its items, paints them and answers mouse, keys, wheel and LVM_
 * messages. The items own their selected flags, while the view holds the focused item, the Shift
 * anchor and the top row. User moves mostly end in FocusIndex, which selects through
 * SetItemSelected, where the change events are raised, and then scrolls the item into view.
 * Changes to the item list go through ItemsChanged, which clamps the top row and refreshes the bar
 * before repainting. Items and columns keep a plain pointer to the view, so they must not outlive
 * it.
 */
#include "platform/vcl/ListView.h"

#include "platform/gdi/Gdi.h"
#include "platform/rtl/Numerics.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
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

namespace listview_detail {

// The frame's thickness in pixels. Layout, header hit test, clipping and painting all start from
// it, so they must keep using the same value.
constexpr int Frame = 2;

} // namespace listview_detail

// ---- Columns

void TListColumn::SetCaption(const std::string& Value) {
    FCaption = Value;
    FOwner->Invalidate();
}

void TListColumn::SetWidth(int Value) {
    // A negative width becomes 0; such a column takes no room, and no click can hit it.
    FWidth = std::max(0, Value);
    FOwner->Invalidate();
}

void TListColumn::SetAlignment(TAlignment Value) {
    FAlignment = Value;
    FOwner->Invalidate();
}

int TListColumn::Index() const {
    return FOwner->Columns()->IndexOf(this);
}

TListColumn* TListColumns::Add() {
    // The vector holds pointers, so a column returned here keeps its address when later ones are
    // added; it stays valid until Clear.
    FItems.push_back(std::make_unique<TListColumn>(FOwner));
    FOwner->Invalidate();
    return FItems.back().get();
}

void TListColumns::Clear() {
    FItems.clear();
    FOwner->Invalidate();
}

int TListColumns::IndexOf(const TListColumn* Column) const {
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == Column) return static_cast<int>(i);
    return -1;
}

// ---- Items

TListItem::TListItem(TListView* Owner) : FOwner(Owner), FSubItems(std::make_unique<TStringList>()) {
    // Sub-items are edited directly on the string list, so this hook is how the view learns that
    // it must repaint.
    FSubItems->OnChange = [this](TObject*) { FOwner->Invalidate(); };
}

TListItem::~TListItem() {
    // The hook is cut before the string list is destroyed, so nothing the list does on its way out
    // can call into the owner.
    FSubItems->OnChange = nullptr;
}

void TListItem::SetCaption(const std::string& Value) {
    // Setting the same text again raises no event and asks for no repaint.
    if (FCaption == Value) return;
    FCaption = Value;
    FOwner->OnChange(FOwner, this, ctText);
    FOwner->Invalidate();
}

void TListItem::SetSelected(bool Value) {
    // Goes through the view, since selecting one item may have to deselect another and both
    // changes are reported.
    FOwner->SetItemSelected(this, Value);
}

bool TListItem::Focused() const {
    return FOwner->ItemFocused() == this;
}

void TListItem::SetFocused(bool Value) {
    // Clearing acts only when this item has the focus, so it cannot take the focus from another
    // item.
    if (Value)
        FOwner->SetItemFocused(this);
    else if (Focused())
        FOwner->SetItemFocused(nullptr);
}

int TListItem::Index() const {
    // Searched for on each call, so it is right after an insert, delete or sort, at a cost that
    // grows with the list.
    return FOwner->Items()->IndexOf(this);
}

void TListItem::MakeVisible(bool PartialOK) {
    const int index = Index();
    const int rows = FOwner->VisibleRowCount();
    // Scrolls by the smallest amount: an item above the view becomes the top row, one below it the
    // last whole row. With 8 rows shown from 0, item 10 scrolls by 10 - 8 + 1 - 0 = 3, which shows
    // rows 3 to 10.
    if (index < FOwner->FTopIndex)
        FOwner->Scroll(index - FOwner->FTopIndex);
    else if (index >= FOwner->FTopIndex + rows)
        FOwner->Scroll(index - rows + 1 - FOwner->FTopIndex);
}

RECT TListItem::DisplayRect() {
    const RECT area = FOwner->RowsArea();
    // An item that is scrolled off gets a rectangle above or below the rows area, not an empty
    // one.
    const int top = area.top + (Index() - FOwner->FTopIndex) * FOwner->RowHeight();
    return RECT{area.left, top, area.right, top + FOwner->RowHeight()};
}

TListItem* TListItems::Add() {
    return Insert(Count());
}

TListItem* TListItems::Insert(int Index) {
    // An index out of range is pulled to the nearest end, so Insert(99) on 3 items appends at 3.
    Index = std::clamp(Index, 0, Count());
    FItems.insert(FItems.begin() + Index, std::make_unique<TListItem>(FOwner));
    if (FUpdateCount == 0) FOwner->ItemsChanged();
    return FItems[static_cast<std::size_t>(Index)].get();
}

void TListItems::Delete(int Index) {
    // Item checks the range and throws on a bad index, before anything has changed.
    TListItem* item = Item(Index);
    // Must come before the erase, while the item still exists: the view drops its focus and anchor
    // pointers to it here.
    FOwner->ItemRemoved(item);
    FItems.erase(FItems.begin() + Index);
    if (FUpdateCount == 0) FOwner->ItemsChanged();
}

void TListItems::Clear() {
    for (auto& item : FItems)
        FOwner->ItemRemoved(item.get());
    FItems.clear();
    FOwner->ItemsChanged();
}

int TListItems::IndexOf(const TListItem* Item) const {
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == Item) return static_cast<int>(i);
    return -1;
}

void TListItems::BeginUpdate() {
    // Calls nest: inserts and deletes skip the refresh until the count is back at 0.
    ++FUpdateCount;
}

void TListItems::EndUpdate() {
    // Only the outermost call refreshes, once for the whole batch; a call without a matching
    // BeginUpdate does nothing.
    if (FUpdateCount > 0 && --FUpdateCount == 0) FOwner->ItemsChanged();
}

// ---- The view

TListView::TListView(TComponent* AOwner)
    : TCustomControl(AOwner), FColumns(std::make_unique<TListColumns>(this)),
      FItems(std::make_unique<TListItems>(this)) {
    ControlStyle() = TControlStyle{csCaptureMouse, csDoubleClicks, csOpaque};
    FWidth = 250;
    FHeight = 150;
    FColor = clWindow;
    SetParentColor(false);
    SetTabStop(true);
    // The bar is created here but gets its parent in SetParent; until then UpdateScrollBar only
    // keeps the top row in range.
    FScrollBar = CreateListScrollBar(this, TNotifyEvent(this, &TListView::ScrollBarChanged));
}

void TListView::ScaleBy(int M, int D) {
    if (M != D && D != 0) {
        // The columns' edges scale, not their widths: columns that filled the list fill it still, whatever
        // the rounding.
        int edge = 0, scaledEdge = 0;
        for (int i = 0; i < FColumns->Count(); ++i) {
            TListColumn* column = FColumns->Items(i);
            edge += column->Width();
            // Three columns of 10 scaled by 4/3 have edges at 13, 27 and 40, so their widths
            // become 13, 14 and 13. Scaling each width alone would give 39 in all.
            const int next = MulDiv(edge, M, D);
            column->SetWidth(next - scaledEdge);
            scaledEdge = next;
        }
    }
    TCustomControl::ScaleBy(M, D);
}

TListView::~TListView() {
    // Items reach the view while they go.
    FItems->FItems.clear();
}

void TListView::SetParent(TWinControl* AParent) {
    TCustomControl::SetParent(AParent);
    // The bar joins once, the first time the view itself gets a parent; later changes of parent
    // leave it where it is.
    if (AParent != nullptr && FScrollBar->Parent() == nullptr) FScrollBar->SetParent(this);
    UpdateScrollBar();
}

void TListView::SetMultiSelect(bool Value) {
    FMultiSelect = Value;
    if (!Value) {
        // Only the first selected item in list order survives the switch to single selection; each
        // other one is deselected with its events.
        TListItem* keep = Selected();
        for (auto& item : FItems->FItems)
            if (item.get() != keep) SetItemSelected(item.get(), false);
    }
}

void TListView::SetRowSelect(bool Value) {
    FRowSelect = Value;
    Invalidate();
}

void TListView::SetHideSelection(bool Value) {
    FHideSelection = Value;
    Invalidate();
}

void TListView::SetShowColumnHeaders(bool Value) {
    FShowColumnHeaders = Value;
    // The header takes height from the rows, so showing or hiding it changes how many fit and how
    // far the list can scroll.
    UpdateScrollBar();
    Invalidate();
}

int TListView::RowHeight() const {
    return StdCtrlsLineHeight(Font()) + MulDiv(3, Font()->PixelsPerInch(), 96);
}

int TListView::HeaderHeight() const {
    // A hidden header has height 0, which is enough to move the rows up and leave no header area
    // to click.
    return FShowColumnHeaders ? StdCtrlsLineHeight(Font()) + MulDiv(6, Font()->PixelsPerInch(), 96) : 0;
}

int TListView::CellInset() const {
    return MulDiv(4, Font()->PixelsPerInch(), 96);
}

RECT TListView::RowsArea() {
    return ListRowsArea(ClientRect(), listview_detail::Frame, HeaderHeight(), FScrollBar);
}

int TListView::VisibleRowCount() {
    const RECT area = RowsArea();
    // Counts whole rows only: 100 pixels with rows of 18 give 5. The minimum of 1 keeps paging and
    // scrolling working in a view too low for a single row.
    return std::max(1, static_cast<int>(area.bottom - area.top) / RowHeight());
}

void TListView::UpdateScrollBar() {
    using listview_detail::Frame;
    const RECT client = ClientRect();
    const int rowsTop = Frame + HeaderHeight();
    const int rowsHeight = std::max(0, static_cast<int>(client.bottom) - Frame - rowsTop);
    const int visible = std::max(1, rowsHeight / RowHeight());
    // With 20 items and 8 visible the top row is at most 12. This runs even without a parent, so
    // the top row stays valid when items go or the view grows.
    FTopIndex = std::clamp(FTopIndex, 0, std::max(0, FItems->Count() - visible));
    if (FScrollBar->Parent() == nullptr) return;
    // The bar runs the full height, beside the header too; the header ends at the bar.
    const int barHeight = std::max(0, static_cast<int>(client.bottom) - 2 * Frame);
    UpdateListScrollBar(FScrollBar, client.right - Frame, Frame, barHeight, FItems->Count(), visible,
                        FTopIndex);
}

void TListView::ScrollBarChanged(TObject*) {
    // When the view has moved the bar itself, the top row already equals the position and nothing
    // happens here.
    if (FollowListScrollBar(FScrollBar, FTopIndex)) Invalidate();
}

void TListView::Resize() {
    TCustomControl::Resize();
    UpdateScrollBar();
}

void TListView::Scroll(int DY) {
    // DY counts rows, not pixels, and a positive value moves down the list.
    const int top = std::clamp(FTopIndex + DY, 0, std::max(0, FItems->Count() - VisibleRowCount()));
    if (top == FTopIndex) return;
    // Set before the bar moves, so that ScrollBarChanged, if the bar reports the move, finds equal
    // positions and stops.
    FTopIndex = top;
    if (FScrollBar->Visible()) FScrollBar->SetPosition(top);
    Invalidate();
}

void TListView::ItemsChanged() {
    UpdateScrollBar();
    Invalidate();
}

void TListView::ItemRemoved(TListItem* Item) {
    // Both are plain pointers and would dangle once the item is freed. The selected flag lives in
    // the item and goes with it, without a selection event.
    if (FFocused == Item) FFocused = nullptr;
    if (FAnchor == Item) FAnchor = nullptr;
}

void TListView::SetItemSelected(TListItem* Item, bool Value) {
    // An unchanged state ends here, so the events stand for real changes and callers may set the
    // same state freely.
    if (Item == nullptr || Item->FSelected == Value) return;
    // In single selection the old item is deselected, and reported, before the new one. The nested
    // call passes false and so never enters this loop again.
    if (Value && !FMultiSelect)
        for (auto& other : FItems->FItems)
            if (other.get() != Item && other->FSelected) SetItemSelected(other.get(), false);
    // The flag is set before the events, so a handler that asks for the selection sees the new
    // state.
    Item->FSelected = Value;
    Invalidate();
    OnChange(this, Item, ctState);
    OnSelectItem(this, Item, Value);
}

TListItem* TListView::Selected() const {
    for (auto& item : FItems->FItems)
        if (item->FSelected) return item.get();
    return nullptr;
}

void TListView::SetSelected(TListItem* Value) {
    for (auto& item : FItems->FItems)
        if (item.get() != Value) SetItemSelected(item.get(), false);
    // Null only clears the selection; the focused item and the anchor stay as they were.
    if (Value != nullptr) {
        SetItemSelected(Value, true);
        FFocused = FAnchor = Value;
    }
}

void TListView::SetItemFocused(TListItem* Value) {
    FFocused = Value;
    Invalidate();
}

int TListView::ItemIndex() const {
    TListItem* item = Selected();
    return item != nullptr ? item->Index() : -1;
}

void TListView::SetItemIndex(int Value) {
    // An index out of range, such as -1, clears the selection instead of reaching Item, which
    // would throw.
    SetSelected(Value >= 0 && Value < FItems->Count() ? FItems->Item(Value) : nullptr);
}

int TListView::SelCount() const {
    return static_cast<int>(std::count_if(FItems->FItems.begin(), FItems->FItems.end(),
                                          [](const std::unique_ptr<TListItem>& i) { return i->FSelected; }));
}

void TListView::SelectAll() {
    if (!FMultiSelect) return;
    for (auto& item : FItems->FItems)
        SetItemSelected(item.get(), true);
}

void TListView::ClearSelection() {
    for (auto& item : FItems->FItems)
        SetItemSelected(item.get(), false);
}

TListItem* TListView::TopItem() const {
    // Covers an empty list, and also a top row left past the end by deletions between BeginUpdate
    // and EndUpdate.
    return FTopIndex < FItems->Count() ? FItems->Item(FTopIndex) : nullptr;
}

TListItem* TListView::GetItemAt(int X, int Y) {
    const RECT area = RowsArea();
    // The rows area leaves out the frame, the header and a visible bar, so a point on any of these
    // hits no item.
    if (Y < area.top || Y >= area.bottom || X < area.left || X >= area.right) return nullptr;
    // With top row 10 and rows of 18 pixels, a point 40 pixels into the area gives 10 + 40 / 18 =
    // 12.
    const int index = FTopIndex + (Y - area.top) / RowHeight();
    if (index >= FItems->Count()) return nullptr;
    // Without row select only the caption's column hits the item.
    if (!FRowSelect && FColumns->Count() > 0 && X >= area.left + FColumns->Items(0)->Width()) return nullptr;
    return FItems->Item(index);
}

TListItem* TListView::FindCaption(int StartIndex, const std::string& Value, bool Partial, bool Inclusive,
                                  bool Wrap) {
    const int count = FItems->Count();
    if (count == 0) return nullptr;
    const int first = std::max(0, Inclusive ? StartIndex : StartIndex + 1);
    // With 5 items and a start of 3, not inclusive, wrapping tries 4, 0, 1, 2, 3 and so ends on
    // the start item; without wrapping only 4 is tried.
    const int steps = Wrap ? count : std::max(0, count - first);
    for (int k = 0; k < steps; ++k) {
        const int i = (first + k) % count;
        const std::string& caption = FItems->Item(i)->Caption();
        if (Partial ? StartsWithNoCase(caption, Value) : SameText(caption, Value)) return FItems->Item(i);
    }
    return nullptr;
}

void TListView::CustomSort(const TLVCompare& Compare, int Data) {
    // Equal items keep their order. The sort moves the owning pointers and not the items, so the
    // focus, the anchor and each item's selected flag stay with the same item; the top row number
    // does not change. Compare must give a consistent order, as the standard sort requires.
    std::stable_sort(FItems->FItems.begin(), FItems->FItems.end(),
                     [&](const std::unique_ptr<TListItem>& a, const std::unique_ptr<TListItem>& b) {
                         return Compare(a.get(), b.get(), Data) < 0;
                     });
    Invalidate();
}

void TListView::AlphaSort() {
    CustomSort(
        [this](TListItem* a, TListItem* b, int data) {
            if (OnCompare) {
                // A handler that leaves the result alone makes the two items count as equal.
                int result = 0;
                OnCompare(this, a, b, data, result);
                return result;
            }
            return CompareText(a->Caption(), b->Caption());
        },
        0);
}

void TListView::FocusIndex(int Index, bool Shift, bool Ctrl) {
    if (FItems->Count() == 0) return;
    Index = std::clamp(Index, 0, FItems->Count() - 1);
    TListItem* item = FItems->Item(Index);
    // A plain move selects one item and, through SetSelected, makes it the anchor for later Shift
    // moves.
    if (!FMultiSelect || (!Shift && !Ctrl)) {
        SetSelected(item);
    } else if (Shift) {
        // The anchor stays put while Shift moves go on, so the range can grow, shrink and turn
        // round. With anchor 5, going to 2 selects 2 to 5; going on to 7 then selects 5 to 7 and
        // drops 2 to 4, unless Ctrl keeps them.
        if (FAnchor == nullptr) FAnchor = item;
        const int a = FAnchor->Index();
        const int from = std::min(a, Index);
        const int to = std::max(a, Index);
        for (int i = 0; i < FItems->Count(); ++i) {
            const bool inRange = i >= from && i <= to;
            if (inRange || !Ctrl) SetItemSelected(FItems->Item(i), inRange);
        }
        FFocused = item;
    } else {
        FFocused = item; // Ctrl moves only the focus
    }
    item->MakeVisible(false);
    Invalidate();
}

void TListView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft || Button == mbRight) {
        // The focus is taken before the click is handled, so selection handlers run with the view
        // already focused if it can be.
        if (CanFocus() && !Focused()) SetFocus();
        // A click in the header reports its column.
        const RECT client = ClientRect();
        // Only a left click counts as a header click. A right click there goes on to the item
        // branch, where GetItemAt finds nothing, and the selection stays.
        if (FShowColumnHeaders && Y >= listview_detail::Frame &&
            Y < listview_detail::Frame + HeaderHeight() && Button == mbLeft) {
            int left = listview_detail::Frame;
            for (int i = 0; i < FColumns->Count(); ++i) {
                TListColumn* column = FColumns->Items(i);
                if (X >= left && X < left + column->Width() && X < client.right) {
                    if (FColumnClick) OnColumnClick(this, column);
                    break;
                }
                left += column->Width();
            }
        } else {
            TListItem* item = GetItemAt(X, Y);
            const bool ctrl = Shift.Contains(ssCtrl);
            const bool shift = Shift.Contains(ssShift);
            if (item == nullptr) {
                // A click on empty space clears the selection (not with Ctrl or Shift).
                if (!ctrl && !shift && Button == mbLeft) ClearSelection();
            } else if (FMultiSelect && ctrl && !shift && Button == mbLeft) {
                // Ctrl with a click toggles one item and leaves the others; that item becomes the
                // anchor for the next Shift range.
                SetItemSelected(item, !item->FSelected);
                FFocused = FAnchor = item;
            } else if (Button == mbRight && item->FSelected) {
                FFocused = item; // keeps a multi-selection for the context menu
            } else {
                // Shift counts for the left button only, so a right click on an unselected item
                // selects just that one. Ctrl is passed as false, so a Ctrl+Shift click replaces
                // the selection with the range.
                FocusIndex(item->Index(), shift && Button == mbLeft, false);
                if (!shift) FAnchor = item;
            }
            Invalidate();
            // Comes last, so a double-click handler sees the selection as the click left it.
            if (item != nullptr && Shift.Contains(ssDouble) && Button == mbLeft) DblClick();
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

bool TListView::DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) {
    if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    const int rows = WheelScrollRows(WheelDelta);
    // A turn that amounts to no whole row is answered as not handled.
    if (rows == 0) return false;
    // The sign turns round because Scroll counts downwards as positive.
    Scroll(-rows);
    return true;
}

void TListView::KeyDown(WORD& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    if (Key == VK_SPACE) {
        // Ctrl+Space goes with the Ctrl moves, which shift only the focus: together they pick
        // scattered items from the keyboard. Any other Space leaves Key as it is.
        if (FFocused != nullptr && Shift.Contains(ssCtrl) && FMultiSelect) {
            SetItemSelected(FFocused, !FFocused->FSelected);
            FAnchor = FFocused;
            Key = 0;
        }
        return;
    }
    if (!IsListMoveKey(Key)) return;
    const int current = FFocused != nullptr ? FFocused->Index() : -1;
    const int target = ListMoveTarget(Key, current, FItems->Count(), ListPageRows(VisibleRowCount()));
    // The key is used up even when the list is empty and there is no row to go to.
    Key = 0;
    if (target >= 0) FocusIndex(target, Shift.Contains(ssShift), Shift.Contains(ssCtrl));
}

void TListView::KeyPress(TKeyChar& Key) {
    TCustomControl::KeyPress(Key);
    // Control characters and Delete's 0x7F are no search text and stay in Key for others.
    if (Key < 0x20 || Key == 0x7F || FItems->Count() == 0) return;
    const std::string search = FSearch.Type(Key);
    Key = 0;
    const int current = FFocused != nullptr ? FFocused->Index() : 0;
    // One letter starts after the current item, so it moves on. From the second letter the current
    // item is tried first: after "b" has reached "Bear", "be" stays there.
    TListItem* found = FindCaption(current, search, true, search.size() > 1, true);
    if (found != nullptr) FocusIndex(found->Index(), false, false);
}

// A cell of the column headers: the face with a line at its foot and, for a column, one at its end.
void TListView::DrawHeaderCell(HDC DC, const RECT& Rect, bool Column) {
    const flat_look::TFlatColors colors = flat_look::SystemFlatColors();
    StdCtrlsFill(DC, Rect, clBtnFace);
    StdCtrlsFill(DC, RECT{Rect.left, Rect.bottom - 1, Rect.right, Rect.bottom}, TColor(colors.Border));
    // The empty rest passes false, since no column ends there and it needs no separator.
    if (Column)
        StdCtrlsFill(DC,
                     RECT{Rect.right - 1, Rect.top + MulDiv(3, Font()->PixelsPerInch(), 96), Rect.right,
                          Rect.bottom - CellInset()},
                     TColor(colors.Line));
}

void TListView::Paint() {
    using namespace listview_detail;
    HDC dc = Canvas()->Handle();
    RECT client = ClientRect();
    StdCtrlsFill(dc, client, Color());
    StdCtrlsFieldFrame(dc, this, client, Focused());
    const RECT area = RowsArea();
    // The clip can only shrink by intersection, so the saved state is what brings the full area
    // back for whoever paints next.
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, Frame, Frame, area.right, client.bottom - Frame);
    const int inset = CellInset();
    auto cellText = [&](const std::string& text, RECT r, TAlignment alignment, COLORREF color) {
        ::InflateRect(&r, -inset, 0);
        const UINT flags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS |
                           (alignment == taRightJustify ? DT_RIGHT
                            : alignment == taCenter     ? DT_CENTER
                                                        : DT_LEFT);
        StdCtrlsDrawCaption(dc, Font(), text, r, flags, true, color);
    };
    // Must be painted before the clip is narrowed to the rows area, which would cut the header
    // away.
    if (FShowColumnHeaders) {
        int left = Frame;
        for (int i = 0; i < FColumns->Count(); ++i) {
            TListColumn* column = FColumns->Items(i);
            RECT r{left, Frame, left + column->Width(), Frame + HeaderHeight()};
            DrawHeaderCell(dc, r, true);
            cellText(column->Caption(), r, column->Alignment(), ColorToRGB(clBtnText));
            left += column->Width();
        }
        // The header's empty rest.
        RECT rest{left, Frame, area.right, Frame + HeaderHeight()};
        if (rest.right > rest.left) DrawHeaderCell(dc, rest, false);
    }
    ::IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    const bool showSelection = Focused() || !FHideSelection;
    // Takes one row more than fit whole, so a partly visible row at the foot is drawn and the clip
    // cuts it. With top row 10 and 8 visible, rows 10 to 18 are painted, or fewer at the end of
    // the list.
    const int last = std::min(FItems->Count() - 1, FTopIndex + VisibleRowCount());
    for (int i = FTopIndex; i <= last; ++i) {
        TListItem* item = FItems->Item(i);
        const RECT row = item->DisplayRect();
        const int firstWidth = FColumns->Count() > 0 ? FColumns->Items(0)->Width() : area.right - area.left;
        const bool selected = item->FSelected;
        // Selected rows: the highlight when focused, the face colour when the selection stays shown.
        const TColor mark = Focused() ? clHighlight : clBtnFace;
        RECT markRect = FRowSelect ? row : RECT{row.left, row.top, row.left + firstWidth, row.bottom};
        if (!FRowSelect) {
            const RECT text = StdCtrlsMeasureText(Font(), item->Caption(), RECT{0, 0, 0, 0}, DT_SINGLELINE);
            // The mark hugs the caption but stops at the column's edge: a text 60 wide with an
            // inset of 4 gives 68, cut to 50 in a column of 50.
            markRect.right = std::min<int>(markRect.right, row.left + text.right + 2 * inset);
        }
        if (selected && showSelection) StdCtrlsFill(dc, markRect, mark);
        int left = row.left;
        // Without columns the row is one cell across the whole area and shows the caption.
        const int columns = std::max(1, FColumns->Count());
        for (int c = 0; c < columns; ++c) {
            const int width = FColumns->Count() > 0 ? FColumns->Items(c)->Width() : firstWidth;
            // Column 0 shows the caption and column c the sub-item c - 1; an item with fewer
            // sub-items leaves the remaining cells blank.
            const std::string text =
                c == 0
                    ? item->Caption()
                    : (c - 1 < item->SubItems()->Count() ? item->SubItems()->Strings(c - 1) : std::string());
            // The light text colour must match the highlight behind it, so without row select only
            // the caption's cell takes it.
            const bool highlighted = selected && showSelection && Focused() && (FRowSelect || c == 0);
            const TAlignment alignment =
                FColumns->Count() > 0 ? FColumns->Items(c)->Alignment() : taLeftJustify;
            cellText(text, RECT{left, row.top, left + width, row.bottom}, alignment,
                     ColorToRGB(highlighted ? clHighlightText : Font()->Color()));
            left += width;
        }
        if (item == FFocused && Focused()) StdCtrlsItemFocus(dc, markRect, selected && showSelection);
    }
    ::RestoreDC(dc, saved);
}

void TListView::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    // The frame, the selection colours and the focus mark all depend on the focus. The message
    // then goes on to the inherited handler, unlike the LVM_ messages, which are answered here.
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Invalidate();
        break;
    case LVM_GETITEMCOUNT:
        Message.Result = FItems->Count();
        return;
    case LVM_GETSELECTEDCOUNT:
        Message.Result = SelCount();
        return;
    case LVM_GETTOPINDEX:
        Message.Result = FTopIndex;
        return;
    case LVM_GETCOUNTPERPAGE:
        Message.Result = VisibleRowCount();
        return;
    case LVM_DELETEALLITEMS:
        FItems->Clear();
        Message.Result = 1;
        return;
    case LVM_ENSUREVISIBLE: {
        const auto index = static_cast<int>(Message.WParam);
        if (index >= 0 && index < FItems->Count()) FItems->Item(index)->MakeVisible(Message.LParam != 0);
        Message.Result = 1;
        return;
    }
    case LVM_GETNEXTITEM: {
        // From after the start item (-1: the first), the next item in the state asked for.
        const auto start = static_cast<int>(static_cast<LONG_PTR>(Message.WParam));
        const auto flags = static_cast<UINT>(Message.LParam);
        Message.Result = -1;
        for (int i = start + 1; i < FItems->Count(); ++i) {
            TListItem* item = FItems->Item(i);
            // Each flag given must hold, and with neither the next item matches. A caller walks
            // the selection by starting at -1 and passing each result back in until it gets -1.
            if ((flags & LVNI_SELECTED) && !item->FSelected) continue;
            if ((flags & LVNI_FOCUSED) && item != FFocused) continue;
            Message.Result = i;
            break;
        }
        return;
    }
    default:
        break;
    }
    TCustomControl::Dispatch(Message);
}
