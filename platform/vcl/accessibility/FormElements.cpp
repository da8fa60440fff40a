#include "platform/vcl/accessibility/FormElements.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/ApplicationMessageBox.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/accessibility/ControlElement.h"
#include "platform/win/WinUser.h"

#include <algorithm>

namespace olva::a11y {

namespace {

std::vector<std::function<std::vector<TAccessibleElement*>()>>& TopLevelSources() {
    static std::vector<std::function<std::vector<TAccessibleElement*>()>> sources;
    return sources;
}

std::string& ApplicationName() {
    static std::string name;
    return name;
}

class TAnnouncement : public TAccessibleElement {
public:
    TRole Role() override { return TRole::Notification; }
    std::string Name() override { return Text; }
    TStates States() override { return Shown ? stEnabled | stVisible | stShowing : stEnabled; }
    TAccessibleElement* Parent() override { return ApplicationElement(); }
    std::string Text;
    bool Shown = false;
};

TAnnouncement& Announcement() {
    static TAnnouncement announcement;
    return announcement;
}

class TApplicationElement : public TAccessibleElement {
public:
    TRole Role() override { return TRole::Application; }
    std::string Name() override {
        return ApplicationName().empty() ? Application()->Title() : ApplicationName();
    }
    TStates States() override { return stEnabled | stVisible | stShowing; }
    TAccessibleElement* Parent() override { return nullptr; }
    int ChildCount() override { return int(TopLevelElements().size()); }
    TAccessibleElement* Child(int AIndex) override {
        const auto elements = TopLevelElements();
        return AIndex >= 0 && AIndex < int(elements.size()) ? elements[std::size_t(AIndex)] : nullptr;
    }
};

// The text of a message box: the box's own text (Application.MessageBox paints it), else the label a
// message dialog's builder names "Message".
std::string MessageTextOf(TCustomForm* AForm) {
    if (std::string text = MessageBoxText(AForm); !text.empty()) return text;
    for (int i = 0; i < AForm->ControlCount(); ++i)
        if (auto* label = dynamic_cast<TCustomLabel*>(AForm->Controls(i));
            label && label->Name() == "Message")
            return label->Caption();
    return {};
}

// The text a message box paints, as the label a reader reads when the box appears.
class TPaintedTextElement : public TAccessibleElement, public IAccessibleText {
public:
    TPaintedTextElement(TAccessibleElement* ABox, TCustomForm* AForm) : FBox(ABox), FForm(AForm) {}
    TRole Role() override { return TRole::Label; }
    std::string Name() override { return Content(); }
    TStates States() override { return stEnabled | stVisible | stShowing | stMultiLine | stReadOnly; }
    TScreenBounds Bounds() override { return FBox->Bounds(); }
    TAccessibleElement* Parent() override { return FBox; }
    IAccessibleText* Text() override { return this; }
    std::string Content() override { return MessageBoxText(FForm); }

private:
    TAccessibleElement* FBox;
    TCustomForm* FForm;
};

class TFormElement : public TControlElement {
public:
    explicit TFormElement(TCustomForm* AForm) : TControlElement(AForm), FForm(AForm) {}
    TRole Role() override {
        if (!MessageTextOf(FForm).empty()) return TRole::Alert;
        if (FForm == Application()->MainForm()) return TRole::Frame;
        return FForm->BorderStyle() == bsDialog || FForm->FormState().Contains(fsModal) ? TRole::Dialog
                                                                                        : TRole::Frame;
    }
    // The title as the window manager shows it: the window's own text, which a ribbon form keeps as its
    // drawn caption ("<document> - <program>"); the form itself answers WM_GETTEXT with its caption.
    // Spaces at its end are no words ("About ").
    std::string Name() override {
        std::string title = FForm->Caption();
        if (FForm->HandleAllocated()) {
            const HWND window = FForm->Handle();
            title.assign(std::size_t(DefWindowProc(window, WM_GETTEXTLENGTH, 0, 0)), '\0');
            if (!title.empty())
                title.resize(std::size_t(DefWindowProc(window, WM_GETTEXT, title.size() + 1,
                                                       reinterpret_cast<LPARAM>(title.data()))));
        }
        while (!title.empty() && (title.back() == ' ' || title.back() == '\t'))
            title.pop_back();
        return title;
    }
    // A message box's text is the label inside it, which a reader reads with the box: told again as the
    // box's description, it would be said twice.
    // A message box's painted text comes first, as the label it would be.
    int ChildCount() override { return TControlElement::ChildCount() + (PaintedText() ? 1 : 0); }
    TAccessibleElement* Child(int AIndex) override {
        if (TAccessibleElement* text = PaintedText()) {
            if (AIndex == 0) return text;
            --AIndex;
        }
        return TControlElement::Child(AIndex);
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
    TAccessibleElement* PaintedText() {
        if (MessageBoxText(FForm).empty()) return nullptr;
        if (!FPaintedText) FPaintedText = std::make_unique<TPaintedTextElement>(this, FForm);
        return FPaintedText.get();
    }
    TCustomForm* FForm;
    std::unique_ptr<TPaintedTextElement> FPaintedText;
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

void AddTopLevelSource(std::function<std::vector<TAccessibleElement*>()> ASource) {
    TopLevelSources().push_back(std::move(ASource));
}

std::vector<TAccessibleElement*> TopLevelElements() {
    std::vector<TAccessibleElement*> elements;
    for (TCustomForm* form : ShownForms())
        elements.push_back(ElementOfControl(form));
    for (const auto& source : TopLevelSources())
        for (TAccessibleElement* element : source())
            if (element) elements.push_back(element);
    if (Announcement().Shown) elements.push_back(&Announcement());
    return elements;
}

TAccessibleElement* AnnouncementElement() {
    return &Announcement();
}

bool AnnouncementShown() {
    return Announcement().Shown;
}

void ShowAnnouncement(const std::string& AText) {
    Announcement().Text = AText;
    Announcement().Shown = true;
}

std::unique_ptr<TAccessibleElement> MakeFormElement(TCustomForm* AForm) {
    return std::make_unique<TFormElement>(AForm);
}

} // namespace olva::a11y
