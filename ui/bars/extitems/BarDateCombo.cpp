/*
 * Sends each change of the date through SetText, which parses, clamps and formats the value before
 * the base class gets it. FInternalUpdate tells that path whether the change comes from the item's
 * own upkeep; any other change turns DateOnStart to bdsCustom. For the drop-down, DropDown loads
 * the navigator with the current date, and DropDownSelected carries the chosen day back through
 * SetDate.
 */
#include "ui/bars/extitems/BarDateCombo.h"

#include "platform/rtl/DateTimeFormat.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/extitems/BarDateNavigator.h"
#include "ui/bars/extitems/DateComboDialog.h"
#include "ui/core/dates/CalendarTable.h"
#include "ui/core/dates/DateText.h"
#include "ui/core/dates/DateUtils.h"

#include <algorithm>

namespace bar_date_combo_detail {

// Counts the internal updates, during which a new text keeps DateOnStart.
class TInternalUpdate {
public:
    explicit TInternalUpdate(int& ACount) : FCount(ACount) { ++FCount; }
    ~TInternalUpdate() { --FCount; }
    TInternalUpdate(const TInternalUpdate&) = delete;
    TInternalUpdate& operator=(const TInternalUpdate&) = delete;

private:
    int& FCount;
};

} // namespace bar_date_combo_detail

using namespace bar_date_combo_detail;

TovBarDateCombo::TovBarDateCombo(TComponent* AOwner) : TCustomovBarCombo(AOwner) {
    SetOwnGlyph("OVBARDATECOMBO");
    {
        // Without the raised count SetText would turn DateOnStart from bdsToday to bdsCustom, and
        // Loaded would keep this day instead of taking the current one.
        TInternalUpdate update(FInternalUpdate);
        SetDate(uiDateOf(::Date()));
    }
    FNavigator = std::make_unique<TovBarDateNavigator>(nullptr);
    FNavigator->SetCombo(this);
    FNavigator->IsPopup = true;
    // Turned on at the end, so the initial text has no weekday until the date is next set (at load).
    FShowDayText = true;
}

TovBarDateCombo::~TovBarDateCombo() {
    // reset clears the pointer before it destroys the navigator, so a GetDropDownWindow or CloseUp
    // call made meanwhile finds null.
    FNavigator.reset();
}

void TovBarDateCombo::Loaded() {
    ApplyDateOnStart();
    TCustomovBarCombo::Loaded();
}

// ---- The date text

std::string TovBarDateCombo::DateText(TDateTime ADate) const {
    if (ADate == uiNullDate) return {};
    std::string text;
    uiDateTimeToText(false, false, text, ADate);
    return FShowDayText ? FormatDateTime("ddd ", ADate) + text : text;
}

TDateTime TovBarDateCombo::ParseDateText(const std::string& AText) {
    std::string text = AText;
    // Runs whatever ShowDayText says, so both forms can be read: with "Mon" among the names, "Mon
    // 3/4/2024" becomes "3/4/2024".
    for (const std::string& day : FormatSettings.ShortDayNames)
        if (text.find(day + " ") != std::string::npos) {
            text.erase(0, text.find(' ') + 1);
            break;
        }
    return uiTextToDateTime(text);
}

TDateTime TovBarDateCombo::Clamp(TDateTime AValue) const {
    if (!RangeActive()) return AValue;
    return std::min(FMaxDate, std::max(FMinDate, AValue));
}

void TovBarDateCombo::SetDate(TDateTime AValue) {
    SetText(DateText(Clamp(AValue)));
}

void TovBarDateCombo::SetDateInternally(TDateTime AValue) {
    TInternalUpdate update(FInternalUpdate);
    SetDate(AValue);
}

void TovBarDateCombo::SetText(const std::string& AValue) {
    const std::string text = DateText(Clamp(ParseDateText(AValue)));
    // Outside an internal update the text counts as set by hand, which also makes IsTextStored
    // true.
    if (FInternalUpdate == 0) FDateOnStart = bdsCustom;
    TCustomovBarCombo::SetText(text);
}

// ---- Properties

void TovBarDateCombo::SetDateOnStart(TovBarDateOnStart AValue) {
    FDateOnStart = AValue;
    ApplyDateOnStart();
}

void TovBarDateCombo::ApplyDateOnStart() {
    switch (FDateOnStart) {
    case bdsToday:
        SetDateInternally(uiDateOf(::Date()));
        break;
    case bdsNullDate:
        SetDateInternally(uiNullDate);
        break;
    case bdsCustom:
        // Keeps the date but writes it again, so the text takes on the present range and weekday
        // setting.
        SetDateInternally(Date());
        break;
    }
}

void TovBarDateCombo::SetMinDate(TDateTime AValue) {
    // While MaxDate is still 0, a positive MinDate is cut to 0 and the call returns, so MaxDate
    // has to be set first.
    const TDateTime value = std::min(AValue, FMaxDate);
    if (value == FMinDate) return;
    FMinDate = value;
    RangeChanged();
}

void TovBarDateCombo::SetMaxDate(TDateTime AValue) {
    const TDateTime value = std::max(AValue, FMinDate);
    if (value == FMaxDate) return;
    FMaxDate = value;
    RangeChanged();
}

void TovBarDateCombo::RangeChanged() {
    const TDateTime date = Date();
    // A date already in the range is left alone. One that is moved goes through the plain SetDate
    // and so counts as set by hand.
    if (date != Clamp(date)) SetDate(Clamp(date));
}

void TovBarDateCombo::SetShowDayText(bool AValue) {
    if (FShowDayText == AValue) return;
    FShowDayText = AValue;
    // Date() can still read the old text, since ParseDateText accepts it with or without the
    // weekday.
    SetDateInternally(Date());
}

// ---- Drop-down

bool TovBarDateCombo::CheckKeyForDropDownWindow(WORD AKey, TShiftState AShift) {
    // Enter goes to the drop-down as well, where the navigator's KeyDown takes it as the choice of
    // the selected day.
    return TCustomovBarCombo::CheckKeyForDropDownWindow(AKey, AShift) || AKey == VK_RETURN;
}

HWND TovBarDateCombo::GetDropDownWindow() {
    HWND window = TCustomovBarCombo::GetDropDownWindow();
    if (window != nullptr || FNavigator == nullptr) return window;
    FNavigator->HandleNeeded();
    return FNavigator->Handle();
}

void TovBarDateCombo::DropDown(int X, int Y) {
    TDateTime date = Date();
    if (date == uiNullDate) date = uiDateOf(::Date());
    TovBarDateNavigator* navigator = FNavigator.get();
    // The look follows the bar that shows the combo now (flat or not, its edit font and colours).
    navigator->PrepareDropDown();
    navigator->ShowTodayButton = ShowTodayButton;
    navigator->ShowClearButton = ShowClearButton;
    // The page needs its own call: SetSelStart turns it only for a day outside the six visible
    // weeks, so 1 April would stay on an open March page.
    navigator->SetFirstDate(date);
    navigator->SetSelStart(date);
    navigator->OnSelect = TNotifyEvent(this, &TovBarDateCombo::DropDownSelected);
    navigator->HandleNeeded();
    navigator->UpdateSize();
    TCustomovBarCombo::DropDown(X, Y);
}

void TovBarDateCombo::DropDownSelected(TObject*) {
    const TDateTime date = FNavigator->GetSelStart();
    if (TovBarItemLink* link = GetActiveItemLink(); link != nullptr && link->Control() != nullptr) {
        link->GetSourceItemLink()->MarkAsRecentlyUsed(true);
        TovBarManager::CloseActiveBarControl();
    }
    SetDate(date);
}

void TovBarDateCombo::CloseUp() {
    TovBarDateNavigator* navigator = FNavigator.get();
    if (navigator != nullptr && navigator->HandleAllocated() && ::IsWindowVisible(navigator->Handle())) {
        // Releasing the capture sends WM_CAPTURECHANGED at once, which ends a press still under
        // way; StopTracking then clears what is left.
        if (::GetCapture() == navigator->Handle()) ::ReleaseCapture();
        navigator->StopTracking();
    }
    TCustomovBarCombo::CloseUp();
}

// ---- Click

void TovBarDateCombo::DoClick() {
    TCustomovBarCombo::DoClick();
    if (OnClick() || ReadOnly) return;
    ovRunDateComboDialog(this);
}
