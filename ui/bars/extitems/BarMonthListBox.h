// TAMonthListBox: the seven-month pick list the date navigator pops up over its title while the left
// button is held there. The month under the pointer is the chosen one; held above or below the list it
// scrolls, the faster the farther the pointer is.
#pragma once

#include "platform/rtl/DateTime.h"
#include "platform/vcl/CustomControl.h"

class TovBarDateNavigator;

class TAMonthListBox : public TCustomControl {
public:
    explicit TAMonthListBox(TovBarDateNavigator* ANavigator);
    ~TAMonthListBox() override;

    static constexpr int RowCount = 7;

    // The first listed month (day 1); null until the navigator sets it.
    TDateTime TopDate() const { return FTopDate; }
    void SetTopDate(TDateTime AValue);
    int RowHeight() const { return FRowHeight; }
    // The row under the pointer (-1: none).
    int HotRow() const { return FHotRow; }
    // The month of the row under the pointer; null when there is none.
    TDateTime ChosenMonth() const;
    // The month shown in a row: TopDate moved by ARow months.
    TDateTime RowMonth(int ARow) const;
    // Size from the navigator's metrics.
    void UpdateSize();
    // The pointer moved while the navigator holds the mouse (a screen point).
    void PointerMovedTo(POINT AScreen);
    // The identifier of the scrolling timer that runs (0: none); 1..4 scroll up, 6..9 down.
    UINT_PTR ScrollTimer() const { return FTimerId; }
    // The scroll interval of a speed (1..4).
    static UINT ScrollInterval(int ASpeed);

protected:
    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;
    void Paint() override;

private:
    void StartScrolling(UINT_PTR AId);
    void StopScrolling();

    TovBarDateNavigator* FNavigator;
    TDateTime FTopDate;
    int FHotRow = -1;
    int FRowHeight = 16;
    UINT_PTR FTimerId = 0;
};
