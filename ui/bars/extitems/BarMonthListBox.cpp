/*
 * Shows seven consecutive months in a popup and tracks which one lies under a pointer position
 * passed in from outside. PointerMovedTo either marks a hot row or starts a timer, and each tick
 * in WndProc shifts FTopDate by one month, which moves all the rows because they are computed from
 * it. ChosenMonth then reads the hot row. UpdateSize has to follow a change of the navigator's
 * metrics, as the row height it stores drives both hit testing and painting.
 */
#include "ui/bars/extitems/BarMonthListBox.h"

#include "platform/vcl/Brush.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/bars/extitems/BarDateNavigator.h"
#include "ui/bars/extitems/DateMonths.h"
#include "ui/core/dates/CalendarTable.h"

#include <algorithm>

namespace bar_month_list_detail {

// Timer identifiers: 5 - speed scrolls up, 5 + speed down.
constexpr UINT_PTR CentreTimerId = 5;

} // namespace bar_month_list_detail

using namespace bar_month_list_detail;

TAMonthListBox::TAMonthListBox(TovBarDateNavigator* ANavigator)
    : TCustomControl(nullptr), FNavigator(ANavigator), FTopDate(uiNullDate) {
    SetVisible(false);
}

TAMonthListBox::~TAMonthListBox() {
    StopScrolling();
}

void TAMonthListBox::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    Params.Style = WS_POPUP | WS_BORDER;
    Params.ExStyle = WS_EX_TOPMOST;
    // The navigator's window owns this popup, which keeps the list above it. HandleAllocated is
    // asked first so that reading the handle does not create that window.
    Params.WndParent =
        FNavigator != nullptr && FNavigator->HandleAllocated() ? FNavigator->Handle() : nullptr;
    Params.WindowClassStyle |= CS_SAVEBITS;
}

void TAMonthListBox::SetTopDate(TDateTime AValue) {
    if (FTopDate == AValue) return;
    FTopDate = AValue;
    Invalidate();
}

TDateTime TAMonthListBox::RowMonth(int ARow) const {
    return FTopDate == uiNullDate ? uiNullDate : ovAddMonths(FTopDate, ARow);
}

TDateTime TAMonthListBox::ChosenMonth() const {
    return FHotRow >= 0 ? RowMonth(FHotRow) : uiNullDate;
}

void TAMonthListBox::UpdateSize() {
    if (FNavigator == nullptr) return;
    FRowHeight = FNavigator->HeaderHeight() - 2;
    // WS_BORDER takes one border width from each side, so both are added back to leave room for
    // exactly RowCount rows: with 16-pixel rows and a 1-pixel border the height is 7 * 16 + 2 =
    // 114.
    SetBounds(Left(), Top(), 6 * FNavigator->ColWidth() + 2 * GetSystemMetrics(SM_CXBORDER),
              RowCount * FRowHeight + 2 * GetSystemMetrics(SM_CYBORDER));
}

UINT TAMonthListBox::ScrollInterval(int ASpeed) {
    constexpr UINT intervals[] = {500, 250, 100, 50};
    return intervals[std::clamp(ASpeed, 1, 4) - 1];
}

void TAMonthListBox::PointerMovedTo(POINT AScreen) {
    if (!HandleAllocated()) return;
    POINT p = AScreen;
    ::ScreenToClient(Handle(), &p);
    const RECT client = ClientRect();
    if (p.x >= client.left && p.x < client.right && p.y >= client.top && p.y < client.bottom) {
        StopScrolling();
        // The max avoids a division by zero for a header 2 pixels high, and the min assigns a
        // strip left below the last row to row 6.
        const int row = std::min(p.y / std::max(FRowHeight, 1), RowCount - 1);
        if (row != FHotRow) {
            FHotRow = row;
            Invalidate();
        }
        return;
    }
    if (FHotRow != -1) {
        FHotRow = -1;
        Invalidate();
    }
    if (p.y >= client.top && p.y < client.bottom) {
        StopScrolling();
        return;
    }
    // The farther beyond the edge, the faster it scrolls.
    const bool up = p.y < client.top;
    const int distance = up ? client.top - p.y : p.y - client.bottom + 1;
    // Every 12 pixels add a step: a distance of 5 above gives speed 1 and timer 4, a distance of
    // 30 below gives 1 + 30 / 12 = 3 and timer 8, and from 36 on the speed stays at 4.
    const int speed = std::min(1 + distance / 12, 4);
    StartScrolling(up ? CentreTimerId - speed : CentreTimerId + speed);
}

void TAMonthListBox::StartScrolling(UINT_PTR AId) {
    // Moves at an unchanged speed must leave the running timer alone: setting it again would
    // restart its interval, and a steadily moving pointer could hold off the ticks.
    if (FTimerId == AId) return;
    StopScrolling();
    const int speed =
        AId < CentreTimerId ? static_cast<int>(CentreTimerId - AId) : static_cast<int>(AId - CentreTimerId);
    FTimerId = ::SetTimer(Handle(), AId, ScrollInterval(speed), nullptr) != 0 ? AId : 0;
}

void TAMonthListBox::StopScrolling() {
    if (FTimerId == 0) return;
    if (HandleAllocated()) ::KillTimer(Handle(), FTimerId);
    FTimerId = 0;
}

void TAMonthListBox::WndProc(TMessage& Message) {
    if (Message.Msg == WM_MOUSEACTIVATE) {
        Message.Result = MA_NOACTIVATE;
        return;
    }
    if (Message.Msg == WM_ERASEBKGND) {
        // Paint fills the whole client area itself, so claiming the erase as done avoids flicker.
        Message.Result = 1;
        return;
    }
    // A WM_TIMER already queued when its timer was killed can still arrive, so only the identifier
    // now running counts.
    if (Message.Msg == WM_TIMER && Message.WParam == FTimerId && FTimerId != 0) {
        SetTopDate(ovAddMonths(FTopDate, FTimerId < CentreTimerId ? -1 : 1));
        Update();
        return;
    }
    TCustomControl::WndProc(Message);
}

void TAMonthListBox::Paint() {
    TCanvas* canvas = Canvas();
    canvas->SetFont(Font());
    const int width = ClientWidth();
    for (int row = 0; row < RowCount; ++row) {
        const RECT r{0, row * FRowHeight, width, (row + 1) * FRowHeight};
        const bool hot = row == FHotRow;
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(hot ? clWindowText : Color());
        canvas->FillRect(r);
        const TDateTime month = RowMonth(row);
        if (month == uiNullDate) continue;
        const std::string title = ovMonthTitle(month);
        canvas->Font()->SetColor(hot ? Color() : clWindowText);
        canvas->Brush()->SetStyle(bsClear);
        const SIZE size = canvas->TextExtent(title);
        canvas->TextRect(r, (width - size.cx) / 2, r.top + (FRowHeight - size.cy) / 2, title);
    }
    const RECT client = ClientRect();
    if (client.bottom > RowCount * FRowHeight) {
        canvas->Brush()->SetStyle(bsSolid);
        canvas->Brush()->SetColor(Color());
        canvas->FillRect(RECT{0, RowCount * FRowHeight, width, client.bottom});
    }
}
