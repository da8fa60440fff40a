/*
 * Builds the modal date dialog in code, runs it and writes the result back to the combo. The
 * edit's text is the value that counts: the navigator and the Today and Clear buttons write into
 * it, and a typed date moves the navigator's selection in return. The text is copied out as the
 * form closes, because the form and its controls are gone once the run returns.
 */
#include "ui/bars/extitems/DateComboDialog.h"

#include "platform/rtl/Numerics.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/DialogFormRun.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarStrings.h"
#include "ui/bars/extitems/BarDateCombo.h"
#include "ui/bars/extitems/BarDateNavigator.h"
#include "ui/bars/extitems/ComboDropDownSupport.h"
#include "ui/core/dates/CalendarTable.h"
#include "ui/core/dates/DateUtils.h"

bool ovRunDateComboDialog(TovBarDateCombo* ACombo) {
    if (ACombo == nullptr) return false;
    TForm* form = TCustomForm::New<TForm>(nullptr);
    form->SetBorderStyle(bsDialog);
    form->SetCaption(uiGetResourceString(ovSBAR_DATEDIALOGCAPTION));
    if (TovBarManager* manager = ACombo->BarManager()) form->Font()->Assign(manager->Font());
    form->SetPosition(poScreenCenter);

    auto* edit = new TEdit(form);
    edit->SetParent(form);
    auto* navigator = new TovBarDateNavigator(form);
    navigator->SetStyle(0);
    navigator->SetCombo(ACombo);
    navigator->SetParent(form);
    navigator->SetVisible(true);
    navigator->HandleNeeded();
    // Settles the navigator's size before the layout below is derived from it.
    navigator->UpdateSize();

    // The edit and the page follow each other: a typed date selects its day, a chosen day is written.
    edit->OnChange = TNotifyEvent(
        [edit, navigator](TObject*) {
            const std::string text = edit->Text();
            const TDateTime date = TovBarDateCombo::ParseDateText(text);
            // Half-typed text that parses to uiNullDate leaves the selection alone; only an empty
            // edit passes that value on.
            if (!text.empty() && date == uiNullDate) return;
            navigator->SetSelStart(date);
        },
        navigator);
    navigator->OnSelect = TNotifyEvent(
        [edit, navigator, ACombo](TObject*) { edit->SetText(ACombo->DateText(navigator->GetSelStart())); },
        navigator);

    TButton* ok = ovAddDialogButton(form, ovSBAR_DIALOGOK, mrOk);
    ok->SetDefault(true);
    TButton* cancel = ovAddDialogButton(form, ovSBAR_DIALOGCANCEL, mrCancel);
    cancel->SetCancel(true);
    // Sets both sides itself, so the text is right whether or not SetSelStart raises OnSelect.
    auto choose = [edit, navigator, ACombo](TDateTime ADate) {
        navigator->SetSelStart(ADate);
        edit->SetText(ACombo->DateText(ADate));
    };
    TButton* today = nullptr;
    TButton* clear = nullptr;
    if (ACombo->ShowTodayButton) {
        // mrNone keeps the dialog open after the click.
        today = ovAddDialogButton(form, ovSBAR_DATETODAY, mrNone);
        today->SetTag(1);
        today->OnClick = TNotifyEvent([choose](TObject*) { choose(uiDateOf(::Date())); }, today);
    }
    if (ACombo->ShowClearButton) {
        clear = ovAddDialogButton(form, ovSBAR_DATECLEAR, mrNone);
        clear->SetTag(2);
        clear->OnClick = TNotifyEvent([choose](TObject*) { choose(uiNullDate); }, clear);
    }

    // With ButtonsHeight 24 and TodayButtonWidth 60 the gap f is 6, a button is 90 by 28, and the
    // client width is the navigator's plus 90 + 18: three gaps, at the left, between the columns
    // and at the right.
    const int f = navigator->ButtonsHeight() / 4;
    const int w = MulDiv(navigator->TodayButtonWidth(), 3, 2);
    const int h = MulDiv(navigator->ButtonsHeight(), 7, 6);
    const int clientWidth = navigator->Width() + w + 3 * f;
    const int clientHeight = edit->Height() + navigator->Height() + 3 * f;
    form->SetClientSize(clientWidth, clientHeight);
    edit->SetBounds(f, f, navigator->Width(), edit->Height());
    navigator->SetBounds(f, edit->Top() + edit->Height() + f, navigator->Width(), navigator->Height());
    const int column = edit->Left() + edit->Width() + f;
    ok->SetBounds(column, f, w, h);
    cancel->SetBounds(column, ok->Top() + h + f, w, h);
    // Counted up from the bottom edge, so Today keeps its place when Clear is not offered.
    if (today != nullptr) today->SetBounds(column, clientHeight - 2 * f - 2 * h, w, h);
    if (clear != nullptr) clear->SetBounds(column, clientHeight - f - h, w, h);

    // Set after the handlers are attached, so the change can reach the navigator.
    edit->SetText(ACombo->DateText(ACombo->Date()));
    form->SetActiveControl(edit);
    std::string chosen;
    form->OnClose = [edit, &chosen](TObject*, TCloseAction&) { chosen = edit->Text(); };
    if (RunDialogFormAndFree(form) != mrOk) return false;
    ACombo->SetDate(TovBarDateCombo::ParseDateText(chosen));
    return true;
}
