/*
 * Finds or makes the accessible element of a control and answers a reader's questions about it
 * from the control's live state. ElementOfControl goes through one registry, which owns the
 * elements, asks the registered makers before the standard one, and drops an element when its
 * control's removal is notified. Parent and Child lead back through ElementOfControl, so the tree
 * is made piece by piece as it is walked. A name is looked for in order: one given by the program,
 * the caption, a label, the group box around the control. Parents, children and labels are looked
 * up afresh at each call, so nothing has to be told when a layout changes.
 */
#include "platform/vcl/accessibility/ControlElement.h"

#include "platform/rtl/Component.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ButtonControl.h"
#include "platform/vcl/Control.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/GroupBox.h"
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

struct TRegisteredMaker {
    int Id;
    TElementMaker Make;
};

// Built at the first call, so makers can be registered while other statics are still being set up.
std::vector<TRegisteredMaker>& Makers() {
    static std::vector<TRegisteredMaker> makers;
    return makers;
}

// The elements made for controls, each dropped as its control is destroyed.
class TControlRegistry : public TComponent {
public:
    TControlRegistry() : TComponent(nullptr) {}
    ~TControlRegistry() override { Clear(); }

    TAccessibleElement* Find(TControl* AControl) {
        auto found = FEntries.find(AControl);
        return found == FEntries.end() ? nullptr : found->second.get();
    }

    TAccessibleElement* Make(TControl* AControl) {
        if (TAccessibleElement* found = Find(AControl)) return found;
        std::unique_ptr<TAccessibleElement> element;
        // The maker registered last is asked first and the first element made wins, so a later
        // maker can take over controls an earlier one handles. A maker passes by returning null.
        for (auto maker = Makers().rbegin(); maker != Makers().rend() && !element; ++maker)
            element = maker->Make(AControl);
        if (!element) element = MakeStandardElement(AControl);
        // Asks the control to report its destruction; without it the map would keep an element for
        // a control that is gone.
        AControl->FreeNotification(this);
        return FEntries.emplace(AControl, std::move(element)).first->second.get();
    }

    void Clear() {
        // The entries are moved out first, so that a lookup made while the elements go finds an
        // empty map. The controls are released from notifying before the elements die at the end
        // of the function.
        auto entries = std::move(FEntries);
        FEntries.clear();
        for (auto& [control, entry] : entries)
            control->RemoveFreeNotification(this);
    }

protected:
    void Notification(TComponent* AComponent, TOperation AOperation) override {
        TComponent::Notification(AComponent, AOperation);
        if (AOperation != opRemove) return;
        // Looked up as the component it is: by now the control's own part may be gone, so no downcast.
        auto found = FEntries.find(AComponent);
        if (found == FEntries.end()) return;
        // The element goes after it left the map, so that its end finds no stale entry.
        std::unique_ptr<TAccessibleElement> gone = std::move(found->second);
        FEntries.erase(found);
    }

private:
    std::map<TComponent*, std::unique_ptr<TAccessibleElement>> FEntries;
};

// The names forms give controls for readers, each dropped as its control is destroyed.
class TGivenNames : public TComponent {
public:
    TGivenNames() : TComponent(nullptr) {}
    ~TGivenNames() override {
        // The controls may outlive this object and would otherwise notify it after its end.
        for (auto& [control, name] : FNames)
            control->RemoveFreeNotification(this);
    }
    void Give(TControl* AControl, std::string AName) {
        // Notification is asked for once per control; giving another name only replaces the text.
        if (!FNames.count(AControl)) AControl->FreeNotification(this);
        FNames[AControl] = std::move(AName);
    }
    const std::string* Find(TControl* AControl) const {
        auto found = FNames.find(AControl);
        return found == FNames.end() ? nullptr : &found->second;
    }

protected:
    void Notification(TComponent* AComponent, TOperation AOperation) override {
        TComponent::Notification(AComponent, AOperation);
        // Needs only the address, so it works however much of the control is already destroyed.
        if (AOperation == opRemove) FNames.erase(AComponent);
    }

private:
    std::map<TComponent*, std::string> FNames;
};

TGivenNames& GivenNames() {
    static TGivenNames names;
    return names;
}

// A field or list the keys reach, the only one in its group box beside the buttons (which their own
// captions name): the group's caption names it.
std::string GroupCaptionOf(TControl* AControl) {
    auto* group = dynamic_cast<TGroupBox*>(AControl->Parent());
    if (!group) return {};
    // Counts the direct children of the group that take the Tab key and are not buttons. An edit
    // beside an OK button gives 1, and "&Folder:" names the edit "Folder"; two edits give 2, and
    // the caption names neither.
    int reached = 0;
    for (int i = 0; i < group->ControlCount(); ++i)
        if (auto* window = dynamic_cast<TWinControl*>(group->Controls(i));
            window && window->TabStop() && !dynamic_cast<TButtonControl*>(window))
            ++reached;
    return reached == 1 ? NameOfLabel(WithoutAccelerator(group->Caption())) : std::string();
}

// Held by pointer so that ForgetControlElements can drop every element at once; the next
// ElementOfControl starts a new registry.
std::unique_ptr<TControlRegistry>& Registry() {
    static std::unique_ptr<TControlRegistry> registry;
    return registry;
}

bool IsShownChild(TControl* AControl) {
    return AControl->Visible();
}

} // namespace

int RegisterElementMaker(TElementMaker AMaker) {
    // Numbers only go up, so the number of a maker taken out is not given to another and a stale
    // one removes nothing.
    static int lastId = 0;
    Makers().push_back({++lastId, std::move(AMaker)});
    return lastId;
}

void UnregisterElementMaker(int AId) {
    // Elements the maker has already made stay in the registry until their controls go or
    // ForgetControlElements is called.
    std::erase_if(Makers(), [AId](const TRegisteredMaker& AMaker) { return AMaker.Id == AId; });
}

TAccessibleElement* ElementOfControl(TControl* AControl) {
    if (!AControl) return nullptr;
    if (!Registry()) Registry() = std::make_unique<TControlRegistry>();
    return Registry()->Make(AControl);
}

TAccessibleElement* ExistingElementOfControl(TControl* AControl) {
    // Makes neither an element nor a registry, so it can be asked without side effects.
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
            // The letter after a single mark is kept, so "&Open" gives "Open". A mark at the very
            // end has no letter to underline and is dropped.
            if (i + 1 < ACaption.size())
                ++i;
            else
                break;
        }
        text += ACaption[i];
    }
    return text;
}

namespace {

bool IsCrossMark(const std::string& AText) {
    return AText == "x" || AText == "X" || AText == "\u00D7" || AText == "\u2715";
}

// Dots and arrows only: a mark drawn as text, no words.
bool IsMarksOnly(const std::string& AText) {
    // An empty text is no mark; otherwise a control without a caption would be named by its hint
    // here instead of by its label.
    if (AText.empty()) return false;
    static const std::string marks[] = {".", "\u2026", "<", ">", " ", "\u00AB", "\u00BB"};
    for (std::size_t i = 0; i < AText.size();) {
        bool matched = false;
        for (const std::string& mark : marks)
            if (AText.compare(i, mark.size(), mark) == 0) {
                // Steps over the whole mark, as some take several bytes. No mark begins with
                // another, so their order in the list does not matter.
                i += mark.size();
                matched = true;
                break;
            }
        if (!matched) return false;
    }
    return true;
}

std::string Trimmed(const std::string& AText) {
    // When there is no character but spaces both searches fail, so testing the first is enough.
    const auto first = AText.find_first_not_of(' '), last = AText.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : AText.substr(first, last - first + 1);
}

} // namespace

std::string CaptionWords(const std::string& ACaption, const std::string& AHint) {
    const std::string words = WithoutAccelerator(ACaption);
    const std::string mark = Trimmed(words);
    // The trimmed text serves only the tests; a caption of real words is returned with its spaces.
    // "..." with the hint "Browse" is named "Browse", and without a hint stays "...".
    if (IsCrossMark(mark)) return "Close";
    if (IsMarksOnly(mark))
        if (std::string hint = GetShortHint(AHint); !hint.empty()) return hint;
    return words;
}

std::string AcceleratorKeys(const std::string& ACaption) {
    for (std::size_t i = 0; i + 1 < ACaption.size(); ++i)
        if (ACaption[i] == '&') {
            // A doubled mark stands for the character itself and is passed over as a pair: "Save
            // && E&xit" gives "Alt+X".
            if (ACaption[i + 1] == '&') {
                ++i;
                continue;
            }
            // The cast keeps bytes above 127 from reaching toupper as negative numbers, for which
            // its result is undefined.
            return std::string("Alt+") + char(std::toupper(static_cast<unsigned char>(ACaption[i + 1])));
        }
    return {};
}

TRole TControlElement::Role() {
    // A role set for the element wins; otherwise a control with a window is a panel and one
    // without is filler.
    if (FRole != TRole::Unknown) return FRole;
    return dynamic_cast<TWinControl*>(FControl) ? TRole::Panel : TRole::Filler;
}

std::string TControlElement::Description() {
    std::string hint = GetShortHint(FControl->Hint());
    // A hint that already serves as the name is not said again: the "..." button named "Browse"
    // gets no description.
    return hint == Name() ? std::string() : hint;
}

void NameForReaders(TControl* AControl, std::string AName) {
    if (AControl) GivenNames().Give(AControl, std::move(AName));
}

std::string TControlElement::CaptionName() {
    // A name function settles the matter even when it returns an empty text; the caption and
    // labels are then not consulted.
    if (FGivenName) return FGivenName();
    if (const std::string* given = GivenNames().Find(FControl)) return *given;
    const std::string caption = CaptionWords(FControl->Caption(), FControl->Hint());
    return caption.empty() ? LabelName() : caption;
}

// The same search without the control's own caption, for elements whose caption should not serve
// as their name.
std::string TControlElement::LabelName() {
    if (FGivenName) return FGivenName();
    if (const std::string* given = GivenNames().Find(FControl)) return *given;
    if (TAccessibleElement* label = LabelledBy()) return NameOfLabel(label->Name());
    return GroupCaptionOf(FControl);
}

std::string NameOfLabel(std::string AText) {
    // "File name:" names the field "File name", as a reader says it before the field's role.
    while (!AText.empty() && (AText.back() == ':' || AText.back() == ' '))
        AText.pop_back();
    return AText;
}

TControl* NearbyLabel(TControl* AControl) {
    TWinControl* parent = AControl->Parent();
    if (!parent) return nullptr;
    // A label that names no control of its own, on the control's row: the nearest to its left, else the
    // one on its right (a check box's text drawn apart), else the one just above it.
    const int middle = AControl->Top() + AControl->Height() / 2;
    TControl* best = nullptr;
    int bestDistance = 1 << 30;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        auto* label = dynamic_cast<TCustomLabel*>(parent->Controls(i));
        // A label with a FocusControl already names something, so it is not lent to a neighbour.
        if (!label || !label->Visible() || label->FocusControl() || label->Caption().empty()) continue;
        int distance = 1 << 30;
        if (middle >= label->Top() && middle <= label->Top() + label->Height()) {
            // Each side has its own range of distances: from 0 on the left, from 1000 on the
            // right, from 2000 above. A label 30 to the left scores 30 and beats one 5 to the
            // right, which scores 1005.
            if (label->Left() + label->Width() <= AControl->Left())
                distance = AControl->Left() - (label->Left() + label->Width());
            else if (label->Left() >= AControl->Left() + AControl->Width())
                distance = 1000 + label->Left() - (AControl->Left() + AControl->Width());
        } else if (label->Top() + label->Height() <= AControl->Top() &&
                   label->Left() < AControl->Left() + AControl->Width() &&
                   label->Left() + label->Width() > AControl->Left()) {
            // Reached only by labels that share some width with the control, so one above a
            // neighbouring column is not taken.
            distance = 2000 + AControl->Top() - (label->Top() + label->Height());
        }
        // The thousands are taken off before the gap is held against 40: 1005 leaves 5 and passes,
        // while a label 50 to the left is refused. Of two equal distances the first found stays.
        if (distance < bestDistance && distance - (distance / 1000) * 1000 <= 40) {
            best = label;
            bestDistance = distance;
        }
    }
    return best;
}

std::string TControlElement::Name() {
    std::string name = CaptionName();
    // Only an element still without a name looks inside itself, and only as a panel.
    if (name.empty() && Role() == TRole::Panel) name = SoleGroupName();
    return name;
}

std::string TControlElement::SoleGroupName() {
    // A panel around one named group is that group to a reader; a panel of several parts, or of a group
    // without a name, is layout and stays without one (readers pass over it).
    if (ChildCount() != 1) return {};
    TAccessibleElement* group = Child(0);
    return group && group->Role() == TRole::Grouping ? group->Name() : std::string();
}

TStates TControlElement::CommonStates() {
    TStates states = 0;
    if (FControl->Enabled()) states |= stEnabled;
    if (FControl->Visible()) states |= stVisible;
    if (FControl->Showing()) states |= stShowing;
    if (auto* window = dynamic_cast<TWinControl*>(FControl)) {
        if (window->TabStop()) states |= stFocusable;
        // HandleAllocated is asked first because reading Handle would create the window. A control
        // that has the focus is focusable even when the Tab key skips it.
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
        // The window's own rectangle is in screen coordinates already. Left 100 and right 180 make
        // a width of 80.
        GetWindowRect(window->Handle(), &r);
        return {r.left, r.top, r.right - r.left, r.bottom - r.top};
    }
    if (TWinControl* parent = FControl->Parent()) {
        // A control without a window of its own is placed in its parent's client area, so the
        // parent turns the position into screen coordinates.
        const POINT origin = parent->ClientToScreen(POINT{FControl->Left(), FControl->Top()});
        return {origin.x, origin.y, FControl->Width(), FControl->Height()};
    }
    return {FControl->Left(), FControl->Top(), FControl->Width(), FControl->Height()};
}

TAccessibleElement* TControlElement::Parent() {
    // A control without a parent, such as a top-level form, hangs directly under the application.
    if (TWinControl* parent = FControl->Parent()) return ElementOfControl(parent);
    return ApplicationElement();
}

int TControlElement::ChildCount() {
    auto* window = dynamic_cast<TWinControl*>(FControl);
    if (!window) return 0;
    // Hidden controls are left out, by the same test as in Child. The two must agree, or an index
    // below the count would find nothing.
    int count = 0;
    for (int i = 0; i < window->ControlCount(); ++i)
        if (IsShownChild(window->Controls(i))) ++count;
    return count;
}

TAccessibleElement* TControlElement::Child(int AIndex) {
    auto* window = dynamic_cast<TWinControl*>(FControl);
    if (!window) return nullptr;
    // The index counts down on shown controls only: of three controls with the second hidden,
    // index 1 is the third. An index outside the range ends in null.
    for (int i = 0; i < window->ControlCount(); ++i)
        if (IsShownChild(window->Controls(i)) && AIndex-- == 0) return ElementOfControl(window->Controls(i));
    return nullptr;
}

TAccessibleElement* TControlElement::LabelledBy() {
    TWinControl* parent = FControl->Parent();
    if (!parent) return nullptr;
    // A given label comes first; when its function returns null the search goes on as if none were
    // given.
    if (FGivenLabel)
        if (TControl* label = FGivenLabel()) return ElementOfControl(label);
    if (TAccessibleElement* label = KeyLabel()) return label;
    // A control the keys reach that says nothing itself is named by the label drawn beside it.
    if (NamedByItself() || !(CommonStates() & stFocusable)) return nullptr;
    // Nearness is the last resort, after the labels tied to the control by the program.
    TControl* nearby = NearbyLabel(FControl);
    return nearby ? ElementOfControl(nearby) : nullptr;
}

bool TControlElement::NamedByItself() {
    // Tests the caption alone; a name given through NameForReaders does not count here.
    return !WithoutAccelerator(FControl->Caption()).empty();
}

TAccessibleElement* TControlElement::KeyLabel() {
    TWinControl* parent = FControl->Parent();
    if (!parent) return nullptr;
    // The label whose key moves the focus here: among the controls of the same form.
    TCustomForm* form = GetParentForm(FControl);
    // A control on no form is searched for among its parent's controls.
    TWinControl* scope = form ? static_cast<TWinControl*>(form) : parent;
    // The windows still to be looked through are kept in a list instead of recursing, so labels on
    // nested panels are found too. The first match ends the search, and a hidden label counts as
    // well.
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
