/*
 * Builds a small modal dialog that asks for an e-mail address and closes with OK only when the
 * address passes the check. The caller reads Address after ShowModal answers mrOk; a refusal goes
 * to OnRefused when the caller has set it.
 */
#include "source/cd/CddbEmailForm.h"

#include "cd/CddbText.h"
#include "platform/rtl/ComponentLoading.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Label.h"
#include "source/dialogs/DialogSupport.h"

TCddbEmailForm::TCddbEmailForm(TComponent* AOwner) : TForm(AOwner) {
    TComponentLoading loading(this);
    SetName("CddbEmailForm");
    SetUpDialogForm(*this, "CD Database E-mail Address", 360, 176);
    LabelWhy = PlaceControl<TLabel>(this, this, "LabelWhy", 12, 10, 336, 86);
    LabelWhy->SetAutoSize(false);
    LabelWhy->SetWordWrap(true);
    LabelWhy->SetCaption(CddbEmailWhy);
    EditEmail = PlaceControl<TEdit>(this, this, "EditEmail", 144, 110, 204, 21);
    LabelEmail = AddLabel(this, this, "Your &e-mail address:", 12, 113, EditEmail);
    LabelEmail->SetName("LabelEmail");
    ButtonOK = AddDialogButton(this, this, "OK", 192, 144);
    ButtonOK->SetName("ButtonOK");
    ButtonOK->SetDefault(true);
    // OK goes through the check in ButtonOKClick, while Cancel is given mrCancel and needs no
    // handler.
    ButtonOK->OnClick = TNotifyEvent([this](TObject* s) { ButtonOKClick(s); }, this);
    ButtonCancel = AddDialogButton(this, this, "Cancel", 273, 144, mrCancel);
    ButtonCancel->SetName("ButtonCancel");
    SetActiveControl(EditEmail);
    OnShow = TNotifyEvent([this](TObject* s) { FormShow(s); }, this);
}

std::string TCddbEmailForm::Address() const {
    return Trim(EditEmail->Text());
}

void TCddbEmailForm::FormShow(TObject*) {
    ApplyDialogFont(this);
}

void TCddbEmailForm::ButtonOKClick(TObject*) {
    // Address trims the text, so the check sees the same string the caller will read. Only an
    // empty problem sets the modal result, and without one the dialog stays open.
    const std::string problem = CddbEmailProblem(Address());
    if (problem.empty()) {
        SetModalResult(mrOk);
        return;
    }
    // The dialog stays, the address typed kept for mending.
    if (EditEmail->CanFocus()) EditEmail->SetFocus();
    // With the whole text selected, typing replaces it.
    EditEmail->SelectAll();
    if (OnRefused)
        OnRefused(problem);
    else
        Application()->MessageBox(problem, Application()->Title(), MB_OK | MB_ICONERROR);
}
