// Date combo for bars: an edit holding a date, with the date navigator as its drop-down. Typed dates
// may start with a weekday name; an optional min/max range is enforced; with no click handler, clicking
// opens a date dialog. Only the text is stored: Date parses it and setting Date rewrites it.
#pragma once

#include "platform/rtl/DateTime.h"
#include "ui/bars/BarEditItems.h"

#include <memory>
#include <string>

class TovBarDateNavigator;

enum TovBarDateOnStart { bdsToday, bdsNullDate, bdsCustom };

class TovBarDateCombo : public TCustomovBarCombo {
public:
    explicit TovBarDateCombo(TComponent* AOwner);
    ~TovBarDateCombo() override;
    void Loaded() override;

    // The date of the text; the null date for an empty text or one that is no date.
    TDateTime Date() const { return ParseDateText(GetText()); }
    // The text becomes the date text of the value kept in the range.
    void SetDate(TDateTime AValue);
    TovBarDateOnStart DateOnStart() const { return FDateOnStart; }
    void SetDateOnStart(TovBarDateOnStart AValue);
    // MinDate = MaxDate = 0: no range. MinDate never goes above MaxDate, nor MaxDate below MinDate.
    TDateTime MinDate() const { return FMinDate; }
    void SetMinDate(TDateTime AValue);
    TDateTime MaxDate() const { return FMaxDate; }
    void SetMaxDate(TDateTime AValue);
    bool ShowTodayButton = true;
    bool ShowClearButton = true;
    bool ShowDayText() const { return FShowDayText; }
    void SetShowDayText(bool AValue);
    // Stored with the item only when the date was set by hand.
    bool IsTextStored() const { return FDateOnStart == bdsCustom; }

    // The text is read as a date, kept in the range and written again.
    void SetText(const std::string& AValue) override;
    bool CheckKeyForDropDownWindow(WORD AKey, TShiftState AShift) override;
    HWND GetDropDownWindow() override;
    void DropDown(int X, int Y) override;
    void CloseUp() override;
    void DoClick() override;

    // ---- The date text
    // Empty for the null date; with ShowDayText the short day name and a blank first.
    std::string DateText(TDateTime ADate) const;
    // A leading short day name is skipped; a text that is no date gives the null date.
    static TDateTime ParseDateText(const std::string& AText);
    // The value kept in the range (unchanged without one, so the null date stays null).
    TDateTime Clamp(TDateTime AValue) const;
    bool RangeActive() const { return FMinDate != 0 || FMaxDate != 0; }

    // The drop-down navigator (owned by the item).
    TovBarDateNavigator* Navigator() const { return FNavigator.get(); }

private:
    void ApplyDateOnStart();
    void SetDateInternally(TDateTime AValue);
    void RangeChanged();
    void DropDownSelected(TObject* ASender);

    TovBarDateOnStart FDateOnStart = bdsToday;
    TDateTime FMinDate = 0;
    TDateTime FMaxDate = 0;
    bool FShowDayText = false;
    int FInternalUpdate = 0;
    std::unique_ptr<TovBarDateNavigator> FNavigator;
};
