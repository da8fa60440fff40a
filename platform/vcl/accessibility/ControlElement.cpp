#include "platform/vcl/accessibility/ControlElement.h"

#include "platform/rtl/Component.h"
#include "platform/vcl/Control.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/WinControl.h"
#include "platform/vcl/accessibility/StandardElements.h"
#include "platform/win/WinUser.h"

#include <cctype>
#include <map>
#include <memory>
#include <vector>

namespace olva::a11y {

namespace {

std::vector<TElementMaker>& Makers() {
    static std::vector<TElementMaker> makers;
    return makers;
}

// The elements made for controls, each dropped as its control is destroyed.
class TControlRegistry : public TComponent {
public:
    TControlRegistry() : TComponent(nullptr) {}
    ~TControlRegistry() override { Clear(); }

    TAccessibleElement* Find(TControl* AControl) {
        auto found = FEntries.find(AControl);
        return found == FEntries.end() ? nullptr : found->second.Element;
    }

    TAccessibleElement* Make(TControl* AControl) {
        if (TAccessibleElement* found = Find(AControl)) return found;
        TEntry entry;
        for (auto maker = Makers().rbegin(); maker != Makers().rend() && !entry.Element; ++maker)
            entry.Element = (*maker)(AControl);
        if (!entry.Element) {
            entry.Owned = MakeStandardElement(AControl);
            entry.Element = entry.Owned.get();
        }
        AControl->FreeNotification(this);
        return FEntries.emplace(AControl, std::move(entry)).first->second.Element;
    }

    void Clear() {
        auto entries = std::move(FEntries);
        FEntries.clear();
        for (auto& [control, entry] : entries)
            control->RemoveFreeNotification(this);
    }

protected:
    void Notification(TComponent* AComponent, TOperation AOperation) override {
        TComponent::Notification(AComponent, AOperation);
        if (AOperation != opRemove) return;
        auto found = FEntries.find(static_cast<TControl*>(static_cast<TObject*>(AComponent)));
        if (found == FEntries.end()) return;
        // The control's own entry goes after it left the map, so that the element's end finds no stale one.
        TEntry gone = std::move(found->second);
        FEntries.erase(found);
    }

private:
    struct TEntry {
        TAccessibleElement* Element = nullptr;
        std::unique_ptr<TAccessibleElement> Owned; // null for an element its maker keeps
    };
    std::map<TControl*, TEntry> FEntries;
};

std::unique_ptr<TControlRegistry>& Registry() {
    static std::unique_ptr<TControlRegistry> registry;
    return registry;
}

bool IsShownChild(TControl* AControl) {
    return AControl->Visible();
}

} // namespace

void RegisterElementMaker(TElementMaker AMaker) {
    Makers().push_back(std::move(AMaker));
}

TAccessibleElement* ElementOfControl(TControl* AControl) {
    if (!AControl) return nullptr;
    if (!Registry()) Registry() = std::make_unique<TControlRegistry>();
    return Registry()->Make(AControl);
}

TAccessibleElement* ExistingElementOfControl(TControl* AControl) {
    return Registry() && AControl ? Registry()->Find(AControl) : nullptr;
}

void ForgetControlElements() {
    Registry().reset();
}

std::string WithoutAccelerator(const std::string& ACaption) {
    std::string text;
    for (std::size_t i = 0; i < ACaption.size(); ++i) {
        if (ACaption[i] == '&') {
            if (i + 1 < ACaption.size() && ACaption[i + 1] == '&') text += '&';
            if (i + 1 < ACaption.size())
                ++i;
            else
                break;
        }
        text += ACaption[i];
    }
    return text;
}

std::string AcceleratorKeys(const std::string& ACaption) {
    for (std::size_t i = 0; i + 1 < ACaption.size(); ++i)
        if (ACaption[i] == '&') {
            if (ACaption[i + 1] == '&') {
                ++i;
                continue;
            }
            return std::string("Alt+") + char(std::toupper(static_cast<unsigned char>(ACaption[i + 1])));
        }
    return {};
}

TRole TControlElement::Role() {
    return dynamic_cast<TWinControl*>(FControl) ? TRole::Panel : TRole::Filler;
}

std::string TControlElement::CaptionName() {
    const std::string caption = WithoutAccelerator(FControl->Caption());
    if (!caption.empty()) return caption;
    if (TAccessibleElement* label = LabelledBy()) return label->Name();
    return {};
}

std::string TControlElement::Name() {
    return CaptionName();
}

TStates TControlElement::CommonStates() {
    TStates states = 0;
    if (FControl->Enabled()) states |= stEnabled;
    if (FControl->Visible()) states |= stVisible;
    if (FControl->Showing()) states |= stShowing;
    if (auto* window = dynamic_cast<TWinControl*>(FControl)) {
        if (window->TabStop()) states |= stFocusable;
        if (window->HandleAllocated() && GetFocus() == window->Handle()) states |= stFocused | stFocusable;
    }
    return states;
}

TStates TControlElement::States() {
    return CommonStates();
}

TScreenBounds TControlElement::Bounds() {
    if (auto* window = dynamic_cast<TWinControl*>(FControl); window && window->HandleAllocated()) {
        RECT r{};
        GetWindowRect(window->Handle(), &r);
        return {r.left, r.top, r.right - r.left, r.bottom - r.top};
    }
    if (TWinControl* parent = FControl->Parent()) {
        const POINT origin = parent->ClientToScreen(POINT{FControl->Left(), FControl->Top()});
        return {origin.x, origin.y, FControl->Width(), FControl->Height()};
    }
    return {FControl->Left(), FControl->Top(), FControl->Width(), FControl->Height()};
}

TAccessibleElement* TControlElement::Parent() {
    if (TWinControl* parent = FControl->Parent()) return ElementOfControl(parent);
    return ApplicationElement();
}

int TControlElement::ChildCount() {
    auto* window = dynamic_cast<TWinControl*>(FControl);
    if (!window) return 0;
    int count = 0;
    for (int i = 0; i < window->ControlCount(); ++i)
        if (IsShownChild(window->Controls(i))) ++count;
    return count;
}

TAccessibleElement* TControlElement::Child(int AIndex) {
    auto* window = dynamic_cast<TWinControl*>(FControl);
    if (!window) return nullptr;
    for (int i = 0; i < window->ControlCount(); ++i)
        if (IsShownChild(window->Controls(i)) && AIndex-- == 0) return ElementOfControl(window->Controls(i));
    return nullptr;
}

TAccessibleElement* TControlElement::LabelledBy() {
    TWinControl* parent = FControl->Parent();
    if (!parent) return nullptr;
    // The label whose key moves the focus here: among the controls of the same form.
    TCustomForm* form = GetParentForm(FControl);
    TWinControl* scope = form ? static_cast<TWinControl*>(form) : parent;
    std::vector<TWinControl*> pending{scope};
    while (!pending.empty()) {
        TWinControl* window = pending.back();
        pending.pop_back();
        for (int i = 0; i < window->ControlCount(); ++i) {
            TControl* control = window->Controls(i);
            if (auto* label = dynamic_cast<TCustomLabel*>(control);
                label && label->FocusControl() == FControl)
                return ElementOfControl(label);
            if (auto* inner = dynamic_cast<TWinControl*>(control)) pending.push_back(inner);
        }
    }
    return nullptr;
}

} // namespace olva::a11y
