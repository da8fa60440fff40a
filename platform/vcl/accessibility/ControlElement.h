// The element of one control of the class library: its role, name and states from the control, its
// children from the controls it holds. The standard controls' own kinds (buttons, fields, lists, sliders,
// page controls, forms) derive from it in their own files; a layer above gives its controls elements of
// their own through RegisterElementMaker.
#pragma once

#include "platform/vcl/accessibility/AccessibleElement.h"

#include <functional>
#include <memory>
#include <string>

class TControl;
class TWinControl;

namespace olva::a11y {

class TControlElement : public TAccessibleElement {
public:
    // ARole: what the control is to a reader; Unknown: a panel for a window, a filler otherwise.
    explicit TControlElement(TControl* AControl, TRole ARole = TRole::Unknown)
        : FControl(AControl), FRole(ARole) {}
    TControl* Control() const { return FControl; }
    // A name the program gives the control (a picture button's command), above its caption and labels.
    void GiveName(std::function<std::string()> AName) { FGivenName = std::move(AName); }
    // The label the program knows names the control (a dialog's caption of a slider whose key reaches the
    // field beside it), above the label whose key reaches it and the one drawn nearest.
    void GiveLabel(std::function<TControl*()> ALabel) { FGivenLabel = std::move(ALabel); }

    TRole Role() override;
    std::string Name() override;
    // The hint's short part, where it says more than the name.
    std::string Description() override;
    TStates States() override;
    TScreenBounds Bounds() override;
    TAccessibleElement* Parent() override;
    int ChildCount() override;
    TAccessibleElement* Child(int AIndex) override;
    TAccessibleElement* LabelledBy() override;
    IAccessibleActions* Actions() override { return nullptr; }

protected:
    // The name the control's own text gives (its caption without the "&" of its key), else its label's.
    std::string CaptionName();
    // A panel's name from the one named group it holds alone; empty for other panels.
    std::string SoleGroupName();
    // The name its label gives (LabelledBy), without the colon that ends it; else, for a control the keys
    // reach alone in a group box, the group's caption; empty without either.
    std::string LabelName();
    // The label whose underlined key moves the focus here (TLabel.FocusControl), in the same form.
    TAccessibleElement* KeyLabel();
    // Whether the control's text names it (a button's caption), so that no label beside it does; a
    // field's text is what was typed into it, never its name.
    virtual bool NamedByItself();
    // The states every control has: enabled, visible, showing, focusable, focused.
    TStates CommonStates();

private:
    TControl* FControl;
    TRole FRole;
    std::function<std::string()> FGivenName;
    std::function<TControl*()> FGivenLabel;
};

// The element of a control: the last registered maker that makes one, else the standard controls'. The
// element lives until the control goes (the registry hears of it) and is never null for a control.
using TElementMaker = std::function<std::unique_ptr<TAccessibleElement>(TControl*)>;
// Registering gives an id to take the maker back with (a test's own maker).
int RegisterElementMaker(TElementMaker AMaker);
void UnregisterElementMaker(int AId);
TAccessibleElement* ElementOfControl(TControl* AControl);
// The name a form gives a control that neither its text nor a label names (a list named for what it
// holds), kept until the control goes; readers hear it above the control's caption and labels. Costs no
// element while no reader asks.
void NameForReaders(TControl* AControl, std::string AName);
// The element made for the control so far, without making one.
TAccessibleElement* ExistingElementOfControl(TControl* AControl);
// The element standing for the application: the parent of every top-level window's.
TAccessibleElement* ApplicationElement();
// The registry ends: every element made for a control goes (the export hears of each).
void ForgetControlElements();

// The label drawn beside a control that no label names (left on its row, else right, else above, close
// to it); null when none is.
TControl* NearbyLabel(TControl* AControl);

// A label's text as the name of what it labels: without the colon that ends it.
std::string NameOfLabel(std::string AText);
// The caption without the "&" that marks its key ("&&" stays one "&").
std::string WithoutAccelerator(const std::string& ACaption);
// The words a caption names its control by, without the "&" of its key. A caption that is only a drawn
// mark says nothing as it stands: a cross is "Close", and dots or arrows give way to the hint's short
// part when there is one (the dots stay without a hint: they still say that more follows).
std::string CaptionWords(const std::string& ACaption, const std::string& AHint);
// The key of a caption as Alt and its letter ("Alt+N"); empty without one.
std::string AcceleratorKeys(const std::string& ACaption);

} // namespace olva::a11y
