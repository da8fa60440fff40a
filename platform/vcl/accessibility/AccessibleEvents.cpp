#include "platform/vcl/accessibility/AccessibleEvents.h"

#include "platform/vcl/Control.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/WinControl.h"
#include "platform/vcl/accessibility/ControlElement.h"
#include "platform/vcl/accessibility/FormElements.h"
#include "platform/win/WinUser.h"

#include <algorithm>

namespace olva::a11y {

namespace {

std::function<TAccessibleElement*()>& SelectionSource() {
    static std::function<TAccessibleElement*()> source;
    return source;
}

// The control of a window handle, or of the nearest window above it that is one.
TWinControl* ControlOfWindow(HWND AWindow) {
    for (HWND window = AWindow; window; window = GetParent(window))
        if (TWinControl* control = FindControl(window)) return control;
    return nullptr;
}

} // namespace

void SetKeyboardSelectionSource(std::function<TAccessibleElement*()> ASource) {
    SelectionSource() = std::move(ASource);
}

TAccessibleElement* KeyboardElement() {
    if (SelectionSource())
        if (TAccessibleElement* selected = SelectionSource()()) return selected;
    TWinControl* control = ControlOfWindow(GetFocus());
    if (!control) return nullptr;
    TAccessibleElement* element = ElementOfControl(control);
    for (int depth = 0; depth < 8; ++depth) {
        TAccessibleElement* inner = element->FocusedChild();
        if (!inner || inner == element) break;
        element = inner;
    }
    return element;
}

void TAccessibleEvents::Forget(TAccessibleElement* AElement) {
    FWindows.erase(std::remove(FWindows.begin(), FWindows.end(), AElement), FWindows.end());
    if (FActiveWindow == AElement) FActiveWindow = nullptr;
    if (FFocus == AElement) FFocus = nullptr;
    FWatched.erase(AElement);
    FSnapshots.erase(AElement);
}

void TAccessibleEvents::Refresh(std::uint64_t ANowMs) {
    RefreshWindows();
    if (FStructureChanged) {
        FStructureChanged = false;
        std::set<TAccessibleElement*> visited;
        RefreshStructure(ApplicationElement(), visited);
    }
    RefreshFocus();
    std::set<TAccessibleElement*> compared;
    auto compare = [&](TAccessibleElement* AElement) {
        if (AElement && compared.insert(AElement).second) Compare(AElement, ANowMs);
    };
    for (TAccessibleElement* window : std::vector<TAccessibleElement*>(FWindows))
        compare(window);
    compare(FFocus);
    if (FFocus) compare(FFocus->Parent());
    for (TAccessibleElement* watched : std::set<TAccessibleElement*>(FWatched))
        compare(watched);
    // What is no longer looked at is taken afresh when it is again.
    std::erase_if(FSnapshots, [&](const auto& entry) { return !compared.count(entry.first); });
}

void TAccessibleEvents::RefreshWindows() {
    std::vector<TAccessibleElement*> windows;
    for (TCustomForm* form : ShownForms())
        windows.push_back(ElementOfControl(form));
    TAccessibleElement* application = ApplicationElement();
    for (std::size_t i = 0; i < FWindows.size(); ++i)
        if (std::find(windows.begin(), windows.end(), FWindows[i]) == windows.end()) {
            FExport.WindowHidden(FWindows[i]);
            FExport.ChildRemoved(application, int(i), FWindows[i]);
        }
    for (std::size_t i = 0; i < windows.size(); ++i)
        if (std::find(FWindows.begin(), FWindows.end(), windows[i]) == FWindows.end()) {
            FExport.ChildAdded(application, int(i), windows[i]);
            FExport.WindowShown(windows[i]);
            FStructureChanged = true;
        }
    FWindows = windows;
    application->Children();
    TAccessibleElement* active = nullptr;
    if (TWinControl* control = FindControl(GetActiveWindow()))
        if (std::find(windows.begin(), windows.end(), ExistingElementOfControl(control)) != windows.end())
            active = ExistingElementOfControl(control);
    if (active != FActiveWindow) {
        if (FActiveWindow) FExport.WindowActivated(FActiveWindow, false);
        FActiveWindow = active;
        if (active) FExport.WindowActivated(active, true);
    }
}

void TAccessibleEvents::RefreshStructure(TAccessibleElement* AElement,
                                         std::set<TAccessibleElement*>& AVisited) {
    if (!AVisited.insert(AElement).second) return;
    if (AElement->WatchedForChanges()) FWatched.insert(AElement);
    if (!AElement->ChildrenKnown()) return;
    const std::vector<TAccessibleElement*> before = AElement->KnownChildren();
    const std::vector<TAccessibleElement*> now = AElement->Children();
    if (AElement != ApplicationElement()) {
        for (std::size_t i = 0; i < before.size(); ++i)
            if (std::find(now.begin(), now.end(), before[i]) == now.end())
                FExport.ChildRemoved(AElement, int(i), before[i]);
        for (std::size_t i = 0; i < now.size(); ++i)
            if (std::find(before.begin(), before.end(), now[i]) == before.end())
                FExport.ChildAdded(AElement, int(i), now[i]);
    }
    for (TAccessibleElement* child : now)
        RefreshStructure(child, AVisited);
}

void TAccessibleEvents::RefreshFocus() {
    TAccessibleElement* focus = KeyboardElement();
    if (focus == FFocus) return;
    FFocus = focus;
    if (focus) FExport.FocusMoved(focus);
}

TAccessibleEvents::TSnapshot TAccessibleEvents::Take(TAccessibleElement* AElement) {
    TSnapshot snapshot;
    snapshot.Name = AElement->Name();
    snapshot.Description = AElement->Description();
    snapshot.States = AElement->States();
    if (IAccessibleValue* value = AElement->Value()) {
        snapshot.Value = value->Current();
        snapshot.ValueText = value->ValueText();
    }
    if (IAccessibleText* text = AElement->Text()) {
        snapshot.Text = text->Content();
        snapshot.Caret = text->CaretOffset();
    }
    if (IAccessibleSelection* selection = AElement->Selection()) {
        const int count = AElement->ChildCount();
        for (int i = 0; i < count; ++i)
            snapshot.Selected.push_back(selection->IsChildSelected(i));
    }
    return snapshot;
}

void TAccessibleEvents::Compare(TAccessibleElement* AElement, std::uint64_t ANowMs) {
    TSnapshot now = Take(AElement);
    auto found = FSnapshots.find(AElement);
    if (found == FSnapshots.end()) {
        FSnapshots.emplace(AElement, std::move(now));
        return;
    }
    TSnapshot& before = found->second;
    if (now.Name != before.Name) FExport.NameChanged(AElement);
    if (now.Description != before.Description) FExport.DescriptionChanged(AElement);
    // Focus is told by FocusMoved; the other states as they change.
    const TStates changed = (now.States ^ before.States) & ~stFocused;
    for (unsigned bit = 0; bit < 32; ++bit)
        if (changed & (1u << bit)) FExport.StateChanged(AElement, 1u << bit, (now.States & (1u << bit)) != 0);
    if (now.Text != before.Text) FExport.TextReplaced(AElement, before.Text, now.Text);
    if (now.Caret != before.Caret && AElement == FFocus) FExport.CaretMoved(AElement, now.Caret);
    if (now.Selected != before.Selected) FExport.SelectionChanged(AElement);
    // A value is told at most once a throttle's time: the last one waits for its turn.
    const bool valueChanged =
        now.Value != before.Value || now.ValueText != before.ValueText || before.ValueWaiting;
    now.ValueToldAt = before.ValueToldAt;
    if (valueChanged) {
        const int throttle = AElement->ThrottleMs();
        if (throttle <= 0 || ANowMs >= before.ValueToldAt + std::uint64_t(throttle)) {
            FExport.ValueChanged(AElement);
            now.ValueToldAt = ANowMs;
        } else {
            now.ValueWaiting = true;
        }
    }
    before = std::move(now);
}

} // namespace olva::a11y
