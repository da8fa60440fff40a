/*
 * Keeps docked toolbars in a list of rows, finds the row and column for a dropped one, and fits
 * the dock's thickness to the result. A drop enters through DockBarControl, which picks or inserts
 * a row and gives the window a column there. UpdateDock then lays out the rows and sizes the dock,
 * in that order, because a row's thickness is read from the bounds its windows have just received.
 * The arithmetic of zones and column lengths is left to ovDockRows, which gets plain numbers along
 * one axis. Most methods also work without a window handle, from the stored bounds and parent
 * origin.
 */
#include "ui/bars/controls/DockControl.h"

#include "platform/vcl/Bitmap.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/DockRowLayout.h"
#include "ui/bars/controls/DockedControl.h"
#include "ui/bars/controls/ToolbarControl.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/core/base/Geometry.h"

#include <algorithm>

namespace {

// A cached background is emptied, not freed: painters test it for emptiness.
void ForgetCachedBackgroundOf(TBitmap* ABitmap) {
    if (ABitmap != nullptr) ABitmap->SetSize(0, 0);
}

} // namespace

// A style of dsNone is stored as dsTop, so the dock has an edge to grow from and a direction for
// its rows.
TovDockControl::TovDockControl(TovBarManager* AManager, TovBarDockingStyle AStyle, bool ABuiltIn)
    : FManager(AManager), FDockingStyle(AStyle == dsNone ? dsTop : AStyle), FBuiltIn(ABuiltIn) {}

TovDockControl::~TovDockControl() {
    // The toolbar windows still docked here, and their toolbars, forget their dock.
    for (const auto& row : FRows)
        for (int i = 0; i < row->GetColCount(); ++i)
            if (TovBarControl* control = row->GetCol(i)->BarControl(); control->GetDockControl() == this) {
                // Only windows that still name this dock are detached; one that already points to
                // another dock keeps that link.
                control->SetDockControl(nullptr);
                if (TovBar* bar = control->Bar()) bar->ForgetDock(this);
            }
    // The rows go while the dock's other members still exist, not later with the vector's own
    // destruction, and before the window is destroyed.
    while (!FRows.empty())
        FRows.pop_back();
    DestroyHandle();
}

void TovDockControl::SetBounds(const TRect& R) {
    if (R == FBounds) return;
    // The old bounds are kept for the comparisons below. FBounds changes before SetWindowPos,
    // which sends its messages before it returns, so a handler that asks for the bounds gets the
    // new ones.
    const TRect old = FBounds;
    FBounds = R;
    if (FHandle != nullptr)
        ::SetWindowPos(FHandle, nullptr, R.left, R.top, uiWidthOfRect(R), uiHeightOfRect(R),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    if (uiWidthOfRect(old) != uiWidthOfRect(R) || uiHeightOfRect(old) != uiHeightOfRect(R))
        ForgetCachedBackgroundOf(FCachedBackground.get());
    // Only the length along the rows matters to their layout. A top dock going from 800x26 to
    // 800x52 loses its cached background but keeps its layout; going to 600x26 lays the rows out
    // again.
    const bool lengthChanged =
        IsHorizontal() ? uiWidthOfRect(old) != uiWidthOfRect(R) : uiHeightOfRect(old) != uiHeightOfRect(R);
    if (lengthChanged) ArrangeRows();
}

TovBarPainter* TovDockControl::GetPainter() const {
    return FManager != nullptr ? FManager->DefaultPainter() : nullptr;
}

bool TovDockControl::IsDesigning() const {
    return FManager != nullptr && FManager->IsDesigning();
}

TColor TovDockControl::Color() const {
    return FManager != nullptr ? FManager->DockColor() : clBtnFace;
}

void TovDockControl::FillBackground(HDC ADC, const TRect& ADestRect, const TRect& AOrigin) {
    if (TovBarPainter* painter = GetPainter())
        painter->DockControlFillBackground(this, ADC, ADestRect, AOrigin, Color(), nullptr);
}

// ---- Place

TRect TovDockControl::GetClientRect() const {
    // The sunken border takes one pixel on each side: 200x28 becomes a client area of 198x26. The
    // rectangle still starts at 0,0; ClientToScreen adds the border's offset.
    const int inset = SunkenBorderInEffect() ? 1 : 0;
    return TRect{0, 0, std::max(uiWidthOfRect(FBounds) - 2 * inset, 0),
                 std::max(uiHeightOfRect(FBounds) - 2 * inset, 0)};
}

TPoint TovDockControl::ClientToScreen(const TPoint& P) const {
    if (FHandle != nullptr) {
        POINT p{P.x, P.y};
        ::ClientToScreen(FHandle, &p);
        return TPoint{p.x, p.y};
    }
    const int inset = SunkenBorderInEffect() ? 1 : 0;
    // Without a window the position is summed by hand. With a parent origin of (100, 50), bounds
    // starting at (0, 20) and a sunken border, client point (5, 5) becomes (106, 76).
    return TPoint{P.x + FParentOrigin.x + FBounds.left + inset, P.y + FParentOrigin.y + FBounds.top + inset};
}

TPoint TovDockControl::ScreenToClient(const TPoint& P) const {
    // Going through the screen position of client point 0,0 lets one formula serve a dock with a
    // window and one without.
    const TPoint origin = ClientToScreen(TPoint{0, 0});
    return TPoint{P.x - origin.x, P.y - origin.y};
}

RECT TovDockControl::ScreenBounds() const {
    if (FHandle != nullptr) {
        RECT r{};
        ::GetWindowRect(FHandle, &r);
        return r;
    }
    // These are the outer bounds, so the sunken border's inset is not added here as it is in
    // ClientToScreen.
    return RECT{FParentOrigin.x + FBounds.left, FParentOrigin.y + FBounds.top,
                FParentOrigin.x + FBounds.right, FParentOrigin.y + FBounds.bottom};
}

// ---- Rows as the model sees them

void TovDockControl::AddRow() {
    InsertRow(DockRowCount());
}

TovDockRow* TovDockControl::RowAt(int AIndex) const {
    // Null for an index out of range; callers such as PutInRow and RowExtent rely on this instead
    // of checking the index themselves.
    return AIndex >= 0 && AIndex < DockRowCount() ? FRows[AIndex].get() : nullptr;
}

int TovDockControl::IndexOfRow(const TovDockRow* ARow) const {
    for (int i = 0; i < DockRowCount(); ++i)
        if (FRows[i].get() == ARow) return i;
    return -1;
}

TovDockRow* TovDockControl::InsertRow(int AIndex) {
    // With two rows, an index of -5 inserts at 0 and 9 appends at 2. Pointers to other rows stay
    // valid, since the vector holds owning pointers, but the indexes from AIndex on shift by one.
    AIndex = std::clamp(AIndex, 0, DockRowCount());
    FRows.insert(FRows.begin() + AIndex, std::make_unique<TovDockRow>(this));
    return FRows[AIndex].get();
}

void TovDockControl::FreeRow(TovDockRow* ARow) {
    const int index = IndexOfRow(ARow);
    if (index < 0) return;
    // The row is taken out of the list before it is destroyed at the end of the method, so nothing
    // its destructor calls can find it in FRows.
    std::unique_ptr<TovDockRow> row = std::move(FRows[index]);
    FRows.erase(FRows.begin() + index);
}

// Searches by the model's toolbar, which a row can hold before any window is docked there;
// RowIndexOfControl searches by window instead.
int TovDockControl::RowOf(const TovBar* ABar) const {
    for (int i = 0; i < DockRowCount(); ++i)
        if (FRows[i]->ContainsBar(ABar)) return i;
    return -1;
}

int TovDockControl::RowIndexOfControl(const TovBarControl* AControl) const {
    for (int i = 0; i < DockRowCount(); ++i)
        if (FRows[i]->ColIndexOf(AControl) >= 0) return i;
    return -1;
}

void TovDockControl::PutInRow(TovBar* ABar, int ARow) {
    for (const auto& row : FRows)
        row->RemoveBar(ABar, false);
    // The toolbar has left its former rows by now, so an ARow out of range leaves it in no row at
    // all.
    if (TovDockRow* row = RowAt(ARow)) row->AddBar(ABar);
}

void TovDockControl::RemoveBar(TovBar* ABar) {
    for (int i = DockRowCount() - 1; i >= 0; --i)
        FRows[i]->RemoveBar(ABar, false);
}

void TovDockControl::DropEmptyRows() {
    // Runs backwards so that an erase doesn't shift rows still to be visited. A row goes only when
    // it has neither toolbars nor windows; one whose toolbar has no window yet stays.
    for (int i = DockRowCount() - 1; i >= 0; --i)
        if (FRows[i]->BarCount() == 0 && FRows[i]->GetColCount() == 0) FRows.erase(FRows.begin() + i);
}

// ---- Docking windows

void TovDockControl::DockBarControl(TovBarControl* ABarControl, TPoint P, bool ARealign) {
    if (FManager == nullptr || ABarControl == nullptr) return;
    TovBar* bar = ABarControl->Bar();
    // The window's former column goes first, so it isn't counted when the new column index is
    // worked out and the window can't end up in two columns. Rows emptied by this stay for now,
    // which keeps the row indexes steady until the drop is placed.
    for (const auto& each : FRows)
        each->RemoveColOf(ABarControl);
    TovDockCol* column = nullptr;
    if (ABarControl->IsInternalUpdating() && bar != nullptr) {
        // A window made again from the model goes back to the row its bar keeps.
        const int kept = std::max(bar->Row(), 0);
        // A kept row of -1 counts as 0. The existing row is used if it already holds this toolbar,
        // has no windows, or the toolbar may share a row; otherwise a new row is inserted at that
        // index.
        TovDockRow* existing = RowAt(kept);
        if (existing != nullptr &&
            (existing->ContainsBar(bar) || existing->GetColCount() == 0 || !bar->OneOnRow()))
            column = existing->InsertCol(ColumnIndexAtPoint(kept, ClientToScreen(P)), ABarControl);
        else
            column = InsertRow(std::min(kept, DockRowCount()))->AddCol(ABarControl);
    } else {
        bool newRow = true;
        int row = RowIndexAtPoint(ClientToScreen(P), newRow);
        if (bar != nullptr && bar->WholeRow()) newRow = true;
        // A new row may also go behind the last one, an existing row may not: with two rows the
        // range is 0 to 2 for a new row and 0 to 1 otherwise. In an empty dock both give 0.
        row = std::clamp(row, 0, std::max(newRow ? DockRowCount() : DockRowCount() - 1, 0));
        if (!newRow) {
            TovDockRow* existing = RowAt(row);
            // An empty dock has no row to join, so it counts as a refusal and leads to a new row.
            bool refused = existing == nullptr;
            for (int i = 0; existing != nullptr && i < existing->GetColCount(); ++i) {
                TovBarControl* other = existing->GetCol(i)->BarControl();
                if (other != ABarControl && other->Bar() != nullptr && other->Bar()->WholeRow())
                    refused = true;
            }
            // The new row takes the refusing row's index and pushes that row one place farther.
            if (refused) newRow = true;
        }
        if (newRow)
            column = InsertRow(row)->AddCol(ABarControl);
        else
            column = RowAt(row)->InsertCol(ColumnIndexAtPoint(row, ClientToScreen(P)), ABarControl);
    }
    // The bar belongs to the row of its window only.
    if (bar != nullptr)
        for (const auto& each : FRows)
            if (each.get() != column->Row()) each->RemoveBar(bar, false);
    // Rows a stored layout made ahead for bars still to come stay while bars load.
    if (!FManager->IsLoadingBars()) DropEmptyRows();
    // The column pointer is still good after empty rows were dropped, because its row now has a
    // column.
    ABarControl->SetDockControl(this);
    // Only the coordinate along the rows is limited: a drop at x = -12 in a top dock becomes 0.
    // The layout takes the other one from the row's rectangle.
    if (IsHorizontal())
        P.x = std::max(P.x, 0);
    else
        P.y = std::max(P.y, 0);
    // This is the wished place; CalcRowLayout reads it as the column's remembered position.
    column->Pos = P;
    // Without ARealign the caller has to call UpdateDock later. With it, the window first gets the
    // dropped place at its present size, then the layout may shift it, and the column stores the
    // outcome last.
    if (ARealign) {
        const TRect bounds = ABarControl->BoundsInDock();
        ABarControl->SetBoundsInDock(
            TRect{P.x, P.y, P.x + uiWidthOfRect(bounds), P.y + uiHeightOfRect(bounds)});
        UpdateDock();
        column->StorePosition();
    }
}

void TovDockControl::UndockBarControl(TovBarControl* ABarControl, bool ARealign) {
    // Backwards, since a row left with neither windows nor toolbars is erased inside the loop.
    for (int i = DockRowCount() - 1; i >= 0; --i) {
        TovDockRow* row = FRows[i].get();
        if (row->ColIndexOf(ABarControl) < 0) continue;
        row->RemoveColOf(ABarControl);
        if (ABarControl->Bar() != nullptr) row->RemoveBar(ABarControl->Bar(), false);
        if (row->GetColCount() == 0 && row->BarCount() == 0) FRows.erase(FRows.begin() + i);
    }
    if (ABarControl->GetDockControl() == this) ABarControl->SetDockControl(nullptr);
    if (ARealign) UpdateDock();
}

void TovDockControl::MoveBarControl(TovBarControl* ABarControl, TPoint P) {
    // Undocking without a realign saves a layout pass. A row that held only this toolbar is gone
    // before P is matched against the rows, so P is judged by the rows that remain.
    UndockBarControl(ABarControl, false);
    DockBarControl(ABarControl, P, true);
}

void TovDockControl::SaveColumnPositions() {
    for (const auto& row : FRows)
        for (int i = 0; i < row->GetColCount(); ++i)
            row->GetCol(i)->StorePosition();
}

// ---- Zones

TovDockRowsGeometry TovDockControl::RowsGeometry() const {
    // Reduces the rows to spans across the dock, y for horizontal docks and x for vertical ones.
    // Two rows of 26 in a top dock give 0-26 and 26-52.
    TovDockRowsGeometry geometry;
    geometry.Far = FDockingStyle == dsRight || FDockingStyle == dsBottom;
    const TRect client = GetClientRect();
    geometry.ClientLength = IsHorizontal() ? uiHeightOfRect(client) : uiWidthOfRect(client);
    geometry.ZoneSize = TovBars::DockingZoneSize;
    for (int i = 0; i < DockRowCount(); ++i) {
        const TRect r = GetRowRect(i);
        geometry.Rows.push_back(IsHorizontal() ? TovDockRowsGeometry::TSpan{r.top, r.bottom}
                                               : TovDockRowsGeometry::TSpan{r.left, r.right});
    }
    return geometry;
}

void TovDockControl::GetZoneBounds(int ARow, int APart, int& AFrom, int& ATo) const {
    ovDockRows::GetZoneBounds(RowsGeometry(), ARow, APart, AFrom, ATo);
}

int TovDockControl::RowIndexAtPoint(TPoint P, bool& ANewRow) const {
    const TPoint client = ScreenToClient(P);
    return ovDockRows::RowIndexAtPoint(RowsGeometry(), IsHorizontal() ? client.y : client.x, ANewRow);
}

int TovDockControl::ColumnIndexAtPoint(int ARow, TPoint P) const {
    TovDockRow* row = RowAt(ARow);
    if (row == nullptr || row->GetColCount() == 0) return 0;
    const TPoint client = ScreenToClient(P);
    for (int i = 0; i < row->GetColCount(); ++i) {
        const TRect bounds = row->GetCol(i)->BarControl()->BoundsInDock();
        // The first window starting at or after the point gives the insert index. With windows at
        // 0, 100 and 220, x = 120 gives 2, and x = 300 passes them all and gives 3, which appends.
        if (IsVertical() ? bounds.top >= client.y : bounds.left >= client.x) return i;
    }
    return row->GetColCount();
}

void TovDockControl::SnapPoint(int ARow, bool ANewRow, TPoint& P) const {
    // Only the coordinate across the rows is changed; the place along the row stays as the caller
    // gave it.
    int coordinate = IsHorizontal() ? P.y : P.x;
    ovDockRows::SnapPoint(RowsGeometry(), ARow, ANewRow, coordinate);
    (IsHorizontal() ? P.y : P.x) = coordinate;
}

// ---- Layout and size

int TovDockControl::RowExtent(int ARow) const {
    TovDockRow* row = RowAt(ARow);
    // A row without a docked window takes no space, so rows prepared for toolbars still to come
    // don't thicken the dock.
    if (row == nullptr || !row->HasDockedWindow()) return 0;
    int extent = 0;
    for (int i = 0; i < row->GetColCount(); ++i) {
        const TRect bounds = row->GetCol(i)->BarControl()->BoundsInDock();
        extent = std::max(extent, IsHorizontal() ? uiHeightOfRect(bounds) : uiWidthOfRect(bounds));
    }
    // Spacing belongs to each row but the last: two rows of 26 with a spacing of 2 have extents of
    // 28 and 26, 54 in all.
    if (ARow < DockRowCount() - 1) extent += RowSpacing();
    return extent;
}

TRect TovDockControl::GetRowRect(int ARow) const {
    if (ARow < 0 || ARow >= DockRowCount()) return TRect{0, 0, 0, 0};
    // A row starts where the extents of the rows before it end, so its place depends on the
    // current bounds of their windows.
    int start = 0;
    for (int i = 0; i < ARow; ++i)
        start += RowExtent(i);
    const int extent = RowExtent(ARow);
    const TRect client = GetClientRect();
    return IsHorizontal() ? TRect{0, start, uiWidthOfRect(client), start + extent}
                          : TRect{start, 0, start + extent, uiHeightOfRect(client)};
}

int TovDockControl::GetRowsSize() const {
    int size = 0;
    for (int i = 0; i < DockRowCount(); ++i)
        size += RowExtent(i);
    return size;
}

bool TovDockControl::SunkenBorderInEffect() const {
    return FManager != nullptr && FManager->SunkenBorder();
}

void TovDockControl::CalcRowLayout(int ARowIndex, int ASize) {
    // Works in three steps: measure each window into a column record, let ovDockRows share out
    // ASize, then apply the results. Records and row columns are matched by index, so the row's
    // columns must not change in between. FManager is used unchecked here; ArrangeRows tests it
    // beforehand.
    TovDockRow* row = RowAt(ARowIndex);
    if (row == nullptr || row->GetColCount() == 0) return;
    const bool horizontal = IsHorizontal();
    const TovBarDockingStyle style = FDockingStyle;
    std::vector<TovDockRowColumn> columns;
    for (int i = 0; i < row->GetColCount(); ++i) {
        TovBarControl* control = row->GetCol(i)->BarControl();
        TovBar* bar = control->Bar();
        // The mark of the previous layout is cleared before measuring; the new one is set when the
        // results are applied.
        control->SetTruncated(false);
        const int alongBorder =
            horizontal ? control->GetHorzBorderSize(style) : control->GetVertBorderSize(style);
        const int crossBorder =
            horizontal ? control->GetVertBorderSize(style) : control->GetHorzBorderSize(style);
        TovDockRowColumn column;
        column.Minimum =
            (horizontal ? control->MinimalWidth(style) : control->GetMinHeight(style)) + alongBorder;
        column.Maximum =
            (horizontal ? control->GetFullWidth(style) : control->GetFullHeight(style)) + alongBorder;
        // Truncation brings the mark: the minimum keeps room for it.
        if (!control->HasMark() && column.Minimum != column.Maximum && bar != nullptr && bar->ShowMark())
            if (TovBarPainter* painter = control->GetPainter()) column.Minimum += painter->BarMarkSize();
        column.FullCross =
            (horizontal ? control->GetFullHeight(style) : control->GetFullWidth(style)) + crossBorder;
        const TPoint pos = row->GetCol(i)->Pos;
        column.Remembered = horizontal ? pos.x : pos.y;
        column.MultiLine = control->IsMultiLine();
        column.WholeRow = bar != nullptr && bar->WholeRow();
        column.UseRestSpace = bar != nullptr && bar->UseRestSpace();
        // True only for the window of a toolbar being moved right now, not for another window of
        // the same toolbar.
        column.Dragged = FManager->Bars()->Moving() && bar != nullptr && bar->GetControl() == control;
        control->MinSize = column.Minimum;
        control->MaxSize = column.Maximum;
        columns.push_back(column);
    }
    // Gives a window's thickness at a given length, with borders taken off before asking and added
    // back after. At length 200 with borders of 4 both ways the control is asked for 196, and an
    // answer of 22 gives 26.
    auto crossFor = [&](int AIndex, int ALength) {
        TovBarControl* control = row->GetCol(AIndex)->BarControl();
        const int alongBorder =
            horizontal ? control->GetHorzBorderSize(style) : control->GetVertBorderSize(style);
        const int crossBorder =
            horizontal ? control->GetVertBorderSize(style) : control->GetHorzBorderSize(style);
        TSize size{};
        if (horizontal)
            control->CalcFloatingSize(style, ALength - alongBorder, size);
        else
            control->CalcFloatingSizeByHeight(style, ALength - alongBorder, size);
        return (horizontal ? size.cy : size.cx) + crossBorder;
    };
    const bool autoAlign = FManager->AutoAlignBars();
    ovDockRows::CalcRowLayout(columns, ASize, autoAlign, crossFor);
    // Only the start of this rectangle is used. It comes from the rows before this one, so they
    // must already be laid out.
    const TRect rowRect = GetRowRect(ARowIndex);
    const int rowStart = horizontal ? rowRect.top : rowRect.left;
    for (int i = 0; i < row->GetColCount(); ++i) {
        TovDockCol* col = row->GetCol(i);
        TovBarControl* control = col->BarControl();
        const TovDockRowColumn& column = columns[i];
        // Only the dragged column and the one right after it take over the position from the
        // layout; the others keep their wished place.
        if (column.Dragged || (i > 0 && columns[i - 1].Dragged))
            (horizontal ? col->Pos.x : col->Pos.y) = column.Remembered;
        control->SetTruncated(column.Truncated);
        // The length once more, so the links that fit are the ones shown.
        crossFor(i, column.Length);
        // With Left 40, Length 200, Cross 26 and a row start of 26, a horizontal dock gives (40,
        // 26)-(240, 52) and a vertical one (26, 40)-(52, 240).
        const TRect bounds =
            horizontal ? TRect{column.Left, rowStart, column.Left + column.Length, rowStart + column.Cross}
                       : TRect{rowStart, column.Left, rowStart + column.Cross, column.Left + column.Length};
        if (bounds != control->BoundsInDock()) control->SetBoundsInDock(bounds);
        if (control->HandleAllocated() && control->BoundsRect() != bounds) {
            control->SetBounds(bounds);
        } else if (!control->HandleAllocated()) {
            // Without a window the client area is worked out here: bounds of 200x26 with borders
            // of 4 leave 196x22, never less than zero.
            const int horz = control->GetHorzBorderSize(style), vert = control->GetVertBorderSize(style);
            control->SetClientRect(TRect{0, 0, std::max(uiWidthOfRect(bounds) - horz, 0),
                                         std::max(uiHeightOfRect(bounds) - vert, 0)});
        }
        // The links are placed, and the view info that paints them taken, for the new bounds.
        control->CalcLayout();
        // A toolbar without a window of its own is placed here directly.
        if (!control->HasOwnFrame()) control->CalcBarLayout();
        control->RecalcViewInfo();
        control->Repaint();
        control->SavePosition();
    }
}

std::vector<TovDockRowInfo> TovDockControl::RowInfos() const {
    std::vector<TovDockRowInfo> infos;
    for (int i = 0; i < DockRowCount(); ++i) {
        // The toolbars come from the model's list, so one without a docked window is included, and
        // a row without windows has a rectangle of no thickness.
        TovDockRowInfo info{GetRowRect(i), {}};
        for (int j = 0; j < FRows[i]->BarCount(); ++j)
            info.Bars.push_back(FRows[i]->Bars(j));
        infos.push_back(std::move(info));
    }
    return infos;
}

TBitmap* TovDockControl::CachedBackground() {
    // Made on first request and owned by the dock. Later resets only empty it, so the pointer
    // handed out stays valid as long as the dock lives.
    if (!FCachedBackground) FCachedBackground = std::make_unique<TBitmap>();
    return FCachedBackground.get();
}

void TovDockControl::RealignRows() {
    ForgetCachedBackgroundOf(FCachedBackground.get());
    const TRect client = GetClientRect();
    // Goes from the first row up, because each row's start is read from the rows before it.
    for (int i = 0; i < DockRowCount(); ++i)
        if (FRows[i]->GetColCount() > 0)
            CalcRowLayout(i, IsHorizontal() ? uiWidthOfRect(client) : uiHeightOfRect(client));
}

void TovDockControl::ArrangeRows() {
    if (FRows.empty() || FManager == nullptr || FManager->IsLoadingBars()) return;
    RealignRows();
}

void TovDockControl::UpdateDock() {
    // A call while the manager is locked is dropped, not queued, so UpdateDock has to be called
    // again after unlocking. The flag turns away calls that come back in while the dock is being
    // arranged.
    if (FManager == nullptr || FManager->IsUpdateLocked() || FUpdatingDock) return;
    FUpdatingDock = true;
    ArrangeRows();
    UpdateDockSize();
    FUpdatingDock = false;
}

void TovDockControl::UpdateDockSize() {
    int size = GetRowsSize();
    // Adds the two border pixels that GetClientRect takes off: rows of 52 make a dock of 54. An
    // empty dock gets no border, just the size from GetEmptySize.
    if (size > 0 && SunkenBorderInEffect()) size += 2;
    if (size == 0) size = GetEmptySize();
    TRect bounds = FBounds;
    switch (FDockingStyle) {
    case dsLeft:
        bounds.right = bounds.left + size;
        break;
    case dsRight:
        // A right dock keeps its right edge and grows to the left.
        bounds.left = bounds.right - size;
        break;
    case dsBottom:
        // The bottom edge stays put: with bottom at 600 and a size of 52, top becomes 548.
        bounds.top = bounds.bottom - size;
        break;
    default:
        bounds.bottom = bounds.top + size;
        break;
    }
    const bool changed = bounds != FBounds;
    FBounds = bounds;
    // An unchanged size ends here, so menus stay open and the other docks aren't arranged again.
    if (!changed) return;
    if (FHandle != nullptr)
        ::SetWindowPos(FHandle, nullptr, bounds.left, bounds.top, uiWidthOfRect(bounds),
                       uiHeightOfRect(bounds), SWP_NOZORDER | SWP_NOACTIVATE);
    if (FVisible) CloseMenusOfToolbars();
    // The built-in docks share the edges of one form, so a new thickness here can move or shorten
    // the others.
    if (FBuiltIn) ovArrangeBuiltInDocks(FManager);
}

void TovDockControl::CloseMenusOfToolbars() {
    // A dock that changes size moves its toolbars: a menu one of them opened would stand detached.
    for (const auto& row : FRows)
        for (int i = 0; i < row->GetColCount(); ++i) {
            TovBarControl* control = row->GetCol(i)->BarControl();
            if (!control->IsActive() && control->ChildBar() == nullptr) continue;
            // A toolbar whose window holds the mouse capture is in the middle of a mouse action
            // and is left alone.
            if (control->Handle() != nullptr && GetCapture() == control->Handle()) continue;
            control->CloseUp(bcrOther);
            // Ends after the first toolbar closed, so the rows aren't read again after CloseUp.
            return;
        }
}

// ---- The dock a user places

namespace {

TovBarDockingStyle StyleOfAlign(TovBarDockAlign AAlign) {
    switch (AAlign) {
    case dalBottom:
        return dsBottom;
    case dalLeft:
        return dsLeft;
    case dalRight:
        return dsRight;
    // Both dalTop and dalNone end up here, so a dock without an alignment behaves as a top dock.
    default:
        return dsTop;
    }
}

} // namespace

// Passing false marks the dock as not built in, so a change of its size doesn't rearrange the
// manager's own docks.
TovBarDockControl::TovBarDockControl(TovBarManager* AManager, TovBarDockAlign AAlign)
    : TovDockControl(AManager, StyleOfAlign(AAlign), false) {}

int TovBarDockControl::GetEmptySize() const {
    return IsDesigning() && !AllowZeroSizeInDesignTime ? 3 : 0;
}

bool TovBarDockControl::SunkenBorderInEffect() const {
    // With UseOwnSunkenBorder set, the dock's own value wins even when it is false and the manager
    // asks for a border. The base class reads it through this virtual method, so client area and
    // size follow.
    return UseOwnSunkenBorder ? SunkenBorder : TovDockControl::SunkenBorderInEffect();
}

TovBarControl* TovDockControl::CreateBarControl(TovBar* ABar) {
    // The new window isn't in any row yet and the dock keeps no pointer to it; DockBarControl
    // gives it a place.
    return new TovBarControl(FManager, ABar);
}
