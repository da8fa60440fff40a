/*
 * Turns a control into the object a screen reader talks to: MakeStandardElement tests the
 * control's class and returns an element that mostly reads names, states and text from the control
 * when asked, rather than keeping copies. Actions go through TControlAction members, numbers
 * through the getters and setter of a TNumberReading. Some elements work in pairs: the edit part
 * of a combo box takes its name from the box's element, and a page control passes focus and
 * selection on to its pages' elements, reached through ElementOfControl. The elements hold plain
 * pointers to their controls and do not own them.
 */
#include "platform/vcl/accessibility/StandardElements.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/GroupBox.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/PageControl.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/ProgressBar.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/ScrollBar.h"
#include "platform/vcl/SpeedButton.h"
#include "platform/vcl/StdCtrlsStaticText.h"
#include "platform/vcl/TrackBar.h"
#include "platform/vcl/UpDown.h"
#include "platform/vcl/accessibility/ControlActions.h"
#include "platform/vcl/accessibility/ControlElement.h"
#include "platform/vcl/accessibility/EditText.h"
#include "platform/vcl/accessibility/FormElements.h"
#include "platform/vcl/accessibility/ListElements.h"
#include "platform/vcl/accessibility/NumberElement.h"
#include "platform/vcl/accessibility/ToldState.h"
#include "platform/win/WinUser.h"

namespace olva::a11y {

namespace {

// ---- Buttons

class TButtonElement : public TControlElement {
public:
    // The key text is given as a function over this element, so it follows a caption that changes
    // later; the element must therefore stay at the address where it was built.
    explicit TButtonElement(TControl* AControl)
        : TControlElement(AControl), FPress(AControl, "click", PressButton, [this] { return Keys(); }) {}
    TRole Role() override {
        if (dynamic_cast<TCheckBox*>(Control())) return TRole::CheckBox;
        if (dynamic_cast<TRadioButton*>(Control())) return TRole::RadioButton;
        // Plain buttons and speed buttons both end here, since neither cast above matches them.
        return TRole::PushButton;
    }
    TStates States() override {
        TStates states = CommonStates();
        // The casts form one chain, so a control gets the extra states of the first class that
        // matches and of no other.
        if (auto* check = dynamic_cast<TCheckBox*>(Control())) {
            states |= stCheckable;
            if (check->State() == cbChecked) states |= stChecked;
            // A grayed box is reported as checkable and indeterminate but not checked, which keeps
            // the third state distinct from the other two.
            if (check->State() == cbGrayed) states |= stIndeterminate;
        } else if (auto* radio = dynamic_cast<TRadioButton*>(Control())) {
            states |= stCheckable;
            if (radio->Checked()) states |= stChecked;
        } else if (auto* button = dynamic_cast<TButton*>(Control()); button && button->Default()) {
            states |= stDefault;
        } else if (auto* speed = dynamic_cast<TSpeedButton*>(Control()); speed && speed->Down()) {
            states |= stPressed;
        }
        return states;
    }
    IAccessibleActions* Actions() override { return &FPress; }

private:
    std::string Keys() { return AcceleratorKeys(Control()->Caption()); }
    TControlAction FPress;
};

// ---- Labels

class TLabelElement : public TControlElement {
public:
    using TControlElement::TControlElement;
    TRole Role() override { return TRole::Label; }
    std::string Name() override { return WithoutAccelerator(Control()->Caption()); }
    // A label takes its name from its own caption, so no other label is offered as naming it.
    TAccessibleElement* LabelledBy() override { return nullptr; }
    TAccessibleElement* LabelFor() override {
        // This element also serves static text; a control that is not a TCustomLabel has no
        // FocusControl to ask for and yields null.
        auto* label = dynamic_cast<TCustomLabel*>(Control());
        return label ? ElementOfControl(label->FocusControl()) : nullptr;
    }
};

// A label whose text is news in itself: it is watched without having the keyboard, and News gives
// the words to announce, or an empty string when there is nothing to tell.
class TStatusLabelElement : public TLabelElement {
public:
    TStatusLabelElement(TCustomLabel* ALabel, std::function<std::string(const std::string&)> AWords)
        : TLabelElement(ALabel), FWords(std::move(AWords)) {}
    bool WatchedForChanges() override { return true; }
    std::string News() override {
        // The words are compared, not the caption, so two captions that AWords turns into the same
        // words count as no change.
        const std::string words = FWords(Control()->Caption());
        return FTold.Changed(words) ? words : std::string();
    }

private:
    std::function<std::string(const std::string&)> FWords;
    TToldState<std::string> FTold;
};

// ---- Fields

class TEditElement : public TControlElement {
public:
    // FText takes a function that finds the edit, because TComboElement uses the same class with
    // an edit part that may be absent; here it is simply the edit itself.
    explicit TEditElement(TCustomEdit* AEdit)
        : TControlElement(AEdit), FEdit(AEdit), FText([AEdit] { return AEdit; }) {}
    TRole Role() override { return FEdit->PasswordChar() ? TRole::PasswordText : TRole::Entry; }
    // A field is named by its label, never by the text typed into it.
    std::string Name() override { return LabelName(); }
    bool NamedByItself() override { return false; }
    TStates States() override {
        TStates states = CommonStates() | stFocusable;
        // Each field gets exactly one state from this pair and one from the next: a read-only memo
        // is multi-line and read-only, not editable.
        states |= dynamic_cast<TMemo*>(FEdit) ? stMultiLine : stSingleLine;
        states |= FEdit->ReadOnly() ? stReadOnly : stEditable;
        return states;
    }
    IAccessibleText* Text() override { return &FText; }

private:
    TCustomEdit* FEdit;
    TEditText FText;
};

// A combo box: its text is the entry chosen or typed. Where it has an edit part, that part takes the
// focus and the typing, and the box's text is the part's, caret and editing alike.
class TComboElement : public TControlElement, public IAccessibleText {
public:
    // The edit part is looked up through a function because EditControl can be null.
    explicit TComboElement(TCustomComboBox* ACombo)
        : TControlElement(ACombo), FCombo(ACombo), FEditText([ACombo] { return ACombo->EditControl(); }),
          FOpen(ACombo, "press", [](TControl* c) {
              // One action both opens and closes the list: it sets the opposite of the present
              // state, and stExpanded in States tells which one holds.
              if (auto* combo = dynamic_cast<TCustomComboBox*>(c))
                  combo->SetDroppedDown(!combo->DroppedDown());
          }) {}
    TRole Role() override { return TRole::ComboBox; }
    std::string Name() override { return LabelName(); }
    bool NamedByItself() override { return false; }
    TStates States() override {
        TStates states = CommonStates() | stFocusable | stExpandable | stHasPopup;
        if (FCombo->DroppedDown()) states |= stExpanded;
        if (FCombo->EditControl()) states |= stEditable;
        return states;
    }
    IAccessibleText* Text() override {
        // Chosen at each call: with an edit part the text comes from FEditText, without one this
        // object answers through Content with the box's own text.
        if (FCombo->EditControl()) return &FEditText;
        return this;
    }
    IAccessibleActions* Actions() override { return &FOpen; }
    std::string Content() override { return FCombo->Text(); }

private:
    TCustomComboBox* FCombo;
    TEditText FEditText;
    TControlAction FOpen;
};

// The edit part of a combo box, where the focus and the typing go: a field named as its box is, by the
// box's label, so that a reader names what the user types into.
class TComboEditElement : public TEditElement {
public:
    TComboEditElement(TCustomEdit* AEdit, TCustomComboBox* ACombo) : TEditElement(AEdit), FCombo(ACombo) {
        // Name and label are looked up through the box's element when asked for, so the part
        // follows a change of the box's label.
        GiveName([this] { return ElementOfControl(FCombo)->Name(); });
        GiveLabel([this]() -> TControl* {
            // A box without a label gives null here, which the cast passes through, and the part
            // then has no label either.
            auto* label = dynamic_cast<TControlElement*>(ElementOfControl(FCombo)->LabelledBy());
            return label ? label->Control() : nullptr;
        });
    }

private:
    TCustomComboBox* FCombo;
};

// ---- Pages

class TTabSheetElement : public TControlElement {
public:
    explicit TTabSheetElement(TTabSheet* ASheet)
        : TControlElement(ASheet), FSheet(ASheet), FSelect(ASheet, "select", [](TControl* c) {
              // The cast needs no check because the action is built with ASheet, a TTabSheet.
              auto* sheet = static_cast<TTabSheet*>(c);
              // A sheet that belongs to no page control has nothing to activate, and the action
              // then does nothing.
              if (TPageControl* pages = sheet->PageControl()) pages->SetActivePage(sheet);
          }) {}
    // A page whose tab is hidden (a wizard's step) is no tab to choose: a panel of the page's controls.
    TRole Role() override { return FSheet->TabVisible() ? TRole::PageTab : TRole::Panel; }
    TStates States() override {
        // Without a visible tab the page acts as a panel, so it must not claim the keyboard or
        // offer itself for selection.
        if (!FSheet->TabVisible()) return CommonStates() & ~(stFocusable | stFocused);
        // The states describe the tab, not the page's area: with three visible tabs and the second
        // active, all three get stVisible and stSelectable, but just the second gets stSelected
        // here.
        TStates states = CommonStates() | stSelectable | stVisible;
        if (TPageControl* pages = FSheet->PageControl(); pages && pages->ActivePage() == FSheet) {
            states |= stSelected | stShowing | stFocusable;
            // The row of tabs has the keyboard: the chosen tab is what it has, and Ctrl+Tab moves it.
            if (pages->HandleAllocated() && GetFocus() == pages->Handle()) states |= stFocused;
        }
        return states;
    }
    IAccessibleActions* Actions() override { return &FSelect; }

private:
    TTabSheet* FSheet;
    TControlAction FSelect;
};

// The row of tabs with the pages as its children. Child indexes are those of Pages, hidden tabs
// included, so ChildCount, Child and the selection methods agree on them.
class TPageControlElement : public TControlElement, public IAccessibleSelection {
public:
    explicit TPageControlElement(TPageControl* APages) : TControlElement(APages), FPages(APages) {}
    TRole Role() override { return TRole::PageTabList; }
    // With a page chosen, its tab is the one object focused while the row of tabs has the keyboard.
    TStates States() override {
        TStates states = CommonStates();
        // Takes the focus off the row because the chosen tab's element reports it; without this
        // two objects would claim it. When no visible tab is chosen, the row keeps its own focus
        // state.
        if (ChosenTab()) states &= ~stFocused;
        return states;
    }
    TAccessibleElement* FocusedChild() override {
        // Gives the chosen tab whether or not the row has the keyboard; the tab's own States makes
        // that test.
        return ChosenTab() ? ElementOfControl(ChosenTab()) : nullptr;
    }
    int ChildCount() override { return FPages->PageCount(); }
    TAccessibleElement* Child(int AIndex) override {
        return AIndex >= 0 && AIndex < FPages->PageCount() ? ElementOfControl(FPages->Pages(AIndex))
                                                           : nullptr;
    }
    IAccessibleSelection* Selection() override { return this; }
    bool IsChildSelected(int AIndex) override {
        // Compares with the active page itself, not ChosenTab, so an active page counts as
        // selected even while its tab is hidden.
        return AIndex >= 0 && AIndex < FPages->PageCount() && FPages->Pages(AIndex) == FPages->ActivePage();
    }
    bool SelectChild(int AIndex) override {
        if (AIndex < 0 || AIndex >= FPages->PageCount()) return false;
        // Goes through the page's own "select" action, so choosing by index and acting on the tab
        // take the same path.
        auto* action = ElementOfControl(FPages->Pages(AIndex))->Actions();
        return action && action->DoAction(0);
    }

private:
    // The active page if it has a visible tab, else null. States and FocusedChild both rely on it,
    // so that they agree on who holds the focus.
    TTabSheet* ChosenTab() {
        TTabSheet* page = FPages->ActivePage();
        return page && page->TabVisible() ? page : nullptr;
    }
    TPageControl* FPages;
};

} // namespace

// The caller has to ask for this element by name: MakeStandardElement gives the same label a plain
// TLabelElement, which does not announce its changes.
std::unique_ptr<TAccessibleElement>
MakeStatusLabelElement(TCustomLabel* ALabel, std::function<std::string(const std::string&)> AWords) {
    return std::make_unique<TStatusLabelElement>(ALabel, std::move(AWords));
}

// The first matching test wins, so a class must be tested before any base class of it that is also
// listed. A control that matches none still gets a general element, so the result is not null at
// the end of the chain.
std::unique_ptr<TAccessibleElement> MakeStandardElement(TControl* AControl) {
    if (auto* form = dynamic_cast<TCustomForm*>(AControl)) return MakeFormElement(form);
    if (dynamic_cast<TButtonControl*>(AControl) || dynamic_cast<TSpeedButton*>(AControl))
        return std::make_unique<TButtonElement>(AControl);
    if (dynamic_cast<TCustomLabel*>(AControl) || dynamic_cast<TStaticText*>(AControl))
        return std::make_unique<TLabelElement>(AControl);
    if (auto* edit = dynamic_cast<TCustomEdit*>(AControl)) {
        // Both the parent and EditControl are checked, so an edit that merely sits on a combo box
        // without being its edit part stays an ordinary field.
        if (auto* combo = dynamic_cast<TCustomComboBox*>(edit->Parent());
            combo && combo->EditControl() == edit)
            return std::make_unique<TComboEditElement>(edit, combo);
        return std::make_unique<TEditElement>(edit);
    }
    if (auto* combo = dynamic_cast<TCustomComboBox*>(AControl)) return std::make_unique<TComboElement>(combo);
    // The setter holds a bare pointer, but TNumberValue runs it only while the control exists.
    // With a range of 0 to 10, a request for 7.5 sets 8 and one for 10.4 is refused.
    if (auto* track = dynamic_cast<TTrackBar*>(AControl))
        return std::make_unique<TNumberElement>(
            track, TRole::Slider,
            TNumberReading{.Min = [track] { return track->Min(); },
                           .Max = [track] { return track->Max(); },
                           .Current = [track] { return track->Position(); },
                           .Set = [track](int v) { track->SetPosition(v); }},
            stFocusable | (track->Orientation() == trHorizontal ? stHorizontal : stVertical));
    // No Set is given, so SetCurrent returns false; WatchedLevel lets changes be told without the
    // keyboard, at most once in 1000 ms.
    if (auto* progress = dynamic_cast<TProgressBar*>(AControl))
        return std::make_unique<TNumberElement>(
            progress, TRole::ProgressBar,
            TNumberReading{.Min = [progress] { return progress->Min(); },
                           .Max = [progress] { return progress->Max(); },
                           .Current = [progress] { return progress->Position(); }},
            stReadOnly, WatchedLevel);
    // No Step is given here or for the other number controls, so each reports a step of 1.
    if (auto* spin = dynamic_cast<TUpDown*>(AControl))
        return std::make_unique<TNumberElement>(
            spin, TRole::SpinButton,
            TNumberReading{.Min = [spin] { return spin->Min(); },
                           .Max = [spin] { return spin->Max(); },
                           .Current = [spin] { return spin->Position(); },
                           .Set = [spin](int v) { spin->SetPosition(v); }},
            stFocusable);
    // Unlike the slider and the spin button, a scroll bar is not given stFocusable here.
    if (auto* bar = dynamic_cast<TScrollBar*>(AControl))
        return std::make_unique<TNumberElement>(bar, TRole::ScrollBar,
                                                TNumberReading{.Min = [bar] { return bar->Min(); },
                                                               .Max = [bar] { return bar->Max(); },
                                                               .Current = [bar] { return bar->Position(); },
                                                               .Set = [bar](int v) { bar->SetPosition(v); }},
                                                bar->Kind() == sbHorizontal ? stHorizontal : stVertical);
    if (auto* sheet = dynamic_cast<TTabSheet*>(AControl)) return std::make_unique<TTabSheetElement>(sheet);
    if (auto* pages = dynamic_cast<TPageControl*>(AControl))
        return std::make_unique<TPageControlElement>(pages);
    // MakeListElement returns null for a control that is no list or tree, and the search then goes
    // on.
    if (auto list = MakeListElement(AControl)) return list;
    if (dynamic_cast<TGroupBox*>(AControl))
        return std::make_unique<TControlElement>(AControl, TRole::Grouping);
    if (dynamic_cast<TCustomPanel*>(AControl))
        return std::make_unique<TControlElement>(AControl, TRole::Panel);
    // No role is passed, which leaves the choice to TControlElement.
    return std::make_unique<TControlElement>(AControl);
}

} // namespace olva::a11y
