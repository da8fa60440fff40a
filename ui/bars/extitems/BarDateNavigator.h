// The one-month calendar of the date combo: a selection model that follows the mouse
// (TovBarCustomCalendar), and the month page itself (TovBarDateNavigator) with its header, week-day row,
// six weeks of days, the month list over its title, arrows that page while held, and the optional
// "Today" and "Clear" buttons of the drop-down. It serves both as the combo's drop-down window and inside
// the combo's "Select the date" dialog. Dates are whole days; uiNullDate means no date.
#pragma once

#include "platform/rtl/DateTime.h"
#include "platform/rtl/WeakLink.h"
#include "platform/vcl/CustomControl.h"

#include <memory>
#include <string>

class TCustomovBarCombo;
class TAMonthListBox;
class TovBarPainter;

class TovBarCustomCalendar : public TCustomControl {
public:
    explicit TovBarCustomCalendar(TComponent* AOwner);

    // Look: 0 as in a dialog, 1 as a drop-down (default). Changing it recreates the window.
    BYTE Style() const { return FStyle; }
    void SetStyle(BYTE AValue);
    TDateTime DragDate() const { return FDragDate; }
    TDateTime FirstDate() const { return FFirstDate; }
    TDateTime SelStart() const { return FSelStart; }
    TDateTime SelFinish() const { return FSelFinish; }

    virtual BYTE GetStyle() const { return FStyle; }
    virtual TDateTime GetFirstVisibleDate() const { return FFirstDate; }
    virtual TDateTime GetLastVisibleDate() const { return GetLastDate(); }
    virtual TDateTime GetLastDate() const = 0;
    // The earlier end of the selection, and the later one.
    virtual TDateTime GetSelStart() const;
    virtual TDateTime GetSelFinish() const;
    virtual void SetFirstDate(TDateTime AValue);
    virtual void SetSelStart(TDateTime AValue);
    virtual void SetSelFinish(TDateTime AValue);
    virtual void CheckSelection() = 0;
    // The date under a client point; uiNullDate where there is none.
    virtual TDateTime PosToDateTime(POINT P) const = 0;

    // Run when a date is chosen (by the date combo, or the dialog).
    TNotifyEvent OnSelect;

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DoSelect() { OnSelect(this); }

    TDateTime FDragDate;
    TDateTime FFirstDate;
    TDateTime FSelStart;
    TDateTime FSelFinish;
    BYTE FStyle = 1;
};

class TovBarDateNavigator : public TovBarCustomCalendar {
public:
    explicit TovBarDateNavigator(TComponent* AOwner);
    ~TovBarDateNavigator() override;

    // The combo that shows this navigator (its edit font and colours, its painter).
    TCustomovBarCombo* Combo() const { return FCombo.Get(); }
    void SetCombo(TCustomovBarCombo* AValue) { FCombo = AValue; }
    // Used as the combo's drop-down window.
    bool IsPopup = false;
    bool ShowTodayButton = true;
    bool ShowClearButton = false;

    // Style 1 reads as 2 where the painter draws drop-downs flat.
    BYTE GetStyle() const override;
    TDateTime GetFirstVisibleDate() const override;
    TDateTime GetLastVisibleDate() const override;
    TDateTime GetLastDate() const override;
    // Kept on the first day of its month.
    void SetFirstDate(TDateTime AValue) override;
    // The selection is always one day.
    void SetSelFinish(TDateTime AValue) override;
    void CheckSelection() override;
    TDateTime PosToDateTime(POINT P) const override;

    // ---- Metrics (pixels), from the font
    int ColWidth() const { return FColWidth; }
    int SideWidth() const { return FSideWidth; }
    int RowHeight() const { return FRowHeight; }
    int HeaderHeight() const { return FHeaderHeight; }
    int DaysOfWeekHeight() const { return FDaysOfWeekHeight; }
    int TodayButtonWidth() const { return FTodayButtonWidth; }
    int ClearButtonWidth() const { return FClearButtonWidth; }
    int ButtonsOffset() const { return FButtonsOffset; }
    int ButtonsHeight() const { return FButtonsHeight; }
    int ButtonsRegionHeight() const { return FButtonsRegionHeight; }
    // The window size the metrics ask for.
    SIZE CalculatedSize();
    // Takes the calculated size (after a font or button change).
    void UpdateSize();

    // ---- Regions in client coordinates
    RECT HeaderRect() const;
    RECT PrevArrowRect() const;
    RECT NextArrowRect() const;
    RECT TitleRect() const;
    int DaysTop() const;
    RECT DayCellRect(int ACol, int ARow) const;
    bool HasButtons() const { return IsPopup && (ShowTodayButton || ShowClearButton); }
    RECT TodayButtonRect() const;
    RECT ClearButtonRect() const;

    // ---- State while the mouse is held
    TAMonthListBox* MonthList() const { return FMonthList.get(); }
    // The arrow that pages while held (1 back, 2 forward; 0 none).
    UINT_PTR ArrowTimer() const { return FArrowTimer; }
    bool TodayPressed() const { return FTodayActive && FTodayPressed; }
    bool ClearPressed() const { return FClearActive && FClearPressed; }
    // Stops whatever the held mouse started: the arrow timer, the month list, the buttons.
    void StopTracking();
    // Painter to draw with: the active combo control's if any, otherwise the manager's, otherwise null.
    TovBarPainter* Painter() const;
    // Readies the drop-down for the bar that shows the combo now: its window is made again only when
    // the look (flat or not) changed; the edit's font and colours are taken again.
    void PrepareDropDown();

    static constexpr UINT ArrowInterval = 170;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void WndProc(TMessage& Message) override;
    void Paint() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DblClick() override;
    void CMFontChanged(TMessage& Message) override;

private:
    void CalcMetrics();
    void TakeEditStyle();
    TDateTime GridStart() const;
    void PageBy(int AMonths);
    void OpenMonthList();
    void CloseMonthList(bool ATakeMonth);
    void StopArrowTimer();
    void ArrowTick(UINT_PTR AId);
    void DrawHeader(HDC DC, const RECT& AClient);
    void DrawWeekDays(HDC DC);
    void DrawDays(HDC DC);
    void DrawButtons(HDC DC, const RECT& AClient);
    void DrawButton(HDC DC, const RECT& R, bool APressed, const std::string& ACaption);
    void DrawNonClient();
    void CaptureLost();

    TWeakLink<TCustomovBarCombo> FCombo;
    std::unique_ptr<TAMonthListBox> FMonthList;
    UINT_PTR FArrowTimer = 0;
    bool FTodayActive = false, FTodayPressed = false;
    bool FClearActive = false, FClearPressed = false;
    bool FLeftDown = false;
    bool FDoubleClicked = false;
    bool FSizing = false;
    BYTE FCreatedStyle = 1;
    int FColWidth = 0, FSideWidth = 0, FRowHeight = 0, FHeaderHeight = 0, FDaysOfWeekHeight = 0;
    int FTodayButtonWidth = 0, FClearButtonWidth = 0;
    int FButtonsOffset = 0, FButtonsHeight = 0, FButtonsRegionHeight = 0;
};
