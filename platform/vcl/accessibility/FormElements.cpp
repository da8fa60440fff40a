#include "platform/vcl/accessibility/FormElements.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/accessibility/ControlElement.h"
#include "platform/win/WinUser.h"

#include <algorithm>

namespace olva::a11y {

namespace {

std::string& ApplicationName() {
    static std::string name;
    return name;
}

class TApplicationElement : public TAccessibleElement {
public:
    TRole Role() override { return TRole::Application; }
    std::string Name() override {
        return ApplicationName().empty() ? Application()->Title() : ApplicationName();
    }
    TStates States() override { return stEnabled | stVisible | stShowing; }
    TAccessibleElement* Parent() override { return nullptr; }
    int ChildCount() override { return int(ShownForms().size()); }
    TAccessibleElement* Child(int AIndex) override {
        const auto forms = ShownForms();
        return AIndex >= 0 && AIndex < int(forms.size()) ? ElementOfControl(forms[std::size_t(AIndex)])
                                                         : nullptr;
    }
};

// The text of a message box: the label its builder names "Message".
TCustomLabel* MessageTextOf(TCustomForm* AForm) {
    for (int i = 0; i < AForm->ControlCount(); ++i)
        if (auto* label = dynamic_cast<TCustomLabel*>(AForm->Controls(i));
            label && label->Name() == "Message")
            return label;
    return nullptr;
}

class TFormElement : public TControlElement {
public:
    explicit TFormElement(TCustomForm* AForm) : TControlElement(AForm), FForm(AForm) {}
    TRole Role() override {
        if (MessageTextOf(FForm)) return TRole::Alert;
        if (FForm == Application()->MainForm()) return TRole::Frame;
        return FForm->BorderStyle() == bsDialog || FForm->FormState().Contains(fsModal) ? TRole::Dialog
                                                                                        : TRole::Frame;
    }
    // The title as the window shows it (a ribbon form's names the document before the program).
    std::string Name() override {
        if (!FForm->HandleAllocated()) return FForm->Caption();
        std::string title(std::size_t(GetWindowTextLength(FForm->Handle())) + 1, '\0');
        title.resize(
            std::size_t(std::max(GetWindowText(FForm->Handle(), title.data(), int(title.size())), 0)));
        return title;
    }
    std::string Description() override {
        TCustomLabel* text = MessageTextOf(FForm);
        return text ? text->Caption() : std::string();
    }
    TStates States() override {
        TStates states = CommonStates() & ~(stFocused | stFocusable);
        if (Screen()->ActiveForm() == FForm ||
            (FForm->HandleAllocated() && GetActiveWindow() == FForm->Handle()))
            states |= stActive;
        if (FForm->FormState().Contains(fsModal)) states |= stModal;
        if (FForm->BorderStyle() == bsSizeable || FForm->BorderStyle() == bsSizeToolWin)
            states |= stResizable;
        return states;
    }
    TAccessibleElement* Parent() override { return ApplicationElement(); }
    TAccessibleElement* LabelledBy() override { return nullptr; }

private:
    TCustomForm* FForm;
};

} // namespace

TAccessibleElement* ApplicationElement() {
    static TApplicationElement application;
    return &application;
}

void SetApplicationName(const std::string& AName) {
    ApplicationName() = AName;
}

std::vector<TCustomForm*> ShownForms() {
    std::vector<TCustomForm*> forms;
    for (int i = 0; i < Screen()->FormCount(); ++i) {
        TCustomForm* form = Screen()->Forms(i);
        if (form->Visible() && form->HandleAllocated() && IsWindowVisible(form->Handle()))
            forms.push_back(form);
    }
    return forms;
}

std::unique_ptr<TAccessibleElement> MakeFormElement(TCustomForm* AForm) {
    return std::make_unique<TFormElement>(AForm);
}

} // namespace olva::a11y
