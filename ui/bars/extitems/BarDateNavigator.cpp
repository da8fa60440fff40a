/*
 * Runs a one-month calendar page of six weeks, either as the drop-down of a combo or as a control
 * inside a dialog. Painting, hit testing and the visible range all count days from GridStart, and
 * the sizes CalcMetrics takes from the font feed both the rectangles and the window size. A press
 * begins in MouseDown as a day, a button, an arrow or the month list, and MouseUp ends it by
 * choosing, paging or putting back the day in FDragDate. A lost capture goes through the same
 * MouseUp, and StopTracking clears the remaining state.
 */
#include "ui/bars/extitems/BarDateNavigator.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiControls.h"
#include "platform/gdi/GdiDC.h"
#include "platform/rtl/DateTimeFormat.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Pen.h"
#include "platform/win/Painting.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarEditItems.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarStrings.h"
#include "ui/bars/extitems/BarMonthListBox.h"
#include "ui/bars/extitems/ComboDropDownSupport.h"
#include "ui/bars/extitems/DateMonths.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/dates/CalendarTable.h"
#include "ui/core/dates/DateUtils.h"

#include <algorithm>

namespace bar_date_navigator_detail {

// FArrowTimer holds one of these while an arrow is pressed and 0 otherwise, so neither may be 0.
constexpr UINT_PTR BackTimer = 1, ForwardTimer = 2;

} // namespace bar_date_navigator_detail

using namespace bar_date_navigator_detail;

// ---- TovBarCustomCalendar

TovBarCustomCalendar::TovBarCustomCalendar(TComponent* AOwner) : TCustomControl(AOwner) {
    // Without this style the second press would arrive as a plain click and DblClick would not
    // run.
    ControlStyle().Include(csDoubleClicks);
    const TDateTime today = uiDateOf(Date());
    FDragDate = today;
    FFirstDate = today;
    FSelStart = today;
    FSelFinish = today;
}

void TovBarCustomCalendar::SetStyle(BYTE AValue) {
    if (FStyle == AValue) return;
    FStyle = AValue;
    // The style decides the window's border in CreateParams, so an existing window has to be made
    // again.
    if (HandleAllocated()) RecreateWnd();
}

TDateTime TovBarCustomCalendar::GetSelStart() const {
    // The two ends may be stored in either order: with FSelStart 45010 and FSelFinish 45005 this
    // gives 45005 and GetSelFinish gives 45010. A null finish is left out of the comparison.
    return FSelFinish != uiNullDate && FSelFinish <= FSelStart ? FSelFinish : FSelStart;
}

TDateTime TovBarCustomCalendar::GetSelFinish() const {
    return std::max(FSelStart, FSelFinish);
}

void TovBarCustomCalendar::SetFirstDate(TDateTime AValue) {
    if (FFirstDate != AValue) FFirstDate = AValue;
}

void TovBarCustomCalendar::SetSelStart(TDateTime AValue) {
    FSelStart = AValue;
    // Clears the finish so that SetSelFinish sees a change even when the same day is set again.
    // For the null date it returns at once, with both ends already null.
    FSelFinish = uiNullDate;
    SetSelFinish(AValue);
}

void TovBarCustomCalendar::SetSelFinish(TDateTime AValue) {
    if (FSelFinish == AValue) return;
    CheckSelection();
    const TDateTime old = FSelFinish;
    FSelFinish = AValue;
    if (FSelFinish != old) {
        CheckSelection();
        Invalidate();
    }
}

void TovBarCustomCalendar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TCustomControl::MouseDown(Button, Shift, X, Y);
    // The second press of a double click changes nothing here, so FDragDate and the selection stay
    // as the first press left them.
    if (Button != mbLeft || Shift.Contains(ssDouble)) return;
    // Remembers the day selected before the press; MouseMove and MouseUp put it back when the
    // pointer ends up off the days.
    FDragDate = GetSelStart();
    const TDateTime date = PosToDateTime(POINT{X, Y});
    if (date != uiNullDate) SetSelStart(date);
}

// ---- TovBarDateNavigator

TovBarDateNavigator::TovBarDateNavigator(TComponent* AOwner) : TovBarCustomCalendar(AOwner) {
    SetVisible(false);
    SetBounds(0, 0, 20, 20);
    // The base constructor stores today; from here on the page is held as the first day of its
    // month, which SetFirstDate relies on when it compares.
    FFirstDate = ovMonthStart(FFirstDate);
    CalcMetrics();
}

TovBarDateNavigator::~TovBarDateNavigator() {
    // Stops the timer and destroys the month list while the navigator's window and members still
    // exist.
    StopTracking();
}

TovBarPainter* TovBarDateNavigator::Painter() const {
    return ovComboDropDownPainter(FCombo.Get());
}

BYTE TovBarDateNavigator::GetStyle() const {
    // Style 1 is shown as 2 under a flat painter, but FStyle itself stays 1, so the look can
    // change with the bar. Tests on FStyle being 0 or not treat both looks alike, while tests on
    // GetStyle tell them apart.
    if (FStyle == 1)
        if (TovBarPainter* painter = Painter(); painter != nullptr && painter->DateNavigatorIsFlat())
            return 2;
    return FStyle;
}

TDateTime TovBarDateNavigator::GridStart() const {
    const TDateTime first = ovMonthStart(FFirstDate);
    // The number of days of the first week that belong to the month before: a month starting three
    // days into the week begins its grid three days earlier. With at most 7 days in front, 31 days
    // still fit the 42 cells.
    int offset = uiDayOfWeekOffset(first);
    // A month that starts on the first day of the week still shows a whole week before it.
    if (offset == 0) offset = 7;
    return first - offset;
}

TDateTime TovBarDateNavigator::GetFirstVisibleDate() const {
    return GridStart();
}

TDateTime TovBarDateNavigator::GetLastVisibleDate() const {
    return GridStart() + 41;
}

TDateTime TovBarDateNavigator::GetLastDate() const {
    return ovMonthEnd(FFirstDate);
}

void TovBarDateNavigator::SetFirstDate(TDateTime AValue) {
    // Any day of the month will do as the argument; a day of the month already shown causes no
    // repaint.
    const TDateTime first = ovMonthStart(AValue);
    if (FFirstDate == first) return;
    FFirstDate = first;
    Invalidate();
}

void TovBarDateNavigator::SetSelFinish(TDateTime AValue) {
    // Moves both ends together, so one day is selected and not a range. FSelStart must be set
    // before the base call, because CheckSelection tests it there.
    FSelStart = AValue;
    TovBarCustomCalendar::SetSelFinish(AValue);
}

void TovBarDateNavigator::CheckSelection() {
    // No date selected ("Clear"): the page stays where it is.
    if (FSelStart == uiNullDate) return;
    // Going back is done in two steps, the second test using the page set by the first. From a
    // March page, 20 February first gives January, whose grid ends by 10 February, so the next
    // line turns to February. 3 February is still visible on the January page, which then stays.
    if (FSelStart < GetFirstVisibleDate()) SetFirstDate(ovAddMonths(ovMonthStart(FSelStart), -1));
    if (FSelStart > GetLastVisibleDate()) SetFirstDate(ovMonthStart(FSelStart));
}

TDateTime TovBarDateNavigator::PosToDateTime(POINT P) const {
    const RECT client = ClientRect();
    if (!uiIsPointInRect(client, P)) return uiNullDate;
    // Must match the origin and steps of DayCellRect, or a click would pick another day than the
    // one drawn under it.
    const int top = DaysTop() + FDaysOfWeekHeight;
    const RECT cells{FSideWidth, top, FSideWidth + 7 * FColWidth, top + 6 * FRowHeight};
    // Tested before dividing, since a point just left of the cells would otherwise round to column
    // 0, and a zero size would divide by zero. Callers read the null date as "not on a day".
    if (!uiIsPointInRect(cells, P) || FColWidth <= 0 || FRowHeight <= 0) return uiNullDate;
    // With columns of 21 and rows of 15 pixels, a point 50 right and 20 down is column 2, row 1,
    // and so GridStart() + 9.
    const int col = (P.x - cells.left) / FColWidth, row = (P.y - cells.top) / FRowHeight;
    return GridStart() + 7 * row + col;
}

// ---- Metrics and regions

void TovBarDateNavigator::CalcMetrics() {
    // Measured on the screen: the window may not exist yet.
    const SIZE zero = ovMeasureText(Font(), "0");
    // Three digits wide, which leaves a two-digit day some room on its sides.
    FColWidth = 3 * zero.cx;
    FSideWidth = 2 * zero.cx;
    FRowHeight = zero.cy + 2;
    FHeaderHeight = zero.cy + 4 + (FStyle != 0 ? 1 : 0);
    FDaysOfWeekHeight = FRowHeight + 1;
    FTodayButtonWidth = ovMeasureText(Font(), uiGetResourceString(ovSBAR_DATETODAY)).cx + FColWidth;
    FClearButtonWidth = ovMeasureText(Font(), uiGetResourceString(ovSBAR_DATECLEAR)).cx + FColWidth;
    const int points = Font()->Size();
    // The button strip follows the font's point size: size 8 gives an offset of 4, buttons 20 high
    // and a strip of 6 + 20 + 4 = 30.
    FButtonsOffset = points / 2;
    FButtonsHeight = MulDiv(points, 5, 2);
    FButtonsRegionHeight = (3 * points) / 4 + FButtonsHeight + FButtonsOffset;
}

SIZE TovBarDateNavigator::CalculatedSize() {
    int ncWidth = 0, ncHeight = 0;
    if (HandleAllocated()) {
        RECT window{}, client{};
        ::GetWindowRect(Handle(), &window);
        ::GetClientRect(Handle(), &client);
        // The client rectangle starts at 0, so its right and bottom are its size. Taking the frame
        // from the live window fits any border; without a window it counts as 0 until CreateWnd
        // sizes again.
        ncWidth = (window.right - window.left) - client.right;
        ncHeight = (window.bottom - window.top) - client.bottom;
    }
    const int width = ncWidth + 2 * FSideWidth + 7 * FColWidth;
    // For style 1 and a digit of 7 by 13 pixels the client area is 2 * 14 + 7 * 21 = 175 wide and
    // 18 + 16 + 6 * 15 + 1 = 125 high, before any button strip.
    int height = ncHeight + FHeaderHeight + (FStyle == 0 ? 1 : 0) + FDaysOfWeekHeight + 6 * FRowHeight + 1;
    if (HasButtons()) height += FButtonsRegionHeight;
    return SIZE{width, height};
}

void TovBarDateNavigator::UpdateSize() {
    // SetBounds brings a WM_SIZE whose handler calls this method again; the flag stops that inner
    // call. The same handler puts back the calculated size when the window is resized from
    // elsewhere.
    if (FSizing) return;
    FSizing = true;
    const SIZE size = CalculatedSize();
    if (Width() != size.cx || Height() != size.cy) SetBounds(Left(), Top(), size.cx, size.cy);
    FSizing = false;
}

RECT TovBarDateNavigator::HeaderRect() const {
    return RECT{0, 0, ClientWidth(), FHeaderHeight};
}

RECT TovBarDateNavigator::PrevArrowRect() const {
    return RECT{1, 1, FSideWidth - 1, FHeaderHeight - 1};
}

RECT TovBarDateNavigator::NextArrowRect() const {
    const int W = ClientWidth();
    return RECT{W - FSideWidth, 1, W - 1 - (FStyle == 0 ? 1 : 0), FHeaderHeight - 1};
}

int TovBarDateNavigator::DaysTop() const {
    return FHeaderHeight + (FStyle == 0 ? 1 : 0);
}

RECT TovBarDateNavigator::TitleRect() const {
    // Starts three digits in, beyond the two-digit side that holds the arrow, so a press can't hit
    // the title and an arrow at once.
    return RECT{FColWidth, 0, ClientWidth() - FColWidth, DaysTop()};
}

RECT TovBarDateNavigator::DayCellRect(int ACol, int ARow) const {
    const int x = FSideWidth + ACol * FColWidth;
    const int y = DaysTop() + FDaysOfWeekHeight + ARow * FRowHeight;
    return RECT{x, y, x + FColWidth, y + FRowHeight};
}

RECT TovBarDateNavigator::TodayButtonRect() const {
    // The empty rectangle holds no point, so a button that is not shown can't be hit either.
    if (!IsPopup || !ShowTodayButton) return RECT{};
    const int W = ClientWidth(), H = ClientHeight();
    const int top = H + FButtonsOffset - FButtonsRegionHeight;
    const int x =
        ShowClearButton ? (W - FTodayButtonWidth - FClearButtonWidth) / 3 : (W - FTodayButtonWidth) / 2;
    return RECT{x, top, x + FTodayButtonWidth, top + FButtonsHeight};
}

RECT TovBarDateNavigator::ClearButtonRect() const {
    if (!IsPopup || !ShowClearButton) return RECT{};
    const int W = ClientWidth(), H = ClientHeight();
    const int top = H + FButtonsOffset - FButtonsRegionHeight;
    const int gap =
        ShowTodayButton ? (W - FTodayButtonWidth - FClearButtonWidth) / 3 : (W - FClearButtonWidth) / 2;
    const int right = W - gap;
    return RECT{right - FClearButtonWidth, top, right, top + FButtonsHeight};
}

// ---- Window

void TovBarDateNavigator::CreateParams(TCreateParams& Params) {
    TovBarCustomCalendar::CreateParams(Params);
    Params.Style |= WS_CLIPCHILDREN;
    // Style 0 gets its sunken edge from Windows; the other styles have theirs painted in
    // DrawNonClient.
    if (FStyle == 0) Params.ExStyle |= WS_EX_CLIENTEDGE;
    if (IsPopup) {
        // A floating window of no form, so it can hang below a toolbar or menu while the combo's edit
        // keeps the keyboard focus.
        Params.Style = WS_POPUP | WS_CLIPCHILDREN | (GetStyle() == 2 ? 0 : WS_DLGFRAME);
        // Both style words are replaced for a popup, not added to, so the client edge set above
        // does not reach it.
        Params.ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
        Params.WndParent = nullptr;
        // Lets Windows keep the screen image behind the popup and put it back on closing, often
        // without a repaint of the windows below.
        Params.WindowClassStyle |= CS_SAVEBITS;
    }
}

void TovBarDateNavigator::TakeEditStyle() {
    TCustomovBarCombo* combo = FCombo.Get();
    // Without a combo or an active link there is no edit to copy from, so the plain window colours
    // are used.
    if (combo != nullptr && combo->GetActiveItemLink() != nullptr) {
        combo->ApplyEditStyleToWindow(this);
    } else {
        SetColor(clWindow);
        Font()->SetColor(clWindowText);
    }
}

void TovBarDateNavigator::PrepareDropDown() {
    // Nothing is lost without a window: CreateWnd takes the edit style itself when the window is
    // made.
    if (!HandleAllocated()) return;
    // The frame was fixed when the window was created, so moving between a flat and a raised look
    // needs a new one; otherwise fonts and colours are enough.
    if (GetStyle() != FCreatedStyle)
        RecreateWnd();
    else
        TakeEditStyle();
}

void TovBarDateNavigator::CreateWnd() {
    if (IsPopup) TakeEditStyle();
    // Kept for PrepareDropDown, which compares it with the style wanted at the next drop-down.
    FCreatedStyle = GetStyle();
    TovBarCustomCalendar::CreateWnd();
    // It behaves as focused (keys passed on by the combo) without taking the focus.
    if (IsPopup) ::DefWindowProc(Handle(), WM_SETFOCUS, 0, 0);
    // The metrics come first because the size is built from them, and both wait for the window so
    // that its real frame is counted.
    CalcMetrics();
    UpdateSize();
}

void TovBarDateNavigator::CMFontChanged(TMessage& Message) {
    TovBarCustomCalendar::CMFontChanged(Message);
    CalcMetrics();
    // Before the window exists only the metrics are renewed; CreateWnd does the sizing later.
    if (HandleAllocated()) UpdateSize();
}

void TovBarDateNavigator::DrawNonClient() {
    const BYTE style = GetStyle();
    if (style == 0 || !HandleAllocated()) return;
    RECT window{}, client{};
    ::GetWindowRect(Handle(), &window);
    ::GetClientRect(Handle(), &client);
    // A window DC starts at the window's corner, so the client area's place in it is the
    // difference of the two screen positions.
    POINT origin{0, 0};
    ::ClientToScreen(Handle(), &origin);
    HDC dc = ::GetWindowDC(Handle());
    if (style == 2) {
        // The flat popup has no dialog frame, so this one-pixel line is its whole border. It fills
        // the strip that WM_NCCALCSIZE takes from the client area.
        RECT frame{0, 0, window.right - window.left, window.bottom - window.top};
        HBRUSH brush = ::CreateSolidBrush(ColorToRGB(clBtnShadow));
        ::FrameRect(dc, &frame, brush);
        ::DeleteObject(brush);
    } else {
        // The extra pixel just around the client area.
        const int x = origin.x - window.left, y = origin.y - window.top;
        RECT edge{x - 1, y - 1, x + client.right + 1, y + client.bottom + 1};
        DrawEdge(dc, &edge, BDR_SUNKENOUTER, BF_RECT);
    }
    ::ReleaseDC(Handle(), dc);
}

void TovBarDateNavigator::WndProc(TMessage& Message) {
    switch (Message.Msg) {
    case WM_ERASEBKGND:
        // Paint fills the whole client area itself; erasing first would only make it flicker.
        Message.Result = 1;
        return;
    case WM_NCCALCSIZE:
        TovBarCustomCalendar::WndProc(Message);
        // After the default handling the rectangle is the client area, and one pixel less on each
        // side leaves room for DrawNonClient. LParam can be read as a RECT in both forms of the
        // message, because NCCALCSIZE_PARAMS begins with one.
        if (FStyle != 0)
            if (auto* r = reinterpret_cast<RECT*>(Message.LParam)) *r = TRect(uiGrowRect(*r, -1, -1));
        return;
    case WM_NCPAINT:
        TovBarCustomCalendar::WndProc(Message);
        DrawNonClient();
        return;
    case WM_SIZE:
        TovBarCustomCalendar::WndProc(Message);
        UpdateSize();
        return;
    case WM_TIMER:
        if (Message.WParam == BackTimer || Message.WParam == ForwardTimer) {
            ArrowTick(Message.WParam);
            return;
        }
        break;
    case WM_MOUSEACTIVATE:
        // A click keeps the keyboard focus in the combo's edit: the drop-down never activates.
        if (IsPopup) {
            Message.Result = MA_NOACTIVATE;
            return;
        }
        break;
    case WM_CANCELMODE:
        CaptureLost();
        break;
    case WM_CAPTURECHANGED:
        // LParam is the window that gets the capture; when that is this window, nothing has been
        // lost.
        if (reinterpret_cast<HWND>(Message.LParam) != Handle()) CaptureLost();
        break;
    default:
        break;
    }
    TovBarCustomCalendar::WndProc(Message);
}

void TovBarDateNavigator::CaptureLost() {
    // Treats the loss as a release at the pointer's present place. MouseUp clears FLeftDown, so a
    // release reported in both ways acts only once.
    if (!FLeftDown) return;
    POINT p{};
    ::GetCursorPos(&p);
    if (HandleAllocated()) ::ScreenToClient(Handle(), &p);
    MouseUp(mbLeft, TShiftState{}, p.x, p.y);
    StopTracking();
}

void TovBarDateNavigator::StopTracking() {
    StopArrowTimer();
    // Closes the list without taking its month: ending the tracking must not turn the page.
    CloseMonthList(false);
    FTodayActive = FTodayPressed = FClearActive = FClearPressed = false;
    FLeftDown = false;
}

// ---- Keyboard

void TovBarDateNavigator::KeyDown(WORD& Key, TShiftState Shift) {
    TovBarCustomCalendar::KeyDown(Key, Shift);
    if (!IsPopup) return;
    if (Key == VK_RETURN) {
        // With the month list open, Enter chooses nothing, as the list is worked by the mouse.
        if (FMonthList == nullptr) DoSelect();
        return;
    }
    // With no day selected the keys start from today.
    const TDateTime base = FSelStart != uiNullDate ? FSelStart : uiDateOf(Date());
    const bool ctrl = Shift.Contains(ssCtrl);
    TDateTime target = uiNullDate;
    switch (Key) {
    case VK_PRIOR:
        target = ovAddMonths(base, -1);
        break;
    case VK_NEXT:
        target = ovAddMonths(base, 1);
        break;
    case VK_HOME:
        // For a day three days into its week, Home goes back 3 days and End goes on 3; with Ctrl
        // they go to the ends of the month.
        target = ctrl ? ovMonthStart(base) : base - uiDayOfWeekOffset(base);
        break;
    case VK_END:
        target = ctrl ? ovMonthEnd(base) : base - uiDayOfWeekOffset(base) + 6;
        break;
    case VK_LEFT:
        target = base - 1;
        break;
    case VK_RIGHT:
        target = base + 1;
        break;
    case VK_UP:
        target = base - 7;
        break;
    case VK_DOWN:
        target = base + 7;
        break;
    default:
        return;
    }
    // Only moves the selection, and the page too when the day leaves the visible weeks; the combo
    // gets the date when Enter calls DoSelect.
    SetSelStart(target);
}

// ---- Mouse

void TovBarDateNavigator::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button != mbLeft) {
        TCustomControl::MouseDown(Button, Shift, X, Y);
        return;
    }
    // Set before the button tests, so MouseUp and CaptureLost also finish a press on Today or
    // Clear.
    FLeftDown = true;
    const POINT p{X, Y};
    if (HasButtons()) {
        if (ShowTodayButton && uiIsPointInRect(TodayButtonRect(), p)) {
            FTodayActive = FTodayPressed = true;
            Invalidate();
            return;
        }
        if (ShowClearButton && uiIsPointInRect(ClearButtonRect(), p)) {
            FClearActive = FClearPressed = true;
            Invalidate();
            return;
        }
        // The rest of the button strip takes no press, neither as a day nor as a title or arrow.
        if (Y >= ClientHeight() - FButtonsRegionHeight) return;
    }
    // Tells after the base call whether the navigator was destroyed during it; its members may not
    // be touched then.
    TWeakLink<TControl> self(this);
    TovBarCustomCalendar::MouseDown(Button, Shift, X, Y);
    if (!self) return;
    if (uiIsPointInRect(TitleRect(), p)) {
        OpenMonthList();
    } else if (uiIsPointInRect(PrevArrowRect(), p) || uiIsPointInRect(NextArrowRect(), p)) {
        const bool back = uiIsPointInRect(PrevArrowRect(), p);
        // The first step comes at once, and the timer adds more while the button is held.
        PageBy(back ? -1 : 1);
        if (FArrowTimer == 0 && HandleAllocated()) {
            FArrowTimer = back ? BackTimer : ForwardTimer;
            ::SetTimer(Handle(), FArrowTimer, ArrowInterval, nullptr);
        }
    }
}

void TovBarDateNavigator::MouseMove(TShiftState Shift, int X, int Y) {
    TovBarCustomCalendar::MouseMove(Shift, X, Y);
    // While an arrow is held only the timer acts, so moving the pointer does not select days.
    if (FArrowTimer != 0) return;
    const POINT p{X, Y};
    if (FMonthList != nullptr) {
        // The list is a window of its own, so the position is passed in screen coordinates.
        POINT screen = p;
        ::ClientToScreen(Handle(), &screen);
        FMonthList->PointerMovedTo(screen);
        return;
    }
    if (FTodayActive || FClearActive) {
        // Refers to the flag of the button that was pressed, which looks pressed only while the
        // pointer is over it.
        bool& pressed = FTodayActive ? FTodayPressed : FClearPressed;
        const bool over = uiIsPointInRect(FTodayActive ? TodayButtonRect() : ClearButtonRect(), p);
        if (pressed != over) {
            pressed = over;
            Invalidate();
        }
        return;
    }
    if (!Shift.Contains(ssLeft) || !MouseCapture()) return;
    if (!uiIsPointInRect(ClientRect(), p)) {
        // Outside the window the old day shows again, as a preview of what a release there would
        // give.
        if (GetSelStart() != FDragDate) SetSelStart(FDragDate);
        return;
    }
    const TDateTime date = PosToDateTime(p);
    // In the margins and the header the last day passed stays selected while dragging.
    if (date != uiNullDate && date != GetSelStart()) SetSelStart(date);
}

void TovBarDateNavigator::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TovBarCustomCalendar::MouseUp(Button, Shift, X, Y);
    if (Button != mbLeft || !FLeftDown) return;
    FLeftDown = false;
    // Taken and cleared at once, so the mark of a double click applies to a single release.
    const bool doubleClick = FDoubleClicked;
    FDoubleClicked = false;
    // Releasing an arrow only ends the paging; the selected day is not touched.
    if (FArrowTimer != 0) {
        StopArrowTimer();
        return;
    }
    if (FMonthList != nullptr) {
        // Only the page changes: the chosen day stays selected.
        CloseMonthList(true);
        return;
    }
    const POINT p{X, Y};
    bool onButton = false;
    TWeakLink<TControl> self(this);
    if (FTodayActive || FClearActive) {
        // Read before the flags are cleared below, since it tells which of the two buttons was
        // pressed.
        const bool today = FTodayActive;
        const bool over = uiIsPointInRect(today ? TodayButtonRect() : ClearButtonRect(), p);
        FTodayActive = FTodayPressed = FClearActive = FClearPressed = false;
        Invalidate();
        // Dragged off the button: nothing happens.
        if (!over) return;
        onButton = true;
        SetSelStart(today ? uiDateOf(Date()) : uiNullDate);
    }
    // The release of a double click makes no further choice; DblClick has already handled the
    // dialog's case.
    if (doubleClick) return;
    // A button counts as a choice by itself, since the pointer is over no day there and Clear
    // chooses the null date.
    if (onButton || (uiIsPointInRect(ClientRect(), p) && PosToDateTime(p) != uiNullDate)) {
        DoSelect();
        return;
    }
    // Released off the days: a drag that ended in a margin gives back the day selected before the
    // press.
    if (self && GetSelStart() != FDragDate) SetSelStart(FDragDate);
}

void TovBarDateNavigator::DblClick() {
    TovBarCustomCalendar::DblClick();
    FDoubleClicked = true;
    if (IsPopup) return;
    // In the dialog a double click on a day is the OK button.
    POINT p{};
    ::GetCursorPos(&p);
    ::ScreenToClient(Handle(), &p);
    if (PosToDateTime(p) == uiNullDate) return;
    if (TCustomForm* form = TControl::GetParentForm()) form->SetModalResult(mrOk);
}

void TovBarDateNavigator::PageBy(int AMonths) {
    SetFirstDate(ovAddMonths(FFirstDate, AMonths));
    // Paints now instead of waiting for the next paint message, so each step shows while the arrow
    // is held.
    Update();
}

void TovBarDateNavigator::ArrowTick(UINT_PTR AId) {
    POINT p{};
    ::GetCursorPos(&p);
    ::ScreenToClient(Handle(), &p);
    // Pages only while the pointer stays on the arrow that was pressed.
    const RECT arrow = AId == BackTimer ? PrevArrowRect() : NextArrowRect();
    // The timer keeps running when the pointer leaves the arrow, so paging goes on once it
    // returns.
    if (uiIsPointInRect(arrow, p)) PageBy(AId == BackTimer ? -1 : 1);
}

void TovBarDateNavigator::StopArrowTimer() {
    if (FArrowTimer == 0) return;
    // A destroyed window has taken its timers with it; then only the id is cleared.
    if (HandleAllocated()) ::KillTimer(Handle(), FArrowTimer);
    FArrowTimer = 0;
}

void TovBarDateNavigator::OpenMonthList() {
    if (FMonthList != nullptr || !HandleAllocated()) return;
    FMonthList = std::make_unique<TAMonthListBox>(this);
    FMonthList->Font()->Assign(Font());
    FMonthList->SetColor(Color());
    // Begins three months before the page: with April shown, the top month is January.
    FMonthList->SetTopDate(ovAddMonths(FFirstDate, -3));
    // Has to come before the list is centred, which uses its width and height.
    FMonthList->UpdateSize();
    const RECT title = TitleRect();
    POINT centre{(title.left + title.right) / 2, (title.top + title.bottom) / 2};
    ::ClientToScreen(Handle(), &centre);
    int left = centre.x - FMonthList->Width() / 2, top = centre.y - FMonthList->Height() / 2;
    // Near a screen edge the list moves inside, so every month in it can be reached.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (::GetMonitorInfo(::MonitorFromPoint(centre, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& work = monitor.rcWork;
        // The left and top edges are applied last, so they win if the list is larger than the work
        // area.
        left = std::max<int>(work.left, std::min<int>(left, work.right - FMonthList->Width()));
        top = std::max<int>(work.top, std::min<int>(top, work.bottom - FMonthList->Height()));
    }
    FMonthList->SetBounds(left, top, FMonthList->Width(), FMonthList->Height());
    FMonthList->HandleNeeded();
    ::SetWindowPos(FMonthList->Handle(), HWND_TOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void TovBarDateNavigator::CloseMonthList(bool ATakeMonth) {
    if (FMonthList == nullptr) return;
    // Read before the list is destroyed. The null date means no month was chosen, and the page
    // stays.
    const TDateTime month = FMonthList->ChosenMonth();
    FMonthList.reset();
    if (ATakeMonth && month != uiNullDate) SetFirstDate(month);
}

// ---- Painting

void TovBarDateNavigator::Paint() {
    TCanvas* canvas = Canvas();
    canvas->SetFont(Font());
    const RECT client = ClientRect();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(client);
    HDC dc = canvas->Handle();
    DrawHeader(dc, client);
    DrawWeekDays(dc);
    DrawDays(dc);
    if (HasButtons()) DrawButtons(dc, client);
}

namespace bar_date_navigator_detail {

void TextCentred(TCanvas* ACanvas, const RECT& R, const std::string& AText, TColor AColor) {
    ACanvas->Font()->SetColor(AColor);
    // A clear brush keeps the text from painting a box over the cell behind it; it is made solid
    // again at the end for the fills that follow.
    ACanvas->Brush()->SetStyle(bsClear);
    const SIZE size = ACanvas->TextExtent(AText);
    // Half of the free space goes in front: a 14-pixel text in a 21-pixel cell starts 3 pixels in.
    ACanvas->TextRect(R, R.left + (R.right - R.left - size.cx) / 2, R.top + (R.bottom - R.top - size.cy) / 2,
                      AText);
    ACanvas->Brush()->SetStyle(bsSolid);
}

void HorizontalLine(TCanvas* ACanvas, int ALeft, int ARight, int Y, TColor AColor) {
    // Leaves its colour in the brush, so a caller has to set its own before the next fill.
    ACanvas->Brush()->SetColor(AColor);
    ACanvas->FillRect(RECT{ALeft, Y, ARight, Y + 1});
}

} // namespace bar_date_navigator_detail

void TovBarDateNavigator::DrawHeader(HDC, const RECT& AClient) {
    TCanvas* canvas = Canvas();
    const RECT header = HeaderRect();
    TovBarPainter* painter = Painter();
    canvas->Brush()->SetColor(painter != nullptr ? painter->DateNavigatorGetHeaderColor() : clBtnFace);
    canvas->FillRect(header);
    HorizontalLine(canvas, header.left, header.right, header.bottom - 1, clBtnShadow);
    // The arrows are about half the header high, made odd so that the tip lies on a middle row: a
    // header of 18 gives h = 9, rows 4 to 12 and the tip on row 8, 4 pixels out.
    int h = FHeaderHeight / 2;
    if (h % 2 == 0) ++h;
    const int cy = (FHeaderHeight - 1) / 2;
    canvas->Brush()->SetColor(clBtnText);
    canvas->Pen()->SetColor(clBtnText);
    const int prevX = FSideWidth - 2, nextX = AClient.right - FSideWidth + 1;
    canvas->Polygon({POINT{prevX, cy - h / 2}, POINT{prevX, cy + h / 2}, POINT{prevX - h / 2, cy}});
    canvas->Polygon({POINT{nextX, cy - h / 2}, POINT{nextX, cy + h / 2}, POINT{nextX + h / 2, cy}});
    RECT title = header;
    title.bottom -= 1;
    TextCentred(canvas, title, ovMonthTitle(FFirstDate), clBtnText);
}

void TovBarDateNavigator::DrawWeekDays(HDC) {
    TCanvas* canvas = Canvas();
    const int top = DaysTop();
    // One blank pixel row stays between this line and the first week, as the weekday strip is one
    // pixel higher than a row.
    HorizontalLine(canvas, FSideWidth, ClientWidth() - FSideWidth, top + FDaysOfWeekHeight - 2, clBtnShadow);
    const int first = uiGetStartOfWeek();
    for (int i = 0; i < 7; ++i) {
        std::string name;
        // The order of the names must agree with the offset used in GridStart, or they would stand
        // over the wrong days.
        uiGetDayOfWeekName(uiShiftDayOfWeek(first, i), static_cast<BYTE>(Font()->Charset()), name);
        const int x = FSideWidth + i * FColWidth;
        TextCentred(canvas, RECT{x, top, x + FColWidth, top + FRowHeight}, name, clBtnText);
    }
}

void TovBarDateNavigator::DrawDays(HDC) {
    TCanvas* canvas = Canvas();
    const TDateTime start = GridStart(), today = uiDateOf(Date());
    const TDateTime selStart = GetSelStart(), selFinish = GetSelFinish();
    const BYTE style = GetStyle();
    TColor selectedBack = FStyle == 0 ? clHighlight : clBtnFace;
    if (style == 2) {
        TCustomovBarCombo* combo = FCombo.Get();
        TovBarManager* manager = combo != nullptr ? combo->BarManager() : nullptr;
        if (manager != nullptr) selectedBack = manager->FlatToolbarSelColor();
    }
    WORD year = 0, month = 0, day = 0;
    DecodeDate(FFirstDate, year, month, day);
    for (int col = 0; col < 7; ++col)
        for (int row = 0; row < 6; ++row) {
            // The same count as in PosToDateTime, so the day drawn in a cell is the day a click
            // there selects.
            const TDateTime date = start + 7 * row + col;
            RECT cell = DayCellRect(col, row);
            if (date == today) {
                canvas->Brush()->SetColor(clMaroon);
                canvas->FrameRect(cell);
                // The cell is made smaller so that the fill below leaves the frame of today
                // visible.
                cell = TRect(uiGrowRect(cell, -1, -1));
            }
            // A null start means nothing is selected, so no cell may be marked then.
            const bool selected = selStart != uiNullDate && date >= selStart && date <= selFinish;
            canvas->Brush()->SetColor(selected ? selectedBack : Color());
            canvas->FillRect(cell);
            WORD y = 0, m = 0, d = 0;
            DecodeDate(date, y, m, d);
            // Comparing the month alone is enough: 42 days can't reach the same month of another
            // year.
            TColor text = m == month ? clWindowText : clGrayText;
            if (selected) text = style == 2 ? clWindowText : clHighlightText;
            TextCentred(canvas, cell, std::to_string(d), text);
        }
}

void TovBarDateNavigator::DrawButtons(HDC DC, const RECT& AClient) {
    TCanvas* canvas = Canvas();
    // Drawn at the top of the strip, the same height from which MouseDown stops taking presses for
    // the calendar.
    HorizontalLine(canvas, FSideWidth, AClient.right - FSideWidth, AClient.bottom - FButtonsRegionHeight,
                   clBtnShadow);
    if (ShowTodayButton)
        DrawButton(DC, TodayButtonRect(), TodayPressed(), uiGetResourceString(ovSBAR_DATETODAY));
    if (ShowClearButton)
        DrawButton(DC, ClearButtonRect(), ClearPressed(), uiGetResourceString(ovSBAR_DATECLEAR));
}

void TovBarDateNavigator::DrawButton(HDC, const RECT& R, bool APressed, const std::string& ACaption) {
    TCanvas* canvas = Canvas();
    canvas->Font()->SetColor(clBtnText);
    canvas->Brush()->SetStyle(bsClear);
    // The painter writes on the DC itself: the navigator's font must be selected into it first.
    canvas->RequiredState(TCanvasState{csHandleValid, csFontValid, csBrushValid});
    HDC dc = canvas->Handle();
    if (TovBarPainter* painter = Painter()) {
        painter->DateNavigatorDrawButton(dc, APressed, ACaption, TRect(R));
    } else {
        // DrawFrameControl wants a writable rectangle, so it gets a copy and the caption is
        // centred in the original.
        RECT r = R;
        DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (APressed ? DFCS_PUSHED : 0));
        TextCentred(canvas, R, ACaption, clBtnText);
    }
    // The next button or page is filled with this brush, which has to be solid again for that.
    canvas->Brush()->SetStyle(bsSolid);
}
