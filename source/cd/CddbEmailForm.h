// TCddbEmailForm: "CD Database E-mail Address" — asks the user, at the first lookup without one, for the
// e-mail address the CD database is greeted with, saying why the database wants it. OK takes only an
// address CddbEmailProblem finds nothing wrong with; Cancel leaves the lookup unasked.
#pragma once

#include "platform/vcl/Form.h"

#include <functional>
#include <string>

class TLabel;
class TEdit;
class TButton;

class TCddbEmailForm : public TForm {
public:
    explicit TCddbEmailForm(TComponent* AOwner);

    TLabel* LabelWhy = nullptr;
    TLabel* LabelEmail = nullptr;
    TEdit* EditEmail = nullptr;
    TButton* ButtonOK = nullptr;
    TButton* ButtonCancel = nullptr;

    // Says why an address was refused; the application's error box when not assigned.
    std::function<void(const std::string& Text)> OnRefused;

    // The address typed, without blanks around it.
    std::string Address() const;

    void FormShow(TObject* Sender);
    void ButtonOKClick(TObject* Sender);
};

// The text the dialog gives as the reason for asking.
inline constexpr const char* CddbEmailWhy =
    "The CD database asks everyone who looks up discs for an e-mail address, sent with every lookup, so "
    "that it can reach whoever sends it faulty requests; a program that sends none may be refused. The "
    "address is kept with your settings, and can be changed in the CD window.";
